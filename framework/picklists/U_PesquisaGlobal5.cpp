/*
 * Wraps a caller's SELECT, optionally sorted, and returns one column of the chosen row. Open
 * prepares the query, grid and search panel before escolhe; aposPesquisa then reacts to a search's
 * result, accepting a lone row at once. Open and showEvent share the style through the "tag"
 * property.
 */
#include "framework/picklists/U_PesquisaGlobal5.h"

#include "framework/picklists/U_PesquisaGlobal2.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace trelm {

const QStringList& OperadoresPesquisa5()
{
    static const QStringList operadores{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return operadores;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TPesquisaBase(QStringLiteral("F_PesquisaGlobal5"), OperadoresPesquisa5(), QStringLiteral("&Localizar"), parent)
{
    B_Pesquisa->setToolTip(QStringLiteral("Localiza um registro"));
    ofereceMenuPesquisa(Word_Search, QStringLiteral("Localizar"));
    B_Pesquisa->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& texto) { B_Pesquisa->setEnabled(!texto.isEmpty()); });
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField, const db::Params& Parametros)
{
    usaSessaoCompartilhada();
    Query.close();
    Query.params() = Parametros;
    QStringList linhas = EnvolveSelect(SQL, QStringLiteral("SELECT * FROM ("), QStringLiteral(")"));
    // The sort sits outside the parentheses, so OrderField must name a column of the wrapped
    // result; a blank one adds no line.
    if (!OrderField.trimmed().isEmpty())
        linhas << QStringLiteral("ORDER BY ") + NomeEntreAspas(OrderField);
    Query.setSql(linhas);
    Query.open();
    montaColunas();
    mostraPesquisa(Style == pgWordSearch);
    // textChanged stays silent for text left in the box from an earlier use, so the button's state
    // is worked out again here.
    B_Pesquisa->setEnabled(Style == pgWordSearch && !Word_Search->text().isEmpty());
    if (Style == pgWordSearch)
        preencheListas({}, DefaultField, DefaultOperator, {QStringLiteral("ROWID")});
    // Set before escolhe, because showEvent reads it to choose between the search box and the
    // grid.
    setProperty("tag", Style == pgWordSearch ? 1 : 0);
    return escolhe(ResultField);
}

void TF_PesquisaGlobal5::aposPesquisa()
{
    if (Query.isEmpty())
        return;
    // One row leaves nothing to choose, so OK is pressed for the user; an empty result keeps the
    // dialog open for another search.
    if (Query.recordCount() == 1) {
        B_Ok->click();
        return;
    }
    Query.first();
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event)
{
    TPesquisaBase::showEvent(event);
    if (property("tag").toInt() == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->view()->setFocus();
    }
}

} // namespace trelm
