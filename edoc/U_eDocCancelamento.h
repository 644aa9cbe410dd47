#pragma once
// "Cancelamento": the justification of a cancellation and, for the invoices of a loading shipped
// with the barcode reader, the motive (the sale given up, or invoiced anew to another order), the
// closed physical reception that brought the goods back, or the destination order the shipped
// boxes move to. Confirmed or not, it hands its data to the e-document window
// (TF_eDoc::dadosCancelamento); leaving without confirming undoes the transfers made.

#include "framework/forms/U_Single_Form5.h"

#include <QVariant>

#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QTableWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace trelm {

class TF_eDoc;

class TF_eDocCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_eDocCancelamento(TF_eDoc& janela, QWidget* parent = nullptr);

    QPlainTextEdit* MemoJustificativaCancelamento = nullptr;
    QFrame* pnlMotivo = nullptr;
    QRadioButton* rbDesistencia = nullptr;
    QRadioButton* rbNovoFaturamento = nullptr;
    QFrame* pnlRecepcaoFisica = nullptr;
    QLineEdit* edtRecepcaoFisica = nullptr;
    QPushButton* sbRecepcaoFisica = nullptr;
    QFrame* pnlPedidoDestino = nullptr;
    QLineEdit* edtPedidoDestino = nullptr;
    QPushButton* sbPedidoDestino = nullptr;
    QPushButton* btnTransferirExpedicao = nullptr;
    QCheckBox* chkTransferencia = nullptr;
    // " Documentos com Leitor ": several invoices with reader items, one line each (document,
    // reception, destination order, transfer done) and the transfer of the current line.
    QGroupBox* gbDocumentos = nullptr;
    QTableWidget* gridDocumentos = nullptr;
    QPushButton* btnTransferirLinha = nullptr;
    // The same pick lists as the edits', for the current line.
    QPushButton* btnRecepcaoLinha = nullptr;
    QPushButton* btnPedidoLinha = nullptr;
    QToolButton* B_OK = nullptr;

    // True from 15 characters on; shorter shows the error.
    bool validaJustificativa(const QString& justificativa);
    bool ValidarRecepcaoFisica();
    bool ValidaPedidoDestino();
    bool ValidaPedido(double vOrigem, double vDestino, double vOldDestino);
    // The reprint offered for the documents about to be cancelled: "1" when an outgoing note is
    // among them. Only an outgoing note is printed again, so any other selection keeps no reprint.
    void validaReimpressao(const QString& tipoDocumento);

    void B_OKClick();
    void B_SairClick() override;
    void rbDesistenciaClick();
    void rbNovoFaturamentoClick();
    void edtPedidoDestinoExit();
    void btnTransferirExpedicaoClick();
    void btnTransferirLinhaClick();
    // The pick lists of the closed receptions of the invoice and of the destination orders.
    void sbRecepcaoFisicaClick();
    void sbPedidoDestinoClick();
    void btnRecepcaoLinhaClick();
    void btnPedidoLinhaClick();
    // A grid cell edited: the reception checked, or the destination checked after the previous
    // destination's transfer is undone.
    void gridDocumentosCellChanged(int linha, int coluna);

    bool vExigeRecepcaoFisicaDesistencia = false;
    bool vNotaFaturamento = false;
    bool vRecepcaoAutomatica = false;
    bool vPossuiItensLeitor = false;
    bool vVariosDocumentosComLeitor = false;
    int imprime = 0;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    // F3 in an edit presses its search button.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Documento {
        double numero = 0, sequencialNota = 0, codigoEmpresa = 0, sequencialPedido = 0;
    };
    // The single selected invoice with reader items (the one the edits act on).
    Documento documento() const;
    void configurarPaineis();
    void configurarMotivo();
    void configurarTransferencia();
    void lerDadosCancelamento(QString& motivo, int& recepcao, int& destino) const;
    bool desfazerTransferencias();
    // The destination order's state: TOTAL, EXPEDIDO, EXPEDIDO_PEDIDO, EXPEDIDO_PEDIDO_ATUAL.
    struct EstadoPedido {
        int total = 0, expedido = 0, expedidoPedido = 0, expedidoPedidoAtual = 0;
    };
    EstadoPedido estadoPedido(double pedido, double empresa) const;
    void limpaDestino();
    QVariant escolheRecepcao(const Documento& d);
    QVariant escolhePedidoDestino(double empresa);
    // Put into the current line's column as if typed, so the line's checks run.
    void poeNaLinha(int coluna, const QVariant& valor);
    bool mudandoLinha_ = false;
    bool recepcaoEncerrada(double recepcao, const Documento& d, bool varios);
    bool pedidoDestinoValido(double pedido, bool transferido, const Documento& d, const std::function<void()>& limpa);

    struct LinhaDocumento {
        Documento doc;
        double idNota = 0;
        double recepcao = 0;
        double destino = 0;
        double destinoAnterior = 0;
        int finalizada = 0;
    };
    std::vector<LinhaDocumento> linhas_;
    bool preenchendo_ = false;
    void mostraLinhas();

    TF_eDoc& janela_;
    QString vMotivoCancelamento = QStringLiteral("D");
    int vRecepcaoFisica = 0;
    int vPedidoDestino = 0;
    int vQtdNfeSelecComLeitor = 0;
    bool vExistePedidoItensLeitor = false;
    bool vConfirma = false;
    double oldPedido = 0;
    double newPedido = 0;
};

} // namespace trelm
