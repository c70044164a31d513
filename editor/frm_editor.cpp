#include "editor/frm_editor.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QMenuBar>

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
#include "engine/sequence_file.h"
#include "engine/titrate.h"

namespace solvane {
namespace {

const QString kFilter = QStringLiteral("Sequences files (*.SEQ)|*.SEQ|All files (*.*)|*.*");
const QString kOpenTitle = QStringLiteral("Choose a filename");
constexpr int kDesignWidth = 10896;  // client area, twips
constexpr int kDesignHeight = 3012;

}  // namespace

FrmEditor::FrmEditor() : Txtedit(new QPlainTextEdit(this)) {
  setCentralWidget(Txtedit);  // fills the client area at every size
  Txtedit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Txtedit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Txtedit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  build_menus();
  set_client_size(*this, twips_size(kDesignWidth, kDesignHeight));
}

void FrmEditor::build_menus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* open = file->addAction(QStringLiteral("&Open..."));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(open, &QAction::triggered, this, [this] { mnuFileItem_Click(FILE_OPEN); });
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("&Quit"));
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, this, [this] { mnuFileItem_Click(FILE_QUIT); });
  file->addSeparator()->setVisible(false);  // a slot for recent files, never shown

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
  setWindowTitle(QString::fromUtf8(texts::kEditorCaption.data(), texts::kEditorCaption.size()));
  Txtedit->setFont(font_or_fallback(QStringLiteral("Courier"), 10, QFont::TypeWriter));
  Txtedit->setToolTip(program_name() + QStringLiteral(" editor"));
  center_on_screen(*this);
  // Installed before any other window exists, so every run finds a complete pKa set.
  install_default_pka(program_workspace());
}

void FrmEditor::set_text(std::string_view cp1252) {
  fill_text_box(*Txtedit, cp1252);
}

QString FrmEditor::selected_text() const {
  return Txtedit->textCursor().selectedText();
}

void FrmEditor::enable_titration() {
  solvane->setEnabled(true);
}

void FrmEditor::mnuFileItem_Click(int index) {
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  Workspace& ws = program_workspace();
  if (index == FILE_OPEN) {
    // A cancelled dialog gives an empty name, which opens nothing and says nothing.
    ws.seq_path = prompts().open_file(kOpenTitle, kFilter, 1).toStdString();
    Engine engine = gui_engine();
    open_sequence(engine, ws.seq_path);
  } else if (index == FILE_QUIT) {
    int16_t cancel = 0;
    confirm_quit(UNLOAD_BY_USER, cancel);
  }
}

void FrmEditor::solvane_Click() {
  Engine engine = gui_engine();
  titrate_protein(engine);
}

void FrmEditor::aa_Click() {
  window_openers().residue_picker();
}

void FrmEditor::chain_Click() {
  window_openers().chain_settings();
}

void FrmEditor::table_pka_Click() {
  window_openers().pka_dialog();
}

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

void FrmEditor::query_unload(int16_t reason, int16_t& cancel) {
  confirm_quit(reason, cancel);
}

}  // namespace solvane
