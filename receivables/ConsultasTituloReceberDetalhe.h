#pragma once
// The statements of the receivable editor and of its approval request and installments.

#include <QString>

namespace trelm::receivables {

// :CHAVE, :CAMPO -> count of the title's instructions changing that field.
QString SqlPossuiInstrucaoCampo();
// :USUARIO -> ALTERAR_TITULO of the connected employee.
QString SqlAlterarTitulo();
// :EMPRESA -> CODIGO_ESPECIE_COBRANCA, JUROS_MORA, OBRIG_APROV_RECEBER_MANUAIS, SEPARADOR_SUFIXO_PARCELA.
QString SqlParametrosTitulo();
// :CHAVE -> DATA_INTEGRACAO, NUMERO_RECNO_DATAFLEX, ORIGEM and the number of supplier advances
// the title reimburses (RESSARCIMENTOS).
QString SqlIntegracaoTitulo();
// The number of the document (outgoing note) a receivable comes from.
QString SqlDocumentoOrigem();
// :CHAVE -> the title row with the bank, account and correspondent names and the updated value.
QString SqlReleituraTitulo();
// :CHAVE -> SITUACAO, NUMERO_DOCUMENTO of the fiscal note of the title's outgoing note.
QString SqlSituacaoNotaTitulo();
// :CHAVE, :SITUACAO -> the approval situation set, date and user emptied.
QString SqlSituacaoAprovacaoTitulo();
// :NUMERO, :SEPARADOR -> PREFIXO, PARCELA, SUFIXO.
QString SqlDivideNumeroParcela();
// :NUMERO, :EMPRESA, :ESPECIE, :EMISSAO, :CLIENTE -> titles with that number.
QString SqlTituloRepetido();
// :CHAVE, :NOVA, :VENCIMENTO (text dd/mm/yyyy), :NUMERO: one installment as a copy of the title.
QString SqlInsereParcela();

} // namespace trelm::receivables

namespace trelm::receivables {
// :CONTA, :BANCO -> the account of that key whose agency belongs to the bank, with the bank's
// correspondent flag and the account's correspondent account.
QString SqlContaCorrenteTitulo();
} // namespace trelm::receivables
