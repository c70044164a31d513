/*
 * Holds the fixed table of the 20 free amino acids and looks residues up in it by number, code or
 * name, next to the constants of each residue mode. Given a pKa set, it decides whether a residue
 * or a protein can be titrated. For a residue, it also builds the Ka values of its species model.
 */
#include "core/residues.h"

#include <cmath>

#include "core/chain.h"
#include "core/letters.h"
#include "core/text_format.h"
#include "core/texts.h"

namespace solvane {
namespace {

// Row order fixes each residue's number (index plus one). Neutral rows have side letter 0 and an
// empty fourth label.
constexpr std::array<ResidueRow, kResidueCount> kResidues = {{
    {"Ala", "A", "Alanine.SEQ", MODE_NEUTRAL, 0, {"+ Ala  :", "+ Ala -:", "  Ala -:", ""}},
    {"Arg",
     "R",
     "Arginine.SEQ",
     MODE_BASIC,
     LETTER_R,
     {"++ Arg  :", "++ Arg -:", " + Arg -:", "   Arg -:"}},
    {"Asn", "N", "Asparagine.SEQ", MODE_NEUTRAL, 0, {"+ Asn  :", "+ Asn -:", "  Asn -:", ""}},
    {"Asp",
     "D",
     "Aspartate.SEQ",
     MODE_ACIDIC,
     LETTER_D,
     {"+ Asp  :", "+ Asp -:", "  Asp -:", "  Asp --:"}},
    {"Cys",
     "C",
     "Cyst\xC3\xA9ine.SEQ",
     MODE_ACIDIC,
     LETTER_C,
     {"+ Cys  :", "+ Cys -:", "  Cys -:", "  Cys --:"}},
    {"Glu",
     "E",
     "Glutamate.SEQ",
     MODE_ACIDIC,
     LETTER_E,
     {"+ Glu  :", "+ Glu -:", "  Glu -:", "  Glu --:"}},
    {"Gln", "Q", "Glutamine.SEQ", MODE_NEUTRAL, 0, {"+ Gln  :", "+ Gln -:", "  Gln -:", ""}},
    {"Gly", "G", "Glycine.SEQ", MODE_NEUTRAL, 0, {"+ Gly  :", "+ Gly -:", "  Gly -:", ""}},
    {"His",
     "H",
     "Histidine.SEQ",
     MODE_BASIC,
     LETTER_H,
     {"++ His  :", "++ His -:", " + His -:", "   His -:"}},
    {"Ile", "I", "Isoleucine.SEQ", MODE_NEUTRAL, 0, {"+ Ile  :", "+ Ile -:", "  Ile -:", ""}},
    {"Leu", "L", "Leucine.SEQ", MODE_NEUTRAL, 0, {"+ Leu  :", "+ Leu -:", "  Leu -:", ""}},
    {"Lys",
     "K",
     "Lysine.SEQ",
     MODE_BASIC,
     LETTER_K,
     {"++ Lys  :", "++ Lys -:", " + Lys -:", "   Lys -:"}},
    {"Met", "M", "Methionine.SEQ", MODE_NEUTRAL, 0, {"+ Met  :", "+ Met -:", "  Met -:", ""}},
    {"Phe", "F", "Phenylalanine.SEQ", MODE_NEUTRAL, 0, {"+ Phe  :", "+ Phe -:", "  Phe -:", ""}},
    {"Pro", "P", "Proline.SEQ", MODE_NEUTRAL, 0, {"+ Pro  :", "+ Pro -:", "  Pro -:", ""}},
    {"Ser", "S", "S\xC3\xA9rine.SEQ", MODE_NEUTRAL, 0, {"+ Ser  :", "+ Ser -:", "  Ser -:", ""}},
    {"Thr", "T", "Threonine.SEQ", MODE_NEUTRAL, 0, {"+ Thr  :", "+ Thr -:", "  Thr -:", ""}},
    {"Trp", "W", "Tryptophane.SEQ", MODE_NEUTRAL, 0, {"+ Trp  :", "+ Trp -:", "  Trp -:", ""}},
    {"Tyr",
     "Y",
     "Tyrosine.SEQ",
     MODE_ACIDIC,
     LETTER_Y,
     {"+ Tyr  :", "+ Tyr -:", "  Tyr -:", "  Tyr --:"}},
    {"Val", "V", "Valine.SEQ", MODE_NEUTRAL, 0, {"+ Val  :", "+ Val -:", "  val -:", ""}},
}};

// Indexed by mode; the protein row is never used.
constexpr std::array<ClassConstants, 4> kClassConstants = {{
    {0, 0, 0},
    {4.4, 2, 1},  // acidic
    {2.4, 1, 1},  // neutral
    {2.3, 1, 2},  // basic
}};

}  // namespace

const ResidueRow& residue_row(int number) {
  // at() throws std::out_of_range outside 1..20, including for the 0 that residue_number and
  // find_residue return for no match.
  return kResidues.at(number - 1);
}

int residue_number(std::string_view code) {
  for (int number = 1; number <= kResidueCount; ++number) {
    // The comparison is exact and case-sensitive, so "a" finds nothing here, unlike in
    // find_residue.
    if (residue_row(number).code == code) return number;
  }
  return 0;
}

int find_residue(std::string_view text) {
  for (int number = 1; number <= kResidueCount; ++number) {
    const ResidueRow& row = residue_row(number);
    // One letter can only match a code and three letters only a name, and both columns are
    // distinct, so the first match is the only one.
    if (equal_ignoring_case(text, row.code) || equal_ignoring_case(text, row.name)) return number;
  }
  return 0;
}

const ClassConstants& class_constants(int mode) {
  // at() throws for a mode above 3. Mode 0 gives the all-zero row.
  return kClassConstants.at(mode);
}

std::optional<double> dissociation_constant(double pka) {
  // pKa 4 gives 1e-4. A pKa far below zero overflows to infinity, and a NaN pKa gives NaN; both
  // give nothing.
  const double ka = std::pow(10.0, -pka);
  if (!std::isfinite(ka)) return std::nullopt;
  return ka;
}

std::optional<PkaGroup> side_group(const ResidueRow& row) {
  for (int group = 0; group < kPkaGroups; ++group) {
    if (row.side_letter != 0 && kGroupLetter[group] == row.side_letter) {
      return static_cast<PkaGroup>(group);
    }
  }
  return std::nullopt;
}

std::optional<std::string> residue_refusal(const ResidueRow& row, const PkaSet& set) {
  if (const auto why = pka_range_error(set)) {
    return std::string(texts::kPkaOutOfRange) + *why + std::string(texts::kResidueNotTitrated);
  }
  const std::optional<PkaGroup> side = side_group(row);
  // Every residue needs both terminal pKa, but a side group only matters when the residue has one.
  // A set missing only side-chain values still titrates Ala, whose side letter is 0.
  const bool left_out = !set.pka[GROUP_NTERM] || !set.pka[GROUP_CTERM] || (side && !set.pka[*side]);
  if (left_out) return std::string(texts::kResidueGroupLeftOut);
  return std::nullopt;
}

std::optional<std::string> protein_refusal(const PkaSet& set) {
  if (const auto why = pka_range_error(set)) {
    return std::string(texts::kPkaOutOfRange) + *why + std::string(texts::kProteinNotTitrated);
  }
  // A protein is refused only for a pKa out of range. Groups the set leaves out do not refuse it
  // here.
  return std::nullopt;
}

std::optional<std::string> titration_refusal(const PkaSet& set, int number) {
  // Any number outside 1..20, including the 0 of an unknown name, counts as a protein.
  const bool residue = number >= 1 && number <= kResidueCount;
  return residue ? residue_refusal(residue_row(number), set) : protein_refusal(set);
}

std::optional<SpeciesConstants> residue_species(const ResidueRow& row, const PkaSet& pka) {
  // A free amino acid is both ends of its chain.
  const Termini ends{row.code[0], row.code[0]};
  const auto ka_of = [&](std::optional<PkaGroup> group) -> std::optional<double> {
    const std::optional<double> value = group ? chain_pka(pka, *group, ends) : std::nullopt;
    return value ? dissociation_constant(*value) : std::nullopt;
  };
  const auto carboxyl = ka_of(GROUP_CTERM);
  const auto amine = ka_of(GROUP_NTERM);
  if (!carboxyl || !amine) return std::nullopt;
  // Three species put the amine Ka in the second slot and 0 in the third. Four species put the
  // side chain's Ka between the carboxyl and the amine.
  if (!has_four_species(row.mode)) return SpeciesConstants{3, *carboxyl, *amine, 0};
  const auto side = ka_of(side_group(row));
  if (!side) return std::nullopt;
  return SpeciesConstants{4, *carboxyl, *side, *amine};
}

}  // namespace solvane
