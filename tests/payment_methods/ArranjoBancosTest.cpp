// The page arrangement and the field reset of the four banks whose method lists come from the
// database, as tables over a row.

#include "payment_methods/ArranjoBancos.h"

#include <gtest/gtest.h>

namespace trelm::payment_methods {
namespace {

using Colunas = std::vector<std::pair<QString, QVariant>>;
using Pares = std::vector<std::pair<QString, bool>>;

const QVariant kNulo;

EntradaBanco entrada(int banco, const char* codigo, bool inserindo, QVariantMap linha = {}, QString anterior = {})
{
    EntradaBanco in;
    in.banco = banco;
    in.codigo = QString::fromLatin1(codigo);
    in.inserindo = inserindo;
    in.editando = !inserindo;
    in.linha = linha;
    in.modalidadeAnterior = anterior;
    return in;
}

bool temAcao(const EstadoTela& e, const QString& nome, const QString& argumento = {})
{
    for (const Acao& a : e.acoes)
        if (a.nome == nome && (argumento.isEmpty() || a.argumento == argumento))
            return true;
    return false;
}

struct Caso {
    const char* nome;
    EntradaBanco entrada;
    Colunas arranjo;       // columns the arrangement sets
    Colunas reset;         // columns the reset sets (after the arrangement's)
    QStringList resetIntocadas; // columns the reset leaves alone
    Pares habilitados;     // after both routines
    bool esqueceTipo;
};

class ArranjoBancosTest : public ::testing::TestWithParam<Caso> {};

TEST_P(ArranjoBancosTest, ArranjoEReset)
{
    const Caso& c = GetParam();
    const EstadoTela a = ArranjaBanco(c.entrada);
    for (const auto& [coluna, valor] : c.arranjo) {
        ASSERT_TRUE(a.padroes.count(coluna)) << coluna.toStdString();
        EXPECT_EQ(a.padroes.at(coluna), valor) << coluna.toStdString();
    }
    // The window applies the arrangement before it runs the reset.
    EntradaBanco depois = c.entrada;
    for (const auto& [coluna, valor] : a.padroes)
        depois.linha[coluna] = valor;
    EstadoTela r = LimpaCamposBanco(depois);
    for (const auto& [coluna, valor] : c.reset) {
        ASSERT_TRUE(r.padroes.count(coluna)) << coluna.toStdString();
        EXPECT_EQ(r.padroes.at(coluna), valor) << coluna.toStdString();
    }
    for (const QString& coluna : c.resetIntocadas)
        EXPECT_FALSE(r.padroes.count(coluna)) << coluna.toStdString();
    EstadoTela tudo = a;
    tudo.junta(r);
    for (const auto& [nome, hab] : c.habilitados) {
        ASSERT_TRUE(tudo.habilitado.count(nome)) << nome.toStdString();
        EXPECT_EQ(tudo.habilitado.at(nome), hab) << nome.toStdString();
    }
    EXPECT_EQ(r.padroes.count(QStringLiteral("ID_TIPO_CODBAR")) > 0, c.esqueceTipo);
}

const QVariantMap kLinhaBanrisul{{"CODIGO_BARRA_BOLETO", "123"},   {"ID_CONTRIBUINTE", "1"},
                                 {"FINALIDADE_TED", QVariant()},   {"FINALIDADE_DOC", "7"},
                                 {"CODIGO_BANCO_FORNECEDOR", 0},   {"VALOR_DOCUMENTO", 10.0},
                                 {"TIPO_CHAVE", "03"},             {"CHAVE_PIX", "33444555000181"},
                                 {"ID_TIPO_CODBAR", 3}};

INSTANTIATE_TEST_SUITE_P(
    Casos, ArranjoBancosTest,
    ::testing::Values(
        Caso{"Banrisul41Novo",
             entrada(41, "41", true, kLinhaBanrisul),
             {{"CODIGO_COMPENSACAO", "018"}, {"TIPO_CHAVE", kNulo}},
             {{"CODIGO_BARRA_BOLETO", kNulo}, {"ID_CONTRIBUINTE", kNulo}, {"VALOR_DOCUMENTO", kNulo},
              {"FINALIDADE_TED", "5"}, {"COMP_TIPO_SERVICO", "01"}, {"INDICATIVO_FORMA_PAGAMENTO", "01"},
              {"CODIGO_COMPENSACAO", "018"}, {"CODIGO_BANCO_FORNECEDOR", kNulo}, {"TIPO_PESSOA_FAVORECIDO", "F"}},
             {"FINALIDADE_DOC"}, // Banrisul writes its defaults only into empty columns
             {{"rgpBanrisulCamaraCompensacao", false}, {"pnlBanrisulPix", false}},
             false},
        // 05 is a transfer page method the reset leaves out: only its common steps run.
        Caso{"Banrisul05Novo",
             entrada(41, "05", true, kLinhaBanrisul),
             {{"CODIGO_COMPENSACAO", "700"}},
             {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"TIPO_CONTRIBUINTE", "2"}}, // "2" is a CNPJ on Banrisul's tax page
             {"CODIGO_COMPENSACAO", "CODIGO_BARRA_BOLETO", "FINALIDADE_TED", "VALOR_DOCUMENTO"},
             {{"rgpBanrisulCamaraCompensacao", false}},
             false},
        Caso{"Banrisul41DepoisDe30EsqueceOTipo", entrada(41, "41", true, kLinhaBanrisul, "30"), {}, {}, {}, {}, true},
        Caso{"Banrisul41DepoisDe03MantemOTipo", entrada(41, "41", true, kLinhaBanrisul, "03"), {}, {}, {}, {}, false},
        Caso{"Banrisul16EsqueceSozinho",
             entrada(41, "16", true, kLinhaBanrisul),
             {},
             {{"FINALIDADE_DOC", "3"}, {"CODIGO_COMPENSACAO", kNulo}, {"CODIGO_BARRA_BOLETO", kNulo},
              {"TIPO_CONTRIBUINTE", "2"}},
             {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "ID_CONTRIBUINTE"},
             {},
             true},
        Caso{"Banrisul17EsvaziaReferenciaECodigo",
             entrada(41, "17", true, kLinhaBanrisul),
             {},
             {{"NUMERO_REFERENCIA_TRIBUTO", kNulo}, {"CODIGO_PARAMETRO_PAG_INSS", kNulo}},
             {"ID_CONTRIBUINTE"},
             {},
             true},
        // An existing row opened for editing: the arrangement fixes the compensation, the reset
        // does nothing.
        Caso{"Sofisa03Editando", entrada(637, "03", false), {{"CODIGO_COMPENSACAO", "700"}}, {}, {"CODIGO_COMPENSACAO", "TIPO_PESSOA_FAVORECIDO"},
             {{"rgpSofisaCamaraCompensacao", false}}, false},
        Caso{"Sicoob03Editando", entrada(756, "03", false), {{"CODIGO_COMPENSACAO", "700"}}, {}, {"TIPO_PESSOA_FAVORECIDO"},
             {{"cxDBRadioGroup28", false}}, false},
        // Inserting, Sofisa and Sicoob leave the compensation to the reset.
        Caso{"Sicoob01Novo", entrada(756, "01", true), {{"CODIGO_COMPENSACAO", kNulo}},
             {{"FINALIDADE_DOC", "20"}, {"CODIGO_COMPENSACAO", kNulo}, {"INDICATIVO_FORMA_PAGAMENTO", "01"}}, {},
             {{"cxDBRadioGroup28", true}}, false},
        Caso{"Sofisa47Novo",
             entrada(637, "47", true, kLinhaBanrisul),
             {},
             {{"CHAVE_PIX", kNulo}, {"TIPO_CHAVE", kNulo}, {"PIX_QRCODE", kNulo}, {"CODIGO_AGENCIA_FORNECEDOR", kNulo},
              {"DATA_VENCIMENTO_BOLETO", kNulo}},
             {"CODIGO_BARRA_BOLETO", "FINALIDADE_DOC"},
             {{"edt_sofisa_pix_qrcode", true}, {"edt_Sofisa_chave_pix", false}, {"ckb_Sofisa_tipo_chave_pix", false}},
             false},
        Caso{"SafraCobNovo",
             entrada(422, "COB", true, kLinhaBanrisul),
             {{"CODIGO_COMPENSACAO", kNulo}},
             {{"TIPO_DOCUMENTO", "OUT"}, {"INDICATIVO_FORMA_PAGAMENTO", "01"}, {"FINALIDADE_DOC", kNulo},
              {"COMP_TIPO_SERVICO", kNulo}},
             {},
             {},
             true},
        Caso{"SafraTedNovo", entrada(422, "TED", true, kLinhaBanrisul), {{"CODIGO_COMPENSACAO", "02"}},
             {{"FINALIDADE_DOC", kNulo}, {"CODIGO_BARRA_BOLETO", kNulo}}, {"CODIGO_COMPENSACAO"},
             {{"rgpSafraCamaraCompensacao", false}}, false}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(ArranjoBancos, PaginasEControles)
{
    // Safra COB: the title page, captioned, with document type "Outros" and occurrence "Inclusão"
    // chosen when none was.
    EstadoTela s = ArranjaBanco(entrada(422, "COB", true));
    EXPECT_TRUE(s.visivel.at(QStringLiteral("tabSafraTitulo")));
    EXPECT_FALSE(s.visivel.at(QStringLiteral("tabSafraContaCorrente")));
    EXPECT_EQ(s.paginaAtiva.at(QStringLiteral("pgcSafraTipoDocumentos")), QStringLiteral("tabSafraTitulo"));
    EXPECT_EQ(s.legenda.at(QStringLiteral("tabSafraTitulo")), QStringLiteral("Liquidação de cobrança"));
    EXPECT_EQ(s.padroes.at(QStringLiteral("TIPO_DOCUMENTO")), QVariant(QStringLiteral("OUT")));
    EXPECT_EQ(s.padroes.at(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO")), QVariant(QStringLiteral("01")));
    EXPECT_TRUE(temAcao(s, acoes::MostraCamposBoleto));
    s = ArranjaBanco(entrada(422, "COB", false, {{"TIPO_DOCUMENTO", "NF"}, {"INDICATIVO_FORMA_PAGAMENTO", "02"}}));
    EXPECT_FALSE(s.padroes.count(QStringLiteral("TIPO_DOCUMENTO")));

    // Tax pages: 17 has the six-character exercise and hides reference and code; 16 shows both.
    s = ArranjaBanco(entrada(41, "17", false));
    EXPECT_EQ(s.legenda.at(QStringLiteral("LblExercicioBanrisul")), QStringLiteral("Exercício (MMAAAA)"));
    EXPECT_EQ(s.tamanhoMaximo.at(QStringLiteral("edtExercicioBanrisul")), 6);
    EXPECT_FALSE(s.visivel.at(QStringLiteral("edtBanrisulTributoNumeroReferencia")));
    EXPECT_FALSE(s.visivel.at(QStringLiteral("btnBanrisulTributoCodPagamento")));
    EXPECT_FALSE(s.visivel.at(QStringLiteral("PnlBanrisulFavorecido")));
    s = ArranjaBanco(entrada(756, "16", false));
    EXPECT_EQ(s.legenda.at(QStringLiteral("LblExercicioSicoob")), QStringLiteral("Exercício (DDMMAAAA)"));
    EXPECT_EQ(s.tamanhoMaximo.at(QStringLiteral("DBEditExercicioSicoob")), 8);
    EXPECT_TRUE(s.visivel.at(QStringLiteral("Edt_CodigoPagamentoSicoob")));
    EXPECT_TRUE(s.visivel.at(QStringLiteral("DBEdit189")));

    // Method 11: the utility page follows the layout choice handed in.
    EntradaBanco in = entrada(637, "11", false);
    in.linhaDigitavel = true;
    EXPECT_TRUE(temAcao(ArranjaBanco(in), acoes::AjustaLayoutContasTributos, QStringLiteral("L")));
    in.linhaDigitavel = false;
    EXPECT_TRUE(temAcao(ArranjaBanco(in), acoes::AjustaLayoutContasTributos, QStringLiteral("B")));

    // A method of no group leaves the page control hidden; "11" must be the code itself.
    s = ArranjaBanco(entrada(41, "99", false));
    EXPECT_FALSE(s.visivel.at(QStringLiteral("pgcBanrisulTipoDocumentos")));
    s = ArranjaBanco(entrada(41, "1", false)); // occurs within the transfer text
    EXPECT_TRUE(s.visivel.at(QStringLiteral("tabBanrisulContaCorrente")));

    // The slip bank's handler runs only when the edit is not blank.
    EXPECT_FALSE(temAcao(ArranjaBanco(entrada(756, "31", false)), acoes::BancoTituloExit));
    EXPECT_TRUE(temAcao(ArranjaBanco(entrada(756, "31", false, {{"CODIGO_BANCO_FORNECEDOR", 341}})),
                        acoes::BancoTituloExit, QStringLiteral("DBEdtCodBancoFornSicoob")));

    // Other banks: nothing.
    EXPECT_TRUE(ArranjaBanco(entrada(341, "01", true)).acoes.empty());
    EXPECT_TRUE(LimpaCamposBanco(entrada(341, "01", true)).padroes.empty());
}

TEST(ArranjoBancos, Banrisul45TomaAChaveDoFornecedor)
{
    EntradaBanco in = entrada(41, "45", true, kLinhaBanrisul);
    const EstadoTela a = ArranjaBanco(in);
    EXPECT_EQ(a.padroes.at(QStringLiteral("CODIGO_COMPENSACAO")), QVariant(QStringLiteral("009")));
    EXPECT_TRUE(a.habilitado.at(QStringLiteral("pnlBanrisulPix")));
    EXPECT_FALSE(a.somenteLeitura.at(QStringLiteral("edt_Banrisul_chave_pix")));
    for (const auto& [k, v] : a.padroes)
        in.linha[k] = v;
    const EstadoTela r = LimpaCamposBanco(in);
    EXPECT_EQ(r.padroes.at(QStringLiteral("CODIGO_COMPENSACAO")), QVariant(QStringLiteral("009")));
    for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE", "CODIGO_AGENCIA_FORNECEDOR", "PIX_QRCODE"})
        EXPECT_TRUE(r.padroes.at(QLatin1String(c)).isNull()) << c;
    // The supplier's key comes after the emptying, then the key type's handler.
    ASSERT_GE(r.acoes.size(), 2u);
    EXPECT_EQ(r.acoes[r.acoes.size() - 2].nome, acoes::ChavePixFornecedor);
    EXPECT_EQ(r.acoes.back().nome, acoes::ckb_Banrisul_tipo_chave_pixClick);
    EXPECT_TRUE(temAcao(r, acoes::LembraModalidade, QStringLiteral("45")));
}

} // namespace
} // namespace trelm::payment_methods
