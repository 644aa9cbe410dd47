#pragma once
// The receivables of fixture.sql with the module's shared session, working company 1, and the
// list as the tests drive it (created through the host's menu, unshown unless asked).

#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/TestSettings.h"

#include "framework/Registro.h"
#include "platform/dataset/Query.h"
#include "platform/db/TransactionScope.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>

#include <QFile>

#include <functional>
#include <memory>
#include <stdexcept>

namespace trelm::test {

class TituloReceberTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        QFile f(QString::fromStdString(sourcePath("tests/receivables/fixture.sql")));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read tests/receivables/fixture.sql");
        db().adminExec(f.readAll().toStdString());
        // The session user sees every title unless a test says otherwise.
        db().adminExec("insert into trelm_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber) "
                       "values (1, 'TESTE', upper('" + setting("TRELM_TEST_USER") + "'), 1)");
        sessao().execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(1); END;"));
    }
    void TearDown() override
    {
        lista_.reset();
        Database1Test::TearDown();
    }
    // Runs one more fixture file of this folder as the administrator.
    void carregaFixture(const char* arquivo)
    {
        QFile f(QString::fromStdString(sourcePath(std::string("tests/receivables/") + arquivo)));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(std::string("cannot read tests/receivables/") + arquivo);
        db().adminExec(f.readAll().toStdString());
    }

    TF_Titulo_Receber_Novo& abre(bool mostra = false)
    {
        lista_.reset(dynamic_cast<TF_Titulo_Receber_Novo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Títulos a Receber"), nullptr)));
        EXPECT_TRUE(lista_);
        if (mostra)
            lista_->show();
        return *lista_;
    }
    dataset::Query& titulos() { return *lista_->Q_Titulo_Receber; }
    QList<int> chaves()
    {
        QList<int> r;
        for (int i = 0; i < titulos().recordCount(); ++i)
            r << titulos().valueAt(i, QStringLiteral("CHAVE")).toInt();
        return r;
    }
    static void grava(dataset::Query& q)
    {
        db::TransactionScope t(*q.session());
        q.post();
        q.applyUpdates();
        t.commit();
        q.commitUpdates();
    }
    std::string valor(const std::string& sql) { return db().adminValue(sql); }

    std::unique_ptr<TF_Titulo_Receber_Novo> lista_;
};

// The editor over one title of the list.
class TituloReceberDetalheTest : public TituloReceberTest {
protected:
    // The list on one title, ready for "&Altera".
    TF_Titulo_Receber_Novo& sobre(int chave)
    {
        TF_Titulo_Receber_Novo& j = abre();
        j.Q_Titulo_Receber->setParam(QStringLiteral("CHAVE"), chave);
        for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            j.Q_Titulo_Receber->setParam(QString::fromLatin1(s), QStringLiteral("S"));
        j.AbreTitulos(false);
        EXPECT_EQ(j.Q_Titulo_Receber->recordCount(), chave > 0 ? 1 : 0);
        return j;
    }
    // The editor on the title, running `act` in it; the row is dropped before closing. The caller
    // queues what `act` shows, then presses "&Altera" of the list returned.
    TF_Titulo_Receber_Novo& edita(int chave, ScriptedDialogs& d, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& act)
    {
        TF_Titulo_Receber_Novo& j = sobre(chave);
        d.modal([act](QDialog& w) {
            auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(w);
            act(e);
            if (e.MainTable && e.MainTable->state() != dataset::State::Browse)
                e.MainTable->cancel();
            e.B_SairClick();
        }, QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
        return j;
    }
    std::string clausula(int chave)
    {
        const db::Result r = sessao().execute(QStringLiteral("SELECT COUNT(*) || '/' || NVL(MAX(NUMERO), 0) FROM TRELM.CLAUSULA_IN WHERE CHAVE = %1").arg(chave));
        return r.value(0, 0).toString().toStdString();
    }
};

} // namespace trelm::test
