#pragma once
// The serial readers (the barcode reader of the payment-method window, the cheque reader of the
// receivables): the port settings from the workstation's peripheral row, the splitter of the
// reader's framed packets, where a read code goes by the modality's bank and method, the port
// itself and its set-up dialog. Other folders may include this header.

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace trelm::db {
class Session;
}

namespace trelm::payment_methods {

struct ConfiguracaoLeitor {
    QString porta = QStringLiteral("COM2");
    qint32 velocidade = 9600;
    QSerialPort::DataBits bitsDados = QSerialPort::Data8;
    QSerialPort::StopBits paradas = QSerialPort::OneStop;
    QSerialPort::Parity paridade = QSerialPort::NoParity;
    QSerialPort::FlowControl fluxo = QSerialPort::HardwareControl;
};

// The control lines set once the port is open: DTR off; RTS off, unless the flow control is by
// hardware, whose handshake drives it (nullopt: left to the handshake).
struct LinhasControle {
    bool dtr = false;
    std::optional<bool> rts;
};
LinhasControle LinhasAoAbrir(const ConfiguracaoLeitor& configuracao);

// The settings of a PARAMETRO_BALANCA row (read by column name, case-insensitive) over `atual`:
// speeds and data bits outside their lists and an unknown flow control leave what was there.
ConfiguracaoLeitor AplicaParametrosLeitor(ConfiguracaoLeitor atual, const std::function<QVariant(const char*)>& coluna);

// The station's peripheral row (company and station name in upper case): the reader type
// (TIPO_LEITOR) and the port settings applied over `padrao`; nothing when the station has no row.
struct ParametrosEstacao {
    QString tipoLeitor;
    ConfiguracaoLeitor configuracao;
};
std::optional<ParametrosEstacao> LeParametrosEstacao(db::Session& s, const QVariant& empresa, const QString& estacao,
                                                     const ConfiguracaoLeitor& padrao);

// Bytes as they arrive; a packet is what stands between `inicio` (none: the end of the previous
// packet) and `fim`. Bytes before a start string are noise and dropped, and so is a packet that
// grows past kMaxPacote bytes without its end (a reader's packet is a few dozen): what is kept
// waiting stays bounded, and each byte is searched once. An empty `fim` is refused
// (std::invalid_argument): it would end a packet everywhere.
class DivisorPacotes {
public:
    static constexpr qsizetype kMaxPacote = 4096;
    explicit DivisorPacotes(QByteArray inicio = {}, QByteArray fim = QByteArrayLiteral("\r\n"));
    QStringList adiciona(const QByteArray& bytes);

private:
    QByteArray inicio_, fim_;
    QByteArray pendente_;
    bool dentro_ = false;   // a start string was found (always, without one)
    qsizetype visto_ = 0;   // pendente_ before this was searched for `fim` already
};

// The field a code read goes to, or empty when the bank has no page of its own.
QString CampoDoLeitor(int banco, const QString& metodo, const QString& leiautePagfor);

// The connection lamps beside the barcode fields: `campo` is the barcode edit the lamp stands
// beside; lamps with `mudaTexto` say whether the reader is on, the others only light up.
struct LampadaLeitor {
    QString campo;
    QString lampada;
    QString rotulo;
    bool mudaTexto;
};
const std::vector<LampadaLeitor>& LampadasLeitor();
// The caption of a lamp's label.
QString TextoLampada(bool mudaTexto, bool conectado);

inline const QString kInformeBancoLeitor = QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!");
QString MensagemErroLeitor(const QString& botao);

// The port: configured, opened, closed; each packet trimmed reaches `pacote`.
class LeitorCodBar : public QObject {
    Q_OBJECT
public:
    explicit LeitorCodBar(QObject* parent = nullptr, DivisorPacotes divisor = DivisorPacotes());
    ConfiguracaoLeitor configuracao;
    // Throws std::runtime_error when the port cannot be opened.
    void abre();
    void fecha();
    bool conectado() const { return porta_.isOpen(); }

signals:
    void pacote(const QString& codigo);
    void mudouConexao(bool conectado);

private:
    QSerialPort porta_;
    DivisorPacotes divisor_;
};

// The port's set-up (DialogoPortaLeitor.h): the port is closed, its set-up dialog shown (port,
// speed, data bits, stop bits, parity, flow control) and the port opened again with the
// settings chosen, or with the former ones when the dialog was cancelled. The choices last while
// the reader lives; the settings row is not changed. Errors are ignored.
void ConfiguraPortaLeitor(LeitorCodBar& leitor);

} // namespace trelm::payment_methods
