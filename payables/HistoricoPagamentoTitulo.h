#pragma once
// The payment history of a payable: everything that settled it (bank payments, payments through
// invoices, payments waiting in the workflow, reversed payments and their reversals), the
// summary by currency, the labels of the summary rows and the printout. Statements and rules
// without a widget; the payable editor shows them on its "Histórico Pagamento" tab.

#include "platform/report/BandReport.h"
#include "platform/report/QueryData.h"

#include <QDateTime>
#include <QImage>
#include <QStringList>

#include <memory>

namespace trelm::dataset {
class Query;
}

namespace trelm::payables {

// Q_Baixa: the five kinds of row, parameters HOJE and SEQUENCIAL. The bank-payment branch holds
// the line kMarcaFiltroBaixa right after its key condition, where a caller may put a condition.
QStringList SqlHistoricoPagamento();
constexpr const char* kMarcaFiltroBaixa = "/*FILTRO*/";
// The history's text with `condicao` (program-made SQL, e.g. "AND P.ID_TITULO_PAGAR_MODALIDADE IS NULL")
// in place of the marker.
QStringList SqlHistoricoPagamentoFiltrado(const QStringList& sql, const QString& condicao);

// The reversals of payments, each twice: K.ESTORNO 0 with the bank movement that was reversed
// (MB), 1 with the movement the reversal created; E the reversed line, EP the reversal, T the
// payable. Starts with FROM; the caller adds its joins and conditions.
QString FromEstornosPagamento();

// Q_ConfigTrelm (parameter SEQUENCIAL) and Q_Resumo (SEQUENCIAL, MOEDA_INTERNACIONAL1, MOEDA_INTERNACIONAL2).
QString SqlConfigHistorico();
QString SqlResumoHistorico();
// The currency symbols of the summary labels (parameter SEQUENCIAL).
QString SqlSimbolosHistorico();

// The summary rows' labels.
struct SimbolosHistorico {
    bool existe = false; // the statement returned its row
    QString nacional, estrangeira1, internacional1, internacional2;
    int contaMoedaInternacional = 0;
};
struct RotulosHistorico {
    QString moedaNacional = QStringLiteral("Moeda Nacional");
    bool estrangeira1 = false, estrangeira2 = false; // the foreign "Liquidado" rows shown
    QString rotuloEstrangeira1 = QStringLiteral("Liquidado");
    QString rotuloEstrangeira2 = QStringLiteral("Liquidado");
    QString sufixoPainelEstrangeiro;                  // appended to the foreign panel's caption
};
RotulosHistorico MontaRotulosHistorico(const SimbolosHistorico& s);

// Rows of a reversal are drawn in red, the others in black.
bool LinhaDeEstorno(const dataset::Query& baixa, int linha);

// The printout over the history, the payable and the summary.
struct CabecalhoHistorico {
    QString empresa, numero, fornecedor;
    QDate vencimento;
    double valor = 0;
    double atualizado = 0;        // the payable's VALOR_LIQUIDO
    double liquidadoNacional = 0; // VALOR_LIQUIDADO_N
    double liquidadoEstrangeira1 = 0;
    bool mostraEstrangeira1 = true; // false: "Em Aberto" moves up into its place
    QString rotuloLiquidado = QStringLiteral("Liquidado");
    double emAberto = 0;          // VALOR_ABERTO of the history
    QDateTime emissao;
    QImage logotipo;
};
struct RelatorioHistorico {
    std::unique_ptr<report::QueryData> dados;
    report::BandReport relatorio;
};
std::unique_ptr<RelatorioHistorico> MontaRelatorioHistorico(const dataset::Query& baixa, const CabecalhoHistorico& c);

} // namespace trelm::payables
