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
    // The batch answer mixes one line per manifest (number, key, text) with service lines, whose
    // first field is the status 999, and contingency lines. They are told apart by their fields: a
    // substring test on the whole line would also drop a manifest whose key happens to hold "999".
    QStringList chaves;
    for (const QString& linha : resposta.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const QStringList campos = linha.split(delimitador);
        if (campos.value(0).trimmed() == QLatin1String("999"))
            continue;
        bool contingencia = false;
        for (const QString& campo : campos)
            contingencia = contingencia || campo.toUpper().contains(QStringLiteral("CONTINGÊNCIA"));
        if (contingencia)
            continue;
        const QString chave = (campos.size() > 1 ? campos.at(1) : campos.value(0)).trimmed();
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
