#pragma once
// The settlement windows that the main window and its shortcuts window open, and what the
// shortcuts window reads of them while they are open. Their own units register them here at
// start-up; a test that empties one gets a plain "not registered" message from its button.

#include "framework/trelm/Sistema.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace trelm {
class TF_DetailGrid5;
}

namespace trelm::invoicing {

// What the advance receipt of a purchase order prints, read by the purchase-order windows from
// their company query, their current advance and the order list's current row.
struct ReciboAdiantamentoOrdem {
    // The company of the order.
    QString razaoSocial, filial, endereco, cidade, fax, cgc, inscricaoEstadual;
    // The advance's value.
    double valor = 0;
    // The rancher and the property ("Pecuarista", RG_INSCRICAO, UF, "Propriedade Rural", "Cidade",
    // CPF_CNPJ) and "Emissão" (today, "05 de Março de 2026").
    QString pecuarista, rgInscricao, uf, propriedadeRural, cidadePropriedade, cpfCnpj, emissao;
};

struct JanelasAcerto {
    using Fabrica = std::function<QDialog*(QWidget* dono)>;
    // The settlement header of an order with producer invoices (TF_FaturamentoDetalhe).
    Fabrica faturamentoDetalhe;
    // The header of the settlements without producer invoice (TF_FaturamentoDetalheSituacao).
    Fabrica faturamentoDetalheSituacao;
    // The recalculation over the tax price list (TF_CalculoFaturamentoEntrada), for a slaughter batch.
    std::function<QDialog*(QWidget* dono, const QVariant& idLoteAbate)> calculoFaturamentoEntrada;

    // The settlement detail (TF_ItemFaturamentoDetalhe): a record editor that the header creates
    // with itself and that edits the header's settlement query.
    std::function<TF_DetailGrid5*(QWidget* dono)> itemFaturamentoDetalhe;
    // The real-settlement detail (TF_ItemFaturamentoDetalheSituacao), a record editor on the real
    // header's settlement query, created for one operation.
    std::function<TF_DetailGrid5*(QWidget* dono)> itemFaturamentoDetalheSituacao;
    // The real settlements' printouts (TF_RFaturamentoEntradaSituacao) and the advance-deduction
    // parameters (TF_FaturamentoDetalheDesconto, in its real mode on the real header's settlement).
    Fabrica rFaturamentoEntradaSituacao;
    Fabrica faturamentoDetalheDesconto;
    // The settlement printouts (TF_RFaturamentoEntrada) and the rancher bonus (TF_Bonus).
    Fabrica rFaturamentoEntrada;
    Fabrica bonus;

    // The settlements with producer invoice of a purchase order (TF_Acerto), modally.
    std::function<void(QWidget* dono, const QVariant& ordemCompra)> acertosOrdem;
    // The advance receipt (TF_RAdiantamentoRecibo) in the report preview, modally.
    std::function<void(QWidget* dono, const ReciboAdiantamentoOrdem& recibo)> reciboAdiantamento;

    // The open settlement header window, while there is one.
    std::function<QDialog*()> detalheAberto;
    // ALIQUOTA_FUNRURAL of the open header's current settlement.
    std::function<QVariant()> aliquotaFunruralAcerto;
    // ID_LOTE_ABATE of the current slaughter batch of the open settlement detail window.
    std::function<QVariant()> loteAbateDetalhe;

    // Opens one purchase order of a settlement in the order editor, modally: the order list
    // (owned by `dono`, never shown) lists that order of the company and production line while it
    // is received (RE), and its "&Altera" opens the editor; the list is released afterwards.
    std::function<void(QWidget* dono, const QVariant& empresa, const QVariant& linhaProducao,
                       const QVariant& ordemCompra)>
        abreOrdemCompra;
    // The daily purchase cash availability of a company from a base date (TF_DisponibilidadeCaixaDetalhe),
    // shown modally; a null date starts on the server's date.
    std::function<void(QWidget* dono, const QVariant& empresa, const QDate& dataBase)> disponibilidadeCaixa;
    // The state taxpayer registry lookup of a CNPJ (TF_SEFAZ.ConsultaCNPJ): 0 active, 1 any other
    // situation, -1 no usable answer.
    std::function<int(const QString& cnpj, const QString& uf, const QVariant& empresa)> consultaCNPJ;
    // The outgoing return invoice of a settlement in the manual-note editor: the note browse
    // (owned by `dono`, never shown) filtered to that note of the company runs its change command.
    std::function<void(QWidget* dono, const QVariant& empresa, const QVariant& sequencialNotaSaida)> abreNotaSaida;
    // The e-document manager on the electronic documents of a purchase order's settlements
    // (TF_eDoc.gerenciarOrdemCompra): shown modally, or its "nothing to manage" warning.
    std::function<void(QWidget* dono, const QVariant& ordemCompra)> gerenciarOrdemCompra;
    // The settlement report window ("Relatório de Acerto") of an order and company, set up for
    // e-mailing it to the rancher: no print, preview or advance controls, switches off.
    std::function<QDialog*(QWidget* dono, const QVariant& ordemCompra, const QVariant& empresa)> relatorioAcertoEmail;
};

// The registered windows (one set for the library's lifetime).
JanelasAcerto& Janelas_Acerto();

// Captions of the windows, for the message of a window not registered.
inline constexpr const char* kTituloFaturamentoDetalhe = "Detalhes do Faturamento de Entrada";
inline constexpr const char* kTituloCalculoFaturamento = "Calculo do Faturamento de Entrada";
inline constexpr const char* kTituloItemFaturamentoDetalhe = "Detalhe do Acerto";
inline constexpr const char* kTituloOrdemCompraDetalhe = "Detalhe das Ordens de Compra de Matéria Prima";
inline constexpr const char* kTituloRFaturamentoEntrada = "Imprime Documentos Financeiros";
inline constexpr const char* kTituloBonus = "Bônus";
inline constexpr const char* kTituloGerenciadorEdoc = "Gerenciador de Documentos Eletrônicos";
inline constexpr const char* kTituloRelatorioAcerto = "Relatório de Acerto";

// The taxpayer registry lookup through the registered window; -1 (no answer) while none is.
int ConsultaCNPJ(const QString& cnpj, const QString& uf, const QVariant& empresa);

using trelm::JanelaIndisponivel;

} // namespace trelm::invoicing
