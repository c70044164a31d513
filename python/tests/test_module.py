"""What the module offers besides the program's numbers: the pKa sets, the result's arrays and
charges, a free amino acid's species, the predicted pI's interval, the FASTA reader, and the
exceptions of bad input."""

import inspect
import io
import os
import pydoc
import re
from pathlib import Path

import numpy as np
import pytest

import solvane
from conftest import EXAMPLES, body_of, run_titrate, run_titrate_error

LYSOZYME = body_of(EXAMPLES[[e.stem for e in EXAMPLES].index("hen_lysozyme")])
POSITIVE = {"nterm", "H", "K", "R"}


def henderson_hasselbalch(values, counts, ph):
    """The net charge of `counts` groups with pKa `values` at `ph`, written out here from the
    textbook relation, apart from the module's own code."""
    charge = 0.0
    for group, count in counts.items():
        pka = values[group]
        if pka is None or count == 0:
            continue
        if group in POSITIVE:
            charge += count / (1 + 10 ** (ph - pka))
        else:
            charge -= count / (1 + 10 ** (pka - ph))
    return charge


def group_counts(sequence, result):
    counts = {code: result.composition[code] for code in "CDEHKRY"}
    return {"nterm": 1, "cterm": 1, **counts}


def test_the_sets_are_the_programs_list_in_its_order():
    listing = subprocess_list()
    sets = solvane.pka_sets()
    assert [s.name for s in sets] == [name for name, _ in listing]
    for pka_set, (name, values) in zip(sets, listing):
        groups = ("nterm", "cterm", "C", "D", "E", "H", "K", "R", "Y")
        for group, listed in zip(groups, values):
            value = pka_set.values[group]
            assert (value is None) == (listed is None), (name, group)
            # The list writes at most three decimals.
            assert value is None or abs(value - listed) <= 5e-4, (name, group)
        assert pka_set.explanation.startswith(name + " — ")
        assert pka_set.source
        if pka_set.accuracy is not None:
            assert 0 < pka_set.accuracy["rmsd"] < 5
            assert 0 <= pka_set.accuracy["share_within_half"] <= 1


def subprocess_list():
    """The names and values of `solvane-titrate --pka list`: one table row per set."""
    import subprocess

    from conftest import titrate_program

    text = subprocess.run([titrate_program(), "--pka", "list"], capture_output=True, check=True)
    rows = []
    for line in text.stdout.decode().splitlines():
        fields = line.split()
        if len(fields) == 10 and line.startswith("  ") and not line.startswith("    "):
            if fields[0] == "name":
                continue
            rows.append((fields[0], [None if f == "-" else float(f) for f in fields[1:]]))
    return rows


@pytest.mark.parametrize(
    "values, ph",
    [
        pytest.param({"nterm": 9, "cterm": 2, "C": 8.3, "D": 3.9, "E": 4.1, "H": 6.0,
                      "K": 10.5, "R": 12.5, "Y": 10.1}, 7.0, id="neutral"),
        pytest.param({"nterm": 8, "cterm": 3.5, "C": None, "D": 4.5, "E": 4.6, "H": 6.2,
                      "K": 10.4, "R": 12, "Y": 9.7}, 3.21, id="acid-and-no-cys"),
        pytest.param({"NTERM": 7.7, "CTERM": 3.6, "c": 8.6, "d": 3.9, "e": 4.3, "h": 6.5,
                      "k": 10.8, "r": 12.5, "y": 10.1}, 11.5, id="any-case"),
    ],
)
def test_charge_at_is_henderson_hasselbalch(values, ph):
    result = solvane.titrate(LYSOZYME, values)
    expected = henderson_hasselbalch(
        {k.upper() if len(k) == 1 else k.lower(): v for k, v in values.items()},
        group_counts(LYSOZYME, result), ph)
    assert result.charge_at(ph) == pytest.approx(expected, rel=1e-12, abs=1e-12)
    assert isinstance(result.charge_at(ph), float)


def test_charge_at_takes_an_array_of_any_shape():
    result = solvane.titrate(LYSOZYME)
    ph = np.linspace(0, 14, 12).reshape(3, 4)
    charges = result.charge_at(ph)
    assert charges.shape == (3, 4)
    assert charges.ravel().tolist() == [result.charge_at(x) for x in ph.ravel()]
    assert result.charge_at([7, 8]).tolist() == [result.charge_at(7), result.charge_at(8)]


def test_the_curve_views_the_results_memory_and_outlives_it():
    result = solvane.titrate(LYSOZYME)
    ph, charge = result.curve
    assert ph.shape == charge.shape == (1401,)
    assert ph.base is not None and not ph.flags.writeable and not charge.flags.writeable
    # The grid's pH values are 0 with 0.01 added n times, in double precision.
    assert ph.tolist() == list(np.cumsum([0.0] + [0.01] * 1400))
    expected = [result.charge_at(x) for x in (0.0, 7.0, 14.0)]
    del result
    assert charge[[0, 700, 1400]].tolist() == pytest.approx(expected, abs=1e-9)
    with pytest.raises(ValueError):
        charge[0] = 1.0


@pytest.mark.parametrize(
    "sequence",
    [
        pytest.param(LYSOZYME.decode(), id="str"),
        pytest.param(LYSOZYME, id="bytes"),
        pytest.param(bytearray(LYSOZYME), id="bytearray"),
        pytest.param(LYSOZYME.decode().lower(), id="lower-case"),
    ],
)
def test_a_sequence_is_str_or_bytes_alike(sequence):
    reference = solvane.titrate(LYSOZYME)
    result = solvane.titrate(sequence)
    assert (result.pI, result.pI_exact, result.residues) == (
        reference.pI, reference.pI_exact, reference.residues)
    assert result.composition == reference.composition


def test_composition_counts_the_letters():
    result = solvane.titrate("MKKDE xyz 12")
    counts = {code: n for code, n in result.composition.items() if n}
    assert counts == {"M": 1, "K": 2, "D": 1, "E": 1, "X": 1, "Y": 1, "Z": 1}
    assert result.residues == 8


@pytest.mark.parametrize(
    "code, groups",
    [
        pytest.param("G", 2, id="glycine"),
        pytest.param("Asp", 3, id="aspartate"),
        pytest.param("his", 3, id="histidine"),
        pytest.param("Y", 3, id="tyrosine"),
    ],
)
def test_a_free_amino_acid_has_its_species(code, groups):
    result = solvane.titrate_residue(code)
    fractions = result.species
    assert fractions.shape == (groups + 1, 1401)
    assert len(result.species_labels) == groups + 1
    assert np.allclose(fractions.sum(axis=0), 1.0, atol=1e-12)
    # Most protonated first: it rules at pH 0, the least protonated at pH 14.
    assert fractions[:, 0].argmax() == 0 and fractions[:, -1].argmax() == groups
    assert not fractions.flags.writeable


def test_a_protein_has_no_species():
    result = solvane.titrate(LYSOZYME)
    assert result.species is None and result.species_labels == []


@pytest.mark.parametrize("share", [0.5, 0.8, 0.99])
def test_an_interval_holds_the_prediction_and_widens_with_its_share(share):
    narrower = solvane.predicted_pi(LYSOZYME, interval=share / 2)
    prediction = solvane.predicted_pi(LYSOZYME, interval=share)
    assert prediction.low < prediction.pI < prediction.high
    assert prediction.high - prediction.low > narrower.high - narrower.low
    assert prediction.interval == share and prediction.model == "protein"


def test_without_an_interval_there_are_no_bounds():
    prediction = solvane.predicted_pi("MKDE")
    assert (prediction.low, prediction.high, prediction.interval) == (None, None, None)
    assert prediction.model == "peptide"


def fasta_sources(path):
    return {
        "path": lambda: path,
        "str": lambda: str(path),
        "binary-file": lambda: open(path, "rb"),
        "text-file": lambda: open(path, encoding="cp1252"),
        "bytes-io": lambda: io.BytesIO(path.read_bytes()),
    }


@pytest.mark.parametrize("kind", list(fasta_sources(Path())))
def test_read_fasta_reads_paths_and_file_objects(proteome, kind):
    expected = [(r.name, r.residues) for r in solvane.read_fasta(proteome)]
    source = fasta_sources(proteome)[kind]()
    records = list(solvane.read_fasta(source))
    if kind == "text-file":
        # Text is read back as UTF-8, so only the names that were not in the 8-bit code page
        # may differ.
        assert [r.residues for r in records] == [n for _, n in expected]
    else:
        assert [(r.name, r.residues) for r in records] == expected


def test_read_fasta_without_sequences_keeps_their_counts(proteome):
    with_sequences = list(solvane.read_fasta(proteome))
    counts = list(solvane.read_fasta(proteome, sequences=False))
    assert all(r.sequence is None for r in counts)
    assert [r.residues for r in counts] == [r.residues for r in with_sequences]
    assert [r.side_chains for r in counts] == [r.side_chains for r in with_sequences]


def test_titrate_fasta_gives_a_dataframe(proteome):
    pandas = pytest.importorskip("pandas")
    frame = pandas.DataFrame(solvane.titrate_fasta(proteome, "bjellqvist", exact=True, interval=0.9))
    lines = run_titrate("--pka", "bjellqvist", "--exact", "--predicted", "--interval", "0.9", proteome)
    assert list(frame.columns) == ["name", "length", "pHi", "charge", "pHi_exact", "pI_predicted",
                                   "pI_low", "pI_high"]
    assert len(frame) == len(lines)
    assert frame["length"].dtype == np.int64 and frame["pHi"].dtype == np.float64
    predicted = frame.dropna(subset=["pI_predicted"])
    assert len(predicted) > len(frame) / 2
    assert (predicted.pI_low < predicted.pI_predicted).all()
    assert (predicted.pI_predicted < predicted.pI_high).all()


# Each bad value, the module's call, and the program's options that refuse the same value.
REFUSALS = [
    pytest.param(lambda: solvane.titrate("MC", disulfides=-1), ["--disulfides", "-1"],
                 id="negative-bridges"),
    pytest.param(lambda: solvane.titrate("MC", modified_lys=-2), ["--modified-lys", "-2"],
                 id="negative-modified-lys"),
    pytest.param(lambda: solvane.predicted_pi("MC", interval=1.5), ["--interval", "1.5"],
                 id="interval-too-wide"),
    pytest.param(lambda: solvane.predicted_pi("MC", interval=0), ["--interval", "0"],
                 id="interval-zero"),
    pytest.param(lambda: solvane.titrate("MC", "nosuch"), ["--pka", "nosuch"], id="unknown-set"),
    pytest.param(lambda: solvane.predicted_pi("MC", model="gel"), ["--model", "gel"],
                 id="unknown-model"),
    pytest.param(lambda: solvane.titrate_fasta(Path(__file__), ph=20), ["--ph", "20"],
                 id="ph-outside"),
]


@pytest.mark.parametrize("call, options", REFUSALS)
def test_bad_values_are_value_errors_in_the_programs_words(tmp_path, call, options):
    sequence_file = tmp_path / "one.fasta"
    sequence_file.write_text(">one\nMC\n")
    said = run_titrate_error(*options, sequence_file)
    with pytest.raises(ValueError) as refused:
        call()
    # The same reason after the value: `--interval "1.5": give...` and `interval=1.5: give...`.
    assert str(refused.value).split(": ", 1)[-1] == said.split(": ", 1)[-1]


def test_a_file_that_is_no_sequence_file_is_refused_in_the_programs_words(tmp_path):
    path = tmp_path / "notes.txt"
    path.write_text("not a sequence file\n")
    said = run_titrate_error(path)
    for call in (lambda: list(solvane.read_fasta(path)), lambda: solvane.titrate_fasta(path)):
        with pytest.raises(ValueError) as refused:
            call()
        # What follows is how a list is read, which titrate_fasta names its own way.
        assert said.startswith(str(refused.value).split("; one sequence per line")[0])


BAD_INPUTS = [
    pytest.param(lambda: solvane.titrate(""), ValueError, "no residue letter",
                 id="empty-sequence"),
    pytest.param(lambda: solvane.titrate(42), TypeError, "str or bytes", id="number-sequence"),
    pytest.param(lambda: solvane.titrate(None), TypeError, "str or bytes", id="none-sequence"),
    pytest.param(lambda: solvane.titrate("MK", 3.5), TypeError, "pKa set", id="number-set"),
    pytest.param(lambda: solvane.titrate("MK", nterm="1"), TypeError, "", id="text-setting"),
    pytest.param(lambda: solvane.titrate("MK").charge_at("7"), TypeError, "pH",
                 id="text-ph"),
    pytest.param(lambda: solvane.titrate_residue("Xyz"), ValueError, "one-letter",
                 id="unknown-residue"),
    pytest.param(lambda: solvane.PkaSet({"nterm": 9}), ValueError, "no value for",
                 id="set-missing-groups"),
    pytest.param(lambda: solvane.PkaSet({**solvane.pka_sets()[0].values, "Q": 4}), ValueError,
                 "no group", id="set-unknown-group"),
    pytest.param(lambda: solvane.PkaSet({**solvane.pka_sets()[0].values, "K": "ten"}),
                 TypeError, "number", id="set-text-value"),
    pytest.param(lambda: solvane.PkaSet({**solvane.pka_sets()[0].values, "K": 1e9}),
                 ValueError, "", id="set-value-out-of-range"),
    pytest.param(lambda: solvane.PkaSet({**solvane.pka_sets()[0].values,
                                         "nterm_rules": {"a": 7}}),
                 ValueError, "one-letter", id="rule-lower-case"),
    pytest.param(lambda: solvane.PkaSet(Path("no/such.pka")), FileNotFoundError, "",
                 id="missing-pka-file"),
    pytest.param(lambda: list(solvane.read_fasta("no/such.fasta")), FileNotFoundError, "",
                 id="missing-fasta"),
    pytest.param(lambda: solvane.titrate_fasta("no/such.fasta"), FileNotFoundError, "",
                 id="missing-fasta-columns"),
    pytest.param(lambda: list(solvane.read_fasta(3)), TypeError, "path or a file",
                 id="number-fasta"),
    pytest.param(lambda: list(solvane.read_fasta(io.BytesIO(b""))), ValueError, "empty",
                 id="empty-stream"),
    # Texts no encoding holds, numbers too large for a float, and what is no number at all.
    pytest.param(lambda: solvane.titrate("MK", "bjell\ud800"), ValueError, "unknown pKa set",
                 id="surrogate-in-set-name"),
    pytest.param(lambda: solvane.PkaSet({**solvane.pka_sets()[0].values, "\ud800": 4}),
                 ValueError, "no group", id="surrogate-in-group"),
    pytest.param(lambda: solvane.PkaSet({**solvane.pka_sets()[0].values,
                                         "nterm_rules": {"\ud800": 7}}),
                 ValueError, "one-letter", id="surrogate-in-rule"),
    pytest.param(lambda: solvane.titrate_residue("\ud800"), ValueError, "one-letter",
                 id="surrogate-in-residue"),
    pytest.param(lambda: solvane.predicted_pi("MK", model="\ud800"), ValueError,
                 "protein or peptide", id="surrogate-in-model"),
    pytest.param(lambda: solvane.titrate_residue(4), TypeError, "residue", id="number-residue"),
    pytest.param(lambda: solvane.predicted_pi("MK", model=1), TypeError, "model",
                 id="number-model"),
    pytest.param(lambda: solvane.PkaSet({**solvane.pka_sets()[0].values, "K": True}),
                 TypeError, "number", id="set-bool-value"),
    pytest.param(lambda: solvane.titrate("MK").charge_at(10**400), ValueError, "too large",
                 id="huge-ph"),
    pytest.param(lambda: solvane.titrate("MK").charge_at(None), TypeError, "pH", id="none-ph"),
    pytest.param(lambda: solvane.titrate("MK").charge_at(True), TypeError, "pH", id="bool-ph"),
    pytest.param(lambda: solvane.titrate("MK").charge_at(["7"]), TypeError, "pH",
                 id="text-in-a-list"),
    pytest.param(lambda: solvane.titrate("MK").charge_at([7, None]), TypeError, "pH",
                 id="none-in-a-list"),
    pytest.param(lambda: solvane.titrate("MK").charge_at(np.array([True])), TypeError, "pH",
                 id="bool-array"),
    pytest.param(lambda: solvane.titrate("MK").charge_at(np.datetime64("2020-01-01")),
                 TypeError, "pH", id="date"),
    pytest.param(lambda: solvane.titrate("MK").charge_at(np.arange(3).astype("m8[s]")),
                 TypeError, "pH", id="durations"),
    pytest.param(lambda: solvane.titrate("MK").charge_at(7 + 1j), TypeError, "pH",
                 id="complex-ph"),
]


@pytest.mark.parametrize("call, error, words", BAD_INPUTS)
def test_bad_input_raises_the_expected_exception(call, error, words):
    with pytest.raises(error, match=re.escape(words)):
        call()


def test_a_lone_surrogate_in_a_sequence_is_no_residue():
    """As any character the desktop's code page lacks."""
    result = solvane.titrate("MD\ud800K")
    assert result.composition == solvane.titrate("MD?K").composition
    assert result.residues == 3


# A real number alone gives a float, whatever its type; an array, an array.
PH_FORMS = [
    pytest.param(7.0, float, id="float"),
    pytest.param(7, float, id="int"),
    pytest.param(np.float32(7), float, id="numpy-float32"),
    pytest.param(np.int64(7), float, id="numpy-int64"),
    pytest.param(np.float64(7), float, id="numpy-float64"),
    pytest.param(pytest.importorskip("fractions").Fraction(7), float, id="fraction"),
    pytest.param(np.array(7.0), np.ndarray, id="0-d-array"),
    pytest.param([7], np.ndarray, id="list"),
    pytest.param(np.array([7], dtype=np.uint8), np.ndarray, id="unsigned-array"),
]


@pytest.mark.parametrize("ph, kind", PH_FORMS)
def test_charge_at_gives_a_float_for_a_number_and_an_array_for_an_array(ph, kind):
    result = solvane.titrate(LYSOZYME)
    charge = result.charge_at(ph)
    assert type(charge) is kind
    assert float(np.ravel(charge)[0]) == result.charge_at(7.0)


def test_messages_keep_what_follows_a_nul():
    with pytest.raises(ValueError) as refused:
        solvane.titrate_residue("D\x00x")
    assert 'residue "D\\0x": give' in str(refused.value)


PKA_FILE_OF_A_BAD_BYTE = b"C 8.0\nD \xff\n"


def test_a_bad_byte_in_a_pka_file_is_named_as_the_program_names_it(tmp_path):
    path = tmp_path / "bad.pka"
    path.write_bytes(PKA_FILE_OF_A_BAD_BYTE)
    sequence_file = tmp_path / "one.fasta"
    sequence_file.write_text(">one\nMC\n")
    said = run_titrate_error("--pka-file", path, sequence_file)
    assert "\\xff" in said
    with pytest.raises(ValueError) as refused:
        solvane.PkaSet(path)
    assert str(refused.value) == said
    with pytest.raises(ValueError) as refused:
        solvane.PkaSet(io.BytesIO(PKA_FILE_OF_A_BAD_BYTE))
    assert str(refused.value) == "pKa file" + said.removeprefix(str(path))


# A file name that is not UTF-8, as a Linux file system may hold.
NOT_UTF8 = b"prot\xe9ines"

# Each reader, the file it reads and how it is named.
NAMED_FILES = [
    pytest.param(lambda path: list(solvane.read_fasta(path))[0].residues, ">a\nMKD\n", 3,
                 id="read_fasta"),
    pytest.param(lambda path: list(solvane.titrate_fasta(path)["length"]), ">a\nMKD\n", [3],
                 id="titrate_fasta"),
    pytest.param(lambda path: solvane.PkaSet(path).values["K"],
                 "nterm 8\ncterm 3\nC 8\nD 4\nE 4\nH 6\nK 10.5\nR 12\nY 10\n", 10.5,
                 id="PkaSet"),
]


@pytest.mark.parametrize("read, content, expected", NAMED_FILES)
@pytest.mark.parametrize("form", ["bytes", "path", "str", "open-file"])
def test_a_file_whose_name_is_not_utf8_is_read(tmp_path, read, content, expected, form):
    name = bytes(tmp_path) + b"/" + NOT_UTF8
    with open(name, "w") as file:
        file.write(content)
    if form == "open-file":
        with open(name, "rb") as file:
            assert read(file) == expected
        return
    given = {"bytes": name, "path": Path(os.fsdecode(name)), "str": os.fsdecode(name)}[form]
    assert read(given) == expected


def test_a_file_whose_name_is_not_utf8_is_named_in_messages(tmp_path):
    name = bytes(tmp_path) + b"/" + NOT_UTF8
    with open(name, "w") as file:
        file.write("no sequence here\n")
    for call in (lambda: list(solvane.read_fasta(name)), lambda: solvane.titrate_fasta(name),
                 lambda: solvane.PkaSet(name)):
        with pytest.raises(ValueError) as refused:
            call()
        assert "prot\\xe9ines" in str(refused.value)


def test_a_set_round_trips_through_its_dict(tmp_path):
    bjellqvist = solvane.PkaSet("BJELLQVIST")
    copy = solvane.PkaSet(bjellqvist.as_dict())
    assert copy.name == "custom" and copy.as_dict() == bjellqvist.as_dict()
    assert bjellqvist.nterm_rules, "the Bjellqvist set has terminal rules"
    assert solvane.titrate(LYSOZYME, copy).pI_exact == solvane.titrate(LYSOZYME, bjellqvist).pI_exact


def test_a_pka_file_is_read_from_a_path_or_a_file_object(tmp_path):
    path = tmp_path / "own.pka"
    path.write_text("nterm 8.1\ncterm 3.3\nC 8.5\nD 3.9\nE 4.1\nH 6.3\nK 10.4\nR -\nY 10.1\n")
    from_path = solvane.PkaSet(path).as_dict()
    with open(path, "rb") as stream:
        assert solvane.PkaSet(stream).as_dict() == from_path
    assert solvane.PkaSet(str(path)).as_dict() == from_path
    assert from_path["R"] is None and from_path["K"] == 10.4


def test_help_reads_well_and_the_stubs_match_the_module():
    text = pydoc.render_doc(solvane, renderer=pydoc.plaintext)
    for name in solvane.__all__:
        assert name in text
        assert getattr(solvane, name).__doc__, f"{name} has no docstring"
    stubs = (Path(solvane.__file__).parent / "__init__.pyi").read_text()
    for name in solvane.__all__:
        assert re.search(rf"^(def|class) {name}\b", stubs, re.M), f"{name} has no stub"
    for cls in (solvane.PkaSet, solvane.TitrationResult, solvane.Prediction, solvane.FastaRecord):
        body = stubs.split(f"class {cls.__name__}:")[1].split("\nclass ")[0].split("\ndef ")[0]
        for attribute in re.findall(r"def (\w+)\(", body):
            if attribute != "__init__":
                assert hasattr(cls, attribute), f"{cls.__name__}.{attribute} is stubbed, not bound"
        public = {n for n, _ in inspect.getmembers(cls) if not n.startswith("_")}
        assert public <= set(re.findall(r"def (\w+)\(", body)), f"{cls.__name__} lacks stubs"


def test_many_calls_at_once_leave_no_buffers_behind(tmp_path):
    """Generators waiting between records hold no chunk buffer, and calls that ran at once keep
    only a few for the next ones: memory does not grow with how many ran together."""
    import gc
    import threading
    import tracemalloc

    path = tmp_path / "small.fasta"
    path.write_text(">a\nMKDE\n>b\nKKH\n")
    megabyte = 1 << 20
    tracemalloc.start()
    try:
        start = tracemalloc.get_traced_memory()[0]
        waiting = [solvane.read_fasta(path) for _ in range(64)]
        assert all(next(records).residues == 4 for records in waiting)
        held = tracemalloc.get_traced_memory()[0] - start
        barrier = threading.Barrier(16)

        def read_all(records):
            barrier.wait()
            list(records)

        threads = [threading.Thread(target=read_all, args=(r,)) for r in waiting[:16]]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        for records in waiting:
            records.close()
        del waiting, threads
        gc.collect()
        kept = tracemalloc.get_traced_memory()[0] - start
    finally:
        tracemalloc.stop()
    assert held < 8 * megabyte, f"64 waiting generators hold {held / megabyte:.0f} MB"
    assert kept < 4 * megabyte, f"{kept / megabyte:.0f} MB kept after every call ended"


def test_a_waiting_generator_has_read_a_small_chunk_alone():
    """It holds every record of what it has read: a few of them, whatever the file's size."""
    body = b"MKDEHRYC" * 40
    stream = io.BytesIO(b"".join(b">r%d\n%s\n" % (i, body) for i in range(8000)))
    records = solvane.read_fasta(stream)
    assert next(records).residues == len(body)
    assert stream.tell() <= 128 * 1024, f"{stream.tell()} bytes read ahead"
    assert sum(1 for _ in records) == 7999
