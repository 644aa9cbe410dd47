// The divergence report: the session's rows by label, long values wrapped, no logo needed.
#include "SlipDbFixture.h"

#include "bank_slips/U_Rel_DivergenciaHomologacao.h"
#include "framework/reports/U_Preview.h"
#include "platform/dataset/Query.h"
#include "tests/support/ScriptedDialogs.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

class RelDivergenciaTest : public test::SlipDatabase1Test {
protected:
    // Writes through sessao() and not the administrator's connection, because the report lists the
    // rows of the session that prints it.
    void insere(const QString& campo, const QString& antigo, const QString& novo)
    {
        sessao().execute("insert into trelm_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca,"
                         " sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo) values (21, 3, 5, :c, :a, :n)",
                         db::Params().set("c", campo).set("a", antigo).set("n", novo));
    }
};

TEST_F(RelDivergenciaTest, ListsTheSessionsRowsByLabelAndWrapsLongValues)
{
    db().adminExec("set role trelm;"
                   "insert into trelm_fis.empresa (codigo_empresa, razao_social) values (1, 'FRIGORIFICO DEMO SA');"
                   "insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (3, 'COBRANCA ITAU', 'CO');");
    // 64 characters repeated four times give 256, enough to need several lines in the memo checked
    // below.
    const QString longo = QString("Texto longo de observação do boleto que não cabe numa linha só. ").repeated(4);
    insere("Observação", longo, "Curto.");
    insere("Dias Protesto", "10", "5");

    TF_Rel_DivergenciaHomologacao janela;
    report::Document doc;
    {
        test::ScriptedDialogs dialogos;
        // The handler is set before the print call, which does not return while the preview is
        // open. It copies the document first and then presses B_Sair, which ends the dialog; the
        // checks run on that copy.
        dialogos.modal(
            [&](QDialog& w) {
                auto& previa = static_cast<TF_Preview&>(w);
                doc = previa.document();
                previa.B_Sair->click();
            },
            "F_Preview");
        janela.Pr_ImprimeDivergenciaHomologacao();
    }
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& p = doc.pages[0];
    const QString texto = p.plainText();
    EXPECT_NE(p.findText("Divergências Homologação Boleto"), nullptr);
    EXPECT_NE(p.findText("(01)FRIGORIFICO DEMO SA"), nullptr) << texto.toStdString();
    EXPECT_NE(p.findText("341 - BANCO TRES QUATRO UM"), nullptr);
    EXPECT_NE(p.findText("0457 - AVENIDA"), nullptr);
    // The header texts are joined from several columns: account 12345, digit 6 and the account's
    // name here, then species 3 with its description below. Both names happen to be COBRANCA ITAU.
    EXPECT_NE(p.findText("12345-6 - COBRANCA ITAU"), nullptr);
    EXPECT_NE(p.findText("3 - COBRANCA ITAU"), nullptr);
    const auto* protesto = p.findText("Dias Protesto");
    const auto* observacao = p.findText("Observação");
    ASSERT_TRUE(protesto && observacao);
    // Dias Protesto was inserted last but stands higher on the page, so the order follows the
    // labels and not the insertion.
    EXPECT_LT(protesto->rect.top(), observacao->rect.top());
    const auto* memo = p.findText(longo);
    ASSERT_NE(memo, nullptr);
    EXPECT_GT(memo->rect.height(), 8); // several lines
    EXPECT_FALSE(p.textsContaining("Usuário: ").empty());
    EXPECT_FALSE(p.textsContaining("Emissão: ").empty());
    // The print must leave its query closed.
    EXPECT_FALSE(janela.Q_DivergenciaHomologacaoBoleto->isActive());
}

} // namespace
