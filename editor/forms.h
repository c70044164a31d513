// Windows as the program uses them: one live instance per window class, created when first
// referenced (its load handler runs then), unloaded by the program or closed by the user, and
// listed in creation order.
#pragma once

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <vector>

namespace solvane {

// Why a window is being unloaded, as its query-unload handler is told.
enum UnloadReason : int16_t {
  UNLOAD_BY_USER = 0,       // close box, control menu, Alt+F4
  UNLOAD_BY_PROGRAM = 1,    // the program unloads it
  UNLOAD_SESSION_END = 2,   // the desktop session is ending
  UNLOAD_TASK_MANAGER = 3,  // another program asks it to close
};

class Form : public QMainWindow {
  Q_OBJECT

 public:
  Form();
  ~Form() override;

  // Asks the query-unload handler with reason 1, then destroys the window unless it cancelled.
  bool unload();
  bool is_unloaded() const { return unloaded_; }

  // Load handler: runs once, right after the window is created.
  virtual void form_load() {}

 signals:
  // The window has been unloaded; it is deleted once control is back in the event loop.
  void unloaded();

 public:
 protected:
  // Sets `cancel` to 1 to keep the window open.
  virtual void query_unload(int16_t reason, int16_t& cancel);
  void closeEvent(QCloseEvent* event) override;

 private:
  void destroy_form();
  bool unloaded_ = false;
};

// Open windows, oldest first; the main window is at position 0.
const std::vector<Form*>& open_forms();

// The desktop session is ending: closes the open windows, newest first, each told reason 2,
// and stops at a window that stays open, so the main window never goes while another stays.
// The reason holds during this call alone: if the logout is then cancelled, a later close is
// the user's again.
void close_for_session_end();

template <class F>
F* find_form() {
  for (Form* form : open_forms()) {
    if (auto* found = dynamic_cast<F*>(form)) return found;
  }
  return nullptr;
}

// The live window of class F, created (and loaded) first when there is none.
template <class F>
F& form() {
  if (F* found = find_form<F>()) return *found;
  auto* created = new F();
  created->form_load();
  return *created;
}

template <class F>
void unload_form() {
  if (F* found = find_form<F>()) found->unload();
}

// Unloads the window of class F if it is open, then creates, loads and shows a fresh one.
template <class F>
F& show_anew() {
  unload_form<F>();
  F& fresh = form<F>();
  fresh.show();
  return fresh;
}

// Shows a window modally: returns when it has been unloaded. Tests replace how the wait is done,
// so that no test ever waits on a modal window.
void show_modal(Form& window);
void set_modal_runner(std::function<void(Form&)> runner);  // nullptr restores the real wait

// Shows a window modeless and brings it forward.
void bring_forward(QWidget& window);

// Shows the window of class F, creating it first when needed; an open one is only brought forward.
template <class F>
F& show_form() {
  F& shown = form<F>();
  bring_forward(shown);
  return shown;
}

}  // namespace solvane
