// Who makes Solvane: the identity texts of the about box, kept in one place to be edited freely.
// The version comes from the build (the project's version in CMakeLists.txt), as for the package
// and solvane-titrate --version.
#pragma once

namespace solvane::identity {

inline constexpr const char* kProductName = "Solvane";
inline constexpr const char* kVersion = SOLVANE_VERSION;
inline constexpr const char* kAuthorLine = "Written by the Solvane developers";
// The years line: the first year alone while it is the current one, "2026-2027" from then on.
inline constexpr int kFirstYear = 2026;
inline constexpr const char* kYearsLead = "Copyright (C) ";
inline constexpr const char* kYearsClose = ", the Solvane developers";
inline constexpr const char* kInstitute = "The Solvane project";
inline constexpr const char* kStreet = "Free software for the teaching laboratory";
inline constexpr const char* kCity = "Built with Qt 6 on Debian";
// The project has no mailbox of its own: the last line says what the user may do with it.
inline constexpr const char* kContact = "GNU GPL version 3 or later, without any warranty";

}  // namespace solvane::identity
