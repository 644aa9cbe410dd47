// The cargo risk-management service of layout "A": the romaneio sent as a monitoring request
// (SMP), looked up and cancelled. The request's identity ("number/year") is kept on the
// romaneio in ID_INTEGRACAO_APISUL.
#include "integrations/MonitoramentoRegras.h"
#include "integrations/MonitoramentoViagens.h"

#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "service_proxies/ServicoSMP.h"

namespace trelm::integrations {

namespace sp = service_proxies;

// Builds a monitoring request from one romaneio's carrier, vehicle, driver and delivery points,
// sends it to the service, and later looks up or cancels it by the stored identity. All three
// click handlers reread that identity from the database before contacting the service: sending
// needs it empty, the other two need its number. The current company and romaneio held by the
// object select the rows, and the token taken from the integration parameters goes with every
// service call. An accepted send stores "number/year", which the search and the cancellation split
// again, and a confirmed cancellation clears it so that a new send can pass. Outcomes go to the
// screen log and mostly also to the integration log, with an HTTP-like status.
const QColor kAzul(Qt::blue);

namespace {

const QString kSemSMP = QStringLiteral("Romaneio não possui SMP, necessita ser enviado");
const QString kSemResposta = QStringLiteral("O serviço de SMP não devolveu resposta.");

// A column read as a whole number; a text that is not one fails with a clear message.
int inteiroObrigatorio(const QVariant& v, const QString& oque)
{
    // A null column becomes an empty text, and toInt fails on that just as it does on letters,
    // decimals or a number beyond the int range. Callers can therefore pass a possibly null value
    // without testing it first; " 123 " still gives 123 because of the trim.
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok)
        throw ErroMonitoramento(QStringLiteral("%1 não é um número inteiro.").arg(oque));
    return n;
}

// A null column becomes a null QString, so request fields can be filled straight from optional
// columns. The row must exist, which is why callers check rowCount first or loop within it.
QString texto(const db::Result& q, int linha, const char* coluna)
{
    const QVariant v = q.value(linha, QString::fromLatin1(coluna));
    return v.isNull() ? QString() : v.toString();
}

// An xsd:decimal with a point and no thousands separator, from the column's exact value.
soap::Decimal decimal(const QVariant& v)
{
    // A null value stays a default Decimal and is not turned into a number here.
    if (v.isNull())
        return soap::Decimal();
    QString t = v.toString().trimmed();
    // Text in exponent form is rewritten in plain notation with six decimals, for instance "1.5E3"
    // becomes "1500.000000". Only this case passes through double; other text keeps its digits as
    // they came.
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        t = QString::number(v.toDouble(), 'f', 6);
    return soap::Decimal::fromText(t);
}

// ErroMonitoramento carries its message as a QString, so it is taken directly. For other
// exceptions what() is read as UTF-8, which keeps accented letters intact only if the bytes are
// UTF-8.
QString TextoErro(const std::exception& e)
{
    if (const auto* m = dynamic_cast<const ErroMonitoramento*>(&e))
        return m->texto();
    return QString::fromUtf8(e.what());
}

// The delivery customers of the romaneio, one row each: the inner rows per order (address of
// the delivery place, else of the customer; abroad left out), grouped per customer and address.
// Each order is valued at the invoiced total of its own notes of the romaneio, and the groups add
// those values up, so every point declares the cargo it receives and the points together declare
// the romaneio's invoiced total once (orders going abroad aside). ENDERECO is "street,number"
// within 50 characters, the street cut first.
QString SqlLocalEntregaApisul()
{
    // The choice depends on whether the order names a delivery place, not on whether the column is
    // filled. An order with a delivery place whose district is null therefore yields a null
    // district and never mixes in the customer's own, so an address always comes from one source.
    auto escolhe = [](const char* coluna) {
        return QStringLiteral("CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.%1 ELSE C.%1 END")
            .arg(QLatin1String(coluna));
    };
    // Only these three capitals are replaced; other accented letters and lower case pass
    // unchanged. The same expression is applied to street and trade name.
    auto semAcento = [](const QString& x) {
        return QStringLiteral("REPLACE(REPLACE(REPLACE(%1, 'Ç', 'C'), 'Ã', 'A'), 'Õ', 'O')").arg(x);
    };
    // One row per order. The shipping customer, when set, takes precedence over the ordering one.
    // The value comes from a subquery rather than a join to the notes, since a join would repeat
    // the order once per note. NVL around the state keeps rows without one: a null compared with
    // 'EX' would be unknown and drop the order. The nine-argument arg fills %1 to %9 in one pass,
    // and the following call fills %10.
    const QString interna = QStringLiteral(
        "SELECT P.SEQUENCIAL_ROMANEIO, C.CODIGO_CLIENTE, P.ORDEM_CARREGAMENTO, "
        "%1 ENDERECO, %2 NUMERO, SUBSTR(%3, 1, 30) MUNICIPIO, SUBSTR(%4, 1, 30) BAIRRO, %5 ESTADO, "
        "TRELM.SO_NUMERO(%6) CEP, SUBSTR(%7, 1, 10) LATITUDE, SUBSTR(%8, 1, 10) LONGITUDE, "
        "CI.CODIGO_MUNICIPIO_IBGE, SUBSTR(%9, 1, 30) NOME_FANTASIA, "
        "SUBSTR(TRANSLATE(C.CGC, 'X./-', 'X'), 1, 14) CNPJ, "
        "SUBSTR(TC.CODIGO, 1, 5) TIPO_CADASTRO, P.SEQUENCIAL_LOCAL_ENTREGA, C.CODIGO_CIDADE CIDADE_CLIENTE, "
        "LE.CODIGO_CIDADE CIDADE_LOCAL, "
        "NVL((SELECT SUM(NVL(V.VALOR_TOTAL_CONTABIL, 0)) FROM TRELM_VEN.V_RELACAO_FATURAMENTO V "
        "WHERE V.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND V.SEQUENCIAL_NOTA_SAIDA IN "
        "(SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM TRELM_MAT.NOTA_SAIDA NS "
        "WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0) VALOR "
        "FROM TRELM_VEN.PEDIDO P "
        "INNER JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE) "
        "LEFT OUTER JOIN TRELM_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA "
        "LEFT OUTER JOIN TRELM_FIN.TIPO_CADASTRO TC ON TC.ID_TIPO_CADASTRO = C.ID_TIPO_CADASTRO "
        "LEFT OUTER JOIN TRELM_FIN.CIDADE CI ON CI.CODIGO_CIDADE = %10 "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "AND NVL(UPPER(%5), ' ') <> 'EX'")
        .arg(semAcento(escolhe("ENDERECO")), escolhe("NUMERO"), escolhe("CIDADE"), escolhe("BAIRRO"), escolhe("UF"),
             escolhe("CEP"), escolhe("LATITUDE"), escolhe("LONGITUDE"), semAcento(QStringLiteral("C.NOME_FANTAZIA")))
        .arg(escolhe("CODIGO_CIDADE"));
    // Grouping happens twice: the inner level still separates loading order, registration type and
    // cities, and the outer one merges what differs only in those. Two orders of 100 and 250 for
    // the same customer and address, loaded at different positions, end as one point of 350. For
    // the length limit, a street of 60 characters with number "1234" is cut to 49 - 4 = 45, and
    // the comma and four digits bring it to 50. Without a number the comma remains.
    return QStringLiteral(
        "SELECT CODIGO_CLIENTE, NOME_FANTASIA, "
        "CASE WHEN LENGTH(TRIM(ENDERECO)) + LENGTH(',' || TRIM(NUMERO)) > 50 "
        "THEN SUBSTR(TRIM(ENDERECO), 1, LENGTH(SUBSTR(TRIM(ENDERECO), 1, 49)) - NVL(LENGTH(TRIM(NUMERO)), 0)) "
        "|| ',' || TRIM(NUMERO) ELSE TRIM(ENDERECO) || ',' || TRIM(NUMERO) END ENDERECO, "
        "NUMERO, MUNICIPIO, BAIRRO, ESTADO, CEP, LATITUDE, LONGITUDE, CNPJ, CODIGO_MUNICIPIO_IBGE, "
        "'DEMAIS PERCURSOS' PROJETO, 'DIVERSOS' TIPO_CARGA, SUM(VALOR) VALOR "
        "FROM (SELECT SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, ORDEM_CARREGAMENTO, ENDERECO, NUMERO, MUNICIPIO, BAIRRO, "
        "ESTADO, CEP, LATITUDE, LONGITUDE, CODIGO_MUNICIPIO_IBGE, NOME_FANTASIA, CNPJ, SUM(VALOR) VALOR "
        "FROM (%1) I "
        "GROUP BY SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, ORDEM_CARREGAMENTO, ENDERECO, NUMERO, MUNICIPIO, BAIRRO, ESTADO, "
        "CEP, LATITUDE, LONGITUDE, NOME_FANTASIA, CNPJ, TIPO_CADASTRO, SEQUENCIAL_LOCAL_ENTREGA, CIDADE_CLIENTE, "
        "CIDADE_LOCAL, CODIGO_MUNICIPIO_IBGE) X "
        "GROUP BY CODIGO_CLIENTE, NOME_FANTASIA, ENDERECO, NUMERO, MUNICIPIO, BAIRRO, ESTADO, CEP, LATITUDE, LONGITUDE, "
        "CNPJ, CODIGO_MUNICIPIO_IBGE")
        .arg(interna);
}

// The stored identity's number and year, on a search or cancel request.
template <class T>
void identidadeSMP(T& pedido, const db::Result& q)
{
    // Reads row 0, so the caller must already have checked that the row exists and that NUMEROSMP
    // is not null. Being a template, it serves both request types, which share these two setters
    // without needing a common base here.
    pedido.SetNumeroSMP(inteiroObrigatorio(q.value(0, QStringLiteral("NUMEROSMP")), QStringLiteral("O número da SMP")));
    pedido.SetAnoSMP(inteiroObrigatorio(q.value(0, QStringLiteral("ANOSMP")), QStringLiteral("O ano da SMP")));
}

// An answer that did not come is a failure of the call.
template <class R>
std::unique_ptr<R> exigeResposta(std::unique_ptr<R> r)
{
    // Ownership passes through unchanged when there is an answer. Callers use it inside their try
    // block, so a null answer takes the same logging path as a failed connection, and the code
    // after the block can dereference the result.
    if (!r)
        throw ErroMonitoramento(kSemResposta);
    return r;
}

// A refusal's entries, one red line each.
void logaErros(const MonitoramentoViagens::Log& log, const std::vector<sp::smp_mensagem::RetornoMensagem*>& erros)
{
    // The entries are only read here and not freed. Callers invoke this while they still hold the
    // answer the entries came from.
    for (const auto* m : erros)
        log(QStringLiteral("Código: %1 - Mensagem: %2").arg(m->Codigo()).arg(m->Mensagem()), kVermelho);
}

// unique_ptr cannot be copied, so a vector of them cannot be built from an initializer list; the
// item has to be moved in. The setter for a point's loads takes such a list even for a single
// load.
template <class T>
std::vector<std::unique_ptr<T>> lista(std::unique_ptr<T> item)
{
    std::vector<std::unique_ptr<T>> l;
    l.push_back(std::move(item));
    return l;
}

} // namespace

void MonitoramentoViagens::abreApisul(db::Result& q, const QString& nome, const QString& sql)
{
    // Both parameters are bound for every query, so SQL passed here is expected to filter by
    // :CODIGO_EMPRESA and :SEQUENCIAL_ROMANEIO under exactly these names. The previous content of
    // q is replaced.
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa);
    p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
    q = db_.execute(sql, p, nome);
}

void MonitoramentoViagens::abreValidaStatusApisul()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa);
    p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
    // Splits the identity at its first slash: "123/2024" gives number 123 and year 2024. A text
    // without a slash gives a null number and lands whole in ANOSMP. That is why sending tests
    // ANOSMP, which is filled by such a text too, while search and cancellation test NUMEROSMP,
    // which they need for the call.
    Q_ValidaStatusRomaneio = db_.execute(QStringLiteral(
        "SELECT NVL(STATUS_MONITORAMENTO, '0') STATUS_MONITORAMENTO, "
        "CASE WHEN INSTR(ID_INTEGRACAO_APISUL, '/') > 0 "
        "THEN SUBSTR(ID_INTEGRACAO_APISUL, 1, INSTR(ID_INTEGRACAO_APISUL, '/') - 1) END NUMEROSMP, "
        "CASE WHEN INSTR(ID_INTEGRACAO_APISUL, '/') > 0 "
        "THEN SUBSTR(ID_INTEGRACAO_APISUL, INSTR(ID_INTEGRACAO_APISUL, '/') + 1) ELSE ID_INTEGRACAO_APISUL END ANOSMP "
        "FROM TRELM_VEN.ROMANEIO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        p, QStringLiteral("Q_ValidaStatusRomaneio"));
}

void MonitoramentoViagens::carregaToken()
{
    // This does not run the parameters query, it only reads its current result. With no row, the
    // empty QVariant makes the conversion throw, so a missing token stops the operation before the
    // service is called.
    token = inteiroObrigatorio(Q_ParametrosIntegracao.rowCount() ? Q_ParametrosIntegracao.value(0, QStringLiteral("TOKEN"))
                                                                 : QVariant(),
                               QStringLiteral("O token da API de SMP"));
}

void MonitoramentoViagens::registraLogSMP(const QString& identificador, const QString& resposta,
                                          const QString& requisicao, int status)
{
    const QString recurso = campoRecurso(QStringLiteral("NOME_RECURSO"));
    // The fallback to vIdApi keeps logging possible when the parameters result is empty, which is
    // also the case in which carregaToken throws and its failure has to be recorded.
    const int idApi = Q_ParametrosIntegracao.rowCount()
                          ? Q_ParametrosIntegracao.value(0, QStringLiteral("ID_INTEGRACAO_API")).toInt()
                          : vIdApi;
    RegistraLogIntegracao(recurso, 0, identificador, resposta, requisicao, romaneio(), status, idApi);
}

void MonitoramentoViagens::btnApisulEnviaClick()
{
    abreValidaStatusApisul();
    // Any stored identity blocks the send, even one without a slash, because a second request
    // would register the same cargo again. This is an ordinary outcome, so it is shown in green
    // and no integration log entry is written.
    if (Q_ValidaStatusRomaneio.rowCount() && !Q_ValidaStatusRomaneio.value(0, QStringLiteral("ANOSMP")).isNull()) {
        log_(QStringLiteral("Romaneio já possui SMP"), kVerde);
        return;
    }
    // The callback may be unset, and calling an empty std::function would throw, so an empty text
    // stands in for it.
    const auto progresso = [this] { return textoProgresso ? textoProgresso() : QString(); };
    // Cleared first so that a failure before the call does not log the text of an earlier request.
    mmRequest.clear();
    try {
        log_(QStringLiteral("Enviando Romaneio:") + romaneio(), kPreto);
        carregaToken();

        // The inner joins mean that a romaneio whose carrier is not found returns no row, which
        // the check below relies on. TRANSLATE with 'X -' and 'X' drops spaces and hyphens from
        // the plate, so "ABC-1234" becomes "ABC1234"; the X maps to itself and is there because
        // Oracle returns null when the last argument is empty.
        abreApisul(Q_RomaneioApisul, QStringLiteral("Q_RomaneioApisul"), QStringLiteral(
            "SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_VEICULO, R.CODIGO_MOTORISTA, "
            "TRANSLATE(R.PLACA_VEICULO, 'X -', 'X') PLACA_VEICULO, "
            "NVL(R.STATUS_MONITORAMENTO, '0') STATUS_MONITORAMENTO, T.RAZAO_SOCIAL TRANSPORTADORA_NOME, "
            "T.CGC TRANSPORTADORA_CNPJ, R.DATA_SAIDA ESTIMATIVAINICIO, R.DATA_SAIDA, E.CGC CNPJ_EMPRESA, R.OBSERVACOES "
            "FROM TRELM_VEN.ROMANEIO R "
            "INNER JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
            "INNER JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
            "WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
        // Without a carrier or a departure date the request would go with empty CNPJs and a
        // made-up start: refused here, before the service registers it.
        QString falta;
        // The order matters: row 0 may only be read once a row is known to exist. Either gap ends
        // the send with log status 999, which sets a refusal made here apart from the service's
        // 400 and from an exception's 500.
        if (Q_RomaneioApisul.rowCount() == 0)
            falta = QStringLiteral("transportadora");
        else if (Q_RomaneioApisul.value(0, QStringLiteral("DATA_SAIDA")).isNull())
            falta = QStringLiteral("data de saída");
        if (!falta.isEmpty()) {
            const QString m = QStringLiteral("Romaneio %1 sem %2: SMP não enviada.").arg(romaneio(), falta);
            log_(m, kVermelho);
            registraLogSMP(QStringLiteral("InsereSMP"), m, QString(), 999);
            return;
        }

        sp::smp::SMPModeloIntegracao pedido;
        const QDate saida = Q_RomaneioApisul.value(0, QStringLiteral("DATA_SAIDA")).toDate();
        // Only the calendar day of the departure is used: the trip starts at midnight at the fixed
        // offset -03:00, whatever time the column holds.
        pedido.SetDataInicioViagem(soap::DateTime::fromText(saida.toString(QStringLiteral("yyyy-MM-dd"))
                                                            + QStringLiteral("T00:00:00.000-03:00")));
        pedido.SetIdTipoOperacao(2);
        pedido.SetCNPJRariridoza(texto(Q_RomaneioApisul, 0, "CNPJ_EMPRESA"));
        pedido.SetCNPJTransportadora(texto(Q_RomaneioApisul, 0, "TRANSPORTADORA_CNPJ"));
        pedido.SetObservacao(texto(Q_RomaneioApisul, 0, "OBSERVACOES"));

        abreApisul(Q_VeiculoApisul, QStringLiteral("Q_VeiculoApisul"), QStringLiteral(
            "SELECT E.CODIGO_EQUIPAMENTO CODIGO_VEICULO, TRANSLATE(R.PLACA_VEICULO, 'X -', 'X') PLACA, "
            "E.UF_PLACA, E.CODIGO_TIPO, TF.DESCRICAO TIPOFROTA, T.CGC TRANSPORTADORA_CNPJ "
            "FROM TRELM_VEN.ROMANEIO R "
            "INNER JOIN TRELM_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
            "INNER JOIN TRELM_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO "
            "INNER JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
            "WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
            "AND E.CODIGO_EQUIPAMENTO IS NOT NULL"));
        // The list is set only when the query found a vehicle. A romaneio without a matching
        // vehicle is still sent, just without this part, and the driver and delivery point blocks
        // follow the same pattern.
        if (Q_VeiculoApisul.rowCount()) {
            std::vector<std::unique_ptr<sp::smp::VeiculoModeloIntegracao>> veiculos;
            for (int i = 0; i < Q_VeiculoApisul.rowCount(); ++i) {
                auto v = std::make_unique<sp::smp::VeiculoModeloIntegracao>();
                v->SetEmitenteCNPJ(texto(Q_VeiculoApisul, i, "TRANSPORTADORA_CNPJ"));
                v->SetIdTipoClassificacao(1);
                v->SetTipoVeiculo(texto(Q_VeiculoApisul, i, "TIPOFROTA"));
                v->SetIdPerfil(1);
                v->SetIdTipoFaturamento(2);
                v->SetPlaca(texto(Q_VeiculoApisul, i, "PLACA"));
                v->SetAutonomo(true);
                // The vector owns the vehicles and is then moved into the request, so v and
                // veiculos must not be used after their moves.
                veiculos.push_back(std::move(v));
            }
            pedido.SetVeiculos(std::move(veiculos));
        }

        abreApisul(Q_MotoristaApisul, QStringLiteral("Q_MotoristaApisul"), QStringLiteral(
            "SELECT F.NOME MOTORISTA_NOME, EN.CPF_CNPJ CPF_CNPJ_MOTO, "
            "CASE WHEN EN.TIPO_ENTIDADE = 'J' THEN 2 ELSE 1 END TIPOMOTORISTA "
            "FROM TRELM_VEN.ROMANEIO R "
            "INNER JOIN TRELM_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
            "INNER JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE "
            "WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
        if (Q_MotoristaApisul.rowCount()) {
            std::vector<std::unique_ptr<sp::smp::MotoristaModeloIntegracao>> motoristas;
            for (int i = 0; i < Q_MotoristaApisul.rowCount(); ++i) {
                auto m = std::make_unique<sp::smp::MotoristaModeloIntegracao>();
                m->SetNome(texto(Q_MotoristaApisul, i, "MOTORISTA_NOME"));
                m->SetIdTipoMotorista(1);
                m->SetNumeroDocumento(texto(Q_MotoristaApisul, i, "CPF_CNPJ_MOTO"));
                // Despite its name, the TIPOMOTORISTA column selects the document type: 2 when the
                // entity type is 'J', otherwise 1, including when it is null. The driver type
                // itself is fixed at 1 above.
                m->SetIdTipoDocumento(Q_MotoristaApisul.value(i, QStringLiteral("TIPOMOTORISTA")).toInt());
                motoristas.push_back(std::move(m));
            }
            pedido.SetMotoristas(std::move(motoristas));
        }

        abreApisul(Q_LocalEntregaApisul, QStringLiteral("Q_LocalEntregaApisul"), SqlLocalEntregaApisul());
        if (Q_LocalEntregaApisul.rowCount()) {
            std::vector<std::unique_ptr<sp::smp::SMPPontoModeloIntegracao>> pontos;
            for (int i = 0; i < Q_LocalEntregaApisul.rowCount(); ++i) {
                // One point per grouped row. The same customer appears as two points with the same
                // identifier when its orders go to two addresses, so the identifier alone does not
                // tell points apart.
                auto p = std::make_unique<sp::smp::SMPPontoModeloIntegracao>();
                p->SetIdentificador(texto(Q_LocalEntregaApisul, i, "CODIGO_CLIENTE"));
                p->SetEndereco(texto(Q_LocalEntregaApisul, i, "ENDERECO"));
                p->SetCidade(texto(Q_LocalEntregaApisul, i, "MUNICIPIO"));
                p->SetEstado(texto(Q_LocalEntregaApisul, i, "ESTADO"));
                p->SetPais(QStringLiteral("BR"));
                p->SetCEP(texto(Q_LocalEntregaApisul, i, "CEP"));
                p->SetTempoPermanencia(1);
                p->SetIdTipoPontoSMP(2);
                auto carga = std::make_unique<sp::smp::SMPPontoCargaModeloIntegracao>();
                carga->SetProjeto(texto(Q_LocalEntregaApisul, i, "PROJETO"));
                carga->SetTipoCarga(texto(Q_LocalEntregaApisul, i, "TIPO_CARGA"));
                // The value goes through decimal so that the amount is not forced through floating
                // point on its way to the request. Each point carries exactly one load holding the
                // group's whole value.
                carga->SetValorCarga(decimal(Q_LocalEntregaApisul.value(i, QStringLiteral("VALOR"))));
                p->SetCargas(lista(std::move(carga)));
                pontos.push_back(std::move(p));
            }
            pedido.SetPontos(std::move(pontos));
        }

        // Declared outside the inner try because the answer is read after it. That block covers
        // only the service call, so its failure is logged and ends the send before anything is
        // written to the romaneio.
        std::unique_ptr<sp::smp_retorno::RetornoInsereSMP> resposta;
        try {
            auto porta = sp::GetISMP(false, QString(), &http_);
            // The hook stores the request text handed to it, which lets the log show what was sent
            // even if the call then fails. It has to be set before InsereSMP is called.
            porta->antesDeEnviar = [this](const QString& t) { mmRequest = t; };
            resposta = exigeResposta(porta->InsereSMP(token, &pedido));
        } catch (const std::exception& e) {
            const QString erro = QStringLiteral("Erro: ") + TextoErro(e);
            log_(erro, kVermelho);
            registraLogSMP(QStringLiteral("InsereSMP"), erro, mmRequest, 500);
            return;
        }
        // A refusal arrives as a normal answer, not as an exception. Its messages are shown first
        // so that the progress text logged next can include them, and the romaneio is left
        // untouched, which keeps it open for another send.
        if (!resposta->TransacaoOk()) {
            logaErros(log_, resposta->MensagensErro());
            registraLogSMP(QStringLiteral("InsereSMP"), progresso(), mmRequest, 400);
            return;
        }
        // This is the format that abreValidaStatusApisul splits again; changing the separator here
        // means changing it there too.
        const QString identidade = QStringLiteral("%1/%2").arg(resposta->NumeroSMP()).arg(resposta->AnoSMP());
        // An invalid QVariant means that no status code is known: the identity is then written
        // alone and STATUS_MONITORAMENTO keeps its value. A valid one updates both columns in a
        // single statement, so they cannot disagree.
        auto grava = [&](const QVariant& status) {
            db::Params u;
            u.set(QStringLiteral("ID"), identidade);
            u.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
            if (status.isValid()) {
                u.set(QStringLiteral("STATUS"), status.toString());
                db_.execute(QStringLiteral("UPDATE TRELM_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :STATUS, "
                                           "ID_INTEGRACAO_APISUL = :ID WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                            u);
            } else {
                db_.execute(QStringLiteral("UPDATE TRELM_VEN.ROMANEIO SET ID_INTEGRACAO_APISUL = :ID "
                                           "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                            u);
            }
        };
        const auto sucessos = resposta->MensagensSucesso();
        // Each success entry writes the same identity with its own code, so with several entries
        // the last code remains as the status. Codes 1 and then 7 leave '7'.
        for (const auto* m : sucessos) {
            log_(QStringLiteral("Código: %1 - %2").arg(m->Codigo()).arg(m->Mensagem()), kVerde);
            grava(m->Codigo());
        }
        // An accepted request is registered at the service even without a success entry: its
        // identity is kept, or the next send would register it a second time.
        if (sucessos.empty() && resposta->NumeroSMP_Specified() && resposta->AnoSMP_Specified())
            grava(QVariant());
        for (const auto* m : resposta->MensagensAviso())
            log_(QStringLiteral("Código: %1 - %2").arg(m->Codigo()).arg(m->Mensagem()), kAzul);
        log_(QStringLiteral("SMP Inserido"), kVerde);
        // Reached only for an accepted request, once the writes above have gone through without an
        // exception.
        vViagemFaturada = true;
        registraLogSMP(QStringLiteral("InsereSMP"), progresso(), mmRequest, 200);
    } catch (const std::exception& e) {
        // Catches what fails outside the service call, such as a missing token, a query or an
        // update. The exception ends here, so the click returns normally after logging.
        const QString erro = QStringLiteral("Erro: ") + TextoErro(e);
        log_(erro, kVermelho);
        registraLogSMP(QStringLiteral("InsereSMP"), erro, mmRequest, 500);
    }
}

void MonitoramentoViagens::btnApisulBuscaClick()
{
    abreValidaStatusApisul();
    // A missing romaneio and one without a usable number get the same message, and the test guards
    // the row 0 read in identidadeSMP.
    if (Q_ValidaStatusRomaneio.rowCount() == 0 || Q_ValidaStatusRomaneio.value(0, QStringLiteral("NUMEROSMP")).isNull()) {
        log_(kSemSMP, kAzul);
        return;
    }
    log_(QStringLiteral("Iniciando Busca Romaneio:") + romaneio(), kPreto);
    // This and the conversion of the identity run before the try, so a token or number that is not
    // an integer leaves the method as an exception without an entry from the catch below.
    carregaToken();
    sp::smp_chamada::BuscaSMPModeloIntegracao busca;
    identidadeSMP(busca, Q_ValidaStatusRomaneio);
    std::unique_ptr<sp::smp_retorno::RetornoBuscaSMP> resposta;
    try {
        resposta = exigeResposta(sp::GetISMP()->BuscaSMP(token, &busca));
    } catch (const std::exception& e) {
        const QString erro = QStringLiteral("Erro: ") + TextoErro(e);
        log_(erro, kVermelho);
        registraLogSMP(QStringLiteral("BuscaSMP"), erro, QString(), 500);
        // resposta is still null here and is dereferenced right after the block, so the method
        // depends on silentAbort not returning.
        platform::silentAbort();
    }
    if (!resposta->TransacaoOk()) {
        logaErros(log_, resposta->MensagensErro());
        registraLogSMP(QStringLiteral("BuscaSMP"), textoProgresso ? textoProgresso() : QString(), QString(), 400);
        return;
    }
    // Logged before the status line is shown, so the stored progress text does not contain it. An
    // answer may be successful and still carry no SMP, hence the null test that follows.
    registraLogSMP(QStringLiteral("BuscaSMP"), textoProgresso ? textoProgresso() : QString(), QString(), 200);
    if (const auto* smp = resposta->SMP())
        log_(smp->Status(), kVerde);
}

void MonitoramentoViagens::btnApisulCancelaClick()
{
    carregaToken();
    abreValidaStatusApisul();
    // Cancelling needs the number as well as the year, so an identity without a slash is treated
    // as not sent.
    if (Q_ValidaStatusRomaneio.rowCount() == 0 || Q_ValidaStatusRomaneio.value(0, QStringLiteral("NUMEROSMP")).isNull()) {
        log_(kSemSMP, kAzul);
        return;
    }
    log_(QStringLiteral("Cancelando Romaneio:") + romaneio(), kPreto);
    sp::smp_chamada::CancelaSMPModeloIntegracao cancela;
    identidadeSMP(cancela, Q_ValidaStatusRomaneio);
    std::unique_ptr<sp::smp_retorno::RetornoCancelaSMP> resposta;
    try {
        resposta = exigeResposta(sp::GetISMP()->CancelaSMP(token, &cancela));
    } catch (const std::exception& e) {
        const QString erro = QStringLiteral("Erro: ") + TextoErro(e);
        log_(erro, kVermelho);
        registraLogSMP(QStringLiteral("CancelamentoSMP"), erro, QString(), 400);
        // As in the search, control must not continue past this point: there is no answer to
        // examine, and the stored identity has to survive a failed cancellation.
        platform::silentAbort();
    }
    if (!resposta->TransacaoOk()) {
        logaErros(log_, resposta->MensagensErro());
        registraLogSMP(QStringLiteral("CancelamentoSMP"), textoProgresso ? textoProgresso() : QString(), QString(), 400);
        return;
    }
    // A successful transaction is not yet a cancellation. Unless the answer confirms it, the
    // identity stays on the romaneio and the cancellation can be tried again.
    if (!resposta->SMPCancelada())
        return;
    db::Params u;
    u.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
    // Status '0' is the value the queries also use for a null status. Setting the identity to NULL
    // makes ANOSMP null, which is what allows btnApisulEnviaClick to send this romaneio again.
    db_.execute(QStringLiteral("UPDATE TRELM_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0', ID_INTEGRACAO_APISUL = NULL "
                               "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                u);
    registraLogSMP(QStringLiteral("CancelamentoSMP"), textoProgresso ? textoProgresso() : QString(), QString(), 200);
    log_(QStringLiteral("Cancelamento SMP Concluído"), kVerde);
}

} // namespace trelm::integrations
