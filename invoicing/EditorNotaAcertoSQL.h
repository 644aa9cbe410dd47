#pragma once
// Statements of the settlement-invoice editors: the producer-invoice search, the entry and
// complement categories, the invoice's lines (complemented species or items) and their species.
// Every value is bound.

#include <QString>

namespace trelm::invoicing::editor_nota_sql {

QString PesquisaNotaProdutor();      // pick list; :ID_ORDEM_COMPRA_GADO
QString NotaProdutor();              // :ID_NOTA_FISCAL_PRODUTOR
QString AtualizaNotaProdutor();      // :MODELO_DOCUMENTO_FISCAL, :CHAVE_ACESSO, :ESPECIE, :ID_NOTA_FISCAL_PRODUTOR
QString PesquisaCategoriaEntrada();  // pick list
QString PesquisaCategoriaComplemento(); // pick list
QString CategoriaEntrada();          // :SEQUENCIAL_CATEGORIA_ENTRADA (visible and active ones)
QString CategoriaComplemento();      // :SEQUENCIAL_CATEGORIA_ENTRADA (active complement ones)
QString EspeciesComplemento();       // :id_acerto, :id_acerto_nota_fiscal
QString InsereEspecie();
QString AtualizaEspecie();
QString ExcluiEspecie();
QString PesquisaEspecie();           // pick list; :ID_ACERTO, :CODIGO_EMPRESA
QString Especie();
// The gap between the live invoices of a settlement and its gross value: :ID_ACERTO.
QString ValorSugeridoNFComplemento();                   // the same list, one species: :ID_ACERTO, :CODIGO_EMPRESA, :ID_ESPECIE_GADO

} // namespace trelm::invoicing::editor_nota_sql
