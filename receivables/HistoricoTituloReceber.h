#pragma once
// What happened to one receivable, as its history tab lists it: every receipt, whatever its
// source (bank movement, pre-dated cheque, invoice, the invoice workflow's pending receipts, or
// the receivable settled directly).

#include <QList>
#include <QStringList>
#include <QVariant>

namespace trelm::receivables {

QStringList SqlHistoricoRecebimento(); // :CHAVE; ordered by date, then bank

// One receipt as the summary counts it.
struct RecebimentoResumo {
    enum Fonte { Titulo, Cheque, Fatura } fonte = Titulo;
    QVariant moeda;        // receipt currency (bank movements and cheques)
    double liquido = 0;    // VALOR_LIQUIDO
    double cotacao = 0;    // VALOR_COTACAO
    bool contrato = false; // an invoice receipt tied to exchange-contract movements
    double contratoConvertido = 0; // sum of each movement's value × rate, each rounded to 2 places
    double contratoValor = 0;      // sum of the movements' values
};
QString SqlRecebimentosResumo(); // :CHAVE; sources in order, each in key order

struct ConfiguracaoMoedas {
    QVariant nacional, estrangeira1, estrangeira2;
    int contaMoedaInternacional = 0;
};
struct ResumoRecebimento {
    double liquidoNacional = 0, liquidoE1 = 0, liquidoE2 = 0, liquidoDolar = 0;
    // The receipts' first and second currencies other than the national one, in key order.
    QVariant moedaR1, moedaR2;
};
// The four sums of the receipt summary of a receivable in currency `indice`.
ResumoRecebimento CalculaResumoRecebimento(const QList<RecebimentoResumo>& recebimentos, const QVariant& indice,
                                           const ConfiguracaoMoedas& cfg);

// Which foreign-currency rows of the summary show and with which currency each is labelled.
struct LinhasMoedaEstrangeira {
    bool visivel1 = false, visivel2 = false;
    QVariant moeda1, moeda2;
};
LinhasMoedaEstrangeira LinhasDoResumo(const ResumoRecebimento& r, const ConfiguracaoMoedas& cfg);

// The borderô that carries the receivable (:BORDERO, :CHAVE), only while its current portfolio
// exists.
QString SqlNegociacaoTitulo();
// The conversions the receivable took part in, as an origin or a destination (:CHAVE).
QString SqlConversoesTitulo();
// The origin items of the conversions in key list 50, and the destination items of one (:CONVERSAO).
QString SqlConversaoOrigens();
QString SqlConversaoDestinos();
// The receivables that took this one's commission through a conversion (:CHAVE).
QString SqlComissaoTransferida();
QString SqlComissaoTitulo();      // :CHAVE
QString SqlCancelamentoBaixa();   // :CHAVE

} // namespace trelm::receivables
