#include "report/resultat.h"

#include <QMenuBar>

#include "editor/prompts.h"
#include "editor/screen.h"
#include "editor/text_8bit.h"
#include "engine/TEXEDIT.h"

namespace solvane {
namespace {
constexpr int kDesignWidth = 5772;  // client area, twips
constexpr int kDesignHeight = 2292;
}  // namespace

Resultat::Resultat() : Txtfile(new QPlainTextEdit(this)) {
  setCentralWidget(Txtfile);  // fills the client area at every size
  Txtfile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Txtfile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Txtfile->setFont(font_or_fallback(QStringLiteral("Courier"), 9.6, QFont::TypeWriter));

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&Print"));  // offered, but it prints nothing
  connect(file->addAction(QStringLiteral("&Close")), &QAction::triggered, this,
          [this] { unload(); });
  menuBar()->addMenu(QStringLiteral("&Extract"))->menuAction()->setVisible(false);
  set_client_size(*this, twips_size(kDesignWidth, kDesignHeight));
}

void Resultat::form_load() {
  Txtfile->move(0, 0);
  load_report(program_workspace().report_path);
}

bool Resultat::load_report(const std::string& path) {
  OpenFiles& files = program_files();
  const int number = files.free_number();
  std::optional<std::string> text;
  if (files.open_input(number, path)) text = files.read_whole(number);
  files.close(number);
  if (!text) return false;
  Txtfile->setPlainText(from_cp1252(*text));
  return true;
}

void show_report(const std::string& path, const std::string& caption) {
  Resultat& viewer = show_anew<Resultat>();
  viewer.setWindowTitle(from_utf8(caption));
  if (!viewer.load_report(path)) message(from_view(texts::kOpenFailed), MessageStyle::OkOnly);
}

}  // namespace solvane
