/*
 * Runs a caller's SELECT as a subquery of an outer SELECT and returns one column of the row the
 * user picks. Open binds and opens the query, builds the grid and the search lists, then returns
 * what escolhe yields. EnvolveSelect also serves the other pick lists that wrap a statement.
 */
#include "framework/picklists/U_PesquisaGlobal2.h"

#include "platform/dataset/SqlLines.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QTableView>

namespace trelm {

// The marker lines follow the closing parenthesis, so what goes there acts on the wrapped result,
// outside the caller's own WHERE or ORDER BY.
QStringList EnvolveSelect(const QString& sql, const QString& abertura, const QString& fechamento)
{
    return {abertura, sql, fechamento, QString::fromLatin1(dataset::kWhereMarker),
            QString::fromLatin1(dataset::kOrderByMarker)};
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TPesquisaBase(QStringLiteral("F_PesquisaGlobal2"),
                    {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                     QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                     QStringLiteral(">="), QStringLiteral("<>")},
                    QStringLiteral("&Pesquisar"), parent)
{
    ofereceMenuPesquisa(PanelPesquisa, QStringLiteral("&Localizar"));
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const db::Params& Parametros)
{
    usaSessaoCompartilhada();
    Query.close();
    Query.params() = Parametros;
    Query.setSql(EnvolveSelect(SQL, QStringLiteral("SELECT * FROM ("), QStringLiteral(")")));
    Query.open();
    montaColunas();
    mostraPesquisa(Style == pgWordSearch);
    if (Style == pgWordSearch)
        preencheListas({}, DefaultField, DefaultOperator);
    return escolhe(ResultField);
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* event)
{
    TPesquisaBase::showEvent(event);
    // When the panel is hidden for the style without search, the box is skipped.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

} // namespace trelm
