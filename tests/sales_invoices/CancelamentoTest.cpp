// The cancellation of a manual note: the twin incoming note in the destination company's own
// database (a second test database reached through the configured link), the link name checked,
// the assets put back, the receivables with instructions written off, all in one transaction;
// and the browse's cancel command.
#include "tests/sales_invoices/NotaAvulsaBrowse.h"

#include "platform/Settings.h"
#include "platform/ui/Abort.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"
#include "sales_invoices/U_Nota_Avulsa_Cancela.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Builds on the browse fixture so that the cancellation can be called directly or through the
// browse's command. The rows added here make note 101 a transfer to company 2, which is why its
// cancellation needs a second database.
class CancelamentoTest : public NotaAvulsaBrowseTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the update below needs company 2's row to exist;
        // without it, the update would change nothing and report no error.
        NotaAvulsaBrowseTest::SetUp();
        // Note 101 moves stock to a warehouse of company 2, whose database the link FILIAL reaches.
        db().adminExec("update trelm_fis.empresa set dblink = 'FILIAL' where codigo_empresa = 2;"
                       "insert into trelm_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) values (5, 2, 'CAMARA FILIAL');"
                       "insert into trelm_mat.transferencia (id_transferencia, sequencial_nota_saida, codigo_almoxarifado_destino) "
                       "values (1, 101, 5);"
                       "insert into trelm_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) values (77, 10, 'MATRIZ');");
    }
    // Builds a request for company 1. The category is read from the note at call time, so a test
    // that changes it, as the one for note 104 does, must do so before calling this.
    sales_invoices::PedidoCancelamento pedido(int nota, const QString& motivo = QStringLiteral("ERRO DE DIGITACAO"))
    {
        const std::string categoria = valor("select sequencial_categoria_pedido from trelm_mat.nota_saida where sequencial_nota_saida = " +
                                            std::to_string(nota));
        return {.sequencialNotaSaida = nota, .sequencialCategoriaPedido = QString::fromStdString(categoria).toInt(),
                .empresa = 1, .motivo = motivo, .sqlDestino = sales_invoices::SqlDestino()};
    }
    // Status and remarks as one text, with a dash for null. An untouched note reads -|- and a
    // cancelled one starts with C.
    std::string situacao(int nota)
    {
        return valor("select coalesce(situacao, '-') || '|' || coalesce(observacoes_livros_fiscais, '-') from trelm_mat.nota_saida "
                     "where sequencial_nota_saida = " + std::to_string(nota));
    }
};

// The twin is looked up in the destination's database, so the same note is refused or cancelled
// depending on rows that the main database does not hold.
TEST_F(CancelamentoTest, NotaDeTransferenciaComEntradaGemeaNoDestino)
{
    // Plays company 2's own database. It must live until the last cancellation, which reaches it
    // again.
    TestDatabase filial;
    filial.adminExec("insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, codigo_fornecedor, "
                     "data_emissao, data_entrada) values (1, 2, '11', 77, date '2026-01-05', date '2026-01-06')");
    // The setting's name is TRELM_DBLINK_ plus the link stored in empresa, and its value names the
    // database to open.
    platform::Settings::instance().setOverride("TRELM_DBLINK_FILIAL", filial.name());
    {
        // The scope ends this script before the second cancellation, which is expected to ask
        // nothing.
        ScriptedDialogs d;
        d.ok(QString::fromUtf8("Não é possível cancelar a Nota de Saída porque já existe uma Nota de Entrada de mesmo número ligada à ela! "));
        EXPECT_THROW(sales_invoices::CancelaNotaAvulsa(sessao(), pedido(101)), platform::Abort);
    }
    EXPECT_EQ(situacao(101), "-|-");
    // A transaction left open by the refusal would spill into the next call on this session.
    EXPECT_FALSE(sessao().inTransaction());

    // Another number in the destination: the note is cancelled.
    filial.adminExec("update trelm_mat.nota_entrada set nota_entrada = '12'");
    sales_invoices::CancelaNotaAvulsa(sessao(), pedido(101));
    EXPECT_EQ(situacao(101), "C|ERRO DE DIGITACAO");
    EXPECT_EQ(valor("select data_cancelamento is not null from trelm_mat.nota_saida where sequencial_nota_saida = 101"), "t");
}

TEST_F(CancelamentoTest, NomeDeLinkRecusado)
{
    // The first name is well formed but has no database configured; the other two hold characters
    // that do not belong in a link name. They get the same message and leave the note alone.
    for (const char* link : {"OUTRA", "FILIAL@X", "X'; DROP TABLE Y"}) {
        // Quotes are doubled so that the third name is stored as plain text by this update.
        db().adminExec(std::string("update trelm_fis.empresa set dblink = '") + QString::fromUtf8(link).replace("'", "''").toStdString() +
                       "' where codigo_empresa = 2");
        // An empty override counts as not configured.
        platform::Settings::instance().setOverride("TRELM_DBLINK_OUTRA", "");
        ScriptedDialogs d;
        d.ok(QString::fromUtf8("não está configurado nesta instalação. A nota não foi cancelada."));
        EXPECT_THROW(sales_invoices::CancelaNotaAvulsa(sessao(), pedido(101)), platform::Abort) << link;
        EXPECT_EQ(situacao(101), "-|-") << link;
    }
}

TEST_F(CancelamentoTest, BensVoltamETitulosComInstrucaoSaoBaixados)
{
    // Item 2 has a null id_bem between two items with assets, so the restoring has to pass over it
    // and still reach item 3. Receivable 1 has 100 received of 300 and an instruction: its
    // write-off raises the received amount to 300. Receivable 2 has no instruction and stays open;
    // its text below is shorter because concat_ws skips the null type.
    db().adminExec(
        "update trelm_mat.nota_saida set sequencial_categoria_pedido = 7 where sequencial_nota_saida = 104;"
        "insert into trelm_fis.bem (id_bem, descricao, codigo_objeto_custo, id_local_bem, responsavel, situacao, observacao_local) "
        "values (1, 'BALANCA', 900, 90, 'NOVO DONO', 'EMPRESTADO', 'NO CLIENTE'), (2, 'CAMARA', 901, 91, 'X', 'EMPRESTADO', 'Y');"
        "insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, id_bem, objeto_custo_bem_anterior, "
        "id_local_bem_anterior, responsavel_bem_anterior, situacao_anterior, observacao_local_bem_anterior) values "
        "(1, 104, 1, 100, 10, 'JOSE', 'EM USO', 'SALA 1'), (2, 104, null, null, null, null, null, null),"
        "(3, 104, 2, 101, 11, 'MARIA', 'EM USO', 'SALA 2');"
        "insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, valor, abatimento, valor_recebido) "
        "values (1, 1, 300, 0, 100), (2, 1, 100, 0, 0);"
        "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida) "
        "values (1, 1, 104), (2, 2, 104);"
        "insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, origem) values (1, 1, 'A')");
    // The category change above must already be in the table, since pedido reads it here.
    sales_invoices::CancelaNotaAvulsa(sessao(), pedido(104, QString()));
    // The dash shows that the remarks are null: an empty text would leave nothing after the bar.
    EXPECT_EQ(situacao(104), "C|-"); // an empty reason is accepted
    EXPECT_EQ(valor("select string_agg(concat_ws('/', codigo_objeto_custo, id_local_bem, responsavel, situacao, observacao_local), ' ' "
                    "order by id_bem) from trelm_fis.bem"),
              "100/10/JOSE/EM USO/SALA 1 101/11/MARIA/EM USO/SALA 2");
    // Only the receivable with an instruction, written off for its open value.
    EXPECT_EQ(valor("select string_agg(concat_ws('/', sequencial_titulo_receber, data_baixa is not null, valor_recebido, codigo_tipo_baixa), ' ' "
                    "order by sequencial_titulo_receber) from trelm_fin.titulo_receber"),
              "1/t/300/9 2/f/0");
}

// The receivable's failure has to undo the note's own update too, which holds as long as both
// share one transaction.
TEST_F(CancelamentoTest, FalhaNumTituloDeixaANotaComoEstava)
{
    // The trigger raises on the write-off's update, so the error comes from the database in the
    // middle of the cancellation.
    db().adminExec(
        "insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, valor) values (1, 1, 300);"
        "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida) values (1, 1, 102);"
        "insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, origem) values (1, 1, 'A');"
        "create function trelm_fin.recusa_baixa() returns trigger language plpgsql as "
        "$$ begin raise exception 'titulo em cobranca'; end $$;"
        "create trigger recusa_baixa before update on trelm_fin.titulo_receber for each row execute function trelm_fin.recusa_baixa();");
    // No dialog is scripted: the database error itself reaches the caller.
    EXPECT_THROW(sales_invoices::CancelaNotaAvulsa(sessao(), pedido(102)), std::exception);
    EXPECT_EQ(situacao(102), "-|-");
    EXPECT_EQ(valor("select data_cancelamento is null from trelm_mat.nota_saida where sequencial_nota_saida = 102"), "t");
}

TEST_F(CancelamentoTest, ComandoDoBrowse)
{
    TF_Nota_Avulsa& j = abre(1);
    // Replies are queued in the order the command asks: a reason and yes for note 102, then an
    // untouched dialog and no for note 101. A new prompt in the command needs a reply at the
    // matching place here.
    ScriptedDialogs d;
    d.modal([](QDialog& dialogo) {
         dialogo.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("CLIENTE DESISTIU"));
         dynamic_cast<TF_Nota_Avulsa_Cancela&>(dialogo).B_OKClick();
     }, QStringLiteral("F_Nota_Avulsa_Cancela"))
        .yes(QStringLiteral("Confirma o cancelamento da Nota de Saida!"))
        .modal([](QDialog& dialogo) { dynamic_cast<TF_Nota_Avulsa_Cancela&>(dialogo).B_OKClick(); })
        .no(QStringLiteral("Confirma o cancelamento da Nota de Saida!"));
    vaiPara(102);
    j.Cancelar1->trigger();
    EXPECT_EQ(situacao(102), "C|CLIENTE DESISTIU");
    // The browse must still stand on the same note after the cancellation.
    EXPECT_EQ(campo("SEQUENCIAL_NOTA_SAIDA").toInt(), 102);
    EXPECT_FALSE(j.B_Altera->isEnabled());
    vaiPara(101);
    // Refusing the confirmation writes nothing, even though the reason dialog was accepted.
    j.Cancelar1->trigger();
    EXPECT_EQ(situacao(101), "-|-");

    // A company issuing NF-e in production through its own issuer cancels there.
    db().adminExec("update trelm_mat.nota_saida set codigo_empresa = 2, situacao = 'I' where sequencial_nota_saida = 105");
    TF_Nota_Avulsa& k = abre(2);
    vaiPara(105);
    // Just a message is scripted: neither the reason dialog nor the confirmation is expected.
    d.ok(QString::fromUtf8("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Trelm."));
    k.Cancelar1->trigger();
    EXPECT_EQ(situacao(105), "I|-");
}

} // namespace
} // namespace trelm::test
