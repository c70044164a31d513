/*
 * Builds an OK and Cancel box wired to a dialog's accept and reject.
 */
#include "editor/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>

namespace solvane {

QDialogButtonBox* ok_cancel_buttons(QDialog& dialog) {
  // Parented to the dialog, which owns and deletes the box.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace solvane
