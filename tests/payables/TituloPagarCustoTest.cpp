// The cost apportionment of a payable: who may change the lines, the checks a line passes before
// it is written on both charts of accounts, the total to the cent, the invoice's lines, the
// apportionment table, deleting the last line, and a save that fails after the lines were made.
#include "tests/payables/TituloPagarEditorFixture.h"

#include "framework/picklists/PesquisaBase.h"
#include "payables/CustoTituloPagar.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/ui/Abort.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using payables::PermissaoDistribuicao;

// Works on plain values without a database. Each case fixes the user's rights and the payable's
// state, and expects either a refusal text or none.
TEST(CustoTituloPagar, PermissaoDeDistribuicao)
{
    struct Caso {
        const char* nome;
        PermissaoDistribuicao p;
        // Selects the action and with it the verb of the message: 0 adds, 1 changes, 2 deletes.
        int operacao;
        const char* recusa; // empty: allowed
    };
    // The two rights are optional, because a user without an employee row differs from one whose
    // right is switched off. In the table the missing row is refused too.
    const auto p = [](std::optional<bool> excluir, std::optional<bool> alterar, bool aprovacao, const char* situacao,
                      const char* origem) {
        PermissaoDistribuicao r;
        r.permiteExcluir = excluir;
        r.alterarDistribuicao = alterar;
        r.aprovacaoPagamento = aprovacao;
        r.situacaoAprovacao = QLatin1String(situacao);
        r.origem = QLatin1String(origem);
        return r;
    };
    // The first right is needed in every case. The second matters when payment approval is on, the
    // payable is approved or has state V, and its origin is not P. With the second right missing,
    // state A is refused for origin D but accepted for origin P, or with payment approval off.
    const Caso casos[] = {
        {"sem linha do funcionário", p(std::nullopt, std::nullopt, false, "N", "D"), 0,
         "Usuário não possui permissão para adicionar a Distribuição Financeira !"},
        {"sem permissão", p(false, true, false, "N", "D"), 2, "Usuário não possui permissão para excluir a Distribuição Financeira !"},
        {"pendente", p(true, false, true, "N", "D"), 1, ""},
        {"aprovado sem direito", p(true, false, true, "A", "D"), 1,
         "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !"},
        {"vistado sem direito", p(true, false, true, "V", "M"), 0,
         "Usuário não possui permissão para adicionar a Distribuição Financeira de Títulos Aprovados ou Vistados !"},
        {"previsão aprovada", p(true, false, true, "A", "P"), 1, ""},
        {"aprovado sem aprovação de pagamento", p(true, false, false, "A", "D"), 1, ""},
        {"aprovado com direito", p(true, true, true, "A", "D"), 2, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = payables::VerificaPermissaoDistribuicao(c.p, c.operacao);
        // No refusal is turned into an empty text so that allowed and refused cases share one
        // comparison.
        EXPECT_EQ(r ? r->mensagem : QString(), QString::fromUtf8(c.recusa));
    }
}

TEST(CustoTituloPagar, RateioAoCentavo)
{
    // Sums of decimal amounts in floating point are rarely exact; 0.1 + 0.2, for instance, is
    // slightly more than 0.3. The comparison has to work to the cent, or correct apportionments
    // would be refused.
    EXPECT_FALSE(payables::VerificaRateio(333.33 + 333.33 + 333.34, 1000.00));
    EXPECT_FALSE(payables::VerificaRateio(0.1 + 0.2, 0.3));
    // One cent short is a real difference and must still be refused.
    const auto r = payables::VerificaRateio(999.99, 1000.00);
    ASSERT_TRUE(r);
    // Amounts appear with a comma for decimals and a point for thousands, and the line break is
    // part of the message.
    EXPECT_EQ(r->mensagem, QStringLiteral("O total do rateio custo ( 999,99 ) não confere com o \nvalor do título ( 1.000,00 ) !"));
    EXPECT_EQ(r->icone, ui::Icon::Error);
}

class TituloPagarCustoTest : public TituloPagarTest {
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        // Commitment 100 is an expense and 200 revenue. Commitment 100 is paired with objects 10,
        // 0 and 20, but the user holds objects 10 and 0 alone, so object 20 separates the access
        // check from the pair check. The employee row carries the test's user name, which links
        // these rights to the session.
        db().adminExec(
            "insert into trelm_ger.grupo_empenho (codigo_grupo_empenho, tipo) values (1, 'D'), (2, 'R');\n"
            "insert into trelm_ger.empenho (codigo_empenho, ativo, codigo_grupo_empenho, descricao, tipo_empenho_financeiro) values "
            "(100, 1, 1, 'FRETES', 1), (200, 1, 2, 'RECEITA', 1);\n"
            "insert into trelm_ger.objeto_custo (codigo_objeto_custo, ativo, descricao) values (10, 1, 'ABATE'), (20, 1, 'DESOSSA'),"
            "(0, 1, 'SEM OBJETO');\n"
            "insert into trelm_ger.empenho_conta (id_empenho_conta, codigo_empenho, codigo_empresa, codigo_objeto_custo) values "
            "(1, 100, 1, 10), (2, 100, 1, 0), (3, 200, 1, 10), (4, 100, 1, 20);\n"
            "insert into trelm_rh.funcionario (codigo_funcionario, username, permite_excluir_distrib_fin, alterar_distribuicao) "
            "values (5, '" + usuario_ + "', 1, 1);\n"
            "insert into trelm_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario) values (10, 5), (0, 5);\n"
            "insert into trelm_fis.historico (id_historico, codigo_historico, descricao) values (77, 7, 'PAGTO');\n"
            "update trelm_fin.parametros set dias_minimo_vencimento = 30 where codigo_empresa = 1;\n");
    }
    // The number of days is the term from emission to due date. Both dates derive from a fixed
    // day, so the result does not depend on when the tests run.
    payables::TituloDaLinha titulo(int dias)
    {
        payables::TituloDaLinha t;
        t.chave = 1001;
        t.empresa = 1;
        t.empresaLocal = 1;
        t.fornecedor = 10;
        t.numero = QStringLiteral("100/01");
        t.origem = QStringLiteral("D");
        t.emissao = QDate(2026, 2, 1);
        t.vencimento = t.emissao.addDays(dias);
        return t;
    }
};

// Each case starts from a line that is acceptable and alters what its name says. Expecting one
// particular message shows which check came first when several could apply.
TEST_F(TituloPagarCustoTest, ChecagensDaLinhaEmOrdem)
{
    struct Caso {
        const char* nome;
        // Adjusts the context and the payable for a case; left empty when the ordinary ones will
        // do.
        std::function<void(payables::ContextoCusto&, payables::TituloDaLinha&)> ajusta;
        // Variants rather than integers, so that a line without an object can be told from one
        // with object 0.
        QVariant empenho, objeto;
        bool nova;
        const char* recusa; // empty: accepted
    };
    const QVariant nulo;
    // Object 30 has no pair with commitment 100, so METODO_C gets past the access check and stops
    // at the pair. Without an object the pair with object 0 is used, which exists. Commitment 200
    // has a valid pair with object 10, so its refusal comes from the revenue group.
    const Caso casos[] = {
        {"empenho e objeto do usuário", {}, 100, 10, true, ""},
        {"empenho inexistente", {}, 999, 10, true, "Empenho Inexistente ou não permitido para o usuário!"},
        {"objeto de outro usuário", {}, 100, 20, true, "Objeto Custo Inexistente ou não permitido para o usuário!"},
        {"METODO_C pula o acesso mas não o par", [](auto& c, auto&) { c.metodoC = true; }, 100, 30, true,
         "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"METODO_C sem objeto usa o par de objeto 0", [](auto& c, auto&) { c.metodoC = true; }, 100, nulo, true, ""},
        {"grupo de receita", {}, 200, 10, true, "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"},
        {"prazo da empresa", [](auto&, auto& t) { t.vencimento = t.emissao.addDays(10); }, 100, 10, true,
         "O prazo de vencimento deve ser maior que 30 dias!"},
        {"título baixado não tem prazo", [](auto&, auto& t) {
             // Ten days is below the company's minimum of 30, the same term refused in the case
             // before; being settled is what lets it through.
             t.vencimento = t.emissao.addDays(10);
             t.baixado = true;
         }, 100, 10, true, ""},
        {"nota de entrada: linha nova", [](auto& c, auto& t) {
             // Under these conditions the invoice owns the cost lines: the cost date is set, the
             // origin is M, and the invoice entered after that date. A new line is then refused.
             c.dataSistemaCustoNE = QDate(2026, 1, 1);
             t.origem = QStringLiteral("M");
             t.notaEntrada = 501;
         }, 100, 10, true, payables::kLinhasDaNota},
        {"nota de entrada: só o valor muda", [](auto& c, auto& t) {
             // The same invoice, but an existing line whose commitment and object stay as they
             // were, so changing its value is allowed.
             c.dataSistemaCustoNE = QDate(2026, 1, 1);
             t.origem = QStringLiteral("M");
             t.notaEntrada = 501;
         }, 100, 10, false, ""},
    };
    // The entry date of 1 March lies after the cost date of 1 January used in the invoice cases,
    // which brings the invoice under the rule.
    db().adminExec("update trelm_mat.nota_entrada set origem = 'M', data_entrada = date '2026-03-01' where sequencial_nota_entrada = 501");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The context and the payable are rebuilt for every case, so an adjustment cannot reach
        // the next one.
        payables::ContextoCusto ctx;
        payables::TituloDaLinha t = titulo(60);
        // Calling an empty std::function throws, so cases without an adjustment must skip the
        // call.
        if (c.ajusta)
            c.ajusta(ctx, t);
        payables::LinhaCusto l;
        l.empenho = c.empenho;
        l.objeto = c.objeto;
        l.nova = c.nova;
        // The previous commitment and object equal the current ones, so for an existing line
        // nothing but its value can have changed.
        l.empenhoAnterior = c.empenho;
        l.objetoAnterior = c.objeto;
        // The line carries the history code 7, and the validation must return the matching key 77
        // when it accepts the line.
        l.historico = 7;
        const payables::ResultadoLinhaCusto r = payables::ValidaLinhaCusto(sessao(), ctx, t, l);
        EXPECT_EQ(r.recusa ? r.recusa->mensagem : QString(), QString::fromUtf8(c.recusa));
        if (!r.recusa)
            EXPECT_EQ(r.idHistorico.toInt(), 77);
    }
    // A commitment's own minimum term overrides the company's, even for a settled payable.
    db().adminExec("insert into trelm_fin.parametros_empenho (id_parametro, codigo_empresa, codigo_empenho, "
                   "dias_minimo_vencimento) values (1, 1, 100, 45)");
    // Forty days satisfy the company's 30 but not the commitment's 45. The payable is settled,
    // which would have excused the company's term, and it is still refused.
    payables::TituloDaLinha t = titulo(40);
    t.baixado = true;
    payables::LinhaCusto l;
    l.empenho = 100;
    l.objeto = 10;
    l.nova = true;
    const auto r = payables::ValidaLinhaCusto(sessao(), {}, t, l);
    // Stops before the message is read, since there is none to read without a refusal.
    ASSERT_TRUE(r.recusa);
    EXPECT_EQ(r.recusa->mensagem, QStringLiteral("O prazo de vencimento deve ser maior que 45 dias!"));
}

TEST_F(TituloPagarCustoTest, PlanoUnificado)
{
    // The account's object rows as the other windows link them: by the account's key, or by its
    // number. Object 20 is the account's but not the user's; a line without object is refused
    // while the account lists objects.
    db().adminExec("insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, possui_centro_custo) "
                   "values (9100, 1, 100, 'FRETES SOBRE COMPRAS', 1);");
    struct Ligacao {
        const char* nome;
        // Rows of account key, object and account number. One variant fills the key, the other the
        // number, and both must give the same results.
        const char* linhas;
    } ligacoes[] = {
        {"pela chave", "(9100, 10, null), (9100, 20, null)"},
        {"pelo numero", "(null, 10, 100), (null, 20, 100)"},
    };
    struct Caso {
        QVariant objeto;
        const char* recusa; // the message begins so; empty: accepted
    } casos[] = {
        {10, ""},
        {20, "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado"},
        {QVariant(), "Conta Contábil não cadastrada ou não permitida para o objeto de custo!"},
    };
    // Both flags are on, so the line's commitment number is taken as an account of the unified
    // chart: 100 leads to account 9100.
    payables::ContextoCusto ctx;
    ctx.unificadoEditor = true;
    ctx.unificadoDialogo = true;
    for (const Ligacao& g : ligacoes) {
        SCOPED_TRACE(g.nome);
        // The links are deleted and written again for each variant, so a result cannot come from
        // the rows of the other one.
        db().adminExec(std::string("delete from trelm_fis.conta_contabil_objeto_custo;"
                                   "insert into trelm_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo, conta) "
                                   "values ") + g.linhas);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.objeto.toString().toStdString());
            payables::LinhaCusto l;
            l.empenho = 100;
            l.objeto = c.objeto;
            l.nova = true;
            const auto r = payables::ValidaLinhaCusto(sessao(), ctx, titulo(60), l);
            // An empty expected text has the terminator as its first character, which marks the
            // accepted case.
            if (!*c.recusa) {
                // The streamed text is evaluated when the check fails, and then a refusal exists,
                // so reading its message here is sound.
                EXPECT_FALSE(r.recusa) << r.recusa->mensagem.toStdString();
            } else {
                ASSERT_TRUE(r.recusa);
                // Compares the beginning alone, because the message goes on after the part given
                // in the table.
                EXPECT_TRUE(r.recusa->mensagem.startsWith(QString::fromUtf8(c.recusa))) << r.recusa->mensagem.toStdString();
            }
        }
    }
}

// Adds the real editor window to the cost data, so its tests drive buttons and dialogs and then
// read what was stored.
class TituloPagarCustoJanelaTest : public TituloPagarCustoTest {
protected:
    void SetUp() override
    {
        TituloPagarCustoTest::SetUp();
        // Registering returns the factory that was in place, kept so that it can be put back
        // afterwards.
        anterior_ = payables::RegistraTituloPagarDetalhe([](TF_Titulo_Pagar& lista) -> std::unique_ptr<payables::TituloPagarDetalhe> {
            // The list is handed over twice, as the editor's source and as its parent window.
            // Tests below rely on the second to reach the list from the editor.
            return std::make_unique<TF_Titulo_Pagar_Detalhe>(lista, &lista);
        });
        // Table 3 splits an amount 70 to object 10 and 30 to object 0, so the payable of 1,000.00
        // gets lines of 700.00 and 300.00. Apportionment is made compulsory for all species; tests
        // that need to leave with an incomplete total turn it off again.
        db().adminExec("insert into trelm_ger.tabela_rateio (id_tabela_rateio, descricao) values (3, 'FRETE 70/30');"
                       "insert into trelm_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio, codigo_empenho, "
                       "codigo_objeto_custo, percentual) values (1, 3, 100, 10, 70), (2, 3, 100, 0, 30);"
                       "update trelm_fin.especie_titulo set obrigatorio_rateio_custo_pagar = 1;");
    }
    void TearDown() override
    {
        // The registration is global, so the former factory is restored before the base fixture is
        // taken down, and later tests do not inherit this one.
        payables::RegistraTituloPagarDetalhe(anterior_);
        TituloPagarCustoTest::TearDown();
    }
    payables::FabricaTituloPagarDetalhe anterior_;
};

// The handler acts on the editor while the queued answers below meet its messages in the same
// order. Reading the two side by side gives the sequence: refused exit, table, two deletions,
// table again, exit.
TEST_F(TituloPagarCustoJanelaTest, TabelaExclusaoERateio)
{
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        // No lines exist yet, so the whole value of the payable is still to be distributed.
        EXPECT_EQ(e.LabelADistribuir->text(), QStringLiteral("1.000,00"));
        // Without lines the payable cannot be left: the lines must add up.
        e.B_Sair->click();
        // The total of 0.00 does not match the payable's value, so the exit was refused and the
        // editor is still open.
        EXPECT_TRUE(e.isVisible());
        // The code of the apportionment table is entered here, and the button next asks for
        // confirmation and creates the lines.
        e.Edit2->setText(QStringLiteral("3"));
        e.SpeedButton5->click();
        EXPECT_EQ(e.Q_Custo_Titulo_Pagar->recordCount(), 2);
        EXPECT_EQ(e.LabelADistribuir->text(), QStringLiteral("0,00"));
        // Deleting a line leaves a part to distribute.
        e.Q_Custo_Titulo_Pagar->locate(QStringLiteral("CODIGO_OBJETO_CUSTO"), 0);
        // Object 0 is the current line, so the first deletion takes 300.00 and the second the
        // remaining 700.00. Each one asks a question and then reports what is missing: 300.00,
        // then 1,000.00.
        e.b_exclui->click();
        e.b_exclui->click();
        EXPECT_EQ(e.Q_Custo_Titulo_Pagar->recordCount(), 0);
        // Applied a second time on an empty list, which restores the full total and makes the exit
        // possible.
        e.Edit2->setText(QStringLiteral("3"));
        e.SpeedButton5->click();
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    // Meets the first attempt to leave. The answers carry just enough of each text to recognise
    // it, so a dialog out of turn is noticed.
    d.answer(ui::mrOk, QStringLiteral("O total do rateio custo ( 0,00 ) não confere com o"));
    d.yes(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela FRETE 70/30?"));
    d.yes(QStringLiteral("Deseja excluir"));
    d.answer(ui::mrOk, QStringLiteral("Atenção! Faltam 300,00 a serem distribuídos"));
    d.yes(QStringLiteral("Deseja excluir"));
    d.answer(ui::mrOk, QStringLiteral("Atenção! Faltam 1.000,00 a serem distribuídos"));
    d.yes(QStringLiteral("FRETE 70/30"));
    // Returns after the editor has closed, so the checks that follow see the final state.
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    // Sorted by amount, so the expected text does not depend on the order in which the lines were
    // created.
    EXPECT_EQ(admin("select string_agg(valor::text, '/' order by valor) from trelm_fin.custo_titulo_pagar where sequencial_titulo_pagar = 1001"),
              "300.00/700.00");
}

// A payable of a return of goods: a line is deleted without the question and its dialog offers
// no next line.
TEST_F(TituloPagarCustoJanelaTest, DevolucaoExcluiSemPerguntarESemNovaLinha)
{
    // Apportionment is made optional, because the test leaves the payable with 300.00 still
    // undistributed.
    db().adminExec("update trelm_fin.especie_titulo set obrigatorio_rateio_custo_pagar = 0;");
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        // Checked before the parent is used, since the cast gives null if the editor was not
        // created with the list as its parent.
        ASSERT_TRUE(qobject_cast<TF_Titulo_Pagar*>(e.parentWidget()));
        // The return-of-goods mode is a flag on the list window and not on the editor, so it is
        // set through the parent before any line is touched.
        qobject_cast<TF_Titulo_Pagar*>(e.parentWidget())->utiliza_devolucao = 1;
        e.Edit2->setText(QStringLiteral("3"));
        e.SpeedButton5->click();
        ASSERT_EQ(e.Q_Custo_Titulo_Pagar->recordCount(), 2);
        // Queued while the editor's handler is already running, and before the click that opens
        // the line's dialog.
        d.modal([&](QDialog& c) {
            EXPECT_FALSE(dynamic_cast<TF_Titulo_Pagar_Detalhe_Custo&>(c).B_Novo->isEnabled());
            // Must be queued before the close below, which raises this question; No leaves the
            // line as it was.
            d.no(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
            c.close();
        }, QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
        e.b_modifica->click();
        // Moves to the 300.00 line, so that the amount reported as missing and the line that
        // remains are both known.
        e.Q_Custo_Titulo_Pagar->locate(QStringLiteral("CODIGO_OBJETO_CUSTO"), 0);
        // Just the report of the missing part is queued. A confirmation question would find no
        // answer meant for it, which is how the test notices one.
        d.answer(ui::mrOk, QStringLiteral("Atenção! Faltam 300,00 a serem distribuídos"));
        e.b_exclui->click();
        EXPECT_EQ(e.Q_Custo_Titulo_Pagar->recordCount(), 1);
        // Checked before leaving, so that every answer queued so far is known to have been used by
        // the deletion and the dialog.
        EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    // Queued before the editor opens, therefore ahead of the answers added from inside its
    // handler; it serves the apportionment table, which is the first question asked.
    d.yes(QStringLiteral("FRETE 70/30"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(admin("select string_agg(valor::text, '/' order by valor) from trelm_fin.custo_titulo_pagar where sequencial_titulo_pagar = 1001"),
              "700.00");
}

// A payable of a return of goods: the editor starts the line and the dialog stores it with
// "&Grava", the commitment picked in the word-search list; closing a changed line asks only Yes or
// No, Yes storing the change and No keeping the stored line.
TEST_F(TituloPagarCustoJanelaTest, DevolucaoGravaALinhaEPerguntaSimOuNao)
{
    // With compulsory apportionment and the minimum term out of the way, neither can interfere
    // with saving a single line.
    db().adminExec("update trelm_fin.especie_titulo set obrigatorio_rateio_custo_pagar = 0;"
                   "update trelm_fin.parametros set dias_minimo_vencimento = 0;");
    // Reads the table itself and not the editor's data, so it shows what was really stored: value,
    // commitment and object.
    const auto linha = [&] {
        return admin("select string_agg(to_char(valor, 'FM9990.00') || '/' || codigo_empenho || '/' || codigo_objeto_custo, ',') "
                     "from trelm_fin.custo_titulo_pagar where sequencial_titulo_pagar = 1001");
    };
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        qobject_cast<TF_Titulo_Pagar*>(e.parentWidget())->utiliza_devolucao = 1;
        e.PageControl1->setCurrentWidget(e.TabSheet2);
        // The handler for the line's dialog has to be waiting before the button that opens it is
        // clicked.
        d.modal([&](QDialog& w2) {
            auto& c = dynamic_cast<TF_Titulo_Pagar_Detalhe_Custo&>(w2);
            // The editor has already started the new line when the dialog appears; the dialog
            // completes that record and does not insert one of its own.
            EXPECT_EQ(c.MainTable->state(), dataset::State::Insert);
            d.modal([&](QDialog& p) {
                auto& lista = dynamic_cast<TPesquisaBase&>(p);
                // A single commitment is offered, and accepting the list without selecting
                // anything therefore picks 100, as the stored line confirms.
                ASSERT_EQ(lista.Query.recordCount(), 1);
                lista.B_Ok->click();
            }, QStringLiteral("F_PesquisaGlobal2"));
            c.b_empenho->click();
            digita(c, c.DBEdit2, QStringLiteral("10"));
            // Runs the field's exit work explicitly. A click made from code does not move the
            // keyboard focus, so the exit would not happen by itself.
            c.ExecutaOnExit();
            c.B_Grava->click();
            EXPECT_FALSE(c.isVisible());
        }, QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
        e.b_adiciona->click();
        // The value was never typed: the new line starts with the whole amount still to be
        // distributed, here 1,000.00.
        EXPECT_EQ(linha(), "1000.00/100/10");
        // No comes first because it must leave 1,000.00 in place, which gives Yes the same
        // starting line. In the other order the second round would start from 400.00.
        for (const ui::ModalResult resposta : {ui::mrNo, ui::mrYes}) {
            SCOPED_TRACE(resposta);
            d.modal([&](QDialog& w2) {
                auto& c = dynamic_cast<TF_Titulo_Pagar_Detalhe_Custo&>(w2);
                EXPECT_EQ(c.MainTable->state(), dataset::State::Edit);
                digita(c, c.DBEdit1, QStringLiteral("400"));
                // The close that follows asks this question before it returns, so the answer must
                // already be queued.
                d.answer(resposta, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
                c.close();
                EXPECT_FALSE(c.isVisible());
            }, QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
            e.b_modifica->click();
            // After either answer the editor's lines must be back in browse state, otherwise an
            // edit would stay open behind the closed dialog.
            EXPECT_EQ(e.Q_Custo_Titulo_Pagar->state(), dataset::State::Browse);
            EXPECT_EQ(linha(), resposta == ui::mrYes ? "400.00/100/10" : "1000.00/100/10");
        }
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    // The records are searched afterwards because the buttons offered cannot be seen from the
    // answers alone. The comparison is exact, so an additional Cancel button would fail it.
    int perguntas = 0;
    for (const DialogRecord& r : d.records())
        if (r.text.startsWith(QStringLiteral("Dados alterados"))) {
            ++perguntas;
            EXPECT_EQ(r.buttons, ui::Yes | ui::No);
        }
    // One question for each round of the loop.
    EXPECT_EQ(perguntas, 2);
}

// Under the unified chart the account of the typed commitment decides the line's object: its
// single object is written and locked, and the line is saved with it.
TEST_F(TituloPagarCustoJanelaTest, ContaComUmObjetoDecideOObjetoDaLinha)
{
    // Account 9100 carries number 100 and is linked to object 10 and no other, so the object can
    // be settled without asking the user.
    db().adminExec("update trelm.config_trelm set plano_contas_unificado = 1, calculo_faturamento = 'METODO_C';"
                   "update trelm_fin.especie_titulo set obrigatorio_rateio_custo_pagar = 0;"
                   "update trelm_fin.parametros set dias_minimo_vencimento = 0;"
                   "insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, possui_centro_custo) "
                   "values (9100, 1, 100, 'FRETES SOBRE COMPRAS', 1);"
                   "insert into trelm_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) values (9100, 10);");
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        e.PageControl1->setCurrentWidget(e.TabSheet2);
        // Opens the line's dialog, whose handler is queued further down but before the editor
        // starts; the save that follows stores the payable.
        e.b_adiciona->click();
        e.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    d.modal([&](QDialog& w) {
        auto& c = dynamic_cast<TF_Titulo_Pagar_Detalhe_Custo&>(w);
        digita(c, c.DBEdit3, QStringLiteral("100"));
        // The exit work looks up the account of commitment 100 and fills in the object. Without
        // this call the following checks would run before the object was decided.
        c.ExecutaOnExit();
        EXPECT_EQ(c.MainTable->fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).asInteger(), 10);
        // Typing and the search button are both blocked, so the object cannot be made to differ
        // from the account's.
        EXPECT_TRUE(c.DBEdit2->isReadOnly());
        EXPECT_FALSE(c.b_objeto->isEnabled());
        c.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(admin("select codigo_empenho || '/' || codigo_objeto_custo from trelm_fin.custo_titulo_pagar "
                    "where sequencial_titulo_pagar = 1001"),
              "100/10");
}

// The lines made from the invoice inside the payable's save are the save's: a failure after them
// leaves neither the lines nor the payable's change.
TEST_F(TituloPagarCustoJanelaTest, LinhasDaNotaNoMesmoSave)
{
    // Payable 1001 is tied to invoice 501, which supplies commitment 100 and object 10 for the
    // generated line. The trigger refuses the value 777, and being deferred it speaks at commit,
    // when the save has already created the line.
    db().adminExec("update trelm.config_trelm set data_sistema_custo_ne = date '2026-01-01';"
                   "update trelm_mat.nota_entrada set codigo_empenho = 100, codigo_objeto_custo = 10 where sequencial_nota_entrada = 501;"
                   "update trelm_fin.titulo_pagar set sequencial_nota_entrada = 501, origem = 'M' where sequencial_titulo_pagar = 1001;"
                   "update trelm_fin.especie_titulo set obrigatorio_rateio_custo_pagar = 0;"
                   // Refused only when the transaction commits, after the lines were made.
                   "create function public.recusa_777() returns trigger language plpgsql as $$ begin "
                   "if new.valor = 777 then raise exception 'valor recusado'; end if; return new; end $$;"
                   "create constraint trigger recusa_777 after update on trelm_fin.titulo_pagar deferrable initially deferred "
                   "for each row execute function public.recusa_777();");
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        e.MainTable->fieldByName(QStringLiteral("VALOR")).setValue(777);
        // The failure must reach the caller, and the editor must remain usable, because the same
        // window saves again below.
        EXPECT_ANY_THROW(e.Grava());
        // The count of 0 and the old value 1000 together show that one transaction covered both
        // the line and the payable.
        EXPECT_EQ(admin("select count(*) || '/' || (select valor from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 1001) "
                        "from trelm_fin.custo_titulo_pagar where sequencial_titulo_pagar = 1001"),
                  "0/1000");
        // A value the trigger accepts, entered in the same open editor as a user would after the
        // error.
        e.MainTable->fieldByName(QStringLiteral("VALOR")).setValue(800);
        e.Grava();
        // Puts the saved payable back into editing, after which the lines are counted. Exactly one
        // is expected, so the failed attempt has left no second line behind.
        e.Altera();
        EXPECT_EQ(e.Q_Custo_Titulo_Pagar->recordCount(), 1);
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    // Joins the payable with its line: both show 800, so the generated line follows the corrected
    // value and not the refused 777, and it carries the invoice's commitment.
    EXPECT_EQ(admin("select t.valor || '/' || c.valor || '/' || c.codigo_empenho from trelm_fin.titulo_pagar t "
                    "join trelm_fin.custo_titulo_pagar c on c.sequencial_titulo_pagar = t.sequencial_titulo_pagar "
                    "where t.sequencial_titulo_pagar = 1001"),
              "800/800/100");
}

} // namespace
} // namespace trelm::test
