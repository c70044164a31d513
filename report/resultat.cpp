#include "report/resultat.h"

#include <QMenuBar>

#include "editor/prompts.h"
#include "editor/screen.h"
#include "editor/text_8bit.h"
#include "editor/text_box.h"
#include "engine/TEXEDIT.h"
#include "engine/messages.h"

namespace solvane {
namespace {

constexpr int kDesignWidth = 5772;  // client area, twips
constexpr int kDesignHeight = 2292;

// A whole file in one read, as 8-bit text; nothing when it cannot be opened or read.
std::optional<std::string> read_whole_file(const std::string& path) {
  OpenFiles& files = program_files();
  const int number = files.free_number();
  std::optional<std::string> text;
  if (files.open_input(number, path)) text = files.read_whole(number);
  files.close(number);
  return text;
}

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
  // An unloaded viewer lingers until control is back in the event loop: a large report should
  // not stay in memory beside the next one.
  connect(this, &Form::unloaded, this, [this] {
    Txtfile->clear();
    unshown_.reset();
  });
}

void Resultat::form_load() {
  Txtfile->move(0, 0);
  unshown_ = read_whole_file(program_workspace().report_path);
}

bool Resultat::load_report(const std::string& path) {
  std::optional<std::string> text = read_whole_file(path);
  if (!text) return false;
  unshown_.reset();  // freed before the text box takes twice its size
  fill_text_box(*Txtfile, *text);
  return true;
}

void Resultat::showEvent(QShowEvent* event) {
  if (unshown_) {
    fill_text_box(*Txtfile, *unshown_);
    unshown_.reset();
  }
  Form::showEvent(event);
}

void show_report(const std::string& path, const std::string& caption) {
  unload_form<Resultat>();
  Resultat& viewer = form<Resultat>();
  viewer.setWindowTitle(from_utf8(caption));
  const bool loaded = viewer.load_report(path);
  viewer.show();
  if (!loaded) message(from_view(texts::kOpenFailed), MessageStyle::OkOnly);
}

}  // namespace solvane
