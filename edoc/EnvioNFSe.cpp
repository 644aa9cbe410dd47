// The service invoices (NFS-e) through the manager: the tab's entry, the RPS text in the generic
// city layout and in Birigui's, the send and its answer lines, resolve in two tries, discard by
// the manager's handle, the fixed status display and the e-mail.

#include "edoc/ConsultasNFSe.h"
#include "edoc/Tx2.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QFrame>
#include <QRegularExpression>
#include <QRegularExpression>

#include <memory>

namespace trelm {

namespace {

const QColor kVerde(0, 128, 0);
// Shared by the three consults whose answers go to validarRetornoConsultaNFSe, so that method
// meets the same columns whichever filter was used.
const QString kCampos = QStringLiteral(
    "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc");

db::Session& sessao() { return Database1(); }

// The query text is appended as it comes, without encoding. Callers therefore write the blanks of
// a filter as "+", as in "+and+".
edoc::Requisicao consultaNFSe(const QString& consulta)
{
    return {"GET", QStringLiteral("/ManagerAPIWeb/nfse/consulta?") + consulta, {}};
}

db::Params daNota(double idNota)
{
    db::Params p;
    p.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
    return p;
}

// The text between `inicio` and the next ")" (empty when `inicio` is absent).
QString entre(const QString& linha, const QString& inicio)
{
    // The marker is found in any letter case, and a missing ")" yields the rest of the line. With
    // "rps(" the text "RPS(15) Série(1)" gives "15".
    const qsizetype a = linha.indexOf(inicio, 0, Qt::CaseInsensitive);
    if (a < 0)
        return {};
    const qsizetype de = a + inicio.size();
    const qsizetype ate = linha.indexOf(QLatin1Char(')'), de);
    return ate < 0 ? linha.mid(de) : linha.mid(de, ate - de);
}

} // namespace

// ---- entry --------------------------------------------------------------------------------------

void TF_eDoc::gerenciarNFSe(int chave)
{
    // False means that the query brought no rows. Otherwise the call returns after the modal
    // window has been closed.
    if (!abreNFSe(chave, true))
        ui::warning(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
}

// Prepares the window for the service invoices of one key and shows it if mostrar is set. The tabs
// are switched before the query opens, so they stay switched even when it brings nothing and the
// result is false.
bool TF_eDoc::abreNFSe(int chave, bool mostrar)
{
    Q_NFSe->close();
    Q_NFSe->setSql(edoc::SqlNFSe());
    Q_NFSe->setParam(QStringLiteral("CHAVE"), chave, db::FieldType::Integer);
    btnExportarExcel->setVisible(false);
    btnComprovantes->setVisible(false);
    Panel4->setVisible(true);
    {
        // Signals are held back so that switching tabs by code does not run the handlers meant for
        // the user's clicks. The wanted tab is made visible and current before the others are
        // hidden, so the control is not left without a visible page.
        const QSignalBlocker semTroca(PageControl1);
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheetNFSe), true);
        PageControl1->setCurrentWidget(TabSheetNFSe);
        for (int i = 0; i < PageControl1->count(); ++i)
            PageControl1->setTabVisible(i, PageControl1->widget(i) == TabSheetNFSe);
    }
    Q_NFSe->open();
    if (Q_NFSe->isEmpty())
        return false;
    if (dataset::Field* f = Q_NFSe->findField(QStringLiteral("VALOR_TOTAL")))
        f->displayFormat = QStringLiteral("#,0.00");
    setarParametrosEDoc(QVariant());
    VerificaVencimentoCertificado(QStringLiteral("nfse"));
    carregarMotivosContingencia();
    carregarModosNFSe();
    // Without the manager in use its group is hidden and the window becomes shorter by that
    // group's height; the printing panel takes its place.
    if (utilizaNFeEmpresa() != 1) {
        gbGerenciador->setVisible(false);
        Pnl_Impressao->setVisible(true);
        resize(width(), 607 - gbGerenciador->height());
        BtnCancelaFormulario->setEnabled(false);
    } else {
        gbGerenciador->setVisible(true);
        Pnl_Impressao->setVisible(false);
        resize(width(), 600);
    }
    if (mostrar)
        ui::showModal(*this);
    return true;
}

// Service invoices have a single mode, so index 0 is Normal, which consultarStatusNFSe relies on.
// Signals are blocked because refilling the list is not a choice of the user.
void TF_eDoc::carregarModosNFSe()
{
    const QSignalBlocker semSinais(comboModo);
    comboModo->clear();
    comboModo->addItem(QStringLiteral("Normal"));
    comboModo->setCurrentIndex(0);
}

// ---- the RPS text ---------------------------------------------------------------------------------

void TF_eDoc::gerarNFSe(edoc::TNFe& nfe)
{
    // Starts from an empty list, so the same object can be filled again without doubling its
    // lines. The receivables text is read first because the tags query takes it as a parameter.
    nfe.NFe.clear();
    QStringList& tx2 = nfe.NFe;
    tx2 << QStringLiteral("INCLUIRRPS");
    const db::Result dados = sessao().execute(edoc::SqlDadosImpressaoNFSe(), daNota(nfe.id_nota));
    const QString impressao = dados.rowCount() ? dados.value(0, 0).toString() : QString();
    db::Params p = daNota(nfe.id_nota);
    // The comparison is exact and in upper case: any other spelling of the city takes the generic
    // layout.
    if (manager_->parametros().cidade != QLatin1String("BIRIGUI")) {
        // A note without receivables still sends its remarks after a blank.
        p.set(QStringLiteral("DADOS_IMPRESSAO"), impressao.isEmpty() ? QStringLiteral(" ") : impressao);
        const db::Result tags = sessao().execute(edoc::SqlTagsNFSe(), p);
        if (tags.rowCount())
            edoc::adicionarCamposTX2(tx2, tags, 0);
        adicionarImpressoraTX2NFSe(nfe);
        adicionarEmailsTX2NFSe(nfe);
        tx2 << QStringLiteral("SALVARRPS");
    } else {
        // Unlike the generic layout, an empty receivables text is passed as it is, not replaced by
        // a blank.
        p.set(QStringLiteral("DADOS_IMPRESSAO"), impressao, db::FieldType::String);
        const db::Result tags = sessao().execute(edoc::SqlTagsNFSeBirigui(), p);
        if (tags.rowCount())
            edoc::adicionarCamposTX2(tx2, tags, 0);
        // In this layout the printer line belongs to the RPS block and must precede SALVARRPS,
        // while the e-mail lines come last, after the services. The generic layout puts both
        // inside the block.
        adicionarImpressoraTX2NFSe(nfe);
        tx2 << QStringLiteral("SALVARRPS");
        const db::Result faturas = sessao().execute(edoc::SqlFaturaNFSe(), daNota(nfe.id_nota));
        // Invoice blocks are written when CONT in the first row is above 1. Three rows with CONT 3
        // give three blocks; a single instalment with CONT 1 gives none.
        if (faturas.rowCount() && faturas.value(0, QStringLiteral("CONT")).toInt() > 1)
            for (int i = 0; i < faturas.rowCount(); ++i)
                tx2 << QStringLiteral("INCLUIRFATURA")
                    << QStringLiteral("NumFatura=") + faturas.value(i, QStringLiteral("NUMERO_TITULO")).toString()
                    << QStringLiteral("VencimentoFatura=")
                           + faturas.value(i, QStringLiteral("DATA_VENCIMENTO")).toDate().toString(QStringLiteral("dd/MM/yyyy"))
                    << QStringLiteral("ValorFatura=") + faturas.value(i, QStringLiteral("VALOR")).toString()
                    << QStringLiteral("SALVARFATURA");
        // Every service row gets a block of its own, opened and closed around its fields, so that
        // the fields of two services do not run together.
        const db::Result itens = sessao().execute(edoc::SqlItensNFSeBirigui(), daNota(nfe.id_nota));
        for (int i = 0; i < itens.rowCount(); ++i) {
            tx2 << QStringLiteral("INCLUIRSERVICO");
            edoc::adicionarCamposTX2(tx2, itens, i);
            tx2 << QStringLiteral("SALVARSERVICO");
        }
        adicionarEmailsTX2NFSe(nfe);
    }
    // Stored once the text is complete, under the note's id, for both layouts.
    edoc::GeradorTx2NFe(sessao()).gravarTX2(nfe.id_nota, tx2);
}

// The first entry of the list and an empty selection (index 0 or -1) add no line, and neither does
// a blank printer name.
void TF_eDoc::adicionarImpressoraTX2NFSe(edoc::TNFe& nfe)
{
    const QString impressora = getImpressoraEdoc();
    if (ComboBoxImpressoras->currentIndex() > 0 && !impressora.trimmed().isEmpty())
        nfe.NFe << QStringLiteral("IMPRESSORA=") + impressora;
}

// Uses the list by position: 0 is the recipient, 1 goes into the subject, 2 is the carrier.
// QStringList::value gives an empty text for a missing position, so a short list is no error.
// Commas become semicolons, "x,y" turning into "x;y".
void TF_eDoc::adicionarEmailsTX2NFSe(edoc::TNFe& nfe)
{
    const QStringList e = emailsDestinatario(nfe.id_nota);
    const QString destinatario = e.value(0).replace(QLatin1Char(','), QLatin1Char(';'));
    const QString transportadora = e.value(2).replace(QLatin1Char(','), QLatin1Char(';'));
    // The carrier goes in blind copy when there is also a recipient, and becomes the recipient
    // when it stands alone. With neither, the method leaves before the subject and body, so the
    // request has no e-mail lines.
    if (!destinatario.isEmpty() && !transportadora.isEmpty())
        nfe.NFe << QStringLiteral("EmailDestinatario=") + destinatario << QStringLiteral("EmailCCo=") + transportadora;
    else if (!destinatario.isEmpty() || !transportadora.isEmpty())
        nfe.NFe << QStringLiteral("EmailDestinatario=") + (destinatario.isEmpty() ? transportadora : destinatario);
    else
        return;
    nfe.NFe << QStringLiteral("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : ") + e.value(1)
            << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ");
}

// ---- send ---------------------------------------------------------------------------------------

void TF_eDoc::enviarNFSeFacade()
{
    // Runs the whole send for the selected notes: check, status panel, batch, hook for the
    // receivables, then the list is reopened so that it shows the new situations.
    dataset::Query* selecionadas = selecionarNFSe();
    if (!validarSelecaoEnvioNFe(QStringLiteral("E")))
        return;
    try {
        if (selecionadas->recordCount() > 0)
            consultarStatusNFSe();
        limparLog();
        enviarNFSe(selecionadas);
        exibirLog(QString(), Qt::black);
        // The digitable lines of the notes' receivables.
        if (const auto& boletos = edoc::Ganchos_NFe().boletos)
            boletos(*this, selecionadas);
        reabrirSelecionandoNFe(selecionadas);
    } catch (const platform::Abort&) {
        // Passed on before the general handler, which would otherwise print a silent stop as a red
        // error line.
        throw;
    } catch (const std::exception& e) {
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

// Works in two phases: first one text is built for the whole selection and sent in a single
// request, then the answer is taken line by line. A failure while building is not caught here, so
// it reaches the facade and nothing is sent.
void TF_eDoc::enviarNFSe(dataset::Query* selecionadas)
{
    const QString cidade = manager_->parametros().cidade;
    exibirLog(QStringLiteral("Montando lote de envio NFSe..."), Qt::black);
    QStringList lote{QStringLiteral("formato=tx2")};
    if (cidade != QLatin1String("BIRIGUI"))
        lote << QStringLiteral("padrao=TecnoNFSe");
    lote << QStringLiteral("nomecidade=") + cidade;
    for (int i = 0; i < selecionadas->recordCount(); ++i) {
        // Keeps the current record in step with i: obterDadosNotaFiscal reads the current record,
        // while valueAt goes by index.
        selecionadas->setRecNo(i);
        edoc::TNFe nfe;
        nfe.id_nota = selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble();
        // Set before the note's text is built, so the note is already marked as in processing when
        // the request goes out.
        setarSituacaoNFeProcessamento(nfe.id_nota);
        obterDadosNotaFiscal(selecionadas);
        gerarNFSe(nfe);
        lote << nfe.NFe;
        exibirLog(QStringLiteral("NFSe ") + selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString()
                      + QStringLiteral(" adicionada ao lote."),
                  Qt::black);
    }
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno..."), Qt::black);
    const QString resposta = manager_->executa(edoc::req::envia(QStringLiteral("nfse"), lote.join(QStringLiteral("\r\n"))));
    const QString d = delimitador();
    // The manager answers the batch one line per RPS, in the batch's order.
    int posicao = -1;
    // Empty parts are dropped, so blank lines do not shift the count that pairs an answer with its
    // note. The line is a copy because the consult's answer replaces it below.
    for (QString linha : resposta.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
        // Counted at the top of the loop, so a line that fails still moves the position on and the
        // following lines keep their own notes.
        ++posicao;
        try {
            // The manager already holds this RPS. Its record is looked up and handled like a fresh
            // answer instead of being reported as an error.
            if (linha.toUpper().contains(QLatin1String("ESPDMANNFSEJAEXISTE"))) {
                linha = consultarNFSeExistente(linha);
            } else {
                const QString handle = linha.section(d, 0, 0);
                // Ends the reading altogether, not just this line: what follows in the answer is
                // not looked at.
                if (handle.isEmpty() || !linha.contains(d))
                    break;
                validaException(linha);
                // The window is optional, and so is its number field, hence the null tests. The
                // position is checked as well because the answer may have more lines than the
                // selection has notes.
                if (const auto& fabrica = edoc::Janelas_Edoc().setaChaveNFSe) {
                    std::unique_ptr<QDialog> chave(fabrica(this));
                    if (chave) {
                        auto* campo = chave->findChild<QLineEdit*>(QString::fromLatin1(edoc::kCampoNumeroNFSe));
                        if (campo && posicao < selecionadas->recordCount())
                            campo->setText(
                                selecionadas->valueAt(posicao, QStringLiteral("NUMERO_DOCUMENTO")).toString());
                        ui::showModal(*chave);
                    }
                }
                // The resolve goes to the manager's own address (the request before it may have
                // gone elsewhere); its answer is not read.
                manager_->executa(edoc::req::posta(QStringLiteral("nfse"), QStringLiteral("resolve"),
                                                   {{QStringLiteral("NomeCidade"), QStringLiteral("BiriguiSP")},
                                                    {QStringLiteral("Handle"), handle}},
                                                   false));
                // Replaces the line from the send by the current record, which has the columns
                // that validarRetornoConsultaNFSe expects.
                linha = consultarNFSePorHandle(handle);
            }
            validaException(linha);
            const edoc::TRetornoManager r = validarRetornoConsultaNFSe(linha);
            atualizarSituacaoNFSe(r);
            exibirResultadoRetorno(r, QStringLiteral("NFS-e"));
        } catch (const platform::Abort&) {
            throw;
        } catch (const std::exception& e) {
            // Caught per line, so an error in one note is logged and the remaining lines are still
            // processed.
            exibirLog(QString::fromStdString(e.what()), Qt::red);
            reabrirSelecionandoNFe(selecionadas);
        }
    }
}

// Refreshes number, series and key of the current note from the database in the datasets on
// screen. enviarNFSe calls it before logging the number, so the log can show the refreshed one. A
// note without a row changes nothing.
void TF_eDoc::obterDadosNotaFiscal(dataset::Query* selecionadas)
{
    const QVariant id = selecionadas->fieldByName(QStringLiteral("ID_NOTA_FISCAL")).value();
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        daNota(id.toDouble()));
    if (r.rowCount() == 0)
        return;
    // Skips a dataset that is missing or closed, and a column that the dataset does not have, so
    // the same copy serves queries with different columns.
    auto copia = [&r](dataset::Query* q) {
        if (!q || !q->isActive())
            return;
        q->edit();
        for (const char* c : {"NUMERO_DOCUMENTO", "SERIE", "CHAVE_ACESSO"})
            if (dataset::Field* f = q->findField(QString::fromLatin1(c)))
                f->setValue(r.value(0, QString::fromLatin1(c)));
        q->post();
    };
    // The visible query has to be moved to the note first, or the values would land on whichever
    // record is current. The selection is already positioned by the caller.
    if (dataset::Query* ativa = getQueryAtiva(); ativa && ativa->locate(QStringLiteral("ID_NOTA_FISCAL"), id))
        copia(ativa);
    copia(selecionadas);
    // Lets the window repaint between two notes while a long batch is being built.
    QCoreApplication::processEvents();
}

// ---- consults -----------------------------------------------------------------------------------

QString TF_eDoc::consultarNFSePorHandle(const QString& handle)
{
    return manager_->executa(consultaNFSe(QStringLiteral("Campos=") + kCampos + QStringLiteral("&visao=TspdNFSe&Filtro=handle=")
                                          + handle));
}

// The integration id is the note's own id in the database, as resolverNFSe passes it, so the
// lookup works even before the note's handle is known.
QString TF_eDoc::consultarNFSePorIntegracao(const QString& idIntegracao)
{
    return manager_->executa(consultaNFSe(QStringLiteral("Campos=") + kCampos
                                          + QStringLiteral("&visao=TspdNFSe&Filtro=idintegracao=") + idIntegracao));
}

QString TF_eDoc::consultarNFSePorRps(const QString& cnpj, const QString& numero, const QString& serie)
{
    // All three conditions are needed to pin down one RPS, since the same number can occur in
    // another series or under another issuer.
    return manager_->executa(consultaNFSe(QStringLiteral("Campos=") + kCampos + QStringLiteral("&Visao=TspdNFSe&Filtro=cnpj=")
                                          + cnpj + QStringLiteral("+and+nrps=") + numero + QStringLiteral("+and+serie=")
                                          + serie));
}

QString TF_eDoc::consultarNFSeExistente(const QString& linha)
{
    // Number and series come out of the manager's message, the CNPJ from the parameters. A message
    // with "rps(15)" and "série(1)" leads to a filter on nrps=15 and serie=1.
    return consultarNFSePorRps(manager_->parametros().cnpj, entre(linha, QStringLiteral("rps(")),
                               entre(linha, QStringLiteral("série(")));
}

// Asks for one record and the handle column alone, so the trimmed answer as a whole is the handle.
// A note that is not found raises an error, which keeps the "not found" text from being used as a
// handle.
QString TF_eDoc::obterHandleNFSe(double idNota)
{
    const QString cnpj = manager_->parametros().cnpj;
    // Through a whole number, because a double written directly could come out with an exponent,
    // as 1.23457e+06 for 1234567.
    const QString id = QString::number(qlonglong(idNota));
    const QString resposta = manager_->executa(consultaNFSe(
        QStringLiteral("limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=") + cnpj + QStringLiteral("+and+idintegracao=") + id));
    if (!nfseLocalizada(resposta))
        throw edoc::ErroManager(QStringLiteral("NFSe não encontrada no Manager e-Doc! CNPJ ") + cnpj
                                + QStringLiteral("Código Integração: ") + id);
    return resposta.trimmed();
}

// Found means that the word NENHUM is absent, in any letter case. An error text would pass as
// found too, which is why resolverNFSe calls validaException before asking.
bool TF_eDoc::nfseLocalizada(const QString& resposta) { return !resposta.toUpper().contains(QLatin1String("NENHUM")); }

edoc::TRetornoManager TF_eDoc::validarRetornoConsultaNFSe(const QString& linha)
{
    // The prefix is needed: without it the name would find this one-argument method instead of the
    // free function.
    return edoc::validarRetornoConsultaNFSe(linha, leituraRetorno());
}

// Carries the manager's situation over to the note. A letter outside the five tested leaves the
// note as it is.
void TF_eDoc::atualizarSituacaoNFSe(const edoc::TRetornoManager& r)
{
    const QString& s = r.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoNFeAutorizada(r);
    } else if (s == QLatin1String("G")) {
        setarSituacaoNFeDenegada(r.id_documento);
    } else if (s == QLatin1String("C")) {
        setarSituacaoNFeCancelada(r.id_documento, r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFeProcessamento(r.id_documento);
    } else if (s == QLatin1String("D")) {
        // The discard comes first. If it fails, its error leaves the method and the note is not
        // opened for editing while the manager still holds it.
        descartarNFSe(r.id_documento);
        setarSituacaoNFeDigitacao(r.id_documento);
    }
}

// The manager discards by handle, so the handle is looked up from the note's id. A failed lookup
// and a refused discard both reach the caller as an ErroManager with the same opening words.
void TF_eDoc::descartarNFSe(double idNota)
{
    try {
        const QString handle = obterHandleNFSe(idNota);
        const QString resposta = manager_->executa(edoc::req::posta(
            QStringLiteral("nfse"), QStringLiteral("descarta"),
            {{QStringLiteral("NomeCidade"), QStringLiteral("Birigui")}, {QStringLiteral("handle"), handle}}, false));
        validaException(resposta);
    } catch (const std::exception& e) {
        throw edoc::ErroManager(QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!") + QString::fromStdString(e.what()));
    }
}

// ---- resolve ------------------------------------------------------------------------------------

void TF_eDoc::resolverNFSeFacade()
{
    // Follows the order of enviarNFSeFacade but checks the selection for action R and calls no
    // receivables hook.
    dataset::Query* selecionadas = selecionarNFSe();
    if (!validarSelecaoEnvioNFe(QStringLiteral("R")))
        return;
    try {
        if (selecionadas->recordCount() > 0)
            consultarStatusNFSe();
        limparLog();
        resolverNFSe(selecionadas);
        exibirLog(QString(), Qt::black);
        reabrirSelecionandoNFe(selecionadas);
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

// Looks for each note by its id and then by issuer, number and series. Errors are caught per note,
// so one failure does not keep the rest of the selection from being resolved.
void TF_eDoc::resolverNFSe(dataset::Query* selecionadas)
{
    exibirLog(QStringLiteral("Resolvendo..."), Qt::black);
    for (int i = 0; i < selecionadas->recordCount(); ++i) {
        const double id = selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble();
        const QString numero = selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString();
        try {
            exibirLog(QStringLiteral("NFSe ") + numero, Qt::black);
            exibirLog(QStringLiteral("Consultando primeira tentativa..."), Qt::black);
            QString resposta = consultarNFSePorIntegracao(QString::number(qlonglong(id)));
            // Must precede the test for a located note. An error raised here goes to the log and
            // leaves the situation alone, instead of being mistaken for a note the manager does
            // not have.
            validaException(resposta);
            if (!nfseLocalizada(resposta)) {
                exibirLog(QStringLiteral("  NFSe não localizada..."), Qt::black);
                exibirLog(QStringLiteral("Consultando segunda tentativa......"), Qt::black);
                // The second try finds a note that the manager holds without the expected
                // integration id.
                resposta = consultarNFSePorRps(manager_->parametros().cnpj, numero,
                                               selecionadas->valueAt(i, QStringLiteral("SERIE")).toString());
                validaException(resposta);
            }
            if (nfseLocalizada(resposta)) {
                exibirLog(QStringLiteral("Resolvendo NFSe..."), Qt::black);
                const edoc::TRetornoManager r = validarRetornoConsultaNFSe(resposta.trimmed());
                atualizarSituacaoNFSe(r);
                exibirResultadoRetorno(r, QStringLiteral("NFS-e"));
            } else {
                // Reached when both tries answered without error and found nothing. Back in
                // digitação, the note can be edited and sent again.
                setarSituacaoNFeDigitacao(id);
                exibirLog(QStringLiteral("  NFSe não localizada, envie-a novamente..."), Qt::black);
            }
        } catch (const platform::Abort&) {
            throw;
        } catch (const std::exception& e) {
            exibirLog(QString::fromStdString(e.what()), Qt::red);
            reabrirSelecionandoNFe(selecionadas);
        }
    }
}

// ---- status -------------------------------------------------------------------------------------

// The city halls have no status service: the panel shows production and normal mode without
// asking the manager.
void TF_eDoc::consultarStatusNFSe()
{
    // Looks at the button's state apart from that of the window itself. As the button is disabled
    // below, a second call returns at once until something enables it again.
    if (!btnAtualizaStatus->isEnabledTo(this))
        return;
    exibirFalhaComunicacao(false, QString()); // (it gives the buttons back: disable after it)
    btnAtualizaStatus->setEnabled(false);
    lblAmbiente->setText(QStringLiteral("Produção"));
    comboModo->setCurrentIndex(0);
    comboModo->setEnabled(false);
    gbMotivoContingencia->setVisible(false);
    lblSefaz->setText(QStringLiteral("-"));
    lblScan->setText(QStringLiteral("-"));
    // With a fixed display there is nothing to refresh, so the periodic update is stopped.
    if (TimerAtualizaStatus)
        TimerAtualizaStatus->setEnabled(false);
}

// ---- e-mail -------------------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoReenviarEmailNFSe(dataset::Query* selecionadas)
{
    // Returns normally for a valid selection and otherwise leaves through silentAbort, so callers
    // need no result to test. A closed dataset counts no notes and ends in the second warning.
    QStringList numeros;
    int contados = 0;
    for (int i = selecionadas->isActive() ? std::max(0, selecionadas->recNo()) : 0;
         selecionadas->isActive() && i < selecionadas->recordCount(); ++i) {
        ++contados;
        // Just the first letter is compared, so a longer situation text beginning with A or C is
        // accepted as well. An empty situation is refused.
        const QString s = selecionadas->valueAt(i, QStringLiteral("SITUACAO")).toString();
        if (!s.startsWith(QLatin1Char('A')) && !s.startsWith(QLatin1Char('C')))
            numeros << selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString();
    }
    if (!numeros.isEmpty()) {
        ui::warning(QStringLiteral("Para a(s) NFSe(s) ") + numeros.join(QLatin1Char(','))
                    + QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail "
                                     "de NFSes Autorizadas ou Canceladas! "));
        platform::silentAbort();
    }
    if (contados == 0) {
        ui::warning(QStringLiteral("Atenção! Selecione uma NFS-e para prosseguir! "));
        platform::silentAbort();
    }
}

// The selection is checked before the question is asked, so the user is not asked to confirm
// something that would be refused.
void TF_eDoc::gerenciaReenvioemailsNFSe()
{
    dataset::Query* selecionadas = selecionarNFSe();
    verificaSelecaoReenviarEmailNFSe(selecionadas);
    if (!ui::confirm(QStringLiteral("Deseja reenviar o email da NFS-e?")))
        return;
    limparLog();
    gerenciaEnvioemailsNFSe(selecionadas);
}

void TF_eDoc::gerenciaEnvioemailsNFSe(dataset::Query* selecionadas)
{
    habilitarBotoes(false, false);
    // Gives the buttons back in its destructor, which also covers an Abort passing through the
    // loop.
    struct Religa {
        TF_eDoc* j;
        ~Religa() { j->habilitarBotoes(true, false); }
    } religa{this};
    for (int i = 0; i < selecionadas->recordCount(); ++i)
        reenviarEmailNFSe(selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble(),
                          selecionadas->valueAt(i, QStringLiteral("NOME_DEST")).toString(),
                          selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString(),
                          selecionadas->valueAt(i, QStringLiteral("ID_ENTIDADE_DEST")));
}

// Sends one message per registered address. An error ends the remaining addresses of this note and
// is logged, after which the caller goes on with the next note.
void TF_eDoc::reenviarEmailNFSe(double idNota, const QString& nome, const QString& numero, const QVariant& idEntidade)
{
    try {
        const QString assunto = QStringLiteral("Envio de Nota de Serviço Eletronica - ") + numero;
        const QString texto = QStringLiteral("Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: ") + numero;
        exibirLog(QStringLiteral("Configurando envio de email..."), Qt::black);
        exibirLog(QStringLiteral("Carregando parâmetros..."), Qt::black);
        // DISTINCT keeps an address registered twice from receiving the same message twice.
        const db::Result emails = sessao().execute(
            QStringLiteral("SELECT DISTINCT EMAIL FROM TRELM_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE"
                           "   AND TIPO_MAIL = 'FA' AND EMAIL IS NOT NULL ORDER BY EMAIL"),
            db::Params().set(QStringLiteral("ID_ENTIDADE"), idEntidade, db::FieldType::Float));
        // A recipient without an address is logged in red but is not an error: the method returns
        // and the next note follows.
        if (emails.rowCount() == 0) {
            exibirLog(QStringLiteral("Não existe email cadastrado para destinatário: ") + nome + QStringLiteral(", nota :") + numero,
                      Qt::red);
            return;
        }
        for (int i = 0; i < emails.rowCount(); ++i) {
            // obterHandleNFSe raises an error when the manager does not know the note, so in that
            // case no message is requested.
            const edoc::CamposForm campos{{QStringLiteral("EmailTomador"), emails.value(i, 0).toString()},
                                          {QStringLiteral("Handle"), obterHandleNFSe(idNota)},
                                          {QStringLiteral("CNPJ"), manager_->parametros().cnpj},
                                          {QStringLiteral("NomeCidade"), manager_->parametros().cidade},
                                          {QStringLiteral("EmailCCo"), QString()},
                                          {QStringLiteral("EmailCC"), QString()},
                                          {QStringLiteral("Assunto"), assunto},
                                          {QStringLiteral("Texto"), texto}};
            exibirLog(QStringLiteral("Enviando email..."), Qt::black);
            const QString resposta = manager_->executa(edoc::req::email(QStringLiteral("nfse"), campos));
            exibirLog(QStringLiteral("Recuperando retorno..."), Qt::black);
            // Checked before the green line is written, so that line appears just for answers that
            // passed.
            validaException(resposta);
            exibirLog(resposta + QStringLiteral("! Nota: ") + numero + QStringLiteral(" ! Destinatário :") + nome, kVerde);
        }
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception& e) {
        habilitarBotoes(true, true);
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

} // namespace trelm
