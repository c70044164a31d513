#include "editor/item_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "editor/dialog_buttons.h"
#include "editor/text_8bit.h"

namespace solvane {

std::optional<int> ask_item(const QString& title, const QString& label, const QStringList& items,
                            QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(program_name() + QStringLiteral(": ") + title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* heading = new QLabel(label, &dialog);
  heading->setTextFormat(Qt::PlainText);
  auto* list = new QListWidget(&dialog);
  // Long lists (a proteome holds thousands of records) stay quick to show.
  list->setUniformItemSizes(true);
  list->addItems(items);
  list->setCurrentRow(0);
  heading->setBuddy(list);
  auto* buttons = ok_cancel_buttons(dialog);
  QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
  layout->addWidget(heading);
  layout->addWidget(list);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
  return list->currentRow();
}

}  // namespace solvane
