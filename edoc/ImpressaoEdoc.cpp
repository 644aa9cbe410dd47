/*
 * Decides where an electronic document goes when printed or previewed, and builds the requests,
 * texts and file names such a run needs. The functions keep no state between calls: a caller asks
 * destinoDocumento about each selected document, sends the Manager ones through
 * requisicaoImpressao or requisicaoEnderecoPdf, and collects the refused numbers for
 * mensagemFimImpressao. Both request builders put the same type word in front of their own field
 * list. The file name functions only compose text and touch no disk.
 */
#include "edoc/ImpressaoEdoc.h"

#include <QRegularExpression>

namespace trelm::edoc {

namespace {

// A contingency form passes whatever the status: a note with situacao "C" and formaEmissao 5 goes
// to the manager before its cancelled stamp is considered.
bool autorizadaOuContingencia(const DocumentoImpressao& d)
{
    return d.situacao == QLatin1String("A") || d.formaEmissao != 1;
}

QString palavraTipo(TipoDocumento tipo)
{
    // Without a default label the compiler can warn when a new type is not handled here; a value
    // outside the enumeration gives an empty word.
    switch (tipo) {
    case TipoDocumento::NFe:
        return QStringLiteral("nfe");
    case TipoDocumento::NFSe:
        return QStringLiteral("nfse");
    case TipoDocumento::CTe:
        return QStringLiteral("cte");
    case TipoDocumento::MDFe:
        return QStringLiteral("mdfe");
    }
    return QString();
}

} // namespace

DestinoDocumento destinoDocumento(TipoDocumento tipo, ModoImpressao modo, const DocumentoImpressao& d)
{
    const bool impressao = modo == ModoImpressao::Impressao;
    switch (tipo) {
    case TipoDocumento::NFe:
    case TipoDocumento::NFSe:
        if (autorizadaOuContingencia(d))
            return DestinoDocumento::Manager;
        if (!impressao)
            return DestinoDocumento::Conferencia;
        // Reached only when printing. Status "C" with flag 1 gives the stamped report; "C" with
        // flag 0, or "D" with either flag, is refused.
        return d.situacao == QLatin1String("C") && d.tarjaCancelada == 1 ? DestinoDocumento::Conferencia
                                                                          : DestinoDocumento::Recusado;
    case TipoDocumento::CTe: {
        const bool autorizadoOuCancelado = d.situacao == QLatin1String("A") || d.situacao == QLatin1String("C");
        if (impressao)
            return autorizadoOuCancelado || d.formaEmissao != 1 ? DestinoDocumento::Manager : DestinoDocumento::Recusado;
        // Preview is narrower than print on contingency. With status "P" and formaEmissao 7,
        // printing goes to the manager, while preview goes to a conference report.
        if (autorizadoOuCancelado || d.formaEmissao == 5)
            return DestinoDocumento::Manager;
        return d.documentoManual != 0 ? DestinoDocumento::ConferenciaManual : DestinoDocumento::Conferencia;
    }
    case TipoDocumento::MDFe:
        return d.situacao == QLatin1String("E") || d.situacao == QLatin1String("A") || d.situacao == QLatin1String("C")
                       || d.formaEmissao != 1
                   ? DestinoDocumento::Manager
                   : DestinoDocumento::Recusado;
    }
    return DestinoDocumento::Recusado;
}

MensagemFimImpressao mensagemFimImpressao(const QStringList& recusados, bool algumImpresso, ModoImpressao modo)
{
    MensagemFimImpressao m;
    // Refusals take precedence over the success text, and a preview with nothing refused keeps
    // Tipo::Nenhuma.
    if (!recusados.isEmpty()) {
        m.tipo = MensagemFimImpressao::Tipo::Aviso;
        m.texto = QStringLiteral("Os Documentos ") + recusados.join(QStringLiteral(", "))
                  + QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
        if (algumImpresso)
            m.texto += QStringLiteral("\rOS outros Documentos Selecionados foram impressos!");
    } else if (modo == ModoImpressao::Impressao) {
        m.tipo = MensagemFimImpressao::Tipo::Informacao;
        m.texto = QStringLiteral("Documentos impressos na impressora padrão!");
    }
    return m;
}

QString nomeArquivoJunto(const QString& prefixo, const QDateTime& momento)
{
    // 5 March 2024 at 14:07:09 with prefix "Danfe" gives "Danfe05032024140709.pdf". The resolution
    // is one second, so two runs within it with the same prefix share a name.
    return prefixo + momento.toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".pdf");
}

Requisicao requisicaoImpressao(TipoDocumento tipo, const DadosRequisicaoImpressao& d)
{
    CamposForm campos;
    if (tipo == TipoDocumento::NFSe)
        campos << qMakePair(QStringLiteral("NomeCidade"), d.cidade) << qMakePair(QStringLiteral("NumRPS"), d.numero)
               << qMakePair(QStringLiteral("SerieRPS"), d.serie);
    campos << qMakePair(QStringLiteral("ChaveNota"), d.chave);
    // The CT-e fields differ in order, in the Url value and in the lower-case "impressora";
    // d.impressora is not read in this branch.
    if (tipo == TipoDocumento::CTe)
        campos << qMakePair(QStringLiteral("Url"), QStringLiteral("2")) << qMakePair(QStringLiteral("Impressora"), QString())
               << qMakePair(QStringLiteral("ModoImpressao"), QStringLiteral("impressora"))
               << qMakePair(QStringLiteral("quantidade"), QStringLiteral("1"));
    else
        campos << qMakePair(QStringLiteral("Impressora"), d.impressora)
               << qMakePair(QStringLiteral("ModoImpressao"), QStringLiteral("Impressora"))
               << qMakePair(QStringLiteral("quantidade"), QStringLiteral("1"))
               << qMakePair(QStringLiteral("Url"), QStringLiteral("0"));
    return req::imprime(palavraTipo(tipo), campos);
}

Requisicao requisicaoEnderecoPdf(TipoDocumento tipo, const DadosRequisicaoImpressao& d)
{
    CamposForm campos;
    // The field is spelled "url" for three types and "Url" for the MDF-e, so the cases cannot
    // simply be merged.
    switch (tipo) {
    case TipoDocumento::NFe:
        campos << qMakePair(QStringLiteral("ChaveNota"), d.chave) << qMakePair(QStringLiteral("url"), QStringLiteral("1"))
               << qMakePair(QStringLiteral("ModoImpressao"), QStringLiteral("PDF"));
        break;
    case TipoDocumento::NFSe:
        campos << qMakePair(QStringLiteral("NomeCidade"), d.cidade) << qMakePair(QStringLiteral("NumRPS"), d.numero)
               << qMakePair(QStringLiteral("SerieRPS"), d.serie) << qMakePair(QStringLiteral("ChaveNota"), d.chave)
               << qMakePair(QStringLiteral("url"), QStringLiteral("1"));
        break;
    case TipoDocumento::CTe:
        campos << qMakePair(QStringLiteral("ChaveNota"), d.chave) << qMakePair(QStringLiteral("url"), QStringLiteral("1"));
        break;
    case TipoDocumento::MDFe:
        campos << qMakePair(QStringLiteral("ChaveNota"), d.chave) << qMakePair(QStringLiteral("Url"), QStringLiteral("1"));
        break;
    }
    return req::imprime(palavraTipo(tipo), campos);
}

QString nomeArquivoLocal(const QString& chaveOuNumero, const QString& extensao)
{
    // Dots and slashes go too, so the result cannot name another folder: "12/34.5" becomes
    // "12345". Different inputs can therefore end up with the same name.
    static const QRegularExpression kFora(QStringLiteral("[^A-Za-z0-9_-]"));
    const QString nome = QString(chaveOuNumero).remove(kFora);
    return nome.isEmpty() ? QString() : nome + extensao;
}

QString nomeArquivoPdf(const QString& chaveOuNumero)
{
    return nomeArquivoLocal(chaveOuNumero, QStringLiteral(".pdf"));
}

} // namespace trelm::edoc
