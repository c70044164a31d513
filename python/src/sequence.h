// What the Python calls pass in, read into the core's values: sequences as str or bytes, chain
// settings, the pH of a charge, the predicted pI's model and interval. Each refusal is a
// ValueError or TypeError in the words solvane-titrate uses for its options.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "core/chain.h"
#include "core/predicted_pi.h"

namespace solvane::python {

namespace py = pybind11;

// The 8-bit text of a sequence as the desktop program holds it: a str in its code page,
// Windows-1252 (a character it lacks, a lone surrogate too, becomes "?", which is no residue),
// bytes as they are, any other object by its str() when that reads as a sequence (Biopython's
// Seq); the letters upper-cased. A text that begins with ">" is a sequence file's record: its
// body alone, line ends left out. Throws TypeError for anything else, ValueError for a text of
// several records.
std::string sequence_text(py::handle sequence);

// The UTF-8 of a str for lookups and messages: a character UTF-8 cannot hold (a lone surrogate)
// is written as Python escapes it ("\ud800"), which names nothing.
std::string utf8_text(py::handle text);

// The name of a value's type, for messages.
std::string type_name(py::handle value);

// A text given by a user as a message quotes it: a control character as an escape ("\0"), which
// neither cuts the message short nor reaches a terminal as a command.
std::string shown(std::string_view text);

ChainSettings chain_settings(std::int64_t nterm, std::int64_t cterm, std::int64_t disulfides,
                             std::int64_t modified_lys);

// The grid point of the charge at `ph`.
int ph_point(double ph);

// "protein", "peptide" (any case) or None for the model of each chain's length.
std::optional<PiModel> pi_model(py::handle model);

std::optional<double> interval_share(const std::optional<double>& share);

// A model's name as Python shows it.
const char* model_name(PiModel model);

// A name or title from a file: UTF-8 when it is valid UTF-8, Windows-1252 otherwise, so that
// every byte reads as some character.
py::str text_of_bytes(std::string_view bytes);

}  // namespace solvane::python
