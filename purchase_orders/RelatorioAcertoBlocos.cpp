/*
 * Computes the money and text blocks that surround the lines of settlement report A, and offers
 * the small order and batch lookups that go with them. BlocosRelatorioA is the main path: it reads
 * the order's parameters, the state's price list and the settlements with their batches and
 * invoices, then derives funds, taxes, bonuses, freight, due dates and bank accounts. It writes
 * its results straight into the report data it is given and takes the batches, lines and funrural
 * rates as input. The other functions each run one query, or return SQL text for reuse inside a
 * larger one. All queries go through Database1() with bound parameters.
 */
#include "purchase_orders/RelatorioAcertoBlocos.h"

#include "framework/trelm/Database1.h"
#include "purchase_orders/RomaneioLaser.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace trelm::purchase_orders {

namespace {

// The literals here are UTF-8 and some carry accents, such as "Poupança", so they are decoded
// explicitly as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }

// The invoices of a settlement: its own (individuals) and those linked to it (companies);
// invoices of type "C" never count.
const char* kNotasAcerto =
    "SELECT A.ID_ACERTO, NE.SEQUENCIAL_NOTA_ENTRADA, NVL(NE.DESCONTO_TFSA, 0)\n"
    "  FROM TRELM_PEC.ACERTO A\n"
    "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA\n"
    " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND NVL(A.CANCELADO, 0) = 0 AND NVL(NE.TIPO, ' ') <> 'C'\n"
    "UNION\n"
    "SELECT A.ID_ACERTO, NE.SEQUENCIAL_NOTA_ENTRADA, NVL(NE.DESCONTO_TFSA, 0)\n"
    "  FROM TRELM_PEC.ACERTO A\n"
    "  JOIN TRELM_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO\n"
    "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA\n"
    " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND NVL(A.CANCELADO, 0) = 0 AND NVL(NE.TIPO, ' ') <> 'C'\n"
    "   AND NVL(ANF.TIPO_NOTA, ' ') <> 'C'";

// The invoices whose species items carry a settlement's FUNDEPEC and FUNDEINFRA: the
// settlement's own for an individual, those linked to it for a company.
const char* kNotasEspecieAcerto =
    "SELECT A.ID_ACERTO, NE.SEQUENCIAL_NOTA_ENTRADA\n"
    "  FROM TRELM_PEC.ACERTO A\n"
    "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA\n"
    " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND NVL(A.CANCELADO, 0) = 0 AND NVL(NE.TIPO, ' ') <> 'C'\n"
    "   AND NVL(A.ACERTO_PESSOA_JURIDICA, 0) <> 1\n"
    "UNION\n"
    "SELECT A.ID_ACERTO, NE.SEQUENCIAL_NOTA_ENTRADA\n"
    "  FROM TRELM_PEC.ACERTO A\n"
    "  JOIN TRELM_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO\n"
    "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA\n"
    " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND NVL(A.CANCELADO, 0) = 0 AND NVL(NE.TIPO, ' ') <> 'C'\n"
    "   AND NVL(ANF.TIPO_NOTA, ' ') <> 'C' AND NVL(A.ACERTO_PESSOA_JURIDICA, 0) = 1";

// What BlocosRelatorioA gathers for one settlement, keyed by its ID_ACERTO: the rates stored on
// the settlement itself, which replace the company's rates once a settlement exists, and the
// batches it covers.
struct Acerto {
    double aliquotaFundepec = 0, aliquotaFundeinfra = 0, fundesaCabeca = 0;
    std::vector<qlonglong> lotes;
    std::vector<qlonglong> notas;
    bool mostrado = false; // one of its batches is in the report
};

// Lists the bank accounts that match a condition, in order of account id. The condition is placed
// in the WHERE clause as it stands, so it must be SQL over the aliases CCE, B or EF, and p must
// hold a value for each parameter it names. The left joins keep an account that has no bank row or
// no payee entity; without the entity the name stored on the account is used.
std::vector<ContaBancariaAcerto> contas(const QString& condicao, const db::Params& p, const QString& origem)
{
    const db::Result r = Database1().execute(
        u("SELECT CCE.CODIGO_BANCO || ' - ' || B.NOME, CCE.AGENCIA, CCE.DIGITO_AGENCIA, CCE.CONTA, CCE.DIGITO_CONTA,\n"
          "       NVL(CCE.TIPO_CONTA, 0), NVL(EF.NOME, CCE.NOME), CCE.CNPJ_CPF_FAVORECIDO\n"
          "  FROM TRELM_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
          "  LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO\n"
          "  LEFT JOIN TRELM_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\n"
          " WHERE ") + condicao + u("\n ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE"),
        p, origem);
    std::vector<ContaBancariaAcerto> lista;
    for (int i = 0; i < r.rowCount(); ++i) {
        ContaBancariaAcerto c;
        c.banco = r.value(i, 0).toString();
        c.agencia = r.value(i, 1).toString();
        c.digitoAgencia = r.value(i, 2).toString();
        c.conta = r.value(i, 3).toString();
        c.digitoConta = r.value(i, 4).toString();
        // Only type 1 is shown as a current account; a null type becomes 0 in the query and is
        // shown as savings, like other values.
        c.tipo = r.value(i, 5).toInt() == 1 ? u("Corrente") : u("Poupança");
        c.favorecido = r.value(i, 6).toString();
        c.cnpjCpf = r.value(i, 7).toString();
        lista.push_back(c);
    }
    return lista;
}

} // namespace

// Gives the invoice query for use alone or as a subquery. Its columns are settlement, invoice and
// TFSA discount, and the statement around it must bind ID_ORDEM_COMPRA_GADO. Its UNION drops
// repeated rows, so an invoice that is both a settlement's own and linked to it comes out once for
// that settlement.
QString SqlNotasAcerto() { return u(kNotasAcerto); }

// Rounds to the given number of decimals, with halves going away from zero. The tiny nudge makes
// up for halves that binary stores slightly low: 1.005 times 100 is held as 100.49999..., which
// alone would round to 100, but with the nudge gives 101 and so 1.01. The nudge follows the sign,
// so -1.005 gives -1.01.
double ArredondaAcerto(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f + (v >= 0 ? 1e-9 : -1e-9)) / f;
}

// Adds up the advances of the order's settlements that are not cancelled. An order without
// settlements gives 0, because the SUM over no rows is null and NVL turns it into 0.
double AdiantamentoAcertos(const QVariant& ordem)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    const db::Result r = Database1().execute(
        u("SELECT NVL(SUM(VALOR_ADIANTAMENTO), 0) FROM TRELM_PEC.ACERTO\n"
          " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND NVL(CANCELADO, 0) = 0"),
        p, QStringLiteral("Q_AdiantamentoAcerto"));
    return r.rowCount() ? r.value(0, 0).toDouble() : 0;
}

// The FROM clause for queries about an order: the caller puts its SELECT list before it and its
// WHERE after it, and may use the aliases O, ASS, PRO, PR, CEP, CID, PA and PC. Every join is a
// left join, so an order without assessor, property or company parameters still returns a row,
// with nulls in those columns.
QString SqlOrdemAcerto()
{
    return u("  FROM TRELM_PEC.ORDEM_COMPRA_GADO O\n"
             "  LEFT JOIN TRELM_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
             "  LEFT JOIN TRELM_VEN.ENTIDADE PRO ON PRO.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
             "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
             "  LEFT JOIN TRELM_FIN.CEP CEP ON CEP.CEP = PR.CEP\n"
             "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE\n"
             "  LEFT JOIN TRELM_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
             "  LEFT JOIN TRELM_PEC.PARAMETRO_ORDEM_COMPRA_GADO PC ON PC.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n");
}

// Returns the fetus weighings of one batch in carcass sequence. Reversed weighings, those with
// DATA_ESTORNO filled, are left out.
std::vector<PesagemFetoAcerto> PesagensFeto(qlonglong lote)
{
    db::Params pl;
    pl.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
    const db::Result fetos = Database1().execute(
        u("SELECT SEQUENCIA_CARCACA, NVL(PESO, 0), NVL(TARA, 0) FROM TRELM_PEC.PESAGEM_FETO\n"
          " WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE AND DATA_ESTORNO IS NULL ORDER BY SEQUENCIA_CARCACA, ID_PESAGEM_FETO"),
        pl, QStringLiteral("Q_PesagemFeto"));
    std::vector<PesagemFetoAcerto> lista;
    for (int i = 0; i < fetos.rowCount(); ++i) {
        PesagemFetoAcerto f;
        f.sequencia = fetos.value(i, 0).toString();
        f.liquido = fetos.value(i, 1).toDouble();
        f.tara = fetos.value(i, 2).toDouble();
        // PESO is taken as the net weight, so the gross is rebuilt from it: 12 net and 3 tare give
        // 15.
        f.bruto = f.liquido + f.tara;
        lista.push_back(f);
    }
    return lista;
}

// Fills the blocks of d in place. Several totals, such as irrf, csll, fundesa and the bonuses, are
// added to what d already holds, so they must start at zero and the function must run once per
// report. d.imprimeInss must be set beforehand, since the bonus base depends on it.
void BlocosRelatorioA(DadosAcertoA& d, const OpcoesAcerto& o, const BaseAcertoA& b)
{
    auto& banco = Database1();
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), o.ordem, db::FieldType::Integer);

    const db::Result cfg = banco.execute(
        u("SELECT CID.UF, NVL(PA.ALIQUOTA_FUNDEPEC, 0), NVL(PA.ALIQUOTA_FUNDEINFRA, 0), PA.DESCRICAO_CAMPO_FUNDEPEC,\n"
          "       NVL(PC.PROGRAMA_BONUS, 0) * NVL(O.PARTICIPA_PROGRAMA_BONUS, 0),\n"
          "       NVL(PC.CONTA_BANCARIA_FAVORECIDO, 0), O.ID_ENTIDADE_PROPRIETARIO, NVL(PA.IMPR_FRETE_COMISS_DESPESA_GTA, 0)\n") +
            SqlOrdemAcerto() + u(" WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        p, QStringLiteral("Q_Parametros"));
    // Without the order's row there is no state, rate or rancher to work with, so d is left as it
    // came.
    if (!cfg.rowCount())
        return;
    const QString uf = cfg.value(0, 0).toString();
    const double taxaFundepec = cfg.value(0, 1).toDouble();
    const double taxaFundeinfra = cfg.value(0, 2).toDouble();
    d.descricaoFundepec = cfg.value(0, 3).toString().isEmpty() ? u("Fundepec") : cfg.value(0, 3).toString();
    // The query multiplies the company's flag by the order's, so the programme applies only when
    // both are 1: 1 times 0 gives 0 and no bonus is computed.
    d.programaBonus = cfg.value(0, 4).toInt() == 1;
    const bool contaFavorecido = cfg.value(0, 5).toInt() == 1;
    const QVariant pecuarista = cfg.value(0, 6);
    d.imprimeFreteGta = cfg.value(0, 7).toInt() == 1;

    // The state's price list (value per head) by price-list species and by species.
    db::Params pu;
    pu.set(QStringLiteral("UF"), uf, db::FieldType::String);
    const db::Result pauta = banco.execute(
        u("SELECT ESPECIE_PAUTA, ID_ESPECIE_GADO, NVL(VALOR, 0) FROM TRELM_PEC.PAUTA_COMPRA_GADO WHERE UF = :UF"), pu,
        QStringLiteral("Q_Pauta"));
    // The two maps serve different paths: the price-list species prices the report's lines when no
    // settlement exists, and the species prices the invoice items when one does. Null keys are
    // skipped so that they don't end up under key 0.
    std::map<qlonglong, double> pautaEspeciePauta, pautaEspecie;
    for (int i = 0; i < pauta.rowCount(); ++i) {
        if (!pauta.isNull(i, 0))
            pautaEspeciePauta[pauta.value(i, 0).toLongLong()] = pauta.value(i, 2).toDouble();
        if (!pauta.isNull(i, 1))
            pautaEspecie[pauta.value(i, 1).toLongLong()] = pauta.value(i, 2).toDouble();
    }

    // The order's non-cancelled settlements, their batches and invoices.
    const db::Result acertos = banco.execute(
        u("SELECT A.ID_ACERTO, AL.ID_LOTE_ABATE, NVL(A.ALIQUOTA_FUNDEPEC, 0), NVL(A.ALIQUOTA_FUNDEINFRA, 0),\n"
          "       NVL(A.VALOR_CABECA_FUNDESA, 0)\n"
          "  FROM TRELM_PEC.ACERTO A JOIN TRELM_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO\n"
          " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND NVL(A.CANCELADO, 0) = 0\n"
          " ORDER BY A.ID_ACERTO, AL.ID_LOTE_ABATE"),
        p, QStringLiteral("Q_AcertoTaxas"));
    // The query returns one row per settlement and batch, so the rates are set again to the same
    // values on each row while the batches pile up. A settlement without batches has no row and
    // therefore no entry here.
    std::map<qlonglong, Acerto> porAcerto;
    for (int i = 0; i < acertos.rowCount(); ++i) {
        Acerto& a = porAcerto[acertos.value(i, 0).toLongLong()];
        a.aliquotaFundepec = acertos.value(i, 2).toDouble();
        a.aliquotaFundeinfra = acertos.value(i, 3).toDouble();
        a.fundesaCabeca = acertos.value(i, 4).toDouble();
        const qlonglong lote = acertos.value(i, 1).toLongLong();
        a.lotes.push_back(lote);
        // One batch in the report is enough to mark the settlement, and a later batch outside the
        // report doesn't clear the mark.
        a.mostrado = a.mostrado || b.lotes.count(lote);
    }
    const db::Result notas = banco.execute(u(kNotasAcerto), p, QStringLiteral("Q_NotasAcerto"));
    for (int i = 0; i < notas.rowCount(); ++i) {
        const auto a = porAcerto.find(notas.value(i, 0).toLongLong());
        if (a != porAcerto.end())
            a->second.notas.push_back(notas.value(i, 1).toLongLong());
        // The TFSA shown is the highest value among the order's invoices, not their sum: 0, 35 and
        // 35 give 35. It also takes in invoices of settlements that have no batch in the report.
        d.tfsa = std::max(d.tfsa, notas.value(i, 2).toDouble());
    }

    // Quantity of the report's lines per batch (FUNDESA is per head).
    std::map<qlonglong, double> cabecas;
    for (const LinhaLoteAcerto& l : b.linhas)
        cabecas[l.lote] += l.quantidade;

    // With no settlement to read, the funds are estimated from the report's lines, the state's
    // price list and the company's rates. For 10 head at 2000 with a rate of 1.5, the base is
    // 20000 and the fund 300.00. Lines whose species is null or not in the list add nothing to the
    // base.
    if (porAcerto.empty()) {
        double pautaTotal = 0;
        for (const LinhaLoteAcerto& l : b.linhas) {
            const auto v = pautaEspeciePauta.find(l.especiePauta.toLongLong());
            if (!l.especiePauta.isNull() && v != pautaEspeciePauta.end())
                pautaTotal += v->second * l.quantidade;
        }
        d.fundepec = ArredondaAcerto(pautaTotal * taxaFundepec / 100, 2);
        d.fundeinfra = ArredondaAcerto(pautaTotal * taxaFundeinfra / 100, 2);
    } else {
        // Taxes withheld (credited, taxation type 1): IRRF is tax type 5, CSLL 11.
        const db::Result impostos = banco.execute(
            u("SELECT N.ID_ACERTO, TE.CODIGO_TIPO_IMPOSTO, SUM(NVL(TE.IMPOSTO_CREDITADO, 0))\n"
              "  FROM (") + u(kNotasAcerto) + u(") N\n"
              "  JOIN TRELM_MAT.TRIBUTACAO_ENTRADA TE ON TE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
              " WHERE TE.CODIGO_TIPO_TRIBUTACAO = 1 AND TE.CODIGO_TIPO_IMPOSTO IN (5, 11)\n"
              " GROUP BY N.ID_ACERTO, TE.CODIGO_TIPO_IMPOSTO"),
            p, QStringLiteral("Q_ImpostosAcerto"));
        for (int i = 0; i < impostos.rowCount(); ++i) {
            const auto a = porAcerto.find(impostos.value(i, 0).toLongLong());
            // Tax is kept per invoice, not per batch, so a settlement with at least one batch in
            // the report counts in full and the others are skipped.
            if (a == porAcerto.end() || !a->second.mostrado)
                continue;
            (impostos.value(i, 1).toInt() == 5 ? d.irrf : d.csll) += impostos.value(i, 2).toDouble();
        }
        const db::Result itens = banco.execute(
            u("SELECT N.ID_ACERTO, NVL(I.VALOR_PAUTA, 0), NVL(I.QUANTIDADE_CABECAS, NVL(I.QUANTIDADE, 0)), I.ID_ESPECIE_GADO\n"
              "  FROM (") + u(kNotasEspecieAcerto) + u(") N\n"
              "  JOIN TRELM_PEC.ITEM_ESPECIE_NOTA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"),
            p, QStringLiteral("Q_ItensEspecieAcerto"));
        std::map<qlonglong, std::pair<double, double>> pautaAcerto; // item's own value, the state's
        for (int i = 0; i < itens.rowCount(); ++i) {
            // The first item of a settlement creates its pair with both sums at zero. Both are
            // multiplied by the item's head count, which falls back to its quantity when the head
            // count is null.
            auto& [proprio, estado] = pautaAcerto[itens.value(i, 0).toLongLong()];
            const double quantidade = itens.value(i, 2).toDouble();
            proprio += itens.value(i, 1).toDouble() * quantidade;
            const auto v = pautaEspecie.find(itens.value(i, 3).toLongLong());
            if (!itens.isNull(i, 3) && v != pautaEspecie.end())
                estado += v->second * quantidade;
        }
        // Each settlement applies its own rates and is rounded to cents before it is added. Two
        // settlements of 10.004 therefore give 20.00, where rounding only their sum would give
        // 20.01.
        for (const auto& [id, a] : porAcerto) {
            if (!a.mostrado)
                continue;
            const auto& [proprio, estado] = pautaAcerto[id];
            // The choice is made on the settlement's total, not item by item: with 18000 from the
            // items' own values and 20000 from the state's, 18000 is the base. The state's list
            // counts only when the first total is 0. A settlement without items gets two zeros and
            // so no fund.
            const double valor = proprio != 0 ? proprio : estado;
            d.fundepec += ArredondaAcerto(valor * a.aliquotaFundepec / 100, 2);
            d.fundeinfra += ArredondaAcerto(valor * a.aliquotaFundeinfra / 100, 2);
            // Unlike the two funds above, this charge follows the batches actually in the report:
            // 20 head at 1.25 add 25.00. A batch without lines has a head count of 0 and adds
            // nothing.
            if (a.fundesaCabeca > 0)
                for (qlonglong lote : a.lotes)
                    if (b.lotes.count(lote))
                        d.fundesa += ArredondaAcerto(cabecas[lote] * a.fundesaCabeca, 2);
        }
    }
    d.irrf = ArredondaAcerto(d.irrf, 2);
    d.csll = ArredondaAcerto(d.csll, 2);
    // A negative base must not appear as a fund credited to the rancher, so both funds stop at
    // zero. Rounding again removes the binary residue left by the additions.
    d.fundepec = std::max(0.0, ArredondaAcerto(d.fundepec, 2));
    d.fundeinfra = std::max(0.0, ArredondaAcerto(d.fundeinfra, 2));
    d.fundesa = ArredondaAcerto(d.fundesa, 2);

    // Bonuses: percentages of the order (fidelity) and of each batch, on each line's value net of
    // its own funrural share when the funrural is deducted.
    if (d.programaBonus) {
        // The left join keeps a bonus record that has no batches, so its fidelity percentage is
        // still read. The UE percentage is multiplied by the batch's HABILITADO_UE flag and
        // becomes 0 when that flag is 0 or null.
        const db::Result bonus = banco.execute(
            u("SELECT NVL(BP.BONUS_FIDELIDADE, 0), BPL.ID_LOTE_ABATE, NVL(BPL.BONUS_UE, 0) * NVL(L.HABILITADO_UE, 0),\n"
              "       NVL(BPL.BONUS_PESO, 0) + NVL(BPL.BONUS_ACABAMENTO, 0) + NVL(BPL.BONUS_IDADE, 0)\n"
              "  FROM TRELM_PEC.BONUS_PECUARISTA BP\n"
              "  LEFT JOIN TRELM_PEC.BONUS_PECUARISTA_LOTE BPL ON BPL.ID_BONUS_PECUARISTA = BP.ID_BONUS_PECUARISTA\n"
              "  LEFT JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = BPL.ID_LOTE_ABATE\n"
              " WHERE BP.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
              " ORDER BY BP.ID_BONUS_PECUARISTA, BPL.ID_LOTE_ABATE"),
            p, QStringLiteral("Q_BonusPecuarista"));
        // emplace keeps the first entry of a batch, so with several bonus records for the order
        // the one with the lowest id prevails, as it does for the fidelity percentage. This relies
        // on the query's ORDER BY.
        std::map<qlonglong, std::pair<double, double>> porLote; // UE %, quality %
        for (int i = 0; i < bonus.rowCount(); ++i) {
            if (i == 0)
                d.percFidelidade = bonus.value(i, 0).toDouble();
            if (!bonus.isNull(i, 1))
                porLote.emplace(bonus.value(i, 1).toLongLong(),
                                std::make_pair(bonus.value(i, 2).toDouble(), bonus.value(i, 3).toDouble()));
        }
        for (const LinhaLoteAcerto& l : b.linhas) {
            const auto taxa = b.taxaAcerto.find(l.lote);
            // The batch's settlement rate comes first and the general rate is the fallback. A line
            // of 1000 at 1.5 has a share of 15.00 and a base of 985.00, on which 2 percent
            // fidelity gives 19.70. When the funrural isn't deducted the base stays at 1000.
            const double funrural =
                d.imprimeInss ? ArredondaAcerto(l.valor * (taxa != b.taxaAcerto.end() ? taxa->second : b.aliquota) / 100, 2) : 0;
            const double base = l.valor - funrural;
            // A batch without a bonus entry still earns the fidelity bonus, which belongs to the
            // order; its other two bonuses are 0.
            const auto [ue, qualidade] = porLote.count(l.lote) ? porLote[l.lote] : std::make_pair(0.0, 0.0);
            d.bonusFidelidade += ArredondaAcerto(base * d.percFidelidade / 100, 2);
            d.bonusUe += ArredondaAcerto(base * ue / 100, 2);
            d.bonusQualidade += ArredondaAcerto(base * qualidade / 100, 2);
        }
        // The report has one place for each percentage and takes them from the first batch, while
        // the amounts above used each batch's own.
        if (!b.lotes.empty() && porLote.count(*b.lotes.begin())) {
            d.percUe = porLote[*b.lotes.begin()].first;
            d.percQualidade = porLote[*b.lotes.begin()].second;
        }
        d.bonusFidelidade = ArredondaAcerto(d.bonusFidelidade, 2);
        d.bonusUe = ArredondaAcerto(d.bonusUe, 2);
        d.bonusQualidade = ArredondaAcerto(d.bonusQualidade, 2);
    }

    // Commission (assessors' entries of the order's settlements, cancelled or not, not tied to an
    // outgoing invoice), freight (carriers' entries of the settlements' invoices or the order's
    // receivings) and the transit guides of the order's receivings.
    if (d.imprimeFreteGta) {
        // The three sums are scalar subqueries over DUAL, so exactly one row comes back and can be
        // read without a row check. Commission and freight are credits less debits. A freight
        // entry that matches both an invoice and a receiving counts once, because the two tests
        // are joined by OR on the same row.
        const db::Result r = banco.execute(
            u("SELECT (SELECT NVL(SUM(NVL(CC.VALOR_CREDITO, 0) - NVL(CC.VALOR_DEBITO, 0)), 0)\n"
              "          FROM TRELM_VEN.CONTA_CORRENTE_ENTIDADE CC JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = CC.ID_ACERTO\n"
              "         WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND CC.TIPO_ENTIDADE = 10\n"
              "           AND CC.TIPO_LANCAMENTO = 'CG' AND CC.SEQUENCIAL_NOTA_SAIDA IS NULL),\n"
              "       (SELECT NVL(SUM(NVL(CC.VALOR_CREDITO, 0) - NVL(CC.VALOR_DEBITO, 0)), 0)\n"
              "          FROM TRELM_VEN.CONTA_CORRENTE_ENTIDADE CC\n"
              "         WHERE CC.TIPO_ENTIDADE = 7 AND CC.TIPO_LANCAMENTO = 'FG'\n"
              "           AND (CC.SEQUENCIAL_NOTA_ENTRADA IN (SELECT N.SEQUENCIAL_NOTA_ENTRADA FROM (") + u(kNotasAcerto) + u(") N)\n"
              "                OR CC.ID_RECEBIMENTO_GADO IN (SELECT R.ID_RECEBIMENTO_GADO FROM TRELM_PEC.RECEBIMENTO_GADO R\n"
              "                                               WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO))),\n"
              "       (SELECT NVL(SUM(G.VALOR_GTA), 0) FROM TRELM_PEC.GTA G\n"
              "          JOIN TRELM_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO\n"
              "         WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)\n"
              "  FROM DUAL"),
            p, QStringLiteral("Q_ComissaoFreteGta"));
        d.comissao = ArredondaAcerto(r.value(0, 0).toDouble(), 2);
        d.frete = ArredondaAcerto(r.value(0, 1).toDouble(), 2);
        d.gta = ArredondaAcerto(r.value(0, 2).toDouble(), 2);
    }

    // Fetus weighings of the lowest batch, due dates and remarks of the batches shown.
    if (!b.lotes.empty()) {
        d.fetos = PesagensFeto(*b.lotes.begin());
    }
    QStringList vencimentos, observacoes;
    for (qlonglong lote : b.lotes) {
        db::Params pl;
        pl.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
        const db::Result r = banco.execute(
            u("SELECT TRELM_PEC.PKG_LOTE_ABATE.VENCIMENTO_ACERTO(ID_LOTE_ABATE), OBSERVACOES_ACERTO\n"
              "  FROM TRELM_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"),
            pl, QStringLiteral("Q_AcertoFormaPagamento"));
        if (!r.rowCount())
            continue;
        // The function's text may hold several due dates, so it is split to drop repeats one by
        // one: "A, B" from one batch and "B, C" from the next give "A, B, C", in the order first
        // met.
        for (const QString& v : r.value(0, 0).toString().split(QStringLiteral(", "), Qt::SkipEmptyParts))
            if (!vencimentos.contains(v))
                vencimentos << v;
        const QString obs = r.value(0, 1).toString().trimmed();
        if (!obs.isEmpty() && !observacoes.contains(obs))
            observacoes << obs;
    }
    d.vencimentos = vencimentos.join(QStringLiteral(", ")).left(1000);
    d.observacoes = observacoes.join(QLatin1Char('\n'));

    // Bank accounts: the rancher's in the header when asked; otherwise, with payee accounts in
    // use, the order's payee accounts (all of the rancher's when it has none) below the remarks.
    db::Params pe;
    // The rancher's accounts are bound by entity and the order's payee accounts by order, hence a
    // second parameter set beside p.
    pe.set(QStringLiteral("ID_ENTIDADE"), pecuarista, db::FieldType::Integer);
    if (o.contasCabecalho) {
        d.contasCabecalho = contas(u("CCE.ID_ENTIDADE = :ID_ENTIDADE"), pe, QStringLiteral("Q_ContasPecuarista"));
    } else if (contaFavorecido) {
        // The order's own payee accounts are tried first, and the rancher's are read only if that
        // list is empty. The title is replaced together with the list, so it shows which source
        // supplied the accounts.
        d.contasRodape = contas(u("CCE.ID_CONTA_CORRENTE_ENTIDADE IN (SELECT ACB.ID_CONTA_CORRENTE_ENTIDADE\n"
                                  "  FROM TRELM_PEC.ACERTO_CONTA_BANCARIA ACB WHERE ACB.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)"),
                                p, QStringLiteral("Q_ContasFavorecido"));
        d.tituloContasRodape = u("Contas Bancárias:  SR5");
        if (d.contasRodape.empty()) {
            d.contasRodape = contas(u("CCE.ID_ENTIDADE = :ID_ENTIDADE"), pe, QStringLiteral("Q_ContasPecuarista"));
            d.tituloContasRodape = u("Contas Bancárias:  SR2");
        }
    }
}

// Reads the heading texts of one batch, or nothing when the batch doesn't exist. The property is
// that of the receiving with the lowest id among those that supplied the batch's pens; the order's
// property is used when there is none. A batch can therefore show a different property from its
// order.
std::optional<CabecalhoLoteAcerto> CabecalhoAcertoLote(qlonglong lote)
{
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
    const db::Result r = Database1().execute(
        u("SELECT ") + SqlPecuaristaLaser() +
            u(", PR.DESCRICAO, CID.DESCRICAO, UFE.NOME\n"
              "  FROM TRELM_PEC.LOTE_ABATE L\n"
              "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
              "  LEFT JOIN TRELM_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
              "  LEFT JOIN TRELM_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
              "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NVL(\n"
              "       (SELECT R.ID_PROPRIEDADE_RURAL FROM TRELM_PEC.RECEBIMENTO_GADO R\n"
              "         WHERE R.ID_RECEBIMENTO_GADO = (SELECT MIN(I.ID_RECEBIMENTO_GADO)\n"
              "                 FROM TRELM_PEC.LOTE_ABATE_CURRAL LC\n"
              "                 JOIN TRELM_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO\n"
              "                WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE)), O.ID_PROPRIEDADE_RURAL)\n"
              "  LEFT JOIN TRELM_FIN.CEP CEP ON CEP.CEP = PR.CEP\n"
              "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE\n"
              "  LEFT JOIN TRELM_MAT.ESTADO UFE ON UFE.UF = CID.UF\n"
              " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        p, QStringLiteral("Q_CabecalhoAcertoLote"));
    if (!r.rowCount())
        return std::nullopt;
    // The values are passed by position, so the SELECT list and the fields must keep the same
    // order. The text from SqlPecuaristaLaser must stay a single column, or property, city and
    // state would shift.
    return CabecalhoLoteAcerto{r.value(0, 0).toString(), r.value(0, 1).toString(), r.value(0, 2).toString(),
                               r.value(0, 3).toString()};
}

// Finds the lowest batch of the order that has a price row with a quantity above zero. With
// filtraLote on, only batches listed in TRELM.CLAUSULA_IN under CHAVE 1 qualify, so that list must
// be filled before the call; if it is empty, no batch is found.
std::optional<qlonglong> PrimeiroLoteAcerto(const QVariant& ordem, bool filtraLote)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    p.set(QStringLiteral("FILTRA_LOTE_ABATE"), filtraLote ? 1 : 0, db::FieldType::Integer);
    const db::Result r = Database1().execute(
        u("SELECT MIN(P.ID_LOTE_ABATE) FROM TRELM_PEC.LOTE_ABATE_PRECO P\n"
          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE\n"
          " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND P.QUANTIDADE > 0\n"
          "   AND (:FILTRA_LOTE_ABATE = 0 OR L.ID_LOTE_ABATE IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 1))"),
        p, QStringLiteral("Q_PrimeiroLoteAcerto"));
    // MIN over no rows still returns one row holding null, so the null test is what detects that
    // no batch qualifies.
    if (!r.rowCount() || r.isNull(0, 0))
        return std::nullopt;
    return r.value(0, 0).toLongLong();
}

} // namespace trelm::purchase_orders
