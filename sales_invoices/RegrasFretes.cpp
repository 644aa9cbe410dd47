#include "sales_invoices/RegrasFretes.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "sales_invoices/Auxiliares.h"

#include <cmath>

namespace trelm::sales_invoices {

namespace {

QVariant primeiro(const db::Result& r) { return r.rowCount() == 0 ? QVariant() : r.value(0, 0); }

// The paying party's CPF/CNPJ digits, compared with the group companies'.
const QString kPagadorDoGrupo = QStringLiteral(
    "EXISTS (SELECT 1 FROM TRELM_FIS.EMPRESA EM\n"
    "         WHERE TRELM.SO_NUMERO(EM.CGC) = TRELM.SO_NUMERO(E.CPF_CNPJ))");

} // namespace

ModoFrete ModoEmissaoFrete(int utilizaCte, int ambienteCte)
{
    if (utilizaCte != 1)
        return ModoFrete::CTRC;
    return ambienteCte == 1 ? ModoFrete::CTeProducao : ModoFrete::CTeHomologacao;
}

BotoesFrete EstadoBotoesFrete(ModoFrete modo, const QString& situacao, int liberado, bool direitoExcluir)
{
    BotoesFrete b;
    b.exclui = situacao == QLatin1String("P") && direitoExcluir;
    b.legendaLiberarEmissao = liberado == 1 ? QString::fromUtf8("Libera&r p/ Alteração") : QString::fromUtf8("Libera&r p/ Emissão");
    b.liberarEmissao = modo != ModoFrete::CTRC;
    b.imprime = situacao == QLatin1String("P");
    if (modo == ModoFrete::CTeProducao)
        return b;
    b.liberar = situacao != QLatin1String("P");
    b.visualiza = true;
    b.cancelar = b.manifesto = situacao == QLatin1String("I");
    return b;
}

CondicoesTitulo CondicoesTituloFrete(db::Session& sessao, const QVariant& idFreteCtrc)
{
    const db::Params id = param({{"ID_FRETE_CTRC", idFreteCtrc}});
    const QString pagador = QStringLiteral(
        "  FROM TRELM_PEC.FRETE_CTRC F\n"
        "  JOIN TRELM_VEN.ENTIDADE E\n"
        "    ON E.ID_ENTIDADE = DECODE(F.QUEMPAGA, 0, F.ID_ENTIDADE_REMETENTE, F.ID_ENTIDADE_DESTINATARIO)\n"
        "  JOIN TRELM_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n");
    CondicoesTitulo c;
    c.coligada = sessao
                     .execute(QStringLiteral("SELECT 1\n") + pagador +
                                  QStringLiteral("  JOIN TRELM_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = P.FORNECEDOR_TITULO_FRETE\n"
                                                 " WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC\n   AND ") +
                                  kPagadorDoGrupo +
                                  QStringLiteral("\n   AND EXISTS (SELECT 1 FROM TRELM_FIS.EMPRESA EF\n"
                                                 "                WHERE TRELM.SO_NUMERO(EF.CGC) = TRELM.SO_NUMERO(FO.CGC))"),
                              id)
                     .rowCount() > 0;
    c.terceiros = sessao
                      .execute(QStringLiteral("SELECT 1\n") + pagador +
                                   QStringLiteral(" WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC\n"
                                                  "   AND P.GERAR_RECEBER_FRETE_TERCEIRO = 1\n   AND NOT ") +
                                   kPagadorDoGrupo,
                               id)
                      .rowCount() > 0;
    c.configurado = BuscaConfig("gerar_titulo_frete_ctrc").toInt() == 1;
    return c;
}

QString RecusaDadosTitulo(const CondicoesTitulo& c, const DadosTituloFrete& d, bool incluiTituloPagar)
{
    if (c.coligada && d.objeto_custo.trimmed().isEmpty() && incluiTituloPagar)
        return QString::fromUtf8("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\rO frete não será impresso.");
    if (d.especie_cobranca_receber.trimmed().isEmpty() && (!c.coligada || c.configurado))
        return QString::fromUtf8("Dados para o Titulo a Receber não informados!\rO frete não será impresso.");
    return {};
}

db::Params ArgumentosGeraNota(const QVariant& idFreteCtrc, const CondicoesTitulo& c, const DadosTituloFrete& d,
                              const QDateTime& dataBanco)
{
    auto numero = [](const QString& texto) { return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed().toDouble()); };
    const bool pagar = (c.configurado || c.coligada) && !c.terceiros;
    const bool receber = (c.coligada && c.configurado) || c.terceiros;
    db::Params p;
    p.set(QStringLiteral("id_frete_ctrc"), idFreteCtrc, db::FieldType::Float);
    p.set(QStringLiteral("objeto_custo_pagar"), pagar ? numero(d.objeto_custo) : QVariant(0), db::FieldType::Float);
    p.set(QStringLiteral("observacao"), pagar ? d.observacao : QString(), db::FieldType::String);
    p.set(QStringLiteral("vencimento_pagar"), pagar && c.configurado ? d.vencimento_pagar : dataBanco, db::FieldType::DateTime);
    p.set(QStringLiteral("objeto_custo_receber"), receber ? numero(d.objeto_custo_receber) : QVariant(0), db::FieldType::Float);
    p.set(QStringLiteral("especie_cobranca_receber"), receber ? d.especie_cobranca_receber : QStringLiteral("0"),
          db::FieldType::String);
    p.set(QStringLiteral("vencimento_receber"), receber ? d.vencimento_receber : dataBanco, db::FieldType::DateTime);
    p.set(QStringLiteral("observacao_receber"), receber ? d.observacao_receber : QString(), db::FieldType::String);
    p.set(QStringLiteral("empenho_receber"), receber ? d.empenho_receber : QStringLiteral("0"), db::FieldType::String);
    p.set(QStringLiteral("empenho_pagar"), pagar ? numero(d.empenho_pagar) : QVariant(0), db::FieldType::Float);
    return p;
}

PaineisTitulo DecidePaineisTitulo(const CondicoesTitulo& c, bool incluiTituloPagar)
{
    PaineisTitulo p;
    if (c.configurado || c.coligada) {
        p.pagar = incluiTituloPagar;
        p.altura = incluiTituloPagar ? 399 : 242;
        if (!c.configurado) {
            p.receber = false;
            p.vencimentoPagar = false;
            p.legendaPagar = QStringLiteral("Nota de Entrada");
            p.altura = 242;
        }
    }
    if (c.terceiros) {
        p.pagar = false;
        p.receber = true;
        p.altura = 239;
    }
    return p;
}

ParametrosFrete LeParametrosFrete(db::Session& sessao, const QVariant& empresa)
{
    const db::Result r = sessao.execute(
        QStringLiteral("SELECT P.FORNECEDOR_TITULO_FRETE, NVL(P.UTILIZA_CTE, 0), NVL(P.IDENTIFICACAO_AMBIENTE_CTE, 0),\n"
                       "       NVL(P.CONTROLA_CTRC_EMPRESA, 0), NVL(P.ICMS_PAGO_TOMADOR, 0), P.SERIE_CTE, P.OBSERVACAO_CTRC\n"
                       "  FROM TRELM_VEN.PARAMETROS P, TRELM_MAT.FORNECEDOR F\n"
                       " WHERE P.CODIGO_EMPRESA = :EMPRESA\n"
                       "   AND F.CODIGO_FORNECEDOR = P.FORNECEDOR_FRETE"),
        param({{"EMPRESA", empresa}}));
    ParametrosFrete p;
    if (r.rowCount() == 0)
        return p;
    p.fornecedorTituloFrete = r.value(0, 0);
    p.utilizaCte = r.value(0, 1).toInt();
    p.ambienteCte = r.value(0, 2).toInt();
    p.controlaCtrcEmpresa = r.value(0, 3).toInt();
    p.icmsPagoTomador = r.value(0, 4).toInt();
    p.serieCte = r.value(0, 5).toString();
    p.observacaoCtrc = r.value(0, 6).toString();
    return p;
}

double NumeroNovoFrete(db::Session& sessao, const QVariant& empresa, const ParametrosFrete& p)
{
    QVariant numero;
    if (p.ambienteCte == 2) {
        numero = primeiro(sessao.execute(
            p.controlaCtrcEmpresa == 1
                ? QStringLiteral("SELECT /*PRG# 5129*/ NVL(MAX(NUMERO_CTRC), 0) + 1 FROM TRELM_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :EMPRESA")
                : QStringLiteral("SELECT /*PRG# 5129*/ NVL(MAX(F.NUMERO_CTRC), 0) + 1 FROM TRELM_PEC.FRETE_CTRC F\n"
                                 " WHERE F.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TRELM_VEN.PARAMETROS P\n"
                                 "                             WHERE NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 0)"),
            param({{"EMPRESA", empresa}})));
    } else if (p.utilizaCte == 1 && p.ambienteCte == 1) {
        numero = primeiro(sessao.execute(QStringLiteral("SELECT /*PRG# 5129*/ TRELM_MAT.GERAR_NUMERO_CTE(:EMPRESA) FROM DUAL"),
                                         param({{"EMPRESA", empresa}})));
    }
    return numero.isNull() ? 1 : numero.toDouble();
}

QString SerieNovoFrete(db::Session& sessao, const QVariant& empresa, const ParametrosFrete& p)
{
    if (p.utilizaCte == 1 && p.ambienteCte == 1)
        return p.serieCte;
    const QVariant serie = primeiro(sessao.execute(QStringLiteral("SELECT C.SERIE FROM TRELM_VEN.PARAMETROS P, TRELM_VEN.CATEGORIA_PEDIDO C\n"
                                                                  " WHERE P.CODIGO_EMPRESA = :EMPRESA\n"
                                                                  "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA"),
                                                   param({{"EMPRESA", empresa}})));
    return serie.toString().isEmpty() ? QStringLiteral("U") : serie.toString();
}

double ArredondaValor(int casas, double valor)
{
    const double inteiro = std::nearbyint(std::pow(10.0, casas) * valor);
    return casas == 3 ? inteiro / 1000 : inteiro / 100;
}

double SubtotalFrete(double pesoKg, double valorTonelada)
{
    return ArredondaValor(2, ArredondaValor(3, pesoKg / 1000 * valorTonelada));
}

TotaisFrete CalculaTotalFrete(const ValoresFrete& v, int icmsPagoTomador)
{
    TotaisFrete t;
    t.base = v.subtotal + v.secCat + v.despesas + v.pedagio + v.outros;
    t.icms = t.base != 0 && v.aliquota != 0 ? t.base * v.aliquota / 100 : v.icms;
    t.total = t.base + (icmsPagoTomador != 0 ? t.icms : 0);
    return t;
}

QString RecusaNaturezaOperacao(int quemPaga, const QString& ufRemetente, const QString& ufDestinatario)
{
    auto vazia = [](const QString& uf) { return uf.trimmed().isEmpty() || uf.trimmed() == QLatin1String("-"); };
    if (vazia(ufRemetente))
        return QString::fromUtf8("U.F. do Remetente inexistente ou não Informado!");
    if (vazia(ufDestinatario))
        return QString::fromUtf8("U.F. do Destinatário inexistente ou não Informado!");
    if (quemPaga < 0 || quemPaga > 3)
        return QString::fromUtf8("Tipo de Frete(Pago/A Pagar) não Informado!");
    return {};
}

QVariant CfopFrete(db::Session& sessao, const QString& ufRemetente, const QString& ufDestinatario)
{
    // Several rows of a pair: the lowest CFOP, so the proposal does not depend on storage order.
    return primeiro(sessao.execute(
        QStringLiteral("/*PRG# 5129*/ SELECT N.CODIGO_NATUREZA_OPERACAO, R.CODIGO_REGIAO_UF, D.CODIGO_REGIAO_UF\n"
                       "  FROM TRELM_VEN.NATUREZA_OPERACAO_FRETE N, TRELM_MAT.ESTADO R, TRELM_MAT.ESTADO D\n"
                       " WHERE N.UF_REMETENTE = :UF_REMETENTE\n"
                       "   AND N.UF_DESTINATARIO = :UF_DESTINATARIO\n"
                       "   AND R.UF = N.UF_REMETENTE\n"
                       "   AND D.UF = N.UF_DESTINATARIO\n"
                       " ORDER BY N.CODIGO_NATUREZA_OPERACAO"),
        param({{"UF_REMETENTE", ufRemetente.trimmed()}, {"UF_DESTINATARIO", ufDestinatario.trimmed()}})));
}

std::optional<QString> ComObservacaoPadrao(const QString& observacao, const QString& padrao)
{
    if (observacao.size() > 92)
        return std::nullopt;
    return observacao.isEmpty() ? padrao : observacao + QLatin1Char('\n') + padrao;
}

QString CondicaoEspecialTransporte(db::Session& sessao, const QVariant& notaSaidaTransportada, int notaPropria)
{
    const db::Result r = sessao.execute(
        QStringLiteral("SELECT DISTINCT TRIM(T.DESCRICAO)\n"
                       "  FROM TRELM_MAT.NOTA_SAIDA N, TRELM_VEN.ITEM_SAIDA_PRODUTO I, TRELM_VEN.PRODUTO P, TRELM_VEN.TIPO_CONSERVACAO T\n"
                       " WHERE N.NOTA_SAIDA = :NOTA_SAIDA\n"
                       "   AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
                       "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                       "   AND T.ID_TIPO_CONSERVACAO = P.ID_TIPO_CONSERVACAO\n"
                       "   AND TRIM(T.DESCRICAO) IN ('RESFRIADO', 'CONGELADO')\n"
                       " ORDER BY TRIM(T.DESCRICAO)"),
        param({{"NOTA_SAIDA", notaSaidaTransportada}}));
    if (r.rowCount() == 0 || notaPropria != 1)
        return {};
    return r.value(0, 0).toString() == QLatin1String("CONGELADO") ? QStringLiteral("MANTER CONGELADO DE -25C A -15C ")
                                                                    : QStringLiteral("MANTER RESFRIADO DE 0C A 5C ");
}

QString DescricaoModeloNota(const QString& modelo)
{
    return modelo == QLatin1String("55") ? QStringLiteral("NFe") : QStringLiteral("NF Modelo 1A");
}

QString RecusaModeloNota(db::Session& sessao, const QVariant& idFreteCtrc, const QString& modelo)
{
    const db::Result r = sessao.execute(QStringLiteral("/*PRG# 5129*/ SELECT MODELO_NF FROM TRELM_PEC.FRETE_CTRC_NOTA\n"
                                                       " WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC\n"
                                                       " ORDER BY ID_FRETE_CTRC_NOTA"),
                                        param({{"ID_FRETE_CTRC", idFreteCtrc}}));
    if (r.rowCount() == 0 || r.value(0, 0).toString() == modelo)
        return {};
    return QString::fromUtf8("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a espécie ") +
           DescricaoModeloNota(r.value(0, 0).toString()) + QStringLiteral("!\r") +
           QString::fromUtf8("Somente é possível inserir notas com a mesma espécie.");
}

} // namespace trelm::sales_invoices
