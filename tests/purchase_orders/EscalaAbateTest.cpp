// The slaughter forecast of a line and date closed and reopened, and an order re-planned to new
// dates, through their dialogs.

#include "framework/forms/CamposPesquisa.h"
#include "purchase_orders/U_OrdemCompraFecharPrevisaoEscala.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDateEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm {
namespace {

// Drives the two schedule dialogs through their buttons. Expected messages are scripted
// beforehand, and the outcome is read from the database, so each step checks the dialog, its
// messages and the stored state together.
class EscalaAbateTest : public test::InvoicingTest {
protected:
    void exec(const std::string& sql) { db().adminExec(sql); }
    std::string valor(const std::string& sql) { return db().adminValue(sql); }
    // Two orders of line 48 on the 20th of next month.
    void ordens(const char* s1, const char* s2)
    {
        // Both orders share company, line and date and differ in situacao, which lets a test
        // choose what holds the forecast open.
        exec(std::string("insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,"
                         " data_abate, situacao) values (48201, 1, 48, date '") + dia_ + "', '" + s1 + "'), (48202, 1, 48, date '" +
             dia_ + "', '" + s2 + "')");
    }
    std::string situacao()
    {
        return valor("select trelm_pec__pkg_escala_ordem_compra.situacao_previsao_empresa(48, date '" + std::string(dia_) + "')");
    }
    // Runs one click on a fresh dialog and returns the state and the window's fate in one string.
    // "F/aberto", for example, means that the forecast is closed in the database but the dialog
    // stayed on screen, as it does after a refusal.
    std::string fecha(const char* legenda, const std::function<void(test::ScriptedDialogs&)>& roteiro)
    {
        TF_OrdemCompraFecharPrevisaoEscala d;
        // The date and the line must be set before show, since the assertion after it expects the
        // date field to be filled from them already.
        d.vDataAbate = QDateTime(QDate::fromString(QString::fromLatin1(dia_), Qt::ISODate), QTime());
        d.vIdLinhaProducao = 48;
        // The caption decides the action: closing and reopening use the same dialog and button,
        // and the text is all that differs between the two calls.
        d.btnFechar->setText(QString::fromUtf8(legenda));
        d.show();
        EXPECT_EQ(DataDoCampo(d.edtDataAbate), d.vDataAbate.date());
        test::ScriptedDialogs s;
        roteiro(s);
        d.btnFechar->click();
        return situacao() + (d.isVisible() ? "/aberto" : "/fechado");
    }
    // Written in ISO form because it is parsed by Qt::ISODate and is also pasted into SQL date
    // literals.
    const char* dia_ = "2027-01-20";
};

TEST_F(EscalaAbateTest, ForecastClosesOnlyWithEveryOrderSettledAndReopensUntilTheScheduleIsClosed)
{
    const char* fechar = "&Fechar Previsão Abate";
    const char* reabrir = "&Reabrir Previsão Abate";
    // No order exists yet for the line and date. The refusal comes after the user has confirmed,
    // and the state stays P.
    EXPECT_EQ(fecha(fechar, [](test::ScriptedDialogs& s) { s.yes().ok("Não possui ordem de compra"); }), "P/aberto");
    // One order at PE is enough to block the closing, even with the other at CA.
    ordens("PE", "CA");
    EXPECT_EQ(fecha(fechar, [](test::ScriptedDialogs& s) { s.yes().ok("todas as Ordens de Compra estejam fechadas"); }),
              "P/aberto");
    // Now both orders are at CA and nothing blocks the closing. The next two calls differ just in
    // the answer: No keeps P and the dialog, Yes gives F and closes it.
    exec("update trelm_pec.ordem_compra_gado set situacao = 'CA' where id_ordem_compra_gado = 48201");
    EXPECT_EQ(fecha(fechar, [](test::ScriptedDialogs& s) { s.no("Deseja Fechar"); }), "P/aberto");
    EXPECT_EQ(fecha(fechar, [](test::ScriptedDialogs& s) { s.yes("Deseja Fechar"); }), "F/fechado");
    // Closing twice: the database refuses, the dialog shows it with its prefix and stays.
    EXPECT_EQ(fecha(fechar, [](test::ScriptedDialogs& s) { s.yes().ok("Erro ao Fechar Escala: "); }), "F/aberto");

    // A batch with a closing date marks the schedule itself as closed, which prevents the forecast
    // from being reopened.
    exec("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, data_fechamento)"
         " values (48201, 48201, date '2027-01-20', current_date)");
    EXPECT_EQ(fecha(reabrir, [](test::ScriptedDialogs& s) { s.yes("Deseja Reabrir").ok("a escala já está fechada"); }),
              "F/aberto");
    // Clearing the closing date is the sole change before the next attempt, so the batch may exist
    // as long as it is not closed.
    exec("update trelm_pec.lote_abate set data_fechamento = null where id_lote_abate = 48201");
    EXPECT_EQ(fecha(reabrir, [](test::ScriptedDialogs& s) { s.yes("Deseja Reabrir"); }), "P/fechado");
}

TEST_F(EscalaAbateTest, ReplanningChecksTheDatesAndTheSlaughterAndCommitsTheChange)
{
    ordens("AP", "AP");
    const QDate hoje = QDate::currentDate();
    // Each refused row breaks one rule and keeps the other date valid, so the message identifies
    // the rule. Yesterday is refused and today accepted for both dates, which fixes the limit at
    // "not before today".
    struct Caso {
        QDate abate, embarque;
        const char* texto; // "" = accepted
    } casos[] = {
        {QDate(), hoje, "É obrigatório informar a Nova Data de Abate!"},
        {hoje.addDays(-1), hoje, "A Nova Data de Abate não pode ser menor que HOJE!"},
        {hoje, QDate(), "É obrigatório informar a Data Embarque!"},
        {hoje, hoje.addDays(-1), "A Data Embarque não pode ser menor que HOJE!"},
        {hoje, hoje, ""},
    };
    for (const Caso& c : casos) {
        TF_OrdemCompraReprogramar d(nullptr, 48201);
        // A default QDate is invalid and stands for a field left empty.
        DefineDataDoCampo(d.edtDataAbate, c.abate);
        DefineDataDoCampo(d.edtDataEmbarque, c.embarque);
        test::ScriptedDialogs s;
        // Refused rows script the message without a question, so the checks run before the user is
        // asked to confirm.
        if (*c.texto)
            s.ok(QString::fromUtf8(c.texto));
        else
            s.yes("Deseja mover a ordem de compra");
        d.btnReprogramar->click();
    }
    // Casting to date drops any time of day before the comparison; "t" is how PostgreSQL writes a
    // true boolean as text.
    EXPECT_EQ(valor("select data_abate::date = current_date and data_embarque::date = current_date"
                    " from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 48201"),
              "t");
    // Committed: a second session sees it.
    EXPECT_EQ(valor("select count(*) from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 48201"
                    " and data_abate::date = current_date"),
              "1");

    // Futures accepted by the rancher, then a slaughter begun: refused with valid dates.
    exec("update trelm_pec.parametro_ordem_compra_gado set aceite_negociacao_futura = 1 where codigo_empresa = 1");
    // Order 48202 is blocked by its accepted futures negotiation, and order 48201 by the slaughter
    // record inserted below. Each order has a single obstacle, so each message has one cause.
    exec("update trelm_pec.ordem_compra_gado set negociacao_mercado_futuro = 1, situacao_negociacao_m_futuro = 'A'"
         " where id_ordem_compra_gado = 48202");
    // Batch 48202 belongs to order 48201 despite sharing its number with the other order. The
    // slaughter record refers to the batch, and through it blocks 48201.
    exec("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data) values (48202, 48201, current_date)");
    exec("insert into trelm_pec.registro_abate (id_registro_abate, id_lote_abate) values (48202, 48202)");
    // Class template deduction turns both literals into const char*, so the two pairs have the
    // same type although the texts differ in length.
    for (const auto& [ordem, texto] : {std::pair{48201, "O Abate da Ordem de Compra já foi iniciado!"},
                                       std::pair{48202, "A Negociação Mercado Futuro já foi aceita pelo produtor!"}}) {
        TF_OrdemCompraReprogramar d(nullptr, ordem);
        // Shipping in two days and slaughter in three satisfy the date rules, which leaves the
        // state of the order as the reason for the refusal.
        DefineDataDoCampo(d.edtDataAbate, hoje.addDays(3));
        DefineDataDoCampo(d.edtDataEmbarque, hoje.addDays(2));
        test::ScriptedDialogs s;
        s.ok(QString::fromUtf8(texto));
        d.btnReprogramar->click();
    }
}

} // namespace
} // namespace trelm
