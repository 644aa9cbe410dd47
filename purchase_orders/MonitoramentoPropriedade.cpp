/*
 * Passes a property monitoring request to whichever client is registered, and interprets the codes
 * and links that come back. The client sits in one shared slot, so a registration affects later
 * requests throughout the program. With the slot empty, a request gets a fixed refusal, which
 * SolicitacaoPendente then treats as not waiting.
 */
#include "purchase_orders/MonitoramentoPropriedade.h"

#include "platform/ui/Dialogs.h"

#include <QUrl>

namespace trelm::purchase_orders {

namespace {

ObterMonitoramento& cliente()
{
    // Created on first use, so a client can be registered even while other static objects are
    // still being set up.
    static ObterMonitoramento c;
    return c;
}

} // namespace

// Passing an empty function clears the slot, and handing the returned one back restores the
// earlier state.
ObterMonitoramento RegistraClienteMonitoramento(ObterMonitoramento novo)
{
    ObterMonitoramento anterior = std::move(cliente());
    cliente() = std::move(novo);
    return anterior;
}

TMonitoramento obterMonitoramento(const ParametrosMonitoramento& p)
{
    if (cliente())
        return cliente()(p);
    TMonitoramento r;
    // Status 3 with no request id is the pair that SolicitacaoPendente reads as refused.
    r.status_solicitacao = QStringLiteral("3");
    r.status_solicitacao_descricao = DescricaoSituacaoSolicitacao(3);
    r.smessage = QString::fromUtf8("O serviço de monitoramento de fornecedores não está registrado.");
    if (p.exibirMensagem)
        ui::warning(r.smessage);
    return r;
}

const QStringList& ColunasResultadoMonitoramento()
{
    static const QStringList c{
        "BIOMA", "LATITUDE", "LONGITUDE", "COORDENADAS_ALTERADAS", "PARECER", "TIPO_MONITORAMENTO",
        "DATA_MONITORAMENTO", "ANOTACOES", "STATUS", "LATITUDE_DECIMAL", "LONGITUDE_DECIMAL", "ID_SMBA",
        "COMERCIALIZACAO", "DATA_CADASTRO_PARTIDA", "USUARIO_ALTERACAO_PERTIDA", "BLOCKCHAINHASH",
        "ANALISE_CARTOGRAFICA_COMPL", "ANALISE_CARTOGRAFICA_PARECER", "LINK_PDF_RESULTADO"};
    return c;
}

// An unknown code gives an empty text, not an error.
QString DescricaoSituacaoSolicitacao(int situacao)
{
    switch (situacao) {
    case 0: return QStringLiteral("Em Aberto");
    case 1: return QString::fromUtf8("Em Análise");
    case 2: return QStringLiteral("Respondida");
    case 3: return QStringLiteral("Dados Insuficientes");
    default: return {};
    }
}

// This scale is separate from the request's: 3 means "Bloqueado" here but "Dados Insuficientes"
// there.
QString DescricaoSituacaoMonitoramento(int situacao)
{
    switch (situacao) {
    case 0: return QStringLiteral("Em Aberto");
    case 1: return QStringLiteral("Liberado");
    case 2: return QStringLiteral("Alerta");
    case 3: return QStringLiteral("Bloqueado");
    default: return {};
    }
}

bool SolicitacaoPendente(const QVariant& idMonitoramento, const QVariant& situacaoSolicitacao,
                         const QVariant& idSolicitacao)
{
    if (!idMonitoramento.toString().trimmed().isEmpty())
        return false;
    // Both signs are needed. Situation 3 with a blank request id is refused, while situation 3
    // with request id 77, or a null situation, still counts as pending.
    const bool recusada = !situacaoSolicitacao.isNull() && situacaoSolicitacao.toInt() == 3 &&
                          idSolicitacao.toString().trimmed().isEmpty();
    return !recusada;
}

bool LinkResultadoAbrivel(const QString& link)
{
    // Surrounding blanks are dropped before the strict parse. A text without a scheme fails the
    // test below, as does one without a host.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    return url.isValid() && (esquema == QLatin1String("http") || esquema == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace trelm::purchase_orders
