#include "editor/quit.h"

#include <QCoreApplication>

#include "editor/forms.h"
#include "editor/frm_editor.h"
#include "editor/prompts.h"
#include "editor/text_8bit.h"
#include "engine/messages.h"

namespace solvane {
namespace {

std::function<void()>& end_program() {
  static std::function<void()> end = [] { QCoreApplication::exit(0); };
  return end;
}

}  // namespace

void set_end_program(std::function<void()> end) {
  end_program() = std::move(end);
}

void confirm_quit(int16_t reason, int16_t& cancel) {
  if (reason != UNLOAD_BY_USER && reason != UNLOAD_TASK_MANAGER) return;
  // Edits not saved are asked about instead: whoever answers that has chosen to quit.
  if (FrmEditor* editor = find_form<FrmEditor>(); editor != nullptr && editor->has_edits()) {
    if (!editor->settle_edits()) {
      cancel = 1;
      return;
    }
    cancel = 0;
    quit_program();
    return;
  }
  const QString question =
      QStringLiteral("Really want to quit ") + program_name() + QStringLiteral("? ");
  if (message(question, MessageStyle::QuestionYesNo) == Answer::No) {
    cancel = 1;
    return;
  }
  cancel = 0;
  quit_program();
}

void quit_program() {
  // Each unload takes one window off the list, so counting down keeps every position valid.
  for (auto i = static_cast<int>(open_forms().size()) - 1; i >= 0; --i) {
    if (i < static_cast<int>(open_forms().size())) open_forms()[i]->unload();
  }
  end_program()();
}

}  // namespace solvane
