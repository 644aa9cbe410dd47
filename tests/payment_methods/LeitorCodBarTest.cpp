// The serial barcode reader: its settings, packets and routing as plain rules, and codes written
// to a pseudo-terminal reaching the window's field.

#include "payment_methods/DialogoPortaLeitor.h"
#include "payment_methods/LeitorCodBar.h"

#include "framework/trelm/TextoSQL.h"
#include "tests/payment_methods/ModalidadeFixture.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace trelm::test {
namespace {

using namespace trelm::payment_methods;

TEST(LeitorCodBar, ParametrosDaEstacao)
{
    const auto aplica = [](QMap<QString, QVariant> linha) {
        return AplicaParametrosLeitor(ConfiguracaoLeitor{}, [&](const char* c) { return linha.value(QString::fromLatin1(c)); });
    };
    ConfiguracaoLeitor c = aplica({{"porta_leitor", "/dev/ttyS1"}, {"bits_segundos_leitor", 19200}, {"bits_dados_leitor", 7},
                                   {"bits_parada_leitor", 1}, {"paridade_leitor", "Par"}, {"controle_fluxo_leitor", "Nenhum"}});
    EXPECT_EQ(c.porta, QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(c.velocidade, 19200);
    EXPECT_EQ(c.bitsDados, QSerialPort::Data7);
    EXPECT_EQ(c.paradas, QSerialPort::OneStop);
    EXPECT_EQ(c.paridade, QSerialPort::EvenParity);
    EXPECT_EQ(c.fluxo, QSerialPort::NoFlowControl);

    // Values outside the lists leave what the port had; stop bits other than 1 and 1.5 are two.
    c = aplica({{"bits_segundos_leitor", 115200}, {"bits_dados_leitor", 9}, {"bits_parada_leitor", 2},
                {"paridade_leitor", "Qualquer"}, {"controle_fluxo_leitor", "?"}});
    EXPECT_EQ(c.velocidade, 9600);
    EXPECT_EQ(c.bitsDados, QSerialPort::Data8);
    EXPECT_EQ(c.paradas, QSerialPort::TwoStop);
    EXPECT_EQ(c.paridade, QSerialPort::SpaceParity);
    EXPECT_EQ(c.fluxo, QSerialPort::HardwareControl);
    EXPECT_EQ(aplica({{"bits_parada_leitor", 0}}).paradas, QSerialPort::TwoStop);
    EXPECT_EQ(aplica({{"bits_parada_leitor", 1.5}}).paradas, QSerialPort::OneAndHalfStop);
    EXPECT_EQ(aplica({{"paridade_leitor", "Ímpar"}}).paridade, QSerialPort::OddParity);
    EXPECT_EQ(aplica({{"paridade_leitor", "Marca"}}).paridade, QSerialPort::MarkParity);
}

// Once open, DTR is off; RTS is off too unless the flow control is by hardware, which drives it:
// the barcode reader's defaults keep it to the handshake, the cheque reader's (no flow control)
// switch it off, and a stored flow control decides over either.
TEST(LeitorCodBar, LinhasDeControleAoAbrir)
{
    const struct {
        QSerialPort::FlowControl fluxo;
        std::optional<bool> rts;
    } casos[] = {
        {ConfiguracaoLeitor{}.fluxo, std::nullopt},
        {QSerialPort::HardwareControl, std::nullopt},
        {QSerialPort::NoFlowControl, false},
        {QSerialPort::SoftwareControl, false},
    };
    for (const auto& c : casos) {
        ConfiguracaoLeitor conf;
        conf.fluxo = c.fluxo;
        const LinhasControle l = LinhasAoAbrir(conf);
        EXPECT_FALSE(l.dtr) << c.fluxo;
        EXPECT_EQ(l.rts, c.rts) << c.fluxo;
    }
}

TEST(LeitorCodBar, PacotesTerminadosEmCrLf)
{
    DivisorPacotes d;
    EXPECT_TRUE(d.adiciona("1234").isEmpty());
    EXPECT_EQ(d.adiciona("5\r\n 678 \r\n9"), (QStringList{"12345", "678"}));
    EXPECT_TRUE(d.adiciona("\r").isEmpty());
    EXPECT_EQ(d.adiciona("\n"), QStringList{"9"});
}

// What waits for an end string stays bounded: noise that never ends is dropped, read once, and
// the packets after it come whole; an empty end string would end packets everywhere.
TEST(LeitorCodBar, RuidoSemFimNaoAcumula)
{
    const QByteArray ruido(1024, 'x');
    DivisorPacotes crlf;
    for (int i = 0; i < 1024; ++i)
        ASSERT_TRUE(crlf.adiciona(ruido).isEmpty());
    const QStringList depois = crlf.adiciona("123\r\n456\r\n");
    ASSERT_EQ(depois.size(), 2);
    EXPECT_LE(depois[0].size(), DivisorPacotes::kMaxPacote + 3);
    EXPECT_TRUE(depois[0].endsWith(QStringLiteral("123")));
    EXPECT_EQ(depois[1], QStringLiteral("456"));

    // With a start string the noise goes entirely, also inside a packet that never ends; an end
    // string split between reads still ends its packet.
    DivisorPacotes marcado(QByteArrayLiteral("\x02<"), QByteArrayLiteral(":\x03"));
    EXPECT_TRUE(marcado.adiciona("\x02<").isEmpty());
    for (int i = 0; i < 1024; ++i)
        ASSERT_TRUE(marcado.adiciona(ruido).isEmpty());
    EXPECT_EQ(marcado.adiciona("\x02<12:"), QStringList{});
    EXPECT_EQ(marcado.adiciona("\x03\x02<34:\x03"), (QStringList{"12", "34"}));

    EXPECT_THROW(DivisorPacotes(QByteArrayLiteral("<"), QByteArray()), std::invalid_argument);
}

TEST(LeitorCodBar, CampoPorBancoEMetodo)
{
    const struct {
        int banco;
        const char* metodo;
        const char* leiaute;
        const char* campo;
    } casos[] = {
        {1, "11", "", "edtCodBarBB"},
        {33, "11", "", "edtCodBarraSantanderCtaTriComCodigoBarra"},
        {33, "31", "", "edtCodBarSantander"},
        {237, "11", "CNAB 240", "edtCodBarraBradescoCtaTriComCodigoBarra"},
        {237, "31", "CNAB 240", "edtCodBarBradesco"},
        {237, "11", "PAGFOR", "ed_Codigo_Barra"},
        {637, "11", "", "EdtCodBarraSofisaCtaTriComCodigoBarra"},
        {756, "30", "", "EdtCodBarraSicoob"},
        {104, "31", "", ""},
        {0, "", "", ""},
    };
    for (const auto& k : casos)
        EXPECT_EQ(CampoDoLeitor(k.banco, QString::fromLatin1(k.metodo), QString::fromLatin1(k.leiaute)),
                  QString::fromLatin1(k.campo))
            << k.banco << " " << k.metodo;
}

// A pseudo-terminal pair: the window reads the slave as its reader port; the test writes to
// the master as the reader does.
class LeitorJanelaTest : public ModalidadeTest {
protected:
    void SetUp() override
    {
        ModalidadeTest::SetUp();
        char nome[256] = {};
        ASSERT_EQ(openpty(&mestre_, &escravo_, nome, nullptr, nullptr), 0);
        porta_ = QString::fromLocal8Bit(nome);
    }
    void TearDown() override
    {
        ModalidadeTest::TearDown();
        ::close(escravo_);
        ::close(mestre_);
    }
    void registraLeitor()
    {
        sessao().execute("INSERT INTO TRELM_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, "
                         "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
                         "CONTROLE_FLUXO_LEITOR) VALUES (1, :estacao, :porta, 115200, 8, 0, 'Nenhum', 'Nenhum')",
                         db::Params().set("estacao", NomeEstacao().toUpper()).set("porta", porta_));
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
    int mestre_ = -1;
    int escravo_ = -1;
    QString porta_;
};

TEST_F(LeitorJanelaTest, CodigoLidoChegaAoCampoDoBanco)
{
    registraLeitor();
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        ASSERT_TRUE(j.ComPortLeitor->conectado());
        // The lamps light up; those of the older pages also say so.
        EXPECT_TRUE(j.Controle("ComLed7")->property("aceso").toBool());
        EXPECT_EQ(j.C<QLabel>("LblComLed7")->text(), QStringLiteral("Leitor CodBar ativado"));
        EXPECT_TRUE(j.Controle("ComLedSofisa")->property("aceso").toBool());
        EXPECT_EQ(j.C<QLabel>("LblComLedSofisa")->text(), QStringLiteral("Leitor CodBar"));
        EXPECT_EQ(j.ComPortLeitor->configuracao.velocidade, 9600);
        EXPECT_EQ(j.ComPortLeitor->configuracao.paradas, QSerialPort::TwoStop);
        auto* e = j.C<QLineEdit>(QStringLiteral("edtCodBarItau"));
        le("3419310160000123456");
        le("1090001234501234678900000\r\n");
        EXPECT_TRUE(espera([&] { return e->text() == u"34193101600001234561090001234501234678900000"; })) << qPrintable(e->text());
        le("  999 \r\n");
        EXPECT_TRUE(espera([&] { return e->text() == u"999"; })) << qPrintable(e->text());

        // No bank: the code is dropped with a message.
        linhas().fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).clear();
        dialogos.ok(QStringLiteral("Informe o Banco da Modalidade para Ler o Codbar!"));
        le("111\r\n");
        EXPECT_TRUE(espera([&] { return dialogos.remaining() == 0; }));
        EXPECT_EQ(e->text(), QStringLiteral("999"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(LeitorJanelaTest, SemLinhaDeParametrosSemPortaNemMensagem)
{
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_FALSE(j.ComPortLeitor->conectado());
        for (const payment_methods::LampadaLeitor& l : payment_methods::LampadasLeitor()) {
            ASSERT_TRUE(j.Controle(l.lampada)) << l.lampada.toStdString();
            EXPECT_FALSE(j.Controle(l.lampada)->property("aceso").toBool());
        }
        EXPECT_EQ(j.C<QLabel>("LblComLedCtoSicoob")->text(), QStringLiteral("Leitor CodBar desativado"));
        // The reader button sets the port up in its dialog, over the reader's defaults, and opens
        // it with every setting chosen there.
        dialogos.modal(
            [&](QDialog& w) {
                auto& d = static_cast<payment_methods::DialogoPortaLeitor&>(w);
                EXPECT_EQ(d.cbPorta->currentText(), QStringLiteral("COM2"));
                EXPECT_EQ(d.cbVelocidade->currentText(), QStringLiteral("9600"));
                EXPECT_EQ(d.cbBitsDados->currentText(), QStringLiteral("8"));
                EXPECT_EQ(d.cbBitsParada->currentText(), QStringLiteral("1"));
                EXPECT_EQ(d.cbParidade->currentText(), QStringLiteral("Nenhum"));
                EXPECT_EQ(d.cbControleFluxo->currentText(), QStringLiteral("Hardware"));
                d.cbPorta->setCurrentText(porta_);
                d.cbVelocidade->setCurrentIndex(d.cbVelocidade->findText(QStringLiteral("19200")));
                d.cbBitsDados->setCurrentIndex(d.cbBitsDados->findText(QStringLiteral("7")));
                d.cbBitsParada->setCurrentIndex(d.cbBitsParada->findText(QStringLiteral("2")));
                d.cbParidade->setCurrentIndex(d.cbParidade->findText(QStringLiteral("Par")));
                d.cbControleFluxo->setCurrentIndex(d.cbControleFluxo->findText(QStringLiteral("Software")));
                d.B_Ok->click();
            },
            QStringLiteral("F_PortaLeitor"));
        j.B_Leitor->click();
        EXPECT_TRUE(j.ComPortLeitor->conectado());
        const payment_methods::ConfiguracaoLeitor& c = j.ComPortLeitor->configuracao;
        EXPECT_EQ(c.porta, porta_);
        EXPECT_EQ(c.velocidade, 19200);
        EXPECT_EQ(c.bitsDados, QSerialPort::Data7);
        EXPECT_EQ(c.paradas, QSerialPort::TwoStop);
        EXPECT_EQ(c.paridade, QSerialPort::EvenParity);
        EXPECT_EQ(c.fluxo, QSerialPort::SoftwareControl);

        // Cancelled: the settings stay and the reader is given back.
        dialogos.modal([](QDialog& w) { static_cast<payment_methods::DialogoPortaLeitor&>(w).B_Cancelar->click(); },
                       QStringLiteral("F_PortaLeitor"));
        j.B_Leitor->click();
        EXPECT_TRUE(j.ComPortLeitor->conectado());
        EXPECT_EQ(j.ComPortLeitor->configuracao.velocidade, 19200);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test
