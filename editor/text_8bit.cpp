/*
 * Turns the engine's Windows-1252 and UTF-8 strings into Qt strings and back, each function
 * standing alone over the core encoding routines, so text boxes, menus and dialogs convert at
 * their edge.
 */
#include "editor/text_8bit.h"

#include "core/encoding.h"
#include "engine/messages.h"

namespace solvane {

QString from_cp1252(const std::string& bytes) {
  return QString::fromStdString(cp1252_to_utf8(bytes));
}

std::string to_cp1252(const QString& text) {
  QString plain = text;
  // A text box's paragraph and line separators become CR LF before conversion, so every break
  // reaches the 8-bit text as its usual line end.
  plain.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  plain.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return utf8_to_cp1252(plain.toStdString());
}

QString from_utf8(const std::string& text) {
  return QString::fromStdString(text);
}

QString from_view(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString menu_item_text(std::string_view utf8) {
  // Doubling each "&" keeps it literal: "A&B" becomes "A&&B", which the menu shows as A&B.
  return from_view(utf8).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

std::u16string_view utf16_view(const QString& text) {
  // No copy is made: the view points straight into the QString's buffer of 16-bit units, read as
  // char16_t.
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString program_name() {
  return from_view(texts::kCaption);
}

}  // namespace solvane
