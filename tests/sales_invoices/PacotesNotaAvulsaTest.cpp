// What the database does for a manual note when the editor asks: its tax lines from the lines'
// computed taxes, and its receivables from its collection species and payment condition (demo
// note 9001 and the closed note 9003 of company 1).

#include "platform/db/Session.h"
#include "tests/invoicing/InvoicingFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace trelm::test {
namespace {

class PacotesNotaAvulsaTest : public InvoicingTest {
protected:
    std::string valor(const std::string& sql) { return db().adminValue(sql); }
    void chama(const char* rotina, int nota)
    {
        sessao().execute(QStringLiteral("BEGIN TRELM_%1(:NOTA); END;").arg(QString::fromLatin1(rotina)), db::Params().set("NOTA", nota));
    }
};

TEST_F(PacotesNotaAvulsaTest, TaxLinesComeFromTheGoodsLinesComputedTaxes)
{
    // Note 9001's line taxed at 12 %; a line with IPI, PIS and COFINS; an exempt one; a service;
    // and a line typed by hand, which stays.
    db().adminExec("update trelm_mat.item_nota_servico set codigo_natureza_operacao = 5101, codigo_situacao_tributaria = '000', icms = 12,"
                   " base_calculo_icms = 1250, valor_icms_nfe = 150 where sequencial_item_nota_servico = 5101");
    db().adminExec("insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_natureza_operacao,"
                   " codigo_situacao_tributaria, valor_total, icms, base_calculo_icms, valor_icms_nfe, ipi, base_calculo_ipi, ipi_valor,"
                   " situacao_tributaria_pis, aliquota_percentual_pis, base_calculo_pis, valor_pis_nfe, situacao_tributaria_cofins,"
                   " aliquota_percentual_cofins, base_calculo_cofins, valor_cofins_nfe) values"
                   " (99001, 5101, 'P', 5101, '000', 800, 12, 800, 96, 10, 800, 80, '01', 1.65, 800, 13.20, '01', 7.6, 800, 60.80),"
                   " (99002, 5101, 'P', 5101, '040', 200, 0, 200, 0, 0, 0, 0, null, 0, 0, 0, null, 0, 0, 0),"
                   " (99003, 5101, 'S', 5101, null, 500, 0, 0, 0, 0, 0, 0, null, 0, 0, 0, null, 0, 0, 0)");
    db().adminExec("insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao,"
                   " codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota, imposto_debitado, origem)"
                   " values (99001, 5101, 5101, 12, 1, 100, 1, 1, 'M')");
    for (int vez = 0; vez < 2; ++vez) // the lines of an earlier run are replaced
        chama("FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA", 5101);
    EXPECT_EQ(valor("select string_agg(codigo_tipo_imposto || ':' || codigo_natureza_operacao || ':' || codigo_tipo_tributacao || ':'"
                    " || base_calculo::float || ':' || aliquota::float || ':' || imposto_debitado::float || ':' || origem, ' '"
                    " order by origem, codigo_tipo_imposto, codigo_tipo_tributacao) from trelm_fis.tributacao_saida where sequencial_nota_saida = 5101"),
              "1:5101:1:2050:12:246:A 1:5101:2:200:0:0:A 2:5101:1:800:10:80:A 3:5101:1:800:1.65:13.2:A 4:5101:1:800:7.6:60.8:A"
              " 12:5101:1:100:1:1:M");
}

TEST_F(PacotesNotaAvulsaTest, ReceivablesTakeTheSpeciesAccountBankAndTheConditionsDays)
{
    struct Caso {
        const char* nome;
        const char* condicao;
        const char* especie;
        const char* esperado; // number, value, days after the note, species, account, bank and account, per receivable
    };
    const Caso casos[] = {
        {"28/35/42 days in cents, the rest on the last", "5301", "5061",
         "9003-1 333.33 28 DUP 42010010 237/4103 | 9003-2 333.33 35 DUP 42010010 237/4103 | 9003-3 333.34 42 DUP 42010010 237/4103"},
        {"28 days, the demo's condition", "650", "5061", "9003-1 1000 28 DUP 42010010 237/4103"},
        {"no condition: due on the note's date", "null", "4106", "9003-1 1000 0 DUP 42010010 -/-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db().adminExec("delete from trelm_fin.relacionamento_titulo_receber where sequencial_nota_saida = 5103;"
                       "delete from trelm_fin.titulo_receber where sequencial_nota_saida = 5103");
        db().adminExec(std::string("update trelm_mat.nota_saida set valor_total = 1000, sequencial_condicao_pagamento = ") + c.condicao
                       + ", id_especie_cobranca = " + c.especie + " where sequencial_nota_saida = 5103");
        for (int vez = 0; vez < 2; ++vez) // a note with receivables gets no more
            chama("MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA", 5103);
        EXPECT_EQ(valor("select string_agg(t.numero_titulo || ' ' || t.valor::float || ' ' || (t.data_vencimento - n.data_emissao) || ' '"
                        " || t.codigo_especie || ' ' || t.codigo_empenho || ' ' || coalesce(t.codigo_banco::text, '-') || '/'"
                        " || coalesce(t.sequencial_conta_corrente::text, '-'), ' | ' order by t.parcela)"
                        " from trelm_fin.titulo_receber t join trelm_mat.nota_saida n on n.sequencial_nota_saida = t.sequencial_nota_saida"
                        " join trelm_fin.relacionamento_titulo_receber r on r.sequencial_titulo_receber = t.sequencial_titulo_receber"
                        " where t.sequencial_nota_saida = 5103"),
                  c.esperado);
        // Listed as the receivables list reads them: company, local company, account and species.
        EXPECT_EQ(valor("select bool_and(t.codigo_empresa_local = t.codigo_empresa and t.sequencial_especie_titulo is not null"
                        " and t.situacao_aprovacao = 'A') from trelm_fin.titulo_receber t where t.sequencial_nota_saida = 5103"),
                  "t");
    }
}

} // namespace
} // namespace trelm::test
