#pragma once
// Pick list over a caller's SELECT: search by column, operator and case mode; the value of one
// column of the chosen row, or Null on cancel.

#include "framework/picklists/PesquisaBase.h"

namespace trelm {

class TF_PesquisaGlobal2 : public TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    // ResultField and DefaultField: 1-based columns of SQL; DefaultOperator: 1-based position in
    // "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>".
    // Parametros: the statement's own binds (kept through the searches).
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const db::Params& Parametros = {});

protected:
    void showEvent(QShowEvent* event) override;
};

// The statement lines of the pick lists that wrap a caller's SELECT.
QStringList EnvolveSelect(const QString& sql, const QString& abertura, const QString& fechamento);

} // namespace trelm
