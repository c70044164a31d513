#include "dialogs/frm_chain.h"

#include <QLabel>

#include <algorithm>

#include "editor/gui_engine.h"
#include "editor/screen.h"
#include "engine/TEXEDIT.h"
#include "engine/titrate_residue.h"

namespace solvane {
namespace {

constexpr int kClientWidth = 4272;  // twips, as wide as the pKa dialog
constexpr int kClientHeight = 2460;
// Far more than any chain has; the engine takes more, but nobody types it.
constexpr int kMostInField = 1'000'000;

struct FieldLook {
  const char* label;
  int64_t ChainSettings::*value;
  int top;
};

const std::array<FieldLook, FrmChain::kFields> kLooks = {{
    {"Free &N-termini (0: acetylated)", &ChainSettings::nterm, 120},
    {"Free &C-termini (0: amidated)", &ChainSettings::cterm, 540},
    {"&Disulfide bridges", &ChainSettings::disulfides, 960},
    {"&Modified Lys", &ChainSettings::modified_lys, 1380},
}};

}  // namespace

FrmChain::FrmChain() {
  setWindowTitle(QStringLiteral("Chain settings"));
  make_fixed_dialog(*this, twips_size(kClientWidth, kClientHeight));
  QWidget* client = centralWidget();
  for (int field = 0; field < kFields; ++field) {
    const FieldLook& look = kLooks[field];
    auto* label = new QLabel(QString::fromUtf8(look.label), client);
    Count[field] = new QSpinBox(client);
    Count[field]->setRange(0, kMostInField);
    // Wide enough to show its largest value whole, whatever the font: the fields end at the
    // right margin and the labels take what is left.
    const QRect design = twips_rect(3120, look.top, 1035, 285);
    const int width = std::max(design.width(), Count[field]->sizeHint().width());
    Count[field]->setGeometry(design.right() + 1 - width, design.top(), width, design.height());
    label->setGeometry(twips_rect(120, look.top, 2880, 285)
                           .intersected(QRect(0, 0, Count[field]->x() - twips_x(60), 1 << 20)));
    label->setBuddy(Count[field]);
  }
  Valid = new QPushButton(QStringLiteral("&Valid"), client);
  Valid->setGeometry(twips_rect(3060, 1860, 1095, 495));
  Close = new QPushButton(QStringLiteral("C&lose"), client);
  Close->setGeometry(twips_rect(1860, 1860, 1095, 495));
  connect(Valid, &QPushButton::clicked, this, &FrmChain::Valid_Click);
  connect(Close, &QPushButton::clicked, this, &FrmChain::Close_Click);
}

void FrmChain::form_load() {
  const ChainSettings& chain = program_workspace().chain;
  for (int field = 0; field < kFields; ++field) {
    Count[field]->setValue(static_cast<int>(chain.*kLooks[field].value));
  }
}

void FrmChain::Valid_Click() {
  Engine engine = gui_engine();
  const ChainSettings before = engine.ws.chain;
  for (int field = 0; field < kFields; ++field) {
    engine.ws.chain.*kLooks[field].value = Count[field]->value();
  }
  // The current run again, with the new settings; nothing before the first one. Settings the run
  // refused are not kept: the curve and its labels stay those of the settings in use.
  const bool ran_before = !engine.ws.analysed_text.empty();
  if (!titrate_residue(engine, engine.ws.residue_index) && ran_before) {
    engine.ws.chain = before;
    form_load();
  }
  engine.desktop.chain_settings_changed();
}

void FrmChain::Close_Click() {
  unload();
}

}  // namespace solvane
