#include "editor/frm_editor.h"

#include "engine/TEXEDIT.h"

namespace solvane {

namespace {
constexpr const char* kEditorCaption = "Solvane Editor: ";
}

FrmEditor::FrmEditor(QWidget* parent) : QMainWindow(parent) {
  form_load();
}

void FrmEditor::form_load() {
  setWindowTitle(QString::fromLatin1(kEditorCaption));
  // Installed before any other window exists, so every run finds a complete pKa set.
  install_default_pka(program_workspace());
}

}  // namespace solvane
