// The texts both programs write or say exactly as users see them: the report's, and why a
// titration is refused.
#pragma once

#include <string_view>

namespace solvane::texts {

// A titration refused. A pKa out of range leads its message, named with its value and the range
// (see pka_range_error), then kResidueNotTitrated or kProteinNotTitrated.
inline constexpr std::string_view kPkaOutOfRange = "A pKa value is out of range: ";
inline constexpr std::string_view kResidueNotTitrated = "; this residue cannot be titrated.";
inline constexpr std::string_view kProteinNotTitrated = "; this protein cannot be titrated.";
inline constexpr std::string_view kResidueGroupLeftOut =
    "The pKa set in use leaves out a group of this residue: it cannot be titrated.";
inline constexpr std::string_view kChainDoesNotFit =
    "The chain settings do not fit this stretch of sequence: ";
// Said wherever a sequence without a single residue letter is given to titrate; a front end may
// put where it comes from before it ("e.fasta: ...").
inline constexpr std::string_view kNoResidueLetter =
    "the sequence holds no residue letter: nothing to titrate";

// A file of no bytes at all, after its name.
inline constexpr std::string_view kEmptyFile = "empty, no sequence record";

// The report file.
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kReportSource = "Selection in protein ";
inline constexpr std::string_view kReportFrom = "AA ";
inline constexpr std::string_view kReportTo = " to AA ";
inline constexpr std::string_view kReportHeading = "  pH   Net charge ";
inline constexpr std::string_view kReportPhi = "pH i";
inline constexpr std::string_view kReportPhiPattern = "000.000";
inline constexpr std::string_view kReportExtension = ".TIT";
// After the file's path, before the record's name, for a record of a file that holds several.
inline constexpr std::string_view kReportRecord = ", record ";
inline constexpr std::string_view kReportSet = "pKa set ";

}  // namespace solvane::texts
