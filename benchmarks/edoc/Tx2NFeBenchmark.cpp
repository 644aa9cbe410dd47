// The TX2 of an NF-e with 300 items (one item query, then the import-declaration and
// presumed-credit queries per item), over a test database with the demo data (the test template
// must exist: run the tests once). It must stay under 2 s on the local server.
//   build/benchmarks/edoc/edoc_tx2_benchmark

#include "edoc/GeradorTx2NFe.h"
#include "platform/db/Session.h"
#include "tests/demo_data/DemoData.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>

using namespace trelm;

namespace {

// The database, its connection and the session that adopts it, kept together so that they last for
// the whole run.
struct Ambiente {
    std::unique_ptr<test::TestDatabase> banco;
    PGconn* conexao = nullptr;
    db::Session sessao;
};

// Creates and fills the database on the first call and returns the same object afterwards, so
// repeated runs do not insert the fixed ids a second time. Nothing deletes it before the process
// ends.
Ambiente& ambiente()
{
    static Ambiente* a = [] {
        auto* amb = new Ambiente;
        amb->banco = std::make_unique<test::TestDatabase>();
        test::demo::loadDemoData(*amb->banco);
        amb->conexao = amb->banco->connect();
        amb->sessao.adopt(amb->conexao);
        db::Session& s = amb->sessao;
        s.execute("UPDATE TRELM_NFE.PARAMETROS SET VERSAO_XML = '4.00', VERSAO_PROCEDIMENTO = 'TRELM 1.0' WHERE CODIGO_EMPRESA = 1");
        // The note's total of 300000 matches the 300 items of 1000 inserted next.
        s.execute("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO, SERIE,"
                  " CHAVE_ACESSO, NATUREZA_OPERACAO, DATA_EMISSAO, FORMA_EMISSAO, FINALIDADE_EMISSAO, NOME_DEST,"
                  " CNPJ_CPF_DEST, UF_DEST, VALOR_PRODUTOS, VALOR_TOTAL) VALUES (880001, 1, 1, 9001, '2',"
                  " '50261211222333000181550020000090011000090018', 'VENDA', SYSDATE, 1, 1, 'CLIENTE', '12345678000195',"
                  " 'MS', 300000, 300000)");
        // G serves as both item number and id offset, giving ids 880001 to 880300. They may repeat
        // the note's own id 880001, as the two are in different tables. Each line is 100 x 10 =
        // 1000, with 12% of it, 120, as ICMS.
        s.execute("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO,"
                  " NCM, CFOP, UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM, CST_ICMS, BASE_ICMS,"
                  " ALIQUOTA_ICMS, VALOR_ICMS, CST_PIS, CST_COFINS)"
                  " SELECT 880000 + G, 880001, G, TO_CHAR(G), 'CORTE ' || G, '02013000', '5101', 'KG', 100, 10, 1000,"
                  "        0, 1000, 12, 120, '01', '01' FROM GENERATE_SERIES(1, 300) G");
        return amb;
    }();
    return *a;
}

void Tx2De300Itens(benchmark::State& state)
{
    Ambiente& amb = ambiente();
    // One generator serves all the iterations, so its construction is not timed.
    edoc::GeradorTx2NFe gerador(amb.sessao);
    edoc::EntradaTx2NFe entrada;
    entrada.idNota = 880001;
    for (auto _ : state) {
        const edoc::SaidaTx2NFe saida = gerador.gerarTX2NFe(entrada);
        // Using the size keeps the compiler from treating the result as unused.
        benchmark::DoNotOptimize(saida.linhas.size());
    }
}
// The count is fixed at 5, so the library does not raise it to reach its minimum time.
BENCHMARK(Tx2De300Itens)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
