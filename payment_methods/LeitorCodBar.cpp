/*
 * Turns the bytes of a serial barcode reader into codes and tells which edit and lamp belong to
 * them. LeParametrosEstacao lays a workstation's row over given defaults; the resulting settings
 * take effect once they are in `configuracao` and abre runs. While the port is open, arriving
 * bytes go through DivisorPacotes, which holds an unfinished packet between reads, and finished
 * packets leave as the `pacote` signal. The remaining functions keep no connection state: they map
 * bank and method to an edit name, list the lamps under those same edit names, and build the texts
 * shown.
 */
#include "payment_methods/LeitorCodBar.h"

#include "payment_methods/ConsultasModalidade.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <stdexcept>

namespace trelm::payment_methods {

LinhasControle LinhasAoAbrir(const ConfiguracaoLeitor& configuracao)
{
    LinhasControle l;
    // QSerialPort refuses setRequestToSend under hardware flow control, so `rts` stays empty there
    // and abre skips the call.
    if (configuracao.fluxo != QSerialPort::HardwareControl)
        l.rts = false;
    return l;
}

ConfiguracaoLeitor AplicaParametrosLeitor(ConfiguracaoLeitor c, const std::function<QVariant(const char*)>& coluna)
{
    // Taken over unconditionally, so a null column leaves an empty port name instead of the former
    // one.
    c.porta = coluna("porta_leitor").toString();
    // A null or non-numeric column reads as 0 and matches no case. With a former speed of 9600, a
    // stored 115200 is not listed either and 9600 stays.
    switch (coluna("bits_segundos_leitor").toInt()) {
    case 2400: case 4800: case 9600: case 14400: case 19200: case 38400:
        c.velocidade = coluna("bits_segundos_leitor").toInt();
        break;
    default:
        break;
    }
    switch (coluna("bits_dados_leitor").toInt()) {
    case 5: c.bitsDados = QSerialPort::Data5; break;
    case 6: c.bitsDados = QSerialPort::Data6; break;
    case 7: c.bitsDados = QSerialPort::Data7; break;
    case 8: c.bitsDados = QSerialPort::Data8; break;
    default: break;
    }
    const double paradas = coluna("bits_parada_leitor").toDouble();
    // Both 1 and 1.5 are exact in binary, so comparing with == is reliable. Unlike speed and data
    // bits, the former value is never kept: anything else, a null read as 0 included, gives two
    // stop bits.
    c.paradas = paradas == 1 ? QSerialPort::OneStop : paradas == 1.5 ? QSerialPort::OneAndHalfStop : QSerialPort::TwoStop;
    const QString paridade = coluna("paridade_leitor").toString();
    // The texts must match exactly, accent and case included; any other text, an empty one too,
    // ends in space parity.
    c.paridade = paridade == u"Nenhum" ? QSerialPort::NoParity
                 : paridade == u"Par"   ? QSerialPort::EvenParity
                 : paridade == u"Ímpar" ? QSerialPort::OddParity
                 : paridade == u"Marca" ? QSerialPort::MarkParity
                                        : QSerialPort::SpaceParity;
    const QString fluxo = coluna("controle_fluxo_leitor").toString();
    if (fluxo == u"Nenhum")
        c.fluxo = QSerialPort::NoFlowControl;
    else if (fluxo == u"Hardware")
        c.fluxo = QSerialPort::HardwareControl;
    else if (fluxo == u"Software")
        c.fluxo = QSerialPort::SoftwareControl;
    return c;
}

std::optional<ParametrosEstacao> LeParametrosEstacao(db::Session& s, const QVariant& empresa, const QString& estacao,
                                                     const ConfiguracaoLeitor& padrao)
{
    const db::Result r = s.execute(SqlParametroPerifericos(), db::Params()
                                                                  .set(QStringLiteral("codigo_empresa"), empresa)
                                                                  .set(QStringLiteral("estacao"), estacao.toUpper()));
    if (r.rowCount() == 0)
        return std::nullopt;
    // Reads the first row only, and refers to `r`, so it must not outlive this call.
    const auto coluna = [&](const char* c) { return r.value(0, QString::fromLatin1(c).toUpper()); };
    return ParametrosEstacao{coluna("tipo_leitor").toString().trimmed(), AplicaParametrosLeitor(padrao, coluna)};
}

DivisorPacotes::DivisorPacotes(QByteArray inicio, QByteArray fim) : inicio_(std::move(inicio)), fim_(std::move(fim))
{
    // Tests the member because the parameter has already been moved from. adiciona relies on at
    // least one byte here when it computes fim_.size() - 1.
    if (fim_.isEmpty())
        throw std::invalid_argument("O marcador de fim de pacote do leitor não pode ser vazio");
}

// Takes chunks cut anywhere and returns the packets completed by this one, perhaps none or
// several. With the default end string, "123\r" returns nothing and sets visto_ to 3; a following
// "\n" is then found from position 3 and returns "123".
QStringList DivisorPacotes::adiciona(const QByteArray& bytes)
{
    pendente_ += bytes;
    QStringList pacotes;
    for (;;) {
        if (!dentro_ && !inicio_.isEmpty()) {
            const qsizetype comeco = pendente_.indexOf(inicio_);
            if (comeco < 0) {
                // Keep only what may still become a start string.
                pendente_ = pendente_.right(inicio_.size() - 1);
                break;
            }
            pendente_.remove(0, comeco + inicio_.size());
            // The cut shifted the buffer, so a position kept from before it would skip bytes not
            // yet searched.
            visto_ = 0;
        }
        dentro_ = true;
        const qsizetype fim = pendente_.indexOf(fim_, visto_);
        if (fim < 0) {
            // Reached only when no end string was found, so the limit never discards a packet
            // whose end is already in the buffer.
            if (pendente_.size() > kMaxPacote) {
                // No packet is this long: noise. What may begin a start or an end string stays.
                pendente_ = pendente_.right(std::max(inicio_.size(), fim_.size()) - 1);
                // With a start string set, collecting resumes only after a new one is found.
                dentro_ = false;
            }
            // Where an end string might still begin once more bytes come.
            visto_ = std::max<qsizetype>(0, pendente_.size() - (fim_.size() - 1));
            break;
        }
        // Two end strings in a row yield an empty packet, which is returned like the others.
        pacotes << QString::fromLatin1(pendente_.mid(0, fim)).trimmed();
        // The end string goes too, and the loop runs again because one read may hold further
        // packets.
        pendente_.remove(0, fim + fim_.size());
        visto_ = 0;
        dentro_ = false;
    }
    return pacotes;
}

QString CampoDoLeitor(int banco, const QString& metodo, const QString& leiautePagfor)
{
    const bool contas = metodo == u"11";
    // Method "11" picks the first name, other methods the second: bank 33 gives
    // edtCodBarraSantanderCtaTriComCodigoBarra for "11" and edtCodBarSantander otherwise. Equal
    // names mean one edit serves both.
    const auto par = [&](const char* m11, const char* outro) { return QString::fromLatin1(contas ? m11 : outro); };
    switch (banco) {
    case 1: return par("edtCodBarBB", "edtCodBarBB");
    case 33: return par("edtCodBarraSantanderCtaTriComCodigoBarra", "edtCodBarSantander");
    case 41: return par("EdtCodBarraBanrisulCtaTriComCodigoBarra", "edtBanrisulCodBarraTT");
    case 237:
        // The layout matters for this bank alone; any text but "CNAB 240" leads to
        // ed_Codigo_Barra, whatever the method.
        return leiautePagfor == u"CNAB 240" ? par("edtCodBarraBradescoCtaTriComCodigoBarra", "edtCodBarBradesco")
                                            : par("ed_Codigo_Barra", "ed_Codigo_Barra");
    case 341: return par("edtCodBarItau", "edtCodBarItau");
    case 356: return par("edtCodBarReal", "edtCodBarReal");
    case 399: return par("edtCodBarHSBC", "edtCodBarHSBC");
    case 409: return par("edtCodBarUnb", "edtCodBarUnb");
    case 422: return par("edtSafraCodBarraTT", "edtSafraCodBarraTT");
    case 637: return par("EdtCodBarraSofisaCtaTriComCodigoBarra", "edtSofisaCodBarraTT");
    case 745: return par("edtCodBarCtb", "edtCodBarCtb");
    case 756: return par("EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtCodBarraSicoob");
    default: return {};
    }
}

QString MensagemErroLeitor(const QString& botao)
{
    return QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no "
                          "cadastro de parâmetros ou no botão \"")
           + botao + QStringLiteral("\" desta Tela!");
}

LeitorCodBar::LeitorCodBar(QObject* parent, DivisorPacotes divisor) : QObject(parent), divisor_(std::move(divisor))
{
    // A read may end in mid-packet; the splitter keeps the rest for the next readyRead.
    connect(&porta_, &QSerialPort::readyRead, this, [this] {
        for (const QString& p : divisor_.adiciona(porta_.readAll()))
            emit pacote(p);
    });
}

void LeitorCodBar::abre()
{
    // An open port is closed first, so listeners see false before true. If opening then fails, the
    // port stays closed and no true is emitted.
    fecha();
    porta_.setPortName(configuracao.porta);
    if (!porta_.open(QIODevice::ReadWrite))
        throw std::runtime_error(porta_.errorString().toStdString());
    porta_.setBaudRate(configuracao.velocidade);
    porta_.setDataBits(configuracao.bitsDados);
    porta_.setStopBits(configuracao.paradas);
    porta_.setParity(configuracao.paridade);
    porta_.setFlowControl(configuracao.fluxo);
    // A device without modem lines (a pseudo-terminal) refuses them; the reading goes on.
    const LinhasControle linhas = LinhasAoAbrir(configuracao);
    porta_.setDataTerminalReady(linhas.dtr);
    if (linhas.rts)
        porta_.setRequestToSend(*linhas.rts);
    // Drops the error a refused setting or control line left behind, so it is not taken for a
    // later failure.
    porta_.clearError();
    emit mudouConexao(true);
}

void LeitorCodBar::fecha()
{
    // Makes repeated calls harmless and emits the change only when a port really closes.
    if (!porta_.isOpen())
        return;
    porta_.close();
    emit mudouConexao(false);
}

const std::vector<LampadaLeitor>& LampadasLeitor()
{
    // The label name derives from the lamp's: "ComLed1" gives "LblComLed1".
    const auto l = [](const char* campo, const char* lampada, bool muda) {
        const QString n = QLatin1String(lampada);
        return LampadaLeitor{QLatin1String(campo), n, QStringLiteral("Lbl") + n, muda};
    };
    // Built once on the first call, so the returned reference stays valid. Each edit name is
    // spelled, case included, as CampoDoLeitor returns it.
    static const std::vector<LampadaLeitor> t{
        l("ed_Codigo_Barra", "ComLed1", true),     // Bradesco (PAGFOR) slips
        l("edtCodBarHSBC", "ComLed2", true),
        l("edtCodBarBB", "ComLed3", true),
        l("edtCodBarReal", "ComLed4", true),
        l("edtCodBarUnb", "ComLed5", true),
        l("edtCodBarCtb", "ComLed6", true),
        l("edtCodBarItau", "ComLed7", true),
        l("edtCodBarSantander", "ComLed8", true),
        l("EdtCodBarraSicoob", "ComLedSicoob", true),
        l("EdtCodBarraSicoobCtaTriComCodigoBarra", "ComLedCtoSicoob", true),
        l("edtCodBarraSantanderCtaTriComCodigoBarra", "ComLedContasSantander", false),
        l("edtCodBarBradesco", "ComLedBradesco240", false),
        l("edtCodBarraBradescoCtaTriComCodigoBarra", "ComLedContasBradesco240", false),
        l("edtSofisaCodBarraTT", "ComLedSofisa", false),
        l("edtBanrisulCodBarraTT", "ComLedBanrisul", false),
        l("edtSafraCodBarraTT", "ComLedSafra", false)};
    return t;
}

QString TextoLampada(bool mudaTexto, bool conectado)
{
    // The connection state is ignored for these lamps; their caption stays fixed.
    if (!mudaTexto)
        return QStringLiteral("Leitor CodBar");
    return conectado ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado");
}

} // namespace trelm::payment_methods
