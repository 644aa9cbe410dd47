// "Processa Retorno" and "Cancelar Rotas" on Ravex REST: route plans imported as romaneios from a
// local fake platform; after every import no transaction stays open and no row points to an
// answer row or romaneio that was undone; a route is imported once however often it is pressed.

#include "tests/integrations/MonitoramentoFixture.h"

#include "platform/ui/Abort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace trelm::test {
namespace {

using integrations::CorDestaque;
using integrations::kVerde;
using integrations::kVermelho;

// Drives the import of routes and their cancelling against a fake platform whose answers are plain
// strings held by the fixture. A test fills rotas with the route list and itens with the orders of
// a route, presses a button, and then reads romaneios, order links, log rows, screen lines and the
// pointer from which the next import asks. The pointer and the log tell a finished import from one
// that stopped early. semRestos checks that whatever was undone left nothing pointing to it. The
// two-press cases reuse all this through a derived, parameterised fixture.
class RavexRotasTest : public MonitoramentoTest {
protected:
    void SetUp() override
    {
        MonitoramentoTest::SetUp();
        // Orders 611, 612 and 613 start without a romaneio, so an import is free to link them.
        // Equipment 31 is made active, and the successful imports expect it as their vehicle.
        db().adminExec(R"SQL(
update trelm_ven.parametros set layout_integracao = 'X', frete_padrao = '1';
update trelm_fro.equipamento set ativo_inativo = 'A' where codigo_equipamento = 31;
insert into trelm_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente) values (611, 1, 201), (612, 1, 201), (613, 1, 201);
)SQL");
        // rotas and itens are read at each request, so a test may set them after SetUp and change
        // them between presses. The item branch cuts the id out of the path: "/rotas/R7/itens" has
        // 15 characters, less 13 for the fixed parts leaves 2 from position 7, "R7". An id with no
        // entry in itens gets an empty body. In the last branch the comma keeps status and body in
        // one statement, so both belong to the else.
        ravex.answerWith([this](const RecordedRequest& r) {
            FakeAnswer a;
            if (r.path == "/token")
                a.body = R"({"access_token":"RX"})";
            else if (r.path == "/rotas")
                a.body = rotas;
            else if (r.path.rfind("/rotas/", 0) == 0 && r.path.size() > 11 && r.path.substr(r.path.size() - 6) == "/itens")
                a.body = itens[r.path.substr(7, r.path.size() - 13)];
            else if (r.path == "/roteiros/44/cancelar")
                a.body = R"({"success":true,"data":"CANC-44"})";
            else if (r.path == "/roteiros/44/pedidos")
                a.body = R"({"success":true,"data":"PED-44","pedidos":3})";
            else
                a.status = 404, a.body = R"({"success":false})";
            return a;
        });
        // The path of obterRotas ends in a question mark because the period is appended as query
        // parameters. In the two cancel paths the named part is filled from
        // vidRetornoRoteirizador, as the cancel test shows with 44.
        console(90, ravex.baseUrl(),
                {{"Authenticate", "/token"}, {"obterRotas", "/rotas?"}, {"obterItensRota", "/rotas/:id_rota/itens"},
                 {"cancelarRota", "/roteiros/:roteiro_integracao_ravex/cancelar"},
                 {"cancelarPedido", "/roteiros/:roteiro_integracao_ravex/pedidos"}});
        // Must follow console(), which registers obterRotas: an update that finds no row changes
        // nothing, and the imports would then not start from this known moment.
        db().adminExec("update trelm_mat.integracao_recurso set ponteiro_integracao = timestamp '2026-03-01 06:00:00' "
                       "where nome_recurso = 'obterRotas'");
    }
    // Cut to the minute, so the checks do not depend on seconds. A value still at 2026-03-01 06:00
    // means the import did not finish.
    std::string ponteiro()
    {
        return admin("select to_char(ponteiro_integracao, 'YYYY-MM-DD HH24:MI') from trelm_mat.integracao_recurso "
                     "where nome_recurso = 'obterRotas'");
    }
    // Rows that would point to undone work: none may exist.
    void semRestos()
    {
        // An import that stops halfway must have committed or rolled back by the time the button
        // returns.
        EXPECT_FALSE(sessao().inTransaction());
        // Looks for orders whose romaneio number has no romaneio row, which is what would remain
        // if a route were undone but its links kept.
        EXPECT_EQ(admin("select count(*) from trelm_ven.pedido p where p.sequencial_romaneio is not null and not exists "
                        "(select 1 from trelm_ven.romaneio r where r.sequencial_romaneio = p.sequencial_romaneio)"),
                  "0");
        EXPECT_EQ(admin("select count(*) from trelm_ven.romaneio r where r.id_retorno_roteirizador is not null and not exists "
                        "(select 1 from trelm_ven.retorno_roteirizador x where x.id_retorno_roteirizador = r.id_retorno_roteirizador)"),
                  "0");
    }
    // By default the platform succeeds with no routes, which is different from a failure: the
    // pointer still moves.
    std::string rotas = R"({"success":true,"data":[]})";
    // Keyed by the route's id exactly as it appears in the request path.
    std::map<std::string, std::string> itens;
    FakeHttpServer ravex;
};

TEST_F(RavexRotasTest, RespostaVaziaSoMoveOPonteiro)
{
    logica().btnProcessaRetornoClick();
    // Request 0 is the login. The period starts at the pointer and this request spans one day,
    // from 06:00 to 06:00, with the colons percent-encoded.
    EXPECT_EQ(ravex.requests()[1].target,
              "/rotas?pDataInicial=2026-03-01T06%3A00%3A00.000Z&pDataFinal=2026-03-02T06%3A00%3A00.000Z");
    EXPECT_TRUE(temLinha(QStringLiteral("Nenhuma Roteirização Disponível..."), CorDestaque()));
    EXPECT_EQ(ponteiro(), "2026-03-05 14:30");
    // The one romaneio is there before the import, so 1 means that nothing was created; the later
    // tests count from the same base.
    EXPECT_EQ(admin("select count(*) from trelm_ven.romaneio"), "1");
    // An import without routes still leaves its closing row in the log.
    EXPECT_EQ(admin("select count(*) from trelm_mat.integracao_log where identificador like 'Roteiriza%'"), "1");
    semRestos();
}

TEST_F(RavexRotasTest, RotaDeDoisPedidosViraRomaneio)
{
    // The answer varies its types on purpose: order 611 comes as a number and 612 as text, with a
    // null loading position. The plate carries a hyphen and a space that the registered one lacks.
    rotas = R"({"success":true,"data":[{"id":"R7","veiculo":{"Placa":"abc-1d 23"},"distanciaAjustadaemMetros":800}]})";
    itens["R7"] = R"({"success":true,"data":[{"pedido":{"numero":611,"ordemCarregamento":2}},)"
                  R"({"pedido":{"numero":"612","ordemCarregamento":null}}]})";
    // Stored without hyphen or space, so finding vehicle 31 for "abc-1d 23" proves that the
    // comparison disregards both.
    db().adminExec("update trelm_fro.equipamento set numero_placa = 'abc1d23' where codigo_equipamento = 31");
    MonitoramentoViagens& m = logica();
    m.btnProcessaRetornoClick();
    const std::string romaneio = std::to_string(qlonglong(m.vSequencialRomaneio));
    // The distance comes in metres and is stored in kilometres: 800 becomes 0.8, in both distance
    // columns.
    EXPECT_EQ(admin("select id_integracao_ravex || ' ' || km_final || ' ' || km_total_viagem_roteirizacao || ' ' || codigo_veiculo "
                    "|| ' ' || liberado || ' ' || codigo_modalidade_frete from trelm_ven.romaneio where sequencial_romaneio = "
                    + romaneio),
              "R7 0.8 0.8 31 1 1");
    // 612 came without a loading position and is stored with 2. The plate is kept as the platform
    // wrote it; the form without separators serves for the comparison alone.
    EXPECT_EQ(admin("select string_agg(sequencial_pedido || ':' || ordem_carregamento || ':' || placa, ',' order by sequencial_pedido) "
                    "from trelm_ven.retorno_roteirizador_pedido"),
              "611:2:abc-1d 23,612:2:abc-1d 23");
    EXPECT_EQ(admin("select string_agg(sequencial_pedido::text, ',' order by sequencial_pedido) from trelm_ven.pedido "
                    "where sequencial_romaneio = " + romaneio),
              "611,612");
    // Two orders share one answer row: it belongs to the route, and the orders hang from it in
    // retorno_roteirizador_pedido.
    EXPECT_EQ(admin("select count(*) from trelm_ven.retorno_roteirizador"), "1");
    EXPECT_TRUE(temLinha(QStringLiteral("Roteirização id: R7 concluída..."), integrations::kVerde));
    EXPECT_EQ(admin("select count(*) from trelm_mat.integracao_log where identificador like 'Roteirização id: R7 concluída...%'"), "1");
    EXPECT_EQ(ponteiro(), "2026-03-05 14:30");
    semRestos();
}

// The plate is read like any member of the answer: its name without regard to case, a number as
// its digits.
TEST_F(RavexRotasTest, APlacaSeLeSemCaixaEComoNumero)
{
    rotas = R"({"success":true,"data":[{"id":"R9","veiculo":{"placa":1234567},"distanciaAjustadaemMetros":800}]})";
    itens["R9"] = R"({"success":true,"data":[{"pedido":{"numero":611,"ordemCarregamento":1}}]})";
    // The registered plate is made of digits too, so the match succeeds only if the JSON number is
    // read as the text 1234567.
    db().adminExec("update trelm_fro.equipamento set numero_placa = '1234567' where codigo_equipamento = 31");
    MonitoramentoViagens& m = logica();
    m.btnProcessaRetornoClick();
    EXPECT_FALSE(temLinha(QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração"), kVermelho));
    EXPECT_EQ(admin("select codigo_veiculo from trelm_ven.romaneio where sequencial_romaneio = "
                    + std::to_string(qlonglong(m.vSequencialRomaneio))),
              "31");
    EXPECT_EQ(admin("select string_agg(sequencial_pedido || ':' || placa, ',') from trelm_ven.retorno_roteirizador_pedido"),
              "611:1234567");
}

// A route's own "id" is the first of that name in the order the platform wrote it: a nested
// member of the same name further on (the distribution centre both routes leave from) is not
// taken for it, so the second route is not passed over as already imported.
TEST_F(RavexRotasTest, OIdDaRotaEOPrimeiroNaOrdemDaResposta)
{
    rotas = R"({"success":true,"data":[)"
            R"({"id":"R1","veiculo":{"Placa":"ABC1D23"},"centro":{"id":"CD1"},"distanciaAjustadaemMetros":1000},)"
            R"({"id":"R2","veiculo":{"Placa":"ABC1D23"},"centro":{"id":"CD1"},"distanciaAjustadaemMetros":1000}]})";
    itens["R1"] = R"({"success":true,"data":[{"pedido":{"numero":611,"ordemCarregamento":1}}]})";
    itens["R2"] = R"({"success":true,"data":[{"pedido":{"numero":612,"ordemCarregamento":1}}]})";
    logica().btnProcessaRetornoClick();
    // The join turns each order's romaneio back into the route it came from, so the check fails if
    // the second route was skipped or its order went to the first.
    EXPECT_EQ(admin("select string_agg(p.sequencial_pedido || ':' || r.id_integracao_ravex, ',' order by p.sequencial_pedido) "
                    "from trelm_ven.pedido p join trelm_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio "
                    "where p.sequencial_pedido in (611, 612)"),
              "611:R1,612:R2");
    // This is the line that would appear for the second route if the nested CD1 were taken as the
    // id of both.
    EXPECT_FALSE(temLinha(QStringLiteral("Roteirização id: CD1 já importada..."), CorDestaque()));
    semRestos();
}

TEST_F(RavexRotasTest, PlacaDesconhecidaGuardaAInconsistenciaEPara)
{
    // itens has no entry for R8, as the import must stop at the vehicle before asking for the
    // route's orders.
    rotas = R"({"success":true,"data":[{"id":"R8","veiculo":{"Placa":"ZZZ-9999"},"distanciaAjustadaemMetros":1500}]})";
    logica().btnProcessaRetornoClick();
    // The row concerns the vehicle and no order, hence the 0. It has to outlive the stopped
    // import, because it records why the route was not brought in.
    EXPECT_EQ(admin("select descricao_inconsistencia || ' ' || sequencial_pedido || ' ' || placa "
                    "from trelm_ven.retorno_roteirizador_inconsis"),
              "Veículo não cadastrado. 0 ZZZ-9999");
    EXPECT_TRUE(temLinha(QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração"), kVermelho));
    EXPECT_TRUE(temLinha(QStringLiteral("Atenção! Falha na Atualização de Rotas"), kVermelho));
    EXPECT_EQ(admin("select count(*) from trelm_ven.romaneio"), "1");
    // With the pointer unmoved, the next press asks for the same period, so R8 can come in once
    // the vehicle is registered.
    EXPECT_EQ(ponteiro(), "2026-03-01 06:00");
    semRestos();
}

// Two presses of "Processa Retorno", the platform answering the same routes each time; between
// them an order of another romaneio may be freed. An order refused by the checks ends the import
// after its route (kept with the orders it linked): the later routes wait, no final row is
// written and the pointer stays, so the next press asks for the same period again and brings in
// what was held back. A cancelled order only stays out.
struct Linhas {
    const char* inicio; // the line begins so
    QColor cor;
};
// nome becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The two states are compared as whole strings, while the lines are matched by their
// beginning and colour.
struct DuasVezes {
    const char* nome;
    std::string rotas;
    std::map<std::string, std::string> itens;
    const char* prepara;  // before the first press
    const char* liberado; // the order freed before the second press ("" none)
    const char* primeira; // the state after each press (RavexRotasDuasVezes::estado)
    std::vector<Linhas> linhasPrimeira;
    const char* segunda;
    std::vector<Linhas> linhasSegunda;
};

// Gives one element of the item list: item(611, 2) yields
// {"pedido":{"numero":611,"ordemCarregamento":2}}.
std::string item(int pedido, int ordem)
{
    return R"({"pedido":{"numero":)" + std::to_string(pedido) + R"(,"ordemCarregamento":)" + std::to_string(ordem) + "}}";
}
// The loading order follows the position in the argument: itensDe({601, 611}) gives 601 position 1
// and 611 position 2.
std::string itensDe(std::initializer_list<int> pedidos)
{
    std::string data;
    int ordem = 0;
    for (int p : pedidos)
        data += (data.empty() ? "" : ",") + item(p, ++ordem);
    return R"({"success":true,"data":[)" + data + "]}";
}
// Routes differ in their id alone; plate and distance are the same for all, so these cases turn on
// the orders and not on the vehicle.
std::string rotasDe(std::initializer_list<const char*> ids)
{
    std::string data;
    // The explicit std::string is needed here: both operands would otherwise be character
    // pointers, which cannot be added. itensDe needs none, because item() already returns a
    // string.
    for (const char* id : ids)
        data += std::string(data.empty() ? "" : ",") + R"({"id":")" + id
                + R"(","veiculo":{"Placa":"ABC1D23"},"distanciaAjustadaemMetros":1000})";
    return R"({"success":true,"data":[)" + data + "]}";
}

// Built at the first call and kept, so the returned reference stays valid and the instantiation,
// the names and the test body index the same rows.
const std::vector<DuasVezes>& casosDuasVezes()
{
    // In the first case 601 is refused, 611 keeps R1 alive and R2 waits; freeing 601 does not link
    // it later, since R1 then counts as imported. In the second, R3 loses its only order and is
    // undone, so after 602 is freed it comes in whole. In the third, cancelled order 613 leaves no
    // pending row and stops nothing: the import finishes both times, and final goes from 1 to 2.
    static const std::vector<DuasVezes> casos = {
        {"PedidoDeOutroRomaneioComPedidoLivre", rotasDe({"R1", "R2"}), {{"R1", itensDe({601, 611})}, {"R2", itensDe({612})}}, "",
         "601",
         "romaneios=R1 pedidos=601:5001,602:5001,611:R1,612:-,613:- pendentes=1 final=0 ponteiro=2026-03-01 06:00",
         {{"Pedido já está vinculado a um romaneio", kVermelho}},
         "romaneios=R1,R2 pedidos=601:-,602:5001,611:R1,612:R2,613:- pendentes=1 final=1 ponteiro=2026-03-05 14:30",
         {{"Roteirização id: R1 já importada...", CorDestaque()}, {"Roteirização id: R2 concluída...", kVerde}}},
        {"SoPedidoDeOutroRomaneio", rotasDe({"R3", "R2"}), {{"R3", itensDe({602})}, {"R2", itensDe({612})}}, "", "602",
         "romaneios= pedidos=601:5001,602:5001,611:-,612:-,613:- pendentes=1 final=0 ponteiro=2026-03-01 06:00",
         {{"Pedido já está vinculado a um romaneio", kVermelho},
          {"Roteirização id: R3 não importada: nenhum pedido foi vinculado.", kVermelho}},
         "romaneios=R2,R3 pedidos=601:5001,602:R3,611:-,612:R2,613:- pendentes=1 final=1 ponteiro=2026-03-05 14:30",
         {{"Roteirização id: R3 concluída...", kVerde}, {"Roteirização id: R2 concluída...", kVerde}}},
        {"PedidoCanceladoNaoPara", rotasDe({"R4", "R2"}), {{"R4", itensDe({613, 611})}, {"R2", itensDe({612})}},
         "update trelm_ven.pedido set situacao = 'C' where sequencial_pedido = 613", "",
         "romaneios=R2,R4 pedidos=601:5001,602:5001,611:R4,612:R2,613:- pendentes=0 final=1 ponteiro=2026-03-05 14:30",
         {{"O Pedido 613 está cancelado e não será vinculado ao Romaneio ", kVermelho},
          {"Roteirização id: R2 concluída...", kVerde}},
         "romaneios=R2,R4 pedidos=601:5001,602:5001,611:R4,612:R2,613:- pendentes=0 final=2 ponteiro=2026-03-05 14:30",
         {{"Roteirização id: R4 já importada...", CorDestaque()}, {"Roteirização id: R2 já importada...", CorDestaque()}}},
    };
    return casos;
}

// The parameter is an index into casosDuasVezes() rather than the case itself, so each test has to
// look its row up there.
class RavexRotasDuasVezes : public RavexRotasTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    // The imported routes, where each order of the test stands (its romaneio's route, "5001",
    // or "-"), the pending refusal rows, the "obterRotas" log rows and the pointer.
    std::string estado()
    {
        // Packs everything a press may change into one string, so an unexpected effect shows up
        // beside the expected one. string_agg over no rows gives null, which coalesce turns into
        // the empty list seen as "romaneios= ". For an order, the route's id comes first, then the
        // romaneio's number when it has no route (5001), then "-" when the left join found none.
        // Every list is sorted, so equal states give equal strings.
        return "romaneios="
               + admin("select coalesce(string_agg(id_integracao_ravex, ',' order by id_integracao_ravex), '') "
                       "from trelm_ven.romaneio where id_integracao_ravex is not null")
               + " pedidos="
               + admin("select string_agg(p.sequencial_pedido || ':' || coalesce(r.id_integracao_ravex, "
                       "r.sequencial_romaneio::text, '-'), ',' order by p.sequencial_pedido) from trelm_ven.pedido p "
                       "left join trelm_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio "
                       "where p.sequencial_pedido in (601, 602, 611, 612, 613)")
               + " pendentes="
               + admin("select count(*) from trelm_mat.integracao_log where identificador like "
                       "'Atualização de Ítens Rotas Pendente%'")
               + " final="
               + admin("select count(*) from trelm_mat.integracao_log l join trelm_mat.integracao_recurso r "
                       "on r.id_integracao_recurso = l.id_integracao_recurso where r.nome_recurso = 'obterRotas'")
               + " ponteiro=" + ponteiro();
    }
    void confere(const std::vector<Linhas>& esperadas)
    {
        // Each expected line must appear somewhere with its colour; their order is not checked and
        // other lines are allowed. On failure all the lines shown are printed.
        for (const Linhas& e : esperadas) {
            const QString inicio = QString::fromUtf8(e.inicio);
            EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(),
                                    [&](const Linha& l) { return l.texto.startsWith(inicio) && l.cor == e.cor; }))
                << e.inicio << "\n" << textos().join(u'\n').toStdString();
        }
        // No summary of the refusals at the end: each check's own red line tells of its order.
        EXPECT_FALSE(std::any_of(linhas.begin(), linhas.end(), [](const Linha& l) {
            return l.texto.startsWith(QStringLiteral("Atenção! Pedidos não vinculados"));
        }));
    }
};

TEST_P(RavexRotasDuasVezes, UmPedidoRecusadoSeguraAsRotasSeguintesEOPonteiro)
{
    const DuasVezes& c = casosDuasVezes()[GetParam()];
    rotas = c.rotas;
    itens = c.itens;
    // An empty text means there is nothing to prepare, and no empty statement is sent to the
    // database.
    if (*c.prepara)
        db().adminExec(c.prepara);

    logica().btnProcessaRetornoClick();
    EXPECT_EQ(estado(), c.primeira);
    confere(c.linhasPrimeira);
    // Checked after each press, since the first may end early with a route kept or undone and the
    // second must not hide what that left behind.
    semRestos();

    // Plays the user who releases the order between the presses. It runs after the first state was
    // compared, because it changes that state.
    if (*c.liberado)
        db().adminExec(std::string("update trelm_ven.pedido set sequencial_romaneio = null where sequencial_pedido = ")
                       + c.liberado);
    // Without this, a line from the first press could satisfy what is expected of the second.
    linhas.clear();
    logica().btnProcessaRetornoClick();
    EXPECT_EQ(estado(), c.segunda);
    confere(c.linhasSegunda);
    semRestos();
}

// Range leaves out its end, so the indexes run from 0 to one below the number of cases, and a row
// added to the table is run without any change here.
INSTANTIATE_TEST_SUITE_P(Casos, RavexRotasDuasVezes, ::testing::Range<std::size_t>(0, casosDuasVezes().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                             return std::string(casosDuasVezes()[i.param].nome);
                         });

TEST_F(RavexRotasTest, PedidoRepetidoNaRotaOuDesconhecidoFicaFora)
{
    // A route's orders are checked in one read: an order listed twice is linked once, the
    // repeat refused as already linked; an order the company does not have is refused.
    rotas = R"({"success":true,"data":[{"id":"R3","veiculo":{"Placa":"ABC1D23"},"distanciaAjustadaemMetros":1000}]})";
    // The second 611 has another loading position, so the stored one tells which of the two was
    // taken. 613 comes after both refusals, to show that these do not end the reading of the route
    // itself.
    itens["R3"] = R"({"success":true,"data":[{"pedido":{"numero":611,"ordemCarregamento":1}},)"
                  R"({"pedido":{"numero":611,"ordemCarregamento":2}},{"pedido":{"numero":999,"ordemCarregamento":3}},)"
                  R"({"pedido":{"numero":613,"ordemCarregamento":4}}]})";
    MonitoramentoViagens& m = logica();
    m.btnProcessaRetornoClick();
    EXPECT_TRUE(temLinha(QStringLiteral("Pedido já está vinculado a um romaneio"), kVermelho));
    EXPECT_TRUE(temLinha(QStringLiteral("Pedido não é da empresa corrente"), kVermelho));
    // 611 keeps the position of its first appearance, and 613 keeps the 4 it was sent with:
    // positions are not closed up around refused orders.
    EXPECT_EQ(admin("select string_agg(sequencial_pedido || ':' || ordem_carregamento, ',' order by id_retorno_roteirizador_pedido) "
                    "from trelm_ven.retorno_roteirizador_pedido"),
              "611:1,613:4");
    EXPECT_EQ(admin("select string_agg(sequencial_pedido::text, ',' order by sequencial_pedido) from trelm_ven.pedido "
                    "where sequencial_romaneio = " + std::to_string(qlonglong(m.vSequencialRomaneio))),
              "611,613");
    // One pending row for the repeated 611 and one for the unknown 999.
    EXPECT_EQ(admin("select count(*) from trelm_mat.integracao_log where identificador like 'Atualização de Ítens Rotas Pendente%'"), "2");
    // The refusals end the import after this route: the pointer stays.
    EXPECT_EQ(ponteiro(), "2026-03-01 06:00");
    semRestos();
}

TEST_F(RavexRotasTest, ItensRecusadosDesfazemARota)
{
    rotas = R"({"success":true,"data":[{"id":"R1","veiculo":{"Placa":"ABC1D23"},"distanciaAjustadaemMetros":1000}]})";
    // The route list succeeds and the item call fails, so the failure comes when work on the route
    // has already begun.
    itens["R1"] = R"({"success":false,"message":"rota expirada"})";
    logica().btnProcessaRetornoClick();
    // The platform's whole answer is put into the line, so the reason it gave can be read on the
    // screen.
    EXPECT_TRUE(temLinha(QStringLiteral("Atenção! Falha na Atualização de Ítens Rotas - {\"success\":false,\"message\":\"rota expirada\"}"
                                        ", verifique no console de integração"),
                         kVermelho));
    // Both the romaneio and the answer row of the route are gone, leaving the one romaneio that
    // was there before. The unmoved pointer lets the route be asked for again.
    EXPECT_EQ(admin("select count(*) from trelm_ven.romaneio"), "1");
    EXPECT_EQ(admin("select count(*) from trelm_ven.retorno_roteirizador"), "0");
    EXPECT_EQ(ponteiro(), "2026-03-01 06:00");
    semRestos();
}

TEST_F(RavexRotasTest, CancelarRotasNaoMudaAsTabelas)
{
    MonitoramentoViagens& m = logica();
    // Fills the variable part of both cancel paths; the fake knows these paths for 44 alone and
    // answers 404 to another number.
    m.vidRetornoRoteirizador = 44;
    // Joins the number of romaneios and of orders without one as "n/m", so that neither a deleted
    // romaneio nor a released order can go unnoticed.
    const std::string antes = admin("select count(*) || '/' || (select count(*) from trelm_ven.pedido where sequencial_romaneio is null) "
                                    "from trelm_ven.romaneio");
    m.btnCancelaRotaClick();
    EXPECT_TRUE(temLinha(QStringLiteral("Cancelando Rota..."), integrations::kPreto));
    EXPECT_TRUE(temLinha(QStringLiteral("Cancelando Pedidos..."), integrations::kPreto));
    EXPECT_TRUE(temLinha(QStringLiteral("Roteirização Cancelada com sucesso..."), integrations::kVerde));
    // The orders' call is the last one sent. In the log checked below its row nevertheless comes
    // before the route's, since the rows are sorted by their id.
    EXPECT_EQ(ravex.requests().back().method + " " + ravex.requests().back().target, "PUT /roteiros/44/pedidos");
    EXPECT_EQ(admin("select count(*) || '/' || (select count(*) from trelm_ven.pedido where sequencial_romaneio is null) "
                    "from trelm_ven.romaneio"),
              antes);
    // Each call's log row keeps its own answer: the route's is not overwritten by the orders'.
    EXPECT_EQ(admin("select string_agg(r.nome_recurso || '|' || l.identificador || '|' || l.json_retorno, '#'"
                    " order by l.id_integracao_log) from trelm_mat.integracao_log l"
                    " join trelm_mat.integracao_recurso r on r.id_integracao_recurso = l.id_integracao_recurso"
                    " where r.nome_recurso like 'cancelar%'"),
              "cancelarPedido|PED-44 INCLUSÃO|{\"success\":true,\"data\":\"PED-44\",\"pedidos\":3}#"
              "cancelarRota|CANC-44 INCLUSÃO|{\"success\":true,\"data\":\"CANC-44\"}");
}

// The import's routines look for their resource only once the login passed: with neither in the
// console, one red line after the start line, the login's identifier, and nothing sent.
TEST_F(RavexRotasTest, SemLoginNemRecursoUmaLinhaSo)
{
    // With no resource registered for API 91, a routine that went on after the failed login would
    // show a second red line.
    console(91, ravex.baseUrl(), {}, "", "");
    struct Caso {
        const char* inicio;
        // The three routines take different arguments; wrapping each in a function of the object
        // alone lets one loop run them.
        std::function<void(integrations::MonitoramentoViagens&)> chama;
    };
    const Caso casos[] = {
        {"Localizando Rotas", [](auto& m) { m.obterRotas(QStringLiteral("obterRotas"), 91); }},
        {"Localizando Ítens Rotas...", [](auto& m) { m.obterItensRota(QStringLiteral("obterItensRota"), 91, QStringLiteral("ABC1234"), 1); }},
        {"Cancelando Rota...", [](auto& m) { m.cancelarRota(QStringLiteral("cancelarRota"), 91); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        integrations::MonitoramentoViagens& m = logica();
        // Cleared in each round, as the count of two below is meant for one routine: its start
        // line and the login's refusal.
        linhas.clear();
        // The exception is the only way out checked here; identifier and status must have been set
        // before it was thrown.
        EXPECT_THROW(c.chama(m), platform::Abort);
        ASSERT_EQ(linhas.size(), 2u);
        EXPECT_EQ(linhas[0].texto, QString::fromUtf8(c.inicio));
        EXPECT_EQ(linhas[1].texto, QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"));
        EXPECT_EQ(linhas[1].cor, kVermelho);
        EXPECT_EQ(m.vIdentificador, QStringLiteral("Autenticação Pendente"));
        EXPECT_EQ(m.vStatusCode, 999);
    }
    // Stands after the loop and so covers all three routines: not even a login request was tried.
    EXPECT_TRUE(ravex.requests().empty());
}

} // namespace
} // namespace trelm::test
