#pragma once
// The settled movements of the liquidation window, without a widget: the movements of a period
// (single-title receipts, bank movements, pre-dated cheques and conversions), the receipts each settled, undoing a movement or
// taking one title out of a bank movement, and changing the ledger accounts of one receipt. No
// statement commits; the titles' balances follow their receipts on the database side.

#include "receivables/RecebimentoTitulo.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace trelm::db {
class Session;
}

namespace trelm::receivables {

// The movements of a period (:data_inicial, :data_final, :empresa, :local, :tipo_baixa).
QString SqlMovimentosLiquidados();
// The settlement types the tab filters by ("<Todos>" is 0).
QString SqlTiposBaixaLiquidados();

// What a movement row is, by its keys.
enum class TipoMovimento { Titulo, Banco, Cheque, Conversao, Nenhum };
TipoMovimento TipoDoMovimento(qlonglong fatura, qlonglong titulo, qlonglong movimento, qlonglong cheque);

// The receipts a movement settled (:CHAVE is the receipt or the movement).
QString SqlDetalheRecebimentoFatura();
QString SqlDetalheMovimento();
QString SqlDetalheCheque();    // the cheque receipts linked to a cheque, with their keys
QString SqlDetalheConversao(); // the origins' receipts of a conversion

extern const char* const kConfirmaCancelamentoBaixa; // "Deseja Realmente Cancelar a Baixa ?"

// Deletes the single-title receipt.
void DesfazRecebimentoFatura(db::Session& s, qlonglong fatura);
// Deletes the movement's receipts and the movement.
void DesfazMovimento(db::Session& s, qlonglong movimento);
// Undoes the settlement of a pre-dated cheque (TRELM_FIN.PKG_CHEQUE_PRE.EXCLUIR).
void DesfazCheque(db::Session& s, qlonglong cheque);
// Deletes the title's receipt of the movement; the movement takes the sum of the receipts left,
// or goes with the last one. Answers whether the movement went.
bool RetiraTituloMovimento(db::Session& s, qlonglong movimento, qlonglong titulo);

// The receipt behind a detail row, as a settlement line (amounts and account numbers), for the
// line editor; and the write rule that stores only its four accounts.
LinhaRecebimento LeRecebimentoFatura(db::Session& s, qlonglong fatura);
LinhaRecebimento LeRecebimentoMovimento(db::Session& s, qlonglong movimento, qlonglong titulo);
LinhaRecebimento LeRecebimentoCheque(db::Session& s, qlonglong recebimento);
void AtualizaContasRecebimentoFatura(db::Session& s, qlonglong fatura, const LinhaRecebimento& l);
void AtualizaContasRecebimentoCheque(db::Session& s, qlonglong recebimento, const LinhaRecebimento& l);
void AtualizaContasRecebimentoMovimento(db::Session& s, qlonglong movimento, qlonglong titulo, const LinhaRecebimento& l);

} // namespace trelm::receivables
