/*
 * Computes what a payable costs on a given day and keeps its charge fields consistent while they
 * are edited. ValoresDoTitulo turns a query row into plain values, ComposicaoValorAtualizado
 * derives the charges and discounts from them, and CalculaValorAtualizado hands back just the net
 * amount. The Sai functions change an EncargosTituloPagar in place, so the order in which fields
 * are left decides which of two conflicting values survives.
 */
#include "payables/ValorTituloPagar.h"

#include "platform/dataset/Query.h"

namespace trelm::payables {

ComposicaoValorTitulo ComposicaoValorAtualizado(const ValoresTituloPagar& t, const QDate& hoje)
{
    ComposicaoValorTitulo c;
    if (t.baixado)
        return c;
    c.abatimento = t.abatimento > 0 ? t.abatimento : 0;

    // Days late, from the original due date moved past the weekend when today is Monday.
    qint64 atraso = 0;
    if (t.vencimentoOriginal.isValid()) {
        QDate referencia = t.vencimentoOriginal;
        // Due on Saturday the 1st and paid on Monday the 3rd, the reference moves to the 3rd and
        // atraso is 0. On Tuesday the 4th nothing is moved, so the same payable is 3 days late.
        // Before the due date atraso is negative, which the tests below treat as not late.
        if (hoje.dayOfWeek() == Qt::Monday) {
            if (referencia.dayOfWeek() == Qt::Saturday)
                referencia = referencia.addDays(2);
            else if (referencia.dayOfWeek() == Qt::Sunday)
                referencia = referencia.addDays(1);
        }
        atraso = referencia.daysTo(hoje);
    }
    c.multa = atraso > 0 && t.multa > 0 ? t.multa : 0;
    c.mora = atraso > 0 && t.moraDiaria > 0 ? static_cast<double>(atraso) * t.moraDiaria : 0;
    c.juros = t.valorJuros > 0 ? t.valorJuros : 0;

    double desconto = 0;
    if (t.dataDesconto.isValid() && t.dataDesconto >= hoje && t.desconto > 0)
        desconto = t.descontoPercentual ? t.desconto / 100 * t.valor : t.desconto;
    double diario = 0;
    if (t.vencimentoOriginal.isValid() && t.vencimentoOriginal > hoje && t.descontoDiario > 0)
        diario = t.descontoDiario * static_cast<double>(hoje.daysTo(t.vencimentoOriginal));
    // With an abatement only one discount is taken, the discount before the daily one.
    c.desconto = desconto;
    // With valor 100, abatimento 10, desconto 5 and diario 3, the daily discount is dropped and 85
    // remains; with desconto 0 it is kept and 87 remains.
    c.descontoDiario = c.abatimento <= 0 || desconto <= 0 ? diario : 0;
    c.taxaBoleto = t.taxaBoleto;
    const double bruto = t.valor - c.abatimento + c.multa + c.mora + c.juros;
    c.liquido = bruto - c.desconto - c.descontoDiario + c.taxaBoleto;
    return c;
}

double CalculaValorAtualizado(const ValoresTituloPagar& t, const QDate& hoje)
{
    return ComposicaoValorAtualizado(t, hoje).liquido;
}

namespace {
double num(const dataset::Query& q, const char* campo)
{
    // A column the query does not have counts as 0, so queries with fewer columns can be used.
    const dataset::Field* f = q.findField(QString::fromLatin1(campo));
    return f ? f->asFloat() : 0;
}
QDate data(const dataset::Query& q, const char* campo)
{
    const dataset::Field* f = q.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}
} // namespace

ValoresTituloPagar ValoresDoTitulo(const dataset::Query& q)
{
    ValoresTituloPagar t;
    t.valor = num(q, "VALOR");
    t.abatimento = num(q, "ABATIMENTO");
    t.multa = num(q, "MULTA");
    t.moraDiaria = num(q, "MORA_DIARIA");
    t.valorJuros = num(q, "VALOR_JUROS");
    t.desconto = num(q, "DESCONTO");
    const dataset::Field* tipo = q.findField(QStringLiteral("DESC_TIPO_DESCONTO"));
    // Anything but exactly "%", a missing column included, makes the discount a plain value.
    t.descontoPercentual = tipo && tipo->asString() == QLatin1String("%");
    t.dataDesconto = data(q, "DATA_DESCONTO");
    t.descontoDiario = num(q, "DESCONTO_DIARIO");
    t.taxaBoleto = num(q, "TAXA_BOLETO");
    t.vencimentoOriginal = data(q, "DATA_VENCIMENTO_ORIGINAL");
    t.baixado = data(q, "DATA_BAIXA").isValid();
    return t;
}

void SaiPercentualMulta(EncargosTituloPagar& e)
{
    if (e.jurosMulta > 0)
        e.multa = e.jurosMulta * e.valor / 100;
}

void SaiPercentualMora(EncargosTituloPagar& e)
{
    // With valor 2000 and jurosMora 0.1 the daily interest becomes 2. A percentage of 0 leaves a
    // typed moraDiaria alone, and that value still clears the fixed interest below.
    if (e.jurosMora > 0)
        e.moraDiaria = e.jurosMora * e.valor / 100;
    if (e.moraDiaria != 0 && e.valorJuros != 0)
        e.valorJuros = 0;
}

void SaiValorJuros(EncargosTituloPagar& e)
{
    if (e.valorJuros != 0 && e.moraDiaria != 0) {
        e.moraDiaria = 0;
        e.jurosMora = 0;
    }
}

void SaiDescontoDiario(EncargosTituloPagar& e)
{
    if (e.descontoDiario > 0 && e.desconto > 0) {
        e.desconto = 0;
        e.dataDesconto = QDate();
    }
}

void SaiDesconto(EncargosTituloPagar& e)
{
    if (e.desconto != 0)
        e.descontoDiario = 0;
    else
        e.dataDesconto = QDate();
}

bool DataDescontoValida(const QDate& vencimento, const QDate& dataDesconto)
{
    // Equal dates pass, and so does a missing date on either side.
    return !vencimento.isValid() || !dataDesconto.isValid() || !(vencimento < dataDesconto);
}

QString NormalizaNumeroTitulo(const QString& numero)
{
    static const struct {
        const char* de;
        char para;
    } trocas[] = {
        {"$^`~ª´º@", '.'},   {"ÀÁÂÃÄ", 'A'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'}, {"ÒÓÔÕÖ", 'O'}, {"ÙÚÛÜ", 'U'},
        {"àáâãä", 'a'},      {"èéêë", 'e'},  {"ìíîï", 'i'}, {"òóôõö", 'o'}, {"ùúûü", 'u'},
    };
    QString r = numero;
    // Each character is replaced by exactly one other, so the length of the number does not
    // change.
    for (QChar& c : r)
        for (const auto& t : trocas)
            if (QString::fromUtf8(t.de).contains(c)) {
                c = QLatin1Char(t.para);
                break;
            }
    return r;
}

} // namespace trelm::payables
