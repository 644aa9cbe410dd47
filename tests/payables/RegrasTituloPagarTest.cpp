// The record rules of a payable: defaults of a new one, the checks before it is written in their
// order, the emission-date window of typed payables, the abatement from occurrences, the
// favoured party of an approved payable, and the deletion guards.
#include "tests/payables/TituloPagarFixture.h"

#include "payables/RegrasTituloPagar.h"
#include "platform/ui/Abort.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using payables::ContextoTituloPagar;

// The editor as the rules see it: records what they asked of it.
struct EditorFalso : payables::EditorTituloPagar {
    // Number of cost lines reported to the rules. It stays 0 unless a test raises it, so the limit
    // on days to the due date does not apply to an ordinary valid record.
    int custos = 0;
    // Requests in the order they arrive, kept until a test clears the list. Tests that compare the
    // whole list therefore also check that no other request was made.
    QStringList pedidos;
    int linhasCusto() const override { return custos; }
    void focaDataDesconto() override { pedidos << QStringLiteral("desconto"); }
    void focaEspecie() override { pedidos << QStringLiteral("especie"); }
    void desabilitaDataEmissao() override { pedidos << QStringLiteral("emissao"); }
    void geraCustoTituloPagar() override { pedidos << QStringLiteral("custo"); }
    void habilitaOrigem(payables::OrigemTitulo o, bool h) override
    {
        // The entry holds the enumerator's integer and the flag, so enabling and disabling the
        // same origin leave different entries.
        pedidos << QStringLiteral("origem%1=%2").arg(int(o)).arg(h);
    }
};

// GoogleTest builds a new fixture object for each test, so the recorded requests and the context
// start fresh every time. Within one test they persist, and a test that runs several cases has to
// reset them itself.
class RegrasTituloPagarTest : public TituloPagarTest {
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        // Company 1 is set on the session before any record is made. The defaults test expects
        // this company whenever none is chosen in the list.
        sessao().execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;"),
                         db::Params().set(QStringLiteral("empresa"), 1.0));
        // The tests derive their dates from the current date too, so the day offsets below stay
        // the same whatever day the tests run.
        contexto.hoje = QDate::currentDate();
        // The context keeps a plain pointer to the recording editor. The editor is declared before
        // the context, so it is destroyed after it and the pointer stays valid for the context's
        // whole life.
        contexto.editor = &editor;
    }
    // The list's query with no row, as callers open it to create a payable.
    std::unique_ptr<dataset::Query> lista(double chave = -1)
    {
        // The default key -1 selects no payable, while the tests for existing payables pass a real
        // key and get that record.
        payables::PesquisaTituloPagar p;
        p.hoje = QDate::currentDate();
        p.usuario = UsuarioAtual();
        p.chave = chave;
        auto q = abre(p);
        // Cached updates are turned on before a caller inserts or edits. The tests then call the
        // rules directly on the open record, without posting or applying it.
        q->setCachedUpdates(true);
        return q;
    }
    // The record must already be in insert state when the defaults are filled in, because they are
    // written into its fields. The result is what a user would see before typing anything.
    std::unique_ptr<dataset::Query> novo()
    {
        auto q = lista();
        q->insert();
        payables::PadroesNovoTitulo(sessao(), contexto, *q);
        return q;
    }
    // A new payable that passes every check.
    std::unique_ptr<dataset::Query> novoValido()
    {
        // Starts from the defaults and adds what they leave open. Each failing case then needs to
        // spoil just one thing, which ties its message to one check.
        auto q = novo();
        // The code and the name are both needed: one case blanks the name and is refused as a
        // missing supplier, while another changes the code to an inactive one.
        q->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(10);
        q->fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).setValue(QStringLiteral("JOAO PECUARISTA DA SILVA"));
        q->fieldByName(QStringLiteral("VALOR")).setValue(300.0);
        // Due 61 days ahead, one more than the limit of 60 that the ordered checks configure. It
        // still passes there because the editor reports no cost lines.
        q->fieldByName(QStringLiteral("DATA_VENCIMENTO")).setValue(QDateTime(QDate::currentDate().addDays(61), QTime()));
        return q;
    }
    // Runs the checks; the messages shown (none when it passed).
    QStringList grava(dataset::Query& q, int mensagens)
    {
        // The script lives for this call alone, so the returned texts belong to this run of the
        // checks and not to an earlier one.
        ScriptedDialogs d;
        // Queues one OK per expected message; with 0 nothing is queued and the record is expected
        // to pass silently.
        for (int i = 0; i < mensagens; ++i)
            d.ok();
        // A refusal may end the checks with Abort, which is expected here and swallowed so that
        // the texts can be compared. Another exception, such as a database error, still escapes
        // and fails the test.
        try {
            payables::AntesDeGravarTitulo(sessao(), contexto, q);
        } catch (const platform::Abort&) {
        }
        return d.texts();
    }
    // Reads as text, so numbers are compared as written, for example 1 as "1", and an unset field
    // compares equal to an empty string.
    QString campo(dataset::Query& q, const char* nome) { return q.fieldByName(QString::fromLatin1(nome)).asString(); }

    EditorFalso editor;
    ContextoTituloPagar contexto;
};

// Three rounds run on the same database. Each removes more species rights than the one before, so
// their order matters: both species, then one, then none.
TEST_F(RegrasTituloPagarTest, PadroesEspecieEmpresaELocal)
{
    auto q = novo();
    // With both species allowed the default is DUP. Once the right to species 2 is deleted below,
    // the same call falls back to TIT.
    EXPECT_EQ(campo(*q, "CODIGO_ESPECIE"), QStringLiteral("DUP"));
    EXPECT_EQ(campo(*q, "CODIGO_EMPRESA"), QStringLiteral("1"));
    EXPECT_EQ(campo(*q, "CODIGO_EMPRESA_LOCAL"), QStringLiteral("1"));
    EXPECT_EQ(campo(*q, "ORIGEM"), QStringLiteral("D"));
    EXPECT_EQ(campo(*q, "MODALIDADE_PAGAMENTO"), QStringLiteral("00"));
    EXPECT_EQ(campo(*q, "TIPO_DESCONTO"), QStringLiteral("P"));
    EXPECT_EQ(campo(*q, "DESCRICAO_INDICE"), QStringLiteral("REAL"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("DATA_EMISSAO")).asDateTime().date(), QDate::currentDate());
    // The key is assigned with the defaults, before the payable has been saved.
    EXPECT_GT(q->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asFloat(), 0);

    // Only "TIT" allowed; a company chosen in the list; the place from the session company.
    db().adminExec("delete from trelm_fin.especie_titulo_usuario where id_especie_titulo = 2;"
                   "update trelm_fin.parametros set codigo_empresa_local_tit_pagar = 2 where codigo_empresa = 1");
    // A value above 0 stands for a company chosen in the list and takes the place of the session's
    // company; 0, set again further down, means none was chosen.
    contexto.empresaLista = 2;
    q = novo();
    EXPECT_EQ(campo(*q, "CODIGO_ESPECIE"), QStringLiteral("TIT"));
    EXPECT_EQ(campo(*q, "CODIGO_EMPRESA"), QStringLiteral("2"));
    EXPECT_EQ(campo(*q, "CODIGO_EMPRESA_LOCAL"), QStringLiteral("2"));
    // The place's name is filled in together with its code, so the two fields have to stay in
    // step.
    EXPECT_EQ(campo(*q, "RAZAO_SOCIAL_LOCAL"), QStringLiteral("FRIGORIFICO NFE"));

    // No species at all: empty, and the post is refused by the species check.
    db().adminExec("delete from trelm_fin.especie_titulo_usuario");
    // Back to no chosen company, so the species is the one thing wrong with the otherwise valid
    // record.
    contexto.empresaLista = 0;
    q = novoValido();
    EXPECT_EQ(campo(*q, "CODIGO_ESPECIE"), QString());
    // One message is expected although the record then goes no further, and the editor is asked to
    // focus the species.
    EXPECT_EQ(grava(*q, 1), QStringList{QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!")});
    EXPECT_EQ(editor.pedidos, QStringList{QStringLiteral("especie")});
}

// Every case takes a fresh valid payable, changes it, and expects either silence or exactly one
// message. A second message would show that the checks went on after a refusal.
TEST_F(RegrasTituloPagarTest, ChecagensEmOrdem)
{
    // Sets up what the cases run into: supplier 11 inactive, contract 2 of type XX, contract 3 of
    // supplier 20, contract 4 with no supplier, and a limit of 60 days to the due date.
    db().adminExec("update trelm_mat.fornecedor set situacao = 'I' where codigo_fornecedor = 11;"
                   "insert into trelm_fin.tipo_contrato (id_tipo_contrato, tipo) values (1, 'FO'), (2, 'XX');"
                   "insert into trelm_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) values "
                   "(1, 1, 10), (2, 2, 10), (3, 1, 20), (4, 1, null);"
                   "update trelm_fin.parametros set dias_vencimento_futuro_pagar = 60 where codigo_empresa = 1;");
    struct Caso {
        const char* nome;
        // Changes the valid record in place just before the checks run; the first case leaves it
        // untouched and proves that the starting record passes.
        std::function<void(dataset::Query&)> prepara;
        QString mensagem; // empty: passes
    };
    // The cases capture this helper by reference, so it has to be declared before the table and
    // outlive it.
    auto set = [](dataset::Query& q, const char* c, const QVariant& v) { q.fieldByName(QString::fromLatin1(c)).setValue(v); };
    // For contracts the valid supplier is 10. Contract 2 fails on its type, contract 3 on its
    // supplier, and contract 4 passes because a contract without a supplier fits anyone. Contract
    // 0 counts as not given. The discount case has to stay last, since the editor's requests are
    // checked after the loop.
    const std::vector<Caso> casos = {
        {"valido", [](dataset::Query&) {}, {}},
        {"sem fornecedor", [&](dataset::Query& q) { set(q, "RAZAO_SOCIAL_FORNECEDOR", QVariant()); },
         QStringLiteral("Fornecedor inexistente ou inativo!")},
        {"academico", [&](dataset::Query& q) { set(q, "ORIGEM", QStringLiteral("C")); set(q, "DOCUMENTO", QStringLiteral("77")); },
         QStringLiteral("A matrícula informada não pertence a mesma empresa do título!")},
        {"fornecedor inativo", [&](dataset::Query& q) { set(q, "CODIGO_FORNECEDOR", 11); },
         QStringLiteral("ATENÇÃO: Este fornecedor está inativo !")},
        {"contrato ausente", [&](dataset::Query& q) { set(q, "ORIGEM", QStringLiteral("T")); set(q, "ID_CONTRATO", 0); },
         QStringLiteral("É necessário informar o contrato !")},
        {"contrato de outro tipo", [&](dataset::Query& q) { set(q, "ORIGEM", QStringLiteral("T")); set(q, "ID_CONTRATO", 2); },
         QStringLiteral("Este contrato não pertence a este fornecedor !")},
        {"contrato de outro fornecedor", [&](dataset::Query& q) { set(q, "ORIGEM", QStringLiteral("T")); set(q, "ID_CONTRATO", 3); },
         QStringLiteral("Este contrato não pertence a este fornecedor !")},
        {"contrato sem fornecedor", [&](dataset::Query& q) { set(q, "ORIGEM", QStringLiteral("T")); set(q, "ID_CONTRATO", 4); }, {}},
        {"empresa nao permitida", [&](dataset::Query& q) { set(q, "CODIGO_EMPRESA", 9); },
         QStringLiteral("Empresa não permitida para este usuário! ")},
        {"local nao permitido", [&](dataset::Query& q) { set(q, "CODIGO_EMPRESA_LOCAL", 9); },
         QStringLiteral("Local de Cobrança não permitido para este usuário! ")},
        {"desconto sem data", [&](dataset::Query& q) { set(q, "DESCONTO", 5.0); },
         QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!")},
    };
    for (const auto& c : casos) {
        // Cleared for each case, so after the loop the list holds the requests of the last case
        // alone.
        editor.pedidos.clear();
        auto q = novoValido();
        c.prepara(*q);
        // The expected text also decides how many answers are queued: none for a passing case, one
        // otherwise.
        const QStringList m = grava(*q, c.mensagem.isEmpty() ? 0 : 1);
        EXPECT_EQ(m, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.nome;
    }
    // The discount message puts the cursor in the discount date.
    EXPECT_EQ(editor.pedidos, QStringList{QStringLiteral("desconto")});

    // Due 61 days after emission: refused only with cost lines.
    auto q = novoValido();
    // The same 61 days that passed in the loop are refused once there is a cost line.
    editor.custos = 1;
    EXPECT_EQ(grava(*q, 1), QStringList{QStringLiteral("Data vencimento maior que 60 dias!")});
    // The limit is inclusive: 60 days pass where 61 did not. The same record is corrected and
    // checked again, as it would be after a refusal on screen.
    q->fieldByName(QStringLiteral("DATA_VENCIMENTO")).setValue(QDateTime(QDate::currentDate().addDays(60), QTime()));
    EXPECT_TRUE(grava(*q, 0).isEmpty());
    editor.custos = 0;
}

TEST_F(RegrasTituloPagarTest, JanelaDeEmissaoDoTituloAvulso)
{
    // Five days back are allowed. The window then runs from today minus 5 to today, both ends
    // included.
    db().adminExec("insert into trelm_fis.parametro_contabil (nome, valor_n) values ('p$dias_emissao_titulo_avulso', 5)");
    auto q = novoValido();
    EXPECT_TRUE(payables::HabilitarDataEmissao(sessao(), *q));
    // Six days back is the nearest date outside the window; the later change to five days back is
    // the earliest date inside it.
    q->fieldByName(QStringLiteral("DATA_EMISSAO")).setValue(QDateTime(QDate::currentDate().addDays(-6), QTime()));
    // The message quotes both ends of the window, so the expected text is built from the same
    // offsets in day, month, year order.
    const QString inicio = QDate::currentDate().addDays(-5).toString(QStringLiteral("dd/MM/yyyy"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(grava(*q, 1), QStringList{QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre %1 e %2").arg(inicio, hoje)});
    q->fieldByName(QStringLiteral("DATA_EMISSAO")).setValue(QDateTime(QDate::currentDate().addDays(-5), QTime()));
    // Drops whatever the refused attempt asked for, so the request checked next comes from the
    // successful one.
    editor.pedidos.clear();
    EXPECT_TRUE(grava(*q, 0).isEmpty());
    // Looks for the one request rather than the whole list, so other requests made on the way do
    // not matter.
    EXPECT_TRUE(editor.pedidos.contains(QStringLiteral("emissao")));
    // Another origin has no window.
    q->fieldByName(QStringLiteral("ORIGEM")).setValue(QStringLiteral("P"));
    // The parameter is still set here, so it is the changed origin that makes the answer false.
    EXPECT_FALSE(payables::HabilitarDataEmissao(sessao(), *q));
}

TEST_F(RegrasTituloPagarTest, AbatimentoEFavorecidoDeTituloAprovado)
{
    // Two kinds of occurrence differ just in their last flag. Payable 1002 has 100 and 50 of the
    // kind that updates the title and 999 of the kind that does not, so its abatement is 100 + 50
    // = 150.
    db().adminExec("insert into trelm_fin.ocorrencia_pagar (id_ocorrencia_pagar, complemento, tipo_complemento, "
                   "campo_modificacao, tipo_modificacao, atualiza_titulo) values (1, 1, 'N', 'A', 'A', 1), (2, 1, 'N', 'A', 'A', 0);"
                   "insert into trelm_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar, id_ocorrencia_pagar, complemento) "
                   "values (1, 1002, 1, '100'), (2, 1002, 1, '50'), (3, 1002, 2, '999');"
                   "update trelm_fin.titulo_pagar set codigo_favorecido = 10 where sequencial_titulo_pagar in (1001, 1002);"
                   "insert into trelm_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, id_entidade_favorecido) "
                   "values (7, 10, 20)");
    // 1002 is approved: its favoured party stays; the abatement is that of its occurrences.
    auto q = lista(1002);
    // Stops here if the payable was not found, because the steps below edit the current record.
    ASSERT_EQ(q->recordCount(), 1);
    q->edit();
    // A deliberately wrong amount. It must be replaced by the sum of the occurrences, which shows
    // that a typed abatement does not survive the checks.
    q->fieldByName(QStringLiteral("ABATIMENTO")).setValue(1.0);
    EXPECT_TRUE(grava(*q, 0).isEmpty());
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("ABATIMENTO")).asFloat(), 150);
    // Emptying the favoured party counts as a change, and an approved payable refuses it.
    q->fieldByName(QStringLiteral("CODIGO_FAVORECIDO")).clear();
    EXPECT_EQ(grava(*q, 1), QStringList{QStringLiteral(
        "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de aprovação!")});
    // 1001 is pending: changing it sets the account link; no occurrences: abatement 0.
    q = lista(1001);
    q->edit();
    // Account link 7 joins entity 10 to favoured entity 20, so choosing 20 has to bring link 7
    // into the record.
    q->fieldByName(QStringLiteral("CODIGO_FAVORECIDO")).setValue(20);
    EXPECT_TRUE(grava(*q, 0).isEmpty());
    EXPECT_EQ(campo(*q, "ID_CONTA_CORRENTE_ENTIDADE"), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("ABATIMENTO")).asFloat(), 0);
    q->fieldByName(QStringLiteral("CODIGO_FAVORECIDO")).clear();
    // A pending payable may lose its favoured party, and the account link must go with it,
    // otherwise it would still point at the former one.
    EXPECT_TRUE(grava(*q, 0).isEmpty());
    EXPECT_TRUE(q->fieldByName(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE")).isNull());
}

TEST_F(RegrasTituloPagarTest, GuardasDeExclusao)
{
    // Payable 1002 has both a V and an A entry, 1001 only V, 1006 only R, and 1007 gets none.
    // Origin M on 1005 serves the cases about where the deletion is asked from.
    db().adminExec("insert into trelm_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo) "
                   "values (1, 1002, 'V'), (2, 1002, 'A'), (3, 1001, 'V'), (4, 1006, 'R');"
                   "update trelm_fin.titulo_pagar set origem = 'M' where sequencial_titulo_pagar = 1005");
    struct Caso {
        int chave; const char* v_origem; QString mensagem;
    };
    // Payable 1002 is reported as approved although it also has a V entry, so approval takes
    // precedence. Payable 1005 appears twice with the same data: T refuses it and O lets it
    // through, so the result depends on the context's origin value.
    const std::vector<Caso> casos = {
        {1002, "T", QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!")},
        {1001, "T", QStringLiteral("Atenção! Não é permitido excluir um título já vistado!")},
        {1006, "T", QStringLiteral("Atenção! Não é permitido excluir um título reprovado!")},
        {1007, "T", {}},
        {1005, "T", QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por suas respectivas Telas!")},
        {1005, "O", {}},
    };
    // Calls the guard and not the deletion, which is why 1005 and 1002 can be tried more than
    // once.
    auto exclui = [&](int chave, const char* origem) {
        auto q = lista(chave);
        // The context is shared by all the calls, so the origin is set every time and cannot carry
        // over from the previous case.
        contexto.v_origem = QString::fromLatin1(origem);
        ScriptedDialogs d;
        // One OK is queued even for cases that show no message. The texts are copied out before
        // the script is reset, so the unused answer does not affect the result.
        d.ok();
        try {
            payables::AntesDeExcluirTitulo(sessao(), contexto, *q);
        } catch (const platform::Abort&) {
        }
        const QStringList t = d.texts();
        d.reset();
        return t;
    };
    for (const auto& c : casos)
        EXPECT_EQ(exclui(c.chave, c.v_origem), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.chave;
    // With approvals off the history does not block.
    db().adminExec("update trelm.config_trelm set aprovacao_pagamento = 0");
    // The same payable was refused as approved in the first case; with the setting off its
    // approval entries no longer count.
    EXPECT_TRUE(exclui(1002, "T").isEmpty());
}

} // namespace
} // namespace trelm::test
