// A batch of 50 NF-e of 30 items each sent through the e-document window to a local fake
// manager: each note put in processing with its mode, its TX2 built, the batch posted, its
// consult read and every note authorised with its XML. Over a test database with the demo data
// (the test template must exist: run the tests once). It must stay under 3 s locally.
//   build/benchmarks/edoc/edoc_lote_nfe_benchmark

#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "tests/demo_data/DemoData.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/fakes/FakeEdocManager.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>

using namespace trelm;

namespace {

// What the benchmark shares across its runs. The manager has to live as long as notes are being
// sent, because its port is stored in the database as the address to post to.
struct Ambiente {
    std::unique_ptr<test::TestDatabase> banco;
    PGconn* conexao = nullptr;
    db::Session sessao;
    test::FakeEdocManager manager;
};

// The lambda runs on the first call only and later calls return the same object, so the database
// is created and filled once. The object is never deleted, so its members' destructors do not run
// at exit.
Ambiente& ambiente()
{
    static Ambiente* a = [] {
        auto* amb = new Ambiente;
        amb->banco = std::make_unique<test::TestDatabase>();
        test::demo::loadDemoData(*amb->banco);
        amb->conexao = amb->banco->connect();
        amb->sessao.adopt(amb->conexao);
        // The window is constructed without a session argument, so the session is registered here,
        // before any window exists.
        RegistraDatabase1(&amb->sessao);
        db::Session& s = amb->sessao;
        // The port is known only at run time, so it is bound from the running fake manager.
        s.execute("UPDATE TRELM_NFE.PARAMETROS SET VERSAO_XML = '4.00', VERSAO_PROCEDIMENTO = 'TRELM 1.0',"
                  " EDOC_HOST = '127.0.0.1', EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 1",
                  db::Params().set("P", QString::number(amb->manager.port())));
        // N from 1 to 50 gives ids 870001 to 870050 and numbers 9101 to 9150. The number always
        // has four digits, which keeps each access key at 44 characters.
        s.execute("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO,"
                  " SERIE, CHAVE_ACESSO, NATUREZA_OPERACAO, DATA_EMISSAO, FORMA_EMISSAO, FINALIDADE_EMISSAO, NOME_DEST,"
                  " CNPJ_CPF_DEST, UF_DEST, VALOR_PRODUTOS, VALOR_TOTAL, SITUACAO, DATA_CRIACAO)"
                  " SELECT 870000 + N, 1, 1, 9100 + N, '2', '502612112223330001815500200000' || (9100 + N) || '1000091000',"
                  "        'VENDA', SYSDATE, 1, 1, 'CLIENTE', '12345678000195', 'MS', 30000, 30000, 'D', SYSDATE"
                  "   FROM GENERATE_SERIES(1, 50) N");
        // N * 100 leaves room for the 30 items of a note without clashes: note 1 ends at 8700130
        // and note 2 starts at 8700201. Thirty items of 1000 add up to the note's 30000.
        s.execute("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO,"
                  " NCM, CFOP, UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM, CST_ICMS, BASE_ICMS,"
                  " ALIQUOTA_ICMS, VALOR_ICMS, CST_PIS, CST_COFINS)"
                  " SELECT 8700000 + N * 100 + G, 870000 + N, G, TO_CHAR(G), 'CORTE ' || G, '02013000', '5101', 'KG',"
                  "        100, 10, 1000, 0, 1000, 12, 120, '01', '01'"
                  "   FROM GENERATE_SERIES(1, 50) N, GENERATE_SERIES(1, 30) G");
        return amb;
    }();
    return *a;
}

void LoteDe50NotasDe30Itens(benchmark::State& state)
{
    Ambiente& amb = ambiente();
    TF_eDoc janela;
    janela.Manager().configura(1, QVariant());
    // The list is emptied first so that it holds just the 50 seeded ids.
    LimpaClausulaIn(1);
    for (int n = 1; n <= 50; ++n)
        InsereClausulaIn(1, 870000 + n);
    for (auto _ : state) {
        // Sending changes the notes, so each iteration puts them back to 'D' without XML, with the
        // clock stopped.
        state.PauseTiming();
        amb.sessao.execute("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D', ARQUIVO_NFE = NULL"
                           " WHERE ID_NOTA_FISCAL BETWEEN 870001 AND 870050");
        // Reopened after the update so that the query reads the reset rows instead of those
        // fetched earlier.
        janela.Q_NFeSelecionada->close();
        janela.Q_NFeSelecionada->open();
        state.ResumeTiming();
        edoc::TRetornoManager retorno;
        janela.enviarLoteNFe(janela.Q_NFeSelecionada, retorno);
        if (retorno.situacao != QLatin1String("A"))
            state.SkipWithError("the batch was not authorised");
    }
    // Counts the notes in the database, since the batch's single return value does not show each
    // note's state. Only the last iteration is seen here, as each one resets the notes.
    const db::Result r = amb.sessao.execute("SELECT COUNT(*) FROM TRELM_NFE.NOTA_FISCAL"
                                            " WHERE ID_NOTA_FISCAL BETWEEN 870001 AND 870050 AND SITUACAO = 'A'");
    if (r.value(0, 0).toInt() != 50)
        state.SkipWithError("not every note was authorised");
}
BENCHMARK(LoteDe50NotasDe30Itens)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when QApplication is constructed, so this comes first. It lets the
    // window run without a display. BENCHMARK_MAIN would create no QApplication, which widgets
    // need.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
