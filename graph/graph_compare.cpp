// The graph window's Compare menu: curves titrated beside the run, and the spread of the sets.
#include <QMenuBar>

#include <algorithm>

#include "core/figure_limits.h"
#include "core/pka_table.h"
#include "editor/gui_engine.h"
#include "editor/prompts.h"
#include "editor/screen.h"
#include "editor/text_8bit.h"
#include "engine/compare.h"
#include "graph/frmgraf_titr.h"
#include "graph/graph_texts.h"

namespace solvane {
namespace {

const QString kSetTitle = QStringLiteral("compare with a pKa set");
const QString kSetLabel = QStringLiteral("Add the curve of the same chain with the pKa set:");
const QString kFileTitle = QStringLiteral("Compare with a sequence file");
const QString kRemoveTitle = QStringLiteral("remove a curve");
const QString kRemoveLabel = QStringLiteral("Remove the compared curve:");
const QString kNothingCompared = QStringLiteral("No curve is compared with the run's own.");
// room_to_compare fills %1 with kMostFigureCurves.
const QString kNoMoreCurves = QStringLiteral(
    "A graph compares at most %1 curves, a free amino acid's species included, as a figure draws "
    "them: remove a curve before adding another.");

// The curves a run draws in a figure: its net charge and a free amino acid's species.
std::size_t curves_of(const TitrationResult& titration) {
  // One curve for the net charge plus one for each species label: a sequence with no species
  // labels counts 1, and a run with three labels counts 4.
  return 1 + titration.species_labels().size();
}

}  // namespace

std::size_t FrmgrafTitr::figure_curves() const {
  // Counts 1 when there is no run yet, since the plot then draws the workspace's fields as one
  // curve. Every compared run is then added with its species.
  std::size_t curves = titration_ ? curves_of(*titration_) : 1;
  for (const ComparedCurve& curve : compared_) curves += curves_of(*curve.titration);
  return curves;
}

bool FrmgrafTitr::room_to_compare(std::size_t more) {
  // With the run and two compared single curves, figure_curves() is 3, so adding a run of 4 curves
  // needs a limit of at least 7.
  if (figure_curves() + more <= kMostFigureCurves) return true;
  message(kNoMoreCurves.arg(kMostFigureCurves), MessageStyle::Warning);
  return false;
}

// A new curve takes the first look no curve has; the others keep theirs.
void FrmgrafTitr::add_compared(std::shared_ptr<const TitrationResult> titration) {
  // The new run's species count too, so a free amino acid can be refused where a single sequence
  // curve would still fit.
  if (!room_to_compare(curves_of(*titration))) return;
  // The legend name is read here, before titration is moved into the vector.
  std::string name = legend_name(*titration);
  // The search starts at 1 because figure_bytes gives look 0 to the run's own curve. It takes the
  // smallest look no curve has: with looks 1 and 3 in use it takes 2, and once look 2 is removed
  // the next curve gets 2 again.
  std::size_t look = 1;
  const auto has = [&](const ComparedCurve& curve) { return curve.look == look; };
  while (std::any_of(compared_.begin(), compared_.end(), has)) ++look;
  compared_.push_back({std::move(titration), std::move(name), look});
  form_resize();
}

void FrmgrafTitr::remove_compared(std::size_t index) {
  if (index >= compared_.size()) return;
  // The other curves keep their order and their looks.
  compared_.erase(compared_.begin() + static_cast<std::ptrdiff_t>(index));
  form_resize();
}

void FrmgrafTitr::clear_compared() {
  compared_.clear();
  form_resize();
}

void FrmgrafTitr::build_compare_menu() {
  QMenu* compare = menuBar()->addMenu(QStringLiteral("C&ompare"));
  connect(compare->addAction(QStringLiteral("Add pKa &set...")), &QAction::triggered, this,
          &FrmgrafTitr::compare_with_set);
  compare_file_ = compare->addAction(QStringLiteral("Add sequence &file..."));
  connect(compare_file_, &QAction::triggered, this, &FrmgrafTitr::compare_with_file);
  connect(compare->addAction(QStringLiteral("&Remove curve...")), &QAction::triggered, this,
          &FrmgrafTitr::remove_chosen_curve);
  connect(compare->addAction(QStringLiteral("&Clear")), &QAction::triggered, this,
          &FrmgrafTitr::clear_compared);
  compare->addSeparator();
  // Pointers to both toggles are kept so that show_set_spread and mark_predicted_pi can set the
  // check mark when code calls them.
  spread_item_ = compare->addAction(QStringLiteral("Show spread of &pKa sets"));
  spread_item_->setCheckable(true);
  connect(spread_item_, &QAction::toggled, this, &FrmgrafTitr::show_set_spread);
  predicted_item_ = compare->addAction(QStringLiteral("Pre&dicted pI in figures"));
  predicted_item_->setCheckable(true);
  connect(predicted_item_, &QAction::toggled, this, &FrmgrafTitr::mark_predicted_pi);
}

void FrmgrafTitr::show_set_spread(bool shown) {
  // Dropping the old spread first leaves spread_ null when the spread is turned off or there is no
  // run; figure_bytes reads null as no band.
  spread_.reset();
  if (shown && titration_) {
    const BusyCursor busy;
    spread_ = std::make_shared<const SetSpread>(published_set_spread(titration_->request));
  }
  // From the toggle, the mark already matches. When code calls this, setChecked fires toggled,
  // which enters once more, computes again and finds the mark matching.
  if (spread_item_->isChecked() != shown) spread_item_->setChecked(shown);
  form_resize();
}

void FrmgrafTitr::mark_predicted_pi(bool marked) {
  predicted_in_figures_ = marked;
  if (predicted_item_->isChecked() != marked) predicted_item_->setChecked(marked);
}

const TitrationResult* FrmgrafTitr::run_to_compare() {
  // Warns with the shared no-curve text and returns null, so callers just stop.
  if (!titration_) message(kNoCurve, MessageStyle::Warning);
  return titration_.get();
}

void FrmgrafTitr::compare_with_set() {
  const TitrationResult* run = run_to_compare();
  // The chain under another set draws as many curves as the run itself, species included.
  if (!run || !room_to_compare(curves_of(*run))) return;
  const std::vector<const BuiltinPkaSet*> sets = pka_sets_in_menu_order();
  QStringList items;
  for (const BuiltinPkaSet* set : sets) items << from_utf8(pka_set_explanation(*set));
  const std::optional<int> chosen = prompts().choose_item(kSetTitle, kSetLabel, items);
  // A cancelled or out-of-range choice adds nothing.
  if (!chosen || *chosen < 0 || static_cast<std::size_t>(*chosen) >= sets.size()) return;
  Engine engine = gui_engine();
  // A titration that gives nothing adds nothing; add_compared checks the room again.
  if (auto added = titrate_with_set(engine, *run, sets[*chosen]->name)) add_compared(added);
}

void FrmgrafTitr::compare_with_file() {
  // Room for one curve is checked before the file is asked for; add_compared checks again with the
  // titrated run's real count.
  if (!run_to_compare() || !room_to_compare(1)) return;
  const std::string path = prompts().open_file(kFileTitle, kSequenceFilter, 2).toStdString();
  // An empty path means the dialog was cancelled.
  if (path.empty()) return;
  Engine engine = gui_engine();
  if (auto added = titrate_file_to_compare(engine, path)) add_compared(added);
}

void FrmgrafTitr::remove_chosen_curve() {
  if (compared_.empty()) {
    message(kNothingCompared, MessageStyle::Information);
    return;
  }
  QStringList items;
  for (const ComparedCurve& curve : compared_) items << from_utf8(curve.name);
  const std::optional<int> chosen = prompts().choose_item(kRemoveTitle, kRemoveLabel, items);
  // A negative choice is ignored here, and remove_compared ignores one past the end.
  if (chosen && *chosen >= 0) remove_compared(static_cast<std::size_t>(*chosen));
}

}  // namespace solvane
