/*
 * Seeds the invoicing rows, then gives tests a real invoiced-notes window and helpers to drive it
 * by note number. Setup runs the base fixture first, adds its own rows and registers a fake
 * Faturamento that answers with loading 77 unless a test changes it. A test then calls abre(),
 * after which notas(), numeros(), vaiPara() and seleciona() work on that window's query and grid.
 * Calling them before abre() would dereference an empty pointer. Teardown undoes the steps in
 * reverse order.
 */
#pragma once
// "Notas Faturadas" over a test database: the manual-note world of fixture.sql plus loading 77 of
// company 1 ("FRIG": notes 15 and 16 printed and 14 cancelled of order 500, 17 generated of order
// 501 with an item, a distributed lot, a receivable and a loading line) and loading 90 of company
// 2 ("OUTR"); an employee row for the test user with both rights; the invoicing window played by
// a stand-in whose loading the test sets.

#include "tests/sales_invoices/NotaAvulsaFixture.h"

#include "framework/trelm/Faturamento.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/U_Nota_Faturada.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <memory>

namespace trelm::test {

// Answers from plain fields, so a test changes the loading by assigning to atual. The selected
// company is read from the same record and therefore cannot disagree with the loading.
struct FaturamentoFalso : Faturamento {
    CarregamentoAtual atual;
    // Returned as it stands by bloqueiaInclusao(); 0 unless a test sets it.
    int bloqueia = 0;
    CarregamentoAtual carregamento() const override { return atual; }
    QVariant empresaSelecionada() const override { return atual.CODIGO_EMPRESA; }
    int bloqueiaInclusao() const override { return bloqueia; }
};

class NotaFaturadaTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        // Must come first: the statements below update order 500 and the configuration row, and
        // refer to customer 10, which the base setup has to have loaded.
        NotaAvulsaTest::SetUp();
        // The employee row is stored under the session's user name, trimmed and in upper case, so
        // the rights given below belong to whoever runs the test.
        const std::string usuario = UsuarioAtual().trimmed().toUpper().toStdString();
        // Loading 77 of company 1 (FRIG): notes 15 and 16 printed and 14 cancelled (order 500), 17
        // generated (order 501); a manual note on it is not listed. Loading 90 of company 2 (OUTR).
        db().adminExec(
            "update trelm.config_trelm set forma_faturamento = 'P', faturamento_manual = 1, controla_formulario = 1;"
            "insert into trelm_rh.funcionario (codigo_funcionario, username, alterar_nota_saida, cancelar_pedido) values (1, '" +
            usuario + "', 1, 1);"
            "insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, marchant, distribuir) values (77, 1, 0, null), (90, 2, 0, null);"
            "insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, sequencial_romaneio, situacao) values"
            " (501, 7002, 1, 77, 'F'), (502, 7003, 1, 88, 'F'), (600, 8001, 2, 90, 'F');"
            "update trelm_ven.pedido set situacao = 'F' where sequencial_pedido = 500;"
            "insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao,"
            " codigo_cliente, sequencial_categoria_pedido, situacao, valor_total, sequencial_romaneio, sequencial_pedido) values"
            " (201, 1, 'F', 15, 'NF', '1', date '2026-03-02', 10, 1, 'I', 100, 77, 500),"
            " (202, 1, 'F', 16, 'NF', '1', date '2026-03-02', 10, 1, 'I', 200, 77, 500),"
            " (203, 1, 'F', 17, 'NF', '1', date '2026-03-02', 10, 1, 'G', 300, 77, 501),"
            " (204, 1, 'F', 14, 'NF', '1', date '2026-03-02', 10, 1, 'C', 400, 77, 500),"
            " (205, 1, 'M', 18, 'NF', '1', date '2026-03-02', 10, 1, null, 500, 77, null),"
            " (301, 2, 'F', 5, 'NF', '2', date '2026-03-02', 10, 1, 'G', 50, 90, 600),"
            " (302, 2, 'F', 6, 'NF', '2', date '2026-03-02', 10, 1, 'I', 60, 90, 600);"
            "insert into trelm_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, peso) values (1, 203, 80.5), (2, 201, 20), (3, 204, 99);"
            "insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido) values (1, 501);"
            "insert into trelm_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, distribuido, id_item_saida_produto) values (1, 1, 1, 1);"
            "insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, valor) values (900, 1, 300);"
            "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_nota_saida, sequencial_pedido, sequencial_titulo_receber)"
            " values (1, 203, 501, 900);"
            "insert into trelm_ven.item_romaneio (sequencial_item_romaneio, sequencial_romaneio, sequencial_pedido, sequencial_nota_saida)"
            " values (1, 77, 501, 203);");
        // Matches the first loading inserted above; DISTRIBUIR is a null QVariant, like the null
        // in its row.
        faturamento_.atual = {.SEQUENCIAL_ROMANEIO = 77, .CODIGO_EMPRESA = 1, .MARCHANT = 0, .DISTRIBUIR = QVariant(), .FRETE = 0};
        // Registers the address of a member, so the registration has to be withdrawn before the
        // fixture object goes away.
        DefineFaturamento(&faturamento_);
    }
    void TearDown() override
    {
        // The window goes first, while the fake is still registered and the database is still up,
        // in case closing it uses either.
        janela_.reset();
        DefineFaturamento(nullptr);
        NotaAvulsaTest::TearDown();
    }
    // Each call replaces the window: the new one is built before the old one is destroyed, and
    // references returned earlier are then dangling.
    TF_Nota_Faturada& abre()
    {
        janela_ = std::make_unique<TF_Nota_Faturada>();
        janela_->show();
        return *janela_;
    }
    dataset::Query& notas() { return *janela_->Q_Nota_Fiscal; }
    // Note numbers in record order, so a position in this list serves as a grid row in
    // seleciona().
    QList<int> numeros()
    {
        QList<int> r;
        for (int i = 0; i < notas().recordCount(); ++i)
            r << notas().valueAt(i, QStringLiteral("NOTA_SAIDA")).toInt();
        return r;
    }
    void vaiPara(int numero)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(notas().locate(QStringLiteral("NOTA_SAIDA"), numero));
        // Leaves the note as the current record with no row selected, so a test can tell the two
        // apart.
        janela_->DBGrid1->view()->selectionModel()->clearSelection();
    }
    void seleciona(std::initializer_list<int> numerosNotas)
    {
        auto* sel = janela_->DBGrid1->view()->selectionModel();
        sel->clearSelection();
        // Turns a note number into its row and adds the whole row to the selection. With Select
        // alone earlier rows stay selected, hence the clearing above. A number that is not listed
        // gives row -1.
        for (int n : numerosNotas)
            sel->select(janela_->Modelo->index(numeros().indexOf(n), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Declared before the window, so it also outlives it when members are destroyed in reverse
    // order.
    FaturamentoFalso faturamento_;
    std::unique_ptr<TF_Nota_Faturada> janela_;
};

} // namespace trelm::test
