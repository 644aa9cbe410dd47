// The occurrences of a payable in the payable editor: adding with the complement the type asks,
// the rights, deleting last-in first-out, the occurrences of the fixed-day rule and of logistics,
// and the reload of the payable after its database side changed it, which writes nothing.
#include "tests/payables/TituloPagarEditorFixture.h"

#include "payables/JanelasTituloPagar.h"
#include "payables/OcorrenciasTituloPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Drives the payable editor through scripted dialogs against a test database and checks what
// reaches the tables. Each database test queues the editor's steps first and then the dialogs
// those steps open, in the order of the clicks, before AbreTituloPagar runs the whole script. The
// nested steps come from novaOcorrencia, and tenta absorbs the Abort of a refused action so the
// script can go on. A final count of zero remaining entries proves that no expected dialog or
// message was missed. The last test needs no window: it checks the table of complement rules
// directly.
class TituloPagarOcorrenciaTest : public TituloPagarEditorTest {
protected:
    // The base SetUp runs first because the inserts need its connection and user name. Types 1 and
    // 2 update the payable, 3 and 4 do not. Type 4 is the only one with a user list, and it names
    // only OUTRO, so the test user is refused. The employee row grants that user the right to
    // delete occurrences.
    void SetUp() override
    {
        TituloPagarEditorTest::SetUp();
        db().adminExec(
            "insert into trelm_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento, "
            "campo_modificacao, atualiza_titulo) values "
            "(1, 'PRORROGACAO', 1, 'D', null, 1), (2, 'NOVO NUMERO', 1, 'C', 'U', 1), (3, 'AVISO', 0, null, null, 0),"
            "(4, 'RESTRITA', 0, null, null, 0);"
            "insert into trelm_fin.ocorrencia_pagar_usuario (id_ocorrencia_pagar, usuario) values (4, 'OUTRO');"
            "insert into trelm_rh.funcionario (codigo_funcionario, username, permite_excluir_ocorrencia) values (1, '" +
            usuario_ + "', 1);");
    }
    // The occurrence dialog's steps for one new occurrence of `tipo` with `complemento` typed.
    static std::function<void(QDialog&)> novaOcorrencia(int tipo, const QString& complemento = QString(), bool sai = false)
    {
        // Captures by value, because the steps run only when the dialog opens, long after this
        // function and its arguments are gone.
        return [=](QDialog& w) {
            auto& o = dynamic_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(w);
            o.MainTable->fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).setValue(tipo);
            // The type is left before the complement is typed, since mask and initial text depend
            // on the type. The handler is called directly, so without tenta the Abort of a refused
            // type would skip the save below.
            tenta([&] { o.DBEdit1Exit(); });
            if (!complemento.isEmpty())
                o.AdrockMaskEdit1->setText(complemento);
            o.B_Grava->click();
            if (sai)
                o.B_Sair->click();
        };
    }
    // Swallows only Abort, which ends an action already explained to the user; other exceptions
    // still reach the test.
    static void tenta(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const platform::Abort&) {
        }
    }
    // Gives type:complement pairs in order of creation key, such as "3:.,1:20072026". A null
    // complement would make the whole pair null, and string_agg would leave it out.
    std::string ocorrencias() { return admin("select string_agg(id_ocorrencia_pagar || ':' || complemento, ',' order by id_historico_ocorrencia) "
                                             "from trelm_fin.historico_ocorrencia where sequencial_titulo_pagar = 1001"); }
};

TEST_F(TituloPagarOcorrenciaTest, AdicionaExcluiERecarrega)
{
    // The known due date makes the later move to 20 July visible. The row count is taken before
    // the editor opens, so the last check compares against an untouched state.
    db().adminExec("update trelm_fin.titulo_pagar set data_vencimento = date '2026-05-10' where sequencial_titulo_pagar = 1001;"
                   "create table public.clausula_antes as select count(*) n from trelm.clausula_in_dados;");
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        // A type the user may not use is refused by the save; a type without complement stores ".".
        e.b_add_ocorrenciaClick();
        e.b_add_ocorrenciaClick();
        EXPECT_EQ(ocorrencias(), "3:.");
        // A date type moves the due date in the database, a number type renumbers the payable; the
        // reload shows both without writing the payable.
        e.b_add_ocorrenciaClick();
        e.b_add_ocorrenciaClick();
        // The typed digits 20072026 read as day, month, year, giving 2026-07-20; the number
        // follows from the complement N-99.
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("DATA_VENCIMENTO")).asDateTime().date(), QDate(2026, 7, 20));
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("NUMERO_TITULO")).asString(), QStringLiteral("N-99"));
        EXPECT_FALSE(e.DBEdit7->isEnabled());
        EXPECT_EQ(e.DBGrid4->model()->rowCount(), 3);
        // The older of two updating occurrences cannot go first (made a minute earlier here).
        db().adminExec("update trelm_fin.historico_ocorrencia set data_criacao = data_criacao - interval '1 minute' "
                       "where id_ocorrencia_pagar in (1, 3)");
        // The creation dates were changed behind the editor's back, so the query is reopened to
        // read them. Occurrence 2 is now clearly the newest, whatever the speed of the test.
        e.Q_HistoricoOcorrencia->close();
        e.Q_HistoricoOcorrencia->open();
        e.Q_HistoricoOcorrencia->locate(QStringLiteral("ID_OCORRENCIA_PAGAR"), 1);
        // The user confirms and is then refused, because occurrence 2 is newer and also updates
        // the payable. The three rows must survive.
        tenta([&] { e.b_del_ocorrenciaClick(); });
        EXPECT_EQ(e.Q_HistoricoOcorrencia->recordCount(), 3);
        e.Q_HistoricoOcorrencia->locate(QStringLiteral("ID_OCORRENCIA_PAGAR"), 2);
        e.b_del_ocorrenciaClick();
        // Deleting occurrence 2 gives back the earlier number, while the due date set by
        // occurrence 1 stays.
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("NUMERO_TITULO")).asString(), QStringLiteral("100/01"));
        e.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    // Type 4 fails both when the type field is left and at the save, hence two identical messages.
    // Nothing was stored, so the dialog is closed with B_Sair and the offer to save is declined.
    d.modal(novaOcorrencia(4, QString(), true), QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    d.answer(ui::mrOk, QStringLiteral("não tem permissão na oocorrencia a pagar: \"RESTRITA\""));
    d.answer(ui::mrOk, QStringLiteral("não tem permissão na oocorrencia a pagar: \"RESTRITA\""));
    d.no(QStringLiteral("Deseja gravar"));
    d.modal(novaOcorrencia(3), QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    d.modal(novaOcorrencia(1, QStringLiteral("20072026")), QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    d.modal(novaOcorrencia(2, QStringLiteral("N-99")), QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    d.yes(QStringLiteral("Deseja excluir"));
    d.answer(ui::mrOk, QStringLiteral("Exclusão Não Permitida!"));
    d.yes(QStringLiteral("Deseja excluir"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ocorrencias(), "3:.,1:20072026") << "the date as its eight digits";
    // Occurrence 1 is still there, so its date holds; occurrence 2 is gone, so the number is the
    // old one.
    EXPECT_EQ(admin("select to_char(data_vencimento, 'YYYY-MM-DD') || '/' || numero_titulo from trelm_fin.titulo_pagar "
                    "where sequencial_titulo_pagar = 1001"),
              "2026-07-20/100/01");
    // No reload wrote a row of the key lists.
    EXPECT_EQ(admin("select count(*) - (select n from public.clausula_antes) from trelm.clausula_in_dados"), "0");
}

// A visaed payable opens with its origin group locked; a save (which puts it back in edit) and an
// occurrence (which reloads it) adjust only the group's items, never the group itself.
TEST_F(TituloPagarOcorrenciaTest, GrupoDeOrigemTravadoContinuaTravado)
{
    db().adminExec("update trelm_fin.titulo_pagar set situacao_aprovacao = 'V' where sequencial_titulo_pagar = 1001");
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        // Checked after each action that could unlock the group. The item is tested as well as the
        // group, since the adjustments touch the items one by one.
        const auto travado = [&](const char* quando) {
            EXPECT_FALSE(e.RG_Origem->isEnabled()) << quando;
            EXPECT_FALSE(e.ItensOrigem[5]->isEnabled()) << quando; // "Conversão"
        };
        travado("ao mostrar");
        // Calls the save itself instead of clicking the button, so the dialog stays open and the
        // return to edit can be observed.
        e.Gravar();
        ASSERT_EQ(e.MainTable->state(), dataset::State::Edit);
        travado("gravado e de volta em edição");
        e.b_add_ocorrenciaClick();
        EXPECT_EQ(ocorrencias(), "3:.");
        travado("com uma ocorrência");
        e.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    d.modal(novaOcorrencia(3), QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TituloPagarOcorrenciaTest, ObservacaoLongaCortadaNoTamanhoDaColuna)
{
    // An observation longer than the column's 1024 characters is cut while typed, so the save
    // stores it instead of failing.
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        e.b_add_ocorrenciaClick();
        e.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    d.modal([&](QDialog& w) {
        auto& o = dynamic_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(w);
        o.MainTable->fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).setValue(3);
        tenta([&] { o.DBEdit1Exit(); });
        // Sets 1100 characters in one call, 76 more than fit, so the limit must also hold for text
        // that arrives at once and not key by key.
        o.DBMemo1->setPlainText(QString(1100, QLatin1Char('x')));
        o.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(admin("select length(observacao) from trelm_fin.historico_ocorrencia where sequencial_titulo_pagar = 1001"), "1024");
}

TEST_F(TituloPagarOcorrenciaTest, ExclusoesRecusadas)
{
    // Three rows of the same harmless type, differing only in where they come from: 901 carries an
    // entry note and origin A, 902 is referenced by logistics occurrence 77, and 903 has no link.
    // Only the last may be deleted.
    db().adminExec(
        "insert into trelm_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar, id_ocorrencia_pagar, "
        "complemento, observacao, sequencial_nota_entrada, origem, data_criacao) values "
        "(901, 1001, 3, '.', '(CVF) vencimento em dia fixo', 501, 'A', sysdate() - 2),"
        "(902, 1001, 3, '.', 'da logistica', null, null, sysdate() - 1),"
        "(903, 1001, 3, '.', 'livre', null, null, sysdate());"
        "insert into trelm_fin.ocorrencia_logistica (id_ocorrencia_logistica, id_historico_ocorrencia) values (77, 902);");
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        for (int id : {901, 902, 903}) {
            e.Q_HistoricoOcorrencia->locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), id);
            tenta([&] { e.b_del_ocorrenciaClick(); });
        }
        // Withdrawn while the editor is open. The deletion of 903 has just succeeded, so the
        // refusal that follows shows that the right is read at each attempt and not once at
        // opening.
        db().adminExec("update trelm_rh.funcionario set permite_excluir_ocorrencia = 0");
        e.b_del_ocorrenciaClick();
        e.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    // Follows the loop: 901 is confirmed and then refused, 902 is refused without a question, 903
    // is confirmed and deleted. The last attempt, without the right, also stops before the
    // question.
    d.yes(QStringLiteral("Deseja excluir"));
    d.answer(ui::mrOk, QStringLiteral("Regra de Vencimento em dias Fixo"));
    d.answer(ui::mrOk, QStringLiteral("Ocorrência de Logística (77)"));
    d.yes(QStringLiteral("Deseja excluir"));
    d.answer(ui::mrOk, QString::fromUtf8(payables::kSemPermissaoExcluirOcorrencia));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(admin("select string_agg(id_historico_ocorrencia::text, ',' order by 1) from trelm_fin.historico_ocorrencia"), "901,902");
}

TEST(ComplementoOcorrencia, PorTipo)
{
    using payables::ComplementoOcorrencia;
    using payables::TipoOcorrencia;
    struct Caso {
        const char* nome;
        TipoOcorrencia t;
        const char* mascara;
        // An empty optional means the rule proposes nothing, which differs from proposing an empty
        // string; the comparisons below keep the two apart.
        std::optional<QString> texto, complemento;
        bool habilitado;
    };
    // Every case describes an existing type, so only the complement flag, its kind and the field
    // it modifies vary.
    const auto tipo = [](bool tem, const char* tc, const char* cm) {
        TipoOcorrencia t;
        t.existe = true;
        t.temComplemento = tem;
        t.tipoComplemento = QLatin1String(tc);
        t.campoModificacao = QLatin1String(cm);
        return t;
    };
    const Caso casos[] = {
        {"sem complemento", tipo(false, "", ""), "", std::nullopt, QStringLiteral("."), false},
        {"data", tipo(true, "D", ""), "00/00/9999;_", std::nullopt, std::nullopt, true},
        {"número", tipo(true, "C", "U"), "", QStringLiteral("NUM-1"), std::nullopt, true},
        {"número do banco", tipo(true, "C", "R"), "", QStringLiteral("BCO-9"), std::nullopt, true},
        {"geral", tipo(true, "C", "G"), "", QStringLiteral("."), std::nullopt, false},
        {"valor", tipo(true, "V", ""), "", std::nullopt, QStringLiteral("."), false},
        {"texto livre", tipo(true, "U", ""), "", std::nullopt, std::nullopt, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The two numbers differ so that swapping them would show: field U must propose NUM-1 and
        // field R BCO-9.
        const ComplementoOcorrencia r = payables::ComplementoDoTipo(c.t, QStringLiteral("NUM-1"), QStringLiteral("BCO-9"));
        EXPECT_EQ(r.mascara, QLatin1String(c.mascara));
        EXPECT_EQ(r.texto, c.texto);
        EXPECT_EQ(r.complemento, c.complemento);
        EXPECT_EQ(r.habilitado, c.habilitado);
    }
}

} // namespace
} // namespace trelm::test
