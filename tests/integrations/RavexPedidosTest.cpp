// "Envia Pedidos" on Ravex REST: an order whose customer type, state, city, customer and products
// are all unregistered, against a local fake platform recording every request.

#include "tests/integrations/MonitoramentoFixture.h"

#include "platform/ui/Abort.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace trelm::test {
namespace {

using integrations::kVermelho;

// Drives the sending of order 601 to a fake platform that starts with none of its data registered.
// SetUp seeds the rows, gives the server an answering function and registers the resource paths; a
// test then presses the button and compares three traces: the requests the server recorded, the
// ids written back to the tables and the lines shown on screen. A test that needs a refusal puts
// it in respostas before pressing, because the answering function looks there first. The ids
// handed out form a chain, each later request carrying ids from earlier answers, so the order of
// calls is part of what is checked.
class RavexPedidosTest : public MonitoramentoTest {
protected:
    void SetUp() override
    {
        // The SQL below updates customer 201, entity 901 and order 601 without inserting them, so
        // those rows must exist once this call returns.
        MonitoramentoTest::SetUp();
        // The three quantities, 100 + 250.5 + 49.5, add up to the 400.00 expected as the order's
        // weight. No row receives a Ravex id here, which is what forces every registration step.
        // The null data_entrega is deliberate input too: it exercises the date sent for an order
        // without a delivery date.
        db().adminExec(R"SQL(
update trelm_ven.parametros set layout_integracao = 'X', id_empresa_ravex = 55;
insert into trelm_fin.tipo_cliente (sequencial_tipo_cliente, descricao) values (3, 'VAREJO');
update trelm_fin.cliente set sequencial_tipo_cliente = 3, id_entidade = 901, contato = 'ANA', e_mail = 'ana@acougue.com.br',
       inscricao_estadual = '123456' where codigo_cliente = 201;
update trelm_ven.entidade set fone = '(11) 3333-4444' where id_entidade = 901;
update trelm_ven.pedido set valor = 1234.5, data_emissao = timestamp '2026-03-05 10:20:30', data_entrega = null
 where sequencial_pedido = 601;
insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida_indea, peso_liquido, peso_bruto)
  values (71, 1001, 'PICANHA', 'KG', 1, 1.1), (72, 1002, 'ALCATRA', 'KG', 1, 1.1), (73, 1003, 'COSTELA', 'KG', 1, 1.2);
insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, valor_unitario,
                                   tipo_unidade_medida)
  values (7101, 601, 71, 100, 45.9, 'K'), (7102, 601, 72, 250.5, 38.75, 'K'), (7103, 601, 73, 49.5, 21, 'K');
)SQL");
        sessao().execute(QStringLiteral("INSERT INTO TRELM.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 601)"));
        // The function captures the fixture, so it sees the values respostas and the counters have
        // when a request arrives, not those at SetUp. Apart from the overrides it looks at the
        // path alone and ignores the method; a path it does not know gets the default FakeAnswer.
        ravex.answerWith([this](const RecordedRequest& r) {
            FakeAnswer a;
            auto it = respostas.find(r.method + " " + r.path);
            if (it != respostas.end())
                return it->second;
            if (r.path == "/token")
                a.body = R"({"access_token":"RX"})";
            else if (r.path == "/grupos")
                a.body = R"({"success":true,"data":"G1"})";
            else if (r.path == "/estados/SP/Brasil")
                a.body = R"({"success":true,"id":"UF35"})";
            else if (r.path == "/cidades/UF35/SAO PAULO")
                a.body = R"({"success":true,"id":"C3550308"})";
            else if (r.path == "/pontos/PR201")
                a.body = R"({"success":true,"id":"PR201-B"})";
            else if (r.path == "/pontos")
                a.body = R"({"success":true,"data":"PR201"})";
            else if (r.path == "/produtos")
                a.body = R"({"success":true,"data":"P)" + std::to_string(++produtos) + R"("})";
            else if (r.path == "/pedidos")
                a.body = R"({"success":true,"data":"PED601"})";
            else if (r.path == "/pedidos/PED601/itens")
                a.body = R"({"success":true,"data":"I)" + std::to_string(++itens) + R"("})";
            return a;
        });
        // The names must match those the button's routine asks for; the parts after a colon are
        // filled in per call, as :id_pedido becomes PED601. The path of alterarPontoReferencia
        // ends in a slash because the point's id is appended to it, giving /pontos/PR201.
        console(90, ravex.baseUrl(),
                {{"Authenticate", "/token"}, {"enviarGrupoReferencia", "/grupos"}, {"obterEstado", "/estados/:sigla/:pais"},
                 {"obterCidade", "/cidades/:estadoId/:nome"}, {"enviarPontoReferencia", "/pontos"},
                 {"enviarProdutos", "/produtos"}, {"enviarPedido", "/pedidos"},
                 {"enviarItensPedido", "/pedidos/:id_pedido/itens"}, {"alterarPontoReferencia", "/pontos/"}});
    }
    // Uses the target as it went over the wire, so a space shows as %20. The keys of respostas use
    // the decoded path instead: the same city call is "SAO%20PAULO" here and "SAO PAULO" there.
    std::vector<std::string> chamadas() const
    {
        std::vector<std::string> c;
        for (const auto& r : ravex.requests())
            c.push_back(r.method + " " + r.target);
        return c;
    }
    FakeHttpServer ravex;
    // Keyed by method, a space and the decoded path. Empty unless a test fills it, and then it
    // takes precedence over the standard answers.
    std::map<std::string, FakeAnswer> respostas;
    // Incremented before use, so the first product becomes P1 and the first item I1; the numbers
    // therefore show the order in which the rows were sent.
    int produtos = 0, itens = 0;
};

TEST_F(RavexPedidosTest, PedidoSemNadaRegistradoEnviaTudoEmOrdem)
{
    logica().btnEnviaPedidosClick();
    // The positions in this list are the indexes used on req below: 1 is the group, 4 the
    // reference point, 6 the second product, 8 the order and 10 the second item. A call added or
    // removed shifts them all.
    EXPECT_EQ(chamadas(), (std::vector<std::string>{
                              "POST /token", "POST /grupos", "GET /estados/SP/Brasil", "GET /cidades/UF35/SAO%20PAULO",
                              "POST /pontos", "POST /produtos", "POST /produtos", "POST /produtos", "POST /pedidos",
                              "POST /pedidos/PED601/itens", "POST /pedidos/PED601/itens", "POST /pedidos/PED601/itens"}));
    const auto req = ravex.requests();
    EXPECT_EQ(req[1].body, R"({"nome":"VAREJO"})");
    // Bodies are compared as text, so the order of the members counts as well as their values. The
    // phone seeded as (11) 3333-4444 goes out as bare digits, and G1 and C3550308 come from the
    // answers to requests 1 and 3.
    EXPECT_EQ(req[4].body, R"({"codigo":"201","tipoPessoa":"F","cnPjCpf":"33.333.333/0001-33","numeroIdentificacao":"123456",)"
                           R"("nome":"ACOUGUE SAO JOAO LTDA","telefone":"1133334444","email":"ana@acougue.com.br",)"
                           R"("contato":"ANA","endereco":"RUA DAS CARNES, 45","complemento":"","bairro":"CENTRO",)"
                           R"("cep":"01234567","latitude":"-23.5505199","longitude":"-46.6333094","grupoReferenciaId":"G1",)"
                           R"("cidadeId":"C3550308"})");
    EXPECT_EQ(req[6].body, R"({"codigo":"1002","descricao":"ALCATRA","unidade":"KG","pesoLiquido":"1","pesoBruto":"1,1"})");
    // A null delivery date goes out as 1899-12-30, day zero of the date type. Both weights are the
    // sum of the quantities, 400.00, although the products have a gross weight above 1. The value
    // is the order's own column, 1234.5, and not the sum of the items, which would be 15336.375.
    EXPECT_EQ(req[8].body, R"({"numero":"601","estimativaEntrega":"1899-12-30T00:00:00.000Z",)"
                           R"("dataPedido":"2026-03-05T10:20:30.000Z","pesoBruto":"400.00","pesoLiquido":"400.00",)"
                           R"("valorPedido":"1234.5","observacoes":"","unidadeId":"55","pontoReferenciaId":"PR201"})");
    // One body mixes two number formats: the quantity has a decimal comma and the unit price a
    // decimal point. P2 is the id answered for ALCATRA, which ties the second item to the second
    // product.
    EXPECT_EQ(req[10].body, R"({"quantidade":"250,5","valorUnitario":"38.75","produtoId":"P2"})");

    EXPECT_EQ(admin("select id_integracao_ravex from trelm_fin.tipo_cliente"), "G1");
    // Order 601 has no delivery place here, so the state and city ids are kept on the customer's
    // row; the next test covers the other home for them.
    EXPECT_EQ(admin("select id_uf_ravex || ' ' || id_cidade_ravex || ' ' || id_integracao_ravex from trelm_fin.cliente "
                    "where codigo_cliente = 201"), "UF35 C3550308 PR201");
    EXPECT_EQ(admin("select string_agg(id_integracao_ravex, ',' order by sequencial_produto) from trelm_ven.produto"), "P1,P2,P3");
    EXPECT_EQ(admin("select id_integracao_ravex from trelm_ven.pedido where sequencial_pedido = 601"), "PED601");
    EXPECT_EQ(admin("select string_agg(id_integracao_ravex, ',' order by sequencial_item_pedido) from trelm_ven.item_pedido"),
              "I1,I2,I3");
    // Joining with || gives null as soon as one part is null, so this single comparison also
    // proves that all three columns were filled.
    EXPECT_EQ(admin("select situacao_pedido || situacao_integracao || nome_arquivo from trelm_ven.pedido_integracao "
                    "where sequencial_pedido = 601"), "FEAPI");
    EXPECT_TRUE(textos().contains(QStringLiteral("Pedido 601 integrado com sucesso...")));

    // A second press sends nothing but the token check: every id is there.
    linhas.clear();
    // The count includes POST /token, so equal counts also rule out a second login request.
    const auto antes = ravex.requests().size();
    logica().btnEnviaPedidosClick();
    EXPECT_EQ(ravex.requests().size(), antes);
    EXPECT_TRUE(textos().contains(QStringLiteral("Cidade e Estado já parametrizados...")));
}

TEST_F(RavexPedidosTest, LocalDeEntregaComEstadoProprioGuardaOsIdsNele)
{
    // The place lies in the same city and state as the standard answers know, so the call sequence
    // stays that of the first test and just the address and the row receiving the ids differ.
    db().adminExec("insert into trelm_fin.local_entrega (sequencial_local_entrega, endereco, numero, bairro, cep, cidade, uf) "
                   "values (55, 'RUA DO PORTO', '9', 'CAIS', '11010-000', 'SAO PAULO', 'SP'); "
                   "update trelm_ven.pedido set sequencial_local_entrega = 55 where sequencial_pedido = 601");
    logica().btnEnviaPedidosClick();
    EXPECT_EQ(admin("select id_uf_ravex || ' ' || id_cidade_ravex from trelm_fin.local_entrega"), "UF35 C3550308");
    // The customer's own column must stay null; coalesce turns that into a text that can be
    // compared.
    EXPECT_EQ(admin("select coalesce(id_uf_ravex, 'nulo') from trelm_fin.cliente where codigo_cliente = 201"), "nulo");
    // Index 4 is again POST /pontos. Using at() makes a shorter list of requests throw instead of
    // reading past its end.
    const auto ponto = nlohmann::json::parse(ravex.requests().at(4).body);
    EXPECT_EQ(ponto["endereco"], "RUA DO PORTO, 9");
    EXPECT_EQ(ponto["cep"], "11010000");
}

TEST_F(RavexPedidosTest, CidadeNaoEncontradaParaAntesDoPontoDeReferencia)
{
    FakeAnswer nao;
    nao.body = R"({"success":false})";
    // The state is still found, so the run gets as far as the city and fails exactly there.
    respostas["GET /cidades/UF35/SAO PAULO"] = nao;
    logica().btnEnviaPedidosClick();
    EXPECT_TRUE(textos().contains(QStringLiteral("Cidade não encontrada")));
    // The reference point's start line, then the refusal in red before anything is sent.
    const QString falta = QStringLiteral("cidadeId não encontrada, verifique se a cidade informada do cliente possui "
                                         "cadastro na plataforma Ravex e envie novamente.");
    const qsizetype i = textos().indexOf(falta);
    // indexOf gives -1 when the line is absent. Requiring more than 0 also guarantees a line
    // before it, which the next check reads at i - 1.
    ASSERT_GT(i, 0);
    EXPECT_EQ(textos().at(i - 1), QStringLiteral("Enviando Ponto de Referencia..."));
    // textos() and linhas run in parallel, so the index found among the texts also gives the
    // line's colour.
    EXPECT_EQ(linhas[std::size_t(i)].cor, kVermelho);
    EXPECT_EQ(chamadas().back(), "GET /cidades/UF35/SAO%20PAULO");
    EXPECT_EQ(admin("select coalesce(id_integracao_ravex, 'nulo') from trelm_fin.cliente where codigo_cliente = 201"), "nulo");
}

TEST_F(RavexPedidosTest, ItemRecusadoTerminaSemMensagem)
{
    FakeAnswer nao;
    nao.body = R"({"success":false})";
    respostas["POST /pedidos/PED601/itens"] = nao;
    logica().btnEnviaPedidosClick();
    const auto feitas = chamadas();
    EXPECT_EQ(feitas.back(), "POST /pedidos/PED601/itens");
    // The order has three items; a count of one shows that the refusal of the first stops the
    // others from being sent.
    EXPECT_EQ(std::count(feitas.begin(), feitas.end(), "POST /pedidos/PED601/itens"), 1);
    for (const Linha& l : linhas)
        EXPECT_NE(l.cor, kVermelho) << l.texto.toStdString();
    // The integration row is written for an order that went through completely, so a refused item
    // leaves the table empty even though PED601 was created.
    EXPECT_EQ(admin("select count(*) from trelm_ven.pedido_integracao"), "0");
}

// The alteration no operation calls: PUT to the point's own id, without the city.
TEST_F(RavexPedidosTest, AlteracaoDoPontoDeReferencia)
{
    MonitoramentoViagens& m = logica();
    m.btnEnviaPedidosClick();
    // Reopens the queries after the press, so that the alteration reads the customer row with the
    // PR201 just stored; that id forms the end of the PUT path.
    m.openQuerys(QStringLiteral("EnviaPedidoRavex"));
    EXPECT_TRUE(m.alterarPontoReferencia(QStringLiteral("alterarPontoReferencia"), 90));
    const auto r = ravex.requests().back();
    EXPECT_EQ(r.method + " " + r.target, "PUT /pontos/PR201");
    EXPECT_EQ(nlohmann::ordered_json::parse(r.body).contains("cidadeId"), false);
    EXPECT_EQ(nlohmann::ordered_json::parse(r.body)["codigo"], "201");
    // The fake answers the PUT with PR201-B, an id different from the stored one, so that the
    // write after an alteration can be told from the value already there.
    EXPECT_EQ(admin("select id_integracao_ravex from trelm_fin.cliente where codigo_cliente = 201"), "PR201-B");
}

// The lookups of state and city (flag kind): the state's start line comes before the console
// guards and nothing is sent after an earlier failure; the city's lookup does not start after one,
// and its start line comes after the guards.
TEST_F(RavexPedidosTest, BuscaDeEstadoECidadeComErroAnteriorOuGuardaQueFalha)
{
    // A resource missing from the console has no login either: the flag kind shows both guards.
    const QString semLogin = QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração");
    const QString semRecurso = QStringLiteral("Atenção, recurso obterUF não parametrizado na API 90, verifique no console de Integração.");
    // estado chooses between ObterEstado and ObterCidade, and erroAntes is the value of vErro
    // before the call. envia tells whether a request must reach the server.
    struct Caso {
        const char* nome;
        bool estado;
        bool erroAntes;
        const char* recurso;
        QStringList inicio; // the first lines shown
        bool envia;
    };
    // obterUF is not among the resources registered for API 90, so it makes the guards fail.
    // Comparing the rows shows the difference: the state shows its start line in all three cases,
    // the city just in the one that sends.
    const Caso casos[] = {
        {"estado", true, false, "obterEstado", {QStringLiteral("Buscando Estado...")}, true},
        {"estado com erro anterior", true, true, "obterEstado", {QStringLiteral("Buscando Estado...")}, false},
        {"estado sem recurso", true, false, "obterUF", {QStringLiteral("Buscando Estado..."), semLogin, semRecurso}, false},
        {"cidade", false, false, "obterCidade", {QStringLiteral("Buscando Cidade...")}, true},
        {"cidade com erro anterior", false, true, "obterCidade", {}, false},
        {"cidade sem recurso", false, false, "obterUF", {semLogin, semRecurso}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        MonitoramentoViagens& m = logica();
        // No button is pressed here, so the order must be named and its queries opened by hand
        // before a lookup can read state and city.
        m.vSequencialPedido = 601;
        m.openQuerys(QStringLiteral("EnviaPedidoRavex"));
        linhas.clear();
        // Assigned in every round, also to false, since a case that fails leaves the flag set.
        m.vErro = c.erroAntes;
        const auto antes = ravex.requests().size();
        const bool r = c.estado ? m.ObterEstado(QString::fromLatin1(c.recurso), 90) : m.ObterCidade(QString::fromLatin1(c.recurso), 90);
        // Asks for growth rather than an exact number, because the first lookup to send may have
        // to log in as well.
        EXPECT_EQ(ravex.requests().size() > antes, c.envia);
        // Compares a prefix, since a lookup that sends may show further lines; for the others the
        // size check below makes the match exact.
        EXPECT_EQ(textos().mid(0, int(c.inicio.size())), c.inicio);
        if (!c.envia) {
            EXPECT_FALSE(r);
            EXPECT_EQ(textos().size(), c.inicio.size());
            EXPECT_TRUE(m.vErro);
        }
    }
}

// A routine of the abort kind looks for its resource only once the login passed: with neither,
// one red line and the login's identifier.
TEST_F(RavexPedidosTest, SemLoginNemRecursoUmaLinhaSo)
{
    // API 91 gets an empty resource list, so the login check is the first to fail and the resource
    // check must not be reached.
    console(91, ravex.baseUrl(), {}, "", "");
    MonitoramentoViagens& m = logica();
    linhas.clear();
    // The failure leaves the routine as an exception, so its outcome is read from the lines and
    // from the members set before the throw. The last argument, 0, is the number shown in the
    // start line.
    EXPECT_THROW(m.enviarProdutos(QStringLiteral("enviarProdutos"), 91, 0), platform::Abort);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].texto, QStringLiteral("Enviando Produto: 0"));
    EXPECT_EQ(linhas[1].cor, kVermelho);
    EXPECT_EQ(m.vIdentificador, QStringLiteral("Autenticação Pendente"));
    EXPECT_EQ(m.vStatusCode, 999);
    EXPECT_TRUE(ravex.requests().empty());
}

} // namespace
} // namespace trelm::test
