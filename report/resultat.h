// The report viewer: a plain window showing a report file in a fixed-pitch font.
#pragma once

#include <QPlainTextEdit>
#include <string>

#include "editor/forms.h"

namespace solvane {

class Resultat : public Form {
  Q_OBJECT

 public:
  Resultat();
  // Moves the text box to the corner and shows the workspace's report, silently.
  void form_load() override;
  // Reads a whole file into the text box; false when it cannot be opened or read.
  bool load_report(const std::string& path);

  QPlainTextEdit* Txtfile;
};

// Replaces any open viewer by a fresh one showing `path` under `caption`; a file that cannot be
// read gets a message box, and the viewer stays on whatever its load handler read.
void show_report(const std::string& path, const std::string& caption);

}  // namespace solvane
