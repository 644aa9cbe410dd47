/*
 * Turns a CT-e id into one SOAP request to the insurance endorsement service, and the XML answer
 * into a TXMLAverbacao. AverbarCTe drives the path: LerDadosEnvioAverbacao reads the insurer's
 * account and the XML from the database, RegistraATMWebSvr puts the interface into the global
 * runtime, ObterServicoAverbacao gives the address and LerRetornoAverbacao reads the answer.
 * Registration has to come before the call. The descriptor tables give the operations, and their
 * parameter order is the order in which AverbarCTe passes its values. The registered runtimes are
 * remembered between calls under a mutex.
 */
#include "edoc/Averbacao.h"

#include "framework/api/TConexao.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/Settings.h"
#include "platform/db/Session.h"
#include "platform/http/HttpTransport.h"

#include <QDomDocument>
#include <QUrl>

#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>

namespace trelm::edoc {

namespace {

// Looks at direct children only and returns the first match. Without a match, or with a null
// parent, the result is a null element, so lookups can be chained without a test at each step.
QDomElement Filho(const QDomElement& pai, const QString& nome)
{
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName().compare(nome, Qt::CaseInsensitive) == 0 || e.localName().compare(nome, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

// A missing element and an empty one both give an empty string, so callers cannot tell the two
// apart.
QString Texto(const QDomElement& pai, const QString& nome)
{
    return Filho(pai, nome).text();
}

// The parent depends on the answer: the AVERBADO or TESTE element itself, or ERRODETALHE when the
// refusal has code "001". Without a PROTOCOLO child the three fields end up empty and nothing is
// thrown.
void LeProtocolo(const QDomElement& pai, TXMLAverbacao& r)
{
    const QDomElement protocolo = Filho(pai, QStringLiteral("PROTOCOLO"));
    r.DataAverbacao = Texto(protocolo, QStringLiteral("DATA"));
    r.HoraAverbacao = Texto(protocolo, QStringLiteral("HORA"));
    r.ProtocoloAverbacao = Texto(protocolo, QStringLiteral("PROTOCOLONUMERO"));
}

using soap::ParamDirection;
using soap::ParameterDescriptor;
using soap::ValueKind;

constexpr ParameterDescriptor texto(const char* nome)
{
    return {nome, ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr};
}

// Every operation of the interface takes and answers text; the module calls only averbaCTe20.
const ParameterDescriptor kAverbaCTe[] = {texto("usuario"), texto("senha"), texto("codatm"), texto("xmlCTe")};
const ParameterDescriptor kAverbaNFe[] = {texto("usuario"), texto("senha"), texto("codatm"), texto("xmlNFe")};
const ParameterDescriptor kAverbaATM[] = {
    texto("usuario"), texto("senha"), texto("codatm"), texto("Serie"), texto("Numero"), texto("UFOrigem"), texto("UFDestino"), texto("Urbano"),
    texto("TipoMercadoria"), texto("ValorMercadoria"), texto("Placa"), texto("CodigoLiberacao"),
    texto("CPFMotorista"), texto("CNPJEmissor"), texto("OCD"), texto("IC"), texto("RI"), texto("TranspProprio"),
    texto("DataEmissao"), texto("TipoDocto"), texto("TipoTransporte"), texto("TipoMovimento"), texto("TaxaRCFDC"),
    texto("PercursoComplementar"), texto("PercursoComplementarTransporte"), texto("PercursoComplementarUFOrigem"),
    texto("PercursoComplementarUFDestino"), texto("RGMotorista"), texto("Ramo"), texto("Filial"),
    texto("Rastreado"), texto("Escolta"), texto("Observacoes"), texto("ValorContainner"), texto("ValorAcessorios"),
    texto("MeiosProprios"), texto("DataEmbarque"), texto("ValorFrete"), texto("ValorDespesas"),
    texto("ValorImpostos"), texto("ValorLucrosEsperados"), texto("ValorAvarias"), texto("CodigoDaMercadoria"),
    texto("HoraEmbarque"), texto("CEPOrigem"), texto("CEPDestino"), texto("CNPJDDR"), texto("MercadoriaNova"),
    texto("TipoDeViagem")};
const ParameterDescriptor kAddBackMail[] = {texto("usuario"), texto("senha"), texto("codatm"),           texto("aplicacao"), texto("assunto"),
                                            texto("remetentes"),  texto("destinatarios"), texto("corpo"),
                                            texto("chave"),       texto("chaveresp")};
const ParameterDescriptor kListaErros[] = {texto("usuario"), texto("senha"), texto("codatm")};
const ParameterDescriptor kResultadoTexto = {nullptr, ValueKind::String, ParamDirection::Out, nullptr, nullptr,
                                             nullptr};
// The number after each table must equal its length. The short tables have it written by hand, so
// a fifth parameter in kAverbaCTe means changing the 4 in both averbaCTe and averbaCTe20.
const soap::OperationDescriptor kOperacoes[] = {
    {"averbaCTe", kAverbaCTe, 4, &kResultadoTexto},
    {"averbaCTe20", kAverbaCTe, 4, &kResultadoTexto},
    {"averbaNFe", kAverbaNFe, 4, &kResultadoTexto},
    {"averbaNFe20", kAverbaNFe, 4, &kResultadoTexto},
    {"averbaATM", kAverbaATM, int(std::size(kAverbaATM)), &kResultadoTexto},
    {"listaErros", kListaErros, 3, &kResultadoTexto},
    {"AddBackMail", kAddBackMail, int(std::size(kAddBackMail)), &kResultadoTexto},
};

} // namespace

const soap::InterfaceDescriptor ATMWebSvrPortType = {"ATMWebSvrPortType", "{3C7E9A52-1B84-4F0D-A6E3-5D2C8B9F0A14}",
                                                     kOperacoes, int(std::size(kOperacoes))};

void RegistraATMWebSvr(soap::Runtime& runtime)
{
    static std::mutex trava;
    static std::set<const soap::Runtime*> feitos;
    // Held over both the test and the registration, so that two threads cannot register the same
    // runtime twice and the second one returns only after the first has finished.
    std::lock_guard lock(trava);
    // An address already in the set is not enough to skip: a new Runtime can occupy the address of
    // a destroyed one, so the runtime itself is also asked whether it knows the interface.
    if (!feitos.insert(&runtime).second && runtime.interfaceByName(QStringLiteral("ATMWebSvrPortType")))
        return;
    const QString ns = QStringLiteral("urn:ATMWebSvr");
    runtime.registerInterface(ATMWebSvrPortType, ns, QStringLiteral("ISO-8859-1"), {}, {});
    runtime.registerDefaultSoapAction(ATMWebSvrPortType, ns + QStringLiteral("#%operationName%"));
}

namespace {

// The endorsement service's host, without a closing "/".
QString hostAverbacao()
{
    const auto servidor = platform::Settings::instance().value("TRELM_AVERBACAO_URL");
    // A value of blanks alone counts as missing.
    if (!servidor || QString::fromStdString(*servidor).trimmed().isEmpty())
        throw std::runtime_error("O endereço do serviço de averbação (TRELM_AVERBACAO_URL) não está configurado.");
    QString base = QString::fromStdString(*servidor).trimmed();
    // Callers append a path that begins with "/", so every trailing slash goes: "host//" becomes
    // "host" and later "host/index.soap".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

} // namespace

FormaWsdl ObterWsdlAverbacao()
{
    return {hostAverbacao() + QStringLiteral("/index.soap?wsdl/averbaCTeRequest"), QStringLiteral("ATMWebSvr"),
            QStringLiteral("ATMWebSvrPort")};
}

// Also throws when CredenciaisEmClaroPermitidas refuses the address, which stops AverbarCTe before
// the user and password are sent.
soap::SoapEndpoint ObterServicoAverbacao()
{
    soap::SoapEndpoint endpoint;
    endpoint.url = hostAverbacao() + QStringLiteral("/index.soap");
    // Every operation carries the insurer's user and password.
    if (!CredenciaisEmClaroPermitidas(QUrl(endpoint.url)))
        throw std::runtime_error(MensagemCredenciaisEmClaro(endpoint.url).toStdString());
    return endpoint;
}

TEnvioAverbacao LerDadosEnvioAverbacao(double id_cte)
{
    // NVL keeps rows whose status is null: NULL <> 'C' is not true in SQL, so without it a CT-e
    // never endorsed before would drop out.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT C.ARQUIVO_CTE, C.XML_CANCELAMENTO, S.UTILIZA_WEB_SERVICE, S.CODIGO_ATM,"
                       "       S.USUARIO_WEB_SERVICE, S.SENHA_WEB_SERVICE"
                       "  FROM TRELM_FIS.CTE C, TRELM_FIS.CTE_SEGURO CS, TRELM_FIS.SEGURADORA S"
                       " WHERE C.ID_CTE = :ID_CTE"
                       "   AND C.TIPO_CTE = 0"
                       "   AND CS.ID_CTE = C.ID_CTE"
                       "   AND CS.RESPONSAVEL_SEGURO = 4"
                       "   AND NVL(CS.SITUACAO_AVERBACAO, 'P') <> 'C'"
                       "   AND S.ID_SEGURADORA = CS.ID_SEGURADORA"
                       " ORDER BY CS.ID_CTE_SEGURO"),
        db::Params().set("ID_CTE", id_cte), QStringLiteral("Q_DadosEnvioAverbacao"));
    TEnvioAverbacao envio;
    // The defaults remain here, with retorno at -1, which AverbarCTe turns into
    // trNaoPossuiSeguradora.
    if (!r.rowCount())
        return envio;
    envio.utilizaWebService = r.value(0, QStringLiteral("UTILIZA_WEB_SERVICE")).toInt() == 1;
    envio.retorno = envio.utilizaWebService ? 1 : 0;
    envio.usuario = r.value(0, QStringLiteral("USUARIO_WEB_SERVICE")).toString();
    envio.senha = r.value(0, QStringLiteral("SENHA_WEB_SERVICE")).toString();
    envio.codAtm = r.value(0, QStringLiteral("CODIGO_ATM")).toString();
    envio.xmlCte = r.value(0, QStringLiteral("ARQUIVO_CTE")).toString();
    envio.xmlCteCancel = r.value(0, QStringLiteral("XML_CANCELAMENTO")).toString();
    return envio;
}

TXMLAverbacao AverbarCTe(bool cancelamento, double id_cte)
{
    const TEnvioAverbacao envio = LerDadosEnvioAverbacao(id_cte);
    // Leaves before the registration and the address lookup, so a CT-e that needs no request does
    // not need TRELM_AVERBACAO_URL either.
    if (!envio.utilizaWebService) {
        TXMLAverbacao r;
        r.tipoRetorno = envio.retorno == -1 ? TTipoRetorno::trNaoPossuiSeguradora : TTipoRetorno::trNaoUtilizaWebService;
        return r;
    }
    soap::Runtime& runtime = soap::Runtime::global();
    RegistraATMWebSvr(runtime);
    const soap::SoapEndpoint endpoint = ObterServicoAverbacao();
    HttpTransport http;
    // The values go by position and must follow kAverbaCTe: user, password, ATM code, XML. A
    // cancellation uses the same operation and differs only in the XML sent.
    const soap::SoapAnswer resposta =
        soap::call(http, runtime, ATMWebSvrPortType, endpoint, QStringLiteral("averbaCTe20"),
                   {envio.usuario, envio.senha, envio.codAtm, cancelamento ? envio.xmlCteCancel : envio.xmlCte});
    // A result that is not text becomes an empty string, which LerRetornoAverbacao rejects by
    // throwing.
    const QString* texto = std::get_if<QString>(&resposta.result);
    return LerRetornoAverbacao(texto ? *texto : QString());
}

TXMLAverbacao LerRetornoAverbacao(const QString& resposta)
{
    TXMLAverbacao r;
    r.XML = resposta;
    const QString maiusculo = resposta.toUpper();
    QString tipo;
    // The kind comes from a search of the whole text for the bare tag, so "<Averbado>" matches but
    // a tag with attributes does not. Whatever has neither tag is taken as ERRO.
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
    // The search above accepts the tag at any depth, but here it must be a direct child of the
    // root; otherwise the answer is refused with an exception.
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
        // The change of kind makes callers store the protocol as a success. CodigoErro and the
        // other error fields stay filled, so success must be judged by tipoRetorno and not by an
        // empty CodigoErro.
        r.tipoRetorno = TTipoRetorno::trAverbado;
    }
    return r;
}

} // namespace trelm::edoc
