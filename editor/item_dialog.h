// The question that picks one item of a list, such as a record of a file that holds several.
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class QWidget;

namespace solvane {

// Shows the list modally with its first item selected; the index of the chosen item, or nothing
// when the user cancels.
std::optional<int> ask_item(const QString& title, const QString& label, const QStringList& items,
                            QWidget* parent);

}  // namespace solvane
