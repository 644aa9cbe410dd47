/*
 * Builds the settlement report of a cattle purchase order in two stages: a database pass that
 * fills a plain data model, and a layout pass that turns the model into a banded page report. The
 * first stage reads the order, its batch price lines, settlements, invoice items and slaughter
 * registrations, then splits the lines into receipts and works out totals, levies and net value
 * for each. The second flattens every receipt into typed text rows and defines bands that show
 * themselves for their own row type. Two flags set in the first stage and carried in the model
 * select the variants: one compares the total with the producer's invoices, the other prices lines
 * from contract terms on a wider page. The layout stage does no pricing of its own, so a change to
 * an amount belongs in the first stage.
 */
#include "purchase_orders/RelatorioAcertoB.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "purchase_orders/RegrasDetalhe.h"
#include "purchase_orders/RelatorioAcertoBlocos.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace trelm::purchase_orders {

namespace {

// Keeps accented Portuguese text intact by decoding the literal as UTF-8; SQL text and printed
// labels both pass through it.
QString u(const char* s) { return QString::fromUtf8(s); }

// Formats with the Brazilian locale whatever the machine's settings, so 1234.5 with two places
// gives "1.234,50".
QString numero(double v, int casas) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas); }

// Couples a printable line with the keys that select and group it. The batch id, sequence and
// rendering flag steer the calculations here, while the receipts receive a copy of the inner line
// alone.
struct LinhaBruta {
    qlonglong lote = 0;
    int numeroLote = 0, sequencia = 0;
    bool graxaria = false;
    LinhaAcertoB l;
    // The line's value by the company's purchase unit (per arroba or per kilogram), on which a
    // settlement's funrural rate is charged.
    double valorUnidade = 0;
};

} // namespace

// Rounds with the settlement's own rounding before formatting, so the text follows the same rule
// as the computed amounts instead of the locale formatter's.
QString FormataValorNotas(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ArredondaAcerto(valor, 2), 'f', 2);
}

// Runs in a fixed order: order header, price lines, settlement rates, invoice levies, advance,
// grouping, and then the closing loop over the groups. That last loop needs everything before it,
// because a receipt's net value subtracts the levies and the advance. Amounts are rounded at each
// step, so merging or moving steps can change the cents.
DadosAcertoB DadosRelatorioB(const OpcoesAcerto& o, bool layoutC, bool contrato)
{
    DadosAcertoB d;
    d.layoutC = layoutC;
    d.contrato = contrato;
    auto& banco = Database1();
    db::Params p;
    // These parameters hold the order id alone. Queries that need more work on a copy, so an added
    // parameter does not leak into the later queries that reuse p.
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), o.ordem, db::FieldType::Integer);
    const db::Result ordem = banco.execute(
        u("SELECT O.ID_ORDEM_COMPRA_GADO, ASS.NOME, PRO.NOME, PR.DESCRICAO, CID.DESCRICAO, CID.UF, O.DATA_ABATE,\n"
          "       NVL(O.PESO_MORTO, 0), NVL(O.FUNRURAL_LIVRE, 0), NVL(PC.ACERTO_POR_IDADE_ANIMAL, 0),\n"
          "       (SELECT MAX(F.DATA) FROM TRELM_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F\n"
          "         WHERE F.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO),\n"
          "       O.VALOR_BASE_MACHO, O.PERCENTUAL_ACRESCIMO_FUNRURAL, O.AJUSTE_MACHO_PRAZO, O.TIPO_AJUSTE_MACHO_PRAZO,\n"
          "       TRELM_FIN.PKG_INDICE.CIFRA_MOEDA(O.CODIGO_INDICE),\n"
          "       UPPER(TRELM_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(O.CODIGO_EMPRESA))\n"
          ) + SqlOrdemAcerto() + u(" WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        p, QStringLiteral("Q_RelatorioB"));
    // An unknown order returns a model with just the two layout flags set. It has no groups, so
    // the layout stage adds no rows for it.
    if (!ordem.rowCount())
        return d;
    // Columns are read by position from here on, counted from zero. Inserting a column in the
    // middle of the SELECT shifts every index after it.
    d.ordem = ordem.value(0, 0).toString();
    d.assessor = ordem.value(0, 1).toString();
    d.pecuarista = ordem.value(0, 2).toString();
    d.propriedade = ordem.value(0, 3).toString();
    d.cidade = ordem.value(0, 4).toString();
    d.uf = ordem.value(0, 5).toString();
    d.data = ordem.value(0, 6).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The date printed beside it is the order's slaughter date, while the time is the clock at the
    // moment the model is built.
    d.hora = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    // Selects which price lines are loaded: those of weight type M for a dead-weight order,
    // otherwise those of type V.
    const bool pesoMorto = ordem.value(0, 7).toInt() == 1;
    const bool funruralLivre = ordem.value(0, 8).toInt() != 0;
    d.porIdade = ordem.value(0, 9).toInt() == 1;
    d.vencimento = ordem.value(0, 10).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // An order free of funrural gets rate 0 here, and the settlement rates are skipped further
    // down as well. Both are needed for the deduction to come out as zero.
    const double aliquota = funruralLivre ? 0 : AliquotaFunruralOrdem(o.ordem);
    // The contract's base value: 0 when any of its parts is missing.
    double base = 0;
    // With a base of 300, a 2 % funrural increase and a term adjustment of 1.5, type V adds money:
    // 300 + 6 + 1.5 = 307.5. Any other type, a null one included, reads the adjustment as a
    // percentage of the unincreased base: 300 + 6 + 4.5 = 310.5.
    if (!ordem.isNull(0, 11) && !ordem.isNull(0, 12) && !ordem.isNull(0, 13)) {
        const double vbm = ordem.value(0, 11).toDouble();
        const double ajuste = ordem.value(0, 13).toDouble();
        base = vbm + vbm * ordem.value(0, 12).toDouble() / 100 +
               (ordem.value(0, 14).toString().trimmed() == QLatin1String("V") ? ajuste : vbm * ajuste / 100);
    }
    const QString cifra = ordem.value(0, 15).toString();
    // Kilograms per purchase unit: 15 for the arroba, 1 when the company buys by the kilogram. It
    // affects just valorUnidade; the printed values divide by 15 in either case.
    const double porUnidade = ordem.value(0, 16).toString().trimmed() == QLatin1String("@") ? 15 : 1;
    // Prints an amount the way it was entered, as money with the currency sign in front or as a
    // percentage, so the contract shows the agreed term and not its converted value.
    const auto comUnidade = [&](double v, bool valor) {
        return valor ? cifra + QLatin1Char(' ') + numero(v, 2) : numero(v, 2) + u(" %");
    };

    db::Params pl = p;
    pl.set(QStringLiteral("TIPO_PESO"), pesoMorto ? QStringLiteral("M") : QStringLiteral("V"), db::FieldType::String);
    pl.set(QStringLiteral("FILTRA_LOTE_ABATE"), (o.filtraLote && !layoutC) ? 1 : 0, db::FieldType::Integer);
    // Batches outside the selection are returned too, flagged in a column, because the quality
    // summary needs them. The outer joins keep lines without a classification, typing, quality or
    // age. Sorting by batch id first matters later: it fixes the order of the receipts and makes
    // the first batch of a group its lowest. The numbers 4 and 8 in ORDER BY count columns from
    // one, so they are the species and quality descriptions.
    const db::Result linhas = banco.execute(
        u("SELECT P.ID_LOTE_ABATE, L.NUMERO_LOTE, NVL(L.SEQUENCIA, 0), EGP.DESCRICAO, C.DESCRICAO,\n"
          "       NVL(C.DESCONTO, 0), T.DESCRICAO, Q.DESCRICAO, I.DESCRICAO, NVL(P.QUANTIDADE, 0), NVL(P.PESO_LIQUIDO, 0),\n"
          "       NVL(P.VALOR_UNITARIO, 0), NVL(T.GRAXARIA, 0),\n"
          "       CASE WHEN L.ID_LOTE_ABATE IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 1) THEN 1 ELSE 0 END,\n"
          "       DA.SIGLA, LA.DESCRICAO, NVL(P.VALOR_BONUS_DESCONTO, 0), P.TIPO_VALOR, NVL(P.ACRESCIMO_HABILITACAO, 0),\n"
          "       P.TP_ACRESCIMO_HABILITACAO, C.TIPO_DESCONTO,\n"
          "       NVL(TRELM_PEC.PKG_CLASSIFICACAO_PESAGEM.VALOR_DESCONTO_POR_INDICE(C.ID_CLASSIFICACAO_PESAGEM, O.CODIGO_INDICE), 0),\n"
          "       NVL(T.DESCONTO, 0)\n"
          "  FROM TRELM_PEC.LOTE_ABATE_PRECO P\n"
          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE\n"
          "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
          "  LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM\n"
          "  LEFT JOIN TRELM_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = P.ID_DESTINO_ABATE\n"
          "  LEFT JOIN TRELM_PEC.LINHA_ABATE LA ON LA.ID_LINHA_ABATE = P.ID_LINHA_ABATE\n"
          "  LEFT JOIN TRELM_PEC.ESPECIE_GADO EGP ON EGP.ID_ESPECIE_GADO = P.ESPECIE_PAUTA\n"
          "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO\n"
          "  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA\n"
          "  LEFT JOIN TRELM_PEC.IDADE I ON I.ID_IDADE = P.ID_IDADE\n"
          " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND P.TIPO_PESO = :TIPO_PESO\n"
          " ORDER BY L.ID_LOTE_ABATE, 4, C.PESO_INICIAL DESC, 8, P.ID_LOTE_ABATE_PRECO"),
        pl, QStringLiteral("Q_RelatorioB"));

    // Every line of the order feeds the quality summary; the report's own lines are those of the
    // selected batches, rendering typings only when asked.
    std::vector<LinhaBruta> todas, escolhidas;
    for (int i = 0; i < linhas.rowCount(); ++i) {
        LinhaBruta b;
        b.lote = linhas.value(i, 0).toLongLong();
        b.numeroLote = linhas.value(i, 1).toInt();
        b.sequencia = linhas.value(i, 2).toInt();
        LinhaAcertoB& l = b.l;
        l.especie = linhas.value(i, 3).toString();
        l.classificacao = linhas.value(i, 4).toString();
        // Kept as a number next to the printed text because the contract branch may use it as the
        // weight band's percentage.
        const double desconto = linhas.value(i, 5).toDouble();
        l.descontoClasse = desconto == 0 ? QString() : numero(desconto, 0) + u(" %");
        l.tipificacao = linhas.value(i, 6).toString();
        l.qualidade = linhas.value(i, 7).toString();
        l.idade = linhas.value(i, 8).toString();
        l.quantidade = linhas.value(i, 9).toDouble();
        l.liquido = linhas.value(i, 10).toDouble();
        // The four-decimal price is for display; the line values below multiply the price as read
        // from the database.
        l.valorUnitario = ArredondaAcerto(linhas.value(i, 11).toDouble(), 4);
        l.arrobas = ArredondaAcerto(l.liquido / 15, 2);
        l.arrobasCabeca = l.quantidade > 0 ? ArredondaAcerto(l.liquido / 15 / l.quantidade, 2) : 0;
        // Computed from the kilograms and not from the rounded arrobas. For 250 kg at 300 this
        // gives 5000, whereas the printed 16.67 arrobas would give 5001.
        l.valor = ArredondaAcerto(l.liquido / 15 * linhas.value(i, 11).toDouble(), 4);
        // The same product by purchase unit: equal to the line value when the company buys by the
        // arroba, and the full kilograms times the price when it buys by the kilogram.
        b.valorUnidade = ArredondaAcerto(l.liquido / porUnidade * linhas.value(i, 11).toDouble(), 4);
        b.graxaria = linhas.value(i, 12).toInt() == 1;
        // The contract variant derives the price from the order's base and the line's terms, then
        // replaces the unit price and both values computed above. Code that needs the stored price
        // must read it before this point.
        if (contrato) {
            l.habilitacao = linhas.value(i, 14).toString();
            l.linhaAbate = linhas.value(i, 15).toString();
            l.base = base;
            // Type V means money, and anything else a percentage of the base, so 2 on a base of
            // 300 becomes 6. The qualification increase below follows the same rule with its own
            // type column.
            const bool bonusValor = linhas.value(i, 17).toString().trimmed() == QLatin1String("V");
            const double bonus = linhas.value(i, 16).toDouble();
            l.bonus = bonusValor ? bonus : base * bonus / 100;
            l.bonusTexto = comUnidade(bonus, bonusValor);
            const bool acrescimoValor = linhas.value(i, 19).toString().trimmed() == QLatin1String("V");
            const double acrescimo = linhas.value(i, 18).toDouble();
            l.acrescimo = acrescimoValor ? acrescimo : base * acrescimo / 100;
            l.acrescimoTexto = comUnidade(acrescimo, acrescimoValor);
            l.negociado = ArredondaAcerto(base + l.bonus + l.acrescimo, 2);
            // The weight band's discount has two sources: the classification's percentage for type
            // P, otherwise an amount the database gives for the order's currency index.
            const bool faixaPercentual = linhas.value(i, 20).toString().trimmed() == QLatin1String("P");
            const double faixa = faixaPercentual ? desconto : linhas.value(i, 21).toDouble();
            // The currency sign is cut to five characters here, which limits its share of a column
            // 16 wide.
            l.faixaTexto = faixaPercentual ? numero(faixa, 2) + u(" %") : cifra.left(5) + QLatin1Char(' ') + numero(faixa, 2);
            l.descontoDestino = linhas.value(i, 22).toDouble();
            // Both deductions are taken from the negotiated price, not one after the other. With
            // 309 negotiated, a 5 % band and a 2 % destination discount, the result is 309 - 15.45
            // - 6.18 = 287.37. A band given as money is subtracted as it stands.
            l.valorAcerto = ArredondaAcerto(l.negociado - (faixaPercentual ? l.negociado * faixa / 100 : faixa) -
                                          l.negociado * l.descontoDestino / 100,
                                      2);
            // From here the line carries the contract price, so the group totals, the averages and
            // the funrural base all follow it.
            l.valorUnitario = l.valorAcerto;
            l.valor = ArredondaAcerto(l.liquido / 15 * l.valorAcerto, 4);
            b.valorUnidade = ArredondaAcerto(l.liquido / porUnidade * l.valorAcerto, 4);
        }
        todas.push_back(b);
        // The invoice-comparison layout ignores the batch filter and takes the whole order.
        const bool selecionado = !(o.filtraLote && !layoutC) || linhas.value(i, 13).toInt() == 1;
        if (selecionado && (!b.graxaria || o.graxaria))
            escolhidas.push_back(b);
    }

    // Settled batches: the settlement's rate on the batch's lines; FUNDESA per head.
    const db::Result acertos = banco.execute(
        u("SELECT AL.ID_LOTE_ABATE, NVL(A.ALIQUOTA_FUNRURAL, 0), NVL(A.VALOR_FUNRURAL, 0), NVL(A.VALOR_CABECA_FUNDESA, 0),\n"
          "       NVL(A.ALIQUOTA_FUNDEPEC, 0), NVL(A.ALIQUOTA_FUNDEINFRA, 0), A.ID_ACERTO\n"
          "  FROM TRELM_PEC.ACERTO A JOIN TRELM_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO\n"
          " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND NVL(A.CANCELADO, 0) = 0"),
        p, QStringLiteral("Q_AcertoLoteRelatorio"));
    // Keyed by batch and read when the receipts are closed. A batch missing from taxaLote falls
    // back to the order's rate, and one missing from fundesaCabeca counts as zero per head.
    std::map<qlonglong, double> taxaLote, fundesaCabeca;
    std::map<qlonglong, std::pair<double, double>> taxasAcerto;
    for (int i = 0; i < acertos.rowCount(); ++i) {
        const qlonglong lote = acertos.value(i, 0).toLongLong();
        // A rate is recorded just when its settlement holds a positive funrural amount. A batch
        // whose settlement has none therefore uses the order's rate, which is zero for an order
        // free of funrural.
        if (acertos.value(i, 2).toDouble() > 0 && !funruralLivre)
            taxaLote[lote] = acertos.value(i, 1).toDouble();
        fundesaCabeca[lote] = acertos.value(i, 3).toDouble();
        // A settlement covering several batches comes back once per batch; the repeated rows write
        // the same pair of rates under the same key.
        taxasAcerto[acertos.value(i, 6).toLongLong()] = {acertos.value(i, 4).toDouble(), acertos.value(i, 5).toDouble()};
    }

    // FUNDEPEC and FUNDEINFRA of the order, from its settlements' invoice species items.
    db::Params pu = p;
    pu.set(QStringLiteral("UF"), d.uf, db::FieldType::String);
    // Each item yields two candidate bases, its own list price times the heads and the state's
    // highest list price times the heads. The quantity stands in when the head count is null.
    // Invoices in status C or R are left out, and the NVL keeps those whose status is null.
    const db::Result itens = banco.execute(
        u("SELECT N.ID_ACERTO, NVL(I.VALOR_PAUTA, 0) * NVL(I.QUANTIDADE_CABECAS, NVL(I.QUANTIDADE, 0)),\n"
          "       NVL((SELECT MAX(PA.VALOR) FROM TRELM_PEC.PAUTA_COMPRA_GADO PA\n"
          "             WHERE PA.UF = :UF AND PA.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO), 0)\n"
          "       * NVL(I.QUANTIDADE_CABECAS, NVL(I.QUANTIDADE, 0))\n"
          "  FROM (") + SqlNotasAcerto() + u(") N\n"
          "  JOIN TRELM_PEC.ITEM_ESPECIE_NOTA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
          "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
          " WHERE NVL(NE.SITUACAO, ' ') NOT IN ('C', 'R')"),
        pu, QStringLiteral("Q_ItensEspecieAcerto"));
    std::map<qlonglong, std::pair<double, double>> pautaAcerto;
    for (int i = 0; i < itens.rowCount(); ++i) {
        // The map creates a zero pair on first access, so items of one settlement add up without a
        // separate first case.
        auto& [proprio, estado] = pautaAcerto[itens.value(i, 0).toLongLong()];
        proprio += itens.value(i, 1).toDouble();
        estado += itens.value(i, 2).toDouble();
    }
    // The choice between the two bases is made per settlement, not per item: the state's list
    // counts when the invoices' own total is exactly zero. With an own total of 0, a state total
    // of 10000 and a rate of 0.5, the levy is 50.00. Rounding each settlement before adding keeps
    // the order's levy equal to the sum of its settlements' levies.
    for (const auto& [id, valores] : pautaAcerto) {
        const double valor = valores.first != 0 ? valores.first : valores.second;
        d.fundepec += ArredondaAcerto(valor * taxasAcerto[id].first / 100, 2);
        d.fundeinfra += ArredondaAcerto(valor * taxasAcerto[id].second / 100, 2);
    }
    d.fundepec = ArredondaAcerto(d.fundepec, 2);
    d.fundeinfra = ArredondaAcerto(d.fundeinfra, 2);

    // The typed advance replaces the settlements' amount and is not added to it, even when it is
    // zero.
    if (o.informaAdto) {
        d.adiantamento = ArredondaAcerto(o.valorAdiantamento, 2);
    } else {
        d.adiantamento = AdiantamentoAcertos(o.ordem);
    }

    // Groups: one per batch sequence, or a single one (sequence 0) for a single receipt.
    double somaValor = 0, somaLiquido = 0, somaQuantidade = 0;
    // The linear search keeps receipts in the order their first line appears. Batches that share a
    // sequence land in one receipt, which keeps the batch number of the first one as its label.
    for (const LinhaBruta& b : escolhidas) {
        const int sequencia = o.reciboUnico ? 0 : b.sequencia;
        auto g = std::find_if(d.grupos.begin(), d.grupos.end(), [&](const GrupoAcertoB& x) { return x.sequencia == sequencia; });
        if (g == d.grupos.end()) {
            GrupoAcertoB novo;
            novo.sequencia = sequencia;
            novo.lote = o.reciboUnico ? QString::number(b.numeroLote)
                                      : QString::number(b.numeroLote) + u(" / ") + QString::number(b.sequencia);
            d.grupos.push_back(novo);
            // The search left g at the end, so it has to be moved to the group just added before
            // the line is booked on it.
            g = std::prev(d.grupos.end());
        }
        // Lists each batch once, in the order of the query, so the front entry is the group's
        // lowest batch. The fetus weighings and the remarks are later read from that entry.
        if (std::find(g->lotes.begin(), g->lotes.end(), b.lote) == g->lotes.end())
            g->lotes.push_back(b.lote);
        g->linhas.push_back(b.l);
        g->quantidade += b.l.quantidade;
        g->liquido += b.l.liquido;
        // Adds the rounded arrobas of the lines, so the total agrees with the printed column; the
        // averages per head are taken from the kilograms instead.
        g->arrobas += b.l.arrobas;
        g->valor += b.l.valor;
        somaValor += b.l.valor;
        somaLiquido += b.l.liquido;
        somaQuantidade += b.l.quantidade;
    }
    d.totalGeral = ArredondaAcerto(somaValor, 4);
    // Averages weighted by arrobas over all chosen lines: 10 arrobas at 300 and 30 at 320 give
    // 315, not 310. They belong to the whole report, so each receipt's total row prints the same
    // four figures. Without arrobas the means are left unassigned, which avoids a division by
    // zero.
    if (contrato) {
        double arrobas = 0, sb = 0, sbo = 0, sa = 0, sn = 0;
        for (const LinhaBruta& b : escolhidas) {
            arrobas += b.l.arrobas;
            sb += b.l.arrobas * b.l.base;
            sbo += b.l.arrobas * b.l.bonus;
            sa += b.l.arrobas * b.l.acrescimo;
            sn += b.l.arrobas * b.l.negociado;
        }
        if (arrobas > 0) {
            d.mediaBase = ArredondaAcerto(sb / arrobas, 2);
            d.mediaBonus = ArredondaAcerto(sbo / arrobas, 2);
            d.mediaAcrescimo = ArredondaAcerto(sa / arrobas, 2);
            d.mediaNegociado = ArredondaAcerto(sn / arrobas, 2);
        }
    }
    d.mediaArrobaCabeca = somaQuantidade > 0 ? ArredondaAcerto(somaLiquido / somaQuantidade / 15, 2) : 0;
    // Price per arroba weighted by weight: a total of 5000 over 250 kg gives 300. No weight gives
    // 0.
    d.valorUnitarioMedio = somaLiquido > 0 ? ArredondaAcerto(somaValor / (somaLiquido / 15), 4) : 0;

    // The order's slaughter registrations by batch sequence and age band, youngest band first.
    const db::Result registros = banco.execute(
        u("SELECT NVL(L.SEQUENCIA, 0), R.ID_IDADE, I.DESCRICAO, COUNT(*), SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0))\n"
          "  FROM TRELM_PEC.REGISTRO_ABATE R\n"
          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
          "  LEFT JOIN TRELM_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n"
          "  LEFT JOIN TRELM_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE\n"
          " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
          " GROUP BY NVL(L.SEQUENCIA, 0), R.ID_IDADE, I.DESCRICAO, I.MES_INICIAL\n"
          " ORDER BY I.MES_INICIAL, R.ID_IDADE, 1"),
        p, QStringLiteral("Q_ResumoIdade"));

    for (GrupoAcertoB& g : d.grupos) {
        g.valor = ArredondaAcerto(g.valor, 4);
        g.arrobasCabeca = g.quantidade > 0 ? ArredondaAcerto(g.liquido / 15 / g.quantidade, 2) : 0;
        g.valorUnitario = g.liquido > 0 ? ArredondaAcerto(g.valor / (g.liquido / 15), 4) : 0;
        // Funrural is worked out batch by batch because batches of one receipt can come from
        // settlements with different rates.
        for (qlonglong lote : g.lotes) {
            double valorLote = 0, valorUnidadeLote = 0, cabecas = 0;
            for (const LinhaBruta& b : escolhidas)
                if (b.lote == lote) {
                    valorLote += b.l.valor;
                    valorUnidadeLote += b.valorUnidade;
                    cabecas += b.l.quantidade;
                }
            const auto taxa = taxaLote.find(lote);
            // A settled batch is charged on its value by purchase unit at the settlement's rate,
            // the others on the printed value at the order's rate. With a value of 5000 and a rate
            // of 1.5, either path gives 75.00.
            g.funrural += taxa != taxaLote.end() ? ArredondaAcerto(valorUnidadeLote * taxa->second / 100, 2)
                                                 : ArredondaAcerto(valorLote * aliquota / 100, 2);
            // Looking up an unsettled batch inserts a zero, so it adds nothing to the levy.
            g.fundesa += ArredondaAcerto(cabecas * fundesaCabeca[lote], 2);
        }
        g.funrural = ArredondaAcerto(g.funrural, 2);
        g.fundesa = ArredondaAcerto(g.fundesa, 2);
        // The advance, Fundepec and Fundeinfra are amounts of the whole order, so the first
        // receipt alone bears them. Booked on every receipt, an advance of 1000 over two receipts
        // would be deducted twice.
        if (&g == &d.grupos.front()) {
            g.adiantamento = d.adiantamento;
            g.fundepec = d.fundepec;
            g.fundeinfra = d.fundeinfra;
        }
        // For a value of 5000, funrural of 75 and an advance of 1000 with no other levies, the net
        // is 3925. It can go negative when the deductions exceed the receipt's value.
        g.valorLiquido = ArredondaAcerto(g.valor - g.funrural - g.fundepec - g.fundesa - g.adiantamento - g.fundeinfra, 2);
        g.fetos = PesagensFeto(g.lotes.front());

        // Quality summary over every batch of the order (or the group's batch), rendering left out.
        std::map<QString, ResumoQualidadeB> porQualidade;
        // The map sorts by name, so this list remembers the order in which the qualities appeared,
        // and the summary prints in that order.
        std::vector<QString> ordemQualidade;
        double total = 0;
        for (const LinhaBruta& b : todas) {
            // Sequence 0 takes in the whole order; any other sequence takes its own batches.
            if (b.graxaria || (g.sequencia != 0 && b.sequencia != g.sequencia))
                continue;
            if (!porQualidade.count(b.l.qualidade))
                ordemQualidade.push_back(b.l.qualidade);
            ResumoQualidadeB& r = porQualidade[b.l.qualidade];
            r.qualidade = b.l.qualidade;
            r.quantidade += b.l.quantidade;
            r.liquido += b.l.liquido;
            total += b.l.quantidade;
        }
        for (const QString& q : ordemQualidade) {
            ResumoQualidadeB r = porQualidade[q];
            // Whole percentages rounded one by one, so they need not add up to 100: three
            // qualities with equal heads print 33 each.
            r.percentual = total > 0 ? std::round(r.quantidade / total * 100) : 0;
            r.media = r.quantidade > 0 ? ArredondaAcerto(r.liquido / r.quantidade, 2) : 0;
            r.mediaArroba = r.quantidade > 0 ? ArredondaAcerto(r.liquido / 15 / r.quantidade, 2) : 0;
            g.qualidades.push_back(r);
        }
        // Age summary over the same batches (sequence 0: all of the order's), registrations
        // without an age band forming one line of their own.
        std::vector<QString> faixas;  // the age band id of each summary line
        // The entries of faixas and g.idades run in parallel, so both must grow together. Bands
        // are matched by id, which keeps two bands with the same description apart, and rows of
        // one band from several sequences merge when the receipt covers the whole order.
        for (int i = 0; i < registros.rowCount(); ++i) {
            if (g.sequencia != 0 && registros.value(i, 0).toInt() != g.sequencia)
                continue;
            const QString faixa = registros.isNull(i, 1) ? QString() : registros.value(i, 1).toString();
            const auto f = std::find(faixas.begin(), faixas.end(), faixa);
            if (f == faixas.end()) {
                faixas.push_back(faixa);
                g.idades.push_back(ResumoIdadeB{registros.value(i, 2).toString()});
            }
            // The position is searched again because the push_back above can invalidate the
            // earlier iterator.
            ResumoIdadeB& r = g.idades[std::size_t(std::distance(faixas.begin(), std::find(faixas.begin(), faixas.end(), faixa)))];
            r.quantidade += registros.value(i, 3).toDouble();
            r.liquido += registros.value(i, 4).toDouble();
        }
        for (ResumoIdadeB& r : g.idades) {
            r.media = r.quantidade > 0 ? ArredondaAcerto(r.liquido / r.quantidade, 2) : 0;
            r.mediaArroba = r.quantidade > 0 ? ArredondaAcerto(r.liquido / 15 / r.quantidade, 2) : 0;
        }
        db::Params pg;
        // A receipt over several batches prints the remarks of its lowest batch alone.
        pg.set(QStringLiteral("ID_LOTE_ABATE"), g.lotes.front(), db::FieldType::Integer);
        const db::Result obs = banco.execute(u("SELECT OBSERVACOES_ACERTO FROM TRELM_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"),
                                             pg, QStringLiteral("Q_ObservacaoLote"));
        g.observacoes = obs.rowCount() ? obs.value(0, 0).toString() : QString();
    }

    // The invoices are summed for the whole order, which matches a total taken without the batch
    // filter.
    if (layoutC) {
        const db::Result notas = banco.execute(
            u("SELECT TRELM_PEC.PKG_NOTA_FISCAL_PRODUTOR.CONCATENA_NOTA_PRODUTOR(:ID_ORDEM_COMPRA_GADO),\n"
              "       (SELECT NVL(SUM(VALOR_TOTAL), 0) FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR\n"
              "         WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO) FROM DUAL"),
            p, QStringLiteral("Q_NotasProdutor"));
        d.notasRecebidas = notas.value(0, 0).toString();
        d.valorNotas = notas.value(0, 1).toDouble();
        d.valorNotasTexto = FormataValorNotas(d.valorNotas);
        // The difference is printed without a sign and the suffix tells its direction. A total of
        // 12000 against invoices of 10000 gives "2.000,00 (Complemento)", the reverse gives
        // "2.000,00 (Devolução)", and equal amounts print as a complement of zero.
        d.complemento = d.totalGeral >= d.valorNotas
                            ? FormataValorNotas(d.totalGeral - d.valorNotas) + u(" (Complemento)")
                            : FormataValorNotas(d.valorNotas - d.totalGeral) + u(" (Devolução)");
    }
    return d;
}

// Every receipt line, whatever its look, becomes one row of SEQUENCIA, TIPO and numbered text
// values. The engine runs the detail bands over the rows, and a band hides itself when TIPO is not
// its own. A new kind of line therefore needs both a row added here and a band with the same type
// name.
report::BandReport RelatorioB(const DadosAcertoB& d, const QImage& logo)
{
    using report::Element;
    report::BandReport r;
    r.title = QStringLiteral("Acerto");
    r.setup = report::PageSetup::a4();
    if (d.contrato)
        r.setup.orientation = report::Orientation::Landscape;
    // Must match the right edge of the last column in the table below: 246 + 31 = 277 for the
    // contract, 168 + 22 = 190 otherwise.
    const double largura = d.contrato ? 277 : 190;
    report::FontSpec normal;
    normal.pointSize = d.contrato ? 7 : 8;
    report::FontSpec negrito = normal;
    negrito.bold = true;
    report::FontSpec titulo = negrito;
    titulo.pointSize = 14;

    // Each receipt is a run of printed rows of a few kinds; the receipts group by sequence and
    // each starts a page.
    constexpr int kValores = 20;
    QStringList campos{QStringLiteral("SEQUENCIA"), QStringLiteral("TIPO")};
    for (int c = 0; c < kValores; ++c)
        campos << QStringLiteral("C%1").arg(c);
    auto dados = std::make_shared<report::TableData>(campos);
    // Pads short rows with empty text up to the fixed width, so every row fits the same field
    // list.
    const auto linha = [&](int sequencia, const char* tipo, const QStringList& valores) {
        std::vector<QVariant> row{sequencia, QString::fromLatin1(tipo)};
        for (int c = 0; c < kValores; ++c)
            row.push_back(c < valores.size() ? valores[c] : QString());
        dados->addRow(std::move(row));
    };
    for (const GrupoAcertoB& g : d.grupos) {
        const int s = g.sequencia;
        // Rows print in the order they are added. The "cab" row must come first, since the column
        // headings also appear on it.
        linha(s, "cab", {d.ordem, g.lote, d.assessor, d.pecuarista, d.propriedade, d.cidade, d.uf, d.data, d.hora});
        // The position of a value is its column index, so these lists must keep the order of the
        // column table further down. The age value stays in its place even when that column is not
        // printed.
        for (const LinhaAcertoB& l : g.linhas)
            if (d.contrato)
                linha(s, "lin", {l.especie, l.classificacao, l.tipificacao, l.qualidade, l.idade, l.habilitacao, l.linhaAbate,
                                 numero(l.quantidade, 0), numero(l.liquido, 2), numero(l.arrobas, 2), numero(l.arrobasCabeca, 2),
                                 numero(l.base, 2), l.bonusTexto, l.acrescimoTexto, numero(l.negociado, 2), l.faixaTexto,
                                 numero(l.descontoDestino, 2) + u(" %"), numero(l.valorAcerto, 2), numero(l.valor, 2)});
            else
                linha(s, "lin", {l.especie, l.classificacao, l.descontoClasse, l.tipificacao, l.qualidade, l.idade,
                                 numero(l.quantidade, 0), numero(l.liquido, 2), numero(l.arrobas, 2), numero(l.arrobasCabeca, 2),
                                 numero(l.valorUnitario, 4), numero(l.valor, 2)});
        // The first value falls under the head count column, not under the first column. The two
        // empty strings hold the places of the weight band and destination discounts, so that the
        // unit price and the value land under the last two columns.
        if (d.contrato)
            linha(s, "tot", {numero(g.quantidade, 0), numero(g.liquido, 2), numero(g.arrobas, 2), numero(g.arrobasCabeca, 2),
                             numero(d.mediaBase, 2), numero(d.mediaBonus, 2), numero(d.mediaAcrescimo, 2),
                             numero(d.mediaNegociado, 2), QString(), QString(), numero(g.valorUnitario, 4), numero(g.valor, 2)});
        else
            linha(s, "tot", {numero(g.quantidade, 0), numero(g.liquido, 2), numero(g.arrobas, 2), numero(g.arrobasCabeca, 2),
                             numero(g.valorUnitario, 4), numero(g.valor, 2)});
        if (d.layoutC) {
            linha(s, "par", {u("Notas Recebidas: "), d.notasRecebidas});
            linha(s, "par", {u("Valor Notas Recebidas: "), d.valorNotasTexto});
            linha(s, "par", {u("Complemento / Devolução: "), d.complemento});
        }
        // The section is left out when there are no weighings. Its closing line reuses the bold
        // heading type to print the totals, and the tare has none.
        if (!g.fetos.empty()) {
            linha(s, "sec", {u("Pesagem Feto")});
            linha(s, "fh", {u("Sequência Carcaça"), u("Peso Líquido"), u("Tara"), u("Peso Bruto")});
            double liquido = 0, bruto = 0;
            for (const PesagemFetoAcerto& f : g.fetos) {
                linha(s, "feto", {f.sequencia, numero(f.liquido, 3), numero(f.tara, 3), numero(f.bruto, 3)});
                liquido += f.liquido;
                bruto += f.bruto;
            }
            linha(s, "fh", {QString(), numero(liquido, 3), QString(), numero(bruto, 3)});
        }
        linha(s, "par", {QStringLiteral("Adiantamento"), numero(g.adiantamento, 2)});
        linha(s, "par", {QStringLiteral("Funrural:"), numero(g.funrural, 2)});
        linha(s, "par", {g.fundesa > 0 ? QStringLiteral("Fundesa") : QStringLiteral("FundePec:"),
                         numero(g.fundesa > 0 ? g.fundesa : g.fundepec, 2)});
        linha(s, "par", {QStringLiteral("FundeInfra"), numero(g.fundeinfra, 2)});
        linha(s, "par", {u("Valor Líquido:"), numero(g.valorLiquido, 2)});
        linha(s, "sec", {u("Resumo por Acabamento de Carcaça")});
        linha(s, "fh", {u("Qualidade"), u("Qtde."), u("%"), u("Líquido"), u("Média kg"), u("Média @")});
        // Reuses the fetus row type, whose six plain cells have the same positions as the headings
        // above them.
        for (const ResumoQualidadeB& q : g.qualidades)
            linha(s, "feto", {q.qualidade, numero(q.quantidade, 0), numero(q.percentual, 0), numero(q.liquido, 2),
                              numero(q.media, 2), numero(q.mediaArroba, 2)});
        linha(s, "sec", {u("Resumo por Idade do Animal")});
        linha(s, "fh", {u("Idade"), u("Qtde."), u("Líquido"), u("Média kg"), u("Média @")});
        for (const ResumoIdadeB& a : g.idades)
            linha(s, "feto", {a.idade, numero(a.quantidade, 0), numero(a.liquido, 2), numero(a.media, 2), numero(a.mediaArroba, 2)});
        linha(s, "txt", {u("Vencimento:"), d.vencimento});
        linha(s, "txt", {u("Observações:"), g.observacoes});
    }
    // The report holds a bare pointer to the rows, and the empty callback below is their remaining
    // owner once this function returns. Replacing that callback without another owner would leave
    // the pointer dangling.
    r.data = dados.get();
    r.beforePrint = [dados] {}; // keeps the rows alive as long as the report

    struct Coluna {
        const char* titulo;
        double x, largura;
    };
    // Each column starts where the one before it ends, so changing a width means moving the
    // columns to its right.
    const std::vector<Coluna> colunas =
        d.contrato ? std::vector<Coluna>{{"Espécie", 0, 16},          {"Faixa de Pesagem", 16, 18}, {"Destino", 34, 15},
                                         {"Qualidade", 49, 13},       {"Idade", 62, 11},            {"Habilitação", 73, 12},
                                         {"Classificação", 85, 15},   {"Qtde.", 100, 8},            {"Líquido", 108, 14},
                                         {"@ Total", 122, 12},        {"@ Média", 134, 10},         {"Valor Base", 144, 13},
                                         {"Bônus/Desconto", 157, 16}, {"(+) Habilitação", 173, 16}, {"Negociado", 189, 13},
                                         {"(-) Faixa Peso", 202, 16}, {"(-) Destino", 218, 14},     {"Valor Acerto", 232, 14},
                                         {"Valor Total", 246, 31}}
                   : std::vector<Coluna>{{"Espécie", 0, 20},      {"Classificação", 20, 20}, {"Desc.", 40, 9},
                                         {"Tipificação", 49, 20}, {"Qualidade", 69, 16},     {"Idade", 85, 14},
                                         {"Qtde.", 99, 10},       {"Líquido", 109, 17},      {"@ Total", 126, 15},
                                         {"@ Média", 141, 12},    {"Unitário", 153, 15},     {"Total", 168, 22}};
    // Index of the age column. It is skipped in headings and lines when the report is not by age,
    // and since the other columns keep their positions, a gap stays there.
    const int colunaIdade = d.contrato ? 4 : 5;
    // First column that carries a total. Together with the count below it must end at the last
    // column: 7 + 12 = 19 for the contract and 6 + 6 = 12 otherwise.
    const int primeiraTotal = d.contrato ? 7 : 6;
    const int totais = d.contrato ? 12 : 6;
    const bool porIdade = d.porIdade;
    // A band printed only for rows of its kind, its labels filled from the row's values.
    const auto banda = [&](const char* tipo, double altura) -> report::Band& {
        report::Band& b = r.details.emplace_back();
        b.height = altura;
        const QString t = QString::fromLatin1(tipo);
        // The type name is captured by value because the callback runs after this function has
        // returned.
        b.beforePrint = [t](report::BandContext& ctx) {
            if (ctx.value(QStringLiteral("TIPO")).toString() != t) {
                ctx.setBandVisible(false);
                return;
            }
            for (int c = 0; c < kValores; ++c)
                ctx.setText(t + QStringLiteral("_C%1").arg(c), ctx.value(QStringLiteral("C%1").arg(c)).toString());
        };
        return b;
    };
    const auto campo = [&](report::Band& b, const char* tipo, int c, const QRectF& ret, const report::FontSpec& f) {
        // The label is created empty under the name the band's callback fills, type plus "_C" plus
        // index; a different name would stay blank.
        b.add(Element::label(QString::fromLatin1(tipo) + QStringLiteral("_C%1").arg(c), ret, QString(), f));
    };

    // A change of sequence starts a new page. The rows of a receipt are added together and a
    // sequence has a single group, so no receipt is split by this.
    report::Group grupo;
    grupo.keyField = QStringLiteral("SEQUENCIA");
    grupo.newPage = true;
    r.groups.push_back(grupo);

    report::Band& cab = banda("cab", 48);
    if (!logo.isNull())
        cab.add(Element::picture(QStringLiteral("Logo"), QRectF(0, 0, 35, 15), logo, true));
    cab.add(Element::label(QStringLiteral("Titulo"), QRectF(80, 0, 40, 8), QStringLiteral("Acerto"), titulo));
    // The captions follow the order of the values in the "cab" row, since the loop index picks
    // both.
    const std::vector<std::tuple<const char*, double, double>> rotulos{
        {"Ordem Compra:", 0, 17},       {"Lote / Sequencia:", 95, 17}, {"Assessor Pecuário:", 0, 22},
        {"Pecuarista:", 0, 27},         {"Propriedade:", 0, 32},       {"Cidade:", 0, 37},
        {"UF:", 95, 37},                {"Data:", 0, 42},              {"Hora:", 95, 42}};
    for (int c = 0; c < int(rotulos.size()); ++c) {
        const auto& [rotulo, x, y] = rotulos[c];
        cab.add(Element::label(QStringLiteral("Rcab%1").arg(c), QRectF(x, y, 30, 5), u(rotulo), negrito));
        // Values alone on their line get the width 160, up to 190. Order, city and date share
        // their line with a caption at 95, so they stop at 90.
        campo(cab, "cab", c, QRectF(x + 30, y, x == 0 && c != 0 && c != 5 && c != 7 ? 160 : 60, 5), normal);
    }
    // Added right after the header band and shown on the same "cab" row, so the headings print
    // beneath the header, once per receipt.
    report::Band& heads = r.details.emplace_back();
    heads.height = 6;
    for (int c = 0; c < int(colunas.size()); ++c)
        if (porIdade || c != colunaIdade)
            heads.add(Element::label(QStringLiteral("H") + u(colunas[c].titulo), QRectF(colunas[c].x, 0, colunas[c].largura, 5),
                                     u(colunas[c].titulo), negrito));
    heads.add(Element::hline(0, largura, 5.5));
    heads.beforePrint = [](report::BandContext& ctx) { ctx.setBandVisible(ctx.value(QStringLiteral("TIPO")).toString() == u("cab")); };

    report::Band& lin = banda("lin", 4.5);
    for (int c = 0; c < int(colunas.size()); ++c)
        if (porIdade || c != colunaIdade)
            campo(lin, "lin", c, QRectF(colunas[c].x, 0, colunas[c].largura, 4.5), normal);
    report::Band& tot = banda("tot", 8);
    tot.add(Element::hline(0, largura, 0.5));
    // Total cells borrow the position and width of the columns they sum, so they follow any change
    // to the table.
    for (int c = 0; c < totais; ++c)
        campo(tot, "tot", c, QRectF(colunas[primeiraTotal + c].x, 1, colunas[primeiraTotal + c].largura, 5), negrito);
    report::Band& par = banda("par", 5);
    // Placed from the right edge, so the amounts end at the page width in both orientations.
    campo(par, "par", 0, QRectF(largura - 80, 0, 45, 5), negrito);
    campo(par, "par", 1, QRectF(largura - 35, 0, 35, 5), normal);
    report::Band& sec = banda("sec", 7);
    campo(sec, "sec", 0, QRectF(0, 2, 100, 5), negrito);
    report::Band& fh = banda("fh", 5);
    report::Band& feto = banda("feto", 4.5);
    // Heading and detail cells share one grid of six columns 25 wide, used by the fetus weighings
    // and both summaries. A seventh value would not be printed.
    for (int c = 0; c < 6; ++c) {
        campo(fh, "fh", c, QRectF(c * 25, 0, 25, 5), negrito);
        campo(feto, "feto", c, QRectF(c * 25, 0, 25, 4.5), normal);
    }
    report::Band& txt = banda("txt", 5);
    // This band carries the free-text remarks and is the one marked to stretch.
    txt.stretch = true;
    campo(txt, "txt", 0, QRectF(0, 0, 25, 5), negrito);
    campo(txt, "txt", 1, QRectF(25, 0, largura - 25, 5), normal);

    report::Band& rod = r.pageFooter;
    rod.height = 6;
    rod.add(Element::label(QStringLiteral("Software"), QRectF(0, 1, 45, 4), QStringLiteral("TOLVEMAR Software"), normal));
    rod.add(Element::label(QStringLiteral("Usuario"), QRectF(50, 1, 40, 4), UsuarioAtual(), normal));
    // User and time are fixed when the report is built, so a later reprint of the same object
    // shows the original ones.
    rod.add(Element::label(QStringLiteral("Emissao"), QRectF(95, 1, 40, 4),
                           QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")), normal));
    rod.add(Element::label(QStringLiteral("Pagina"), QRectF(160, 1, 30, 4), report::pageNumberMark(), normal));
    return r;
}

} // namespace trelm::purchase_orders
