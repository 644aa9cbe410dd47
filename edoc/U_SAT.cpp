/*
 * Turns one point-of-sale receipt into TX2 text, posts it to the terminal's SAT manager over HTTP,
 * reads the delimited answers and records the result in TRELM_PDV.CUPOM. The constructors load and
 * check the terminal's settings, and the other methods take host, port, delimiter and printer from
 * those fields. Sending runs in a fixed order: build, post, store the text, check the status,
 * query, print. The answer readers leave key, status, description and dates in shared fields, so
 * atualizarCupom is meaningful only after a query answer has been read. Failures travel as
 * std::runtime_error with UTF-8 text, often wrapped again with a prefix by the calling method.
 */
#include "edoc/U_SAT.h"

#include "edoc/ConsultasSAT.h"
#include "edoc/ManagerEdoc.h"
#include "framework/trelm/TextoSQL.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/Sistema.h"
#include "framework/utils/Utils.h"
#include "platform/Settings.h"
#include "platform/db/Session.h"
#include "platform/http/HttpTransport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace trelm::edoc {

namespace {

// Shared by Campos and validarExcecao: an answer without the configured delimiter cannot be
// divided into fields, so it is reported as a configuration mismatch.
const QString kMsgDelimitador = QStringLiteral(
    "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
    "configurado no NeverStop, por favor verifique.");
const QString kMsgComunicacao =
    QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");

// Reads from the first row only. No row and a null column both give an empty string, so the
// constructors can test a setting with isEmpty() without first asking whether the query found
// anything.
QString Texto(const db::Result& r, const char* coluna)
{
    const QVariant v = r.rowCount() ? r.value(0, QString::fromLatin1(coluna)) : QVariant();
    return v.isNull() ? QString() : v.toString();
}

// "ManagerAPIWeb=cnpj=...&grupo=...&usuario=...&senha=...;" from the installation settings.
QByteArray Cookie()
{
    // The cookie is built anew for each request and is not kept in the TSAT object.
    auto& ajustes = platform::Settings::instance();
    QStringList valores;
    // The order of this list matters: the values are handed to CookieManager by position below.
    for (const char* chave : {"TRELM_SAT_CNPJ", "TRELM_SAT_GRUPO", "TRELM_SAT_USUARIO", "TRELM_SAT_SENHA"}) {
        const auto v = ajustes.value(chave);
        // An absent setting and an empty one are treated alike. The message names the setting's
        // key but not the value of any other.
        if (!v || v->empty())
            throw std::runtime_error(
                QStringLiteral("O acesso ao gerenciador do SAT (%1) não está configurado.").arg(QLatin1String(chave))
                    .toStdString());
        valores << QString::fromStdString(*v);
    }
    return edoc::CookieManager(valores[0], valores[1], valores[2], valores[3]);
}

// Being [[noreturn]], it lets methods with a return value end in a catch block that only calls it.
// toStdString() writes UTF-8, which the callers' QString::fromUtf8(e.what()) reads back, so
// accents survive repeated wrapping. The exception is a plain std::runtime_error, so a more
// specific type caught and passed through here is lost.
[[noreturn]] void Falha(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

} // namespace

QString ReplaceCaracteres(const QString& value)
{
    // The two strings are paired by position and must keep the same length: the index found in the
    // first picks the replacement in the second. "São José" becomes "Sao Jose". A character
    // outside the list stays as it is, and so does an accent stored as a separate combining mark.
    static const QString de = QStringLiteral("áàâãéèêëíìîóòôõúùûüçÁÀÂÃÉÈÊËÍÌÎÓÒÔÕÚÙÛÜÇºª");
    static const QString para = QStringLiteral("aaaaeeeeiiioooouuuucAAAAEEEEIIIOOOOUUUUC..");
    QString r = value;
    for (QChar& c : r) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para.at(i);
    }
    return r;
}

void GerarTags(QStringList& arquivo, const db::Result& Q_Tags, int linha)
{
    for (int c = 0; c < Q_Tags.columnCount(); ++c) {
        const QString nome = Q_Tags.column(c).name;
        // Columns after FIM are not written, so a query can carry further columns there without
        // changing the TX2.
        if (nome.compare(QLatin1String("FIM"), Qt::CaseInsensitive) == 0)
            break;
        const QVariant& v = Q_Tags.value(linha, c);
        // Null and empty differ here: a null column leaves no line at all, while an empty text
        // still writes "KEY=".
        if (v.isNull())
            continue;
        // Each value has to stay on one line, because the TX2 is a list of lines and a break
        // inside a value would start a new entry.
        arquivo << nome + QLatin1Char('=') + JuntaLinhas(ReplaceCaracteres(v.toString())).trimmed();
    }
}

// The settings and the receipt are read from the connection that tipoConexao selects, but the
// object keeps a reference to conexaoPDV for everything it runs later. That session must outlive
// the object. The checks stop at the first one that fails, so the user sees one message at a time.
TSAT::TSAT(double id_cupom, TTipoConexao tipoConexao, db::Session& conexaoPDV) : FConexaoPDV(conexaoPDV)
{
    db::Session& leitura = tipoConexao == TTipoConexao::tcDBE ? conexaoPDV : Database1();
    // The client's address comes from the rural property when the receipt has one, otherwise from
    // the client's own record. INFORMADO_CLIENTE is 0 only for the CPF made of zeros; a null CPF
    // fails the comparison and takes the ELSE branch, giving 1.
    const db::Result r = leitura.execute(
        QStringLiteral(
            "SELECT PDV.SAT_PORTA, PDV.SAT_IP, C.SEQUENCIAL_PDV, C.NUMERO_CUPOM, PAR.SAT_DELIMITADOR,"
            "       PDV.NFCE_IMPRESSORA, PDV.SAT_SERIE, PDV.FORMA_IMPRESSAO, PAR.CNPJ_SOFTWARE_HOUSE, PDV.SAT_VERSAO,"
            "       PDV.SAT_ID_MODELO_DOCUMENTO, PDV.SAT_SIGN_AC,"
            "       CASE WHEN C.CPF = '00000000000' THEN 0 ELSE 1 END INFORMADO_CLIENTE,"
            "       TRIM(CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.ENDERECO ELSE CL.ENDERECO END) CLI_END,"
            "       TRIM(CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.BAIRRO ELSE CL.BAIRRO END) CLI_BAIRRO,"
            "       INITCAP(TRIM(CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN CIP.DESCRICAO"
            "                         ELSE CIC.DESCRICAO END)) CLI_MUNI,"
            "       CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN CIP.UF ELSE CIC.UF END CLI_UF")
            + sat::SQL_CupomOrigem() + QStringLiteral(" WHERE C.ID_CUPOM = :ID_CUPOM"),
        db::Params().set("ID_CUPOM", id_cupom),
        tipoConexao == TTipoConexao::tcDBE ? QStringLiteral("Q_PDV_CUPOM") : QStringLiteral("Q_PDV_CUPOM_DBE"));
    if (r.rowCount()) {
        FPortaSat = Texto(r, "SAT_PORTA").trimmed();
        FIpSat = Texto(r, "SAT_IP").trimmed();
        FSequencialPDV = r.value(0, QStringLiteral("SEQUENCIAL_PDV")).toDouble();
        FNumeroCupom = Texto(r, "NUMERO_CUPOM");
        FDelimitador = Texto(r, "SAT_DELIMITADOR");
        FNomeImpressora = Texto(r, "NFCE_IMPRESSORA");
        FSerie = Texto(r, "SAT_SERIE");
        FFormaImpressao = Texto(r, "FORMA_IMPRESSAO");
    }
    // The cast keeps the digits whole. QString::number on a double uses six significant digits by
    // default, so 1234567 would become "1.23457e+06" and no longer match the identifier sent to
    // the manager.
    FIdCupom = QString::number(static_cast<long long>(id_cupom));

    // Also catches a receipt that was not found: without a row both fields are still empty. The
    // checks after this one can therefore count on row 0 being there.
    if (FPortaSat.isEmpty() || FIpSat.isEmpty())
        Falha(kMsgComunicacao);
    if (FDelimitador.isEmpty())
        Falha(QStringLiteral("O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado "
                             "na trelm_pdv.parametros campo sat_delimitador."));
    if (Texto(r, "CNPJ_SOFTWARE_HOUSE").trimmed().isEmpty())
        Falha(QStringLiteral("O CNPJ da Software House não está parametrizado."));
    if (Texto(r, "SAT_VERSAO").trimmed().isEmpty())
        Falha(QStringLiteral("A versão do SAT utilizado não está parametrizada."));
    if (Texto(r, "SAT_ID_MODELO_DOCUMENTO").trimmed().isEmpty())
        Falha(QStringLiteral("O modelo de documento utilizado para o SAT não está parametrizado."));
    if (Texto(r, "SAT_SIGN_AC").trimmed().isEmpty())
        Falha(QStringLiteral("A assinatura do SAT não está parametrizada."));
    // The address is demanded only when the receipt names a client. The UF is tested first, since
    // its absence points to the client's CEP.
    if (r.value(0, QStringLiteral("INFORMADO_CLIENTE")).toInt() == 1) {
        if (Texto(r, "CLI_UF").isEmpty())
            Falha(QStringLiteral("A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está "
                                 "cadastrado."));
        if (Texto(r, "CLI_MUNI").isEmpty())
            Falha(QStringLiteral("O município do cliente não foi informado. Por favor verifique se o município está "
                                 "informado no cadastro do cliente."));
        if (Texto(r, "CLI_BAIRRO").isEmpty())
            Falha(QStringLiteral("O bairro do cliente não foi informado. Por favor verifique se o bairro está "
                                 "informado no cadastro do cliente."));
        if (Texto(r, "CLI_END").isEmpty())
            Falha(QStringLiteral("O endereço do cliente não foi informado. Por favor verifique se o endereço está "
                                 "informado no cadastro do cliente."));
    }
}

// Loads only what belongs to the terminal. FIdCupom and FDelimitador stay empty, so sending,
// querying and reading answers belong to an object built from a receipt.
TSAT::TSAT(double sequencialPDV, db::Session& conexaoPDV) : FConexaoPDV(conexaoPDV)
{
    const db::Result r = conexaoPDV.execute(
        QStringLiteral("SELECT SAT_PORTA, SAT_IP, SEQUENCIAL_PDV, NFCE_IMPRESSORA, SAT_SERIE, FORMA_IMPRESSAO"
                       "  FROM TRELM_PDV.PDV WHERE SEQUENCIAL_PDV = :SEQUENCIAL_PDV"),
        db::Params().set("SEQUENCIAL_PDV", sequencialPDV), QStringLiteral("Q_PARAMETRO_PDV"));
    if (r.rowCount()) {
        FPortaSat = Texto(r, "SAT_PORTA").trimmed();
        FIpSat = Texto(r, "SAT_IP").trimmed();
        FSequencialPDV = r.value(0, QStringLiteral("SEQUENCIAL_PDV")).toDouble();
        FNomeImpressora = Texto(r, "NFCE_IMPRESSORA");
        FSerie = Texto(r, "SAT_SERIE");
        FFormaImpressao = Texto(r, "FORMA_IMPRESSAO");
    }
    if (FPortaSat.isEmpty() || FIpSat.isEmpty())
        Falha(kMsgComunicacao);
}

// Starts a new list, discarding what rCFe.NFCe held. The lines run: format, IdIntegracao, INCLUIR,
// header tags, one INCLUIRITEM/SALVARITEM block for each item, one INCLUIRPARTE/SALVARPARTE block
// for each payment, the optional printer, SALVAR. The rows are selected by rCFe.id_NFCe while
// IdIntegracao comes from FIdCupom, so both must name the same receipt.
void TSAT::GerarTX2Sat(TNFCe& rCFe, const QString& formaImpressao, const QString& nfceImpressora)
{
    try {
        // IdIntegracao is the value ConsultarCFeSAT later filters by; changing its form here means
        // changing it there too.
        rCFe.NFCe = QStringList{QStringLiteral("Formato=tx2"), QStringLiteral("IdIntegracao=") + FIdCupom,
                                QStringLiteral("INCLUIR")};
        QStringList& tx2 = rCFe.NFCe;
        const db::Params p = db::Params().set("P_ID_CUPOM", rCFe.id_NFCe);
        const db::Result cabecalho = FConexaoPDV.execute(sat::SQL_TagsSAT(), p, QStringLiteral("Q_TagsSAT"));
        if (cabecalho.rowCount())
            GerarTags(tx2, cabecalho);
        const db::Result itens = FConexaoPDV.execute(sat::SQL_TagsSatItem(), p, QStringLiteral("Q_TagsSatItem"));
        // Each row is closed before the next opens, so the tags of one item do not run into those
        // of another. A receipt without items simply adds no block.
        for (int i = 0; i < itens.rowCount(); ++i) {
            tx2 << QStringLiteral("INCLUIRITEM");
            GerarTags(tx2, itens, i);
            tx2 << QStringLiteral("SALVARITEM");
        }
        const db::Result pagamentos =
            FConexaoPDV.execute(sat::SQL_TagsRecebCupom(), p, QStringLiteral("Q_TagsRecebCupom"));
        for (int i = 0; i < pagamentos.rowCount(); ++i) {
            tx2 << QStringLiteral("INCLUIRPARTE=PAGAMENTO");
            GerarTags(tx2, pagamentos, i);
            tx2 << QStringLiteral("SALVARPARTE=PAGAMENTO");
        }
        // The printer line has to come before SALVAR, which ends the document.
        if (formaImpressao == QLatin1String("E") && !nfceImpressora.isEmpty())
            tx2 << QStringLiteral("Impressora=") + nfceImpressora;
        tx2 << QStringLiteral("SALVAR");
    } catch (const std::exception& e) {
        Falha(QString::fromUtf8(e.what()));
    }
}

// Stores the readable TX2, not its URL-encoded form. It is bound as a Memo field because the text
// grows with the number of items.
void TSAT::atualizarTX2(const QString& tx2)
{
    try {
        FConexaoPDV.execute(QStringLiteral("UPDATE TRELM_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID_CUPOM"),
                            db::Params().set("TXT2", tx2, db::FieldType::Memo).set("ID_CUPOM", FIdCupom.toDouble()),
                            QStringLiteral("atualizarTX2"));
    } catch (const std::exception& e) {
        Falha(QStringLiteral("Erro ao atualizar o TX2!\r") + QString::fromUtf8(e.what()));
    }
}

// An exception from here does not prove that the CF-e was refused: the query and the printing run
// after the device has answered "06000", and their failures get the same prefix. For the same
// reason a TRegistroNaoEncontrado thrown by the query leaves this method as a plain
// std::runtime_error.
TRetornoManager TSAT::enviarCFESat(int /*existeCST900*/, TNFCe& rCFe, const QString& formaImpressao,
                                   const QString& nfceImpressora)
{
    try {
        GerarTX2Sat(rCFe, formaImpressao, nfceImpressora);
        const QString tx2 = rCFe.NFCe.join(QLatin1Char('\n'));
        // If Post throws, as it does on an HTTP status of 400 or more, the line that stores the
        // text is not reached and TXT2 keeps its previous content.
        const QString retorno = Post(QStringLiteral("/ManagerAPIWeb/nfce/envia"), utils::CodificaURL(tx2).toUtf8());
        // Kept before the answer is examined: a refused CF-e still shows what was sent.
        atualizarTX2(tx2);
        if (retorno.isEmpty())
            Falha(QStringLiteral("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT"));
        // Must run before the status is read: an exception answer has different fields, and its
        // text would otherwise be taken for protocol, key and status.
        validarExcecao(retorno);
        if (lerRetornoEnvio(retorno) != QLatin1String("06000"))
            Falha(QStringLiteral("Problema ao Enviar CFe ao SAT: ") + retorno);
        // The query overwrites FChave with the key from its own answer, and that is the one
        // printed next.
        TRetornoManager r = ConsultarCFeSAT();
        ImprimirCFE(FChave);
        return r;
    } catch (const std::exception& e) {
        Falha(QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r")
              + QString::fromUtf8(e.what()));
    }
}

QString TSAT::Endereco(const QString& caminho) const
{
    // Every request carries the cookie with the manager's password.
    const QString base = QStringLiteral("http://") + FIpSat + QLatin1Char(':') + FPortaSat;
    // Runs before the address is handed back, so if it throws, the request is not made and the
    // cookie is not even built.
    edoc::ExigeCredenciaisProtegidas(base);
    return base + caminho;
}

QString TSAT::Get(const QString& caminho) const
{
    HttpTransport http;
    HttpExchange x;
    x.method = "GET";
    x.url = Endereco(caminho);
    x.headers << Cookie();
    const HttpOutcome r = http.perform(x);
    // Fails only when the exchange got no answer. The HTTP status is not looked at here, so the
    // callers judge the body they receive.
    if (!r.answered)
        Falha(r.errorMessage);
    return QString::fromUtf8(r.body);
}

QString TSAT::Post(const QString& caminho, const QByteArray& corpo) const
{
    HttpTransport http;
    HttpExchange x;
    x.method = "POST";
    x.url = Endereco(caminho);
    // The body is sent as given; callers must already have URL-encoded it to match the content
    // type declared below.
    x.body = corpo;
    x.headers << Cookie() << QByteArrayLiteral("Content-Type: application/x-www-form-urlencoded");
    const HttpOutcome r = http.perform(x);
    if (!r.answered)
        Falha(r.errorMessage);
    // An error page of the server is no answer of the device: nothing of it is stored or read.
    if (r.status >= 400)
        Falha(QStringLiteral("O servidor do SAT respondeu com o código HTTP %1.").arg(r.status));
    return QString::fromUtf8(r.body);
}

// After the check there are at least two fields. Empty ones are kept, so "a||c" gives "a", "" and
// "c" and the later positions do not shift.
QStringList TSAT::Campos(const QString& retorno) const
{
    if (!retorno.contains(FDelimitador))
        Falha(kMsgDelimitador);
    return retorno.split(FDelimitador);
}

// Returns quietly for a usable answer and throws otherwise. The word EXCEPTION is looked for
// anywhere in the answer, in any case.
void TSAT::validarExcecao(const QString& retorno) const
{
    if (!retorno.contains(FDelimitador))
        Falha(kMsgDelimitador);
    if (!retorno.toUpper().contains(QLatin1String("EXCEPTION")))
        return;
    // The first two fields (and their delimiters) name the failure's kind; the rest is its text.
    QString resto = retorno;
    // Each pass drops one field with its delimiter. With "|" as delimiter, "EXCEPTION|E1|texto"
    // becomes "E1|texto" and then "texto", and the error thrown is " texto".
    for (int i = 0; i < 2; ++i) {
        const qsizetype p = resto.indexOf(FDelimitador);
        resto = p < 0 ? QString() : resto.mid(p + FDelimitador.size());
    }
    Falha(QLatin1Char(' ') + resto);
}

namespace {
// The text from the delimiter that ends field `n` (1-based) on, that delimiter included.
QString RestoApos(const QString& texto, const QString& delimitador, int n)
{
    // Starting at -1 makes the first search begin at position 0, and each later one just past the
    // start of the previous match. With "a|b|c|d" and n = 2 the matches are at 1 and 3, so the
    // result is "|c|d". Fewer than n delimiters give an empty string.
    qsizetype p = -1;
    for (int i = 0; i < n; ++i) {
        p = texto.indexOf(delimitador, p + 1);
        if (p < 0)
            return {};
    }
    return texto.mid(p);
}
// The index is 0-based, unlike the field number of RestoApos. A short answer yields an empty field
// instead of an access beyond the list.
QString Campo(const QStringList& campos, int n)
{
    return n < campos.size() ? campos.at(n) : QString();
}
} // namespace

// Field order is protocol, key, status, then free text. The description is cut from the raw
// answer, not taken from one field, so delimiters inside the text survive: "P|K|06000|a|b" leaves
// "|a|b".
QString TSAT::lerRetornoEnvio(const QString& retorno)
{
    const QStringList c = Campos(retorno);
    FProtocolo = Campo(c, 0);
    FChave = Campo(c, 1);
    FStat = Campo(c, 2);
    FDescricao = RestoApos(retorno, FDelimitador, 3);
    return FStat;
}

// This answer has no key, so the status is one position earlier than in the sending answer, and
// FChave keeps whatever it held before.
QString TSAT::lerRetornoCancelamento(const QString& retorno)
{
    const QStringList c = Campos(retorno);
    FProtocolo = Campo(c, 0);
    FStat = Campo(c, 1);
    FDescricao = RestoApos(retorno, FDelimitador, 2);
    return FStat;
}

// The query answer has its own layout: key at 0, status at 2, date at 4, time at 5, number at 6,
// description at 9. Fields missing at the end become empty. FProtocolo is not touched.
QString TSAT::lerRetornoConsulta(const QString& retorno)
{
    const QStringList c = Campos(retorno);
    FChave = Campo(c, 0);
    FStat = Campo(c, 2);
    // Dropping the hyphens lets yyyy-MM-dd and yyyyMMdd be cut at the same places: day from 6,
    // month from 4, year from 0, giving dd/MM/yyyy. Fewer than eight characters leave the date
    // empty. atualizarCupom parses exactly this form.
    const QString data = Campo(c, 4).remove(QLatin1Char('-'));
    FDataEmissao = data.size() >= 8 ? data.mid(6, 2) + QLatin1Char('/') + data.mid(4, 2) + QLatin1Char('/') + data.left(4)
                                    : QString();
    FHoraEmissao = Campo(c, 5);
    FNumeroCupomConsulta = Campo(c, 6);
    // Replaces the number that the receipt constructor loaded from the database.
    FNumeroCupom = FNumeroCupomConsulta;
    FDescricao = Campo(c, 9);
    return FStat;
}

TRetornoManager TSAT::ConsultarCFeSAT()
{
    const QString retorno =
        Get(QStringLiteral("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=") + FIdCupom);
    if (retorno.isEmpty())
        Falha(QStringLiteral("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    // Tested before validarExcecao so that an unknown receipt raises its own exception type,
    // whatever delimiter or wording the answer has.
    if (retorno.toUpper().contains(QStringLiteral("NENHUM REGISTRO FOI ENCONTRADO")))
        throw TRegistroNaoEncontrado("O Cupom Consultado não foi encontrado no SAT.");
    validarExcecao(retorno);
    lerRetornoConsulta(retorno);

    // For any status other than the two below, situacao and the return texts are left unset, only
    // number and key are filled, and atualizarCupom then writes nothing.
    TRetornoManager r;
    r.numero_documento = FNumeroCupomConsulta;
    r.chaveAcesso = FChave;
    if (FStat == QLatin1String("06000")) {
        r.situacao = QStringLiteral("A");
        r.codigoRetorno = QStringLiteral("100");
        r.descricaoRetorno = QStringLiteral("Autorizado o uso da CFe pelo SAT.");
    } else if (FStat == QLatin1String("07000")) {
        r.situacao = QStringLiteral("C");
        r.codigoRetorno = QStringLiteral("101");
        r.descricaoRetorno = QStringLiteral("Cancelamento Homologado pelo SAT.");
    }
    atualizarCupom(r.situacao);
    return r;
}

// Takes key, number, date and time from the fields set by lerRetornoConsulta, so it must follow
// that call. Only "A" binds and writes the authorisation date; a cancellation leaves the column
// alone.
void TSAT::atualizarCupom(const QString& situacao)
{
    if (situacao.isEmpty())
        return; // nothing known of the receipt: its row stays as it is
    try {
        const bool autorizado = situacao == QLatin1String("A");
        db::Params p;
        p.set("SITUACAO", situacao)
            .set("CHAVE_ACESSO", FChave)
            .set("NUMERO_DOCUMENTO", FNumeroCupomConsulta)
            .set("SERIE_NFE", FSerie)
            .set("ID_CUPOM", FIdCupom.toDouble());
        // The parameter is set under the same condition that adds its placeholder to the SQL; the
        // two must change together.
        if (autorizado)
            p.set("DATA_AUTORIZACAO",
                  QDateTime::fromString(FDataEmissao + QLatin1Char(' ') + FHoraEmissao.trimmed(),
                                        QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        // A receipt with no situation yet counts as one in another situation.
        FConexaoPDV.execute(
            QStringLiteral("UPDATE TRELM_PDV.CUPOM SET SITUACAO = :SITUACAO, CHAVE_ACESSO = :CHAVE_ACESSO,"
                           " NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO, SERIE_NFE = :SERIE_NFE")
                + (autorizado ? QStringLiteral(", DATA_AUTORIZACAO = NVL(DATA_AUTORIZACAO, :DATA_AUTORIZACAO)")
                              : QString())
                + QStringLiteral(" WHERE NVL(SITUACAO, ' ') <> :SITUACAO AND ID_CUPOM = :ID_CUPOM"),
            p, QStringLiteral("atualizarCupom"));
    } catch (const std::exception& e) {
        Falha(QStringLiteral("Falha ao atualizar o cupom! ") + QString::fromUtf8(e.what()));
    }
}

// A refusal by the device does not throw: it comes back with situacao unset and the reason in
// descricaoRetorno, so the caller must check situacao. Only transport errors, HTTP error statuses
// and answers rejected by validarExcecao raise an exception.
TRetornoManager TSAT::CancelarCFESAT(const QString& Chave_Acesso, const QString& /*justificativa*/)
{
    const QString retorno = Post(QStringLiteral("/ManagerAPIWeb/nfce/cancela"),
                                 utils::CodificaURL(QStringLiteral("chavenota=") + Chave_Acesso).toUtf8());
    validarExcecao(retorno);
    lerRetornoCancelamento(retorno);
    TRetornoManager r;
    if (FStat == QLatin1String("07000")) {
        r.situacao = QStringLiteral("C");
        r.descricaoRetorno = FDescricao;
    } else {
        // FDescricao begins with the delimiter, as RestoApos leaves it, so the delimiter shows up
        // in this message after the colon.
        r.descricaoRetorno = QStringLiteral("\r Problema ao Cancelar CFe pelo SAT. \r") + FStat + QStringLiteral(": ")
                             + FDescricao;
    }
    return r;
}

QString TSAT::ImprimirCFE(const QString& chaveAcesso)
{
    try {
        // In mode "E" the manager does the printing, and its answer is returned without being
        // examined. The printer name is added only when the terminal has one.
        if (FFormaImpressao == QLatin1String("E")) {
            QString caminho = QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + chaveAcesso
                              + QStringLiteral("&Url=0&ModoImpressao=impressora");
            if (!FNomeImpressora.isEmpty())
                caminho += QStringLiteral("&Impressora=") + utils::CodificaURL(FNomeImpressora);
            return Get(caminho + QStringLiteral("&quantidade=1"));
        }
        const QString retorno = Get(QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + chaveAcesso
                                    + QStringLiteral("&Url=1&ModoImpressao=PDF"));
        // The answer names the PDF: fetched only from the terminal's own manager, kept only when it
        // is a PDF, named after the key's digits alone, and printed by the system's spooler.
        const QString digitos = QString(chaveAcesso).remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digitos.size() != 44)
            Falha(QStringLiteral("A chave de acesso do CF-e deve ter 44 dígitos."));
        // The answer must be a complete http or https URL whose host equals FIpSat, ignoring case.
        // This is settled before the request below, which carries the access cookie.
        const QUrl url(retorno.trimmed(), QUrl::StrictMode);
        const QString esquema = url.scheme().toLower();
        if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))
            || url.host().compare(FIpSat, Qt::CaseInsensitive) != 0)
            Falha(QStringLiteral("O endereço do extrato do CF-e não é do gerenciador deste caixa: ") + retorno.trimmed());
        edoc::ExigeCredenciaisProtegidas(url.toString());
        HttpTransport http;
        HttpExchange x;
        x.method = "GET";
        x.url = url.toString();
        x.headers << Cookie();
        const HttpOutcome pdf = http.perform(x);
        if (!pdf.answered)
            Falha(pdf.errorMessage);
        // The leading bytes are checked as well as the status, because an error page can also
        // arrive with status 200.
        if (pdf.status != 200 || !pdf.body.startsWith("%PDF-"))
            Falha(QStringLiteral("O extrato do CF-e baixado não é um PDF."));
        const QString arquivo = QDir(QDir::tempPath()).filePath(digitos + QStringLiteral(".pdf"));
        QFile f(arquivo);
        // Truncate replaces the file of an earlier print of the same key, and comparing the byte
        // count catches a partial write.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf.body) != pdf.body.size())
            Falha(QStringLiteral("Não foi possível gravar o extrato do CF-e em %1.").arg(arquivo));
        // Closing flushes the buffered data, so the file is complete on disk before it goes to
        // printing.
        f.close();
        ImprimeArquivo(arquivo);
        return retorno;
    } catch (const std::exception& e) {
        Falha(QString::fromUtf8(e.what()));
    }
}

} // namespace trelm::edoc
