// "Envia Carga" on Ravex REST: the vehicle's type, its carrier and the vehicle registered on a
// local fake platform.

#include "tests/integrations/MonitoramentoFixture.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using integrations::CorDestaque;
using integrations::kVermelho;

// Fixture for the vehicle registration. It prepares equipment 31 with a type and a carrier, and a
// fake that accepts types and vehicles but knows no carrier. The ids the platform returns are
// expected back in the id_integracao_ravex columns.
class RavexFrotaTest : public MonitoramentoTest {
protected:
    void SetUp() override
    {
        MonitoramentoTest::SetUp();
        // The weights and the volume have fractions on purpose: the bodies checked below show
        // which separator each field is sent with.
        db().adminExec(R"SQL(
update trelm_ven.parametros set layout_integracao = 'X';
insert into trelm_fro.tipo_frota (codigo_tipo, descricao, capacidade_kg, capacidade_m3) values (5, 'TRUCK', 25000.5, 80.25);
insert into trelm_fro.proprietario (codigo_proprietario, descricao, cnpj_cpf)
  values (7, 'TRANSPORTES MODELO', '22.222.222/0001-22');
update trelm_fro.equipamento set codigo_tipo = 5, codigo_proprietario = 7, tara_kg = 8500.5, numero_patrimonio = 'F-31',
       tipo_rodado = '02'
 where codigo_equipamento = 31;
)SQL");
        // tipo is read on each request, so a test can have the type refused by changing that
        // member alone. Any carrier lookup gets a 404.
        ravex.answerWith([this](const RecordedRequest& r) {
            FakeAnswer a;
            if (r.path == "/token")
                a.body = R"({"access_token":"RX","token_type":"bearer"})";
            else if (r.path == "/tipos")
                a.body = tipo;
            else if (r.path.rfind("/transportadoras/", 0) == 0)
                a.status = 404, a.body = R"({"success":false})";
            else if (r.path == "/veiculos/VEI-9")
                a.body = R"({"success":true,"data":"VEI-9"})";
            else if (r.path == "/veiculos")
                a.body = R"({"success":true,"data":"VEI-9"})";
            return a;
        });
        // The paths that end in a slash have an id or document number added by the client.
        console(90, ravex.baseUrl(),
                {{"Authenticate", "/token"}, {"enviarTipoVeiculo", "/tipos"},
                 {"localizarTransportadora", "/transportadoras/"}, {"enviarVeiculo", "/veiculos"},
                 {"alterarVeiculo", "/veiculos/"}});
    }
    FakeHttpServer ravex;
    std::string tipo = R"({"success":true,"data":"TIPO-5"})";
};

TEST_F(RavexFrotaTest, EnviaCargaRegistraTipoEVeiculo)
{
    MonitoramentoViagens& m = logica();
    m.vCodigoEquipamento = 31;
    m.btnEnviaCargaClick();
    const auto req = ravex.requests();
    // Token, type, carrier and vehicle, in that order. The vehicle comes last because its body
    // needs the ids from the two steps before it.
    ASSERT_EQ(req.size(), 4u);
    EXPECT_EQ(req[1].body,
              R"({"nome":"TRANSPORTES MODELO","peso":"25000,5","cubagem":"80,25","tara":"8500,5","descricao":"","ehCavalo":false})");
    EXPECT_EQ(req[1].header("Authorization"), "Bearer RX");
    // The slash inside the CNPJ is sent as %2F, otherwise it would split the number into two path
    // segments. The check uses target, where the encoding can still be seen.
    EXPECT_EQ(req[2].method + " " + req[2].target, "GET /transportadoras/22.222.222%2F0001-22");
    // Exact text, because the formats differ within one body: peso and tara have a decimal point,
    // cubagem a comma. The carrier was not found, so its id is empty, and the vehicle is
    // registered all the same.
    EXPECT_EQ(req[3].body, R"({"transportadoraId":"","tipoVeiculoId":"TIPO-5","frota":"F-31","placa":"ABC1D23",)"
                           R"("peso":"25000.5","cubagem":"80,25","tara":"8500.5","eixos":"2","spot":false,"estrangeiro":false})");
    // The returned ids are stored on the type and on the vehicle. The carrier's column stays null,
    // since no id was received for it.
    EXPECT_EQ(admin("select id_integracao_ravex from trelm_fro.tipo_frota"), "TIPO-5");
    EXPECT_EQ(admin("select id_integracao_ravex from trelm_fro.equipamento where codigo_equipamento = 31"), "VEI-9");
    EXPECT_EQ(admin("select coalesce(id_integracao_ravex, 'nulo') from trelm_fro.proprietario"), "nulo");
    EXPECT_TRUE(temLinha(QStringLiteral("Transportadora não localizada"), CorDestaque()));
    EXPECT_FALSE(m.vExisteTransportadora);
}

TEST_F(RavexFrotaTest, TipoRecusadoTerminaAOperacao)
{
    // A refusal sent with the HTTP status left at its default, so the client has to look at the
    // success member.
    tipo = R"({"success":false,"message":"capacidade inválida"})";
    MonitoramentoViagens& m = logica();
    m.vCodigoEquipamento = 31;
    m.btnEnviaCargaClick();
    // Token and type only: without a type id, neither the carrier nor the vehicle is asked for.
    EXPECT_EQ(ravex.requests().size(), 2u);
    EXPECT_TRUE(temLinha(QStringLiteral("Atenção! Falha no Envio do Tipo Veículo - ") + QString::fromStdString(tipo)
                             + QStringLiteral(", verifique no console de integração"),
                         kVermelho));
    // The identifier says the type is pending, while the situation column says the integration was
    // concluded. Both parts are checked together as one text.
    EXPECT_EQ(admin("select identificador || ' ' || situacao from trelm_mat.integracao_log order by id_integracao_log desc limit 1"),
              "Envio de Tipo Veículo Pendente INCLUSÃO Integração Concluida");
    EXPECT_EQ(admin("select coalesce(id_integracao_ravex, 'nulo') from trelm_fro.tipo_frota"), "nulo");
}

// The alteration no operation calls: PUT to the vehicle's own id with the type's id.
TEST_F(RavexFrotaTest, AlteracaoDoVeiculo)
{
    MonitoramentoViagens& m = logica();
    m.vCodigoEquipamento = 31;
    m.btnEnviaCargaClick();
    // The PUT path is built from this id, so it has to be on the vehicle before it is opened
    // again.
    db().adminExec("update trelm_fro.equipamento set id_integracao_ravex = 'VEI-9' where codigo_equipamento = 31");
    m.btnEnviaCargaClick(); // reopens the vehicle with its id
    EXPECT_TRUE(m.alterarVeiculoRavex(QStringLiteral("alterarVeiculo"), 90));
    const auto r = ravex.requests().back();
    EXPECT_EQ(r.method + " " + r.target, "PUT /veiculos/VEI-9");
    // Not the same body as for a new vehicle: plate and carrier are left out, the weights take a
    // comma where the other has a point, and spot is true.
    EXPECT_EQ(r.body, R"({"tipoVeiculoId":"TIPO-5","frota":"F-31","peso":"25000,5","cubagem":"80,25","tara":"8500,5","spot":true})");
}

TEST_F(RavexFrotaTest, EnviaCargaSemVeiculoEscolhidoUsaODoRomaneio)
{
    // Nothing chose a vehicle: the romaneio's own (31) is registered.
    MonitoramentoViagens& m = logica();
    // vCodigoEquipamento is left unset, which is the difference from the tests above.
    m.btnEnviaCargaClick();
    EXPECT_FALSE(temLinha(QStringLiteral("Veículo não informado ou sem tipo de frota cadastrado."), kVermelho));
    ASSERT_EQ(ravex.requests().size(), 4u);
    EXPECT_EQ(ravex.requests()[3].path, "/veiculos");
    EXPECT_EQ(admin("select id_integracao_ravex from trelm_fro.equipamento where codigo_equipamento = 31"), "VEI-9");

    // A romaneio without a vehicle still says so, and sends nothing past the authentication.
    db().adminExec("update trelm_ven.romaneio set codigo_veiculo = null where sequencial_romaneio = 5001");
    linhas.clear();
    // The requests of the first press are still in the list, so the second is measured against
    // this count.
    const std::size_t antes = ravex.requests().size();
    logica().btnEnviaCargaClick();
    EXPECT_TRUE(temLinha(QStringLiteral("Veículo não informado ou sem tipo de frota cadastrado."), kVermelho));
    // No request at all, not even for a token, because the one obtained by the first press is
    // still in use.
    EXPECT_EQ(ravex.requests().size(), antes); // the token was still fresh
}

TEST_F(RavexFrotaTest, RenovacaoDoTokenQueFalhaNaoDeixaOTokenVelhoValer)
{
    // An expired token: its renewal fails, then succeeds.
    db().adminExec("update trelm_mat.integracao_api set token = 'VELHO' where id_integracao_api = 90;"
                   "update trelm_mat.integracao_recurso set ponteiro_integracao = timestamp '2026-03-05 11:00:00' "
                   "where nome_recurso = 'Authenticate'");
    bool tokenFalha = true;
    // Replaces the fixture's handler. The flag is captured by reference, so changing it below
    // switches the token answer from failure to success.
    ravex.answerWith([&](const RecordedRequest& r) {
        FakeAnswer a;
        if (r.path == "/token" && tokenFalha)
            a.status = 500, a.body = R"({"error":"indisponivel"})";
        else if (r.path == "/token")
            a.body = R"({"access_token":"NOVO"})";
        else
            a.body = R"({"success":true,"data":"X"})";
        return a;
    });
    MonitoramentoViagens& m = logica();
    m.vCodigoEquipamento = 31;
    m.btnEnviaCargaClick();
    // The operation stops at the failed renewal; no call goes out with the old token.
    ASSERT_EQ(ravex.requests().size(), 1u); // only the failed renewal
    EXPECT_TRUE(temLinha(QStringLiteral("Erro ao executar {\"error\":\"indisponivel\"}"), kVermelho));
    // The stored token is cleared as well. If 'VELHO' stayed, the next press could take it for a
    // valid one, as the failed attempt had just updated the resource's time.
    EXPECT_EQ(admin("select coalesce(token, 'nulo') from trelm_mat.integracao_api where id_integracao_api = 90"), "nulo");

    // A minute later (the failure stamped the resource): a new token is asked for, not the old
    // one reused, and the calls carry it.
    agora = agora.addSecs(60);
    tokenFalha = false;
    m.btnEnviaCargaClick();
    const auto req = ravex.requests();
    // Guarantees that the loop below checks at least one call; with an empty range it would pass
    // without proving anything.
    ASSERT_GE(req.size(), 3u);
    // Entry 0 is the renewal that failed, so entry 1 is the first request of the second press.
    EXPECT_EQ(req[1].path, "/token");
    for (std::size_t i = 2; i < req.size(); ++i)
        EXPECT_EQ(req[i].header("Authorization"), "Bearer NOVO") << req[i].path;
    EXPECT_EQ(admin("select token from trelm_mat.integracao_api where id_integracao_api = 90"), "NOVO");
}

} // namespace
} // namespace trelm::test
