// The smaller server routines the settlement windows and printouts call: amounts in words, tax
// numbers, working days, ledger accounts, document descriptions, the tax authority's answers,
// NF-e numbering, the outgoing return invoice's items and taxes, payables and receivables, the
// replication mode and the outside ERP's hook.

#include "tests/settlement_db/SettlementFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using trelm::test::SettlementTest;
using trelm::db::FieldType;
using trelm::db::Params;

namespace {

// Adds no helpers of its own. The base class loads the test data before each test, so numbers and
// rows created by one test do not reach the next.
class RotinasApoio : public SettlementTest {};

// Reads through a plain connection instead of the module's session, for the tests that need a
// second session. A failed query returns the server's error text, which then appears in the failed
// comparison.
std::string primeiro(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    // The value is copied into the string before the result is cleared, because PQgetvalue points
    // into memory that the result owns.
    std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : PQerrorMessage(c);
    PQclear(r);
    return v;
}

} // namespace

TEST_F(RotinasApoio, AmountsInWords)
{
    struct Caso { double valor; int indice; const char* portugues; const char* espanhol; };
    // The Portuguese joins depend on the last group: "e" before one below a hundred or a round
    // hundred (1001, 1500000), a comma before the others (1234, 1250000). Exact millions take
    // "de", a negative amount loses its sign, and the guarani drops its fraction. Spanish uses no
    // joining word between the groups.
    const Caso casos[] = {
        {0, 1, "zero reais", "cero reales"},
        {1, 1, "um real", "un real"},
        {0.01, 1, "um centavo", "un céntimo"},
        {21.5, 1, "vinte e um reais e cinquenta centavos", "veintiún reales con cincuenta céntimos"},
        {100, 1, "cem reais", "cien reales"},
        {115.3, 1, "cento e quinze reais e trinta centavos", "ciento quince reales con treinta céntimos"},
        {1001, 1, "mil e um reais", "mil un reales"},
        {1234.56, 1, "mil, duzentos e trinta e quatro reais e cinquenta e seis centavos",
         "mil doscientos treinta y cuatro reales con cincuenta y seis céntimos"},
        {21000, 1, "vinte e um mil reais", "veintiún mil reales"},
        {1500000, 1, "um milhão e quinhentos mil reais", "un millón quinientos mil reales"},
        {2000000, 1, "dois milhões de reais", "dos millones de reales"},
        {-7, 1, "sete reais", "siete reales"},
        {2.5, 2, "dois dólares e cinquenta centavos", "dos dólares con cincuenta céntimos"},
        {1250000.4, 3, "um milhão, duzentos e cinquenta mil guaranis", "un millón doscientos cincuenta mil guaraníes"},
    };
    for (const auto& c : casos) {
        Params p;
        // The index picks the currency: 1 the real, 2 the dollar, 3 the guarani. The same bound
        // values go to both languages, so one row checks the pair.
        p.set("VALOR", c.valor, FieldType::Float).set("INDICE", c.indice);
        EXPECT_EQ(valor("select TRELM.EXTENSO(:VALOR, :INDICE) from dual", p), c.portugues) << c.valor;
        EXPECT_EQ(valor("select TRELM.EXTENSO_ESPANHOL(:VALOR, :INDICE) from dual", p), c.espanhol) << c.valor;
    }
    EXPECT_EQ(valor("select TRELM.EXTENSO(12) from dual"), "doze reais") << "without an index: the real";
}

TEST_F(RotinasApoio, TaxNumbersAndDigits)
{
    struct Caso { const char* texto; const char* cnpj; const char* digitos; };
    // The two functions part ways on short numbers. 1222333000181 has 13 digits: the formatted
    // CNPJ gets its leading zero back, while the digits come out as they went in. Eleven digits
    // take the CPF mask, and a text without digits gives NULL in both, not an empty mask.
    const Caso casos[] = {
        {"11222333000181", "11.222.333/0001-81", "11222333000181"},
        {"11.222.333/0001-81", "11.222.333/0001-81", "11222333000181"},
        {"1222333000181", "01.222.333/0001-81", "1222333000181"},
        {"12345678909", "123.456.789-09", "12345678909"},
        {"ABC", "<null>", "<null>"},
    };
    for (const auto& c : casos) {
        Params p;
        // The text is bound as a string. Bound as a number, it could not carry the punctuation of
        // the second case.
        p.set("T", QString::fromUtf8(c.texto), FieldType::String);
        EXPECT_EQ(valor("select TRELM.FORMATA_CNPJ(:T) from dual", p), c.cnpj) << c.texto;
        EXPECT_EQ(valor("select TRELM.SO_NUMERO(:T) from dual", p), c.digitos) << c.texto;
    }
}

TEST_F(RotinasApoio, WorkingDayAndLeafAccounts)
{
    struct Caso { const char* data; const char* util; };
    // 13/03/2026 is a Friday. The Saturday and the Sunday after it both move forward to Monday the
    // 16th, and a working day stays as it is.
    const Caso casos[] = {{"13/03/2026", "13/03/2026"}, {"14/03/2026", "16/03/2026"}, {"15/03/2026", "16/03/2026"},
                          {"16/03/2026", "16/03/2026"}};
    for (const auto& c : casos) {
        Params p;
        p.set("DATA", c.data, FieldType::String);
        // The date goes in and comes back through an explicit format, so the result does not
        // depend on the session's date settings.
        EXPECT_EQ(valor("select to_char(TRELM_FIN.PKG_FINANCEIRO.DIA_UTIL(1, to_date(:DATA, 'DD/MM/YYYY')), 'DD/MM/YYYY') from dual", p),
                  c.util)
            << c.data;
    }

    // Account 3000 is the parent of one account in company 1 and one in company 2, so the answer
    // differs with and without the company.
    db().adminExec("insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, conta_pai, descricao) values "
                   "(1, 1, 3000, null, 'DESPESAS'), (2, 1, 3001, 3000, 'FRETES'), (3, 2, 3002, 3000, 'FRETES 2')");
    // The function returns the number of children and not a flag: 2 over both companies, 1 for
    // company 1 alone, and 0 for a leaf.
    EXPECT_EQ(valor("select TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(3000) from dual"), "2");
    EXPECT_EQ(valor("select TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(3000, 1) from dual"), "1");
    EXPECT_EQ(valor("select TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(3001) from dual"), "0");
}

TEST_F(RotinasApoio, DocumentDescriptionsAndLegend)
{
    struct Caso { const char* sql; const char* esperado; };
    // Unknown codes are treated differently: a document status such as 'X' falls back to
    // "Processamento", while an unknown form of issue gives NULL.
    const Caso casos[] = {
        {"select TRELM_NFE.DESCRICAO_SITUACAO('A', 'NF') from dual", "Autorizada"},
        {"select TRELM_NFE.DESCRICAO_SITUACAO('G', 'NF') from dual", "Denegada"},
        {"select TRELM_NFE.DESCRICAO_SITUACAO('X', 'NF') from dual", "Processamento"},
        {"select TRELM_NFE.DESCRICAO_SITUACAO('F', 'NE') from dual", "Faturada"},
        {"select TRELM_NFE.DESCRICAO_SITUACAO('C', 'NS') from dual", "Cancelada"},
        {"select TRELM_NFE.DESCRICAO_FORMA_EMISSAO(1) from dual", "Normal"},
        {"select TRELM_NFE.DESCRICAO_FORMA_EMISSAO(7) from dual", "Contingência SVC-RS"},
        {"select TRELM_NFE.DESCRICAO_FORMA_EMISSAO(8) from dual", "<null>"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(valor(c.sql), c.esperado) << c.sql;

    struct Legenda { const char* codigo; const char* legenda; const char* cor; };
    const Legenda legendas[] = {{"D", "* Não Emitidas", "clWindowText"}, {"A", "* Emitidas", "clBlue"},
                                {"C", "* Canceladas", "clRed"}, {"R", "* Denegadas", "clMaroon"}};
    for (const auto& l : legendas) {
        Params p;
        // SITUACAO goes in as the one-letter code and comes back as the caption, overwriting the
        // bound value. The parameters are therefore built anew for each legend.
        p.setInOut("SITUACAO", l.codigo, FieldType::String).setOut("COR_LABEL", FieldType::String);
        // executaSaida takes p by non-const reference so that the OUT values reach it. executa
        // would take it as const and leave nothing to read afterwards.
        executaSaida("BEGIN TRELM_NFE.DESCRICAO_SITUACAO_TELAS(:SITUACAO, :COR_LABEL); END;", p);
        EXPECT_EQ(p.value("SITUACAO").toString().toStdString(), l.legenda);
        EXPECT_EQ(p.value("COR_LABEL").toString().toStdString(), l.cor);
    }
}

TEST_F(RotinasApoio, TaxAuthorityAnswersPerKeyWithNoBreakSpaces)
{
    // Key 5 is left out on purpose, to get the answer for a key that was not found. Key 4 has no
    // status, just a text of its own, which must come back as stored.
    db().adminExec("insert into trelm_fis.mde_consulta_chave (chave, situacao, retorno) values "
                   "('1', 'AUTORIZADA', null), ('2', 'CANCELADA', null), ('3', 'CONSULTADA', null), ('4', null, 'Resposta própria')");
    // The two longer answers are written with U+00A0 between the words. A search text with
    // ordinary spaces would not match them, although both look the same on the screen.
    const QString nb = QString(QChar(0x00A0));
    const QString consultada = QStringLiteral("foi consultada 1 vezes em menos de 180 segundos").replace(' ', nb);
    const QString naoEncontrada = QStringLiteral("não foi encontrada").replace(' ', nb);
    struct Caso { const char* chave; QString procura; };
    const Caso casos[] = {{"1", "AUTORIZADA"}, {"2", "CANCELADA"}, {"3", consultada}, {"4", "Resposta própria"},
                          {"5", naoEncontrada}};
    for (const auto& c : casos) {
        Params p;
        p.set("pn_cod_empresa", 1).set("pv_tipo_consulta", "NFE", FieldType::String).set("pv_chave", c.chave, FieldType::String);
        const QString r = QString::fromStdString(
            valor("select trelm_fis.pkg_mde.fn_situacao_chave(pn_cod_empresa => :pn_cod_empresa, pv_tipo_consulta => "
                  ":pv_tipo_consulta, pv_chave => :pv_chave) vv_retorno from dual", p));
        // The search looks for a part of the answer, so text around it does not matter. A failure
        // prints the whole answer.
        EXPECT_TRUE(r.contains(c.procura)) << c.chave << ": " << r.toStdString();
    }
}

TEST_F(RotinasApoio, NfeNumbersRunPerCompanyAndSeries)
{
    // Gives series 2 a last number of 41, so that the first number asked for in that series is 42.
    db().adminExec("insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie) values (1, 1, 41, 2)");
    struct Caso { const char* sql; const char* numero; };
    // Asking for a number uses it up, so the cases depend on their order: 'NE' takes 124 and 125,
    // and 'NS' goes on with 126 because both kinds share series 1. Series 7 has no earlier invoice
    // and starts at 1.
    const Caso casos[] = {
        {"select TRELM_MAT.GERAR_NUMERO_NFE(1, 'NE') NUMERO_NOTA from dual", "124"},  // after own invoice 123 of series 1
        {"select TRELM_MAT.GERAR_NUMERO_NFE(1, 'NE') NUMERO_NOTA from dual", "125"},
        {"select TRELM_MAT.GERAR_NUMERO_NFE(1, 'NS') NUMERO_NOTA from dual", "126"},  // the same series 1
        {"select TRELM_MAT.GERAR_NUMERO_NFE(1, 'DEM') NUMERO_NOTA from dual", "42"},  // series 2, after outgoing 41
        {"select TRELM_MAT.GERAR_NUMERO_NFE(1, 'NS', '7', 'NFE') NUMERO_NOTA from dual", "1"},
        {"select TRELM_MAT.GERAR_NUMERO_NFE(2, 'NE') NUMERO_NOTA from dual", "1"},  // no parameters: the kind's own row
    };
    // The query runs once per case. Evaluating it a second time, for instance in the failure
    // message, would take another number and shift the cases after it.
    for (const auto& c : casos)
        EXPECT_EQ(valor(c.sql), c.numero) << c.sql;
}

// The first session holds its number in an open transaction. The second has to wait for it and
// then count on from 124, where otherwise both would read the same last number.
TEST_F(RotinasApoio, TwoSessionsAskingAtOnceGetDifferentNumbers)
{
    // Both sessions are separate connections, since a wait between two callers cannot be shown on
    // the module's single session.
    PGconn* a = db().connect();
    PGconn* b = db().connect();
    // Outside a transaction the first request would be committed at once, and the second session
    // would have nothing to wait for.
    PQclear(PQexec(a, "begin"));
    const std::string primeiroNumero = primeiro(a, "select trelm_mat.gerar_numero_nfe(1, 'NE')");
    std::string segundoNumero;
    // The request blocks until the first session commits, so it needs a thread of its own. That
    // thread works on connection b while the main one stays on a, as a libpq connection must not
    // be used by two threads at once.
    std::thread outra([&] { segundoNumero = primeiro(b, "select trelm_mat.gerar_numero_nfe(1, 'NE')"); });
    // Gives the other thread time to send its request. Without the pause, an empty answer might
    // merely mean that it had not asked yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(segundoNumero.empty()) << "the second session waits for the first";
    // The commit has to come before the join: the thread is waiting for this transaction, and
    // joining first would block the test for good.
    PQclear(PQexec(a, "commit"));
    outra.join();
    EXPECT_EQ(primeiroNumero, "124");
    EXPECT_EQ(segundoNumero, "125");
    PQfinish(a);
    PQfinish(b);
}

TEST_F(RotinasApoio, OutgoingReturnInvoiceItemsAndTaxes)
{
    // Items 1 and 3 have no total, so quantity times unit price has to stand in: 2 x 450.5 = 901
    // and 1 x 10 = 10. Item 2 brings its 99.5 along.
    db().adminExec("insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, frete, desconto_valor) "
                   "values (7, 1, 10, 2, 50, 20);"
                   "insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, quantidade, "
                   "valor_unitario, valor_total, codigo_natureza_operacao, aliquota_icms_nfe) values "
                   "(1, 7, 2, 450.5, null, 5101, 12), (2, 7, 1, 99.5, 99.5, 5101, 12), (3, 7, 1, 10, null, 5949, 0)");
    executa("BEGIN trelm_mat.pkg_nota_saida.atualizar_item_nota_servico(1, :N); END;", Params().set("N", 7));
    // 901 + 99.50 + 10 = 1010.50 for the products. With 50 freight added and 20 discount taken
    // off, the invoice comes to 1040.50.
    EXPECT_EQ(lido("select total_produtos || ' ' || valor_total from trelm_mat.nota_saida where sequencial_nota_saida = 7"),
              "1010.50 1040.50");
    Params p;
    p.set("SEQUENCIAL_NOTA_SAIDA", 7);
    executa("BEGIN trelm_fis.pkg_tributacao_saida.gera_tributacao_devolucao_gado(:SEQUENCIAL_NOTA_SAIDA); END;", p);
    // Run twice on purpose: a second run that added rows instead of replacing them would show
    // doubled entries below.
    executa("BEGIN trelm_fis.pkg_tributacao_saida.gera_tributacao_devolucao_gado(:SEQUENCIAL_NOTA_SAIDA); END;", p);
    // Items are grouped by operation code. Items 1 and 2 share 5101: 901.00 + 99.50 = 1000.50, and
    // 12 percent of it is 120.06. Item 3 has a zero rate, so it stands as type 3 with its base of
    // 10.00 and no tax.
    EXPECT_EQ(lido("select string_agg(codigo_natureza_operacao || ':' || codigo_tipo_tributacao || ':' || base_calculo || ':' || "
                   "imposto_debitado, ' ' order by codigo_natureza_operacao) from trelm_fis.tributacao_saida"),
              "5101:1:1000.50:120.06 5949:3:10.00:0");
}

TEST_F(RotinasApoio, PayablesAndReceivablesOfAdvances)
{
    // Three states of a receivable: 1 is partly received and open, 2 was settled on 01/01/2026
    // without a received amount, and 3 received more than its value.
    db().adminExec("insert into trelm_mat.vencimentos_nota (id_vencimentos_nota, sequencial_titulo_pagar, valor_pago) "
                   "values (1, 77, 100), (2, 77, 50.25);"
                   "insert into trelm_fin.titulo_receber (sequencial_titulo_receber, valor, abatimento, valor_recebido, data_baixa) values "
                   "(1, 1000, 100, 300, null), (2, 1000, 0, null, to_date('01/01/2026', 'DD/MM/YYYY')), "
                   "(3, 500, 0, 600, null)");
    struct Caso { const char* sql; const char* esperado; };
    // Receivable 1 leaves 1000 - 100 - 300 = 600 open. Receivable 2 is open in full the day before
    // it was settled and closed afterwards, so the date argument counts. Receivable 3 would give
    // 500 - 600 = -100 and is held at 0. A settled one without a received amount counts as
    // received in full, and an unknown one as 0.
    const Caso casos[] = {
        {"select TRELM_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(77) from dual", "150.25"},
        {"select TRELM_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(78) from dual", "0"},
        {"select TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(1, SYSDATE) from dual", "600"},
        {"select TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(2, SYSDATE) from dual", "0"},
        {"select TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(2, to_date('31/12/2025', 'DD/MM/YYYY')) from dual", "1000"},
        {"select TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(3, SYSDATE) from dual", "0"},
        {"select TRELM_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL(1) from dual", "300"},
        {"select TRELM_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL(2) from dual", "1000"},
        {"select TRELM_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL(9) from dual", "0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(valor(c.sql), c.esperado) << c.sql;
}

TEST_F(RotinasApoio, ReplicationModeIsASessionSetting)
{
    // The function returns a boolean, so the query turns it into 1 or 0 and the comparison does
    // not depend on how the session shows booleans.
    const QString modo = "select case when trelm__pkg_rpl.replication_mode() then 1 else 0 end from dual";
    EXPECT_EQ(valor(modo), "0");
    executa("BEGIN TRELM.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    EXPECT_EQ(valor(modo), "1");
    PGconn* outra = db().connect();
    // "f" is the server's own text for false, because this connection bypasses the session and its
    // conversion of values.
    EXPECT_EQ(primeiro(outra, "select trelm__pkg_rpl.replication_mode()"), "f") << "another session is not affected";
    PQfinish(outra);
    executa("BEGIN TRELM.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    EXPECT_EQ(valor(modo), "0");
}

TEST_F(RotinasApoio, OutsideErpHookRecordsItsCallsAndFailsOnDemand)
{
    // The notes are stored as 31 and then 30, but the hook records "30,31", so it sorts them
    // itself. Both successful calls record the same list, so a call does not use it up.
    executa("insert into trelm.clausula_in (chave, numero) values (2, 31)");
    executa("insert into trelm.clausula_in (chave, numero) values (2, 30)");
    const QString gancho = "BEGIN TRELM_MAT.PKG_ERP_EXTERNO.ACERTO_PECUARISTA(:chave, :operacao); END;";
    executa(gancho, Params().set("chave", "100", FieldType::String).set("operacao", "I", FieldType::String));
    // A failure is planned for one pair of key and operation. 'I' on 100 and 'D' on 200 share one
    // half of that pair each, and both must still pass.
    db().adminExec("insert into trelm_mat.erp_externo_falha (chave, operacao, mensagem) values "
                   "('100', 'D', 'Título do acerto já integrado no ERP.')");
    EXPECT_EQ(erro(gancho, Params().set("chave", "100", FieldType::String).set("operacao", "D", FieldType::String)),
              "Título do acerto já integrado no ERP.");
    executa(gancho, Params().set("chave", "200", FieldType::String).set("operacao", "D", FieldType::String));
    // The coalesce matters because string_agg skips NULL values: a call recorded without notes
    // would otherwise vanish from the text instead of showing as "-".
    EXPECT_EQ(lido("select string_agg(chave || ':' || operacao || ':' || coalesce(notas, '-'), ' ' order by id_chamada) "
                   "from trelm_mat.erp_externo_chamada"),
              "100:I:30,31 200:D:30,31")
        << "the failed call leaves no record";
}
