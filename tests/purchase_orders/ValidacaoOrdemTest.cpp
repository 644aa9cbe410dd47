// The header checks over small changes of the demo company: which rule refuses first, with what
// message and which field gets the focus; the taxpayer lookup, the carrying of new parties to the
// order's documents, the price table by purchase date, and whether an order may be changed.

#include "platform/db/DatabaseError.h"
#include "purchase_orders/ValidacaoOrdem.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace trelm;
using namespace trelm::purchase_orders;

namespace {

// Gives the tests a short way to run the header checks on the list's current row, whether that row
// is an existing order being edited or a new one not yet posted.
class ValidacaoOrdemTest : public test::OrdemCompraTestBase {
protected:
    std::optional<Recusa> valida(const EstadoEditor& editor = {})
    {
        // The parameters are read again on each call, so a test that reopens them between two
        // validations gets the new values. The 1 is the company.
        ContextoCabecalho c{*lista().MainTable, LeParametros(lista().Q_Parametro_Compra, lista().Q_Parametros), 1, editor};
        return ValidaCabecalho(c);
    }
    // Leaves the list's dataset in insert mode with the parties, the environmental registration
    // and the head count filled, so that the rules on missing data do not refuse first. The
    // callers cancel the row and do not post it.
    dataset::Query& novaOrdem(int entidade, int codigo, int propriedade)
    {
        dataset::Query& q = *lista().MainTable;
        q.insert();
        q.fieldByName("ID_ENTIDADE_PROPRIETARIO").setValue(entidade);
        q.fieldByName("ID_PECUARISTA").setValue(entidade);
        q.fieldByName("Código Pecuarista").setValue(codigo);
        q.fieldByName("ID_PROPRIEDADE_RURAL").setValue(propriedade);
        q.fieldByName("NUMERO_CAR").setValue("CAR-DEMO");
        q.fieldByName("CABECA").setValue(10);
        return q;
    }
};

// --- the first refusing rule ------------------------------------------------------------------

struct Caso {
    const char* nome;
    const char* antes;  // SQL run before the list is read
    const char* depois; // SQL run after the order was read
    int ordem;
    // Runs with the order already in edit mode, after both SQL texts, and makes the change whose
    // validation is being tested.
    std::function<void(dataset::Query&)> altera;
    int passo;          // 0: the order may be posted
    const char* mensagem;
    // The defaults let a row end at its message when no field should get the focus and the editor
    // is closed.
    CampoCabecalho foco = CampoCabecalho::Nenhum;
    bool editorVisivel = false;
    // Marks the save as part of a state action. The last row uses it with a slaughter date 100
    // days ahead and no date window, and it still passes.
    bool atualizandoSituacao = false;
};

// Takes the field name as UTF-8 because many are accented. An empty QVariant clears the field,
// which is how the rows for missing data are made.
void define(dataset::Query& q, const char* campo, const QVariant& v) { q.fieldByName(QString::fromUtf8(campo)).setValue(v); }
// Counts days from today, negative for the past. Qt turns the invalid time into midnight, so the
// value carries a date alone.
QDateTime dia(int d) { return QDateTime(QDate::currentDate().addDays(d), QTime()); }

// Builds a lot released for invoicing, a settlement that is not cancelled and the link between the
// two. The closing semicolon matters, because one case appends another statement to this text.
const char* const kLoteFaturado =
    "insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_liberacao_fat) "
    "values (90001, 3000, trunc(sysdate()));"
    "insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado) values (90001, 3000, 0);"
    "insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (90001, 90001, 90001);";

// A receiving with the same owner and property as order 3000, so keeping the parties passes and
// changing either of them is refused at step 5.
const char* const kRecebimento =
    "insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
    "id_entidade_proprietario, id_propriedade_rural, pecuarista_principal) values (90001, 3000, 1, 1, 1)";

// The table is a local static, built on the first call, so it is ready whenever the test
// registration asks for its size.
const std::vector<Caso>& casos()
{
    using C = CampoCabecalho;
    // Rows of one rule sit together to show its limit. For the slaughter date, 30 days either way
    // passes and 31 is refused at step 12, so both ends of the window count as inside. An order 20
    // days past its validity is refused at step 10 while the editor is visible and passes when it
    // is not.
    static const std::vector<Caso> c = {
        {"passa", "", "", 3000, [](auto& q) { define(q, "CABECA", 30); }, 0, ""},
        {"escala fechada", "insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_fechamento) "
                           "values (90001, 3000, trunc(sysdate()))", "", 3000,
         [](auto& q) { define(q, "Código Pecuarista", 1002); define(q, "ID_ENTIDADE_PROPRIETARIO", 2); }, 1,
         "Escala de Abate já fechada"},
        {"situação mudou", "", "update trelm_pec.ordem_compra_gado set situacao = 'AP' where id_ordem_compra_gado = 3000",
         3000, [](auto& q) { define(q, "CABECA", 30); }, 2, "atualizada por Outro processo"},
        {"sem pecuarista", "", "", 3000, [](auto& q) { define(q, "Código Pecuarista", QVariant()); }, 3,
         "informar o Pecuarista", C::Pecuarista},
        {"sem propriedade", "", "", 3000, [](auto& q) { define(q, "ID_PROPRIEDADE_RURAL", QVariant()); }, 4,
         "informar a Propriedade Rural", C::Propriedade},
        // The order's own receiving never refuses a save that keeps the parties.
        {"recebimento do pecuarista, partes mantidas", kRecebimento, "", 3000,
         [](auto& q) { define(q, "CABECA", 30); }, 0, ""},
        {"recebimento do pecuarista, outro pecuarista", kRecebimento, "", 3000,
         [](auto& q) { define(q, "Código Pecuarista", 1002); define(q, "ID_ENTIDADE_PROPRIETARIO", 2); }, 5,
         "Já existe Recebimento para essa Ordem de Compra !"},
        {"recebimento do pecuarista, outra propriedade", kRecebimento, "", 3000,
         [](auto& q) { define(q, "ID_PROPRIEDADE_RURAL", 3); }, 5,
         "desmarque primeiro o flag de Fornecedor diferente no Recebimento!"},
        {"propriedade de outro", "", "", 3000, [](auto& q) { define(q, "ID_PROPRIEDADE_RURAL", 3); }, 8, ""},
        {"todos os lotes faturados", kLoteFaturado, "", 3000, [](auto& q) { define(q, "CABECA", 30); }, 9,
         "Ordem de Compra Faturada!"},
        {"um lote faturado e um não", "", "", 3000, [](auto& q) { define(q, "CABECA", 30); }, 0, ""},
        {"validade vencida, editor aberto", "update trelm_pec.parametros set utiliza_validade_oc = 1;"
                                            "update trelm_pec.ordem_compra_gado set data_validade = trunc(sysdate()) - 20 "
                                            "where id_ordem_compra_gado = 3000", "", 3000,
         [](auto& q) { define(q, "CABECA", 30); }, 10, "maior que a Data de Validade", C::Nenhum, true},
        {"validade vencida, editor fechado", "update trelm_pec.parametros set utiliza_validade_oc = 1;"
                                             "update trelm_pec.ordem_compra_gado set data_validade = trunc(sysdate()) - 20 "
                                             "where id_ordem_compra_gado = 3000", "", 3000,
         [](auto& q) { define(q, "CABECA", 30); }, 0, ""},
        {"recebimento em propriedade bloqueada", "", "", 3000,
         [](auto& q) { define(q, "ID_PROPRIEDADE_RURAL_RECEB", 5); }, 11,
         "Atenção! Propriedade Rural Bloqueada!\nMotivo: Embargo ambiental em analise"},
        {"bloqueio levantado", "", "", 3000, [](auto& q) { define(q, "ID_PROPRIEDADE_RURAL_RECEB", 2); }, 0, ""},
        {"abate no último dia da janela", "", "", 3000, [](auto& q) { define(q, "Data Abate", dia(30)); }, 0, ""},
        {"abate no primeiro dia da janela", "", "", 3000, [](auto& q) { define(q, "Data Abate", dia(-30)); }, 0, ""},
        {"abate depois da janela", "", "", 3000, [](auto& q) { define(q, "Data Abate", dia(31)); }, 12,
         "A Data do Abate deve estar entre: ", C::DataAbate},
        {"abate antes da janela", "", "", 3000, [](auto& q) { define(q, "Data Abate", dia(-31)); }, 12,
         "A Data do Abate deve estar entre: ", C::DataAbate},
        {"empresa sem janela", "update trelm_pec.parametros set dias_limite_abate = null", "", 3000,
         [](auto& q) { define(q, "CABECA", 30); }, 12, "A Data do Abate deve estar entre:  A ", C::DataAbate},
        {"sem cadastro ambiental", "", "", 3000, [](auto& q) { define(q, "NUMERO_CAR", QVariant()); }, 15,
         "A propriedade rural não possui o Cadastro Ambiental."},
        {"sem comprador", "update trelm_pec.parametro_ordem_compra_gado set informar_comprador_oc = 1", "", 3000,
         [](auto& q) { define(q, "Código Funcionário", QVariant()); }, 16, "não possui o Comprador Informado."},
        {"empresa sem parâmetros", "delete from trelm_pec.parametro_ordem_compra_gado where codigo_empresa = 1", "", 3000,
         [](auto& q) { define(q, "CABECA", 30); }, 17,
         "Não existe parametros de Ordem de Compra de Gado configurado para a empresa 1."},
        {"terceiros sem almoxarifado", "", "", 3000, [](auto& q) { define(q, "TIPO_ABATE", "T"); }, 18,
         "Almoxarifado do tipo \"Estoque de Terceiro\" para o Pecuarista 1001 - JOAO BATISTA DE OLIVEIRA",
         C::Pecuarista},
        {"terceiros com almoxarifado", "", "", 3008, [](auto& q) { define(q, "CABECA", 30); }, 0, ""},
        {"rastreabilidade sem procedência", "update trelm.config_trelm set utiliza_rastreabilidade = 1", "", 3000,
         [](auto& q) { define(q, "CABECA", 30); }, 19, "Utilizar Rastreabilidade", C::Procedencia},
        {"rastreabilidade com procedência", "update trelm.config_trelm set utiliza_rastreabilidade = 1", "", 3000,
         [](auto& q) { define(q, "ID_DESTINO_ABATE", 901); define(q, "SIGLA", "SISBOV"); }, 0, ""},
        {"União Europeia sem procedência", "update trelm_pec.parametros set habilitado_ue = '1'", "", 3000,
         [](auto& q) { define(q, "CABECA", 30); }, 20, "É obrigatório informar a PROCEDÊNCIA neste caso.",
         C::Procedencia},
        {"assessor inativo", "update trelm_ven.entidade set ativa = 0 where id_entidade = 11", "", 3000,
         [](auto& q) { define(q, "CABECA", 30); }, 21, "Esse Assessor Pecuário encontra-se inativado"},
        {"pecuarista inativo", "update trelm_ven.entidade set ativa = 0 where id_entidade = 1", "", 3000,
         [](auto& q) { define(q, "CABECA", 30); }, 21, "Esse Pecuarista encontra-se inativado"},
        {"recebimento na propriedade da negociação", "", "", 3000,
         [](auto& q) { define(q, "ID_PROPRIEDADE_RURAL_RECEB", 1); }, 24,
         "A Propriedade Rural do Recebimento não pode ser igual a da Negociação"},
        {"ação de situação", "update trelm_pec.parametros set dias_limite_abate = null", "", 3000,
         [](auto& q) { define(q, "Data Abate", dia(100)); }, 0, "", C::Nenhum, false, true},
    };
    return c;
}

// The parameter is an index into casos() and not the row itself, which keeps the generated tests
// simple to print and name.
class PrimeiraRecusa : public ValidacaoOrdemTest, public ::testing::WithParamInterface<size_t> {};

// Prepares the database, reads the order, changes it and validates once. This order matters: the
// first SQL must be in place before the read, the second must come after it.
TEST_P(PrimeiraRecusa, RuleMessageAndFocus)
{
    const Caso& c = casos()[GetParam()];
    SCOPED_TRACE(c.nome);
    // This row's SQL joins a constant with a second lot, so it is built here and not in the table.
    // Lot 90002 has no release date, so not all lots are invoiced and step 9 lets the order
    // through. The text must match the row's name exactly.
    if (std::string(c.nome) == "um lote faturado e um não")
        db().adminExec(std::string(kLoteFaturado) +
                       "insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) values (90002, 3000)");
    // Looks at the first character, so an empty text means no SQL. A row must give "" and not a
    // null pointer.
    if (*c.antes)
        db().adminExec(c.antes);
    dataset::Query& q = ordem(c.ordem);
    // Changes the stored order behind the copy just read, as another process would. The step 2
    // case depends on the two being different.
    if (*c.depois)
        db().adminExec(c.depois);
    test::ScriptedDialogs dialogos;
    // This rule shows its own dialog, so the answer is queued here and the row's message is empty.
    if (c.passo == 8)
        dialogos.ok("A proriedade rural informada não pertence a este produtor.");
    q.edit();
    c.altera(q);
    EstadoEditor editor;
    editor.visivel = c.editorVisivel;
    editor.v_atualizando_situacao = c.atualizandoSituacao;
    const std::optional<Recusa> r = valida(editor);
    if (c.passo == 0) {
        EXPECT_FALSE(r) << (r ? r->passo : 0) << ' ' << (r ? r->mensagem.toStdString() : "");
        return;
    }
    // Guards the dereferences below: a case that should refuse but passes ends here.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->passo, c.passo);
    // Compares only part of the message, since some carry dates or names. An empty expected text
    // matches anything, which suits step 8.
    EXPECT_TRUE(r->mensagem.contains(QString::fromUtf8(c.mensagem))) << r->mensagem.toStdString();
    EXPECT_EQ(r->foco, c.foco);
}

// Test names accept only letters, digits and underscores, so the rows appear as caso0, caso1 and
// so on, and the readable name comes from the trace. Inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Casos, PrimeiraRecusa, ::testing::Range<size_t>(0, casos().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) { return "caso" + std::to_string(i.param); });

// --- the rules that ask or call out --------------------------------------------------------

TEST_F(ValidacaoOrdemTest, TaxpayerLookupOfALegalEntity)
{
    struct Chamada {
        QString cnpj, uf;
        QVariant empresa;
    };
    std::vector<Chamada> chamadas;
    int resposta = 0;
    // The answer is captured by reference, so the loop below can change it without installing the
    // function again.
    invoicing::Janelas_Acerto().consultaCNPJ = [&](const QString& cnpj, const QString& uf, const QVariant& empresa) {
        chamadas.push_back({cnpj, uf, empresa});
        return resposta;
    };
    struct Caso {
        int resposta;
        const char* mensagem;
        CampoCabecalho foco;
    };
    // An answer of 0 passes. 1 refuses and sends the focus to the rancher, while -1 refuses
    // without moving the focus, because the status is unknown and no field is known to be wrong.
    for (const Caso& c : {Caso{0, nullptr, CampoCabecalho::Nenhum},
                          Caso{1, "O CNPJ do Pecuarista não está ativo", CampoCabecalho::Pecuarista},
                          Caso{-1, "Não foi possível verificar o status do CNPJ", CampoCabecalho::Nenhum}}) {
        resposta = c.resposta;
        novaOrdem(4, 1004, 4);
        const std::optional<Recusa> r = valida();
        // Cancels before looking at the result, so that neither the continue nor a failed
        // assertion leaves the inserted row pending.
        lista().MainTable->cancel();
        if (!c.mensagem) {
            EXPECT_FALSE(r) << (r ? r->mensagem.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(r) << c.resposta;
        EXPECT_EQ(r->passo, 6);
        EXPECT_TRUE(r->mensagem.contains(QString::fromUtf8(c.mensagem)));
        EXPECT_EQ(r->foco, c.foco);
    }
    // One lookup for each of the three validations. It also has to hold before the first element
    // is read below.
    ASSERT_EQ(chamadas.size(), 3u);
    // The property's CNPJ and its city's state.
    EXPECT_EQ(chamadas[0].cnpj, "33444555000262");
    EXPECT_EQ(chamadas[0].uf, "GO");
    EXPECT_EQ(chamadas[0].empresa.toInt(), 1);

    // A natural person is never looked up.
    novaOrdem(1, 1001, 1);
    EXPECT_FALSE(valida());
    lista().MainTable->cancel();
    // Still three: the order for entity 1 was accepted without a new call.
    EXPECT_EQ(chamadas.size(), 3u);

    // Without the registry's window nothing can be verified: refused.
    invoicing::Janelas_Acerto().consultaCNPJ = nullptr;
    novaOrdem(4, 1004, 4);
    // With no function installed the result is a refusal at step 6, not a silent pass.
    const std::optional<Recusa> r = valida();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->passo, 6);
    lista().MainTable->cancel();
}

// Takes the same change of parties through four situations: declined, database error, accepted and
// already settled. Each starts from a fresh read and ends by cancelling the edit.
TEST_F(ValidacaoOrdemTest, NewPartiesGoToReceivingsAndProducerInvoices)
{
    db().adminExec("insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
                   "id_entidade_proprietario, id_propriedade_rural) values (90001, 3000, 1, 1);"
                   "insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
                   "id_entidade, id_propriedade_rural) values (90001, 3000, 1, 1)");
    // The return type is written out because a lambda would otherwise deduce a value and try to
    // copy the query. The three fields change together so that code, entity and property stay
    // consistent.
    auto muda = [this]() -> dataset::Query& {
        dataset::Query& q = ordem(3000);
        q.edit();
        define(q, "Código Pecuarista", 2003);
        define(q, "ID_ENTIDADE_PROPRIETARIO", 13);
        define(q, "ID_PROPRIEDADE_RURAL", 6);
        return q;
    };
    const char* pergunta = "Será necessário atualizar o Pecuarista e/ou Propriedade";
    // Puts both documents in one text, entity/property of the receiving and then of the producer
    // invoice. "1/1 1/1" is the starting state and "13/6 13/6" means that both took the new
    // parties.
    const std::string documentos = "select (select id_entidade_proprietario || '/' || id_propriedade_rural from "
                                   "trelm_pec.recebimento_gado where id_recebimento_gado = 90001) || ' ' || "
                                   "(select id_entidade || '/' || id_propriedade_rural from trelm_pec.nota_fiscal_produtor "
                                   "where id_nota_fiscal_produtor = 90001)";
    {
        // No: refused, nothing changes.
        test::ScriptedDialogs dialogos;
        dialogos.no(QString::fromUtf8(pergunta));
        muda();
        const std::optional<Recusa> r = valida();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->passo, 7);
        // The user has already seen the question, so this type tells the caller that there is no
        // further message to show.
        EXPECT_EQ(r->tipo, TipoMensagem::JaMostrada);
        EXPECT_EQ(valor(documentos), "1/1 1/1");
        lista().MainTable->cancel();
    }
    {
        // A database error while looking for the documents refuses the save.
        db().adminExec("revoke select on trelm_mat.nota_entrada from trelm_user");
        muda();
        // The failure comes out as an exception and not as a refusal, so an unreadable table
        // cannot be taken for an absence of documents.
        EXPECT_THROW(valida(), db::DatabaseError);
        EXPECT_EQ(valor(documentos), "1/1 1/1");
        lista().MainTable->cancel();
        // The permission has to return before the next block, whose validation makes the same
        // search.
        db().adminExec("grant select on trelm_mat.nota_entrada to trelm_user");
    }
    {
        // Yes: both documents follow the order.
        test::ScriptedDialogs dialogos;
        dialogos.yes(QString::fromUtf8(pergunta));
        muda();
        EXPECT_FALSE(valida());
        // The new values are read before the order is posted, and the edit is then cancelled, so
        // it is the validation itself that writes to the documents.
        EXPECT_EQ(valor(documentos), "13/6 13/6");
        lista().MainTable->cancel();
    }
    {
        // With a settlement the documents are left as they are and nothing is asked.
        db().adminExec("update trelm_pec.recebimento_gado set id_entidade_proprietario = 1, id_propriedade_rural = 1;"
                       "update trelm_pec.nota_fiscal_produtor set id_entidade = 1, id_propriedade_rural = 1 "
                       "where id_nota_fiscal_produtor = 90001;"
                       "insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado) values (90001, 3000, 0)");
        // Nothing is queued although the parties differ again: the settlement inserted above makes
        // the validation skip the question.
        test::ScriptedDialogs dialogos;
        muda();
        EXPECT_FALSE(valida());
        EXPECT_EQ(valor(documentos), "1/1 1/1");
        lista().MainTable->cancel();
    }
}

// Validates the same new order twice, with the slaughter 20 days ahead and a table that ends in
// 10. By slaughter date no table is in force; by purchase date, which is today, table 1 still is.
TEST_F(ValidacaoOrdemTest, PriceTableByPurchaseOrSlaughterDate)
{
    // The table in force ends in ten days; the slaughter is in twenty.
    db().adminExec("update trelm_pec.preco_originacao set vigencia_final = trunc(sysdate()) + 10 where id_preco_originacao = 1");
    dataset::Query& q = novaOrdem(1, 1001, 1);
    define(q, "Data Abate", dia(20));
    const std::optional<Recusa> r = valida();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->passo, 23);
    EXPECT_EQ(r->tipo, TipoMensagem::Erro);
    // The message names the slaughter date and not today, which shows which of the two dates was
    // searched.
    EXPECT_EQ(r->mensagem, QString::fromUtf8("Atenção! Não existe tabela de Preço vigente na data ") +
                               dia(20).date().toString("dd/MM/yyyy") + ". Por favor verifique!");
    q.cancel();

    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set cota_abate_data_digitacao = 1 where codigo_empresa = 1");
    // Reopens the parameters so that the next validation sees the setting just written by SQL.
    lista().AbreParametros(1);
    dataset::Query& n = novaOrdem(1, 1001, 1);
    define(n, "Data Abate", dia(20));
    EXPECT_FALSE(valida());
    // The validation also fills the order: the price table, the contract and the indicator days
    // were not set by the test and are read from the row afterwards.
    EXPECT_EQ(n.fieldByName("ID_PRECO_ORIGINACAO").asInteger(), 1);
    // The contract covers the property on the slaughter date.
    EXPECT_EQ(n.fieldByName("ID_CONTRATO_MP").asInteger(), 1);
    EXPECT_EQ(n.fieldByName("DIAS_MEDIA_INDICADORES").asInteger(), 5);
    n.cancel();
}

// --- whether an order may be changed ------------------------------------------------------

TEST_F(ValidacaoOrdemTest, VerificaSituacaoMatrix)
{
    struct Caso {
        const char* situacao;
        int modificacao;
        bool validarRecebimento;
        bool habilitaInclui;
        const char* recusa; // nullptr: allowed
    };
    const Caso casos[] = {
        {"PE", 0, true, false, nullptr},
        {"FE", 0, true, false, nullptr},
        {"AP", 0, false, false, "Esta Ordem de Compra está Aprovada!"},
        {"AP", 0, false, true, nullptr},
        {"AP", 7, false, false, nullptr},
        {"CA", 0, false, true, "Esta Ordem de Compra está Cancelada!"},
        {"AC", 0, false, true, "Esta Ordem de Compra está Calculada!"},
        {"CA", 7, false, false, nullptr},
        {"RE", 0, true, false, "não pode ser alterada pois já foi recebida!"},
        {"RE", 0, false, false, nullptr},
        {"RE", 0, true, true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " " + std::to_string(c.modificacao) + " " +
                     std::to_string(c.validarRecebimento) + std::to_string(c.habilitaInclui));
        // Writes both columns on every pass, with 0 stored as null, so no row inherits the
        // situation or modification of the one before.
        db().adminExec(std::string("update trelm_pec.ordem_compra_gado set situacao = '") + c.situacao +
                       "', id_modifica_oc = " + (c.modificacao ? std::to_string(c.modificacao) : "null") +
                       " where id_ordem_compra_gado = 3000");
        // A new script for each row, so that the record count below belongs to that row alone.
        test::ScriptedDialogs dialogos;
        if (c.recusa)
            dialogos.ok(QString::fromUtf8(c.recusa));
        EXPECT_EQ(VerificaSituacao(3000, c.validarRecebimento, c.habilitaInclui), c.recusa == nullptr);
        if (c.recusa) {
            // Exactly one dialog must have been shown, which also makes reading its title and icon
            // possible.
            ASSERT_EQ(dialogos.records().size(), 1u);
            EXPECT_EQ(dialogos.records()[0].title, QString::fromUtf8("Atenção"));
            EXPECT_EQ(dialogos.records()[0].icon, ui::Icon::Warning);
        }
    }
}

// Checks each helper with both answers, going from an order without lots to one with a closed lot
// and a weighed carcass.
TEST_F(ValidacaoOrdemTest, SmallValidators)
{
    test::ScriptedDialogs dialogos;
    EXPECT_TRUE(ValidaPropriedade(1, 1));
    dialogos.ok("A proriedade rural informada não pertence a este produtor.");
    EXPECT_FALSE(ValidaPropriedade(2, 1));
    EXPECT_FALSE(VerificaExisteAbate(3000));
    EXPECT_FALSE(VerificaExisteEscalaAbate(3000));
    // The lot's closing date and the released carcass are inserted together, and the carcass
    // reaches the order through its lot. Both helpers must then change from false to true.
    db().adminExec("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_fechamento) "
                   "values (90001, 3000, trunc(sysdate()));"
                   "insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, liberado_entrada) "
                   "values (90001, 90001, 1)");
    EXPECT_TRUE(VerificaExisteAbate(3000));
    EXPECT_TRUE(VerificaExisteEscalaAbate(3000));
}

} // namespace
