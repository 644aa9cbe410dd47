// The number of a settlement's incoming invoice on the database: the settlement series, the
// company's own series and the NF-e numbering, and two saves numbering at the same moment.

#include "invoicing/GeracaoNotaAcerto.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "tests/invoicing/InvoicingFixture.h"

#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace trelm::test {
namespace {

using invoicing::ConfiguracaoNumeracao;
using invoicing::ProximoNumeroNF;

// Checks the number that ProximoNumeroNF gives to an incoming invoice under different
// configurations. Tests fill the outgoing and incoming invoice tables of company 1 and compare the
// result with the highest number placed there. The function only returns a number, so the caller
// must insert the invoice in the same transaction; the last test shows this with two connections.
class NumeracaoNotaAcertoTest : public InvoicingTest {
protected:
    void nota(int seq, const std::string& numero, const std::string& especie, const std::string& serie, const std::string& origem)
    {
        db().adminExec("insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, especie, serie, origem)"
                       " values (" + std::to_string(seq) + ", 1, '" + numero + "', '" + especie + "', '" + serie + "', '" + origem + "')");
    }
    // Base configuration for the company's own series 77; the NF-e test only adds two fields to
    // it.
    static ConfiguracaoNumeracao propria()
    {
        ConfiguracaoNumeracao c;
        c.calculoFaturamento = QStringLiteral("METODO_F");
        c.controlaNumeracao = 1;
        c.serieMateriaPrima = QStringLiteral("77");
        c.especieMateriaPrima = QStringLiteral("NFE");
        return c;
    }
};

TEST_F(NumeracaoNotaAcertoTest, SettlementAndOwnSeries)
{
    // The settlement series: highest plus one, numeric numbers only, origins "F" and "D".
    ConfiguracaoNumeracao acerto;
    acerto.calculoFaturamento = QStringLiteral("METODO_C");
    acerto.serieAcerto = QStringLiteral("78");
    EXPECT_EQ(ProximoNumeroNF(sessao(), 1, acerto), 1) << "an empty series";
    nota(990001, "41", "NF", "78", "F");
    nota(990002, "A-900", "NF", "78", "D");
    nota(990003, "500", "NF", "78", "E");
    // Only "41" counts: "A-900" is not numeric and "500" has origin "E", so the result is 41 + 1 =
    // 42.
    EXPECT_EQ(ProximoNumeroNF(sessao(), 1, acerto), 42);

    // The own series: outgoing 120 and incoming 118 of the species and series give 121.
    EXPECT_EQ(ProximoNumeroNF(sessao(), 1, propria()), 1);
    db().adminExec("insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, especie, serie)"
                   " values (990010, 1, 120, 'NFE', '77')");
    nota(990011, "118", "nfe", "77", "F");
    // The higher of the two tables decides: incoming invoices alone would give 119.
    EXPECT_EQ(ProximoNumeroNF(sessao(), 1, propria()), 121);
}

TEST_F(NumeracaoNotaAcertoTest, NFeInProductionTakesTheNFeNumbering)
{
    ConfiguracaoNumeracao c = propria();
    c.utilizaNfe = 1;
    c.tipoAmbiente = 1;
    // This call takes a number itself, so it must run first and the function is then expected to
    // return the one after it.
    const double esperado = std::stod(db().adminValue("select trelm_mat.gerar_numero_nfe(1, 'NE')"));
    EXPECT_EQ(ProximoNumeroNF(sessao(), 1, c), esperado + 1) << "the next NF-e number, reserved by the numbering";
}

TEST_F(NumeracaoNotaAcertoTest, TwoSavesAtOnceGetDifferentNumbers)
{
    auto grava = [](db::Session& s, int seq) {
        const double n = ProximoNumeroNF(s, 1, propria());
        db::Params p;
        p.set(QStringLiteral("SEQ"), seq, db::FieldType::Integer);
        // The cast to an integer keeps decimals and exponents out of the text.
        p.set(QStringLiteral("NUM"), QString::number(qlonglong(n)), db::FieldType::String);
        s.execute(QStringLiteral("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                                 "ESPECIE, SERIE, ORIGEM) VALUES (:SEQ, 1, :NUM, 'NFE', '77', 'F')"),
                  p);
        return n;
    };
    // Stays open until the commit further down, so the numbering lock is held while the second
    // save tries.
    db::TransactionScope primeira(sessao());
    EXPECT_EQ(grava(sessao(), 990021), 1);
    // A second connection is needed because the lock works between database sessions.
    PGconn* outra = db().connect();
    std::atomic<bool> terminou{false};
    // The explicit policy starts a thread at once; a deferred task would not run until get().
    auto segunda = std::async(std::launch::async, [&] {
        db::Session s;
        s.adopt(outra);
        double n = 0;
        {
            db::TransactionScope t(s);
            n = grava(s, 990022);
            t.commit();
        }
        // Set after the commit, so false means the second save has not finished.
        terminou = true;
        s.release();
        return n;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(terminou.load()) << "the second save waits for the first one's numbering lock";
    // Must come before get(), which would otherwise wait forever for a save blocked by this
    // transaction.
    primeira.commit();
    EXPECT_EQ(segunda.get(), 2);
    // Closed only after get(), when the other thread has finished with the connection.
    PQfinish(outra);
}

} // namespace
} // namespace trelm::test
