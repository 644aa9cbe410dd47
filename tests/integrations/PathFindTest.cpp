// PathFind: the loading confirmed and the release requested in one press, the release queried
// and reverted, against a local fake platform.

#include "integrations/MonitoramentoRegras.h"
#include "tests/integrations/MonitoramentoFixture.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using integrations::CorDestaque;
using integrations::kVerde;
using integrations::kVermelho;

// Fixture with a fake platform whose answers are steered by three members. Tests set liberacao,
// reversao or estado, press a button through logica(), and check the state, the screen lines and
// the log rows.
class PathFindTest : public MonitoramentoTest {
protected:
    void SetUp() override
    {
        MonitoramentoTest::SetUp();
        // The members are read when a request arrives, so a test can change the outcome between
        // two presses without installing a new handler.
        platform.answerWith([this](const RecordedRequest& r) {
            FakeAnswer a;
            if (r.path == "/auth")
                a.body = R"({"token":"PF-TOKEN"})";
            else if (r.path == "/carregamento")
                a.body = R"({"ok":true})";
            else if (r.path == "/rotas/77/liberar")
                a.status = liberacao, a.body = R"({"ticket":"x"})";
            else if (r.path == "/rotas/77/liberacao")
                a.body = R"({"status":")" + estado + R"("})";
            else if (r.path == "/rotas/77/reverter")
                a.status = reversao, a.body = R"({"status":")" + estado + R"("})";
            return a;
        });
        // :idRoute stands for the route's id and is filled in by the client, so the fake sees
        // /rotas/77/liberar. Two of the resource names lead to that same path.
        console(80, platform.baseUrl(),
                {{"Authenticate", "/auth"}, {"confirmarCarregamento", "/carregamento"},
                 {"consultarliberacaoViagem", "/rotas/:idRoute/liberar"}, {"liberarViagem", "/rotas/:idRoute/liberar"},
                 {"consultaliberacaoViagem", "/rotas/:idRoute/liberacao"},
                 {"reverterliberacaoViagem", "/rotas/:idRoute/reverter"}});
        db().adminExec("update trelm_ven.parametros set layout_integracao = 'P'");
    }
    // Lists the calls since the fixture started, not since the last press, so later checks look at
    // back() or at the full list.
    std::vector<std::string> chamadas() const
    {
        std::vector<std::string> c;
        for (const auto& r : platform.requests())
            c.push_back(r.method + " " + r.path);
        return c;
    }
    FakeHttpServer platform;
    // The status code decides the outcome: 202 takes the trip to state 2, while 200 leaves it in
    // state 1.
    int liberacao = 202;
    int reversao = 200;
    std::string estado = "IN_PROGRESS";
};

// Follows one trip through states 2, 3 and 0. The order matters, since each press acts on the
// state left by the one before.
TEST_F(PathFindTest, EnviaResolveECancela)
{
    logica().btn_EnviaClick();
    EXPECT_EQ(chamadas(), (std::vector<std::string>{"POST /auth", "POST /carregamento", "POST /rotas/77/liberar"}));
    const auto req = platform.requests();
    // Compared as text, so member order and spacing count too.
    EXPECT_EQ(req[1].body, R"([{"idRoute":"77","pois":["A","B"]}])");
    EXPECT_EQ(req[1].header("Authorization"), "Bearer PF-TOKEN");
    EXPECT_EQ(req[2].body, "{}");
    EXPECT_EQ(status(), "2");
    EXPECT_TRUE(temLinha(QStringLiteral("Carregamento de Pedidos confirmado"), kVerde));

    // Still in progress: highlight line, no row, state 2. Then done: state 3 and its row.
    const int rows = linhasLog();
    linhas.clear();
    logica().btnCorrigeClick();
    EXPECT_TRUE(temLinha(QStringLiteral("Processo de Liberação Viagem pendente no Pathfind"), CorDestaque()));
    EXPECT_EQ(status(), "2");
    EXPECT_EQ(linhasLog(), rows);
    // The same button and request as before; only the platform's answer differs, and that moves
    // the state to 3.
    estado = "DONE";
    logica().btnCorrigeClick();
    EXPECT_EQ(status(), "3");
    EXPECT_EQ(admin("select identificador from trelm_mat.integracao_log order by id_integracao_log desc limit 1"),
              "Processo de Liberação de Viagem Concluído INCLUSÃO");

    // A revert refused with 409: the status line, state stays 3; then reverted: state 0.
    estado = "ERROR";
    // Code and body are both set to a refusal, and the line on the screen has to show the two of
    // them.
    reversao = 409;
    linhas.clear();
    logica().btnCancelaClick();
    EXPECT_TRUE(temLinha(QStringLiteral("statuscode: 409 error: {\"status\":\"ERROR\"}"), kVermelho));
    EXPECT_EQ(status(), "3");
    estado = "REVERTED";
    reversao = 200;
    logica().btnCancelaClick();
    EXPECT_EQ(status(), "0");
    // The whole log in order of writing. Five rows: the pending query and the refused revert left
    // none.
    EXPECT_EQ(admin("select string_agg(identificador, '|' order by id_integracao_log) from trelm_mat.integracao_log"),
              "Atualização Token INCLUSÃO|Confirmação de Careregamento Concluído INCLUSÃO|"
              "Liberação de Viagem Concluído INCLUSÃO|Processo de Liberação de Viagem Concluído INCLUSÃO|"
              "Processo de Cancelamento da Liberação de Viagem Concluído INCLUSÃO");
}

// A 200 counts as a failed release even though a ticket came back. The state stays at 1, from
// which the release can be requested again.
TEST_F(PathFindTest, LiberacaoRespondida200FicaNoEstado1)
{
    liberacao = 200;
    MonitoramentoViagens& m = logica();
    m.btn_EnviaClick();
    EXPECT_EQ(status(), "1");
    EXPECT_TRUE(temLinha(QStringLiteral("Atenção! Falha na Liberação da Viagem - {\"ticket\":\"x\"}"), kVermelho));
    // The row is marked pending in its identifier. The release has nothing of note in its body, so
    // json_envio keeps the url called.
    EXPECT_EQ(admin("select identificador || ' ' || situacao || ' ' || json_envio from trelm_mat.integracao_log "
                    "order by id_integracao_log desc limit 1"),
              "Liberação de Viagem Pendente INCLUSÃO Integração Concluida Apenas url: " + platform.baseUrl()
                  + "/rotas/77/liberar");
    // Resolve in state 1 asks for the release again.
    liberacao = 202;
    logica().btnCorrigeClick();
    EXPECT_EQ(status(), "2");
    // From state 1 the button posts the release again; from state 2 it would only query it.
    EXPECT_EQ(chamadas().back(), "POST /rotas/77/liberar");
}

} // namespace
} // namespace trelm::test
