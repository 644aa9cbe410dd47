// The order e-mail against a local SMTP peer (plain): recipient, subject, body and the PDF; the
// failure messages; the remembered password only in the company's settings; the password cipher.

#include "platform/Settings.h"
#include "platform/mail/SendMail.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"

#include <QDir>
#include <QToolButton>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

using namespace trelm;

namespace {

// An SMTP peer on the loopback for one session: accepts or refuses the recipient and records
// the commands and the message.
class FakeSmtp {
public:
    // Opens the listening socket and starts the session thread. The address is zero-initialised,
    // so the port is 0 and the system picks a free one. listen runs before the constructor
    // returns, so a client that connects at once waits in the queue even if the thread has not
    // reached accept yet.
    explicit FakeSmtp(bool aceita) : aceita_(aceita)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // getsockname reads the size of the buffer from n and writes the real length back. The
        // call is what reveals the port that bind chose.
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        porta_ = ntohs(a.sin_port);
        ::listen(fd_, 1);
        // The thread starts last, once the descriptor and port are set. m_ and log_ are declared
        // after thread_, but they are already constructed when the constructor body runs.
        thread_ = std::thread([this] { atende(); });
    }
    // shutdown wakes a thread still blocked in accept, so join can return even when no client ever
    // connected. A session in progress ends when the client quits or closes its side.
    ~FakeSmtp()
    {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    int porta() const { return porta_; }
    // Returns a copy taken under the lock, because the session thread may still be appending.
    // Bytes are logged before they are answered, so whatever the client got a reply to is in the
    // copy.
    std::string conversa()
    {
        std::lock_guard<std::mutex> l(m_);
        return log_;
    }

private:
    // MSG_NOSIGNAL keeps a client that has already hung up from raising SIGPIPE, which would end
    // the whole test process.
    void envia(int c, const std::string& s) { ::send(c, s.data(), s.size(), MSG_NOSIGNAL); }
    // Serves one connection and then ends. The outer loop receives bytes; the inner one consumes
    // as many complete lines or messages as the buffer holds. The flag dados switches between
    // reading commands and reading the message body.
    void atende()
    {
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0)
            return;
        envia(c, "220 fake ESMTP\r\n");
        // TCP keeps no line boundaries, so incomplete input stays here until the next recv. With
        // "EHLO x\r\nMAIL" the line has 6 characters, 8 are erased and "MAIL" waits for its
        // remainder.
        std::string buffer;
        bool dados = false;
        char b[4096];
        for (;;) {
            const ssize_t n = ::recv(c, b, sizeof b, 0);
            if (n <= 0)
                break;
            buffer.append(b, std::size_t(n));
            {
                std::lock_guard<std::mutex> l(m_);
                log_.append(b, std::size_t(n));
            }
            for (;;) {
                if (dados) {
                    // The body ends at a line holding a single dot. The marker is 5 bytes long,
                    // and it is erased with the body so that the next command starts at the front
                    // of the buffer.
                    const auto fim = buffer.find("\r\n.\r\n");
                    if (fim == std::string::npos)
                        break;
                    buffer.erase(0, fim + 5);
                    dados = false;
                    envia(c, "250 queued\r\n");
                    continue;
                }
                const auto fim = buffer.find("\r\n");
                if (fim == std::string::npos)
                    break;
                const std::string linha = buffer.substr(0, fim);
                buffer.erase(0, fim + 2);
                // rfind with position 0 tests for a prefix. The reply to EHLO offers neither
                // STARTTLS nor AUTH, which suits the plain, unauthenticated settings written by
                // configura.
                if (linha.rfind("EHLO", 0) == 0)
                    envia(c, "250-fake\r\n250 8BITMIME\r\n");
                else if (linha.rfind("RCPT", 0) == 0)
                    envia(c, aceita_ ? "250 ok\r\n" : "550 no such user\r\n");
                else if (linha == "DATA") {
                    envia(c, "354 go\r\n");
                    dados = true;
                } else if (linha == "QUIT") {
                    envia(c, "221 bye\r\n");
                    ::close(c);
                    // The connection is closed just above, so the function must return here and
                    // not fall through to the second close after the loop.
                    return;
                } else
                    envia(c, "250 ok\r\n");
            }
        }
        ::close(c);
    }

    bool aceita_;
    int fd_ = -1;
    int porta_ = 0;
    std::thread thread_;
    // Guards log_, which the test thread reads while the session thread writes. aceita_, fd_ and
    // porta_ are set before the thread starts.
    std::mutex m_;
    std::string log_;
};

TEST(SendMailCipher, RoundTripOtherKeyAndGarbage)
{
    auto& s = platform::Settings::instance();
    s.setOverride("TRELM_MAIL_KEY", "chave-da-instalacao");
    const QString c = mail::Encrypt(QString::fromUtf8("s3nh@-ção"));
    EXPECT_FALSE(c.contains("s3nh"));
    EXPECT_NE(c, mail::Encrypt(QString::fromUtf8("s3nh@-ção"))); // a fresh nonce each time
    EXPECT_EQ(mail::Decrypt(c), QString::fromUtf8("s3nh@-ção"));
    // Text that Encrypt did not produce must decrypt to an empty string, without an exception and
    // without returning rubbish as a password.
    for (const char* lixo : {"", "abc", "texto antigo da biblioteca", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})
        EXPECT_TRUE(mail::Decrypt(QString::fromUtf8(lixo)).isEmpty()) << lixo;
    // The same ciphertext under another key must be rejected as a whole, not turned into different
    // text.
    s.setOverride("TRELM_MAIL_KEY", "outra-chave");
    EXPECT_TRUE(mail::Decrypt(c).isEmpty());
    s.setOverride("TRELM_MAIL_KEY", "");
    EXPECT_TRUE(mail::Encrypt("senha").isEmpty()); // no key, nothing remembered
    // Settings is one instance for the process, so an override left behind would change the key
    // for tests that run later.
    s.clearOverrides();
}

class EnvioOrdemCompraTest : public test::OrdemCompraTestBase {
protected:
    // Sending writes the order PDF into the current directory. Removing a file that does not exist
    // merely returns false, so this also suits tests that never produced one.
    void TearDown() override
    {
        QFile::remove(QDir::current().filePath("ORDEM_COMPRA.PDF"));
        OrdemCompraTestBase::TearDown();
    }
    // Points company 1 at the fake peer without SSL or login, and gives the owner of order 3000 an
    // address. A null emailPecuarista is written as SQL null. The password flag starts at 1 with a
    // stored password, so that a test can see whether sending clears them or leaves them alone.
    void configura(int porta, const char* emailPecuarista = "pecuarista@example.com")
    {
        db().adminExec("update trelm_fis.empresa set smtp = '127.0.0.1', porta = " + std::to_string(porta) +
                       ", possui_conexao_segura_ssl = 0, utiliza_autenticacao_servidor = 0,"
                       " gravar_senha_autenticacao = 1, senha_autenticacao = 'xyz', e_mail_comprador = 'compras@example.com'"
                       " where codigo_empresa = 1;"
                       "update trelm_ven.entidade set e_mail = " +
                       (emailPecuarista ? "'" + std::string(emailPecuarista) + "'" : std::string("null")) +
                       " where id_entidade = (select id_entidade_proprietario from trelm_pec.ordem_compra_gado"
                       " where id_ordem_compra_gado = 3000)");
    }
};

TEST_F(EnvioOrdemCompraTest, SendsTheOrderPdfToTheRancherAndForgetsThePassword)
{
    FakeSmtp smtp(true);
    configura(smtp.porta());
    ordem(3000);
    {
        test::ScriptedDialogs d;
        d.yes("Deseja enviar a Ordem de Compra 3000 por e-mail ao Fornecedor?");
        lista().B_Enviar->click();
    }
    const std::string c = smtp.conversa();
    EXPECT_NE(c.find("MAIL FROM:<compras@example.com>"), std::string::npos);
    EXPECT_NE(c.find("RCPT TO:<pecuarista@example.com>"), std::string::npos);
    // The subject contains an accented letter, so it travels as a base64 encoded word in UTF-8.
    // The search encodes the expected text the same way and leaves out the closing mark.
    EXPECT_NE(c.find("Subject: =?UTF-8?B?" + QString::fromUtf8("Referente à Ordem de Compra 3000").toUtf8().toBase64().toStdString()),
              std::string::npos);
    EXPECT_NE(c.find("Prezado Fornecedor"), std::string::npos);
    EXPECT_NE(c.find("ORDEM_COMPRA.PDF"), std::string::npos);
    EXPECT_NE(c.find("JVBER"), std::string::npos); // "%PDF" in base64
    // No login asked: nothing remembered.
    EXPECT_EQ(valor("select gravar_senha_autenticacao || '|' || coalesce(senha_autenticacao, '-') from trelm_fis.empresa"
                    " where codigo_empresa = 1"),
              "0|-");
}

TEST_F(EnvioOrdemCompraTest, FailuresStopWithTheirMessages)
{
    // This peer answers 550 to RCPT, so the failure occurs in the middle of the SMTP session and
    // not on connecting.
    FakeSmtp recusa(false);
    configura(recusa.porta());
    ordem(3000);
    {
        test::ScriptedDialogs d;
        d.yes("Deseja enviar");
        // One refused recipient leads to both messages, in this order.
        d.ok("Problemas no envio do e-mail...").ok("Problemas no envio do e-mail do fornecedor ...");
        lista().B_Enviar->click();
    }
    // The stored password is cleared by a successful send, as the previous test shows; a failed
    // one must leave it untouched.
    EXPECT_EQ(valor("select senha_autenticacao from trelm_fis.empresa where codigo_empresa = 1"), "xyz");
    // The peer's single session is already used up. The next two cases do not need it, because a
    // missing address stops the sending before any connection.
    configura(recusa.porta(), nullptr);
    {
        test::ScriptedDialogs d;
        d.yes("Deseja enviar");
        d.ok(QString::fromUtf8("É necessário configurar o mail do fornecedor "));
        lista().B_Enviar->click();
    }
    // The rancher's address is still null as well, so getting the buyer's message shows that the
    // sender is checked before the recipient.
    db().adminExec("update trelm_fis.empresa set e_mail_comprador = null where codigo_empresa = 1");
    {
        test::ScriptedDialogs d;
        d.yes("Deseja enviar");
        d.ok(QString::fromUtf8("É necessário configurar o mail do comprador."));
        lista().B_Enviar->click();
    }
}

} // namespace
