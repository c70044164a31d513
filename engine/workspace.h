// The program-wide record of shared state: sequence, pKa table, composition, curve.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace solvane {

// Curve points are stored at index n for n = 1 .. kCurvePoints; index 0 is never used.
inline constexpr int kCurvePoints = 1401;

enum Mode : int16_t {
  MODE_PROTEIN = 0,
  MODE_ACIDIC = 1,   // Asp, Cys, Glu, Tyr: four species
  MODE_NEUTRAL = 2,  // three species
  MODE_BASIC = 3,    // Arg, His, Lys: four species
};

// One-letter codes in letter-index order (1-based); J, O and U have no index.
inline constexpr std::string_view kAlphabet = "ABCDEFGHIKLMNPQRSTVWXYZ";

// Letter indices of the ionisable side chains.
inline constexpr int LETTER_C = 3;
inline constexpr int LETTER_D = 4;
inline constexpr int LETTER_E = 5;
inline constexpr int LETTER_H = 8;
inline constexpr int LETTER_K = 10;
inline constexpr int LETTER_R = 16;
inline constexpr int LETTER_Y = 22;

// 1-based letter index of an upper-case one-letter code, 0 for any other byte.
int letter_index(char code);

struct Workspace {
  // Texts are 8-bit (Windows-1252); paths are in the file system's encoding.
  std::string report_path;
  std::string seq_path;
  // The file whose body is in `sequence`: a protein report is named after it.
  std::string sequence_path;
  std::string analysed_text;
  std::string sequence;

  int16_t npoints = 0;
  // Counts are 32-bit: real proteins pass 32767 residues.
  std::array<int32_t, 27> composition{};

  std::array<double, 1402> ph{};
  std::array<double, 1402> charge{};
  std::array<double, 1501> fraction1{};
  std::array<double, 1501> fraction2{};
  std::array<double, 1501> fraction3{};
  std::array<double, 1501> fraction4{};
  std::optional<double> phi;

  // The picked residue (residue modes).
  int16_t mode = MODE_PROTEIN;
  int16_t residue_index = 0;
  std::optional<double> ka1, ka2, ka3;
  std::string label1, label2, label3, label4;
  std::optional<double> band_offset;
  int16_t charge_low = 0;
  int16_t charge_high = 0;
  std::optional<double> side_pka;

  // The graph cursor lives here so a new graph window starts where the last one stopped.
  int16_t cursor = 0;
  std::optional<double> mark_height;
  int16_t mark_width = 0;

  double pka_nterm = 0;
  double pka_cterm = 0;
  std::array<double, 24> pka{};  // side-chain pKa by letter index
};

// Installs the start-up pKa set, in the order the main window's load handler uses.
void install_default_pka(Workspace& ws);

}  // namespace solvane
