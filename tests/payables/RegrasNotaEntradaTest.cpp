// Numbering and header rules of an incoming invoice, without widgets: the three number rules,
// the six-zero skip, the renumbering, the "Acerto Pessoa Jurídica" switch, the defaults of a new
// header, the before-post checks in their order, and two sessions numbering at once.
#include "tests/payables/PayablesFixture.h"

#include "framework/trelm/Database1.h"
#include "payables/ConsultasNotaEntrada.h"
#include "payables/NumeracaoNota.h"
#include "payables/RegrasNotaEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace trelm::test {
namespace {

using payables::EstadoNotaEntrada;
using payables::FiltroNotaEntrada;

// Test rows are planted through the administrator's connection, while the rules under test read
// them through `sessao()`.
class RegrasNotaEntradaTest : public PayablesTest {
protected:
    // The numbering starts from no invoice at all: the list's invoices go to another company.
    void SetUp() override
    {
        // The base set-up has to come first: the update below changes the invoices it leaves in
        // the database.
        PayablesTest::SetUp();
        db().adminExec("update trelm_mat.nota_entrada set codigo_empresa = 9");
    }
    // An incoming invoice written as the administrator.
    void nota(int seq, int empresa, const std::string& numero, const std::string& especie, const std::string& serie,
              const std::string& origem, const std::string& emissao = "10/03/2026")
    {
        // The number is written as text, unlike in `notaSaida`. The issue date matters to the
        // METODO_C rule, which looks at the latest date, so rows that take the default all fall on
        // 10/03/2026.
        db().adminExec("insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
                       "nota_entrada, especie, serie, origem, situacao, data_emissao, sequencial_categoria_entrada, "
                       "codigo_indice) values (" +
                       std::to_string(seq) + ", " + std::to_string(empresa) + ", 10, '" + numero + "', '" + especie +
                       "', '" + serie + "', '" + origem + "', 'F', to_date('" + emissao + "', 'DD/MM/YYYY'), 1, 1)");
    }
    // `serie` goes into the statement without quotes, so it has to read as a number.
    void notaSaida(int seq, int empresa, int numero, const std::string& especie, const std::string& serie)
    {
        db().adminExec("insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, especie, serie) "
                       "values (" + std::to_string(seq) + ", " + std::to_string(empresa) + ", " +
                       std::to_string(numero) + ", '" + especie + "', " + serie + ")");
    }
    // Plain "NE" state with the NF-e settings untouched; the tests that need NF-e in production
    // set them on their copy.
    static EstadoNotaEntrada lista(int empresa)
    {
        EstadoNotaEntrada e;
        e.empresa = empresa;
        e.tipo_nota = QStringLiteral("NE");
        return e;
    }
    // The list's main query with a new row, as the list inserts one.
    std::unique_ptr<dataset::Query> novaNota(const EstadoNotaEntrada& e)
    {
        auto q = std::make_unique<dataset::Query>(&sessao());
        q->setSql(payables::SqlBacMainTable());
        q->setParam(QStringLiteral("CODIGO_EMPRESA"), e.empresa, db::FieldType::Integer);
        q->setCachedUpdates(true);
        q->open();
        q->insert();
        // Fills the row just inserted and takes its number at the same moment, so invoices that
        // should count must be in the table before this helper is called.
        payables::PadroesNovaNota(sessao(), e, *q);
        return q;
    }
};

TEST_F(RegrasNotaEntradaTest, ProximoNumeroPelasTresRegras)
{
    // The outgoing invoice decides the first result: 120 beats the incoming 118, giving 121. Both
    // tables are therefore searched for the highest number of the series.
    notaSaida(1, 1, 120, "NFE", "1");
    nota(1, 1, "118", "nfe", "1", "F");
    nota(2, 1, "500", "NFE", "1", "E");      // origin "E" is not counted by the own series
    nota(3, 1, "130", "NFD", "2", "D");      // the return species and series
    nota(4, 2, "77", "NFE", "1", "F");       // company 2, NF-e in production
    EXPECT_EQ(payables::ProximoNumeroNF(sessao(), lista(1)), 121);
    EstadoNotaEntrada dev = lista(1);
    // The return type switches to the other species and series, where the highest is 130, hence
    // 131.
    dev.tipo_nota = QStringLiteral("DEM");
    EXPECT_EQ(payables::ProximoNumeroNF(sessao(), dev), 131);

    // NF-e in production: the database's NF-e numbering, one number per call.
    EstadoNotaEntrada nfe = lista(2);
    nfe.utiliza_nfe = 1;
    nfe.tipo_ambiente = 1;
    EXPECT_EQ(payables::ProximoNumeroNF(sessao(), nfe), 78);
    // No invoice was saved between the two calls, yet the number moves from 78 to 79: each call
    // uses one up, so calling it twice for one invoice would leave a gap.
    EXPECT_EQ(payables::ProximoNumeroNF(sessao(), nfe), 79);

    // Settlement series on its latest issue date: METODO_C.
    db().adminExec("update trelm.config_trelm set calculo_faturamento = 'METODO_C'");
    // Older than invoice 118, which has the default date. The outgoing 120 does not raise the
    // result under this rule either, or it would be 121.
    nota(5, 1, "70", "NFE", "1", "F", "01/03/2026");
    EXPECT_EQ(payables::ProximoNumeroNF(sessao(), lista(1)), 119); // 118 + 1 on 10/03, not 70 + 1
    // Leaves company 1 with invoice 500 of origin "E" on 10/03 and invoice 70 of origin "F" on
    // 01/03. The latest date is still 10/03, and nothing countable is on it, so the rule gives 0
    // and does not fall back to 70 + 1.
    db().adminExec("delete from trelm_mat.nota_entrada where sequencial_nota_entrada in (1, 3)");
    // Only origin "E" on the latest date: 0.
    EXPECT_EQ(payables::ProximoNumeroNF(sessao(), lista(1)), 0);
}

TEST_F(RegrasNotaEntradaTest, SeriePropriaDaEmpresa)
{
    // A series without any invoice starts at 1; species in any case, series as typed.
    EXPECT_EQ(payables::ProximoNumeroSeriePropria(sessao(), {.empresa = 1, .especie = "NFE", .serie = "1"}), 1);
    notaSaida(1, 1, 120, "NFE", "1");
    nota(1, 1, "118", "NFE", "1", "D");
    nota(2, 2, "900", "NFE", "1", "F"); // another company
    // 121 comes from the outgoing 120, which is above the incoming 118. The 900 of company 2 stays
    // out, and the lower-case species finds the same rows.
    EXPECT_EQ(payables::ProximoNumeroSeriePropria(sessao(), {.empresa = 1, .especie = "nfe", .serie = "1"}), 121);
    // Now the incoming side is the higher one, so the next number is 130 + 1.
    nota(3, 1, "130", "NFE", "1", "F");
    EXPECT_EQ(payables::ProximoNumeroSeriePropria(sessao(), {.empresa = 1, .especie = "NFE", .serie = "1"}), 131);
}

TEST_F(RegrasNotaEntradaTest, NFeEmProducaoTravaAsTabelasAteOFimDaGravacao)
{
    EstadoNotaEntrada e = lista(2);
    e.utiliza_nfe = 1;
    e.tipo_ambiente = 1;
    auto q = novaNota(e);
    q->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(10);
    // Counts the exclusive table locks held by the test session's own backend. `pg_locks` lists
    // the locks of the whole server, so another connection can ask; "2" means one lock on each of
    // the two invoice tables.
    const std::string travas = "select count(*) from pg_locks where pid = " + std::to_string(PQbackendPID(conn())) +
                               " and mode = 'ExclusiveLock' and relation in ('trelm_mat.nota_entrada'::regclass, "
                               "'trelm_mat.nota_saida'::regclass)";
    {
        // PostgreSQL keeps a table lock until its transaction ends. The number is protected just
        // as long as the check and the write share one transaction, so `AntesDeGravar` has to run
        // inside the scope that saves.
        db::TransactionScope gravacao(sessao());
        payables::AntesDeGravar(sessao(), e, {}, *q);
        EXPECT_EQ(admin(travas), "2");
        gravacao.commit();
    }
    // The commit released both locks. One left behind would hold up the next workstation that
    // saves.
    EXPECT_EQ(admin(travas), "0");
}

TEST_F(RegrasNotaEntradaTest, NumerosQueTerminamEmSeisZerosSaoPulados)
{
    // The skip moves on by a single number, so the result no longer ends in six zeros.
    EXPECT_EQ(payables::PulaSeisZeros(1000000), 1000001);
    EXPECT_EQ(payables::PulaSeisZeros(2000000), 2000001);
    EXPECT_EQ(payables::PulaSeisZeros(100000), 100000);   // six digits only
    EXPECT_EQ(payables::PulaSeisZeros(1000010), 1000010);

    // The next number would be 999999 + 1 = 1000000, so a new row must show the skip at work and
    // receive 1000001.
    nota(1, 1, "999999", "NFE", "1", "F");
    auto q = novaNota(lista(1));
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOTA_ENTRADA")).asString(), QStringLiteral("1000001"));
}

TEST_F(RegrasNotaEntradaTest, PadroesDeUmaNovaNota)
{
    // The fixture moved the existing invoices to another company, so the first number of company 1
    // is 1.
    auto q = novaNota(lista(1));
    // Reads the current row at each call, so it can be used for every column below.
    auto v = [&](const char* c) { return q->fieldByName(QString::fromLatin1(c)).value(); };
    EXPECT_EQ(v("ESPECIE").toString(), QStringLiteral("NFE"));
    EXPECT_EQ(v("SERIE").toString(), QStringLiteral("1"));
    EXPECT_EQ(v("NOTA_ENTRADA").toString(), QStringLiteral("1"));
    // The key must be filled in already at insert time, before the row is saved; its value is not
    // fixed, so the test asks for presence alone.
    EXPECT_FALSE(v("SEQUENCIAL_NOTA_ENTRADA").isNull());
    EXPECT_FALSE(v("SENHA").isNull());
    EXPECT_EQ(v("CODIGO_EMPRESA").toInt(), 1);
    EXPECT_EQ(v("CONFERIDA").toString(), QStringLiteral("N"));
    EXPECT_EQ(v("ORIGEM").toString(), QStringLiteral("F"));
    EXPECT_EQ(v("TIPO_FRETE").toString(), QStringLiteral("F"));
    EXPECT_EQ(v("CODIGO_INDICE").toInt(), 1);
    EXPECT_EQ(v("VALOR_TOTAL").toDouble(), 0);
    EXPECT_EQ(v("SEQUENCIAL_CATEGORIA_ENTRADA").toInt(), 1);
    EXPECT_EQ(v("OBSERVACOES").toString(), QStringLiteral("OBS CORPO"));
    EXPECT_EQ(v("OBSERVACOES_ADICIONAIS").toString(), QStringLiteral("OBS ADICIONAL"));
    EXPECT_EQ(v("ACERTO_PESSOA_JURIDICA").toInt(), 0);
    EXPECT_EQ(v("IMPRESSAO_BASE_ICMS").toInt(), 0);
}

TEST_F(RegrasNotaEntradaTest, RenumeracaoAoMudarEspecieOuSerie)
{
    nota(1, 1, "40", "NFE", "6", "E");   // series 6 counts every origin
    nota(2, 1, "30", "NFE", "5", "E");   // elsewhere only "F" and "D"
    nota(3, 1, "20", "NFE", "5", "F");
    nota(4, 1, "15", "nfe", "5", "F");   // the species is compared as typed
    // Describes an invoice opened as "NFE", series "1", number 7; `serie` is what the user has
    // changed it to.
    payables::Renumeracao r{.empresa = 1, .especie = "NFE", .serie = "6", .especie_inicial = "NFE",
                            .serie_inicial = "1", .nota_inicial = 7};
    EXPECT_EQ(payables::RenumeraNotaEntrada(sessao(), r)->toDouble(), 41);
    // Counts 20 and gives 21. The 30 is of origin "E" and the 15 sits under "nfe", so neither
    // takes part.
    r.serie = QStringLiteral("5");
    EXPECT_EQ(payables::RenumeraNotaEntrada(sessao(), r)->toDouble(), 21);
    // Species and series are again those the invoice was opened with, so its own number returns
    // instead of a new one; switching there and back changes nothing.
    r.serie = QStringLiteral("1");
    EXPECT_EQ(payables::RenumeraNotaEntrada(sessao(), r)->toInt(), 7); // back to the initial number
    // With the control off there is no value at all, so a caller must test the optional before
    // reading it.
    db().adminExec("update trelm_ven.parametros set controla_numeracao_nota = 0");
    r.serie = QStringLiteral("5");
    EXPECT_FALSE(payables::RenumeraNotaEntrada(sessao(), r).has_value());
}

TEST_F(RegrasNotaEntradaTest, ChaveAcertoPessoaJuridica)
{
    nota(1, 1, "10", "NFE", "1", "F");
    const EstadoNotaEntrada e = lista(1);
    // Switch off: the company numbers the invoice itself, and the 10 already there leads to 11
    // with the default species and series.
    const auto propria = payables::AcertoPessoaJuridicaClicado(sessao(), e, e, false);
    EXPECT_TRUE(propria.numeracaoPropria);
    EXPECT_EQ(propria.nota_entrada.toDouble(), 11);
    EXPECT_EQ(propria.especie.toString(), QStringLiteral("NFE"));
    EXPECT_EQ(propria.serie.toString(), QStringLiteral("1"));
    // Switch on: the number and species come back null, ready for the supplier's own to be typed
    // in.
    const auto digitada = payables::AcertoPessoaJuridicaClicado(sessao(), e, e, true);
    EXPECT_FALSE(digitada.numeracaoPropria);
    EXPECT_TRUE(digitada.nota_entrada.isNull());
    EXPECT_TRUE(digitada.especie.isNull());
}

TEST_F(RegrasNotaEntradaTest, VerificacoesAntesDeGravarNaOrdem)
{
    db().adminExec("update trelm.config_trelm set calculo_faturamento = 'METODO_C'");
    nota(1, 1, "55", "NFE", "1", "F");
    EstadoNotaEntrada e = lista(1);
    auto q = novaNota(e);
    auto define = [&](const char* c, const QVariant& v) { q->fieldByName(QString::fromLatin1(c)).setValue(v); };
    // From here the row is made to break all four checks at once. The loop can then prove their
    // order, because whichever check comes first is the one that speaks.
    define("ACERTO_PESSOA_JURIDICA", 1);      // the supplier's own number, typed
    define("NOTA_ENTRADA", QStringLiteral("55"));
    define("SEQUENCIAL_CATEGORIA_ENTRADA", 3); // inactive
    define("CODIGO_FORNECEDOR", 11);
    define("ID_ENTIDADE", 11);                 // inactive supplier
    define("SEQUENCIAL_TRANSPORTADORA", 3);    // inactive carrier

    // A message and the correction that silences just that check, so the next pass stops at the
    // following one.
    struct Passo {
        const char* mensagem;
        std::function<void()> corrige;
    };
    const Passo passos[] = {
        {"Nota de Entrada já Cadastrada!!", [&] { define("NOTA_ENTRADA", QStringLiteral("56")); }},
        {"Categoria de Entrada informada não está ativa! ", [&] { define("SEQUENCIAL_CATEGORIA_ENTRADA", 2); }},
        {"Esse Fornecedor encontra-se inativado", [&] { define("ID_ENTIDADE", 10); }},
        {"Essa Transportadora encontra-se inativada", [&] { define("SEQUENCIAL_TRANSPORTADORA", 2); }},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.mensagem);
        // A fresh script for each step, holding the one message due now.
        ScriptedDialogs d;
        d.ok(QString::fromUtf8(p.mensagem));
        // After the message the save is stopped by `Abort`, so the correction below works on a row
        // that was not written.
        EXPECT_THROW(payables::AntesDeGravar(sessao(), e, {}, *q), platform::Abort);
        p.corrige();
    }
    // A carrier without an entity is not checked; a return box gives TIPO 'D'; an "Automática"
    // invoice of the cash category is invoiced.
    e.filtro = FiltroNotaEntrada::Automatica;
    // Cleared so that the "F" expected below must come from the rule and not from the defaults of
    // the new row.
    define("SITUACAO", QVariant());
    EXPECT_NO_THROW(payables::AntesDeGravar(sessao(), e, {.devolucao = true}, *q));
    EXPECT_EQ(q->fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("D"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("SITUACAO")).asString(), QStringLiteral("F"));
    // The type is worked out again at each save: "C" replaces the "D" of the previous call, and
    // with no box ticked the next call sets it back to null.
    payables::AntesDeGravar(sessao(), e, {.condenacao = true}, *q);
    EXPECT_EQ(q->fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("C"));
    payables::AntesDeGravar(sessao(), e, {}, *q);
    EXPECT_TRUE(q->fieldByName(QStringLiteral("TIPO")).isNull());
}

TEST_F(RegrasNotaEntradaTest, DuasSessoesNumerandoAoMesmoTempoTemNumerosDiferentes)
{
    const EstadoNotaEntrada e = lista(1);
    auto grava = [&](db::Session& s, int seq, double numero) {
        // The proposed number may be taken by now, so it is checked again here, in the same
        // transaction as the insert. Done outside it, the other session could save the same number
        // in between.
        const double livre = payables::NumeroLivre(s, e, 1, QStringLiteral("NFE"), QStringLiteral("1"), numero);
        db::Params p;
        p.set(QStringLiteral("SEQ"), seq, db::FieldType::Integer);
        // The cast to an integer matters: `QString::number` on a double keeps six significant
        // digits and would write 1000001 as "1e+06".
        p.set(QStringLiteral("NUM"), QString::number(qlonglong(livre)), db::FieldType::String);
        s.execute(QStringLiteral("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                                 "CODIGO_FORNECEDOR, NOTA_ENTRADA, ESPECIE, SERIE, ORIGEM) "
                                 "VALUES (:SEQ, 1, 10, :NUM, 'NFE', '1', 'F')"),
                  p);
        return livre;
    };
    // Both workstations were given number 1 when their rows were inserted.
    const double dado = payables::ProximoNumeroNF(sessao(), e);
    ASSERT_EQ(dado, 1);

    // Left open on purpose until after the sleep, so the second session meets an invoice that is
    // written but not committed.
    db::TransactionScope primeira(sessao());
    EXPECT_EQ(grava(sessao(), 1, dado), 1);

    // Two transactions at once need two connections, and a libpq connection must not be used by
    // two threads at the same time.
    PGconn* outra = db().connect();
    std::atomic<bool> terminou{false};
    // `std::launch::async` forces a real thread. A deferred call would not start before `get()`,
    // and the two saves would never overlap.
    auto segunda = std::async(std::launch::async, [&] {
        db::Session s;
        s.adopt(outra);
        double n = 0;
        {
            db::TransactionScope t(s);
            n = grava(s, 2, dado);
            t.commit();
        }
        terminou = true;
        // The session lets go of the connection before it is destroyed, as the test itself closes
        // it at the end.
        s.release();
        return n;
    });
    // The second save waits for the first one's lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(terminou.load());
    // Must come before `get()`: the second session waits for this transaction, so asking for its
    // result first would block for good.
    primeira.commit();
    // Once the lock is free the second session sees invoice 1 and moves from the proposed 1 to 2.
    EXPECT_EQ(segunda.get(), 2);
    // Closed after `get()` has returned, when the thread no longer uses it.
    PQfinish(outra);
}

} // namespace
} // namespace trelm::test
