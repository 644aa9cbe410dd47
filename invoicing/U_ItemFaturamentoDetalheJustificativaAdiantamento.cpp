/*
 * Asks why pending advances were left out of a settlement and stores the answer as a log row. The
 * parent window learns the outcome only through its gravouJustificativa flag: showing the form
 * lowers it, and a committed insert raises it just before the form closes. Cancelling or failing
 * therefore both leave it false.
 */
#include "invoicing/U_ItemFaturamentoDetalheJustificativaAdiantamento.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace trelm {

TF_ItemFaturamentoDetalheJustificativaAdiantamento::TF_ItemFaturamentoDetalheJustificativaAdiantamento(TF_ItemFaturamentoDetalhe* detalhe)
    : TF_Single_Form5(detalhe)
    , detalhe_(detalhe)
{
    setObjectName(QStringLiteral("F_ItemFaturamentoDetalheJustificativaAdiantamento"));
    setWindowTitle(QStringLiteral("Justificativa Adiantamento Acerto"));
    resize(520, 260);
    B_Sair->setText(QStringLiteral("&Cancelar"));
    b_Confirmar = NovoBotao(ToolBar1, QStringLiteral("b_Confirmar"), QStringLiteral("C&onfirmar"),
                            QStringLiteral("Confirma gravação da justificativa"), [this] { b_ConfirmarClick(); });
    auto* l = new QVBoxLayout(Corpo);
    l->addWidget(new QLabel(QStringLiteral("Existem adiantamentos pendentes que não foram incluídos no acerto. Justifique:"), Corpo));
    M_Justificativa = new QPlainTextEdit(Corpo);
    M_Justificativa->setObjectName(QStringLiteral("M_Justificativa"));
    l->addWidget(M_Justificativa, 1);
    // The log keeps at most 400 characters.
    connect(M_Justificativa, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = M_Justificativa->toPlainText();
        if (t.size() > 400) {
            // setPlainText fires textChanged again, but 400 characters no longer exceed the limit,
            // so the nested call ends at once. It also sends the cursor to the start, hence the
            // move to the end: a paste of 450 keeps the first 400.
            M_Justificativa->setPlainText(t.left(400));
            M_Justificativa->moveCursor(QTextCursor::End);
        }
    });
}

void TF_ItemFaturamentoDetalheJustificativaAdiantamento::FormShow()
{
    M_Justificativa->clear();
    // Lowered on each showing, so an answer saved earlier does not count for this one.
    detalhe_->gravouJustificativa = false;
}

void TF_ItemFaturamentoDetalheJustificativaAdiantamento::b_ConfirmarClick()
{
    const QString texto = M_Justificativa->toPlainText();
    // A text of two characters or fewer keeps the form open and writes nothing.
    if (texto.size() < 3) {
        ui::messageBox(QStringLiteral("É necessário informar uma justificativa contendo ao menos 3 caracteres."),
                       QStringLiteral("Atenção!"), ui::Icon::Warning);
        M_Justificativa->setFocus();
        return;
    }
    try {
        db::TransactionScope transacao(Database1());
        db::Params p;
        p.set("ID_LOG_ADIANTAMENTO", ProximoSequencial("TRELM_PEC.SQ_LOG_ADIANTAMENTO"), db::FieldType::Float);
        // The settlement is the one currently loaded in the header window, read at the moment of
        // confirming.
        p.set("ID_ACERTO", detalhe_->Cabecalho()->Q_Acerto->fieldByName(QStringLiteral("ID_ACERTO")).value(), db::FieldType::Float);
        p.set("JUSTIFICATIVA", texto, db::FieldType::String);
        Database1().execute(invoicing::item_acerto_sql::InsereLogAdiantamento(), p);
        transacao.commit();
    } catch (const std::exception& e) {
        // The rethrow skips the two lines below, so after a failure the flag stays false and the
        // form is not closed from here.
        throw std::runtime_error("Erro ao gravar justificativa no banco de dados: \r" + std::string(e.what()));
    }
    detalhe_->gravouJustificativa = true;
    close();
}

} // namespace trelm
