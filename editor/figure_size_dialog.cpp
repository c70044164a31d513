/*
 * Asks modally for a figure's width, height and resolution. The printed size in inches is the
 * state SizeFields keeps. The spin boxes show it in the chosen unit, and typing in them updates
 * it. A unit change shows the same inches again, and a resolution change keeps the inches so the
 * pixel count follows. On OK the inches become whole pixels at the final resolution; Cancel gives
 * nothing.
 */
#include "editor/figure_size_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <iterator>

#include "editor/dialog_buttons.h"
#include "editor/figure_units.h"
#include "editor/text_8bit.h"

namespace solvane {
namespace {

// Figures from a thumbnail to a poster at print resolution.
constexpr int kSmallest = 16;
// Bounds on each side in pixels, whatever the resolution; show() turns them into inches.
constexpr int kLargest = 20000;
constexpr int kLowestDpi = 36;
constexpr int kHighestDpi = 2400;

// The width and height fields, their unit and the resolution. The printed size, in inches, is
// what they hold: a new unit shows it in that unit, a new resolution keeps it (the pixels follow).
class SizeFields {
 public:
  // The resolution is clamped first because the inches below are divided by it, which relies on it
  // being declared before them. For example, 600 by 400 px at 96 dpi gives 6.25 by about 4.17
  // inches.
  SizeFields(const FigureSize& proposed, QDialog& dialog)
      : width_(new QDoubleSpinBox(&dialog)),
        height_(new QDoubleSpinBox(&dialog)),
        unit_(new QComboBox(&dialog)),
        dpi_(new QSpinBox(&dialog)),
        dots_per_inch_(std::clamp(proposed.dots_per_inch, kLowestDpi, kHighestDpi)),
        width_inches_(static_cast<double>(proposed.width) / dots_per_inch_),
        height_inches_(static_cast<double>(proposed.height) / dots_per_inch_) {
    for (const SizeUnitRow& row : kSizeUnits) unit_->addItem(QString::fromLatin1(row.name));
    dpi_->setRange(kLowestDpi, kHighestDpi);
    dpi_->setValue(dots_per_inch_);
    dpi_->setSuffix(QStringLiteral(" dpi"));
    // Runs before the value handlers are connected, so filling the boxes cannot write back into
    // the inches.
    show();
    QObject::connect(unit_, &QComboBox::currentIndexChanged, [this] { show(); });
    // The inches stay, so the pixels scale: 4 inches is 384 px at 96 dpi and 1200 px at 300 dpi.
    QObject::connect(dpi_, &QSpinBox::valueChanged, [this](int dpi) {
      dots_per_inch_ = dpi;
      show();
    });
    // Typed values are converted from the current unit back to inches.
    QObject::connect(width_, &QDoubleSpinBox::valueChanged,
                     [this](double value) { typed(width_inches_, value); });
    QObject::connect(height_, &QDoubleSpinBox::valueChanged,
                     [this](double value) { typed(height_inches_, value); });
  }

  void add_to(QFormLayout& form, QDialog& dialog) {
    auto* unit_row = new QWidget(&dialog);
    auto* unit_layout = new QHBoxLayout(unit_row);
    unit_layout->setContentsMargins(0, 0, 0, 0);
    unit_layout->addWidget(unit_);
    unit_layout->addStretch();
    form.addRow(QStringLiteral("&Width:"), width_);
    form.addRow(QStringLiteral("&Height:"), height_);
    form.addRow(QStringLiteral("&Unit:"), unit_row);
    form.addRow(QStringLiteral("&Resolution (300 dpi for print):"), dpi_);
  }

  FigureSize size() const {
    return {pixels_of(width_inches_, dots_per_inch_), pixels_of(height_inches_, dots_per_inch_),
            dots_per_inch_};
  }

 private:
  const SizeUnitRow& unit() const {
    // currentIndex is -1 when nothing is selected; the clamp still picks a real row.
    const int index = std::clamp(unit_->currentIndex(), 0, int(std::size(kSizeUnits)) - 1);
    return kSizeUnits[index];
  }

  // The fields from the printed size, first brought within the pixels a figure may have at this
  // resolution. The fields' rounding to the unit's decimals changes no size.
  void show() {
    // At 300 dpi, least is 16/300, about 0.053 inches, and most is 20000/300, about 66.7 inches.
    const double least = double(kSmallest) / dots_per_inch_;
    const double most = double(kLargest) / dots_per_inch_;
    width_inches_ = std::clamp(width_inches_, least, most);
    height_inches_ = std::clamp(height_inches_, least, most);
    // Keeps the valueChanged signals that setRange and setValue raise from replacing the inches
    // with values rounded to the unit's decimals.
    showing_ = true;
    const SizeUnitRow& row = unit();
    for (QDoubleSpinBox* box : {width_, height_}) {
      box->setDecimals(row.decimals);
      box->setRange(length_in(row.unit, least, dots_per_inch_),
                    length_in(row.unit, most, dots_per_inch_));
      box->setSuffix(QStringLiteral(" ") + QString::fromLatin1(row.name));
    }
    width_->setValue(length_in(row.unit, width_inches_, dots_per_inch_));
    height_->setValue(length_in(row.unit, height_inches_, dots_per_inch_));
    showing_ = false;
  }

  void typed(double& inches, double value) {
    if (!showing_) inches = inches_of(unit().unit, value, dots_per_inch_);
  }

  QDoubleSpinBox* width_;
  QDoubleSpinBox* height_;
  QComboBox* unit_;
  QSpinBox* dpi_;
  int dots_per_inch_;
  double width_inches_;
  double height_inches_;
  bool showing_ = false;
};

}  // namespace

std::optional<FigureSize> ask_figure_size(const FigureSize& proposed, const QString& limits,
                                          QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(program_name() + QStringLiteral(": figure size"));
  dialog.setObjectName(QStringLiteral("figure_size"));
  auto* form = new QFormLayout(&dialog);
  SizeFields fields(proposed, dialog);
  fields.add_to(*form, dialog);
  if (!limits.isEmpty()) {
    auto* note = new QLabel(limits, &dialog);
    note->setWordWrap(true);
    form->addRow(note);
  }
  auto* buttons = ok_cancel_buttons(dialog);
  form->addRow(buttons);
  // Any result but Accepted, including closing the window, gives nothing.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return fields.size();
}

}  // namespace solvane
