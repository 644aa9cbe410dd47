// The statements behind a settlement invoice's items on a small batch: the rendering rows left
// out of the head counts, the rendering, dead and emergency heads invoiced at 0, the returns
// added for a natural person, and the items grouped by unit price.

#include "invoicing/ItensNotaAcerto.h"
#include "platform/db/Session.h"
#include "tests/invoicing/InvoicingFixture.h"

#include <map>
#include <tuple>

namespace trelm::test {
namespace {

using namespace trelm::invoicing;

class ItensNotaAcertoBancoTest : public InvoicingTest {
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        // Batch 20021 of order 2002 (carcass weight): 20 heads of species 1 at 312.00 a kilo,
        // 2 more heads of a rendering typification, 2 rendering bulls, 1 dead and 2 emergency
        // heads of species 3, and a return of 1 head of species 1 at 1000.00.
        db().adminExec("insert into trelm_pec.tipificacao_gado (id_tipificacao_gado, descricao, graxaria) values (9101, 'GRAXARIA', 1)");
        db().adminExec("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, acerto_pessoa_juridica) values (9100, 2002, 0)");
        db().adminExec("insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (9100, 9100, 20021)");
        db().adminExec("insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_especie_gado_nota,"
                       " id_tipificacao_gado, quantidade, quantidade_acerto, peso, peso_liquido, valor_unitario, tipo_peso)"
                       " values (9101, 20021, 1, 9101, 2, 2, 100, 100, 0, 'M')");
        db().adminExec("update trelm_pec.lote_abate set qtde_graxa_boi = 2, id_especie_graxa_macho = 7 where id_lote_abate = 20021");
        db().adminExec("insert into trelm_pec.item_recebimento_gado (id_item_recebimento_gado, id_especie_gado) values (9102, 3)");
        db().adminExec("insert into trelm_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, quantidade,"
                       " quantidade_morto, quantidade_emergencia) values (20021, 9102, 3, 1, 2)");
        db().adminExec("insert into trelm_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, id_especie_gado, quantidade,"
                       " valor_unitario, valor_total) values (9103, 9100, 1, 1, 1000, 1000)");
    }
    ConsultaItensNota consulta(const char* unidade) const
    {
        ConsultaItensNota c;
        c.acerto = 9100;
        c.lote = 0;
        c.unidade = QString::fromLatin1(unidade);
        c.somaDevolucao = true;
        return c;
    }
    // Species and unit -> quantity and subtotal.
    std::map<std::pair<qint64, QString>, std::pair<double, double>> itens(const ConsultaItensNota& c)
    {
        EntradaItensNota e;
        e.loteIntegral = true;
        CarregaLinhasItens(sessao(), c, e);
        std::map<std::pair<qint64, QString>, std::pair<double, double>> r;
        for (const ItemNota& i : CalculaItensNota(e))
            r[{i.especie, i.unidade}] = {i.quantidade, i.subtotal};
        return r;
    }
    static std::pair<qint64, QString> chave(qint64 especie, const char* unidade) { return {especie, QString::fromLatin1(unidade)}; }
    double peso() { return std::stod(db().adminValue("select peso_liquido from trelm_pec.lote_abate_preco where id_lote_abate_preco = 200211")); }
};

TEST_F(ItensNotaAcertoBancoTest, HeadsAtZeroAndReturnsJoinTheItems)
{
    const double bruto = peso() * 312;
    auto r = itens(consulta("CB"));
    ASSERT_EQ(r.size(), 3u);
    // The rendering heads leave the species' count; the return adds its head and value back
    // after its value left the price rows.
    EXPECT_DOUBLE_EQ(r[chave(1, "CB")].first, 21);
    EXPECT_NEAR(r[chave(1, "CB")].second, bruto, 0.005);
    EXPECT_DOUBLE_EQ(r[chave(7, "CB")].first, 2) << "rendering bulls";
    EXPECT_DOUBLE_EQ(r[chave(7, "CB")].second, 0);
    EXPECT_DOUBLE_EQ(r[chave(3, "CB")].first, 3) << "dead and emergency heads of the pen";

    // A legal-entity settlement keeps its returns off the invoice (their value still leaves it).
    db().adminExec("update trelm_pec.acerto set acerto_pessoa_juridica = 1 where id_acerto = 9100");
    r = itens(consulta("CB"));
    EXPECT_DOUBLE_EQ(r[chave(1, "CB")].first, 20);
    EXPECT_NEAR(r[chave(1, "CB")].second, bruto - 1000, 0.005);
}

TEST_F(ItensNotaAcertoBancoTest, ByWeightOnLiveWeightTheRenderingCarcassesComeOff)
{
    // The order bought on live weight: a live-weight row of 5000 kg, the rendering carcass row
    // of 2 settled heads, and two rendering carcasses slaughtered (half a head each off the bulls).
    db().adminExec("update trelm_pec.ordem_compra_gado set peso_morto = 0 where id_ordem_compra_gado = 2002");
    db().adminExec("insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_especie_gado_nota,"
                   " id_tipificacao_gado, quantidade, quantidade_acerto, peso, peso_liquido, valor_unitario, tipo_peso)"
                   " values (9104, 20021, 1, 54, 18, 18, 5000, 5000, 10, 'V'), (9105, 20021, 1, 54, 2, 2, 1000, 1000, 12, 'V')");
    db().adminExec("insert into trelm_pec.registro_abate (id_registro_abate, id_lote_abate, id_especie, id_tipificacao)"
                   " values (9106, 20021, 7, 9101), (9107, 20021, 7, 9101)");
    auto r = itens(consulta("KG"));
    EXPECT_DOUBLE_EQ(r[chave(1, "KG")].first, 6000 - 2 + 1);
    EXPECT_DOUBLE_EQ(r[chave(7, "CB")].first, 1);
    // A bull carcass split between two accounts (one of its two set) counts alone: half a head.
    db().adminExec("insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencial_conta_corrente1)"
                   " values (9108, 20021, '1')");
    db().adminExec("insert into trelm_pec.registro_abate (id_registro_abate, id_lote_abate, id_especie, id_carcaca_pesagem)"
                   " values (9109, 20021, 7, 9108)");
    db().adminExec("insert into trelm_pec.registro_abate_dif (id_registro_abate_dif, id_registro_abate) values (9110, 9109)");
    EXPECT_DOUBLE_EQ(itens(consulta("KG"))[chave(7, "CB")].first, 1.5);

    // By unit price: one row per price, weight and heads, and the return as one head.
    const std::vector<ItemNota> grupos = ItensPorValorUnitario(sessao(), consulta("KG"));
    ASSERT_EQ(grupos.size(), 3u);
    std::vector<std::tuple<double, double, double, double>> vistos;
    for (const ItemNota& g : grupos)
        vistos.emplace_back(g.valorUnitario, g.quantidade, g.subtotal, g.cabecas);
    EXPECT_EQ(vistos, (std::vector<std::tuple<double, double, double, double>>{
                          {10, 5000, 50000, 18}, {12, 1000, 12000, 2}, {1000, 1, 1000, 1}}));
    EXPECT_TRUE(ItensPorValorUnitario(sessao(), consulta("CB")).empty()) << "only by weight";
}

TEST_F(ItensNotaAcertoBancoTest, ByUnitPriceTheOrdersWeightTypeAndPricesPerArroba)
{
    // Batch 20021 holds only a live-weight row of 450 kg at 300.00 (2 heads) and a carcass row of
    // 250 kg at 20.00 (1 head), both of a typification that is not rendering.
    db().adminExec("delete from trelm_pec.lote_abate_preco where id_lote_abate = 20021");
    db().adminExec("insert into trelm_pec.tipificacao_gado (id_tipificacao_gado, descricao, graxaria) values (9102, 'COMUM', 0)");
    db().adminExec("insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_especie_gado_nota,"
                   " id_tipificacao_gado, quantidade, quantidade_acerto, peso, peso_liquido, valor_unitario, tipo_peso)"
                   " values (9201, 20021, 1, 9102, 2, 2, 450, 450, 300, 'V'), (9202, 20021, 1, 9102, 1, 1, 250, 250, 20, 'M')");
    struct Caso {
        const char* nome;
        const char* pesoMorto;
        bool porArroba;
        std::tuple<double, double, double, double> grupo; // unit price, kilos, value, heads
    };
    const Caso casos[] = {
        {"live weight", "0", false, {300, 450, 135000, 2}},
        {"carcass weight", "1", false, {20, 250, 5000, 1}},
        {"carcass only when the flag is 1", "2", false, {300, 450, 135000, 2}},
        {"per arroba: 450 kg at 300.00 the arroba is 9000.00, 20.00 the kilo", "0", true, {20, 450, 9000, 2}},
    };
    for (const Caso& c : casos) {
        db().adminExec(std::string("update trelm_pec.ordem_compra_gado set peso_morto = ") + c.pesoMorto +
                       " where id_ordem_compra_gado = 2002");
        ConsultaItensNota q = consulta("KG");
        q.somaDevolucao = false;
        q.porArroba = c.porArroba;
        const std::vector<ItemNota> grupos = ItensPorValorUnitario(sessao(), q);
        ASSERT_EQ(grupos.size(), 1u) << c.nome;
        const ItemNota& g = grupos[0];
        EXPECT_EQ(std::make_tuple(g.valorUnitario, g.quantidade, g.subtotal, g.cabecas), c.grupo) << c.nome;
    }
}

} // namespace
} // namespace trelm::test
