// The graph window of a titration.
#pragma once

#include "editor/forms.h"

namespace solvane {

class FrmgrafTitr : public Form {
  Q_OBJECT

 public:
  FrmgrafTitr();
  void form_load() override;
};

}  // namespace solvane
