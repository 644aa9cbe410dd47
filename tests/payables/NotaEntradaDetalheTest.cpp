// "Detalhes da Nota Fiscal de Entrada" offscreen, opened from the invoice list through its
// buttons over the payables world: the change, new and closed states, the country's tabs, the
// exclusive return/condemnation boxes, the duplicate number, the operation nature by states, the
// header saved before a sub-list acts, the save with the tax generation in its transaction, and
// the item and tax line dialogs.
#include "tests/payables/PayablesFixture.h"

#include "framework/Registro.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "payables/JanelasNotaEntrada.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "payables/U_NotaEntradaDetalheItem.h"
#include "payables/U_NotaEntradaDetalheItemEspecie.h"
#include "payables/U_NotaEntradaDetalheOutraTributacao.h"
#include "payables/U_NotaEntradaDetalheTributacao.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/GridModel.h"
#include "tests/support/ScriptedDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace trelm::test {
namespace {

// Drives the invoice editor and its line dialogs through the list window's own buttons, then
// compares the datasets, the widgets and the stored rows with expected values. SetUp adds lookup
// rows to the payables world and shows the list; posiciona picks the invoice and abre opens the
// editor on it, running the test's lambda while the dialog is modal. Editor and list share one
// header dataset, l().MainTable, so a test writes a header field there and calls sai to run the
// exit check the editor attaches to the matching edit. Answers to messages and nested dialogs go
// into the same ScriptedDialogs before the action that raises them. Rows changed directly in the
// database after SetUp may need l().Pesquisa() before the list is used.
class NotaEntradaDetalheTest : public PayablesTest {
protected:
    void SetUp() override
    {
        PayablesTest::SetUp();
        // The natures cover one case each: 1102 inside the state, 2102 outside it, 3102 from
        // abroad, all three with operation E, and 5102 with operation S. Tax type 20 exists but
        // has no row for country 1, which lets a test see it refused there. The sequences are
        // moved to 100, so lines created through the dialogs get keys from 101 on; later queries
        // find them with "> 100".
        db().adminExec(
            "insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao, tipo_natureza) values "
            "  (1102, 'COMPRA DENTRO DO ESTADO', 'E', 'DE'), (2102, 'COMPRA FORA DO ESTADO', 'E', 'FE'), "
            "  (3102, 'COMPRA DO EXTERIOR', 'E', 'EI'), (5102, 'VENDA', 'S', 'DE');"
            "update trelm_pec.parametros set natureza_dentro_estado = 1102, natureza_fora_estado = 2102;"
            "insert into trelm_mat.estado (uf, codigo_regiao_uf) values ('GO', 3);"
            "insert into trelm_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) "
            "  values ('000', 'TRIBUTADA INTEGRALMENTE', 1), ('040', 'ISENTA', 2);"
            "insert into trelm_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, codigo_tipo_tributacao) "
            "  values ('00', 'ENTRADA COM CREDITO', 1), ('03', 'ENTRADA NAO TRIBUTADA', 2);"
            "insert into trelm_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, "
            "  codigo_tipo_tributacao, tributado_aliquota_zero) values ('50', 'CREDITO', 'E', 1, 0), "
            "  ('70', 'SEM CREDITO', 'E', 2, 0), ('01', 'SAIDA', 'S', 1, 0);"
            "insert into trelm_mat.unidade_medida (codigo_unidade_medida, descricao) values ('KG', 'QUILO'), ('UN', 'UNIDADE');"
            "insert into trelm_fis.tipo_imposto (codigo_tipo_imposto, descricao) values (1, 'ICMS'), (2, 'IPI'), "
            "  (5, 'IRRF'), (6, 'INSS'), (7, 'ISS'), (11, 'CSLL'), (20, 'IVA');"
            "insert into trelm_fis.pais_tipo_imposto (id_pais, codigo_tipo_imposto, entrada) values "
            "  (1, 1, 1), (1, 2, 1), (1, 5, 1), (1, 6, 1), (1, 7, 1), (1, 11, 1);"
            // The world's tax lines were typed with their keys.
            "select setval('trelm_mat.sq_tributacao_entrada', 100), setval('trelm_pec.sq_item_descricao_nota', 100), "
            "       setval('trelm_pec.sq_item_especie_nota', 100);");
        sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        // Janelas_NotaEntrada() hands out a shared object. Its value is copied before the list is
        // created and written back in TearDown, so a change made during one test does not reach
        // the next.
        anteriores_ = payables::Janelas_NotaEntrada();
        lista_.reset(dynamic_cast<TF_NotaEntrada*>(CriaJanelaMenu("Fiscal/Notas Fiscais de Entrada", nullptr)));
        ASSERT_TRUE(lista_);
        lista_->show();
    }
    void TearDown() override
    {
        // The list is destroyed before the pick lists are released and before the saved window
        // table is put back; the base fixture's own teardown comes last.
        lista_.reset();
        LiberaPesquisas(); // the shared pick lists go before the application object
        payables::Janelas_NotaEntrada() = anteriores_;
        PayablesTest::TearDown();
    }

    TF_NotaEntrada& l() { return *lista_; }
    void posiciona(const QString& numero)
    {
        // locate searches the rows the list currently shows, so an invoice under another filter
        // needs the matching radio button clicked first. A failed ASSERT here returns from this
        // helper, not from the calling test.
        ASSERT_TRUE(l().MainTable->locate(QStringLiteral("NOTA_ENTRADA"), numero));
    }
    // Opens the editor through "&Altera" (or "&Novo") and runs `act` on it while it is shown.
    void abre(QToolButton* botao, std::function<void(TF_NotaEntradaDetalhe&)> act, ScriptedDialogs& d)
    {
        // The script belongs to the caller, so the lambda can queue further messages and nested
        // dialogs on the same d while the editor is open. The handler captures act by reference,
        // which holds because click() returns only after the modal editor has closed.
        d.modal(
            [&](QDialog& w) {
                auto* e = dynamic_cast<TF_NotaEntradaDetalhe*>(&w);
                ASSERT_TRUE(e);
                act(*e);
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalhe"));
        botao->click();
    }
    // OnExitDe gives back the handler attached to the edit, and the second pair of parentheses
    // runs it. Calling it directly, without moving the focus, lets an exception such as
    // platform::Abort reach EXPECT_THROW instead of having to cross Qt's event delivery.
    static void sai(TF_NotaEntradaDetalhe& e, QWidget* campo) { e.OnExitDe(campo)(campo); }
    // Types into an edit of the active window as a user does; leaving it writes its field.
    static void digita(QWidget& janela, QLineEdit* edit, const QString& texto)
    {
        // An edit gets real focus only in an active window, and focus is what makes the edit typed
        // before it count as left. Without these calls the earlier edit would not run its exit
        // handler and its field would keep the old value.
        janela.activateWindow();
        QApplication::setActiveWindow(&janela);
        edit->setFocus();
        // Delivers the pending focus and activation events before the text changes, so the exit of
        // the previous edit has run by then.
        QApplication::processEvents();
        edit->setText(texto);
        // QLineEdit::setText emits textChanged but not textEdited, so the signal that marks typing
        // by a user is sent by hand.
        emit edit->textEdited(texto);
    }
    std::string lido(const std::string& sql) { return admin(sql); }
    // A PIS/COFINS credit base 1 and type 3, and a line dialog showing both descriptions.
    void creditos()
    {
        db().adminExec("insert into trelm_fis.base_credito_pis_cofins (codigo_credito, descricao) values (1, 'AQUISICAO');"
                       "insert into trelm_fis.tipo_credito_pis_cofins (codigo_credito, descricao) values (3, 'ALIQUOTA BASICA');");
    }
    // Takes the common base type of the line dialogs, so the item dialog and the species dialog
    // can both be passed.
    static void confereCreditos(const TCF_NotaEntradaDetalheItem& linha)
    {
        EXPECT_EQ(linha.E_DescricaoBaseCredito->text(), QStringLiteral("AQUISICAO"));
        EXPECT_EQ(linha.E_DescricaoTipoCredito->text(), QStringLiteral("ALIQUOTA BASICA"));
    }

    std::unique_ptr<TF_NotaEntrada> lista_;
    // Holds the copy of the shared window table from SetUp until TearDown writes it back.
    payables::JanelasNotaEntrada anteriores_;
};

TEST_F(NotaEntradaDetalheTest, AlteraMostraOCabecalhoEAsAbasDaNotaDeServico)
{
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Detalhes da Nota Fiscal de Entrada"));
        EXPECT_EQ(e.E_Nota->text(), QStringLiteral("123"));
        EXPECT_EQ(e.E_RazaoFornecedor->text(), QStringLiteral("JOAO PECUARISTA DA SILVA"));
        const QTabWidget& p = *e.PageControl1;
        // A service invoice shows the item page TabSheet2 and hides the species page TabSheet5 and
        // TabSheet6. TabSheet3 depends on the company's country instead, as the test for another
        // country shows.
        EXPECT_TRUE(p.isTabVisible(p.indexOf(e.TabSheet2)));
        EXPECT_FALSE(p.isTabVisible(p.indexOf(e.TabSheet5)));
        EXPECT_FALSE(p.isTabVisible(p.indexOf(e.TabSheet6)));
        EXPECT_TRUE(p.isTabVisible(p.indexOf(e.TabSheet3))) << "company of country 55";
        EXPECT_EQ(e.Q_ItemNota->recordCount(), 2);
        EXPECT_FALSE(e.Panel_AcertoPJ->isVisible());
        EXPECT_EQ(e.GB_Observacao->title(), QStringLiteral("Observação Corpo"));
        EXPECT_FALSE(e.servico_impressa);
        EXPECT_TRUE(e.B_Grava->isEnabled());
        EXPECT_TRUE(e.E_Nota->isEnabled()) << "\"Acerto Pessoa Jurídica\": the supplier's number is typed";
        EXPECT_EQ(e.Label_Empresa->text(), QStringLiteral("FRIGORIFICO TESTE"));
        // Enter in a memo is dropped; the additional observations hold 520 characters.
        e.M_ObservacoesAdicionais->setPlainText(QString(600, QLatin1Char('x')));
        EXPECT_EQ(e.M_ObservacoesAdicionais->toPlainText().size(), 520);
        for (QPlainTextEdit* m : {e.M_Observacoes, e.M_ObservacoesAdicionais}) {
            const QString antes = m->toPlainText();
            // sendEvent delivers the key press at once and does not take ownership, so the event
            // can live on the stack. The text is compared with what the memo held just before,
            // because the second memo already carries its 520 characters.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(m, &enter);
            EXPECT_EQ(m->toPlainText(), antes) << m->objectName().toStdString();
        }
        // "Devolução" and "Condenação" exclude each other.
        e.CB_Devolucao->click();
        // With the return box checked, a click on the condemnation box is refused and TIPO stays
        // D. The return box has to be cleared first for the other one to stick. The reverse is not
        // symmetrical: a click on the return box while condemnation is checked takes over and
        // clears condemnation, as the last three checks show.
        e.CB_Condenacao->click();
        EXPECT_TRUE(e.CB_Devolucao->isChecked());
        EXPECT_FALSE(e.CB_Condenacao->isChecked());
        EXPECT_EQ(l().MainTable->fieldByName("TIPO").asString(), QStringLiteral("D"));
        e.CB_Devolucao->click();
        e.CB_Condenacao->click();
        EXPECT_TRUE(e.CB_Condenacao->isChecked());
        e.CB_Devolucao->click();
        EXPECT_TRUE(e.CB_Devolucao->isChecked());
        EXPECT_FALSE(e.CB_Condenacao->isChecked());
    }, d);
    // Leaving without saving abandons the header changes.
    EXPECT_EQ(lido("select coalesce(tipo, '-') from trelm_mat.nota_entrada where sequencial_nota_entrada = 501"), "-");
}

TEST_F(NotaEntradaDetalheTest, EmpenhoEObjetoDeCustoAoSair)
{
    // Each refused row breaks one condition: 2 is inactive, 3 is active but has
    // tipo_empenho_financeiro 0, and cost object 8 is inactive. Rows 1 and 7 meet the conditions
    // and are accepted.
    db().adminExec("insert into trelm_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) values "
                   "  (1, 'FRETES', 1, 1), (2, 'ANTIGO', 0, 1), (3, 'SO CONTABIL', 1, 0);"
                   "insert into trelm_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values "
                   "  (7, 'ABATE', 1), (8, 'DESATIVADO', 0);");
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        dataset::Query& n = *l().MainTable;
        struct Caso {
            QLineEdit* campo;
            const char* nome;
            int valor;
            const char* mensagem;
        } casos[] = {
            {e.E_Empenho, "CODIGO_EMPENHO", 2, "Empenho Desativado!!"},
            {e.E_Empenho, "CODIGO_EMPENHO", 3, "Empenho não ativado para Financeiro!!"},
            {e.E_Empenho, "CODIGO_EMPENHO", 1, ""},
            {e.E_ObjetoCusto, "CODIGO_OBJETO_CUSTO", 8, "Objeto de Custo não esta Ativo!!"},
            {e.E_ObjetoCusto, "CODIGO_OBJETO_CUSTO", 7, ""},
        };
        // Order matters in the table. The accepted value comes last for each field, so after the
        // loop the header holds empenho 1 and cost object 7, and the two descriptions can be
        // checked. An empty message marks an accepted value; for the others the answer must be
        // queued before sai, since the message opens inside the exit handler and the handler then
        // aborts.
        for (const Caso& c : casos) {
            n.fieldByName(c.nome).setValue(c.valor);
            if (*c.mensagem) {
                d.ok(QString::fromUtf8(c.mensagem));
                EXPECT_THROW(sai(e, c.campo), platform::Abort) << c.nome << " " << c.valor;
            } else {
                sai(e, c.campo);
            }
        }
        EXPECT_EQ(n.fieldByName("DESCRICAO_EMPENHO").asString(), QStringLiteral("FRETES"));
        EXPECT_EQ(n.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), QStringLiteral("ABATE"));
    }, d);
}

TEST_F(NotaEntradaDetalheTest, PaisDiferenteDe55PerdeAAbaIcmsIpiEListaTodosOsImpostos)
{
    db().adminExec("insert into trelm_fis.pais (id_pais, codigo_pais, descricao) values (2, 598, 'URUGUAI');"
                   "update trelm_fis.empresa set id_pais = 2 where codigo_empresa = 1;"
                   "insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, "
                   "  codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota, imposto_creditado) values "
                   "  (900, 501, 1, 1, 100, 10, 10), (901, 501, 20, 1, 100, 0.5775, 22);");
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        const QTabWidget& p = *e.PageControl1;
        EXPECT_FALSE(p.isTabVisible(p.indexOf(e.TabSheet3)));
        EXPECT_EQ(e.Q_Outra_Tributacao->recordCount(), 3) << "ICMS included outside country 55";
        // The two added lines give 10 + 22 = 32, so the line already stored contributes the other
        // 12000. It belongs to the ICMS/IPI page for a company of country 55, which is why the
        // same list starts empty in the test of the other taxes.
        EXPECT_DOUBLE_EQ(e.Q_Outra_Tributacao->fieldByName("TOTAL_IMPOSTOS").asFloat(), 12032);
        // Rates are shown with four decimals, amounts with two.
        ASSERT_TRUE(e.Q_Outra_Tributacao->locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 901));
        EXPECT_EQ(e.Q_Outra_Tributacao->fieldByName("ALIQUOTA").displayText(), QStringLiteral("0,5775"));
        EXPECT_EQ(e.Q_Outra_Tributacao->fieldByName("IMPOSTO_CREDITADO").displayText(), QStringLiteral("22,00"));
    }, d);
}

TEST_F(NotaEntradaDetalheTest, NotaCanceladaFechadaParaEdicao)
{
    // Invoice 110 is listed under this filter, so the click has to come before posiciona.
    l().RadioButton3->click(); // "Canceladas"
    posiciona(QStringLiteral("110"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        EXPECT_TRUE(e.servico_impressa);
        EXPECT_TRUE(e.E_CodigoFornecedor->isReadOnly());
        EXPECT_FALSE(e.B_Grava->isEnabled());
        EXPECT_FALSE(e.B_Novo->isEnabled());
        EXPECT_FALSE(e.B_IncluiTributacao->isEnabled());
        EXPECT_FALSE(e.B_ExecutaTributacao->isEnabled());
        EXPECT_FALSE(e.B_NotaPromissoria->isEnabled()) << "no payables";
        // Goes through the menus as well as the buttons, since a menu action could still reach an
        // operation whose button is disabled. The condition leaves out Sair1, the one action that
        // may stay enabled on a closed invoice.
        for (QMenu* m : e.findChildren<QMenu*>())
            for (QAction* a : m->actions())
                EXPECT_FALSE(a->isEnabled() && a != e.Sair1) << a->text().toStdString();
        EXPECT_TRUE(e.B_Sair->isEnabled());
    }, d);
}

TEST_F(NotaEntradaDetalheTest, NotaDeFornecedorInativoAbreComOAviso)
{
    db().adminExec("insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
                   "  nota_entrada, serie, especie, origem, sequencial_categoria_entrada, data_emissao, data_entrada, "
                   "  codigo_indice, situacao) values (591, 1, 11, '991', '1', 'NFE', 'F', 4, date '2026-03-14', date '2026-03-14', 1, 'F')");
    // The invoice was inserted after SetUp had filled the list, so the list is read again before
    // the row can be located.
    l().Pesquisa();
    posiciona(QStringLiteral("991"));
    ScriptedDialogs d;
    // Shows that the handler really ran. If the editor had not opened, the checks inside the
    // lambda would be skipped without a failure, and this flag would stay false.
    bool aberta = false;
    // The script expects the editor first and the inactive supplier warning second, and
    // remaining() at the end confirms that both were used up. For a stored invoice the warning
    // does not abort anything, unlike leaving the supplier field of a new invoice with the same
    // supplier 11.
    d.modal(
         [&](QDialog& w) {
             auto& e = dynamic_cast<TF_NotaEntradaDetalhe&>(w);
             aberta = true;
             EXPECT_TRUE(e.B_Grava->isEnabled());
             EXPECT_EQ(e.PageControl1->currentIndex(), 0);
             w.close();
         },
         QStringLiteral("F_NotaEntradaDetalhe"))
        .ok(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema."));
    l().B_Altera->click();
    EXPECT_TRUE(aberta) << "the editor stays open";
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(NotaEntradaDetalheTest, NaturezaDeOperacaoPelosEstados)
{
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        struct Caso {
            const char* texto;
            const char* mensagem; // empty: accepted
        } casos[] = {
            {"1102", ""},
            {"2102", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
            {"3102", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
            {"5102", "Natureza de Operação inexistente !"},
        };
        // ValidaNaturezaOperacao must return true exactly when the message is empty. 2102 and 3102
        // are refused for being on the wrong side of the state border. 5102 is reported as
        // nonexistent although its row is stored, because its operation is S and this is an
        // incoming invoice.
        for (const Caso& c : casos) {
            e.CB_Natureza->setEditText(QString::fromUtf8(c.texto));
            if (*c.mensagem)
                d.ok(QString::fromUtf8(c.mensagem));
            EXPECT_EQ(e.ValidaNaturezaOperacao(), *c.mensagem == 0) << c.texto;
        }
        // The last case of the table was refused, so the name label must be empty here and not
        // still show the name 1102 had put there.
        EXPECT_EQ(e.L_NomeNatureza->text(), QString()) << "a refused nature shows no name";
        e.CB_Natureza->setEditText(QStringLiteral("1102"));
        e.ValidaNaturezaOperacao();
        EXPECT_EQ(e.L_NomeNatureza->text(), QStringLiteral("COMPRA DENTRO DO ESTADO"));
        // An empty box becomes "0" and validates nothing.
        e.CB_Natureza->setEditText(QString());
        l().MainTable->fieldByName("VALOR_TOTAL").setValue(0);
        e.SaidaNatureza();
        EXPECT_EQ(e.CB_Natureza->currentText(), QStringLiteral("0"));
        // The pick list offers only the natures of the supplier's side of the border.
        d.modal(
            [&](QDialog&) {
                dataset::Query& q = F_PesquisaGlobal5().Query;
                // Four natures are stored, but just 1102 has both operation E and the type for
                // inside the state, so one row remains. The pick list is a shared window reached
                // through F_PesquisaGlobal5(), and its Query can be read while it is open.
                ASSERT_EQ(q.recordCount(), 1);
                EXPECT_EQ(q.valueAt(0, "Nome").toString(), QStringLiteral("COMPRA DENTRO DO ESTADO"));
                F_PesquisaGlobal5().B_Ok->click();
            },
            QStringLiteral("F_PesquisaGlobal5"));
        e.B_ConsultaNatureza->click();
        EXPECT_EQ(e.CB_Natureza->currentText(), QStringLiteral("1102"));
        EXPECT_EQ(e.L_NomeNatureza->text(), QStringLiteral("COMPRA DENTRO DO ESTADO"));
    }, d);
}

TEST_F(NotaEntradaDetalheTest, FornecedorDoExteriorPedeNaturezaDeImportacao)
{
    posiciona(QStringLiteral("124"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        // For a supplier abroad the state comes back as EX. That changes the accepted type: 3102,
        // of type EI, passes, while 2102, which is for purchases from another state, is refused.
        EXPECT_EQ(e.BuscaUFFornecedor(), QStringLiteral("EX"));
        e.CB_Natureza->setEditText(QStringLiteral("3102"));
        EXPECT_TRUE(e.ValidaNaturezaOperacao());
        e.CB_Natureza->setEditText(QStringLiteral("2102"));
        d.ok(QStringLiteral("pois não é Exportação/Importação !"));
        EXPECT_FALSE(e.ValidaNaturezaOperacao());
    }, d);
}

TEST_F(NotaEntradaDetalheTest, NovaNotaComNumeroRepetidoEHeaderGravadoAntesDaSubLista)
{
    ScriptedDialogs d;
    abre(l().B_Novo, [&](TF_NotaEntradaDetalhe& e) {
        dataset::Query& n = *l().MainTable;
        // The steps below depend on the header being a row not yet stored: the duplicate check and
        // the order's currency apply to a new invoice, and the later change to Edit shows that it
        // was saved.
        ASSERT_EQ(n.state(), dataset::State::Insert);
        EXPECT_TRUE(e.E_Categoria->isEnabled());
        n.fieldByName("CODIGO_FORNECEDOR").setValue(10);
        n.fieldByName("NOTA_ENTRADA").setValue(QStringLiteral("123"));
        // Number 123 is already taken by invoice 501. The message is shown and the handler then
        // aborts, leaving the value in the field; that is why a valid number, 777, is written
        // further down and the field left once more.
        d.ok(QStringLiteral("ATENÇÃO: Esta nota já esta cadastrada no sistema, verifique !!"));
        EXPECT_THROW(sai(e, e.E_Nota), platform::Abort);
        // An inactive supplier or carrier is refused when its field is left.
        n.fieldByName("CODIGO_FORNECEDOR").setValue(11);
        d.ok(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema."));
        EXPECT_THROW(sai(e, e.E_CodigoFornecedor), platform::Abort);
        n.fieldByName("SEQUENCIAL_TRANSPORTADORA").setValue(3);
        d.ok(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema."));
        EXPECT_THROW(sai(e, e.E_Transportadora), platform::Abort);
        n.fieldByName("SEQUENCIAL_TRANSPORTADORA").setValue(1);
        sai(e, e.E_Transportadora);
        EXPECT_EQ(n.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").asString(), QStringLiteral("TRANSPORTES RAPIDO"));
        // The inactive supplier 11 was refused but is still in the field, so supplier 10 is put
        // back and its exit run again before the header has to be saved.
        n.fieldByName("CODIGO_FORNECEDOR").setValue(10);
        sai(e, e.E_CodigoFornecedor);
        n.fieldByName("NOTA_ENTRADA").setValue(QStringLiteral("777"));
        sai(e, e.E_Nota);
        // The purchase order brings its owner's name and, to a new invoice, its currency.
        db().adminExec("insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, id_entidade_proprietario, "
                       "codigo_indice) values (77, 10, 2)");
        // Order 77 belongs to entity 10 and carries currency 2. Leaving the field therefore fills
        // the owner's name and replaces the invoice's own currency with 2, DOLAR.
        n.fieldByName("ID_ORDEM_COMPRA_GADO").setValue(77);
        sai(e, e.E_OrdemCompra);
        EXPECT_EQ(n.fieldByName("NOME_PECUARISTA_ORDEM_COMPRA").asString(), QStringLiteral("JOAO PECUARISTA"));
        EXPECT_EQ(n.fieldByName("CODIGO_INDICE").asInteger(), 2);
        EXPECT_EQ(n.fieldByName("DESCRICAO_INDICE").asString(), QStringLiteral("DOLAR"));
        n.fieldByName("ID_ORDEM_COMPRA_GADO").clear();
        n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").setValue(4);
        // A sub-list action saves the header first and leaves it in edit mode.
        e.B_ExecutaTributacao->click();
        EXPECT_EQ(n.state(), dataset::State::Edit);
        EXPECT_EQ(lido("select count(*) from trelm_mat.nota_entrada where nota_entrada = '777'"), "1");
    }, d);
    // Cancelling the editor afterwards keeps the saved header.
    EXPECT_EQ(lido("select count(*) from trelm_mat.nota_entrada where nota_entrada = '777'"), "1");
}

TEST_F(NotaEntradaDetalheTest, NovaNotaGravadaUmaVezComONumeroDigitadoDoFornecedor)
{
    // Numbering not controlled: the supplier's number is typed; 777 is another supplier's.
    db().adminExec("update trelm_ven.parametros set controla_numeracao_nota = 0 where codigo_empresa = 1;"
                   "insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
                   "  nota_entrada, serie, especie, origem, sequencial_categoria_entrada) "
                   "  values (590, 1, 20, '777', '1', 'NFE', 'F', 4)");
    struct Caso {
        const char* calculo;
        const char* recusa; // empty: saved
    } casos[] = {
        {"METODO_C", "Nota de Entrada já Cadastrada!!"},
        {"METODO_F", ""},
    };
    // The cases run in this order for a reason: the refused one leaves no row behind, so the
    // accepted one starts from the same state. The other way round, supplier 10 would already have
    // a 777 of its own. METODO_C refuses the number although it belongs to supplier 20; METODO_F
    // lets two suppliers use the same number.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.calculo);
        db().adminExec(std::string("update trelm.config_trelm set calculo_faturamento = '") + c.calculo + "'");
        ScriptedDialogs d;
        abre(l().B_Novo, [&](TF_NotaEntradaDetalhe& e) {
            digita(e, e.E_CodigoFornecedor, QStringLiteral("10"));
            digita(e, e.E_Nota, QStringLiteral("777"));
            // Typing here takes the focus away from E_Nota, which writes 777 to its field. This
            // edit itself still has the focus when the save button is clicked, and click() does
            // not move the focus, so the save has to take over its text. The stored value DIGITADA
            // checks that.
            digita(e, e.E_EspecieVolumes, QStringLiteral("DIGITADA"));
            if (*c.recusa) {
                d.ok(QString::fromUtf8(c.recusa));
                e.B_Grava->click();
                EXPECT_TRUE(e.isVisible()) << "a refused save keeps the window open";
                // A refusal must not lose what was typed: the number is still in the header, ready
                // to be corrected.
                EXPECT_EQ(l().MainTable->fieldByName("NOTA_ENTRADA").asString(), QStringLiteral("777"));
            } else {
                e.B_Grava->click();
                EXPECT_FALSE(e.isVisible()) << "saved and closed";
            }
        }, d);
        EXPECT_EQ(d.remaining(), 0);
        EXPECT_EQ(lido("select count(*) from trelm_mat.nota_entrada where codigo_fornecedor = 10 and nota_entrada = '777'"),
                  *c.recusa ? "0" : "1");
    }
    // The species and series were not typed, so NFE and 1 are the values a new invoice starts
    // with.
    EXPECT_EQ(lido("select especie_volumes || '/' || especie || '/' || serie from trelm_mat.nota_entrada "
                   "where codigo_fornecedor = 10 and nota_entrada = '777'"),
              "DIGITADA/NFE/1");
}

TEST_F(NotaEntradaDetalheTest, GravaGeraATributacaoNaMesmaTransacao)
{
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    // Grava is called directly, so a failure would come straight to the test. It posts the header
    // and lets the database package write the tax lines; the line marked with origin A that is
    // counted afterwards was written by that generation.
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        l().MainTable->fieldByName("OBSERVACOES").setValue(QStringLiteral("GRAVADA"));
        e.Grava();
    }, d);
    EXPECT_EQ(lido("select observacoes from trelm_mat.nota_entrada where sequencial_nota_entrada = 501"), "GRAVADA");
    EXPECT_EQ(lido("select count(*) from trelm_mat.tributacao_entrada where sequencial_nota_entrada = 501 and origem = 'A'"),
              "1");

    // A failure after the generation leaves nothing of that save: neither the header change nor
    // the lines the package wrote.
    db().adminExec("delete from trelm_mat.tributacao_entrada;"
                   "create function trelm_mat.falha_teste() returns trigger language plpgsql as $$ begin "
                   "  if new.observacoes = 'FALHA' and exists (select 1 from trelm_mat.tributacao_entrada t "
                   "      where t.sequencial_nota_entrada = new.sequencial_nota_entrada) then "
                   "    raise exception 'falha depois da tributacao'; end if; "
                   "  return new; end $$;"
                   "create trigger falha_teste before update on trelm_mat.nota_entrada for each row "
                   "  execute function trelm_mat.falha_teste();");
    // The table of tax lines has just been emptied, and the trigger raises its error only if the
    // header is updated with FALHA while a tax line for the invoice exists. Such a line can come
    // only from the generation in the same save, so the error proves that the lines had been
    // written before it struck.
    posiciona(QStringLiteral("123"));
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        l().MainTable->fieldByName("OBSERVACOES").setValue(QStringLiteral("FALHA"));
        EXPECT_ANY_THROW(e.Grava());
        // After the rollback the header stays in Edit, so the change is still on screen and can be
        // saved again or abandoned.
        EXPECT_EQ(l().MainTable->state(), dataset::State::Edit);
    }, d);
    EXPECT_EQ(lido("select observacoes from trelm_mat.nota_entrada where sequencial_nota_entrada = 501"), "GRAVADA");
    // Zero lines shows that the generated ones were undone together with the header. Had the
    // generation committed on its own, one line would be left here with the old observations.
    EXPECT_EQ(lido("select count(*) from trelm_mat.tributacao_entrada where sequencial_nota_entrada = 501"), "0");
}

TEST_F(NotaEntradaDetalheTest, ItemDaNotaPadroesContaEMensagensNaOrdem)
{
    // The row of item_grupo_icms supplies the default ICMS situation 040 for a new line. The
    // header starts with state SP on purpose, so the GO read at the end can come only from the
    // property's postal code.
    db().adminExec("insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, codigo_natureza_operacao, destino, "
                   "  codigo_situacao_tributaria) values (1, 1102, '3', '040');"
                   // A postal code names its town by the town's key: the town's own code (9101) differs, and
                   // another town carries code 1, so a postal code read against the code lands in the wrong state.
                   "insert into trelm_fin.cidade (id_cidade, codigo_cidade, descricao, uf) values "
                   "  (1, 9101, 'RIO VERDE', 'GO'), (2, 1, 'CAMPO GRANDE', 'MS');"
                   "insert into trelm_fin.cep (cep, codigo_cidade) values ('75900-000', 1);"
                   "insert into trelm_pec.propriedade_rural (id_propriedade_rural, cep, id_entidade, descricao) "
                   "  values (1, '75900-000', 10, 'FAZENDA BOA VISTA');"
                   "update trelm_mat.nota_entrada set id_propriedade_rural = 1, uf = 'SP' where sequencial_nota_entrada = 501;"
                   "update trelm.config_trelm set metodo_pis_cofins = 'METODO_B', calculo_faturamento = 'METODO_F';");
    // The invoice was changed directly in the database, so the list is read again to bring the
    // property and the state into the header dataset.
    l().Pesquisa();
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        // The supplier's state is that of its property's town.
        EXPECT_EQ(e.BuscaUFFornecedor(), QStringLiteral("GO"));
        d.modal(
            [&](QDialog& w) {
                auto& item = dynamic_cast<TF_NotaEntradaDetalheItem&>(w);
                dataset::Query& q = *e.Q_ItemNota;
                // Defaults: the ICMS situation of the company's group, zeros, unit "0".
                EXPECT_EQ(q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), QStringLiteral("040"));
                EXPECT_EQ(q.fieldByName("CODIGO_UNIDADE_MEDIDA").asString(), QStringLiteral("0"));
                EXPECT_EQ(q.fieldByName("CODIGO_BASE_CREDITO_PISCOFINS").asInteger(), 2);
                EXPECT_EQ(q.fieldByName("CODIGO_TIPO_CREDITO_PISCOFINS").asInteger(), 6);
                q.fieldByName("DESCRICAO").setValue(QStringLiteral("SAL GROSSO"));
                q.fieldByName("CODIGO_UNIDADE_MEDIDA").setValue(QStringLiteral("KG"));
                q.fieldByName("VALOR_UNITARIO").setValue(2.5);
                q.fieldByName("QUANTIDADE").setValue(3);
                // The total follows the unit. With KG it is price x weight, and the weight is
                // still zero, so the result is 0 although the quantity is 3. With weight 10 it
                // becomes 2.5 x 10 = 25. Changing the unit to UN switches to the quantity: 2.5 x 3
                // = 7.5.
                item.OnExitDe(item.E_ValorUnitario)(item.E_ValorUnitario);
                EXPECT_DOUBLE_EQ(q.fieldByName("Valor Total").asFloat(), 0) << "KG: price x weight";
                // Leaving the weight recomputes the total too.
                q.fieldByName("PESO").setValue(10);
                item.OnExitDe(item.E_Peso)(item.E_Peso);
                EXPECT_DOUBLE_EQ(q.fieldByName("Valor Total").asFloat(), 25);
                q.fieldByName("CODIGO_UNIDADE_MEDIDA").setValue(QStringLiteral("UN"));
                item.OnExitDe(item.E_Quantidade)(item.E_Quantidade);
                EXPECT_DOUBLE_EQ(q.fieldByName("Valor Total").asFloat(), 7.5);
                // The save checks in their order.
                d.ok(QStringLiteral("Situação Tributária do IPI inválida!"));
                // Each refused save is followed by a correction of just the value it named, which
                // brings up the next check. 01 is refused because its operation is S. 50 is an
                // entry situation that is taxed, so it needs a rate above zero. 70 is not taxed
                // and gets past that check, and then the empty presumed credit is refused; 0 is
                // accepted, so null and zero are not the same here.
                EXPECT_ANY_THROW(item.Grava());
                q.fieldByName("SITUACAO_TRIBUTARIA_IPI").setValue(QStringLiteral("03"));
                q.fieldByName("SITUACAO_TRIBUTARIA_PIS").setValue(QStringLiteral("01"));
                d.ok(QStringLiteral("não é de operações de entrada"));
                EXPECT_ANY_THROW(item.Grava());
                q.fieldByName("SITUACAO_TRIBUTARIA_PIS").setValue(QStringLiteral("50"));
                d.ok(QStringLiteral("A alíquota de PIS/Cofins deve ser maior que zero"));
                EXPECT_ANY_THROW(item.Grava());
                q.fieldByName("SITUACAO_TRIBUTARIA_PIS").setValue(QStringLiteral("70"));
                q.fieldByName("CRED_PRESUMIDO_PISCOFINS").clear();
                d.ok(QStringLiteral("o Crédito Presumido Pis/Cofins"));
                EXPECT_ANY_THROW(item.Grava());
                q.fieldByName("CRED_PRESUMIDO_PISCOFINS").setValue(0);
                item.Grava();
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalheItem"));
        e.B_IncluiItem->click();
        EXPECT_EQ(e.Q_ItemNota->recordCount(), 3);
        // The totals follow the lines; the category is locked.
        EXPECT_DOUBLE_EQ(l().MainTable->fieldByName("TOTAL_PRODUTOS").asFloat(), 7.5);
        EXPECT_FALSE(e.E_Categoria->isEnabled());
    }, d);
    // The test set the PIS situation alone; the stored COFINS situation 70 was copied from it.
    EXPECT_EQ(lido("select valor_total_item || '/' || situacao_tributaria_cofins from trelm_pec.item_descricao_nota "
                   "where descricao = 'SAL GROSSO'"),
              "7.5/70");
    EXPECT_EQ(lido("select count(*) from trelm_mat.tributacao_entrada where sequencial_nota_entrada = 501 and origem = 'A'"),
              "1");
    // Saving the header takes the state of the property's town.
    EXPECT_EQ(lido("select uf from trelm_mat.nota_entrada where sequencial_nota_entrada = 501"), "GO");
}

TEST_F(NotaEntradaDetalheTest, ClassificacaoDaLinhaMantidaNaSegundaGravacao)
{
    db().adminExec("insert into trelm_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, descricao) "
                   "  values (7, 2011000, 'CARNES DE BOVINO');"
                   "update trelm_pec.item_descricao_nota set codigo_situacao_tributaria = '040', "
                   "  situacao_tributaria_ipi = '03', situacao_tributaria_pis = '70' where id_item_descricao_nota = 1;"
                   "update trelm.config_trelm set metodo_pis_cofins = 'METODO_A';");
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        const auto modifica = [&](std::function<void(TF_NotaEntradaDetalheItem&)> act) {
            ASSERT_TRUE(e.Q_ItemNota->locate(QStringLiteral("ID_ITEM_DESCRICAO_NOTA"), 1));
            d.modal([&](QDialog& w) { act(dynamic_cast<TF_NotaEntradaDetalheItem&>(w)); },
                    QStringLiteral("F_NotaEntradaDetalheItem"));
            e.B_ModificaItem->click();
        };
        modifica([&](TF_NotaEntradaDetalheItem& item) {
            digita(item, item.E_ClassificacaoFiscal, QStringLiteral("2011000"));
            // The classification edit still has the focus after typing. ExecutaOnExit runs its
            // pending exit handler, which looks up the description, before that text is checked.
            item.ExecutaOnExit();
            EXPECT_EQ(item.E_DescricaoClassificacao->text(), QStringLiteral("CARNES DE BOVINO"));
            item.B_Grava->click();
        });
        // Read again (the tab shown anew), the line shows its classification; saved again, it keeps it.
        e.PageControl1->setCurrentWidget(e.TabSheet1);
        e.PageControl1->setCurrentWidget(e.TabSheet2);
        modifica([&](TF_NotaEntradaDetalheItem& item) {
            EXPECT_EQ(item.E_ClassificacaoFiscal->text(), QStringLiteral("2011000"));
            EXPECT_EQ(item.E_DescricaoClassificacao->text(), QStringLiteral("CARNES DE BOVINO"));
            // Another field is typed so that the second save has something to write while the
            // classification is left alone. The stored 7/6 then shows the new quantity beside a
            // key that was kept.
            digita(item, item.E_Quantidade, QStringLiteral("6"));
            item.B_Grava->click();
        });
    }, d);
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(lido("select id_classificacao_fiscal || '/' || quantidade from trelm_pec.item_descricao_nota "
                   "where id_item_descricao_nota = 1"),
              "7/6");
}

TEST_F(NotaEntradaDetalheTest, LinhaDeEspecieUnidadeDaEspecieEPisCofins)
{
    db().adminExec("insert into trelm_pec.especie_gado (id_especie_gado, descricao, codigo_unidade_medida, ativo) values "
                   "  (1, 'BOI', 'CB', 1), (3, 'NOVILHA', null, 1);"
                   "update trelm_pec.item_especie_nota set id_especie_gado = 1, quantidade = 10, valor_unitario = 300, "
                   "  valor_total = 3000 where id_item_especie_nota = 1;");
    l().RadioButton2->click(); // "Automática"
    posiciona(QStringLiteral("126"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        EXPECT_EQ(e.Q_ItemEspecieNota->recordCount(), 1);
        QStringList colunas;
        for (int c = 0; c < e.ModeloEspecies->columnCount(); ++c)
            colunas << e.ModeloEspecies->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(colunas, (QStringList{"Produto", "Unid", "Quantidade", "Valor Unitário", "Valor Total", "Alíquota ICMS"}));
        d.modal(
            [&](QDialog& w) {
                auto& esp = dynamic_cast<TF_NotaEntradaDetalheItemEspecie&>(w);
                EXPECT_EQ(w.windowTitle(), QStringLiteral("Detalhes dos Itens da Nota de Entrada"));
                dataset::Query& q = *e.Q_ItemEspecieNota;
                EXPECT_FALSE(esp.E_Unidade->isEnabled()) << "the species' own unit";
                // The item test stores an item_grupo_icms row and gets 040 as the default. Here
                // there is none, so the field must stay null and not take some other situation.
                EXPECT_TRUE(q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").isNull()) << "no ICMS group row: no default";
                EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL").asFloat(), 0);
                q.fieldByName("ID_ESPECIE_GADO").setValue(3);
                esp.OnExitDe(esp.E_Produto)(esp.E_Produto);
                EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), QStringLiteral("NOVILHA"));
                q.fieldByName("QUANTIDADE").setValue(2);
                q.fieldByName("VALOR_UNITARIO").setValue(150);
                esp.OnExitDe(esp.E_ValorUnitario)(esp.E_ValorUnitario);
                EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL").asFloat(), 300);
                // The ICMS rate is typed on a species line; an unknown situation has no description.
                EXPECT_FALSE(esp.E_AliquotaIcms->isHidden());
                for (QLabel* rotulo : esp.findChildren<QLabel*>())
                    EXPECT_FALSE(rotulo->text() == QStringLiteral("Classificação Fiscal") && !rotulo->isHidden())
                        << "a species line has no classification";
                EXPECT_TRUE(esp.E_AliquotaIcms->isEnabled());
                q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue(QStringLiteral("999"));
                // An unknown situation is tolerated when the field is left: no message and no
                // abort, just an empty description.
                EXPECT_NO_THROW(esp.OnExitDe(esp.E_SituacaoIcms)(esp.E_SituacaoIcms));
                EXPECT_TRUE(q.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").isNull());
                d.ok(QStringLiteral("É necessário cadastrar a unidade de Medida para a espécie NOVILHA no Cadastro de "
                                    "Espécie de Gado! "));
                // Species 3 was accepted when its field was left and is refused at the save,
                // because it has no unit to give the line. Changing to species 1 brings CB, the
                // unit found in the stored row.
                EXPECT_ANY_THROW(esp.Grava());
                q.fieldByName("ID_ESPECIE_GADO").setValue(1);
                esp.OnExitDe(esp.E_Produto)(esp.E_Produto);
                // Outside "METODO_A" the PIS/COFINS data is required.
                d.ok(QStringLiteral("É necessário informar a Base de Crédito"));
                EXPECT_ANY_THROW(esp.Grava());
                // The required PIS/COFINS fields get 1 as a filler. That also gives the presumed
                // credit a value other than zero, so the next step can show it being cleared:
                // situation 70 gives no credit, sets the field to 0 and locks the rate.
                for (const char* c : {"CODIGO_BASE_CREDITO_PISCOFINS", "CODIGO_TIPO_CREDITO_PISCOFINS", "BASE_CALCULO_PIS",
                                      "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS",
                                      "VALOR_COFINS_NFE", "CRED_PRESUMIDO_PISCOFINS"})
                    q.fieldByName(c).setValue(1);
                q.fieldByName("SITUACAO_TRIBUTARIA_PIS").setValue(QStringLiteral("70"));
                esp.OnExitDe(esp.E_SituacaoPis)(esp.E_SituacaoPis);
                EXPECT_DOUBLE_EQ(q.fieldByName("CRED_PRESUMIDO_PISCOFINS").asFloat(), 0) << "no credit: cleared";
                EXPECT_FALSE(esp.E_AliquotaPis->isEnabled());
                // The base is set after the situation has been left, and no COFINS base is changed
                // to match. The stored COFINS base is 300 all the same, so the save takes it from
                // the PIS base, as it does with the situation.
                q.fieldByName("BASE_CALCULO_PIS").setValue(300);
                esp.Grava();
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalheItemEspecie"));
        e.B_IncluiEspecie->click();
        EXPECT_EQ(e.Q_ItemEspecieNota->recordCount(), 2);
    }, d);
    EXPECT_EQ(lido("select codigo_unidade_medida || '/' || valor_total || '/' || base_calculo_cofins || '/' || "
                   "situacao_tributaria_cofins from trelm_pec.item_especie_nota where id_item_especie_nota > 100"),
              "CB/300/300/70");
}

// A species line keeps the IPI typed with it, and a stored line opens with the descriptions of
// its PIS/COFINS credit base and type.
TEST_F(NotaEntradaDetalheTest, LinhaDeEspecieGuardaOIpiEAbreComAsDescricoesDoCredito)
{
    db().adminExec("insert into trelm_pec.especie_gado (id_especie_gado, descricao, codigo_unidade_medida, ativo) values "
                   "  (1, 'BOI', 'CB', 1);"
                   "update trelm.config_trelm set metodo_pis_cofins = 'METODO_A';");
    creditos();
    l().RadioButton2->click(); // "Automática"; the invoice's species-less line is not listed
    posiciona(QStringLiteral("126"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        d.modal(
            [&](QDialog& w) {
                auto& esp = dynamic_cast<TF_NotaEntradaDetalheItemEspecie&>(w);
                dataset::Query& q = *e.Q_ItemEspecieNota;
                // Each digita call moves the focus, so the exit of the previous edit runs and
                // writes its field. By the time the credit base is reached, quantity and price
                // have been left and the total is 10 x 500 = 5000.
                digita(esp, esp.E_Produto, QStringLiteral("1"));
                digita(esp, esp.E_Quantidade, QStringLiteral("10"));
                digita(esp, esp.E_ValorUnitario, QStringLiteral("500,00"));
                digita(esp, esp.E_BaseCredito, QStringLiteral("1"));
                digita(esp, esp.E_TipoCredito, QStringLiteral("3"));
                // The IPI situation, rate and base come with the line; its value is typed.
                q.fieldByName("SITUACAO_TRIBUTARIA_IPI").setValue(QStringLiteral("00"));
                q.fieldByName("ALIQUOTA_IPI_NFE").setValue(10);
                q.fieldByName("BASE_CALCULO_IPI").setValue(5000);
                digita(esp, esp.E_ValorIpi, QStringLiteral("500,00"));
                // Moves the focus on, so that the typed IPI value is written to its field before
                // the checks and the save.
                digita(esp, esp.E_ReducaoIcms, QStringLiteral("0"));
                EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL").asFloat(), 5000);
                EXPECT_EQ(esp.E_DescricaoBaseCredito->text(), QStringLiteral("AQUISICAO"));
                esp.B_Grava->click();
                EXPECT_EQ(q.state(), dataset::State::Browse) << "saved";
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalheItemEspecie"));
        e.B_IncluiEspecie->click();
    }, d);
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(lido("select valor_ipi_nfe || '/' || base_calculo_ipi || '/' || aliquota_ipi_nfe || '/' || valor_total "
                   "from trelm_pec.item_especie_nota where id_item_especie_nota > 100"),
              "500/5000/10/5000");

    // Opened again, the line shows its IPI value and both credit descriptions.
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        d.modal(
            [&](QDialog& w) {
                auto& esp = dynamic_cast<TF_NotaEntradaDetalheItemEspecie&>(w);
                EXPECT_EQ(esp.E_ValorIpi->text(), QStringLiteral("500,00"));
                confereCreditos(esp);
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalheItemEspecie"));
        e.B_ModificaEspecie->click();
    }, d);
    EXPECT_EQ(d.remaining(), 0);
}

// An item line opens with the descriptions of its stored credit base and type.
TEST_F(NotaEntradaDetalheTest, LinhaDeItemAbreComAsDescricoesDoCredito)
{
    creditos();
    // The codes are written straight to the row and no field of the dialog is left, so the
    // descriptions must be looked up while the dialog opens.
    db().adminExec("update trelm_pec.item_descricao_nota set codigo_base_credito_piscofins = 1, "
                   "  codigo_tipo_credito_piscofins = 3 where id_item_descricao_nota = 1;");
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        d.modal(
            [&](QDialog& w) {
                confereCreditos(dynamic_cast<TF_NotaEntradaDetalheItem&>(w));
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalheItem"));
        e.B_ModificaItem->click();
    }, d);
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(NotaEntradaDetalheTest, OutraTributacaoTiposDoPais)
{
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        d.modal(
            [&](QDialog& w) {
                auto& o = dynamic_cast<TF_NotaEntradaDetalheOutraTributacao&>(w);
                dataset::Query& q = *e.Q_Outra_Tributacao;
                // Leaving the tax type fills in the name and, for type 7, the invoice total of
                // 100000 as the base. The value then follows from the rate: 100000 x 2 / 100 =
                // 2000.
                q.fieldByName("CODIGO_TIPO_IMPOSTO").setValue(7);
                o.OnExitDe(o.E_Imposto)(o.E_Imposto);
                EXPECT_DOUBLE_EQ(q.fieldByName("BASE_CALCULO").asFloat(), 100000) << "type 7 starts at the total";
                EXPECT_EQ(q.fieldByName("NOME_IMPOSTO").asString(), QStringLiteral("ISS"));
                q.fieldByName("ALIQUOTA").setValue(2);
                o.OnExitDe(o.E_Aliquota)(o.E_Aliquota);
                EXPECT_DOUBLE_EQ(q.fieldByName("IMPOSTO_CREDITADO").asFloat(), 2000);
                // Type 20 is stored as a tax but has no row for country 1, so the save refuses it.
                // The dialog stays open and the same row goes on with type 6.
                q.fieldByName("CODIGO_TIPO_IMPOSTO").setValue(20);
                d.ok(QStringLiteral("Tipo imposto inválido !"));
                EXPECT_ANY_THROW(o.Grava());
                q.fieldByName("CODIGO_TIPO_IMPOSTO").setValue(6);
                o.OnExitDe(o.E_Imposto)(o.E_Imposto);
                EXPECT_TRUE(o.E_Valor->isEnabled()) << "type 6: the value is typed";
                q.fieldByName("IMPOSTO_CREDITADO").setValue(123);
                q.fieldByName("BASE_CALCULO").clear(); // an empty amount is stored as 0
                EXPECT_EQ(w.windowTitle(), QStringLiteral("Detalhes do Imposto"));
                o.Grava();
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalheOutraTributacao"));
        e.B_IncluiOutra->click();
        // One line is the one just added. The ICMS line the invoice already had is not counted
        // here, since for country 55 it belongs to the page of ICMS and IPI.
        ASSERT_EQ(e.Q_Outra_Tributacao->recordCount(), 1);
        // Opened again, the value waits for "Imposto" to be left.
        d.modal(
            [&](QDialog& w) {
                auto& o = dynamic_cast<TF_NotaEntradaDetalheOutraTributacao&>(w);
                EXPECT_FALSE(o.E_Valor->isEnabled());
                o.OnExitDe(o.E_Imposto)(o.E_Imposto);
                EXPECT_TRUE(o.E_Valor->isEnabled());
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalheOutraTributacao"));
        e.B_ModificaOutra->click();
    }, d);
    // The rate of 2 typed while the line was of type 7 is back to 0, and the value is the typed
    // 123, not a product of base and rate. The cleared base was stored as 0.
    EXPECT_EQ(lido("select codigo_tipo_imposto || '/' || aliquota || '/' || imposto_creditado || '/' || base_calculo || '/' || "
                   "codigo_tipo_tributacao from trelm_mat.tributacao_entrada where sequencial_nota_entrada = 501 "
                   "and codigo_tipo_imposto = 6"),
              "6/0/123/0/1");
}

TEST_F(NotaEntradaDetalheTest, LinhaIcmsIpiChaveDosCampos)
{
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        // The nature is chosen in the header and copied to the tax line, where 1102 is found
        // stored at the end.
        e.CB_Natureza->setEditText(QStringLiteral("1102"));
        d.modal(
            [&](QDialog& w) {
                auto& t = dynamic_cast<TF_NotaEntradaDetalheTributacao&>(w);
                dataset::Query& q = *e.Q_Tributacao;
                EXPECT_EQ(q.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger(), 1);
                EXPECT_EQ(q.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger(), 1);
                q.fieldByName("BASE_CALCULO").setValue(1000);
                q.fieldByName("ALIQUOTA").setValue(12);
                // Leaving the rate computes the value: 1000 x 12 / 100 = 120.
                t.OnExitDe(t.E_Aliquota)(t.E_Aliquota);
                EXPECT_DOUBLE_EQ(q.fieldByName("IMPOSTO_CREDITADO").asFloat(), 120);
                // IPI is never "Substituição Tributária".
                t.RG_Tipo->button(4)->click();
                t.RG_TipoImposto->button(1)->click();
                EXPECT_EQ(q.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger(), 1);
                EXPECT_FALSE(t.RG_Tipo->button(4)->isEnabled());
                // "Isentas": rate and value 0, the corresponding rate typed.
                t.RG_Tipo->button(1)->click();
                EXPECT_DOUBLE_EQ(q.fieldByName("ALIQUOTA").asFloat(), 0);
                EXPECT_DOUBLE_EQ(q.fieldByName("IMPOSTO_CREDITADO").asFloat(), 0);
                EXPECT_TRUE(t.E_AliquotaCorresp->isEnabled());
                q.fieldByName("ALIQUOTA_ICMS_CORRESP").setValue(7);
                t.Grava();
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalheTributacao"));
        e.B_IncluiTributacao->click();
    }, d);
    EXPECT_EQ(lido("select codigo_tipo_imposto || '/' || codigo_tipo_tributacao || '/' || codigo_natureza_operacao || '/' "
                   "|| aliquota_icms_corresp from trelm_mat.tributacao_entrada where sequencial_nota_entrada = 501 "
                   "and sequencial_tributacao_entrada > 100"),
              "2/2/1102/7");
}

TEST_F(NotaEntradaDetalheTest, ComNFeAsLinhasGeradasFicamTravadas)
{
    db().adminExec("update trelm_ven.parametros set utiliza_nfe = 1, identificacao_ambiente_nfe = 2 where codigo_empresa = 1;"
                   "insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, "
                   "  codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota, imposto_creditado, origem) "
                   "values (90, 501, 5, 1, 1000, 1.5, 15, 'A');");
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        EXPECT_TRUE(e.Panel_AcertoPJ->isVisible());
        EXPECT_EQ(e.GB_Observacao->title(), QStringLiteral("Reservado ao Fisco"));
        EXPECT_EQ(e.GB_ObservacaoAdicional->title(), QStringLiteral("Informações Complementares"));
        for (QPushButton* b : {e.B_IncluiTributacao, e.B_ModificaTributacao, e.B_ExcluiTributacao, e.B_ExecutaTributacao})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        for (QAction* a : e.PopupTributacao->actions())
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        ASSERT_EQ(e.Q_Outra_Tributacao->recordCount(), 1);
        // The state of the modify and delete buttons depends on the current row, so the table is
        // placed on the generated line before they are checked.
        e.Q_Outra_Tributacao->first();
        EXPECT_FALSE(e.B_ModificaOutra->isEnabled()) << "generated by the database";
        EXPECT_FALSE(e.B_ExcluiOutra->isEnabled());
        // ICMS, IPI, PIS, COFINS and CSLL are generated, never typed.
        d.modal(
            [&](QDialog& w) {
                auto& o = dynamic_cast<TF_NotaEntradaDetalheOutraTributacao&>(w);
                // Type 11 does have a row for country 1, so it is a valid tax there. The refusal
                // therefore comes from the rule against typing generated taxes, and it comes on
                // leaving the field, before any save.
                e.Q_Outra_Tributacao->fieldByName("CODIGO_TIPO_IMPOSTO").setValue(11);
                d.ok(QStringLiteral("O imposto selecionado não pode ser incluído manualmente"));
                EXPECT_ANY_THROW(o.OnExitDe(o.E_Imposto)(o.E_Imposto));
                // Drops the row that the include button had started, so nothing is left to post
                // when the dialog closes.
                e.Q_Outra_Tributacao->cancel();
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalheOutraTributacao"));
        e.B_IncluiOutra->click();
    }, d);
}

TEST_F(NotaEntradaDetalheTest, AcertoPessoaJuridicaPeloNFeDoEditor)
{
    // The list was shown before: only the editor reads NF-e in production, without controlled numbering.
    db().adminExec("update trelm_ven.parametros set utiliza_nfe = 1, identificacao_ambiente_nfe = 1, "
                   "  controla_numeracao_nota = 0 where codigo_empresa = 1");
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        dataset::Query& n = *l().MainTable;
        // QApplication::focusWidget() reports the focus of the active window, so the editor is
        // made active before the focus checks below.
        e.activateWindow();
        QApplication::setActiveWindow(&e);
        ASSERT_TRUE(e.CB_AcertoPJ->isChecked());
        // The box starts checked, so this click clears it. The number, species and series are then
        // filled by the program and their edits locked, and the focus goes to the supplier. The
        // second click does the opposite: the three fields are emptied for typing and the focus
        // goes to the species, the first of them to fill in.
        e.CB_AcertoPJ->click(); // the company's own invoice
        EXPECT_FALSE(e.E_Nota->isEnabled());
        EXPECT_FALSE(e.E_Especie->isEnabled());
        EXPECT_EQ(n.fieldByName("ESPECIE").asString(), QStringLiteral("NFE"));
        EXPECT_EQ(n.fieldByName("SERIE").asString(), QStringLiteral("1"));
        EXPECT_FALSE(n.fieldByName("NOTA_ENTRADA").isNull());
        EXPECT_EQ(QApplication::focusWidget(), e.E_CodigoFornecedor);
        e.CB_AcertoPJ->click(); // the supplier's: typed
        EXPECT_TRUE(e.E_Nota->isEnabled());
        for (const char* c : {"NOTA_ENTRADA", "ESPECIE", "SERIE"})
            EXPECT_TRUE(n.fieldByName(c).isNull()) << c;
        EXPECT_EQ(QApplication::focusWidget(), e.E_Especie);
    }, d);
}

TEST_F(NotaEntradaDetalheTest, NotaDoFornecedorGravadaComONumeroDigitado)
{
    // The company's own NFE/3 series stands at 8870; a new invoice starts at its NFE/1 number.
    db().adminExec("insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, especie, serie, nota_saida) "
                   "values (9001, 1, 'NFE', 3, 8870)");
    struct Caso {
        const char* nome;
        bool numeroAntes; // typed before species and series
        const char* numero;
    } casos[] = {
        {"typed before species and series", true, "8801"},
        {"typed after them", false, "8802"},
        {"series left with the number empty", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedDialogs d;
        abre(l().B_Novo, [&](TF_NotaEntradaDetalhe& e) {
            dataset::Query& n = *l().MainTable;
            e.activateWindow();
            QApplication::setActiveWindow(&e);
            e.CB_AcertoPJ->click(); // the supplier's own invoice
            ASSERT_TRUE(e.E_Nota->isEnabled());
            digita(e, e.E_CodigoFornecedor, QStringLiteral("10"));
            // The order of typing is what the cases vary. Leaving species or series looks for a
            // number when the invoice is the company's own; for a supplier's it must neither
            // replace 8801 typed earlier nor fill in a number left empty.
            if (c.numeroAntes)
                digita(e, e.E_Nota, QString::fromLatin1(c.numero));
            digita(e, e.E_Especie, QStringLiteral("NFE"));
            digita(e, e.E_Serie, QStringLiteral("3"));
            if (!c.numeroAntes && *c.numero)
                digita(e, e.E_Nota, QString::fromLatin1(c.numero));
            digita(e, e.E_EspecieVolumes, QStringLiteral("CAIXAS")); // the last edit is left
            EXPECT_EQ(n.fieldByName("NOTA_ENTRADA").asString(), QString::fromLatin1(c.numero));
            EXPECT_EQ(e.E_Nota->text(), QString::fromLatin1(c.numero));
            // The case with the empty number stops here: it checks that the field stays empty and
            // does not try to save.
            if (*c.numero) {
                e.B_Grava->click();
                EXPECT_FALSE(e.isVisible()) << "saved and closed";
            }
        }, d);
        EXPECT_EQ(d.remaining(), 0);
        if (*c.numero)
            EXPECT_EQ(lido(std::string("select especie || '/' || serie || '/' || acerto_pessoa_juridica from "
                                       "trelm_mat.nota_entrada where codigo_fornecedor = 10 and nota_entrada = '") +
                           c.numero + "'"),
                      "NFE/3/1");
    }
    // The company's own invoice: its series renumbers from its own next number, and going back
    // to the initial species and series gives the initial number again.
    ScriptedDialogs d;
    abre(l().B_Novo, [&](TF_NotaEntradaDetalhe& e) {
        dataset::Query& n = *l().MainTable;
        const QString inicial = n.fieldByName("NOTA_ENTRADA").asString();
        // The two supplier invoices saved in the loop did not advance the company's numbering, so
        // a new invoice still starts at 127.
        EXPECT_EQ(inicial, QStringLiteral("127"));
        n.fieldByName("SERIE").setValue(QStringLiteral("3"));
        sai(e, e.E_Serie);
        // 8870 is the last number used in series 3, so the next one is 8871. Going back to series
        // 1 gives 127 again and not 128, because trying a number on screen does not use it up.
        EXPECT_EQ(n.fieldByName("NOTA_ENTRADA").asString(), QStringLiteral("8871")) << "no own number used up";
        n.fieldByName("SERIE").setValue(QStringLiteral("1"));
        sai(e, e.E_Serie);
        EXPECT_EQ(n.fieldByName("NOTA_ENTRADA").asString(), inicial);
    }, d);
}

TEST_F(NotaEntradaDetalheTest, FecharComIntegracaoInacGeraOsImpostosDoPais)
{
    // Country 2 has a single tax row, type 20 at 22 percent, and the integration flag is switched
    // on before the editor opens.
    db().adminExec("insert into trelm_fis.pais (id_pais, codigo_pais, descricao) values (2, 598, 'URUGUAI');"
                   "update trelm_fis.empresa set id_pais = 2 where codigo_empresa = 1;"
                   "insert into trelm_fis.pais_tipo_imposto (id_pais, codigo_tipo_imposto, entrada, aliquota_entrada) "
                   "  values (2, 20, 1, 22);"
                   "update trelm.config_trelm set integracao_inac = 1;");
    posiciona(QStringLiteral("125"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        // isHidden reads the widget's own flag, whereas isVisible would also be false if a parent
        // or the page holding the button were not showing.
        EXPECT_FALSE(e.B_TributacaoUruguai->isHidden());
        EXPECT_TRUE(e.Q_Outra_Tributacao->isEmpty()) << "502's ICMS line is of taxation type 3";
    }, d);
    // Nothing was changed; closing generated the country's taxes all the same (the block commits).
    EXPECT_EQ(lido("select codigo_tipo_imposto || '/' || aliquota || '/' || imposto_creditado from "
                   "trelm_mat.tributacao_entrada where sequencial_nota_entrada = 502 and origem = 'A'"),
              "20/22/11000.17");
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// The header's pick lists: the rows each offers and the value taken, whose look-up then runs.
TEST_F(NotaEntradaDetalheTest, ListasDeEscolhaDoCabecalho)
{
    // The rows are built so that each list has something to leave out. Entity 10 owns two of the
    // three properties. Of the orders, 71 has situation CA and 72 has another owner, so 70 is
    // left. Cost object 9 is not tied to account 411. The payment condition has key 5 and code 30,
    // and it is the code that goes to the header.
    db().adminExec(
        "insert into trelm_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, endereco, telefone) values "
        "  (1, 10, 'FAZENDA BOA VISTA', 'ROD GO 174', '64 3620-0000'), (2, 10, 'SITIO NOVO', null, null), "
        "  (3, 20, 'RANCHO DE FORA', null, null);"
        "insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, id_entidade_proprietario, codigo_indice, situacao) "
        "  values (70, 10, 1, 'AB'), (71, 10, 1, 'CA'), (72, 20, 1, 'AB');"
        "insert into trelm_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) "
        "  values (5, 30, '30 DIAS');"
        "insert into trelm_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) values "
        "  (411, 'FRETES', 1, 0), (41, 'DESPESAS', 1, 0), (412, 'OUTRA EMPRESA', 1, 0), (413, 'INATIVA', 0, 0);"
        "insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, conta_pai, ativo, "
        "  possui_centro_custo) values (1, 1, 411, 41, 1, 1), (2, 1, 41, null, 1, 0), (3, 9, 412, 41, 1, 0), "
        "  (4, 1, 413, 41, 1, 0);"
        "insert into trelm_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values "
        "  (7, 'ABATE', 1), (8, 'DESOSSA', 1), (9, 'GRAXARIA', 1);"
        "insert into trelm_fis.conta_contabil_objeto_custo (conta, codigo_objeto_custo) values (411, 7), (411, 8);");
    // Set on the list before the editor opens, since the empenho list and its check then work on
    // the chart of accounts.
    l().plano_contas_unificado = 1;
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        dataset::Query& n = *l().MainTable;
        n.fieldByName("ID_ENTIDADE").setValue(10);
        struct Caso {
            QPushButton* botao;
            const char* coluna;
            int linhas;
            QVariant escolhido;
            const char* campo;
            const char* descricao;
            QVariant esperado;
        } casos[] = {
            {e.B_ConsultaTransportadora, "Código", 3, 2, "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA", "PROPRIO"},
            {e.B_ConsultaPropriedade, "Propriedade Rural", 2, 1, "ID_PROPRIEDADE_RURAL", "Propriedade Rural", "FAZENDA BOA VISTA"},
            {e.B_ConsultaOrdemCompra, "Ordem Compra", 1, 70, "ID_ORDEM_COMPRA_GADO", "NOME_PECUARISTA_ORDEM_COMPRA", "JOAO PECUARISTA"},
            {e.B_ConsultaCondicaoPagamento, "Código", 1, 30, "CODIGO_CONDICAO_PAGAMENTO", "DESC_CONDICAO_PAGAMENTO", "30 DIAS"},
            // Unified chart: leaf accounts of the company only; the account's own cost objects.
            {e.B_ConsultaEmpenho, "Código", 2, 411, "CODIGO_EMPENHO", "DESCRICAO_EMPENHO", "FRETES"},
            {e.B_ConsultaObjetoCusto, "Código", 2, 8, "CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO", "DESOSSA"},
        };
        // The cases depend on each other: the cost object list is limited to the account chosen
        // one step earlier, 411, which has objects 7 and 8. Putting the cost object first would
        // change its row count.
        for (const Caso& c : casos) {
            d.modal(
                [&](QDialog&) {
                    dataset::Query& q = F_PesquisaGlobal5().Query;
                    EXPECT_EQ(q.recordCount(), c.linhas) << c.campo;
                    ASSERT_TRUE(q.locate(QString::fromUtf8(c.coluna), c.escolhido)) << c.campo;
                    F_PesquisaGlobal5().B_Ok->click();
                },
                QStringLiteral("F_PesquisaGlobal5"));
            c.botao->click();
            // Both sides are compared as numbers, so the type in which a column delivers its code
            // does not matter.
            EXPECT_EQ(n.fieldByName(c.campo).asFloat(), c.escolhido.toDouble()) << c.campo;
            EXPECT_EQ(n.fieldByName(c.descricao).value(), c.esperado) << c.campo;
        }
        // An account with cost objects lets one be typed; one without a cost centre clears and locks it.
        EXPECT_FALSE(e.E_ObjetoCusto->isReadOnly());
        EXPECT_TRUE(e.B_ConsultaObjetoCusto->isEnabled());
        // The account is changed behind the open editor. Leaving the field again must read it from
        // the database; a result kept from the earlier pick would leave the cost object unlocked.
        db().adminExec("update trelm_fis.conta_contabil set possui_centro_custo = 0 where conta = 411");
        sai(e, e.E_Empenho);
        EXPECT_TRUE(e.E_ObjetoCusto->isReadOnly());
        EXPECT_FALSE(e.B_ConsultaObjetoCusto->isEnabled());
        EXPECT_TRUE(n.fieldByName("CODIGO_OBJETO_CUSTO").isNull());
        // A cancelled pick changes nothing.
        d.modal([&](QDialog& w) { w.reject(); }, QStringLiteral("F_PesquisaGlobal5"));
        e.B_ConsultaTransportadora->click();
        // Carrier 2 was picked by the first case of the table, so that is the value a rejected
        // pick list must leave in place.
        EXPECT_EQ(n.fieldByName("SEQUENCIAL_TRANSPORTADORA").asInteger(), 2);
        // Under the unified chart the empenho must be an active leaf account of the company.
        for (int conta : {41, 412, 413}) {
            n.fieldByName("CODIGO_EMPENHO").setValue(conta);
            d.ok(QStringLiteral("Conta Contábil Desativada!!"));
            EXPECT_THROW(sai(e, e.E_Empenho), platform::Abort) << conta;
        }
        // The weights and the kind of volumes have their fields.
        EXPECT_EQ(e.E_EspecieVolumes->text(), QStringLiteral("BOVINOS"));
        EXPECT_EQ(e.E_PesoLiquido->text(), QStringLiteral("15.250,50"));
    }, d);
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// The item dialog's code pick lists: the chosen code is written and its look-up runs; the
// PIS/COFINS situation goes to both situations.
TEST_F(NotaEntradaDetalheTest, ListasDeEscolhaDaLinha)
{
    db().adminExec("insert into trelm_fis.base_credito_pis_cofins (codigo_credito, descricao) values (1, 'AQUISICAO'), "
                   "  (2, 'SERVICOS');"
                   "insert into trelm_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, descricao) "
                   "  values (1, 1012900, 'BOVINOS VIVOS');");
    posiciona(QStringLiteral("123"));
    ScriptedDialogs d;
    abre(l().B_Altera, [&](TF_NotaEntradaDetalhe& e) {
        d.modal(
            [&](QDialog& w) {
                auto& item = dynamic_cast<TF_NotaEntradaDetalheItem&>(w);
                dataset::Query& q = *e.Q_ItemNota;
                // A third level of dialog, pick list over line dialog over editor, served by the
                // same script. The handler is queued just before the click, and click() returns
                // after the pick list has closed and the chosen code's look-up has run, so the
                // checks can follow at once.
                const auto escolhe = [&](QPushButton* b, const char* coluna, const QVariant& valor) {
                    d.modal(
                        [&](QDialog&) {
                            dataset::Query& p = F_PesquisaGlobal5().Query;
                            ASSERT_TRUE(p.locate(QString::fromUtf8(coluna), valor));
                            F_PesquisaGlobal5().B_Ok->click();
                        },
                        QStringLiteral("F_PesquisaGlobal5"));
                    b->click();
                };
                escolhe(item.B_SituacaoIcms, "Código", QStringLiteral("040"));
                EXPECT_EQ(q.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(), QStringLiteral("ISENTA"));
                EXPECT_FALSE(item.E_AliquotaIcms->isEnabled()) << "an exempt situation has no rate";
                escolhe(item.B_SituacaoPis, "Código", QStringLiteral("70"));
                EXPECT_EQ(q.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), QStringLiteral("70"));
                EXPECT_EQ(q.fieldByName("DESCRICAO_SITUACAO_PIS_COFINS").asString(), QStringLiteral("SEM CREDITO"));
                escolhe(item.B_BaseCredito, "Código", 1);
                EXPECT_EQ(item.E_DescricaoBaseCredito->text(), QStringLiteral("AQUISICAO"));
                // The row is found by its code, 1012900, not by its key 1, and the description
                // shows that the look-up went by the code as well.
                escolhe(item.B_ClassificacaoFiscal, "Código", 1012900);
                EXPECT_EQ(item.E_DescricaoClassificacao->text(), QStringLiteral("BOVINOS VIVOS"));
                // The picks were made on a new line that is not complete. Cancelling the row
                // abandons it before the dialog closes, so nothing is stored.
                q.cancel();
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalheItem"));
        e.B_IncluiItem->click();
    }, d);
}

} // namespace
} // namespace trelm::test
