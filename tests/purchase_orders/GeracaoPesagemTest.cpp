// Generated carcass weighings: the draws and the rounding, the numbering, classes and grades of a
// run on a real batch, the head-count guards, a run that fails half-way, the exact undo, and the
// window driven through its controls.

#include "framework/trelm/Database1.h"
#include "purchase_orders/GeracaoPesagem.h"
#include "purchase_orders/U_GeraPesagemCarcaca.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::purchase_orders {
namespace {

// Batch created by SetUp for each database test. The helpers filter on it, so weighings of other
// batches do not enter the comparisons.
constexpr qlonglong kLote = 48001;

TEST(GeracaoPesagemTest, DrawsAndRoundingUpToTheHalfKilogram)
{
    GeradorAleatorio g(1);
    // From seed 1 the next seed is 1 × 134775813 + 1 = 134775814. The draw is seed × n >> 32,
    // which is 0 for n = 0.
    EXPECT_EQ(g.sorteia(0), 0u);
    EXPECT_EQ(g.semente(), 134775814u); // the seed advances even for n = 0
    // 134775814 × 134775813 + 1 mod 2^32 = 3698175007; × 1000 >> 32 = 861.
    EXPECT_EQ(g.sorteia(1000), 861u);
    // Starts from the largest 32-bit seed. Multiplying and shifting keeps each draw below n: the
    // first new seed is 4160191484, and × 7 >> 32 gives 6.
    GeradorAleatorio alto(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i)
        EXPECT_LT(alto.sorteia(7), 7u);

    // Weights go up to the next half kilogram: 300.3 becomes 300.5 and 300.6 becomes 301. A value
    // already on a half stays, and an excess as small as 0.00001 does not push 300.5 up to 301.
    struct {
        double peso, esperado;
    } casos[] = {{300.0, 300.0}, {300.3, 300.5}, {300.5, 300.5}, {300.6, 301.0}, {300.50001, 300.5}, {0.2, 0.5}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ArredondaMeioQuilo(c.peso), c.esperado) << c.peso;
}

TEST(GeracaoPesagemTest, HeadCountGuards)
{
    // Ten heads are expected in each row, and each mode has one case on its limit and one just
    // past it. A new run compares its own count; appending adds the existing rows, so 4 + 6 passes
    // and 5 + 6 does not. Overwriting has its own limit: over 6 existing rows 8 passes, which
    // appending would refuse, and 9 fails, which a new run would accept.
    struct {
        ModoGeracao modo;
        int cabecas, existentes, prevista;
        bool excede;
    } casos[] = {
        {ModoGeracao::Novo, 10, 0, 10, false},       {ModoGeracao::Novo, 11, 0, 10, true},
        {ModoGeracao::Acrescenta, 4, 6, 10, false},  {ModoGeracao::Acrescenta, 5, 6, 10, true},
        {ModoGeracao::Sobrepoe, 8, 6, 10, false},    {ModoGeracao::Sobrepoe, 9, 6, 10, true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CabecasExcedem(c.modo, c.cabecas, c.existentes, c.prevista), c.excede) << c.cabecas << "/" << c.existentes;
}

// Runs the generator against a real batch of order 3300. pesagem plants rows as if they came from
// the scale, and linhas and inicio turn the batch into text, so a test can compare its whole state
// before and after a run or an undo.
class GeracaoPesagemDbTest : public test::InvoicingTest {
protected:
    // The base class prepares the database, so it goes first. The batch is inserted without
    // data_inicio, which is why inicio returns "-" until a run sets it.
    void SetUp() override
    {
        InvoicingTest::SetUp();
        db().adminExec("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data) values (" +
                       std::to_string(kLote) + ", 3300, current_date)");
    }
    // Quality 25, grade 55 and modificado 1 differ from the 24, 54 and 0 that a new generated row
    // receives, so a row touched by a run can be told from an untouched one.
    void pesagem(int id, int c1, int c2, double p1, double p2, int especie = 1)
    {
        // QString::number writes a decimal point whatever the locale and no padding zeros, so the
        // weights can go straight into the SQL text.
        db().adminExec("insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, carcaca1, carcaca2,"
                       " peso1, peso2, id_especie_gado, id_qualidade_carcaca, id_tipificacao_gado, origem, modificado,"
                       " id_classificacao_pesagem) values (" +
                       std::to_string(id) + "," + std::to_string(kLote) + "," + std::to_string(c1) + "," +
                       std::to_string(c2) + "," + QString::number(p1).toStdString() + "," +
                       QString::number(p2).toStdString() + "," +
                       std::to_string(especie) + ", 25, 55, 'B', 1, 2)");
    }
    // Gives one group per row, with columns joined by "/" and rows in key order. An empty batch
    // yields an empty string through coalesce. concat_ws skips nulls, so a null column shortens
    // its group.
    std::string linhas(const char* colunas = "carcaca1, carcaca2, peso1, peso2, id_classificacao_pesagem,"
                                             " id_qualidade_carcaca, id_tipificacao_gado, id_especie_gado, modificado")
    {
        return db().adminValue(std::string("select coalesce(string_agg(concat_ws('/', ") + colunas +
                               "), ' ' order by id_carcaca_pesagem), '') from trelm_pec.carcaca_pesagem where id_lote_abate = " +
                               std::to_string(kLote));
    }
    std::string inicio()
    {
        return db().adminValue("select coalesce(data_inicio::text, '-') from trelm_pec.lote_abate where id_lote_abate = " +
                               std::to_string(kLote));
    }
    // The start time is fixed, so the tests can compare the stored data_inicio with an exact text.
    static ParametrosGeracao parametros(double cabecas, double media, int especie = 1)
    {
        return {cabecas, media, especie, QDateTime(QDate(2026, 12, 1), QTime(6, 30))};
    }
};

TEST_F(GeracaoPesagemDbTest, OneHeadGetsTheAverageWhenNewOrAppendedAndRandomWeightsWhenOverwritten)
{
    // A fixed seed makes the draws repeat from run to run.
    GeradorAleatorio g(7);
    GeracaoPesagens geracao(kLote);
    geracao.executa(ModoGeracao::Novo, parametros(1, 140.25), g);
    // Unrounded average on both halves; 280,5 kg falls in class 1; a new row keeps grade 24.
    EXPECT_EQ(linhas(), "1/2/140.25/140.25/1/24/54/1/0");
    EXPECT_EQ(inicio(), "2026-12-01 06:30:00");

    // The planted row has its higher number in carcaca1. Appending must continue from the largest
    // number in either column, so the next pair is 41/42. The new halves weigh 120 + 120 = 240 kg
    // and fall in class 2, while 280.5 kg gave class 1.
    pesagem(900001, 40, 39, 100, 100);
    geracao.executa(ModoGeracao::Acrescenta, parametros(1, 120), g);
    EXPECT_EQ(linhas("carcaca1, carcaca2, peso1, peso2, id_classificacao_pesagem"),
              "40/39/100/100/2 1/2/140.25/140.25/1 41/42/120/120/2");

    geracao.executa(ModoGeracao::Sobrepoe, parametros(1, 250), g);
    // The first row in identifier order (the scale's 40/39) restarts the numbering at 40 − 2;
    // a single head is overwritten with random halves.
    const std::string primeira = db().adminValue(
        "select concat_ws('/', carcaca1, carcaca2, peso1 <> 250 or peso2 <> 250, peso1 between 200 and 290,"
        " peso2 >= peso1 - 0.5, peso2 <= peso1 * 1.01 + 0.5)"
        " from trelm_pec.carcaca_pesagem where id_lote_abate = " + std::to_string(kLote) +
        " order by id_carcaca_pesagem limit 1");
    // 39/40 is the pair that follows 38. The first flag shows that the average 250 was not simply
    // copied to both halves; the others bound the first half and keep the second within 0.5 kg
    // below and 1 % plus 0.5 kg above it.
    EXPECT_EQ(primeira, "39/40/t/t/t/t");
}

TEST_F(GeracaoPesagemDbTest, ManyHeadsStayInRangeAreNumberedClassedAndTheLightestGetOtherGrades)
{
    // Leaves 24, 25 and 26 as the sole qualities, so the grades handed to the lightest heads can
    // be predicted.
    db().adminExec("delete from trelm_pec.qualidade_carcaca where id_qualidade_carcaca not in (24, 25, 26)");
    GeradorAleatorio g(12345);
    GeracaoPesagens geracao(kLote);
    geracao.executa(ModoGeracao::Novo, parametros(10, 250), g);
    // A weight is a multiple of half a kilogram when its double is whole: 250.5 gives 501, 250.3
    // gives 500.6. Ten heads with two halves each use the numbers 1 to 20, and the class changes
    // at 270 kg for the two halves together.
    EXPECT_EQ(db().adminValue("select concat_ws('/', count(*), min(carcaca1), max(carcaca2),"
                              " bool_and(peso1 between 200 and 290 and peso1 * 2 = trunc(peso1 * 2)),"
                              " bool_and(peso2 * 2 = trunc(peso2 * 2)),"
                              " bool_and(id_classificacao_pesagem = case when peso1 + peso2 >= 270 then 1 else 2 end))"
                              " from trelm_pec.carcaca_pesagem where id_lote_abate = " + std::to_string(kLote)),
              "10/1/20/t/t/t");
    // 30 % of ten heads: the three lightest by the second half take 25, 26 and the last again.
    EXPECT_EQ(db().adminValue("select string_agg(id_qualidade_carcaca::text, ',' order by peso2, id_carcaca_pesagem)"
                              " from trelm_pec.carcaca_pesagem where id_lote_abate = " + std::to_string(kLote)),
              "25,26,26,24,24,24,24,24,24,24");

    // Three heads upgrade none; a species without any class gets class 0.
    GeracaoPesagens outra(kLote);
    // The batch is emptied so that the next run starts again as a new one.
    db().adminExec("delete from trelm_pec.carcaca_pesagem where id_lote_abate = " + std::to_string(kLote));
    // 30 % of three heads is 0.9, which counts as none, so all three keep quality 24.
    outra.executa(ModoGeracao::Novo, parametros(3, 250, 9), g);
    // distinct folds identical rows together, so a single "24/0" proves that the three rows agree.
    EXPECT_EQ(db().adminValue("select string_agg(distinct concat_ws('/', id_qualidade_carcaca, id_classificacao_pesagem), ',')"
                              " from trelm_pec.carcaca_pesagem where id_lote_abate = " + std::to_string(kLote)),
              "24/0");
}

TEST_F(GeracaoPesagemDbTest, AFailureHalfWayLeavesTheBatchAsItWas)
{
    // The trigger rejects the row whose first number is 7. Rows are numbered 1/2, 3/4, 5/6, 7/8,
    // so the failure strikes the fourth insert, with three rows already written.
    db().adminExec("create function trelm_pec.falha_carcaca() returns trigger language plpgsql as $$"
                   " begin if new.carcaca1 = 7 then raise exception 'falha no meio'; end if; return new; end $$");
    db().adminExec("create trigger tg_falha before insert on trelm_pec.carcaca_pesagem"
                   " for each row execute function trelm_pec.falha_carcaca()");
    GeradorAleatorio g(3);
    GeracaoPesagens geracao(kLote);
    // The error must reach the caller after the rollback. The checks that follow expect no rows,
    // no start time and nothing offered for undo.
    EXPECT_ANY_THROW(geracao.executa(ModoGeracao::Novo, parametros(10, 250), g));
    EXPECT_EQ(linhas(), "");
    EXPECT_EQ(inicio(), "-");
    EXPECT_FALSE(geracao.podeDesfazer());
}

TEST_F(GeracaoPesagemDbTest, UndoAfterAnOverwriteRestoresTheOverwrittenRowsAndDeletesNothingElse)
{
    // A scale weighing of another species, and two earlier rows that the overwrite and the grade
    // pass change.
    pesagem(900001, 1, 2, 150, 151);
    pesagem(900002, 3, 4, 160, 161);
    pesagem(900003, 5, 6, 100, 90, 2);
    // The snapshot includes weights, classes, grades and modificado, so the undo has to restore
    // every one of these columns and not merely the row count.
    const std::string antes = linhas();
    GeradorAleatorio g(99);
    GeracaoPesagens geracao(kLote);
    // Five heads are requested over three rows, and three rows remain afterwards: overwriting adds
    // none.
    geracao.executa(ModoGeracao::Sobrepoe, parametros(5, 250), g);
    // The first row carries 1/2: the overwrite renumbers from 1.
    EXPECT_EQ(linhas("carcaca1, carcaca2"), "1/2 3/4 5/6");
    EXPECT_NE(linhas(), antes);
    EXPECT_NE(inicio(), "-");
    // The undo also clears the start time that the run had set, and it works once: a second call
    // finds nothing and returns false.
    ASSERT_TRUE(geracao.desfaz());
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(inicio(), "-");
    EXPECT_FALSE(geracao.desfaz());

    // After appending, only the appended rows go.
    geracao.executa(ModoGeracao::Acrescenta, parametros(2, 250), g);
    // inseridas lists the two appended rows, which are what the undo has to delete while the three
    // planted ones stay.
    EXPECT_EQ(geracao.inseridas().size(), 2u);
    geracao.desfaz();
    EXPECT_EQ(linhas(), antes);
}

TEST_F(GeracaoPesagemDbTest, WindowChecksItsParametersAndGeneratesAndUndoes)
{
    // The third value is the head count of the batch: the window proposes it in NumEdit1 and uses
    // it as the limit for a new run.
    LoteGeracao lote{kLote, QVariant(), 4, 3300, QDate(2026, 12, 1)};
    // The window takes ownership of the generator. Passing one with a fixed seed keeps its draws
    // repeatable.
    TF_GeraPesagemCarcaca janela(lote, nullptr, std::make_unique<GeradorAleatorio>(5));
    EXPECT_EQ(janela.NumEdit1->value(), 4);
    EXPECT_FALSE(janela.SpeedButton2->isEnabled());
    {
        // Each script lives in its own block, so it ends before the next click is prepared. Here
        // the other parameters are still missing, and the message comes without a confirmation
        // first.
        test::ScriptedDialogs d;
        d.ok(QString::fromUtf8("É necessário informar os parâmetros!"));
        janela.B_Sair->click();
    }
    janela.NumEdit3->setValue(1);
    janela.NumEdit2->setValue(250);
    // One head more than the batch holds. The limit is checked after the user confirms, hence the
    // Yes before the refusal.
    janela.NumEdit1->setValue(5);
    {
        test::ScriptedDialogs d;
        d.yes("Deseja Gerar").ok(QString::fromUtf8("Valor ultrapassa a Quantidade de Cabeças existente no Lote!"));
        janela.B_Sair->click();
    }
    EXPECT_EQ(linhas(), "");
    // The refused run left the undo button on, with nothing to undo: no success is claimed.
    ASSERT_TRUE(janela.SpeedButton2->isEnabled());
    {
        test::ScriptedDialogs d;
        d.yes("Deseja Desfazer").ok(QString::fromUtf8("Nenhuma pesagem gerada a desfazer."));
        janela.SpeedButton2->click();
    }
    // Four heads reach the limit exactly and must be accepted.
    janela.NumEdit1->setValue(4);
    {
        test::ScriptedDialogs d;
        d.yes("Deseja Gerar").ok(QString::fromUtf8("Processamento Concluído"));
        janela.B_Sair->click();
    }
    EXPECT_EQ(db().adminValue("select count(*) from trelm_pec.carcaca_pesagem where id_lote_abate = " +
                              std::to_string(kLote)),
              "4");
    ASSERT_TRUE(janela.SpeedButton2->isEnabled());
    {
        test::ScriptedDialogs d;
        d.yes("Deseja Desfazer").ok(QString::fromUtf8("Processamento Concluído"));
        janela.SpeedButton2->click();
    }
    EXPECT_EQ(db().adminValue("select count(*) from trelm_pec.carcaca_pesagem where id_lote_abate = " +
                              std::to_string(kLote)),
              "0");
    // A successful undo switches the button off again, since no generated weighing is left to
    // remove.
    EXPECT_FALSE(janela.SpeedButton2->isEnabled());
}

} // namespace
} // namespace trelm::purchase_orders
