// How a window opens a window of another library: the program registers one opener for each at
// start, so no window needs to know another's class or where the program keeps it.
#pragma once

#include <functional>

namespace solvane {

class Form;

struct WindowOpeners {
  std::function<void()> residue_picker;  // shown modeless; an open one only comes forward
  std::function<Form&()> pka_dialog;     // shown modeless; an open one only comes forward
  std::function<void()> chain_settings;  // shown modeless; an open one only comes forward
};

void register_window_openers(WindowOpeners openers);
const WindowOpeners& window_openers();

}  // namespace solvane
