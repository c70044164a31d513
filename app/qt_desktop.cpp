#include "app/qt_desktop.h"

#include "dialogs/frm_aa.h"
#include "dialogs/parametres.h"
#include "editor/frm_editor.h"
#include "editor/gui_engine.h"
#include "editor/prompts.h"
#include "editor/text_8bit.h"
#include "graph/frmgraf_titr.h"
#include "report/resultat.h"

namespace solvane {

void QtDesktop::set_editor_text(const std::string& cp1252) {
  if (auto* editor = find_form<FrmEditor>()) editor->set_text(from_cp1252(cp1252));
}

void QtDesktop::set_editor_caption(const std::string& caption) {
  if (auto* editor = find_form<FrmEditor>()) editor->setWindowTitle(from_utf8(caption));
}

void QtDesktop::enable_titration() {
  if (auto* editor = find_form<FrmEditor>()) editor->enable_titration();
}

std::string QtDesktop::editor_selection() {
  auto* editor = find_form<FrmEditor>();
  return editor != nullptr ? to_cp1252(editor->selected_text()) : std::string();
}

int QtDesktop::message_box(const std::string& text, int style, const std::string& caption) {
  return prompts().message_box(from_utf8(text), style, from_utf8(caption));
}

bool QtDesktop::pka_dialog_open() {
  return find_form<Parametres>() != nullptr;
}

void QtDesktop::show_pka_dialog_modal() {
  show_modal(form<Parametres>());
}

void QtDesktop::show_report(const std::string& path, const std::string& caption) {
  solvane::show_report(path, caption);
}

void QtDesktop::unload_report_viewer() {
  unload_form<Resultat>();
}

void QtDesktop::show_graph_anew() {
  show_anew<FrmgrafTitr>();
}

std::string QtDesktop::decimal_separator() {
  return regional_separator();
}

void connect_windows() {
  static QtDesktop desktop;
  install_desktop(desktop);
  FrmEditor::set_window_openers([] { show_form<FrmAa>(); }, [] { show_form<Parametres>(); });
}

}  // namespace solvane
