#!/usr/bin/python3
"""The Python module solvane against Biopython's Bio.SeqUtils.IsoelectricPoint (Debian's
python3-biopython), the pure-Python pI most pipelines call: the same pI where both methods
agree, and how much faster solvane is, on one protein and on a proteome the size of E. coli's.

Both use the Bjellqvist set with its terminal rules; Biopython bisects between pH 4.05 and 12 to
a bracket of 0.0001, so its pI agrees with solvane's pI_exact (the root of the same continuous
curve) within that bracket, for every chain whose root lies between 4.05 and 12.

    PYTHONPATH=build/release/python bench/python-vs-biopython.py [--repeats N] [--fasta FILE]

The proteome is generated (4300 proteins, lengths and residue frequencies like E. coli's), so
the run needs nothing outside the project; --fasta times a file of one's own instead. Each
figure is the median of --repeats runs, both programs measured in the same run.
"""

import argparse
import random
import statistics
import sys
import tempfile
import time
from pathlib import Path

from Bio import SeqIO
from Bio.SeqUtils.IsoelectricPoint import IsoelectricPoint

import solvane

EXAMPLE = Path(__file__).resolve().parents[1] / "examples" / "hen_lysozyme.SEQ"
# Residue frequencies (per cent) of E. coli's proteome, rounded.
FREQUENCIES = dict(
    A=9.5, R=5.5, N=3.9, D=5.1, C=1.2, Q=4.4, E=5.8, G=7.4, H=2.3, I=6.0,
    L=10.7, K=4.4, M=2.8, F=3.9, P=4.4, S=5.8, T=5.4, W=1.5, Y=2.8, V=7.1,
)
PROTEINS = 4300
BRACKET = 1e-4


def write_proteome(path, count=PROTEINS, seed=4300):
    """A proteome with E. coli's number of proteins, length distribution (median about 280
    residues) and residue frequencies; each protein starts with Met."""
    rng = random.Random(seed)
    letters, weights = zip(*FREQUENCIES.items())
    with open(path, "w") as out:
        for n in range(count):
            length = max(30, int(rng.lognormvariate(5.65, 0.55)))
            body = "M" + "".join(rng.choices(letters, weights, k=length - 1))
            out.write(f">sp|G{n:05d}|GEN{n}_ECOLI generated protein {n}\n")
            out.write("\n".join(body[i : i + 60] for i in range(0, len(body), 60)) + "\n")


def median_seconds(function, repeats, calls=1):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        for _ in range(calls):
            function()
        times.append((time.perf_counter() - start) / calls)
    return statistics.median(times)


def biopython_proteome(path):
    return [IsoelectricPoint(str(record.seq)).pi() for record in SeqIO.parse(path, "fasta")]


def solvane_proteome(path):
    return solvane.titrate_fasta(path, "bjellqvist", exact=True)["pHi_exact"]


def agreement(path):
    """Chains compared, and the largest difference between the two pI where both apply."""
    theirs = biopython_proteome(path)
    ours = solvane_proteome(path)
    pairs = [(a, b) for a, b in zip(theirs, ours) if b == b and 4.05 + BRACKET < b < 12 - BRACKET]
    return len(pairs), max(abs(a - b) for a, b in pairs)


def one_protein(repeats):
    sequence = "".join(EXAMPLE.read_text().splitlines()[1:])
    theirs = IsoelectricPoint(sequence).pi()
    ours = solvane.titrate(sequence, "bjellqvist").pI_exact
    calls = 200
    bio = median_seconds(lambda: IsoelectricPoint(sequence).pi(), repeats, calls)
    sol = median_seconds(lambda: solvane.titrate(sequence, "bjellqvist").pI_exact, repeats, calls)
    pi_only = median_seconds(lambda: solvane.predicted_pi(sequence), repeats, calls)
    # The whole curve too: what a call costs when its 1401 points are read.
    curve = median_seconds(lambda: solvane.titrate(sequence, "bjellqvist").curve, repeats, calls)
    return len(sequence), theirs, ours, bio, sol, pi_only, curve


def main():
    options = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    options.add_argument("--repeats", type=int, default=7)
    options.add_argument("--fasta", type=Path, help="a proteome of one's own")
    args = options.parse_args()

    length, theirs, ours, bio, sol, predicted, curve = one_protein(args.repeats)
    print(f"One protein: hen lysozyme, {length} residues, Bjellqvist set")
    print(f"  pI: Biopython {theirs:.6f}, solvane pI_exact {ours:.6f} (|diff| {abs(theirs - ours):.1e})")
    print(f"  median per call: Biopython {bio * 1e6:.1f} us, solvane.titrate {sol * 1e6:.1f} us"
          f" -> {bio / sol:.0f}x")
    print(f"  (solvane.titrate(...).curve, the whole curve: {curve * 1e6:.1f} us;"
          f" solvane.predicted_pi: {predicted * 1e6:.1f} us)")

    with tempfile.TemporaryDirectory() as folder:
        path = args.fasta or Path(folder) / "proteome.fasta"
        if not args.fasta:
            write_proteome(path)
        count, worst = agreement(path)
        bio = median_seconds(lambda: biopython_proteome(path), max(3, args.repeats // 2))
        sol = median_seconds(lambda: solvane_proteome(path), args.repeats)
        size = path.stat().st_size / 1e6
        print(f"Proteome: {path.name if args.fasta else f'{PROTEINS} generated proteins'}, "
              f"{size:.1f} MB, Bjellqvist set")
        print(f"  same pI: {count} chains, largest |diff| {worst:.1e} (Biopython's bracket {BRACKET})")
        print(f"  median per proteome: Biopython (SeqIO + IsoelectricPoint) {bio:.3f} s,"
              f" solvane.titrate_fasta {sol * 1e3:.1f} ms -> {bio / sol:.0f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
