#pragma once
// The caption and font colour every window shows for a document situation (the legends of the
// situation filters), as the database's TRELM_NFE.DESCRICAO_SITUACAO_TELAS gives them.

#include <QColor>
#include <QString>

namespace trelm {

struct LegendaSituacao {
    QString texto; // empty when the database gave no text
    QColor cor;
};
// Caption and colour of a situation code, from the database.
LegendaSituacao DescricaoSituacaoTelas(const QString& situacao);
// A colour by its name in the database ("clBlue", "clWindowText", "$00BBGGRR"); black when unknown.
QColor CorDeNome(const QString& nome);

} // namespace trelm
