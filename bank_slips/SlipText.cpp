/*
 * Builds the exact texts a slip needs from free text and dates. Formatar trims a text and fits it
 * to a width, passing each kept character through normalizar. FormatarMascara parses a mask into
 * elements, lays them out with the blank character, then drops the text's characters into the
 * places. The functions share no changing state and can be called in any order. FatorVencimento is
 * the one that refuses input, with a SlipError.
 */
#include "bank_slips/SlipText.h"

#include "bank_slips/SlipErrors.h"

namespace trelm::bank_slips {

namespace {

bool letraOuDigitoAscii(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// One upper-cased character mapped onto the slip's character set.
char16_t normalizar(char16_t c)
{
    if (c < 0x80) {
        if (letraOuDigitoAscii(c) || c == u' ')
            return c;
        static constexpr char16_t mantidos[] = u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";
        // The array ends with the terminating null of the literal, which must not count as a kept
        // character. "?" is not in the list and so becomes a blank.
        for (char16_t m : mantidos)
            if (m == c && m != 0)
                return c;
        return u' ';
    }
    // Only capitals are listed because Formatar upper-cases first: "ã" arrives as "Ã" and leaves
    // as "A". One character gives one, so the field width holds.
    switch (c) {
    case u'À': case u'Á': case u'Â': case u'Ã': case u'Ä':
        return u'A';
    case u'Ç':
        return u'C';
    case u'È': case u'É': case u'Ê': case u'Ë':
        return u'E';
    case u'Ì': case u'Í': case u'Î': case u'Ï':
        return u'I';
    case u'Ñ':
        return u'N';
    case u'Ò': case u'Ó': case u'Ô': case u'Õ': case u'Ö':
        return u'O';
    case u'Ù': case u'Ú': case u'Û': case u'Ü':
        return u'U';
    default:
        return u' ';
    }
}

} // namespace

QString Formatar(QStringView texto, int largura, bool preencherDireita, QChar preenchimento)
{
    // A lower-case fill is raised like the text, "x" to "X".
    char16_t fill = preenchimento.unicode();
    if (!letraOuDigitoAscii(fill))
        fill = u' ';
    else if (fill >= u'a' && fill <= u'z')
        fill = char16_t(fill - u'a' + u'A');

    qsizetype ini = 0;
    qsizetype fim = texto.size();
    while (ini < fim && texto[ini].unicode() <= u' ')
        ++ini;
    while (fim > ini && texto[fim - 1].unicode() <= u' ')
        --fim;
    const qsizetype tamanho = fim - ini;
    if (largura < 0)
        largura = 0;
    // "12345" at width 8 gives faltam 3 and usados 5: padded on the left with "0" it is
    // "00012345". At width 3 faltam is 0 and usados 3: left padding keeps "345", right padding
    // "123".
    const qsizetype faltam = largura > tamanho ? largura - tamanho : 0;
    const qsizetype usados = tamanho < largura ? tamanho : largura;

    QString resultado(largura, QChar(fill));
    QChar* saida = resultado.data();
    // Right padding keeps the first characters, left padding the last ones.
    const qsizetype origem = preencherDireita ? ini : fim - usados;
    QChar* destino = preencherDireita ? saida : saida + faltam;
    for (qsizetype i = 0; i < usados; ++i)
        destino[i] = QChar(normalizar(texto[origem + i].toUpper().unicode()));
    return resultado;
}

QString FormatarMascara(QStringView mascara, QStringView texto)
{
    // The mask body: each element is a literal to write or a place for a text character;
    // "!" (lay from the right), "<" and ">" print nothing.
    struct Elemento {
        QChar caractere;
        bool literal;
    };
    QList<Elemento> elementos;
    bool daDireita = false;
    qsizetype i = 0;
    for (; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        // A backslash at the very end of the mask has nothing to escape and is itself written as a
        // literal. An escaped ";" does not end the body.
        if (c == u'\\' && i + 1 < mascara.size())
            elementos.append({mascara[++i], true});
        else if (c == u';')
            break;
        else if (c == u'!')
            daDireita = true;
        else if (c == u'<' || c == u'>')
            continue;
        else
            elementos.append({c, !QStringView(u"09#AaCcLl").contains(c)});
    }
    // ";0; ": whether the text carries the literals, then the character of a missing one.
    bool textoComLiterais = false;
    QChar branco = u'_';
    if (i < mascara.size()) {
        const QStringView resto = mascara.mid(i + 1);
        const qsizetype sep = resto.indexOf(u';');
        const QStringView salvar = sep < 0 ? resto : resto.left(sep);
        // An empty second part counts as "0"; any first character other than "0" means the text
        // carries its literals.
        textoComLiterais = !salvar.isEmpty() && salvar[0] != u'0';
        if (sep >= 0 && sep + 1 < resto.size())
            branco = resto[sep + 1];
    }

    // Which output positions take a character of the text: the places, and with a text that
    // carries its literals, the literal positions too (their text character is skipped).
    QString saida;
    QList<qsizetype> consumidores;
    for (const Elemento& e : elementos) {
        if (e.literal) {
            if (textoComLiterais)
                consumidores.append(-1);
            saida.append(e.caractere);
        } else {
            consumidores.append(saida.size());
            saida.append(branco);
        }
    }
    const qsizetype n = consumidores.size();
    const qsizetype m = texto.size();
    for (qsizetype k = 0; k < n; ++k) {
        // With the mask "!000\-0;0; " and the text "123", n is 4 and m is 3, so k = 0 looks at -1
        // and its place stays blank: " 12-3". Without "!" the result is "123- ". Surplus
        // characters are lost at the front with "!" and at the end without it.
        const qsizetype origem = daDireita ? m - (n - k) : k;
        if (consumidores[k] < 0 || origem < 0 || origem >= m)
            continue;
        saida[consumidores[k]] = texto[origem];
    }
    return saida;
}

QString RemoverZerosEsquerda(QStringView texto)
{
    // Skips more than zeros: "A0012" gives "12" and "00-5" gives "-5". "000" gives the empty text,
    // not "0".
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c == u'-' || (c >= u'1' && c <= u'9'))
            return texto.mid(i).toString();
    }
    return QString();
}

QDate DataOuDiaZero(const QDate& data)
{
    return data.isValid() ? data : QDate(1899, 12, 30);
}

QString FatorVencimento(const QDate& data)
{
    static const QDate base(1997, 10, 7);
    if (!data.isValid())
        return QStringLiteral("0");
    qint64 dias = base.daysTo(data);
    if (dias < 0)
        throw SlipError(QStringLiteral("A data de vencimento %1 é anterior a 07/10/1997, a data base do fator de "
                                       "vencimento: o boleto não pode ter essa data.")
                            .arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
    // 21 February 2025 is day 9999. Day 10000 becomes 1000, day 18999 becomes 8999 + 1000 = 9999,
    // and day 19000 starts at 1000 again, so the factor does not outgrow four digits.
    if (dias >= 10000)
        dias = (dias - 10000) % 9000 + 1000;
    return QString::number(dias);
}

} // namespace trelm::bank_slips
