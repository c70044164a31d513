"""What the module's tests share: the built solvane-titrate as the reference, the example
proteins, and a proteome written for the tests."""

import os
import random
import subprocess
from pathlib import Path

import pytest

EXAMPLES = sorted((Path(__file__).resolve().parents[2] / "examples").glob("*.SEQ"))

# Columns of a pH, named alone or after a set ("pHi_tanford").
PH_COLUMNS = ("pHi", "pI_")


def titrate_program():
    path = os.environ.get("SOLVANE_TITRATE")
    if not path:
        pytest.fail("SOLVANE_TITRATE names no solvane-titrate to compare with")
    return path


def run_titrate(*args):
    """solvane-titrate's table, every digit of it, as a list of dicts by column of raw texts."""
    done = subprocess.run(
        [titrate_program(), "--quiet", "--digits", "all", *map(str, args)], capture_output=True
    )
    if done.returncode not in (0, 1):
        pytest.fail(f"solvane-titrate {args} failed: {done.stderr.decode()}")
    lines = done.stdout.split(b"\n")
    header = lines[0].decode().split("\t")
    return [dict(zip(header, line.split(b"\t"))) for line in lines[1:] if line]


def run_titrate_error(*args):
    """What solvane-titrate says on standard error for a run that fails; bytes that are not UTF-8
    as Python escapes them ("\\xff")."""
    arguments = [a if isinstance(a, (bytes, os.PathLike)) else str(a) for a in args]
    done = subprocess.run([titrate_program(), *arguments], capture_output=True)
    assert done.returncode != 0, f"solvane-titrate {args} succeeded"
    said = done.stderr.decode(errors="backslashreplace")
    return said.strip().removeprefix("solvane-titrate: ")


def same_number(column, text, value):
    """Whether the program's text of a column (--digits all) says `value`, to the last bit; for a
    pH that is not whole, in the very text Python's repr() gives it."""
    if text == b"":
        return value is None or value != value
    if value is None:
        return False
    if column.startswith(PH_COLUMNS) and value != int(value):
        return text.decode() == repr(float(value))
    return float(text) == value


def text_of_name(name):
    """A name as the module gives it: UTF-8, or Windows-1252 when it is not valid UTF-8."""
    try:
        return name.decode()
    except UnicodeDecodeError:
        return name.decode("cp1252")


def body_of(path):
    """A single-record file's body: every line after the title."""
    return b"".join(path.read_bytes().splitlines(keepends=True)[1:])


def write_proteome(path, records=1500, seed=2024):
    """Records of every kind a proteome holds, and some it should not: empty bodies, lower case,
    digits and blanks, CR LF lines, rare letters, chains too short for the fitted peptides,
    chains whose charge keeps one sign, names that are not ASCII."""
    rng = random.Random(seed)
    common = "ACDEFGHIKLMNPQRSTVWY" * 4 + "XBZUO"
    text = []
    for n in range(records):
        kind = n % 10
        if kind == 0:
            body = ""
        elif kind == 1:
            body = "".join(rng.choices(common, k=rng.randint(1, 4)))
        elif kind == 2:
            body = "K" * rng.randint(1, 30)
        elif kind == 3:
            body = "".join(rng.choices(common + "acdekhry 12*-", k=rng.randint(5, 80)))
        else:
            body = "".join(rng.choices(common, k=int(rng.lognormvariate(5.7, 0.7)) + 1))
        name = f"sp|P{n:05d}|T{n}_HUMAN" if n % 7 else f"prot\u00e9ine_{n}"
        lines = [f">{name} record {n}"] + [body[i : i + 60] for i in range(0, len(body), 60)]
        end = "\r\n" if n % 5 == 0 else "\n"
        text.append(end.join(lines) + end)
    # A name in the desktop's 8-bit code page, which is not UTF-8.
    latin = b">prot\xe9ine_cp1252 record\nMKDEHRY\n"
    path.write_bytes("".join(text).encode() + latin)
    return path


@pytest.fixture(scope="session")
def proteome(tmp_path_factory):
    return write_proteome(tmp_path_factory.mktemp("proteome") / "proteome.fasta")
