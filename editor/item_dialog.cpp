/*
 * A modal list dialog with a filter line: typing hides the rows whose text lacks the typed text.
 * It then keeps or moves the current row to a shown one and updates the count line and the OK
 * button. chosen reads the current row only while it is shown, and ask_item runs the dialog and
 * returns that row, an index into the items as given.
 */
#include "editor/item_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/dialog_buttons.h"
#include "editor/text_8bit.h"

namespace solvane {
namespace {

const QString kFilterHint = QStringLiteral("Type part of a title or identifier to narrow the list");
const QString kShown = QStringLiteral("%1 of %2 shown");

}  // namespace

ItemChooser::ItemChooser(const QString& title, const QString& label, const QStringList& items,
                         QWidget* parent)
    : QDialog(parent),
      filter(new QLineEdit(this)),
      list(new QListWidget(this)),
      count(new QLabel(this)) {
  setWindowTitle(program_name() + QStringLiteral(": ") + title);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(label, this);
  heading->setTextFormat(Qt::PlainText);
  filter->setPlaceholderText(kFilterHint);
  filter->setClearButtonEnabled(true);
  // Long lists (a proteome holds thousands of records) stay quick to show.
  list->setUniformItemSizes(true);
  list->addItems(items);
  // On an empty list this leaves no current row, so chosen gives nothing.
  list->setCurrentRow(0);
  heading->setBuddy(list);
  auto* buttons = ok_cancel_buttons(*this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(list, &QListWidget::itemActivated, this, &QDialog::accept);
  connect(filter, &QLineEdit::textChanged, this, &ItemChooser::narrow);
  // Enter in the field takes the item selected, as in the list.
  connect(filter, &QLineEdit::returnPressed, this, [this] {
    if (chosen()) accept();
  });
  layout->addWidget(heading);
  layout->addWidget(filter);
  layout->addWidget(list);
  layout->addWidget(count);
  layout->addWidget(buttons);
  // An empty filter is contained in every text, so at first all rows show and the count line is
  // filled.
  narrow(QString());
  list->setFocus();
}

void ItemChooser::narrow(const QString& text) {
  const QString wanted = text.trimmed();
  int shown = 0;
  int first_shown = -1;
  for (int row = 0; row < list->count(); ++row) {
    const bool holds = list->item(row)->text().contains(wanted, Qt::CaseInsensitive);
    list->setRowHidden(row, !holds);
    if (!holds) continue;
    ++shown;
    if (first_shown < 0) first_shown = row;
  }
  // The current row stays while shown; otherwise it moves to the first shown row, or to -1 when
  // none is shown, which also disables OK below.
  if (list->currentRow() < 0 || list->isRowHidden(list->currentRow())) {
    list->setCurrentRow(first_shown);
  }
  count->setText(kShown.arg(shown).arg(list->count()));
  if (ok_ != nullptr) ok_->setEnabled(shown > 0);
}

std::optional<int> ItemChooser::chosen() const {
  const int row = list->currentRow();
  if (row < 0 || list->isRowHidden(row)) return std::nullopt;
  return row;
}

std::optional<int> ask_item(const QString& title, const QString& label, const QStringList& items,
                            QWidget* parent) {
  ItemChooser chooser(title, label, items, parent);
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  return chooser.chosen();
}

}  // namespace solvane
