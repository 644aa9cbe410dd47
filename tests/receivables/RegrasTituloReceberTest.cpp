// The record rules of a receivable through the list's query: the defaults a caller's insert
// handler sees, the refusals before a store, the reimbursement limit, the issue-date window, the
// relations to a manual or invoiced note, the installments related when the list goes, the due
// date moved by the calendar, and selection posts that run no rule.
#include "tests/receivables/TituloReceberFixture.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/ui/Abort.h"
#include "receivables/JanelasTituloReceber.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Records by name the calls the list makes to its editor, and puts the query into insert or edit
// state without opening a window. The tests can then write fields straight into the record and
// post it, so the answers come from the rules behind the query and not from editor widgets.
struct EditorFalso : receivables::TituloReceberDetalhe {
    QStringList chamadas;
    void NovoRegistro(dataset::Query& q) override
    {
        chamadas << QStringLiteral("novo");
        // The record has to be opened here: B_NovoClick returns to the test with it still in
        // insert state, and the define calls that follow write into it.
        q.append();
    }
    void AlteraRegistro(dataset::Query& q) override
    {
        chamadas << QStringLiteral("altera");
        q.edit();
    }
    // A deletion is noted and not carried out, so the current row stays as it was.
    void ExcluiRegistro(dataset::Query&) override { chamadas << QStringLiteral("exclui"); }
    void DBEdit11Exit() override { chamadas << QStringLiteral("DBEdit11Exit"); }
    void desabilitaDataEmissao() override { chamadas << QStringLiteral("dataEmissaoFixa"); }
};

// Runs the record rules with EditorFalso in place of the registered editor. A test opens the list,
// lets a button put the query into insert or edit state, sets fields with define and stores with
// grava, which is where a refusal surfaces as platform::Abort.
class RegrasTituloReceberTest : public TituloReceberTest {
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        // Registering a factory hands back the one it replaces, which is kept for TearDown. Inside
        // the factory the raw pointer is taken before ownership leaves through the return, so
        // editor_ only observes an editor that belongs to whoever asked for it.
        anterior_ = receivables::RegistraTituloReceberDetalhe([this](TF_Titulo_Receber_Novo&) {
            auto e = std::make_unique<EditorFalso>();
            editor_ = e.get();
            return e;
        });
    }
    void TearDown() override
    {
        // The list goes first, while the factory that made its editor is still registered and the
        // base fixture still stands. After this point editor_ must not be used.
        lista_.reset();
        receivables::RegistraTituloReceberDetalhe(anterior_);
        TituloReceberTest::TearDown();
    }
    // A new title ready to store: company 1, client 10, revenue account, species DUP.
    TF_Titulo_Receber_Novo& novo()
    {
        // The order matters: the query is opened on key -1 instead of a stored title, B_NovoClick
        // then opens the new record, and only after that can the fields be set. The record is left
        // unsaved, so a test can spoil one field before it calls grava.
        TF_Titulo_Receber_Novo& j = abre();
        j.Q_Titulo_Receber->setParam(QStringLiteral("CHAVE"), -1);
        j.AbreTitulos(false);
        j.B_NovoClick();
        define("CODIGO_CLIENTE", 10);
        define("CODIGO_EMPENHO", 100);
        define("CODIGO_ESPECIE", QStringLiteral("DUP"));
        define("NUMERO_TITULO", QStringLiteral("N-1"));
        define("VALOR", 300);
        define("DATA_VENCIMENTO", QDateTime(QDate(2099, 6, 1), QTime())); // a Monday
        return j;
    }
public:
    // Public, unlike the rest of the fixture, because the lambdas in the refusal table are written
    // outside the class and reach the record through a reference to it.
    void define(const char* c, const QVariant& v) { titulos().fieldByName(QString::fromLatin1(c)).setValue(v); }
    QVariant campo(const char* c) { return titulos().fieldByName(QString::fromLatin1(c)).value(); }

protected:
    // Not owned. It is set when the factory runs, so it is null until the list first asks for an
    // editor.
    EditorFalso* editor_ = nullptr;
    receivables::FabricaTituloReceberDetalhe anterior_;
};

// Invoiced-notes windows close in any order: the list then reads the newest one still open, and
// none once all are gone; the invoicing editors are counted the same way.
TEST(JanelasNotaFaturada, FechadasEmQualquerOrdem)
{
    // Just the addresses of a and b count: they stand for two windows and are the keys by which a
    // provider is taken out again. Their values are never read.
    int a = 0, b = 0;
    // A provider returns the pair of note and order, in that sequence; here note 1 with order 10,
    // then note 2 with order 20.
    receivables::RegistraNotaFaturada(&a, [] { return std::pair<QVariant, QVariant>(1, 10); });
    receivables::RegistraNotaFaturada(&b, [] { return std::pair<QVariant, QVariant>(2, 20); });
    receivables::RegistraFaturamentoNotaSaida(true);
    receivables::RegistraFaturamentoNotaSaida(true);
    EXPECT_EQ(receivables::NotaFaturada()().first.toInt(), 2);
    // The older window leaves first. A plain stack would drop the newest entry and give back note
    // 1; removal by key keeps note 2 as the answer.
    receivables::RetiraNotaFaturada(&a);
    // Two editors were counted and one leaves, so the state must still be true; it turns false
    // with the second removal below.
    receivables::RegistraFaturamentoNotaSaida(false);
    ASSERT_TRUE(receivables::NotaFaturada());
    EXPECT_EQ(receivables::NotaFaturada()().first.toInt(), 2);
    EXPECT_TRUE(receivables::FaturamentoNotaSaida());
    receivables::RetiraNotaFaturada(&b);
    receivables::RegistraFaturamentoNotaSaida(false);
    EXPECT_FALSE(receivables::NotaFaturada());
    EXPECT_FALSE(receivables::FaturamentoNotaSaida());
}

TEST_F(RegrasTituloReceberTest, PadroesVistosPeloTratadorDeQuemChama)
{
    QStringList visto;
    receivables::UsoTituloReceber uso;
    uso.empresa = 0; // "<Todas>": the session's company
    // The handler runs inside the insertion, after the defaults are in the record, so it can both
    // read them and overwrite them.
    uso.aoInserir = [&](dataset::Query& t) {
        for (const char* c : {"CHAVE", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "ORIGEM", "MANUAL", "SITUACAO_APROVACAO",
                              "CODIGO_INDICE", "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO", "VALOR_FECHAMENTO_CAMBIO",
                              "CIFRA_MOEDA_NACIONAL", "NUMERO_TITULO_BANCO"})
            visto << QString::fromLatin1(c) + QLatin1Char('=') + t.fieldByName(QString::fromLatin1(c)).asString();
        t.fieldByName(QStringLiteral("ORIGEM")).setValue(QStringLiteral("F")); // the caller's own field wins
        visto << t.fieldByName(QStringLiteral("DATA_EMISSAO")).asDateTime().date().toString(Qt::ISODate);
    };
    receivables::UsaTituloReceber(nullptr, uso);
    // The first entry is the text "CHAVE=" and the number, so mid(6) leaves the number. The new
    // key comes from 100000 upwards, clear of the low keys of the fixture's titles. Its exact
    // value is not fixed, which is why it is checked apart and then dropped from the list.
    EXPECT_GE(visto.value(0).mid(6).toDouble(), 100000);
    visto.removeFirst();
    EXPECT_EQ(visto, (QStringList{"CODIGO_EMPRESA=1", "CODIGO_EMPRESA_LOCAL=1", "ORIGEM=D", "MANUAL=1", "SITUACAO_APROVACAO=P",
                                  "CODIGO_INDICE=1", "CODIGO_ESPECIE=TIT", "DESCRICAO_ESPECIE_TITULO=TITULO",
                                  "VALOR_FECHAMENTO_CAMBIO=0", "CIFRA_MOEDA_NACIONAL=R$", "NUMERO_TITULO_BANCO=.",
                                  QDate::currentDate().toString(Qt::ISODate)}));
}

// One refusal: SQL that prepares the database, a change that spoils an otherwise valid title, and
// the message expected. An empty preparo means that the database is used as the fixture left it.
struct CasoRecusa {
    const char* nome;
    const char* preparo; // SQL as the administrator
    std::function<void(RegrasTituloReceberTest&)> muda;
    const char* mensagem;
};

// Found by GoogleTest through argument-dependent lookup; without it a failing case would be
// printed as the raw bytes of the struct instead of its name.
void PrintTo(const CasoRecusa& c, std::ostream* os) { *os << c.nome; }

// The fixture is not itself parameterised, so the parameter comes in through WithParamInterface
// and the plain tests of RegrasTituloReceberTest stay free of it.
class RecusaTituloTest : public RegrasTituloReceberTest, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaTituloTest, MensagemENadaGravado)
{
    const CasoRecusa& c = GetParam();
    // The settings go in before novo() opens the list, so the list and the defaults of the new
    // record already work under them.
    if (*c.preparo)
        db().adminExec(c.preparo);
    novo();
    c.muda(*this);
    ScriptedDialogs d;
    d.ok(QString::fromUtf8(c.mensagem));
    // A refusal shows its message and then throws Abort. The record must stay in insert state, so
    // that the user can correct it, and the table must still hold the five titles of the fixture.
    EXPECT_THROW(grava(titulos()), platform::Abort);
    EXPECT_EQ(titulos().state(), dataset::State::Insert);
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber"), "5");
}

// novo() gives client 10 and empenho 100, so each case departs from a title that would be stored.
// Client 11 is inactive, and 13, which has no entity, is told the same. Empenho 200 is refused in
// two wordings, as empenho or as ledger account, depending on plano_contas_unificado. Cost object
// 8 is linked to account 100 just as 7 is, but is inactive. With a window of 5 days, an issue date
// 6 days back is one day too old.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaTituloTest,
    ::testing::Values(
        CasoRecusa{"ClienteInativo", "", [](auto& t) { t.define("CODIGO_CLIENTE", 11); }, "Esse Cliente encontra-se inativado"},
        CasoRecusa{"ClienteSemEntidade", "", [](auto& t) { t.define("CODIGO_CLIENTE", 13); }, "Esse Cliente encontra-se inativado"},
        CasoRecusa{"EmitenteInativo", "", [](auto& t) { t.define("CODIGO_CLIENTE_EMITENTE", 11); }, "Esse Emitente encontra-se inativado"},
        CasoRecusa{"AgenteInativo", "", [](auto& t) { t.define("CODIGO_REPRESENTANTE", 2); }, "Esse Agente encontra-se inativado"},
        CasoRecusa{"EmpenhoDeDespesa", "", [](auto& t) { t.define("CODIGO_EMPENHO", 200); },
                   "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
        CasoRecusa{"ContaContabilDeDespesa", "update trelm.config_trelm set plano_contas_unificado = 1",
                   [](auto& t) { t.define("CODIGO_EMPENHO", 200); },
                   "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"},
        CasoRecusa{"ObjetoDeCustoDaConta",
                   "update trelm.config_trelm set plano_contas_unificado = 1;"
                   "insert into trelm_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values (7, 'DESOSSA', 1), (8, 'ABATE', 0);"
                   "insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, possui_centro_custo) "
                   "values (1, 1, '100', 1);"
                   "insert into trelm_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) values (1, 7), (1, 8)",
                   [](auto& t) { t.define("CODIGO_OBJETO_CUSTO", 8); },
                   "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "},
        // A branch keeps its head company's chart: the head's account rules the cost object.
        CasoRecusa{"ObjetoDeCustoDaContaDaMatriz",
                   "update trelm.config_trelm set plano_contas_unificado = 1;"
                   "insert into trelm_fis.filial (codigo_empresa, codigo_empresa_filial) values (1, 2);"
                   "insert into trelm_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values (7, 'DESOSSA', 1), (8, 'ABATE', 0);"
                   "insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, possui_centro_custo) "
                   "values (1, 1, '100', 1);"
                   "insert into trelm_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) values (1, 7), (1, 8)",
                   [](auto& t) {
                       // Both company fields move to the branch, which has no ledger account of
                       // its own here; the one account belongs to company 1. A refusal therefore
                       // proves that the rule looked up the head company through filial.
                       t.define("CODIGO_EMPRESA", 2);
                       t.define("CODIGO_EMPRESA_LOCAL", 2);
                       t.define("CODIGO_OBJETO_CUSTO", 8);
                   },
                   "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "},
        CasoRecusa{"ObjetoDeCustoObrigatorio", "insert into trelm_fin.parametros (codigo_empresa, obrigatorio_objeto_custo) values (1, 1)",
                   [](auto&) {}, "Objeto de Custo Obrigatório"},
        CasoRecusa{"OrigemFaturamento", "", [](auto& t) { t.define("ORIGEM", QStringLiteral("F")); },
                   "Não é possível incluir títulos com a Origem Faturamento!"},
        CasoRecusa{"EmissaoSeisDiasAtras", "insert into trelm_fis.parametro_contabil (nome, valor_n) values ('p$dias_emissao_titulo_avulso', 5)",
                   [](auto& t) { t.define("DATA_EMISSAO", QDateTime(QDate::currentDate().addDays(-6), QTime())); },
                   "Data de Emissão não permitida!"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(RegrasTituloReceberTest, JanelaDeEmissaoEContaContabilValida)
{
    // The account of empenho 100 has possui_centro_custo 0 while a cost object is still linked to
    // it. That lets the test tell a cost object that was cleared from one that was refused.
    db().adminExec("insert into trelm_fis.parametro_contabil (nome, valor_n) values ('p$dias_emissao_titulo_avulso', 5);"
                   "update trelm.config_trelm set plano_contas_unificado = 1;"
                   "insert into trelm_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values (7, 'DESOSSA', 1);"
                   "insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, possui_centro_custo) values (1, 1, '100', 0);"
                   "insert into trelm_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) values (1, 7)");
    novo();
    // Five days back is the last day a window of 5 accepts; the refusal table holds the sixth.
    define("DATA_EMISSAO", QDateTime(QDate::currentDate().addDays(-5), QTime()));
    define("CODIGO_OBJETO_CUSTO", 7);
    grava(titulos());
    EXPECT_TRUE(editor_->chamadas.contains(QStringLiteral("dataEmissaoFixa")));
    // A ledger account without cost centre clears the cost object; the creator approved it.
    const std::string chave = campo("CHAVE").toString().toStdString();
    // coalesce turns the null cost object into "-", since joining a null with || would make the
    // whole text null. "-|1|1" then reads: no cost object although 7 was set, manual, and species
    // 1.
    EXPECT_EQ(valor("select coalesce(codigo_objeto_custo::text, '-') || '|' || manual || '|' || sequencial_especie_titulo "
                    "from trelm_fin.titulo_receber where sequencial_titulo_receber = " + chave),
              "-|1|1");
    // With a window of 0 days the issue date is not checked.
    db().adminExec("update trelm_fis.parametro_contabil set valor_n = 0");
    novo();
    // Years outside a window of any sensible size, so storing it shows that 0 switches the check
    // off and does not mean "today only".
    define("DATA_EMISSAO", QDateTime(QDate(2020, 1, 1), QTime()));
    define("CODIGO_OBJETO_CUSTO", 7);
    grava(titulos());
}

// An account with cost centres and one cost object gives it to a title saved without one, where
// the company requires a cost object.
TEST_F(RegrasTituloReceberTest, ContaComUmObjetoDeCustoDaOAoTitulo)
{
    // The same company setting makes the case ObjetoDeCustoObrigatorio fail for lack of a cost
    // object. Here the account offers exactly one, so the title is completed from it instead of
    // being refused.
    db().adminExec("update trelm.config_trelm set plano_contas_unificado = 1;"
                   "insert into trelm_fin.parametros (codigo_empresa, obrigatorio_objeto_custo) values (1, 1);"
                   "insert into trelm_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values (7, 'DESOSSA', 1);"
                   "insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, possui_centro_custo) values (1, 1, '100', 1);"
                   "insert into trelm_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) values (1, 7)");
    novo();
    grava(titulos());
    // The description is filled along with the code, so the record shows the name without being
    // read again.
    EXPECT_EQ(campo("DESCRICAO_OBJETO_CUSTO").toString(), QStringLiteral("DESOSSA"));
    EXPECT_EQ(valor("select codigo_objeto_custo from trelm_fin.titulo_receber where sequencial_titulo_receber = " +
                    campo("CHAVE").toString().toStdString()),
              "7");
}

TEST_F(RegrasTituloReceberTest, RessarcimentoDeAdiantamentoNoLimite)
{
    // This test edits stored title 4, which belongs to an advance, and so does not go through
    // novo().
    TF_Titulo_Receber_Novo& j = abre();
    j.Q_Titulo_Receber->setParam(QStringLiteral("CHAVE"), 4);
    j.AbreTitulos(false);
    // Paid 40.00 + this title: 60.00 reaches the advance of 100.00 exactly.
    j.B_AlteraClick();
    define("VALOR", 60.00);
    grava(titulos());
    j.B_AlteraClick();
    // One cent more makes 40.00 + 60.01 = 100.01, above the advance. Equality is allowed, so the
    // limit is refused only when it is passed.
    define("VALOR", 60.01);
    ScriptedDialogs d;
    d.ok(QString::fromUtf8("Este título pertence a um Adiantamento de Fornecedores do dia 05/01/2026.A somatória dos ressarcimentos: "
                           "60,01 com valor compensado :40,00, ultrapassa o valor do adiantamento:100,00. Por Favor, verifique!"));
    EXPECT_THROW(grava(titulos()), platform::Abort);
    // The 60.00 stored a moment ago must survive the refused change.
    EXPECT_EQ(valor("select valor from trelm_fin.titulo_receber where sequencial_titulo_receber = 4"), "60");
    // Halves go to the even cent: 12.5 cents becomes 12 and 13.5 becomes 14, so a plain
    // round-half-up would fail the first line. The third value lies just under half a cent and
    // falls to 100.00.
    EXPECT_EQ(receivables::ArredondaCentavos(0.125), 0.12);
    EXPECT_EQ(receivables::ArredondaCentavos(0.135), 0.14);
    EXPECT_EQ(receivables::ArredondaCentavos(100.004999), 100.0);
}

TEST_F(RegrasTituloReceberTest, RelacoesComANotaEVencimentoProrrogado)
{
    // The holiday carries no company. Title 1 is already related to note 77 through order 55,
    // which later shows whether a manual note's relation picks up an order it should not have.
    db().adminExec("insert into trelm.feriado (data, codigo_empresa) values (date '2099-06-01', null);"
                   "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida) "
                   "values (1, 1, 55, 77)");
    TF_Titulo_Receber_Novo& j = novo();
    j.Estado.avulsa = true;
    j.Estado.vSeqNotaSaida = 77;
    define("DATA_VENCIMENTO", QDateTime(QDate(2099, 5, 30), QTime())); // Saturday; Monday is a holiday
    {
        // post and applyUpdates are called by hand, without grava, so the test can look at the
        // record between the store and a commit. The scope ends without a commit and the store is
        // rolled back. The due date goes from Saturday 30 May over Sunday and the Monday holiday
        // to Tuesday 2 June.
        db::TransactionScope t(sessao());
        titulos().post();
        titulos().applyUpdates();
        EXPECT_EQ(campo("DATA_VENCIMENTO").toDateTime().date(), QDate(2099, 6, 2));
        // Not committed: another session sees nothing.
        EXPECT_EQ(valor("select count(*) from trelm_fin.relacionamento_titulo_receber"), "1");
    }
    // The rollback undid the database but not the query's own pending record, so that is dropped
    // before the second attempt.
    titulos().cancelUpdates();
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber"), "5");

    TF_Titulo_Receber_Novo& k = novo();
    k.Estado.avulsa = true;
    k.Estado.vSeqNotaSaida = 77;
    define("DATA_VENCIMENTO", QDateTime(QDate(2099, 5, 30), QTime()));
    grava(titulos());
    const std::string chave = campo("CHAVE").toString().toStdString();
    EXPECT_EQ(valor("select to_char(data_vencimento, 'YYYY-MM-DD') from trelm_fin.titulo_receber where sequencial_titulo_receber = " + chave),
              "2099-06-02");
    // The relation of the new title has no order, although the note already has one with order 55:
    // a manual note gives its number alone.
    EXPECT_EQ(valor("select coalesce(sequencial_pedido::text, '-') from trelm_fin.relacionamento_titulo_receber "
                    "where sequencial_nota_saida = 77 and sequencial_titulo_receber = " + chave),
              "-");

    // An invoiced note's title is related with its order.
    TF_Titulo_Receber_Novo& m = novo();
    // The provider answers note 88 and order 500. With faturamentoNotaSaida on, origin F is let
    // through, which the refusal table shows to be rejected otherwise.
    m.Estado.notaFaturada = [] { return std::pair<QVariant, QVariant>(88, 500); };
    m.Estado.faturamentoNotaSaida = true;
    define("ORIGEM", QStringLiteral("F"));
    grava(titulos());
    EXPECT_EQ(valor("select sequencial_pedido from trelm_fin.relacionamento_titulo_receber where sequencial_nota_saida = 88"), "500");
}

TEST_F(RegrasTituloReceberTest, ParcelasRelacionadasQuandoAListaVai)
{
    // Title 1 already has a relation to the note, with order 55, so the result also shows what
    // becomes of an older one.
    db().adminExec("insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida) "
                   "values (1, 1, 55, 77)");
    TF_Titulo_Receber_Novo& j = abre();
    j.Estado.vSeqNotaSaida = 77;
    // The installments are handed over as keys in the list numbered 33; the relations are written
    // from it when the list is destroyed.
    InsereClausulaIn(33, 1);
    InsereClausulaIn(33, 2);
    InsereClausulaIn(33, 999); // not a title: left out
    lista_.reset();
    // Titles 1 and 2 each end with a single relation without an order, the older "1:55" being
    // replaced, and 999 is absent.
    EXPECT_EQ(valor("select string_agg(sequencial_titulo_receber || ':' || coalesce(sequencial_pedido::text, '-'), ' ' "
                    "order by sequencial_titulo_receber) from trelm_fin.relacionamento_titulo_receber where sequencial_nota_saida = 77"),
              "1:- 2:-");
}

TEST_F(RegrasTituloReceberTest, SelecaoNaoRodaRegra)
{
    TF_Titulo_Receber_Novo& j = abre();
    for (QCheckBox* c : {j.CheckBox1, j.CheckBox2, j.CheckBox3})
        c->setChecked(true);
    j.B_PesquisaClick();
    // The state is set as if a manual note were open, so a rule that ran on a selection post would
    // leave relations behind. The change of group type makes the same slip visible as a refusal.
    j.Estado.avulsa = true;
    j.Estado.vSeqNotaSaida = 77;
    db().adminExec("update trelm_ger.grupo_empenho set tipo = 'D'"); // every title would now be refused
    // Mode 1 marks the five listed titles. Modes 2 and 0 are each tried from that fully marked
    // state and both leave nothing selected.
    j.MarcaSelecao(1);
    EXPECT_EQ(j.Selecionados().size(), 5);
    j.MarcaSelecao(2);
    EXPECT_TRUE(j.Selecionados().isEmpty());
    j.MarcaSelecao(1);
    j.MarcaSelecao(0);
    EXPECT_TRUE(j.Selecionados().isEmpty());
    EXPECT_EQ(valor("select count(*) from trelm_fin.relacionamento_titulo_receber"), "0");
    // Marking rows posts them, but must leave no pending update that a later save would send to
    // the database.
    EXPECT_FALSE(j.Q_Titulo_Receber->updatesPending());
}

TEST_F(RegrasTituloReceberTest, NovoTituloNaEmpresaEscolhidaNaLista)
{
    // Index 2 sets the branch apart from company 1, whose new titles get index 1, so the stored
    // index tells which company supplied it.
    db().adminExec("update trelm_fis.empresa set codigo_indice = 2 where codigo_empresa = 2");
    TF_Titulo_Receber_Novo& j = abre(true);
    const int filial = j.DBLookupComboBox1->findData(2);
    // findData gives -1 when the branch is not in the box, and the steps below need a real row.
    ASSERT_GE(filial, 0);
    j.DBLookupComboBox1->setCurrentIndex(filial);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to run the list's reaction.
    emit j.DBLookupComboBox1->activated(filial);
    j.B_NovoClick();
    define("CODIGO_CLIENTE", 10);
    define("CODIGO_EMPENHO", 100);
    define("CODIGO_ESPECIE", QStringLiteral("DUP"));
    define("NUMERO_TITULO", QStringLiteral("F-2"));
    define("VALOR", 300);
    define("DATA_VENCIMENTO", QDateTime(QDate(2099, 6, 1), QTime()));
    grava(titulos());
    // Stored under the branch chosen, with the branch's index, not the session's company.
    EXPECT_EQ(valor("select codigo_empresa || '|' || codigo_empresa_local || '|' || codigo_indice from trelm_fin.titulo_receber "
                    "where numero_titulo = 'F-2'"),
              "2|2|2");
}

} // namespace
} // namespace trelm::test
