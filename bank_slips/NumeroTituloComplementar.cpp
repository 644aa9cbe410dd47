/*
 * Splits a title number at its separators and looks for the next free one. PropoeNumeroTitulo has
 * DivideNumeroTitulo split the current number, adds one to the installment, lets formatador write
 * it and asks existente whether it is taken. A taken number becomes the input of the next round.
 * Both callbacks come from the caller, so this code reads no database itself.
 */
#include "bank_slips/NumeroTituloComplementar.h"

namespace trelm::bank_slips {

namespace {

// 1-based position of the n-th occurrence of `alvo` in `texto`, 0 when there is none.
qsizetype ocorrencia(const QString& texto, const QString& alvo, int n)
{
    // An empty target would match at every position, so it counts as not found.
    if (alvo.isEmpty())
        return 0;
    qsizetype de = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype p = texto.indexOf(alvo, de);
        if (p < 0)
            return 0;
        if (i == n - 1)
            return p + 1;
        de = p + alvo.size();
    }
    return 0;
}

} // namespace

PartesNumeroTitulo DivideNumeroTitulo(const QString& numero, const QString& separador)
{
    // Separators are looked for in this copy, but prefix and suffix are cut from numero, so
    // positions in both have to agree. A separator of one character keeps them aligned.
    QString formatado = numero;
    formatado.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (!separador.isEmpty())
        formatado.replace(QStringLiteral("-"), separador);
    // Without a separator ocorrencia gives 0, so inicio is 1 and the whole text is the
    // installment: "123" yields parcela 123 and no prefix.
    const qsizetype inicio = ocorrencia(formatado, separador, 1) + 1;
    const qsizetype fim = ocorrencia(formatado, separador, 3) - 1;
    PartesNumeroTitulo p;
    const qsizetype tamanhoPrefixo = inicio - QString::number(fim).size();
    p.prefixo = tamanhoPrefixo > 0 ? numero.left(tamanhoPrefixo) : QString();
    if (fim > 0)
        p.sufixo = numero.mid(fim + 1);
    // Without a third separator fim is -1 and the installment runs to the end: "123-02" gives
    // inicio 5, the digits "02" and parcela 2.
    const QString trecho = fim < inicio ? formatado.mid(inicio - 1) : formatado.mid(inicio - 1, fim - inicio + 1);
    QString digitos;
    for (const QChar c : trecho)
        if (c.isDigit())
            digitos += c;
    digitos = digitos.trimmed();
    // A part without digits counts as installment 1, so the next one proposed is 2.
    p.parcela = digitos.isEmpty() ? 1 : digitos.toLongLong();
    return p;
}

QString PropoeNumeroTitulo(const QString& numero, const QString& separador,
                           const std::function<QString(const QString& base, qlonglong parcela)>& formatador,
                           const std::function<std::optional<QString>(const QString& numero)>& existente)
{
    QString atual = numero;
    QString proposto;
    // A bound keeps a run of existing numbers from looping for ever.
    for (int tentativa = 0; tentativa < 10000; ++tentativa) {
        const PartesNumeroTitulo partes = DivideNumeroTitulo(atual, separador);
        const qlonglong proxima = partes.parcela + 1;
        // Without a prefix the next installment is its own base: "123" leads to formatador("124",
        // 124).
        const QString base = partes.prefixo.trimmed().isEmpty() ? QString::number(proxima) : partes.prefixo;
        proposto = formatador(base, proxima);
        if (!partes.sufixo.isEmpty())
            proposto += QLatin1Char('/') + partes.sufixo;
        const std::optional<QString> outro = existente(proposto);
        if (!outro)
            return proposto;
        // The search goes on from the number that existente returned, which need not be written
        // like proposto.
        atual = *outro;
    }
    return proposto;
}

} // namespace trelm::bank_slips
