#include "editor/figure_size_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include "editor/text_8bit.h"

namespace solvane {
namespace {

// Figures from a thumbnail to a poster at print resolution.
constexpr int kSmallest = 16;
constexpr int kLargest = 20000;
constexpr int kLowestDpi = 36;
constexpr int kHighestDpi = 2400;

QSpinBox* spin_box(int low, int high, int value, const QString& suffix, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setRange(low, high);
  box->setValue(value);
  box->setSuffix(suffix);
  return box;
}

}  // namespace

std::optional<FigureSize> ask_figure_size(const FigureSize& proposed, const QString& limits,
                                          QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(program_name() + QStringLiteral(": figure size"));
  auto* form = new QFormLayout(&dialog);
  QSpinBox* width = spin_box(kSmallest, kLargest, proposed.width, QStringLiteral(" px"), &dialog);
  QSpinBox* height = spin_box(kSmallest, kLargest, proposed.height, QStringLiteral(" px"), &dialog);
  QSpinBox* dpi =
      spin_box(kLowestDpi, kHighestDpi, proposed.dots_per_inch, QStringLiteral(" dpi"), &dialog);
  form->addRow(QStringLiteral("&Width:"), width);
  form->addRow(QStringLiteral("&Height:"), height);
  form->addRow(QStringLiteral("&Resolution (300 dpi for print):"), dpi);
  if (!limits.isEmpty()) {
    auto* note = new QLabel(limits, &dialog);
    note->setWordWrap(true);
    form->addRow(note);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FigureSize{width->value(), height->value(), dpi->value()};
}

}  // namespace solvane
