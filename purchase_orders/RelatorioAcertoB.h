#pragma once
// The settlement report in its layout B (and C, which is B over every batch of the order with
// the rancher's producer invoices reconciled): one receipt per batch, or one for all batches,
// each with its lines in arrobas, its deductions, its net value and the quality summary.

#include "purchase_orders/RelatorioAcerto.h"

namespace trelm::purchase_orders {

struct LinhaAcertoB {
    QString especie, classificacao, descontoClasse, tipificacao, qualidade, idade;
    double quantidade = 0, liquido = 0, arrobas = 0, arrobasCabeca = 0, valorUnitario = 0, valor = 0;
    // The contract report's price build-up (the settlement value replaces the unit value).
    QString habilitacao, linhaAbate, bonusTexto, acrescimoTexto, faixaTexto;
    double base = 0, bonus = 0, acrescimo = 0, negociado = 0, descontoDestino = 0, valorAcerto = 0;
};

struct ResumoQualidadeB {
    QString qualidade;
    double quantidade = 0, percentual = 0, liquido = 0, media = 0, mediaArroba = 0;
};

// Slaughter registrations of one age band: head count and both carcass halves' weight.
struct ResumoIdadeB {
    QString idade;
    double quantidade = 0, liquido = 0, media = 0, mediaArroba = 0;
};

struct GrupoAcertoB {
    int sequencia = 0;
    QString lote;                      // "number" or "number / sequence"
    std::vector<qlonglong> lotes;
    std::vector<LinhaAcertoB> linhas;
    double quantidade = 0, liquido = 0, arrobas = 0, arrobasCabeca = 0, valorUnitario = 0, valor = 0;
    double funrural = 0, fundesa = 0, valorLiquido = 0;
    // The order's advance, FUNDEPEC and FUNDEINFRA are deducted once per report: the first
    // receipt carries them, the others show 0.
    double adiantamento = 0, fundepec = 0, fundeinfra = 0;
    std::vector<PesagemFetoAcerto> fetos;
    std::vector<ResumoQualidadeB> qualidades;
    std::vector<ResumoIdadeB> idades;  // youngest band first
    QString observacoes;
};

struct DadosAcertoB {
    bool layoutC = false;
    bool contrato = false;           // the raw-material contract report (landscape)
    double mediaBase = 0, mediaBonus = 0, mediaAcrescimo = 0, mediaNegociado = 0; // weighted by arrobas
    bool porIdade = false;
    std::vector<GrupoAcertoB> grupos;
    QString ordem, assessor, pecuarista, propriedade, cidade, uf, data, hora, vencimento;
    double adiantamento = 0, fundepec = 0, fundeinfra = 0;
    double totalGeral = 0, mediaArrobaCabeca = 0, valorUnitarioMedio = 0;
    // Layout C: the producer invoices received against the gross total.
    QString notasRecebidas, valorNotasTexto, complemento;
    double valorNotas = 0;
};

// Layout "C" takes every batch of the order whatever the selection. The contract report is
// report B whose lines are priced from the order's contract: base value with its funrural
// increase and term adjustment, the line's bonus or discount and habilitation increase, less
// the weight-band and destination discounts.
DadosAcertoB DadosRelatorioB(const OpcoesAcerto& opcoes, bool layoutC, bool contrato = false);
report::BandReport RelatorioB(const DadosAcertoB& dados, const QImage& logo = {});

// "FM999G999G999D90" with the Brazilian separators.
QString FormataValorNotas(double valor);

} // namespace trelm::purchase_orders
