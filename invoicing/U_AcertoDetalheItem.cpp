/*
 * Adapts the shared payment-line editor to one settlement of a purchase order. The company, net
 * value and transfer data come from the host form, while the chosen species and the calculated
 * value are written straight into the line.
 */
#include "invoicing/U_AcertoDetalheItem.h"

#include "framework/trelm/U_TRELM.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/RegrasPagamentoAcerto.h"
#include "platform/dataset/Query.h"

#include <QComboBox>
#include <QLineEdit>

namespace trelm {

// The host is kept by reference and must outlive the editor.
TF_AcertoDetalheItem::TF_AcertoDetalheItem(dataset::Query* linhas, const HospedeFormaPagamento& hospede, QWidget* parent)
    : TCF_DetalheAcertoFormaPagamento(linhas, parent, QStringLiteral("/*PRG# 7347*/"), QStringLiteral("/*PRG# 7347*/"))
    , hospede_(hospede)
{
    setObjectName(QStringLiteral("F_AcertoDetalheItem"));
    setWindowTitle(QStringLiteral("Itens do Acerto Forma de Pagamento"));
    // The species chosen goes straight into the line.
    connect(CB_EspecieTitulo, &QComboBox::activated, this, [this] { poe("SEQUENCIAL_ESPECIE_TITULO", EspecieEscolhida()); });
    DefineOnExit(DBEdit3, [this](QWidget*) { DBEdit3Exit(); });
}

// Fills only an empty or zero value, so a typed amount stays: 30 percent of a net 1500.00 gives
// 450.00.
void TF_AcertoDetalheItem::DBEdit3Exit()
{
    if (campo("VALOR").toDouble() == 0)
        poe("VALOR", invoicing::Redonda(2, campo("PERCENTAGEM").toDouble() * hospede_.ValorLiquido() / 100));
}

std::optional<double> TF_AcertoDetalheItem::EmpenhoProposto(std::optional<double> dias)
{
    return invoicing::EmpenhoPadrao(hospede_.CompraTransferencia(), dias, hospede_.EmpenhoTransferencia(),
                                    BuscaConfig("EMPENHO_A_PRAZO").toDouble(), BuscaConfig("EMPENHO_A_VISTA").toDouble());
}

} // namespace trelm
