#include "editor/forms.h"

#include <QCloseEvent>

#include <algorithm>

namespace solvane {
namespace {

std::vector<Form*>& registry() {
  static std::vector<Form*> forms;
  return forms;
}

bool session_ending = false;

}  // namespace

Form::Form() {
  registry().push_back(this);
}

Form::~Form() {
  auto& forms = registry();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

const std::vector<Form*>& open_forms() {
  return registry();
}

void set_session_ending(bool ending) {
  session_ending = ending;
}

void Form::query_unload(int16_t, int16_t&) {}

bool Form::unload() {
  if (unloaded_) return true;
  int16_t cancel = 0;
  query_unload(UNLOAD_BY_PROGRAM, cancel);
  if (cancel != 0) return false;
  destroy_form();
  return true;
}

void Form::closeEvent(QCloseEvent* event) {
  if (unloaded_) {
    event->accept();
    return;
  }
  int16_t cancel = 0;
  query_unload(session_ending ? UNLOAD_SESSION_END : UNLOAD_BY_USER, cancel);
  if (cancel != 0) {
    event->ignore();
    return;
  }
  event->accept();
  destroy_form();
}

// The window leaves the list at once, so a window shown anew is found instead of it; the object
// itself goes when control is back in the event loop, since a handler of its own may still run.
void Form::destroy_form() {
  unloaded_ = true;
  auto& forms = registry();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  hide();
  deleteLater();
}

}  // namespace solvane
