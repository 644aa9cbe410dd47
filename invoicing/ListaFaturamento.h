#pragma once
// The order list of "Faturamento de Entrada" without its window: the three statements the
// search starts from (the list and its two totals, the "Old" copies), the search criteria and
// how they become the statements' parameters, the search itself, and the colour of a row.

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace trelm::dataset {
class Query;
}

namespace trelm::invoicing {

// Markers of the statements, replaced while "Visualizar Todos" is off.
inline constexpr const char* kMarcadorFiltro = "/*FILTRO*/";
inline constexpr const char* kMarcadorFiltro2 = "/*FILTRO2*/";
// Only orders with producer invoices.
inline constexpr const char* kFiltroNotasProdutor =
    "AND EXISTS(SELECT * FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR WHERE NOTA_FISCAL_PRODUTOR.ID_ORDEM_COMPRA_GADO = "
    "C.ID_ORDEM_COMPRA_GADO)";
// Only ordinary settlements count in the settlement total.
inline constexpr const char* kFiltroAcertoComum = "and a.situacao_acerto = 'C'";

// The statements as the window's designed queries hold them.
QStringList SqlMainTableOld();
QStringList SqlTotalOrdemCompraOld();
QStringList SqlTotalGeralOld();

// Replaces both markers while "Visualizar Todos" is off; with it on the markers stay.
void AplicaFiltroVisualizarTodos(QStringList& linhas, bool visualizarTodos);

// The order situations of the search window's boxes, in the order of SITUACAO1..SITUACAO6.
inline constexpr std::array<const char*, 6> kSituacoesPesquisa = {"PE", "FE", "RE", "AC", "AP", "CA"};

// The date a search filters on (the search window's radio group, in its order).
enum class TipoDataPesquisa { OrdemCompra = 0, Abate = 1, Fechamento = 2, Emissao = 3 };

// What the search window holds, as the search reads it.
struct CriteriosPesquisa {
    QVariant empresa;                 // the selected company
    qlonglong idAssessor = 0;         // the kept entity id of the adviser; 0 any
    qlonglong idProprietario = 0;     // likewise the owner
    qlonglong idEspecie = 0;          // cattle species of an item; 0 any
    qlonglong ordemCompra = 0;        // order number; 0 any
    bool selecionarData = true;
    TipoDataPesquisa tipoData = TipoDataPesquisa::Abate;
    QDate dataInicial, dataFinal;     // null when cleared
    std::array<bool, 6> situacoes = {false, false, true, false, false, false};
};

inline constexpr const char* kMensagemDatasInvertidas = "Data Inicial não pode ser maior que a Data Final!";

// True when both dates are set and the first is later than the last.
bool DatasInvertidas(const CriteriosPesquisa& criterios);

// Binds the search's parameters on one of its statements.
void DefineParametrosPesquisa(dataset::Query& consulta, const CriteriosPesquisa& criterios);

// The queries one search works on.
struct ConsultasPesquisa {
    dataset::Query* lista = nullptr;         // MainTable
    dataset::Query* totalOrdemCompra = nullptr;
    dataset::Query* totalGeral = nullptr;
    dataset::Query* listaOld = nullptr;      // never opened: they only hold the statements
    dataset::Query* totalOrdemCompraOld = nullptr;
    dataset::Query* totalGeralOld = nullptr;
};

// The search: with the dates in the wrong order, shows the warning and returns false, leaving
// the queries as they were; otherwise closes the three queries, copies the "Old" statements
// into them, applies the "Visualizar Todos" markers, binds the criteria and opens them.
bool Pesquisa(const ConsultasPesquisa& consultas, const CriteriosPesquisa& criterios, bool visualizarTodos);

// --- row colours ------------------------------------------------------------------------
// The legend's states of an order.
enum class SituacaoLegenda { Pendente, Faturada, Impressa, Cancelada };

// From the row's counters: O = ORDENS_COMPRA, V = VL_LIQUIDO, Q = QTD_LT_ABATE, I = IMPRESSA,
// C = CANCELADA.
SituacaoLegenda SituacaoDaOrdem(double ordens, double valorLiquido, double lotesAbate, double impressas,
                                double canceladas);
// The legend state of the list's row `linha` (a row of MainTable).
SituacaoLegenda SituacaoDaLinha(const dataset::Query& lista, int linha);

// A colour written as the Windows value $BBGGRR.
QColor CorWindows(unsigned int bgr);
inline constexpr unsigned int kCorCancelada = 0x043D91;
QColor CorDaLegenda(SituacaoLegenda situacao);
// The text colour of a cell: white in the selected row while the list has the focus, else the
// colour of the row's legend state.
QColor CorDoTexto(SituacaoLegenda situacao, bool linhaSelecionadaComFoco);

} // namespace trelm::invoicing
