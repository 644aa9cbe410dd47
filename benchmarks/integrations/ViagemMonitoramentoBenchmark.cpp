// The trip of a romaneio with 50 deliveries of one invoice each and 4,000 invoice items: filled
// from a test database (MontaViagem) and written as the request and answer copies. It must stay
// under 1 s (the test template must exist: run the tests once).
//   build/benchmarks/integrations/integrations_trip_soap_benchmark

#include "framework/trelm/Database1.h"
#include "integrations/ViagemMonitoramento.h"
#include "platform/db/Session.h"
#include "service_proxies/ServicoViagem.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

using namespace trelm;

namespace {

// A test database is filled once with a single trip, and its session is registered as the shared
// one. Each timed round then loads the trip into a new object, writes the request copy from it and
// writes an answer copy from a small hand-made reply. The rounds only build objects and text, so
// they need no reset. The size check is part of each round.
constexpr int kEntregas = 50;
// The inserts spell out 50 and 80, and the check below spells out 4000, so a change to either
// constant must be carried into those literals as well.
constexpr int kItensPorNota = 80; // 4,000 items

struct Ambiente {
    std::unique_ptr<test::TestDatabase> banco;
    db::Session sessao;
};

Ambiente& ambiente()
{
    static Ambiente* a = [] {
        auto* amb = new Ambiente;
        amb->banco = std::make_unique<test::TestDatabase>();
        // Customer, order and invoice share the number n, so delivery n is order n of customer n
        // with invoice n. Item ids are (n - 1) * 80 + p, which keeps them unique: invoice 2 starts
        // at 81 and invoice 50 ends at 4000. The rows marked on conflict do nothing may already be
        // in the template.
        amb->banco->adminExec(R"SQL(
insert into trelm_fin.cidade (id_cidade, codigo_cidade, codigo_municipio_ibge) values (1, 5002704, '5002704');
insert into trelm_fin.cep (cep, codigo_cidade) values ('79000-000', 1);
insert into trelm_fis.empresa (codigo_empresa, cgc, cep) values (2, '77.777.777/0001-77', '79000-000');
insert into trelm_ven.parametros (codigo_empresa) values (2) on conflict do nothing;
insert into trelm_fin.regiao_venda (sequencial_regiao_venda, nome) values (10, 'NORTE');
insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_regiao_venda) values (9001, 2, 10);
insert into trelm_fin.representante (codigo_representante, razao_social) values (61, 'VENDEDOR');
insert into trelm_mat.unidade_medida (codigo_unidade_medida, descricao) values ('KG', 'QUILOGRAMA') on conflict do nothing;
insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida)
  select n, n, 'PRODUTO ' || n, 'KG' from generate_series(1, 80) n;
insert into trelm_fin.cliente (codigo_cliente, razao_social, cgc, endereco, numero)
  select n, 'CLIENTE ' || n, lpad(n::text, 14, '0'), 'RUA ' || n, n::text from generate_series(1, 50) n;
insert into trelm_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, ordem_carregamento,
                              codigo_representante, data_entrega)
  select n, 2, n, 9001, n, 61, date '2024-03-06' from generate_series(1, 50) n;
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, sequencial_romaneio, situacao,
                                  valor_total, peso_bruto, nota_saida, serie)
  select n, 2, n, 9001, 'I', 1234.56 + n, 500.25, 1000 + n, '1' from generate_series(1, 50) n;
insert into trelm_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
                                          peso, valor_unitario)
  select (n - 1) * 80 + p, n, p, 10, 25.5, 61.5 from generate_series(1, 50) n, generate_series(1, 80) p;
insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, modo_embarque,
                                   quantidade_peso_bruto)
  select (n - 1) * 80 + p, n, p, 'B', 260 from generate_series(1, 50) n, generate_series(1, 80) p;
)SQL");
        amb->sessao.adopt(amb->banco->connect());
        // MontaViagem takes no session argument, so the session has to be registered here before
        // the first round.
        RegistraDatabase1(&amb->sessao);
        return amb;
    }();
    return *a;
}

void MontaEGeraAsCopias(benchmark::State& state)
{
    // Called for its effect only: it makes the database and registers the session on the first
    // call. It stands before the loop, so the setup is not timed.
    ambiente();
    for (auto _ : state) {
        // A new object each round, so deliveries of an earlier round cannot add up in it and upset
        // the count of 50.
        service_proxies::SiviraFull::Viagem viagem;
        integrations::MontaViagem(viagem, 9001);
        const QString envio = integrations::GeraXMLViagem(viagem, QStringLiteral("usuario"), QString(),
                                                          QStringLiteral("http://127.0.0.1/ws"),
                                                          integrations::TServico::ImportarViagem, false);
        // The answer is filled by hand, so the second copy is written without any service
        // replying. Its cost is small beside the request, which carries the 4,000 items.
        service_proxies::SiviraFull::Retorno resposta;
        resposta.SetId(5);
        resposta.SetMensagem(QStringLiteral("OK"));
        // The last argument is true for the answer copy and false for the request copy above.
        const QString retorno = integrations::GeraXMLViagem(resposta, QString(), QString(),
                                                            QStringLiteral("http://127.0.0.1/ws"),
                                                            integrations::TServico::ImportarViagem, true);
        // 50 deliveries of 80 items give 4000 tags. The count matches the bare tag only, so an
        // attribute added to Item would make it fail. Scanning the text is part of the measured
        // time.
        if (viagem.Entregas().size() != std::size_t(kEntregas) || envio.count(QStringLiteral("<Item>")) != 4000)
            state.SkipWithError("viagem incompleta");
        // The request copy is already used by the check above; the answer copy has no other reader
        // and could otherwise be optimised away.
        benchmark::DoNotOptimize(retorno);
    }
    (void)kItensPorNota;
}

} // namespace

BENCHMARK(MontaEGeraAsCopias)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // Lets the program run without a display, unless the environment already names a platform; it
    // has to be set before QApplication is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
