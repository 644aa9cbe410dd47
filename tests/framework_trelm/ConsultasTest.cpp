/*
 * Checks the query helpers against a small table: opening and closing queries, telling whether a
 * record was really changed, and rewriting parts of a statement. The record checks walk one cached
 * query through its states in order, with cancel between steps to drop the pending edit before the
 * next one.
 */
#include "framework/trelm/Consultas.h"
#include "tests/framework_trelm/Database1Fixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace trelm;

namespace {
class Consultas : public trelm::test::Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        // The inserts give three values for four columns, so quantidade is null in both rows,
        // which the checks on an empty number rely on.
        db().adminExec("create table trelm.registro_teste (codigo numeric(4), nome varchar(40), foto bytea, quantidade numeric(6));"
                       "insert into trelm.registro_teste values (1, 'Fazenda', null), (2, null, null);"
                       "grant select, insert, update on trelm.registro_teste to trelm_user;");
    }
};
} // namespace

TEST_F(Consultas, AbreQueryAndFechaQueries)
{
    dataset::Query* q = nullptr;
    // AbreQuery returns the query it also stores in q. It has no parent to delete it, so the
    // unique_ptr owns it.
    std::unique_ptr<dataset::Query> dono(AbreQuery(q, "select codigo, nome from trelm.registro_teste order by codigo"));
    ASSERT_EQ(q, dono.get());
    EXPECT_TRUE(q->isActive());
    EXPECT_EQ(q->recordCount(), 2);
    EXPECT_EQ(q->parent(), nullptr);

    QObject janela;
    auto* a = new dataset::Query(&sessao(), &janela);
    // Nested one level deeper, to show that FechaQueries searches below direct children.
    auto* b = new dataset::Query(&sessao(), new QObject(&janela));
    for (auto* x : {a, b}) {
        x->setSql("select * from trelm.registro_teste");
        x->open();
    }
    FechaQueries(&janela);
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(b->isActive());
    EXPECT_TRUE(q->isActive()) << "not owned by the window";
}

TEST_F(Consultas, RegistroAlteradoByState)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    dataset::Query q(&sessao());
    q.setSql("select codigo, nome, foto, quantidade from trelm.registro_teste order by codigo");
    EXPECT_FALSE(RegistroAlterado(&q)) << "closed";
    q.setCachedUpdates(true);
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "browse";
    q.edit();
    EXPECT_FALSE(RegistroAlterado(&q)) << "edit without change";
    q.fieldByName("NOME").setValue(QString("Fazenda"));
    EXPECT_FALSE(RegistroAlterado(&q)) << "same text";
    q.fieldByName("QUANTIDADE").setValue(QVariant());
    EXPECT_FALSE(RegistroAlterado(&q)) << "an empty number emptied again";
    q.fieldByName("NOME").setValue(QString("Sitio"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();
    q.edit();
    q.fieldByName("QUANTIDADE").setValue(0);
    EXPECT_FALSE(RegistroAlterado(&q)) << "an empty number given 0, as editors default it when they open";
    q.fieldByName("QUANTIDADE").setValue(5);
    EXPECT_TRUE(RegistroAlterado(&q)) << "an empty number given a figure";
    q.cancel();
    q.edit();
    q.fieldByName("FOTO").setValue(QByteArray("png"));
    EXPECT_TRUE(RegistroAlterado(&q)) << "blob content";
    q.cancel();
    q.insert();
    EXPECT_FALSE(RegistroAlterado(&q)) << "empty new row";
    q.fieldByName("CODIGO").setValue(3);
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();

    // Switching block F off comments it out and doubles the colon of :C, so no parameter is left
    // to bind. The replaced condition, codigo > 1, then leaves row 2 alone.
    q.close();
    q.setSql(QStringList{"select codigo from trelm.registro_teste where 1 = 1", "/*F(I)*/ and codigo = :C /*F(F)*/"});
    AlternaTrechosSQL(q, {"F"}, false);
    EXPECT_EQ(q.sql().at(1), "/*F(R) and codigo = ::C F(R)*/");
    SubstituiNoSQL(q, "1 = 1", "codigo > 1");
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}
