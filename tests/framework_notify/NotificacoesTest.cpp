/*
 * Checks the notification code in two layers: the helpers that judge an address, format a file
 * size and fill tags into a message run on plain values, while notificar runs against the
 * database. For the latter the fixture writes files into a temporary directory, wraps them as
 * attachments and hangs them on notifications that carry their own tags. After the call the tests
 * read the stored rows back with SQL.
 */
#include "framework/notify/Notificacoes.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

TEST(EmailValido, Rules)
{
    struct Case {
        const char* email;
        bool valido;
    };
    // Eight characters is the shortest accepted length. Each other refused address is at least
    // that long, so it fails for its own reason and not for its length.
    const Case cases[] = {
        {"a@b.com", false},         // 7 characters
        {"ab@c.com", true},         // 8 characters
        {"a b@cd.com", true},       // blanks are not refused
        {"ab@@cd.com", false},
        {"ab@cd@e.com", false},
        {"abc@cdcom", false},       // no dot
        {"ab.@cd.com", false},      // dot before the @
        {"ab@.cd.com", false},      // dot after the @
        {"abcd@cd.com.", false},
        {".abc@cd.com", false},
        {"@abcd.com", false},
        {"joão@cd.com", false},     // accented letter
        {"ab;c@cd.com", false},
        {"ab+c@cd.com", false},
        {"ab%c@cd.com", false},
        {"ab\u02DCc@cd.com", false}, // small tilde
        {"fulano.tal@empresa.com.br", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmailValido(QString::fromUtf8(c.email)), c.valido) << c.email;
}

TEST(FormataTamanhoArquivo, UnitsBySize)
{
    struct Case {
        qint64 bytes;
        const char* texto;
    };
    // A unit changes only above its limit: 1024 is still bytes and 1048576 is still 1024 Kb, while
    // 1048577 + 262144 gives 1,25 Mb. Zero prints no digit at all, and -1 is what a file that does
    // not exist yields. The LL keeps 3 * 1073741824 from overflowing an int.
    const Case cases[] = {
        {0, " bytes"},
        {-1, "-1 bytes"},
        {1024, "1024 bytes"},
        {1536, "1,5 Kb"},
        {1048576, "1024 Kb"},
        {1048577 + 1048576 / 4, "1,25 Mb"},
        {3LL * 1073741824, "3 Gb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormataTamanhoArquivo(c.bytes), QString::fromUtf8(c.texto)) << c.bytes;
    EXPECT_EQ(getTamanhoArquivoFormatado(QStringLiteral("/nao/existe.txt")), QStringLiteral("-1 bytes"));
}

TEST(SubstituiVariavelMensagem, ReplacesWithoutCaseInListOrder)
{
    TEntidade e;
    // The value holds a tag itself. It turns into Fazenda MT because UF stands later in the list;
    // with the two tags swapped it would stay unreplaced.
    e.adicionarTag(QStringLiteral("<CLIENTE>"), QStringLiteral("Fazenda <UF>"));
    e.adicionarTag(std::make_unique<TTag>(QStringLiteral("<UF>"), QStringLiteral("MT")));
    e.adicionarTag(QStringLiteral("<VALOR>"), 12.5);
    EXPECT_EQ(SubstituiVariavelMensagem(e.ListaTags, QStringLiteral("Prezado <cliente>, <Cliente>: <valor>")),
              QStringLiteral("Prezado Fazenda MT, Fazenda MT: 12.5"));
}

class NotificarTest : public Database1Test {
protected:
    QString arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = dir_.filePath(nome);
        QFile f(caminho);
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The file is
        // flushed and closed when f goes out of scope, before the caller measures it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    std::shared_ptr<TAnexo> anexo(const QString& nome, const QByteArray& conteudo, int entidade)
    {
        auto a = std::make_shared<TAnexo>();
        a->nomeArquivo = nome;
        a->caminhoArquivo = arquivo(nome, conteudo);
        a->tamanhoArquivo = getTamanhoArquivoFormatado(a->caminhoArquivo.toString());
        // With 0 the attachment goes to both notifications of the test below, with 5 just to that
        // of entity 5.
        a->idEntidade = entidade;
        return a;
    }
    std::shared_ptr<TNotificacoes> notificacao(int entidade, const QString& para, const TListaAnexos& anexos)
    {
        auto n = std::make_shared<TNotificacoes>();
        n->chave = QString::number(entidade);
        n->tabela = QStringLiteral("TRELM_VEN.ENTIDADE");
        n->remetente = QStringLiteral("financeiro@frigorifico.com.br");
        n->destinatario = para;
        n->assunto = QStringLiteral("Boleto de <NOME>");
        n->mensagem = QStringLiteral("Anexos: <lista_anexo>");
        n->codigoEmpresa = 1;
        n->idProcesso = 1;
        n->ListaAnexos = anexos;
        n->Entidade->idEntidade = QString::number(entidade);
        n->Entidade->adicionarTag(QStringLiteral("<NOME>"), QStringLiteral("Cliente %1").arg(entidade));
        // The message has this tag in lower case; notificar puts the attachment names in its
        // place, joined as in boleto.pdf; extrato5.txt.
        n->Entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
        return n;
    }
    std::string rows(const std::string& sql)
    {
        return admin("select string_agg(x, ' | ' order by x) from (" + sql + ") t(x)");
    }
    QTemporaryDir dir_;
};

TEST_F(NotificarTest, TwoRecipientsWithAttachmentsWriteRowsAndBlobs)
{
    // The blank after \xff is needed: b is a hex digit and would be read as part of the escape.
    static const char kPdf[] = "%PDF-1.4\n\x00\x01\x02\xff boleto";
    const QByteArray pdf(kPdf, sizeof kPdf - 1); // zero bytes inside: the length is the literal's
    const TListaAnexos anexos{anexo(QStringLiteral("boleto.pdf"), pdf, 0),
                              anexo(QStringLiteral("extrato5.txt"), "so do 5", 5)};
    const TListaNotificacoes lista{notificacao(5, QStringLiteral("a@cliente5.com;b@cliente5.com"), anexos),
                                   notificacao(6, QStringLiteral("c@cliente6.com"), anexos)};
    ScriptedDialogs script;
    EXPECT_TRUE(notificar(lista));

    const std::string usuario = QString::fromStdString(setting("TRELM_TEST_USER")).toUpper().toStdString();
    EXPECT_EQ(rows("select concat_ws(';', chave, tipo, enviado, tabela, codigo_empresa, id_processo_notificacao,"
                   " usuario_criacao,"
                   " assunto, mensagem) from trelm.notificacao"),
              "5;E;0;TRELM_VEN.ENTIDADE;1;1;" + usuario + ";Boleto de Cliente 5;Anexos: boleto.pdf; extrato5.txt | "
              "6;E;0;TRELM_VEN.ENTIDADE;1;1;" + usuario + ";Boleto de Cliente 6;Anexos: boleto.pdf");
    EXPECT_EQ(rows("select n.chave || ':' || a.nome_arquivo from trelm.notificacao_anexo a"
                   " join trelm.notificacao n using (id_notificacao)"),
              "5:boleto.pdf | 5:extrato5.txt | 6:boleto.pdf");
    // Comparing sums checks the stored bytes without carrying zeros through text; a blob cut at
    // the first zero byte would give another sum. It is expected twice, once per notification.
    const std::string md5 = QCryptographicHash::hash(pdf, QCryptographicHash::Md5).toHex().toStdString();
    EXPECT_EQ(rows("select md5(anexo) from trelm.notificacao_anexo where nome_arquivo = 'boleto.pdf'"),
              md5 + " | " + md5);
    EXPECT_EQ(admin("select count(*) from trelm.notificacao where data_criacao is null"), "0");
}

TEST_F(NotificarTest, RowsCommitAtOnceAndAFailedAttachmentIsReported)
{
    auto perdido = std::make_shared<TAnexo>();
    perdido->nomeArquivo = QStringLiteral("sumiu.pdf");
    perdido->caminhoArquivo = dir_.filePath(QStringLiteral("sumiu.pdf"));
    ScriptedDialogs script;
    script.ok(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: "));
    sessao().startTransaction(); // work the caller has open is committed with the row
    EXPECT_FALSE(notificar({notificacao(7, QStringLiteral("d@cliente7.com"), {perdido})}));
    // The rollback finds the row already committed by notificar, so one row remains, although its
    // attachment could not be read.
    sessao().rollback();
    EXPECT_EQ(admin("select count(*) from trelm.notificacao"), "1");
    EXPECT_EQ(admin("select count(*) from trelm.notificacao_anexo"), "0");
    // An empty list counts as failure, and no message is expected for it.
    EXPECT_FALSE(notificar({}));
}

} // namespace
} // namespace trelm::test
