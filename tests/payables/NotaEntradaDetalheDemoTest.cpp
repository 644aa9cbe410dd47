// The incoming invoice editor over the demo database, opened from the list as the host does:
// the service invoice with a line of each ICMS situation, the automatic invoice with species
// lines, and the one whose settlement is closed.
#include "framework/Registro.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "platform/dataset/Query.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace trelm::test {
namespace {

class NotaEntradaDetalheDemoTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        demo::loadDemoData(db());
        sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        lista_.reset(dynamic_cast<TF_NotaEntrada*>(CriaJanelaMenu("Fiscal/Notas Fiscais de Entrada", nullptr)));
        ASSERT_TRUE(lista_);
        lista_->show();
    }
    void TearDown() override
    {
        lista_.reset();
        Database1Test::TearDown();
    }
    void altera(const char* numero, std::function<void(TF_NotaEntradaDetalhe&)> act)
    {
        ASSERT_TRUE(lista_->MainTable->locate("NOTA_ENTRADA", QString::fromLatin1(numero)));
        ScriptedDialogs d;
        d.modal(
            [&](QDialog& w) {
                act(dynamic_cast<TF_NotaEntradaDetalhe&>(w));
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalhe"));
        lista_->B_Altera->click();
    }
    std::unique_ptr<TF_NotaEntrada> lista_;
};

TEST_F(NotaEntradaDetalheDemoTest, NotasDeServicoEAutomaticas)
{
    altera("8850", [](TF_NotaEntradaDetalhe& e) {
        ASSERT_EQ(e.Q_ItemNota->recordCount(), 3);
        QStringList situacoes;
        for (int i = 0; i < 3; ++i)
            situacoes << e.Q_ItemNota->valueAt(i, "CODIGO_SITUACAO_TRIBUTARIA").toString();
        EXPECT_EQ(situacoes, QStringList({"000", "040", "090"}));
        EXPECT_DOUBLE_EQ(e.Q_ItemNota->valueAt(0, "Valor Total").toDouble(), 2500) << "KG: price x weight";
        EXPECT_TRUE(e.B_Grava->isEnabled());
    });
    lista_->RadioButton2->click(); // "Automática"
    altera("8860", [](TF_NotaEntradaDetalhe& e) {
        const QTabWidget& p = *e.PageControl1;
        EXPECT_TRUE(p.isTabVisible(p.indexOf(e.TabSheet5)));
        EXPECT_FALSE(p.isTabVisible(p.indexOf(e.TabSheet2)));
        EXPECT_EQ(e.Q_ItemEspecieNota->recordCount(), 2);
        EXPECT_TRUE(e.B_Grava->isEnabled());
    });
    altera("8861", [](TF_NotaEntradaDetalhe& e) {
        EXPECT_FALSE(e.B_Grava->isEnabled()) << "closed settlement";
        EXPECT_TRUE(e.B_Sair->isEnabled());
    });
}

} // namespace
} // namespace trelm::test
