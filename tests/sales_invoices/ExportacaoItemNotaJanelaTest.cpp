// The line editor's "Exportação" tab driven offscreen over note 305 (company 3) put on the export
// category 26, its first line (product 10, material 9) at quantity 10 (exportacao.sql).
#include "tests/sales_invoices/ItemNotaJanelaFixture.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "platform/ui/Abort.h"
#include "sales_invoices/ExportacaoItemNota.h"
#include "sales_invoices/U_NotaAvulsaDetalheItemExportacaoRemessa.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item_Exportacao.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_item_exportacao.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace trelm::test {
namespace {

using sales_invoices::AbaExportacaoItem;

// Builds the whole mismatch message. The item's quantity is fixed in the text at 10, the value
// SetUp stores, so a test that changes the line's quantity cannot use it. For example, ("menor",
// "0") ends in "Quantidade exportada:0, Quantidade do item:10."
QString divergencia(const char* maiorMenor, const char* exportada)
{
    return QString::fromUtf8("Atenção! Na aba exportação, a quantidade informada que será exportada está %1 que a quantidade do item da "
                             "Nota! Quantidade exportada:%2, Quantidade do item:10.  Por Favor verifique!")
        .arg(QString::fromLatin1(maiorMenor), QString::fromLatin1(exportada));
}

class ExportacaoItemJanelaTest : public ItemNotaJanelaTest {
protected:
    void SetUp() override
    {
        ItemNotaJanelaTest::SetUp();
        QFile f(QString::fromStdString(sourcePath("tests/sales_invoices/exportacao.sql")));
        // Stops the set-up here if the script cannot be opened, instead of running an empty one
        // and failing later for no visible reason.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        db().adminExec(f.readAll().toStdString());
        // A line that passes the checks of its save (each link saves the line first).
        db().adminExec("update trelm_mat.nota_saida set sequencial_categoria_pedido = 26 where sequencial_nota_saida = 305;"
                       "update trelm_mat.item_nota_servico set quantidade = 10, valor_unitario = 10, valor_total = 100,"
                       " codigo_situacao_tributaria = '020', situacao_tributaria_ipi = '53', situacao_tributaria_pis = '01'"
                       " where sequencial_item_nota_servico = 3051");
        // The updates above went straight to the database, so the browse's search runs after them
        // and not before.
        browse_->B_LocalizaClick();
    }
    // Lists the distinct keys in order of first appearance, because a note can take several rows
    // of the pick list: keys 505, 505, 501 give 505, 501.
    static QStringList opcoes()
    {
        dataset::Query& q = F_PesquisaGlobal5().Query;
        QStringList r;
        for (int i = 0; i < q.recordCount(); ++i)
            if (!r.contains(q.valueAt(i, 0).toString()))
                r << q.valueAt(i, 0).toString();
        return r;
    }
    // Queues the pick list: checks what it offers, then chooses `chave`.
    void escolhe(const QStringList& oferecidas, int chave)
    {
        // Both values are captured by copy, since the handler runs after this method has returned,
        // when the pick list opens.
        d_.modal([oferecidas, chave](QDialog&) {
            EXPECT_EQ(opcoes(), oferecidas);
            dataset::Query& q = F_PesquisaGlobal5().Query;
            // The key column's name is taken from the query itself, so the same helper serves the
            // incoming invoices and the batch remittances.
            ASSERT_TRUE(q.locate(q.field(0).name(), chave));
            F_PesquisaGlobal5().B_Ok->click();
        }, QStringLiteral("F_PesquisaGlobal5"));
    }
    // Writes the dataset field without leaving a control, so no exit check runs; the tests call
    // DBEditnotaExit() themselves where the check matters.
    static void define(TF_DetailGrid5& d, const char* campo, const QVariant& v)
    {
        d.MainTable->fieldByName(QString::fromLatin1(campo)).setValue(v);
    }
};

TEST_F(ExportacaoItemJanelaTest, NotaDeEntradaAteFecharAQuantidade)
{
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        AbaExportacaoItem& aba = *i.abaExportacao;
        ASSERT_TRUE(i.PageControl1->isTabVisible(i.PageControl1->indexOf(&aba)));
        // isHidden() looks at the explicit hide, whereas isVisible() would also be false just
        // because another tab is in front.
        EXPECT_FALSE(aba.pgExportacao->isHidden());
        // Without links the line is short of its quantity.
        d_.ok(divergencia("menor", "0"));
        i.B_Grava->click();
        // The refused save must leave the editor open, as the remaining steps work in it.
        ASSERT_TRUE(i.isVisible());

        // The link dialog stays open through several refused saves. The pick list opens on top of
        // it, so its handler is queued from inside this one.
        d_.modal([&](QDialog& w) {
            auto& dl = dynamic_cast<TF_Nota_Avulsa_Detalhe_item_exportacao&>(w);
            // Exhausted (402), other nature, material or no NF-e are not offered; newest first.
            escolhe({QStringLiteral("406"), QStringLiteral("401")}, 401);
            dl.btnNE->click();
            EXPECT_EQ(dl.edtNotaEntrada->text(), QStringLiteral("1401"));
            EXPECT_EQ(dl.edtFornecedor->text(), QStringLiteral("40 - PRODUTOR RURAL"));
            // Typed: an exhausted invoice is refused.
            define(dl, "SEQUENCIAL_NOTA_ENTRADA", 402);
            d_.ok(QString::fromUtf8(sales_invoices::kMensagemNotaExportacaoSemSaldo));
            EXPECT_THROW(dl.DBEditnotaExit(), platform::Abort);
            define(dl, "SEQUENCIAL_NOTA_ENTRADA", 401);
            // Nothing is written without R.E. or quantity.
            d_.ok(QString::fromUtf8(sales_invoices::kMensagemVinculoSemRe));
            dl.B_Grava->click();
            define(dl, "NUMERO_RE", QStringLiteral("RE-0001"));
            define(dl, "QUANTIDADE_EXPORTADA", 0);
            d_.ok(QString::fromUtf8(sales_invoices::kMensagemVinculoSemQuantidade));
            dl.B_Grava->click();
            // Counted while the dialog is still open: neither refused save, without R.E. or with
            // quantity 0, has written a row.
            EXPECT_EQ(valor("select count(*) from trelm_mat.item_nota_exportacao where sequencial_item_nota_servico = 3051"), "0");
            define(dl, "QUANTIDADE_EXPORTADA", 10);
            dl.B_Grava->click();
        }, QStringLiteral("F_Nota_Avulsa_Detalhe_item_exportacao"));
        aba.btnincluiNEEXP->click();
        ASSERT_EQ(aba.Q_ItemExportacao->recordCount(), 1);
        // The comma is the decimal mark, so this is 100 with three decimals. It is a different
        // figure from the exported quantity, which is 10.
        EXPECT_EQ(aba.Q_ItemExportacao->fieldByName(QStringLiteral("QUANTIDADE")).displayText(), QStringLiteral("100,000"));
        i.B_Grava->click(); // now it matches
        EXPECT_FALSE(i.isVisible());
    });
    EXPECT_EQ(valor("select codigo_material || '/' || sequencial_nota_entrada || '/' || quantidade_exportada || '/' || numero_re"
                    "  from trelm_mat.item_nota_exportacao where sequencial_item_nota_servico = 3051"),
              "9/401/10/RE-0001");
}

// Takes one remittance link through creation, change and removal. The dialog checks a quantity
// against the batch, the line editor checks the sum of the links against the line, and 12 passes
// the first but not the second.
TEST_F(ExportacaoItemJanelaTest, RemessaDoLoteEFechamento)
{
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        AbaExportacaoItem& aba = *i.abaExportacao;
        d_.modal([&](QDialog& w) {
            auto& dl = dynamic_cast<TF_NotaAvulsaDetalheItemExportacaoRemessa&>(w);
            // Linked (502), not authorised (503) and of a sale nature (504) are not offered.
            escolhe({QStringLiteral("505"), QStringLiteral("501")}, 501);
            dl.btnNE->click();
            EXPECT_EQ(dl.MainTable->fieldByName(QStringLiteral("QUANTIDADE_LOTE")).asFloat(), 300);
            define(dl, "SEQUENCIAL_NOTA_SAIDA", 502);
            d_.ok(QString::fromUtf8(sales_invoices::kMensagemNotaExportacaoSemSaldo));
            EXPECT_THROW(dl.DBEditnotaExit(), platform::Abort);
            define(dl, "SEQUENCIAL_NOTA_SAIDA", 501);
            dl.DBEditnotaExit();
            define(dl, "NUMERO_RE", QStringLiteral("RE-0002"));
            // Half a unit above the batch of 300 is enough for a refusal; the 10 set afterwards is
            // within it.
            define(dl, "QUANTIDADE_EXPORTADA", 300.5);
            d_.ok(QString::fromUtf8(sales_invoices::kMensagemVinculoAlemDoLote));
            dl.B_Grava->click();
            define(dl, "QUANTIDADE_EXPORTADA", 10);
            dl.B_Grava->click();
        }, QStringLiteral("F_NotaAvulsaDetalheItemExportacaoRemessa"));
        aba.btnAddNFRemessaLote->click();
        ASSERT_EQ(aba.Q_ItemExportacaoSaida->recordCount(), 1);
        // The row's batch leaves its own link out.
        EXPECT_EQ(aba.Q_ItemExportacaoSaida->fieldByName(QStringLiteral("QUANTIDADE_LOTE")).asFloat(), 300);

        // Changing keeps the row's own remittance, though a link now refers to it.
        d_.modal([&](QDialog& w) {
            auto& dl = dynamic_cast<TF_NotaAvulsaDetalheItemExportacaoRemessa&>(w);
            // No answer is queued for this exit: remittance 501 is accepted here although 502 was
            // refused above for being linked.
            dl.DBEditnotaExit();
            // 12 is within the batch of 300, so the dialog saves it, but it exceeds the line's 10
            // and the editor then reports "maior".
            define(dl, "QUANTIDADE_EXPORTADA", 12);
            dl.B_Grava->click();
        }, QStringLiteral("F_NotaAvulsaDetalheItemExportacaoRemessa"));
        aba.btnAlterarSaidaRef->click();
        // Closing and a new line are refused while the links exceed the line; on closing the check
        // comes before the question about the changed line.
        define(i, "DESCRICAO", QStringLiteral("CARNE DESOSSADA"));
        d_.ok(divergencia("maior", "12"));
        // The description has just been changed, yet the one answer queued is for the mismatch, so
        // the question about saving does not appear.
        i.B_SairClick();
        EXPECT_TRUE(i.isVisible());
        d_.ok(divergencia("maior", "12"));
        i.B_Novo->click();
        EXPECT_EQ(i.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO")).asInteger(), 3051);
        d_.yes(QStringLiteral("Deseja excluir registro?"));
        aba.btnExcluirRemessaLote->click();
        EXPECT_EQ(aba.Q_ItemExportacaoSaida->recordCount(), 0);
        // With the remittance removed the line would export 0 against 10, a mismatch again for the
        // check made on closing. This link of 10 makes the two equal.
        db().adminExec("insert into trelm_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico, codigo_material,"
                       " sequencial_nota_entrada, quantidade_exportada, numero_re) values (20, 3051, 9, 401, 10, 'RE-20')");
    });
    EXPECT_EQ(valor("select count(*) from trelm_mat.item_nota_exportacao where sequencial_nota_saida = 501"), "0");
}

// The setting works against its name: 1 hides the tab and 0 lets it show. The editor is opened
// afresh after each change of the settings.
TEST_F(ExportacaoItemJanelaTest, AbaPelaConfiguracao)
{
    // The company's setting keeps the tab away; a category without pages shows only the drawback.
    db().adminExec("update trelm.config_trelm set utiliza_exportacao = 1");
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        EXPECT_FALSE(i.PageControl1->isTabVisible(i.PageControl1->indexOf(i.abaExportacao)));
    });
    // The setting goes back to 0 so that the category alone decides. Indirect export at 0 and
    // batch export at null both count as off.
    db().adminExec("update trelm.config_trelm set utiliza_exportacao = 0;"
                   "update trelm_ven.categoria_pedido set venda_exportacao_indireta = 0, venda_exportacao_lote = null"
                   " where sequencial_categoria_pedido = 26");
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        EXPECT_TRUE(i.PageControl1->isTabVisible(i.PageControl1->indexOf(i.abaExportacao)));
        EXPECT_TRUE(i.abaExportacao->pgExportacao->isHidden());
        // The line has no links, and 0 against 10 was refused on the full tab; with the pages
        // hidden the comparison is not made and the save closes the editor.
        i.B_Grava->click(); // no lists: nothing to match
        EXPECT_FALSE(i.isVisible());
    });
}

} // namespace
} // namespace trelm::test
