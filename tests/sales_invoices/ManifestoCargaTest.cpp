// Cargo manifests: the note list read as numbers, numbering across companies, the note lines,
// and the list window's states, cancel, release and print driven offscreen.
#include "tests/sales_invoices/FretesFixture.h"

#include "platform/report/MatrixPrinter.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/ImpressaoFretesJanelas.h"
#include "sales_invoices/Manifestos.h"
#include "sales_invoices/U_Fretes_CTRC.h"
#include "sales_invoices/U_ManifestoCarga.h"
#include "sales_invoices/U_ManifestoCargaDetalhe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

class ManifestoCargaTest : public FretesTest {
protected:
    void SetUp() override
    {
        FretesTest::SetUp();
        // Document 1 carries notes 715 and 716 of company 1 (and a number no note has); manifests
        // 5 (company 1, generated, on document 1), 6 (company 1, printed) and 9 (company 2).
        db().adminExec(
            "insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao,"
            " codigo_cliente, valor_total) values (901, 1, 'F', 715, 'NF', '1', current_date, 10, 100),"
            " (902, 1, 'F', 716, 'NF', '1', current_date, 10, 200);"
            "update trelm_pec.frete_ctrc set notas_manifesto = '715, 716,999', placa = 'ABC1234' where id_frete_ctrc = 1;"
            "insert into trelm_pec.manifesto_carga (id_manifesto_carga, numero_manifesto, situacao, codigo_empresa, id_frete_ctrc, observacao)"
            " values (1, 5, 'G', 1, 1, 'CONFERIDO'), (2, 6, 'I', 1, 3, null), (3, 9, 'G', 2, null, null);");
        report::MatrixPrinter::setSetupHandler([this](const report::MatrixPrinter& rd, report::MatrixTarget& destino) {
            paginas_ = rd.pageCount();
            destino = destino_;
            return aceitar_;
        });
    }
    void TearDown() override
    {
        report::MatrixPrinter::setSetupHandler({});
        janela_.reset();
        FretesTest::TearDown();
    }
    TF_ManifestoCarga& abre()
    {
        janela_ = std::make_unique<TF_ManifestoCarga>();
        janela_->show();
        return *janela_;
    }
    QList<int> numeros()
    {
        QList<int> r;
        for (int i = 0; i < janela_->Q_ManifestoCarga->recordCount(); ++i)
            r << janela_->Q_ManifestoCarga->valueAt(i, QStringLiteral("NUMERO_MANIFESTO")).toInt();
        return r;
    }
    std::unique_ptr<TF_ManifestoCarga> janela_;
    bool aceitar_ = true;
    report::MatrixTarget destino_{report::MatrixTarget::File, QDir::temp().filePath(QStringLiteral("manifesto_%1.prn").arg(QCoreApplication::applicationPid()))};
    int paginas_ = -1;
};

TEST_F(ManifestoCargaTest, NoteListIsReadAsNumbers)
{
    struct Caso {
        const char* lista;
        QList<qlonglong> numeros;
        bool erro;
    };
    const Caso casos[] = {{"15, 16,17", {15, 16, 17}, false},
                          {" 15,, 15 ,", {15}, false},
                          {"", {}, false},
                          {"15, 16) OR (1=1", {}, true},
                          {"15;16", {}, true}};
    for (const Caso& c : casos) {
        QString erro;
        EXPECT_EQ(sales_invoices::NumerosNotasManifesto(QString::fromLatin1(c.lista), &erro), c.numeros) << c.lista;
        EXPECT_EQ(!erro.isEmpty(), c.erro) << c.lista;
    }
}

TEST_F(ManifestoCargaTest, NumberingAndNoteLines)
{
    EXPECT_EQ(sales_invoices::ProximoNumeroManifesto(sessao()), 10) << "counted across companies";
    EXPECT_EQ(sales_invoices::InsereNotasManifesto(sessao(), 1, {715, 716, 999}), 2);
    EXPECT_EQ(sales_invoices::InsereNotasManifesto(sessao(), 1, {715, 716}), 0) << "notes already on the manifest are skipped";
    EXPECT_EQ(valor("select string_agg(valor_nota::text, ',' order by valor_nota) from trelm_pec.item_manifesto_carga"), "100,200");
}

TEST_F(ManifestoCargaTest, AChangedNumberHeldByAnotherManifestIsRefused)
{
    TF_ManifestoCarga& m = abre();
    ASSERT_TRUE(m.Q_ManifestoCarga->locate(QStringLiteral("NUMERO_MANIFESTO"), 5));
    m.Q_ManifestoCarga->edit();
    m.Q_ManifestoCarga->fieldByName(QStringLiteral("NUMERO_MANIFESTO")).setValue(9);
    ScriptedDialogs d;
    d.ok(QString::fromUtf8("O número 9 já é de outro manifesto. Informe outro número."));
    EXPECT_THROW(m.Q_ManifestoCarga->post(), platform::Abort);
    m.Q_ManifestoCarga->fieldByName(QStringLiteral("NUMERO_MANIFESTO")).setValue(11);
    m.Q_ManifestoCarga->post();
    m.Q_ManifestoCarga->applyUpdates();
    EXPECT_EQ(valor("select numero_manifesto from trelm_pec.manifesto_carga where id_manifesto_carga = 1"), "11");
}

TEST_F(ManifestoCargaTest, ListBySituationCancelAndRelease)
{
    TF_ManifestoCarga& m = abre();
    EXPECT_EQ(numeros(), (QList<int>{5}));
    m.cbImpressos->click();
    EXPECT_EQ(numeros(), (QList<int>{5, 6}));
    m.cbGeradas->click();
    m.cbImpressos->click();
    EXPECT_TRUE(numeros().isEmpty()) << "no box lists nothing";

    for (QCheckBox* c : {m.cbGeradas, m.cbImpressos, m.cbCancelados})
        c->setChecked(true);
    m.Atualizar();
    ASSERT_TRUE(m.Q_ManifestoCarga->locate(QStringLiteral("NUMERO_MANIFESTO"), 5));
    EXPECT_TRUE(m.B_Print->isEnabled());
    EXPECT_FALSE(m.B_Liberar->isEnabled());
    {
        ScriptedDialogs d;
        d.yes(QStringLiteral("Cancelar o MANIFESTO"));
        m.B_Cancelar->click();
    }
    EXPECT_EQ(valor("select situacao || '|' || (usuario_cancelamento is not null) || '|' || (data_cancelamento is not null)"
                    " from trelm_pec.manifesto_carga where id_manifesto_carga = 1"),
              "C|true|true");
    ASSERT_TRUE(m.Q_ManifestoCarga->locate(QStringLiteral("NUMERO_MANIFESTO"), 5));
    EXPECT_FALSE(m.B_Cancelar->isEnabled());
    EXPECT_FALSE(m.B_Print->isEnabled());
    {
        ScriptedDialogs d;
        d.yes(QStringLiteral("Situação Gerada"));
        m.B_Liberar->click();
    }
    EXPECT_EQ(valor("select situacao from trelm_pec.manifesto_carga where id_manifesto_carga = 1"), "G");
}

TEST_F(ManifestoCargaTest, PrintMarksPrintedOnlyWhenTheJobWentOut)
{
    sessao().execute(QStringLiteral("INSERT INTO TRELM_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, ID_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA,"
                                    " VALOR_NOTA) VALUES (1, 1, 901, 100)"));
    TF_ManifestoCarga& m = abre();
    ASSERT_TRUE(m.Q_ManifestoCarga->locate(QStringLiteral("NUMERO_MANIFESTO"), 5));
    aceitar_ = false;
    m.B_Print->click();
    EXPECT_EQ(paginas_, 1);
    EXPECT_EQ(valor("select situacao from trelm_pec.manifesto_carga where id_manifesto_carga = 1"), "G") << "a cancelled print";
    // A job that fails leaves it as well.
    aceitar_ = true;
    destino_ = {report::MatrixTarget::File, QStringLiteral("/nonexistent/dir/manifesto.prn")};
    {
        ScriptedDialogs d;
        d.ok(QString::fromUtf8("Não foi possível gravar"));
        ASSERT_TRUE(m.Q_ManifestoCarga->locate(QStringLiteral("NUMERO_MANIFESTO"), 5));
        m.B_Print->click();
    }
    EXPECT_EQ(valor("select situacao from trelm_pec.manifesto_carga where id_manifesto_carga = 1"), "G") << "a failed print";
    destino_ = {report::MatrixTarget::File, QDir::temp().filePath(QStringLiteral("manifesto_%1.prn").arg(QCoreApplication::applicationPid()))};
    ASSERT_TRUE(m.Q_ManifestoCarga->locate(QStringLiteral("NUMERO_MANIFESTO"), 5));
    m.B_Print->click();
    QFile::remove(destino_.name);
    EXPECT_EQ(valor("select situacao from trelm_pec.manifesto_carga where id_manifesto_carga = 1"), "I");
    EXPECT_TRUE(m.RDprint.text().contains(QStringLiteral("000005")));
}

TEST_F(ManifestoCargaTest, NewManifestFromTheFreightBrowseCarriesItsNumberAndNotes)
{
    TF_Fretes_CTRC fretes;
    fretes.show();
    ASSERT_TRUE(fretes.Q_Fretes->locate(QStringLiteral("ID_FRETE_CTRC"), 1));
    ScriptedDialogs d;
    d.modal(
        [this](QDialog& w) {
            auto& detalhe = dynamic_cast<TF_ManifestoCargaDetalhe&>(w);
            EXPECT_EQ(detalhe.edFrete->text(), QStringLiteral("101"));
            EXPECT_EQ(detalhe.DBEdit1->text(), QStringLiteral("10"));
            detalhe.B_InsereNotas->click();
            EXPECT_EQ(detalhe.Q_ItemManifesto->recordCount(), 2);
            detalhe.B_InsereNotas->click();
            EXPECT_EQ(detalhe.Q_ItemManifesto->recordCount(), 2) << "a second insertion adds nothing";
            detalhe.B_Grava->click();
            w.close();
        },
        QStringLiteral("F_ManifestoCargaDetalhe"));
    sales_invoices::AbreManifestoFrete(fretes);
    EXPECT_EQ(valor("select concat_ws('|', numero_manifesto, situacao, codigo_empresa, id_frete_ctrc) from trelm_pec.manifesto_carga"
                    " where id_manifesto_carga >= 1000"),
              "10|G|1|1");
}

TEST_F(ManifestoCargaTest, EmptyNoteListShowsTheMessage)
{
    db().adminExec("update trelm_pec.frete_ctrc set notas_manifesto = null where id_frete_ctrc = 1;");
    TF_ManifestoCarga& m = abre();
    ASSERT_TRUE(m.Q_ManifestoCarga->locate(QStringLiteral("NUMERO_MANIFESTO"), 5));
    ScriptedDialogs d;
    d.modal(
        [](QDialog& w) {
            auto& detalhe = dynamic_cast<TF_ManifestoCargaDetalhe&>(w);
            detalhe.edFrete->setText(QStringLiteral("101"));
            detalhe.FreteExit();
            detalhe.InsereNotas();
            EXPECT_EQ(detalhe.Q_ItemManifesto->recordCount(), 0);
            w.close();
        },
        QStringLiteral("F_ManifestoCargaDetalhe"));
    d.ok(QString::fromUtf8(sales_invoices::kNenhumaNotaManifesto));
    m.B_Altera->click();
}

TEST_F(ManifestoCargaTest, FreightFormPrintsOnePagePerSelectedDocument)
{
    TF_Fretes_CTRC fretes;
    fretes.show();
    auto* sel = fretes.DBGrid1->view()->selectionModel();
    for (int linha : {0, 1})
        sel->select(fretes.Modelo->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The preview shows the pages; closing it sends nothing.
    report::MatrixPrinter::setPreviewHandler([this](const report::MatrixPrinter& rd, bool) {
        paginas_ = rd.pageCount();
        return false;
    });
    fretes.B_VisualizaClick();
    report::MatrixPrinter::setPreviewHandler({});
    EXPECT_EQ(paginas_, 2);
}

} // namespace
} // namespace trelm::test
