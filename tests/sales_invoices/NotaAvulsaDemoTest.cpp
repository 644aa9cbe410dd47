// The manual-note browse over the demo database, as the host opens it from its menu: the
// company's notes of the last month by situation, and the cases the demo was made to show.
#include "framework/Registro.h"
#include "platform/dataset/Query.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace trelm::test {
namespace {

class NotaAvulsaDemoTest : public Database1Test {};

TEST_F(NotaAvulsaDemoTest, MenuAbreONavegadorSobreADemonstracao)
{
    demo::loadDemoData(db());
    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
    std::unique_ptr<TF_Nota_Avulsa> j(dynamic_cast<TF_Nota_Avulsa*>(CriaJanelaMenu(QString::fromUtf8("Fiscal/Nota Fiscal de Saída Manual"), nullptr)));
    ASSERT_TRUE(j);
    j->show();
    EXPECT_EQ(j->combo_empresas->currentData().toInt(), 1);
    EXPECT_EQ(j->utiliza_nfe, 1);
    EXPECT_EQ(j->Q_Nota_Saida->recordCount(), 1); // only "Em Emissão" is checked at first
    for (QCheckBox* c : {j->CkbAbertas, j->CkbDivergentes, j->CkbEmitidas, j->CkbCanceladas, j->CkbDenegadas})
        c->setChecked(true);
    j->B_Localiza->click();
    QStringList letras;
    for (int i = 0; i < j->Q_Nota_Saida->recordCount(); ++i)
        letras << j->Q_Nota_Saida->valueAt(i, QStringLiteral("SITUACAO_NOTA")).toString();
    EXPECT_EQ(letras.join(QString()), QStringLiteral("PDGICRPPP"));
    // The stock transfer note, the company issuing NF-e in production and the one without NF-e.
    EXPECT_EQ(db().adminValue("select count(*) from trelm_mat.transferencia t join trelm_mat.nota_saida n "
                              "on n.sequencial_nota_saida = t.sequencial_nota_saida where n.origem = 'M'"), "1");
    EXPECT_EQ(db().adminValue("select string_agg(codigo_empresa || ':' || utiliza_nfe || identificacao_ambiente_nfe, ' ' "
                              "order by codigo_empresa) from trelm_ven.parametros where codigo_empresa in (3, 4)"),
              "3:11 4:02");
}

} // namespace
} // namespace trelm::test
