// Delivery receipts (chunks of equal height, totals and the receipt text on the last) and the
// pallet receipt (four copies per pallet lot) of the e-document window.

#include "edoc/RecibosEntrega.h"
#include "edoc/U_eDoc.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace trelm;
using edoc::QuebraComprovante;

namespace {

TEST(RecibosEntregaRegras, ChunksReceiptTextAndItemLines)
{
    const struct {
        int itens, linhas;
        std::vector<QuebraComprovante> esperado;
    } casos[] = {
        {30, 13, {{1, 3, 1, 13}, {2, 3, 14, 26}, {3, 3, 27, 39}}},
        {13, 13, {{1, 1, 1, 13}}},
        {14, 13, {{1, 2, 1, 13}, {2, 2, 14, 26}}},
        {0, 13, {}},
        // Another line count keeps the last chunk the one with the totals.
        {30, 10, {{1, 3, 1, 10}, {2, 3, 11, 20}, {3, 3, 21, 30}}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(edoc::quebrasComprovante(c.itens, c.linhas), c.esperado) << c.itens << "/" << c.linhas;

    EXPECT_EQ(edoc::dadosRecibo("MERCADO CENTRAL", "11.222.333/0001-44", 1234.5),
              "Recebemos de MERCADO CENTRAL (11.222.333/0001-44) a importância de R$ 1.234,50");
    EXPECT_TRUE(edoc::dadosRecibo("A", "B", 0.005).endsWith("R$ 0,01"));

    const edoc::ItemComprovante kg = edoc::itemComprovante("10", "CONTRAFILE", "KG", 25.5, QVariant(), 0, 10, 1.25);
    EXPECT_EQ(kg.volumes, 1) << "no shipped quantity reads one volume";
    EXPECT_EQ(kg.peso, 25.5);
    EXPECT_DOUBLE_EQ(kg.total, 256.25);
    const edoc::ItemComprovante cx = edoc::itemComprovante("11", "CAIXA", "CX", 3, 7, 60.4, 20, 0);
    EXPECT_EQ(cx.volumes, 3);
    EXPECT_EQ(cx.peso, 60.4);
    EXPECT_DOUBLE_EQ(cx.total, 60);
}

class RecibosEntregaTest : public test::EdocTest {
protected:
    void SetUp() override
    {
        test::EdocTest::SetUp();
        exec("DELETE FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
        exec("INSERT INTO TRELM_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE) VALUES (1, 'FRIGOSUL', 'CAMPO GRANDE')");
        exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
             "SEQUENCIAL_ROMANEIO) VALUES (801, 1, 4321, '1', 55)");
        exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, "
             "SITUACAO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NOME_DEST, CNPJ_CPF_DEST, CODIGO_ENTIDADE_DEST, "
             "MUNICIPIO_DEST, DATA_EMISSAO, VALOR_TOTAL, NOME_TRANSP) VALUES (701, 1, 4321, '1', 'NFe', 'A', 801, 901, "
             "'MERCADO CENTRAL', '11.222.333/0001-44', 77, 'DOURADOS', DATE '2026-12-17', 1234.5, 'TRANSPORTES RAPIDO')");
        janela_ = std::make_unique<TF_eDoc>();
    }
    void TearDown() override
    {
        janela_.reset();
        test::EdocTest::TearDown();
    }
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    void itens(int n)
    {
        for (int i = 1; i <= n; ++i)
            exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, "
                 "UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (:ID, 701, :N, :C, :D, 'KG', 10, 4.115)",
                 db::Params()
                     .set("ID", 7000 + i)
                     .set("N", i)
                     .set("C", QString("P%1").arg(i, 2, 10, QChar('0')))
                     .set("D", QString("CORTE %1").arg(i)));
    }
    std::unique_ptr<TF_eDoc> janela_;
};

TEST_F(RecibosEntregaTest, ThirtyItemsGiveThreeReceiptsOfEqualHeightWithTheTotalsOnTheLast)
{
    itens(30);
    InsereClausulaIn(1, 701);
    test::ScriptedDialogs d;
    report::Document doc;
    d.modal([&doc](QDialog& w) {
        doc = static_cast<TF_Preview&>(w).document();
        w.close();
    });
    janela_->imprimeComprovante(13, true);
    ASSERT_EQ(doc.pageCount(), 3);
    const int linhas[] = {13, 13, 4};
    const report::TextItem* assinatura = nullptr;
    for (int p = 0; p < 3; ++p) {
        const report::Page& pagina = doc.pages[p];
        EXPECT_NE(pagina.findText(QString("%1 / 3").arg(p + 1)), nullptr);
        EXPECT_EQ(int(pagina.textsContaining("CORTE ").size()), linhas[p]) << "page " << p + 1;
        const bool ultima = p == 2;
        EXPECT_EQ(pagina.findText("...............") != nullptr, !ultima);
        EXPECT_EQ(pagina.findText("RECIBO") != nullptr, ultima);
        EXPECT_EQ(pagina.findText("1.234,50") != nullptr, ultima) << "the note's total";
        const report::TextItem* a = pagina.findText("Transportadora/Entregador");
        ASSERT_NE(a, nullptr);
        if (assinatura)
            EXPECT_EQ(a->rect, assinatura->rect) << "every receipt has the same height";
        assinatura = a;
    }
    EXPECT_EQ(doc.pages[2].textsContaining("a importância de R$ 1.234,50").size(), 1u);
    EXPECT_NE(doc.pages[0].findText("41,15"), nullptr) << "10 kg at 4.115, to the cent";
}

TEST_F(RecibosEntregaTest, TwoPalletLotsGiveEightCopiesAndACancelledNoteNone)
{
    exec("INSERT INTO TRELM_VEN.CONTROLE_PALLET (ID_CONTROLE_PALLET, SEQUENCIAL_PEDIDO, QUANTIDADE_PALLET) VALUES "
         "(1, 901, 12), (2, 901, 4)");
    test::ScriptedDialogs d;
    report::Document doc;
    d.modal([&doc](QDialog& w) {
        doc = static_cast<TF_Preview&>(w).document();
        w.close();
    });
    janela_->visualizaValePallet(701);
    QStringList vias;
    QString texto;
    for (const report::Page& p : doc.pages)
        for (const report::TextItem* t : p.texts()) {
            if (t->text.contains("º Via: "))
                vias << t->text;
            if (t->text.startsWith("Declaro que recebi"))
                texto = t->text;
        }
    EXPECT_EQ(vias, (QStringList{"1º Via: Cliente", "2º Via: Cliente", "1º Via: Transportadora",
                                 "2º Via: Transportadora", "1º Via: Cliente", "2º Via: Cliente",
                                 "1º Via: Transportadora", "2º Via: Transportadora"}));
    EXPECT_TRUE(texto.startsWith("Declaro que recebi do fornecedor  a quantidade"))
        << "a one-word company name gives an empty supplier name: " << texto.toStdString();
    EXPECT_NE(doc.pages.at(0).findText("Quantidade Pallet: 12"), nullptr);

    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'C'");
    test::ScriptedDialogs nada; // no preview for a cancelled note
    janela_->visualizaValePallet(701);
}

} // namespace
