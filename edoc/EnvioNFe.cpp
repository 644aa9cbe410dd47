// The NF-e through the manager: the send rules, the batch and the EPEC single send, the answer
// applied to the note, resolve and discard, the XML export and the e-mail re-send.

#include "edoc/ConsultasEdoc.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace trelm {

namespace {

// A lone carriage return (13), with no line feed: it parts the lines of the warnings here and
// stands between an error's prefix and its cause.
const QChar kQuebra = QChar(13);
const QColor kVerde(0, 128, 0);

db::Session& sessao() { return Database1(); }

// One statement committed on its own; an error carries `erro`, a line break and the database's text.
void executaSozinho(const QString& sql, const db::Params& p, const QString& erro)
{
    // When execute throws, commit is not reached and the database's text travels on inside an
    // ErroManager. The callers that log errors catch std::exception, so the prefix in `erro` is
    // what tells the user which step failed.
    try {
        db::TransactionScope t(sessao());
        sessao().execute(sql, p);
        t.commit();
    } catch (const std::exception& e) {
        throw edoc::ErroManager(erro + kQuebra + QString::fromStdString(e.what()));
    }
}

db::Params daNota(double idNota)
{
    // The parameter name must match the :ID_NOTA_FISCAL bind in each statement this is passed to.
    // The object comes back by value, so a caller can add more binds to it, as the authorisation
    // does with its date and protocol.
    db::Params p;
    p.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
    return p;
}

// The access key of a batch consult line: between its first and second "|".
QString chaveDaLinha(const QString& linha)
{
    const QStringList partes = linha.split(QLatin1Char('|'));
    // A line without "|" splits into one part and gives an empty key, which the send loop skips.
    // For example "7| 351 |ok" gives "351".
    return partes.size() > 1 ? partes.at(1).trimmed() : QString();
}

// Export and e-mail take authorised and cancelled notes only: an empty selection, or the
// numbers of the others between `antes` and `depois`, refuse with a silent abort.
void recusaNaoAutorizadas(dataset::Query* selecionadas, const QString& antes, const QString& depois)
{
    // A null query is refused like an empty one. The loop below uses the pointer without another
    // test, so it relies on silentAbort not returning.
    if (!selecionadas || selecionadas->isEmpty()) {
        ui::warning(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
        platform::silentAbort();
    }
    QStringList numeros;
    for (int i = 0; i < selecionadas->recordCount(); ++i) {
        // Only the first letter counts, so any text that begins with A or C passes. A note with no
        // situation reads as an empty string and is refused with the others.
        const QString s = selecionadas->valueAt(i, QStringLiteral("SITUACAO")).toString();
        if (!s.startsWith(QLatin1Char('A')) && !s.startsWith(QLatin1Char('C')))
            numeros << selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString();
    }
    if (numeros.isEmpty())
        return;
    // With notes 12 and 15 refused, the text between `antes` and `depois` is "12,15". One note out
    // of place refuses the whole selection, including the notes that could go.
    ui::warning(antes + numeros.join(QLatin1Char(',')) + depois);
    platform::silentAbort();
}

} // namespace

// ---- send -----------------------------------------------------------------------------------

bool TF_eDoc::validarSelecaoEnvioNFe(const QString& operacao)
{
    // Every rule that fails tells its warning, so the user mends them all at once; only a send
    // of too many notes stops the testing there.
    const int total = Q_NFeSelecionada->isActive() ? Q_NFeSelecionada->recordCount() : 0;
    // A closed query counts as zero rows above, so it gets the same warning as an empty selection.
    // From here `valida` only ever goes from true to false, and the later rules run whatever the
    // earlier ones found.
    bool valida = true;
    if (total == 0) {
        ui::warning(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
        valida = false;
    }
    // "E" means send; any other text is tested as a resolve, which demands notes in processing and
    // skips both the limit of notes and the contingency reason.
    const bool envio = operacao == QLatin1String("E");
    // 50 notes pass and 51 are refused. This return comes before the database is asked, so the
    // rules below are not told for an oversized send.
    if (envio && total > 50) {
        ui::warning(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"));
        return false;
    }
    // The notes are found through the CLAUSULA_IN rows with CHAVE = 1, not through the rows of
    // Q_NFeSelecionada. That table must therefore hold the current selection before this method is
    // called.
    db::Params p;
    p.set(QStringLiteral("SITUACAO"), envio ? QStringLiteral("D") : QStringLiteral("P"), db::FieldType::String);
    // NVL turns a missing situation into a blank, which differs from both 'D' and 'P' and so
    // counts as a failure. Without it the comparison with NULL would not be true and such a note
    // would slip through. One wrong note among ten gives a count of 1 and refuses all ten.
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT COUNT(*) FROM TRELM.CLAUSULA_IN C"
                       "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = C.NUMERO"
                       " WHERE C.CHAVE = 1 AND NVL(N.SITUACAO, ' ') <> :SITUACAO"),
        p);
    if (r.value(0, 0).toInt() > 0) {
        ui::warning(envio ? QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!") + kQuebra
                                + QStringLiteral("Utilize o botão resolver caso tenha NFe em Processamento.")
                          : QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!") + kQuebra
                                + QStringLiteral("Utilize o botão enviar caso tenha NFe em Digitação."));
        valida = false;
    }
    // Emission form 1 is the normal mode and needs no reason. With any other code the reason must
    // hold more than blanks, since it is trimmed before the test.
    if (envio && getFormaEmissao().codigo != 1 && getMotivoContingencia().trimmed().isEmpty()) {
        ui::warning(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
        valida = false;
    }
    return valida;
}

// Runs the send from selection to reselection: check, batch, then the optional hooks. A hook that
// is not set is skipped. On success, abort and error alike the list is reopened with the same
// notes selected, because the batch changes their situation in the database.
void TF_eDoc::enviarNFeFacade()
{
    dataset::Query* selecionadas = selecionarNFe();
    if (!validarSelecaoEnvioNFe(QStringLiteral("E")))
        return;
    const edoc::GanchosNFe& ganchos = edoc::Ganchos_NFe();
    try {
        limparLog();
        // Read once, so the hooks before and after the send agree on whether this is a romaneio,
        // even if the tab changes while the batch is out.
        const bool romaneio = abaNaLinha(TabSheetRomaneio);
        if (romaneio && ganchos.antesDoEnvio)
            ganchos.antesDoEnvio(*this, selecionadas);
        edoc::TRetornoManager retorno;
        enviarLoteNFe(selecionadas, retorno);
        if (romaneio && ganchos.depoisDoEnvio)
            ganchos.depoisDoEnvio(*this, selecionadas);
        exibirLog(QString(), Qt::black);
        if (ganchos.boletos)
            ganchos.boletos(*this, selecionadas);
        // This hook has its own catch for everything, platform::Abort included. Without it a
        // failure here would reach the outer handlers and the monitoring hook below would be
        // skipped.
        if (ganchos.valePallet) {
            try {
                ganchos.valePallet(*this, selecionadas);
            } catch (...) {
                // The voucher's preview never stops a send that went out.
            }
        }
        reabrirSelecionandoNFe(selecionadas);
        if (ganchos.monitoramento)
            ganchos.monitoramento(*this, selecionadas);
    } catch (const platform::Abort&) {
        // An abort writes nothing in the log. It goes on to the caller once the list has been
        // restored, whereas the handler below ends an ordinary error here with a red line.
        reabrirSelecionandoNFe(selecionadas);
        throw;
    } catch (const std::exception& e) {
        reabrirSelecionandoNFe(selecionadas);
        exibirLog(QString(), Qt::red);
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

void TF_eDoc::montaNotaNoLote(edoc::TNFe& nfe, int formaEmissao, dataset::Query* selecionadas)
{
    // `formaEmissao` is the value of the note's own row. Only a note in the normal form has the
    // form applied here; one already in another form keeps what it has.
    if (formaEmissao == 1)
        aplicarFormaEmissaoNFe(nfe);
    // The note is set to processing before its text is built and sent. If a later step fails it
    // stays in 'P', the one situation validarSelecaoEnvioNFe accepts for a resolve, so the user
    // can still take it up from there.
    setarSituacaoNFeProcessamento(nfe.id_nota);
    edoc::GeradorTx2NFe(sessao()).validarRegraTransportadora(nfe.id_nota);
    // The number, series and key as the database holds them now, into the list and the
    // selection: the log line and the answer's lines read them there.
    obterDadosNotaFiscal(selecionadas);
    gerarTX2NFe(nfe);
}

void TF_eDoc::enviarLoteNFe(dataset::Query* selecionadas, edoc::TRetornoManager& retorno)
{
    // Tested before any note is touched, so a refusal here leaves every situation as it was.
    if (manager_->consultarConfiguracaoManager(QStringLiteral("NFE")) == QLatin1String("1"))
        throw edoc::ErroManager(QStringLiteral("Atenção! Operação não permitida!") + kQuebra
                                + QStringLiteral("    O ducumento NF-e está com numeração") + kQuebra
                                + QStringLiteral("      automática ativa no ManagerEdoc."));
    // On the purchase order tab one batch may not mix the two document types. Types 0, 0, 1 set
    // both flags and are refused; 0, 0 or 1, 1 go on. Any other type sets neither flag.
    if (abaMostrando(TabSheetOrdemCompra)) {
        bool entrada = false, saida = false;
        for (int i = 0; i < selecionadas->recordCount(); ++i) {
            const int tipo = selecionadas->valueAt(i, QStringLiteral("TIPO_DOCUMENTO")).toInt();
            entrada = entrada || tipo == 0;
            saida = saida || tipo == 1;
        }
        if (entrada && saida) {
            ui::error(QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de "
                                     "Devolução!"));
            return;
        }
    }
    exibirLog(QStringLiteral("Montando lote de envio NFe..."), Qt::black);
    QStringList lote;
    // The number handed back is kept because the batch is consulted by it after the send. The
    // consult must use this same number to get the lines of this batch.
    const QString numeroLote = QString::number(edoc::GeradorTx2NFe(sessao()).adicionarNumeroLoteTX2(lote));
    lote << QStringLiteral("Formato=tx2");
    // An error inside the batch goes on to the caller; the notes already set to processing stay
    // there, and "Resolve" brings each one back from what the manager holds of it.
    for (int i = 0; i < selecionadas->recordCount(); ++i) {
        // The reads by valueAt take the row from `i` and do not need the cursor.
        // obterDadosNotaFiscal, called inside montaNotaNoLote, gets only the dataset, so the
        // cursor is what points it at the current note.
        selecionadas->setRecNo(i);
        edoc::TNFe nfe;
        nfe.id_nota = selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble();
        montaNotaNoLote(nfe, selecionadas->valueAt(i, QStringLiteral("FORMA_EMISSAO")).toInt(), selecionadas);
        lote << nfe.NFe;
        exibirLog(QStringLiteral("NFe %1 adicionado ao lote.")
                      .arg(selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString()),
                  Qt::black);
    }
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), Qt::black);
    const QString resposta = manager_->executa(edoc::req::envia(QStringLiteral("nfe"), lote.join(QStringLiteral("\r\n"))));
    // An error answer to the send leaves through here, before the consult. None of the notes is
    // then updated and all of them remain in processing.
    validaException(resposta);
    exibirLog(QStringLiteral("Processando retorno..."), Qt::black);
    // The send's own answer is used only for the error test. The result of each note comes from
    // this second request, one line per note, with the key in its second field.
    const QString consulta = manager_->executa(edoc::req::consultaLoteNFe(numeroLote));
    const QString descricaoForma = getFormaEmissao().descricao;
    // The pattern takes a run of line breaks as one separator, so "\r\n" makes no empty line in
    // between, and the last break does not add one either.
    for (const QString& linha : consulta.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const QString chave = chaveDaLinha(linha);
        // An empty key never enters the loop; otherwise it would match the first selected note
        // that has no key. A line whose key is not in the selection changes nothing, and a
        // selected note with no line stays in processing.
        for (int i = 0; !chave.isEmpty() && i < selecionadas->recordCount(); ++i) {
            if (selecionadas->valueAt(i, QStringLiteral("CHAVE_ACESSO")).toString().trimmed() != chave)
                continue;
            // `retorno` is overwritten at each match, so after the loop it holds the answer of the
            // last matched line only, not of the whole batch.
            retorno = tratarRetornoManager(selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble(), chave,
                                           false, descricaoForma, linha);
            // True allows an EPEC note that is still in processing to be discarded and sent again
            // through enviarNFe.
            atualizarSituacaoNFe(retorno, true);
            exibirResultadoRetorno(retorno, QStringLiteral("NFe"));
            break;
        }
    }
}

// Sends one note that already has its key. atualizarSituacaoNFe calls it for an EPEC note, and it
// calls atualizarSituacaoNFe in turn with the answer, so the flag passed there decides whether the
// two could go on calling each other.
void TF_eDoc::enviarNFe(const QString& idNota, const QString& chave, edoc::TRetornoManager& retorno)
{
    exibirLog(QStringLiteral("Envio NFe..."), Qt::black);
    QStringList lote;
    const QString numeroLote = QString::number(edoc::GeradorTx2NFe(sessao()).adicionarNumeroLoteTX2(lote));
    lote << QStringLiteral("Formato=tx2");
    edoc::TNFe nfe;
    nfe.id_nota = idNota.toDouble();
    // The known key is set before the text is generated. The batch send does not do this: there
    // the note starts with only its id.
    nfe.chave_acesso = chave;
    setarSituacaoNFeProcessamento(nfe.id_nota);
    gerarTX2NFe(nfe);
    // The extra line goes after the note's text and is sent only from here; the batch send has no
    // such line.
    lote << nfe.NFe << QStringLiteral("ignorarmodo=true");
    exibirLog(QStringLiteral("Enviando NFe...aguardando retorno da SEFAZ"), Qt::black);
    const QString resposta = manager_->executa(edoc::req::envia(QStringLiteral("nfe"), lote.join(QStringLiteral("\r\n"))));
    validaException(resposta);
    exibirLog(QStringLiteral("Processando retorno..."), Qt::black);
    const QString consulta = manager_->executa(edoc::req::consultaLoteNFe(numeroLote));
    const QStringList linhas = consulta.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    // The batch holds one note, so the first line is its answer. If the consult brings no line, an
    // empty text is passed on, because first() must not be called on an empty list.
    retorno = tratarRetornoManager(nfe.id_nota, chave, false, getFormaEmissao().descricao,
                                   linhas.isEmpty() ? QString() : linhas.first());
    // False stops the cycle: if the answer is again an EPEC note in processing, its situation is
    // set but it is not sent once more.
    atualizarSituacaoNFe(retorno, false);
    exibirResultadoRetorno(retorno, QStringLiteral("NFe"));
}

// Turns the manager's answer into the note's state in the database. The letters are compared
// exactly, and a value outside A, G, C, P and D leaves the note untouched.
void TF_eDoc::atualizarSituacaoNFe(const edoc::TRetornoManager& retorno, bool reenviarEpec)
{
    const double id = retorno.id_documento;
    const QString& s = retorno.situacao;
    if (s == QLatin1String("A")) {
        // The authorisation is committed before the XML is fetched, so an error while getting or
        // saving the XML does not take back the 'A', the date or the protocol.
        setarSituacaoNFeAutorizada(retorno);
        gravarXmlNFe(retorno);
    } else if (s == QLatin1String("G")) {
        setarSituacaoNFeDenegada(id);
    } else if (s == QLatin1String("C")) {
        setarSituacaoNFeCancelada(id, retorno.chaveAcesso, retorno.protocoloCancelamento, retorno.dataCancelamento);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFeProcessamento(id);
        edoc::GeradorTx2NFe(sessao()).validarRegraTransportadora(id);
        if (retorno.EPEC && reenviarEpec) {
            // The manager's copy is discarded before the same key is sent again. If the discard
            // fails it throws, and the resend does not happen.
            descartarNFe(retorno.chaveAcesso);
            edoc::TRetornoManager reenvio;
            // Format 'f' with no decimals keeps every digit of the id. The default format has six
            // significant digits and would turn 1234567 into "1.23457e+06", which enviarNFe would
            // read back as another note.
            enviarNFe(QString::number(id, 'f', 0), retorno.chaveAcesso, reenvio);
        }
    } else if (s == QLatin1String("D")) {
        // The discard comes first and throws on failure, so the note only returns to typing once
        // the manager has let go of it. Form 1 is then restored, so a contingency form does not
        // stay on a note that will be sent anew.
        descartarNFe(retorno.chaveAcesso);
        setarSituacaoNFeDigitacao(id);
        setarFormaEmissaoNFe(id, 1);
    }
}

// ---- database steps ---------------------------------------------------------------------------

void TF_eDoc::setarSituacaoNFeDigitacao(double idNota)
{
    // 'D' is the situation the send demands, so after this the note can be edited and go into a
    // batch again.
    executaSozinho(QStringLiteral("BEGIN\n"
                                  "  UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL;\n"
                                  "  COMMIT;\n"
                                  "END;"),
                   daNota(idNota), QStringLiteral("Problemas ao setar a NFe em digitação"));
}

void TF_eDoc::setarSituacaoNFeAutorizada(const edoc::TRetornoManager& retorno)
{
    // Any other situation is passed over without an error, so a caller that hands in the wrong
    // answer sees nothing happen.
    if (retorno.situacao != QLatin1String("A"))
        return;
    db::Params p = daNota(retorno.id_documento);
    // Both values travel as text. The date must come as day/month/year with a 24-hour time, since
    // TO_DATE reads it by that mask; a text in another order makes the statement fail and raises
    // the ErroManager below.
    p.set(QStringLiteral("DATA_AUTORIZACAO"), retorno.dataAutorizacao, db::FieldType::String);
    p.set(QStringLiteral("NUMERO_PROTOCOLO"), retorno.protocolo, db::FieldType::String);
    executaSozinho(QStringLiteral("BEGIN\n"
                                  "  UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A',\n"
                                  "         DATA_AUTORIZACAO = TO_DATE(:DATA_AUTORIZACAO, 'dd/MM/YYYY HH24:MI:ss'),\n"
                                  "         NUMERO_PROTOCOLO = :NUMERO_PROTOCOLO\n"
                                  "   WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL;\n"
                                  "  COMMIT;\n"
                                  "END;"),
                   p, QStringLiteral("Problemas ao setar a NFe para Autorizada"));
}

void TF_eDoc::setarSituacaoNFeDenegada(double idNota)
{
    // Unlike 'A' and 'D', which are plain updates here, the denial is handed to a package
    // procedure. Whatever else it changes has to be looked up in the database.
    executaSozinho(QStringLiteral("BEGIN\n"
                                  "  TRELM_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE(:ID_NOTA_FISCAL);\n"
                                  "  COMMIT;\n"
                                  "END;"),
                   daNota(idNota), QStringLiteral("Problemas ao setar a situação da NFe para Denegada!"));
}

void TF_eDoc::gravarXmlNFe(const edoc::TRetornoManager& retorno)
{
    // The XML that came with the answer is preferred, and the manager is asked only when there is
    // none. This saves a request and still covers answers that bring the situation alone.
    QString xml = retorno.xmlDestinatario;
    if (xml.isEmpty()) {
        xml = manager_->executa(edoc::req::xml(QStringLiteral("nfe"), retorno.chaveAcesso));
        // True means the manager answered with an error. The error text must not be stored as if
        // it were the note's XML, so blanks take its place, and the update goes on without an
        // exception because the note is already authorised.
        if (validaExceptionSemRetornarExcecao(xml))
            xml = QStringLiteral("  ");
    }
    db::Params p = daNota(retorno.id_documento);
    p.set(QStringLiteral("ARQUIVO_NFE"), xml, db::FieldType::Memo);
    sessao().execute(
        QStringLiteral("UPDATE TRELM_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :ARQUIVO_NFE WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        p);
}

// ---- resolve and discard ------------------------------------------------------------------------

void TF_eDoc::resolverNFeFacade(const QVariantList& notas, const std::function<void()>& aCadaNota)
{
    limparLog();
    // Resolving is refused outright in any contingency form, before the selection is reloaded or
    // tested.
    if (getFormaEmissao().codigo != 1) {
        ui::warning(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        return;
    }
    // Closing and opening runs the query again, so the row count tested next comes from the
    // present selection and not from rows loaded earlier.
    Q_NFeSelecionada->close();
    Q_NFeSelecionada->open();
    if (!validarSelecaoEnvioNFe(QStringLiteral("R")))
        return;
    dataset::Query* selecionadas = Q_NFeSelecionada;
    try {
        // The loop follows the ids in `notas`, not the rows of the dataset. The callback runs
        // before the lookup, so it is also called for an id that is no longer in the table and is
        // skipped.
        for (const QVariant& id : notas) {
            if (aCadaNota)
                aCadaNota();
            const db::Result n = sessao().execute(
                QStringLiteral("SELECT CHAVE_ACESSO FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
                daNota(id.toDouble()));
            if (!n.rowCount())
                continue;
            const QString chave = n.value(0, 0).toString().trimmed();
            // Without a key there is nothing to ask the manager about, so the note goes straight
            // back to typing.
            if (chave.isEmpty()) {
                exibirLog(QStringLiteral("Resolvendo NFe..."), Qt::black);
                setarSituacaoNFeDigitacao(id.toDouble());
                exibirLog(QStringLiteral("NFe Resolvida!!"), kVerde);
            } else {
                edoc::TRetornoManager retorno;
                // resolverNFe logs its own errors and does not pass them on, so one failed note
                // does not stop the rest. An error in the key lookup or in the step for notes
                // without a key does end the loop.
                resolverNFe(id.toDouble(), chave, retorno);
            }
            exibirLog(QString(), Qt::black);
        }
        reabrirSelecionandoNFe(selecionadas);
        if (const auto& depois = edoc::Ganchos_NFe().depoisDoResolve)
            depois(*this, selecionadas);
    } catch (const std::exception& e) {
        reabrirSelecionandoNFe(selecionadas);
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

void TF_eDoc::resolverNFe(double idNota, const QString& chave, edoc::TRetornoManager& retorno)
{
    try {
        exibirLog(QStringLiteral("Consultando NFe ..."), Qt::black);
        // The manager is consulted first. If it already has a final answer, such as authorised or
        // cancelled, that answer is applied below without asking for a resolve.
        retorno = consultarNFe(chave, idNota);
        const QString s = retorno.situacao.toUpper();
        // These are the undecided situations, an empty one included. They are compared in
        // capitals, so "Enviada" counts as "ENVIADA"; the upper-case copy serves this test only
        // and `retorno` keeps its own text.
        if (s == QLatin1String("P") || s.isEmpty() || s == QLatin1String("REGISTRADA") || s == QLatin1String("ENVIADA")
            || s == QLatin1String("RECEBIDA")) {
            exibirLog(QStringLiteral("Setando parâmetros ..."), Qt::black);
            exibirLog(QStringLiteral("Resolvendo NFe..."), Qt::black);
            QString resposta;
            try {
                resposta = manager_->executa(edoc::req::resolve(QStringLiteral("nfe"), chave));
                validaException(resposta);
            } catch (const std::exception& e) {
                const QString texto = QString::fromStdString(e.what());
                // A note the manager does not know, or a certificate that expired, is not
                // discarded there: it goes back to typing as it is.
                if (!texto.contains(QLatin1String("EspdManNFeHandleNotFoundException"))
                    && !texto.toUpper().contains(QLatin1String("CERTIFICADO VENCIDO"))) {
                    try {
                        descartarNFe(chave);
                        setarFormaEmissaoNFe(idNota, 1);
                    } catch (const std::exception& d) {
                        // The note goes back to typing all the same; the resolve's error is the one told.
                        exibirLog(QString::fromStdString(d.what()), Qt::red);
                    }
                }
                setarSituacaoNFeDigitacao(idNota);
                // The inner handler is finished by now, so this rethrows the resolve's error and
                // not the discard's. The catch at the end of the method logs it, and the steps
                // that apply an answer are skipped.
                throw;
            }
            retorno = tratarRetornoManager(idNota, chave, true, getFormaEmissao().descricao, resposta);
        }
        exibirLog(QStringLiteral("Processando retorno..."), Qt::black);
        // The answer applied here is either the consulted one or the one from the resolve that
        // replaced it. True also lets an EPEC note still in processing be sent again.
        atualizarSituacaoNFe(retorno, true);
        exibirResultadoRetorno(retorno, QStringLiteral("NFe"));
    } catch (const std::exception& e) {
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

void TF_eDoc::descartarNFe(const QString& chave)
{
    try {
        const QString resposta = manager_->executa(edoc::req::descarta(QStringLiteral("nfe"), chave));
        validaException(resposta);
    } catch (const std::exception& e) {
        // The cause is kept after the prefix. Callers depend on the exception: it stops the resend
        // and the return to typing in atualizarSituacaoNFe, while resolverNFe catches it and
        // carries on.
        throw edoc::ErroManager(QStringLiteral("Problemas ao descartar NFe do Manager e-Doc!")
                                + QString::fromStdString(e.what()));
    }
}

// ---- XML export ---------------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoExportaXml(dataset::Query* selecionadas)
{
    recusaNaoAutorizadas(selecionadas, QStringLiteral("A(s) nota(s) "),
                         QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de "
                                        "notas fiscais Autorizadas ou Canceladas! "));
}

void TF_eDoc::exportarXmlNFeFacade()
{
    dataset::Query* selecionadas = tipoAbaAtiva() == edoc::TipoDocumento::NFSe ? selecionarNFSe() : selecionarNFe();
    // A refusal leaves by the abort here, outside the try below, so it goes to the caller and is
    // not written in the log.
    verificaSelecaoExportaXml(selecionadas);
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
        // The selection is taken again after the dialogs, so the export works on the rows as they
        // stand at that moment.
        selecionadas = tipoAbaAtiva() == edoc::TipoDocumento::NFSe ? selecionarNFSe() : selecionarNFe();
        // The first note that fails throws out of this call, so the success line below is written
        // only when the whole selection was exported.
        gerenciaExportacao(selecionadas, pasta);
        exibirLog(QString(), kVerde);
        exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, kVerde);
    } catch (const std::exception& e) {
        exibirLog(QString(), Qt::red);
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

void TF_eDoc::gerenciaExportacao(dataset::Query* selecionadas, const QString& pasta)
{
    // Notes go one at a time. Files written before a failure stay in the folder, and the notes
    // after it are not tried.
    for (int i = 0; i < selecionadas->recordCount(); ++i)
        exportarXmlNFe(selecionadas->valueAt(i, QStringLiteral("CHAVE_ACESSO")).toString(), pasta,
                       selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble());
}

void TF_eDoc::exportarXmlNFe(const QString& chave, const QString& pasta, double idNota)
{
    try {
        exibirLog(QStringLiteral("Recuperando XML"), Qt::black);
        // The two kinds of note arrive differently: an NF-e comes as the answer itself and is
        // looked up by key, while an NFSe is looked up by date and number and then downloaded as a
        // file.
        if (!abaMostrando(TabSheetNFSe)) {
            const QString xml = manager_->executa(edoc::req::xml(QStringLiteral("nfe"), chave));
            // Tested before the file is opened, because opening truncates: an error answer must
            // not wipe an XML exported earlier under the same key.
            validaException(xml);
            QFile arquivo(pasta + QLatin1Char('/') + chave + QStringLiteral(".xml"));
            if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(xml.toUtf8()) < 0)
                throw edoc::ErroManager(arquivo.errorString());
            return;
        }
        const db::Result n = sessao().execute(
            QStringLiteral("SELECT TO_CHAR(DATA_EMISSAO, 'dd/mm/yyyy'), NUMERO_DOCUMENTO FROM TRELM_NFE.NOTA_FISCAL"
                           " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
            daNota(idNota));
        const QString emissao = n.rowCount() ? n.value(0, 0).toString() : QString();
        const QString numero = n.rowCount() ? n.value(0, 1).toString() : QString();
        // First and last are given the same value, so the period is one day and the number range
        // one note: number 120 is asked for as 120 to 120. The answer is taken as the address of
        // the file, not as its content.
        const QString endereco = manager_->executa(edoc::req::exportaXmlNFSe({
            {QStringLiteral("DtInicial"), emissao},
            {QStringLiteral("DtFinal"), emissao},
            {QStringLiteral("NInicial"), numero},
            {QStringLiteral("NFinal"), numero},
            {QStringLiteral("Tipo"), QStringLiteral("EMISSAO")},
            {QStringLiteral("NomeCidade"), QStringLiteral("BIRIGUI")},
            {QStringLiteral("URL"), QStringLiteral("1")},
            {QStringLiteral("CNPJ"), manager_->parametros().cnpj},
        }));
        const QString nome = QDir::toNativeSeparators(pasta + QLatin1Char('/') + numero + QStringLiteral(".xml"));
        // The answer is trimmed because a line break at its end would become part of the address.
        manager_->baixaArquivo(endereco.trimmed(), nome);
        QFile arquivo(nome);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw edoc::ErroManager(arquivo.errorString());
        // The downloaded file is decoded and written back as UTF-8. The decoder drops a byte order
        // mark at the start and toUtf8 does not add one, so the saved XML begins with its own
        // first character.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString texto = utf8(arquivo.readAll());
        arquivo.close();
        // The same file object is opened again, now for writing, so it had to be closed first.
        // Truncating matters because the new text can be shorter than the old one and would leave
        // a tail behind.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(texto.toUtf8()) < 0)
            throw edoc::ErroManager(arquivo.errorString());
    } catch (const std::exception& e) {
        // The error is shown here and then thrown again, so the facade also logs it and the loop
        // over the notes stops. The buttons are enabled before the throw.
        ui::error(QStringLiteral("Problemas ao exportar XML!") + kQuebra + QString::fromStdString(e.what()));
        habilitarBotoes(true, false);
        throw edoc::ErroManager(QString::fromStdString(e.what()));
    }
}

// ---- e-mail -------------------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoReenviarEmail(dataset::Query* selecionadas)
{
    recusaNaoAutorizadas(selecionadas, QStringLiteral("Para a(s) nota(s) "),
                         QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar "
                                        "e-mail de notas fiscais Autorizadas ou Canceladas! "));
}

void TF_eDoc::reenviarEmailNFeFacade()
{
    dataset::Query* selecionadas = selecionarNFe();
    verificaSelecaoReenviarEmail(selecionadas);
    // The two questions are independent: saying no to the notes' e-mail still leads to the one
    // about the boletos, which is asked only when the manager's parameter is 1.
    if (ui::confirm(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"))) {
        limparLog();
        habilitarBotoes(false, false);
        gerenciaReenvioemails(selecionadas);
    }
    if (manager_->parametros().enviarEmailBoleto == 1
        && ui::confirm(QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"))) {
        limparLog();
        habilitarBotoes(false, false);
        if (const auto& boletos = edoc::Ganchos_NFe().emailBoletos)
            boletos(*this, selecionadas);
    }
}

void TF_eDoc::gerenciaReenvioemails(dataset::Query* selecionadas)
{
    // Unlike the export, a failure ends inside reenviarEmailNFe, so the next note is still tried.
    for (int i = 0; i < selecionadas->recordCount(); ++i)
        reenviarEmailNFe(selecionadas->valueAt(i, QStringLiteral("CHAVE_ACESSO")).toString(),
                         selecionadas->valueAt(i, QStringLiteral("NOME_DEST")).toString(),
                         selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString(),
                         selecionadas->valueAt(i, QStringLiteral("ID_ENTIDADE_DEST")));
}

namespace {

QStringList emailsFaturamento(const QVariant& idEntidade)
{
    db::Params p;
    p.set(QStringLiteral("ID_ENTIDADE"), idEntidade, db::FieldType::Float);
    // Only addresses of type 'FA' are taken, each once and in a steady order. A null id matches no
    // row, as nothing equals NULL in SQL, and gives an empty list.
    const db::Result r = sessao().execute(QStringLiteral("SELECT DISTINCT EMAIL FROM TRELM_VEN.ENTIDADE_EMAIL"
                                                         " WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = 'FA'"
                                                         "   AND EMAIL IS NOT NULL ORDER BY EMAIL"),
                                          p);
    QStringList emails;
    for (int i = 0; i < r.rowCount(); ++i)
        emails << r.value(i, 0).toString();
    return emails;
}

} // namespace

void TF_eDoc::reenviarEmailNFe(const QString& chave, const QString& nome, const QString& numero,
                               const QVariant& idEntidade)
{
    try {
        exibirLog(QStringLiteral("Configurando envio de email..."), Qt::black);
        exibirLog(QStringLiteral("Carregando parâmetros..."), Qt::black);
        const QStringList emails = emailsFaturamento(idEntidade);
        // This only logs. The loop below then has nothing to run over, and the method ends without
        // a request or an error.
        if (emails.isEmpty())
            exibirLog(QStringLiteral("Não  existe email cadastrado para destinatário: ") + nome
                          + QStringLiteral(", nota :") + numero,
                      Qt::red);
        // Each address gets a request of its own. If the second of three is refused, the first has
        // already gone out and the third is not tried, because the exception leaves the loop for
        // the catch below.
        for (const QString& email : emails) {
            exibirLog(QStringLiteral("Enviando email..."), Qt::black);
            const QString resposta = manager_->executa(edoc::req::email(
                QStringLiteral("nfe"), {{QStringLiteral("EmailDestinatario"), email},
                                        {QStringLiteral("ChaveNota"), chave},
                                        {QStringLiteral("EmailCCo"), QString()},
                                        {QStringLiteral("EmailCC"), QString()},
                                        {QStringLiteral("Assunto"), QStringLiteral("NOTA FISCAL ELETRÔNICA : ") + numero},
                                        {QStringLiteral("Texto"),
                                         QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica")},
                                        {QStringLiteral("AnexaPDF"), QStringLiteral("1")}}));
            exibirLog(QStringLiteral("Recuperando retorno..."), Qt::black);
            validaException(resposta);
            exibirLog(resposta.trimmed() + QStringLiteral("! Nota: ") + numero + QStringLiteral(" ! Destinatário :") + nome,
                      kVerde);
        }
    } catch (const std::exception& e) {
        habilitarBotoes(true, false);
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

QStringList TF_eDoc::emailsDestinatario(double idNota)
{
    // The left join keeps the note's row when it has no carrier; an inner join would lose the
    // recipient and the number along with it.
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT N.ID_ENTIDADE_DEST, N.NUMERO_DOCUMENTO, T.ID_ENTIDADE"
                       "  FROM TRELM_NFE.NOTA_FISCAL N"
                       "  LEFT JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA"
                       " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        daNota(idNota));
    // The list has three places in either case: the recipient's addresses, the note's number and
    // the carrier's addresses. A note that is not found gives three empty texts, so a caller can
    // read index 2 without testing the size.
    if (!r.rowCount())
        return {QString(), QString(), QString()};
    // Several addresses are joined by commas into one text, such as "a,b". A note without a
    // carrier leaves the third place empty and saves a query.
    return {emailsFaturamento(r.value(0, 0)).join(QLatin1Char(',')), r.value(0, 1).toString(),
            r.value(0, 2).isNull() ? QString() : emailsFaturamento(r.value(0, 2)).join(QLatin1Char(','))};
}

} // namespace trelm
