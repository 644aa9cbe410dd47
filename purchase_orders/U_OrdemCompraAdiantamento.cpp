/*
 * Edits one advance payment of a purchase order: its amount, type, accounting code and the payee's
 * bank account. The base class builds the controls and binds them to the advances query; the
 * derived class adds defaults, lookups, checks and printing. Exit handlers first push the typed
 * code into its field and then fetch the matching name. Saving runs in a fixed order: B_GravaClick
 * checks the account, the inherited save posts the row through AntesDeGravar, and AposGravar
 * updates the account registers after the commit. The order's own data is read from the current
 * row of the order list, which must stay on that order meanwhile.
 */
#include "purchase_orders/U_OrdemCompraAdiantamento.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/report/BandReport.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "purchase_orders/Adiantamentos.h"
#include "purchase_orders/Desenho.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

namespace trelm {

using namespace purchase_orders;
using desenho::edit;
using desenho::pesquisa;
using desenho::t;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Pushes the control's text into its field at once. The exit handlers call it before reading the
// field, so they don't work with the value from before the typing. A control without a binding of
// its own is left alone.
void escreve(QWidget* controle)
{
    if (auto* b = controle->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        b->write();
}

// These texts are stored in the row as they stand, and DBComboBox_TipoExit compares against "ICMS
// COMPRA"; a changed spelling here would switch off that branch.
const QStringList& tipos()
{
    static const QStringList lista{QStringLiteral("COMPRA"), QStringLiteral("ICMS COMPRA"), QStringLiteral("FRETE"),
                                   QStringLiteral("ICMS FRETE"), QStringLiteral("TAXA"), QStringLiteral("GTA"),
                                   QStringLiteral("OUTROS")};
    return lista;
}

} // namespace

// Builds the dialog and its bindings without any behaviour, so nothing here reacts to the user
// yet. The query is passed in and not created: the dialog edits the row on which its caller has
// placed it.
TCF_OrdemCompraAdiantamento::TCF_OrdemCompraAdiantamento(dataset::Query* q, QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_OrdemCompraAdiantamento"));
    setWindowTitle(t("Adiantamentos"));
    auto* g = new QGridLayout(Corpo);
    DBEdit_DataPagamento = new QDateEdit(Corpo);
    DBEdit_DataPagamento->setObjectName(QStringLiteral("DBEdit_DataPagamento"));
    DBEdit_DataPagamento->setCalendarPopup(true);
    DBEdit_Valor = edit(Corpo, "DBEdit_Valor", 110);
    DBComboBox_Tipo = new QComboBox(Corpo);
    DBComboBox_Tipo->setObjectName(QStringLiteral("DBComboBox_Tipo"));
    DBCheckBox_Deduzir = new QCheckBox(t("Deduzir do Acerto Final"), Corpo);
    DBCheckBox_Deduzir->setObjectName(QStringLiteral("DBCheckBox_Deduzir"));
    cbEspecieTitulo = new QComboBox(Corpo);
    cbEspecieTitulo->setObjectName(QStringLiteral("cbEspecieTitulo"));
    L_Empenho = new QLabel(t("Empenho"), Corpo);
    L_Empenho->setObjectName(QStringLiteral("L_Empenho"));
    DBEdit_Empenho = edit(Corpo, "DBEdit_Empenho", 90);
    B_Empenho = pesquisa(Corpo, "B_Empenho", "Pesquisa Empenho");
    DBEdit_DescricaoEmpenho = edit(Corpo, "DBEdit_DescricaoEmpenho", 0, true);
    DBEdit_Local = edit(Corpo, "DBEdit_Local", 70);
    B_Local = pesquisa(Corpo, "B_Local", "Pesquisa Empresa");
    DBEdit_NomeLocal = edit(Corpo, "DBEdit_NomeLocal", 0, true);

    GB_Favorecido = new QGroupBox(t("Favorecido"), Corpo);
    GB_Favorecido->setObjectName(QStringLiteral("GB_Favorecido"));
    auto* f = new QGridLayout(GB_Favorecido);
    DBEdit_Favorecido = edit(GB_Favorecido, "DBEdit_Favorecido");
    DBEdit_Banco = edit(GB_Favorecido, "DBEdit_Banco", 60);
    B_Banco = pesquisa(GB_Favorecido, "B_Banco", "Pesquisa Bancos");
    DBEdit_NomeBanco = edit(GB_Favorecido, "DBEdit_NomeBanco", 0, true);
    DBEdit_Agencia = edit(GB_Favorecido, "DBEdit_Agencia", 70);
    DBEdit_DigitoAgencia = edit(GB_Favorecido, "DBEdit_DigitoAgencia", 30);
    DBEdit_Conta = edit(GB_Favorecido, "DBEdit_Conta", 110);
    DBEdit_DigitoConta = edit(GB_Favorecido, "DBEdit_DigitoConta", 30);
    RG_TipoConta = desenho::grupoRadio(GB_Favorecido, "RG_TipoConta", "Tipo", {"Conta Corrente", "Conta Poupança"},
                                       GrupoTipoConta);
    rdgTipoFavorecido = desenho::grupoRadio(GB_Favorecido, "rdgTipoFavorecido", "Tipo Favorecido",
                                            {"Pessoa Jurídica", "Pessoa Física"}, GrupoTipoFavorecido);
    L_CnpjCpf = new QLabel(t("CNPJ"), GB_Favorecido);
    L_CnpjCpf->setObjectName(QStringLiteral("L_CnpjCpf"));
    DBEdit_CnpjCpf = edit(GB_Favorecido, "DBEdit_CnpjCpf", 160);
    SpeedButton3 = pesquisa(GB_Favorecido, "SpeedButton3", "Pesquisa Contas Correntes");
    ckbAtualizaConta = new QCheckBox(t("Atualizar Conta no Cadastro do Fornecedor"), GB_Favorecido);
    ckbAtualizaConta->setObjectName(QStringLiteral("ckbAtualizaConta"));
    // l is the grid row; the last widget of each row carries l++, so a new control has to go
    // before that one or take over the increment.
    int l = 0;
    f->addWidget(new QLabel(t("Nome"), GB_Favorecido), l, 0);
    f->addWidget(DBEdit_Favorecido, l, 1, 1, 3);
    f->addWidget(SpeedButton3, l++, 4);
    f->addWidget(new QLabel(t("Banco"), GB_Favorecido), l, 0);
    f->addWidget(DBEdit_Banco, l, 1);
    f->addWidget(B_Banco, l, 2);
    f->addWidget(DBEdit_NomeBanco, l++, 3, 1, 2);
    f->addWidget(new QLabel(t("Agência"), GB_Favorecido), l, 0);
    f->addWidget(DBEdit_Agencia, l, 1);
    f->addWidget(new QLabel(t("Dígito"), GB_Favorecido), l, 2);
    f->addWidget(DBEdit_DigitoAgencia, l++, 3);
    f->addWidget(new QLabel(t("Conta"), GB_Favorecido), l, 0);
    f->addWidget(DBEdit_Conta, l, 1);
    f->addWidget(new QLabel(t("Dígito"), GB_Favorecido), l, 2);
    f->addWidget(DBEdit_DigitoConta, l++, 3);
    f->addWidget(RG_TipoConta, l, 0, 1, 2);
    f->addWidget(rdgTipoFavorecido, l++, 2, 1, 3);
    f->addWidget(L_CnpjCpf, l, 0);
    f->addWidget(DBEdit_CnpjCpf, l++, 1, 1, 2);
    f->addWidget(ckbAtualizaConta, l++, 0, 1, 5);

    // Same scheme as above for the outer grid: linha++ sits on the last widget of each row.
    int linha = 0;
    g->addWidget(new QLabel(t("Data Pagamento"), Corpo), linha, 0);
    g->addWidget(DBEdit_DataPagamento, linha++, 1);
    g->addWidget(new QLabel(t("Valor"), Corpo), linha, 0);
    g->addWidget(DBEdit_Valor, linha++, 1);
    g->addWidget(new QLabel(t("Tipo"), Corpo), linha, 0);
    g->addWidget(DBComboBox_Tipo, linha, 1);
    g->addWidget(DBCheckBox_Deduzir, linha++, 2, 1, 2);
    g->addWidget(new QLabel(t("Espécie do Título"), Corpo), linha, 0);
    g->addWidget(cbEspecieTitulo, linha++, 1, 1, 3);
    g->addWidget(L_Empenho, linha, 0);
    g->addWidget(DBEdit_Empenho, linha, 1);
    g->addWidget(B_Empenho, linha, 2);
    g->addWidget(DBEdit_DescricaoEmpenho, linha++, 3);
    g->addWidget(new QLabel(t("Local"), Corpo), linha, 0);
    g->addWidget(DBEdit_Local, linha, 1);
    g->addWidget(B_Local, linha, 2);
    g->addWidget(DBEdit_NomeLocal, linha++, 3);
    g->addWidget(GB_Favorecido, linha++, 0, 1, 4);
    g->setColumnStretch(3, 1);

    B_Imprimir = NovoBotao(ToolBar1, QStringLiteral("B_Imprimir"), t("&Imprimir"), t("Imprimir o Adiantamento"));

    using ui::FieldBinding;
    // From here on the controls and the query's row follow each other by field name.
    // cbEspecieTitulo has no binding: FormShow fills and positions it, and AntesDeGravar stores
    // its choice.
    FieldBinding::dateEdit(DBEdit_DataPagamento, q, t("Data Pagamento"));
    FieldBinding::numericEdit(DBEdit_Valor, q, t("Valor"));
    FieldBinding::comboBox(DBComboBox_Tipo, q, t("Tipo"), tipos());
    // Checked is stored as 1 and unchecked as 0.
    FieldBinding::checkBox(DBCheckBox_Deduzir, q, QStringLiteral("DEDUZ_ACERTO_FINAL"), 1, 0);
    FieldBinding::numericEdit(DBEdit_Empenho, q, QStringLiteral("CODIGO_EMPENHO"));
    FieldBinding::lineEdit(DBEdit_DescricaoEmpenho, q, QStringLiteral("DESCRICAO_EMPENHO"));
    FieldBinding::numericEdit(DBEdit_Local, q, QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    FieldBinding::lineEdit(DBEdit_NomeLocal, q, QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
    FieldBinding::lineEdit(DBEdit_Favorecido, q, t("Favorecido"));
    FieldBinding::numericEdit(DBEdit_Banco, q, t("Banco"));
    FieldBinding::lineEdit(DBEdit_NomeBanco, q, t("Nome Banco"));
    FieldBinding::lineEdit(DBEdit_Agencia, q, t("Agência"));
    FieldBinding::lineEdit(DBEdit_DigitoAgencia, q, QStringLiteral("DIGITO_AGENCIA"));
    FieldBinding::lineEdit(DBEdit_Conta, q, t("Conta Corrente"));
    FieldBinding::lineEdit(DBEdit_DigitoConta, q, QStringLiteral("DIGITO_CONTA_CORRENTE"));
    // The values follow the order of the buttons: Conta Corrente is 1 and Conta Poupança is 2,
    // which is also how B_ImprimirClick reads the field.
    FieldBinding::radioGroup(GrupoTipoConta, RG_TipoConta, q, QStringLiteral("TIPO_CONTA"), {1, 2});
    // Pessoa Jurídica is stored as J and Pessoa Física as F; rdgTipoFavorecidoClick tests for F.
    FieldBinding::radioGroup(GrupoTipoFavorecido, rdgTipoFavorecido, q, QStringLiteral("TIPO_PESSOA_FAVORECIDO"),
                             {QStringLiteral("J"), QStringLiteral("F")});
    FieldBinding::lineEdit(DBEdit_CnpjCpf, q, QStringLiteral("CNPJ_CPF_FAVORECIDO"));
    FirstTabField = DBEdit_DataPagamento;
}

// Connects the dialog to the editor that owns it and to the editor's advances query. The query is
// borrowed, so its events are set here and taken off again in the destructor.
TF_OrdemCompraAdiantamento::TF_OrdemCompraAdiantamento(TF_OrdemCompraDetalhe& editor, dataset::Query& adiantamentos)
    : TCF_OrdemCompraAdiantamento(&adiantamentos, &editor)
    , Editor(editor)
    , Q_Adiantamento(adiantamentos)
{
    connect(B_Banco, &QToolButton::clicked, this, ui::guarded([this] { B_BancoClick(); }));
    connect(B_Empenho, &QToolButton::clicked, this, ui::guarded([this] { B_EmpenhoClick(); }));
    connect(B_Local, &QToolButton::clicked, this, ui::guarded([this] { B_LocalClick(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton3Click(); }));
    connect(B_Imprimir, &QToolButton::clicked, this, ui::guarded([this] { B_ImprimirClick(); }));
    connect(GrupoTipoFavorecido, &QButtonGroup::idClicked, this, ui::guarded([this] { rdgTipoFavorecidoClick(); }));
    // The exit handlers fill in names and defaults when the user leaves a field. Code that sets
    // such a field itself has to call the handler, as the search buttons do.
    DefineOnExit(DBEdit_Banco, [this](QWidget*) { DBEdit_BancoExit(); });
    DefineOnExit(DBEdit_Empenho, [this](QWidget*) { DBEdit_EmpenhoExit(); });
    DefineOnExit(DBEdit_Local, [this](QWidget*) { DBEdit_LocalExit(); });
    DefineOnExit(DBComboBox_Tipo, [this](QWidget*) { DBComboBox_TipoExit(); });
    desenho::ligaF3(DBEdit_Banco, B_Banco);
    desenho::ligaF3(DBEdit_Empenho, B_Empenho);
    desenho::ligaF3(DBEdit_Local, B_Local);
    // Lets the destructor find out whether the query still exists before it uses the reference.
    vivo_ = &Q_Adiantamento;
    // NovoAdiantamento fills each new row, and AntesDeGravar can still refuse a row at the moment
    // it is posted.
    Q_Adiantamento.onNewRecord = [this](dataset::Query&) { NovoAdiantamento(); };
    Q_Adiantamento.beforePost = [this](dataset::Query&) { AntesDeGravar(); };
    // A commit also follows a deletion; the account registers are updated only after a row was
    // saved.
    OnCommit = [this](bool exclusao) {
        if (!exclusao)
            AposGravar();
    };
}

// The events capture this dialog, so leaving them on a living query would make its next insert or
// post call a destroyed object. If the query went first there is nothing to take off.
TF_OrdemCompraAdiantamento::~TF_OrdemCompraAdiantamento()
{
    if (!vivo_)
        return;
    Q_Adiantamento.onNewRecord = nullptr;
    Q_Adiantamento.beforePost = nullptr;
}

// Reads from the current row of the order list, not from a copy, so the result changes if that
// list moves to another order.
QVariant TF_OrdemCompraAdiantamento::ordemCampo(const char* nome) const
{
    return Editor.lista().MainTable->fieldByName(u(nome)).value();
}

// The owner's entity id, used for the bank account lookups. NovoAdiantamento finds the tax number
// through a different field, "Código Pecuarista".
QVariant TF_OrdemCompraAdiantamento::entidade() const { return ordemCampo("ID_ENTIDADE_PROPRIETARIO"); }

// Defaults of a new advance: paid today, deducted from the final settlement, payable at the
// order's company to the order's rancher, on a current account (1) of a legal entity (J).
void TF_OrdemCompraAdiantamento::NovoAdiantamento()
{
    dataset::Query& q = Q_Adiantamento;
    const auto set = [&](const QString& campo, const QVariant& v) { q.fieldByName(campo).setValue(v); };
    set(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"),
        ProximoSequencial("TRELM_PEC.SQ_ADIANTAMENTO_COMPRA_GADO"));
    set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordemCampo("Número Ordem Compra"));
    set(t("Data Pagamento"), QDateTime(QDate::currentDate(), QTime()));
    set(QStringLiteral("DEDUZ_ACERTO_FINAL"), 1);
    // The company code and its name are set together, because the exit handler that normally looks
    // up the name doesn't run for values set by code.
    const QVariant empresa = ordemCampo("Empresa");
    set(QStringLiteral("CODIGO_EMPRESA_LOCAL"), empresa);
    set(QStringLiteral("RAZAO_SOCIAL_EMPRESA"),
        BuscaCampo("TRELM_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", empresa.toString()));
    set(t("Favorecido"), ordemCampo("Pecuarista"));
    set(QStringLiteral("CNPJ_CPF_FAVORECIDO"),
        BuscaCampo("TRELM_VEN.ENTIDADE", "CPF_CNPJ", "CODIGO_ENTIDADE", "", ordemCampo("Código Pecuarista").toString()));
    set(QStringLiteral("TIPO_CONTA"), 1);
    set(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J"));
}

// Prepares the controls that depend on the configuration, the user and the row's state. The query
// has to be in edit or insert before the dialog is shown, since the state decides below what is
// enabled.
void TF_OrdemCompraAdiantamento::FormShow()
{
    TF_DetailGrid5::FormShow();
    // Kept in a member because the accounting code search and the checks before saving use it
    // again.
    plano_contas_unificado = BuscaConfig("plano_contas_unificado").toInt();
    L_Empenho->setText(plano_contas_unificado == 1 ? t("Conta Contábil") : t("Empenho"));
    cbEspecieTitulo->clear();
    db::Params p;
    // The user name is trimmed and put in upper case before it is bound, so differences in typing
    // at login don't empty the list.
    p.set(QStringLiteral("USUARIO"), UsuarioAtual().trimmed().toUpper(), db::FieldType::String);
    const db::Result especies = Database1().execute(SqlEspeciesUsuario(), p, QStringLiteral("Q_EspecieTitulo"));
    for (int i = 0; i < especies.rowCount(); ++i)
        cbEspecieTitulo->addItem(especies.value(i, 2).toString(), especies.value(i, 0));
    // Edit means an existing advance; a new one is in insert, and the box then stays on the first
    // item it received.
    const bool alterando = Q_Adiantamento.state() == dataset::State::Edit;
    if (alterando) {
        // A stored kind that isn't in this user's list falls back to the first item.
        const int i = cbEspecieTitulo->findData(Q_Adiantamento.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).value());
        cbEspecieTitulo->setCurrentIndex(i >= 0 ? i : 0);
    }
    // The place of payment can be chosen only while the advance is new, and printing is offered
    // only for one that already exists.
    DBEdit_Local->setEnabled(!alterando);
    B_Local->setEnabled(!alterando);
    B_Imprimir->setEnabled(alterando);
    ckbAtualizaConta->setChecked(false);
    // Called directly because the button group signals clicks, not values loaded from the row;
    // without it the label and mask would not match an advance just opened.
    rdgTipoFavorecidoClick();
    DBEdit_DataPagamento->setFocus();
}

// Switches label and input mask between CPF and CNPJ. The type is taken from the field and not
// from the clicked button, so the method also serves FormShow.
void TF_OrdemCompraAdiantamento::rdgTipoFavorecidoClick()
{
    const bool fisica = Q_Adiantamento.fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).asString() == QLatin1String("F");
    L_CnpjCpf->setText(fisica ? t("CPF") : t("CNPJ"));
    const QString mascara = BuscaConfig(fisica ? "MASCARA_CPF" : "MASCARA_CNPJ").toString();
    if (dataset::Field* f = Q_Adiantamento.findField(QStringLiteral("CNPJ_CPF_FAVORECIDO")))
        f->editMask = mascara;
}

// Looks up the bank's name after its code was typed or chosen. Outside edit and insert it does
// nothing, as the row can't be written then. A null or 0 code gives the error and leaves the old
// name in place.
void TF_OrdemCompraAdiantamento::DBEdit_BancoExit()
{
    if (Q_Adiantamento.state() != dataset::State::Edit && Q_Adiantamento.state() != dataset::State::Insert)
        return;
    escreve(DBEdit_Banco);
    const QVariant banco = Q_Adiantamento.fieldByName(t("Banco")).value();
    if (banco.isNull() || banco.toLongLong() == 0) {
        ui::error(u("Este Banco não existe!"));
        return;
    }
    Q_Adiantamento.fieldByName(t("Nome Banco"))
        .setValue(BuscaCampo("TRELM_FIN.BANCO", "NOME", "CODIGO_BANCO", "", banco.toString()));
}

// An empty code clears the description to null without a database lookup; otherwise the
// description is read for the code just written.
void TF_OrdemCompraAdiantamento::DBEdit_EmpenhoExit()
{
    if (Q_Adiantamento.state() != dataset::State::Edit && Q_Adiantamento.state() != dataset::State::Insert)
        return;
    escreve(DBEdit_Empenho);
    const QString codigo = Q_Adiantamento.fieldByName(QStringLiteral("CODIGO_EMPENHO")).asString();
    Q_Adiantamento.fieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        .setValue(codigo.isEmpty() ? QVariant() : BuscaCampo("TRELM_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", codigo));
}

// Works as for the accounting code: an empty company code clears the company name, another one is
// looked up.
void TF_OrdemCompraAdiantamento::DBEdit_LocalExit()
{
    if (Q_Adiantamento.state() != dataset::State::Edit && Q_Adiantamento.state() != dataset::State::Insert)
        return;
    escreve(DBEdit_Local);
    const QString codigo = Q_Adiantamento.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).asString();
    Q_Adiantamento.fieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
        .setValue(codigo.isEmpty() ? QVariant() : BuscaCampo("TRELM_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", codigo));
}

// Proposes an account and, for "ICMS COMPRA", an amount and accounting code, once the type is
// known. What the user has already entered is protected by the two conditions below.
void TF_OrdemCompraAdiantamento::DBComboBox_TipoExit()
{
    dataset::Query& q = Q_Adiantamento;
    if (q.state() != dataset::State::Edit && q.state() != dataset::State::Insert)
        return;
    escreve(DBComboBox_Tipo);
    const QString tipo = q.fieldByName(t("Tipo")).asString();
    const auto vazio = [&](const QString& campo) { return q.fieldByName(campo).asString().trimmed().isEmpty(); };
    // The proposal needs all four fields blank, spaces counting as blank. If just the branch
    // number is filled in, nothing is replaced, so parts of two accounts can't be mixed.
    if (vazio(t("Favorecido")) && vazio(t("Banco")) && vazio(t("Agência")) && vazio(t("Conta Corrente"))) {
        if (const std::optional<ContaBancaria> c = ContaDoTipo(entidade(), tipo)) {
            q.fieldByName(t("Favorecido")).setValue(c->nome);
            q.fieldByName(t("Banco")).setValue(c->banco);
            q.fieldByName(t("Agência")).setValue(c->agencia);
            q.fieldByName(t("Conta Corrente")).setValue(c->conta);
        }
    }
    // Null and zero differ here: an amount of 0 that was entered stays, and leaving the box a
    // second time doesn't compute the amount again.
    if (tipo == QLatin1String("ICMS COMPRA") && q.fieldByName(t("Valor")).isNull()) {
        q.fieldByName(t("Valor")).setValue(ValorAdiantamentoIcms(ordemCampo("Número Ordem Compra")));
        // Without a parameter row the proposed code is null, and the lines below then clear the
        // description as well.
        const QVariant empenho = Editor.Q_Parametros->isActive() && !Editor.Q_Parametros->isEmpty()
                                     ? Editor.Q_Parametros->fieldByName(QStringLiteral("EMPENHO_ADIANTAMENTO_ICMS")).value()
                                     : QVariant();
        // An empty text is turned into a real null before it is stored.
        q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).setValue(empenho.toString().isEmpty() ? QVariant() : empenho);
        const QString codigo = q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).asString();
        q.fieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
            .setValue(codigo.isEmpty() ? QVariant() : BuscaCampo("TRELM_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", codigo));
    }
}

// A null result means that nothing was chosen and the row stays as it is. After a choice the exit
// handler is called by hand to fetch the bank's name.
void TF_OrdemCompraAdiantamento::B_BancoClick()
{
    DBEdit_Banco->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(PesquisaBanco(), 1, 2, 3, pgWordSearch);
    if (escolhido.isNull())
        return;
    Q_Adiantamento.fieldByName(t("Banco")).setValue(escolhido);
    DBEdit_BancoExit();
}

void TF_OrdemCompraAdiantamento::B_EmpenhoClick()
{
    DBEdit_Empenho->setFocus();
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), ordemCampo("Empresa"), db::FieldType::Integer);
    // The user is bound only when the separate chart is in use; the same flag selects the search
    // passed to Open, so the two have to change together.
    if (plano_contas_unificado != 1)
        p.set(QStringLiteral("USUARIO"), UsuarioAtual().trimmed().toUpper(), db::FieldType::String);
    const QVariant escolhido =
        F_PesquisaGlobal5().Open(PesquisaEmpenhoAdiantamento(plano_contas_unificado == 1), 2, 1, 3, pgWordSearch, QString(), p);
    if (escolhido.isNull())
        return;
    Q_Adiantamento.fieldByName(QStringLiteral("CODIGO_EMPENHO")).setValue(escolhido);
    DBEdit_EmpenhoExit();
}

// Same pattern as the bank search: choose, store the code, then let the exit handler fetch the
// company name.
void TF_OrdemCompraAdiantamento::B_LocalClick()
{
    DBEdit_Local->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(PesquisaEmpresa(), 1, 2, 3, pgWordSearch);
    if (escolhido.isNull())
        return;
    Q_Adiantamento.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).setValue(escolhido);
    DBEdit_LocalExit();
}

// Copies a whole account picked from the owner's registered ones over the payee fields, replacing
// what was typed. No choice leaves the row untouched.
void TF_OrdemCompraAdiantamento::SpeedButton3Click()
{
    const std::optional<ContaEscolhida> e = EscolheContaFavorecido(entidade(), false);
    if (!e)
        return;
    dataset::Query& q = Q_Adiantamento;
    q.fieldByName(t("Favorecido")).setValue(e->conta.nome);
    q.fieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO")).setValue(e->conta.cnpjCpf);
    q.fieldByName(t("Banco")).setValue(e->conta.banco);
    // Fetches the bank name for the code just set, since setting the field by code doesn't trigger
    // the exit handler.
    DBEdit_BancoExit();
    q.fieldByName(t("Agência")).setValue(e->conta.agencia);
    q.fieldByName(QStringLiteral("DIGITO_AGENCIA")).setValue(e->conta.digitoAgencia);
    q.fieldByName(t("Conta Corrente")).setValue(e->conta.conta);
    q.fieldByName(QStringLiteral("DIGITO_CONTA_CORRENTE")).setValue(e->conta.digitoConta);
    q.fieldByName(QStringLiteral("TIPO_CONTA")).setValue(e->conta.tipoConta);
    q.fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).setValue(e->conta.tipoPessoa);
    // The mask comes with the chosen account, because its holder may be a person where the
    // previous payee was a company, or the reverse.
    if (dataset::Field* f = q.findField(QStringLiteral("CNPJ_CPF_FAVORECIDO")))
        f->editMask = e->mascaraCnpjCpf;
}

// Checks that need the focus moved back to a control run here, before the inherited save starts; a
// refusal aborts with the row still open for editing. ExecutaOnExit comes first so that the
// lookups of the field being left are done before the fields are read.
void TF_OrdemCompraAdiantamento::B_GravaClick()
{
    ExecutaOnExit();
    dataset::Query& q = Q_Adiantamento;
    // Only the four values that the two checks need are filled in; AposGravar builds the complete
    // account.
    ContaBancaria c;
    c.banco = q.fieldByName(t("Banco")).value();
    c.agencia = q.fieldByName(t("Agência")).asString();
    c.conta = q.fieldByName(t("Conta Corrente")).asString();
    c.nome = q.fieldByName(t("Favorecido")).asString();
    // 1: an account the rancher's register marks inactive.
    if (!ValidaContaFavorecido(c.agencia, c.conta, c.banco.toDouble(), entidade().toDouble())) {
        ui::warning(u(kContaFavorecidoInativa), u("Atenção"));
        DBEdit_Banco->setFocus();
        platform::silentAbort();
    }
    // 2: refreshing the supplier record needs the whole account (written after the row).
    if (ckbAtualizaConta->isChecked()) {
        if (const std::optional<RecusaAdiantamento> r = VerificaAtualizacaoFornecedor(c)) {
            ui::warning(r->mensagem, u("Atenção"));
            // Maps the refused part of the account to its control, so the user lands on the field
            // to complete; a refusal for none of the first three goes to the payee's name.
            QLineEdit* campo = r->campo == RecusaAdiantamento::Campo::Banco     ? DBEdit_Banco
                               : r->campo == RecusaAdiantamento::Campo::Agencia ? DBEdit_Agencia
                               : r->campo == RecusaAdiantamento::Campo::Conta   ? DBEdit_Conta
                                                                    : DBEdit_Favorecido;
            campo->setFocus();
            platform::silentAbort();
        }
    }
    // Reached only when both checks passed. The post it makes still goes through AntesDeGravar,
    // which can refuse the row.
    TF_DetailGrid5::B_GravaClick();
}

// Last step before the row is posted: stores the controls that need it, runs the remaining checks
// and asks about registering the account. A refusal aborts the post, so nothing is written.
void TF_OrdemCompraAdiantamento::AntesDeGravar()
{
    dataset::Query& q = Q_Adiantamento;
    // 4.
    if (cbEspecieTitulo->count() > 0) {
        // No selection (-1) counts as the first item. With an empty list this block is skipped and
        // the field keeps its value.
        const int i = cbEspecieTitulo->currentIndex() >= 0 ? cbEspecieTitulo->currentIndex() : 0;
        q.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).setValue(cbEspecieTitulo->itemData(i));
    }
    // Flag and text are written as a pair, so a checked box gives 1 and "Sim", an unchecked one 0
    // and "Não".
    q.fieldByName(QStringLiteral("DEDUZ_ACERTO_FINAL")).setValue(DBCheckBox_Deduzir->isChecked() ? 1 : 0);
    q.fieldByName(t("Deduzir")).setValue(DBCheckBox_Deduzir->isChecked() ? t("Sim") : t("Não"));
    // 5 to 9.
    DadosAdiantamento a;
    a.ordem = ordemCampo("Número Ordem Compra");
    a.empresa = ordemCampo("Empresa");
    a.tipo = q.fieldByName(t("Tipo")).asString();
    a.empenho = q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
    a.planoContasUnificado = plano_contas_unificado == 1;
    a.conta.banco = q.fieldByName(t("Banco")).value();
    a.conta.agencia = q.fieldByName(t("Agência")).asString();
    a.conta.conta = q.fieldByName(t("Conta Corrente")).asString();
    a.conta.nome = q.fieldByName(t("Favorecido")).asString();
    if (const std::optional<RecusaAdiantamento> r = VerificaAdiantamento(a)) {
        // The flag only picks the kind of message; both kinds stop the post.
        if (r->erro)
            ui::error(r->mensagem);
        else
            ui::warning(r->mensagem);
        platform::silentAbort();
    }
    // The account's registration is asked now, once every check passed; it is written with the row.
    const QVariant registrada = ContaRegistrada(entidade(), a.conta);
    // A null id means that the account isn't registered yet. The && keeps the question from
    // appearing for a known account, and because the flag is set on each save, an earlier "yes"
    // doesn't carry over to the next one.
    contaNova_ = registrada.isNull();
    registrarConta_ = contaNova_ && ui::confirm(u("Deseja incluir no cadastro de contas correntes?"));
}

// Runs after a committed save and carries the payee's account over to the registers. It reads the
// fields of the saved row, so the query must still be on it.
void TF_OrdemCompraAdiantamento::AposGravar()
{
    dataset::Query& q = Q_Adiantamento;
    ContaBancaria c;
    c.banco = q.fieldByName(t("Banco")).value();
    c.agencia = q.fieldByName(t("Agência")).asString();
    c.digitoAgencia = q.fieldByName(QStringLiteral("DIGITO_AGENCIA")).asString();
    c.conta = q.fieldByName(t("Conta Corrente")).asString();
    c.digitoConta = q.fieldByName(QStringLiteral("DIGITO_CONTA_CORRENTE")).asString();
    c.tipoConta = q.fieldByName(QStringLiteral("TIPO_CONTA")).value();
    c.tipoPessoa = q.fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).asString();
    c.nome = q.fieldByName(t("Favorecido")).asString();
    c.cnpjCpf = q.fieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO")).asString();
    c.tipo = q.fieldByName(t("Tipo")).asString();
    // Looked up again and not remembered from AntesDeGravar. A known account gets its tax number
    // refreshed; an unknown one is created only if the user agreed, and conta then holds its id.
    // After a "no" conta stays null.
    QVariant conta = ContaRegistrada(entidade(), c);
    if (!conta.isNull())
        AtualizaCnpjConta(conta, c.cnpjCpf);
    else if (registrarConta_)
        conta = RegistraConta(entidade(), c, true);
    // Depends on conta from above: the supplier record is updated in either case, the payee type
    // only if the account is registered.
    if (ckbAtualizaConta->isChecked()) {
        AtualizaContaFornecedor(entidade(), c);
        // The payee type belongs to the advance's account only, not to every account of the rancher.
        if (!conta.isNull())
            DefineTipoPessoaConta(conta, c.tipoPessoa);
    }
}

// Prints the advance from what the dialog holds, without saving it. ExecutaOnExit first completes
// the field being edited, so names and codes on paper belong together.
void TF_OrdemCompraAdiantamento::B_ImprimirClick()
{
    ExecutaOnExit();
    dataset::Query& q = Q_Adiantamento;
    // Joins code and name: 12 and "Fazenda" give "12 - Fazenda". With both empty the dash still
    // prints.
    const auto par = [](const QVariant& codigo, const QVariant& nome) {
        return codigo.toString() + QStringLiteral(" - ") + nome.toString();
    };
    // f reads the advance's row and o the order's, so the lines below show where each value comes
    // from.
    const auto f = [&](const char* nome) { return q.fieldByName(u(nome)).value(); };
    const auto o = [&](const char* nome) { return ordemCampo(nome); };
    // Date, amount and kind are taken from the controls so that they print as formatted on screen.
    // The kind isn't bound to a field, and the box holds its description.
    std::vector<std::pair<QString, QString>> linhas{
        {u("Assessor Pecuário:"), par(o("Código Assessor"), o("Assessor Pecuário"))},
        {u("Pecuarista:"), par(o("Código Pecuarista"), o("Pecuarista"))},
        {u("Propriedade:"), par(o("ID_PROPRIEDADE_RURAL"), o("Propriedade Rural"))},
        {u("Data Pagamentoto:"), DBEdit_DataPagamento->text()},
        {u("Tipo:"), f("Tipo").toString()},
        {u("Valor:"), DBEdit_Valor->text()},
        {u("Espécie Título:"), cbEspecieTitulo->currentText()},
        {u("Conta Contábil:"), par(f("CODIGO_EMPENHO"), f("DESCRICAO_EMPENHO"))},
        {u("Local:"), par(f("CODIGO_EMPRESA_LOCAL"), f("RAZAO_SOCIAL_EMPRESA"))}};
    // Only account type 2 prints as savings; 1 or an empty field prints as current account.
    std::vector<std::pair<QString, QString>> favorecido{
        {u("Nome:"), f("Favorecido").toString()},
        {u("Banco:"), par(f("Banco"), f("Nome Banco"))},
        {u("Agência:"), f("Agência").toString() + u("   Dígito: ") + f("DIGITO_AGENCIA").toString()},
        {u("Conta:"), f("Conta Corrente").toString() + u("   Dígito: ") + f("DIGITO_CONTA_CORRENTE").toString()},
        {u("Tipo:"), f("TIPO_CONTA").toInt() == 2 ? u("Conta Poupança") : u("Conta Corrente")},
        {u("CNPJ/CPF:"), DBEdit_CnpjCpf->text()}};
    const report::BandReport relatorio =
        purchase_orders::RelatorioAdiantamento(o("Número Ordem Compra").toString(), linhas, favorecido, LogotipoEmpresa());
    // The preview is freed when this method ends, once Execute has returned.
    auto preview = std::make_unique<TF_Preview>(this);
    preview->Execute(relatorio);
}

namespace purchase_orders {

// Lays the document out as one detail band from the texts it is given, without touching the dialog
// or the query; a running y places the rows below each other. User and time of issue in the footer
// are taken when the report is built, not when it is printed.
report::BandReport RelatorioAdiantamento(const QString& ordem, const std::vector<std::pair<QString, QString>>& linhas,
                                         const std::vector<std::pair<QString, QString>>& favorecido, const QImage& logo)
{
    using report::Element;
    report::BandReport r;
    r.title = u("Adiantamento Ordem Compra Matéria-Prima");
    r.setup = report::PageSetup::a4();
    report::FontSpec normal;
    normal.pointSize = 10;
    report::FontSpec negrito = normal;
    negrito.bold = true;
    report::Band& b = r.detail();
    double y = 0;
    // Without a logo the picture is left out, but the title keeps its place to the right of it.
    if (!logo.isNull())
        b.add(Element::picture(QStringLiteral("Logo"), QRectF(0, 0, 40, 18), logo, true));
    b.add(Element::label(QStringLiteral("Titulo"), QRectF(45, 4, 140, 8), u("Adiantamento da Ordem de Compra: ") + ordem, negrito));
    y = 24;
    // Shared by both loops, so element names don't repeat: nine rows take R0 to R8 and the payee
    // rows go on from R9. The V element carries the increment because it shares its number with
    // the R before it.
    int n = 0;
    for (const auto& [rotulo, texto] : linhas) {
        b.add(Element::label(QStringLiteral("R%1").arg(n), QRectF(0, y, 40, 6), rotulo, negrito));
        b.add(Element::label(QStringLiteral("V%1").arg(n++), QRectF(42, y, 148, 6), texto, normal));
        y += 7;
    }
    y += 3;
    // Remembers where the payee block starts for the box drawn around it later. With nine rows, y
    // goes from 24 to 87 and the block starts at 90.
    const double topo = y;
    b.add(Element::label(QStringLiteral("Favorecido"), QRectF(2, y, 60, 6), u("Favorecido"), negrito));
    y += 8;
    for (const auto& [rotulo, texto] : favorecido) {
        b.add(Element::label(QStringLiteral("R%1").arg(n), QRectF(4, y, 36, 6), rotulo, negrito));
        b.add(Element::label(QStringLiteral("V%1").arg(n++), QRectF(42, y, 146, 6), texto, normal));
        y += 7;
    }
    // Added after the rows because its height depends on them. Six payee rows take y from 98 to
    // 140, so the box starts at 90 and is 52 high, 2 more than the text.
    b.add(Element::box(QRectF(0, topo, 190, y - topo + 2)));
    // The band grows with its content; in the same example it is 144 high, which leaves 2 below
    // the box.
    b.height = y + 4;
    report::Band& rodape = r.pageFooter;
    rodape.height = 8;
    rodape.add(Element::label(QStringLiteral("Usuario"), QRectF(0, 1, 70, 5), UsuarioAtual(), normal));
    rodape.add(Element::label(QStringLiteral("Emissao"), QRectF(72, 1, 80, 5),
                              u("Emissão ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), normal));
    rodape.add(Element::label(QStringLiteral("Pagina"), QRectF(160, 1, 30, 5), report::pageNumberMark(), normal));
    return r;
}

} // namespace purchase_orders

} // namespace trelm
