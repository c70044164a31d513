/*
 * Builds a modal dialog of labelled line edits, one per field, and returns their texts in field
 * order once the user accepts it, or nothing otherwise.
 */
#include "editor/texts_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <vector>

#include "editor/dialog_buttons.h"
#include "editor/text_8bit.h"

namespace solvane {

std::optional<QStringList> ask_typed_texts(const QString& title, const QString& label,
                                           const QStringList& fields, const QStringList& proposed,
                                           QWidget* parent) {
  QDialog dialog(parent);
  // Captioned like the program's other boxes: the program's name, a colon, then the title.
  dialog.setWindowTitle(program_name() + QStringLiteral(": ") + title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* heading = new QLabel(label, &dialog);
  // Plain text, so a label holding "<" or "&" is shown as written and never read as rich text.
  heading->setTextFormat(Qt::PlainText);
  heading->setWordWrap(true);
  layout->addWidget(heading);
  auto* form = new QFormLayout();
  std::vector<QLineEdit*> edits;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    // value() gives an empty text where `proposed` is shorter than `fields`, so a missing proposal
    // leaves the field empty.
    auto* edit = new QLineEdit(proposed.value(i), &dialog);
    form->addRow(fields[i], edit);
    edits.push_back(edit);
  }
  layout->addLayout(form);
  auto* buttons = ok_cancel_buttons(dialog);
  layout->addWidget(buttons);
  // With no fields there is no edit to focus; the dialog still shows the label and its buttons.
  if (!edits.empty()) {
    edits.front()->selectAll();
    edits.front()->setFocus();
  }
  // Anything but acceptance, closing the window included, counts as cancel.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QStringList typed;
  for (const QLineEdit* edit : edits) typed << edit->text();
  return typed;
}

}  // namespace solvane
