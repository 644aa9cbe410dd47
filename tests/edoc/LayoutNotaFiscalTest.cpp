// The printed invoice layouts offscreen: rows added, renamed and deleted through the editor, the
// designer opened on a row's template inside one transaction and saved into the row, and a saved
// template laid out over a fixture invoice.

#include "tests/edoc/ModelosFixture.h"

#include "edoc/U_LayoutNotaFiscal.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace trelm::test {
namespace {

using edoc::TF_LayoutNotaFiscal;
using edoc::TF_LayoutNotaFiscalDetalhe;
using LayoutNotaFiscalTest = ModelosTest;

// Reads the stored template by description. A null column comes back as "<nulo>", so a row that
// never got a template can be told from one holding text. The description is placed in the
// statement as it is and must contain no single quote.
std::string layoutDe(TestDatabase& db, const std::string& descricao)
{
    return db.adminValue("select coalesce(layout, '<nulo>') from trelm_fis.layout_nota_fiscal where descricao = '" +
                         descricao + "'");
}

// Takes one row through its whole life: inserted, renamed, refused by the designer and deleted.
// The row is followed by its id, since its description changes on the way.
TEST_F(LayoutNotaFiscalTest, IncluiRenomeiaEExcluiPeloEditor)
{
    TF_LayoutNotaFiscal lista;
    lista.show();
    EXPECT_FALSE(lista.B_Localiza->isVisible());
    EXPECT_FALSE(lista.B_Print->isVisible());
    // The handler is queued before the click that opens the editor, because that click returns
    // only after the editor is closed. The same order holds for each modal step here.
    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_LayoutNotaFiscalDetalhe&>(w);
        digitaCampo(e, e.DBEditDescricao, "nf matricial");
        EXPECT_EQ(e.DBEditDescricao->text(), "NF MATRICIAL");
        e.B_Grava->click();
    }, "F_LayoutNotaFiscalDetalhe");
    lista.B_Novo->click();
    const std::string id = db().adminValue("select id_layout_nota_fiscal from trelm_fis.layout_nota_fiscal where descricao = 'NF MATRICIAL'");
    // The sequence's last value equals the row's id, so the key was drawn from the sequence and
    // drawn once.
    EXPECT_EQ(id, db().adminValue("select last_value::text from trelm_fis.sq_layout_nota_fiscal"));

    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_LayoutNotaFiscalDetalhe&>(w);
        digitaCampo(e, e.DBEditDescricao, "NF LASER");
        e.B_Grava->click();
    }, "F_LayoutNotaFiscalDetalhe");
    lista.B_Altera->click();
    // Found by the old id under the new name: the edit changed the row and did not insert another.
    EXPECT_EQ(db().adminValue("select descricao from trelm_fis.layout_nota_fiscal where id_layout_nota_fiscal = " + id), "NF LASER");

    // The designer does not open on a row without a description (the row is saved first).
    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_LayoutNotaFiscalDetalhe&>(w);
        digitaCampo(e, e.DBEditDescricao, "");
        e.B_AbrirArquivo->click();
        e.B_Sair->click();
    }, "F_LayoutNotaFiscalDetalhe");
    // Queued after the editor's handler because the message appears while that handler is running,
    // when B_AbrirArquivo is clicked.
    dialogos.ok("É necessário preencher o campo Descrição! Por favor, verifique!");
    lista.B_Altera->click();

    dialogos.yes("Deseja excluir registro?");
    lista.B_Exclui->click();
    EXPECT_EQ(db().adminValue("select count(*) from trelm_fis.layout_nota_fiscal where id_layout_nota_fiscal = " + id), "0");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Draws a template in the designer, saves it twice and checks the row, then renames the row and
// prints an invoice with what was kept.
TEST_F(LayoutNotaFiscalTest, DesignerAbreVazioSalvaNoRegistroEORenomeadoGuardaOModelo)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("nf-padrao.json");
    // No LAYOUT is given, which is why the designer must open with an empty model that only has
    // the row's name.
    exec("INSERT INTO TRELM_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) VALUES (7, 'NF PADRAO')");
    TF_LayoutNotaFiscal lista;
    lista.show();
    ASSERT_TRUE(lista.MainTable->locate("ID_LAYOUT_NOTA_FISCAL", 7));
    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_LayoutNotaFiscalDetalhe&>(w);
        // The designer opens from inside the editor, so its handler is queued by the editor's
        // handler, before B_AbrirArquivo is clicked.
        dialogos.modal([&](QDialog& d) {
            auto& designer = static_cast<report::DesignerRelatorio&>(d);
            EXPECT_EQ(designer.modelo().nome, "NF PADRAO");
            EXPECT_TRUE(designer.modelo().vazio());
            EXPECT_TRUE(Database1().inTransaction());
            designer.cbPipeline->setCurrentText("RBpp_NotaFiscal");
            designer.btnCampo->click();
            designer.cbCampo->setCurrentText("NUMERO");
            // The chosen band receives the next field added. NUMERO was added before this change
            // and stays in the header; DESCRICAO, added after it, goes to the detail band.
            designer.cbBanda->setCurrentText("Detalhe");
            designer.cbPipeline->setCurrentText("RBpp_ItemNota");
            designer.btnCampo->click();
            designer.cbCampo->setCurrentText("DESCRICAO");
            // Ties the detail band to the item pipeline so that it prints once for each item; the
            // two items of the invoice below depend on it.
            designer.cbDados->setCurrentText("RBpp_ItemNota");
            // Saved in the open designer, the template is already kept for everyone else.
            designer.btnSalvar->click();
            EXPECT_NE(layoutDe(db(), "NF PADRAO"), "<nulo>");
            // A copy to a file: the same template, the forms' printer named.
            EXPECT_EQ(designer.modelo().impressora, "Epson LX-300");
            {
                // A script of its own for the file dialog, so its remaining count covers just this
                // one step.
                ScriptedDialogs copia;
                copia.saveFile(arquivo);
                designer.btnSalvarArquivo->click();
                EXPECT_EQ(copia.remaining(), 0);
            }
            {
                QFile f(arquivo);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(report::carregaModelo(QString::fromUtf8(f.readAll())), designer.modelo());
            }
            // Adds one more field after the save. The model now differs from the stored one, and
            // reject() leads to the question answered with yes below.
            designer.cbBanda->setCurrentText("Detalhe");
            designer.cbPipeline->setCurrentText("RBpp_ItemNota");
            designer.btnCampo->click();
            designer.cbCampo->setCurrentText("DESCRICAO");
            designer.reject();
        }, "RB_Designer");
        dialogos.yes("Deseja salvar as alterações?");
        e.B_AbrirArquivo->click();
        // The transaction seen inside the designer has ended by the time the click returns.
        EXPECT_FALSE(Database1().inTransaction());
        e.B_Sair->click();
    }, "F_LayoutNotaFiscalDetalhe");
    lista.B_Altera->click();
    const QString salvo = QString::fromStdString(layoutDe(db(), "NF PADRAO"));
    ASSERT_NE(salvo, "<nulo>") << erros.join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(report::carregaModelo(salvo).cabecalho.elementos.at(0).campo, "NUMERO");

    // Renamed, the row keeps its template; loading twice leaves one set of pipelines; the
    // template lays a fixture invoice out.
    exec("UPDATE TRELM_FIS.LAYOUT_NOTA_FISCAL SET DESCRICAO = 'NF NOVA' WHERE ID_LAYOUT_NOTA_FISCAL = 7");
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO) VALUES (9001, 1, 4711)");
    exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO) VALUES (1, 9001, 'BOI GORDO'), "
         "(2, 9001, 'VACA GORDA')");
    // The row was renamed directly in the database, so the open list has to be read again before
    // the editor is opened on it.
    lista.MainTable->close();
    lista.MainTable->open();
    ASSERT_TRUE(lista.MainTable->locate("ID_LAYOUT_NOTA_FISCAL", 7));
    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_LayoutNotaFiscalDetalhe&>(w);
        e.LoadReport();
        e.LoadReport();
        ASSERT_EQ(e.Pipelines.size(), 3u);
        EXPECT_EQ(e.Pipelines[2].first, "RBpp_Imprime_Comprovante_Retencao");
        EXPECT_EQ(e.CurrentReport->nome, "NF NOVA");
        ASSERT_EQ(e.CurrentReport->cabecalho.elementos.size(), 1u);
        // Each query is closed, given the invoice's id and opened again, so the pipelines deliver
        // invoice 9001.
        e.Q_NotaFiscal->close();
        e.Q_NotaFiscal->setParam("ID_NOTA_FISCAL", 9001);
        e.Q_NotaFiscal->open();
        e.Q_ItemNota->close();
        e.Q_ItemNota->setParam("ID_NOTA_FISCAL", 9001);
        e.Q_ItemNota->open();
        // Holds raw pointers taken from the editor's pipelines. The editor keeps owning them, so
        // the report must be rendered before it closes.
        report::Pipelines p;
        for (const auto& [nome, dados] : e.Pipelines)
            p.insert(nome, dados.get());
        const report::Document doc = report::montaRelatorio(*e.CurrentReport, p).render();
        // The number comes from the header, the two descriptions from two passes of the detail
        // band, all on the first page.
        EXPECT_TRUE(doc.pages.at(0).findText("4711"));
        EXPECT_TRUE(doc.pages.at(0).findText("BOI GORDO"));
        EXPECT_TRUE(doc.pages.at(0).findText("VACA GORDA"));
        e.B_Sair->click();
    }, "F_LayoutNotaFiscalDetalhe");
    lista.B_Altera->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test
