/*
 * Builds the TX2 lines for one coupon, as an NFC-e or an NF-e, from queries over its id.
 * gerarTX2NFCe reads the coupon's data once and hands it to the steps for items, payments and
 * e-mail, which append to the same QStringList; the other public entry points run one step alone
 * and read the coupon themselves. Order counts, because the payment step searches the lines
 * already there for the intermediary indicator and may remove it. Two fixed tables, the CST code
 * lists and the card brands, are kept here as well.
 */
#include "edoc/GeradorTx2NFCe.h"

#include "edoc/ConsultasTx2NFCe.h"
#include "edoc/ConsultasTx2NFe.h"
#include "edoc/Tx2.h"
#include "platform/ui/Abort.h"

#include <QDateTime>

#include <stdexcept>

namespace trelm::edoc {

namespace {

QStringList separa(const char* codigos)
{
    // Empty parts are skipped, but a literal split over several source lines still needs a space
    // at each join: without it 141 and 150 would merge into 141150.
    return QString::fromLatin1(codigos).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList semCodigos(QStringList lista, const QStringList& fora)
{
    // The list was taken by value, so the caller's own list, such as l1 below, stays unchanged.
    for (const QString& c : fora)
        lista.removeAll(c);
    return lista;
}

// Puts each leading digit from 0 to 8 before each ending: 030, 130 up to 830, then 040 and so on,
// 36 codes in all.
QStringList desoneracaoMotivo()
{
    QStringList lista;
    for (const char* fim : {"30", "40", "41", "51"})
        for (int primeiro = 0; primeiro <= 8; ++primeiro)
            lista.append(QString::number(primeiro) + QLatin1String(fim));
    return lista;
}

} // namespace

// The lists are built on the first call and live until the program ends, so the returned reference
// stays valid. l2 is derived from l1 and must stay below it.
const QStringList& codigosCST(ListaCST lista)
{
    static const QStringList l1 = separa("000 010 020 030 040 041 050 051 060 070 090 100 101 102 110 120 130 140 141 "
                                         "150 151 160 170 190 200 201 202 210 220 230 240 241 250 251 260 270 290 "
                                         "500 900");
    // A code added to L1 enters this list too, unless it is also named among the exclusions here.
    static const QStringList l2 = semCodigos(l1, separa("101 102 201 202 500 900"));
    static const QStringList l3 = separa("000 010 020 051 070 090 100 110 120 151 170 190 200 210 220 251 270 290 900");
    static const QStringList l4 = separa("010 030 070 110 130 170 190 201 202 210 230 270 290 900");
    static const QStringList l5 = separa("020 051 070 090 120 151 170 190 220 251 270 290 900");
    static const QStringList l6 =
        separa("020 030 040 041 050 070 090 120 130 140 141 150 170 190 220 230 240 241 250 270 290");
    static const QStringList l7 = desoneracaoMotivo();
    // The same codes as L4 plus 090.
    static const QStringList l8 = separa("010 030 070 090 110 130 170 190 201 202 210 230 270 290 900");
    switch (lista) {
    case ListaCST::L1: return l1;
    case ListaCST::L2: return l2;
    case ListaCST::L3: return l3;
    case ListaCST::L4: return l4;
    case ListaCST::L5: return l5;
    case ListaCST::L6: return l6;
    case ListaCST::L7: return l7;
    case ListaCST::L8: return l8;
    }
    // Reached only by a value outside the cases above, which then gets L1.
    return l1;
}

// Pairs a name pattern, with % for any run of characters, with a two-digit code. The entries stand
// in order of precedence, not of code: HIPERCARD fits both %HIPERCARD% (07) and %HIPER% (17), so
// the longer pattern has to stay ahead.
const std::vector<std::pair<QString, QString>>& bandeirasCartaoNFCe()
{
    // "%ALELO%" comes before "%ELO%": the other way round every ALELO card would go out as ELO.
    static const std::vector<std::pair<QString, QString>> bandeiras = {
        {"%VISA%", "01"},       {"%MASTERCARD%", "02"}, {"%AMERICAN%EXPRESS%", "03"}, {"%SOROCRED%", "04"},
        {"%DINERS%CLUB%", "05"}, {"%ALELO%", "10"},     {"%ELO%", "06"},              {"%HIPERCARD%", "07"},
        {"%AURA%", "08"},       {"%CABAL%", "09"},      {"%BANES CARD%", "11"},       {"%CALCARD%", "12"},
        {"%CREDZ%", "13"},      {"%DISCOVER%", "14"},   {"%GOODCARD%", "15"},         {"%GREENCARD%", "16"},
        {"%HIPER%", "17"},      {"%JCB%", "18"},        {"%MAIS%", "19"},             {"%MAXVAN%", "20"},
        {"%POLICARD%", "21"},   {"%REDECOMPRAS%", "22"}, {"%SODEXO%", "23"},          {"%VALECARD%", "24"},
        {"%VEROCHEQUE%", "25"}, {"%VR%", "26"},         {"%TICKET%", "27"},
    };
    return bandeiras;
}

// pdv runs the coupon queries and the date function, while modulo serves only the YB query. The
// alert may be empty; it is tested before it is called.
GeradorTx2NFCe::GeradorTx2NFCe(db::Session& pdv, db::Session& modulo, Alerta alerta)
    : pdv_(pdv), modulo_(modulo), alerta_(std::move(alerta))
{
}

namespace {

// The parameters every tag query may take.
db::Params parametros(const EntradaTx2NFCe& e, double empresa, const QString& modelo)
{
    // Any type but teNFCE is bound as NFE. Both XML versions go along: PVERSAO_XML takes the NFC-e
    // one and PVERSAO_XML_NFE the other.
    db::Params p;
    p.set("P_ID_CUPOM", e.idCupom, db::FieldType::Float)
        .set("PTIPO_ENVIO", e.tipo == TTipoEnvioNFCe::teNFCE ? QStringLiteral("NFCE") : QStringLiteral("NFE"))
        .set("PVERSAO_XML", e.versaoXmlNFCe, db::FieldType::String)
        .set("PVERSAO_XML_NFE", e.versaoXml, db::FieldType::String)
        .set("EMPRESA", empresa, db::FieldType::Float)
        .set("MODELO_DOC", modelo, db::FieldType::String)
        .set("AMBIENTE", letraAmbiente(e.ambiente));
    return p;
}

// The row number of the intermediary indicator among the lines, -1 when absent.
qsizetype linhaIntermediador(const QStringList& tx2)
{
    // Only the text before the first equals sign is compared, ignoring case, so a value that
    // contains the tag name does not match. The first hit wins.
    for (qsizetype i = 0; i < tx2.size(); ++i)
        if (tx2[i].section(QLatin1Char('='), 0, 0).compare(QLatin1String("indIntermed_B25c"), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

GeradorTx2NFCe::DadosCupom GeradorTx2NFCe::dadosCupom(double idCupom)
{
    db::Params p;
    p.set("P_ID_CUPOM", idCupom, db::FieldType::Float);
    const db::Result r = pdv_.execute(SqlDadosCupomNFCe(), p, QStringLiteral("Q_DadosCupomNFCe"));
    // An unknown coupon stops generation before any tag query runs. The 'f' format without
    // decimals keeps a long id from being shown in exponent form.
    if (r.rowCount() == 0)
        throw std::runtime_error(QStringLiteral("Cupom %1 não encontrado.").arg(idCupom, 0, 'f', 0).toStdString());
    DadosCupom d;
    d.empresa = r.value(0, "CODIGO_EMPRESA").toDouble();
    d.modelo = r.value(0, "MODELO").toString();
    d.cnpjIntermediador = r.value(0, "CNPJ_INTERMED").toString();
    d.perfil = r.value(0, "ID_PERFIL").toString();
    d.email = r.value(0, "EMAIL").toString();
    d.formaImpressao = r.value(0, "FORMA_IMPRESSAO").toString();
    d.impressora = r.value(0, "NFCE_IMPRESSORA").toString();
    d.dataServidor = r.value(0, "DATA_SERVIDOR").toDate();
    return d;
}

QStringList GeradorTx2NFCe::gerarTX2NFCe(const EntradaTx2NFCe& entrada)
{
    QStringList tx2{QStringLiteral("INCLUIR")};
    const DadosCupom dados = dadosCupom(entrada.idCupom);
    db::Params p = parametros(entrada, dados.empresa, dados.modelo);
    // Has to be known before the header and totals queries, which receive it as PEXISTECST900. The
    // item and payment steps build their own parameters and do not get it.
    const bool cst900 = !pdv_.execute(SqlExisteCST900NFCe(), p, QStringLiteral("Q_existeCST900_NFCe")).value(0, 0).isNull();
    p.set("PEXISTECST900", cst900 ? 1 : 0);

    const db::Result cabecalho = pdv_.execute(SqlTagsNFCe(), p, QStringLiteral("Q_TagsNFCe"));
    const db::Result totais = pdv_.execute(SqlTagsNFCeSomaTotais(), p, QStringLiteral("Q_TagsNFCe_Soma_Totais"));
    const bool leiaute310 = entrada.versaoXml == QLatin1String("3.10");
    if (cabecalho.rowCount() > 0)
        adicionarCamposTX2FD(tx2, cabecalho);
    if (totais.rowCount() > 0)
        adicionarCamposTX2FD(tx2, totais);

    itens(tx2, entrada, dados);
    // Must follow the header fields, since pagamentos looks for the indIntermed_B25c line in tx2.
    // An NF-e gets payment lines only in version 4.00, an NFC-e in any version.
    if (entrada.tipo == TTipoEnvioNFCe::teNFCE || entrada.versaoXml == QLatin1String("4.00"))
        pagamentos(tx2, entrada, dados);
    if (entrada.tipo == TTipoEnvioNFCe::teNFCE && dados.formaImpressao == QLatin1String("E")
        && !dados.impressora.isEmpty())
        tx2.append(QStringLiteral("Impressora=") + dados.impressora);
    email(tx2, entrada.tipo, dados);
    tx2.append(QStringLiteral("SALVAR"));
    // In version 3.10 the extra fields are appended after SALVAR, not between INCLUIR and SALVAR
    // like the others.
    if (leiaute310) {
        const db::Result extra = pdv_.execute(SqlTagsNFCeExtra(), p, QStringLiteral("Q_TagsNFCeExtra"));
        if (extra.rowCount() > 0)
            adicionarCamposTX2FD(tx2, extra);
    }
    return tx2;
}

void GeradorTx2NFCe::gerarTX2ItensNFCe(QStringList& tx2, const EntradaTx2NFCe& entrada)
{
    itens(tx2, entrada, dadosCupom(entrada.idCupom));
}

// Expects tx2 to hold the header lines already; otherwise no indicator is found, the query gets
// ENVIOU_B25C as 0 and no YB part is added.
void GeradorTx2NFCe::gerarTX2PagamentosNFCe(QStringList& tx2, const EntradaTx2NFCe& entrada)
{
    pagamentos(tx2, entrada, dadosCupom(entrada.idCupom));
}

void GeradorTx2NFCe::adicionarEmailTX2NFCe(QStringList& tx2, TTipoEnvioNFCe tipo, double idCupom)
{
    email(tx2, tipo, dadosCupom(idCupom));
}

void GeradorTx2NFCe::itens(QStringList& tx2, const EntradaTx2NFCe& entrada, const DadosCupom& dados)
{
    const db::Result consulta =
        pdv_.execute(SqlTagsNFCeItem(), parametros(entrada, dados.empresa, dados.modelo), QStringLiteral("Q_TagsNFCeItem"));
    // Each row gets its own INCLUIRITEM and SALVARITEM pair; a coupon without item rows adds
    // nothing.
    for (int linha = 0; linha < consulta.rowCount(); ++linha) {
        tx2.append(QStringLiteral("INCLUIRITEM"));
        adicionarCamposTX2FD(tx2, consulta, linha);
        tx2.append(QStringLiteral("SALVARITEM"));
    }
}

void GeradorTx2NFCe::pagamentos(QStringList& tx2, const EntradaTx2NFCe& entrada, const DadosCupom& dados)
{
    const qsizetype intermediador = linhaIntermediador(tx2);
    // The value is read as a number, so 1 and 1.00 both count as sent; a missing line, an empty
    // value or other text gives 0.
    QString enviouB25C = intermediador >= 0 && tx2[intermediador].section(QLatin1Char('='), 1).trimmed().toDouble() == 1
                             ? QStringLiteral("1")
                             : QStringLiteral("0");

    const QString ambiente = letraAmbiente(entrada.ambiente);
    // An empty model falls back to 65. With a date in force of 2021-09-01, a server date of
    // 2021-08-31 drops the indicator and 2021-09-01 keeps it; an invalid date, or one not after
    // 2021-01-01, drops it as well.
    const QDate vigencia = dataVigenciaNotaTecnicaFD(QStringLiteral("2020.006"), 1, dados.empresa,
                                                     dados.modelo.isEmpty() ? QStringLiteral("65") : dados.modelo, ambiente);
    // The intermediary indicator only travels once the technical note is in force.
    if (!(vigencia.isValid() && vigencia > QDate(2021, 1, 1) && dados.dataServidor >= vigencia)) {
        if (intermediador >= 0)
            tx2.removeAt(intermediador);
        // Cleared along with the line, so that the payment query and the YB part agree with what
        // is left in tx2.
        enviouB25C = QStringLiteral("0");
    }

    db::Params p = parametros(entrada, dados.empresa, dados.modelo);
    p.set("ENVIOU_B25C", enviouB25C).set("CNPJ_INTERMED", dados.cnpjIntermediador, db::FieldType::String);
    const db::Result linhas = pdv_.execute(SqlParteNFCe(), p, QStringLiteral("Q_ParteNFCe"));

    // Before the date in force, a code from 16 to 19 in the first row stops the generation. This
    // test goes by the local clock, whereas the one above uses the server date; without a valid
    // date it is skipped. A code that is not a number becomes 0 and passes.
    if (linhas.rowCount() > 0 && vigencia.isValid() && QDate::currentDate() < vigencia) {
        const int codigo = linhas.value(0, "TPAG_YA02").toString().toInt();
        if (codigo >= 16 && codigo <= 19) {
            if (alerta_)
                alerta_(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ")
                        + QDateTime(vigencia, QTime(0, 0)).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                        + QStringLiteral(" para o ambiente de ") + ambiente + QLatin1Char('.'));
            // Reached with or without a callback, so an unset alerta_ loses the message but not
            // the stop.
            platform::silentAbort();
        }
    }

    db::Params yb;
    yb.set("CNPJ_INTERMED", dados.cnpjIntermediador, db::FieldType::String)
        .set("ID_PERFIL", dados.perfil, db::FieldType::String);
    adicionarPartesTX2(tx2, linhas, QStringLiteral("YA"));
    // The YB query runs only when the indicator is still 1, and its lines follow the YA lines.
    if (enviouB25C == QLatin1String("1"))
        adicionarPartesTX2(tx2, modulo_.execute(SqlParteYB().join(QLatin1Char('\n')), yb, QStringLiteral("Q_Parte_YB")),
                           QStringLiteral("YB"));
}

void GeradorTx2NFCe::email(QStringList& tx2, TTipoEnvioNFCe tipo, const DadosCupom& dados)
{
    // An address of spaces alone counts as none, and then the subject, text and attachment lines
    // are left out too.
    if (dados.email.trimmed().isEmpty())
        return;
    tx2.append(QStringLiteral("EmailDestinatario=") + dados.email);
    if (tipo == TTipoEnvioNFCe::TeNFE) {
        tx2.append(QStringLiteral("Assunto= Você recebeu uma NF-e!"));
        tx2.append(QStringLiteral("Texto=Segue em anexo o XML e o PDF da NF-e"));
    } else {
        tx2.append(QStringLiteral("Assunto= Você recebeu uma NFC-e!"));
        tx2.append(QStringLiteral("Texto=Segue em anexo o XML e o PDF da NFC-e"));
    }
    tx2.append(QStringLiteral("AnexaPDF=1"));
}

// Gives an invalid QDate when the database function yields no date; pagamentos treats that as not
// yet in force.
QDate GeradorTx2NFCe::dataVigenciaNotaTecnicaFD(const QString& nota, double versao, double empresa,
                                                const QString& modelo, const QString& ambiente)
{
    db::Params p;
    p.set("NOTA", nota).set("VERSAO", versao).set("EMPRESA", empresa);
    p.set("MODELO", modelo, db::FieldType::String).set("AMBIENTE", ambiente, db::FieldType::String);
    const db::Result r = pdv_.execute(
        QStringLiteral("SELECT TRELM_PDV.DATAVIGENCIANOTATECNICA(:NOTA, :VERSAO, :EMPRESA, :MODELO, :AMBIENTE) FROM DUAL"),
        p);
    return r.rowCount() ? r.value(0, 0).toDate() : QDate();
}

} // namespace trelm::edoc
