// Window tests: scripted message boxes and file dialog, a fresh workspace, a scratch folder, and
// every window unloaded after each test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QRect>
#include <QScreen>
#include <QTextCursor>

#include <cctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/qt_desktop.h"
#include "core/encoding.h"
#include "core/letters.h"
#include "core/pka_table.h"
#include "core/region.h"
#include "core/residues.h"
#include "core/text_format.h"
#include "core/texts.h"
#include "core/titration.h"
#include "editor/forms.h"
#include "editor/frm_editor.h"
#include "editor/prompts.h"
#include "editor/quit.h"
#include "engine/TEXEDIT.h"
#include "engine/desktop.h"
#include "engine/engine.h"
#include "engine/messages.h"
#include "engine/open_files.h"
#include "engine/report.h"
#include "engine/sequence_file.h"
#include "engine/titrate.h"
#include "engine/titrate_residue.h"
#include "engine/workspace.h"
#include "row_name.h"
#include "scratch_folder.h"

namespace solvane::testing {

struct Shown {
  QString text;
  int style;  // the style's number: 0 OK only, 16 error, 36 question, 48 warning, 64 information
  QString caption;
};

// Answers message boxes and the file dialog as scripted, and records what was asked.
class ScriptedPrompts : public Prompts {
 public:
  std::vector<Shown> shown;
  std::deque<Answer> answers;       // for message boxes; OK when empty
  std::deque<QByteArray> chosen;    // for the file dialog, as file names' bytes; Cancel when empty
  std::deque<QByteArray> saved_as;  // for the save dialog, likewise
  std::vector<QByteArray> suggested;  // what the save dialog proposed
  // For the figure-size question: a size to give, or Cancel; none given keeps the proposed size.
  std::deque<std::optional<FigureSize>> sizes;
  std::vector<FigureSize> proposed_sizes;
  std::vector<QString> size_limits;  // the note each size question showed
  std::vector<QString> filters;
  std::function<void()> on_message;  // runs while a box is "open"

  Answer message_box(const QString& text, MessageStyle style, const QString& caption) override {
    shown.push_back({text, static_cast<int>(style), caption});
    if (on_message) on_message();
    if (answers.empty()) return Answer::Ok;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  QByteArray open_file(const QString& title, const QString& filter, int filter_index) override {
    filters.push_back(title + "|" + filter + "|" + QString::number(filter_index));
    if (chosen.empty()) return QByteArray();
    const QByteArray path = chosen.front();
    chosen.pop_front();
    return path;
  }
  QByteArray save_file(const QString& title, const QString& filter,
                       const QByteArray& proposed) override {
    filters.push_back(title + "|" + filter);
    suggested.push_back(proposed);
    if (saved_as.empty()) return QByteArray();
    const QByteArray path = saved_as.front();
    saved_as.pop_front();
    return path;
  }
  // For lists: the index to choose, or Cancel; none given takes the first item.
  std::deque<std::optional<int>> picks;
  std::vector<QStringList> offered;  // the items of each list shown
  std::optional<int> choose_item(const QString&, const QString&,
                                 const QStringList& items) override {
    offered.push_back(items);
    if (picks.empty()) return 0;
    const std::optional<int> pick = picks.front();
    picks.pop_front();
    return pick;
  }
  // For typed texts: the texts to give, or Cancel; none given cancels.
  std::deque<std::optional<QStringList>> typed;
  struct TextQuestion {
    QString title;
    QString label;
    QStringList fields;
    QStringList proposed;
  };
  std::vector<TextQuestion> text_questions;
  std::optional<QStringList> ask_texts(const QString& title, const QString& label,
                                       const QStringList& fields,
                                       const QStringList& proposed) override {
    text_questions.push_back({title, label, fields, proposed});
    if (typed.empty()) return std::nullopt;
    const std::optional<QStringList> texts = typed.front();
    typed.pop_front();
    return texts;
  }
  std::optional<FigureSize> figure_size(const FigureSize& proposed,
                                        const QString& limits) override {
    proposed_sizes.push_back(proposed);
    size_limits.push_back(limits);
    if (sizes.empty()) return proposed;
    const std::optional<FigureSize> size = sizes.front();
    sizes.pop_front();
    return size;
  }
};

// A length of the design, in twips (1440 to the inch), in pixels at the screen's logical DPI.
inline int design_x(int twips) {
  return qRound(twips * QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 1440);
}
inline int design_y(int twips) {
  return qRound(twips * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 1440);
}
inline QSize design_size(int width, int height) {
  return {design_x(width), design_y(height)};
}
inline QRect design_rect(int left, int top, int width, int height) {
  return {QPoint(design_x(left), design_y(top)), design_size(width, height)};
}

// Deletes windows that were unloaded, as the event loop would.
inline void flush_deletions() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class GuiTest : public ::testing::Test {
 protected:
  ScriptedPrompts script;
  std::unique_ptr<ScratchFolder> scratch;
  std::filesystem::path dir;
  int program_ended = 0;

  void SetUp() override {
    program_workspace() = Workspace{};
    install_prompts(&script);
    connect_windows();
    set_end_program([this] { ++program_ended; });
    scratch = std::make_unique<ScratchFolder>();
    dir = scratch->path();
  }

  void TearDown() override {
    // Unloaded by the program, the main window asks nothing.
    while (!open_forms().empty()) open_forms().back()->unload();
    flush_deletions();
    install_prompts(nullptr);
    scratch.reset();
  }

  FrmEditor& start() {
    FrmEditor& editor = form<FrmEditor>();
    editor.show();
    return editor;
  }

  std::string path_of(const std::string& name) const { return (dir / name).string(); }

  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
  }

  std::string read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // File > Open... choosing `name` in the dialog.
  void open_file(FrmEditor& editor, const std::string& name) {
    script.chosen.push_back(QByteArray::fromStdString(path_of(name)));
    editor.mnuFileItem_Click(FrmEditor::FILE_OPEN);
  }

  // Selects characters [from, to) of the editor text.
  static void select(FrmEditor& editor, int from, int to) {
    QTextCursor cursor(editor.Txtedit->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.Txtedit->setTextCursor(cursor);
  }
};

}  // namespace solvane::testing
