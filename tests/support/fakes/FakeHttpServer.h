#pragma once

// A local fake HTTP(S) peer for tests: listens on 127.0.0.1 on a free port, records every request
// and answers as the test scripts it (status, body, delay). HTTPS uses the test certificates
// beside this file: "Trusted" is signed by the test authority (caFile()) for 127.0.0.1, the
// other two must be refused by a client that verifies its peer.
//
// Header-only: a test program includes it and links trelm_test_fakes (Fakes.cmake beside it).

#include <httplib.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace trelm::test {

// The folder of the test certificates (FakeCerts.cpp).
std::string fakeCertDir();

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers; // names compared without regard to case
    std::string target;       // the request line's target as sent: path and query, still encoded

    std::string header(const std::string& name) const
    {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    bool hasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
};

struct FakeAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::chrono::milliseconds delay{0}; // wait before answering (a slow peer)
    std::vector<std::pair<std::string, std::string>> headers;
};

// What a fake peer keeps: the test's script of answers and the requests it answered.
class ScriptedPeer {
public:
    // An answer made for each request.
    void answerWith(std::function<FakeAnswer(const RecordedRequest&)> script)
    {
        std::lock_guard lock(mutex_);
        script_ = std::move(script);
    }

    std::vector<RecordedRequest> requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

protected:
    mutable std::mutex mutex_;
    std::function<FakeAnswer(const RecordedRequest&)> script_;
    std::vector<RecordedRequest> requests_;
};

class FakeHttpServer : public ScriptedPeer {
public:
    enum class Tls { None, Trusted, WrongHost, SelfSigned };

    // `port` 0 takes a free port; another binds that loopback port (a program other tools reach).
    explicit FakeHttpServer(Tls tls = Tls::None, int port = 0) : tls_(tls)
    {
        switch (tls) {
        case Tls::None: server_ = std::make_unique<httplib::Server>(); break;
        case Tls::Trusted: server_ = makeTls("server"); break;
        case Tls::WrongHost: server_ = makeTls("wronghost"); break;
        case Tls::SelfSigned: server_ = makeTls("rogue"); break;
        }
        if (!server_->is_valid())
            throw std::runtime_error("fake peer: could not load its certificate");
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); };
        const std::string any = ".*";
        server_->Get(any, handler);
        // A POST's body is read whole by the fake itself: the library refuses url-encoded forms
        // over 8 KB before any handler sees them, and real peers take larger ones.
        server_->Post(any, [this](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& leitor) {
            httplib::Request completo = req;
            completo.body.clear();
            const auto junta = [&completo](const char* dados, size_t tamanho) {
                completo.body.append(dados, tamanho);
                return true;
            };
            if (req.is_multipart_form_data()) {
                // A multipart form is recorded part by part, CRLF between them: 'name="..."
                // [; filename="..."][CRLF Content-Type: ...] CRLF CRLF content'.
                leitor(
                    [&completo](const httplib::MultipartFormData& parte) {
                        if (!completo.body.empty())
                            completo.body += "\r\n";
                        completo.body += "name=\"" + parte.name + "\"";
                        if (!parte.filename.empty())
                            completo.body += "; filename=\"" + parte.filename + "\"";
                        if (!parte.content_type.empty())
                            completo.body += "\r\nContent-Type: " + parte.content_type;
                        completo.body += "\r\n\r\n";
                        return true;
                    },
                    junta);
            } else {
                leitor(junta);
            }
            serve(completo, res);
        });
        server_->Put(any, handler);
        server_->Delete(any, handler);
        server_->Patch(any, handler);
        if (port > 0)
            port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
        else
            port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0)
            throw std::runtime_error("fake peer: no free port");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 500 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    ~FakeHttpServer()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_->stop();
        if (thread_.joinable())
            thread_.join();
    }

    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    int port() const { return port_; }
    std::string baseUrl() const
    {
        return std::string(tls_ == Tls::None ? "http" : "https") + "://127.0.0.1:" + std::to_string(port_);
    }

    // The same answer to every request from now on.
    void answer(FakeAnswer a)
    {
        std::lock_guard lock(mutex_);
        script_ = [a](const RecordedRequest&) { return a; };
    }
    void answer(int status, std::string body)
    {
        FakeAnswer a;
        a.status = status;
        a.body = std::move(body);
        answer(std::move(a));
    }
    static std::string certDir() { return fakeCertDir(); }
    // The test certificate authority that signed the "Trusted" and "WrongHost" certificates.
    static std::string caFile() { return certDir() + "ca.pem"; }

private:
    static std::unique_ptr<httplib::Server> makeTls(const std::string& name)
    {
        return std::make_unique<httplib::SSLServer>((certDir() + name + ".pem").c_str(),
                                                     (certDir() + name + ".key").c_str());
    }

    void serve(const httplib::Request& req, httplib::Response& res)
    {
        RecordedRequest r{req.method, req.path, req.body, req.headers, req.target};
        FakeAnswer a;
        {
            std::unique_lock lock(mutex_);
            requests_.push_back(r);
            a = script_ ? script_(r) : FakeAnswer{};
            if (a.delay.count() > 0)
                wake_.wait_for(lock, a.delay, [this] { return stopping_; });
        }
        res.status = a.status;
        for (const auto& [name, value] : a.headers)
            res.set_header(name, value);
        if (!a.body.empty())
            res.set_content(a.body, a.contentType.c_str());
    }

    Tls tls_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::condition_variable wake_;
    bool stopping_ = false;
};

// A loopback port that refuses connections while the object lives: the port is bound but not
// listening, so no other program can take it in the meantime.
class RefusedPort {
public:
    RefusedPort() : RefusedPort(false) {}
    ~RefusedPort()
    {
        for (int c : queued_)
            ::close(c);
        ::close(fd_);
    }
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

protected:
    // `silent`: the port listens but never accepts, and its queue is filled.
    explicit RefusedPort(bool silent)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
            || (silent && ::listen(fd_, 0) != 0) || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("refused port: could not bind");
        port_ = ntohs(addr.sin_port);
        for (int i = 0; silent && i < 3; ++i) {
            const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            (void)::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            queued_.push_back(c);
        }
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> queued_;
};

// A loopback port that takes no connection: it listens but never accepts and its queue is full, so
// a new connection waits for its handshake until the client's connect time-out.
class UnansweredPort : public RefusedPort {
public:
    UnansweredPort() : RefusedPort(true) {}
};

} // namespace trelm::test
