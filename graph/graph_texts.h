// Texts the graph window's commands share.
#pragma once

#include <QString>

namespace solvane {

inline const QString kNoCurve =
    QStringLiteral("There is no curve to read yet: titrate a sequence or an amino acid first.");

}  // namespace solvane
