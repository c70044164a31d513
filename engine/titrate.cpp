#include "engine/titrate.h"

#include <memory>
#include <optional>
#include <string>

#include "core/encoding.h"
#include "core/region.h"
#include "core/residues.h"
#include "core/text_format.h"
#include "core/texts.h"
#include "core/titration.h"
#include "engine/messages.h"
#include "engine/report.h"
#include "engine/sequence_file.h"

namespace solvane {
namespace {

void warn(Engine& e, std::string_view text) {
  e.desktop.tell(Notice::Warning, std::string(text));
}

// The region of the run, or nothing when a warning ends it: the stretch selected in the editor,
// where it was selected, or the whole analysed text.
std::optional<Region> choose_region(Engine& e) {
  const Workspace& ws = e.ws;
  const EditorSelection selection =
      ws.mode == MODE_PROTEIN ? e.desktop.editor_selection() : EditorSelection{};
  if (selection.text.empty()) return Region{1, ws.analysed_text};
  Region region;
  // Letters typed in lower case are residues too, as those of a file the editor upper-cased.
  region.text = filter_selection(cp1252_upper(selection.text));
  region.start = locate_selection(ws.sequence, selection.text, selection.offset, region.text);
  if (region.start == 0) {
    warn(e, texts::kTitleWarning);
    return std::nullopt;
  }
  if (region.text.empty()) {
    warn(e, texts::kSelectWarning);
    return std::nullopt;
  }
  return region;
}

// What the run titrates, with the workspace's values: the region's letters as they stand in the
// analysed text, the pKa set and its name, and a protein's chain settings.
TitrationRequest request_of(const Workspace& ws, const Region& region) {
  TitrationRequest request;
  request.content = chain_content(region_letters(ws.analysed_text, region));
  request.start = region.start;
  request.pka = pka_set_of(ws);
  request.set_name = ws.pka_set_name;
  if (ws.mode == MODE_PROTEIN) {
    request.name = reported_file(ws);
    request.chain = ws.chain;
  } else {
    // The picked residue is the analysed text itself.
    request.residue = residue_number(ws.analysed_text);
    if (request.residue != 0) request.name = residue_row(request.residue).name;
  }
  return request;
}

// Chain settings kept from another chain may not fit this one: the user may reset them and go on.
// False when they do not fit and stay.
bool settle_chain(Engine& e, TitrationRequest& request) {
  const Composition& counts = request.content.composition;
  const auto why = chain_fit_error(request.chain, counts[LETTER_C], counts[LETTER_K]);
  if (!why) return true;
  const std::string question =
      std::string(texts::kChainDoesNotFit) + *why + "." + std::string(texts::kChainResetQuestion);
  if (!e.desktop.ask(question)) return false;
  e.ws.chain = request.chain = ChainSettings{};
  e.desktop.chain_settings_changed();
  return true;
}

}  // namespace

Run titrate_run(Engine& e) {
  Workspace& ws = e.ws;
  if (ws.mode == MODE_PROTEIN) {
    // What the editor shows is what is titrated, edited or not.
    if (const auto edited = e.desktop.edited_text()) ws.sequence = editor_sequence(*edited);
    ws.residue_index = 0;
    ws.analysed_text = ws.sequence;
  }
  // A Cys pKa of 0 counts as missing: ask for it, unless the dialog is already up.
  const bool cys_missing = ws.pka[LETTER_C] == 0 && !ws.pka_left_out[GROUP_CYS];
  if (cys_missing && !e.desktop.pka_dialog_open()) e.desktop.show_pka_dialog_modal();
  if (ws.mode == MODE_PROTEIN) {
    if (const auto why = protein_refusal(pka_set_of(ws))) {
      warn(e, *why);
      return Run::Refused;
    }
  }
  const std::optional<Region> region = choose_region(e);
  if (!region) return Run::Refused;
  TitrationRequest request = request_of(ws, *region);
  if (ws.mode == MODE_PROTEIN && !settle_chain(e, request)) return Run::Refused;
  std::shared_ptr<const TitrationResult> result;
  try {
    result = std::make_shared<const TitrationResult>(run_titration(std::move(request)));
  } catch (const TitrationRefused& refused) {
    warn(e, refused.what());
    return Run::Refused;
  }
  store_result(ws, result);
  return write_report(e, *region, *result) ? Run::Reported : Run::Unreported;
}

void show_run_report(Engine& e, Run run) {
  if (run == Run::Refused) return;
  // A report that could not be written has been told of; a viewer would only show another.
  if (run == Run::Reported && e.ws.mode == MODE_PROTEIN) {
    e.desktop.show_report(e.ws.report_path, std::string(texts::kReportCaption));
  } else {
    e.desktop.unload_report_viewer();
  }
}

bool titrate(Engine& e) {
  const Run run = titrate_run(e);
  show_run_report(e, run);
  return run != Run::Refused;
}

void titrate_protein(Engine& e) {
  e.ws.mode = MODE_PROTEIN;
  titrate(e);
  if (!e.ws.analysed_text.empty()) e.desktop.show_graph_anew(e.ws.titration);
}

}  // namespace solvane
