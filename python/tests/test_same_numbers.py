"""The module's numbers are solvane-titrate's, to the last bit it writes, for every set and
setting: on the example proteins one by one, and on a whole proteome."""

import math
import random
import warnings
from decimal import Decimal, localcontext

import numpy as np
import pytest

import solvane
from conftest import (
    EXAMPLES,
    body_of,
    run_titrate,
    same_number,
    text_of_name,
)

SET_NAMES = [s.name for s in solvane.pka_sets()]

# The program's options, and the same settings as keywords of the module.
SETTINGS = [
    pytest.param([], {}, id="defaults"),
    pytest.param(["--exact"], {"exact": True}, id="exact"),
    pytest.param(
        ["--exact", "--predicted", "--interval", "0.9"],
        {"exact": True, "predicted": True, "interval": 0.9},
        id="exact-predicted-interval",
    ),
    pytest.param(
        ["--predicted", "--model", "peptide"], {"model": "peptide"}, id="peptide-model"
    ),
    pytest.param(
        ["--predicted", "--model", "protein", "--interval", "0.5"],
        {"model": "protein", "interval": 0.5},
        id="protein-model",
    ),
    pytest.param(["--ph", "7.4", "--exact"], {"ph": 7.4, "exact": True}, id="ph-7.4"),
    pytest.param(["--ph", "0"], {"ph": 0}, id="ph-0"),
    pytest.param(["--ph", "14"], {"ph": 14}, id="ph-14"),
    pytest.param(
        ["--nterm", "0", "--cterm", "2", "--exact"],
        {"nterm": 0, "cterm": 2, "exact": True},
        id="termini",
    ),
    pytest.param(
        ["--disulfides", "2", "--modified-lys", "1", "--exact"],
        {"disulfides": 2, "modified_lys": 1, "exact": True},
        id="bridges-and-modified-lys",
    ),
    pytest.param(["--pka", "bjellqvist", "--exact"], {"pka": "bjellqvist", "exact": True},
                 id="terminal-rules"),
]

# The module's column for each of the program's.
COLUMN_OF = {
    "pHi": "pHi",
    "pHi_exact": "pHi_exact",
    "pI_predicted": "pI_predicted",
    "pI_low": "pI_low",
    "pI_high": "pI_high",
}


def check_columns(lines, columns):
    assert columns["name"] == [text_of_name(line["name"]) for line in lines]
    assert list(columns["length"]) == [int(line["length"]) for line in lines]
    charge_column = next(c for c in lines[0] if c.startswith("charge_pH"))
    program_columns = {c: COLUMN_OF[c] for c in lines[0] if c in COLUMN_OF}
    assert set(columns) == {"name", "length", "charge", *program_columns.values()}
    for i, line in enumerate(lines):
        assert same_number(charge_column, line[charge_column], columns["charge"][i]), line
        for program, module in program_columns.items():
            assert same_number(program, line[program], columns[module][i]), (program, line)


@pytest.mark.parametrize("options, keywords", SETTINGS)
def test_proteome_columns_are_the_programs(proteome, options, keywords):
    lines = run_titrate(*options, proteome)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        columns = solvane.titrate_fasta(proteome, **keywords)
    check_columns(lines, columns)


@pytest.mark.parametrize("name", SET_NAMES)
def test_proteome_columns_with_every_set(proteome, name):
    lines = run_titrate("--pka", name, "--exact", proteome)
    check_columns(lines, solvane.titrate_fasta(proteome, name, exact=True))


def test_a_pka_file_gives_the_programs_columns(proteome, tmp_path):
    pka_file = tmp_path / "own.pka"
    pka_file.write_text(
        "nterm 8.1\ncterm 3.3\nC 8.5\nD 3.9\nE 4.1\nH 6.3\nK 10.4\nR -\nY 10.1\n"
        "nterm M 7.2\ncterm K 2.9\n"
    )
    lines = run_titrate("--pka-file", pka_file, "--exact", proteome)
    check_columns(lines, solvane.titrate_fasta(proteome, solvane.PkaSet(pka_file), exact=True))


def test_refused_records_get_nan_and_a_warning(proteome):
    with pytest.warns(RuntimeWarning, match="chain settings do not apply"):
        columns = solvane.titrate_fasta(proteome, disulfides=2)
    lines = run_titrate("--disulfides", "2", proteome)
    refused = [i for i, line in enumerate(lines) if line["charge_pH7.00"] == b""]
    assert refused and all(math.isnan(columns["charge"][i]) for i in refused)


@pytest.fixture(scope="module")
def example_lines():
    """The program's lines for every example, by set, with every column."""
    return {
        name: run_titrate("--pka", name, "--exact", "--predicted", *EXAMPLES)
        for name in SET_NAMES
    }


@pytest.mark.parametrize("name", SET_NAMES)
@pytest.mark.parametrize("example", EXAMPLES, ids=[e.stem for e in EXAMPLES])
def test_an_example_titrates_as_the_program_says(example_lines, example, name):
    line = example_lines[name][EXAMPLES.index(example)]
    result = solvane.titrate(body_of(example), name)
    assert same_number("pHi", line["pHi"], result.pI)
    assert same_number("pHi_exact", line["pHi_exact"], result.pI_exact)
    assert same_number("charge", line["charge_pH7.00"], result.curve[1][700])
    assert same_number("pI_predicted", line["pI_predicted"], result.prediction.pI)
    assert result.residues == int(line["length"])


CHAIN_SETTINGS = [
    pytest.param(["--nterm", "0"], {"nterm": 0}, id="acetylated"),
    pytest.param(["--nterm", "2", "--cterm", "2"], {"nterm": 2, "cterm": 2}, id="two-chains"),
    pytest.param(["--disulfides", "3"], {"disulfides": 3}, id="bridges"),
    pytest.param(["--modified-lys", "4"], {"modified_lys": 4}, id="modified-lys"),
]


@pytest.mark.parametrize("options, keywords", CHAIN_SETTINGS)
def test_chain_settings_titrate_as_the_program_says(options, keywords):
    example = EXAMPLES[[e.stem for e in EXAMPLES].index("hen_lysozyme")]
    (line,) = run_titrate(*options, "--exact", example)
    result = solvane.titrate(body_of(example), **keywords)
    assert same_number("pHi", line["pHi"], result.pI)
    assert same_number("pHi_exact", line["pHi_exact"], result.pI_exact)
    assert same_number("charge", line["charge_pH7.00"], result.curve[1][700])


@pytest.mark.parametrize("share", [0.5, 0.9, 0.99])
@pytest.mark.parametrize("model", [None, "protein", "peptide"])
def test_predictions_are_the_programs(tmp_path, model, share):
    sequences = ["MKD", "ACDEFGHIKLMNPQRSTVWY", "MKWVTFISLLLLFSSAYSRGVFRRDTHKSEIAHRFKDLGE" * 3]
    path = tmp_path / "peptides.fasta"
    path.write_text("".join(f">p{i}\n{s}\n" for i, s in enumerate(sequences)))
    options = ["--predicted", "--interval", share] + (["--model", model] if model else [])
    for line, sequence in zip(run_titrate(*options, path), sequences):
        prediction = solvane.predicted_pi(sequence, interval=share, model=model)
        assert same_number("pI_predicted", line["pI_predicted"], prediction.pI)
        assert same_number("pI_low", line["pI_low"], prediction.low)
        assert same_number("pI_high", line["pI_high"], prediction.high)


@pytest.mark.parametrize("code", ["D", "Lys", "g", "Cys", "his", "Y"])
def test_a_residue_titrates_as_the_program_says(code):
    (line,) = run_titrate("--residue", code, "--exact")
    result = solvane.titrate_residue(code)
    assert same_number("pHi", line["pHi"], result.pI)
    assert same_number("pHi_exact", line["pHi_exact"], result.pI_exact)
    assert same_number("charge", line["charge_pH7.00"], result.curve[1][700])


def test_read_fasta_reads_the_records_the_program_reads(proteome):
    lines = run_titrate(proteome)
    records = list(solvane.read_fasta(proteome))
    assert [r.name for r in records] == [text_of_name(line["name"]) for line in lines]
    assert [r.residues for r in records] == [int(line["length"]) for line in lines]


def test_a_record_read_then_titrated_is_its_line(proteome):
    lines = run_titrate("--exact", proteome)
    for record, line in zip(solvane.read_fasta(proteome), lines):
        if not record.length:
            continue
        result = solvane.titrate(record.sequence)
        assert same_number("pHi", line["pHi"], result.pI), line
        assert same_number("pHi_exact", line["pHi_exact"], result.pI_exact), line
        assert same_number("charge", line["charge_pH7.00"], result.curve[1][700]), line


def random_sequences(count, seed):
    """Chains of every length a proteome holds, short ones most."""
    rng = random.Random(seed)
    letters = "ACDEFGHIKLMNPQRSTVWY"
    return ["".join(rng.choices(letters, k=int(rng.lognormvariate(3.5, 1.2)) + 1))
            for _ in range(count)]


@pytest.mark.parametrize("name", ["default", "bjellqvist", "ipc2_peptide"])
def test_one_sequence_and_a_proteome_give_the_same_exact_pi(tmp_path, name):
    """titrate() alone and titrate_fasta() over many records find the same root, to the last bit,
    and solvane-titrate writes it."""
    sequences = ["IEDSH"] + random_sequences(400, seed=len(name))
    path = tmp_path / "generated.fasta"
    path.write_text("".join(f">r{i}\n{s}\n" for i, s in enumerate(sequences)))
    columns = solvane.titrate_fasta(path, name, exact=True)
    lines = run_titrate("--pka", name, "--exact", path)
    differ = []
    for i, sequence in enumerate(sequences):
        alone = solvane.titrate(sequence, name).pI_exact
        in_columns = columns["pHi_exact"][i]
        if not (alone == in_columns or (alone is None and math.isnan(in_columns))):
            differ.append((sequence, alone, in_columns))
        assert same_number("pHi_exact", lines[i]["pHi_exact"], alone), lines[i]
    assert differ == []


# Chains whose pI the two programs must write alike: curves so flat at the root that its search
# ends by halving (the His-rich ones), steep ones, a peptide and a protein.
PI_CHAINS = [
    pytest.param("CFQYHPMAHDG", id="flat"),
    pytest.param("DCYTSHWYFHQWTPFQ", id="flatter"),
    pytest.param("KVFGR", id="basic-peptide"),
    pytest.param("DDEEGSE", id="acidic-peptide"),
    pytest.param("MKWVTFISLLLLFSSAYSRGVFRRDTHKSEIAHRFKDLGE" * 3, id="protein"),
]


@pytest.mark.parametrize("sequence", PI_CHAINS)
def test_every_pi_has_the_same_text_in_both_programs(tmp_path, sequence):
    """--digits all writes each pI as the shortest text of its double: repr() of the module's."""
    path = tmp_path / "one.fasta"
    path.write_text(f">one\n{sequence}\n")
    (line,) = run_titrate("--exact", "--predicted", "--interval", "0.9", path)
    result = solvane.titrate(sequence)
    prediction = solvane.predicted_pi(sequence, interval=0.9)
    assert line["pHi"].decode() == repr(result.pI)
    assert line["pHi_exact"].decode() == repr(result.pI_exact)
    assert line["pI_predicted"].decode() == repr(prediction.pI)
    assert line["pI_low"].decode() == repr(prediction.low)
    assert line["pI_high"].decode() == repr(prediction.high)


def decimal_root(sequence, values):
    """Where the Henderson-Hasselbalch charge crosses zero, by halving in 50-digit decimals."""
    ten = Decimal(10)
    bases = [(1, values["nterm"])] + [(sequence.count(g), values[g]) for g in "HRK"]
    acids = [(1, values["cterm"])] + [(sequence.count(g), values[g]) for g in "DEYC"]

    def charge(ph):
        positive = sum(n / (1 + ten ** (ph - Decimal(pka))) for n, pka in bases if n)
        negative = sum(n / (1 + ten ** (Decimal(pka) - ph)) for n, pka in acids if n)
        return positive - negative

    with localcontext() as context:
        context.prec = 50
        low, high = Decimal(0), Decimal(14)
        for _ in range(120):
            middle = (low + high) / 2
            if charge(middle) > 0:
                low = middle
            else:
                high = middle
        return (low + high) / 2


@pytest.mark.parametrize("sequence", PI_CHAINS)
def test_the_exact_pi_is_within_a_billionth_of_the_root(sequence):
    """The precision the README and --help give the exact pI: within 1e-9 pH."""
    values = solvane.PkaSet("default").values
    exact = solvane.titrate(sequence).pI_exact
    assert abs(Decimal(exact) - decimal_root(sequence, values)) <= Decimal("1e-9")
