// The pKa dialog: the nine pKa values, written to the workspace at every edit, two built-in
// sets, and "&Valid" to run the current titration again with them.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <array>

#include "core/pka_table.h"
#include "editor/forms.h"

namespace solvane {

class Parametres : public Form {
  Q_OBJECT

 public:
  Parametres();
  void form_load() override;

  void Text_Change(int field);
  void Command1_Click();  // "&Valid"
  void Command2_Click();  // "Tanford"
  void Command3_Click();  // "Lehninger"
  void Command4_Click();  // "&Close"

  // Sets a field's text as the program does; its change handler runs.
  void set_field(int field, const QString& text);

  // Fills the fields with a built-in set, as "Tanford" does, takes its terminal rules and name,
  // then performs "&Valid": the command of each item of the "Set" menu.
  void choose_set(const BuiltinPkaSet& set);
  // The "Set" menu, whose title names the set in use ("Set: custom" once a value is typed). Each
  // item explains its set and holds the set's name as its data.
  QMenu* set_menu() const { return set_menu_; }
  // The terminal rules of the set in use, under the buttons, read-only; hidden for a set without
  // them, when the dialog has its first size.
  QLabel* terminal_rules() const { return terminal_rules_; }

  std::array<QLineEdit*, kPkaGroups> Text{};
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;

 private:
  void fill_fields(const PkaSet& values);
  // The set's name and its terminal rules become the workspace's.
  void adopt(std::string_view name, const PkaSet& values);
  // A value the user typed: the set is an edited copy of the one it came from, keeping its
  // terminal rules, unless every field still shows that set's value.
  void note_edit();
  bool is_left_out(int field) const;
  void show_range(int field);
  void build_set_menu();
  void show_set_name();
  void show_terminal_rules();

  QMenu* set_menu_;
  QAction* edited_item_;
  QLabel* terminal_rules_;
};

}  // namespace solvane
