/*
 * Runs the notification window against a seeded database and reads the tables back to see what was
 * stored. A test hands the fixture's entities to gerenciarNotificacoes, which fills the recipient
 * grid and the senders, then edits the model or the widgets and clicks the window's buttons.
 * Answers to the dialogs a click will raise have to be queued in ScriptedDialogs beforehand, in
 * the order they will appear. Sending either writes the queue tables or stops with a warning and
 * leaves them empty, and the tests cover both ends.
 */
#include "framework/notify/U_Notify.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Shared ground of the tests: seeded rows, three entities with their tags, and a temporary folder
// for attachments. gtest builds a new fixture object per test, so the entity list starts empty
// each time.
class NotifyTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        // User names are stored as the database names them, in upper case.
        const std::string usuario = QString::fromStdString(setting("TRELM_TEST_USER")).toUpper().toStdString();
        // Entity 5 has three FI addresses and one CP, 6 has none, 7 has one FI, and 9 is the
        // logged-in user with a PE address. Address ids 1 to 6 are written by hand, so the
        // sequence is moved to 100 to keep later inserts from colliding with them. Process 3 has a
        // null sender. The template spells its tag both <NOME> and <nome>, which makes the sending
        // test cover replacement regardless of case.
        db().adminExec(
            "create table if not exists trelm_rh.funcionario (id_entidade numeric(15), username varchar(4000));"
            "grant select on trelm_rh.funcionario to trelm_user;"
            "insert into trelm_rh.funcionario (id_entidade, username) values (9, '" + usuario + "');"
            "insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome) values"
            " (5, 500, 'Frigorífico Cinco'), (6, 600, 'Seis Sem Email'), (7, 700, 'Sete Ltda'), (9, 900, 'Usuário');"
            "insert into trelm_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
            " (1, 5, 'FI', 'fin1@cinco.com'), (2, 5, 'CP', 'compras@cinco.com'), (3, 5, 'FI', 'fin2@cinco.com'),"
            " (4, 5, 'FI', 'fin3@cinco.com'), (5, 7, 'FI', 'fin@sete.com'), (6, 9, 'PE', 'eu@frigorifico.com');"
            "select setval('trelm_ven.sq_entidade_email', 100);"
            "insert into trelm.processo_notificacao values (1, 'cobranca@frigorifico.com'), (3, null);"
            "insert into trelm.auto_texto values (11, 1, 'Boleto <NOME>', 'Segue o boleto de <nome>: <LISTA_ANEXO>');");
        for (int id : {5, 6, 7}) {
            auto e = std::make_shared<TEntidade>();
            e->idEntidade = QString::number(id);
            e->adicionarTag(QStringLiteral("<NOME>"), QStringLiteral("Cliente %1").arg(id));
            // Left empty here; the sending test expects the attachment's name in its place, so the
            // value has to come from the window.
            e->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
            entidades_.push_back(e);
        }
    }
    void TearDown() override
    {
        // Runs while the base fixture still stands, undoing the set-up in reverse order.
        LiberaPesquisas();
        Database1Test::TearDown();
    }
    // Flattens the grid to one string per row, ticked|code|name|addresses, so a whole grid
    // compares at once. A row without an address ends in the bar, as in "1|600|Seis Sem Email|".
    // Name and address go into one arg call, so a percent sequence in the name is not taken for
    // the address's placeholder.
    QStringList grade(TF_Notify& w)
    {
        QStringList r;
        for (int i = 0; i < w.qryDestinatario.recordCount(); ++i)
            r << QStringLiteral("%1|%2|%3|%4")
                     .arg(w.qryDestinatario.valueAt(i, QStringLiteral("SELECIONADO")).toInt())
                     .arg(w.qryDestinatario.valueAt(i, QStringLiteral("CODIGO_CLIENTE")).toInt())
                     .arg(w.qryDestinatario.valueAt(i, QStringLiteral("RAZAO_SOCIAL")).toString(),
                          w.qryDestinatario.valueAt(i, QStringLiteral("EMAIL")).toString());
        return r;
    }
    // Writes through the model with EditRole, the way a cell editor does, so the model's own
    // handling of typed text is included. Column 3 holds the addresses.
    void email(TF_Notify& w, int linha, const QString& texto)
    {
        w.ModeloDestinatario->setData(w.ModeloDestinatario->index(linha, 3), texto, Qt::EditRole);
    }
    // A failed open is reported but does not stop the test. The QFile closes as the function
    // returns, so the content is on disk before the caller uses the path.
    QString arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = dir_.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    TListaEntidades entidades_;
    QTemporaryDir dir_;
};

TEST_F(NotifyTest, GridTakesTheAddressesOfTheProcessKind)
{
    TF_Notify w;
    w.gerenciarNotificacoes(1, QStringLiteral("TRELM_FIN.TITULO_RECEBER"), entidades_, 1, true);
    // Entity 5's three FI addresses are joined with semicolons and its CP address is left out;
    // entity 6 still gets a ticked row with no address.
    EXPECT_EQ(grade(w), (QStringList{QStringLiteral("1|500|Frigorífico Cinco|fin1@cinco.com;fin2@cinco.com;fin3@cinco.com"),
                                     QStringLiteral("1|600|Seis Sem Email|"),
                                     QStringLiteral("1|700|Sete Ltda|fin@sete.com")}));
    // The process's sender comes first, then the user's own address, reached through the user name
    // seeded for entity 9.
    ASSERT_EQ(w.cmbRemetente->count(), 2);
    EXPECT_EQ(w.cmbRemetente->currentText(), QStringLiteral("cobranca@frigorifico.com"));
    EXPECT_EQ(w.cmbRemetente->itemText(1), QStringLiteral("eu@frigorifico.com"));

    // Process 3 has no sender, and entity 5 gets no address although it has four stored.
    TF_Notify outro;
    outro.gerenciarNotificacoes(3, QStringLiteral("TRELM_VEN.ENTIDADE"), entidades_, 1, false);
    EXPECT_EQ(grade(outro).value(0), QStringLiteral("1|500|Frigorífico Cinco|"));
    EXPECT_TRUE(outro.cmbRemetente->currentText().isEmpty());

    // Row 1 was ticked on opening, so inverting must turn its leading 1 into 0.
    w.b_InverterSelecao->click();
    EXPECT_EQ(grade(w).value(1).left(2), QStringLiteral("0|"));
}

TEST_F(NotifyTest, SendingQueuesOneMailPerTickedRecipientWithAttachmentsAndStoresTypedAddresses)
{
    ScriptedDialogs script;
    TF_Notify w;
    TAnexo anexo;
    anexo.nomeArquivo = QStringLiteral("boleto.pdf");
    // The explicit length of 6 is needed because the content has a zero byte; without it the array
    // would end after "%PDF".
    anexo.caminhoArquivo = arquivo(QStringLiteral("boleto.pdf"), QByteArray("%PDF\x00\xff", 6));
    anexo.tamanhoArquivo = w.getTamanhoArquivoFormatado(anexo.caminhoArquivo.toString());
    ASSERT_TRUE(w.adicionarAnexo(anexo, 0));
    // The same file under a name that differs only in case must be refused with a message.
    TAnexo duplicado = anexo;
    duplicado.nomeArquivo = QStringLiteral("BOLETO.PDF");
    script.ok(QStringLiteral("ATENÇÃO: O Arquivo \" BOLETO.PDF\" já foi anexado. Por favor verifique."));
    EXPECT_FALSE(w.adicionarAnexo(duplicado, 0));

    // Called after the attachment was added, which must survive the filling of the window. The 3
    // passed here comes back as codigo_empresa in the stored rows.
    w.gerenciarNotificacoes(1, QStringLiteral("TRELM_FIN.TITULO_RECEBER"), entidades_, 3, true);
    // The callbacks run later, inside showModal. The queue follows the dialogs: this window, the
    // subject pick list it opens, the question, then the success message.
    script.modal([&](QDialog&) {
        EXPECT_EQ(w.lvAnexos->topLevelItemCount(), 1);
        // Entity 6 has no address and would stop the sending if it stayed ticked.
        w.ModeloDestinatario->setData(w.ModeloDestinatario->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
        // One address already stored and one new, in mixed case. The mail keeps the text as typed,
        // while the address table gets the new one in lower case and no second copy of the old
        // one.
        email(w, 2, QStringLiteral("fin@sete.com; Novo@Sete.com"));
        w.btnLocalizarAssunto->click();
        EXPECT_EQ(w.edtAssunto->text(), QStringLiteral("Boleto <NOME>"));
        w.btnEnviar->click();
    }, QStringLiteral("F_Notify"));
    script.modal([](QDialog& d) { d.accept(); }, QStringLiteral("F_PesquisaGlobal2"));
    script.yes(QStringLiteral("Deseja Enviar as Notificações?"));
    script.ok(QStringLiteral("Notificações Geradas com Sucesso!"));
    EXPECT_EQ(ui::showModal(w), QDialog::Accepted);

    // Two mails, for 5 and 7, with the tags replaced in subject and message. The window showed the
    // raw <NOME> before sending, so replacement happens per recipient on sending.
    EXPECT_EQ(admin("select string_agg(concat_ws('|', chave, destinatario, remetente, assunto, mensagem, codigo_empresa),"
                    " ' # ' order by chave) from trelm.notificacao"),
              "5|fin1@cinco.com;fin2@cinco.com;fin3@cinco.com|cobranca@frigorifico.com|Boleto Cliente 5|"
              "Segue o boleto de Cliente 5: boleto.pdf|3 # "
              "7|fin@sete.com; Novo@Sete.com|cobranca@frigorifico.com|Boleto Cliente 7|"
              "Segue o boleto de Cliente 7: boleto.pdf|3");
    // Both mails carry their own copy of the attachment, and the hex shows that the bytes from the
    // zero on are kept.
    EXPECT_EQ(admin("select string_agg(nome_arquivo || ':' || encode(anexo, 'hex'), ',') from trelm.notificacao_anexo"),
              "boleto.pdf:2550444600ff,boleto.pdf:2550444600ff");
    EXPECT_EQ(admin("select string_agg(tipo_mail || ':' || email, ',' order by email) from trelm_ven.entidade_email"
                    " where id_entidade = 7"),
              "FI:fin@sete.com,FI:novo@sete.com");
}

TEST_F(NotifyTest, AFailedCheckKeepsTheWindowAndWritesNothing)
{
    struct Case {
        const char* assunto;
        const char* email;
        const char* aviso;
    };
    // The empty subject is reported for entity 5, the first ticked row. In the other two cases
    // entity 5 passes and the check stops at 7: a trailing semicolon makes the list invalid, while
    // blanks alone count as no address.
    const Case cases[] = {
        {"", "fin@sete.com", "É Necessário Informar o Assunto para a Entidade: 5 - Frigorífico Cinco!"},
        {"Aviso", "fin@sete.com;", "Email Inválido para a Entidade: 7 - Sete Ltda!"},
        {"Aviso", "  ", "É Necessário informar o Email para a Entidade: 7 - Sete Ltda!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aviso);
        ScriptedDialogs script;
        TF_Notify w;
        w.gerenciarNotificacoes(1, QStringLiteral("TRELM_VEN.ENTIDADE"), entidades_, 1, false);
        // Entity 6 would otherwise be reported for its missing address before entity 7 is reached.
        w.ModeloDestinatario->setData(w.ModeloDestinatario->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
        email(w, 2, QString::fromUtf8(c.email));
        w.edtAssunto->setText(QString::fromUtf8(c.assunto));
        w.meMensagens->setPlainText(QStringLiteral("Mensagem"));
        script.modal([&](QDialog&) {
            w.btnEnviar->click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.edtAssunto->text(), QString::fromUtf8(c.assunto));
            // The failed check leaves the window open, so the callback has to close it or
            // showModal would not return.
            w.B_Sair->click();
        });
        script.yes();
        script.ok(QString::fromUtf8(c.aviso));
        ui::showModal(w);
        EXPECT_EQ(script.records().back().icon, ui::Icon::Warning);
        EXPECT_EQ(admin("select count(*) from trelm.notificacao"), "0");
    }

    // No recipient ticked, and answering No.
    ScriptedDialogs script;
    TF_Notify w;
    w.gerenciarNotificacoes(1, QStringLiteral("TRELM_VEN.ENTIDADE"), entidades_, 1, false);
    w.b_DesmarcarTodos->click();
    script.yes();
    script.ok(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
    // Answering Yes leads to the refusal, since no row is ticked. The second click answers No, and
    // no further message is queued for it.
    w.btnEnviar->click();
    script.no();
    w.btnEnviar->click();
    EXPECT_EQ(admin("select count(*) from trelm.notificacao"), "0");
}

TEST_F(NotifyTest, AttachmentsAreAddedFromAFileAndRemoved)
{
    ScriptedDialogs script;
    TF_Notify w;
    w.gerenciarNotificacoes(2, QStringLiteral("TRELM_VEN.ENTIDADE"), entidades_, 1, true);
    // 1536 bytes are 1.5 times 1024, shown with a decimal comma as "1,5 Kb".
    const QString caminho = arquivo(QStringLiteral("planilha.xlsx"), QByteArray(1536, 'x'));
    script.openFile(caminho);
    w.btnAnexarArquivo->click();
    ASSERT_EQ(w.lvAnexos->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvAnexos->topLevelItem(0)->text(1), QStringLiteral("1,5 Kb"));
    // An empty path plays a cancelled file dialog and must leave the list at one attachment.
    script.openFile(QString());
    w.btnAnexarArquivo->click();
    w.btnRemoverAnexo->click(); // nothing selected
    EXPECT_EQ(w.listaAnexos.size(), 1u);
    // Removal works on the current item and has to shrink both listaAnexos and the tree, which are
    // checked separately.
    w.lvAnexos->setCurrentItem(w.lvAnexos->topLevelItem(0));
    w.btnRemoverAnexo->click();
    EXPECT_TRUE(w.listaAnexos.empty());
    EXPECT_EQ(w.lvAnexos->topLevelItemCount(), 0);
}

} // namespace
} // namespace trelm::test
