#include "editor/text_8bit.h"

#include "engine/encoding.h"

namespace solvane {

QString from_cp1252(const std::string& bytes) {
  return QString::fromStdString(cp1252_to_utf8(bytes));
}

std::string to_cp1252(const QString& text) {
  QString plain = text;
  plain.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  plain.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return utf8_to_cp1252(plain.toStdString());
}

QString from_utf8(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace solvane
