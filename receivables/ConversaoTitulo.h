#pragma once
// Settling receivables by conversion into new ones, without a widget: the origins (the session's
// scratch lines with their titles), the destinations' statement and write rules, a new
// destination's defaults, the checks of its expense item, the totals compared as the clerk sees
// them, and the conversion written as one unit (header, one item per origin and destination, and
// the origins' receipts of the conversion, which settle them).

#include "platform/dataset/Query.h"
#include "receivables/RecebimentoTitulo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace trelm::db {
class Session;
}

namespace trelm::receivables {

struct OrigemConversao {
    LinhaRecebimento linha;
    QVariant empresa, cliente, empenho, representante, indice, especieCobranca;
    QString especie, numero;
    QDate vencimento;
    double aberto = 0; // what is still open of the title
};
std::vector<OrigemConversao> LeOrigensConversao(db::Session& s);
// The origins, each line carrying the title's open value as gross and net and nothing else: what
// the conversion settles of it and what its receipt records.
// What the new receivables must add up to: the origins' open values.
double TotalOrigens(const std::vector<OrigemConversao>& origens);

// The destinations (new receivables), starting empty, and their write rules.
QString SqlDestinosConversao();
dataset::UpdateSql UpdateDestinosConversao();
// A new destination: its key (also its number), the origin's company, client, item, agent, index
// and collection species, issued on the settlement date, species "NPR" when there is one, the
// proposed value (never below 0), and the situation "A" every open receivable carries.
void PadroesDestino(db::Session& s, dataset::Query& destino, const OrigemConversao& origem, double proposto);
// What a new receivable of a conversion may not be stored without: both due dates and a value.
const std::vector<CampoObrigatorio>& CamposObrigatoriosDestino();
// Why the destination's expense item may not be used, or empty.
QString VerificaEmpenhoDestino(db::Session& s, const dataset::Query& destino, bool planoContasUnificado);

extern const char* const kConversaoSemDados;      // "Dados inválidos ! Processo Cancelado."
extern const char* const kConversaoValorDiferente; // the totals differ
// Totals as the clerk sees them (",##0.00") are equal.
bool TotaisConferem(double origens, double destinos);

// Writes the conversion of `cliente` on `data` with its items and the origins' receipts, as one
// unit; answers the conversion key.
qlonglong GravaConversao(db::Session& s, const std::vector<OrigemConversao>& origens, const QList<qlonglong>& destinos,
                         const QVariant& cliente, const QDate& data);
// The numbers of the conversion's new receivables that have been received in (wholly or in part).
QStringList DestinosComRecebimento(db::Session& s, qlonglong conversao);
QString MensagemDestinosComRecebimento(const QStringList& numeros);
// Takes a conversion back as one unit: its origins' receipts (the origins reopen), its new
// receivables, its items and itself. Refuses (runtime_error with the message above) while a new
// receivable has receipts, changing nothing.
void DesfazConversao(db::Session& s, qlonglong conversao);

} // namespace trelm::receivables
