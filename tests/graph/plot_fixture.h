// A titration in the program's workspace, made by the engine without any window, and a plot
// drawn on an off-screen picture whose surface keeps a record of what it drew.
#pragma once

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "core/letters.h"
#include "core/pka_table.h"
#include "core/region.h"
#include "core/residues.h"
#include "core/text_format.h"
#include "core/texts.h"
#include "core/titration.h"
#include "engine/TEXEDIT.h"
#include "engine/desktop.h"
#include "engine/engine.h"
#include "engine/messages.h"
#include "engine/open_files.h"
#include "engine/report.h"
#include "engine/sequence_file.h"
#include "engine/titrate.h"
#include "engine/titrate_residue.h"
#include "engine/workspace.h"
#include "graph/surface.h"
#include "graph/titration_plot.h"
#include "gui_fixture.h"
#include "quiet_desktop.h"

namespace solvane::testing {

// Each test gets the program's workspace with the default pKa set, an engine that opens no
// windows, and a 1000x800 picture to draw on.
class PlotTest : public GuiTest {
 protected:
  QuietDesktop no_windows;
  QImage image{1000, 800, QImage::Format_RGB32};
  std::unique_ptr<Surface> surface;
  PlotSettings settings;

  void SetUp() override {
    GuiTest::SetUp();
    install_default_pka(program_workspace());
  }
  void TearDown() override {
    // The surface is released before the base fixture tears down.
    surface.reset();
    GuiTest::TearDown();
  }
  // A new Engine is built on each call over the same program workspace, files and quiet desktop.
  Engine engine() { return Engine{program_workspace(), program_files(), no_windows}; }

  void titrate_protein(const std::string& body) {
    Workspace& ws = program_workspace();
    // The body is placed directly in the workspace, not read from a file. The p.SEQ path only
    // names the record.
    ws.sequence = body;
    ws.seq_path = ws.loaded_file = path_of("p.SEQ");
    ws.mode = MODE_PROTEIN;
    Engine e = engine();
    titrate(e);
  }
  void titrate_residue_number(int number) {
    Engine e = engine();
    titrate_residue(e, static_cast<int16_t>(number));
  }
  // A curve falling in a straight line from `first` to `last`, as a protein run would leave it.
  void straight_curve(double first, double last) {
    Workspace& ws = program_workspace();
    ws.mode = MODE_PROTEIN;
    ws.npoints = kCurvePoints;
    for (int n = 1; n <= kCurvePoints; ++n) {
      ws.ph[n] = grid_ph(n);
      // A straight line between the ends: n = 1 gives first, and n = kCurvePoints gives last.
      ws.charge[n] = first + (last - first) * (n - 1) / (kCurvePoints - 1);
    }
  }
  void set_marks() {
    Workspace& ws = program_workspace();
    // For example, a curve from 10 to -10 gives a mark height of (10 + 10) / 40 = 0.5. A cursor of
    // 0 is moved to point 1.
    ws.mark_height = (ws.charge[1] + std::fabs(ws.charge[ws.npoints])) / 40;
    ws.mark_width = 50;
    if (ws.cursor == 0) ws.cursor = 1;
  }
  // Draws the whole plot with a fresh recording surface.
  void draw() {
    set_marks();
    // The old surface is released before the new one is made on the same image.
    surface.reset();
    surface = std::make_unique<Surface>(image, QFont("Sans", 9));
    surface->set_recording(true);
    Workspace& ws = program_workspace();
    PlotCursor cursor{ws.cursor, ws.mark_height, ws.mark_width};
    const PlotData data = plot_data(ws);
    TitrationPlot(data, cursor, *surface, settings).form_resize();
    // The cursor is written back after drawing, so any move the plot made to it carries over to
    // the next draw.
    ws.cursor = cursor.cursor;
  }
  std::vector<DrawnItem> texts_at_x(double x) const {
    std::vector<DrawnItem> found;
    for (const DrawnItem& item : surface->drawn()) {
      // Positions are matched within 1e-9, not exactly.
      if (item.kind == DrawnItem::Text && std::abs(item.p1.x() - x) < 1e-9) found.push_back(item);
    }
    return found;
  }
  std::vector<QString> texts_of(const std::vector<DrawnItem>& items) const {
    std::vector<QString> texts;
    for (const DrawnItem& item : items) texts.push_back(item.text);
    return texts;
  }
  std::vector<DrawnItem> lines_where(const std::function<bool(const DrawnItem&)>& keep) const {
    std::vector<DrawnItem> found;
    for (const DrawnItem& item : surface->drawn()) {
      if (item.kind == DrawnItem::Line && keep(item)) found.push_back(item);
    }
    return found;
  }
};

}  // namespace solvane::testing
