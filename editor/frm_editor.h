// The main window: the sequence editor, from which every command starts.
#pragma once

#include <QPlainTextEdit>

#include <array>
#include <string>
#include <string_view>

#include "editor/forms.h"

class QAction;

namespace solvane {

class FrmEditor : public Form {
  Q_OBJECT

 public:
  // Indices of the File menu's items, which share one click handler.
  enum FileItem { FILE_OPEN = 1, FILE_PASTE = 2, FILE_SEPARATOR = 6, FILE_QUIT = 7 };

  FrmEditor();
  void form_load() override;

  // What the sequence loader and the analysis run need of the editor.
  // The sequence file's 8-bit text, shown whole.
  void set_text(std::string_view cp1252);
  QString selected_text() const;
  void enable_titration();

  QPlainTextEdit* Txtedit;
  QAction* solvane;  // "&Titration curve"

  void mnuFileItem_Click(int index);
  // "&Paste sequence": the clipboard's sequence saved as a sequence file, which is then opened.
  void paste_sequence();
  // "&Select residues...": selects the stretch of residues whose numbers the user gives.
  void select_residues_Click();
  void solvane_Click();
  void aa_Click();
  void table_pka_Click();
  void chain_Click();  // "C&hain...": free termini, disulfide bridges, modified Lys
  void about_Click();

  // The text of the about box, with the current year.
  static QString about_text(int year);

 protected:
  void query_unload(int16_t reason, int16_t& cancel) override;

 private:
  void build_menus();
  // Opens a sequence file as File > Open... does with the file chosen.
  void open_path(const std::string& path);
};

}  // namespace solvane
