/*
 * Keeps the openers in a function-local static, replaced whole by each registration. The assertion
 * checks only pka_dialog as proof of registration.
 */
#include "editor/openers.h"

#include <cassert>
#include <utility>

namespace solvane {
namespace {

WindowOpeners& registered() {
  static WindowOpeners openers;
  return openers;
}

}  // namespace

void register_window_openers(WindowOpeners openers) {
  registered() = std::move(openers);
}

const WindowOpeners& window_openers() {
  assert(registered().pka_dialog && "the program registers its openers before any window runs");
  return registered();
}

}  // namespace solvane
