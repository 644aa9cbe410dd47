// The purchase-order package as the windows call it: each state operation alone in a block with
// the order bound, the situation read back from the row, a refused move raised as the
// application's message; the modification request; the functions the order list reads.

#include "framework/trelm/U_TRELM.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Session.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Three tests drive package operations against prepared orders and read the effect back from the
// tables. executa supplies the call for operations that take the order id, CALCULAR included with
// its company; operations with other arguments build their own blocks in the second test. That
// test keeps one transaction open across two calls and rolls it back, so the order of its steps
// matters. The last test makes no package moves: it evaluates database functions with plain
// selects and compares their text.
class PacoteOrdemCompraTest : public test::OrdemCompraTestBase {
protected:
    // The operation name is concatenated because an identifier cannot be a bind variable, so
    // callers pass literal names. The order id and, for CALCULAR, company 1 are bound by name. A
    // refusal leaves this method as the db::DatabaseError that the tests catch.
    void executa(const QString& operacao, int ordem)
    {
        db::Params p;
        p.set("ID_ORDEM_COMPRA_GADO", ordem, db::FieldType::Integer);
        QString bloco = "BEGIN TRELM_PEC.PKG_ORDEM_COMPRA_GADO." + operacao + "(:ID_ORDEM_COMPRA_GADO";
        if (operacao == "CALCULAR") {
            p.set("CODIGO_EMPRESA", 1, db::FieldType::Integer);
            bloco += ", :CODIGO_EMPRESA";
        }
        sessao().execute(bloco + "); END;", p);
    }
};

// One transition to try: the situation forced on the order, the operation run on it and the
// situation expected afterwards.
struct Movimento {
    const char* de;
    const char* operacao;
    const char* para; // nullptr: refused
};

// Each operation appears with at least one situation it accepts and one it refuses. An empty
// situation counts as PE for FECHAR, so both give FE. CANCELAR accepts four situations, but
// undoing it gives PE whichever one the order had before: AP to CA to PE does not restore the
// approval.
const Movimento kMovimentos[] = {
    {"PE", "FECHAR", "FE"},           {"", "FECHAR", "FE"},            {"FE", "FECHAR", nullptr},
    {"FE", "DESFAZER_FECHAR", "PE"},  {"PE", "DESFAZER_FECHAR", nullptr},
    {"FE", "APROVAR", "AP"},          {"PE", "APROVAR", nullptr},      {"AP", "APROVAR", nullptr},
    {"AP", "DESFAZER_APROVAR", "FE"}, {"FE", "DESFAZER_APROVAR", nullptr},
    {"PE", "CANCELAR", "CA"},         {"FE", "CANCELAR", "CA"},        {"AP", "CANCELAR", "CA"},
    {"RE", "CANCELAR", "CA"},         {"CA", "CANCELAR", nullptr},
    {"CA", "DESFAZER_CANCELAR", "PE"}, {"PE", "DESFAZER_CANCELAR", nullptr},
    {"RE", "CALCULAR", "AC"},         {"FE", "CALCULAR", nullptr},     {"AC", "CALCULAR", nullptr},
    {"AC", "DESFAZER_CALCULAR", "RE"}, {"RE", "DESFAZER_CALCULAR", nullptr},
};

TEST_F(PacoteOrdemCompraTest, StateTable)
{
    for (const Movimento& m : kMovimentos) {
        SCOPED_TRACE(std::string(m.de) + " " + m.operacao);
        // Forcing the starting situation directly makes each row independent of the one before it,
        // so rows can be added or reordered without building a path through the package.
        db().adminExec(std::string("update trelm_pec.ordem_compra_gado set situacao = '") + m.de +
                       "' where id_ordem_compra_gado = 3000");
        if (m.para) {
            executa(m.operacao, 3000);
            EXPECT_EQ(valor("select situacao from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3000"), m.para);
        } else {
            try {
                executa(m.operacao, 3000);
                // Reaching this line means that no exception came. ADD_FAILURE records it without
                // leaving the loop, so the remaining moves still run.
                ADD_FAILURE() << "the move was not refused";
            } catch (const db::DatabaseError& e) {
                // The user's wording comes from the error package.
                const QString texto = TraduzMensagemErro(e.message());
                // The prefix and the order number are checked separately, which leaves the wording
                // between them free to vary by operation.
                EXPECT_TRUE(texto.startsWith(QString::fromUtf8("Operação não permitida ("))) << texto.toStdString();
                EXPECT_TRUE(texto.contains("Ordem de Compra 3000")) << texto.toStdString();
            }
            const std::string antes = *m.de ? m.de : "";
            // A refused move must leave the row as it was: FECHAR on FE raises and the row still
            // reads FE. The coalesce lets a null situation compare as an empty string.
            EXPECT_EQ(valor("select coalesce(situacao, '') from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3000"),
                      antes);
        }
    }
    // Approval stamps the row; undoing it clears the stamp.
    db().adminExec("update trelm_pec.ordem_compra_gado set situacao = 'FE', data_aprovacao = null where id_ordem_compra_gado = 3000");
    executa("APROVAR", 3000);
    EXPECT_EQ(valor("select usuario_aprovacao from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3000"),
              UsuarioAtual().toStdString());
    executa("DESFAZER_APROVAR", 3000);
    // The '-' stands in for null, so a cleared user differs visibly from a name that was left
    // behind.
    EXPECT_EQ(valor("select coalesce(usuario_aprovacao, '-') from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3000"), "-");
    // An unknown order and an order of another company are refused.
    EXPECT_THROW(executa("FECHAR", 999999), db::DatabaseError);
    // RE is the situation CALCULAR accepts, as the table shows, so the refusal of 3102 comes from
    // its company and not from its state; executa binds company 1.
    db().adminExec("update trelm_pec.ordem_compra_gado set situacao = 'RE' where id_ordem_compra_gado = 3102");
    EXPECT_THROW(executa("CALCULAR", 3102), db::DatabaseError);
}

TEST_F(PacoteOrdemCompraTest, ModificationRequestAndOtherSteps)
{
    // Opening a request snapshots the items and the term, and leaves its id in the order; nothing
    // is committed by the package.
    sessao().startTransaction();
    executa("GERA_LOG_MODIFICAO_OC", 3004);
    // The id is read through sessao(), the session holding the open transaction, because
    // uncommitted changes are not visible to other connections.
    const std::string id = [&] {
        const db::Result r = sessao().execute("SELECT ID_MODIFICA_OC FROM TRELM_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 3004");
        return r.value(0, 0).toString().toStdString();
    }();
    EXPECT_FALSE(id.empty());
    // Order 3004 has a single item to snapshot, hence the expected count of 1.
    EXPECT_EQ(sessao().execute("SELECT COUNT(*) FROM TRELM_PEC.MODIFICA_OC_ITEM WHERE ID_MODIFICA_OC = " + QString::fromStdString(id))
                  .value(0, 0).toInt(), 1);
    executa("GERA_APROV_MODIFICACAO_OC", 3004);
    EXPECT_EQ(sessao().execute("SELECT SITUACAO FROM TRELM_PEC.MODIFICA_OC WHERE ID_MODIFICA_OC = " + QString::fromStdString(id))
                  .value(0, 0).toString(), "S");
    // The rollback is the proof that the package does not commit: had either call committed, the
    // request id would survive in the order instead of reading as 0. It also leaves the order
    // without a request, which the refusal below depends on.
    sessao().rollback();
    EXPECT_EQ(valor("select coalesce(id_modifica_oc, 0) from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3004"), "0");
    // No request open: asking for its approval is refused.
    EXPECT_THROW(executa("GERA_APROV_MODIFICACAO_OC", 3004), db::DatabaseError);

    // Receiving-order link, re-planning and settlement release.
    db::Params p;
    p.set("p_id_ordem_compra_gado", 3004, db::FieldType::Integer).set("p_id_ordem_recebimento", 3005, db::FieldType::Integer);
    sessao().execute("BEGIN TRELM_PEC.PKG_ORDEM_COMPRA_GADO.VINCULAR_ORDEM_RECEBIMENTO(:p_id_ordem_compra_gado, "
                     ":p_id_ordem_recebimento); END;", p);
    EXPECT_EQ(valor("select id_ordem_recebimento from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3004"), "3005");
    sessao().execute("BEGIN TRELM_PEC.PKG_ORDEM_COMPRA_GADO.DESVINCULAR_ORDEM_RECEBIMENTO(:p_id_ordem_compra_gado); END;",
                     db::Params().set("p_id_ordem_compra_gado", 3004, db::FieldType::Integer));
    EXPECT_EQ(valor("select coalesce(id_ordem_recebimento, 0) from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3004"), "0");
    db::Params r;
    // The null QTime gives midnight, so both values are whole days: slaughter on 10 March and
    // loading on 9 March. Only the slaughter date is read back below.
    r.set("ID_ORDEM_COMPRA_GADO", 3004, db::FieldType::Integer)
        .set("DATA_ABATE", QDateTime(QDate(2026, 3, 10), QTime()), db::FieldType::DateTime)
        .set("DATA_EMBARQUE", QDateTime(QDate(2026, 3, 9), QTime()), db::FieldType::DateTime)
        .set("ATIVA_ALCADA_COMPRA", 0, db::FieldType::Integer);
    sessao().execute("BEGIN TRELM_PEC.PKG_ORDEM_COMPRA_GADO.ATUALIZA_ORDEM_COMPRA_REPROC(:ID_ORDEM_COMPRA_GADO, :DATA_ABATE, "
                     ":DATA_EMBARQUE, :ATIVA_ALCADA_COMPRA); END;", r);
    EXPECT_EQ(valor("select to_char(data_abate, 'DD/MM/YYYY') from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3004"),
              "10/03/2026");
    EXPECT_THROW(executa("LIBERAR_ACERTO", 3000), db::DatabaseError); // pending
    executa("LIBERAR_ACERTO", 1001);                                     // received
}

TEST_F(PacoteOrdemCompraTest, FunctionsTheListReads)
{
    // Punctuation is ignored on input, so formatting an already formatted number changes nothing.
    // The nine digits 191000181 are padded to eleven, 00191000181, and take the shorter mask,
    // giving 001.910.001-81. An empty text gives null, shown here as '-'.
    EXPECT_EQ(valor("select trelm.formata_cnpj('44555666000181')"), "44.555.666/0001-81");
    EXPECT_EQ(valor("select trelm.formata_cnpj('44.555.666/0001-81')"), "44.555.666/0001-81");
    EXPECT_EQ(valor("select trelm.formata_cnpj('191000181')"), "001.910.001-81");
    EXPECT_EQ(valor("select coalesce(trelm.formata_cnpj(''), '-')"), "-");
    EXPECT_EQ(valor("select trelm_pec__pkg_ordem_compra_monitoramento.status_monitoramento(3000)"), "Liberado");
    EXPECT_EQ(valor("select trelm_pec__pkg_ordem_compra_monitoramento.status_monitoramento(3002)"), "Bloqueado");
    EXPECT_EQ(valor("select trelm_pec__pkg_ordem_compra_monitoramento.status_monitoramento(3001)"), "Em Análise");
    // An order may have no monitoring status at all; the function then gives null, not a default
    // text.
    EXPECT_EQ(valor("select coalesce(trelm_pec__pkg_ordem_compra_monitoramento.status_monitoramento(3003), '-')"), "-");
    // The answer depends on both company and day: for company 1 yesterday is F and today is P,
    // while for company 2 yesterday is still P. The days are computed from the date of the run.
    EXPECT_EQ(valor("select trelm_pec__pkg_escala_ordem_compra.situacao_previsao_empresa(1, trunc(sysdate()) - 1)"), "F");
    EXPECT_EQ(valor("select trelm_pec__pkg_escala_ordem_compra.situacao_previsao_empresa(1, trunc(sysdate()))"), "P");
    EXPECT_EQ(valor("select trelm_pec__pkg_escala_ordem_compra.situacao_previsao_empresa(2, trunc(sysdate()) - 1)"), "P");
    // The first two arguments are the same in both calls; the letter alone selects which distance
    // is returned, 35 or 80.
    EXPECT_EQ(valor("select trelm_pec__pkg_propriedade_rural_distanc.distancia_propriedade_rural(1, 1, 'T')"), "35");
    EXPECT_EQ(valor("select trelm_pec__pkg_propriedade_rural_distanc.distancia_propriedade_rural(1, 1, 'A')"), "80");
}

} // namespace
