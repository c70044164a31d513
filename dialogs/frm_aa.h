// The residue picker: twenty buttons, one per amino acid, each titrating its residue.
#pragma once

#include <QPushButton>

#include <array>

#include "core/residues.h"
#include "editor/forms.h"

namespace solvane {

class FrmAa : public Form {
  Q_OBJECT

 public:
  FrmAa();
  // Opens the pKa dialog, or brings it forward, beside the picker.
  void form_load() override;

  void cmdAmino_Click(int index);
  void Command1_Click();  // "&Close": the pKa dialog, then the picker

  std::array<QPushButton*, kResidueCount> cmdAmino{};
  QPushButton* Command1;
};

}  // namespace solvane
