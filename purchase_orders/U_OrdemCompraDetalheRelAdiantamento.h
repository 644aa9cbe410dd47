#pragma once
// "Relatório de Acerto": the options of the settlement report of one order, its preview and
// print, and its e-mail to the rancher. Opened by the order editor's "Imprimir Acerto" for the
// batches chosen there (key 1 of TRELM.CLAUSULA_IN), and by the settlement header only to e-mail
// it (every batch of the order). The company's LAYOUT_ACERTO picks layout A, B or C (C also with
// the contract report); another value is refused with a warning.
// With "Enviar o Romaneio do Abate por e-mail" the e-mail also carries each batch's weighing
// report as a text file.

#include "framework/reports/U_Print_Form5.h"
#include "purchase_orders/RelatorioAcerto.h"

#include <QVariant>

#include <optional>

class QCheckBox;
class QLineEdit;

namespace trelm {

class TF_OrdemCompraDetalheRelAdiantamento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRelAdiantamento(QWidget* parent = nullptr);

    double vORDEM_COMPRA = 0;
    double vFILTRA_LOTE_ABATE = 0;
    double vINFORMA_ADTO = 0;
    double vVALOR_ADIANTAMENTO = 0;
    double vIMPRIME_RECIBO_UNICO = 0;
    double vIMPRIME_GRAXARIA = 0;
    bool vPOSSUI_CONTRATO = false;
    QVariant VCOD_EMPRESA;
    QString nomeArquivoRomaneio, nomeArquivoRomaneioLotes;

    QCheckBox* ckbInformaValorAdiantamento = nullptr;
    QLineEdit* edtValorAdiantamento = nullptr;
    QCheckBox* ckbEnviarRomaneio = nullptr;
    QCheckBox* ckbImprimirGraxaria = nullptr;
    QCheckBox* ckbImprimirContasBancarias = nullptr;

    void ckbInformaValorAdiantamentoClick();
    void edtValorAdiantamentoChange();
    // The typed advance, read strictly (a bad amount is refused naming the field).
    void LeValorAdiantamento();
    // Preview (true) or print.
    void B_VisualizaAcao(bool visualizar);
    void B_EnviaClick();
    // The report of the order's layout with the window's current options; nothing, after the
    // warning, for a layout the company has not configured.
    std::optional<report::BandReport> AbreDadosAcerto();
    // The entry of the settlement header: only "&Envia", the batch filter off.
    void ModoEmail();
    void FormShow() override;

private:
    purchase_orders::OpcoesAcerto opcoes() const;
};

class TF_OrdemCompraDetalhe;

namespace purchase_orders {
// Key 1 of TRELM.CLAUSULA_IN: the batches given, each with the batches settled together with it
// in a settlement not cancelled.
void SelecionaLotesAcerto(const QVariantList& lotes);
// "Imprimir Acerto" of the editor: the current batch, or with a single receipt the selected
// batches (every batch of the order when fewer than two rows are selected).
void ImprimirAcerto(TF_OrdemCompraDetalhe& editor, bool reciboUnico);
void LigaImprimirAcerto(TF_OrdemCompraDetalhe& editor);
// The settlement header's e-mail entry (every batch of the order under key 1).
QDialog* RelatorioAcertoEmail(QWidget* dono, const QVariant& ordem, const QVariant& empresa);
// Opens the window for one order with the batches already under key 1 (the editor's entry).
void MostraRelatorioAcerto(QWidget* dono, const QVariant& ordem, const QVariant& empresa, bool possuiContrato,
                           bool reciboUnico);
} // namespace purchase_orders

} // namespace trelm
