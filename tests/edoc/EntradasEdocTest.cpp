// The e-document window's entries over fixtures: the purchase order's notes and its cancellation
// flags, the loading entry with its key 14, the DF-e view of an imported invoice, and the
// selection buttons over the rows the grid shows.

#include "edoc/ConsultasEdoc.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/DataGrid.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

class EntradasEdocTest : public test::EdocTest {
protected:
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    int marcados(dataset::Query* q)
    {
        int n = 0;
        for (int i = 0; i < q->recordCount(); ++i)
            n += q->valueAt(i, "SEL").toInt();
        return n;
    }
    // A loading with `n` outgoing notes, the first two authorised, the others in typing.
    void romaneio(int n)
    {
        exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (7001, 1)");
        exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO)"
             " SELECT 70000 + K, 70000 + K, 1, 7001, 'A' FROM GENERATE_SERIES(1, :N) K",
             db::Params().set("N", n));
        exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE,"
             " TIPO_DOCUMENTO, VALOR_TOTAL, DATA_CRIACAO) SELECT 70000 + K, 1, CASE WHEN K <= 2 THEN 'A' ELSE 'D' END,"
             " 800 + K, '1', 1, 10, SYSDATE FROM GENERATE_SERIES(1, :N) K",
             db::Params().set("N", n));
        exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO,"
             " SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) SELECT 70000 + K, 70000 + K, 7001, 70000 + K, 1"
             " FROM GENERATE_SERIES(1, :N) K",
             db::Params().set("N", n));
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 7001);
    }
};

TEST_F(EntradasEdocTest, PurchaseOrderFlagsAreSetWhileShownAndClearedAfter)
{
    // The order's settlement batch lies in a closed apuração; the company asks for ICMS slips and
    // the order has one.
    const QVariant lote = exec("SELECT MIN(AL.ID_LOTE_ABATE) FROM TRELM_PEC.ACERTO_LOTE AL JOIN TRELM_PEC.ACERTO A"
                               " ON A.ID_ACERTO = AL.ID_ACERTO WHERE A.ID_ORDEM_COMPRA_GADO = 1014")
                              .value(0, 0);
    ASSERT_FALSE(lote.isNull());
    exec("INSERT INTO TRELM_PCP.SIGSIF_APURACAO_ABATE (ID_SIGSIF_APURACAO_ABATE, DATA_ABATE, FECHAMENTO_DATA, SITUACAO)"
         " SELECT 9901, L.DATA_ABATE, SYSDATE, 'F' FROM TRELM_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = :L",
         db::Params().set("L", lote));
    exec("INSERT INTO TRELM_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_SIGSIF_APURACAO_ABATE_LOTE, ID_LOTE_ABATE,"
         " ID_SIGSIF_APURACAO_ABATE) VALUES (9901, :L, 9901)",
         db::Params().set("L", lote));
    exec("UPDATE TRELM_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO TRELM_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GUIA_REC_ICMS, ID_ORDEM_COMPRA_GADO,"
         " NUMERO_GUIA) VALUES (9901, 1014, 'G-1')");

    TF_eDoc janela;
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog&) {
        EXPECT_TRUE(janela.V_ValidaSigSifApuracaoFechamentoAbate);
        EXPECT_TRUE(janela.V_ExistGuiaRecolhimento);
        EXPECT_FALSE(janela.btnExportarExcel->isVisibleTo(&janela));
        EXPECT_TRUE(janela.Panel4->isVisibleTo(&janela));
        EXPECT_EQ(janela.Q_OrdemCompra->fieldByName("VALOR_TOTAL").displayFormat, "#,0.00");
        janela.close();
    }, "F_eDoc");
    janela.gerenciarOrdemCompra(1014);
    EXPECT_FALSE(janela.V_ValidaSigSifApuracaoFechamentoAbate);
    EXPECT_FALSE(janela.V_ExistGuiaRecolhimento);

    // Without the company's switch the slips do not count; an apuração still open does not either.
    exec("UPDATE TRELM_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = 0");
    exec("UPDATE TRELM_PCP.SIGSIF_APURACAO_ABATE SET SITUACAO = 'A'");
    EXPECT_FALSE(janela.validarGuiaRecolhimentoICMS(1014, 1));
    EXPECT_FALSE(janela.apuracaoSigSifFechada(1014));
}

TEST_F(EntradasEdocTest, TheSettlementsReturnNoteComesAfterTheIncomingOnes)
{
    const QVariant acerto =
        exec("SELECT MIN(ID_ACERTO) FROM TRELM_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 1014").value(0, 0);
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE,"
         " TIPO_DOCUMENTO, DATA_CRIACAO) VALUES (1, 1, 'D', 1, '1', 1, SYSDATE)");
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA) VALUES (88001, 1, 1)");
    exec("UPDATE TRELM_PEC.ACERTO SET SEQ_NOTA_SAIDA_DEVOLUCAO = 88001 WHERE ID_ACERTO = :A", db::Params().set("A", acerto));
    TF_eDoc janela;
    ASSERT_TRUE(janela.preparaOrdemCompra(1014));
    dataset::Query& q = *janela.Q_OrdemCompra;
    ASSERT_EQ(q.recordCount(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(q.valueAt(i, "TIPO").toString(), "E") << i;
    EXPECT_EQ(q.valueAt(3, "TIPO").toString(), "S");
    EXPECT_EQ(q.valueAt(3, "ID_NOTA_FISCAL").toInt(), 1);
    EXPECT_EQ(q.valueAt(3, "SEL").toInt(), 1); // in typing: ticked
}

TEST_F(EntradasEdocTest, LoadingEntryAsksBeforeMarkingMoreThanFiftyAndLetsKey14Go)
{
    romaneio(52);
    TF_eDoc janela;
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog&) {
        EXPECT_EQ(janela.PageControl1->currentWidget(), janela.TabSheetRomaneio);
        dataset::Query* q = janela.Q_Romaneio;
        ASSERT_EQ(q->recordCount(), 52);
        EXPECT_EQ(marcados(q), 50); // the typed ones
        EXPECT_TRUE(janela.btnExportarExcel->isVisibleTo(&janela));
        {
            QTemporaryDir pasta;
            const QString destino = pasta.filePath("romaneio.xlsx");
            test::ScriptedDialogs exporta;
            exporta.saveFile(destino).ok("Exportação do grid concluída.");
            janela.btnExportarExcel->click();
            EXPECT_EQ(exporta.remaining(), 0);
            EXPECT_TRUE(QFileInfo::exists(destino));
        }
        {
            test::ScriptedDialogs resposta;
            resposta.yes("Deseja selecionar apenas as 50 primeiras NFe´s ?");
            janela.b_SelecionarTodos->click();
        }
        EXPECT_EQ(marcados(q), 50);
        EXPECT_EQ(q->valueAt(49, "SEL").toInt(), 1);
        EXPECT_EQ(q->valueAt(50, "SEL").toInt(), 0);
        {
            test::ScriptedDialogs resposta;
            resposta.no();
            janela.b_SelecionarTodos->click();
        }
        EXPECT_EQ(marcados(q), 52);
        // Unmarking never asks.
        janela.b_DesmarcarTodos->click();
        EXPECT_EQ(marcados(q), 0);
        janela.close();
    }, "F_eDoc");
    janela.gerenciarRomaneio();
    EXPECT_EQ(exec("SELECT COUNT(*) FROM TRELM.CLAUSULA_IN WHERE CHAVE = 14").value(0, 0).toInt(), 0);
    EXPECT_FALSE(janela.Q_Romaneio->isActive());

    // No loading: nothing shown, nothing said; key 14 let go all the same.
    InsereClausulaIn(14, 123456);
    test::ScriptedDialogs nada;
    janela.gerenciarRomaneio();
    EXPECT_EQ(exec("SELECT COUNT(*) FROM TRELM.CLAUSULA_IN WHERE CHAVE = 14").value(0, 0).toInt(), 0);
}

// A dealer loading: an order whose representative is the customer's own entity, with a commission
// type of resale composition; the same representative on another composition is no dealer.
// A company that does not transmit works from the printing panel; the manager answering the mode
// read does not bring the operations back, and the progress log stays in sight for its errors.
TEST_F(EntradasEdocTest, ACompanyThatDoesNotTransmitKeepsOnlyThePrintingPanel)
{
    romaneio(2);
    exec("UPDATE TRELM_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    TF_eDoc janela;
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog&) {
        EXPECT_TRUE(janela.Pnl_Impressao->isVisibleTo(&janela));
        EXPECT_FALSE(janela.gbGerenciador->isVisibleTo(&janela));
        EXPECT_TRUE(janela.gbProgresso->isVisibleTo(&janela));
        EXPECT_FALSE(janela.BtnCancelaFormulario->isEnabled());
        janela.close();
    }, "F_eDoc");
    janela.gerenciarRomaneio();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join('|').toStdString();
}

TEST_F(EntradasEdocTest, ADealerLoadingIsAnOrderRepresentedByItsCustomerOnResaleCommission)
{
    romaneio(2);
    exec("INSERT INTO TRELM_PEC.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (9701, 'REVENDA', 'R'),"
         " (9702, 'VENDA', 'V')");
    exec("INSERT INTO TRELM_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (97001, 97100), (97002, 97200)");
    exec("INSERT INTO TRELM_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, ID_TIPO_COMISSAO)"
         " VALUES (9701, 97100, 9702)");
    exec("UPDATE TRELM_VEN.PEDIDO SET CODIGO_CLIENTE = 97001, CODIGO_REPRESENTANTE = 9701 WHERE SEQUENCIAL_PEDIDO = 70001");
    exec("UPDATE TRELM_VEN.PEDIDO SET CODIGO_CLIENTE = 97002, CODIGO_REPRESENTANTE = 9701 WHERE SEQUENCIAL_PEDIDO = 70002");
    const auto marchant = [this] {
        const db::Result r = exec(edoc::SqlRomaneio().join('\n'));
        return r.rowCount() ? r.value(0, QStringLiteral("MARCHANT")).toInt() : -1;
    };
    EXPECT_EQ(marchant(), 0) << "not on resale commission";
    exec("UPDATE TRELM_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 9701 WHERE CODIGO_REPRESENTANTE = 9701");
    EXPECT_EQ(marchant(), 1) << "only the order whose customer is the representative";
}

TEST_F(EntradasEdocTest, ALoadingOfATripOpensOnItsTrip)
{
    romaneio(1);
    exec("INSERT INTO TRELM_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, SEQUENCIAL_NOTA_SAIDA, ID_CTE, ID_CTE_VIAGEM)"
         " VALUES (70901, 70001, 601, 77)");
    TF_eDoc janela;
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog&) {
        // Known from the entry on, before any move in the grid.
        EXPECT_EQ(janela.v_id_viagem_romaneio, 77);
        janela.close();
    }, "F_eDoc");
    janela.gerenciarRomaneio();
}

TEST_F(EntradasEdocTest, MarkingRestartsFromTheDefaultsInvertingDoesNotAndHiddenRowsStay)
{
    romaneio(4);
    TF_eDoc janela;
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog&) {
        dataset::Query* q = janela.Q_Romaneio;
        QTableView* vista = janela.DBTVRomaneio->view();
        // Rows 0,1 authorised (unticked), 2,3 typed (ticked).
        ASSERT_EQ(marcados(q), 2);
        q->setRecNo(0);
        q->edit();
        q->fieldByName("SEL").setValue(1);
        q->post();
        janela.b_InverterSelecao->click();
        EXPECT_EQ(q->valueAt(0, "SEL").toInt(), 0);
        EXPECT_EQ(q->valueAt(1, "SEL").toInt(), 1);
        EXPECT_EQ(q->valueAt(2, "SEL").toInt(), 0);
        // Unmarking reopens first: the grid's filter hides row 3 of the reopened list.
        vista->setRowHidden(3, true);
        janela.b_DesmarcarTodos->click();
        EXPECT_EQ(q->valueAt(0, "SEL").toInt(), 0);
        EXPECT_EQ(q->valueAt(2, "SEL").toInt(), 0);
        EXPECT_EQ(q->valueAt(3, "SEL").toInt(), 1); // its default, untouched
        janela.close();
    }, "F_eDoc");
    janela.gerenciarRomaneio();
}

TEST_F(EntradasEdocTest, AnImportedInvoiceOpensTheDfeViewAndTheNoteEntryReturnsItsState)
{
    exec("UPDATE TRELM_MAT.NOTA_ENTRADA SET IMPORTADA = 1, ESPECIE = 'nfe' WHERE SEQUENCIAL_NOTA_ENTRADA = 5008");
    TF_eDoc dfe;
    dfe.vIdentificador = "Ex_F_Nota_Entrada_Novo";
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog&) {
        EXPECT_EQ(dfe.PageControl1->currentWidget(), dfe.TabSheetDFe);
        EXPECT_FALSE(dfe.abaNaLinha(dfe.TabSheetNFe));
        EXPECT_EQ(dfe.PageControl1->tabText(dfe.PageControl1->indexOf(dfe.TabSheetDFe)), " NFe ");
        EXPECT_TRUE(dfe.btnEnvia->isHidden());
        EXPECT_TRUE(dfe.btnCancela->isHidden());
        // Shown on screen, not only flagged: the panel holding them stays.
        for (QPushButton* b : {dfe.btnExporta, dfe.btnPreview, dfe.btnImprime})
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_FALSE(dfe.GroupBoxEdoc->isVisible());
        EXPECT_FALSE(dfe.comboModo->isEnabled());
        // The record view under the NF-e view's labels, with the mode and protocol of a note received.
        const auto campo = [&](const char* nome) {
            for (QLabel* l : dfe.TabSheetDFe->findChildren<QLabel*>())
                if (l->property("campo").toString() == QLatin1String(nome))
                    return l->text();
            return QStringLiteral("<sem rótulo>");
        };
        EXPECT_EQ(campo("MODO"), "Importação DFe");
        EXPECT_EQ(campo("PROTOCOLO"), "-");
        EXPECT_EQ(campo("NUMERO_DOCUMENTO"), "1008");
        EXPECT_EQ(campo("TIPO"), "Entrada");
        EXPECT_FALSE(campo("NOME_DEST").isEmpty());
        dfe.close();
    }, "F_eDoc");
    dfe.gerenciarNFe(5008);

    TF_eDoc nota;
    dialogos.modal([&](QDialog&) {
        EXPECT_TRUE(nota.gbCancelamento->isVisibleTo(&nota));
        EXPECT_FALSE(nota.Panel4->isVisibleTo(&nota));
        nota.close();
    }, "F_eDoc");
    const edoc::TNFe r = nota.gerenciarNFe(1006);
    EXPECT_EQ(r.id_nota, 1006);
    EXPECT_EQ(r.situacao, "C");
    EXPECT_EQ(r.descricao_situacao, "Cancelada");
}

} // namespace
