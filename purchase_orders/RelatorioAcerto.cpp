/*
 * Builds the settlement report in two stages: DadosRelatorioA reads an order and works out its
 * amounts, and RelatorioA lays out the finished data in bands without querying the order again.
 * The first stage keeps two views of the lines, merged ones for printing and unmerged ones by
 * batch for the tax calculations. BlocosRelatorioA gets both before the final total is computed,
 * because that total reads fields which are not filled in here, such as the IRRF and the bonuses.
 * Rounding goes from four decimals on the lines to cents on taxes and on the total, and its order
 * affects the result.
 */
#include "purchase_orders/RelatorioAcerto.h"
#include "purchase_orders/RelatorioAcertoBlocos.h"

#include "framework/trelm/Database1.h"
#include "platform/format/Format.h"
#include "framework/trelm/U_TRELM.h"
#include "purchase_orders/RegrasDetalhe.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace trelm::purchase_orders {

namespace {

// The accented literals are UTF-8, so they are decoded explicitly to keep captions and SQL text
// intact.
QString u(const char* s) { return QString::fromUtf8(s); }

// Binds the parameters shared by the queries below. The options become 1 or 0 because the SQL
// compares them with numbers.
db::Params parametros(const OpcoesAcerto& o)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), o.ordem, db::FieldType::Integer);
    p.set(QStringLiteral("FILTRA_LOTE_ABATE"), o.filtraLote ? 1 : 0, db::FieldType::Integer);
    p.set(QStringLiteral("GRAXARIA"), o.graxaria ? 1 : 0, db::FieldType::Integer);
    return p;
}

QString numero(double v, int casas)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

} // namespace

// The currency is recognised by its name, ignoring case and outer blanks. Any other name, or an
// order without a currency, gives the plain number with no prefix.
QString FormataTotalAcerto(double valor, const QString& moeda)
{
    // Thousands separated; two decimals at least and four at most, none for the guarani.
    const QString duas = format::formatFloat(QStringLiteral(",#0.00##"), ArredondaAcerto(valor, 4));
    if (moeda.trimmed().toUpper() == QLatin1String("DOLAR"))
        return QStringLiteral("USD ") + duas;
    // The guarani is formatted from the raw value, not from the one rounded to four decimals, so
    // that its digits are not rounded twice.
    if (moeda.trimmed().toUpper() == QLatin1String("GUARANI"))
        return QStringLiteral("GS ") + format::formatFloat(QStringLiteral(",#0"), valor);
    return duas;
}

// Reads the order, its price lines and its settlements in that order, since each step uses the one
// before: the order decides the weight type, the unit and whether funrural is due, and the lines
// give the batch values to which the settlement rates apply. The net total comes last, once the
// discounts and bonuses are known.
DadosAcertoA DadosRelatorioA(const OpcoesAcerto& o)
{
    DadosAcertoA d;
    const db::Params p = parametros(o);
    auto& banco = Database1();
    // The order, its company's settings and its currency.
    const db::Result ordem = banco.execute(
        u("SELECT O.ID_ORDEM_COMPRA_GADO, ASS.NOME, PRO.NOME, PR.DESCRICAO, CID.DESCRICAO,\n"
          "       (SELECT E.NOME FROM TRELM_MAT.ESTADO E WHERE E.UF = CID.UF),\n"
          "       NVL(O.PESO_MORTO, 0), NVL(O.FUNRURAL_LIVRE, 0), NVL(PA.IMPRIME_INSS, 0), PA.DESCRICAO_FUNRURAL,\n"
          "       NVL(PA.DIGITA_FUNRURAL_ORDEM_COMPRA, 0), UPPER(NVL(PC.UNIDADE_COMPRA, ' ')), I.DESCRICAO,\n"
          "       NVL(PC.ACERTO_POR_IDADE_ANIMAL, 0)\n") +
            SqlOrdemAcerto() +
            u("  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = O.CODIGO_INDICE\n"
              " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        p, QStringLiteral("Q_RelatorioA"));
    // Without the order row nothing more is read, and the caller gets the data in its initial
    // state with no lines.
    if (!ordem.rowCount())
        return d;
    d.ordem = ordem.value(0, 0).toString();
    d.assessor = ordem.value(0, 1).toString();
    d.pecuarista = ordem.value(0, 2).toString();
    d.propriedade = ordem.value(0, 3).toString();
    d.cidade = ordem.value(0, 4).toString();
    d.uf = ordem.value(0, 5).toString();
    const bool pesoMorto = ordem.value(0, 6).toInt() == 1;
    // Any value other than 0 frees the order from funrural. The flag then zeroes the line rates
    // and also skips the settlement's recorded amount.
    const bool funruralLivre = ordem.value(0, 7).toInt() != 0;
    d.imprimeInss = ordem.value(0, 8).toInt() == 1;
    d.descricaoFunrural = ordem.value(0, 9).toString();
    d.rotuloDespesas = ordem.value(0, 10).toInt() == 1 ? u("Descontos") : u("Despesas");
    const QString unidade = ordem.value(0, 11).toString().trimmed();
    // Both spellings of the arroba are accepted. The blank that NVL supplies is trimmed to an
    // empty text, which means the price is per kilogram.
    const bool arroba = unidade == QLatin1String("A") || unidade == QLatin1String("@");
    d.moeda = ordem.value(0, 12).toString();
    d.porIdade = ordem.value(0, 13).toInt() == 1;
    d.mostraMoeda = BuscaConfig("CODIGO_PAIS_EMPRESA").toInt() != 55;
    // This is the order's own rate; it serves the batches that have no settlement with a recorded
    // funrural.
    const double aliquota = AliquotaFunruralOrdem(o.ordem);

    // A copy takes the extra TIPO_PESO parameter, so that p stays as it is for the settlement
    // query further down, which has no such placeholder.
    db::Params pl = p;
    pl.set(QStringLiteral("TIPO_PESO"), pesoMorto ? QStringLiteral("M") : QStringLiteral("V"), db::FieldType::String);
    // With the batch filter on, the chosen batches are read from CLAUSULA_IN under CHAVE 1, so
    // those rows have to be there before this runs. A line without its own discount takes that of
    // its typification. The ordering by batch matters too: the first row decides whose rancher and
    // property head the report.
    const db::Result linhas = banco.execute(
        u("SELECT P.ID_LOTE_ABATE, EG.DESCRICAO, C.DESCRICAO, T.DESCRICAO, T.SIGLA, Q.DESCRICAO, I.DESCRICAO,\n"
          "       NVL(P.QUANTIDADE, 0), NVL(P.DESCONTO, NVL(T.DESCONTO, 0)), NVL(P.PESO, 0), NVL(P.PESO_LIQUIDO, 0),\n"
          "       NVL(P.VALOR_UNITARIO, 0), L.NUMERO_LOTE, L.DATA_INICIO, P.ESPECIE_PAUTA\n"
          "  FROM TRELM_PEC.LOTE_ABATE_PRECO P\n"
          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE\n"
          "  LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM\n"
          "  LEFT JOIN TRELM_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO\n"
          "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO\n"
          "  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA\n"
          "  LEFT JOIN TRELM_PEC.IDADE I ON I.ID_IDADE = P.ID_IDADE\n"
          " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND P.TIPO_PESO = :TIPO_PESO AND P.QUANTIDADE > 0\n"
          "   AND (:FILTRA_LOTE_ABATE = 0 OR L.ID_LOTE_ABATE IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 1))\n"
          "   AND (P.TIPO_PESO = 'V' OR :GRAXARIA = 1 OR NVL(T.GRAXARIA, 0) = 0)\n"
          // A started dead-weight batch whose pens hold no head is not part of the settlement.
          "   AND (P.TIPO_PESO = 'V' OR L.DATA_INICIO IS NULL OR NVL((SELECT SUM(LC.QUANTIDADE)\n"
          "          FROM TRELM_PEC.LOTE_ABATE_CURRAL LC WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE), 0) <> 0)\n"
          " ORDER BY L.ID_LOTE_ABATE, P.ID_LOTE_ABATE_PRECO"),
        pl, QStringLiteral("Q_RelatorioA"));

    // Lines merged when species, class, typing, quality, age, discount and unit value agree.
    std::map<qlonglong, double> valorLote;       // Σ line values of a batch
    std::map<qlonglong, double> funruralTaxa;    // Σ per-line funrural at the order's rate
    // The batches that really contributed lines. The funrural sum runs over them, and a
    // settlement's expenses count if it has at least one of them.
    std::set<qlonglong> lotes;
    // A set gives the printed batch numbers in ascending order and without repeats, though a batch
    // has several lines.
    std::set<int> numeros;
    BaseAcertoA base;
    base.ordem = o.ordem;
    // The tax blocks receive a rate of 0 for a free order, matching the sums made below.
    base.aliquota = funruralLivre ? 0 : aliquota;
    QDateTime inicio;
    for (int i = 0; i < linhas.rowCount(); ++i) {
        LinhaAcertoA l;
        const qlonglong lote = linhas.value(i, 0).toLongLong();
        l.especie = linhas.value(i, 1).toString();
        l.classificacao = linhas.value(i, 2).toString();
        l.tipificacao = linhas.value(i, 3).toString();
        l.sinal = linhas.value(i, 4).toString();
        l.qualidade = linhas.value(i, 5).toString();
        l.idade = linhas.value(i, 6).toString();
        l.quantidade = linhas.value(i, 7).toDouble();
        l.desconto = linhas.value(i, 8).toDouble();
        l.peso = linhas.value(i, 9).toDouble();
        l.pesoLiquido = linhas.value(i, 10).toDouble();
        l.valorUnitario = linhas.value(i, 11).toDouble();
        // The value is rounded on each line before merging or summing, so that the totals agree
        // with the lines: 300 kg at 290 per arroba is 300 * 290 / 15 = 5800.0000.
        l.valor = ArredondaAcerto(l.pesoLiquido * l.valorUnitario / (arroba ? 15.0 : 1.0), 4);
        lotes.insert(lote);
        numeros.insert(linhas.value(i, 12).toInt());
        const QDateTime comeco = linhas.value(i, 13).toDateTime();
        // Keeps the earliest start among the lines. Batches not started yet have an invalid date
        // and are passed over.
        if (comeco.isValid() && (!inicio.isValid() || comeco < inicio))
            inicio = comeco;
        valorLote[lote] += l.valor;
        // Stored before the merge, because the merged lines no longer tell which batch they came
        // from.
        base.linhas.push_back({lote, l.valor, l.quantidade, linhas.value(i, 14)});
        // Funrural is rounded to cents line by line and then added to its batch: two lines of
        // 100.30 at 1.5% give 1.50 each, 3.00 in total, while their sum of 200.60 would give 3.01.
        funruralTaxa[lote] += funruralLivre ? 0 : ArredondaAcerto(l.valor * aliquota / 100, 2);
        // The batch is not compared, so equal lines of different batches become one printed line.
        // The doubles are compared exactly, which works because discount and unit value come
        // straight from the query with no arithmetic on them.
        const auto igual = std::find_if(d.linhas.begin(), d.linhas.end(), [&](const LinhaAcertoA& m) {
            return m.especie == l.especie && m.classificacao == l.classificacao && m.tipificacao == l.tipificacao &&
                   m.qualidade == l.qualidade && m.idade == l.idade && m.desconto == l.desconto &&
                   m.valorUnitario == l.valorUnitario;
        });
        if (igual == d.linhas.end()) {
            d.linhas.push_back(l);
        } else {
            igual->quantidade += l.quantidade;
            igual->peso += l.peso;
            igual->pesoLiquido += l.pesoLiquido;
            // The rounded values are added rather than recomputed from the merged weight, which
            // keeps the printed line equal to the sum that goes into the batch totals.
            igual->valor += l.valor;
        }
    }
    // The header's rancher and property are those of the report's first batch.
    if (linhas.rowCount())
        if (const auto cabecalho = CabecalhoAcertoLote(linhas.value(0, 0).toLongLong())) {
            // These replace the values read from the order. If no header is found for the batch,
            // or there are no lines, the order's own stay.
            d.pecuarista = cabecalho->pecuarista;
            d.propriedade = cabecalho->propriedade;
            d.cidade = cabecalho->cidade;
            d.uf = cabecalho->uf;
        }
    // Sorts by sign, then typification, then species in descending order. The sort is stable, so
    // lines equal in all three stay in the order of the query and the report comes out the same
    // each time.
    std::stable_sort(d.linhas.begin(), d.linhas.end(), [](const LinhaAcertoA& a, const LinhaAcertoA& b) {
        if (a.sinal != b.sinal)
            return a.sinal < b.sinal;
        if (a.tipificacao != b.tipificacao)
            return a.tipificacao < b.tipificacao;
        return a.especie > b.especie;
    });
    // The totals are taken from the merged lines. Merging only adds, so they cover the same
    // quantities and weights as the rows read.
    for (const LinhaAcertoA& l : d.linhas) {
        d.quantidadeTotal += l.quantidade;
        d.pesoTotal += l.peso;
        d.pesoLiquidoTotal += l.pesoLiquido;
        d.totalGeral += l.valor;
    }
    d.totalGeral = ArredondaAcerto(d.totalGeral, 4);
    // An average weighted by net weight, not the mean of the unit prices: a total of 11700 over
    // 600 kg is 19.50 per kilogram, or 292.50 per arroba. With no net weight it is 0 instead of a
    // division by zero.
    d.valorUnitarioMedio =
        d.pesoLiquidoTotal > 0 ? ArredondaAcerto(d.totalGeral / d.pesoLiquidoTotal * (arroba ? 15.0 : 1.0), 4) : 0;
    QStringList textoLotes;
    for (int n : numeros)
        textoLotes << QString::number(n);
    d.lotes = textoLotes.join(QStringLiteral(", "));
    // When no batch has a start date, the date and hour stay blank on the report.
    if (inicio.isValid()) {
        d.data = inicio.toString(QStringLiteral("dd/MM/yyyy"));
        d.hora = inicio.toString(QStringLiteral("hh:mm:ss"));
    }

    // Settled batches: the settlement's rate on the batch's lines; the settlement's recorded
    // funrural decides the cents, the difference going to its lowest batch.
    const db::Result acertos = banco.execute(
        u("SELECT A.ID_ACERTO, AL.ID_LOTE_ABATE, NVL(A.ALIQUOTA_FUNRURAL, 0), NVL(A.VALOR_FUNRURAL, 0), NVL(A.VALOR_DESPESAS, 0)\n"
          "  FROM TRELM_PEC.ACERTO A JOIN TRELM_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO\n"
          " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND NVL(A.CANCELADO, 0) = 0\n"
          " ORDER BY A.ID_ACERTO, AL.ID_LOTE_ABATE"),
        p, QStringLiteral("Q_AcertoLoteRelatorio"));
    struct Acerto {
        double aliquota = 0, funrural = 0, despesas = 0;
        std::vector<qlonglong> lotes;
    };
    // The join repeats a settlement for each of its batches. The amounts are therefore assigned,
    // not added, and just the batch list grows.
    std::map<qlonglong, Acerto> porAcerto;
    for (int i = 0; i < acertos.rowCount(); ++i) {
        Acerto& a = porAcerto[acertos.value(i, 0).toLongLong()];
        a.aliquota = acertos.value(i, 2).toDouble();
        a.funrural = acertos.value(i, 3).toDouble();
        a.despesas = acertos.value(i, 4).toDouble();
        a.lotes.push_back(acertos.value(i, 1).toLongLong());
    }
    std::map<qlonglong, double> funruralAcerto;
    for (const auto& [id, a] : porAcerto) {
        (void)id;
        // A settlement's expenses count once, however many of its batches are shown.
        if (std::any_of(a.lotes.begin(), a.lotes.end(), [&](qlonglong lote) { return lotes.count(lote) > 0; }))
            d.despesas += a.despesas;
        // This test comes after the expenses, which count even for a settlement without funrural.
        // The batches skipped here get no entry in funruralAcerto and fall back to the order's
        // rate below.
        if (a.funrural <= 0 || funruralLivre)
            continue;
        // Tells the tax blocks which rate the settlement used, since it may differ from the
        // order's current one.
        for (qlonglong lote : a.lotes)
            base.taxaAcerto[lote] = a.aliquota;
        double soma = 0;
        for (qlonglong lote : a.lotes) {
            // The rate is applied to the batch's summed value and rounded once, unlike
            // funruralTaxa, which adds amounts rounded by line.
            const double v = ArredondaAcerto(valorLote[lote] * a.aliquota / 100, 2);
            funruralAcerto[lote] = v;
            soma += v;
        }
        // The list has at least one batch, because an entry in porAcerto is created together with
        // its first one, so the iterator can be dereferenced.
        const qlonglong menor = *std::min_element(a.lotes.begin(), a.lotes.end());
        // For example, batches worth 3333.33 and 6666.67 at 1.5% give 50.00 and 100.00. If the
        // settlement recorded 150.01, the lowest batch becomes 50.01 and the sum matches the
        // record.
        funruralAcerto[menor] += ArredondaAcerto(a.funrural - soma, 2);
    }
    // The settlement's amount has priority, and the sum by line is the estimate for batches not
    // settled yet. Presence in the map is tested rather than the amount, so a settled amount of 0
    // is kept.
    for (qlonglong lote : lotes)
        d.funrural += funruralAcerto.count(lote) ? funruralAcerto[lote] : funruralTaxa[lote];
    d.funrural = ArredondaAcerto(d.funrural, 2);

    // An advance informed in the options replaces the recorded ones altogether, even when it is 0.
    if (o.informaAdto) {
        d.adiantamento = ArredondaAcerto(o.valorAdiantamento, 2);
    } else {
        d.adiantamento = AdiantamentoAcertos(o.ordem);
    }
    // The batch set completes the base, which already has the lines and the settlement rates, so
    // the call has to stay after the loops above and before the net total below.
    base.lotes = lotes;
    BlocosRelatorioA(d, o, base);
    // Funrural is deducted under the same flag that prints its line, so a report that does not
    // show it does not subtract it either. The bonuses, the commission, the freight and the GTA
    // are credits and raise the amount.
    const double liquido = d.totalGeral - d.despesas - d.adiantamento - (d.imprimeInss ? d.funrural : 0) - d.irrf - d.csll +
                           d.bonusFidelidade + d.bonusUe + d.bonusQualidade + d.comissao + d.frete + d.gta;
    // The amount is rounded after tfsa and again after the state funds, and the two steps cannot
    // be merged. If 100.014 is left after tfsa and 5.006 is then taken off, the result is 100.01 -
    // 5.006 = 95.00, while a single rounding would give 95.01.
    d.total = ArredondaAcerto(ArredondaAcerto(liquido - d.tfsa, 2) - d.fundepec - d.fundesa - d.fundeinfra, 2);
    return d;
}

// Lays out the header, one band for each merged line, a closing band with totals, taxes and
// accounts, and the footer. The positions follow a running height that moves on just for the rows
// that are printed, so optional blocks leave no gap. The width in use is 190 throughout.
report::BandReport RelatorioA(const DadosAcertoA& d, const QImage& logo)
{
    using report::Element;
    report::BandReport r;
    r.title = QStringLiteral("Acerto");
    r.setup = report::PageSetup::a4();
    report::FontSpec normal;
    normal.pointSize = 8;
    report::FontSpec negrito = normal;
    negrito.bold = true;
    report::FontSpec titulo = negrito;
    titulo.pointSize = 14;

    report::Band& cab = r.pageHeader;
    // Without a logo its place stays empty and the title does not move.
    if (!logo.isNull())
        cab.add(Element::picture(QStringLiteral("Logo"), QRectF(0, 0, 35, 15), logo, true));
    cab.add(Element::label(QStringLiteral("Titulo"), QRectF(80, 0, 40, 8), QStringLiteral("Acerto"), titulo));
    double y = 17;
    // Puts a caption at x and its value 28 to the right, at the current height. It does not
    // advance y, which is why two pairs can share a row and the caller moves down afterwards.
    const auto par = [&](const char* nome, const QString& rotulo, const QString& valor, double x, double largura) {
        cab.add(Element::label(QStringLiteral("R") + QString::fromLatin1(nome), QRectF(x, y, 28, 5), rotulo, negrito));
        cab.add(Element::label(QString::fromLatin1(nome), QRectF(x + 28, y, largura, 5), valor, normal));
    };
    par("Ordem", u("Ordem Compra:"), d.ordem, 0, 40);
    par("Lote", u("Lote:"), d.lotes, 95, 67);
    y += 5;
    par("Assessor", u("Assessor Pecuário:"), d.assessor, 0, 160);
    y += 5;
    par("Pecuarista", u("Pecuarista:"), d.pecuarista, 0, 160);
    y += 5;
    par("Propriedade", u("Propriedade:"), d.propriedade, 0, 160);
    y += 5;
    par("Cidade", u("Cidade:"), d.cidade, 0, 60);
    par("UF", u("UF:"), d.uf, 95, 67); // the state's name
    y += 5;
    par("Data", u("Data:"), d.data, 0, 40);
    par("Hora", u("Hora:"), d.hora, 95, 30);
    y += 5;
    // The height advances inside the condition, so the rows below move up when the currency is not
    // shown.
    if (d.mostraMoeda) {
        par("Moeda", u("Moneda:"), d.moeda, 0, 60);
        y += 5;
    }
    if (!d.contasCabecalho.empty()) {
        cab.add(Element::label(QStringLiteral("ContasBancarias"), QRectF(0, y, 60, 5), u("CONTAS BANCÁRIAS"), negrito));
        y += 5;
        int n = 0;
        for (const ContaBancariaAcerto& c : d.contasCabecalho) {
            // The check digit is joined with a dash when there is one, so 1234 with digit 5 reads
            // 1234-5 and an account without a digit gets no trailing dash.
            const QString agencia = c.digitoAgencia.isEmpty() ? c.agencia : c.agencia + QLatin1Char('-') + c.digitoAgencia;
            const QString conta = c.digitoConta.isEmpty() ? c.conta : c.conta + QLatin1Char('-') + c.digitoConta;
            cab.add(Element::label(QStringLiteral("Banco%1").arg(n), QRectF(0, y, 80, 5), u("Banco: ") + c.banco, normal));
            cab.add(Element::label(QStringLiteral("Agencia%1").arg(n), QRectF(80, y, 40, 5), u("Agência: ") + agencia, normal));
            cab.add(Element::label(QStringLiteral("Conta%1").arg(n), QRectF(120, y, 70, 5), u("Conta Corrente: ") + conta, normal));
            y += 5;
            ++n;
        }
    }
    struct Coluna {
        const char* titulo;
        double x, largura;
    };
    // The captions and the line values share these positions by index, so a new column needs its
    // value at the same place in valores below. The last column ends at 172 + 18 = 190, the width
    // of the rules.
    std::vector<Coluna> colunas{{"Espécie", 0, 22},     {"Classificação", 22, 24}, {"Tipificação", 46, 22},
                                {"Qualidade", 68, 18},  {"Idade", 86, 14},         {"Qtde.", 100, 12},
                                {"Desconto(%)", 112, 14}, {"Bruto", 126, 16},      {"Líquido", 142, 16},
                                {"Unitário", 158, 14},  {"Total", 172, 18}};
    y += 2;
    for (const Coluna& c : colunas) {
        // A skipped age column leaves its space blank. The others keep their positions, which the
        // totals row relies on.
        if (!d.porIdade && QString::fromUtf8(c.titulo) == u("Idade"))
            continue;
        cab.add(Element::label(QStringLiteral("H") + QString::fromUtf8(c.titulo), QRectF(c.x, y, c.largura, 5),
                               QString::fromUtf8(c.titulo), negrito));
    }
    cab.add(Element::hline(0, 190, y + 5));
    // Set once the last row is placed, because the header grows with the currency row and the bank
    // accounts.
    cab.height = y + 6;

    int n = 0;
    for (const LinhaAcertoA& l : d.linhas) {
        // Each line has its own band, so the vertical position inside it starts at 0 again. The
        // reference is used up before the next emplace_back, which could invalidate it if the
        // bands are kept in a vector.
        report::Band& det = r.summary.emplace_back();
        const double yl = 0;
        const QStringList valores{l.especie, l.classificacao, l.tipificacao, l.qualidade, l.idade,
                                  numero(l.quantidade, 1), numero(l.desconto, 2), numero(l.peso, 2),
                                  numero(l.pesoLiquido, 2), numero(l.valorUnitario, 4), numero(l.valor, 2)};
        for (int c = 0; c < int(colunas.size()); ++c) {
            // The 4 is the index of the age column in colunas and has to change with it if columns
            // are moved.
            if (!d.porIdade && c == 4)
                continue;
            det.add(Element::label(QStringLiteral("L%1_%2").arg(n).arg(c), QRectF(colunas[c].x, yl, colunas[c].largura, 4.5),
                                   valores[c], normal));
        }
        det.height = 4.5;
        ++n;
    }

    report::Band& sum = r.summary.emplace_back();
    double ys = 2;
    // Adds a caption and value at the right and moves down one row, so the order of the calls is
    // the order on paper.
    const auto linha = [&](const QString& nome, const QString& rotulo, const QString& valor) {
        sum.add(Element::label(QStringLiteral("R") + nome, QRectF(110, ys, 40, 5), rotulo, negrito));
        sum.add(Element::label(nome, QRectF(150, ys, 40, 5), valor, normal));
        ys += 5;
    };
    sum.add(Element::hline(0, 190, 1));
    sum.add(Element::label(QStringLiteral("Totais"), QRectF(0, ys, 30, 5), QStringLiteral("Totais"), negrito));
    // The totals repeat the x and width of their columns as plain numbers. Moving a column in
    // colunas means changing them here as well.
    sum.add(Element::label(QStringLiteral("TotalQtde"), QRectF(100, ys, 12, 5), numero(d.quantidadeTotal, 1), normal));
    sum.add(Element::label(QStringLiteral("TotalBruto"), QRectF(126, ys, 16, 5), numero(d.pesoTotal, 2), normal));
    sum.add(Element::label(QStringLiteral("TotalLiquido"), QRectF(142, ys, 16, 5), numero(d.pesoLiquidoTotal, 2), normal));
    sum.add(Element::label(QStringLiteral("UnitarioMedio"), QRectF(158, ys, 14, 5), numero(d.valorUnitarioMedio, 4), normal));
    sum.add(Element::label(QStringLiteral("TotalGeral"), QRectF(172, ys, 18, 5), FormataTotalAcerto(d.totalGeral, d.moeda), normal));
    ys += 8;
    if (!d.fetos.empty()) {
        sum.add(Element::label(QStringLiteral("PesagemFeto"), QRectF(0, ys, 60, 5), QStringLiteral("Pesagem Feto"), negrito));
        ys += 5;
        const QStringList cabecalho{u("Sequência Carcaça"), u("Peso Líquido"), u("Tara"), u("Peso Bruto")};
        // Four columns of 25 each; the totals further down are placed at 25 and 75 to fall under
        // the net and gross weights. The tare gets no total.
        for (int c = 0; c < cabecalho.size(); ++c)
            sum.add(Element::label(QStringLiteral("HFeto%1").arg(c), QRectF(c * 25, ys, 25, 5), cabecalho[c], negrito));
        ys += 5;
        double liquido = 0, bruto = 0;
        int f = 0;
        for (const PesagemFetoAcerto& p : d.fetos) {
            const QStringList v{p.sequencia, numero(p.liquido, 3), numero(p.tara, 3), numero(p.bruto, 3)};
            for (int c = 0; c < v.size(); ++c)
                sum.add(Element::label(QStringLiteral("Feto%1_%2").arg(f).arg(c), QRectF(c * 25, ys, 25, 4.5), v[c], normal));
            liquido += p.liquido;
            bruto += p.bruto;
            ys += 4.5;
            ++f;
        }
        sum.add(Element::label(QStringLiteral("FetoTotalLiquido"), QRectF(25, ys, 25, 5), numero(liquido, 3), negrito));
        sum.add(Element::label(QStringLiteral("FetoTotalBruto"), QRectF(75, ys, 25, 5), numero(bruto, 3), negrito));
        ys += 7;
    }
    if (d.programaBonus) {
        // Works like linha but makes room for the percentage between caption and value, keeping
        // the value at 150 in line with the other amounts.
        const auto bonus = [&](const QString& nome, const QString& rotulo, double perc, double valor) {
            sum.add(Element::label(QStringLiteral("R") + nome, QRectF(110, ys, 30, 5), rotulo, negrito));
            sum.add(Element::label(QStringLiteral("Perc") + nome, QRectF(140, ys, 10, 5), numero(perc, 2) + u("%"), normal));
            sum.add(Element::label(nome, QRectF(150, ys, 40, 5), numero(valor, 2), normal));
            ys += 5;
        };
        bonus(QStringLiteral("BonusFidelidade"), u("Bônus Fidelidade"), d.percFidelidade, d.bonusFidelidade);
        bonus(QStringLiteral("BonusUE"), u("Bônus U.E."), d.percUe, d.bonusUe);
        bonus(QStringLiteral("BonusQualidade"), u("Bônus Qualidade"), d.percQualidade, d.bonusQualidade);
    }
    linha(QStringLiteral("IRRF"), QStringLiteral("IRRF"), numero(d.irrf, 2));
    linha(QStringLiteral("CSLL"), QStringLiteral("CSLL"), numero(d.csll, 2));
    linha(QStringLiteral("Despesas"), d.rotuloDespesas, numero(d.despesas, 2));
    linha(QStringLiteral("Adiantamento"), QStringLiteral("Adiantamento"), numero(d.adiantamento, 2));
    // The company's own caption is used when it has one, and "Funrural" otherwise.
    if (d.imprimeInss)
        linha(QStringLiteral("Funrural"), d.descricaoFunrural.isEmpty() ? QStringLiteral("Funrural") : d.descricaoFunrural,
              numero(d.funruralImpresso(), 2));
    // Fundepec and Fundesa share this row, and a Fundesa amount above 0 decides the caption.
    linha(QStringLiteral("Fundepec"), d.fundesa > 0 ? QStringLiteral("Fundesa") : d.descricaoFundepec,
          numero(d.taxaEstadualImpressa(), 2));
    // Fundeinfra has no caption of its own in the company's parameters: it always reads so.
    linha(QStringLiteral("Fundeinfra"), QStringLiteral("Fundeinfra"), numero(d.fundeinfra, 2));
    if (d.imprimeFreteGta) {
        linha(QStringLiteral("ValorFrete"), QStringLiteral("Valor Frete"), numero(d.frete, 2));
        linha(QStringLiteral("ValorGTA"), QStringLiteral("Valor GTA"), numero(d.gta, 2));
        linha(QStringLiteral("ValorComissao"), u("Valor Comissão"), numero(d.comissao, 2));
    }
    if (d.programaBonus) {
        sum.add(Element::hline(110, 190, ys + 0.5));
        linha(QStringLiteral("Total"), QStringLiteral("Total Geral"), numero(d.total, 2));
    } else {
        // Outside the bonus programme only the value shows.
        sum.add(Element::label(QStringLiteral("Total"), QRectF(150, ys, 40, 5), numero(d.total, 2), normal));
        ys += 5;
    }
    ys += 2;
    const auto texto = [&](const QString& nome, const QString& rotulo, const QString& valor) {
        sum.add(Element::label(QStringLiteral("R") + nome, QRectF(0, ys, 28, 5), rotulo, negrito));
        // Estimates the rows the text needs, because the next block starts right below it: one
        // row, plus one for each line break, plus one for every 120 characters. A text of 250
        // characters with one break counts 1 + 1 + 2 = 4 rows, a height of 18.
        const int linhas = std::max<int>(1, int(valor.count(QLatin1Char('\n'))) + 1 + int(valor.size() / 120));
        sum.add(Element::label(nome, QRectF(28, ys, 162, 4.5 * linhas), valor, normal));
        ys += 4.5 * linhas + 1;
    };
    texto(QStringLiteral("Vencimentos"), u("Vencimento(s):"), d.vencimentos);
    texto(QStringLiteral("Observacoes"), u("Observações:"), d.observacoes);
    if (!d.contasRodape.empty()) {
        sum.add(Element::label(QStringLiteral("TituloContas"), QRectF(0, ys, 80, 5), d.tituloContasRodape, negrito));
        ys += 5;
        // The widths add up to 190, and the order has to match the values listed for each account
        // below, which are placed by index. The first DV belongs to the branch and the second to
        // the account.
        const std::vector<std::pair<const char*, double>> cols{{"Banco", 40}, {"Agência", 16}, {"DV", 8},      {"Conta", 20},
                                                               {"DV", 8},     {"Tipo", 16},    {"Favorecido", 50}, {"CNPJ/CPF", 32}};
        double x = 0;
        for (int c = 0; c < int(cols.size()); ++c) {
            sum.add(Element::label(QStringLiteral("HConta%1").arg(c), QRectF(x, ys, cols[c].second, 5), u(cols[c].first), negrito));
            x += cols[c].second;
        }
        ys += 5;
        int n = 0;
        for (const ContaBancariaAcerto& c : d.contasRodape) {
            const QStringList v{c.banco, c.agencia, c.digitoAgencia, c.conta, c.digitoConta, c.tipo, c.favorecido, c.cnpjCpf};
            // x starts again at the left for each account, and the widths of cols then lead it
            // across the row.
            x = 0;
            for (int k = 0; k < v.size(); ++k) {
                sum.add(Element::label(QStringLiteral("Conta%1_%2").arg(n).arg(k), QRectF(x, ys, cols[k].second, 4.5), v[k], normal));
                x += cols[k].second;
            }
            ys += 4.5;
            ++n;
        }
    }
    // The height is known only now, since the fetus weighings, the texts and the accounts vary in
    // length.
    sum.height = ys + 2;

    report::Band& rod = r.pageFooter;
    rod.height = 6;
    rod.add(Element::label(QStringLiteral("Software"), QRectF(0, 1, 45, 4), QStringLiteral("TOLVEMAR Software"), normal));
    rod.add(Element::label(QStringLiteral("Usuario"), QRectF(50, 1, 40, 4), UsuarioAtual(), normal));
    // The time is taken while the report is being built, so reprinting the same report object
    // keeps it.
    rod.add(Element::label(QStringLiteral("Emissao"), QRectF(95, 1, 60, 4),
                           u("Emissão: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), normal));
    // The footer is built once, before the pages exist, so it holds a mark in place of the page
    // number.
    rod.add(Element::label(QStringLiteral("Pagina"), QRectF(160, 1, 30, 4), u("Pag.: ") + report::pageNumberMark(), normal));
    return r;
}

} // namespace trelm::purchase_orders
