/*
 * Serves plain HTTP over bare sockets, one connection at a time on a background thread. The
 * constructor binds, listens and starts the loop, which hands each accepted connection to a
 * serving step that parses, records, asks the script for an answer, sends it and returns so that
 * the loop can close the socket. The script and the recorded requests are shared with the test's
 * thread under the inherited mutex.
 */
#pragma once

// A local plain-HTTP peer that reads each request whole, the body of a GET included (the library
// behind FakeHttpServer leaves a GET's body unread): one request per connection, recorded,
// answered as the test scripts it and closed.
//
// Header-only; shares the request and answer types of FakeHttpServer.

#include "tests/support/fakes/FakeHttpServer.h"

#include <poll.h>

#include <atomic>
#include <sstream>

namespace trelm::test {

class RawHttpPeer : public ScriptedPeer {
public:
    RawHttpPeer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 16) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("raw peer: could not listen");
        // Port 0 in the zeroed address let the kernel choose; getsockname wrote the chosen port
        // back.
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { loop(); });
    }
    ~RawHttpPeer()
    {
        // The flag must come before the join, or the loop never ends; the socket is closed last
        // because the loop still polls it.
        stopping_ = true;
        thread_.join();
        ::close(fd_);
    }
    RawHttpPeer(const RawHttpPeer&) = delete;
    RawHttpPeer& operator=(const RawHttpPeer&) = delete;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void loop()
    {
        while (!stopping_) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms limit lets the loop look at the stop flag again when no client comes.
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0)
                continue;
            serve(c);
            ::close(c);
        }
    }

    // What the client sent next, added to `data`; false when it went quiet or away.
    static bool receive(int c, std::string& data)
    {
        pollfd p{c, POLLIN, 0};
        if (::poll(&p, 1, 3000) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        data.append(buffer, std::size_t(n));
        return true;
    }

    void serve(int c)
    {
        std::string data;
        std::size_t fim;
        // One read may end mid-header or run into the body, so bytes gather until the blank line
        // is found.
        while ((fim = data.find("\r\n\r\n")) == std::string::npos)
            if (!receive(c, data))
                return;
        RecordedRequest r;
        std::istringstream cabecalho(data.substr(0, fim));
        std::string linha;
        std::getline(cabecalho, linha);
        std::istringstream pedido(linha);
        pedido >> r.method >> r.target;
        // "/a?x=1" gives "/a"; without a '?' find returns npos and the whole target is kept.
        r.path = r.target.substr(0, r.target.find('?'));
        while (std::getline(cabecalho, linha)) {
            if (!linha.empty() && linha.back() == '\r')
                linha.pop_back();
            const std::size_t doisPontos = linha.find(':');
            if (doisPontos == std::string::npos)
                continue;
            std::string valor = linha.substr(doisPontos + 1);
            valor.erase(0, valor.find_first_not_of(' '));
            r.headers.emplace(linha.substr(0, doisPontos), valor);
        }
        const std::size_t tamanho = r.hasHeader("Content-Length") ? std::stoul(r.header("Content-Length")) : 0;
        // Body bytes that arrived with the headers start after the four-byte separator; the loop
        // reads only what is still owed.
        r.body = data.substr(fim + 4);
        while (r.body.size() < tamanho)
            if (!receive(c, r.body))
                return;
        FakeAnswer a;
        {
            // The script runs with the mutex held, so it must not call requests() or answerWith(),
            // which lock it too.
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
            if (script_)
                a = script_(r);
        }
        std::string resposta = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nConnection: close\r\nContent-Length: "
                               + std::to_string(a.body.size()) + "\r\n";
        if (!a.body.empty())
            resposta += "Content-Type: " + a.contentType + "\r\n";
        for (const auto& [nome, valor] : a.headers)
            resposta += nome + ": " + valor + "\r\n";
        resposta += "\r\n" + a.body;
        // send may take only part of the answer; MSG_NOSIGNAL turns a departed client into an
        // error instead of SIGPIPE.
        for (std::size_t enviado = 0; enviado < resposta.size();) {
            const ssize_t n = ::send(c, resposta.data() + enviado, resposta.size() - enviado, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            enviado += std::size_t(n);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace trelm::test
