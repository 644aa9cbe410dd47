/*
 * Stores notifications and their attachments in the database, with helpers for tags, e-mail
 * addresses and file sizes. For each notification, notificar() draws an id, picks the recipient's
 * attachments, replaces the tags in subject and message, and inserts the row before its
 * attachments. Each insert commits in its own block, so a later failure leaves the earlier rows in
 * place. Nothing is sent from here; the rows are written with ENVIADO 0.
 */
#include "framework/notify/Notificacoes.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/format/Format.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>

namespace trelm {

// Drops a null pointer, because the loops over ListaTags dereference its entries without a test.
void TEntidade::adicionarTag(std::unique_ptr<TTag> tag)
{
    if (tag)
        ListaTags.push_back(std::move(tag));
}

void TEntidade::adicionarTag(const QVariant& variavel, const QVariant& valor)
{
    adicionarTag(std::make_unique<TTag>(variavel, valor));
}

// Returns the first match, ignoring case, or null. The list still owns the tag, so the pointer
// must not be deleted or kept beyond the list's life.
TTag* TEntidade::tag(const QString& variavel) const
{
    for (const auto& t : ListaTags)
        if (t->variavel.toString().compare(variavel, Qt::CaseInsensitive) == 0)
            return t.get();
    return nullptr;
}

// Replaces in list order, each tag over the result of the one before. If <A> becomes "see <B>" and
// a later tag turns <B> into 7, the text ends as "see 7"; with the tags in reverse order <B> would
// remain.
QString SubstituiVariavelMensagem(const TListaTags& ListaTags, const QString& mensagemOriginal)
{
    QString texto = mensagemOriginal;
    for (const auto& t : ListaTags) {
        const QString variavel = t->variavel.toString();
        // An empty search text matches at every position, so replace() would put the value between
        // all the characters.
        if (!variavel.isEmpty())
            texto.replace(variavel, t->valor.toString(), Qt::CaseInsensitive);
    }
    return texto;
}

bool EmailValido(const QString& email)
{
    static const QString proibidos = QStringLiteral(
        "àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>\u02DC\u02C6\u00B4ªº+¹²³");
    if (email.size() <= 7)
        return false;
    if (email.count(QLatin1Char('@')) != 1)
        return false;
    // The dot may stand on either side of the '@': "a.b@local" passes.
    if (!email.contains(QLatin1Char('.')))
        return false;
    const QChar primeiro = email.front(), ultimo = email.back();
    for (QChar c : {primeiro, ultimo})
        if (c == QLatin1Char('.') || c == QLatin1Char('@'))
            return false;
    const int arroba = email.indexOf(QLatin1Char('@'));
    // Both neighbours exist, because the test above has already refused an '@' at either end. Keep
    // that order, or at() could go out of range.
    if (email.at(arroba - 1) == QLatin1Char('.') || email.at(arroba + 1) == QLatin1Char('.'))
        return false;
    for (QChar c : email)
        if (proibidos.contains(c))
            return false;
    return true;
}

// -1 stands for a missing path or a directory, which keeps them apart from an empty file's 0.
qint64 TamanhoArquivoBytes(const QString& caminho)
{
    const QFileInfo info(caminho);
    return info.exists() && info.isFile() ? info.size() : -1;
}

// Takes the first band whose upper limit is not exceeded, limits included: 1024 stays in bytes,
// 1536 becomes 1536 / 1024 = 1.5 Kb, and 1048576 is still 1024 Kb. The bands must stay in
// ascending order for this to work.
QString FormataTamanhoArquivo(qint64 bytes)
{
    struct Faixa {
        qint64 ate;
        double divisor;
        const char* unidade;
    };
    static const Faixa faixas[] = {
        {1024, 1.0, " bytes"},
        {1048576, 1024.0, " Kb"},
        {1073741824, 1048576.0, " Mb"},
    };
    for (const Faixa& f : faixas)
        if (bytes <= f.ate)
            return format::formatFloat(QStringLiteral("#.##"), double(bytes) / f.divisor) + QLatin1String(f.unidade);
    return format::formatFloat(QStringLiteral("#.##"), double(bytes) / 1073741824.0) + QStringLiteral(" Gb");
}

// A missing file arrives as -1, falls in the first band and is shown as a byte count of -1.
QString getTamanhoArquivoFormatado(const QString& Caminho)
{
    return FormataTamanhoArquivo(TamanhoArquivoBytes(Caminho));
}

namespace {

// The attachments that go to the notification's recipient.
TListaAnexos anexosDoDestinatario(const TNotificacoes& n)
{
    TListaAnexos anexos;
    // Without an Entidade this is 0, so only attachments addressed to nobody in particular are
    // picked.
    const double entidade = n.Entidade ? n.Entidade->idEntidade.toDouble() : 0;
    for (const auto& a : n.ListaAnexos) {
        const double id = a->idEntidade.toDouble();
        // An id of 0, or a null one that reads as 0, goes to any recipient. For recipient 12,
        // attachments with ids 0, 12 and 15 give the first two.
        if (id == 0 || id == entidade)
            anexos.push_back(a);
    }
    return anexos;
}

// The id comes from the caller because the attachment rows must carry the same one.
void insereNotificacao(const TNotificacoes& n, double id, const QString& assunto, const QString& mensagem)
{
    db::Params p;
    p.set(QStringLiteral("id_notificacao"), id, db::FieldType::Float);
    p.set(QStringLiteral("id_processo"), n.idProcesso.isNull() ? QVariant() : QVariant(n.idProcesso.toDouble()),
          db::FieldType::Float);
    p.set(QStringLiteral("remetente"), n.remetente.toString(), db::FieldType::String);
    p.set(QStringLiteral("destinatario"), n.destinatario.toString(), db::FieldType::String);
    p.set(QStringLiteral("assunto"), assunto, db::FieldType::String);
    p.set(QStringLiteral("mensagem"), mensagem, db::FieldType::Memo);
    p.set(QStringLiteral("tabela"), n.tabela.toString(), db::FieldType::String);
    p.set(QStringLiteral("chave"), n.chave.toString(), db::FieldType::String);
    p.set(QStringLiteral("codigo_empresa"),
          n.codigoEmpresa.isNull() ? QVariant() : QVariant(n.codigoEmpresa.toDouble()), db::FieldType::Float);
    // The COMMIT ends the session's current transaction, so other work pending on Database1() is
    // committed along with this row.
    Database1().execute(QStringLiteral(
                            "BEGIN\n"
                            "  INSERT INTO TRELM.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO,\n"
                            "    USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA,\n"
                            "    CHAVE, CODIGO_EMPRESA)\n"
                            "  VALUES (:id_notificacao, :id_processo, SYSDATE, TRIM(USER), 'E', :remetente,\n"
                            "    :destinatario, :assunto, :mensagem, 0, :tabela, :chave, :codigo_empresa);\n"
                            "  COMMIT;\n"
                            "END;"),
                        p, QStringLiteral("qryInserirNotificacoes"));
}

// Reads the whole file into memory before the insert. A file that can't be opened throws, so the
// caller's one catch deals with it and with a failed insert alike.
void insereAnexo(double idNotificacao, const TAnexo& anexo)
{
    QFile arquivo(anexo.caminhoArquivo.toString().trimmed());
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error((QStringLiteral("Não foi possível ler o arquivo ") + arquivo.fileName() +
                                  QStringLiteral(": ") + arquivo.errorString())
                                     .toStdString());
    db::Params p;
    p.set(QStringLiteral("id_notificacao"), idNotificacao, db::FieldType::Float);
    p.set(QStringLiteral("anexo"), arquivo.readAll(), db::FieldType::Blob);
    p.set(QStringLiteral("nome_arquivo"), anexo.nomeArquivo.toString(), db::FieldType::String);
    Database1().execute(QStringLiteral(
                            "BEGIN\n"
                            "  INSERT INTO TRELM.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO,\n"
                            "    NOME_ARQUIVO)\n"
                            "  VALUES (TRELM.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :id_notificacao, :anexo, :nome_arquivo);\n"
                            "  COMMIT;\n"
                            "END;"),
                        p, QStringLiteral("qryInserirAnexoNotificacao"));
}

} // namespace

// Returns true only if the list had entries and each row and attachment was written. An empty list
// gives false without any message. After a reported error the loop goes on with the remaining
// notifications.
bool notificar(const TListaNotificacoes& pListaNotificacoes)
{
    bool tudoGravado = !pListaNotificacoes.empty();
    for (const auto& n : pListaNotificacoes) {
        const double id = ProximoSequencial("TRELM.SQ_NOTIFICACAO");
        const TListaAnexos anexos = anexosDoDestinatario(*n);
        const TListaTags vazia;
        const TListaTags& tags = n->Entidade ? n->Entidade->ListaTags : vazia;
        if (n->Entidade) {
            // Must be filled before the substitutions below, which read it: two attachments give
            // "a.pdf; b.pdf". The value is written into the entity's own tag and stays there after
            // the call.
            if (TTag* lista = n->Entidade->tag(QStringLiteral("<LISTA_ANEXO>"))) {
                QStringList nomes;
                for (const auto& a : anexos)
                    nomes << a->nomeArquivo.toString();
                lista->valor = nomes.join(QStringLiteral("; "));
            }
        }
        const QString mensagem = SubstituiVariavelMensagem(tags, n->mensagem.toString());
        const QString assunto = SubstituiVariavelMensagem(tags, n->assunto.toString());
        try {
            insereNotificacao(*n, id, assunto, mensagem);
        } catch (const std::exception& e) {
            tudoGravado = false;
            ui::error(QStringLiteral("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(e.what()));
            // Without its notification row an attachment would have nothing to refer to, so the
            // attachments are skipped.
            continue;
        }
        for (const auto& a : anexos) {
            // Each attachment has its own try, so one unreadable file doesn't hold back the
            // others. The notification row is already committed and remains.
            try {
                insereAnexo(id, *a);
            } catch (const std::exception& e) {
                tudoGravado = false;
                ui::error(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") + QString::fromUtf8(e.what()));
            }
        }
    }
    return tudoGravado;
}

} // namespace trelm
