#pragma once
// The older browse window: the buttons follow only the rights ("&Altera" reads "&Visualiza" for
// a user who may not change), the filter works on the statement's text through the filter
// dialog, and a title click toggles between ascending and descending.

#include "framework/forms/U_EntryGrid5.h"
#include "platform/db/Params.h"

#include <functional>

namespace trelm {

// What the filter dialog receives and gives back.
struct TPedidoFiltroGlobal {
    QString sqlBase;       // the statement every filter starts from
    QString criterio;      // the last criteria, as its criteria memo holds them
    QString condicaoExtra; // an extra condition
    QString orderBy;       // the last chosen sort fields, as a comma text
};
struct TResultadoFiltroGlobal {
    QString sql;           // the new statement (unchanged when the user gave up)
    db::Params parametros; // value, name and data type of each parameter
    QString criterio;
    QString orderBy;
};
// The filter dialog of the older browse window, supplied by the filter dialogs (none: "&Filtro"
// does nothing). Returns the previous one.
using FiltroGlobal = std::function<TResultadoFiltroGlobal(const TPedidoFiltroGlobal& pedido, QWidget* dono)>;
FiltroGlobal RegistraFiltroGlobal(FiltroGlobal filtro);

class TF_EntryGrid2 : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);

    QAction* Permissoes1 = nullptr;

    QPointer<dataset::Query> MainTableFiltro;
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;

    // Names the query the filter and the sort act on (before the window is shown).
    void SetMaintableFiltro(dataset::Query* query) { MainTableFiltro = query; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    void Ativa_Desativa_Botoes() override {}
    void B_FiltroClick() override;
    void B_PrintClick() override;
    // The title click: toggles the direction of the sort by the field.
    void OnCliqueTitulo(dataset::Query& query, const QString& campo);
    void CliqueTitulo(dataset::Query& query, const QString& campo) override { OnCliqueTitulo(query, campo); }

protected:
    void FormShow() override;
};

// The older free sort of a grid by one of its columns, ascending; a grid of an older browse
// window remembers it as that window's last sort.
void OrdenaGridPorColuna(ui::DataGrid* grade, int coluna);

} // namespace trelm
