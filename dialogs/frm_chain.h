// The chain settings of protein runs: free N- and C-termini, disulfide bridges and modified Lys.
#pragma once

#include <QPushButton>
#include <QSpinBox>

#include <array>

#include "editor/forms.h"

namespace solvane {

class FrmChain : public Form {
  Q_OBJECT

 public:
  // The settings, in the order of the fields.
  enum Field { FREE_NTERM, FREE_CTERM, BRIDGES, MODIFIED_LYS };
  static constexpr int kFields = 4;

  FrmChain();
  // Fills the fields from the workspace.
  void form_load() override;

  void Valid_Click();  // stores the settings and titrates the current run again
  void Close_Click();

  std::array<QSpinBox*, kFields> Count{};
  QPushButton* Valid;
  QPushButton* Close;
};

}  // namespace solvane
