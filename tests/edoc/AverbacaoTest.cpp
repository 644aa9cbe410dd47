// The cargo-insurance endorsement: reading the service's answers, which CT-e are sent, and the
// request as the service receives it.

#include "edoc/Averbacao.h"
#include "edoc/U_eDoc.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/Settings.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/fakes/FakeSoapServer.h"

#include <QTextEdit>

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
    // The element below the root decides the kind, and names match in either case. An ERRO with
    // code 001 counts as endorsed: the protocol is read from inside ERRODETALHE and the code is
    // still reported. Children that are absent give empty strings, not an error.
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
        // Insurers 1 and 2 use the web service and 3 does not. Each has its own account, so a
        // request shows by its credentials which insurer was chosen.
        sessao().execute("INSERT INTO TRELM_FIS.SEGURADORA (ID_SEGURADORA, UTILIZA_WEB_SERVICE, CODIGO_ATM, "
                         "USUARIO_WEB_SERVICE, SENHA_WEB_SERVICE) VALUES (1, 1, 'ATM1', 'usuario1', 'senha1'), "
                         "(2, 1, 'ATM2', 'usuario2', 'senha2'), (3, 0, 'ATM3', 'usuario3', 'senha3')");
    }
    void cte(int id, int tipo)
    {
        // :ID fills both the key and the document number. The two XML columns have different root
        // elements, which lets a test see whether the endorsement or the cancellation was sent,
        // and the accented town name makes the encoding visible.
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
        // With no situation given, a null of type string is bound instead of an untyped one. The
        // column is then NULL, a state that differs from 'P' and also qualifies for sending.
        sessao().execute("INSERT INTO TRELM_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO, "
                         "SITUACAO_AVERBACAO) VALUES (:ID, :CTE, :SEG, :RESP, :SIT)",
                         db::Params()
                             .set("ID", id)
                             .set("CTE", cteId)
                             .set("SEG", seguradora)
                             .set("RESP", responsavel)
                             .set("SIT", situacao.isValid() ? situacao : QVariant(QMetaType::fromType<QString>())));
    }
    // retorno goes in as it stands. The service's answer is XML carried as text, so the caller
    // must escape it first; unescaped, its tags would become elements of the envelope.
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
    // The first four cases each break one condition: a row must exist, RESPONSAVEL_SEGURO 3 does
    // not count, nor does situation C, nor a CT-e of type 1. The last has a qualifying row, with
    // situation A, and fails only on insurer 3, hence the other result.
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
        // A fresh CT-e per case, 101 to 105, keeps the rows of one case out of the next.
        ++id;
        cte(id, c.tipoCte);
        if (c.comSeguro)
            seguro(id, id, c.seguradora, c.responsavel, c.situacao);
        const edoc::TXMLAverbacao r = edoc::AverbarCTe(false, id);
        EXPECT_EQ(r.tipoRetorno, c.esperado);
        EXPECT_TRUE(r.XML.isEmpty());
    }
    EXPECT_TRUE(fake_.requests().empty());

    // Without the service's address nothing is sent either: the caller hears why.
    cte(200, 0);
    // This row qualifies and insurer 1 is on the service, so the address is the only thing that
    // can stop the call.
    seguro(200, 200, 1, 4);
    platform::Settings::instance().setOverride("TRELM_AVERBACAO_URL", "");
    EXPECT_THROW(edoc::AverbarCTe(false, 200), std::runtime_error);
    EXPECT_TRUE(fake_.requests().empty());
}

TEST_F(AverbacaoEnvioTest, TheFirstRowsAccountAndTheCteGoInAnIso88591Envelope)
{
    cte(7, 0);
    // Rows 71 and 72 both qualify, one pending and one with no situation. The lower row id wins,
    // so the account sent must be that of insurer 2, though insurer 1 has the lower insurer id.
    seguro(71, 7, 2, 4, "P");
    seguro(72, 7, 1, 4);
    fake_.respond("urn:ATMWebSvr#averbaCTe20",
                  resposta("&lt;Retorno&gt;&lt;AVERBADO&gt;&lt;NUMDOC&gt;7&lt;/NUMDOC&gt;&lt;PROTOCOLO&gt;"
                           "&lt;PROTOCOLONUMERO&gt;P77&lt;/PROTOCOLONUMERO&gt;&lt;/PROTOCOLO&gt;&lt;/AVERBADO&gt;"
                           "&lt;/Retorno&gt;"));

    const edoc::TXMLAverbacao r = edoc::AverbarCTe(false, 7);
    EXPECT_EQ(r.tipoRetorno, TTipoRetorno::trAverbado);
    EXPECT_EQ(r.NumDoc, "7");
    EXPECT_EQ(r.ProtocoloAverbacao, "P77");

    (void)edoc::AverbarCTe(true, 7);
    const auto pedidos = fake_.requests();
    // The first request carries the CT-e and the second, made with true, its cancellation; the
    // indexes below depend on both being there.
    ASSERT_EQ(pedidos.size(), 2u);
    const FakeSoapServer::Request& p = pedidos[0];
    EXPECT_EQ(p.soapAction, "urn:ATMWebSvr#averbaCTe20");
    EXPECT_EQ(p.contentType, "text/xml; charset=ISO-8859-1");
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(p.body.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u) << p.body;
    EXPECT_NE(p.body.find("xmlns:tns=\"urn:ATMWebSvr\""), std::string::npos) << p.body;
    EXPECT_NE(p.body.find("<tns:averbaCTe20"), std::string::npos) << p.body;
    // The account of the lowest insurance row, and the CT-e's text in Latin-1 bytes.
    EXPECT_NE(p.body.find(">usuario2</usuario>"), std::string::npos) << p.body;
    EXPECT_NE(p.body.find(">senha2</senha>"), std::string::npos);
    EXPECT_NE(p.body.find(">ATM2</codatm>"), std::string::npos);
    // In Latin-1 the accented letter is the single byte E3; UTF-8 would send C3 A3 and not match.
    EXPECT_NE(p.body.find("S\xE3o Paulo"), std::string::npos) << p.body;
    EXPECT_NE(pedidos[1].body.find("procEventoCTe"), std::string::npos) << pedidos[1].body;
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// The endorsement from the e-document window: each answer stored on the CT-e's insurance rows,
// its trip orders' and its MDF-e's, the log lines, and the pending cancellations tried again.
class AverbacaoJanelaTest : public AverbacaoEnvioTest {
protected:
    void SetUp() override
    {
        AverbacaoEnvioTest::SetUp();
        // Has to follow the base's SetUp, which inserts the insurers. Retrying is turned on for
        // all of them, with a limit of 10 days; the retry test then turns it off for one.
        sessao().execute("UPDATE TRELM_FIS.SEGURADORA SET BO_ENVIAR_AVERBACAO_PENDENTE = 1, NUMERO_DIA_ENVIO = 10");
        janela_ = std::make_unique<TF_eDoc>();
    }
    void TearDown() override
    {
        // The window goes first, the reverse of SetUp, so that it does not outlive what the base
        // set up.
        janela_.reset();
        AverbacaoEnvioTest::TearDown();
    }
    db::Result q(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    // Takes plain XML and escapes it for the envelope. The tests count on one call serving each
    // request until the next call, as when they process a CT-e twice.
    void responde(const std::string& retorno)
    {
        QString xml = QString::fromStdString(retorno).toHtmlEscaped();
        fake_.respond("urn:ATMWebSvr#averbaCTe20", resposta(xml.toStdString()));
    }
    // Processes CT-e `id` as the window's list shows it.
    void processa(int id)
    {
        // The query is opened anew on each call, so a SITUACAO changed in the table just before,
        // as in the cancellation step, reaches processarAverbacao.
        dataset::Query lista(&sessao(), nullptr);
        lista.setSql(QStringLiteral("SELECT ID_CTE, SITUACAO, NUMERO_DOCUMENTO FROM TRELM_FIS.CTE WHERE ID_CTE = :ID"));
        lista.setParam(QStringLiteral("ID"), id, db::FieldType::Float);
        lista.open();
        janela_->processarAverbacao(&lista);
    }
    QStringList seguros(int cte)
    {
        // One text per row: situation, number and date, the date being the cancellation's under C
        // and the endorsement's otherwise. Null parts join as empty text, so "P||" is a pending
        // row with neither number nor date.
        const db::Result r = q("SELECT SITUACAO_AVERBACAO || '|' || NUMERO_AVERBACAO || '|' ||"
                               " TO_CHAR(CASE WHEN SITUACAO_AVERBACAO = 'C' THEN DATA_CANCELAMENTO ELSE DATA_AVERBACAO END,"
                               " 'DD/MM/YYYY HH24:MI:SS')"
                               " FROM TRELM_FIS.CTE_SEGURO WHERE ID_CTE = :C ORDER BY ID_CTE_SEGURO",
                               db::Params().set("C", cte));
        QStringList l;
        for (int i = 0; i < r.rowCount(); ++i)
            l << r.value(i, 0).toString();
        return l;
    }
    QString log() const { return janela_->RichProgresso->toPlainText(); }
    std::unique_ptr<TF_eDoc> janela_;
};

const char* const kAverbado = "<Retorno><AVERBADO><NUMDOC>7</NUMDOC><PROTOCOLO><DATA>01/12/2026</DATA><HORA>10:20:30</HORA>"
                              "<PROTOCOLONUMERO>P77</PROTOCOLONUMERO></PROTOCOLO></AVERBADO></Retorno>";

// The steps build on each other: refused, endorsed, endorsed again, cancelled, and a last run that
// must send nothing. Moving one changes what the later checks find.
TEST_F(AverbacaoJanelaTest, EachAnswerStoredOnTheRowsOfTheCteItsTripOrdersAndItsManifest)
{
    cte(7, 0);
    seguro(71, 7, 2, 4, "P");
    seguro(72, 7, 1, 4);
    // Its trip order insured by insurer 2 and by an insurer the CT-e does not have; its MDF-e with
    // two insurance rows, the second already holding the number.
    q("INSERT INTO TRELM_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE) VALUES (500, 7)");
    // Insurer 2 also insures the CT-e and 9 does not, so the number may reach row 1 alone:
    // "1=P77,2=-".
    q("INSERT INTO TRELM_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, ID_SEGURADORA)"
      " VALUES (1, 500, 2), (2, 500, 9)");
    q("INSERT INTO TRELM_FIS.MDFE_DOCUMENTO (ID_MDFE, ID_CTE) VALUES (800, 7)");
    q("INSERT INTO TRELM_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE) VALUES (81, 800), (82, 800)");

    responde("<Retorno><ERRO><NUMDOC>7</NUMDOC><ERRODETALHE><CODIGO>905</CODIGO>"
             "<DESCCOMPLETA>Limite excedido</DESCCOMPLETA></ERRODETALHE></ERRO></Retorno>");
    processa(7);
    EXPECT_TRUE(log().endsWith("Averbação Seguro. CTe 7. Erro: 905 | Limite excedido"));
    // A refusal leaves both rows pending without a number; row 72 started with no situation and is
    // moved to P as well.
    EXPECT_EQ(seguros(7), QStringList({"P||", "P||"}));

    responde(kAverbado);
    processa(7);
    EXPECT_TRUE(log().endsWith("Averbação Seguro. CTe 7 Averbado com Sucesso! Protocolo Averbação: P77"));
    // The request goes out under one insurer's account, yet the answer is stored on both rows of
    // the CT-e, with the answer's separate date and time joined into one value.
    EXPECT_EQ(seguros(7), QStringList({"A|P77|01/12/2026 10:20:30", "A|P77|01/12/2026 10:20:30"}));
    EXPECT_EQ(q("SELECT ORIGEM_AVERBACAO || TRIM(USUARIO_AVERBACAO) FROM TRELM_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 71")
                  .value(0, 0)
                  .toString(),
              "A" + q("SELECT TRIM(USER) FROM DUAL").value(0, 0).toString());
    EXPECT_EQ(q("SELECT COUNT(*) FROM TRELM_FIS.CTE_SEGURO WHERE XML_RETORNO_AVERBACAO LIKE '%P77%'").value(0, 0).toInt(), 2);
    // STRING_AGG skips nulls, so COALESCE is what makes the row without a number visible.
    EXPECT_EQ(q("SELECT STRING_AGG(ID_CTE_VIAGEM_PEDIDO_SEGURO || '=' || COALESCE(NUMERO_AVERBACAO, '-'), ',' ORDER BY ID_CTE_VIAGEM_PEDIDO_SEGURO)"
                "  FROM TRELM_FIS.CTE_VIAGEM_PEDIDO_SEGURO").value(0, 0).toString(),
              "1=P77,2=-");
    processa(7);  // endorsed again: the MDF-e's first row has the number, no second copy
    // Two endorsements leave one number on each of the two insurance rows, not two on the first.
    EXPECT_EQ(q("SELECT STRING_AGG(ID_MDFE_SEGURO || '=' || NUMERO_AVERBACAO, ',') FROM TRELM_FIS.MDFE_SEGURO_AVERBACAO")
                  .value(0, 0)
                  .toString(),
              "81=P77,82=P77");

    // Cancelled: the cancellation's number and date, and the MDF-e row of that number removed.
    q("UPDATE TRELM_FIS.CTE SET SITUACAO = 'C' WHERE ID_CTE = 7");
    // A TESTE answer is stored as a success too. This one brings no date, so the current day is
    // expected as the cancellation date; the time is not compared, as it cannot be known
    // beforehand.
    responde("<Retorno><TESTE><NUMDOC>7</NUMDOC><PROTOCOLO><PROTOCOLONUMERO>P77</PROTOCOLONUMERO></PROTOCOLO></TESTE>"
             "</Retorno>");
    processa(7);
    const QString hoje = q("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").value(0, 0).toString();
    ASSERT_EQ(seguros(7).size(), 2);
    EXPECT_TRUE(seguros(7)[0].startsWith("C|P77|" + hoje)) << seguros(7)[0].toStdString();
    // One cancellation takes away one of the two P77 rows.
    EXPECT_EQ(q("SELECT COUNT(*) FROM TRELM_FIS.MDFE_SEGURO_AVERBACAO").value(0, 0).toInt(), 1);
    // A row in C no longer qualifies: no further request.
    const size_t pedidos = fake_.requests().size();
    processa(7);
    EXPECT_EQ(fake_.requests().size(), pedidos);
}

TEST_F(AverbacaoJanelaTest, PendingCancellationsAreRetriedByInsurerAndDays)
{
    // CT-e 1 and 2 cancelled with their endorsement pending; 2's insurer does not retry; 3 is too old.
    for (int id : {1, 2, 3}) {
        cte(id, 0);
        // The limit is 10 days: CT-e 1 and 2 were issued 2 days ago and stay within it, while 3
        // was issued 11 days ago and falls outside.
        q("UPDATE TRELM_FIS.CTE SET SITUACAO = 'C', DATA_EMISSAO = TRUNC(SYSDATE) - :D WHERE ID_CTE = :I",
          db::Params().set("D", id == 3 ? 11 : 2).set("I", id));
        seguro(10 + id, id, id == 2 ? 2 : 1, 4, "P");
    }
    // All three rows get a stored answer, so this column does not tell them apart and the
    // selection turns on insurer and age.
    q("UPDATE TRELM_FIS.CTE_SEGURO SET XML_RETORNO_AVERBACAO = '<Retorno/>'");
    q("UPDATE TRELM_FIS.SEGURADORA SET BO_ENVIAR_AVERBACAO_PENDENTE = 0 WHERE ID_SEGURADORA = 2");
    dataset::Query* pendentes = janela_->selecionarCTeAverbacaoPendente();
    ASSERT_EQ(pendentes->recordCount(), 1);
    EXPECT_EQ(pendentes->valueAt(0, "ID_CTE").toInt(), 1);

    // An error answer leaves it pending for the next run.
    responde("<Retorno><ERRO><ERRODETALHE><CODIGO>500</CODIGO></ERRODETALHE></ERRO></Retorno>");
    janela_->processarAverbacao(pendentes);
    // The row keeps P with no number, so the same selection finds it again.
    EXPECT_EQ(seguros(1), QStringList({"P||"}));
    EXPECT_EQ(janela_->selecionarCTeAverbacaoPendente()->recordCount(), 1);
}

} // namespace
} // namespace trelm::test
