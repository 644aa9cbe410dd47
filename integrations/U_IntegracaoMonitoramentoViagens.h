#pragma once
// The trip-monitoring window: one romaneio of one company sent to, resolved on or cancelled on
// the company's monitoring platform. The e-document manager drives it unshown (FormShow, then
// btn_EnviaClick, then the memo's text and vViagemFaturada).

#include "integrations/MonitoramentoViagens.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace trelm::integrations {

// One progress line at the end of a rich memo, in its colour, bold for every colour but black;
// the memo repaints and pending window messages are handled. Shared by the integration windows'
// progress logs.
void AdicionaLinhaColorida(QTextEdit* memo, const QString& texto, const QColor& cor);

class TF_IntegracaoMonitoramentoViagens : public QDialog {
    Q_OBJECT
public:
    // `manager`: the e-document manager window, whose log takes the progress lines (through
    // `logManager`) while it is visible.
    explicit TF_IntegracaoMonitoramentoViagens(QWidget* owner = nullptr, QWidget* manager = nullptr,
                                               MonitoramentoViagens::Log logManager = {});
    ~TF_IntegracaoMonitoramentoViagens() override;

    MonitoramentoViagens& Logica() { return logica_; }
    QVariant& vCodigoEmpresa() { return logica_.vCodigoEmpresa; }
    double& vSequencialRomaneio() { return logica_.vSequencialRomaneio; }
    bool vViagemFaturada() const { return logica_.vViagemFaturada; }

    void FormShow();
    void exibirLog(const QString& texto, const QColor& cor);

    void btn_EnviaClick();
    void btnCorrigeClick();
    void btnCancelaClick();

    QLabel* dbRomaneio = nullptr;
    QLabel* dbCodTransportador = nullptr;
    QLabel* dbTransportador = nullptr;
    QLabel* dbPlaca = nullptr;
    QGroupBox* gbProgresso = nullptr;
    QTextEdit* memoRetorno = nullptr;
    QPlainTextEdit* mmRequest = nullptr;
    QPushButton* btn_Envia = nullptr;
    QPushButton* btnCorrige = nullptr;
    QPushButton* btnCancela = nullptr;
    QPushButton* btnEnviaCarga = nullptr;
    QPushButton* btnEnviaPedidos = nullptr;
    QPushButton* btnProcessaRetorno = nullptr;
    QPushButton* btnCancelaRota = nullptr;
    QPushButton* btnApisulEnvia = nullptr;
    QPushButton* btnApisulBusca = nullptr;
    QPushButton* btnApisulCancela = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void montaTela();
    void mostraRomaneio();

    QPointer<QWidget> manager_;
    MonitoramentoViagens::Log logManager_;
    MonitoramentoViagens logica_;
};

} // namespace trelm::integrations
