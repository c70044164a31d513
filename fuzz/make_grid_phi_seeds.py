#!/usr/bin/env python3
"""Writes the grid_phi target's seeds: built-in pKa sets with the chains of the example proteins,
in the byte layout fuzz/grid_phi.cpp reads. Run from the repository's root."""

import pathlib
import struct

# By the engine's PkaGroup order: N terminus, His, Arg, Lys, C terminus, Asp, Glu, Tyr, Cys.
GROUP_LETTERS = [None, "H", "R", "K", None, "D", "E", "Y", "C"]
PKA_SETS = {
    "default": [9.69, 6.01, 12.48, 10.53, 2.2, 3.8, 4.25, 10.07, 8.33],
    "lehninger": [9.69, 6.0, 12.48, 10.53, 2.2, 3.8, 4.25, 10.07, 8.33],
    "tanford": [8.0, 6.2, 12.0, 10.4, 3.5, 4.5, 4.6, 9.7, 9.3],
    "bjellqvist": [7.5, 5.98, 12.0, 10.0, 3.55, 4.05, 4.45, 10.0, 9.0],
}
# Three of Bjellqvist's terminal pKa, (terminus, residue, pKa): two for the ends of human
# fibronectin, Met ... Glu, and one for a chain that begins with Ala.
BJELLQVIST_RULES = [("nterm", "M", 7.0), ("cterm", "E", 4.75), ("nterm", "A", 7.59)]
PKA_IN_HUNDREDTHS = 3  # kind bytes of fuzz/grid_phi.cpp
COUNT_UP_TO_1E7 = 4


def body_of(path):
    return "".join(path.read_text().splitlines()[1:]).upper()


def chain_of(path, scale=1):
    body = body_of(path)
    return [scale * body.count(letter) if letter else 1 for letter in GROUP_LETTERS]


def pka_bytes(value):
    return struct.pack("<Bh", PKA_IN_HUNDREDTHS, round(value * 100))


def seed(pka, ends, chains, points, rules=(), near_zero=None):
    """ends: the first and last residues; near_zero: (group, point, steps) to move a group's pKa
    where the first chain's charge at that point is nearest zero, then that many doubles away."""
    data = b"".join(pka_bytes(v) for v in pka)
    data += struct.pack("<B", len(rules))
    for terminus, residue, value in rules:
        which = 2 * (ord(residue) - ord("A")) + (0 if terminus == "nterm" else 1)
        data += struct.pack("<B", which) + pka_bytes(value)
    data += bytes(ord(residue) - ord("A") for residue in ends)
    data += struct.pack("<B", len(chains) - 1)
    for counts in chains:
        data += b"".join(struct.pack("<BI", COUNT_UP_TO_1E7, n) for n in counts)
    if near_zero:
        group, point, steps = near_zero
        data += struct.pack("<BBHb", 1, group, point - 1, steps)
    else:
        data += struct.pack("<B", 0)
    return data + b"".join(struct.pack("<H", n - 1) for n in points)


examples = pathlib.Path("examples")
proteins = sorted(examples.glob("*.SEQ"))
lysozyme = examples / "hen_lysozyme.SEQ"
out = pathlib.Path("fuzz/seeds/grid_phi")
out.mkdir(parents=True, exist_ok=True)
(out / "default_examples").write_bytes(
    seed(PKA_SETS["default"], "AA", [chain_of(p) for p in proteins], [701, 925]))
(out / "tanford_examples").write_bytes(
    seed(PKA_SETS["tanford"], "AA", [chain_of(p) for p in proteins[:8]], [1, 500]))
fibronectin = examples / "human_fibronectin.SEQ"
(out / "bjellqvist_fibronectin_rules").write_bytes(
    seed(PKA_SETS["bjellqvist"], "ME", [chain_of(fibronectin)], [550], rules=BJELLQVIST_RULES))
# Lysozyme's Asp pKa (group 5) where its charge at pH 11.00 is nearest zero, one double above.
(out / "default_lysozyme_near_zero").write_bytes(
    seed(PKA_SETS["default"], "ML", [chain_of(lysozyme)], [1101],
         near_zero=(5, 1101, 1)))
# Titin three hundred times over: some ten million residues of a kind.
(out / "lehninger_titin_x300").write_bytes(
    seed(PKA_SETS["lehninger"], "MA", [chain_of(examples / "human_titin.SEQ", 300)], [600]))
