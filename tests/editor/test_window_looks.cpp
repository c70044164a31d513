// What every window looks like as designed: the size of its client area, the part below its menu
// bar. The design gives sizes in twips, 1440 to the inch.
#include <gtest/gtest.h>

#include <QMenuBar>

#include "dialogs/frm_aa.h"
#include "dialogs/parametres.h"
#include "graph/frmgraf_titr.h"
#include "gui_fixture.h"
#include "report/resultat.h"

namespace solvane::testing {
namespace {

struct ClientCase {
  const char* name;
  QMainWindow& (*open)();
  int width, height;  // twips
};

class ClientAreaTest : public GuiTest, public ::testing::WithParamInterface<ClientCase> {};

TEST_P(ClientAreaTest, HasTheDesignSizeBelowTheMenuBar) {
  QMainWindow& window = GetParam().open();
  QCoreApplication::processEvents();
  const QWidget* client = window.centralWidget();
  EXPECT_EQ(client->size(), design_size(GetParam().width, GetParam().height));
  const QWidget* menu = window.menuWidget();
  EXPECT_EQ(client->y(), menu != nullptr && menu->isVisible() ? menu->height() : 0);
  EXPECT_EQ(client->geometry().bottom(), window.rect().bottom());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClientAreaTest,
    ::testing::Values(
        ClientCase{"main window", []() -> QMainWindow& { return show_form<FrmEditor>(); }, 10896,
                   3012},
        ClientCase{"graph window", []() -> QMainWindow& { return show_form<FrmgrafTitr>(); }, 7308,
                   9864},
        ClientCase{"report viewer", []() -> QMainWindow& { return show_form<Resultat>(); }, 5772,
                   2292},
        ClientCase{"pKa dialog", []() -> QMainWindow& { return show_form<Parametres>(); }, 4272,
                   3096},
        ClientCase{"residue picker", []() -> QMainWindow& { return show_form<FrmAa>(); }, 4152,
                   2640}),
    row_name<ClientCase>);

}  // namespace
}  // namespace solvane::testing
