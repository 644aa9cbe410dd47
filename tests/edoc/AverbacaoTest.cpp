// The cargo-insurance endorsement: reading the service's answers, which CT-e are sent, and the
// request as the service receives it.

#include "edoc/Averbacao.h"
#include "platform/Settings.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/fakes/FakeSoapServer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace trelm::test {
namespace {

using edoc::TTipoRetorno;

TEST(AverbacaoTest, AnswersOfEachKind)
{
    struct Caso {
        const char* nome;
        QString xml;
        TTipoRetorno tipo;
        QString numDoc, protocolo, codigoErro, descricao;
    };
    const QString protocolo = "<PROTOCOLO><DATA>2026-12-01</DATA><HORA>10:00:00</HORA><PROTOCOLONUMERO>P123</PROTOCOLONUMERO></PROTOCOLO>";
    const Caso casos[] = {
        {"endorsed", "<Retorno><AVERBADO><NUMDOC>10</NUMDOC><SERIEDOC>1</SERIEDOC>" + protocolo + "</AVERBADO></Retorno>",
         TTipoRetorno::trAverbado, "10", "P123", "", ""},
        {"endorsed in lower case",
         "<retorno><averbado><numdoc>11</numdoc><protocolo><data>d</data><hora>h</hora><protocolonumero>P9</protocolonumero>"
         "</protocolo></averbado></retorno>",
         TTipoRetorno::trAverbado, "11", "P9", "", ""},
        {"test", "<Retorno><TESTE><NUMDOC>12</NUMDOC>" + protocolo + "</TESTE></Retorno>", TTipoRetorno::trTeste, "12",
         "P123", "", ""},
        {"refused",
         "<Retorno><ERRO><NUMDOC>13</NUMDOC><ERRODETALHE><CODIGO>905</CODIGO><VALORENVIADO>100</VALORENVIADO>"
         "<DESCCOMPLETA>Limite excedido</DESCCOMPLETA></ERRODETALHE></ERRO></Retorno>",
         TTipoRetorno::trErroAverbacao, "13", "", "905", "Limite excedido"},
        {"already endorsed (001)",
         "<Retorno><ERRO><NUMDOC>14</NUMDOC><ERRODETALHE><CODIGO>001</CODIGO>" + protocolo + "</ERRODETALHE></ERRO></Retorno>",
         TTipoRetorno::trAverbado, "14", "P123", "001", ""},
        {"missing children", "<Retorno><AVERBADO></AVERBADO></Retorno>", TTipoRetorno::trAverbado, "", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const edoc::TXMLAverbacao r = edoc::LerRetornoAverbacao(c.xml);
        EXPECT_EQ(r.tipoRetorno, c.tipo);
        EXPECT_EQ(r.XML, c.xml);
        EXPECT_EQ(r.NumDoc, c.numDoc);
        EXPECT_EQ(r.ProtocoloAverbacao, c.protocolo);
        EXPECT_EQ(r.CodigoErro, c.codigoErro);
        EXPECT_EQ(r.DescCompletaErro, c.descricao);
    }
    const edoc::TXMLAverbacao r = edoc::LerRetornoAverbacao(casos[0].xml);
    EXPECT_EQ(r.DataAverbacao, "2026-12-01");
    EXPECT_EQ(r.HoraAverbacao, "10:00:00");
    EXPECT_EQ(r.SerieDoc, "1");

    // No element of its kind, and an answer that is not XML.
    EXPECT_THROW(edoc::LerRetornoAverbacao("<Retorno><OUTRO/></Retorno>"), std::runtime_error);
    EXPECT_THROW(edoc::LerRetornoAverbacao("<Retorno><AVERBADO>"), std::runtime_error);
}

class AverbacaoEnvioTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        platform::Settings::instance().setOverride("TRELM_AVERBACAO_URL", fake_.url());
        sessao().execute("INSERT INTO TRELM_FIS.SEGURADORA (ID_SEGURADORA, UTILIZA_WEB_SERVICE, CODIGO_ATM, "
                         "USUARIO_WEB_SERVICE, SENHA_WEB_SERVICE) VALUES (1, 1, 'ATM1', 'usuario1', 'senha1'), "
                         "(2, 1, 'ATM2', 'usuario2', 'senha2'), (3, 0, 'ATM3', 'usuario3', 'senha3')");
    }
    void cte(int id, int tipo)
    {
        sessao().execute("INSERT INTO TRELM_FIS.CTE (ID_CTE, TIPO_CTE, NUMERO_DOCUMENTO, ARQUIVO_CTE, XML_CANCELAMENTO) "
                         "VALUES (:ID, :TIPO, :ID, :XML, :CANC)",
                         db::Params()
                             .set("ID", id)
                             .set("TIPO", tipo)
                             .set("XML", QStringLiteral("<CTe><xMunIni>São Paulo</xMunIni><nCT>%1</nCT></CTe>").arg(id))
                             .set("CANC", QStringLiteral("<procEventoCTe><nCT>%1</nCT></procEventoCTe>").arg(id)));
    }
    void seguro(int id, int cteId, int seguradora, int responsavel, const QVariant& situacao = {})
    {
        sessao().execute("INSERT INTO TRELM_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO, "
                         "SITUACAO_AVERBACAO) VALUES (:ID, :CTE, :SEG, :RESP, :SIT)",
                         db::Params()
                             .set("ID", id)
                             .set("CTE", cteId)
                             .set("SEG", seguradora)
                             .set("RESP", responsavel)
                             .set("SIT", situacao.isValid() ? situacao : QVariant(QMetaType::fromType<QString>())));
    }
    static std::string resposta(const std::string& retorno)
    {
        return FakeSoapServer::envelope("<ns1:averbaCTe20Response xmlns:ns1=\"urn:ATMWebSvr\"><return>" + retorno
                                        + "</return></ns1:averbaCTe20Response>");
    }
    FakeSoapServer fake_;
};

TEST_F(AverbacaoEnvioTest, NoRequestWithoutAQualifyingRowOrAnInsurerOnTheService)
{
    struct Caso {
        const char* nome;
        int tipoCte, seguradora, responsavel;
        QVariant situacao;
        bool comSeguro;
        TTipoRetorno esperado;
    };
    const Caso casos[] = {
        {"no insurance row", 0, 1, 4, {}, false, TTipoRetorno::trNaoPossuiSeguradora},
        {"insured by the shipper", 0, 1, 3, {}, true, TTipoRetorno::trNaoPossuiSeguradora},
        {"endorsement cancelled", 0, 1, 4, "C", true, TTipoRetorno::trNaoPossuiSeguradora},
        {"complementary CT-e", 1, 1, 4, "P", true, TTipoRetorno::trNaoPossuiSeguradora},
        {"insurer off the service", 0, 3, 4, "A", true, TTipoRetorno::trNaoUtilizaWebService},
    };
    int id = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        cte(id, c.tipoCte);
        if (c.comSeguro)
            seguro(id, id, c.seguradora, c.responsavel, c.situacao);
        const edoc::TXMLAverbacao r = edoc::AverbarSeguroCTe(false, id);
        EXPECT_EQ(r.tipoRetorno, c.esperado);
        EXPECT_TRUE(r.XML.isEmpty());
    }
    EXPECT_TRUE(fake_.requests().empty());

    // Without the service's address nothing is sent either: the caller hears why.
    cte(200, 0);
    seguro(200, 200, 1, 4);
    platform::Settings::instance().setOverride("TRELM_AVERBACAO_URL", "");
    EXPECT_THROW(edoc::AverbarSeguroCTe(false, 200), std::runtime_error);
    EXPECT_TRUE(fake_.requests().empty());
}

TEST_F(AverbacaoEnvioTest, TheFirstRowsAccountAndTheCteGoInAnIso88591Envelope)
{
    cte(7, 0);
    seguro(71, 7, 2, 4, "P");
    seguro(72, 7, 1, 4);
    fake_.respond("urn:ATMWebSvr#averbaCTe20",
                  resposta("&lt;Retorno&gt;&lt;AVERBADO&gt;&lt;NUMDOC&gt;7&lt;/NUMDOC&gt;&lt;PROTOCOLO&gt;"
                           "&lt;PROTOCOLONUMERO&gt;P77&lt;/PROTOCOLONUMERO&gt;&lt;/PROTOCOLO&gt;&lt;/AVERBADO&gt;"
                           "&lt;/Retorno&gt;"));

    const edoc::TXMLAverbacao r = edoc::AverbarSeguroCTe(false, 7);
    EXPECT_EQ(r.tipoRetorno, TTipoRetorno::trAverbado);
    EXPECT_EQ(r.NumDoc, "7");
    EXPECT_EQ(r.ProtocoloAverbacao, "P77");

    (void)edoc::AverbarSeguroCTe(true, 7);
    const auto pedidos = fake_.requests();
    ASSERT_EQ(pedidos.size(), 2u);
    const FakeSoapServer::Request& p = pedidos[0];
    EXPECT_EQ(p.soapAction, "urn:ATMWebSvr#averbaCTe20");
    EXPECT_EQ(p.contentType, "text/xml; charset=ISO-8859-1");
    EXPECT_EQ(p.body.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u) << p.body;
    EXPECT_NE(p.body.find("xmlns:tns=\"urn:ATMWebSvr\""), std::string::npos) << p.body;
    EXPECT_NE(p.body.find("<tns:averbaCTe20"), std::string::npos) << p.body;
    // The account of the lowest insurance row, and the CT-e's text in Latin-1 bytes.
    EXPECT_NE(p.body.find(">usuario2</usuario>"), std::string::npos) << p.body;
    EXPECT_NE(p.body.find(">senha2</senha>"), std::string::npos);
    EXPECT_NE(p.body.find(">ATM2</codatm>"), std::string::npos);
    EXPECT_NE(p.body.find("S\xE3o Paulo"), std::string::npos) << p.body;
    EXPECT_NE(pedidos[1].body.find("procEventoCTe"), std::string::npos) << pedidos[1].body;
}

} // namespace
} // namespace trelm::test
