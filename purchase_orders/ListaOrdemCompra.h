#pragma once
// The order list of "Ordens de Compra de Matéria Prima" without its window: the statements of
// the list (MainTable) and its totals, the parameter queries, the list's filters and how they
// become the statements' parameters, and the colours of an order on the calendar.

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace trelm::dataset {
class Query;
}

namespace trelm::purchase_orders {

// The situations in the order of SITUACAO1..SITUACAO6.
inline constexpr std::array<const char*, 6> kSituacoes = {"PE", "FE", "RE", "AC", "AP", "CA"};

// The parameters of the list and its totals. Numbers use 0 for "any".
struct FiltroOrdens {
    QVariant empresa;
    qlonglong linhaProducao = 0;
    qlonglong assessor = 0;         // entity id
    qlonglong proprietario = 0;     // entity id of the rancher, or of the invoices' supplier
    bool proprietarioNota = false;  // proprietario filters the supplier of the settlements' invoices
    qlonglong especie = 0;
    qlonglong ordemCompra = 0;
    QDate dataInicio, dataFim;      // both days included
    bool filtraCompra = false, filtraAbate = false, filtraFechamento = false, filtraEmissao = false;
    std::array<QString, 6> situacoes; // "" matches nothing
};

// The list the window opens with: every situation, the slaughter date in the period.
FiltroOrdens FiltroCalendario(const QVariant& empresa, qlonglong linha, const QDate& inicio, const QDate& fim);
// The one received order a settlement window opens.
FiltroOrdens FiltroAcerto(const QVariant& empresa, qlonglong linha, qlonglong ordem, const QDate& hoje);

// Binds the filter on the list or on its totals.
void DefineParametros(dataset::Query& consulta, const FiltroOrdens& filtro);

// The statements.
QStringList SqlMainTable();
QStringList SqlTotalOrdemCompra();
QStringList SqlEmpresa();          // Q_Empresa: the production lines that may be chosen
QStringList SqlParametroCompra();  // Q_Parametro_Compra, parameter CODIGO_EMPRESA
QStringList SqlParametros();       // Q_Parametros, parameter CODIGO_EMPRESA
QStringList SqlPermissao();        // Q_Permissao, parameters CODIGO_EMPRESA and USUARIO

// The font colour of a calendar item by the order's situation (blank counts as PE).
QColor CorSituacao(const QString& situacao);
// The item's background: the button face when forecasts are closed per line and the order's
// forecast is closed; nothing otherwise.
std::optional<QColor> FundoItem(bool utilizaFechamentoPrevisao, const QString& situacaoEscala);

// The item text rebuilt after a header save: four lines.
QString TextoItemCalendario(const QVariant& ordem, const QString& pecuarista, const QString& assessor,
                            const QVariant& cabecas);

} // namespace trelm::purchase_orders
