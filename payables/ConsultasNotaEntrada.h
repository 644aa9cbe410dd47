#pragma once
// The statements of the incoming invoice list and of its header rules. One text per statement;
// every value goes as a bind, named in the comment.

#include <QStringList>

namespace trelm::payables {

// ---- numbering and header rules ----
// The company's sales parameters (Q_ParametroVendas). :CODIGO_EMPRESA.
QStringList SqlParametroVendas();
// The next NF-e number (Q_NumeroNFe, NUMERO_NOTA). :CODIGO_EMPRESA, :TIPO.
QStringList SqlNumeroNFe();
// One more than the highest number of the settlement series on its latest issue date
// (Q_Sequencia). :CODIGO_EMPRESA.
QStringList SqlSequencia();
// The company's cattle parameters (Q_Parametros) with descricao_funrural_formatada. :CODIGO_EMPRESA.
QStringList SqlParametros();
// The accounting account of an empenho (Q_ContaContabil). :CODIGO_EMPENHO, :CODIGO_EMPRESA.
QStringList SqlContaContabil();
// Whether the cost object is an active one of the empenho's account. :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO.
QStringList SqlObjetoCustoDaConta();
// Whether the empenho is an active financial leaf account of the company or of its head
// company. :CODIGO_EMPENHO, :CODIGO_EMPRESA.
QStringList SqlEmpenhoValido();
// How many incoming invoices of origin "F" have the number. :NOTA_ENTRADA, :CODIGO_EMPRESA, :ESPECIE, :SERIE.
QStringList SqlNotaCadastrada();
// How many incoming invoices of origin "F" or "D" have the number. Same binds.
QStringList SqlNumeroEmUso();
// The state of the city of a rural property's postal code. :ID_PROPRIEDADE_RURAL.
QStringList SqlUFPropriedade();
// 1 when the entry category is active. :SEQUENCIAL_CATEGORIA_ENTRADA.
QStringList SqlCategoriaAtiva();
// The carrier's entity (text). :SEQUENCIAL_TRANSPORTADORA.
QStringList SqlEntidadeTransportadora();

// ---- the list ----
// The list's statement with the marker "/*FILTRO*/" (Q_BacMainTable). :CODIGO_EMPRESA.
QStringList SqlBacMainTable();
// The list's statement as designed, used until the first search. :CODIGO_EMPRESA.
QStringList SqlMainTableDesenhada();
// Modify, insert and delete statements of the list (UPD_MainTable).
QStringList SqlModificaNota();
QStringList SqlInsereNota();
QStringList SqlExcluiNota();
// The companies the user may work on (Q_Empresa). No parameter.
QStringList SqlEmpresas();
// The sales parameters' NF-e switches of a company. :CODIGO_EMPRESA.
QStringList SqlSwitchesNFe();
// The issuer of the NF-e of the invoices in key 0. No parameter.
QStringList SqlEmitente();
// 1 when the invoice has species items (AUTOMATICO). :SEQUENCIAL_NOTA_ENTRADA.
QStringList SqlAutomatico();
// The block that cancels the invoices in key 0 and deletes their payables.
QString BlocoCancelaNotas();
// The payables of the invoices in key 0 that were paid, written off or approved (one row each,
// with the invoice's and the payable's numbers). No parameter.
QStringList SqlTitulosBloqueados();
// The settlement's cancellation of an automatic invoice. :p_sequencial_nota_entrada, :p_resposta.
QString BlocoCancelaNotaAutomatica();
// Whether the company is Brazilian (QUANTIDADE). :CODIGO_EMPRESA.
QStringList SqlEmpresaBrasileira();

// ---- print data ----
QStringList SqlTributacao();   // Q_Tributacao. :SEQUENCIAL_NOTA_ENTRADA
QStringList SqlAcerto();       // Q_Acerto. :SEQUENCIAL_NOTA_ENTRADA
// Q_GrupoICMS: the operation nature's name and the ICMS group's observations for it.
// :CODIGO_NATUREZA_OPERACAO, :SEQUENCIAL_GRUPO_ICMS
QStringList SqlGrupoIcms();
QStringList SqlIcm();          // Q_Icm. :SEQUENCIAL_NOTA_ENTRADA
QStringList SqlIpi();          // Q_Ipi. :SEQUENCIAL_NOTA_ENTRADA
QStringList SqlUFEmpresa();    // Q_UFEmpresa. :codigo_empresa
QStringList SqlTituloPagar();  // Q_Titulo_Pagar. :SEQUENCIAL_NOTA_ENTRADA
QStringList SqlTranspAvulsa(); // Q_TranspAvulsa. :SEQUENCIAL_NOTA_ENTRADA
QStringList SqlImpostoRenda(); // Q_ImpostoRenda. :SEQUENCIAL_NOTA_ENTRADA
QStringList SqlImpressaoNota(); // Q_Impressao_Nota. :SEQUENCIAL_NOTA_ENTRADA
QStringList SqlFatura();       // Q_Fatura. :SEQUENCIAL_NOTA_ENTRADA
QStringList SqlTituloPagarGeral(); // Q_TituloPagarGeral. :SEQUENCIAL_NOTA_ENTRADA
QStringList SqlLoteAbate();    // Q_LoteAbate: the slaughter lots of an order. :ID_ORDEM_COMPRA_GADO
QStringList SqlPautaGado();    // Q_PautaGado: the tax price list of the species in key 1. :UF
QStringList SqlUpdateTitulo(); // Q_UpdateTitulo: the payables of a settlement's payment forms. :ID_ACERTO
// Q_ItemNota of the print: the cattle species items (unit "CBS", quantity, unit price, total,
// ICMS rate, tax situation) and "TOTAL DOS PRODUTOS". :SEQUENCIAL_NOTA_ENTRADA
QStringList SqlItemEspecieImpressao();
// Q_ItemDescricaoNota: the description items (description, weight, unit, quantity, unit price,
// total, ICMS rate and reduction, IPI rate and value, tax situation). :SEQUENCIAL_NOTA_ENTRADA
QStringList SqlItemDescricaoImpressao();
// FUNRURAL shown by the rancher. :CODIGO_FORNECEDOR.
QStringList SqlDestacaFunruralPecuarista();

// ---- freight export ----
// Q_Exportacao_Frete_Heronde's base text (the list appends the key-0 condition and the order).
QStringList SqlExportacaoFrete();
// Q_SomaPesoNotas. Kept by the list; not otherwise used.
QStringList SqlSomaPesoNotas();

} // namespace trelm::payables
