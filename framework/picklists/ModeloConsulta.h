#pragma once
// A grid over a query: one grid column per listed field (or every field), tick-box columns on
// 0/1 fields, editable columns that post at once, colours by row, and the grid's current row
// kept in step with the query's cursor.

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QTableView;

namespace trelm {

namespace dataset {
class Query;
}

class TModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;           // the field shown (empty: a column without field, blank)
        QString titulo;          // empty: the field's name
        bool marcacao = false;   // tick box on a 0/1 field, posted at once
        bool editavel = false;   // typed values posted at once
        bool visivel = true;
    };

    explicit TModeloConsulta(dataset::Query& query, QObject* parent = nullptr);

    // The grid's columns; none means every field of the query, in order.
    void setColunas(std::vector<Coluna> colunas);
    const std::vector<Coluna>& colunas() const { return colunas_; }
    // Text colour of a row (nothing: the grid's own).
    std::function<std::optional<QColor>(int linha)> corDaLinha;

    // The field index shown in a grid column; -1 when none.
    int indiceCampo(int coluna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Shows the model in the grid and keeps the grid's current row and the query's cursor together;
    // hides the columns marked invisible.
    void ligaGrade(QTableView* grade);
    void aplicaVisibilidade();

    static QString textoValor(const QVariant& valor);

private:
    void reinicia();
    dataset::Query& query_;
    std::vector<Coluna> colunas_;
    QPointer<QTableView> grade_;
    bool seguindo_ = false;
};

} // namespace trelm
