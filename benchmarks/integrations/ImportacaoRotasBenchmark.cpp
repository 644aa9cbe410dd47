// The Ravex route import of 100 routes of 20 orders each from a local fake platform, into a test
// database (the test template must exist: run the tests once). It must stay under 5 s.
//   build/benchmarks/integrations/integrations_route_import_benchmark

#include "integrations/MonitoramentoViagens.h"
#include "platform/db/Session.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>

using namespace trelm;

namespace {

// A fake HTTP platform and a test database are set up once, on the first call of ambiente(), and
// the window's import button is then clicked in a timed loop against both. The route list is one
// JSON text made at setup, while the items of a route are worked out from the number in the
// requested path. Each round first undoes, with the clock stopped, what the previous one linked,
// so all rounds import the same data. The linked orders are counted once, after the loop.
constexpr int kRotas = 100;
// The orders of the database are made by generate_series(1, 2000), which is kRotas * kPedidos
// written out; the three must change together.
constexpr int kPedidos = 20;

struct Ambiente {
    std::unique_ptr<test::TestDatabase> banco;
    PGconn* conexao = nullptr;
    db::Session sessao;
    test::FakeHttpServer ravex;
};

std::string rotas()
{
    std::string json = R"({"success":true,"data":[)";
    for (int r = 1; r <= kRotas; ++r)
        json += (r > 1 ? "," : "") + std::string(R"({"id":"R)") + std::to_string(r)
                + R"(","veiculo":{"Placa":"ABC-1D23"},"distanciaAjustadaemMetros":12500})";
    return json + "]}";
}

// Order numbers run on from route to route, so no order belongs to two routes: route 7 gets (7 -
// 1) * 20 + p, which is 121 to 140, and route 100 ends at 2000.
std::string itens(int rota)
{
    std::string json = R"({"success":true,"data":[)";
    for (int p = 1; p <= kPedidos; ++p)
        json += (p > 1 ? "," : "") + std::string(R"({"pedido":{"numero":)") + std::to_string((rota - 1) * kPedidos + p)
                + R"(,"ordemCarregamento":)" + std::to_string(p) + "}}";
    return json + "]}";
}

Ambiente& ambiente()
{
    // The static initialiser runs once per process, so later calls return the same database,
    // session and fake server.
    static Ambiente* a = [] {
        auto* amb = new Ambiente;
        amb->banco = std::make_unique<test::TestDatabase>();
        // The list is built once and kept in the handler; the items are built anew for each
        // request, so that work falls inside the measured time.
        amb->ravex.answerWith([lista = rotas()](const test::RecordedRequest& r) {
            test::FakeAnswer a;
            if (r.path == "/token")
                a.body = R"({"access_token":"RX"})";
            else if (r.path == "/rotas")
                a.body = lista;
            else
                a.body = itens(std::stoi(r.path.substr(8, r.path.size() - 14)));
            return a;
        });
        amb->banco->adminExec(R"SQL(
insert into trelm_fis.empresa (codigo_empresa, nome_fantasia, cgc) values (1, 'FRIGORIFICO', '11.111.111/0001-11');
insert into trelm_ven.parametros (codigo_empresa, layout_integracao, id_api_ravex, frete_padrao) values (1, 'X', 90, '1');
insert into trelm_fro.equipamento (codigo_equipamento, numero_placa, ativo_inativo) values (1, 'ABC1D23', 'A');
insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo, situacao) values (1, 1, 1, 'A');
insert into trelm_fin.cliente (codigo_cliente, razao_social) values (1, 'CLIENTE');
insert into trelm_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente)
  select n, 1, 1 from generate_series(1, 2000) n;
)SQL");
        const std::string base = amb->ravex.baseUrl();
        // The address is known only once the fake server exists, so these rows are written apart
        // from the fixed ones. Id 90 must match id_api_ravex in the parameters row above.
        amb->banco->adminExec("insert into trelm_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio) "
                              "values (90, 'RAVEX', '" + base + "', 'usuario', 's3nh@', 'OPX');"
                              "insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                              "nome_recurso, stored_procedure) values (1, 90, 'Authenticate', '/token'), "
                              "(2, 90, 'obterRotas', '/rotas?'), (3, 90, 'obterItensRota', '/rotas/:id_rota/itens')");
        amb->conexao = amb->banco->connect();
        amb->sessao.adopt(amb->conexao);
        return amb;
    }();
    return *a;
}

void ImportaCemRotasDeVintePedidos(benchmark::State& state)
{
    Ambiente& a = ambiente();
    // The first callback drops its text and colour and the second answers true to everything, so
    // neither stops the import to wait for a user.
    integrations::MonitoramentoViagens m(a.sessao, [](const QString&, const QColor&) {}, [](const QString&) { return true; });
    m.vCodigoEmpresa = 1;
    m.vSequencialRomaneio = 1;
    m.FormShow();
    for (auto _ : state) {
        state.PauseTiming();
        // Clears the links and sets the pointer of resource 2, the route list, back to the same
        // moment; otherwise later rounds would start from what the earlier ones left.
        a.banco->adminExec("update trelm_ven.pedido set sequencial_romaneio = null; "
                           "update trelm_mat.integracao_recurso set ponteiro_integracao = timestamp '2026-03-01 06:00' "
                           "where id_integracao_recurso = 2");
        state.ResumeTiming();
        m.btnProcessaRetornoClick();
    }
    // Romaneio 1 is the one inserted at setup, so only orders linked to later ones count. Links
    // are cleared before each round, so this checks the last round: 100 * 20 = 2000.
    const std::string ligados = a.banco->adminValue("select count(*) from trelm_ven.pedido where sequencial_romaneio > 1");
    if (ligados != std::to_string(kRotas * kPedidos))
        state.SkipWithError(("pedidos vinculados: " + ligados).c_str());
}

} // namespace

BENCHMARK(ImportaCemRotasDeVintePedidos)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform already set in the environment. It must come before
    // QApplication, which reads the variable when it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
