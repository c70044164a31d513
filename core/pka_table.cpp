/*
 * Holds the built-in pKa sets in one table, built once, and answers questions about it: lookup by
 * name in any case, the menu's order, a one-line explanation with accuracy, and the three sets the
 * program starts from. tabulated and with_bjellqvist_rules build each set's values. more_accurate
 * orders sets by RMSD, both for the menu and for the "(most accurate)" mark. named turns a missing
 * program set into std::logic_error. The edited-name helpers add or remove one " (edited)" suffix.
 */
#include "core/pka_table.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/text_format.h"

namespace solvane {
namespace {

// A group a set leaves out: it does not titrate.
constexpr std::nullopt_t kOut = std::nullopt;
using Pka = std::optional<double>;

// Values in the order of the sets' usual tables: C-terminus, Asp, Glu, Cys, Tyr, N-terminus,
// Lys, Arg, His.
PkaSet tabulated(Pka cterm, Pka asp, Pka glu, Pka cys, Pka tyr, Pka nterm, Pka lys, Pka arg,
                 Pka his) {
  // Stores each argument under its own group, so the table lists values in the usual column order
  // while the set keeps PkaGroup order. An empty argument leaves its group out.
  PkaSet set;
  set.pka[GROUP_CTERM] = cterm;
  set.pka[GROUP_ASP] = asp;
  set.pka[GROUP_GLU] = glu;
  set.pka[GROUP_CYS] = cys;
  set.pka[GROUP_TYR] = tyr;
  set.pka[GROUP_NTERM] = nterm;
  set.pka[GROUP_LYS] = lys;
  set.pka[GROUP_ARG] = arg;
  set.pka[GROUP_HIS] = his;
  return set;
}

// Bjellqvist's terminal pKa by the residue at the chain's end.
PkaSet with_bjellqvist_rules(PkaSet set) {
  // Writes a residue's pKa into its slot, with 'A' at 0; every residue given nothing keeps the
  // group's own value.
  const auto rule = [](TerminalRule& by_residue, char residue, double pka) {
    by_residue[static_cast<std::size_t>(residue - 'A')] = pka;
  };
  // Gives seven N-terminal rules by first residue and two C-terminal rules by last. A chain
  // starting with Pro, say, takes 8.36 for its amine in place of the set's 7.5.
  rule(set.nterm_by_first, 'A', 7.59);
  rule(set.nterm_by_first, 'M', 7.0);
  rule(set.nterm_by_first, 'S', 6.93);
  rule(set.nterm_by_first, 'P', 8.36);
  rule(set.nterm_by_first, 'T', 6.82);
  rule(set.nterm_by_first, 'V', 7.44);
  rule(set.nterm_by_first, 'E', 7.7);
  rule(set.cterm_by_last, 'D', 4.55);
  rule(set.cterm_by_last, 'E', 4.75);
  return set;
}

// Each set's accuracy is what bench/accuracy/program-accuracy.sh measures on the bundled proteins
// of measured pI; tests/engine/test_pka_table.cpp checks it against the program's own numbers.
std::vector<BuiltinPkaSet> make_table() {
  // Each entry gives a name, a summary, a source, values in tabulated's order, and an Accuracy of
  // RMSD, mean error and share within 0.5 pH. default stays first, which builtin_pka_sets promises
  // and the stable menu order keeps.
  return {
      {"default", "the desktop program's start-up set", "Solvane's start-up values",
       tabulated(2.2, 3.8, 4.25, 8.33, 10.07, 9.69, 10.53, 12.48, 6.01),
       Accuracy{0.9531, 0.2312, 0.562}},
      {"lehninger", "the pKa dialog's Lehninger button: the start-up set with His 6.0",
       "Solvane's Lehninger preset (for the textbook's own table, see lehninger_book)",
       tabulated(2.2, 3.8, 4.25, 8.33, 10.07, 9.69, 10.53, 12.48, 6.0),
       Accuracy{0.9520, 0.2278, 0.562}},
      {"tanford", "the pKa dialog's Tanford button", "Solvane's Tanford preset",
       tabulated(3.5, 4.5, 4.6, 9.3, 9.7, 8.0, 10.4, 12.0, 6.2), Accuracy{1.0350, 0.5502, 0.468}},
      {"ipc2_protein", "IPC 2.0, fitted to proteins",
       "Kozlowski, Nucleic Acids Res. 49 (2021) W285-W292",
       tabulated(6.065, 3.766, 4.497, 7.89, 11.491, 5.779, 9.247, 10.223, 5.492),
       Accuracy{0.8255, 0.0020, 0.589}},
      {"ipc2_peptide", "IPC 2.0, fitted to peptides",
       "Kozlowski, Nucleic Acids Res. 49 (2021) W285-W292",
       tabulated(2.977, 3.969, 4.504, 9.454, 9.153, 7.947, 8.165, 11.493, 6.439),
       Accuracy{0.9302, 0.2519, 0.515}},
      {"ipc_protein", "IPC, fitted to proteins", "Kozlowski, Biology Direct 11 (2016) 55",
       tabulated(2.869, 3.872, 4.412, 7.555, 10.85, 9.094, 9.052, 11.84, 5.637),
       Accuracy{0.8377, 0.0018, 0.588}},
      {"ipc_peptide", "IPC, fitted to peptides", "Kozlowski, Biology Direct 11 (2016) 55",
       tabulated(2.383, 3.887, 4.317, 8.297, 10.071, 9.564, 10.517, 12.503, 6.018),
       Accuracy{0.9476, 0.2632, 0.555}},
      {"emboss", "EMBOSS 6.6 as its data file ships it (N-terminus 7.5)",
       "the Epk.dat file of EMBOSS 6.6; Rice, Longden and Bleasby, Trends Genet. 16 (2000) 276-277",
       tabulated(3.6, 3.9, 4.1, 8.5, 10.1, 7.5, 10.8, 12.5, 6.5), Accuracy{1.0096, 0.3512, 0.508}},
      {"emboss_ipc", "EMBOSS as the IPC 2.0 paper tabulates it (N-terminus 8.6)",
       "Rice, Longden and Bleasby, Trends Genet. 16 (2000) 276-277, as tabulated by Kozlowski "
       "(2021)",
       tabulated(3.6, 3.9, 4.1, 8.5, 10.1, 8.6, 10.8, 12.5, 6.5), Accuracy{1.0402, 0.3869, 0.495}},
      {"dtaselect", "DTASelect", "Tabb, McDonald and Yates, J. Proteome Res. 1 (2002) 21-26",
       tabulated(3.1, 4.4, 4.4, 8.5, 10.0, 8.0, 10.0, 12.0, 6.5), Accuracy{1.0170, 0.5103, 0.460}},
      {"solomon", "Solomon's organic chemistry",
       "Solomon, Fundamentals of Organic Chemistry (1998)",
       tabulated(2.4, 3.9, 4.3, 8.3, 10.1, 9.6, 10.5, 12.5, 6.0), Accuracy{0.9466, 0.2550, 0.558}},
      {"sillero", "Sillero and Ribeiro", "Sillero and Ribeiro, Anal. Biochem. 179 (1989) 319-325",
       tabulated(3.2, 4.0, 4.5, 9.0, 10.0, 8.2, 10.4, 12.0, 6.4), Accuracy{1.0420, 0.5005, 0.489}},
      {"rodwell", "Rodwell", "Rodwell, Anal. Biochem. 119 (1982) 440-449",
       tabulated(3.1, 3.68, 4.25, 8.33, 10.07, 8.0, 11.5, 11.5, 6.0),
       Accuracy{0.9383, 0.1942, 0.558}},
      {"patrickios", "Patrickios and Yamasaki: Cys, Tyr and His do not titrate",
       "Patrickios and Yamasaki, Anal. Biochem. 231 (1995) 82-91",
       tabulated(4.2, 4.2, 4.2, kOut, kOut, 11.2, 11.2, 11.2, kOut),
       Accuracy{1.4274, 0.1160, 0.424}},
      {"wikipedia", "as Wikipedia lists them", "Wikipedia, as tabulated by Kozlowski (2021)",
       tabulated(3.65, 3.9, 4.07, 8.18, 10.46, 8.2, 10.54, 12.48, 6.04),
       Accuracy{0.9305, 0.1775, 0.563}},
      {"grimsley", "measured in folded proteins",
       "Grimsley, Scholtz and Pace, Protein Sci. 18 (2009) 247-251",
       tabulated(3.3, 3.5, 4.2, 6.8, 10.3, 7.7, 10.5, 12.04, 6.6), Accuracy{0.9389, 0.1300, 0.536}},
      {"lehninger_book", "the Lehninger textbook's own table (the dialog's button differs)",
       "Nelson and Cox, Lehninger Principles of Biochemistry (2008)",
       tabulated(2.34, 3.86, 4.25, 8.33, 10.0, 9.69, 10.5, 12.4, 6.0),
       Accuracy{0.9473, 0.2335, 0.562}},
      {"bjellqvist", "Bjellqvist, with terminal pKa by terminal residue",
       "Bjellqvist et al., Electrophoresis 14 (1993) 1023-1031 and 15 (1994) 529-539",
       with_bjellqvist_rules(tabulated(3.55, 4.05, 4.45, 9.0, 10.0, 7.5, 10.0, 12.0, 5.98)),
       Accuracy{0.9223, 0.2938, 0.550}},
      {"toseland", "Toseland's database of measured values",
       "Toseland et al., Nucleic Acids Res. 34 (2006) D199-D203",
       tabulated(3.19, 3.6, 4.29, 6.87, 9.61, 8.71, 10.45, 12.0, 6.33),
       Accuracy{0.8982, 0.1006, 0.560}},
      {"thurlkill", "measured in alanine pentapeptides",
       "Thurlkill et al., Protein Sci. 15 (2006) 1214-1218",
       tabulated(3.67, 3.67, 4.25, 8.55, 9.84, 8.0, 10.4, 12.0, 6.54),
       Accuracy{1.0179, 0.3755, 0.488}},
      {"nozaki", "Nozaki and Tanford", "Nozaki and Tanford, Methods Enzymol. 11 (1967) 715-734",
       tabulated(3.8, 4.0, 4.4, 9.5, 9.6, 7.5, 10.4, 12.0, 6.3), Accuracy{1.0051, 0.4218, 0.515}},
      {"dawson", "Data for Biochemical Research",
       "Dawson et al., Data for Biochemical Research (1989)",
       tabulated(3.2, 3.9, 4.3, 8.3, 10.1, 8.2, 10.5, 12.0, 6.0), Accuracy{0.9202, 0.2295, 0.557}},
  };
}

const PkaSet& named(std::string_view name) {
  const BuiltinPkaSet* found = find_builtin_pka_set(name);
  // Callers pass only names the table holds, so a missing one throws std::logic_error rather than
  // the UsageError that user input gets.
  if (found == nullptr) throw std::logic_error("no built-in pKa set " + std::string(name));
  return found->values;
}

}  // namespace

const std::vector<BuiltinPkaSet>& builtin_pka_sets() {
  // A function-local static is built once, on the first call, even with several threads. The
  // vector never changes, so pointers and references into it stay valid for the whole run.
  static const std::vector<BuiltinPkaSet> table = make_table();
  return table;
}

const BuiltinPkaSet* find_builtin_pka_set(std::string_view name) {
  // Scans in table order and returns the first case-insensitive match, so "Tanford" finds tanford.
  for (const BuiltinPkaSet& set : builtin_pka_sets()) {
    if (equal_ignoring_case(set.name, name)) return &set;
  }
  return nullptr;
}

namespace {
constexpr std::string_view kEditedMark = " (edited)";
}

std::string edited_set_name(std::string_view origin) {
  return std::string(origin).append(kEditedMark);
}

std::string_view origin_set_name(std::string_view name) {
  // Only one mark comes off: "x (edited) (edited)" gives "x (edited)", and a name without the mark
  // comes back unchanged.
  if (name.ends_with(kEditedMark)) name.remove_suffix(kEditedMark.size());
  return name;
}

namespace {

// Between the parts of a set's explanation: an em dash, in UTF-8.
constexpr std::string_view kExplanationDash = " \xE2\x80\x94 ";
constexpr std::string_view kMostAccurate = " (most accurate)";

// Sets without a measured accuracy go after every measured one.
bool more_accurate(const BuiltinPkaSet* a, const BuiltinPkaSet* b) {
  // If either set lacks an accuracy, a comes first only when it has one and b does not. Two
  // unmeasured sets tie, and stable_sort keeps them in table order.
  if (!a->accuracy || !b->accuracy) return a->accuracy.has_value() && !b->accuracy.has_value();
  return a->accuracy->rmsd < b->accuracy->rmsd;
}

const BuiltinPkaSet* most_accurate_set() {
  const BuiltinPkaSet* best = nullptr;
  for (const BuiltinPkaSet& set : builtin_pka_sets()) {
    // Only a strictly lower RMSD replaces best, so on a tie the earlier set keeps the mark. With
    // the table's figures, ipc2_protein at 0.8255 beats ipc_protein at 0.8377. The result is
    // nullptr when no set is measured.
    if (set.accuracy && (best == nullptr || more_accurate(&set, best))) best = &set;
  }
  return best;
}

}  // namespace

std::vector<const BuiltinPkaSet*> pka_sets_in_menu_order() {
  std::vector<const BuiltinPkaSet*> order;
  for (const BuiltinPkaSet& set : builtin_pka_sets()) order.push_back(&set);
  // Moves default, lehninger and tanford before the rest, keeping their table order, and returns
  // where the others begin.
  const auto others =
      std::stable_partition(order.begin(), order.end(),
                            [](const BuiltinPkaSet* set) { return is_program_set(set->name); });
  // Sorts the others by RMSD, lowest first: ipc2_protein (0.8255), then ipc_protein (0.8377), then
  // toseland (0.8982), and so on.
  std::stable_sort(others, order.end(), more_accurate);
  return order;
}

std::string pka_set_explanation(const BuiltinPkaSet& set) {
  std::string text(set.name);
  text.append(kExplanationDash).append(set.summary);
  if (set.accuracy) {
    text.append(kExplanationDash).append("RMSD ");
    text.append(format_pattern(set.accuracy->rmsd, "0.00", "."));
    text.append(" pH on ").append(kAccuracyProteins);
    // The mark is found by address, so only the table's own entry gets it, never a copy. The table
    // is scanned again on each call.
    if (&set == most_accurate_set()) text.append(kMostAccurate);
  }
  return text;
}

bool is_program_set(std::string_view name) {
  // Compares exactly and case-sensitively, unlike find_builtin_pka_set, so names must be spelled
  // as the table spells them.
  return name == "default" || name == "lehninger" || name == "tanford";
}

const PkaSet& startup_pka_set() {
  // Each of these returns a reference into the static table, valid for the whole run.
  return named("default");
}

const PkaSet& tanford_pka_set() {
  return named("tanford");
}

const PkaSet& lehninger_pka_set() {
  return named("lehninger");
}

}  // namespace solvane
