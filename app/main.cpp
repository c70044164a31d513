// Solvane: titration curves of proteins and amino acids.
#include <QApplication>
#include <QSessionManager>

#include "app/qt_desktop.h"
#include "editor/forms.h"
#include "editor/frm_editor.h"

int main(int, char* argv[]) {
  // The program reads no command line: Qt is given the program name alone.
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  solvane::ignore_broken_pipes();
  // Wayland desktops find the window's menu entry and icon by this name
  // (packaging/org.solvane.Solvane.desktop).
  QGuiApplication::setDesktopFileName(QStringLiteral("org.solvane.Solvane"));
  solvane::connect_windows();
  // The ending desktop session closes the windows, which are told so and ask nothing.
  QObject::connect(&app, &QGuiApplication::commitDataRequest,
                   [](QSessionManager&) { solvane::close_for_session_end(); });
  solvane::form<solvane::FrmEditor>().show();
  return app.exec();
}
