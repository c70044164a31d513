// The texts the engine shows or writes, exactly as users see them.
#pragma once

#include <string_view>

namespace solvane::texts {

inline constexpr std::string_view kCaption = "Solvane";
// Warned when the editor selection is located at start 0, which ends the run before any titration.
inline constexpr std::string_view kTitleWarning =
    "You should not consider the title as the sequence!";
// Warned when the selection, once upper-cased and filtered, keeps no letters.
inline constexpr std::string_view kSelectWarning =
    "Please select at least one AA in your sequence!";
// Caption of the report viewer opened after a protein run whose report was written.
inline constexpr std::string_view kReportCaption = "pHi and Solvane curve";
// Lead a pKa out of range, named with its value and the range (see pka_range_error), then
// kResidueNotTitrated or kProteinNotTitrated.
inline constexpr std::string_view kPkaOutOfRange = "A pKa value is out of range: ";
inline constexpr std::string_view kResidueNotTitrated = "; this residue cannot be titrated.";
inline constexpr std::string_view kProteinNotTitrated = "; this protein cannot be titrated.";
inline constexpr std::string_view kResidueGroupLeftOut =
    "The pKa set in use leaves out a group of this residue: it cannot be titrated.";
// Followed by the fit error, a full stop and the reset question; a yes resets the chain settings
// and the run goes on.
inline constexpr std::string_view kChainDoesNotFit =
    "The chain settings do not fit this stretch of sequence: ";

// Sequence files.
inline constexpr std::string_view kEditorCaption = "Solvane Editor: ";
// Told as information once the first line begins with ">"; kFormatMessage is told as an error when
// it does not.
inline constexpr std::string_view kFormatAccepted = "Pearson or Olsen format";
inline constexpr std::string_view kFormatMessage =
    "Pearson format:\r\n"
    ">My_favourite_protein\r\n"
    "ATGRIAQIPVSEAYLGRVINALAKPIDGRGEISASE\r\n"
    "FRLIESAAPGIISRRSVYEPLQTGLIAIDSMIPIGRGQRELIIGDRQTGKTAVATDTILNQQGQNVICV\r\n"
    "YVAIGQKASSVAQVVTTLQERGAMEYTIVVAETADSPATLQYLAPYTGAA ";
// Close the parenthesis opened after a record's title: a count of 1 takes the singular, any other
// count the plural, as in "TITLE (147 residues)".
inline constexpr std::string_view kResidues = " residues)";
inline constexpr std::string_view kResidue = " residue)";
inline constexpr std::string_view kOpenFailed =
    "Error encountered while trying to open file, please retry.";

// Report file.
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kReportSource = "Selection in protein ";
inline constexpr std::string_view kReportFrom = "AA ";
inline constexpr std::string_view kReportTo = " to AA ";
inline constexpr std::string_view kReportHeading = "  pH   Net charge ";
inline constexpr std::string_view kReportPhi = "pH i";
inline constexpr std::string_view kReportPhiPattern = "000.000";
inline constexpr std::string_view kReportExtension = ".TIT";
inline constexpr std::string_view kReportNotWritten = "The report could not be written";
inline constexpr std::string_view kReportSet = "pKa set ";

}  // namespace solvane::texts
