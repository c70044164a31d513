#!/usr/bin/env python3
"""Recomputes a few predictions and intervals of pi_models' listing in 40-digit arithmetic.

    check_models.py DATA.csv MODEL_DIR SHARE LISTING.tsv

LISTING.tsv is the output of `pi_models --list DATA.csv MODEL_DIR SHARE`. The model files are
read here and the rules of the models written out again from their description in README.md:
each group's effective pKa, the Henderson-Hasselbalch charge, its root by plain bisection, the
charge's slope there and the conformal interval. A side whose model does not ship
(model_choice.txt) gives its reference set's exact pI, from the set's values written below. Nothing is shared with the C++ code. Exits
non-zero when a value differs by more than 1e-9.
"""

import csv
import sys
from decimal import Decimal, getcontext

getcontext().prec = 40

SIDE_CHAINS = {"D": "asp", "E": "glu", "C": "cys", "Y": "tyr", "K": "lys", "R": "arg", "H": "his"}
ACIDS = {"cterm", "asp", "glu", "cys", "tyr"}
# What a group counts as when it is another group's neighbour; cys and tyr count as nothing.
NEIGHBOUR = {"cterm": "acid", "asp": "acid", "glu": "acid", "nterm": "base", "lys": "base",
             "arg": "base", "his": "his"}
TOLERANCE = Decimal("1e-9")
# The reference sets, as the IPC 2.0 paper tabulates them.
REFERENCE_SETS = {
    "peptide": ("ipc2_peptide", {"cterm": "2.977", "asp": "3.969", "glu": "4.504", "cys": "9.454",
                                 "tyr": "9.153", "nterm": "7.947", "lys": "8.165", "arg": "11.493",
                                 "his": "6.439"}),
    "protein": ("ipc2_protein", {"cterm": "6.065", "asp": "3.766", "glu": "4.497", "cys": "7.89",
                                 "tyr": "11.491", "nterm": "5.779", "lys": "9.247", "arg": "10.223",
                                 "his": "5.492"}),
}


def read_values(path):
    values = {}
    with open(path, encoding="ascii") as model:
        for line in model:
            fields = line.split()
            if len(fields) == 2 and not line.startswith("#"):
                values[fields[0]] = Decimal(fields[1])
    return values


def peptide_sites(residues):
    """(group, residue index) of the N terminus, each titrating side chain, the C terminus."""
    sites = [("nterm", 0)]
    sites += [(SIDE_CHAINS[c], i) for i, c in enumerate(residues) if c in SIDE_CHAINS]
    return sites + [("cterm", len(residues) - 1)]


def peptide_pkas(model, residues):
    length = len(residues)
    sites = peptide_sites(residues)
    result = []
    for k, (group, where) in enumerate(sites):
        pka = model["pka_" + group] + model["per_inverse_length_" + group] / max(length, 5)
        role = "acid" if group in ACIDS else "base"
        for j, (other, there) in enumerate(sites):
            if j != k and other in NEIGHBOUR and abs(there - where) <= 3:
                pka += model[f"{role}_next_to_{NEIGHBOUR[other]}_at_{abs(there - where)}"]
        if group == "nterm":
            pka += model.get("nterm_residue_" + residues[0], Decimal(0))
        elif group == "cterm":
            pka += model.get("cterm_residue_" + residues[-1], Decimal(0))
        else:
            if where < 3:
                pka += model[f"{group}_at_n_end_{where}"]
            if length - 1 - where < 3:
                pka += model[f"{group}_at_c_end_{length - 1 - where}"]
        result.append((group in ACIDS, pka))
    return result


def protein_pkas(model, residues):
    """Each group once, with its count: side chains of the leading residues count the weight."""
    lead, weight = int(model["leading_residues"]), model["leading_weight"]
    groups = [(True, model["pka_cterm"], Decimal(1)), (False, model["pka_nterm"], Decimal(1))]
    for letter, group in SIDE_CHAINS.items():
        count = residues.count(letter) - (1 - weight) * residues[:lead].count(letter)
        groups.append((group in ACIDS, model["pka_" + group], count))
    return groups


def reference_pkas(kind, residues):
    """The exact pI's groups: one N and one C terminus, each side chain with its count."""
    pka = {group: Decimal(value) for group, value in REFERENCE_SETS[kind][1].items()}
    groups = [(True, pka["cterm"], Decimal(1)), (False, pka["nterm"], Decimal(1))]
    for letter, group in SIDE_CHAINS.items():
        groups.append((group in ACIDS, pka[group], Decimal(residues.count(letter))))
    return groups


def charge(ph, groups):
    total = Decimal(0)
    for acid, pka, count in groups:
        if acid:
            total -= count / (1 + Decimal(10) ** (pka - ph))
        else:
            total += count / (1 + Decimal(10) ** (ph - pka))
    return total


def slope(ph, groups):
    """-dq/dpH = ln 10 Σ n x (1 - x), x the charged share of a group."""
    total = Decimal(0)
    for acid, pka, count in groups:
        x = 1 / (1 + Decimal(10) ** ((pka - ph) if acid else (ph - pka)))
        total += count * x * (1 - x)
    return Decimal(10).ln() * total


def bisect(groups):
    low, high = Decimal(0), Decimal(14)
    if charge(low, groups) <= 0 or charge(high, groups) >= 0:
        return None
    while high - low > Decimal("1e-15"):
        mid = (low + high) / 2
        if charge(mid, groups) > 0:
            low = mid
        else:
            high = mid
    return (low + high) / 2


def quantile(calibration, share):
    """Linear between the tabled shares 0.01 ... 0.99, from 0 at share 0."""
    points = [(Decimal(0), Decimal(0))]
    points += [(Decimal(k) / 100, calibration[f"quantile_{k / 100:.2f}"]) for k in range(1, 100)]
    for (p0, q0), (p1, q1) in zip(points, points[1:]):
        if p0 <= share <= p1:
            return q0 + (q1 - q0) * (share - p0) / (p1 - p0)
    return None


def interval(calibration, pi, buffering, share):
    scale = calibration["scale_constant"] + (
        calibration["scale_per_inverse_root_buffering"] / buffering.sqrt())
    half = quantile(calibration, share) * max(scale, calibration["scale_floor"])
    return max(pi - half, Decimal(0)), min(pi + half, Decimal(14))


def rows_to_check(records, boundary):
    """Shortest and longest record, lowest and highest measured pI, a record on either side of
    the boundary, and the first record holding a letter that is no amino acid."""
    by_length = sorted(records, key=lambda r: (len(r[2]), r[0]))
    by_measured = sorted(records, key=lambda r: (Decimal(r[1]), r[0]))
    picks = [by_length[0][0], by_length[-1][0], by_measured[0][0], by_measured[-1][0]]
    picks += [r[0] for r in by_length if len(r[2]) == boundary - 1][:1]
    picks += [r[0] for r in by_length if len(r[2]) >= boundary][:1]
    picks += [r[0] for r in records if set(r[2]) - set("ACDEFGHIKLMNPQRSTVWY")][:1]
    return sorted(set(picks))


def main(data_path, model_dir, share, listing_path):
    share = Decimal(share)
    with open(data_path, encoding="ascii", newline="") as data:
        rows = list(csv.reader(data))[1:]
    records = [(k + 1, pi, "".join(c for c in seq.upper() if c.isalpha()))
               for k, (pi, seq) in enumerate(rows)]
    with open(listing_path, encoding="ascii") as listing:
        listed = {int(r["row"]): r for r in csv.DictReader(listing, delimiter="\t")}
    peptide = read_values(f"{model_dir}/peptide_pi_model.txt")
    protein = read_values(f"{model_dir}/predicted_pi_model.txt")
    calibration = {"peptide": read_values(f"{model_dir}/peptide_interval.txt"),
                   "protein": read_values(f"{model_dir}/protein_interval.txt")}
    boundary = int(read_values(f"{model_dir}/model_boundary.txt")["protein_from_residues"])
    choice = read_values(f"{model_dir}/model_choice.txt")
    ships = {kind: choice[f"{kind}_model_ships"] != 0 for kind in ("peptide", "protein")}

    failures = 0
    print(f"| row | residues | side | predicted pI | interval for P = {share} | "
          "largest difference |")
    print("|---:|---:|---|---:|---|---:|")
    for row in rows_to_check(records, boundary):
        residues = records[row - 1][2]
        kind = "peptide" if len(residues) < boundary else "protein"
        if not ships[kind]:
            groups = reference_pkas(kind, residues)
        elif kind == "peptide":
            groups = [(acid, pka, Decimal(1)) for acid, pka in peptide_pkas(peptide, residues)]
        else:
            groups = protein_pkas(protein, residues)
        pi = bisect(groups)
        low, high = interval(calibration[kind], pi, slope(pi, groups), share)
        got = listed[row]
        difference = max(abs(pi - Decimal(got["predicted"])), abs(low - Decimal(got["low"])),
                         abs(high - Decimal(got["high"])))
        failures += got["model"] != kind or difference > TOLERANCE
        given = kind if ships[kind] else f"{kind}: {REFERENCE_SETS[kind][0]}"
        print(f"| {row} | {len(residues)} | {given} | {pi:.10f} | {low:.4f} to {high:.4f} | "
              f"{difference:.1e} |")
    if failures:
        print(f"{failures} row(s) differ by more than {TOLERANCE}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
