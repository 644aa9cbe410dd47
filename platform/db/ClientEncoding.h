#pragma once

#include <QByteArray>
#include <QString>

namespace trelm::db {

// How the module's texts cross a connection in its client encoding. The module's own
// connections speak UTF-8; a host's connection keeps the encoding its host chose (LATIN1 or
// WIN1252 on most installations), and the module converts its texts to and from it instead of
// switching the connection, which would garble every text the host sends and reads afterwards.
class ClientEncoding {
public:
    enum class Kind : unsigned char { Utf8, Latin1, Win1252, Other };

    // The encoding as libpq names it (pg_encoding_to_char: "UTF8", "LATIN1", "WIN1252"...).
    // SQL_ASCII passes bytes unchanged, so it is read and written as UTF-8. Another name is
    // converted through Qt's converters when they know it; when they do not, valid() is false.
    explicit ClientEncoding(const QByteArray& pgName = QByteArrayLiteral("UTF8"));

    Kind kind() const { return kind_; }
    bool isUtf8() const { return kind_ == Kind::Utf8; }
    bool valid() const { return valid_; }
    const QByteArray& name() const { return name_; }

    // The text in the encoding. A character the encoding lacks is refused (DatabaseError, state
    // 22P05, naming the character): sent as "?" it would be stored as something else.
    QByteArray encode(const QString& text) const;
    // The bytes read from the connection as text.
    QString decode(const char* bytes, qsizetype length) const;
    QString decode(const char* bytes) const;

private:
    QByteArray name_;
    QByteArray qtName_;  // Kind::Other: the converter's name
    Kind kind_ = Kind::Utf8;
    bool valid_ = true;
};

} // namespace trelm::db
