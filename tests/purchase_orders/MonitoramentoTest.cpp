// Monitoring requests of an order's properties with a scripted service client: a new request
// through the priority dialog, the request id "0" that inserts nothing, the pending refusal, a
// refused request that no longer blocks, the refresh that fills the monitoring number, the
// consultation choosing the number's field by the request's property, and the result link.

#include "platform/dataset/Query.h"
#include "purchase_orders/MonitoramentoPropriedade.h"
#include "purchase_orders/U_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>

using namespace trelm;
using namespace trelm::purchase_orders;

namespace {

// Plain TEST rather than TEST_F, because both rules are pure functions that need neither the
// database nor the editor.
TEST(MonitoramentoRegras, PendingRequestsAndOpenableLinks)
{
    struct Caso {
        QVariant monitoramento, situacao, solicitacao;
        bool pendente;
    };
    // Without a monitoring number, situations 0 and 1 are pending. Situation 3 depends on the
    // request id: empty means not pending, "S1" means still pending. A null situation with an
    // empty id is pending too. The "M9" row changes number and situation together, so it does not
    // tell which of the two ends the wait.
    const Caso casos[] = {
        {QVariant(), 0, "S1", true},
        {QVariant(), 1, "S1", true},
        {"M9", 2, "S1", false},
        {QVariant(), 3, "", false},      // refused by the service: nothing to wait for
        {QVariant(), 3, "S1", true},
        {QVariant(), QVariant(), "", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SolicitacaoPendente(c.monitoramento, c.situacao, c.solicitacao), c.pendente)
            << c.situacao.toString().toStdString() << "/" << c.solicitacao.toString().toStdString();
    EXPECT_TRUE(LinkResultadoAbrivel("https://monitor.example.com/r/1.pdf"));
    // Blanks around the address are tolerated, and plain http to a numeric host counts as a web
    // address.
    EXPECT_TRUE(LinkResultadoAbrivel(" http://10.0.0.1/x.pdf "));
    // The last entry has the right scheme but no host, so looking at the prefix alone would not be
    // enough to refuse it.
    for (const char* ruim : {"file:///etc/passwd", "C:\\\\temp\\\\x.exe", "javascript:alert(1)", "", "https://"})
        EXPECT_FALSE(LinkResultadoAbrivel(QString::fromUtf8(ruim))) << ruim;
}

// Puts a scripted client in the place of the monitoring service. Each call is logged in pedidos
// and takes the next entry of respostas, so a test must fill respostas before the click that
// reaches the client, in the order of the calls.
class MonitoramentoTest : public test::EditorOrdemCompraTest {
protected:
    void SetUp() override
    {
        EditorOrdemCompraTest::SetUp();
        // These values come back in the requests: unit 7 as unidade_origem "7", and the CAR of
        // property 4, the one order 3003 uses, as car.
        db().adminExec("update trelm_pec.parametro_ordem_compra_gado set utiliza_integracao_niceplanet = 1,"
                       " niceplanet_codigo_unidade = 7 where codigo_empresa = 1;"
                       "update trelm_pec.propriedade_rural set numero_car = 'MS-5000-ABC' where id_propriedade_rural = 4");
        // Registering hands back the client that was in place, which is kept so that TearDown can
        // restore it.
        anterior_ = RegistraClienteMonitoramento([this](const ParametrosMonitoramento& p) {
            pedidos.push_back(p);
            // A call beyond the script fails the test here but still gets an empty answer, since
            // front() on an empty deque would be undefined behaviour.
            EXPECT_FALSE(respostas.empty());
            TMonitoramento r = respostas.empty() ? TMonitoramento{} : respostas.front();
            if (!respostas.empty())
                respostas.pop_front();
            return r;
        });
    }
    void TearDown() override
    {
        // The registered lambda captures this, so it has to be replaced before the test object
        // goes away.
        RegistraClienteMonitoramento(anterior_);
        EditorOrdemCompraTest::TearDown();
    }
    // Only the request's situation, its id and the monitoring number vary. The first argument
    // fills status_solicitacao, while status_monitoramento stays "1". The biome and the PDF link
    // are the same in every answer.
    static TMonitoramento resposta(const char* situacao, const char* id, const char* monitoramento = "")
    {
        TMonitoramento r;
        r.status_solicitacao = situacao;
        r.idSolicitacao = id;
        r.smessage = "Mensagem do servico";
        r.monitoramento = monitoramento;
        r.status_monitoramento = "1";
        r.data_conclusao = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        r.resultado["BIOMA"] = "Cerrado";
        r.resultado["LINK_PDF_RESULTADO"] = "https://monitor.example.com/r/1.pdf";
        return r;
    }
    // Scripts one passage through the priority dialog. The cast is to a reference, so another kind
    // of dialog in this place throws std::bad_cast instead of being driven by mistake.
    static void solicita(test::ScriptedDialogs& d)
    {
        d.modal([](QDialog& w) {
            auto& p = dynamic_cast<TF_OrdemCompraDetalhePrioridadeMonitoramento&>(w);
            EXPECT_TRUE(p.cmbPropriedade->isHidden()); // one candidate property
            p.edtObservacao->setPlainText("Lote de reposicao");
            p.btnSolicitar->click();
        });
    }
    // Counts in the table and not in the editor's grid, so a row is seen only once it has been
    // stored.
    int linhas() { return std::stoi(valor("select count(*) from trelm_pec.ordem_compra_monitoramento where id_ordem_compra_gado = 3003")); }

    std::deque<TMonitoramento> respostas;
    std::vector<ParametrosMonitoramento> pedidos;
    ObterMonitoramento anterior_;
};

TEST_F(MonitoramentoTest, NewRequestsPendingRefusalAndARefusedRequestThatNoLongerBlocks)
{
    // Three answers for four clicks: the fourth request is refused before the client is called,
    // which is why pedidos ends with three entries.
    respostas = {resposta("0", "0"), resposta("3", ""), resposta("0", "S1")};
    edita(
        3003,
        [&](TF_OrdemCompraDetalhe& e) {
            e.btnInserirSolicitacao->click(); // id "0": nothing stored
            EXPECT_EQ(linhas(), 0);
            e.btnInserirSolicitacao->click(); // refused by the service: stored in situation 3
            EXPECT_EQ(linhas(), 1);
            e.btnInserirSolicitacao->click(); // the refused one does not block
            EXPECT_EQ(linhas(), 2);
            // With S1 pending, the same button now offers to consult the request instead of making
            // one.
            EXPECT_EQ(e.btnSolicitarMonitoramento->text(), "Consultar Monitoramento");
            e.btnInserirSolicitacao->click(); // S1 waits for the service
            EXPECT_EQ(linhas(), 2);
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            // One dialog for each of the four clicks, the refused one included: the pending check
            // comes only after the priority dialog has been confirmed, so its message follows the
            // fourth.
            solicita(d);
            solicita(d);
            solicita(d);
            solicita(d);
            d.ok(QString::fromUtf8("Operação não permitida! Já existe uma Solicitação Pendente"));
            d.answer(ui::mrNo, "Dados alterados");
        });
    // ASSERT and not EXPECT, because the lines below index into the vector.
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].car, "MS-5000-ABC");
    EXPECT_EQ(pedidos[0].unidade_origem, "7");
    EXPECT_EQ(pedidos[0].observacao, "Lote de reposicao");
    EXPECT_EQ(pedidos[0].id_propriedade_rural, "4");
    // The lowest key is the refused request. The dash shows that the service's empty id was stored
    // as null, since coalesce would leave an empty string as it is and give "3|".
    EXPECT_EQ(valor("select situacao_solicitacao || '|' || coalesce(id_solicitacao, '-') from trelm_pec.ordem_compra_monitoramento"
                    " where id_ordem_compra_gado = 3003 order by id_ordem_compra_monitoramento limit 1"),
              "3|-");
}

TEST_F(MonitoramentoTest, RefreshFillsTheMonitoringNumberAndConsultationChoosesTheField)
{
    // A request in situation 0 with an id and no monitoring number, which is pending by
    // SolicitacaoPendente.
    db().adminExec("insert into trelm_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado,"
                   " id_propriedade_rural, id_solicitacao, situacao_solicitacao, data_solicitacao)"
                   " values (99001, 3003, 4, 'S1', 0, current_date)");
    // The first answer serves the refresh and the second the consultation. The different numbers
    // show which of the two wrote the field last.
    respostas = {resposta("2", "S1", "M77"), resposta("2", "S1", "M78")};
    edita(
        3003,
        [&](TF_OrdemCompraDetalhe& e) {
            // No priority dialog is scripted for this click, because a pending request is
            // consulted and not made anew.
            e.btnSolicitarMonitoramento->click(); // the open request is refreshed
            EXPECT_EQ(e.MainTable->fieldByName("NUMERO_MONITORAMENTO_TAC").asString(), "M77");
            // The number has arrived, so nothing is pending and the caption goes back to offering
            // a request.
            EXPECT_EQ(e.btnSolicitarMonitoramento->text(), "Solicitar Monitoramento");
            // The consultation stores the new answer on the main property's number.
            e.btnConsultarSolicitacao->click();
            EXPECT_EQ(e.MainTable->fieldByName("NUMERO_MONITORAMENTO_TAC").asString(), "M78");
            // Only web addresses are opened.
            QUrl aberto;
            // Replaces the opening of the address with a recorder, so no browser starts and the
            // last address passed on can be compared.
            e.abreEndereco = [&](const QUrl& u) {
                aberto = u;
                return true;
            };
            e.AbreLinkResultado("https://monitor.example.com/r/1.pdf");
            EXPECT_EQ(aberto.toString(), "https://monitor.example.com/r/1.pdf");
            // The refused link only brings up the message. The recorder keeps the earlier address
            // because it was not called again.
            e.AbreLinkResultado("file:///etc/passwd");
            EXPECT_EQ(aberto.toString(), "https://monitor.example.com/r/1.pdf");
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) { d.ok(QString::fromUtf8("não é um endereço da web")); });
    // Read after closing with no save question scripted: the consultation's number is in the
    // order's row without one.
    EXPECT_EQ(valor("select numero_monitoramento_tac from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3003"), "M78");
    // The biome comes from the answer's resultado map, and the request's own row also ends with
    // the second number.
    EXPECT_EQ(valor("select bioma || '|' || id_monitoramento from trelm_pec.ordem_compra_monitoramento"
                    " where id_ordem_compra_monitoramento = 99001"),
              "Cerrado|M78");
    ASSERT_EQ(pedidos.size(), 2u);
    // The refresh sends the stored request id to the service, while the consultation's call
    // carries property id "0".
    EXPECT_EQ(pedidos[0].idSolicitacao, "S1");
    EXPECT_EQ(pedidos[1].id_propriedade_rural, "0");
}

} // namespace
