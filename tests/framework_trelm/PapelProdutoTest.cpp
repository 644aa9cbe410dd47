// The product role outside the module's windows: a login user's own connection has no rights in
// the product's schemas (the stored integration secrets and every table are the product role's);
// the module's sessions take the role only with its password setting; and, honestly, any member
// may still take the role from a SQL client of its own, without the password.

#include "framework/trelm/Database1.h"
#include "platform/Settings.h"
#include "platform/db/Session.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/TestSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace trelm::test {
namespace {

class PapelProduto : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        db().adminExec(
            "insert into trelm_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha, "
            "edoc_delimitador) values (1, 'manager', '80', 'g', 'u', 'senha-do-manager', '|');"
            "insert into trelm_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token) "
            "values (77, 'API', 'https://api', 'usuario-api', 'senha-da-api', 'token-da-api')");
    }

    // Runs a statement on a raw connection: empty when it ran, else the database's message.
    static std::string roda(PGconn* c, const char* sql, std::string* valor = nullptr)
    {
        PGresult* r = PQexec(c, sql);
        const ExecStatusType st = PQresultStatus(r);
        std::string erro = st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK ? std::string() : PQerrorMessage(c);
        if (valor && st == PGRES_TUPLES_OK && PQntuples(r) > 0)
            *valor = PQgetvalue(r, 0, 0);
        PQclear(r);
        return erro;
    }
};

const char* const kSegredos[] = {
    "select edoc_senha from trelm_nfe.parametros",
    "select senha from trelm_mat.integracao_api",
    "select token from trelm_mat.integracao_api",
};
const char* const kEscritas[] = {
    "update trelm_nfe.parametros set edoc_senha = 'trocada'",
    "update trelm_fin.titulo_pagar set valor = 0",
    "delete from trelm_mat.integracao_api",
    "insert into trelm.log_trelm (usuario) values ('x')",
};

TEST_F(PapelProduto, LoginConnectionWithoutTheRoleReadsNoSecretAndWritesNothing)
{
    EXPECT_EQ(admin("select rolinherit::text from pg_roles where rolname = '" + setting("TRELM_TEST_USER") + "'"), "false");
    PGconn* login = db().connectWithoutRole();
    for (const char* sql : kSegredos) {
        SCOPED_TRACE(sql);
        EXPECT_NE(roda(login, sql).find("permission denied"), std::string::npos);
    }
    for (const char* sql : kEscritas) {
        SCOPED_TRACE(sql);
        EXPECT_NE(roda(login, sql).find("permission denied"), std::string::npos);
    }
    // Nothing of the product's schemas is open to the bare login: no schema, table, view or
    // sequence grants it a right of its own.
    std::string abertos;
    EXPECT_EQ(roda(login,
                   "select count(*) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                   " where n.nspowner = (select oid from pg_roles where rolname = 'trelm') "
                   "   and (has_schema_privilege(n.oid, 'USAGE') "
                   "        or (c.relkind in ('r', 'v', 'm', 'p') "
                   "            and has_table_privilege(c.oid, 'SELECT, INSERT, UPDATE, DELETE, TRUNCATE')) "
                   "        or (c.relkind = 'S' and has_sequence_privilege(c.oid, 'USAGE, SELECT, UPDATE')))",
                   &abertos),
              "");
    EXPECT_EQ(abertos, "0");
    // What every user may read, as on the product's database: the list of users.
    std::string usuarios;
    EXPECT_EQ(roda(login, "select count(*) from public.all_users", &usuarios), "");
    EXPECT_NE(usuarios, "0");

    // The honest limit: a member takes the role with a plain SET ROLE, without its password, from
    // any SQL client of its own, and then reads what the role reads.
    std::string senha;
    EXPECT_EQ(roda(login, "set role trelm_user"), "");
    EXPECT_EQ(roda(login, "select edoc_senha from trelm_nfe.parametros", &senha), "");
    EXPECT_EQ(senha, "senha-do-manager");
    EXPECT_EQ(roda(login, "reset role"), "");
    EXPECT_NE(roda(login, kSegredos[0]).find("permission denied"), std::string::npos);
    PQfinish(login);

    // The rows are as they were.
    EXPECT_EQ(admin("select edoc_senha from trelm_nfe.parametros where codigo_empresa = 1"), "senha-do-manager");
    EXPECT_EQ(admin("select count(*) from trelm_mat.integracao_api where id_integracao_api = 77"), "1");
}

TEST_F(PapelProduto, ModulesOwnSessionTakesTheRoleOnlyWithItsPassword)
{
    auto& settings = platform::Settings::instance();
    const auto abre = [&] {
        auto s = std::make_unique<db::Session>();
        s->setParams(sessao().params());
        s->setAfterConnect([](db::Session& sessao) { HabilitaPapelProduto(sessao); });
        s->open();
        return s;
    };
    // With the installation's password the module's session reads and writes as the role.
    std::unique_ptr<db::Session> s = abre();
    EXPECT_EQ(s->execute("select session_user u, current_user r from dual").value(0, 1).toString(), "trelm_user");
    EXPECT_EQ(s->execute("select edoc_senha from trelm_nfe.parametros where codigo_empresa = 1").value(0, 0).toString(),
              "senha-do-manager");
    s->execute("update trelm_mat.integracao_api set token = 'novo' where id_integracao_api = 77");
    EXPECT_EQ(admin("select token from trelm_mat.integracao_api where id_integracao_api = 77"), "novo");
    s.reset();

    // A wrong password: the session is refused the role, and its connection is not kept.
    settings.setOverride("TRELM_USER_ROLE_PASSWORD", "a-senha-da-instalacao");
    db::Session errada;
    errada.setParams(sessao().params());
    errada.setAfterConnect([](db::Session& s) { s.execute("SET ROLE TRELM_USER IDENTIFIED BY outra_senha"); });
    try {
        errada.open();
        ADD_FAILURE() << "the role was taken with a wrong password";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "28P01");
    }
    EXPECT_FALSE(errada.isConnected());
    // The session the host handed over (the fixture's, with the role the host took) goes on.
    EXPECT_EQ(sessao().execute("select count(*) from trelm_mat.integracao_api").value(0, 0).toInt(), 1);
}

} // namespace
} // namespace trelm::test
