/*
 * Builds and runs the editor of one bank: header fields bound to the caller's bank query, a grid
 * of that bank's barcode layout rows, and buttons that open further dialogs. The base class
 * creates the widgets, the layout query and the row editor; the derived class connects the signals
 * and holds the behaviour. The grid and the row editor share Q_ConfigBoleto, which is reopened
 * with the bank's code on show and after each row operation. Adding, changing or deleting a row
 * and opening the slip routine first save a bank being edited, while the cheque button goes
 * through save and close.
 */
#include "payment_methods/U_BancoDetalhe.h"

#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payment_methods/ConsultasBanco.h"
#include "payment_methods/U_BancoConfigBoleto.h"
#include "payment_methods/U_BancoCopiaConfigBoleto.h"
#include "payment_methods/U_BancoDetalheCheque.h"
#include "payment_methods/U_BancoNomeProcedureBoleto.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

// Creation order matters here: the grid model and the row editor both receive Q_ConfigBoleto, so
// the query must exist before either of them. The bank query belongs to the caller and is only
// bound to the edits.
TCF_BancoDetalhe::TCF_BancoDetalhe(dataset::Query& bancos, QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_BancoDetalhe"));
    setWindowTitle(QStringLiteral("Banco Detalhe"));
    resize(640, 460);
    auto* corpo = new QVBoxLayout(Corpo);
    auto* cabecalho = new QFormLayout();
    corpo->addLayout(cabecalho);
    const auto edita = [&](const char* nome) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    DBEdit_Codigo = edita("DBEdit_Codigo");
    cabecalho->addRow(QStringLiteral("Banco"), DBEdit_Codigo);
    DBEdit_Nome = edita("DBEdit_Nome");
    cabecalho->addRow(QStringLiteral("Nome"), DBEdit_Nome);
    DBEdit_HomePage = edita("DBEdit_HomePage");
    cabecalho->addRow(QStringLiteral("Página Web"), DBEdit_HomePage);
    auto* conta = new QHBoxLayout();
    DBEdit_NumeroConta = edita("DBEdit_NumeroConta");
    SpeedButton_Conta = new QToolButton(Corpo);
    SpeedButton_Conta->setObjectName(QStringLiteral("SpeedButton_Conta"));
    SpeedButton_Conta->setText(QStringLiteral("..."));
    SpeedButton_Conta->setToolTip(QStringLiteral("Pesquisa Número das Contas"));
    // Without a focus policy the button stays out of the Tab order, and a click on it does not
    // take the focus by itself.
    SpeedButton_Conta->setFocusPolicy(Qt::NoFocus);
    DBText_NomeConta = edita("DBText_NomeConta");
    // The account name is looked up, never typed, so the edit is made to look and act like a
    // label. It still has a binding below, which shows the name stored by DBEdit_NumeroContaExit.
    DBText_NomeConta->setReadOnly(true);
    DBText_NomeConta->setFrame(false);
    DBText_NomeConta->setFocusPolicy(Qt::NoFocus);
    conta->addWidget(DBEdit_NumeroConta);
    conta->addWidget(SpeedButton_Conta);
    conta->addWidget(DBText_NomeConta, 1);
    cabecalho->addRow(QStringLiteral("Conta Corrente Default"), conta);

    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    corpo->addWidget(PageControl1, 1);
    TabPagamentoEletronico = new QWidget(PageControl1);
    TabPagamentoEletronico->setObjectName(QStringLiteral("TabPagamentoEletronico"));
    PageControl1->addTab(TabPagamentoEletronico, QStringLiteral("Pagamento Eletrônico"));
    TabModelos = new QWidget(PageControl1);
    TabModelos->setObjectName(QStringLiteral("TabModelos"));
    PageControl1->addTab(TabModelos, QStringLiteral("Modelos"));

    // When no database is registered the query gets a null connection, so Database1() is not
    // called and the form can still be built.
    Q_ConfigBoleto = new dataset::Query(Database1Registrado() ? &Database1() : nullptr, this);
    Q_ConfigBoleto->setObjectName(QStringLiteral("Q_ConfigBoleto"));
    Q_ConfigBoleto->setSql(payment_methods::SqlConfigBoleto());
    // Row changes are held in the query until they are applied, and are then written with the
    // statements given on the next line.
    Q_ConfigBoleto->setCachedUpdates(true);
    Q_ConfigBoleto->setUpdateSql(payment_methods::AtualizacaoConfigBoleto());

    auto* pag = new QVBoxLayout(TabPagamentoEletronico);
    auto* modelo = new ui::GridModel(Q_ConfigBoleto, this);
    modelo->addColumn(QStringLiteral("ORDEM"), QStringLiteral("Ordem"), true);
    modelo->addColumn({QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), ui::GridColumn::Text, true, 200});
    modelo->addColumn(QStringLiteral("NOME_CAMPO"), QStringLiteral("Campo"), true);
    modelo->addColumn(QStringLiteral("POSICAO"), QStringLiteral("Posição"), true);
    modelo->addColumn(QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), true);
    modelo->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), true);
    DBGrid_ConfigBoleto = new ui::DataGrid(modelo, TabPagamentoEletronico);
    DBGrid_ConfigBoleto->setObjectName(QStringLiteral("DBGrid_ConfigBoleto"));
    pag->addWidget(DBGrid_ConfigBoleto, 1);
    auto* botoes = new QHBoxLayout();
    pag->addLayout(botoes);
    const auto botao = [&](QWidget* dono, QBoxLayout* l, const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, dono);
        b->setObjectName(QLatin1String(nome));
        // In a QDialog push buttons are auto-default, and Enter in an edit could press one of
        // them; this turns that off.
        b->setAutoDefault(false);
        l->addWidget(b);
        return b;
    };
    B_AdicionaPagamento = botao(TabPagamentoEletronico, botoes, "B_AdicionaPagamento", QStringLiteral("Adiciona Pagamento Eletrônico"));
    B_ModificaPagamento = botao(TabPagamentoEletronico, botoes, "B_ModificaPagamento", QStringLiteral("Modifica Pagamento Eletrônico"));
    B_ExcluiPagamento = botao(TabPagamentoEletronico, botoes, "B_ExcluiPagamento", QStringLiteral("Exclui Pagamento Eletrônico"));
    B_Copia = botao(TabPagamentoEletronico, botoes, "B_Copia", QStringLiteral("Cópia"));
    auto* modelos = new QHBoxLayout(TabModelos);
    B_Cheque = botao(TabModelos, modelos, "B_Cheque", QStringLiteral("C&heque"));
    B_Boleto = botao(TabModelos, modelos, "B_Boleto", QStringLiteral("&Boleto"));
    modelos->addStretch(1);

    ui::FieldBinding::numericEdit(DBEdit_Codigo, &bancos, QStringLiteral("CODIGO_BANCO"));
    ui::FieldBinding::lineEdit(DBEdit_Nome, &bancos, QStringLiteral("NOME"));
    ui::FieldBinding::lineEdit(DBEdit_HomePage, &bancos, QStringLiteral("HOME_PAGE"));
    ui::FieldBinding::lineEdit(DBEdit_NumeroConta, &bancos, QStringLiteral("NUMERO_CONTA"));
    ui::FieldBinding::lineEdit(DBText_NomeConta, &bancos, QStringLiteral("NOME_CONTA_CORRENTE"));
    FirstTabField = DBEdit_Codigo;

    // The editor works on the same query object as the grid, so it acts on the row selected there.
    // As a member it is destroyed before QObject deletes the children, which include that query.
    F_BancoConfigBoleto = std::make_unique<TF_BancoConfigBoleto>(*Q_ConfigBoleto, this);
}

// Defined here because unique_ptr needs the complete TF_BancoConfigBoleto to delete it, and the
// header only declares that class.
TCF_BancoDetalhe::~TCF_BancoDetalhe() = default;

TF_BancoDetalhe::TF_BancoDetalhe(dataset::Query& bancos, QWidget* parent)
    : TCF_BancoDetalhe(bancos, parent)
{
    // setText moves the cursor to the end, so the position is saved and restored. With "BNCO" and
    // an "a" typed after the B, the cursor is at 2 and stays there once the text becomes "BANCO".
    // setText does not emit textEdited, so the handler does not call itself.
    connect(DBEdit_Nome, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursor = DBEdit_Nome->cursorPosition();
        DBEdit_Nome->setText(t.toUpper());
        DBEdit_Nome->setCursorPosition(cursor);
    });
    connect(SpeedButton_Conta, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton_ContaClick(); }));
    DefineOnExit(DBEdit_NumeroConta, [this](QWidget*) { DBEdit_NumeroContaExit(); });
    DBEdit_NumeroConta->installEventFilter(this);
    connect(B_AdicionaPagamento, &QPushButton::clicked, this, ui::guarded([this] { AdicionaPagamentoClick(); }));
    connect(B_ModificaPagamento, &QPushButton::clicked, this, ui::guarded([this] { ModificaPagamentoClick(); }));
    connect(B_ExcluiPagamento, &QPushButton::clicked, this, ui::guarded([this] { ExcluiPagamentoClick(); }));
    connect(B_Copia, &QPushButton::clicked, this, ui::guarded([this] { CopiaClick(); }));
    connect(B_Boleto, &QPushButton::clicked, this, ui::guarded([this] { BoletoClick(); }));
    connect(B_Cheque, &QPushButton::clicked, this, ui::guarded([this] { B_GravaClick(); }));
    // The clicked index is ignored because the handler works on the query's current row.
    connect(DBGrid_ConfigBoleto->view(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { ui::guard([this] { ModificaPagamentoClick(); }); });
    auto* menu = new QMenu(DBGrid_ConfigBoleto);
    menu->addAction(B_AdicionaPagamento->text(), this, ui::guarded([this] { AdicionaPagamentoClick(); }));
    menu->addAction(B_ModificaPagamento->text(), this, ui::guarded([this] { ModificaPagamentoClick(); }));
    menu->addAction(B_ExcluiPagamento->text(), this, ui::guarded([this] { ExcluiPagamentoClick(); }));
    // With this policy the view emits customContextMenuRequested instead of handling the menu
    // itself.
    DBGrid_ConfigBoleto->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the point is in viewport coordinates, so it is mapped through the
    // viewport; mapping through the view would shift the menu by the headers and frame.
    connect(DBGrid_ConfigBoleto->view(), &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& p) { menu->popup(DBGrid_ConfigBoleto->view()->viewport()->mapToGlobal(p)); });

    // A new layout row: its key, barcode type, this bank, and the order after every bank's rows.
    Q_ConfigBoleto->afterInsert = [this](dataset::Query& q) {
        q.fieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO")).setValue(ProximoSequencial("TRELM_FIN.SQ_CONFIG_BOLETO"));
        q.fieldByName(QStringLiteral("TIPO")).setValue(0);
        // Read from the bank record at the moment of insertion, so the row gets the same code that
        // reabreLayout passes as the parameter.
        q.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO")).value());
        q.fieldByName(QStringLiteral("ORDEM")).setValue(payment_methods::ProximaOrdemConfigBoleto());
    };
}

// F3 in the account edit acts as a click on the search button. Returning true consumes the key;
// all other events go on to the base class.
bool TF_BancoDetalhe::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DBEdit_NumeroConta && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        SpeedButton_Conta->click();
        return true;
    }
    return TCF_BancoDetalhe::eventFilter(objeto, evento);
}

// The rows are loaded on show, not in the constructor, because they depend on the bank that is
// current at that moment. The tab is reset so that each showing starts on the layout grid.
void TF_BancoDetalhe::FormShow()
{
    TCF_BancoDetalhe::FormShow();
    reabreLayout();
    PageControl1->setCurrentWidget(TabPagamentoEletronico);
}

// Closes and reopens the query so that it runs again with the current bank code. Without a
// MainTable the parameter is a null value.
void TF_BancoDetalhe::reabreLayout()
{
    Q_ConfigBoleto->close();
    Q_ConfigBoleto->setParam(QStringLiteral("CODIGO_BANCO"),
                             MainTable ? MainTable->fieldByName(QStringLiteral("CODIGO_BANCO")).value() : QVariant());
    Q_ConfigBoleto->open();
}

void TF_BancoDetalhe::SpeedButton_ContaClick()
{
    DBEdit_NumeroConta->setFocus();
    TF_PesquisaGlobal5 pesquisa(this);
    const QVariant numero = pesquisa.Open(payment_methods::SqlContasDoBanco(), 2, 1, 3, pgWordSearch, QString(),
                                          db::Params().set(QStringLiteral("CODIGO_BANCO"),
                                                           MainTable->fieldByName(QStringLiteral("CODIGO_BANCO")).value()));
    // A null result means no account was chosen, and the record is left untouched.
    if (numero.isNull())
        return;
    // A field can only be set while the record is being edited; a record already in Edit or Insert
    // keeps its pending changes.
    if (MainTable->state() == dataset::State::Browse)
        MainTable->edit();
    MainTable->fieldByName(QStringLiteral("NUMERO_CONTA")).setValue(numero);
    // Called directly because the focus has not left the edit, so the exit handler has not run and
    // the account name would still be the old one.
    DBEdit_NumeroContaExit();
}

// Stores the typed number, then looks up the account's name by it. A failed write stops
// everything, so no name is looked up for a rejected number. In Browse nothing is being changed
// and the name is left alone; an empty number clears the name.
void TF_BancoDetalhe::DBEdit_NumeroContaExit()
{
    if (auto* ligacao = DBEdit_NumeroConta->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        if (!ligacao->write())
            return;
    if (!MainTable || MainTable->state() == dataset::State::Browse)
        return;
    const QVariant numero = MainTable->fieldByName(QStringLiteral("NUMERO_CONTA")).value();
    MainTable->fieldByName(QStringLiteral("NOME_CONTA_CORRENTE"))
        .setValue(numero.isNull() ? QVariant() : BuscaCampo("TRELM_FIN.CONTA_CORRENTE", "NOME", "NUMERO_CONTA", "", numero));
}

// Does nothing in Browse. A new bank in Insert is saved by Grava and comes back in Edit. If Grava
// throws, the exception also skips the caller's remaining steps.
void TF_BancoDetalhe::gravaEContinua()
{
    if (MainTable->state() == dataset::State::Edit || MainTable->state() == dataset::State::Insert) {
        Grava();
        MainTable->edit();
    }
}

// The bank is saved first because new rows carry its code. If the code was changed from 10 to 20,
// the save stores 20, the first reopen binds the query to 20, and afterInsert fills 20 into the
// row. The second reopen shows the rows as stored, whether or not the user confirmed.
void TF_BancoDetalhe::AdicionaPagamentoClick()
{
    gravaEContinua();
    reabreLayout();
    F_BancoConfigBoleto->NovoRegistro(*Q_ConfigBoleto);
    reabreLayout();
}

// The bank is saved even when there turns out to be no row to change.
void TF_BancoDetalhe::ModificaPagamentoClick()
{
    gravaEContinua();
    if (Q_ConfigBoleto->isEmpty())
        return;
    F_BancoConfigBoleto->AlteraRegistro(*Q_ConfigBoleto);
    reabreLayout();
}

// The empty check comes before the delete because there is no current row to hand to the editor.
void TF_BancoDetalhe::ExcluiPagamentoClick()
{
    gravaEContinua();
    if (Q_ConfigBoleto->isEmpty())
        return;
    F_BancoConfigBoleto->ExcluiRegistro(*Q_ConfigBoleto, true, ui::mrNone);
    reabreLayout();
}

// The current bank is the source of the copy. The grid is reloaded whatever the dialog's result.
void TF_BancoDetalhe::CopiaClick()
{
    TF_BancoCopiaConfigBoleto copia(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger(),
                                    MainTable->fieldByName(QStringLiteral("NOME")).asString(), this);
    ui::showModal(copia);
    reabreLayout();
}

// The dialog receives the bank record itself, after any pending changes to it have been saved.
void TF_BancoDetalhe::BoletoClick()
{
    gravaEContinua();
    TF_BancoNomeProcedureBoleto dialogo(*MainTable, this);
    ui::showModal(dialogo);
}

// The query pointer is taken before the base handler saves and closes, so the later steps do not
// depend on MainTable still being set. The cheque window gets this form's parent as its own, since
// this form is closing.
void TF_BancoDetalhe::B_GravaClick()
{
    dataset::Query* bancos = MainTable.data();
    TF_DetailGrid5::B_GravaClick();
    // The null test must come first, as the other two use the pointer. A closed or empty query has
    // no bank to lay out.
    if (!bancos || !bancos->isActive() || bancos->isEmpty())
        return;
    TF_BancoDetalheCheque cheque(*bancos, parentWidget());
    ui::showModal(cheque);
}

} // namespace trelm
