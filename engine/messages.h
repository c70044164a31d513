// What the desktop program's procedures show in its windows, exactly as users see it.
#pragma once

#include <string_view>

namespace solvane::texts {

inline constexpr std::string_view kCaption = "Solvane";
inline constexpr std::string_view kTitleWarning =
    "You should not consider the title as the sequence!";
inline constexpr std::string_view kSelectWarning =
    "Please select at least one AA in your sequence!";
inline constexpr std::string_view kReportCaption = "pHi and Solvane curve";
inline constexpr std::string_view kReportNotWritten = "The report could not be written";

// Sequence files.
inline constexpr std::string_view kEditorCaption = "Solvane Editor: ";
inline constexpr std::string_view kFormatAccepted = "Pearson or Olsen format";
inline constexpr std::string_view kFormatMessage =
    "Pearson format:\r\n"
    ">My_favourite_protein\r\n"
    "ATGRIAQIPVSEAYLGRVINALAKPIDGRGEISASE\r\n"
    "FRLIESAAPGIISRRSVYEPLQTGLIAIDSMIPIGRGQRELIIGDRQTGKTAVATDTILNQQGQNVICV\r\n"
    "YVAIGQKASSVAQVVTTLQERGAMEYTIVVAETADSPATLQYLAPYTGAA ";
// A record of a file that holds several, as the list offers it: "TITLE (147 residues)".
inline constexpr std::string_view kResidues = " residues)";
inline constexpr std::string_view kResidue = " residue)";
inline constexpr std::string_view kOpenFailed =
    "Error encountered while trying to open file, please retry.";

}  // namespace solvane::texts
