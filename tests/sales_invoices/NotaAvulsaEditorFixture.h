/*
 * Runs test code inside the real note editor while it is open as a modal window. SetUp adds rows
 * to the database, replaces the global editor factory and leaves a browse that has already
 * searched. A test first queues callbacks and answers on d_, then opens the note, and the
 * callbacks run during that call. Windows and messages have to be queued in the order they appear,
 * the outer window before the one opened from it. TearDown puts the previous factory back.
 */
#pragma once
// The manual note editor over the browse of company 3 (editor.sql), driven offscreen: the editor
// is queued on the scripted dialogs and opened through the browse's change button.

#include "tests/sales_invoices/NotaAvulsaFixture.h"

#include "sales_invoices/U_Nota_Avulsa.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDateEdit>

#include <gtest/gtest.h>

#include <memory>

namespace trelm::test {

class NotaAvulsaDetalheTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        QFile f(QString::fromStdString(sourcePath("tests/sales_invoices/editor.sql")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        db().adminExec(f.readAll().toStdString());
        // Copied by value before the factory is overwritten on the next statement, so TearDown can
        // restore it.
        anterior_ = sales_invoices::Janelas_NotaAvulsa();
        // Installed before browse_ is created, so the browse finds the real editor whenever it
        // asks for one.
        sales_invoices::Janelas_NotaAvulsa().notaAvulsaDetalhe = [](TF_Nota_Avulsa& b) -> std::unique_ptr<sales_invoices::EditorNotaAvulsa> {
            return std::make_unique<TF_Nota_Avulsa_Detalhe>(b, &b);
        };
        browse_ = std::make_unique<TF_Nota_Avulsa>();
        browse_->AbreEmpresas(3);
        browse_->ADTDataInicial->setDate(QDate(2026, 1, 1));
        browse_->ADTDataFinal->setDate(QDate(2026, 12, 31));
        // A browse starts with just the open, divergent and being-issued boxes ticked. All six are
        // set here so that abre can also locate issued, cancelled and denied notes.
        for (QCheckBox* c : {browse_->CkbAbertas, browse_->CkbDivergentes, browse_->CkbEmEmissao, browse_->CkbEmitidas,
                             browse_->CkbCanceladas, browse_->CkbDenegadas})
            c->setChecked(true);
        browse_->B_LocalizaClick();
    }
    void TearDown() override
    {
        // Destroyed here, while the base fixture is still up; left to the member's destructor it
        // would go after the base TearDown.
        browse_.reset();
        sales_invoices::Janelas_NotaAvulsa() = anterior_;
        NotaAvulsaTest::TearDown();
    }

    dataset::Query& notas() { return *browse_->Q_Nota_Saida; }
    QVariant campo(const char* c) { return notas().fieldByName(QString::fromLatin1(c)).value(); }
    void define(const char* c, const QVariant& v) { notas().fieldByName(QString::fromLatin1(c)).setValue(v); }
    // Queues the editor with `act`; when `act` leaves it open it is closed without saving.
    void janela(const std::function<void(TF_Nota_Avulsa_Detalhe&)>& act)
    {
        // `act` is captured by value because the callback runs later, when the window opens, after
        // janela has returned.
        d_.modal([act](QDialog& w) {
            auto& e = dynamic_cast<TF_Nota_Avulsa_Detalhe&>(w);
            act(e);
            if (e.isVisible()) {
                // A pending insert or edit is dropped first, so the close finds the dataset in
                // Browse state.
                if (e.MainTable && e.MainTable->state() != dataset::State::Browse)
                    e.MainTable->cancel();
                e.B_SairClick();
            }
        }, QStringLiteral("F_Nota_Avulsa_Detalhe"));
    }
    // Queues the line editor with `act`; when `act` leaves it open it is closed without saving.
    void janelaItem(const std::function<void(TF_Nota_Avulsa_Detalhe_Item&)>& act)
    {
        d_.modal([act](QDialog& w) {
            auto& i = dynamic_cast<TF_Nota_Avulsa_Detalhe_Item&>(w);
            act(i);
            if (i.isVisible()) {
                if (i.MainTable && i.MainTable->state() != dataset::State::Browse)
                    i.MainTable->cancel();
                i.B_SairClick();
            }
        }, QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
    }
    void abre(int nota)
    {
        // A failed assertion leaves just this helper: the queued window is not opened and the
        // calling test goes on.
        ASSERT_TRUE(notas().locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota));
        browse_->B_AlteraClick();
        EXPECT_EQ(d_.remaining(), 0);
    }
    // `sets` is pasted as the raw SET list, so text values need their own SQL quotes.
    void parametros(const std::string& sets, int empresa) { db().adminExec("update trelm_ven.parametros set " + sets + " where codigo_empresa = " + std::to_string(empresa)); }

    ScriptedDialogs d_;
    std::unique_ptr<TF_Nota_Avulsa> browse_;
    sales_invoices::JanelasNotaAvulsa anterior_;
};

// The line editor over note 305's first line, inside the note editor.
class ItemNotaAvulsaTest : public NotaAvulsaDetalheTest {
protected:
    // `respostas` queues what `act` shows.
    void item(int nota, const std::function<void(TF_Nota_Avulsa_Detalhe_Item&)>& act, const std::function<void()>& respostas = {})
    {
        janela([this](TF_Nota_Avulsa_Detalhe& e) {
            // The line key is fixed, so `nota` must be a note whose lines include 3051.
            ASSERT_TRUE(e.Q_Item_Servico->locate(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), 3051));
            e.F_Nota_Avulsa_Detalhe_Item->AlteraRegistro(*e.Q_Item_Servico);
        });
        janelaItem(act);
        if (respostas)
            respostas();
        ASSERT_TRUE(notas().locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota));
        browse_->B_AlteraClick();
    }
    QVariant linha(TF_Nota_Avulsa_Detalhe_Item& i, const char* c) { return i.MainTable->fieldByName(QString::fromLatin1(c)).value(); }
    void defineLinha(TF_Nota_Avulsa_Detalhe_Item& i, const char* c, const QVariant& v) { i.MainTable->fieldByName(QString::fromLatin1(c)).setValue(v); }
};

} // namespace trelm::test
