// The pKa dialog: the nine pKa values, written to the workspace at every edit, two built-in
// sets, and "&Valid" to run the current titration again with them.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "editor/forms.h"
#include "engine/pka_set.h"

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

  std::array<QLineEdit*, kPkaGroups> Text{};
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;

 private:
  void fill_fields(const std::array<double, kPkaGroups>& values);
};

}  // namespace solvane
