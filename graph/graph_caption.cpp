#include "graph/graph_caption.h"

#include "core/report_text.h"
#include "core/text_format.h"

namespace solvane {
namespace {

// Which set drew the curve, when it is not the start-up set: "  (pKa set tanford)".
std::string set_named(const Workspace& ws) {
  if (!ws.titration) return {};
  const TitrationRequest& run = ws.titration->request;
  if (!names_settings(run.set_name, run.chain)) return {};
  return "  (pKa set " + run.set_name + ")";
}

}  // namespace

std::string graph_caption(const Workspace& ws, const std::string& decimal_separator) {
  const std::string phi =
      ws.phi ? format_pattern(*ws.phi, "00.00", decimal_separator) : std::string("--.--");
  std::string caption = "pHi = " + phi;
  if (ws.mode == MODE_PROTEIN) return caption + set_named(ws);
  caption += " " + ws.seq_path;
  if (has_four_species(ws.mode)) {
    caption += "  Pka =" + (ws.side_pka ? number_text(*ws.side_pka) : std::string());
  }
  return caption + set_named(ws);
}

}  // namespace solvane
