#pragma once
// The rest of the invoiced notes' print data that "Notas Faturadas" carries for the configured
// note routines (besides the header, items, receivables and tax lines of
// ConsultasNotaFaturada.h): the item layouts, the receivables with their totals, the remark
// lines, the weights, the freight data, the price and ICMS look-ups, the blocks that mark a note
// printed and renumber its receivables, and the freight export texts. Keyed by
// :SEQUENCIAL_NOTA_SAIDA unless said otherwise; every value is bound.

#include <QString>

namespace trelm::sales_invoices {

// Item lines in their layouts: product, description, weight (from the item's lots when it has
// them), unit, quantity, unit value, item total, ICMS and IPI rates, fiscal classification.
QString SqlItemNotaMetodoC(); // Q_Item_Nota_MetodoC: one line per item, the weight as invoiced
QString SqlItemNotaFrig();    // Q_Item_Nota_Frig: one line per product and unit value, lots' weight
QString SqlItemNotaGeral();   // Q_Item_Nota_Geral: one line per item, in item order
QString SqlItemPedido();      // Q_Item_Pedido: the order's items with their ICMS-ST (:SEQUENCIAL_PEDIDO)

// Q_TituloNota: the note's receivables (number, due date or "C/APRES." when the category's
// VENCIMENTO_NOTA is "A", value) with their count and total on every row.
QString SqlTituloNota();

// The remark lines: the ICMS-group remarks of the note's products for the customer's region and
// category, then the note's own remarks, line breaks removed, each cut to its width.
QString SqlObservacao();         // Q_Observacao: lines of 145
QString SqlObservacaoMetodoC();  // Q_Observacao_MetodoC: lines of 450
QString SqlObservacaoMarchant(); // Q_ObservacaoMarchant: of 145, the order's note remark first

// Q_PesoNota: PESO_LIQUIDO (the items' weights) and PESO_BRUTO (plus the packaging weight of each
// unit).
QString SqlPesoNota();

QString SqlFrete();          // Q_Frete: the freight price for the customer's city (:TIPO_FRETE)
QString SqlTipoFrete();      // Q_TipoFrete: the freight types of the notes under key 1
QString SqlNotaFarinha();    // Q_Nota_Farinha: the products' value and the freight at the note's rate
QString SqlPesoFrigorifico(); // Q_PesoFrigorifico: a loading order's gross weight and freight
                              // (:SEQUENCIAL_ROMANEIO, :ORDEM_CARREGAMENTO)

// Q_VerificaPauta: the product's price in a price table (:SEQUENCIAL_PRODUTO,
// :SEQUENCIAL_TABELA_PRECO), prices above zero only.
QString SqlVerificaPauta();
// Q_VerificaReducao: the ICMS rate and reduction (0 when empty) of an order's product for the
// order's category and the customer's region (:SEQUENCIAL_PEDIDO, :SEQUENCIAL_PRODUTO).
QString SqlVerificaReducao();

// The blocks of a printed note (:SEQUENCIAL_NOTA_SAIDA, :SERIE, :NOTA_SAIDA): the note "I" with its
// series and number and its order's DATA_IMPRESSAO_NOTA stamped; the "C" variant, for controlled
// pre-printed forms, also records the number in the company's form sequence; the receivables'
// block renumbers them as the note number followed by the part of their number from its "-" (a
// number without one becomes the note number). A caller runs them in one transaction.
QString BlocoAtualizaNota();  // Q_Atualiza_Nota
QString BlocoAtualizaNotaC(); // Q_Atualiza_NotaC
QString BlocoAtualizaTitulo(); // Q_Atualiza_Titulo (:SEQUENCIAL_NOTA_SAIDA, :NOTA_SAIDA)

// The freight export of the notes under key 0 (SQL_Exportacao) and their summed item weight
// (SQL_Somas); the ids under key 1 (Q_ManifestoCarga); the companies of line of business "FRIG"
// (Q_Empresa); a company's state and a note's (Q_PesquisaEmpresa: :CODIGO_EMPRESA, :SEQUENCIAL_NOTA_SAIDA).
QString SqlExportacaoFreteHeronde();
QString SqlSomaPesoNotas();
QString SqlManifestoCargaNotas();
QString SqlEmpresasFrigorifico();
QString SqlPesquisaEmpresa();

} // namespace trelm::sales_invoices
