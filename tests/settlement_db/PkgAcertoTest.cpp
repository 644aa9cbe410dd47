// The settlement package as the settlement windows call it: what each routine returns or writes,
// the messages of its refusals as the error window shows them, and that none of them commits.

#include "tests/settlement_db/SettlementFixture.h"

#include <gtest/gtest.h>

using trelm::test::SettlementTest;
using trelm::db::Params;

namespace {

// Changes go in through the module's session, while acerto() and parcelas() read on the
// administrator's side. A value they return has therefore already left the session's transaction,
// which the last test of this suite depends on.
class PkgAcerto : public SettlementTest {
protected:
    // One call of a two-key routine of the package, as the windows' blocks write it.
    void chama(const char* rotina, double a, double b, const char* pa = "p_id_acerto", const char* pb = "p_codigo_empresa")
    {
        // The same two names serve as bind names here and as placeholders in the block below, so
        // the two cannot drift apart. The routine itself receives its arguments by position: a
        // must be its first key and b its second, whatever the names say.
        Params p;
        p.set(pa, a, trelm::db::FieldType::Float).set(pb, b, trelm::db::FieldType::Float);
        executa(QStringLiteral("BEGIN trelm_pec.pkg_acerto.%1(:%2, :%3); END;").arg(rotina, pa, pb), p);
    }
    std::string acerto(const char* coluna, int id = 100)
    {
        // The column text is pasted into the query as it stands, so a caller may pass an
        // expression such as "valor_fundesa || ' ' || valor_liquido" and check several columns at
        // once. One NULL among them makes the whole answer "".
        return lido(std::string("select ") + coluna + " from trelm_pec.acerto where id_acerto = " + std::to_string(id));
    }
    // The settlement's payment lines and their payables, "line value/payable value" in key order.
    std::string parcelas(int id = 100)
    {
        // The inner join drops a payment line that has no payable, so a lost link shows up as a
        // missing pair. Values are compared as text with their stored scale: 59100 and 59100.00
        // are different answers.
        return lido("select string_agg(f.valor || '/' || t.valor, ' ' order by f.id_acerto_forma_pagamento) "
                    "from trelm_pec.acerto_forma_pagamento f join trelm_fin.titulo_pagar t "
                    "on t.sequencial_titulo_pagar = f.sequencial_titulo_pagar where f.id_acerto = "
                    + std::to_string(id));
    }
};

} // namespace

// Each expected text keeps NULL apart from zero: a list of notes with nothing in it answers
// "<null>", while a flag that is off answers "0". The windows meet both, which is why one query
// wraps the returned amount in NVL and another does not.
TEST_F(PkgAcerto, ReadingFunctionsAnswerWhatTheWindowsShow)
{
    struct Caso { const char* sql; const char* esperado; };
    const Caso casos[] = {
        {"select TRELM_PEC.PKG_ACERTO.CONCATENA_NOTA_ENTRADA_ACERTO(100) from dual", "123"},
        {"select TRELM_PEC.PKG_ACERTO.CONCATENA_NOTA_ENTRADA_ACERTO(200) from dual", "<null>"},
        {"select trelm_pec.pkg_acerto.imprime_despesas_acessorias(1) from dual", "1"},
        {"select trelm_pec.pkg_acerto.imprime_despesas_acessorias(99) from dual", "0"},
        {"select trelm_pec.pkg_acerto.tfsa_utiliza(2) from dual", "1"},
        {"select NVL(TRELM_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(100), 0) from dual", "550"},
        {"select TRELM_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(200) from dual", "<null>"},
        {"select TRELM_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS(11) from dual", "4498, 4512"},
        {"select TRELM_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS(99) from dual", "<null>"},
        {"select TRELM_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS_ACERTO(100) from dual", "4512"},
        {"select TRELM_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS_ACERTO(300) from dual", "<null>"},
        {"select TRELM_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(1, null, 11) from dual", "BOI, VACA"},
        {"select TRELM_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(1, null, 12) from dual", "VACA"},
        {"select TRELM_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(2, 40, 0) from dual", "BOI"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(valor(c.sql), c.esperado) << c.sql;

    // An order that sets the accessory expenses aside.
    db().adminExec("update trelm_pec.ordem_compra_gado set desconsidera_despesa_acessoria = 1 where id_ordem_compra_gado = 1");
    // Order 1 answered "1" in the table above, so the change of answer comes from the order's own
    // flag.
    EXPECT_EQ(valor("select trelm_pec.pkg_acerto.imprime_despesas_acessorias(1) from dual"), "0");
}

// Follows one net value through the three funds: 98500 - 200 = 98300, - 1650 = 96650, - 3 = 96647,
// and back to 98500 once they are undone. The steps build on each other, so moving one changes the
// amounts expected after it.
TEST_F(PkgAcerto, FundsLeaveTheSettlementAndItsPaymentLinesAndComeBack)
{
    // The two lines add up to the net value, 59100 + 39400 = 98500, in shares of 60% and 40%. The
    // later amounts keep these shares.
    EXPECT_EQ(parcelas(), "59100/59100 39400/39400");

    chama("calcular_fundepec", 100, 1);
    // A rate of 0.2 percent giving 200.00 corresponds to a base of 100000, not to the net value,
    // which would have given 197.00.
    EXPECT_EQ(acerto("valor_fundepec || ' ' || aliquota_fundepec || ' ' || valor_liquido"), "200.00 0.2 98300.00");
    // The lower net value is shared out again: 98300 x 0.6 = 58980 and 98300 x 0.4 = 39320.
    EXPECT_EQ(parcelas(), "58980.00/58980.00 39320.00/39320.00") << "the payables follow their lines";
    // A second deduction on top of the first would leave 98100.00. The routine must give back the
    // earlier amount before it takes the new one.
    chama("calcular_fundepec", 100, 1);
    EXPECT_EQ(acerto("valor_liquido"), "98300.00") << "calculating again replaces, never adds";

    chama("calcular_fundeinfra", 100, 1);
    EXPECT_EQ(acerto("valor_fundeinfra || ' ' || valor_liquido"), "1650.00 96650.00");
    // This fund also leaves a tax row on invoice 500, so undoing it has two places to restore: the
    // settlement and the invoice's taxes.
    EXPECT_EQ(lido("select codigo_tipo_imposto || ' ' || imposto_creditado from trelm_mat.tributacao_entrada "
                   "where sequencial_nota_entrada = 500"),
              "20 1650.00")
        << "FUNDEINFRA credited on the settlement's invoice";

    // FUNDESA: off for the company, so calculating only undoes; on, heads x the per-head value.
    chama("calcular_fundesa", 100, 1);
    // The parameter is still off at this point, and the call succeeds without retaining anything
    // instead of refusing.
    EXPECT_EQ(acerto("valor_fundesa"), "0");
    db().adminExec("update trelm_pec.parametros set fundesa_calcular = 1");
    chama("calcular_fundesa", 100, 1);
    EXPECT_EQ(acerto("valor_fundesa || ' ' || valor_liquido"), "3.00 96647.00") << "15 live-weight heads x 0.20";

    // The funds are undone in another order than they were calculated, so each routine has to
    // return its own amount and leave the others alone: 96647 + 200 + 3 + 1650 = 98500.
    chama("desfazer_fundepec", 100, 1);
    chama("desfazer_fundesa", 100, 1);
    chama("desfazer_fundeinfra", 100, 1);
    EXPECT_EQ(acerto("valor_fundepec || ' ' || valor_fundeinfra || ' ' || valor_fundesa || ' ' || valor_liquido"),
              "0 0 0 98500.00");
    // The shares are back at their first values, now with two decimals because the lines were
    // rewritten along the way.
    EXPECT_EQ(parcelas(), "59100.00/59100.00 39400.00/39400.00");
    // The count covers the whole table, so the row credited for FUNDEINFRA must be deleted and not
    // merely set to zero.
    EXPECT_EQ(lido("select count(*) from trelm_mat.tributacao_entrada"), "0");

    // The company's switches off: nothing is retained.
    db().adminExec("update trelm_pec.parametros set descontar_fundepec = 0, descontar_fundeinfra = 0");
    // With the switches off, the calls must still run without an error. A fund retained here would
    // show as a net value below 98500.00.
    chama("calcular_fundepec", 100, 1);
    chama("calcular_fundeinfra", 100, 1);
    EXPECT_EQ(acerto("valor_liquido"), "98500.00");
}

// Both refusals are checked through the text the user reads, so a change of wording in the package
// fails here too. One comes from a calculating routine and the other from an undoing one.
TEST_F(PkgAcerto, FundsRefuseAClosedOrUnknownSettlement)
{
    db().adminExec("update trelm_pec.acerto set encerrado = 1 where id_acerto = 100");
    EXPECT_EQ(erro("BEGIN trelm_pec.pkg_acerto.calcular_fundepec(:p_id_acerto, :p_codigo_empresa); END;",
                   Params().set("p_id_acerto", 100).set("p_codigo_empresa", 1)),
              "O acerto 100 está encerrado e não pode ser alterado.");
    // Settlement 777 does not exist. Without this refusal an update that matches no row would pass
    // for success.
    EXPECT_EQ(erro("BEGIN trelm_pec.pkg_acerto.desfazer_fundesa(:p_id_acerto, :p_codigo_empresa); END;",
                   Params().set("p_id_acerto", 777).set("p_codigo_empresa", 1)),
              "Acerto 777 não encontrado.");
    // Still "98500" without decimals: a net value that had been written back would read
    // "98500.00", as in the test of the funds above.
    EXPECT_EQ(acerto("valor_liquido"), "98500");
}

TEST_F(PkgAcerto, TfsaIsADebitOccurrenceOfTheInvoiceAndNeverClosesTheSettlement)
{
    // The second pass repeats the steps on a closed settlement. Unlike the funds, this charge is
    // accepted there, and the flag must come out as it went in.
    for (int encerrado : {0, 1}) {
        SCOPED_TRACE(encerrado);
        db().adminExec("update trelm_pec.acerto set encerrado = " + std::to_string(encerrado) + " where id_acerto = 100");
        // The first key is the incoming invoice, not the settlement, hence the other parameter
        // name. The routine finds settlement 100 from invoice 500 by itself.
        chama("calcular_tfsa", 500, 1, "p_sequencial_nota_entrada");
        // 15 heads x 2.50, the index's value on the invoice's issue date (10/03/2026).
        EXPECT_EQ(lido("select desconto_tfsa from trelm_mat.nota_entrada where sequencial_nota_entrada = 500"), "37.50");
        // The occurrence hangs on the settlement's invoice row, of type F. The inner join returns
        // nothing when that link is missing, so the test fails on an occurrence written without
        // it.
        EXPECT_EQ(lido("select o.codigo_ocorrencia || ' ' || o.origem || ' ' || o.tipo || ' ' || o.valor || ' ' || n.tipo_nota "
                       "from trelm_pec.ocorrencia_acerto o join trelm_pec.acerto_nota_fiscal n "
                       "on n.id_acerto_nota_fiscal = o.id_acerto_nota_fiscal where o.id_acerto = 100"),
                  "7 A D 37.50 F");
        // The payment lines carry the debit in their 60/40 shares: 37.50 x 0.6 = 22.50 off the
        // first and 37.50 x 0.4 = 15.00 off the second, although the net value itself stays put.
        EXPECT_EQ(parcelas(), "59077.50/59077.50 39385.00/39385.00");
        EXPECT_EQ(acerto("encerrado"), std::to_string(encerrado));
        EXPECT_EQ(acerto("valor_liquido"), "98500") << "an occurrence, not a change of the net value";

        // Undoing is checked in its own right, and it also brings the amounts back to where the
        // next pass of the loop expects to find them.
        chama("desfazer_tfsa", 500, 1, "p_sequencial_nota_entrada");
        EXPECT_EQ(lido("select desconto_tfsa from trelm_mat.nota_entrada where sequencial_nota_entrada = 500"), "0");
        EXPECT_EQ(lido("select count(*) from trelm_pec.ocorrencia_acerto"), "0");
        EXPECT_EQ(parcelas(), "59100.00/59100.00 39400.00/39400.00");
        EXPECT_EQ(acerto("encerrado"), std::to_string(encerrado));
    }
}

// The faults are piled up and not repaired between the calls, so the test also fixes the order of
// the checks: the invoice first, then the occurrence in the parameters, then the index value.
TEST_F(PkgAcerto, TfsaRefusalsNameWhatIsMissing)
{
    const QString bloco = "BEGIN trelm_pec.pkg_acerto.calcular_tfsa(:p_sequencial_nota_entrada, :p_codigo_empresa); END;";
    db().adminExec("update trelm_mat.nota_entrada set data_emissao = to_date('31/12/2025', 'DD/MM/YYYY')");
    // The issue date was moved back to before the index has a value, and the message quotes that
    // date together with the index.
    EXPECT_EQ(erro(bloco, Params().set("p_sequencial_nota_entrada", 500).set("p_codigo_empresa", 1)),
              "Valor do índice da TFSA (50) não informado até 31/12/2025.");
    db().adminExec("update trelm_pec.parametros set tfsa_codigo_ocorrencia = null");
    // The index value is still missing here, yet the message is about the occurrence, so that
    // parameter is looked at earlier.
    EXPECT_EQ(erro(bloco, Params().set("p_sequencial_nota_entrada", 500).set("p_codigo_empresa", 1)),
              "Ocorrência da TFSA não informada nos parâmetros de compra de gado da empresa 1.");
    // Both earlier faults are still in place, and the unknown invoice is reported ahead of them.
    EXPECT_EQ(erro(bloco, Params().set("p_sequencial_nota_entrada", 4242).set("p_codigo_empresa", 1)),
              "Nota de entrada 4242 não encontrada.");
    // Either NULL or zero passes, since both mean that the refused calls left no discount on the
    // invoice.
    EXPECT_EQ(lido("select coalesce(desconto_tfsa, 0) from trelm_mat.nota_entrada where sequencial_nota_entrada = 500"), "0");
}

TEST_F(PkgAcerto, EarlySlaughterItemOnlyForAnUnusedIncentive)
{
    // The count expected after each call is a running total, so the order of the cases matters.
    // The last two have the same input and differ only in what the first of them stored.
    struct Caso { int empresa, acerto, nota, lote; const char* itens; };
    // A zero in one of the four keys means the window has nothing chosen there: the routine writes
    // nothing and raises no error.
    const Caso casos[] = {
        {0, 100, 500, 11, "0"}, {1, 0, 500, 11, "0"}, {1, 100, 0, 11, "0"}, {1, 100, 500, 0, "0"},
        {1, 100, 500, 12, "0"},  // not a batch of early-slaughter steers
        {1, 100, 500, 11, "1"},  // written once ...
        {1, 100, 500, 11, "1"},  // ... and not again: the incentive is used
    };
    for (const auto& c : casos) {
        Params p;
        p.set("p_codigo_empresa", c.empresa).set("p_id_acerto", c.acerto).set("p_sequencial_nota_entrada", c.nota)
            .set("p_id_lote_abate", c.lote);
        executa("BEGIN trelm_pec.pkg_acerto.GERA_ITEM_PRECOCE(:p_codigo_empresa, :p_id_acerto, "
                ":p_sequencial_nota_entrada, :p_id_lote_abate); END;", p);
        EXPECT_EQ(lido("select count(*) from trelm_pec.item_especie_nota where incentivo_precoce = 1"), c.itens)
            << c.empresa << " " << c.acerto << " " << c.nota << " " << c.lote;
    }
    // One item for 15 heads worth 300.00 together, which makes 20.00 per head.
    EXPECT_EQ(lido("select id_especie_gado || ' ' || quantidade || ' ' || valor_total || ' ' || codigo_unidade_medida "
                   "from trelm_pec.item_especie_nota where incentivo_precoce = 1"),
              "3 15 300.00 CB");
    // The routine itself marks the batch as used, and this flag is what held back the second
    // identical call.
    EXPECT_EQ(lido("select incentivo_utilizado from trelm_pec.lote_abate where id_lote_abate = 11"), "1");

    // Released by the window, the incentive may be written again; a company that does not pay it writes none.
    db().adminExec("update trelm_pec.lote_abate set incentivo_utilizado = 0; update trelm_pec.parametros set utiliza_novilho_precoce = 0");
    // The batch is released again, so the company's parameter alone can stop this call. A total of
    // 2 would mean it was ignored.
    executa("BEGIN trelm_pec.pkg_acerto.GERA_ITEM_PRECOCE(1, 100, 500, 11); END;");
    EXPECT_EQ(lido("select count(*) from trelm_pec.item_especie_nota where incentivo_precoce = 1"), "1");
}

TEST_F(PkgAcerto, SettlementInvoiceRowsBecomeIncomingInvoicesWithTheirDocuments)
{
    // The second key here is the settlement's invoice row and not a company, so both default names
    // are replaced.
    for (int linha : {201, 202})
        chama("gera_acerto_nota_fiscal", 200, linha, "p_id_acerto", "p_id_acerto_nota_fiscal");
    // The text ends in an open comparison, to which the row's id is added. It passes through the
    // incoming invoice to its document, so a row with either of them missing reads as "".
    const std::string nota = "select n.nota_entrada || ' ' || n.serie || ' ' || n.valor_total || ' ' || n.codigo_fornecedor "
                             "|| ' ' || n.origem || ' ' || f.emitente || ' ' || f.situacao || ' ' || coalesce(n.chave_acesso_nfe, '-') "
                             "from trelm_pec.acerto_nota_fiscal a join trelm_mat.nota_entrada n "
                             "on n.sequencial_nota_entrada = a.sequencial_nota_entrada join trelm_nfe.nota_fiscal f "
                             "on f.id_nota_fiscal = n.id_nota_fiscal where a.id_acerto_nota_fiscal = ";
    EXPECT_EQ(lido(nota + "201"), "77 1 30000 20 F 1 A 52260311222333000181550010000000771000000771")
        << "the rancher's invoice: a third party's authorised document";
    EXPECT_EQ(lido(nota + "202"), "9001 1 20000 20 F 0 D -") << "an own invoice: the company's document, being typed";
    // 3600.00 on a base of 30000 is 12 percent. The base is cast to float so that its stored
    // decimals do not enter the comparison.
    EXPECT_EQ(lido("select base_calculo::float || ' ' || imposto_creditado from trelm_mat.tributacao_entrada t join "
                   "trelm_pec.acerto_nota_fiscal a on a.sequencial_nota_entrada = t.sequencial_nota_entrada "
                   "where a.id_acerto_nota_fiscal = 201 and t.codigo_tipo_imposto = 1"),
              "30000 3600.00");

    // A changed row updates the same invoice.
    const std::string chave = lido("select sequencial_nota_entrada from trelm_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 202");
    db().adminExec("update trelm_pec.acerto_nota_fiscal set valor = 21000, numero_nota = 9005 where id_acerto_nota_fiscal = 202");
    chama("gera_acerto_nota_fiscal", 200, 202, "p_id_acerto", "p_id_acerto_nota_fiscal");
    EXPECT_EQ(lido("select sequencial_nota_entrada from trelm_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 202"), chave);
    EXPECT_EQ(lido(nota + "202"), "9005 1 21000 20 F 0 D -");
    // Two invoices were created beside the one already there. A second run that inserted would
    // make it 4.
    EXPECT_EQ(lido("select count(*) from trelm_mat.nota_entrada"), "3");

    // Row 201 exists but belongs to settlement 200. Both keys have to match, so a window cannot
    // generate an invoice for another settlement's row.
    EXPECT_EQ(erro("BEGIN trelm_pec.pkg_acerto.gera_acerto_nota_fiscal(:p_id_acerto, :p_id_acerto_nota_fiscal); END;",
                   Params().set("p_id_acerto", 100).set("p_id_acerto_nota_fiscal", 201)),
              "Nota fiscal 201 do acerto 100 não encontrada.");
}

// The spread writes tax rows on incoming invoices, so those have to be generated from the
// settlement's rows first.
TEST_F(PkgAcerto, FunruralIsSpreadOverTheLiveInvoices)
{
    for (int linha : {201, 202})
        chama("gera_acerto_nota_fiscal", 200, linha, "p_id_acerto", "p_id_acerto_nota_fiscal");
    // The odd cent makes the shares uneven: 1000.01 x 30000 / 50000 = 600.006 and 1000.01 x 20000
    // / 50000 = 400.004. They are stored as 600.01 and 400.00, which still add up to 1000.01.
    db().adminExec("update trelm_pec.acerto set valor_funrural = 1000.01, aliquota_funrural = 2 where id_acerto = 200");
    // There is no filter on the settlement, so the same query later shows whether a run for one
    // settlement disturbed the rows of another.
    const std::string rateio = "select string_agg(a.tipo_nota || '=' || t.imposto_creditado, ' ' order by a.tipo_nota) "
                               "from trelm_mat.tributacao_entrada t join trelm_pec.acerto_nota_fiscal a "
                               "on a.sequencial_nota_entrada = t.sequencial_nota_entrada where t.codigo_tipo_imposto = 9";
    executa("BEGIN trelm_pec.pkg_acerto.rateio_funrural_tributacao(:p_id_acerto); END;", Params().set("p_id_acerto", 200));
    EXPECT_EQ(lido(rateio), "J=600.01 P=400.00") << "in proportion to 30000 and 20000, the rounding on the last";

    // A cancelled document takes no part; running again replaces the rows.
    db().adminExec("update trelm_nfe.nota_fiscal f set situacao = 'C' from trelm_mat.nota_entrada n, trelm_pec.acerto_nota_fiscal a "
                   "where f.id_nota_fiscal = n.id_nota_fiscal and n.sequencial_nota_entrada = a.sequencial_nota_entrada "
                   "and a.id_acerto_nota_fiscal = 202");
    executa("BEGIN trelm_pec.pkg_acerto.rateio_funrural_tributacao(:p_id_acerto); END;", Params().set("p_id_acerto", 200));
    // The remaining invoice takes the whole amount, and the cancelled one loses the row it had
    // from the first run.
    EXPECT_EQ(lido(rateio), "J=1000.01");

    // The natural-person settlement's own invoice carries its whole Funrural.
    executa("BEGIN trelm_pec.pkg_acerto.rateio_funrural_tributacao(:p_id_acerto); END;", Params().set("p_id_acerto", 100));
    // J keeps its amount from settlement 200 while F is added for settlement 100, so a run
    // replaces just its own settlement's rows.
    EXPECT_EQ(lido(rateio), "F=1500 J=1000.01");
}

TEST_F(PkgAcerto, ClosingCheckNamesTheSettlementThatMayNotClose)
{
    const QString bloco = "BEGIN TRELM_PEC.PKG_ACERTO.valida_acerto(p_id_ordem_compra_gado => :p_id_ordem_compra_gado); END;";
    struct Caso { const char* preparo; int ordem; const char* mensagem; };
    // The preparations are not undone between cases. Settlement 100 is still negative when it is
    // closed, which is why that case proves closed ones are skipped. It is negative again when
    // reopened without an invoice, so the missing invoice is reported before the negative value.
    const Caso casos[] = {
        {"", 1, ""},
        {"", 3, ""},  // an order without settlements
        {"", 8, "Ordem de compra 8 não encontrada."},
        {"update trelm_pec.acerto set valor_liquido = -1234.5 where id_acerto = 100", 1,
         "O acerto 100 tem valor líquido negativo (-1.234,50) e não pode ser encerrado."},
        {"update trelm_pec.acerto set encerrado = 1 where id_acerto = 100", 1, ""},  // closed ones are not checked
        {"update trelm_pec.acerto set encerrado = 0, sequencial_nota_entrada = null where id_acerto = 100", 1,
         "O acerto 100 não tem nota fiscal de entrada gerada e não pode ser encerrado."},
        {"delete from trelm_pec.acerto_lote where id_acerto = 200", 2,
         "O acerto 200 não tem lote abatido vinculado e não pode ser encerrado."},
    };
    for (const auto& c : casos) {
        if (*c.preparo)
            db().adminExec(c.preparo);
        // erro() gives "" for a statement that succeeds, so an empty message in the table means
        // the order may close.
        EXPECT_EQ(erro(bloco, Params().set("p_id_ordem_compra_gado", c.ordem)), c.mensagem) << c.preparo;
    }
}

// Writes with four routines inside one open transaction. A commit hidden in one of them would show
// in the administrator's reading and would also survive the rollback.
TEST_F(PkgAcerto, NoRoutineCommits)
{
    // Without an explicit transaction the changes are visible to the administrator right after the
    // call, as the other tests rely on, and nothing could be told about commits.
    sessao().startTransaction();
    chama("calcular_fundepec", 100, 1);
    chama("calcular_tfsa", 500, 1, "p_sequencial_nota_entrada");
    chama("gera_acerto_nota_fiscal", 200, 201, "p_id_acerto", "p_id_acerto_nota_fiscal");
    executa("BEGIN trelm_pec.pkg_acerto.rateio_funrural_tributacao(:p_id_acerto); END;", Params().set("p_id_acerto", 100));
    EXPECT_EQ(lido("select valor_liquido from trelm_pec.acerto where id_acerto = 100"), "98500")
        << "another session sees nothing before the caller commits";
    sessao().rollback();
    EXPECT_EQ(acerto("valor_fundepec || ' ' || valor_liquido"), "0 98500");
    EXPECT_EQ(parcelas(), "59100/59100 39400/39400");
    // The three counts are joined as text, not added: no occurrence, no tax row, and the one
    // invoice that was there before, hence "0" + "0" + "1".
    EXPECT_EQ(lido("select count(*) from trelm_pec.ocorrencia_acerto") + lido("select count(*) from trelm_mat.tributacao_entrada")
                  + lido("select count(*) from trelm_mat.nota_entrada"),
              "001");
}
