// The screen state of the payment-method window for a paying bank and a payment method code.

#include "payment_methods/AjusteTela.h"

#include <gtest/gtest.h>

#include <set>

namespace trelm::payment_methods {
namespace {

using Pares = std::vector<std::pair<QString, bool>>;
using Textos = std::vector<std::pair<QString, QString>>;

struct Caso {
    const char* nome;
    EntradaTela entrada;
    Pares visiveis;
    Pares habilitados;
    Textos legendas;
    Textos ativas;
    std::vector<std::pair<QString, QVariant>> padroes;
    QStringList intocados; // neither shown, hidden, enabled nor made active
};

EntradaTela e(int banco, const char* codigo, QString leiaute = {}, bool fgts = false, bool inserindo = false,
              qlonglong bancoFornecedor = 0, qlonglong favorecido = 0)
{
    EntradaTela in;
    in.banco = banco;
    in.codigo = QString::fromUtf8(codigo);
    in.leiaute = leiaute;
    in.fgts = fgts;
    in.inserindo = inserindo;
    in.bancoFornecedor = bancoFornecedor;
    in.codigoFavorecido = favorecido;
    in.textoSantander = QStringLiteral("Pagamento de Tributos");
    return in;
}

const QString kPagfor = QStringLiteral("PAGFOR");

class AjusteTelaTest : public ::testing::TestWithParam<Caso> {};

TEST_P(AjusteTelaTest, DaOEstadoDaTabela)
{
    const Caso& c = GetParam();
    const EstadoTela s = AjustaTela(c.entrada);
    for (const auto& [nome, vis] : c.visiveis) {
        ASSERT_TRUE(s.visivel.count(nome)) << nome.toStdString();
        EXPECT_EQ(s.visivel.at(nome), vis) << nome.toStdString();
    }
    for (const auto& [nome, hab] : c.habilitados) {
        ASSERT_TRUE(s.habilitado.count(nome)) << nome.toStdString();
        EXPECT_EQ(s.habilitado.at(nome), hab) << nome.toStdString();
    }
    for (const auto& [nome, texto] : c.legendas) {
        ASSERT_TRUE(s.legenda.count(nome)) << nome.toStdString();
        EXPECT_EQ(s.legenda.at(nome), texto) << nome.toStdString();
    }
    for (const auto& [controle, pagina] : c.ativas) {
        ASSERT_TRUE(s.paginaAtiva.count(controle)) << controle.toStdString();
        EXPECT_EQ(s.paginaAtiva.at(controle), pagina);
    }
    for (const auto& [coluna, valor] : c.padroes) {
        if (valor.isValid()) {
            ASSERT_TRUE(s.padroes.count(coluna)) << coluna.toStdString();
            EXPECT_EQ(s.padroes.at(coluna), valor);
        } else {
            EXPECT_FALSE(s.padroes.count(coluna)) << coluna.toStdString();
        }
    }
    if (c.intocados.contains(QStringLiteral("TabDDA")))
        EXPECT_FALSE(s.paginaAtiva.count(QStringLiteral("PageControl2"))); // the active page is kept
    for (const QString& nome : c.intocados) {
        EXPECT_FALSE(s.visivel.count(nome)) << nome.toStdString();
        EXPECT_FALSE(s.habilitado.count(nome)) << nome.toStdString();
        EXPECT_FALSE(s.paginaAtiva.count(nome)) << nome.toStdString();
    }
}

const QString kTributoSant = QStringLiteral("Tributos e Impostos SEM código de barras - Pagamento de Tributos");

INSTANTIATE_TEST_SUITE_P(
    Bancos, AjusteTelaTest,
    ::testing::Values(
        Caso{"BB_credito", e(1, "01"),
             {{"TabCreditoCCBB", true}, {"TabDupBancariaBB", false}, {"TabTributoBB", false}, {"pnlFavorecidoBB", true},
              {"pnlDadosFavorecidoBB", true}, {"TabPix", false}, {"pnlObservacao", false}, {"ckPagFGTSBB", false}},
             {{"dbeCodBancoForn", true}, {"dbAgFornBB", true}, {"rgTipoServicoBB:0", true}},
             {}, {{"pgFormaLancBB", "TabCreditoCCBB"}}, {}, {}},
        Caso{"BB_contas_com_fgts", e(1, "11", {}, true),
             {{"TabDupBancariaBB", true}, {"TabTributoBB", true}, {"TabCreditoCCBB", false}, {"pnlFGTSBB", true},
              {"pnlDadosFavorecidoBB", false}, {"pnlDataExercicioBB", false}, {"pnlValorOutrasEntidadesBB", false},
              {"pnlTipoServicoTributoBB", false}, {"ckPagFGTSBB", true}},
             {}, {}, {{"pgFormaLancBB", "TabDupBancariaBB"}}, {{"FINALIDADE_DOC", QVariant()}}, {}},
        Caso{"BB_contas_sem_fgts", e(1, "11", {}, false),
             {{"TabDupBancariaBB", true}, {"TabTributoBB", false}, {"pnlFGTSBB", false}},
             {}, {}, {{"pgFormaLancBB", "TabDupBancariaBB"}}, {{"FINALIDADE_DOC", QStringLiteral("98")}}, {}},
        Caso{"BB_tributo_21", e(1, "21"),
             {{"TabTributoBB", true}, {"pnlFavorecidoBB", false}, {"pnlDadosFavorecidoBB", false}, {"pnlIeTributoBB", true},
              {"pnlValorOutrasEntidadesBB", false}, {"pnlParcelaTributoBB", false}, {"pnlDataExercicioBB", true}},
             {}, {{"lblExercicioBB", "Exercício (MMAAAA) / N° Parcela"}}, {{"pgFormaLancBB", "TabTributoBB"}}, {}, {}},
        Caso{"BB_sem_cheque_10", e(1, "10"), {}, {{"dbeCodBancoForn", false}, {"dbCcFornBB", false}}, {}, {}, {}, {}},
        Caso{"BB_codigo_1_nao_e_01", e(1, "1"), {{"pnlTipoServPagBB", true}}, {}, {}, {}, {},
             {"pgFormaLancBB", "TabCreditoCCBB", "pnlFavorecidoBB"}},
        Caso{"Santander_tributo_22", e(33, "22"),
             {{"TabTributoSantander", true}, {"pnlObservacao", false}, {"pnlFavorecidoSantander", false},
              {"pnlParcelaTributoSantander", true}, {"pnlValorOutrasEntidadesSantander", false}},
             {}, {{"TabTributoSantander", kTributoSant}, {"lblExercicioSantander", "Exercício (\"MMAAAA\")"}},
             {{"pgFormaLancSantander", "TabTributoSantander"}, {"PageControl1", "TabSantander"}}, {}, {}},
        Caso{"Santander_credito_01", e(33, "01"),
             {{"TabCreditoCCSantander", true}, {"pnlObservacao", true}, {"pnlTipoContaSantander", false},
              {"pnlTipoServicoSantander", true}, {"pnlFGTSSantander", false}},
             {{"dbeCodBancoFornSantander", false}, {"psqBancoSantander1", false}},
             {{"TabCreditoCCSantander", "Pagamento de Tributos"}}, {}, {}, {}},
        Caso{"Santander_doc_03_favorecido_proprio", e(33, "03", {}, false, false, 0, 7),
             {{"pnlTipoContaSantander", true}, {"pnlCamaraCompensacaoSantander", true}},
             {{"dbeCodBancoFornSantander", false}}, {}, {}, {}, {}},
        Caso{"Santander_35_sem_observacao", e(33, "35"), {{"pnlObservacao", false}, {"pnlTipoServicoSantander", true}},
             {{"dbeCodBancoFornSantander", true}}, {}, {}, {}, {"pnlFGTSSantander"}},
        Caso{"Santander_17_referencia", e(33, "17"), {}, {{"dbeReferenciaTributoSantander", false}}, {}, {}, {}, {}},
        Caso{"Itau_inss_16", e(341, "16"),
             {{"pnlCodigoPagamento", true}, {"pnlNumReferenciaItau", true}, {"pnlDadosFavorecidoItau", false},
              {"pnlFavorecidoItau", true}, {"pnlValorOutrasEntidadesItau", true}},
             {{"rgTipoServicoItau:3", true}, {"rgTipoServicoItau:0", false}},
             {{"lblExercicioItau", "Exercício (DDMMAAAA)"}}, {{"pgFormaLancItau", "TabTributoItau"}}, {}, {"TabCreditoCCItau"}},
        Caso{"Itau_17", e(341, "17"), {{"pnlCodigoPagamento", false}, {"pnlNumReferenciaItau", false}}, {},
             {{"lblExercicioItau", "Exercício (MMAAAA)"}}, {}, {}, {}},
        Caso{"Itau_titulo_30", e(341, "30"), {{"pnlPagadorItau", true}, {"TabDupBancariaItau", true}},
             {{"rgTipoServicoDupItau:0", true}, {"rgTipoServicoDupItau:2", false}, {"rgTipoServicoItau:8", true}}, {}, {}, {}, {}},
        Caso{"Itau_item8_43", e(341, "43"), {}, {{"rgTipoServicoItau:8", true}, {"rgTipoServicoItau:0", false}}, {}, {}, {}, {}},
        Caso{"Itau_pix_47", e(341, "47"), {{"tbPIX", true}, {"TabDupBancariaItau", false}},
             {{"memoQRCode", true}, {"memoChave", false}, {"cxTipoChave", false}}, {}, {}, {},
             {"pnlFavorecidoItau", "TabCreditoCCItau", "pgFormaLancItau"}},
        Caso{"Itau_pix_45_pagina_ativa_fica", e(341, "45"),
             {{"tbPIX", true}, {"TabDupBancariaItau", false}, {"TabTributoItau", false}, {"TabIpvaItau", false}},
             {{"memoQRCode", false}, {"memoChave", true}, {"cxTipoChave", true}}, {}, {}, {},
             {"pnlFavorecidoItau", "pnlDadosFavorecidoItau", "TabCreditoCCItau", "pgFormaLancItau"}},
        Caso{"Itau_sem_conta_02", e(341, "02"), {}, {{"dbAgFornItau", false}, {"lblDigContaFornItau", false}}, {}, {}, {}, {}},
        Caso{"Real_19", e(356, "19"), {{"pnlDataExercicio", false}, {"pnlValorOutrasEntidadesReal", false}, {"TabTributoReal", true}},
             {}, {}, {}, {}, {}},
        Caso{"Real_20_nao_toca_exercicio", e(356, "20"), {{"TabCreditoCCReal", true}}, {{"psqBancoReal1", true}}, {}, {}, {},
             {"pnlDataExercicio", "pnlFGTSReal"}},
        Caso{"Real_27", e(356, "27"), {{"pnlParcelaIpvaReal", false}, {"TabIpvaReal", true}}, {}, {}, {}, {}, {}},
        Caso{"Unibanco_sem_codigo", e(409, ""), {{"pnlReceitaTributoUnb", false}, {"psqCodPagGPSUnb", false}},
             {{"rgTipoServicoUnb:0", false}, {"rgTipoServicoUnb:3", false}, {"rgTipoServicoUnb:4", true},
              {"rgTipoServicoUnb:5", true}, {"rgCamaraCompensacaoUnb:2", false}},
             {}, {}, {}, {"pgFormaLancUnb"}},
        Caso{"Unibanco_gps_07", e(409, "07"), {{"pnlTipoDocumentoTribUnb", true}, {"psqCodPagGPSUnb", true}},
             {{"dbeReferenciaTributoUnb", true}}, {{"lblExercicioUnb", "Exercício (AAAAMM)"}}, {}, {}, {}},
        Caso{"Bradesco240_tributo_22", e(237, "22", QStringLiteral("CNAB 240")),
             {{"pnlHonorarioBradesco", true}, {"pnlValorOutrasEntidadesBradesco", false}, {"pnlDadosFavorecidoBradesco", false}},
             {{"rgTipoServicoBradesco:3", true}, {"rgTipoServicoDupBradesco:0", false}},
             {{"lblExercicioBradesco", "Exercício (MMAAAA)"}}, {{"pgFormaLancBradesco", "TabTributoBradesco"}}, {}, {}},
        Caso{"Bradesco240_pix_45", e(237, "45", QStringLiteral("CNAB 240")),
             {{"TabPix", true}, {"TabCreditoCCBradesco", false}},
             {{"cxDBRG_tipo_chave_pix", true}, {"DBM_pix_qrcode", false}}, {}, {{"pgFormaLancBradesco", "TabPix"}}, {},
             {"pnlFavorecidoBradesco"}},
        Caso{"Pagfor_dda_mesmo_banco", e(237, "30", kPagfor, false, false, 237), {{"TabDDA", true}, {"Panel14", false}},
             {}, {{"TabDDA", "Rastreamento de Titulos (DDA)"}}, {{"PageControl2", "TabDDA"}}, {}, {}},
        Caso{"Pagfor_dda_outro_banco", e(237, "30", kPagfor, false, false, 1), {{"Panel14", true}}, {}, {}, {}, {}, {}},
        Caso{"Pagfor_ted_cip_novo", e(237, "07", kPagfor, false, true), {{"TabSheet_doc", true}, {"PageControl2", true}}, {},
             {{"TabSheet_doc", "TED CIP"}}, {}, {{"CAMPO_LIVRE", QStringLiteral("C")}}, {}},
        Caso{"Pagfor_terceiro_31", e(237, "31", kPagfor), {{"TabSheet_terceiro", true}, {"TabSheet_cc", false}}, {}, {}, {}, {},
             {"TabDDA"}},
        Caso{"Citibank_073", e(745, "073"), {{"TabCreditoCCCtb", true}, {"pnlFilialCCCtb", true}}, {}, {},
             {{"pgFormaLancCtb", "TabCreditoCCCtb"}}, {}, {}},
        Caso{"HSBC_nada_aqui", e(399, "01"), {}, {}, {}, {}, {}, {"PageControl3", "TabSheet1"}}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST(AjusteTela, TabDoBancoSegueOLeiauteDo237)
{
    EXPECT_EQ(TabDoBanco(237, QStringLiteral("CNAB 240")), QStringLiteral("TabBradescoCNAB240"));
    EXPECT_EQ(TabDoBanco(237, QStringLiteral("PAGFOR")), QStringLiteral("TabBradesco"));
    EXPECT_EQ(TabDoBanco(237, QString()), QStringLiteral("TabBradesco"));
    EXPECT_EQ(TabDoBanco(756, QString()), QStringLiteral("TbSSicoob"));
    EXPECT_TRUE(TabDoBanco(104, QString()).isEmpty());
    EXPECT_EQ(TabsBancos().size(), 13);
}

TEST(AjusteTela, BancosNovosPassamAsSuasRotinas)
{
    const EstadoTela s = AjustaTela(e(41, "45"));
    ASSERT_EQ(s.acoes.size(), 2u);
    EXPECT_EQ(s.acoes[0].nome, QStringLiteral("AjustaTelaBanrisul"));
    EXPECT_EQ(s.acoes[1].nome, QStringLiteral("LimpaCamposBanrisul"));
    const EstadoTela c = AjustaTela(e(745, "081"));
    EXPECT_NE(std::find(c.acoes.begin(), c.acoes.end(), Acao{acoes::RefazGrade, {}}), c.acoes.end());
    EXPECT_NE(std::find(c.acoes.begin(), c.acoes.end(), Acao{acoes::dbeFilialCitiBankExit, "TabCreditoCCCtb"}), c.acoes.end());
}

TEST(AjusteTela, PaginasAoMostrarPagforEHsbc)
{
    EstadoTela s = PaginasAoMostrar(e(237, "01", kPagfor, false, true));
    EXPECT_EQ(s.paginaAtiva.at("PageControl2"), QStringLiteral("TabSheet_cc"));
    EXPECT_EQ(s.padroes.at("TIPO_DOCUMENTO"), QVariant(QStringLiteral("05")));
    EXPECT_FALSE(s.somenteLeitura.at("DBEdit1"));
    EXPECT_FALSE(s.visivel.at("AdrockDBDateTimeEdit1"));
    s = PaginasAoMostrar(e(237, "01", kPagfor, false, false));
    EXPECT_FALSE(s.padroes.count("TIPO_DOCUMENTO"));
    s = PaginasAoMostrar(e(237, "31", kPagfor, false, false, 104));
    EXPECT_TRUE(s.somenteLeitura.at("DBEdit1"));
    EXPECT_EQ(s.acoes.front().nome, acoes::edBancoExit);
    s = PaginasAoMostrar(e(237, "01", QStringLiteral("CNAB 240")));
    EXPECT_TRUE(s.visivel.empty());

    s = PaginasAoMostrar(e(399, "05"));
    EXPECT_EQ(s.legenda.at("TabSheet1"), QStringLiteral("Crédito em Conta Poupança"));
    EXPECT_TRUE(s.somenteLeitura.at("DBEdit7"));
    EXPECT_FALSE(s.somenteLeitura.at("DBEdit8"));
    EXPECT_FALSE(s.visivel.at("TabSheet2"));
    EXPECT_FALSE(s.visivel.at("DBEdit11"));
    s = PaginasAoMostrar(e(399, "34"));
    EXPECT_TRUE(s.visivel.at("DBEdit11"));
    EXPECT_TRUE(s.somenteLeitura.at("AdrockDBRadioGroup12"));
    EXPECT_FALSE(s.somenteLeitura.count("DBEdit3"));
    s = PaginasAoMostrar(e(399, "99"));
    EXPECT_FALSE(s.paginaAtiva.count("PageControl3"));
}

// Favored party, payer and drawer.
QVariantMap tituloFornecedor()
{
    return {{"RAZAO_SOCIAL_FORNECEDOR", "FORNECEDOR DEMO LTDA"}, {"TIPO_PESSOA_FORNECEDOR", "J"},
            {"CGC_FORNECEDOR", "11222333000181"}, {"CODIGO_FAVORECIDO", 0}};
}

TEST(AjustaFavorecido, NovaLinhaTomaONomeEODocumentoDoFornecedor)
{
    EntradaFavorecido in;
    in.banco = 1;
    in.inserindo = true;
    in.titulo = tituloFornecedor();
    const std::set<QString> visiveis{"pnlFavorecidoBB", "pnlDadosFavorecidoBB"};
    const auto r = AjustaFavorecido(in, [&](const QString& n) { return visiveis.count(n) > 0; });
    EXPECT_EQ(r.at("RAZAO_SOCIAL_FAVORECIDO"), QVariant("FORNECEDOR DEMO LTDA"));
    EXPECT_EQ(r.at("CNPJ_CPF_FAVORECIDO"), QVariant("11222333000181"));
    EXPECT_EQ(r.at("TIPO_PESSOA_FAVORECIDO"), QVariant("J"));
}

TEST(AjustaFavorecido, PaginaDeTributoDoBBTerminaSemNomeNemDocumento)
{
    EntradaFavorecido in;
    in.banco = 1;
    in.inserindo = true;
    in.titulo = tituloFornecedor();
    // Both favored panels of bank 1 hidden; the tab of another bank's step filled them.
    const std::set<QString> visiveis{"TabHSBC"};
    const auto r = AjustaFavorecido(in, [&](const QString& n) { return visiveis.count(n) > 0; });
    EXPECT_TRUE(r.at("RAZAO_SOCIAL_FAVORECIDO").isNull());
    EXPECT_TRUE(r.at("CNPJ_CPF_FAVORECIDO").isNull());
    EXPECT_TRUE(r.at("TIPO_PESSOA_FAVORECIDO").isNull());
}

TEST(AjustaFavorecido, FavorecidoProprioDoTituloEContaDele)
{
    EntradaFavorecido in;
    in.banco = 341;
    in.inserindo = true;
    in.titulo = tituloFornecedor();
    in.titulo["CODIGO_FAVORECIDO"] = 12;
    in.titulo["CGC_FAVORECIDO"] = 12345678909LL;
    in.titulo["RAZAO_FAVORECIDO"] = "JOAO FAVORECIDO";
    in.titulo["CODIGO_BANCO_FAVORECIDO_CCE"] = 104;
    in.titulo["AGENCIA_FAVORECIDO_CCE"] = "0123";
    in.titulo["CONTA_FAVORECIDO_CCE"] = "98765";
    in.empresa = QVariantMap{{"RAZAO_SOCIAL", "FRIGORIFICO"}, {"TIPO_PESSOA", "J"}, {"CGC", "99"}};
    in.linha = {{"RAZAO_SOCIAL_PAGADOR", "JA TEM"}};
    const std::set<QString> visiveis{"pnlFavorecidoItau", "pnlDadosFavorecidoItau"};
    const auto r = AjustaFavorecido(in, [&](const QString& n) { return visiveis.count(n) > 0; });
    EXPECT_EQ(r.at("RAZAO_SOCIAL_FAVORECIDO"), QVariant("JOAO FAVORECIDO"));
    EXPECT_EQ(r.at("CNPJ_CPF_FAVORECIDO"), QVariant("12345678909"));
    EXPECT_EQ(r.at("CODIGO_BANCO_FORNECEDOR"), QVariant(104));
    EXPECT_EQ(r.at("CODIGO_AGENCIA_FORNECEDOR"), QVariant("0123"));
    EXPECT_FALSE(r.count("RAZAO_SOCIAL_PAGADOR")); // the payer typed stays
    EXPECT_EQ(r.at("RAZAO_SOCIAL_SACADOR"), QVariant()); // the drawer took the (then empty) favored name
}

TEST(AjustaFavorecido, ItauPagadorDaEmpresaEmQualquerEstado)
{
    EntradaFavorecido in;
    in.banco = 341;
    in.inserindo = false;
    in.linha = {{"RAZAO_SOCIAL_FAVORECIDO", "FAV"}, {"CNPJ_CPF_FAVORECIDO", "123"}, {"TIPO_PESSOA_FAVORECIDO", "F"}};
    in.empresa = QVariantMap{{"RAZAO_SOCIAL", "FRIGORIFICO"}, {"TIPO_PESSOA", "J"}, {"CGC", "99"}};
    const auto r = AjustaFavorecido(in, [](const QString& n) { return n == QLatin1String("pnlFavorecidoItau"); });
    EXPECT_EQ(r.at("RAZAO_SOCIAL_PAGADOR"), QVariant("FRIGORIFICO"));
    EXPECT_EQ(r.at("CNPJ_CPF_PAGADOR"), QVariant("99"));
    EXPECT_EQ(r.at("RAZAO_SOCIAL_SACADOR"), QVariant("FAV"));
    EXPECT_EQ(r.at("CNPJ_CPF_SACADOR"), QVariant("123"));
    EXPECT_EQ(r.at("TIPO_PESSOA_SACADOR"), QVariant("F"));
    EXPECT_FALSE(r.count("RAZAO_SOCIAL_FAVORECIDO")); // not inserting: nothing emptied
}

} // namespace
} // namespace trelm::payment_methods
