/*
 * Runs the lookup and permission functions against rows in a test database and compares their
 * results, messages and aborts. Each test inserts rows through the fixture's db(), calls the
 * functions and checks what comes back. A function that warns the user takes its answer from
 * ScriptedDialogs, so the expected text has to be queued with ok() before the call that shows it.
 * The dialogs shown are kept in records(), where icon and title can be checked afterwards.
 */
#include "framework/trelm/Verificacoes.h"
#include "platform/ui/Abort.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace trelm;

namespace {
// TEST_F uses the fixture class name as the suite name, so this empty subclass makes the tests
// report as Verificacoes.
class Verificacoes : public trelm::test::Database1Test {};
} // namespace

TEST_F(Verificacoes, MasterDataChecks)
{
    db().adminExec("insert into trelm_mat.natureza_operacao (tipo_natureza, codigo_natureza_operacao, operacao_st_dief, operacao_st_dief_sem) "
                   "values ('S', 5102, 11, 12);"
                   "insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, ativa) values (1, 1), (2, 0);");
    // The last argument picks the column: 0 reads operacao_st_dief_sem (12), while 10.5 reads
    // operacao_st_dief (11). The only row has type 'S', so the list holding just 'E' finds nothing
    // and gives null.
    EXPECT_EQ(BuscaOperacaoStDief("'E','S'", 5102, 0).toInt(), 12);
    EXPECT_EQ(BuscaOperacaoStDief("'E','S'", 5102, 10.5).toInt(), 11);
    EXPECT_TRUE(BuscaOperacaoStDief("'E'", 5102, 1).isNull());

    trelm::test::ScriptedDialogs dialogos;
    dialogos.ok("Categoria não cadastrada!").ok("Atenção! Esta categoria está desativada!");
    // Category 0 has no row yet passes, unlike 3, which is also absent and uses up the first
    // queued message. Category 2 exists but is inactive and takes the second, so records 0 and 1
    // belong to 3 and 2 in that order.
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
    EXPECT_TRUE(CategoriaPedidoAtiva(1));
    EXPECT_FALSE(CategoriaPedidoAtiva(3));
    EXPECT_FALSE(CategoriaPedidoAtiva(2));
    EXPECT_EQ(dialogos.records().at(0).icon, ui::Icon::Warning);
    EXPECT_EQ(dialogos.records().at(1).icon, ui::Icon::Error);
    EXPECT_EQ(dialogos.records().at(1).title, QString::fromUtf8("Atenção"));
}

TEST_F(Verificacoes, FreightDocumentPermission)
{
    trelm::test::ScriptedDialogs dialogos;
    dialogos.ok("não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba \"Permissões\"");
    EXPECT_THROW(VerificaPermissaoCTe(), platform::Abort) << "no employee row reads as 0";
    const std::string usuario = trelm::test::setting("TRELM_TEST_USER");
    // The user name is stored in upper case, and the row must belong to the user named in the test
    // settings for the permission check to find it.
    db().adminExec("insert into trelm_rh.funcionario (username, cte_permitir_faturar) values (upper('" + usuario + "'), null)");
    EXPECT_NO_THROW(VerificaPermissaoCTe()) << "null counts as allowed";
    db().adminExec("update trelm_rh.funcionario set cte_permitir_faturar = 0");
    dialogos.ok("Por Favor Verifique!");
    EXPECT_THROW(VerificaPermissaoCTe(), platform::Abort);
}

TEST_F(Verificacoes, SlipPrintingNeedsAnApprovedAccountAndATransmittedInvoice)
{
    // A receivable without its own account falls back on the one of its bank: 100 has bank 1 and
    // so account 10, while 101 and 104 carry account 30 themselves. Approval is a row in
    // homologacao_boleto for the pair of charge kind and account.
    db().adminExec(R"(
      insert into trelm_fin.banco (codigo_banco, sequencial_conta_corrente) values (1, 10), (2, 20);
      insert into trelm_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito) values (10, '1234', '5'), (20, '777', '0'), (30, '999', 'X');
      insert into trelm_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente) values (3, 10), (3, 30);
      -- 100: bank account 10, approved, invoice transmitted; 101: own account 30 (approved), invoice pending;
      -- 102: bank 2, account 20 not approved; 103: no invoice.
      insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_banco, sequencial_conta_corrente, seq_conta_correspondente, id_especie_cobranca) values
        (100, 1, null, null, 3), (101, 1, 30, null, 3), (102, 2, null, null, 3), (103, 1, null, null, 3), (104, 1, 30, null, 3);
      insert into trelm_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal) values (1, 501), (2, 502);
      insert into trelm_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao) values (501, 'A', 1), (502, 'P', 1);
      insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida) values
        (1, 100, 1), (2, 101, 2), (3, 102, 2), (4, 104, 2);
    )");
    trelm::test::ScriptedDialogs dialogos;
    EXPECT_TRUE(PodeImprimirBoletoTitulo(100));
    EXPECT_TRUE(PodeImprimirBoletoTitulo(103));
    // An unknown receivable is refused without a dialog, as nothing is queued yet.
    EXPECT_FALSE(PodeImprimirBoletoTitulo(999));
    dialogos.ok("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !");
    EXPECT_FALSE(PodeImprimirBoletoTitulo(101));
    // Receivable 102 fails on both counts, since account 20 is not approved and invoice 2 is
    // pending, but only the approval message appears. The text joins number and digit as 777-0 and
    // pads kind 3 to five places.
    dialogos.ok("ATENÇÃO: Não está homologada a impressão de boleto para a conta 777-0, espécie de cobrança 00003 e não será "
                "possível a emissão do boleto, por favor, contacte o administrador do sistema!");
    EXPECT_FALSE(PodeImprimirBoletoTitulo(102));
    EXPECT_EQ(dialogos.records().back().title, QString::fromUtf8(".:: Advertência ::."));
    EXPECT_FALSE(BoletoHomologado("x", false, 20, 3)) << "no message without avisar";

    // Invoice 2: groups (3, account 30) -> 101 and (3, account 20) -> 102; both examined.
    dialogos.ok("após a transmissão da nota").ok("Não está homologada");
    // Receivable 104 shares kind 3 and account 30 with 101, so three receivables raise only two
    // messages. The first refusal does not end the run, or the second queued text would stay
    // unused.
    EXPECT_FALSE(PodeImprimirBoletosNota(2));
    EXPECT_TRUE(PodeImprimirBoletosNota(1));
    EXPECT_TRUE(PodeImprimirBoletosNota(3)) << "no receivables";
}

TEST_F(Verificacoes, FiscalLookups)
{
    db().adminExec(R"(
      insert into trelm_fin.cliente (codigo_cliente, uf, consumidor_final) values (1, 'SP', 1), (2, '  ', 0), (3, 'PR', null);
      insert into trelm_mat.estado (uf, codigo_regiao_uf) values ('SP', 3), ('PR', 4);
      insert into trelm_fis.situacao_tributaria (codigo_situacao_tributaria, tributacao_monofasica) values
        ('002', 1), ('102', 0), ('015', 1), ('053', 1), ('061', 1), ('010', 1), ('02', 1);
      insert into trelm_fis.classificacao_fiscal (id_classificacao_fiscal, unidade_tributavel) values (7, 'KG');
      insert into trelm_ven.produto (sequencial_produto, codigo_produto, id_classificacao_fiscal, codigo_produto_anp) values
        (1, '100', 7, 210203001), (2, '200', null, null);
    )");
    EXPECT_EQ(RegiaoUFCliente(1), "3");
    // A blank state and a missing client both give an empty string, not an error.
    EXPECT_EQ(RegiaoUFCliente(2), "");
    EXPECT_EQ(RegiaoUFCliente(9), "");

    // Codes 010 and 02 are flagged 1 in the table and still expected false, so the flag alone does
    // not decide. Code 102 has flag 0, and 902 has no row.
    struct Caso { const char* cst; bool monofasica; };
    for (const Caso& c : {Caso{"002", true}, Caso{"102", false}, Caso{"015", true}, Caso{"053", true}, Caso{"061", true},
                          Caso{"010", false}, Caso{"02", false}, Caso{"902", false}})
        EXPECT_EQ(CSTMonofasica(c.cst), c.monofasica) << c.cst;

    EXPECT_EQ(ProdutoMonofasico("P", 1), 1);
    EXPECT_EQ(ProdutoMonofasico("P", 2), 0);
    // The unit comes through the product's fiscal class: product 1 points to class 7 and its KG,
    // product 2 has no class.
    EXPECT_EQ(UnidadeTributavel(1), "KG");
    EXPECT_EQ(UnidadeTributavel(2), "");
    // Only the last argument changes between the first two calls. It matches client 1, whose
    // consumidor_final is 1, and client 3, where it is null.
    EXPECT_EQ(SomaIpiBaseIcms("100", 1, 1), 1);
    EXPECT_EQ(SomaIpiBaseIcms("100", 1, 3), 0);
    EXPECT_EQ(SomaIpiBaseIcms("999", 1, 1), 0) << "no product";
    // A null QTime beside a valid date makes QDateTime start at midnight.
    EXPECT_EQ(ConsultaLiberacaoVencimentoPagar("55", "COMPRADOR", 1, 2, QDateTime(QDate(2024, 3, 5), QTime())), 0);
}

TEST_F(Verificacoes, ReceivableNumberAsDocumentsShowIt)
{
    // Clearing the table first leaves exactly one configuration row, with the unnamed columns at
    // their defaults.
    db().adminExec("delete from trelm.config_trelm; insert into trelm.config_trelm (ativa_log_auditoria) values (1)");
    // The third argument is a number mask: "00" turns 3 into 03, and an empty mask leaves it as it
    // is.
    EXPECT_EQ(NumeroTituloReceberFormatado("4512", "/", "00", 1, 3), "4512/03");
    EXPECT_EQ(NumeroTituloReceberFormatado("4512", "-", "", 1, 3), "4512-3");
}
