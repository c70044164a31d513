// The question that asks for one or more typed texts, such as a pH or two residue numbers.
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class QWidget;

namespace solvane {

// Shows the fields modally under `label`, each named by its entry of `fields` and holding its
// entry of `proposed`, the first one selected; the texts as typed, or nothing when the user
// cancels.
std::optional<QStringList> ask_typed_texts(const QString& title, const QString& label,
                                           const QStringList& fields, const QStringList& proposed,
                                           QWidget* parent);

}  // namespace solvane
