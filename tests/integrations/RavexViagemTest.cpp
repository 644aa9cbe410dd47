// "Envia" and "Cancela" of an invoiced romaneio on Ravex REST: the trip, its deliveries, invoices
// and items against a local fake platform recording every request.

#include "tests/integrations/MonitoramentoFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>

namespace trelm::test {
namespace {

using integrations::CorDestaque;
using integrations::kVermelho;

// Builds the answer a test stores in respostas when one address has to reply differently from the
// default.
FakeAnswer resposta(int status, const std::string& corpo)
{
    FakeAnswer a;
    a.status = status;
    a.body = corpo;
    return a;
}

// Drives the trip logic against a fake platform that numbers what it creates, then compares three
// results: the requests sent (envios, pedido), the ids stored in the database (ids) and the lines
// collected in linhas. A test changes the platform's behaviour by filling respostas before a
// click.
class RavexViagemTest : public MonitoramentoTest {
protected:
    void SetUp() override
    {
        // Has to come first: the script below updates romaneio 5001, its invoices, the clients and
        // equipment 31 without inserting them, and an update that finds no row would pass
        // silently.
        MonitoramentoTest::SetUp();
        // Three orders loaded in the order 602, 601, 603; two authorised NF-e, the first with a
        // freight bill, each with its items.
        db().adminExec(R"SQL(
update trelm_ven.parametros set layout_integracao = 'X', id_empresa_ravex = '55', id_rariridoza_ravex = '66';
insert into trelm_fin.tipo_cliente (sequencial_tipo_cliente, descricao) values (3, 'VAREJO');
update trelm_fin.cliente set sequencial_tipo_cliente = 3, id_integracao_ravex = 'PR' || codigo_cliente;
insert into trelm_fro.proprietario (codigo_proprietario, descricao, id_integracao_ravex) values (7, 'TRANSPORTES', 'TR7');
update trelm_fro.equipamento set codigo_proprietario = 7, id_integracao_ravex = 'VE31' where codigo_equipamento = 31;
update trelm_ven.romaneio set km_final = 420 where sequencial_romaneio = 5001;
update trelm_mat.nota_saida set peso_bruto = 110.5, peso_liquido = 100.25, quantidade_volumes = 4 where sequencial_nota_saida = 801;
update trelm_mat.nota_saida set peso_bruto = 55, peso_liquido = 50, quantidade_volumes = 2 where sequencial_nota_saida = 802;
update trelm_nfe.nota_fiscal set situacao = 'A', serie = '1', peso_bruto = 110.5, peso_liquido = 100.25, quantidade_volumes = 4
 where id_nota_fiscal = 851;
update trelm_nfe.nota_fiscal set situacao = 'A', serie = '1', peso_bruto = 55, peso_liquido = 50, quantidade_volumes = 2
 where id_nota_fiscal = 852;
update trelm_fis.cte set data_emissao = timestamp '2026-03-04 08:15:00', valor_total_carga = 2500.5 where id_cte = 951;
insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido, peso_bruto, id_integracao_ravex)
  values (71, 1001, 'PICANHA', 1, 1.1, 'P71'), (72, 1002, 'CAIXA COSTELA', 18, 20.5, 'P72');
insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao, unidade_medida, valor_unitario,
                                 quantidade, quantidade_volumes)
  values (8511, 851, '1001', 'PICANHA', 'KG', 45.9, 100.25, 3), (8512, 851, '1002', 'CAIXA COSTELA', 'CX', 300, 2, 2),
         (8521, 852, '1001', 'PICANHA', 'KG', 45.9, 50, 2);
)SQL");
        // The lambda reads respostas and contador through this at each request, so a test can
        // still change both after SetUp, even between two clicks.
        ravex.answerWith([this](const RecordedRequest& r) {
            FakeAnswer a;
            const std::string chave = r.method + " " + r.path;
            // An override wins over every default, the token included, and returns before contador
            // moves, so a refused creation uses up no number.
            if (auto it = respostas.find(chave); it != respostas.end())
                return it->second;
            // The token is matched before the GET rule, whatever its method. Every other GET gets
            // a 404, so lookups find nothing and sending has to create the record. The regular
            // expressions must match the whole path, which keeps a delivery address from also
            // catching the invoices and items below it. An address outside the list gets a 500, so
            // a wrongly built one shows up as a failed send.
            if (r.path == "/token")
                a.body = R"({"access_token":"RX"})";
            else if (r.method == "GET")
                a.status = 404, a.body = R"({"success":false})";
            else if (r.path == "/viagens")
                a.body = R"({"success":true,"data":"V9"})";
            else if (std::regex_match(r.path, std::regex("/viagens/V9/entregas")))
                a.body = R"({"success":true,"data":"E)" + std::to_string(++contador) + R"("})";
            else if (std::regex_match(r.path, std::regex("/viagens/V9/entregas/E[0-9]+/notas")))
                a.body = R"({"success":true,"data":"N)" + std::to_string(++contador) + R"("})";
            else if (std::regex_match(r.path, std::regex("/viagens/V9/entregas/E[0-9]+/notas/N[0-9]+/itens")))
                a.body = R"({"success":true,"data":"I)" + std::to_string(++contador) + R"("})";
            else if (r.path == "/viagens/V9/cancelar")
                a.body = R"({"success":true})";
            else
                a.status = 500, a.body = R"({"success":false,"message":"inesperado"})";
            return a;
        });
        // Maps each resource name to the path the fake platform expects. The parts starting with a
        // colon are replaced by stored ids: with trip V9, the enviarEntregas path becomes
        // /viagens/V9/entregas. The identifier lookup has no such part and ends in a slash, with
        // the romaneio number following it, as in /viagens/identificador/5001.
        console(90, ravex.baseUrl(),
                {{"Authenticate", "/token"},
                 {"localizarViagemFaturadaIdentificador", "/viagens/identificador/"},
                 {"enviarViagemFaturada", "/viagens"},
                 {"localizarEntrega", "/viagens/:id_viagem_monitoramento/entregas/:id_integracao_ravex_pedido"},
                 {"enviarEntregas", "/viagens/:id_viagem_monitoramento/entregas"},
                 {"enviarNotasFiscais", "/viagens/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas"},
                 {"enviarItensNotasFiscais",
                  "/viagens/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas/"
                  ":id_integracao_monitoramento_nota/itens"},
                 {"cancelarViagemFaturada", "/viagens/:id_viagem_monitoramento/cancelar"}});
    }
    // Lists the requests that change something on the platform, in the order received, leaving out
    // lookups and the token. Passing the number of requests recorded before a click as desde
    // limits the list to what that click sent.
    std::vector<std::string> envios(size_t desde = 0) const
    {
        std::vector<std::string> c;
        const auto req = ravex.requests();
        for (size_t i = desde; i < req.size(); ++i)
            if (req[i].method != "GET" && req[i].path != "/token")
                c.push_back(req[i].method + " " + req[i].target);
        return c;
    }
    // Finds the first request with exactly this method and target. Several deliveries or items
    // share one address, so tests that need a later one walk through requests() themselves.
    const RecordedRequest pedido(const std::string& alvo) const
    {
        for (const auto& r : ravex.requests())
            if (r.method + " " + r.target == alvo)
                return r;
        // Marks the test as failed but lets it go on with an empty request, because a fatal
        // assertion cannot be used in a function that returns a value.
        ADD_FAILURE() << "sem " << alvo;
        return {};
    }
    // Packs the stored ids into one string, in the order trip, orders, invoices, items, so a
    // single comparison shows both what was saved and what was not. Each missing id becomes a
    // dash; without the coalesce a null would make its whole entry null and string_agg would drop
    // it.
    std::string ids()
    {
        return admin("select coalesce(r.id_viagem_monitoramento, '-') || '|' || "
                     "(select string_agg(sequencial_pedido || '=' || coalesce(id_entrega_monitoramento, '-'), ',' "
                     "order by sequencial_pedido) from trelm_ven.pedido) || '|' || "
                     "(select string_agg(id_nota_fiscal || '=' || coalesce(id_integracao_monitoramento, '-'), ',' "
                     "order by id_nota_fiscal) from trelm_nfe.nota_fiscal) || '|' || "
                     "(select string_agg(id_item_nota || '=' || coalesce(id_integracao_monitoramento, '-'), ',' "
                     "order by id_item_nota) from trelm_nfe.item_nota) "
                     "from trelm_ven.romaneio r where r.sequencial_romaneio = 5001");
    }
    FakeHttpServer ravex;
    // Keyed by method, a space and the path, for example "PUT /viagens/V9/cancelar".
    std::map<std::string, FakeAnswer> respostas;
    // Shared by deliveries, invoices and items, so the number in an id also tells when it was
    // created: E1 to E3, then N4 with I5 and I6, then N7 with I8.
    int contador = 0;
};

// Every delivery is created before the first invoice, and each invoice is followed by its own
// items. Delivery E1 (order 603) has no invoice, so no address below it appears. The ids in these
// addresses hold only when contador starts at zero.
const std::vector<std::string> kEnvioCompleto{
    "POST /viagens",
    "POST /viagens/V9/entregas",  // 603, loaded last: first delivered
    "POST /viagens/V9/entregas",  // 601
    "POST /viagens/V9/entregas",  // 602
    "POST /viagens/V9/entregas/E2/notas",
    "POST /viagens/V9/entregas/E2/notas/N4/itens",
    "POST /viagens/V9/entregas/E2/notas/N4/itens",
    "POST /viagens/V9/entregas/E3/notas",
    "POST /viagens/V9/entregas/E3/notas/N7/itens"};

TEST_F(RavexViagemTest, EnviaViagemEntregasNotasEItens)
{
    logica().btn_EnviaClick();
    EXPECT_EQ(envios(), kEnvioCompleto);
    // Order 603 was sent first and holds E1, although the string lists orders by number. Invoice
    // 851 went under E2 and 852 under E3.
    EXPECT_EQ(ids(), "V9|601=E2,602=E3,603=E1|851=N4,852=N7|8511=I5,8512=I6,8521=I8");
    // The trip is looked up by romaneio number before it is created; the 404 from the fake
    // platform produces the "não encontrada" line and lets the creation go ahead.
    EXPECT_EQ(ravex.requests()[1].target, "/viagens/identificador/5001");
    EXPECT_TRUE(temLinha(QStringLiteral("Viagem Faturada não encontrada"), CorDestaque()));
    EXPECT_TRUE(temLinha(QStringLiteral("Notas Fiscal Concluída"), integrations::kVerde));

    auto viagem = nlohmann::json::parse(pedido("POST /viagens").body);
    // UTC with exactly three digits of milliseconds and a closing Z.
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    EXPECT_TRUE(std::regex_match(viagem["estimativaInicio"].get<std::string>(), iso));
    // Both estimates are taken out so that the rest of the body can be compared as a whole; only
    // the start has its format checked.
    viagem.erase("estimativaInicio");
    viagem.erase("estimativaFim");
    // The totals add up both invoices: 110.5 + 55 = 165.5 gross, 100.25 + 50 = 150.25 net and 4 +
    // 2 = 6 boxes. The vehicle's owner supplies TR7 for both the cooperative and the carrier. This
    // json type sorts its keys, so field order plays no part here.
    EXPECT_EQ(viagem, nlohmann::json::parse(R"({"identificador":"5001","temperaturaMinima":"0","temperaturaMaxima":"0",
        "produto":"","observacoes":"","tipo":"DIS","pesoBrutoTotal":"165.5","pesoLiquidoTotal":"150.25","valor":"1734.75",
        "numeroOrdemCarregamento":"","kmEstimado":"420","quantidadeCaixas":"6","possuiOrdemEspecial":false,
        "divisaoEmpresarial":"0","computarIndicador":true,"origemId":"0","destinoId":"0","tabelaFreteId":"0",
        "motoristaId":"0","rariridozaId":"66","unidadeId":"55","cooperativaId":"TR7","transportadoraId":"TR7",
        "veiculoId":"VE31","viagemPlanejadaId":"0","projetoId":"0"})"));

    const auto entregas = [&] {
        // ordered_json keeps the fields as they were sent, so the dump comparisons below also
        // check their order.
        std::vector<nlohmann::ordered_json> e;
        for (const auto& r : ravex.requests())
            if (r.method == "POST" && r.path == "/viagens/V9/entregas")
                e.push_back(nlohmann::ordered_json::parse(r.body));
        return e;
    }();
    // Stops the test here if a delivery is missing, since the lines below index up to entregas[2].
    ASSERT_EQ(entregas.size(), 3u);
    EXPECT_EQ(entregas[0]["sequencia"], "1");
    // The client's id was seeded as PR plus its code, so this is client 202, the one of order 603.
    EXPECT_EQ(entregas[0]["pontoReferenciaId"], "PR202");
    // Numbers travel as text, except cubagem, and unknown dates as null. The weights are those of
    // the order's single invoice.
    EXPECT_EQ(entregas[1].dump(), R"({"sequencia":"2","quantidadeEstimadaNotasFiscais":"1","latitude":"-23.5505199",)"
                                  R"("longitude":"-46.6333094","dataEstimadaInicioEntrega":null,"dataEstimadaFimEntrega":null,)"
                                  R"("pesoBruto":"110.5","pesoLiquido":"100.25","cubagem":0,"tipoCliente":"VAREJO",)"
                                  R"("cidade":"SAO PAULO/SP","bairro":"CENTRO","pontoReferenciaId":"PR201",)"
                                  R"("agendamentoDataHora":null})");
    EXPECT_EQ(entregas[2]["sequencia"], "3");

    // The first invoice carries its freight bill; the second has none.
    EXPECT_EQ(pedido("POST /viagens/V9/entregas/E2/notas").body,
              R"({"sequencia":"1","numero":"1001","serie":"1","tipoOperacao":"E","estimativaInicio":null,)"
              R"("estimativaFim":null,"pesoBruto":"110.5","pesoLiquido":"100.25","cubagem":0,"valor":"1234.5",)"
              R"("quantidadeCaixas":"4","observacoes":null,"numeroOrdem":null,"ordemEspecial":false,"numeroCte":"77",)"
              R"("dataEmissaoCte":"2026-03-04T08:15:00.000Z","valorCte":"2500.5","remetenteId":"66",)"
              R"("quantidadeEstimadaItens":"4","gerenteId":0,"supervisorId":0,"vendedorId":0,"numeroPedido":"E2"})");
    const auto segunda = nlohmann::json::parse(pedido("POST /viagens/V9/entregas/E3/notas").body);
    // The three freight fields must be absent altogether, not sent as null.
    EXPECT_FALSE(segunda.contains("numeroCte") || segunda.contains("dataEmissaoCte") || segunda.contains("valorCte"));

    // A box item weighs its quantity times the product's weights.
    const auto req = ravex.requests();
    std::vector<nlohmann::ordered_json> itens;
    for (const auto& r : req)
        if (r.path == "/viagens/V9/entregas/E2/notas/N4/itens")
            itens.push_back(nlohmann::ordered_json::parse(r.body));
    ASSERT_EQ(itens.size(), 2u);
    // Two boxes of product 1002, at 20.5 gross and 18 net each, give 41 and 36.
    EXPECT_EQ(itens[1].dump(), R"({"sequencia":"2","referenciaItem":"1002","descricaoItem":"CAIXA COSTELA","unidade":"CX",)"
                               R"("valorUnitario":"300","quantidade":"2","pesoBruto":"41","pesoLiquido":"36","prioridade":"2",)"
                               R"("validoAte":null,"dataFabricacao":null,"produtoId":"P72"})");
    // One log row for each item sent: two of invoice 851 and one of 852.
    EXPECT_EQ(admin("select count(*) from trelm_mat.integracao_log where identificador like 'Envio Itens da Nota Fiscal Conclu%'"),
              "3");
}

TEST_F(RavexViagemTest, EnvioInterrompidoRetomaOndeParou)
{
    // Only the second invoice fails, after the trip, the deliveries and the whole first invoice
    // have been accepted.
    respostas["POST /viagens/V9/entregas/E3/notas"] = resposta(500, R"({"success":false,"message":"fora do ar"})");
    logica().btn_EnviaClick();
    EXPECT_TRUE(temLinha(QStringLiteral("Atenção! Falha no Envio de Notas Fiscais - {\"success\":false,\"message\":\"fora do ar\"}"
                                        ", verique no console de integração"),
                         kVermelho));
    // Each id is kept although a later step failed, and this is what lets the next click skip the
    // finished work.
    EXPECT_EQ(ids(), "V9|601=E2,602=E3,603=E1|851=N4,852=-|8511=I5,8512=I6,8521=-");

    respostas.clear();
    // The server keeps the requests of the first click, so their count marks where the second one
    // starts; linhas is emptied for the same reason.
    const size_t antes = ravex.requests().size();
    linhas.clear();
    logica().btn_EnviaClick();
    // The failed invoice took no number, so contador still stands at 6 and the retry gets N7 and
    // then I8, the same ids as an uninterrupted send.
    EXPECT_EQ(envios(antes), (std::vector<std::string>{"POST /viagens/V9/entregas/E3/notas",
                                                        "POST /viagens/V9/entregas/E3/notas/N7/itens"}));
    EXPECT_TRUE(temLinha(QStringLiteral("Viagem já está integrado com Ravex"), CorDestaque()));
    EXPECT_TRUE(temLinha(QStringLiteral("Entrega do pedido: 603 já está integrado com Ravex"), CorDestaque()));
    EXPECT_TRUE(temLinha(QStringLiteral("Nota Fiscal Documento: 1001 Série: 1 já está integrado com Ravex"), CorDestaque()));
    EXPECT_TRUE(temLinha(QStringLiteral("Item Nota Fiscal: 8512 já está integrado com Ravex"), CorDestaque()));
    EXPECT_EQ(ids(), "V9|601=E2,602=E3,603=E1|851=N4,852=N7|8511=I5,8512=I6,8521=I8");
}

TEST_F(RavexViagemTest, EntregaRecusadaParaAntesDasNotas)
{
    // The status is 200, so the refusal can be recognised only by success being false in the body.
    respostas["POST /viagens/V9/entregas"] = resposta(200, R"({"success":false,"message":"ponto inativo"})");
    logica().btn_EnviaClick();
    // The first refused delivery ends the sending: the other two are not tried and no invoice goes
    // out. The trip keeps V9.
    EXPECT_EQ(envios(), (std::vector<std::string>{"POST /viagens", "POST /viagens/V9/entregas"}));
    EXPECT_TRUE(temLinha(QStringLiteral("{\"success\":false,\"message\":\"ponto inativo\"}"), kVermelho));
    EXPECT_EQ(ids(), "V9|601=-,602=-,603=-|851=-,852=-|8511=-,8512=-,8521=-");
}

TEST_F(RavexViagemTest, CancelaLimpaTodosOsIdsEOProximoEnviaReenviaTudo)
{
    logica().btn_EnviaClick();
    // Makes sure there are ids to clear; otherwise the check after the cancellation would prove
    // nothing.
    ASSERT_EQ(ids(), "V9|601=E2,602=E3,603=E1|851=N4,852=N7|8511=I5,8512=I6,8521=I8");
    logica().btnCancelaClick();
    EXPECT_EQ(pedido("PUT /viagens/V9/cancelar").body, R"({"motivoId":20020})");
    // The cancellation clears the ids at all four levels, not just the trip's. Any left behind
    // would make the next send skip that record as already integrated.
    EXPECT_EQ(ids(), "-|601=-,602=-,603=-|851=-,852=-|8511=-,8512=-,8521=-");
    EXPECT_TRUE(temLinha(QStringLiteral("Viagem Faturada cancelada com sucesso"), integrations::kVerde));

    // Numbering restarts so that the second send receives the same ids and can be compared with
    // kEnvioCompleto.
    contador = 0;
    const size_t antes = ravex.requests().size();
    logica().btn_EnviaClick();
    EXPECT_EQ(envios(antes), kEnvioCompleto);
}

TEST_F(RavexViagemTest, CancelamentoRecusadoMantemOsIds)
{
    logica().btn_EnviaClick();
    // Set after the send, so it affects only the cancellation; again a 200 whose body says no.
    respostas["PUT /viagens/V9/cancelar"] = resposta(200, R"({"success":false,"message":"viagem em curso"})");
    logica().btnCancelaClick();
    EXPECT_TRUE(temLinha(QStringLiteral("{\"success\":false,\"message\":\"viagem em curso\"}"), kVermelho));
    // The ids may go only once the platform confirms, because the trip still exists there.
    EXPECT_EQ(ids(), "V9|601=E2,602=E3,603=E1|851=N4,852=N7|8511=I5,8512=I6,8521=I8");
}

TEST_F(RavexViagemTest, ViagemSemRecursoNoConsoleNaoEnviaNada)
{
    // Removes the address for creating the trip while leaving the other resources configured.
    db().adminExec("delete from trelm_mat.integracao_recurso where nome_recurso = 'enviarViagemFaturada'");
    MonitoramentoViagens& m = logica();
    m.btn_EnviaClick();
    // envios leaves out GET requests and the token, so this says only that nothing was created or
    // changed.
    EXPECT_TRUE(envios().empty());
    EXPECT_TRUE(m.vErro);
    // Looks just for the resource name in a red line, so the rest of the wording may vary.
    EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [](const Linha& l) {
        return l.cor == kVermelho && l.texto.contains(QStringLiteral("enviarViagemFaturada"));
    }));
    EXPECT_EQ(ids(), "-|601=-,602=-,603=-|851=-,852=-|8511=-,8512=-,8521=-");
}

} // namespace
} // namespace trelm::test
