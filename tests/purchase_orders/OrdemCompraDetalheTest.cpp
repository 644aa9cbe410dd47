// "Detalhe das Ordens de Compra de Matéria Prima" offscreen over the demo orders, opened from the
// order list's "&Altera": the database's situation first, the settlement mode, the batch price
// package's mode while open, the close question and the list back on the order; the header's exit
// handlers; the commission rewrite; the live-weight grid; divergent net weights at close; the
// signature card; the receiving-order link.

#include "framework/trelm/Database1.h"
#include "platform/lang/Language.h"
#include "platform/report/Xlsx.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/ExceptionGuard.h"
#include "purchase_orders/RegrasDetalhe.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::purchase_orders;

namespace {

// Adds to the editor fixture a look at the batch price package's mode, which the editor switches
// on when it opens and off when it closes.
class OrdemCompraDetalheTest : public test::EditorOrdemCompraTest {
protected:
    int geraRegistros()
    {
        // Asked through Database1(), the connection that also carries the editor's own statements
        // switching the mode, so the answer reflects what the editor set.
        return Database1().execute("SELECT TRELM_PEC.PKG_LOTE_ABATE_PRECO.GET_GERAR_REGISTROS FROM DUAL").value(0, 0).toInt();
    }
};

TEST_F(OrdemCompraDetalheTest, SettlementModeLoadsBatchesKeepsThePackageModeAndClosesBackOnTheOrder)
{
    // The list's form value "F" is what makes the editor open in settlement mode. It must be set
    // before the order is opened.
    lista().form = "F";
    // Starts at a value the package is not expected to give, so the check after the editor fails
    // if the body never ran.
    int durante = -1;
    edita(
        3110,
        [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_TRUE(e.modoAcerto());
            EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Detalhe das Ordens de Compra de Matéria Prima"));
            // Settlement mode takes away two pages that the same editor shows for order 3002
            // opened the usual way, and keeps the batches page.
            EXPECT_FALSE(abaVisivel(e.PageControl2, e.TabSheet5));
            EXPECT_FALSE(abaVisivel(e.PageControl2, e.TabSheet9));
            EXPECT_TRUE(abaVisivel(e.PageControl2, e.TabSheet12));
            EXPECT_EQ(e.PageControl2->currentWidget(), e.TabSheet2);
            EXPECT_EQ(e.PageControl1->currentWidget(), e.TabGeral);
            EXPECT_TRUE(e.Q_LoteAbate->isActive());
            EXPECT_EQ(e.Q_LoteAbate->recordCount(), 2);
            // Has to be read inside the body, since closing the editor sets the mode back to 0.
            durante = geraRegistros();
            // A change: Cancel keeps the window, Yes saves.
            e.MainTable->fieldByName(QString::fromUtf8("Observação")).setValue("Conferido no acerto");
            // The answers are used in the order they were scripted: this click gets Cancel and the
            // next one gets Yes.
            e.B_Sair->click();
            EXPECT_TRUE(e.isVisible());
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            d.cancel("Dados alterados. Deseja gravar o registro?").yes("Dados alterados. Deseja gravar o registro?");
        });
    // 1 while the editor was open and 0 after it closed, so the mode does not leak into later work
    // on the same connection.
    EXPECT_EQ(durante, 1);
    EXPECT_EQ(geraRegistros(), 0);
    EXPECT_EQ(valor("select observacao from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3110"),
              "Conferido no acerto");
    // The list has to stand on the edited order again and be out of edit state, or its next action
    // would hit another row or a half-open change.
    EXPECT_EQ(lista().MainTable->fieldByName(QString::fromUtf8("Número Ordem Compra")).asInteger(), 3110);
    EXPECT_EQ(lista().MainTable->state(), dataset::State::Browse);
}

// A new order has no number to hand to edita, so this test writes its own script and goes through
// the list's new button.
TEST_F(OrdemCompraDetalheTest, NewOrderOpensInInsertAndIsDiscardedOnNo)
{
    const std::string total = "select count(*) from trelm_pec.ordem_compra_gado";
    const std::string antes = valor(total);
    lista();
    // The script must be complete before B_Novo is clicked, because the editor is modal and the
    // click returns only once it has closed.
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_OrdemCompraDetalhe&>(w);
        EXPECT_EQ(e.MainTable->state(), dataset::State::Insert);
        EXPECT_EQ(e.DBEdit_Situacao->text(), "Pendente");
        EXPECT_EQ(e.PageControl2->currentWidget(), e.TabSheet2);
        EXPECT_TRUE(e.DBEdit1->isEnabled());
        e.B_Sair->click();
    });
    // Queued after the editor but answered while its body is still running: the B_Sair click in
    // there raises the question.
    dialogos.no("Dados alterados. Deseja gravar o registro?");
    lista().B_Novo->click();
    // "No" must leave neither a stored row nor a list still in insert state.
    EXPECT_EQ(valor(total), antes);
    EXPECT_EQ(lista().MainTable->state(), dataset::State::Browse);
}

TEST_F(OrdemCompraDetalheTest, ShowingWritesTheDatabasesSituationFirst)
{
    lista();
    // Loads the row into the list while it is still approved. The update that follows goes past
    // the list, so its copy is stale when the editor opens.
    ordem(3002); // approved in the list
    db().adminExec("update trelm_pec.ordem_compra_gado set situacao = 'FE' where id_ordem_compra_gado = 3002");
    edita(
        3002,
        [&](TF_OrdemCompraDetalhe& e) {
            // "FE" can only come from a fresh read of the database, as the list's copy still held
            // the earlier situation.
            EXPECT_EQ(e.MainTable->fieldByName(QString::fromUtf8("Situação")).asString(), "FE");
            EXPECT_EQ(e.DBEdit_Situacao->text(), "Fechado");
            EXPECT_FALSE(e.modoAcerto());
            EXPECT_TRUE(abaVisivel(e.PageControl2, e.TabSheet5));
            EXPECT_TRUE(abaVisivel(e.PageControl2, e.TabSheet9));
            EXPECT_TRUE(abaVisivel(e.PageControl1, e.TabPesoVivoLote)); // company 1 negotiates per batch
            EXPECT_FALSE(abaVisivel(e.PageControl1, e.TabPesoVivo));
            e.B_Sair->click();
        });
    // Closing must not write the stale situation back over the stored one.
    EXPECT_EQ(valor("select situacao from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3002"), "FE");
}

TEST_F(OrdemCompraDetalheTest, AUserWhoMayNotChangeSeesTheOrderInTheReadOnlyView)
{
    // The false argument of set_config keeps the setting for the whole session and not just the
    // current transaction, so it holds for both editors opened below.
    Database1().execute("select set_config('trelm__pkg_trelm.no_update', '1', false) from dual");
    // The text ends at the equals sign so that the order number can be appended.
    const std::string linha = "select situacao || '|' || coalesce(observacao, '-') from trelm_pec.ordem_compra_gado"
                              " where id_ordem_compra_gado = ";
    const std::string antes = valor(linha + "3002");
    // Set from inside the editor, so the test fails if the window was refused instead of opened
    // without the right to save.
    bool visto = false;
    edita(3002, [&](TF_OrdemCompraDetalhe& e) {
        visto = e.isVisible();
        EXPECT_FALSE(e.B_Grava->isEnabled());
        e.B_Sair->click();
    });
    EXPECT_TRUE(visto);
    // The same situation and remark as before: opening and closing without the right to change
    // writes nothing to these columns.
    EXPECT_EQ(valor(linha + "3002"), antes);
    // From the settlement road too: the batches are there to be browsed.
    lista().form = "F";
    visto = false;
    edita(3110, [&](TF_OrdemCompraDetalhe& e) {
        visto = e.isVisible();
        EXPECT_EQ(e.Q_LoteAbate->recordCount(), 2);
        e.B_Sair->click();
    });
    EXPECT_TRUE(visto);
}

TEST_F(OrdemCompraDetalheTest, BatchGridsStayUsableUnderTheSettlementLockAndTheirColumnsFollowTheSettings)
{
    // True when the column is shown. It is looked up by field name, so the check does not depend
    // on the order of the grid's columns.
    const auto coluna = [](TF_OrdemCompraDetalhe& e, const char* campo) {
        return !e.DBGridPrecos->view()->isColumnHidden(e.ModeloPrecos->columnOf(QString::fromLatin1(campo)));
    };
    // 1004: its batch has a closed settlement; the company neither types the funrural nor settles by age.
    edita(1004, [&](TF_OrdemCompraDetalhe& e) {
        // The freeze covers the header fields, while the two batch grids below must stay enabled
        // so that their rows can still be browsed.
        EXPECT_FALSE(e.DBEdit1->isEnabled()) << "the closed settlement freezes the order";
        EXPECT_TRUE(e.DBGridLotes->isEnabled());
        EXPECT_TRUE(e.DBGridPrecos->isEnabled());
        e.PageControl2->setCurrentWidget(e.TabSheet12);
        e.pgPrecos->setCurrentWidget(e.tabCarcacas);
        EXPECT_FALSE(coluna(e, "VALOR_DESCONTO_FUNRURAL"));
        EXPECT_FALSE(coluna(e, "IDADE"));
        e.B_Sair->click();
    });
    // Each setting brings in one of the two columns. The order is opened again afterwards so that
    // the editor starts with the new values.
    db().adminExec("update trelm_pec.parametros set digita_funrural_ordem_compra = 1;"
                   "update trelm_pec.parametro_ordem_compra_gado set acerto_por_idade_animal = 1");
    edita(1004, [&](TF_OrdemCompraDetalhe& e) {
        e.PageControl2->setCurrentWidget(e.TabSheet12);
        e.pgPrecos->setCurrentWidget(e.tabCarcacas);
        EXPECT_TRUE(coluna(e, "VALOR_DESCONTO_FUNRURAL"));
        EXPECT_TRUE(coluna(e, "IDADE"));
        e.B_Sair->click();
    });
}

TEST_F(OrdemCompraDetalheTest, OpeningFocusesTheBuyerOrTheAssessorAndEnterIsThePaymentGridsOwn)
{
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set informar_comprador_oc = 1");
    bool comprador = false, assessor = false;
    int colunaPagamento = -1;
    edita(3100, [&](TF_OrdemCompraDetalhe& e) {
        // Taken before anything else, because the steps below move the focus to the payment grid.
        comprador = e.focusWidget() == e.DBEdit7;
        QTableView* pagamentos = e.view_FormaPagamento->view();
        e.pageControlItens->setCurrentWidget(e.tabFormaPagamento);
        // QApplication::focusWidget() looks at the active window, so the editor is made active to
        // have the key event reach the grid.
        QApplication::setActiveWindow(&e);
        pagamentos->setFocus();
        // Column 1 is current before the key press. Had Enter been treated as a move to the next
        // field, the column read afterwards would no longer be 1.
        pagamentos->setCurrentIndex(e.ModeloFormaPagamento->index(0, 1));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &enter);
        colunaPagamento = pagamentos->currentIndex().column();
        e.B_Sair->click();
    });
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set informar_comprador_oc = 0");
    // Same order with the setting turned off. The editor is opened anew because the first focus is
    // decided on opening.
    edita(3100, [&](TF_OrdemCompraDetalhe& e) {
        assessor = e.focusWidget() == e.DBEdit1;
        e.B_Sair->click();
    });
    EXPECT_TRUE(comprador) << "the buyer's code when the buyer line is shown";
    EXPECT_TRUE(assessor) << "else the assessor's";
    EXPECT_EQ(colunaPagamento, 1) << "Enter is left to the payment grid, not the next column";
}

TEST_F(OrdemCompraDetalheTest, TheHeaderStripShowsWhoClosedAndWhoApproved)
{
    // Three different names, so that two fields bound to the wrong column would show. The order's
    // usuario is expected in the approval's buyer field and not among the closing data.
    db().adminExec("update trelm_pec.ordem_compra_gado set usuario = 'JOAQUIM', usuario_fechamento = 'MARTA',"
                   " usuario_aprovacao = 'GERENTE', data_aprovacao = current_date where id_ordem_compra_gado = 3002");
    QStringList faixa;
    edita(3002, [&](TF_OrdemCompraDetalhe& e) {
        for (QLineEdit* c : {e.DBEdit_UsuarioFechamento, e.DBEdit_CompradorAprovacao, e.DBEdit_UsuarioAprovacao})
            faixa << c->text();
        // Only checked for being filled, since the update above sets no closing date to compare
        // with.
        EXPECT_FALSE(e.DBEdit_Fechamento->text().isEmpty());
        EXPECT_FALSE(e.DBEdit_Aprovacao->text().isEmpty());
        e.B_Sair->click();
    });
    EXPECT_EQ(faixa, (QStringList{"MARTA", "JOAQUIM", "GERENTE"}));
}

TEST_F(OrdemCompraDetalheTest, TheIcmsGuidesShowTheInvoicesCfop)
{
    // Builds the chain the guide query has to follow: the guide points to an entry invoice, which
    // points to the electronic invoice holding the nature of the operation. The setting makes the
    // guides available at all.
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set informar_guia_recolhimento = 1;"
                   "insert into trelm_nfe.nota_fiscal (id_nota_fiscal, natureza_operacao)"
                   " values (9901, '1.101 - COMPRA PARA INDUSTRIALIZACAO');"
                   "insert into trelm_mat.nota_entrada (sequencial_nota_entrada, documento, id_nota_fiscal)"
                   " values (9901, 555, 9901);"
                   "insert into trelm_pec.ordem_compra_guia_rec_icms (id_ordem_compra_guia_rec_icms, id_ordem_compra_gado,"
                   " sequencial_nota_entrada, numero_guia, valor_icms) values (9901, 3100, 9901, 'G-1', 120)");
    QString cfop;
    bool coluna = false;
    edita(3100, [&](TF_OrdemCompraDetalhe& e) {
        // The query must be open before its field is read. ASSERT leaves only this lambda, so the
        // checks after edita still run.
        ASSERT_TRUE(e.Qr_OrdemComprasGuia->isActive());
        cfop = e.Qr_OrdemComprasGuia->fieldByName("CFOP").asString();
        // A field in the query is not enough to be seen, so the grid's model must have a column
        // for it too.
        coluna = e.ModeloGuias->columnOf("CFOP") >= 0;
        e.B_Sair->click();
    });
    // The CFOP is the part of "1.101 - COMPRA PARA INDUSTRIALIZACAO" before the separator.
    EXPECT_EQ(cfop, "1.101");
    EXPECT_TRUE(coluna);
}

TEST_F(OrdemCompraDetalheTest, CaptionsFollowTheInterfaceLanguage)
{
    // The destructor puts Portuguese back however the test ends. The dispatcher is a single shared
    // instance, so another language would otherwise stay on for the tests that follow.
    struct Idioma {
        ~Idioma() { lang::Dispatcher::instance().setLanguage(lang::Language::Portuguese); }
    } volta;
    const struct {
        lang::Language idioma;
        const char *titulo, *lotes, *fechar;
    } casos[] = {
        {lang::Language::Portuguese, "Detalhe das Ordens de Compra de Matéria Prima", "Lotes Abate", "&Fechar"},
        {lang::Language::Spanish, "Detalle de las Órdenes de Compra de Materia Prima", "Lotes de Faena", "&Cerrar"},
        {lang::Language::English, "Raw Material Purchase Order Detail", "Slaughter Batches", "&Close"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        lang::Dispatcher::instance().setLanguage(c.idioma);
        // The editor is built for each language after the switch and is not shown, as its captions
        // are already set by the constructor.
        TF_OrdemCompraDetalhe e(lista());
        EXPECT_EQ(e.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(e.PageControl2->tabText(e.PageControl2->indexOf(e.TabSheet12)), QString::fromUtf8(c.lotes));
        EXPECT_EQ(e.B_Fechar->text(), QString::fromUtf8(c.fechar));
    }
}

// CalculaAbas is given plain settings here, so the rules for the pages are checked without opening
// the editor.
TEST_F(OrdemCompraDetalheTest, VisibleTabsFollowTheSettings)
{
    struct Caso {
        const char* nome;
        ConfiguracaoAbas c;
        bool pesoVivo, pesoVivoLote, adiantamentos, lotes, guias;
    };
    ConfiguracaoAbas base;
    // Returns a copy of the base with one change applied, so that a row shows only the settings
    // that matter to it.
    auto com = [&](auto f) {
        ConfiguracaoAbas c = base;
        f(c);
        return c;
    };
    // Batch live weight needs both settings and replaces the order's live-weight page. Settlement
    // hides the advances but keeps the batches page even with the right at 0, while outside
    // settlement the same missing right hides it.
    const Caso casos[] = {
        {"nothing set", base, false, false, true, true, false},
        {"order live weight", com([](auto& c) { c.visualizaNegociacaoPesoVivo = 1; }), true, false, true, true, false},
        {"batch live weight", com([](auto& c) { c.visualizaNegociacaoPesoVivo = c.negociacaoPesoVivoLote = 1; }), false,
         true, true, true, false},
        {"settlement", com([](auto& c) { c.acerto = true, c.permissaoOrdemCompraGado = 0; }), false, false, false, true,
         false},
        {"no right", com([](auto& c) { c.permissaoOrdemCompraGado = 0; }), false, false, true, false, false},
        {"guides", com([](auto& c) { c.informarGuiaRecolhimento = 1; }), false, false, true, true, true},
    };
    for (const Caso& k : casos) {
        const AbasVisiveis a = CalculaAbas(k.c);
        EXPECT_EQ(a.pesoVivo, k.pesoVivo) << k.nome;
        EXPECT_EQ(a.pesoVivoLote, k.pesoVivoLote) << k.nome;
        EXPECT_EQ(a.adiantamentos, k.adiantamentos) << k.nome;
        // Compared with the advances column on purpose: the receiving page is expected to be shown
        // and hidden together with the advances.
        EXPECT_EQ(a.recebimento, k.adiantamentos) << k.nome;
        EXPECT_EQ(a.lotesAbate, k.lotes) << k.nome;
        EXPECT_EQ(a.guiaIcms, k.guias) << k.nome;
    }
}

TEST_F(OrdemCompraDetalheTest, HeaderExitsLookCodesUpAndRefuseWhatIsNotValid)
{
    // Another property of João in Goiás and one in a state without a tax price list.
    db().adminExec("insert into trelm_fin.cidade (id_cidade, codigo, descricao, uf) values (9, 9, 'SAO PAULO', 'SP')");
    // Puts the new postal code in the new city of SP, where property 908 takes its state from.
    // Property 907 uses a postal code that is not inserted here and must already exist.
    db().adminExec("insert into trelm_fin.cep (cep, codigo_cidade, logradouro) values ('01001-000', 9, 'PRACA DA SE')");
    db().adminExec("insert into trelm_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) values "
                   "(907, 1, 'FAZENDA GOIAS', '75901-000'), (908, 1, 'FAZENDA PAULISTA', '01001-000')");
    // 123 is a marker: as long as it is still there, no exit has rewritten the item's pauta.
    db().adminExec("update trelm_pec.item_ordem_compra_gado set valor_pauta = 123 where id_ordem_compra_gado = 3100");
    // Entity 12 is the assessor with code 2002, typed in the first case below.
    db().adminExec("update trelm_ven.entidade set ativa = 0 where id_entidade = 12");
    const std::string pauta = "select valor_pauta from trelm_pec.item_ordem_compra_gado where id_ordem_compra_gado = 3100";
    edita(
        3100,
        [&](TF_OrdemCompraDetalhe& e) {
            dataset::Query& o = *e.MainTable;
            // Sets the focus and then the text. The tests call the exit handlers themselves, so
            // each case decides when a field counts as left.
            auto digita = [](QLineEdit* campo, const QString& texto) {
                campo->setFocus();
                campo->setText(texto);
            };
            // Inactive assessor: refused, the code stays.
            digita(e.DBEdit1, "2002");
            executa([&] { e.DBEdit1Exit(); });
            EXPECT_EQ(o.fieldByName(QString::fromUtf8("Código Assessor")).asInteger(), 2002);
            // An active entity without the assessor relationship: the code is cleared.
            digita(e.DBEdit1, "1001");
            executa([&] { e.DBEdit1Exit(); });
            // The code and the name go together here, unlike the rancher's field below, where the
            // refused code stays and only the name is empty.
            EXPECT_TRUE(o.fieldByName(QString::fromUtf8("Código Assessor")).isNull());
            EXPECT_TRUE(o.fieldByName(QString::fromUtf8("Assessor Pecuário")).isNull());
            // A rancher code without the owner relationship keeps the code, not the name.
            digita(e.DBEdit2, "2001");
            executa([&] { e.DBEdit2Exit(); });
            EXPECT_EQ(o.fieldByName(QString::fromUtf8("Código Pecuarista")).asInteger(), 2001);
            EXPECT_TRUE(o.fieldByName("Pecuarista").isNull());
            digita(e.DBEdit2, "1001");
            executa([&] { e.DBEdit2Exit(); });
            EXPECT_EQ(o.fieldByName("Pecuarista").asString(), "JOAO BATISTA DE OLIVEIRA");
            // The same property touches nothing; another one rewrites the items' pauta.
            digita(e.DBEdit3, "1");
            // The enter handler notes the code the exit compares with. Here it runs after the
            // typing, so both see "1" and nothing changes. In the next two cases it runs before
            // the typing, so the exit finds a new code.
            e.DBEdit3Enter();
            executa([&] { e.DBEdit3Exit(); });
            EXPECT_EQ(numero(pauta), 123);
            e.DBEdit3Enter();
            digita(e.DBEdit3, "907");
            executa([&] { e.DBEdit3Exit(); });
            EXPECT_EQ(o.fieldByName("UF").asString(), "GO");
            EXPECT_EQ(numero(pauta), 290); // GO, the item's species 1
            e.DBEdit3Enter();
            digita(e.DBEdit3, "908");
            executa([&] { e.DBEdit3Exit(); });
            // A state without a price list writes 0 and does not leave the 290 of the property
            // before it.
            EXPECT_EQ(numero(pauta), 0);
            // "Produtor" clears the carrier.
            o.fieldByName(QString::fromUtf8("Código Transportadora")).setValue(1);
            o.fieldByName(QString::fromUtf8("Razão Social Transportadora")).setValue("TRANSPORTES BOIADEIRO LTDA");
            // Button 1 of the freight group is "Produtor". The carrier is filled in just above so
            // that there is something to clear.
            e.GrupoFrete->button(1)->click();
            EXPECT_TRUE(o.fieldByName(QString::fromUtf8("Código Transportadora")).isNull());
            // The carrier must not be typed or searched again while the producer pays the freight.
            EXPECT_TRUE(e.DBEdit6->isReadOnly());
            EXPECT_FALSE(e.b_transportadora->isEnabled());
            // Unknown sigla.
            digita(e.DBEdt_Procedencia, "XYZ");
            executa([&] { e.DBEdt_ProcedenciaExit(); });
            EXPECT_TRUE(o.fieldByName("SIGLA").isNull());
            // The unknown sigla also resets the signature check to 0, so no requirement of a
            // former origin stays behind.
            EXPECT_EQ(o.fieldByName("EXIGE_CONFERENCIA_ASSINATURA").asInteger(), 0);
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            // The messages follow the order of the cases above. The valid rancher and the property
            // changes bring none.
            d.ok("Esse Assessor Pecuário encontra-se inativado")
                .ok("O Código selecionado não é um assessor valido!")
                .ok("O Código selecionado não é um pecuarista válido!")
                .ok("Sigla não cadastrada ou inativa!!")
                .no("Dados alterados. Deseja gravar o registro?");
        });
}

// Needs enter and exit as a pair: the enter handler keeps the assessor's code, and the exit
// rewrites the rates only if the code differs and the order's situation allows it.
TEST_F(OrdemCompraDetalheTest, CommissionRatesAreRewrittenOnlyAfterAnAssessorChangeInTheAllowedSituations)
{
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set validar_cota_oc = 1 where codigo_empresa = 1");
    db().adminExec("update trelm_pec.parametros set aprovacao_ordem_compra = 0"); // no approval lock on the header
    // Both orders start with entity 12, so typing code 2001 is a real change.
    db().adminExec("update trelm_pec.ordem_compra_gado set id_entidade_acessor = 12 where id_ordem_compra_gado in (3110, 3100)");
    // 9 is a marker rate that shows whether a rewrite took place.
    db().adminExec("update trelm_pec.item_ordem_compra_gado set aliquota_comissao = 9 where id_ordem_compra_gado in (3110, 3100)");
    const std::string taxa = "select aliquota_comissao from trelm_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = ";
    const auto naoGrava = [](test::ScriptedDialogs& d) { d.no("Dados alterados"); };
    edita(
        3110, // received
        [&](TF_OrdemCompraDetalhe& e) {
            e.DBEdit1->setFocus();
            e.DBEdit1Enter();
            executa([&] { e.DBEdit1Exit(); }); // left unchanged: nothing rewritten
            EXPECT_EQ(numero(taxa + "8110"), 9);
            e.DBEdit1->setText("2001");
            executa([&] { e.DBEdit1Exit(); });
            // Read from the database while the editor is still open: the rewrite goes straight to
            // the items and does not wait for the order to be saved.
            EXPECT_EQ(numero(taxa + "8110"), 1.5);
            EXPECT_FALSE(e.DBGrid13->view()->isColumnHidden(e.ModeloItens->columnOf("ALIQUOTA_COMISSAO")));
            e.B_Sair->click();
        },
        naoGrava);
    edita(
        3100, // pending: items get their rates when they are saved
        [&](TF_OrdemCompraDetalhe& e) {
            e.DBEdit1->setFocus();
            e.DBEdit1Enter();
            e.DBEdit1->setText("2001");
            executa([&] { e.DBEdit1Exit(); });
            // The same change of assessor as in order 3110, but the marker stays because the order
            // is pending.
            EXPECT_EQ(numero(taxa + "8100"), 9);
            e.B_Sair->click();
        },
        naoGrava);
    // A species without a rate stops with its message.
    EXPECT_THROW(aliquotaComissaoEspecie(1, 4), std::runtime_error);
    // EXPECT_THROW does not give access to the exception, so the call is made again to compare its
    // text. The [1] at the end of the message is the commission type passed as the first argument.
    try {
        aliquotaComissaoEspecie(1, 4);
    } catch (const std::exception& erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()),
                  QString::fromUtf8("Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as Espécies "
                                    "informadas nos itens no Tipo de Comissão [1]"));
    }
    // The first two look the settings up by assessor code. With an empty code, the id passed as
    // the second argument is kept.
    EXPECT_EQ(ComissaoEspecie("2001").utiliza, 1);
    EXPECT_EQ(ComissaoEspecie("2003").utiliza, 0);
    EXPECT_EQ(ComissaoEspecie("", 7).idEspecieComissao, 7);
    // Takes the assessor's entity id and not the code: 12 types the commission, 11 does not.
    EXPECT_TRUE(DigitaComissao(12));
    EXPECT_FALSE(DigitaComissao(11));
}

TEST_F(OrdemCompraDetalheTest, BatchLiveWeightSavesBothFieldsRegeneratesLinesAndRefusesReleasedBatches)
{
    edita(
        3110,
        [&](TF_OrdemCompraDetalhe& e) {
            dataset::Query& q = *e.Q_PesoVivoLote;
            ASSERT_TRUE(q.isActive());
            ASSERT_EQ(q.recordCount(), 2);
            // Record numbers count from 0, so this is the first of the two batches.
            q.setRecNo(0);
            EXPECT_DOUBLE_EQ(q.fieldByName("PESO_FAZENDA_LIQUIDO").asFloat(), 19850);
            EXPECT_DOUBLE_EQ(q.fieldByName("RENDIMENTO").asFloat(), 54.51);
            // The footer adds up the grid's rows and is written in the Brazilian format, with a
            // point for thousands and a comma for decimals.
            EXPECT_EQ(e.ModeloPesoVivoLote->footerText(e.ModeloPesoVivoLote->columnOf("PESO_ABATE")), "18.920,50");
            // The yield alone changed: saved, and the price lines follow it.
            e.B_AlterarPesoVivo->click();
            q.fieldByName("RENDIMENTO_NEGOCIADO").setValue(55);
            q.post();
            // Nothing changed: nothing written.
            e.B_AlterarPesoVivo->click();
            // A post without a change stops with Abort, a silent exception with no message
            // scripted for it, and the batch returns to browsing.
            EXPECT_THROW(q.post(), platform::Abort);
            EXPECT_EQ(q.state(), dataset::State::Browse);
            // The released batch is refused and stays in edit.
            q.setRecNo(1);
            // The second batch is released for invoicing, so its post brings up the message and
            // then aborts. It stays in edit state so that the typed weight is not lost.
            e.B_AlterarPesoVivo->click();
            q.fieldByName("PESO_FAZENDA").setValue(16000);
            EXPECT_THROW(q.post(), platform::Abort);
            EXPECT_EQ(q.state(), dataset::State::Edit);
            // Leaves the edit state the refusal kept, so that closing does not meet an unfinished
            // change.
            q.cancel();
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) { d.ok("Lote Liberado para Faturamento"); });
    EXPECT_EQ(numero("select rendimento_negociado from trelm_pec.lote_abate where id_lote_abate = 31101"), 55);
    // The net weight of the price line follows the new yield although only the batch was edited.
    EXPECT_EQ(numero("select peso_liquido from trelm_pec.lote_abate_preco where id_lote_abate = 31101"), 11000);
    // The refused 16000 was not stored.
    EXPECT_EQ(numero("select peso_fazenda from trelm_pec.lote_abate where id_lote_abate = 31102"), 15000);
}

TEST_F(OrdemCompraDetalheTest, FuturesBoxAndOrderLiveWeightResults)
{
    edita(
        3007, // a futures negotiation the rancher accepted
        [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_FALSE(e.L_SituacaoMercadoFuturo->isHidden());
            // The background colour carries the rancher's answer, so it is compared exactly.
            EXPECT_EQ(e.L_SituacaoMercadoFuturo->palette().color(QPalette::Window), QColor(158, 189, 121));
            e.B_Sair->click();
        });
    edita(
        3110,
        [&](TF_OrdemCompraDetalhe& e) {
            dataset::Query& o = *e.MainTable;
            // Leaving a live-weight field recomputes the results; 52.7 % counts as 0.53.
            e.AtualizaNegociacaoPesoVivo();
            // The two losses are compared with a small tolerance because they come out of several
            // floating-point steps.
            EXPECT_NEAR(o.fieldByName("QUEBRA_SOBRA_CB").asFloat(), -10.59, 1e-9);
            EXPECT_NEAR(o.fieldByName("QUEBRA_PESO_VIAGEM_CB").asFloat(), 10, 1e-9);
            EXPECT_DOUBLE_EQ(o.fieldByName("PESO_LIQUIDO_BALANCAO").asFloat(), 34650);
            // Unticking the futures box clears its four fields and hides the answer (the box is
            // on only while the order is pending).
            EXPECT_FALSE(e.CB_MercadoFuturo->isEnabled());
            // Enabled by hand, since the order is no longer pending. The first click ticks the box
            // so that the second can untick it, which is the step that clears the fields.
            e.CB_MercadoFuturo->setEnabled(true);
            e.CB_MercadoFuturo->click();
            e.CB_MercadoFuturo->click();
            EXPECT_TRUE(e.L_SituacaoMercadoFuturo->isHidden());
            EXPECT_TRUE(o.fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").isNull());
            EXPECT_TRUE(o.fieldByName("DESCR_SIT_NEGOCIACAO_M_FUTURO").isNull());
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) { d.no("Dados alterados"); });
    edita(
        3100, // nothing weighed yet: the scale weight stays and nothing is recomputed
        [&](TF_OrdemCompraDetalhe& e) {
            dataset::Query& o = *e.MainTable;
            // The fields can only be set in edit state. The scale weight 900 differs from the
            // origin weight 1000, so a recalculation would have something to work on.
            o.edit();
            o.fieldByName("PESO_LIQUIDO_BALANCAO").setValue(900);
            o.fieldByName("PESO_ORIGEM").setValue(1000);
            e.AtualizaNegociacaoPesoVivo();
            EXPECT_DOUBLE_EQ(o.fieldByName("PESO_LIQUIDO_BALANCAO").asFloat(), 900);
            // Null and not 0: without a weighing there is no result, which is different from a
            // loss of nothing.
            EXPECT_TRUE(o.fieldByName("QUEBRA_SOBRA_CB").isNull());
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) { d.no("Dados alterados"); });
}

TEST_F(OrdemCompraDetalheTest, TheNegotiationRadioShowsTheBatchPricesLiveWeightPageAtOnce)
{
    edita(3300, [&](TF_OrdemCompraDetalhe& e) {
        // Looked up from the page itself, so the test does not depend on the position of the tab.
        const int vivo = e.pgPrecos->indexOf(e.tabPesoVivoPrecos);
        ASSERT_TRUE(e.RG_Negociacao->isEnabled());
        EXPECT_FALSE(e.pgPrecos->isTabVisible(vivo)) << "a carcass order";
        // Button 1 is live weight and button 0 carcass. The page must follow each click at once,
        // without saving or opening the order again.
        e.GrupoNegociacao->button(1)->click();
        EXPECT_TRUE(e.pgPrecos->isTabVisible(vivo));
        e.GrupoNegociacao->button(0)->click();
        EXPECT_FALSE(e.pgPrecos->isTabVisible(vivo));
        // Undoes the change made through the radio buttons, so that closing asks no question.
        e.MainTable->cancel();
        e.B_Sair->click();
    });
}

TEST_F(OrdemCompraDetalheTest, DivergentNetWeightsOfEveryBatchAreMendedAfterOneYes)
{
    // Puts an impossible net weight in the first batch, and the next statement does so in the
    // second, so that a repair that stopped after one batch would be noticed.
    db().adminExec("update trelm_pec.lote_abate_preco set peso_liquido = 1 where id_lote_abate = 31101");
    db().adminExec("update trelm_pec.lote_abate_preco set peso_liquido = 2, percentual_aproveitamento = 50, "
                   "desconto = null, desconto_peso = null, quantidade_acerto = 0 where id_lote_abate = 31102");
    // A single yes is scripted, so one question must cover both batches.
    edita(3110, [](TF_OrdemCompraDetalhe& e) { e.B_Sair->click(); }, [](test::ScriptedDialogs& d) {
        d.yes("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?");
    });
    EXPECT_EQ(numero("select peso_liquido from trelm_pec.lote_abate_preco where id_lote_abate = 31101"), 10540);
    // The 50 % yield is applied, and the null discounts count as nothing taken off instead of
    // making the whole result null.
    EXPECT_EQ(numero("select peso_liquido from trelm_pec.lote_abate_preco where id_lote_abate = 31102"), 7500);
    // Mending also fills in the settled quantity, which was set to 0 above.
    EXPECT_EQ(numero("select quantidade_acerto from trelm_pec.lote_abate_preco where id_lote_abate = 31102"), 40);
    // No question at the next close.
    edita(3110, [](TF_OrdemCompraDetalhe& e) { e.B_Sair->click(); });
}

TEST_F(OrdemCompraDetalheTest, NetWeightsAreCheckedAtCloseByTheRuleTheirLinesAreSavedWith)
{
    // Both texts begin at "from", so that the same line can be asked for different columns. They
    // split batch 31101 into its live-weight line and its carcass line.
    const std::string linhaVivo1 = "from trelm_pec.lote_abate_preco where id_lote_abate = 31101 and tipo_peso = 'V'";
    const std::string linhaCarcaca = "from trelm_pec.lote_abate_preco where id_lote_abate = 31101 and tipo_peso = 'M'";
    // As saved: 1000 kg, 3 %, 50 % yield, 5 kg off = 480; 250.5 kg at 1.5 % = 246.7425 with a full
    // yield; a weighed carcass line (no yield) whose net weight is not its weight less its discount.
    db().adminExec("update trelm_pec.lote_abate_preco set peso = 1000, desconto = 3, desconto_peso = 5, "
                   "percentual_aproveitamento = 50, peso_liquido = 480 where id_lote_abate = 31101");
    // 250.5 times 0.985 is 246.7425. Its four decimals catch a comparison that rounds to two, and
    // the null weight discount must count as 0.
    db().adminExec("update trelm_pec.lote_abate_preco set peso = 250.5, desconto = 1.5, desconto_peso = null, "
                   "percentual_aproveitamento = 100, peso_liquido = 246.7425 where id_lote_abate = 31102");
    // 540.5 less 1.5 % would be 532.3925, yet 530.1 is stored. The live-weight rule would report
    // this line, so it must look only at lines of weight type 'V'.
    db().adminExec("insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado, "
                   "id_especie_gado_nota, quantidade, quantidade_acerto, peso, peso_liquido, desconto, tipo_peso) "
                   "values (nextval('trelm_pec.sq_lote_abate_preco'), 31101, 3110, 1, 2, 1, 540.5, 530.1, 1.5, 'M')");
    // No question: every line holds what its save wrote.
    edita(3110, [](TF_OrdemCompraDetalhe& e) { e.B_Sair->click(); });
    EXPECT_TRUE(LotesComPesoDivergente(3110).isEmpty());

    // A line that differs from its rule is asked about and mended; the carcass line stays.
    db().adminExec("update trelm_pec.lote_abate_preco set peso_liquido = 470, quantidade_acerto = 0 where id_lote_abate = 31101 "
                   "and tipo_peso = 'V'");
    // Only batch 31101 is returned, since the line of 31102 still agrees with its rule.
    EXPECT_EQ(LotesComPesoDivergente(3110), QVariantList{31101});
    edita(3110, [](TF_OrdemCompraDetalhe& e) { e.B_Sair->click(); }, [](test::ScriptedDialogs& d) {
        d.yes("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?");
    });
    // 470 is back to 480, the value worked out above, and the settled quantity is 40 again.
    EXPECT_EQ(numero("select peso_liquido " + linhaVivo1), 480);
    EXPECT_EQ(numero("select quantidade_acerto " + linhaVivo1), 40);
    // The carcass line of the same batch is left alone even though its batch was mended.
    EXPECT_EQ(numero("select peso_liquido " + linhaCarcaca), 530.1);
    EXPECT_EQ(numero("select quantidade_acerto " + linhaCarcaca), 1);
    // A carcass-weight order is not checked by the live-weight rule at all.
    db().adminExec("update trelm_pec.lote_abate_preco set peso_liquido = 1 where id_lote_abate = 31101");
    // With peso_morto at 1 the order is negotiated by carcass, so even a net weight of 1 is no
    // longer reported.
    db().adminExec("update trelm_pec.ordem_compra_gado set peso_morto = 1 where id_ordem_compra_gado = 3110");
    EXPECT_TRUE(LotesComPesoDivergente(3110).isEmpty());
}

TEST_F(OrdemCompraDetalheTest, SignatureCardFollowsTheLatestCardAndOpensOnlySafeFilesInItsFolder)
{
    QStringList abertos;
    // Records the path in place of starting the desktop's viewer, so the test can count the files
    // opened and see where they lie.
    report::setDesktopOpener([&](const QString& caminho) {
        abertos << caminho;
        return true;
    });
    edita(
        3101, // Maria: her latest card expired
        [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_FALSE(e.pnlCartaoAssinatura->isHidden());
            // The demo's card expired ten days before the current day, so the expected date is
            // worked out and not written as a constant.
            EXPECT_EQ(e.lblCartaoAssinatura->text(),
                      QString::fromUtf8("Cartão de Assinatura Expirado em ") +
                          hoje().addDays(-10).toString("dd/MM/yyyy"));
            // isVisibleTo asks whether the button would be shown within the editor, whatever the
            // state of the tabs around it.
            EXPECT_FALSE(e.B_CartaoAssinatura->isVisibleTo(&e));
            e.B_Sair->click();
        });
    // A stored name with folders in front of it. Only the file name may be used, so the path
    // opened must still lie in the card folder.
    db().adminExec("update trelm_pec.pecuarista_assinatura set cartao_assinatura_nome = '../../cartao_joao.pdf' "
                   "where id_pecuarista_assinatura = 1");
    edita(
        3100, // João: a card in force
        [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_EQ(e.lblCartaoAssinatura->text(), QString::fromUtf8("Cartão de Assinatura Anexado"));
            EXPECT_TRUE(e.B_CartaoAssinatura->isVisibleTo(&e));
            e.B_CartaoAssinatura->click();
            // The lines below read the first path, so the lambda is left here if nothing was
            // opened.
            ASSERT_EQ(abertos.size(), 1);
            EXPECT_EQ(QFileInfo(abertos[0]).absolutePath(), QFileInfo(PastaCartaoAssinatura()).absoluteFilePath());
            EXPECT_EQ(QFileInfo(abertos[0]).fileName(), "cartao_joao.pdf");
            EXPECT_TRUE(QFileInfo(abertos[0]).size() > 0);
            // An executable type is refused.
            db().adminExec("update trelm_pec.pecuarista_assinatura set cartao_assinatura_nome = 'instala.sh' "
                           "where id_pecuarista_assinatura = 1");
            // The card was already read when the editor opened, so it has to be read again for the
            // new name to count.
            e.ValidaCartaoAssinatura();
            e.B_CartaoAssinatura->click();
            // Still one file: the refused type brings up the message and never reaches the opener.
            EXPECT_EQ(abertos.size(), 1);
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) { d.ok("não é uma imagem nem um PDF"); });
    // A name that is only ".." leaves no file name, and the result is empty and not the folder
    // above.
    EXPECT_TRUE(ArquivoCartaoAssinatura("/tmp/x", "..").isEmpty());
    // Backslashes separate folders too, also on a system where they are ordinary characters in a
    // file name.
    EXPECT_EQ(ArquivoCartaoAssinatura("/tmp/x", "a\\b\\c.png"), "/tmp/x/c.png");
    EXPECT_FALSE(TipoCartaoPermitido("cartao.exe"));
    // The extension is compared without regard to case.
    EXPECT_TRUE(TipoCartaoPermitido("CARTAO.JPG"));
}

TEST_F(OrdemCompraDetalheTest, ReceivingOrderLinkFollowsItsCaptionAndClosesAfterRelease)
{
    edita(
        3100,
        [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_FALSE(e.PanelOrdemRecebimento->isHidden());
            EXPECT_EQ(e.b_vincularOrdemRecebimento->text(), "Vincular Recebimento");
            EXPECT_TRUE(e.b_vincularOrdemRecebimento->isEnabled());
            // The first click has no receiving order to link and takes the only scripted message.
            // The later clicks must ask nothing.
            e.b_vincularOrdemRecebimento->click(); // nothing chosen
            // Setting the field does not leave the edit box, so the exit handler that looks up the
            // origin is called by hand.
            e.MainTable->fieldByName("ID_ORDEM_RECEBIMENTO").setValue(3900);
            e.edtOrdemRecebimentoExit();
            EXPECT_EQ(e.MainTable->fieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO").asString(),
                      "FAZENDA TRES IRMAOS - GADO DE RECRIA");
            // The link may bring producer invoices: their species are read again.
            const int especies = e.Q_EspecieGado->recordCount();
            // Gives the order a producer invoice with species 4, which the species query did not
            // list when it was opened. The count must therefore grow by one after the link.
            db().adminExec("insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado)"
                           " values (99100, 3100)");
            db().adminExec("insert into trelm_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado)"
                           " values (99100, 4)");
            e.b_vincularOrdemRecebimento->click();
            EXPECT_EQ(e.b_vincularOrdemRecebimento->text(), QString::fromUtf8("Desfazer Vínculo"));
            EXPECT_EQ(e.Q_EspecieGado->recordCount(), especies + 1);
            // Read while the editor is still open: the link is written at once and does not wait
            // for the order to be saved.
            EXPECT_EQ(valor("select id_ordem_recebimento from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3100"),
                      "3900");
            // The same button now undoes the link, as its caption says.
            e.b_vincularOrdemRecebimento->click();
            EXPECT_EQ(e.b_vincularOrdemRecebimento->text(), "Vincular Recebimento");
            EXPECT_EQ(valor("select coalesce(id_ordem_recebimento, 0) from trelm_pec.ordem_compra_gado "
                            "where id_ordem_compra_gado = 3100"),
                      "0");
            // Linked and unlinked again, the row is as stored: closing asks nothing.
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) { d.ok("Informe a Ordem de Recebimento!"); });
    edita(
        3110, // a batch released for invoicing
        [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_FALSE(e.b_vincularOrdemRecebimento->isEnabled());
            EXPECT_FALSE(e.edtOrdemRecebimento->isEnabled());
            // The button is disabled, so the handler is called directly: it refuses a released
            // order by itself and does not rely on the button's state.
            executa([&] { e.b_vincularOrdemRecebimentoClick(); });
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) { d.ok("Operação não permitida! Ordem de Compra Liberada para Faturamento!"); });
}

} // namespace

namespace {

TEST_F(OrdemCompraDetalheTest, F3OpensTheCodeSearchAndThePickedCodeRunsTheFieldsExit)
{
    // Switches the approval lock off, so that the header of order 3100 can be changed.
    db().adminExec("update trelm_pec.parametros set aprovacao_ordem_compra = 0");
    edita(
        3100,
        [&](TF_OrdemCompraDetalhe& e) {
            dataset::Query& o = *e.MainTable;
            const QVariant antes = o.fieldByName(QString::fromUtf8("Código Assessor")).value();
            e.DBEdit1->setFocus();
            // The field's first action is the F3 search. Triggering it blocks until the scripted
            // search window has closed.
            e.DBEdit1->actions().first()->trigger(); // F3, cancelled: nothing changes
            EXPECT_EQ(o.fieldByName(QString::fromUtf8("Código Assessor")).value(), antes);
            e.DBEdit1->actions().first()->trigger(); // F3, 2002 picked
            EXPECT_EQ(o.fieldByName(QString::fromUtf8("Código Assessor")).asInteger(), 2002);
            // Only the code is picked in the search. The entity id 12 is filled by the field's
            // exit handler, so this line shows that the handler ran.
            EXPECT_EQ(o.fieldByName("ID_ENTIDADE_ACESSOR").asInteger(), 12);
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            // The two search windows are scripted in the order of the F3 calls: first cancelled,
            // then closed with 2002 picked.
            d.modal([](QDialog&) { F_PesquisaGlobal5().B_Cancela->click(); });
            d.modal([](QDialog&) { escolhe(2002); });
            d.no("Dados alterados");
        });
}

TEST_F(OrdemCompraDetalheTest, ThePropertySearchShowsThePropertysOwnAddressAndPhone)
{
    // The property and its owner get different phone numbers, so that showing the owner's would be
    // noticed.
    db().adminExec("update trelm_pec.propriedade_rural set endereco = 'RODOVIA MS-080', numero = 'KM 12',"
                   " telefone = '(67) 3321-1000' where id_propriedade_rural = 1;"
                   "update trelm_ven.entidade set fone = '(67) 9999-0000' where id_entidade = 1");
    QString endereco, telefone;
    edita(
        3100, // João's order on his property 1
        [&](TF_OrdemCompraDetalhe& e) {
            // Opens the property search, whose window is driven by the script below and closed
            // before this call returns.
            e.SpeedButton10->click();
            e.B_Sair->click();
        },
        [&](test::ScriptedDialogs& d) {
            d.modal([&](QDialog&) {
                TF_PesquisaGlobal5& p = F_PesquisaGlobal5();
                // If the property is not found, both texts stay empty and the comparisons after
                // the editor fail.
                if (p.Query.locate("Propriedade Rural", 1)) {
                    endereco = p.Query.fieldByName(QString::fromUtf8("Endereço")).asString();
                    telefone = p.Query.fieldByName("Telefone").asString();
                }
                p.B_Cancela->click();
            });
        });
    // Street and number are two columns, shown as one text with a blank between them.
    EXPECT_EQ(endereco, "RODOVIA MS-080 KM 12");
    EXPECT_EQ(telefone, "(67) 3321-1000");
}

TEST_F(OrdemCompraDetalheTest, TheWindowsOwnStatementsCarryItsTag)
{
    // Everything sent while the editor is shown, each page visited and the editor closed; the
    // statements of its own steps (showing, page changes, closing) are found by their text.
    lista();
    QStringList enviados;
    // Set after the list has been opened, so the statements sent by its opening are not collected.
    // simplified() turns line breaks and runs of blanks into single blanks, which lets the
    // fragments below match whatever the layout of the statement.
    Database1().setStatementWatcher([&enviados](const QString& s) { enviados << s.simplified(); });
    edita(3002, [&](TF_OrdemCompraDetalhe& e) {
        // Making a page current is what sends its statements, so each visible tab of the three tab
        // controls is visited in turn.
        for (QTabWidget* abas : {e.PageControl2, e.PageControl1, e.pageControlItens})
            for (int i = 0; i < abas->count(); ++i)
                if (abas->isTabVisible(i))
                    abas->setCurrentIndex(i);
        e.B_Sair->click();
    });
    // Removed before the checks, because the watcher writes to a local list that ends with this
    // test.
    Database1().setStatementWatcher({});
    // Each step is recognised by a piece of its statement. The match is case-sensitive, so a piece
    // must be spelled as the statement is, and a reworded statement needs its piece changed here.
    const struct {
        const char* passo;
        const char* trecho;
    } proprios[] = {
        {"the situation read when shown", "NVL(SITUACAO, 'PE') FROM TRELM_PEC.ORDEM_COMPRA_GADO"},
        {"the company's settings", "ATIVA_ALCADA_COMPRA_NVL"},
        {"the user's rights", "CANCELAR_ORDEM_COMPRA_GADO, ALTERA_TAB_DESCONTO_GADO"},
        {"the right to the batches page", "NVL(PERMISSAO_ORDEM_COMPRA_GADO, 0)"},
        {"the entity types", "CODIGO_TIPO_ENTIDADE = 6"},
        {"the batch price package's mode on", "g_gerar_registros := 1"},
        {"the closed-settlement lock", "A.ENCERRADO FROM TRELM_PEC.ACERTO A"},
        {"the order's settlements, when shown and on the batches page", "COUNT(*) FROM TRELM_PEC.ACERTO WHERE"},
        {"the age bands", "ACERTO_POR_IDADE_ANIMAL"},
        {"the receipts", "FROM TRELM_PEC.RECEBIMENTO_GADO R"},
        {"the route memo", "ROTEIRO FROM TRELM_PEC.PROPRIEDADE_RURAL"},
        {"the batch price package's mode off", "g_gerar_registros := 0"},
        {"the divergent net weights", "DISTINCT L.ID_LOTE_ABATE, L.SEQUENCIA"},
    };
    for (const auto& p : proprios) {
        const QStringList vistos = enviados.filter(QString::fromUtf8(p.trecho));
        // Without this check, a step that sent nothing would pass unnoticed, as the loop below
        // would have nothing to look at.
        EXPECT_FALSE(vistos.isEmpty()) << p.passo;
        // Every statement that contains the piece is checked and not just the first, since the
        // same query may be sent from more than one step.
        for (const QString& s : vistos)
            EXPECT_TRUE(s.contains("/*PRG# 3362*/")) << p.passo << ": " << s.toStdString();
    }
}

} // namespace
