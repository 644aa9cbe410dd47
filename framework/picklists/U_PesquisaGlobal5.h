#pragma once
// Pick list over a caller's SELECT with a default sort, a hidden ROWID column, and a search that
// closes the dialog by itself when it finds exactly one row.

#include "framework/picklists/PesquisaBase.h"

namespace trelm {

class TF_PesquisaGlobal5 : public TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // DefaultOperator: 1-based position in "Iniciado", "Finalizado", "Contendo", "=", "<", "<=",
    // ">", ">=", "<>". OrderField: the initial sort column, empty for none.
    // Parametros: the statement's own binds (kept through the searches).
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = QString(), const db::Params& Parametros = {});

protected:
    void aposPesquisa() override;
    void showEvent(QShowEvent* event) override;
};

// The operators of the newer pick lists, in their order.
const QStringList& OperadoresPesquisa5();

} // namespace trelm
