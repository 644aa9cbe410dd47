#pragma once
// The order list of "Faturamento de Entrada" and its two totals written the plain way: every
// join of the order at once under SELECT DISTINCT, each per-order figure a subquery. Slow over
// many orders, but easy to check against what the list must show; the statements the window
// runs (invoicing/ListaFaturamento) must give exactly what these give. Also the comparison of
// the two, used by the tests over a small generated data set and by the search benchmark over
// the large one.

#include "invoicing/ListaFaturamento.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace trelm::db {
class Session;
}

namespace trelm::test {

QStringList SqlMainTableReferencia();
QStringList SqlTotalOrdemCompraReferencia();
QStringList SqlTotalGeralReferencia();

// What one search gives through the window's statements and through the reference ones.
struct ComparacaoPesquisa {
    int linhas = 0;                // rows of the list (the window's statements)
    std::vector<QString> diferencas;  // empty when both agree row for row, totals included
};

// Runs the search with the criteria through both sets of statements and compares the list
// (row by row, every column, in the list's order) and both totals.
ComparacaoPesquisa ComparaComReferencia(db::Session& sessao, const invoicing::CriteriosPesquisa& criterios,
                                        bool visualizarTodos);

// The searches compared over the generated orders (generate_orders.sql): every filter of the
// search window, each company; `hoje` is the database's today. Each is run with "Visualizar
// Todos" off and on.
struct CasoPesquisa {
    QString nome;
    invoicing::CriteriosPesquisa criterios;
};
std::vector<CasoPesquisa> CasosPesquisaGerados(const QDate& hoje);

// The generator of purchase orders (benchmarks/invoicing/generate_orders.sql) for `ordens`
// orders, ready for the administrator's connection over the demo registers.
std::string SqlGeraOrdens(int ordens);

} // namespace trelm::test
