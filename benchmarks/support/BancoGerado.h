#pragma once
// A database of generated purchase orders for the benchmarks: built from database/ when missing,
// then filled once with the demo registers and the given generator scripts (their order counts
// as the mark that it is ready), and the connections to it.

#include "tests/support/TestSettings.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace trelm::bench {

inline std::string conninfo(const std::string& banco, const std::string& user, const std::string& password)
{
    return "host=" + test::setting("TRELM_PGBASE") + "/run port=" + test::setting("TRELM_PGPORT") + " dbname=" + banco +
           " user=" + user + (password.empty() ? "" : " password=" + password);
}

inline PGconn* connect(const std::string& info)
{
    PGconn* c = PQconnectdb(info.c_str());
    if (PQstatus(c) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(c));
    return c;
}

inline std::string readFile(const std::string& relative)
{
    std::ifstream in(test::sourcePath(relative));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds `banco` and, unless it already holds `ordens` purchase orders, runs the demo registers
// and the generator scripts (paths from the project root) in one transaction, then vacuums and
// analyzes.
inline void preparaBanco(const std::string& banco, long ordens, std::initializer_list<const char*> geradores)
{
    const std::string build = "bash '" + test::sourcePath("scripts/db.sh") + "' build " + banco;
    if (std::system(build.c_str()) != 0)
        throw std::runtime_error("cannot build the database " + banco);
    PGconn* admin = connect(conninfo(banco, test::setting("TRELM_PGADMIN"), ""));
    PGresult* r = PQexec(admin, "select count(*) from trelm_pec.ordem_compra_gado");
    const bool pronto = PQresultStatus(r) == PGRES_TUPLES_OK && std::atol(PQgetvalue(r, 0, 0)) == ordens;
    PQclear(r);
    if (!pronto) {
        std::cerr << "generating " << ordens << " purchase orders...\n";
        std::string sql = "begin;" + readFile("database/demo/100_demo_registers.sql");
        for (const char* g : geradores)
            sql += readFile(g);
        sql += "commit;";
        r = PQexec(admin, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        if (!ok) {
            const std::string erro = PQerrorMessage(admin);
            PQfinish(admin);
            throw std::runtime_error(erro);
        }
        // As autovacuum leaves tables in use: statistics taken and the pages marked visible,
        // which index-only scans rely on.
        PQclear(PQexec(admin, "vacuum analyze"));
    }
    PQfinish(admin);
}

// Builds `banco` and, unless `contagem` (a count query) already gives `esperado`, runs the
// generator script (path from the project root) in one transaction, then analyzes.
inline void preparaBancoContado(const std::string& banco, const char* contagem, long esperado, const char* gerador)
{
    const std::string build = "bash '" + test::sourcePath("scripts/db.sh") + "' build " + banco;
    if (std::system(build.c_str()) != 0)
        throw std::runtime_error("cannot build the database " + banco);
    PGconn* admin = connect(conninfo(banco, test::setting("TRELM_PGADMIN"), ""));
    PGresult* r = PQexec(admin, contagem);
    const bool pronto = PQresultStatus(r) == PGRES_TUPLES_OK && std::atol(PQgetvalue(r, 0, 0)) == esperado;
    PQclear(r);
    if (!pronto) {
        std::cerr << "generating " << esperado << " rows for " << banco << "...\n";
        r = PQexec(admin, ("begin;" + readFile(gerador) + "commit; analyze;").c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        if (!ok) {
            const std::string erro = PQerrorMessage(admin);
            PQfinish(admin);
            throw std::runtime_error(erro);
        }
    }
    PQfinish(admin);
}

// The test user's connection to `banco`, with the product role taken (the login has no rights
// of its own).
inline PGconn* conectaUsuarioTeste(const std::string& banco)
{
    PGconn* c = connect(conninfo(banco, test::setting("TRELM_TEST_USER"), test::setting("TRELM_TEST_PASSWORD")));
    PQclear(PQexec(c, "set role trelm_user"));
    return c;
}

} // namespace trelm::bench
