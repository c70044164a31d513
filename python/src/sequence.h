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
// Windows-1252 (a character it lacks becomes "?", which is no residue), bytes as they are; the
// letters upper-cased. Throws TypeError for anything else.
std::string sequence_text(py::handle sequence);

ChainSettings chain_settings(std::int64_t nterm, std::int64_t cterm, std::int64_t disulfides,
                             std::int64_t modified_lys);

// The grid point of the charge at `ph`.
int ph_point(double ph);

// "protein", "peptide" (any case) or None for the model of each chain's length.
std::optional<PiModel> pi_model(const std::optional<std::string>& name);

std::optional<double> interval_share(const std::optional<double>& share);

// A model's name as Python shows it.
const char* model_name(PiModel model);

// A name or title from a file: UTF-8 when it is valid UTF-8, Windows-1252 otherwise, so that
// every byte reads as some character.
py::str text_of_bytes(std::string_view bytes);

}  // namespace solvane::python
