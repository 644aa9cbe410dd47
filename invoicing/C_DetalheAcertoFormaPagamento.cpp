/*
 * Builds the payment-line editor and keeps its controls, the host's query and the looked-up
 * descriptions in step. A code picked in a search is written to the line and then goes through the
 * same exit handler as a typed one, so lookups and checks live in one place. The handlers write
 * fields through poe and finish by refreshing the labels from the line. FormShow has to run before
 * the account search, because it reads the setting that decides which accounts are offered.
 * Derived editors supply the company and may replace the due date and the proposed account.
 */
#include "invoicing/C_DetalheAcertoFormaPagamento.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/Desenho.h"
#include "invoicing/PagamentoAcertoSQL.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

namespace trelm {

namespace sql = invoicing::pagamento_acerto_sql;

namespace {
// Binds the value as Float whatever type the QVariant holds, so codes read from a field and codes
// returned by a search are passed alike.
db::Params numero(const char* nome, const QVariant& valor)
{
    db::Params p;
    p.set(nome, valor, db::FieldType::Float);
    return p;
}
} // namespace

// Keeps just a pointer to the host's query, which therefore has to outlive the form. The virtual
// hooks are not called here, since during construction they would not reach the derived editor;
// they wait for the handlers.
TCF_DetalheAcertoFormaPagamento::TCF_DetalheAcertoFormaPagamento(dataset::Query* linhas, QWidget* parent, const QString& tag,
                                                                 const QString& tagContas)
    : TF_DetailGrid5(parent)
    , linhas_(linhas)
    , tag_(tag)
    , tagContas_(tagContas)
{
    setObjectName(QStringLiteral("F_DetalheAcertoFormaPagamento"));
    setWindowTitle(QStringLiteral("Detalhes da Forma de Pagamento"));
    resize(560, 250);
    Q_EspecieTitulo = invoicing::NovaConsulta(this, "Q_EspecieTitulo", sql::EspeciesTitulo(tag_));

    auto* g = new QGridLayout(Corpo);
    // Returns the label because row 5 needs it later: FormShow changes its text with the
    // chart-of-accounts setting.
    auto linha = [&](int l, const char* titulo) {
        auto* r = new QLabel(QString::fromUtf8(titulo), Corpo);
        g->addWidget(r, l, 0);
        return r;
    };
    auto edicao = [&](const char* nome, int largura) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(largura);
        return e;
    };
    auto botao = [&](const char* nome, const char* dica) {
        auto* b = new QToolButton(Corpo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QString::fromUtf8(dica));
        return b;
    };
    linha(0, "Forma Pagamento");
    DBEdit1 = edicao("DBEdit1", 80);
    SpeedButton12 = botao("SpeedButton12", "Pesquisa Forma Pagamento");
    L_FormaPagamento = new QLabel(Corpo);
    L_FormaPagamento->setObjectName(QStringLiteral("L_FormaPagamento"));
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(SpeedButton12, 0, 2);
    g->addWidget(L_FormaPagamento, 0, 3);
    linha(1, "Espécie Título");
    CB_EspecieTitulo = new QComboBox(Corpo);
    CB_EspecieTitulo->setObjectName(QStringLiteral("CB_EspecieTitulo"));
    g->addWidget(CB_EspecieTitulo, 1, 1, 1, 2);
    linha(2, "Vencimento");
    DBDateEdit1 = new QDateEdit(Corpo);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    g->addWidget(DBDateEdit1, 2, 1, 1, 2);
    linha(3, "Porcentagem");
    DBEdit3 = edicao("DBEdit3", 100);
    g->addWidget(DBEdit3, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), Corpo), 3, 2);
    linha(4, "Valor");
    DBEdit4 = edicao("DBEdit4", 130);
    g->addWidget(DBEdit4, 4, 1, 1, 2);
    L_Conta = linha(5, "Empenho");
    L_Conta->setObjectName(QStringLiteral("L_Conta"));
    DBEdit2 = edicao("DBEdit2", 100);
    SpeedButton1 = botao("SpeedButton1", "Pesquisa Empenho");
    L_Empenho = new QLabel(Corpo);
    L_Empenho->setObjectName(QStringLiteral("L_Empenho"));
    g->addWidget(DBEdit2, 5, 1);
    g->addWidget(SpeedButton1, 5, 2);
    g->addWidget(L_Empenho, 5, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(6, 1);

    // The species combo has no binding. FormShow selects its entry from the line, and
    // EspecieEscolhida hands the choice back to whoever saves it.
    ui::FieldBinding::lineEdit(DBEdit1, linhas_, QStringLiteral("CODIGO_FORMA_PAGAMENTO"));
    ui::FieldBinding::dateEdit(DBDateEdit1, linhas_, QStringLiteral("DATA"));
    ui::FieldBinding::numericEdit(DBEdit3, linhas_, QStringLiteral("PERCENTAGEM"));
    ui::FieldBinding::numericEdit(DBEdit4, linhas_, QStringLiteral("VALOR"));
    ui::FieldBinding::lineEdit(DBEdit2, linhas_, QStringLiteral("CODIGO_EMPENHO"));
    connect(SpeedButton12, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton12Click(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(); }));
    DefineOnExit(DBEdit1, [this](QWidget*) { DBEdit1Exit(); });
    DefineOnExit(DBEdit2, [this](QWidget*) { DBEdit2Exit(); });
    // Widget scope makes F3 fire just for the edit that has the focus, so the two shortcuts do not
    // compete within the window. The key clicks the matching button and so follows the same path
    // as the mouse.
    for (QLineEdit* e : {DBEdit1, DBEdit2}) {
        QToolButton* pesquisa = e == DBEdit1 ? SpeedButton12 : SpeedButton1;
        auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), e, nullptr, nullptr, Qt::WidgetShortcut);
        connect(f3, &QShortcut::activated, pesquisa, &QToolButton::click);
    }
}

// A field the host's query lacks is skipped silently, which lets hosts with different columns
// share the form. It does not put the query into edit state; the search handlers do that before
// calling it.
void TCF_DetalheAcertoFormaPagamento::poe(const char* nome, const QVariant& valor)
{
    if (dataset::Field* f = linhas_->findField(QString::fromLatin1(nome)))
        f->setValue(valor);
}

// A missing field reads as a null value, which converts to 0 or to empty text in the callers.
QVariant TCF_DetalheAcertoFormaPagamento::campo(const char* nome) const
{
    dataset::Field* f = linhas_->findField(QString::fromLatin1(nome));
    return f ? f->value() : QVariant();
}

// Reads the descriptions from the line itself, so it has to run after they have been written
// there.
void TCF_DetalheAcertoFormaPagamento::mostraDescricoes()
{
    L_FormaPagamento->setText(campo("Forma Pagamento").toString());
    L_Empenho->setText(MostraDescricaoConta() ? campo("Empenho").toString() : QString());
}

void TCF_DetalheAcertoFormaPagamento::FormShow()
{
    TF_DetailGrid5::FormShow();
    Q_EspecieTitulo->close();
    Q_EspecieTitulo->open();
    CB_EspecieTitulo->clear();
    for (int i = 0; i < Q_EspecieTitulo->recordCount(); ++i)
        CB_EspecieTitulo->addItem(Q_EspecieTitulo->valueAt(i, QStringLiteral("CODIGO_ESPECIE")).toString(),
                                  Q_EspecieTitulo->valueAt(i, QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")));
    // A line without a species shows an empty combo instead of the first entry.
    const QVariant especie = campo("SEQUENCIAL_ESPECIE_TITULO");
    CB_EspecieTitulo->setCurrentIndex(especie.isNull() ? -1 : CB_EspecieTitulo->findData(especie.toDouble()));
    // findData compares variants and can miss when the stored type differs from double, so a
    // second pass compares the numbers. A species absent from the list leaves the combo empty.
    if (CB_EspecieTitulo->currentIndex() < 0 && !especie.isNull())
        for (int i = 0; i < CB_EspecieTitulo->count(); ++i)
            if (CB_EspecieTitulo->itemData(i).toDouble() == especie.toDouble())
                CB_EspecieTitulo->setCurrentIndex(i);
    // When an existing line is changed, the date is open for form code 99 alone. DBEdit1Exit
    // applies the same rule when the code changes.
    if (linhas_->state() == dataset::State::Edit) {
        const bool digitado = campo("CODIGO_FORMA_PAGAMENTO").toDouble() == 99;
        DBDateEdit1->setReadOnly(!digitado);
        DBDateEdit1->setEnabled(digitado);
    }
    // Captured before the user types, so a derived editor can compare the new amount and
    // percentage with the old ones.
    valor_anterior = campo("VALOR").toDouble();
    porcentagem_anterior = campo("PERCENTAGEM").toDouble();
    plano_contas_unificado = BuscaConfig("plano_contas_unificado").toInt();
    L_Conta->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    mostraDescricoes();
}

QVariant TCF_DetalheAcertoFormaPagamento::EspecieEscolhida() const
{
    return CB_EspecieTitulo->currentIndex() < 0 ? QVariant() : CB_EspecieTitulo->currentData();
}

// The day count starts from the database's date, not the workstation's. The answer comes as text
// and has to be in dd/MM/yyyy form; other text gives an invalid QDate.
QDate TCF_DetalheAcertoFormaPagamento::Vencimento(int dias)
{
    db::Params p;
    p.set("DIAS", dias, db::FieldType::Integer);
    const QString texto = Database1().execute(sql::DataBanco(tag_), p).value(0, 0).toString();
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

void TCF_DetalheAcertoFormaPagamento::SpeedButton12Click()
{
    DBEdit1->setFocus();
    // A null or empty answer means nothing was chosen, and the line is left untouched.
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql::PesquisaFormaPagamento(tag_), 1, 2, 1, pgSingle);
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    // A line that is just being browsed is opened for editing before the field is set; an insert
    // or edit under way continues.
    if (linhas_->state() == dataset::State::Browse)
        linhas_->edit();
    poe("CODIGO_FORMA_PAGAMENTO", escolhido);
    DBEdit1Exit();
}

// Code 99 opens the date for typing. Another known code sets the date from its day count and locks
// it: 30 days calls Vencimento(30). An unknown code clears the description but leaves the date as
// it was.
void TCF_DetalheAcertoFormaPagamento::DBEdit1Exit()
{
    const QVariant codigo = campo("CODIGO_FORMA_PAGAMENTO");
    if (codigo.isNull() || codigo.toDouble() == 0)
        return;
    const db::Result forma = Database1().execute(sql::FormaPagamento(tag_), numero("CODIGO_FORMA_PAGAMENTO", codigo));
    poe("Forma Pagamento", forma.rowCount() ? forma.value(0, 0) : QVariant());
    // Stays empty both for an unknown form and for one without a day count. The due date then
    // treats the latter as 0 days, while EmpenhoProposto can still tell empty from 0.
    std::optional<double> dias;
    if (forma.rowCount() && !forma.value(0, 1).isNull())
        dias = forma.value(0, 1).toDouble();
    if (codigo.toDouble() != 99) {
        if (forma.rowCount()) {
            // With a null QTime, QDateTime takes midnight of a valid date.
            poe("DATA", QDateTime(Vencimento(int(dias.value_or(0))), QTime()));
            DBDateEdit1->setReadOnly(true);
            DBDateEdit1->setEnabled(false);
            CB_EspecieTitulo->setFocus();
        }
    } else {
        DBDateEdit1->setReadOnly(false);
        DBDateEdit1->setEnabled(true);
    }
    // The account is proposed for any code typed: an unknown form counts as paid in cash.
    if (const std::optional<double> conta = EmpenhoProposto(dias)) {
        // A proposal replaces the account already on the line; with none, as by default, that
        // account stays.
        poe("CODIGO_EMPENHO", *conta);
        const db::Result e = Database1().execute(sql::Empenho(tag_), numero("CODIGO_EMPENHO", *conta));
        poe("Empenho", e.rowCount() ? e.value(0, 0) : QVariant());
    }
    mostraDescricoes();
}

void TCF_DetalheAcertoFormaPagamento::SpeedButton1Click()
{
    DBEdit2->setFocus();
    db::Params p;
    p.set("GRUPO_EMPENHO", BuscaConfig("GRUPO_EMPENHO"), db::FieldType::Float);
    // The company parameter is added under the same condition that is passed to PesquisaEmpenho,
    // so the statement and its parameters have to change together.
    if (plano_contas_unificado == 1)
        p.set("CODIGO_EMPRESA", Empresa(), db::FieldType::Float);
    const QVariant escolhido =
        F_PesquisaGlobal5().Open(sql::PesquisaEmpenho(plano_contas_unificado == 1, tagContas_), 1, 2, 1, pgSingle, QString(), p);
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    if (linhas_->state() == dataset::State::Browse)
        linhas_->edit();
    poe("CODIGO_EMPENHO", escolhido);
    DBEdit2Exit();
}

// Looks up the account and refuses one that is inactive or not enabled for finance. An unknown
// code clears the description and is not refused.
void TCF_DetalheAcertoFormaPagamento::DBEdit2Exit()
{
    const QVariant codigo = campo("CODIGO_EMPENHO");
    if (codigo.isNull() || codigo.toString().isEmpty())
        return;
    const db::Result e = Database1().execute(sql::Empenho(tag_), numero("CODIGO_EMPENHO", codigo));
    // For code 0 the description already on the line is kept.
    if (codigo.toDouble() != 0)
        poe("Empenho", e.rowCount() ? e.value(0, 0) : QVariant());
    mostraDescricoes();
    if (e.rowCount() == 0)
        return;
    // Inactive is tested first, so an account failing both tests gets that message. A null flag
    // converts to 0 and is refused too.
    const char* recusa = e.value(0, 1).toDouble() != 1   ? "Empenho Desativado!!"
                         : e.value(0, 2).toDouble() != 1 ? "Empenho não ativado para Financeiro!!"
                                                         : nullptr;
    if (recusa) {
        ui::warning(QString::fromUtf8(recusa));
        DBEdit2->setFocus();
        // Stops the action that led here after the message, with the focus already back on the
        // account.
        platform::silentAbort();
    }
}

} // namespace trelm
