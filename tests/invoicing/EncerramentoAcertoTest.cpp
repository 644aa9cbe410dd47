// Closing and releasing settlements: the cash check and the document scan as plain rules, the
// settlement document for the integration API against a golden file, and the header's close
// button and "e&Doc" offscreen against a local fake API and the outside ERP's stand-in hook.

#include "framework/login/U_LoginOrdemCompra.h"
#include "invoicing/AcertoPecuarista.h"
#include "invoicing/EncerramentoAcerto.h"
#include "invoicing/RegrasAcerto.h"
#include "platform/Settings.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/invoicing/DetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestSettings.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::invoicing;
using trelm::test::FakeHttpServer;

namespace {

// --- the cash check --------------------------------------------------------------------------

TEST(CaixaDisponivel, SharesInProportionWithTheRemainderOnTheFirstRow)
{
    // Each share is rounded to the cent, and the first row takes what rounding leaves over or
    // short. 100 over three equal rows gives 33.33 each, 99.99 in all, so the first becomes 33.34.
    // With 0.02 over three rows each share rounds up to 0.01, 0.03 in all, so the first drops to
    // 0. No rows give no shares.
    struct Caso {
        std::vector<double> valores;
        double total;
        std::vector<double> partes;
    } casos[] = {
        {{100, 100, 100}, 100, {33.34, 33.33, 33.33}},
        {{200, 100}, 10, {6.67, 3.33}},
        {{1, 1, 1}, 0.02, {0, 0.01, 0.01}},
        {{70, 30}, 0, {0, 0}},
        {{}, 10, {}},
    };
    for (const Caso& c : casos) {
        const std::vector<double> partes = RateiaProporcional(c.valores, c.total);
        // Stops before the loop, which indexes both lists by the length of the first.
        ASSERT_EQ(partes.size(), c.partes.size());
        for (std::size_t i = 0; i < partes.size(); ++i)
            EXPECT_NEAR(partes[i], c.partes[i], 0.0001) << c.total << " row " << i;
    }
}

TEST(CaixaDisponivel, TheAllowanceOfTheFirstDateShrinksWithEachInstalment)
{
    const QDate d1(2026, 3, 10), d2(2026, 3, 25);
    // A row holds the instalment's value, its date, the settlement's returns and Funrural totals,
    // and the cash of that date. Instalments draw in turn on the first date's cash: 1,000 - 600
    // leaves 400, so 400 passes and 500 is refused, although the message quotes the second date's
    // own 5,000. In the third case the net amounts 534 and 445 use up 979 exactly and pass, even
    // with no cash on the second date.
    struct Caso {
        const char* nome;
        std::vector<ParcelaCaixa> parcelas;
        const char* recusa; // nullptr: passes
    } casos[] = {
        {"both fit", {{600, d1, 0, 0, 1000}, {400, d2, 0, 0, 5000}}, nullptr},
        // The second has cash of its own on its date, but the first date's allowance is spent.
        {"second refused", {{600, d1, 0, 0, 1000}, {500, d2, 0, 0, 5000}},
         "Não foi possível encerrar o Acerto porque o Valor da Parcela com vencimento para 25/03/2026 excedeu o Caixa Disponível "
         "para esta data na empresa 1!\rValor Parcela: 500,00, Caixa Disponível: 5.000,00"},
        // Returns and Funrural come off each instalment in proportion: 600 - 60 - 6 and 500 - 50 - 5.
        {"net of returns and Funrural", {{600, d1, 110, 11, 979}, {500, d2, 110, 11, 0}}, nullptr},
        {"first refused", {{1200.5, d1, 0, 0, 1200}},
         "Não foi possível encerrar o Acerto porque o Valor da Parcela com vencimento para 10/03/2026 excedeu o Caixa Disponível "
         "para esta data na empresa 1!\rValor Parcela: 1.200,50, Caixa Disponível: 1.200,00"},
        {"no instalment", {}, nullptr},
    };
    for (const Caso& c : casos) {
        // An empty result means the settlement may close; otherwise it holds the message. The 1 is
        // the company named in that text.
        const auto recusa = ConfereCaixaDisponivel(c.parcelas, 1);
        if (c.recusa)
            EXPECT_EQ(recusa.value_or(QString()), QString::fromUtf8(c.recusa)) << c.nome;
        else
            EXPECT_FALSE(recusa) << c.nome << ": " << recusa.value_or(QString()).toStdString();
    }
}

// --- the documents before a release ------------------------------------------------------------

TEST(NotasAutorizadas, TheScanStopsAtAnUnsentDocumentAndTheLastWordStands)
{
    const QString autorizadas = QStringLiteral(
        "Atenção! Operação não permitida. Para Liberar o Acerto, cancele as Notas Fiscais, pois as mesmas estão Autorizadas!\r\r");
    // Each letter is the situation of one document, in scan order. The verdict is replaced at each
    // step, so "XA" ends in a refusal and "AX" does not. A "D" clears the verdict and stops the
    // scan: "AD" passes, and in "DA" the second document is never reached.
    struct Caso {
        const char* situacoes;
        bool recusa;
        QString texto;
    } casos[] = {
        {"A", true, autorizadas},
        {"G", true, QStringLiteral("Atenção! Operação não permitida. Existem notas denegadas!\r\r")},
        {"C", true, QStringLiteral("Atenção! Operação não permitida. Existem notas canceladas!\r\r")},
        {"DA", false, {}},  // "D" ends the scan at once
        {"AD", false, {}},
        {"AX", false, {}},  // another situation clears the verdict
        {"XA", true, autorizadas},
        {"", false, {}},
    };
    for (const Caso& c : casos) {
        // Turns the letters into documents numbered from 1, so their order in the string is the
        // order scanned.
        std::vector<DocumentoEletronico> docs;
        int n = 1;
        for (const char* s = c.situacoes; *s; ++s, ++n)
            docs.push_back({QString::number(n), QStringLiteral("NFE"), QStringLiteral("1"), QString(QLatin1Char(*s))});
        const VerificacaoNotas semLista = VerificaNotas(docs, false);
        EXPECT_EQ(semLista.recusa, c.recusa) << c.situacoes;
        // The text is compared for refusals only; what it holds after a pass is left open.
        if (c.recusa) {
            EXPECT_EQ(semLista.texto, c.texto) << c.situacoes;
        }
    }
    // With the list asked for, the text names the documents scanned and not just the one that
    // caused the refusal: document 12 has situation X and is still listed before 13.
    const VerificacaoNotas lista = VerificaNotas({{"12", "NFE", "1", "X"}, {"13", "NFE", "2", "A"}}, true);
    EXPECT_EQ(lista.texto, autorizadas + QStringLiteral("Numero Documento: 12 Espécie: NFE Série: 1\r"
                                                        "Numero Documento: 13 Espécie: NFE Série: 2\r"));
}

// --- with the database -------------------------------------------------------------------------

class EncerramentoTest : public test::DetalheTest {
protected:
    void SetUp() override
    {
        DetalheTest::SetUp();
        auto& settings = platform::Settings::instance();
        // Both overrides must stand before a test sends its first request, since they set the
        // terms on which the HTTP client talks to the local fake server.
        settings.setOverride("TRELM_HTTP_PLAIN_HOSTS", "localhost, 127.0.0.1");
        settings.setOverride("TRELM_HTTP_CA_FILE", FakeHttpServer::caFile());
        // The standing answer is a success; a test that needs a failure replaces it with
        // answerWith.
        api_.answer(200, R"({"status":"OK","message":"Documento recebido"})");
        // Takes the place of the manager window: the order's number is recorded instead, so tests
        // can check which order it was opened for and how many times.
        Janelas_Acerto().gerenciarOrdemCompra = [this](QWidget*, const QVariant& ordem) { gerenciador_ << ordem.toInt(); };
    }
    void TearDown() override
    {
        DetalheTest::TearDown();
    }

public:
    // Public because the free functions that prepare data get the fixture by reference and are not
    // members.
    void sql(const std::string& s) { db().adminExec(s); }

protected:
    // The webhook API at the fake peer; the outside ERP configured (its stand-in hook records).
    void ativaWebhook() { sql("update trelm_mat.integracao_api set url = '" + api_.baseUrl() + "/' where id_integracao_api = 1"); }
    void ativaErp() { sql("update trelm_mat.integracao_api set url = 'http://erp.local' where id_integracao_api = 2"); }
    // Gives the recorded calls in call order, each as key and operation: closing 6 and then 7
    // reads "6I,7I", releasing 3 reads "3D", and no call gives an empty string.
    std::string chamadasErp()
    {
        return valor("select coalesce(string_agg(chave || operacao, ',' order by id_chamada), '') from trelm_mat.erp_externo_chamada");
    }
    // Reads the table and not the form, so it shows what was really stored after a refusal or an
    // undone close.
    int encerrado(int acerto) { return std::stoi(valor("select encerrado from trelm_pec.acerto where id_acerto = " + std::to_string(acerto))); }
    // at() throws when fewer requests arrived, so a missing post fails the test instead of reading
    // past the end.
    nlohmann::json corpo(std::size_t i) { return nlohmann::json::parse(api_.requests().at(i).body); }

    FakeHttpServer api_;
    // Orders for which the manager was opened, one entry per opening.
    QList<int> gerenciador_;
};

// A settlement with documents of every source, its payment forms and items: settlement 901 of
// order 1003, and 902 whose only document is its own invoice.
void documentosDeTodasAsFontes(EncerramentoTest& t)
{
    // Settlement 901 gets one outgoing and one incoming return, one cancelled document of each
    // direction, and five settlement invoices. Of these, 999107 matches a producer invoice of the
    // order, 999110 one tied to it through a cattle receipt, and 999109 has no electronic invoice.
    // 999108 is not a settlement invoice but complements 88705. The figures agree: the items
    // 12,006 + 339.67 make the 12,345.67 of 88705, and the payments 600.25 + 400.25 make the net
    // 1,000.50. 902 loses its settlement-invoice rows and keeps only its own entry invoice.
    t.sql(R"(
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, numero_documento, especie, serie, cnpj_cpf_dest,
                                   data_emissao, valor_total, natureza_operacao, situacao) values
  (999201, 1, 88701, 'NFE', '1', '11222333000181', timestamp '2026-03-01 10:20:30', 100.5, '5201 - DEVOLUCAO', 'A'),
  (999203, 1, 88702, 'NFE', '1', '11222333000181', timestamp '2026-03-02 00:00:00', 50, '5201 - DEVOLUCAO', 'C'),
  (999202, 1, 88703, 'NFE', '1', null, null, null, '1201', 'A'),
  (999205, 1, 88705, 'NFE', '1', '11222333000181', timestamp '2026-03-05 08:00:00', 12345.67, '1901 - INDUSTRIALIZACAO', 'A'),
  (999206, 1, 88706, 'NFE', '1', '11222333000181', timestamp '2026-03-06 00:00:00', 200, '1101 - COMPRA', 'A'),
  (999207, 1, 88707, 'NFP', '3', '11222333000181', timestamp '2026-03-07 00:00:00', 300, '1101 - COMPRA', 'A'),
  (999210, 1, 88710, 'NFP', '4', '11222333000181', timestamp '2026-03-07 00:00:00', 300, '1101 - COMPRA', 'A'),
  (999204, 1, 88704, 'NFE', '1', '11222333000181', timestamp '2026-03-04 00:00:00', 400, '1101 - COMPRA', 'C'),
  (999208, 1, 88708, 'NFE', '1', '11222333000181', timestamp '2026-03-08 00:00:00', 10.25, '1101 - COMPLEMENTO', 'A'),
  (999211, 1, 555, 'NFE', '2', '11222333000181', timestamp '2026-02-01 00:00:00', 1, '1101', 'A'),
  (999212, 1, 88712, 'NFE', '1', '11222333000181', timestamp '2026-03-12 00:00:00', 99, '2901 - REMESSA', 'A');
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal) values (999101, 1, 999201), (999103, 1, 999203);
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, id_nota_fiscal,
                                    nota_complemento, serie_complemento) values
  (999102, 1, '88703', '1', 999202, null, null), (999104, 1, '88704', '1', 999204, null, null),
  (999105, 1, '88705', '1', 999205, null, null), (999106, 1, '88706', '1', 999206, null, null),
  (999107, 1, '88707', '3', 999207, null, null), (999110, 1, '88710', '4', 999210, null, null),
  (999108, 1, '88708', '1', 999208, 88705, '1'), (999109, 1, '88709', '1', null, null, null),
  (999112, 1, '88712', '1', 999212, null, null);
insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, data, situacao_acerto, encerrado, acerto_pessoa_juridica,
                              valor_liquido, adiantamento_compra, seq_nota_saida_devolucao, seq_nota_entrada_devolucao)
values (901, 1003, timestamp '2026-03-10 00:00:00', 'C', 0, 0, 1000.5, 200, 999101, 999102),
       (902, 1003, timestamp '2026-03-11 00:00:00', 'C', 0, 0, 99, null, null, null);
update trelm_pec.acerto set sequencial_nota_entrada = 999112 where id_acerto = 902;
delete from trelm_pec.acerto_nota_fiscal where id_acerto = 902;
insert into trelm_pec.acerto_nota_cancelada (id_acerto, sequencial_nota_entrada, sequencial_nota_saida) values
  (901, null, 999103), (901, 999104, null);
insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, sequencial_nota_entrada) values
  (999301, 901, 'J', 999105), (999302, 901, 'J', 999106), (999303, 901, 'J', 999107), (999304, 901, 'J', 999110), (999305, 901, 'J', 999109);
insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,
                                              sequencial_especie_titulo, data, valor, situacao_pagamento) values
  (90101, 901, 1, 1, timestamp '2026-03-25 00:00:00', 600.25, 'C'),
  (90102, 901, 2, 3, null, 400.25, 'X'),
  (90201, 902, 1, 1, timestamp '2026-03-25 00:00:00', 99, 'C');
insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) values (999401, 1003);
insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, numero_nota_fiscal_produtor,
                                            serie, especie) values (999501, 1003, 88707, '3', 'NFP');
insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_recebimento_gado, numero_nota_fiscal_produtor,
                                            serie, especie) values (999502, 999401, 88710, '4', 'NFP');
update trelm_pec.especie_gado set codigo_material_recebimento = 880011 where id_especie_gado = 1;
insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, quantidade, valor_unitario, total_item) values
  (999601, 999205, 'E1', 12, 1000.5, 12006), (999602, 999205, '4711', 1.5, null, 339.67), (999603, 999208, '4712', 1, 10.25, 10.25);
insert into trelm_nfe.nota_fiscal_cce (id_nota_fiscal_cce, id_nota_fiscal) values (999205, 999211);
)");
}

// Gives an empty string when the file cannot be opened, which the test reports apart from a
// mismatch. Trimming keeps a line break at the end of the file out of the comparison.
std::string golden()
{
    QFile f(QString::fromStdString(trelm::test::sourcePath("tests/invoicing/golden/AcertoPecuarista.json")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().trimmed().toStdString();
}

TEST_F(EncerramentoTest, TheSettlementDocumentMatchesItsGoldenFile)
{
    documentosDeTodasAsFontes(*this);
    // The resource has to be switched on first; without it the call answers "OK" and sends
    // nothing.
    ativaWebhook();
    TAcertoPecuarista acerto(sessao());
    EXPECT_EQ(acerto.Post_AcertoPecuarista(QStringLiteral("901"), QStringLiteral("I"), QStringLiteral("N")), "OK");
    ASSERT_EQ(api_.requests().size(), 1u);
    const test::RecordedRequest pedido = api_.requests()[0];
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_EQ(pedido.path, "/webhooks/acertoPecuarista");
    const std::string esperado = golden();
    // Prints the document that was sent, so that a missing golden file can be made from the test's
    // output.
    if (esperado.empty())
        ADD_FAILURE() << "no golden file; the document sent was:\n" << pedido.body;
    // Compared as text and not as parsed JSON, so key order, spacing and the form of numbers count
    // too.
    EXPECT_EQ(pedido.body, esperado);
    // The operation letter decides what is logged: "I" gives INCLUSÃO here, and "D" gives EXCLUSÃO
    // below along with "delete" in the document.
    EXPECT_EQ(valor("select identificador from trelm_mat.integracao_log where chave = '901'"), "INCLUSÃO");

    // The own invoice alone, when the settlement has no settlement-invoice row: "B" by its nature.
    EXPECT_EQ(acerto.Post_AcertoPecuarista(QStringLiteral("902"), QStringLiteral("D"), QStringLiteral("N")), "OK");
    // Request 0 was the post of settlement 901, so this one is at index 1.
    const nlohmann::json segundo = corpo(1);
    EXPECT_EQ(segundo["operacao"], "delete");
    ASSERT_EQ(segundo["dados"]["documentos"].size(), 1u);
    EXPECT_EQ(segundo["dados"]["documentos"][0]["tipo"], "B");
    EXPECT_EQ(segundo["dados"]["valor_total"], 99);
    EXPECT_EQ(valor("select identificador from trelm_mat.integracao_log where chave = '902'"), "EXCLUSÃO");
}

TEST_F(EncerramentoTest, TheDocumentsRefusalsAndTheResourceSwitchedOff)
{
    documentosDeTodasAsFontes(*this);
    TAcertoPecuarista acerto(sessao());
    // Switched off: nothing is read (an unknown settlement passes) and nothing is sent.
    EXPECT_EQ(acerto.Post_AcertoPecuarista(QStringLiteral("999999"), QStringLiteral("I"), QStringLiteral("N")), "OK");
    ativaWebhook();
    // Each settlement gets one step further than the one before: 903 has no payment form, while
    // 904 has one but only an invoice that counts as the order's producer invoice.
    sql("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) values (903, 1003, 0), (904, 1003, 0);"
        "insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor) values (90401, 904, 1);"
        // Only the order's producer invoice: no document.
        "insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, sequencial_nota_entrada)"
        " values (999401, 904, 'J', 999107)");
    // The refusals follow the order of the checks. 903 has no documents either, yet it is the
    // missing payment form that is reported, so that check comes before the one on documents.
    const std::pair<const char*, const char*> casos[] = {
        {"999999", "Acerto não localizado, verifique!"},
        {"903", "Acerto não existe forma de pagamento"},
        {"904", "Não foi encontrado documento para o acerto informado"},
    };
    for (const auto& [id, texto] : casos)
        EXPECT_EQ(acerto.Post_AcertoPecuarista(QString::fromLatin1(id), QStringLiteral("I"), QStringLiteral("N")),
                  QString::fromUtf8(texto));
    // Covers the call made while switched off as well: neither it nor the three refusals may reach
    // the server.
    EXPECT_TRUE(api_.requests().empty());
}

// Settlement 9 of order 2001 is a legal-entity settlement: the rancher's invoice of 60,450 and the
// settlement's own invoice (row "F") of the same value. Only the invoices entered for it weigh
// against its gross value, so it balances; a complement entered later is what is left over.
TEST_F(EncerramentoTest, ALegalEntitySettlementWeighsTheInvoicesEnteredNotItsOwn)
{
    // Confirms the starting point. Without an "F" row the next total would be right even if own
    // invoices were counted.
    EXPECT_EQ(valor("select count(*) from trelm_pec.acerto_nota_fiscal where id_acerto = 9 and tipo_nota = 'F'"), "1");
    // One invoice's worth: counting the "F" row too would give 120,900.
    EXPECT_DOUBLE_EQ(TotalNotasPessoaJuridica(9), 60450);
    EXPECT_DOUBLE_EQ(ValorSugeridoNFComplemento(9), 0);

    // The complement is entered with its entry invoice and an authorised electronic invoice behind
    // it.
    sql("insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao) values (999901, 2, 'A');"
        "insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, valor_total)"
        " values (999902, 2, 999901, 1000);"
        "insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, valor, sequencial_nota_entrada)"
        " values (999903, 9, 'C', 1000, 999902)");
    // 60,450 + 1,000. The invoices now exceed the gross value by 1,000, and the suggestion below
    // gives that gap as a positive figure.
    EXPECT_DOUBLE_EQ(TotalNotasPessoaJuridica(9), 61450);
    EXPECT_DOUBLE_EQ(ValorSugeridoNFComplemento(9), 1000);
}

// --- "e&Doc" -------------------------------------------------------------------------------

// Order 1006 with two open settlements: 6 (invoice printed) and 7 (its invoice cancelled, opened
// again here), with a payment form so its document can go.
void duasAbertas(EncerramentoTest& t)
{
    // The payment form is needed because a settlement without one is refused when its document is
    // built. Its due date is counted from the day of the run, so it stays 15 days ahead.
    t.sql("update trelm_pec.acerto set encerrado = 0, cancelado = 0 where id_acerto = 7;"
          "insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,"
          " sequencial_especie_titulo, data, valor, situacao_pagamento) values (701, 7, 1, 1, trunc(sysdate()) + 15, 10, 'C')");
}

TEST_F(EncerramentoTest, EdocClosesEveryOpenSettlementPostsEachAndOpensTheManagerOnce)
{
    duasAbertas(*this);
    ativaWebhook();
    ativaErp();
    // The form is opened after the data and both integrations are set up, so it loads settlements
    // 6 and 7 as open.
    TF_FaturamentoDetalhe& h = abre(1006);
    test::ScriptedDialogs dialogos;
    h.B_eDoc->click();
    // Nothing was scripted, and the empty list shows that "e&Doc" closed both settlements without
    // asking or warning.
    EXPECT_EQ(dialogos.texts(), QStringList());
    EXPECT_EQ(encerrado(6), 1);
    EXPECT_EQ(encerrado(7), 1);
    ASSERT_EQ(api_.requests().size(), 2u);
    EXPECT_EQ(corpo(0)["operacao"], "insert");
    EXPECT_EQ(corpo(0)["documento"], "AcertoPecuarista");
    // The posts go out in the order the settlements are closed, 6 before 7.
    EXPECT_EQ(corpo(0)["id_integracao"], 6);
    EXPECT_EQ(corpo(1)["id_integracao"], 7);
    EXPECT_EQ(conta("trelm_mat.integracao_log where chave in ('6', '7')"), 2);
    EXPECT_EQ(chamadasErp(), "6I,7I");
    // Two settlements closed but a single entry: the manager opens once for the order and not once
    // per settlement.
    EXPECT_EQ(gerenciador_, QList<int>{1006});
    EXPECT_EQ(h.B_Encerrar->text(), "&Liberar");

    // All closed: the manager opens at once.
    gerenciador_.clear();
    h.B_eDoc->click();
    // Still the two posts of the first click, so settlements already closed are not sent again.
    EXPECT_EQ(api_.requests().size(), 2u);
    EXPECT_EQ(gerenciador_, QList<int>{1006});
}

TEST_F(EncerramentoTest, AWebhookFailureOnTheSecondSettlementUndoesThatCloseOnly)
{
    duasAbertas(*this);
    ativaWebhook();
    ativaErp();
    int n = 0;
    // Accepts the first post and fails each later one. The status line increments the counter and
    // the body line reads it afterwards, so the two must keep this order.
    api_.answerWith([&n](const test::RecordedRequest&) {
        test::FakeAnswer a;
        a.status = ++n == 1 ? 200 : 500;
        a.body = n == 1 ? R"({"status":"OK","message":"recebido"})" : R"({"status":"Erro","message":"falhou"})";
        return a;
    });
    TF_FaturamentoDetalhe& h = abre(1006);
    test::ScriptedDialogs dialogos;
    dialogos.ok(QStringLiteral("Erro ao comunicar com o WebHooks"));
    h.B_eDoc->click();
    // Settlement 6 was closed and posted before 7 was tried, so the later failure does not reopen
    // it.
    EXPECT_EQ(encerrado(6), 1);
    EXPECT_EQ(encerrado(7), 0);
    // The hook's record of the refused close went with it.
    EXPECT_EQ(chamadasErp(), "6I");
    // The manager opens only after the whole run succeeds, so one failed settlement is enough to
    // keep it shut.
    EXPECT_TRUE(gerenciador_.isEmpty());
}

// Settlement 6 with a return line and its outgoing return invoice in that situation.
std::string devolucaoDoAcerto6(const std::string& situacao)
{
    // Only builds the SQL: it is called while the table of cases below is initialised, before main
    // runs and so before any fixture exists. The invoice and its outgoing record are inserted
    // before the settlement is pointed at them.
    return "insert into trelm_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, valor_total) values (999001, 6, 10);"
           "insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, numero_documento, especie, serie, situacao)"
           " values (999250, 1, 88750, 'NFE', '1', '" + situacao + "');"
           "insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal) values (999150, 1, 999250);"
           "update trelm_pec.acerto set seq_nota_saida_devolucao = 999150 where id_acerto = 6";
}

// `nome` becomes the end of the test's name, `prepara` is SQL run on top of the two open
// settlements, `mensagem` may be just a part of the text shown, and `abertos` lists the
// settlements that must still be open afterwards.
struct RecusaEdoc {
    const char* nome;
    int ordem;
    std::string prepara;
    QString mensagem;
    std::vector<int> abertos;
};

// Most cases spoil one settlement and expect both to stay open. "valida_acerto" shows why: only 7
// has a negative net value, yet 6 may not close either, so the checks run over all open
// settlements before the first close. The advance case uses order 1003, whose open settlement is
// 2.
const RecusaEdoc kRecusasEdoc[] = {
    {"sem_lote", 1006, "delete from trelm_pec.acerto_lote where id_acerto = 6",
     QStringLiteral("Atenção! Não existe Lote Abatido vinculado a este acerto. Por favor verifique!"), {6, 7}},
    {"adiantamento_nao_descontado", 1003,
     "update trelm_pec.parametros set obrigatorio_desc_adiantamento = 1 where codigo_empresa = 1",
     QStringLiteral("não foi descontado o valor total dos Adiantamentos"), {2}},
    {"valida_acerto", 1006, "update trelm_pec.acerto set valor_liquido = -1 where id_acerto = 7",
     QStringLiteral("tem valor líquido negativo"), {6, 7}},
    {"devolucao_cancelada", 1006, devolucaoDoAcerto6("C"),
     QStringLiteral("A NF de Devolução (S) está cancelada, portanto o Acerto não pode ser encerrado"), {6, 7}},
    {"devolucao_denegada", 1006, devolucaoDoAcerto6("R"),
     QStringLiteral("A NF de Devolução (S) está denegada, portanto o Acerto não pode ser encerrado"), {6, 7}},
    // The e-document manager marks a denied document "G".
    {"devolucao_denegada_pelo_gerenciador", 1006, devolucaoDoAcerto6("G"),
     QStringLiteral("A NF de Devolução (S) está denegada, portanto o Acerto não pode ser encerrado"), {6, 7}},
};

class RecusasEdocTest : public EncerramentoTest, public ::testing::WithParamInterface<RecusaEdoc> {};

TEST_P(RecusasEdocTest, EdocStopsBeforeClosingWhatItsChecksRefuse)
{
    const RecusaEdoc& c = GetParam();
    // Only the outside ERP is switched on, so that the empty record below means the hook was not
    // called rather than not configured.
    ativaErp();
    duasAbertas(*this);
    // Runs after duasAbertas and before the form opens, so it has the last word on the data the
    // form loads.
    sql(c.prepara);
    TF_FaturamentoDetalhe& h = abre(c.ordem);
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok(c.mensagem);
        h.B_eDoc->click();
    }
    for (int id : c.abertos)
        EXPECT_EQ(encerrado(id), 0) << id;
    // The refusal comes before the hook is told about any settlement, so there is no record to
    // undo.
    EXPECT_EQ(chamadasErp(), "");
    EXPECT_TRUE(gerenciador_.isEmpty());
}

// Names each test after its case, so a failure shows for instance "sem_lote" instead of an index.
// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, RecusasEdocTest, ::testing::ValuesIn(kRecusasEdoc),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- the close button ------------------------------------------------------------------------

class LiberacaoTest : public EncerramentoTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the statements below already use its database.
        EncerramentoTest::SetUp();
        // A database role belongs to the whole server, so a fixed name would clash with another
        // run. Twelve hexadecimal digits of a new UUID keep it distinct and valid without quotes.
        papel_ = "trelm_lib_" + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
        sql("create role " + papel_ + " login password 'Libera-Acerto1'; grant trelm_user to " + papel_);
        // The session's user may release; the supervisor who logs in has no right of his own.
        sql("insert into trelm_rh.funcionario (codigo_funcionario, nome, username, liberar_acerto) values"
            " (9001, 'SESSAO', upper('" + test::setting("TRELM_TEST_USER") + "'), 1), (9002, 'SUPERVISOR', upper('" + papel_ +
            "'), 0)");
    }
    void TearDown() override
    {
        // The role is a server object and not a row in the test's tables, so it is dropped by
        // name, while the fixture is still up.
        db().adminExec("drop role if exists " + papel_);
        EncerramentoTest::TearDown();
    }
    // Answers the second login with the supervisor's name and password.
    void login(test::ScriptedDialogs& dialogos) { login(dialogos, papel_, "Libera-Acerto1"); }
    // A password that does not match is refused and the dialog cancelled.
    static void login(test::ScriptedDialogs& dialogos, const std::string& usuario, const std::string& senha)
    {
        // The name and password are captured by value because the script runs later, when the
        // dialog opens, and by then this function has returned.
        dialogos.modal([usuario, senha](QDialog& d) {
            // Casting to a reference throws if another dialog turns up, so the script cannot type
            // into the wrong form.
            auto& l = dynamic_cast<TF_LoginOrdemCompra&>(d);
            l.Edit1->setText(QString::fromStdString(usuario));
            l.Edit2->setText(QString::fromStdString(senha));
            l.B_Ok->click();
            // A refused login leaves the dialog open. It has to be cancelled here, or the modal
            // loop would never end.
            if (l.isVisible())
                l.B_Cancel->click();
        });
    }
    // The supervisor's role, created in SetUp under a new name for each test.
    std::string papel_;
};

TEST_F(LiberacaoTest, ReleaseOnlyForTheSessionUsersRightAfterTheDocumentChecksAndALogin)
{
    ativaWebhook();
    ativaErp();
    TF_FaturamentoDetalhe& h = abre(1004); // settlement 3, closed
    ASSERT_TRUE(posicionaAcerto(3));
    EXPECT_EQ(h.B_Encerrar->text(), "&Liberar");
    EXPECT_EQ(h.B_Encerrar->toolTip(), "Libera Acerto");

    // A closed slaughter map: refused before anything else.
    sql("insert into trelm_pcp.sigsif_apuracao_abate (id_sigsif_apuracao_abate, codigo_empresa, data_abate, fechamento_data, situacao)"
        " select 1, 1, l.data, trunc(sysdate()), 'F' from trelm_pec.lote_abate l where l.id_lote_abate = 10041;"
        "insert into trelm_pcp.sigsif_apuracao_abate_lote (id_sigsif_apuracao_abate_lote, id_lote_abate, id_sigsif_apuracao_abate)"
        " values (1, 10041, 1)");
    {
        test::ScriptedDialogs dialogos;
        // The message is the only entry: no login is scripted, so the refusal has to come before
        // the login dialog.
        dialogos.ok(QStringLiteral("Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF"));
        h.B_Encerrar->click();
    }
    // Reopens the map so that the next click gets as far as the document check.
    sql("update trelm_pcp.sigsif_apuracao_abate set situacao = 'A'");

    // An authorised document: its message with the list, and no login.
    const std::string nf = "(select ne.id_nota_fiscal from trelm_mat.nota_entrada ne where ne.sequencial_nota_entrada = 5003)";
    sql("update trelm_nfe.nota_fiscal set situacao = 'A' where id_nota_fiscal = " + nf);
    {
        test::ScriptedDialogs dialogos;
        // Matches the end of the refusal and the start of the list, so it also shows that the
        // button asks for the version with the document numbers.
        dialogos.ok(QStringLiteral("pois as mesmas estão Autorizadas!\r\rNumero Documento: "));
        h.B_Encerrar->click();
    }
    // A "D" ends the document scan without a refusal, so from here on the clicks reach the login.
    sql("update trelm_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = " + nf);

    // The session user without the right: a supervisor's login does not lend him his.
    sql("update trelm_rh.funcionario set liberar_acerto = 0 where codigo_funcionario = 9001;"
        "update trelm_rh.funcionario set liberar_acerto = 1 where codigo_funcionario = 9002");
    {
        test::ScriptedDialogs dialogos;
        // The login itself succeeds; the refusal for the missing right comes after it, so the two
        // are scripted in this order.
        login(dialogos);
        dialogos.ok(QStringLiteral("Usuário sem permissão para esta operação!"));
        h.B_Encerrar->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    }
    EXPECT_EQ(encerrado(3), 1);
    // None of the three refusals so far may leave a trace: no document posted and, below, no call
    // to the hook.
    EXPECT_TRUE(api_.requests().empty());
    EXPECT_EQ(chamadasErp(), "");

    // With the right, a failed login asks nothing and releases nothing.
    sql("update trelm_rh.funcionario set liberar_acerto = 1 where codigo_funcionario = 9001;"
        "update trelm_rh.funcionario set liberar_acerto = 0 where codigo_funcionario = 9002");
    {
        test::ScriptedDialogs dialogos;
        login(dialogos, papel_, "senha-errada");
        // Shown from inside the login dialog, so it is queued behind that dialog's own entry. The
        // dialog is cancelled once the message is closed.
        dialogos.ok(QStringLiteral("Senha e usuário não combinam !"));
        h.B_Encerrar->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    }
    EXPECT_EQ(encerrado(3), 1);

    // With the right and another account's login (one without the right): released, the
    // document posted as a deletion, the hook told.
    {
        test::ScriptedDialogs dialogos;
        // The supervisor no longer has the right, and that does not matter: the login only has to
        // be valid, while the right is the session user's.
        login(dialogos);
        dialogos.yes(QStringLiteral("Deseja liberar o Acerto selecionado? "));
        dialogos.ok(QStringLiteral("Acerto Liberado! "));
        h.B_Encerrar->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    }
    EXPECT_EQ(encerrado(3), 0);
    // Releasing also clears uso_interno on the settlement's entry invoice; coalesce turns the null
    // into a text that can be compared.
    EXPECT_EQ(valor("select coalesce(uso_interno, 'null') from trelm_mat.nota_entrada where sequencial_nota_entrada = 5003"), "null");
    // The first post of the whole test, which confirms that the four refused clicks sent nothing.
    ASSERT_EQ(api_.requests().size(), 1u);
    EXPECT_EQ(corpo(0)["operacao"], "delete");
    EXPECT_EQ(chamadasErp(), "3D");
    // The button's caption and hint follow the settlement's state, so the same button now offers
    // to close it.
    EXPECT_EQ(h.B_Encerrar->text(), "&Encerrar");
    EXPECT_EQ(h.B_Encerrar->toolTip(), "Encerra Acerto");

    // And closed again by the button, without the hook.
    {
        // No answer is scripted, since closing through the button asks for neither a login nor a
        // confirmation here.
        test::ScriptedDialogs dialogos;
        h.B_Encerrar->click();
    }
    EXPECT_EQ(encerrado(3), 1);
    // Request 0 was the deletion sent on release; closing again posts the settlement as an
    // insertion.
    EXPECT_EQ(corpo(1)["operacao"], "insert");
    EXPECT_EQ(chamadasErp(), "3D");

    // The session user with the right and his own login: released.
    {
        test::ScriptedDialogs dialogos;
        // Uses the account the test session itself runs under, taken from the test settings, so
        // that the login and the session are the same user.
        login(dialogos, test::setting("TRELM_TEST_USER"), test::setting("TRELM_TEST_PASSWORD"));
        dialogos.yes(QStringLiteral("Deseja liberar o Acerto selecionado? "));
        dialogos.ok(QStringLiteral("Acerto Liberado! "));
        h.B_Encerrar->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    }
    EXPECT_EQ(encerrado(3), 0);
}

TEST_F(EncerramentoTest, TheCloseButtonRefusesAnInstalmentAboveTheDaysCash)
{
    duasAbertas(*this);
    // Turns the cash check on for company 1 and leaves 1.00 available, so an instalment of any
    // ordinary size is above it.
    sql("update trelm_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 1;"
        "update trelm_pec.alcada_compra_diaria set caixa_disponivel = 1 where codigo_empresa = 1");
    TF_FaturamentoDetalhe& h = abre(1006);
    ASSERT_TRUE(posicionaAcerto(6));
    {
        test::ScriptedDialogs dialogos;
        // Matches the end of the sentence only, so the test does not depend on the instalment's
        // due date or amount.
        dialogos.ok(QStringLiteral("excedeu o Caixa Disponível para esta data na empresa 1!"));
        h.B_Encerrar->click();
    }
    EXPECT_EQ(encerrado(6), 0);
}

} // namespace

namespace {

TEST_F(EncerramentoTest, ARefusingOutsideErpEndsEdocWithThatSettlementUnchanged)
{
    duasAbertas(*this);
    ativaWebhook();
    ativaErp();
    sql("insert into trelm_mat.erp_externo_falha (chave, operacao, mensagem) values ('7', 'I', 'Fornecedor bloqueado no ERP')");
    TF_FaturamentoDetalhe& h = abre(1006);
    {
        test::ScriptedDialogs dialogos;
        // The ERP's own message reaches the user, where a failed webhook gives a general one.
        dialogos.ok(QStringLiteral("Fornecedor bloqueado no ERP"));
        h.B_eDoc->click();
    }
    EXPECT_EQ(encerrado(6), 1);
    EXPECT_EQ(encerrado(7), 0);
    // The hook is asked before the document is posted, so its refusal keeps settlement 7 from
    // being sent at all. When the webhook fails instead, the hook has already been called and its
    // record must be undone.
    EXPECT_EQ(api_.requests().size(), 1u); // only settlement 6 was posted
    EXPECT_EQ(chamadasErp(), "6I");
    EXPECT_TRUE(gerenciador_.isEmpty());
}

TEST_F(EncerramentoTest, ReturnsWithoutDocumentsGetTheirInvoicesBeforeTheChecks)
{
    // A second settlement of order 1006, with a batch and a return line but no invoice yet; the
    // first one is closed.
    sql("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, id_propriedade_rural, data, usuario, situacao_acerto,"
        " cancelado, encerrado, acerto_pessoa_juridica, aliquota_funrural, aliquota_fundepec, valor_bruto, valor_liquido,"
        " valor_funrural, adiantamento_compra, devolucao_financeira, sequencial_categoria_entrada)"
        " select 905, id_ordem_compra_gado, id_propriedade_rural, data, usuario, 'C', 0, 0, 0, aliquota_funrural,"
        " aliquota_fundepec, valor_bruto, valor_liquido, valor_funrural, 0, devolucao_financeira, sequencial_categoria_entrada"
        " from trelm_pec.acerto where id_acerto = 6;"
        "update trelm_pec.acerto set encerrado = 1 where id_acerto = 6;"
        "insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (999905, 905, 10061);"
        "insert into trelm_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, id_especie_gado, quantidade, tipo,"
        " valor_unitario, valor_total) values (999002, 905, 2, 2, 'C', 2450.00, 4900.00)");
    // Opened once settlement 905 is in place, so that it is the open one the button works on.
    TF_FaturamentoDetalhe& h = abre(1006);
    {
        test::ScriptedDialogs dialogos;
        // Generated; the close then stops at the payables check, declined.
        dialogos.no(QStringLiteral("O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!"));
        h.B_eDoc->click();
    }
    // 905 was inserted with a return line of 2 x 2,450.00 = 4,900.00 and no return invoice. The
    // link is now filled although the close was declined, so the generated invoice stays and is
    // not undone with it.
    EXPECT_NE(valor("select coalesce(seq_nota_saida_devolucao::text, 'null') from trelm_pec.acerto where id_acerto = 905"), "null");
    EXPECT_EQ(encerrado(905), 0);
    EXPECT_TRUE(gerenciador_.isEmpty());
}

} // namespace
