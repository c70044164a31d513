// The graph window of a titration: the plot, a cursor moved by the arrow keys and the mouse,
// and commands to print, save and copy the picture.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "editor/forms.h"
#include "editor/prompts.h"
#include "graph/surface.h"
#include "graph/titration_plot.h"
#include "render/figure_file.h"

class QAction;
class QPaintDevice;

namespace solvane {

class FrmgrafTitr;

// The client area: shows the off-screen picture with the cursor crosses above it.
class GraphCanvas : public QWidget {
 public:
  explicit GraphCanvas(FrmgrafTitr& window);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  FrmgrafTitr& window_;
};

class FrmgrafTitr : public Form {
  Q_OBJECT

 public:
  // Items of the File menu, which share one handler.
  enum GraphItem { GRAPH_PRINT = 0, GRAPH_SAVE = 1, GRAPH_COPY = 2, GRAPH_CLOSE = 3 };

  // The graph of the workspace's last run, or of `titration`.
  FrmgrafTitr();
  explicit FrmgrafTitr(std::shared_ptr<const TitrationResult> titration);
  ~FrmgrafTitr() override;
  void form_load() override;

  // Curves drawn beside the run's own to compare with it, each in a look of its own that it keeps
  // until removed, and named in a legend; the window redraws at once. Without any, the graph is
  // the run's alone. A graph draws no more curves than a figure does: beyond, a curve is refused
  // with a message.
  void add_compared(std::shared_ptr<const TitrationResult> titration);
  void remove_compared(std::size_t index);
  void clear_compared();
  const std::vector<ComparedCurve>& compared() const { return compared_; }
  // The Compare menu's commands: the run's chain under a built-in set the user picks, another
  // sequence file under the set and chain settings in use, and a compared curve to remove.
  void compare_with_set();
  void compare_with_file();
  void remove_chosen_curve();
  // "Show spread of pKa sets": the published sets' spread for the run's chain, shaded behind the
  // curves on the screen and in figures, or not.
  void show_set_spread(bool shown);
  // "Predicted pI in figures": exported figures mark each protein's predicted pI and its 80 %
  // interval.
  void mark_predicted_pi(bool marked);
  // The run the window draws; nothing before the first.
  const std::shared_ptr<const TitrationResult>& titration() const { return titration_; }

  // Redraws the whole plot at the client area's size.
  void form_resize();
  void key_down(int key, Qt::KeyboardModifiers modifiers);
  // Mouse down or move with `buttons` held, the pointer at `at` in client pixels.
  void mouse_at(Qt::MouseButtons buttons, QPointF at);
  void mnu_graf_Click(int index);
  // "&Go to pH...": the cursor to the curve's point nearest to the pH the user types.
  void go_to_ph();
  void trait_Click(int width);
  // Prints the window as shown onto a page: a printer's, or any device of a page's size.
  void print_on(QPaintDevice& page);
  // Draws the plot on any device at its size and resolution: the one drawing that the screen's
  // picture, the printer and the exported figures share; the crosses only when asked.
  void paint_plot(QPaintDevice& device, bool with_crosses);

  // The commands beside the File menu's: a figure (SVG, PDF or PNG) and the curve's numbers
  // (CSV), each written through the save dialog; the predicted measured pI of a protein.
  void export_figure();
  void export_data();
  // The bytes of the figure file of what the window shows, as the renderer both programs share
  // draws it: the run, the compared curves, the spread and the predicted pI when asked for.
  // Throws render::RenderError.
  std::string figure_bytes(render::FileFormat format, const FigureSize& size) const;
  void show_predicted_pi();

  // The persistent picture: plot, scales and readout, without the crosses.
  const QImage& picture() const { return picture_; }
  // What the window shows: the picture with the visible crosses above it.
  QImage window_image() const;
  Surface* surface() const { return surface_.get(); }
  const PlotSettings& settings() const { return settings_; }
  GraphCanvas* canvas() const { return canvas_; }
  // Keeps a record of every drawing, for tests that check what is shown.
  void set_recording(bool on);

 private:
  friend class GraphCanvas;
  void build_menus();
  void build_compare_menu();
  // The run the Compare menu's curves are compared with; nothing, after a message, before any.
  const TitrationResult* run_to_compare();
  // The curves a figure of the window draws, species included.
  std::size_t figure_curves() const;
  // Whether `more` curves may be added; when not, the user is told the limit.
  bool room_to_compare(std::size_t more);
  void show_cursor_change(bool repaint_now);
  void save_picture();
  void copy_picture();
  void print_window();
  // The file the save dialog proposes: the report's name with this extension.
  QByteArray suggested_name(const char* extension) const;
  // The file an export is written to, asked through the save dialog; empty on Cancel, and after
  // a message when there is no curve to export yet.
  QByteArray export_path(const QString& title, const QString& filter, const char* extension) const;
  // Writes `bytes` whole to `path`, or tells the user why it could not, naming `what`.
  bool write_export(const QByteArray& path, const QByteArray& bytes, const QString& what);
  // A file to export: where, what, and how the user names it in a message.
  struct ExportFile {
    QByteArray path;
    QByteArray bytes;
    QString what;
  };
  // Writes every file or none: the user is told of the first that fails; false then.
  bool write_exports(const std::vector<ExportFile>& exports);
  // The run and the curves compared with it, in the legend's order.
  std::vector<TitrationResult> shown_results() const;
  QFont plot_font() const;
  // What the plot draws: the run's curve (the workspace's fields before any run) and the
  // compared ones.
  PlotData plot() const;
  // Draws with the workspace's cursor, which the drawing pulls into the curve's range.
  void draw_with_workspace_cursor(const std::function<void(TitrationPlot&)>& draw);

  std::shared_ptr<const TitrationResult> titration_;
  std::vector<ComparedCurve> compared_;
  GraphCanvas* canvas_;
  QAction* predicted_;
  QAction* compare_file_;
  QAction* spread_item_;
  QAction* predicted_item_;
  std::shared_ptr<const SetSpread> spread_;
  bool predicted_in_figures_ = false;
  QImage picture_;
  std::unique_ptr<Surface> surface_;
  PlotSettings settings_;
  bool bold_text_ = false;
  bool recording_ = false;
};

// Unloads the graph window if it is open, then creates and shows a new one that draws
// `titration`.
FrmgrafTitr& show_graph_anew(std::shared_ptr<const TitrationResult> titration);

}  // namespace solvane
