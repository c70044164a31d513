// The figure size dialog: a size in pixels, millimetres or inches, and a resolution that keeps
// the printed size. The dialog is scripted through its widgets once it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTimer>

#include <cmath>
#include <functional>

#include "editor/figure_size_dialog.h"
#include "editor/figure_units.h"
#include "gui_fixture.h"

namespace solvane::testing {
namespace {

struct UnitCase {
  const char* name;
  SizeUnit unit;
  double length;  // in that unit
  int dpi;
  double inches;
};

class UnitTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitTest, ConvertsToInchesAndBack) {
  const UnitCase& c = GetParam();
  EXPECT_NEAR(inches_of(c.unit, c.length, c.dpi), c.inches, 1e-12);
  EXPECT_NEAR(length_in(c.unit, c.inches, c.dpi), c.length, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, UnitTest,
                         ::testing::Values(UnitCase{"Pixels96", SizeUnit::Pixels, 480, 96, 5.0},
                                           UnitCase{"Pixels300", SizeUnit::Pixels, 600, 300, 2.0},
                                           UnitCase{"Millimetres", SizeUnit::Millimetres, 254, 300,
                                                    10.0},
                                           UnitCase{"Inches", SizeUnit::Inches, 3.5, 72, 3.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs `script` on the figure size dialog once it shows; the dialog is cancelled, and the test
// fails naming it, when it never comes.
void when_size_dialog_shows(const std::function<void(QDialog&)>& script,
                            QDeadlineTimer deadline = QDeadlineTimer(10000)) {
  QTimer::singleShot(10, [script, deadline] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(widget);
      if (dialog && dialog->isVisible() && dialog->objectName() == "figure_size") {
        script(*dialog);
        return;
      }
    }
    if (deadline.hasExpired()) {
      ADD_FAILURE() << "the figure size dialog never showed";
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      return;
    }
    when_size_dialog_shows(script, deadline);
  });
}

struct DialogCase {
  const char* name;
  int unit_index;       // 0 px, 1 mm, 2 in
  double width_typed;   // in that unit; 0 to leave it
  int dpi;              // the resolution set last
  FigureSize expected;  // worked out by hand from 487 x 658 px at 96 dpi
};

class SizeDialogTest : public GuiTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(SizeDialogTest, GivesThePixelsOfThePrintedSize) {
  const DialogCase& c = GetParam();
  when_size_dialog_shows([&c](QDialog& dialog) {
    dialog.findChild<QComboBox*>()->setCurrentIndex(c.unit_index);
    const auto boxes = dialog.findChildren<QDoubleSpinBox*>();
    ASSERT_EQ(boxes.size(), 2);
    if (c.width_typed > 0) boxes[0]->setValue(c.width_typed);
    dialog.findChild<QSpinBox*>()->setValue(c.dpi);
    dialog.accept();
  });
  const std::optional<FigureSize> size = ask_figure_size({487, 658, 96}, QString(), nullptr);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(*size, c.expected);
}

// 487 px at 96 dpi are 5.0729 in: 1522 px at 300 dpi; 658 px are 6.8542 in: 2056 px.
// 100 mm at 300 dpi: 100 / 25.4 * 300 = 1181.1 px. 4 in at 150 dpi: 600 px, and the height shown
// as 6.85 in stays 6.8542 in: 1028.1 px.
INSTANTIATE_TEST_SUITE_P(
    Table, SizeDialogTest,
    ::testing::Values(DialogCase{"Unchanged", 0, 0, 96, {487, 658, 96}},
                      DialogCase{"MoreDotsKeepThePrintedSize", 0, 0, 300, {1522, 2056, 300}},
                      DialogCase{"InMillimetres", 1, 100, 300, {1181, 2056, 300}},
                      DialogCase{"InInchesKeepingTheOtherSide", 2, 4, 150, {600, 1028, 150}},
                      DialogCase{"PixelsTypedThenMoreDots", 0, 960, 192, {1920, 1316, 192}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuiTest, ACancelledSizeDialogGivesNothing) {
  when_size_dialog_shows([](QDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(ask_figure_size({487, 658, 96}, QString(), nullptr).has_value());
}

}  // namespace
}  // namespace solvane::testing
