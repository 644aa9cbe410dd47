/*
 * Turns digits or text into the widths of EAN-13 and Code 128 symbols, as one flat list that
 * starts with a bar. No colour is stored: even positions are bars and odd ones spaces, so pieces
 * must be appended in reading order and none may be left out. Both encoders check their input,
 * look up width strings in constant tables and append them through one helper. Code 128 first
 * works out symbol values, which then serve as indexes into its width table.
 */
#include "platform/report/CodigoBarras.h"

namespace trelm::report {

namespace {

// Widths of the left-hand odd-parity (L) digits, space first; R digits are the same widths bar
// first, G digits the L widths reversed.
const char* const kEAN_L[10] = {"3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};
// Parities of the left six digits by the first (implicit) digit.
const char* const kEAN_Paridade[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                       "LGGLLG", "LGGGLG", "LGLGLG", "LGLGGL", "LGGLGL"};

// The 107 symbols of Code 128 (bar, space, bar, space, bar, space; the stop adds a bar).
const char* const kCode128[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
// These values index kCode128; a start value is also the first term of the checksum.
constexpr int kInicioB = 104;
constexpr int kInicioC = 105;
constexpr int kParada = 106;

// One entry per character: "3211" appends 3, 2, 1, 1, or 1, 1, 2, 3 when reversed.
void acrescenta(std::vector<double>& barras, const char* larguras, bool inverte = false)
{
    const std::string s(larguras);
    if (inverte)
        for (auto it = s.rbegin(); it != s.rend(); ++it)
            barras.push_back(*it - '0');
    else
        for (char c : s)
            barras.push_back(c - '0');
}

bool soDigitos(const QString& t)
{
    // Only ASCII digits pass, because callers subtract '0' and use the result as a table index.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !t.isEmpty();
}

} // namespace

int digitoEAN13(const QString& doze)
{
    if (doze.size() != 12 || !soDigitos(doze))
        throw ErroCodigoBarras("O código EAN-13 precisa de doze dígitos.");
    // Weights alternate 1 and 3 from the left: 123456789012 gives 26 + 3 * 22 = 92, so the check
    // digit is 8.
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += (doze.at(i).unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - soma % 10) % 10;
}

std::vector<double> barrasEAN13(const QString& digitos)
{
    if ((digitos.size() != 12 && digitos.size() != 13) || !soDigitos(digitos))
        throw ErroCodigoBarras("O código EAN-13 precisa de doze ou treze dígitos.");
    const QString doze = digitos.left(12);
    const QString codigo = doze + QString::number(digitoEAN13(doze));
    auto digito = [&codigo](int i) { return codigo.at(i).unicode() - '0'; };
    std::vector<double> barras{1, 1, 1};
    // The first digit gets no bars of its own; it shows only in the parities. A 5 picks "LGGLLG",
    // which reverses the second, third and sixth digits after it.
    const char* paridade = kEAN_Paridade[digito(0)];
    for (int i = 1; i <= 6; ++i) {
        // L and G digits start with a space: the space after the guard's last bar.
        acrescenta(barras, kEAN_L[digito(i)], paridade[i - 1] == 'G');
    }
    // The centre guard begins and ends with a space, so the right-hand digits start on a bar and
    // can use the L widths unreversed.
    for (double m : {1, 1, 1, 1, 1})
        barras.push_back(m);
    for (int i = 7; i <= 12; ++i)
        acrescenta(barras, kEAN_L[digito(i)]);
    for (double m : {1, 1, 1})
        barras.push_back(m);
    return barras;
}

std::vector<int> simbolosCode128(const QString& texto)
{
    if (texto.isEmpty())
        throw ErroCodigoBarras("O código de barras não tem conteúdo.");
    std::vector<int> simbolos;
    // Set C packs two digits into a symbol: "1234" becomes 105, 12, 34. An odd run goes wholly to
    // set B.
    if (soDigitos(texto) && texto.size() % 2 == 0) {
        simbolos.push_back(kInicioC);
        for (int i = 0; i < texto.size(); i += 2)
            simbolos.push_back(texto.mid(i, 2).toInt());
    } else {
        simbolos.push_back(kInicioB);
        for (QChar c : texto) {
            if (c.unicode() < 32 || c.unicode() > 126)
                throw ErroCodigoBarras("O código de barras aceita apenas caracteres ASCII imprimíveis.");
            simbolos.push_back(c.unicode() - 32);
        }
    }
    // The start value and the first data symbol both weigh 1, the next 2, and so on: for "1234",
    // 105 + 12 + 2 * 34 = 185, and 185 % 103 = 82.
    long soma = simbolos.front();
    for (size_t i = 1; i < simbolos.size(); ++i)
        soma += long(i) * simbolos[i];
    simbolos.push_back(int(soma % 103));
    return simbolos;
}

std::vector<double> barrasCode128(const QString& texto)
{
    std::vector<double> barras;
    for (int s : simbolosCode128(texto))
        acrescenta(barras, kCode128[s]);
    // The other symbols have six widths and so end on a space; the stop's seventh width closes the
    // code with a bar.
    acrescenta(barras, kCode128[kParada]);
    return barras;
}

} // namespace trelm::report
