"""The pI a result gives before its curve exists is the one the whole curve shows: the last
change of sign found by scanning the 1401 points here, on random chains under every set and
setting, on the curves that make a search go wrong, and on every free amino acid."""

import random

import pytest

import solvane

SET_NAMES = [s.name for s in solvane.pka_sets()]


def scanned_pi(result):
    """The last change of sign of the result's curve, scanned here point by point: the midpoint
    of a positive point and a negative one, or a point of exactly zero between them."""
    ph, charge = result.curve
    found = None
    for i in range(len(charge) - 1):
        if charge[i] > 0 and charge[i + 1] < 0:
            found = (ph[i] + ph[i + 1]) / 2
        if i + 2 < len(charge) and charge[i] > 0 and charge[i + 1] == 0 and charge[i + 2] < 0:
            found = float(ph[i + 1])
    return found


def check(result):
    before = result.pI  # read first, while the result has no curve
    assert before == scanned_pi(result)
    assert result.pI == before and (result.pIs[-1] if result.pIs else None) == before


def random_chains(count, seed):
    rng = random.Random(seed)
    letters = "ACDEFGHIKLMNPQRSTVWY"
    for _ in range(count):
        length = int(rng.lognormvariate(4.5, 1.3)) + 1
        yield "".join(rng.choices(letters, k=length))


@pytest.mark.parametrize("name", SET_NAMES)
def test_random_chains_give_the_curves_pi(name):
    for n, chain in enumerate(random_chains(60, seed=SET_NAMES.index(name))):
        settings = [{}, {"nterm": 0}, {"cterm": 0, "nterm": 2}][n % 3]
        check(solvane.titrate(chain, name, **settings))


# Curves on which a search that skips points could miss the scan's answer.
EDGE_CASES = [
    pytest.param("AAAA", "solomon", {}, id="zero-exactly-at-a-grid-point"),
    pytest.param("KKKKRRR", "default", {"cterm": 0}, id="positive-everywhere"),
    pytest.param("DDDEEC", "default", {"nterm": 0}, id="negative-everywhere"),
    pytest.param("AAAA", "default", {"nterm": 0, "cterm": 0}, id="zero-everywhere"),
    pytest.param("KD" * 50_000, "bjellqvist", {}, id="a-hundred-thousand-residues"),
    pytest.param("MKDEHRYC", "lehninger", {"nterm": 3, "cterm": 3}, id="several-chains"),
    pytest.param("CCCCKK", "default", {"disulfides": 2, "modified_lys": 1}, id="bridges"),
]


@pytest.mark.parametrize("chain, name, settings", EDGE_CASES)
def test_edge_curves_give_the_curves_pi(chain, name, settings):
    check(solvane.titrate(chain, name, **settings))


def test_the_zero_case_is_still_there():
    """Under solomon, the termini alone balance exactly at a point of the grid."""
    result = solvane.titrate("AAAA", "solomon")
    assert 0.0 in result.curve[1].tolist() and result.pI in result.curve[0].tolist()


@pytest.mark.parametrize("name", SET_NAMES)
def test_every_free_amino_acid_gives_its_curves_pi(name):
    titrated = 0
    for code in "ACDEFGHIKLMNPQRSTVWY":
        try:
            result = solvane.titrate_residue(code, name)
        except ValueError:
            continue  # the set leaves out one of the residue's groups
        check(result)
        titrated += 1
    assert titrated > 0
