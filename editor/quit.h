// Ending the program: the quit question, then every window closed, newest first.
#pragma once

#include <cstdint>
#include <functional>

namespace solvane {

// Asks "Really want to quit Solvane? " for a close by the user (reasons 0 and 3); No sets
// `cancel` to 1, Yes sets it to 0 and quits. While the editor holds edits not saved, it asks
// instead whether to save them: Cancel (or a save that fails) sets `cancel` to 1, Yes saves and
// quits, No quits without saving. Other reasons return at once without asking.
void confirm_quit(int16_t reason, int16_t& cancel);

// Unloads every open window, newest first and the main window last, then ends the program.
void quit_program();

// What ending the program does; tests replace it to see that it happens.
void set_end_program(std::function<void()> end);

}  // namespace solvane
