// Every question the program asks the user: message boxes and the open-file dialog. Windows
// ask through this one interface, so tests script the answers and never wait on a modal box.
#pragma once

#include <QString>

namespace solvane {

// Buttons a message box returns.
enum MessageAnswer : int { ANSWER_OK = 1, ANSWER_YES = 6 };

class Prompts {
 public:
  virtual ~Prompts() = default;
  // A modal message box; `style` is 0, 16, 36, 48 or 64; lines of `text` are joined by CR LF.
  virtual int message_box(const QString& text, int style, const QString& caption) = 0;
  // The open-file dialog. `filter` holds description|pattern pairs joined by "|"; the 1-based
  // `filter_index` picks the one offered first. Returns the chosen path, empty on Cancel.
  virtual QString open_file(const QString& title, const QString& filter, int filter_index) = 0;
};

// A message box captioned with the program's name, as every box of the program is.
int message(const QString& text, int style);

// The prompts of the running program: real dialogs unless a test has installed its own.
Prompts& prompts();
void install_prompts(Prompts* replacement);  // nullptr restores the real dialogs

// Qt's form of a "description|pattern|..." filter, with lower-case patterns added so that
// "*.SEQ" also offers "lyso.seq" on case-sensitive file systems.
QString qt_name_filters(const QString& filter);

}  // namespace solvane
