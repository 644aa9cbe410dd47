// Agronomic prescriptions of invoiced notes of a farm-input company: the crop warning, the
// agronomist chosen once per action (and asked again after a cancelled pick list), the list of
// prescriptions and the matrix page of one prescription.
#include "tests/sales_invoices/NotaFaturadaFixture.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "platform/report/MatrixPrinter.h"
#include "sales_invoices/Receituarios.h"
#include "sales_invoices/U_Receituarios.h"
#include "tests/support/ScriptedDialogs.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Drives the prescription button of the invoiced-notes window with scripted dialogs, and prints
// one prescription to a matrix page in memory. The seed gives company 2 two notes, a herbicide
// with a crop and a seed without one, and two agronomists of whom one can be picked. The window
// tests queue the expected dialogs in order before the click, since the click runs through them,
// and then check that none is left over. The page test issues the prescription directly and reads
// it back through the same query and print functions.
class ReceituarioTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        QStringList manejo;
        // Twenty lines are more than the page has room for, so PaginaDaReceita can check where the
        // text is cut.
        for (int i = 1; i <= 20; ++i)
            manejo << QStringLiteral("Manejo linha %1 com ação").arg(i);
        // "Aplicar " plus 292 letters makes 300 characters, enough to overflow two printed lines
        // of 125.
        const std::string recomendacao = "Aplicar " + std::string(292, 'x');
        db().adminExec(
            "update trelm_fis.empresa set ramo_atividade = 'AGRI' where codigo_empresa = 2;"
            "update trelm_mat.nota_saida set id_propriedade_rural = 8 where sequencial_nota_saida in (301, 302);"
            "insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, quantidade_caixa,"
            " metodo_conversao, codigo_unidade_medida) values (10, '1234', 'HERBICIDA CX 5L', 7, 5, 'M', 'L'),"
            " (11, '1235', 'HERBICIDA 1L', 7, 1, 'M', 'L'), (20, '2000', 'SEMENTE', 8, 1, 'M', 'KG');"
            "insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, id_cultura) values"
            " (21, 600, 11, 1), (22, 600, 20, null);"
            "insert into trelm_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
            " sequencial_item_pedido) values (31, 302, 10, 4, 21), (32, 302, 20, 2, 22), (33, 301, 10, 1, 21);"
            "insert into trelm_agr.cultura values (1, 'SOJA'); insert into trelm_agr.praga values (1, 'BUVA');"
            "insert into trelm_agr.forma_aplicacao values (1, 'TERRESTRE'); insert into trelm_agr.unidade_area values ('HA', 'HECTARE');"
            "insert into trelm_agr.propriedade_rural values (8, 'FAZENDA BOA ESPERANCA', 'ROD MS 040 KM 10', 'MARACAJU');"
            "insert into trelm_agr.agronomo (id_agronomo, nome, cpf, crea, visto, endereco, bairro, cidade, uf) values"
            " (1, 'JOÃO AGRÔNOMO', '123.456.789-00', 'CREA 1234/MS', 'V-77', 'RUA A 10', 'CENTRO', 'DOURADOS', 'MS'),"
            " (2, 'SEM ART', '1', '2', '3', '', '', '', '');"
            "insert into trelm_agr.agronomo_art values (1, 1, 4455, 0), (2, 2, 1, 1);"
            "insert into trelm_agr.receituario (id_receituario, sequencial_produto, id_cultura, id_praga, id_forma_aplicacao, nome_comercial,"
            " unidade_area, dose, unidade_dose, numero_aplicacao, formulacao, concentracao, epoca_aplicacao, intervalo_seguranca, manejo,"
            " recomendacao) values (1, 11, 1, 1, 1, 'HERBICIDA FORTE', 'HA', 2.5, 'L', 2, 'SL', '480 g/L', 'PRE-PLANTIO', '30 DIAS', '" +
            manejo.join('\n').toStdString() + "', '" + recomendacao + "')");
        // The current record must carry company 2, the one just given the 'AGRI' activity.
        faturamento_.atual = {.SEQUENCIAL_ROMANEIO = 90, .CODIGO_EMPRESA = 2, .MARCHANT = 0, .DISTRIBUIR = QVariant(), .FRETE = 0};
    }
    // Returns the answer to one pick list: confirm the agronomist or cancel. It captures this to
    // count the openings, so the fixture must outlive the script.
    std::function<void(QDialog&)> escolheAgronomo(bool escolhe)
    {
        return [escolhe, this](QDialog& w) {
            ++pickLists;
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(w);
            if (escolhe) {
                ASSERT_EQ(p.Query.recordCount(), 1); // only the agronomist with an open record
                p.B_Ok->click();
            } else {
                p.B_Cancela->click();
            }
        };
    }
    int pickLists = 0;
};

TEST_F(ReceituarioTest, GeracaoComAgronomoUmaVezPorAcao)
{
    TF_Nota_Faturada& j = abre();
    vaiPara(6);
    ASSERT_TRUE(j.b_receituario->isVisible());
    seleciona({6, 5});
    QStringList listadas;
    ScriptedDialogs d;
    // The crop warning comes before the pick list, and once for the whole action: the seed is on
    // one of the two notes.
    d.ok(QString::fromUtf8("As receitas para os produtos 2000 não foram geradas porque não possuem culturas no cadastro de pedidos !"))
        .modal(escolheAgronomo(true), QStringLiteral("F_PesquisaGlobal"))
        .modal([&](QDialog& w) {
            auto& r = dynamic_cast<TF_Receituarios&>(w);
            for (int i = 0; i < r.Q_ReceituarioB->recordCount(); ++i)
                listadas << r.Q_ReceituarioB->valueAt(i, QStringLiteral("NOTA_SAIDA")).toString() + QLatin1Char('#') +
                                r.Q_ReceituarioB->valueAt(i, QStringLiteral("NUMERO_RECEITA")).toString();
            w.close();
        });
    j.b_receituario->click();
    EXPECT_EQ(pickLists, 1);
    // Numbers follow the order of generation, note 6 first and note 5 second, while the list shows
    // note 5 first.
    EXPECT_EQ(listadas, (QStringList{"Nota Fiscal Nr. 5#2", "Nota Fiscal Nr. 6#1"}));
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(ReceituarioTest, PickListCanceladaVoltaNaProximaNota)
{
    TF_Nota_Faturada& j = abre();
    vaiPara(6);
    seleciona({6, 5});
    ScriptedDialogs d;
    // With no agronomist chosen, the second note asks again, hence two pick lists. The list window
    // still opens afterwards, just without rows.
    d.ok()
        .modal(escolheAgronomo(false), QStringLiteral("F_PesquisaGlobal"))
        .modal(escolheAgronomo(false), QStringLiteral("F_PesquisaGlobal"))
        .modal([](QDialog& w) {
            EXPECT_EQ(dynamic_cast<TF_Receituarios&>(w).Q_ReceituarioB->recordCount(), 0);
            w.close();
        });
    j.b_receituario->click();
    EXPECT_EQ(pickLists, 2);
    // Cancelling must leave no issued prescription behind, not merely an empty list.
    EXPECT_EQ(valor("select count(*) from trelm_agr.emissao_receituario"), "0");
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(ReceituarioTest, PaginaDaReceita)
{
    sales_invoices::EmiteReceituario(sessao(), 1, 302);
    // The query text is given no id, so the prescription to print is passed through IN list 0.
    // Clearing it first keeps the new id as its one entry, and both calls must precede
    // SqlReceituario.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, QString::fromStdString(valor("select id_emissao_receituario from trelm_agr.emissao_receituario")).toInt());
    dataset::Query q(&sessao());
    q.setSql(sales_invoices::SqlReceituario(true));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    report::MatrixPrinter rd;
    rd.lines = 66;
    rd.columns = 166;
    rd.pitch = report::MatrixPitch::Cpi12;
    rd.open();
    sales_invoices::ImprimeReceita(rd, q);
    rd.close();
    const QStringList pagina = rd.pageText(0).split('\n');
    ASSERT_GE(pagina.size(), 56);
    // Takes line numbers as counted on paper, from 1, while the list starts at 0.
    auto linha = [&](int n) { return pagina.at(n - 1).toStdString(); };
    EXPECT_EQ(linha(5), std::string(48, ' ') + "       1" + std::string(13, ' ') + "        4455");
    EXPECT_EQ(linha(10), std::string(59, ' ') + "Nota Fiscal Nr. 6");
    EXPECT_EQ(linha(11), "    FAZENDA BOA ESPERANCA / ROD MS 040 KM 10 - MARACAJU");
    // 4 boxes of 5 L at 2.5 L per hectare: 8 hectares (the condensed columns of line 18 overlap in
    // the plain text, so its pieces are checked as printed).
    QStringList pedacos;
    for (const report::MatrixSegment& s : rd.page(0).lines.at(17))
        pedacos << QStringLiteral("%1:%2%3").arg(s.column).arg(s.text, s.style.condensed ? QStringLiteral("/c") : QString());
    EXPECT_EQ(pedacos, (QStringList{"5:HERBICIDA FORTE/c", "30:        8,00/c", "40:HECTARE/c", "50:2.500 L/HA", "78:  2"}));
    EXPECT_EQ(linha(21).substr(70), "20,0000            L"); // 20 L to buy
    EXPECT_EQ(linha(26), "    Manejo linha 1 com acao");
    EXPECT_EQ(linha(36), "    Manejo linha 11 com acao");
    EXPECT_EQ(linha(37), "    Aplicar " + std::string(117, 'x'));
    EXPECT_EQ(linha(38), "    " + std::string(125, 'x'));
    EXPECT_EQ(linha(39), "");
    EXPECT_EQ(linha(52), std::string(25, ' ') + "JOAO AGRONOMO");
    EXPECT_EQ(linha(56).substr(31, 14), "123.456.789-00");
}

} // namespace
} // namespace trelm::test
