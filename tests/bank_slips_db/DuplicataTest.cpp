// The sales duplicate of the notes under key 8: a page per title with two copies, the value by
// how the title meets its note, the amount in words.
#include "ImpressaoBoletoFixture.h"

#include "platform/dataset/Query.h"

#include <gtest/gtest.h>

using namespace trelm;

namespace {

class DuplicataTest : public test::ImpressaoBoletoTest {};

TEST_F(DuplicataTest, TwoCopiesOfEachTitleWithTheValueByRelation)
{
    // Title 1 meets note 900 itself; title 2 through the note's sales order.
    db().adminExec("set role trelm;"
                   "update trelm_mat.nota_saida set codigo_cliente = 1500, valor_total = 1234.5, sequencial_pedido = 800 where sequencial_nota_saida = 900;"
                   "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_pedido) values (2, 2, 800);"
                   "update trelm_fis.empresa set telefone = '67 3333-4444', inscricao_estadual = '28.123.456-7' where codigo_empresa = 1;"
                   "update trelm_fin.cliente set cidade = 'CAMPO GRANDE', uf = 'MS', inscricao_estadual = 'ISENTO'");
    InsereClausulaIn(8, 900.0);
    TF_eDocImpressaoBoleto janela;
    janela.Q_Duplicata->open();
    ASSERT_EQ(janela.Q_Duplicata->recordCount(), 2);
    const report::Document doc = janela.ppRpDuplicata.render();
    janela.Q_Duplicata->close();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_DOUBLE_EQ(doc.setup.paperMm.width(), 210.0);

    QStringList valores;
    for (const report::Page& p : doc.pages) {
        EXPECT_NE(p.findText("1ª Via"), nullptr);
        EXPECT_NE(p.findText("2ª Via"), nullptr);
        EXPECT_EQ(p.textsContaining("D U P L I C A T A").size(), 2u);
        const auto extenso = p.textsContaining("**");
        ASSERT_EQ(extenso.size(), 2u);
        valores << extenso[0]->text;
        const report::TextItem* fone = p.findText("CAMPO GRANDE-MS             Fone 67 3333-4444");
        ASSERT_NE(fone, nullptr);
    }
    // The note's total on the title related through the order, the title's own value otherwise.
    EXPECT_TRUE(valores.join('|').contains("mil, duzentos e trinta e quatro reais e cinquenta centavos", Qt::CaseInsensitive))
        << valores.join('|').toStdString();
    EXPECT_TRUE(valores.join('|').contains("cento e um reais", Qt::CaseInsensitive));
    EXPECT_NE(doc.pages[0].findText("1.234,50"), nullptr); // the note's total on every copy
    EXPECT_EQ(doc.pages[0].textsContaining("Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL").size(), 2u);
}

} // namespace
