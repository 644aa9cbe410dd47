// The CF-e SAT client against a fake terminal manager: construction checks, the answer readers,
// the receipt query and its row, cancelling, and printing (on the manager's printer, or a PDF
// fetched from the terminal's own manager only).

#include "edoc/U_SAT.h"
#include "framework/trelm/Sistema.h"
#include "platform/Settings.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace trelm::test {
namespace {

// The tests treat this key as plain text: they place it in the fake answers and expect it back
// unchanged from the reader, the receipt row, the request bodies and the name of the PDF file.
const QString kChave = QStringLiteral("35261211222333000181590009000010000123456789");

// Fixture that stands between a real TSAT and two fakes: rows in the test database, and an HTTP
// server that plays the terminal manager. The PDV row points at that server's port, so TSAT finds
// it the way it would find a real terminal. Receipt 10 is the complete case with client, CEP and
// city, while receipt 11 has no client, the anonymous CPF and a NULL situation.
class SATTest : public Database1Test {
protected:
    void SetUp() override
    {
        // Runs first because the inserts below go through the base fixture's session.
        Database1Test::SetUp();
        auto& ajustes = platform::Settings::instance();
        // These four settings come back as the Cookie header of the requests, in the form
        // cnpj=...&grupo=...&usuario=...&senha=..., which the query test compares literally.
        ajustes.setOverride("TRELM_SAT_CNPJ", "11222333000181");
        ajustes.setOverride("TRELM_SAT_GRUPO", "loja");
        ajustes.setOverride("TRELM_SAT_USUARIO", "caixa");
        ajustes.setOverride("TRELM_SAT_SENHA", "s3nha-sat");
        // Answers by path without the query string, so one entry serves a call whatever its
        // parameters. A path with no entry gets an empty body, which the receipt query reports as
        // an answer not filled in. The answer is looked up at the time of the request, so a test
        // can change it between two calls.
        manager_.answerWith([this](const RecordedRequest& r) {
            std::lock_guard lock(mutex_);
            FakeAnswer a;
            a.contentType = "text/plain";
            const auto it = respostas_.find(r.path);
            a.body = it == respostas_.end() ? "" : it->second;
            return a;
        });
        // The blanks around ' CAMPO GRANDE ' and ' RUA A ' are deliberate: the generated text must
        // show them trimmed. The address of receipt 10 is reached by joins, from CLIENTE.CEP to
        // CEP and then to CIDADE for the town and the UF, so a CEP that is not registered shows up
        // as a missing UF.
        for (const QString& sql : {
                 QStringLiteral("INSERT INTO TRELM_PDV.PARAMETROS (CODIGO_EMPRESA, SAT_DELIMITADOR, CNPJ_SOFTWARE_HOUSE)"
                                " VALUES (1, '|', '99888777000166')"),
                 QStringLiteral("INSERT INTO TRELM_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, SAT_IP, SAT_PORTA, SAT_SERIE,"
                                " SAT_VERSAO, SAT_ID_MODELO_DOCUMENTO, SAT_SIGN_AC, NFCE_IMPRESSORA, FORMA_IMPRESSAO)"
                                " VALUES (1, 1, '127.0.0.1', '%1', '900001', '0.07', 59, 'ASSINATURA', 'Caixa 1', 'P')")
                     .arg(manager_.port()),
                 QStringLiteral("INSERT INTO TRELM_PDV.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, ' CAMPO GRANDE ', 'MS')"),
                 QStringLiteral("INSERT INTO TRELM_PDV.CEP (CEP, ID_CIDADE) VALUES ('79002000', 1)"),
                 QStringLiteral("INSERT INTO TRELM_PDV.CLIENTE (ID_CLIENTE, RAZAO_SOCIAL, ENDERECO, BAIRRO, CEP)"
                                " VALUES (1, 'JOSÉ DA SILVA', ' RUA A ', 'CENTRO', '79002000')"),
                 QStringLiteral("INSERT INTO TRELM_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM,"
                                " ID_CLIENTE, CPF, SITUACAO) VALUES (10, 1, 1, 55, 1, '12345678901', 'P'),"
                                " (11, 1, 1, 56, NULL, '00000000000', NULL)")})
            sessao().execute(sql);
    }

    // Sets or replaces the body served for a path; it stays in force until the next call for the
    // same path. It takes the same lock as the server's handler, which reads the map.
    void responde(const std::string& caminho, const std::string& corpo)
    {
        std::lock_guard lock(mutex_);
        respostas_[caminho] = corpo;
    }
    // Reads one column of a receipt straight from the table, so a check sees what was written and
    // not what TSAT holds in memory. A column name cannot be a bind variable, so it is put into
    // the SQL text, while the id is bound.
    QVariant cupom(const char* coluna, int id = 10)
    {
        return sessao()
            .execute(QStringLiteral("SELECT %1 FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = :ID").arg(QLatin1String(coluna)),
                     db::Params().set("ID", id))
            .value(0, 0);
    }
    // Turns the outcome of a call into text, so that success and failure are both compared with
    // EXPECT_EQ. A call that does not throw gives "(nenhum erro)", which also makes an unexpected
    // message visible in the test output.
    static std::string mensagem(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(nenhum erro)";
    }

    FakeHttpServer manager_;
    // Guards respostas_, which the test body writes and the server's handler reads.
    std::mutex mutex_;
    std::map<std::string, std::string> respostas_;
};

// Proves the order of the constructor's checks as well as their messages. Everything is broken at
// the start, so the message that comes out is that of the first check still failing; after each
// mend the next row's message must appear.
TEST_F(SATTest, ConstructionChecksTheSettingsInOrder)
{
    // One setting: the SQL that breaks it, the SQL that mends it, and the message expected while
    // it is the first one broken.
    struct Caso {
        const char* quebra;
        const char* conserta;
        const char* mensagem;
    };
    // The order of the rows is the order of the checks in the constructor, so a new check needs
    // its row at the matching place. The %1 in the first mend stands for the fake server's port,
    // which is known only at run time.
    const Caso casos[] = {
        {"UPDATE TRELM_PDV.PDV SET SAT_PORTA = NULL", "UPDATE TRELM_PDV.PDV SET SAT_PORTA = '%1'",
         "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."},
        {"UPDATE TRELM_PDV.PARAMETROS SET SAT_DELIMITADOR = NULL", "UPDATE TRELM_PDV.PARAMETROS SET SAT_DELIMITADOR = '|'",
         "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
         "trelm_pdv.parametros campo sat_delimitador."},
        {"UPDATE TRELM_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = NULL",
         "UPDATE TRELM_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = '99888777000166'",
         "O CNPJ da Software House não está parametrizado."},
        {"UPDATE TRELM_PDV.PDV SET SAT_VERSAO = NULL", "UPDATE TRELM_PDV.PDV SET SAT_VERSAO = '0.07'",
         "A versão do SAT utilizado não está parametrizada."},
        {"UPDATE TRELM_PDV.PDV SET SAT_ID_MODELO_DOCUMENTO = NULL", "UPDATE TRELM_PDV.PDV SET SAT_ID_MODELO_DOCUMENTO = 59",
         "O modelo de documento utilizado para o SAT não está parametrizado."},
        {"UPDATE TRELM_PDV.PDV SET SAT_SIGN_AC = NULL", "UPDATE TRELM_PDV.PDV SET SAT_SIGN_AC = 'ASSINATURA'",
         "A assinatura do SAT não está parametrizada."},
        {"UPDATE TRELM_PDV.CLIENTE SET CEP = '00000000'", "UPDATE TRELM_PDV.CLIENTE SET CEP = '79002000'",
         "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."},
        {"UPDATE TRELM_PDV.CIDADE SET DESCRICAO = NULL", "UPDATE TRELM_PDV.CIDADE SET DESCRICAO = 'CAMPO GRANDE'",
         "O município do cliente não foi informado. Por favor verifique se o município está informado no cadastro "
         "do cliente."},
        {"UPDATE TRELM_PDV.CLIENTE SET BAIRRO = NULL", "UPDATE TRELM_PDV.CLIENTE SET BAIRRO = 'CENTRO'",
         "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do "
         "cliente."},
        {"UPDATE TRELM_PDV.CLIENTE SET ENDERECO = '  '", "UPDATE TRELM_PDV.CLIENTE SET ENDERECO = 'RUA A'",
         "O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do "
         "cliente."},
    };
    // Each check is reached with every earlier one passing: break all, mend one at a time.
    for (const Caso& c : casos)
        sessao().execute(QString::fromUtf8(c.quebra));
    // Traced: in the first round all ten settings are broken and the port message comes out, then
    // the port is mended. In the second round the constructor gets past the port and stops at the
    // delimiter, and so on down to the address.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        EXPECT_EQ(mensagem([&] { edoc::TSAT(10, edoc::TTipoConexao::tcDBE, sessao()); }), c.mensagem);
        // The replacement changes the string in place and leaves a mend without %1 as it is.
        QString conserta = QString::fromUtf8(c.conserta);
        sessao().execute(conserta.replace(QLatin1String("%1"), QString::number(manager_.port())));
    }
    // With the last row mended nothing is left to fail. This construction uses the other
    // connection type, so both values are seen to be accepted.
    EXPECT_EQ(mensagem([&] { edoc::TSAT(10, edoc::TTipoConexao::tcBDE, sessao()); }), "(nenhum erro)");

    // A receipt without a client needs no address.
    sessao().execute("UPDATE TRELM_PDV.CLIENTE SET ENDERECO = NULL");
    // The address of client 1 is now NULL, which would stop receipt 10; receipt 11 passes because
    // its ID_CLIENTE is NULL.
    EXPECT_EQ(mensagem([&] { edoc::TSAT(11, edoc::TTipoConexao::tcDBE, sessao()); }), "(nenhum erro)");

    // The terminal alone needs only its host and port.
    EXPECT_EQ(edoc::TSAT(1.0, sessao()).Serie(), "900001");
    sessao().execute("UPDATE TRELM_PDV.PDV SET SAT_IP = ' '");
    // A blank host counts as a missing one. The argument is written 1.0 because this constructor
    // takes the number of the terminal and not a receipt, and needs no connection type.
    EXPECT_EQ(mensagem([&] { edoc::TSAT(1.0, sessao()); }),
              "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");
}

// The readers split an answer by position with the delimiter from PARAMETROS, and each of the
// three answers has its own layout. They leave what they found in the object, so one TSAT is used
// throughout and the getters are checked after every read.
TEST_F(SATTest, AnswerReaders)
{
    edoc::TSAT sat(10, edoc::TTipoConexao::tcDBE, sessao());
    // Layout of a send: protocol, key, status, then free text. The status is returned; the
    // description is everything after it, including the delimiter in front, hence "|Emitido com
    // sucesso|x" and not just the next field.
    EXPECT_EQ(sat.lerRetornoEnvio("P1|" + kChave + "|06000|Emitido com sucesso|x"), "06000");
    EXPECT_EQ(sat.protocolo(), "P1");
    EXPECT_EQ(sat.chave(), kChave);
    EXPECT_EQ(sat.descricao(), "|Emitido com sucesso|x");

    // A cancellation has no key, so the status is already the second field. The description of the
    // previous read is replaced.
    EXPECT_EQ(sat.lerRetornoCancelamento("P2|07000|Cancelado"), "07000");
    EXPECT_EQ(sat.descricao(), "|Cancelado");

    // Layout of a query, counting from 0: key at 0, status at 2, date at 4, time at 5, receipt
    // number at 6 and description at 9. Here the description is that single field, so the "|z"
    // after it is dropped, and the date 2026-12-17 is turned round to 17/12/2026.
    EXPECT_EQ(sat.lerRetornoConsulta(kChave + "|x|06000|y|2026-12-17|10:11:12|123|a|b|Autorizado|z"), "06000");
    EXPECT_EQ(sat.DataEmissao(), "17/12/2026");
    EXPECT_EQ(sat.HoraEmissao(), "10:11:12");
    EXPECT_EQ(sat.numeroCupom(), "123");
    EXPECT_EQ(sat.descricao(), "Autorizado");

    const std::string delimitador = "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está "
                                    "diferente do Delimitador configurado no NeverStop, por favor verifique.";
    // An answer in which the configured delimiter does not occur is taken as a mismatch of
    // configuration between the two systems, both when reading a send and when looking for an
    // exception.
    EXPECT_EQ(mensagem([&] { sat.lerRetornoEnvio("sem delimitador"); }), delimitador);
    EXPECT_EQ(mensagem([&] { sat.validarExcecao("sem delimitador"); }), delimitador);
    // The marker and the exception class are dropped; the rest is the message, with a space where
    // the delimiter stood and any further delimiters kept.
    EXPECT_EQ(mensagem([&] { sat.validarExcecao("Exception|EConvertError|valor inválido|linha 3"); }),
              " valor inválido|linha 3");
    // An answer that has the delimiter but is no exception passes silently, whatever its status;
    // judging the status is left to the readers.
    EXPECT_EQ(mensagem([&] { sat.validarExcecao("ok|06000"); }), "(nenhum erro)");
}

// Follows receipt rows through a series of query answers. Each query is made by a new TSAT, so
// whatever carries over from one step to the next comes from the database row.
TEST_F(SATTest, QueryAuthorisesThenCancelsTheReceiptAndKeepsItsFirstAuthorisationDate)
{
    const std::string consulta = "/ManagerAPIWeb/nfce/consultaoffline";
    responde(consulta, kChave.toStdString() + "|x|06000|y|2026-12-17|10:11:12|123|a|b|Autorizado");
    edoc::TRetornoManager r = edoc::TSAT(10, edoc::TTipoConexao::tcDBE, sessao()).ConsultarCFeSAT();
    EXPECT_EQ(r.situacao, "A");
    // The manager's status is translated for the caller: 06000 becomes situation A with code 100,
    // and 07000 further down becomes C with code 101. The description is a fixed text and not the
    // "Autorizado" of the answer.
    EXPECT_EQ(r.codigoRetorno, "100");
    EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da CFe pelo SAT.");
    EXPECT_EQ(r.chaveAcesso, kChave);
    EXPECT_EQ(r.numero_documento, "123");
    EXPECT_EQ(cupom("SITUACAO").toString(), "A");
    EXPECT_EQ(cupom("CHAVE_ACESSO").toString(), kChave);
    EXPECT_EQ(cupom("NUMERO_DOCUMENTO").toInt(), 123);
    // The series comes from SAT_SERIE of the terminal's row; the answer does not carry it as a
    // field.
    EXPECT_EQ(cupom("SERIE_NFE").toString(), "900001");
    EXPECT_EQ(cupom("DATA_AUTORIZACAO").toDateTime(), QDateTime(QDate(2026, 12, 17), QTime(10, 11, 12)));

    const auto pedidos = manager_.requests();
    // An ASSERT, because the lines below index the first request. It also shows that one query
    // costs one request.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].target, "/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=10");
    EXPECT_EQ(pedidos[0].header("Cookie"),
              "ManagerAPIWeb=cnpj=11222333000181&grupo=loja&usuario=caixa&senha=s3nha-sat;");

    // An unknown status changes nothing; "07000" cancels, in the result and in the row.
    responde(consulta, kChave.toStdString() + "|x|01000|y|2026-12-18|09:00:00|123|a|b|Outro");
    r = edoc::TSAT(10, edoc::TTipoConexao::tcDBE, sessao()).ConsultarCFeSAT();
    // The result stays empty for 01000 and the row keeps the A written by the first query.
    EXPECT_EQ(r.situacao, "");
    EXPECT_EQ(cupom("SITUACAO").toString(), "A");
    responde(consulta, kChave.toStdString() + "|x|07000|y|2026-12-18|09:00:00|123|a|b|Cancelado");
    r = edoc::TSAT(10, edoc::TTipoConexao::tcDBE, sessao()).ConsultarCFeSAT();
    EXPECT_EQ(r.situacao, "C");
    EXPECT_EQ(r.codigoRetorno, "101");
    EXPECT_EQ(cupom("SITUACAO").toString(), "C");
    // The cancelling answer is dated 2026-12-18 09:00:00, yet the column keeps the moment of the
    // first authorisation, 2026-12-17 10:11:12.
    EXPECT_EQ(cupom("DATA_AUTORIZACAO").toDateTime(), QDateTime(QDate(2026, 12, 17), QTime(10, 11, 12)));

    // A receipt with no situation yet is authorised too.
    responde(consulta, kChave.toStdString() + "|x|06000|y|2026-12-19|08:00:00|124|a|b|Autorizado");
    (void)edoc::TSAT(11, edoc::TTipoConexao::tcDBE, sessao()).ConsultarCFeSAT();
    // The situation of receipt 11 is NULL at the start. In SQL a comparison with NULL is never
    // true, so an update filtered on the current situation has to provide for NULL or it would
    // miss this row.
    EXPECT_EQ(cupom("SITUACAO", 11).toString(), "A");

    responde(consulta, "");
    EXPECT_EQ(mensagem([&] { edoc::TSAT(10, edoc::TTipoConexao::tcDBE, sessao()).ConsultarCFeSAT(); }),
              "Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT");
    responde(consulta, "Nenhum registro foi encontrado");
    // A receipt the manager does not know gets an exception type of its own, so a caller can tell
    // it from a failed query such as the empty answer above.
    EXPECT_THROW(edoc::TSAT(10, edoc::TTipoConexao::tcDBE, sessao()).ConsultarCFeSAT(), edoc::TRegistroNaoEncontrado);

    platform::Settings::instance().setOverride("TRELM_SAT_SENHA", "");
    // The earlier queries are already on record, so the count is taken here and compared
    // afterwards: without a password TSAT must throw before it sends anything. The next test's
    // SetUp restores the setting.
    const size_t antes = manager_.requests().size();
    EXPECT_ANY_THROW(edoc::TSAT(10, edoc::TTipoConexao::tcDBE, sessao()).ConsultarCFeSAT());
    EXPECT_EQ(manager_.requests().size(), antes);
}

// The same object cancels twice, once accepted and once refused. A refusal is reported in the
// returned record, not as an exception, so a caller has to look at situacao.
TEST_F(SATTest, CancellingSendsTheKeyAloneAndReadsItsStatus)
{
    responde("/ManagerAPIWeb/nfce/cancela", "P9|07000|Cancelamento efetuado");
    edoc::TSAT sat(10, edoc::TTipoConexao::tcDBE, sessao());
    edoc::TRetornoManager r = sat.CancelarCFESAT(kChave, "cliente desistiu");
    EXPECT_EQ(r.situacao, "C");
    EXPECT_EQ(r.descricaoRetorno, "|Cancelamento efetuado");
    // The equals sign is encoded too (%3D), because the pair is encoded as one text. The reason
    // given by the user, "cliente desistiu", does not appear in the body.
    EXPECT_EQ(manager_.requests().back().body, "chavenota%3D" + kChave.toStdString());
    EXPECT_EQ(cupom("SITUACAO").toString(), "P"); // the query, not the cancellation, writes the row

    responde("/ManagerAPIWeb/nfce/cancela", "P9|01999|Prazo expirado");
    r = sat.CancelarCFESAT(kChave, "x");
    EXPECT_EQ(r.situacao, "");
    // A refusal leaves the situation empty and builds the description from a fixed heading, the
    // status, and the rest of the answer with its leading delimiter: 01999 and "|Prazo expirado".
    EXPECT_EQ(r.descricaoRetorno, "\r Problema ao Cancelar CFe pelo SAT. \r01999: |Prazo expirado");
}

// FORMA_IMPRESSAO of the terminal decides the route. With E the manager prints by itself and the
// answer is a plain message; with P the answer is the address of a PDF, which TSAT fetches, saves
// and hands to a local program.
TEST_F(SATTest, PrintingOnTheManagersPrinterOrAPdfFromTheTerminalsOwnManager)
{
    QStringList impressos;
    // Takes the place of the launcher of external programs, so nothing is really started. It keeps
    // the last argument, which is the file to print, and returns true to report a successful
    // start. The launcher that was there before is returned, and is put back at the end of the
    // test.
    auto anterior = SubstituiExecutorPrograma([&](const QString&, const QStringList& args) {
        impressos << args.last();
        return true;
    });

    sessao().execute("UPDATE TRELM_PDV.PDV SET FORMA_IMPRESSAO = 'E'");
    responde("/ManagerAPIWeb/nfce/imprime", "Impresso");
    EXPECT_EQ(edoc::TSAT(10, edoc::TTipoConexao::tcDBE, sessao()).ImprimirCFE(kChave), "Impresso");
    // The printer name comes from NFCE_IMPRESSORA; its blank travels as a plus sign, as usual in a
    // query string.
    EXPECT_EQ(manager_.requests().back().target, "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + kChave.toStdString()
                                                     + "&Url=0&ModoImpressao=impressora&Impressora=Caixa+1&quantidade=1");
    EXPECT_TRUE(impressos.isEmpty());

    sessao().execute("UPDATE TRELM_PDV.PDV SET FORMA_IMPRESSAO = 'P'");
    // Same host text and same port as in the PDV row, which is what makes this address the
    // terminal's own manager.
    const std::string proprio = "http://127.0.0.1:" + std::to_string(manager_.port()) + "/extratos/cfe.pdf";
    responde("/extratos/cfe.pdf", "%PDF-1.4 extrato");
    responde("/extratos/texto.pdf", "<html>não é PDF</html>");
    struct Caso {
        std::string endereco;
        bool imprime;
    };
    // Host names are compared as written: localhost is refused although it leads to the same
    // server. The last case comes from the right host with a .pdf name, but its body is HTML and
    // does not begin with %PDF, so what was received decides and not the name.
    const Caso casos[] = {
        {proprio, true},
        {"http://localhost:" + std::to_string(manager_.port()) + "/extratos/cfe.pdf", false}, // another host name
        {"file:///etc/passwd", false},
        {"http://127.0.0.1:" + std::to_string(manager_.port()) + "/extratos/texto.pdf", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.endereco);
        impressos.clear();
        responde("/ManagerAPIWeb/nfce/imprime", c.endereco);
        edoc::TSAT sat(10, edoc::TTipoConexao::tcDBE, sessao());
        if (c.imprime) {
            EXPECT_EQ(sat.ImprimirCFE(kChave), QString::fromStdString(c.endereco));
            ASSERT_EQ(impressos.size(), 1);
            // The file is saved in the temporary directory under the access key, so its name does
            // not depend on the address the manager sent. The content is read back to show that
            // the fetched bytes are what gets printed.
            EXPECT_EQ(impressos[0], QDir(QDir::tempPath()).filePath(kChave + ".pdf"));
            QFile f(impressos[0]);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "%PDF-1.4 extrato");
        } else {
            // A refused address has to raise an error and also must not reach the printing
            // program.
            EXPECT_ANY_THROW(sat.ImprimirCFE(kChave));
            EXPECT_TRUE(impressos.isEmpty());
        }
    }
    SubstituiExecutorPrograma(anterior);
}

// Items, payments and the company of receipt 10.
void cupomCompleto(db::Session& s)
{
    // Rows chosen so that each rule of the text has a value to show. Taxes: the receipt's
    // approximate value is 0 and item 2's is NULL, so the total-tax columns supply 7.25 and 0.30,
    // while item 1 keeps its own 5.50. Payments: number 2 has a CNC besides its CRT and
    // disappears; the cash of 30 is written with the change of 4.5 added, 34.50.
    for (const char* sql : {
             "INSERT INTO TRELM_PDV.EMPRESA (CODIGO_EMPRESA, CGC, INSCRICAO_ESTADUAL)"
             " VALUES (1, '11.222.333/0001-81', '28.123.456-7')",
             "UPDATE TRELM_PDV.CUPOM SET VALOR_APROXIMADO_TRIBUTOS = 0, VALOR_TOTAL_TRIBUTOS = 7.25, VALOR_TROCO = 4.5",
             "UPDATE TRELM_PDV.CLIENTE SET RAZAO_SOCIAL = 'JOSÉ DA SILVA'",
             "INSERT INTO TRELM_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CEST)"
             " VALUES (1, '0201.30.00', '17.084.00'), (2, ' 99 ', NULL)",
             "INSERT INTO TRELM_PDV.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
             " ID_CLASSIFICACAO_FISCAL) VALUES (1, 1001, 'CARNE MOÍDA', 'KG', 1), (2, 1002, 'OSSO', 'UN', 2)",
             "INSERT INTO TRELM_PDV.CUPOM_ITEM (ID_CUPOM, SEQUENCIAL_INS, SEQUENCIAL_PRODUTO, CODIGO_NATUREZA_OPERACAO,"
             " QUANTIDADE, VALOR_UNITARIO, VALOR_DESCONTO, VALOR_ACRESCIMO, VALOR_ACRESCIMO_VENDA,"
             " VALOR_APROXIMADO_TRIBUTOS, VALOR_TOTAL_TRIBUTOS, ICMS_CST, ORIGEM, ICMS_ALIQUOTA, PIS_CST,"
             " PIS_BASE_CALCULO, PIS_ALIQUOTA, COFINS_CST, COFINS_VALOR) VALUES"
             " (10, 1, 1, '5102', 1.5, 39.9, 1, 0, 0, 5.5, 9, '000', 9, 12, '01', 58.85, 1.65, '03', 0.5),"
             " (10, 2, 2, '5102', 2, 3, NULL, NULL, NULL, NULL, 0.3, '102', 0, NULL, '04', NULL, NULL, '04', NULL)",
             "INSERT INTO TRELM_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ)"
             " VALUES (1, '01'), (2, '03'), (3, '05')",
             // A card payment, a card payment undone, a typed one and cash (with the change).
             "INSERT INTO TRELM_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, ORIGEM, VALOR)"
             " VALUES (4, 10, 1, NULL, 30), (3, 10, 3, 'M', 10), (2, 10, 2, 'T', 5), (1, 10, 2, 'T', 20)",
             "INSERT INTO TRELM_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TEF_TIPO)"
             " VALUES (1, 1, 'CRT'), (2, 2, 'CRT'), (3, 2, 'CNC')"})
        s.execute(QString::fromUtf8(sql));
}

const char* const kTx2 =
    "Formato=tx2\nIdIntegracao=10\nINCLUIR\n"
    "versaoDadosEnt_A03=0.07\nCNPJ_B11=99888777000166\nsignAC_B12=ASSINATURA\nnumeroCaixa_B14=001\n"
    "CNPJ_C02=11222333000181\nIE_C12=281234567\nIM_C13=\ncRegTribISSQN_C15=\nindRatISSQN_C16=N\nCNPJ_E02=\n"
    "CPF_E03=12345678901\nXNOME_E04=JOSE DA SILVA\nxLgr_G02=RUA A\nnro_G03=S/N\nxBairro_G05=CENTRO\n"
    "xMun_G06=Campo Grande\nUF_G07=MS\nvCFeLei12741_W22=7.25\n"
    "INCLUIRITEM\nnItem_H02=1\ncProd_I02=1001\nxProd_I04=CARNE MOIDA\nNCM_I05=02013000\nCEST_I05C=1708400\n"
    "CFOP_I06=5102\nuCom_I07=KG\nqCom_I08=1.5000\nvUnCom_I09=39.90\nindRegra_I11=A\nvDesc_I12=1.00\n"
    "VITEM12741_M02=5.50\nOrig_N06=0\nCST_N07=00\npICMS_N08=12.00\nCST_Q07=01\nvBC_Q08=58.85\npPIS_Q09=0.0165\n"
    "CST_S07=03\nqBCProd_S11=1.50\nvAliqProd_S12=0.50\nSALVARITEM\n"
    "INCLUIRITEM\nnItem_H02=2\ncProd_I02=1002\nxProd_I04=OSSO\nNCM_I05=99\nCFOP_I06=5102\nuCom_I07=UN\n"
    "qCom_I08=2.0000\nvUnCom_I09=3.00\nindRegra_I11=A\nVITEM12741_M02=0.30\nOrig_N06=0\nCSOSN_N10=02\n"
    "CST_Q07=04\nCST_S07=04\nSALVARITEM\n"
    "INCLUIRPARTE=PAGAMENTO\ncMP_WA03=03\nvMP_WA04=20.00\nSALVARPARTE=PAGAMENTO\n"
    "INCLUIRPARTE=PAGAMENTO\ncMP_WA03=05\nvMP_WA04=10.00\nSALVARPARTE=PAGAMENTO\n"
    "INCLUIRPARTE=PAGAMENTO\ncMP_WA03=01\nvMP_WA04=34.50\nSALVARPARTE=PAGAMENTO\n"
    "SALVAR";

TEST_F(SATTest, TheCfeTx2OfAReceipt)
{
    cupomCompleto(sessao());
    edoc::TSAT sat(10, edoc::TTipoConexao::tcDBE, sessao());
    // The receipt number and an empty list, which GerarTX2Sat fills with one tag per entry.
    edoc::TNFCe cfe{10, {}};
    sat.GerarTX2Sat(cfe, "P", "Caixa 1");
    // Joined and compared as a single text, so a missing, extra or misplaced line fails the test
    // as well.
    EXPECT_EQ(cfe.NFCe.join('\n').toStdString(), kTx2);

    // Printing on the manager's printer names it; a rural property's CNPJ replaces the CPF.
    sessao().execute("INSERT INTO TRELM_PDV.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CNPJ_PROPRIEDADE, ENDERECO, NUMERO,"
                     " BAIRRO, CEP) VALUES (1, '44.555.666/0001-77', 'FAZENDA BOA VISTA', ' 12 ', 'ZONA RURAL', '79002000')");
    sessao().execute("UPDATE TRELM_PDV.CUPOM SET ID_PROPRIEDADE_RURAL = 1");
    sat.GerarTX2Sat(cfe, "E", "Caixa 1");
    EXPECT_TRUE(cfe.NFCe.contains("CNPJ_E02=44555666000177"));
    // The first text in the same cfe did contain CPF_E03, so its absence also shows that the list
    // is rebuilt on every call and not extended.
    EXPECT_FALSE(cfe.NFCe.join('\n').contains("CPF_E03"));
    EXPECT_TRUE(cfe.NFCe.contains("xLgr_G02=FAZENDA BOA VISTA"));
    // The number comes from the rural property, trimmed; the client's address has none and gives
    // S/N.
    EXPECT_TRUE(cfe.NFCe.contains("nro_G03=12"));
    EXPECT_EQ(cfe.NFCe.mid(cfe.NFCe.size() - 2).join('|'), "Impressora=Caixa 1|SALVAR");

    // A receipt without CPF is still addressed: only the anonymous CPF leaves the address out.
    sessao().execute("UPDATE TRELM_PDV.CUPOM SET ID_PROPRIEDADE_RURAL = NULL, CPF = NULL");
    sat.GerarTX2Sat(cfe, "P", "Caixa 1");
    // The CPF is NULL here, not the row of zeros that marks an anonymous buyer, so the street
    // comes from the client again.
    EXPECT_TRUE(cfe.NFCe.contains("xLgr_G02=RUA A")) << cfe.NFCe.join('\n').toStdString();
    EXPECT_TRUE(cfe.NFCe.contains("UF_G07=MS"));
}

TEST_F(SATTest, AnHttpFailureOfTheSendStoresNothing)
{
    cupomCompleto(sessao());
    // Replaces the handler set by the fixture for the rest of this test. The body would read as a
    // successful send with status 06000, so only the HTTP status can make the call fail.
    manager_.answerWith([](const RecordedRequest&) {
        FakeAnswer a;
        a.status = 500;
        a.contentType = "text/plain";
        a.body = "P1|" + kChave.toStdString() + "|06000|Emitido";
        return a;
    });
    edoc::TSAT sat(10, edoc::TTipoConexao::tcDBE, sessao());
    edoc::TNFCe cfe{10, {}};
    EXPECT_NE(mensagem([&] { sat.enviarCFESat(0, cfe, "P", "Caixa 1"); }).find("HTTP 500"), std::string::npos);
    // The sent text is not kept when the transport fails, in contrast to a refusal by the SAT,
    // where it is.
    EXPECT_TRUE(cupom("TXT2").isNull());
    EXPECT_NE(cupom("SITUACAO").toString(), "A");
}

TEST_F(SATTest, TagLinesStopAtFimAndAccentsAreFolded)
{
    // Accented letters map one to one and keep their case; the ordinal signs become a full stop,
    // so nº gives "n.".
    EXPECT_EQ(edoc::ReplaceCaracteres("áàâã éèêë íìî óòôõ úùûü ç ÁÀÂÃ ÉÈÊË ÍÌÎ ÓÒÔÕ ÚÙÛÜ Ç nº 1ª"),
              "aaaa eeee iii oooo uuuu c AAAA EEEE III OOOO UUUU C n. 1.");
    // Column names become tags, and the quoted aliases keep their case. A blank value still gives
    // a line, "Branco=", but a NULL gives none. The line break and the outer blanks of the third
    // column are removed. The value #FIM TAGS# ends the output: neither its own column nor DEPOIS
    // after it is written.
    const db::Result r = sessao().execute(
        "SELECT ' ' \"Branco\", NULL NULO, 'Linha 1' || CHR(10) || ' linha 2 ' \"Texto\", 'Ë' E, '#FIM TAGS#' fim,"
        " 'depois' DEPOIS FROM DUAL");
    QStringList linhas;
    edoc::GerarTags(linhas, r);
    EXPECT_EQ(linhas.join('|').toStdString(), "Branco=|Texto=Linha 1 linha 2|E=E");
}

// One call makes three requests in a fixed order: send, query, print. The send is answered with
// 06000 but the query with 07000, so the C in the result and in the row shows that the query has
// the last word.
TEST_F(SATTest, SendingKeepsTheTextThenQueriesAndPrints)
{
    cupomCompleto(sessao());
    QStringList impressos;
    auto anterior = SubstituiExecutorPrograma([&](const QString&, const QStringList& args) {
        impressos << args.last();
        return true;
    });
    sessao().execute("UPDATE TRELM_PDV.PDV SET FORMA_IMPRESSAO = 'E'");
    responde("/ManagerAPIWeb/nfce/envia", "P1|" + kChave.toStdString() + "|06000|Emitido");
    responde("/ManagerAPIWeb/nfce/consultaoffline",
             kChave.toStdString() + "|x|07000|y|2026-12-17|10:11:12|123|a|b|Cancelado");
    responde("/ManagerAPIWeb/nfce/imprime", "Impresso");
    edoc::TSAT sat(10, edoc::TTipoConexao::tcDBE, sessao());
    edoc::TNFCe cfe{10, {}};
    const edoc::TRetornoManager r = sat.enviarCFESat(0, cfe, "E", "Caixa 1");
    EXPECT_EQ(r.situacao, "C");
    EXPECT_EQ(cupom("SITUACAO").toString(), "C");
    EXPECT_EQ(cupom("TXT2").toString(), cfe.NFCe.join('\n'));
    const auto pedidos = manager_.requests();
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].path, "/ManagerAPIWeb/nfce/envia");
    EXPECT_EQ(pedidos[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // Undoes the form encoding: a plus sign stands for a blank and is replaced first, since a real
    // plus arrives as %2B and must survive the decoding.
    EXPECT_EQ(QByteArray::fromPercentEncoding(QByteArray::fromStdString(pedidos[0].body).replace('+', ' ')),
              cfe.NFCe.join('\n').toUtf8());
    EXPECT_EQ(pedidos[2].path, "/ManagerAPIWeb/nfce/imprime");

    // A refused CF-e keeps the text sent and says why.
    sessao().execute("UPDATE TRELM_PDV.CUPOM SET TXT2 = NULL");
    responde("/ManagerAPIWeb/nfce/envia", "P1|" + kChave.toStdString() + "|06098|Em processamento");
    // Status 06098 is not a success, so the call throws with the manager's raw answer in the
    // message. TXT2 was cleared just before, so the text found there below was stored by this
    // refused send.
    EXPECT_EQ(mensagem([&] { sat.enviarCFESat(0, cfe, "E", "Caixa 1"); }),
              "Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r"
              "Problema ao Enviar CFe ao SAT: P1|" + kChave.toStdString() + "|06098|Em processamento");
    EXPECT_FALSE(cupom("TXT2").toString().isEmpty());
    // The fake refers to the local list impressos, so the former launcher is put back before that
    // list goes away.
    SubstituiExecutorPrograma(anterior);
}

} // namespace
} // namespace trelm::test
