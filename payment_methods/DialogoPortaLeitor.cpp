/*
 * Shows a serial reader's settings in a dialog and hands back the chosen ones. The dialog works on
 * its own copy, and configuracao() builds the result from the lists without touching the reader.
 * ConfiguraPortaLeitor runs the whole sequence: close the port, show the dialog, store the result
 * if accepted, open the port again. In all lists but the port's, the number behind an entry is
 * what counts, not its caption.
 */
#include "payment_methods/DialogoPortaLeitor.h"

#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace trelm::payment_methods {

namespace {

// Speeds and serial port enums are both stored as int, so that escolhe can find them with an int
// and configuracao() can cast them back.
template <typename T>
void item(QComboBox* c, const QString& texto, T valor)
{
    c->addItem(texto, QVariant::fromValue(int(valor)));
}

// The entry holding the value; a value the list does not have is added, so that opening the
// dialog and confirming it changes nothing.
void escolhe(QComboBox* c, int valor, const QString& textoSeFaltar)
{
    int i = c->findData(valor);
    if (i < 0) {
        // The new entry goes to the end, so its index is the count less one. A stored speed of
        // 250000, for example, lands after 115200 and is selected.
        c->addItem(textoSeFaltar, valor);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

} // namespace

DialogoPortaLeitor::DialogoPortaLeitor(const ConfiguracaoLeitor& atual, QWidget* parent)
    : QDialog(parent), atual_(atual)
{
    setObjectName(QStringLiteral("F_PortaLeitor"));
    setWindowTitle(QStringLiteral("Configuração da Porta"));

    cbPorta = new QComboBox(this);
    cbPorta->setObjectName(QStringLiteral("cbPorta"));
    // Editable, so that a port the system does not list can be typed in.
    cbPorta->setEditable(true);
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        cbPorta->addItem(p.portName());
    // The stored port may be absent at the moment, for instance an unplugged adapter. It is added
    // so that it can still be picked again after another one was looked at.
    if (cbPorta->findText(atual.porta) < 0)
        cbPorta->addItem(atual.porta);
    cbPorta->setCurrentText(atual.porta);

    cbVelocidade = new QComboBox(this);
    cbVelocidade->setObjectName(QStringLiteral("cbVelocidade"));
    for (int v : {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200})
        item(cbVelocidade, QString::number(v), v);
    escolhe(cbVelocidade, atual.velocidade, QString::number(atual.velocidade));

    cbBitsDados = new QComboBox(this);
    cbBitsDados->setObjectName(QStringLiteral("cbBitsDados"));
    item(cbBitsDados, QStringLiteral("5"), QSerialPort::Data5);
    item(cbBitsDados, QStringLiteral("6"), QSerialPort::Data6);
    item(cbBitsDados, QStringLiteral("7"), QSerialPort::Data7);
    item(cbBitsDados, QStringLiteral("8"), QSerialPort::Data8);
    escolhe(cbBitsDados, atual.bitsDados, QString::number(int(atual.bitsDados)));

    cbBitsParada = new QComboBox(this);
    cbBitsParada->setObjectName(QStringLiteral("cbBitsParada"));
    item(cbBitsParada, QStringLiteral("1"), QSerialPort::OneStop);
    item(cbBitsParada, QStringLiteral("1,5"), QSerialPort::OneAndHalfStop);
    item(cbBitsParada, QStringLiteral("2"), QSerialPort::TwoStop);
    // The last argument is only the caption of an entry added for a value outside the list; the
    // entry's data still holds the value itself. The same goes for parity and flow control below.
    escolhe(cbBitsParada, atual.paradas, QStringLiteral("2"));

    cbParidade = new QComboBox(this);
    cbParidade->setObjectName(QStringLiteral("cbParidade"));
    item(cbParidade, QStringLiteral("Nenhum"), QSerialPort::NoParity);
    item(cbParidade, QStringLiteral("Ímpar"), QSerialPort::OddParity);
    item(cbParidade, QStringLiteral("Par"), QSerialPort::EvenParity);
    item(cbParidade, QStringLiteral("Marca"), QSerialPort::MarkParity);
    item(cbParidade, QStringLiteral("Espaço"), QSerialPort::SpaceParity);
    escolhe(cbParidade, atual.paridade, QStringLiteral("Nenhum"));

    cbControleFluxo = new QComboBox(this);
    cbControleFluxo->setObjectName(QStringLiteral("cbControleFluxo"));
    item(cbControleFluxo, QStringLiteral("Nenhum"), QSerialPort::NoFlowControl);
    item(cbControleFluxo, QStringLiteral("Hardware"), QSerialPort::HardwareControl);
    item(cbControleFluxo, QStringLiteral("Software"), QSerialPort::SoftwareControl);
    escolhe(cbControleFluxo, atual.fluxo, QStringLiteral("Nenhum"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Porta"), cbPorta);
    form->addRow(QStringLiteral("Bits por segundo"), cbVelocidade);
    form->addRow(QStringLiteral("Bits de dados"), cbBitsDados);
    form->addRow(QStringLiteral("Bits de parada"), cbBitsParada);
    form->addRow(QStringLiteral("Paridade"), cbParidade);
    form->addRow(QStringLiteral("Controle de fluxo"), cbControleFluxo);

    auto* botoes = new QDialogButtonBox(this);
    // The captions are custom, so the role decides which signal the button box sends: AcceptRole
    // leads to accepted, RejectRole to rejected.
    B_Ok = botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Cancelar = botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    // These connections set the dialog's result, which ConfiguraPortaLeitor compares with
    // QDialog::Accepted.
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* l = new QVBoxLayout(this);
    // The form layout was created without a parent; adding it here hands its ownership to the
    // outer layout.
    l->addLayout(form);
    l->addWidget(botoes);
}

ConfiguracaoLeitor DialogoPortaLeitor::configuracao() const
{
    // Starting from the settings received keeps any member the dialog does not show.
    ConfiguracaoLeitor c = atual_;
    // The port is read as text because it may have been typed and its entries carry no data.
    // Surrounding blanks are dropped, so " COM3 " becomes "COM3".
    c.porta = cbPorta->currentText().trimmed();
    // This list and those below cannot be typed into, and each had an entry selected by escolhe,
    // so the current data is one of the stored numbers.
    c.velocidade = cbVelocidade->currentData().toInt();
    c.bitsDados = QSerialPort::DataBits(cbBitsDados->currentData().toInt());
    c.paradas = QSerialPort::StopBits(cbBitsParada->currentData().toInt());
    c.paridade = QSerialPort::Parity(cbParidade->currentData().toInt());
    c.fluxo = QSerialPort::FlowControl(cbControleFluxo->currentData().toInt());
    return c;
}

// The dialog is built after the port is closed, from the settings the reader holds at that time,
// and the new settings are assigned while it is still closed, before abre() is called.
void ConfiguraPortaLeitor(LeitorCodBar& leitor)
{
    // A std::exception from closing, from the dialog or from opening ends in this function without
    // a message. Settings assigned before it stay assigned.
    try {
        leitor.fecha();
        DialogoPortaLeitor dialogo(leitor.configuracao);
        // Confirming with a blank port counts as cancelling: the other choices are dropped too,
        // and the reader keeps its former settings.
        if (ui::showModal(dialogo) == QDialog::Accepted && !dialogo.cbPorta->currentText().trimmed().isEmpty())
            leitor.configuracao = dialogo.configuracao();
        // As the port was before the dialog, with what was chosen in it: cancelling keeps the
        // settings and gives the reader back.
        if (!leitor.conectado())
            leitor.abre();
    } catch (const std::exception&) {
    }
}

} // namespace trelm::payment_methods
