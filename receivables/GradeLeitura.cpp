#include "receivables/GradeLeitura.h"

#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridModel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace trelm::receivables {

ui::DataGrid* GradeLeitura(dataset::Query* consulta, QWidget* pai, const char* nome, std::initializer_list<ColunaLeitura> colunas)
{
    auto* modelo = new ui::GridModel(consulta, pai);
    for (const ColunaLeitura& c : colunas) {
        ui::GridColumn g;
        g.fieldName = QString::fromLatin1(c.campo);
        g.title = QString::fromUtf8(c.titulo);
        g.readOnly = true;
        g.width = c.largura;
        g.displayFormat = QString::fromLatin1(c.formato);
        modelo->addColumn(g);
    }
    modelo->setReadOnly(true);
    auto* grade = new ui::DataGrid(modelo, pai);
    grade->setObjectName(QString::fromLatin1(nome));
    grade->applyWidths();
    return grade;
}

void ColunaMemo(ui::DataGrid* grade, const char* campo)
{
    ui::GridModel* modelo = grade->model();
    const int coluna = modelo->columnOf(QString::fromLatin1(campo));
    if (coluna < 0)
        return;
    QObject::connect(grade->view(), &QTableView::doubleClicked, grade, [grade, modelo, coluna](const QModelIndex& i) {
        if (i.column() != coluna || !modelo->query() || !modelo->query()->isActive() || modelo->query()->isEmpty())
            return;
        const ui::GridColumn& c = modelo->columns()[size_t(coluna)];
        QDialog memo(grade);
        memo.setObjectName(QStringLiteral("MemoLeitura"));
        memo.setWindowTitle(c.title);
        auto* v = new QVBoxLayout(&memo);
        auto* texto = new QPlainTextEdit(&memo);
        texto->setObjectName(QStringLiteral("Texto"));
        texto->setReadOnly(true);
        texto->setPlainText(modelo->query()->valueAt(i.row(), c.fieldName).toString());
        v->addWidget(texto);
        auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, &memo);
        QObject::connect(botoes, &QDialogButtonBox::rejected, &memo, &QDialog::reject);
        v->addWidget(botoes);
        memo.resize(420, 240);
        ui::showModal(memo);
    });
}

} // namespace trelm::receivables
