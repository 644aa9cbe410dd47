// The CT-e through the manager: the CT-e tab's entry and selection, the send rules, the batch and
// the one-by-one send, the answers applied to the CT-e, resolve and discard, the service status
// and the mode, the XML export and the e-mail re-send.

#include "edoc/ConsultasEdoc.h"
#include "edoc/RetornoCTe.h"
#include "edoc/Tx2.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QUrl>

namespace trelm {

namespace {

// Separates the lines of the messages built in this unit; the value is a lone carriage return, not
// a line feed.
const QChar kQuebra = QChar(13);
const QColor kVerde(0, 128, 0);

// The selection query is created on this same connection, so a COMMIT run through here also
// commits whatever else that session has pending.
db::Session& sessao() { return Database1(); }

// Returns the set by value, so a caller can add its own parameters to the copy before executing.
// The name must stay ID_CTE, because the statements bind by name.
db::Params doCTe(double idCte)
{
    db::Params p;
    p.set(QStringLiteral("ID_CTE"), idCte, db::FieldType::Float);
    return p;
}

using edoc::executaBloco;

// One answer of a send read and applied; an error, of the reading as of the applying, writes the
// CT-e's mode again (its own error ignored), goes to the log in red and lets the send go on. The
// one-by-one send applies an authorisation only: any other answer leaves the CT-e in processing,
// unlogged, until it is resolved.
void aplicaRespostaCTe(TF_eDoc& janela, edoc::TCTe& cte, edoc::TRetornoManager& retorno,
                       const std::function<edoc::TRetornoManager()>& le, bool umAUm)
{
    // Calling le() inside the try is what makes a failed read follow the same path as a failed
    // write. The caller's retorno is replaced only once an answer is accepted, so after a loop it
    // holds the last accepted answer and not the last one received.
    try {
        const edoc::TRetornoManager lido = le();
        if (umAUm && lido.situacao != QLatin1String("A"))
            return;
        retorno = lido;
        // The false says that this is a send and not a resolve: an answer "D" then stores its XML
        // but leaves the situation alone. The database is updated before the result is shown, so a
        // failed update never shows as a success in the log.
        janela.atualizarSituacaoCTe(retorno, false);
        janela.exibirResultadoCTe(retorno);
        if (umAUm)
            janela.exibirLog(QString(), Qt::black);
    } catch (const std::exception& e) {
        try {
            janela.setarFormaEmissaoCTe(cte);
        } catch (const std::exception&) {
        }
        janela.exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

// Percent encoding leaves only ASCII bytes, so reading them back as Latin-1 loses nothing. Needed
// for values placed in a query string, where a "&" or a space would otherwise break the parameter
// apart.
QString codifica(const QString& texto) { return QString::fromLatin1(QUrl::toPercentEncoding(texto)); }

} // namespace

// ---- entry and selection ------------------------------------------------------------------------

bool TF_eDoc::abreCTe(bool mostrar)
{
    // The SQL has to be in place before the query is opened below, and the open has to come before
    // the issuer is read from its first row.
    Q_Cte->setSql(edoc::SqlCTe());
    btnExportarExcel->setVisible(false);
    gbGerenciador->setVisible(true);
    btnDocumentos->setVisible(true);
    btnCertificados->setVisible(false);
    btnTermoCompromisso->setVisible(false);
    btnComprovantes->setVisible(false);
    lblImprime->setText(QStringLiteral("DACTE"));
    // The manager's cookie carries the first CT-e's issuer.
    Q_Cte->close();
    Q_Cte->open();
    // With no CT-e at all the issuer stays a null variant; reading row 0 of an empty query is
    // avoided.
    const QVariant cnpj = Q_Cte->isEmpty() ? QVariant() : Q_Cte->valueAt(0, QStringLiteral("EMITENTE_CNPJ"));
    return abreEntrada(TabSheetCTe, Q_Cte, cnpj, QStringLiteral("cte"),
                       [this] {
                           // A column missing from the query is skipped, so the SQL can drop one
                           // of the three without breaking the entry.
                           for (const char* campo : {"VALOR_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"})
                               if (dataset::Field* f = Q_Cte->findField(QString::fromLatin1(campo)))
                                   f->displayFormat = QStringLiteral("#,0.00");
                           // Fills the mode list that getFormaEmissaoCTe later reads by position.
                           carregarModosCTe();
                       },
                       mostrar);
}

void TF_eDoc::gerenciarCTe()
{
    if (!abreCTe(true))
        ui::warning(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
}

dataset::Query* TF_eDoc::selecionarCTe()
{
    // Key 1 is the CHAVE that validarSelecaoEnvioCTe counts over in TRELM.CLAUSULA_IN. It is
    // emptied before the new selection is written, because rows left from an earlier one would be
    // checked as if they were still selected.
    LimpaClausulaIn(1);
    if (abaNaLinha(TabSheetCTe))
        selecionarCTeAvulso();
    else
        selecionarCTeViagem();
    // Reopening comes last, so that the query is read after the new selection has been recorded.
    return reabreCTeSelecionado();
}

dataset::Query* TF_eDoc::reabreCTeSelecionado()
{
    // Created on first use and owned by the form. Every later call returns this same object, so a
    // pointer kept from an earlier selection shows the rows of the newest one.
    if (!Q_CTeSelecionado) {
        Q_CTeSelecionado = new dataset::Query(&Database1(), this);
        Q_CTeSelecionado->setObjectName(QStringLiteral("Q_CTeSelecionado"));
        Q_CTeSelecionado->setSql(edoc::SqlCTeSelecionado());
    }
    // An open query would keep its old rows; closing it first forces a fresh read.
    Q_CTeSelecionado->close();
    Q_CTeSelecionado->open();
    return Q_CTeSelecionado;
}

void TF_eDoc::reabrirSelecionandoCTe(dataset::Query* selecionadas)
{
    // The facades call this from their own catch blocks, before they log the original error. An
    // exception escaping from here would hide that error, so it is only logged.
    try {
        dataset::Query* ativa = getQueryAtiva();
        if (!ativa)
            return;
        // The ids are copied out before the grid is reopened. With no selection, or a closed one,
        // the list stays empty and the grid is only refreshed.
        QVariantList ids;
        for (int i = 0; selecionadas && selecionadas->isActive() && i < selecionadas->recordCount(); ++i)
            ids << selecionadas->valueAt(i, QStringLiteral("ID_CTE"));
        // Ticking the rows again is the program's, not the user's: the buttons stay as the
        // operation running set them (a re-enabled "Atualiza" would let the next status query
        // clear the operation's results from the log).
        const QScopedValueRollback<bool> semTratarMarca(tratandoMarca_, true);
        ativa->close();
        ativa->open();
        // An id that the reopened grid no longer lists is passed over, and the other ticks are
        // still restored.
        for (const QVariant& id : ids)
            if (ativa->locate(QStringLiteral("ID_CTE"), id)) {
                ativa->edit();
                ativa->fieldByName(QStringLiteral("SEL")).setValue(1);
                ativa->post();
            }
    } catch (const std::exception& e) {
        exibirLog(QString::fromStdString(e.what()), Qt::black);
    }
}

edoc::TFormaEmissao TF_eDoc::getFormaEmissaoCTe() const
{
    // The position in the combo decides the mode, so the order of its items matters. The reason is
    // copied whatever the mode is; setarFormaEmissaoCTe stores it only for code 5.
    edoc::TFormaEmissao f = edoc::getFormaEmissaoCTe(comboModo->currentIndex());
    f.MotivoContingencia = getMotivoContingencia();
    return f;
}

// ---- send -----------------------------------------------------------------------------------------

bool TF_eDoc::validarSelecaoEnvioCTe(const QString& operacao)
{
    // "E" asks for the send rules; the resolve passes "R", and any value other than "E" gets the
    // resolve rules.
    const bool envio = operacao == QLatin1String("E");
    const int total = Q_CTeSelecionado && Q_CTeSelecionado->isActive() ? Q_CTeSelecionado->recordCount() : 0;
    // Failures are accumulated instead of returning at the first, so the user sees every warning
    // that applies in one attempt.
    bool valida = true;
    if (total == 0) {
        ui::warning(QStringLiteral("Atenção! Selecione um CTe para prosseguir! "));
        valida = false;
    }
    // The situation is checked in the database and not in the loaded rows, which may be older. A
    // null situation becomes a blank and counts as wrong, and an open CT-e counts as wrong for
    // both operations. For example, a closed CT-e in "P" adds 1 to the count for a send and 0 for
    // a resolve.
    db::Params p;
    p.set(QStringLiteral("SITUACAO"), envio ? QStringLiteral("D") : QStringLiteral("P"), db::FieldType::String);
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT COUNT(*) FROM TRELM.CLAUSULA_IN I JOIN TRELM_FIS.CTE C ON C.ID_CTE = I.NUMERO"
                       " WHERE I.CHAVE = 1 AND (NVL(C.SITUACAO, ' ') <> :SITUACAO OR NVL(C.FECHADO, 0) = 0)"),
        p);
    if (r.value(0, 0).toInt() > 0) {
        ui::warning(envio ? QStringLiteral("Atenção! Somente é permitido enviar CTe fechado e em Digitação!") + kQuebra
                                + QStringLiteral("Utilize o botão resolver caso tenha CTe em Processamento.")
                          : QStringLiteral("Atenção! Somente é permitido resolver CTe em Processamento!") + kQuebra
                                + QStringLiteral("Utilize o botão enviar caso tenha CTe em Digitação."));
        valida = false;
    }
    // The rows of this query act as a switch: when it is closed or empty, the situation of the
    // related NF-e is not looked at. A resolve skips the check as well.
    if (envio && Q_VerificaFat_NFe_CTe && Q_VerificaFat_NFe_CTe->isActive() && !Q_VerificaFat_NFe_CTe->isEmpty()) {
        QStringList pendentes;
        for (int i = 0; i < total; ++i) {
            const db::Result n = sessao().execute(
                QStringLiteral("SELECT N.SITUACAO, N.NUMERO_DOCUMENTO FROM TRELM_FIS.CTE C"
                               "  JOIN TRELM_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO"
                               "  JOIN TRELM_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA"
                               "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL"
                               " WHERE C.ID_CTE = :ID_CTE"),
                doCTe(Q_CTeSelecionado->valueAt(i, QStringLiteral("ID_CTE")).toDouble()));
            // A CT-e with no linked invoice returns no row and passes; one whose invoice is in any
            // situation but "A" is listed with both document numbers.
            if (n.rowCount() && n.value(0, 0).toString() != QLatin1String("A"))
                pendentes << QStringLiteral("CTe ") + Q_CTeSelecionado->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString()
                                 + QStringLiteral(" - NFe ") + n.value(0, 1).toString();
        }
        if (!pendentes.isEmpty()) {
            ui::warning(QStringLiteral("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!") + kQuebra
                        + QStringLiteral("Verifique: ") + kQuebra + pendentes.join(QLatin1Char(',')));
            valida = false;
        }
    }
    // Code 5 is the contingency mode, whose reason is stored with the CT-e as its justification. A
    // reason made only of blanks is refused like an empty one.
    if (envio && getFormaEmissaoCTe().codigo == 5 && getMotivoContingencia().trimmed().isEmpty()) {
        ui::warning(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
        valida = false;
    }
    return valida;
}

void TF_eDoc::enviarCTeFacade()
{
    // The selection has to be made before the rules run, because they read both the query returned
    // here and the selection table filled along the way.
    dataset::Query* selecionadas = selecionarCTe();
    if (!validarSelecaoEnvioCTe(QStringLiteral("E")))
        return;
    try {
        // The status comes first because its answer can move the mode combo, and prepararCTe
        // writes the mode found there to each CT-e. A failed status query throws and nothing is
        // sent.
        if (!selecionadas->isEmpty())
            consultarStatusCTe();
        limparLog();
        enviarCTe(selecionadas);
        exibirLog(QString(), Qt::black);
        // The hook is optional and runs only when enviarCTe returned normally. An error inside it
        // lands in the catch below, although the documents have been sent by then.
        if (edoc::Ganchos_CTe().averbar)
            edoc::Ganchos_CTe().averbar(*this, selecionadas);
    } catch (const std::exception& e) {
        // Restores the ticks first, so that the red error line ends up after anything the
        // reopening itself may log.
        reabrirSelecionandoCTe(selecionadas);
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

void TF_eDoc::prepararCTe(edoc::TCTe& cte)
{
    // The mode and the processing situation are recorded before the text is generated and posted.
    // If a later step fails, the CT-e stays in processing, which the send rules refuse and the
    // resolve rules accept, so it cannot simply be sent twice. The generated text comes back in
    // cte.CTe.
    setarFormaEmissaoCTe(cte);
    setarSituacaoCTeProcessamento(cte.id_cte);
    edoc::gerarTX2CTe(cte, [this](const QString& t, const QColor& c) { exibirLog(t, c); });
}

edoc::TRetornoManager TF_eDoc::enviarCTe(dataset::Query* selecionadas)
{
    // Tested before any CT-e is touched: with automatic numbering active in the manager, the send
    // is refused while every situation is still unchanged.
    if (manager_->consultarConfiguracaoManager(QStringLiteral("CTE")) == QLatin1String("1"))
        throw edoc::ErroManager(QStringLiteral("Atenção! Operação não permitida!\r\n    O ducumento CT-e está com numeração\r\n"
                                               "      automática ativa no ManagerEdoc."));
    const auto log = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
    const QString versao = manager_->parametros().versaoCteModal;
    edoc::TRetornoManager retorno;
    // The configured version picks the path: exactly "4.00", blanks aside, sends one request per
    // CT-e, and any other value goes through the batch below.
    if (versao.trimmed() == QLatin1String("4.00")) {
        // One request per CT-e, in the order the showing grid lists them.
        dataset::Query* grade = abaMostrando(TabSheetViagem) ? Q_Viagem : Q_Cte;
        for (int linha = 0; grade && grade->isActive() && linha < grade->recordCount(); ++linha) {
            const QVariant numero = grade->valueAt(linha, QStringLiteral("NUMERO_DOCUMENTO"));
            // Besides testing whether the row was selected, locate moves the cursor of
            // selecionadas to it, and the fieldByName reads below depend on that position.
            if (!selecionadas->locate(QStringLiteral("NUMERO_DOCUMENTO"), numero))
                continue;
            edoc::TCTe cte;
            cte.id_cte = selecionadas->fieldByName(QStringLiteral("ID_CTE")).value().toDouble();
            cte.chave_acesso = selecionadas->fieldByName(QStringLiteral("CHAVE_ACESSO")).value().toString();
            QStringList tx2{QStringLiteral("Formato=tx2")};
            if (edoc::validarTagsCTe(cte.chave_acesso, cte.id_cte, log)) {
                prepararCTe(cte);
                tx2 << cte.CTe;
                exibirLog(QStringLiteral("CTe ") + numero.toString() + QStringLiteral(" enviado a SEFAZ."), Qt::black);
                exibirLog(QStringLiteral("CTe ") + numero.toString() + QStringLiteral(" aguardando retorno da SEFAZ"),
                          Qt::black);
            }
            // An exception answer to the post ends the whole send; a failed consult is this
            // CT-e's alone, and the next one is sent.
            validaException(manager_->executa(edoc::req::envia(QStringLiteral("cte"), tx2.join(QStringLiteral("\r\n")))));
            // The answer to the post is only checked for an exception; the situation itself comes
            // from a separate query by access key. The final true selects the rule that applies
            // authorisations only.
            aplicaRespostaCTe(*this, cte, retorno, [&] { return consultarCTe(cte.chave_acesso, cte.id_cte); }, true);
        }
        return retorno;
    }

    exibirLog(QStringLiteral("Montando lote de envio CTe..."), Qt::black);
    QStringList tx2;
    // Writes the opening of the batch into tx2 and returns its identifier, which the query after
    // the post uses as its filter. It must therefore run before any CT-e is appended.
    const QString lote = edoc::adicionarLoteTX2CTe(tx2, versao);
    tx2 << QStringLiteral("Formato=tx2");
    int adicionados = 0;
    for (int i = 0; i < selecionadas->recordCount(); ++i) {
        const QString numero = selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString();
        edoc::TCTe cte;
        cte.id_cte = selecionadas->valueAt(i, QStringLiteral("ID_CTE")).toDouble();
        cte.chave_acesso = selecionadas->valueAt(i, QStringLiteral("CHAVE_ACESSO")).toString();
        // A CT-e that fails the tag check is left out before prepararCTe runs, so its mode and
        // situation remain as they were.
        if (!edoc::validarTagsCTe(numero, cte.id_cte, log))
            continue;
        prepararCTe(cte);
        tx2 << cte.CTe;
        ++adicionados;
        exibirLog(QStringLiteral("CTe ") + numero + QStringLiteral(" adicionado ao lote."), Qt::black);
    }
    if (adicionados > 0)
        exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), Qt::black);
    // An exception answer throws here and ends the whole batch, with the CT-e already prepared
    // left in processing for a later resolve.
    validaException(manager_->executa(edoc::req::envia(QStringLiteral("cte"), tx2.join(QStringLiteral("\r\n")))));
    // The order of Campos fixes the columns of each answer line: nprotenvio is column 0 and chave
    // column 1, which is why the loop below reads position 1. Inserting a field before chave would
    // break the matching.
    const QString resposta = manager_->get(
        QStringLiteral("/ManagerAPIWeb/cte/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,"
                       "dtCancelamento,dtAutorizacao,nct,serie,nprotcanc,xmlcteautorizado&Visao=TspdCTe&Filtro=lote=")
        + lote);
    // Reads the rows again, since preparing the CT-e changed them in the database after the
    // selection was loaded.
    selecionadas->close();
    selecionadas->open();
    const QString forma = getFormaEmissaoCTe().descricao;
    // Runs of carriage returns and line feeds count as one break, so either line ending works and
    // blank lines yield no entry.
    for (const QString& linha : resposta.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const QStringList campos = linha.split(delimitador());
        const QString chave = campos.size() > 1 ? campos.at(1).trimmed() : QString();
        // A line with fewer than two fields, or with a key that is not in the selection, is
        // ignored. The locate also positions the query on the CT-e whose id is read next.
        if (chave.isEmpty() || !selecionadas->locate(QStringLiteral("CHAVE_ACESSO"), chave))
            continue;
        edoc::TCTe cte;
        cte.id_cte = selecionadas->fieldByName(QStringLiteral("ID_CTE")).value().toDouble();
        // Each line is read and applied on its own, so an error in one does not stop the rest.
        // With the final false every situation is applied, not just the authorisation.
        aplicaRespostaCTe(*this, cte, retorno,
                          [&] { return tratarRetornoManager(cte.id_cte, chave, false, forma, linha); }, false);
    }
    return retorno;
}

void TF_eDoc::setarFormaEmissaoCTe(edoc::TCTe& cte)
{
    // The description goes into the caller's cte and the code into the table, both from a single
    // reading of the screen, so they cannot disagree.
    const edoc::TFormaEmissao f = getFormaEmissaoCTe();
    cte.descricaoFormaEmissao = f.descricao;
    db::Params p = doCTe(cte.id_cte);
    p.set(QStringLiteral("FORMA_EMISSAO"), f.codigo, db::FieldType::Integer);
    // Leaving contingency must also clear its traces. With code 5 the row gets the current
    // database time and the typed reason; with code 1 the CASE has no matching branch and yields
    // null, and the reason is bound as null.
    p.set(QStringLiteral("MOTIVO"), f.codigo == 5 ? QVariant(getMotivoContingencia()) : QVariant(), db::FieldType::String);
    // The block commits by itself, so the mode survives even when the send fails afterwards.
    sessao().execute(QStringLiteral("BEGIN\n"
                                    "  UPDATE TRELM_FIS.CTE\n"
                                    "     SET CONTINGENCIA_DATA = CASE WHEN :FORMA_EMISSAO = 5 THEN SYSDATE END,\n"
                                    "         CONTINGENCIA_JUSTIFICATIVA = :MOTIVO,\n"
                                    "         FORMA_EMISSAO = :FORMA_EMISSAO\n"
                                    "   WHERE ID_CTE = :ID_CTE;\n"
                                    "  COMMIT;\n"
                                    "END;"),
                     p);
}

// ---- answers applied ------------------------------------------------------------------------------

void TF_eDoc::atualizarSituacaoCTe(const edoc::TRetornoManager& retorno, bool resolvendo)
{
    // The XML is stored first, whatever the situation. A failed write throws and leaves the
    // situation unchanged, whereas a failed download is tolerated inside gravarXmlCTe.
    gravarXmlCTe(retorno);
    // Only the one-letter codes below lead to a change. Longer values such as "REJEITADA" match no
    // branch, so the CT-e keeps the situation it had.
    const QString& s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == QLatin1String("A")) {
        setarSituacaoCTeAutorizado(retorno);
    } else if (s == QLatin1String("G")) {
        setarSituacaoCTeDenegado(id);
    } else if (s == QLatin1String("C")) {
        setarSituacaoCTeCancelado(retorno.chaveAcesso, QStringLiteral("R"), id);
    } else if (s == QLatin1String("P")) {
        setarSituacaoCTeProcessamento(id);
    } else if (s == QLatin1String("D") && resolvendo) {
        // The manager's copy is discarded before the CT-e returns to editing. If the discard
        // fails, its exception prevents the change and the CT-e can be resolved again. During a
        // send this branch is not taken.
        descartarCTe(retorno.chaveAcesso);
        setarSituacaoCTeDigitacao(id);
    }
}

void TF_eDoc::exibirResultadoCTe(const edoc::TRetornoManager& retorno)
{
    const edoc::LinhaResultado l = edoc::resultadoCTe(retorno);
    exibirLog(l.texto, l.cor);
}

void TF_eDoc::gravarXmlCTe(const edoc::TRetornoManager& retorno)
{
    // The XML that came with the answer is preferred; the manager is asked by access key only when
    // there was none.
    QString xml = retorno.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = manager_->get(QStringLiteral("/ManagerAPIWeb/cte/xml?ChaveNota=") + codifica(retorno.chaveAcesso));
        } catch (const std::exception&) {
            // A failed download counts as having no XML and does not interrupt the update of the
            // situation.
            xml.clear();
        }
    }
    // An error text must not be stored as the document. Two blanks take its place, and since they
    // are not empty they pass the test below and overwrite the column.
    if (validaExceptionSemRetornarExcecao(xml))
        xml = QStringLiteral("  ");
    // Nothing was obtained, so the XML already stored is kept and not replaced with an empty
    // value.
    if (xml.isEmpty())
        return;
    db::Params p = doCTe(retorno.id_documento);
    p.set(QStringLiteral("ARQUIVO_CTE"), xml, db::FieldType::Memo);
    sessao().execute(QStringLiteral("UPDATE TRELM_FIS.CTE SET ARQUIVO_CTE = :ARQUIVO_CTE WHERE ID_CTE = :ID_CTE"), p);
}

void TF_eDoc::setarSituacaoCTeDigitacao(double idCte)
{
    // The mode goes back to 1, the normal one, together with the situation, so a CT-e returned to
    // editing does not keep the contingency mode of its earlier attempt.
    executaBloco(QStringLiteral("BEGIN\n"
                                "  UPDATE TRELM_FIS.CTE SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_CTE = :ID_CTE;\n"
                                "  COMMIT;\n"
                                "END;"),
                 doCTe(idCte), QStringLiteral("Problemas ao setar a CTe em digitação"));
}

void TF_eDoc::setarSituacaoCTeAutorizado(const edoc::TRetornoManager& retorno)
{
    // Repeats the caller's test, so that no other answer can mark a CT-e as authorised through
    // this method.
    if (retorno.situacao != QLatin1String("A"))
        return;
    // The date travels as text and is converted by Oracle, so it has to arrive as day/month/year
    // with a 24-hour time. Text in another form can make the whole block fail, and the situation
    // is then not changed either.
    db::Params p = doCTe(retorno.id_documento);
    p.set(QStringLiteral("DATA_AUTORIZACAO"), retorno.dataAutorizacao, db::FieldType::String);
    p.set(QStringLiteral("PROTOCOLO"), retorno.protocolo, db::FieldType::String);
    executaBloco(QStringLiteral("BEGIN\n"
                                "  UPDATE TRELM_FIS.CTE SET SITUACAO = 'A',\n"
                                "         DATA_AUTORIZACAO = TO_DATE(:DATA_AUTORIZACAO, 'dd/MM/YYYY HH24:MI:ss'),\n"
                                "         NUMERO_PROTOCOLO = :PROTOCOLO\n"
                                "   WHERE ID_CTE = :ID_CTE;\n"
                                "  COMMIT;\n"
                                "END;"),
                 p, QStringLiteral("Problemas ao setar a CTe para Autorizada"));
}

// Works in two committed steps: the situation first, the cancelling procedure second. If the
// update fails, the error is raised again and the procedure does not run; if the procedure fails,
// the situation "G" is already committed and stays.
void TF_eDoc::setarSituacaoCTeDenegado(double idCte)
{
    // The situation is written with the database's follow-up work switched off; the mode is
    // switched off again also when the update fails, and before the commit, so that a later
    // failure undoing the session's work cannot bring it back on.
    executaBloco(QStringLiteral("BEGIN\n"
                                "  BEGIN\n"
                                "    TRELM.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
                                "    UPDATE TRELM_FIS.CTE SET SITUACAO = 'G' WHERE ID_CTE = :ID_CTE;\n"
                                "    TRELM.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                                "    COMMIT;\n"
                                "  EXCEPTION\n"
                                "    WHEN OTHERS THEN\n"
                                "      TRELM.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                                "      RAISE;\n"
                                "  END;\n"
                                "  TRELM_FIS.PKG_CTE.CANCELAR_CTE(:ID_CTE, SYSDATE, 'G');\n"
                                "  COMMIT;\n"
                                "END;"),
                 doCTe(idCte), QStringLiteral("Problemas ao setar a CTe para Denegada"));
}

// ---- resolve and discard ----------------------------------------------------------------------------

void TF_eDoc::resolverCTeFacade()
{
    limparLog();
    // The mode is tested before the selection is made, so a refusal leaves the selection table as
    // it was.
    if (getFormaEmissaoCTe().codigo != 1) {
        ui::warning(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        return;
    }
    dataset::Query* selecionadas = selecionarCTe();
    if (!validarSelecaoEnvioCTe(QStringLiteral("R")))
        return;
    try {
        // Has to succeed before anything is resolved: an exception from the status query skips the
        // loop and goes to the catch below.
        if (!selecionadas->isEmpty())
            consultarStatusCTe();
        // resolverCTe logs its own failures without passing them on, so one CT-e in trouble does
        // not stop the following ones. The hook after the loop therefore runs even when some of
        // them failed.
        for (int i = 0; i < selecionadas->recordCount(); ++i) {
            resolverCTe(selecionadas->valueAt(i, QStringLiteral("ID_CTE")).toDouble(),
                        selecionadas->valueAt(i, QStringLiteral("CHAVE_ACESSO")).toString());
            exibirLog(QString(), Qt::black);
        }
        if (edoc::Ganchos_CTe().averbar)
            edoc::Ganchos_CTe().averbar(*this, selecionadas);
    } catch (const std::exception& e) {
        reabrirSelecionandoCTe(selecionadas);
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

edoc::TRetornoManager TF_eDoc::resolverCTe(double idCte, const QString& chave)
{
    edoc::TRetornoManager retorno;
    try {
        exibirLog(QStringLiteral("Consultando CTe ..."), Qt::black);
        // Asks for the current situation first: a CT-e that has already been decided only needs
        // that answer applied, without a resolve request.
        retorno = consultarCTe(chave, idCte);
        // Situations that still need the resolve request. The empty string is among them, so an
        // answer that carries no situation is treated as pending.
        static const QStringList pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                              QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
        if (pendentes.contains(retorno.situacao)) {
            exibirLog(QStringLiteral("Setando parâmetros ..."), Qt::black);
            exibirLog(QStringLiteral("Resolvendo CTe..."), Qt::black);
            QString resposta;
            try {
                resposta = manager_->executa(edoc::req::resolve(QStringLiteral("cte"), chave));
                // Tested before validaException, so that a paralysed service is reported with its
                // own line and not as a general error of the manager.
                if (verificarParalisacaoSefaz(resposta))
                    platform::silentAbort();
                validaException(resposta);
            } catch (const std::exception& e) {
                // When the manager reports that it does not hold the CT-e there is nothing to
                // discard. For other errors the discard comes first; if it throws, the CT-e is not
                // returned to editing and the discard's error is the one logged.
                if (!QString::fromUtf8(e.what()).contains(QLatin1String("EspdManCTeHandleNotFoundException")))
                    descartarCTe(chave);
                setarSituacaoCTeDigitacao(idCte);
                // Passed on to the outer catch, which logs it; the lines that apply and show a
                // result are skipped.
                throw;
            }
            retorno = tratarRetornoManager(idCte, chave, true, QString(), resposta);
        } else if (retorno.descricaoRetorno.isEmpty()) {
            // Gives the log a text when the manager sent none. For example, a query answering "D"
            // with no description skips the resolve request, gets this text, and is then discarded
            // and returned to editing by atualizarSituacaoCTe.
            retorno.descricaoRetorno = QStringLiteral("CTe Resolvido, faça as correções e transmita novamente");
        }
        exibirLog(QStringLiteral("Processando retorno..."), Qt::black);
        // The true allows the "D" branch, which discards the CT-e and reopens it for editing.
        atualizarSituacaoCTe(retorno, true);
        exibirResultadoCTe(retorno);
    } catch (const platform::Abort&) {
        // The paralysed service was told in the log.
    } catch (const std::exception& e) {
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
    return retorno;
}

bool TF_eDoc::verificarParalisacaoSefaz(const QString& resposta)
{
    // An empty line means that no paralysis was found in the answer. Otherwise the test also
    // writes the line to the log, so callers need not report it again.
    const QString linha = edoc::paralisacaoSefaz(resposta);
    if (linha.isEmpty())
        return false;
    exibirLog(linha, Qt::red);
    return true;
}

void TF_eDoc::descartarCTe(const QString& chave)
{
    // Declared outside the try because the catch searches the raw answer as well as the exception
    // text for the not-found message.
    QString resposta;
    try {
        resposta = manager_->executa(edoc::req::descarta(QStringLiteral("cte"), chave));
        validaException(resposta);
    } catch (const std::exception& e) {
        const QString texto = QString::fromStdString(e.what());
        // The cut word matches both "encontrado" and "encontrada". A CT-e that is already gone is
        // the result the caller wanted, so it counts as success.
        if (resposta.contains(QLatin1String("não foi encontrad")) || texto.contains(QLatin1String("não foi encontrad")))
            return;  // the manager no longer has the CT-e
        throw edoc::ErroManager(QStringLiteral("Problemas ao descartar CTe do Manager e-Doc!") + texto);
    }
}

// ---- status and mode ----------------------------------------------------------------------------------

void TF_eDoc::consultarStatusCTe()
{
    // The button doubles as a lock: while it is disabled the call returns at once without an
    // error, and a send or resolve goes on with the status already on screen.
    if (!btnAtualizaStatus->isEnabled())
        return;
    try {
        btnAtualizaStatus->setEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), Qt::black);
        const QString resposta = manager_->executa(edoc::req::status(QStringLiteral("cte")));
        const bool vencido = verificarCertificadoVencido(resposta);
        // Set again so that the button is disabled from here on, whatever state the certificate
        // check left it in.
        btnAtualizaStatus->setEnabled(false);
        if (vencido)
            return;
        validaException(resposta);
        exibirStatusCTe(resposta);
        limparLog();
        // After a success the button stays disabled and the timer is started; after a failure the
        // catch enables it at once, so the user can try again.
        TimerAtualizaStatus->setEnabled(true);
    } catch (const std::exception& e) {
        btnAtualizaStatus->setEnabled(true);
        // Rethrown so that the facades give up the send or the resolve when the service status
        // could not be obtained.
        throw edoc::ErroManager(QString::fromStdString(e.what()));
    }
}

void TF_eDoc::exibirStatusCTe(const QString& resposta)
{
    const edoc::StatusCTe s = edoc::lerStatusCTe(resposta);
    lblAmbiente->setText(s.ambiente);
    // A position outside the list is ignored. With two items, for example, -1 and 2 leave both the
    // combo and the remembered mode as they were.
    if (s.item >= 0 && s.item < comboModo->count()) {
        comboModo->setCurrentIndex(s.item);
        itemModoManager = s.item;
    }
    // Decided by the combo and not by the answer, so it also fits when the reported position was
    // ignored. Position 1 is the contingency.
    gbMotivoContingencia->setVisible(comboModo->currentIndex() == 1);
    lblScan->setText(s.scan);
    lblSefaz->setText(s.sefaz);
}

void TF_eDoc::alterarModoCTe(const QString& descricao)
{
    try {
        limparLog();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."), Qt::black);
        QString palavra = descricao;
        // The manager's word has no hyphen: "FS-DA" is sent as "FSDA", the spelling retornaModoCTe
        // looks for in the configuration. The original description is kept for the messages.
        palavra.remove(QLatin1Char('-'));
        const QString resposta = manager_->executa(edoc::req::modo(QStringLiteral("cte"), palavra.trimmed()));
        exibirLog(QStringLiteral("recuperando retorno ..."), Qt::black);
        // Both checks throw before the screen changes, so a refused mode shows no success message
        // and leaves itemModoManager untouched.
        validaException(resposta);
        validarModo(resposta);
        // Reads the status back in the normal mode only; in contingency the combo keeps the user's
        // choice and no status query is made.
        if (comboModo->currentIndex() != 1)
            consultarStatusCTe();
        if (descricao.toUpper() != QLatin1String("FS-DA")) {
            gbMotivoContingencia->setVisible(false);
            ui::information(QStringLiteral("Modo de Emissão alterado com sucesso para ") + descricao);
        } else {
            gbMotivoContingencia->setVisible(true);
            ui::information(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + descricao + kQuebra
                            + QStringLiteral("Informe o Motivo da Contingência."));
        }
        // Recorded last, so it changes only after the manager has accepted the mode and the status
        // query, when made, has not failed.
        itemModoManager = comboModo->currentIndex();
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!") + kQuebra
                  + QString::fromStdString(e.what()));
    }
}

QString TF_eDoc::retornaModoCTe()
{
    const QString resposta = manager_->executa(edoc::req::modoGetConfig(QStringLiteral("cte")));
    validaException(resposta);
    // Without the contingency entry the answer is "NORMAL" and no control on the screen is
    // touched; only the contingency path below updates them.
    if (!resposta.toUpper().contains(QLatin1String("MODOOPERACAO=FSDA")))
        return QStringLiteral("NORMAL");
    const int p = resposta.toUpper().indexOf(QLatin1String("AMBIENTE="));
    // "AMBIENTE=" has 9 characters, so the value sits at p + 9. With "AMBIENTE=2" at position 0,
    // character 9 is "2" and the label reads "Homologação". A missing entry, or one cut off at the
    // end, gives a blank and falls to "Produção".
    const QChar ambiente = p >= 0 && p + 9 < resposta.size() ? resposta.at(p + 9) : QChar(' ');
    lblAmbiente->setText(ambiente == QLatin1Char('2') ? QStringLiteral("Homologação") : QStringLiteral("Produção"));
    comboModo->setCurrentIndex(1);
    gbMotivoContingencia->setVisible(true);
    return QStringLiteral("CONTINGENCIA");
}

// ---- XML export and e-mail -------------------------------------------------------------------------

namespace {

// Export and e-mail take authorised and cancelled CT-e only.
bool recusaCTe(dataset::Query* selecionadas, const QString& antes, const QString& depois)
{
    // Returns true when the selection is refused, after warning the user. A single unsuitable CT-e
    // refuses the whole selection: with 10 in "A", 11 in "D" and 12 in "P", the warning lists
    // "11,12" and nothing goes ahead.
    QStringList numeros;
    for (int i = 0; selecionadas && i < selecionadas->recordCount(); ++i) {
        const QString s = selecionadas->valueAt(i, QStringLiteral("SITUACAO")).toString();
        if (!s.startsWith(QLatin1Char('A')) && !s.startsWith(QLatin1Char('C')))
            numeros << selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString();
    }
    if (!numeros.isEmpty()) {
        ui::warning(antes + numeros.join(QLatin1Char(',')) + depois);
        return true;
    }
    // Tested after the loop, which a null or empty selection simply passes through, so each
    // refusal shows one warning only.
    if (!selecionadas || selecionadas->isEmpty()) {
        ui::warning(QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "));
        return true;
    }
    return false;
}

} // namespace

void TF_eDoc::exportarXmlCTeFacade()
{
    dataset::Query* selecionadas = selecionarCTe();
    // Leaves by a silent abort when the selection is refused, so the lines below can count on a
    // non-empty selection of authorised or cancelled CT-e.
    verificaSelecaoExportaXMLCTe(selecionadas);
    if (!ui::confirm(QStringLiteral("Deseja realmente Exportar o XML?")))
        return;
    habilitarBotoes(false, false);
    ui::FolderRequest pedido;
    pedido.title = QStringLiteral("Selecione a pasta");
    const QString pasta = ui::dialogs().folder(pedido);
    if (pasta.isEmpty())
        return;
    try {
        limparLog();
        // The first failure ends the export, because exportarXmlCTe throws again. Files written
        // before it remain in the folder, and the success line appears only when all were written.
        for (int i = 0; i < selecionadas->recordCount(); ++i)
            exportarXmlCTe(selecionadas->valueAt(i, QStringLiteral("CHAVE_ACESSO")).toString(), pasta);
        exibirLog(QString(), kVerde);
        exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, kVerde);
    } catch (const std::exception& e) {
        exibirLog(QString(), Qt::red);
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

void TF_eDoc::reenviarEmailCTeFacade()
{
    dataset::Query* selecionadas = selecionarCTe();
    // Aborts on a refused selection before the user is asked to confirm.
    verificaSelecaoReenviarEmailCTe(selecionadas);
    if (!ui::confirm(QStringLiteral("Deseja reenviar o email da CTe?")))
        return;
    limparLog();
    habilitarBotoes(false, false);
    gerenciaReenvioEmailsCte(selecionadas);
}

void TF_eDoc::verificaSelecaoExportaXMLCTe(dataset::Query* selecionadas)
{
    if (recusaCTe(selecionadas, QStringLiteral("A(s) CTe(s) "),
                  QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes "
                                 "Autorizadas ou Canceladas! ")))
        platform::silentAbort();
}

void TF_eDoc::exportarXmlCTe(const QString& chave, const QString& pasta)
{
    try {
        exibirLog(QStringLiteral("Recuperando XML"), Qt::black);
        const edoc::ParametrosEdoc& par = manager_->parametros();
        QString xml = manager_->get(QStringLiteral("/ManagerAPIWeb/cte/xml?Grupo=") + codifica(par.grupo)
                                    + QStringLiteral("&CNPJ=") + codifica(par.cnpj) + QStringLiteral("&chavenota=")
                                    + codifica(chave));
        // The pairs are replaced before the lone carriage returns. In the other order "a\r\nb"
        // would become "a\n\nb", with an extra blank line; this way it becomes "a\nb".
        xml.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // Checked before the file is opened, so an error answer neither creates a file nor empties
        // an existing one.
        validaException(xml);
        // The access key names the file, so exporting the same CT-e again to the same folder
        // replaces the earlier one.
        QFile arquivo(pasta + QLatin1Char('/') + chave + QStringLiteral(".xml"));
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(xml.toUtf8()) < 0)
            throw edoc::ErroManager(arquivo.errorString());
    } catch (const std::exception& e) {
        // The user is told here and the buttons are enabled again; the exception then goes on to
        // stop the caller's loop and be logged.
        ui::error(QStringLiteral("Problemas ao exportar XML!") + kQuebra + QString::fromStdString(e.what()));
        habilitarBotoes(true, false);
        throw edoc::ErroManager(QString::fromStdString(e.what()));
    }
}

void TF_eDoc::verificaSelecaoReenviarEmailCTe(dataset::Query* selecionadas)
{
    if (recusaCTe(selecionadas, QStringLiteral("Para a(s) cte(s) "),
                  QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                                 "CTes Autorizadas ou Canceladas! ")))
        platform::silentAbort();
}

void TF_eDoc::gerenciaReenvioEmailsCte(dataset::Query* selecionadas)
{
    // The order matters: TOMADOR_PAPEL is an index into this list, and each name is also the
    // prefix of the query's columns.
    static const char* const partes[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "TOMADOR"};
    for (int i = 0; i < selecionadas->recordCount(); ++i) {
        const int papel = selecionadas->valueAt(i, QStringLiteral("TOMADOR_PAPEL")).toInt();
        QVariant entidade = 0;
        QString nome;
        // A null role converts to 0, which would wrongly pick the sender, so it is tested
        // separately. Role 3, for example, reads DESTINATARIO_ID_ENTIDADE and
        // DESTINATARIO_RAZAO_SOCIAL. For a null or out-of-range role, entity 0 and an empty name
        // are passed on.
        if (!selecionadas->valueAt(i, QStringLiteral("TOMADOR_PAPEL")).isNull() && papel >= 0 && papel <= 4) {
            const QString parte = QString::fromLatin1(partes[papel]);
            entidade = selecionadas->valueAt(i, parte + QStringLiteral("_ID_ENTIDADE"));
            nome = selecionadas->valueAt(i, parte + QStringLiteral("_RAZAO_SOCIAL")).toString();
        }
        reenviarEmailCTe(selecionadas->valueAt(i, QStringLiteral("CHAVE_ACESSO")).toString(), nome,
                         selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString(), entidade);
    }
}

void TF_eDoc::reenviarEmailCTe(const QString& chave, const QString& nome, const QString& numero, const QVariant& idEntidade)
{
    // Errors end here and are logged, so a failure with one CT-e does not keep the next ones from
    // being sent.
    try {
        exibirLog(QStringLiteral("Configurando envio de email..."), Qt::black);
        exibirLog(QStringLiteral("Carregando parâmetros..."), Qt::black);
        db::Params p;
        p.set(QStringLiteral("ID_ENTIDADE"), idEntidade, db::FieldType::Float);
        // Only addresses of type "FA" are used, and DISTINCT keeps one registered twice from
        // receiving the message twice.
        const db::Result emails = sessao().execute(
            QStringLiteral("SELECT DISTINCT EMAIL FROM TRELM_VEN.ENTIDADE_EMAIL"
                           " WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = 'FA' AND EMAIL IS NOT NULL"),
            p);
        if (emails.rowCount() == 0) {
            exibirLog(QStringLiteral("Não existe email cadastrado para destinatário: ") + nome + QStringLiteral(", cte :")
                          + numero,
                      Qt::red);
            // A missing address is reported in the log and not raised, so the loop over the
            // selection continues.
            return;
        }
        // One request goes out per address. The try surrounds the loop, so an error with one
        // address also skips the remaining addresses of this CT-e.
        for (int i = 0; i < emails.rowCount(); ++i) {
            const edoc::CamposForm campos = {
                {QStringLiteral("EmailDestinatario"), emails.value(i, 0).toString()},
                {QStringLiteral("ChaveNota"), chave},
                {QStringLiteral("EmailCCo"), QString()},
                {QStringLiteral("EmailCC"), QString()},
                {QStringLiteral("Assunto"), QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero},
                {QStringLiteral("Texto"), QStringLiteral("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico")},
                {QStringLiteral("AnexaPDF"), QStringLiteral("1")},
            };
            exibirLog(QStringLiteral("Enviando email..."), Qt::black);
            const QString resposta = manager_->executa(edoc::req::email(QStringLiteral("cte"), campos));
            exibirLog(QStringLiteral("Recuperando retorno..."), Qt::black);
            validaException(resposta);
            exibirLog(resposta + QStringLiteral("! CTe: ") + numero + QStringLiteral(" ! Destinatário :") + nome, kVerde);
        }
    } catch (const std::exception& e) {
        habilitarBotoes(true, false);
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

} // namespace trelm
