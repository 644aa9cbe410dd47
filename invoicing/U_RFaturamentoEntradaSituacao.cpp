/*
 * Prints the financial documents of a real settlement, the kind kept without a producer invoice.
 * The factory takes the company and settlement id from the header once, FormShow counts the
 * instalments and selects the promissory note, and Imprime collects the data and hands it to
 * Apresenta. It has no parameter checks of its own: the issuer and, when printing, the print
 * dialog are the only conditions.
 */
#include "invoicing/U_RFaturamentoEntradaSituacao.h"

#include "framework/trelm/U_TRELM.h"
#include "invoicing/U_FaturamentoDetalheSituacao.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "platform/dataset/Query.h"

#include <QRadioButton>
#include <QToolButton>

namespace trelm {

using namespace invoicing;

TF_RFaturamentoEntradaSituacao::TF_RFaturamentoEntradaSituacao(const QVariant& empresa, const QVariant& idAcerto,
                                                               QWidget* parent)
    : TCF_RFaturamentoEntrada(parent, QStringLiteral("/*PRG# 3424*/")), empresa_(empresa), idAcerto_(idAcerto)
{
    setObjectName(QStringLiteral("F_RFaturamentoEntradaSituacao"));
    B_PesquisaEmitente->setToolTip(QStringLiteral("Pesquisa assessores"));
    EventoVisualizaFilho = [this] { Imprime(true); };
    EventoImprimeFilho = [this] { Imprime(false); };
}

void TF_RFaturamentoEntradaSituacao::FormShow()
{
    TCF_RFaturamentoEntrada::FormShow();
    // The three documents and the issuer are offered as in the settlement header's printouts.
    quantidadeParcelas_ = ContaParcelas(idAcerto_, tag_);
    MostraControlesEmitente(false);
    RB_NotaPromissoria->setChecked(true);
    EscolheDocumento();
}

void TF_RFaturamentoEntradaSituacao::Imprime(bool visualizar)
{
    if (!EmitenteInformado())
        return;
    if (!visualizar && !ExecutaDialogoImpressao())
        return;
    DocumentosFinanceiros d;
    d.documento = Documento();
    d.chave = false;
    // Fixed text, as this window receives no purchase order from which the species could be looked
    // up.
    d.grupoEspecie = QStringLiteral("bovinos");
    // The selected company names the firm and the place (not the plant's fixed captions).
    d.empresa = LeEmpresaDocumento(empresa_, false, tag_);
    d.parcelas = LeParcelasAcertoReal(idAcerto_);
    // The logo is loaded for receipts and rural notes; a promissory note leaves the image null.
    if (d.documento != Documento::NotaPromissoria)
        d.logotipo = LogotipoEmpresa();
    // Receipts here need the settlement id as well, so they have their own preparation step, which
    // completes the instalments in place before they are moved into Apresenta.
    if (d.documento == Documento::Recibo)
        PreparaRecibosAcertoReal(d.parcelas, quantidadeParcelas_, idAcerto_);
    Apresenta(visualizar, std::move(d));
}

QDialog* CriaRFaturamentoEntradaSituacao(QWidget* dono)
{
    auto* cabecalho = qobject_cast<TF_FaturamentoDetalheSituacao*>(dono);
    if (!cabecalho)
        return nullptr;
    // If the header has no main window, the current company stands in for the selected one.
    const QVariant empresa = cabecalho->Principal() ? cabecalho->Principal()->EmpresaSelecionada() : EmpresaAtual();
    dataset::Query* acertos = cabecalho->Q_OutroAcerto;
    // A closed or empty list gives an invalid id, and the window is created all the same.
    const QVariant id = acertos->isActive() && !acertos->isEmpty() ? acertos->fieldByName(QStringLiteral("ID_ACERTO")).value()
                                                                    : QVariant();
    return new TF_RFaturamentoEntradaSituacao(empresa, id, dono);
}

} // namespace trelm
