"""What titrate() and predicted_pi() take as a sequence: a sequence file's text (its one record's
body, the title left out), any object whose str() is a sequence, and nothing without a residue
letter, which every program refuses in the same words."""

import io
import math
from pathlib import Path

import pytest

import solvane
from conftest import EXAMPLES, body_of, run_titrate, run_titrate_error, same_number

LYSOZYME_FILE = EXAMPLES[[e.stem for e in EXAMPLES].index("hen_lysozyme")]
LYSOZYME_TEXT = LYSOZYME_FILE.read_bytes()  # a title line, then the body in CR LF lines


def biopython_seq():
    seq = pytest.importorskip("Bio.Seq")
    return seq.Seq(body_of(LYSOZYME_FILE).decode())


def biopython_record_seq():
    seq_io = pytest.importorskip("Bio.SeqIO")
    return seq_io.read(io.StringIO(LYSOZYME_TEXT.decode()), "fasta").seq


# The same protein, given as users hold it.
LYSOZYME_FORMS = [
    pytest.param(lambda: LYSOZYME_TEXT.decode("cp1252"), id="file-text"),
    pytest.param(lambda: LYSOZYME_TEXT, id="file-bytes"),
    pytest.param(lambda: LYSOZYME_TEXT.decode().replace("\r\n", "\n"), id="lf-lines"),
    pytest.param(lambda: LYSOZYME_TEXT.decode().replace("\r\n", "\r"), id="cr-lines"),
    pytest.param(lambda: "\n  \n" + LYSOZYME_TEXT.decode(), id="blank-lines-first"),
    pytest.param(lambda: b"\xef\xbb\xbf" + LYSOZYME_TEXT, id="byte-order-mark"),
    pytest.param(lambda: "\ufeff" + LYSOZYME_TEXT.decode(), id="text-with-byte-order-mark"),
    pytest.param(lambda: bytearray(LYSOZYME_TEXT), id="bytearray"),
    pytest.param(lambda: body_of(LYSOZYME_FILE).decode(), id="body-alone"),
    pytest.param(biopython_seq, id="biopython-seq"),
    pytest.param(biopython_record_seq, id="biopython-record-seq"),
]


@pytest.fixture(scope="module")
def lysozyme_line():
    (line,) = run_titrate("--exact", "--predicted", LYSOZYME_FILE)
    return line


@pytest.mark.parametrize("make", LYSOZYME_FORMS)
def test_a_sequence_file_text_titrates_as_its_record(lysozyme_line, make):
    result = solvane.titrate(make())
    assert result.residues == int(lysozyme_line["length"])
    assert same_number("pHi", lysozyme_line["pHi"], result.pI)
    assert same_number("pHi_exact", lysozyme_line["pHi_exact"], result.pI_exact)
    prediction = solvane.predicted_pi(make())
    assert same_number("pI_predicted", lysozyme_line["pI_predicted"], prediction.pI)


def test_the_title_counts_for_nothing():
    """A title full of residue letters and a body of three."""
    result = solvane.titrate(">sp|P12345|KDEHRY_HUMAN Lysine rich KKKK\nMDK\n")
    assert result.residues == 3
    counts = {code: n for code, n in result.composition.items() if n}
    assert counts == {"M": 1, "D": 1, "K": 1}


@pytest.mark.parametrize(
    "call",
    [
        pytest.param(lambda text: solvane.titrate(text), id="titrate"),
        pytest.param(lambda text: solvane.predicted_pi(text), id="predicted_pi"),
    ],
)
def test_several_records_point_to_titrate_fasta(call):
    with pytest.raises(ValueError, match=r"2 sequence records.*titrate_fasta"):
        call(">a\nMKD\n>b\nDEK\n")


def biopython_record():
    seq_record = pytest.importorskip("Bio.SeqRecord")
    seq = pytest.importorskip("Bio.Seq")
    return seq_record.SeqRecord(seq.Seq("MKD"), id="x")


class Letters:
    """An object whose str() describes it rather than being a sequence."""

    def __str__(self):
        return "Letters(MKD)"


# Objects whose str() is no sequence, though it may hold letters.
NO_SEQUENCES = [
    pytest.param(biopython_record, ".seq", id="biopython-record"),
    pytest.param(lambda: Path("proteins.fasta"), "read_fasta", id="path"),
    pytest.param(lambda: True, "bool", id="bool"),
    pytest.param(lambda: 3.5, "float", id="float"),
    pytest.param(lambda: ["M", "K"], "list", id="list"),
    pytest.param(Letters, "Letters", id="description"),
]


@pytest.mark.parametrize("make, words", NO_SEQUENCES)
def test_an_object_that_is_no_sequence_is_a_type_error(make, words):
    with pytest.raises(TypeError, match="str or bytes") as refused:
        solvane.titrate(make())
    assert words in str(refused.value)


# Sequences without a single residue letter: no titration and no prediction.
NO_RESIDUE_LETTER = [
    pytest.param(lambda: solvane.titrate("12345"), id="digits"),
    pytest.param(lambda: solvane.titrate(""), id="empty"),
    pytest.param(lambda: solvane.titrate(" *-\n."), id="signs-and-blanks"),
    pytest.param(lambda: solvane.titrate(b"123"), id="bytes"),
    pytest.param(lambda: solvane.titrate("\u00e9\u00df1"), id="letters-of-no-residue"),
    pytest.param(lambda: solvane.titrate(">KDE title\n12345\n"), id="record-of-digits"),
    pytest.param(lambda: solvane.titrate(">KDE title\n"), id="record-without-body"),
    pytest.param(lambda: solvane.titrate("123", nterm=2, cterm=2), id="several-chains"),
    pytest.param(lambda: solvane.predicted_pi("12345"), id="prediction"),
    pytest.param(lambda: solvane.predicted_pi("", model="peptide"), id="peptide-prediction"),
]


@pytest.fixture(scope="module")
def programs_words(tmp_path_factory):
    """What solvane-titrate says of a record whose body holds no residue letter."""
    folder = tmp_path_factory.mktemp("digits")
    path = folder / "digits.fasta"
    path.write_text(">digits\n12345\n")
    said = run_titrate_error("--curve", folder / "curve.csv", path)
    assert said.startswith(f"{path}: ")
    return said.removeprefix(f"{path}: ")


@pytest.mark.parametrize("call", NO_RESIDUE_LETTER)
def test_no_residue_letter_is_refused_in_the_programs_words(programs_words, call):
    with pytest.raises(ValueError) as refused:
        call()
    assert str(refused.value) == programs_words


def test_records_without_residue_letters_have_no_numbers_as_in_the_program(tmp_path):
    path = tmp_path / "mixed.fasta"
    path.write_text(">digits\n12345\n>empty\n>signs\n* - .\n>lysine\nK\n>lower\nd\n")
    lines = run_titrate("--exact", "--predicted", path)
    columns = solvane.titrate_fasta(path, exact=True, predicted=True)
    for i, line in enumerate(lines):
        for column in ("pHi", "pHi_exact", "pI_predicted"):
            assert same_number(column, line[column], columns[column][i]), (column, line)
        assert columns["length"][i] == int(line["length"])
    assert [math.isnan(x) for x in columns["pHi"]] == [True, True, True, False, False]
    assert list(columns["length"]) == [0, 0, 0, 1, 1]
