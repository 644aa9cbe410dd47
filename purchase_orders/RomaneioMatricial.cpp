/*
 * Lays out one batch's weighing report as fixed-column text: a heading block, the carcass list,
 * then totals per species and for the batch. LeDadosRomaneio loads the batch, an options value
 * adjusts the default layout, and a print routine wraps the job in a FolhaMatricial that it hands
 * down to the helpers. That sheet is the shared state: its linha is the current row, and helpers
 * print there and move it on, so the order of calls is the layout. Carcass entries come from the
 * list already loaded, while the totals are read separately for the FaixaRomaneio that faixaDe
 * derives from the same list.
 */
#include "purchase_orders/RomaneioMatricial.h"

#include "framework/trelm/U_TRELM.h"
#include "framework/utils/Utils.h"
#include "platform/format/Format.h"
#include "platform/report/MatrixPrinter.h"
#include "purchase_orders/RomaneioFolha.h"

namespace trelm::purchase_orders {

using format::formatFloat;
using utils::AlinhaDireitaTrunca;
using utils::AlinhaEsquerdaTrunca;

namespace {

// Two decimals and no thousands separator, unlike the default formatoPeso "#,##0.00"; 1234.5 comes
// out as 1234.50.
const QString kPeso = QStringLiteral("########0.00");

QString numeroTexto(const QVariant& v) { return v.isNull() ? QString() : format::floatToStr(v.toDouble()); }

// The layout's own knobs besides the options: layout L's species blocks carry an arroba line and
// the classification table with prices.
struct Variante {
    OpcoesRomaneioPadrao o;
    QString subLayout;
    bool layoutL = false;
    // The table of LAYOUT_D is 15+15+12+10+6+10+10 = 78 columns wide, more than the usual rule of
    // 74 would cover.
    int regua() const { return subLayout == QLatin1String("LAYOUT_D") ? 80 : 74; }
    // With its decimal the mask gives exactly seven characters for counts up to 99999, the width
    // linhaAnimais reserves; the four-digit mask of qtde() gives six, the width of the narrowest
    // count column, in tabelaLayoutD.
    QString qtde7() const { return o.quantidadesInteiras ? QStringLiteral("00000") : QStringLiteral("00000.0"); }
    QString qtde() const { return o.quantidadesInteiras ? QStringLiteral("0000") : QStringLiteral("0000.0"); }
};

// Moves to a new row first and leaves linha on the last row it printed, so the caller has to
// advance before printing anything else. Up to 75 characters stay on one row; character 76 starts
// a second one.
void observacoes(FolhaMatricial& f, const QString& obs)
{
    f.linha++;
    f.imp(1, QStringLiteral("OBS:"));
    if (obs.size() <= 75) {
        f.imp(14, obs);
        return;
    }
    f.imp(14, obs.left(75));
    f.linha++;
    f.imp(14, obs.mid(75, 150));
}

// Falls back to the slaughter date when the start date is empty or only blanks. All the heading
// arrangements in this file go through here, layout K's included.
QString dataInicio(const CabecalhoRomaneio& c)
{
    return c.dataInicio.trimmed().isEmpty() ? format::formatDate(QStringLiteral("dd/mm/yyyy"), c.dataAbate) : c.dataInicio;
}
QString horaInicio(const CabecalhoRomaneio& c)
{
    return c.horaInicio.trimmed().isEmpty() ? QStringLiteral("00:00") : c.horaInicio;
}

// Builds the heading from rows that linha() opens and direita() completes. A direita() call
// belongs to the row opened just before it, so moving a pair apart prints the right-hand value
// beside another label.
void cabecalho(FolhaMatricial& f, const CabecalhoRomaneio& c, CabecalhoPadrao tipo)
{
    // Advances before printing, so the first label lands one row below the one the sheet is on at
    // entry.
    const auto linha = [&f](const char* rotulo, const QString& valor) {
        f.linha++;
        f.imp(1, QString::fromUtf8(rotulo));
        f.imp(14, valor);
    };
    // Does not touch linha. Values start at column 70, so a label must end by 69: "LOTE:" has five
    // characters and starts at 65, "SEQUENCIA:" has ten and starts at 60.
    const auto direita = [&f](int coluna, const char* rotulo, const QString& valor) {
        f.imp(coluna, QString::fromUtf8(rotulo));
        f.imp(70, valor);
    };
    linha("PECUARISTA:", c.pecuarista);
    direita(65, "LOTE:", numeroTexto(c.numeroLote));
    if (tipo == CabecalhoPadrao::Padrao) {
        linha("PROPRIEDADE:", c.propriedade);
        direita(60, "SEQUENCIA:", numeroTexto(c.sequencia));
        linha("CIDADE:", c.cidade);
        direita(65, "OC:", numeroTexto(c.ordemCompra));
        linha("QUANTIDADE:", numeroTexto(c.cabecas));
        direita(65, "UF:", c.uf);
        linha("ESPECIE:", c.especie);
        direita(65, "DATA:", dataInicio(c));
        linha("DESTINO:", c.destino);
        direita(65, "HORA:", horaInicio(c));
    } else {
        // Shared by layout K and the text file. There is no sequence, so OC and UF each move up a
        // row, and the date goes into the middle of the head-count row, which leaves the right
        // side free for the time.
        linha("PROPRIEDADE:", c.propriedade);
        direita(65, "OC:", numeroTexto(c.ordemCompra));
        linha("CIDADE:", c.cidade);
        direita(65, "UF:", c.uf);
        linha("QUANTIDADE:", numeroTexto(c.cabecas));
        f.imp(35, QStringLiteral("DATA:"));
        f.imp(41, dataInicio(c));
        direita(65, "HORA:", horaInicio(c));
        linha("ESPECIE:", c.especie);
        if (tipo == CabecalhoPadrao::Arquivo)
            linha("DESTINO:", c.destino);
    }
    observacoes(f, c.observacoes);
}

// Takes the ends of the range by position, without comparing ids, so it relies on the order of the
// list. A non-zero ultimaCabeca replaces the upper end alone: ids 501 to 540 with ultimaCabeca 530
// give totals for 501 to 530, while corpo still prints the whole list. An empty list leaves both
// ends as FaixaRomaneio initialises them.
FaixaRomaneio faixaDe(const DadosRomaneio& d)
{
    FaixaRomaneio fx;
    fx.lote = d.cabecalho.lote;
    if (!d.carcacas.empty()) {
        fx.primeira = static_cast<double>(d.carcacas.front().id);
        fx.ultima = d.ultimaCabeca != 0 ? d.ultimaCabeca : static_cast<double>(d.carcacas.back().id);
    }
    return fx;
}

// Has a side effect: a single weighing takes the next number from the sheet's counter. Call it
// once per carcass, since a second call would skip a number. Other carcasses show their own first
// number, and one that does not convert prints as 0000.
QString numeroCarcaca(FolhaMatricial& f, const CarcacaRomaneio& c)
{
    if (c.pesagemUnica)
        return formatFloat(QStringLiteral("0000"), ++f.numeroUnico);
    return formatFloat(QStringLiteral("0000"), c.carcaca1.toDouble());
}

// Prints the list one carcass per row, or two per row in LAYOUT_A, and leaves linha on the first
// free row, where the caller draws its rule.
void corpo(FolhaMatricial& f, const DadosRomaneio& d, const Variante& v)
{
    const bool duas = v.subLayout == QLatin1String("LAYOUT_A");
    f.metadeDireita = false;
    f.deslocamento = 0;
    for (const CarcacaRomaneio& c : d.carcacas) {
        f.QuebraPaginaRomaneio();
        // The sign "N" is printed as a blank.
        const QString sigla = c.sigla == QLatin1String("N") ? QString() : c.sigla;
        if (duas) {
            f.impD(1, numeroCarcaca(f, c));
            f.impD(6, formatFloat(QStringLiteral("000.00"), c.peso1));
            // A single weighing has no second half, so its number and weight columns stay empty
            // and the total follows in its usual place.
            if (!c.pesagemUnica) {
                f.impD(13, formatFloat(QStringLiteral("0000"), c.carcaca2.toDouble()));
                f.impD(18, formatFloat(QStringLiteral("000.00"), c.peso2));
            }
            f.impD(25, QStringLiteral("="));
            f.impD(27, formatFloat(QStringLiteral("000.00"), c.total));
            f.impD(34, c.especie.left(2));
            f.impD(37, sigla);
            // The left entry keeps the row open and sets a shift of 39, which clears its last
            // field at column 37. The right entry undoes the shift and moves down. Three carcasses
            // therefore fill one row and leave the second half used.
            if (!f.metadeDireita) {
                f.metadeDireita = true;
                f.deslocamento = 39;
            } else {
                f.metadeDireita = false;
                f.deslocamento = 0;
                f.linha++;
            }
            continue;
        }
        f.imp(1, numeroCarcaca(f, c));
        f.imp(9, formatFloat(QStringLiteral("000.00"), c.peso1));
        if (!c.pesagemUnica) {
            f.imp(32, formatFloat(QStringLiteral("0000"), c.carcaca2.toDouble()));
            f.imp(40, formatFloat(QStringLiteral("000.00"), c.peso2));
        }
        f.imp(47, QStringLiteral("="));
        f.imp(49, formatFloat(QStringLiteral("000.00"), c.total));
        f.imp(58, c.especie.left(10));
        // At the default column 68 the sign has three columns before the registration sequence at
        // 71. Layout K drops that sequence and moves the sign to 69.
        f.imp(v.o.colunaSigla, sigla.left(10));
        if (v.o.imprimeRegistro)
            f.imp(71, formatFloat(QStringLiteral("0000"), static_cast<double>(c.sequenciaRegistro)));
        f.linha++;
    }
    // An odd count in LAYOUT_A ends on a half-filled row that the loop has not closed; without
    // this step the rule would be drawn over it.
    if (f.metadeDireita)
        f.linha++;
}

// Fills the current row and does not advance linha. formatoTotal applies to the total alone, the
// average is always in kPeso. The numbers are right-aligned in fixed widths so that the units stay
// at columns 47 and 69.
void linhaAnimais(FolhaMatricial& f, const TotalizacaoRomaneio& t, const Variante& v, const QString& formatoTotal)
{
    f.imp(1, QStringLiteral("QUANT. DE ANIMAIS:"));
    f.imp(20, AlinhaDireitaTrunca(formatFloat(v.qtde7(), t.qtdeCabecas), 7));
    f.imp(29, QStringLiteral("TOTAL:"));
    f.imp(35, AlinhaDireitaTrunca(formatFloat(formatoTotal, t.totalFinal), 10));
    f.imp(47, QStringLiteral("Kg"));
    f.imp(51, QStringLiteral("MEDIA:"));
    f.imp(57, AlinhaDireitaTrunca(formatFloat(kPeso, t.media), 10));
    f.imp(69, QStringLiteral("Kg"));
}

// A table's heading, its rule and the page checks around them.
void titulo(FolhaMatricial& f, const QString& texto, int regua)
{
    // Uses two rows and leaves linha on the first free one, so callers can print their first table
    // row at once.
    f.imp(1, texto);
    f.linha++;
    f.QuebraPaginaRomaneio();
    f.regua(regua);
    f.linha++;
    f.QuebraPaginaRomaneio();
}

// Prints one species: its totals, then classification, typification and quality. LAYOUT_B widens
// the columns and stops after typification; layout L adds the arroba row and takes its
// classification from the query with prices.
void blocoEspecie(FolhaMatricial& f, const FaixaRomaneio& fx, const EspecieRomaneio& e, const Variante& v)
{
    const bool b = v.subLayout == QLatin1String("LAYOUT_B");
    const TotalizacaoRomaneio t = LeTotalizacao(fx, e.id);
    f.linha += 2;
    f.QuebraPaginaRomaneio();
    f.imp(1, e.descricao);
    f.QuebraPaginaRomaneio();
    f.linha++;
    f.regua(74);
    f.linha++;
    f.QuebraPaginaRomaneio();
    linhaAnimais(f, t, v, b || v.layoutL ? kPeso : v.o.formatoPeso);
    if (v.layoutL) {
        f.linha++;
        f.imp(29, QStringLiteral("TOTAL@:"));
        f.imp(35, AlinhaDireitaTrunca(formatFloat(kPeso, t.totalArroba), 10));
        f.imp(47, QStringLiteral("@"));
        f.imp(51, QStringLiteral("MÉDIA POR CAB.:"));
        // The @ is joined on before aligning, so it uses one of the ten columns: 15.20 becomes
        // "15.20@" behind four blanks.
        f.imp(63, AlinhaDireitaTrunca(formatFloat(kPeso, t.mediaArroba) + QStringLiteral("@"), 10));
    }
    f.linha += 2;
    f.QuebraPaginaRomaneio();

    // Classification.
    if (v.layoutL) {
        const auto linhas = LeClassificacaoPrecos(fx, e.id);
        // Classification gets no heading when it has no rows, unlike typification and quality
        // below, whose headings are printed in any case.
        if (!linhas.empty()) {
            titulo(f,
                   AlinhaEsquerdaTrunca(QStringLiteral("CLASSIFICACAO"), 15) + AlinhaDireitaTrunca(QStringLiteral("QTD."), 8) +
                       AlinhaDireitaTrunca(QStringLiteral("PESO"), 12) + AlinhaDireitaTrunca(QStringLiteral("MEDIA"), 12) +
                       AlinhaDireitaTrunca(QStringLiteral("MEDIA@"), 12) + AlinhaDireitaTrunca(QStringLiteral("VALOR@"), 12),
                   74);
            for (const auto& l : linhas) {
                // Columns are running sums of the heading's widths: 1+15 = 16, 16+8 = 24, then
                // steps of 12. Change a width in the heading and these must follow.
                f.imp(1, AlinhaEsquerdaTrunca(l.classificacao, 15));
                f.imp(16, AlinhaDireitaTrunca(formatFloat(QStringLiteral("0000"), l.quantidade), 8));
                f.imp(24, AlinhaDireitaTrunca(formatFloat(kPeso, l.peso), 12));
                f.imp(36, AlinhaDireitaTrunca(formatFloat(kPeso, l.media), 12));
                f.imp(48, AlinhaDireitaTrunca(formatFloat(kPeso, l.mediaArroba), 12));
                f.imp(60, AlinhaDireitaTrunca(formatFloat(kPeso, l.valorArroba), 12));
                f.linha++;
                f.QuebraPaginaRomaneio();
            }
        }
    } else {
        const auto linhas = LeTotalClassificacao(fx, e.id);
        if (!linhas.empty()) {
            // Widths of count, weight and average, used for both heading and rows. They put the
            // weight at 16+12 = 28 and the average at 28+18 = 46 in LAYOUT_B, and at 24 and 39
            // elsewhere.
            const int wq = b ? 12 : 8, wp = b ? 18 : 15, wm = b ? 21 : 15;
            titulo(f,
                   AlinhaEsquerdaTrunca(QStringLiteral("CLASSIFICACAO"), 15) + AlinhaDireitaTrunca(QStringLiteral("QTD."), wq) +
                       AlinhaDireitaTrunca(QStringLiteral("PESO"), wp) + AlinhaDireitaTrunca(QStringLiteral("MEDIA"), wm),
                   74);
            // LAYOUT_B has a count mask of its own for this table, which quantidadesInteiras
            // overrides. With layout K's options it prints 0012 here but 0012.0 in the
            // typification table, which uses qtde().
            const QString fq = b ? (v.o.quantidadesInteiras ? QStringLiteral("0000") : v.o.formatoQtdeClassificacaoB) : v.qtde();
            for (const auto& l : linhas) {
                f.imp(1, AlinhaEsquerdaTrunca(l.classificacao, 15));
                f.imp(16, AlinhaDireitaTrunca(formatFloat(fq, l.quantidade), wq));
                f.imp(16 + wq, AlinhaDireitaTrunca(formatFloat(b ? kPeso : v.o.formatoPeso, l.peso), wp));
                f.imp(16 + wq + wp, AlinhaDireitaTrunca(formatFloat(kPeso, l.media), wm));
                f.linha++;
                f.QuebraPaginaRomaneio();
            }
        }
    }

    // Typification.
    f.linha++;
    f.QuebraPaginaRomaneio();
    const int wq = b ? 12 : 8, wp = b ? 18 : 15;
    const QString fp = b || v.layoutL ? kPeso : v.o.formatoPeso;
    titulo(f,
           AlinhaEsquerdaTrunca(QStringLiteral("TIPIFICACAO"), 15) + AlinhaDireitaTrunca(QStringLiteral("QTD."), wq) +
               AlinhaDireitaTrunca(QStringLiteral("PESO"), wp),
           74);
    // The contagem option decides how this table and the quality table count; the classification
    // queries above do not receive it.
    for (const auto& l : LeTotalTipificacao(fx, e.id, v.o.contagem)) {
        f.imp(1, AlinhaEsquerdaTrunca(l.tipificacao, 15));
        f.imp(16, AlinhaDireitaTrunca(formatFloat(v.qtde(), l.quantidade), wq));
        f.imp(16 + wq, AlinhaDireitaTrunca(formatFloat(fp, l.peso), wp));
        f.linha++;
        f.QuebraPaginaRomaneio();
    }
    if (b)
        return;

    // Quality.
    f.linha++;
    f.QuebraPaginaRomaneio();
    titulo(f,
           AlinhaEsquerdaTrunca(QStringLiteral("QUALIDADE"), 15) + AlinhaDireitaTrunca(QStringLiteral("QTD."), 8) +
               AlinhaDireitaTrunca(QStringLiteral("PESO"), 15) + AlinhaDireitaTrunca(QStringLiteral("MEDIA"), 15),
           74);
    for (const auto& l : LeTotalQualidade(fx, e.id, v.o.contagem)) {
        f.imp(1, AlinhaEsquerdaTrunca(l.qualidade, 15));
        f.imp(16, AlinhaDireitaTrunca(formatFloat(v.qtde(), l.quantidade), 8));
        f.imp(24, AlinhaDireitaTrunca(formatFloat(fp, l.peso), 15));
        f.imp(39, AlinhaDireitaTrunca(formatFloat(kPeso, l.media), 15));
        f.linha++;
        f.QuebraPaginaRomaneio();
    }
}

// A single table for the whole range, printed in place of the blocks per species. The row columns
// 16, 31, 43, 53, 59 and 69 are the running sums of the heading's widths.
void tabelaLayoutD(FolhaMatricial& f, const FaixaRomaneio& fx, const Variante& v)
{
    f.linha++;
    titulo(f,
           AlinhaEsquerdaTrunca(QStringLiteral("ESPECIE"), 15) + AlinhaEsquerdaTrunca(QStringLiteral("CLASSIFICACAO"), 15) +
               AlinhaEsquerdaTrunca(QStringLiteral("TIPIFICACAO"), 12) + AlinhaEsquerdaTrunca(QStringLiteral("QUALIDADE"), 10) +
               AlinhaDireitaTrunca(QStringLiteral("QTD."), 6) + AlinhaDireitaTrunca(QStringLiteral("PESO"), 10) +
               AlinhaDireitaTrunca(QStringLiteral("MEDIA"), 10),
           80);
    for (const auto& l : LeTotalLayoutD(fx, v.o.contagem)) {
        f.imp(1, AlinhaEsquerdaTrunca(l.especie, 15));
        f.imp(16, AlinhaEsquerdaTrunca(l.classificacao, 15));
        f.imp(31, AlinhaEsquerdaTrunca(l.tipificacao, 12));
        f.imp(43, AlinhaEsquerdaTrunca(l.qualidade, 10));
        f.imp(53, AlinhaDireitaTrunca(formatFloat(v.qtde(), l.quantidade), 6));
        f.imp(59, AlinhaDireitaTrunca(formatFloat(kPeso, l.peso), 10));
        f.imp(69, AlinhaDireitaTrunca(formatFloat(kPeso, l.media), 10));
        f.linha++;
        f.QuebraPaginaRomaneio();
    }
}

// Closes the report with the batch's totals. A range without species ends before the title, so an
// empty batch gets no summary. linha stays on the last printed row, which is enough because
// nothing follows.
void resumo(FolhaMatricial& f, const FaixaRomaneio& fx, const Variante& v)
{
    f.linha += 2;
    f.QuebraPaginaRomaneio();
    if (ContaEspeciesRomaneio(fx) <= 0)
        return;
    // Species 0 asks for the totals of the whole range instead of one species.
    const TotalizacaoRomaneio t = LeTotalizacao(fx, 0);
    f.imp(1, QStringLiteral("RESUMO"));
    f.linha++;
    f.QuebraPaginaRomaneio();
    f.regua(v.regua());
    f.QuebraPaginaRomaneio();
    f.linha++;
    f.QuebraPaginaRomaneio();
    linhaAnimais(f, t, v, v.layoutL ? kPeso : v.o.formatoPeso);
}

// Expects linha on the last printed row, not on a free one: the two advances leave a blank row
// above the title. It ends on the row after the title.
void totalGeral(FolhaMatricial& f)
{
    f.linha++;
    f.QuebraPaginaRomaneio();
    f.linha++;
    f.imp(1, utils::Centraliza(QStringLiteral("TOTAL GERAL"), 80));
    f.linha++;
    f.QuebraPaginaRomaneio();
}

} // namespace

// The header row is read first because the company name is looked up by its codigoEmpresa.
// ultimaCabeca stays 0, so the range ends at the last listed carcass unless the caller sets it.
DadosRomaneio LeDadosRomaneio(qlonglong lote, bool somenteRegistradas)
{
    DadosRomaneio d;
    d.cabecalho = LeCabecalhoRomaneio(lote);
    d.carcacas = LeCarcacasRomaneio(lote, somenteRegistradas);
    d.razaoSocial = RazaoSocialRomaneio(d.cabecalho.codigoEmpresa);
    return d;
}

OpcoesRomaneioPadrao OpcoesLayoutK()
{
    OpcoesRomaneioPadrao o;
    o.cabecalho = CabecalhoPadrao::LayoutK;
    o.colunaSigla = 69;
    o.imprimeRegistro = false;
    o.formatoPeso = kPeso;
    o.formatoQtdeClassificacaoB = QStringLiteral("0000");
    return o;
}

// Starts from layout K's options, so a change there to the sign column, the registration sequence
// or the weight mask reaches the text file too.
OpcoesRomaneioPadrao OpcoesRomaneioArquivo()
{
    OpcoesRomaneioPadrao o = OpcoesLayoutK();
    o.cabecalho = CabecalhoPadrao::Arquivo;
    o.quantidadesInteiras = true;
    o.contagem = Contagem::PorCarcaca;
    return o;
}

// The sub-layout comes from the configuration and not from the options, so layout K and the text
// file vary with it as well.
void ImprimeRomaneioPadrao(report::MatrixPrinter& rd, const DadosRomaneio& d, const OpcoesRomaneioPadrao& o)
{
    Variante v;
    v.o = o;
    v.subLayout = BuscaConfig("layout_pesagem_carcaca").toString();
    FolhaMatricial f(rd);
    if (v.subLayout == QLatin1String("LAYOUT_A")) {
        f.imp(1, utils::Centraliza(d.razaoSocial, 80));
        // The heading advances before it prints, so the rancher goes on row 3 and row 2 stays
        // blank under the company name.
        f.linha = 2;
    }
    cabecalho(f, d.cabecalho, o.cabecalho);
    f.linha++;
    f.regua(v.regua());
    f.linha++;
    const FaixaRomaneio fx = faixaDe(d);
    corpo(f, d, v);
    f.QuebraPaginaRomaneio();
    f.regua(v.regua());
    f.QuebraPaginaRomaneio();
    if (v.subLayout == QLatin1String("LAYOUT_B") || v.subLayout == QLatin1String("LAYOUT_C") ||
        v.subLayout == QLatin1String("LAYOUT_D")) {
        f.linha++;
        const TotalizacaoRomaneio t = LeTotalizacao(fx, 0);
        // Each item counts as two pieces: 20 items print as 00040.0, or as 00040 with whole
        // counts.
        f.imp(1, QStringLiteral("Total Pecas: ") + formatFloat(v.qtde7(), t.qtdeItens * 2));
        f.imp(20, AlinhaDireitaTrunca(formatFloat(kPeso, t.totalItens), 15) + QStringLiteral("  Kg"));
        f.imp(42, QStringLiteral("Media Arroba: ") + AlinhaDireitaTrunca(formatFloat(kPeso, t.mediaArrobaItem), 8));
    }
    totalGeral(f);
    if (v.subLayout == QLatin1String("LAYOUT_D"))
        tabelaLayoutD(f, fx, v);
    else
        for (const EspecieRomaneio& e : LeEspeciesRomaneio(fx))
            blocoEspecie(f, fx, e, v);
    resumo(f, fx, v);
}

void ImprimeRomaneioLayoutK(report::MatrixPrinter& rd, const DadosRomaneio& d)
{
    ImprimeRomaneioPadrao(rd, d, OpcoesLayoutK());
}

// Does not read the configured sub-layout. With subLayout empty the shared helpers use the
// 74-column rule and the normal column widths, and layoutL switches on the arroba figures. Counts
// keep one decimal, as the options stay at their defaults apart from the weight mask.
void ImprimeRomaneioLayoutL(report::MatrixPrinter& rd, const DadosRomaneio& d)
{
    Variante v;
    v.o.formatoPeso = kPeso;
    v.layoutL = true;
    FolhaMatricial f(rd);
    f.imp(1, utils::Centraliza(d.razaoSocial, 80));
    f.linha = 2;
    const CabecalhoRomaneio& c = d.cabecalho;
    const auto linha = [&f](const char* rotulo, const QString& valor) {
        f.linha++;
        f.imp(1, QString::fromUtf8(rotulo));
        f.imp(14, valor);
    };
    linha("PECUARISTA:", c.pecuarista);
    f.imp(65, QStringLiteral("LOTE:"));
    f.imp(70, numeroTexto(c.numeroLote));
    linha("PROPRIEDADE:", c.propriedade);
    f.imp(65, QStringLiteral("OC:"));
    f.imp(70, numeroTexto(c.ordemCompra));
    linha("CIDADE:", c.cidade);
    f.imp(65, QStringLiteral("UF:"));
    f.imp(70, c.uf);
    linha("QUANTIDADE:", numeroTexto(c.cabecas));
    f.imp(35, QStringLiteral("DATA:"));
    f.imp(41, dataInicio(c));
    f.imp(65, QStringLiteral("HORA:"));
    f.imp(70, horaInicio(c));
    linha("ESPECIE:", c.especie);
    linha("DESTINO:", c.destino);
    observacoes(f, c.observacoes);
    f.linha++;
    f.regua(74);
    f.linha++;
    const FaixaRomaneio fx = faixaDe(d);

    // These columns are repeated by the two-sided entries in the loop below; move a heading and
    // its value together.
    f.imp(1, QStringLiteral("Seq."));
    f.imp(7, QStringLiteral("Especie"));
    f.imp(20, QStringLiteral("Banda A"));
    f.imp(29, QStringLiteral("Peso A"));
    f.imp(38, QStringLiteral("Banda B"));
    f.imp(46, QStringLiteral("Peso B"));
    f.imp(53, QStringLiteral("="));
    f.imp(56, QStringLiteral("Total(KG)"));
    f.imp(68, QStringLiteral("Peso @"));
    f.linha++;
    f.regua(74);
    f.linha++;
    for (const CarcacaRomaneio& k : d.carcacas) {
        f.QuebraPaginaRomaneio();
        // Single weighings are numbered from the sheet's running counter, the others by their item
        // number, so the counter does not advance for a carcass with two sides.
        if (k.pesagemUnica) {
            f.imp(1, formatFloat(QStringLiteral("0000"), ++f.numeroUnico));
            f.imp(6, formatFloat(QStringLiteral("000.00"), k.peso1));
        } else {
            f.imp(1, utils::AlinhaEsquerda(QString::number(k.item), 5));
            f.imp(7, k.especie.left(10));
            f.imp(20, formatFloat(QStringLiteral("0000"), k.carcaca1.toDouble()));
            f.imp(29, formatFloat(QStringLiteral("000.00"), k.peso1));
            f.imp(38, formatFloat(QStringLiteral("0000"), k.carcaca2.toDouble()));
            f.imp(46, formatFloat(QStringLiteral("000.00"), k.peso2));
        }
        f.imp(53, QStringLiteral("="));
        f.imp(56, formatFloat(QStringLiteral("000.00"), k.total));
        f.imp(68, formatFloat(QStringLiteral("00.00"), k.pesoArroba) + QStringLiteral(" @"));
        f.linha++;
    }
    f.QuebraPaginaRomaneio();
    f.regua(74);
    f.QuebraPaginaRomaneio();
    totalGeral(f);
    for (const EspecieRomaneio& e : LeEspeciesRomaneio(fx))
        blocoEspecie(f, fx, e, v);
    resumo(f, fx, v);
}

} // namespace trelm::purchase_orders
