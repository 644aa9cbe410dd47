/*
 * Computes the DIFAL of a note line, the ICMS difference between the note's rate and the internal
 * rate of the destination state, split between the two states, plus the poverty fund amount.
 * LeDestinatarioDifal and FormaCalculoDifalGrupo supply the recipient and the form set on the ICMS
 * group; CalculaDifal combines them with the line's rates, writes the amounts back and records the
 * form actually applied. The remaining functions answer the editor's questions about showing the
 * tab, asking before a recalculation and refusing a rate.
 */
#include "sales_invoices/DifalItemNota.h"

#include "framework/utils/Utils.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "sales_invoices/CalculoItemNota.h"

namespace trelm::sales_invoices {

const char* const kMensagemDifalGrupo =
    "Não é possível realizar esta operação porque o Grupo de ICMS está configurado para não calcular DIFAL para cliente "
    "Consumidor Final Contribuinte de ICMS!";

namespace {

// Intermediate amounts are rounded to cents as well as final ones, so merging or reordering steps
// can change a result by a cent.
double r2(double v) { return RedondaValores(v, 2); }

// The recipient's ICMS indicator: 9 for a non-taxpayer or a foreigner; for a company or a person
// 2 without a state registration (or "ISENTO") and 1 with one.
constexpr const char* kIndicador =
    "CASE WHEN NVL(E.NAO_CONTRIBUINTE_ICMS, 0) = 1 OR E.UF = 'EX' THEN 9 "
    "WHEN E.TIPO_ENTIDADE IN ('J', 'F') THEN "
    "CASE WHEN TRIM(E.RG_INSCRICAO) IS NULL OR UPPER(TRIM(E.RG_INSCRICAO)) IN ('ISENTO', '') THEN 2 ELSE 1 END "
    "ELSE 9 END";

} // namespace

// The client branch sorts before the supplier branch, so when both codes are given the first row
// is the client's. The NVL tests silence a branch whose code is null or 0. A supplier has no
// final-consumer mark and reports 0. One arg() call fills both occurrences of %1.
QString SqlEntidadeDifal()
{
    const QString ind = QString::fromLatin1(kIndicador);
    return QStringLiteral("SELECT INDICADOR, NAO_CONTRIBUINTE_ICMS, CONSUMIDOR_FINAL FROM ("
                          " SELECT 1 ORDEM, %1 INDICADOR, NVL(E.NAO_CONTRIBUINTE_ICMS, 0) NAO_CONTRIBUINTE_ICMS,"
                          " NVL(C.CONSUMIDOR_FINAL, 0) CONSUMIDOR_FINAL"
                          " FROM TRELM_VEN.ENTIDADE E JOIN TRELM_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE"
                          " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND NVL(:CODIGO_CLIENTE, 0) > 0"
                          " UNION ALL"
                          " SELECT 2 ORDEM, %1 INDICADOR, NVL(E.NAO_CONTRIBUINTE_ICMS, 0) NAO_CONTRIBUINTE_ICMS, 0 CONSUMIDOR_FINAL"
                          " FROM TRELM_VEN.ENTIDADE E JOIN TRELM_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE"
                          " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND NVL(:CODIGO_FORNECEDOR, 0) > 0"
                          ") X ORDER BY ORDEM")
        .arg(ind);
}

// Null codes are bound as null, not 0; the statement rejects either. Only the first row is read,
// so the client takes precedence over the supplier.
std::optional<DestinatarioDifal> LeDestinatarioDifal(db::Session& sessao, const QVariant& codigoCliente,
                                                     const QVariant& codigoFornecedor)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_CLIENTE"), codigoCliente.isNull() ? QVariant() : QVariant(codigoCliente.toDouble()),
          db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_FORNECEDOR"), codigoFornecedor.isNull() ? QVariant() : QVariant(codigoFornecedor.toDouble()),
          db::FieldType::Float);
    const db::Result r = sessao.execute(SqlEntidadeDifal(), p);
    if (r.rowCount() == 0)
        return std::nullopt;
    DestinatarioDifal d;
    d.indicador = r.value(0, 0).toInt();
    d.naoContribuinte = r.value(0, 1).toInt();
    d.consumidorFinal = r.value(0, 2).toInt();
    return d;
}

// Falls back to "N" both when no group row matches and when its form is null. Several rows resolve
// to the lowest sequence number. The trim is needed because CalculaDifal compares the letter
// exactly.
QString FormaCalculoDifalGrupo(db::Session& sessao, const QVariant& codigoProduto, const QVariant& regiao,
                               const QVariant& sequencialCategoriaPedido)
{
    db::Params p;
    p.set(QStringLiteral("codigo_produto"), codigoProduto.toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("destino"), regiao.toString(), db::FieldType::String);
    p.set(QStringLiteral("categoria"), sequencialCategoriaPedido.toDouble(), db::FieldType::Float);
    const db::Result r = sessao.execute(
        QStringLiteral("select nvl(i.forma_difal_consumidor_final, 'N') forma from trelm_ven.item_grupo_icms i"
                       " join trelm_ven.produto p on p.sequencial_grupo_icms = i.sequencial_grupo_icms"
                       " where p.codigo_produto = :codigo_produto and i.destino = :destino"
                       " and i.sequencial_categoria_pedido = :categoria"
                       " order by i.sequencial_item_grupo_icms"),
        p);
    return r.rowCount() == 0 ? QStringLiteral("N") : r.value(0, 0).toString().trimmed();
}

// Takes one of three paths: "U" applies the internal rate to a single base, "D" rebuilds the base
// with the destination tax inside it, and "N" leaves no DIFAL. Returns true only when the rates
// would allow a DIFAL but neither the recipient nor the group's form, empty or "N", leads to one.
bool CalculaDifal(LinhaDifal& l, const std::optional<DestinatarioDifal>& destinatario, const QString& formaGrupo)
{
    QString f = formaGrupo;
    bool mensagem = false;
    // An unset share means that the whole difference goes to the destination state.
    if (l.percentual_icms_inter_part <= 0)
        l.percentual_icms_inter_part = 100;
    // Without an internal rate or an ICMS rate there is no difference to compute. The amounts are
    // zeroed, the bases stay as they were, and the result is false.
    if (l.monofasica || l.aliq_icms_interna_uf_destino <= 0 || l.icms <= 0) {
        l.valor_icms_inter_uf_rem = l.valor_icms_inter_uf_destino = l.valor_combate_pobreza = 0;
        f = QStringLiteral("N");
    } else {
        if (l.percentual_combate_pobreza <= 0)
            l.percentual_combate_pobreza = 0;
        l.aliquota_icms_inter = l.icms;
        const DestinatarioDifal d = destinatario.value_or(DestinatarioDifal{1, 0, 0});
        // Both marks are needed: a company without a state registration has indicator 2 and does
        // not qualify even as a final consumer.
        const bool contribuinteFinal = d.indicador == 1 && d.consumidorFinal == 1;
        // A non-taxpayer always takes this path, whatever the group says, which is why the form is
        // overwritten with "U".
        if (d.naoContribuinte == 1 || (f == QLatin1String("U") && contribuinteFinal)) {
            f = QStringLiteral("U");
            l.base_calculo_icms_uf_destino = l.base_calculo_icms;
            double b = l.base_calculo_icms_uf_destino;
            // The reduction is a percentage taken off the base: 10 on 1000 leaves 900. The reduced
            // base is also the one used for the poverty fund below.
            if (l.aliq_int_reducao_dest_difal > 0) {
                b = utils::Arredonda(2, b - l.aliq_int_reducao_dest_difal * b / 100);
                l.base_calculo_icms_uf_destino = b;
            }
            // For a base of 1000, an internal rate of 18% and 120 of ICMS on the note, the
            // difference is 180 - 120 = 60. A destination share of 40 gives 24 to the destination
            // and 36 to the sender's state.
            const double dif = r2(l.aliq_icms_interna_uf_destino / 100 * b) - l.valor_icms_nfe;
            l.valor_icms_inter_uf_destino = r2(l.percentual_icms_inter_part / 100 * dif);
            l.valor_icms_inter_uf_rem = r2((100 - l.percentual_icms_inter_part) / 100 * dif);
            // Here the fund is charged on top of the difference, not taken out of it as in form
            // "D": 2% of 1000 adds 20.
            l.valor_combate_pobreza = l.percentual_combate_pobreza <= 0
                                          ? 0
                                          : r2(l.base_calculo_icms_uf_destino * l.percentual_combate_pobreza / 100);
        } else if (f == QLatin1String("D") && contribuinteFinal) {
            // Starts from the line total without the note's ICMS: 1000 - 120 = 880.
            double b1 = r2(l.valor_total - l.valor_icms_nfe);
            if (l.aliq_int_reducao_dest_difal > 0) {
                b1 = r2(b1 - l.aliq_int_reducao_dest_difal * b1 / 100);
                l.base_calculo_icms_uf_destino = b1;
            }
            double a = (l.aliq_icms_interna_uf_destino + l.percentual_combate_pobreza) / 100;
            // When only the fund pushes the combined rate to 100% or more, the internal rate is
            // used alone: 99 + 2 falls back to 0.99, keeping the divisor above zero.
            if (a >= 1 && l.aliq_icms_interna_uf_destino < 100)
                a = l.aliq_icms_interna_uf_destino / 100;
            if (a >= 1) {
                // A rate of 100 or more leaves nothing to gross up by: no DIFAL rather than a
                // division by zero (such a rate is refused when typed).
                l.base_calculo_icms_uf_destino = l.valor_icms_inter_uf_destino = l.valor_icms_inter_uf_rem = 0;
                l.valor_combate_pobreza = 0;
                f = QStringLiteral("N");
            } else {
                // Dividing by 1 - a puts the destination tax inside its own base. With 880 and 18%
                // plus 2% for the fund, the base is 880 / 0.8 = 1100.
                const double b2 = r2(b1 / (1 - a));
                l.base_calculo_icms_uf_destino = b2;
                // Continuing the example at a 12% ICMS rate: 1100 * 0.2 - 1000 * 0.12 = 100. The
                // fund is 2% of the line total, 20, and the remaining 80 is shared between the
                // states.
                const double dif = r2(b2 * a) - r2(l.aliquota_icms_inter * l.valor_total / 100);
                l.valor_combate_pobreza = l.percentual_combate_pobreza <= 0 ? 0 : r2(l.percentual_combate_pobreza / 100 * l.valor_total);
                l.valor_icms_inter_uf_destino = r2(l.percentual_icms_inter_part * (dif - l.valor_combate_pobreza) / 100);
                // Taken as the remainder, not as a second percentage, so the two shares add up
                // exactly to the amount divided.
                l.valor_icms_inter_uf_rem = r2((dif - l.valor_combate_pobreza) - l.valor_icms_inter_uf_destino);
            }
        } else {
            l.base_calculo_icms_uf_destino = l.valor_icms_inter_uf_destino = l.valor_icms_inter_uf_rem = 0;
            l.valor_combate_pobreza = 0;
            // Must be read before the form is overwritten below. A group set to "U" or "D" whose
            // recipient does not qualify ends without DIFAL and returns false.
            mensagem = f.isEmpty() || f == QLatin1String("N");
            f = QStringLiteral("N");
        }
    }
    // The recorded form reflects the outcome: if nothing is due to the destination, for example
    // because the note's ICMS equals the internal tax, it becomes "N" whatever path was taken.
    if (l.valor_icms_inter_uf_destino == 0)
        f = QStringLiteral("N");
    l.forma_calculo_difal = f;
    return mensagem;
}

// Goes by the first digit of the CFOP, 6 for interstate and 7 for foreign exits: "6102" shows the
// tab, "5102" or a blank code does not.
bool ExibeAbaDifal(const QString& cfop)
{
    const QString c = cfop.trimmed();
    return c.startsWith(u'6') || c.startsWith(u'7');
}

// One positive amount is enough; a line with all three at zero has nothing a recalculation could
// overwrite.
bool PerguntaRecalculoDifal(const LinhaDifal& l)
{
    return l.valor_icms_inter_uf_rem > 0 || l.valor_icms_inter_uf_destino > 0 || l.valor_combate_pobreza > 0;
}

// Covers the internal rate alone, without the fund, whose excess CalculaDifal handles itself. Zero
// or negative rates pass and yield no DIFAL there.
std::optional<QString> RecusaAliquotaDestino(double aliquota)
{
    if (aliquota >= 100)
        return QStringLiteral("A alíquota interna da UF de término deve ser menor que 100%.");
    return std::nullopt;
}

} // namespace trelm::sales_invoices
