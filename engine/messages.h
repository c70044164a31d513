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

// After "The chain settings do not fit this stretch of sequence: ...", the offer to reset them.
inline constexpr std::string_view kChainResetQuestion =
    " Reset the chain settings (one free N- and C-terminus, no disulfide bridge, no modified Lys) "
    "and titrate?";
// The main window's status line while the chain settings are not the defaults.
inline constexpr std::string_view kChainStatusLead = "Chain settings: ";
inline constexpr std::string_view kChainStatusEnd = " (not the defaults: Chain... changes them)";

// An edited sequence: the caption's mark until it is saved, the question before its edits would
// be lost, and why File > Save wrote nothing.
inline constexpr std::string_view kEditedMark = " (edited, not saved)";
inline constexpr std::string_view kSaveEditsLead =
    "The sequence in the editor has edits that are not saved. Save them to ";
inline constexpr std::string_view kSaveEditsEnd = " first?";
inline constexpr std::string_view kSaveNothingLoaded =
    "No sequence file is loaded: open one with File > Open... or paste one with File > Paste "
    "sequence before saving.";
inline constexpr std::string_view kSaveUnreadable =
    "The sequence was not saved: this file can no longer be read: ";
inline constexpr std::string_view kSaveRecordGone =
    "The sequence was not saved: its record is no longer where it was loaded from, in ";
inline constexpr std::string_view kSaveFailed = "The sequence was not saved as ";

// File > Paste sequence: why the clipboard gives no sequence, then what it should hold.
inline constexpr std::string_view kPasteNoText = "The clipboard holds no text.";
inline constexpr std::string_view kPasteNotText = "The clipboard holds binary data, not text.";
inline constexpr std::string_view kPasteNoResidue = "The clipboard's text holds no residue letter.";
// "Line 3 of the clipboard's text holds "," (U+002C), which is no one-letter code: ..."
inline constexpr std::string_view kPasteLine = "Line ";
inline constexpr std::string_view kPasteHolds = " of the clipboard's text holds ";
// "Line 3 of the clipboard's text: "-" is no residue letter; a line of a list holds ..."
inline constexpr std::string_view kPasteOfText = " of the clipboard's text: ";
inline constexpr std::string_view kPasteNoCode =
    ", which is no one-letter code: the lines of a sequence hold letters, and blanks, digits, "
    "\"*\" and \"-\", which are passed over.";
inline constexpr std::string_view kPasteWhat =
    " Copy a sequence, then paste it again: a FASTA record (a \">\" title line, then its "
    "residues) or the one-letter codes of its residues.";
// The title of bare one-letter codes, and the name of their file.
inline constexpr std::string_view kPastedTitle = "sequence";

// "Select residues...".
inline constexpr std::string_view kNoSequenceToSelect =
    "No sequence is loaded yet: open one with File > Open... or paste one with File > Paste "
    "sequence, then select its residues.";
inline constexpr std::string_view kNoResidueToSelect = "This sequence holds no residue to select.";
// "Give the numbers of a first and a last residue from 1 to 129, the first not after the last:
// this sequence holds 129 residues."
inline constexpr std::string_view kResidueRangeLead =
    "Give the numbers of a first and a last residue from 1 to ";
inline constexpr std::string_view kResidueRangeMiddle =
    ", the first not after the last: this sequence holds ";
inline constexpr std::string_view kResidueRangeEnd = " residues.";
inline constexpr std::string_view kResidueRangeEndOne = " residue.";

}  // namespace solvane::texts
