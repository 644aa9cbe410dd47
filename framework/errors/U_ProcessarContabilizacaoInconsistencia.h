#pragma once
// "Inconsistências Contábeis": the inconsistencies that the online accounting found in a refused
// posting, listed for the current session, with a printable report.

#include "framework/forms/U_Single_Form5.h"
#include "platform/db/Result.h"
#include "platform/report/BandReport.h"

#include <QString>

class QLabel;
class QTableWidget;
class QToolButton;

namespace trelm {

// A single window: "&Sair" and its Esc menu item close it, Enter moves to the next control.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);

    static const char* const kSqlInconsistencia;

    // Closes and reopens Q_Inconsistencia (the current session's rows).
    void AbreInconsistencias();
    int QuantidadeInconsistencias() const { return Q_Inconsistencia.rowCount(); }

    void FormCreate();
    void B_ImprimeClick();
    // The laser report over the same rows (A4; the detail prints the whole DESCRICAO_ERRO).
    report::Document Relatorio() const;
    void RelatorioBeforePrint(report::BandReport& relatorio) const;

    db::Result Q_Inconsistencia;
    QTableWidget* cxGrid1 = nullptr;
    QLabel* Rodape = nullptr;
    QToolButton* B_Imprime = nullptr;
    QString sEmpresaContabil;
    QString sPeriodoContabil;
};

} // namespace trelm
