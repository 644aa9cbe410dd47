#pragma once
// The statements of the settlement header: one text per statement, in the product's Oracle SQL,
// every value bound. The windows and rules of the settlement header take them from here.

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace trelm::invoicing::acerto_sql {

// The lines of a statement joined with line breaks.
QString linhas(std::initializer_list<const char*> partes);

// --- the header's queries ------------------------------------------------------------------
// The order's settlements against producer invoices (:ID_ORDEM_COMPRA_GADO).
QString Acerto();
// Update statements of the settlement query (insert and change by ID_ACERTO).
QStringList AcertoInsere();
QStringList AcertoAltera();
// The company's settlement parameters (:CODIGO_EMPRESA, :ID_ORDEM_COMPRA_GADO).
QString Parametros();
// The order's payment terms (:ID_ORDEM_COMPRA_GADO, :DATA_FATURAMENTO).
QString FormaPagamentoOC();
// The payment forms of one settlement (:ID_ACERTO) and their update statements.
QString AcertoFormaPagamento();
// Relationship rows of an entity for one entity-type code (:ID_ENTIDADE, :CODIGO_TIPO_ENTIDADE).
QString Entidade();
// Rights of the session's user.
QString Funcionario();
// PROGRAMA_BONUS of the company (:CODIGO_EMPRESA).
QString ParametroCompra();
// The document-number mask of the company (:CODIGO_EMPRESA).
QString NotaEntradaParametro();
// The remarks of an incoming invoice (:SEQUENCIAL_NOTA_ENTRADA) and their update statement.
QString NotaEntrada();
QString NotaEntradaAltera();
// The payment means of electronic invoices.
QString PgtoSEFAZ();
// The order's producer invoices whose ICMS differs from their items (:ID_ORDEM_COMPRA_GADO).
QString ValidaICMSNFP();
// The documents of a settlement (:ID_ACERTO).
QString ExibeNF();
// NF-e parameters of the company (:CODIGO_EMPRESA).
QString ParametrosNFe();

// The entry categories of the pick list ("Código", "Descrição"). No parameter.
QString CategoriasPesquisa();
// The empty one-row working record of the two SEFAZ controls. No parameter.
QString CodSEFAZ();

// --- single readings -----------------------------------------------------------------------
QString EncerradoAcerto();        // :ID_ACERTO
QString ContaLotesAcerto();       // :ID_ACERTO
QString DadosPecuarista();        // :ID_PROPRIEDADE_RURAL, :ID_PECUARISTA
QString CategoriaEntrada();       // :SEQUENCIAL_CATEGORIA_ENTRADA
QString FormaPgtoSefazNota();     // :SEQUENCIAL_NOTA_ENTRADA
QString TotalNotasPessoaJuridica(); // :ID_ACERTO
QString Empenho();                // :CODIGO_EMPENHO
QString TitulosBaixadosAcerto();  // :ID_ACERTO
QString FornecedorEntidade();     // :CODIGO_ENTIDADE
QString NotasPosteriores();       // :CODIGO_EMPRESA, :DATA
QString LotesAbertosOrdem();      // :ID_ORDEM_COMPRA_GADO
QString GeraFinanceiro();         // :CODIGO_EMPRESA, :SEQUENCIAL_CATEGORIA_ENTRADA
QString ValoresTitulosPagar();    // :ID_ACERTO
QString AdiantamentosOrdem();     // :ID_ORDEM_COMPRA_GADO
QString AdiantamentosDescontados(); // :ID_ORDEM_COMPRA_GADO
QString AcertosBloqueadosOrdem(); // :ID_ORDEM_COMPRA_GADO
QString NotaSaidaDevolucao();     // :ID_ACERTO
QString NotaEntradaDevolucao();   // :ID_ACERTO
QString LimpaTempAdiantamento();

// --- deletion of one open settlement, in this order (:ID_ACERTO, :NOTA_ENTRADA,
// :NOTA_COMPLEMENTO) ------------------------------------------------------------------------
QStringList ExcluiAcertoAberto();
// --- deletion of every settlement of an order with all its invoices, one block that commits
// (:ID_ORDEM_COMPRA_GADO) -------------------------------------------------------------------
QString ExcluiAcertosOrdem();
// --- return invoices (:ID_ACERTO, :NOTA) ---------------------------------------------------
QString ExcluiNotaDevolucaoSaida();
QString ExcluiNotaDevolucaoEntrada();
QString DesligaNotaDevolucaoSaida();
QString DesligaNotaDevolucaoEntrada();

} // namespace trelm::invoicing::acerto_sql
