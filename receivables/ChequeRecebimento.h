#pragma once
// Settling receivables by pre-dated cheques, without a widget: the CMC-7 line the cheque reader
// sends (its framing, cleaning and positions), the reader's own port defaults, the cheques of a
// settlement and their write rules, a new cheque's defaults, the checks the cheque dialog makes,
// and the receipts written as one unit (one per receivable, linked to every cheque).

#include "payment_methods/LeitorCodBar.h"
#include "platform/dataset/Query.h"
#include "receivables/RecebimentoTitulo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

namespace trelm::db {
class Session;
}

namespace trelm::receivables {

// --- CMC-7 line -----------------------------------------------------------------------------
// Each line comes framed by STX "<" ... ":" ETX.
payment_methods::DivisorPacotes DivisorCmc7();
// The port's own settings before the station's row applies: COM2, 2400 baud, 7-N-1, no flow
// control.
payment_methods::ConfiguracaoLeitor ConfiguracaoLeitorCheque();
// The line without its separators and noise ("!", ":", "<", ">", "?", "Ç", "ç").
QString LimpaCmc7(const QString& linha);
struct ChequeLido {
    int banco = 0;
    QString agencia, cheque, conta, codigoBarra;
};
// A cleaned line read by position: bank 1-3, agency 4-7, cheque 12-17, account 24-29. Throws
// std::runtime_error when the bank is not a number.
ChequeLido LeCmc7(const QString& linha);
inline constexpr int kTamanhoCodigoBarraCheque = 30;

extern const char* const kErroLeituraCheque;      // "Erro na leitura do cheque!"
extern const char* const kCodigoBarraChequeInvalido; // "Quantidade de caracteres inválida para o código de barras !"
extern const char* const kVencimentoChequeAnterior; // "Data de vencimento não pode ser menor que a data atual!"
extern const char* const kChequesValorDiferente;  // the totals differ
// A due date is accepted when empty or not before today.
bool VencimentoChequeAceito(const QDate& vencimento, const QDate& hoje);
// One receivable may be paid by several cheques, several receivables only by one.
bool AceitaNovoCheque(int recebiveis, int cheques);

// --- cheques of a settlement ----------------------------------------------------------------
// The cheques of the day (:DATA) drawn after :ULTIMA_SEQUENCE, with their display columns.
QString SqlChequesLiquidacao();
// Insert writes every column (dates cut to the day, no collection number as 0); update all but
// company, local company and deposit account; delete by key.
dataset::UpdateSql UpdateChequesPre();
// The key every cheque of a settlement opened now will be above.
qlonglong UltimaSequenciaCheque(db::Session& s);

struct PadraoCheque {
    QVariant empresaLocal;
    QDate data;
    QVariant representante, cliente, empenho;
    qlonglong contaCorrente = 0;
};
// A new cheque: its key, person "F", company and local company, collection number 0, the date,
// the agent, client and expense item, the deposit account, and the cheque species of the
// company's parameters. The settlement type stays empty: a cheque carries one only once it is
// written off, and until then it counts in the client's open cheques.
void PadroesCheque(db::Session& s, dataset::Query& cheque, const PadraoCheque& p);
// What a cheque may not be stored without: bank, agency, account, number, both due dates and a
// value, each refused with a message naming its field.
const std::vector<CampoObrigatorio>& CamposObrigatoriosCheque();
// Before a cheque is stored: the agency's and the species' keys from their codes.
void ResolveChavesCheque(db::Session& s, dataset::Query& cheque);

// Writes one cheque receipt per line and one link per receipt and cheque; refuses no cheques and
// a line whose amount has no account (the line editor's message, naming the title). Never
// commits: the caller's transaction makes it one unit.
void GravaRecebimentosCheque(db::Session& s, const std::vector<LinhaRecebimento>& linhas, const QList<qlonglong>& cheques);

} // namespace trelm::receivables
