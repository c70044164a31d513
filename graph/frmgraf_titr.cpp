/*
 * Runs the titration graph window. GraphCanvas forwards its paint, resize, key and mouse events to
 * FrmgrafTitr, which keeps an offscreen picture_ and a Surface drawing on it. A resize rebuilds
 * both and redraws the whole plot through a TitrationPlot. Keys, the mouse and the go-to dialog
 * write the workspace's cursor, and only the changed area is then repainted. Printing repaints the
 * plot on another device without moving the cursor, while the File menu saves picture_ as a BMP
 * beside the report or copies it to the clipboard. form_load must run before the first resize
 * draws, because drawing reads the mark sizes and settings it sets.
 */
#include "graph/frmgraf_titr.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/atomic_file.h"
#include "core/curve.h"
#include "core/curves_table.h"
#include "core/figure.h"
#include "core/pka_table.h"
#include "core/text_format.h"
#include "editor/gui_engine.h"
#include "editor/prompts.h"
#include "editor/screen.h"
#include "editor/text_8bit.h"
#include "engine/TEXEDIT.h"
#include "engine/compare.h"
#include "engine/curve_notes.h"
#include "engine/prediction_message.h"
#include "engine/typed_numbers.h"
#include "graph/figure.h"
#include "graph/graph_caption.h"
#include "graph/graph_texts.h"

namespace solvane {
namespace {

// The design size is in twips of 1/1440 inch, so 7308 x 9864 is about 5.1 x 6.9 inches.
constexpr int kDesignWidth = 7308;  // client area, twips
constexpr int kDesignHeight = 9864;
constexpr int kStep = 5;        // arrow key: points per press
constexpr int kShiftStep = 50;  // Shift+arrow: half a pH unit
// The picture is saved under this name in the report's folder.
constexpr const char* kPictureName = "phi.BMP";
const QString kGoToTitle = QStringLiteral("go to pH");
const QString kGoToLabel = QStringLiteral("The pH to read the curve at, from 0 to 14:");
const QString kGoToField = QStringLiteral("pH");
const QString kPhRefused = QStringLiteral(
    "Give a pH from 0 to 14, as a number such as 7, 7.4 or 7,4. The cursor stays where it was.");

}  // namespace

// StrongFocus lets the canvas take arrow keys by click or tab. The opaque-paint flag is set
// because paintEvent fills each exposed rect from picture_, so Qt need not clear the background
// first.
GraphCanvas::GraphCanvas(FrmgrafTitr& window) : QWidget(&window), window_(window) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The line objects live on the surface, not in picture_, so they are painted over the copied
  // rect on every paint.
  painter.drawImage(event->rect(), window_.picture_, event->rect());
  if (window_.surface_) window_.surface_->paint_line_objects(painter);
}

void GraphCanvas::resizeEvent(QResizeEvent*) {
  window_.form_resize();
}
void GraphCanvas::keyPressEvent(QKeyEvent* event) {
  window_.key_down(event->key(), event->modifiers());
}
// Press and move both go to mouse_at, which acts only while the left button alone is held, so
// dragging moves the cursor along the curve.
void GraphCanvas::mousePressEvent(QMouseEvent* event) {
  window_.mouse_at(event->buttons(), event->position());
}
void GraphCanvas::mouseMoveEvent(QMouseEvent* event) {
  window_.mouse_at(event->buttons(), event->position());
}
void GraphCanvas::mouseDoubleClickEvent(QMouseEvent*) {
  stretch_to_screen(window_);
}

FrmgrafTitr::FrmgrafTitr() : FrmgrafTitr(program_workspace().titration) {}

// titration_ may be null, in which case plot() falls back to the workspace. canvas_ is built in
// the initializer list because setCentralWidget and the menus need it.
FrmgrafTitr::FrmgrafTitr(std::shared_ptr<const TitrationResult> titration)
    : titration_(std::move(titration)), canvas_(new GraphCanvas(*this)) {
  setCentralWidget(canvas_);
  build_menus();
  set_client_size(*this, twips_size(kDesignWidth, kDesignHeight));
  move(twips_point(420, 756));
}

FrmgrafTitr::~FrmgrafTitr() = default;

// Any open graph window is unloaded first. form_load runs before show, so the caption, menus and
// mark sizes are ready when the first resize draws.
FrmgrafTitr& show_graph_anew(std::shared_ptr<const TitrationResult> titration) {
  unload_form<FrmgrafTitr>();
  auto* graph = new FrmgrafTitr(std::move(titration));
  graph->form_load();
  graph->show();
  return *graph;
}

PlotData FrmgrafTitr::plot() const {
  PlotData data = titration_ ? plot_data(*titration_) : plot_data(program_workspace());
  data.compared = compared_;
  data.spread = spread_;
  return data;
}

// Needs surface_ to be set, since it is dereferenced here. The plot may move its copy of the
// cursor, and only the cursor is written back to the workspace, never the mark sizes.
void FrmgrafTitr::draw_with_workspace_cursor(const std::function<void(TitrationPlot&)>& draw) {
  Workspace& ws = program_workspace();
  PlotCursor cursor{ws.cursor, ws.mark_height, ws.mark_width};
  const PlotData data = plot();
  TitrationPlot plot(data, cursor, *surface_, settings_);
  draw(plot);
  ws.cursor = cursor.cursor;
}

// Each File item passes its position, 0 to 3, which mnu_graf_Click compares with the GRAPH_
// constants.
void FrmgrafTitr::build_menus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  const QString items[] = {QStringLiteral("&Print"), QStringLiteral("&Save (*.BMP)"),
                           QStringLiteral("&Transfer to clipboard"), QStringLiteral("&Close")};
  for (int index = 0; index < 4; ++index) {
    connect(file->addAction(items[index]), &QAction::triggered, this,
            [this, index] { mnu_graf_Click(index); });
  }
  QMenu* curve = menuBar()->addMenu(QStringLiteral("&Curve width"));
  for (int width = 1; width <= 3; ++width) {
    connect(curve->addAction(QStringLiteral("&%1").arg(width)), &QAction::triggered, this,
            [this, width] { trait_Click(width); });
  }
  QMenu* exports = menuBar()->addMenu(QStringLiteral("E&xport"));
  connect(exports->addAction(QStringLiteral("&Figure...")), &QAction::triggered, this,
          &FrmgrafTitr::export_figure);
  connect(exports->addAction(QStringLiteral("&Data...")), &QAction::triggered, this,
          &FrmgrafTitr::export_data);
  predicted_ = menuBar()->addAction(QStringLiteral("&Predicted pI"));
  connect(predicted_, &QAction::triggered, this, &FrmgrafTitr::show_predicted_pi);
  build_compare_menu();
  QAction* go_to =
      menuBar()->addMenu(QStringLiteral("C&ursor"))->addAction(QStringLiteral("&Go to pH..."));
  go_to->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  connect(go_to, &QAction::triggered, this, &FrmgrafTitr::go_to_ph);
}

void FrmgrafTitr::form_load() {
  Workspace& ws = program_workspace();
  settings_.line_width = 2;
  // The mark height is a fortieth of the charge span from the first point to the last. For
  // example, charges 10 and -30 give (10 + 30) / 40 = 1.
  ws.mark_height = (ws.charge[1] + std::fabs(ws.charge[ws.npoints])) / 40;
  ws.mark_width = 50;
  // Points are numbered from 1, so a cursor of 0 is put on the first point.
  if (ws.cursor == 0) ws.cursor = 1;
  settings_.decimal_separator = regional_decimal_separator();
  setWindowTitle(from_utf8(graph_caption(ws, settings_.decimal_separator)));
  settings_.axis_color = 0;
  // The prediction is made for proteins, not for free amino acids, and a sequence file is
  // compared with a protein only.
  predicted_->setEnabled(ws.mode == MODE_PROTEIN);
  compare_file_->setEnabled(ws.mode == MODE_PROTEIN);
  predicted_item_->setEnabled(ws.mode == MODE_PROTEIN);
}

QFont FrmgrafTitr::plot_font() const {
  QFont font = font_or_fallback(QStringLiteral("MS Sans Serif"), 9.6, QFont::SansSerif);
  font.setBold(bold_text_);
  return font;
}

void FrmgrafTitr::set_recording(bool on) {
  recording_ = on;
  if (surface_) surface_->set_recording(on);
}

void FrmgrafTitr::form_resize() {
  const QSize size = canvas_->size();
  if (size.isEmpty()) return;  // minimised: keep the picture for when it comes back
  surface_.reset();            // its painter lets go of the old picture first
  picture_ = QImage(size, QImage::Format_RGB32);
  // Text keeps its size in points, as on the screen.
  picture_.setDotsPerMeterX(std::lround(canvas_->logicalDpiX() / 0.0254));
  picture_.setDotsPerMeterY(std::lround(canvas_->logicalDpiY() / 0.0254));
  surface_ = std::make_unique<Surface>(picture_, plot_font());
  surface_->set_recording(recording_);
  draw_with_workspace_cursor([](TitrationPlot& plot) { plot.form_resize(); });
  bold_text_ = true;  // the first readout turns bold text on for the window's life
  // The dirty area is dropped because the whole canvas is updated next.
  surface_->take_dirty();
  canvas_->update();
}

void FrmgrafTitr::show_cursor_change(bool repaint_now) {
  if (!surface_) return;
  // The bounds are taken before drawing so that the old cursor's area is repainted along with the
  // new one.
  const QRect before = surface_->line_objects_bounds();
  draw_with_workspace_cursor([](TitrationPlot& plot) { plot.update_curseur(); });
  const QRect changed = surface_->take_dirty() | before | surface_->line_objects_bounds();
  // repaint draws at once, so the cursor keeps up with a mouse drag, while update lets Qt merge
  // key repeats.
  if (repaint_now) {
    canvas_->repaint(changed);
  } else {
    canvas_->update(changed);
  }
}

void FrmgrafTitr::key_down(int key, Qt::KeyboardModifiers modifiers) {
  Workspace& ws = program_workspace();
  // The keypad flag is stripped so that number-pad arrows move the cursor as the others do. With
  // Ctrl or Alt held, step is 0 and the cursor stays put, though the change is still redrawn.
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  const int step = held == Qt::NoModifier ? kStep : held == Qt::ShiftModifier ? kShiftStep : 0;
  // The sum is capped to the int16_t range before narrowing. For example, 32765 + 5 gives 32767.
  if (key == Qt::Key_Right) ws.cursor = static_cast<int16_t>(std::min(ws.cursor + step, 32767));
  if (key == Qt::Key_Left) ws.cursor = static_cast<int16_t>(std::max(ws.cursor - step, -32768));
  show_cursor_change(false);
}

void FrmgrafTitr::mouse_at(Qt::MouseButtons buttons, QPointF at) {
  Workspace& ws = program_workspace();
  // A first run that stopped at a warning shows the window without a curve to read.
  if (buttons != Qt::LeftButton || !surface_ || ws.npoints < 1) return;
  // A pointer far outside the window is pulled back onto the curve.
  const double x = std::nearbyint(surface_->to_user(at).x());
  ws.cursor = static_cast<int16_t>(std::clamp(x, 1.0, static_cast<double>(ws.npoints)));
  show_cursor_change(true);
}

void FrmgrafTitr::go_to_ph() {
  Workspace& ws = program_workspace();
  if (ws.npoints < 1) {
    message(kNoCurve, MessageStyle::Warning);
    return;
  }
  // The proposal uses the cursor clamped to the curve, written with "." to two decimals, so pH 7.4
  // is proposed as "7.40".
  const int shown = std::clamp(static_cast<int>(ws.cursor), 1, static_cast<int>(ws.npoints));
  const QString proposed = QString::fromStdString(format_pattern(grid_ph(shown), "0.00", "."));
  const std::optional<QString> typed = ask_text(kGoToTitle, kGoToLabel, kGoToField, proposed);
  if (!typed) return;
  const std::optional<double> ph = read_typed_ph(typed->toStdString());
  if (!ph) {
    message(kPhRefused, MessageStyle::Warning);
    return;
  }
  // The typed pH is moved to its nearest grid point, capped at the last point.
  ws.cursor = static_cast<int16_t>(std::min<int>(nearest_grid_point(*ph), ws.npoints));
  show_cursor_change(false);  // as an arrow key's move
}

void FrmgrafTitr::trait_Click(int width) {
  settings_.line_width = width;
  // A new width needs the whole plot redrawn, which form_resize does.
  form_resize();
}

void FrmgrafTitr::mnu_graf_Click(int index) {
  switch (index) {
    case GRAPH_PRINT:
      print_window();
      break;
    case GRAPH_SAVE:
      save_picture();
      break;
    case GRAPH_COPY:
      copy_picture();
      break;
    case GRAPH_CLOSE:
      unload();
      break;
    default:
      break;
  }
}

// Copies picture_ and paints the line objects on it, as the screen shows it.
QImage FrmgrafTitr::window_image() const {
  QImage shown = picture_.copy();
  if (surface_) {
    QPainter painter(&shown);
    surface_->paint_line_objects(painter);
  }
  return shown;
}

void FrmgrafTitr::print_window() {
  const QPrinterInfo printer_info = QPrinterInfo::defaultPrinter();
  if (printer_info.isNull()) {
    message(QStringLiteral("No printer is available: the graph cannot be printed."),
            MessageStyle::Warning);
    return;
  }
  QPrinter printer(printer_info, QPrinter::HighResolution);
  print_on(printer);
}

// The same drawing as on the screen, made again at the printer's resolution, crosses included.
void FrmgrafTitr::print_on(QPaintDevice& page) {
  paint_plot(page, true);
}

// The workspace's cursor is read, never moved: a figure or a page changes nothing of the run.
void FrmgrafTitr::paint_plot(QPaintDevice& device, bool with_crosses) {
  // Gives the device's dots per screen pixel, at least 1. For example, a 600 dpi printer with a 96
  // dpi screen gives 6.25, while a coarser device keeps 1.
  const double pixel = std::max(1.0, static_cast<double>(device.logicalDpiX()) / logicalDpiX());
  Surface drawn(device, plot_font(), pixel);
  const Workspace& ws = program_workspace();
  PlotCursor cursor{ws.cursor, ws.mark_height, ws.mark_width};
  const PlotData data = plot();
  // The plot draws on a temporary surface, and its cursor copy is discarded.
  TitrationPlot(data, cursor, drawn, settings_).form_resize();
  if (with_crosses) drawn.draw_line_objects();
}

void FrmgrafTitr::show_predicted_pi() {
  message(from_utf8(prediction_message(program_workspace())), MessageStyle::Information);
}

void FrmgrafTitr::save_picture() {
  const std::filesystem::path folder =
      std::filesystem::path(program_workspace().report_path).parent_path();
  const QByteArray path = QByteArray::fromStdString((folder / kPictureName).string());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // The BMP is encoded in memory first, so a failed encoding writes nothing.
  if (buffer.open(QIODevice::WriteOnly) && picture_.save(&buffer, "BMP")) {
    // An earlier picture is replaced only by a complete new one.
    write_export(path, bytes, QStringLiteral("The picture"));
    return;
  }
  message(QStringLiteral("The picture could not be saved as ") + QFile::decodeName(path) +
              QStringLiteral(": the picture could not be drawn as a bitmap."),
          MessageStyle::Warning);
}

void FrmgrafTitr::copy_picture() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard != nullptr) {
    // picture_ is copied without the line objects that window_image adds. The image is then read
    // back to confirm that the clipboard took it.
    clipboard->clear();
    clipboard->setImage(picture_.copy());
  }
  if (clipboard == nullptr || clipboard->image().isNull()) {
    message(QStringLiteral("The picture could not be placed on the clipboard."),
            MessageStyle::Warning);
  }
}

}  // namespace solvane
