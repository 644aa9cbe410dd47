// The purchase road on a fresh demo, through the windows as a new user walks it: order 1001's
// settlement made in its detail and saved with its incoming invoice, the order handed to the
// e-document window, the invoice's NF-e sent to the manager and authorised, its DANFE previewed,
// and the invoice opened in the incoming-invoice editor on every tab.

#include "framework/Registro.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "tests/roads/RoadsFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace trelm::test {
namespace {

using namespace trelm::invoicing;

using CompraTest = RoadTest;

TEST_F(CompraTest, Ordem1001DoAcertoANotaAutorizadaEAoEditorDaNota)
{
    std::unique_ptr<TF_FaturamentoEntrada> principal(dynamic_cast<TF_FaturamentoEntrada*>(CriaJanelaPrincipal(nullptr)));
    ASSERT_TRUE(principal);
    principal->show();
    ASSERT_TRUE(principal->MainTable->locate("Número Ordem Compra", 1001));

    std::string acerto, nota;
    {
        ScriptedDialogs d;
        d.modal([&](QDialog& w) {
            auto& cabecalho = dynamic_cast<TF_FaturamentoDetalhe&>(w);
            {
                // "Novo": the detail takes the order's slaughtered batch, computes the settlement and
                // saves it with its invoice.
                ScriptedDialogs detalhe;
                detalhe.modal([&](QDialog& j) {
                    auto& item = dynamic_cast<TF_ItemFaturamentoDetalhe&>(j);
                    EXPECT_EQ(item.Q_LotesAbatidos->recordCount(), 1);
                    item.B_Sair->click();
                }, QStringLiteral("F_ItemFaturamentoDetalhe"));
                cabecalho.B_NovoAcerto->click();
                EXPECT_EQ(detalhe.remaining(), 0) << detalhe.texts().join(" | ").toStdString();
            }
            acerto = valor("select id_acerto from trelm_pec.acerto where id_ordem_compra_gado = 1001");
            ASSERT_FALSE(acerto.empty());
            nota = valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + acerto);
            ASSERT_FALSE(nota.empty());
            // "e&Doc": the settlement is closed and its invoice's NF-e goes to the manager.
            ScriptedDialogs edoc;
            edoc.modal([](QDialog& j) { enviaEVisualiza(j, dynamic_cast<TF_eDoc&>(j).Q_OrdemCompra); }, QStringLiteral("F_eDoc"));
            cabecalho.B_eDoc->click();
            EXPECT_EQ(edoc.remaining(), 0) << edoc.texts().join(" | ").toStdString();
            w.reject();
        }, QStringLiteral("F_FaturamentoDetalhe"));
        principal->B_Altera->click();
        EXPECT_EQ(d.remaining(), 0) << d.texts().join(" | ").toStdString();
    }
    ASSERT_FALSE(nota.empty());
    EXPECT_EQ(valor("select encerrado from trelm_pec.acerto where id_acerto = " + acerto), "1");

    // The invoice as the settlement wrote it: the order's, in the rancher's state (the company's:
    // an in-state purchase, no ICMS paid at origin), its ICMS lines crediting what its header
    // holds, and its installments in cents adding up.
    const std::string daNota = " from trelm_mat.nota_entrada where sequencial_nota_entrada = " + nota;
    EXPECT_EQ(valor("select id_ordem_compra_gado || ' ' || uf" + daNota), "1001 MS");
    EXPECT_EQ(valor("select coalesce(icms_origem, 0)::numeric(15,2)::text from trelm_pec.acerto where id_acerto = " + acerto), "0.00");
    EXPECT_EQ(valor("select (base_icms * aliquota_icms / 100)::numeric(15,2) = valor_icms::numeric(15,2)" + daNota), "t");
    EXPECT_EQ(valor("select sum(imposto_creditado)::numeric(15,2)::text"
                    " from trelm_mat.tributacao_entrada where codigo_tipo_imposto = 1 and sequencial_nota_entrada = " + nota),
              valor("select valor_icms::numeric(15,2)::text" + daNota));
    EXPECT_EQ(valor("select base_icms::numeric(15,2)::text from trelm_pec.acerto_nota_fiscal where tipo_nota = 'F' and id_acerto = " + acerto),
              valor("select base_icms::numeric(15,2)::text" + daNota));
    EXPECT_EQ(valor("select bool_and(f.valor = round(f.valor, 2) and t.valor = f.valor) from trelm_pec.acerto_forma_pagamento f"
                    " join trelm_fin.titulo_pagar t on t.sequencial_titulo_pagar = f.sequencial_titulo_pagar where f.id_acerto = " + acerto),
              "t");
    EXPECT_EQ(valor("select sum(valor) = (select valor_liquido from trelm_pec.acerto where id_acerto = " + acerto
                    + ") from trelm_pec.acerto_forma_pagamento where id_acerto = " + acerto),
              "t");

    // Its NF-e: authorised with its key and protocol, the DANFE the manager rendered opened.
    const std::string nfe = " from trelm_nfe.nota_fiscal f join trelm_mat.nota_entrada n on n.id_nota_fiscal = f.id_nota_fiscal"
                            " where n.sequencial_nota_entrada = " + nota;
    EXPECT_EQ(valor("select f.situacao || ' ' || length(f.chave_acesso) || ' ' || (f.numero_protocolo is not null)" + nfe), "A 44 true");
    const std::string chave = valor("select f.chave_acesso" + nfe);
    EXPECT_NE(manager().ultima("/nfe/envia").form.at("arquivo").find("ID_A03=NFe" + chave), std::string::npos);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(QFileInfo(abertos.front()).fileName().startsWith(QStringLiteral("Danfe")));
    EXPECT_TRUE(ehPdf(abertos.front()));
    principal.reset();

    // The invoice in the incoming-invoice editor: every tab opens without a message.
    std::unique_ptr<TF_NotaEntrada> lista(dynamic_cast<TF_NotaEntrada*>(CriaJanelaMenu("Fiscal/Notas Fiscais de Entrada", nullptr)));
    ASSERT_TRUE(lista);
    lista->show();
    lista->RadioButton2->click(); // "Automática"
    ASSERT_TRUE(lista->MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", std::stod(nota)));
    ScriptedDialogs d;
    d.modal([](QDialog& w) {
        auto& e = dynamic_cast<TF_NotaEntradaDetalhe&>(w);
        for (QWidget* aba : {e.TabSheet5, e.TabSheet3, e.TabSheet4, e.TabSheet6, e.TabSheet1})
            e.PageControl1->setCurrentWidget(aba);
        EXPECT_EQ(e.Q_ItemEspecieNota->recordCount(), 1);
        EXPECT_GE(e.Q_Tributacao->recordCount(), 1);
        w.close();
    }, QStringLiteral("F_NotaEntradaDetalhe"));
    lista->B_Altera->click();
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(d.records().size(), 1u) << d.texts().join(" | ").toStdString();
}

} // namespace
} // namespace trelm::test
