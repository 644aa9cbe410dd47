// The bank-slip service client against a loopback fake that answers as the service does: the
// slip body (golden), headers and paths; registration outcomes; per-title and batch printing;
// the message lines; settings. No test waits real seconds; the token shows in no message.
#include "FakePlugBoleto.h"
#include "ImpressaoBoletoFixture.h"

#include "bank_slips/U_PlugBoleto.h"
#include "bank_slips/gbCobranca.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::bank_slips;

namespace {

// The token-sh header must carry this value, and the error texts are searched for it to check that
// it does not leak into them.
const char* kToken = "0123456789abcdef0123456789abcdef";

// Each test has its own fake service and two datasets: the titles to send and the observation
// text. abre picks the titles, the test scripts the fake's answers, and the outcome is read from
// the requests received, the table columns, the log and the dialogs. A ScriptedDialogs object must
// be alive during the call whose dialogs it answers.
class PlugBoletoTest : public test::ImpressaoBoletoTest {
protected:
    void SetUp() override
    {
        ImpressaoBoletoTest::SetUp();
        test::ConfiguraPlugBoleto(fake, kToken);
        // The module's waits go to this lambda, which notes the milliseconds and returns at once;
        // a test can then check that a print waited 5000 without spending it. setSource hands back
        // the source it replaced, kept for TearDown.
        esperas_ = platform::waits::setSource([this](int ms) { esperas << ms; });
        // Titles 1 to 100 belong to account 21, and a registered title ends with this type in its
        // own tipo_remessa, so id reads "PB1 PM" after a success.
        db().adminExec("update trelm_fin.conta_corrente set tipo_remessa = 'PM' where sequencial_conta_corrente = 21");
        titulosPtr = std::make_unique<dataset::Query>(&Database1());
        observacaoPtr = std::make_unique<dataset::Query>(&Database1());
        // The rows come from the list stored under CHAVE 10, so the same statement serves any
        // selection. A title with no bank number shows '3000', which is why the messages speak of
        // nosso número 3000, and title 2 is called T2 in the dialogs.
        titulosPtr->setSql(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, 'PAGÁVEL EM QUALQUER BANCO' LOCAL_PAGAMENTO, '12345' CONTA_CORRENTE_DEFAULT,"
            " '6' DIGITO_CONTA_CORRENTE_DEFAULT, T.ID_ESPECIE_COBRANCA, T.CODIGO_BANCO, '12345678000190' CNPJ_CLIENTE,"
            " 'RUA COBRANÇA' ENDERECO, 'VILA' BAIRRO, '79002000' CEP, 'CAMPO GRANDE' CIDADE, 'MS' UF,"
            " 'CLIENTE CARNES LTDA' NOME_CLIENTE, 'Brasil' SacadoEnderecoPais, T.DATA_EMISSAO, T.DATA_VENCIMENTO,"
            " NVL(T.NUMERO_TITULO_BANCO, '3000') NUMERO_TITULO_BANCO, 'T' || T.SEQUENCIAL_TITULO_RECEBER NUMERO_TITULO, T.VALOR, 'N' ACEITE_COBRANCA,"
            " T.DATA_DESCONTO, T.DESCONTO, T.MULTA, T.MULTA MULTA_TITULO, 5 DIAS_PROTESTO, 21 SEQ_CONTA_CORRENTE_DEFAULT,"
            " 1234.5 DESCONTO_ABATIMENTO, 2.02 VALOR_MULTA, T.ID_INTEGRACAO_PLUGBOLETO"
            " FROM TRELM_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 10)"
            " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
        observacaoPtr->setSql("SELECT 'Juros de <valor_multa> ao dia.<valor abatimento>. Protesto: <dias protesto>. Nota <numero nota>."
                          " Pedido <numero pedido>; cliente <codigo cliente>. ' OBSERVACAO_BOLETO FROM DUAL");
        // The fixture gives title 1 the value 101; 1234.5 brings a thousands group and a decimal
        // part to be formatted, and it is the amount expected later in valor_boleto.
        db().adminExec("update trelm_fin.titulo_receber set valor = 1234.5 where sequencial_titulo_receber = 1");
    }
    void TearDown() override
    {
        // The lambda captures this, so the old source must be back before the fixture object goes
        // away; otherwise a later wait would write to a destroyed list.
        platform::waits::setSource(esperas_);
        titulosPtr.reset();
        observacaoPtr.reset();
        ImpressaoBoletoTest::TearDown();
    }
    // Stores the keys first and reopens afterwards, as the SQL reads the stored list when it
    // opens. abre({1, 2}) leaves the dataset with titles 1 and 2, ordered by key.
    void abre(std::initializer_list<double> lista)
    {
        test::ImpressaoBoletoTest::lista(lista);
        titulosPtr->close();
        titulosPtr->open();
    }
    // Id and remittance type as one text, with '-' for a null column: "PB1 PM" after a
    // registration, "- -" for a title that was not registered.
    std::string id(int titulo)
    {
        return admin("select coalesce(id_integracao_plugboleto, '-') || ' ' || coalesce(tipo_remessa, '-') from trelm_fin.titulo_receber"
                     " where sequencial_titulo_receber = " + std::to_string(titulo));
    }
    static QString golden(const char* nome)
    {
        QFile f(test::sourcePath(std::string("tests/bank_slips_db/golden/") + nome).c_str());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).trimmed();
    }

    test::FakePlugBoleto fake;
    std::unique_ptr<dataset::Query> titulosPtr;
    std::unique_ptr<dataset::Query> observacaoPtr;
    QList<int> esperas;

private:
    // The wait source that was active before SetUp; esperas, without the underscore, is the list
    // of waits noted.
    platform::waits::Source esperas_;
};

TEST_F(PlugBoletoTest, RegistersEachSlipWithTheGoldenBodyHeadersAndPath)
{
    dataset::Query& titulos = *titulosPtr;
    dataset::Query& observacao = *observacaoPtr;
    (void)observacao;
    abre({1});
    QTextEdit log;
    EnviarBoletosPlugBoleto(nullptr, titulos, observacao, &log);
    const auto reqs = fake.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const auto& r = reqs[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/v1/boletos/lote");
    // The body arrives as single bytes. Windows-1252 and Latin-1 agree on the Portuguese accented
    // letters, so fromLatin1 turns them into the same characters as in the UTF-8 golden file.
    EXPECT_EQ(QString::fromLatin1(r.body.c_str()).toStdString(), golden("plugboleto_registro.json").toStdString()); // Windows-1252
    // The literal is split because A is a hexadecimal digit: written together, \xC7A would be read
    // as one escape. The byte C7 is Ç in Windows-1252; UTF-8 would have sent two bytes.
    EXPECT_NE(r.body.find("COBRAN\xC7" "A"), std::string::npos);
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("cnpj-sh"), "11222333000144");
    EXPECT_EQ(r.header("token-sh"), kToken);
    EXPECT_EQ(r.header("cnpj-cedente"), "99888777000166");
    EXPECT_EQ(r.header("Authorization"), "Basic Og==");
    EXPECT_EQ(id(1), "PB1 PM");
    EXPECT_EQ(log.toPlainText(), "Boleto com título nosso número 3000 foi incluído.");
}

TEST_F(PlugBoletoTest, MappedValuesByTypeAndMissingColumns)
{
    dataset::Query& titulos = *titulosPtr;
    dataset::Query& observacao = *observacaoPtr;
    (void)observacao;
    dataset::Query q(&Database1());
    q.setSql("SELECT 1234.5 VALOR, 'ÁGUA' LOCAL_PAGAMENTO, 7 TIPO_IMPRESSAO_PLUGBOLETO, TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS') DATA_EMISSAO FROM DUAL");
    q.open();
    const auto o = MontarObjetoMapeado(q, MapaCamposBoleto());
    // The object has 58 entries although the query has only four columns: a mapped field without a
    // column becomes an empty string, as SacadoNome does below.
    EXPECT_EQ(o.size(), 58u);
    EXPECT_EQ(o["TituloValor"], "1.234,50");
    EXPECT_EQ(o["TituloLocalPagamento"], "AGUA");
    EXPECT_EQ(o["TituloDataEmissao"], "05/03/2024 14:07:09");
    EXPECT_EQ(o["SacadoNome"], "");
    // This number stays a JSON number, unlike TituloValor, which becomes formatted text. When the
    // column is absent the value is 0, as the next query shows.
    EXPECT_EQ(MontarObjetoMapeado(q, MapaCamposImpressao()).dump(), R"({"TipoImpressao":7})");
    dataset::Query sem(&Database1());
    sem.setSql("SELECT 1 X FROM DUAL");
    sem.open();
    EXPECT_EQ(MontarJSONImpressao(sem, nlohmann::ordered_json::array({"PB9"})).dump(), R"({"TipoImpressao":0,"Boletos":["PB9"]})");
}

TEST_F(PlugBoletoTest, MessageLinesOfTheObservationText)
{
    dataset::Query& titulos = *titulosPtr;
    dataset::Query& observacao = *observacaoPtr;
    (void)observacao;
    struct Caso {
        QString texto;
        QStringList linhas;
    };
    // The sentence has 6 + 80 + 11 = 97 characters. The first line takes 70 and the other 27 are
    // dropped, not carried to the second line.
    const QString longa = "Pagar " + QString(80, 'x') + " ate o fim.";
    // A text yields eight lines, one for each sentence closed by a period, padded with empty ones.
    // What follows the last period is dropped, so a text with no period gives eight empty lines.
    // Line breaks vanish without leaving a space, hence "Segundafrase.", and accents are removed.
    // A blank text is different: it gives an empty list.
    const Caso casos[] = {
        {"Sem ponto final", {"", "", "", "", "", "", "", ""}},
        {"Primeira frase. Segunda\r\nfrase. fragmento sem ponto", {"Primeira frase.", "Segundafrase.", "", "", "", "", "", ""}},
        {longa, {longa.left(70), "", "", "", "", "", "", ""}},
        {"Atenção à cobrança.", {"Atencao a cobranca.", "", "", "", "", "", "", ""}},
        {"   ", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LinhasMensagemPlugBoleto(c.texto), c.linhas) << c.texto.toStdString();
    EXPECT_TRUE(SituacaoPermiteImpressao("salvo"));
    EXPECT_FALSE(SituacaoPermiteImpressao("falha"));
    EXPECT_FALSE(SituacaoPermiteImpressao("REJEITADO"));
}

TEST_F(PlugBoletoTest, RegistrationOutcomes)
{
    dataset::Query& titulos = *titulosPtr;
    dataset::Query& observacao = *observacaoPtr;
    (void)observacao;
    struct Caso {
        const char* nome;
        int status;
        std::string corpo;
        QString log;        // with a log control
        QStringList dialogos; // without one
    };
    const std::string falha =
        R"({"_status":"erro","_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":{"CedenteContaNumero":"Conta inv\u00e1lida"}}}]}})";
    // With status 200 the outcome depends on the body: an entry in _falha is a refusal, and its
    // erros object is logged without the braces. No dialog is scripted for it when there is no
    // log, while the 400 case expects two, the raw reply and then the hint.
    const Caso casos[] = {
        {"200 com _falha", 200, falha, "Ocorreu um erro:\"CedenteContaNumero\":\"Conta inválida\"", {}},
        {"400", 400, R"({"_mensagem":"Campos obrigatorios"})",
         "Boleto com o título nosso número 3000 não foi incluído. \nVerifique os campos Cedente Conta Número, Cedente Código "
         "Banco e/ou Cedente Convenio Número. Campos Obrigatórios. ",
         {R"({"_mensagem":"Campos obrigatorios"})", " Boleto 3000 não Gerado, Verifique os campos"}},
        {"403", 403, "{}", "Boleto com título nosso número 3000 não foi incluído. \nNúmero do Banco, Conta e/ou Dígito Verificador Inválidos. ",
         {" Boleto 3000 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "}},
        {"500", 500, "{}", "Boleto com título nosso número 3000 não foi incluído. \nO serviço de boletos respondeu com o status HTTP 500. ",
         {" Boleto 3000 não Gerado, o serviço de boletos respondeu com o status HTTP 500. "}},
    };
    // Each reply is played twice, first with a log and then without one. The title has to end with
    // no id and no remittance type both times.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre({1});
        fake.script("POST /api/v1/boletos/lote", c.status, c.corpo);
        QTextEdit log;
        {
            test::ScriptedDialogs comLog;
            // The 400 reply shows this dialog even when a log is given; the other cases expect the
            // log text alone.
            if (c.status == 400)
                comLog.ok(" Boleto 3000 não Gerado, Verifique os campos");
            EnviarBoletosPlugBoleto(nullptr, titulos, observacao, &log);
        }
        EXPECT_EQ(log.toPlainText(), c.log);
        EXPECT_EQ(id(1), "- -");
        // Scripted again because each scripted reply answers one request, and the send above has
        // used up the first.
        fake.script("POST /api/v1/boletos/lote", c.status, c.corpo);
        test::ScriptedDialogs dialogos;
        for (const QString& d : c.dialogos)
            dialogos.ok(d);
        EnviarBoletosPlugBoleto(nullptr, titulos, observacao, nullptr);
        EXPECT_EQ(id(1), "- -");
    }
    // A reply that is not JSON ends the operation; the titles before it keep their ids.
    abre({1, 2});
    // Replies are served in the order scripted: title 1 gets PB77 and title 2 the page that is not
    // JSON. Title 1 must still read "PB77 PM" after the exception, so its result may not depend on
    // the titles that follow.
    fake.script("POST /api/v1/boletos/lote", 200, R"({"_dados":{"_sucesso":[{"idintegracao":"PB77"}]}})");
    fake.script("POST /api/v1/boletos/lote", 200, "<html>erro interno</html>");
    try {
        EnviarBoletosPlugBoleto(nullptr, titulos, observacao, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("não é JSON"));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(kToken));
    }
    EXPECT_EQ(id(1), "PB77 PM");
    EXPECT_EQ(id(2), "- -");
}

TEST_F(PlugBoletoTest, PerTitlePrintStoresByContext)
{
    dataset::Query& titulos = *titulosPtr;
    dataset::Query& observacao = *observacaoPtr;
    (void)observacao;
    db().adminExec("update trelm_fin.titulo_receber set id_integracao_plugboleto = 'PB1' where sequencial_titulo_receber = 1;"
                   "update trelm_fin.titulo_receber set id_integracao_plugboleto = 'PB2' where sequencial_titulo_receber = 2;");
    fake.situacao("PB1", "SALVO");
    // PB2 is not listed by the service; title 3 has no id.
    abre({1, 2, 3});
    // Two identical calls leave two stored slips: in this context a reprint adds a row and does
    // not replace the earlier one. Titles 2 and 3 add nothing, one unknown to the service and the
    // other without an id.
    ImprimirBoletosPlugBoleto(nullptr, titulos, "FINANCEIRO", "TITULOS_RECEBER", "pedido do cliente");
    ImprimirBoletosPlugBoleto(nullptr, titulos, "FINANCEIRO", "TITULOS_RECEBER", "pedido do cliente");
    EXPECT_EQ(boletosGravados(1), 2);
    EXPECT_EQ(boletosGravados(2), 0);
    // The stored row is read as one text: origin, the justification passed to the call, a file
    // name made of a date and the slip id, the file's bytes and the title's value. Either row will
    // do, since both calls were the same.
    EXPECT_EQ(admin("select origem || ' ' || justificativa || ' ' || nome_arquivo || ' ' || convert_from(boleto_impresso, 'LATIN1')"
                    " || ' ' || valor_boleto from trelm_fin.titulo_receber_boleto fetch first 1 rows only"),
              "M pedido do cliente pb_18-12-2026_PB1.pdf %PDF-1.4 lote de boletos 1234.5");
    // E-DOC stores only a title without a stored slip.
    ImprimirBoletosPlugBoleto(nullptr, titulos, "GESTAO_VENDAS", "E-DOC", "");
    EXPECT_EQ(boletosGravados(1), 2);
    // One wait of 5000 ms for each of the three calls, the E-DOC one included although it stored
    // nothing.
    EXPECT_EQ(esperas, (QList<int>{5000, 5000, 5000}));
    const auto reqs = fake.requests();
    // Printing one title takes three requests in this order: ask the situation, ask for the print,
    // then fetch the file under protocol PROT1.
    EXPECT_EQ(reqs[0].target, "/api/v1/boletos?IdIntegracao=PB1");
    EXPECT_EQ(reqs[1].body, R"({"TipoImpressao":0,"Boletos":["PB1"]})");
    EXPECT_EQ(reqs[2].path, "/api/v1/boletos/impressao/lote/PROT1");
    EXPECT_TRUE(reqs[2].body.empty());

    // A print reply with "FALHA": warning, the reason, and the operation ends.
    fake.script("POST /api/v1/boletos/impressao/lote", 200, R"({"_dados":{"situacao":"FALHA"}})");
    // Here the slip itself is SALVO and the failure comes in the answer to the print request. That
    // raises Abort, whereas a refused situation found beforehand skips one title and goes on.
    test::ScriptedDialogs dialogos;
    dialogos.ok("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.");
    dialogos.ok("Nosso número inválido para a carteira");
    EXPECT_THROW(ImprimirBoletosPlugBoleto(nullptr, titulos, "FINANCEIRO", "TITULOS_RECEBER", ""), platform::Abort);
    EXPECT_EQ(boletosGravados(1), 2);
}

TEST_F(PlugBoletoTest, PerTitlePrintReportsARefusedSlipAndGoesOnWithTheNextTitles)
{
    dataset::Query& titulos = *titulosPtr;
    db().adminExec("update trelm_fin.titulo_receber set id_integracao_plugboleto = 'PB' || sequencial_titulo_receber"
                   " where sequencial_titulo_receber <= 3");
    abre({1, 2, 3});
    for (const char* situacao : {"REJEITADO", "Falha"}) {
        SCOPED_TRACE(situacao);
        // The slips stored in the previous round would raise the counts to 2, so the table is
        // emptied.
        db().adminExec("delete from trelm_fin.titulo_receber_boleto");
        fake.situacao("PB1", "SALVO");
        fake.situacao("PB2", situacao);
        fake.situacao("PB3", "SALVO");
        // The fake keeps the requests of the previous round too; the scan below starts at this
        // index to see just this round's.
        const auto antes = fake.requests().size();
        test::ScriptedDialogs dialogos;
        dialogos.ok(QString("Atenção! O boleto do título T2 está em situação %1 no serviço de boletos e não foi impresso")
                        .arg(QString(situacao).toUpper()));
        dialogos.ok("Nosso número inválido para a carteira");
        EXPECT_NO_THROW(ImprimirBoletosPlugBoleto(nullptr, titulos, "FINANCEIRO", "TITULOS_RECEBER", ""));
        EXPECT_EQ(dialogos.records().size(), 2u);
        EXPECT_EQ(boletosGravados(1), 1);
        EXPECT_EQ(boletosGravados(2), 0);
        EXPECT_EQ(boletosGravados(3), 1);
        // The refused slip had only its situation asked for: no print request names it.
        const auto reqs = fake.requests();
        QStringList impressoes;
        for (auto i = antes; i < reqs.size(); ++i)
            if (reqs[i].method == "POST")
                impressoes << QString::fromStdString(reqs[i].body);
        EXPECT_EQ(impressoes, (QStringList{R"({"TipoImpressao":0,"Boletos":["PB1"]})", R"({"TipoImpressao":0,"Boletos":["PB3"]})"}));
    }
}

TEST_F(PlugBoletoTest, BatchPrintJoinsTheIdsAndReplacesTheFile)
{
    dataset::Query& titulos = *titulosPtr;
    dataset::Query& observacao = *observacaoPtr;
    (void)observacao;
    db().adminExec("update trelm_fin.titulo_receber set id_integracao_plugboleto = 'PB' || sequencial_titulo_receber where sequencial_titulo_receber <= 2");
    fake.situacao("PB1", "SALVO");
    fake.situacao("PB2", "FALHA");
    abre({1, 2, 3});
    const QString pasta = QDir::tempPath() + "/";
    {
        // Leaves an old file under the name the print will use. The block closes it before the
        // call, and the content check further down would find "antigo" if the print kept it.
        QFile antigo(pasta + "TOLVEMARPlugBoleto.pdf");
        antigo.open(QIODevice::WriteOnly);
        antigo.write("antigo");
    }
    {
        // The slip left out is named with its title, situation and reason.
        test::ScriptedDialogs dialogos;
        dialogos.ok("Atenção! Os boletos abaixo estão em situação de falha ou rejeição no serviço de boletos e não serão impressos:\n"
                    "Título T2: FALHA - Nosso número inválido para a carteira");
        ImprimirLotePlugBoleto(nullptr, &titulos, "Open", nullptr, pasta);
        EXPECT_EQ(dialogos.records().size(), 1u);
    }
    auto reqs = fake.requests();
    ASSERT_EQ(reqs.size(), 3u);
    // The batch asks for both situations in one request with the ids joined by a comma; title 3
    // has no id and is absent. PB2 is in FALHA, so the print request names PB1 alone.
    EXPECT_EQ(reqs[0].target, "/api/v1/boletos?IdIntegracao=PB1,PB2");
    EXPECT_EQ(reqs[1].body, R"({"TipoImpressao":0,"Boletos":["PB1"]})");
    EXPECT_EQ(esperas, QList<int>{6000});
    ASSERT_EQ(abertos, QStringList{pasta + "TOLVEMARPlugBoleto.pdf"});
    QFile f(abertos[0]);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), "%PDF-1.4 lote de boletos");

    // Nothing listed: the print request goes with an empty list; without a folder, the user's
    // temporary folder; "Print" prints.
    fake.situacao("PB1", "REJEITADO");
    QTextEdit log;
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Atenção! Os boletos abaixo estão em situação de falha ou rejeição no serviço de boletos");
        ImprimirLotePlugBoleto(nullptr, &titulos, "Print", &log, "");
        EXPECT_TRUE(dialogos.texts().value(0).contains("Título T1: REJEITADO"));
    }
    EXPECT_TRUE(log.toPlainText().contains("Boleto não impresso - Título T2: FALHA - Nosso número inválido para a carteira"));
    reqs = fake.requests();
    // The first call made requests 0 to 2, so index 3 is the second call's situation request and
    // index 4 its print request.
    EXPECT_EQ(reqs[4].body, R"({"TipoImpressao":0,"Boletos":[]})");
    // Without a folder: the user's own slip folder, which no other user enters.
    EXPECT_EQ(impressos, QStringList{PastaBoletos() + "/TOLVEMARPlugBoleto.pdf"});
    EXPECT_EQ(QFileInfo(PastaBoletos()).permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions{});

    // Failed answers: the warning, and the caller's work ends.
    for (const int status : {404, 500}) {
        SCOPED_TRACE(status);
        fake.script("GET /api/v1/boletos", status, "{}");
        test::ScriptedDialogs dialogos;
        dialogos.ok("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");
        EXPECT_THROW(ImprimirLotePlugBoleto(nullptr, &titulos, "Open", nullptr, pasta), platform::Abort);
        // Covers both statuses: the text must contain 500 when the status is 500 and must not when
        // it is 404.
        EXPECT_EQ(dialogos.texts().value(0).contains("500"), status == 500);
    }
}

TEST_F(PlugBoletoTest, EmptyServiceAddressIsRefusedBeforeAnyRequest)
{
    dataset::Query& titulos = *titulosPtr;
    dataset::Query& observacao = *observacaoPtr;
    (void)observacao;
    // An empty address must stop the send by itself: the exact message is checked, and the fake
    // must have received nothing.
    platform::Settings::instance().setOverride("UrlBasePlugBoleto", "");
    abre({1});
    try {
        EnviarBoletosPlugBoleto(nullptr, titulos, observacao, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "O endereço do serviço de boletos não está configurado (definição UrlBasePlugBoleto). "
                                               "Por favor, contacte o Setor de T.I.");
    }
    EXPECT_TRUE(fake.requests().empty());
    // A peer that is away: the error names the failure, never the token.
    platform::Settings::instance().setOverride("UrlBasePlugBoleto", "http://127.0.0.1:1");
    try {
        ImprimirLotePlugBoleto(nullptr, &titulos, "Open", nullptr, "");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(kToken));
    }
}

} // namespace
