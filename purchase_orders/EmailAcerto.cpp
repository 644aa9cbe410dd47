/*
 * Turns a purchase order into a queued settlement e-mail in three stages that EnviarEmailAcerto
 * runs in order: build, check, queue. MontaEmailAcerto fills an EmailAcerto from a stored template
 * and the order's data, and it never fails for missing data but leaves fields empty.
 * VerificaEmailAcerto then turns an empty sender or recipient into a refusal text, so it has to
 * run before anything is written. EnfileiraEmailAcerto has the caller's callback write the
 * attachments to a temporary folder and stores them with the message in one transaction. The
 * stages share no state besides the struct and the database connection.
 */
#include "purchase_orders/EmailAcerto.h"
#include "purchase_orders/RelatorioAcertoBlocos.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace trelm::purchase_orders {

namespace {

// The literals hold accented letters, so they are decoded as UTF-8; fromLatin1 would garble them.
QString u(const char* s) { return QString::fromUtf8(s); }

// Runs inserts as well as queries, all on the Database1() connection, which is why the statements
// in EnfileiraEmailAcerto fall inside its transaction.
db::Result consulta(const QString& sql, const db::Params& p, const char* origem)
{
    return Database1().execute(sql, p, QString::fromLatin1(origem));
}

} // namespace

QString NomeArquivoAcerto(qlonglong ordem) { return QStringLiteral("ACERTO_OC%1.PDF").arg(ordem); }

QString NomeArquivoRomaneioAcerto(qlonglong ordem) { return QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC%1.PDF").arg(ordem); }

// Nothing separates the order from the word LOTE: order 12 with batch 3 gives
// "ROMANEIO_DE_ABATE_ACERTO_OC12LOTE_3.txt".
QString NomeArquivoRomaneioLote(qlonglong ordem, qlonglong lote)
{
    return QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC%1LOTE_%2.txt").arg(ordem).arg(lote);
}

QList<qlonglong> LotesSelecionadosAcerto()
{
    // NVL turns a null NUMERO into 0, so null and zero entries are dropped by the same test.
    const db::Result r = consulta(u("SELECT DISTINCT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 1 AND NVL(NUMERO, 0) <> 0\n"
                                    " ORDER BY NUMERO"),
                                  {}, "Q_LotesAcerto");
    QList<qlonglong> lotes;
    for (int i = 0; i < r.rowCount(); ++i)
        lotes << r.value(i, 0).toLongLong();
    return lotes;
}

// The addresses are joined with commas first and converted at the end, so commas already typed
// inside a stored address field become semicolons too. Own address A with PE addresses B and C
// gives "A;B;C".
QString DestinatariosPecuarista(const QVariant& idEntidade)
{
    db::Params p;
    p.set(QStringLiteral("ID_ENTIDADE"), idEntidade, db::FieldType::Integer);
    const db::Result proprio =
        consulta(u("SELECT TRIM(E_MAIL) FROM TRELM_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE"), p, "Q_EmailEntidade");
    const db::Result pe = consulta(u("SELECT TRIM(EMAIL) FROM TRELM_VEN.ENTIDADE_EMAIL\n"
                                     " WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = 'PE' AND TRIM(EMAIL) IS NOT NULL\n"
                                     " ORDER BY ID_ENTIDADE_EMAIL"),
                                   p, "Q_EmailPE");
    QStringList outros;
    for (int i = 0; i < pe.rowCount(); ++i)
        outros << pe.value(i, 0).toString();
    QStringList todos;
    // A missing entity, a null address and a blank one all end as an empty string, which is
    // skipped below so that the list never starts with a separator.
    const QString dono = proprio.rowCount() ? proprio.value(0, 0).toString().trimmed() : QString();
    if (!dono.isEmpty())
        todos << dono;
    // The limit counts the commas between the PE addresses but not the entity's own address, which
    // is added separately.
    const QString lista = outros.join(QLatin1Char(',')).left(200);
    if (!lista.isEmpty())
        todos << lista;
    return todos.join(QLatin1Char(',')).replace(QLatin1Char(','), QLatin1Char(';'));
}

EmailAcerto MontaEmailAcerto(const QVariant& ordem, bool filtraLote)
{
    EmailAcerto e;
    db::Params pp;
    pp.set(QStringLiteral("ID_PROCESSO_NOTIFICACAO"), kProcessoEmailAcerto, db::FieldType::Integer);
    // The left join keeps the process row when it has no text, leaving subject and message empty.
    // With several texts, the one with the lowest ID_AUTO_TEXTO is used.
    const db::Result modelo =
        consulta(u("SELECT P.ID_PROCESSO_NOTIFICACAO, P.REMETENTE_DEFAULT, T.ASSUNTO, T.MENSAGEM\n"
                   "  FROM TRELM.PROCESSO_NOTIFICACAO P\n"
                   "  LEFT JOIN TRELM.AUTO_TEXTO T ON T.ID_PROCESSO_NOTIFICACAO = P.ID_PROCESSO_NOTIFICACAO\n"
                   " WHERE P.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO\n"
                   " ORDER BY T.ID_AUTO_TEXTO FETCH FIRST 1 ROWS ONLY"),
                 pp, "Q_ModeloNotificacao");
    if (modelo.rowCount()) {
        e.idProcesso = modelo.value(0, 0);
        e.remetente = modelo.value(0, 1).toString().trimmed();
        e.assunto = modelo.value(0, 2).toString();
        e.mensagem = modelo.value(0, 3).toString();
    } else {
        // Without a process row the id is still set, because the notification insert binds it.
        e.idProcesso = kProcessoEmailAcerto;
    }
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    const db::Result d = consulta(u("SELECT TO_CHAR(O.DATA_ABATE, 'DD/MM/YYYY'), EM.NOME_FANTASIA, EM.CIDADE, EM.UF,\n"
                                    "       EN.NOME, EM.E_MAIL_COMPRADOR, O.CODIGO_EMPRESA, O.ID_ENTIDADE_PROPRIETARIO,\n"
                                    "       UPPER(TRIM(PA.LAYOUT_ACERTO))\n"
                                    "  FROM TRELM_PEC.ORDEM_COMPRA_GADO O\n"
                                    "  JOIN TRELM_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
                                    "  LEFT JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
                                    "  LEFT JOIN TRELM_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
                                    " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                                  p, "Q_DadosEmailAcerto");
    // No row means an unknown order or one whose company is missing, as that join is an inner one.
    // The e-mail goes back with its placeholders unreplaced and no recipient, so
    // VerificaEmailAcerto refuses it.
    if (!d.rowCount())
        return e;
    const QString dataAbate = d.value(0, 0).toString();
    const QString fantasia = d.value(0, 1).toString();
    const QString cidade = d.value(0, 2).toString();
    const QString uf = d.value(0, 3).toString();
    QString pecuarista = d.value(0, 4).toString();
    // The layout was upper-cased and trimmed in the query, so " a" also matches. If there is no
    // first batch or no header for it, the owner's name read above stays.
    if (d.value(0, 8).toString() == QLatin1String("A"))
        if (const auto lote = PrimeiroLoteAcerto(ordem, filtraLote))
            if (const auto cabecalho = CabecalhoAcertoLote(*lote))
                pecuarista = cabecalho->pecuarista;
    e.empresa = d.value(0, 6);
    e.destinatario = DestinatariosPecuarista(d.value(0, 7));
    // The company's address is a fallback: a default sender on the process wins over it.
    if (e.remetente.isEmpty())
        e.remetente = d.value(0, 5).toString().trimmed();
    // Case-sensitive, every occurrence, in this order.
    const auto empresa = [&](QString s) {
        // Each replacement works on the result of the one before, so placeholder text inside an
        // inserted value would be replaced by a later step.
        s = SubstituiTexto(s, QStringLiteral("<DATA_ABATE>"), dataAbate);
        s = SubstituiTexto(s, QStringLiteral("<NOME_FANTASIA_EMPRESA>"), fantasia);
        s = SubstituiTexto(s, QStringLiteral("<CIDADE_EMPRESA>"), cidade);
        return SubstituiTexto(s, QStringLiteral("<UF_EMPRESA>"), uf);
    };
    e.assunto = empresa(e.assunto);
    // The rancher's name is put in before the company placeholders, and in the message alone; the
    // subject gets just the four company and date values.
    e.mensagem = empresa(SubstituiTexto(e.mensagem, QStringLiteral("<NOME_PECUARISTA>"), pecuarista));
    return e;
}

// Returns the first refusal found, the sender before the recipient. Values made up of spaces count
// as empty.
std::optional<QString> VerificaEmailAcerto(const EmailAcerto& e)
{
    if (e.remetente.trimmed().isEmpty())
        return u("É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> Parâmetros Internet ->  "
                 "E-Mail Setor Compras)");
    if (e.destinatario.trimmed().isEmpty())
        return u("Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado") +
               QStringLiteral("\n") + u("nos Dados Gerais da Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails") +
               QStringLiteral("\n") + u("cadastrados.");
    return std::nullopt;
}

// The files are written before the transaction opens, so a failing callback leaves no database
// work to undo. The folder object deletes its contents when the function ends, by return or by
// exception, so every file must be read before then.
double EnfileiraEmailAcerto(const EmailAcerto& e, const EscreveAnexosAcerto& escreve)
{
    QTemporaryDir pasta;
    // The text is stored in the exception as UTF-8, which is how EnviarEmailAcerto decodes it for
    // the user.
    if (!pasta.isValid())
        throw std::runtime_error(u("Não foi possível criar a pasta temporária dos anexos: ").toStdString() +
                                 pasta.errorString().toStdString());
    // An empty callback is allowed and queues the message without attachments.
    const QStringList arquivos = escreve ? escreve(pasta.path()) : QStringList();
    db::TransactionScope tx(Database1());
    // The id is fetched ahead of the insert because the attachment rows and the return value need
    // it as well. It is a double, hence the Float binding.
    const double id = ProximoSequencial("TRELM.SQ_NOTIFICACAO");
    db::Params p;
    p.set(QStringLiteral("ID_NOTIFICACAO"), id, db::FieldType::Float);
    p.set(QStringLiteral("ID_PROCESSO_NOTIFICACAO"), e.idProcesso, db::FieldType::Integer);
    p.set(QStringLiteral("USUARIO_CRIACAO"), UsuarioAtual().trimmed(), db::FieldType::String);
    p.set(QStringLiteral("REMETENTE"), e.remetente, db::FieldType::String);
    p.set(QStringLiteral("DESTINATARIO"), e.destinatario, db::FieldType::String);
    p.set(QStringLiteral("ASSUNTO"), e.assunto, db::FieldType::String);
    p.set(QStringLiteral("MENSAGEM"), e.mensagem, db::FieldType::Memo);
    p.set(QStringLiteral("CODIGO_EMPRESA"), e.empresa, db::FieldType::Integer);
    // TRUNC(SYSDATE) stores the creation day without the time. The row starts with ENVIADO at 0.
    consulta(u("INSERT INTO TRELM.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO,\n"
               "  REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)\n"
               "VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, TRUNC(SYSDATE), :USUARIO_CRIACAO, 'E', :REMETENTE,\n"
               "  :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'TRELM_PEC.LOTE_ABATE', 0, :CODIGO_EMPRESA)"),
             p, "qryInserirNotificacoes");
    for (const QString& nome : arquivos) {
        // The callback returns bare names, resolved here against the folder; the same bare name is
        // stored in NOME_ARQUIVO.
        QFile arquivo(QDir(pasta.path()).filePath(nome));
        if (!arquivo.open(QIODevice::ReadOnly))
            throw std::runtime_error((u("Não foi possível ler o arquivo ") + nome + QStringLiteral(": ") + arquivo.errorString())
                                         .toStdString());
        db::Params a;
        a.set(QStringLiteral("ID_NOTIFICACAO"), id, db::FieldType::Float);
        // The whole file is held in memory while it is bound.
        a.set(QStringLiteral("ANEXO"), arquivo.readAll(), db::FieldType::Blob);
        a.set(QStringLiteral("NOME_ARQUIVO"), nome, db::FieldType::String);
        consulta(u("INSERT INTO TRELM.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)\n"
                   "VALUES (TRELM.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)"),
                 a, "qryInserirAnexoNotificacao");
    }
    // Reached only after every attachment was read and inserted; an exception above skips it, and
    // the notification row is not kept either.
    tx.commit();
    return id;
}

// A declined question, a refusal and a queuing error all return false, so the caller can't tell
// them apart by the result.
bool EnviarEmailAcerto(const QVariant& ordem, const EscreveAnexosAcerto& escreve, bool filtraLote)
{
    // Anything but Yes, such as closing the dialog, counts as a refusal, and nothing has been read
    // from the database yet.
    if (ui::messageBox(u("Deseja enviar o acerto para o email do Pecuarista?"), u("Atenção"), ui::Icon::Warning,
                       ui::Yes | ui::No) != ui::mrYes)
        return false;
    const EmailAcerto e = MontaEmailAcerto(ordem, filtraLote);
    if (const std::optional<QString> recusa = VerificaEmailAcerto(e)) {
        ui::error(*recusa);
        return false;
    }
    // Covers the attachment callback as well as the inserts, so an error while producing a file is
    // reported with the same message.
    try {
        EnfileiraEmailAcerto(e, escreve);
    } catch (const std::exception& erro) {
        ui::error(u("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(erro.what()));
        return false;
    }
    return true;
}

} // namespace trelm::purchase_orders
