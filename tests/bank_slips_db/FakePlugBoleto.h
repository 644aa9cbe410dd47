#pragma once
// A local fake of the bank-slip service on FakeHttpServer: registers slips posted to the batch
// path (one idintegracao each, "SALVO"), lists slips by their ids, answers print requests with a
// protocol and serves the protocol's PDF. A test may script the answer of a path (status and
// body) and the situation of a slip; every request is recorded.

#include "platform/Settings.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

namespace trelm::test {

class FakePlugBoleto {
public:
    FakePlugBoleto()
    {
        http_.answerWith([this](const RecordedRequest& r) { return serve(r); });
    }

    std::string baseUrl() const { return http_.baseUrl(); }
    std::vector<RecordedRequest> requests() const { return http_.requests(); }

    // The next answers of a path ("POST /api/v1/boletos/lote"), in order; then the usual ones.
    void script(const std::string& chave, int status, std::string body)
    {
        std::lock_guard l(m_);
        scripts_[chave].push_back({status, std::move(body)});
    }
    void situacao(const std::string& id, const std::string& s)
    {
        std::lock_guard l(m_);
        situacoes_[id] = s;
    }
    std::string pdf = "%PDF-1.4 lote de boletos";

private:
    FakeAnswer serve(const RecordedRequest& r)
    {
        std::lock_guard l(m_);
        const std::string chave = r.method + " " + r.path;
        auto s = scripts_.find(chave);
        if (s != scripts_.end() && !s->second.empty()) {
            FakeAnswer a{s->second.front().first, s->second.front().second};
            s->second.erase(s->second.begin());
            return a;
        }
        if (chave == "POST /api/v1/boletos/lote") {
            const std::string id = "PB" + std::to_string(++proximo_);
            situacoes_[id] = "SALVO";
            return {200, R"({"_status":"sucesso","_mensagem":"","_dados":{"_sucesso":[{"idintegracao":")" + id +
                             R"(","situacao":"SALVO"}],"_falha":[]}})"};
        }
        if (chave == "GET /api/v1/boletos") {
            const std::string alvo = r.target.substr(r.target.find('=') + 1);
            std::stringstream lista(alvo);
            std::string id;
            std::string dados;
            while (std::getline(lista, id, ',')) {
                auto it = situacoes_.find(id);
                if (it == situacoes_.end())
                    continue;
                dados += (dados.empty() ? "" : ",") + std::string(R"({"idintegracao":")") + id + R"(","situacao":")" + it->second +
                         R"(","motivo":"Nosso número inválido para a carteira"})";
            }
            return {200, R"({"_status":"sucesso","_dados":[)" + dados + "]}"};
        }
        if (chave == "POST /api/v1/boletos/impressao/lote")
            return {200, R"({"_status":"sucesso","_dados":{"situacao":"PROCESSANDO","protocolo":"PROT)" + std::to_string(++protocolo_) + R"("}})"};
        if (r.method == "GET" && r.path.rfind("/api/v1/boletos/impressao/lote/", 0) == 0)
            return {200, pdf, "application/pdf"};
        return {404, R"({"_status":"erro"})"};
    }

    FakeHttpServer http_;
    mutable std::mutex m_;
    std::map<std::string, std::vector<std::pair<int, std::string>>> scripts_;
    std::map<std::string, std::string> situacoes_;
    int proximo_ = 0;
    int protocolo_ = 0;
};

// The client's settings pointing at the fake, with a token.
inline void ConfiguraPlugBoleto(const FakePlugBoleto& fake, const std::string& token = "0123456789abcdef0123456789abcdef")
{
    auto& s = platform::Settings::instance();
    s.setOverride("UrlBasePlugBoleto", fake.baseUrl());
    s.setOverride("UrlImpressaoPlugBoleto", fake.baseUrl());
    s.setOverride("CnpjSoftwareHousePlugBoleto", "11222333000144");
    s.setOverride("CnpjCedentePlugBoleto", "99888777000166");
    s.setOverride("TokenPlugBoleto", token);
}

} // namespace trelm::test
