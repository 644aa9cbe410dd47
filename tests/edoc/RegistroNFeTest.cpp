// The NF-e record of the notes the company issues, as the database keeps it: a settlement's own
// incoming invoice and a manual outgoing note, their access key, recipient, totals and items,
// kept in step with the source while the record is typed, left alone once transmitted; a manual
// note's record made when the note is closed and dropped when it is reopened or deleted.

#include "platform/db/Session.h"
#include "tests/invoicing/InvoicingFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace trelm::test {
namespace {

class RegistroNFeTest : public InvoicingTest {
protected:
    std::string valor(const std::string& sql) { return db().adminValue(sql); }
    // The modulo-11 check digit of the first 43 digits of an access key.
    static char digito(const std::string& chave)
    {
        int soma = 0, peso = 2;
        for (int i = 42; i >= 0; --i) {
            soma += (chave[size_t(i)] - '0') * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int dv = 11 - soma % 11;
        return char('0' + (dv >= 10 ? 0 : dv));
    }
};

TEST_F(RegistroNFeTest, ASettlementInvoiceHasItsRecordWhileTypedAndKeepsItOnceTransmitted)
{
    // Invoice 8860 of order 1003's settlement, two cattle species.
    const std::string nota = "46002";
    const std::string de = " from trelm_nfe.nota_fiscal f join trelm_mat.nota_entrada n on n.id_nota_fiscal = f.id_nota_fiscal";
    const std::string daNota = " where n.sequencial_nota_entrada = " + nota;
    const std::string registro = de + daNota;
    const std::string chave = valor("select f.chave_acesso" + registro);
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_EQ(chave[43], digito(chave));
    EXPECT_EQ(chave, valor("select trelm_mat.chave_acesso_nfe(" + nota + ", 'E')"));
    // The key's code is the payload's cNF; an incoming note of the company, model 55, its category.
    EXPECT_EQ(valor("select f.senha_chave_acesso" + registro), chave.substr(35, 8));
    EXPECT_EQ(valor("select f.tipo_documento || ' ' || f.emitente || ' ' || m.codigo || ' ' || (f.categoria = n.sequencial_categoria_entrada)"
                    + de + " join trelm_fis.modelo_documento_efd m on m.id_modelo_documento_efd = f.id_modelo_documento_efd" + daNota),
              "0 0 55 true");
    // The recipient is the rancher, in the state of the property the cattle came from.
    EXPECT_EQ(valor("select (f.nome_dest = e.nome) || ' ' || (f.uf_dest = n.uf) || ' ' || (f.cnpj_cpf_dest is not null)" + de
                    + " join trelm_mat.fornecedor fo on fo.codigo_fornecedor = n.codigo_fornecedor"
                      " join trelm_ven.entidade e on e.id_entidade = fo.id_entidade" + daNota),
              "true true true");
    // One item per species; their ICMS and values add up to the invoice's.
    EXPECT_EQ(valor("select count(*) || ' ' || (sum(i.valor_icms) = f.valor_icms) || ' ' || (sum(i.total_item) = f.valor_produtos)" + de
                    + " join trelm_nfe.item_nota i on i.id_nota_fiscal = f.id_nota_fiscal" + daNota + " group by f.valor_icms, f.valor_produtos"),
              valor("select count(*) from trelm_pec.item_especie_nota where sequencial_nota_entrada = " + nota) + " true true");

    // Typed, it follows the invoice; transmitted, it stays as the manager has it.
    db().adminExec("update trelm_mat.nota_entrada set valor_total = 12345.67 where sequencial_nota_entrada = " + nota);
    EXPECT_EQ(valor("select f.valor_total::text" + registro), "12345.67");
    db().adminExec("update trelm_nfe.nota_fiscal f set situacao = 'A' from trelm_mat.nota_entrada n"
                   " where n.id_nota_fiscal = f.id_nota_fiscal and n.sequencial_nota_entrada = " + nota);
    db().adminExec("update trelm_mat.nota_entrada set valor_total = 999, data_emissao = data_emissao - 1 where sequencial_nota_entrada = " + nota);
    EXPECT_EQ(valor("select f.valor_total::text || ' ' || f.chave_acesso" + registro), "12345.67 " + chave);
}

TEST_F(RegistroNFeTest, AManualNoteGetsItsRecordWhenClosedAndDropsItWhenReopenedOrDeleted)
{
    // Note 9001 of company 1 (NF-e in homologation), with one line, as an NF-e note.
    db().adminExec("update trelm_mat.nota_saida set especie = 'NFe' where sequencial_nota_saida = 5101");
    const std::string registro = " from trelm_nfe.nota_fiscal f join trelm_mat.nota_saida n on n.id_nota_fiscal = f.id_nota_fiscal"
                                 " where n.sequencial_nota_saida = 5101";
    EXPECT_EQ(valor("select count(*)" + registro), "0") << "an open note has none";
    // It takes its recipient's state, follows a new recipient, and keeps a state of its own.
    const std::string uf = "select uf from trelm_mat.nota_saida where sequencial_nota_saida = 5101";
    EXPECT_EQ(valor(uf), "MS");
    db().adminExec("update trelm_mat.nota_saida set codigo_cliente = 9601 where sequencial_nota_saida = 5101");
    EXPECT_EQ(valor(uf), "SP");
    db().adminExec("update trelm_mat.nota_saida set uf = 'EX' where sequencial_nota_saida = 5101");
    db().adminExec("update trelm_mat.nota_saida set codigo_cliente = 4101 where sequencial_nota_saida = 5101");
    EXPECT_EQ(valor(uf), "EX");
    db().adminExec("update trelm_mat.nota_saida set uf = 'MS' where sequencial_nota_saida = 5101");

    db().adminExec("update trelm_mat.nota_saida set situacao = 'G' where sequencial_nota_saida = 5101");
    EXPECT_EQ(valor("select f.situacao || ' ' || f.tipo_documento || ' ' || f.origem || ' ' || length(f.chave_acesso) || ' '"
                    " || f.nome_dest || ' ' || f.valor_total::float" + registro),
              "D 1 A 44 CASA DE CARNES BOI GORDO LTDA 1250");
    EXPECT_EQ(valor("select count(*) || ' ' || sum(i.total_item)::float from trelm_nfe.item_nota i join trelm_mat.nota_saida n"
                    " on n.id_nota_fiscal = i.id_nota_fiscal where n.sequencial_nota_saida = 5101"),
              "1 1250");
    const std::string primeiro = valor("select id_nota_fiscal from trelm_mat.nota_saida where sequencial_nota_saida = 5101");

    // Reopened, the note lets its typed record go; closed again it gets a new one.
    db().adminExec("update trelm_mat.nota_saida set situacao = null where sequencial_nota_saida = 5101");
    EXPECT_EQ(valor("select coalesce(id_nota_fiscal::text, '-') from trelm_mat.nota_saida where sequencial_nota_saida = 5101"), "-");
    EXPECT_EQ(valor("select count(*) from trelm_nfe.nota_fiscal where id_nota_fiscal = " + primeiro), "0");
    db().adminExec("update trelm_mat.nota_saida set situacao = 'G' where sequencial_nota_saida = 5101");
    const std::string segundo = valor("select id_nota_fiscal from trelm_mat.nota_saida where sequencial_nota_saida = 5101");
    ASSERT_FALSE(segundo.empty());

    // Deleted, it takes it along.
    db().adminExec("delete from trelm_fin.relacionamento_titulo_receber where sequencial_nota_saida = 5101;"
                   "delete from trelm_fin.titulo_receber where sequencial_nota_saida = 5101;"
                   "delete from trelm_mat.item_nota_servico where sequencial_nota_saida = 5101;"
                   "delete from trelm_mat.nota_saida where sequencial_nota_saida = 5101");
    EXPECT_EQ(valor("select count(*) from trelm_nfe.nota_fiscal where id_nota_fiscal = " + segundo), "0");

    // A note of another species, or of a company without NF-e, gets none.
    db().adminExec("update trelm_mat.nota_saida set situacao = 'G' where sequencial_nota_saida in (5102, 5121)");
    EXPECT_EQ(valor("select count(id_nota_fiscal) from trelm_mat.nota_saida where sequencial_nota_saida in (5102, 5121)"), "0");
}

} // namespace
} // namespace trelm::test
