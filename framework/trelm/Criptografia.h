#pragma once
// The module's own reversible text cipher. Texts stored by the bank-slip settings depend on its
// exact algorithm, so it must never change for the texts it has always carried (characters up to
// U+00FF); a text with any other character is enciphered as its UTF-8 bytes and marked so.

#include <QString>

namespace trelm {

// The fixed part of the cipher's key: an installation setting, the same for enciphering and
// deciphering. Throws std::runtime_error when the setting is missing.
QString ChaveFixaCriptografia();

// modo "E" enciphers, "D" deciphers (upper case only); any other mode gives an empty text.
// The key is chave followed by the fixed key text.
QString CriptografaTexto(const QString& modo, const QString& texto, const QString& chave);

// Enciphering with a given start value (0 to 255) in place of a random one; for tests.
QString CriptografaTextoComInicio(const QString& texto, const QString& chaveCompleta, int inicio);
QString DecriptografaTexto(const QString& texto, const QString& chaveCompleta);

} // namespace trelm
