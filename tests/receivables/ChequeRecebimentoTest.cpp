// Settling by pre-dated cheques: the CMC-7 line as the reader frames it, the reader of the
// cheque dialog over a pseudo-terminal, the station's reader kinds, one receivable paid by three
// cheques and two by one, totals compared as shown, "Cancela" removing saved cheques, and the
// settled movements listing, detailing and undoing a cheque.
#include "tests/receivables/TituloReceberFixture.h"

#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "payment_methods/LeitorCodBar.h"
#include "receivables/ChequeRecebimento.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/U_Recebimento_Titulo_Cheque.h"
#include "receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace trelm::test {
namespace {

using receivables::ChequeLido;

// 30 digits: bank 237, agency 1234, cheque 000123, account 456789 (digits 8-11, 18-23 and 30 unused).
const char* const kDigitos = "237123456780001239999994567890";

TEST(ChequeRecebimentoRegras, Cmc7LineReadByPosition)
{
    struct Caso {
        const char* linha;
        int banco;
        const char* agencia;
        const char* cheque;
        const char* conta;
        int tamanho;
    };
    const Caso casos[] = {
        {"23712345<6780001239>999994567890", 237, "1234", "000123", "456789", 30},          // the reader's group separators
        {"!2371234?5678:000123<999999>456789Ç0ç", 237, "1234", "000123", "456789", 30},    // noise removed
        {"23712345678000123999999456789", 237, "1234", "000123", "456789", 29},            // a digit missing: kept as read
        {"001000100000000010000000007770", 1, "0001", "000001", "000777", 30},
    };
    for (const Caso& c : casos) {
        const ChequeLido l = receivables::LeCmc7(QString::fromUtf8(c.linha));
        EXPECT_EQ(l.banco, c.banco) << c.linha;
        EXPECT_EQ(l.agencia, QLatin1String(c.agencia)) << c.linha;
        EXPECT_EQ(l.cheque, QLatin1String(c.cheque)) << c.linha;
        EXPECT_EQ(l.conta, QLatin1String(c.conta)) << c.linha;
        EXPECT_EQ(l.codigoBarra.size(), c.tamanho) << c.linha;
    }
    EXPECT_EQ(receivables::LeCmc7(QString::fromUtf8(casos[1].linha)).codigoBarra, QLatin1String(kDigitos));
    EXPECT_THROW(receivables::LeCmc7(QStringLiteral("X37123")), std::runtime_error);
}

TEST(ChequeRecebimentoRegras, FramedLinesSplitAcrossReads)
{
    payment_methods::DivisorPacotes d = receivables::DivisorCmc7();
    EXPECT_TRUE(d.adiciona("lixo\x02<2371234").isEmpty());
    EXPECT_EQ(d.adiciona("5<678:\x03ru\x02<9"), QStringList{"23712345<678"});
    EXPECT_EQ(d.adiciona("99:\x03"), QStringList{"999"});
    // A start string split between two reads still counts.
    EXPECT_TRUE(d.adiciona("\x02").isEmpty());
    EXPECT_EQ(d.adiciona("<12:\x03"), QStringList{"12"});
    const payment_methods::ConfiguracaoLeitor c = receivables::ConfiguracaoLeitorCheque();
    EXPECT_EQ(c.porta, QStringLiteral("COM2"));
    EXPECT_EQ(c.velocidade, 2400);
    EXPECT_EQ(c.bitsDados, QSerialPort::Data7);
    EXPECT_EQ(c.paridade, QSerialPort::NoParity);
    EXPECT_EQ(c.paradas, QSerialPort::OneStop);
}

TEST(ChequeRecebimentoRegras, ChequesAndDueDates)
{
    // recebíveis, cheques, aceita
    const int casos[][3] = {{1, 0, 1}, {1, 2, 1}, {2, 0, 1}, {2, 1, 0}, {3, 1, 0}};
    for (const auto& c : casos)
        EXPECT_EQ(receivables::AceitaNovoCheque(c[0], c[1]), c[2] == 1) << c[0] << ' ' << c[1];
    const QDate hoje(2026, 12, 18);
    EXPECT_TRUE(receivables::VencimentoChequeAceito(hoje, hoje));
    EXPECT_TRUE(receivables::VencimentoChequeAceito(QDate(), hoje));
    EXPECT_FALSE(receivables::VencimentoChequeAceito(hoje.addDays(-1), hoje));
}

class ChequeRecebimentoTest : public TituloReceberTest {
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        carregaFixture("fixture_recebimento.sql");
        db().adminExec("update trelm_fin.titulo_receber set valor = 300.00 where sequencial_titulo_receber = 6;"
                       "update trelm_fin.tipo_baixa set sequencial_conta_corrente = 501 where codigo_tipo_baixa = 4;"
                       "update trelm_rh.funcionario set cancelar_liquidacao = 1");
    }
    void TearDown() override
    {
        janela_.reset();
        TituloReceberTest::TearDown();
    }
    // The liquidation with `titulos` chosen for the cheque type.
    TF_Recebimento_Titulo& liquidacao(std::initializer_list<const char*> titulos)
    {
        janela_.reset(dynamic_cast<TF_Recebimento_Titulo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Liquidação de Títulos"), nullptr)));
        EXPECT_TRUE(janela_);
        janela_->show();
        for (const char* k : titulos) {
            janela_->Edit1->setText(QString::fromLatin1(k));
            janela_->Edit1Exit();
        }
        janela_->Edit3->setText(QStringLiteral("4"));
        EXPECT_TRUE(janela_->Edit3Exit());
        janela_->gradeTitulos()->selectAll();
        return *janela_;
    }
    // Adds a cheque of `valor` (none: keeps the proposal), checking the proposal.
    static void adiciona(ScriptedDialogs& dialogos, TF_Recebimento_Titulo_Cheque& c, std::optional<double> proposto, double valor,
                         const char* numero)
    {
        dialogos.modal([=](QDialog& d) {
            auto& e = dynamic_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(d);
            dataset::Query& q = *e.MainTable;
            if (proposto) {
                EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR")).asFloat(), *proposto);
            }
            EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asString(), QStringLiteral("10"));
            EXPECT_EQ(q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asString(), QStringLiteral("501"));
            q.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(1);
            q.fieldByName(QStringLiteral("CODIGO_AGENCIA")).setValue(QStringLiteral("0001"));
            q.fieldByName(QStringLiteral("NUMERO_CONTA")).setValue(QStringLiteral("777"));
            q.fieldByName(QStringLiteral("NUMERO_CHEQUE")).setValue(QString::fromLatin1(numero));
            q.fieldByName(QStringLiteral("VENCIMENTO_ORIGINAL")).setValue(QDateTime(QDate::currentDate().addDays(30), QTime(0, 0)));
            EXPECT_TRUE(e.VencimentoOriginalExit());
            q.fieldByName(QStringLiteral("VALOR")).setValue(valor);
            e.B_Grava->click();
        }, QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
        c.b_adiciona->click();
    }
    std::unique_ptr<TF_Recebimento_Titulo> janela_;
};

TEST_F(ChequeRecebimentoTest, OneReceivablePaidByThreeChequesWithTheDueDateChecked)
{
    // Stored without its species code, as installments and conversion titles are.
    db().adminExec("update trelm_fin.titulo_receber set codigo_especie = null where sequencial_titulo_receber = 6");
    ScriptedDialogs dialogos;
    auto& j = liquidacao({"6"});
    dialogos.modal([&](QDialog& d) {
        auto& c = dynamic_cast<TF_Recebimento_Titulo_Cheque&>(d);
        EXPECT_EQ(c.LbTotal->text(), QStringLiteral("300,00"));
        EXPECT_EQ(c.DBGrid1->item(0, 0)->text(), QStringLiteral("DUP"));
        EXPECT_EQ(c.Edit3->text(), QStringLiteral("12345-6"));
        EXPECT_EQ(c.LabelConta->text(), QStringLiteral("CONTA MOVIMENTO"));
        // A due date before today is refused, on either field.
        dialogos.modal([&](QDialog& e) {
            auto& det = dynamic_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e);
            det.MainTable->fieldByName(QStringLiteral("VENCIMENTO_ORIGINAL")).setValue(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
            dialogos.ok(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"));
            EXPECT_FALSE(det.VencimentoOriginalExit());
            det.MainTable->fieldByName(QStringLiteral("VENCIMENTO")).setValue(QDateTime(QDate::currentDate().addDays(-5), QTime(0, 0)));
            dialogos.ok(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"));
            EXPECT_FALSE(det.VencimentoExit());
            det.MainTable->cancel();
            e.close();
        }, QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
        c.b_adiciona->click();
        EXPECT_EQ(c.Q_Cheque_Pre->recordCount(), 0);
        adiciona(dialogos, c, 300.00, 100.00, "11");
        adiciona(dialogos, c, 0.0, 100.00, "12"); // only the first cheque is proposed a value
        EXPECT_TRUE(c.b_adiciona->isEnabled());
        dialogos.ok(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !"));
        c.B_OK->click();
        adiciona(dialogos, c, std::nullopt, 100.00, "13");
        EXPECT_EQ(c.LbTotalCheques->text(), QStringLiteral("300,00"));
        c.B_OK->click();
    }, QStringLiteral("F_Recebimento_Titulo_Cheque"));
    j.b_baixarClick();
    EXPECT_EQ(valor("select count(*) || ':' || sum(valor) || ':' || min(tipo_pessoa) || ':' || min(numero_cobranca) "
                    "|| ':' || count(codigo_tipo_baixa) from trelm_fin.cheque_pre"),
              "3:300:F:0:0");
    EXPECT_EQ(valor("select count(*) || ':' || max(valor_liquido) || ':' || max(codigo_tipo_baixa) from trelm_fin.recebimento_titulo_cheque"),
              "1:300:4");
    EXPECT_EQ(valor("select count(*) from trelm_fin.link_recebimento_cheque l join trelm_fin.recebimento_titulo_cheque r "
                    "on r.id_recebimento_titulo_cheque = l.id_recebimento_titulo_cheque"),
              "3");
    EXPECT_EQ(valor("select valor_recebido || ':' || codigo_tipo_baixa || ':' || (data_baixa is not null) "
                    "from trelm_fin.titulo_receber where sequencial_titulo_receber = 6"),
              "300:4:true");

    // Each cheque is a settled movement; the account change writes only the receipt's accounts.
    db().adminExec("update trelm_fin.recebimento_titulo_cheque set acrescimo1 = 1, conta_acrescimo1 = 801");
    const std::string antes = valor("select valor_bruto || ':' || valor_liquido || ':' || acrescimo1 || ':' || data "
                                    "from trelm_fin.recebimento_titulo_cheque");
    j.AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(-1));
    j.AdrockDateTimeEdit2->setDate(QDate::currentDate());
    j.PageControl1->setCurrentIndex(1);
    j.SpeedButton1->click();
    EXPECT_EQ(j.Q_Baixa->recordCount(), 3);
    ASSERT_TRUE(j.Q_Baixa->locate(QStringLiteral("DOCUMENTO"), QStringLiteral("12")));
    EXPECT_EQ(j.Q_Detalhe->recordCount(), 1);
    dialogos.modal([](QDialog& d) {
        auto& e = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        EXPECT_EQ(e.DBEdit11->text(), QStringLiteral("3101"));
        e.DBEdit11->setText(QStringLiteral("3102"));
        e.B_Grava->click();
    }, QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    j.b_modifica->click();
    EXPECT_EQ(valor("select conta_acrescimo1 from trelm_fin.recebimento_titulo_cheque"), "802");
    EXPECT_EQ(valor("select valor_bruto || ':' || valor_liquido || ':' || acrescimo1 || ':' || data "
                    "from trelm_fin.recebimento_titulo_cheque"),
              antes);

    // Undoing one cheque undoes the settlement it belongs to: the receipt and its three cheques.
    dialogos.yes(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
    j.b_cancelar->click();
    EXPECT_EQ(valor("select (select count(*) from trelm_fin.cheque_pre) || ':' || (select count(*) from trelm_fin.recebimento_titulo_cheque)"
                    " || ':' || (select count(*) from trelm_fin.link_recebimento_cheque)"),
              "0:0:0");
    EXPECT_EQ(valor("select coalesce(valor_recebido, 0) || ':' || (data_baixa is null) from trelm_fin.titulo_receber "
                    "where sequencial_titulo_receber = 6"),
              "0:true");
    EXPECT_EQ(j.Q_Baixa->recordCount(), 0);
}

TEST_F(ChequeRecebimentoTest, TwoReceivablesTakeOneChequeListedAndUndoneInTheSettledMovements)
{
    ScriptedDialogs dialogos;
    auto& j = liquidacao({"6", "7"});
    dialogos.modal([&](QDialog& d) {
        auto& c = dynamic_cast<TF_Recebimento_Titulo_Cheque&>(d);
        EXPECT_EQ(c.LbTotal->text(), QStringLiteral("350,25"));
        // A sum that differs only below a cent passes.
        adiciona(dialogos, c, 350.25, 350.254, "21");
        EXPECT_FALSE(c.b_adiciona->isEnabled());
        // Opened on the cheque, the dialog offers no further one.
        dialogos.modal([](QDialog& e) {
            auto& det = dynamic_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e);
            EXPECT_FALSE(det.B_Novo->isEnabled());
            e.close();
        }, QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
        c.b_modifica->click();
        c.b_adiciona->setEnabled(true);
        c.b_adiciona->click(); // refused: no dialog
        EXPECT_FALSE(c.b_adiciona->isEnabled());
        EXPECT_EQ(c.Q_Cheque_Pre->recordCount(), 1);
        c.B_OK->click();
    }, QStringLiteral("F_Recebimento_Titulo_Cheque"));
    j.b_baixarClick();
    EXPECT_EQ(valor("select count(*) from trelm_fin.recebimento_titulo_cheque"), "2");
    EXPECT_EQ(valor("select count(*) || ':' || count(distinct sequencial_cheque_pre) from trelm_fin.link_recebimento_cheque"), "2:1");

    // The settled movements list the cheque with its two receipts, and undo it.
    j.AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(-1));
    j.AdrockDateTimeEdit2->setDate(QDate::currentDate());
    j.PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(j.Q_Baixa->locate(QStringLiteral("ESPECIE"), QStringLiteral("P R E")));
    EXPECT_EQ(j.Q_Baixa->fieldByName(QStringLiteral("DOCUMENTO")).asString(), QStringLiteral("21"));
    EXPECT_EQ(j.Q_Detalhe->recordCount(), 2);
    EXPECT_TRUE(j.b_modifica->isEnabled());
    EXPECT_FALSE(j.SpeedButton2->isEnabled());
    EXPECT_FALSE(j.B_Imprime->isVisibleTo(&j));
    dialogos.yes(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
    j.b_cancelar->click();
    EXPECT_EQ(valor("select (select count(*) from trelm_fin.cheque_pre) || ':' || (select count(*) from trelm_fin.recebimento_titulo_cheque)"
                    " || ':' || (select count(*) from trelm_fin.link_recebimento_cheque)"),
              "0:0:0");
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where sequencial_titulo_receber in (6, 7) and data_baixa is null"), "2");
}

TEST_F(ChequeRecebimentoTest, CancelAfterTwoSavedChequesRemovesBoth)
{
    ScriptedDialogs dialogos;
    auto& j = liquidacao({"6"});
    dialogos.modal([&](QDialog& d) {
        auto& c = dynamic_cast<TF_Recebimento_Titulo_Cheque&>(d);
        adiciona(dialogos, c, 300.00, 150.00, "31");
        adiciona(dialogos, c, 0.0, 150.00, "32");
        EXPECT_EQ(valor("select count(*) from trelm_fin.cheque_pre"), "2");
        c.B_Cancela->click();
    }, QStringLiteral("F_Recebimento_Titulo_Cheque"));
    j.b_baixarClick();
    EXPECT_EQ(valor("select (select count(*) from trelm_fin.cheque_pre) || ':' || (select count(*) from trelm_fin.recebimento_titulo_cheque)"),
              "0:0");
}

// The cheque dialog with the reader switched on, over a pseudo-terminal.
class LeitorChequeTest : public ChequeRecebimentoTest {
protected:
    void SetUp() override
    {
        ChequeRecebimentoTest::SetUp();
        db().adminExec("update trelm.config_trelm set utiliza_leitor_cheque = 1");
        char nome[256] = {};
        ASSERT_EQ(::openpty(&mestre_, &escravo_, nome, nullptr, nullptr), 0);
        termios t{};
        ::tcgetattr(escravo_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(escravo_, TCSANOW, &t);
        porta_ = QString::fromLocal8Bit(nome);
    }
    void TearDown() override
    {
        ChequeRecebimentoTest::TearDown();
        ::close(escravo_);
        ::close(mestre_);
    }
    void estacao(const char* tipo, const QString& porta)
    {
        db().adminExec("insert into trelm_pcp.parametro_balanca (codigo_empresa, estacao, tipo_leitor, porta_leitor) values (1, '"
                       + NomeEstacao().toUpper().toStdString() + "', '" + tipo + "', '" + porta.toStdString() + "')");
    }
    void le(const QByteArray& bytes) { ASSERT_EQ(::write(mestre_, bytes.constData(), size_t(bytes.size())), bytes.size()); }
    static bool espera(const std::function<bool()>& condicao)
    {
        QElapsedTimer t;
        t.start();
        while (!condicao() && t.elapsed() < 3000)
            QTest::qWait(10);
        return condicao();
    }
    // Runs `act` in the cheque dialog of a new cheque.
    // `antes` queues what the dialog shows while it opens.
    void noDialogo(ScriptedDialogs& dialogos, const std::function<void(TF_Recebimento_Titulo_Cheque_Detalhe&)>& act,
                   const std::function<void()>& antes = {})
    {
        auto& j = liquidacao({"6"});
        dialogos.modal([&](QDialog& d) {
            auto& c = dynamic_cast<TF_Recebimento_Titulo_Cheque&>(d);
            dialogos.modal([&](QDialog& e) {
                auto& det = dynamic_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e);
                act(det);
                det.MainTable->cancel();
                e.close();
            }, QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
            if (antes)
                antes();
            c.b_adiciona->click();
            c.B_Cancela->click();
        }, QStringLiteral("F_Recebimento_Titulo_Cheque"));
        j.b_baixarClick();
    }
    int mestre_ = -1;
    int escravo_ = -1;
    QString porta_;
};

TEST_F(LeitorChequeTest, FramedLinesFillTheChequeWhileTheDialogIsActive)
{
    estacao("S", porta_);
    ScriptedDialogs dialogos;
    noDialogo(dialogos, [&](TF_Recebimento_Titulo_Cheque_Detalhe& det) {
        ASSERT_TRUE(det.ComPortCheque->conectado());
        EXPECT_EQ(det.ComLed->toolTip(), QStringLiteral("Leitor Ativado"));
        EXPECT_TRUE(det.DBEdit_Banco->isReadOnly());
        EXPECT_TRUE(det.b_configurar->isVisibleTo(&det));
        det.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&det));
        dataset::Query& q = *det.MainTable;
        le("\x02<23712345<6780");
        le("001239>999994567890:\x03");
        ASSERT_TRUE(espera([&] { return q.fieldByName(QStringLiteral("CODIGO_BARRA")).asString() == QLatin1String(kDigitos); }));
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger(), 237);
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_AGENCIA")).asString(), QStringLiteral("1234"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("NUMERO_CHEQUE")).asString(), QStringLiteral("000123"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("NUMERO_CONTA")).asString(), QStringLiteral("456789"));

        // A line with a digit missing is taken, then refused on leaving the field.
        le("\x02<00100010000000001200000000077:\x03");
        ASSERT_TRUE(espera([&] { return q.fieldByName(QStringLiteral("CODIGO_BARRA")).asString().size() == 29; }));
        dialogos.ok(QStringLiteral("Quantidade de caracteres inválida para o código de barras !"));
        EXPECT_FALSE(det.CodigoBarraExit());

        // While another window is active a line is dropped.
        QWidget outra;
        outra.show();
        outra.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
        le("\x02<23712345<6780001239>999994567890:\x03");
        QTest::qWait(200);
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_BARRA")).asString().size(), 29);
    });
}

TEST_F(LeitorChequeTest, TheStationsReaderKindOpensTheBarcodeField)
{
    struct Caso {
        const char* tipo; // nullptr: no row for the station
        bool porta;       // a port that exists
        bool erro, digitavel, botao;
    };
    for (const Caso& c : {Caso{nullptr, false, false, false, true}, Caso{"L", false, false, true, false},
                          Caso{"S", false, true, true, false}}) {
        db().adminExec("delete from trelm_pcp.parametro_balanca");
        if (c.tipo)
            estacao(c.tipo, c.porta ? porta_ : QStringLiteral("/dev/nao-existe"));
        ScriptedDialogs dialogos;
        const auto erro = [&] {
            if (c.erro)
                dialogos.ok(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!"));
        };
        noDialogo(dialogos, [&](TF_Recebimento_Titulo_Cheque_Detalhe& det) {
            EXPECT_FALSE(det.ComPortCheque->conectado()) << (c.tipo ? c.tipo : "-");
            EXPECT_EQ(det.ComLed->toolTip(), QStringLiteral("Leitor Desativado"));
            EXPECT_EQ(!det.DBEdit_CodigoBarra->isReadOnly(), c.digitavel) << (c.tipo ? c.tipo : "-");
            EXPECT_EQ(det.b_codigoBarra->isEnabled(), c.botao) << (c.tipo ? c.tipo : "-");
        }, erro);
        EXPECT_EQ(dialogos.remaining(), 0);
    }
}

} // namespace
} // namespace trelm::test
