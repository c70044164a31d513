#include "dialogs/parametres.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "core/pka_table.h"
#include "core/residues.h"
#include "core/text_format.h"
#include "editor/gui_engine.h"
#include "editor/prompts.h"
#include "editor/screen.h"
#include "editor/text_8bit.h"
#include "engine/TEXEDIT.h"
#include "engine/titrate_residue.h"

namespace solvane {
namespace {

constexpr int kClientWidth = 4272;  // twips
constexpr int kClientHeight = 3096;

struct FieldLook {
  const char* label;
  int label_left, label_top, label_width;
  int left, top;
  QColor colour;  // the group: navy N-terminus, blue bases, red carboxyls, green Tyr and Cys
};

// By field, in the order of PkaGroup.
const std::array<FieldLook, kPkaGroups> kFields = {{
    {"Ter NH3+", 120, 120, 855, 1080, 120, QColor(0, 0, 128)},
    {"His", 240, 480, 495, 1080, 480, QColor(0, 0, 192)},
    {"Arg", 240, 840, 495, 1080, 840, QColor(0, 0, 192)},
    {"Lys", 240, 1200, 615, 1080, 1200, QColor(0, 0, 192)},
    {"Cter", 2280, 120, 495, 3000, 120, QColor(255, 0, 0)},
    {"Asp", 2280, 480, 495, 3000, 480, QColor(255, 0, 0)},
    {"Glu", 2280, 840, 495, 3000, 840, QColor(255, 0, 0)},
    {"Tyr", 2280, 1200, 495, 3000, 1200, QColor(0, 128, 0)},
    {"Cys", 2280, 1560, 375, 3000, 1560, QColor(0, 128, 0)},
}};
constexpr int kFieldWidth = 855;
constexpr int kFieldHeight = 285;
constexpr int kLabelHeight = 255;
constexpr int kRulesMargin = 120;  // around the terminal rules, below the buttons

// The terminal rules of a set, as the dialog shows them under its buttons.
const QString kRulesHeading = QStringLiteral("Terminal rules of the set, not edited here:");
const QString kRulesFirst = QStringLiteral("Ter NH3+ of a chain beginning with ");
const QString kRulesLast = QStringLiteral("Cter of a chain ending with ");
const QString kRulesOther = QStringLiteral("Any other chain end: the value in its field.");

// The text of a group the set in use leaves out: it does not titrate.
const QString kLeftOut = QStringLiteral("-");
const QColor kOutOfRangeBack(255, 210, 210);

bool is_side_chain(int field) {
  return field != GROUP_NTERM && field != GROUP_CTERM;
}

QPushButton* button(QWidget* parent, const char* caption, int left, int top, int width,
                    int height) {
  auto* made = new QPushButton(QString::fromUtf8(caption), parent);
  made->setGeometry(twips_rect(left, top, width, height));
  return made;
}

}  // namespace

Parametres::Parametres() {
  setWindowTitle(QString::fromUtf8("Param\xC3\xA8tres de Pka"));
  build_set_menu();
  statusBar()->setSizeGripEnabled(false);  // where the Set menu's items cite their sources
  make_fixed_dialog(*this, twips_size(kClientWidth, kClientHeight));
  QWidget* client = centralWidget();
  for (int field = 0; field < kPkaGroups; ++field) {
    const FieldLook& look = kFields[field];
    auto* label = new QLabel(QString::fromUtf8(look.label), client);
    label->setGeometry(twips_rect(look.label_left, look.label_top, look.label_width, kLabelHeight));
    Text[field] = new QLineEdit(client);
    Text[field]->setGeometry(twips_rect(look.left, look.top, kFieldWidth, kFieldHeight));
    QPalette colours = Text[field]->palette();
    colours.setColor(QPalette::Text, look.colour);
    Text[field]->setPalette(colours);
    connect(Text[field], &QLineEdit::textChanged, this, [this, field] { Text_Change(field); });
    connect(Text[field], &QLineEdit::textEdited, this, [this] { note_edit(); });
  }
  Command3 = button(client, "Lehninger", 480, 1920, 1335, 475);
  Command4 = button(client, "&Close", 2760, 1920, 1095, 495);
  Command2 = button(client, "Tanford", 480, 2520, 1335, 475);
  Command1 = button(client, "&Valid", 2760, 2520, 1095, 495);
  connect(Command1, &QPushButton::clicked, this, &Parametres::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Parametres::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Parametres::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &Parametres::Command4_Click);
  terminal_rules_ = new QLabel(client);
  terminal_rules_->setTextFormat(Qt::PlainText);
  terminal_rules_->setWordWrap(true);
  terminal_rules_->move(twips_point(kRulesMargin, kClientHeight));
  terminal_rules_->resize(twips_x(kClientWidth - 2 * kRulesMargin), 0);
  show_terminal_rules();
}

// Above the specified controls, which keep their places: a menu of every built-in set.
void Parametres::build_set_menu() {
  set_menu_ = menuBar()->addMenu(QString());
  // Each item cites where its values and its accuracy come from.
  set_menu_->setToolTipsVisible(true);
  for (const BuiltinPkaSet* set : pka_sets_in_menu_order()) {
    QAction* item = set_menu_->addAction(menu_item_text(pka_set_explanation(*set)));
    item->setData(from_view(set->name));  // how the set in use finds its item
    item->setCheckable(true);
    item->setToolTip(from_view(set->source));
    item->setStatusTip(from_view(set->source));
    connect(item, &QAction::triggered, this, [this, set] { choose_set(*set); });
  }
  set_menu_->addSeparator();
  edited_item_ = set_menu_->addAction(QStringLiteral("edited copy"));
  edited_item_->setCheckable(true);
  edited_item_->setEnabled(false);  // a set of one's own is made by typing in the fields
  show_set_name();
}

void Parametres::set_field(int field, const QString& text) {
  const QSignalBlocker quiet(Text[field]);
  Text[field]->setText(text);
  Text_Change(field);  // also when the text was already the same
}

void Parametres::fill_fields(const PkaSet& values) {
  for (int field = 0; field < kPkaGroups; ++field) {
    const std::optional<double> pka = values.pka[field];
    set_field(field, pka ? QString::fromStdString(number_text(*pka)) : kLeftOut);
  }
}

void Parametres::form_load() {
  fill_fields(pka_set_of(program_workspace()));
  show_set_name();
  show_terminal_rules();
}

void Parametres::Text_Change(int field) {
  Workspace& ws = program_workspace();
  const double value = read_number(Text[field]->text().toStdString());
  pka_of(ws, field) = value;
  if (is_side_chain(field)) ws.side_pka = value;
  ws.pka_left_out[field] = is_left_out(field);
  show_range(field);
}

bool Parametres::is_left_out(int field) const {
  return Text[field]->text().trimmed() == kLeftOut;
}

// A value no run can take is marked where it was typed, before "&Valid" refuses it.
void Parametres::show_range(int field) {
  const bool usable =
      is_left_out(field) || is_usable_pka(read_number(Text[field]->text().toStdString()));
  QPalette colours = Text[field]->palette();
  colours.setColor(QPalette::Base, usable ? palette().color(QPalette::Base) : kOutOfRangeBack);
  Text[field]->setPalette(colours);
  Text[field]->setToolTip(usable ? QString()
                                 : QStringLiteral("Out of range: a pKa lies from ") +
                                       QString::fromStdString(pka_range_text()));
}

void Parametres::adopt(std::string_view name, const PkaSet& values) {
  Workspace& ws = program_workspace();
  ws.pka_set_name = name;
  ws.nterm_by_first = values.nterm_by_first;
  ws.cterm_by_last = values.cterm_by_last;
  show_set_name();
  show_terminal_rules();
}

void Parametres::note_edit() {
  Workspace& ws = program_workspace();
  const std::string_view origin = origin_set_name(ws.pka_set_name);
  const BuiltinPkaSet* from = find_builtin_pka_set(origin);
  if (from == nullptr) return;
  bool same = true;
  for (int field = 0; field < kPkaGroups; ++field) {
    const std::optional<double> shown =
        is_left_out(field) ? std::nullopt
                           : std::optional(read_number(Text[field]->text().toStdString()));
    same = same && shown == from->values.pka[field];
  }
  ws.pka_set_name = same ? std::string(origin) : edited_set_name(origin);
  show_set_name();
}

void Parametres::show_set_name() {
  const std::string& name = program_workspace().pka_set_name;
  set_menu_->setTitle(QStringLiteral("&Set: ") + QString::fromStdString(name));
  for (QAction* item : set_menu_->actions())
    item->setChecked(item->data().toString() == QString::fromStdString(name));
  edited_item_->setChecked(origin_set_name(name) != name);
}

// What the run computes with, so that it can be reproduced from the dialog: the values in the
// fields, and for the chain ends the set gives values of their own, those values.
void Parametres::show_terminal_rules() {
  const Workspace& ws = program_workspace();
  const std::string first = terminal_rule_text(ws.nterm_by_first);
  const std::string last = terminal_rule_text(ws.cterm_by_last);
  QSize client = twips_size(kClientWidth, kClientHeight);
  const bool shown = !first.empty() || !last.empty();
  if (shown) {
    QStringList lines = {kRulesHeading};
    if (!first.empty()) lines << kRulesFirst + from_utf8(first);
    if (!last.empty()) lines << kRulesLast + from_utf8(last);
    terminal_rules_->setText((lines << kRulesOther).join(QLatin1Char('\n')));
    const int width = terminal_rules_->width();
    terminal_rules_->resize(width, terminal_rules_->heightForWidth(width));
    client.rheight() += terminal_rules_->height() + twips_y(kRulesMargin);
  }
  terminal_rules_->setVisible(shown);
  resize_fixed_dialog(*this, client);
}

void Parametres::choose_set(const BuiltinPkaSet& set) {
  // A set that cannot repeat the current run changes nothing: the curve and its labels stay.
  const Workspace& ws = program_workspace();
  if (!ws.analysed_text.empty()) {
    if (const auto why = titration_refusal(set.values, ws.residue_index)) {
      message(QString::fromStdString(*why), MessageStyle::Warning);
      return;
    }
  }
  fill_fields(set.values);
  adopt(set.name, set.values);
  Command1_Click();
}

void Parametres::Command1_Click() {
  Engine engine = gui_engine();
  Workspace& ws = engine.ws;
  if (ws.analysed_text.empty()) return;
  for (int field = kPkaGroups - 1; field >= 0; --field) {
    pka_of(ws, field) = read_number(Text[field]->text().toStdString());
  }
  // A pKa too absurd for a power of ten stops here; the run below says so.
  set_class_constants(ws);
  // Once: its graph shown anew, then its report above it, as two runs once showed them.
  titrate_again(engine);
}

void Parametres::Command2_Click() {
  choose_set(*find_builtin_pka_set("tanford"));
}

void Parametres::Command3_Click() {
  install_pka_set(program_workspace(), lehninger_pka_set());
  adopt("lehninger", lehninger_pka_set());
  form_load();
  Command1_Click();
}

void Parametres::Command4_Click() {
  unload();
}

}  // namespace solvane
