/*
 * The main window's sequence editor: builds the menu bar, shows the loaded file's 8-bit text in a
 * plain-text box, and turns each command into a prompt or an engine call. The File items all pass
 * through mnuFileItem_Click, which settles unsaved edits before opening or pasting. A paste parses
 * the clipboard, picks a record, writes it to a chosen file and then opens that file as Open does.
 * The caption follows the document's modified flag, and the status line follows the workspace's
 * chain settings. Each engine command builds a fresh Engine from gui_engine.
 */
#include "editor/frm_editor.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include <filesystem>
#include <optional>

#include "core/atomic_file.h"
#include "core/report_text.h"
#include "core/sequence_records.h"
#include "editor/clipboard.h"
#include "editor/gui_engine.h"
#include "editor/identity.h"
#include "editor/openers.h"
#include "editor/prompts.h"
#include "editor/quit.h"
#include "editor/screen.h"
#include "editor/text_8bit.h"
#include "editor/text_box.h"
#include "engine/TEXEDIT.h"
#include "engine/messages.h"
#include "engine/pasted_sequence.h"
#include "engine/residue_range.h"
#include "engine/save_sequence.h"
#include "engine/sequence_file.h"
#include "engine/titrate.h"

namespace solvane {
namespace {

const QString kSaveFilter = QStringLiteral("Sequences files (*.SEQ)|*.SEQ|All files (*.*)|*.*");
const QString kOpenTitle = QStringLiteral("Choose a filename");
const QString kSaveTitle = QStringLiteral("Save the pasted sequence");
const QString kRecordTitle = QStringLiteral("choose a record");
const QString kRecordLabel = QStringLiteral("The clipboard holds %1 records. Paste which one?");
const QString kNotSaved = QStringLiteral("The sequence could not be saved as %1: %2.");
const QString kSelectTitle = QStringLiteral("select residues");
const QString kSelectLabel = QStringLiteral(
    "The residues are numbered from 1 to %1; line ends, blanks and digits are not counted.");
const QStringList kSelectFields = {QStringLiteral("First residue"), QStringLiteral("Last residue")};
constexpr int kDesignWidth = 10896;  // client area, twips
constexpr int kDesignHeight = 3012;

// "TITLE (147 residues)", as the records of a file are offered.
QString record_choice(const PastedRecord& record) {
  // The title is cut to kShownTitle characters before the count is added. The singular word is
  // used only when the count is exactly 1, so an empty record takes the plural.
  const std::size_t count = record.residues.size();
  return from_utf8(record.title).left(static_cast<qsizetype>(kShownTitle)) + QStringLiteral(" (") +
         QString::number(count) + from_view(count == 1 ? texts::kResidue : texts::kResidues);
}

// The record to paste: the only one, or the one the user picks; nothing on Cancel.
std::optional<std::size_t> chosen_record(const std::vector<PastedRecord>& records) {
  // A single record is pasted without asking. With none, the empty list is still offered, and the
  // range check below turns any answer into nothing.
  if (records.size() == 1) return 0;
  QStringList items;
  for (const PastedRecord& record : records) items << record_choice(record);
  const std::optional<int> chosen =
      prompts().choose_item(kRecordTitle, kRecordLabel.arg(records.size()), items);
  // Cancel and any index outside records both give nothing, so the caller can index pasted.records
  // without a check of its own.
  if (!chosen || *chosen < 0 || static_cast<std::size_t>(*chosen) >= records.size()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(*chosen);
}

// The file the save dialog proposes: `name` in the folder of the sequence loaded last, or in the
// current folder before any.
QByteArray suggested_path(const std::string& name) {
  // With no file loaded yet, current_path reports failure in no_folder instead of throwing and
  // returns an empty path. The proposal is then the bare name.
  const std::string& loaded = program_workspace().loaded_file;
  std::error_code no_folder;
  const std::filesystem::path folder = loaded.empty() ? std::filesystem::current_path(no_folder)
                                                      : std::filesystem::path(loaded).parent_path();
  return QByteArray::fromStdString((folder / name).string());
}

// Writes the file whole, or tells the user why it could not.
bool write_sequence_file(const QByteArray& path, const std::string& text) {
  // Only commit decides success. On failure, the warning names the path, decoded as a local file
  // name, together with the AtomicFile's error text.
  AtomicFile file(path.toStdString(), AtomicFile::Targets::FilesOnly);
  file.write(text);
  if (file.commit()) return true;
  message(kNotSaved.arg(QFile::decodeName(path), QString::fromLocal8Bit(file.error().c_str())),
          MessageStyle::Warning);
  return false;
}

}  // namespace

// Txtedit is parented to the window and becomes its central widget. The status bar is hidden here;
// show_chain_settings, called from form_load, decides whether it appears.
FrmEditor::FrmEditor() : Txtedit(new QPlainTextEdit(this)) {
  setCentralWidget(Txtedit);  // fills the client area at every size
  Txtedit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Txtedit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Txtedit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  build_menus();
  set_client_size(*this, twips_size(kDesignWidth, kDesignHeight));
  chain_status = new QLabel(this);
  statusBar()->addWidget(chain_status, 1);
  statusBar()->hide();
  // The caption's edited mark follows the modified flag both ways: typing sets it, and
  // setModified(false) after a load or save clears it.
  connect(Txtedit, &QPlainTextEdit::modificationChanged, this, [this] { show_caption(); });
}

// Each File item calls mnuFileItem_Click with its FileItem index. Save and Titration curve start
// disabled until enable_titration.
void FrmEditor::build_menus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* open = file->addAction(QStringLiteral("&Open..."));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(open, &QAction::triggered, this, [this] { mnuFileItem_Click(FILE_OPEN); });
  QAction* paste = file->addAction(QStringLiteral("&Paste sequence"));
  paste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
  connect(paste, &QAction::triggered, this, [this] { mnuFileItem_Click(FILE_PASTE); });
  save_ = file->addAction(QStringLiteral("&Save"));
  save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  save_->setEnabled(false);
  connect(save_, &QAction::triggered, this, [this] { mnuFileItem_Click(FILE_SAVE); });
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("&Quit"));
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, this, [this] { mnuFileItem_Click(FILE_QUIT); });
  file->addSeparator()->setVisible(false);  // a slot for recent files, never shown

  connect(menuBar()->addAction(QStringLiteral("&Select residues...")), &QAction::triggered, this,
          &FrmEditor::select_residues_Click);
  solvane = menuBar()->addAction(QStringLiteral("&Titration curve"));
  solvane->setEnabled(false);
  connect(solvane, &QAction::triggered, this, &FrmEditor::solvane_Click);
  connect(menuBar()->addAction(QStringLiteral("&Amino acids")), &QAction::triggered, this,
          &FrmEditor::aa_Click);
  connect(menuBar()->addAction(QStringLiteral("&Valeurs des Pk")), &QAction::triggered, this,
          &FrmEditor::table_pka_Click);
  connect(menuBar()->addAction(QStringLiteral("C&hain...")), &QAction::triggered, this,
          &FrmEditor::chain_Click);
  connect(menuBar()->addAction(QStringLiteral("&About")), &QAction::triggered, this,
          &FrmEditor::about_Click);
}

void FrmEditor::form_load() {
  set_caption(from_view(texts::kEditorCaption));
  Txtedit->setFont(font_or_fallback(QStringLiteral("Courier"), 10, QFont::TypeWriter));
  Txtedit->setToolTip(program_name() + QStringLiteral(" editor"));
  center_on_screen(*this);
  // Installed before any other window exists, so every run finds a complete pKa set.
  install_default_pka(program_workspace());
  // Fills the status line from the workspace's chain settings, hiding it while they are the
  // defaults.
  show_chain_settings();
}

// Clearing the flag after filling makes edited_text return nothing and drops the caption's mark
// until the user changes the text.
void FrmEditor::set_text(std::string_view cp1252) {
  fill_text_box(*Txtedit, cp1252);
  Txtedit->document()->setModified(false);
  show_caption();
}

QString FrmEditor::selected_text() const {
  return Txtedit->textCursor().selectedText();
}

// selectionStart counts UTF-16 units in the whole shown text, and sequence_offset turns that count
// into the engine's position.
EditorSelection FrmEditor::selection() const {
  const QTextCursor cursor = Txtedit->textCursor();
  const QString text = Txtedit->toPlainText();
  return {to_cp1252(cursor.selectedText()),
          sequence_offset(utf16_view(text), static_cast<std::size_t>(cursor.selectionStart()))};
}

// Only the modified flag decides, and set_text and a successful save clear it. save_Click reads an
// empty result as nothing to write.
std::optional<std::string> FrmEditor::edited_text() const {
  if (!Txtedit->document()->isModified()) return std::nullopt;
  return to_cp1252(Txtedit->toPlainText());
}

void FrmEditor::set_caption(const QString& caption) {
  caption_ = caption;
  show_caption();
}

void FrmEditor::show_caption() {
  const bool edited = Txtedit->document()->isModified();
  setWindowTitle(edited ? caption_ + from_view(texts::kEditedMark) : caption_);
}

void FrmEditor::show_chain_settings() {
  const ChainSettings& chain = program_workspace().chain;
  // With default settings the label is emptied and the bar hidden; otherwise the settings' text
  // sits between the lead and end texts.
  chain_status->setText(chain.is_default() ? QString()
                                           : from_view(texts::kChainStatusLead) +
                                                 from_utf8(chain_settings_text(chain)) +
                                                 from_view(texts::kChainStatusEnd));
  // A permanent label, which no menu's status tip wipes; hidden with the defaults.
  statusBar()->setVisible(!chain.is_default());
}

void FrmEditor::enable_titration() {
  solvane->setEnabled(true);
  save_->setEnabled(true);
}

// The flag is cleared only after save_edited_sequence succeeds. On failure the mark stays, and
// settle_edits returns false, stopping the open, paste or quit that asked.
bool FrmEditor::save_Click() {
  const std::optional<std::string> text = edited_text();
  if (!text) return true;  // nothing to write: the file holds what the editor shows
  Engine engine = gui_engine();
  if (!save_edited_sequence(engine, *text)) return false;
  Txtedit->document()->setModified(false);
  return true;
}

bool FrmEditor::has_edits() const {
  return Txtedit->document()->isModified();
}

bool FrmEditor::settle_edits() {
  if (!has_edits()) return true;
  const QString question = from_view(texts::kSaveEditsLead) +
                           QFile::decodeName(program_workspace().loaded_file.c_str()) +
                           from_view(texts::kSaveEditsEnd);
  const Answer answer = message(question, MessageStyle::QuestionYesNoCancel);
  if (answer == Answer::Cancel) return false;
  // No lets the edits go and returns true, Yes returns whether saving worked, and Cancel returns
  // false. save_Click runs only when the answer is not No.
  return answer == Answer::No || save_Click();
}

void FrmEditor::mnuFileItem_Click(int index) {
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  if (index == FILE_OPEN) {
    if (!settle_edits()) return;
    // A cancelled dialog gives an empty name, which opens nothing and says nothing.
    open_path(prompts().open_file(kOpenTitle, kSequenceFilter, 1).toStdString());
  } else if (index == FILE_PASTE) {
    if (settle_edits()) paste_sequence();
  } else if (index == FILE_SAVE) {
    save_Click();
  } else if (index == FILE_QUIT) {
    // Quitting from the menu passes UNLOAD_BY_USER; the cancel flag confirm_quit may set is not
    // read here.
    int16_t cancel = 0;
    confirm_quit(UNLOAD_BY_USER, cancel);
  }
}

// The path is stored in the workspace's seq_path first, and open_sequence is handed that field, so
// later commands find the same path there.
void FrmEditor::open_path(const std::string& path) {
  Workspace& ws = program_workspace();
  ws.seq_path = path;
  Engine engine = gui_engine();
  open_sequence(engine, ws.seq_path);
}

void FrmEditor::paste_sequence() {
  const PastedSequence pasted = read_pasted_text(clipboard_text().toStdString());
  // A refusal from the parser is shown as a warning, while Cancel in the record list or the save
  // dialog ends the paste silently.
  if (!pasted.refusal.empty()) {
    message(from_utf8(pasted.refusal), MessageStyle::Warning);
    return;
  }
  const std::optional<std::size_t> chosen = chosen_record(pasted.records);
  if (!chosen) return;
  const PastedRecord& record = pasted.records[*chosen];
  const QByteArray path =
      prompts().save_file(kSaveTitle, kSaveFilter, suggested_path(sequence_file_name(record)));
  // An empty path means the save dialog was cancelled, and a failed write has already warned. Only
  // a written file is opened.
  if (path.isEmpty() || !write_sequence_file(path, sequence_file_text(record))) return;
  open_path(path.toStdString());
}

void FrmEditor::select_residues_Click() {
  // Residues are counted in the text as shown now, edits included. With 147 residues, the fields
  // propose "1" and "147".
  if (program_workspace().loaded_file.empty()) {
    message(from_view(texts::kNoSequenceToSelect), MessageStyle::Warning);
    return;
  }
  const QString text = Txtedit->toPlainText();
  const std::size_t count = residue_count(utf16_view(text));
  if (count == 0) {
    message(from_view(texts::kNoResidueToSelect), MessageStyle::Warning);
    return;
  }
  const std::optional<QStringList> typed = prompts().ask_texts(
      kSelectTitle, kSelectLabel.arg(count), kSelectFields, {"1", QString::number(count)});
  if (!typed) return;
  // When typed_residue_span gives nothing, the warning states the valid range built by
  // residue_range_refusal(count).
  const std::optional<TextSpan> span = typed_residue_span(
      utf16_view(text), typed->value(0).toStdString(), typed->value(1).toStdString());
  if (!span) {
    message(from_utf8(residue_range_refusal(count)), MessageStyle::Warning);
    return;
  }
  select_in_text_box(*Txtedit, span->begin, span->end);
}

void FrmEditor::solvane_Click() {
  Engine engine = gui_engine();
  titrate_protein(engine);
}

void FrmEditor::aa_Click() {
  // The window commands go through the openers registered at start, so this window never names the
  // other windows' classes.
  window_openers().residue_picker();
}

void FrmEditor::chain_Click() {
  window_openers().chain_settings();
}

void FrmEditor::table_pka_Click() {
  window_openers().pka_dialog();
}

// A year after kFirstYear is appended after a dash; any other year shows kFirstYear alone. The
// lines are joined by CR LF with one more at the end, and message_box turns each CR LF into a line
// feed.
QString FrmEditor::about_text(int year) {
  const QString blanks(44, QLatin1Char(' '));
  QString years = QString::number(identity::kFirstYear);
  if (year > identity::kFirstYear) years += QLatin1Char('-') + QString::number(year);
  const QStringList lines = {
      QStringLiteral("   %1 %2   ").arg(identity::kProductName, identity::kVersion),
      blanks,
      blanks,
      QString::fromUtf8(identity::kAuthorLine),
      blanks,
      QString::fromUtf8(identity::kYearsLead) + years + QString::fromUtf8(identity::kYearsClose),
      blanks,
      QString::fromUtf8(identity::kInstitute),
      QString::fromUtf8(identity::kStreet),
      QString::fromUtf8(identity::kCity),
      QString::fromUtf8(identity::kContact),
  };
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void FrmEditor::about_Click() {
  message(about_text(QDate::currentDate().year()), MessageStyle::Information);
}

// Each unload, whether by the program, the user's close or the session's end, reaches confirm_quit
// with the reason Form gives.
void FrmEditor::query_unload(int16_t reason, int16_t& cancel) {
  confirm_quit(reason, cancel);
}

}  // namespace solvane
