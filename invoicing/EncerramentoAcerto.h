#pragma once
// Closing and releasing a settlement, without the window: the cash-availability check of the
// day's purchase allowance, the scan of the settlement's electronic documents before a release,
// the slaughter-map check, the TFSA after closing, and the close and release themselves, each
// one unit of work with the outside ERP hook and the settlement document.

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace trelm::invoicing {

// One instalment of the settlement as the cash check sees it.
struct ParcelaCaixa {
    double valor = 0;
    QDate data;
    double devolucao = 0;   // the settlement's returns, the same on every row
    double funrural = 0;    // the settlement's Funrural, the same on every row
    double caixaDisponivel = 0;
};

// Each row's share of `total`, in proportion to its value, rounded to the cent; the first row
// takes the rounding difference so the shares add up to the total.
std::vector<double> RateiaProporcional(const std::vector<double>& valores, double total);

// The refusal of the cash check, or nothing when every instalment fits the allowance that starts
// as the first row's available cash and shrinks with each instalment.
std::optional<QString> ConfereCaixaDisponivel(const std::vector<ParcelaCaixa>& parcelas, const QVariant& empresa);

// The instalments of a settlement in the company (:ID_ACERTO, :EMPRESA).
std::vector<ParcelaCaixa> ParcelasCaixa(const QVariant& idAcerto, const QVariant& empresa);

// Whether the cash check passes; shows its warning when not. Only with the allowance switched on.
bool ValidaCaixaDisponivel(bool ativaAlcadaCompra, const QVariant& idAcerto, const QVariant& empresa);

// One electronic document of a settlement.
struct DocumentoEletronico {
    QString numero, especie, serie, situacao;
};
struct VerificacaoNotas {
    bool recusa = false;
    QString texto;
};
// The scan of the documents before a release: "D" ends it allowing, "A", "G", "C" refuse with
// their texts, any other allows; the last word stands.
VerificacaoNotas VerificaNotas(const std::vector<DocumentoEletronico>& documentos, bool lista);
std::vector<DocumentoEletronico> DocumentosAcerto(const QVariant& idAcerto);
// True (after the warning) when the release must be refused.
bool VerificarNotasAutorizadas(bool lista, const QVariant& idAcerto);

bool DataAbateFechadaSigsif(const QVariant& idAcerto);

// The TFSA of a closed settlement's invoice, when the company uses it and it was not computed;
// committed by itself.
void CalculaTFSA(double tfsaUtiliza, const QVariant& empresa, const QVariant& notaEntrada);

// Key 2 of the key lists: the electronic documents of the settlement's invoices, for the outside
// ERP hook.
void PreparaClausulaAcerto(const QVariant& idAcerto);

// Closes an open settlement in one unit of work: the outside ERP hook with "I" (when asked and
// configured), the update, the document with "insert". False, with nothing changed, when the
// hook refused (it showed why). Any other failure is undone and raised.
bool EncerraAcerto(const QVariant& idAcerto, bool executaIntegracaoErp);
// Releases a closed settlement in one unit of work: the hook with "D" (when configured), the
// settlement reopened and its invoice's internal mark cleared, the document with "delete".
bool LiberaAcerto(const QVariant& idAcerto);

} // namespace trelm::invoicing
