#include "platform/ui/Dialogs.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace trelm;
using trelm::test::DialogKind;
using trelm::test::ScriptedDialogs;

TEST(ScriptedDialogs, AnswersInTurnAndRecordsEveryText)
{
    ScriptedDialogs script;
    script.yes("excluir").no().type(QString("42"), "Quantidade").saveFile("/tmp/x.xlsx").print(false);

    EXPECT_TRUE(ui::confirm("Deseja excluir registro?", "Atenção"));
    EXPECT_EQ(ui::messageBox("Dados alterados. Deseja gravar o registro?", "", ui::Icon::Question,
                             ui::Yes | ui::No | ui::Cancel),
              ui::mrNo);
    QString value = "1";
    EXPECT_TRUE(ui::inputQuery("Título", "Quantidade:", value));
    EXPECT_EQ(value, "42");
    ui::FileRequest file;
    file.title = "Exportar dados do grid";
    file.filter = "Excel XLSX (*.xlsx)|*.XLSX";
    EXPECT_EQ(ui::dialogs().saveFile(file), "/tmp/x.xlsx");
    EXPECT_FALSE(ui::dialogs().print({}));

    ASSERT_EQ(script.records().size(), 5u);
    EXPECT_EQ(script.records()[0].title, "Atenção");
    EXPECT_EQ(script.records()[0].icon, ui::Icon::Question);
    EXPECT_EQ(script.records()[0].buttons, ui::Yes | ui::No);
    EXPECT_EQ(script.records()[1].buttons, ui::Yes | ui::No | ui::Cancel);
    EXPECT_EQ(script.records()[3].kind, DialogKind::SaveFile);
    EXPECT_EQ(script.texts()[2], "Quantidade:");
    EXPECT_EQ(script.remaining(), 0);
}

TEST(ScriptedDialogs, CancelledInputBoxKeepsTheValue)
{
    ScriptedDialogs script;
    script.type(std::nullopt).type(std::nullopt);
    EXPECT_EQ(ui::inputBox("T", "P", "padrão"), "padrão");
    QString value = "antes";
    EXPECT_FALSE(ui::inputQuery("T", "P", value));
    EXPECT_EQ(value, "antes");
}

TEST(ScriptedDialogs, FailsOnUnexpectedWrongOrLeftoverDialogs)
{
    // No answer queued: the test fails and the cautious button is taken.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            EXPECT_FALSE(ui::confirm("Surpresa?"));
        },
        "unexpected message box");
    // An answer of another kind.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.type(QString("x"));
            ui::information("Olá");
        },
        "expected a input box");
    // A text that does not match.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.ok("Gravado");
            ui::information("Excluído");
        },
        "with \"Gravado\"");
    // An answer that is not one of the buttons.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.yes();
            ui::information("Só OK");
        },
        "is not a button");
    // Left over.
    EXPECT_NONFATAL_FAILURE({ ScriptedDialogs script; script.ok("nunca"); }, "never used");
}

TEST(ScriptedDialogs, RestoresThePreviousImplementation)
{
    ui::Dialogs* before = &ui::dialogs();
    {
        ScriptedDialogs outer;
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&ui::dialogs(), &inner);
        }
        EXPECT_EQ(&ui::dialogs(), &outer);
    }
    EXPECT_EQ(&ui::dialogs(), before);
}

TEST(ScriptedDialogs, DrivesAModalWindowInsideItsLoop)
{
    QDialog window;
    window.setObjectName("F_Quantidade");
    auto* edit = new QLineEdit(&window);
    auto* ok = new QPushButton("&OK", &window);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    bool shownWhenActing = false;

    ScriptedDialogs script;
    script.modal(
        [&](QDialog& d) {
            shownWhenActing = d.isVisible();
            edit->setText("10");
            ok->click();
        },
        "F_Quantidade");
    EXPECT_EQ(ui::showModal(window), QDialog::Accepted);
    EXPECT_TRUE(shownWhenActing);
    EXPECT_EQ(edit->text(), "10");
    EXPECT_FALSE(window.isVisible());

    script.modalResult(ui::mrCancel);
    EXPECT_EQ(ui::showModal(window), ui::mrCancel);

    // A script that leaves the window open fails, and the window is closed for it.
    EXPECT_NONFATAL_FAILURE(
        {
            script.modal([](QDialog&) {});
            EXPECT_EQ(ui::showModal(window), QDialog::Rejected);
        },
        "left open");
}

TEST(QtDialogs, TranslatesWindowFilters)
{
    struct Case {
        const char* given;
        const char* qt;
    } cases[] = {
        {"Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS", "Excel XLSX (*.XLSX);;Excel XLS (*.XLS)"},
        {"Arquivos PDF|*.pdf;*.PDF", "Arquivos PDF (*.pdf *.PDF)"},
        {"*.txt", "*.txt"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::QtDialogs::qtFilter(c.given), c.qt) << c.given;
}

TEST(Dialogs, ButtonsAndResultsCorrespond)
{
    EXPECT_EQ(ui::resultOf(ui::Yes), 6);
    EXPECT_EQ(ui::resultOf(ui::No), 7);
    for (int r = ui::mrOk; r <= ui::mrClose; ++r)
        EXPECT_EQ(ui::resultOf(ui::buttonOf(ui::ModalResult(r))), r);
}

TEST(QtDialogs, MessageBoxHasTheButtonsTitleAndDefaultAsked)
{
    struct Case {
        ui::Buttons buttons;
        ui::Button defaultButton;
        ui::ModalResult expected; // the result of pressing the default button
        int count;
    } cases[] = {
        {ui::Yes | ui::No, ui::No, ui::mrNo, 2},
        {ui::Yes | ui::No | ui::Cancel, ui::NoButton, ui::mrYes, 3},
        {ui::Ok, ui::NoButton, ui::mrOk, 1},
        {ui::Yes | ui::No, ui::Ok, ui::mrYes, 2}, // a default that is not a button: the first
    };
    for (const auto& c : cases) {
        QString title;
        int buttons = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            buttons = int(box->buttons().size());
            box->defaultButton()->click();
        });
        ui::QtDialogs qt;
        EXPECT_EQ(qt.message({"Atenção", "Confirma?", ui::Icon::Question, c.buttons, c.defaultButton}), c.expected);
        EXPECT_EQ(title, "Atenção");
        EXPECT_EQ(buttons, c.count);
    }
}

// A message whose lines end in a carriage return alone shows them one under the other.
TEST(QtDialogs, MessageBoxBreaksLinesAtACarriageReturn)
{
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->defaultButton()->click();
    });
    ui::QtDialogs qt;
    qt.message({"Aviso", QString::fromUtf8("Existem várias contas correntes\rInforme a conta\r\nFim"), ui::Icon::Warning, ui::Ok,
                ui::NoButton});
    EXPECT_EQ(shown, QString::fromUtf8("Existem várias contas correntes\nInforme a conta\nFim"));
}
