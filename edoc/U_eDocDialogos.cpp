/*
 * Builds the small dialogs of the e-document window and carries out what each one confirms. The
 * constructors lay out the fields; the work is done in the handlers of the confirming buttons,
 * which reach the base class's own handler or close the dialog once their checks are done.
 * Observations go to the program's own database in one transaction, for the documents the window
 * reports as selected at that moment. The NFS-e key goes to a second database, through a session
 * opened just for that update. The number check and the receipts dialog store nothing: the first
 * compares, the second leaves its choice in public members for the caller.
 */
#include "edoc/U_eDocDialogos.h"

#include "edoc/JanelasEdoc.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/Settings.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

// ---- observations -------------------------------------------------------------------------

TF_eDocObservacao::TF_eDocObservacao(TF_eDoc& janela, const QString& tipo, const QString& texto, QWidget* parent)
    : TF_Single_Form5(parent), janela_(janela), tipo_(tipo)
{
    setObjectName(QStringLiteral("F_eDocObservacao"));
    setWindowTitle(QStringLiteral("Observações"));
    B_Grava = NovoBotao(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"),
                        [this] { B_GravaClick(); });
    auto* v = new QVBoxLayout(Corpo);
    DBMemo1 = new QPlainTextEdit(Corpo);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setPlainText(texto);
    v->addWidget(DBMemo1);
    resize(560, 360);
}

void TF_eDocObservacao::FormShow()
{
    TF_Single_Form5::FormShow();
    // A cancelled document's observations are only read.
    dataset::Query* notas = janela_.selecionarNFe();
    // Row 0 of the selection decides for the whole text. With no query, a closed one or one
    // without rows the test is false and the memo stays editable. It is evaluated at each showing,
    // so it follows the selection of the moment.
    DBMemo1->setReadOnly(notas && notas->isActive() && !notas->isEmpty()
                         && notas->valueAt(0, QStringLiteral("SITUACAO")).toString() == QLatin1String("C"));
    // The cursor goes to the end so that typing adds to the existing text instead of landing in
    // front of it.
    DBMemo1->moveCursor(QTextCursor::End);
}

void TF_eDocObservacao::B_GravaClick()
{
    gravaObservacoes();
    close();
}

// Turns the kind into the ids, the UPDATE and the question that grava needs. The statements differ
// in table and column but all bind the same :OBSERVACOES and :ID, so grava need not know the kind.
// "mdf" has a branch of its own; "ne" and the remaining kinds share the invoice ids and part only
// at the table.
bool TF_eDocObservacao::gravaObservacoes()
{
    QVariantList ids;
    if (tipo_ == QLatin1String("ct")) {
        // The CT-e ids are not taken from the query the selection call returns: key 1 is emptied,
        // the selection is run for the tab in view, and the ids are read back from key 1. Without
        // the emptying, ids left there by an earlier use would be updated too.
        LimpaClausulaIn(1);
        janela_.abaMostrando(janela_.TabSheetViagem) ? janela_.selecionarCTeViagem() : janela_.selecionarCTeAvulso();
        const db::Result r = Database1().execute(QStringLiteral("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 1"));
        for (int i = 0; i < r.rowCount(); ++i)
            ids << r.value(i, 0);
        return grava(ids, QStringLiteral("BEGIN UPDATE TRELM_FIS.CTE SET OBSERVACOES_GERAIS = :OBSERVACOES WHERE ID_CTE = :ID; END;"),
                     QStringLiteral("ID_CTE"),
                     QStringLiteral("Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas "
                                    "CTe´s selecionadas.\rCofirma a operação?"));
    }
    if (tipo_ == QLatin1String("mdf")) {
        dataset::Query* manifestos = janela_.selecionarMDFe();
        // The null test sits in the loop condition, so a missing selection gives an empty id list
        // instead of a crash; the invoice loop below does the same.
        for (int i = 0; manifestos && i < manifestos->recordCount(); ++i)
            ids << manifestos->valueAt(i, QStringLiteral("ID_MDFE"));
        return grava(ids,
                     QStringLiteral("BEGIN UPDATE TRELM_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :OBSERVACOES WHERE ID_MDFE = :ID; END;"),
                     QStringLiteral("ID_MDFE"),
                     QStringLiteral("Atenção! Existe mais de uma MDFe selecionada. Esta observação será aplicada em todas "
                                    "MDFe´s selecionadas.\rCofirma a operação?"));
    }
    dataset::Query* notas = janela_.selecionarNFe();
    for (int i = 0; notas && i < notas->recordCount(); ++i)
        ids << notas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL"));
    const QString pergunta = QStringLiteral("Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada "
                                            "em todas NFe´s selecionadas.\rCofirma a operação?");
    if (tipo_ == QLatin1String("ne"))
        return grava(ids, QStringLiteral("BEGIN UPDATE TRELM_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = :OBSERVACOES "
                                         "WHERE ID_NOTA_FISCAL = :ID; END;"),
                     QStringLiteral("ID_NOTA_FISCAL"), pergunta);
    return grava(ids, QStringLiteral("BEGIN UPDATE TRELM_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :OBSERVACOES "
                                     "WHERE ID_NOTA_FISCAL = :ID; END;"),
                 QStringLiteral("ID_NOTA_FISCAL"), pergunta);
}

// Writes the memo's text to every id with the given statement. A single id is written without a
// question; from two on the user must answer Yes, and No is the preset button. An empty list asks
// nothing, updates nothing and still returns true.
bool TF_eDocObservacao::grava(const QVariantList& ids, const QString& sql, const QString&, const QString& pergunta)
{
    if (ids.size() > 1
        && ui::messageBox(pergunta, QStringLiteral("Atenção"), ui::Icon::Warning, ui::Yes | ui::No, ui::No) != ui::mrYes)
        return false;
    try {
        db::Session& s = Database1();
        db::TransactionScope t(s);
        // The text is the same for each id, and the commit waits for the whole loop: if the third
        // of five updates throws, the first two are not kept either.
        for (const QVariant& id : ids) {
            db::Params p;
            p.set(QStringLiteral("OBSERVACOES"), DBMemo1->toPlainText(), db::FieldType::Memo);
            p.set(QStringLiteral("ID"), id, db::FieldType::Float);
            s.execute(sql, p);
        }
        t.commit();
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("Problemas ao gravar Observações!\r") + QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

// ---- number confirmation ------------------------------------------------------------------

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(QWidget* parent)
    : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_eDocValidaNumeroNota"));
    setWindowTitle(QStringLiteral("Formulário de Confirmação"));
    auto* v = new QVBoxLayout(Corpo);
    auto* caixa = new QGroupBox(QStringLiteral("Informe o Número da Nota"), Corpo);
    auto* f = new QFormLayout(caixa);
    edtNumero = new QLineEdit(caixa);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    f->addRow(QStringLiteral("Número"), edtNumero);
    v->addWidget(caixa);
}

// Confirms when the typed number equals v_numero_nota, which the caller sets before showing the
// dialog; it starts at 0. Each failed check returns before the base handler is called.
void TF_eDocValidaNumeroNota::SpeedButton2Click()
{
    const QString texto = edtNumero->text().trimmed();
    if (texto.isEmpty()) {
        ui::error(QStringLiteral("É necessário informar o número da Nota!"));
        edtNumero->setFocus();
        return;
    }
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    if (!ok) {
        ui::error(QStringLiteral("'%1' não é um número válido.").arg(texto));
        edtNumero->setFocus();
        return;
    }
    // Compared as numbers, not as text: with 1205 expected, "01205" passes and "1206" is refused.
    if (numero != v_numero_nota) {
        // Format 'f' with no decimals shows the expected number in full; the default format would
        // turn 1234567 into 1.23457e+06.
        ui::error(QStringLiteral("O Número de Documento informado (%1) não corresponde com a Sequencia correta de "
                                 "Numeração das Notas (%2). Por favor, verifique!")
                      .arg(texto, QString::number(v_numero_nota, 'f', 0)));
        return;
    }
    TFilter5::SpeedButton2Click();
}

// ---- NFS-e key ----------------------------------------------------------------------------

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(QWidget* parent)
    : TFilter(parent)
{
    setObjectName(QStringLiteral("F_eDocSetaChaveNFSe"));
    setWindowTitle(QStringLiteral("Informe Chave NFSe"));
    auto* v = new QVBoxLayout(Corpo);
    auto* explicacao = new QLabel(
        QStringLiteral("É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por algum "
                       "motivo a prefeitura não retornou essa chave da nota que é composta por 8 letras separadas por um "
                       "hifen, por exemplo: ABCD-XYZW"),
        Corpo);
    explicacao->setWordWrap(true);
    v->addWidget(explicacao);
    auto* f = new QFormLayout;
    edtChave = new QLineEdit(Corpo);
    edtChave->setObjectName(QStringLiteral("edtChave"));
    // Upper-cases while the user types. textEdited is not emitted for setText, so the handler does
    // not call itself. setText also moves the cursor to the end, hence the saved position: without
    // it, correcting a letter in the middle would throw the user to the end.
    connect(edtChave, &QLineEdit::textEdited, edtChave, [this](const QString& t) {
        const int pos = edtChave->cursorPosition();
        edtChave->setText(t.toUpper());
        edtChave->setCursorPosition(pos);
    });
    f->addRow(QStringLiteral("Informe Chave Consultada na Prefeitura"), edtChave);
    edNFSe = new QLineEdit(Corpo);
    edNFSe->setObjectName(QString::fromLatin1(edoc::kCampoNumeroNFSe));
    // Disabled because the number is filled in by code, not typed; B_OKClick refuses to go on
    // while it is empty.
    edNFSe->setEnabled(false);
    f->addRow(QStringLiteral("NFSe"), edNFSe);
    v->addLayout(f);
}

void TF_eDocSetaChaveNFSe::B_OKClick()
{
    // Reset first, so that linhasAlteradas gives 0 after an early return or an exception, not the
    // count of an earlier OK.
    linhas_ = 0;
    const QString chave = edtChave->text().trimmed();
    const QString nfse = edNFSe->text().trimmed();
    // The key is checked by its trimmed length alone: ABCDXYZW passes with 8 characters, ABCDXYZ
    // does not.
    if (chave.size() < 8 || nfse.isEmpty()) {
        ui::information(QStringLiteral("Informe a chave!"));
        return;
    }
    const platform::Settings& cfg = platform::Settings::instance();
    // A missing server setting and an empty one are treated alike: both throw before a connection
    // is tried, and the exception goes on to the caller. User and password fall back to an empty
    // text.
    const auto servidor = cfg.value("TRELM_EDOCNFSE_SERVIDOR");
    if (!servidor || servidor->empty())
        throw std::runtime_error("O banco de dados do Manager eDoc (TRELM_EDOCNFSE_SERVIDOR) não está configurado.");
    db::Session edoc;
    edoc.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(*servidor),
                    QStringLiteral("USER NAME=") + QString::fromStdString(cfg.value("TRELM_EDOCNFSE_USUARIO", "")),
                    QStringLiteral("PASSWORD=") + QString::fromStdString(cfg.value("TRELM_EDOCNFSE_SENHA", ""))});
    edoc.open();
    // Read once, so that the protocol text and the authorisation date cannot fall on different
    // days around midnight.
    const QDate hoje = QDate::currentDate();
    db::Params p;
    // The key is stored inside a longer protocol text: ABCD-XYZW becomes "ABCD-XYZW_", then today
    // as dd/MM/yyyy, then the fixed tail. The midnight in that tail agrees with startOfDay in
    // HOJE.
    p.set(QStringLiteral("PROTOCOLO"), chave + QLatin1Char('_') + hoje.toString(QStringLiteral("dd/MM/yyyy"))
                                           + QStringLiteral(" 00:00:00_1_2705101"),
          db::FieldType::String);
    p.set(QStringLiteral("HOJE"), hoje.startOfDay(), db::FieldType::DateTime);
    // The same number is bound twice: NRPS finds the rows and NNOTA is written into them as the
    // invoice number.
    p.set(QStringLiteral("NNOTA"), nfse, db::FieldType::String);
    p.set(QStringLiteral("NRPS"), nfse, db::FieldType::String);
    // Autocommit: the manager's database keeps each change as it is made.
    const db::Result r = edoc.execute(
        QStringLiteral("UPDATE \"TspdNFSe\" SET \"nprotocolo\" = :PROTOCOLO, \"dtautorizacao\" = :HOJE, "
                       "\"nnota\" = :NNOTA, \"codverificacao\" = '', \"situacao\" = 'ENVIADA' "
                       "WHERE \"nrps\" = :NRPS AND \"situacao\" = 'REJEITADA'"),
        p);
    // The update looks for REJEITADA and sets ENVIADA, so a second OK with the same number matches
    // nothing and ends in the warning below.
    linhas_ = int(r.rowsAffected());
    if (linhas_ == 0) {
        // Saying the key was applied when nothing changed would hide a wrong number.
        ui::warning(QStringLiteral("Nenhuma NFSe rejeitada com o número %1 foi encontrada no Manager eDoc. Nenhuma "
                                   "chave foi aplicada.")
                        .arg(nfse));
        return;
    }
    ui::information(QStringLiteral("Ok, chave aplicada!"));
    TFilter::B_OKClick();
}

// ---- receipts -----------------------------------------------------------------------------

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(QWidget* parent)
    : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_eDoc_Impressao_Comprovantes"));
    setWindowTitle(QStringLiteral("Impressão Comprovantes"));
    B_Imprime->setText(QStringLiteral("Im&prime"));
    // The base may have given the body its layout already.
    auto* v = qobject_cast<QBoxLayout*>(Corpo->layout());
    if (!v)
        v = new QVBoxLayout(Corpo);
    chkComprovanteEntrega = new QCheckBox(QStringLiteral("Comprovante de Entrega"), Corpo);
    chkRelacaoCanhotos = new QCheckBox(QStringLiteral("Relação de Canhotos"), Corpo);
    chkComprovanteEntrega->setChecked(true);
    chkRelacaoCanhotos->setChecked(true);
    v->addWidget(chkComprovanteEntrega);
    v->addWidget(chkRelacaoCanhotos);
    // Both buttons lead to escolhe and differ only in the flag; the printing is left to whoever
    // opened the dialog.
    EventoImprimeFilho = [this] { escolhe(false); };
    EventoVisualizaFilho = [this] { escolhe(true); };
}

void TF_eDoc_Impressao_Comprovantes::FormShow()
{
    TF_Print_Form5::FormShow();
    // Each showing starts as not chosen, so closing the window without a choice cannot pass for an
    // earlier acceptance.
    setResult(QDialog::Rejected);
    vVisualiza = false;
}

void TF_eDoc_Impressao_Comprovantes::escolhe(bool visualiza)
{
    if (!chkComprovanteEntrega->isChecked() && !chkRelacaoCanhotos->isChecked()) {
        ui::warning(QStringLiteral("Não foi selecionado uma opção para impressão!"));
        return;
    }
    // Set before done, since the caller reads it once the dialog has finished. With both boxes
    // clear this point is not reached and the dialog stays open.
    vVisualiza = visualiza;
    done(QDialog::Accepted);
}

} // namespace trelm
