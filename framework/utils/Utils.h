#pragma once

#include "framework/utils/CheckDigits.h"
#include "framework/utils/Sha1.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

// Free routines of text layout (matrix printouts and bank files), number parsing and rounding,
// month names, accent folding, digests and encodings. All are pure functions of their arguments,
// except CaminhoModulo.
namespace trelm::utils {

// --- Text layout. Widths are in characters; "trimmed" means without leading and trailing blanks.
// The filling is counted from the length of the text before trimming, as the printouts expect.
QString SomenteNumeros(const QString& text);
QString TiraEspacos(const QString& text);
QString TiraEspacosEsquerda(const QString& text);
QString TiraEspacosDireita(const QString& text);
QString ReplicaCaracter(QChar c, int count);
QString ReplicaTexto(const QString& text, int count);
QString AlinhaDireita(const QString& text, int width);
QString AlinhaDireitaTrunca(const QString& text, int width);
QString AlinhaEsquerda(const QString& text, int width);
QString AlinhaEsquerdaTrunca(const QString& text, int width);
QString Centraliza(const QString& text, int width);
QString ZerosEsquerda(const QString& text, int width);
// The text with count characters removed from position (1-based); positions outside the text
// remove nothing, a count past the end removes up to the end.
QString ApagaTexto(const QString& text, int position, int count);

// --- Numbers and dates.
// The digits of the text as a number of at least fifteen digits, zero-filled.
QString FormataQuinzeDigitos(const QString& text);
// The text read as a number with "." as thousands separator and the decimal separator given
// (the module's is the comma); defaultValue when it cannot be read or the separator is not a comma.
double TextoParaNumero(const QString& text, double defaultValue, QChar decimalSeparator = u',');
// value rounded to the given decimals, an exact half going to the even neighbour.
double Arredonda(int decimals, double value);

struct PartesDataHora {
    std::uint16_t ano, mes, dia, hora, minuto, segundo, milissegundo;
};
PartesDataHora DecodificaDataHora(const QDateTime& dateTime);

// "Janeiro" .. "Dezembro"; throws std::out_of_range outside 1..12.
QString NomeMesExtenso(int month);
QVariant Nvl(const QVariant& value, const QVariant& defaultValue);

// --- Accents: accented letters folded to plain ones, quotes and some symbols to blanks.
QString TiraAcentos(const QString& text);

// --- Digest and encodings. Texts are taken one byte per character (Latin-1).
Sha1Digest SHA1Texto(const QString& text);
QString DigestParaHex(const Sha1Digest& digest);
// Radix-64 over the alphabet "0-9A-Za-z+/", without filler characters (not RFC 4648 Base64).
QString Codifica64Texto(const QString& text);
QString CodificaURL(const QString& text);

// Full path of the module's own library file.
QString CaminhoModulo();

} // namespace trelm::utils
