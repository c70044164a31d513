#include "graph/frmgraf_titr.h"

#include <QLocale>

#include "editor/text_8bit.h"
#include "engine/TEXEDIT.h"
#include "graph/graph_caption.h"

namespace solvane {

FrmgrafTitr::FrmgrafTitr() {
  resize(640, 480);
}

void FrmgrafTitr::form_load() {
  const std::string separator = QLocale::system().decimalPoint().toStdString();
  setWindowTitle(from_utf8(graph_caption(program_workspace(), separator)));
}

}  // namespace solvane
