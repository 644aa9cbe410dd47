#pragma once
// Statements and rules of the bank register: the banks with their default account, the barcode
// field layouts and their copy between banks.

#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace trelm::payment_methods {

// The banks with the number and name of their default account, ordered by code.
QStringList SqlBancos();
// The columns the register writes, and its update statements (by the former CODIGO_BANCO).
const QStringList& ColunasBanco();
dataset::UpdateSql AtualizacaoBanco();
// The cheque layout numbers (stored as 0 when left empty on insert; QUANTIDADE_CHEQUES as 1).
const QStringList& ColunasCheque();

// A bank's layout rows (:CODIGO_BANCO), once each, ordered by type then order.
QStringList SqlConfigBoleto();
dataset::UpdateSql AtualizacaoConfigBoleto();
// The accounts of a bank's agencies (:CODIGO_BANCO), for the pick list.
QString SqlContasDoBanco();
// The banks, for the copy dialog's pick list.
QString SqlPesquisaBancos();
// The column names of TRELM_FIN.TITULO_PAGAR, for the field pick list.
QString SqlCamposTituloPagar();

// The key of the account whose number was typed; the former key when no account has that number.
QVariant ContaPadrao(const QVariant& numeroConta, const QVariant& chaveAnterior);
// One more than the highest ORDEM of every bank's layout rows; 0 when there is none.
qlonglong ProximaOrdemConfigBoleto();
// Whether a name is a column of TRELM_FIN.TITULO_PAGAR (without regard to case).
bool CampoDoTituloPagar(const QString& nome);
// The number of layout rows of a bank of a type (0 barcode, 1 typed line).
int QuantidadeConfigBoleto(qlonglong banco, int tipo);
// Replaces the destination's layout rows of the chosen types by the origin's, all in one
// transaction: a failure leaves the destination as it was.
void CopiaConfigBoleto(qlonglong origem, qlonglong destino, bool codigoBarras, bool linhaDigitavel);

} // namespace trelm::payment_methods
