// The slip printing window's title queries on the real server: both texts with each section,
// the values the database works out (due date, value by option, julian date, protest date,
// abatement from instructions with a decimal comma), and the parameter queries.
#include "SlipDbFixture.h"

#include "bank_slips/ConsultasBoleto.h"
#include "bank_slips/LinhaBoleto.h"
#include "framework/trelm/U_TRELM.h"

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::bank_slips;

namespace {

// Runs the query texts on the server against titles inserted for the test. The keys to print come
// from two lists, 10 for titles and 9 for outgoing notes, and abre() picks which of the two a
// query reads.
class ConsultaTitulosBoletoTest : public test::SlipDatabase1Test {
protected:
    void SetUp() override
    {
        SlipDatabase1Test::SetUp();
        test::insereTitulosBoleto(db());
        // Both lists start empty, so the rows a query returns come from the keys the test itself
        // inserts.
        LimpaClausulaIn(10);
        LimpaClausulaIn(9);
    }

    // Runs one of the slip texts: notas selects by note instead of by title, opcao is the value
    // option, and base is the date that option 2 updates the value to.
    db::Result abre(const QString& texto, bool notas, int opcao, const QDate& base = QDate(2027, 1, 4))
    {
        // Both sections are switched off first, and then the wanted one is switched on. In the
        // opposite order the second call would switch it off again, and the text would be left
        // with neither selection.
        QString sql = AlternaTrechosSQL(texto, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
        sql = AlternaTrechosSQL(sql, {notas ? QStringLiteral("CRITERIO-01") : QStringLiteral("CRITERIO-00")}, true);
        // The order makes row 0 predictable: when selecting by title it is the lowest title key,
        // which is title 1 in these tests.
        sql += notas ? QStringLiteral(" ORDER BY t.nota_saida, t.sequencial_titulo_receber ")
                     : QStringLiteral(" ORDER BY t.sequencial_titulo_receber ");
        return sessao().execute(sql,
                                db::Params()
                                    .set("DATA_BASE", QDateTime(base, QTime(0, 0)), db::FieldType::DateTime)
                                    .set("OPCAO_VALOR", opcao, db::FieldType::Integer));
    }
};

TEST_F(ConsultaTitulosBoletoTest, BothTextsWithEachSection)
{
    // Three titles go into list 10, of which the laser text returns two and the single slip text
    // one. Key 900 in list 9 is the note.
    for (int t : {1, 2, 3})
        InsereClausulaIn(10, double(t));
    InsereClausulaIn(9, 900.0);

    // Titles of key 10: the one of a "CA" species is left out; the one without a note comes in
    // the first text only.
    const db::Result laser = abre(SqlBoletoLaser(), false, 0);
    ASSERT_EQ(laser.rowCount(), 2);
    const LinhaBoleto l = LinhaBoleto::daConsulta(laser, 0);
    EXPECT_EQ(l.texto("NUMERO_TITULO"), "4711");
    EXPECT_EQ(l.texto("NUMERO_TITULO_BANCO"), "");
    EXPECT_EQ(l.data("DATA_VENCIMENTO"), QDate(2026, 12, 20)); // the original due date ("O")
    // The same due date as day, month and two-digit year: 20/12/26.
    EXPECT_EQ(l.texto("DATA_VENCIMENTO_HSBC"), "201226");
    EXPECT_EQ(l.numero("VALOR"), 101);
    EXPECT_EQ(l.numero("VALOR_MULTA"), 2.02);
    EXPECT_EQ(l.numero("VALOR_DESCONTO"), 2.02);
    // Five days after the original due date of 20/12/2026.
    EXPECT_EQ(l.texto("DATA_PROTESTO"), "25/12/2026");
    // Day of the year in three digits, then the last digit of the year: 20 December 2026 is day
    // 354, which gives 354 and 6.
    EXPECT_EQ(l.texto("VENCIMENTO_JULIANO"), "3546");
    EXPECT_DOUBLE_EQ(l.numero("DESCONTO_ABATIMENTO"), 13.25); // 15,5 - 2,25; the one bank 341 does not take is left out
    EXPECT_EQ(l.texto("PARCELA"), "002");
    // Digits alone in this text; the single slip text below returns the same number with its
    // punctuation.
    EXPECT_EQ(l.texto("CNPJ_CLIENTE"), "12345678000190");
    EXPECT_EQ(l.texto("ENDERECO"), "RUA COBRANCA");
    EXPECT_EQ(l.texto("CEP"), "79002000");
    EXPECT_EQ(l.texto("CIDADE"), "CAMPO GRANDE");
    EXPECT_EQ(l.texto("CODIGO_CLIENTE_REPRESENTANTE"), "1500/32");
    EXPECT_EQ(l.texto("CONTA_CORRENTE_DEFAULT"), "12345");
    EXPECT_EQ(l.texto("CIP"), "000");
    EXPECT_EQ(l.texto("BOLETO_RESPONSABILIDADE"), "B");
    EXPECT_EQ(l.texto("CODIGO_CEDENTE_FORMATADO"), "");
    EXPECT_EQ(l.texto("SACADOR_AVALISTA_CNPJ"), "11.222.333/0001-44");
    EXPECT_EQ(l.texto("ENDERECO_CEDENTE"), "ROD BR 163, 1000 DISTRITO");

    const db::Result avulsa = abre(SqlBoletoAvulso(), false, 0);
    ASSERT_EQ(avulsa.rowCount(), 1);
    EXPECT_EQ(LinhaBoleto::daConsulta(avulsa).texto("CNPJ_CLIENTE"), "12.345.678/0001-90");
    // The same title 1 gives 100 more here than the 13.25 of the laser text, so the two texts do
    // not select the abatement instructions alike. A change to one must not be copied to the other
    // unseen.
    EXPECT_DOUBLE_EQ(LinhaBoleto::daConsulta(avulsa).numero("DESCONTO_ABATIMENTO"), 113.25);

    // Notes of key 9.
    EXPECT_EQ(abre(SqlBoletoLaser(), true, 0).rowCount(), 1);
    EXPECT_EQ(abre(SqlBoletoAvulso(), true, 0).rowCount(), 1);

    // Value option 2: the base date is the due date, the value is updated to it.
    const LinhaBoleto a = LinhaBoleto::daConsulta(abre(SqlBoletoLaser(), false, 2), 0);
    EXPECT_EQ(a.data("DATA_VENCIMENTO"), QDate(2027, 1, 4));
    // 4 January 2027 is day 004 of a year ending in 7. The code follows the base date here, not
    // the original due date.
    EXPECT_EQ(a.texto("VENCIMENTO_JULIANO"), "0047");
    // Compared loosely, since the point is that charges were added up to the base date. Option 1,
    // next, keeps the open value of 101.
    EXPECT_GT(a.numero("VALOR"), 101);
    const LinhaBoleto aberto = LinhaBoleto::daConsulta(abre(SqlBoletoLaser(), false, 1), 0);
    EXPECT_EQ(aberto.numero("VALOR"), 101);
}

TEST_F(ConsultaTitulosBoletoTest, ThePayeeCodeIsTheBanksOnlyWhenTheBankNumbersItsSlips)
{
    // Title 1 is bank 341's, on account 21: the bank and the account hold different payee codes.
    db().adminExec("update trelm_fin.banco set codigo_empresa_banco = '7777777', digito_empresa_banco = '7' where codigo_banco = 341;"
                   "update trelm_fin.conta_corrente set codigo_cedente = '1234567', digito_cedente = '8' where sequencial_conta_corrente = 21");
    InsereClausulaIn(10, 1.0);
    // A null numbering type behaves like "C": both take the account's code 1234567 and digit 8.
    // With "B" the bank's 7777777 and 7 are used.
    const struct {
        const char* tipo; // null: the bank has no numbering type
        const char* codigo;
        const char* digito;
    } casos[] = {{nullptr, "1234567", "8"}, {"B", "7777777", "7"}, {"C", "1234567", "8"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo ? c.tipo : "null");
        // Null is written bare and a type in quotes; a quoted 'null' would be stored as text and
        // the first case would test something else.
        db().adminExec(std::string("update trelm_fin.banco set tipo_numeracao_boleto = ") +
                       (c.tipo ? std::string("'") + c.tipo + "'" : std::string("null")) + " where codigo_banco = 341");
        // Both texts have to apply the same rule, so a change in one needs its counterpart in the
        // other.
        for (const QString& texto : {SqlBoletoLaser(), SqlBoletoAvulso()}) {
            const LinhaBoleto l = LinhaBoleto::daConsulta(abre(texto, false, 0));
            EXPECT_EQ(l.texto("CODIGO_CEDENTE"), c.codigo);
            EXPECT_EQ(l.texto("DIGITO_CEDENTE"), c.digito);
            // Four zeros, the code and the digit run together: "000012345678" for the account's
            // code, "000077777777" for the bank's.
            EXPECT_EQ(l.texto("CODIGO_CEDENTE_FORMATADO"), QStringLiteral("0000") + c.codigo + c.digito);
        }
    }
}

TEST_F(ConsultaTitulosBoletoTest, TheServiceRegistersThePayersStreetWithItsNumber)
{
    // Ties the postal code 79000-000 to a second city, DOURADOS, so that the case without a
    // billing address also shows where the city name comes from.
    db().adminExec("insert into trelm_fin.cidade (id_cidade, codigo_cidade, descricao, uf) values (2, 5003702, 'DOURADOS', 'MS');"
                   "insert into trelm_fin.cep (cep, codigo_cidade) values ('79000-000', 2);");
    struct Caso {
        const char* nome;
        const char* cobranca; // endereco_cobranca, numero_cobranca
        const char* endereco, *bairro, *cep, *cidade;
    };
    // The address switches as a whole: without a billing street, district, postal code and city
    // also come from the customer's main address. A billing street without a number gets no
    // trailing comma, and does not borrow the 10 of RUA A.
    const Caso casos[] = {
        {"billing address and number", "'RUA COBRANCA', '55'", "RUA COBRANCA, 55", "VILA", "79002000", "CAMPO GRANDE"},
        {"billing address only", "'RUA COBRANCA', null", "RUA COBRANCA", "VILA", "79002000", "CAMPO GRANDE"},
        {"no billing address", "null, null", "RUA A, 10", "CENTRO", "79000000", "DOURADOS"},
    };
    for (const Caso& c : casos) {
        // Assigns both columns from one select, which lets a case hold any mix of texts and nulls.
        // Without a where clause it sets the pair on the whole table.
        db().adminExec(std::string("update trelm_fin.cliente set (endereco_cobranca, numero_cobranca) = (select ") + c.cobranca + ")");
        const LinhaBoleto l = LinhaBoleto::daConsulta(
            sessao().execute(SqlParametrosPlugBoleto(), db::Params()
                                                            .set("DATA_BASE", QDateTime(QDate(2027, 1, 4), QTime()))
                                                            .set("OPCAO_VALOR", 0)
                                                            .set("TITULO_RECEBER", 1)));
        EXPECT_EQ(l.texto("ENDERECO"), c.endereco) << c.nome;
        EXPECT_EQ(l.texto("BAIRRO"), c.bairro) << c.nome;
        EXPECT_EQ(l.texto("CEP"), c.cep) << c.nome;
        EXPECT_EQ(l.texto("CIDADE"), c.cidade) << c.nome;
        EXPECT_EQ(l.texto("UF"), "MS") << c.nome;
    }
    // A title of a species other than "CO": the slip dialog's query has it, the complementary one's not.
    db().adminExec("update trelm_fin.titulo_receber set id_especie_cobranca = 4 where sequencial_titulo_receber = 1");
    // A null QTime beside a valid date makes QDateTime start at midnight, so the base date is the
    // same moment that abre() passes.
    const db::Params p = db::Params().set("DATA_BASE", QDateTime(QDate(2027, 1, 4), QTime())).set("OPCAO_VALOR", 0).set("TITULO_RECEBER", 1);
    EXPECT_EQ(sessao().execute(SqlParametrosPlugBoleto(), p).rowCount(), 1);
    EXPECT_EQ(sessao().execute(SqlParametrosPlugBoleto(true), p).rowCount(), 0);
    // Puts back species 3 for the slip window's text, whose selection also depends on the species.
    db().adminExec("update trelm_fin.titulo_receber set id_especie_cobranca = 3 where sequencial_titulo_receber = 1");
    // The slip window's own text keeps its columns.
    InsereClausulaIn(10, 1.0);
    // The last case left the customer without a billing address, so this is the main street. The
    // number 10 is kept out of this column, whereas the service's query joins it as "RUA A, 10".
    EXPECT_EQ(LinhaBoleto::daConsulta(abre(SqlBoletoLaser(), false, 0), 0).texto("ENDERECO"), "RUA A");
}

// A title linked to its order alone registers the order's invoice, once; the correspondent
// account's payment place is its agency's bank's.
TEST_F(ConsultaTitulosBoletoTest, TheServiceFindsTheInvoiceThroughTheOrder)
{
    // Notes 900 and 901 both belong to order 800, and the title's direct link to a note is
    // cleared. What is left is the way through the order, which leads to two notes.
    db().adminExec("update trelm_fin.banco set numero_documento_boleto = 'N', local_pagamento = 'PAGAVEL NO ITAU' where codigo_banco = 341;"
                   "update trelm_fin.banco set local_pagamento = 'PAGAVEL NO BRADESCO' where codigo_banco = 237;"
                   "update trelm_mat.nota_saida set sequencial_pedido = 800 where sequencial_nota_saida = 900;"
                   "insert into trelm_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, sequencial_pedido)"
                   "  values (901, 4712, 1, 800);"
                   "update trelm_fin.relacionamento_titulo_receber set sequencial_nota_saida = null where sequencial_titulo_receber = 1;"
                   // The correspondent account names bank 341 but belongs to an agency of 237.
                   "update trelm_fin.conta_corrente set codigo_banco = 341 where sequencial_conta_corrente = 11;"
                   "update trelm_fin.titulo_receber set seq_conta_correspondente = 11 where sequencial_titulo_receber = 1;");
    const db::Result r = sessao().execute(
        SqlParametrosPlugBoleto(),
        db::Params().set("DATA_BASE", QDateTime(QDate(2027, 1, 4), QTime())).set("OPCAO_VALOR", 0).set("TITULO_RECEBER", 1));
    // One row in spite of the two notes: a plain join through the order would give two and
    // register the title twice. The note with the lower key, 900, is the one taken.
    ASSERT_EQ(r.rowCount(), 1);
    const LinhaBoleto l = LinhaBoleto::daConsulta(r);
    EXPECT_EQ(l.texto("NOTA_SAIDA"), "4711");
    EXPECT_EQ(l.texto("SEQUENCIAL_NOTA_SAIDA"), "900");
    EXPECT_EQ(l.texto("NUMERO_TITULO"), "4711");
    EXPECT_EQ(l.texto("NUMERO_DOCUMENTO"), "4711");
    // Account 11 names bank 341, whose text is PAGAVEL NO ITAU. The bank of its agency, 237,
    // decides instead.
    EXPECT_EQ(l.texto("LOCAL_PAGAMENTO"), "PAGAVEL NO BRADESCO");
}

TEST_F(ConsultaTitulosBoletoTest, ParameterAgencyAndObservationQueries)
{
    // Account 21 gets its own observation and the flags that put it to use, while the bank text
    // goes on all banks. The two sources can then be told apart in the results.
    db().adminExec("update trelm_fin.conta_corrente set posto_agencia = '07', utiliza_observacao_boleto = 1,"
                   " observacao_boleto = 'Texto da conta.', gerar_obs_padrao_variaveis = 1 where sequencial_conta_corrente = 21;"
                   "update trelm_fin.banco set observacao_boleto = 'Texto do banco.'");
    const db::Result ag = sessao().execute(SqlAgenciaBoleto(), db::Params().set("SEQ_CONTA_CORRENTE", 21).set("SEQ_CONTA_CORRESPONDENTE", 11));
    const LinhaBoleto a = LinhaBoleto::daConsulta(ag);
    EXPECT_EQ(a.texto("CODIGO_AGENCIA_DEFAULT"), "0457");
    EXPECT_EQ(a.texto("CODIGO_AGENCIA_CORRESPONDENTE"), "1234");
    EXPECT_EQ(a.texto("NUMERO_CONTA_CORRESPONDENTE"), "98765");
    EXPECT_EQ(a.texto("POSTO_AGENCIA"), "07");
    // Reads the observation for a bank and account pair; both keys are needed, because either of
    // the two can supply the text.
    const auto obs = [&](int banco, int conta) {
        return LinhaBoleto::daConsulta(
            sessao().execute(SqlObservacaoBanco(), db::Params().set("BANCO", banco).set("SEQUENCIAL_CONTA_CORRENTE", conta)));
    };
    // Account 21 has utiliza_observacao_boleto on, so its text wins over the bank's. Account 11
    // has no such setting and falls back to the bank's text, with the variables flag read as 0.
    EXPECT_EQ(obs(341, 21).texto("OBSERVACAO_BOLETO"), "Texto da conta.");
    EXPECT_EQ(obs(341, 21).numero("GERAR_OBS_PADRAO_VARIAVEIS"), 1);
    EXPECT_EQ(obs(237, 11).texto("OBSERVACAO_BOLETO"), "Texto do banco.");
    EXPECT_EQ(obs(237, 11).numero("GERAR_OBS_PADRAO_VARIAVEIS"), 0);
    // Checks that the server accepts these three texts with the company as their parameter. What
    // they return is not looked at.
    for (const QString& sql : {SqlParametrosVendas(), SqlParametrosFinanceiro(), SqlDadosCedente()})
        EXPECT_NO_THROW(sessao().execute(sql, db::Params().set("CODIGO_EMPRESA", 1)));
}

} // namespace
