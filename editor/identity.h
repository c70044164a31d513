// Who makes Solvane: the identity texts of the about box, kept in one place to be edited freely.
#pragma once

namespace solvane::identity {

inline constexpr const char* kProductLine = "   Solvane 0.1   ";
inline constexpr const char* kAuthorLine = "Written by the Solvane developers";
inline constexpr const char* kYearsLead = "Copyright (C) 2026-";
inline constexpr const char* kYearsClose = ", the Solvane developers";
inline constexpr const char* kInstitute = "The Solvane project";
inline constexpr const char* kStreet = "Free software for the teaching laboratory";
inline constexpr const char* kCity = "Built with Qt 6 on Debian";
inline constexpr const char* kEmail = "solvane@example.org";

}  // namespace solvane::identity
