// The manifests (MDF-e) through the manager: the MDFe tab's entry and selection, the batch send
// with its audit rows, the answers applied, resolve and discard, cancel, close, the service
// status, the e-mail re-send, the XML export, the observations and a driver's inclusion.

#include "edoc/CancelamentoEdoc.h"
#include "edoc/ConsultasMDFe.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/MDFeTX2.h"
#include "edoc/RetornoMDFe.h"
#include "edoc/Tx2.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocDialogos.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTabWidget>
#include <QUrl>

#include <memory>

namespace trelm {

namespace {

// Carriage return used to break lines in the message texts of this unit.
const QChar kQuebra = QChar(13);
const QColor kVerde(0, 128, 0);

// Statements run through this helper share one session, so the COMMIT inside one of the PL/SQL
// blocks also settles whatever else was pending on it. That is why the order of blocks and
// transaction scopes matters below.
db::Session& sessao() { return Database1(); }

// Starts the parameter set for statements keyed on one manifest. Callers add their further
// parameters to the returned copy, and the SQL text has to name the key exactly :ID_MDFE.
db::Params doMDFe(double id)
{
    db::Params p;
    p.set(QStringLiteral("ID_MDFE"), id, db::FieldType::Float);
    return p;
}

using edoc::executaBloco;

// The same within the replication mode, switched off again also when the update fails.
QString blocoReplicacao(const QString& comandos)
{
    // The commands are spliced in as text, so each has to end with its own semicolon. The inner
    // block exists for its handler: on failure the mode is switched off and RAISE hands the
    // original error on, so COMMIT is reached on success alone.
    return QStringLiteral("BEGIN\n"
                          "  BEGIN\n"
                          "    TRELM.PKG_RPL.ENABLE_REPLICATION_MODE;\n")
           + comandos
           + QStringLiteral("    TRELM.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                            "    COMMIT;\n"
                            "  EXCEPTION\n"
                            "    WHEN OTHERS THEN\n"
                            "      TRELM.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                            "      RAISE;\n"
                            "  END;\n"
                            "END;");
}

// fromStdString reads the bytes as UTF-8, which keeps the accents of the Portuguese messages as
// long as they were encoded that way.
QString texto(const std::exception& e) { return QString::fromStdString(e.what()); }

// The numbers of the selected manifests not in one of `situacoes`.
QStringList foraDe(dataset::Query* selecionadas, const QStringList& situacoes)
{
    // With allowed situations A and C, a selection of A, D, C yields just the number of the D
    // manifest. A null or empty selection yields an empty list too, so an empty result does not
    // prove that something was selected; callers test that separately with vazia.
    QStringList numeros;
    for (int i = 0; selecionadas && i < selecionadas->recordCount(); ++i)
        if (!situacoes.contains(selecionadas->valueAt(i, QStringLiteral("SITUACAO_MDFE")).toString()))
            numeros << selecionadas->valueAt(i, QStringLiteral("NUMERO_MDFE")).toString();
    return numeros;
}

// Missing, closed and empty queries count as the same thing. The order of the tests matters: each
// one protects the next from being asked of a query that cannot answer it.
bool vazia(dataset::Query* q) { return !q || !q->isActive() || q->isEmpty(); }

} // namespace

// ---- entry and selection ------------------------------------------------------------------------

bool TF_eDoc::tabMDFeAtiva() const { return abaNaLinha(TabSheetMDFe) && abaMostrando(TabSheetMDFe); }

// Prepares the form for manifests, reloads the list and leaves the actual entry to abreEntrada,
// whose answer tells the caller whether there was anything to manage.
bool TF_eDoc::abreMDFe(bool mostrar)
{
    Q_MDFe->setSql(edoc::SqlMDFe());
    Panel4->setVisible(true);
    gbGerenciador->setVisible(true);
    // Both groups of buttons are set explicitly, so the result does not depend on what the form
    // was showing before.
    for (QPushButton* b : {btnEncerra, btnPreview, btnExporta})
        b->setVisible(true);
    for (QPushButton* b : {btnInserirCondutor, btnComprovantes, btnInutiliza, btnDocumentos, btnTermoCompromisso,
                           btnCertificados})
        b->setVisible(false);
    lblImprime->setText(QStringLiteral("DAMDFE"));
    // Closing first forces a fresh read; the rows and ticks of an earlier visit are not carried
    // over.
    Q_MDFe->close();
    Q_MDFe->open();
    // The issuer's CNPJ is taken from the first row. With no rows a null value goes on to
    // abreEntrada, so that call has to cope with a missing issuer.
    const QVariant cnpj = Q_MDFe->isEmpty() ? QVariant() : Q_MDFe->valueAt(0, QStringLiteral("EMITENTE_CNPJ"));
    // The loading of the emission modes is handed over as a callback, so abreEntrada decides when,
    // and whether, the mode combo is filled.
    return abreEntrada(TabSheetMDFe, Q_MDFe, cnpj, QStringLiteral("mdfe"),
                       [this] { carregarModosMDFe(); },
                       mostrar);
}

void TF_eDoc::gerenciarMDFe()
{
    // The message belongs to the explicit request to manage manifests; abreMDFe itself stays
    // quiet, so it can also be called where an empty list is no surprise.
    if (!abreMDFe(true))
        ui::warning(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
}

void TF_eDoc::Q_MDFeAfterOpen()
{
    // The formats affect display alone, and a result set without the column is accepted. With them
    // 1234.5 shows two decimals and a thousands separator, while the document count shows no
    // decimals.
    if (dataset::Field* f = Q_MDFe->findField(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP")))
        f->displayFormat = QStringLiteral("#,0.00");
    if (dataset::Field* f = Q_MDFe->findField(QStringLiteral("TOTAL_QUANTIDADE_DOC")))
        f->displayFormat = QStringLiteral("#,0");
}

dataset::Query* TF_eDoc::selecionarMDFe()
{
    // Collects the ticked manifests twice over: as ids under key 1 of the IN list, which
    // validarSelecaoMDFe later joins to, and as an ordered text for the selection query. The old
    // ids are cleared first, or manifests of an earlier operation would be counted as selected.
    // The returned query is shared by every caller, so the next call replaces its contents.
    LimpaClausulaIn(1);
    // The ticked manifests the grid shows, as it shows them: a manifest its filter hides is
    // neither sent, closed, cancelled nor printed, ticked or not.
    QStringList ordem;
    if (Q_MDFe->isActive() && !Q_MDFe->isEmpty()) {
        Q_MDFe->checkBrowseMode();
        const QTableView* vista = cxGridDBTVMDFe->view();
        // The loop runs over positions on screen, not over dataset rows, so the order the user
        // sees becomes the order of processing.
        for (int visual = 0; visual < Q_MDFe->recordCount(); ++visual) {
            // The vertical header translates a screen position into a dataset row. If the user's
            // sorting puts row 4 at the top, position 0 gives 4 and that manifest comes first.
            const int linha = vista->verticalHeader()->logicalIndex(visual);
            // logicalIndex returns -1 for a position the header does not have, so the range is
            // tested before the row is used. The tick is compared as text, which makes a null or 0
            // count as unticked.
            if (linha < 0 || linha >= Q_MDFe->recordCount() || vista->isRowHidden(linha)
                || Q_MDFe->valueAt(linha, QStringLiteral("SEL")).toString() != QLatin1String("1"))
                continue;
            const double id = Q_MDFe->valueAt(linha, QStringLiteral("ID_MDFE")).toString().toDouble();
            InsereClausulaIn(1, id);
            // Fixed notation with no decimals is needed because the default format keeps six
            // significant digits: 1234567 would become 1.23457e+06 and no longer match any id.
            ordem << QString::number(id, 'f', 0);
        }
    }
    // Created on first use and kept. The form is passed as the parent, so callers receive a
    // borrowed pointer and must not delete it.
    if (!Q_MDFeSelecionado) {
        Q_MDFeSelecionado = new dataset::Query(&Database1(), this);
        Q_MDFeSelecionado->setObjectName(QStringLiteral("Q_MDFeSelecionado"));
        Q_MDFeSelecionado->setSql(edoc::SqlMDFeSelecionado());
    }
    Q_MDFeSelecionado->close();
    // The commas at both ends put every id between two separators: 12 and 7 become ",12,7,". An id
    // can then be found as ",7," without being mistaken for part of 17. An empty selection gives
    // ",,".
    const QString posicoes = QLatin1Char(',') + ordem.join(QLatin1Char(',')) + QLatin1Char(',');
    Q_MDFeSelecionado->setParam(QStringLiteral("ORDEM"), posicoes, db::FieldType::String);
    Q_MDFeSelecionado->open();
    return Q_MDFeSelecionado;
}

// Writes the same tick value to the rows the grid shows. The list is reloaded first, so rows
// hidden by the filter keep the value they were loaded with and not one ticked earlier.
void TF_eDoc::marcarTodosMDFe(int valor)
{
    Q_MDFe->close();
    Q_MDFe->open();
    for (int i = 0; i < Q_MDFe->recordCount(); ++i) {
        if (cxGridDBTVMDFe->view()->isRowHidden(i))
            continue;
        // edit() works on the current record while the loop counts by index, so the cursor has to
        // be brought to the row before it is changed.
        if (!Q_MDFe->locate(QStringLiteral("NUMERO_MDFE"), Q_MDFe->valueAt(i, QStringLiteral("NUMERO_MDFE"))))
            continue;
        Q_MDFe->edit();
        Q_MDFe->fieldByName(QStringLiteral("SEL")).setValue(valor);
        Q_MDFe->post();
    }
}

void TF_eDoc::inverterSelecaoMDFe()
{
    // Unlike marcarTodosMDFe this does not reload, because the present ticks are the input. The
    // active test sits in the loop condition, so a closed list is simply left alone.
    for (int i = 0; Q_MDFe->isActive() && i < Q_MDFe->recordCount(); ++i) {
        if (cxGridDBTVMDFe->view()->isRowHidden(i))
            continue;
        if (!Q_MDFe->locate(QStringLiteral("NUMERO_MDFE"), Q_MDFe->valueAt(i, QStringLiteral("NUMERO_MDFE"))))
            continue;
        Q_MDFe->edit();
        dataset::Field& sel = Q_MDFe->fieldByName(QStringLiteral("SEL"));
        // Anything other than 1 turns into 1, so a row that was never ticked is handled like one
        // holding 0.
        sel.setValue(sel.asInteger() == 1 ? 0 : 1);
        Q_MDFe->post();
    }
}

void TF_eDoc::reabrirSelecionandoMDFe(dataset::Query* selecionadas)
{
    // Reloads the active list and puts the ticks back. Callers run it inside their own catch
    // handlers, so a failure here is written to the log and not thrown, which would otherwise
    // replace the error they are about to report.
    try {
        // The ids are read out before anything is reloaded, since the ticks in the list are lost
        // when it is reopened.
        QVariantList ids;
        for (int i = 0; selecionadas && selecionadas->isActive() && i < selecionadas->recordCount(); ++i)
            ids << selecionadas->valueAt(i, QStringLiteral("ID_MDFE"));
        dataset::Query* ativa = getQueryAtiva();
        if (!ativa)
            return;
        ativa->close();
        ativa->open();
        // Whatever is still uncommitted on the session is dropped here, for example after a step
        // that failed halfway. Work that has to survive must be committed before this method is
        // called.
        if (sessao().inTransaction())
            sessao().rollback();
        // A manifest that no longer appears after the reload is not found by locate and is passed
        // over.
        for (const QVariant& id : ids)
            if (ativa->locate(QStringLiteral("ID_MDFE"), id)) {
                ativa->edit();
                ativa->fieldByName(QStringLiteral("SEL")).setValue(1);
                ativa->post();
            }
    } catch (const std::exception& e) {
        exibirLog(texto(e), Qt::black);
    }
}

edoc::TFormaEmissao TF_eDoc::obterModoMDFe() const
{
    // The combo position selects the mode. The reason typed by the user is attached whatever the
    // mode is; setarFormaEmissaoMDFe decides whether it gets stored.
    edoc::TFormaEmissao f = edoc::obterModoMDFe(comboModo->currentIndex());
    f.MotivoContingencia = getMotivoContingencia();
    return f;
}

// ---- technical notes --------------------------------------------------------------------------

QDate TF_eDoc::dataVigenciaNotaTecnica(const QString& nota, double versao, double idMdfe)
{
    // Asks the database from which date a technical note applies to the manifest's company and
    // model. A null model is read as 58.
    const db::Result dados = sessao().execute(
        QStringLiteral("SELECT CODIGO_EMPRESA, NVL(MODELO, '58') MODELO FROM TRELM_FIS.MDFE WHERE ID_MDFE = :ID_MDFE"),
        doMDFe(idMdfe));
    // An unknown manifest gets 1 January 2021, the very date notaTecnicaVigente refuses, so the
    // note then counts as not in force.
    if (!dados.rowCount())
        return QDate(2021, 1, 1);
    // The environment is the first letter of the label, in upper case: " produção" gives P, and an
    // empty label gives P as well. The label is filled by validarStatusMDFe, so the status check
    // has to run first for the letter to reflect the manager's answer.
    const QString ambiente = lblAmbiente->text().trimmed().isEmpty() ? QStringLiteral("P")
                                                                    : lblAmbiente->text().trimmed().left(1).toUpper();
    db::Params p;
    p.set(QStringLiteral("NOTA"), nota, db::FieldType::String);
    p.set(QStringLiteral("VERSAO"), versao, db::FieldType::Float);
    p.set(QStringLiteral("EMPRESA"), dados.value(0, 0), db::FieldType::Float);
    p.set(QStringLiteral("MODELO"), dados.value(0, 1).toString(), db::FieldType::String);
    p.set(QStringLiteral("AMBIENTE"), ambiente, db::FieldType::String);
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT TRELM_PDV.DATAVIGENCIANOTATECNICA(:NOTA, :VERSAO, :EMPRESA, :MODELO, :AMBIENTE) FROM DUAL"), p);
    // No row leads to an invalid date, which notaTecnicaVigente also treats as not in force.
    return r.rowCount() ? r.value(0, 0).toDate() : QDate();
}

bool TF_eDoc::notaTecnicaVigente(const QString& nota, double versao, double idMdfe)
{
    const QDate data = dataVigenciaNotaTecnica(nota, versao, idMdfe);
    // Today comes from the database, with the time cut off, so a wrong clock on the workstation
    // cannot switch a note on or off.
    const QDate hoje = sessao().execute(QStringLiteral("SELECT TRUNC(SYSDATE) FROM DUAL")).value(0, 0).toDate();
    // The lower bound is strict and the upper one is not: a date of exactly 1 January 2021 is
    // refused, a note starting today is in force, one starting tomorrow is not.
    return data.isValid() && data > QDate(2021, 1, 1) && data <= hoje;
}

bool TF_eDoc::notaTecnica2021001Vigente(double idMdfe) { return notaTecnicaVigente(QStringLiteral("2021.001"), 1.01, idMdfe); }

// ---- send ---------------------------------------------------------------------------------------

bool TF_eDoc::validarSelecaoMDFe(const QString& operacao)
{
    // Checks the selection for sending ("E") or, with any other value, for resolving. It reads the
    // ids left in the IN list by selecionarMDFe, so that has to have run just before. The checks
    // do not stop at the first failure, so the user may see several warnings in a row.
    const bool envio = operacao == QLatin1String("E");
    bool valida = true;
    if (vazia(Q_MDFeSelecionado)) {
        ui::warning(QStringLiteral("Atenção! Selecione um MDFe para prosseguir! "));
        valida = false;
    }
    db::Params p;
    // Sending requires D and resolving requires P, so a manifest can pass one of the two
    // operations but not both.
    p.set(QStringLiteral("SITUACAO"), envio ? QStringLiteral("D") : QStringLiteral("P"), db::FieldType::String);
    // The query looks for offenders, so one returned row is enough to refuse. NVL matters here:
    // comparing a null situation with <> is not true in SQL and would let the manifest through,
    // while the blank it is replaced with differs from both D and P.
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT M.NUMERO_MDFE, M.ID_MDFE FROM TRELM.CLAUSULA_IN I JOIN TRELM_FIS.MDFE M ON M.ID_MDFE = I.NUMERO"
                       " WHERE I.CHAVE = 1 AND NVL(M.SITUACAO_MDFE, ' ') <> :SITUACAO"),
        p);
    if (r.rowCount() > 0) {
        ui::warning(envio ? QStringLiteral("Atenção! Somente é permitido enviar MDFe em Digitação!") + kQuebra
                                + QStringLiteral("Utilize o botão resolver caso tenha MDFe em Processamento.")
                          : QStringLiteral("Atenção! Somente é permitido resolver MDFe em Processamento!") + kQuebra
                                + QStringLiteral("Utilize o botão enviar caso tenha MDFe em Digitação."));
        valida = false;
    }
    if (envio && obterModoMDFe().codigo == 2 && getMotivoContingencia().trimmed().isEmpty()) {
        ui::warning(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
        valida = false;
    }
    return valida;
}

void TF_eDoc::enviarMDFeFacade()
{
    // Order of a send: selection, pending notes, situation check, service status, batch, reload.
    // Nothing is written to the manifests until enviarLoteMDFe runs, so a refusal in the earlier
    // steps leaves their situation as it was.
    dataset::Query* selecionadas = selecionarMDFe();
    // The loading's notes must all be settled before its manifest travels.
    if (!vazia(selecionadas)) {
        db::Params p;
        // The loading is that of the row the selection query stands on after being opened; one
        // pending note in it is enough to stop the send.
        p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), selecionadas->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value(),
              db::FieldType::Float);
        if (sessao().execute(edoc::SqlPendenciaNotasRomaneioMDFe(), p).rowCount() > 0) {
            ui::warning(QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento ")
                        + selecionadas->fieldByName(QStringLiteral("NUMERO_MDFE")).asString() + kQuebra
                        + QStringLiteral("Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência."));
            platform::silentAbort();
        }
    }
    if (!validarSelecaoMDFe(QStringLiteral("E")))
        return;
    try {
        // The status answer may move the mode combo, and the batch reads the combo afterwards.
        // Running this later would store and send a mode the manager has since changed.
        if (!selecionadas->isEmpty())
            consultarStatusMDFe();
        limparLog();
        enviarLoteMDFe(selecionadas);
        exibirLog(QString(), Qt::black);
        // The reload also sets the ticks again, so the user still sees which manifests were just
        // handled.
        reabrirSelecionandoMDFe(selecionadas);
    } catch (const std::exception& e) {
        // The selection is restored before the error is written, which leaves the error as the
        // last entry of the log.
        reabrirSelecionandoMDFe(selecionadas);
        exibirLog(texto(e), Qt::red);
    }
}

void TF_eDoc::gerarTX2MDFe(edoc::TMDFe& mdfe, qint64 lote)
{
    // The id is copied so that the callback does not depend on the manifest object, which the
    // builder receives for writing.
    const double id = mdfe.id_mdfe;
    edoc::gerarTX2MDFe(mdfe, lote, [this, id] {
        edoc::NotasTecnicasMDFe n;
        // The builder takes plain 1 or 0 flags. Each one is worked out for this manifest through
        // database queries, which is why they are passed as a callback and not computed
        // beforehand.
        n.nt2021001 = notaTecnica2021001Vigente(id) ? 1 : 0;
        n.nt2021002 = notaTecnicaVigente(QStringLiteral("2021.002"), 1.02, id) ? 1 : 0;
        n.nt2022001 = notaTecnicaVigente(QStringLiteral("2022.001"), 1, id) ? 1 : 0;
        return n;
    });
}

void TF_eDoc::enviarLoteMDFe(dataset::Query* selecionadas)
{
    // Tested before the batch number is drawn and before any manifest is marked as in processing,
    // so a refusal changes nothing.
    if (manager_->consultarConfiguracaoManager(QStringLiteral("MDFE")) == QLatin1String("1"))
        throw edoc::ErroManager(QStringLiteral("Atenção! Operação não permitida!") + kQuebra
                                + QStringLiteral("    O ducumento MDF-e está com numeração") + kQuebra
                                + QStringLiteral("      automática ativa no ManagerEdoc."));
    exibirLog(QStringLiteral("Montando lote de envio MDFe..."), Qt::black);
    // One number is drawn for the whole batch and passed to the text of each manifest in it.
    const qint64 lote = qint64(ProximoSequencial("trelm_fis.sq_mdfe_numero_lote"));
    // The format line has to open the transmission; the text of each manifest follows it, joined
    // with CR LF.
    QStringList tx2{QStringLiteral("Formato=tx2")};
    edoc::TMDFe mdfe;
    // Ends up as the number of the last manifest added, and labels the audit rows of the whole
    // batch: a batch of 101 and 102 is logged under 102.
    QString ultimoNumero;
    for (int i = 0; i < selecionadas->recordCount(); ++i) {
        mdfe.id_mdfe = selecionadas->valueAt(i, QStringLiteral("ID_MDFE")).toDouble();
        ultimoNumero = selecionadas->valueAt(i, QStringLiteral("NUMERO_MDFE")).toString();
        setarFormaEmissaoMDFe(mdfe);
        // Committed before the transmission. If the connection drops afterwards the manifest stays
        // in P, which validarSelecaoMDFe refuses to send again, so its fate has to be settled
        // through resolve and it is not transmitted twice.
        setarSituacaoMDFeProcessamento(mdfe.id_mdfe);
        gerarTX2MDFe(mdfe, lote);
        tx2 << mdfe.MDFe;
        exibirLog(QStringLiteral("MDFe ") + ultimoNumero + QStringLiteral(" adicionado ao lote."), Qt::black);
    }
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), Qt::black);
    // The whole batch travels in a single request, so there is one answer for all the manifests.
    const QString resposta = manager_->executa(edoc::req::envia(QStringLiteral("mdfe"), tx2.join(QStringLiteral("\r\n"))));
    // The audit rows are written before the answer is checked: failures are recorded too.
    Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
                         (QStringLiteral("Retorno MDFE - ") + ultimoNumero + QStringLiteral(" - ") + resposta.left(1800))
                             .trimmed());
    // An error answer ends the batch by exception. The manifests keep the situation P set above.
    validaException(resposta);

    QStringList consultas;
    // The batch answer serves just to find the access keys; the result of each manifest comes from
    // a consultation of its own.
    for (const QString& chave : edoc::chavesLoteMDFe(resposta, delimitador())) {
        // The order of the requested fields is relied upon further down: the key is the second one
        // and is read at position 1. The key is percent-encoded because it goes into the URL.
        consultas << manager_->get(QStringLiteral("/ManagerAPIWeb/mdfe/consulta?Campos=nprotenvio,chave,cstat,motivo,situacao,"
                                                  "envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,"
                                                  "dtEncerramento,nprotenc,nlote&Filtro=chave=")
                                   + QString::fromLatin1(QUrl::toPercentEncoding(chave)))
                         .trimmed();
        // Written once per consultation with the text gathered so far, so the second row starts
        // with the first answer again, cut at 1800 characters.
        Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
                             (QStringLiteral("Consulta MDFE - ") + ultimoNumero + QStringLiteral(" - ")
                              + consultas.join(QStringLiteral("\r\n")).left(1800))
                                 .trimmed());
    }

    const edoc::TFormaEmissao modo = obterModoMDFe();
    for (const QString& consulta : consultas) {
        // An answer may hold several lines, one record each; runs of line breaks count as one and
        // empty lines are dropped.
        for (const QString& linha : consulta.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
            // Position 1 is the key, after nprotenvio. A line with too few fields gives an empty
            // text from value() and is skipped.
            const QString chave = linha.split(delimitador()).value(1).trimmed();
            // locate does two jobs: it rejects records that are not part of this selection and
            // moves the cursor to the manifest whose id is read next.
            if (chave.isEmpty() || !selecionadas->locate(QStringLiteral("CHAVE_ACESSO"), chave))
                continue;
            edoc::TMDFe atual;
            atual.id_mdfe = selecionadas->fieldByName(QStringLiteral("ID_MDFE")).value().toDouble();
            try {
                edoc::TRetornoManager retorno = tratarRetornoManager(atual.id_mdfe, chave, false, modo.descricao, linha);
                // In contingency mode a registered manifest is turned into a result of its own:
                // situation P, code 999. atualizarSituacaoMDFe then keeps it in processing, to be
                // settled later.
                if (modo.descricao == QLatin1String("CONTINGENCIA") && linha.toUpper().contains(QLatin1String("REGISTRADA"))) {
                    retorno.codigoRetorno = QStringLiteral("999");
                    retorno.situacao = QStringLiteral("P");
                    retorno.descricaoRetorno = QStringLiteral("MDFe emitido em Contingência");
                }
                // With false, an answer of D changes no situation and discards nothing; that is
                // reserved for resolving.
                atualizarSituacaoMDFe(retorno, false);
                exibirResultadoMDFe(retorno);
            } catch (const std::exception& e) {
                // One manifest's failure does not stop the others. The emission form is written
                // once more, and a second error there is swallowed so that the first one is what
                // reaches the log.
                try {
                    setarFormaEmissaoMDFe(atual);
                } catch (const std::exception&) {
                }
                exibirLog(texto(e), Qt::red);
            }
        }
    }
}

void TF_eDoc::setarFormaEmissaoMDFe(edoc::TMDFe& mdfe)
{
    // Stores the mode currently chosen in the combo and puts its description in the manifest
    // object for the text builder. It commits by itself.
    const edoc::TFormaEmissao f = obterModoMDFe();
    mdfe.descricaoFormaEmissao = f.descricao;
    db::Params p = doMDFe(mdfe.id_mdfe);
    p.set(QStringLiteral("FORMA_EMISSAO"), f.codigo, db::FieldType::Integer);
    // The reason is kept for code 5 alone. With any other code a null is bound, and the CASE
    // without ELSE yields null too, so sending in another mode wipes the contingency date and
    // reason of an earlier attempt.
    p.set(QStringLiteral("MOTIVO"), f.codigo == 5 ? QVariant(getMotivoContingencia()) : QVariant(), db::FieldType::String);
    try {
        sessao().execute(QStringLiteral("BEGIN\n"
                                        "  UPDATE TRELM_FIS.MDFE\n"
                                        "     SET FORMA_EMISSAO = :FORMA_EMISSAO,\n"
                                        "         CONTINGENCIA_DATA = CASE WHEN :FORMA_EMISSAO = 5 THEN SYSDATE END,\n"
                                        "         CONTINGENCIA_JUSTIFICATIVA = :MOTIVO\n"
                                        "   WHERE ID_MDFE = :ID_MDFE;\n"
                                        "  COMMIT;\n"
                                        "END;"),
                         p);
    } catch (const std::exception& e) {
        throw edoc::ErroManager(QStringLiteral("Problemas ao setar a forma de Emissão do MDFe! ") + texto(e));
    }
}

// ---- answers applied --------------------------------------------------------------------------------

void TF_eDoc::atualizarSituacaoMDFe(const edoc::TRetornoManager& retorno, bool resolvendo)
{
    // The XML is stored first and for every situation, including those that match no branch below.
    // Such an answer therefore changes the stored file but not the situation.
    gravarXmlMDFe(retorno);
    const QString& s = retorno.situacao;
    if (s == QLatin1String("E")) {
        setarSituacaoMDFeEncerrado(retorno);
    } else if (s == QLatin1String("A")) {
        setarSituacaoMDFeAutorizado(retorno);
    } else if (s == QLatin1String("G")) {
        setarSituacaoMDFeDenegado(retorno.id_documento);
    } else if (s == QLatin1String("C")) {
        // This branch asks the manager again for the date and XML of the cancellation, so it costs
        // further requests.
        setarSituacaoMDFeCancelado(retorno);
    } else if (s == QLatin1String("P")) {
        setarSituacaoMDFeProcessamento(retorno.id_documento);
    } else if (s == QLatin1String("D") && resolvendo) {
        // The manifest goes back to editing before the manager's copy is discarded. If the discard
        // fails, the error is raised but the manifest can already be corrected.
        setarSituacaoMDFeDigitacao(retorno.id_documento);
        descartarMDFe(retorno.chaveAcesso);
    }
}

void TF_eDoc::gravarXmlMDFe(const edoc::TRetornoManager& retorno)
{
    QString xml = retorno.xmlDestinatario;
    // The XML that came with the answer is preferred; the manager is asked just when there was
    // none.
    if (xml.isEmpty()) {
        try {
            xml = manager_->get(QStringLiteral("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave=")
                                + QString::fromLatin1(QUrl::toPercentEncoding(retorno.chaveAcesso)));
        } catch (const std::exception&) {
            return;  // nothing stored when the request fails
        }
        // When the answer is recognised as an error, two blanks are stored, so an error message
        // does not end up in the XML column.
        if (validaExceptionSemRetornarExcecao(xml))
            xml = QStringLiteral("  ");
    }
    db::Params p = doMDFe(retorno.id_documento);
    p.set(QStringLiteral("ARQUIVO_MDFE"), xml, db::FieldType::Memo);
    executaBloco(QStringLiteral("BEGIN\n"
                                "  UPDATE TRELM_FIS.MDFE SET ARQUIVO_MDFE = :ARQUIVO_MDFE WHERE ID_MDFE = :ID_MDFE;\n"
                                "  COMMIT;\n"
                                "END;"),
                 p, QStringLiteral("Problemas ao setar o XML no MDFe!"));
}

void TF_eDoc::exibirResultadoMDFe(const edoc::TRetornoManager& retorno)
{
    // Text and colour are both decided by resultadoMDFe, so this is the one place where an outcome
    // reaches the log for sending, resolving and closing alike.
    const edoc::LinhaResultado l = edoc::resultadoMDFe(retorno);
    exibirLog(l.texto, l.cor);
}

void TF_eDoc::setarSituacaoMDFeProcessamento(double idMdfe)
{
    // Commits at once. Both the batch and the cancellation rely on this: the mark has to outlast a
    // failure of the request that follows.
    executaBloco(QStringLiteral("BEGIN\n"
                                "  UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'P', USUARIO_TRANSMISSAO = TRIM(USER)\n"
                                "   WHERE ID_MDFE = :ID_MDFE;\n"
                                "  COMMIT;\n"
                                "END;"),
                 doMDFe(idMdfe), QStringLiteral("Problemas ao setar a MDFe em processamento"));
}

void TF_eDoc::setarSituacaoMDFeDigitacao(double idMdfe)
{
    // The emission form returns to 1, the normal mode, along with the situation. Contingency date
    // and reason are left as they are until setarFormaEmissaoMDFe writes them at the next send.
    executaBloco(QStringLiteral("BEGIN\n"
                                "  UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 1 WHERE ID_MDFE = :ID_MDFE;\n"
                                "  COMMIT;\n"
                                "END;"),
                 doMDFe(idMdfe), QStringLiteral("Problemas ao setar a MDFe em digitação"));
}

void TF_eDoc::setarSituacaoMDFeAutorizado(const edoc::TRetornoManager& retorno)
{
    db::Params p = doMDFe(retorno.id_documento);
    // The date travels as text and is converted by Oracle with a fixed mask, day first: 05/03/2024
    // 14:07:09 is 5 March. Text in another layout makes the block fail, while an empty one is null
    // to Oracle and leaves the date empty.
    p.set(QStringLiteral("DATA_AUTORIZACAO"), retorno.dataAutorizacao, db::FieldType::String);
    p.set(QStringLiteral("PROTOCOLO"), retorno.protocolo, db::FieldType::String);
    executaBloco(QStringLiteral("BEGIN\n"
                                "  UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'A',\n"
                                "         DATA_AUTORIZACAO = TO_DATE(:DATA_AUTORIZACAO, 'dd/MM/YYYY HH24:MI:ss'),\n"
                                "         NUMERO_PROTOCOLO = :PROTOCOLO\n"
                                "   WHERE ID_MDFE = :ID_MDFE;\n"
                                "  COMMIT;\n"
                                "END;"),
                 p, QStringLiteral("Problemas ao setar a MDFe para Autorizada"));
}

void TF_eDoc::setarSituacaoMDFeEncerrado(const edoc::TRetornoManager& retorno)
{
    db::Params p = doMDFe(retorno.id_documento);
    p.set(QStringLiteral("DATA_ENCERRAMENTO"), retorno.dataEncerramento, db::FieldType::String);
    // The closing protocol has its own column. The authorisation protocol must stay untouched, as
    // the closing and driver events quote it.
    p.set(QStringLiteral("PROTOCOLO"), retorno.protocoloEncerramento, db::FieldType::String);
    executaBloco(QStringLiteral("BEGIN\n"
                                "  UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'E',\n"
                                "         DATA_ENCERRAMENTO = TO_DATE(:DATA_ENCERRAMENTO, 'dd/MM/YYYY HH24:MI:ss'),\n"
                                "         NUMERO_PROTOCOLO_ENCERRAMENTO = :PROTOCOLO,\n"
                                "         USUARIO_ENCERRAMENTO = USER\n"
                                "   WHERE ID_MDFE = :ID_MDFE;\n"
                                "  COMMIT;\n"
                                "END;"),
                 p, QStringLiteral("Problemas ao setar a MDFe para Encerrada"));
}

void TF_eDoc::setarSituacaoMDFeDenegado(double idMdfe)
{
    // The update goes through the replication wrapper, which also does the commit, so the command
    // carries none of its own.
    executaBloco(blocoReplicacao(QStringLiteral("    UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'G' WHERE ID_MDFE = :ID_MDFE;\n")),
                 doMDFe(idMdfe), QString());
}

void TF_eDoc::setarSituacaoMDFeCancelado(const edoc::TRetornoManager& retorno)
{
    // The answer being applied is not used for the cancellation date; a fresh consultation
    // supplies it. This and the XML request finish before the block starts, so the replication
    // mode is not held on while waiting for the manager.
    const edoc::TRetornoManager consulta = consultarMDFe(retorno.chaveAcesso, retorno.id_documento);
    db::Params p = doMDFe(retorno.id_documento);
    // A failed XML request gives an empty text, so the cancellation is still recorded, just
    // without its XML.
    p.set(QStringLiteral("XML"), obterXmlCancelamentoMDFe(retorno.chaveAcesso), db::FieldType::Memo);
    p.set(QStringLiteral("DATA_CANCELAMENTO"), consulta.dataCancelamento, db::FieldType::String);
    executaBloco(blocoReplicacao(QStringLiteral(
                     "    UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'C', USUARIO_CANCELAMENTO = USER, XML_CANCELAMENTO = :XML,\n"
                     "           DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')\n"
                     "     WHERE ID_MDFE = :ID_MDFE;\n")),
                 p, QStringLiteral("Problemas ao setar a MDFe Cancelado"));
}

QString TF_eDoc::obterXmlCancelamentoMDFe(const QString& chave)
{
    try {
        QString xml = manager_->get(
            QStringLiteral("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdMDFe&Filtro=chave=")
            + QString::fromLatin1(QUrl::toPercentEncoding(chave)));
        validaException(xml);
        // The first nine characters of the answer precede the part to be kept and are cut off. The
        // error check has to come before this, while the answer is still whole.
        xml = xml.mid(9);
        const QString fim = QStringLiteral("</procCancMDFe>");
        const qsizetype p = xml.indexOf(fim);
        // Anything after the closing tag is dropped. The tag has 15 characters, so found at
        // position 500 it leaves 515. Without the tag the text stays as it is.
        if (p >= 0)
            xml.truncate(p + fim.size());
        return xml;
    } catch (const std::exception&) {
        // Failure is reported as an empty text and not as an exception, because a missing XML must
        // not prevent setarSituacaoMDFeCancelado from recording the cancellation.
        return QString();
    }
}

edoc::TRetornoManager TF_eDoc::consultarMDFe(const QString& chave, double idMdfe)
{
    setarParametrosEDoc(QVariant());
    // Requests the same fields in the same order as the consultation in enviarLoteMDFe, except for
    // the final nlote. Records are split by position, so a change of order here has to be matched
    // where they are read.
    const QString resposta = manager_->get(
        QStringLiteral("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,"
                       "dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,dtencerramento,nprotenc&Filtro=chave=")
        + QString::fromLatin1(QUrl::toPercentEncoding(chave)));
    edoc::TRetornoManager r;
    edoc::LeituraRetorno leitura = leituraRetorno();
    // The reading is set to manifests explicitly and does not depend on what leituraRetorno took
    // from the form.
    leitura.aba = edoc::TipoAba::MDFe;
    edoc::validarRetornoConsulta(resposta.trimmed(), r, idMdfe, leitura);
    // The setters use id_documento as the key of their updates, so it is filled in before the
    // result leaves this method.
    r.id_documento = idMdfe;
    return r;
}

// ---- resolve and discard -------------------------------------------------------------------------

void TF_eDoc::resolverMDFeFacade()
{
    limparLog();
    // Checked before the selection is built; code 1 is the normal mode, the same value
    // setarSituacaoMDFeDigitacao writes.
    if (obterModoMDFe().codigo != 1) {
        ui::warning(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        return;
    }
    dataset::Query* selecionadas = selecionarMDFe();
    try {
        // With "R" the validation demands manifests in processing. Even when it refuses, the list
        // is reloaded below and the ticks are set again.
        if (validarSelecaoMDFe(QStringLiteral("R")) && !selecionadas->isEmpty()) {
            consultarStatusMDFe();
            // resolverMDFe logs its own errors and does not pass them on, so one manifest that
            // cannot be resolved does not hold back the next.
            for (int i = 0; i < selecionadas->recordCount(); ++i) {
                resolverMDFe(selecionadas->valueAt(i, QStringLiteral("ID_MDFE")).toDouble(),
                             selecionadas->valueAt(i, QStringLiteral("CHAVE_ACESSO")).toString());
                exibirLog(QString(), Qt::black);
            }
        }
        reabrirSelecionandoMDFe(selecionadas);
    } catch (const std::exception& e) {
        reabrirSelecionandoMDFe(selecionadas);
        exibirLog(texto(e), Qt::red);
    }
}

void TF_eDoc::resolverMDFe(double idMdfe, const QString& chave)
{
    try {
        exibirLog(QStringLiteral("Consultando MDFe ..."), Qt::black);
        // The manager's present view comes first: a manifest that turns out to be authorised, say,
        // is just updated and no resolve request is made.
        edoc::TRetornoManager retorno = consultarMDFe(chave, idMdfe);
        // Situations that still need a resolve. The empty entry covers a consultation that brought
        // back no situation; in Qt a null and an empty string compare equal.
        static const QStringList pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                              QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
        if (pendentes.contains(retorno.situacao)) {
            exibirLog(QStringLiteral("Setando parâmetros ..."), Qt::black);
            exibirLog(QStringLiteral("Resolvendo MDFe..."), Qt::black);
            QString resposta;
            try {
                resposta = manager_->executa(edoc::req::resolve(QStringLiteral("mdfe"), chave));
                const QString numero = !vazia(Q_MDFe) ? Q_MDFe->fieldByName(QStringLiteral("NUMERO_MDFE")).asString()
                                                         : QString();
                // Logged before the answer is checked, so a refusal leaves an audit row as well.
                Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
                                     (QStringLiteral("Resolve MDFE - ") + numero + QStringLiteral(" - ") + resposta.left(1800))
                                         .trimmed());
                validaException(resposta);
            } catch (const std::exception& e) {
                // A failed resolve releases the manifest for editing, with this change committed
                // before the discard is tried.
                setarSituacaoMDFeDigitacao(idMdfe);
                // When the manager says it does not know the document there is nothing to discard.
                // In the other cases it is discarded; if that fails too, its own error takes the
                // place of the first one on the way to the outer handler.
                if (!texto(e).contains(QLatin1String("EspdManCTeHandleNotFoundException")))
                    descartarMDFe(chave);
                throw;
            }
            retorno = tratarRetornoManager(idMdfe, chave, true, QString(), resposta);
        } else if (retorno.descricaoRetorno.isEmpty()) {
            // Only an empty description is filled in, so a text supplied by the manager is kept.
            retorno.descricaoRetorno = QStringLiteral("MDFe Resolvido, faça as correções e transmita novamente");
        }
        exibirLog(QStringLiteral("Processando retorno..."), Qt::black);
        // With true, an answer of D is allowed to reopen the manifest and discard it at the
        // manager.
        atualizarSituacaoMDFe(retorno, true);
        exibirResultadoMDFe(retorno);
    } catch (const std::exception& e) {
        exibirLog(texto(e), Qt::red);
    }
}

void TF_eDoc::descartarMDFe(const QString& chave)
{
    try {
        // The discard's answer is checked as well as the call, so a refusal by the manager is
        // reported the same way as a failed request.
        validaException(manager_->executa(edoc::req::descarta(QStringLiteral("mdfe"), chave)));
    } catch (const std::exception& e) {
        throw edoc::ErroManager(QStringLiteral("Problemas ao descartar MDFe do Manager e-Doc!") + texto(e));
    }
}

// ---- cancel ----------------------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoCancelamentoMDFe(dataset::Query* selecionadas)
{
    // The wrong situations are reported first, with their numbers. An empty selection produces no
    // numbers and so reaches the second test, which has its own message.
    const QStringList numeros = foraDe(selecionadas, {QStringLiteral("A")});
    if (!numeros.isEmpty()) {
        ui::warning(QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) ") + numeros.join(QLatin1Char(','))
                    + QStringLiteral(" pois somente é permitido o cancelamento de MDFe Autorizadas! "));
        platform::silentAbort();
    }
    if (vazia(selecionadas)) {
        ui::warning(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "));
        platform::silentAbort();
    }
}

void TF_eDoc::gerenciaCancelamentoMDFe(dataset::Query* selecionadas)
{
    // The ids are copied out before the dialog opens, so the loop does not rely on the state of
    // the shared selection query.
    std::vector<double> ids;
    for (int i = 0; i < selecionadas->recordCount(); ++i)
        ids.push_back(selecionadas->valueAt(i, QStringLiteral("ID_MDFE")).toDouble());
    // Leaving the dialog without confirming ends here, before any manifest is touched.
    if (!mostraJanelaCancelamento())
        return;
    consultarStatusMDFe();
    // An exception from one manifest ends the loop: the earlier ones stay cancelled, the later
    // ones are not tried, and the reload below is skipped.
    for (double id : ids)
        cancelarMDFe(id);
    reabrirSelecionandoMDFe(selecionadas);
}

void TF_eDoc::cancelarMDFe(double idMdfe)
{
    // The situation is read again from the database, since it may have changed after the list was
    // loaded. A manifest that is not authorised gets a warning and a plain return, so the loop
    // goes on with the next.
    const db::Result m = sessao().execute(edoc::SqlCancelamentoMDFe(), doMDFe(idMdfe));
    if (!m.rowCount() || m.value(0, QStringLiteral("SITUACAO_MDFE")).toString() != QLatin1String("A")) {
        ui::warning(QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"));
        return;
    }
    // Done before the transaction opens, because this block commits by itself. A failure later
    // leaves the manifest in P and not in A, which marks it for resolving.
    setarSituacaoMDFeProcessamento(idMdfe);
    exibirLog(QStringLiteral("Configurando Cancelamento..."), Qt::black);
    db::TransactionScope transacao(sessao());
    try {
        // The justification comes from the shared data of the cancellation dialog, so one text
        // serves every manifest of the run.
        const edoc::CamposForm campos = {
            {QStringLiteral("ChaveNota"), m.value(0, QStringLiteral("CHAVE_ACESSO")).toString()},
            {QStringLiteral("Justificativa"), edoc::Dados_Cancelamento().justificativa},
            {QStringLiteral("DHEvento"), m.value(0, QStringLiteral("DATA_HORA_EVENTO")).toString()},
        };
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), Qt::black);
        exibirLog(QStringLiteral("Recebendo Retorno..."), Qt::black);
        const QString resposta = manager_->executa(edoc::req::posta(QStringLiteral("mdfe"), QStringLiteral("cancela"), campos, false));
        validaException(resposta);
        // Writes the cancellation inside the open transaction; the commit comes after it, so an
        // answer that is not accepted leaves no update behind.
        validaRetornoCancelamentoMDFe(resposta, idMdfe);
        transacao.commit();
    } catch (const std::exception& e) {
        throw edoc::ErroManager(texto(e));
    }
}

void TF_eDoc::validaRetornoCancelamentoMDFe(const QString& resposta, double idMdfe)
{
    const edoc::RetornoCancelamentoMDFe r = edoc::lerCancelamentoMDFe(resposta, delimitador());
    // Thrown before the update, so a refused cancellation never sets C.
    if (!r.aceito)
        throw edoc::ErroManager(r.texto);
    db::Params p = doMDFe(idMdfe);
    p.set(QStringLiteral("PROTOCOLO"), r.protocolo, db::FieldType::String);
    p.set(QStringLiteral("JUSTIFICATIVA"), edoc::Dados_Cancelamento().justificativa, db::FieldType::String);
    // Carries no COMMIT, unlike the other situation changes: it belongs to the transaction opened
    // in cancelarMDFe, which has to commit it.
    sessao().execute(QStringLiteral("UPDATE TRELM_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO,"
                                    " JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA, USUARIO_CANCELAMENTO = TRIM(USER),"
                                    " SITUACAO_MDFE = 'C' WHERE ID_MDFE = :ID_MDFE"),
                     p);
    exibirLog(QString(), kVerde);
    exibirLog(r.texto, kVerde);
}

// ---- close ----------------------------------------------------------------------------------------

void TF_eDoc::encerrarFacade()
{
    // Closing exists for manifests alone, so the click is ignored while another tab is showing.
    if (!tabMDFeAtiva())
        return;
    if (!ui::confirm(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?")))
        return;
    limparLog();
    habilitarBotoes(false, false);
    dataset::Query* selecionadas = selecionarMDFe();
    try {
        gerenciaEncerramentoMDFe(selecionadas);
    } catch (const std::exception& e) {
        reabrirSelecionandoMDFe(selecionadas);
        exibirLog(QString(), Qt::red);
        exibirLog(texto(e), Qt::red);
    }
    // Reached on failure too, because the handler above reports the error and does not rethrow.
    // That is what gives the buttons back in both cases.
    habilitarBotoes(true, false);
}

void TF_eDoc::gerenciaEncerramentoMDFe(dataset::Query* selecionadas)
{
    // Comes before the loop so that an unavailable service stops the run by exception before any
    // closing event is posted.
    consultarStatusMDFe();
    std::vector<double> ids;
    for (int i = 0; i < selecionadas->recordCount(); ++i)
        ids.push_back(selecionadas->valueAt(i, QStringLiteral("ID_MDFE")).toDouble());
    // encerrarMDFe throws on failure, so the first error ends the run and the remaining manifests
    // stay as they are.
    for (double id : ids)
        encerrarMDFe(id);
    reabrirSelecionandoMDFe(selecionadas);
}

void TF_eDoc::encerrarMDFe(double idMdfe)
{
    const db::Result m = sessao().execute(edoc::SqlEncerramentoMDFe(), doMDFe(idMdfe));
    if (!m.rowCount() || m.value(0, QStringLiteral("SITUACAO_MDFE")).toString() != QLatin1String("A")) {
        ui::warning(QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"));
        return;
    }
    const QString chave = m.value(0, QStringLiteral("CHAVE_ACESSO")).toString();
    try {
        exibirLog(QStringLiteral("Configurando Encerramento..."), Qt::black);
        {
            // The braces end this scope before the consultation below; setarSituacaoMDFeEncerrado
            // commits by itself and must not run inside it.
            db::TransactionScope transacao(sessao());
            // The place of closing is the issuer's own state and municipality, not the destination
            // of the trip. The authorisation protocol identifies what is being closed.
            const edoc::CamposForm campos = {
                {QStringLiteral("ChaveNota"), chave},
                {QStringLiteral("DHEvento"), m.value(0, QStringLiteral("DATA_HORA_EVENTO")).toString()},
                {QStringLiteral("NumProtocolo"), m.value(0, QStringLiteral("NUMERO_PROTOCOLO")).toString()},
                {QStringLiteral("SequenciaEvento"), QStringLiteral("1")},
                {QStringLiteral("DataEncerramento"), m.value(0, QStringLiteral("DATA_ENCERRAMENTO_MDFE")).toString()},
                {QStringLiteral("CodUfEncerramento"), m.value(0, QStringLiteral("EMITENTE_UF_CODIGO_IBGE")).toString()},
                {QStringLiteral("CodMunicipioEncerramento"), m.value(0, QStringLiteral("EMITENTE_MUNICIPIO_CODIGO")).toString()},
            };
            exibirLog(QStringLiteral("Carregando dados Encerramento..."), Qt::black);
            exibirLog(QStringLiteral("Recebendo Retorno..."), Qt::black);
            const QString resposta =
                manager_->executa(edoc::req::posta(QStringLiteral("mdfe"), QStringLiteral("encerra"), campos, false));
            validaException(resposta);
            exibirLog(resposta, Qt::red);
            exibirLog(QStringLiteral("Processando retorno..."), Qt::black);
            transacao.commit();
        }
        // The result is taken from a new consultation and not from the answer to the event. Until
        // the manager reports E the manifest keeps its situation, so it can still be selected for
        // closing.
        const edoc::TRetornoManager retorno = consultarMDFe(chave, idMdfe);
        if (retorno.situacao == QLatin1String("E"))
            setarSituacaoMDFeEncerrado(retorno);
        exibirResultadoMDFe(retorno);
    } catch (const std::exception& e) {
        // The dialog points to the log, where encerrarFacade writes the text of the error rethrown
        // below.
        ui::error(QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.") + kQuebra
                  + QStringLiteral("Verifique a mensagem destacada em vermelho no campo \"Progresso\" !"));
        throw edoc::ErroManager(texto(e));
    }
}

// ---- status ---------------------------------------------------------------------------------------

void TF_eDoc::consultarStatusMDFe()
{
    // The button doubles as a lock: while it is disabled a recent or running check is taken as
    // enough and the call returns at once. This keeps the operations that call it from asking the
    // service each time.
    if (!btnAtualizaStatus->isEnabled())
        return;
    try {
        btnAtualizaStatus->setEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), Qt::black);
        const QString resposta = manager_->executa(edoc::req::status(QStringLiteral("mdfe")));
        const bool vencido = verificarCertificadoVencido(resposta);
        btnAtualizaStatus->setEnabled(false);
        // Leaves before the answer is read, so environment, mode and timer stay as they were.
        if (vencido)
            return;
        validaException(resposta);
        validarStatusMDFe(resposta);
        // Clears everything logged so far, so callers write the lines that should remain after
        // this call.
        limparLog();
        // On success the button remains disabled and the timer is started. Only a failure enables
        // the button here, which allows another attempt straight away.
        TimerAtualizaStatus->setEnabled(true);
    } catch (const std::exception& e) {
        btnAtualizaStatus->setEnabled(true);
        throw edoc::ErroManager(texto(e));
    }
}

void TF_eDoc::validarStatusMDFe(const QString& resposta)
{
    const edoc::StatusMDFe s = edoc::validarStatusMDFe(resposta);
    // This label is more than display: dataVigenciaNotaTecnica takes its first letter as the
    // environment.
    lblAmbiente->setText(s.ambiente);
    // An item the combo does not have is ignored: with two entries, item 2 leaves the current mode
    // in place. The manager's choice is remembered along with the selection.
    if (s.item < comboModo->count()) {
        comboModo->setCurrentIndex(s.item);
        itemModoManager = s.item;
    }
    // Evaluated after the combo may have moved, so the reason box follows the mode now shown,
    // whether the manager or the user chose it.
    gbMotivoContingencia->setVisible(comboModo->currentIndex() == 1);
    lblSefaz->setText(s.sefaz);
}

// ---- e-mail and XML export ----------------------------------------------------------------------

void TF_eDoc::verificaSelecaoReenviarEmailMDFe(dataset::Query* selecionadas)
{
    // Works like the cancellation check, except that cancelled manifests are accepted along with
    // authorised ones.
    const QStringList numeros = foraDe(selecionadas, {QStringLiteral("A"), QStringLiteral("C")});
    if (!numeros.isEmpty()) {
        ui::warning(QStringLiteral("Para a(s) mdfe(s) ") + numeros.join(QLatin1Char(','))
                    + QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                                     "MDFes Autorizadas ou Canceladas! "));
        platform::silentAbort();
    }
    if (vazia(selecionadas)) {
        ui::warning(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "));
        platform::silentAbort();
    }
}

void TF_eDoc::reenviarEmailMDFeFacade()
{
    dataset::Query* selecionadas = selecionarMDFe();
    // Aborts on a bad selection, so the confirmation below is asked just for manifests that may be
    // mailed.
    verificaSelecaoReenviarEmailMDFe(selecionadas);
    if (!ui::confirm(QStringLiteral("Deseja reenviar o email da MDFe?")))
        return;
    limparLog();
    habilitarBotoes(false, false);
    gerenciaReenvioEmailsMDFe(selecionadas);
}

void TF_eDoc::gerenciaReenvioEmailsMDFe(dataset::Query* selecionadas)
{
    for (int i = 0; i < selecionadas->recordCount(); ++i)
        reenviarEmailMDFe(selecionadas->valueAt(i, QStringLiteral("CHAVE_ACESSO")).toString(),
                          selecionadas->valueAt(i, QStringLiteral("ID_MDFE")).toDouble(),
                          selecionadas->valueAt(i, QStringLiteral("NUMERO_MDFE")).toString());
}

void TF_eDoc::reenviarEmailMDFe(const QString& chave, double idMdfe, const QString& numero)
{
    try {
        exibirLog(QStringLiteral("Configurando envio de email..."), Qt::black);
        exibirLog(QStringLiteral("Carregando parâmetros..."), Qt::black);
        // Each row is one address and gets a message of its own. A manifest without addresses
        // sends nothing and logs no error.
        const db::Result emails = sessao().execute(edoc::SqlMDFeEmail(), doMDFe(idMdfe));
        for (int i = 0; i < emails.rowCount(); ++i) {
            const QString email = emails.value(i, 0).toString();
            const edoc::CamposForm campos = {
                {QStringLiteral("EmailDestinatario"), email},
                {QStringLiteral("ChaveNota"), chave},
                {QStringLiteral("EmailCCo"), QString()},
                {QStringLiteral("EmailCC"), QString()},
                {QStringLiteral("Assunto"), QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais")},
                {QStringLiteral("Texto"), QStringLiteral("Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais")},
                {QStringLiteral("AnexaPDF"), QStringLiteral("1")},
            };
            exibirLog(QStringLiteral("Enviando email..."), Qt::black);
            const QString resposta = manager_->executa(edoc::req::email(QStringLiteral("mdfe"), campos));
            exibirLog(QStringLiteral("Recuperando retorno..."), Qt::black);
            validaException(resposta);
            exibirLog(resposta + QStringLiteral("! MDFe: ") + numero + QStringLiteral(" ! Destinatário :") + email, kVerde);
        }
    } catch (const std::exception& e) {
        // An error ends the remaining addresses of this manifest but is not passed on, so
        // gerenciaReenvioEmailsMDFe continues with the next one.
        habilitarBotoes(true, false);
        exibirLog(texto(e), Qt::red);
    }
}

void TF_eDoc::verificaSelecaoExportaXMLMDFe(dataset::Query* selecionadas)
{
    const QStringList numeros = foraDe(selecionadas, {QStringLiteral("A"), QStringLiteral("C")});
    if (!numeros.isEmpty()) {
        ui::warning(QStringLiteral("O(s) MDFe(s) ") + numeros.join(QLatin1Char(','))
                    + QStringLiteral(" selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes "
                                     "Autorizados ou Cancelados! "));
        platform::silentAbort();
    }
    if (vazia(selecionadas)) {
        ui::warning(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "));
        platform::silentAbort();
    }
}

void TF_eDoc::exportarXmlMDFeFacade()
{
    dataset::Query* selecionadas = selecionarMDFe();
    // Accepts the same situations as the e-mail check and aborts before the user is asked for
    // confirmation or a folder.
    verificaSelecaoExportaXMLMDFe(selecionadas);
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
        // exportarXmlMDFe throws on failure, so the success line appears only when each file was
        // written. Files exported before an error stay in the folder.
        for (int i = 0; i < selecionadas->recordCount(); ++i)
            exportarXmlMDFe(selecionadas->valueAt(i, QStringLiteral("CHAVE_ACESSO")).toString(), pasta);
        exibirLog(QString(), kVerde);
        exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, kVerde);
    } catch (const std::exception& e) {
        exibirLog(QString(), Qt::red);
        exibirLog(texto(e), Qt::red);
    }
}

void TF_eDoc::exportarXmlMDFe(const QString& chave, const QString& pasta)
{
    try {
        exibirLog(QStringLiteral("Recuperando XML"), Qt::black);
        const QString xml = manager_->executa(edoc::req::xml(QStringLiteral("mdfe"), chave));
        // Checked before the file is opened, so an error answer does not replace an existing
        // export.
        validaException(xml);
        // The access key is the file name, and truncation means that exporting the same manifest
        // again overwrites the earlier file.
        QFile arquivo(pasta + QLatin1Char('/') + chave + QStringLiteral(".xml"));
        // write returns -1 on error. Text mode converts line ends to those of the platform, and
        // the content is written as UTF-8. The exception raised here is caught just below, so it
        // gets the same dialog as a failed request.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) || arquivo.write(xml.toUtf8()) < 0)
            throw edoc::ErroManager(arquivo.errorString());
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("Problemas ao exportar XML!") + kQuebra + texto(e));
        habilitarBotoes(true, false);
        throw edoc::ErroManager(texto(e));
    }
}

// ---- observations and driver ------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoObservacoesMDFe(dataset::Query* selecionadas)
{
    if (vazia(selecionadas)) {
        ui::warning(QStringLiteral("Selecione um mdfe para prosseguir!"));
        platform::silentAbort();
    }
    // One manifest outside editing refuses the whole selection, even though the click handler
    // opens a single one.
    if (!foraDe(selecionadas, {QStringLiteral("D")}).isEmpty()) {
        ui::warning(QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!"));
        platform::silentAbort();
    }
}

void TF_eDoc::btnObservacaoMDFeClick()
{
    dataset::Query* selecionadas = selecionarMDFe();
    verificaSelecaoObservacoesMDFe(selecionadas);
    // The text is read from the database at the time of the click. Of several selected manifests,
    // the first one's observations are shown.
    const db::Result r = sessao().execute(
        QStringLiteral("/*30823*/ SELECT 'mdf' TIPO, INFORMACAO_COMPLEMENTAR OBSERVACOES, ID_MDFE FROM TRELM_FIS.MDFE"
                       " WHERE ID_MDFE = :ID_MDFE"),
        doMDFe(selecionadas->valueAt(0, QStringLiteral("ID_MDFE")).toDouble()));
    TF_eDocObservacao janela(*this, QStringLiteral("mdf"), r.rowCount() ? r.value(0, 1).toString() : QString(), this);
    ui::showModal(janela);
}

QVariant TF_eDoc::escolherCondutor()
{
    return F_PesquisaGlobal5().Open(edoc::SqlPesquisaCondutor(), 1, 2, 3, pgWordSearch);
}

void TF_eDoc::btnInserirCondutorClick()
{
    // The selection is fixed before the search opens; a null code means that no driver was chosen
    // and nothing is done.
    dataset::Query* selecionadas = selecionarMDFe();
    const QVariant codigo = escolherCondutor();
    if (codigo.isNull())
        return;
    inserirCondutorMDFe(selecionadas, codigo);
}

void TF_eDoc::inserirCondutorMDFe(dataset::Query* selecionadas, const QVariant& codigo)
{
    db::Params pc;
    pc.set(QStringLiteral("CODIGO"), codigo, db::FieldType::Float);
    // Looked up once, before the loop: the same driver is added to each selected manifest, and an
    // unknown code stops the work before any event is posted.
    const db::Result condutor = sessao().execute(edoc::SqlDadosCondutorMDFe(), pc);
    exibirLog(QStringLiteral("Configurando a Inserção do Condutor..."), Qt::black);
    if (!condutor.rowCount()) {
        exibirLog(QStringLiteral("Condutor ") + codigo.toString() + QStringLiteral("não localizado..."), Qt::red);
        return;
    }
    for (int i = 0; selecionadas && i < selecionadas->recordCount(); ++i) {
        // Tested as the loop advances, not up front. For A, D, A the first manifest receives the
        // driver, the second raises the warning and the third is not reached.
        if (selecionadas->valueAt(i, QStringLiteral("SITUACAO_MDFE")).toString() != QLatin1String("A")) {
            ui::warning(QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação "
                                       "\"Autorizada\"!"));
            limparLog();
            return;
        }
        const double id = selecionadas->valueAt(i, QStringLiteral("ID_MDFE")).toDouble();
        exibirLog(QStringLiteral("Configurando a Inserção do Condutor..."), Qt::black);
        // The event: the manifest's authorisation protocol, at the database's time with the
        // session's offset.
        const db::Result evento = sessao().execute(edoc::SqlEncerramentoMDFe(), doMDFe(id));
        try {
            db::TransactionScope transacao(sessao());
            const edoc::CamposForm campos = {
                {QStringLiteral("ChaveNota"), selecionadas->valueAt(i, QStringLiteral("CHAVE_ACESSO")).toString()},
                {QStringLiteral("DHEvento"), evento.value(0, QStringLiteral("DATA_HORA_EVENTO")).toString()},
                {QStringLiteral("NumProtocolo"), selecionadas->valueAt(i, QStringLiteral("NUMERO_PROTOCOLO")).toString()},
                {QStringLiteral("SequenciaEvento"), QStringLiteral("1")},
                {QStringLiteral("Documento"), QStringLiteral("ICO")},
                {QStringLiteral("NomeCondutor"), condutor.value(0, QStringLiteral("NOME")).toString()},
                {QStringLiteral("CPFCondutor"), condutor.value(0, QStringLiteral("CPF_CNPJ")).toString()},
            };
            exibirLog(QStringLiteral("Carregando dados Condutor..."), Qt::black);
            exibirLog(QStringLiteral("Recebendo Retorno..."), Qt::black);
            // The row is inserted after the manager has accepted the event, so a refused inclusion
            // leaves no driver in the table.
            validaException(manager_->executa(edoc::req::posta(QStringLiteral("mdfe"), QStringLiteral("inccond"), campos, false)));
            gravarCondutorMDFe(id, condutor);
            // Commits one manifest at a time: an error on a later one does not undo drivers
            // already recorded.
            transacao.commit();
        } catch (const std::exception& e) {
            // Ends the loop as well, so the manifests after the failing one are not tried.
            throw edoc::ErroManager(texto(e));
        }
    }
}

void TF_eDoc::gravarCondutorMDFe(double idMdfe, const db::Result& condutor)
{
    // Relies on the caller twice: the driver result must hold at least one row, and the insert is
    // not committed here but by the transaction in inserirCondutorMDFe. The key comes from the
    // sequence.
    db::Params p = doMDFe(idMdfe);
    p.set(QStringLiteral("ID_ENTIDADE"), condutor.value(0, QStringLiteral("ID_ENTIDADE")), db::FieldType::Float);
    p.set(QStringLiteral("NOME"), condutor.value(0, QStringLiteral("NOME")).toString(), db::FieldType::String);
    p.set(QStringLiteral("CPF"), condutor.value(0, QStringLiteral("CPF_CNPJ")).toString(), db::FieldType::String);
    sessao().execute(QStringLiteral("INSERT INTO TRELM_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF)"
                                    " VALUES (TRELM_FIS.SQ_MDFE_MOTORISTA.NEXTVAL, :ID_MDFE, :ID_ENTIDADE, :NOME, :CPF)"),
                     p);
}

} // namespace trelm
