// The Trafegus trip document of a romaneio of 200 delivery places, each with its invoice and
// CT-e, built from a test database (the test template must exist: run the tests once). It must
// stay well under a second.
//   build/benchmarks/integrations/integrations_trip_document_benchmark

#include "integrations/MonitoramentoViagens.h"
#include "platform/db/Session.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

using namespace trelm;

namespace {

// Holds the test database together with the connection and session opened on it, for use by each
// run of the benchmark.
struct Ambiente {
    std::unique_ptr<test::TestDatabase> banco;
    PGconn* conexao = nullptr;
    db::Session sessao;
};

// The static pointer is set once, by the lambda, so the script's fixed ids are inserted a single
// time however often the benchmark function is called. The object is left allocated until the
// process ends.
Ambiente& ambiente()
{
    static Ambiente* a = [] {
        auto* amb = new Ambiente;
        amb->banco = std::make_unique<test::TestDatabase>();
        // The rows come in order of dependence, each after those it refers to. One n ties a whole
        // delivery together: for n = 7, client 7 has order 7, loaded seventh, with outgoing
        // invoice 7 worth 1007, fiscal note number 5007 and CT-e 7, linked through
        // cte_viagem_pedido. All 200 orders and invoices point to romaneio 1, which has one
        // vehicle, driver and carrier.
        amb->banco->adminExec(R"SQL(
insert into trelm_fis.empresa (codigo_empresa, nome_fantasia, endereco, cep, numero, bairro, cidade, uf, cgc)
  values (1, 'FRIGORIFICO', 'ROD BR 163', '79000-000', 'S/N', 'DISTRITO', 'CAMPO GRANDE', 'MS', '11.111.111/0001-11');
insert into trelm_ven.parametros (codigo_empresa, layout_integracao, id_api_carga_trafegus, codigo_pgr_padrao)
  values (1, 'T', 70, '55');
insert into trelm_ven.entidade (id_entidade, nome, cpf_cnpj) values (1, 'MOTORISTA', '123.456.789-00');
insert into trelm_rh.funcionario (codigo_funcionario, id_entidade, nome) values (1, 1, 'MOTORISTA');
insert into trelm_fro.equipamento (codigo_equipamento, numero_placa, uf_placa, tipo_rodado) values (1, 'ABC1D23', 'MS', '00');
insert into trelm_ven.transportadora (sequencial_transportadora, cgc, razao_social, id_entidade)
  values (1, '22.222.222/0001-22', 'TRANSPORTES', 1);
insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo, codigo_motorista,
                                sequencial_transportadora, placa_veiculo, situacao)
  values (1, 1, 1, 1, 1, 'ABC1D23', 'A');
insert into trelm_fin.cliente (codigo_cliente, nome_fantazia, endereco, numero, bairro, cidade, uf, cep, latitude,
                               longitude, cgc)
  select n, 'CLIENTE ' || n, 'RUA ' || n, n::text, 'BAIRRO', 'SAO PAULO', 'SP', '01000-000', '-23.55', '-46.63',
         '33.333.333/0001-33' from generate_series(1, 200) n;
insert into trelm_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, ordem_carregamento)
  select n, 1, n, 1, n from generate_series(1, 200) n;
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_pedido,
                                  sequencial_romaneio, uf, uf_dest, valor_total)
  select n, 1, n, n, 1, 'MS', 'SP', 1000 + n from generate_series(1, 200) n;
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota_saida, numero_documento, valor_total)
  select n, n, 5000 + n, 1000 + n from generate_series(1, 200) n;
insert into trelm_fis.cte (id_cte, situacao, numero_documento, valor_prestacao_servico_total)
  select n, 'A', n, 100 from generate_series(1, 200) n;
insert into trelm_fis.cte_viagem (id_cte_viagem) select n from generate_series(1, 200) n;
insert into trelm_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte, id_cte_viagem, sequencial_nota_saida)
  select n, n, n, n from generate_series(1, 200) n;
)SQL");
        amb->conexao = amb->banco->connect();
        amb->sessao.adopt(amb->conexao);
        return amb;
    }();
    return *a;
}

void DocumentoDe200Locais(benchmark::State& state)
{
    Ambiente& a = ambiente();
    // The callbacks stand in for the user interface: the first discards its text and colour, and
    // the second returns true at once, so nothing waits for a person during the run.
    integrations::MonitoramentoViagens m(a.sessao, [](const QString&, const QColor&) {}, [](const QString&) { return true; });
    // The company and romaneio, both the ones seeded above, are set before FormShow. That call is
    // made once, outside the loop, so only the building of the document is timed.
    m.vCodigoEmpresa = 1;
    m.vSequencialRomaneio = 1;
    m.FormShow();
    for (auto _ : state)
        benchmark::DoNotOptimize(m.DocumentoViagem());
}

} // namespace

BENCHMARK(DocumentoDe200Locais)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    // The final 0 keeps a value already set in the environment, so offscreen is just the default.
    // It must be set before QApplication is constructed, which is when Qt chooses its platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
