// The record rules of a manual note through the browse's query: defaults, numbering by category
// and configuration, the checks before a post in their order, receivables of a changed value, the
// NF-e lock and the number checked again at the save.
#include "tests/sales_invoices/NotaAvulsaBrowse.h"

#include "platform/ui/Abort.h"
#include "tests/support/ScriptedDialogs.h"

#include <QThread>

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace trelm::test {
namespace {

using RegrasNotaAvulsaTest = NotaAvulsaBrowseTest;

// Nothing is typed after the append, so the values read here are those the browse puts in a new
// note by itself.
TEST_F(RegrasNotaAvulsaTest, PadroesDeUmaNotaNova)
{
    abre(1);
    notas().append();
    EXPECT_EQ(campo("ORIGEM").toString(), QStringLiteral("M"));
    // The key is already there before any post, which lets a numbering method use it as the note's
    // number.
    EXPECT_GT(campo("SEQUENCIAL_NOTA_SAIDA").toDouble(), 0);
    // The issue date carries no time of day. The departure date is compared as a whole value, so
    // it has to be at midnight too.
    EXPECT_EQ(campo("DATA_EMISSAO").toDateTime().time(), QTime(0, 0));
    EXPECT_EQ(campo("DATA_SAIDA"), campo("DATA_EMISSAO"));
    EXPECT_EQ(campo("CODIGO_EMPRESA").toInt(), 1);
    EXPECT_EQ(campo("TIPO_FRETE").toString(), QStringLiteral("C"));
    EXPECT_EQ(campo("FINALIDADE_EMISSAO").toString(), QStringLiteral("1"));
    EXPECT_TRUE(campo("SITUACAO").isNull());
    EXPECT_EQ(campo("SITUACAO_NOTA").toString(), QStringLiteral("P"));
    for (const char* c : {"TOTAL_PRODUTOS", "VALOR_TOTAL", "PESO_LIQUIDO", "NOTA_MANUAL", "NOTA_PDV", "NFE_PRODUTOR_RURAL"})
        EXPECT_EQ(campo(c).toInt(), 0) << c;
    EXPECT_EQ(campo("CODIGO_INDICE").toInt(), 1);
}

// One way of numbering a new note: the company, category and settings that choose it, and the
// species, series and number expected from it.
struct CasoNumeracao {
    const char* nome;
    int empresa;
    int categoria;
    const char* preparo; // SQL run as the administrator first
    // Copied to the editor's two fields before the category is validated. A 1 in either one leads
    // company 2 to another numbering, as the NFSe and NFeProdutor cases show.
    double servico, produtorRural;
    // Chooses which of the browse's two category entry points is called.
    bool semValidacao;
    const char* especie;
    const char* serie;
    double numero; // -1: the note's own key
};

// GoogleTest finds this by the argument's type and prints the case name in place of the struct's
// raw bytes.
void PrintTo(const CasoNumeracao& c, std::ostream* os) { *os << c.nome; }

class NumeracaoTest : public RegrasNotaAvulsaTest, public ::testing::WithParamInterface<CasoNumeracao> {};

TEST_P(NumeracaoTest, EspecieSerieENumero)
{
    const CasoNumeracao& c = GetParam();
    // The settings are written before the browse opens, so values it reads at opening and values
    // it reads later both belong to the case. An empty text runs nothing.
    if (*c.preparo)
        db().adminExec(c.preparo);
    abre(c.empresa);
    notas().append();
    // The category and the editor's flags must be in place before the validation call below, which
    // derives species, series and number from them.
    define("SEQUENCIAL_CATEGORIA_PEDIDO", c.categoria);
    editor_->NOTA_SERVICO_ELETRONICA = c.servico;
    editor_->NFE_PRODUTOR_RURAL = c.produtorRural;
    if (c.semValidacao)
        browse_->ValidarCategoria_SemValidacao();
    else
        browse_->ValidarCategoria_ComValidacao();
    EXPECT_EQ(campo("ESPECIE").toString(), QString::fromLatin1(c.especie));
    EXPECT_EQ(campo("SERIE").toString(), QString::fromLatin1(c.serie));
    // A negative expectation stands for the key, which is drawn at the append and so cannot be
    // written in the table.
    EXPECT_EQ(campo("NOTA_SAIDA").toDouble(), c.numero < 0 ? campo("SEQUENCIAL_NOTA_SAIDA").toDouble() : c.numero);
}

// ControlaNumeracao gives 31: the incoming 30 with origin F counts although its species is in
// lower case, and the 90 with origin N does not. SeisZeros passes over 1000000, the successor of
// 999999, and gives 1000001. NFeProdutor follows the 41 stored under series 920 and gives 42,
// though the note itself shows series 2. The 55 of series 4 is ignored by VarianteNF, which gives
// 20, but it is followed by VarianteNFSemSerie, which gives 56 and leaves the series empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, NumeracaoTest,
    ::testing::Values(
        // The category's own series, numbered by the NF-e numbering of that series.
        CasoNumeracao{"SerieEspecifica", 1, 2, "", 0, 0, false, "NFE", "7", 1},
        // A category whose specific-series flag is null numbers as one without it.
        CasoNumeracao{"SerieEspecificaNula", 1, 1, "update trelm_ven.categoria_pedido set utiliza_serie_especifica = null",
                      0, 0, false, "NF", "1", 20},
        // NF-e companies: one number per note, no number skipped.
        CasoNumeracao{"NFe", 2, 1, "", 0, 0, false, "NFe", "2", 1},
        CasoNumeracao{"NFSe", 2, 1, "", 1, 0, false, "NFSe", "3", 1},
        CasoNumeracao{"NFeProdutor", 2, 1, "insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, serie, nota_saida) "
                                           "values (900, 2, 920, 41)",
                      0, 1, false, "NFe", "2", 42},
        CasoNumeracao{"MetodoA", 1, 1, "update trelm.config_trelm set calculo_faturamento = 'METODO_A'", 0, 0, false, "NF", "1", -1},
        CasoNumeracao{"MetodoI", 1, 1, "update trelm.config_trelm set calculo_faturamento = 'METODO_I'", 0, 0, false, "NF", "1", -1},
        // Highest number of the species and series plus one, counting incoming notes issued by the company.
        CasoNumeracao{"ControlaNumeracao", 1, 1,
                      "insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, especie, serie, nota_entrada, origem) "
                      "values (1, 1, 'nf', '1', '30', 'F'), (2, 1, 'NF', '1', '90', 'N')",
                      0, 0, false, "NF", "1", 31},
        CasoNumeracao{"SeisZeros", 1, 1, "update trelm_mat.nota_saida set nota_saida = 999999 where sequencial_nota_saida = 108", 0, 0,
                      false, "NF", "1", 1000001},
        // Without number control: species "NF" of any series but the company's own (slaughterhouse: its series).
        CasoNumeracao{"VarianteNF", 1, 1,
                      "update trelm_ven.parametros set controla_numeracao_nota = 0, especie = 'NFX' where codigo_empresa = 1;"
                      "insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, especie, serie, nota_saida) "
                      "values (901, 1, 'NF', 4, 55)",
                      0, 0, false, "NFX", "1", 20},
        CasoNumeracao{"VarianteNFSemSerie", 1, 1,
                      "update trelm_ven.parametros set controla_numeracao_nota = 0 where codigo_empresa = 1;"
                      "update trelm_fis.empresa set ramo_atividade = 'OUTR' where codigo_empresa = 1;"
                      "update trelm.config_trelm set calculo_faturamento = 'METODO_C';"
                      "insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, especie, serie, nota_saida) "
                      "values (901, 1, 'NF', 4, 55)",
                      0, 0, false, "NF", "", 56},
        CasoNumeracao{"SemValidadeFiscal", 1, 6, "", 0, 0, true, "REC", "9", 1}),
    [](const auto& info) { return std::string(info.param.nome); });

// A company without a series in its sales parameters gets a message and a stop, and the number
// field stays null, so no half-numbered note is left behind.
TEST_F(RegrasNotaAvulsaTest, SemSerieNosParametrosNaoNumera)
{
    db().adminExec("update trelm_ven.parametros set serie = null where codigo_empresa = 1");
    abre(1);
    notas().append();
    define("SEQUENCIAL_CATEGORIA_PEDIDO", 1);
    // The answer has to be scripted before the call, since the message is shown from inside the
    // validation.
    ScriptedDialogs d;
    d.ok(QString::fromUtf8("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa 1."));
    EXPECT_THROW(browse_->ValidarCategoria_ComValidacao(), platform::Abort);
    EXPECT_TRUE(campo("NOTA_SAIDA").isNull());
}

// Each check before a post: what makes it fail, its message, the edit focused; checks run in
// order, so each case satisfies those before it.
struct CasoRecusa {
    const char* nome;
    // Spoils one thing in a note that novaNota has filled, through the dataset fields or through
    // the values the editor reports.
    std::function<void(NotaAvulsaBrowseTest&, EditorNotaFalso&)> prepara;
    const char* mensagem;
    const char* foco; // "" none
    bool erro;        // raised as an error (the save ends) rather than a message and a silent stop
};

void PrintTo(const CasoRecusa& c, std::ostream* os) { *os << c.nome; }

class RecusaTest : public RegrasNotaAvulsaTest, public ::testing::WithParamInterface<CasoRecusa> {};

// Whatever the reason for the refusal, the outcome is the same: the expected edit has the focus,
// the note is still being inserted and no row was written.
TEST_P(RecusaTest, MensagemEFoco)
{
    const CasoRecusa& c = GetParam();
    abre(1);
    novaNota();
    // Runs after novaNota so that the spoiled value is not overwritten by the values of the new
    // note.
    c.prepara(*this, *editor_);
    ScriptedDialogs d;
    // An error brings its text in the exception, so no dialog is scripted for it.
    if (!c.erro)
        d.ok(QString::fromUtf8(c.mensagem));
    try {
        grava(notas());
        ADD_FAILURE() << "the post was accepted";
    } catch (const platform::Abort&) {
        // Abort is the silent stop after a message the user has already answered. It is caught
        // ahead of the general handler so that it is not taken for a raised error.
        EXPECT_FALSE(c.erro);
    } catch (const std::exception& e) {
        EXPECT_TRUE(c.erro);
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem));
    }
    // value(0) gives an empty string when nothing was focused, which equals the empty focus of the
    // cases that expect none.
    EXPECT_EQ(editor_->focos.value(0), QString::fromLatin1(c.foco));
    // The dataset stays in insert, so the user can correct the field and save again without
    // retyping the note.
    EXPECT_EQ(notas().state(), dataset::State::Insert);
    // Nine is the number of notes there before the attempt.
    EXPECT_EQ(valor("select count(*) from trelm_mat.nota_saida"), "9");
}

// Series 919 and 970 lie just outside the range 920 to 969, and both cases set vCategoria to 1, as
// the accepted 920 does in GravaNotaComValoresDerivados. The coupon cases build on one another:
// equipment missing, then equipment given and number missing, then both given and date missing.
// NumeroCupom is the one case raised as an error. An absent category and one that belongs to
// another company get the same message.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaTest,
    ::testing::Values(
        CasoRecusa{"DataEmissao", [](auto& t, auto&) { t.define("DATA_EMISSAO", QVariant()); },
                   "É necessário informar a Data de Emissão da Nota! Por favor, verifique!", "", false},
        CasoRecusa{"Moeda", [](auto& t, auto&) { t.define("CODIGO_INDICE", QVariant()); },
                   "É necessário informar a Moeda! Por favor, verifique!", "", false},
        CasoRecusa{"Serie919", [](auto& t, auto& e) { e.vCategoria = 1; t.define("SERIE", 919); },
                   "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)!", "DBEdit5", false},
        CasoRecusa{"Serie970", [](auto& t, auto& e) { e.vCategoria = 1; t.define("SERIE", 970); },
                   "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)!", "DBEdit5", false},
        CasoRecusa{"CategoriaInativa", [](auto& t, auto&) { t.define("SEQUENCIAL_CATEGORIA_PEDIDO", 5); },
                   "", "DBEdit17", false},
        CasoRecusa{"NotaReferenciada", [](auto&, auto& e) { e.referencia = true; }, "Nota Referencia deve ser informada.",
                   "DBEdtNotaRef", false},
        CasoRecusa{"EquipamentoECF", [](auto&, auto& e) { e.cupom = true; },
                   "ATENÇÃO: É necessário informar o Equipamento ECF. Por favor verifique!", "DBEdit26", false},
        CasoRecusa{"NumeroCupom", [](auto&, auto& e) { e.cupom = true; e.equipamento = QStringLiteral("ECF1"); },
                   "ATENÇÃO: É necessário informar o Número do Cupom Fiscal. Por favor verifique!", "DBEdit25", true},
        CasoRecusa{"DataCupom", [](auto&, auto& e) { e.cupom = true; e.equipamento = QStringLiteral("ECF1"); e.numeroCupom = QStringLiteral("5"); },
                   "ATENÇÃO: É necessário informar a Data de Emissão do Cupom Fiscal. Por favor verifique!", "cxDBDateEdit1", false},
        CasoRecusa{"ClienteBloqueado", [](auto& t, auto&) { t.define("CODIGO_CLIENTE", 12); },
                   "Não é possível realizar esta operação com um cliente bloqueado.", "", false},
        CasoRecusa{"PedidoInexistente", [](auto& t, auto&) { t.define("NUMERO_PEDIDO", 999); }, "Pedido inexistente!", "", false},
        CasoRecusa{"CategoriaSemNotaAvulsa", [](auto& t, auto&) { t.define("SEQUENCIAL_CATEGORIA_PEDIDO", 3); },
                   "Categoria informada não permite fazer nota avulsa.", "", false},
        CasoRecusa{"CategoriaDeOutraEmpresa", [](auto& t, auto&) { t.define("SEQUENCIAL_CATEGORIA_PEDIDO", 4); },
                   "Categoria não encontrada ou não permitida para a Empresa da Nota!", "", false},
        CasoRecusa{"SemCategoria", [](auto& t, auto&) { t.define("SEQUENCIAL_CATEGORIA_PEDIDO", QVariant()); },
                   "Categoria não encontrada ou não permitida para a Empresa da Nota!", "", false},
        CasoRecusa{"PortoEmbarque", [](auto&, auto& e) { e.embarque = true; },
                   "Categoria informada define que se trata de uma nota de Exportação", "", false},
        CasoRecusa{"ClienteInativo", [](auto& t, auto&) { t.define("CODIGO_CLIENTE", 11); },
                   "Atenção! Esse Cliente encontra-se inativado no Sistema.", "", false},
        CasoRecusa{"TransportadoraInativa", [](auto& t, auto&) { t.define("SEQUENCIAL_TRANSPORTADORA", 3); },
                   "Atenção! Essa Transportadora encontra-se inativada no Sistema.", "", false}),
    [](const auto& info) { return std::string(info.param.nome); });

// Values the save works out itself, first for a new note and then for a change to the same note.
TEST_F(RegrasNotaAvulsaTest, GravaNotaComValoresDerivados)
{
    abre(1);
    novaNota();
    editor_->vCategoria = 1;
    define("SERIE", 920); // the producer range's edges are accepted
    // A coupon number of 0 means none and is stored as null.
    define("NUMERO_CUPOM_FISCAL", 0);
    // The typed order number 7001 is resolved to the order's key 500, and shipment 77 comes with
    // it.
    define("NUMERO_PEDIDO", 7001);
    // A null payment condition does not stop this save.
    define("CODIGO_CONDICAO_PAGAMENTO", QVariant());
    define("NOTA_MANUAL", 1);
    define("SEQUENCIAL_TRANSPORTADORA", 1);
    // With the reference group on and no purpose typed, the purpose becomes 2.
    editor_->grupoReferencia = true;
    define("FINALIDADE_EMISSAO", QVariant());
    grava(notas());
    const std::string chave = campo("SEQUENCIAL_NOTA_SAIDA").toString().toStdString();
    // concat_ws leaves out null arguments, which would shift the fields after them. The coupon
    // number is therefore tested with "is null", which prints as t, instead of being listed as a
    // value.
    EXPECT_EQ(valor("select concat_ws('|', serie, numero_cupom_fiscal is null, sequencial_pedido, sequencial_romaneio, "
                    "finalidade_emissao, situacao, nota_saida) from trelm_mat.nota_saida where sequencial_nota_saida = " + chave),
              "920|t|500|77|2|I|20");

    // A stored note keeps its number whatever the number field says.
    notas().edit();
    // The typed 555 is dropped and the stored 20 stays.
    define("NOTA_SAIDA", 555);
    editor_->grupoReferencia = false;
    // With the reference group off and this flag at 1, the purpose changes from the stored 2 to 3.
    editor_->NFE_transferencia_icms = 1;
    grava(notas());
    EXPECT_EQ(valor("select nota_saida || '|' || finalidade_emissao from trelm_mat.nota_saida where sequencial_nota_saida = " + chave),
              "20|3");
}

// The state of a rural property is that of the town its postal code names by the town's key; the
// town's own code column is another number and must not be taken for it.
struct CasoUfPropriedade {
    const char* nome;
    // The calculation method decides whether the property's state is used at all: METODO_C and
    // METODO_F take it, METODO_B leaves the typed state alone.
    const char* calculo;
    int propriedade;
    const char* uf; // "*": none found, so the stored note takes its recipient's state
};

void PrintTo(const CasoUfPropriedade& c, std::ostream* os) { *os << c.nome; }

class UfPropriedadeTest : public RegrasNotaAvulsaTest, public ::testing::WithParamInterface<CasoUfPropriedade> {};

TEST_P(UfPropriedadeTest, EstadoDaCidadeDoCep)
{
    const CasoUfPropriedade& c = GetParam();
    // The two towns have key and code crossed. The postal code 78000-000 points to 71, which is
    // the key of CUIABA in MT but the code of LONDRINA in PR, so a join on the wrong column shows
    // up as PR. The postal code 86000-000 points to 99, a town that does not exist.
    db().adminExec(std::string("update trelm.config_trelm set calculo_faturamento = '") + c.calculo + "';"
                   "insert into trelm_fin.cidade (id_cidade, codigo_cidade, descricao, uf) values "
                   "  (71, 72, 'CUIABA', 'MT'), (72, 71, 'LONDRINA', 'PR');"
                   "insert into trelm_fin.cep (cep, codigo_cidade) values ('78000-000', 71), ('86000-000', 99);"
                   "insert into trelm_pec.propriedade_rural (id_propriedade_rural, descricao, cep) values "
                   "  (71, 'FAZENDA CUIABA', '78000-000'), (72, 'FAZENDA SEM CIDADE', '86000-000')");
    abre(1);
    novaNota();
    define("ID_PROPRIEDADE_RURAL", c.propriedade);
    // RS is neither town's state, so the stored value tells whether the rule replaced it or kept
    // it.
    define("UF", QStringLiteral("RS"));
    editor_->propriedade = QString::number(c.propriedade);
    grava(notas());
    // When no town is found, the expected state is asked of the database function, so the test
    // does not depend on the recipient's address in the seed data.
    const std::string esperado =
        std::string(c.uf) == "*" ? valor("select trelm_mat.uf_destinatario(10, null)") : std::string(c.uf);
    EXPECT_EQ(valor("select uf from trelm_mat.nota_saida where sequencial_nota_saida = " +
                    campo("SEQUENCIAL_NOTA_SAIDA").toString().toStdString()),
              esperado);
}

// Property 71 has a town and 72 has none. OutroCalculoMantemOEstado uses 71 as well, so keeping RS
// there is due to the method and not to a failed lookup.
INSTANTIATE_TEST_SUITE_P(
    Casos, UfPropriedadeTest,
    ::testing::Values(CasoUfPropriedade{"MetodoC", "METODO_C", 71, "MT"}, CasoUfPropriedade{"MetodoF", "METODO_F", 71, "MT"},
                      CasoUfPropriedade{"CepSemCidade", "METODO_C", 72, "*"},
                      CasoUfPropriedade{"OutroCalculoMantemOEstado", "METODO_B", 71, "RS"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(RegrasNotaAvulsaTest, CategoriaSoEConferidaQuandoMuda)
{
    abre(1);
    vaiPara(101);
    // The category is switched off while the note is open. A change that leaves the category alone
    // must still be saved, or old notes could no longer be edited.
    db().adminExec("update trelm_ven.categoria_pedido set ativa = 0 where sequencial_categoria_pedido = 1");
    notas().edit();
    define("OBSERVACOES", QStringLiteral("sem mudar a categoria"));
    grava(notas());
    notas().edit();
    // Category 5 is inactive as well, but now the field has changed, so the check runs.
    define("SEQUENCIAL_CATEGORIA_PEDIDO", 5);
    ScriptedDialogs d;
    // No text is given here, just the answer; the focus below shows which check stopped the save.
    d.answer(ui::mrOk);
    EXPECT_THROW(grava(notas()), platform::Abort);
    // The whole list is compared, so the first save must not have focused anything.
    EXPECT_EQ(editor_->focos, QStringList{QStringLiteral("DBEdit17")});
}

TEST_F(RegrasNotaAvulsaTest, ValorAlteradoRefazOsTitulos)
{
    // Note 101 has two open receivables of 50 with three automatic instructions between them. Note
    // 102 has one of 200 that is already settled.
    db().adminExec(
        "insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, sequencial_nota_saida, valor, data_baixa) "
        "values (1, 1, 101, 50, null), (2, 1, 101, 50, null), (3, 1, 102, 200, date '2026-02-01');"
        "insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, origem) "
        "values (1, 1, 'A'), (2, 2, 'A'), (3, 2, 'A')");
    abre(1);
    // A settled receivable forbids the change.
    vaiPara(102);
    notas().edit();
    define("VALOR_TOTAL", 250);
    // The refusal comes as an error, not as a message followed by Abort, so no dialog is scripted.
    EXPECT_THROW(grava(notas()), std::runtime_error);
    // Drops the refused edit before the browse moves to another note.
    notas().cancel();

    // Automatic instructions go with their receivables; a rolled-back save brings them back.
    vaiPara(101);
    notas().edit();
    define("VALOR_TOTAL", 150);
    {
        // The scope ends without a commit, so what the save deleted is rolled back with it.
        db::TransactionScope t(sessao());
        notas().post();
        notas().applyUpdates();
        EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where sequencial_nota_saida = 101"), "2"); // not committed
    }
    // The rollback touches the database alone. The changes still held by the dataset have to be
    // dropped too before the same edit is tried again.
    notas().cancelUpdates();
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where sequencial_nota_saida = 101"), "2");
    vaiPara(101);
    notas().edit();
    define("VALOR_TOTAL", 150);
    // The same change, this time committed, removes both receivables.
    grava(notas());
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where sequencial_nota_saida = 101"), "0");
    // The table is counted as a whole: all three automatic instructions are gone, including both
    // of the second receivable.
    EXPECT_EQ(valor("select count(*) from trelm_fin.instrucao_titulo"), "0");

    // An instruction typed by a user forbids it.
    db().adminExec("insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, sequencial_nota_saida, valor) "
                   "values (4, 1, 101, 150);"
                   "insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, origem) "
                   "values (4, 4, 'M')");
    notas().edit();
    define("VALOR_TOTAL", 160);
    // Caught by hand, as EXPECT_THROW alone would not give access to the message. A fragment of
    // the text is enough.
    try {
        grava(notas());
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("existem instruções cadastras")), -1);
    }
}

TEST_F(RegrasNotaAvulsaTest, BloqueioSoParaNFeNovaEmProducao)
{
    // pg_locks lists the whole server, so the count is limited to the current database, and to
    // granted locks so that a waiting request is not counted. ExclusiveLock makes other writers
    // wait but lets plain reads through, which is why the tables can still be queried during a
    // save.
    auto bloqueios = [this] {
        return valor("select count(*) from pg_locks l join pg_class c on c.oid = l.relation "
                     "where l.database = (select oid from pg_database where datname = current_database()) and c.relname in ('nota_saida', 'nota_entrada') and l.mode = 'ExclusiveLock' and l.granted");
    };
    abre(2);
    notas().append();
    define("SEQUENCIAL_CATEGORIA_PEDIDO", 1);
    browse_->ValidarCategoria_ComValidacao();
    {
        db::TransactionScope t(sessao());
        notas().post();
        // One lock for each of the two tables. They are there right after the post, before the
        // rows are applied, and stay until the transaction ends.
        EXPECT_EQ(bloqueios(), "2");
        // Another session's write waits for the save to end.
        PGconn* outra = db().connect();
        // Sent without waiting for the result; a blocking call would hang here, because the lock
        // is released further down in this same thread.
        PQsendQuery(outra, "update trelm_mat.nota_saida set marca = 'X' where sequencial_nota_saida = 101");
        // Gives the server time to reach the lock. Without the pause the query could look busy
        // just because it had not started.
        QThread::msleep(200);
        // PQisBusy judges by input already read, so pending input has to be taken in first. A 1
        // then means the update has still not finished.
        PQconsumeInput(outra);
        EXPECT_EQ(PQisBusy(outra), 1);
        notas().applyUpdates();
        t.commit();
        // Reads until the null result that ends the query. This must follow the commit, since the
        // update cannot finish before it.
        while (PGresult* r = PQgetResult(outra))
            PQclear(r);
        PQfinish(outra);
    }
    // Called after the database commit, so the dataset does not take its changes as saved while
    // they could still be rolled back.
    notas().commitUpdates();
    EXPECT_EQ(bloqueios(), "0");
    // A change, or a company without NF-e in production, takes no table lock.
    notas().edit();
    define("OBSERVACOES", QStringLiteral("alterada"));
    {
        db::TransactionScope t(sessao());
        notas().post();
        EXPECT_EQ(bloqueios(), "0");
        notas().applyUpdates();
        t.commit();
    }
    notas().commitUpdates();
    // The other half of the rule: the note is new, but company 1 is not numbered as NF-e.
    abre(1);
    novaNota();
    {
        db::TransactionScope t(sessao());
        notas().post();
        EXPECT_EQ(bloqueios(), "0");
    }
    // The scope above ended without a commit, so the note was not stored and its pending insert is
    // dropped as well.
    notas().cancelUpdates();
}

TEST_F(RegrasNotaAvulsaTest, DuasNotasComOMesmoNumeroPropostoGravamNumerosDiferentes)
{
    // Two users choose the category before either saves: both are proposed 20.
    abre(1);
    novaNota();
    // A second browse stands for the second user. It is opened by hand with the company, the date
    // range and the search, since the fixture's helpers act on the first one.
    auto outra = std::make_unique<TF_Nota_Avulsa>();
    outra->AbreEmpresas(1);
    outra->ADTDataInicial->setDate(QDate(2026, 1, 1));
    outra->ADTDataFinal->setDate(QDate(2026, 12, 31));
    outra->B_LocalizaClick();
    dataset::Query& q2 = *outra->Q_Nota_Saida;
    q2.append();
    q2.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).setValue(1);
    q2.fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(10);
    outra->ValidarCategoria_ComValidacao();
    // Proposing a number reserves nothing, so both notes show 20 until one of them is saved.
    EXPECT_EQ(campo("NOTA_SAIDA").toInt(), 20);
    EXPECT_EQ(q2.fieldByName(QStringLiteral("NOTA_SAIDA")).asInteger(), 20);

    // The first save keeps 20, which makes the number shown in the second browse out of date.
    grava(notas());
    // While the user reads the message, another clerk numbers in the same series: the save's
    // numbering lock is gone by then.
    struct AvisoComOutroBalcao : ScriptedDialogs {
        std::function<void()> aoMostrar;
        ui::ModalResult message(const ui::MessageRequest& r) override
        {
            // The other clerk's work is done before the scripted answer is returned, that is,
            // while the message is still on the screen.
            aoMostrar();
            return ScriptedDialogs::message(r);
        }
    } d;
    bool outroNumerou = false;
    d.aoMostrar = [&] {
        // The message has to come after the save's transaction has ended. Otherwise the numbering
        // would stay locked for as long as the user takes to answer.
        EXPECT_FALSE(sessao().inTransaction());
        // Takes the numbering lock for the same company and series. The timeout turns a lock that
        // is still held into an error after two seconds instead of an endless wait.
        db().adminExec("set lock_timeout = '2s'; select trelm_mat.bloqueia_numeracao_nota(1, '1')");
        outroNumerou = true;
    };
    d.ok(QString::fromUtf8("O número 20 já foi usado por outra nota desta série. A nota será gravada com o número 21."));
    // The save finds 20 taken, tells the user and stores the note with 21.
    grava(q2);
    // Makes sure the message was shown; without it the checks in the hook would not have run.
    EXPECT_TRUE(outroNumerou);
    // Both notes are stored, with consecutive numbers and no duplicate.
    EXPECT_EQ(valor("select string_agg(nota_saida::text, ',' order by nota_saida) from trelm_mat.nota_saida where nota_saida >= 20"),
              "20,21");
    // Closed while the scripted dialogs are still alive. Left to the end of the test it would go
    // after them, as locals are destroyed in reverse order.
    outra.reset();
}

} // namespace
} // namespace trelm::test
