/*
 * Names the benchmark database and brings it to its expected state before a run. The build script
 * runs on every call, then a row count decides whether the receivables have to be generated, so a
 * second call on a complete database skips the costly part.
 */
#pragma once
// The database of the slip benchmarks: 100,000 open receivables (generate_receivables.sql beside
// this file), made the first time they are missing. TRELM_BENCH_BOLETOS_DB names it.

#include "benchmarks/support/BancoGerado.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

namespace trelm::bench {

inline const std::string& BancoBoletos()
{
    // Evaluated once per process, so later changes to the variable have no effect; an empty value
    // counts as unset.
    static const std::string nome = [] {
        const char* name = std::getenv("TRELM_BENCH_BOLETOS_DB");
        return std::string(name && *name ? name : "trelm_bench_boletos");
    }();
    return nome;
}

inline void PreparaBancoBoletos()
{
    const std::string build = "bash '" + test::sourcePath("scripts/db.sh") + "' build " + BancoBoletos();
    if (std::system(build.c_str()) != 0)
        throw std::runtime_error("cannot build the database " + BancoBoletos());
    PGconn* admin = connect(conninfo(BancoBoletos(), test::setting("TRELM_PGADMIN"), ""));
    PGresult* r = PQexec(admin, "select count(*) from trelm_fin.titulo_receber");
    // The status is tested first, so a failed query counts as not ready and its result is not
    // read.
    const bool pronto = PQresultStatus(r) == PGRES_TUPLES_OK && std::atol(PQgetvalue(r, 0, 0)) == 100000;
    PQclear(r);
    if (!pronto) {
        std::cerr << "generating 100000 receivables...\n";
        const std::string sql = "begin; set role trelm;" + readFile("benchmarks/bank_slips/generate_receivables.sql") + "commit;";
        r = PQexec(admin, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(PQerrorMessage(admin));
        // VACUUM cannot run inside a transaction block, hence a separate command after the commit.
        PQclear(PQexec(admin, "vacuum analyze"));
    }
    PQfinish(admin);
}

} // namespace trelm::bench
