// Every question the program asks the user: message boxes, the file dialogs, lists and typed
// texts. Windows ask through this one interface, so tests script the answers and never wait on a
// modal box.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace solvane {

// How a message box looks: its icon and buttons.
enum class MessageStyle : int {
  OkOnly = 0,                // OK, no icon
  Error = 16,                // error icon, OK
  QuestionYesNoCancel = 35,  // question icon, Yes, No and Cancel
  QuestionYesNo = 36,        // question icon, Yes and No
  Warning = 48,              // warning icon, OK
  Information = 64,          // information icon, OK
};

// The button that closed a message box.
enum class Answer : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// A figure's size in pixels, and the resolution its text and lines are drawn at.
struct FigureSize {
  int width = 0;
  int height = 0;
  int dots_per_inch = 96;
  bool operator==(const FigureSize&) const = default;
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  // A modal message box; lines of `text` are joined by CR LF.
  virtual Answer message_box(const QString& text, MessageStyle style, const QString& caption) = 0;
  // The open-file dialog. `filter` holds description|pattern pairs joined by "|"; the 1-based
  // `filter_index` picks the one offered first. Returns the chosen path as the file system's
  // bytes, empty on Cancel: a name that is not UTF-8 has no lossless QString.
  virtual QByteArray open_file(const QString& title, const QString& filter, int filter_index) = 0;
  // The save-file dialog, with the same filter; `suggested` names the file it proposes. Returns
  // the chosen path as the file system's bytes, empty on Cancel.
  virtual QByteArray save_file(const QString& title, const QString& filter,
                               const QByteArray& suggested) = 0;
  // The size of a figure to write: the proposed one, changed or not by the user; nothing on
  // Cancel. `limits` says what sizes the figure's format takes.
  virtual std::optional<FigureSize> figure_size(const FigureSize& proposed,
                                                const QString& limits) = 0;
  // One of `items`, picked from a list under `label`; the first is offered first. Its index, or
  // nothing on Cancel.
  virtual std::optional<int> choose_item(const QString& title, const QString& label,
                                         const QStringList& items) = 0;
  // Texts typed into fields named by `fields`, under `label`, each field first holding its
  // `proposed` text; the texts as typed, one per field, or nothing on Cancel. The caller reads
  // them and says what it refuses.
  virtual std::optional<QStringList> ask_texts(const QString& title, const QString& label,
                                               const QStringList& fields,
                                               const QStringList& proposed) = 0;
};

// A message box captioned with the program's name, as every box of the program is.
Answer message(const QString& text, MessageStyle style);

// One text typed into one field: ask_texts with a single field.
std::optional<QString> ask_text(const QString& title, const QString& label, const QString& field,
                                const QString& proposed);

// The open dialog's filter for sequence files: the program's own first, then sequence files of
// the other usual names, then any file.
extern const QString kSequenceFilter;

// The prompts of the running program: real dialogs unless a test has installed its own.
Prompts& prompts();
void install_prompts(Prompts* replacement);  // nullptr restores the real dialogs

// Qt's form of a "description|pattern|..." filter, with lower-case patterns added so that
// "*.SEQ" also offers "lyso.seq" on case-sensitive file systems.
QString qt_name_filters(const QString& filter);

}  // namespace solvane
