// "Detalhes Nota Fiscal" opened from "Notas Faturadas" through its controls: the lock of every
// showing and what a dealer's or distributed loading unlocks, the seal fields, and the invoiced
// total read again when the editor closes.
#include "platform/dataset/Query.h"
#include "receivables/JanelasTituloReceber.h"
#include "sales_invoices/JanelasNotaFaturada.h"
#include "sales_invoices/U_Faturamento_Nota_Saida.h"
#include "tests/sales_invoices/NotaFaturadaFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/U_TRELM.h"
#include "sales_invoices/U_Faturamento_Nota_Saida_Item.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QButtonGroup>
#include <QTableView>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace trelm::test {
namespace {

// Connects the browse window's modify command to the real editor through the shared window hooks,
// then drives that editor from queued dialog handlers. The tests prepare the loading in
// `faturamento_.atual` and in the tables before the editor opens, since its lock is decided on
// showing.
class FaturamentoNotaSaidaJanelaTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        sales_invoices::Janelas_NotaFaturada().faturamentoNotaSaida = &sales_invoices::AbreFaturamentoNotaSaida;
    }
    void TearDown() override
    {
        // The hook is shared state that outlives the test object, so it is emptied here, before
        // the base class tears down.
        sales_invoices::Janelas_NotaFaturada().faturamentoNotaSaida = {};
        NotaFaturadaTest::TearDown();
    }
    // Opens note 17 in the editor, runs `olha` on it and leaves through "&Sair"; the messages
    // `olha` makes are answered with OK and must contain `mensagens`, in order.
    void modificaNota17(const std::function<void(TF_Faturamento_Nota_Saida&)>& olha, const QStringList& mensagens = {})
    {
        TF_Nota_Faturada& j = abre();
        vaiPara(17);
        // A new script for each call, so that remaining() below counts just this opening's windows
        // and messages.
        ScriptedDialogs d;
        // Queued ahead of the click on b_modifica, which returns only when the modal editor has
        // closed.
        d.modal([&](QDialog& w) {
            auto& e = dynamic_cast<TF_Faturamento_Nota_Saida&>(w);
            olha(e);
            // Runs even when an ASSERT inside `olha` fails, because that returns from `olha`
            // alone; the window still closes and the test does not hang.
            e.B_Sair->click();
        });
        for (const QString& m : mensagens)
            d.ok(m);
        j.b_modifica->click();
        // Zero means that the editor opened and each expected message was shown; a message that
        // did not appear would be left in the queue.
        EXPECT_EQ(d.remaining(), 0);
    }
};

TEST_F(FaturamentoNotaSaidaJanelaTest, TravaELiberaPeloRomaneio)
{
    // One combination of loading and lots with the state it must give the window. An empty
    // `distribuir` is turned into a null field below.
    struct Caso {
        const char* nome;
        int marchant;
        const char* distribuir;
        bool loteDistribuido;
        bool datasEBotoes; // dates and the pick-list buttons enabled
        bool soSair;
    };
    // Being a dealer's loading (2) or a distributed one ("C") unlocks the window while no lot is
    // distributed. With "C" and distributed lots the lock is tighter than for a plain loading:
    // there B_Grava stays enabled, here it does not.
    const Caso casos[] = {
        {"romaneio comum fica travado", 0, "", true, false, false},
        {"marchant sem lotes distribuidos libera", 2, "", false, true, false},
        {"distribuido sem lotes distribuidos libera", 0, "C", false, true, false},
        {"distribuido com lotes so deixa sair", 0, "C", true, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // There is no where clause: the flag is set on the lots of every loading, so the lots the
        // editor looks at have it whichever they are.
        db().adminExec(std::string("update trelm_ven.item_pedido_lote set distribuido = ") + (c.loteDistribuido ? "1" : "0"));
        faturamento_.atual.MARCHANT = c.marchant;
        faturamento_.atual.DISTRIBUIR = *c.distribuir ? QVariant(QString::fromLatin1(c.distribuir)) : QVariant();
        modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
            EXPECT_EQ(e.DBEdit_Nota->text(), QStringLiteral("17"));
            EXPECT_EQ(e.numero_pedido, QStringLiteral("7002"));
            // The element type is spelled out because date edits, buttons and line edits have no
            // common type that a bare braced list could deduce.
            for (QWidget* w : std::initializer_list<QWidget*>{e.DBDate_Emissao, e.DBDate_Saida, e.b_pedido, e.b_cliente, e.b_categoria,
                                                              e.B_Adiciona, e.b_adiciona_desconto})
                EXPECT_EQ(w->isEnabled(), c.datasEBotoes) << w->objectName().toStdString();
            // The data edits the lock disabled stay disabled.
            for (QWidget* w : std::initializer_list<QWidget*>{e.DBEdit_Nota, e.DBEdit_Pedido, e.DBEdit_Cliente, e.DBEdit_Frete})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            // Saving stays possible in the plain locked window and is withdrawn just in the last
            // case.
            EXPECT_EQ(e.B_Grava->isEnabled(), !c.soSair);
            EXPECT_TRUE(e.B_Sair->isEnabled());
        });
    }
}

// A distributed loading whose lots are distributed leaves only "&Sair": no control and no menu key
// of the window acts, so the freight type and the two remarks cannot be changed and closing stores
// nothing. The same editor on the next note of a plain loading has its controls back.
TEST_F(FaturamentoNotaSaidaJanelaTest, LotesDistribuidosSoDeixamSair)
{
    // Gives the three columns known, non-null values. Joined with || in the query below, a single
    // null would make the whole text null and hide the other two.
    db().adminExec("update trelm_mat.nota_saida set tipo_frete = 'C', observacoes_corpo = 'CORPO', observacoes = 'OBS'"
                   " where sequencial_nota_saida = 203");
    const auto nota = [this] {
        return valor("select tipo_frete || '|' || observacoes_corpo || '|' || observacoes from trelm_mat.nota_saida"
                     " where sequencial_nota_saida = 203");
    };
    TF_Nota_Faturada& j = abre();
    vaiPara(17);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Faturamento_Nota_Saida&>(w);
        auto* tipo = e.findChild<QComboBox*>(QStringLiteral("DBCombo_TipoFrete"));
        auto* corpo = e.findChild<QPlainTextEdit*>(QStringLiteral("DBMemo_ObservacaoCorpo"));
        auto* observacoes = e.findChild<QPlainTextEdit*>(QStringLiteral("DBMemo_Observacoes"));
        // The controls are looked up by object name, so a renamed one stops the handler here
        // rather than crashing at the key presses.
        ASSERT_TRUE(tipo && corpo && observacoes);
        // Tells whether an object belongs to the embedded item editor by climbing its parents
        // until it meets that editor or runs out. Such objects are skipped, as the lock checked
        // here is the note window's own.
        const auto doItem = [&e](QObject* o) {
            for (; o; o = o->parent())
                if (o == e.F_Faturamento_Nota_Saida_Item)
                    return true;
            return false;
        };
        for (QWidget* w : e.findChildren<QWidget*>()) {
            // Picks out the widgets a user can operate by class; labels, panels and other
            // containers are not judged.
            const bool controle = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                                  qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w);
            // Children of a QTabBar are left out too: Qt creates scroll buttons there and manages
            // their state itself.
            if (controle && w != e.B_Sair && !doItem(w) && !qobject_cast<QTabBar*>(w->parentWidget()))
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
        // Menu actions need their own pass: they are not widgets, and an enabled one would still
        // answer to its shortcut under disabled buttons. Separators carry no command.
        for (QAction* a : e.findChildren<QAction*>())
            if (a != e.Sair1 && !a->isSeparator() && !doItem(a))
                EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_TRUE(e.B_Sair->isEnabled());
        // Brings the page of the next control to the front before typing, so that a key without
        // effect is explained by the lock and not by a hidden page.
        e.PageControl1->setCurrentIndex(1);
        QTest::keyClick(tipo, Qt::Key_Down);
        e.PageControl1->setCurrentIndex(0);
        QTest::keyClicks(corpo, QStringLiteral("XX"));
        e.PageControl1->setCurrentIndex(2);
        QTest::keyClicks(observacoes, QStringLiteral("YY"));
        e.B_Sair->click();
    });
    // The handler is already queued, but the window opens at the click below, so the flag and
    // DISTRIBUIR are still set in time.
    db().adminExec("update trelm_ven.item_pedido_lote set distribuido = 1");
    faturamento_.atual.DISTRIBUIR = QStringLiteral("C");
    j.b_modifica->click();
    EXPECT_EQ(d.remaining(), 0);
    // Neither the key presses nor the closing have changed the stored freight type or remarks.
    EXPECT_EQ(nota(), "C|CORPO|OBS");

    // The same script object serves the second opening, since the check above has shown its queue
    // to be empty.
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Faturamento_Nota_Saida&>(w);
        for (const char* nome : {"DBCombo_TipoFrete", "DBMemo_ObservacaoCorpo", "DBMemo_Observacoes"})
            EXPECT_TRUE(e.findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled()) << nome;
        EXPECT_TRUE(e.B_Grava->isEnabled());
        EXPECT_TRUE(e.Grava1->isEnabled());
        e.B_Sair->click();
    });
    // The lots keep their distributed flag; clearing DISTRIBUIR is enough to bring the controls
    // back, so distributed lots alone do not close the window.
    faturamento_.atual.DISTRIBUIR = QVariant();
    j.b_modifica->click();
    EXPECT_EQ(d.remaining(), 0);
}

// The client's and the category's names beside their codes stay read-only where the loading
// unlocks the window; a typed category or carrier shows its name when its field is left.
TEST_F(FaturamentoNotaSaidaJanelaTest, NomesDoClienteEDaCategoria)
{
    // No distributed lots and dealer type 2 together form the unlocking case, without which the
    // category field and its button would be disabled.
    db().adminExec("update trelm_ven.item_pedido_lote set distribuido = 0");
    faturamento_.atual.MARCHANT = 2;
    modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
        EXPECT_EQ(e.DBEdit_RazaoSocial->text(), QStringLiteral("ACOUGUE BOM PRECO"));
        EXPECT_EQ(e.DBEdit_DescricaoCategoria->text(), QStringLiteral("VENDA"));
        ASSERT_TRUE(e.DBEdit_Categoria->isEnabled() || e.b_categoria->isEnabled());
        for (QLineEdit* w : {e.DBEdit_RazaoSocial, e.DBEdit_DescricaoCategoria})
            EXPECT_TRUE(w->isReadOnly()) << w->objectName().toStdString();
        // The editor works on the browse window's own dataset, so the values set here are the ones
        // its exit handlers read and complete.
        dataset::Query& nota = *e.F_Nota_Faturada.Q_Nota_Fiscal;
        nota.edit();
        nota.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).setValue(2);
        // OnExitDe gives the handler bound to a control, which is then called with that control;
        // no focus has to move.
        e.OnExitDe(e.DBEdit_Categoria)(e.DBEdit_Categoria);
        EXPECT_EQ(e.DBEdit_DescricaoCategoria->text(), QStringLiteral("VENDA SERIE PROPRIA"));
        // The order matters: 3 shows that an inactive carrier is still named, 0 that the name is
        // emptied instead of kept, and 1 that it is filled again afterwards.
        for (const auto& [codigo, nome] : {std::pair{3, "TRANSPORTADORA INATIVA"}, std::pair{0, ""}, std::pair{1, "TRANSPORTES RAPIDO"}}) {
            nota.fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).setValue(codigo);
            e.OnExitDe(e.DBEdit_Transportadora)(e.DBEdit_Transportadora);
            EXPECT_EQ(nota.fieldByName(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")).asString(), QString::fromLatin1(nome)) << codigo;
        }
        // Drops the changed category and carrier, so that leaving through B_Sair finds no edit to
        // ask about; no answer is queued for such a question.
        nota.cancel();
    });
}

// A dealer's own order: the condition typed in the titles tab is kept when the note has none; for
// any other order the note stays without one.
TEST_F(FaturamentoNotaSaidaJanelaTest, CondicaoDigitadaGravadaNaNotaDoMarchant)
{
    // The titles are deleted because a note with titles has Edit3 disabled. Agent 40 is entity 10,
    // the note's client, with a commission type of composition 'R'; 41 fails on the entity and 42
    // on the composition, so each condition is tested by itself.
    db().adminExec("delete from trelm_fin.relacionamento_titulo_receber; delete from trelm_fin.titulo_receber;"
                   "insert into trelm_pec.tipo_comissao (id_tipo_comissao, descricao, composicao) values (7, 'REVENDA', 'R'), (8, 'COMUM', 'P');"
                   "insert into trelm_fin.representante (codigo_representante, razao_social, id_entidade, id_tipo_comissao) values"
                   " (40, 'O PROPRIO CLIENTE', 10, 7), (41, 'OUTRO AGENTE', 99, 7), (42, 'CLIENTE COMUM', 10, 8);"
                   "insert into trelm_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao)"
                   " values (61, 30, '30 dias');");
    struct Caso {
        int representante;
        const char* condicao; // stored afterwards
    };
    // The typed value is the code 30, while what the note stores is the condition's key, 61.
    for (const Caso& c : {Caso{40, "61"}, Caso{41, ""}, Caso{42, ""}}) {
        SCOPED_TRACE(c.representante);
        // The condition goes back to null on each turn; otherwise the 61 stored for agent 40 would
        // still be there for agents 41 and 42.
        db().adminExec("update trelm_mat.nota_saida set sequencial_condicao_pagamento = null where sequencial_nota_saida = 203;"
                       "update trelm_ven.pedido set codigo_representante = " + std::to_string(c.representante) +
                       " where sequencial_pedido = 501");
        modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
            // Selects what the field holds, so that the typed 30 replaces it rather than being
            // added to it.
            e.Edit3->selectAll();
            QTest::keyClicks(e.Edit3, QStringLiteral("30"));
            e.B_Grava->click();
        });
        // coalesce turns a null condition into an empty text, which is how the table of cases
        // writes "none".
        EXPECT_EQ(valor("select coalesce(sequencial_condicao_pagamento::text, '') from trelm_mat.nota_saida where sequencial_nota_saida = 203"),
                  c.condicao);
    }
}

// Opens the editor once with the seal in use and once without it, and compares the header's height
// between the two.
TEST_F(FaturamentoNotaSaidaJanelaTest, SeloFiscalEscondidoECabecalhoMaisCurto)
{
    int alturas[2] = {0, 0};
    for (int usa : {1, 0}) {
        db().adminExec("update trelm_ven.parametros set utiliza_selo_fiscal = " + std::to_string(usa) + " where codigo_empresa = 1");
        modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
            for (QWidget* w : std::initializer_list<QWidget*>{e.DBEdit_SeloNumero, e.DBEdit_SeloDigito, e.DBEdit_SeloSerie, e.LabelSelo,
                                                              e.LabelSeloSerie})
                EXPECT_EQ(w->isVisible(), usa == 1) << w->objectName().toStdString();
            // Indexed by the setting itself: alturas[1] is the header with the seal row and
            // alturas[0] the one without it.
            alturas[usa] = e.PanelCabecalho->height();
        });
    }
    // The header gives up 22 pixels when the seal is hidden. The difference is compared, not the
    // heights, so other changes to the header do not break the test.
    EXPECT_EQ(alturas[1] - alturas[0], 22);
}

// The seal series typed in lower case is stored in upper case.
TEST_F(FaturamentoNotaSaidaJanelaTest, SerieDoSeloEmMaiusculas)
{
    db().adminExec("update trelm_ven.parametros set utiliza_selo_fiscal = 1 where codigo_empresa = 1;"
                   "update trelm_ven.item_pedido_lote set distribuido = 0");
    faturamento_.atual.MARCHANT = 2;
    modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
        // Keys typed into a disabled field would be lost, so the unlocking done above is confirmed
        // first.
        ASSERT_TRUE(e.DBEdit_SeloSerie->isEnabled());
        e.DBEdit_SeloSerie->setFocus();
        e.DBEdit_SeloSerie->selectAll();
        QTest::keyClicks(e.DBEdit_SeloSerie, QStringLiteral("ab"));
        // The text is in upper case while still in the field, before the save; the query after
        // closing checks the stored value separately.
        EXPECT_EQ(e.DBEdit_SeloSerie->text(), QStringLiteral("AB"));
        e.B_Grava->click();
    });
    EXPECT_EQ(valor("select selo_fiscal_serie from trelm_mat.nota_saida where sequencial_nota_saida = 203"), "AB");
}

TEST_F(FaturamentoNotaSaidaJanelaTest, FecharReleOTotalDasNotasFaturadas)
{
    TF_Nota_Faturada& j = abre();
    vaiPara(17);
    // Changed after the browse has read its notes, so the label can show the new amount only if
    // the total is read again.
    db().adminExec("update trelm_mat.nota_saida set valor_total = 1234567.5 where sequencial_nota_saida = 203");
    // Set to 1 beforehand so that the 0 expected after closing is known to come from the editor.
    j.novo_registro = 1;
    ScriptedDialogs d;
    d.modal([](QDialog& w) { dynamic_cast<TF_Faturamento_Nota_Saida&>(w).B_Sair->click(); });
    // Opened through the function itself, with the browse, its dataset and the change mode,
    // instead of through b_modifica.
    sales_invoices::AbreFaturamentoNotaSaida(j, *j.Q_Nota_Fiscal, sales_invoices::ModoEditorNota::Altera);
    EXPECT_EQ(j.novo_registro, 0);
    // 1,234,567.50 plus 100, 200 and 500 is 1,235,367.50, shown with dots for thousands and a
    // comma for decimals.
    EXPECT_EQ(j.Label4->text(), QStringLiteral("1.235.367,50")); // with 15 (100), 16 (200) and 18 (500)
    // The closed editor is still a child of the browse window: one instance is kept instead of
    // being destroyed on closing.
    EXPECT_EQ(j.findChildren<TF_Faturamento_Nota_Saida*>().size(), 1);
}

// Drives the exit handlers of the order and client fields: which typed values are accepted, what
// they bring into the note and what a refused one leaves alone.
TEST_F(FaturamentoNotaSaidaJanelaTest, PedidoDigitadoECliente)
{
    struct Caso {
        const char* nome;
        const char* ramo;
        const char* numero;
        const char* mensagem; // information shown, or empty
        int pedido;           // SEQUENCIAL_PEDIDO afterwards
        int categoria;
        bool categoriaLivre;
    };
    // In line of business "FRIG" an order outside the loading is refused and the note keeps order
    // 501 and category 1. Elsewhere 7003 is found and brings order 502 with its category 3. The
    // unknown 9999 clears both without a message, while an empty number keeps the order's key and
    // clears just the category. A cleared field reads as 0.
    const Caso casos[] = {
        {"ramo recusa pedido de outro romaneio", "FRIG", "7003", "O Pedido digitado não consta no Romaneio a ser Faturado !!!", 501, 1, false},
        {"padrao aceita e busca na empresa", "OUTR", "7003", "", 502, 3, false},
        {"pedido desconhecido limpa a categoria", "OUTR", "9999", "", 0, 0, true},
        {"sem pedido libera a categoria", "OUTR", "", "", 501, 0, true},
    };
    // Gives order 502 a category other than the note's 1, so that a category taken from the order
    // can be told from one left untouched.
    db().adminExec("update trelm_ven.pedido set sequencial_categoria_pedido = 3 where sequencial_pedido = 502");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db().adminExec(std::string("update trelm_fis.empresa set ramo_atividade = '") + c.ramo + "' where codigo_empresa = 1");
        modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
            dataset::Query& nota = *e.F_Nota_Faturada.Q_Nota_Fiscal;
            nota.edit();
            // An empty number is passed as a null value, as for a field the clerk has emptied.
            nota.fieldByName(QStringLiteral("NUMERO_PEDIDO")).setValue(*c.numero ? QVariant(QString::fromLatin1(c.numero)) : QVariant());
            e.DBEdit_PedidoExit();
            EXPECT_EQ(nota.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asInteger(), c.pedido);
            EXPECT_EQ(nota.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).asInteger(), c.categoria);
            EXPECT_EQ(e.b_categoria->isEnabled(), c.categoriaLivre);
            // A message is queued just for the case that has one; an unused answer would fail the
            // helper's check on the remaining queue.
            nota.cancel();
        }, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    }
    // A blocked client is refused with its message; another one shows its name.
    modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
        dataset::Query& nota = *e.F_Nota_Faturada.Q_Nota_Fiscal;
        nota.edit();
        nota.fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(12);
        e.DBEdit_ClienteExit();
        // The refused client's name must not reach the note; what the field holds instead is left
        // open here.
        EXPECT_NE(nota.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(), QStringLiteral("CLIENTE BLOQUEADO"));
        nota.fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(10);
        // Runs without a second queued message, so client 10 has to pass the check that stopped
        // client 12.
        e.DBEdit_ClienteExit();
        EXPECT_EQ(nota.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(), QStringLiteral("ACOUGUE BOM PRECO"));
        nota.cancel();
    }, {QString::fromUtf8("cliente bloqueado !")});
}

TEST_F(FaturamentoNotaSaidaJanelaTest, ListaDeClientesSemBloqueadosEDoAgenteDoPedido)
{
    // 10: blocked, then released later the same day (the higher id); 12: blocked; 11: no entries.
    // The order's agent 5 serves 10 and 12.
    db().adminExec("update trelm_ven.pedido set codigo_representante = 5 where sequencial_pedido = 501;"
                   "insert into trelm_fin.cliente_representante (codigo_cliente, codigo_representante) values (10, 5), (12, 5);");
    // Dealer type 2 with undistributed lots opens b_cliente, which the handler needs enabled.
    faturamento_.atual.MARCHANT = 2;
    db().adminExec("update trelm_ven.item_pedido_lote set distribuido = 0");
    // With METODO_A the list is cut to the clients of the order's agent: 10 and 12, less the
    // blocked 12, leaves 10. With METODO_C the agent does not count and 11, which has no entries,
    // joins 10.
    for (const auto& [perfil, esperado] : {std::pair{"METODO_A", "10"}, std::pair{"METODO_C", "10,11"}}) {
        SCOPED_TRACE(perfil);
        db().adminExec(std::string("update trelm.config_trelm set calculo_faturamento = '") + perfil + "'");
        QStringList listados;
        TF_Nota_Faturada& j = abre();
        vaiPara(17);
        ScriptedDialogs d;
        // Two handlers are queued in the order the windows open. The click on b_cliente inside
        // this one opens the pick list, which the next one answers before control comes back here.
        d.modal([&](QDialog& w) {
            auto& e = dynamic_cast<TF_Faturamento_Nota_Saida&>(w);
            ASSERT_TRUE(e.b_cliente->isEnabled());
            e.b_cliente->click();
            e.B_Sair->click();
        });
        d.modal([&](QDialog& w) {
            auto& p = dynamic_cast<TF_PesquisaGlobal2&>(w);
            // Column 2 of this pick list holds the client's code, which is what the expected text
            // is made of.
            for (int i = 0; i < p.Query.recordCount(); ++i)
                listados << p.Query.valueAt(i, 2).toString();
            // Cancelling leaves the note's client as it was, so there is no change to save on
            // leaving.
            p.B_Cancela->click();
        });
        j.b_modifica->click();
        // The codes are sorted as text, so the test does not depend on the order in which the list
        // shows them.
        listados.sort();
        EXPECT_EQ(listados.join(QLatin1Char(',')), QString::fromLatin1(esperado));
        EXPECT_EQ(d.remaining(), 0);
    }
}

TEST_F(FaturamentoNotaSaidaJanelaTest, GeracaoDeTitulosRecusadaNaOrdemDasVerificacoes)
{
    // Removing the existing titles is what leaves b_GerarTitulo enabled; the inserts supply one
    // species, one agent and one condition that the final, accepted attempt uses.
    db().adminExec("delete from trelm_fin.relacionamento_titulo_receber; delete from trelm_fin.titulo_receber;"
                   "insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao) values (7, 'Boleto');"
                   "insert into trelm_fin.representante (codigo_representante, razao_social) values (5, 'AGENTE');"
                   "insert into trelm_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao, dias)"
                   " values (4, 30, '30 dias', '30');");
    struct Caso {
        const char *especie, *agente, *condicao, *mensagem;
    };
    // Each row fills in one field more than the row before, which fixes the order of the checks:
    // agent, species, condition given, condition known. In the first row the three are at "0", yet
    // only the agent's message appears.
    const Caso casos[] = {
        {"0", "0", "0", "Agente de Vendas deve ser informado!"},
        {"0", "5", "0", "Espécie de cobrança deve ser informada!"},
        {"7", "5", "0", "Condição de Pagamento deve ser informada!"},
        {"7", "5", "99", "Condição de Pagamento não cadastrada!"},
    };
    QStringList mensagens;
    // The messages are queued in the order of the clicks below, one for each refused attempt.
    for (const auto& c : casos)
        mensagens << QString::fromUtf8(c.mensagem);
    modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
        ASSERT_TRUE(e.b_GerarTitulo->isEnabled());
        for (const auto& c : casos) {
            e.Edit1->setText(QString::fromLatin1(c.especie));
            e.Edit2->setText(QString::fromLatin1(c.agente));
            e.Edit3->setText(QString::fromLatin1(c.condicao));
            e.b_GerarTitulo->click();
        }
        EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber"), "0");
        // Only the condition changes from the last refused attempt, 99 to 30, so the species and
        // agent already in the fields are reused.
        e.Edit3->setText(QStringLiteral("30"));
        e.b_GerarTitulo->click();
        // Title "17-1" is numbered after note 17, with agent 5 and species 7, and falls due 30
        // days after its issue as the condition's `dias` says.
        EXPECT_EQ(valor("select t.numero_titulo || ' ' || t.codigo_representante || ' ' || t.id_especie_cobranca || ' ' ||"
                        " (t.data_vencimento - t.data_emissao) from trelm_fin.titulo_receber t"),
                  "17-1 5 7 30");
        // A note with titles disables the generation and its fields.
        EXPECT_EQ(e.Q_Titulos->recordCount(), 1);
        for (QWidget* w : std::initializer_list<QWidget*>{e.b_GerarTitulo, e.Edit1, e.Edit2, e.Edit3, e.b_agente})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(e.DescricaoAgente->text(), QStringLiteral("AGENTE"));
    }, mensagens);
}

// The receivables list's record editor, as this editor's two title commands drive it.
// The list owns its editor and frees it with itself: what it saw goes to the test's list.
struct DetalheTituloFalso : receivables::TituloReceberDetalhe {
    // Keeps a reference and not a copy, so the test's list must outlive this object; in return the
    // records can still be read after the object is freed.
    explicit DetalheTituloFalso(QStringList& v) : visto(v) {}
    QStringList& visto;
    void NovoRegistro(dataset::Query& q) override
    {
        // The fields are read straight after append(), before anything is typed, so they show the
        // values a new title is started with.
        q.append();
        for (const char* c : {"ORIGEM", "CODIGO_CLIENTE", "CODIGO_EMPRESA", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA"})
            visto << QString::fromLatin1(c) + QLatin1Char('=') + q.fieldByName(QString::fromLatin1(c)).asString();
        // Notes whether the receivables side has an invoicing editor set at the moment of the
        // call, which the test expects for a title started from here.
        visto << QStringLiteral("faturamento=") + (receivables::FaturamentoNotaSaida() ? QStringLiteral("sim") : QStringLiteral("não"));
        // Abandons the new row, so recording the defaults stores no title.
        q.cancel();
    }
    void AlteraRegistro(dataset::Query& q) override
    {
        visto << QStringLiteral("altera ") + q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asString();
    }
    void ExcluiRegistro(dataset::Query&) override {}
};

TEST_F(FaturamentoNotaSaidaJanelaTest, TitulosDigitadosEAlteradosPelaListaDeTitulos)
{
    QStringList visto;
    // Registering returns the previous maker of the record editor, which is kept and put back at
    // the end so that later tests do not get the fake one.
    const auto anterior = receivables::RegistraTituloReceberDetalhe(
        [&](TF_Titulo_Receber_Novo&) { return std::make_unique<DetalheTituloFalso>(visto); });
    // Holds what the new title recorded, because `visto` is cleared and used again for the changed
    // title.
    QStringList novo;
    modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
        // The agent and species are asked for first, as for the generation.
        e.Edit1->setText(QStringLiteral("7"));
        e.Edit2->setText(QStringLiteral("0"));
        // (through the titles grid's pop-up menu, Ins)
        auto* item = e.DBGridTitulos->view()->findChild<QAction*>(QStringLiteral("AdicionarTitulos1"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_Insert));
        item->trigger();
        // The agent "0" is refused before the list's record editor is called, so nothing has been
        // recorded yet.
        EXPECT_TRUE(visto.isEmpty());
        e.Edit2->setText(QStringLiteral("5"));
        e.b_adicionartitulo->click();
        novo = visto;
        visto.clear();
        // A generated title changed through the list by its key.
        e.Edit3->setText(QStringLiteral("30"));
        e.b_GerarTitulo->click();
        // The list shows titles of a known species and revenue account.
        db().adminExec("insert into trelm_ger.empenho (codigo_empenho, descricao) values (900, 'RECEITA');"
                       "insert into trelm_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
                       " values (900, 'DUP', 'DUPLICATA');"
                       "update trelm_fin.titulo_receber set codigo_empenho = 900, sequencial_especie_titulo = 900,"
                       " codigo_empresa_local = codigo_empresa, usuario_criacao = '" + UsuarioAtual().trimmed().toStdString() + "'");
        e.b_modificartitulo->click();
    }, {QStringLiteral("Agente de Vendas deve ser informado!")});
    // Done before the comparisons, so the previous maker is back whatever their outcome.
    receivables::RegistraTituloReceberDetalhe(anterior);
    // Client 10 and company 1 come from the note, agent 5 and species 7 from the fields filled in
    // above.
    EXPECT_EQ(novo, (QStringList{"ORIGEM=F", "CODIGO_CLIENTE=10", "CODIGO_EMPRESA=1", "CODIGO_REPRESENTANTE=5",
                                 "ID_ESPECIE_COBRANCA=7", QString::fromUtf8("faturamento=sim")}));
    // The list opened the title just generated: the table holds a single one, so the query gives
    // its key without a filter.
    EXPECT_EQ(visto, QStringList{QStringLiteral("altera ") +
                                  QString::fromStdString(valor("select sequencial_titulo_receber from trelm_fin.titulo_receber"))});
}

// Builds on the editor fixture with the rows the item editor needs. Item 1 starts as 3 units of
// product 30 at 10 each, and the tests vary its quantity, type and weighings from there.
class ItemNotaSaidaTest : public FaturamentoNotaSaidaJanelaTest {
protected:
    void SetUp() override
    {
        FaturamentoNotaSaidaJanelaTest::SetUp();
        // A dealer's loading without distributed lots: the item commands are open. Product 30 has
        // an ICMS group for the client's region and the note's category, product 31 none.
        db().adminExec(
            "update trelm_ven.item_pedido_lote set distribuido = 0;"
            "update trelm_fis.empresa set ramo_atividade = 'OUTR' where codigo_empresa = 1;"
            "update trelm_fin.cliente set uf = 'GO' where codigo_cliente = 10;"
            "insert into trelm_mat.estado (uf, codigo_regiao_uf) values ('GO', 3) on conflict do nothing;"
            "update trelm_mat.estado set codigo_regiao_uf = 3 where uf = 'GO';"
            "insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_grupo_icms, codigo_unidade_medida)"
            " values (30, 30, 'CARNE', 8, 'KG'), (31, 31, 'SEM GRUPO', 9, 'KG');"
            "insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, sequencial_categoria_pedido, destino,"
            " codigo_natureza_operacao, aliquota_icms, aliquota_reducao) values (1, 8, 1, '3', 5101, 12, 0);"
            "update trelm_ven.item_saida_produto set sequencial_produto = 30, quantidade = 3, tipo_unidade_medida = 'U', valor_unitario = 10,"
            " codigo_natureza_operacao = 5101, aliquota_icms = 12, aliquota_reducao = 0 where id_item_saida_produto = 1;");
        // Completes the unlocking case together with the `distribuido = 0` above; with either one
        // changed the item buttons could be disabled.
        faturamento_.atual.MARCHANT = 2;
    }

    // Item 1 of note 17 in the item editor: `passos` run on it, the message boxes they raise are
    // answered by `respostas`, then the editor and the note close without saving.
    void editaItem1(const std::function<void(TF_Faturamento_Nota_Saida_Item&)>& passos,
                    const std::function<void(ScriptedDialogs&)>& respostas = {})
    {
        TF_Nota_Faturada& j = abre();
        vaiPara(17);
        ScriptedDialogs d;
        // The click on B_Modifica stays inside this handler until the item editor has closed, so
        // the handler queued next runs nested in it and B_Sair comes last.
        d.modal([](QDialog& w) {
            auto& e = dynamic_cast<TF_Faturamento_Nota_Saida&>(w);
            e.B_Modifica->click();
            e.B_Sair->click();
        });
        d.modal([&](QDialog& w) {
            auto& i = dynamic_cast<TF_Faturamento_Nota_Saida_Item&>(w);
            passos(i);
            i.B_Sair->click();
        });
        // The extra answers go between the two windows and the save question, the order in which
        // the dialogs come up.
        if (respostas)
            respostas(d);
        // Answering no leaves the note unsaved. The text is just the start of the question.
        d.no(QStringLiteral("Deseja gravar"));
        j.b_modifica->click();
        EXPECT_EQ(d.remaining(), 0);
    }
};

TEST_F(ItemNotaSaidaTest, ProdutoSemGrupoIcmsEPadroesDoMetodoB)
{
    db().adminExec("update trelm.config_trelm set calculo_faturamento = 'METODO_B'");
    TF_Nota_Faturada& j = abre();
    vaiPara(17);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Faturamento_Nota_Saida&>(w);
        ASSERT_TRUE(e.B_Adiciona->isEnabled());
        // Returns when the item editor has closed, so the two checks below see what its handler
        // has saved.
        e.B_Adiciona->click();
        EXPECT_EQ(valor("select count(*) from trelm_ven.item_saida_produto where sequencial_nota_saida = 203"), "2");
        // 80.5 is the weight of item 1 alone: the new item starts with a weight of 0.
        EXPECT_EQ(valor("select peso_liquido::float from trelm_mat.nota_saida where sequencial_nota_saida = 203"), "80.5");
        e.B_Sair->click();
    });
    d.modal([&](QDialog& w) {
        auto& i = dynamic_cast<TF_Faturamento_Nota_Saida_Item&>(w);
        dataset::Query& item = *i.MainTable;
        EXPECT_EQ(item.fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).asString(), QStringLiteral("U"));
        EXPECT_EQ(item.fieldByName(QStringLiteral("PESO")).value().toDouble(), 0.0);
        EXPECT_FALSE(item.fieldByName(QStringLiteral("PESO")).value().isNull());
        // Product 31 belongs to ICMS group 9, which has no entry, so the save is refused and the
        // count below stays at 1.
        item.fieldByName(QStringLiteral("CODIGO_PRODUTO")).setValue(31);
        i.B_Grava->click();
        EXPECT_EQ(valor("select count(*) from trelm_ven.item_saida_produto where sequencial_nota_saida = 203"), "1");
        // The editor is still on the same new item. Product 30 is in group 8, whose entry for
        // category 1 and region 3 supplies operation 5101 and the rate of 12.
        item.fieldByName(QStringLiteral("CODIGO_PRODUTO")).setValue(30);
        item.fieldByName(QStringLiteral("QUANTIDADE")).setValue(2);
        i.B_Grava->click();
        // The filter on the id leaves item 1 out, so the values read are those of the new row.
        EXPECT_EQ(valor("select codigo_natureza_operacao || '/' || aliquota_icms::float || '/' || sequencial_produto"
                        " from trelm_ven.item_saida_produto where sequencial_nota_saida = 203 and id_item_saida_produto <> 1"),
                  "5101/12/30");
        i.B_Sair->click();
    });
    d.ok(QStringLiteral("Grupo Icms não encontrado para o produto!"));
    d.no(QStringLiteral("Deseja gravar"));
    j.b_modifica->click();
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(ItemNotaSaidaTest, PesagensConferidasAoFecharENoNovo)
{
    // Three weighings match the 3 units the set-up gives item 1, so the item begins in agreement.
    db().adminExec("insert into trelm_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, id_lote, peso) values"
                   " (1, 1, 11, 10), (2, 1, 12, 10), (3, 1, 13, 10);");
    TF_Nota_Faturada& j = abre();
    vaiPara(17);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Faturamento_Nota_Saida&>(w);
        e.B_Modifica->click(); // three weighings against 3 units: closes
        e.B_Modifica->click(); // against 4: the window stays until the quantity agrees again
        e.B_Sair->click();
    });
    d.modal([&](QDialog& w) {
        auto& i = dynamic_cast<TF_Faturamento_Nota_Saida_Item&>(w);
        EXPECT_FALSE(i.DBEdit_Produto->isEnabled());
        // The set-up stores type 'U' for the item, which checks the button with id 1.
        EXPECT_EQ(i.RadioUnidade->checkedId(), 1);
        EXPECT_EQ(i.Q_Item_Lote->recordCount(), 3);
        // Three weighings against 3 units: the window closes without a message.
        i.B_Sair->click();
    });
    d.modal([&](QDialog& w) {
        auto& i = dynamic_cast<TF_Faturamento_Nota_Saida_Item&>(w);
        // "&Grava" saves and closes: the weighings are checked, and disagree with 4.
        auto grava = [&i](int quantidade) {
            // Field and edit are given the same number, so the control does not hold an older
            // quantity when the save runs.
            i.MainTable->fieldByName(QStringLiteral("QUANTIDADE")).setValue(quantidade);
            i.DBEdit_Quantidade->setText(QString::number(quantidade));
            i.B_Grava->click();
        };
        grava(4);
        EXPECT_TRUE(i.isVisible());
        i.B_Novo->click();
        EXPECT_TRUE(i.isVisible());
        // The refused "new" has stayed on item 1.
        EXPECT_EQ(i.MainTable->fieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO")).asInteger(), 1);
        i.B_Sair->click();
        EXPECT_TRUE(i.isVisible());
        // With 3 units again the weighings agree, and the same button that was refused now closes
        // the window.
        grava(3);
        EXPECT_FALSE(i.isVisible());
    });
    const QString diferenca = QString::fromUtf8("O total de pesagens ( 3 ), não confere com a quantidade do item ( 4 ) !");
    // Three identical answers, one for each refusal with quantity 4: saving, starting a new item
    // and leaving.
    d.ok(diferenca).ok(diferenca).ok(diferenca);
    d.no(QStringLiteral("Deseja gravar"));
    j.b_modifica->click();
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(ItemNotaSaidaTest, MetodoCFechaSemConferirMasONovoConfere)
{
    // Stores the disagreement beforehand, 4 units against three weighings, so both openings of the
    // item start with it.
    db().adminExec("update trelm.config_trelm set calculo_faturamento = 'METODO_C';"
                   "update trelm_ven.item_saida_produto set quantidade = 4 where id_item_saida_produto = 1;"
                   "insert into trelm_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, id_lote, peso) values"
                   " (1, 1, 11, 10), (2, 1, 12, 10), (3, 1, 13, 10);");
    TF_Nota_Faturada& j = abre();
    vaiPara(17);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Faturamento_Nota_Saida&>(w);
        e.B_Modifica->click();
        e.B_Modifica->click();
        e.B_Sair->click();
    });
    d.modal([](QDialog& w) {
        auto& i = dynamic_cast<TF_Faturamento_Nota_Saida_Item&>(w);
        // No answer is queued for this exit: under METODO_C leaving does not compare the
        // weighings.
        i.B_Sair->click();
        EXPECT_FALSE(i.isVisible());
    });
    d.modal([](QDialog& w) {
        auto& i = dynamic_cast<TF_Faturamento_Nota_Saida_Item&>(w);
        i.B_Novo->click();
        // The item is still in edit and not in insert, so the refusal came before a new row was
        // appended.
        EXPECT_EQ(i.MainTable->state(), dataset::State::Edit); // no new item started
        i.MainTable->cancel();
        i.B_Sair->click();
    });
    // One answer for the two windows, used by B_Novo in the second.
    d.ok(QString::fromUtf8("O total de pesagens ( 3 ), não confere com a quantidade do item ( 4 ) !"));
    d.no(QStringLiteral("Deseja gravar"));
    j.b_modifica->click();
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(ItemNotaSaidaTest, DescontosGravadosNaHoraETotaisDoRamo)
{
    // FRIG: item 1 is 3 units of a "KG" product valued by its weight 80.5 at 10; the "Especial"
    // discount is listed in the discount total but left out of the note's total.
    db().adminExec("update trelm_fis.empresa set ramo_atividade = 'FRIG' where codigo_empresa = 1;"
                   "update trelm_mat.nota_saida set frete = 20 where sequencial_nota_saida = 203;"
                   "insert into trelm_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor) values (900, 203, 'PR', 5);");
    modificaNota17([&](TF_Faturamento_Nota_Saida& e) {
        ASSERT_TRUE(e.b_adiciona_desconto->isEnabled());
        e.b_adiciona_desconto->click();
        // The row just added is the current one, and its record number serves as the row in the
        // grid's model.
        const int linha = e.Q_Desconto_Nota->recNo();
        // The grid takes the description "Especial", while the table receives the code 'ES', as
        // the query below shows.
        ASSERT_TRUE(e.ModeloDescontos->setData(e.ModeloDescontos->index(linha, 0), QStringLiteral("Especial"), Qt::EditRole));
        ASSERT_TRUE(e.ModeloDescontos->setData(e.ModeloDescontos->index(linha, 1), 80, Qt::EditRole));
        // Posts the row still being edited; before that the new discount would not be in the table
        // for the query to find.
        e.Q_Desconto_Nota->checkBrowseMode();
        EXPECT_EQ(valor("select string_agg(tipo || '=' || valor::float, ';' order by tipo desc) from trelm_mat.nota_saida_desconto"),
                  "PR=5;ES=80");
        dataset::Query& nota = *e.F_Nota_Faturada.Q_Nota_Fiscal;
        // 80.5 of weight at 10 is 805. Valued by its 3 units the item would give 30.
        EXPECT_DOUBLE_EQ(nota.fieldByName(QStringLiteral("TOTAL_PRODUTOS")).asFloat(), 805);
        // The discount of 5 comes off and the 80 of type 'ES' does not. The freight of 20 is not
        // added either, so the total is 800.
        EXPECT_DOUBLE_EQ(nota.fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat(), 805 - 5); // frete_valor_fixo is not set
        // The label sums both discounts, 5 and 80, unlike the note's total.
        EXPECT_EQ(e.LabelTotalDesconto->text(), QStringLiteral("85,00"));
        // Abandons the recalculated totals of the note; the discount rows were already written on
        // their own.
        nota.cancel();
    });
}

TEST_F(ItemNotaSaidaTest, ExclusaoRecusadaPeloBancoEMostrada)
{
    // The database refuses the deletions; each row stays listed and the clerk reads why.
    db().adminExec("insert into trelm_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, id_lote, peso) values"
                   " (1, 1, 11, 3);"
                   "update trelm_ven.item_saida_produto set tipo_unidade_medida = 'P' where id_item_saida_produto = 1;"
                   "insert into trelm_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor) values (1, 203, 'PR', 5);"
                   "create function public.recusa_exclusao() returns trigger language plpgsql as $$"
                   " begin raise exception 'Exclusão bloqueada pela auditoria'; end $$;"
                   "create trigger recusa before delete on trelm_ven.item_saida_produto_lote for each row execute function public.recusa_exclusao();"
                   "create trigger recusa before delete on trelm_mat.nota_saida_desconto for each row execute function public.recusa_exclusao();");
    TF_Nota_Faturada& j = abre();
    vaiPara(17);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Faturamento_Nota_Saida&>(w);
        // Confirmed by the first yes and then stopped by the trigger, whose text is shown in the
        // message box.
        e.b_exclui_desconto->click();
        EXPECT_EQ(e.Q_Desconto_Nota->recordCount(), 1);
        e.B_Modifica->click();
        e.B_Sair->click();
    });
    // These two answers stand ahead of the item editor's handler because the discount is deleted
    // before that window opens.
    d.yes(QStringLiteral("Deseja excluir registro?")).ok(QStringLiteral("Exclusão bloqueada pela auditoria"));
    d.modal([&](QDialog& w) {
        auto& i = dynamic_cast<TF_Faturamento_Nota_Saida_Item&>(w);
        i.B_Exclui->click();
        EXPECT_EQ(i.Q_Item_Lote->recordCount(), 1);
        // The test set the item to type 'P', so its single weighing is not held against the
        // quantity of 3 and the window closes without a message.
        i.B_Sair->click();
    });
    d.yes(QStringLiteral("Deseja excluir registro?")).ok(QStringLiteral("Exclusão bloqueada pela auditoria"));
    d.no(QStringLiteral("Deseja gravar"));
    j.b_modifica->click();
    EXPECT_EQ(d.remaining(), 0);
    // The row is still in the table, not just in the grid.
    EXPECT_EQ(valor("select count(*) from trelm_ven.item_saida_produto_lote"), "1");
}

// The weighing grid's menu: "Adiciona" (Ins) and "Exclui" (Ctrl+Del) act through their buttons;
// "Modifica" has no menu item.
TEST_F(ItemNotaSaidaTest, MenuDasPesagens)
{
    editaItem1([](TF_Faturamento_Nota_Saida_Item& i) {
        // The menu's actions are children of the grid's inner view, so the search starts there.
        QWidget* grade = i.DBGridPesagens->view();
        auto* adiciona = grade->findChild<QAction*>(QStringLiteral("Adiciona1"));
        auto* exclui = grade->findChild<QAction*>(QStringLiteral("Exclui1"));
        ASSERT_TRUE(adiciona && exclui);
        EXPECT_EQ(adiciona->shortcut(), QKeySequence(Qt::Key_Insert));
        EXPECT_EQ(exclui->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
        EXPECT_EQ(grade->findChild<QAction*>(QStringLiteral("Modifica1")), nullptr);
        adiciona->trigger();
        EXPECT_EQ(i.Q_Item_Lote->recordCount(), 1);
        // The new weighing is tied to item 1 from the start, without a value being typed.
        EXPECT_EQ(i.Q_Item_Lote->fieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO")).asInteger(), 1);
        // Drops the row before it is posted, so nothing is stored and closing has no weighing to
        // compare with the 3 units.
        i.Q_Item_Lote->cancel();
    });
}

// The note's net weight follows the item's weighings: one added joins it, a changed one counts
// by its change, one deleted leaves it; the weighings are written as they go.
TEST_F(ItemNotaSaidaTest, PesoLiquidoSegueAsPesagens)
{
    // One yes for each of the two deleting steps in the table below.
    const auto exclusoes = [](ScriptedDialogs& d) {
        d.yes(QStringLiteral("Deseja excluir registro?")).yes(QStringLiteral("Deseja excluir registro?"));
    };
    editaItem1([this](TF_Faturamento_Nota_Saida_Item& i) {
        dataset::Query& nota = *i.F_Faturamento_Nota_Saida.F_Nota_Faturada.Q_Nota_Fiscal;
        dataset::Query& lotes = *i.Q_Item_Lote;
        // The steps are compared with the weight found here, so the test does not depend on the
        // note's starting value.
        const double inicial = nota.fieldByName(QStringLiteral("PESO_LIQUIDO")).asFloat();
        // Fills in the weight of the row being added or changed and posts it, which is the moment
        // it is written.
        auto pesa = [&lotes](double peso) {
            lotes.fieldByName(QStringLiteral("PESO")).setValue(peso);
            lotes.post();
        };
        // Finds a weighing by its weight, which works because no two of the weights used are
        // equal.
        auto vaiAoLote = [&lotes](double peso) { ASSERT_TRUE(lotes.locate(QStringLiteral("PESO"), peso)); };
        // Each step starts from the one before. 10 and 5.5 add up to 15.5; changing 10 to 12 adds
        // the difference of 2, giving 17.5; removing 12 leaves 5.5; removing 5.5 returns to the
        // start.
        const struct {
            const char* passo;
            std::function<void()> faz;
            double liquido;
            const char* gravadas;
        } passos[] = {
            {"adiciona 10", [&] { i.B_Adiciona->click(); pesa(10); }, inicial + 10, "10"},
            {"adiciona 5,5", [&] { i.B_Adiciona->click(); pesa(5.5); }, inicial + 15.5, "10;5.5"},
            {"muda 10 para 12", [&] { vaiAoLote(10); i.B_Modifica->click(); pesa(12); }, inicial + 17.5, "12;5.5"},
            {"exclui 12", [&] { vaiAoLote(12); i.B_Exclui->click(); }, inicial + 5.5, "5.5"},
            {"exclui 5,5", [&] { vaiAoLote(5.5); i.B_Exclui->click(); }, inicial, ""},
        };
        for (const auto& p : passos) {
            SCOPED_TRACE(p.passo);
            p.faz();
            EXPECT_DOUBLE_EQ(nota.fieldByName(QStringLiteral("PESO_LIQUIDO")).asFloat(), p.liquido);
            // Reads the table after each step. Ordering by id keeps a changed weighing in its
            // place, and coalesce gives an empty text when none is left.
            EXPECT_EQ(valor("select coalesce(string_agg(peso::float::text, ';' order by id_item_saida_produto_lote), '')"
                            " from trelm_ven.item_saida_produto_lote where id_item_saida_produto = 1"),
                      p.gravadas);
        }
    }, exclusoes);
}

// Deleting an item of a dealer's loading in the line of business "FRIG" gives its distributed lots
// back, so the loading opens unlocked again; elsewhere the lots stay given.
TEST_F(ItemNotaSaidaTest, ExclusaoDoItemLiberaOsLotesDoRamo)
{
    for (const char* ramo : {"FRIG", "OUTR"}) {
        SCOPED_TRACE(ramo);
        const bool libera = std::string(ramo) == "FRIG";
        // Rebuilds item 9 and frees the lots on each turn, because the turn before has deleted the
        // item and may have left the lot given to it.
        db().adminExec(std::string("update trelm_fis.empresa set ramo_atividade = '") + ramo + "' where codigo_empresa = 1;"
                       "delete from trelm_ven.item_saida_produto where id_item_saida_produto = 9;"
                       "insert into trelm_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                       " quantidade, peso, tipo_unidade_medida, valor_unitario) values (9, 203, 30, 1, 5, 'U', 10);"
                       "update trelm_ven.item_pedido_lote set distribuido = 0, id_item_saida_produto = null;");
        TF_Nota_Faturada& j = abre();
        vaiPara(17);
        ScriptedDialogs d;
        d.modal([&](QDialog& w) {
            auto& e = dynamic_cast<TF_Faturamento_Nota_Saida&>(w);
            // The lot is still free when the window opens, so the loading is unlocked and the
            // deletion is allowed.
            ASSERT_TRUE(e.B_Exclui->isEnabled());
            // The item editor gave the lot to item 9 while the note was open.
            db().adminExec("update trelm_ven.item_pedido_lote set distribuido = 1, id_item_saida_produto = 9 where id_item_pedido_lote = 1");
            // The deletion acts on the current row, so the dataset must stand on item 9 and not on
            // item 1.
            ASSERT_TRUE(e.Q_Item_Saida->locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), 9));
            e.B_Exclui->click();
            e.B_Sair->click();
        });
        d.yes(QStringLiteral("Deseja excluir registro?"));
        d.no(QStringLiteral("Deseja gravar"));
        j.b_modifica->click();
        EXPECT_EQ(d.remaining(), 0);
        // The note was left without saving, yet the item is gone: the deletion is written at once.
        EXPECT_EQ(valor("select count(*) from trelm_ven.item_saida_produto where id_item_saida_produto = 9"), "0");
        // "0/" is a freed lot with no item. "1/9" is a lot still marked as distributed and still
        // carrying the id of the deleted item 9.
        EXPECT_EQ(valor("select distribuido || '/' || coalesce(id_item_saida_produto::text, '') from trelm_ven.item_pedido_lote"),
                  libera ? "0/" : "1/9");
        db().adminExec("update trelm_ven.item_pedido_lote set distribuido = 0, id_item_saida_produto = null");
    }
}

} // namespace
} // namespace trelm::test
