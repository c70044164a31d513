/*
 * Carries the engine's requests to the program's windows. Each editor request looks up the editor
 * window, then drops the request or returns an empty value when that window is not open. Notices
 * and questions become message boxes, and record choices become a list prompt. connect_windows
 * installs one static QtDesktop and registers the functions that bring the residue, pKa and chain
 * windows forward.
 */
#include "app/qt_desktop.h"

#include <array>
#include <csignal>

#include "dialogs/frm_aa.h"
#include "dialogs/frm_chain.h"
#include "dialogs/parametres.h"
#include "editor/frm_editor.h"
#include "editor/gui_engine.h"
#include "editor/openers.h"
#include "editor/prompts.h"
#include "editor/screen.h"
#include "editor/text_8bit.h"
#include "graph/frmgraf_titr.h"
#include "report/resultat.h"

namespace solvane {
namespace {

// The look of each kind of message, by Notice.
constexpr std::array<MessageStyle, 4> kNoticeStyles = {
    MessageStyle::OkOnly, MessageStyle::Error, MessageStyle::Warning, MessageStyle::Information};

// The pKa dialog, created first when it is not open. A new one is tied to the main window, so
// that window managers keep it above it and out of the task bar.
Parametres& pka_dialog() {
  // Checked before form<Parametres>() because that call creates the dialog. After it, find_form
  // would never be null, so only a newly created dialog gets tied to the main window.
  const bool opening = find_form<Parametres>() == nullptr;
  Parametres& dialog = form<Parametres>();
  if (FrmEditor* main_window = find_form<FrmEditor>(); opening && main_window != nullptr) {
    tie_to(dialog, *main_window);
  }
  return dialog;
}

Form& show_pka_dialog() {
  Parametres& dialog = pka_dialog();
  bring_forward(dialog);
  return dialog;
}

void show_residue_picker() {
  bring_forward(form<FrmAa>());
}

void show_chain_settings() {
  bring_forward(form<FrmChain>());
}

}  // namespace

void QtDesktop::set_editor_text(const std::string& cp1252) {
  // With no editor window open, the text is dropped without notice.
  if (auto* editor = find_form<FrmEditor>()) editor->set_text(cp1252);
}

void QtDesktop::set_editor_caption(const std::string& caption) {
  if (auto* editor = find_form<FrmEditor>()) editor->set_caption(from_utf8(caption));
}

void QtDesktop::enable_titration() {
  if (auto* editor = find_form<FrmEditor>()) editor->enable_titration();
}

EditorSelection QtDesktop::editor_selection() {
  auto* editor = find_form<FrmEditor>();
  // With no editor window open, the caller gets a default-constructed selection.
  return editor != nullptr ? editor->selection() : EditorSelection{};
}

std::optional<std::string> QtDesktop::edited_text() {
  auto* editor = find_form<FrmEditor>();
  return editor != nullptr ? editor->edited_text() : std::nullopt;
}

void QtDesktop::tell(Notice kind, const std::string& text) {
  // The Notice value indexes kNoticeStyles, so the table's order must follow the enum's. A value
  // past its four entries makes at() throw std::out_of_range.
  message(from_utf8(text), kNoticeStyles.at(static_cast<std::size_t>(kind)));
}

bool QtDesktop::ask(const std::string& question) {
  // Any answer but Yes, however the box was closed, gives false.
  return message(from_utf8(question), MessageStyle::QuestionYesNo) == Answer::Yes;
}

void QtDesktop::chain_settings_changed() {
  if (auto* editor = find_form<FrmEditor>()) editor->show_chain_settings();
}

bool QtDesktop::pka_dialog_open() {
  return find_form<Parametres>() != nullptr;
}

void QtDesktop::show_pka_dialog_modal() {
  // Goes through pka_dialog so that a dialog created here is tied to the main window, as the
  // non-modal path does.
  show_modal(pka_dialog());
}

void QtDesktop::show_report(const std::string& path, const std::string& caption) {
  solvane::show_report(path, caption);
}

void QtDesktop::unload_report_viewer() {
  unload_form<Resultat>();
}

void QtDesktop::show_graph_anew(std::shared_ptr<const TitrationResult> titration) {
  solvane::show_graph_anew(std::move(titration));
}

std::optional<std::size_t> QtDesktop::choose_record(const std::vector<std::string>& choices) {
  QStringList items;
  items.reserve(static_cast<qsizetype>(choices.size()));
  for (const std::string& choice : choices) items << from_utf8(choice);
  const QString label = QStringLiteral("This file holds %1 records. Load which one?")
                            .arg(static_cast<qulonglong>(choices.size()));
  const std::optional<int> chosen =
      prompts().choose_item(QStringLiteral("choose a record"), label, items);
  // A cancelled prompt gives no record; otherwise the index is the chosen entry's position in
  // choices.
  if (!chosen) return std::nullopt;
  return static_cast<std::size_t>(*chosen);
}

void ignore_broken_pipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

void connect_windows() {
  // One desktop lives for the whole program; a second call installs the same object again.
  static QtDesktop desktop;
  install_desktop(desktop);
  register_window_openers({show_residue_picker, show_pka_dialog, show_chain_settings});
}

}  // namespace solvane
