// "Pesquisa Ordem de Compra" over the order list: what each filter binds on the list and on its
// totals, the two rancher codes excluding each other, the checks of the codes, and the lists
// the search gives.

#include "purchase_orders/U_OrdemCompraPesquisa.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace trelm;

namespace {

// The search window under test belongs to the order list of the base fixture, so one test keeps
// working on the same window and its state carries over from one search to the next.
class OrdemCompraPesquisaTest : public test::OrdemCompraTestBase {
protected:
    // Shows the window only when it is hidden. A call while it is visible leaves the typed filters
    // alone; a test that wants the reset done on showing must hide the window first.
    TF_OrdemCompraPesquisa& pesquisa()
    {
        TF_OrdemCompraPesquisa& p = *lista().F_OrdemCompraPesquisa;
        if (!p.isVisible())
            p.show();
        return p;
    }
    // The numbers are sorted so that an expectation does not depend on the order in which the list
    // returns its rows.
    std::vector<int> ordens()
    {
        std::vector<int> r;
        for (int i = 0; i < lista().MainTable->recordCount(); ++i)
            r.push_back(lista().MainTable->valueAt(i, "Número Ordem Compra").toInt());
        std::sort(r.begin(), r.end());
        return r;
    }
};

using Parametros = std::map<std::string, QVariant>;

// esperados holds the full parameter set, not just the changes, so a filter that also disturbs
// another parameter fails its case.
struct Caso {
    const char* nome;
    std::function<void(TF_OrdemCompraPesquisa&)> prepara;
    Parametros esperados;
};

TEST_F(OrdemCompraPesquisaTest, FiltersBecomeTheParametersOfBothQueries)
{
    // A date with a null QTime becomes midnight in QDateTime, so the expected values carry no time
    // of day.
    const QDateTime hoje(QDate::currentDate(), QTime());
    // What an untouched search binds: zero for a filter that is not set, and an empty string for
    // each unticked situation, so the six SITUACAO parameters are bound in every case.
    const Parametros base = {
        {"EMPRESA", 1}, {"ID_LINHA_PRODUCAO", 1}, {"ASSESSOR", 0}, {"PROPRIETARIO", 0}, {"PROPRIETARIO_NOTA", 0},
        {"ID_ESPECIE_GADO", 0}, {"ID_ORDEM_COMPRA_GADO", 0}, {"ORDEM_COMPRA", 0}, {"ABATE", 0}, {"FECHAMENTO", 0},
        {"EMISSAO", 0}, {"SITUACAO1", "PE"}, {"SITUACAO2", "FE"}, {"SITUACAO3", "RE"}, {"SITUACAO4", ""},
        {"SITUACAO5", ""}, {"SITUACAO6", ""}, {"DATA_INICIO", hoje}, {"DATA_FIM", hoje},
    };
    auto com = [&](Parametros mudancas) {
        Parametros p = base;
        for (auto& [k, v] : mudancas)
            p[k] = v;
        return p;
    };
    // The typed code is not what gets bound: assessor 2001 becomes 11 and rancher 1003 becomes 3.
    // Both rancher fields feed PROPRIETARIO, and PROPRIETARIO_NOTA tells which one was used. The
    // Exit handlers are called by hand because setText does not move the focus.
    const std::vector<Caso> casos = {
        {"nada mudado", [](auto&) {}, base},
        {"número", [](auto& p) { p.NumEdit6->setText("3000"); }, com({{"ID_ORDEM_COMPRA_GADO", 3000}})},
        {"assessor", [](auto& p) { p.NumEdit4->setText("2001"); p.NumEdit4Exit(); }, com({{"ASSESSOR", 11}})},
        {"pecuarista da ordem", [](auto& p) { p.NumEdit5->setText("1003"); p.NumEdit5Exit(); },
         com({{"PROPRIETARIO", 3}})},
        {"pecuarista da nota", [](auto& p) { p.NumEdit1->setText("1004"); p.NumEdit1Exit(); },
         com({{"PROPRIETARIO", 4}, {"PROPRIETARIO_NOTA", 1}})},
        {"espécie", [](auto& p) { p.DBLookupComboBox1->setCurrentIndex(p.DBLookupComboBox1->findData(2)); },
         com({{"ID_ESPECIE_GADO", 2}})},
        {"período de abate",
         [](auto& p) {
             // The loop left the box unticked, so one click turns the period on. RB_Periodo[1] is
             // already chosen, which gives ABATE, and DATA_FIM stays today.
             p.CheckBox7->click();
             p.DefineData(p.DateEdit1, QDate::currentDate().addDays(-3));
         },
         com({{"ABATE", 1}, {"DATA_INICIO", QDateTime(QDate::currentDate().addDays(-3), QTime())}})},
        {"período de fechamento",
         [](auto& p) {
             p.CheckBox7->click();
             p.RB_Periodo[2]->setChecked(true);
         },
         com({{"FECHAMENTO", 1}})},
        {"período desligado", [](auto& p) { p.CheckBox7->click(); p.RB_Periodo[0]->setChecked(true); p.CheckBox7->click(); },
         base},
        {"situações", [](auto& p) { p.CheckBox[0]->setChecked(false); p.CheckBox[5]->setChecked(true); },
         com({{"SITUACAO1", ""}, {"SITUACAO6", "CA"}})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_OrdemCompraPesquisa& p = pesquisa();
        // Without hiding it, the later pesquisa() call would find the window visible and reset
        // nothing.
        p.hide();
        p.CheckBox7->setChecked(false);
        // setChecked does not emit clicked, so the handler is run by hand to bring the window in
        // line with the box.
        p.CheckBox7Click();
        p.RB_Periodo[1]->setChecked(true);
        p.NumEdit6->setText("0");
        // Boxes 0 to 2 are the ticked ones, matching PE, FE and RE in the base set.
        for (size_t k = 0; k < 6; ++k)
            p.CheckBox[k]->setChecked(k < 3);
        pesquisa(); // shown again: codes, species and dates reset
        c.prepara(p);
        p.Localizar1->trigger();
        // The list and its totals must receive identical values, or the totals would describe
        // other orders than those listed.
        for (dataset::Query* q : {lista().MainTable, lista().Q_TotalOrdemCompra}) {
            EXPECT_TRUE(q->isActive()) << q->objectName().toStdString();
            for (const auto& [nome, valor] : c.esperados) {
                const QVariant v = q->param(QString::fromStdString(nome));
                // Dates are compared as date-times; the rest as text, so a number matches whatever
                // integer type it was bound with.
                if (valor.typeId() == QMetaType::QDateTime)
                    EXPECT_EQ(v.toDateTime(), valor.toDateTime()) << nome << ' ' << q->objectName().toStdString();
                else
                    EXPECT_EQ(v.toString(), valor.toString()) << nome << ' ' << q->objectName().toStdString();
            }
        }
    }
}

TEST_F(OrdemCompraPesquisaTest, RancherFiltersExcludeEachOther)
{
    TF_OrdemCompraPesquisa& p = pesquisa();
    p.NumEdit5->setText("1001");
    p.NumEdit5Exit();
    EXPECT_EQ(p.Label7->text(), "JOAO BATISTA DE OLIVEIRA");
    EXPECT_FALSE(p.NumEdit1->isEnabled());
    EXPECT_FALSE(p.SpeedButton4->isEnabled());
    p.NumEdit5->setText("0");
    p.NumEdit5Exit();
    EXPECT_EQ(p.Label7->text(), "<Todos>");
    EXPECT_TRUE(p.NumEdit1->isEnabled());
    EXPECT_TRUE(p.SpeedButton4->isEnabled());
    p.NumEdit1->setText("1004");
    p.NumEdit1Exit();
    EXPECT_FALSE(p.NumEdit5->isEnabled());
    EXPECT_FALSE(p.SpeedButton3->isEnabled());

    // A code of another role is refused and cleared.
    test::ScriptedDialogs dialogos;
    // The answer is queued before the exit handler runs, since the message comes up inside that
    // call.
    dialogos.ok(QString::fromUtf8("O Código selecionado não é um assessor válido! "));
    // 1001 was accepted above as a rancher, so the code exists and is refused for its role alone.
    p.NumEdit4->setText("1001");
    p.NumEdit4Exit();
    EXPECT_EQ(p.NumEdit4->text(), "0");
    EXPECT_TRUE(p.Label6->text().isEmpty());
    dialogos.ok(QString::fromUtf8("O Código selecionado não é um pecuarista válido! "));
    p.NumEdit1->setText("2001");
    p.NumEdit1Exit();
    EXPECT_EQ(p.NumEdit1->text(), "0");
}

TEST_F(OrdemCompraPesquisaTest, ListsWhatTheFiltersSelect)
{
    TF_OrdemCompraPesquisa& p = pesquisa();
    // One order by number, of any date.
    p.NumEdit6->setText("3000");
    p.SpeedButton1->click();
    EXPECT_EQ(ordens(), std::vector<int>{3000});
    EXPECT_EQ(lista().Q_TotalOrdemCompra->fieldByName("QUANTIDADE").asInteger(), 1);
    // The number has to be cleared, or the next search would still be limited to order 3000.
    p.NumEdit6->setText("0");

    // Slaughtered today on line 1, pending, closed or received.
    p.CheckBox7->click();
    p.SpeedButton1->click();
    // The expected count repeats the window's filters in SQL, so it follows the demo data instead
    // of a fixed number.
    const int hojeLinha1 = std::stoi(valor("select count(*) from trelm_pec.ordem_compra_gado where id_linha_producao = 1 "
                                           "and data_abate = trunc(sysdate()) and situacao in ('PE', 'FE', 'RE')"));
    EXPECT_EQ(int(ordens().size()), hojeLinha1);

    // No situation ticked: nothing.
    for (QCheckBox* c : p.CheckBox)
        c->setChecked(false);
    p.SpeedButton1->click();
    EXPECT_TRUE(lista().MainTable->isEmpty());
    EXPECT_EQ(lista().Q_TotalOrdemCompra->fieldByName("QUANTIDADE").asInteger(), 0);
}

} // namespace
