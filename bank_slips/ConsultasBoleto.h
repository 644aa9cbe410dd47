#pragma once
// The statements of the slip printing window: the two title query texts (sections
// "CRITERIO-00", titles of key 10, and "CRITERIO-01", notes of key 9), the parameter queries and
// the per-title agency and observation queries.

#include <QString>

namespace trelm::bank_slips {

// Every open title of a cobrança species, with its note and order when it has them.
QString SqlBoletoLaser();
// Only titles related to a note; the bank required.
QString SqlBoletoAvulso();
QString SqlParametrosVendas();      // :CODIGO_EMPRESA
QString SqlParametrosFinanceiro();  // :CODIGO_EMPRESA
QString SqlDadosCedente();          // :CODIGO_EMPRESA
QString SqlAgenciaBoleto();         // :SEQ_CONTA_CORRENTE, :SEQ_CONTA_CORRESPONDENTE
QString SqlObservacaoBanco();       // :BANCO, :SEQUENCIAL_CONTA_CORRENTE
QString SqlNotaTitulo();            // :SEQUENCIAL_TITULO_RECEBER
QString SqlPedidoTitulo();          // :SEQUENCIAL_TITULO_RECEBER
// The e-mail data of a title whose company e-mails its slips (qryDadosEmail).
QString SqlDadosEmail();            // :SEQUENCIAL_TITULO_RECEBER
// The financial ("FI") addresses of an entity (qryEntidade).
QString SqlEntidadeEmail();         // :ID_ENTIDADE
// The sales duplicates of the notes under key 8 (Q_Duplicata).
QString SqlDuplicata();
// The slip service's title dataset of one title (:TITULO_RECEBER, :DATA_BASE, :OPCAO_VALOR):
// the title query's columns with the integration id and the payer's country.
QString SqlParametrosPlugBoleto();
// The title's key, value and integration id (:TITULO_RECEBER).
QString SqlSolicitaPlugBoleto();

} // namespace trelm::bank_slips
