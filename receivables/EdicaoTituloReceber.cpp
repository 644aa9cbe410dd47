#include "receivables/EdicaoTituloReceber.h"

#include "framework/trelm/MetodoConfigurado.h"

namespace trelm::receivables {

bool BloqueadoPelaAprovacao(int manual, const QString& origem, const QString& situacaoAprovacao)
{
    return manual == 1 && origem == QLatin1String("D") && situacaoAprovacao != QLatin1String("P");
}

AberturaTitulo RegrasAberturaTitulo(const CondicaoAberturaTitulo& c)
{
    AberturaTitulo a;
    a.lucrosPerdas = c.controlaLucroPerda;
    a.contaCorrente = c.contaCorrenteTitulo;
    a.cotacaoDia = c.indice != 0 && c.indice != c.moedaNacional;
    a.numeroEditavel = c.calculoFaturamento.trimmed().toUpper() == QLatin1String("METODO_C")
                       && (c.recnoDataflex || (c.dataIntegracao && c.origemGravada == QLatin1String("F")));
    a.clienteBloqueado = !c.inserindo && c.ressarcimento;
    return a;
}

CamposLiberados CamposBloqueados(const CondicaoEdicaoTitulo& c)
{
    CamposLiberados l;
    l.numero = l.agente = l.cliente = l.empenho = l.objetoCusto = false;
    l.indice = false;
    l.datas = false;
    l.banco = true;
    l.empresa = !c.replicacao;
    l.valor = c.faturamentoNotaSaida;
    if (c.semEspecieCobranca) {
        l.mora = l.especieCobranca = false;
        if (c.origem == QLatin1String("F") && c.integrado)
            l.cliente = l.agente = l.especieCobranca = l.mora = true;
    }
    return l;
}

CamposLiberados LiberacaoCamposTitulo(const CondicaoEdicaoTitulo& c)
{
    if (c.inserindo)
        return {};
    if (BloqueadoPelaAprovacao(c.manual, c.origem, c.situacaoAprovacao))
        return CamposBloqueados(c);
    if (c.origem == QLatin1String("F") || c.origem == QLatin1String("M"))
        return CamposBloqueados(c);
    CamposLiberados l;
    l.empresa = !c.replicacao;
    if (c.origem == QLatin1String("P"))
        l.cliente = false;
    else if (!c.alterarTitulo) {
        l.numero = l.agente = l.cliente = l.empenho = l.objetoCusto = l.indice = l.valor = l.mora = false;
        l.especieCobranca = l.datas = false;
    }
    return l;
}

} // namespace trelm::receivables

namespace trelm::receivables {

MoraMulta CalculaMoraMulta(double valor, double mora, double multa, const QString& calculoMora, const QString& calculoMulta)
{
    MoraMulta r;
    const QLatin1String metodoC("METODO_C");
    if (mora != 0)
        r.mora = MetodoConfigurado(calculoMora, metodoC) ? mora : valor * mora / 100;
    if (multa != 0)
        r.multa = MetodoConfigurado(calculoMulta, metodoC) ? valor * multa / 100 : multa;
    return r;
}

} // namespace trelm::receivables
