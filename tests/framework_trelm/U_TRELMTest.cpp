/*
 * Checks the module's database routines against a real test database: look-ups, sequences, session
 * data, the product role's password, value lists, the audit log, calls to integration routines and
 * company data. The routines under test are given no session; they use the one that Database1Test
 * registers, which works on a connection of the test user. Data is prepared and read back through
 * the administrator's connection, which sees only committed rows, and the audit tests rely on that
 * to tell a row that was kept from one that was rolled back. A fixture with its own data calls
 * Database1Test::SetUp() first, because db() and the session are ready only after it.
 */
#include "framework/trelm/U_TRELM.h"
#include "platform/db/DatabaseError.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace trelm;
using trelm::test::Database1Test;

namespace {

// Adds a small table with three rows: one complete with a date and time, one inactive without a
// date, and one with nulls, so that a null column can be told from a missing row.
class Rotinas : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        db().adminExec("create table trelm.forma_pagamento_teste (codigo numeric(4), descricao varchar(40), "
                       "dias numeric(4), ativa numeric(1), criada date);"
                       "insert into trelm.forma_pagamento_teste values "
                       "(1, 'A Vista', 0, 1, to_date('05/03/2024 10:20:30','dd/mm/yyyy hh24:mi:ss')),"
                       "(2, 'Prazo', 30, 0, null), (99, 'Informada', null, 1, null);"
                       "grant select on trelm.forma_pagamento_teste to trelm_user;");
    }
    // A column of the key list 5, as text.
    static std::string primeiro(db::Session& s, const char* coluna)
    {
        // The column is pasted into the statement, so it may be an expression such as
        // to_char(...). Unless exactly one row is found the result is a text like "<0 rows>",
        // which makes the comparison fail with the count in view.
        const db::Result r = s.execute(QStringLiteral("select ") + coluna + QStringLiteral(" from trelm.clausula_in where chave = 5"));
        return r.rowCount() == 1 ? r.value(0, 0).toString().toStdString() : "<" + std::to_string(r.rowCount()) + " rows>";
    }
};

} // namespace

TEST_F(Rotinas, BuscaCampoWithAndWithoutCondition)
{
    struct Caso { const char* campo; TrechoSQL condicao; QVariant valor; QVariant esperado; };
    // The condition is added to the key and does not replace it. Row 2 has ativa 0 and dias 30:
    // "ativa = 1" rules it out and "ativa = 1 or dias = 30" lets it in. The key may come as text
    // for a numeric column, and a stored 0 must come back as a value, not as null.
    const Caso casos[] = {
        {"descricao", "", 2, QString("Prazo")},
        {"descricao", "", QString("99"), QString("Informada")},
        {"descricao", "ativa = 1", 2, QVariant()},
        {"descricao", "ativa = 1 or dias = 30", 2, QString("Prazo")},
        {"dias", "", 1, 0},
        {"descricao", "", 5, QVariant()},
    };
    for (const auto& c : casos) {
        const QVariant v = BuscaCampo("trelm.forma_pagamento_teste", c.campo, "codigo", c.condicao, c.valor);
        // Null is compared first, because toString() turns null into an empty text and would hide
        // the difference.
        EXPECT_EQ(v.isNull(), c.esperado.isNull()) << c.campo << " " << c.condicao.texto().toStdString();
        if (!c.esperado.isNull())
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.condicao.texto().toStdString();
    }
    // A date key: 05/03 is the fifth of March.
    EXPECT_EQ(BuscaCampo("trelm.forma_pagamento_teste", "codigo", "trunc(criada)", "", QDate(2024, 3, 5)).toInt(), 1);
    // Several tables with aliases, the condition joining them.
    EXPECT_EQ(BuscaCampo("trelm.forma_pagamento_teste f, trelm.forma_pagamento_teste g", "g.descricao", "f.codigo",
                         "g.dias = f.dias + 30", 1)
                  .toString(),
              "Prazo");
}

TEST_F(Rotinas, BuscaCamposGivesEveryColumnAsTextOrNothing)
{
    const auto campos = BuscaCampos("trelm.forma_pagamento_teste", "*", "codigo", "", 1);
    ASSERT_TRUE(campos.has_value());
    EXPECT_EQ(campos->items().size(), 5u);
    EXPECT_EQ(campos->value("DESCRICAO").toString(), "A Vista");
    EXPECT_EQ(campos->value("CODIGO").toString(), "1");
    // The type still says DateTime although the value below is already text in day/month/year
    // order.
    EXPECT_EQ(campos->find("CRIADA")->type, db::FieldType::DateTime);
    EXPECT_EQ(campos->value("CRIADA").toString(), "05/03/2024 10:20:30");
    // Names are found in either case: the columns are asked for in capitals above and in small
    // letters here.
    EXPECT_EQ(campos->find("ativa")->direction, db::ParamDirection::InOut);
    const auto nulos = BuscaCampos("trelm.forma_pagamento_teste", "dias, criada", "codigo", "", 99);
    ASSERT_TRUE(nulos.has_value());
    // A null column becomes an empty text inside a result that exists; a missing row gives no
    // result at all, as the last check shows.
    EXPECT_EQ(nulos->value("DIAS").toString(), "");
    EXPECT_EQ(nulos->value("CRIADA").toString(), "");
    EXPECT_FALSE(BuscaCampos("trelm.forma_pagamento_teste", "*", "codigo", "", 7).has_value());
}

TEST_F(Rotinas, BuscaConfigReadsTheOneRowOrNull)
{
    db().adminExec("delete from trelm.config_trelm");
    // With no row the answer is null, while a stored 0 comes back as 0. A caller has to tell the
    // two apart, since for the audit log 0 is the value that switches it on.
    EXPECT_TRUE(BuscaConfig("ativa_log_auditoria").isNull());
    db().adminExec("insert into trelm.config_trelm (ativa_log_auditoria) values (0)");
    const QVariant v = BuscaConfig("ativa_log_auditoria");
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(v.toInt(), 0);
}

TEST_F(Rotinas, ProximoSequencialSaysMissingOnlyForAMissingSequence)
{
    db().adminExec("create sequence trelm.sq_teste start with 41; grant usage, select on trelm.sq_teste to trelm_user;"
                   "create sequence trelm.sq_sem_direito;");
    EXPECT_EQ(ProximoSequencial("trelm.sq_teste"), 41.0);
    // Blanks around the name and its case make no difference: this is the same sequence, so it
    // goes on from 41 to 42.
    EXPECT_EQ(ProximoSequencial(" TRELM.SQ_TESTE "), 42.0);
    // Returns the message of the exception, or a fixed text when none was thrown, so that an
    // unexpected success also fails the comparison.
    auto mensagem = [](const char* sequencia) -> std::string {
        try {
            ProximoSequencial(sequencia);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no exception";
    };
    // The message shows the name trimmed.
    EXPECT_EQ(mensagem("  trelm.sq_nao_existe  "), "Sequence trelm.sq_nao_existe não existe!");
    // A sequence the user may not use, and then a lost connection, are told as they are.
    const std::string semDireito = mensagem("trelm.sq_sem_direito");
    EXPECT_EQ(semDireito.find("não existe"), std::string::npos) << semDireito;
    EXPECT_NE(semDireito.find("sq_sem_direito"), std::string::npos) << semDireito;
    // The administrator ends the server process behind the session's connection, so the next
    // statement on it fails. This must be the last step, as conn() cannot be used afterwards.
    db().adminExec("select pg_terminate_backend(" + std::to_string(PQbackendPID(conn())) + ")");
    const std::string perdida = mensagem("trelm.sq_teste");
    EXPECT_NE(perdida.find("A conexão com o banco de dados foi perdida"), std::string::npos) << perdida;
}

TEST_F(Rotinas, SessionCompanyAndClock)
{
    // Compared in small letters, because the case in which the user name is reported does not
    // matter here.
    EXPECT_EQ(UsuarioAtual().toLower().toStdString(), trelm::test::setting("TRELM_TEST_USER"));
    EXPECT_GT(CodigoUsuarioAtual(), 0);
    // Two minutes either way allow for clocks that differ between the server and this machine.
    EXPECT_LT(std::abs(DataServidor().secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-1), "<Todas>");
    db().adminExec("insert into trelm.parameters (name) values ('producao'), ('teste')");
    EXPECT_EQ(NomeBancoDados(), "PRODUCAO");
}

TEST_F(Rotinas, LeParametrosSessaoReadsInOrderAndDeletes)
{
    // Written on the session's own connection, as the host does; a row of another session stays.
    PGresult* r = PQexec(conn(), "insert into trelm.trelm_session (name, c_value, n_value) values "
                                 "('*BDE*LANGUAGE', '3', 2), ('*BDE*LANGUAGE', '2', 1), ('*BDE*X*BDE*Y', 'v', 3), "
                                 "('*BDE*PASSWORD', 'p=q', 4), ('OUTRA', 'fica', 0)");
    ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(conn());
    PQclear(r);
    // This row carries another value in sessao, so the session's reading must neither return it
    // nor delete it.
    db().adminExec("insert into trelm.trelm_session (name, c_value, n_value, sessao) values ('*BDE*LANGUAGE', '9', 0, 'x')");
    // The order comes from n_value, not from insertion: LANGUAGE=2 has 1 and stands before
    // LANGUAGE=3 with 2. The mark *BDE* is removed wherever it occurs, so X*BDE*Y becomes XY.
    // Values are not escaped: in PASSWORD=p=q only the first equals sign separates name and value.
    EXPECT_EQ(LeParametrosSessao(), "LANGUAGE=2\nLANGUAGE=3\nXY=v\nPASSWORD=p=q\n");
    // What was read is gone; the other session's row and the one without the mark remain.
    EXPECT_EQ(admin("select string_agg(name || c_value, ',' order by name) from trelm.trelm_session"), "*BDE*LANGUAGE9,OUTRAfica");
    EXPECT_EQ(LeParametrosSessao(), "");
}

TEST_F(Rotinas, ProductRolePasswordOfAnyShapeAndNeverShown)
{
    auto& settings = platform::Settings::instance();
    // Blanks, a leading digit, quotes of both kinds, a semicolon and comment marks would each
    // break a statement that took the password as it is, so it has to arrive as one quoted name.
    // Every pass opens a new session with the password just set.
    for (const char* senha : {"minúsculas e brancos", "123começa-com-digito", "p@ss;wo'rd/*x*/--", "com \"aspas\" dentro\"",
                              "  brancos nas pontas  ", "TRELMUSER1"}) {
        SCOPED_TRACE(senha);
        settings.setOverride("TRELM_USER_ROLE_PASSWORD", senha);
        std::unique_ptr<db::Session> segunda;
        ASSERT_NO_THROW(segunda = AbreSegundaSessao());
        EXPECT_EQ(segunda->execute(QStringLiteral("select current_user c from dual")).value(0, 0).toString(), "trelm_user");
    }
    // A wrong password: refused, and the statement kept for the message hides all of it.
    settings.setOverride("TRELM_USER_ROLE_PASSWORD", "a certa");
    // The statement is written by hand with a password other than the one in the setting. The
    // hiding must run to the closing quote: stopping at the first blank or at a doubled quote
    // would leave the rest readable. The last case has no quotes and is the beginning of the right
    // password.
    for (const char* errada : {"\"a errada com brancos\"", "\"com \"\"aspas\"\" e brancos\"", "a"}) {
        SCOPED_TRACE(errada);
        try {
            sessao().execute(QStringLiteral("SET ROLE TRELM_USER IDENTIFIED BY ") + QString::fromUtf8(errada));
            ADD_FAILURE() << "accepted";
        } catch (const db::DatabaseError& e) {
            // 28P01 is PostgreSQL's code for an invalid password.
            EXPECT_EQ(e.sqlState(), "28P01");
            EXPECT_EQ(e.statement(), "SET ROLE TRELM_USER IDENTIFIED BY ********");
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains("errada")) << e.what();
        }
    }
}

TEST_F(Rotinas, InsereClausulaInByTypeOfValue)
{
    struct Caso { const char* nome; QVariant valor; const char* coluna; const char* esperado; };
    // The type of the value picks the column. The 64-bit number is beyond the 32-bit range, so it
    // would be damaged by a detour through int, and the date is read back through to_char to have
    // a fixed form.
    const Caso casos[] = {
        {"int", QVariant(int(7)), "numero", "7"},
        {"double", QVariant(2.5), "numero", "2.5"},
        {"64-bit from a result", QVariant(qlonglong(123456789012)), "numero", "123456789012"},
        {"text", QVariant(QString("RE")), "caracter", "RE"},
        {"date", QVariant(QDate(2024, 3, 5)), "to_char(data, 'dd/mm/yyyy')", "05/03/2024"},
    };
    for (const auto& c : casos) {
        // Emptied first, so that the one row primeiro expects is the row of this case.
        LimpaClausulaIn(5);
        InsereClausulaIn(5, c.valor);
        EXPECT_EQ(primeiro(sessao(), c.coluna), c.esperado) << c.nome;
    }
    // These are refused by their type, although Qt could turn some of them into a number: true
    // would be 1.
    for (const QVariant& invalido : {QVariant(true), QVariant(), QVariant(qulonglong(1)), QVariant(QByteArray("x"))}) {
        try {
            InsereClausulaIn(6, invalido);
            ADD_FAILURE() << "accepted " << invalido.typeName();
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    LimpaClausulaIn(6);
    LimpaClausulaIn(5);
    EXPECT_EQ(sessao().execute("select count(*) from trelm.clausula_in where chave in (5, 6)").value(0, 0).toInt(), 0);
}

TEST_F(Rotinas, TraduzMensagemErroFallsBackToTheText)
{
    // The leading error code is cut off; a text without one comes back unchanged.
    EXPECT_EQ(TraduzMensagemErro("ORA-20001: Saldo insuficiente"), "Saldo insuficiente");
    EXPECT_EQ(TraduzMensagemErro("falha qualquer"), "falha qualquer");
}

// --- audit --------------------------------------------------------------------------------

namespace {
// The log has one row of settings and one mark that a browse window exists; the tests vary these
// and the connected user, and count what arrives in the log table.
class Auditoria : public Database1Test {
protected:
    // Replaces the settings row, since a second one would leave it open which is read. The value
    // is pasted as SQL, so "null" stores a real null.
    void configura(const char* ativa)
    {
        db().adminExec("delete from trelm.config_trelm");
        db().adminExec(std::string("insert into trelm.config_trelm (ativa_log_auditoria) values (") + ativa + ")");
    }
    // Counted by the administrator, so a row appears here only once it has been committed.
    std::string linhas() { return admin("select count(*) from trelm.log_trelm where form = 'F_Teste'"); }
};
} // namespace

TEST_F(Auditoria, WritesOnlyWhenAllThreeConditionsHold)
{
    configura("0");
    // This step has to come before MarcaJanelaNavegacaoCriada(), which no test here takes back.
    GravaLog("antes da janela", "insert", "F_Teste");
    EXPECT_EQ(linhas(), "0") << "no browse window created yet";
    MarcaJanelaNavegacaoCriada();
    // The log is on at 0: both 1 and null leave it off.
    for (const char* ativa : {"1", "null"}) {
        configura(ativa);
        GravaLog("desligado", "insert", "F_Teste");
        EXPECT_EQ(linhas(), "0") << ativa;
    }
    configura("0");
    GravaLog("gravou", "update", "F_Teste");
    EXPECT_EQ(linhas(), "1");
    EXPECT_EQ(admin("select lower(usuario) || '|' || action || '|' || observacao from trelm.log_trelm"),
              trelm::test::setting("TRELM_TEST_USER") + "|update|gravou");
}

TEST_F(Auditoria, NeverCommitsTheCallersOpenWork)
{
    configura("0");
    MarcaJanelaNavegacaoCriada();
    sessao().startTransaction();
    // An ordinary write inside the caller's transaction, to compare with the log row written right
    // after it.
    InsereClausulaIn(9, QString("pendente"));
    GravaLog("dentro da transacao", "delete", "F_Teste");
    sessao().rollback();
    // The log row outlives the rollback and the caller's row does not, so GravaLog neither writes
    // inside the caller's transaction nor commits it.
    EXPECT_EQ(linhas(), "1");
    EXPECT_EQ(sessao().execute("select count(*) from trelm.clausula_in where chave = 9").value(0, 0).toInt(), 0);

    // The host's own transaction on the adopted connection is kept apart the same way.
    PQclear(PQexec(conn(), "begin"));
    // This time the transaction was begun with a plain statement on the connection, without the
    // session's startTransaction(), and GravaLog must still leave it open for the rollback.
    InsereClausulaIn(9, QString("do host"));
    GravaLog("transacao do host", "delete", "F_Teste");
    PQclear(PQexec(conn(), "rollback"));
    EXPECT_EQ(linhas(), "2");
    EXPECT_EQ(sessao().execute("select count(*) from trelm.clausula_in where chave = 9").value(0, 0).toInt(), 0);
}

TEST_F(Auditoria, SchemaOwnerWritesNothing)
{
    configura("0");
    MarcaJanelaNavegacaoCriada();
    // The other two conditions are met above, so the user of this connection is the only reason
    // left for writing nothing.
    PGconn* dono = PQconnectdb(db().conninfo("trelm", trelm::test::setting("TRELM_OWNER_PASSWORD")).c_str());
    ASSERT_EQ(PQstatus(dono), CONNECTION_OK) << PQerrorMessage(dono);
    db::Session s;
    s.adopt(dono);
    db::Session* anterior = RegistraDatabase1(&s);
    GravaLog("dono", "insert", "F_Teste");
    // The order matters: the previous session is registered again before s gives up the
    // connection, and the connection is closed only after that, so the registered session never
    // points to a closed one.
    RegistraDatabase1(anterior);
    s.release();
    PQfinish(dono);
    EXPECT_EQ(linhas(), "0");
}

// --- integration console ---------------------------------------------------------------

namespace {
// Sets up a package of routines that note their calls in a table, and registers them as resources
// in the console's tables.
class Console : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        // A routine registered as ERP.PKG_INTEGRACAO.ENVIA is looked for as envia in the schema
        // erp__pkg_integracao, owner and package joined by two underscores. Resources 1 to 3 name
        // real routines, the third of which raises an error; 4 has more SQL after the name, 5
        // names a routine that does not exist, 6 belongs to an API without url, and 7 leaves out
        // the owner.
        db().adminExec(R"(
          create schema erp__pkg_integracao;
          grant usage on schema erp__pkg_integracao to trelm_user;
          create table erp__pkg_integracao.chamada (chave varchar(100), operacao varchar(1), complemento varchar(100));
          grant select, insert on erp__pkg_integracao.chamada to trelm_user;
          create procedure erp__pkg_integracao.envia(p_chave varchar, p_operacao varchar)
            language sql as $$ insert into erp__pkg_integracao.chamada values (p_chave, p_operacao, null) $$;
          create procedure erp__pkg_integracao.envia3(p_chave varchar, p_operacao varchar, p_complemento varchar)
            language sql as $$ insert into erp__pkg_integracao.chamada values (p_chave, p_operacao, p_complemento) $$;
          create procedure erp__pkg_integracao.falha(p_chave varchar, p_operacao varchar)
            language plpgsql as $$ begin raise exception 'Produto % sem grupo no ERP', p_chave; end $$;
          grant execute on all procedures in schema erp__pkg_integracao to trelm_user;
          insert into trelm_mat.integracao_api (id_integracao_api, nome, url) values
            (1, 'Protheus Producao', 'https://erp.exemplo'), (2, 'TolvemarWebhooks', null);
          insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) values
            (1, 1, 'ACERTOPECUARISTA', 'ERP.PKG_INTEGRACAO.ENVIA'),
            (2, 1, 'RECLASSIFICACAO', 'erp.pkg_integracao.envia3'),
            (3, 1, 'ABATE', 'ERP.PKG_INTEGRACAO.FALHA'),
            (4, 1, 'GRUPO', 'ERP.PKG_INTEGRACAO.ENVIA(''x'',''I''); DELETE TRELM_MAT.INTEGRACAO_API; --'),
            (5, 1, 'FAMILIA', 'ERP.PKG_INTEGRACAO.NAO_EXISTE'),
            (6, 2, 'AcertoPecuarista', 'qualquer'),
            (7, 1, 'INVENTARIO', 'pkg_integracao.envia');
        )");
    }
    // Shows a missing complement as "-", because a null would turn the text of the whole row into
    // null.
    std::string chamadas() { return admin("select string_agg(chave || ':' || operacao || ':' || coalesce(complemento, '-'), ',') from erp__pkg_integracao.chamada"); }
};
} // namespace

TEST_F(Console, RegisteredRoutineRunsWithBoundValues)
{
    trelm::test::ScriptedDialogs dialogos;
    using R = TRecursoIntegracaoProtheus;
    // The third argument gives the operation the routine receives: 0 is I, 1 is U and 2 is D.
    EXPECT_TRUE(ExecutaIntegracaoProtheus(R::riACERTOPECUARISTA, "O'Brien 12", 0));
    // envia takes two parameters, so the complement is left out; RECLASSIFICACAO below points to
    // envia3, which takes three and receives it.
    EXPECT_TRUE(ExecutaIntegracaoProtheus(R::riACERTOPECUARISTA, "13", 2, "ignorado"));
    EXPECT_TRUE(ExecutaIntegracaoProtheus(R::riRECLASSIFICACAO, "14", 1, "lote'7"));
    EXPECT_TRUE(ExecutaIntegracaoProtheus(R::riINVENTARIO, "15", 0)) << "package.routine without schema";
    // The apostrophes arrive unchanged, which shows that the values are bound and not pasted into
    // the statement.
    EXPECT_EQ(chamadas(), "O'Brien 12:I:-,13:D:-,14:U:lote'7,15:I:-");
}

TEST_F(Console, RefusalsAndFailuresAreShownAndFalse)
{
    using R = TRecursoIntegracaoProtheus;
    trelm::test::ScriptedDialogs dialogos;
    // One dialog for each call below, in the same order: a resource that is not registered, an
    // error raised by the routine and shown without any prefix, and two registered names that
    // cannot be run.
    dialogos.ok("Recurso (QUARTEIO) não lozalizado no Console de Integração. Por favor verifique.")
        .ok("Produto 15 sem grupo no ERP")
        .ok("não é uma rotina do banco de dados")
        .ok("não é uma rotina do banco de dados");
    EXPECT_FALSE(ExecutaIntegracaoProtheus(R::riQUARTEIO, "1", 0));
    EXPECT_FALSE(ExecutaIntegracaoProtheus(R::riABATE, "15", 0));
    EXPECT_FALSE(ExecutaIntegracaoProtheus(R::riGRUPO, "16", 0));
    EXPECT_FALSE(ExecutaIntegracaoProtheus(R::riFAMILIA, "17", 0));
    // Both APIs are still there, so the DELETE written after the routine name of GRUPO was not
    // run.
    EXPECT_EQ(admin("select count(*) from trelm_mat.integracao_api"), "2");
    EXPECT_EQ(chamadas(), "");
}

TEST_F(Console, ActiveChecks)
{
    EXPECT_TRUE(IntegracaoProtheusAtiva());
    // The API is found by a part of its name, protheus in "Protheus Producao", and the case of
    // both arguments is ignored.
    EXPECT_TRUE(RecursoIntegracaoAtivo("protheus", "acertopecuarista"));
    EXPECT_FALSE(RecursoIntegracaoAtivo("tolvemar", "ACERTOPECUARISTA")) << "API without url";
    EXPECT_FALSE(RecursoIntegracaoAtivo("protheus", "DESOSSA"));
    // An API counts as active only while it has a url; the registered resources alone are not
    // enough.
    db().adminExec("update trelm_mat.integracao_api set url = null");
    EXPECT_FALSE(IntegracaoProtheusAtiva());
    EXPECT_EQ(NomeRecursoIntegracao(TRecursoIntegracaoProtheus::riRECEPCAOPRODUTO), "RECEPCAOPRODUTO");
}

// --- company ------------------------------------------------------------------------------

TEST_F(Rotinas, CompanyNameLogoAndLineOfBusiness)
{
    // The company register (created here when the schema does not hold it yet).
    db().adminExec("create table if not exists trelm_fis.empresa (codigo_empresa numeric(15) not null, "
                   "razao_social varchar(200), logotipo bytea, ramo_atividade varchar(10));"
                   "grant select on trelm_fis.empresa to trelm_user;");
    // An unusual size, so that the size checked later can only belong to this picture.
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    {
        // The block closes the buffer before png is read for the insert.
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        logo.save(&b, "PNG");
    }
    db().adminExec("insert into trelm_fis.empresa (codigo_empresa, razao_social, logotipo, ramo_atividade) values "
                   "(1, 'Frigorifico Modelo Ltda', decode('" + png.toHex().toStdString() + "', 'hex'), 'FRIG'), "
                   "(2, 'Sem Logo', null, null)");
    // The current company is kept by the database for this session, so it is set on sessao() and
    // not by the administrator; EmpresaAtual() and LogotipoEmpresa() take no argument and depend
    // on it.
    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(1); END;");
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
    EXPECT_EQ(NomeEmpresa(1), "FRIGORIFICO MODELO LTDA");
    // An unknown code gives an empty name, unlike 0 and negative codes, which stand for every
    // company.
    EXPECT_EQ(NomeEmpresa(9), "");
    EXPECT_EQ(RamoAtividade(1), "FRIG");
    EXPECT_EQ(RamoAtividade(9), "");
    EXPECT_EQ(LogotipoEmpresa().size(), QSize(4, 3));
    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(2); END;");
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    // Without a registered session the logo routine returns a null image and does not throw. The
    // pointer is kept so that the fixture's session can be registered again.
    db::Session* s = RegistraDatabase1(nullptr);
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "every failure swallowed";
    RegistraDatabase1(s);
}
