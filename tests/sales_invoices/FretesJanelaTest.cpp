// The freight documents windows driven offscreen: the browse's list, states and actions, the
// title data dialog, the document editor and its carried invoices.
#include "tests/sales_invoices/FretesFixture.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "platform/report/MatrixPrinter.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/JanelasFretes.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/U_Frete_CTRC_Nota.h"
#include "sales_invoices/U_Fretes_CTRC.h"
#include "sales_invoices/U_Fretes_CTRC_Detalhe.h"
#include "sales_invoices/U_Fretes_CTRC_Titulo.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace trelm::test {
namespace {

// Base of the window tests, and of the editor tests further down. It holds one browse window at a
// time over the freight data; tests act on the window by calling its handlers or clicking its
// buttons, and then read the outcome from the database.
class FretesJanelaTest : public FretesTest {
protected:
    // A test may replace the registered print windows; the next one finds them as they were.
    void SetUp() override
    {
        FretesTest::SetUp();
        // Kept by value, so whatever a test writes into the shared registry can be put back in
        // TearDown.
        janelas_ = sales_invoices::Janelas_Fretes();
    }
    void TearDown() override
    {
        // The window goes first because its queries work on the database world that the base
        // TearDown closes.
        janela_.reset();
        sales_invoices::Janelas_Fretes() = janelas_;
        FretesTest::TearDown();
    }
    // Opens the browse as a user finds it, with pending documents only, or with printed and
    // cancelled ones listed too. Seeded rows inserted before this call appear at once; those
    // inserted later need another FiltrarTipo.
    TF_Fretes_CTRC& abre(bool impressosTambem = true)
    {
        janela_ = std::make_unique<TF_Fretes_CTRC>();
        janela_->show();
        if (impressosTambem) {
            janela_->cbImpressos->setChecked(true);
            janela_->cbCancelados->setChecked(true);
            // Ticking the boxes from code is followed by an explicit filter, which is what reloads
            // the list.
            janela_->FiltrarTipo();
        }
        return *janela_;
    }
    dataset::Query& fretes() { return *janela_->Q_Fretes; }
    // Document numbers in the order of the list, so a position in this result is also the row in
    // the grid's model.
    QList<int> numeros()
    {
        QList<int> r;
        for (int i = 0; i < fretes().recordCount(); ++i)
            r << fretes().valueAt(i, QStringLiteral("NUMERO_CTRC")).toInt();
        return r;
    }
    // The first number given becomes the current document and all of them are selected. The order
    // matters to tests of actions that look at the current document only. Every number must be in
    // the list already, otherwise indexOf gives -1 and no row matches it. An empty list only
    // clears the selection.
    void seleciona(std::initializer_list<int> numerosCtrc)
    {
        // The document under the cursor is the first one; moving the cursor resets the selection.
        if (numerosCtrc.size() > 0)
            fretes().locate(QStringLiteral("NUMERO_CTRC"), *numerosCtrc.begin());
        auto* sel = janela_->DBGrid1->view()->selectionModel();
        // Moving the cursor has left a selection of its own, so it is cleared before the wanted
        // rows are added one by one.
        sel->clearSelection();
        for (int n : numerosCtrc)
            sel->select(janela_->Modelo->index(numeros().indexOf(n), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Reads the table and not the grid, giving number and state together, as in
    // "101P,102P,103I,104I".
    std::string situacoes() { return valor("select string_agg(numero_ctrc || situacao, ',' order by numero_ctrc) from trelm_pec.frete_ctrc"); }

    std::unique_ptr<TF_Fretes_CTRC> janela_;
    sales_invoices::JanelasFretes janelas_;
};

TEST_F(FretesJanelaTest, ListaPorSituacaoEBotoesDaLinha)
{
    // The company box is ordered by the text it shows, "(code) name": a name first in the
    // alphabet with a higher code comes after the others.
    db().adminExec("insert into trelm_fis.empresa (codigo_empresa, razao_social, uf) values (9, 'AAA PRIMEIRA PELO NOME', 'GO')");
    TF_Fretes_CTRC& j = abre(false);
    QList<int> empresas;
    for (int i = 0; i < j.DBLookupComboBox1->count(); ++i)
        empresas << j.DBLookupComboBox1->itemData(i).toInt();
    // Stops here with too few companies, since being last in the list would then prove nothing.
    ASSERT_GE(empresas.size(), 3);
    EXPECT_EQ(empresas.last(), 9);
    EXPECT_EQ(j.DBLookupComboBox1->itemText(empresas.size() - 1), QStringLiteral("( 09) AAA PRIMEIRA PELO NOME"));
    ASSERT_TRUE(j.Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), 9));
    EXPECT_EQ(j.Q_Empresa->fieldByName(QStringLiteral("UF")).asString(), QStringLiteral("GO"));
    // findField gives null for an absent column, so a missing one is reported by name and the loop
    // goes on to the next.
    for (const char* coluna : {"CIDADE", "RAMO_ATIVIDADE"})
        EXPECT_NE(j.Q_Empresa->findField(QString::fromLatin1(coluna)), nullptr) << coluna;
    // The text starts with the code padded with zeros, as in "( 09)", so ordering by text also
    // gives the order of the codes for the companies used here.
    EXPECT_TRUE(std::is_sorted(empresas.begin(), empresas.end()));
    // Opening the window ticks the pending box only, so 103 and 104, which are printed, stay out.
    EXPECT_EQ(numeros(), QList<int>({101, 102}));
    EXPECT_FALSE(j.b_liberar_emissao->isVisibleTo(&j)); // plain CTRC
    EXPECT_TRUE(j.B_Print->isEnabled());
    EXPECT_TRUE(j.B_Exclui->isEnabled());
    EXPECT_FALSE(j.B_Cancelar->isEnabled());
    j.cbPendentes->setChecked(false);
    j.FiltrarTipo();
    EXPECT_TRUE(numeros().isEmpty()); // no box ticked lists nothing
    j.cbImpressos->setChecked(true);
    j.FiltrarTipo();
    // The buttons now follow a printed current row: it can be cancelled, but neither printed again
    // nor deleted, the reverse of the pending row checked above.
    EXPECT_EQ(numeros(), QList<int>({103, 104}));
    EXPECT_FALSE(j.B_Print->isEnabled());
    EXPECT_FALSE(j.B_Exclui->isEnabled());
    EXPECT_TRUE(j.B_Cancelar->isEnabled());
    EXPECT_TRUE(j.SpeedButton1->isEnabled());
    // Printed rows in black, pending in blue.
    j.DBGrid1->view()->selectionModel()->clearSelection();
    EXPECT_EQ(j.Modelo->data(j.Modelo->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
}

// The list carries the carrier's and the driver's data a configured printout reads.
TEST_F(FretesJanelaTest, TransportadoraEMotoristaNaLista)
{
    // The carrier's phone and the driver's CPF, RG and phone are stored only in the entity rows 30
    // and 31, so they reach the list only if it joins through id_entidade. The licence number
    // comes from the employee. The document with id 2 is the one numbered 102.
    db().adminExec("insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, fone) values"
                   " (30, 30, 'TRANSPORTES RAPIDO', '44.444.444/0001-44', null, '6233330000'),"
                   " (31, 31, 'JOAO MOTORISTA', '111.222.333-44', 'RG 55', '62999990000');"
                   "insert into trelm_ven.transportadora (sequencial_transportadora, razao_social, endereco, cidade, cgc, id_entidade)"
                   " values (5, 'TRANSPORTES RAPIDO', 'RUA C 30', 'ANAPOLIS', '44.444.444/0001-44', 30);"
                   "insert into trelm_rh.funcionario (codigo_funcionario, nome, numero_cnh, id_entidade) values (901, 'JOAO MOTORISTA', 'CNH77', 31);"
                   "update trelm_pec.frete_ctrc set transportadora = 5, codigo_motorista = 901 where id_frete_ctrc = 2;");
    // Opened after the inserts, so the first load already reads the joined data.
    abre();
    ASSERT_TRUE(fretes().locate(QStringLiteral("NUMERO_CTRC"), 102));
    QStringList lidos;
    for (const char* c : {"RAZAO_SOCIAL_TRANSPORTADORA", "ENDERECO_TRANSPORTADORA", "CIDADE_TRANSPORTADORA", "CNPJ_TRANSPORTADORA",
                          "FONE_TRANSPORTADORA", "NOME_MOTORISTA", "CNH_MOTORISTA", "CPF_MOTORISTA", "RG_MOTORISTA", "FONE_MOTORISTA"})
        lidos << fretes().fieldByName(QString::fromLatin1(c)).asString();
    EXPECT_EQ(lidos.join(QLatin1Char('|')), QStringLiteral("TRANSPORTES RAPIDO|RUA C 30|ANAPOLIS|44.444.444/0001-44|6233330000|"
                                                           "JOAO MOTORISTA|CNH77|111.222.333-44|RG 55|62999990000"));
}

TEST_F(FretesJanelaTest, ExclusaoDosSelecionadosNumaTransacao)
{
    TF_Fretes_CTRC& j = abre();
    // The trigger refuses only the document with id 5, numbered 105, so a deletion of two
    // documents fails on one of them while the other could have gone.
    db().adminExec("insert into trelm_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, data_emissao) values (5, 1, 105, current_date);"
                   "create function public.recusa_h() returns trigger language plpgsql as $$ begin"
                   " if old.id_frete_ctrc = 5 then raise exception 'documento preso'; end if; return old; end $$;"
                   "create trigger recusa before delete on trelm_pec.frete_ctrc for each row execute function public.recusa_h();");
    // Document 105 was inserted behind the open window and must be listed before it can be
    // selected.
    j.FiltrarTipo();
    {
        ScriptedDialogs d;
        d.yes(QStringLiteral("Deseja excluir registro?"));
        seleciona({102, 105});
        // The database error has to reach the caller; swallowing it would hide that nothing was
        // deleted.
        EXPECT_ANY_THROW(j.ExcluirFretes());

    }
    EXPECT_EQ(valor("select count(*) from trelm_pec.frete_ctrc where id_frete_ctrc in (2, 5)"), "2"); // rolled back
    {
        ScriptedDialogs d;
        d.yes().ok(QStringLiteral("Somente conhecimentos pendentes"));
        // One printed document among the selected ones refuses the whole request: 102 is pending
        // and could be deleted alone, yet it stays as well.
        seleciona({102, 103});
        j.ExcluirFretes();
    }
    EXPECT_EQ(valor("select count(*) from trelm_pec.frete_ctrc where id_frete_ctrc in (2, 3)"), "2");
    db().adminExec("drop trigger recusa on trelm_pec.frete_ctrc;");
    ScriptedDialogs d;
    d.yes();
    // Both are pending and the trigger is gone, so the same command now deletes the two together.
    seleciona({101, 102});
    j.ExcluirFretes();
    EXPECT_EQ(valor("select count(*) from trelm_pec.frete_ctrc where id_frete_ctrc in (1, 2)"), "0");
    EXPECT_EQ(valor("select count(*) from trelm_pec.frete_ctrc_nota"), "0"); // carried invoices go with it
}

TEST_F(FretesJanelaTest, CancelamentoVoltaParaPendenteELiberacaoParaAlteracao)
{
    TF_Fretes_CTRC& j = abre();
    {
        ScriptedDialogs d;
        // The question comes before the selection is looked at, so even with nothing selected the
        // user confirms first and is then told to select.
        d.yes(QStringLiteral("Deseja Realmente Cancelar o CTRC ???")).ok(QStringLiteral("selecionar o(s) frete(s)"));
        j.DBGrid1->view()->selectionModel()->clearSelection();
        j.B_CancelarClick();
    }
    {
        ScriptedDialogs d;
        d.yes();
        seleciona({103});
        j.B_CancelarClick();
    }
    EXPECT_EQ(situacoes(), "101P,102P,103C,104I");
    {
        ScriptedDialogs d;
        // Returning to pending works from the cancelled state that the step above left in 103, and
        // it marks the document as changed (alterado = 1).
        d.yes(QString::fromUtf8("Deseja Voltar o Frete para a Situação Pendente ???"));
        seleciona({103});
        j.B_LiberaClick();
    }
    EXPECT_EQ(situacoes(), "101P,102P,103P,104I");
    EXPECT_EQ(valor("select alterado from trelm_pec.frete_ctrc where id_frete_ctrc = 3"), "1");
    // Release for change stops at the first authorised document; those before keep their change.
    db().adminExec("update trelm_pec.frete_ctrc set liberado = 1, situacao = 'I' where id_frete_ctrc in (1, 2);"
                   "update trelm_pec.frete_ctrc set situacao_cte = 'A' where id_frete_ctrc = 2;");
    // The rows were updated directly in the table, so the window has to read the new states before
    // acting on them.
    j.FiltrarTipo();
    ScriptedDialogs d;
    d.yes(QString::fromUtf8("Deseja Liberar o Frete para alteração ???")).ok(QString::fromUtf8("já está autorizado"));
    // The selection runs 101, 102, 104, with the authorised one in the middle, so the result shows
    // both what happened before the stop and what was left after it.
    seleciona({101, 102, 104});
    // The same button serves two purposes: for documents already released it asks to release them
    // for change, while for the unreleased ones of a later test it releases them for issue.
    j.b_liberar_emissaoClick();

    // State and release flag side by side: 1 went back to pending and unreleased ("P0"), 2 stopped
    // the run, and 4, which comes after it, was not reached.
    EXPECT_EQ(valor("select string_agg(id_frete_ctrc || situacao || liberado, ',' order by id_frete_ctrc) from trelm_pec.frete_ctrc where id_frete_ctrc in (1, 2, 4)"),
              "1P0,2I1,4I1");
}

TEST_F(FretesJanelaTest, DadosDoTituloNaImpressao)
{
    TF_Fretes_CTRC& j = abre();
    // Document 1: affiliate (its sender is company 2, the title supplier too). The dialog cancelled stops the print.
    {
        ScriptedDialogs d;
        // A result of 0 closes the title dialog as cancelled. The document must remain pending,
        // since the print only goes on with accepted title data.
        d.modalResult(0, QStringLiteral("F_Fretes_CTRC_Titulo")).ok(QStringLiteral("Processo Cancelado!"));
        seleciona({101});
        j.B_PrintClick();
    }
    EXPECT_EQ(situacoes(), "101P,102P,103I,104I");
    // Accepted without a cost object while the cargo nature includes the payable: refused.
    {
        ScriptedDialogs d;
        // The OK handler is called with the cost object still empty, so the refusal comes from the
        // dialog's own check.
        d.modal([](QDialog& w) { static_cast<TF_Fretes_CTRC_Titulo&>(w).B_OKClick(); }).ok(QStringLiteral("Objeto de custo"));
        seleciona({101});
        j.B_PrintClick();
    }
    EXPECT_EQ(situacoes(), "101P,102P,103I,104I");
    // With the data: printed, with its incoming note and payable; the built-in form goes to the print dialog.
    db().adminExec("insert into trelm_ger.objeto_custo (codigo_objeto_custo, descricao) values (7, 'FRETES');"
                   "insert into trelm_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) values (300, 'FRETE', 1, 1);");
    ScriptedDialogs d;
    // Edit1 takes the cost object of the payable and Edit5 its account, as the query at the end
    // confirms with 7 and 300. The second scripted dialog is the print setup, again closed with 0.
    d.modal([](QDialog& w) {
         auto& t = static_cast<TF_Fretes_CTRC_Titulo&>(w);
         t.Edit1->setText(QStringLiteral("7"));
         t.Edit5->setText(QStringLiteral("300"));
         t.B_OKClick();
     }).modalResult(0, QStringLiteral("F_ImpressaoMatricial"));
    seleciona({101});
    j.B_PrintClick();
    // The document counts as printed although the print setup was closed with 0: the state does
    // not depend on what the user does in that dialog.
    EXPECT_EQ(situacoes(), "101I,102P,103I,104I");
    // Inner joins on both keys, so the count is 1 only if the payable and the incoming note were
    // created and linked to the document.
    EXPECT_EQ(valor("select count(*) from trelm_pec.frete_ctrc f join trelm_fin.titulo_pagar t on t.sequencial_titulo_pagar ="
                    " f.sequencial_titulo_pagar join trelm_mat.nota_entrada n on n.sequencial_nota_entrada = f.sequencial_nota_entrada"
                    " where f.id_frete_ctrc = 1 and t.codigo_objeto_custo = 7 and t.codigo_empenho = 300"),
              "1");
}

TEST_F(FretesJanelaTest, VisualizacaoSemGeracaoEFornecedorNaoConfigurado)
{
    TF_Fretes_CTRC& j = abre();
    QObject* recebido = nullptr;
    // The routine keeps a reference to a local variable of this test, so it must be unregistered
    // before the test ends, which the empty function below does.
    sales_invoices::RegistraRotinaImpressao(QStringLiteral("CTRC_LOJA"), [&](QObject* a) { recebido = a; });
    // The configured name has blanks around it and still has to match the registered one. It is
    // set after the window was opened, so it must be read when the button is clicked.
    db().adminExec("update trelm.config_trelm set imprime_ctrc = ' CTRC_LOJA ';");
    seleciona({101});
    j.B_VisualizaClick();
    // The routine receives the browse window itself, from which it can reach the current document.
    // Viewing leaves the states alone and creates no payable.
    EXPECT_EQ(recebido, &j);
    EXPECT_EQ(situacoes(), "101P,102P,103I,104I");
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_pagar"), "0");
    sales_invoices::RegistraRotinaImpressao(QStringLiteral("CTRC_LOJA"), {});
    // Without the title supplier the print stops with its warning (no title data needed here).
    db().adminExec("update trelm_ven.parametros set fornecedor_titulo_frete = null, gerar_receber_frete_terceiro = 0 where codigo_empresa = 1;");
    ScriptedDialogs d;
    d.ok(QString::fromUtf8("Fornecedor Nota/Título não Configurado!"));
    seleciona({102});
    j.B_PrintClick();
    // The heading is checked apart from the text because the script above matches only the
    // message.
    EXPECT_EQ(d.records().front().title, QString::fromUtf8("Atenção"));
    EXPECT_EQ(situacoes(), "101P,102P,103I,104I");
}

TEST_F(FretesJanelaTest, VisualizaEORelatorioDoManifestoSoMostramNaTela)
{
    // Document 103 (printed) carries manifest 5 with one invoice; document 104 has none.
    db().adminExec("insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie,"
                   " data_emissao, codigo_cliente, valor_total) values (901, 1, 'F', 715, 'NF', '1', current_date, 10, 100);"
                   "insert into trelm_pec.manifesto_carga (id_manifesto_carga, numero_manifesto, situacao, codigo_empresa, id_frete_ctrc)"
                   " values (1, 5, 'G', 1, 3), (2, 6, 'G', 1, 4);"
                   "insert into trelm_pec.item_manifesto_carga (id_item_manifesto_carga, id_manifesto_carga, sequencial_nota_saida)"
                   " values (1, 1, 901);");
    TF_Fretes_CTRC& j = abre();
    QStringList vistos;
    // Stands in for the preview window and notes title, number of pages and whether printing is
    // offered, as in "Emissão dos Fretes 2 0" for two pages with no printing.
    report::MatrixPrinter::setPreviewHandler([&](const report::MatrixPrinter& rd, bool podeImprimir) {
        vistos << QStringLiteral("%1 %2 %3").arg(rd.title).arg(rd.pageCount()).arg(podeImprimir);
        return false;
    });
    int enviados = 0;
    // Counts each request for the print setup and answers false, so the test can show that viewing
    // makes none.
    report::MatrixPrinter::setSetupHandler([&](const report::MatrixPrinter&, report::MatrixTarget&) { return ++enviados, false; });
    // Both handlers are shared by the whole program and refer to locals of this test, so the guard
    // removes them on every way out of it.
    const auto restaura = qScopeGuard([] {
        report::MatrixPrinter::setPreviewHandler({});
        report::MatrixPrinter::setSetupHandler({});
    });
    seleciona({103, 104});
    // Two selected documents give a single preview of two pages, not one preview for each
    // document.
    j.B_VisualizaClick();
    EXPECT_EQ(vistos, QStringList{QString::fromUtf8("Emissão dos Fretes 2 0")}) << "a preview that only shows, one page each";
    EXPECT_EQ(enviados, 0);
    // Each document is selected alone, so the two clicks can be told apart: 103 adds one preview
    // of one page, and 104, whose manifest is empty, adds none.
    for (int documento : {103, 104}) {
        seleciona({documento});
        j.SpeedButton2->click();
    }
    EXPECT_EQ(vistos.size(), 2) << "the report of the document without invoices shows nothing";
    EXPECT_TRUE(vistos.last().endsWith(QLatin1String(" 1 0"))) << "the conference report offers no printing";
    EXPECT_EQ(enviados, 0);
    // Both manifests start as 'G' and end as 'I', including the empty one that showed no report.
    EXPECT_EQ(valor("select string_agg(situacao, ',' order by id_manifesto_carga) from trelm_pec.manifesto_carga"), "I,I");
}

TEST_F(FretesJanelaTest, LiberacaoParaEmissao)
{
    // With utiliza_cte on, the release button is shown, whereas the first test of this class finds
    // it hidden. The setting is in place before the window opens.
    db().adminExec("update trelm_ven.parametros set utiliza_cte = 1, identificacao_ambiente_cte = 2 where codigo_empresa = 1;");
    TF_Fretes_CTRC& j = abre();
    EXPECT_TRUE(j.b_liberar_emissao->isVisibleTo(&j));
    {
        ScriptedDialogs d;
        d.ok(QString::fromUtf8("não há notas transportadas cadastradas"));
        // Document 102 has no carried invoice yet, so the release is refused; the insert below
        // gives it one.
        seleciona({102});
        j.b_liberar_emissaoClick();
    }
    // Document 3 needs no title data once the company bills no third-party freight: nothing changes.
    db().adminExec("update trelm_ven.parametros set gerar_receber_frete_terceiro = 0 where codigo_empresa = 1;"
                   "insert into trelm_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf) values (3, 3, '55'), (2, 2, '55');");
    seleciona({103});
    j.b_liberar_emissaoClick();
    EXPECT_EQ(valor("select liberado from trelm_pec.frete_ctrc where id_frete_ctrc = 3"), "0");
    // Document 1 (affiliate) with document 2 also selected: only the document under the cursor is released and generated.
    db().adminExec("insert into trelm_ger.objeto_custo (codigo_objeto_custo, descricao) values (7, 'FRETES');"
                   "insert into trelm_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) values (300, 'FRETE', 1, 1);");
    ScriptedDialogs d;
    d.modal([](QDialog& w) {
        auto& t = static_cast<TF_Fretes_CTRC_Titulo&>(w);
        // Document 101 belongs to an affiliate, so releasing it asks for the data of the payable,
        // just as printing it does.
        t.Edit1->setText(QStringLiteral("7"));
        t.Edit5->setText(QStringLiteral("300"));
        t.B_OKClick();
    });
    // 101 comes first and is therefore the current document; 102 is selected beside it only to
    // show that it isn't touched.
    seleciona({101, 102});
    j.b_liberar_emissaoClick();
    // Each entry joins id, release flag, CT-e state and whether a payable is linked: "1:1Dtrue" is
    // released with its payable, "2:0Dfalse" is unchanged. The CT-e state stays 'D' in both.
    EXPECT_EQ(valor("select string_agg(id_frete_ctrc || ':' || liberado || situacao_cte || (sequencial_titulo_pagar is not null)::text, ','"
                    " order by id_frete_ctrc) from trelm_pec.frete_ctrc where id_frete_ctrc in (1, 2)"),
              "1:1Dtrue,2:0Dfalse");
}

TEST_F(FretesJanelaTest, DialogoDoTituloPaineisPropostasEVerificacoes)
{
    TF_Fretes_CTRC& j = abre();
    // The proposals have two sources that disagree on purpose: the company suggests payable
    // account 300, the cargo nature suggests 403 with cost object 9. Receivable account 401 is for
    // the region "DE" and 402 for the other one; 402 is inactive, so proposing it raises a
    // warning.
    db().adminExec("update trelm_ven.parametros set objeto_custo_receber_frete = 8, especie_cobranca_frete = 2,"
                   " empenho_receber_de_frete = 401, empenho_receber_fe_frete = 402, empenho_frete = 300 where codigo_empresa = 1;"
                   "insert into trelm_ger.objeto_custo (codigo_objeto_custo, descricao) values (7, 'FRETES'), (8, 'VENDAS'), (9, 'CARGA');"
                   "insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao) values (2, 'BOLETO');"
                   "insert into trelm_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) values"
                   " (300, 'FRETE', 1, 1), (401, 'FRETE DE', 1, 1), (402, 'FRETE FE', 0, 1), (403, 'CARGA', 1, 1);"
                   "update trelm_pec.natureza_carga set codigo_empenho_pagar = 403, objeto_custo_pagar = 9 where id_natureza_carga = 1;");
    seleciona({101});
    // Each set of conditions gives its own mix of panels: an affiliate has only the payable, a
    // third party only the receivable, and the configured case both, which makes the dialog
    // tallest at 399.
    struct Caso {
        const char* nome;
        sales_invoices::CondicoesTitulo c;
        bool pagar, receber;
        const char* legenda;
        int altura;
    } casos[] = {
        {"coligada", {true, false, false}, true, false, "Nota de Entrada", 242},
        {"configurado", {false, false, true}, true, true, "Título a Pagar", 399},
        {"terceiros", {false, true, false}, false, true, "Título a Pagar", 239},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedDialogs d;
        // Scripted before the dialog exists, because the inactive proposed account already raises
        // its warning while the dialog is being built.
        d.answer(ui::mrOk, QStringLiteral("Empenho Desativado!!")); // the proposed receivable account 402
        TF_Fretes_CTRC_Titulo t(j, c.c);
        // The dialog is never shown here, so plain visibility would be false for both panels;
        // isVisibleTo tells whether a panel would appear along with the dialog.
        EXPECT_EQ(t.GroupPagar->isVisibleTo(&t), c.pagar);
        EXPECT_EQ(t.GroupReceber->isVisibleTo(&t), c.receber);
        EXPECT_EQ(t.GroupPagar->title(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(t.Altura, c.altura);
        // Proposals: the sender (GO, not region "DE") takes the other region's account; fixed codes locked.
        EXPECT_EQ(t.Edit4->text(), QStringLiteral("402"));
        EXPECT_EQ(t.Edit2->text(), QStringLiteral("8"));
        EXPECT_EQ(t.Edit3->text(), QStringLiteral("2"));
        // The cargo nature wins over the company: 403 and not 300, and the field is locked since
        // the code is fixed by the nature. The receivable's cost object, which comes from the
        // company, can still be edited.
        EXPECT_EQ(t.Edit5->text(), QStringLiteral("403"));
        EXPECT_FALSE(t.Edit5->isEnabled());
        EXPECT_EQ(t.Edit1->text(), QStringLiteral("9"));
        EXPECT_FALSE(t.Edit1->isEnabled());
        EXPECT_TRUE(t.Edit2->isEnabled());
        EXPECT_EQ(t.LabelContaReceber->text(), QStringLiteral("Empenho"));
    }
    // A due date of today is refused against the server clock; tomorrow passes.
    ScriptedDialogs d;
    d.ok(QStringLiteral("Empenho Desativado!!")).ok(QString::fromUtf8("Data Inválida para o Vencimento"));
    TF_Fretes_CTRC_Titulo t(j, {false, false, true});
    // Replaces the clock the dialog asks for the current date, so "today" is fixed and the check
    // does not depend on the day the test runs.
    t.relogio = [] { return QDateTime(QDate(2026, 5, 4), QTime(8, 30)); };
    t.Vencimento_Receber->setDate(QDate(2026, 5, 4));
    // Leaving the field runs the check: a due date equal to the clock's day is refused even though
    // that day isn't over.
    t.VencimentoExit(t.Vencimento_Receber);
    t.Vencimento_Receber->setDate(QDate(2026, 5, 5));
    t.VencimentoExit(t.Vencimento_Receber);
    // Both warnings were used, one on opening and one for the date of today; the second date
    // needed none.
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(FretesJanelaTest, ContaComUmObjetoDeCustoNoPlanoUnificado)
{
    TF_Fretes_CTRC& j = abre();
    // With the unified chart on, the account is looked up among the accounting accounts. Account
    // 500 requires a cost object and has exactly one linked, number 7, which leaves the user
    // nothing to choose.
    db().adminExec("update trelm.config_trelm set plano_contas_unificado = 1;"
                   "insert into trelm_ger.objeto_custo (codigo_objeto_custo, descricao) values (7, 'FRETES');"
                   "insert into trelm_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) values (500, 'RECEITA FRETE', 1, 0);"
                   "insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, possui_centro_custo) values (90, 1, 500, 1);"
                   "insert into trelm_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo, conta) values (90, 7, 500);");
    seleciona({101});
    ScriptedDialogs d;
    d.ok(QString::fromUtf8("Conta Contábil não ativada para Financeiro!!"));
    TF_Fretes_CTRC_Titulo t(j, {false, false, true});
    EXPECT_EQ(t.LabelContaReceber->text(), QString::fromUtf8("Conta Contábil"));
    t.Edit4->setText(QStringLiteral("500"));
    // "R" stands for the receivable side. The scripted warning about the account does not keep its
    // cost object from being filled in, and the field is then locked.
    t.ContaExit(QStringLiteral("R"));
    EXPECT_EQ(t.Edit2->text(), QStringLiteral("7"));
    EXPECT_TRUE(t.Edit2->isReadOnly());
    EXPECT_EQ(t.DescricaoObjetoReceber->text(), QStringLiteral("FRETES"));
}

TEST_F(FretesJanelaTest, ListasDoTituloComecamPelaPalavraNaColunaPropria)
{
    // Unified chart: account 500 of the company links cost objects 7 and 8, account 501 is of its
    // head company 2, account 502 of an unrelated company 3, account 503 is a parent (of 5031) and
    // takes no entries; cost object 9 is linked to none.
    TF_Fretes_CTRC& j = abre();
    // Each row that must not be found differs from a good one in a single point: object 9 starts
    // with the word but is not linked, species 3 has the word but not at its start, 502 is of
    // another company and 503 has an account below it.
    db().adminExec("update trelm.config_trelm set plano_contas_unificado = 1;"
                   "insert into trelm_fis.filial (codigo_empresa, codigo_empresa_filial) values (2, 1);"
                   "insert into trelm_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values (1, 'RECEITAS', 'R');"
                   "insert into trelm_ger.objeto_custo (codigo_objeto_custo, descricao) values (7, 'FRETES'), (8, 'FRETE CARGA'), (9, 'FRETE AVULSO');"
                   "insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao) values (2, 'BOLETO'), (3, 'CARTEIRA BOLETO');"
                   "insert into trelm_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho) values"
                   " (500, 'RECEITA FRETE', 1, 1, 1), (501, 'RECEITA MATRIZ', 1, 1, 1), (502, 'RECEITA OUTRA', 1, 1, 1),"
                   " (503, 'RECEITA AGRUPADORA', 1, 1, 1);"
                   "insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, possui_centro_custo, ativo,"
                   " financeiro, conta_pai) values (90, 1, 500, 1, 1, 1, null), (91, 2, 501, 1, 1, 1, null), (92, 3, 502, 1, 1, 1, null),"
                   " (93, 1, 503, 0, 1, 1, null), (94, 1, 5031, 0, 1, 1, 503);"
                   "insert into trelm_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo, conta) values"
                   " (90, 7, 500), (90, 8, 500);");
    seleciona({101});
    TF_Fretes_CTRC_Titulo t(j, {false, false, true});
    // Account 500 must be in the field before the first list opens, because the cost objects
    // offered are those linked to that account.
    t.Edit4->setText(QStringLiteral("500"));
    struct Caso {
        QToolButton* botao;
        const char* coluna;
        const char* palavra;
        QStringList achados; // the first column of the rows found
        QLineEdit* edit;
        const char* escolhido;
    } casos[] = {
        {t.BotaoObjetoReceber, "Descrição", "FRETE", {QStringLiteral("7"), QStringLiteral("8")}, t.Edit2, "7"},
        {t.BotaoEspecie, "Descrição", "BOLETO", {QStringLiteral("2")}, t.Edit3, "2"},
        {t.BotaoContaReceber, "Descrição", "RECEITA", {QStringLiteral("RECEITA FRETE"), QStringLiteral("RECEITA MATRIZ")}, t.Edit4, "500"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        ScriptedDialogs d;
        // The step runs while the click further down is still waiting for the list to close, so it
        // has to be scripted beforehand.
        d.modal([&](QDialog& w) {
            // Casting to a reference throws if another kind of dialog opens, instead of reading
            // the wrong window as a search list.
            auto& p = dynamic_cast<TF_PesquisaGlobal2&>(w);
            EXPECT_EQ(p.ComboBox1->currentText(), QString::fromUtf8(c.coluna));
            EXPECT_EQ(p.ComboBox2->currentText(), QStringLiteral("Iniciado"));
            p.Word_Search->setText(QString::fromLatin1(c.palavra));
            p.Pesquisa();
            QStringList achados;
            for (int i = 0; i < p.Query.recordCount(); ++i)
                achados << p.Query.valueAt(i, 0).toString();
            EXPECT_EQ(achados, c.achados);
            // Takes the row the cursor is on after the search, which is the first one: 7, 2 and
            // account 500 are the codes expected back.
            p.B_Ok->click();
        });
        c.botao->click();
        // The checks inside the step run only if the list really opened, so a script left over has
        // to count as a failure.
        EXPECT_EQ(d.remaining(), 0);
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.escolhido));
    }
}

// ---- editor ----

class FretesEditorTest : public FretesJanelaTest {
protected:
    // Adds what the editor looks up: two prices of different type and toll, cities and a CFOP. The
    // existing documents get both cities and the CFOP because a save refuses a document without
    // them, and some tests change and save those documents.
    void SetUp() override
    {
        FretesJanelaTest::SetUp();
        db().adminExec("insert into trelm_pec.preco_frete (id_preco_frete, codigo_empresa, complemento_cidade, tipo_frete, valor_frete, valor_pedagio)"
                       " values (1, 1, 'GOIANIA', 2, 98.76, 15), (2, 1, 'ANAPOLIS', 1, 50, 7);"
                       "insert into trelm_pec.natureza_carga (id_natureza_carga, descricao, situacao) values (3, 'MIUDOS', 'A');"
                       "insert into trelm_fin.cidade (id_cidade, descricao, uf) values (1, 'GOIANIA', 'GO'), (2, 'SAO PAULO', 'SP');"
                       "insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao) values (6352, 'FRETE', 'S');"
                       "update trelm_pec.frete_ctrc set id_cidade_coleta = 1, id_cidade_entrega = 2, codigo_natureza_operacao = 6352;");
    }
    // The editor the next new or change command shows runs `passo`.
    static void editor(ScriptedDialogs& d, std::function<void(TF_Fretes_CTRC_Detalhe&)> passo)
    {
        // The step is copied into the script, since it runs only later, when a command of the
        // browse shows the editor.
        d.modal(
            [passo](QDialog& w) {
                auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(w);
                passo(e);
                // Ends the modal window if the step left it open. With changes not yet saved the
                // exit asks a question, which the test must have scripted, usually answered with
                // no().
                if (w.isVisible())
                    e.B_SairClick();
            },
            QStringLiteral("F_Fretes_CTRC_Detalhe"));
    }
    // The editor has no dataset of its own for the document: it works on the current row of the
    // browse's query, and the helpers read and write there.
    static QVariant campo(TF_Fretes_CTRC_Detalhe& e, const char* c) { return e.Fretes().Q_Fretes->fieldByName(QString::fromLatin1(c)).value(); }
    // Writes straight into the field, passing by the edit widgets and their exit events. A test
    // must therefore call the matching exit method when it wants the calculation or lookup that
    // follows.
    static void poe(TF_Fretes_CTRC_Detalhe& e, const char* c, const QVariant& v)
    {
        dataset::Query& q = *e.Fretes().Q_Fretes;
        // A new document is already being inserted and must stay in that state; only a row at rest
        // is put into edit.
        if (q.state() == dataset::State::Browse)
            q.edit();
        q.fieldByName(QString::fromLatin1(c)).setValue(v);
    }
};

TEST_F(FretesEditorTest, DocumentoNovoPrecoValoresECfop)
{
    abre();
    ScriptedDialogs d;
    editor(d, [](TF_Fretes_CTRC_Detalhe& e) {
        EXPECT_EQ(campo(e, "NUMERO_CTRC").toInt(), 1);
        EXPECT_EQ(campo(e, "SERIE").toString(), QStringLiteral("U"));
        EXPECT_EQ(campo(e, "TIPO_PRECO").toInt(), 3);
        EXPECT_EQ(campo(e, "QUEMPAGA").toInt(), 0);
        EXPECT_EQ(campo(e, "SITUACAO_CTE").toString(), QStringLiteral("D"));
        EXPECT_EQ(campo(e, "LIBERADO").toInt(), 0);
        // The first price chosen after showing keeps the toll typed; a later change copies the price's.
        poe(e, "PESO_FRETE", 1234.5);
        poe(e, "VALOR_PEDAGIO", 3);
        poe(e, "ALIQUOTA", 12);
        poe(e, "ID_PRECO_FRETE", 1);
        // The price is per thousand of weight: 1234.5 x 98.76 / 1000 = 121.919, rounded to 121.92.
        // With the typed toll of 3 the base is 124.92, and 12% of it is 14.9904, which is kept
        // unrounded.
        e.PrecoFreteExit();
        EXPECT_EQ(campo(e, "TIPO_PRECO").toInt(), 2); // "Farinha"
        EXPECT_DOUBLE_EQ(campo(e, "VALOR_SUBTOTAL").toDouble(), 121.92);
        EXPECT_DOUBLE_EQ(campo(e, "VALOR_PEDAGIO").toDouble(), 3);
        EXPECT_DOUBLE_EQ(campo(e, "BASE_CALCULO").toDouble(), 124.92);
        EXPECT_NEAR(campo(e, "VALOR_ICMS").toDouble(), 14.9904, 1e-9);
        // Entering the field comes before the change, as it would for a user, so the exit can tell
        // that the price is another one. The second price then brings its own toll of 7 and its
        // type 1.
        e.PrecoFreteEnter();
        poe(e, "ID_PRECO_FRETE", 2);
        e.PrecoFreteExit();
        EXPECT_DOUBLE_EQ(campo(e, "VALOR_PEDAGIO").toDouble(), 7);
        EXPECT_EQ(campo(e, "TIPO_PRECO").toInt(), 1);
        // A changed base carries the tax with it.
        poe(e, "VALOR_OUTROS", 10);
        // 1234.5 x 50 / 1000 = 61.725 is stored as 61.72; with the toll of 7 and the other charges
        // of 10 the base is 78.72 and the tax 9.4464.
        e.Calcula_Total();
        EXPECT_NEAR(campo(e, "VALOR_ICMS").toDouble(), (61.72 + 7 + 10) * 0.12, 1e-9);
        // CFOP by the UF pair when the cargo nature changes; not when it returns to the first value.
        poe(e, "ID_ENTIDADE_REMETENTE", 20);
        // Leaving sender and recipient fills in their UFs, here GO and SP, which the CFOP lookup
        // needs; both exits must run before the cargo nature is left.
        e.RemetenteExit();
        poe(e, "ID_ENTIDADE_DESTINATARIO", 21);
        e.DestinatarioExit();
        EXPECT_EQ(campo(e, "UF_DESTINATARIO").toString(), QStringLiteral("SP"));
        poe(e, "ID_NATUREZA_CARGA", 1);
        e.NaturezaCargaExit();
        EXPECT_EQ(campo(e, "CODIGO_NATUREZA_OPERACAO").toInt(), 6352);
        poe(e, "CODIGO_NATUREZA_OPERACAO", QVariant());
        poe(e, "ID_NATUREZA_CARGA", QVariant());
        // An empty cargo nature is refused by an Abort after its message. The field began empty,
        // so this is also the return to the first value, and the CFOP just cleared must stay
        // empty.
        EXPECT_THROW(e.NaturezaCargaExit(), platform::Abort);
        EXPECT_TRUE(campo(e, "CODIGO_NATUREZA_OPERACAO").isNull());
        // Remarks: the standard remark as a new line, refused from 93 characters on.
        e.InsereObservacaoPadrao();
        // With nothing typed before, the standard remark goes in alone, without a line break in
        // front.
        EXPECT_EQ(campo(e, "OBSERVACAO").toString(), QStringLiteral("FRETE CONFORME CONTRATO"));
        poe(e, "OBSERVACAO", QString(93, QLatin1Char('X')));
        e.InsereObservacaoPadrao();
        EXPECT_EQ(campo(e, "OBSERVACAO").toString().size(), 93);
        // The remark keeps 200 characters, what the table holds; the species is typed in capitals.
        e.OBSERVACAO->setPlainText(QString(210, QLatin1Char('Y')));
        EXPECT_EQ(e.OBSERVACAO->toPlainText().size(), 200);
        QLineEdit* especie = e.Campos.value(QStringLiteral("ESPECIE"));
        especie->clear();
        // Typed key by key so that the text passes through the widget's own conversion to
        // capitals.
        QTest::keyClicks(especie, QStringLiteral("caixas"));
        EXPECT_EQ(especie->text(), QStringLiteral("CAIXAS"));
    });
    d.ok(QString::fromUtf8("A Natureza da Carga é de preenchimento Obrigatório!"))
        .ok(QString::fromUtf8("Não há espaço suficiente"))
        .no(); // closing without saving
    // Up to here everything was only scripted; this command opens the new document and runs the
    // step inside it.
    janela_->B_NovoClick();
    // The message could be missing while the Abort still came, so its text is looked for among the
    // dialogs shown.
    EXPECT_TRUE(d.texts().contains(QString::fromUtf8("A Natureza da Carga é de preenchimento Obrigatório!")));
}

TEST_F(FretesEditorTest, PlacaDigitadaNosDoisFormatosGuardadaSemOEspaco)
{
    abre();
    ScriptedDialogs d;
    editor(d, [](TF_Fretes_CTRC_Detalhe& e) {
        e.activateWindow();
        // The plate reaches the field when the widget loses focus, and focus events need an active
        // window, which the offscreen platform does not give by itself.
        QApplication::setActiveWindow(&e);
        QLineEdit* placa = e.Campos.value(QStringLiteral("PLACA"));
        const std::pair<const char*, const char*> casos[] = {{"abc1234", "ABC1234"}, {"ABC1D23", "ABC1D23"}};
        for (const auto& [digitado, guardado] : casos) {
            placa->setFocus();
            QApplication::processEvents();
            // Selects the previous text, so the second plate replaces the first instead of being
            // added to it.
            QTest::keyClick(placa, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(placa, QString::fromLatin1(digitado));
            // Moving on with Tab is what stores the plate, in capitals and as seven characters
            // with no space: "abc1234" becomes "ABC1234".
            QTest::keyClick(placa, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(campo(e, "PLACA").toString(), QString::fromLatin1(guardado)) << digitado;
        }
    });
    d.no(); // closing without saving
    janela_->B_NovoClick();
}

TEST_F(FretesEditorTest, ValidacaoEmOrdemEGravacao)
{
    // A standard remark of 120 characters, long enough for the typed text plus the remark to pass
    // the limit of 200.
    db().adminExec("update trelm_ven.parametros set observacao_ctrc = repeat('P', 120) where codigo_empresa = 1;");
    abre();
    ScriptedDialogs d;
    editor(d, [](TF_Fretes_CTRC_Detalhe& e) {
        // From SP to GO: no CFOP is proposed for the pair.
        poe(e, "ID_ENTIDADE_REMETENTE", 21);
        e.RemetenteExit();
        poe(e, "ID_ENTIDADE_DESTINATARIO", 20);
        e.DestinatarioExit();
        // The save stops at the first missing field, shows its message and turns to the page that
        // holds it. Filling one field at a time exposes the order: cargo nature, place of
        // collection, then CFOP.
        EXPECT_THROW(e.Grava(), platform::Abort);
        EXPECT_EQ(e.PageControl1->currentWidget(), e.TabNotaFiscal);
        poe(e, "ID_NATUREZA_CARGA", 1);
        EXPECT_THROW(e.Grava(), platform::Abort);
        EXPECT_EQ(e.PageControl1->currentWidget(), e.TabDadosAdicionais);
        poe(e, "ID_CIDADE_COLETA", 1);
        poe(e, "ID_CIDADE_ENTREGA", 2);
        EXPECT_THROW(e.Grava(), platform::Abort);
        EXPECT_EQ(e.PageControl1->currentWidget(), e.TabCTRC);
        poe(e, "CODIGO_NATUREZA_OPERACAO", 6352);
        // The standard remark after 92 typed characters makes 213: refused at the save, kept whole.
        poe(e, "OBSERVACAO", QString(92, QLatin1Char('x')));
        // With 92 characters typed the remark is still accepted: 92 + 1 line break + 120 = 213.
        // The length against the table is checked only by the save.
        e.InsereObservacaoPadrao();
        EXPECT_THROW(e.Grava(), platform::Abort);
        EXPECT_EQ(e.PageControl1->currentWidget(), e.TabDadosAdicionais);
        // The refused text is left as it was, so the user can shorten it and loses nothing.
        EXPECT_EQ(campo(e, "OBSERVACAO").toString().size(), 213);
        poe(e, "OBSERVACAO", QStringLiteral("carga viva"));
        // Values left empty are stored as 0.
        for (const char* c : {"PESO_FRETE", "ID_PRECO_FRETE", "ALIQUOTA_REDUCAO", "VALOR_PEDAGIO"})
            poe(e, c, QVariant());
        e.B_GravaClick();
    });
    d.ok(QString::fromUtf8("O campo Natureza Carga não foi informado!"))
        .ok(QString::fromUtf8("O campo Local de Coleta não foi informado!"))
        .ok(QString::fromUtf8("O campo CFOP não foi informado!"))
        .ok(QString::fromUtf8("A observação tem 213 caracteres e o documento guarda no máximo 200."));
    janela_->B_NovoClick();
    // Besides the number and state this shows that the remark is stored in capitals, and that the
    // return date, which nobody filled in, equals the issue date.
    EXPECT_EQ(valor("select numero_ctrc || situacao || observacao || codigo_empresa || ' ' || (data_retorno = data_emissao)::text"
                    " from trelm_pec.frete_ctrc where numero_ctrc = 1"),
              "1PCARGA VIVA1 true");
    EXPECT_EQ(valor("select concat_ws('|', peso_frete, id_preco_frete, aliquota_reducao, valor_pedagio, valor_total)"
                    " from trelm_pec.frete_ctrc where numero_ctrc = 1"),
              "0|0|0|0|0");
}

// A stored document shows the names its row carries; its insurer and unit are chosen from their
// lists by caption and stored by position.
TEST_F(FretesEditorTest, DocumentoGravadoMostraOsNomesEListasFixas)
{
    // The codes are stored directly in document 102, so the names shown by the editor can only
    // come from the row the browse has loaded.
    db().adminExec("insert into trelm_ven.transportadora (sequencial_transportadora, razao_social) values (5, 'TRANSPORTES RAPIDO');"
                   "insert into trelm_rh.funcionario (codigo_funcionario, nome) values (901, 'JOAO MOTORISTA');"
                   "update trelm_mat.estado set nome = 'GOIAS' where uf = 'GO'; update trelm_mat.estado set nome = 'SAO PAULO' where uf = 'SP';"
                   "update trelm_pec.frete_ctrc set transportadora = 5, id_entidade_consignatario = 21, responsavel_seguro = 3,"
                   " unidade_medida = 1, codigo_motorista = 901"
                   " where id_frete_ctrc = 2;");
    abre();
    ScriptedDialogs d;
    seleciona({102});
    editor(d, [](TF_Fretes_CTRC_Detalhe& e) {
        const auto exibido = [&e](const char* n) { return e.Exibicoes.value(QString::fromLatin1(n))->text(); };
        EXPECT_EQ(exibido("RAZAO_SOCIAL_TRANSPORTADORA_E"), QStringLiteral("TRANSPORTES RAPIDO"));
        EXPECT_EQ(exibido("NOME_MOTORISTA_E"), QStringLiteral("JOAO MOTORISTA"));
        EXPECT_EQ(exibido("NOME_CONSIGNATARIO_E"), QStringLiteral("TERCEIRO LTDA"));
        EXPECT_EQ(exibido("CPF_CNPJ_CONSIGNATARIO_E"), QStringLiteral("33.333.333/0001-33"));
        QComboBox* seguro = e.Listas.value(QStringLiteral("RESPONSAVEL_SEGURO"));
        QComboBox* unidade = e.Listas.value(QStringLiteral("UNIDADE_MEDIDA"));
        // The stored numbers 3 and 1 have to appear as their captions; after the choice below the
        // table must hold 5 and 4.
        EXPECT_EQ(seguro->currentText(), QString::fromUtf8("Destinatário"));
        EXPECT_EQ(unidade->currentText(), QStringLiteral("KG"));
        for (const auto& [lista, item] : {std::pair{seguro, QStringLiteral("Tomador de Serviços")}, std::pair{unidade, QStringLiteral("LITROS")}}) {
            lista->setCurrentIndex(lista->findText(item));
            // Setting the index from code does not emit activated, the signal sent when a user
            // picks an entry, so it is emitted here to carry the choice into the field.
            emit lista->activated(lista->currentIndex());
        }
        // The plate UF is picked by the state's name; a state without one is listed by its UF.
        e.findChild<QToolButton*>(QStringLiteral("B_UF_PLACA_V"))->click();
        e.B_GravaClick();
    });
    d.modal([](QDialog& w) {
        auto& p = static_cast<TF_PesquisaGlobal&>(w);
        QStringList estados;
        for (int i = 0; i < p.Query.recordCount(); ++i)
            estados << p.Query.valueAt(i, 0).toString() + QLatin1Char(' ') + p.Query.valueAt(i, 1).toString();
        // MT was given no name, so its UF stands in the name column as well, and the state can
        // still be found and chosen.
        EXPECT_EQ(estados, (QStringList{QStringLiteral("GO GOIAS"), QStringLiteral("MT MT"), QStringLiteral("SP SAO PAULO")}));
        // The search finds the word in the middle of the name and regardless of capitals: "paulo"
        // gives SAO PAULO.
        p.Word_Search->setText(QStringLiteral("paulo"));
        p.Pesquisa();
        ASSERT_EQ(p.Query.recordCount(), 1);
        p.B_Ok->click();
    }, QStringLiteral("F_PesquisaGlobal"));
    janela_->B_AlteraClick();
    EXPECT_EQ(valor("select responsavel_seguro || ' ' || unidade_medida || ' ' || uf_placa from trelm_pec.frete_ctrc where id_frete_ctrc = 2"), "5 4 SP");
}

TEST_F(FretesEditorTest, DocumentoLiberadoEVeiculo)
{
    // The vehicle has a brand name longer than the document keeps: only its first 15 characters,
    // "VOLVO CAMINHOES", are expected in the field.
    db().adminExec("insert into trelm_fro.marca (codigo_marca, descricao) values (1, 'VOLVO CAMINHOES DO BRASIL LTDA');"
                   "insert into trelm_fro.equipamento (codigo_equipamento, numero_placa, uf_placa, placa_carreta, codigo_marca, rntrc)"
                   " values (77, 'ABC1D23', 'GO', 'XYZ9K87', 1, null);"
                   "update trelm_pec.frete_ctrc set liberado = 1 where id_frete_ctrc = 2;");
    abre();
    ScriptedDialogs d;
    seleciona({102});
    editor(d, [](TF_Fretes_CTRC_Detalhe& e) {
        // A released document opens with its pages, goods and carried invoices locked. The helper
        // still writes the vehicle code because it goes to the field and not through the widgets.
        EXPECT_FALSE(e.TabCTRC->isEnabled());
        EXPECT_FALSE(e.TabDadosAdicionais->isEnabled());
        EXPECT_FALSE(e.GroupMercadoria->isEnabled());
        EXPECT_FALSE(e.B_Adiciona->isEnabled());
        poe(e, "CODIGO_VEICULO", 77);
        e.VeiculoExit();
        EXPECT_EQ(campo(e, "MARCA_VEICULO").toString(), QStringLiteral("VOLVO CAMINHOES"));
        EXPECT_EQ(campo(e, "PLACA").toString(), QStringLiteral("ABC1D23"));
        EXPECT_EQ(campo(e, "UF_PLACA_V").toString(), QStringLiteral("GO"));
        // The plate came from the vehicle's record, so it can't be typed over while that vehicle
        // is chosen.
        EXPECT_FALSE(e.Campos.value(QStringLiteral("PLACA"))->isEnabled());
        poe(e, "CODIGO_VEICULO", 78);
        e.VeiculoExit();
        // Drops the changes made by the step, so that closing the editor has nothing to ask about.
        e.Fretes().Q_Fretes->cancel();
    });
    d.ok(QString::fromUtf8("O veículo informado não existe"));
    janela_->B_AlteraClick();
}

TEST_F(FretesEditorTest, NotasTransportadasUmModeloPorDocumento)
{
    abre();
    ScriptedDialogs d;
    seleciona({101});
    d.modal(
        [](QDialog& w) {
            auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(w);
            // Document 101 already carries one invoice, an NF-e, and this count must be the same
            // after the refused addition.
            EXPECT_EQ(e.Q_FreteCTRCNota->recordCount(), 1);
            // A script of its own for the windows opened from inside the editor's step, gone again
            // when the step returns.
            ScriptedDialogs interno;
            // A "1A" on a document whose first carried invoice is an NF-e is refused; a model change clears the fields.
            interno
                .modal([](QDialog& n) {
                    auto& nota = static_cast<TF_Frete_CTRC_Nota&>(n);
                    EXPECT_TRUE(nota.PainelNotaPropria->isVisibleTo(&nota));
                    nota.MainTable->fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).setValue(15);
                    // Clicking the model already chosen is no change: the typed number stays.
                    nota.findChild<QAbstractButton*>(QStringLiteral("rbNFe"))->click();
                    EXPECT_EQ(nota.MainTable->fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).asInteger(), 15);
                    // A real change of model switches the panel and clears the number 15 typed
                    // before, since the fields of one model do not serve the other.
                    nota.findChild<QAbstractButton*>(QStringLiteral("rb1A"))->click();
                    EXPECT_TRUE(nota.PainelModelo1A->isVisibleTo(&nota));
                    EXPECT_TRUE(nota.MainTable->fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).isNull());
                    EXPECT_THROW(nota.Grava(), platform::Abort);
                    // Abandons the refused invoice, so leaving the window neither stores it nor
                    // asks about it.
                    nota.MainTable->cancel();
                    nota.B_SairClick();
                })
                .ok(QString::fromUtf8("já existe(m) nota(s) cadastras com a espécie NFe!"));
            e.B_AdicionaClick();
            EXPECT_EQ(e.Q_FreteCTRCNota->recordCount(), 1);
            e.B_SairClick();
        },
        QStringLiteral("F_Fretes_CTRC_Detalhe"));
    janela_->B_AlteraClick();
    // A document never saved is stored first; its first carried invoice of model "1A" is a third party's.
    ScriptedDialogs novo;
    novo.modal(
        [](QDialog& w) {
            auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(w);
            // These are the fields the save requires, filled in because adding an invoice to a new
            // document stores the document first. Collection and delivery may be the same city.
            poe(e, "ID_ENTIDADE_REMETENTE", 20);
            poe(e, "ID_ENTIDADE_DESTINATARIO", 21);
            poe(e, "ID_NATUREZA_CARGA", 1);
            poe(e, "ID_CIDADE_COLETA", 1);
            poe(e, "ID_CIDADE_ENTREGA", 1);
            poe(e, "CODIGO_NATUREZA_OPERACAO", 6352);
            ScriptedDialogs interno;
            interno.modal([](QDialog& n) {
                auto& nota = static_cast<TF_Frete_CTRC_Nota&>(n);
                nota.findChild<QAbstractButton*>(QStringLiteral("rb1A"))->click();
                nota.B_GravaClick();
            });
            // The invoice row refers to its document by id, so the document must be in the table
            // before the invoice window can save.
            e.B_AdicionaClick();
            e.B_SairClick();
        },
        QStringLiteral("F_Fretes_CTRC_Detalhe"));
    janela_->B_NovoClick();
    // Model and ownership flag joined: "1A0" is a single invoice of model 1A with
    // nota_fiscal_propria 0, so not the company's own.
    EXPECT_EQ(valor("select string_agg(n.modelo_nf || n.nota_fiscal_propria, ',') from trelm_pec.frete_ctrc_nota n"
                    " join trelm_pec.frete_ctrc f on f.id_frete_ctrc = n.id_frete_ctrc where f.numero_ctrc = 1"),
              "1A0");
}

} // namespace
} // namespace trelm::test
