// Trafegus registers and trip against a local fake platform; authentication and the call log of
// the token platforms; the window driven unshown as the e-document manager drives it.

#include "edoc/JanelasEdoc.h"
#include "integrations/MonitoramentoRegras.h"
#include "integrations/Registro.h"
#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "tests/integrations/MonitoramentoFixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

#include <nlohmann/json.hpp>

#include <map>

namespace trelm::test {
namespace {

using integrations::kPreto;
using integrations::kVerde;
using integrations::kVermelho;

// A Trafegus platform: GET searches by key, POST insertions, POST trip, PUT trip status. It knows
// what the test puts in `conhecidos` (path -> answer) and answers every other search with {}.
struct TrafegusFake {
    FakeHttpServer http;
    std::map<std::string, FakeAnswer> respostas;
    TrafegusFake()
    {
        http.answerWith([this](const RecordedRequest& r) {
            auto it = respostas.find(r.method + " " + r.path);
            if (it != respostas.end())
                return it->second;
            FakeAnswer a;
            if (r.method == "GET")
                a.body = "{}";
            else if (r.path == "/veiculos")
                a.body = R"({"codigo_veiculo":"V77"})";
            else if (r.path == "/motoristas")
                a.body = R"({"codigo_motorista":"M55"})";
            else if (r.path == "/ajudantes")
                a.body = R"({"codigo_rariridoza":"A99"})";
            else if (r.path == "/transportadores")
                a.body = R"({"codigo_transportador":"T1"})";
            else if (r.path == "/viagens")
                a.body = R"({"viagem":{"cod_viagem":8801}})";
            else if (r.method == "PUT") {
                a.status = 201;
                a.body = R"({"status":"ok"})";
            }
            return a;
        });
    }
    std::vector<std::string> chamadas() const
    {
        std::vector<std::string> c;
        for (const auto& r : http.requests())
            c.push_back(r.method + " " + r.target);
        return c;
    }
};

class TrafegusTest : public MonitoramentoTest {
protected:
    void SetUp() override
    {
        MonitoramentoTest::SetUp();
        console(70, fake.http.baseUrl(),
                {{"Authenticate", "/login"}, {"BuscarVeiculo", "/veiculos/"}, {"EnviarVeiculo", "/veiculos"},
                 {"BuscarMotorista", "/motoristas/"}, {"EnviarMotorista", "/motoristas"},
                 {"BuscarAjudante", "/ajudantes/"}, {"EnviarAjudante", "/ajudantes"},
                 {"BuscarTransportador", "/transportadores/"}, {"EnviarTransportador", "/transportadores"},
                 {"InserirViagem", "/viagens"}, {"AtualizarViagem", "/viagens/:id_viagem/status"},
                 {"cancelarViagem", "/viagens/:id_viagem/status"}, {"enviarViagem", "/viagens"}},
                "trafegus", "tr@f:senha");
    }
    TrafegusFake fake;
};

TEST_F(TrafegusTest, EnviaRegistraTudoEnviaAViagemEEfetiva)
{
    MonitoramentoViagens& m = logica();
    m.btn_EnviaClick();

    EXPECT_EQ(fake.chamadas(), (std::vector<std::string>{
                                   "GET /veiculos/ABC1D23",
                                   "POST /veiculos",
                                   "GET /motoristas/123.456.789-00",
                                   "POST /motoristas",
                                   "GET /ajudantes/987.654.321-00",
                                   "POST /ajudantes",
                                   "GET /transportadores/22.222.222%2F0001-22",
                                   "POST /transportadores",
                                   "POST /viagens",
                                   "PUT /viagens/8801/status",
                               }));
    const auto req = fake.http.requests();
    for (const auto& r : req) {
        EXPECT_EQ(r.header("X-App-Trafegus"), "321");
        // "trafegus:tr@f:senha" in Base64
        EXPECT_EQ(r.header("Authorization"), "Basic dHJhZmVndXM6dHJAZjpzZW5oYQ==");
    }
    EXPECT_EQ(req[1].body, R"({"veiculo":[{"placa":"ABC1D23","tipo_veiculo":"2"}]})");
    EXPECT_EQ(req[3].body, R"({"motorista":[{"cpf_motorista":"123.456.789-00","nome":"JOAO MOTORISTA"}]})");
    EXPECT_EQ(req[5].body, R"({"ajudante":[{"cpf_ajudante":"987.654.321-00","nome":"PEDRO AJUDANTE"}]})");
    EXPECT_EQ(req[7].body, R"({"transportador":[{"documento_transportador":"22.222.222/0001-22","tipo_pessoa":"pjur",)"
                           R"("nome":"TRANSPORTES MODELO LTDA","razao_social":"TRANSPORTES MODELO LTDA"}]})");
    EXPECT_EQ(req[8].header("Content-Type"), "application/json");
    EXPECT_EQ(req[9].body, R"( {"status_viagem": {"id_novo_status": 1}})");

    EXPECT_EQ(status(), "2");
    EXPECT_EQ(admin("select id_viagem_trafegus from trelm_ven.romaneio where sequencial_romaneio = 5001"), "8801");
    EXPECT_EQ(admin("select id_integracao_trafegus from trelm_fro.equipamento where codigo_equipamento = 31"), "V77");
    EXPECT_EQ(admin("select id_motorista_trafegus from trelm_rh.funcionario where codigo_funcionario = 11"), "M55");
    EXPECT_EQ(admin("select id_motorista_trafegus from trelm_rh.funcionario where codigo_funcionario = 12"), "A99");
    EXPECT_TRUE(m.vViagemFaturada);
    EXPECT_FALSE(m.vErro);
    EXPECT_TRUE(temLinha(QStringLiteral("Veículo não encontrado, iniciando inclusão do veículo"), kPreto));
    EXPECT_TRUE(temLinha(QStringLiteral("Ajudante não encontrado, iniciando inclusão do ajudante"), kVerde));
    EXPECT_TRUE(temLinha(QStringLiteral("Viagem enviado com sucesso!"), kVerde));
    EXPECT_TRUE(temLinha(QStringLiteral("Viagem Efetivada com sucesso!"), kVerde));

    // Log rows: the insertions, the helper's answer, the trip and its effect; none holds the password.
    EXPECT_EQ(admin("select string_agg(identificador || ' ' || situacao || ' ' || coalesce(mensagem_retorno, ''), '|' "
                    "order by id_integracao_log) from trelm_mat.integracao_log"),
              "EnviarVeiculo Placa: ABC1D23 INCLUSÃO Integração Concluida Sucesso|"
              "EnviarMotorista Romaneio: 5001 INCLUSÃO Integração Concluida Sucesso|"
              // The helper's calls leave the answer message as the driver's left it.
              "BuscarAjudante Romaneio:5001 CONSULTA Integração Concluida Sucesso|"
              "EnviarAjudante Romaneio: 5001 INCLUSÃO Integração Concluida Sucesso|"
              "EnviarTransportador Romaneio: 5001 INCLUSÃO Integração Concluida Sucesso|"
              "InserirViagem Romaneio: 5001 INCLUSÃO Integração Concluida Sucesso|"
              "Efetivando viagem INCLUSÃO Integração Concluida Sucesso");
    EXPECT_EQ(admin("select count(*) from trelm_mat.integracao_log where json_envio like '%tr@f%' "
                    "or json_retorno like '%tr@f%'"), "0");
}

TEST_F(TrafegusTest, DocumentoDaViagem)
{
    MonitoramentoViagens& m = logica();
    const QString inicio = integrations::DataIso(agora.addSecs(600));
    const QString fim = integrations::DataIso(agora.addSecs(86400));
    const QString esperado = QStringLiteral(R"({
  "viagem": [
    {
      "viag_codigo_externo": "5001",
      "viag_ttra_codigo": "2",
      "viag_pgpg_codigo": "55",
      "documento_transportador": "22.222.222/0001-22",
      "viag_valor_carga": "1734.75",
      "veiculos": [
        {
          "placa": "ABC1D23"
        }
      ],
      "motoristas": [
        {
          "cpf_moto": "123.456.789-00"
        }
      ],
      "viag_previsao_inicio": "%1",
      "viag_previsao_fim": "%2",
      "coordenadas": "f~pmC~nqeF??",
      "origem": {
        "vloc_descricao": "FRIGORIFICO MODELO",
        "logradouro": "ROD BR 163 KM 10",
        "complemento": "",
        "cep": "79000-000",
        "numero": "S/N",
        "bairro": "DISTRITO",
        "cida_descricao_ibge": "CAMPO GRANDE",
        "sigla_estado": "MS",
        "pais": "",
        "refe_latitude": "-20.4697100",
        "refe_longitude": "-54.6201200"
      },
      "locais": [
        {
          "vloc_descricao": "ACOUGUE SAO JOAO",
          "logradouro": "RUA DAS CARNES,45",
          "complemento": "",
          "cep": "01234567",
          "numero": "45",
          "bairro": "CENTRO",
          "cida_descricao_ibge": "3550308",
          "sigla_estado": "SP",
          "pais": "",
          "refe_latitude": "-23.550519",
          "refe_longitude": "-46.633309",
          "conhecimentos": [
            {
              "vlco_numero": "77",
              "vlco_valor": "350,75",
              "notas_fiscais": [
                {
                  "vnfi_numero": "1001",
                  "vnfi_pedido": "601",
                  "vnfi_valor": "1234,5"
                }
              ]
            }
          ]
        },
        {
          "vloc_descricao": "ACOUGUE SAO JOAO",
          "logradouro": "RUA DAS CARNES,45",
          "complemento": "",
          "cep": "01234567",
          "numero": "45",
          "bairro": "CENTRO",
          "cida_descricao_ibge": "3550308",
          "sigla_estado": "SP",
          "pais": "",
          "refe_latitude": "-23.550519",
          "refe_longitude": "-46.633309",
          "conhecimentos": [
            {
              "vlco_numero": "77",
              "vlco_valor": "350,75",
              "notas_fiscais": [
                {
                  "vnfi_numero": "1001",
                  "vnfi_pedido": "601",
                  "vnfi_valor": "1234,5"
                }
              ]
            }
          ]
        }
      ],
      "destino": {
        "vloc_descricao": "ACOUGUE SAO JOAO",
        "logradouro": "RUA DAS CARNES",
        "complemento": "",
        "cep": "01234567",
        "numero": "45",
        "bairro": "CENTRO",
        "cida_descricao_ibge": "3550308",
        "sigla_estado": "SP",
        "pais": "",
        "refe_latitude": "-23.550519",
        "refe_longitude": "-46.633309",
        "conhecimentos": [
          {
            "vlco_numero": "77",
            "vlco_valor": "350,75",
            "notas_fiscais": [
              {
                "vnfi_numero": "1001",
                "vnfi_pedido": "601",
                "vnfi_valor": "1234,5"
              }
            ]
          }
        ]
      }
    }
  ]
})").arg(inicio, fim);
    EXPECT_EQ(m.DocumentoViagem().toStdString(), esperado.toStdString());

    // Equal loading orders make one place; without CT-e there is no "conhecimentos".
    db().adminExec("update trelm_ven.pedido set ordem_carregamento = 1");
    db().adminExec("update trelm_fis.cte set situacao = 'C'");
    const auto doc = nlohmann::json::parse(m.DocumentoViagem().toStdString());
    ASSERT_EQ(doc["viagem"][0]["locais"].size(), 1u);
    EXPECT_FALSE(doc["viagem"][0]["locais"][0].contains("conhecimentos"));
    EXPECT_FALSE(doc["viagem"][0]["destino"].contains("conhecimentos"));
}

TEST_F(TrafegusTest, RecusasEFalhasDosCadastros)
{
    // The driver refused: red line with the error array, 999 row, the chain stops before the helper.
    FakeAnswer recusa;
    recusa.body = R"({"error":[{"mensagem":"CPF inválido"}]})";
    fake.respostas["POST /motoristas"] = recusa;
    logica().btn_EnviaClick();
    EXPECT_TRUE(temLinha(QStringLiteral("Falha! [{\"mensagem\":\"CPF inválido\"}]"), kVermelho));
    EXPECT_EQ(fake.chamadas().back(), "POST /motoristas");
    EXPECT_EQ(admin("select situacao from trelm_mat.integracao_log where identificador like 'EnviarMotorista%'"),
              "Integração Pendente (Falha)");
    EXPECT_EQ(status(), "nulo");

    // A refused helper does not stop the chain: two rows, then the carrier.
    linhas.clear();
    fake.respostas.clear();
    FakeAnswer ajudante;
    ajudante.body = R"({"error":"ajudante bloqueado"})";
    fake.respostas["POST /ajudantes"] = ajudante;
    MonitoramentoViagens& m = logica();
    m.btn_EnviaClick();
    EXPECT_TRUE(temLinha(QStringLiteral("Falha! ajudante bloqueado"), kVermelho));
    EXPECT_EQ(admin("select string_agg(situacao, '|' order by id_integracao_log) from trelm_mat.integracao_log "
                    "where identificador like 'EnviarAjudante%'"),
              "Integração Concluida|Integração Pendente (Falha)");
    EXPECT_EQ(status(), "2");

    // A search answered 404: its failure line, no insertion, the handler's row.
    db().adminExec("update trelm_ven.romaneio set status_monitoramento = null");
    linhas.clear();
    FakeAnswer naoAchou;
    naoAchou.status = 404;
    naoAchou.body = "nada";
    fake.respostas["GET /veiculos/ABC1D23"] = naoAchou;
    const auto antes = fake.chamadas().size();
    logica().btn_EnviaClick();
    EXPECT_EQ(fake.chamadas().size(), antes + 1);
    EXPECT_TRUE(temLinha(QStringLiteral("Atenção! Falha na Busca de Veículo - nada"), kVermelho));
    EXPECT_TRUE(temLinha(QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API"), kVermelho));
    EXPECT_EQ(admin("select situacao || ' ' || identificador from trelm_mat.integracao_log "
                    "order by id_integracao_log desc limit 1"),
              "Integração Pendente (Cliente) BuscarVeiculo Placa: ABC1D23 INCLUSÃO");
}

// The driver search alone hands a missing resource to the button handler as its error: the
// message is shown once, in red, by the handler (whose row finds no resource and is not written),
// and the chain stops there.
TEST_F(TrafegusTest, BuscaDeMotoristaSemRecursoVaiAoTratadorComoErro)
{
    db().adminExec("delete from trelm_mat.integracao_recurso where nome_recurso = 'BuscarMotorista'");
    logica().btn_EnviaClick();
    const QString mensagem = QStringLiteral("Atenção, recurso BuscarMotorista não parametrizado na API 70, "
                                            "verifique no console de Integração.");
    EXPECT_EQ(textos().count(mensagem), 1);
    EXPECT_FALSE(textos().contains(QString()));
    EXPECT_TRUE(temLinha(mensagem, kVermelho));
    EXPECT_EQ(fake.chamadas().back(), "POST /veiculos");
    EXPECT_EQ(status(), "nulo");
}

TEST_F(TrafegusTest, ViagemRecusadaEEfeitoSem201)
{
    FakeAnswer recusa;
    recusa.body = R"({"mensagem":[{"texto":"PGR inexistente"}]})";
    fake.respostas["POST /viagens"] = recusa;
    MonitoramentoViagens& m = logica();
    m.btn_EnviaClick();
    EXPECT_TRUE(temLinha(QStringLiteral("[{\"texto\":\"PGR inexistente\"}]"), kVermelho));
    EXPECT_TRUE(m.vErro);
    EXPECT_FALSE(m.vViagemFaturada);
    EXPECT_EQ(fake.chamadas().back(), "POST /viagens");
    EXPECT_EQ(status(), "nulo");

    // Inserted, the effect answered 200: red line, row with 200, state stays 1; Resolve retries.
    fake.respostas.clear();
    FakeAnswer efeito;
    efeito.body = R"({"aviso":"em processamento"})";
    fake.respostas["PUT /viagens/8801/status"] = efeito;
    logica().btn_EnviaClick();
    EXPECT_EQ(status(), "1");
    EXPECT_EQ(admin("select situacao from trelm_mat.integracao_log where identificador = 'Efetivando viagem INCLUSÃO'"),
              "Integração Concluida");
    fake.respostas.clear();
    logica().btnCorrigeClick();
    EXPECT_EQ(status(), "2");

    // Cancela answered 404: red answer line, no row, state unchanged; then 201 cancels.
    FakeAnswer cancela;
    cancela.status = 404;
    cancela.body = R"({"erro":"viagem não encontrada"})";
    fake.respostas["PUT /viagens/8801/status"] = cancela;
    const int rows = linhasLog();
    logica().btnCancelaClick();
    EXPECT_EQ(status(), "2");
    EXPECT_EQ(linhasLog(), rows);
    fake.respostas.clear();
    logica().btnCancelaClick();
    EXPECT_EQ(status(), "3");
    EXPECT_EQ(fake.http.requests().back().body, R"( {"status_viagem": {"id_novo_status": 2}})");
}

TEST_F(TrafegusTest, ErroDeOperacaoAnteriorNaoPulaAAutenticacao)
{
    // A refused Resolve leaves vErro set; Cancela still runs its guards and authentication.
    db().adminExec("update trelm_ven.romaneio set status_monitoramento = '1'");
    db().adminExec("update trelm_ven.parametros set codigo_pgr_padrao = null");
    MonitoramentoViagens& m = logica();
    m.btnCorrigeClick();
    EXPECT_TRUE(m.vErro);
    db().adminExec("update trelm_ven.parametros set codigo_pgr_padrao = '55'");
    db().adminExec("update trelm_mat.integracao_api set senha = null");
    m.FormShow();
    linhas.clear();
    m.btnCancelaClick();
    EXPECT_TRUE(textos().contains(QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração")));
    EXPECT_TRUE(fake.http.requests().empty());
    EXPECT_EQ(status(), "1");
}

TEST_F(TrafegusTest, SegundoCliqueDuranteAOperacaoERecusado)
{
    MonitoramentoViagens* m = nullptr;
    int cliques = 0;
    auto janela = std::make_unique<MonitoramentoViagens>(
        sessao(),
        [&](const QString& t, const QColor&) {
            linhas.push_back({t, kPreto});
            if (t == QStringLiteral("Buscando veículo") && cliques++ == 0)
                m->btn_EnviaClick();
        },
        [](const QString&) { return true; });
    m = janela.get();
    m->vCodigoEmpresa = 1;
    m->vSequencialRomaneio = 5001;
    m->FormShow();
    m->btn_EnviaClick();
    EXPECT_TRUE(textos().contains(QStringLiteral("Aguarde o término da operação em andamento.")));
    const auto chamadas = fake.chamadas();
    EXPECT_EQ(std::count(chamadas.begin(), chamadas.end(), "POST /viagens"), 1);
    EXPECT_EQ(status(), "2");
}

TEST_F(TrafegusTest, JanelaDirigidaSemSerMostrada)
{
    integrations::Registra();
    const auto& abre = edoc::Janelas_Edoc().monitoramentoViagem;
    ASSERT_TRUE(abre);
    QStringList logManager;
    auto log = [&](const QString& t, const QColor&) { logManager << t; };

    // The manager hidden: the lines go to the window's memo.
    {
        QWidget manager;
        const edoc::EnvioMonitoramento r = abre(&manager, 1, 5001, log);
        EXPECT_TRUE(r.viagemFaturada);
        EXPECT_TRUE(r.texto.contains(QStringLiteral("Viagem enviado com sucesso!")));
        EXPECT_TRUE(logManager.isEmpty());
        auto* janela = manager.findChild<integrations::TF_IntegracaoMonitoramentoViagens*>();
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Integração Monioramento de Viagem - Trafegus"));
        EXPECT_FALSE(janela->isVisible());
    }
    // The manager showing: every line goes to its log; the memo stays empty. The romaneio is
    // in state 2 now, so Envia is refused.
    QWidget manager;
    manager.show();
    const edoc::EnvioMonitoramento r = abre(&manager, 1, 5001, log);
    EXPECT_FALSE(r.viagemFaturada);
    EXPECT_TRUE(r.texto.isEmpty());
    EXPECT_EQ(logManager, QStringList{QStringLiteral("Atenção Viagem Enviada!")});
}

TEST_F(MonitoramentoTest, TokenReutilizadoPorDuasHoras)
{
    FakeHttpServer pathFind;
    int emitidos = 0;
    pathFind.answerWith([&](const RecordedRequest&) {
        FakeAnswer a;
        a.body = R"({"token":"TK)" + std::to_string(++emitidos) + R"("})";
        return a;
    });
    console(80, pathFind.baseUrl(), {{"Authenticate", "/auth"}}, "usr", "uuid-secreto");
    db().adminExec("update trelm_ven.parametros set layout_integracao = 'P'");
    MonitoramentoViagens& m = logica();
    m.actionButton = QStringLiteral("Envia");

    // No token: requested, stored, logged without the secret nor the token.
    ASSERT_TRUE(m.Autenticacao(80, QStringLiteral("Authenticate")));
    EXPECT_EQ(m.accessToken, QStringLiteral("TK1"));
    ASSERT_EQ(pathFind.requests().size(), 1u);
    EXPECT_EQ(pathFind.requests()[0].body, R"({"operationCode":"OPX","userCode":"usr","uuid":"uuid-secreto"})");
    EXPECT_EQ(admin("select token from trelm_mat.integracao_api where id_integracao_api = 80"), "TK1");
    EXPECT_EQ(admin("select json_envio || ' ' || json_retorno from trelm_mat.integracao_log"),
              R"({"operationCode":"OPX","userCode":"usr","uuid":""} {"token":""})");

    agora = agora.addSecs(119 * 60);
    ASSERT_TRUE(m.Autenticacao(80, QStringLiteral("Authenticate")));
    EXPECT_EQ(pathFind.requests().size(), 1u);
    agora = agora.addSecs(2 * 60);
    ASSERT_TRUE(m.Autenticacao(80, QStringLiteral("Authenticate")));
    EXPECT_EQ(pathFind.requests().size(), 2u);
    EXPECT_EQ(m.accessToken, QStringLiteral("TK2"));
    EXPECT_EQ(admin("select to_char(ponteiro_integracao, 'HH24:MI') from trelm_mat.integracao_recurso"), "16:31");

    // An empty token forces a request whatever the stamp says.
    db().adminExec("update trelm_mat.integracao_api set token = null");
    ASSERT_TRUE(m.Autenticacao(80, QStringLiteral("Authenticate")));
    EXPECT_EQ(pathFind.requests().size(), 3u);

    // A failed request once the token expired: red line, failure row with 999, vErro; the old
    // token is cleared, since the failure row restarts the reuse period and must not revive it.
    agora = agora.addSecs(121 * 60);
    pathFind.answer(401, R"({"erro":"uuid inválido"})");
    EXPECT_FALSE(m.Autenticacao(80, QStringLiteral("Authenticate")));
    EXPECT_EQ(pathFind.requests().size(), 4u);
    EXPECT_EQ(admin("select coalesce(token, 'nulo') from trelm_mat.integracao_api where id_integracao_api = 80"), "nulo");
    EXPECT_TRUE(m.accessToken.isEmpty());
    EXPECT_TRUE(m.vErro);
    EXPECT_EQ(m.vIdentificador, QStringLiteral("Validação Token Pendente"));
    EXPECT_EQ(m.vJsonEnvio, QStringLiteral(R"({"operationCode":"OPX","userCode":"usr","uuid":""})"));
    EXPECT_EQ(admin("select situacao from trelm_mat.integracao_log order by id_integracao_log desc limit 1"),
              "Integração Pendente (Falha)");
    EXPECT_EQ(admin("select count(*) from trelm_mat.integracao_log where json_envio like '%uuid-secreto%' "
                    "or json_retorno like '%TK%'"), "0");
}

TEST_F(MonitoramentoTest, TokenRavexPorFormulario)
{
    FakeHttpServer ravex;
    ravex.answer(200, R"({"access_token":"RX1","token_type":"bearer"})");
    console(90, ravex.baseUrl(), {{"Authenticate", "/token"}}, "joao silva", "p&ss=1");
    db().adminExec("update trelm_ven.parametros set layout_integracao = 'X'");
    MonitoramentoViagens& m = logica();
    ASSERT_TRUE(m.Autenticacao(90, QStringLiteral("Authenticate")));
    EXPECT_EQ(m.accessToken, QStringLiteral("RX1"));
    const auto r = ravex.requests().at(0);
    EXPECT_EQ(r.body, "password=p%26ss%3D1&username=joao%20silva&grant_type=password");
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(admin("select json_envio from trelm_mat.integracao_log"), "password=&username=joao%20silva&grant_type=password");
}

TEST_F(MonitoramentoTest, SemRecursoDeAutenticacaoEnviaTerminaEmSilencio)
{
    FakeHttpServer pathFind;
    console(80, pathFind.baseUrl(), {{"confirmarCarregamento", "/x"}});
    db().adminExec("update trelm_ven.parametros set layout_integracao = 'P'");
    MonitoramentoViagens& m = logica();
    m.btn_EnviaClick();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Executando Autenticação"),
                                     QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"),
                                     QStringLiteral("Atenção, recurso Authenticate não parametrizado na API 80, "
                                                    "verifique no console de Integração."),
                                     QString()}));
    EXPECT_EQ(linhasLog(), 0);
    EXPECT_TRUE(pathFind.requests().empty());
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

TEST_F(TrafegusTest, JanelaPelosBotoes)
{
    integrations::TF_IntegracaoMonitoramentoViagens janela;
    janela.vCodigoEmpresa() = 1;
    janela.vSequencialRomaneio() = 5001;
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Integração Monioramento de Viagem - Trafegus"));
    EXPECT_EQ(janela.dbPlaca->text(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(janela.dbTransportador->text(), QStringLiteral("JOAO MOTORISTA"));
    EXPECT_FALSE(janela.btnEnviaCarga->isVisible());
    janela.btn_Envia->click();
    const QString texto = janela.memoRetorno->toPlainText();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Executando Autenticação\nBuscando veículo")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("Viagem Efetivada com sucesso!")));
    // The last line is green and bold; a black line stays regular.
    QTextCursor c(janela.memoRetorno->document()->lastBlock());
    c.movePosition(QTextCursor::EndOfBlock);
    EXPECT_EQ(c.charFormat().foreground().color(), integrations::kVerde);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    QTextCursor primeira(janela.memoRetorno->document()->firstBlock());
    primeira.movePosition(QTextCursor::EndOfBlock);
    EXPECT_EQ(primeira.charFormat().fontWeight(), QFont::Normal);
    EXPECT_EQ(status(), "2");
}

} // namespace
} // namespace trelm::test
