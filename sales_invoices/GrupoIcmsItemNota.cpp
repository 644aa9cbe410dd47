#include "sales_invoices/GrupoIcmsItemNota.h"

namespace trelm::sales_invoices {

namespace {

QVariant nvl(const QVariant& a, const QVariant& b) { return a.isNull() ? b : a; }

} // namespace

EscolhaGrupoIcms EscolheGrupoIcms(const ColunasGrupoIcms& l, bool s, bool k)
{
    EscolhaGrupoIcms e;
    const bool excecao = s && l.excecaoSimples == 1;
    const auto escolhe = [&](const QVariant& simples, const QVariant& consumidor, const QVariant& comum) {
        if (excecao)
            return simples;
        if (k)
            return nvl(consumidor, nvl(comum, 0));
        return nvl(comum, 0);
    };
    e.codigoSituacao = (excecao ? l.cstSimples : k ? nvl(l.cstConsumidor, l.codigoSituacao) : l.codigoSituacao).toString();
    e.aliquota = escolhe(l.aliquotaSimples, l.aliquotaConsumidor, l.aliquota).toDouble();
    e.reducao = escolhe(l.reducaoSimples, l.reducaoConsumidor, l.reducao).toDouble();
    // The deferral: the Simples exception first; a final consumer's own, else the row's.
    if (s)
        e.icmsDiferido = (l.excecaoSimples == 1 ? l.diferidoSimples : k ? nvl(l.diferidoConsumidor, l.diferido) : l.diferido).toDouble();
    else
        e.icmsDiferido = (k ? nvl(l.diferidoConsumidor, l.diferido) : l.diferido).toDouble();
    return e;
}

std::optional<QString> FaltaNoCreditoPresumido(const BeneficioCreditoPresumido& b)
{
    if (b.beneficio != QLatin1String("CP"))
        return std::nullopt;
    const QString inicio = QString::fromUtf8("ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de ") + b.uf;
    const QString fim = QStringLiteral("Por favor, corrija a parametrização ou contacte o Suporte!");
    const std::pair<const QString*, const char*> dados[] = {
        {&b.codigoAjuste, ", porém não foi informado o Código Ajuste Doc. Fiscal da Apuração e EFD"},
        {&b.codigoAjusteApuracao, ", porém não foi informado o Código Ajuste Apuração ICMS da Apuração e EFD "},
        {&b.idHistorico, ", porém não foi informado o Histórico da Apuração e EFD"},
        {&b.observacao, ", porém não foi informado a Observação da Apuração e EFD"}};
    for (const auto& [valor, texto] : dados)
        if (valor->trimmed().isEmpty())
            return inicio + QString::fromUtf8(texto) + fim;
    return std::nullopt;
}

QString MensagemSemLinhaGrupoIcms(const QString& grupo, const QString& regiao, const QString& categoria)
{
    return QStringLiteral("Verifique o Grupo de ICMS: ") + grupo + QString::fromUtf8(". Não localizado Item para o Destino: ") + regiao +
           QStringLiteral(" e Categoria: ") + categoria;
}

} // namespace trelm::sales_invoices
