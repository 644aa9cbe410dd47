/*
 * Reads the manager's status text into a status record and turns emission modes, document kinds
 * and setting texts into the words used for the manager, the log or the user. Both status readers
 * share one routine that flattens the answer to a single line and then consumes it from left to
 * right, each cut starting from what the last one left. The functions keep no state: a status
 * comes in by value and goes back with the fields that were read.
 */
#include "edoc/PontoVenda.h"

#include <QColor>
#include <QTextEdit>

namespace trelm::edoc {

namespace {

// The answer's layout is fixed by the manager: a marker it did not write counts as found at the
// very start, so the cut still moves by the marker's length less one plus the skipped characters
// and the value before such a marker is empty.
QString depoisDe(const QString& texto, const QString& marca, int pula = 0)
{
    // Found at index 10, "SCAN=" with 4 skipped characters cuts at 10 + 5 + 4 = 19; missing, it
    // still cuts at 0 - 1 + 5 + 4 = 8. A cut past the end leaves an empty text.
    const int posicao = texto.indexOf(marca) + 1; // 0 when missing
    const int inicio = qMax(0, posicao - 1 + int(marca.size()) + pula);
    return texto.mid(inicio);
}

QString antesDe(const QString& texto, const QString& marca)
{
    // A marker at index 0 has nothing before it, so it gives the same empty value as a missing
    // one.
    const int i = texto.indexOf(marca);
    return i <= 0 ? QString() : texto.left(i);
}

QString limpo(QString valor)
{
    valor.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    return valor.trimmed();
}

QString umaLinha(QString texto)
{
    // The pair goes first so that it becomes one space, not two; the later cuts skip a fixed
    // number of characters.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto.trimmed();
}

int modoDaPalavra(const QString& palavra, bool nfe)
{
    const QString p = palavra.toUpper();
    if (p == QLatin1String("NORMAL"))
        return 0;
    if (p == QLatin1String("FSDA") || p == QLatin1String("FS"))
        return 1;
    if (p == QLatin1String("DPEC"))
        return 2;
    if (p == QLatin1String("SCAN"))
        return 3;
    if (nfe && (p == QLatin1String("SVCAN") || p == QLatin1String("EPEC")))
        return 4;
    if (nfe && p == QLatin1String("SVCRS"))
        return 5;
    // Negative, so the caller keeps the mode it already had. The words known only to the NF-e end
    // here too when an NFC-e answer is read.
    return -2;
}

TStatusNFCe lerStatus(const QString& retorno, TStatusNFCe status, bool nfe)
{
    const int pula = nfe ? 13 : 4;
    QString resto = depoisDe(umaLinha(retorno), QStringLiteral("AMBIENTE="));
    status.Ambiente = limpo(antesDe(resto, QStringLiteral("MODOATUAL")));
    resto = depoisDe(resto, QStringLiteral("MODOATUAL="));
    const int modo =
        modoDaPalavra(limpo(antesDe(resto, nfe ? QStringLiteral("SCAN=") : QStringLiteral("NORMAL="))), nfe);
    if (modo >= 0)
        status.Modo = modo;
    // Reading the mode did not move `resto`, so this cut still starts from the mode word.
    resto = depoisDe(resto, QStringLiteral("SCAN="), pula);
    status.SitScan = limpo(antesDe(resto, QStringLiteral("NORMAL=")));
    resto = depoisDe(resto, QStringLiteral("NORMAL="), pula);
    status.SitSefaz = limpo(antesDe(resto, QStringLiteral("[Estatística]")));
    return status;
}

} // namespace

TStatusNFCe lerStatusNFCe(const QString& retorno, TStatusNFCe status)
{
    return lerStatus(retorno, std::move(status), false);
}

TStatusNFCe lerStatusNFe(const QString& retorno, TStatusNFCe status)
{
    return lerStatus(retorno, std::move(status), true);
}

QString modoManagerNFCe(const QString& tipoEmissao)
{
    if (tipoEmissao == QLatin1String("1"))
        return QStringLiteral("1");
    if (tipoEmissao == QLatin1String("5"))
        return QStringLiteral("FSDA");
    if (tipoEmissao == QLatin1String("9"))
        return QStringLiteral("10");
    return {};
}

QString palavraModoManagerNFe(const QString& modo)
{
    return modo == QLatin1String("FS-DA") ? QStringLiteral("FSDA") : modo;
}

QString mensagemModoNFeAlterado(const QString& modo)
{
    if (modo.toUpper() != QLatin1String("NORMAL"))
        return QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo + QChar(13);
    return QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo;
}

QStringList motivosContingencia(const QString& texto)
{
    QStringList motivos;
    for (const QString& parte : texto.split(QLatin1Char(';'))) {
        const QString motivo = parte.trimmed();
        if (!motivo.isEmpty())
            motivos << motivo;
    }
    return motivos;
}

QString caminhoNFCe(TTipoEnvioNFCe tipo)
{
    return tipo == TTipoEnvioNFCe::teNFCE ? QStringLiteral("nfce") : QStringLiteral("nfe");
}

QString visaoNFCe(TTipoEnvioNFCe tipo)
{
    return tipo == TTipoEnvioNFCe::teNFCE ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe");
}

QString rotuloNFCe(TTipoEnvioNFCe tipo)
{
    // TeCFE takes the "nfe" path and view above but the "NFCe" label here, because this test
    // singles out TeNFE instead of teNFCE.
    return tipo == TTipoEnvioNFCe::TeNFE ? QStringLiteral("NFe") : QStringLiteral("NFCe");
}

void corFita(QTextEdit* fita, const QColor& cor)
{
    if (!fita)
        return;
    fita->setTextColor(cor);
    fita->setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
}

} // namespace trelm::edoc
