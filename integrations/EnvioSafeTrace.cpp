/*
 * Sends the stored XML of the orders of a romaneio to the Safe Trace web service through a
 * dynamically loaded library, and records the outcome. EnviarRemessaSafeTrace drives it: for each
 * order it builds the object tree, optionally stores its XML, reads that XML back on a second
 * session, hands it to the library and marks the romaneio's row. A failure stops the loop, sets
 * the row to 'P', writes a notification and is raised again with a prefix. The data passes through
 * the SAFETRACE and SAFETRACE_PEDIDO tables, so storing must precede sending.
 */
#include "integrations/EnvioSafeTrace.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/format/Ansi.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>
#include <QStringList>
#include <QTextEdit>

#include <stdexcept>

namespace trelm::integrations {

namespace {

// Process-wide folder of the library; empty means the application's own directory.
QString g_pastaDll;

// Stores the text as UTF-8, which mensagemDe decodes again, so accents survive the round trip.
// Being noreturn, it can close a catch block in a function that must return a value.
[[noreturn]] void falha(const QString& mensagem) { throw std::runtime_error(mensagem.toStdString()); }

// A database error carries its text in message(); other exceptions are read from what() as UTF-8,
// the encoding falha writes.
QString mensagemDe(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::DatabaseError*>(&e))
        return d->message();
    return QString::fromStdString(e.what());
}

// The bind name is fixed, so every statement given these parameters must refer to :romaneio.
db::Params romaneioParam(double romaneioNumero)
{
    return db::Params().set(QStringLiteral("romaneio"), romaneioNumero, db::FieldType::Float);
}

// Updates the row of `tabela` keyed by `chave` with the XML, or inserts one.
void gravaXml(db::Session& s, const char* tabela, const char* colunaId, const char* sequencia, const char* colunaChave,
              const QVariant& chave, const QString& xml)
{
    // One parameter set serves both statements below, which is why the UPDATE and the INSERT use
    // the same bind names.
    db::Params p;
    p.set(QStringLiteral("chave"), chave, db::FieldType::Float);
    p.set(QStringLiteral("xml"), xml, db::FieldType::Memo);
    // Table, column and sequence names cannot be bound, so they are spliced into the SQL text.
    // They must stay constants of the program; only values go through the parameters.
    const QString t = QString::fromLatin1(tabela), c = QString::fromLatin1(colunaChave);
    // SITUACAO and ENVIADO_MANUAL are left out on purpose of the statement's effect: regenerating
    // the XML of an existing row keeps its status.
    const db::Result r = s.execute(QStringLiteral("UPDATE %1 SET XML_REMESSA = :xml, DATA_GERACAO = SYSDATE, USUARIO_GERACAO = USER\n"
                                                  " WHERE %2 = :chave").arg(t, c), p);
    if (r.rowsAffected() > 0)
        return;
    // Reached only when the UPDATE matched no row. The new row starts with SITUACAO 'E' and
    // ENVIADO_MANUAL 0, and without DATA_ENVIO, which MarcaEnvioSafeTrace fills.
    s.execute(QStringLiteral("INSERT INTO %1 (%2, %3, XML_REMESSA, DATA_GERACAO, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)\n"
                             "VALUES (%4.NEXTVAL, :chave, :xml, SYSDATE, USER, 'E', 0)")
                  .arg(t, QString::fromLatin1(colunaId), c, QString::fromLatin1(sequencia)),
              p);
}

} // namespace

// Evaluated at each send, so a folder set later applies from the next call. Whether the library
// exists there is checked only by ChamaDLLSafeTrace.
QString PastaDLLSafeTrace() { return g_pastaDll.isEmpty() ? QCoreApplication::applicationDirPath() : g_pastaDll; }
void DefinePastaDLLSafeTrace(const QString& pasta) { g_pastaDll = pasta; }

// Stores one row for the romaneio and one for each order in the tree. EnviaXMLSafeTrace reads the
// order rows on another session, which sees them only once they are committed.
void GravaRemessaSafeTrace(const romaneio& raiz, double romaneioNumero)
{
    db::Session& s = Database1();
    // Serialising and storing have separate try blocks so that the message tells which step
    // failed. The text is produced inside the lambda, through geraTexto, to bring serialisation
    // errors under the first of them.
    const auto grava = [&](const char* tabela, const char* colunaId, const char* sequencia, const char* coluna, const QVariant& chave,
                           auto&& geraTexto) {
        QString xml;
        try {
            xml = geraTexto();
        } catch (const std::exception& e) {
            falha(QStringLiteral("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ") + mensagemDe(e));
        }
        try {
            gravaXml(s, tabela, colunaId, sequencia, coluna, chave, xml);
        } catch (const db::DatabaseError& e) {
            falha(QStringLiteral("Erro na gravação do XML de Integração Safe Trace ") + e.message());
        }
    };
    // The key is the romaneio, so a later call for the same one overwrites this XML: with two
    // orders sent in turn, the first pass may insert the row and the second updates it. Order rows
    // have their own keys and do not replace each other.
    grava("TRELM_VEN.SAFETRACE", "ID_SAFETRACE", "TRELM_VEN.SQ_SAFETRACE", "SEQUENCIAL_ROMANEIO", romaneioNumero, [&] { return GeraXMLSafeTrace(raiz); });
    for (const auto& p : raiz.pedidos.itens())
        grava("TRELM_VEN.SAFETRACE_PEDIDO", "ID_SAFETRACE_PEDIDO", "TRELM_VEN.SQ_SAFETRACE_PEDIDO", "SEQUENCIAL_PEDIDO", p->numeroPedido,
              [&] { return GeraXMLSafeTrace(*p); });
}

// Loads the library, makes one call and unloads it again. The arguments must already be in the
// ANSI encoding, and as they are passed as C strings, a zero byte would end them early.
QString ChamaDLLSafeTrace(const QByteArray& endereco, const QByteArray& xml, const QByteArray& usuario, const QByteArray& senha)
{
    const QString arquivo = PastaDLLSafeTrace() + QStringLiteral("/DLLSafeTrace.so");
    if (!QFileInfo::exists(arquivo))
        falha(QStringLiteral("DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique."));
    QLibrary biblioteca(arquivo);
    if (!biblioteca.load())
        falha(biblioteca.errorString());
    // Unloads on every way out, including the exceptions below. It is declared after the
    // successful load, so a failed load is not unloaded.
    struct Descarrega {
        QLibrary& b;
        ~Descarrega() { b.unload(); }
    } descarrega{biblioteca};
    using EnvioXML = const char* (*)(const char*, const char*, const char*, const char*);
    // The cast is unchecked: the exported function must really take four C strings and return one,
    // or the call is undefined.
    const auto envio = reinterpret_cast<EnvioXML>(biblioteca.resolve("envioXML"));
    if (!envio)
        falha(QStringLiteral("A DLLSafeTrace não tem a função envioXML."));
    try {
        const char* resposta = envio(endereco.constData(), xml.constData(), usuario.constData(), senha.constData());
        // The reply is copied and converted before Descarrega runs, so the result does not point
        // into the unloaded library. A null reply becomes an empty text.
        return platform::DeAnsi(QByteArray(resposta ? resposta : ""));
    } catch (const std::exception& e) {
        falha(QStringLiteral("Falha na comunicação com o WebService Safe Trace ") + QString::fromLocal8Bit(e.what()));
    }
}

QString EnviaXMLSafeTrace(const QString& endereco, const QString& usuario, const QString& senha, double pedido,
                          double romaneioNumero)
{
    // A session of its own, so that what it reads is what the shared one has committed.
    const std::unique_ptr<db::Session> sessao = AbreSegundaSessao();
    sessao->execute(QStringLiteral("BEGIN TRELM.SET_NLS_PARAMETERS; END;"));
    // A default company that is not an integer falls back to 1: "12" selects company 12, while a
    // blank parameter selects 1.
    bool numero = false;
    const int empresa = sessao->param(QStringLiteral("DEFAULT COMPANY")).toInt(&numero);
    sessao->execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;"),
                    db::Params().set(QStringLiteral("empresa"), numero ? empresa : 1, db::FieldType::Integer));
    // The query below compares head offices, taking CGC_MATRIZ or, when it is null, CGC. For
    // example, an order of a client with CGC 111 and no CGC_MATRIZ qualifies if a branch with
    // CGC_MATRIZ 111 has ATIVO_SAFE_TRACE 1, even if the client itself has not.
    db::Params p = romaneioParam(romaneioNumero);
    p.set(QStringLiteral("pedido"), pedido, db::FieldType::Float);
    // The same head-office rule that chose the order.
    const db::Result r = sessao->execute(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, SP.XML_REMESSA\n"
        "  FROM TRELM_FIN.CLIENTE C, TRELM_VEN.PEDIDO P, TRELM_VEN.SAFETRACE_PEDIDO SP\n"
        " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND SP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "   AND P.SEQUENCIAL_PEDIDO = :pedido AND P.SEQUENCIAL_ROMANEIO = :romaneio AND SP.XML_REMESSA IS NOT NULL\n"
        "   AND EXISTS (SELECT 1 FROM TRELM_FIN.CLIENTE CA WHERE NVL(CA.ATIVO_SAFE_TRACE, 0) = 1\n"
        "                  AND NVL(CA.CGC_MATRIZ, CA.CGC) = NVL(C.CGC_MATRIZ, C.CGC))"), p);
    // Raising here keeps an order without stored XML from passing as sent, since the loop below
    // would otherwise return an empty reply.
    if (r.rowCount() == 0)
        falha(QStringLiteral("O XML do pedido %1 não foi encontrado: nada foi enviado.").arg(qlonglong(pedido)));
    QStringList respostas;
    for (int i = 0; i < r.rowCount(); ++i) {
        // The stored text as lines, each ended by CR LF: a final line break ends the last line,
        // it does not start an empty one.
        QStringList linhas = r.value(i, "XML_REMESSA").toString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        // "a\r\nb\r\n" splits into "a", "b" and an empty piece; dropping that piece restores the
        // same text below. "a\nb" has no such piece and becomes "a\r\nb\r\n".
        if (linhas.size() > 1 && linhas.last().isEmpty())
            linhas.removeLast();
        QString xml;
        for (const QString& linha : linhas)
            xml += linha + QStringLiteral("\r\n");
        respostas << ChamaDLLSafeTrace(platform::ParaAnsi(endereco), platform::ParaAnsi(xml), platform::ParaAnsi(usuario),
                                       platform::ParaAnsi(senha));
    }
    // With a single row this is the reply itself; the caller searches the joined text, so a
    // failure in one of several replies is still found.
    return respostas.join(QStringLiteral(", "));
}

// Stamps the send date and user on the romaneio's row, not on the order's. If the romaneio has no
// row, nothing changes and no error is raised.
void MarcaEnvioSafeTrace(const QString& situacao, double romaneioNumero)
{
    db::Params p = romaneioParam(romaneioNumero);
    p.set(QStringLiteral("situacao"), situacao, db::FieldType::String);
    Database1().execute(QStringLiteral("UPDATE TRELM_VEN.SAFETRACE SET DATA_ENVIO = SYSDATE, USUARIO_ENVIO = USER, SITUACAO = :situacao\n"
                                       " WHERE SEQUENCIAL_ROMANEIO = :romaneio"), p);
}

// Status 'E' goes through MarcaEnvioSafeTrace to record the send date and user as well. Other
// statuses change SITUACAO alone, so the date of an earlier send remains.
void AtualizaSituacaoSafeTrace(const QString& situacao, double romaneioNumero)
{
    if (situacao == QLatin1String("E")) {
        MarcaEnvioSafeTrace(situacao, romaneioNumero);
        return;
    }
    db::Params p = romaneioParam(romaneioNumero);
    p.set(QStringLiteral("situacao"), situacao, db::FieldType::String);
    Database1().execute(QStringLiteral("UPDATE TRELM_VEN.SAFETRACE SET SITUACAO = :situacao WHERE SEQUENCIAL_ROMANEIO = :romaneio"), p);
}

// Fills the text template with the reply and inserts the notification, linked to the SAFETRACE
// row. Errors are shown in a dialog instead of raised, so the caller can go on to report the
// original failure.
void InsereNotificacaoSafeTrace(const QString& destinatario, const QString& resposta, const QVariant& codigoEmpresa,
                                const QVariant& idAutoTexto, double romaneioNumero)
{
    try {
        db::Session& s = Database1();
        const db::Result modelo = s.execute(QStringLiteral(
            "SELECT PN.REMETENTE_DEFAULT, PN.ID_PROCESSO_NOTIFICACAO, AT.ASSUNTO, AT.MENSAGEM\n"
            "  FROM TRELM.AUTO_TEXTO AT LEFT JOIN TRELM.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = AT.ID_PROCESSO_NOTIFICACAO\n"
            " WHERE AT.ID_AUTO_TEXTO = :id"), db::Params().set(QStringLiteral("id"), idAutoTexto, db::FieldType::Float));
        // Without a template the sender stays empty, the process is 0, and the fixed subject and
        // message below are used.
        const bool temModelo = modelo.rowCount() > 0;
        const QString remetente = temModelo ? modelo.value(0, "REMETENTE_DEFAULT").toString() : QString();
        const double processo = temModelo ? modelo.value(0, "ID_PROCESSO_NOTIFICACAO").toDouble() : 0;
        QString assunto = temModelo ? modelo.value(0, "ASSUNTO").toString() : QString();
        QString mensagem = temModelo ? modelo.value(0, "MENSAGEM").toString() : QString();
        const db::Result id = s.execute(QStringLiteral("SELECT ID_SAFETRACE FROM TRELM_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :romaneio"),
                                        romaneioParam(romaneioNumero));
        const double idSafeTrace = id.rowCount() > 0 ? id.value(0, "ID_SAFETRACE").toDouble() : 0;
        if (mensagem.isEmpty())
            mensagem = QStringLiteral("Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.");
        mensagem += resposta;
        // Must follow the default text and the appended reply, as both may hold the placeholder.
        // The integer conversion matters: romaneio 1234567 formatted as a double would read
        // 1.23457e+06.
        mensagem.replace(QStringLiteral("<SEQUENCIAL_ROMANEIO>"), QString::number(qlonglong(romaneioNumero)), Qt::CaseInsensitive);
        if (assunto.isEmpty())
            assunto = QStringLiteral("Falha envio/estrutura Integração Safe Trace");
        db::Params p;
        p.set(QStringLiteral("id"), ProximoSequencial("TRELM.SQ_NOTIFICACAO"), db::FieldType::Float);
        p.set(QStringLiteral("processo"), processo, db::FieldType::Float);
        p.set(QStringLiteral("remetente"), remetente, db::FieldType::String);
        p.set(QStringLiteral("destinatario"), destinatario, db::FieldType::String);
        p.set(QStringLiteral("assunto"), assunto, db::FieldType::String);
        p.set(QStringLiteral("mensagem"), mensagem, db::FieldType::Memo);
        p.set(QStringLiteral("chave"), idSafeTrace, db::FieldType::Float);
        p.set(QStringLiteral("empresa"), codigoEmpresa, db::FieldType::Float);
        // The COMMIT sits inside the block, so it ends whatever transaction the executing session
        // has open; the choice of session below depends on this.
        const QString bloco = QStringLiteral(
            "BEGIN\n"
            "  INSERT INTO TRELM.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE,\n"
            "    DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)\n"
            "  VALUES (:id, :processo, TRUNC(SYSDATE), TRIM(USER), 'E', :remetente, :destinatario, :assunto, :mensagem, 0,\n"
            "    'TRELM_VEN.SAFETRACE', :chave, :empresa);\n"
            "  COMMIT;\n"
            "END;");
        // The notification commits on its own: never a caller's open work with it.
        if (s.inAnyTransaction())
            AbreSegundaSessao()->execute(bloco, p);
        else
            s.execute(bloco, p);
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("Erro ao gerar Notificação. Erro: ") + mensagemDe(e));
    }
}

// With gerar false the XML already stored is sent again unchanged. Configuration errors are raised
// before the try block, so they neither set status 'P' nor create a notification.
void EnviarRemessaSafeTrace(QString& /*texto*/, bool gerar, const QVariant& codigoEmpresa, double romaneioNumero)
{
    db::Session& s = Database1();
    const db::Result par = s.execute(QStringLiteral(
        "SELECT INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE, SENHA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE,\n"
        "       ID_AUTO_TEXTO_SAFE_TRACE FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
        db::Params().set(QStringLiteral("empresa"), codigoEmpresa, db::FieldType::Float));
    // A company without parameters, or with the integration turned off, is not an error: the call
    // simply does nothing.
    if (par.rowCount() == 0 || par.value(0, "INTEGRA_SAFE_TRACE").toInt() != 1)
        return;
    const QString url = par.value(0, "URL_SAFE_TRACE").toString();
    if (url.isEmpty())
        falha(QStringLiteral("URL do webservice não está parametrizado!"));
    if (par.value(0, "USUARIO_SAFE_TRACE").toString().isEmpty())
        falha(QStringLiteral("O Usuário do webservice não está parametrizado!"));
    if (par.value(0, "SENHA_SAFE_TRACE").toString().isEmpty())
        falha(QStringLiteral("A Senha do webservice não está parametrizado!"));
    const QString destinatario = par.value(0, "DESTINATARIO_SAFE_TRACE").toString();
    if (destinatario.isEmpty())
        falha(QStringLiteral("O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"));
    const QString usuario = par.value(0, "USUARIO_SAFE_TRACE").toString().trimmed();
    const QString senha = par.value(0, "SENHA_SAFE_TRACE").toString().trimmed();

    const db::Result pedidos = ConsultaPedidosSafeTrace(s, 0, romaneioNumero);
    // Declared outside the try block because the catch block puts it in the notification.
    QString ultimaResposta;
    try {
        // The first failure ends the loop: orders already sent stay sent, and later ones are not
        // attempted.
        for (int i = 0; i < pedidos.rowCount(); ++i) {
            const double pedido = pedidos.value(i, "SEQUENCIAL_PEDIDO").toDouble();
            const std::unique_ptr<romaneio> raiz = MontaRemessaSafeTrace(s, pedido, romaneioNumero);
            if (gerar)
                GravaRemessaSafeTrace(*raiz, romaneioNumero);
            ultimaResposta = EnviaXMLSafeTrace(url, usuario, senha, pedido, romaneioNumero);
            // The library reports failure in its reply text, so any casing of the word counts. For
            // order 57, a reply "Falha X" is finally raised as "Falha no envio do XML. Erro: Falha
            // X Pedido: 57".
            if (ultimaResposta.toUpper().contains(QLatin1String("FALHA")))
                falha(ultimaResposta + QStringLiteral(" Pedido: ") + QString::number(qlonglong(pedido)));
            MarcaEnvioSafeTrace(QStringLiteral("E"), romaneioNumero);
        }
    } catch (const std::exception& e) {
        const QString motivo = mensagemDe(e);
        // Replaces an 'E' that an earlier order of the same romaneio may have set, so one failed
        // order leaves the whole romaneio at 'P'.
        AtualizaSituacaoSafeTrace(QStringLiteral("P"), romaneioNumero);
        InsereNotificacaoSafeTrace(destinatario, ultimaResposta, codigoEmpresa, par.value(0, "ID_AUTO_TEXTO_SAFE_TRACE"), romaneioNumero);
        falha(QStringLiteral("Falha no envio do XML. Erro: ") + motivo);
    }
}

// Appends one coloured line and shows it at once; a null log is accepted and ignored.
void AdicionaLogSafeTrace(QTextEdit* log, const QString& linha, const QColor& cor)
{
    if (!log)
        return;
    const bool preto = cor == QColor(Qt::black);
    // Escaping makes markup in the line, such as "<erro>", appear as text. The three values are
    // substituted in one pass, so a "%2" inside the line is left alone.
    log->append(QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
                    .arg(cor.name(), preto ? QString() : QStringLiteral("font-weight:bold;"), linha.toHtmlEscaped()));
    if (log->isVisible() && log->isEnabled())
        log->setFocus();
    log->repaint();
    // Keeps the window responsive during a long send, but also runs pending user events, so other
    // handlers may execute before this call returns.
    QApplication::processEvents();
}

} // namespace trelm::integrations
