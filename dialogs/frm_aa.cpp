/*
 * Builds a fixed-size picker with one button per residue, laid out four to a row and tinted by
 * side chain, plus a Close button. A residue button stores its 1-based number in the workspace and
 * titrates that residue. Loading the picker places it next to the pKa dialog. Close unloads the
 * pKa dialog first, then the picker.
 */
#include "dialogs/frm_aa.h"

#include "dialogs/parametres.h"
#include "editor/gui_engine.h"
#include "editor/openers.h"
#include "editor/screen.h"
#include "engine/TEXEDIT.h"
#include "engine/titrate_residue.h"

namespace solvane {
namespace {

constexpr int kClientWidth = 4152;  // twips
constexpr int kClientHeight = 2640;
constexpr int kColumns = 4;
constexpr int kGap = 16;  // pixels between the picker and the pKa dialog

// Button faces by side chain: basic light blue, carboxylic acids light red, thiol and phenol
// light green; the others keep the plain face.
struct Face {
  int side_letter;
  QRgb colour;
};
constexpr std::array<Face, 7> kFaces = {{
    {LETTER_R, qRgb(192, 192, 255)},
    {LETTER_H, qRgb(192, 192, 255)},
    {LETTER_K, qRgb(192, 192, 255)},
    {LETTER_D, qRgb(255, 192, 192)},
    {LETTER_E, qRgb(255, 192, 192)},
    {LETTER_C, qRgb(192, 255, 192)},
    {LETTER_Y, qRgb(192, 255, 192)},
}};

// The first matching entry wins. A residue missing from the table gets an invalid colour, which
// tells the constructor to leave that button's palette alone.
QColor face_of(const ResidueRow& row) {
  for (const Face& face : kFaces) {
    if (face.side_letter == row.side_letter) return QColor(face.colour);
  }
  return QColor();
}

QFont button_font() {
  return font_or_fallback(QStringLiteral("MS Sans Serif"), 7.8, QFont::SansSerif);
}

}  // namespace

FrmAa::FrmAa() {
  setWindowTitle(QStringLiteral("Select Residue"));
  make_fixed_dialog(*this, twips_size(kClientWidth, kClientHeight));
  QWidget* client = centralWidget();
  for (int index = 0; index < kResidueCount; ++index) {
    // Residue rows are numbered from 1, so button 0 shows row 1.
    const ResidueRow& row = residue_row(index + 1);
    auto* button = new QPushButton(QString::fromUtf8(row.name.data(), row.name.size()), client);
    const int column = index % kColumns;
    const int line = index / kColumns;
    button->setGeometry(twips_rect(60 + 1020 * column, 60 + 420 * line, 975, 375));
    button->setFont(button_font());
    if (const QColor face = face_of(row); face.isValid()) {
      QPalette colours = button->palette();
      colours.setColor(QPalette::Button, face);
      button->setPalette(colours);
      button->setAutoFillBackground(true);
    }
    // The index is captured by value, so each button reports its own.
    connect(button, &QPushButton::clicked, this, [this, index] { cmdAmino_Click(index); });
    cmdAmino[index] = button;
  }
  Command1 = new QPushButton(QStringLiteral("&Close"), client);
  Command1->setGeometry(twips_rect(1440, 2160, 1095, 375));
  Command1->setFont(button_font());
  connect(Command1, &QPushButton::clicked, this, &FrmAa::Command1_Click);
}

// Neither window covers the other: a dialog that was already open stays where the user put it.
void FrmAa::form_load() {
  // Read before the dialog is asked for, because asking for it opens it when it is closed.
  const bool dialog_was_open = find_form<Parametres>() != nullptr;
  Form& dialog = window_openers().pka_dialog();
  if (dialog_was_open) {
    place_beside(*this, dialog, kGap);
  } else {
    place_side_by_side(*this, dialog, kGap);
  }
}

void FrmAa::cmdAmino_Click(int index) {
  Engine engine = gui_engine();
  // Stored 1-based, the same number the row lookup uses.
  engine.ws.residue_index = static_cast<int16_t>(index + 1);
  titrate_residue(engine, engine.ws.residue_index);
}

void FrmAa::Command1_Click() {
  unload_form<Parametres>();
  unload();
}

}  // namespace solvane
