// Delivery receipts (chunks of equal height, totals and the receipt text on the last) and the
// pallet receipt (four copies per pallet lot) of the e-document window.

#include "edoc/RecibosEntrega.h"
#include "edoc/U_eDoc.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"
#include "platform/report/CodigoBarras.h"
#include "tests/support/ScriptedDialogs.h"

#include "platform/report/Renderer.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace trelm;
using edoc::QuebraComprovante;

namespace {

// Checks the receipt rules as plain function calls, with no window and no rows of its own. The
// paging, the receipt sentence and the line amounts are pinned here, so a failure in the page
// tests further down can be told apart from a fault in the sums.
TEST(RecibosEntregaRegras, ChunksReceiptTextAndItemLines)
{
    // Each expected chunk reads receipt number, receipt count, first line, last line. The last
    // line is not cut back to the item count: 30 items at 13 lines give a third chunk of 27 to 39,
    // though only 27 to 30 hold items. Those empty lines keep the last receipt as tall as the
    // others. No items give no chunk at all, and exactly 13 items give one, not a second empty
    // one.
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

    // The amount is written the Brazilian way, with a point for thousands, a comma for decimals
    // and always two decimals: 1234.5 becomes 1.234,50.
    EXPECT_EQ(edoc::dadosRecibo("MERCADO CENTRAL", "11.222.333/0001-44", 1234.5),
              "Recebemos de MERCADO CENTRAL (11.222.333/0001-44) a importância de R$ 1.234,50");
    // Half a cent rounds up to a whole one instead of vanishing.
    EXPECT_TRUE(edoc::dadosRecibo("A", "B", 0.005).endsWith("R$ 0,01"));

    // An item sold by KG takes its quantity as its weight, so the weight argument of 0 is not
    // used. The total is quantity times price plus the last argument: 25.5 x 10 + 1.25 = 256.25.
    const edoc::ItemComprovante kg = edoc::itemComprovante("10", "CONTRAFILE", "KG", 25.5, QVariant(), 0, 10, 1.25);
    EXPECT_EQ(kg.volumes, 1) << "no shipped quantity reads one volume";
    EXPECT_EQ(kg.peso, 25.5);
    EXPECT_DOUBLE_EQ(kg.total, 256.25);
    // An item in another unit works the other way round: the volumes are the quantity (3, not the
    // shipped 7), the weight is the one passed in (60.4), and the price multiplies the quantity, 3
    // x 20 = 60.
    const edoc::ItemComprovante cx = edoc::itemComprovante("11", "CAIXA", "CX", 3, 7, 60.4, 20, 0);
    EXPECT_EQ(cx.volumes, 3);
    EXPECT_EQ(cx.peso, 60.4);
    EXPECT_DOUBLE_EQ(cx.total, 60);
}

// Gives each test one authorised note to print, fiscal note 701 with its outgoing invoice 801, and
// a window to print it from. The tests add what they need around these two rows, such as items,
// orders, receivables and further notes, then run a print through the window and read the document
// caught from the preview.
class RecibosEntregaTest : public test::EdocTest {
protected:
    // The base fixture comes first, then the rows, and the window last, so that the window is
    // built on a database that already holds the note.
    void SetUp() override
    {
        test::EdocTest::SetUp();
        exec("UPDATE TRELM_FIS.EMPRESA SET RAZAO_SOCIAL = 'FRIGOSUL', CIDADE = 'CAMPO GRANDE' WHERE CODIGO_EMPRESA = 1");
        // The two rows refer to each other: invoice 801 carries ID_NOTA_FISCAL 701 and note 701
        // carries SEQUENCIAL_NOTA_SAIDA 801. The note also names order 901, which is not inserted
        // here. A test that wants order data inserts an order under that number, and the others
        // run without one.
        exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
             "SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL) VALUES (801, 1, 4321, '1', 9055, 701)");
        exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, "
             "SITUACAO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NOME_DEST, CNPJ_CPF_DEST, CODIGO_ENTIDADE_DEST, "
             "MUNICIPIO_DEST, DATA_EMISSAO, VALOR_TOTAL, NOME_TRANSP) VALUES (701, 1, 4321, '1', 'NFe', 'A', 801, 901, "
             "'MERCADO CENTRAL', '11.222.333/0001-44', 77, 'DOURADOS', DATE '2026-12-17', 1234.5, 'TRANSPORTES RAPIDO')");
        janela_ = std::make_unique<TF_eDoc>();
    }
    void TearDown() override
    {
        // Reverses the set-up: the window goes before the base fixture it was built on is taken
        // down.
        janela_.reset();
        test::EdocTest::TearDown();
    }
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    // What the preview shows of a run, the preview closed at once.
    report::Document visualiza(const std::function<void()>& imprime)
    {
        // The handler must be registered before the print runs, because the preview is modal and
        // the print call does not return until the window is closed.
        test::ScriptedDialogs d;
        report::Document doc;
        d.modal([&doc](QDialog& w) {
            // The document has to be taken before the close. The cast is unchecked, so the
            // callable passed in must open a TF_Preview and no other dialog.
            doc = static_cast<TF_Preview&>(w).document();
            w.close();
        });
        imprime();
        return doc;
    }
    // The receipts of the notes under key 1.
    report::Document comprovantes()
    {
        return visualiza([this] { janela_->imprimeComprovante(13, true); });
    }
    report::Document valesPallet(const QVariant& idNotaFiscal)
    {
        return visualiza([this, idNotaFiscal] { janela_->visualizaValePallet(idNotaFiscal); });
    }
    // Adds n items to note 701, each 10 KG at 4.115, which prints as 41,15. Item ids run from
    // 7001, and other tests use 7201 for note 702, so n has to stay at 200 or less where they
    // meet. The number in the description is not padded: with ten or more items a search for texts
    // containing "CORTE 1" also meets "CORTE 10".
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
    // One window serves all the runs of a test. Several tests change a company parameter between
    // two runs and expect the second to follow it, so the parameters have to be read at each run
    // and not kept from the first.
    std::unique_ptr<TF_eDoc> janela_;
};

TEST_F(RecibosEntregaTest, ThirtyItemsGiveThreeReceiptsOfEqualHeightWithTheTotalsOnTheLast)
{
    // Thirty items at thirteen lines a receipt are the smallest round case with two full receipts
    // and a short last one.
    itens(30);
    exec("UPDATE TRELM_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 1 WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO TRELM_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (7, 'REPRESENTACOES SUL')");
    exec("INSERT INTO TRELM_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (9901, 'BOLETO BANCARIO'), "
         "(9902, 'CARTEIRA')");
    // Order 901 is the one note 701 already names, so inserting it is enough to link the
    // representative, the collection kind and the loading order to the receipt.
    exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA,"
         " ORDEM_CARREGAMENTO) VALUES (901, 901, 7, 9901, 37)");
    // The invoice gets a different collection kind from its order, so that finding BOLETO BANCARIO
    // below shows that the order's kind wins over the invoice's CARTEIRA.
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 9902 WHERE SEQUENCIAL_NOTA_SAIDA = 801");
    InsereClausulaIn(1, 701);
    report::Document doc = comprovantes();
    // A page per receipt, one receipt per chunk.
    ASSERT_EQ(doc.pageCount(), 3);
    // Items on each page: 13 + 13 leaves 30 - 26 = 4 for the last.
    const int linhas[] = {13, 13, 4};
    std::vector<QRectF> assinaturas;
    for (int p = 0; p < 3; ++p) {
        const report::Page& pagina = doc.pages[p];
        EXPECT_EQ(pagina.textsContaining(QString("%1 / 3").arg(p + 1)).size(), 1u);
        EXPECT_EQ(int(pagina.textsContaining("CORTE ").size()), linhas[p]) << "page " << p + 1;
        const bool ultima = p == 2;
        // The dotted line stands on each receipt that is followed by another and is missing on the
        // last, where the totals are printed.
        EXPECT_EQ(pagina.textsContaining("...............").size(), ultima ? 0u : 1u);
        EXPECT_NE(pagina.findText("RECIBO"), nullptr) << "every receipt carries the payment receipt";
        EXPECT_EQ(pagina.findText("1.234,50") != nullptr, ultima) << "the note's total";
        // The place of the signature text stands in for the height of the receipt. Each page is
        // compared with the one before it, so the first has nothing to meet and the other two must
        // match it exactly. The third page holds only 4 items, so it matches only if its nine
        // unused lines keep their room.
        std::vector<QRectF> desta;
        for (const report::TextItem* t : pagina.textsContaining("Transportadora/Entregador"))
            desta.push_back(t->rect);
        ASSERT_EQ(desta.size(), 1u);
        if (!assinaturas.empty()) {
            EXPECT_EQ(desta, assinaturas) << "every receipt has the same height";
        }
        assinaturas = desta;
        EXPECT_LE(pagina.findText("Data")->rect.bottom(), 287.0);
    }
    EXPECT_EQ(doc.pages[2].textsContaining("a importância de R$ 1.234,50").size(), 1u);
    EXPECT_NE(doc.pages[0].findText("41,15"), nullptr) << "10 kg at 4.115, to the cent";
    EXPECT_NE(doc.pages[0].findText("7 - REPRESENTACOES SUL"), nullptr);
    EXPECT_NE(doc.pages[0].findText("BOLETO BANCARIO"), nullptr) << "the order's collection kind";
    EXPECT_NE(doc.pages[0].findText("37"), nullptr) << "the order's loading order under \"Ordem Embarque/Entrega:\"";

    // A company that does not print the payment receipt loses it on the run's last page only.
    exec("UPDATE TRELM_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 0 WHERE CODIGO_EMPRESA = 1");
    report::Document sem = comprovantes();
    ASSERT_EQ(sem.pageCount(), 3);
    EXPECT_NE(sem.pages[1].findText("RECIBO"), nullptr);
    EXPECT_EQ(sem.pages[2].findText("RECIBO"), nullptr);
    // The note's total is still there, so the totals and the payment receipt do not hang on the
    // same switch.
    EXPECT_NE(sem.pages[2].findText("1.234,50"), nullptr);
}

// Two notes of one chunk each: a receipt apiece, the first printed "1a. Via" and the next "2a. Via",
// the customer's CNPJ formatted.
TEST_F(RecibosEntregaTest, EachChunkPrintsOneReceiptWithTheCustomersFormattedCnpj)
{
    itens(2);
    // The fixture stores this number already punctuated, which would print correctly even if
    // nothing formatted it. Bare digits make the receipt do the formatting.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET CNPJ_CPF_DEST = '11222333000144' WHERE ID_NOTA_FISCAL = 701");
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ID_NOTA_FISCAL)"
         " VALUES (802, 1, 4322, '1', 702)");
    // The second customer has eleven digits, a CPF and not a CNPJ, so the mask has to be chosen by
    // length: 12345678909 prints as 123.456.789-09.
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO,"
         " SEQUENCIAL_NOTA_SAIDA, NOME_DEST, CNPJ_CPF_DEST, VALOR_TOTAL) VALUES (702, 1, 4322, '1', 'NFe', 'A', 802,"
         " 'JOAO DA SILVA', '12345678909', 50)");
    exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO,"
         " UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (7201, 702, 1, 'P9', 'TRASEIRO', 'KG', 50, 1)");
    InsereClausulaIn(1, 701);
    InsereClausulaIn(1, 702);
    const report::Document doc = comprovantes();
    ASSERT_EQ(doc.pageCount(), 2);
    // Each page is searched for its own mark and for the absence of the other's, so a receipt that
    // printed both copies on one page would fail.
    const struct {
        const char* via;
        const char* outra;
        const char* cnpj;
    } paginas[] = {{"1a. Via", "2a. Via", "11.222.333/0001-44"}, {"2a. Via", "1a. Via", "123.456.789-09"}};
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(doc.pages[p].textsContaining(paginas[p].via).size(), 1u);
        EXPECT_TRUE(doc.pages[p].textsContaining(paginas[p].outra).empty());
        EXPECT_NE(doc.pages[p].findText(paginas[p].cnpj), nullptr);
    }
}

// With EXIBE_PROD_PAI_COMPOSICAO the components of a composite product print as one line of the
// composite product, with their weights and totals summed; without it each prints its own.
TEST_F(RecibosEntregaTest, ComponentsOfACompositeProductPrintAsItsLineWhenTheCompanyAsks)
{
    itens(3);
    // Product 9500 is the composite and 9511 its component. Only the composite has
    // ROMANEIO_COMPOSICAO set.
    exec("INSERT INTO TRELM_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
         " ROMANEIO_COMPOSICAO) VALUES (9500, 9500, 'KIT CHURRASCO', 'KG', 1), (9511, 9511, 'COSTELA EM TIRAS', 'KG', 0)");
    exec("INSERT INTO TRELM_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (9500, 9511, 1)");
    // Two of the three items become the component, and the third keeps a code that belongs to no
    // composite. Only the codes change: the items keep their descriptions, so the ungrouped
    // receipt still reads CORTE 1 and CORTE 2, not the product's COSTELA EM TIRAS.
    exec("UPDATE TRELM_NFE.ITEM_NOTA SET CODIGO_PRODUTO = '9511' WHERE ID_ITEM_NOTA IN (7001, 7002)");
    InsereClausulaIn(1, 701);
    const struct {
        int parametro;
        QStringList linhas;
    } casos[] = {
        {0, {"CORTE 1", "CORTE 2", "CORTE 3"}},
        {1, {"CORTE 3", "KIT CHURRASCO"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.parametro);
        exec("UPDATE TRELM_VEN.PARAMETROS SET EXIBE_PROD_PAI_COMPOSICAO = :P WHERE CODIGO_EMPRESA = 1",
             db::Params().set("P", c.parametro));
        const report::Document doc = comprovantes();
        ASSERT_EQ(doc.pageCount(), 1);
        const report::Page& pagina = doc.pages[0];
        // The descriptions are collected in the order they are looked for, not the order they
        // stand on the page. The expected lists must follow the order of this search, and the test
        // says nothing about the order of the printed lines.
        QStringList impressas;
        for (const QString& d : {"CORTE 1", "CORTE 2", "CORTE 3", "KIT CHURRASCO"})
            if (pagina.findText(d))
                impressas << d;
        EXPECT_EQ(impressas, c.linhas);
        // The grouped line carries the composite's code and the sums of its two components: 10 +
        // 10 = 20,000 of weight and 41,15 + 41,15 = 82,30 in total. None of these three texts may
        // appear when the components print apart.
        EXPECT_EQ(pagina.findText("9500") != nullptr, c.parametro == 1);
        EXPECT_EQ(pagina.findText("20,000") != nullptr, c.parametro == 1) << "the components' weights summed";
        EXPECT_EQ(pagina.findText("82,30") != nullptr, c.parametro == 1) << "and their totals";
    }
}

TEST_F(RecibosEntregaTest, EveryReceivableOfTheNoteIsListedUnderVencimentos)
{
    itens(2);
    // Each receivable gets its own number and amount, so that a line printed twice or left out
    // shows up. The amount is 100 plus the key: for t = 1 that is 100 + 8801 = 8.901,00, and for t
    // = 7 it is 8.907,00.
    for (int t = 1; t <= 7; ++t)
        exec("INSERT INTO TRELM_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, NUMERO_TITULO,"
             " DATA_VENCIMENTO, VALOR) VALUES (:S, 801, :N, DATE '2027-01-01' + :D, 100 + :S)",
             db::Params().set("S", 8800 + t).set("N", QString("4321/%1").arg(t)).set("D", 30 * t));
    InsereClausulaIn(1, 701);
    report::Document doc = comprovantes();
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& pagina = doc.pages[0];
    for (int t = 1; t <= 7; ++t) {
        EXPECT_EQ(pagina.textsContaining(QString("4321/%1").arg(t)).size(), 1u) << "receivable " << t;
        EXPECT_EQ(pagina.textsContaining(QString("R$ 8.%1,00").arg(900 + t)).size(), 1u) << t;
    }
    // The seven lines stay inside the conditions block, above the signatures.
    const report::TextItem* setima = pagina.findText("4321/7");
    // The test stops here if the seventh line is missing, since the pointer is read below.
    ASSERT_TRUE(setima);
    double assinatura = 1e9;
    for (const report::TextItem* t : pagina.textsContaining("Transportadora/Entregador"))
        assinatura = std::min(assinatura, t->rect.top());
    // Vertical positions grow down the page, so the bottom of the seventh line has to be smaller
    // than the top of the highest signature text.
    EXPECT_LT(setima->rect.bottom(), assinatura);
}

// Seven and fourteen receivables of up to 500.000,00 and a long agent: every text stands whole
// inside its place and none runs into another (widths measured with the font the pages are drawn with).
TEST_F(RecibosEntregaTest, LongValuesStandWholeAndApart)
{
    itens(1);
    // The receipt prints the agent as code and name together, so a five-digit code makes the text
    // longer still.
    exec("INSERT INTO TRELM_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES"
         " (83991, 'REVENDEDOR NORTE LTDA')");
    exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_REPRESENTANTE, ORDEM_CARREGAMENTO)"
         " VALUES (901, 901, 83991, 123456)");
    InsereClausulaIn(1, 701);
    // Nothing is drawn on this image. It is only the device that gives the font metrics their
    // resolution, which would otherwise depend on the screen of the machine running the test.
    QImage superficie(1, 1, QImage::Format_RGB32);
    superficie.setDotsPerMeterX(2835); // 72 dots per inch: widths in points
    superficie.setDotsPerMeterY(2835);
    // The span a single-line text covers: its own width from where its alignment puts it.
    const auto tinta = [&superficie](const report::TextItem& t) {
        // The metrics give points, 72 to the inch, while the page's rectangles are in millimetres:
        // a text 72 points wide covers 25.4.
        const double largura =
            QFontMetricsF(report::toQFont(t.font), &superficie).horizontalAdvance(t.text) * 25.4 / 72;
        // A right-aligned text that is too long grows to the left from its right edge. Any other
        // alignment is measured from the left edge.
        const double x = (t.alignment & Qt::AlignRight) ? t.rect.right() - largura : t.rect.left();
        return QRectF(x, t.rect.top(), largura, t.rect.height());
    };
    // Seven receivables fill one column, fourteen two.
    int titulos = 0;
    for (const int ate : {7, 14}) {
        // The counter carries on across the two passes, because the rows of the first stay in the
        // table. The first pass inserts 1 to 7 and the second only 8 to 14, so the second receipt
        // lists fourteen.
        for (++titulos; titulos <= ate; ++titulos)
            exec("INSERT INTO TRELM_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, NUMERO_TITULO,"
                 " DATA_VENCIMENTO, VALOR) VALUES (:S, 801, :N, DATE '2026-12-19' + :D, :V)",
                 db::Params()
                     .set("S", 8800 + titulos)
                     .set("N", QString("004321/%1").arg(titulos))
                     .set("D", 28 * (titulos - 1))
                     .set("V", titulos <= 7 ? 50000 : 500000));
        // The inner loop ends one past the limit, at 8 after the first pass. Stepping back to 7
        // lets the next pass begin at 8 instead of skipping it.
        --titulos;
        report::Document doc = comprovantes();
        ASSERT_EQ(doc.pageCount(), 1);
        const report::Page& pagina = doc.pages[0];
        // Due dates are 28 days apart from 19 December 2026, so only the first receivable falls on
        // that day and the next is due on 16 January 2027.
        EXPECT_EQ(pagina.textsContaining("19/12/2026").size(), 1u);
        EXPECT_EQ(pagina.textsContaining("R$ 50.000,00").size(), 7u);
        // The larger amount belongs to receivables 8 to 14 only: none in the first pass, seven in
        // the second. The seven smaller ones are found in both passes.
        EXPECT_EQ(pagina.textsContaining("R$ 500.000,00").size(), size_t(ate - 7));
        ASSERT_EQ(pagina.textsContaining("83991 - REVENDEDOR NORTE LTDA").size(), 1u);
        // Texts that wrap are left out, because their width on a single line says nothing about
        // the room they take. Blank ones have nothing to cut or run into.
        std::vector<const report::TextItem*> linhas;
        for (const report::TextItem* t : pagina.texts())
            if (!t->wordWrap && !t->text.trimmed().isEmpty())
                linhas.push_back(t);
        // The small allowance absorbs rounding in the conversion of units.
        for (const report::TextItem* t : linhas)
            EXPECT_LE(tinta(*t).width(), t->rect.width() + 0.01) << t->text.toStdString() << " is cut";
        // Starting at i + 1 meets each pair once and keeps a text from being compared with itself.
        for (size_t i = 0; i < linhas.size(); ++i)
            for (size_t j = i + 1; j < linhas.size(); ++j) {
                // Trimming 0.3 from the top and bottom of both boxes lets the boxes of stacked
                // lines overlap by up to 0.6 in height without counting as a collision. Widths are
                // not trimmed, so texts side by side get no such allowance.
                const QRectF a = tinta(*linhas[i]).adjusted(0, 0.3, 0, -0.3);
                const QRectF b = tinta(*linhas[j]).adjusted(0, 0.3, 0, -0.3);
                EXPECT_FALSE(a.intersects(b)) << linhas[i]->text.toStdString() << " runs into "
                                              << linhas[j]->text.toStdString();
            }
        // For looking at the pages by eye: with TRELM_RECIBO_PNG set, its value is the start of
        // the file name and the number of receivables is added to it, so "recibo" gives
        // recibo7.png and recibo14.png. The checks do not depend on it.
        if (!qEnvironmentVariableIsEmpty("TRELM_RECIBO_PNG"))
            report::writePngs(doc, qEnvironmentVariable("TRELM_RECIBO_PNG") + QString::number(ate) + ".png", 200);
    }
}

// A manual invoice prints its own lines, with the order's payment condition ahead of the invoice's.
TEST_F(RecibosEntregaTest, AManualInvoicePrintsItsOwnLinesAndTheOrdersCondition)
{
    // The fiscal note keeps an item of its own, so that the test can show it is passed over in
    // favour of the typed lines.
    itens(1);
    // ORIGEM 'M' marks the invoice as manual. It is given condition 9912 while its order below has
    // 9911, so the one that prints shows which is read first.
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET ORIGEM = 'M', SEQUENCIAL_CONDICAO_PAGAMENTO = 9912 WHERE SEQUENCIAL_NOTA_SAIDA = 801");
    // The typed line has no weight, so its total has to come from the quantity: 12.5 x 20 =
    // 250,00.
    exec("INSERT INTO TRELM_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO,"
         " DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES"
         " (9801, 801, 'S1', 'COSTELA DIGITADA', 'KG', 12.5, 0, 20)");
    exec("INSERT INTO TRELM_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES"
         " (9911, '30 DIAS PEDIDO'), (9912, 'A VISTA NOTA')");
    exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (901, 901, 9911)");
    // The order names no representative: the receivable's is the agent.
    exec("INSERT INTO TRELM_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (8, 'AGENTE DO TITULO')");
    exec("INSERT INTO TRELM_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, NUMERO_TITULO,"
         " DATA_VENCIMENTO, VALOR, CODIGO_REPRESENTANTE) VALUES (8811, 801, '4321/1', DATE '2027-01-10', 250, 8)");
    InsereClausulaIn(1, 701);
    report::Document doc = comprovantes();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].textsContaining("COSTELA DIGITADA").size(), 1u);
    EXPECT_TRUE(doc.pages[0].textsContaining("CORTE 1").empty()) << "not the NF-e's items";
    EXPECT_NE(doc.pages[0].findText("250,00"), nullptr) << "12.5 kg at 20";
    EXPECT_NE(doc.pages[0].findText("30 DIAS PEDIDO"), nullptr);
    EXPECT_NE(doc.pages[0].findText("8 - AGENTE DO TITULO"), nullptr);
}

TEST_F(RecibosEntregaTest, TheTraceabilityPagesFollowTheReceiptsOnePerCustomerWithoutTheReceiptText)
{
    itens(1);
    exec("UPDATE TRELM_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 1, IMP_RASTREAB_COMPROV_ENTREGA = 1 "
         "WHERE CODIGO_EMPRESA = 1");
    // A second note, of another customer's order.
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SEQUENCIAL_PEDIDO,"
         " ID_NOTA_FISCAL, DATA_EMISSAO) VALUES (802, 1, 4322, '1', 902, 702, DATE '2026-12-17')");
    // The fixture's invoice 801 has neither an order nor an issue date of its own. Both are filled
    // in here, as they are for 802, since the traceability pages show the date and the data of the
    // order.
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 901, DATA_EMISSAO = DATE '2026-12-17' "
         "WHERE SEQUENCIAL_NOTA_SAIDA = 801");
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO,"
         " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NOME_DEST, VALOR_TOTAL) VALUES (702, 1, 4322, '1', 'NFe', 'A', 802,"
         " 902, 'ACOUGUE BOM CORTE', 50)");
    exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO,"
         " UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (7201, 702, 1, 'P9', 'TRASEIRO', 'KG', 50, 1)");
    // The second customer has no street number, and the address must then print without the comma:
    // "AV. BRASIL" against "RUA DAS FLORES, 45".
    exec("INSERT INTO TRELM_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP)"
         " VALUES (9077, 'MERCADO CENTRAL', '11.222.333/0001-44', 'RUA DAS FLORES', '45', 'CENTRO', 'DOURADOS', 'MS',"
         " '79800-000'), (9078, 'ACOUGUE BOM CORTE', '22.333.444/0001-55', 'AV. BRASIL', NULL, 'VILA NOVA',"
         " 'CAMPO GRANDE', 'MS', '79000-000')");
    exec("INSERT INTO TRELM_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (9301, '28 DIAS')");
    // Order 902 has no payment condition, which accounts for the empty line after "Condição
    // Pagto:" in the expected page.
    exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,"
         " SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (901, 5901, 1, 9077, 9301), (902, 5902, 1, 9078, NULL)");
    exec("INSERT INTO TRELM_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (9301, 9301,"
         " 'QUARTO TRASEIRO')");
    exec("INSERT INTO TRELM_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
         " VALOR_UNITARIO) VALUES (9011, 901, 9301, 21.5), (9021, 902, 9301, 20)");
    // Customer 9077 took two quarters (animals 42 and 17), 9078 one (animal 8).
    exec("INSERT INTO TRELM_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, QUANTIDADE) VALUES"
         " (9101, 9011, 61.25, 1), (9102, 9011, 58.5, 1), (9103, 9021, 60, 1)");
    // These rows complete the path from an order item to the animal: item, item lot, entry lot,
    // quarter, slaughter record. A missing link would leave a quarter without its kind, sequence
    // and slaughter date.
    exec("INSERT INTO TRELM_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE) VALUES (9101, 9101), (9102, 9102),"
         " (9103, 9103)");
    exec("INSERT INTO TRELM_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) VALUES"
         " (9101, 9101, 9142, 1), (9102, 9102, 9117, 2), (9103, 9103, 9108, 1)");
    exec("INSERT INTO TRELM_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (9301, 'BOI GORDO')");
    // Customer 9077's first lot comes from animal 42 and the second from animal 17, the reverse of
    // the order expected on the page, so lines printed in the order of insertion would fail.
    exec("INSERT INTO TRELM_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_ESPECIE, SEQUENCIA_ABATE, DATA_ABATE) VALUES"
         " (9142, 9301, 42, DATE '2026-12-15'), (9117, 9301, 17, DATE '2026-12-15'), (9108, 9301, 8, DATE '2026-12-14')");
    InsereClausulaIn(1, 701);
    InsereClausulaIn(1, 702);
    LimpaClausulaIn(13);

    const report::Document doc = comprovantes();
    // Two receipts, then a page per customer, by name.
    ASSERT_EQ(doc.pageCount(), 4);
    for (int p = 0; p < 2; ++p)
        EXPECT_NE(doc.pages[p].findText("RECIBO"), nullptr) << "the receipts keep their receipt text";
    // The whole page is compared as text, one item to a line. The literal must stay at the left
    // margin, because any indentation would become part of the expected text. This customer comes
    // first by name, although the note was the second one selected.
    EXPECT_EQ(doc.pages[2].plainText().toStdString(), std::string(R"(Comprovante de entrega de mercadorias
1a. Via
Cliente:
9078 - ACOUGUE BOM CORTE
CNPJ:
22.333.444/0001-55
End:
AV. BRASIL
Bairro:
VILA NOVA
Cidade:
CAMPO GRANDE - MS - CEP: 79000-000
Data:
17/12/2026
Condição Pagto:

Fatura:
4322
Especie
Cab.
Data Abate
Qtde
Produto
Peso
Valor
Total
BOI GORDO
8
14/12/2026
1
QUARTO TRASEIRO
60,000
20,00
1.200,00
Totais
60,000
1.200,00
Recebi (emos) a Mercadoria em Perfeito Estado
Transportadora
Cliente Assinatura e Carimbo
Data)"));
    const QString mercado = doc.pages[3].plainText();
    EXPECT_TRUE(mercado.contains("9077 - MERCADO CENTRAL\nCNPJ:\n11.222.333/0001-44\nEnd:\nRUA DAS FLORES, 45"))
        << mercado.toStdString();
    EXPECT_TRUE(mercado.contains("Condição Pagto:\n28 DIAS\nFatura:\n4321"));
    // By slaughter sequence: 17 (58.5 kg x 21.50) before 42 (61.25 kg).
    EXPECT_TRUE(mercado.contains("BOI GORDO\n17\n15/12/2026\n1\nQUARTO TRASEIRO\n58,500\n21,50\n1.257,75\n"
                                 "BOI GORDO\n42\n15/12/2026\n1\nQUARTO TRASEIRO\n61,250\n21,50\n1.316,88"))
        << mercado.toStdString();
    // Both ways of adding agree here: the unrounded totals 1257.75 + 1316.875 = 2574.625 round to
    // 2.574,63, and so do the printed 1.257,75 + 1.316,88.
    EXPECT_TRUE(mercado.contains("Totais\n119,750\n2.574,63"));
    for (int p = 2; p < 4; ++p)
        EXPECT_EQ(doc.pages[p].findText("RECIBO"), nullptr) << "no receipt text on a traceability page";

    // A company that does not print the traceability: the receipts alone.
    exec("UPDATE TRELM_VEN.PARAMETROS SET IMP_RASTREAB_COMPROV_ENTREGA = 0 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(comprovantes().pageCount(), 2);
}

TEST_F(RecibosEntregaTest, TwoPalletLotsGiveEightCopiesAndACancelledNoteNone)
{
    // Two control rows for the order named by note 701, each printed in four copies, give the
    // eight. The different quantities, 12 and 4, tell the two rows apart in the sequence checked
    // below.
    exec("INSERT INTO TRELM_VEN.CONTROLE_PALLET (ID_CONTROLE_PALLET, SEQUENCIAL_PEDIDO, QUANTIDADE_PALLET) VALUES "
         "(1, 901, 12), (2, 901, 4)");
    report::Document doc = valesPallet(701);
    QStringList vias, quantidades;
    QString texto;
    for (const report::Page& p : doc.pages)
        for (const report::TextItem* t : p.texts()) {
            if (t->text.contains("º Via: "))
                vias << t->text;
            // The label with its trailing space is 19 characters long, so what is left is the bare
            // quantity.
            if (t->text.startsWith("Quantidade Pallet: "))
                quantidades << t->text.mid(19);
            if (t->text.startsWith("Declaro que recebi"))
                texto = t->text;
        }
    // Copy by copy, each control row in turn: 1, 1, 2, 2, 3, 3, 4, 4.
    EXPECT_EQ(vias, (QStringList{"1º Via: Cliente", "1º Via: Cliente", "2º Via: Cliente", "2º Via: Cliente",
                                 "1º Via: Transportadora", "1º Via: Transportadora", "2º Via: Transportadora",
                                 "2º Via: Transportadora"}));
    EXPECT_EQ(quantidades, (QStringList{"12", "4", "12", "4", "12", "4", "12", "4"}));
    EXPECT_TRUE(texto.startsWith("Declaro que recebi do fornecedor  a quantidade"))
        << "a one-word company name gives an empty supplier name: " << texto.toStdString();
    EXPECT_NE(doc.pages.at(0).findText("Quantidade Pallet: 12"), nullptr);

    // The pallet rows are still there, so the only thing that can hold the preview back is the
    // note's cancelled state.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 701");
    test::ScriptedDialogs nada; // no preview for a cancelled note
    janela_->visualizaValePallet(701);
}

TEST_F(RecibosEntregaTest, TheStubListHasAPagePerLoadingWithTheKeysInBars)
{
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '50261212345678000195550010000043211000043210' "
         "WHERE ID_NOTA_FISCAL = 701");
    // The second invoice belongs to loading 9056 while the first belongs to 9055. Two loadings are
    // what should make two pages out of two notes.
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
         "SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL) VALUES (802, 1, 4322, '1', 9056, 702)");
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, "
         "SITUACAO, SEQUENCIAL_NOTA_SAIDA, NOME_DEST, VALOR_TOTAL, CHAVE_ACESSO) VALUES (702, 1, 4322, '1', 'NFe', 'A', "
         "802, 'ACOUGUE BOM CORTE', 98765.4, '50261212345678000195550010000043221000043225')");
    exec("INSERT INTO TRELM_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (9902, 'CARTEIRA')");
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 9902 WHERE SEQUENCIAL_NOTA_SAIDA = 801");
    InsereClausulaIn(1, 701);
    InsereClausulaIn(1, 702);
    test::ScriptedDialogs d;
    report::Document doc;
    d.modal([&doc](QDialog& w) {
        doc = static_cast<TF_Preview&>(w).document();
        w.close();
    });
    janela_->imprimeRelacaoCanhotos(true);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_NE(doc.pages[0].findText("CARTEIRA"), nullptr) << "the collection kind by name";
    EXPECT_NE(doc.pages[0].findText("MERCADO CENTRAL"), nullptr);
    EXPECT_NE(doc.pages[0].findText("No. 4321"), nullptr);
    EXPECT_NE(doc.pages[1].findText("98.765,40"), nullptr);
    EXPECT_NE(doc.pages[1].findText("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), nullptr);
    // The bars are counted as well as compared. Without the count, a page with no bars at all
    // would pass, since the comparison would never run.
    int barras = 0;
    for (const report::PageItem& item : doc.pages[1].items)
        if (const auto* b = std::get_if<report::BarsItem>(&item)) {
            EXPECT_EQ(b->widths, report::barrasCode128("50261212345678000195550010000043221000043225"));
            ++barras;
        }
    EXPECT_EQ(barras, 1);
    // The test itself puts nothing under key 13: the two rows, as many as the notes selected under
    // key 1, are left there by the run.
    const db::Result chave13 = exec("SELECT COUNT(*) FROM TRELM.CLAUSULA_IN WHERE CHAVE = 13");
    EXPECT_EQ(chave13.value(0, 0).toInt(), 2);
}

// An automatic invoice's stub names its order's number, representative and collection kind; a
// manual one's those of the invoice (its receivable's representative), never its order's.
TEST_F(RecibosEntregaTest, TheStubOfAnAutomaticInvoiceNamesItsOrderAndAManualOneTheInvoice)
{
    // Three representatives, one for each order and one for the receivable, so the code on a stub
    // shows where it was read from.
    exec("INSERT INTO TRELM_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (71, 'REP DO PEDIDO'),"
         " (72, 'REP DO OUTRO PEDIDO'), (73, 'REP DO TITULO')");
    exec("INSERT INTO TRELM_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (9901, 'BOLETO BANCARIO'),"
         " (9902, 'CARTEIRA')");
    exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA)"
         " VALUES (901, 5901, 71, 9901), (902, 5902, 72, 9901)");
    // The automatic invoice also has a collection kind of its own, 9902, against 9901 on its
    // order. CARTEIRA must therefore be missing from its stub.
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET ORIGEM = 'A', SEQUENCIAL_PEDIDO = 901, ID_ESPECIE_COBRANCA = 9902"
         " WHERE SEQUENCIAL_NOTA_SAIDA = 801");
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SEQUENCIAL_ROMANEIO,"
         " ID_NOTA_FISCAL, ORIGEM, SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA) VALUES (802, 1, 4322, '1', 9056, 702, 'M', 902, 9902)");
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO,"
         " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NOME_DEST, VALOR_TOTAL) VALUES (702, 1, 4322, '1', 'NFe', 'A', 802, 902,"
         " 'ACOUGUE BOM CORTE', 50)");
    // Only the manual invoice has a receivable, the one place representative 73 is named.
    exec("INSERT INTO TRELM_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, NUMERO_TITULO,"
         " DATA_VENCIMENTO, VALOR, CODIGO_REPRESENTANTE) VALUES (8811, 802, '4322/1', DATE '2027-01-10', 50, 73)");
    InsereClausulaIn(1, 701);
    InsereClausulaIn(1, 702);
    const report::Document doc = visualiza([this] { janela_->imprimeRelacaoCanhotos(true); });
    ASSERT_EQ(doc.pageCount(), 2);
    // The first page is the automatic invoice and the second the manual one. The texts that must
    // be missing are the ones the other source would have given, so reading from the wrong table
    // fails on both lists.
    const struct {
        QStringList tem, naoTem;
    } paginas[] = {
        {{"5901", "71", "BOLETO BANCARIO", "11.222.333/0001-44"}, {"CARTEIRA"}},
        {{"73", "CARTEIRA"}, {"5902", "72", "BOLETO BANCARIO"}},
    };
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        for (const QString& t : paginas[p].tem)
            EXPECT_NE(doc.pages[p].findText(t), nullptr) << t.toStdString();
        for (const QString& t : paginas[p].naoTem)
            EXPECT_EQ(doc.pages[p].findText(t), nullptr) << t.toStdString();
    }
}

TEST_F(RecibosEntregaTest, PendingStubsListOldUnsignedInvoicesOfTheLoadingsCustomers)
{
    // The limit of 5 days lies between the ages used below: 10 days out counts as pending, 2 days
    // does not.
    exec("UPDATE TRELM_VEN.PARAMETROS SET IMPRIME_CANHOTO_PENDENTE_FAT = 1, CANHOTO_PENDENTE_DIAS = 5 "
         "WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO TRELM_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (9077, 'MERCADO CENTRAL', '11222333000144')");
    // 801 in the loading, 10 days out, no stub; 803 signed; 804 too recent; 805 cancelled.
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 9077, ORIGEM = 'M', DATA_SAIDA = TRUNC(SYSDATE) - 10 "
         "WHERE SEQUENCIAL_NOTA_SAIDA = 801");
    // These three share the customer of 801 and each breaks one condition for being listed. The
    // dates are counted back from today, so the test does not age, and TRUNC drops the time of day
    // to keep the differences in whole days.
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE, "
         "ORIGEM, DATA_SAIDA, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES "
         "(803, 1, 4400, '1', 9077, 'M', TRUNC(SYSDATE) - 10, 60, 'I'), "
         "(804, 1, 4401, '1', 9077, 'M', TRUNC(SYSDATE) - 2, 60, 'I'), "
         "(805, 1, 4402, '1', 9077, 'M', TRUNC(SYSDATE) - 20, 60, 'C')");
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA_CANHOTO (SEQUENCIAL_NOTA_SAIDA, NUMERO_CANHOTO) VALUES (803, '4400')");
    // Key 14 takes the number of the loading, not of a note: 9055 is the one the fixture gave
    // invoice 801.
    InsereClausulaIn(14, 9055);
    test::ScriptedDialogs d;
    report::Document doc;
    d.modal([&doc](QDialog& w) {
        doc = static_cast<TF_Preview&>(w).document();
        w.close();
    });
    janela_->visualizaCanhotosPendentes();
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& p = doc.pages[0];
    EXPECT_NE(p.findText("4321"), nullptr);
    for (const char* fora : {"4400", "4401", "4402"})
        EXPECT_EQ(p.findText(fora), nullptr) << fora;

    // Invoice 801 is still pending, so with the switch off it is the parameter alone that must
    // keep the preview from opening.
    exec("UPDATE TRELM_VEN.PARAMETROS SET IMPRIME_CANHOTO_PENDENTE_FAT = 0");
    test::ScriptedDialogs nada;
    janela_->visualizaCanhotosPendentes();
}

TEST_F(RecibosEntregaTest, TheReturnVoucherShowsOnlyWhileUnused)
{
    // The voucher's amount and number both come from this entry note: 80.5 is its total, not the
    // 1234.5 of the returned invoice, and 900 is its own key, not the 1 of the occurrence row
    // below.
    exec("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL, NOTA_ENTRADA, SERIE, VALOR_TOTAL) "
         "VALUES (900, 701, '555', '2', 80.5)");
    // This row ties the entry note to the outgoing invoice it returns. The window is asked for
    // fiscal note 701, and the voucher reaches invoice 801 and its number 4321 from there.
    exec("INSERT INTO TRELM_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, "
         "SEQUENCIAL_NOTA_SAIDA, OPCAO_DEVOLUCAO, VOUCHER_UTILIZADO) VALUES (1, 900, 801, 'C', 0)");
    test::ScriptedDialogs d;
    report::Document doc;
    d.modal([&doc](QDialog& w) {
        doc = static_cast<TF_Preview&>(w).document();
        w.close();
    });
    janela_->visualizaVoucher(701);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_NE(doc.pages[0].findText("R$ 80,50"), nullptr);
    EXPECT_NE(doc.pages[0].findText("900"), nullptr) << "the voucher number";
    EXPECT_NE(doc.pages[0].findText("4321"), nullptr) << "the returned invoice";

    // Everything else stays the same, so only the used mark can stop the second preview.
    exec("UPDATE TRELM_VEN.BOLETIM_OCORRENCIA_DEV SET VOUCHER_UTILIZADO = 1");
    test::ScriptedDialogs usado;
    janela_->visualizaVoucher(701);
}

// The demo's delivery of thirty cuts: three receipts and eight pallet copies.
TEST_F(RecibosEntregaTest, TheDemoDeliveryGivesThreeReceiptsAndEightPalletCopies)
{
    // Note 38501 is not inserted by this test: it belongs to the demo data, which has to keep its
    // thirty items, its total of 1.234,50 and its pallet lots for the counts below to hold.
    InsereClausulaIn(1, 38501);
    exec("UPDATE TRELM_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 1 WHERE CODIGO_EMPRESA = 1");
    test::ScriptedDialogs d;
    report::Document recibos, vales;
    // Two previews are expected, and the handlers are registered in the order of the two calls
    // below. Swapping the calls without swapping the documents would put each result in the
    // other's place.
    for (report::Document* doc : {&recibos, &vales})
        d.modal([doc](QDialog& w) {
            *doc = static_cast<TF_Preview&>(w).document();
            w.close();
        });
    janela_->imprimeComprovante(13, true);
    janela_->visualizaValePallet(38501);
    ASSERT_EQ(recibos.pageCount(), 3);
    EXPECT_EQ(recibos.pages[2].textsContaining("a importância de R$ 1.234,50").size(), 1u);
    int copias = 0;
    // Counts the copies by their title and not by pages, so the result does not depend on how many
    // copies share a page.
    for (const report::Page& p : vales.pages)
        copias += int(p.textsContaining("Vale Palete PBR").size());
    EXPECT_EQ(copias, 8);
}

} // namespace
