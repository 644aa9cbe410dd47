/*
 * Builds and reads the fixed-width lines of the bank files. Escrever goes through a table of
 * fields in order, takes each value from the record or from a literal, and appends it at its exact
 * width, so the line's length doubles as a check of the layout. Numeric fields are examined before
 * they are sized, while the whole value is still there to be reported. In the other direction
 * LinhaLida cuts fields by position, counted from 1, and converts them, with errors that name the
 * field and the line.
 */
#include "bank_slips/CnabLinha.h"

#include "bank_slips/SlipText.h"
#include "bank_slips/gbCobranca.h"

namespace trelm::bank_slips::cnab {

namespace {

// N and V are zero-filled just as Z is; what sets them apart is the check Escrever makes
// beforehand. F is the strict case: it leaves the switch and the text must already have the
// field's width, since padding a fixed text would hide a mistake in the layout.
QString ajustar(QStringView valor, int tamanho, Ajuste ajuste)
{
    switch (ajuste) {
    case Ajuste::Z: return bank_slips::Formatar(valor, tamanho, false, u'0');
    case Ajuste::B: return bank_slips::Formatar(valor, tamanho, false, u' ');
    case Ajuste::R: return bank_slips::Formatar(valor, tamanho, true, u' ');
    case Ajuste::R0: return bank_slips::Formatar(valor, tamanho, true, u'0');
    case Ajuste::F: break;
    case Ajuste::N:
    case Ajuste::V: return bank_slips::Formatar(valor, tamanho, false, u'0');
    }
    if (valor.size() != tamanho)
        throw bank_slips::SlipError(QStringLiteral("O texto fixo \"%1\" não tem %2 posições")
                                   .arg(valor).arg(tamanho));
    return valor.toString();
}

QString doisDigitos(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// "Nosso número: x / Seu número: y", as the other refusals of a remittance name a slip.
QString identificacao(const TgbTitulo& t)
{
    return QStringLiteral("Nosso número: %1 / Seu número: %2").arg(t.NossoNumero, t.SeuNumero);
}

// A number or amount must reach the bank as it stands: a bank reads a minus sign, a letter or a
// number whose leading digits were cut as another number.
void conferirNumero(const Campo& c, QStringView valor, const Registro& r)
{
    const QString nome = c.nome ? QString::fromUtf16(c.nome) : QStringLiteral("posição %1").arg(c.inicio);
    // The sign is set aside before the digits are tested, so "-150" is reported as a negative
    // value and not as an invalid character. A blank value has no digits and passes all the
    // checks.
    const QStringView texto = valor.trimmed();
    const bool negativo = texto.startsWith(u'-');
    const QStringView digitos = negativo ? texto.mid(1) : texto;
    for (QChar ch : digitos)
        if (ch < u'0' || ch > u'9')
            throw bank_slips::SlipError(QStringLiteral("Campo numérico inválido em remessa (%1: %2) - %3")
                                            .arg(nome, valor.toString(), identificacao(r.titulo)));
    const bool ehValor = c.ajuste == Ajuste::V;
    const auto comoValor = [&] {
        return ehValor ? Moeda::deCentavos(digitos.toLongLong() * (negativo ? -1 : 1)).paraTextoComMilhar()
                       : texto.toString();
    };
    if (negativo)
        throw bank_slips::SlipError(QStringLiteral("Valor negativo em remessa (%1: %2) - %3")
                                        .arg(nome, comoValor(), identificacao(r.titulo)));
    // Leading zeros do not count towards the width: "000123" has three significant digits and is
    // accepted in a field of 4.
    qsizetype significativos = digitos.size();
    for (QChar ch : digitos) {
        if (ch != u'0')
            break;
        --significativos;
    }
    if (significativos <= c.tamanho)
        return;
    if (ehValor) {
        // The largest amount is a row of nines in centavos: a field of 3 positions holds up to
        // 999, that is, 9.99.
        qint64 maior = 0;
        for (int i = 0; i < c.tamanho; ++i)
            maior = maior * 10 + 9;
        throw bank_slips::SlipError(
            QStringLiteral("Valor maior que o campo em remessa (%1: %2; o arquivo guarda até %3) - %4")
                .arg(nome, comoValor(), Moeda::deCentavos(maior).paraTextoComMilhar(), identificacao(r.titulo)));
    }
    throw bank_slips::SlipError(
        QStringLiteral("Número maior que o campo em remessa (%1: %2; o arquivo guarda até %3 dígitos) - %4")
            .arg(nome, comoValor())
            .arg(c.tamanho)
            .arg(identificacao(r.titulo)));
}

} // namespace

QString Escrever(int tamanhoRegistro, std::initializer_list<Campo> campos, const Registro& r)
{
    QString linha;
    linha.reserve(tamanhoRegistro);
    for (const Campo& c : campos) {
        // A layout whose fields leave a gap or overlap is a fault of the layout itself.
        if (c.inicio != linha.size() + 1)
            throw bank_slips::SlipError(QStringLiteral("Leiaute de registro inválido na posição %1")
                                       .arg(c.inicio));
        // A field with a value function is computed from the record; one without it writes its
        // literal, which skips the numeric check.
        if (c.valor) {
            QString valor = c.valor(r);
            if (c.ajuste == Ajuste::N || c.ajuste == Ajuste::V) {
                conferirNumero(c, valor, r);
                // The check ignores surrounding blanks, so they are removed here before the value
                // is sized; otherwise they would take up positions among the digits.
                valor = valor.trimmed();
            }
            linha += ajustar(valor, c.tamanho, c.ajuste);
        } else
            linha += ajustar(QStringView(c.literal), c.tamanho, c.ajuste);
    }
    // The position test in the loop finds gaps and overlaps between fields but not a missing end,
    // such as fields that add up to 238 in a record of 240.
    if (linha.size() != tamanhoRegistro)
        throw bank_slips::SlipError(QStringLiteral("Leiaute de registro inválido: %1 posições em vez de %2")
                                   .arg(linha.size())
                                   .arg(tamanhoRegistro));
    return linha;
}

// The amount goes as whole centavos without separators, 12.34 as "1234". A negative amount keeps
// its sign, which a field marked V then refuses.
QString Centavos(Moeda valor)
{
    return QString::number(valor.centavos());
}

// 5 March 2024 gives "050324". An invalid date gives zeros, which LinhaLida::ler reads back as no
// date.
QString DDMMAA(const QDate& data)
{
    if (!data.isValid())
        return QStringLiteral("000000");
    return doisDigitos(data.day()) + doisDigitos(data.month()) + doisDigitos(data.year() % 100);
}

QString DDMMAAAA(const QDate& data)
{
    if (!data.isValid())
        return QStringLiteral("00000000");
    return doisDigitos(data.day()) + doisDigitos(data.month())
           + QString::number(data.year()).rightJustified(4, u'0');
}

QString HHMMSS(const QDateTime& momento)
{
    const QTime hora = momento.isValid() ? momento.time() : QTime(0, 0);
    return doisDigitos(hora.hour()) + doisDigitos(hora.minute()) + doisDigitos(hora.second());
}

// For a year from 0 to 99, 70 to 99 belong to the 1900s and the rest to the 2000s: 70 is 1970 and
// 69 is 2069.
int AnoDeDoisDigitos(int aa)
{
    return aa > 69 ? 1900 + aa : 2000 + aa;
}

// A start outside the line gives an empty text, and a field that runs past the end gives what is
// left of it, so a short line raises no error at this point.
QString LinhaLida::texto(int inicio, int tamanho) const
{
    if (inicio < 1 || inicio > linha_.size())
        return QString();
    return linha_.mid(inicio - 1, tamanho).toString();
}

bool LinhaLida::tem(int inicio, QStringView esperado) const
{
    return texto(inicio, int(esperado.size())) == esperado;
}

// The text is filled for each kind of reading; the number, amount and date are filled just by the
// kinds that convert to them.
Lido LinhaLida::ler(int inicio, int tamanho, Leitura leitura, QStringView nome) const
{
    Lido lido;
    lido.texto = texto(inicio, tamanho);
    const auto invalido = [&](QStringView oQueNaoE) {
        return bank_slips::ConversionError(
            QStringLiteral("O campo \"%1\" (posições %2 a %3) da linha %4 não é %5: '%6'")
                .arg(nome)
                .arg(inicio)
                .arg(inicio + tamanho - 1)
                .arg(numero_)
                .arg(oQueNaoE, lido.texto));
    };
    const auto naoNumero = [&] { return invalido(u"um número"); };
    // Blanks around the digits are accepted, but a field with nothing else is an error, unlike a
    // blank date.
    const auto numeroDe = [&](QStringView digitos) -> qint64 {
        bool ok = false;
        const qint64 n = digitos.trimmed().toLongLong(&ok);
        if (!ok)
            throw naoNumero();
        return n;
    };

    switch (leitura) {
    case Leitura::Texto:
        break;
    case Leitura::Aparado:
        lido.texto = lido.texto.trimmed();
        break;
    case Leitura::Inteiro:
        lido.inteiro = numeroDe(lido.texto);
        break;
    case Leitura::ValorCentavos:
        lido.inteiro = numeroDe(lido.texto);
        lido.moeda = Moeda::deCentavos(lido.inteiro);
        break;
    case Leitura::Data6:
    case Leitura::Data8: {
        const int largura = leitura == Leitura::Data6 ? 6 : 8;
        const QString t = lido.texto;
        // A field lying wholly beyond the end of the line has no characters to test and also
        // counts as empty, so it too means no date.
        bool vazio = true;
        for (QChar c : t)
            vazio = vazio && (c == u'0' || c == u' ');
        if (vazio) // a date field of zeros or blanks: no date
            break;
        // The width is tested along with the digits: a date cut to "0503" by the end of the line
        // is refused instead of being read with a wrong year.
        for (QChar c : t)
            if (c < u'0' || c > u'9' || t.size() != largura)
                throw naoNumero();
        const int dia = t.mid(0, 2).toInt();
        const int mes = t.mid(2, 2).toInt();
        const int ano = largura == 6 ? AnoDeDoisDigitos(t.mid(4, 2).toInt()) : t.mid(4, 4).toInt();
        lido.data = QDate(ano, mes, dia);
        // Digits alone do not make a date: "310224" passes the test above but 31 February does not
        // exist, and it gets a message of its own.
        if (!lido.data.isValid())
            throw invalido(u"uma data válida");
        break;
    }
    }
    return lido;
}

} // namespace trelm::bank_slips::cnab
