#include "platform/http/HttpTransport.h"

#include "platform/Settings.h"
#include "tests/support/fakes/FakeHttpServer.h"
#include "tests/support/fakes/ProxyInEnvironment.h"
#include "tests/support/fakes/RawHttpPeer.h"

#include <gtest/gtest.h>

using namespace trelm;
using trelm::test::FakeHttpServer;

namespace {

class HttpTransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Settings::instance().setOverride("TRELM_HTTP_CA_FILE", FakeHttpServer::caFile());
    }
    void TearDown() override { platform::Settings::instance().clearOverrides(); }

    static HttpExchange post(const std::string& url, QByteArray body = "{}")
    {
        HttpExchange x;
        x.method = "POST";
        x.url = QString::fromStdString(url);
        x.body = std::move(body);
        x.connectTimeoutMs = 2000;
        x.timeoutMs = 3000;
        return x;
    }
};

} // namespace

TEST_F(HttpTransportTest, SendsMethodBodyHeadersAndBasicAuthentication)
{
    FakeHttpServer peer(FakeHttpServer::Tls::Trusted);
    peer.answer(201, R"({"status":"OK"})");
    HttpTransport http;
    for (const char* method : {"POST", "PUT", "DELETE"}) {
        HttpExchange x = post(peer.baseUrl() + "/webhook/doc", QByteArray(2048, 'x'));
        x.method = method;
        x.user = "integrador";
        x.password = "s3nh@:secreta";
        x.headers = {"Content-Type: application/json", "Accept: */*"};
        const HttpOutcome out = http.perform(x);
        ASSERT_TRUE(out.answered) << out.errorMessage.toStdString();
        EXPECT_EQ(out.status, 201);
        EXPECT_EQ(out.body.toStdString(), R"({"status":"OK"})");
    }
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 3u);
    const char* methods[] = {"POST", "PUT", "DELETE"};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].method, methods[i]);
        EXPECT_EQ(requests[i].path, "/webhook/doc");
        EXPECT_EQ(requests[i].body, std::string(2048, 'x'));
        EXPECT_EQ(requests[i].header("content-type"), "application/json");
        // "integrador:s3nh@:secreta" in Base64, sent with the first request.
        EXPECT_EQ(requests[i].header("Authorization"), "Basic aW50ZWdyYWRvcjpzM25oQDpzZWNyZXRh");
        EXPECT_FALSE(requests[i].hasHeader("Expect"));
    }
}

TEST_F(HttpTransportTest, ErrorStatusIsAnAnswer)
{
    FakeHttpServer peer;
    peer.answer(500, "falhou");
    HttpTransport http;
    const HttpOutcome out = http.perform(post(peer.baseUrl() + "/x"));
    EXPECT_TRUE(out.answered);
    EXPECT_EQ(out.status, 500);
    EXPECT_EQ(out.body, "falhou");
}

TEST_F(HttpTransportTest, CookiesOfThePeerAreSentBack)
{
    FakeHttpServer peer;
    test::FakeAnswer a;
    a.body = "{}";
    a.headers = {{"Set-Cookie", "sessao=abc123; Path=/"}};
    peer.answer(a);
    HttpTransport http;
    EXPECT_TRUE(http.perform(post(peer.baseUrl() + "/a")).answered);
    EXPECT_TRUE(http.perform(post(peer.baseUrl() + "/b")).answered);
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].hasHeader("Cookie"));
    EXPECT_EQ(requests[1].header("Cookie"), "sessao=abc123");
}

TEST_F(HttpTransportTest, TransportFailuresKeepTheirOwnNumbers)
{
    test::RefusedPort refused;
    FakeHttpServer slow;
    test::FakeAnswer late;
    late.delay = std::chrono::milliseconds(3000);
    slow.answer(late);
    FakeHttpServer wrongHost(FakeHttpServer::Tls::WrongHost);
    FakeHttpServer selfSigned(FakeHttpServer::Tls::SelfSigned);

    struct Case {
        const char* name;
        std::string url;
        int timeoutMs;
        int errorCode;
        const char* messageStart;
    } cases[] = {
        {"refused", refused.baseUrl() + "/x", 3000, 10061, "Socket Error # 10061 "},
        {"slow", slow.baseUrl() + "/x", 300, 10060, "Socket Error # 10060 "},
        {"wrong host", wrongHost.baseUrl() + "/x", 3000, int(60), "Certificado do servidor"},
        {"self-signed", selfSigned.baseUrl() + "/x", 3000, int(60), "Certificado do servidor"},
    };
    HttpTransport http;
    for (const Case& c : cases) {
        HttpExchange x = post(c.url);
        x.timeoutMs = c.timeoutMs;
        x.password = "segredo-nao-mostrar";
        const HttpOutcome out = http.perform(x);
        EXPECT_FALSE(out.answered) << c.name;
        EXPECT_EQ(out.errorCode, c.errorCode) << c.name << ": " << out.errorMessage.toStdString();
        EXPECT_TRUE(out.errorMessage.startsWith(QString::fromUtf8(c.messageStart))) << out.errorMessage.toStdString();
        EXPECT_FALSE(out.errorMessage.contains(u"segredo")) << c.name;
    }
    // The refused certificates never reached a handler.
    EXPECT_TRUE(wrongHost.requests().empty());
    EXPECT_TRUE(selfSigned.requests().empty());
}

TEST_F(HttpTransportTest, WithoutTheTestAuthorityTheTrustedPeerIsRefused)
{
    platform::Settings::instance().setOverride("TRELM_HTTP_CA_FILE", "/nonexistent/ca.pem");
    FakeHttpServer peer(FakeHttpServer::Tls::Trusted);
    HttpTransport http;
    const HttpOutcome out = http.perform(post(peer.baseUrl() + "/x"));
    EXPECT_FALSE(out.answered);
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(HttpTransportTest, RedirectsAreFollowedOnlyWhenAsked)
{
    FakeHttpServer peer;
    peer.answerWith([&peer](const test::RecordedRequest& r) {
        test::FakeAnswer a;
        if (r.path == "/antigo") {
            a.status = 308;
            a.headers = {{"Location", peer.baseUrl() + "/novo"}};
        } else {
            a.body = r.method + " " + r.body + " " + r.header("Content-Type");
        }
        return a;
    });
    HttpTransport http;
    HttpExchange x = post(peer.baseUrl() + "/antigo", "grant_type=password&username=a%20b");
    x.method = "PATCH";
    x.headers = {"Content-Type: application/x-www-form-urlencoded", "Authorization: Bearer abc"};
    HttpOutcome out = http.perform(x);
    EXPECT_EQ(out.status, 308);

    x.followRedirects = true;
    out = http.perform(x);
    ASSERT_TRUE(out.answered) << out.errorMessage.toStdString();
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.body.toStdString(), "PATCH grant_type=password&username=a%20b application/x-www-form-urlencoded");
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].path, "/novo");
    EXPECT_EQ(requests[2].header("Authorization"), "Bearer abc");
}

// A GET carries the exchange's body only when asked to, with its length; a plain GET sends none
// whatever the exchange holds.
TEST_F(HttpTransportTest, AGetCarriesItsBodyOnlyWhenAsked)
{
    test::RawHttpPeer peer;
    HttpTransport http;
    for (const bool bodyWithGet : {false, true}) {
        HttpExchange x = post(peer.baseUrl() + "/leitura", R"({"a":1})");
        x.method = "GET";
        x.headers = {"Content-Type: application/json"};
        x.bodyWithGet = bodyWithGet;
        ASSERT_TRUE(http.perform(x).answered);
    }
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_FALSE(requests[0].hasHeader("Content-Length"));
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].body, R"({"a":1})");
    EXPECT_EQ(requests[1].header("Content-Length"), "7");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
}

// A proxy named by the environment carries the request, unless the exchange goes straight to
// the peer.
TEST_F(HttpTransportTest, AProxyOfTheEnvironmentIsPassedByWhenAsked)
{
    FakeHttpServer peer;
    FakeHttpServer proxy;
    const test::ProxyInEnvironment environment(proxy.baseUrl());
    HttpTransport http;
    for (const bool noProxy : {false, true}) {
        SCOPED_TRACE(noProxy);
        const std::size_t peerBefore = peer.requests().size(), proxyBefore = proxy.requests().size();
        HttpExchange x = post(peer.baseUrl() + "/x");
        x.noProxy = noProxy;
        ASSERT_TRUE(http.perform(x).answered);
        EXPECT_EQ(peer.requests().size(), peerBefore + (noProxy ? 1 : 0));
        EXPECT_EQ(proxy.requests().size(), proxyBefore + (noProxy ? 0 : 1));
    }
    ASSERT_EQ(proxy.requests().size(), 1u);
    EXPECT_EQ(proxy.requests()[0].target, peer.baseUrl() + "/x");
}
