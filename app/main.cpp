// Solvane: titration curves of proteins and amino acids.
#include <QApplication>

#include "editor/frm_editor.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  solvane::FrmEditor editor;
  editor.show();
  return app.exec();
}
