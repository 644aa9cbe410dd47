/*
 * Works out the ICMS relieved on one line of a note and writes it into the line with its reason
 * and adjustment codes. The readers fetch the benefit, the company's entitlement, the note's
 * traits and the client, returning no value when the row does not exist. ValorOperacaoDesoneracao
 * turns the note's traits into the amount that CalculaDesoneracao works on, while
 * DesoneracaoPelaAliquota tells whether the plain rate applies instead. No state is kept between
 * calls: results live in the line passed in.
 */
#include "sales_invoices/DesoneracaoItemNota.h"

#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"

namespace trelm::sales_invoices {

namespace {

// Acts only on a line that holds a relief; when the amount is already zero, the reason and code
// are left as they are.
void limpa(LinhaDesoneracao& l)
{
    if (l.valor_desoneracao > 0) {
        l.valor_desoneracao = 0;
        l.motivo_desoneracao_icms = QVariant();
        l.cod_ajuste_icms_desonerado = QVariant();
    }
}

// The amount is stored unrounded, and the two codes are written only alongside a positive one.
void define(LinhaDesoneracao& l, const ContextoDesoneracao& c, double valor)
{
    l.valor_desoneracao = valor;
    if (valor > 0) {
        l.motivo_desoneracao_icms = 9;
        l.cod_ajuste_icms_desonerado = c.codigoAjuste;
    }
}

} // namespace

// Only the first row is used, so when several benefits match, the one with the lowest id wins. A
// null product or category converts to 0 and is searched as 0.
std::optional<BeneficioDesoneracao> CarregaBeneficioDesoneracao(db::Session& sessao, const QVariant& codigoProduto,
                                                                 const QString& regiao, const QVariant& sequencialCategoriaPedido)
{
    db::Params p;
    p.set(QStringLiteral("codigo_produto"), codigoProduto.toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("destino"), regiao, db::FieldType::String);
    p.set(QStringLiteral("categoria"), sequencialCategoriaPedido.toDouble(), db::FieldType::Float);
    const db::Result r = sessao.execute(
        QStringLiteral("select nvl(b.possui_resolucao_sefaz_33, 0) resolucao, nvl(b.aliquota_beneficio_fiscal, 0) aliquota,"
                       " nvl(b.reducao_beneficio_fiscal, 0) reducao, b.codigo_ajuste"
                       " from trelm_ven.grupo_icms_beneficio_fiscal b"
                       " join trelm_ven.item_grupo_icms i on i.sequencial_item_grupo_icms = b.sequencial_item_grupo_icms"
                       " join trelm_ven.produto p on p.sequencial_grupo_icms = i.sequencial_grupo_icms"
                       " where b.beneficio_fiscal = 'ID' and p.codigo_produto = :codigo_produto"
                       " and i.destino = :destino and i.sequencial_categoria_pedido = :categoria"
                       " order by b.id_grupo_icms_beneficio_fiscal"),
        p);
    if (r.rowCount() == 0)
        return std::nullopt;
    BeneficioDesoneracao b;
    b.possuiResolucao = r.value(0, 0).toInt();
    b.aliquota = r.value(0, 1).toDouble();
    b.reducao = r.value(0, 2).toDouble();
    if (b.possuiResolucao != 0)
        b.codigoAjuste = r.value(0, 3).toString();
    return b;
}

// Only the existence of a row matters, so duplicates change nothing.
bool EmpresaPossuiBeneficio(db::Session& sessao, const QString& codigoSituacao, double codigoEmpresa)
{
    db::Params p;
    p.set(QStringLiteral("cst"), codigoSituacao, db::FieldType::String);
    p.set(QStringLiteral("empresa"), codigoEmpresa, db::FieldType::Float);
    return sessao
               .execute(QStringLiteral("select 1 from trelm_fis.empresa_beneficio_icms"
                                       " where codigo_empresa = :empresa and codigo_situacao_tributaria = :cst"),
                        p)
               .rowCount() > 0;
}

std::optional<NotaDesoneracao> LeNotaDesoneracao(db::Session& sessao, const QVariant& sequencialNotaSaida)
{
    db::Params p;
    p.set(QStringLiteral("nota"), sequencialNotaSaida.toDouble(), db::FieldType::Float);
    // The category is an outer join: a note without one is still found and simply counts as not
    // complementary.
    const db::Result r = sessao.execute(
        QStringLiteral("select nvl(n.sequencial_pdv, n.sequencial_ponto_venda) pdv, n.id_cupom, nvl(c.nota_complemento, 0)"
                       " from trelm_mat.nota_saida n"
                       " left join trelm_ven.categoria_pedido c on c.sequencial_categoria_pedido = n.sequencial_categoria_pedido"
                       " where n.sequencial_nota_saida = :nota"),
        p);
    if (r.rowCount() == 0)
        return std::nullopt;
    NotaDesoneracao n;
    n.pontoVenda = !r.value(0, 0).isNull();
    n.cupom = !r.value(0, 1).isNull();
    n.complementar = r.value(0, 2).toInt() == 1;
    return n;
}

// The order of the tests decides the result: a complementary note takes the line total before the
// unit is looked at. Otherwise, with a unit price of 10, a weight of 2.5 and a quantity of 4, a
// line in KG gives 25 and any other unit 40.
double ValorOperacaoDesoneracao(const std::optional<NotaDesoneracao>& nota, const LinhaDesoneracao& l)
{
    if (!nota)
        return 0;
    if (nota->complementar)
        return l.valor_total;
    // A point-of-sale note without a coupon takes the line total only if the line has no discount;
    // with one, it goes on to price times weight or quantity.
    if (nota->pontoVenda && !nota->cupom && l.desconto_valor == 0)
        return l.valor_total;
    if (l.unidade.trimmed().toUpper() == QLatin1String("KG"))
        return l.valor_unitario * l.peso;
    return l.valor_unitario * l.quantidade;
}

// Some exits clear the relief and others leave the line untouched, and the difference matters: a
// line without a positive total or without the resolution mark keeps what it had, while a missing
// requirement, rate or company benefit wipes it.
void CalculaDesoneracao(LinhaDesoneracao& l, const ContextoDesoneracao& c, double v)
{
    if (l.valor_total <= 0)
        return;
    if (c.exigeBeneficio != 1 || l.aliquota_desoneracao <= 0 || !c.empresaPossuiBeneficio) {
        limpa(l);
        return;
    }
    // Lines without the mark have their relief from the plain rate, as DesoneracaoPelaAliquota
    // decides, so it must not be erased here.
    if (c.possuiResolucao != 1)
        return;
    const double p = l.aliquota_desoneracao / 100;
    if (p >= 1) {
        // Nothing left to divide by; such a rate is refused when typed.
        limpa(l);
        return;
    }
    const double r = l.reducao_base_icms / 100;
    // Grosses the value up by the rate and takes the tax on the result: 1000 at 18% gives 1000 /
    // 0.82 * 0.18 = 219.51.
    const double integral = v / (1 - p) * p;
    if (c.tipoTributacao == 1) {
        // With a base reduction only the reduced share is relieved. For 1000 at 18% and a
        // reduction of 40%, 1000 * (1 - 0.18 * 0.6) / 0.82 - 1000 = 87.80, which is 40% of the
        // full 219.51.
        if (c.diferimento == 0 && c.tipoReducao > 0) {
            if (l.reducao_base_icms > 0)
                define(l, c, v * (1 - p * (1 - r)) / (1 - p) - v);
            else
                limpa(l);
        } else if (c.diferimento == 1) {
            define(l, c, integral);
        } else {
            limpa(l);
        }
        return;
    }
    define(l, c, integral);
}

// A null validity date becomes an invalid QDate, which DesoneracaoPelaAliquota relies on to treat
// the registration as lapsed.
std::optional<ClienteDesoneracao> LeClienteDesoneracao(db::Session& sessao, const QVariant& codigoCliente)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_CLIENTE"), codigoCliente.toDouble(), db::FieldType::Float);
    const db::Result r = sessao.execute(QStringLiteral("SELECT SUFRAMA, DATA_VALIDADE_SUFRAMA, NVL(ORGAO_PUBLICO, 0) FROM TRELM_FIN.CLIENTE\n"
                                                       " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"),
                                        p);
    if (r.rowCount() == 0)
        return std::nullopt;
    return ClienteDesoneracao{r.value(0, 0).toString().trimmed(), r.value(0, 1).toDate(), r.value(0, 2).toInt()};
}

// The last day of validity still counts: valid until 30 June covers a note of 30 June but not of 1
// July. A note without a date skips that comparison. When the client is unknown or does not
// qualify, the resolution mark alone decides.
bool DesoneracaoPelaAliquota(const std::optional<ClienteDesoneracao>& cliente, const QDate& dataSaida, const QString& operacao,
                             int possuiResolucao)
{
    if (cliente) {
        // A registration without a validity date has lapsed.
        const bool suframa = !cliente->suframa.isEmpty() && cliente->validadeSuframa.isValid() &&
                             (!dataSaida.isValid() || dataSaida <= cliente->validadeSuframa) && operacao != QLatin1String("B");
        if (suframa || cliente->orgaoPublico == 1)
            return true;
    }
    return possuiResolucao == 0;
}

// Same limit as the guard in CalculaDesoneracao, so keep them in step. Zero and negative rates
// pass here and lead to no relief there.
std::optional<QString> RecusaAliquotaDesoneracao(double aliquota)
{
    if (aliquota >= 100)
        return QStringLiteral("A alíquota de desoneração deve ser menor que 100%.");
    return std::nullopt;
}

} // namespace trelm::sales_invoices
