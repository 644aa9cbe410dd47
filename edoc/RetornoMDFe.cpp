#include "edoc/RetornoMDFe.h"

#include <QRegularExpression>

namespace trelm::edoc {

namespace {

const QColor kVerde(0, 128, 0);

QString limpa(QString texto)
{
    texto.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    return texto.trimmed();
}

} // namespace

TFormaEmissao obterModoMDFe(int item)
{
    TFormaEmissao f;
    if (item == 1) {
        f.codigo = 2;
        f.descricao = QStringLiteral("CONTINGENCIA");
    } else {
        f.codigo = 1;
        f.descricao = QStringLiteral("NORMAL");
    }
    return f;
}

StatusMDFe validarStatusMDFe(const QString& resposta)
{
    StatusMDFe s;
    QString texto = resposta;
    qsizetype p = texto.indexOf(QLatin1String("AMBIENTE="));
    texto = p >= 0 ? texto.mid(p + 9) : QString();
    p = texto.indexOf(QLatin1String("MODOATUAL"));
    s.ambiente = limpa(p >= 0 ? texto.left(p) : texto);
    p = texto.indexOf(QLatin1String("MODOATUAL="));
    texto = p >= 0 ? texto.mid(p + 10) : QString();
    s.modo = (texto.left(10).toUpper().contains(QLatin1String("NORMAL")) ? texto.left(6) : texto.left(12)).trimmed();
    s.item = s.modo == QLatin1String("Normal") ? 0 : 1;
    p = texto.indexOf(QLatin1String("NORMAL="));
    texto = p >= 0 ? texto.mid(p + 11) : QString();
    p = texto.indexOf(QStringLiteral("[Estatística]"));
    s.sefaz = limpa(p >= 0 ? texto.left(p) : texto);
    return s;
}

QStringList chavesLoteMDFe(const QString& resposta, const QString& delimitador)
{
    // A manifest's line is "batch|key|text"; the service's status lines ("key|999|text") and the
    // contingency lines ("key|text") carry the document first. Which form a line has is told by
    // its first field alone: an access key (44 digits) there is the key, anything else is the
    // batch number and the key follows it. Words or digits elsewhere in the line (a text that
    // mentions a contingency, a key that holds 999) do not change where the key is read.
    static const QRegularExpression chaveAcesso(QStringLiteral("^[0-9]{44}$"));
    QStringList chaves;
    for (const QString& linha : resposta.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const QStringList campos = linha.split(delimitador);
        const QString primeiro = campos.value(0).trimmed();
        const QString chave = chaveAcesso.match(primeiro).hasMatch() ? primeiro : campos.value(1).trimmed();
        if (!chave.isEmpty())
            chaves << chave;
    }
    return chaves;
}

RetornoCancelamentoMDFe lerCancelamentoMDFe(const QString& resposta, const QString& delimitador)
{
    RetornoCancelamentoMDFe r;
    const QStringList partes = resposta.trimmed().split(delimitador);
    r.protocolo = partes.value(0).trimmed();
    r.status = partes.value(1).trimmed();
    r.texto = partes.mid(2).join(delimitador).trimmed();
    r.aceito = r.status == QLatin1String("135");
    return r;
}

LinhaResultado resultadoMDFe(const TRetornoManager& retorno)
{
    const QString& s = retorno.situacao;
    const QString inicio = QStringLiteral("MDFe: ") + retorno.numero_documento + QStringLiteral(" : Resultado: ");
    if ((s == QLatin1String("P") && retorno.descricaoFormaEmissao == QLatin1String("CONTINGENCIA"))
        || s == QLatin1String("C"))
        return {inicio + retorno.descricaoRetorno, kVerde};
    QColor cor = Qt::black;
    if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        cor = Qt::red;
    else if (s == QLatin1String("A") || s == QLatin1String("E"))
        cor = kVerde;
    return {inicio + retorno.codigoRetorno.trimmed() + QStringLiteral("  ") + retorno.descricaoRetorno, cor};
}

} // namespace trelm::edoc
