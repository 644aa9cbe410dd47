/*
 * Checks the rules for reading platform answers, classifying HTTP statuses, reusing tokens,
 * building address and date texts, and removing secrets from log text. Each test passes literal
 * values straight to the functions and shares no state with the others, so order does not matter
 * and neither a server nor a database is needed. Rules with many cases use a table whose rows sit
 * on both sides of a limit. Refusals arrive as ErroMonitoramento, and the tests compare its text
 * as well as its type.
 */
#include "integrations/MonitoramentoRegras.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>


using namespace trelm::integrations;

// The search goes down into nested values in document order, compares whole key names without
// regard to case or outer spaces, and returns text whatever the value's type. Nothing found,
// invalid JSON and an array at the root all give an empty string.
TEST(RegrasMonitoramento, CampoDaRespostaPelaChave)
{
    struct Caso {
        const char* json;
        const char* chave;
        const char* esperado;
    };
    // In the first row the search enters data before it reaches the outer id, so it gives 7 and
    // not 9.
    const Caso casos[] = {
        {R"({"data":{"id":7},"id":9})", "ID", "7"},
        {R"({"items":[{"codigo":"A"},{"codigo":"B"}]})", "codigo", "A"},
        {"isto não é JSON", "codigo", ""},
        {R"([{"codigo":"A"}])", "codigo", ""},
        {R"({"a":{"codigo":""},"codigo":"X"})", "codigo", "X"},  // an empty match ends only its object
        {R"({"id":"","x":{"id":5}})", "id", ""},                 // ... and the pairs after it in that object
        {R"({"a":{"id":""},"x":{"id":5}})", "id", "5"},
        {R"({"lista":[],"codigo":"X"})", "codigo", ""},           // an empty array spoils the search
        {R"({"lista":[1,2],"codigo":"X"})", "codigo", ""},
        {R"({" cod_viagem ":12345,"ok":true})", "cod_viagem", "12345"},
        {R"({"ok":true})", "OK", "true"},
        {R"({"nome":"São"})", "nome", "S?o"},  // 7-bit ASCII, as the platforms' fields are read
        {R"({"codigo":"A","codigo2":"B"})", "codigo2", "B"},
        // Numbers read as the platform wrote them, also inside arrays and beside escaped quotes.
        {R"({"valor":1.50})", "valor", "1.50"},
        {R"({"valor":1E2})", "valor", "1E2"},
        {R"({"valor":-0.0e-3})", "valor", "-0.0e-3"},
        {R"({"id":123456789012345678901234567890})", "id", "123456789012345678901234567890"},
        {R"({"t":"a\"1,2","d":[{"peso":12.340}]})", "peso", "12.340"},
        {R"({"valor":1.})", "valor", ""},  // still not JSON
    };
    for (const Caso& c : casos) {
        // Adds the row's JSON to a failure message, since all rows share one assertion.
        SCOPED_TRACE(c.json);
        EXPECT_EQ(getCamposJsonString(QString::fromUtf8(c.json), QString::fromUtf8(c.chave)).toStdString(), c.esperado);
    }
}

// An answer nested deeper than the search goes (64 levels of objects or arrays) is refused with
// a message, however deep, and never exhausts the stack; at the limit the field is found.
TEST(RegrasMonitoramento, RespostaAninhadaDemaisERecusada)
{
    // Puts niveis - 1 wrappers around an innermost object that holds the field, so with a
    // one-level wrapper niveis is the total depth.
    const auto aninhado = [](int niveis, const char* abre, const char* fecha) {
        QString json;
        for (int i = 1; i < niveis; ++i)
            json += QString::fromLatin1(abre);
        json += QStringLiteral(R"({"codigo":"X"})");
        for (int i = 1; i < niveis; ++i)
            json += QString::fromLatin1(fecha);
        return json;
    };
    EXPECT_EQ(getCamposJsonString(aninhado(64, R"({"a":)", "}"), QStringLiteral("codigo")), QStringLiteral("X"));
    // This wrapper opens an object and an array, two levels each time: 31 wrappers and the
    // innermost object make 63, within the limit.
    EXPECT_EQ(getCamposJsonString(aninhado(32, R"({"a":[)", "]}"), QStringLiteral("codigo")), QStringLiteral("X"));
    EXPECT_NO_THROW(ExigeObjetoJson(aninhado(64, R"({"a":)", "}")));
    // 65 is the first depth past the limit; the 100000 cases would overflow the stack if the depth
    // were checked only after the recursion.
    for (const QString& fundo : {aninhado(65, R"({"a":)", "}"), aninhado(100000, R"({"a":)", "}"),
                                 aninhado(100000, R"({"a":[)", "]}"), aninhado(100000, "[", "]")}) {
        // Both readers must refuse on their own, since either may be the first to receive an
        // answer.
        for (const auto& le : std::initializer_list<std::function<void()>>{
                 [&] { getCamposJsonString(fundo, QStringLiteral("codigo")); }, [&] { ExigeObjetoJson(fundo); }}) {
            try {
                le();
                // Prints the size alone, because the text itself can run to hundreds of thousands
                // of characters.
                ADD_FAILURE() << "accepted " << fundo.size() << " characters";
            } catch (const ErroMonitoramento& e) {
                EXPECT_EQ(e.texto(), QStringLiteral("Resposta da plataforma passa de 64 níveis de objetos aninhados"));
            }
        }
    }
}

TEST(RegrasMonitoramento, SituacaoEPalavrasDoLog)
{
    struct Caso {
        int status;
        const char* situacao;
        int resolve;
    };
    // The rows mark the edges of each range: 299 is complete and 300 is not, 414 belongs to the
    // client and 415 to nobody, 511 to the server and 512 to nobody. 999 has a situation of its
    // own. Only a completed integration gives 0 in resolve.
    const Caso casos[] = {
        {200, "Integração Concluida", 0},         {299, "Integração Concluida", 0},
        {199, "ERRO DESCONHECIDO", 1},            {300, "Integração Pendente (Cliente)", 1},
        {414, "Integração Pendente (Cliente)", 1}, {415, "ERRO DESCONHECIDO", 1},
        {500, "Integração Pendente (Servidor)", 1}, {511, "Integração Pendente (Servidor)", 1},
        {512, "ERRO DESCONHECIDO", 1},            {999, "Integração Pendente (Falha)", 1},
        {10061, "ERRO DESCONHECIDO", 1},          {0, "ERRO DESCONHECIDO", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        const SituacaoLog s = SituacaoPorStatus(c.status);
        EXPECT_EQ(s.situacao.toStdString(), c.situacao);
        EXPECT_EQ(s.resolveIntegracao, c.resolve);
    }
    EXPECT_EQ(IdentificadorLog(QStringLiteral("Localiza Entrega"), 0), QStringLiteral("Localiza Entrega INCLUSÃO"));
    // With no description the operation word stands alone, without a leading space.
    EXPECT_EQ(IdentificadorLog(QString(), 2), QStringLiteral("CONSULTA"));
    EXPECT_EQ(IdentificadorLog(QStringLiteral("X"), 1), QStringLiteral("X ALTERAÇÃO"));
    EXPECT_EQ(IdentificadorLog(QStringLiteral("X"), 3), QStringLiteral("X EXCLUSÃO"));
    EXPECT_EQ(IdentificadorLog(QStringLiteral("X"), 4), QStringLiteral("X PATCH"));
}

TEST(RegrasMonitoramento, StatusHTTP)
{
    struct Caso {
        int status;
        const char* falha;
    };
    // An empty text means the status must pass. That includes 302 and 500: the failures listed are
    // all in the 400s.
    const Caso casos[] = {
        {200, ""}, {302, ""}, {500, ""},
        {400, "Falha de Comunicação, verifique a URL no Cadastro de API"},
        {404, "Falha de Comunicação, verifique a URL no Cadastro de API"},
        {401, "Acesso não Autorizado, verifique as Credenciais no Cadastro de API"},
        {403, "Falha de Comunicação, verifique as regras de Acesso a Internet"},
        {402, "Falha de Comunicação"}, {422, "Falha de Comunicação"}, {499, "Falha de Comunicação"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        if (*c.falha == 0) {
            EXPECT_NO_THROW(ValidaStatusHTTP(c.status));
        } else {
            // Catches by hand instead of using EXPECT_THROW because the message has to be compared
            // too.
            try {
                ValidaStatusHTTP(c.status);
                ADD_FAILURE() << "sem falha";
            } catch (const ErroMonitoramento& e) {
                EXPECT_EQ(e.texto().toStdString(), c.falha);
            }
        }
    }
}

TEST(RegrasMonitoramento, ReusoDoToken)
{
    const QDateTime ponteiro(QDate(2026, 3, 5), QTime(10, 0, 0));
    EXPECT_TRUE(TokenReutilizavel(QStringLiteral("abc"), ponteiro, ponteiro.addSecs(119 * 60)));
    // The limit of 120 minutes is inclusive; at 121 a new token is needed.
    EXPECT_TRUE(TokenReutilizavel(QStringLiteral("abc"), ponteiro, ponteiro.addSecs(120 * 60)));
    EXPECT_FALSE(TokenReutilizavel(QStringLiteral("abc"), ponteiro, ponteiro.addSecs(121 * 60)));
    EXPECT_FALSE(TokenReutilizavel(QString(), ponteiro, ponteiro.addSecs(60)));
    // A default QDateTime is invalid, so a token without a known time is not reused.
    EXPECT_FALSE(TokenReutilizavel(QStringLiteral("abc"), QDateTime(), ponteiro));
}

TEST(RegrasMonitoramento, TextosDeEnderecoEDatas)
{
    // The slash is encoded as well, so a value placed in a path stays one segment and cannot add
    // others or start a query. A space becomes %20, not a plus sign.
    EXPECT_EQ(CodificaURL(QStringLiteral("ABC 1D23/../x?y=1&z")), QStringLiteral("ABC%201D23%2F..%2Fx%3Fy%3D1%26z"));
    // Letters outside ASCII are encoded as their UTF-8 bytes: ã gives C3 and A3.
    EXPECT_EQ(CodificaURL(QStringLiteral("São Paulo")), QStringLiteral("S%C3%A3o%20Paulo"));

    EXPECT_EQ(EnderecoComNumero(QStringLiteral(" Rua A "), QStringLiteral(" 12 ")), QStringLiteral("Rua A,12"));
    // The result holds at most 50 characters and the street gives way, not the number: ",1234"
    // takes 5, so 45 of the 60 letters remain.
    const QString longa(60, QLatin1Char('R'));
    const QString e = EnderecoComNumero(longa, QStringLiteral("1234"));
    EXPECT_EQ(e.size(), 50);
    EXPECT_TRUE(e.endsWith(QStringLiteral(",1234")));
    // 45 + 5 fills the limit exactly.
    EXPECT_EQ(EnderecoComNumero(QString(45, QLatin1Char('R')), QStringLiteral("1234")).size(), 50);

    // The local time is written with its offset, not converted to UTC, and milliseconds are padded
    // to three digits.
    const QDateTime brasilia(QDate(2026, 3, 5), QTime(14, 30, 0, 7), Qt::OffsetFromUTC, -3 * 3600);
    EXPECT_EQ(DataIso(brasilia), QStringLiteral("2026-03-05T14:30:00.007-03:00"));
    const QDateTime utc(QDate(2026, 3, 5), QTime(14, 30, 0), Qt::UTC);
    EXPECT_EQ(DataIso(utc), QStringLiteral("2026-03-05T14:30:00.000Z"));
    // 19800 seconds, an offset that is not a whole number of hours, must come out as +05:30.
    const QDateTime india(QDate(2026, 3, 5), QTime(1, 2, 3), Qt::OffsetFromUTC, 5 * 3600 + 1800);
    EXPECT_EQ(DataIso(india), QStringLiteral("2026-03-05T01:02:03.000+05:30"));
}

TEST(RegrasMonitoramento, SegredosSaemDoLog)
{
    // Only the value is emptied; the key and the other fields stay. The escaped quote does not end
    // the value, or eta would remain in the log.
    EXPECT_EQ(SemSegredos(QStringLiteral(R"({"operationCode":"OP","userCode":"u","uuid":"s3cr\"eta"})")),
              QStringLiteral(R"({"operationCode":"OP","userCode":"u","uuid":""})"));
    EXPECT_EQ(SemSegredos(QStringLiteral(R"({"token": "eyJ.abc", "expira": 10})")),
              QStringLiteral(R"({"token": "", "expira": 10})"));
    // In form text the value ends at the ampersand. The last password is the value of grant_type,
    // not a key, and stays.
    EXPECT_EQ(SemSegredos(QStringLiteral("password=p%40ss&username=joao&grant_type=password")),
              QStringLiteral("password=&username=joao&grant_type=password"));
    // token_type is kept: the key must match in full, not just begin with a secret's name.
    EXPECT_EQ(SemSegredos(QStringLiteral(R"({"access_token":"T","token_type":"bearer"})")),
              QStringLiteral(R"({"access_token":"","token_type":"bearer"})"));

    // A text cut before the secret's end (a log keeps the first characters), with or without a
    // dangling escape, and text holding half a character: the secret goes all the same.
    EXPECT_EQ(SemSegredos(QStringLiteral(R"({"user":"u","password":"p4ss)")), QStringLiteral(R"({"user":"u","password":"")"));
    EXPECT_EQ(SemSegredos(QStringLiteral(R"({"token": "eyJ\)")), QStringLiteral(R"({"token": "")"));
    // An XML value with no closing tag is removed to the end of the text.
    EXPECT_EQ(SemSegredos(QStringLiteral("<senha>s3cr")), QStringLiteral("<senha>"));
    // Builds text with unpaired surrogates, one before the secret and one inside it, neither of
    // which may stop the removal.
    QString meio = QStringLiteral(R"({"nome":"Jo)");
    meio += QChar(0xD83D);  // a high surrogate whose pair was cut
    meio += QStringLiteral(R"(","senha":"s3cr)");
    meio += QChar(0xDC02);  // and a lone low surrogate inside the secret
    meio += QStringLiteral(R"(eta","ok":1})");
    const QString limpo = SemSegredos(meio);
    EXPECT_FALSE(limpo.contains(QStringLiteral("s3cr"))) << limpo.toStdString();
    EXPECT_TRUE(limpo.endsWith(QStringLiteral(R"("senha":"","ok":1})"))) << limpo.toStdString();
    // A complete surrogate pair must come through unchanged.
    const QString par = QStringLiteral(R"({"nome":"🐂","token":"T"})");
    EXPECT_EQ(SemSegredos(par), QStringLiteral(R"({"nome":"🐂","token":""})"));
}
