// File names as the file system's bytes. Qt names a file with a QString, which cannot hold a name
// that is not UTF-8 (QFile::decodeName turns such a byte into U+FFFD), so the program keeps names
// as bytes from the file dialog on; the engine opens and writes files by those bytes.
#pragma once

#include <QByteArray>

class QUrl;

namespace solvane {

// The name of a local file's URL, empty for any other URL. A URL keeps the bytes of a name that is
// not UTF-8 percent-encoded, where QUrl::toLocalFile would replace them.
QByteArray local_file_name(const QUrl& url);

}  // namespace solvane
