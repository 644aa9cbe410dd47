#include "framework/trelm/Criptografia.h"

#include "platform/Settings.h"

#include <QList>
#include <QRandomGenerator>

#include <stdexcept>

namespace trelm {

namespace {
const char* const kSettingChave = "TRELM_CHAVE_CRIPTOGRAFIA";

QString hex2(int v)
{
    return QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}
} // namespace

QString ChaveFixaCriptografia()
{
    const auto v = platform::Settings::instance().value(kSettingChave);
    if (!v || v->empty())
        throw std::runtime_error(std::string("A configuração ") + kSettingChave
                                 + " (chave de criptografia) não foi informada.");
    return QString::fromStdString(*v);
}

namespace {
// A character the byte-wide chain cannot carry: the text then travels as its UTF-8 bytes, and
// the enciphered string ends in this mark (never a hexadecimal digit, so no stored string of the
// byte-wide form carries it).
const QChar kMarcaUtf8 = QLatin1Char('U');

bool CabeEmByte(const QString& texto)
{
    for (const QChar c : texto)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

template <typename Codigos>
QString Cifra(const Codigos& codigos, const QString& chaveCompleta, int inicio)
{
    QString r = hex2(inicio);
    int anterior = inicio;
    qsizetype k = 0;
    for (const auto c : codigos) {
        const int codigoChave = chaveCompleta.isEmpty() ? 0 : chaveCompleta[k].unicode();
        k = chaveCompleta.isEmpty() ? 0 : (k + 1) % chaveCompleta.size();
        const int v = ((anterior + static_cast<int>(c)) % 255) ^ codigoChave;
        r += hex2(v);
        anterior = v;
    }
    return r;
}
} // namespace

QString CriptografaTextoComInicio(const QString& texto, const QString& chaveCompleta, int inicio)
{
    // Texts within the first 255 characters keep the form stored keys were written in.
    if (CabeEmByte(texto)) {
        QList<char16_t> codigos;
        for (const QChar c : texto)
            codigos << c.unicode();
        return Cifra(codigos, chaveCompleta, inicio);
    }
    QList<unsigned char> bytes;
    for (const char b : texto.toUtf8())
        bytes << static_cast<unsigned char>(b);
    return Cifra(bytes, chaveCompleta, inicio) + kMarcaUtf8;
}

QString DecriptografaTexto(const QString& texto, const QString& chaveCompleta)
{
    if (texto.size() < 2)
        return {};
    int anterior = texto.left(2).toInt(nullptr, 16);
    const bool utf8 = texto.endsWith(kMarcaUtf8);
    QString r;
    QByteArray bytes;
    qsizetype k = 0;
    // Pairs are read while their position is before the end of the text.
    for (qsizetype pos = 2; pos + 1 < texto.size(); pos += 2) {
        const int par = texto.mid(pos, 2).toInt(nullptr, 16);
        const int codigoChave = chaveCompleta.isEmpty() ? 0 : chaveCompleta[k].unicode();
        k = chaveCompleta.isEmpty() ? 0 : (k + 1) % chaveCompleta.size();
        const int t = par ^ codigoChave;
        const int codigo = anterior < t ? t - anterior : t + 255 - anterior;
        if (utf8)
            bytes += static_cast<char>(codigo);
        else
            r += QChar(static_cast<char16_t>(codigo));
        anterior = par;
    }
    return utf8 ? QString::fromUtf8(bytes) : r;
}

QString CriptografaTexto(const QString& modo, const QString& texto, const QString& chave)
{
    if (modo == QLatin1String("E"))
        return CriptografaTextoComInicio(texto, chave + ChaveFixaCriptografia(),
                                         static_cast<int>(QRandomGenerator::global()->bounded(256)));
    if (modo == QLatin1String("D"))
        return DecriptografaTexto(texto, chave + ChaveFixaCriptografia());
    return {};
}

} // namespace trelm
