// The report viewer: a plain window showing a report file in a fixed-pitch font.
#pragma once

#include <QPlainTextEdit>
#include <optional>
#include <string>

#include "editor/forms.h"

namespace solvane {

class Resultat : public Form {
  Q_OBJECT

 public:
  Resultat();
  // Moves the text box to the corner and reads the workspace's report, silently; the window
  // shows it unless a report is loaded before the window is shown.
  void form_load() override;
  // Reads a whole file into the text box; false when it cannot be opened or read.
  bool load_report(const std::string& path);

  QPlainTextEdit* Txtfile;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // What the load handler read, until the window is shown. show_report reads a report right
  // after the load handler: the text box, which takes a second a hundred megabytes, is then
  // filled once, with what the window shows in the end.
  std::optional<std::string> unshown_;
};

// Replaces any open viewer by a fresh one showing `path` under `caption`; a file that cannot be
// read gets a message box, and the viewer stays on whatever its load handler read.
void show_report(const std::string& path, const std::string& caption);

}  // namespace solvane
