/*
 * Edits one cost line of a payable: its value, cost object, commitment or account, note and
 * accounting history. Typed codes are checked against the same SQL that feeds the pick lists, and
 * picked codes are sent through the same exit handlers. When plano_contas_unificado is 1 the
 * commitment is an account number, and verifica_conta_contabil decides whether the cost object is
 * free, fixed or empty; it also sets objetosDaConta_, which narrows the object list. FormShow
 * loads that setting and must run before the handlers are used.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ControlesDesenhados.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Cost objects linked to the employee who is logged in. USER is the user of the database session,
// so the result depends on the login the connection was opened with.
const char* const kObjetosUsuario = "SELECT OCF.CODIGO_OBJETO_CUSTO FROM TRELM_GER.OBJETO_CUSTO_FUNCIONARIO OCF\n"
                                    "  JOIN TRELM_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n"
                                    " WHERE FU.USERNAME = USER";

// Commitments that may be used by the company, description first and code second; the search asks
// for column 2 and DBEdit3Exit refers to the column names, so both must be kept. The unified form
// takes accounts of the company itself or of the company it is a branch of, and only those without
// child accounts. The other form requires a link to the company through a cost object of the user.
QString sqlEmpenhos(bool unificado)
{
    if (unificado)
        return QStringLiteral(
            "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\" FROM TRELM_GER.EMPENHO E\n"
            "  JOIN TRELM_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
            "  JOIN TRELM_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO\n"
            " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\n"
            "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F\n"
            "                                                          WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
            "   AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA) = 0");
    return QStringLiteral(
               "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\" FROM TRELM_GER.EMPENHO E\n"
               "  JOIN TRELM_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
               "  JOIN TRELM_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA\n"
               " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\n"
               "   AND EC.CODIGO_OBJETO_CUSTO IN (") + QString::fromLatin1(kObjetosUsuario) + QStringLiteral(")");
}

// The object rows of the account whose number is the commitment (rows link the account by its key
// or by its number).
const char* const kObjetosDaConta = "SELECT X.CODIGO_OBJETO_CUSTO FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                                    "  JOIN TRELM_FIS.CONTA_CONTABIL C\n"
                                    "    ON (C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL OR C.CONTA = X.CONTA)\n"
                                    " WHERE C.CONTA = :EMPENHO";

// Cost objects the user may choose, with the code again in column 2. daConta adds the restriction
// to the objects of the account and counts only in the unified form; the other form always ties
// the object to the commitment and the company. The callers pass the same parameters whichever
// text is built.
QString sqlObjetos(bool unificado, bool daConta = false)
{
    if (unificado)
        return QStringLiteral("SELECT /*PRG #4046*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM TRELM_GER.OBJETO_CUSTO O\n"
                              " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (") +
               QString::fromLatin1(kObjetosUsuario) + QStringLiteral(")") +
               (daConta ? QStringLiteral("\n   AND O.CODIGO_OBJETO_CUSTO IN (") + QString::fromLatin1(kObjetosDaConta) + QStringLiteral(")")
                        : QString());
    return QStringLiteral("SELECT /*PRG #4046*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM TRELM_GER.OBJETO_CUSTO O\n"
                          "  JOIN TRELM_GER.EMPENHO_CONTA EC ON EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
                          " WHERE O.ATIVO = 1 AND EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA\n"
                          "   AND O.CODIGO_OBJETO_CUSTO IN (") +
           QString::fromLatin1(kObjetosUsuario) + QStringLiteral(")");
}

} // namespace

// custos holds the line being edited; titulo is only read, for the company of the payable.
TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(dataset::Query& custos, dataset::Query& titulo, QWidget* parent)
    : TF_DetailGrid2(parent)
    , custos_(custos)
    , titulo_(titulo)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    setWindowTitle(QStringLiteral("Distribuição Financeira"));
    resize(620, 380);
    using payables::desenho::botao;
    using payables::desenho::edit;
    using payables::desenho::leitura;
    auto* v = new QVBoxLayout(Corpo);
    auto* f = new QFormLayout();
    DBEdit1 = edit(Corpo, "DBEdit1");
    f->addRow(QStringLiteral("Valor"), DBEdit1);
    v->addLayout(f);
    GroupBox1 = new QGroupBox(QStringLiteral("Destino"), Corpo);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QFormLayout(GroupBox1);
    DBEdit2 = edit(GroupBox1, "DBEdit2");
    b_objeto = botao(GroupBox1, "b_objeto");
    auto* descObjeto = leitura(GroupBox1, "DBText1");
    g->addRow(QStringLiteral("Objeto Custo"), payables::desenho::linha(GroupBox1, {DBEdit2, b_objeto, descObjeto}));
    DBEdit3 = edit(GroupBox1, "DBEdit3");
    b_empenho = botao(GroupBox1, "b_empenho");
    auto* descEmpenho = leitura(GroupBox1, "DBText2");
    LabelEmpenho = new QLabel(QStringLiteral("Empenho"), GroupBox1);
    g->addRow(LabelEmpenho, payables::desenho::linha(GroupBox1, {DBEdit3, b_empenho, descEmpenho}));
    L_Conta_Contabil = new QLabel(GroupBox1);
    L_Conta_Contabil->setObjectName(QStringLiteral("L_Conta_Contabil"));
    g->addRow(QString(), L_Conta_Contabil);
    v->addWidget(GroupBox1);
    DBMemo1 = new QPlainTextEdit(Corpo);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // The note is limited to 500 characters in the control, because a plain text edit has no
    // maximum length of its own.
    payables::desenho::LimitaMemo(DBMemo1, 500);
    v->addWidget(new QLabel(QStringLiteral("Observaçâo"), Corpo));
    v->addWidget(DBMemo1, 1);
    Panelhistorico = new QGroupBox(QStringLiteral("Histórico Contábil"), Corpo);
    Panelhistorico->setObjectName(QStringLiteral("Panelhistorico"));
    auto* h = new QHBoxLayout(Panelhistorico);
    DBEdit4 = edit(Panelhistorico, "DBEdit4");
    btn_historico = botao(Panelhistorico, "btn_historico");
    auto* descHistorico = leitura(Panelhistorico, "DBText3");
    h->addWidget(DBEdit4);
    h->addWidget(btn_historico);
    h->addWidget(descHistorico, 1);
    v->addWidget(Panelhistorico);
    auto* rodape = new QHBoxLayout();
    LabelDistribuido = new QLabel(Corpo);
    LabelDistribuido->setObjectName(QStringLiteral("LabelDistribuido"));
    LabelADistribuir = new QLabel(Corpo);
    LabelADistribuir->setObjectName(QStringLiteral("LabelADistribuir"));
    rodape->addWidget(new QLabel(QStringLiteral("Distribuído"), Corpo));
    rodape->addWidget(LabelDistribuido);
    rodape->addWidget(new QLabel(QStringLiteral("A Distribuir"), Corpo));
    rodape->addWidget(LabelADistribuir);
    rodape->addStretch(1);
    v->addLayout(rodape);
    // Keeps Enter in a field from pressing one of the pick buttons, which Qt would otherwise make
    // auto-default.
    for (QPushButton* b : {b_objeto, b_empenho, btn_historico})
        b->setAutoDefault(false);

    using ui::FieldBinding;
    FieldBinding::numericEdit(DBEdit1, &custos_, QStringLiteral("VALOR"));
    FieldBinding::numericEdit(DBEdit2, &custos_, QStringLiteral("CODIGO_OBJETO_CUSTO"));
    FieldBinding::lineEdit(descObjeto, &custos_, QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    FieldBinding::numericEdit(DBEdit3, &custos_, QStringLiteral("CODIGO_EMPENHO"));
    FieldBinding::lineEdit(descEmpenho, &custos_, QStringLiteral("DESCRICAO_EMPENHO"));
    FieldBinding::memo(DBMemo1, &custos_, QStringLiteral("OBSERVACAO"));
    FieldBinding::numericEdit(DBEdit4, &custos_, QStringLiteral("CODIGO_HISTORICO"));
    FieldBinding::lineEdit(descHistorico, &custos_, QStringLiteral("DESCRICAO_HISTORICO"));
    // The three code fields get handlers that look up their descriptions; the descriptions are
    // shown in read-only boxes bound to the same line.
    DefineOnExit(DBEdit2, [this](QWidget*) { DBEdit2Exit(); });
    DefineOnExit(DBEdit3, [this](QWidget*) { DBEdit3Exit(); });
    DefineOnExit(DBEdit4, [this](QWidget*) { DBEdit4Exit(); });
    connect(b_objeto, &QPushButton::clicked, this, ui::guarded([this] { b_objetoClick(); }));
    connect(b_empenho, &QPushButton::clicked, this, ui::guarded([this] { b_empenhoClick(); }));
    connect(btn_historico, &QPushButton::clicked, this, ui::guarded([this] { btn_historicoClick(); }));
    payables::desenho::LigaF3(DBEdit2, b_objeto);
    payables::desenho::LigaF3(DBEdit3, b_empenho);
    payables::desenho::LigaF3(DBEdit4, btn_historico);
    FirstTabField = DBEdit1;
}

// True only while the line is being inserted or changed; the handlers use it so that passing
// through a field of a viewed line writes nothing.
bool TF_Titulo_Pagar_Detalhe_Custo::emEdicao() const
{
    return custos_.state() == dataset::State::Insert || custos_.state() == dataset::State::Edit;
}

// The totals arrive as finished text; the dialog neither computes nor formats them.
void TF_Titulo_Pagar_Detalhe_Custo::MostraTotais(const QString& distribuido, const QString& aDistribuir)
{
    LabelDistribuido->setText(distribuido);
    LabelADistribuir->setText(aDistribuir);
}

// Sets the dialog up for the current line. The base class goes first, and the button states below
// then replace its own; later steps narrow what earlier ones allowed, so their order matters.
void TF_Titulo_Pagar_Detalhe_Custo::FormShow()
{
    TF_DetailGrid2::FormShow();
    B_Grava->setEnabled(true);
    Grava1->setEnabled(true);
    plano_contas_unificado = BuscaConfig("plano_contas_unificado").toInt();
    // On a line with ORIGEM A the cost object and the commitment cannot be changed.
    const bool adiantamento = custos_.fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("A");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, b_objeto, DBEdit3, b_empenho})
        w->setEnabled(!adiantamento);
    // A previous line may have left the object read-only through verifica_conta_contabil.
    DBEdit2->setReadOnly(false);
    objetosDaConta_ = 0;
    // A new line has no account to show yet; for an existing one the handler finds the account
    // and, if the line is in edit, checks its object as well.
    if (custos_.state() == dataset::State::Insert)
        L_Conta_Contabil->clear();
    else
        DBEdit2Exit();
    const bool unificado = plano_contas_unificado == 1;
    // DBEdit2Exit skips the account check when the object is empty, so it is made here too. It is
    // limited to Edit because the check itself puts the line in edit, which merely viewing it must
    // not do.
    if (unificado && custos_.state() == dataset::State::Edit)
        verifica_conta_contabil(custos_.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value());
    LabelEmpenho->setText(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    L_Conta_Contabil->setVisible(!unificado);
    const db::Result p = Database1().execute(
        QStringLiteral("SELECT /*PRG #6101*/ VALOR_N FROM TRELM_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$_visualiza_historico_titulo_pagar'"));
    // A missing parameter hides the history just as a value other than 1 does.
    Panelhistorico->setVisible(p.rowCount() > 0 && p.value(0, 0).toInt() == 1);
    // With the incoming invoice closed, value and destination are locked.
    GroupBox1->setEnabled(!notaEntradaFechada);
    DBEdit1->setEnabled(!notaEntradaFechada);
    // A payable of a return of goods edits one line at a time: no next line from here.
    B_Novo->setEnabled(!utilizaDevolucao);
    // This comes after the line for returns, which could otherwise enable the button again.
    if (notaEntradaFechada) {
        B_Novo->setEnabled(false);
        B_Grava->setEnabled(false);
    }
    DBEdit1->setFocus();
}

// Checks the typed commitment and writes its description. An empty or disabled field and a line
// not being changed are left alone.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit()
{
    if (!DBEdit3->isEnabled() || DBEdit3->text().trimmed().isEmpty() || !emEdicao())
        return;
    const bool unificado = plano_contas_unificado == 1;
    // The account decides first what happens to the cost object, before the commitment itself is
    // looked up.
    if (unificado)
        verifica_conta_contabil(custos_.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value());
    // The SQL of the pick list is wrapped as a subquery and filtered by the code, so a typed code
    // is accepted exactly when the list would offer it.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT X.\"Descrição\" FROM (") + sqlEmpenhos(unificado) + QStringLiteral(") X WHERE X.") +
            (unificado ? QStringLiteral("\"Conta Contábil\"") : QStringLiteral("\"Código Empenho\"")) + QStringLiteral(" = :CODIGO"),
        db::Params()
            .set(QStringLiteral("EMPRESA"), titulo_.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(), db::FieldType::Float)
            .set(QStringLiteral("CODIGO"), custos_.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value(), db::FieldType::Float));
    if (r.rowCount() == 0) {
        ui::warning(unificado ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada "
                                               "como visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!")
                              : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não "
                                               "estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"));
        DBEdit3->setFocus();
        platform::silentAbort();
    }
    // The code is put before the description: 1234 with the description Fretes gives (1234)
    // Fretes.
    custos_.fieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        .setValue(QStringLiteral("(") + custos_.fieldByName(QStringLiteral("CODIGO_EMPENHO")).asString() + QStringLiteral(") ") +
                  r.value(0, 0).toString());
}

// Does two jobs: checks the cost object when the user can change it, and then, in any state, shows
// the account that results from commitment, company and object. FormShow relies on the second part
// for lines that are only viewed.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit()
{
    const QVariant empresa = titulo_.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    const QVariant empenho = custos_.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
    const QVariant objeto = custos_.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).value();
    // A read-only object was fixed or cleared by the account, so it is not checked as typed input.
    if (DBEdit2->isEnabled() && !DBEdit2->isReadOnly() && !DBEdit2->text().trimmed().isEmpty() && emEdicao()) {
        const bool unificado = plano_contas_unificado == 1;
        if (unificado)
            verifica_conta_contabil(empenho);
        // In the unified form the object is held to the account's own list only when that has more
        // than one entry; with 3 objects linked only those can pass, with none any active object
        // of the user does.
        const db::Result r = Database1().execute(
            QStringLiteral("SELECT X.\"Descrição\" FROM (") + sqlObjetos(unificado, unificado && objetosDaConta_ > 1) +
                QStringLiteral(") X WHERE X.\"Código\" = :CODIGO"),
            db::Params()
                .set(QStringLiteral("EMPRESA"), empresa, db::FieldType::Float)
                .set(QStringLiteral("EMPENHO"), empenho, db::FieldType::Float)
                .set(QStringLiteral("CODIGO"), objeto, db::FieldType::Float));
        if (r.rowCount() == 0) {
            ui::warning(unificado ? QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, "
                                                   "pode não estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro de "
                                                   "Conta Contábil!")
                                  : QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, "
                                                   "pode não estar ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!"));
            DBEdit2->setFocus();
            // The abort also keeps the account label from being refreshed for a refused object.
            platform::silentAbort();
        }
        custos_.fieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).setValue(r.value(0, 0));
    }
    // The database function picks the account number; the label reads number, dash and
    // description, and is emptied when no account is found.
    const db::Result c = Database1().execute(
        QStringLiteral("SELECT C.CONTA || ' - ' || C.DESCRICAO FROM TRELM_FIS.CONTA_CONTABIL C\n"
                       " WHERE C.CONTA = TRELM_FIN.PROCURA_CONTA_EMPENHO(:EMPENHO, :EMPRESA, :OBJETO)\n"
                       " FETCH FIRST 1 ROWS ONLY"),
        db::Params()
            .set(QStringLiteral("EMPENHO"), empenho, db::FieldType::Float)
            .set(QStringLiteral("EMPRESA"), empresa, db::FieldType::Float)
            .set(QStringLiteral("OBJETO"), objeto, db::FieldType::Float));
    L_Conta_Contabil->setText(c.rowCount() > 0 ? c.value(0, 0).toString() : QString());
}

// Only brings the description of the history code; no check is made and nothing is refused.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit()
{
    if (!emEdicao())
        return;
    custos_.fieldByName(QStringLiteral("DESCRICAO_HISTORICO"))
        .setValue(BuscaCampo("TRELM_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO", "",
                             custos_.fieldByName(QStringLiteral("CODIGO_HISTORICO")).value()));
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick()
{
    const bool unificado = plano_contas_unificado == 1;
    if (unificado) {
        verifica_conta_contabil(custos_.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value());
        // The check above disables the button when the account takes no cost object or has a
        // single one; there is nothing left to choose then.
        if (!b_objeto->isEnabled())
            return;
    }
    DBEdit2->setFocus();
    // The same list that DBEdit2Exit checks against, including the restriction by objetosDaConta_,
    // so a picked object is not refused afterwards for being outside it.
    const QVariant escolhido = F_PesquisaGlobal2().Open(
        sqlObjetos(unificado, unificado && objetosDaConta_ > 1), 2, 1, 1, pgWordSearch,
        db::Params()
            .set(QStringLiteral("EMPRESA"), titulo_.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(), db::FieldType::Float)
            .set(QStringLiteral("EMPENHO"), custos_.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value(), db::FieldType::Float));
    if (escolhido.isNull())
        return;
    // A line that was only being viewed goes into edit once something was chosen; a cancelled
    // search leaves it as it was.
    if (!emEdicao())
        custos_.edit();
    custos_.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setValue(escolhido);
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick()
{
    DBEdit3->setFocus();
    // Column 2 of the list, the code, is what the search returns.
    const QVariant escolhido = F_PesquisaGlobal2().Open(
        sqlEmpenhos(plano_contas_unificado == 1), 2, 1, 1, pgWordSearch,
        db::Params().set(QStringLiteral("EMPRESA"), titulo_.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(), db::FieldType::Float));
    if (escolhido.isNull())
        return;
    if (!emEdicao())
        custos_.edit();
    custos_.fieldByName(QStringLiteral("CODIGO_EMPENHO")).setValue(escolhido);
    // The handler applies the account's rules to the cost object and writes the description;
    // without it the old description would stay beside the new code.
    DBEdit3Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick()
{
    DBEdit4->setFocus();
    // The code is the first column in this list, so column 1 is asked for and not 2 as in the
    // other searches.
    const QVariant escolhido = F_PesquisaGlobal2().Open(
        QStringLiteral(" SELECT /*PRG #6101*/ codigo_historico \"Código\", descricao \"Descrição\" FROM trelm_fis.historico order by descricao"), 1,
        2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    if (!emEdicao())
        custos_.edit();
    custos_.fieldByName(QStringLiteral("CODIGO_HISTORICO")).setValue(escolhido);
    // The line keeps the history's key beside its code, so the key is looked up from the code just
    // chosen.
    custos_.fieldByName(QStringLiteral("ID_HISTORICO"))
        .setValue(BuscaCampo("TRELM_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "", escolhido));
    DBEdit4Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick()
{
    // The exit handling runs before the tests, because it can still change the line or abort the
    // save.
    ExecutaOnExit();
    // A line cannot be saved without a commitment. DBEdit3Exit lets an empty field pass, so the
    // save is where it is refused.
    if (DBEdit3->text().trimmed().isEmpty()) {
        ui::information(QStringLiteral("Cadastre um empenho válido!"));
        DBEdit3->setFocus();
        return;
    }
    // Applied once more so that the line is saved with the object its account calls for: the only
    // one, the chosen one or none.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(custos_.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value());
    TF_DetailGrid2::B_GravaClick();
}

int TF_Titulo_Pagar_Detalhe_Custo::PerguntaGravar()
{
    // A line of a return of goods is kept or dropped: there is no staying in the dialog.
    if (utilizaDevolucao)
        return ui::messageBox(QStringLiteral("Dados alterados. Deseja gravar o registro?"), QString(), ui::Icon::Question,
                              ui::Yes | ui::No);
    return TF_DetailGrid2::PerguntaGravar();
}

// Applies the account's rules to the cost object of the line. An account with cost centre and one
// linked object fixes that object; with none or several the user chooses; an account without cost
// centre, or one not found for the company, clears the object and locks it. The line is put in
// edit, so this must not be called just to show it.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const QVariant& codigo_empenho)
{
    // The DECODE returns the object only when exactly one row is linked: a single row with object
    // 40 gives 40, rows with 40 and 41 give null. The rows are matched by the account's key or by
    // its number.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT /*PRG #4046*/ C.CONTA CODIGO_EMPENHO, NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,\n"
                       "       (SELECT COUNT(*) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                       "         WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL OR X.CONTA = C.CONTA) POSSUI_OBJETO_CUSTO,\n"
                       "       (SELECT DECODE(COUNT(*), 1, MAX(X.CODIGO_OBJETO_CUSTO)) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                       "         WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL OR X.CONTA = C.CONTA) CODIGO_OBJETO_CUSTO,\n"
                       "       C.CODIGO_CONTA_CONTABIL, C.CONTA\n"
                       "  FROM TRELM_FIS.CONTA_CONTABIL C\n"
                       " WHERE C.CONTA = :CODIGO_EMPENHO\n"
                       "   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F\n"
                       "                                                                WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n"
                       " FETCH FIRST 1 ROWS ONLY"),
        db::Params()
            .set(QStringLiteral("CODIGO_EMPENHO"), codigo_empenho, db::FieldType::Float)
            .set(QStringLiteral("CODIGO_EMPRESA"), titulo_.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(), db::FieldType::Float));
    const bool centroCusto = r.rowCount() > 0 && r.value(0, 1).toInt() == 1;
    // Kept for DBEdit2Exit and b_objetoClick, which restrict their list when it is above 1.
    objetosDaConta_ = r.rowCount() > 0 ? r.value(0, 2).toInt() : 0;
    if (!emEdicao())
        custos_.edit();
    // The field is made read-only and not disabled, so its content can still be selected;
    // DBEdit2Exit tests the same property to skip its check.
    const auto trava = [this](bool travado) {
        DBEdit2->setReadOnly(travado);
        b_objeto->setEnabled(!travado);
    };
    if (centroCusto && objetosDaConta_ == 1) {
        const QVariant objeto = r.value(0, 3);
        custos_.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setValue(objeto);
        custos_.fieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
            .setValue(BuscaCampo("TRELM_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "", objeto));
        trava(true);
    } else if (centroCusto) {
        // Lines with ORIGEM A were locked by FormShow and must stay so.
        if (custos_.fieldByName(QStringLiteral("ORIGEM")).asString() != QLatin1String("A")) {
            DBEdit2->setEnabled(true);
            trava(false);
        }
    } else {
        // An object left from a previous account would not fit this one, so code and description
        // go together.
        custos_.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).clear();
        custos_.fieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).clear();
        trava(true);
    }
}

} // namespace trelm
