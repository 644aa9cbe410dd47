// The demo's settlement cases: each one is in the demo database as the settlement windows will
// look for it (the branch's list shows them: tests/invoicing).

#include "framework/utils/CheckDigits.h"
#include "payables/JanelasNotaEntrada.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "tests/demo_data/DemoData.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>

using trelm::test::DatabaseTest;
using namespace trelm::test::demo;

namespace {

// Loads the demo data afresh for each test and reads it with single-value queries. The tests
// change nothing; they check that the data has the shape the windows need.
class DemoCasesTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The base class provides the database, so the demo data can be loaded only after its
        // SetUp.
        loadDemoData(db());
    }
    // One value as text, whatever its type, which is why numbers are compared as strings below.
    std::string v(const std::string& sql) { return db().adminValue(sql); }
};

} // namespace

// The cases are found by fixed keys: order 2002 is the automatic road, 2007 the two batches of one
// property, 2003 the rancher with two properties, settlement 206 the legal entity and 207 the
// returns. Renumbering them in the demo data breaks the queries here. Some dates are compared with
// sysdate: the ICMS advance must fall due on the current day plus one and the surcharge must be of
// the current day, so the demo data has to be dated relative to today.
TEST_F(DemoCasesTest, EachSettlementCaseIsThere)
{
    // caso appears in the failure message, sql must yield one value, and esperado is compared with
    // it character by character, so a blank or the decimals of 2000.00 count.
    struct Caso { const char* caso; const char* sql; const char* esperado; };
    // Many queries join several facts into one text with ||, so one comparison covers them. F1110
    // reads: natural person, 1 property, 1 producer invoice, 1 open batch, 0 settlements. 0 12/20
    // 1 reads: not whole, 12 of 20 heads settled, in one settlement. JA CC CA PD is kind plus NF-e
    // situation for four invoices in key order. sum(1 - ativo) counts the inactive rows, as active
    // ones add 0. Cases that expect 0 count the offenders, except the cash one, which subtracts
    // the working days from the days with cash.
    const Caso casos[] = {
        {"the configuration row",
         "select count(*) || ' ' || calculo_faturamento from trelm.config_trelm group by calculo_faturamento", "1 METODO_A"},
        {"commitment accounts (the revenue account of the notes' receivables among them), one inactive",
         "select count(*) || ' ' || sum(1 - ativo) from trelm_ger.empenho", "9 1"},
        {"ledger accounts of both companies (and the receipt accounts of the head office), leaves under one parent",
         "select count(*) || ' ' || trelm_fis__pkg_conta_contabil.possui_filhos(4102, 2) from trelm_fis.conta_contabil", "18 6"},
        {"categories, a complement one, each generating payables",
         "select count(*) || ' ' || sum(c.nota_complemento) || ' ' || min(p.gera_financeiro) from trelm_mat.categoria_nota_entrada c "
         "join trelm_pec.parametros_natureza_operacao p on p.sequencial_categoria_entrada = c.sequencial_categoria_entrada "
         "and p.codigo_empresa = 2", "3 1 1"},
        {"payment form 99 with a typed due date", "select descricao from trelm_mat.forma_pagamento where codigo_forma_pagamento = 99 and dias is null",
         "VENCIMENTO DIGITADO"},
        {"sales parameters of both companies (NF-e in homologation)",
         "select string_agg(codigo_empresa || ':' || serie_materia_prima || '/' || serie_dev_materia_prima || ':' || identificacao_ambiente_nfe, ' ' "
         "order by codigo_empresa) from trelm_ven.parametros where codigo_empresa in (1, 2)", "1:1/2:2 2:1/2:2"},
        {"employees: who may release and change bonuses",
         "select string_agg(username || ':' || liberar_acerto || alterar_programa_bonus, ' ' order by username) from trelm_rh.funcionario",
         "COMPRADOR:00 DEMO:11 FINANCEIRO:11"},
        {"automatic road: natural person, one property with producer invoices, one open batch",
         "select e.tipo_entidade || (select count(*) from trelm_pec.propriedade_rural p where p.id_entidade = e.id_entidade) || "
         "(select count(*) from trelm_pec.nota_fiscal_produtor n where n.id_ordem_compra_gado = 2002) || "
         "(select count(*) from trelm_pec.lote_abate l where l.id_ordem_compra_gado = 2002 and l.data_liberacao_fat is not null "
         "and not exists (select 1 from trelm_pec.acerto_lote a where a.id_lote_abate = l.id_lote_abate)) || "
         "(select count(*) from trelm_pec.acerto a where a.id_ordem_compra_gado = 2002) "
         "from trelm_pec.ordem_compra_gado c join trelm_ven.entidade e on e.id_entidade = c.id_entidade_proprietario "
         "where c.id_ordem_compra_gado = 2002", "F1110"},
        {"two open batches of one property, with their price rows and the property's heads over both pens",
         "select (select count(*) from trelm_pec.lote_abate l where l.id_ordem_compra_gado = 2007 and l.data_liberacao_fat is not null "
         "and not exists (select 1 from trelm_pec.acerto_lote a where a.id_lote_abate = l.id_lote_abate) "
         "and exists (select 1 from trelm_pec.lote_abate_preco p where p.id_lote_abate = l.id_lote_abate)) || ' ' || "
         "(select sum(ir.quantidade) from trelm_pec.item_recebimento_gado ir "
         "join trelm_pec.recebimento_gado r on r.id_recebimento_gado = ir.id_recebimento_gado "
         "join trelm_pec.lote_abate_curral lc on lc.id_item_recebimento_gado = ir.id_item_recebimento_gado "
         "join trelm_pec.lote_abate l on l.id_lote_abate = lc.id_lote_abate "
         "where l.id_ordem_compra_gado = 2007 and r.id_propriedade_rural = 1)", "2 36"},
        {"rancher with two properties, producer invoices of both",
         "select count(distinct id_propriedade_rural) from trelm_pec.nota_fiscal_produtor where id_ordem_compra_gado = 2003", "2"},
        {"split batch: 12 of 20 heads settled, not whole",
         "select l.integral || ' ' || sum(p.quantidade_acerto) || '/' || sum(p.quantidade) || ' ' || count(distinct a.id_acerto) "
         "from trelm_pec.lote_abate l join trelm_pec.lote_abate_preco p on p.id_lote_abate = l.id_lote_abate "
         "join trelm_pec.acerto_lote a on a.id_lote_abate = l.id_lote_abate where l.id_lote_abate = 20041 group by l.integral",
         "0 12/20 1"},
        {"legal-entity settlement: invoices J, C, C, P in several NF-e states",
         "select string_agg(a.tipo_nota || f.situacao, ' ' order by a.id_acerto_nota_fiscal) from trelm_pec.acerto_nota_fiscal a "
         "join trelm_mat.nota_entrada n on n.sequencial_nota_entrada = a.sequencial_nota_entrada "
         "join trelm_nfe.nota_fiscal f on f.id_nota_fiscal = n.id_nota_fiscal join trelm_pec.acerto s on s.id_acerto = a.id_acerto "
         "where s.acerto_pessoa_juridica = 1 and s.id_acerto = 206", "JA CC CA PD"},
        {"its live invoices have payment lines with payables",
         "select count(distinct f.sequencial_nota_entrada) || ' ' || count(t.sequencial_titulo_pagar) from trelm_pec.acerto_forma_pagamento f "
         "join trelm_fin.titulo_pagar t on t.sequencial_titulo_pagar = f.sequencial_titulo_pagar where f.id_acerto = 206", "3 6"},
        {"returns with a printed return invoice and an authorised outgoing one",
         "select d.quantidade || ' ' || ne.uso_interno || ' ' || fe.situacao || ' ' || fs.situacao from trelm_pec.acerto a "
         "join trelm_pec.acerto_devolucao d on d.id_acerto = a.id_acerto "
         "join trelm_mat.nota_entrada ne on ne.sequencial_nota_entrada = a.seq_nota_entrada_devolucao "
         "join trelm_nfe.nota_fiscal fe on fe.id_nota_fiscal = ne.id_nota_fiscal "
         "join trelm_mat.nota_saida ns on ns.sequencial_nota_saida = a.seq_nota_saida_devolucao "
         "join trelm_nfe.nota_fiscal fs on fs.id_nota_fiscal = ns.id_nota_fiscal where a.id_acerto = 207", "2 I A A"},
        {"an order advance with a paid payable",
         "select count(*) from trelm_pec.adiantamento_compra_gado a join trelm_fin.titulo_pagar t "
         "on t.sequencial_titulo_pagar = a.sequencial_titulo_pagar where a.tipo = 'COMPRA' and t.data_baixa is not null", "1"},
        {"an unpaid ICMS advance due tomorrow",
         "select count(*) from trelm_pec.adiantamento_compra_gado a join trelm_fin.titulo_pagar t "
         "on t.sequencial_titulo_pagar = a.sequencial_titulo_pagar where a.tipo = 'ICMS COMPRA' and t.data_baixa is null "
         "and t.data_vencimento = trunc(sysdate()) + 1", "1"},
        {"a financial advance with an open reimbursement",
         "select t.origem || ' ' || trelm_fin__pkg_titulo_receber.valor_aberto(r.sequencial_titulo_receber) from trelm_fin.adiantamento_fornecedor f "
         "join trelm_fin.titulo_pagar t on t.sequencial_titulo_pagar = f.sequencial_titulo_pagar "
         "join trelm_fin.adiantamento_resarcimento r on r.id_adiantamento_fornecedor = f.id_adiantamento_fornecedor "
         "where not exists (select 1 from trelm_pec.adiantamento_compra_gado a where a.sequencial_titulo_pagar = t.sequencial_titulo_pagar)",
         "A 2000.00"},
        {"occurrences, credits and debits",
         "select string_agg(distinct tipo, '') from trelm_pec.ocorrencia_acerto", "CD"},
        {"a closed settlement on a closed SIGSIF apuration",
         "select a.id_acerto from trelm_pec.acerto a join trelm_pec.acerto_lote al on al.id_acerto = a.id_acerto "
         "join trelm_pec.lote_abate l on l.id_lote_abate = al.id_lote_abate "
         "join trelm_pcp.sigsif_apuracao_abate s on s.data_abate = l.data "
         "join trelm_pcp.sigsif_apuracao_abate_lote sl on sl.id_sigsif_apuracao_abate = s.id_sigsif_apuracao_abate "
         "and sl.id_lote_abate = l.id_lote_abate where a.encerrado = 1 and s.fechamento_data is not null and s.situacao <> 'A'", "208"},
        {"a closed settlement that may be released: open apuration, documents not sent",
         "select a.id_acerto from trelm_pec.acerto a where a.encerrado = 1 and a.id_acerto > 200 and not exists ("
         "select 1 from trelm_pec.acerto_nota_fiscal n join trelm_mat.nota_entrada e on e.sequencial_nota_entrada = n.sequencial_nota_entrada "
         "join trelm_nfe.nota_fiscal f on f.id_nota_fiscal = e.id_nota_fiscal where n.id_acerto = a.id_acerto and f.situacao <> 'D') "
         "and exists (select 1 from trelm_pec.acerto_lote al join trelm_pec.lote_abate l on l.id_lote_abate = al.id_lote_abate "
         "join trelm_pcp.sigsif_apuracao_abate s on s.data_abate = l.data and s.situacao = 'A' where al.id_acerto = a.id_acerto)", "209"},
        {"a real settlement of order 1007",
         "select count(*) from trelm_pec.acerto where id_ordem_compra_gado = 1007 and situacao_acerto = 'R'", "1"},
        {"the tax price list with today's surcharge",
         "select count(distinct p.uf) || ' ' || (select count(*) from trelm_pec.acrescimo_pauta a where a.data = trunc(sysdate())) "
         "from trelm_pec.pauta_compra_gado p", "3 2"},
        {"a bonus", "select count(*) from trelm_pec.bonus_pecuarista_lote where id_lote_abate = 20031 and bonus_acabamento > 0", "1"},
        {"the cash allowance of the coming days",
         // every working day of the next thirty has cash (counted against the calendar, so the
         // case holds whatever day the database was built and the test runs)
         "select (select count(*) from trelm_pec.alcada_compra_diaria where codigo_empresa = 2 and data between "
         "trunc(sysdate()) and trunc(sysdate()) + 30 and caixa_disponivel > 0) - (select count(*) from "
         "generate_series(trunc(sysdate())::timestamp, trunc(sysdate())::timestamp + interval '30 days', interval '1 day') g "
         "where extract(isodow from g) < 6)", "0"},
        {"every settlement-invoice row has its incoming invoice and electronic document",
         "select count(*) - count(f.id_nota_fiscal) from trelm_pec.acerto_nota_fiscal a left join trelm_mat.nota_entrada n "
         "on n.sequencial_nota_entrada = a.sequencial_nota_entrada left join trelm_nfe.nota_fiscal f on f.id_nota_fiscal = n.id_nota_fiscal",
         "0"},
        {"the integration resources call nothing outside the machine",
         "select count(url) from trelm_mat.integracao_api where url not like 'http://127.0.0.1:%'", "0"},
    };
    // EXPECT and not ASSERT, so one missing case does not hide the others; the run lists each one
    // that fails by name.
    for (const auto& c : casos)
        EXPECT_EQ(v(c.sql), c.esperado) << c.caso;
}

// Every demo CT-e carries its service total in the columns each reader takes it from (the CT-e
// tab and the DACTE's total, the text file's total) and its amount to receive, the total being its
// components' sum where it has components; and a cargo weight in kilograms is one its vehicles
// can carry. Each query names the rows that break the rule.
TEST_F(DemoCasesTest, EachCTeCarriesItsServiceValuesAndACargoItsVehiclesCarry)
{
    // string_agg over no rows is null, which coalesce turns into none; otherwise the failure shows
    // the offending ids. "is distinct from" also catches a null on one side, where <> would give
    // null and let the row through. A CT-e without components has a null sum, so its total is
    // compared with itself and passes.
    EXPECT_EQ(v("select coalesce(string_agg(c.id_cte::text, ',' order by c.id_cte), 'none') from trelm_fis.cte c"
                " where c.valor_prest_servico_total is null or c.valor_prestacao_serv_receber is null"
                "    or c.valor_prestacao_servico_total is distinct from c.valor_prest_servico_total"
                "    or c.valor_prest_servico_total <> coalesce((select sum(s.valor) from trelm_fis.cte_servico_componente s"
                "                                                where s.id_cte = c.id_cte), c.valor_prest_servico_total)"),
              "none");
    // The vehicles' capacities are added up: a cargo of 12000 on vehicles of 7000 and 6000 passes,
    // one of 14000 would be listed. A CT-e without vehicles has a null sum and the comparison does
    // not select it, so it is not checked here.
    EXPECT_EQ(v("select coalesce(string_agg(g.id_cte_carga::text, ',' order by g.id_cte_carga), 'none') from trelm_fis.cte_carga g"
                " where g.codigo_unidade_medida = '01'"
                "   and g.quantidade > (select sum(x.capacidade_kg) from trelm_fis.cte_veiculo x where x.id_cte = g.id_cte)"),
              "none");
    // Guards the check above against passing for lack of data: there must be at least one cargo in
    // kilograms whose CT-e has vehicles.
    EXPECT_GT(std::stoi(v("select count(*) from trelm_fis.cte_carga g where g.codigo_unidade_medida = '01'"
                          " and exists (select 1 from trelm_fis.cte_veiculo x where x.id_cte = g.id_cte)")),
              0);
}

// Every supplier an incoming invoice of the demo names carries a document the invoice windows
// accept (a foreign supplier carries none); supplier 4004's once stopped the incoming road.
TEST_F(DemoCasesTest, SuppliersOfTheIncomingInvoicesHaveValidDocuments)
{
    // Builds pairs of supplier code and document joined by a colon and separated by blanks, each
    // pair once even when the supplier has several invoices. Suppliers with a null document drop
    // out here, which is how the foreign ones escape the check.
    const std::string documentos = v(
        "select string_agg(distinct f.codigo_fornecedor || ':' || f.cgc, ' ') from trelm_mat.fornecedor f "
        "join trelm_mat.nota_entrada n on n.codigo_fornecedor = f.codigo_fornecedor where f.cgc is not null");
    const QStringList lista = QString::fromStdString(documentos).split(' ', Qt::SkipEmptyParts);
    // Without a minimum, an empty or nearly empty list would let the loop below pass unnoticed.
    EXPECT_GE(lista.size(), 5);
    for (const QString& d : lista) {
        // Takes what follows the first colon. A length of 14 means a CNPJ; any other length is
        // held to the CPF rule.
        const QString numero = d.section(':', 1);
        EXPECT_TRUE(numero.size() == 14 ? trelm::utils::CnpjValido(numero) : trelm::utils::CpfValido(numero))
            << d.toStdString();
    }
    // Makes sure supplier 4004 is among those checked: a null document or the lack of an invoice
    // would have left it out of the list.
    EXPECT_NE(documentos.find("4004:"), std::string::npos);
}

// Every print routine the demo configures is one the module registers, so no print button of the
// demo ends in "Não foi possível executar a impressão".
TEST_F(DemoCasesTest, EachConfiguredPrintRoutineIsRegistered)
{
    // A query that gives one routine name, or several separated by commas, and the registry in
    // which to look them up.
    struct Caso {
        const char* sql;
        bool notaEntrada; // the incoming invoice list's own registry
    };
    // The last query takes the slip routines of banks that have at least one receivable title; a
    // bank without titles is not looked at. string_agg with distinct joins each name once and
    // skips nulls.
    const Caso casos[] = {
        {"select imprime_duplicata from trelm.config_trelm", false},
        {"select imprime_nota_saida from trelm.config_trelm", false},
        {"select imprime_certificado_inspecao from trelm.config_trelm", false},
        {"select imprime_guia_transito from trelm.config_trelm", false},
        {"select imprime_nota_servico_gado from trelm.config_trelm", true},
        {"select string_agg(distinct procedure_imprime_boleto, ',') from trelm_fin.banco b"
         " where exists (select 1 from trelm_fin.titulo_receber t where t.codigo_banco = b.codigo_banco)", false},
    };
    for (const Caso& c : casos) {
        const QStringList nomes = QString::fromStdString(v(c.sql)).split(',', Qt::SkipEmptyParts);
        // A column left empty counts as a failure; otherwise the inner loop would run zero times
        // and the case would pass with nothing checked.
        EXPECT_FALSE(nomes.isEmpty()) << c.sql;
        for (const QString& nome : nomes) {
            // The routine is looked up and tested for being set, not run, so nothing is printed.
            // The two registries are separate: a name found in the payables one does not answer
            // for the sales one. Blanks around a name are trimmed before the lookup.
            const bool registrada = c.notaEntrada ? bool(trelm::payables::RotinaImpressaoNotaDe(nome.trimmed()))
                                                  : bool(trelm::sales_invoices::RotinaImpressaoDe(nome.trimmed()));
            EXPECT_TRUE(registrada) << c.sql << ": " << nome.toStdString();
        }
    }
}
