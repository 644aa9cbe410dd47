// The customer expedition file from the e-document window: for each selected note whose customer
// asks for it, the file in the customer's layout, queued as the attachment of a notification to
// each of the customer's billing addresses. The temporary file never outlives its note.

#include "edoc/ArquivoExpedicao.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace trelm {

namespace {

// Each selected note passes through a chain: the customer's preferences decide whether it goes on,
// the layout's fields are turned into a query and then into file content, and every billing
// address gets a notification row holding that content as a blob. Nothing is mailed here; the rows
// are inserted with ENVIADO = 0. FcontrolaExibicaoMSGExpedicao and vExisteAutoTexto, members of
// the window, carry the outcome from the helpers back to the closing log line. Once a note's data
// is being prepared, a failure is logged and the loop goes on to the next note.
db::Session& sessao() { return Database1(); }

// The temporary file, deleted however its note ends.
struct ArquivoTemporario {
    // Empty until a path is chosen, so leaving before that point deletes nothing.
    QString nome;
    ~ArquivoTemporario()
    {
        if (!nome.isEmpty())
            QFile::remove(nome);
    }
};

// Queues one notification with the file for `endereco`; false when nothing was queued.
bool enviarEmailArquivoExpedicao(TF_eDoc& j, const QString& arquivo, const QString& endereco, const QVariant& empresa,
                                 const QString& numeroNota, const QString& idNota)
{
    // The text belongs to the issuing company's parameters. All joins are inner and the process
    // must be 7, so a text tied to another process gives no row, exactly like a company with no
    // text configured.
    const db::Result t = sessao().execute(
        QStringLiteral("SELECT A.ASSUNTO, A.MENSAGEM, P.REMETENTE_DEFAULT"
                       "  FROM TRELM_VEN.PARAMETROS V"
                       "  JOIN TRELM.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = V.ID_AUTO_TEXTO_EXPED_FAT_EMAIL"
                       "  JOIN TRELM.PROCESSO_NOTIFICACAO P ON P.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO"
                       " WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.ID_PROCESSO_NOTIFICACAO = 7"),
        db::Params().set("CODIGO_EMPRESA", empresa));
    // Rewritten for each address; enviarArquivoExpedicao reads the last value when it decides on
    // its closing line.
    j.vExisteAutoTexto = t.rowCount() > 0;
    if (!j.vExisteAutoTexto) {
        j.exibirLog(QStringLiteral("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não "
                                   "foi configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / "
                                   "Arquivo Expedição!"),
                    Qt::red);
        j.FcontrolaExibicaoMSGExpedicao = 0;
        return false;
    }
    // Stays empty when the query is missing, closed or has no such column; the tag is then simply
    // removed from the text.
    QString pedido;
    if (j.Q_Romaneio && j.Q_Romaneio->isActive() && j.Q_Romaneio->findField(QStringLiteral("NUMERO_PEDIDO")))
        pedido = j.Q_Romaneio->fieldByName(QStringLiteral("NUMERO_PEDIDO")).asString();
    // Serves both subject and body. The tag is matched in any letter case: with order 123, "Pedido
    // <numero_pedido>" becomes "Pedido 123".
    const auto texto = [&](const char* coluna) {
        return t.value(0, QLatin1String(coluna)).toString().replace(QStringLiteral("<NUMERO_PEDIDO>"), pedido,
                                                                     Qt::CaseInsensitive);
    };
    try {
        // The file is read completely before the transaction starts, so an unreadable file takes
        // no sequence number and inserts no row.
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(f.errorString().toStdString());
        const QByteArray bytes = f.readAll();
        // One transaction covers the notification and its attachment. An exception from either
        // insert skips the commit, so a notification is not committed without its file.
        db::TransactionScope transacao(sessao());
        // Fetched beforehand rather than inside the INSERT because the attachment row below must
        // carry the same id.
        const double id = ProximoSequencial("TRELM.SQ_NOTIFICACAO");
        db::Params p;
        p.set(QStringLiteral("ID_NOTIFICACAO"), id, db::FieldType::Float);
        p.set(QStringLiteral("USUARIO_CRIACAO"), UsuarioAtual().trimmed(), db::FieldType::String);
        p.set(QStringLiteral("REMETENTE"), t.value(0, QStringLiteral("REMETENTE_DEFAULT")), db::FieldType::String);
        p.set(QStringLiteral("DESTINATARIO"), endereco, db::FieldType::String);
        p.set(QStringLiteral("ASSUNTO"), texto("ASSUNTO"), db::FieldType::String);
        p.set(QStringLiteral("MENSAGEM"), texto("MENSAGEM"), db::FieldType::Memo);
        // Together with the table name fixed in the SQL, this key ties the notification to its
        // note.
        p.set(QStringLiteral("CHAVE"), idNota, db::FieldType::String);
        p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
        sessao().execute(QStringLiteral(
                             "INSERT INTO TRELM.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO,"
                             " USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE,"
                             " CODIGO_EMPRESA) VALUES (:ID_NOTIFICACAO, 7, SYSDATE, :USUARIO_CRIACAO, 'E', :REMETENTE,"
                             " :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'TRELM_NFE.NOTA_FISCAL', :CHAVE, :CODIGO_EMPRESA)"),
                         p);
        db::Params a;
        a.set(QStringLiteral("ID_NOTIFICACAO"), id, db::FieldType::Float);
        a.set(QStringLiteral("ANEXO"), bytes, db::FieldType::Blob);
        // Only the last part of the path is stored, so the temporary directory does not show in
        // the attachment's name.
        a.set(QStringLiteral("NOME_ARQUIVO"), QFileInfo(arquivo).fileName(), db::FieldType::String);
        sessao().execute(QStringLiteral("INSERT INTO TRELM.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO,"
                                        " NOME_ARQUIVO) VALUES (TRELM.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO,"
                                        " :ANEXO, :NOME_ARQUIVO)"),
                         a);
        transacao.commit();
        Q_UNUSED(numeroNota);
        return true;
    } catch (const std::exception& e) {
        // Handled here and not passed on, so the caller's loop still tries the remaining
        // addresses. The flag lowered below is not raised again by a later success for the same
        // note.
        j.exibirLog(QStringLiteral("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição "
                                   "Verifique: ")
                        + QString::fromStdString(e.what()),
                    Qt::red);
        // The run's closing line must not read as if this file had gone.
        j.FcontrolaExibicaoMSGExpedicao = 0;
        return false;
    }
}

// Builds the file of one note and queues it for its addresses. The file is built even when there
// is no address, so a layout problem or missing data is reported first and the lack of an address
// only at the end.
void gerarArquivoExpedicao(TF_eDoc& j, const std::vector<edoc::CampoLayout>& campos, const QString& numeroNota,
                           const QVariant& empresa, const QVariant& idLayout, const QVariant& idNota,
                           const QVariant& idEntidade)
{
    // DISTINCT keeps an address registered twice from getting two notifications. This query stands
    // outside the try, so its failure leaves the method and ends the whole run instead of being
    // logged for this note.
    const db::Result enderecos = sessao().execute(
        QStringLiteral("SELECT DISTINCT EMAIL FROM TRELM_VEN.ENTIDADE_EMAIL"
                       " WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = 'FA' AND EMAIL IS NOT NULL ORDER BY EMAIL"),
        db::Params().set("ID_ENTIDADE", idEntidade));
    // Position and title of the field that failed. The inner handlers copy them here before
    // rethrowing, because the outer handler sees only a std::exception.
    int posicao = 0;
    QString titulo;
    // Declared outside the try so that it is destroyed after the notifications have read the file
    // and after the handler has logged. The QFile inside the try is gone by then, so the file is
    // no longer open when it is removed.
    ArquivoTemporario arquivo;
    try {
        QStringList sql;
        try {
            sql = edoc::SqlDadosExpedicao(campos);
        } catch (const edoc::ErroCampoExpedicao& e) {
            posicao = e.posicao;
            titulo = e.titulo;
            throw;
        }
        db::Params p;
        p.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
        const db::Result dados = sessao().execute(sql.join('\n'), p);
        // Without rows the method stops before a path is chosen, so no file is created and no
        // notification is queued.
        if (!dados.rowCount()) {
            j.exibirLog(QStringLiteral("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição "
                                       "por Leitora para envio do Arquivo por E-mail!"),
                        Qt::red);
            j.FcontrolaExibicaoMSGExpedicao = 0;
            return;
        }
        // Raised before the sending, not after it, so that a failed address, a missing text or an
        // exception further down can lower it to 0 and have that value last.
        j.FcontrolaExibicaoMSGExpedicao = 1;
        const QString tipo = edoc::obterFormatoLayout(idLayout);
        const QString extensao = edoc::ExtensaoExpedicao(tipo);
        // A format without an extension produces no file.
        if (extensao.isEmpty())
            return;
        // Note 123 gives EXPEDICAO_NF123 plus the extension. From this assignment on, every way
        // out of the method deletes the file. A leftover of the same name is removed at once.
        arquivo.nome = QDir(TF_eDoc::GetNomeDiretorioTemp()).filePath(QStringLiteral("EXPEDICAO_NF") + numeroNota + extensao);
        QFile::remove(arquivo.nome);
        QByteArray conteudo;
        try {
            // The content is completed in memory before the file is opened, so a field that can't
            // be formatted leaves no half-written file.
            conteudo = edoc::ConteudoExpedicao(tipo, campos, dados);
        } catch (const edoc::ErroCampoExpedicao& e) {
            posicao = e.posicao;
            titulo = e.titulo;
            throw;
        }
        QFile f(arquivo.nome);
        // write returns the number of bytes taken, or -1 on error; anything other than the full
        // size counts as a failure, so a truncated file is not attached.
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
            throw std::runtime_error(f.errorString().toStdString());
        // Flushes the buffered bytes to disk. enviarEmailArquivoExpedicao opens the file again by
        // name and could otherwise read it incomplete.
        f.close();
        // Each address has its own transaction, so those already queued stay queued when a later
        // one fails. The id is written with format 'f' and no decimals because the default would
        // turn 1234567 into 1.23457e+06.
        for (int i = 0; i < enderecos.rowCount(); ++i)
            enviarEmailArquivoExpedicao(j, arquivo.nome, enderecos.value(i, 0).toString(), empresa, numeroNota,
                                        QString::number(idNota.toDouble(), 'f', 0));
        if (!enderecos.rowCount()) {
            j.exibirLog(QStringLiteral("Este cliente não possui email parametrizado no cadastro de entidade, para o "
                                       "recebimento do documento ")
                            + numeroNota + QStringLiteral("!"),
                        Qt::red);
            j.FcontrolaExibicaoMSGExpedicao = 0;
        }
    } catch (const std::exception&) {
        // The exception ends here, so the loop in enviarArquivoExpedicao continues with the next
        // note.
        j.exibirLog(QStringLiteral("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout "
                                   "configurado possui o campo ")
                        + QString::number(posicao) + QStringLiteral(" - ") + titulo
                        + QStringLiteral(" com problema de formato.")
                        + QStringLiteral(" Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! "),
                    Qt::red);
        j.FcontrolaExibicaoMSGExpedicao = 0;
    }
}

} // namespace

// Decides note by note whether a file is wanted and hands the work to gerarArquivoExpedicao. The
// query is used without a null check, so the caller must pass an existing one.
void TF_eDoc::enviarArquivoExpedicao(dataset::Query* selecionadas)
{
    bool configurando = false;
    for (int i = 0; i < selecionadas->recordCount(); ++i) {
        // Cleared for each note so that a value left by an earlier note or run can't count for
        // this one.
        FcontrolaExibicaoMSGExpedicao = 0;
        const QVariant entidade = selecionadas->valueAt(i, QStringLiteral("ID_ENTIDADE_DEST"));
        // VERIFICACAO is 'A' for an inactive layout, 'B' for an active one not meant for
        // expedition, and null for a usable one or when the customer has none. A layout failing
        // both tests gives 'A', since the CASE stops at its first match.
        const db::Result pref = sessao().execute(
            QStringLiteral("SELECT C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, C.ID_LAYOUT_ARQUIVO_EXP_REC,"
                           "       (SELECT CASE WHEN NVL(L.ATIVO, 0) <> 1 THEN 'A'"
                           "                    WHEN NVL(L.EXPEDICAO, 0) <> 1 THEN 'B' END"
                           "          FROM TRELM_VEN.LAYOUT_ARQUIVO_EXP_REC L"
                           "         WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = C.ID_LAYOUT_ARQUIVO_EXP_REC) VERIFICACAO"
                           "  FROM TRELM_FIN.CLIENTE C"
                           "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
                           " WHERE E.ID_ENTIDADE = :ID_ENTIDADE"),
            db::Params().set("ID_ENTIDADE", entidade));
        // The recipient has no customer record, so there are no preferences to follow and the note
        // is passed over silently.
        if (!pref.rowCount())
            continue;
        const QVariant layout = pref.value(0, QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"));
        const QString verificacao = pref.value(0, QStringLiteral("VERIFICACAO")).toString();
        // Tested before the e-mail flag, so an unusable layout is reported even for a customer who
        // has the sending switched off.
        if (verificacao == QLatin1String("A") || verificacao == QLatin1String("B")) {
            exibirLog(QStringLiteral("Arquivo Expedição não enviado porque o Layout ") + layout.toString()
                          + QStringLiteral(" parametrizado nas Preferências do Cliente ") + entidade.toString()
                          + (verificacao == QLatin1String("A") ? QStringLiteral(" não está Ativo.")
                                                                : QStringLiteral(" não é do tipo Expedição.")),
                      Qt::red);
            continue;
        }
        // A null flag converts to 0 and counts as not wanted.
        if (pref.value(0, QStringLiteral("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL")).toInt() != 1)
            continue;
        // The two heading lines appear once per run, at the first note that really needs a file,
        // and not at all when none does.
        if (!configurando) {
            configurando = true;
            exibirLog(QStringLiteral("Configurando Layout Da Expedição para envio de email..."), Qt::black);
            exibirLog(QStringLiteral("Carregando parâmetros..."), Qt::black);
        }
        // A layout without fields, or no layout at all if that yields none, leaves nothing to
        // write and the note is skipped.
        const std::vector<edoc::CampoLayout> campos = edoc::CamposLayout(layout);
        if (!campos.empty())
            gerarArquivoExpedicao(*this, campos, selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString(),
                                  selecionadas->valueAt(i, QStringLiteral("CODIGO_EMPRESA")), layout,
                                  selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")), entidade);
    }
    if (FcontrolaExibicaoMSGExpedicao == 1 && vExisteAutoTexto)
        exibirLog(QStringLiteral("Envio de email com o Layout da Expedição finalizado."), Qt::black);
}

} // namespace trelm
