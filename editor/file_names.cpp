/*
 * Turns a local file URL into the file name's raw bytes.
 */
#include "editor/file_names.h"

#include <QUrl>

namespace solvane {

QByteArray local_file_name(const QUrl& url) {
  if (!url.isLocalFile()) return {};
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

}  // namespace solvane
