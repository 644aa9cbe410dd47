#pragma once
// The PIX key rules of a modality while the user types: the key's maximum length by its type,
// the keystroke filter (digits only for phone and CPF/CNPJ keys, a phone key starting with
// "+55"), and the check on leaving the key (an e-mail needs "@", a CPF/CNPJ key 11 or 14
// characters) that upper-cases what passes. The payment system's stricter key formats are not
// checked here.

#include <QChar>
#include <QString>

#include <optional>

namespace trelm::payment_methods {

// Key types as stored in TIPO_CHAVE.
namespace tipos_chave {
inline const QString Telefone = QStringLiteral("01");
inline const QString Email = QStringLiteral("02");
inline const QString CpfCnpj = QStringLiteral("03");
inline const QString Aleatoria = QStringLiteral("04");
inline const QString DadosBancarios = QStringLiteral("05");
} // namespace tipos_chave

inline const QString kErroChaveEmail = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
inline const QString kErroChaveCpfCnpj =
    QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");

// Telefone 14, E-mail 77, CPF/CNPJ 14, anything else (random key, bank data, none) 40.
int TamanhoMaximoChave(const QString& tipo);

// Whether a typed character reaches the key (backspace always does).
bool TeclaAceitaNaChave(const QString& tipo, QChar tecla);

// A phone key holding exactly one digit becomes "+55" and that digit before the next keystroke
// is applied; nullopt: the key stays as it is.
std::optional<QString> PrefixoTelefone(const QString& tipo, const QString& chave);

// Leaving the key: the error that keeps the user in it, or the key upper-cased.
struct SaidaChave {
    QString erro;  // empty: the key passes
    QString chave; // the key to store when it passes
};
SaidaChave VerificaSaidaChave(const QString& tipo, const QString& chave);

} // namespace trelm::payment_methods
