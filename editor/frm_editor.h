// The main window: the sequence editor, from which every command starts.
#pragma once

#include <QMainWindow>

namespace solvane {

class FrmEditor : public QMainWindow {
  Q_OBJECT

 public:
  explicit FrmEditor(QWidget* parent = nullptr);

 private:
  void form_load();
};

}  // namespace solvane
