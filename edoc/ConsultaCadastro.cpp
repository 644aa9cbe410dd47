/*
 * Asks a tax registry about a taxpayer through an HTTP manager and turns the XML answer into a
 * flat record. ConsultaCNPJ is the outer step: it calls ConsultaCadastro, which reads the
 * company's settings, tries the database cache, falls back to a GET and parses the first
 * registration block. ConsultaCNPJ then judges the status and, for several registrations, walks
 * the stored XML again block by block. The parsing is plain text search with GetValueTag, so a
 * missing tag simply reads as empty. Failures travel as an empty SituacaoRetorno with the reason
 * in MotivoRetorno.
 */
#include "edoc/ConsultaCadastro.h"
#include "edoc/ManagerEdoc.h"
#include "framework/api/TConexao.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Session.h"
#include "platform/http/HttpTransport.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include <exception>

namespace trelm::edoc {

namespace {

// Answers longer than this do not fit the cache's column and are used uncached.
constexpr int kTamanhoMaximoCache = 4000;

// Every non-digit is removed, so "12345-678" becomes "12345678". ConsultaCadastro stores the
// postal code in this form, which lets FormataCEP count characters to place the dash.
QString SoDigitos(const QString& texto)
{
    static const QRegularExpression naoDigito(QStringLiteral("\\D"));
    return QString(texto).remove(naoDigito);
}

// Percent-encoding keeps characters such as "&" or "=" inside a value from being read as
// query-string separators. The result is pure ASCII, so the fromLatin1 conversions at the call
// site lose nothing.
QByteArray Codificado(const QString& valor)
{
    return QUrl::toPercentEncoding(valor);
}

// Common exit for each failure in ConsultaCadastro. An empty SituacaoRetorno matches neither "111"
// nor "112", which makes ConsultaCNPJ answer -1. The other fields, XML among them, are left as
// they were.
void LimpaSituacoes(TXMLCadastro& c, const QString& motivo)
{
    c.SituacaoCadastro.clear();
    c.SituacaoRetorno.clear();
    c.MotivoRetorno = motivo;
}

// The first matching row wins, and an unknown code gives an empty name. The state is part of the
// key, so the caller must have filled it before asking.
QString CidadeDoMunicipio(const QString& codigoIbge, const QString& uf)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT DESCRICAO FROM TRELM_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = :CMUN AND UF = :UF"),
        db::Params().set("CMUN", codigoIbge).set("UF", uf), QStringLiteral("Q_CidadeIBGE"));
    return r.rowCount() ? r.value(0, QStringLiteral("DESCRICAO")).toString() : QString();
}

// The address fields of one registration block (`bloco`), the town looked up by its IBGE code
// when the registry gives none.
void LeEndereco(const QString& bloco, TXMLCadastro& c)
{
    // Street and complement share one field: "Rua A" with complement "Sala 2" becomes "Rua A, Sala
    // 2". Without a complement no comma is added.
    c.Endereco = DecodificaEntidadesHtml(GetValueTag(QStringLiteral("xLgr"), bloco));
    const QString complemento = DecodificaEntidadesHtml(GetValueTag(QStringLiteral("xCpl"), bloco));
    if (!complemento.isEmpty())
        c.Endereco += QStringLiteral(", ") + complemento;
    c.Numero = GetValueTag(QStringLiteral("nro"), bloco);
    c.Bairro = DecodificaEntidadesHtml(GetValueTag(QStringLiteral("xBairro"), bloco));
    // Cidade is written only when the tag is present, so an older value survives otherwise.
    // Callers that reuse a record have to clear it first, as the loop in ConsultaCNPJ does.
    if (FindString(QStringLiteral("<xMun>"), bloco))
        c.Cidade = DecodificaEntidadesHtml(GetValueTag(QStringLiteral("xMun"), bloco));
    // A lone "-" counts as no town. The fallback uses c.UF, which is why LeIdentificacao has to
    // run before LeEndereco on the same block.
    if ((c.Cidade.isEmpty() || c.Cidade == QLatin1String("-")) && FindString(QStringLiteral("<cMun>"), bloco))
        c.Cidade = CidadeDoMunicipio(GetValueTag(QStringLiteral("cMun"), bloco), c.UF);
}

// Each field here is overwritten, with an empty text when its tag is missing, so nothing of an
// earlier block remains in them. The postal code and the address are read by the callers in
// separate steps.
void LeIdentificacao(const QString& bloco, TXMLCadastro& c)
{
    c.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), bloco);
    c.Nome = DecodificaEntidadesHtml(GetValueTag(QStringLiteral("xNome"), bloco));
    c.Fantasia = DecodificaEntidadesHtml(GetValueTag(QStringLiteral("xFant"), bloco));
    c.CNPJ = GetValueTag(QStringLiteral("CNPJ"), bloco);
    c.IE = GetValueTag(QStringLiteral("IE"), bloco);
    c.UF = GetValueTag(QStringLiteral("UF"), bloco);
    c.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), bloco);
    c.CNAE = GetValueTag(QStringLiteral("CNAE"), bloco);
}

// Only rows from the last 24 hours qualify, and a row without a cStat value is passed over. An
// empty return means "ask the manager".
QString RespostaEmCache(const QString& documento, const QString& uf)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT XML FROM TRELM.CACHE_CADASTRO WHERE CNPJ = :pCNPJ AND UF = :pUF AND DATA >= (SYSDATE - 1)"),
        db::Params().set("pCNPJ", documento).set("pUF", uf), QStringLiteral("Q_CacheCadastro"));
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString xml = r.value(i, QStringLiteral("XML")).toString();
        if (!GetValueTag(QStringLiteral("cStat"), xml).isEmpty())
            return xml;
    }
    return {};
}

// One block does the housekeeping and the replacement. Run on the 10th at 15:00, the first delete
// removes rows dated up to the 8th at 00:00; the second removes the pair's previous answer, so the
// insert does not pile up duplicates. The insert names no DATA, so the table itself has to supply
// the date that RespostaEmCache filters on.
void GuardaEmCache(const QString& documento, const QString& uf, const QString& xml)
{
    Database1().execute(QStringLiteral("BEGIN\n"
                                       "  DELETE FROM TRELM.CACHE_CADASTRO WHERE DATA <= TRUNC(SYSDATE - 2);\n"
                                       "  DELETE FROM TRELM.CACHE_CADASTRO WHERE CNPJ = :pCNPJ AND UF = :pUF;\n"
                                       "  INSERT INTO TRELM.CACHE_CADASTRO (CNPJ, UF, XML) VALUES (:pCNPJ, :pUF, :pXML);\n"
                                       "END;"),
                        db::Params().set("pCNPJ", documento).set("pUF", uf).set("pXML", xml),
                        QStringLiteral("Q_GravaCacheCadastro"));
}

// The customer's state registration (digits) for the CNPJ asked; empty when there is none.
QString InscricaoCliente(const QString& cnpj)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT TRELM.SO_NUMERO(INSCRICAO_ESTADUAL) IE FROM TRELM_FIN.CLIENTE"
                       " WHERE TRELM.SO_NUMERO(CGC) = TRELM.SO_NUMERO(:CNPJ)"),
        db::Params().set("CNPJ", cnpj), QStringLiteral("Q_InscricaoCliente"));
    return r.rowCount() ? r.value(0, QStringLiteral("IE")).toString() : QString();
}

} // namespace

// The empty return after the switch serves a value outside the three enumerators, which a cast
// could produce.
QString NomeDocumento(TTipoDocumentoConsulta tipo)
{
    switch (tipo) {
    case TTipoDocumentoConsulta::tdCNPJ: return QStringLiteral("CNPJ");
    case TTipoDocumentoConsulta::tdIE: return QStringLiteral("IE");
    case TTipoDocumentoConsulta::tdCPF: return QStringLiteral("CPF");
    }
    return {};
}

bool FindString(const QString& sSubString, const QString& sString)
{
    return sString.contains(sSubString);
}

// Both searches start at the beginning and are case-sensitive, and an opening tag with attributes
// is not found. For "<UF>SP</UF>" the opening is at 0, the text starts at 4 and the closing is at
// 6, giving "SP". If the first closing tag stands before the text's start, the result is empty
// instead of a negative length.
QString GetValueTag(const QString& sTag, const QString& sXML)
{
    const QString abre = QLatin1Char('<') + sTag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + sTag + QLatin1Char('>');
    const qsizetype inicio = sXML.indexOf(abre);
    const qsizetype fim = sXML.indexOf(fecha);
    if (inicio < 0 || fim < 0)
        return {};
    const qsizetype de = inicio + abre.size();
    return fim > de ? sXML.mid(de, fim - de) : QString();
}

// The text is decoded in one pass, copying the stretch between matches unchanged. Replacements are
// not scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
QString DecodificaEntidadesHtml(const QString& texto)
{
    static const QHash<QString, QString> nomes = {
        {"amp", "&"},       {"lt", "<"},        {"gt", ">"},        {"quot", "\""},     {"apos", "'"},
        {"nbsp", " "},      {"aacute", "á"},    {"Aacute", "Á"},    {"eacute", "é"},    {"Eacute", "É"},
        {"iacute", "í"},    {"Iacute", "Í"},    {"oacute", "ó"},    {"Oacute", "Ó"},    {"uacute", "ú"},
        {"Uacute", "Ú"},    {"atilde", "ã"},    {"Atilde", "Ã"},    {"otilde", "õ"},    {"Otilde", "Õ"},
        {"acirc", "â"},     {"Acirc", "Â"},     {"ecirc", "ê"},     {"Ecirc", "Ê"},     {"ocirc", "ô"},
        {"Ocirc", "Ô"},     {"agrave", "à"},    {"Agrave", "À"},    {"ccedil", "ç"},    {"Ccedil", "Ç"},
        {"uuml", "ü"},      {"Uuml", "Ü"},      {"ordm", "º"},      {"ordf", "ª"},
    };
    static const QRegularExpression entidade(QStringLiteral("&(#[xX][0-9A-Fa-f]+|#[0-9]+|[A-Za-z]+);"));
    QString saida;
    qsizetype ultimo = 0;
    auto it = entidade.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        saida += texto.mid(ultimo, m.capturedStart() - ultimo);
        const QString nome = m.captured(1);
        // The entity itself is the default replacement, so an unknown name or an unusable number
        // stays in the text as it was written.
        QString troca = m.captured(0);
        if (nome.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            // "#xE1" is read as hexadecimal E1 and "#225" as decimal, both giving code 225, "á". A
            // number too large for the conversion clears ok; zero and codes above 0x10FFFF, the
            // end of Unicode, are refused as well.
            const bool hexa = nome.size() > 1 && (nome[1] == QLatin1Char('x') || nome[1] == QLatin1Char('X'));
            const uint codigo = hexa ? nome.mid(2).toUInt(&ok, 16) : nome.mid(1).toUInt(&ok, 10);
            if (ok && codigo > 0 && codigo <= 0x10FFFF)
                troca = QString::fromUcs4(reinterpret_cast<const char32_t*>(&codigo), 1);
        } else if (const auto n = nomes.constFind(nome); n != nomes.constEnd()) {
            troca = *n;
        }
        saida += troca;
        ultimo = m.capturedEnd();
    }
    // Copies the tail after the last entity; with no entity at all this is the whole text.
    saida += texto.mid(ultimo);
    return saida;
}

// Only the length is tested, so the code must arrive without its dash. An empty text comes back
// empty.
QString FormataCEP(const QString& cep)
{
    return cep.size() > 5 ? cep.left(5) + QLatin1Char('-') + cep.mid(5) : cep;
}

void ConsultaCadastro(const QString& documento, const QString& uf, TXMLCadastro& c, int timeoutMs)
{
    try {
        // The settings are read before the cache, so a company without a parameters row gets the
        // error even if a recent answer is stored. The LEFT JOIN keeps that row when the company
        // record is missing; the CNPJ sent is then empty.
        const db::Result p = Database1().execute(
            QStringLiteral("SELECT P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA, E.CGC"
                           "  FROM TRELM_NFE.PARAMETROS P"
                           "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                           " WHERE P.CODIGO_EMPRESA = TRELM.PKG_TRELM.GET_EMPRESA"),
            {}, QStringLiteral("Q_ParametrosConsCad"));
        if (!p.rowCount()) {
            LimpaSituacoes(c, QStringLiteral("Parametros NFE não configurado para a empresa"));
            return;
        }
        const QString host = p.value(0, "EDOC_HOST").toString().trimmed();
        const QString porta = p.value(0, "EDOC_PORTA").toString().trimmed();
        const QString grupo = p.value(0, "EDOC_GRUPO").toString();
        const QString cnpjEmpresa = p.value(0, "CGC").toString();
        const QString base = EnderecoManager(host, porta);
        // The manager's user and password go with the lookup: never in the clear.
        if (!CredenciaisEmClaroPermitidas(QUrl(base))) {
            LimpaSituacoes(c, MensagemCredenciaisEmClaro(base));
            return;
        }

        QString xml = RespostaEmCache(documento, uf);
        if (xml.isEmpty()) {
            HttpExchange x;
            x.method = "GET";
            x.url = base + QStringLiteral("/ManagerAPIWeb/nfe/conscad?grupo=") + QString::fromLatin1(Codificado(grupo))
                    + QStringLiteral("&cnpj=") + QString::fromLatin1(Codificado(cnpjEmpresa))
                    + QStringLiteral("&CNPJConsCad=") + QString::fromLatin1(Codificado(documento))
                    + QStringLiteral("&UF=") + QString::fromLatin1(Codificado(uf));
            x.headers << QByteArray("encode: true") << QByteArray("cnpj: ") + cnpjEmpresa.toUtf8()
                      << QByteArray("grupo: ") + grupo.toUtf8();
            x.user = p.value(0, "EDOC_USUARIO").toString();
            x.password = p.value(0, "EDOC_SENHA").toString();
            x.timeoutMs = timeoutMs;
            HttpTransport http;
            const HttpOutcome o = http.perform(x);
            // No answer at all, such as a failed connection, is told apart from an HTTP error
            // status, which is handled after the body has been kept.
            if (!o.answered) {
                LimpaSituacoes(c, o.errorMessage);
                return;
            }
            xml = QString::fromUtf8(o.body);
            // Stored before the status test so that the caller can still see the body of an HTTP
            // error.
            c.XML = xml;
            if (o.status >= 400) {
                LimpaSituacoes(c, QStringLiteral("HTTP %1").arg(o.status));
                return;
            }
            // Without a cStat the answer is not cached, so an error text is not replayed for a day
            // and the next lookup asks again.
            if (xml.size() <= kTamanhoMaximoCache && !GetValueTag(QStringLiteral("cStat"), xml).isEmpty())
                GuardaEmCache(documento, uf, xml);
        }
        c.XML = xml;

        // The manager may answer with an exception text in place of the XML. The marks and
        // separators are stripped so that the remaining message can be shown as the reason.
        if (xml.contains(QLatin1String("EXCEPTION")) || xml.contains(QLatin1String("EspdManNFeException"))) {
            QString motivo = xml;
            // The longer name has to go first: it contains "Exception", and the case-insensitive
            // removal below would otherwise leave "EspdManNFe" behind.
            // "EXCEPTION|EspdManNFeException;Falha" ends as "Falha".
            motivo.remove(QStringLiteral("EspdManNFeException"), Qt::CaseInsensitive);
            motivo.remove(QStringLiteral("EXCEPTION"), Qt::CaseInsensitive);
            motivo.remove(QLatin1Char('|'));
            motivo.remove(QLatin1Char(';'));
            LimpaSituacoes(c, motivo);
            return;
        }

        // With several registrations this is the first block only. The status and its reason are
        // taken from the whole answer, the remaining fields from the block.
        const QString infCad = GetValueTag(QStringLiteral("infCad"), xml);
        c.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), xml);
        c.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), xml);
        LeIdentificacao(infCad, c);
        LeEndereco(infCad, c);
        c.CEP = SoDigitos(GetValueTag(QStringLiteral("CEP"), infCad));
    } catch (const std::exception& e) {
        LimpaSituacoes(c, QString::fromUtf8(e.what()));
    }
}

int ConsultaCNPJ(const QString& cnpj, const QString& uf, TXMLCadastro& cadastro,
                 const std::function<void(const QString&)>& progresso, int timeoutMs)
{
    // An empty std::function throws when called, so it is tested before each line is passed on.
    const auto mostra = [&](const QString& linha) {
        if (progresso)
            progresso(linha);
    };
    mostra(QStringLiteral("Incializando variáveis de ambiente"));
    cadastro = TXMLCadastro{};
    try {
        mostra(QStringLiteral("Manager eDoc Consultando Sefaz"));
        // The query fills a separate record. Names and address reach the caller from it only for
        // status "111"; otherwise just the XML, the status and the reason are copied.
        TXMLCadastro consulta;
        ConsultaCadastro(cnpj, uf, consulta, timeoutMs);
        cadastro.XML = consulta.XML;
        mostra(QStringLiteral("Analisando retorno"));
        cadastro.SituacaoRetorno = consulta.SituacaoRetorno;
        cadastro.MotivoRetorno = consulta.MotivoRetorno;
        mostra(QStringLiteral("Retorno: ") + cadastro.SituacaoRetorno + QStringLiteral(" - ") + cadastro.MotivoRetorno);

        if (cadastro.SituacaoRetorno == QLatin1String("111")) {
            cadastro = consulta;
            cadastro.CEP = cadastro.CEP.isEmpty() ? QString() : FormataCEP(cadastro.CEP);
            return cadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
        }
        // Several registrations: the walk stops at the first enabled one, or at the one whose IE
        // equals the customer's. With cSit "0" and then "1", the first block sets 1 and, unless
        // its IE matches, the second sets 0 and ends the loop. If nothing stops it, the last block
        // stays in the record with result 1; with no complete block the result is -1.
        if (cadastro.SituacaoRetorno == QLatin1String("112")) {
            const QString ieCliente = InscricaoCliente(cnpj);
            // A reference into the record being filled; this works because the two block readers
            // do not write XML.
            const QString& xml = cadastro.XML;
            int resultado = -1;
            qsizetype de = 0;
            const QString abre = QStringLiteral("<infCad>"), fecha = QStringLiteral("</infCad>");
            for (;;) {
                const qsizetype inicio = xml.indexOf(abre, de);
                if (inicio < 0)
                    break;
                const qsizetype fim = xml.indexOf(fecha, inicio + abre.size());
                if (fim < 0)
                    break;
                const QString bloco = xml.mid(inicio + abre.size(), fim - inicio - abre.size());
                // The next search starts behind this closing tag, so the loop advances on each
                // turn.
                de = fim + fecha.size();
                LeIdentificacao(bloco, cadastro);
                if (FindString(QStringLiteral("<ender>"), bloco)) {
                    cadastro.Cidade.clear();
                    LeEndereco(bloco, cadastro);
                    cadastro.CEP = FormataCEP(GetValueTag(QStringLiteral("CEP"), bloco));
                }
                resultado = cadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
                if (resultado == 0 || (!cadastro.IE.isEmpty() && cadastro.IE == ieCliente))
                    break;
            }
            return resultado;
        }
        // Any status other than the two above, the empty one of a failed query included, ends here
        // with the reason already copied.
        return -1;
    } catch (const std::exception& e) {
        // ConsultaCadastro handles its own exceptions, so this mainly covers the customer query
        // and the progress callback. An XML already copied is kept.
        cadastro.SituacaoRetorno.clear();
        cadastro.MotivoRetorno = QString::fromUtf8(e.what());
        mostra(QStringLiteral("Conexão com eDoc falhou"));
        return -1;
    }
}

} // namespace trelm::edoc
