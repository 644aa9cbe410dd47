/*
 * Drives the trip-monitoring operations of one loading, from a button press to the platform's HTTP
 * call and the log row. FormShow comes first: it reads the company's parameters, whose layout
 * letter picks the platform and its API. Each button then goes through executaBotao, which runs
 * one operation at a time: guards, authentication, then the platform's steps. The steps share the
 * last resource read, the last answer and the log fields (vRecurso, vIdentificador, vStatusCode,
 * vJsonEnvio), so their order matters. Exceptions end in executaBotao, which shows them and
 * records them.
 */
#include "integrations/MonitoramentoViagens.h"

#include "framework/api/TConexao.h"
#include "integrations/MonitoramentoRegras.h"
#include "platform/Settings.h"
#include "platform/clock/Clock.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"

#include <QGuiApplication>
#include <QPalette>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace trelm::integrations {

const QColor kPreto(Qt::black);
const QColor kVermelho(Qt::red);
const QColor kVerde(Qt::darkGreen);

// Asked of the palette at each use instead of kept in a constant like the colours above, so it
// follows the application's current palette.
QColor CorDestaque()
{
    return QGuiApplication::palette().color(QPalette::Highlight);
}

namespace {

const QString kAutenticacaoPendente = QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração");
const QString kMsgApi = QStringLiteral(
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
    "Comerciais, aba Sistema Monitoramento");

// Reads an id or a state that may be stored as text: null, blank, non-integer or out-of-range
// values all become 0. " 12 " gives 12, while "12.5" and "abc" give 0, so a 0 here means "not set
// or not usable".
int inteiro(const QVariant& v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

MonitoramentoViagens::MonitoramentoViagens(db::Session& dataBase, Log log, Confirmacao confirma)
    : db_(dataBase), log_(std::move(log)), confirma_(std::move(confirma))
{
}

MonitoramentoViagens::~MonitoramentoViagens() = default;

// The cast to a 64-bit integer keeps the number in plain digits, with no decimal part or exponent.
// This text is the key of the log rows.
QString MonitoramentoViagens::romaneio() const
{
    return QString::number(qlonglong(vSequencialRomaneio));
}

// Empty when the company has no parameters row. An empty layout matches none of the platform
// letters, so the operations then reach no platform step.
QString MonitoramentoViagens::Layout() const
{
    if (Q_Parametros.rowCount() == 0)
        return {};
    return Q_Parametros.value(0, QStringLiteral("LAYOUT_INTEGRACAO")).toString().trimmed();
}

// Fills Q_Parametros before anything else, because Layout, and through it CarregaDadosRomaneio and
// the operations, reads from it. An unknown layout gives an empty caption and leaves vIdApi as it
// was. Run it again after changing the company or the loading, since the cached rows belong to the
// values set at this moment.
QString MonitoramentoViagens::FormShow()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa);
    Q_Parametros = db_.execute(QStringLiteral(
        "SELECT LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND, ID_API_CARGA_TRAFEGUS, CODIGO_PGR_PADRAO, ID_API_RAVEX, "
        "ID_EMPRESA_RAVEX, ID_RARIRIDOZA_RAVEX, ID_API_APISUL FROM TRELM_VEN.PARAMETROS "
        "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"), p, QStringLiteral("Q_Parametros"));
    const QString base = QStringLiteral("Integração Monioramento de Viagem - ");
    QString caption;
    const QString layout = Layout();
    // Called only after a layout letter has matched, which proves that row 0 exists. An unset API
    // id becomes 0 here; ValidaParametrizacao is what tells the user about it.
    auto api = [this](const char* coluna) { return inteiro(Q_Parametros.value(0, QString::fromLatin1(coluna))); };
    if (layout == QLatin1String("P")) {
        vIdApi = api("ID_API_CARGA_PATHFIND");
        caption = base + QStringLiteral("PathFind");
    } else if (layout == QLatin1String("T")) {
        vIdApi = api("ID_API_CARGA_TRAFEGUS");
        caption = base + QStringLiteral("Trafegus");
    } else if (layout == QLatin1String("X")) {
        vIdApi = api("ID_API_RAVEX");
        caption = base + QStringLiteral("Ravex");
    } else if (layout == QLatin1String("A")) {
        vIdApi = api("ID_API_APISUL");
        caption = base + QStringLiteral("ApisulLog");
    }
    CarregaDadosRomaneio();
    return caption;
}

// Gives one row per order of the loading, with the loading's own columns repeated in each. The
// inner joins mean that a loading without orders, or whose vehicle is not registered, gives no row
// at all; a missing driver only leaves the driver columns null.
void MonitoramentoViagens::abreRomaneio()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa);
    p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
    // TRANSLATE with 'X ' and 'X' maps X to itself and drops blanks, so "ABC 1234" becomes
    // "ABC1234". The order number is padded to 15 digits, 1234 becoming 000000000001234. A wheel
    // type outside the listed codes gives null.
    Q_Romaneio = db_.execute(QStringLiteral(
        "SELECT NVL(R.ID_VIAGEM_TRAFEGUS, 0) ID_VIAGEM_TRAFEGUS, NVL(P.ROTA_MONITORAMENTO_ID, '0') ROTA_MONITORAMENTO_ID, "
        "LPAD(TO_CHAR(P.SEQUENCIAL_PEDIDO), 15, '0') SEQUENCIAL_PEDIDO, "
        "NVL(R.STATUS_MONITORAMENTO, '0') STATUS_MONITORAMENTO, R.SEQUENCIAL_ROMANEIO, "
        "CASE WHEN P.ROTA_MONITORAMENTO_ID IS NULL THEN 1 ELSE 0 END ROTA_MONITORAMENTO_PENDENTE, "
        "R.CODIGO_VEICULO, R.CODIGO_MOTORISTA, TRANSLATE(R.PLACA_VEICULO, 'X ', 'X') PLACA_VEICULO, "
        "CASE E.TIPO_RODADO WHEN '00' THEN 1 WHEN '03' THEN 2 WHEN '01' THEN 3 WHEN '04' THEN 5 "
        "WHEN '05' THEN 6 WHEN '02' THEN 7 END TIPO_RODADO, "
        "EN.CPF_CNPJ CPF_CNPJ_MOTORISTA, F.NOME, F.ID_ENTIDADE ID_ENTIDADE_MOTORISTA, F.ID_MOTORISTA_TRAFEGUS, "
        "R.POLYLINE_ROTEIRIZADOR "
        "FROM TRELM_VEN.ROMANEIO R "
        "INNER JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
        "INNER JOIN TRELM_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
        "LEFT OUTER JOIN TRELM_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
        "LEFT OUTER JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE "
        "WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
        "ORDER BY P.SEQUENCIAL_PEDIDO"), p, QStringLiteral("Q_Romaneio"));
}

// Sums the loading's invoices into the trip header. No row comes back when the loading has no
// invoice or no carrier, or when its situation is 'C'. Company 0 switches the company filter off,
// which CarregaDadosRomaneio relies on.
void MonitoramentoViagens::abreInserirViagem()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa);
    p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
    // A single invoice whose destination state differs from its origin makes the type '2'. With
    // invoices of 100.10 inside the state and 200.25 to another one, the row has type '2' and
    // value 300.35. A null state compares as not different, and a null total counts as 0.
    Q_InserirViagemTrafegus = db_.execute(QStringLiteral(
        "SELECT R.SEQUENCIAL_ROMANEIO VIAG_CODIGO_EXTERNO, "
        "CASE WHEN SUM(CASE WHEN NS.UF_DEST <> NS.UF THEN 1 ELSE 0 END) > 0 THEN '2' ELSE '1' END VIAG_TTRA_CODIGO, "
        "PA.CODIGO_PGR_PADRAO VIAG_PGPG_CODIGO, T.CGC DOCUMENTO_TRANSPORTADOR, T.RAZAO_SOCIAL, T.ID_ENTIDADE, "
        "ROUND(SUM(NVL(NS.VALOR_TOTAL, 0)), 2) VIAG_VALOR_CARGA "
        "FROM TRELM_VEN.ROMANEIO R "
        "INNER JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
        "INNER JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
        "LEFT OUTER JOIN TRELM_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
        "WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NVL(R.SITUACAO, ' ') <> 'C' "
        "AND (R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0) "
        "GROUP BY R.SEQUENCIAL_ROMANEIO, PA.CODIGO_PGR_PADRAO, T.ID_ENTIDADE, T.CGC, T.RAZAO_SOCIAL"),
        p, QStringLiteral("Q_InserirViagemTrafegus"));
}

// Loads what the operations later read without querying again. The helper row and the trip header
// are read for layout T alone; for the others they keep whatever they held.
void MonitoramentoViagens::CarregaDadosRomaneio()
{
    abreRomaneio();
    if (Layout() != QLatin1String("T"))
        return;
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa);
    p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
    // POSSUI_ENTREGADOR looks at the helper codes on the loading, not at the employees found, so
    // it is 1 even when a code has no employee row. OperacaoEnvia decides by it whether the helper
    // step runs.
    Q_BuscaAjudanteRomaneio = db_.execute(QStringLiteral(
        "SELECT T.RAZAO_SOCIAL, M.NOME MOTORISTA_NOME, "
        "E1.ID_ENTIDADE ID_ENTIDADE_ENTREGADOR, E1.CPF_CNPJ CPF_CNPJ_ENTREGADOR, A1.NOME ENTREGADOR_NOME, "
        "E2.ID_ENTIDADE ID_ENTIDADE_ENTREGADOR2, E2.CPF_CNPJ CPF_CNPJ_ENTREGADOR2, A2.NOME ENTREGADOR_NOME2, "
        "SUBSTR(TRELM_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) VEICULO_DESCRICAO, "
        "CASE WHEN R.CODIGO_ENTREGADOR IS NULL AND R.CODIGO_ENTREGADOR2 IS NULL THEN 0 ELSE 1 END POSSUI_ENTREGADOR "
        "FROM TRELM_VEN.ROMANEIO R "
        "LEFT OUTER JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
        "LEFT OUTER JOIN TRELM_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
        "LEFT OUTER JOIN TRELM_RH.FUNCIONARIO A1 ON A1.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR "
        "LEFT OUTER JOIN TRELM_VEN.ENTIDADE E1 ON E1.ID_ENTIDADE = A1.ID_ENTIDADE "
        "LEFT OUTER JOIN TRELM_RH.FUNCIONARIO A2 ON A2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2 "
        "LEFT OUTER JOIN TRELM_VEN.ENTIDADE E2 ON E2.ID_ENTIDADE = A2.ID_ENTIDADE "
        "WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        p, QStringLiteral("Q_BuscaAjudanteRomaneio"));
    // The company is put back on both ways out. Left at 0 after a failed query, it would make the
    // next abreRomaneio and FormShow look for company 0.
    const QVariant empresa = vCodigoEmpresa;
    vCodigoEmpresa = 0; // the trip header of the romaneio whatever its company
    try {
        abreInserirViagem();
    } catch (...) {
        vCodigoEmpresa = empresa;
        throw;
    }
    vCodigoEmpresa = empresa;
}

// Reads the first row only. That is enough for the loading's columns, which are the same in every
// row; an order column gives the value of the lowest-numbered order. With no rows the result is an
// invalid QVariant.
QVariant MonitoramentoViagens::romaneioCampo(const QString& coluna) const
{
    if (Q_Romaneio.rowCount() == 0)
        return {};
    return Q_Romaneio.value(0, coluna);
}

// ---- guards ---------------------------------------------------------------------------------

bool MonitoramentoViagens::ValidaParametrizacao(int, const QString& integracao)
{
    // Decides whether the pressed button fits the parameters and the loading's state. The state is
    // read again from the database, since it may have changed after FormShow, and stays in
    // Q_ValidaStatusRomaneio, from which OperacaoResolve and OperacaoCancela choose their step.
    // Checks do not stop at the first failure: several messages can appear, and the log fields
    // keep the last one.
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
    Q_ValidaStatusRomaneio = db_.execute(QStringLiteral(
        "SELECT NVL(STATUS_MONITORAMENTO, '0') STATUS_MONITORAMENTO FROM TRELM_VEN.ROMANEIO "
        "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"), p, QStringLiteral("Q_ValidaStatusRomaneio"));
    // A loading that is not found counts as state 0, the same as one never sent.
    const int status = Q_ValidaStatusRomaneio.rowCount() ? inteiro(Q_ValidaStatusRomaneio.value(0, 0)) : 0;
    const QString op = actionButton;
    const QString rom = romaneio();
    bool passou = true;
    // Reports a failure without throwing: the message goes to the window, and the calling
    // operation returns on the false result, so the catch of executaBotao is not involved. 999 is
    // the status SituacaoPorStatus treats as a failure found on this side.
    auto falha = [&](const QString& rotulo, const QString& identificador, const QString& mensagem, bool trocaRotulo = true) {
        vStatusCode = 999;
        if (trocaRotulo)
            vRecurso = rotulo;
        vJsonEnvio.clear();
        vIdentificador = identificador;
        log_(mensagem, kVermelho);
        vErro = true;
        passou = false;
    };
    // A missing parameters row counts as unset, so the user gets the "not configured" message
    // instead of a read outside the result.
    auto nulo = [this](const char* coluna) {
        if (Q_Parametros.rowCount() == 0)
            return true;
        const QVariant v = Q_Parametros.value(0, QString::fromLatin1(coluna));
        return v.isNull() || v.toString().trimmed().isEmpty();
    };
    // The state numbers do not mean the same on each platform. State 3 is a released trip for P
    // but a cancelled one for T; state 2 is a release in progress for P and a trip already sent
    // for T. A new rule must therefore be tied to its layout.
    const bool P = integracao == QLatin1String("P"), T = integracao == QLatin1String("T"),
               X = integracao == QLatin1String("X");
    const QString parametrizacao = QStringLiteral("Parametrização");
    const QString apiNaoEncontrada = QStringLiteral("API não encontrada");

    // For P only a released trip, state 3, can be cancelled. The state is looked at only once the
    // API is configured, so one message is given here, not two.
    if (P) {
        if (nulo("ID_API_CARGA_PATHFIND"))
            falha(parametrizacao, apiNaoEncontrada, kMsgApi);
        else if (status != 3 && op == QLatin1String("Cancela"))
            falha(QStringLiteral("Validação Romaneio "), QStringLiteral("Viagem não liberada"),
                  QStringLiteral("Atenção viagem não liberada!"));
    }
    if (T) {
        if (nulo("ID_API_CARGA_TRAFEGUS"))
            falha(parametrizacao, apiNaoEncontrada, kMsgApi);
        else if (nulo("CODIGO_PGR_PADRAO"))
            falha(parametrizacao, QStringLiteral("Código PGR Padrão não encontrada"),
                  QStringLiteral("Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não "
                                 "parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento"));
        // These state checks run even when a parameter check above has failed. In state 1 a send
        // is refused and the user is pointed to the resolve button, which then calls
        // AtualizarViagem.
        const QString rotulo = QStringLiteral("Validação Romaneio Trafegus");
        if (status == 1 && op == QLatin1String("Envia"))
            falha(rotulo, rom, QStringLiteral("Atenção Viagem Agendada, utilize a opção resolve!"));
        if (status == 3 && op == QLatin1String("Cancela"))
            falha(rotulo, rom, QStringLiteral("Atenção, Viagem Cancelada"));
    }
    if (X && nulo("ID_API_RAVEX"))
        falha(parametrizacao, apiNaoEncontrada, kMsgApi);
    // X has no state rules. A layout other than P and T gets only the "not sent yet" rule, and
    // vRecurso is then left alone because the label belongs to T.
    if (!X) {
        const QString rotulo = P ? QStringLiteral("Validação Romaneio Pathfind")
                                 : QStringLiteral("Validação Romaneio Trafegus");
        if (status == 0 && op == QLatin1String("Resolve"))
            falha(rotulo, rom, QStringLiteral("Atenção, viagem não enviada, utilize o botão Envia"), P || T);
        if (P || T) {
            if (status == 3 && (op == QLatin1String("Envia") || op == QLatin1String("Resolve")))
                falha(rotulo, rom, P ? QStringLiteral("Viagem Liberada") : QStringLiteral("Atenção Viagem Cancelada"));
            if (status == 2 && op == QLatin1String("Envia"))
                falha(rotulo, rom, P ? QStringLiteral("Viagem em Liberação, utilize a opção Resolve")
                                     : QStringLiteral("Atenção Viagem Enviada!"));
        }
    }
    // Runs even after an earlier failure. One order without a monitoring id is enough to refuse
    // the whole loading, and the message names the lowest such order.
    if (P) {
        db::Params pr;
        pr.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
        const db::Result semId = db_.execute(QStringLiteral(
            "SELECT SEQUENCIAL_PEDIDO FROM TRELM_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
            "AND ROTA_MONITORAMENTO_ID IS NULL ORDER BY SEQUENCIAL_PEDIDO"), pr, QStringLiteral("Q_ValidaRotaIdRomaneio"));
        if (semId.rowCount() > 0) {
            falha(QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem id de monitoramento"),
                  QStringLiteral("Atenção, pedido ") + semId.value(0, 0).toString()
                      + QStringLiteral(" não possui id de monitoramento informado "));
        } else if (passou) {
            // Here one order with a point of interest is enough: of three orders that all have
            // ids, a single filled ROTA_MONITORAMENTO_POI lets the loading pass. The query runs
            // only when nothing failed before, so after a refusal the member still holds its
            // earlier rows.
            Q_ValidaRotaMonitoramentoPOI = db_.execute(QStringLiteral(
                "SELECT DISTINCT ROTA_MONITORAMENTO_POI, ROTA_MONITORAMENTO_ID FROM TRELM_VEN.PEDIDO "
                "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND ROTA_MONITORAMENTO_POI IS NOT NULL "
                "ORDER BY ROTA_MONITORAMENTO_POI, ROTA_MONITORAMENTO_ID"),
                pr, QStringLiteral("Q_ValidaRotaMonitoramentoPOI"));
            if (Q_ValidaRotaMonitoramentoPOI.rowCount() == 0) {
                // No order has a point of interest: the message names the romaneio's first order.
                const db::Result primeiro = db_.execute(QStringLiteral(
                    "SELECT MIN(SEQUENCIAL_PEDIDO) FROM TRELM_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                    pr);
                falha(QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem poi de monitoramento"),
                      QStringLiteral("Atenção, pedido ") + primeiro.value(0, 0).toString()
                          + QStringLiteral(" não possui poi de monitoramento informado "));
            }
        }
    }
    return passou;
}

// ---- integration console --------------------------------------------------------------------

QString MonitoramentoViagens::campoRecurso(const QString& coluna) const
{
    // Both a resource that was not found and a null column come back as empty text, so callers
    // need only one test.
    if (Q_ParametrosIntegracao.rowCount() == 0)
        return {};
    return Q_ParametrosIntegracao.value(0, coluna).toString();
}

// Replaces the shared row that campoRecurso reads, so any value of the previous resource still
// needed must be copied before this call. The names are compared in upper case, and NOME_RECURSO
// comes back in upper case too. An API without that resource gives no row.
void MonitoramentoViagens::leRecurso(int idApi, const QString& recurso)
{
    db::Params p;
    p.set(QStringLiteral("ID_API"), idApi);
    p.set(QStringLiteral("RECURSO"), recurso);
    // RECURSO is the full address: the API's base URL with the resource's own part appended as it
    // is, with no separator added. DATAINICIAL is the pointer that RegistraLogIntegracao moves and
    // the token reuse depends on.
    Q_ParametrosIntegracao = db_.execute(QStringLiteral(
        "SELECT A.ID_INTEGRACAO_API, A.NOME INTEGRACAO, TRIM(A.DOMINIO) OPERADOR, TRIM(A.USUARIO) USUARIO, "
        "TRIM(A.SENHA) SENHA, TRIM(A.TOKEN) TOKEN, UPPER(R.NOME_RECURSO) NOME_RECURSO, "
        "A.URL || R.STORED_PROCEDURE RECURSO, R.ID_INTEGRACAO_RECURSO, R.PONTEIRO_INTEGRACAO DATAINICIAL "
        "FROM TRELM_MAT.INTEGRACAO_API A "
        "INNER JOIN TRELM_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API "
        "WHERE A.ID_INTEGRACAO_API = :ID_API AND UPPER(R.NOME_RECURSO) = UPPER(:RECURSO)"),
        p, QStringLiteral("Q_ParametrosIntegracao"));
}

// Reads a resource and checks that it has a login and exists. When a check fails, the log fields
// are set before the message, so that a row written later describes this failure. False means at
// least one check failed, already shown to the user.
bool MonitoramentoViagens::abreRecurso(int idApi, const QString& recurso, const QString& rotulo,
                                       bool recursoPendenteComoErro, bool recursoSoComLogin)
{
    leRecurso(idApi, recurso);
    bool ok = true;
    if (campoRecurso(QStringLiteral("USUARIO")).isEmpty() || campoRecurso(QStringLiteral("SENHA")).isEmpty()) {
        vStatusCode = 999;
        vRecurso = rotulo;
        vJsonEnvio.clear();
        vIdentificador = QStringLiteral("Autenticação Pendente");
        log_(kAutenticacaoPendente, kVermelho);
        ok = false;
    }
    // A resource that does not exist has no login either, so both messages would appear. This flag
    // stops after the first one.
    if (!ok && recursoSoComLogin)
        return false;
    if (campoRecurso(QStringLiteral("NOME_RECURSO")) != recurso.toUpper()) {
        vStatusCode = 999;
        vRecurso = rotulo;
        vJsonEnvio.clear();
        vIdentificador = QStringLiteral("Recurso Pendente");
        const QString mensagem = QStringLiteral("Atenção, recurso ") + recurso + QStringLiteral(" não parametrizado na API ")
                                 + QString::number(idApi) + QStringLiteral(", verifique no console de Integração.");
        // The exception is caught in executaBotao, which writes the log row from the fields just
        // set; the other way only shows the message and leaves the decision to the caller.
        if (recursoPendenteComoErro)
            throw ErroMonitoramento(mensagem);
        log_(mensagem, kVermelho);
        ok = false;
    }
    return ok;
}

// Writes one row of the integration log and moves the resource's pointer to the same moment. With
// releRecurso set it reads the named resource first, which also changes the row that campoRecurso
// sees afterwards. The status decides both the situation text and whether the row is marked for
// resolving.
void MonitoramentoViagens::RegistraLogIntegracao(const QString& recurso, int tipo, const QString& identificador,
                                                 const QString& resposta, const QString& requisicao,
                                                 const QString& chave, int status, int idApi, bool releRecurso)
{
    const QString ident = IdentificadorLog(identificador, tipo);
    const SituacaoLog situacao = SituacaoPorStatus(status);
    if (releRecurso)
        leRecurso(idApi, recurso);
    // The log row hangs on the resource's id, so a name that is not a configured resource leaves
    // no row and no error.
    if (Q_ParametrosIntegracao.rowCount() == 0)
        return;
    const QVariant idRecurso = Q_ParametrosIntegracao.value(0, QStringLiteral("ID_INTEGRACAO_RECURSO"));
    QDateTime agora = platform::clock::now();
    // Cuts the milliseconds: 14:30:05.873 is stored as 14:30:05, in the log row and in the pointer
    // alike.
    agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    // Passwords and tokens never reach the log, whichever request or answer carries them.
    const QString envio = SemSegredos(requisicao);
    // The secrets are blanked before the cut, so the patterns see whole keys and values. Only the
    // answer is limited to 2000 characters; the request is kept in full.
    const QString retorno = SemSegredos(resposta).left(2000);
    db::Params l;
    l.set(QStringLiteral("RECURSO"), idRecurso);
    l.set(QStringLiteral("AGORA"), agora);
    l.set(QStringLiteral("IDENT"), ident);
    l.set(QStringLiteral("CHAVE"), chave);
    l.set(QStringLiteral("SITUACAO"), situacao.situacao);
    l.set(QStringLiteral("ENVIO"), envio, db::FieldType::Memo);
    l.set(QStringLiteral("RETORNO"), retorno, db::FieldType::Memo);
    // For T the message column takes the text left in vMsgRetorno; for the other layouts it
    // repeats the shortened answer.
    l.set(QStringLiteral("MENSAGEM"), Layout() == QLatin1String("T") ? vMsgRetorno : retorno, db::FieldType::Memo);
    l.set(QStringLiteral("RESOLVE"), situacao.resolveIntegracao);
    db_.execute(QStringLiteral(
        "INSERT INTO TRELM_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, IDENTIFICADOR, "
        "CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO) VALUES (TRELM_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, :RECURSO, "
        ":AGORA, :IDENT, :CHAVE, :SITUACAO, :ENVIO, :RETORNO, :MENSAGEM, :RESOLVE)"), l, QStringLiteral("RegistraLogIntegracao"));
    // Logging a call to obterRotas must leave its pointer where it is; every other resource has it
    // moved by each row, failures included.
    if (recurso.compare(QLatin1String("obterRotas"), Qt::CaseInsensitive) == 0)
        return;
    db::Params u;
    u.set(QStringLiteral("AGORA"), agora);
    u.set(QStringLiteral("RECURSO"), idRecurso);
    // For the authentication resource this pointer is the start of the 120-minute token period, so
    // writing a log row for it restarts that period.
    db_.execute(QStringLiteral(
        "UPDATE TRELM_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :AGORA WHERE ID_INTEGRACAO_RECURSO = :RECURSO"), u);
}

// ---- authentication and calls ----------------------------------------------------------------

bool MonitoramentoViagens::Autenticacao(int idApi, const QString& recurso)
{
    // Prepares the credentials that chama will send: user and password for T, a bearer token for P
    // and X, nothing for other layouts. It must come before the first platform call of an
    // operation. False means that no token was obtained and that the failure has already been
    // shown and logged, so callers just return.
    log_(QStringLiteral("Executando Autenticação"), kPreto);
    if (!abreRecurso(idApi, recurso, QStringLiteral("Authenticate")))
        vErro = true;
    // vErro may also have been raised before this method, which is why executaBotao clears it at
    // the start of each operation.
    if (vErro)
        platform::silentAbort();
    const QString layout = Layout();
    // Credentials of an earlier operation are dropped first. The token request below must also go
    // without them, since its login travels in the body.
    usuario_.clear();
    senha_.clear();
    bearer_ = false;
    if (layout == QLatin1String("T")) {
        usuario_ = campoRecurso(QStringLiteral("USUARIO"));
        senha_ = campoRecurso(QStringLiteral("SENHA"));
        return true;
    }
    if (layout != QLatin1String("P") && layout != QLatin1String("X"))
        return true;

    const QString token = campoRecurso(QStringLiteral("TOKEN"));
    const QDateTime ponteiro = Q_ParametrosIntegracao.value(0, QStringLiteral("DATAINICIAL")).toDateTime();
    // With the pointer at 10:00:00 the stored token is used up to and including 12:00:00; at
    // 12:00:01 a new one is requested. A blank token or an empty pointer also leads to a new
    // request.
    if (TokenReutilizavel(token, ponteiro, platform::clock::now())) {
        accessToken = token;
    } else {
        const QString url = campoRecurso(QStringLiteral("RECURSO"));
        // Copied now because RegistraLogIntegracao reads the resource again, and the failure
        // branch still needs this id.
        const QVariant idApiRow = Q_ParametrosIntegracao.value(0, QStringLiteral("ID_INTEGRACAO_API"));
        QString corpo;
        QByteArray tipo = "application/json";
        // P takes its login as JSON, with the password under "uuid"; X takes a form. In the form
        // the values are percent-encoded, so a password such as "a&b" goes as "a%26b" and does not
        // split into two fields.
        if (layout == QLatin1String("P")) {
            nlohmann::ordered_json j;
            j["operationCode"] = campoRecurso(QStringLiteral("OPERADOR")).toStdString();
            j["userCode"] = campoRecurso(QStringLiteral("USUARIO")).toStdString();
            j["uuid"] = campoRecurso(QStringLiteral("SENHA")).toStdString();
            corpo = QString::fromStdString(j.dump());
        } else {
            corpo = QStringLiteral("password=") + CodificaURL(campoRecurso(QStringLiteral("SENHA")))
                    + QStringLiteral("&username=") + CodificaURL(campoRecurso(QStringLiteral("USUARIO")))
                    + QStringLiteral("&grant_type=password");
            tipo = "application/x-www-form-urlencoded";
        }
        // Emptied so that the failure branch cannot report the answer of an earlier call if this
        // one ends before giving its own.
        resposta_ = Resposta{};
        try {
            chama("POST", url, corpo, tipo);
            const auto j = nlohmann::json::parse(resposta_.texto.toStdString());
            if (!j.is_object())
                throw ErroMonitoramento(resposta_.texto);
            // The HTTP status is not tested: an error answer is recognised because it is not JSON,
            // not an object or has no non-empty token text. Each of these cases throws and ends in
            // the branch below.
            const char* campo = layout == QLatin1String("P") ? "token" : "access_token";
            if (!j.contains(campo) || !j[campo].is_string() || j[campo].get<std::string>().empty())
                throw ErroMonitoramento(resposta_.texto);
            accessToken = QString::fromStdString(j[campo].get<std::string>());
            // The token is saved before the log row moves the pointer, so the reuse period starts
            // only once the new token is in place.
            db::Params u;
            u.setSecret(QStringLiteral("TOKEN"), accessToken);
            u.set(QStringLiteral("ID"), idApiRow);
            db_.execute(QStringLiteral("UPDATE TRELM_MAT.INTEGRACAO_API SET TOKEN = :TOKEN WHERE ID_INTEGRACAO_API = :ID"), u);
            RegistraLogIntegracao(recurso, 0, QStringLiteral("Atualização Token"), resposta_.texto, corpo, romaneio(),
                                  resposta_.status, idApi);
        } catch (const std::exception&) {
            // Any standard exception arrives here, a database error while saving the token
            // included. The status is 0 when the platform gave no answer.
            vStatusCode = resposta_.status;
            vRecurso = QStringLiteral("Authenticate");
            vJsonEnvio = SemSegredos(corpo);
            vIdentificador = QStringLiteral("Validação Token Pendente");
            log_(QStringLiteral("Erro ao executar ") + SemSegredos(resposta_.texto), kVermelho);
            vErro = true;
            // The failure's log row restarts the reuse period of the resource: the old token,
            // refused or expired, must not be taken as valid for it. The next operation asks again.
            accessToken.clear();
            db_.execute(QStringLiteral("UPDATE TRELM_MAT.INTEGRACAO_API SET TOKEN = NULL WHERE ID_INTEGRACAO_API = :ID"),
                        db::Params().set(QStringLiteral("ID"), idApiRow));
            // Logged with 999 whatever the platform answered, so the row is marked as a pending
            // failure. As the exception stops here, executaBotao adds no second row.
            RegistraLogIntegracao(recurso, 0, QStringLiteral("Atualização Token Falha"), resposta_.texto, corpo,
                                  romaneio(), 999, idApi);
            return false;
        }
    }
    // Set only now, so that chama did not put an Authorization header on the token request itself.
    bearer_ = true;
    return true;
}

// Makes one blocking request with the credentials left by Autenticacao. An HTTP error status is
// returned like any other answer, and judging it is the caller's task; an exception means that the
// address was refused or nobody answered. The reference points to resposta_, so the next call
// overwrites it: copy what must outlive that.
const MonitoramentoViagens::Resposta& MonitoramentoViagens::chama(const QByteArray& metodo, const QString& url,
                                                                  const QString& corpo, const QByteArray& tipoConteudo)
{
    // Every call carries the platform's credentials (the login of the token request, the bearer
    // token or the basic user and password): never in the clear.
    if (!CredenciaisEmClaroPermitidas(QUrl(url))) {
        // The refusal is stored as an unanswered call too, so code that reads resposta_ after the
        // exception finds status 0 and the reason.
        resposta_ = Resposta{false, 0, MensagemCredenciaisEmClaro(url)};
        throw ErroMonitoramento(resposta_.texto);
    }
    HttpExchange x;
    x.method = metodo;
    x.url = url;
    x.connectTimeoutMs = 30000;
    x.timeoutMs = 30000;
    x.followRedirects = true;
    // The bearer token wins over user and password; the two are never sent together. With neither
    // set, as in the token request, the call goes without authentication.
    if (bearer_)
        x.headers.append("Authorization: Bearer " + accessToken.toUtf8());
    else if (!usuario_.isEmpty() || !senha_.isEmpty()) {
        x.user = usuario_;
        x.password = senha_;
    }
    if (Layout() == QLatin1String("T")) {
        const std::string app = platform::Settings::instance().value("TRELM_TRAFEGUS_APP", std::string());
        x.headers.append("X-App-Trafegus: " + QByteArray::fromStdString(app));
    }
    // GET and DELETE go without a body. For the other methods an empty body becomes "{}", which
    // keeps the request valid under a JSON content type.
    if (metodo != "GET" && metodo != "DELETE") {
        x.body = corpo.isEmpty() ? QByteArray("{}") : corpo.toUtf8();
        x.headers.append("Content-Type: " + tipoConteudo);
    }
    const HttpOutcome out = http_.perform(x);
    resposta_.respondeu = out.answered;
    // 0 marks a call without an answer. The text then holds the transport's error message instead
    // of a body, and the same message is thrown just below.
    resposta_.status = out.answered ? int(out.status) : 0;
    resposta_.texto = out.answered ? QString::fromUtf8(out.body) : out.errorMessage;
    if (!out.answered)
        throw ErroMonitoramento(out.errorMessage);
    return resposta_;
}

// ---- buttons and dispatch --------------------------------------------------------------------

void MonitoramentoViagens::btn_EnviaClick() { executaBotao(Operacao::Envia); }
void MonitoramentoViagens::btnCorrigeClick() { executaBotao(Operacao::Resolve); }
void MonitoramentoViagens::btnCancelaClick() { executaBotao(Operacao::Cancela); }
void MonitoramentoViagens::btnEnviaCargaClick() { executaBotao(Operacao::EnviaCarga); }
void MonitoramentoViagens::btnEnviaPedidosClick() { executaBotao(Operacao::EnviaPedido); }
void MonitoramentoViagens::btnProcessaRetornoClick() { executaBotao(Operacao::ProcessaRetorno); }
void MonitoramentoViagens::btnCancelaRotaClick() { executaBotao(Operacao::CancelaRota); }

// Common frame of all the buttons: refuses a second run, asks for confirmation where needed,
// clears the log fields, runs the operation for the current layout and turns its exceptions into a
// message and a log row. A failed guard or login that only returns false passes through without
// reaching the catch.
void MonitoramentoViagens::executaBotao(Operacao operacao)
{
    // The progress lines let the window handle clicks meanwhile: a second operation on the same
    // state is refused until this one ends.
    if (emOperacao_) {
        log_(QStringLiteral("Aguarde o término da operação em andamento."), kPreto);
        return;
    }
    // Indexed by the value of Operacao, so the names must keep the order of that enumeration.
    // "Envia", "Resolve" and "Cancela" are also compared as text in ValidaParametrizacao: renaming
    // one here would switch its state rules off.
    static const char* const nomes[] = {"Envia", "Resolve", "Cancela", "Envia Carga", "Envia Pedido",
                                        "Processa Retorno", "Cancela Rota"};
    // Without a confirmation callback the answer counts as no. The question comes before any field
    // is cleared, so a refusal leaves the state as it was.
    if (operacao == Operacao::Cancela && !(confirma_ && confirma_(QStringLiteral("Atenção! Confirma o cancelamento?!"))))
        return;
    // The destructor clears the flag on every way out, exceptions included; otherwise one failure
    // would block all the buttons from then on.
    struct Marca {
        bool& b;
        explicit Marca(bool& x) : b(x) { b = true; }
        ~Marca() { b = false; }
    } marca(emOperacao_);
    actionButton = QString::fromLatin1(nomes[int(operacao)]);
    // A failure before the first call would otherwise be logged with the request and identifier of
    // the previous operation.
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    // An error flag left by an earlier operation must not decide this one.
    vErro = false;
    const QString layout = Layout();
    try {
        switch (operacao) {
        case Operacao::Envia: OperacaoEnvia(vIdApi, layout); break;
        case Operacao::Resolve: OperacaoResolve(vIdApi, layout); break;
        case Operacao::Cancela: OperacaoCancela(vIdApi, layout); break;
        case Operacao::EnviaCarga: OperacaoEnviaCarga(vIdApi, layout); break;
        case Operacao::EnviaPedido: OperacaoEnviaPedido(vIdApi, layout); break;
        case Operacao::ProcessaRetorno: OperacaoRoteirizadorRetorno(vIdApi, layout); break;
        case Operacao::CancelaRota: OperacaoRoteirizadorCancelaRotas(vIdApi, layout); break;
        default: OperacaoComGuardas(vIdApi, layout); break;
        }
    } catch (const std::exception& e) {
        // ErroMonitoramento keeps its text as a QString, used directly; the text of other
        // exceptions is read as UTF-8.
        const QString mensagem = dynamic_cast<const ErroMonitoramento*>(&e)
                                     ? static_cast<const ErroMonitoramento&>(e).texto()
                                     : QString::fromUtf8(e.what());
        vJsonRetorno = mensagem;
        const bool envia = operacao == Operacao::Envia || operacao == Operacao::EnviaCarga;
        // Only the two sends replace the exception's text with one chosen by HTTP status. A 401
        // gives the credentials message, while a 500 or a call without an answer keeps the
        // exception's own text. A 404 is translated for Envia but not for EnviaCarga. The text of
        // an abort is dropped, leaving an empty message.
        if (envia) {
            const int status = resposta_.respondeu ? resposta_.status : 0;
            QString texto;
            if ((status == 404 && operacao == Operacao::Envia) || status == 400)
                texto = QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API");
            else if (status == 403)
                texto = QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet");
            else if (status == 401)
                texto = QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
            else if (mensagem.compare(QStringLiteral("Operation aborted"), Qt::CaseInsensitive) != 0)
                texto = mensagem;
            vJsonRetorno = texto;
            log_(texto, kVermelho);
        } else {
            log_(mensagem, kPreto);
        }
        // Envia names the resource through vRecurso; the other operations use the last one read.
        // The status logged is vStatusCode, set by the checks and steps, and not the HTTP status
        // examined above.
        const QString recurso = operacao == Operacao::Envia ? vRecurso : campoRecurso(QStringLiteral("NOME_RECURSO"));
        RegistraLogIntegracao(recurso, 0, vIdentificador, vJsonRetorno, vJsonEnvio, romaneio(), vStatusCode, vIdApi);
    }
}

// Sends the trip along the platform's own chain. Layout A skips the guards and authenticates
// against the resource "SMP"; the others must pass ValidaParametrizacao first. A guard or a login
// that fails ends the send quietly, as its message has already been shown.
void MonitoramentoViagens::OperacaoEnvia(int idApi, const QString& integracao)
{
    vViagemFaturada = false;
    vErro = false;
    if (integracao != QLatin1String("A") && !ValidaParametrizacao(idApi, integracao))
        return;
    if (!vErro) {
        if (!Autenticacao(idApi, integracao == QLatin1String("A") ? QStringLiteral("SMP") : QStringLiteral("Authenticate")))
            return;
    }
    if (vErro)
        return;
    if (integracao == QLatin1String("A")) {
        btnApisulEnviaClick();
        return;
    }
    if (integracao == QLatin1String("P")) {
        log_(QStringLiteral("Integração Monitoramento de Viagens.."), kPreto);
        // The release is attempted only after the loading's confirmation has succeeded.
        if (ConfirmarCarregamento(QStringLiteral("confirmarCarregamento"), idApi))
            LiberarViagem(QStringLiteral("consultarliberacaoViagem"), idApi);
        return;
    }
    if (integracao == QLatin1String("X")) {
        cadeiaViagemRavex(idApi);
        return;
    }
    if (integracao != QLatin1String("T"))
        return; // the other platforms' routines are not part of this installation yet
    // Comes from the row loaded by CarregaDadosRomaneio; without that row the helper step is left
    // out.
    const bool entregador = Q_BuscaAjudanteRomaneio.rowCount() > 0
                            && inteiro(Q_BuscaAjudanteRomaneio.value(0, QStringLiteral("POSSUI_ENTREGADOR"))) == 1;
    // A step can stop the chain by returning false or by raising vErro, so both are tested after
    // each one. InserirViagem is thus reached only when the vehicle, driver, helper (if any) and
    // carrier steps have all passed, and AtualizarViagem only after the insertion.
    if (!BuscarVeiculoTrafegus(QStringLiteral("BuscarVeiculo"), idApi) || vErro)
        return;
    if (!BuscarMotorista(QStringLiteral("BuscarMotorista"), idApi) || vErro)
        return;
    if (entregador && (!BuscarAjudante(QStringLiteral("BuscarAjudante"), idApi) || vErro))
        return;
    if (!BuscarTransportador(QStringLiteral("BuscarTransportador"), idApi) || vErro)
        return;
    if (!InserirViagem(QStringLiteral("InserirViagem"), idApi) || vErro)
        return;
    AtualizarViagem(QStringLiteral("AtualizarViagem"), idApi);
}

// Moves an already sent trip one step on. The guards have refused states 0 and 3 for P and T, so
// what remains is 1 or 2. For T only state 1 has a step, and for X this ends after the login.
void MonitoramentoViagens::OperacaoResolve(int idApi, const QString& integracao)
{
    if (integracao != QLatin1String("A") && !ValidaParametrizacao(idApi, integracao))
        return;
    if (!Autenticacao(idApi, integracao == QLatin1String("A") ? QStringLiteral("SMP") : QStringLiteral("Authenticate")))
        return;
    // The state read by the guards before the login, not a new query. For layout A the guards did
    // not run, and the value is not used.
    const int status = Q_ValidaStatusRomaneio.rowCount() ? inteiro(Q_ValidaStatusRomaneio.value(0, 0)) : 0;
    if (integracao == QLatin1String("P")) {
        // One step per press: the state read by the guards decides it.
        if (status == 1)
            LiberarViagem(QStringLiteral("liberarViagem"), idApi);
        else if (status == 2)
            ConsultarLiberacaoViagem(QStringLiteral("consultaliberacaoViagem"), idApi);
    }
    if (integracao == QLatin1String("T") && status == 1)
        AtualizarViagem(QStringLiteral("AtualizarViagem"), idApi);
    if (integracao == QLatin1String("A"))
        btnApisulBuscaClick();
}

// Cancels the trip with the platform's own call; the user's confirmation was already asked for in
// executaBotao. For P the guards let only state 3 through, so no state test is needed at the call.
void MonitoramentoViagens::OperacaoCancela(int idApi, const QString& integracao)
{
    if (integracao != QLatin1String("A") && !ValidaParametrizacao(idApi, integracao))
        return;
    if (!Autenticacao(idApi, integracao == QLatin1String("A") ? QStringLiteral("SMP") : QStringLiteral("Authenticate")))
        return;
    const int status = Q_ValidaStatusRomaneio.rowCount() ? inteiro(Q_ValidaStatusRomaneio.value(0, 0)) : 0;
    if (integracao == QLatin1String("P"))
        ReverterLiberacaoViagem(QStringLiteral("reverterliberacaoViagem"), idApi);
    // The guards have already refused state 3 for T. State 0 passes them, and as nothing was sent
    // there is nothing to cancel: the operation ends after the login.
    if (integracao == QLatin1String("T") && (status == 1 || status == 2))
        CancelarViagem(QStringLiteral("cancelarViagem"), idApi);
    if (integracao == QLatin1String("X"))
        cancelarViagemFaturada(QStringLiteral("cancelarViagemFaturada"), idApi);
    if (integracao == QLatin1String("A"))
        btnApisulCancelaClick();
}

// Fallback for an operation without a case of its own in executaBotao: it runs the guards and the
// login and calls no platform step.
void MonitoramentoViagens::OperacaoComGuardas(int idApi, const QString& integracao)
{
    if (!ValidaParametrizacao(idApi, integracao))
        return;
    Autenticacao(idApi, QStringLiteral("Authenticate"));
}

// Stores the loading's new state and, when given, the platform's trip id. The state is written as
// text, the form in which the queries above read it.
void MonitoramentoViagens::statusRomaneio(int status, const QVariant& idViagem)
{
    db::Params p;
    p.set(QStringLiteral("STATUS"), QString::number(status));
    p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
    // An invalid QVariant means "leave the stored trip id alone". A null that has a type is still
    // valid, so it takes this branch and goes to the column.
    if (idViagem.isValid()) {
        p.set(QStringLiteral("ID_VIAGEM"), idViagem);
        db_.execute(QStringLiteral("UPDATE TRELM_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :STATUS, ID_VIAGEM_TRAFEGUS = "
                                   ":ID_VIAGEM WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"), p);
    } else {
        db_.execute(QStringLiteral("UPDATE TRELM_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :STATUS "
                                   "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"), p);
    }
}

} // namespace trelm::integrations
