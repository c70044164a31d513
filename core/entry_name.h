// The short name a legend gives a record: a UniProt title begins with the database, the accession
// and the entry name ("sp|P00698|LYSC_CHICK Lysozyme C ..."), and the entry name alone says which
// protein it is. Tables keep the whole name.
#pragma once

#include <string>
#include <string_view>

namespace solvane {

// "LYSC_CHICK" for "sp|P00698|LYSC_CHICK" or "tr|Q9XYZ1|Q9XYZ1_HUMAN Some protein"; any other
// name as it is.
std::string entry_name(std::string_view name);

}  // namespace solvane
