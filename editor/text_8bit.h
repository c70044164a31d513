// The 8-bit (Windows-1252) texts of the engine as Qt strings, and back.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace solvane {

QString from_cp1252(const std::string& bytes);
// Characters the code page lacks become "?"; paragraph breaks of a text box become CR LF.
std::string to_cp1252(const QString& text);
QString from_utf8(const std::string& text);
QString from_view(std::string_view text);  // the engine's constant texts
// A UTF-8 text as a menu item shows it whole: a menu would take a "&" for a mnemonic's mark.
QString menu_item_text(std::string_view utf8);

// The text's UTF-16 code units, which is how a text box counts positions; valid as long as `text`
// lives unchanged.
std::u16string_view utf16_view(const QString& text);

// The program's name, the caption of every message box.
QString program_name();

}  // namespace solvane
