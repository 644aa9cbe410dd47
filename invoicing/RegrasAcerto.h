#pragma once
// The settlement header's rules that need no window: the checks of the settlement operations
// and of the save, the written-off title guard, the deletions of a settlement, of all
// settlements of an order and of the return invoices, and the legend of the documents grid.
// Messages are shown through the dialogs seam; refusals that end an action raise the silent
// abort where the caller's action must stop.

#include "framework/trelm/LegendaSituacao.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <utility>

namespace trelm::invoicing {

// The money rounding of the settlement windows: half to even at `casas` decimals.
double Redonda(int casas, double valor);

// --- entry category and SEFAZ payment means ----------------------------------------------
// False after its warning for a category of 0 or less, unknown, or not printing invoices.
bool ValidaCategoriaEntrada(double categoria);
// False after the warnings of a code "99" without a proper description.
bool ValidaCodFormaPgtoSefaz(const QString& codigo, const QString& descricao);
// CONTABILIZAR (null as 0) of the category; 0 when it does not exist.
double CategoriaContabiliza(double categoria);
// DESCRICAO of a category of VISIBILIDADE "F"; empty when none or on error.
QString DescricaoCategoriaEntrada(double categoria);
// (code, description) of the category's SEFAZ payment means; ("99", "") when it does not exist.
std::pair<QString, QString> BuscaFormaPgtoSefazCategoria(double categoria);
// The same two columns of an incoming invoice.
std::pair<QString, QString> BuscaFormaPgtoSefazNota(const QVariant& notaEntrada);

// --- settlement checks ---------------------------------------------------------------------
// Sum of the settlement's invoice rows whose electronic document is neither cancelled nor
// denied; 0 when not above 0.
double TotalNotasPessoaJuridica(const QVariant& idAcerto);
// How far the live invoices of a legal-entity settlement are from its gross value (returns,
// highlighted Funrural and Fundeinfra counted); the value a complement invoice suggests. 0 when
// the settlement has no live invoice.
double ValorSugeridoNFComplemento(const QVariant& idAcerto);
// Whether a commitment may be used for transfer purchases (warnings when not).
bool ValidaEmpenhoTransferencia(double codigoEmpenho);
// True when a payment line of the settlement (not one of a return occurrence) has a written-off
// payable; with `alertar`, the warning lists them.
bool TituloBaixadoAcerto(bool alertar, const QVariant& idAcerto);
// Whether the payment lines, returns and debit occurrences cover the net value. `situacao` is
// the SITUACAO of the settlement's row in the header's list ("C" for a closed one).
bool ValidaValorTitulosPagar(bool alertar, const QVariant& idAcerto, const QString& situacao,
                             const QVariant& empresa, double categoria);
// The texts of the advance check of a save (empty when the values pass): advance against the
// gross value, with the hint when two or more batches of the order are still open.
QString MensagemAdiantamentoBruto(double adiantamento, double despesas, double bruto, int lotesAbertos);

// --- deletions -----------------------------------------------------------------------------
// Deletes one open settlement with its invoice and dependants in one transaction; any failure
// undoes everything and raises "Erro ao excluir o acerto \r" + the database's message.
void ExcluiAcertoAberto(const QVariant& idAcerto, const QVariant& notaEntrada, const QVariant& notaComplemento);
// Deletes every settlement of the order with its invoices and payables, all or nothing. A
// closed settlement or a written-off payable refuses the whole deletion after its message;
// the result is then false.
bool ExcluiAcerto(const QVariant& idOrdemCompra);

// --- documents grid ------------------------------------------------------------------------
// Caption and colour of a document situation: the shared legend routine.
using trelm::CorDeNome;
using trelm::DescricaoSituacaoTelas;
using trelm::LegendaSituacao;
// A denied document in the documents grid: the e-document manager marks a denied document "G",
// and "R" is read as denied too.
bool SituacaoDenegada(const QString& situacao);
// The return invoices of a settlement: each refuses (warning, then silent abort) when printed.
void ExcluiNotaDevolucaoSaida(const QVariant& idAcerto);
void ExcluiNotaDevolucaoEntrada(const QVariant& idAcerto);
// Both: refused when any listed return document is printed (situation "A").
void ExcluiNotaDevolucao(const QVariant& idAcerto);

} // namespace trelm::invoicing
