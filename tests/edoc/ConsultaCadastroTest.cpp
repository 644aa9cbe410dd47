// The taxpayer registry lookup against the fake manager's "conscad": cache, answers of one and of
// several registrations, exception answers, the town by IBGE code, time-out, and the seam the
// settlement and the order checks call.

#include "edoc/ConsultaCadastro.h"
#include "edoc/Registro.h"
#include "edoc/U_CEP.h"
#include "edoc/U_SEFAZ.h"
#include "platform/Settings.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/fakes/FakeSoapServer.h"
#include "invoicing/JanelasAcerto.h"
#include "tests/edoc/EdocFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

const std::string kCaminho = "/ManagerAPIWeb/nfe/conscad";

std::string Bloco(const std::string& ie, const std::string& cSit, const std::string& nome,
                  const std::string& ender = "")
{
    return "<infCad><IE>" + ie + "</IE><CNPJ>55666777000199</CNPJ><UF>MS</UF><cSit>" + cSit + "</cSit><xNome>" + nome
           + "</xNome><xRegApur>NORMAL</xRegApur><CNAE>0151201</CNAE>" + ender + "</infCad>";
}

std::string Resposta(const std::string& cStat, const std::string& blocos)
{
    return "<retConsCad><infCons><cStat>" + cStat + "</cStat><xMotivo>Consulta cadastro com uma ocorrencia</xMotivo>"
           + blocos + "</infCons></retConsCad>";
}

const std::string kEnder = "<ender><xLgr>RUA D&apos;&Aacute;GUA</xLgr><nro>12</nro><xCpl>SALA 2</xCpl>"
                           "<xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><CEP>79002000</CEP></ender>";

class ConsultaCadastroTest : public EdocTest {
protected:
    int consulta(const QString& cnpj = "55666777000199", const QString& uf = "MS", int timeoutMs = 12000)
    {
        TF_SEFAZ janela;
        janela.timeoutMs = timeoutMs;
        const int r = janela.ConsultaCNPJ(1, cnpj, uf);
        cadastro = janela.XMLCadastro;
        progresso = janela.LProgresso->text();
        endereco = janela.findChild<QWidget*>("R_endereco1")->property("text").toString();
        return r;
    }
    size_t pedidos() const
    {
        size_t n = 0;
        for (const auto& r : manager_->requisicoes())
            n += r.path == kCaminho;
        return n;
    }
    edoc::TXMLCadastro cadastro;
    QString progresso, endereco;
};

TEST_F(ConsultaCadastroTest, OneRegistrationIsReadSentWithItsHeadersAndCachedForADay)
{
    manager().responde(kCaminho, Resposta("111", Bloco("283456789", "1", "FAZENDA S&Atilde;O JO&Atilde;O LTDA", kEnder)));

    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(cadastro.SituacaoRetorno, "111");
    EXPECT_EQ(cadastro.Nome.toStdString(), "FAZENDA SÃO JOÃO LTDA");
    EXPECT_EQ(cadastro.Endereco, "RUA D'ÁGUA, SALA 2");
    EXPECT_EQ(cadastro.Cidade, "CAMPO GRANDE");
    EXPECT_EQ(cadastro.CEP, "79002-000");
    EXPECT_EQ(cadastro.IE, "283456789");
    EXPECT_EQ(cadastro.RegimeApuracao, "NORMAL");
    EXPECT_EQ(endereco, "RUA D'ÁGUA, SALA 2 12 CENTRO CAMPO GRANDE-MS");
    EXPECT_EQ(progresso, "Retorno: 111 - Consulta cadastro com uma ocorrencia");

    const EdocRequest r = manager().ultima("conscad");
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.params.at("grupo"), "grupo1");
    EXPECT_EQ(r.params.at("cnpj"), "11222333000181");
    EXPECT_EQ(r.params.at("CNPJConsCad"), "55666777000199");
    EXPECT_EQ(r.params.at("UF"), "MS");
    EXPECT_EQ(r.header("encode"), "true");
    EXPECT_EQ(r.header("cnpj"), "11222333000181");
    EXPECT_EQ(r.header("grupo"), "grupo1");
    // admin:segredo-123
    EXPECT_EQ(r.header("Authorization"), "Basic YWRtaW46c2VncmVkby0xMjM=");

    // The same document and state within a day: the cached answer, no request.
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(pedidos(), 1u);
    EXPECT_EQ(cadastro.Nome.toStdString(), "FAZENDA SÃO JOÃO LTDA");
    // Another state is another question.
    consulta("55666777000199", "GO");
    EXPECT_EQ(pedidos(), 2u);
}

TEST_F(ConsultaCadastroTest, CacheKeepsOnlyShortAnswersWithAStatusOfTheLastDay)
{
    // A stored answer without cStat, and one older than a day: both ignored.
    sessao().execute("INSERT INTO TRELM.CACHE_CADASTRO (CNPJ, UF, XML) VALUES ('55666777000199', 'MS', '<x/>')");
    sessao().execute("INSERT INTO TRELM.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('55666777000199', 'MS', :X, SYSDATE - 3)",
                     db::Params().set("X", QString::fromStdString(Resposta("111", Bloco("1", "0", "VELHO")))));
    manager().responde(kCaminho, Resposta("111", Bloco("283456789", "0", "INATIVA")));
    EXPECT_EQ(consulta(), 1);
    EXPECT_EQ(cadastro.Nome, "INATIVA");
    EXPECT_EQ(pedidos(), 1u);
    // The stored answer replaced the rows of that document and state, and the old row is purged.
    EXPECT_EQ(sessao().execute("SELECT COUNT(*) N FROM TRELM.CACHE_CADASTRO").value(0, "N").toInt(), 1);

    // Over 4000 characters: used, not cached.
    const std::string longo = Resposta("111", Bloco("283456789", "1", "LONGA", kEnder) + std::string(4000, ' '));
    manager().responde(kCaminho, longo);
    EXPECT_EQ(consulta("99888777000166"), 0);
    EXPECT_EQ(consulta("99888777000166"), 0);
    EXPECT_EQ(pedidos(), 3u);
    EXPECT_EQ(cadastro.Nome, "LONGA");
}

TEST_F(ConsultaCadastroTest, FailuresGiveMinusOneWithTheReason)
{
    manager().responde(kCaminho, "EXCEPTION|EspdManNFeException; Rejeicao: UF nao atendida|");
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(cadastro.MotivoRetorno, " Rejeicao: UF nao atendida");
    EXPECT_TRUE(cadastro.SituacaoRetorno.isEmpty());
    EXPECT_EQ(sessao().execute("SELECT COUNT(*) N FROM TRELM.CACHE_CADASTRO").value(0, "N").toInt(), 0);

    // An unknown status.
    manager().responde(kCaminho, Resposta("259", ""));
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(progresso, "Retorno: 259 - Consulta cadastro com uma ocorrencia");

    // A manager that does not answer within the read time-out.
    manager().responde("/ManagerAPIWeb/nfe/conscad?grupo=grupo1&cnpj=11222333000181&CNPJConsCad=1",
                       Resposta("111", Bloco("1", "1", "LENTA")), 200, std::chrono::milliseconds(1500));
    EXPECT_EQ(consulta("12345678000199", "MS", 300), -1);
    EXPECT_TRUE(cadastro.SituacaoRetorno.isEmpty());
    EXPECT_FALSE(cadastro.MotivoRetorno.isEmpty());

    // No settings for the session's company.
    sessao().execute("DELETE FROM TRELM_NFE.PARAMETROS");
    EXPECT_EQ(consulta("44555666000177"), -1);
    EXPECT_EQ(cadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
}

TEST_F(ConsultaCadastroTest, SeveralRegistrationsAreWalkedToTheEnabledOrTheCustomersOne)
{
    struct Caso {
        const char* nome;
        std::string blocos;
        int resultado;
        QString ie;
    };
    const std::string enderGo = "<ender><xLgr>AV GOIAS</xLgr><nro>1</nro><xBairro>SETOR SUL</xBairro>"
                                "<cMun>5208707</cMun><xMun>-</xMun><CEP>74000000</CEP></ender>";
    const Caso casos[] = {
        {"second enabled", Bloco("111", "0", "PRIMEIRA", kEnder) + Bloco("222", "1", "SEGUNDA", enderGo), 0, "222"},
        {"none enabled, none the customer's", Bloco("111", "0", "PRIMEIRA") + Bloco("222", "0", "SEGUNDA"), 1, "222"},
        {"the customer's registration, not enabled", Bloco("3344", "0", "DO CLIENTE") + Bloco("222", "1", "SEGUNDA"), 1, "3344"},
        {"no complete block", "<infCad><IE>1</IE>", -1, ""},
    };
    sessao().execute("INSERT INTO TRELM_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL) "
                     "VALUES (98765, 'CLIENTE', '55.666.777/0001-99', '33.44')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().execute("DELETE FROM TRELM.CACHE_CADASTRO");
        manager().responde(kCaminho, Resposta("112", c.blocos));
        EXPECT_EQ(consulta(), c.resultado);
        EXPECT_EQ(cadastro.IE, c.ie);
    }
    // The second block of the first case kept its address; its town came from the IBGE code.
    manager().responde(kCaminho, Resposta("112", casos[0].blocos));
    sessao().execute("DELETE FROM TRELM.CACHE_CADASTRO");
    consulta();
    EXPECT_EQ(cadastro.Nome, "SEGUNDA");
    EXPECT_EQ(cadastro.Cidade, "");  // the block's UF is MS: Goiânia's code is not a town of MS
    EXPECT_EQ(cadastro.CEP, "74000-000");
    EXPECT_EQ(cadastro.Endereco, "AV GOIAS");
}

TEST_F(ConsultaCadastroTest, ATownGivenAsDashIsTakenFromItsIbgeCode)
{
    const std::string ender = "<ender><xLgr>RUA A</xLgr><nro>1</nro><xBairro>B</xBairro><cMun>5002704</cMun>"
                              "<xMun>-</xMun><CEP>79002000</CEP></ender>";
    manager().responde(kCaminho, Resposta("111", Bloco("1", "1", "X", ender)));
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(cadastro.Cidade, "CAMPO GRANDE");
}

TEST_F(ConsultaCadastroTest, TheSettlementSeamAsksTheRegistry)
{
    edoc::Registra();
    // The fake's own answer (the demo's): an enabled registration.
    EXPECT_EQ(invoicing::ConsultaCNPJ("11111111000111", "GO", 1), 0);
    manager().responde(kCaminho, Resposta("111", Bloco("1", "1", "X")));
    EXPECT_EQ(invoicing::ConsultaCNPJ("55666777000199", "MS", 1), 0);
    manager().responde(kCaminho, Resposta("111", Bloco("1", "0", "X")));
    EXPECT_EQ(invoicing::ConsultaCNPJ("55666777000199", "GO", 1), 1);
    invoicing::Janelas_Acerto().consultaCNPJ = nullptr;
}

TEST_F(ConsultaCadastroTest, InteractiveLookupComparesWithThePostalCodesAddress)
{
    FakeSoapServer soap;
    auto& ajustes = platform::Settings::instance();
    std::string base = soap.url();
    base.resize(base.size() - std::string("/Servico.svc").size());
    ajustes.setOverride("TRELM_CEP_URL", base);
    ajustes.setOverride("TRELM_CEP_LOGIN_INICIO", "i");
    ajustes.setOverride("TRELM_CEP_PRODUTO", "T");
    ajustes.setOverride("TRELM_CEP_LOGIN_FIM", "f");
    soap.respond("urn:U_ZEZ-ISDMCep#ConsultaCep",
                 FakeSoapServer::envelope(
                     "<n1:ConsultaCepResponse xmlns:n1=\"urn:U_ZEZ-ISDMCep\"><return>"
                     "<item><cod_munic>5002704</cod_munic><cep>79002000</cep><endereco>RUA DO CEP</endereco><uf>MS</uf>"
                     "<nome_munic>CAMPO GRANDE</nome_munic><bairro>BAIRRO CEP</bairro></item></return></n1:ConsultaCepResponse>"));
    manager().responde(kCaminho, Resposta("111", Bloco("283456789", "1", "FAZENDA", kEnder)));

    ScriptedDialogs dialogos;
    TF_SEFAZ janela;
    dialogos.modal([&](QDialog&) {
        EXPECT_FALSE(janela.Panel1->isVisible());
        janela.cmbUF->setCurrentText("MS");
        janela.btnProsseguir->click();
        EXPECT_EQ(janela.LProgresso->text(), "Escolha o endereço e clique em \"Confirmar\".");
        EXPECT_TRUE(janela.Panel1->isVisible());
        EXPECT_EQ(janela.R_endereco2->text(), "RUA DO CEP BAIRRO CEP CAMPO GRANDE-MS");
        janela.R_endereco2->setChecked(true);
        janela.btnConfirmar->click();
    });
    EXPECT_EQ(janela.ConsultaNovoCNPJ("55666777000199", 1), 0);
    EXPECT_EQ(janela.XMLCadastro.Endereco, "RUA DO CEP");
    EXPECT_EQ(janela.XMLCadastro.Bairro, "BAIRRO CEP");
    EXPECT_TRUE(janela.XMLCadastro.Numero.isEmpty());

    // The postal-code service failing: 9, and the user declines a new lookup.
    soap.respond("urn:U_ZEZ-ISDMCep#ConsultaCep", FakeSoapServer::fault("soap:Server", "fora"), 500);
    TF_SEFAZ outra;
    dialogos.modal([&](QDialog&) {
        outra.cmbUF->setCurrentText("MS");
        outra.btnProsseguir->click();
    });
    dialogos.no("Deseja efetuar nova consulta?");
    EXPECT_EQ(outra.ConsultaNovoCNPJ("55666777000199", 1), 9);
    EXPECT_TRUE(outra.LProgresso->text().startsWith("Problema de comunicação com WebService CEP."));
    ajustes.clearOverrides();
}

TEST(GetValueTagTest, ReadsTheFirstTagByTextSearch)
{
    EXPECT_EQ(edoc::GetValueTag("a", "<a>1</a><a>2</a>"), "1");
    EXPECT_EQ(edoc::GetValueTag("a", "<a>1"), "");
    EXPECT_EQ(edoc::GetValueTag("a", "1</a>"), "");
    EXPECT_EQ(edoc::GetValueTag("b", "<a>1</a>"), "");
    EXPECT_EQ(edoc::DecodificaEntidadesHtml("A&amp;B &#199;&#xE3;o &zzz;"), "A&B Ção &zzz;");
    EXPECT_EQ(edoc::FormataCEP("79002000"), "79002-000");
}

} // namespace
} // namespace trelm::test
