// The weighing reclassification of a batch driven through its grid, its all-or-nothing apply,
// the half-B columns, the cell checks, "&Encerrar Lote" with and without the dead animals, and
// the condemned-carcass summary.

#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/ReclassificacaoPesagens.h"
#include "purchase_orders/U_LoteAbateQuantidadeMortos.h"
#include "purchase_orders/U_ReclassificacaoPesagens.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm {
namespace {

// The tests check the validation functions directly, then drive the real windows over batch 48101
// and compare what the database holds afterwards. The fixture inserts the batch, three carcasses
// and their slaughter registrations before each database test. Edits enter through the grid model,
// a button click applies them or closes the batch, and scripted dialogs answer the messages raised
// during the click. The fixture's SQL repeats the number 48101 as a literal, so this constant and
// those statements must change together.
constexpr int kLote = 48101;

// Both functions return an optional message, where no value means that the input passes. This test
// needs no database or window, so it does not use the fixture below.
TEST(ReclassificacaoPesagensTest, CellAndDeadAnimalChecks)
{
    using purchase_orders::ChecaCelula;
    EXPECT_EQ(*ChecaCelula("ESPECIE_A", QVariant()), QString::fromUtf8("Espécie é um campo obrigatório. Por favor, verifique!"));
    // A text made only of spaces counts as empty, just like a null value.
    EXPECT_EQ(*ChecaCelula("TIPIFICACAO_B", QString(" ")),
              QString::fromUtf8("Tipificação é campo obrigatório. Por favor, verifique!"));
    EXPECT_TRUE(ChecaCelula("CLASSIFICACAO", QVariant()).has_value());
    EXPECT_FALSE(ChecaCelula("QUALIDADE_A", 24).has_value());
    // The weight is not among the required cells, so a null passes here.
    EXPECT_FALSE(ChecaCelula("PESO_A", QVariant()).has_value());

    // The cases climb through the checks in order, each one curing the previous complaint and
    // meeting the next. A typification parameter is missing when null (first case) or 0 (second
    // case). The third case carries the same travel values that fail in the fourth, yet reports
    // the isolation pen, so that check comes first. Weighed may equal received: 4 against 3 is
    // refused, 3 against 3 passes.
    struct {
        purchase_orders::DadosMortos d;
        const char* texto; // "" = passes
    } casos[] = {
        {{QVariant(), 56, 0, 0, 0, 0, 3, 3}, "Mortos em Viagem nos Parametros"},
        {{55, 0, 0, 0, 0, 0, 3, 3}, "Mortos em Sequestro nos Parametros"},
        {{55, 56, 0, 1, 0, 2, 3, 3}, "\"Atenção! A quantidade de animais mortos em sequestro"},
        {{55, 56, 1, 2, 0, 2, 3, 3}, "\"Atenção! A quantidade de animais mortos em Viagem"},
        {{55, 56, 1, 2, 1, 2, 4, 3}, "\"Operação não permitida! Quantidade de animais Pesadas(4) ultrapassou a quantidade Recebida(3)!"},
        {{55, 56, 1, 2, 1, 2, 3, 3}, ""},
    };
    for (const auto& c : casos) {
        const auto erro = purchase_orders::ChecaMortos(c.d);
        if (*c.texto)
            EXPECT_TRUE(erro && erro->contains(QString::fromUtf8(c.texto))) << c.texto << " / " << erro.value_or("-").toStdString();
        else
            EXPECT_FALSE(erro) << erro->toStdString();
    }
}

class ReclassificacaoDbTest : public test::InvoicingTest {
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        // The batch goes in first, then the carcasses and registrations that carry its id. The
        // stored classes are deliberately not what the weights give: the 280 kg ox is stored in
        // class 2, and an apply moves it to class 1. That difference shows whether the class was
        // really recomputed.
        exec("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data) values (48101, 3300,"
             " current_date)");
        // Three carcasses of a batch: 280 kg (heavy), 200 kg (light) and a 300 kg bull.
        exec("insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, peso2,"
             " id_tipificacao_gado, id_qualidade_carcaca, id_tipificacao_gado_b, id_qualidade_carcaca_b,"
             " id_classificacao_pesagem, modificado) values"
             " (4810101, 48101, 1, 140, 140, 54, 24, 55, 25, 2, 0),"
             " (4810102, 48101, 1, 100, 100, 54, 24, 55, 25, 1, 0),"
             " (4810103, 48101, 4, 150, 150, 54, 24, 55, 25, 6, 0)");
        // Each registration points to one carcass and starts with the same species and
        // typification, so a later difference can only come from the apply. The sequence starts at
        // 7, the value the grid must show in its first row.
        exec("insert into trelm_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, id_lote_abate, sequencia_abate,"
             " id_especie, id_tipificacao, id_qualidade) values (4810101, 4810101, 48101, 7, 1, 54, 24),"
             " (4810102, 4810102, 48101, 8, 1, 54, 24), (4810103, 4810103, 48101, 9, 4, 54, 24)");
        // The half-B columns start switched off. Typification 55 marks animals dead in travel and
        // 56 those in the isolation pen; later tests move carcasses to 56 for this reason.
        exec("update trelm_pec.parametros set utiliza_desclassificacao_banda = 0, tipificacao_mortos = 55,"
             " tipificacao_sequestro = 56 where codigo_empresa = 1");
    }
    void exec(const std::string& sql) { db().adminExec(sql); }
    std::string valor(const std::string& sql) { return db().adminValue(sql); }
    std::string carcacas()
    {
        // One group per carcass, in id order, so a single comparison covers the whole batch. The
        // first carcass starts as 1/54/24/55/25/2/0, ending with its class and the modified flag.
        // The half-B columns need the coalesce because concat_ws skips nulls, which would shift
        // the later values to the left.
        return valor("select string_agg(concat_ws('/', id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca,"
                     " coalesce(id_tipificacao_gado_b::text, '-'), coalesce(id_qualidade_carcaca_b::text, '-'),"
                     " id_classificacao_pesagem, modificado), ' ' order by id_carcaca_pesagem)"
                     " from trelm_pec.carcaca_pesagem where id_lote_abate = 48101");
    }
    // Chooses the pick-list text of a value in the grid.
    static void escolhe(TF_ReclassificacaoPesagens& j, int linha, const char* campo, int valor)
    {
        const int c = j.Modelo->columnOf(QLatin1String(campo));
        const ui::GridColumn& col = j.Modelo->column(c);
        // The value is searched first as text and then as a number, which also finds entries whose
        // text is written differently. The result is -1 when the list lacks it.
        const int i = col.pickValues.indexOf(QVariant(valor).toString()) >= 0 ? col.pickValues.indexOf(QVariant(valor).toString())
                                                                            : [&] {
                                                                                  for (int k = 0; k < col.pickValues.size(); ++k)
                                                                                      if (col.pickValues[k].toInt() == valor)
                                                                                          return k;
                                                                                  return -1;
                                                                              }();
        // A fatal assertion leaves this helper but not the calling test, so the test goes on with
        // the cell unedited.
        ASSERT_GE(i, 0) << campo << valor;
        // The model receives the displayed text, as it would from a user's choice, not the code.
        // pickItems and pickValues run in parallel, so one index serves both.
        j.Modelo->setData(j.Modelo->index(linha, c), col.pickItems[i], Qt::EditRole);
    }
};

TEST_F(ReclassificacaoDbTest, ApplyRecomputesClassesWritesRegistrationsAndClosesTheBatch)
{
    // The second pass starts from the rows the first one wrote, with the half-B columns still
    // filled, so it shows that applying with the parameter off clears them.
    for (const bool bandaB : {true, false}) {
        SCOPED_TRACE(bandaB);
        exec(std::string("update trelm_pec.parametros set utiliza_desclassificacao_banda = ") + (bandaB ? "1" : "0") +
             " where codigo_empresa = 1");
        // The previous pass closed the batch; it is reopened so that the closing button is enabled
        // again and the new closing date can be attributed to this pass.
        exec("update trelm_pec.lote_abate set data_encerramento = null where id_lote_abate = 48101");
        TF_ReclassificacaoPesagens j(kLote, false);
        j.show();
        ASSERT_EQ(j.Q_Pesagens->recordCount(), 3);
        EXPECT_EQ(j.Q_Pesagens->fieldByName("SEQ").asInteger(), 7);
        EXPECT_EQ(j.DBGrid1->view()->isColumnHidden(j.Modelo->columnOf("TIPIFICACAO_B")), !bandaB);
        EXPECT_TRUE(j.btnEncerrar->isEnabled());
        // The light carcass becomes a cow: 200 kg is a light cow (class 4).
        escolhe(j, 1, "ESPECIE_A", 2);
        escolhe(j, 0, "TIPIFICACAO_A", 55);
        {
            // The expected message is registered before the click, because the dialog opens while
            // click() is still running.
            test::ScriptedDialogs d;
            d.ok(QString::fromUtf8("Carcaças Abatidas atualizadas com Sucesso!"));
            j.btnConfirmar->click();
        }
        // Carcass 1 goes from class 2 to 1, and carcass 2, now species 2, from class 1 to 4. The
        // bull was not edited, yet its flag also becomes 1: the apply covers every row of the
        // batch, not just the changed ones.
        EXPECT_EQ(carcacas(), bandaB ? "1/55/24/55/25/1/1 2/54/24/55/25/4/1 4/54/24/55/25/6/1"
                                     : "1/55/24/-/-/1/1 2/54/24/-/-/4/1 4/54/24/-/-/6/1");
        // The registrations must follow the carcasses: the new typification 55 and the new species
        // 2 appear here too.
        EXPECT_EQ(valor("select string_agg(concat_ws('/', id_especie, id_tipificacao), ' ' order by id_registro_abate)"
                        " from trelm_pec.registro_abate where id_lote_abate = 48101"),
                  "1/55 2/54 4/54");
        EXPECT_EQ(valor("select (data_encerramento is not null)::text from trelm_pec.lote_abate where id_lote_abate = 48101"),
                  "true");
        // The grid shows the stored values again; the replication mode is off.
        EXPECT_EQ(j.Q_Pesagens->valueAt(1, "ESPECIE_A").toInt(), 2);
        // A custom setting belongs to its session, so it is read through Database1() and not
        // through the administrative connection. The second argument makes an undefined setting
        // give null instead of an error.
        EXPECT_EQ(Database1().execute("select coalesce(current_setting('trelm__pkg_rpl.replicacao', true), '')").value(0, 0).toString(),
                  "");
        j.close();
    }
}

TEST_F(ReclassificacaoDbTest, ACarcassOutsideEveryClassRollsTheWholeApplyBack)
{
    // Class 6 is the one the 300 kg bull falls in. Without it the third row finds no class,
    // although the edit below touches just the first row.
    exec("update trelm_pec.classificacao_pesagem set ativo = 0 where id_classificacao_pesagem = 6");
    const std::string antes = carcacas();
    TF_ReclassificacaoPesagens j(kLote, false);
    j.show();
    // This edit is valid on its own, so it would reach the table if the apply saved row by row.
    escolhe(j, 0, "TIPIFICACAO_A", 55);
    {
        test::ScriptedDialogs d;
        d.ok(QString::fromUtf8("Atenção! Classificação Pesagem não localizada! Espécie: 4-TOURO Peso: 300,00 Empresa: 1"));
        j.btnConfirmar->click();
    }
    EXPECT_EQ(carcacas(), antes);
    EXPECT_EQ(valor("select coalesce(data_encerramento::text, '-') from trelm_pec.lote_abate where id_lote_abate = 48101"), "-");
    // An empty cell is refused.
    {
        test::ScriptedDialogs d;
        d.ok(QString::fromUtf8("Espécie é um campo obrigatório"));
        j.Modelo->setData(j.Modelo->index(0, j.Modelo->columnOf("ESPECIE_A")), QString(), Qt::EditRole);
    }
    // Leaving with the row changed asks first.
    test::ScriptedDialogs d;
    // The two answers serve the two close() calls in order: No keeps the window open with its
    // edits, Yes lets it go.
    d.no(QString::fromUtf8("As alterações realizadas não serão salvas")).yes(QString::fromUtf8("não serão salvas"));
    j.close();
    EXPECT_TRUE(j.isVisible());
    j.close();
    EXPECT_FALSE(j.isVisible());
}

TEST_F(ReclassificacaoDbTest, ClosingTheBatchWithItsDeadAnimals)
{
    // 3 weighed, one in the isolation pen (56); the corrals received 2 alive and 0 dead.
    exec("update trelm_pec.carcaca_pesagem set id_tipificacao_gado = 56 where id_carcaca_pesagem = 4810103");
    exec("insert into trelm_pec.lote_abate_curral (id_lote_abate, quantidade, quantidade_morto) values (48101, 2, 0)");
    // Each call opens a new window, puts the confirmation first in the script, lets the caller add
    // the later dialogs and then clicks. It returns closing date and isolation-pen count joined by
    // a slash, with '-' for null, so "-/-" means that neither was written.
    const auto fecha = [&](const std::function<void(test::ScriptedDialogs&)>& roteiro) {
        TF_ReclassificacaoPesagens j(kLote, true);
        j.show();
        test::ScriptedDialogs d;
        d.yes("Deseja Encerrar o Lote?");
        roteiro(d);
        j.btnEncerrar->click();
        return valor("select coalesce(data_encerramento::text, '-') || '/' || coalesce(qtde_mortos_sequestro::text, '-')"
                     " from trelm_pec.lote_abate where id_lote_abate = 48101");
    };
    // Builds the handler that fills in the dead-animals dialog. The field must arrive holding 1,
    // the number of carcasses with typification 56, before the handler replaces it.
    const auto grava = [](const char* texto) {
        return [texto](QDialog& w) {
            auto& m = dynamic_cast<TF_LoteAbateQuantidadeMortos&>(w);
            EXPECT_EQ(m.edtMortosSequestro->text(), "1");
            m.edtMortosSequestro->setText(QString::fromLatin1(texto));
            // setText does not emit textEdited, so the signal is sent by hand to make the dialog
            // treat the value as typed.
            emit m.edtMortosSequestro->textEdited(m.edtMortosSequestro->text());
            m.B_Grava->click();
            // After a refusal the dialog stays open and the click that opened it cannot return.
            // Closing it raises the "Dados alterados" question, which the refused scripts answer
            // with No.
            if (m.isVisible()) // refused: leave without saving
                m.close();
        };
    };
    // More weighed (3) than received (2): refused, the batch stays open.
    EXPECT_EQ(fecha([&](test::ScriptedDialogs& d) {
                  d.modal(grava("1"));
                  d.ok(QString::fromUtf8("quantidade Recebida(2)")).no("Dados alterados");
              }),
              "-/-");
    // With 3 received against 3 weighed the quantity check passes, so the next refusal can only
    // concern the count: 2 typed against 1 weighed.
    exec("update trelm_pec.lote_abate_curral set quantidade = 3 where id_lote_abate = 48101");
    // A count differing from the weighings is refused; the right one closes the batch.
    EXPECT_EQ(fecha([&](test::ScriptedDialogs& d) {
                  d.modal(grava("2"));
                  d.ok(QString::fromUtf8("mortos em sequestro não confere")).no("Dados alterados");
              }),
              "-/-");
    // The right count whose write fails: the batch stays open without its dead animals.
    exec("create function trelm_pec.t_falha_mortos() returns trigger language plpgsql as"
         " $$ begin raise exception 'falha ao gravar'; end $$;"
         "create trigger t_falha_mortos before update on trelm_pec.lote_abate for each row"
         " execute function trelm_pec.t_falha_mortos()");
    // The values are the ones that succeed further down, so the trigger alone causes the failure.
    // Neither the date nor the count may remain.
    EXPECT_EQ(fecha([&](test::ScriptedDialogs& d) {
                  d.modal(grava("1"));
                  d.ok(QString::fromUtf8("falha ao gravar")).no("Dados alterados");
              }),
              "-/-");
    // The trigger is dropped before its function because it depends on it, and both must go before
    // the successful closing can update the batch.
    exec("drop trigger t_falha_mortos on trelm_pec.lote_abate; drop function trelm_pec.t_falha_mortos()");
    const std::string fechado = fecha([&](test::ScriptedDialogs& d) { d.modal(grava("1")); });
    EXPECT_NE(fechado.substr(0, 1), "-");
    // The end of the text is the saved count; the date before it varies with the run, so it is
    // merely checked as present.
    EXPECT_EQ(fechado.substr(fechado.size() - 2), "/1");
    // A closed batch: the button is disabled when the grid opens, and refuses closing again.
    TF_ReclassificacaoPesagens j(kLote, true);
    j.show();
    EXPECT_FALSE(j.btnEncerrar->isEnabled());
    test::ScriptedDialogs d;
    d.yes("Deseja Encerrar").ok(QString::fromUtf8("Este Lote já foi encerrado."));
    // The handler is called directly because click() does nothing on a disabled button. The
    // confirmation still comes before the refusal.
    j.btnEncerrarClick();
}

TEST_F(ReclassificacaoDbTest, CondemnedSummary)
{
    db::Params p;
    p.set("id_lote_abate", kLote, db::FieldType::Integer);
    // No carcass has typification 56 yet, so the summary is empty. The 55 stored in the half-B
    // column does not make a carcass count as condemned.
    EXPECT_EQ(Database1().execute(purchase_orders::SqlCondenados(), p).rowCount(), 0);
    exec("update trelm_pec.carcaca_pesagem set id_tipificacao_gado = 56 where id_carcaca_pesagem in (4810101, 4810102)");
    const db::Result r = Database1().execute(purchase_orders::SqlCondenados(), p);
    ASSERT_EQ(r.rowCount(), 2);
    // Ordered by the class's starting weight: the light class first (280 kg stored there).
    EXPECT_EQ(r.value(0, "CLASSIFICACAO").toString(), "BOI LEVE");
    // 280 kg at 15 kg per arroba gives 18.667. The figure uses the stored class, since no apply
    // has run in this test.
    EXPECT_DOUBLE_EQ(r.value(0, "MEDIA_ARROBAS").toDouble(), 18.667);
    // The second row holds a single 200 kg carcass, but its totals span both classes: 280 + 200 =
    // 480 kg and 2 carcasses.
    EXPECT_DOUBLE_EQ(r.value(1, "PESO_TOTAL").toDouble(), 480);
    EXPECT_EQ(r.value(1, "QUANTIDADE_TOTAL").toInt(), 2);
}

} // namespace
} // namespace trelm
