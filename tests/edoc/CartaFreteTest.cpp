// Freight vouchers and trip fuel orders of the e-document window: the printing log, the reprint
// question with its draft box, the watermark, the CIOT texts, the carrier's header rule, the
// padded voucher number and its bars, and the fuel orders two to a sheet.

#include "edoc/CartaFrete.h"
#include "edoc/U_eDoc.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/report/CodigoBarras.h"
#include "platform/report/DataSource.h"
#include "tests/edoc/CTeFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Runs without database or window: the texts depend only on the registration string passed in.
// With a number, the three copies share one memo; without one, each copy has its own memo and the
// captions change too.
TEST(CartaFreteRegras, TheMemosAndCaptionsFollowTheCiotRegistration)
{
    const edoc::TextosCartaFrete com = edoc::textosCartaFrete(QStringLiteral("123456789012"));
    // The number is appended to the last memo line, so 123456789012 gives "REGISTRO NO CIOT:
    // 123456789012" in whichever memo the loop looks at.
    for (const QStringList& memo : com.memos)
        EXPECT_EQ(memo, (QStringList{"A T E N Ç Ã O", "NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS",
                                     "REGISTRO NO CIOT: 123456789012"}));
    EXPECT_EQ(com.contrato, "CONTRATO DE TRANSPORTES");
    EXPECT_EQ(com.terceiraVia, "RODOVIÁRIO DE BENS");

    // Two spaces stand for a registration column that holds only blanks. They must count as no
    // registration, otherwise the memos would end in an empty CIOT number.
    const edoc::TextosCartaFrete sem = edoc::textosCartaFrete(QStringLiteral("  "));
    EXPECT_EQ(sem.memos[0], (QStringList{"A T E N Ç Ã O", "NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,",
                                         "PLACA E DADOS DO MOTORISTA"}));
    EXPECT_EQ(sem.memos[1], (QStringList{"A T E N Ç Ã O", "NÃO VALE PARA RECEBIMENTO DE FRETE"}));
    EXPECT_EQ(sem.memos[2], (QStringList{"A T E N Ç Ã O", "VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS",
                                         "EM ATÉ 10 DIAS DA EMISSÃO"}));
    EXPECT_EQ(sem.contrato, "CARTA FRETE");
    EXPECT_TRUE(sem.terceiraVia.isEmpty());
}

// Seeds two authorised CT-es, 1 and 2, with vouchers 501 and 502 that share trip order 71. A test
// adjusts the rows with SQL, calls abre to load and mark them, queues the dialog answers, and only
// then prints.
class CartaFreteTest : public test::CTeTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the statements below change and extend data it
        // provides; the UPDATE of company 1 would otherwise match no row.
        test::CTeTest::SetUp();
        // Stored as bare digits, while entity 9002 has the same CNPJ with punctuation. The
        // own-fleet test therefore passes only if 12.345.678/0001-95 and 12345678000195 count as
        // equal.
        exec("UPDATE TRELM_FIS.EMPRESA SET CNPJ = '12345678000195' WHERE CODIGO_EMPRESA = 1");
        // A subcontracted carrier and one whose CNPJ is the company's own (own fleet).
        exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF) VALUES "
             "(9001, 'TRANSPORTES TERCEIRO LTDA', '33444555000166', 'DOURADOS', 'MS'), "
             "(9002, 'FROTA PROPRIA', '12.345.678/0001-95', 'X', 'MS')");
        exec("INSERT INTO TRELM_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_EMITENTE) VALUES (70, 9001)");
        // These three amounts are deducted from the voucher total along with the 500 advance: 1500
        // - 30 - 500 - 20 - 10 = 940. Changing one of them changes the balances expected in the
        // tests below.
        exec("INSERT INTO TRELM_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, VALOR_SEGURO_CARTA_FRETE, "
             "VALOR_PEDAGIO_CARTA_FRETE, VALOR_INSS_SUBCONTRATADO) VALUES (71, 70, 10, 20, 30)");
        voucher(1, 234, "52261222333444000181570010000002341000002341", 501);
        voucher(2, 567, "52261222333444000181570010000005671000005671", 502);
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down, so its queries do not outlive the
        // data they were opened on.
        janela_.reset();
        test::CTeTest::TearDown();
    }
    // An authorised CT-e of series 1 with a voucher of the subcontracted carrier.
    void voucher(int id, int numero, const char* chave, int sequencial)
    {
        cte(id, "4.00", 0, 1, chave, numero);
        exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'A', SUBCONTRATADO_ID_ENTIDADE = 9001, ID_CTE_VIAGEM_PEDIDO = 71, "
             "SUBCONTRATADO_ADIANTAMENTO = 500 WHERE ID_CTE = :ID",
             db::Params().set("ID", id));
        exec("INSERT INTO TRELM_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, TOTAL_SUBCONTRATACAO, "
             "VALOR_COMBINADO) VALUES (:S, :ID, 1500, 1500)",
             db::Params().set("S", sequencial).set("ID", id));
        // Puts the CT-e on list 15 of TRELM.CLAUSULA_IN, the list from which the window is filled.
        // A voucher therefore has to be created before abre is called.
        InsereClausulaIn(15, id);
    }
    // Replaces the current window with a new one, so SQL changes made beforehand are read again.
    // It returns void because the ASSERT macros leave the function with a plain return.
    void abre(std::initializer_list<int> marcados)
    {
        janela_ = std::make_unique<TF_eDoc>();
        ASSERT_TRUE(janela_->abreCTe(false));
        janela_->PageControl1->setCurrentWidget(janela_->TabSheetCTe);
        dataset::Query* q = janela_->Q_Cte;
        for (int id : marcados) {
            // Locate moves the dataset's cursor, and the edit that follows applies to the row it
            // stops on. A CT-e missing from the window fails here instead of marking another row.
            ASSERT_TRUE(q->locate("ID_CTE", id));
            q->edit();
            q->fieldByName("SEL").setValue(1);
            q->post();
        }
    }
    // Counts by the voucher's own number, not the CT-e id: voucher 501 belongs to CT-e 1.
    int emissoes(int sequencial)
    {
        return exec("SELECT COUNT(*) FROM TRELM_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = :S",
                    db::Params().set("S", sequencial))
            .value(0, 0)
            .toInt();
    }
    // The preview's pages, the window closed.
    void preview(test::ScriptedDialogs& d, report::Document& doc)
    {
        // Queued before printing and run when the dialog opens, so doc must outlive the print
        // call. The cast is unchecked: the dialog that reaches this handler has to be the preview,
        // which makes the order of queuing matter. Closing the window lets the print call return.
        d.modal([&doc](QDialog& w) {
            doc = static_cast<TF_Preview&>(w).document();
            w.close();
        });
    }
    static bool marcaDagua(const report::Document& doc)
    {
        return !doc.pages.at(0).textsContaining("Sem Valor").empty();
    }
    std::unique_ptr<TF_eDoc> janela_;
};

// The three runs share one window and build on each other: a first print, a draft, then a recorded
// copy. The issue count goes 1, 1, 2, so the runs cannot be reordered without changing the
// expected numbers.
TEST_F(CartaFreteTest, FirstPrintIsRecordedAndAListedUsersReprintIsADraftOrARecordedCopy)
{
    // Being in this table is what makes the reprint question appear for the current user; without
    // the row a reprint goes straight to the watermark.
    exec("INSERT INTO TRELM_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) VALUES (:U)", db::Params().set("U", UsuarioAtual()));
    abre({1});
    {
        test::ScriptedDialogs d;
        report::Document doc;
        preview(d, doc);
        janela_->imprimeCartaFrete(false);
        ASSERT_EQ(doc.pageCount(), 1);
        const report::Page& p = doc.pages[0];
        EXPECT_FALSE(marcaDagua(doc));
        // Series "1" and number "234" join to "1234", and nine zeros in front bring it to 13
        // digits.
        EXPECT_EQ(p.textsContaining("0000000001234").size(), 3u) << "series 1 and number 234, one per copy";
        for (const char* via : {"ADIANTAMENTO DE FRETE", "MOTORISTA"})
            EXPECT_NE(p.findText(via), nullptr) << via;
        EXPECT_EQ(p.findText("RODOVIARIO DE BENS"), nullptr) << "without a CIOT the third copy has no caption";
        EXPECT_NE(p.findText("CARTA FRETE"), nullptr);
        EXPECT_NE(p.findText("1.500,00"), nullptr);
        // 1500 - INSS 30 - advance 500 - toll 20 - insurance 10.
        EXPECT_EQ(p.textsContaining("940,00").size(), 2u) << "the balance on the driver and contract copies";
        EXPECT_EQ(emissoes(501), 1);
        EXPECT_TRUE(janela_->btnPreview->isEnabled());
    }
    // Answers the question and then takes the preview, in the order the dialogs open. The return
    // value tells whether the watermark was printed.
    const auto reimprime = [&](bool rascunho) {
        test::ScriptedDialogs d;
        QString pergunta;
        d.modal([&](QDialog& w) {
            pergunta = w.windowTitle();
            auto* caixa = w.findChild<QCheckBox*>("chkModoRascunho");
            // The box must start ticked, making the draft the default. The pointer is checked
            // first because findChild returns null when no such child exists.
            ASSERT_TRUE(caixa && caixa->isChecked());
            caixa->setChecked(rascunho);
            w.findChild<QPushButton*>("btnSim")->click();
        });
        report::Document doc;
        preview(d, doc);
        janela_->imprimeCartaFrete(false);
        EXPECT_EQ(pergunta, "Reimpressão de Carta frete");
        return marcaDagua(doc);
    };
    EXPECT_TRUE(reimprime(true));
    EXPECT_EQ(emissoes(501), 1) << "a draft is not recorded";
    EXPECT_FALSE(reimprime(false));
    EXPECT_EQ(emissoes(501), 2);
}

TEST_F(CartaFreteTest, AnUnlistedUserReprintsUnderTheWatermarkWithoutAQuestionAndNoAnswerPrintsNothing)
{
    // An issue row from another user is enough to make voucher 501 a reprint, so no earlier print
    // run is needed. Voucher 502 has no row and counts as a first print.
    exec("INSERT INTO TRELM_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, DATA, USUARIO) "
         "VALUES (99, 501, DATE '2026-12-01', 'OUTRO')");
    abre({1, 2});
    test::ScriptedDialogs d;
    report::Document primeira, segunda;
    preview(d, primeira); // the unprinted voucher first
    preview(d, segunda);
    janela_->imprimeCartaFrete(false);
    // Just two handlers were queued and both were used by previews, which leaves no room for a
    // reprint question.
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_FALSE(primeira.pages.at(0).textsContaining("0000000001567").empty());
    EXPECT_FALSE(marcaDagua(primeira));
    EXPECT_FALSE(segunda.pages.at(0).textsContaining("0000000001234").empty());
    EXPECT_TRUE(marcaDagua(segunda));
    // The 1 here is the row inserted at the start: the watermarked reprint added nothing. Voucher
    // 502 went from 0 to 1 through its first print.
    EXPECT_EQ(emissoes(501), 1);
    EXPECT_EQ(emissoes(502), 1);

    // A listed user answering No gets nothing printed and nothing recorded.
    exec("INSERT INTO TRELM_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) VALUES (:U)", db::Params().set("U", UsuarioAtual()));
    // Both vouchers now have an issue row, so the run holds only reprints and a single No is
    // queued for it.
    test::ScriptedDialogs nao;
    nao.modal([](QDialog& w) { w.findChild<QPushButton*>("btnNao")->click(); });
    janela_->imprimeCartaFrete(false);
    EXPECT_EQ(emissoes(501), 1);
    EXPECT_EQ(emissoes(502), 1);
}

TEST_F(CartaFreteTest, CiotTextsTheCarriersHeaderRuleOwnFleetAndUnauthorisedCTe)
{
    exec("UPDATE TRELM_FIS.CTE_VIAGEM_PEDIDO SET REGISTRO_CIOT = '987654321098'");
    // The issuer and the carrier parameter below are both set to 9001, which brings these CT-es
    // under the carrier's header rule.
    exec("UPDATE TRELM_FIS.CTE SET EMITENTE_ID_ENTIDADE = 9001");
    exec("UPDATE TRELM_VEN.PARAMETROS SET SEQUENCIAL_TRANSPORTADORA = 9001, RETIRAR_CABECALHO_CARTA_FRETE = 1 "
         "WHERE CODIGO_EMPRESA = 1");
    // CT-e 2 typed in normal mode is refused; a third of the own fleet prints nothing.
    exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 2");
    voucher(3, 890, "52261222333444000181570010000008901000008901", 503);
    // Must follow the voucher call, which sets the subcontracted carrier to 9001.
    exec("UPDATE TRELM_FIS.CTE SET SUBCONTRATADO_ID_ENTIDADE = 9002 WHERE ID_CTE = 3");
    abre({1, 2, 3});
    test::ScriptedDialogs d;
    // The refusal is queued before the preview because the check on the CT-e's status speaks up
    // before anything is shown. The second run passes only the start of this text, so ok accepts a
    // partial match.
    d.ok("O CT-e 567 Não esta com situação Autorizada! Por favor Verifique.");
    report::Document doc;
    preview(d, doc);
    janela_->imprimeCartaFrete(false);
    // Three CT-es are marked, but 2 is refused and 3 is own fleet, which leaves the single page of
    // CT-e 1.
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& p = doc.pages[0];
    EXPECT_EQ(p.textsContaining("REGISTRO NO CIOT: 987654321098").size(), 3u);
    EXPECT_NE(p.findText("RODOVIÁRIO DE BENS"), nullptr);
    EXPECT_EQ(p.findText("CONTRATO DE TRANSPORTES"), nullptr) << "the carrier takes the contract caption off";
    EXPECT_EQ(p.textsContaining("CNPJ:").size(), 3u) << "with a CIOT the header stays";
    EXPECT_EQ(emissoes(502), 0);
    EXPECT_EQ(emissoes(503), 0);

    // Without a CIOT the carrier's rule takes the header off.
    exec("UPDATE TRELM_FIS.CTE_VIAGEM_PEDIDO SET REGISTRO_CIOT = NULL");
    test::ScriptedDialogs d2;
    d2.ok("O CT-e 567");
    report::Document sem;
    preview(d2, sem);
    // A new window is needed to pick up the CIOT that was just cleared.
    abre({1, 2, 3});
    janela_->cartaFreteSemValor = false;
    // The first run recorded voucher 501; removing that row makes this run a first print again.
    exec("DELETE FROM TRELM_FIS.CTE_CARTA_FRETE_EMISSAO");
    janela_->imprimeCartaFrete(false);
    ASSERT_EQ(sem.pageCount(), 1);
    EXPECT_TRUE(sem.pages[0].textsContaining("CNPJ:").empty());
    EXPECT_EQ(sem.pages[0].findText("ADIANTAMENTO DE FRETE"), nullptr);
    // The memo without a CIOT is still printed, so the rule removes the header and captions but
    // not the body of the voucher.
    EXPECT_FALSE(sem.pages[0].textsContaining("NÃO VALE PARA RECEBIMENTO DE FRETE").empty());
}

TEST_F(CartaFreteTest, TheVoucherNumbersBarsAreItsEan13)
{
    abre({1});
    InsereClausulaIn(1, 1);
    InsereClausulaIn(6, 1);
    dataset::Query q(&sessao());
    // The argument is the key of the list filled just above, so the query returns only CT-e 1.
    q.setSql(edoc::SqlCartaFrete(6));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.valueAt(0, "NUMERO_CARTA_FRETE").toString(), "0000000001234");
    // The query works out the same 940 that the printed voucher shows. Whole amounts of this size
    // are exact in a double, so plain equality holds.
    EXPECT_EQ(q.valueAt(0, "SALDO_RECEBER").toDouble(), 940.0);
    // Two columns are enough to render the report, which ties the bars to the voucher number alone
    // and not to the database.
    report::TableData dados({"ID_CTE", "NUMERO_CARTA_FRETE"});
    dados.addRow({1, "0000000001234"});
    const report::Document doc = edoc::relatorioCartaFrete(dados, {}).render();
    int barras = 0;
    for (const report::PageItem& item : doc.pages.at(0).items)
        if (const auto* b = std::get_if<report::BarsItem>(&item)) {
            EXPECT_EQ(b->widths, report::barrasEAN13("0000000001234"));
            ++barras;
        }
    // One set of bars per copy. The count also keeps the test from passing when the loop finds no
    // bars at all.
    EXPECT_EQ(barras, 3);
}

// Adds fuel orders to trip 70. CT-e 1 reaches them through trip order 71, so the inherited
// vouchers also serve to open the window.
class AbastecimentoViagemTest : public CartaFreteTest {
protected:
    // With completar at 1 the order prints "COMPLETAR O TANQUE" and litros is passed as 0; with 0
    // it prints the quantity, as in "350 LITROS".
    void pedido(int id, const char* codigo, int completar, double litros, bool cancelado = false)
    {
        exec("INSERT INTO TRELM_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
             "CODIGO_PEDIDO, COMPLETAR_TANQUE, QUANTIDADE, DATA_CANCELAMENTO) VALUES (:ID, 70, :C, :T, :Q, :D)",
             db::Params()
                 .set("ID", id)
                 .set("C", codigo)
                 .set("T", completar)
                 .set("Q", litros)
                 .set("D", cancelado ? QVariant(QDateTime(QDate(2026, 12, 1), QTime())) : QVariant(), db::FieldType::DateTime));
    }
};

TEST_F(AbastecimentoViagemTest, ThreeOrdersPrintOnTwoSheetsWithTheDividerOnTheFirstAndThird)
{
    pedido(1, "12", 1, 0);
    pedido(2, "13", 0, 350);
    pedido(3, "14", 0, 120);
    // Three open orders at two to a sheet already need two sheets, and a fourth would fit on the
    // second. The page count cannot show that this one is left out, so its number is searched for
    // separately.
    pedido(4, "15", 0, 99, true);
    exec("UPDATE TRELM_VEN.ENTIDADE SET RG_INSCRICAO = '283456789'"
         " WHERE ID_ENTIDADE = (SELECT ID_EMITENTE FROM TRELM_FIS.CTE_VIAGEM WHERE ID_CTE_VIAGEM = 70)");
    abre({1});
    test::ScriptedDialogs d;
    report::Document doc;
    preview(d, doc);
    janela_->previewAbastecimentoViagem(false);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].textsContaining("Insc. Estadual: 28.345.678-9").size(), 2u) << "formatted, on each order";
    // The order code "12" is padded with zeros to five digits.
    EXPECT_NE(doc.pages[0].findText("00012"), nullptr);
    EXPECT_NE(doc.pages[0].findText("COMPLETAR O TANQUE"), nullptr);
    EXPECT_NE(doc.pages[0].findText("350 LITROS"), nullptr);
    EXPECT_NE(doc.pages[1].findText("00014"), nullptr);
    EXPECT_EQ(doc.pages[1].textsContaining("00015").size(), 0u) << "a cancelled order";
    // Dark grey is what tells the divider from the other lines on the sheet. The comparison adds 1
    // for a match and 0 otherwise.
    const auto divisorias = [](const report::Page& p) {
        int n = 0;
        for (const report::PageItem& item : p.items)
            if (const auto* l = std::get_if<report::LineItem>(&item))
                n += l->color == QColor(Qt::darkGray);
        return n;
    };
    // The first sheet holds two orders but one divider, so the second order draws none; the third
    // order brings its own on the next sheet.
    EXPECT_EQ(divisorias(doc.pages[0]), 1);
    EXPECT_EQ(divisorias(doc.pages[1]), 1);

    exec("DELETE FROM TRELM_FIS.CTE_VIAGEM_ABASTECIMENTO");
    test::ScriptedDialogs vazio;
    // With no orders left the message takes the place of the preview, so no preview handler is
    // queued.
    vazio.ok("Não foi Encontrado Dados para a Impressão!");
    janela_->previewAbastecimentoViagem(false);
}

// The demo trip: CT-e 38401 with a CIOT prints for the first time; 34513, printed before, is
// reprinted as a draft for a user who is not listed; the trip's three open fuel orders.
TEST_F(CartaFreteTest, TheDemoTripPrintsItsVouchersAndFuelOrders)
{
    // SetUp put CT-es 1 and 2 on this list; clearing it leaves the window with the two demo CT-es
    // only.
    exec("DELETE FROM TRELM.CLAUSULA_IN WHERE CHAVE = 15");
    InsereClausulaIn(15, 38401);
    InsereClausulaIn(15, 34513);
    abre({38401, 34513});
    test::ScriptedDialogs d;
    report::Document primeira, reimpressa, ordens;
    // The first print comes before the reprint, so the documents are queued in that order.
    preview(d, primeira);
    preview(d, reimpressa);
    janela_->imprimeCartaFrete(false);
    EXPECT_FALSE(primeira.pages.at(0).textsContaining("REGISTRO NO CIOT: 000123456789").empty());
    EXPECT_NE(primeira.pages.at(0).findText("TRANSPORTES PANTANAL LTDA"), nullptr);
    EXPECT_NE(primeira.pages.at(0).findText("QAB1C23"), nullptr);
    EXPECT_FALSE(marcaDagua(primeira));
    EXPECT_TRUE(marcaDagua(reimpressa));
    EXPECT_EQ(emissoes(38401), 1);

    // Both earlier handlers are used up by now, so the same script can take the fuel order preview
    // next.
    preview(d, ordens);
    janela_->previewAbastecimentoViagem(false);
    EXPECT_EQ(ordens.pageCount(), 2);
    EXPECT_NE(ordens.pages.at(0).findText("AUTO POSTO TREVO DO SUL LTDA"), nullptr);
    EXPECT_NE(ordens.pages.at(0).findText("OLEO DIESEL S10"), nullptr);
}

} // namespace
