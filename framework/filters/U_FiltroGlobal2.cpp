/*
 * Lets the user build filter criteria in a grid and applies them to a window's query. The rows
 * live in Q_Criterio, and the delegate picks each cell's editor from the dialog's column list and
 * the row's operator. Filtro takes the columns and parameters from the window query, shows the
 * dialog and, after OK, hands over to AplicaCriterios. That method turns the rows into a new
 * statement, tries it on QryTeste and only then replaces the window query's text. After Filtro,
 * the OK flag tells the caller whether the window query was reopened with the criteria.
 */
#include "framework/filters/U_FiltroGlobal2.h"

#include "framework/trelm/Database1.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

const QString kConector = QStringLiteral("CONECTOR");
const QString kCampo = QStringLiteral("CAMPO");
const QString kOperador = QStringLiteral("OPERADOR");
const QString kValor1 = QStringLiteral("VALOR1");
const QString kValor2 = QStringLiteral("VALOR2");

// Drop-down lists for the connector, column and operator cells; read-only value cells by operator.
class DelegadoCriterio : public QStyledItemDelegate {
public:
    // The dialog is the parent because a view does not take ownership of its delegate. The
    // reference is read at edit time, so a column list that Filtro sets after construction is
    // still seen.
    DelegadoCriterio(TF_FiltroGlobal2& dono) : QStyledItemDelegate(&dono), dono_(dono) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStringList lista;
        // The cases follow the order of the addColumn calls in the constructor: 0 connector, 1
        // column, 2 operator, 3 and 4 the two values.
        switch (index.column()) {
        case 0:
            lista = {QStringLiteral("E"), QStringLiteral("OU")};
            break;
        case 1:
            lista = dono_.Campos;
            break;
        case 2:
            lista = OperadoresFiltro();
            break;
        default: {
            const QString op = dono_.Q_Criterio.valueAt(index.row(), kOperador).toString();
            // Returning no editor is what makes a cell read-only. With NULO both value cells are
            // closed, with ENTRE both open, and with IGUAL column 3 opens while column 4 stays
            // closed.
            if ((index.column() == 3 && op == QLatin1String("NULO")) ||
                (index.column() == 4 && op != QLatin1String("ENTRE")))
                return nullptr;
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
        }
        auto* combo = new QComboBox(parent);
        combo->addItems(lista);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The combo is not editable, so a text missing from its list leaves the first entry
        // selected; a blank connector cell opens on E.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Stores the text, not the index, because createEditor and operadorMudou compare operators
        // by name.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            model->setData(index, combo->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TF_FiltroGlobal2& dono_;
};

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    Q_Criterio.setObjectName(QStringLiteral("Q_Criterio"));
    QryTeste.setObjectName(QStringLiteral("QryTeste"));
    Q_Criterio.setSession(&Database1());
    QryTeste.setSession(&Database1());
    // Selects no rows; the casts only give the columns a type and a width, such as 2 characters
    // for a connector (E or OU) and 40 for a value.
    Q_Criterio.setSql(QStringLiteral(
        "SELECT CAST(NULL AS VARCHAR(2)) CONECTOR, CAST(NULL AS VARCHAR(30)) CAMPO,\n"
        "       CAST(NULL AS VARCHAR(15)) OPERADOR, CAST(NULL AS VARCHAR(40)) VALOR1,\n"
        "       CAST(NULL AS VARCHAR(40)) VALOR2\n"
        "  FROM DUAL WHERE 1 = 0"));
    // The SELECT from DUAL has no table behind it to write to, so posted rows have to stay in the
    // cache.
    Q_Criterio.setCachedUpdates(true);
    Q_Criterio.onNewRecord = [this](dataset::Query& q) {
        q.fieldByName(kConector).setValue(QStringLiteral("E"));
        q.fieldByName(kOperador).setValue(QStringLiteral("IGUAL"));
        // A column that is already set is kept, and until Filtro has supplied CampoDefault the
        // cell stays null.
        if (q.fieldByName(kCampo).isNull() && !CampoDefault.isEmpty())
            q.fieldByName(kCampo).setValue(CampoDefault);
    };
    Q_Criterio.open();
    Q_Criterio.fieldByName(kOperador).onChange = [this](dataset::Field&) { operadorMudou(); };

    auto* layout = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QToolButton(barra);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        barra->addWidget(b);
        return b;
    };
    B_Ok = botao("B_Ok", QStringLiteral("&OK"));
    B_Cancela = botao("B_Cancela", QStringLiteral("&Cancela"));
    B_Insere = botao("B_Insere", QStringLiteral("+"));
    B_Exclui = botao("B_Exclui", QStringLiteral("-"));
    layout->addWidget(barra);

    Modelo = new ui::GridModel(&Q_Criterio, this);
    Modelo->addColumn(kConector, QStringLiteral("Critério de Seleção"));
    Modelo->addColumn(kCampo, QStringLiteral("Campo"));
    Modelo->addColumn(kOperador, QStringLiteral("Operador"));
    Modelo->addColumn(kValor1, QStringLiteral("Valor"));
    Modelo->addColumn(kValor2, QStringLiteral("Valor"));
    DBGrid1 = new ui::DataGrid(Modelo, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->view()->setItemDelegate(new DelegadoCriterio(*this));
    layout->addWidget(DBGrid1, 1);

    // Accepting only ends the modal run; Filtro applies the criteria afterwards, so errors are
    // reported once the dialog has closed, with the rows still in Q_Criterio.
    ui::connectGuarded(B_Ok, &QToolButton::clicked, this, [this] { accept(); });
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { reject(); });
    ui::connectGuarded(B_Insere, &QToolButton::clicked, this, [this] { Q_Criterio.insert(); Q_Criterio.post(); });
    ui::connectGuarded(B_Exclui, &QToolButton::clicked, this, [this] {
        if (!Q_Criterio.isEmpty())
            Q_Criterio.remove();
    });
    resize(560, 300);
}

// Clears the values the new operator does not use, so Criterios does not pass on leftovers from
// cells that can no longer be edited. Going from ENTRE to IGUAL clears VALOR2 only; going to NULO
// clears both.
void TF_FiltroGlobal2::operadorMudou()
{
    const QString op = Q_Criterio.fieldByName(kOperador).asString();
    if (op == QLatin1String("NULO"))
        Q_Criterio.fieldByName(kValor1).clear();
    if (op != QLatin1String("ENTRE"))
        Q_Criterio.fieldByName(kValor2).clear();
}

std::vector<TCriterioFiltro> TF_FiltroGlobal2::Criterios() const
{
    std::vector<TCriterioFiltro> r;
    for (int i = 0; i < Q_Criterio.recordCount(); ++i)
        r.push_back({Q_Criterio.valueAt(i, kConector).toString(), Q_Criterio.valueAt(i, kCampo).toString(),
                     Q_Criterio.valueAt(i, kOperador).toString(), Q_Criterio.valueAt(i, kValor1).toString(),
                     Q_Criterio.valueAt(i, kValor2).toString()});
    return r;
}

void TF_FiltroGlobal2::Filtro(dataset::Query& MTable)
{
    Campos = MTable.fieldNames();
    // For a query without columns value(0) yields an empty string, which onNewRecord treats as no
    // default.
    CampoDefault = Campos.value(0);
    ParametersValues = MTable.params();
    if (!Q_Criterio.isEmpty())
        Q_Criterio.first();
    // Reset before the dialog runs, so a cancel or an error does not leave the result of an
    // earlier use.
    OK = false;
    if (ui::showModal(*this) == QDialog::Accepted) {
        // A row still being edited must be settled before Criterios reads the records.
        Q_Criterio.checkBrowseMode();
        AplicaCriterios(MTable);
    }
    // Emptied so that a later AplicaCriterios takes the parameters of the query it is given.
    ParametersValues.clear();
}

// The steps that can reject the criteria come before MTable is touched: when the build or the
// trial fails with a handled error, a message is shown and the window query keeps its statement
// and its open rows.
void TF_FiltroGlobal2::AplicaCriterios(dataset::Query& MTable)
{
    if (ParametersValues.isEmpty())
        ParametersValues = MTable.params();
    const std::vector<TCriterioFiltro> criterios = Criterios();
    TFiltroMontado filtro;
    try {
        filtro = MontaFiltro(MTable.sql(), criterios, MTable);
    } catch (const DataInvalida& e) {
        ui::error(QString::fromUtf8(e.what()));
        return;
    } catch (const CriterioInvalido&) {
        ui::error(QStringLiteral("Erro no Critério de Seleção!"));
        return;
    }
    // Worked out while MTable still holds its old text, which the setSql further down replaces.
    const db::Params proprios =
        ParametrosDaJanela(ParametersValues, MTable.sqlText(), (filtro.linhas + filtro.ordem).join(QLatin1Char('\n')));
    // Shared by the trial and the real run, so both execute with the same values: the window's own
    // parameters first, then those of the criteria.
    auto vincula = [&](dataset::Query& q) {
        q.params().clear();
        for (const db::Param& p : proprios.items())
            q.setParam(p.name, p.value, p.type);
        for (const db::Param& p : filtro.parametros.items())
            q.setParam(p.name, p.value, p.type);
    };

    QryTeste.close();
    // The trial adds a false condition: with no rows in the grid it needs its own WHERE, otherwise
    // it continues the existing condition with AND. The lines in filtro.ordem are left out because
    // a condition cannot follow an ORDER BY.
    QryTeste.setSql(filtro.linhas + QStringList{criterios.empty() ? QStringLiteral("WHERE 1 = 0")
                                                                   : QStringLiteral("AND 1 = 0")});
    vincula(QryTeste);
    try {
        QryTeste.open();
        QryTeste.close();
    } catch (const std::exception&) {
        QryTeste.close();
        ui::error(QStringLiteral("Erro no Critério de Seleção!"));
        return;
    }
    MTable.close();
    MTable.setSql(filtro.linhas + filtro.ordem);
    vincula(MTable);
    MTable.open();
    // Reached only when open did not throw.
    OK = true;
}

} // namespace trelm
