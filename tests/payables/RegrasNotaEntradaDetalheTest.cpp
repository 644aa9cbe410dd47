// The invoice editor's rules without the window: totals by setting and kind, the line total, the
// operation nature against the states, the ICMS/IPI field switch, the other-tax types and the
// PIS/COFINS completeness check.
#include "payables/RegrasNotaEntradaDetalhe.h"

#include <QMap>

#include <gtest/gtest.h>

namespace trelm::payables {
namespace {

// One call of `CalculaValores`: `antes` is the header going in, `depois` the header expected after
// it has been changed in place.
struct CasoTotais {
    const char* nome;
    ParametrosTotais p;
    LinhasTotais linhas;
    ValoresNota antes;
    // Expected return value. Where it is false, `depois` equals `antes`, so refusing to
    // recalculate also means leaving the header as it was.
    bool recalcula;
    ValoresNota depois;
};

// Takes the expected header first. The products, the total, the accessory expenses and the two
// weights are compared; the other header figures act as input and are not checked.
void comparaValores(const ValoresNota& e, const ValoresNota& r, const char* nome)
{
    EXPECT_DOUBLE_EQ(e.total_produtos, r.total_produtos) << nome;
    EXPECT_DOUBLE_EQ(e.valor_total, r.valor_total) << nome;
    EXPECT_DOUBLE_EQ(e.despesas_acessorias, r.despesas_acessorias) << nome;
    EXPECT_DOUBLE_EQ(e.peso_bruto, r.peso_bruto) << nome;
    EXPECT_DOUBLE_EQ(e.peso_liquido, r.peso_liquido) << nome;
}

TEST(RegrasNotaEntradaDetalhe, CalculaValoresTabela)
{
    // The defaults describe a service invoice on gross values, which is why the cattle and the
    // last setting have to clear `servico`.
    ParametrosTotais servico;
    ParametrosTotais liquido = servico;
    liquido.valorLiquidoTotalNota = 1;
    ParametrosTotais inac = servico;
    inac.integracaoINAC = 1;
    inac.outrosImpostos = 30;
    // Copied from `liquido`, so the net rule stays on and the two deductions come on top: 200 - 10
    // + 20 + 7 + 3 = 220, then 220 - 15 - 5 = 200.
    ParametrosTotais retido = liquido;
    retido.retidos = 15;
    retido.integracaoINAC = 1;
    retido.outrosImpostos = 5;
    ParametrosTotais gado;
    gado.servico = false;
    gado.automatica = true;
    ParametrosTotais gadoFechado = gado;
    gadoFechado.acertoEncerrado = true;
    ParametrosTotais cancelada;
    // Neither service nor automatic, so no rule applies and the call must return false.
    cancelada.servico = false;

    // The total of 999 matches no computed result, so a total that was wrongly left alone shows up
    // in the comparison.
    ValoresNota cabecalho{100, 10, 20, 7, 3, 999, 1, 1};
    // On gross values the lines are summed, 100 + 50 = 150, the weights likewise, 10 + 5 = 15, and
    // the fourth figure drops from 7 to 0; the net rule keeps that 7 and adds it in. Without
    // product lines the net rule leaves 100 and 999 but still resets the weights. With cattle
    // settlements the total is the 520 handed in, not the 500 of the lines, and the fourth figure
    // becomes the 12.
    const CasoTotais casos[] = {
        {"servico, valor bruto", servico, {{100, 50}, {10, 5}}, cabecalho, true, {150, 10, 20, 0, 3, 150, 15, 15}},
        {"servico, INAC desconta outros impostos", inac, {{100, 50}, {0, 0}}, cabecalho, true,
         {150, 10, 20, 0, 3, 120, 0, 0}},
        {"servico, valor liquido", liquido, {{200}, {2}}, cabecalho, true,
         {200, 10, 20, 7, 3, 200 - 10 + 20 + 7 + 3, 2, 2}},
        {"valor liquido com retidos e INAC", retido, {{200}, {0}}, cabecalho, true,
         {200, 10, 20, 7, 3, 200 - 10 + 20 + 7 + 3 - 15 - 5, 0, 0}},
        {"valor liquido sem produtos deixa os valores", liquido, {{}, {}}, cabecalho, true,
         {100, 10, 20, 7, 3, 999, 0, 0}},
        {"gado com acertos: bruto e ICMS de origem", gado, {{300, 200}, {}, true, 520, 12}, cabecalho, true,
         {500, 10, 20, 12, 3, 520, 0, 0}},
        {"gado sem acertos", gado, {{300}, {}, false, 0, 0}, cabecalho, true, {300, 10, 20, 0, 3, 300, 0, 0}},
        {"gado com acerto encerrado", gadoFechado, {{300}, {}}, cabecalho, false, cabecalho},
        {"outro filtro", cancelada, {{300}, {}}, cabecalho, false, cabecalho},
    };
    for (const auto& c : casos) {
        // A copy, because the call writes its results into it.
        ValoresNota v = c.antes;
        EXPECT_EQ(c.recalcula, CalculaValores(c.p, c.linhas, v)) << c.nome;
        comparaValores(c.depois, v, c.nome);
    }
}

TEST(RegrasNotaEntradaDetalhe, ValorTotalAoSairDosValores)
{
    ParametrosTotais liquido;
    liquido.valorLiquidoTotalNota = 1;
    // With no products the total must become 0. Applying the formula would give -10 + 5 = -5, and
    // leaving the header alone would keep 77.
    ValoresNota v{0, 10, 5, 0, 0, 77};
    EXPECT_TRUE(Valor_Total(liquido, v));
    EXPECT_DOUBLE_EQ(0, v.valor_total) << "sem produtos o total é zero";
    v.total_produtos = 100;
    liquido.retidos = 4;
    liquido.integracaoINAC = 1;
    liquido.outrosImpostos = 6;
    // `v` carries its other figures over from above: 100 - 10 + 5 - 4 - 6 = 85.
    EXPECT_TRUE(Valor_Total(liquido, v));
    EXPECT_DOUBLE_EQ(100 - 10 + 5 - 4 - 6, v.valor_total);
    ParametrosTotais bruto;
    // A marker value: on gross values the function returns false and must not overwrite it.
    v.valor_total = 1;
    EXPECT_FALSE(Valor_Total(bruto, v));
    EXPECT_DOUBLE_EQ(1, v.valor_total);
}

TEST(RegrasNotaEntradaDetalhe, ValorTotalItem)
{
    // "KG" multiplies the second quantity, 10 × 2.5 = 25. Another unit takes the first, 3 × 2.5 =
    // 7.5, and so does the unit "0" below.
    EXPECT_DOUBLE_EQ(25.0, ValorTotalItem("KG", 3, 10, 2.5));
    EXPECT_DOUBLE_EQ(7.5, ValorTotalItem("UN", 3, 10, 2.5));
    EXPECT_DOUBLE_EQ(7.5, ValorTotalItem("0", 3, 10, 2.5));
}

TEST(RegrasNotaEntradaDetalhe, NaturezaOperacaoPorEstados)
{
    // An empty message means the nature is accepted. A missing nature is refused before the states
    // matter. After that the supplier's state picks the type that passes: "DE" when it equals the
    // company's, "EI" when it is "EX", "FE" for another state.
    struct Caso {
        NaturezaOperacao n;
        const char* ufFornecedor;
        const char* ufEmpresa;
        const char* mensagem;
    } casos[] = {
        {{false, ""}, "MS", "MS", "Natureza de Operação inexistente !"},
        {{true, "DE"}, "MS", "MS", ""},
        {{true, "FE"}, "MS", "MS", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {{true, "EI"}, "EX", "MS", ""},
        {{true, "FE"}, "EX", "MS", "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"},
        {{true, "FE"}, "SP", "MS", ""},
        {{true, "DE"}, "SP", "MS", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(QString::fromUtf8(c.mensagem),
                  ValidaNaturezaOperacao(c.n, QString::fromUtf8(c.ufFornecedor), QString::fromUtf8(c.ufEmpresa)))
            << c.ufFornecedor << " " << c.n.tipo.toStdString();
}

TEST(RegrasNotaEntradaDetalhe, ChaveDosCamposDeTributacao)
{
    struct Caso {
        int imposto, tipo;
        // Differs from `tipo` in the last row alone: tax 2 with type 5 falls back to type 1 and
        // must also bring the field states of type 1.
        int tipoFinal;
        // Type 1 opens rate and value and clears the corresponding field; types 2 to 4 zero both
        // and open it. Type 5 closes the rate without zeroing it and keeps the value open.
        bool aliquota, zeraAliquota, valor, zeraValor, corresp, limpaCorresp;
    } casos[] = {
        {1, 1, 1, true, false, true, false, false, true},
        {1, 2, 2, false, true, false, true, true, false},
        {1, 3, 3, false, true, false, true, true, false},
        {1, 4, 4, false, true, false, true, true, false},
        {1, 5, 5, false, false, true, false, false, false},
        {2, 1, 1, true, false, true, false, false, true},
        {2, 3, 3, false, true, false, true, true, false},
        {2, 5, 1, true, false, true, false, false, true}, // IPI never "Substituição Tributária"
    };
    for (const auto& c : casos) {
        const CamposTributacao r = EstadoCamposTributacao(c.imposto, c.tipo);
        SCOPED_TRACE(testing::Message() << "imposto " << c.imposto << " tipo " << c.tipo);
        EXPECT_TRUE(r.aplica);
        EXPECT_EQ(c.tipoFinal, r.tipoTributacao);
        EXPECT_EQ(c.aliquota, r.aliquotaEditavel);
        EXPECT_EQ(c.zeraAliquota, r.zeraAliquota);
        EXPECT_EQ(c.valor, r.valorEditavel);
        EXPECT_EQ(c.zeraValor, r.zeraValor);
        EXPECT_EQ(c.corresp, r.correspondenteEditavel);
        EXPECT_EQ(c.limpaCorresp, r.limpaCorrespondente);
        // Depends on the tax alone and not on the type, so it needs no column in the table.
        EXPECT_EQ(c.imposto == 1, r.substituicaoDisponivel);
    }
    EXPECT_FALSE(EstadoCamposTributacao(0, 1).aplica) << "sem imposto escolhido nada muda";
}

TEST(RegrasNotaEntradaDetalhe, TiposDeOutrasTributacoes)
{
    // The second argument is what forbids manual entry for these types: the same type is allowed
    // with 0. Type 5, checked after the loop, is allowed even with 1.
    for (int tipo : {1, 2, 3, 4, 11}) {
        EXPECT_TRUE(RegraOutraTributacao(tipo, 1).proibidoManual) << tipo;
        EXPECT_FALSE(RegraOutraTributacao(tipo, 0).proibidoManual) << tipo;
    }
    EXPECT_FALSE(RegraOutraTributacao(5, 1).proibidoManual);
    // Types 5 and 6 have their value typed in; type 7 is the opposite and takes its base from the
    // total.
    EXPECT_TRUE(RegraOutraTributacao(5, 0).valorDigitado);
    EXPECT_TRUE(RegraOutraTributacao(6, 0).valorDigitado);
    EXPECT_FALSE(RegraOutraTributacao(7, 0).valorDigitado);
    EXPECT_TRUE(RegraOutraTributacao(7, 0).baseDoTotal);
    EXPECT_FALSE(RegraOutraTributacao(6, 0).baseDoTotal);
}

TEST(RegrasNotaEntradaDetalhe, PisCofinsCompletoNaOrdem)
{
    // Zeros count as filled in, so this row is complete; a null is what the check reports.
    QMap<QString, QVariant> linha{{"CODIGO_BASE_CREDITO_PISCOFINS", 2},  {"CODIGO_TIPO_CREDITO_PISCOFINS", 6},
                                  {"SITUACAO_TRIBUTARIA_PIS", 50},       {"BASE_CALCULO_PIS", 0},
                                  {"ALIQUOTA_PERCENTUAL_PIS", 0},        {"VALOR_PIS_NFE", 0},
                                  {"ALIQUOTA_PERCENTUAL_COFINS", 0},     {"VALOR_COFINS_NFE", 0},
                                  {"CRED_PRESUMIDO_PISCOFINS", 0}};
    // Captures the map by reference, so the changes made to `linha` below are seen by the next
    // call without building the reader again.
    auto campo = [&](const QString& n) { return linha.value(n); };
    EXPECT_EQ(QString(), ValidaPisCofinsNota("METODO_B", campo)) << "zero passa";
    // Two fields are emptied at once. The credit type must be the one reported although the COFINS
    // value was cleared first, which fixes the order of the checks.
    linha["VALOR_COFINS_NFE"] = QVariant();
    linha["CODIGO_TIPO_CREDITO_PISCOFINS"] = QVariant();
    EXPECT_EQ(QString::fromUtf8("É necessário informar o Tipo de Crédito no Detalhes do Item da Nota de Entrada na Aba "
                                "Pis/Cofins ! "),
              ValidaPisCofinsNota("METODO_B", campo));
    // With the first gap filled the second one surfaces, and an empty method name is checked just
    // like "METODO_B".
    linha["CODIGO_TIPO_CREDITO_PISCOFINS"] = 6;
    EXPECT_EQ(QString::fromUtf8("É necessário informar o Valor do Cofins no Detalhes do Item da Nota de Entrada na Aba "
                                "Pis/Cofins ! "),
              ValidaPisCofinsNota("", campo));
    // The COFINS value is still null here, so the empty answer comes from the method and not from
    // a complete row.
    EXPECT_EQ(QString(), ValidaPisCofinsNota("METODO_A", campo)) << "METODO_A não confere";
    EXPECT_TRUE(PisCofinsHabilitado(1));
    EXPECT_FALSE(PisCofinsHabilitado(2));
}

} // namespace
} // namespace trelm::payables
