/*
 * Turns the manager's delimited text answers into records, messages and log lines. A consult line
 * is peeled field by field off its front, then its situation word is mapped to a letter that the
 * reason text may override. tratarRetornoManager sits on top of that: it takes the record from
 * such a line or from a fresh consult, and lets a contingency registration overwrite the outcome.
 * The status, configuration and certificate readers work alone on their own answers. Nothing is
 * kept between calls, and reading failures reach the caller as ErroManager.
 */
#include "edoc/RetornoManager.h"

#include "edoc/ModosEmissao.h"

#include <QStringList>

namespace trelm::edoc {

namespace {
// A bare carriage return, with no line feed, parts the warning from the cause in the error texts.
const QChar kQuebra = QChar(13);
} // namespace

// Consumes the line, so the order of calls decides which field is which. With "a|b" and "|" the
// calls give "a", then "b", then empty strings: a short line leaves its last fields empty and
// raises no error. An empty delimiter hands over the whole line at once.
QString proximoCampo(QString& linha, const QString& delimitador)
{
    const qsizetype pos = delimitador.isEmpty() ? -1 : linha.indexOf(delimitador);
    if (pos < 0) {
        QString resto = linha;
        linha.clear();
        return resto;
    }
    QString campo = linha.left(pos);
    linha.remove(0, pos + delimitador.size());
    return campo;
}

namespace {

// The word is compared in upper case, but `motivo` must arrive upper-cased because "AUTORIZADO" is
// searched as written. That reason, or the EPEC flag, turns a rejected document into "P" instead
// of "D". A word without a letter of its own goes back exactly as it came, so callers can still
// test for it.
QString letraDaSituacao(const QString& palavra, const QString& motivo, bool epec)
{
    const QString p = palavra.toUpper();
    const bool autorizado = motivo.contains(QLatin1String("AUTORIZADO")) || epec;
    if (p == QLatin1String("ENCERRADA"))
        return QStringLiteral("E");
    if (p == QLatin1String("AUTORIZADA"))
        return QStringLiteral("A");
    if (p == QLatin1String("CANCELADA"))
        return QStringLiteral("C");
    if (p == QLatin1String("DENEGADA"))
        return QStringLiteral("G");
    if (p == QLatin1String("REJEITADA"))
        return autorizado ? QStringLiteral("P") : QStringLiteral("D");
    if (p == QLatin1String("INUTILIZADA"))
        return autorizado ? palavra : QStringLiteral("D");
    if (p == QLatin1String("RECEBIDA"))
        return autorizado ? QStringLiteral("P") : palavra;
    return palavra;
}

// Separators become spaces before the trim, so one left at either end of a piece disappears with
// it.
QString limpa(QString texto)
{
    texto.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    return texto.trimmed();
}

// Drops the text up to and including `marca`; nothing when the mark is missing.
void apagaAte(QString& texto, const QString& marca)
{
    const qsizetype pos = texto.indexOf(marca);
    if (pos >= 0)
        texto.remove(0, pos + marca.size());
}

// Only looks ahead and leaves `texto` as it is; a missing mark gives the whole text.
QString antesDe(const QString& texto, const QString& marca)
{
    const qsizetype pos = texto.indexOf(marca);
    return pos < 0 ? texto : texto.left(pos);
}

} // namespace

void validarRetornoConsulta(const QString& linhaResposta, TRetornoManager& r, double idDocumento,
                            const LeituraRetorno& leitura)
{
    try {
        r.id_documento = idDocumento;
        QString linha = linhaResposta;
        const QString& d = leitura.delimitador;
        // These reads must follow the order of the fields in the line; moving one shifts every
        // field after it.
        r.protocolo = proximoCampo(linha, d);
        r.chaveAcesso = proximoCampo(linha, d);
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
        // Key positions count from zero here: mid(34, 1) is the 35th character and mid(20, 2) the
        // 21st and 22nd. A key too short for them gives empty strings.
        r.digitoChaveAcesso = r.chaveAcesso.right(1);
        r.formaEmissao = r.chaveAcesso.mid(34, 1);
        r.modeloDocumento = r.chaveAcesso.mid(20, 2);
        // Must be settled before aplicaSituacaoConsulta, which uses the flag to choose between "P"
        // and "D". The word is searched in the whole line, not just the reason, and needs a space
        // on both sides.
        r.EPEC = r.modeloDocumento == QLatin1String("55")
                 && (linhaResposta.toUpper().contains(QLatin1String(" EPEC ")) || r.formaEmissao == QLatin1String("4"));

        // What is left after the common fields depends on the tab: two closing fields for a
        // manifest, otherwise the XML, if there is anything but blanks.
        if (leitura.aba == TipoAba::MDFe) {
            r.dataEncerramento = proximoCampo(linha, d);
            r.protocoloEncerramento = proximoCampo(linha, d);
        } else if (!linha.trimmed().isEmpty()) {
            const QString fim = leitura.aba == TipoAba::CTe ? QStringLiteral("</cteProc>") : QStringLiteral("</nfeProc>");
            // The first nine characters are dropped and the text is cut right after the closing
            // tag, so whatever trails the document is lost. Without that tag the rest is kept
            // whole.
            QString xml = linha.mid(9);
            const qsizetype pos = xml.indexOf(fim);
            if (pos >= 0)
                xml.truncate(pos + fim.size());
            r.xmlDestinatario = xml;
        }

        // Comes last because it needs the situation, the reason and the EPEC flag already in the
        // record.
        aplicaSituacaoConsulta(r, leitura);
    } catch (const std::exception& e) {
        // Also catches what the description look-up throws, so its message gets the same warning
        // in front.
        throw ErroManager(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! ")
                          + kQuebra + QString::fromStdString(e.what()));
    }
}

// The situation word of a consult line turned into the system's letter, the reasons that keep a
// document in processing, and the situation's description.
void aplicaSituacaoConsulta(TRetornoManager& r, const LeituraRetorno& leitura)
{
    const QString motivo = r.descricaoRetorno.toUpper();
    // The letter comes first and the reasons below override it: "REJEITADA" with a reason of
    // "Duplicidade" becomes "D" here and then "P".
    r.situacao = letraDaSituacao(r.situacao, motivo, r.EPEC);
    if (motivo.contains(QLatin1String("INDEVIDO")) || motivo.contains(QLatin1String("EXISTE CT-E JA AUTORIZADO"))
        || motivo.contains(QLatin1String("LOTE EM PROCESSAMENTO")) || motivo.contains(QLatin1String("DUPLICIDADE"))
        || (leitura.aba == TipoAba::MDFe && motivo.contains(QLatin1String("POSTERIOR A DATA/HORA"))))
        r.situacao = QStringLiteral("P");

    // Runs after the override so that the look-up gets the final letter. An empty situation asks
    // for no description, and without a look-up the description stays as it was.
    if (!r.situacao.isEmpty()) {
        if (leitura.aba == TipoAba::NFSe)
            r.descricaoSituacao = r.situacao;
        else if (leitura.descricaoSituacao)
            r.descricaoSituacao = leitura.descricaoSituacao(r.situacao).left(100);
    }
}

// This line has no return code field: the reason follows directly after the integration id, so the
// fields cannot be read with validarRetornoConsulta.
TRetornoManager validarRetornoConsultaNFSe(const QString& linhaResposta, const LeituraRetorno& leitura)
{
    TRetornoManager r;
    try {
        QString linha = linhaResposta;
        const QString& d = leitura.delimitador;
        r.protocolo = proximoCampo(linha, d);
        r.chaveAcesso = proximoCampo(linha, d);
        r.descricaoRetorno = proximoCampo(linha, d);
        r.situacao = proximoCampo(linha, d);
        r.eMailEnviado = proximoCampo(linha, d);
        r.destinatariosEmail = proximoCampo(linha, d);
        r.dataCancelamento = proximoCampo(linha, d);
        r.dataAutorizacao = proximoCampo(linha, d);
        r.numero_documento = proximoCampo(linha, d);
        r.serie_documento = proximoCampo(linha, d);
        r.protocoloCancelamento = proximoCampo(linha, d);
        aplicaSituacaoConsulta(r, leitura);
    } catch (const std::exception& e) {
        throw ErroManager(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! ")
                          + kQuebra + QString::fromStdString(e.what()));
    }
    // The integration id is the note's own id.
    bool ok = false;
    // An id that is not a whole number leaves id_documento at 0.
    const qlonglong id = r.chaveAcesso.trimmed().toLongLong(&ok);
    if (ok)
        r.id_documento = double(id);
    // Neither word has a letter, so both come through aplicaSituacaoConsulta unchanged unless the
    // reason forced "P". The description was set before this: on the NFS-e tab a "PENDENTE" note
    // ends with situation "D" and description "PENDENTE".
    const QString s = r.situacao.toUpper();
    if (s == QLatin1String("REGISTRADA") || s == QLatin1String("PENDENTE"))
        r.situacao = QStringLiteral("D");
    // Has to follow aplicaSituacaoConsulta, which fills the description borrowed here for an empty
    // reason.
    if (r.descricaoRetorno.isEmpty())
        r.descricaoRetorno = r.descricaoSituacao;
    return r;
}

// The answer is upper-cased for the search, while the mode description must match exactly. The
// words may stand anywhere in the answer and in any order.
bool registradaEmContingencia(const QString& descricaoForma, const QString& resposta)
{
    const QString t = resposta.toUpper();
    auto tem = [&t](const char* s) { return t.contains(QLatin1String(s)); };
    if (descricaoForma == QLatin1String("FS-DA"))
        return tem("REGISTRADA") && tem("999");
    if (descricaoForma == QLatin1String("CONTINGENCIA"))
        return tem("REGISTRADA");
    if (descricaoForma == QLatin1String("DPEC"))
        return tem("DPEC") && tem("124") && tem("RECEBIDO");
    // "ENVIAD" covers both "ENVIADO" and "ENVIADA".
    if (descricaoForma == QLatin1String("EPEC"))
        return tem("EPEC") && tem("124") && (tem("RECEBIDO") || tem("ENVIAD"));
    return false;
}

TRetornoManager tratarRetornoManager(double idDocumento, const QString& chaveAcesso, bool consultarNovamente,
                                     const QString& descricaoForma, const QString& resposta,
                                     const LeituraRetorno& leitura,
                                     const std::function<TRetornoManager(const QString& chave)>& consulta)
{
    TRetornoManager result;
    try {
        // Judged on the answer itself, even when the record then comes from a new consult.
        const bool contingencia = registradaEmContingencia(descricaoForma, resposta);
        TRetornoManager lido;
        if (consultarNovamente) {
            // The consult argument is empty by default, so it is checked before the call. This
            // error is raised inside the try and reaches the user with the general warning in
            // front.
            if (!consulta)
                throw ErroManager(QStringLiteral("Consulta do documento não registrada."));
            lido = consulta(chaveAcesso);
        } else {
            validarRetornoConsulta(resposta, lido, idDocumento, leitura);
        }
        // The id is the caller's, not the one in the record read. formaEmissao, modeloDocumento
        // and retorno_completo are not carried over and stay empty in the result.
        result.id_documento = idDocumento;
        result.protocolo = lido.protocolo;
        result.chaveAcesso = lido.chaveAcesso;
        result.digitoChaveAcesso = lido.digitoChaveAcesso;
        result.codigoRetorno = lido.codigoRetorno;
        result.descricaoRetorno = lido.descricaoRetorno;
        result.situacao = lido.situacao;
        result.descricaoSituacao = lido.descricaoSituacao;
        result.eMailEnviado = lido.eMailEnviado;
        result.destinatariosEmail = lido.destinatariosEmail;
        result.descricaoFormaEmissao = lido.descricaoFormaEmissao;
        result.dataCancelamento = lido.dataCancelamento;
        result.dataAutorizacao = lido.dataAutorizacao;
        result.serie_documento = lido.serie_documento;
        result.numero_documento = lido.numero_documento;
        result.xmlDestinatario = lido.xmlDestinatario;
        result.protocoloCancelamento = lido.protocoloCancelamento;
        result.dataEncerramento = lido.dataEncerramento;
        result.protocoloEncerramento = lido.protocoloEncerramento;
        result.EPEC = lido.EPEC;

        // The advice is added on a new line below the reason; a contingency registration further
        // down replaces the whole text.
        if (result.EPEC && result.codigoRetorno == QLatin1String("468"))
            result.descricaoRetorno += kQuebra
                + QStringLiteral("Por Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e Realize a "
                                 "Trasmissão da NFe Novamente.");
        // Overrides what was read. A registered "FS-DA" gives code "999", situation "P" and "NFe
        // emitida em Contingência FS-DA"; "DPEC" and "EPEC" give code "124". The mode description
        // set here is what lets exibirResultadoRetorno show such a "P" in green.
        if (contingencia) {
            const bool fsda = descricaoForma == QLatin1String("FS-DA") || descricaoForma == QLatin1String("CONTINGENCIA");
            result.codigoRetorno = fsda ? QStringLiteral("999") : QStringLiteral("124");
            result.situacao = QStringLiteral("P");
            result.descricaoSituacao = QStringLiteral("Processamento");
            result.descricaoRetorno = descricaoForma == QLatin1String("CONTINGENCIA")
                                          ? QStringLiteral("MDFe emitido em Contingência")
                                          : QStringLiteral("NFe emitida em Contingência ") + descricaoForma;
            result.descricaoFormaEmissao = descricaoForma;
        }
    } catch (const std::exception& e) {
        // A failure already wrapped by validarRetornoConsulta is wrapped again, so both warnings
        // come before the cause.
        throw ErroManager(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! ") + kQuebra
                          + QString::fromStdString(e.what()));
    }
    return result;
}

bool validaExceptionSemRetornarExcecao(const QString& resposta)
{
    return resposta.toUpper().contains(QLatin1String("EXCEPTION"));
}

// The first field is dropped, the second is the name and the rest the message: "1|Nome|texto|fim"
// raises "Nome texto|fim". With a single delimiter the name stays empty.
void validaException(const QString& resposta, const QString& delimitador)
{
    if (!validaExceptionSemRetornarExcecao(resposta))
        return;
    QString resto = resposta;
    qsizetype pos = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
    if (pos >= 0)
        resto.remove(0, pos + delimitador.size());
    QString nome;
    pos = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
    if (pos >= 0) {
        nome = resto.left(pos);
        resto.remove(0, pos + delimitador.size());
    }
    throw ErroManager(nome + QLatin1Char(' ') + resto);
}

// Order matters: a "P" in one of the listed contingency modes is a success and must be caught
// before the general "P" turns red. Red and black lines carry the return code; green ones leave it
// out.
LinhaLog exibirResultadoRetorno(const TRetornoManager& r, const QString& rotulo)
{
    const QColor verde(0, 128, 0), vermelho(Qt::red), preto(Qt::black);
    const QString curto = rotulo + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : ") + r.descricaoRetorno;
    const QString longo = rotulo + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : Código ")
                          + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    const QString& f = r.descricaoFormaEmissao;
    if ((r.situacao == QLatin1String("P")
         && (f == QLatin1String("FS-DA") || f == QLatin1String("DPEC") || f == QLatin1String("SCAN")
             || f == QLatin1String("EPEC")))
        || r.situacao == QLatin1String("C"))
        return {curto, verde};
    if (r.situacao == QLatin1String("P") || r.situacao == QLatin1String("D") || r.situacao == QLatin1String("G"))
        return {longo, vermelho};
    if (r.situacao == QLatin1String("A"))
        return {curto, verde};
    return {longo, preto};
}

// An answer without the delimiter is returned whole.
QString textoModo(const QString& resposta, const QString& delimitador)
{
    QString resto = resposta;
    apagaAte(resto, delimitador);
    return resto.trimmed();
}

// Each mark is searched in what the previous step left, so the marks must come in this order.
// "AMBIENTE=X|MODOATUAL=Normal|SCAN=[1] Y|NORMAL=[1] Z" gives "X", "Normal", "Y" and "Z". The
// capitals matter: "NORMAL=" does not match the mode word "Normal".
StatusManager validarStatus(const QString& resposta)
{
    StatusManager s;
    QString t = resposta;
    // The pair goes first so that it becomes one space and not two.
    t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    t = t.trimmed();
    apagaAte(t, QStringLiteral("AMBIENTE="));
    s.ambiente = limpa(antesDe(t, QStringLiteral("MODOATUAL")));
    apagaAte(t, QStringLiteral("MODOATUAL="));
    s.modoAtual = limpa(antesDe(t, QStringLiteral("SCAN=")));
    s.itemModo = itemDoModoManager(s.modoAtual);
    // The manager writes a four-character tag (such as "[1] ") before each service situation.
    apagaAte(t, QStringLiteral("SCAN="));
    t.remove(0, 4);
    s.scan = limpa(antesDe(t, QStringLiteral("NORMAL=")));
    apagaAte(t, QStringLiteral("NORMAL="));
    t.remove(0, 4);
    s.sefaz = limpa(antesDe(t, QStringLiteral("[Estatística]")));
    return s;
}

// The first line with the name wins, whatever its case. Only the first "=" splits, so "a=b=c"
// gives "b=c"; blank lines and lines that begin with "=" are passed over.
QString valorConfiguracao(const QString& resposta, const QString& nome)
{
    const QStringList linhas = QString(resposta).replace(QLatin1Char('\r'), QLatin1Char('\n')).split(QLatin1Char('\n'));
    for (const QString& linha : linhas) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && linha.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return QString();
}

// The search ignores case but the text shown keeps the answer's own. The phrase takes 22 of the 43
// characters, which leaves 21 for what follows it; a shorter answer just ends sooner.
QString avisoCertificadoVencido(const QString& resposta)
{
    const qsizetype pos = resposta.toUpper().indexOf(QLatin1String("CERTIFICADO VENCIDO EM"));
    if (pos < 0)
        return QString();
    return QStringLiteral("Atenção! ") + resposta.mid(pos, 43);
}

// The limit itself gives no warning: with 30 days of notice, 29 days left warns and 30 does not.
// The expired and last-day texts appear whatever the notice is.
QString avisoVencimentoCertificado(int dias, int diasNotificacao)
{
    if (dias < 0)
        return QStringLiteral("O Certificado Digital expirou!");
    if (dias == 0)
        return QStringLiteral("O Certificado Digital Vence Hoje!");
    if (dias < diasNotificacao)
        return QStringLiteral("Faltam %1 Dia(s) para vencer o Certificado Digital!").arg(dias);
    return QString();
}

} // namespace trelm::edoc
