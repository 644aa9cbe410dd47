// The codes each bank page stores for what the user chooses, typed from the banks' encodings:
// the taxpayer type (two encodings), the vehicle-tax instalment, the service types and the
// Safra document types; and, on the demo, a tax page of a bank that reads "2" as a CNPJ.
#include "tests/support/TestSettings.h"
#include "payment_methods/BancosFavorecido.h"
#include "payment_methods/ConsultasModalidade.h"
#include "payment_methods/LayoutModalidade.h"
#include "tests/payment_methods/ModalidadeFixture.h"

#include <QDir>
#include <QGroupBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

namespace trelm::test {
namespace {

using payment_methods::Controle;
using payment_methods::LayoutModalidade;
using payment_methods::TipoControle;

const Controle* controle(const char* nome)
{
    for (const Controle& c : LayoutModalidade())
        if (c.nome == QLatin1String(nome))
            return &c;
    return nullptr;
}

// Each item as shown, with the value it stores.
std::map<QString, QString> escolhas(const Controle& c)
{
    std::map<QString, QString> r;
    for (qsizetype i = 0; i < c.itens.size(); ++i)
        r[c.itens[i]] = c.valores.value(i).toString();
    return r;
}

std::map<QString, QString> lista(std::initializer_list<std::pair<const char*, const char*>> itens)
{
    std::map<QString, QString> r;
    for (const auto& [item, valor] : itens)
        r[QString::fromUtf8(item)] = QString::fromLatin1(valor);
    return r;
}

// The window's own statements carry its program number after their first keyword, so that the
// database's session monitor names the window; the default-bank query and the lookups do not.
TEST(ConsultasDaJanela, ProgramNumberAfterTheFirstKeyword)
{
    const QString marca = QStringLiteral("/*PRG #6018 */");
    const std::pair<const char*, QString> comMarca[] = {
        {"pesquisa banco da modalidade", payment_methods::SqlPesquisaBancoModalidade()},
        {"pesquisa banco do favorecido", payment_methods::SqlPesquisaBancoFavorecido()},
        {"pesquisa tipo de codigo de barras", payment_methods::SqlPesquisaTipoCodBar()},
        {"lista GPS", payment_methods::SqlTipoDocUnb()},
        {"lista filiais Citibank", payment_methods::SqlFilialCitiBank()},
        {"conta do fornecedor", payment_methods::SqlAtualizaContaFornecedor()},
        {"chave PIX do fornecedor", payment_methods::SqlAtualizaChavePixFornecedor()},
        {"leitor", payment_methods::SqlParametroPerifericos()},
    };
    for (const auto& [nome, sql] : comMarca) {
        const QString inicio = sql.trimmed().section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(sql.trimmed().startsWith(inicio + QLatin1Char(' ') + marca)) << nome << ": " << sql.left(80).toStdString();
    }
    for (const QString& sql : {payment_methods::SqlBancoPadraoFavorecido(), payment_methods::SqlModalidadePagFor(),
                               payment_methods::SqlFinalidadeDocPagto(), payment_methods::SqlCompTipoServicoPagto(),
                               payment_methods::SqlFinalidadeTedPagto()})
        EXPECT_FALSE(sql.contains(QStringLiteral("PRG #6018"))) << sql.left(80).toStdString();
}

TEST(CodigosDasPaginas, TaxpayerTypeIsStoredAsThePagesBankReadsIt)
{
    // "1" CNPJ: Banco do Brasil, Real and Bradesco CNAB 240, and the vehicle-tax pages of Itaú
    // and Santander; "2" CNPJ: the tax pages of Unibanco, Itaú, Santander, Sicoob, Sofisa, Banrisul.
    const std::pair<const char*, const char*> paginas[] = {
        {"TabTributoBB", "1"},        {"TabTributoReal", "1"},       {"TabIpvaReal", "1"},
        {"TabIpvaItau", "1"},         {"TabIpvaSantander", "1"},     {"TabTributoBradesco", "1"},
        {"TabIpvaBradeco", "1"},      {"TabTributoUnb", "2"},        {"TabTributoItau", "2"},
        {"TabTributoSantander", "2"}, {"TbSTributoSicoob", "2"},     {"tabSofisaTributo", "2"},
        {"tabBanrisulTributo", "2"},
    };
    int grupos = 0;
    for (const Controle& c : LayoutModalidade())
        grupos += c.campo == QLatin1String("TIPO_CONTRIBUINTE");
    EXPECT_EQ(grupos, int(std::size(paginas))) << "every page with a taxpayer type is in the table";
    for (const auto& [pagina, cnpj] : paginas) {
        SCOPED_TRACE(pagina);
        const Controle* c = controle((std::string(pagina) + "_TipoContribuinte").c_str());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->pai, QLatin1String(pagina));
        EXPECT_EQ(c->legenda, QStringLiteral("Tipo de Identificação do Contribuinte"));
        const bool um = QByteArray(cnpj) == "1";
        EXPECT_EQ(escolhas(*c), lista({{"CNPJ", um ? "1" : "2"}, {"CPF", um ? "2" : "1"}, {"NIT / PIS / PASEP", "3"},
                                       {"CEI", "4"}, {"NB", "6"}, {"Nº do Título", "7"}, {"DEBCAD", "8"},
                                       {"REFERÊNCIA", "9"}}));
        EXPECT_EQ(c->itens.value(0), QStringLiteral("CNPJ"));
    }
}

// Every Bradesco PAGFOR page that pays into an account carries the favored party's bank, its
// name and the agency and account with their digits, so a cheque order or a tracked title is
// not saved without the account it pays into.
TEST(CodigosDasPaginas, PagForAccountPagesHoldTheFavoredAccount)
{
    const char* const colunas[] = {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                                   "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
    for (const char* pagina : {"TabSheet_cc", "TabSheet_doc", "TabSheet_ChequeOp", "TabDDA"}) {
        SCOPED_TRACE(pagina);
        for (const char* coluna : colunas) {
            const auto& l = LayoutModalidade();
            EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const Controle& c) {
                return c.pai == QLatin1String(pagina) && c.campo == QLatin1String(coluna);
            })) << coluna;
        }
        const auto& l = LayoutModalidade();
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const Controle& c) {
            return c.pai == QLatin1String(pagina) && c.tipo == TipoControle::Botao && c.legenda == QLatin1String("Pesquisa Banco");
        }));
    }
    // The cheque order's bank search refreshes the bank's name like the credit page's.
    const auto& bancos = payment_methods::BancosCredito();
    EXPECT_TRUE(std::any_of(bancos.begin(), bancos.end(), [](const payment_methods::BancoCredito& b) {
        return b.edit == QLatin1String("TabSheet_ChequeOp_Banco") && b.pesquisa == QLatin1String("TabSheet_ChequeOp_PesquisaBanco")
            && b.regra == payment_methods::RegraBanco::RefrescaNome;
    }));
}

TEST(CodigosDasPaginas, VehicleTaxInstalmentsAndDpvat)
{
    const auto parcelas = lista({{"Parcela Única com Desconto", "1"}, {"Parcela Única sem Desconto", "2"},
                                 {"Parcela Nº 1", "3"}, {"Parcela Nº 2", "4"}, {"Parcela Nº 3", "5"},
                                 {"Parcela Nº 4", "6"}, {"Parcela Nº 5", "7"}, {"Parcela Nº 6", "8"}});
    auto comDpvat = parcelas;
    comDpvat[QStringLiteral("Pagamento de DPVAT")] = QStringLiteral("0");
    const std::pair<const char*, bool> paginas[] = {
        {"TabIpvaReal_Parcela", false}, {"TabIpvaSantander_Parcela", false},
        {"TabIpvaItau_Parcela", true},  {"TabIpvaBradeco_Parcela", true}};
    for (const auto& [nome, dpvat] : paginas) {
        SCOPED_TRACE(nome);
        const Controle* c = controle(nome);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->campo, QStringLiteral("NUMERO_PARCELA_NOTIFICACAO"));
        EXPECT_EQ(escolhas(*c), dpvat ? comDpvat : parcelas);
        EXPECT_EQ(c->itens.value(0), dpvat ? QStringLiteral("Pagamento de DPVAT") : QStringLiteral("Parcela Única com Desconto"));
    }
}

TEST(CodigosDasPaginas, ServiceTypesOfTheTaxSlipAndCreditPages)
{
    const auto tributo = lista({{"Consulta de Tributos a pagar", "14"}, {"Pagamento de Contas, Tributos e Impostos", "22"},
                                {"Pagamento Benefícios", "90"}, {"Pagamentos Diversos", "98"}});
    const auto tributoItauBradesco =
        lista({{"Pagamento de Tributos", "22"}, {"Pagamento Benefícios", "90"}, {"Pagamentos Diversos", "98"}});
    const auto santander = lista({{"Bloqueto Eletrônico", "03"}, {"Pagamento Dividendos", "10"},
                                  {"Consulta de Tributos a Pagar", "14"}, {"Pagamento Fornecedor", "20"},
                                  {"Pagamento de Contas, Tributos e Impostos", "22"}, {"Alegação do Sacado", "29"},
                                  {"Pagamento Sinistros Segurados", "50"},
                                  {"Pagamento Despesas Viajante em Trânsito", "60"}, {"Pagamento Autorizado", "70"},
                                  {"Pagamento Credenciados", "75"}, {"Pagamento Representantes/Vendedores ", "80"},
                                  {"Pagamento Benefícios", "90"}, {"Pagamentos Diversos", "98"}});
    const auto bradesco = lista({{"Crédito em Conta", "01"}, {"Pagamento de Aluguel/Condomínio", "02"},
                                 {"Pagamento de Duplicata/Títulos", "03"}, {"Pagamento de Dividendos", "04"},
                                 {"Pagamento de Mensalidade Escolar", "05"}, {"Pagamento de Salários", "06"},
                                 {"Pagamento a Fornecedores", "07"},
                                 {"Operações de Câmbios/Fundos/Bolsa de Valores", "08"},
                                 {"Repasse de Arrecadação/Pagamento de Tributos", "09"},
                                 {"Transferência Internacional em Real", "10"}, {"DOC para Poupança", "11"},
                                 {"DOC para Depósito Judicial", "12"}, {"Outros", "13"},
                                 {"Pagamento de bolsa auxílio", "16"}, {"Remuneração à cooperado", "17"},
                                 {"Pagamento de honorários", "18"},
                                 {"Pagamento de prebenda (Remuneração a padres e sacerdotes)", "19"}});
    const std::tuple<const char*, const char*, std::map<QString, QString>> grupos[] = {
        {"cxDBRadioGroup6", "pnlTipoServicoTributoBB", tributo},
        {"cxDBRadioGroup2", "pnlTipoServicoTributoReal", tributo},
        {"cxDBRadioGroup7", "pnlTipoServicoTributoUnb", tributo},
        {"cxDBRadioGroup14", "pnlTipoServicoTributoSantander", tributo},
        {"cxDBRadioGroup11", "pnlTipoServicoTributoItau", tributoItauBradesco},
        {"cxDBRadioGroup25", "pnlTipoServicoTributoBradesco", tributoItauBradesco},
        {"cxDBRadioGroup16", "TabDupBancariaSantander", santander},
        {"rgTipoServicoBradesco", "TabCreditoCCBradesco", bradesco},
    };
    for (const auto& [nome, pai, esperado] : grupos) {
        SCOPED_TRACE(nome);
        const Controle* c = controle(nome);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->pai, QLatin1String(pai));
        EXPECT_EQ(c->campo, QStringLiteral("FINALIDADE_DOC"));
        EXPECT_EQ(escolhas(*c), esperado);
    }

    // The banks whose service types come from their own list offer it on the slip and tax pages too.
    const std::pair<const char*, const char*> listas[] = {
        {"DBLookupComboBox4", "TbSDupBancariaSicoob"},  {"DBLookupComboBox5", "TbSTributoSicoob"},
        {"DBLookupComboBox9", "tabSofisaTT"},           {"DBLookupComboBox10", "tabSofisaTributo"},
        {"cmbBanrisulTipoPagamento", "tabBanrisulTT"}, {"cmBanrisulTributoTipoPagamento", "tabBanrisulTributo"},
    };
    for (const auto& [nome, pai] : listas) {
        SCOPED_TRACE(nome);
        const Controle* c = controle(nome);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->tipo, TipoControle::Lookup);
        EXPECT_EQ(c->pai, QLatin1String(pai));
        EXPECT_EQ(c->campo, QStringLiteral("FINALIDADE_DOC"));
        EXPECT_EQ(c->lista, QStringLiteral("Q_FinalidadeDocPagto"));
        EXPECT_EQ(c->chave, QStringLiteral("FINALIDADE_DOC"));
    }
}

TEST(CodigosDasPaginas, SafraDocumentTypes)
{
    for (const char* nome : {"rgSafraTipoDocumento", "rgSafraTipoDocumentoTT"}) {
        SCOPED_TRACE(nome);
        const Controle* c = controle(nome);
        ASSERT_TRUE(c);
        EXPECT_EQ(escolhas(*c), lista({{"Duplicata", "DUP"}, {"Nota Fiscal", "NF"}, {"Recibo", "REC"}, {"NFF", "NFF"},
                                       {"Bloqueto", "BLQ"}, {"Outros", "OUT"}, {"Nota Promissória", "NP"}}));
    }
}

// ---- the window over the demo ---------------------------------------------------------------

class CodigosPaginaJanelaTest : public ModalidadeTest {
protected:
    static QRadioButton* item(TF_Titulo_Pagar_Detalhe_Modalidade& j, const char* grupo, const char* texto)
    {
        for (QRadioButton* b : j.Controle(QLatin1String(grupo))->findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(texto))
                return b;
        return nullptr;
    }
};

TEST_F(CodigosPaginaJanelaTest, ItausTaxPageShowsTheStoredCnpjAndStoresWhatItsBankReads)
{
    EXPECT_EQ(db().adminValue("select tipo_contribuinte || ' ' || id_contribuinte || ' ' || codigo_banco_modalidade"
                              " from trelm_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = 94750"),
              "2 11222333000181 341");
    altera(94750, 94750, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        QRadioButton* cnpj = item(j, "TabTributoItau_TipoContribuinte", "CNPJ");
        ASSERT_TRUE(cnpj);
        EXPECT_TRUE(cnpj->isChecked());
        EXPECT_TRUE(j.Controle(QStringLiteral("TabTributoItau"))->isVisible());
        QDir().mkpath(QString::fromStdString(trelm::test::binaryPath("screenshots")));
        j.grab().save(QString::fromStdString(trelm::test::binaryPath("screenshots/modalidade_darf_itau.png"))); // for looking at it
        item(j, "TabTributoItau_TipoContribuinte", "CPF")->click();
        EXPECT_EQ(campo("TIPO_CONTRIBUINTE").toString(), QStringLiteral("1"));
        // Itaú's vehicle-tax page reads the other encoding.
        item(j, "TabIpvaItau_TipoContribuinte", "CPF")->click();
        EXPECT_EQ(campo("TIPO_CONTRIBUINTE").toString(), QStringLiteral("2"));
        item(j, "TabIpvaItau_TipoContribuinte", "CNPJ")->click();
        EXPECT_EQ(campo("TIPO_CONTRIBUINTE").toString(), QStringLiteral("1"));
        item(j, "TabIpvaItau_Parcela", "Pagamento de DPVAT")->click();
        EXPECT_EQ(campo("NUMERO_PARCELA_NOTIFICACAO").toString(), QStringLiteral("0"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // Nothing was saved: the stored row keeps what the bank reads.
    EXPECT_EQ(db().adminValue("select tipo_contribuinte from trelm_fin.titulo_pagar_modalidade"
                              " where id_titulo_pagar_modalidade = 94750"),
              "2");
}

} // namespace
} // namespace trelm::test
