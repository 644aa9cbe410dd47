/*
 * Converts text between QString and the bytes of a connection's client encoding. The constructor
 * sorts the encoding name into a kind, and encode and decode branch on it: UTF-8 goes through Qt's
 * direct functions, WIN1252 through one table read in both directions, and other names through a
 * Qt converter opened by qtName_. Converters are created for each call, so conversion leaves the
 * object unchanged. The two directions differ on failure: encode throws at a character it cannot
 * represent, while decode has no error check.
 */
#include "platform/db/ClientEncoding.h"

#include "platform/db/DatabaseError.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace trelm::db {

namespace {

// WIN1252 bytes 0x80..0x9F; the five bytes the code page leaves free stand for the control
// characters of the same number, as in LATIN1.
constexpr char16_t kWin1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of a WIN1252 character, 0 when the code page has none.
unsigned char win1252Byte(char16_t c)
{
    // Outside 0x80..0x9F the byte and the character have the same number, so only that block needs
    // the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    // U+20AC is at index 0 and gives 0x80. U+0080 is not in the table, so it ends as 0, not found.
    for (int i = 0; i < 32; ++i)
        if (kWin1252High[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

// Qt's (ICU's) name for an encoding that PostgreSQL names otherwise.
QByteArray qtNameOf(const QByteArray& pg)
{
    static const struct {
        const char* pg;
        const char* qt;
    } kNames[] = {{"LATIN2", "ISO-8859-2"},   {"LATIN3", "ISO-8859-3"},  {"LATIN4", "ISO-8859-4"},
                  {"LATIN5", "ISO-8859-9"},   {"LATIN6", "ISO-8859-10"}, {"LATIN7", "ISO-8859-13"},
                  {"LATIN8", "ISO-8859-14"},  {"LATIN9", "ISO-8859-15"}, {"LATIN10", "ISO-8859-16"},
                  {"WIN866", "IBM866"},       {"KOI8R", "KOI8-R"},       {"KOI8U", "KOI8-U"},
                  {"SJIS", "Shift_JIS"},      {"UHC", "windows-949"}};
    for (const auto& n : kNames)
        if (pg == n.pg)
            return n.qt;
    // Comes after the table because WIN866 also starts with WIN but has its own entry; WIN1251
    // becomes windows-1251.
    if (pg.startsWith("WIN"))
        return "windows-" + pg.mid(3);
    QByteArray name = pg;
    name.replace('_', '-');
    return name;
}

// Half of a surrogate pair cannot be printed alone, so the message shows "?" and leaves the code
// point to identify the character. The number is padded to four digits: 0x416 reads U+0416.
DatabaseError notInEncoding(QChar c, char32_t code, const QByteArray& encoding)
{
    return DatabaseError(QStringLiteral("O caractere \"%1\" (U+%2) não existe na codificação %3 da conexão com o banco "
                                        "de dados.")
                             .arg(c.isSurrogate() ? QStringLiteral("?") : QString(c))
                             .arg(QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')),
                                  QString::fromLatin1(encoding)),
                         QStringLiteral("22P05"));
}

} // namespace

ClientEncoding::ClientEncoding(const QByteArray& pgName) : name_(pgName.toUpper())
{
    if (name_ == "UTF8" || name_ == "UNICODE" || name_ == "SQL_ASCII") {
        kind_ = Kind::Utf8;
    } else if (name_ == "LATIN1" || name_ == "ISO_8859_1") {
        kind_ = Kind::Latin1;
    } else if (name_ == "WIN1252") {
        kind_ = Kind::Win1252;
    } else {
        kind_ = Kind::Other;
        qtName_ = qtNameOf(name_);
        // An unknown name does not throw here; valid() has to be checked before converting.
        valid_ = QStringEncoder(qtName_.constData()).isValid();
    }
}

QByteArray ClientEncoding::encode(const QString& text) const
{
    switch (kind_) {
    case Kind::Utf8:
        return text.toUtf8();
    case Kind::Latin1:
    case Kind::Win1252: {
        // One byte per UTF-16 unit is exact: a character that takes two units is in neither code
        // page and throws, so a returned buffer is completely filled.
        QByteArray out(text.size(), Qt::Uninitialized);
        char* o = out.data();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            unsigned char b = 0;
            if (kind_ == Kind::Latin1)
                b = c <= 0xFF ? static_cast<unsigned char>(c) : 0;
            else
                b = win1252Byte(c);
            // 0 also means "not found", so U+0000, whose byte really is 0, must be let through.
            if (b == 0 && c != 0) {
                char32_t code = c;
                if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                    code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
                throw notInEncoding(text[i], code, name_);
            }
            *o++ = static_cast<char>(b);
        }
        return out;
    }
    case Kind::Other:
        break;
    }
    QStringEncoder encoder(qtName_.constData(), QStringConverter::Flag::Stateless);
    // The conversion to QByteArray is what runs the encoder, so hasError() can be read only after
    // this line.
    QByteArray out = encoder.encode(text);
    if (encoder.hasError()) {
        // Find the first character the encoding lacks, for the message.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A new converter for each character keeps an earlier result from influencing this
            // one.
            QStringEncoder one(qtName_.constData(), QStringConverter::Flag::Stateless);
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
            const QByteArray piece = one.encode(QStringView(text).mid(i, pair ? 2 : 1));
            Q_UNUSED(piece);
            if (one.hasError())
                throw notInEncoding(text[i], pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode(),
                                    name_);
            i += pair;
        }
        // Reached when the text as a whole failed but no character fails alone; it still throws,
        // so the damaged bytes are not returned.
        throw notInEncoding(QChar(u'?'), u'?', name_);
    }
    return out;
}

QString ClientEncoding::decode(const char* bytes, qsizetype length) const
{
    switch (kind_) {
    case Kind::Utf8:
        return QString::fromUtf8(bytes, length);
    case Kind::Latin1:
        return QString::fromLatin1(bytes, length);
    case Kind::Win1252: {
        QString out(length, Qt::Uninitialized);
        char16_t* o = reinterpret_cast<char16_t*>(out.data());
        for (qsizetype i = 0; i < length; ++i) {
            // Where char is signed, bytes from 0x80 up would be negative and miss the table test;
            // as unsigned, 0x80 reads index 0.
            const auto b = static_cast<unsigned char>(bytes[i]);
            o[i] = b >= 0x80 && b < 0xA0 ? kWin1252High[b - 0x80] : char16_t(b);
        }
        return out;
    }
    case Kind::Other:
        break;
    }
    QStringDecoder decoder(qtName_.constData(), QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes, length));
}

QString ClientEncoding::decode(const char* bytes) const
{
    // Null gives a null QString. The length is taken up to the first zero byte, so text containing
    // one needs the other overload.
    return bytes ? decode(bytes, static_cast<qsizetype>(std::strlen(bytes))) : QString();
}

} // namespace trelm::db
