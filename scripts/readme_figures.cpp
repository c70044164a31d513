// The README's screenshot, made by the program itself on Qt's offscreen platform: hen lysozyme
// opened and titrated from the main window as a user does it, and a picture of the main window
// beside the graph window. The README's figures are solvane-titrate's (scripts/readme-figures.sh).
//
//   readme_figures EXAMPLES_FOLDER OUTPUT_FOLDER        (scripts/readme-figures.sh runs it)
#include <QApplication>
#include <QPainter>

#include <deque>
#include <filesystem>
#include <iostream>

#include "app/qt_desktop.h"
#include "editor/forms.h"
#include "editor/frm_editor.h"
#include "editor/prompts.h"
#include "graph/frmgraf_titr.h"

namespace {

// Answers the program's questions as the user making the pictures does.
class Answers : public solvane::Prompts {
 public:
  QByteArray to_open;
  std::deque<QByteArray> to_save;
  std::deque<solvane::FigureSize> sizes;

  solvane::Answer message_box(const QString&, solvane::MessageStyle, const QString&) override {
    return solvane::Answer::Ok;
  }
  QByteArray open_file(const QString&, const QString&, int) override { return to_open; }
  QByteArray save_file(const QString&, const QString&, const QByteArray&) override {
    const QByteArray path = to_save.front();
    to_save.pop_front();
    return path;
  }
  std::optional<solvane::FigureSize> figure_size(const solvane::FigureSize& proposed,
                                                 const QString&) override {
    if (sizes.empty()) return proposed;
    const solvane::FigureSize size = sizes.front();
    sizes.pop_front();
    return size;
  }
  std::optional<int> choose_item(const QString&, const QString&, const QStringList&) override {
    return 0;
  }
  std::optional<QStringList> ask_texts(const QString&, const QString&, const QStringList&,
                                       const QStringList&) override {
    return std::nullopt;
  }
};

// The two windows side by side on a white ground, as a screenshot shows them.
QImage side_by_side(QWidget& left, QWidget& right) {
  constexpr int kGap = 16;
  const QPixmap a = left.grab();
  const QPixmap b = right.grab();
  QImage both(a.width() + kGap + b.width(), std::max(a.height(), b.height()), QImage::Format_RGB32);
  both.fill(Qt::white);
  QPainter painter(&both);
  painter.drawPixmap(0, 0, a);
  painter.drawPixmap(a.width() + kGap, 0, b);
  return both;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: readme_figures EXAMPLES_FOLDER OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path examples = argv[1];
  const std::filesystem::path out = argv[2];
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  Answers answers;
  answers.to_open = QByteArray::fromStdString((examples / "hen_lysozyme.SEQ").string());
  solvane::install_prompts(&answers);
  solvane::connect_windows();

  auto& editor = solvane::form<solvane::FrmEditor>();
  editor.show();
  editor.mnuFileItem_Click(solvane::FrmEditor::FILE_OPEN);
  editor.solvane_Click();
  auto* graph = solvane::find_form<solvane::FrmgrafTitr>();
  if (graph == nullptr) {
    std::cerr << "no graph window\n";
    return 1;
  }
  graph->resize(700, 560 + graph->height() - graph->canvas()->height());
  QCoreApplication::processEvents();
  const QImage screen = side_by_side(editor, *graph);
  const bool saved = screen.save(QString::fromStdString((out / "screenshot.png").string()));
  // The report written beside the example is not part of the pictures.
  std::filesystem::remove(examples / "hen_lysozyme.TIT");
  return saved ? 0 : 1;
}
