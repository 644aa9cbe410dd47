// "&Enviar" of the order list: the order's printout as a PDF e-mailed to the rancher from the
// buyer's mailbox of the company, with the mail password asked (and remembered, enciphered, in
// the company's mail settings only when the buyer ticks it).

#include "framework/login/U_AutenticaSenha.h"
#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "platform/mail/SendMail.h"
#include "platform/report/Renderer.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/RelatorioOrdemCompra.h"
#include "purchase_orders/U_OrdemCompra.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace trelm {

using namespace purchase_orders;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace

// Works as a chain of early returns: checks and questions first, then the PDF, the send and, last,
// the update. A stop at any step before the update leaves the company's stored mail settings as
// they were.
void TF_OrdemCompra::b_enviarClick()
{
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    const QVariant ordem = MainTable->fieldByName(u("Número Ordem Compra")).value();
    if (ui::messageBox(u("Deseja enviar a Ordem de Compra ") + ordem.toString() + u(" por e-mail ao Fornecedor?"),
                       u("Atenção"), ui::Icon::Warning, ui::Yes | ui::No) != ui::mrYes)
        return;
    const DadosRelatorioOrdem dados = CarregaDadosRelatorio(ordem);
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    // Values are read below by column position, so a column added in the middle shifts every index
    // after it. The rancher comes by LEFT JOIN: an order without one still brings the company's
    // row, with a null address that the check further down refuses. NVL makes an unset flag read
    // as 0, off.
    const db::Result r = Database1().execute(
        u("SELECT E.CODIGO_EMPRESA, E.SMTP, E.PORTA, NVL(E.POSSUI_CONEXAO_SEGURA_SSL, 0), E.POP3, E.E_MAIL_COMPRADOR,"
          "  NVL(E.UTILIZA_AUTENTICACAO_SERVIDOR, 0), NVL(E.GRAVAR_SENHA_AUTENTICACAO, 0), E.SENHA_AUTENTICACAO,"
          "  E.RAZAO_SOCIAL, P.E_MAIL"
          "  FROM TRELM_PEC.ORDEM_COMPRA_GADO O"
          "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
          "  LEFT JOIN TRELM_VEN.ENTIDADE P ON P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO"
          " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        p, QStringLiteral("Q_Relatorio"));
    if (r.rowCount() == 0)
        return;
    const QString assunto = u("Referente à Ordem de Compra ") + ordem.toString();
    const QString corpo = u("Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente a Ordem de Compra ") +
                          ordem.toString();
    // Trimmed, so an address of blanks alone counts as not configured.
    const QString comprador = r.value(0, 5).toString().trimmed();
    if (comprador.isEmpty()) {
        ui::error(u("É necessário configurar o mail do comprador."));
        return;
    }
    // Only a stored 1 means the password is to be remembered; the prompt is filled with the saved
    // one just in that case.
    bool lembrar = r.value(0, 7).toInt() == 1;
    QString senha = mail::Decrypt(r.value(0, 8).toString());
    const int autenticacao = r.value(0, 6).toInt();
    // Only 1 asks for the password. The prompt starts from the company's saved choice, and closing
    // it without Autenticou set ends the send with nothing written.
    if (autenticacao == 1) {
        std::unique_ptr<TF_AutenticaSenha> prompt(new TF_AutenticaSenha(this));
        prompt->edtEmail->setText(comprador);
        prompt->cbGravaSenha->setChecked(lembrar);
        if (lembrar)
            prompt->edtSenha->setText(senha);
        ui::showModal(*prompt);
        if (!prompt->Autenticou)
            return;
        // What was typed and ticked replaces the stored values, both for the send and for the
        // update at the end.
        lembrar = prompt->cbGravaSenha->isChecked();
        senha = prompt->edtSenha->text();
    } else {
        // With no prompt nobody has ticked the box, so the update below writes GRAVAR as 0.
        lembrar = false;
    }
    const QString pecuarista = r.value(0, 10).toString().trimmed();
    if (pecuarista.isEmpty()) {
        ui::error(u("É necessário configurar o mail do fornecedor ") + r.value(0, 9).toString() + u("."));
        return;
    }
    // The attachment keeps the name the message names, in a folder of this send alone (two users
    // or windows sending at once never share it), removed once the mail is gone.
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        ui::error(u("Não foi possível criar a pasta temporária do anexo."));
        return;
    }
    // The PDF lives in pasta, which must outlast the Enviar call: its destructor removes the
    // folder on the failure return as well as after a good send.
    const QString arquivo = pasta.filePath(QStringLiteral("ORDEM_COMPRA.PDF"));
    report::writePdf(ImpressaoOrdemCompra(dados), arquivo);
    QString erro;
    int enviado = 0;
    // A std::exception leaves enviado at 0, so it ends in the same messages as a refused send
    // instead of escaping from the click handler.
    try {
        enviado = mail::Enviar(r.value(0, 1).toString(), r.value(0, 4).toString(), comprador, r.value(0, 1).toString(),
                               r.value(0, 2).toString(), comprador, senha, comprador, QString(), pecuarista, assunto,
                               arquivo, corpo, autenticacao, r.value(0, 3).toInt(), QStringLiteral("text/plain"), 0, 1,
                               &erro);
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    // Leaving here means a password used in a failed send does not replace the stored one.
    if (enviado != 1) {
        ui::error(u("Problemas no envio do e-mail..."));
        ui::error(u("Problemas no envio do e-mail do fornecedor ..."));
        return;
    }
    // The password is kept where the prompt reads it, and only when the buyer asked for it.
    db::Params g;
    g.set(QStringLiteral("CODIGO_EMPRESA"), r.value(0, 0), db::FieldType::Integer);
    // Flag and password are rewritten together after each good send, so unticking the box also
    // overwrites a password kept earlier.
    g.set(QStringLiteral("GRAVAR"), lembrar ? 1 : 0, db::FieldType::Integer);
    g.set(QStringLiteral("SENHA"), lembrar ? mail::Encrypt(senha) : QString(), db::FieldType::String);
    Database1().execute(QStringLiteral("UPDATE TRELM_FIS.EMPRESA SET GRAVAR_SENHA_AUTENTICACAO = :GRAVAR,"
                                       " SENHA_AUTENTICACAO = :SENHA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                        g, QStringLiteral("b_enviarClick"));
}

} // namespace trelm
