// The DIFAL page of the line editor, driven offscreen over note 305's first line: shown only for
// interstate CFOPs, "Calcular" with its question, the destination rate refused at 100, and the
// rerun when the line's values change.
#include "tests/sales_invoices/ItemNotaJanelaFixture.h"

#include "platform/ui/Abort.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>

#include <string>

namespace trelm::test {
namespace {

using DifalItemJanelaTest = ItemNotaJanelaTest;

TEST_F(DifalItemJanelaTest, PaginaCalculoPerguntaERecalculo)
{
    // The recipient does not pay ICMS: single base whatever the group says.
    db().adminExec("update trelm_ven.entidade set nao_contribuinte_icms = 1 where id_entidade = 10");
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        const auto naFila = [&i] { return i.PageControlImpostos->isTabVisible(i.PageControlImpostos->indexOf(i.TabDIFAL)); };
        EXPECT_FALSE(naFila()); // CFOP 5101
        defineLinha(i, "CODIGO_NATUREZA_OPERACAO", 6101);
        i.DBEdit15Exit();
        EXPECT_TRUE(naFila());
        EXPECT_TRUE(i.TabDIFAL->isEnabled());

        for (const auto& [c, v] : std::initializer_list<std::pair<const char*, double>>{
                 {"ICMS", 12}, {"BASE_CALCULO_ICMS", 100}, {"VALOR_ICMS_NFE", 12}, {"ALIQ_ICMS_INTERNA_UF_DESTINO", 18},
                 {"PERCENTUAL_COMBATE_POBREZA", 2}})
            defineLinha(i, c, v);
        i.btnCalculoDifal1->click(); // nothing there yet: no question
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_ICMS_INTER_UF_DESTINO").toDouble(), 6);
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_ICMS_INTER_UF_REM").toDouble(), 0);
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_COMBATE_POBREZA").toDouble(), 2);
        EXPECT_DOUBLE_EQ(linha(i, "PERCENTUAL_ICMS_INTER_PART").toDouble(), 100);
        EXPECT_DOUBLE_EQ(linha(i, "ALIQUOTA_ICMS_INTER").toDouble(), 12);
        EXPECT_EQ(linha(i, "FORMA_CALCULO_DIFAL").toString(), QStringLiteral("U"));

        // Values there: the question, and No keeps them.
        defineLinha(i, "ALIQ_ICMS_INTERNA_UF_DESTINO", 20);
        d_.no(QStringLiteral("Deseja recalcular o DIFAL?"));
        i.btnCalculoDifal2->click();
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_ICMS_INTER_UF_DESTINO").toDouble(), 6);
        d_.yes(QStringLiteral("Deseja recalcular o DIFAL?"));
        i.btnCalculoDifal1->click();
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_ICMS_INTER_UF_DESTINO").toDouble(), 8);

        // A destination rate of 100 is refused when typed.
        defineLinha(i, "ALIQ_ICMS_INTERNA_UF_DESTINO", 100);
        QLineEdit* aliquota = i.Campos.value(QStringLiteral("Db_AliquotaUFTermino1"));
        ASSERT_TRUE(aliquota);
        i.PageControlImpostos->setCurrentWidget(i.TabDIFAL);
        d_.ok(QString::fromUtf8("menor que 100"));
        EXPECT_THROW(i.OnExitDe(aliquota)(aliquota), platform::Abort);
        defineLinha(i, "ALIQ_ICMS_INTERNA_UF_DESTINO", 20);

        // A changed quantity reruns the DIFAL on the new values.
        defineLinha(i, "QUANTIDADE", 2);
        defineLinha(i, "BASE_CALCULO_ICMS", 200);
        defineLinha(i, "VALOR_ICMS_NFE", 24);
        i.edtQuantidadeExit();
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_ICMS_INTER_UF_DESTINO").toDouble(), 16);

        // Back inside the state: the page leaves.
        defineLinha(i, "CODIGO_NATUREZA_OPERACAO", 5101);
        i.DBEdit15Exit();
        EXPECT_FALSE(naFila());
    });
}

TEST_F(DifalItemJanelaTest, ContribuinteFinalComGrupoSemDifalAvisa)
{
    db().adminExec("update trelm_ven.entidade set rg_inscricao = '1020304' where id_entidade = 10;"
                   "update trelm_fin.cliente set consumidor_final = 1 where codigo_cliente = 10");
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        defineLinha(i, "CODIGO_NATUREZA_OPERACAO", 6101);
        i.DBEdit15Exit();
        for (const auto& [c, v] : std::initializer_list<std::pair<const char*, double>>{
                 {"ICMS", 12}, {"BASE_CALCULO_ICMS", 100}, {"VALOR_ICMS_NFE", 12}, {"ALIQ_ICMS_INTERNA_UF_DESTINO", 18}})
            defineLinha(i, c, v);
        d_.ok(QStringLiteral("Grupo de ICMS está configurado para não calcular DIFAL"));
        i.btnCalculoDifal1->click();
        EXPECT_EQ(linha(i, "FORMA_CALCULO_DIFAL").toString(), QStringLiteral("N"));
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_ICMS_INTER_UF_DESTINO").toDouble(), 0);
    });
}

// "Calcular" and the rerun of the line arithmetic give no DIFAL to a single-phase line (its ICMS is
// an ad-rem amount, its base the litres), and the ordinary line with a rate and a base its DIFAL.
TEST_F(DifalItemJanelaTest, LinhaMonofasicaSemDifalNoCalculoENaReexecucao)
{
    db().adminExec("update trelm_ven.entidade set nao_contribuinte_icms = 1 where id_entidade = 10");
    struct Caso {
        const char* cst;
        double icms, base, valorIcms, total;
        double destino, pobreza;
        const char* forma;
    };
    const Caso casos[] = {
        {"000", 12, 1000, 120, 1000, 60, 20, "U"},
        {"015", 1.12, 880, 985.60, 6000, 0, 0, "N"},
    };
    for (const Caso& c : casos)
        item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
            defineLinha(i, "CODIGO_NATUREZA_OPERACAO", 6101);
            i.DBEdit15Exit();
            defineLinha(i, "CODIGO_SITUACAO_TRIBUTARIA", QString::fromLatin1(c.cst));
            for (const auto& [campo, v] : std::initializer_list<std::pair<const char*, double>>{
                     {"ICMS", c.icms}, {"BASE_CALCULO_ICMS", c.base}, {"VALOR_ICMS_NFE", c.valorIcms}, {"VALOR_TOTAL", c.total},
                     {"ALIQ_ICMS_INTERNA_UF_DESTINO", 18}, {"PERCENTUAL_COMBATE_POBREZA", 2}, {"PERCENTUAL_ICMS_INTER_PART", 100}})
                defineLinha(i, campo, v);
            i.btnCalculoDifal1->click();
            EXPECT_DOUBLE_EQ(linha(i, "VALOR_ICMS_INTER_UF_DESTINO").toDouble(), c.destino) << c.cst;
            EXPECT_DOUBLE_EQ(linha(i, "VALOR_ICMS_INTER_UF_REM").toDouble(), 0) << c.cst;
            EXPECT_DOUBLE_EQ(linha(i, "VALOR_COMBATE_POBREZA").toDouble(), c.pobreza) << c.cst;
            EXPECT_EQ(linha(i, "FORMA_CALCULO_DIFAL").toString(), QString::fromLatin1(c.forma)) << c.cst;
            if (c.destino > 0)
                return;
            // A DIFAL an earlier run left on the single-phase line is not worked out again when
            // the quantity changes: the rerun ends without it too.
            defineLinha(i, "BASE_CALCULO_ICMS_UF_DESTINO", 6115.12);
            defineLinha(i, "VALOR_ICMS_INTER_UF_DESTINO", 1033.52);
            defineLinha(i, "QUANTIDADE", 2);
            i.edtQuantidadeExit();
            EXPECT_DOUBLE_EQ(linha(i, "VALOR_ICMS_INTER_UF_DESTINO").toDouble(), 0);
            EXPECT_EQ(linha(i, "FORMA_CALCULO_DIFAL").toString(), QStringLiteral("N"));
            EXPECT_NE(linha(i, "ALIQUOTA_ICMS_INTER").toDouble(), 1.12);
        });
}

// A changed quantity puts the destination base back at the full base, doubled for a taxpayer
// buying as final consumer (the recipient read from the note, not typed anywhere).
TEST_F(DifalItemJanelaTest, BaseDeDestinoDuplaDoContribuinteConsumidorFinal)
{
    for (const auto& [consumidorFinal, base] : {std::pair{0, 200.0}, std::pair{1, 176 / 0.8}}) {
        db().adminExec("update trelm_ven.entidade set rg_inscricao = '1020304' where id_entidade = 10;"
                       "update trelm_fin.cliente set consumidor_final = " +
                       std::to_string(consumidorFinal) + " where codigo_cliente = 10");
        item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
            for (const auto& [c, v] : std::initializer_list<std::pair<const char*, double>>{
                     {"ICMS", 12}, {"BASE_CALCULO_ICMS_UF_DESTINO", 80}, {"ALIQ_ICMS_INTERNA_UF_DESTINO", 18},
                     {"PERCENTUAL_COMBATE_POBREZA", 2}, {"QUANTIDADE", 2}})
                defineLinha(i, c, v);
            i.edtQuantidadeExit();
            EXPECT_DOUBLE_EQ(linha(i, "VALOR_ICMS_NFE").toDouble(), 24);
            EXPECT_DOUBLE_EQ(linha(i, "BASE_CALCULO_ICMS_UF_DESTINO").toDouble(), base) << consumidorFinal;
        });
    }
}

// The first opening of the editor already reruns the line (its untaxed IPI situation does): a
// taxpayer buying as final consumer must get the double destination base there, since the save
// after it sees no changed value and keeps what the opening left.
TEST_F(DifalItemJanelaTest, PrimeiraAberturaGravaABaseDuplaDoContribuinteConsumidorFinal)
{
    db().adminExec("update trelm_ven.entidade set rg_inscricao = '1020304' where id_entidade = 10;"
                   "update trelm_fin.cliente set consumidor_final = 1 where codigo_cliente = 10;"
                   "update trelm_mat.item_nota_servico set quantidade = 2, icms = 12, aliq_icms_interna_uf_destino = 18, codigo_situacao_tributaria = '020',"
                   " situacao_tributaria_ipi = '53', situacao_tributaria_pis = '01',"
                   " percentual_combate_pobreza = 2, base_calculo_icms_uf_destino = 1 where sequencial_item_nota_servico = 3051");
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) { i.B_GravaClick(); });
    const double base = std::stod(valor("select base_calculo_icms from trelm_mat.item_nota_servico where sequencial_item_nota_servico = 3051"));
    const double icms = std::stod(valor("select valor_icms_nfe from trelm_mat.item_nota_servico where sequencial_item_nota_servico = 3051"));
    ASSERT_GT(base, 0);
    EXPECT_NEAR(std::stod(valor("select base_calculo_icms_uf_destino from trelm_mat.item_nota_servico"
                                " where sequencial_item_nota_servico = 3051")),
                (base - icms) / 0.8, 0.005);
}

// The double base takes an empty internal rate or poverty-fund percentage as 0, and the saved line
// holds that 0; for any other recipient they stay empty.
TEST_F(DifalItemJanelaTest, BaseDuplaGravaOsZerosQueUsou)
{
    struct Caso {
        int consumidorFinal;
        const char* aliquota; // the line's internal rate, "null" for none
        const char* pobreza;
        const char* quantidade; // another each time: the editor reruns the base for a changed value
        const char* gravado;  // internal rate | poverty fund as stored
    };
    const Caso casos[] = {
        {1, "18", "null", "2", "18.00|0.00"},
        {1, "null", "2", "3", "0.00|2.00"},
        {0, "18", "null", "4", "18.00|-"},
    };
    for (const Caso& c : casos) {
        db().adminExec("update trelm_ven.entidade set rg_inscricao = '1020304' where id_entidade = 10;"
                       "update trelm_fin.cliente set consumidor_final = " + std::to_string(c.consumidorFinal) + " where codigo_cliente = 10;"
                       "update trelm_mat.item_nota_servico set quantidade = " + c.quantidade + ", icms = 12, codigo_situacao_tributaria = '020',"
                       " situacao_tributaria_ipi = '53', situacao_tributaria_pis = '01', base_calculo_icms_uf_destino = 1,"
                       " aliq_icms_interna_uf_destino = " + c.aliquota + ", percentual_combate_pobreza = " + c.pobreza +
                       " where sequencial_item_nota_servico = 3051");
        item([&](TF_Nota_Avulsa_Detalhe_Item& i) { i.B_GravaClick(); });
        EXPECT_EQ(valor("select coalesce(round(aliq_icms_interna_uf_destino, 2)::text, '-') || '|' ||"
                        " coalesce(round(percentual_combate_pobreza, 2)::text, '-')"
                        " from trelm_mat.item_nota_servico where sequencial_item_nota_servico = 3051"),
                  c.gravado)
            << c.consumidorFinal << " " << c.aliquota << " " << c.pobreza;
    }
}

} // namespace
} // namespace trelm::test
