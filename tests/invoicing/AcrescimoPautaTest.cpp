// "Acréscimo Pauta Gado" offscreen: the day shown, a new surcharge of that day, the species
// description, two surcharges of one species and day.

#include "invoicing/U_AcrescimoPauta.h"
#include "invoicing/U_AcrescimoPautaDetalhe.h"
#include "platform/dataset/Query.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Types into an edit as a user does, in the active window; leaving it writes the field.
void digita(QWidget& janela, QLineEdit* edit, const QString& texto)
{
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    // Taking the focus also leaves the edit typed into before, which writes that one's field. Qt
    // grants focus in the active window, hence the two activations above.
    edit->setFocus();
    edit->setText(texto);
    // setText does not emit textEdited, so the signal a real keystroke would give is sent by hand.
    // The text still waits in the edit until the focus moves on.
    emit edit->textEdited(texto);
}

// The list shows one day's surcharges, and its new button opens a modal detail that works on the
// list's own MainTable. Inside the scripted dialog the tests type with digita and then move the
// focus, since a value reaches the record when its edit is left. The day set in the list before
// the click decides the day of the new surcharge.
class AcrescimoPautaTest : public test::InvoicingTest {
protected:
    std::string valor(const std::string& sql) { return db().adminValue(sql); }
};

TEST_F(AcrescimoPautaTest, OneDayAtATimeAndANewSurchargeTakesTheDayShown)
{
    // Two fixed ids on two neighbouring days, so each change of day must show exactly one known
    // record.
    db().adminExec("insert into trelm_pec.acrescimo_pauta (id_acrescimo_pauta, id_especie_gado, data, valor_acrescimo) values"
                   " (901, 1, date '2026-01-05', 12.5), (902, 2, date '2026-01-04', 7)");
    TF_AcrescimoPauta lista;
    lista.show();
    // The server's day first.
    EXPECT_EQ(lista.E_Data->date(), QDate::currentDate());
    EXPECT_EQ(std::to_string(lista.MainTable->recordCount()),
              valor("select count(*) from trelm_pec.acrescimo_pauta where data = trunc(sysdate())"));

    // The day changes: the list follows at once.
    lista.E_Data->setDate(QDate(2026, 1, 5));
    ASSERT_EQ(lista.MainTable->recordCount(), 1);
    EXPECT_EQ(lista.MainTable->fieldByName("ID_ACRESCIMO_PAUTA").value().toInt(), 901);
    // 12.5 is shown with two decimals and a decimal comma.
    EXPECT_EQ(lista.MainTable->fieldByName("VALOR_ACRESCIMO").displayText(), "12,50");
    lista.E_Data->setDate(QDate(2026, 1, 4));
    ASSERT_EQ(lista.MainTable->recordCount(), 1);
    EXPECT_EQ(lista.MainTable->fieldByName("ID_ACRESCIMO_PAUTA").value().toInt(), 902);

    // A new one of that day, for an unknown species first (no description), then species 1.
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& e = dynamic_cast<TF_AcrescimoPautaDetalhe&>(d);
        digita(e, e.DBEdit_Especie, "999");
        // Leaving the species edit runs the lookup. Species 999 finds nothing, so the description
        // is emptied in the record and on the form, and the user can type again.
        e.DBEdit_ValorAcrescimo->setFocus();
        EXPECT_TRUE(lista.MainTable->fieldByName("DESCRICAO").isNull());
        EXPECT_TRUE(e.DBText_Especie->text().isEmpty());
        digita(e, e.DBEdit_Especie, "1");
        e.DBEdit_ValorAcrescimo->setFocus();
        EXPECT_FALSE(e.DBText_Especie->text().isEmpty());
        digita(e, e.DBEdit_ValorAcrescimo, "3,25");
        // click() does not move the focus by itself. Without this line the 3,25 would still be
        // waiting in the edit when the record is saved.
        e.B_Grava->setFocus();
        e.B_Grava->click();
    });
    lista.B_Novo->click();
    // Excluding 901 and 902 makes sure the record found is the new one with an id of its own. Its
    // date is that of the list, 4 January, not the server's.
    EXPECT_EQ(valor("select count(*) from trelm_pec.acrescimo_pauta where id_especie_gado = 1 and data = date '2026-01-04'"
                    " and valor_acrescimo = 3.25 and id_acrescimo_pauta not in (901, 902)"),
              "1");
    // The list still shows 4 January and now holds 902 and the new surcharge.
    EXPECT_EQ(lista.MainTable->recordCount(), 2);
}

TEST_F(AcrescimoPautaTest, TwoSurchargesOfOneSpeciesAndDayAreBothKept)
{
    TF_AcrescimoPauta lista;
    lista.show();
    lista.E_Data->setDate(QDate(2026, 1, 6));
    // Each pass enters a surcharge of its own for species 2, with a different amount. The second
    // must neither be refused nor replace the first.
    for (const char* valorAcrescimo : {"1", "2"}) {
        test::ScriptedDialogs dialogos;
        dialogos.modal([&](QDialog& d) {
            auto& e = dynamic_cast<TF_AcrescimoPautaDetalhe&>(d);
            digita(e, e.DBEdit_Especie, "2");
            // Typing here takes the focus from the species edit, so its value is written without a
            // separate move.
            digita(e, e.DBEdit_ValorAcrescimo, QString::fromLatin1(valorAcrescimo));
            e.B_Grava->setFocus();
            e.B_Grava->click();
        });
        lista.B_Novo->click();
    }
    // Counting distinct ids shows that the second surcharge was given a new key.
    EXPECT_EQ(valor("select count(distinct id_acrescimo_pauta) from trelm_pec.acrescimo_pauta where id_especie_gado = 2"
                    " and data = date '2026-01-06'"),
              "2");
}

} // namespace
