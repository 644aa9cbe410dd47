// The arithmetic of the invoicing editor and its item editor (values of the items in both sets,
// the note's totals, discount types, the item editor's rounding and weighing check) and the
// database steps it calls: taxes without commit, weights and receivables committed by the block.
#include "sales_invoices/RegrasFaturamentoNotaSaida.h"
#include "tests/sales_invoices/NotaFaturadaFixture.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using namespace trelm::sales_invoices;

// Builds an item from positional values so the case tables stay on one line each. A negative
// lotes, the default, means the item has no lots, while 0 means it has lots that weigh nothing, so
// the two are different inputs.
ItemNotaSaida item(double qtd, double peso, double preco, const char* tipo = "P", const char* unidadeItem = "",
                   const char* unidadeProduto = "UN", double pesoBruto = 0, double lotes = -1, double desconto = 0)
{
    ItemNotaSaida i;
    i.quantidade = qtd;
    i.peso = peso;
    i.valorUnitario = preco;
    i.desconto = desconto;
    i.tipoUnidade = QString::fromLatin1(tipo);
    i.unidadeItem = QString::fromLatin1(unidadeItem);
    i.unidadeProduto = QString::fromLatin1(unidadeProduto);
    i.pesoBrutoProduto = pesoBruto;
    i.temLotes = lotes >= 0;
    // The -1 marker must not reach the rules as a weight, so an item without lots carries 0 here
    // and temLotes alone tells the two situations apart.
    i.pesoLotes = lotes < 0 ? 0 : lotes;
    return i;
}

// One row of the table below: variante false picks the default set of rules and true the
// line-of-business set. The value and the listed quantity are expected separately because each
// rule chooses its own source.
struct CasoValor {
    const char* nome;
    ItemNotaSaida item;
    bool variante;
    double valor;
    double quantidadeListada;
};

TEST(FaturamentoNotaSaidaRegrasTest, ValorDoItemNasTresFormas)
{
    // The base item has quantity 3, weight 50 and price 10, so 30 shows that the quantity was used
    // and 500 the weight. The discount is a percentage: 10 less 15% is 8.50, and two of them make
    // 17. For the unit "KG" the gross weight of the product is used alone, 12.5 x 10 = 125,
    // without multiplying by the quantity 3.
    const CasoValor casos[] = {
        // Default set, without lots.
        {"padrao unidade U pela quantidade", item(3, 50, 10, "U"), false, 30, 3},
        {"padrao peso sem unidade propria pelo peso", item(3, 50, 10), false, 500, 3},
        {"padrao peso com unidade propria pela quantidade", item(3, 50, 10, "P", "CX"), false, 30, 3},
        {"padrao desconto no preco liquido", item(2, 0, 10, "U", "", "UN", 0, -1, 15), false, 17, 2},
        {"padrao arredonda meio centavo para cima", item(1, 0, 0.125, "U"), false, 0.13, 1},
        // Default set, with lots: the listed quantity is the weighings' sum.
        {"lotes produto KG pelo peso dos lotes", item(3, 50, 10, "P", "", "KG", 0, 20.5), false, 205, 20.5},
        {"lotes produto UN pela quantidade", item(3, 50, 10, "P", "", "UN", 0, 20.5), false, 30, 20.5},
        {"lotes unidade KG pelo peso bruto do produto", item(3, 50, 10, "P", "KG", "UN", 12.5, 20.5), false, 125, 20.5},
        {"lotes outra unidade propria pela quantidade", item(3, 50, 10, "P", "CX", "KG", 12.5, 20.5), false, 30, 20.5},
        // Line-of-business set: stored quantity, weight for "KG" products.
        {"ramo produto KG pelo peso", item(3, 50, 10, "U", "", "KG", 0, 20.5), true, 500, 3},
        {"ramo produto UN pela quantidade", item(3, 50, 10, "P", "", "UN"), true, 30, 3},
        {"ramo unidade KG pelo peso bruto", item(3, 50, 10, "P", "KG", "UN", 12.5), true, 125, 3},
    };
    for (const auto& c : casos) {
        // The half cent of 0.125 goes up to 0.13 here, while the item editor tested further down
        // gives 0.12 for the same price, so the two roundings can't be merged into one helper.
        EXPECT_DOUBLE_EQ(ValorItemNotaSaida(c.item, c.variante), c.valor) << c.nome;
        // Value and listed quantity may disagree on purpose: an item of a "UN" product with lots
        // is worth 3 x 10 = 30 but is listed with 20.5, the weight of its lots.
        EXPECT_DOUBLE_EQ(QuantidadeListada(c.item, c.variante), c.quantidadeListada) << c.nome;
    }
}

// Here descontos is the part taken off the total and descontoTotal the sum of all the discounts.
// They differ in the line-of-business set, which leaves the "ES" discount out of the first: 4
// against 10.
struct CasoTotais {
    const char* nome;
    ParametrosTotais p;
    double produtos, descontos, descontoTotal, total;
};

TEST(FaturamentoNotaSaidaRegrasTest, TotaisDaNota)
{
    // Without lots the default total values every item by its quantity, whatever its unit type.
    const std::vector<ItemNotaSaida> itens = {item(3, 50, 10, "P", "", "KG"), item(2, 40, 5, "U", "", "KG", 0, 25)};
    // One ordinary discount and one "ES", with different amounts, so the expected sums show which
    // of them was counted.
    const std::vector<DescontoNotaSaida> descontos = {{QStringLiteral("PR"), 4}, {QStringLiteral("ES"), 6}};
    // In the default set the first item counts 3 x 10 = 30 and the second, which has lots of a
    // "KG" product, 25 x 5 = 125. In the other set both go by the stored weight: 50 x 10 = 500 and
    // 40 x 5 = 200. The totals are written as sums so each part can be followed, as in 155 - 10 +
    // 7 = 152 for METODO_D, where the IPI stands in the place of the freight.
    const CasoTotais casos[] = {
        {"padrao soma frete", {.frete = 20, .ipi = 7}, 30 + 125, 10, 10, 155 - 10 + 20},
        {"METODO_D troca frete por IPI", {.calculoFaturamento = QStringLiteral("METODO_D"), .frete = 20, .ipi = 7}, 155, 10, 10, 152},
        {"ramo sem ES, com IPI e ICMS-ST, frete fixo",
         {.variante = true, .frete = 20, .freteValorFixo = true, .ipi = 7, .icmsSubstituicao = 3}, 500 + 200, 4, 10, 700 - 4 + 20 + 7 + 3},
        {"ramo frete sem valor fixo fica fora", {.variante = true, .frete = 20, .ipi = 0}, 700, 4, 10, 696},
    };
    for (const auto& c : casos) {
        const auto t = TotaisNota(itens, descontos, c.p);
        EXPECT_DOUBLE_EQ(t.produtos, c.produtos) << c.nome;
        EXPECT_DOUBLE_EQ(t.descontos, c.descontos) << c.nome;
        EXPECT_DOUBLE_EQ(t.descontoTotal, c.descontoTotal) << c.nome;
        EXPECT_DOUBLE_EQ(t.total, c.total) << c.nome;
    }
    // The total quantity adds the listed quantities: the lots' 25 replaces the stored 2 of the
    // second item in the default set, but not in the line-of-business set.
    EXPECT_DOUBLE_EQ(TotaisNota(itens, {}, {}).quantidade, 3 + 25);
    EXPECT_DOUBLE_EQ(TotaisNota(itens, {}, {.variante = true}).quantidade, 3 + 2);
}

TEST(FaturamentoNotaSaidaRegrasTest, TiposDeDescontoNosDoisSentidos)
{
    const std::pair<const char*, const char*> pares[] = {{"PR", "Promocional"}, {"ES", "Especial"},   {"CO", "Concedido"},
                                                         {"TR", "Troca"},       {"SF", "Suframa"},    {"IC", "ICMS Dispensado"}};
    for (const auto& [tipo, descricao] : pares)
        EXPECT_EQ(DescricaoTipoDesconto(QString::fromLatin1(tipo)), QString::fromUtf8(descricao)) << tipo;
    // This table is not the inverse of the one above: "Suframa" and an empty description both give
    // "TR", so a code may not survive a trip to its description and back.
    const std::pair<const char*, const char*> digitados[] = {
        {"Promocional", "PR"}, {"Especial", "ES"}, {"Concedido", "CO"}, {"Troca", "TR"}, {"Suframa", "TR"}, {"", "TR"}};
    for (const auto& [descricao, tipo] : digitados)
        EXPECT_EQ(TipoDescontoDaDescricao(QString::fromUtf8(descricao)), QString::fromLatin1(tipo)) << descricao;
}

TEST(FaturamentoNotaSaidaRegrasTest, ValorDoEditorDeItemArredondaParaOParMaisProximo)
{
    struct Caso {
        const char* nome;
        const char* ramo;
        const char* tipo;
        bool radioUnidade;
        double qtd, peso, preco, desconto, valor;
    };
    // The prices 0.125 and 0.375 are exact in binary, so they are true ties: the first goes down
    // to 0.12 and the second up to 0.38, both even. In the "FRIG" rows 4 x 10 = 40 marks the
    // quantity and 20.5 x 10 = 205 the weight; the radio button alone does not switch to the
    // quantity while the type is "P".
    const Caso casos[] = {
        {"meio centavo para baixo (par)", "OUTR", "P", false, 1, 0, 0.125, 0, 0.12},
        {"meio centavo para cima (par)", "OUTR", "P", false, 1, 0, 0.375, 0, 0.38},
        {"outro ramo pela quantidade com desconto", "OUTR", "P", false, 4, 99, 10, 10, 36},
        {"FRIG com Peso pelo peso", "FRIG", "P", false, 4, 20.5, 10, 0, 205},
        {"FRIG tipo U e radio Unidade pela quantidade", "FRIG", "U", true, 4, 20.5, 10, 0, 40},
        {"FRIG tipo P com radio Unidade ainda pelo peso", "FRIG", "P", true, 4, 20.5, 10, 0, 205},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ValorTotalItemEditor(QString::fromLatin1(c.ramo), QString::fromLatin1(c.tipo), c.radioUnidade, c.qtd,
                                              c.peso, c.preco, c.desconto),
                         c.valor)
            << c.nome;
}

TEST(FaturamentoNotaSaidaRegrasTest, PesagensConferemComAQuantidade)
{
    // The result is an optional message, and an empty one means the check passed. With the first
    // argument true the number of weighings (second) is compared with the quantity, with false
    // their summed weight (third). No weighings at all passes, even against a quantity of 7.
    EXPECT_FALSE(ConfereItemPesagens(true, 0, 0, 7));  // without weighings
    EXPECT_FALSE(ConfereItemPesagens(true, 3, 0, 3));
    // value_or turns a missing message into an empty text, so a check that wrongly passes shows up
    // as a failed comparison.
    EXPECT_EQ(ConfereItemPesagens(true, 3, 0, 4).value_or(QString()),
              QString::fromUtf8("O total de pesagens ( 3 ), não confere com a quantidade do item ( 4 ) !"));
    EXPECT_FALSE(ConfereItemPesagens(false, 2, 10.5 + 9.5, 20));
    EXPECT_FALSE(ConfereItemPesagens(false, 2, 19.9996, 20)); // the same text with three decimals
    // Weights appear with three decimals, a dot for thousands and a comma for decimals, while the
    // count in the message above has no decimals.
    EXPECT_EQ(ConfereItemPesagens(false, 2, 1250.5, 1250).value_or(QString()),
              QString::fromUtf8("O total de pesagens ( 1.250,500 ), não confere com a quantidade do item ( 1.250,000 ) !"));
}

using PacoteNotaSaidaTest = NotaFaturadaTest;

TEST_F(PacoteNotaSaidaTest, TributacaoPesoETitulosPeloBanco)
{
    // The figures are chosen to be easy to follow: two units at 150 make 300, 12% of that is 36 of
    // tax, and two products of 45 make a gross weight of 90.
    db().adminExec(
        "update trelm_mat.nota_saida set valor_total = 300, codigo_cliente = 10 where sequencial_nota_saida = 203;"
        "update trelm_ven.item_saida_produto set sequencial_produto = 9001, quantidade = 2, valor_unitario = 150, desconto = 0,"
        " codigo_natureza_operacao = 5101, aliquota_icms = 12, aliquota_reducao = 0 where id_item_saida_produto = 1;"
        "insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, peso_bruto) values (9001, 9001, 'Boi', 45);"
        "delete from trelm_fin.relacionamento_titulo_receber; delete from trelm_fin.titulo_receber;"
        "insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_empenho) values (7, 'Boleto', 3);"
        "insert into trelm_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao, dias)"
        " values (4, 30, '30/60 dias', '30/60');");
    // Taxes: written in the session's transaction, not committed by the block.
    sessao().startTransaction();
    sessao().execute(QStringLiteral("BEGIN TRELM_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(:NOTA); END;"), db::Params().set(QStringLiteral("NOTA"), 203));
    // The helper reads outside the session's transaction, so it must still find 0 rows, while the
    // session itself sees the 36.0 just below. A commit inside the block would make this 1.
    EXPECT_EQ(valor("select count(*) from trelm_fis.tributacao_saida where sequencial_nota_saida = 203"), "0");
    EXPECT_EQ(sessao().execute(QStringLiteral("SELECT IMPOSTO_DEBITADO FROM TRELM_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 203"))
                  .value(0, 0)
                  .toDouble(),
              36.0);
    // Drops the uncommitted taxes, so the next blocks start with no transaction open and their own
    // COMMIT covers only their own work.
    sessao().rollback();
    EXPECT_FALSE(sessao().inTransaction());
    sessao().execute(QStringLiteral("BEGIN TRELM_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:NOTA); COMMIT; END;"), db::Params().set(QStringLiteral("NOTA"), 203));
    EXPECT_EQ(valor("select peso_liquido::float || '/' || peso_bruto::float from trelm_mat.nota_saida where sequencial_nota_saida = 203"),
              "80.5/90");
    sessao().execute(QStringLiteral("BEGIN TRELM_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:NOTA, :AGENTE, :ESPECIE, :CONDICAO); COMMIT; END;"),
                     db::Params()
                         .set(QStringLiteral("NOTA"), 203)
                         .set(QStringLiteral("AGENTE"), 5)
                         .set(QStringLiteral("ESPECIE"), 7)
                         .set(QStringLiteral("CONDICAO"), 4));
    // The condition '30/60' splits 300 into two receivables of 150, due 30 and 60 days after
    // issue, numbered 17-1 and 17-2 and each tied to order 501.
    EXPECT_EQ(valor("select string_agg(t.numero_titulo || ' ' || t.valor::float || ' ' || (t.data_vencimento - t.data_emissao) || ' '"
                    " || r.sequencial_pedido, ';' order by t.numero_titulo) from trelm_fin.titulo_receber t"
                    " join trelm_fin.relacionamento_titulo_receber r using (sequencial_titulo_receber)"),
              "17-1 150 30 501;17-2 150 60 501");
    // A second generation is refused with the database's text.
    EXPECT_ANY_THROW(sessao().execute(QStringLiteral("BEGIN TRELM_VEN.PKG_NOTA_SAIDA.GERA_TITULO(203, 5, 7, 4); END;")));
}

// The note's receivables are collected at the company's account of the species' bank that is
// active, flagged "S"; one closed ("N") or without a flag is passed over.
TEST_F(PacoteNotaSaidaTest, TitulosNaContaAtivaDoBancoDaEspecie)
{
    // The three accounts share bank and company and differ only in their flag, so the flag alone
    // can decide between them. Each account number repeats its key, which lets the check below
    // compare both.
    db().adminExec(
        "update trelm_mat.nota_saida set valor_total = 300, codigo_cliente = 10 where sequencial_nota_saida = 203;"
        "delete from trelm_fin.relacionamento_titulo_receber; delete from trelm_fin.titulo_receber;"
        "insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_empenho, codigo_banco) values (7, 'Boleto', 3, 237);"
        "insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, codigo_empresa, numero_conta, ativa)"
        " select v.k, 237, n.codigo_empresa, v.k::text, v.a from trelm_mat.nota_saida n"
        " cross join (values (601, 'N'), (602, null), (603, 'S')) as v(k, a) where n.sequencial_nota_saida = 203;");
    sessao().execute(QStringLiteral("BEGIN TRELM_VEN.PKG_NOTA_SAIDA.GERA_TITULO(203, 5, 7, NULL); COMMIT; END;"));
    // The aggregate would list every receivable, so a single "603/603" also shows that a NULL
    // payment condition produced just one.
    EXPECT_EQ(valor("select string_agg(sequencial_conta_corrente || '/' || numero_conta, ',') from trelm_fin.titulo_receber"), "603/603");
}

TEST_F(PacoteNotaSaidaTest, ClienteBloqueadoPelaUltimaEntrada)
{
    // 10: blocked then released on the latest date (the higher id wins); 11: released then
    // blocked; 12: blocked on an older date only, released later; 13: no entries.
    db().adminExec("delete from trelm_fin.historico_bloqueio_cliente;"
                   "insert into trelm_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo) values"
                   " (1, 10, date '2026-03-01', 'B'), (2, 10, date '2026-03-05', 'B'), (3, 10, date '2026-03-05', 'L'),"
                   " (4, 11, date '2026-03-05', 'L'), (5, 11, date '2026-03-05', 'B'),"
                   " (6, 12, date '2026-03-01', 'B'), (7, 12, date '2026-03-02', 'L')");
    // The history is emptied first, so client 13 really has no entry, and having none counts as
    // not blocked.
    const std::pair<int, bool> casos[] = {{10, false}, {11, true}, {12, false}, {13, false}};
    for (const auto& [cliente, bloqueado] : casos)
        EXPECT_EQ(ClienteBloqueado(cliente), bloqueado) << cliente;
}

} // namespace
} // namespace trelm::test
