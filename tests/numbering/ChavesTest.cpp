// Keys behind the numbering: every table a sequence of its name keys has its primary key, and on
// the demo every such sequence continues past the table's rows, so that what a user creates never
// takes a demo row's key.
#include "tests/demo_data/DemoData.h"
#include "tests/support/TestDatabase.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// "schema.sequence table" of every sequence sq_x with a table x in its schema.
const char* const kSequenciasComTabela =
    "select string_agg(s.schemaname || '.' || s.sequencename || ' ' || t.oid::regclass::text, ','"
    "                  order by s.schemaname, s.sequencename)"
    "  from pg_sequences s join pg_class t on t.relname = regexp_replace(s.sequencename, '^sq_', '') and t.relkind = 'r'"
    "  join pg_namespace n on n.oid = t.relnamespace and n.nspname = s.schemaname"
    " where s.schemaname like 'trelm%'";

QStringList lista(const std::string& texto)
{
    return QString::fromStdString(texto).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

class ChavesTest : public DatabaseTest {};

TEST_F(ChavesTest, TodaTabelaNumeradaPorSequenciaTemChavePrimaria)
{
    QStringList semChave;
    for (const QString& par : lista(db().adminValue(kSequenciasComTabela))) {
        const QString tabela = par.section(QLatin1Char(' '), 1);
        if (db().adminValue("select count(*) from pg_index where indisprimary and indrelid = '" + tabela.toStdString() +
                            "'::regclass") == "0")
            semChave << tabela;
    }
    EXPECT_TRUE(semChave.isEmpty()) << semChave.join(QLatin1String(", ")).toStdString();
}

TEST_F(ChavesTest, AsSequenciasDaDemonstracaoPassamDasSuasLinhas)
{
    demo::loadDemoData(db());
    QStringList atras;
    for (const QString& par : lista(db().adminValue(kSequenciasComTabela))) {
        const std::string sequencia = par.section(QLatin1Char(' '), 0, 0).toStdString();
        const std::string tabela = par.section(QLatin1Char(' '), 1).toStdString();
        const std::string coluna = db().adminValue(
            "select a.attname from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0]"
            " where i.indisprimary and i.indnatts = 1 and i.indrelid = '" + tabela + "'::regclass"
            " and a.atttypid in ('numeric'::regtype, 'integer'::regtype, 'bigint'::regtype)");
        if (coluna.empty())
            continue;
        const std::string maior = db().adminValue("select coalesce(max(" + coluna + "), 0) from " + tabela);
        const std::string proxima = db().adminValue("select coalesce(last_value + 1, start_value) from pg_sequences where schemaname || '.' ||"
                                                    " sequencename = '" + sequencia + "'");
        if (std::stod(proxima) <= std::stod(maior))
            atras << QString::fromStdString(sequencia + " gives " + proxima + ", " + tabela + " holds " + maior);
    }
    EXPECT_TRUE(atras.isEmpty()) << atras.join(QLatin1String("; ")).toStdString();
}

} // namespace
} // namespace trelm::test
