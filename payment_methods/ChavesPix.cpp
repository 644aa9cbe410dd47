#include "payment_methods/ChavesPix.h"

namespace trelm::payment_methods {

int TamanhoMaximoChave(const QString& tipo)
{
    if (tipo == tipos_chave::Telefone || tipo == tipos_chave::CpfCnpj)
        return 14;
    if (tipo == tipos_chave::Email)
        return 77;
    return 40;
}

bool TeclaAceitaNaChave(const QString& tipo, QChar tecla)
{
    if (tipo != tipos_chave::Telefone && tipo != tipos_chave::CpfCnpj)
        return true;
    return tecla == QChar(u'\b') || (tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9'));
}

std::optional<QString> PrefixoTelefone(const QString& tipo, const QString& chave)
{
    if (tipo != tipos_chave::Telefone || chave.size() != 1 || !chave.at(0).isDigit())
        return std::nullopt;
    return QStringLiteral("+55") + chave;
}

SaidaChave VerificaSaidaChave(const QString& tipo, const QString& chave)
{
    const QString aparada = chave.trimmed();
    if (tipo == tipos_chave::Email && !aparada.isEmpty() && !aparada.contains(QLatin1Char('@')))
        return {kErroChaveEmail, chave};
    if (tipo == tipos_chave::CpfCnpj && !aparada.isEmpty() && aparada.size() != 11 && aparada.size() != 14)
        return {kErroChaveCpfCnpj, chave};
    return {QString(), chave.toUpper()};
}

} // namespace trelm::payment_methods
