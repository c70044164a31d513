#!/usr/bin/env python3
"""Recomputes a few pI values of pi_accuracy's listing in 40-digit decimal arithmetic.

    check_pi.py DATA.csv MODEL.txt LISTING.tsv

LISTING.tsv is the output of `pi_accuracy --pi DATA.csv MODEL.txt`. The charge here is written
straight from the Henderson-Hasselbalch terms, n / (1 + 10^(pH - pKa)) for a base and
-n / (1 + 10^(pKa - pH)) for an acid, and its root is found by plain bisection, so it shares no
code and no rounding with the program. Exits non-zero when a value differs by more than 1e-9.
"""

import csv
import sys
from decimal import Decimal, getcontext

getcontext().prec = 40

IPC2_PROTEIN = {"cterm": "6.065", "asp": "3.766", "glu": "4.497", "cys": "7.89", "tyr": "11.491",
                "nterm": "5.779", "lys": "9.247", "arg": "10.223", "his": "5.492"}
ACIDS = {"asp": "D", "glu": "E", "cys": "C", "tyr": "Y"}
BASES = {"lys": "K", "arg": "R", "his": "H"}
TOLERANCE = Decimal("1e-9")


def charge(ph, pka, counts):
    """Net charge at `ph`; `counts` maps each group to how many of it the chain carries."""
    total = Decimal(0)
    for group in ("nterm", *BASES):
        total += counts[group] / (1 + Decimal(10) ** (ph - pka[group]))
    for group in ("cterm", *ACIDS):
        total -= counts[group] / (1 + Decimal(10) ** (pka[group] - ph))
    return total


def bisect_pi(pka, counts):
    low, high = Decimal(0), Decimal(14)
    if charge(low, pka, counts) <= 0 or charge(high, pka, counts) >= 0:
        return None
    while high - low > Decimal("1e-15"):
        mid = (low + high) / 2
        if charge(mid, pka, counts) > 0:
            low = mid
        else:
            high = mid
    return (low + high) / 2


def group_counts(sequence, leading_length=0, leading_weight=Decimal(1)):
    """Termini count one; side chains of the first `leading_length` residues count the weight."""
    counts = {"nterm": Decimal(1), "cterm": Decimal(1)}
    for group, letter in {**ACIDS, **BASES}.items():
        whole = sequence.count(letter)
        leading = sequence[:leading_length].count(letter)
        counts[group] = whole - leading + leading_weight * leading
    return counts


def read_model(path):
    values = {}
    with open(path, encoding="ascii") as model:
        for line in model:
            fields = line.split()
            if len(fields) == 2 and not line.startswith("#"):
                values[fields[0]] = fields[1]
    pka = {group: Decimal(values["pka_" + group]) for group in IPC2_PROTEIN}
    return pka, int(values["leading_residues"]), Decimal(values["leading_weight"])


def rows_to_check(proteins):
    """Row numbers (1-based) of telling cases: shortest and longest chain, lowest and highest
    measured pI, and the first chain holding an X or not starting with M."""
    by_length = sorted(proteins, key=lambda row: (len(row[2]), row[0]))
    by_measured = sorted(proteins, key=lambda row: (Decimal(row[1]), row[0]))
    picks = [by_length[0][0], by_length[-1][0], by_measured[0][0], by_measured[-1][0]]
    picks.append(next(row for row, _, seq in proteins if "X" in seq))
    picks.append(next(row for row, _, seq in proteins if not seq.startswith("M")))
    return sorted(set(picks))


def main(data_path, model_path, listing_path):
    with open(data_path, encoding="ascii", newline="") as data:
        records = list(csv.reader(data))[1:]
    proteins = [(k + 1, pi, seq.upper()) for k, (pi, seq) in enumerate(records)]
    with open(listing_path, encoding="ascii") as listing:
        listed = {int(r["row"]): r for r in csv.DictReader(listing, delimiter="\t")}
    model_pka, leading_length, leading_weight = read_model(model_path)
    ipc2 = {group: Decimal(value) for group, value in IPC2_PROTEIN.items()}

    failures = 0
    print("| row | length | measured | exact pI, ipc2_protein | predicted pI | largest difference |")
    print("|---:|---:|---:|---:|---:|---:|")
    for row in rows_to_check(proteins):
        sequence = proteins[row - 1][2]
        exact = bisect_pi(ipc2, group_counts(sequence))
        predicted = bisect_pi(model_pka, group_counts(sequence, leading_length, leading_weight))
        difference = max(abs(exact - Decimal(listed[row]["ipc2_protein"])),
                         abs(predicted - Decimal(listed[row]["predicted"])))
        failures += difference > TOLERANCE
        print(f"| {row} | {len(sequence)} | {proteins[row - 1][1]} | {exact:.10f} | "
              f"{predicted:.10f} | {difference:.1e} |")
    if failures:
        print(f"{failures} row(s) differ by more than {TOLERANCE}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
