// What every window looks like as designed: the size of its client area, the part below its menu
// bar, and its fonts. The design gives sizes in twips, 1440 to the inch.
#include <gtest/gtest.h>

#include <QFontInfo>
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

struct FontCase {
  const char* name;
  QFont (*shown)();
  const char* family;  // asked for; where it is not installed, a face of the same kind shows
  double points;
  QFont::StyleHint kind;
};

class WindowFontTest : public GuiTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(WindowFontTest, IsTheDesignFontOrAFaceOfItsKind) {
  const QFont font = GetParam().shown();
  EXPECT_EQ(font.family(), GetParam().family);
  EXPECT_DOUBLE_EQ(font.pointSizeF(), GetParam().points);
  EXPECT_EQ(font.styleHint(), GetParam().kind);
  if (GetParam().kind == QFont::TypeWriter) {
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << "Courier or a fixed-pitch face";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowFontTest,
    ::testing::Values(FontCase{"editor", [] { return show_form<FrmEditor>().Txtedit->font(); },
                               "Courier", 10, QFont::TypeWriter},
                      FontCase{"editor text",
                               [] {
                                 FrmEditor& editor = show_form<FrmEditor>();
                                 editor.set_text(">T\r\nKKDD\r\n");
                                 return editor.Txtedit->document()->defaultFont();
                               },
                               "Courier", 10, QFont::TypeWriter},
                      FontCase{"report viewer",
                               [] { return show_form<Resultat>().Txtfile->font(); }, "Courier", 9.6,
                               QFont::TypeWriter},
                      FontCase{"picker buttons",
                               [] { return show_form<FrmAa>().cmdAmino[7]->font(); },
                               "MS Sans Serif", 7.8, QFont::SansSerif},
                      FontCase{"picker Close", [] { return show_form<FrmAa>().Command1->font(); },
                               "MS Sans Serif", 7.8, QFont::SansSerif},
                      FontCase{"graph",
                               [] {
                                 FrmgrafTitr& graph = show_form<FrmgrafTitr>();
                                 graph.form_resize();
                                 return graph.surface()->font();
                               },
                               "MS Sans Serif", 9.6, QFont::SansSerif}),
    row_name<FontCase>);

}  // namespace
}  // namespace solvane::testing
