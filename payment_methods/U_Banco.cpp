#include "payment_methods/U_Banco.h"

#include "payment_methods/CadastroBancos.h"
#include "payment_methods/ConsultasBanco.h"
#include "payment_methods/U_BancoDetalhe.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"

#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TCF_Banco::TCF_Banco(QWidget* parent)
    : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_Banco"));
    setWindowTitle(QStringLiteral("Banco"));
    resize(640, 420);
    MainTable->setSql(payment_methods::SqlBancos());
    MainTable->setUpdateSql(payment_methods::AtualizacaoBanco());
    auto* modelo = new ui::GridModel(MainTable, this);
    modelo->addColumn({QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), ui::GridColumn::Text, true, 70});
    modelo->addColumn({QStringLiteral("NOME"), QStringLiteral("Nome"), ui::GridColumn::Text, true, 330});
    modelo->addColumn({QStringLiteral("HOME_PAGE"), QStringLiteral("Home Page"), ui::GridColumn::Text, true, 200});
    DBGrid1 = new ui::DataGrid(modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* l = new QVBoxLayout(Corpo);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(DBGrid1);
    Grid = DBGrid1;
    B_Filtro->hide();
    F_BancoDetalhe = std::make_unique<TF_BancoDetalhe>(*MainTable, this);
}

TCF_Banco::~TCF_Banco() = default;

TF_Banco::TF_Banco(QWidget* parent)
    : TCF_Banco(parent)
{
    LigaCliqueTitulo(DBGrid1);
    connect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ui::guard([this] { B_AlteraClick(); }); });
    // Before a bank is written: the typed default account number gives its key (the former key
    // stays when no account has that number); a new bank's empty cheque layout is stored as 0,
    // one cheque per form.
    MainTable->beforePost = [](dataset::Query& q) {
        dataset::Field& chave = q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"));
        chave.setValue(payment_methods::ContaPadrao(q.fieldByName(QStringLiteral("NUMERO_CONTA")).value(), chave.value()));
        if (q.state() == dataset::State::Insert)
            for (const QString& c : payment_methods::ColunasCheque()) {
                dataset::Field& f = q.fieldByName(c);
                if (f.isNull())
                    f.setValue(c == QLatin1String("QUANTIDADE_CHEQUES") ? 1 : 0);
            }
    };
}

void TF_Banco::FormShow()
{
    TCF_Banco::FormShow();
    if (!MainTable->isActive())
        MainTable->open();
}

void TF_Banco::B_NovoClick() { F_BancoDetalhe->NovoRegistro(*MainTable); }

void TF_Banco::B_AlteraClick()
{
    if (!MainTable->isEmpty())
        F_BancoDetalhe->AlteraRegistro(*MainTable);
}

void TF_Banco::B_ExcluiClick()
{
    if (!MainTable->isEmpty())
        F_BancoDetalhe->ExcluiRegistro(*MainTable, true, ui::mrNone);
}

void TF_Banco::B_LocalizaClick()
{
    TCF_Banco::B_LocalizaClick();
    MainTable->close();
    MainTable->open();
}

namespace payment_methods {

void AbreCadastroBancos(QWidget* dono)
{
    TF_Banco bancos(dono);
    ui::showModal(bancos);
}

} // namespace payment_methods
} // namespace trelm
