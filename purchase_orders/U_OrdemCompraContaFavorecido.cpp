/*
 * Edits the payee bank account held in the current row of a dataset passed in by the opener. The
 * inputs are bound to that row's fields, the search buttons and exit handler write to the same
 * fields, and saving reads them back, so the row, not the widgets, is the shared state. Saving
 * flushes the bindings, checks the account, finds or registers it for the owner entity and links
 * its id to the row, with those writes in one transaction. Outside edit or insert state, saving
 * only checks the account and closes.
 */
#include "purchase_orders/U_OrdemCompraContaFavorecido.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "purchase_orders/Adiantamentos.h"
#include "purchase_orders/Desenho.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using namespace purchase_orders;
using desenho::edit;
using desenho::pesquisa;
using desenho::t;

namespace {
// Accented literals such as "Atenção" have to be decoded as UTF-8; read as Latin-1, each accented
// letter would become two characters.
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

// Creates the widgets first, since the bindings and connections further down need them. The
// dataset must outlive the window, because the handlers go on using it after construction.
TF_OrdemCompraContaFavorecido::TF_OrdemCompraContaFavorecido(TF_OrdemCompraDetalhe& editor, dataset::Query& contas)
    : TFormulario(&editor)
    , Editor(editor)
    , Q_AcertoContasBancarias(contas)
{
    setObjectName(QStringLiteral("F_OrdemCompraContaFavorecido"));
    setWindowTitle(t("Contas Bancárias do Favorecido"));
    setKeyPreview({});
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    auto* botoes = new QHBoxLayout(barra);
    botoes->setContentsMargins(0, 0, 0, 0);
    B_Grava = NovoBotao(barra, QStringLiteral("B_Grava"), t("&Grava"), t("Gravar e fechar a tela"), [this] { B_GravaClick(); });
    B_Sair = NovoBotao(barra, QStringLiteral("B_Sair"), t("&Sair"), t("Fechar a janela"), [this] { B_SairClick(); });
    botoes->addWidget(B_Grava);
    botoes->addWidget(B_Sair);
    botoes->addStretch();
    raiz->addWidget(barra);

    GB_Favorecido = new QGroupBox(t(" Favorecido "), this);
    GB_Favorecido->setObjectName(QStringLiteral("GB_Favorecido"));
    auto* g = new QGridLayout(GB_Favorecido);
    edtBanco = edit(GB_Favorecido, "edtBanco", 60);
    btnBanco = pesquisa(GB_Favorecido, "btnBanco", "Pesquisa Bancos");
    edtNomeBanco = edit(GB_Favorecido, "edtNomeBanco", 0, true);
    edtAgencia = edit(GB_Favorecido, "edtAgencia", 70);
    edtDigitoAgencia = edit(GB_Favorecido, "edtDigitoAgencia", 30);
    edtConta = edit(GB_Favorecido, "edtConta", 110);
    edtDigitoConta = edit(GB_Favorecido, "edtDigitoConta", 30);
    rdgTipoConta = desenho::grupoRadio(GB_Favorecido, "rdgTipoConta", "Tipo", {"Conta Corrente", "Conta Poupança"}, GrupoTipoConta);
    rdgTipoFavorecido = desenho::grupoRadio(GB_Favorecido, "rdgTipoFavorecido", "Tipo Favorecido",
                                            {"Pessoa Jurídica", "Pessoa Física"}, GrupoTipoFavorecido);
    edtFavorecido = edit(GB_Favorecido, "edtFavorecido");
    lblCnpjCpf = new QLabel(t("CNPJ"), GB_Favorecido);
    lblCnpjCpf->setObjectName(QStringLiteral("lblCnpjCpf"));
    edtCnpjCpf = edit(GB_Favorecido, "edtCnpjCpf", 160);
    btnConta = pesquisa(GB_Favorecido, "btnConta", "Pesquisa Bancos");
    // Current grid row. The last widget of each row carries the l++, so a widget added to a row
    // has to go before that one.
    int l = 0;
    g->addWidget(new QLabel(t("Banco"), GB_Favorecido), l, 0);
    g->addWidget(edtBanco, l, 1);
    g->addWidget(btnBanco, l, 2);
    g->addWidget(edtNomeBanco, l, 3);
    g->addWidget(btnConta, l++, 4);
    g->addWidget(new QLabel(t("Agência"), GB_Favorecido), l, 0);
    g->addWidget(edtAgencia, l, 1);
    g->addWidget(new QLabel(t("Dígito"), GB_Favorecido), l, 2);
    g->addWidget(edtDigitoAgencia, l++, 3);
    g->addWidget(new QLabel(t("Conta"), GB_Favorecido), l, 0);
    g->addWidget(edtConta, l, 1);
    g->addWidget(new QLabel(t("Dígito"), GB_Favorecido), l, 2);
    g->addWidget(edtDigitoConta, l++, 3);
    g->addWidget(rdgTipoConta, l, 0, 1, 2);
    g->addWidget(rdgTipoFavorecido, l++, 2, 1, 3);
    g->addWidget(new QLabel(t("Nome"), GB_Favorecido), l, 0);
    g->addWidget(edtFavorecido, l++, 1, 1, 4);
    g->addWidget(lblCnpjCpf, l, 0);
    g->addWidget(edtCnpjCpf, l++, 1, 1, 2);
    raiz->addWidget(GB_Favorecido);

    dataset::Query* q = &contas;
    using ui::FieldBinding;
    FieldBinding::numericEdit(edtBanco, q, QStringLiteral("CODIGO_BANCO"));
    FieldBinding::lineEdit(edtNomeBanco, q, QStringLiteral("DESCRICAO"));
    FieldBinding::lineEdit(edtAgencia, q, QStringLiteral("AGENCIA"));
    FieldBinding::lineEdit(edtDigitoAgencia, q, QStringLiteral("DIGITO_AGENCIA"));
    FieldBinding::lineEdit(edtConta, q, QStringLiteral("CONTA"));
    FieldBinding::lineEdit(edtDigitoConta, q, QStringLiteral("DIGITO_CONTA"));
    // Values pair with the radio buttons by position: "Conta Corrente" is "1" and "Conta Poupança"
    // is "2". B_GravaClick tests for the same "2".
    FieldBinding::radioGroup(GrupoTipoConta, rdgTipoConta, q, QStringLiteral("TIPO_CONTA"),
                             {QStringLiteral("1"), QStringLiteral("2")});
    // Same pairing by position, "J" for a company and "F" for a person; rdgTipoFavorecidoClick
    // compares the field with "F".
    FieldBinding::radioGroup(GrupoTipoFavorecido, rdgTipoFavorecido, q, QStringLiteral("TIPO_PESSOA_FAVORECIDO"),
                             {QStringLiteral("J"), QStringLiteral("F")});
    FieldBinding::lineEdit(edtFavorecido, q, QStringLiteral("FAVORECIDO"));
    FieldBinding::lineEdit(edtCnpjCpf, q, QStringLiteral("CNPJ_CPF_FAVORECIDO"));

    connect(btnBanco, &QToolButton::clicked, this, ui::guarded([this] { btnBancoClick(); }));
    connect(btnConta, &QToolButton::clicked, this, ui::guarded([this] { btnContaClick(); }));
    connect(GrupoTipoFavorecido, &QButtonGroup::idClicked, this, ui::guarded([this] { rdgTipoFavorecidoClick(); }));
    DefineOnExit(edtBanco, [this](QWidget*) { edtBancoExit(); });
    desenho::ligaF3(edtBanco, btnBanco);
    resize(520, 300);
}

QVariant TF_OrdemCompraContaFavorecido::entidade() const
{
    return Editor.lista().MainTable->fieldByName(QStringLiteral("ID_ENTIDADE_PROPRIETARIO")).value();
}

// Pushes what the inputs hold into the row, so that text typed in a control that still has the
// focus is not missed by a save. The search is recursive because the bindings are children of the
// individual inputs, not of the window.
void TF_OrdemCompraContaFavorecido::escreveTudo()
{
    for (auto* b : findChildren<ui::FieldBinding*>())
        b->write();
}

// Fills the bank name from the bank code. It also serves both search buttons, and does nothing
// unless the row is being edited or inserted.
void TF_OrdemCompraContaFavorecido::edtBancoExit()
{
    dataset::Query& q = Q_AcertoContasBancarias;
    if (q.state() != dataset::State::Edit && q.state() != dataset::State::Insert)
        return;
    // The lookup reads the field, not the text, so the typed code is written first. The search
    // buttons set the field before coming here and so rely on the input already showing the new
    // code.
    if (auto* b = edtBanco->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        b->write();
    const QVariant banco = q.fieldByName(QStringLiteral("CODIGO_BANCO")).value();
    // An empty code and 0 are both refused before the lookup, and DESCRICAO then keeps its
    // previous value.
    if (banco.isNull() || banco.toLongLong() == 0) {
        ui::error(u("Este Banco não existe!"));
        return;
    }
    q.fieldByName(QStringLiteral("DESCRICAO")).setValue(BuscaCampo("TRELM_FIN.BANCO", "NOME", "CODIGO_BANCO", "", banco.toString()));
}

void TF_OrdemCompraContaFavorecido::btnBancoClick()
{
    edtBanco->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(PesquisaBanco(), 1, 2, 3, pgWordSearch);
    if (escolhido.isNull())
        return;
    // The exit handler is called directly so that the bank name follows the chosen code at once,
    // without waiting for the user to leave the input.
    Q_AcertoContasBancarias.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(escolhido);
    edtBancoExit();
}

// Copies an account chosen among those of the owner entity into the row; with no choice the row
// stays untouched.
void TF_OrdemCompraContaFavorecido::btnContaClick()
{
    const std::optional<ContaEscolhida> e = EscolheContaFavorecido(entidade(), true);
    if (!e)
        return;
    dataset::Query& q = Q_AcertoContasBancarias;
    // TIPO_CONTA goes in as text because its radio binding works with the strings "1" and "2"; a
    // null type stays null.
    const auto set = [&](const char* campo, const QVariant& v) { q.fieldByName(QString::fromLatin1(campo)).setValue(v); };
    set("FAVORECIDO", e->conta.nome);
    set("CNPJ_CPF_FAVORECIDO", e->conta.cnpjCpf);
    set("CODIGO_BANCO", e->conta.banco);
    // Must follow the write of CODIGO_BANCO, from which it looks up the bank name.
    edtBancoExit();
    set("ID_CONTA_CORRENTE_ENTIDADE", e->idConta);
    set("AGENCIA", e->conta.agencia);
    set("DIGITO_AGENCIA", e->conta.digitoAgencia);
    set("CONTA", e->conta.conta);
    set("DIGITO_CONTA", e->conta.digitoConta);
    set("TIPO_CONTA", e->conta.tipoConta.isNull() ? QVariant() : QVariant(e->conta.tipoConta.toString()));
    set("TIPO_PESSOA_FAVORECIDO", e->conta.tipoPessoa);
    if (dataset::Field* f = q.findField(QStringLiteral("CNPJ_CPF_FAVORECIDO")))
        f->editMask = e->mascaraCnpjCpf;
    // Setting the payee type from code is not a user click, so the label and mask are refreshed by
    // hand, after the type field has its new value.
    rdgTipoFavorecidoClick();
}

// Works from the field, not from the clicked button. Only "F" selects CPF; "J", an empty value or
// anything else gives the CNPJ label and mask.
void TF_OrdemCompraContaFavorecido::rdgTipoFavorecidoClick()
{
    const bool fisica =
        Q_AcertoContasBancarias.fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).asString() == QLatin1String("F");
    lblCnpjCpf->setText(fisica ? t("CPF") : t("CNPJ"));
    if (dataset::Field* f = Q_AcertoContasBancarias.findField(QStringLiteral("CNPJ_CPF_FAVORECIDO")))
        f->editMask = BuscaConfig(fisica ? "MASCARA_CPF" : "MASCARA_CNPJ").toString();
}

// Refusals leave through silentAbort, which must not return: accept() is then not reached and the
// window stays open with the data as typed.
void TF_OrdemCompraContaFavorecido::B_GravaClick()
{
    dataset::Query& q = Q_AcertoContasBancarias;
    escreveTudo();
    ContaBancaria c;
    c.banco = q.fieldByName(QStringLiteral("CODIGO_BANCO")).value();
    c.agencia = q.fieldByName(QStringLiteral("AGENCIA")).asString();
    c.digitoAgencia = q.fieldByName(QStringLiteral("DIGITO_AGENCIA")).asString();
    c.conta = q.fieldByName(QStringLiteral("CONTA")).asString();
    c.digitoConta = q.fieldByName(QStringLiteral("DIGITO_CONTA")).asString();
    const QString tipoConta = q.fieldByName(QStringLiteral("TIPO_CONTA")).asString();
    // Gives 2 for "2" or for text such as "Poupança", and 1 for everything else, an empty field
    // included.
    c.tipoConta = tipoConta == QLatin1String("2") || tipoConta.startsWith(u("Poup")) ? 2 : 1;
    c.tipoPessoa = q.fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).asString();
    c.nome = q.fieldByName(QStringLiteral("FAVORECIDO")).asString();
    c.cnpjCpf = q.fieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO")).asString();
    if (!ValidaContaFavorecido(c.agencia, c.conta, c.banco.toDouble(), entidade().toDouble())) {
        ui::warning(u(kContaFavorecidoInativa), u("Atenção"));
        platform::silentAbort();
    }
    if (q.state() == dataset::State::Edit || q.state() == dataset::State::Insert) {
        // A returned value is a refusal with its message; an empty optional lets the save go on.
        if (const std::optional<RecusaAdiantamento> r = VerificaContaFavorecido(c)) {
            ui::warning(r->mensagem);
            platform::silentAbort();
        }
        // Every write of the link runs after its checks, in one transaction.
        db::TransactionScope tx(Database1());
        // An account already registered for the entity is reused and only has its CNPJ/CPF
        // updated; a null result means there is none, so one is registered. Either way conta ends
        // up holding the id to link.
        QVariant conta = ContaRegistrada(entidade(), c);
        if (conta.isNull())
            conta = RegistraConta(entidade(), c, false);
        else
            AtualizaCnpjConta(conta, c.cnpjCpf);
        // Has to be set before post() so that the link is saved with the row.
        q.fieldByName(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE")).setValue(conta);
        AtualizaContaFornecedor(entidade(), c);
        // The payee type goes on the linked account only.
        DefineTipoPessoaConta(conta, c.tipoPessoa);
        // The row is sent inside the same transaction as the account writes, so both are committed
        // together. commitUpdates() comes after tx.commit(), so the dataset treats its changes as
        // settled only once the database has them.
        q.post();
        q.applyUpdates();
        tx.commit();
        q.commitUpdates();
    }
    accept();
}

// Nothing here cancels the row: values already written to its fields stay there, and the opener
// decides whether to keep them.
void TF_OrdemCompraContaFavorecido::B_SairClick() { reject(); }

} // namespace trelm
