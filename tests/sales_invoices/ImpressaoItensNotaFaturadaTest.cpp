// The item totals the printouts of invoiced notes show: the value the invoicing editor gives each
// line (quantity or weight at the unit price less the line's discount), in every item layout of
// the configured routines, in the freight at the note's rate and in the document without fiscal
// validity, so that the lines add up to the products total printed under them.

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/report/Page.h"
#include "platform/report/Renderer.h"
#include "sales_invoices/ConsultasImpressaoNota.h"
#include "sales_invoices/ConsultasNotaFaturada.h"
#include "sales_invoices/ImpressaoNotaFaturada.h"
#include "tests/invoicing/InvoicingFixture.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

class ImpressaoItensNotaFaturadaTest : public InvoicingTest {
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        // Beside demo note 50605 (2.290 kg of carcass at 6,90 in three weighings, and item 53001:
        // 8 boxes of 160 kg at 95,00 a box less 5 %), a note of one weighed line of 100 kg at 10,00
        // less 5 % with a freight rate of 3 %, in a category that prints the plain document.
        db().adminExec(
            "insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, gera_doc_sem_validade_fiscal)"
            " values (59001, 'VENDA SEM VALIDADE FISCAL', 'V', 1, 1);"
            "insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao,"
            " data_saida, codigo_cliente, sequencial_categoria_pedido, total_produtos, valor_total, aliquota_frete)"
            " values (59001, 1, 'F', 59001, 'NF', '1', current_date, current_date, 4102, 59001, 950, 950, 3);"
            "insert into trelm_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
            " peso, valor_unitario, desconto, tipo_unidade_medida) values (59001, 59001, 5301, 4, 100, 10, 5, 'P');"
            "update trelm_mat.nota_saida set total_produtos = 16523 where sequencial_nota_saida = 50605");
    }
    QStringList totais(const QString& sql, int nota)
    {
        const db::Result r = sessao().execute(sql, db::Params().set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota));
        QStringList t;
        for (int i = 0; i < r.rowCount(); ++i)
            t << QString::number(r.value(i, QStringLiteral("VALOR_TOTAL")).toDouble(), 'f', 2);
        return t;
    }
};

TEST_F(ImpressaoItensNotaFaturadaTest, CadaLinhaImpressaComOValorDoEditor)
{
    struct Caso {
        const char* layout;
        QString sql;
        int nota;
        QStringList totais;
    };
    const Caso casos[] = {
        {"Q_Item_Nota", sales_invoices::SqlItemNota(), 50605, {"15801.00", "722.00"}},
        {"Q_Item_Nota_MetodoC", sales_invoices::SqlItemNotaMetodoC(), 50605, {"15801.00", "722.00"}},
        {"Q_Item_Nota_Frig", sales_invoices::SqlItemNotaFrig(), 50605, {"15801.00", "722.00"}},
        {"Q_Item_Nota_Geral", sales_invoices::SqlItemNotaGeral(), 50605, {"15801.00", "722.00"}},
        {"Q_Item_Nota_Geral", sales_invoices::SqlItemNotaGeral(), 59001, {"950.00"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(totais(c.sql, c.nota), c.totais) << c.layout << " " << c.nota;

    // The freight by rate is taken on the same values.
    const db::Result frete = sessao().execute(sales_invoices::SqlNotaFarinha(),
                                              db::Params().set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 59001));
    EXPECT_DOUBLE_EQ(frete.value(0, QStringLiteral("VALOR_PRODUTOS")).toDouble(), 950);
    EXPECT_DOUBLE_EQ(frete.value(0, QStringLiteral("VALOR_FRETE")).toDouble(), 28.5);

    // The plain document: each line's total, and the products total they add up to.
    db().adminExec("update trelm_mat.nota_saida set sequencial_categoria_pedido = 59001 where sequencial_nota_saida = 50605");
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 50605);
    InsereClausulaIn(0, 59001);
    auto doc = sales_invoices::RelatorioDocumentoSemValidade(sessao());
    QString texto;
    for (const report::Page& p : doc->relatorio.render().pages)
        texto += p.plainText();
    for (const char* parte : {"15.801,00", "722,00", "16.523,00", "950,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("15.200,00"))) << texto.toStdString();
}

} // namespace
} // namespace trelm::test
