#pragma once
// "Inconsistências Contábeis": the inconsistencies that the online accounting found in a refused
// posting, listed for the current session, with a printable report.

#include "platform/db/Result.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPrinter;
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
    // The report's text (header, one block per row with the whole DESCRICAO_ERRO, footer).
    QString RelatorioHtml() const;
    void ImprimeRelatorio(QPrinter& printer) const;

    db::Result Q_Inconsistencia;
    QTableWidget* cxGrid1 = nullptr;
    QLabel* Rodape = nullptr;
    QToolButton* B_Imprime = nullptr;
    QString sEmpresaContabil;
    QString sPeriodoContabil;
};

} // namespace trelm
