"""Solvane: the acid-base titration of proteins and amino acids, from Python.

The numbers are those of the Solvane desktop program and of solvane-titrate, to the last bit:
the same core computes them.

Functions
    titrate(sequence, pka="default", *, nterm=1, cterm=1, disulfides=0, modified_lys=0)
        Titrate a sequence (str, bytes, Biopython's Seq, or a sequence file's text of one
        record): a TitrationResult with the pI on the grid (pI), on the continuous curve
        (pI_exact), the curve as numpy arrays and charge_at(ph).
    titrate_residue(residue, pka="default")
        Titrate a free amino acid ("D", "Asp"), with its species fractions.
    predicted_pi(sequence, interval=None, model=None)
        The pI the sequence is expected to show in a gel, with an interval on request.
    read_fasta(source, *, sequences=True)
        The records of a sequence file, one by one, as they are read.
    titrate_fasta(source, pka="default", *, ph=7.0, exact=False, predicted=False, ...,
                  lines=False)
        The numbers of every record of a sequence file, or of a list of sequences one per line,
        as columns (numpy arrays), ready for pandas.DataFrame, at solvane-titrate's speed; with
        several pKa sets (pka="tanford,bjellqvist") each set's columns.
    pka_sets()
        The built-in pKa sets.

Classes
    PkaSet, TitrationResult, Prediction, FastaRecord. Their objects are values: they pickle (to
    hand them to other processes, or keep them), compare equal when they hold the same (a result
    by what was titrated: the chain, the set and the settings), and can be dict keys.

solvane.__version__ is the version of Solvane the module belongs to, as importlib.metadata and
pip show it.

Bad values raise ValueError with solvane-titrate's words, arguments of the wrong type TypeError,
and a missing file FileNotFoundError.

Example
    >>> import solvane
    >>> result = solvane.titrate("MKTAYIAKQRQISFVKSHFSRQ", "bjellqvist")
    >>> round(result.pI_exact, 2)
    11.17
"""

import os

from ._solvane import (
    __version__,
    FastaRecord,
    PkaSet,
    Prediction,
    TitrationResult,
    pka_sets,
    predicted_pi,
    titrate,
    titrate_residue,
)
from ._solvane import _ColumnTitration, _RecordReader

__all__ = [
    "FastaRecord",
    "PkaSet",
    "Prediction",
    "TitrationResult",
    "pka_sets",
    "predicted_pi",
    "read_fasta",
    "titrate",
    "titrate_fasta",
    "titrate_residue",
]

# Bytes read at a time: large enough that Python's share of the work vanishes, small enough that
# memory stays flat whatever the file's size.
_CHUNK_BYTES = 1 << 20
# The same for read_fasta, whose generator holds every record of its last chunk while it waits:
# each record is a Python object anyway, so a smaller chunk costs nothing and bounds what many
# waiting generators hold.
_RECORD_CHUNK_BYTES = 64 << 10
# Chunk buffers kept for the next call: a fresh megabyte is cleared and mapped anew each time,
# which costs more than titrating a small proteome. A buffer is lent only while a chunk is read
# and parsed, never while a generator waits, and only this many are kept: many calls at once,
# or many generators alive, leave no more behind.
_MOST_SPARE_BUFFERS = 2
_spare_buffers = []
# What _Input.feed_next gives at the end of its input.
_END = object()


def _borrow_buffer():
    try:
        return _spare_buffers.pop()
    except IndexError:
        return bytearray(_CHUNK_BYTES)


def _give_back(buffer):
    _spare_buffers.append(buffer)
    # Each statement is atomic: threads that give back at once still leave no more than that.
    del _spare_buffers[_MOST_SPARE_BUFFERS:]


def _file_name(name):
    """A file's name as the file system holds it, bytes that need not be UTF-8."""
    if isinstance(name, bytes):
        return name
    try:
        return os.fsencode(name)
    except UnicodeEncodeError:  # a lone surrogate, which no file name holds
        return name.encode("utf-8", "backslashreplace")


class _Input:
    """A sequence file: a path (str, bytes or os.PathLike), opened here and closed at the end, or
    a file object, binary or text, read as it is and left open (text is encoded as UTF-8). `name`
    names it in messages, as bytes."""

    def __init__(self, source):
        if isinstance(source, (str, bytes, os.PathLike)):
            self.name = _file_name(os.fspath(source))
            self._stream = open(source, "rb")
            self._owned = True
            return
        if not callable(getattr(source, "read", None)):
            raise TypeError(
                "a sequence file is a path or a file object, not " + type(source).__name__
            )
        name = getattr(source, "name", None)
        self.name = _file_name(name) if isinstance(name, (str, bytes)) else b"stream"
        self._stream = source
        self._owned = False

    def __enter__(self):
        return self

    def __exit__(self, *error):
        if self._owned:
            self._stream.close()

    def shown_name(self):
        return self.name.decode("utf-8", "backslashreplace")

    def feed_next(self, feed, size=_CHUNK_BYTES):
        """Hand the next chunk, of at most `size` bytes, to feed and return what it returns; _END
        at the end."""
        if not self._owned:
            chunk = self._stream.read(size)
            return feed(chunk) if chunk else _END
        buffer = _borrow_buffer()
        try:
            with memoryview(buffer)[:size] as room:
                count = self._stream.readinto(room)
                if not count:
                    return _END
                with room[:count] as chunk:
                    return feed(chunk)
        finally:
            _give_back(buffer)


def read_fasta(source, *, sequences=True):
    """Read the records of a sequence file one by one, as they stream in.

    source: a path or a file object (binary or text). A file holds records, each a ">" title line
    then its body, as solvane-titrate reads them; lines may end with CR LF, CR or LF.
    sequences: keep each record's residues (FastaRecord.sequence); False keeps only their counts,
    for files with huge records.

    Yields FastaRecord objects. Memory stays flat however large the file: it is read in chunks,
    and only the records a chunk completes are held at once. Raises ValueError for a file that
    is not a sequence file, FileNotFoundError for a missing one.
    """
    with _Input(source) as data:
        reader = _RecordReader(data.name, sequences)
        while (records := data.feed_next(reader.feed, _RECORD_CHUNK_BYTES)) is not _END:
            yield from records
        yield from reader.finish()


def titrate_fasta(
    source,
    pka="default",
    *,
    ph=7.0,
    exact=False,
    predicted=False,
    model=None,
    interval=None,
    nterm=1,
    cterm=1,
    disulfides=0,
    modified_lys=0,
    lines=False,
):
    """Titrate every record of a sequence file, as solvane-titrate does, into columns.

    source: a path or a file object (binary or text).
    pka: a PkaSet, a built-in set's name, a dict of values or a pKa file (see PkaSet); or several
    sets to compare, as a list or a tuple of these, or names separated by commas
    ("tanford,bjellqvist"), as solvane-titrate --pka takes them. Each set is named once: its name
    (a built-in set's, "custom" for any other) names its columns.
    ph: the pH of the charge column, taken at the nearest point of the 0.01 grid (0 to 14).
    exact: add pHi_exact, where the continuous curve crosses zero.
    predicted: add pI_predicted; model ("protein" or "peptide") forces a model, interval (above
    0, at most 0.99) adds pI_low and pI_high. Either implies predicted.
    nterm, cterm, disulfides, modified_lys: each chain's settings, as for titrate().
    lines: read a plain list of sequences, one per line, as solvane-titrate --lines does: "KVFGR",
    or a name and its sequence after a tab or a comma ("pep1,KVFGR"); a line without a name is
    named by its number. Blank lines and lines that begin with "#" are passed over; a line that
    holds no sequence is left out with a RuntimeWarning that gives its number and why.

    Returns a dict of columns, ready for pandas.DataFrame: "name" (a list of str), "length"
    (int64: residues), "pHi" and "charge" (float64), and as asked "pHi_exact", "pI_predicted",
    "pI_low", "pI_high". With several sets, each set has its own "pHi", "charge" and "pHi_exact"
    columns, named after it ("pHi_tanford", "charge_bjellqvist"); the predicted pI, which depends
    on no set, has one. The numbers are solvane-titrate's to the last bit. Float columns hold
    NaN where there is no value: a record whose body holds no residue letter (an empty one, or
    digits alone), a record the chain settings cannot apply to (more bridges than its Cys allow:
    a RuntimeWarning says how many), a curve that keeps one sign.

    The file is parsed and titrated with the GIL released. Raises ValueError for bad settings or
    a file that is not a sequence file, FileNotFoundError for a missing one.
    """
    with _Input(source) as data:
        titration = _ColumnTitration(
            data.name, pka, ph, exact, predicted, model, interval, nterm, cterm, disulfides,
            modified_lys, lines
        )
        while data.feed_next(titration.feed) is not _END:
            pass
        columns, refused, why, lines_refused, lines_refused_count = titration.finish()
    import warnings

    for message in lines_refused:
        warnings.warn(message, RuntimeWarning, stacklevel=2)
    if lines_refused_count > len(lines_refused):
        warnings.warn(
            f"{data.shown_name()}: {lines_refused_count - len(lines_refused)} more lines hold no "
            "sequence",
            RuntimeWarning,
            stacklevel=2,
        )
    if refused:
        warnings.warn(
            f"{data.shown_name()}: {refused} records have no numbers: the chain settings do not "
            f"apply to them (the first: {why})",
            RuntimeWarning,
            stacklevel=2,
        )
    return columns
