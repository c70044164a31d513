// The question that picks one item of a list, such as a record of a file that holds several: a
// field above the list narrows it to the items holding what is typed there, and a line below says
// how many are shown.
#pragma once

#include <optional>

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace solvane {

class ItemChooser : public QDialog {
  Q_OBJECT

 public:
  ItemChooser(const QString& title, const QString& label, const QStringList& items,
              QWidget* parent);
  // The index in the list given of the item chosen; nothing when none is shown.
  std::optional<int> chosen() const;

  QLineEdit* filter;
  QListWidget* list;
  QLabel* count;  // "12 of 4352 shown"

 private:
  // Shows the items that hold the filter's text, in any case, and selects the first shown when
  // the chosen one was hidden.
  void narrow(const QString& text);

  QPushButton* ok_ = nullptr;
};

// Shows the list modally with its first item selected; the index of the chosen item, or nothing
// when the user cancels.
std::optional<int> ask_item(const QString& title, const QString& label, const QStringList& items,
                            QWidget* parent);

}  // namespace solvane
