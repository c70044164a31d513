#include "editor/forms.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QScopeGuard>

#include <algorithm>

namespace solvane {
namespace {

std::vector<Form*>& registry() {
  static std::vector<Form*> forms;
  return forms;
}

bool session_ending = false;

// Waits in a local event loop until the window is unloaded, as a modal dialog does.
void wait_until_unloaded(Form& window) {
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  window.raise();
  window.activateWindow();
  QEventLoop loop;
  QObject::connect(&window, &Form::unloaded, &loop, &QEventLoop::quit);
  QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
  loop.exec();
}

std::function<void(Form&)>& modal_runner() {
  static std::function<void(Form&)> runner = wait_until_unloaded;
  return runner;
}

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

void close_for_session_end() {
  session_ending = true;
  const auto session_goes_on = qScopeGuard([] { session_ending = false; });
  for (auto i = static_cast<int>(registry().size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(registry().size())) continue;  // a closing window took others along
    if (!registry()[i]->close()) return;
  }
}

void Form::query_unload(int16_t, int16_t&) {}

void bring_forward(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

void show_modal(Form& window) {
  if (window.is_unloaded()) return;
  modal_runner()(window);
}

void set_modal_runner(std::function<void(Form&)> runner) {
  modal_runner() = runner ? std::move(runner) : wait_until_unloaded;
}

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
// A window unloads once: a confirmed quit from the close box has unloaded every window before
// the close event ends.
void Form::destroy_form() {
  if (unloaded_) return;
  unloaded_ = true;
  auto& forms = registry();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  hide();
  emit unloaded();
  deleteLater();
}

}  // namespace solvane
