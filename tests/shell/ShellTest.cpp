/*
 * Drives the module through its exported functions as a host program would, against a test
 * database. Host opens the connection that plays the host's session; a typical test writes
 * hand-over rows in a transaction on it, calls DBSync with that connection and then looks at the
 * data module's session, the interface language and what is left in the table. The transaction
 * belongs to the host side, which ends it itself or through finishHandOver. Modal windows would
 * block a test, so their answers are scripted before the call that opens them. The last plain
 * tests use the data module and the menu without a host connection.
 */
#include "framework/Registro.h"
#include "framework/errors/U_Erro.h"
#include "host/HostSession.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/Query.h"
#include "platform/db/DatabaseError.h"
#include "platform/lang/Language.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shell/Library.h"
#include "shell/U_DataModuleLibrary.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSettings.h"
#include "platform/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

// The tests pass the host's PGconn as the second argument and null for the other two.
extern "C" void DBSync(void*, void*, void*);
// The second argument chooses the window's mode: 1 runs it modally and returns when it closes, 0
// leaves it open and returns at once.
extern "C" void Ex_F_Faturamento(void*, unsigned char);
extern "C" void LibExit();

using namespace trelm;
namespace clk = trelm::platform::clock;

namespace {

// Gives the first column of the first row. A failed query gives the server's message instead, so
// the failing comparison shows the reason; a query without rows gives an empty string.
std::string valor(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    // The value is copied into the string before PQclear, which frees the memory PQgetvalue points
    // to.
    std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : PQerrorMessage(c);
    PQclear(r);
    return v;
}

// The host's side: its own session, with the hand-over rows written inside its transaction.
class Host : public trelm::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        conn_ = db().connect();
    }
    void TearDown() override
    {
        // The module lets go of the host's connection before PQfinish frees it; the other order
        // would leave the module holding a dead handle. A test may have called LibExit already, so
        // it has to bear a second call.
        LibExit();
        PQfinish(conn_);
        DatabaseTest::TearDown();
    }
    // The host's own writing of the rows, on `conn` (the host's session unless told).
    void handOver(const std::vector<std::pair<std::string, std::string>>& rows, PGconn* conn = nullptr)
    {
        conn = conn ? conn : conn_;
        // The transaction is still open on return. The caller ends it by commit, rollback or
        // finishHandOver, and until then other sessions cannot see the rows.
        PQclear(PQexec(conn, "begin"));
        host::HandOver h;
        h.parameters = rows;
        ASSERT_EQ(host::writeHandOver(conn, h), "");
    }
    PGconn* conn_ = nullptr;
};

} // namespace

TEST_F(Host, HandOverAdoptsTheSessionTakesTheParametersAndTheLanguage)
{
    // LANGUAGE is given twice: the first value, 2, decides the language (Spanish), while the
    // parameter list keeps both entries in the order written.
    handOver({{"LANGUAGE", "2"}, {"LANGUAGE", "3"}, {"DEFAULT COMPANY", "4"}, {"SERVER NAME", "srv:1/db"}});
    DBSync(nullptr, conn_, nullptr);
    ASSERT_NE(DataModule_Library(), nullptr);
    db::Session& s = DataModule_Library()->Database1;
    EXPECT_EQ(s.handle(), conn_);
    EXPECT_TRUE(s.isForeign());
    EXPECT_EQ(s.params(), (QStringList{"LANGUAGE=2", "LANGUAGE=3", "DEFAULT COMPANY=4", "SERVER NAME=srv:1/db"}));
    EXPECT_EQ(lang::current(), lang::Language::Spanish);
    // The rows were read and deleted on the host's session, inside its transaction.
    EXPECT_EQ(valor(conn_, "select count(*) from trelm.trelm_session"), "0");
    // DBSync must leave the transaction open, since ending it is the host's decision.
    EXPECT_EQ(PQtransactionStatus(conn_), PQTRANS_INTRANS);
    PQclear(PQexec(conn_, "rollback"));

    // Unloading drops the error window and the data module, but must not close a connection that
    // the module only borrowed.
    LibExit();
    EXPECT_EQ(F_Erro(), nullptr);
    EXPECT_EQ(DataModule_Library(), nullptr);
    EXPECT_EQ(PQstatus(conn_), CONNECTION_OK) << "the host's connection is never closed by the module";
}

TEST_F(Host, HandOverRowsAreTheWritingSessionsOnly)
{
    // Another session's rows, committed (a host that failed before handing over, say): this
    // session neither reads nor deletes them, and sees only its own.
    PGconn* outra = db().connect();
    handOver({{"LANGUAGE", "3"}, {"PASSWORD", "senha-da-outra"}}, outra);
    // The commit matters: uncommitted rows would be hidden from conn_ by transaction isolation
    // alone, and the test would prove nothing about the filter by session.
    PQclear(PQexec(outra, "commit"));
    handOver({{"LANGUAGE", "2"}, {"USER NAME", "eu"}});
    // Four rows are in the table at this point, two of each session, and conn_ counts only its own
    // two.
    EXPECT_EQ(valor(conn_, "select count(*) from trelm.trelm_session"), "2");
    DBSync(nullptr, conn_, nullptr);
    EXPECT_EQ(DataModule_Library()->Database1.params(), (QStringList{"LANGUAGE=2", "USER NAME=eu"}));
    EXPECT_TRUE(host::finishHandOver(conn_));
    EXPECT_EQ(valor(outra, "select string_agg(c_value, ',' order by n_value) from trelm.trelm_session"),
              "3,senha-da-outra");
    // The administrator's connection sees past the filter: the two rows left are the other
    // session's.
    EXPECT_EQ(db().adminValue("select count(*) from trelm.trelm_session"), "2");
    // Nor can a session write a row in another's name.
    PGresult* r = PQexec(conn_, "insert into trelm.trelm_session (name, c_value, sessao) values ('*BDE*X', 'y', 'outra')");
    EXPECT_NE(PQresultStatus(r), PGRES_COMMAND_OK);
    PQclear(r);
    PQfinish(outra);
}

TEST_F(Host, AFailedHandOverIsRolledBackByTheHost)
{
    // Without the delete right the module cannot clear the rows it was handed, so the hand-over
    // fails inside the host's transaction.
    db().adminExec("revoke delete on trelm.trelm_session from trelm_user");
    handOver({{"LANGUAGE", "3"}, {"PASSWORD", "segredo"}});
    trelm::test::ScriptedDialogs dialogos;
    dialogos.modal([](QDialog& w) { w.accept(); }, "F_Erro");
    DBSync(nullptr, conn_, nullptr);
    // A false result means that the transaction was rolled back. The rows, password included,
    // vanish with it, so the count below is 0 although the module never managed to delete them.
    EXPECT_FALSE(host::finishHandOver(conn_));
    EXPECT_EQ(PQtransactionStatus(conn_), PQTRANS_IDLE);
    EXPECT_EQ(db().adminValue("select count(*) from trelm.trelm_session"), "0") << "the password was committed";

    // A hand-over the module took is committed.
    db().adminExec("grant delete on trelm.trelm_session to trelm_user");
    // The same connection serves for a second attempt, and its parameters are the ones the session
    // ends up with.
    handOver({{"LANGUAGE", "2"}});
    DBSync(nullptr, conn_, nullptr);
    EXPECT_TRUE(host::finishHandOver(conn_));
    EXPECT_EQ(PQtransactionStatus(conn_), PQTRANS_IDLE);
    EXPECT_EQ(db().adminValue("select count(*) from trelm.trelm_session"), "0");
    EXPECT_EQ(DataModule_Library()->Database1.params(), QStringList{"LANGUAGE=2"});
}

TEST_F(Host, HandOverAgainClosesTheWindowsQueries)
{
    // The first call creates the data module, whose session the queries below need.
    DBSync(nullptr, conn_, nullptr);
    QWidget janela;
    auto* q = new dataset::Query(&DataModule_Library()->Database1, &janela);
    // Without an owner, and held by an object that is no window (a pick list's member, say).
    dataset::Query semDono(&DataModule_Library()->Database1);
    QObject objeto;
    auto* membro = new dataset::Query(&DataModule_Library()->Database1, &objeto);
    // One query for each kind of ownership: a window's child, one with no owner and a child of a
    // plain QObject. The session has to reach all three, so closing by way of the open windows
    // would not be enough.
    for (dataset::Query* c : {q, &semDono, membro}) {
        c->setSql("select 1 from dual");
        c->open();
    }
    // The second hand-over passes the same connection, and even so it closes every query that was
    // open on the session.
    DBSync(nullptr, conn_, nullptr);
    EXPECT_FALSE(q->isActive());
    EXPECT_FALSE(semDono.isActive());
    EXPECT_FALSE(membro->isActive());
}

TEST_F(Host, WithoutRowsTheLanguageIsPortugueseAndTheListEmpty)
{
    // Starts from another language, so that Portuguese afterwards can only be the work of DBSync
    // and not a leftover. The second half does the same with 2.
    lang::Dispatcher::instance().setLanguage(3);
    DBSync(nullptr, conn_, nullptr);
    EXPECT_EQ(lang::current(), lang::Language::Portuguese);
    EXPECT_TRUE(DataModule_Library()->Database1.params().isEmpty());
    EXPECT_EQ(DataModule_Library()->Database1.handle(), conn_);

    // A language that is not a number is taken as 1; DBSync may be called again.
    handOver({{"LANGUAGE", "x"}});
    lang::Dispatcher::instance().setLanguage(2);
    DBSync(nullptr, conn_, nullptr);
    EXPECT_EQ(lang::current(), lang::Language::Portuguese);
    // The list keeps the value as it was written; only the choice of language falls back to 1.
    EXPECT_EQ(DataModule_Library()->Database1.params(), QStringList{"LANGUAGE=x"});
}

TEST_F(Host, FailingHandOverIsShownAndLeavesTheSessionAdopted)
{
    db().adminExec("revoke delete on trelm.trelm_session from trelm_user");
    handOver({{"LANGUAGE", "3"}});
    // Committed here, so DBSync finds no transaction open on the connection, unlike in the test
    // above.
    PQclear(PQexec(conn_, "commit"));
    lang::Dispatcher::instance().setLanguage(1);
    trelm::test::ScriptedDialogs dialogos;
    dialogos.modal([](QDialog& w) { w.accept(); }, "F_Erro");
    DBSync(nullptr, conn_, nullptr);
    // The connection is adopted although the rows could not be taken. The parameters stay empty
    // and the 3 in the rows is not applied, so the language remains the one set before the call.
    EXPECT_EQ(DataModule_Library()->Database1.handle(), conn_);
    EXPECT_TRUE(DataModule_Library()->Database1.params().isEmpty());
    EXPECT_EQ(lang::current(), lang::Language::Portuguese);
}

TEST_F(Host, ClockGuardAtThreeHours)
{
    DBSync(nullptr, conn_, nullptr);
    const QDateTime local(QDate(2024, 3, 5), QTime(12, 0));
    // The workstation's clock stands still, so the difference between the two clocks is exactly
    // `segundos`, however long the test runs.
    platform::ScopedSource ws(&clk::setWorkstationSource, clk::Source([local] { return local; }));
    struct Caso { const char* nome; qint64 segundos; bool abre; };
    // The limit is 0.125 day = 3 h = 10800 s and is itself accepted: 10740 s and 10800 s open the
    // window, 10860 s does not, and the sign makes no difference.
    const Caso casos[] = {
        {"02:59 ahead", 2 * 3600 + 59 * 60, true},
        {"exactly 0.125 day ahead", 3 * 3600, true},
        {"exactly 0.125 day behind", -3 * 3600, true},
        {"03:01 ahead", 3 * 3600 + 60, false},
        {"03:01 behind", -(3 * 3600 + 60), false},
    };
    for (const auto& c : casos) {
        platform::ScopedSource srv(&clk::setServerSource, clk::Source([&] { return local.addSecs(c.segundos); }));
        trelm::test::ScriptedDialogs dialogos;
        // Within the limit the window itself is expected and accepted at once; beyond it, only the
        // message about the clocks.
        if (c.abre)
            dialogos.modal([](QDialog& w) { EXPECT_EQ(w.windowTitle(), "Faturamento de Entrada"); w.accept(); },
                           "F_FaturamentoEntrada");
        else
            dialogos.ok("Data/hora do servidor é muito diferente do computador local.");
        Ex_F_Faturamento(nullptr, 1);
        // Nothing may remain in the script: a dialog that was expected but never came would
        // otherwise pass unnoticed.
        EXPECT_EQ(dialogos.remaining(), 0) << c.nome;
        // The modal window is freed when the call ends, shown or not.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_NE(w->objectName(), "F_FaturamentoEntrada") << c.nome;
    }
}

TEST_F(Host, ModelessWindowSkipsTheClockGuard)
{
    DBSync(nullptr, conn_, nullptr);
    // The server's clock is set years behind the workstation's, far over the three-hour limit, so
    // a guard that ran would ask for a dialog that the script does not have.
    platform::ScopedSource srv(&clk::setServerSource, clk::Source([] { return QDateTime(QDate(2020, 1, 1), QTime(0, 0)); }));
    trelm::test::ScriptedDialogs dialogos; // no dialog expected
    Ex_F_Faturamento(nullptr, 0);
    QWidget* janela = nullptr;
    // The export returns nothing, so the window is looked up by object name among the visible
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_FaturamentoEntrada" && w->isVisible())
            janela = w;
    ASSERT_NE(janela, nullptr);
    // Nobody closes a modeless window for the test, so it is deleted here, before TearDown unloads
    // the module.
    delete janela;
}

// Qt's own buttons (a question's, the print dialog's) follow the interface language handed over.
TEST_F(Host, QuestionButtonsSpeakTheInterfaceLanguage)
{
    struct Caso { const char* idioma; QStringList botoes; };
    const Caso casos[] = {
        {"1", {"Sim", "Não", "Cancelar"}},
        {"2", {"Sí", "No", "Cancelar"}},
        {"3", {"Yes", "No", "Cancel"}},
    };
    for (const Caso& c : casos) {
        handOver({{"LANGUAGE", c.idioma}});
        DBSync(nullptr, conn_, nullptr);
        host::finishHandOver(conn_);
        // The real dialogs take the place of any scripted ones, as only a true QMessageBox carries
        // the captions that Qt translates.
        ui::QtDialogs qt;
        ui::Dialogs* antes = ui::installDialogs(&qt);
        QStringList lidos;
        // messageBox blocks until it is answered, so the timer is set first and fires within the
        // box's own event loop. There the captions are read, without their '&' shortcut marks, and
        // the click on No ends the loop.
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(caixa, nullptr);
            for (QAbstractButton* b : caixa->buttons())
                lidos << b->text().remove('&');
            caixa->button(QMessageBox::No)->click();
        });
        const ui::ModalResult r = ui::messageBox(QStringLiteral("Grava?"), QString(), ui::Icon::Question, ui::Yes | ui::No | ui::Cancel);
        // The former dialogs go back before `qt` goes out of scope, or the installed pointer would
        // dangle.
        ui::installDialogs(antes);
        EXPECT_EQ(r, ui::mrNo) << c.idioma;
        // Both lists are sorted because the order of the buttons depends on the platform's style.
        lidos.sort();
        QStringList esperados = c.botoes;
        esperados.sort();
        EXPECT_EQ(lidos, esperados) << c.idioma;
    }
}

TEST_F(Host, ServerClockOfTheDataModuleAsksTheServer)
{
    DBSync(nullptr, conn_, nullptr);
    // The two minutes leave room for the query and for a small drift between the clocks of the two
    // machines; abs accepts a drift either way.
    EXPECT_LT(std::abs(clk::serverNow().secsTo(QDateTime::currentDateTime())), 120);
}

TEST_F(Host, ExceptionInAWindowHandlerShowsTheTranslatedText)
{
    DBSync(nullptr, conn_, nullptr);
    trelm::test::ScriptedDialogs dialogos;
    QString mostrado;
    // The script reads the text while the window is up and then closes it by its own button, as a
    // user would.
    dialogos.modal(
        [&](QDialog& w) {
            mostrado = w.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
            w.findChild<QPushButton*>("SpeedButton1")->click();
        },
        "F_Erro");
    // guard catches the exception, shows it and answers false. SQLSTATE 23505, a unique violation,
    // selects the text for the user, while the server's own message is kept in sMensagemTecnica.
    const bool terminou = ui::guard([] {
        throw db::DatabaseError("duplicate key value violates unique constraint \"pk_x\"", "23505");
    });
    EXPECT_FALSE(terminou);
    EXPECT_EQ(mostrado, QString::fromUtf8("Registro já cadastrado (chave duplicada)."));
    EXPECT_EQ(F_Erro()->sMensagemTecnica, "duplicate key value violates unique constraint \"pk_x\"");
}

TEST_F(Host, ConnectingByItselfEnablesTheRoleAndSetsTheCompany)
{
    platform::Settings::instance().setOverride("TRELM_USER_ROLE_PASSWORD", trelm::test::setting("TRELM_USER_ROLE_PASSWORD"));
    struct Caso { const char* empresa; int esperada; };
    // A company number is used as given (7); one that is no number, or is missing, becomes 1.
    for (const Caso& c : {Caso{"7", 7}, Caso{"x", 1}, Caso{nullptr, 1}}) {
        // A data module of its own for each case, built without DBSync, so its session has to
        // connect from the parameters alone. They are taken from the fixture's connection and lead
        // to the same database.
        TDataModule_Library dm;
        QStringList params{QStringLiteral("SERVER NAME=%1:%2/%3").arg(PQhost(conn_), PQport(conn_), PQdb(conn_)),
                           QStringLiteral("USER NAME=%1").arg(PQuser(conn_)), QStringLiteral("PASSWORD=%1").arg(PQpass(conn_))};
        if (c.empresa)
            params << QStringLiteral("DEFAULT COMPANY=%1").arg(c.empresa);
        dm.Database1.setParams(params);
        const db::Result r = dm.Database1.execute("select TRELM.PKG_TRELM.Get_Empresa EMPRESA, current_user from dual");
        EXPECT_EQ(r.value(0, 0).toInt(), c.esperada) << (c.empresa ? c.empresa : "missing");
        // current_user tells that the role was enabled: it names the role in force, not the login.
        EXPECT_EQ(r.value(0, 1).toString(), "trelm_user");
        EXPECT_FALSE(dm.Database1.isForeign());
    }
    // The settings are shared by the whole process, so the override must not reach the tests that
    // follow.
    platform::Settings::instance().clearOverrides();
}

TEST(DataModule, OptionalGridTranslationFile)
{
    QTemporaryDir dir;
    TDataModule_Library sem;
    // The folder is still empty: without the file no translation is active, and a grid text comes
    // back as the default passed by the caller.
    sem.DataModuleCreate(dir.path());
    EXPECT_FALSE(sem.cxLocalizerAtivo());
    EXPECT_EQ(sem.TextoGrade("sGroupByBox", "Arraste"), "Arraste");

    QFile f(dir.filePath("traducaodevexpress.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[PTB]\nsGroupByBox=Arraste o cabeçalho aqui\n[ESP]\nsGroupByBox=Arrastre aquí\n");
    f.close();
    TDataModule_Library com;
    com.DataModuleCreate(dir.path());
    EXPECT_TRUE(com.cxLocalizerAtivo());
    // Language 1 reads the [PTB] section, so the text expected below is the Portuguese one and not
    // that of [ESP].
    EXPECT_EQ(com.cxLocalizerIdioma(), 1);
    EXPECT_EQ(com.TextoGrade("sGroupByBox"), QString::fromUtf8("Arraste o cabeçalho aqui"));
}

// Windows that the exports do not reach are offered by the host stand-in's menu: the menu lists
// what the folders registered, opens an entry by its path and says so for an unknown one.
TEST(HostMenu, RegisteredEntriesAreListedAndOpened)
{
    RegistraEntradaMenu(QStringLiteral("Teste/Janela de teste"), [](QWidget* dono) {
        auto* janela = new QDialog(dono);
        janela->setObjectName(QStringLiteral("F_JanelaDeTeste"));
        return janela;
    });
    EXPECT_TRUE(shell::menuEntries().contains(QStringLiteral("Teste/Janela de teste")));
    {
        // Created without a parent, the window belongs to the caller, and the unique_ptr frees it
        // at the end of the block.
        std::unique_ptr<QDialog> janela(CriaJanelaMenu(QStringLiteral("Teste/Janela de teste"), nullptr));
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(janela->objectName(), "F_JanelaDeTeste");
    }
    EXPECT_EQ(CriaJanelaMenu(QStringLiteral("Teste/Nenhuma"), nullptr), nullptr);
    trelm::test::ScriptedDialogs dialogos;
    // An unknown path gives a null window above, but openMenuWindow has to tell the user, so one
    // message is scripted.
    dialogos.ok(QStringLiteral("Teste/Nenhuma"));
    shell::openMenuWindow(QStringLiteral("Teste/Nenhuma"), true);
    // This test has no fixture to unload the module for it.
    LibExit();
}

// The host's connection keeps its client encoding after the hand-over: the host's own texts
// travel in it, and the module's texts are converted to and from it.
TEST_F(Host, TheHostsConnectionKeepsItsOwnEncoding)
{
    struct Caso {
        const char* codificacao;
        QByteArray doHost;     // the host's text, in its encoding
        QString textoDoHost;   // the same text
        QString doModulo;      // typed in a module window
    };
    // The dash and the euro sign are bytes 0x96 and 0x80 in WIN1252 and do not exist in LATIN1, so
    // the first case leaves them out. A hex escape runs on as long as hex digits follow: each one
    // here ends at a letter such as 'o' or 'j', and a text with 'a' to 'f' in that place would
    // need the literal split.
    const Caso casos[] = {
        {"LATIN1", "Irm\xe3os Ara\xfajo", QStringLiteral("Irmãos Araújo"), QStringLiteral("Ação de cobrança")},
        {"WIN1252", "Irm\xe3os Ara\xfajo \x96 \x80", QStringLiteral("Irmãos Araújo – €"), QStringLiteral("Ação de cobrança – “lote”")},
        {"UTF8", "Irm\xc3\xa3os Ara\xc3\xbajo", QStringLiteral("Irmãos Araújo"), QStringLiteral("Ação de cobrança – “lote” €")},
    };
    // Returns the bytes just as the connection delivers them, with no conversion to QString,
    // because the encoding itself is under test. Anything other than exactly one row gives the
    // error text.
    auto hostLe = [this](const char* sql) {
        PGresult* r = PQexec(conn_, sql);
        QByteArray v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? QByteArray(PQgetvalue(r, 0, 0))
                                                                                : QByteArray(PQerrorMessage(conn_));
        PQclear(r);
        return v;
    };
    // A temporary table is visible only to the session that made it; the module can use it because
    // it works on the host's very connection.
    ASSERT_EQ(host::exec(conn_, "create temp table nomes (id int, nome varchar(60))"), "");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codificacao);
        // Set before the hand-over, so the check after it shows that neither DBSync nor
        // finishHandOver changed the encoding.
        ASSERT_EQ(PQsetClientEncoding(conn_, c.codificacao), 0);
        handOver({{"LANGUAGE", "1"}});
        DBSync(nullptr, conn_, nullptr);
        ASSERT_TRUE(host::finishHandOver(conn_));
        EXPECT_STREQ(pg_encoding_to_char(PQclientEncoding(conn_)), c.codificacao);

        // The module saves a typed text and one written in its statement.
        db::Session& modulo = DataModule_Library()->Database1;
        // The bound value and the literal inside the statement reach the server in different ways,
        // and both have to be converted.
        modulo.execute("insert into nomes (id, nome) values (1, :nome)", db::Params().set("nome", c.doModulo));
        modulo.execute(QString::fromUtf8("insert into nomes (id, nome) values (3, 'São João')"));
        // The host's own insert and select, in its encoding.
        const char* valores[1] = {c.doHost.constData()};
        PQclear(PQexecParams(conn_, "insert into nomes (id, nome) values (2, $1)", 1, nullptr, valores, nullptr, nullptr, 0));
        EXPECT_EQ(hostLe("select nome from nomes where id = 2"), c.doHost);
        // Each text is stored as written (read here in a form no encoding changes).
        EXPECT_EQ(hostLe("select string_agg(encode(convert_to(nome, 'UTF8'), 'hex'), ',' order by id) from nomes"),
                  c.doModulo.toUtf8().toHex() + "," + c.textoDoHost.toUtf8().toHex() + "," +
                      QString::fromUtf8("São João").toUtf8().toHex());
        // The module reads them all as typed.
        const db::Result r = modulo.execute("select nome from nomes order by id");
        ASSERT_EQ(r.rowCount(), 3);
        EXPECT_EQ(r.value(0, 0).toString(), c.doModulo);
        EXPECT_EQ(r.value(1, 0).toString(), c.textoDoHost);
        EXPECT_EQ(r.value(2, 0).toString(), QString::fromUtf8("São João"));
        // The server's messages come in the host's encoding too.
        try {
            // The server quotes the offending text in its message, which brings accented letters
            // back through the error path as well.
            modulo.execute(QString::fromUtf8("select to_number('Açaí') from dual"));
            ADD_FAILURE() << "not a number";
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8("Açaí"))) << e.message().toStdString();
        }
        // The ids 1 to 3 are used again by the next case, and the count after the loop relies on
        // an empty table.
        ASSERT_EQ(host::exec(conn_, "delete from nomes"), "");
    }

    // A character the host's encoding lacks is refused before anything is sent, never stored as
    // something else.
    ASSERT_EQ(PQsetClientEncoding(conn_, "LATIN1"), 0);
    // There is no new hand-over after the change of encoding, so the module has to go by what the
    // connection uses now, not by what it found at DBSync.
    db::Session& modulo = DataModule_Library()->Database1;
    try {
        modulo.execute("insert into nomes (id, nome) values (1, :nome)", db::Params().set("nome", QStringLiteral("Preço 10 €")));
        ADD_FAILURE() << "the text was sent";
    } catch (const db::DatabaseError& e) {
        // 22P05 is PostgreSQL's code for a character that the target encoding cannot represent;
        // the message must name the character, so that the user can find it.
        EXPECT_EQ(e.sqlState(), "22P05");
        EXPECT_TRUE(e.message().contains(QStringLiteral("€"))) << e.message().toStdString();
    }
    EXPECT_EQ(hostLe("select count(*) from nomes"), "0");
    EXPECT_STREQ(pg_encoding_to_char(PQclientEncoding(conn_)), "LATIN1");
}
