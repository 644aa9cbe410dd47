#pragma once
// Statements of the settlement's payment lines and occurrences: the payment-line editors' reads
// and searches, the detail's checks before a line or an occurrence is saved, and the advance
// rows of the settlement's invoices. Every value is bound.

#include <QString>

namespace trelm::invoicing::pagamento_acerto_sql {

// `tag`: the statement tag of the editor that runs it.
QString EspeciesTitulo(const QString& tag = QStringLiteral("/*PRG# 3312*/")); // the species list
QString FormaPagamento(const QString& tag = QStringLiteral("/*PRG# 3312*/")); // :CODIGO_FORMA_PAGAMENTO
QString PesquisaFormaPagamento(const QString& tag = QStringLiteral("/*PRG# 3312*/")); // pick list
QString DiaUtil(const QString& tag = QStringLiteral("/*PRG# 3312*/"));   // :codigo_empresa, :data
QString DataBanco(const QString& tag = QStringLiteral("/*PRG# 3312*/")); // the database's date + :DIAS, as text
QString Empenho(const QString& tag = QStringLiteral("/*PRG# 3312*/")); // :CODIGO_EMPENHO
// The account pick list; with `unificado` only ledger accounts of the company or its head
// companies without child accounts. :GRUPO_EMPENHO (and :CODIGO_EMPRESA).
QString PesquisaEmpenho(bool unificado, const QString& tag = QStringLiteral("/*PRG# 3312*/"));
// 1 when the account is an active financial account that is a leaf ledger account of the
// company or of a company it is a branch of: :CODIGO_EMPENHO, :CODIGO_EMPRESA.
QString ContaContabilValida();
QString SomaPorcentagem();         // stored lines of one invoice: :ID_ACERTO, :SEQUENCIAL_NOTA_ENTRADA
QString SomaPorcentagemAcerto();   // every line of a settlement: :ID_ACERTO
QString ValorTotalLinhas();        // the same, SUM(VALOR)
QString Ocorrencia();              // :CODIGO_OCORRENCIA
QString PesquisaOcorrencia(int programa = 3331); // pick list, tagged with the window's program
QString SaldoOcorrencias();        // other occurrences of the invoice: :ID_ACERTO, :ID_ACERTO_NOTA_FISCAL, :ID_OCORRENCIA_ACERTO
// Advance rows with a payable over the settlement's invoices: VALOR_ADIANTAMENTO, VALOR_RESSARCIMENTO.
QString AdiantamentosAcerto();     // :ID_ACERTO
QString ExcluiAdiantamentoNota();  // :ID_ADIANTAMENTO_NOTA_ENTRADA
QString NotaDaLinha();             // SEQUENCIAL_NOTA_ENTRADA of a settlement-invoice row: :ID_ACERTO_NOTA_FISCAL
QString InsereAdiantamentoNota();  // the row's columns
QString VinculaTituloNota();       // :SEQUENCIAL_NOTA_ENTRADA, :SEQUENCIAL_TITULO_PAGAR
QString ExcluiTempAdiantamentos(); // :ID_ORDEM_COMPRA_GADO
QString TempAdiantamentos();       // the order's pending rows: :ID_ORDEM_COMPRA_GADO

// Update statements of the detail's three lists (new values by name, the stored key as :OLD_...).
QString InsereFormaPagamento();
QString AtualizaFormaPagamento();
QString ExcluiFormaPagamento();
QString InsereAdiantamento();
QString AtualizaAdiantamento();
QString ExcluiAdiantamento();
QString InsereOcorrencia();
QString AtualizaOcorrencia();
QString ExcluiOcorrencia();

} // namespace trelm::invoicing::pagamento_acerto_sql
