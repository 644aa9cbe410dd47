#pragma once
// "Detalhe Recebimento Cheque": one pre-dated cheque of a settlement, typed or read from its
// CMC-7 line (a serial reader, or a keyboard reader typing into the barcode field). Saving
// writes the cheque at once; due dates before today are refused.

#include "framework/forms/U_DetailGrid2.h"

#include <QPointer>
#include <QString>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace trelm {

namespace payment_methods {
class LeitorCodBar;
}

class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // `cheques`: the cheque window's cheques.
    TF_Recebimento_Titulo_Cheque_Detalhe(dataset::Query& cheques, QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;

    QLineEdit* DBEdit_Banco = nullptr;
    QToolButton* b_banco = nullptr;
    QLabel* DBText_Banco = nullptr;
    QLineEdit* DBEdit_Agencia = nullptr;
    QLineEdit* DBEdit_Conta = nullptr;
    QLineEdit* DBEdit_Cheque = nullptr;
    QLabel* LbCliente = nullptr;
    QLabel* LbEmpenhoRotulo = nullptr; // "Empenho" or "Conta Contábil"
    QLabel* LbEmpenho = nullptr;
    QDateEdit* DBDateEdit_VencimentoOriginal = nullptr;
    QDateEdit* DBDateEdit_Vencimento = nullptr;
    QLineEdit* DBEdit_Valor = nullptr;
    QLineEdit* DBEdit_Portador = nullptr;
    QLineEdit* DBEdit_Especie = nullptr;
    QToolButton* b_especie = nullptr;
    QLabel* DBText_Especie = nullptr;
    QLineEdit* DBEdit_CodigoBarra = nullptr;
    QToolButton* b_codigoBarra = nullptr;
    QLabel* ComLed = nullptr;
    QToolButton* b_configurar = nullptr; // "Configurar"
    payment_methods::LeitorCodBar* ComPortCheque = nullptr;

    bool mostra_valor = false;
    int utiliza_leitor_cheque = 0;
    QString Tipo_Leitor;
    // Whether one more cheque may follow the one being saved ("&Novo"); asked by the window.
    std::function<bool()> PodeNovo;

    // A CMC-7 line from the reader (used only while this dialog is the active window).
    void ComDataPacketPacket(const QString& linha);
    // Fills bank, agency, cheque, account and barcode from a line; false (with the message) when
    // it cannot be read.
    bool AplicaLinha(const QString& linha);
    bool CodigoBarraExit();
    bool VencimentoOriginalExit();
    bool VencimentoExit();
    void BancoExit();
    void EspecieExit();
    void b_codigoBarraClick();
    void b_configurarClick();
    void B_NovoClick() override;
    void B_GravaClick() override;

protected:
    void FormShow() override;

private:
    void configuraLeitor();
    void mostra(); // the names beside the codes and whether "&Novo" may be used
    void ligaLampada(bool conectado);
    bool editando() const;
    // The field that shows a column of the cheque, to take the focus when it is missing.
    QWidget* campoDe(const QString& coluna) const;

    dataset::Query& cheques_;
    // The cheque list belongs to the cheque window, which may free it before this dialog.
    QPointer<dataset::Query> chequesVivo_;
};

} // namespace trelm
