#include "edoc/Averbacao.h"

#include <QDomDocument>

#include <stdexcept>

namespace trelm::edoc {

namespace {

QDomElement Filho(const QDomElement& pai, const QString& nome)
{
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName().compare(nome, Qt::CaseInsensitive) == 0 || e.localName().compare(nome, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

QString Texto(const QDomElement& pai, const QString& nome)
{
    return Filho(pai, nome).text();
}

void LeProtocolo(const QDomElement& pai, TXMLAverbacao& r)
{
    const QDomElement protocolo = Filho(pai, QStringLiteral("PROTOCOLO"));
    r.DataAverbacao = Texto(protocolo, QStringLiteral("DATA"));
    r.HoraAverbacao = Texto(protocolo, QStringLiteral("HORA"));
    r.ProtocoloAverbacao = Texto(protocolo, QStringLiteral("PROTOCOLONUMERO"));
}

} // namespace

TXMLAverbacao LerRetornoAverbacao(const QString& resposta)
{
    TXMLAverbacao r;
    r.XML = resposta;
    const QString maiusculo = resposta.toUpper();
    QString tipo;
    if (maiusculo.contains(QLatin1String("<AVERBADO>"))) {
        r.tipoRetorno = TTipoRetorno::trAverbado;
        tipo = QStringLiteral("AVERBADO");
    } else if (maiusculo.contains(QLatin1String("<TESTE>"))) {
        r.tipoRetorno = TTipoRetorno::trTeste;
        tipo = QStringLiteral("TESTE");
    } else {
        r.tipoRetorno = TTipoRetorno::trErroAverbacao;
        tipo = QStringLiteral("ERRO");
    }

    QDomDocument documento;
    QString erro;
    if (!documento.setContent(resposta, &erro))
        throw std::runtime_error(QStringLiteral("Retorno da averbação inválido: %1").arg(erro).toStdString());
    const QDomElement elemento = Filho(documento.documentElement(), tipo);
    if (elemento.isNull())
        throw std::runtime_error(
            QStringLiteral("Retorno da averbação sem o elemento %1.").arg(tipo).toStdString());

    r.NumDoc = Texto(elemento, QStringLiteral("NUMDOC"));
    r.SerieDoc = Texto(elemento, QStringLiteral("SERIEDOC"));
    r.FilialDoc = Texto(elemento, QStringLiteral("FILIALDOC"));
    r.CNPJEmissor = Texto(elemento, QStringLiteral("CNPJEMISSOR"));
    if (r.tipoRetorno != TTipoRetorno::trErroAverbacao) {
        LeProtocolo(elemento, r);
        return r;
    }
    const QDomElement detalhe = Filho(elemento, QStringLiteral("ERRODETALHE"));
    r.CodigoErro = Texto(detalhe, QStringLiteral("CODIGO"));
    r.ValorEnviado = Texto(detalhe, QStringLiteral("VALORENVIADO"));
    r.ValorEsperado = Texto(detalhe, QStringLiteral("VALORESPERADO"));
    r.Limite = Texto(detalhe, QStringLiteral("LIMITE"));
    r.DescCompletaErro = Texto(detalhe, QStringLiteral("DESCCOMPLETA"));
    if (r.CodigoErro == QLatin1String("001")) {
        // Already endorsed: the service answers the earlier protocol under the error's detail.
        LeProtocolo(detalhe, r);
        r.tipoRetorno = TTipoRetorno::trAverbado;
    }
    return r;
}

} // namespace trelm::edoc
