// The browse's statement against its former text (the joined texts written with ||): over
// generated notes of every kind of client address and e-document creation, with and without
// each part, both give the same rows in the same order.
#include "tests/sales_invoices/NotaAvulsaFixture.h"

#include "platform/db/Session.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using NotaAvulsaConsultaTest = NotaAvulsaTest;

// Builds data covering the missing-part cases, runs the current statement and a textually rebuilt
// older one in the same session with the same parameters, then compares the two results cell by
// cell. The older text is derived from the current one by substitution, so any other change to the
// statement reaches both sides and only the joined texts are under test.
TEST_F(NotaAvulsaConsultaTest, OsTextosUnidosDaoOMesmoQueAConcatenacao)
{
    // The differing moduli mix the gaps: g = 4 has a creation date but no user, g = 5 a user but
    // no date, g = 20 neither, and g = 7 no e-document at all. Clients cycle by six: g = 1 to 4
    // take 901 to 904, g = 5 takes 10, g = 6 none.
    db().adminExec(
        "insert into trelm_fin.cliente (codigo_cliente, razao_social, estado, endereco, numero) values"
        " (901, 'SO ENDERECO', 'GO', 'RUA A', null), (902, 'SO NUMERO', 'GO', null, '15'),"
        " (903, 'SEM ENDERECO', 'GO', null, null), (904, 'COMPLETO', 'GO', 'AV B', 'S/N');"
        "insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, situacao, emitente, forma_emissao,"
        "                                   usuario_criacao, data_criacao)"
        " select 9000 + g, 1, 'NFe', case when g % 3 = 0 then null else 'A' end, g % 2, 1 + g % 4,"
        "        case when g % 4 = 0 then null else 'USUARIO' end,"
        "        case when g % 5 = 0 then null else timestamp '2026-03-02 08:30' + g * interval '1 hour' end"
        "   from generate_series(1, 40) g;"
        "insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie,"
        "                                  data_emissao, codigo_cliente, codigo_indice, sequencial_categoria_pedido,"
        "                                  situacao, nota_manual, id_nota_fiscal)"
        " select 9000 + g, 1, 'M', 9000 + g, 'NFe', '1', timestamp '2026-03-01' + (g % 9) * interval '1 day',"
        "        case g % 6 when 0 then null when 5 then 10 else 900 + g % 6 end, 1, 1,"
        "        case g % 5 when 0 then null when 1 then 'I' when 2 then 'C' when 3 then 'G' else 'R' end, g % 2,"
        "        case when g % 7 = 0 then null else 9000 + g end"
        "   from generate_series(1, 40) g;");
    // Key 0 is emptied first so that it holds exactly the seven letters inserted next.
    sessao().execute(QStringLiteral("DELETE TRELM.CLAUSULA_IN WHERE CHAVE = 0"));
    for (const char* letra : {"P", "D", "G", "I", "C", "R", "F"})
        sessao().execute(QStringLiteral("INSERT INTO TRELM.CLAUSULA_IN ( CHAVE , CARACTER ) VALUES ( 0 , :L )"),
                         db::Params().set(QStringLiteral("L"), QString::fromLatin1(letra)));

    const QString atual = sales_invoices::SqlNotaSaida().join(QLatin1Char('\n'));
    QString anterior = atual;
    anterior.replace(QStringLiteral("CONCAT(CONCAT(C.ENDERECO, ' '), C.NUMERO)"), QStringLiteral("C.ENDERECO || ' ' || C.NUMERO"));
    anterior.replace(QStringLiteral("CONCAT(CONCAT(NF.USUARIO_CRIACAO, ' '), TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI'))"),
                     QStringLiteral("NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI')"));
    // Each substitution brings two operators, hence 4. A fragment reworded in the statement would
    // no longer match, replace would silently do nothing, and the statement would be compared with
    // itself.
    ASSERT_EQ(anterior.count(QStringLiteral("||")), 4) << "the former text rebuilt";

    db::Params p;
    p.set(QStringLiteral("EMPRESA"), 1);
    p.set(QStringLiteral("DATA_INICIAL"), QDateTime(QDate(2026, 1, 1), QTime()));
    p.set(QStringLiteral("DATA_FINAL"), QDateTime(QDate(2026, 3, 31), QTime()));
    const db::Result novo = sessao().execute(atual, p);
    const db::Result velho = sessao().execute(anterior, p);
    // Strictly more than the 40 generated notes, so at least one further row must be listed too.
    ASSERT_GT(novo.rowCount(), 40);
    // Equal sizes are asserted first because the loop indexes both results with the bounds of the
    // new one.
    ASSERT_EQ(novo.rowCount(), velho.rowCount());
    ASSERT_EQ(novo.columnCount(), velho.columnCount());
    int enderecos = 0, criacoes = 0;
    const int endereco = novo.indexOf(QStringLiteral("ENDERECO_CLIENTE")), criacao = novo.indexOf(QStringLiteral("CRIACAO"));
    for (int i = 0; i < novo.rowCount(); ++i) {
        for (int c = 0; c < novo.columnCount(); ++c)
            EXPECT_EQ(novo.value(i, c), velho.value(i, c)) << "row " << i << ' ' << novo.column(c).name.toStdString();
        // Trimmed because an address with neither part, as for client 903, may be just the
        // separating space.
        enderecos += novo.value(i, endereco).toString().trimmed().isEmpty() ? 0 : 1;
        criacoes += novo.value(i, criacao).isNull() ? 0 : 1;
    }
    // Two empty columns would also compare equal, so some filled text is required in each.
    EXPECT_GT(enderecos, 0);
    EXPECT_GT(criacoes, 0);
}

} // namespace
} // namespace trelm::test
