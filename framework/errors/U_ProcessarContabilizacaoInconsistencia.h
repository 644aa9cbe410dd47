#pragma once
// "Inconsistências Contábeis": the inconsistencies that the online accounting found in a refused
// posting, listed for the current session, with a printable report.

#include "platform/db/Result.h"
#include "platform/report/BandReport.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTableWidget;
class QToolButton;

namespace trelm {

class TF_ProcessarContabilizacaoInconsistencia : public QDialog {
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
