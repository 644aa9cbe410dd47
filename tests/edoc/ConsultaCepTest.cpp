// The postal-code service's login value, session identification and the keeping of the town and
// postal-code tables in step with an answer.

#include "edoc/Averbacao.h"
#include "edoc/ConsultaCep.h"
#include "edoc/WS_CEP.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/Runtime.h"
#include "edoc/U_CEP.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/fakes/FakeSoapServer.h"
#include "platform/Settings.h"
#include "tests/invoicing/InvoicingFixture.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

class ConsultaCepTest : public InvoicingTest {
protected:
    int conta(const QString& sql, const db::Params& p = {})
    {
        return sessao().execute(sql, p).value(0, 0).toInt();
    }
    QString banco() { return sessao().execute("SELECT UPPER(CURRENT_DATABASE()) FROM DUAL").value(0, 0).toString(); }
};

TEST_F(ConsultaCepTest, LoginIsTheMd5OfTheConfiguredPiecesAroundTheCompanysIdentification)
{
    EXPECT_EQ(edoc::gerarHashMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(edoc::identificacaoBancoEmpresa(), banco() + "11222333000181");

    auto& ajustes = platform::Settings::instance();
    EXPECT_THROW(edoc::LoginServicoCep(), std::runtime_error);
    ajustes.setOverride("TRELM_CEP_LOGIN_INICIO", "ini");
    ajustes.setOverride("TRELM_CEP_PRODUTO", "T");
    ajustes.setOverride("TRELM_CEP_LOGIN_FIM", "fim");
    const QString texto = "ini" + banco() + "11222333000181" + "T" + "fim";
    EXPECT_EQ(edoc::LoginServicoCep(),
              QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Md5).toHex()).toUpper());
    ajustes.clearOverrides();

    const QString info = edoc::InformacoesSessao();
    EXPECT_TRUE(info.startsWith("SR:")) << info.toStdString();
    EXPECT_TRUE(info.contains(" DB:" + banco().toLower() + " U:")) << info.toStdString();

    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 999));
    EXPECT_EQ(edoc::identificacaoBancoEmpresa(), "");
}

TEST_F(ConsultaCepTest, AMissingTownIsCreatedThenTheCodeAnExistingCodeIsNeverChanged)
{
    // "Campo Grande" differs in case from the stored town: it is another town.
    const int antes = conta("SELECT COUNT(*) FROM TRELM_FIN.CIDADE");
    edoc::TDadosCEP d{0, "5002704", "79002-111", "RUA NOVA", "MS", "Campo Grande", "CENTRO"};
    edoc::SincronizaCidadeCep(d);
    EXPECT_GE(d.IDCidade, 100000);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TRELM_FIN.CIDADE WHERE ID_CIDADE = :I AND CODIGO = :I AND UF = 'MS'"
                    " AND DESCRICAO = 'Campo Grande' AND CODIGO_MUNICIPIO_IBGE = '5002704'",
                    db::Params().set("I", d.IDCidade)),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TRELM_FIN.CEP WHERE CEP = '79002-111' AND LOGRADOURO = 'RUA NOVA'"
                    " AND BAIRRO = 'CENTRO' AND CODIGO_CIDADE = :I",
                    db::Params().set("I", d.IDCidade)),
              1);

    // The stored town by its exact name; the code already there is left as it is.
    edoc::TDadosCEP e{0, "5002704", "79002-111", "OUTRA RUA", "MS", "CAMPO GRANDE", "OUTRO"};
    edoc::SincronizaCidadeCep(e);
    EXPECT_EQ(e.IDCidade, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TRELM_FIN.CEP WHERE CEP = '79002-111' AND LOGRADOURO = 'RUA NOVA'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TRELM_FIN.CIDADE"), antes + 1);
}

class ServicoCepTest : public ConsultaCepTest {
protected:
    void SetUp() override
    {
        ConsultaCepTest::SetUp();
        auto& ajustes = platform::Settings::instance();
        std::string base = soap_.url();
        base.resize(base.size() - std::string("/Servico.svc").size());
        ajustes.setOverride("TRELM_CEP_URL", base + "/");
        ajustes.setOverride("TRELM_CEP_LOGIN_INICIO", "ini");
        ajustes.setOverride("TRELM_CEP_PRODUTO", "T");
        ajustes.setOverride("TRELM_CEP_LOGIN_FIM", "fim");
    }
    void TearDown() override
    {
        platform::Settings::instance().clearOverrides();
        ConsultaCepTest::TearDown();
    }
    static std::string Item(const std::string& cep, const std::string& rua, const std::string& cidade)
    {
        return "<item xsi:type=\"n2:CepStruct\"><cod_munic xsi:type=\"xsd:string\">5002704</cod_munic>"
               "<cep xsi:type=\"xsd:string\">" + cep + "</cep><endereco xsi:type=\"xsd:string\">" + rua
               + "</endereco><uf xsi:type=\"xsd:string\">MS</uf><nome_munic xsi:type=\"xsd:string\">" + cidade
               + "</nome_munic><bairro xsi:type=\"xsd:string\">CENTRO</bairro></item>";
    }
    static std::string Resposta(const std::string& operacao, const std::string& itens, int n)
    {
        return FakeSoapServer::envelope(
            "<n1:" + operacao + "Response xmlns:n1=\"urn:U_ZEZ-ISDMCep\" xmlns:n2=\"urn:ActionWebService\""
            " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
            " xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\">"
            "<return xsi:type=\"soapenc:Array\" soapenc:arrayType=\"n2:CepStruct[" + std::to_string(n) + "]\">" + itens
            + "</return></n1:" + operacao + "Response>");
    }
    FakeSoapServer soap_;
};

TEST_F(ServicoCepTest, AKnownCodeFillsTheAnswerAndTheTablesAnEmptyAnswerOrAFaultDoNot)
{
    soap_.respond("urn:U_ZEZ-ISDMCep#ConsultaCep", Resposta("ConsultaCep", Item("79002222", "RUA DO CEP", "CAMPO GRANDE"), 1));
    edoc::TDadosCEP d;
    EXPECT_EQ(edoc::ConsultaCEP("79002-222", d), 0);
    EXPECT_EQ(d.CEP, "79002-222");
    EXPECT_EQ(d.Endereco, "RUA DO CEP");
    EXPECT_EQ(d.Municipio, "CAMPO GRANDE");
    EXPECT_EQ(d.IDCidade, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TRELM_FIN.CEP WHERE CEP = '79002-222' AND CODIGO_CIDADE = 1"), 1);
    ASSERT_EQ(soap_.requests().size(), 1u);
    const std::string corpo = soap_.requests()[0].body;
    EXPECT_NE(corpo.find("79002222"), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("urn:U_ZEZ-ISDMCep"), std::string::npos);

    soap_.respond("urn:U_ZEZ-ISDMCep#ConsultaCep", Resposta("ConsultaCep", "", 0));
    EXPECT_EQ(edoc::ConsultaCEP("00000-000", d), -1);
    soap_.respond("urn:U_ZEZ-ISDMCep#ConsultaCep", FakeSoapServer::fault("soap:Server", "falhou"), 500);
    EXPECT_EQ(edoc::ConsultaCEP("79002-222", d), 9);
    EXPECT_TRUE(d.CEP.isEmpty());
}

TEST_F(ServicoCepTest, AddressSearchPassesTheLimitAndListsTheCodesWithTheirDash)
{
    soap_.respond("urn:U_ZEZ-ISDMCep#ConsultaEndereco",
                  Resposta("ConsultaEndereco", Item("79002222", "RUA A", "CAMPO GRANDE") + Item("79003333", "RUA B", "CAMPO GRANDE"), 2));
    const auto linhas = edoc::PesquisaEnderecoCep("RUA", "", "CAMPO GRANDE", "MS", 30);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1].Cep, "79003-333");
    EXPECT_EQ(linhas[1].Endereco, "RUA B");
    const std::string corpo = soap_.requests().back().body;
    EXPECT_NE(corpo.find(">30<"), std::string::npos) << corpo;
}

TEST_F(ServicoCepTest, SearchWindowFindsAddressesAndLooksTheChosenCodeUp)
{
    soap_.respond("urn:U_ZEZ-ISDMCep#ConsultaEndereco",
                  Resposta("ConsultaEndereco", Item("79002222", "RUA A", "CAMPO GRANDE") + Item("79003333", "RUA B", "CAMPO GRANDE"), 2));
    soap_.respond("urn:U_ZEZ-ISDMCep#ConsultaCep", Resposta("ConsultaCep", Item("79003333", "RUA B", "CAMPO GRANDE"), 1));
    TF_CEP janela;
    EXPECT_EQ(janela.spnLimite->value(), 30);
    ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog&) {
        janela.edtEnd->setText("RUA");
        janela.edtUf->setText("MS");
        janela.btnLocalizar->click();
        ASSERT_EQ(janela.Resultados->rowCount(), 2);
        EXPECT_EQ(janela.Resultados->item(0, 0)->text(), "79002-222");
        janela.Resultados->selectRow(1);
        janela.btnOK->click();
    });
    EXPECT_EQ(janela.Pesquisa(), 0);
    EXPECT_EQ(janela.Dados.CEP, "79003-333");
    EXPECT_NE(soap_.requests().back().body.find("79003333"), std::string::npos);

    dialogos.modal([&](QDialog&) { janela.btnCancela->click(); });
    EXPECT_EQ(janela.Pesquisa(), -2);
}

} // namespace
} // namespace trelm::test

namespace {

// The postal-code and endorsement interfaces as the SOAP runtime knows them; registering them
// again changes nothing.
TEST(InterfacesSoapEdocTest, RegisteredOnceWithTheirNamespacesEncodingsAndActions)
{
    trelm::soap::Runtime rt;
    {
        trelm::soap::Runtime::ModuleScope m(rt, QStringLiteral("edoc"));
        trelm::edoc::RegistraWS_CEP(rt);
        trelm::edoc::RegistraATMWebSvr(rt);
    }
    const int chamadas = rt.calls(QStringLiteral("edoc"));
    {
        trelm::soap::Runtime::ModuleScope m(rt, QStringLiteral("edoc"));
        trelm::edoc::RegistraWS_CEP(rt);
        trelm::edoc::RegistraATMWebSvr(rt);
    }
    EXPECT_EQ(rt.calls(QStringLiteral("edoc")), chamadas);

    const auto cep = rt.interfaceByName(QStringLiteral("ISDMCep"));
    ASSERT_TRUE(cep);
    EXPECT_EQ(cep->encoding, "utf-8");
    EXPECT_EQ(cep->descriptor->operationCount, 9);
    EXPECT_EQ(QString::fromLatin1(cep->descriptor->operations[7].name), "ConsultaCep");
    EXPECT_TRUE(cep->soapAction(QStringLiteral("ConsultaEndereco")).endsWith("#ConsultaEndereco"));
    EXPECT_TRUE(rt.lookup(trelm::soap::namespaceUri(QStringLiteral("urn:ActionWebService")), QStringLiteral("CepStruct")));
    EXPECT_TRUE(rt.lookup(trelm::soap::namespaceUri(QStringLiteral("urn:ActionWebService")), QStringLiteral("CepStructArray")));

    const auto atm = rt.interfaceByName(QStringLiteral("ATMWebSvrPortType"));
    ASSERT_TRUE(atm);
    EXPECT_EQ(atm->ns, "urn:ATMWebSvr");
    EXPECT_EQ(atm->encoding, "ISO-8859-1");
    EXPECT_EQ(atm->descriptor->operationCount, 7);
    EXPECT_EQ(atm->soapAction(QStringLiteral("averbaCTe20")), "urn:ATMWebSvr#averbaCTe20");
}

// Beside their SOAP addresses the two clients offer the WSDL form of their service, on the host
// each setting names.
TEST(InterfacesSoapEdocTest, TheWsdlFormsOfTheEndorsementAndPostalCodeServices)
{
    auto& ajustes = trelm::platform::Settings::instance();
    ajustes.setOverride("TRELM_AVERBACAO_URL", "https://averba.example/");
    ajustes.setOverride("TRELM_CEP_URL", "https://cep.example");
    const trelm::edoc::FormaWsdl atm = trelm::edoc::ObterWsdlAverbacao();
    const trelm::edoc::FormaWsdl cep = trelm::edoc::WsdlServicoCep();
    ajustes.clearOverrides();
    EXPECT_EQ(atm.wsdl, "https://averba.example/index.soap?wsdl/averbaCTeRequest");
    EXPECT_EQ(atm.servico, "ATMWebSvr");
    EXPECT_EQ(atm.porta, "ATMWebSvrPort");
    EXPECT_EQ(cep.wsdl, "https://cep.example/WS/ConsultaCepWS.dll/wsdl/ISDMCep");
    EXPECT_EQ(cep.servico, "ISDMCepservice");
    EXPECT_EQ(cep.porta, "ISDMCepPort");
}

} // namespace
