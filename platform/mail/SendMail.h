#pragma once
// The mail library the purchase windows send with: one message with one attached file over SMTP,
// and the cipher of the remembered mail passwords.
//
// Enviar's eighteen arguments keep the order the windows pass them in. It speaks SMTP through
// libcurl: "smtps://" on port 465, otherwise plain SMTP upgraded with STARTTLS when the secure
// connection is asked for, or when the server asks for a login (a password never crosses the
// wire in the clear); the server's certificate is verified (TRELM_HTTP_CA_FILE names an extra
// authority). Returns 1 when the server accepted the message, 0 otherwise (`erro` gets why).
//
// Encrypt/Decrypt: AES-256-GCM keyed by the installation setting TRELM_MAIL_KEY (any text; its
// SHA-256 is the key), stored as base64 of nonce, cipher text and tag. A text that does not
// decipher (another key, an older format, tampering) gives an empty text: no stored password.
// Without TRELM_MAIL_KEY nothing is enciphered (an empty text): no password is remembered.

#include <QString>

namespace trelm::mail {

int Enviar(const QString& hostPop3, const QString& portaPop3, const QString& usuarioPop3, const QString& hostSmtp,
           const QString& portaSmtp, const QString& usuarioSmtp, const QString& senha, const QString& remetente,
           const QString& copia, const QString& destinatario, const QString& assunto, const QString& anexo,
           const QString& corpo, int autenticacao, int conexaoSegura, const QString& tipoConteudo, int prioridade,
           int confirmacaoLeitura, QString* erro = nullptr);

QString Encrypt(const QString& texto);
QString Decrypt(const QString& cifrado);

} // namespace trelm::mail
