#pragma once
// Statements of the payment-method window and of the payable detail's modality rows: one
// function per statement text, every value bound.

#include "payment_methods/JanelasPagar.h"
#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>

namespace trelm::payment_methods {

// ColunasModalidade, SqlTituloModalidade and AtualizacaoTituloModalidade: JanelasPagar.h.

// The payable as the payables browse shows it to the payment-method window (:SEQUENCIAL).
QStringList SqlTituloPagar();

// The default favored-party bank of a row: the stored one, the supplier's, or the bank of an
// active account of the supplier's entity (:ID_TITULO_PAGAR_MODALIDADE, :SEQUENCIAL_TITULO_PAGAR).
QString SqlBancoPadraoFavorecido();
// The paying banks that send electronic payments, for the pick list (:WordSearch).
QString SqlPesquisaBancoModalidade();

// The lookup lists of a paying bank (:CODIGO_BANCO) and the local company (:CODIGO_EMPRESA).
QString SqlModalidadePagFor();
QString SqlFinalidadeDocPagto();
QString SqlCompTipoServicoPagto();
QString SqlFinalidadeTedPagto();
QString SqlEmpresaLocal();

// The statements built at creation: the GPS code list, the Citibank branches and the one-row
// template of the barcode-field grid.
QString SqlTipoDocUnb();
QString SqlFilialCitiBank();
QString SqlBoleto();

// The supplier's account (:codigo_banco, :codigo_agencia, :digito_agencia,
// :conta_corrente_fornecedor, :digito_conta_corrente) and PIX key (:tipo_chave, :chave_pix),
// by :fornecedor. Agency and account are text and reach the supplier as they stand.
QString SqlAtualizaContaFornecedor();
QString SqlAtualizaChavePixFornecedor();
// Every bank of the register for the payee and slip bank pick list (:WordSearch).
QString SqlPesquisaBancoFavorecido();
// The default barcode type of a bank (:codigo_banco).
QString SqlTipoCodBarPadrao();
// The field layout of a barcode kind and layout choice, in order, each row with the last
// position any row needs; the distinct fields it lists; a kind's description (the payee bank
// bound); the kinds of a payee bank for the pick list.
QString SqlLeiauteBoleto();
// The workstation's peripheral settings row of the company.
QString SqlParametroPerifericos();
QString SqlCamposBoleto();
QString SqlDescricaoTipoCodBar();
QString SqlPesquisaTipoCodBar();
// A Citibank branch by its code (:codigo), over the built-in branch list.
QString SqlFilialCitiBankPorCodigo(const QString& sqlFiliais);

} // namespace trelm::payment_methods
