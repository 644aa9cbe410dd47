// The payment method lists as tables: a pick on a fixture row, by page, position and row state.

#include "payment_methods/Codigos.h"
#include "payment_methods/FormasLancamento.h"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace trelm::payment_methods {
namespace {

class LinhaMemoria : public LinhaModalidade {
public:
    QVariantMap v;
    bool insere = false;
    // A column that is not in the map reads as an invalid QVariant, so the rules see it the same
    // way as a cleared one.
    QVariant valor(const QString& c) const override { return v.value(c); }
    // Storing a null keeps the column's key in the map. A whole-map comparison therefore notices
    // even a null written to a column the row did not have.
    void define(const QString& c, const QVariant& x) override { v[c] = x; }
    bool inserindo() const override { return insere; }
    // Answers true for new rows as well, so inserindo() is what tells the two row states apart in
    // these tests.
    bool editando() const override { return true; }
};

// A row of an existing modality with everything the rules may clear filled.
LinhaMemoria fixture(int bancoModalidade, bool inserindo = false)
{
    // Only the modality's bank varies. The payee's bank is 341 whatever the page, so a rule that
    // forces a bank shows as a change: on Banco do Brasil's page it goes from 341 to 1.
    LinhaMemoria l;
    l.insere = inserindo;
    // MODALIDADE_PAGAMENTO, CHAVE_PIX and TIPO_CHAVE are left out on purpose of the filled
    // columns: the first can then only come from the pick, and the Pix test relies on a fresh row
    // having no key.
    l.v = {{"CODIGO_BANCO_MODALIDADE", bancoModalidade}, {"CODIGO_BANCO_FORNECEDOR", 341},
           {"BANCO_CREDITO", "ITAU"}, {"CODIGO_AGENCIA_FORNECEDOR", "0012"}, {"DIGITO_AGENCIA_FORNECEDOR", "3"},
           {"CONTA_CORRENTE_FORNECEDOR", "4455X"}, {"DIGITO_CONTA_FORNECEDOR", "9"},
           {"RAZAO_SOCIAL_FAVORECIDO", "FAZENDA BOA VISTA"}, {"TIPO_PESSOA_FAVORECIDO", "J"},
           {"TIPO_CONTRIBUINTE", "1"}, {"ID_CONTRIBUINTE", 7}, {"CODIGO_PARAMETRO_PAG_INSS", "2100"},
           {"ID_PARAMETRO_PAGAMENTO_INSS", 3}, {"FINALIDADE_DOC", "10"}, {"CODIGO_COMPENSACAO", "700"},
           {"CODIGO_FILIAL", "010"}, {"PAGAMENTO_FGTS", 0}, {"PIX_QRCODE", "000201QR"}};
    return l;
}

// Null is what counts: 0 or a non-null empty text is not cleared. A column the row never had also
// answers true, so ask only about columns that the fixture or the test filled.
bool limpo(const LinhaMemoria& l, const char* c) { return l.v.value(QLatin1String(c)).isNull(); }

// One pick and what it must leave in the row. The position counts from 0 in the page's own list,
// and the description is compared whole, so a trailing tab in it matters.
struct Caso {
    PaginaForma pagina;
    int banco;
    int posicao;
    bool inserindo;
    const char* codigo;
    const char* descricao;
    // Also used for columns that must keep the fixture's value, such as FINALIDADE_DOC staying
    // "10" on an existing row.
    QVariantMap definidos;   // columns with their new values
    QStringList limpos;      // columns cleared
};

// Holds no state of its own; it only ties the cases below to the test body.
class FormaTest : public ::testing::TestWithParam<Caso> {};

TEST_P(FormaTest, CodigoDescricaoEColunas)
{
    // Each case builds its own row, so no pick sees the result of another. The empty environment
    // supplies no lookups, which means these cases cover what follows from page, position and row
    // alone.
    const Caso& c = GetParam();
    LinhaMemoria l = fixture(c.banco, c.inserindo);
    const ResultadoForma r = AplicaFormaLancamento(c.pagina, c.posicao, l, {});
    EXPECT_TRUE(r.aplicada);
    EXPECT_EQ(l.v.value("MODALIDADE_PAGAMENTO").toString(), QString::fromLatin1(c.codigo));
    EXPECT_EQ(l.v.value("DESCRICAO_MODALIDADE").toString(), QString::fromUtf8(c.descricao));
    // Values are compared as text, so the number 1 matches "1" but "01" does not. A column missing
    // from the row reads as empty text and fails against a non-empty expectation.
    for (auto it = c.definidos.begin(); it != c.definidos.end(); ++it)
        EXPECT_EQ(l.v.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    // Proves a clearing only for columns the fixture fills, because a column that was never there
    // is null too.
    for (const QString& col : c.limpos)
        EXPECT_TRUE(l.v.value(col).isNull()) << col.toStdString();
}

// The two INSS columns are listed together because the cases that clear the code expect its id to
// go with it.
const QStringList kInss{"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"};
const QStringList kContrib{"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"};
// The first list is taken by value, so appending changes a copy and the shared constants stay as
// they are for the next case.
QStringList mais(QStringList a, const QStringList& b) { return a << b; }

// To trace the first case: the fixture for a new row at bank 1 starts with payee bank 341, person
// type "J" and purpose "10", and position 0 must turn them into 1, "F" and "20". Positions do not
// follow the codes: on Bradesco's list, 12 gives "30" and 32 gives "26". GoogleTest names the
// cases by their index here, so one inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Paginas, FormaTest,
    ::testing::Values(
        // Banco do Brasil: defaults, bank 1 forced, "98" only on a new row.
        Caso{PaginaForma::BancoBrasil, 1, 0, true, "01", "Crédito em Conta Corrente",
             {{"CODIGO_BANCO_FORNECEDOR", 1}, {"TIPO_PESSOA_FAVORECIDO", "F"}, {"FINALIDADE_DOC", "20"}},
             mais(kInss, kContrib)},
        Caso{PaginaForma::BancoBrasil, 1, 5, false, "10", "OP à disposição", {{"FINALIDADE_DOC", "10"}},
             {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"}},
        Caso{PaginaForma::BancoBrasil, 1, 11, true, "18", "Tributo - DARF Simples",
             {{"FINALIDADE_DOC", "98"}, {"CODIGO_RECEITA_TRIBUTO", "6106"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 0}}, {}},
        Caso{PaginaForma::BancoBrasil, 1, 9, false, "16", "Tributo - DARF Normal", {{"FINALIDADE_DOC", "10"}}, kInss},
        // Real: tax items empty the payee; "11" by the FGTS flag on a new row only.
        Caso{PaginaForma::Real, 356, 5, false, "16", "Tributo - DARF Normal", {{"TIPO_CONTRIBUINTE", "1"}},
             {"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO"}},
        // A new row's taxpayer is the company: "1" is a CNPJ on Real's tax pages.
        Caso{PaginaForma::Real, 356, 4, true, "11", "Pagamento de Contas e Tributos com Código de Barras",
             {{"FINALIDADE_DOC", "98"}, {"TIPO_CONTRIBUINTE", "1"}}, {}},
        Caso{PaginaForma::Real, 356, 4, false, "11", "Pagamento de Contas e Tributos com Código de Barras",
             {{"FINALIDADE_DOC", "10"}, {"RAZAO_SOCIAL_FAVORECIDO", "FAZENDA BOA VISTA"}}, {}},
        Caso{PaginaForma::Real, 356, 3, false, "10", "Recibo (OP à Disposição)",
             {{"CODIGO_BANCO_FORNECEDOR", 356}, {"CODIGO_AGENCIA_FORNECEDOR", "0012"}},
             mais({"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}, kContrib)},
        Caso{PaginaForma::Real, 356, 14, false, "27", "Tributo - DPVAT SP",
             {{"FINALIDADE_DOC", "22"}, {"NUMERO_PARCELA_NOTIFICACAO", "5"}}, {"RAZAO_SOCIAL_FAVORECIDO"}},
        // Unibanco: own tax codes; "2" is a CNPJ on its tax page.
        Caso{PaginaForma::Unibanco, 409, 6, true, "05", "Tributo - DARF Simples",
             {{"TIPO_CONTRIBUINTE", "2"}, {"FINALIDADE_DOC", "6"}, {"CODIGO_RECEITA_TRIBUTO", "6106"},
              {"CODIGO_COMPENSACAO", "5"}, {"TIPO_PESSOA_FAVORECIDO", "F"}},
             kInss},
        Caso{PaginaForma::Unibanco, 409, 2, false, "03",
             "OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", {{"CODIGO_BANCO_FORNECEDOR", 409}},
             mais({"FINALIDADE_DOC"}, kContrib)},
        // Citibank: only the administrative cheque keeps the branch.
        Caso{PaginaForma::Citibank, 745, 2, false, "073", "Cheque administrativo", {{"CODIGO_FILIAL", "010"}},
             {"FINALIDADE_DOC", "CODIGO_COMPENSACAO"}},
        Caso{PaginaForma::Citibank, 745, 4, false, "083", "TED (novo)", {}, {"CODIGO_FILIAL"}},
        // Itaú: INSS survives only with "16".
        Caso{PaginaForma::Itau, 341, 8, false, "16", "DARF NORMAL", {{"CODIGO_PARAMETRO_PAG_INSS", "2100"}}, {}},
        // Itaú's tax page reads "2" as a CNPJ, its vehicle-tax page "1".
        Caso{PaginaForma::Itau, 341, 8, true, "16", "DARF NORMAL", {{"TIPO_CONTRIBUINTE", "2"}}, {}},
        Caso{PaginaForma::Itau, 341, 13, true, "25", "IPVA", {{"TIPO_CONTRIBUINTE", "1"}}, {}},
        Caso{PaginaForma::Itau, 341, 14, true, "27", "DPVAT", {{"TIPO_CONTRIBUINTE", "1"}}, {}},
        Caso{PaginaForma::Itau, 341, 1, true, "02", "CHEQUE PAGAMENTO/ADMINISTRATIVO",
             {{"FINALIDADE_DOC", "20"}, {"TIPO_CONTRIBUINTE", "2"}},
             mais({"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"}, kInss)},
        // Bradesco CNAB 240: the sorted list with its tabs.
        Caso{PaginaForma::BradescoCnab240, 237, 0, false, "99", "Cadastro de favorecidos \t", {}, kInss},
        Caso{PaginaForma::BradescoCnab240, 237, 31, false, "25", "Tributo - IPVA\t", {}, {}},
        Caso{PaginaForma::BradescoCnab240, 237, 12, false, "30", "Liquidação de Títulos do Próprio Banco", {}, {}},
        Caso{PaginaForma::BradescoCnab240, 237, 32, false, "26", "Tributo - Licenciamento\t", {}, {}},
        Caso{PaginaForma::BradescoCnab240, 237, 22, true, "16", "Tributo - DARF Normal\t",
             {{"FINALIDADE_DOC", "01"}, {"CODIGO_PARAMETRO_PAG_INSS", "2100"}, {"TIPO_CONTRIBUINTE", "1"}}, {}},
        // HSBC: the federal taxes keep the INSS code, the others clear it.
        Caso{PaginaForma::HSBC, 399, 5, false, "34", "Arrecadação de Tributos Federais",
             {{"FINALIDADE_DOC", "95"}, {"CODIGO_PARAMETRO_PAG_INSS", "2100"}}, {}},
        Caso{PaginaForma::HSBC, 399, 3, false, "05", "Crédito em Conta Poupança", {{"TIPO_CONTA", "2"}}, kInss},
        Caso{PaginaForma::PagFor, 237, 0, true, "01", "Crédito Conta Corrente", {{"TIPO_DOCUMENTO", "05"}},
             {"INSTRUCAO"}},
        Caso{PaginaForma::PagFor, 237, 4, true, "07", "TED CIP", {{"CAMPO_LIVRE", "C"}}, {}}));

// The same page and position as the table's first case, but with the modality at bank 341. The
// pick is not applied, yet the result still asks for the screen to be adjusted.
TEST(FormaLancamento, BancoDoBrasilForaDoBanco1SoAjustaATela)
{
    LinhaMemoria l = fixture(341);
    // A copy taken before the pick. Comparing it with the whole row catches a write to any column,
    // including ones no case lists.
    const QVariantMap antes = l.v;
    const ResultadoForma r = AplicaFormaLancamento(PaginaForma::BancoBrasil, 0, l, {});
    EXPECT_FALSE(r.aplicada);
    EXPECT_TRUE(r.ajustaTela);
    EXPECT_EQ(l.v, antes);
}

TEST(FormaLancamento, RealTributoApagaOFavorecidoEATedNaoDevolve)
{
    LinhaMemoria l = fixture(356);
    // Both picks work on the same row, because the point is what the first leaves behind: the
    // second sets "41" and must not fill the payee back in.
    AplicaFormaLancamento(PaginaForma::Real, 9, l, {});
    AplicaFormaLancamento(PaginaForma::Real, 17, l, {});
    EXPECT_EQ(l.v.value("MODALIDADE_PAGAMENTO").toString(), QStringLiteral("41"));
    EXPECT_TRUE(limpo(l, "RAZAO_SOCIAL_FAVORECIDO"));
    EXPECT_TRUE(limpo(l, "TIPO_PESSOA_FAVORECIDO"));
}

TEST(FormaLancamento, RealContasComFgtsNovaLinhaFica22)
{
    LinhaMemoria l = fixture(356, true);
    // Set before the pick, since the rule reads the flag while it runs. Position 4 thus has three
    // outcomes for FINALIDADE_DOC: "98" on a new row with flag 0, "22" on a new row with flag 1,
    // and "10" kept on an existing row.
    l.v["PAGAMENTO_FGTS"] = 1;
    AplicaFormaLancamento(PaginaForma::Real, 4, l, {});
    EXPECT_EQ(l.v.value("FINALIDADE_DOC").toString(), QStringLiteral("22"));
}

TEST(FormaLancamento, HsbcValorAbertoOuComoEstava)
{
    // The amount opens for positions 0, 2 and 3; the others leave it as it is.
    const std::pair<int, bool> casos[] = {{0, true}, {1, false}, {2, true}, {3, true}, {4, false}, {5, false}};
    for (const auto& [posicao, abre] : casos) {
        LinhaMemoria l = fixture(399);
        const ResultadoForma r = AplicaFormaLancamento(PaginaForma::HSBC, posicao, l, {});
        // The map has three answers for a control: true is read-only, false is open, and no entry
        // means the screen keeps its current state. A missing entry must therefore not be read as
        // false.
        const auto it = r.tela.somenteLeitura.find(QStringLiteral("DBEdit3"));
        if (abre) {
            // An assertion that stops the test, because the next line dereferences the iterator.
            ASSERT_NE(it, r.tela.somenteLeitura.end()) << posicao;
            EXPECT_FALSE(it->second) << posicao;
        } else {
            EXPECT_EQ(it, r.tela.somenteLeitura.end()) << posicao;
        }
    }
}

TEST(FormaLancamento, HsbcBanco399PorPadraoERetiradoDeOutrosBancos)
{
    // Slip in HSBC: an empty slip bank becomes 399 and the exit rule runs; a filled one stays.
    LinhaMemoria l = fixture(399);
    // The fixture's 341 would count as a filled bank, so it is emptied to reach the default.
    l.v["CODIGO_BANCO_FORNECEDOR"] = QVariant();
    ResultadoForma r = AplicaFormaLancamento(PaginaForma::HSBC, 6, l, {});
    EXPECT_EQ(l.v.value("CODIGO_BANCO_FORNECEDOR").toInt(), 399);
    EXPECT_EQ(r.tela.paginaAtiva.at("PageControl3"), QStringLiteral("TabSheet2"));
    EXPECT_FALSE(r.ajustaTela);
    // Looks for the action anywhere in the list, so its place among the others is not fixed by
    // this test.
    EXPECT_NE(std::find(r.tela.acoes.begin(), r.tela.acoes.end(), Acao{acoes::DBEdit13Exit, {}}), r.tela.acoes.end());
    l = fixture(399);
    AplicaFormaLancamento(PaginaForma::HSBC, 6, l, {});
    EXPECT_EQ(l.v.value("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
    // Other banks' slips: 399 removed, any other bank kept.
    AplicaFormaLancamento(PaginaForma::HSBC, 7, l, {});
    // The row still carries 341 from the pick at position 6, so this checks that position 7 leaves
    // a bank other than 399 alone.
    EXPECT_EQ(l.v.value("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
    l.v["CODIGO_BANCO_FORNECEDOR"] = 399;
    r = AplicaFormaLancamento(PaginaForma::HSBC, 7, l, {});
    EXPECT_TRUE(limpo(l, "CODIGO_BANCO_FORNECEDOR"));
    EXPECT_EQ(r.tela.legenda.at("TabSheet2"),
              QStringLiteral("Liquidação de Títulos em Carteira de Cobrança em outros Bancos"));
    // Credit: empty payee bank gets 399 and the payee bank's exit.
    l.v["CODIGO_BANCO_FORNECEDOR"] = QVariant();
    r = AplicaFormaLancamento(PaginaForma::HSBC, 0, l, {});
    EXPECT_EQ(l.v.value("CODIGO_BANCO_FORNECEDOR").toInt(), 399);
    // The credit runs DBEdit6Exit where the slip above runs DBEdit13Exit: the same column is
    // filled, but a different field's exit rule follows.
    EXPECT_NE(std::find(r.tela.acoes.begin(), r.tela.acoes.end(), Acao{acoes::DBEdit6Exit, {}}), r.tela.acoes.end());
}

TEST(FormaLancamento, HsbcItemEmBrancoNaoMudaNada)
{
    // The fixture is filled, so a blank item that cleared or defaulted something would show in the
    // comparison.
    LinhaMemoria l = fixture(399);
    const QVariantMap antes = l.v;
    const ResultadoForma r = AplicaFormaLancamento(PaginaForma::HSBC, 8, l, {});
    EXPECT_FALSE(r.aplicada);
    EXPECT_EQ(l.v, antes);
    // The blank item is a single space, not an empty text, and it occupies a position. Removing it
    // would shift the items after it, and picks go by position.
    EXPECT_EQ(ItensForma(PaginaForma::HSBC).at(8), QStringLiteral(" "));
    EXPECT_EQ(ItensForma(PaginaForma::HSBC).at(5), QStringLiteral("Arrecadação de Tributos Federais"));
}

TEST(FormaLancamento, PixTransferenciaMantemChaveOuTomaADoFornecedor)
{
    AmbienteForma amb;
    // Stands for the supplier's record: it answers any column but CHAVE_PIX with "02", which is
    // what TIPO_CHAVE receives below.
    amb.doFornecedor = [](const QString& c) -> QVariant {
        return c == QLatin1String("CHAVE_PIX") ? QVariant("FORNECEDOR@PIX.COM") : QVariant("02");
    };
    for (PaginaForma p : {PaginaForma::Itau, PaginaForma::BradescoCnab240}) {
        // The same code "45" sits at a different position in each bank's list.
        const int pos = p == PaginaForma::Itau ? 21 : 18;
        LinhaMemoria l = fixture(p == PaginaForma::Itau ? 341 : 237);
        // The row's key and type differ from what the lookup offers, so keeping them proves that a
        // filled key wins over the supplier's.
        l.v["CHAVE_PIX"] = "+5567999998888";
        l.v["TIPO_CHAVE"] = "01";
        ResultadoForma r = AplicaFormaLancamento(p, pos, l, amb);
        EXPECT_EQ(l.v.value("MODALIDADE_PAGAMENTO").toString(), QStringLiteral("45"));
        EXPECT_EQ(l.v.value("CHAVE_PIX").toString(), QStringLiteral("+5567999998888"));
        EXPECT_EQ(l.v.value("TIPO_CHAVE").toString(), QStringLiteral("01"));
        for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                              "CONTA_CORRENTE_FORNECEDOR", "PIX_QRCODE"})
            EXPECT_TRUE(limpo(l, c)) << c;
        // A fresh row has no CHAVE_PIX, which sends the rule to the supplier's key and type.
        l = fixture(341);
        r = AplicaFormaLancamento(p, pos, l, amb);
        EXPECT_EQ(l.v.value("CHAVE_PIX").toString(), QStringLiteral("FORNECEDOR@PIX.COM"));
        EXPECT_EQ(l.v.value("TIPO_CHAVE").toString(), QStringLiteral("02"));
        if (p == PaginaForma::Itau) {
            EXPECT_EQ(r.tela.paginaAtiva.at("pgFormaLancItau"), QStringLiteral("tbPIX"));
            EXPECT_FALSE(r.tela.visivel.at("TabCreditoCCItau"));
            // The row is not new, yet the purpose goes from the fixture's "10" to "20".
            EXPECT_EQ(l.v.value("FINALIDADE_DOC").toString(), QStringLiteral("20"));
        } else {
            EXPECT_EQ(r.tela.paginaAtiva.at("pgFormaLancBradesco"), QStringLiteral("TabPix"));
        }
    }
    // A QR code clears the key and keeps its text.
    LinhaMemoria l = fixture(237);
    // Gives the rule a key to clear. The environment still offers the supplier's key, so the null
    // below also shows that a QR code does not fetch it.
    l.v["CHAVE_PIX"] = "X";
    AplicaFormaLancamento(PaginaForma::BradescoCnab240, 17, l, amb);
    EXPECT_EQ(l.v.value("MODALIDADE_PAGAMENTO").toString(), QStringLiteral("47"));
    EXPECT_TRUE(limpo(l, "CHAVE_PIX"));
    EXPECT_EQ(l.v.value("PIX_QRCODE").toString(), QStringLiteral("000201QR"));
}

TEST(FormaLancamento, SantanderForca33ComAvisoEDevolveOBancoDoFavorecido)
{
    AmbienteForma amb;
    // The bank is 104, unlike the fixture's 341 and the forced 33, so the checks can tell which
    // source a value came from.
    amb.bancoFavorecido = [] { return std::optional<QVariant>(QVariant(104)); };
    amb.nomeBanco = [](const QVariant& b) { return b.toInt() == 104 ? QStringLiteral("CAIXA") : QString(); };
    // Present during every pick of this test, so whether a warning appears depends on the item
    // chosen and not on the text.
    amb.observacaoPagfor = [] { return QStringLiteral("PAGAR ATE 10H"); };
    LinhaMemoria l = fixture(33);
    ResultadoForma r = AplicaFormaLancamento(PaginaForma::Santander, 0, l, amb);
    EXPECT_EQ(l.v.value("CODIGO_BANCO_FORNECEDOR").toInt(), 33);
    EXPECT_EQ(l.v.value("CODIGO_COMPENSACAO").toString(), QStringLiteral("000"));
    // The message comes from replacing 341 with 33. The count is asserted first because the next
    // line indexes the list.
    ASSERT_EQ(r.mensagens.size(), 1u);
    EXPECT_EQ(r.mensagens[0].titulo, QStringLiteral(".:: Somente Transferência Bancária ::."));
    // Already 33: no box.
    r = AplicaFormaLancamento(PaginaForma::Santander, 0, l, amb);
    // The row kept 33 from the previous pick, so nothing is replaced. Each call returns its own
    // list of messages; they do not add up.
    EXPECT_TRUE(r.mensagens.empty());
    // DOC/TED brings the bank back; its observation may be sent.
    r = AplicaFormaLancamento(PaginaForma::Santander, 1, l, amb);
    // The value is the 104 from the lookup, not the 341 the row held before 33 was forced on it.
    EXPECT_EQ(l.v.value("CODIGO_BANCO_FORNECEDOR").toInt(), 104);
    EXPECT_EQ(l.v.value("BANCO_CREDITO").toString(), QStringLiteral("CAIXA"));
    EXPECT_EQ(l.v.value("CODIGO_COMPENSACAO").toString(), QStringLiteral("700"));
    EXPECT_TRUE(r.mensagens.empty());
    // A slip cannot carry the observation: warning, the choice stays.
    r = AplicaFormaLancamento(PaginaForma::Santander, 15, l, amb);
    // The warning does not undo the pick: the code is already in the row when the message is
    // returned.
    EXPECT_EQ(l.v.value("MODALIDADE_PAGAMENTO").toString(), QStringLiteral("30"));
    ASSERT_EQ(r.mensagens.size(), 1u);
    EXPECT_EQ(r.mensagens[0].texto, kAvisoObservacaoPagfor);
    EXPECT_FALSE(r.mensagens[0].informacao);
    // Nothing stored anywhere: 0.
    amb.bancoFavorecido = [] { return std::optional<QVariant>(QVariant()); };
    // The optional here holds a value, but that value is null, which is a different case from an
    // empty optional.
    AplicaFormaLancamento(PaginaForma::Santander, 1, l, amb);
    EXPECT_EQ(l.v.value("CODIGO_BANCO_FORNECEDOR").toInt(), 0);
}

TEST(Codigos, TextoUnicoContemEListaExige)
{
    EXPECT_TRUE(CodigoNoTexto(QStringLiteral("31"), QStringLiteral("30, 31")));
    // CodigoNoTexto looks for the code as a piece of the text, so "3" is found inside "30".
    // CodigoEm below compares whole items and refuses it; swapping one for the other changes which
    // codes pass.
    EXPECT_TRUE(CodigoNoTexto(QStringLiteral("3"), QStringLiteral("30, 31")));
    // QString::contains answers true for an empty text, so an empty code needs this rule of its
    // own.
    EXPECT_FALSE(CodigoNoTexto(QString(), QStringLiteral("30, 31")));
    EXPECT_FALSE(CodigoEm(QStringLiteral("3"), {"30", "31"}));
    EXPECT_TRUE(CodigoEm(QStringLiteral("31"), {"30", "31"}));
}

} // namespace
} // namespace trelm::payment_methods

#include "payment_methods/ChavesPix.h"

namespace trelm::payment_methods {
namespace {

TEST(ChavePix, TamanhoTeclasESaida)
{
    // Fits a mobile number with its prefix: "+5567999998888" is 1 + 2 + 2 + 9 = 14 characters.
    EXPECT_EQ(TamanhoMaximoChave(tipos_chave::Telefone), 14);
    EXPECT_EQ(TamanhoMaximoChave(tipos_chave::Email), 77);
    EXPECT_EQ(TamanhoMaximoChave(tipos_chave::CpfCnpj), 14);
    EXPECT_EQ(TamanhoMaximoChave(tipos_chave::Aleatoria), 40);
    // With no type chosen, the limit is the same 40 as for a random key.
    EXPECT_EQ(TamanhoMaximoChave(QString()), 40);

    EXPECT_FALSE(TeclaAceitaNaChave(tipos_chave::Telefone, QLatin1Char('a')));
    // Refused while typing, although the exit rule further down judges only the length and lets
    // punctuation through.
    EXPECT_FALSE(TeclaAceitaNaChave(tipos_chave::CpfCnpj, QLatin1Char('.')));
    EXPECT_TRUE(TeclaAceitaNaChave(tipos_chave::CpfCnpj, QLatin1Char('7')));
    EXPECT_TRUE(TeclaAceitaNaChave(tipos_chave::Email, QLatin1Char('@')));
    // The first key typed comes back with the country prefix before it. A text that already starts
    // with "+" gets none, so the prefix is not doubled.
    EXPECT_EQ(PrefixoTelefone(tipos_chave::Telefone, QStringLiteral("6")), QStringLiteral("+556"));
    EXPECT_FALSE(PrefixoTelefone(tipos_chave::Telefone, QStringLiteral("+")).has_value());
    EXPECT_FALSE(PrefixoTelefone(tipos_chave::CpfCnpj, QStringLiteral("6")).has_value());

    struct {
        // A reference is enough: the type constants outlive the table, and the temporary QString()
        // objects bound to the error member live as long as the array.
        const QString& tipo;
        const char* chave;
        const QString& erro;
        const char* guardada;
    } const casos[] = {
        {tipos_chave::CpfCnpj, "12345678901", QString(), "12345678901"},
        {tipos_chave::CpfCnpj, "123456789012", kErroChaveCpfCnpj, "123456789012"},
        {tipos_chave::CpfCnpj, "  ", QString(), "  "},
        {tipos_chave::Email, "fazenda.gmail.com", kErroChaveEmail, "fazenda.gmail.com"},
        {tipos_chave::Email, "", QString(), ""},
        {tipos_chave::Email, "fazenda@gmail.com", QString(), "FAZENDA@GMAIL.COM"},
        {tipos_chave::Aleatoria, "a1b2-c3", QString(), "A1B2-C3"},
    };
    for (const auto& c : casos) {
        const SaidaChave s = VerificaSaidaChave(c.tipo, QString::fromLatin1(c.chave));
        EXPECT_EQ(s.erro, c.erro) << c.chave;
        // The returned key matters on failure too: a refused e-mail comes back as typed, while
        // accepted e-mail and random keys come back in capitals. Blank input is no error and is
        // not trimmed.
        EXPECT_EQ(s.chave, QString::fromLatin1(c.guardada)) << c.chave;
    }
    // Punctuation counts as characters.
    EXPECT_TRUE(VerificaSaidaChave(tipos_chave::CpfCnpj, QStringLiteral("333.444.555-1")).erro == kErroChaveCpfCnpj);
    // Counted with its punctuation this is 14 characters, the length of a CNPJ, so it passes; the
    // one above has 13 and matches neither 11 nor 14.
    EXPECT_TRUE(VerificaSaidaChave(tipos_chave::CpfCnpj, QStringLiteral("333.444.555-01")).erro.isEmpty());
}

} // namespace
} // namespace trelm::payment_methods
