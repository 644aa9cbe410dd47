// What the database does by itself when settlement rows are written: each payment line of
// situation "C" has its payable, kept in step and deleted with it (never a written-off one), and
// the settlement's own invoice has its settlement-invoice row of kind "F" and its electronic
// document.

#include "tests/settlement_db/SettlementFixture.h"

#include <QDate>

#include <gtest/gtest.h>

using trelm::test::SettlementTest;
using trelm::db::FieldType;
using trelm::db::Params;

namespace {

class ComportamentoBanco : public SettlementTest {
protected:
    std::string titulo(int linha, const char* colunas)
    {
        return lido(std::string("select ") + colunas + " from trelm_fin.titulo_pagar t join trelm_pec.acerto_forma_pagamento f "
                    "on f.sequencial_titulo_pagar = t.sequencial_titulo_pagar where f.id_acerto_forma_pagamento = "
                    + std::to_string(linha));
    }
    std::string titulos() { return lido("select count(*) from trelm_fin.titulo_pagar"); }
};

} // namespace

TEST_F(ComportamentoBanco, EachPaymentLineHasItsPayable)
{
    // Written by the fixture: the key went back into the line.
    EXPECT_EQ(titulo(1001, "t.numero_titulo || ' ' || t.valor || ' ' || to_char(t.data_vencimento, 'DD/MM/YYYY') || ' ' || "
                           "t.codigo_empresa || ' ' || t.codigo_fornecedor || ' ' || t.sequencial_nota_entrada || ' ' || "
                           "t.origem || ' ' || t.codigo_empenho || ' ' || t.sequencial_especie_titulo"),
              "123/01 59100 25/03/2026 1 10 500 M 3001 1");

    // A new line through the session, as the payment-line editors write it.
    Params p;
    p.set("ID", 1003).set("VALOR", 10.5, FieldType::Float).set("DATA", QDate(2026, 5, 4));
    executa("insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, sequencial_nota_entrada, "
            "codigo_forma_pagamento, data, valor, situacao_pagamento) values (:ID, 100, 500, 99, :DATA, :VALOR, 'C')", p);
    EXPECT_EQ(titulo(1003, "t.numero_titulo || ' ' || t.valor"), "123/03 10.5");
    EXPECT_EQ(titulos(), "3");

    struct Caso { const char* alteracao; const char* titulo; };
    const Caso casos[] = {
        {"valor = 20, data = to_date('10/05/2026', 'DD/MM/YYYY')", "20 10/05/2026"},
        {"percentagem = 5", "20 10/05/2026"},  // nothing the payable holds
        {"situacao_pagamento = 'P'", ""},       // out of situation "C": no payable
        {"situacao_pagamento = 'C', valor = 30", "30 10/05/2026"},
    };
    for (const auto& c : casos) {
        executa(QStringLiteral("update trelm_pec.acerto_forma_pagamento set %1 where id_acerto_forma_pagamento = 1003").arg(c.alteracao));
        EXPECT_EQ(titulo(1003, "t.valor || ' ' || to_char(t.data_vencimento, 'DD/MM/YYYY')"), c.titulo) << c.alteracao;
    }
    EXPECT_EQ(titulos(), "3");

    executa("delete from trelm_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = 1003");
    EXPECT_EQ(titulos(), "2");
}

TEST_F(ComportamentoBanco, ReplicationModeLeavesThePayablesAlone)
{
    executa("BEGIN TRELM.PKG_RPL.ENABLE_REPLICATION_MODE; "
            "UPDATE TRELM_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR_ABATIMENTO_DEV = 100, VALOR = 1 WHERE ID_ACERTO = 100; "
            "TRELM.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    EXPECT_EQ(titulo(1001, "t.valor"), "59100");
    executa("update trelm_pec.acerto_forma_pagamento set valor = 2 where id_acerto_forma_pagamento = 1001");
    EXPECT_EQ(titulo(1001, "t.valor"), "2") << "out of the mode the payable follows again";
}

TEST_F(ComportamentoBanco, AWrittenOffPayableIsNeverDeleted)
{
    db().adminExec("update trelm_fin.titulo_pagar set data_baixa = to_date('25/03/2026', 'DD/MM/YYYY'), valor_pago = 59100 "
                   "where numero_titulo = '123/01'");
    EXPECT_EQ(erro("delete from trelm_pec.acerto_forma_pagamento where id_acerto = 100"),
              "O título a pagar 123/01 já foi baixado e não pode ser excluído.");
    EXPECT_EQ(lido("select count(*) from trelm_pec.acerto_forma_pagamento"), "2") << "the whole statement is refused";
    EXPECT_EQ(erro("update trelm_pec.acerto_forma_pagamento set valor = 1 where id_acerto_forma_pagamento = 1001"),
              "O título a pagar da parcela já foi baixado e não pode ser alterado.");
    EXPECT_EQ(erro("delete from trelm_fin.titulo_pagar where sequencial_nota_entrada = 500"),
              "O título a pagar 123/01 já foi baixado e não pode ser excluído.");
    EXPECT_EQ(titulos(), "2");

    // The open one goes with its line.
    executa("delete from trelm_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = 1002");
    EXPECT_EQ(titulos(), "1");
}

TEST_F(ComportamentoBanco, TheSettlementsOwnInvoiceHasItsRowOfKindFAndItsDocument)
{
    const std::string propria = "select a.numero_nota || ' ' || a.valor || ' ' || a.modelo_documento_fiscal || ' ' || f.situacao || "
                                "' ' || f.emitente || ' ' || f.numero from trelm_pec.acerto_nota_fiscal a join trelm_mat.nota_entrada n "
                                "on n.sequencial_nota_entrada = a.sequencial_nota_entrada join trelm_nfe.nota_fiscal f "
                                "on f.id_nota_fiscal = n.id_nota_fiscal where a.tipo_nota = 'F' and a.id_acerto = ";
    EXPECT_EQ(lido(propria + "100"), "123 100000 5 D 0 123");

    // The invoice's changes reach both.
    executa("update trelm_mat.nota_entrada set valor_total = 99000, nota_entrada = '124' where sequencial_nota_entrada = 500");
    EXPECT_EQ(lido(propria + "100"), "124 99000 5 D 0 124");

    // Another invoice of the settlement (the settlement saved again after its invoice was removed).
    db().adminExec("insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, especie, "
                   "valor_total) values (501, 1, '130', '1', 'NFE', 98000)");
    executa("update trelm_pec.acerto set sequencial_nota_entrada = 501 where id_acerto = 100");
    EXPECT_EQ(lido(propria + "100"), "130 98000 5 D 0 130");
    EXPECT_EQ(lido("select count(*) from trelm_pec.acerto_nota_fiscal where tipo_nota = 'F'"), "1");

    // The invoice deleted: its untransmitted document goes; an authorised one stays.
    executa("update trelm_pec.acerto set sequencial_nota_entrada = null where id_acerto = 100");
    EXPECT_EQ(lido("select count(*) from trelm_pec.acerto_nota_fiscal where tipo_nota = 'F'"), "0");
    db().adminExec("update trelm_nfe.nota_fiscal set situacao = 'A' where numero = '124'");
    executa("delete from trelm_pec.acerto_forma_pagamento");
    executa("delete from trelm_mat.nota_entrada where sequencial_nota_entrada in (500, 501)");
    EXPECT_EQ(lido("select string_agg(numero || situacao, ' ') from trelm_nfe.nota_fiscal"), "124A");

    // A deleted settlement takes its row of kind "F" with it.
    db().adminExec("insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada) values (502, 1, '140')");
    executa("update trelm_pec.acerto set sequencial_nota_entrada = 502 where id_acerto = 200");
    EXPECT_EQ(lido("select count(*) from trelm_pec.acerto_nota_fiscal where tipo_nota = 'F' and id_acerto = 200"), "1");
    executa("delete from trelm_pec.acerto where id_acerto = 200");
    EXPECT_EQ(lido("select count(*) from trelm_pec.acerto_nota_fiscal where tipo_nota = 'F'"), "0");
}
