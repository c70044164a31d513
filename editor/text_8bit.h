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

// The program's name, the caption of every message box.
QString program_name();

}  // namespace solvane
