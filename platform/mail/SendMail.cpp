/*
 * Sends one mail through libcurl and enciphers mail passwords with OpenSSL. Enviar checks the
 * required fields, sets up the connection, builds envelope, headers and MIME body in that order,
 * runs the transfer and then releases what the handle referred to. Encrypt and Decrypt mirror each
 * other: both take their key from chave and must agree on a 12-byte nonce in front and a 16-byte
 * tag at the end, so a change to one layout makes texts already stored unreadable.
 */
#include "platform/mail/SendMail.h"

#include "platform/Settings.h"

#include <QByteArray>
#include <QFileInfo>

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>

namespace trelm::mail {

namespace {

// Empty when the installation has no key: then nothing is enciphered nor deciphered, rather
// than a key everyone knows.
QByteArray chave()
{
    const std::string s = platform::Settings::instance().value("TRELM_MAIL_KEY", std::string());
    if (s.empty())
        return {};
    QByteArray k(SHA256_DIGEST_LENGTH, '\0');
    // Hashing turns a setting of any length into exactly the 32 bytes that AES-256 takes.
    SHA256(reinterpret_cast<const unsigned char*>(s.data()), s.size(), reinterpret_cast<unsigned char*>(k.data()));
    return k;
}

// Frees the cipher context on the early returns too.
struct Ctx {
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    ~Ctx() { EVP_CIPHER_CTX_free(c); }
};

// Base64 keeps the line in ASCII: the subject "Olá" becomes "Subject: =?UTF-8?B?T2zDoQ==?=".
QByteArray cabecalho(const QString& nome, const QString& valor)
{
    // Header values in UTF-8 as encoded words, so accents survive any server.
    return nome.toLatin1() + ": =?UTF-8?B?" + valor.toUtf8().toBase64() + "?=";
}

// The same bracketed form serves the SMTP envelope and the From and To headers.
QByteArray endereco(const QString& e) { return "<" + e.trimmed().toUtf8() + ">"; }

} // namespace

QString Encrypt(const QString& texto)
{
    const QByteArray k = chave();
    if (texto.isEmpty() || k.isEmpty())
        return {};
    // GCM must not see the same nonce twice under one key, so each call draws a new one; the same
    // password therefore enciphers differently each time. The nonce is no secret and travels in
    // front of the cipher text.
    QByteArray nonce(12, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), nonce.size()) != 1)
        return {};
    const QByteArray claro = texto.toUtf8();
    // GCM writes as many bytes as it reads; the 16 extra are headroom that the resize below cuts
    // off again.
    QByteArray saida(claro.size() + 16, '\0');
    QByteArray tag(16, '\0');
    Ctx ctx;
    int n = 0, m = 0;
    // The tag exists only after the final step, so the order of this chain matters; the first call
    // that fails ends it with an empty result.
    if (EVP_EncryptInit_ex(ctx.c, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(k.constData()),
                           reinterpret_cast<const unsigned char*>(nonce.constData())) != 1 ||
        EVP_EncryptUpdate(ctx.c, reinterpret_cast<unsigned char*>(saida.data()), &n,
                          reinterpret_cast<const unsigned char*>(claro.constData()), claro.size()) != 1 ||
        EVP_EncryptFinal_ex(ctx.c, reinterpret_cast<unsigned char*>(saida.data()) + n, &m) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.c, EVP_CTRL_GCM_GET_TAG, 16, tag.data()) != 1)
        return {};
    saida.resize(n + m);
    return QString::fromLatin1((nonce + saida + tag).toBase64());
}

QString Decrypt(const QString& cifrado)
{
    const QByteArray dados = QByteArray::fromBase64(cifrado.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The shortest valid input has 29 bytes: nonce 12, one byte of cipher text, tag 16. With 33
    // bytes, the middle part below is 33 - 28 = 5 bytes from offset 12. Malformed base64 decodes
    // to nothing and stops here as well.
    if (dados.size() < 12 + 16 + 1)
        return {};
    const QByteArray k = chave();
    if (k.isEmpty())
        return {};
    const QByteArray nonce = dados.left(12);
    QByteArray tag = dados.right(16);
    const QByteArray corpo = dados.mid(12, dados.size() - 28);
    QByteArray claro(corpo.size() + 16, '\0');
    Ctx ctx;
    int n = 0, m = 0;
    // What the update step writes is not yet authenticated. The final step compares the tag, which
    // must be set before it, and on a mismatch nothing of claro is returned.
    if (EVP_DecryptInit_ex(ctx.c, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(k.constData()),
                           reinterpret_cast<const unsigned char*>(nonce.constData())) != 1 ||
        EVP_DecryptUpdate(ctx.c, reinterpret_cast<unsigned char*>(claro.data()), &n,
                          reinterpret_cast<const unsigned char*>(corpo.constData()), corpo.size()) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.c, EVP_CTRL_GCM_SET_TAG, 16, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.c, reinterpret_cast<unsigned char*>(claro.data()) + n, &m) != 1)
        return {};
    claro.resize(n + m);
    return QString::fromUtf8(claro);
}

int Enviar(const QString& /*hostPop3*/, const QString& /*portaPop3*/, const QString& /*usuarioPop3*/,
           const QString& hostSmtp, const QString& portaSmtp, const QString& usuarioSmtp, const QString& senha,
           const QString& remetente, const QString& copia, const QString& destinatario, const QString& assunto,
           const QString& anexo, const QString& corpo, int autenticacao, int conexaoSegura, const QString& tipoConteudo,
           int /*prioridade*/, int /*confirmacaoLeitura*/, QString* erro)
{
    // Returns 0 so that a failing path can report and leave in one statement; erro may be null
    // when the caller wants no text.
    auto falha = [erro](const QString& texto) {
        if (erro)
            *erro = texto;
        return 0;
    };
    if (hostSmtp.trimmed().isEmpty() || destinatario.trimmed().isEmpty() || remetente.trimmed().isEmpty())
        return falha(QString::fromUtf8("Servidor, remetente ou destinatário não informado."));
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return falha(QString::fromUtf8("Não foi possível iniciar o cliente de e-mail."));
    CURL* c = curl.get();
    const QString porta = portaSmtp.trimmed().isEmpty() ? QStringLiteral("25") : portaSmtp.trimmed();
    const bool implicito = porta == QLatin1String("465");
    const QByteArray url = (implicito ? QByteArray("smtps://") : QByteArray("smtp://")) + hostSmtp.trimmed().toUtf8() +
                           ":" + porta.toUtf8();
    char detalhe[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detalhe);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 15000L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 120000L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = QByteArray::fromStdString(platform::Settings::instance().value("TRELM_HTTP_CA_FILE", std::string()));
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, instead of going
    // on in plain text. Port 587 with autenticacao 1 is upgraded even if conexaoSegura is 0; on
    // 465 TLS is there from the first byte.
    if (!implicito && (conexaoSegura == 1 || autenticacao == 1))
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    const QByteArray usuario = usuarioSmtp.trimmed().toUtf8();
    const QByteArray palavra = senha.toUtf8();
    if (autenticacao == 1) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, palavra.constData());
    }
    const QByteArray de = endereco(remetente);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    // curl_slist_append copies the string but the handle merely refers to the list, so it is freed
    // after the transfer.
    curl_slist* para = nullptr;
    const QByteArray destino = endereco(destinatario);
    para = curl_slist_append(para, destino.constData());
    const QByteArray comCopia = endereco(copia);
    if (!copia.trimmed().isEmpty())
        para = curl_slist_append(para, comCopia.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, para);

    curl_slist* cabecalhos = nullptr;
    const QByteArray hFrom = "From: " + de;
    const QByteArray hTo = "To: " + destino;
    const QByteArray hSubject = cabecalho(QStringLiteral("Subject"), assunto);
    for (const QByteArray* h : {&hFrom, &hTo, &hSubject})
        cabecalhos = curl_slist_append(cabecalhos, h->constData());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos);

    // The handle refers to this tree as well: it is freed by hand after the transfer, and on the
    // early exit for an unreadable attachment.
    curl_mime* mime = curl_mime_init(c);
    curl_mimepart* texto = curl_mime_addpart(mime);
    const QByteArray conteudo = corpo.toUtf8();
    curl_mime_data(texto, conteudo.constData(), size_t(conteudo.size()));
    // The charset is added here, so tipoConteudo has to be a bare type: "text/html" becomes
    // "text/html; charset=UTF-8".
    const QByteArray tipo = (tipoConteudo.trimmed().isEmpty() ? QStringLiteral("text/plain") : tipoConteudo.trimmed()).toUtf8() +
                            "; charset=UTF-8";
    curl_mime_type(texto, tipo.constData());
    const QByteArray arquivo = QFileInfo(anexo).absoluteFilePath().toUtf8();
    if (!anexo.trimmed().isEmpty()) {
        curl_mimepart* parte = curl_mime_addpart(mime);
        // An unreadable file is noticed here, before any connection is made.
        if (curl_mime_filedata(parte, arquivo.constData()) != CURLE_OK) {
            curl_mime_free(mime);
            curl_slist_free_all(cabecalhos);
            curl_slist_free_all(para);
            return falha(QString::fromUtf8("Anexo não encontrado: ") + anexo);
        }
        curl_mime_type(parte, "application/pdf");
        // SMTP carries lines of text, so the binary file is encoded.
        curl_mime_encoder(parte, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
    const CURLcode rc = curl_easy_perform(c);
    curl_mime_free(mime);
    curl_slist_free_all(cabecalhos);
    curl_slist_free_all(para);
    if (rc != CURLE_OK)
        return falha(QString::fromUtf8(detalhe[0] ? detalhe : curl_easy_strerror(rc)));
    return 1;
}

} // namespace trelm::mail
