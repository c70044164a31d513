"""The package as Python's tools see it: its version and metadata, and its results as values
that pickle and compare."""

import copy
import importlib.metadata
import io
import os
import pickle
import subprocess
import sys
from pathlib import Path

import numpy as np
import pytest

import solvane
from conftest import titrate_program


def program_version():
    """The version solvane-titrate --version gives: the project's."""
    said = subprocess.run([titrate_program(), "--version"], capture_output=True, check=True)
    name, version = said.stdout.decode().split()
    assert name == "solvane-titrate"
    return version


def test_the_version_is_the_projects():
    assert solvane.__version__ == program_version()


def test_the_metadata_name_the_package_and_its_version():
    assert importlib.metadata.version("solvane") == solvane.__version__
    metadata = importlib.metadata.metadata("solvane")
    assert metadata["Name"] == "solvane"
    assert metadata["Summary"]
    assert metadata["License"] == "GPL-3.0-or-later"
    assert metadata.get_all("Requires-Dist") == ["numpy"]
    # The module is built for this very Python.
    assert metadata["Requires-Python"] == f"=={sys.version_info.major}.{sys.version_info.minor}.*"


def test_the_metadata_lies_beside_the_package_it_describes():
    distribution = importlib.metadata.distribution("solvane")
    assert distribution.read_text("top_level.txt").split() == ["solvane"]
    package = distribution.locate_file("solvane/__init__.py")
    assert package.samefile(solvane.__file__)


def pka_file(tmp_path):
    path = tmp_path / "own.pka"
    path.write_text("nterm 8.1\ncterm 3.3\nC 8.5\nD 3.9\nE 4.1\nH 6.3\nK 10.4\nR -\nY 10.1\n")
    return path


# Every public result type, as the calls that make it give it, with the numbers that must come
# back the same.
RESULTS = {
    "builtin-set": lambda tmp: solvane.PkaSet("tanford"),
    "set-with-terminal-rules": lambda tmp: solvane.PkaSet("bjellqvist"),
    "set-from-a-dict": lambda tmp: solvane.PkaSet(
        {**solvane.PkaSet("default").values, "R": None, "nterm_rules": {"A": 7.5}}
    ),
    "set-from-a-file": lambda tmp: solvane.PkaSet(pka_file(tmp)),
    "peptide": lambda tmp: solvane.titrate("KVFGR"),
    "protein-whose-letters-are-not-kept": lambda tmp: solvane.titrate(LONG, "bjellqvist"),
    "chain-settings": lambda tmp: solvane.titrate(LONG + "CC", nterm=0, cterm=2, disulfides=1),
    "custom-set": lambda tmp: solvane.titrate("GDKHY", pka_file(tmp)),
    "charge-of-one-sign": lambda tmp: solvane.titrate("RRRRRRRRRR"),
    "free-amino-acid": lambda tmp: solvane.titrate_residue("Asp"),
    "prediction": lambda tmp: solvane.predicted_pi(LONG),
    "prediction-with-interval": lambda tmp: solvane.predicted_pi("KVFGR", interval=0.9),
    "result's-prediction": lambda tmp: solvane.titrate("KVFGRCELAAAMK").prediction,
    "record": lambda tmp: next(solvane.read_fasta(io.BytesIO(b">sp|P1|X a b\nkvf gr\n"))),
    "record-without-sequence": lambda tmp: next(
        solvane.read_fasta(io.BytesIO(b">p\nKVFGR\n"), sequences=False)
    ),
    "record-with-a-name-not-utf8": lambda tmp: next(
        solvane.read_fasta(io.BytesIO(b">prot\xe9ine\nMKD\n"))
    ),
    "empty-record": lambda tmp: next(solvane.read_fasta(io.BytesIO(b">none\n"))),
}
LONG = "MKWVTFISLLLLFSSAYSRGVFRRDTHKSEIAHRFKDLGE" * 3

# What each type holds, read from the original and from its copy.
ATTRIBUTES = {
    solvane.PkaSet: ["name", "summary", "source", "explanation", "values", "nterm_rules",
                     "cterm_rules", "accuracy"],
    solvane.TitrationResult: ["pI", "pIs", "pI_exact", "prediction", "composition", "residues",
                              "pka_set", "species_labels"],
    solvane.Prediction: ["pI", "model", "buffering", "low", "high", "interval"],
    solvane.FastaRecord: ["name", "length", "residues", "side_chains", "first", "last",
                          "sequence"],
}


@pytest.mark.parametrize("protocol", range(2, pickle.HIGHEST_PROTOCOL + 1))
@pytest.mark.parametrize("make", RESULTS.values(), ids=RESULTS.keys())
def test_a_result_pickles_to_an_equal_one(tmp_path, make, protocol):
    original = make(tmp_path)
    copy = pickle.loads(pickle.dumps(original, protocol))
    assert type(copy) is type(original)
    assert copy == original and not copy != original
    assert hash(copy) == hash(original)
    assert repr(copy) == repr(original)
    for name in ATTRIBUTES[type(original)]:
        assert getattr(copy, name) == getattr(original, name), name
    if isinstance(original, solvane.TitrationResult):
        for ours, theirs in zip(copy.curve, original.curve):
            assert np.array_equal(ours, theirs)
        assert copy.charge_at(7.4) == original.charge_at(7.4)
        if original.species is not None:
            assert np.array_equal(copy.species, original.species)


def test_copies_are_equal_and_other_values_are_not():
    result = solvane.titrate("KVFGR")
    assert copy.copy(result) == result == copy.deepcopy(result)
    assert solvane.titrate("KVFGR") == result
    assert solvane.titrate("KVFGR", "tanford") != result
    assert solvane.titrate("KVFGR", nterm=0) != result
    assert result != solvane.PkaSet("default") and result != "KVFGR"
    assert len({solvane.titrate("KVFGR"), result, solvane.titrate("GDKHY")}) == 2


def test_titrate_fasta_columns_pickle(proteome):
    columns = solvane.titrate_fasta(proteome, exact=True, interval=0.9)
    copy = pickle.loads(pickle.dumps(columns))
    assert copy.keys() == columns.keys()
    for name, column in columns.items():
        assert np.array_equal(copy[name], column, equal_nan=name != "name"), name


def state_of(value):
    """The state pickling stores for `value`."""
    return value.__reduce_ex__(2)[2]


def with_field(state, path, value):
    """`state` with the field at `path` (indices into nested tuples) replaced."""
    if not path:
        return value
    head, *rest = path
    return state[:head] + (with_field(state[head], rest, value),) + state[head + 1:]


# States that are not what this version writes: each is refused with a ValueError, never read.
BAD_STATES = [
    pytest.param("peptide", [0], 2, id="another-form"),
    pytest.param("peptide", [], (1,), id="too-few-fields"),
    pytest.param("peptide", [1], None, id="no-state"),
    pytest.param("peptide", [1, 0], b"name", id="bytes-for-text"),
    pytest.param("peptide", [1, 1, 0, 3], -1, id="negative-count"),
    pytest.param("peptide", [1, 1, 0, 0], 1, id="count-in-a-slot-of-no-letter"),
    pytest.param("peptide", [1, 1, 0, 3], 2**70, id="count-beyond-any-chain"),
    pytest.param("peptide", [1, 1, 0, 3], True, id="bool-for-count"),
    pytest.param("peptide", [1, 1, 5], "KVF1R", id="digit-among-letters"),
    pytest.param("peptide", [1, 1, 1, 0], "k", id="lower-case-end"),
    pytest.param("peptide", [1, 3, 0, 0], 500.0, id="pka-out-of-range"),
    pytest.param("peptide", [1, 3, 0, 0], "9.69", id="text-for-pka"),
    pytest.param("peptide", [1, 5, 2], -1, id="negative-chain-setting"),
    pytest.param("peptide", [1, 6], 21, id="no-such-residue"),
    pytest.param("peptide", [1, 1, 4], 0, id="chain-without-residues"),
    pytest.param("set-with-terminal-rules", [1, 5, 1, 0], ("a", 7.0), id="lower-case-rule"),
    pytest.param("set-with-terminal-rules", [1, 4], (1.0,), id="short-accuracy"),
    pytest.param("prediction", [1, 2], "gel", id="no-such-model"),
    pytest.param("prediction-with-interval", [1, 3], 1.5, id="share-out-of-range"),
    pytest.param("prediction-with-interval", [1, 4], None, id="interval-without-its-bound"),
    pytest.param("record", [1, 6], "KV FGR", id="blank-in-a-sequence"),
    pytest.param("record", [1, 4], "MK", id="two-letters-for-an-end"),
]


@pytest.mark.parametrize("kind, path, value", BAD_STATES)
def test_a_state_of_another_form_is_refused(tmp_path, kind, path, value):
    original = RESULTS[kind](tmp_path)
    bad = with_field(state_of(original), path, value)
    fresh = type(original).__new__(type(original))
    with pytest.raises(ValueError):
        fresh.__setstate__(bad)


def test_a_virtual_environment_imports_the_module_as_the_readme_says(tmp_path):
    """The README's way: an environment of the interpreter the module is built for, with the
    system's packages (numpy), and a .pth file naming the folder that holds the package."""
    environment = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", "--without-pip",
                    environment], check=True)
    python = environment / "bin" / "python"
    site_packages = subprocess.run(
        [python, "-c", "import site; print(site.getsitepackages()[0])"],
        capture_output=True, check=True, text=True).stdout.strip()
    package_folder = Path(solvane.__file__).parents[1]
    (Path(site_packages) / "solvane.pth").write_text(f"{package_folder}\n")
    # Nothing of this run's own path: the environment finds the module by itself.
    env = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "PYTHONHOME")}
    said = subprocess.run(
        [python, "-c", "import importlib.metadata, solvane; "
         "print(solvane.__file__, importlib.metadata.version('solvane'), "
         "solvane.titrate('MKTAYIAKQRQISFVKSHFSRQ').pI)"],
        capture_output=True, env=env, text=True)
    assert said.returncode == 0, said.stderr
    where, version, pi = said.stdout.split()
    assert Path(where).samefile(solvane.__file__)
    assert version == solvane.__version__
    assert float(pi) == solvane.titrate("MKTAYIAKQRQISFVKSHFSRQ").pI
