#pragma once
// Pieces the designed controls of the invoicing windows share: legend captions in their colour,
// the windows' queries on the shared session.

#include <QColor>
#include <QString>

class QAction;
class QLabel;
class QObject;
class QWidget;

namespace trelm::dataset {
class Query;
}

namespace trelm::invoicing {

// A caption in a colour, bold and underlined as asked.
QLabel* NovoRotulo(QWidget* pai, const QString& nome, const QString& texto, const QColor& cor, bool negrito,
                   bool sublinhado = false);
// The text colour of a caption, and a new one.
QColor CorDoRotulo(const QLabel* rotulo);
void PintaRotulo(QLabel* rotulo, const QColor& cor);
// A context-menu entry that never shows: it lives on the window only, where its key works (a
// hidden action would take no key).
QAction* NovaEntradaOculta(QWidget* janela, const QString& nome, const QString& texto);
// A query of the window on the shared session ("Data_Base"), with its statement when given.
dataset::Query* NovaConsulta(QObject* dono, const char* nome, const QString& sql = QString());

} // namespace trelm::invoicing
