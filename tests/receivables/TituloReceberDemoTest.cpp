// The receivables list over the demo database as the host opens it from its menu: open and
// overdue titles of every company, the approval situations and the slip marks the demo shows.
#include "framework/Registro.h"
#include "platform/dataset/Query.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/JanelasTituloReceber.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/TestSettings.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace trelm::test {
namespace {

// Only gives these tests a suite name of their own; the database and session come from
// Database1Test.
class TituloReceberDemoTest : public Database1Test {};

TEST_F(TituloReceberDemoTest, MenuAbreAListaSobreADemonstracao)
{
    demo::loadDemoData(db());
    // The session's company is set before the window is made, as the host would have done by the
    // time its menu can be used.
    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
    // The demo's employee takes over the upper-cased name of the test user, so the session works
    // as that employee.
    db().adminExec("update trelm_rh.funcionario set username = upper('" + setting("TRELM_TEST_USER") + "') where username = 'DEMO'");
    // The window is made by its menu path and not by its class, so the registration is tested too.
    // The cast gives null for a window of another type, which ASSERT_TRUE stops before the pointer
    // is used.
    std::unique_ptr<TF_Titulo_Receber_Novo> j(
        dynamic_cast<TF_Titulo_Receber_Novo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Títulos a Receber"), nullptr)));
    ASSERT_TRUE(j);
    j->show();
    j->CheckBox3->setChecked(true);
    j->B_PesquisaClick();
    QStringList situacoes, gerados;
    int vencidos = 0;
    // valueAt reads a row by index without moving the cursor. The comparison adds 1 for a due date
    // before today, so vencidos is a count.
    for (int i = 0; i < j->Q_Titulo_Receber->recordCount(); ++i) {
        situacoes << j->Q_Titulo_Receber->valueAt(i, QStringLiteral("DESCRICAO_SITUACAO_APROVACAO")).toString();
        gerados << j->Q_Titulo_Receber->valueAt(i, QStringLiteral("GERADO")).toString();
        vencidos += j->Q_Titulo_Receber->valueAt(i, QStringLiteral("DATA_VENCIMENTO")).toDateTime().date() < QDate::currentDate();
    }
    // Lower bounds are used here and for the overdue titles, so the demo can gain titles without
    // breaking the test.
    EXPECT_GE(j->Q_Titulo_Receber->recordCount(), 15);
    for (const char* s : {"Pendente", "Aguardando Aprovação", "Aprovado", "Reprovado"})
        EXPECT_TRUE(situacoes.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(gerados.contains(QStringLiteral("Sim")));
    EXPECT_GE(vencidos, 2);
    // This looks at the demo data itself and not at the window: the employee COMPRADOR is stored
    // without the right to see receivables.
    EXPECT_EQ(db().adminValue("select visualizar_titulo_receber from trelm_rh.funcionario where username = 'COMPRADOR'"), "0");
}

TEST_F(TituloReceberDemoTest, EditorMostraAprovacaoCorrespondenteEInstrucoes)
{
    demo::loadDemoData(db());
    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
    db().adminExec("update trelm_rh.funcionario set username = upper('" + setting("TRELM_TEST_USER") + "') where username = 'DEMO'");
    std::unique_ptr<TF_Titulo_Receber_Novo> j(
        dynamic_cast<TF_Titulo_Receber_Novo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Títulos a Receber"), nullptr)));
    ASSERT_TRUE(j);
    // Opens one title in the real editor, runs the checks inside it and leaves without saving. The
    // modal has to be scripted before B_AlteraClick, because that call does not return until the
    // editor closes.
    const auto abre = [&](int chave, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& act) {
        j->Q_Titulo_Receber->setParam(QStringLiteral("CHAVE"), chave);
        // All three states are switched on, so a title is found by its key whether it is open,
        // settled or overdue.
        for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            j->Q_Titulo_Receber->setParam(QString::fromLatin1(s), QStringLiteral("S"));
        j->AbreTitulos(false);
        ScriptedDialogs d;
        d.modal([&](QDialog& w) {
            auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(w);
            act(e);
            // The edit is cancelled before leaving, so closing has no change to deal with.
            e.MainTable->cancel();
            e.B_SairClick();
        }, QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
        j->B_AlteraClick();
    };
    abre(5201, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_FALSE(e.pnlCorrespondente->isHidden());
        EXPECT_FALSE(e.b_EnviarAprovacao->isHidden());
        EXPECT_EQ(e.b_EnviarAprovacao->text(), QString::fromUtf8("Enviar Aprovação"));
    });
    abre(5203, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_FALSE(e.edtDesconto->isEnabled()); // instruction "T"
        EXPECT_EQ(e.b_EnviarAprovacao->text(), QString::fromUtf8("Retornar Edição"));
    });
    abre(5205, [](TF_Titulo_Receber_Novo_Detalhe& e) { EXPECT_FALSE(e.DBEdit11->isEnabled()); }); // instruction "L"
    abre(5204, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        // The abatement the database applied, and instructions of every state.
        EXPECT_DOUBLE_EQ(e.MainTable->fieldByName(QStringLiteral("ABATIMENTO")).value().toDouble(), 50.0);
        EXPECT_EQ(e.Q_Instrucao->recordCount(), 4);
        // The delete button follows the current instruction, so the row is located first: 5131 is
        // already in a remittance and cannot be removed.
        ASSERT_TRUE(e.Q_Instrucao->locate(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), 5131));
        EXPECT_FALSE(e.b_del_instrucao->isEnabled()); // in a remittance
        ASSERT_TRUE(e.Q_Instrucao->locate(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), 5132));
        EXPECT_EQ(e.Q_Instrucao->fieldByName(QStringLiteral("USUARIO_APROVACAO")).asString(), QStringLiteral("GERENTE"));
    });
    abre(5203, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        // Receipts of every source and the comments of two users.
        EXPECT_EQ(e.Q_Baixa->recordCount(), 4);
        e.PageControl1->setCurrentWidget(e.tsComentarios);
        EXPECT_EQ(e.Q_Comentario->recordCount(), 2);
    });
    // This title has a single receipt, and its species code tells where it came from.
    abre(5206, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        ASSERT_EQ(e.Q_Baixa->recordCount(), 1);
        EXPECT_EQ(e.Q_Baixa->fieldByName(QStringLiteral("ESPECIE")).asString(), QStringLiteral("BAI"));
    });
    // The same title as the first opening, now for its tabs: the negotiation tab is visible with
    // factoring chosen, and the conversion tab lists one source.
    abre(5201, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tsNegociacao)));
        EXPECT_TRUE(e.rbFactoring->isChecked());
        e.PageControl1->setCurrentWidget(e.tsConversao);
        EXPECT_EQ(e.Q_ConversaoOrigem->recordCount(), 1);
    });
}

// In a session where no invoiced note was ever opened, a manual note's new receivable (origin
// "F") is typed and saved through the receivables editor and stored with its relation to the
// note; once the note windows are gone, the list no longer takes titles of origin "F".
TEST_F(TituloReceberDemoTest, TituloDaNotaManualGravadoNumaSessaoNova)
{
    demo::loadDemoData(db());
    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
    db().adminExec("update trelm_rh.funcionario set username = upper('" + setting("TRELM_TEST_USER") + "') where username = 'DEMO'");
    // The precondition of the test: no invoicing editor is counted yet, so origin F has to be
    // accepted on account of the manual note alone.
    ASSERT_FALSE(receivables::FaturamentoNotaSaida());
    std::unique_ptr<TF_Nota_Avulsa> notas(
        dynamic_cast<TF_Nota_Avulsa*>(CriaJanelaMenu(QString::fromUtf8("Fiscal/Nota Fiscal de Saída Manual"), nullptr)));
    ASSERT_TRUE(notas);
    notas->show();
    notas->AbreEmpresas(4);
    // Every state box is ticked and the dates cover the last 30 days, so the note is found
    // whatever its state in the demo.
    for (QCheckBox* c : {notas->CkbAbertas, notas->CkbDivergentes, notas->CkbEmEmissao, notas->CkbEmitidas})
        c->setChecked(true);
    notas->ADTDataInicial->setDate(QDate::currentDate().addDays(-30));
    notas->ADTDataFinal->setDate(QDate::currentDate());
    notas->B_Localiza->click();
    ASSERT_TRUE(notas->Q_Nota_Saida->locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 5132));
    ScriptedDialogs d;
    // Two editors are nested. The outer handler takes the dialogs by reference because it scripts
    // the inner one itself, just before the click that opens it.
    d.modal([&d](QDialog& w) {
        auto& nota = dynamic_cast<TF_Nota_Avulsa_Detalhe&>(w);
        d.modal([](QDialog& t) {
            auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(t);
            EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("ORIGEM")).asString(), QStringLiteral("F"));
            QTest::keyClicks(e.edtEmpenho, QStringLiteral("42010001"));
            // The value is cleared first, since typed digits would otherwise join what the field
            // already shows.
            e.edtValor->clear();
            QTest::keyClicks(e.edtValor, QStringLiteral("85"));
            e.dtVencimentoOriginal->setDate(QDate::currentDate().addDays(30));
            e.dtVencimento->setDate(QDate::currentDate().addDays(30));
            e.B_Grava->click();
            // The editor is gone after the click, so the save was accepted and not answered with a
            // refusal that keeps it open.
            EXPECT_FALSE(e.isVisible());
        }, QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
        nota.B_AdicionaTitulo->click();
        EXPECT_EQ(nota.Q_Titulo_Receber->recordCount(), 1);
        // The note's own edit is dropped, yet the title must remain, because its editor has
        // already stored it.
        nota.MainTable->cancel();
        nota.B_SairClick();
    }, QStringLiteral("F_Nota_Avulsa_Detalhe"));
    notas->B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
    // Read from the database: origin F, value 85, the empenho that was typed, and client 4108,
    // which nobody typed in the title's editor. The last "-" means that the relation has no order.
    EXPECT_EQ(db().adminValue("select t.origem || ' ' || t.valor || ' ' || t.codigo_empenho || ' ' || t.codigo_cliente || ' ' || "
                              "coalesce(r.sequencial_pedido::text, '-') from trelm_fin.titulo_receber t "
                              "join trelm_fin.relacionamento_titulo_receber r on r.sequencial_titulo_receber = t.sequencial_titulo_receber "
                              "where r.sequencial_nota_saida = 5132"),
              "F 85 42010001 4108 -");
    // Once the note window is destroyed, neither the invoicing count nor a note provider may
    // remain, or later titles would be taken as belonging to a note.
    notas.reset();
    EXPECT_FALSE(receivables::FaturamentoNotaSaida());
    EXPECT_FALSE(receivables::NotaFaturada());
}

} // namespace
} // namespace trelm::test
