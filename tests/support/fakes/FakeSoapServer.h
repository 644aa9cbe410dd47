#pragma once

// A local fake SOAP 1.1 peer for tests, on FakeHttpServer: answers each request with the
// envelope canned for its SOAPAction (quotes around the action taken off), and keeps every
// request. An action with nothing canned gets a soap:Client fault with HTTP 500.
//
// Header-only: link trelm_test_fakes (Fakes.cmake beside this file).

#include "FakeHttpServer.h"

#include <map>
#include <string>

namespace trelm::test {

class FakeSoapServer {
public:
    struct Request {
        std::string soapAction; // without its quotes
        std::string contentType;
        std::string body;
    };

    FakeSoapServer()
    {
        http_.answerWith([this](const RecordedRequest& r) {
            std::lock_guard lock(mutex_);
            const auto it = canned_.find(action(r));
            if (it != canned_.end())
                return it->second;
            FakeAnswer a;
            a.status = 500;
            a.contentType = "text/xml; charset=utf-8";
            a.body = fault("soap:Client", "Ação SOAP desconhecida: " + action(r));
            return a;
        });
    }

    std::string url() const { return http_.baseUrl() + "/Servico.svc"; }

    // The answer to every request whose SOAPAction is `soapAction`: an envelope (or anything,
    // to test a broken peer) with its HTTP status.
    void respond(const std::string& soapAction, std::string body, int status = 200)
    {
        FakeAnswer a;
        a.status = status;
        a.contentType = "text/xml; charset=utf-8";
        a.body = std::move(body);
        std::lock_guard lock(mutex_);
        canned_[soapAction] = std::move(a);
    }

    // An envelope whose body holds `content` (the response element, written whole).
    static std::string envelope(const std::string& content)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
               "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
               + content + "</s:Body></s:Envelope>";
    }
    static std::string fault(const std::string& code, const std::string& text)
    {
        return envelope("<s:Fault><faultcode xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">" + code
                        + "</faultcode><faultstring xml:lang=\"pt-BR\">" + text + "</faultstring></s:Fault>");
    }

    std::vector<Request> requests() const
    {
        std::vector<Request> r;
        for (const RecordedRequest& x : http_.requests())
            r.push_back({action(x), x.header("Content-Type"), x.body});
        return r;
    }

private:
    static std::string action(const RecordedRequest& r)
    {
        std::string a = r.header("SOAPAction");
        if (a.size() >= 2 && a.front() == '"' && a.back() == '"')
            a = a.substr(1, a.size() - 2);
        return a;
    }

    FakeHttpServer http_;
    mutable std::mutex mutex_;
    std::map<std::string, FakeAnswer> canned_;
};

} // namespace trelm::test
