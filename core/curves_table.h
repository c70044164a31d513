// Several titration curves in one table that a spreadsheet and pandas.read_csv open with their
// default settings: one header row, then a row for each point of each curve.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/titration.h"

namespace solvane {

// The columns record, set, pH, charge and, when the results are of a free amino acid, its
// species (see species_column_name); the rows of each result in turn, at the 1401 points. Numbers
// as the shortest texts that read back as the same doubles, "." as the decimal point; a name
// holding a comma, a quote or a line end quoted as CSV quotes it. Lines end with LF.
std::string curves_table(std::span<const TitrationResult> results);

// The same table a curve at a time, for tables too large to wait for: the header row of results
// with these species, then the rows of each result, with the first `species` of its species.
std::string curves_table_header(std::span<const std::string_view> species_labels);
void append_curves_rows(std::string& out, const TitrationResult& result, std::size_t species);

// A species' column name, made of letters, digits and "_" alone so that every program reads it
// as a name: the residue, then "_plus" for each positive charge and "_minus" for each negative
// one of the species, as the picker's label writes them: "+ Asp -:" is "Asp_plus_minus".
std::string species_column_name(std::string_view label);

}  // namespace solvane
