// The main window: the sequence editor, from which every command starts.
#pragma once

#include <QPlainTextEdit>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editor/forms.h"
#include "engine/desktop.h"

class QAction;
class QLabel;

namespace solvane {

class FrmEditor : public Form {
  Q_OBJECT

 public:
  // Indices of the File menu's items, which share one click handler.
  enum FileItem { FILE_OPEN = 1, FILE_PASTE = 2, FILE_SAVE = 3, FILE_SEPARATOR = 6, FILE_QUIT = 7 };

  FrmEditor();
  void form_load() override;

  // What the sequence loader and the analysis run need of the editor.
  // The sequence file's 8-bit text, shown whole, as not edited.
  void set_text(std::string_view cp1252);
  QString selected_text() const;
  // The selection as the engine reads it: its 8-bit text and where it begins in the sequence.
  EditorSelection selection() const;
  // The text as the user edited it, 8-bit; nothing while it is as loaded or saved.
  std::optional<std::string> edited_text() const;
  // The caption: the loaded file, marked while the editor holds edits not saved.
  void set_caption(const QString& caption);
  void enable_titration();
  // The status line names the chain settings while they are not the defaults, and is hidden
  // otherwise.
  void show_chain_settings();
  // Before the edits would be lost (quitting, opening another file): asks whether to save them
  // first. True when there are none, or they were saved, or the user lets them go; false when
  // the user cancels or saving failed.
  bool settle_edits();
  bool has_edits() const;

  QPlainTextEdit* Txtedit;
  QLabel* chain_status;  // the status line's text
  QAction* solvane;      // "&Titration curve"

  void mnuFileItem_Click(int index);
  // File > Save: the edited text written back to the file it was loaded from.
  bool save_Click();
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
  void show_caption();
  QString caption_;  // the caption without the mark of edits
  QAction* save_ = nullptr;
  // Opens a sequence file as File > Open... does with the file chosen.
  void open_path(const std::string& path);
};

}  // namespace solvane
