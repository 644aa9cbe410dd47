// The order entry for returned goods, opened by the wizard's new-order step over the demo return
// of order 650 (re-invoicing) and driven through its controls: the header steps, the items and
// their prices, saving, and what closing deletes or creates; then an existing order as a view.

#include "tests/returns/ReturnsFixture.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "returns/ContextoDemo.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"

#include <algorithm>

#include <QMap>
#include <QRegularExpression>

#include <QApplication>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace trelm::test {
namespace {

using Entrada = TF_DevolucaoDigitacaoPedido;

class DigitacaoPedidoTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        usuario = sessao().execute("select user u from dual").value(0, "U").toString().toStdString();
        db().adminExec("insert into trelm_rh.funcionario (codigo_funcionario, nome, username, visualizar_pedidos)"
                       " values (6500, 'DIGITADOR', '" + usuario + "', 1);"
                       " insert into trelm_fin.regiao_usuario values (650, '" + usuario + "');"
                       " update trelm_ven.parametros set filtro_digitacao_pedido = 'R', filtro_categoria_pedido = 0 where codigo_empresa = 1");
        contexto = returns::ContextoDaNota(sessao(), 650, 1);
        contexto->IdDevolucao = 650;
        contexto->Placa = QStringLiteral("HRT4B21");
        contexto->Lacre = QStringLiteral("L-0650");
        assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>(*contexto);
    }
    void TearDown() override
    {
        assistente.reset();
        ReturnsTest::TearDown();
    }
    // The new-order step with `act` driving the entry; the entry must be closed by `act`.
    void novoPedido(const std::function<void(Entrada&)>& act)
    {
        dialogos.modal([&act](QDialog& d) { act(dynamic_cast<Entrada&>(d)); }, QStringLiteral("F_DevolucaoDigitacaoPedido"));
        assistente->B_NovoPedidoClick();
        EXPECT_EQ(dialogos.remaining(), 0);
    }
    // Types into a header field and leaves it (its exit step runs).
    static void digita(Entrada& e, QLineEdit* campo, const QString& texto, void (Entrada::*saida)())
    {
        campo->setText(texto);
        campo->findChild<ui::FieldBinding*>()->write();
        ui::guard([&] { (e.*saida)(); });
    }
    // A header that passes the order's checks: agent 12, SUPERMERCADO PANTANAL, section PADARIA
    // (table 650), category 650.
    static void cabecalho(Entrada& e)
    {
        digita(e, e.DBEdit1, QStringLiteral("651"), &Entrada::DBEdit1Exit);
        digita(e, e.DBEdit4, QStringLiteral("652"), &Entrada::DBEdit4Exit);
        digita(e, e.DBEdit9, QStringLiteral("661"), &Entrada::DBEdit9Exit);
        digita(e, e.DBEdit3, QStringLiteral("650"), &Entrada::DBEdit3Exit);
    }
    static void preco(Entrada& e, int produto, double unitario)
    {
        dataset::Query& i = *e.Q_Item_Pedido;
        ASSERT_TRUE(i.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), produto));
        if (i.state() == dataset::State::Browse)
            i.edit();
        i.fieldByName(QStringLiteral("VALOR_UNITARIO")).setValue(unitario);
        ui::guard([&] { i.post(); });
        // A refused price stays typed; the clerk's next try starts from the stored row.
        if (i.state() == dataset::State::Edit)
            i.cancel();
    }
    std::string pedidoNovo() const { return std::to_string(qlonglong(assistente->pedido)); }

    std::string usuario;
    std::unique_ptr<returns::ContextoDevolucao> contexto;
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente;
};

TEST_F(DigitacaoPedidoTest, TypedPricedSavedAndClosedWithItsLoading)
{
    novoPedido([this](Entrada& e) {
        EXPECT_TRUE(e.Panel_RegiaoVenda->isVisible());
        EXPECT_FALSE(e.Panel_EquipeVenda->isVisible());
        EXPECT_FALSE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.TabDescontos)));
        cabecalho(e);
        dataset::Query& p = *e.MainTable;
        EXPECT_EQ(p.fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asInteger(), 12);
        EXPECT_EQ(e.L_Agente->text(), QStringLiteral("ZE CARLOS"));
        digita(e, e.DBEdit7, QStringLiteral("650"), &Entrada::DBEdit7Exit);
        EXPECT_EQ(e.L_Regiao->text(), QStringLiteral("CAMPO GRANDE - CENTRO")); // the region's name
        EXPECT_EQ(p.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asInteger(), 4102);
        // One allowed condition and one default species: both filled.
        EXPECT_EQ(p.fieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).asInteger(), 650);
        EXPECT_EQ(p.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).asInteger(), 4104);
        // Sections: the panel shows, the price table is locked and follows the section.
        EXPECT_TRUE(e.Panel_Secao->isVisible());
        EXPECT_FALSE(e.B_TabelaPreco->isEnabled());
        EXPECT_EQ(p.fieldByName(QStringLiteral("NUMERO_TABELA")).asInteger(), 650);
        // The agent grants every discount and the customer the special one.
        EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.TabDescontos)));
        EXPECT_EQ(e.L_LimiteCredito->text(), QStringLiteral("25.000,00"));

        e.b_adiciona->click();
        EXPECT_FALSE(e.b_adiciona->isEnabled());
        EXPECT_TRUE(e.b_Composicao->isEnabled());
        ASSERT_EQ(e.Q_Item_Pedido->recordCount(), 2);
        dialogos.ok(QStringLiteral("Valor unitário não pode ser menor que 24,50 !"));
        preco(e, 650, 24.40);
        preco(e, 650, 25.00);
        preco(e, 651, 31.25);
        EXPECT_EQ(e.L_ValorTotal->text(), QStringLiteral("4.250,00"));
        e.B_Grava->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    const std::string novo = pedidoNovo();
    EXPECT_EQ(admin("select count(*) from trelm_ven.devolucao_pedido_refaturado where id_devolucao_pedido = 650 and sequencial_pedido = " + novo),
              "1");
    EXPECT_EQ(admin("select r.placa_veiculo || '/' || r.numero_lacre || '/' || r.liberado || '/' || p.ordem_carregamento"
                    "  from trelm_ven.pedido p join trelm_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio"
                    " where p.sequencial_pedido = " + novo),
              "HRT4B21/L-0650/1/0");
    // The wizard may go on to the box step.
    EXPECT_TRUE(assistente->B_Avancar->isEnabled());
}

TEST_F(DigitacaoPedidoTest, ClosingDeletesAnOrderWithoutItemsOrWithAnUnpricedOne)
{
    // Unpriced items: No keeps the window open, Yes deletes the order, its items and its link,
    // and no loading is created.
    novoPedido([this](Entrada& e) {
        cabecalho(e);
        e.b_adiciona->click();
        dialogos.no(QStringLiteral("Há produto(s) com valor unitário zerado!"));
        e.close();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido where sequencial_pedido = " + pedidoNovo()), "2");
        dialogos.yes(QStringLiteral("Há produto(s) com valor unitário zerado!"));
        e.close();
    });
    const std::string primeiro = pedidoNovo();
    EXPECT_EQ(admin("select count(*) from trelm_ven.pedido where sequencial_pedido = " + primeiro), "0");
    EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido where sequencial_pedido = " + primeiro), "0");
    EXPECT_EQ(admin("select count(*) from trelm_ven.devolucao_pedido_refaturado"), "0");
    EXPECT_EQ(admin("select count(*) from trelm_ven.romaneio where placa_veiculo = 'HRT4B21'"), "0");

    // Items deleted one by one: the order and its link go when the window closes.
    novoPedido([](Entrada& e) {
        cabecalho(e);
        e.b_adiciona->click();
        e.SpeedButton4->click();
        EXPECT_TRUE(e.b_adiciona->isEnabled());
        e.SpeedButton4->click();
        e.close();
    });
    EXPECT_NE(pedidoNovo(), primeiro);
    EXPECT_EQ(admin("select count(*) from trelm_ven.pedido where sequencial_pedido = " + pedidoNovo()), "0");
    EXPECT_EQ(admin("select count(*) from trelm_ven.devolucao_pedido_refaturado"), "0");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A new order typed and abandoned unsaved ("Dados alterados…" answered No) leaves the list on the
// returned order: closing must neither ask about nor delete that order, though it has an item
// priced 0.
// The item grid: a title click sorts by that column (again: the other way), and its own delete
// (Ctrl+Del) asks first and deletes as the button does.
TEST_F(DigitacaoPedidoTest, ItemGridSortsByTitleAndDeletesAfterAsking)
{
    novoPedido([this](Entrada& e) {
        cabecalho(e);
        e.b_adiciona->click();
        dataset::Query& i = *e.Q_Item_Pedido;
        ASSERT_EQ(i.recordCount(), 2);
        const auto produtos = [&i] {
            QStringList r;
            for (int n = 0; n < i.recordCount(); ++n)
                r << i.valueAt(n, QStringLiteral("CODIGO_PRODUTO")).toString();
            return r;
        };
        e.ModeloItens->clickTitle(0);
        const QStringList subindo = produtos();
        e.ModeloItens->clickTitle(0);
        QStringList descendo = produtos();
        std::reverse(descendo.begin(), descendo.end());
        EXPECT_EQ(subindo, descendo);
        EXPECT_NE(subindo, produtos());

        QWidget* grade = e.DBGrid1->view();
        grade->setFocus();
        dialogos.no(QStringLiteral("Deseja excluir registro?"));
        QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(i.recordCount(), 2);
        dialogos.yes(QStringLiteral("Deseja excluir registro?"));
        QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(i.recordCount(), 1);
        EXPECT_TRUE(e.b_adiciona->isEnabled());
        EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido where sequencial_pedido = " + pedidoNovo()), "1");
        dialogos.yes(QStringLiteral("Há produto(s) com valor unitário zerado!"));
        e.close();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(DigitacaoPedidoTest, AnAbandonedNewOrderNeverDeletesTheReturnedOne)
{
    db().adminExec("update trelm_ven.item_pedido set valor_unitario = 0 where sequencial_pedido = 650");
    const std::string antes = admin("select count(*) from trelm_ven.item_pedido where sequencial_pedido = 650");
    ASSERT_NE(antes, "0");
    novoPedido([this](Entrada& e) {
        cabecalho(e);
        dialogos.no(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        e.close();
    });
    EXPECT_EQ(admin("select count(*) from trelm_ven.pedido where sequencial_pedido = 650"), "1");
    EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido where sequencial_pedido = 650"), antes);
    EXPECT_EQ(admin("select count(*) from trelm_ven.pedido where sequencial_pedido = " + pedidoNovo()), "0");
    EXPECT_FALSE(dialogos.texts().join('|').contains(QStringLiteral("valor unitário zerado")));
}

TEST_F(DigitacaoPedidoTest, TypistAgentPresetAndLockedAndAnotherAgentsCustomerRefused)
{
    db().adminExec("update trelm_ven.parametros set filtro_digitacao_pedido = 'E' where codigo_empresa = 1;"
                   " update trelm_rh.funcionario set id_entidade = 651 where codigo_funcionario = 6500;"
                   " update trelm_fin.representante set tipo_agente = 'V' where codigo_representante = 12;"
                   " insert into trelm_ven.entidade (id_entidade, codigo_entidade, fantasia) values (653, 653, 'OUTRO');"
                   " update trelm_fin.cliente set id_entidade = 653 where codigo_cliente = 9602");
    novoPedido([this](Entrada& e) {
        EXPECT_TRUE(e.Panel_EquipeVenda->isVisible());
        EXPECT_FALSE(e.Panel_RegiaoVenda->isVisible());
        EXPECT_EQ(e.DBEdit1->text(), QStringLiteral("651"));
        EXPECT_TRUE(e.DBEdit1->isReadOnly());
        EXPECT_FALSE(e.b_representante->isEnabled());
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asInteger(), 12);
        // F3 in the locked agent field offers no pick list.
        QTest::keyClick(e.DBEdit1, Qt::Key_F3);
        // Customer 9602 (entity 653) is not agent 12's: refused before any column changes.
        dialogos.ok(QStringLiteral("Esse Cliente não é desse Representante!"));
        digita(e, e.DBEdit4, QStringLiteral("653"), &Entrada::DBEdit4Exit);
        EXPECT_TRUE(e.MainTable->fieldByName(QStringLiteral("CODIGO_CLIENTE")).isNull());
        EXPECT_TRUE(e.MainTable->fieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).isNull());
        dialogos.no(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        e.close();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(DigitacaoPedidoTest, PaymentConditionOfAnExistingOrderOnlyForUsersSeeingEveryOrder)
{
    for (int visualizar : {1, 0}) {
        db().adminExec("update trelm_rh.funcionario set visualizar_pedidos = " + std::to_string(visualizar));
        assistente->Q_Pedido->close();
        assistente->Q_Pedido->setParam(QStringLiteral("SEQUENCIAL_PEDIDO"), 654, db::FieldType::Float);
        assistente->Q_Pedido->open();
        Entrada e(*assistente);
        dialogos.modal([visualizar](QDialog& d) {
            auto& e = dynamic_cast<Entrada&>(d);
            EXPECT_EQ(e.B_CondicaoPagamento->isEnabled(), visualizar == 1);
            e.close();
        });
        e.AlteraRegistro(*assistente->Q_Pedido);
    }
}

TEST_F(DigitacaoPedidoTest, ViewFromTheHistoryDeletesNothingAndShowsTheReturnDetail)
{
    dialogos.modal([this](QDialog& d) {
        auto& e = dynamic_cast<Entrada&>(d);
        EXPECT_TRUE(e.DBEdit4->isReadOnly());
        EXPECT_FALSE(e.b_adiciona->isEnabled());
        EXPECT_TRUE(e.B_Sair->isEnabled());
        ASSERT_TRUE(e.b_devolucao->isVisible());
        dialogos.modal([](QDialog& detalhe) {
            EXPECT_EQ(detalhe.findChild<QLabel*>(QStringLiteral("L_Titulo"))->text(), QStringLiteral("8102/1"));
            EXPECT_EQ(detalhe.findChild<QLabel*>(QStringLiteral("L_Pedido"))->text(), QStringLiteral("4102"));
            EXPECT_FALSE(detalhe.findChild<QToolButton*>(QStringLiteral("b_imprime"))->isEnabled());
            detalhe.close();
        }, QStringLiteral("F_AprovacaoTituloPagarDetalhe"));
        e.b_devolucao->click();
        e.close();
    }, QStringLiteral("F_DevolucaoDigitacaoPedido"));
    returns::MostraPedidoDevolucao(nullptr, 4102, true, 4103);
    EXPECT_EQ(dialogos.remaining(), 0);
    EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido where sequencial_pedido = 4102"), "2");
    EXPECT_EQ(admin("select count(*) from trelm_ven.pedido where sequencial_pedido = 4102"), "1");
    EXPECT_EQ(admin("select count(*) from trelm_ven.romaneio where liberado = 1 and usuario_visto = upper('" + usuario + "')"), "0");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Every statement the entry sends while a clerk types, prices and saves carries its program's
// tag after its first keyword. Left out, by their opening words: the shared routines (server
// clock, session user, sequences, settings, the IN-list table) and the order of returned goods,
// whose dataset and checks the entry adopts from the wizard.
TEST_F(DigitacaoPedidoTest, EveryStatementOfTheEntryCarriesItsTag)
{
    QStringList enviados;
    const auto vigia = [&](const std::function<void(Entrada&)>& act) {
        novoPedido([&](Entrada& e) {
            sessao().setStatementWatcher([&](const QString& sql) { enviados << sql.simplified(); });
            act(e);
            sessao().setStatementWatcher({});
        });
    };
    // What closing deletes (an order with an unpriced item, one whose items were all deleted), then
    // an order priced and saved, which leaves its loading.
    vigia([this](Entrada& e) {
        cabecalho(e);
        e.b_adiciona->click();
        dialogos.yes(QStringLiteral("Há produto(s) com valor unitário zerado!"));
        e.close();
    });
    vigia([](Entrada& e) {
        cabecalho(e);
        e.b_adiciona->click();
        e.SpeedButton4->click();
        e.SpeedButton4->click();
        e.close();
    });
    vigia([](Entrada& e) {
        cabecalho(e);
        digita(e, e.DBEdit7, QStringLiteral("650"), &Entrada::DBEdit7Exit);
        e.b_adiciona->click();
        preco(e, 650, 25.00);
        preco(e, 651, 31.25);
        e.B_Grava->click();
    });
    ASSERT_FALSE(enviados.isEmpty());
    EXPECT_EQ(enviados.filter(QStringLiteral("DELETE FROM TRELM_VEN.DEVOLUCAO_PEDIDO_REFATURADO")).size(), 2);
    EXPECT_FALSE(enviados.filter(QStringLiteral("DELETE /*PRG #5122*/ FROM TRELM_VEN.ITEM_PEDIDO")).isEmpty());
    const QRegularExpression tag(QStringLiteral("^\\s*(\\w+)\\s*/\\*PRG ?#\\s?(\\d+)\\*/"), QRegularExpression::CaseInsensitiveOption);
    const QStringList alheios = {
        // shared routines
        QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"), QStringLiteral("select user "),
        QStringLiteral("INSERT INTO TRELM.CLAUSULA_IN "), QStringLiteral("SELECT TRELM_VEN.SQ_ITEM_PEDIDO.NEXTVAL "),
        QStringLiteral("SELECT Trelm_Ven.SQ_Romaneio.NEXTVAL "), QStringLiteral("SELECT UTILIZA_TABELA_PRECO FROM TRELM.CONFIG_TRELM"),
        QStringLiteral("SELECT CONDICAO_PAGAMENTO_VISTA FROM TRELM.CONFIG_TRELM"),
        // the order of returned goods
        QStringLiteral("SELECT VENDA_PADRAO "), QStringLiteral("SELECT COUNT(*) N FROM TRELM_VEN.PEDIDO "),
        QStringLiteral("SELECT TIPO FROM TRELM_FIN.HISTORICO_BLOQUEIO_CLIENTE "),
        QStringLiteral("SELECT 1 FROM TRELM_FIN.CLIENTE_REPRESENTANTE "), QStringLiteral("SELECT FILTRO_CATEGORIA_PEDIDO VALOR "),
        QStringLiteral("SELECT TABELA_PRECO_DESCENTRALIZADA VALOR "), QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO "),
        QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO "), QStringLiteral("SELECT 1 FROM TRELM_FIN.CONDICAO_SITUACAO "),
        QStringLiteral("SELECT 1 FROM TRELM_FIN.ESPECIE_COBRANCA_CLIENTE "), QStringLiteral("SELECT 1 FROM TRELM_FIN.REGIAO_REPRESENTANTE "),
        QStringLiteral("SELECT ID_SECAO_COMERCIAL "), QStringLiteral("INSERT INTO TRELM_VEN.PEDIDO "),
        QStringLiteral("UPDATE TRELM_VEN.PEDIDO SET DATA_EMISSAO "),
        QStringLiteral("SELECT SEQUENCIAL_REGIAO_VENDA FROM TRELM_FIN.CLIENTE "),
    };
    // The statements that carry a tag of their own, and what each reads.
    const QMap<QString, QString> proprias = {
        {QStringLiteral("4189"), QStringLiteral("COUNT(*) QTD_ITENS FROM TRELM_VEN.ITEM_PEDIDO")},
        {QStringLiteral("0263"), QStringLiteral("FROM TRELM_VEN.CATEGORIA_PEDIDO")},
        {QStringLiteral("271"), QStringLiteral("HABILITA_CRITERIO_FATURAMENTO FROM TRELM_VEN.PARAMETROS")},
        {QStringLiteral("270"), QStringLiteral("e.codigo_entidade")},
    };
    QStringList semTag;
    int daEntrada = 0;
    for (const QString& sql : enviados) {
        if (std::any_of(alheios.begin(), alheios.end(), [&](const QString& a) { return sql.startsWith(a); }))
            continue;
        ++daEntrada;
        const auto m = tag.match(sql);
        if (!m.hasMatch())
            semTag << sql.left(120);
        else if (m.captured(2) != QLatin1String("5122")
                 && !(proprias.contains(m.captured(2)) && sql.contains(proprias.value(m.captured(2)))))
            semTag << QStringLiteral("borrowed tag ") + m.captured(2) + QStringLiteral(": ") + sql.left(100);
    }
    EXPECT_GT(daEntrada, 10);
    EXPECT_TRUE(semTag.isEmpty()) << semTag.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace trelm::test
