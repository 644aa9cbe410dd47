// The PIS/COFINS rules of a manual note line under method B: which of the four rules wins for a
// client, a final consumer and the others, the messages of a rule without a situation code, the
// deduction flags of the company and of the ICMS group row, and the ISS of a service line.
#include "tests/sales_invoices/NotaAvulsaFixture.h"

#include "sales_invoices/PisCofinsItemNota.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Seeds clients, classifications and the rule rows that compete over them, then compares the rule
// found, the message, the deduction flags and the ISS with fixed expectations. The base SetUp runs
// first because the rows added here refer to clients it creates, such as 10 and 12. The rule
// lookup and the deductions read the database through the session, so a test changes their outcome
// by writing rows before the next call. The message and the ISS are handed no session and depend
// on their arguments.
class PisCofinsItemNotaTest : public NotaAvulsaTest {
protected:
    // CFOP 5102 has a row in both the general and the final-consumer table and 5101 has none, so
    // switching from 5102 to 5101 makes the lookup fall back to the classification's own row.
    // Client 13 is the final consumer, and client 12 has a rule of its own with a null code.
    // Changing one of these rows shifts the winners expected in RegraVencedora.
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        db().adminExec(R"(
update trelm.config_trelm set metodo_pis_cofins = 'METODO_B';
insert into trelm_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_situacao_pis_cofins, aliquota_pis, aliquota_cofins,
                                            codigo_situacao_pc_fisica, aliquota_pis_fisica, aliquota_cofins_fisica)
values (500, '01', 1.65, 7.6, '06', 0, 0), (501, null, null, null, null, null, null);
insert into trelm_fin.cliente (codigo_cliente, razao_social, id_entidade, consumidor_final) values (13, 'CONSUMIDOR', 10, 1);
insert into trelm_fis.classificacao_fiscal_pc (id_classificacao_fiscal, codigo_natureza_operacao, codigo_situacao_pis_cofins,
                                               aliquota_pis, aliquota_cofins) values (500, 5102, '02', 2, 9.6);
insert into trelm_fis.classificacao_fiscal_pc_fisica (id_classificacao_fiscal, codigo_natureza_operacao, codigo_situacao_pis_cofins,
                                                      aliquota_pis, aliquota_cofins) values (500, 5102, '04', null, null);
insert into trelm_fis.classificacao_fiscal_cliente (id_classificacao_fiscal, codigo_cliente, codigo_situacao_pis_cofins)
values (500, 12, null);
)");
    }
    std::optional<sales_invoices::RegraPisCofins> regra(int cfop, int cliente, int classificacao)
    {
        return sales_invoices::ParametrosPisCofinsMetodoB(sessao(), 1, cfop, cliente, classificacao);
    }
};

TEST_F(PisCofinsItemNotaTest, RegraVencedora)
{
    struct Caso {
        const char* nome;
        int cfop, cliente, classificacao;
        int regra;
        const char* situacao;
        double pis, cofins;
    } casos[] = {
        {"cliente com regra propria, sem codigo", 5102, 12, 500, 1, "", 0, 0},
        {"consumidor final pela CFOP", 5102, 13, 500, 2, "04", 0, 0},
        {"demais pela CFOP", 5102, 10, 500, 3, "02", 2, 9.6},
        {"consumidor final pela classificacao", 5101, 13, 500, 4, "06", 0, 0},
        {"demais pela classificacao", 5101, 10, 500, 4, "01", 1.65, 7.6},
    };
    // The first case fixes the precedence: client 12 also matches the CFOP 5102 rule, yet rule 1
    // wins although its code is null. A null code comes back as an empty text and null rates as 0,
    // so a rule can be found and still have no situation.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = regra(c.cfop, c.cliente, c.classificacao);
        // Stops here when no rule is found, since the lines below dereference the optional.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->regra, c.regra);
        EXPECT_EQ(r->situacao, QString::fromLatin1(c.situacao));
        EXPECT_DOUBLE_EQ(r->aliquotaPis, c.pis);
        EXPECT_DOUBLE_EQ(r->aliquotaCofins, c.cofins);
    }
    // No classification row, or another method: nothing.
    EXPECT_FALSE(regra(5101, 10, 999));
    // The same arguments gave rule 4 in the table above, so the empty answer here comes from the
    // method alone.
    db().adminExec("update trelm.config_trelm set metodo_pis_cofins = 'METODO_A'");
    EXPECT_FALSE(regra(5101, 10, 500));
}

TEST_F(PisCofinsItemNotaTest, MensagensSemSituacao)
{
    using sales_invoices::RegraPisCofins;
    // Rules 1 and 2 inform, rules 3 and 4 warn. Rule 4 has two wordings, chosen by the
    // final-consumer flag. The fragments are matched literally, including "500na" without a space.
    const std::tuple<int, int, const char*, ui::Icon> casos[] = {
        {1, 0, "deve ser preenchido no cadastro classificação fiscal: 500na Aba \"Clientes\" para o cliente: 12", ui::Icon::Information},
        {2, 1, "500na Aba (PIS/COFINS - Consumidor Final/Pessoa Física) para variação por cfop: 5102", ui::Icon::Information},
        {3, 0, "no cadastro de classificação fiscal: 500 para variação por cfop: 5102", ui::Icon::Warning},
        {4, 1, "para (PIS/COFINS - Consumidor Final/Pessoa Física) deve ser preenchido no cadastro de classificação fiscal: 500",
         ui::Icon::Warning},
        {4, 0, "PIS/COFINS deve ser preenchido no cadastro de classificação fiscal: 500", ui::Icon::Warning}};
    for (const auto& [numero, consumidor, texto, icone] : casos) {
        RegraPisCofins g;
        g.regra = numero;
        g.consumidorFinal = consumidor;
        const auto m = sales_invoices::MensagemSemSituacao(g, QStringLiteral("500"), QStringLiteral("5102"), QStringLiteral("12"));
        EXPECT_TRUE(m.texto.contains(QString::fromUtf8(texto))) << m.texto.toStdString();
        EXPECT_EQ(m.icone, icone) << numero;
    }
}

TEST_F(PisCofinsItemNotaTest, DeducoesDaEmpresaEDoGrupo)
{
    db().adminExec(R"(
update trelm_fis.empresa set deduz_icms_pis = 1, deduz_fecp_base_cofins = 1 where codigo_empresa = 1;
insert into trelm_mat.estado (uf, codigo_regiao_uf) values ('GO', 3);
update trelm_fin.cliente set uf = 'GO' where codigo_cliente = 10;
insert into trelm_ven.produto (sequencial_produto, codigo_produto, codigo_material, sequencial_grupo_icms) values (900, 77, 9, 40);
)");
    // Without a group row the company's two flags apply as they are. The 77 is the product's
    // codigo_produto, not its key 900.
    auto d = sales_invoices::CarregarDeducoesPisCofins(sessao(), 1, 10, 77, 1);
    EXPECT_TRUE(d.icmsPis());
    EXPECT_FALSE(d.icmsCofins());
    EXPECT_TRUE(d.fecpCofins());
    db().adminExec("insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, destino,"
                   " sequencial_categoria_pedido, possui_excecao_base_pis_cofins, deduz_icms_base_cofins) values (1, 40, '3', 1, 1, 1)");
    // The group row marked as an exception replaces the company's flags as a set instead of adding
    // to them: the PIS and FECP deductions go off although the company still has them at 1, and
    // just the row's own COFINS flag is on.
    d = sales_invoices::CarregarDeducoesPisCofins(sessao(), 1, 10, 77, 1);
    EXPECT_FALSE(d.icmsPis());
    EXPECT_TRUE(d.icmsCofins());
    EXPECT_FALSE(d.fecpCofins());
}

TEST(PisCofinsItemNota, IssDaNotaDeServico)
{
    // 200 at 5 % gives 200 * 5 / 100 = 10; a zero rate gives a zero tax.
    const auto i = sales_invoices::CalcularISS(200, 5);
    EXPECT_DOUBLE_EQ(i.base, 200);
    EXPECT_DOUBLE_EQ(i.valor, 10);
    EXPECT_DOUBLE_EQ(sales_invoices::CalcularISS(200, 0).valor, 0);
}

} // namespace
} // namespace trelm::test
