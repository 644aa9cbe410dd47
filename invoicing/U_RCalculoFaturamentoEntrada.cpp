/*
 * Prints the promissory notes of a recalculated settlement through the shared printouts form.
 * Preview and print both end in Imprime, which gathers the company and the instalments and passes
 * them to Apresenta.
 */
#include "invoicing/U_RCalculoFaturamentoEntrada.h"

#include "framework/trelm/U_TRELM.h"

#include <QRadioButton>

namespace trelm {

using namespace invoicing;

TF_RCalculoFaturamentoEntrada::TF_RCalculoFaturamentoEntrada(const QVariant& idAcerto, QWidget* parent)
    : TCF_RFaturamentoEntrada(parent), idAcerto_(idAcerto)
{
    setObjectName(QStringLiteral("F_RCalculoFaturamentoEntrada"));
    // Imprime sets the promissory note without looking at the buttons, so the other two documents
    // are not offered.
    RB_NotaPromissoriaRural->setEnabled(false);
    RB_Recibo->setEnabled(false);
    EventoVisualizaFilho = [this] { Imprime(true); };
    EventoImprimeFilho = [this] { Imprime(false); };
}

void TF_RCalculoFaturamentoEntrada::FormShow()
{
    TCF_RFaturamentoEntrada::FormShow();
    RB_NotaPromissoria->setChecked(true);
    EscolheDocumento(); // the issuer, with the configured default
}

void TF_RCalculoFaturamentoEntrada::Imprime(bool visualizar)
{
    if (!EmitenteInformado())
        return;
    // Only printing asks for the print dialog; cancelling it ends before anything is read.
    if (!visualizar && !ExecutaDialogoImpressao())
        return;
    DocumentosFinanceiros d;
    d.documento = Documento::NotaPromissoria;
    d.empresa = LeEmpresaDocumento(EmpresaAtual(), false);
    d.parcelas = LeParcelasRecalculo(idAcerto_);
    Apresenta(visualizar, std::move(d));
}

} // namespace trelm
