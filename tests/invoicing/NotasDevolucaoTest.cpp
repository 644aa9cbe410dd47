// The return invoices of a settlement on the demo's settlement 204 (natural person, company 2,
// its own invoice with one item): what GeraDevolucao builds under each setting, the outgoing
// return invoice's header and items, its numbering and the return occurrence. Each case runs in
// a transaction rolled back at its end.

#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/NotasDevolucao.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "tests/invoicing/InvoicingFixture.h"

#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace trelm::test {
namespace {

using namespace trelm::invoicing;

// Fixture for settlement 204. The tests prepare data and read results through the same session
// that generates the invoices, because the work under test is not committed and another connection
// would not see it.
class NotasDevolucaoTest : public InvoicingTest {
protected:
    // Base settings returned by value, so a case can change its copy without affecting the next
    // one. The legal-entity flag exists here and in the ACERTO table, and the cases that turn it
    // on set both to keep them in step.
    ContextoDevolucao contexto() const
    {
        ContextoDevolucao c;
        c.acerto = 204;
        c.empresa = 2;
        c.fornecedor = 1004;
        c.entidade = 1002;
        c.propriedade = 2;
        c.dataAcerto = c.emissao = c.entrada = QDate::currentDate();
        c.tipoFrete = QStringLiteral("C");
        c.calculoFaturamento = QStringLiteral("METODO_F");
        c.ramoAtividade = QStringLiteral("FRIG");
        c.moedaNacional = QStringLiteral("1");
        return c;
    }
    // Runs a statement in the test's own session (sees the case's uncommitted work).
    void exec(const std::string& sql) { sessao().execute(QString::fromStdString(sql)); }
    // Gives the first column of the first row as text, and an empty string both for no row and for
    // a null. Callers that must tell the two apart wrap the column in NVL.
    std::string q(const std::string& sql)
    {
        const db::Result r = sessao().execute(QString::fromStdString(sql));
        return r.rowCount() == 0 || r.isNull(0, 0) ? std::string() : r.value(0, 0).toString().toStdString();
    }
    // Read from the settlement at every call, so the result follows what the latest GeraDevolucao
    // stored. Empty means that the settlement has no incoming return invoice.
    std::string entrada() { return q("SELECT SEQ_NOTA_ENTRADA_DEVOLUCAO FROM TRELM_PEC.ACERTO WHERE ID_ACERTO = 204"); }
    std::string saida() { return q("SELECT SEQ_NOTA_SAIDA_DEVOLUCAO FROM TRELM_PEC.ACERTO WHERE ID_ACERTO = 204"); }
    // Adds a return line of species 1 whose total is always quantity times unit value, 2 x 100 =
    // 200 for instance. A return with a value but no quantity cannot be expressed this way and is
    // inserted by hand. std::to_string writes six decimals, ample for the amounts used.
    void linha(int id, double quantidade, double unitario, const char* tipo = "C")
    {
        exec("INSERT INTO TRELM_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO,"
             " TIPO, VALOR_TOTAL) VALUES (" + std::to_string(id) + ", 204, 1, " + std::to_string(quantidade) + ", " +
             std::to_string(unitario) + ", '" + tipo + "', " + std::to_string(quantidade * unitario) + ")");
    }
};

TEST_F(NotasDevolucaoTest, GeraDevolucaoUnderEachSetting)
{
    // prepara runs before GeraDevolucao and may change the context; confere runs after it, inside
    // the same transaction.
    struct Caso {
        const char* nome;
        std::function<void(ContextoDevolucao&)> prepara;
        std::function<void(const ContextoDevolucao&)> confere;
    };
    // Keys and numbers of both return invoices.
    auto documentos = [&] {
        // Both joins are inner joins, so if either invoice is missing the result is an empty
        // string and not a partial one.
        return q("SELECT A.SEQ_NOTA_ENTRADA_DEVOLUCAO || '/' || A.SEQ_NOTA_SAIDA_DEVOLUCAO || '/' || NE.NOTA_ENTRADA || '/' ||"
                 " NS.NOTA_SAIDA FROM TRELM_PEC.ACERTO A"
                 " JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQ_NOTA_ENTRADA_DEVOLUCAO"
                 " JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO WHERE A.ID_ACERTO = 204");
    };
    // Shared by the two lambdas of the case that generates twice: prepara stores the keys and
    // numbers of the first run and confere compares them with the second.
    std::string antes;
    const Caso casos[] = {
        {"a natural person gets both, totals and one item per line",
         [&](ContextoDevolucao&) { linha(9201, 2, 100); linha(9202, 1, 50); },
         [&](const ContextoDevolucao&) {
             // Both keys are asserted before use because they are appended to the statements
             // below; an empty one would leave the condition without a right-hand side.
             ASSERT_FALSE(entrada().empty());
             ASSERT_FALSE(saida().empty());
             // The three letters are the type, origin and status run together, followed by the
             // total 2 x 100 + 1 x 50 = 250.
             EXPECT_EQ(q("SELECT TIPO || ORIGEM || SITUACAO || VALOR_TOTAL FROM TRELM_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + entrada()),
                       "DFF250");
             EXPECT_EQ(q("SELECT COUNT(*) FROM TRELM_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = " + entrada()), "2");
             EXPECT_NE(q("SELECT COUNT(*) FROM TRELM_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + entrada()), "0");
             // The volumes are the heads of both lines, 2 + 1 = 3, and the total is the same 250
             // as on the incoming invoice.
             EXPECT_EQ(q("SELECT ORIGEM || SITUACAO || VALOR_TOTAL || '/' || QUANTIDADE_VOLUMES || '/' || ESPECIE_VOLUMES"
                         " FROM TRELM_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + saida()),
                       "MG250/3/BOVINOS");
             EXPECT_EQ(q("SELECT COUNT(*) FROM TRELM_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + saida()), "2");
         }},
        {"returns totalling 0 delete both invoices",
         [&](ContextoDevolucao& c) {
             linha(9201, 2, 100);
             // A first run creates both invoices and the line is zeroed afterwards, so the run in
             // the loop has something to delete. Without this call the case would pass merely
             // because nothing had ever been created.
             GeraDevolucao(sessao(), c);
             exec("UPDATE TRELM_PEC.ACERTO_DEVOLUCAO SET QUANTIDADE = 0, VALOR_TOTAL = 0 WHERE ID_ACERTO_DEVOLUCAO = 9201");
         },
         [&](const ContextoDevolucao&) {
             EXPECT_EQ(entrada(), "");
             EXPECT_EQ(saida(), "");
             // Looks in the invoice table itself, because an emptied link on the settlement would
             // not show that the invoice is gone. 7207 is left out of the count.
             EXPECT_EQ(q("SELECT COUNT(*) FROM TRELM_MAT.NOTA_SAIDA WHERE ORIGEM = 'M' AND CODIGO_CLIENTE = 1002"
                         " AND SEQUENCIAL_NOTA_SAIDA <> 7207"), "0");
         }},
        {"a legal entity gets only the outgoing one",
         [&](ContextoDevolucao& c) {
             c.pessoaJuridica = true;
             exec("UPDATE TRELM_PEC.ACERTO SET ACERTO_PESSOA_JURIDICA = 1 WHERE ID_ACERTO = 204");
             linha(9201, 2, 100);
         },
         [&](const ContextoDevolucao&) {
             EXPECT_EQ(entrada(), "");
             EXPECT_FALSE(saida().empty());
         }},
        {"returns added to the settlement's invoice: only the outgoing one",
         [&](ContextoDevolucao&) {
             // This setting is not part of the context: it is changed in the company's parameters,
             // where the generation has to find it.
             exec("UPDATE TRELM_PEC.PARAMETROS SET SOMA_DEVOLUCAO_NOTA_ENTRADA = 1 WHERE CODIGO_EMPRESA = 2");
             linha(9201, 2, 100);
         },
         [&](const ContextoDevolucao&) {
             EXPECT_EQ(entrada(), "");
             EXPECT_FALSE(saida().empty());
         }},
        {"twice keeps keys and numbers and rebuilds items and taxation",
         [&](ContextoDevolucao& c) {
             linha(9201, 2, 100);
             GeraDevolucao(sessao(), c);
             antes = documentos();
             // The second line is added after the first run, so the rebuilt invoices must hold two
             // items. Appending to the earlier ones would leave three, and the total must become
             // 200 + 30 = 230 under the same numbers.
             linha(9202, 3, 10);
         },
         [&](const ContextoDevolucao&) {
             EXPECT_EQ(documentos(), antes);
             EXPECT_EQ(q("SELECT COUNT(*) FROM TRELM_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = " + entrada()), "2");
             EXPECT_EQ(q("SELECT COUNT(*) FROM TRELM_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + saida()), "2");
             EXPECT_EQ(q("SELECT VALOR_TOTAL FROM TRELM_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + saida()), "230");
         }},
        {"METODO_C with series 3 numbers the incoming one by its key",
         [&](ContextoDevolucao& c) {
             c.calculoFaturamento = QStringLiteral("METODO_C");
             exec("UPDATE TRELM_PEC.PARAMETROS SET SERIE = '3' WHERE CODIGO_EMPRESA = 2");
             linha(9201, 2, 100);
         },
         [&](const ContextoDevolucao&) {
             // The number must equal the invoice's own key, with the series from the parameters
             // and species NF. This is the same outcome that the numbering choice gives for
             // METODO_C without NF-e in series 3.
             EXPECT_EQ(q("SELECT NOTA_ENTRADA || '/' || SERIE || '/' || ESPECIE FROM TRELM_MAT.NOTA_ENTRADA"
                         " WHERE SEQUENCIAL_NOTA_ENTRADA = " + entrada()),
                       entrada() + "/3/NF");
         }},
        {"an own invoice without items gives empty codes and zero rates",
         [&](ContextoDevolucao&) {
             exec("DELETE FROM TRELM_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 6204");
             linha(9201, 2, 100);
         },
         [&](const ContextoDevolucao&) {
             // NVL covers just the tax code, so the two rates must really be stored as 0: a null
             // in either could not produce "-/0/0".
             EXPECT_EQ(q("SELECT NVL(CODIGO_SITUACAO_TRIBUTARIA, '-') || '/' || ALIQUOTA_ICMS || '/' || REDUCAO_ICMS"
                         " FROM TRELM_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = " + entrada()),
                       "-/0/0");
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Nothing commits this scope, so it undoes the case's settings, lines and invoices when
        // the iteration ends. The next case then starts again from the demo data.
        db::TransactionScope t(sessao());
        ContextoDevolucao c = contexto();
        caso.prepara(c);
        GeraDevolucao(sessao(), c);
        caso.confere(c);
    }
}

// Three independent blocks, each with its own transaction, since they change the same parameters
// and the company's state in conflicting ways.
TEST_F(NotasDevolucaoTest, OutgoingReturnInvoiceHeaderAndItems)
{
    // A value return of a legal entity: no volumes, the parameters' purpose, the remark naming
    // the producer invoice typed in the detail.
    {
        db::TransactionScope t(sessao());
        ContextoDevolucao c = contexto();
        c.pessoaJuridica = true;
        c.notaPJ = QStringLiteral("771");
        c.seriePJ = QStringLiteral("1");
        exec("UPDATE TRELM_PEC.ACERTO SET ACERTO_PESSOA_JURIDICA = 1 WHERE ID_ACERTO = 204");
        exec("UPDATE TRELM_PEC.PARAMETROS SET FINALIDADE_EMISSAO_DEV_VALOR = '4' WHERE CODIGO_EMPRESA = 2");
        exec("INSERT INTO TRELM_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_PROPRIEDADE_RURAL, NUMERO_NOTA_FISCAL_PRODUTOR,"
             " SERIE, DATA_EMISSAO) VALUES (99201, 2, 771, '1', DATE '2024-03-05')");
        // Inserted directly because a value return has quantity and unit value 0 and still totals
        // 700, which the helper's multiplication would turn into 0.
        exec("INSERT INTO TRELM_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO,"
             " TIPO, VALOR_TOTAL) VALUES (9201, 204, 0, 0, 0, 'V', 700)");
        GeraDevolucao(sessao(), c);
        // The number in the remark comes from the context's notaPJ, and the date from the producer
        // invoice recorded above with that number and series: 2024-03-05 is written as 05/03/24.
        EXPECT_EQ(q("SELECT QUANTIDADE_VOLUMES || '/' || FINALIDADE_EMISSAO || '/' || OBSERVACOES_CORPO FROM TRELM_MAT.NOTA_SAIDA"
                    " WHERE SEQUENCIAL_NOTA_SAIDA = " + saida()),
                  "0/4/DEVOLUCAO DE VALOR REF. NF. 771 DO DIA 05/03/24");
        // Species 0 on the return line must reach the item as null, shown as "-", with unit UN and
        // the type V carried over.
        EXPECT_EQ(q("SELECT NVL(TO_CHAR(ID_ESPECIE_GADO), '-') || '/' || VALOR_TOTAL || '/' || CODIGO_UNIDADE_MEDIDA || '/' || TIPO_DEVOLUCAO"
                    " FROM TRELM_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + saida()),
                  "-/700/UN/V");
    }
    // By weight, on a property of another state, a natural person: weight on the items, no
    // volume species, the other nature, and the returned value spread over the payment lines.
    // (Each line once carried the whole returned value; it now carries its own share, so the
    // grid takes the returns off the settlement once.)
    {
        db::TransactionScope t(sessao());
        ContextoDevolucao c = contexto();
        exec("UPDATE TRELM_PEC.PARAMETROS SET UNIDADE_MEDIDA_NOTA_ENTRADA = 'KG' WHERE CODIGO_EMPRESA = 2");
        exec("UPDATE TRELM_FIS.EMPRESA SET UF = 'SP' WHERE CODIGO_EMPRESA = 2");
        // Two more payment lines of 10 and 20 join the settlement's own, so the returned value has
        // to be divided among lines of unequal size.
        exec("INSERT INTO TRELM_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, VALOR, SITUACAO_PAGAMENTO)"
             " VALUES (99202, 204, 10, 'C'), (99203, 204, 20, 'C')");
        linha(9201, 450, 10);
        GeraDevolucao(sessao(), c);
        // By weight the 450 goes into PESO and the quantity stays 0. The company was moved to SP,
        // so the property lies in another state and the nature must be the one for operations
        // outside the state.
        EXPECT_EQ(q("SELECT PESO || '/' || QUANTIDADE || '/' || CODIGO_UNIDADE_MEDIDA || '/' || CODIGO_NATUREZA_OPERACAO"
                    " FROM TRELM_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + saida()),
                  "450/0/KG/" + q("SELECT NATUREZA_DEV_FORA_ESTADO FROM TRELM_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 2"));
        EXPECT_EQ(q("SELECT NVL(ESPECIE_VOLUMES, '-') || '/' || NVL(TO_CHAR(QUANTIDADE_VOLUMES), '-') FROM TRELM_MAT.NOTA_SAIDA"
                    " WHERE SEQUENCIAL_NOTA_SAIDA = " + saida()),
                  "-/-");
        // The line returns 450 x 10 = 4500. The sum must be exact, while the next query lets a
        // single line differ by up to one cent from its proportional share, as rounding requires.
        EXPECT_EQ(q("SELECT SUM(VALOR_ABATIMENTO_DEV) FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = 204"), "4500");
        EXPECT_EQ(q("SELECT COUNT(*) FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F WHERE ID_ACERTO = 204"
                    " AND ABS(VALOR_ABATIMENTO_DEV - 4500 * VALOR / (SELECT SUM(VALOR) FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO"
                    " WHERE ID_ACERTO = 204)) > 0.01"), "0");
    }
    // The property's state (MS, by its postal code's town) is the company's: the in-state nature.
    {
        db::TransactionScope t(sessao());
        ContextoDevolucao c = contexto();
        exec("UPDATE TRELM_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 2");
        linha(9201, 2, 100);
        GeraDevolucao(sessao(), c);
        EXPECT_EQ(q("SELECT CODIGO_NATUREZA_OPERACAO FROM TRELM_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + saida()),
                  q("SELECT NATUREZA_DEV_DENTRO_ESTADO FROM TRELM_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 2"));
    }
}

TEST_F(NotasDevolucaoTest, EachPaymentLineTakesItsShareOfTheReturnsStoredAndInTheGrid)
{
    struct Caso {
        const char* nome;
        std::vector<double> linhas; // the payment lines' VALOR
        double devolucao;           // one return line of this value
        bool pessoaJuridica;
        int somaDevolucao;          // SOMA_DEVOLUCAO_NOTA_ENTRADA
        // Written with a decimal comma, the way the session turns numbers into text. "-" marks a
        // line whose column stays null, which is not the same as a stored 0.
        const char* gravado;        // VALOR_ABATIMENTO_DEV of the lines as the session writes them, "-" for none
        const char* grade;          // the grid's "Devolução" = "Valor Líquido" of the lines
    };
    // The cent case follows running totals: 100.01 over 333.33, 333.33 and 333.34 runs 33.34,
    // 66.67, 100.01, so the lines get 33.34, 33.33 and 33.34. In the last case the shares are
    // stored as 60 and 40, but the grid shows 0 because the invoice never included the returns.
    const Caso casos[] = {
        {"two lines by their values", {600, 400}, 100, false, 1, "60/40", "60=540/40=360"},
        {"one line takes it all", {1000}, 100, false, 1, "100", "100=900"},
        {"a cent that does not divide", {333.33, 333.33, 333.34}, 100.01, false, 1, "33,34/33,33/33,34",
         "33.34=299.99/33.33=300/33.34=300"},
        {"a line of value 0 takes nothing", {0, 1000}, 100, false, 1, "0/100", "0=0/100=900"},
        {"a legal-entity settlement writes nothing", {600, 400}, 100, true, 1, "-/-", "0=600/0=400"},
        {"the returns not added to the invoice: the grid shows none", {600, 400}, 100, false, 0, "60/40",
         "0=600/0=400"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db::TransactionScope t(sessao());
        ContextoDevolucao c = contexto();
        c.pessoaJuridica = caso.pessoaJuridica;
        exec("UPDATE TRELM_PEC.ACERTO SET ACERTO_PESSOA_JURIDICA = " + std::to_string(int(caso.pessoaJuridica)) +
             " WHERE ID_ACERTO = 204");
        exec("UPDATE TRELM_PEC.PARAMETROS SET SOMA_DEVOLUCAO_NOTA_ENTRADA = " + std::to_string(caso.somaDevolucao) +
             " WHERE CODIGO_EMPRESA = 2");
        // The settlement's existing payment lines are removed, since they would take part of the
        // return and shift every expected share.
        exec("DELETE FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = 204");
        // Keys rise in the order of the case's values, which lets the query below, ordered by key,
        // be compared with the expected text position by position.
        int id = 99300;
        for (const double v : caso.linhas)
            exec("INSERT INTO TRELM_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA,"
                 " CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, DATA, PERCENTAGEM, VALOR,"
                 " SITUACAO_PAGAMENTO) VALUES (" + std::to_string(++id) + ", 204, 6204, 1, 1, 41020002, CURRENT_DATE, 0, " +
                 std::to_string(v) + ", 'C')");
        // With quantity 1 the unit value is also the total, so the case's figure is the whole
        // amount to be shared.
        linha(9201, 1, caso.devolucao);
        GeraDevolucao(sessao(), c);
        // NVL is applied inside the list because the aggregate skips nulls; without it, two empty
        // lines would give an empty text instead of "-/-".
        EXPECT_EQ(q("SELECT LISTAGG(NVL(TO_CHAR(VALOR_ABATIMENTO_DEV), '-'), '/') WITHIN GROUP (ORDER BY ID_ACERTO_FORMA_PAGAMENTO)"
                    " FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = 204"),
                  caso.gravado);
        // What the "Pagamento" grid shows for the settlement's own invoice.
        db::Params p;
        // The grid query is driven by the settlement's invoice row and not by the incoming
        // invoice, so that row's key is first looked up from 6204.
        p.set(QStringLiteral("ID_ACERTO_NOTA_FISCAL"),
              QString::fromStdString(q("SELECT ID_ACERTO_NOTA_FISCAL FROM TRELM_PEC.ACERTO_NOTA_FISCAL"
                                       " WHERE ID_ACERTO = 204 AND SEQUENCIAL_NOTA_ENTRADA = 6204")).toDouble(),
              db::FieldType::Float);
        const db::Result grade = sessao().execute(item_acerto_sql::FormaPagamento(), p);
        QStringList linhas;
        // Prints share and net value as a pair, for example 33.34=299.99 for a line of 333.33. The
        // net must be the line less its share whenever the grid shows one.
        for (int i = 0; i < grade.rowCount(); ++i)
            linhas << QString::number(grade.value(i, "VALOR_ABATIMENTO_DEV").toDouble()) + QLatin1Char('=') +
                          QString::number(grade.value(i, "VALOR_LIQUIDO").toDouble());
        EXPECT_EQ(linhas.join(QLatin1Char('/')).toStdString(), caso.grade);
    }
}

TEST_F(NotasDevolucaoTest, ProximoNumeroNFSaidaCases)
{
    // Each case pairs optional SQL with a context. The statements are separated by semicolons and
    // split on them, so no text inside them may contain one.
    struct Caso {
        const char* nome;
        const char* prepara;
        ContextoDevolucao ajuste;
        double esperado;
    };
    // The contexts differ from the base in one respect each: NF-e in production, the METODO_A
    // calculation, another line of business, and company 77, which has no numbers yet and so
    // starts at 1.
    ContextoDevolucao nfe = contexto();
    nfe.utilizaNfe = 1;
    nfe.tipoAmbiente = 1;
    ContextoDevolucao metodoA = contexto();
    metodoA.calculoFaturamento = QStringLiteral("METODO_A");
    ContextoDevolucao outroRamo = contexto();
    outroRamo.ramoAtividade = QStringLiteral("CARN");
    ContextoDevolucao vazia = contexto();
    vazia.empresa = 77;
    // Read before the cases run, so the NF-e expectation is relative to what the demo holds: one
    // more than this number.
    const std::string nfeAtual = db().adminValue("select trelm_mat.gerar_numero_nfe(2, 'DEM')");
    const Caso casos[] = {
        {"NF-e in production", "", nfe, std::stod(nfeAtual) + 1},
        {"METODO_A: the key", "", metodoA, 555},
        {"H1: own species and series, outgoing 1200 and incoming 1180",
         "INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE) VALUES (99211, 2, 1200, 'nfe', '2');"
         "INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, SERIE, ORIGEM)"
         " VALUES (99212, 2, '1180', 'NFE', '2', 'D')",
         contexto(), 1201},
        {"H1 skips six zeros",
         "INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE) VALUES (99211, 2, 1999999, 'NFE', '2')",
         contexto(), 2000001},
        {"H2 (FRIG): NF of the return series and incoming of any series",
         "UPDATE TRELM_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 0, SERIE_DEVOLUCAO_ENTRADA = '9' WHERE CODIGO_EMPRESA = 2;"
         "DELETE FROM TRELM_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 2 AND NOTA_ENTRADA IS NOT NULL AND ORIGEM IN ('D', 'F');"
         "INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE)"
         " VALUES (99211, 2, 900000, 'NF', '8'), (99212, 2, 300, 'NF', '9');"
         "INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, SERIE, ORIGEM)"
         " VALUES (99213, 2, '250', 'XX', '7', 'F')",
         contexto(), 301},
        {"H2 in another line of business: NF of every series",
         "UPDATE TRELM_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 0 WHERE CODIGO_EMPRESA = 2;"
         "INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE)"
         " VALUES (99211, 2, 900000, 'NF', '8')",
         outroRamo, 900001},
        {"an empty company", "", vazia, 1},
    };
    // H1 takes the higher of outgoing and incoming, 1200 against 1180, plus one; 'nfe' in lower
    // case counts as well. After 1999999 it passes over 2000000 and gives 2000001. The H2 cases
    // set CONTROLA_NUMERACAO_NOTA to 0. For FRIG the 900000 in series 8 is ignored and 300 in the
    // return series beats the incoming 250, giving 301; the other line of business counts series 8
    // and gives 900001.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db::TransactionScope t(sessao());
        for (const QString& s : QString::fromLatin1(caso.prepara).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            sessao().execute(s);
        // 555 is passed as the invoice's key and matters to METODO_A alone among these cases,
        // where it comes back as the number. Comparing doubles exactly is sound here because the
        // numbers are whole.
        EXPECT_EQ(ProximoNumeroNFSaida(sessao(), caso.ajuste, 555).numero, caso.esperado);
    }
}

// The first session takes a number and keeps its transaction open while a second one, on its own
// connection and thread, asks for the next. The second must wait and then see the first one's row;
// otherwise both would get the same number.
TEST_F(NotasDevolucaoTest, TwoSessionsNumberOneAfterTheOther)
{
    // Takes a number and stores an outgoing invoice with it, in species NFE and series 2, which
    // the numbering counts. Without the insert the second session would find nothing new and
    // repeat the number.
    auto gera = [this](db::Session& s, int seq) {
        const double n = ProximoNumeroNFSaida(s, contexto(), seq).numero;
        db::Params p;
        p.set(QStringLiteral("SEQ"), seq, db::FieldType::Integer);
        p.set(QStringLiteral("NUM"), n, db::FieldType::Float);
        s.execute(QStringLiteral("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE)"
                                 " VALUES (:SEQ, 2, :NUM, 'NFE', '2')"),
                  p);
        return n;
    };
    db::TransactionScope primeira(sessao());
    const double n1 = gera(sessao(), 99221);
    PGconn* outra = db().connect();
    // Written by the worker thread and read by the test while the worker is still running, hence
    // atomic.
    std::atomic<bool> terminou{false};
    auto segunda = std::async(std::launch::async, [&] {
        db::Session s;
        s.adopt(outra);
        double n = 0;
        {
            db::TransactionScope t(s);
            n = gera(s, 99222);
            // Unlike the other cases, both transactions are committed here: waiting for a commit
            // is the very behaviour under test.
            t.commit();
        }
        terminou = true;
        // Hands the connection back before the session object is destroyed, so that it is closed
        // once, by PQfinish at the end of the test.
        s.release();
        return n;
    });
    // Gives the second session time to reach the lock; its flag must still be down afterwards.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // This has to be an EXPECT. An ASSERT would return at once, and the future, declared after the
    // first transaction, is destroyed before it: its destructor would wait for a thread that is
    // itself waiting for the transaction to end.
    EXPECT_FALSE(terminou.load()) << "the second numbering waits for the first one's lock";
    primeira.commit();
    // get() waits for the worker, which can go on after the commit above, and rethrows any
    // exception it raised.
    EXPECT_EQ(segunda.get(), n1 + 1);
    PQfinish(outra);
}

TEST_F(NotasDevolucaoTest, ReturnOccurrenceOfTheUnitReturns)
{
    exec("UPDATE TRELM_PEC.PARAMETROS SET CODIGO_OCORRENCIA_DEV_PFISICA = 9231, OBS_OCORRENCIA_DEV_PFISICA = 'Devolucao'"
         " WHERE CODIGO_EMPRESA = 2");
    linha(9201, 2, 100);
    linha(9202, 1, 25);
    // Called twice on purpose: the second call must not leave a second occurrence, which is what
    // the count of 1 below verifies.
    GeraOcorrenciaDevolucao(sessao(), 204, QDate(2024, 5, 6), 2);
    GeraOcorrenciaDevolucao(sessao(), 204, QDate(2024, 5, 6), 2);
    // The value is that of both return lines, 2 x 100 + 1 x 25 = 225, with code and remark from
    // the company's parameters. The occurrence hangs on the lowest-keyed invoice of type 'F'. MAX
    // just lets the columns stand beside COUNT; with a single row it returns that row's values.
    EXPECT_EQ(q("SELECT COUNT(*) || '/' || MAX(VALOR) || '/' || MAX(CODIGO_OCORRENCIA) || '/' || MAX(OBSERVACAO) || '/' ||"
                " MAX(ID_ACERTO_NOTA_FISCAL) FROM TRELM_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = 204 AND DEVOLUCAO = 1"),
              "1/225/9231/Devolucao/" + q("SELECT MIN(ID_ACERTO_NOTA_FISCAL) FROM TRELM_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = 204"
                                          " AND TIPO_NOTA = 'F'"));
}

} // namespace
} // namespace trelm::test
