/*
 * Reads the text the system clipboard holds.
 */
#include "editor/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace solvane {

QString clipboard_text() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  // A null clipboard gives an empty string instead of being dereferenced.
  return clipboard != nullptr ? clipboard->text(QClipboard::Clipboard) : QString();
}

}  // namespace solvane
