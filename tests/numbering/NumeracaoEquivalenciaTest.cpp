// The highest-number-plus-one statements, written so that an index gives the highest number,
// against the statements as first written (NumeracaoReferencia.h), on invoices of every kind the
// series rules must tell apart: species in either case, other series and companies, origins
// other than the company's own, numbers that are not numbers, empty species and series.
#include "invoicing/DevolucaoSQL.h"
#include "invoicing/NotaAcertoSQL.h"
#include "payables/NumeracaoNota.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/numbering/NumeracaoReferencia.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

class NumeracaoEquivalenciaTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        db().adminExec(
            "insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, especie, serie, nota_saida) values"
            " (1, 1, 'NF', 1, 40), (2, 1, 'nf', 1, 45), (3, 1, 'NF', 2, 70), (4, 1, 'NFE', 1, 90), (5, 2, 'NF', 1, 15),"
            " (6, 1, 'NF', null, 99), (7, 1, null, 1, 98), (8, 1, 'NF', 1, null);"
            "insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, especie, serie, nota_entrada, origem) values"
            " (1, 1, 'NF', '1', '44', 'F'), (2, 1, 'Nf', '1', ' 47 ', 'D'), (3, 1, 'NF', '1', '500', 'N'),"
            " (4, 1, 'NF', '1', 'X-9', 'N'), (5, 1, 'NF', '2', '71', 'F'), (6, 1, 'NFE', '1', '95', 'D'),"
            " (7, 2, 'NF', '1', '16', 'F'), (8, 1, 'NF', '3', '120', 'F'), (9, 1, 'NF', '1', null, 'F'),"
            " (10, 1, null, '1', '130', 'F'), (11, 1, 'NF', null, '140', 'D');");
    }
    double numero(const QString& sql, const db::Params& p)
    {
        const db::Result r = sessao().execute(sql, p);
        return r.value(0, 0).toDouble();
    }
    static db::Params params(const QVariant& empresa, const QVariant& especie, const QVariant& serie)
    {
        db::Params p;
        p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
        if (especie.isValid())
            p.set(QStringLiteral("ESPECIE"), especie, db::FieldType::String);
        if (serie.isValid())
            p.set(QStringLiteral("SERIE"), serie, db::FieldType::String);
        return p;
    }
};

TEST_F(NumeracaoEquivalenciaTest, SeriePropriaDaOMesmoNumero)
{
    struct Caso {
        int empresa;
        const char* especie;
        const char* serie;
        double numero;
    } casos[] = {
        {1, "NF", "1", 48}, {1, "nf", "1", 48}, {1, "NFE", "1", 96}, {1, "NF", "2", 72},
        {2, "NF", "1", 17}, {1, "NF", "3", 121}, {1, "XX", "1", 1},  {1, "NF", "", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.empresa) + "/" + c.especie + "/" + c.serie);
        const double referencia = numero(RefSeriePropria(), params(c.empresa, QString::fromLatin1(c.especie), QString::fromLatin1(c.serie)));
        EXPECT_EQ(referencia, c.numero);
        EXPECT_EQ(payables::ProximoNumeroSeriePropria(sessao(), {.empresa = c.empresa, .especie = QString::fromLatin1(c.especie),
                                                                  .serie = QString::fromLatin1(c.serie)}),
                  referencia);
    }
}

TEST_F(NumeracaoEquivalenciaTest, SerieDoAcertoDaOMesmoNumero)
{
    struct Caso {
        int empresa;
        const char* serie;
        double numero;
    } casos[] = {{1, "1", 131}, {1, "2", 72}, {1, "3", 121}, {2, "1", 17}, {1, "9", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.empresa) + "/" + c.serie);
        const db::Params p = params(c.empresa, QVariant(), QString::fromLatin1(c.serie));
        EXPECT_EQ(numero(RefSerieAcerto(), p), c.numero);
        EXPECT_EQ(numero(invoicing::nota_acerto_sql::UltimaNotaSerieAcerto(), p), c.numero);
    }
}

TEST_F(NumeracaoEquivalenciaTest, EspecieNFDaNotaManualEDaDevolucaoDaOMesmoNumero)
{
    // Incoming invoices of another issuer may carry any text: the return invoice's rule skips it,
    // the manual note's reads only the company's own ones, which are numbers.
    struct Caso {
        int empresa;
        bool comSerie;
        const char* serie;
        double numero;
    } casos[] = {{1, false, "", 141}, {1, true, "1", 141}, {1, true, "2", 141}, {2, true, "1", 17}, {2, false, "", 17}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.empresa) + "/" + (c.comSerie ? c.serie : "-"));
        const db::Params p = params(c.empresa, QVariant(), c.comSerie ? QVariant(QString::fromLatin1(c.serie)) : QVariant());
        EXPECT_EQ(numero(RefMaximoNF(c.comSerie, true), p), c.numero);
        EXPECT_EQ(numero(RefMaximoNF(c.comSerie, false), p), c.numero);
        EXPECT_EQ(numero(invoicing::devolucao_sql::UltimaNotaH2(c.comSerie), p), c.numero);
        EXPECT_EQ(numero(sales_invoices::SqlMaximoNF(c.comSerie), p), c.numero);
    }
}

TEST_F(NumeracaoEquivalenciaTest, UmNumeroQueNaoENumeroNaoParaANumeracao)
{
    // An issued invoice typed with a number that is not one stopped the first statement with
    // the database's error; the series now goes on from its numbers.
    db().adminExec("insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, especie, serie, nota_entrada, origem)"
                   " values (20, 1, 'NF', '1', '49A', 'F')");
    const db::Params p = params(1, QStringLiteral("NF"), QStringLiteral("1"));
    EXPECT_THROW(numero(RefSeriePropria(), p), std::exception);
    EXPECT_EQ(payables::ProximoNumeroSeriePropria(sessao(), {.empresa = 1, .especie = QStringLiteral("NF"), .serie = QStringLiteral("1")}),
              48);
}

} // namespace
} // namespace trelm::test
