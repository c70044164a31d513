// The ids of an SVG that cairo numbers from counters shared by every drawing of the program, so
// that the same figure would get other ids the second time it is drawn.
#pragma once

#include <string>

namespace solvane::render {

// Renumbers the ids cairo counts across drawings ("surface11", "clip3", ...) from 1 for each
// name, in the order they first appear, in the ids and in every reference to them.
void number_ids_in_order(std::string& svg);

}  // namespace solvane::render
