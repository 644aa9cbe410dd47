/*
 * Provides number, date and entity-code fields, with the lookups behind the codes. NovaLinhaCodigo
 * builds a row of edit, search button and name label, and leaves connecting the button's click to
 * the caller. SaiCodigoEntidade checks a typed code and fills in name and id through the pointers
 * of CodigoEntidade; EscolheCodigoEntidade takes the code from a pick list and runs the same
 * check. A code of 0 stands for all entities.
 */
#include "framework/forms/CamposPesquisa.h"

#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace trelm {

namespace {

// Whether an entity has a relationship of a type (QUANTIDADE). :ID_ENTIDADE, :ID_TIPO_ENTIDADE.
const char* const kSqlRelacionamento =
    "SELECT COUNT(*) QUANTIDADE FROM TRELM_VEN.RELACIONAMENTO_ENTIDADE\n"
    " WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE";
// The entities of a relationship type, for the pick list. :ID_TIPO_ENTIDADE.
const char* const kSqlEntidades =
    "SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ\n"
    "  FROM TRELM_VEN.ENTIDADE E\n"
    "  JOIN TRELM_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
    " WHERE R.ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE";

// A cleared date field shows nothing: its minimum date stands for "no date".
const QDate kSemData(1900, 1, 1);

} // namespace

QLineEdit* NovoCampoNumero(QWidget* pai, const QString& nome)
{
    auto* e = new QLineEdit(QStringLiteral("0"), pai);
    e->setObjectName(nome);
    // The limit of nine digits keeps the number within the validator's int range.
    e->setValidator(new QIntValidator(0, 999999999, e));
    e->setMaximumWidth(90);
    return e;
}

QDateEdit* NovoCampoData(QWidget* pai, const QString& nome)
{
    auto* e = new QDateEdit(pai);
    e->setObjectName(nome);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    e->setMinimumDate(kSemData);
    // Qt shows this text in place of the minimum date, and only if it is not empty, hence the
    // space. A new QDateEdit starts at 01/01/2000, so the field looks blank only after
    // DefineDataDoCampo is given an invalid date.
    e->setSpecialValueText(QStringLiteral(" "));
    return e;
}

// Maps the placeholder back: 01/01/1900 is returned as an invalid QDate, so that day cannot be
// used as a real date.
QDate DataDoCampo(const QDateEdit* campo)
{
    const QDate d = campo->date();
    return d == kSemData ? QDate() : d;
}

void DefineDataDoCampo(QDateEdit* campo, const QDate& data) { campo->setDate(data.isValid() ? data : kSemData); }

QWidget* NovaLinhaCodigo(QWidget* pai, const QString& nome, const QString& dica, QLineEdit*& campo, QLabel*& rotulo,
                         QToolButton*& botao)
{
    auto* linha = new QWidget(pai);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    campo = NovoCampoNumero(linha, QStringLiteral("E_") + nome);
    botao = new QToolButton(linha);
    botao->setObjectName(QStringLiteral("B_") + nome);
    botao->setText(QStringLiteral("..."));
    botao->setToolTip(dica);
    // Clicking the button leaves the keyboard focus where it was.
    botao->setFocusPolicy(Qt::NoFocus);
    auto* f3 = new QAction(campo);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    // Limits F3 to the edit that has the focus, so several such rows in one window do not compete
    // for the key.
    f3->setShortcutContext(Qt::WidgetShortcut);
    campo->addAction(f3);
    QObject::connect(f3, &QAction::triggered, botao, &QToolButton::click);
    rotulo = new QLabel(QStringLiteral("<Todos>"), linha);
    rotulo->setObjectName(QStringLiteral("L_Nome") + nome);
    rotulo->setMinimumWidth(220);
    h->addWidget(campo);
    h->addWidget(botao);
    h->addWidget(rotulo, 1);
    return linha;
}

// Blank or non-numeric text gives 0, which SaiCodigoEntidade reads as no restriction.
qlonglong NumeroCodigo(const QLineEdit* campo) { return campo->text().trimmed().toLongLong(); }

// Returns true only for a code whose entity has the relationship type in c.tipo; both 0 and a
// refused code return false.
bool SaiCodigoEntidade(const CodigoEntidade& c)
{
    const qlonglong codigo = NumeroCodigo(c.campo);
    if (codigo == 0) {
        c.nome->setText(QStringLiteral("<Todos>"));
        return false;
    }
    c.nome->setText(BuscaCampo("TRELM_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", codigo).toString());
    *c.id = BuscaCampo("TRELM_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", "", codigo).toLongLong();
    db::Params p;
    p.set(QStringLiteral("ID_ENTIDADE"), *c.id, db::FieldType::Integer)
        .set(QStringLiteral("ID_TIPO_ENTIDADE"), *c.tipo, db::FieldType::Integer);
    const db::Result r = Database1().execute(QString::fromUtf8(kSqlRelacionamento), p, c.campo->objectName());
    // COUNT(*) yields one row even without matches, so the value can be read directly. On zero the
    // code and id go back to 0 and the focus returns to the field.
    if (r.value(0, 0).toLongLong() == 0) {
        ui::information(c.invalido);
        c.campo->setText(QStringLiteral("0"));
        c.nome->clear();
        *c.id = 0;
        c.campo->setFocus();
        return false;
    }
    return true;
}

bool EscolheCodigoEntidade(const CodigoEntidade& c)
{
    c.campo->setFocus();
    db::Params p;
    p.set(QStringLiteral("ID_TIPO_ENTIDADE"), *c.tipo, db::FieldType::Integer);
    const QVariant escolhido =
        F_PesquisaGlobal5().Open(QString::fromUtf8(kSqlEntidades), 1, 2, 1, pgWordSearch, QString(), p);
    // A null choice leaves the field and its name unchanged.
    if (escolhido.isNull())
        return false;
    c.campo->setText(QString::number(escolhido.toLongLong()));
    // Setting the text from code does not emit editingFinished, so the check is called here. Its
    // result is ignored: true means a code was picked, not that it was accepted.
    SaiCodigoEntidade(c);
    return true;
}

} // namespace trelm
