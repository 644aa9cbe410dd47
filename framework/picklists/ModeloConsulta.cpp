/*
 * Presents a query's rows as a Qt table model and keeps the attached grid and the query on the
 * same row. Query signals refresh the model, while a row change in the grid moves the query; the
 * flag seguindo_ stops the two from triggering each other. Columns come from a configured list or,
 * when that is empty, directly from the query's fields. Edits are accepted just for configured
 * columns and are posted immediately. The model holds a reference to the query, which has to
 * outlive it.
 */
#include "framework/picklists/ModeloConsulta.h"

#include "platform/dataset/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/ExceptionGuard.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace trelm {

TModeloConsulta::TModeloConsulta(dataset::Query& query, QObject* parent) : QAbstractTableModel(parent), query_(query)
{
    connect(&query_, &dataset::Query::dataReset, this, [this] { reinicia(); });
    connect(&query_, &dataset::Query::rowInserted, this, [this] { reinicia(); });
    connect(&query_, &dataset::Query::rowRemoved, this, [this] { reinicia(); });
    connect(&query_, &dataset::Query::rowChanged, this, [this](int linha) {
        if (linha >= 0 && linha < rowCount())
            emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    });
    connect(&query_, &dataset::Query::fieldChanged, this, [this] {
        const int linha = query_.recNo();
        if (linha >= 0 && linha < rowCount())
            emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    });
    // Follows the query in the grid but keeps the column the user was in; std::max turns the -1 of
    // a grid without a current cell into column 0.
    connect(&query_, &dataset::Query::currentChanged, this, [this](int linha) {
        if (!grade_ || seguindo_ || linha < 0 || linha >= rowCount())
            return;
        seguindo_ = true;
        const int coluna = std::max(0, grade_->currentIndex().column());
        grade_->setCurrentIndex(index(linha, coluna));
        seguindo_ = false;
    });
}

void TModeloConsulta::setColunas(std::vector<Coluna> colunas)
{
    beginResetModel();
    colunas_ = std::move(colunas);
    endResetModel();
    aplicaVisibilidade();
}

// A model reset clears the grid's current cell, so it is set again from the query. seguindo_ keeps
// that from being taken as a move by the user.
void TModeloConsulta::reinicia()
{
    beginResetModel();
    endResetModel();
    aplicaVisibilidade();
    if (grade_ && query_.isActive() && query_.recNo() >= 0) {
        seguindo_ = true;
        grade_->setCurrentIndex(index(query_.recNo(), 0));
        seguindo_ = false;
    }
}

// Maps a grid column to a field index, or -1 when the query is closed, the column is out of range,
// or its field name is empty or unknown. Callers show such a column as empty and refuse to edit
// it.
int TModeloConsulta::indiceCampo(int coluna) const
{
    if (!query_.isActive())
        return -1;
    if (colunas_.empty())
        return coluna < query_.fieldCount() ? coluna : -1;
    if (coluna < 0 || coluna >= int(colunas_.size()) || colunas_[coluna].campo.isEmpty())
        return -1;
    const dataset::Field* f = query_.findField(colunas_[coluna].campo);
    return f ? f->index() : -1;
}

int TModeloConsulta::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !query_.isActive() ? 0 : query_.recordCount();
}

int TModeloConsulta::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (!colunas_.empty())
        return int(colunas_.size());
    return query_.isActive() ? query_.fieldCount() : 0;
}

QString TModeloConsulta::textoValor(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
        return format::floatToStr(valor.toDouble());
    case QMetaType::QDateTime: {
        // A time of exactly midnight is taken as a plain date and left out; 14:30 adds " 14:30:00"
        // after the date.
        const QDateTime dt = valor.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                         : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        return valor.toString();
    }
}

QVariant TModeloConsulta::data(const QModelIndex& index, int role) const
{
    const int campo = indiceCampo(index.column());
    if (!index.isValid() || campo < 0 || index.row() >= rowCount())
        return {};
    const bool marcacao = !colunas_.empty() && colunas_[index.column()].marcacao;
    const QVariant valor = query_.valueAt(index.row(), campo);
    switch (role) {
    case Qt::DisplayRole:
        // A tick column shows just its check box, so its 0 or 1 is not repeated as text.
        return marcacao ? QVariant() : QVariant(textoValor(valor));
    case Qt::EditRole:
        return textoValor(valor);
    case Qt::CheckStateRole:
        if (marcacao)
            return valor.toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        if (corDaLinha)
            if (auto cor = corDaLinha(index.row()))
                return *cor;
        return {};
    default:
        return {};
    }
}

// Without configured columns the model is read-only. A tick is stored as 1 or 0, other values as
// given.
bool TModeloConsulta::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int campo = indiceCampo(index.column());
    if (!index.isValid() || campo < 0 || colunas_.empty())
        return false;
    const Coluna& c = colunas_[index.column()];
    QVariant novo;
    if (role == Qt::CheckStateRole && c.marcacao)
        novo = value.toInt() == Qt::Checked ? 1 : 0;
    else if (role == Qt::EditRole && c.editavel)
        novo = value;
    else
        return false;
    return ui::guard([&] {
        // Editing works on the query's current row, so the row of the cell has to become current
        // first. An exception from any of these steps is handled by the guard.
        query_.setRecNo(index.row());
        query_.edit();
        query_.field(campo).setValue(novo);
        query_.post();
    });
}

QVariant TModeloConsulta::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (!colunas_.empty() && section < int(colunas_.size())) {
        const Coluna& c = colunas_[section];
        // An untitled column falls back to its field name, except a tick column, whose heading
        // stays blank.
        return c.titulo.isEmpty() && !c.marcacao ? c.campo : c.titulo;
    }
    const int campo = indiceCampo(section);
    return campo >= 0 ? query_.field(campo).name() : QString();
}

Qt::ItemFlags TModeloConsulta::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!colunas_.empty() && index.isValid()) {
        if (colunas_[index.column()].marcacao)
            f |= Qt::ItemIsUserCheckable;
        if (colunas_[index.column()].editavel)
            f |= Qt::ItemIsEditable;
    }
    return f;
}

void TModeloConsulta::ligaGrade(QTableView* grade)
{
    grade_ = grade;
    grade->setModel(this);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Must come after setModel, which gives the grid a new selection model; a connection made
    // earlier would belong to the old one.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (seguindo_ || !atual.isValid() || !query_.isActive())
                    return;
                seguindo_ = true;
                ui::guard([&] { query_.setRecNo(atual.row()); });
                seguindo_ = false;
            });
    aplicaVisibilidade();
}

// Hides columns by the configured flag or, without configured columns, by the field's own
// `visible`. It is repeated after each reset because the set of columns may have changed.
void TModeloConsulta::aplicaVisibilidade()
{
    if (!grade_)
        return;
    for (int i = 0; i < columnCount(); ++i) {
        bool visivel = colunas_.empty() || colunas_[i].visivel;
        if (colunas_.empty()) {
            const int campo = indiceCampo(i);
            visivel = campo < 0 || query_.field(campo).visible;
        }
        grade_->setColumnHidden(i, !visivel);
    }
}

} // namespace trelm
