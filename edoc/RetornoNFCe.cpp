/*
 * Reads the manager's NFC-e answers for consult, cancellation and number voiding into the common
 * record, using the same field-by-field peeling as the other documents. The consult has its own
 * situation letters and its own list of reasons that hold a note in processing. Two further steps
 * amend a record passed in by reference: one words an authorisation, the other applies a
 * contingency registration. The CDATA remover stands apart and works on text alone.
 */
#include "edoc/RetornoNFCe.h"

namespace trelm::edoc {

namespace {

// Only the letters a to z: the manager's accented texts are compared as they come.
QString maiusculasAscii(QString texto)
{
    // Works on a copy, so the caller's text is untouched. "não" becomes "NãO", which is why an
    // accented entry in the reason list matches only if its accent came in upper case.
    for (QChar& c : texto)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return texto;
}

// Here a rejected or voided note is "D" whatever the reason says. Other words, "REGISTRADA" among
// them, are returned unchanged, and aplicaRegistroContingenciaNFCe tests for that one.
QString letraSituacaoNFCe(const QString& palavra)
{
    const QString p = palavra.toUpper();
    if (p == QLatin1String("AUTORIZADA"))
        return QStringLiteral("A");
    if (p == QLatin1String("CANCELADA"))
        return QStringLiteral("C");
    if (p == QLatin1String("DENEGADA"))
        return QStringLiteral("G");
    if (p == QLatin1String("REJEITADA") || p == QLatin1String("INUTILIZADA"))
        return QStringLiteral("D");
    return palavra;
}

} // namespace

// The delimiter comes in directly and there is no description look-up, so descricaoSituacao stays
// empty. Fields missing at the end of a short line are simply empty.
TRetornoManager lerConsultaNFCe(const QString& linhaResposta, const QString& d, double idCupom)
{
    TRetornoManager r;
    try {
        r.id_documento = idCupom;
        QString linha = linhaResposta;
        r.protocolo = proximoCampo(linha, d);
        r.chaveAcesso = proximoCampo(linha, d);
        r.digitoChaveAcesso = r.chaveAcesso.right(1);
        r.codigoRetorno = proximoCampo(linha, d);
        r.descricaoRetorno = proximoCampo(linha, d);
        r.situacao = proximoCampo(linha, d);
        r.eMailEnviado = proximoCampo(linha, d);
        r.destinatariosEmail = proximoCampo(linha, d);
        r.dataCancelamento = proximoCampo(linha, d);
        r.dataAutorizacao = proximoCampo(linha, d);
        r.numero_documento = proximoCampo(linha, d);
        r.serie_documento = proximoCampo(linha, d);
        r.protocoloCancelamento = proximoCampo(linha, d);
        // What is left after the twelve fields is kept as it stands, with any wrapping around the
        // XML.
        if (!linha.trimmed().isEmpty())
            r.xmlDestinatario = linha;

        // The letter must be set before the reasons are checked, since they replace it and the
        // "NULL" test depends on it.
        r.situacao = letraSituacaoNFCe(r.situacao);
        const QString motivo = maiusculasAscii(r.descricaoRetorno);
        // One match is enough, and it overrides even "A": "AUTORIZADA" with the reason "Enviada"
        // ends as "P". The entries are read as UTF-8 because one of them has an accent.
        for (const char* emProcessamento :
             {"INDEVIDO", "EXISTE NFE JA AUTORIZADO", "LOTE EM PROCESSAMENTO", "DUPLICIDADE", "INVALIDCONTENTTYPE",
              "OPERATION TIMED OUT", "NAO CONSTA NA BASE DE DADOS DA SEFAZ", "NÃO CONSTA NA BASE DE DADOS DA SEFAZ",
              "ENVIADA", "ENVIADO"})
            if (motivo.contains(QString::fromUtf8(emProcessamento))) {
                r.situacao = QStringLiteral("P");
                break;
            }
        // A "null" in the reason moves a rejected note from "D" to "P", but leaves authorised,
        // cancelled and denied ones alone.
        if (motivo.contains(QLatin1String("NULL")) && !r.situacao.startsWith(QLatin1Char('A'))
            && !r.situacao.startsWith(QLatin1Char('C')) && !r.situacao.startsWith(QLatin1Char('G')))
            r.situacao = QStringLiteral("P");
    } catch (const std::exception& e) {
        throw ErroManager(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! ")
                          + QChar(13) + QString::fromStdString(e.what()));
    }
    return r;
}

// Acts on code "100" or "150", or when the reason itself is just "100"; any other record is left
// untouched. Only the reason text changes, and the late-authorisation wording is kept for the
// NFC-e.
void descreveAutorizacaoNFCe(TRetornoManager& r, TTipoEnvioNFCe tipo)
{
    if (r.descricaoRetorno != QLatin1String("100") && r.codigoRetorno != QLatin1String("100")
        && r.codigoRetorno != QLatin1String("150"))
        return;
    if (tipo == TTipoEnvioNFCe::TeNFE)
        r.descricaoRetorno = QStringLiteral("Autorizado o uso da NFe");
    else if (r.codigoRetorno == QLatin1String("150"))
        r.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe, Autorização Fora Do Prazo");
    else
        r.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe");
}

// Returns false with the record untouched when the mode and the answer do not match a
// registration.
bool aplicaRegistroContingenciaNFCe(TRetornoManager& r, const QString& forma, const QString& resposta,
                                    TTipoEnvioNFCe tipo)
{
    const QString texto = resposta.toUpper();
    const bool fsda = forma == QLatin1String("FS-DA") && texto.contains(QLatin1String("REGISTRADA"))
                      && texto.contains(QLatin1String("999"));
    const bool dpec = forma == QLatin1String("DPEC") && texto.contains(QLatin1String("DPEC"))
                      && texto.contains(QLatin1String("124")) && texto.contains(QLatin1String("RECEBIDO"));
    const bool offline = forma == QLatin1String("OFFLINE") && texto.contains(QLatin1String("REGISTRADA"));
    // These two modes count by their name alone; the answer is not looked at.
    const bool processamento = forma == QLatin1String("FSDA") || forma == QLatin1String("Contingencia Offline");
    if (!fsda && !dpec && !offline && !processamento)
        return false;
    // "FS-DA" and "DPEC" change only the code here and keep the situation already in the record,
    // while "OFFLINE" sets the situation to "R". The last branch leaves a "REGISTRADA" record as
    // it is and puts others in processing.
    if (fsda)
        r.codigoRetorno = QStringLiteral("999");
    else if (dpec)
        r.codigoRetorno = QStringLiteral("124");
    else if (offline) {
        r.situacao = QStringLiteral("R");
        r.descricaoSituacao = QStringLiteral("Em Digitação");
    } else if (r.situacao != QLatin1String("REGISTRADA")) {
        r.situacao = QStringLiteral("P");
        r.descricaoSituacao = QStringLiteral("Processamento");
    }
    // Replaces the manager's reason in each of the accepted modes, so "OFFLINE" on an NFC-e reads
    // "NFCe emitida em Contingência OFFLINE".
    r.descricaoRetorno = (tipo == TTipoEnvioNFCe::TeNFE ? QStringLiteral("NFe emitida em Contingência ")
                                                        : QStringLiteral("NFCe emitida em Contingência "))
                         + forma;
    r.descricaoFormaEmissao = forma;
    return true;
}

// Only two fields are taken off; the rest is the reason, delimiters included, so "1|2|a|b" gives
// "a|b".
TRetornoManager lerCancelamentoNFCe(const QString& resposta, const QString& d)
{
    TRetornoManager r;
    QString linha = resposta;
    r.protocoloCancelamento = proximoCampo(linha, d);
    r.codigoRetorno = proximoCampo(linha, d);
    r.descricaoRetorno = linha;
    r.retorno_completo = resposta;
    return r;
}

TRetornoManager lerInutilizacaoNFCe(const QString& resposta, const QString& d, bool mostrarExcecao)
{
    TRetornoManager r;
    QString linha = resposta;
    r.protocolo = proximoCampo(linha, d);
    r.codigoRetorno = proximoCampo(linha, d);
    r.descricaoRetorno = linha;
    r.retorno_completo = resposta;
    // The errors are looked for in the whole answer, but the one raised carries only the text
    // after the first two fields. With `mostrarExcecao` false the record is returned whatever the
    // answer says.
    const QString maiusculo = resposta.toUpper();
    if (mostrarExcecao
        && (resposta.contains(QLatin1String("EXCEPTION")) || maiusculo.contains(QLatin1String("REJEICAO"))
            || maiusculo.contains(QStringLiteral("REJEIÇÃO")) || resposta.contains(QLatin1String("|102|"))))
        throw ErroManager(r.descricaoRetorno);
    return r;
}

// Turns "<![CDATA[<a/>]]>" into "<a/>". The test includes the "<" of the XML, yet only the nine
// characters before it are removed, from the start of the text.
QString removerCDATA(const QString& xml)
{
    QString texto = xml;
    if (texto.toUpper().contains(QLatin1String("<![CDATA[<")))
        texto.remove(0, 9);
    // The longer ending, 17 characters with its backslash, must go first; removing "]]>" alone
    // would leave "\linedelimiter" behind in the XML.
    const qsizetype fimLinha = texto.indexOf(QLatin1String("\\linedelimiter]]>"));
    if (fimLinha >= 0)
        texto.remove(fimLinha, 17);
    const qsizetype fim = texto.indexOf(QLatin1String("]]>"));
    if (fim >= 0)
        texto.remove(fim, 3);
    return texto;
}

} // namespace trelm::edoc
