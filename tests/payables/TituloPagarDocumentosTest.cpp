// What surrounds a payable in the payable editor: the invoices it pays (through due dates or a
// settlement's payment forms), an advance's compensation and balance, the conversion with the
// payable in navy bold, and the invoice's due-dates window.
#include "tests/payables/TituloPagarEditorFixture.h"

#include "payables/DocumentosTituloPagar.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Runs the payable editor's own queries and windows against rows written straight to the database,
// then compares keys, sums and cell looks. Most checks hang on payable 1006, turned into an
// advance, and on invoice 502. Query checks go through one helper that binds a single key, while
// window checks script the modal editor first and then open it through the public entry point. The
// scripted steps therefore run inside that later call, and the test ends by checking that none of
// them was left over.
class TituloPagarDocumentosTest : public TituloPagarEditorTest {
protected:
    // Opens one of the editor's queries with its single key bound as Float, the way the numeric
    // keys are typed. The name passed must be the parameter the SQL uses. The caller owns the open
    // query, and data changed later needs a new call.
    std::unique_ptr<dataset::Query> abre(const QStringList& sql, const char* parametro, const QVariant& valor)
    {
        auto q = std::make_unique<dataset::Query>(&sessao());
        q->setSql(sql);
        q->setParam(QLatin1String(parametro), valor, db::FieldType::Float);
        q->open();
        return q;
    }
};

TEST_F(TituloPagarDocumentosTest, NotasDoTituloESaldoDoAdiantamento)
{
    // Payable 1001 reaches invoice 502 by a due date, while 1002 reaches invoice 501 only through
    // settlement 7. Keeping one route per payable lets each check below prove its own branch of
    // the query.
    db().adminExec(
        "insert into trelm_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada, sequencial_titulo_pagar, valor_pago) "
        "values (1, 502, 1001, 300);"
        "insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, data, valor_adiantamento) values (7, 3110, date '2026-03-02', 150);"
        "insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada) values (1, 7, 501);"
        "insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, sequencial_titulo_pagar) values (1, 7, 1002);"
        // An advance of 1000: 300 through an invoice's due date and 200 used to settle another payable.
        "update trelm_fin.titulo_pagar set origem = 'A' where sequencial_titulo_pagar = 1006;"
        "insert into trelm_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, valor) values (1, 1006, 1000);"
        "insert into trelm_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada, sequencial_titulo_pagar, valor_pago) "
        "values (2, 502, 1006, 300);"
        "insert into trelm_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiant, sequencial_titulo_adiantamento, "
        "sequencial_titulo_pagar, valor_pago) values (1, 1006, 1005, 200);");
    // Through a due date: the due date's paid value, not the invoice total.
    auto n = abre(payables::SqlNotaEntradaTitulo(), "SEQUENCIAL_TITULO_PAGAR", 1001);
    // Exactly one row also shows that the joins do not multiply the invoice.
    ASSERT_EQ(n->recordCount(), 1);
    EXPECT_EQ(n->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).asInteger(), 502);
    EXPECT_DOUBLE_EQ(n->fieldByName(QStringLiteral("VALOR_PAGO")).asFloat(), 300);
    EXPECT_DOUBLE_EQ(n->fieldByName(QStringLiteral("ADIANTAMENTO")).asFloat(), 300);
    // A settlement's payment form: the settlement's invoices with the order and its date.
    n = abre(payables::SqlNotaEntradaTitulo(), "SEQUENCIAL_TITULO_PAGAR", 1002);
    ASSERT_EQ(n->recordCount(), 1);
    // The text joins order 3110 and the date 2026-03-02, written day first. The 150 below is the
    // settlement's advance, not a value of the invoice.
    EXPECT_EQ(n->fieldByName(QStringLiteral("ORDEM_COMPRA")).asString(), QStringLiteral("3110 - 02/03/2026"));
    EXPECT_DOUBLE_EQ(n->fieldByName(QStringLiteral("ADIANTAMENTO")).asFloat(), 150);
    // Before the advance is distributed to an existing commitment only what settlements compensated
    // counts; afterwards its invoices too.
    auto t = abre(payables::SqlTotalAdiantamento(), "CHAVE", 1006);
    ASSERT_EQ(t->recordCount(), 1);
    // The cost line has no commitment yet, so the 300 on the invoice's due date is left out: 1000
    // - 200 = 800.
    EXPECT_DOUBLE_EQ(t->fieldByName(QStringLiteral("T_COMPENSADO")).asFloat(), 200);
    EXPECT_DOUBLE_EQ(t->fieldByName(QStringLiteral("SALDO")).asFloat(), 800);
    // The commitment row goes in before the cost line points to it. Nothing else changes, so the
    // different totals below come from this link alone.
    db().adminExec("insert into trelm_ger.empenho (codigo_empenho, ativo, descricao) values (900, 1, 'ADIANTAMENTOS');"
                   "update trelm_fin.custo_titulo_pagar set codigo_empenho = 900 where id_custo_titulo_pagar = 1;");
    t = abre(payables::SqlTotalAdiantamento(), "CHAVE", 1006);
    ASSERT_EQ(t->recordCount(), 1);
    // Now both uses count: 300 + 200 = 500 compensated, and 1000 - 500 = 500 left.
    EXPECT_DOUBLE_EQ(t->fieldByName(QStringLiteral("T_COMPENSADO")).asFloat(), 500);
    EXPECT_DOUBLE_EQ(t->fieldByName(QStringLiteral("SALDO")).asFloat(), 500);
    // The same compensation row is read from both ends: here by the advance 1006, and next by
    // 1005, the payable it settled, which shows the 200 it received.
    auto b = abre(payables::SqlTipoBaixa(), "CHAVE", 1006);
    ASSERT_EQ(b->recordCount(), 1);
    EXPECT_EQ(b->fieldByName(QStringLiteral("Número")).asString(), QStringLiteral("200/01"));
    auto a = abre(payables::SqlTitulosAdiantamento(), "SEQUENCIAL_TITULO_PAGAR", 1005);
    ASSERT_EQ(a->recordCount(), 1);
    EXPECT_DOUBLE_EQ(a->fieldByName(QStringLiteral("TOTAL_PAGO")).asFloat(), 200);

    // The invoice's due dates: linked directly (2001, 2002) and through a due date (1001, 1006), once each.
    TF_Titulo_Pagar_Vencimentos_Notas_Entrada j;
    // The window is never shown, so the invoice key is set by hand before its query opens.
    j.pb_Sequencial_Nota_Entrada = 502;
    j.Q_VencimentosNotaEntrada->open();
    QList<int> chaves;
    for (int i = 0; i < j.Q_VencimentosNotaEntrada->recordCount(); ++i)
        chaves << j.Q_VencimentosNotaEntrada->valueAt(i, QStringLiteral("Chave")).toInt();
    // Sorting makes the check independent of the query's order. A repeated key would still be
    // there after the sort and fail the comparison.
    std::sort(chaves.begin(), chaves.end());
    EXPECT_EQ(chaves, (QList<int>{1001, 1006, 2003}));
}

// An advance's four totals in the editor all read as money, whatever their column names.
TEST_F(TituloPagarDocumentosTest, TotaisDoAdiantamentoComoDinheiro)
{
    // No cost line is added here, so the advance's value comes from the payable itself: 1234567.80
    // - 200.00 = 1234367.80.
    db().adminExec("update trelm_fin.titulo_pagar set origem = 'A', valor = 1234567.8 where sequencial_titulo_pagar = 1006;"
                   "insert into trelm_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiant, sequencial_titulo_adiantamento, "
                   "sequencial_titulo_pagar, valor_pago) values (1, 1006, 1005, 200);");
    ScriptedDialogs d;
    // The step is only queued here and runs once the editor opens below. It has to leave through
    // B_Sair, or the modal call would not return.
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        EXPECT_FALSE(e.p_Total->isHidden());
        // The zero in T_RESARCIDO matters too: an empty total must read "0,00", not blank.
        for (const auto& [campo, texto] : {std::pair{"VALOR_ADIANTAMENTO", "1.234.567,80"}, std::pair{"T_COMPENSADO", "200,00"},
                                           std::pair{"T_RESARCIDO", "0,00"}, std::pair{"SALDO", "1.234.367,80"}}) {
            auto* edit = e.findChild<QLineEdit*>(QStringLiteral("DBTotal_") + QLatin1String(campo));
            ASSERT_TRUE(edit) << campo;
            EXPECT_EQ(edit->text(), QLatin1String(texto)) << campo;
        }
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1006));
    // Were the step never run, its checks would be skipped without a failure, so the leftover
    // count is checked as well.
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TituloPagarDocumentosTest, ConversaoEmAzulMarinho)
{
    // Each item fills only one side: 1005 gives 400 and 1006 gives 300 twice, which adds up to the
    // 1000 received by 1001. Items 2 and 4 differ only in their key, so a query that merged equal
    // rows would lose one.
    db().adminExec("insert into trelm_fin.conversao_titulo_pagar (sequencial_conversao, codigo_empresa, data) values (5, 1, date '2026-03-01');"
                   "insert into trelm_fin.item_conversao_pagar (id_item_conversao_pagar, sequencial_conversao, sequencial_titulo_origem, "
                   "sequencial_titulo_destino, valor) values (1, 5, 1005, null, 400), (2, 5, 1006, null, 300), (4, 5, 1006, null, 300), "
                   "(3, 5, null, 1001, 1000);");
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tbs_Conversao)));
        // Two equal items of one payable of origin stay two lines.
        ASSERT_EQ(e.Q_ConversaoOrigem->recordCount(), 3);
        auto* destino = e.tbs_Conversao->findChild<ui::DataGrid*>(QStringLiteral("dbg_Destino"));
        auto* origem = e.tbs_Conversao->findChild<ui::DataGrid*>(QStringLiteral("dbg_Origem"));
        ASSERT_TRUE(destino && origem);
        // The payable being viewed, 1001, is on the destination side, so its line is the
        // highlighted one. The origin lines are other payables and keep the plain look.
        EXPECT_EQ(destino->model()->foreground(0, 0), QColor(0, 0, 128));
        EXPECT_TRUE(destino->model()->bold(0, 0));
        EXPECT_EQ(origem->model()->foreground(0, 0), QColor(Qt::black));
        EXPECT_FALSE(origem->model()->bold(1, 0));
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace trelm::test
