// The entry-taxation package: the ICMS rows of an invoice from its items, the IRRF and CSLL
// withholding of a legal-entity supplier, and rows typed by hand left alone.

#include "tests/settlement_db/SettlementFixture.h"

#include <gtest/gtest.h>

using trelm::test::SettlementTest;
using trelm::db::Params;

namespace {

// Each test calls the package through bloco and reads the table back through linhas, so one string
// comparison covers the number of rows, their order and their values.
class TributacaoEntrada : public SettlementTest {
protected:
    // The text of `chamada` goes into the block as it stands, so its placeholders must be spelled
    // :nota and :empresa to meet the parameters bound here.
    void bloco(const QString& chamada, int nota, int empresa = 0)
    {
        Params p;
        p.set("nota", nota);
        // 0 stands for a call without a company; the parameter is then left out, as the block has
        // no placeholder for it.
        if (empresa)
            p.set("empresa", empresa);
        executa("BEGIN trelm_mat.pkg_tributacao_entrada." + chamada + "; END;", p);
    }
    std::string linhas(int nota)
    {
        // Without the coalesce a null operation code would make the whole entry null, and
        // string_agg would drop the row unseen. The descending origin puts 'M' before 'A'.
        return lido("select string_agg(codigo_tipo_imposto || ':' || codigo_tipo_tributacao || ':' || "
                    "coalesce(codigo_natureza_operacao::text, '-') || ':' || base_calculo || ':' || imposto_creditado || ':' || origem, "
                    "' ' order by codigo_tipo_imposto, origem desc, codigo_natureza_operacao) from trelm_mat.tributacao_entrada "
                    "where sequencial_nota_entrada = " + std::to_string(nota));
    }
};

} // namespace

TEST_F(TributacaoEntrada, IcmsRowsFollowTheItems)
{
    // A row typed by hand stays through every rewrite.
    db().adminExec("insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, "
                   "codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, imposto_creditado, origem) "
                   "values (90, 500, 1, 2, 10, 0, 'M')");
    struct Caso { const char* preparo; const char* chamada; const char* esperado; };
    const Caso casos[] = {
        {"", "gera_tributacao_faturamento(:nota, :empresa)", "1:2:-:10:0:M 1:3:1101:100000:0:A"},
        // The settlement's invoice of an in-state purchase (the company's state, no ICMS paid at
        // origin) credits none, whatever its rate.
        {"update trelm_mat.nota_entrada set aliquota_icms = 12", "gera_tributacao_faturamento(:nota, :empresa, 1)",
         "1:2:-:10:0:M 1:3:1101:100000:0:A"},
        {"update trelm_mat.nota_entrada set uf = 'MS'; update trelm_pec.item_especie_nota set codigo_natureza_operacao = 1102 "
         "where id_item_especie_nota = 5001",
         "GERA_TRIB_GADO_AVULSA(:nota, :empresa)", "1:2:-:10:0:M 1:1:1102:70000:8400.00:A 1:1:2101:30000:3600.00:A"},
        {"delete from trelm_pec.item_especie_nota", "gera_tributacao_faturamento(:nota, :empresa)",
         "1:2:-:10:0:M 1:1:2101:100000:12000.00:A"},
    };
    // The cases build on each other: no `preparo` is undone, so their order matters. The rate of
    // 12 set by the second case gives 70000 * 12 % = 8400.00 and 30000 * 12 % = 3600.00 in the
    // third; with the items gone, the fourth has a single row of 100000 and 12000.00.
    for (const auto& c : casos) {
        if (*c.preparo)
            db().adminExec(c.preparo);
        bloco(c.chamada, 500, 1);
        EXPECT_EQ(linhas(500), c.esperado) << c.chamada;
    }
}

TEST_F(TributacaoEntrada, IrrfAndCsllOnlyForLegalEntitySuppliers)
{
    bloco("calcula_outros_impostos(:nota)", 500);
    EXPECT_EQ(linhas(500), "") << "a natural-person rancher";

    db().adminExec("update trelm_mat.nota_entrada set codigo_fornecedor = 20");
    // Run twice on purpose: a second calculation has to replace the two rows, not double them.
    bloco("calcula_outros_impostos(:nota)", 500);
    bloco("calcula_outros_impostos(:nota)", 500);
    EXPECT_EQ(linhas(500), "5:1:-:100000:1500.00:A 11:1:-:100000:1000.00:A") << "1.5 % and 1 %, rewritten, not added";

    bloco("desfaz_calculo_IRRF_CSLL(:nota)", 500);
    EXPECT_EQ(linhas(500), "");

    EXPECT_EQ(erro("BEGIN trelm_mat.pkg_tributacao_entrada.desfaz_calculo_IRRF_CSLL(:nota); END;", Params().set("nota", 4242)),
              "Nota de entrada 4242 não encontrada.");
}
