/*
 * Checks the helpers that lock and unlock a window's controls and line up tool bar buttons, on Qt
 * widgets that are never shown. Two tests pass the root of a Janela to a helper with false, read
 * the state of the controls, then pass true to see it undone. The third gives a bare QWidget
 * buttons with a Tag property and reads where they end up.
 */
#include "framework/trelm/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace trelm;

namespace {
// Members initialise in declaration order, so raiz must stand before its children and painel
// before the controls placed in it. Qt's parent links own the raw pointers, which are deleted with
// raiz.
struct Janela {
    QWidget raiz;
    QLineEdit* edit = new QLineEdit(&raiz);
    QPushButton* botao = new QPushButton(&raiz);
    QGroupBox* painel = new QGroupBox(&raiz);
    QPlainTextEdit* memo = new QPlainTextEdit(painel);
    QDateEdit* data = new QDateEdit(painel);
    QComboBox* combo = new QComboBox(painel);
    QCheckBox* marca = new QCheckBox(painel);
    QTableView* grade = new QTableView(&raiz);
};
} // namespace

TEST(Controles, HabilitaControlesMakesEditsReadOnlyAndTheRestDisabled)
{
    Janela j;
    HabilitaControles(&j.raiz, false);
    EXPECT_TRUE(j.edit->isReadOnly());
    EXPECT_TRUE(j.edit->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{j.botao, j.memo, j.data, j.combo, j.marca, j.grade})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    HabilitaControles(&j.raiz, true);
    EXPECT_FALSE(j.edit->isReadOnly());
    for (QWidget* w : std::initializer_list<QWidget*>{j.botao, j.memo, j.data, j.combo, j.marca, j.grade, j.painel})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    // The combo box's inner line edit is not touched.
    j.combo->setEditable(true);
    // An editable combo box holds a QLineEdit of its own, which a recursive search from raiz would
    // find too.
    HabilitaControles(&j.raiz, false);
    EXPECT_FALSE(j.combo->lineEdit()->isReadOnly());
}

TEST(Controles, HabilitaEdicaoAndHabilitaCampo)
{
    Janela j;
    HabilitaEdicao(&j.raiz, false);
    EXPECT_TRUE(j.edit->isReadOnly());
    EXPECT_EQ(j.edit->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(j.memo->isReadOnly());
    EXPECT_EQ(j.memo->focusPolicy(), Qt::StrongFocus) << "memos stay tab stops";
    EXPECT_TRUE(j.data->isReadOnly());
    EXPECT_FALSE(j.combo->isEnabled());
    EXPECT_FALSE(j.botao->isEnabled());
    EXPECT_FALSE(j.marca->isEnabled());
    EXPECT_TRUE(j.grade->isEnabled()) << "grids are left alone";
    EXPECT_NE(j.edit->palette().color(QPalette::Base), QColor(Qt::white));
    HabilitaEdicao(&j.raiz, true);
    EXPECT_FALSE(j.edit->isReadOnly());
    EXPECT_EQ(j.edit->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(j.edit->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(j.combo->isEnabled());
    EXPECT_TRUE(j.marca->isEnabled());
}

TEST(Controles, ToolBarByTagSkippingInvisible)
{
    QWidget barra;
    auto botao = [&](int tag, int largura) {
        auto* b = new QPushButton(&barra);
        b->setProperty("Tag", tag);
        b->resize(largura, 20);
        return b;
    };
    QPushButton* c = botao(2, 30);
    QPushButton* a = botao(0, 50);
    QPushButton* oculto = botao(1, 70);
    oculto->hide();
    AlinhaBotoesToolBar(&barra);
    // Tag order counts, not creation order: tag 0 fills x 0 to 50, the hidden tag 1 takes none of
    // its 70, so tag 2 starts at 50 and not at 120.
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(c->x(), 50);
    EXPECT_TRUE(TemPermissao("print", "F_Qualquer"));
}
