/*
 * Picks values out of the manager's text reply on CT-e status and turns a CT-e return into a
 * coloured result line. The status reader alternates two helpers, one moving past a marker and one
 * cutting before the next, and each search starts in what the previous one left, so the markers
 * must come in the expected order. A missing marker raises no error: the text simply stays uncut.
 */
#include "edoc/RetornoCTe.h"

namespace trelm::edoc {

namespace {

// What follows `marca` up to `fim`, with the separators turned into blanks.
QString trecho(const QString& texto, const QString& fim)
{
    const int f = texto.indexOf(fim);
    QString t = f < 0 ? texto : texto.left(f);
    t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    return t.trimmed();
}

// `pular` drops that many more characters after the marker: "SCAN=[1] Ativo" with 4 gives "Ativo".
// Without the marker the text comes back whole and nothing is skipped.
QString depois(const QString& texto, const QString& marca, int pular = 0)
{
    const int p = texto.indexOf(marca);
    return p < 0 ? texto : texto.mid(p + marca.size() + pular);
}

} // namespace

// `item` is a position, not the emission code: 2 gives code 7, SVC-RS. The order matches
// `palavras` in lerStatusCTe, and its -1 for an unknown mode yields an empty value here.
TFormaEmissao getFormaEmissaoCTe(int item)
{
    static const TFormaEmissao modos[] = {{1, QStringLiteral("Normal"), {}},
                                          {5, QStringLiteral("FS-DA"), {}},
                                          {7, QStringLiteral("SVC-RS"), {}},
                                          {8, QStringLiteral("SVC-SP"), {}}};
    return item >= 0 && item < 4 ? modos[item] : TFormaEmissao{};
}

StatusCTe lerStatusCTe(const QString& resposta)
{
    StatusCTe s;
    QString t = depois(resposta, QStringLiteral("AMBIENTE="));
    s.ambiente = trecho(t, QStringLiteral("MODOATUAL"));
    t = depois(t, QStringLiteral("MODOATUAL="));
    // Ten characters are enough to recognise the mode word, whose length then cuts it from what
    // follows: "SVCRS|SCAN=" gives 5, "SVCRS" and item 2.
    const QString inicio = t.left(10).toUpper();
    const int tamanho = inicio.contains(QLatin1String("NORMAL")) ? 6
                        : inicio.contains(QLatin1String("FSDA")) ? 4
                        : (inicio.contains(QLatin1String("SVCRS")) || inicio.contains(QLatin1String("SVCSP"))) ? 5
                                                                                                              : 0;
    const QString palavra = t.left(tamanho).trimmed();
    static const QStringList palavras = {QStringLiteral("Normal"), QStringLiteral("FSDA"), QStringLiteral("SVCRS"),
                                         QStringLiteral("SVCSP")};
    // The match is case-sensitive, and an unrecognised mode, cut to length 0, gives -1.
    s.item = palavras.indexOf(palavra);
    // The manager writes a four-character tag (such as "[1] ") before each service situation.
    t = depois(t, QStringLiteral("SCAN="), 4);
    s.scan = trecho(t, QStringLiteral("NORMAL="));
    t = depois(t, QStringLiteral("NORMAL="), 4);
    s.sefaz = trecho(t, QStringLiteral("[Estatística]"));
    return s;
}

QString paralisacaoSefaz(const QString& resposta)
{
    const bool paralisado = resposta.toUpper().contains(QLatin1String("PARALISADO"));
    // 108 is tested first, so it wins if both codes appear.
    if (paralisado && resposta.contains(QLatin1String("108")))
        return QStringLiteral("SEFAZ: Serviço paralizado Momentaneamente");
    if (paralisado && resposta.contains(QLatin1String("109")))
        return QStringLiteral("SEFAZ: Serviço paralizado sem Previsão");
    return {};
}

LinhaResultado resultadoCTe(const TRetornoManager& r)
{
    const QString inicio = QStringLiteral("CTe: ") + r.numero_documento + QStringLiteral(" : Resultado: ");
    const QString completo = inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    const QString& s = r.situacao;
    // Must precede the general "P" test, or an FS-DA note in "P" would turn red. These lines also
    // leave out the return code.
    if (s == QLatin1String("C") || (s == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String("FS-DA")))
        return {inicio + r.descricaoRetorno, QColor(0, 128, 0)};
    if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        return {completo, QColor(Qt::red)};
    if (s == QLatin1String("A"))
        return {completo, QColor(0, 128, 0)};
    return {completo, QColor(Qt::black)};
}

} // namespace trelm::edoc
