// The new order for returned goods over the demo customer BOI GORDO and agent 12: its number,
// the occurrence row, and the checks before it is written, as a table of refusals.

#include "tests/returns/ReturnsFixture.h"

#include "platform/ui/Abort.h"
#include "returns/PedidoDevolucao.h"

#include <functional>

namespace trelm::test {
namespace {

using namespace trelm::returns;

// Checks how an order for returned goods is numbered, filled and refused, using a plain dataset
// query in place of the entry window. The fixture hangs NovoPedido on afterInsert and
// VerificaPedido on beforePost, so insert() numbers the order and post() checks it. This type
// answers the questions the check asks of the window, from fields a test can set. A test calls
// novo for an order that passes, changes the one thing it is about, and calls grava, which turns a
// refusal into its message text.
struct Entrada : EntradaPedido {
    QString filtro;
    bool especieCliente = false;
    bool tabela = true;
    int visualizar = 1;
    int focos = 0;
    QString vFiltro_digitacao_pedido() const override { return filtro; }
    bool especie_pagamento_cliente() const override { return especieCliente; }
    bool tabelaPrecoHabilitada() const override { return tabela; }
    int visualizarPedidos() const override { return visualizar; }
    void focaEquipeVenda() override { ++focos; }
};

// Owns the query and the values its hooks write. The hooks reach pedido, controla and entrada
// through this, so a test can change entrada after SetUp and the next post sees the change.
class PedidoDevolucaoTest : public ReturnsTest {
public:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        q = std::make_unique<dataset::Query>(&sessao());
        ConfiguraPedido(*q);
        // Runs inside insert(), before novo sets its fields. The number given is kept in pedido,
        // and controla, which starts at -1, shows afterwards whether numbering is controlled.
        q->afterInsert = [this](dataset::Query& p) { pedido = NovoPedido(p, 1, controla); };
        // Runs inside post(); an Abort thrown here stops the post and reaches grava.
        q->beforePost = [this](dataset::Query& p) { VerificaPedido(p, entrada); };
        // Taken from the session itself, because the team cases must link rows to the very user
        // the check runs as.
        usuario = sessao().execute("select user u from dual").value(0, "U").toString().toStdString();
    }
    void TearDown() override
    {
        // The query was built on the fixture's session, so it goes before the base class tears
        // down.
        q.reset();
        ReturnsTest::TearDown();
    }
    void define(const char* campo, const QVariant& v) { q->fieldByName(QLatin1String(campo)).setValue(v); }
    QVariant valor(const char* campo) { return q->fieldByName(QLatin1String(campo)).value(); }
    // A new order of BOI GORDO by agent 12 that passes every check.
    void novo()
    {
        // No order has the number -1, so the query opens empty and the insert below starts from a
        // blank record.
        q->setParam(QStringLiteral("SEQUENCIAL_PEDIDO"), -1, db::FieldType::Float);
        q->open();
        q->insert();
        // Nothing is checked until the post, so a test may overwrite these values after novo
        // returns.
        define("CODIGO_CLIENTE", 4101);
        define("CODIGO_REPRESENTANTE", 12);
        define("CODIGO_ENTIDADE_CLIENTE", 650);
        define("CODIGO_ENTIDADE_REPRESENTANTE", 651);
        define("SEQUENCIAL_CATEGORIA_PEDIDO", 650);
        define("NUMERO_TABELA", 650);
        define("CODIGO_CONDICAO_PAGAMENTO", 650);
        define("ID_ESPECIE_COBRANCA", 4104);
        define("SEQUENCIAL_REGIAO_VENDA", 650);
    }
    // Posts; the refusal's message, or "" when the order passed.
    QString grava()
    {
        // Counting the messages before the post tells one shown by this post from an older one.
        // Without it, a silent abort would return the text of an earlier refusal.
        const size_t antes = dialogos.records().size();
        try {
            q->post();
            // Only Abort counts as a refusal; other exceptions, such as a database error, pass
            // through and fail the test.
            return {};
        } catch (const platform::Abort&) {
            if (dialogos.records().size() == antes)
                return QStringLiteral("(aborted without message)");
            return dialogos.records().back().text;
        }
    }

    std::unique_ptr<dataset::Query> q;
    Entrada entrada;
    double pedido = 0;
    int controla = -1;
    std::string usuario;
};

// Creates two orders on the same query: the first with the demo's numbering, then cancelled; the
// second after the company gets its own sequence and numbering is controlled. The hooks are not
// set again in between, so the new settings must take effect at the next insert.
TEST_F(PedidoDevolucaoTest, NumberDefaultsAndOccurrence)
{
    novo();
    EXPECT_GT(pedido, 0);
    EXPECT_EQ(valor("SEQUENCIAL_PEDIDO").toDouble(), pedido);
    // pedido is a double, and QString::number would write a large one with an exponent: 1234567
    // becomes 1.23457e+06. The cast to an integer keeps all the digits.
    EXPECT_EQ(valor("NUMERO_PEDIDO").toString(), QString::number(qlonglong(pedido)));
    EXPECT_EQ(valor("SITUACAO").toString(), QStringLiteral("A"));
    EXPECT_EQ(valor("MERCADO").toString(), QStringLiteral("I"));
    EXPECT_EQ(admin("select count(*) from trelm_ven.ocorrencia_pedido"), "0");
    q->cancel();
    q->close();

    // The company's own sequence, and the occurrence row when numbering is controlled.
    db().adminExec("create sequence trelm_ven.sq_pedido_empresa1 start 77000;"
               " grant usage, select on trelm_ven.sq_pedido_empresa1 to trelm_user;"
               " update trelm_ven.parametros set sq_pedido = 'TRELM_VEN.SQ_PEDIDO_EMPRESA1' where codigo_empresa = 1;"
               " update trelm.config_trelm set controla_numeracao_pedido = 1");
    novo();
    // The sequence starts at 77000 and this is the first number drawn from it.
    EXPECT_EQ(pedido, 77000);
    EXPECT_EQ(controla, 1);
    // The occurrence row already exists here, before the order itself is posted.
    EXPECT_EQ(admin("select sequencial_pedido || '/' || codigo_empresa || '/' || status_pedido || '/' || status_faturamento"
                    " from trelm_ven.ocorrencia_pedido"),
              "77000/1/0/0");
    EXPECT_EQ(grava(), QString());
    EXPECT_EQ(valor("FORMA_PEDIDO").toString(), QStringLiteral("N"));
    // novo gives the price table and the payment condition by number and code; the record must
    // also end up with their sequential keys.
    EXPECT_EQ(valor("SEQUENCIAL_TABELA_PRECO").toInt(), 650);
    EXPECT_EQ(valor("SEQUENCIAL_CONDICAO_PAGAMENTO").toInt(), 650);
    // No filter is set, so no team is looked up and the field stays null.
    EXPECT_TRUE(valor("ID_EQUIPE_VENDA").isNull());
    EXPECT_EQ(sessao().execute("select count(*) n from trelm.clausula_in where chave = 0 and numero = 77000").value(0, "N").toInt(), 1);
    // The post only leaves the record in the query; this sends it to the table, so the stored row
    // is read afterwards.
    q->applyUpdates();
    // The first slash belongs to the value: the text reads as "S/N", then 0, then "I".
    EXPECT_EQ(admin("select pedido_cliente || '/' || desconto_especial || '/' || mercado from trelm_ven.pedido where sequencial_pedido = 77000"),
              "S/N/0/I");
}

// Runs each case on a fresh order against one query: prepare the rows, create the order, adjust
// it, post, compare the message, then restore the demo rows. A new case that touches other tables
// or rows must also extend the clean-up at the end of the loop, or it will affect the cases after
// it.
TEST_F(PedidoDevolucaoTest, Refusals)
{
    struct Caso {
        const char* nome;
        std::string preparo;                               // as the administrator
        std::function<void(PedidoDevolucaoTest&)> ajuste;  // on the order and the entry
        const char* mensagem;                              // start of the refusal; "" passes
    };
    const std::string u = "'" + usuario + "'";
    // Each team has a key and a code, as in 2 and 22. The user is linked by key, while an order
    // names its team by code, so the case that sets code 33 names a team the user does not have.
    const std::string equipes = "insert into trelm_ven.equipe_venda values (1, 11, 'EQUIPE MS'), (2, 22, 'EQUIPE MT'), (3, 33, 'EQUIPE SP');";
    // Keeps only the pointer, which is enough because the cases pass string literals.
    const auto filtro = [](const char* f) { return [f](PedidoDevolucaoTest& t) { t.entrada.filtro = QString::fromLatin1(f); }; };
    const auto nada = [](PedidoDevolucaoTest&) {};
    // Several refusals sit beside a variant that passes, to show which condition decides. A
    // customer blocked two days ago is refused, but passes once a release from one day ago
    // follows. Likewise another user's region is refused with visualizar at 0 and accepted with 1.
    const std::vector<Caso> casos = {
        {"all pass", "", nada, ""},
        {"blocked customer", "insert into trelm_fin.historico_bloqueio_cliente values (1, 4101, now() - interval '2 day', 'B', 'X')", nada,
         "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"blocked then released", "insert into trelm_fin.historico_bloqueio_cliente values (1, 4101, now() - interval '2 day', 'B', 'X'),"
                                  " (2, 4101, now() - interval '1 day', 'L', 'X')", nada, ""},
        {"another agent's customer", "", [](PedidoDevolucaoTest& t) { t.define("CODIGO_REPRESENTANTE", 15); },
         "Esse Cliente não é desse Representante!"},
        {"region 0 and none for the customer", "update trelm_fin.cliente set sequencial_regiao_venda = null where codigo_cliente = 4101",
         [](PedidoDevolucaoTest& t) { t.define("SEQUENCIAL_REGIAO_VENDA", 0); }, " Este cliente não tem uma região de venda cadastrada."},
        {"team filter, no team", "", filtro("E"), "O usuário \""},
        {"team filter, two teams", equipes + "insert into trelm_ven.equipe_venda_usuario values (1, " + u + "), (2, " + u + ")",
         filtro("E"), "O usuário \""},
        {"team filter, one team", equipes + "insert into trelm_ven.equipe_venda_usuario values (2, " + u + ")", filtro("E"), ""},
        {"team filter, a team not the user's", equipes + "insert into trelm_ven.equipe_venda_usuario values (2, " + u + ")",
         [](PedidoDevolucaoTest& t) { t.entrada.filtro = "E"; t.define("CODIGO_EQUIPE_VENDA", 33); }, "O usuário \""},
        {"category of another agent", "insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, permissao_empresa) values (652, 0)",
         [](PedidoDevolucaoTest& t) { t.define("SEQUENCIAL_CATEGORIA_PEDIDO", 652); },
         "Esta não é uma Categoria válida para o Agente, ou"},
        {"filter 1, agent's category only", "update trelm_ven.parametros set filtro_categoria_pedido = 1", nada,
         "Esta não é uma Categoria válida para o Cliente, ou"},
        {"filter 2, customer's category", "update trelm_ven.parametros set filtro_categoria_pedido = 2;"
                                          " insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, permissao_empresa) values (652, 0);"
                                          " insert into trelm_ven.categoria_pedido_cliente values (652, 4101)",
         [](PedidoDevolucaoTest& t) { t.define("SEQUENCIAL_CATEGORIA_PEDIDO", 652); }, ""},
        {"filter 3, neither", "update trelm_ven.parametros set filtro_categoria_pedido = 3;"
                              " insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, permissao_empresa) values (652, 0)",
         [](PedidoDevolucaoTest& t) { t.define("SEQUENCIAL_CATEGORIA_PEDIDO", 652); }, "Esta não é uma Categoria válida para o Agente/Cliente"},
        {"category of other companies", "update trelm_ven.categoria_pedido set permissao_empresa = 1 where sequencial_categoria_pedido = 650",
         nada, "Esta não é uma Categoria válida para o Agente, ou"},
        {"price table of another agent", "insert into trelm_ven.tabela_preco values (651, 651, 'OUTRA', 1)",
         [](PedidoDevolucaoTest& t) { t.define("NUMERO_TABELA", 651); }, "Essa Tabela de Preço não pertence a este Representante!"},
        {"price table button disabled", "insert into trelm_ven.tabela_preco values (651, 651, 'OUTRA', 1)",
         [](PedidoDevolucaoTest& t) { t.define("NUMERO_TABELA", 651); t.entrada.tabela = false; }, ""},
        {"condition not for the situation", "insert into trelm_ven.condicao_pagamento values (651, 651, 'A VISTA', null)",
         [](PedidoDevolucaoTest& t) { t.define("CODIGO_CONDICAO_PAGAMENTO", 651); },
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"species of another agent", "", [](PedidoDevolucaoTest& t) { t.define("ID_ESPECIE_COBRANCA", 4103); },
         "Essa Espécie de Pagamento não é desse Representante!"},
        {"species per customer", "", [](PedidoDevolucaoTest& t) { t.entrada.especieCliente = true; },
         "Essa Espécie de Pagamento não é autorizada para este Cliente!"},
        {"region filter, region of nobody", "", filtro("R"), "Este não é um agente válido! "},
        {"region filter, another user's region", "insert into trelm_fin.regiao_usuario values (650, 'OUTRO')",
         [](PedidoDevolucaoTest& t) { t.entrada.filtro = "R"; t.entrada.visualizar = 0; }, "Este não é um agente válido! "},
        {"region filter, user sees every order", "insert into trelm_fin.regiao_usuario values (650, 'OUTRO')", filtro("R"), ""},
        {"customer entity of another agent", "", [](PedidoDevolucaoTest& t) { t.define("CODIGO_ENTIDADE_CLIENTE", 651); },
         "Este Cliente não pertence ao Agente informado! "},
        {"section not the customer's", "insert into trelm_ven.secao_comercial values (650, 'BOVINOS'), (651, 'SUINOS');"
                                       " insert into trelm_ven.secao_comercial_cliente values (650, 4101)",
         [](PedidoDevolucaoTest& t) { t.define("ID_SECAO_COMERCIAL", 651); }, "Seção inválida para o cliente informado !"},
        {"section of the customer", "insert into trelm_ven.secao_comercial values (650, 'BOVINOS');"
                                    " insert into trelm_ven.secao_comercial_cliente values (650, 4101)",
         [](PedidoDevolucaoTest& t) { t.define("ID_SECAO_COMERCIAL", 650); }, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db().adminExec("begin; " + c.preparo + "; commit;");
        // The adjustments write to this shared object, so without a new one a filter set by one
        // case would still apply in the next.
        entrada = Entrada();
        novo();
        // Comes after novo, which would otherwise overwrite the adjusted fields with the passing
        // values.
        c.ajuste(*this);
        // An empty message marks a case that must pass, so no dialog is scripted for it.
        if (*c.mensagem != 0)
            dialogos.ok(QString::fromUtf8(c.mensagem));
        const QString msg = grava();
        if (*c.mensagem == 0)
            EXPECT_EQ(msg, QString());
        else
            EXPECT_TRUE(msg.startsWith(QString::fromUtf8(c.mensagem))) << msg.toStdString();
        // A refused post leaves the record in insert, so it is cancelled before the query closes.
        // An accepted one is back in browse but never applied, so no case leaves a stored order
        // behind.
        if (q->state() != dataset::State::Browse)
            q->cancel();
        q->close();
        // Each case starts from the demo again.
        db().adminExec("delete from trelm_fin.historico_bloqueio_cliente; delete from trelm_ven.equipe_venda_usuario;"
                   " delete from trelm_ven.equipe_venda; delete from trelm_ven.categoria_pedido_cliente;"
                   " delete from trelm_ven.categoria_pedido where sequencial_categoria_pedido = 652;"
                   " update trelm_ven.categoria_pedido set permissao_empresa = 0 where sequencial_categoria_pedido = 650;"
                   " update trelm_ven.parametros set filtro_categoria_pedido = null;"
                   " delete from trelm_ven.tabela_preco where sequencial_tabela_preco = 651;"
                   " delete from trelm_ven.condicao_pagamento where sequencial_condicao_pagamento = 651;"
                   " delete from trelm_fin.regiao_usuario; delete from trelm_ven.secao_comercial_cliente;"
                   " delete from trelm_ven.secao_comercial;"
                   " update trelm_fin.cliente set sequencial_regiao_venda = 650 where codigo_cliente = 4101");
    }
}

// Covers what the post adds or asks once the order is otherwise valid: the team taken from the
// user's single link, and the question raised by order 699, stored for the same customer with the
// current time.
TEST_F(PedidoDevolucaoTest, TeamOfOneIsFilledAndSameDayOrderAsks)
{
    db().adminExec("insert into trelm_ven.equipe_venda values (2, 22, 'EQUIPE MT');"
               " insert into trelm_ven.equipe_venda_usuario values (2, '" + usuario + "');"
               " insert into trelm_ven.pedido (sequencial_pedido, codigo_cliente, data_emissao) values (699, 4101, localtimestamp)");
    entrada.filtro = QStringLiteral("E");
    novo();
    // Answering No aborts the post, so grava returns the question itself as the refusal.
    dialogos.no(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"));
    EXPECT_EQ(grava(), QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"));
    // The refused record is still being inserted, so the same order is posted again without
    // calling novo; only the answer differs.
    dialogos.yes(QStringLiteral("Já existe pedido"));
    EXPECT_EQ(grava(), QString());
    // novo sets no team, so key, code and description all come from the user's only team.
    EXPECT_EQ(valor("ID_EQUIPE_VENDA").toInt(), 2);
    EXPECT_EQ(valor("CODIGO_EQUIPE_VENDA").toInt(), 22);
    EXPECT_EQ(valor("DESCRICAO_EQUIPE_VENDA").toString(), QStringLiteral("EQUIPE MT"));
    // The team was found, so the entry was never asked to move the focus to its field, on either
    // post.
    EXPECT_EQ(entrada.focos, 0);
}

} // namespace
} // namespace trelm::test
