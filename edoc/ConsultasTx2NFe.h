#pragma once
// The tag queries of the NF-e TX2: each column name is a key of the payload, in the order the
// lines are written; the last column is the query's join key and must stay the last one. Every
// value goes as a bind, named in the comment.

#include <QStringList>

namespace trelm::edoc {

// Whether some item of the note has an ICMS tax situation among the given ones (EXISTE: 1/0).
// :ID_NOTA. Kinds: "900"; "051","151","251"; "002","015","053".
QStringList SqlExisteCST900();
QStringList SqlExisteCST51();
QStringList SqlExisteCSTMonofasica();
// The NF-e settings the builder reads for the note's company (ENVIA_HASH_RESP_TECNICO,
// IDENTIFICACAO_AMBIENTE_NFE, NAO_ENVIA_TRANSP, CODIGO_EMPRESA, TIPO_PESSOA, CHAVE_ACESSO, MODELO,
// TIPO_DOCUMENTO). :ID_NOTA.
QStringList SqlDadosNota();
// The header of the note (Q_TagsNFe). :ID_NOTA, :EXISTECST900, :EXISTECST51,
// :EXISTECSTMONOFASICA, :IMPRESSORA_EDOC, :NAO_ENVIA_TRANSP, :AMBIENTE, :HASHCSRT.
QStringList SqlTagsNFe();
// The items of the note, by item number (Q_TagsNFeItem). :ID_NOTA_FISCAL, :MODELO_DOC, :AMBIENTE,
// :EMPRESA.
QStringList SqlTagsNFeItem();
// The import declaration of an item and its additions. :ID_ITEM_NOTA.
QStringList SqlTagsNFeItemDI();
QStringList SqlTagsNFeItemDIAdicoes();
// The presumed credit of an item, from the technical note's date. :ID_ITEM_NOTA, :MODELO_DOC,
// :AMBIENTE.
QStringList SqlTagsNFeItemCredPresumido();
// The referenced documents: the complemented incoming invoice, the returned notes and the
// producer invoices. :ID_NOTA.
QStringList SqlTagsNFeRefComplementoEntrada();
// The keys listed for an incoming note (those already referenced as returned left out) and for
// an outgoing note. :ID_NOTA.
QStringList SqlTagsNFeRefEntradaDocumentos();
QStringList SqlTagsNFeRefSaidaDocumentos();
QStringList SqlTagsNFeRefDevolucao();
QStringList SqlTagsNFeRefNotasProdutor();
// The incoming invoices whose goods an outgoing note sends on for an indirect export, and those
// of the export remittance a return gives back. :ID_NOTA.
QStringList SqlNfRefExportacaoIndireta();
QStringList SqlTagsNFeRefDevolucaoExportIndireta();
// The fiscal-printer receipt and the NFC-e an outgoing note refers to. :ID_NOTA.
QStringList SqlTagsNFeRefECF();
QStringList SqlTagsNFeRefCupom();
// Billing: the invoice record and the installments. :ID_NOTA, :AMBIENTE (1 production, 2
// homologation).
QStringList SqlTagsNFeFatura();
QStringList SqlTagsNFeDuplicatas();
// The place of departure of an export note (Q_TagsNFeExportacao). :ID_NOTA.
QStringList SqlTagsNFeExportacao();
// The taxpayer observation candidates, first in name order. :ID_NOTA.
QStringList SqlObsCont();
// The entry category of an incoming note (ORIGEM, ATUALIZA_ESTOQUE_ENTRADA,
// TIPO_MOVIMENTACAO_CANCELAMENTO, CATEGORIA, DESCRICAO). :ID_NOTA.
QStringList SqlCategoriaNotaEntrada();
// The authorised XML readers (Q_TagsNFeAutorizaXML). :ID_NOTA.
QStringList SqlTagsNFeAutorizaXML();
// The export lines of an item: its order item's container product (first row). :ID_ITEM_NOTA.
QStringList SqlTagsNFeItemExportacao();
// Where an exported item's goods came from (NRE_I53, CHNFE_I54, QEXPORT_I55): incoming invoices,
// batch remittances and indirect-export containers. Only for outgoing notes of an export category
// off layout 2. :ID_ITEM_NOTA.
QStringList SqlDetExportIndireta();
// Whether the note is one that may carry indirect-export rows (EXPORTACAO > 0): outgoing, of an
// export category, off layout 2. :ID_NOTA.
QStringList SqlNotaExportacao();
// Which item groups each item of the note may have (ID_ITEM_NOTA, DI, CREDITO_PRESUMIDO,
// CONTAINER, COMBUSTIVEL: 1/0), so that items without them skip their queries. :ID_NOTA.
QStringList SqlPartesItensNFe();
// The item's drawback number (NDRAW, first one). :ID_ITEM_NOTA.
QStringList SqlBuscaDrawBack();
// Where the item's fuel comes from (Q_TagsNFeItemIndicadorOrigemCombustivel). :ID_ITEM_NOTA.
QStringList SqlTagsNFeItemOrigemCombustivel();
// The payments. Card payment of the note's sales order (Q_TagsNFePagamentoCartao), the note's own
// payment (Q_ParteNFe) and the intermediary (Q_Parte_YB). :ID_NOTA, :ENVIOU_B25C ("1"/"0"),
// :CNPJ_INTERMED, :ID_PERFIL, :EMPRESA, :MODELO_DOC, :AMBIENTE.
QStringList SqlTagsNFePagamentoCartao();
QStringList SqlParteNFe();
QStringList SqlParteYB();
// What the payment groups need of the note: CNPJ_INTERMED, ID_PERFIL (the order category's
// profile), TIPO_DOCUMENTO, and of technical note 2020.006 version 1.00: VIGENCIA (its date),
// ANTES_VIGENCIA (1 while the server date is before it, or it has no date), VIGENCIA_2021 (1 when
// the date is after 01/01/2021). :ID_NOTA, :MODELO_DOC, :AMBIENTE.
QStringList SqlDadosPagamento();
// The billing e-mails (type "FA") of the note's recipient (PAPEL 'D') and of its carrier ('T'),
// with the note's NUMERO. :ID_NOTA.
QStringList SqlEmailsNota();
// Puts a note back to typing (situation D). :ID_NOTA.
QStringList SqlSituacaoDigitacao();
// Stores the TX2 in the note. :ARQUIVO, :ID_NOTA.
QStringList SqlGravarTX2();
// The next lot number (NUMERO). No parameter.
QStringList SqlProximoLote();
// The carrier rule of a note. :ID_NOTA.
QStringList SqlValidarRegraTransportadora();

} // namespace trelm::edoc
