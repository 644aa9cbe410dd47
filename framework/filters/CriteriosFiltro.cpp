/*
 * Turns a list of criteria into a WHERE block at the end of a window's statement, with the typed
 * values bound as parameters. MontaFiltro cuts the statement at its markers, checks the column and
 * operator of each criterion, and returns the lines, the ORDER BY part and the parameters
 * separately for the caller to join. ParametrosDaJanela removes the values of the filter being
 * replaced. Bad input is thrown as DataInvalida or CriterioInvalido, so a caller never receives a
 * half-built filter.
 */
#include "framework/filters/CriteriosFiltro.h"

#include "framework/picklists/PesquisaBase.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlLines.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace trelm {

// The names must be the same as the keys of operadorSql; one added only here could be offered but
// would be refused by MontaFiltro as unknown.
const QStringList& OperadoresFiltro()
{
    static const QStringList operadores{
        QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"),  QStringLiteral("DIFERENTE"),
        QStringLiteral("ENTRE"),    QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"),
        QStringLiteral("INICIADO"), QStringLiteral("MAIOR"),   QStringLiteral("MAIOR IGUAL"),
        QStringLiteral("MENOR"),    QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
    return operadores;
}

// The output is written only on success, so the caller's value survives a refused text. " 12.5 "
// gives 12.5, while "12,5" is refused.
bool LeNumeroComPonto(const QString& texto, double& numero)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(texto.trimmed(), &ok);
    // The C locale also reads words such as "inf" and "nan" as numbers, which is why the finite
    // check is needed.
    if (!ok || !std::isfinite(v))
        return false;
    numero = v;
    return true;
}

namespace {

// An unknown name gives an empty text, which MontaFiltro takes as the sign to refuse the
// criterion. INICIADO, FINALIZADO and CONTENDO share LIKE and differ only in where MontaFiltro
// puts the "%".
QString operadorSql(const QString& operador)
{
    static const QHash<QString, QString> sql{
        {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN")},   {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")}, {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")},
        {QStringLiteral("IGUAL"), QStringLiteral("=")},         {QStringLiteral("MAIOR"), QStringLiteral(">")},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},  {QStringLiteral("MENOR"), QStringLiteral("<")},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},  {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
        {QStringLiteral("NULO"), QStringLiteral("IS NULL")},    {QStringLiteral("DENTRO"), QStringLiteral("IN")}};
    return sql.value(operador);
}

// The last line holding the marker; -1 when none (a marker on the first line does not count).
int ultimaLinha(const QStringList& linhas, const char* marcador)
{
    for (int i = linhas.size() - 1; i > 0; --i)
        if (linhas[i].contains(QLatin1String(marcador)))
            return i;
    return -1;
}

// A typed value as the column's kind.
std::pair<QVariant, db::FieldType> valorDoCampo(const dataset::Field& campo, const QString& texto)
{
    switch (campo.type()) {
    case db::FieldType::DateTime: {
        QDate data = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
        if (!data.isValid())
            throw DataInvalida();
        // The date is bound at midnight: "5/3/2024" becomes 2024-03-05 00:00.
        return {QDateTime(data, QTime(0, 0)), db::FieldType::DateTime};
    }
    case db::FieldType::Integer:
    case db::FieldType::Float: {
        double numero = 0;
        if (!LeNumeroComPonto(texto, numero))
            throw CriterioInvalido("valor não numérico");
        return {numero, db::FieldType::Float};
    }
    default:
        return {texto, db::FieldType::String};
    }
}

} // namespace

// Example: the old text names :EMP and :FILTRO1 and the new one only :EMP. EMP stays because the
// new text uses it, FILTRO1 goes, and a parameter that neither text names stays too. Case does not
// matter in the comparison.
db::Params ParametrosDaJanela(const db::Params& parametros, const QString& textoAnterior, const QString& textoNovo)
{
    const QStringList anteriores = dataset::Query::paramNamesOf(textoAnterior);
    const QStringList novos = dataset::Query::paramNamesOf(textoNovo);
    db::Params r;
    for (const db::Param& p : parametros.items())
        if (novos.contains(p.name, Qt::CaseInsensitive) || !anteriores.contains(p.name, Qt::CaseInsensitive))
            r.set(p.name, p.value, p.type);
    return r;
}

TFiltroMontado MontaFiltro(const QStringList& linhas, const std::vector<TCriterioFiltro>& criterios,
                           const dataset::Query& tabela)
{
    TFiltroMontado r;
    r.linhas = linhas;
    // The ORDER BY part is set aside first because it stands below the WHERE marker; the cut at
    // that marker would otherwise throw it away with the old filter.
    const int ordem = ultimaLinha(r.linhas, dataset::kOrderByMarker);
    if (ordem >= 0) {
        r.ordem = r.linhas.mid(ordem);
        r.linhas = r.linhas.mid(0, ordem);
    }
    const int onde = ultimaLinha(r.linhas, dataset::kWhereMarker);
    // Everything from the marker down belongs to the earlier filter, so applying filters again and
    // again does not pile them up.
    if (onde >= 0)
        r.linhas = r.linhas.mid(0, onde);

    // The filter's names never take one the statement already uses.
    const QStringList usados = dataset::Query::paramNamesOf((r.linhas + r.ordem).join(QLatin1Char('\n')));
    // The counter runs on across all criteria, so no two values share a name. If the statement
    // itself uses :FILTRO1, the first value gets FILTRO2.
    int numero = 0;
    auto parametro = [&](const dataset::Field& campo, const QString& texto, bool comoTexto = false) {
        const auto [valor, tipo] = comoTexto ? std::pair<QVariant, db::FieldType>{texto, db::FieldType::String}
                                             : valorDoCampo(campo, texto);
        QString nome;
        do
            nome = QStringLiteral("FILTRO%1").arg(++numero);
        while (usados.contains(nome, Qt::CaseInsensitive));
        r.parametros.set(nome, valor, tipo);
        return QLatin1Char(':') + nome;
    };
    bool primeiro = true;
    for (const TCriterioFiltro& c : criterios) {
        // Only the query's own columns and the listed operators make a condition.
        const dataset::Field* campo = tabela.findField(c.campo.trimmed());
        const QString op = operadorSql(c.operador.trimmed());
        if (!campo)
            throw CriterioInvalido("campo desconhecido");
        if (op.isEmpty())
            throw CriterioInvalido("operador desconhecido");
        // The WHERE is written with the first criterion only; an empty list therefore gives the
        // statement with no filter at all.
        if (primeiro)
            r.linhas << QString::fromLatin1(dataset::kWhereMarker) << QStringLiteral("WHERE ");
        // The first criterion's connector is ignored, and anything other than "OU" counts as AND.
        // No parentheses are added, so SQL joins AND before OR: A OR B AND C means A OR (B AND C).
        QString linha = primeiro ? QString() : (c.conector.trimmed() == QLatin1String("OU") ? QStringLiteral("OR")
                                                                                           : QStringLiteral("AND"));
        const QString operador = c.operador.trimmed();
        // A date searched by a piece of its text is searched as it is shown.
        const bool dataComoTexto = op == QLatin1String("LIKE") && campo->type() == db::FieldType::DateTime;
        linha += QStringLiteral("  ") +
                 (dataComoTexto ? ColunaComoTexto(campo->name(), campo->type()) : NomeEntreAspas(campo->name())) +
                 QLatin1Char(' ') + op + QLatin1Char(' ');
        const QString v1 = c.valor1.trimmed();
        // Each item becomes its own parameter and loses its surrounding quotes: 'A', 'B' gives
        // (:FILTRO1, :FILTRO2) with the values A and B.
        if (operador == QLatin1String("DENTRO")) {
            QStringList itens;
            for (QString item : v1.split(QLatin1Char(','))) {
                item = item.trimmed();
                if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) && item.endsWith(QLatin1Char('\'')))
                    item = item.mid(1, item.size() - 2);
                itens << parametro(*campo, item);
            }
            linha += QLatin1Char('(') + itens.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else if (operador != QLatin1String("NULO")) {
            // The wildcards go into the bound value, not into the SQL: AB becomes "AB%" for
            // INICIADO, "%AB" for FINALIZADO and "%AB%" for CONTENDO.
            QString valor = v1;
            if (operador == QLatin1String("INICIADO"))
                valor += QLatin1Char('%');
            else if (operador == QLatin1String("FINALIZADO"))
                valor.prepend(QLatin1Char('%'));
            else if (operador == QLatin1String("CONTENDO"))
                valor = QLatin1Char('%') + valor + QLatin1Char('%');
            // A pattern such as "%03/2024%" is no valid date, so for a date column it is bound as
            // text and skips the date check.
            linha += parametro(*campo, valor, dataComoTexto);
            if (operador == QLatin1String("ENTRE"))
                linha += QStringLiteral(" AND ") + parametro(*campo, c.valor2.trimmed());
        }
        r.linhas << linha;
        primeiro = false;
    }
    return r;
}

} // namespace trelm
