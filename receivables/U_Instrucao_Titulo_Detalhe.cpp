/*
 * Lets the clerk complete the pending row of an instruction list before it is kept. FormShow
 * stamps the server's date on that row and loads its complement and observation into the controls.
 * B_OKClick checks the complement against the instruction's argument type, writes the texts back
 * to the same row and closes with mrOk. The dialog works straight on the caller's query, so that
 * query must stay alive and positioned on the pending row while the window is open.
 */
#include "receivables/U_Instrucao_Titulo_Detalhe.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace trelm {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(dataset::Query& instrucoes, QWidget* parent)
    : TFilter(parent)
    , instrucoes_(instrucoes)
{
    setObjectName(QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    setWindowTitle(u("Detalhes Instrução"));
    B_OK->setShortcut(QKeySequence(Qt::Key_Insert));
    B_Cancela->setShortcut(QKeySequence(Qt::Key_Escape));
    auto* f = new QFormLayout(Corpo);
    DBEdit1 = new QLineEdit(Corpo);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(30);
    f->addRow(QStringLiteral("Complemento"), DBEdit1);
    DBMemo1 = new QPlainTextEdit(Corpo);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setMinimumSize(420, 120);
    f->addRow(u("Observação"), DBMemo1);
    DBDateEdit1 = NovoCampoData(Corpo, QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setEnabled(false);
    f->addRow(QStringLiteral("Data"), DBDateEdit1);
}

void TF_Instrucao_Titulo_Detalhe::PreparaComplemento(const QString& mascara, bool habilitado, bool somenteLeitura)
{
    // The mask goes in before any text: FormShow then loads the row's complement through it.
    DBEdit1->setInputMask(mascara);
    DBEdit1->setEnabled(habilitado);
    DBEdit1->setReadOnly(somenteLeitura);
}

void TF_Instrucao_Titulo_Detalhe::FormShow()
{
    // The instruction's date is the server's, whatever the station's clock says.
    const QDate hoje = DataServidor().date();
    // The date goes to the row as soon as the window shows, not on OK. Its control is disabled, so
    // nothing typed here can change it.
    instrucoes_.fieldByName(QStringLiteral("DATA")).setValue(QDateTime(hoje, QTime(0, 0)));
    DBDateEdit1->setDate(hoje);
    DBEdit1->setText(instrucoes_.fieldByName(QStringLiteral("COMPLEMENTO")).asString());
    DBMemo1->setPlainText(instrucoes_.fieldByName(QStringLiteral("OBSERVACAO")).asString());
    DBEdit1->setFocus();
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick()
{
    const QString complemento = DBEdit1->text();
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT TIPO_COMPLEMENTO FROM TRELM_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO"),
        db::Params().set(QStringLiteral("CODIGO"), instrucoes_.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value(),
                         db::FieldType::Float));
    // No row for the code, or a null type, gives an empty string, and then neither check below
    // applies.
    const QString tipo = r.rowCount() ? r.value(0, 0).toString().toUpper() : QString();
    // Only a leading minus is looked for, after trimming: " -15" is refused, while other text
    // passes this test.
    if (tipo == QLatin1String("N") && complemento.trimmed().startsWith(QLatin1Char('-'))) {
        ui::error(u("Não são permitidos valores negativos!"));
        DBEdit1->setFocus();
        return;
    }
    if (tipo == QLatin1String("D")) {
        bool valida = true;
        try {
            // The database does the parsing, so the complement has to suit its DD/MM/YYYY rule; a
            // failure arrives as an exception and becomes the message below.
            Database1().execute(QStringLiteral("SELECT TO_DATE(:DATA, 'DD/MM/YYYY') FROM DUAL"),
                                db::Params().set(QStringLiteral("DATA"), complemento.trimmed()));
        } catch (const std::exception&) {
            valida = false;
        }
        if (!valida) {
            ui::error(u("Data inválida. Por favor, verifique!"));
            DBEdit1->setFocus();
            return;
        }
    }
    // A complement the clerk could not edit stays in the row as it was, rather than being replaced
    // by the control's masked text. Both writes come after the checks, so a refused complement
    // leaves these two fields untouched.
    if (DBEdit1->isEnabled() && !DBEdit1->isReadOnly())
        instrucoes_.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(complemento);
    // Text beyond 1024 characters is cut here.
    instrucoes_.fieldByName(QStringLiteral("OBSERVACAO")).setValue(DBMemo1->toPlainText().left(1024));
    done(ui::mrOk);
}

void TF_Instrucao_Titulo_Detalhe::B_CancelaClick() { done(ui::mrCancel); }

} // namespace trelm
