// What every window looks like as designed: the size of its client area, the part below its menu
// bar, and its fonts. The design gives sizes in twips, 1440 to the inch.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <map>
#include <string>
#include <vector>

#include "dialogs/frm_aa.h"
#include "dialogs/parametres.h"
#include "graph/frmgraf_titr.h"
#include "gui_fixture.h"
#include "report/resultat.h"

namespace solvane::testing {
namespace {

struct ClientCase {
  const char* name;
  // Shows a form and returns it; a plain function pointer, so each row holds a captureless lambda.
  QMainWindow& (*open)();
  // Client area size as designed, converted to pixels by design_size.
  int width, height;  // twips
};

class ClientAreaTest : public GuiTest, public ::testing::WithParamInterface<ClientCase> {};

TEST_P(ClientAreaTest, HasTheDesignSizeBelowTheMenuBar) {
  QMainWindow& window = GetParam().open();
  QCoreApplication::processEvents();
  const QWidget* client = window.centralWidget();
  EXPECT_EQ(client->size(), design_size(GetParam().width, GetParam().height));
  const QWidget* menu = window.menuWidget();
  // The client area starts right below a visible menu bar, or at the top when there is none.
  EXPECT_EQ(client->y(), menu != nullptr && menu->isVisible() ? menu->height() : 0);
  // A status line, where a window has one, lies below the client area.
  const QStatusBar* status = window.findChild<QStatusBar*>();
  const int below = status != nullptr && status->isVisible() ? status->height() : 0;
  // Both sides use QRect::bottom(), top + height - 1, so the client area ends exactly where a
  // visible status bar begins.
  EXPECT_EQ(client->geometry().bottom(), window.rect().bottom() - below);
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

// The access key of a menu's item: the letter after its "&", lower-cased; none without one.
QChar access_key(const QString& text) {
  // A doubled "&" is a literal ampersand and is skipped two places on. In "Save && &Quit", the
  // search at index 5 finds "&&" and resumes from 7. It then finds "&Q" at 8 and returns 'q'. A
  // lone trailing "&" gives no key.
  for (qsizetype at = text.indexOf('&'); at >= 0 && at + 1 < text.size();
       at = text.indexOf('&', at + 2)) {
    if (text[at + 1] != '&') return text[at + 1].toLower();
  }
  return {};
}

// Captions the main window's design gives, which share their key; Alt+A reaches either in turn.
bool designed_pair(const QString& first, const QString& second) {
  // Order matters: only "&Amino acids" followed by "&About" is let through, not the reverse.
  return first == "&Amino acids" && second == "&About";
}

// Two items of one menu, or two menus of one bar, that share an access key: the key reaches one
// of them only.
std::vector<std::string> shared_access_keys(const QList<QAction*>& actions) {
  // Maps each key to the caption that last took it. With three captions on one key, the third is
  // compared with the second, and two clashes are listed.
  std::map<QChar, QString> taken;
  std::vector<std::string> shared;
  for (const QAction* action : actions) {
    // Separators and hidden actions cannot be reached by a key, so they take none.
    if (action->isSeparator() || !action->isVisible()) continue;
    const QChar key = access_key(action->text());
    if (key.isNull()) continue;
    if (taken.count(key) > 0 && !designed_pair(taken[key], action->text())) {
      shared.push_back((taken[key] + " / " + action->text()).toStdString());
    }
    taken[key] = action->text();
  }
  return shared;
}

struct MenuCase {
  const char* name;
  QMainWindow& (*open)();
};

class AccessKeyTest : public GuiTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(AccessKeyTest, AreDistinctInEveryMenu) {
  QMainWindow& window = GetParam().open();
  const QList<QAction*> bar = window.menuBar()->actions();
  EXPECT_EQ(shared_access_keys(bar), std::vector<std::string>{}) << "the menu bar";
  // Only the bar and each of its menus are checked; submenus within them are not.
  for (const QAction* top : bar) {
    if (top->menu() == nullptr) continue;
    EXPECT_EQ(shared_access_keys(top->menu()->actions()), std::vector<std::string>{})
        << top->text().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AccessKeyTest,
    ::testing::Values(
        MenuCase{"main window", []() -> QMainWindow& { return show_form<FrmEditor>(); }},
        MenuCase{"graph window", []() -> QMainWindow& { return show_form<FrmgrafTitr>(); }},
        MenuCase{"report viewer", []() -> QMainWindow& { return show_form<Resultat>(); }},
        MenuCase{"pKa dialog", []() -> QMainWindow& { return show_form<Parametres>(); }}),
    row_name<MenuCase>);

struct FontCase {
  const char* name;
  // Opens a form and returns the font of the part under test.
  QFont (*shown)();
  const char* family;  // asked for; where it is not installed, a face of the same kind shows
  double points;
  QFont::StyleHint kind;
};

class WindowFontTest : public GuiTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(WindowFontTest, IsTheDesignFontOrAFaceOfItsKind) {
  const QFont font = GetParam().shown();
  // QFont::family() gives the family asked for. The face actually drawn is read through QFontInfo
  // below.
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
                                 // The font is read after text is loaded, so loading text must
                                 // leave the document's default font as designed.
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
