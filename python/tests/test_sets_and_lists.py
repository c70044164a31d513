"""titrate_fasta with several pKa sets, as solvane-titrate --pka a,b compares them, and with a
plain list of sequences read as solvane-titrate --lines reads it: the same columns, numbers and
words."""

import re
import warnings

import pytest

import solvane
from conftest import run_titrate, run_titrate_error, same_number

# The sets compared, in each form the module takes them.
SET_FORMS = [
    pytest.param("tanford,bjellqvist", id="names-with-commas"),
    pytest.param(["tanford", "bjellqvist"], id="list-of-names"),
    pytest.param(("tanford", solvane.PkaSet("bjellqvist")), id="tuple-with-a-set-object"),
]


def module_column(program_column):
    """The module's name of a program's column: "charge_pH7.00_tanford" is "charge_tanford"."""
    return re.sub(r"^charge_pH[0-9.]+", "charge", program_column)


def check_same_columns(lines, columns):
    program = [c for c in lines[0] if c not in ("name", "length")]
    assert set(columns) == {"name", "length", *map(module_column, program)}
    assert list(columns["length"]) == [int(line["length"]) for line in lines]
    for i, line in enumerate(lines):
        for column in program:
            assert same_number(column, line[column], columns[module_column(column)][i]), (
                column, line)


@pytest.mark.parametrize("pka", SET_FORMS)
def test_several_sets_give_the_programs_columns(proteome, pka):
    options = ["--exact", "--predicted", "--interval", "0.9"]
    lines = run_titrate("--pka", "tanford,bjellqvist", *options, proteome)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        columns = solvane.titrate_fasta(proteome, pka, exact=True, interval=0.9)
    assert "pHi_tanford" in columns and "pI_predicted" in columns
    check_same_columns(lines, columns)


def test_each_sets_columns_are_that_sets_alone(proteome):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        both = solvane.titrate_fasta(proteome, "lehninger,tanford", exact=True, predicted=True)
        for name in ("lehninger", "tanford"):
            alone = solvane.titrate_fasta(proteome, name, exact=True, predicted=True)
            for column in ("pHi", "charge", "pHi_exact"):
                assert both[f"{column}_{name}"].tobytes() == alone[column].tobytes(), column
            # The predicted pI depends on no set.
            assert both["pI_predicted"].tobytes() == alone["pI_predicted"].tobytes()


def test_a_list_of_one_set_keeps_the_plain_column_names(proteome):
    columns = solvane.titrate_fasta(proteome, ["tanford"])
    assert set(columns) == {"name", "length", "pHi", "charge"}


# Sets that name no columns, and the program's --pka that is refused for the same reason.
SET_REFUSALS = [
    pytest.param("tanford,,bjellqvist", "tanford,,bjellqvist", id="empty-name"),
    pytest.param("tanford,", "tanford,", id="trailing-comma"),
    pytest.param("tanford,Tanford", "tanford,Tanford", id="named-twice"),
    pytest.param(["lehninger", "lehninger"], "lehninger,lehninger", id="named-twice-in-a-list"),
    pytest.param("tanford,nosuch", "tanford,nosuch", id="unknown-set"),
]


@pytest.mark.parametrize("pka, program_pka", SET_REFUSALS)
def test_sets_are_refused_in_the_programs_words(proteome, pka, program_pka):
    said = run_titrate_error("--pka", program_pka, proteome)
    with pytest.raises(ValueError) as refused:
        solvane.titrate_fasta(proteome, pka)
    # The same reason after the value: `--pka "a,,b": give...` and `pka="a,,b": give...`.
    assert str(refused.value).split(": ", 1)[-1] == said.split(": ", 1)[-1]


def test_two_custom_sets_would_name_the_same_columns(proteome):
    own = solvane.pka_sets()[0].as_dict()
    with pytest.raises(ValueError, match="custom is named twice"):
        solvane.titrate_fasta(proteome, [own, solvane.PkaSet(own)])
    with pytest.raises(ValueError, match="give set names"):
        solvane.titrate_fasta(proteome, [])


# A list as peptide lists come: names after a tab or a comma, unnamed lines, a comment, a blank
# line, CR LF, lower case, a stop, and lines that hold no sequence.
LIST_TEXT = (
    b"# peptides\n"
    b"pep1\tKVFGRCELAAAMK\n"
    b"GLSDGEWQQVLNVWGK*\r\n"
    b"\n"
    b"pep-3,acdefghik\n"
    b"pep4\tKV-FGR\n"
    b"\"quoted name\",MKTAYIAKQR\n"
    b"KK12R\n"
    b"  YYYYDDDD  \n"
    b"last,HHHHCC"
)


@pytest.fixture
def peptide_list(tmp_path):
    path = tmp_path / "peptides.txt"
    path.write_bytes(LIST_TEXT)
    return path


def program_stderr_lines(*args):
    """What solvane-titrate says of each refused line, without its name."""
    import subprocess

    from conftest import titrate_program

    done = subprocess.run([titrate_program(), *map(str, args)], capture_output=True)
    said = done.stderr.decode().splitlines()
    return [line.removeprefix("solvane-titrate: ") for line in said]


def test_a_list_gives_the_programs_columns_and_refusals(peptide_list):
    lines = run_titrate("--lines", "--exact", "--predicted", "--pka", "tanford,lehninger",
                        peptide_list)
    with pytest.warns(RuntimeWarning) as told:
        columns = solvane.titrate_fasta(peptide_list, "tanford,lehninger", exact=True,
                                        predicted=True, lines=True)
    # A name is its field's first word, as a title's is.
    assert columns["name"] == ["pep1", "3", "pep-3", "quoted", "9", "last"]
    assert columns["name"] == [line["name"].decode() for line in lines]
    check_same_columns(lines, columns)
    refused = program_stderr_lines("--lines", peptide_list)
    assert [str(w.message) for w in told] == refused
    assert len(refused) == 2 and refused[0].startswith(f"{peptide_list}:6: \"-\"")


def test_a_list_from_a_text_stream_reads_as_from_a_file(peptide_list):
    import io

    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        from_file = solvane.titrate_fasta(peptide_list, lines=True)
        from_stream = solvane.titrate_fasta(io.StringIO(LIST_TEXT.decode()), lines=True)
    assert from_stream["name"] == from_file["name"]
    assert from_stream["pHi"].tobytes() == from_file["pHi"].tobytes()


def test_many_refused_lines_are_told_twenty_then_counted(tmp_path):
    path = tmp_path / "garbage.txt"
    path.write_text("KVFGR\n" + "not a peptide line\n" * 50)
    with pytest.warns(RuntimeWarning) as told:
        columns = solvane.titrate_fasta(path, lines=True)
    assert columns["name"] == ["1"]
    messages = [str(w.message) for w in told]
    assert len(messages) == 21
    assert messages[0].startswith(f"{path}:2: ")
    assert messages[-1] == f"{path}: 30 more lines hold no sequence"


def test_a_list_read_as_a_sequence_file_says_how_to_read_it(peptide_list):
    said = run_titrate_error(peptide_list)
    with pytest.raises(ValueError) as refused:
        solvane.titrate_fasta(peptide_list)
    message = str(refused.value)
    assert message.endswith("; one sequence per line is read with lines=True")
    assert said.endswith("; one sequence per line is read with --lines")
    assert message.removesuffix("lines=True") == said.removesuffix("--lines")


def test_a_sequence_file_read_as_a_list_is_refused_in_the_programs_words(proteome):
    said = run_titrate_error("--lines", proteome)
    with pytest.raises(ValueError) as refused:
        solvane.titrate_fasta(proteome, lines=True)
    assert str(refused.value).endswith("a sequence file, to read without lines=True")
    assert str(refused.value).removesuffix("lines=True") == said.removesuffix("--lines")
