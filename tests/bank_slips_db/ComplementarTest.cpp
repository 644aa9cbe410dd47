// The complementary and substitute slip dialog: the number proposal as a table, a "CO" species
// locking the bank, two accounts of one number opening the pick list, the chosen bank's account, Gravar then Desfazer,
// undo refused once a slip is stored, print with an account not admitted.
#include "ImpressaoBoletoFixture.h"

#include "bank_slips/ReceberDemo.h"

#include "bank_slips/NumeroTituloComplementar.h"
#include "bank_slips/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace trelm;
using namespace trelm::bank_slips;

namespace {

// Runs the number search without a database: the formatter and the lookup are lambdas, so a row's
// outcome depends on its own columns. PropoeNumeroTitulo raises the installment by one, formats it
// on the prefix and asks the lookup whether that number exists.
TEST(NumeroTituloComplementar, ProposalTable)
{
    // existentes holds the numbers the lookup reports as taken, and proposto the first number that
    // should come out free.
    struct Caso {
        const char* numero;
        const char* separador;
        std::set<QString> existentes;
        const char* proposto;
    };
    // Puts its own "-" between base and installment, whatever the input used. That is why "123/1"
    // comes out as "123-2", and why "5", with no prefix, becomes installment 6 on base 6: "6-6".
    const auto formata = [](const QString& base, qlonglong parcela) { return base + "-" + QString::number(parcela); };
    // The last two rows cover the repeated search. 123-2 and 123-3 are both taken, so the third
    // try, 123-4, wins. "900" first gives 901-901; as that exists, it is split in turn into prefix
    // 901 and installment 901, and the next try is 901-902.
    const Caso casos[] = {
        {"123-1", "-", {}, "123-2"},
        {"123/1", "-", {}, "123-2"},      // "/" reads as the separator
        {"5", "-", {}, "6-6"},             // no prefix: the installment is the base
        {"123-1", "-", {"123-2", "123-3"}, "123-4"},
        {"900", "-", {"901-901"}, "901-902"}, // the existing one's prefix and next installment
    };
    for (const Caso& c : casos) {
        // The lookup returns the number it found, not a yes or no, because the next try is built
        // from that existing number. An empty optional ends the search, and the number just tried
        // is the proposal.
        const QString r = PropoeNumeroTitulo(c.numero, c.separador, formata, [&](const QString& n) -> std::optional<QString> {
            if (c.existentes.count(n))
                return n;
            return std::nullopt;
        });
        EXPECT_EQ(r, c.proposto) << c.numero;
    }
    // The split drops the separator: the prefix is "123" and not "123-", the installment is a
    // number, and with nothing after the installment the suffix is empty.
    const PartesNumeroTitulo p = DivideNumeroTitulo("123-1", "-");
    EXPECT_EQ(p.prefixo, "123");
    EXPECT_EQ(p.sufixo, "");
    EXPECT_EQ(p.parcela, 1);
}

// Adds to the slip printing fixture a receivable window placed on title 1. abre() passes no title
// key to the dialog, so the window held in receber settles which title the dialog works on.
class ComplementarTest : public test::ImpressaoBoletoTest {
protected:
    void SetUp() override
    {
        ImpressaoBoletoTest::SetUp();
        // Gives title 1 the values the tests count on. The number '123-1' with the separator '-'
        // leads to the proposal 1232, and collection species 3 tied to bank 341 is what locks the
        // bank. The accounting row 3101 and the title species 1 go in before the title is pointed
        // at them.
        db().adminExec("set role trelm;"
                       "insert into trelm_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) values (3101, 'CLIENTES', 1, 1);"
                       "insert into trelm_fin.especie_titulo (sequencial_especie_titulo, descricao) values (1, 'DUPLICATA');"
                       "update trelm_fin.titulo_receber set codigo_empenho = 3101, sequencial_especie_titulo = 1, numero_titulo = '123-1'"
                       " where sequencial_titulo_receber = 1;"
                       "update trelm_fin.parametros set separador_sufixo_parcela = '-';"
                       "update trelm_fin.especie_cobranca set codigo_banco = 341 where id_especie_cobranca = 3;");
        // Created after the rows above, so that it takes up title 1 as they leave it. A test that
        // changes title 1's row afterwards calls mudaTitulo(1) before opening the dialog, or the
        // old values would be shown.
        receber = std::make_unique<bank_slips::ReceberDemo>(1);
    }
    void TearDown() override
    {
        // Released before the base class takes down the database environment the window was
        // created in.
        receber.reset();
        ImpressaoBoletoTest::TearDown();
    }
    // Returns a new dialog, already shown, that the caller owns. Tests then call the exit handlers
    // directly, because setText moves no focus and would not run them.
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> abre()
    {
        auto d = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>();
        d->show();
        return d;
    }
    std::unique_ptr<bank_slips::ReceberDemo> receber;
};

TEST_F(ComplementarTest, ShowsTheTitleAndProposesTheNextNumber)
{
    // Title 500 occupies 1232, the first number proposed for 123-1, which forces the search one
    // step further.
    db().adminExec("insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,"
                   " sequencial_especie_titulo, numero_titulo) values (500, 1, 1500, 1, '1232');"
                   // Not yet due on the server's today: the updated value is the open one.
                   "update trelm_fin.titulo_receber set data_vencimento = current_date + 30 where sequencial_titulo_receber = 1");
    // Takes title 1 up again, since its due date was changed after SetUp created the window.
    receber->mudaTitulo(1);
    auto d = abre();
    EXPECT_EQ(d->txtCliente->text(), "1500 - CLIENTE CARNES LTDA");
    EXPECT_EQ(d->edtBanco->text(), "341");
    EXPECT_EQ(d->edtContaCorrente->text(), "12345");
    EXPECT_EQ(d->txtValor->text(), "101,00");
    // 123-1 gives 1232 (prefix 123, installment 2, the company's formatting); 1232 exists, and a
    // number without separator is all installment: 1233 on itself.
    EXPECT_EQ(d->edtTitulo->text(), "12331233");
    // Details and print act on the generated title, so both stay off until Gravar has made one.
    EXPECT_FALSE(d->b_detalhe->isEnabled());
    EXPECT_FALSE(d->b_imprime->isEnabled());
}

TEST_F(ComplementarTest, CobrancaSpeciesLocksTheBank)
{
    auto d = abre();
    // The dialog opens on bank 341 already. Typing 237 first makes sure that the 341 checked below
    // was put there by the species and was not simply left over.
    d->edtBanco->setText("237");
    d->edtEspecieCobranca->setText("3");
    d->edtEspecieCobrancaExit();
    EXPECT_EQ(d->edtBanco->text(), "341");
    EXPECT_EQ(d->txtDescricaoBanco->text(), "BANCO TRES QUATRO UM");
    EXPECT_FALSE(d->edtBanco->isEnabled());
    EXPECT_FALSE(d->btnBanco->isEnabled());
    // Moving to a species other than the one tied to bank 341 has to release the field again; a
    // lock that stayed on would leave the user unable to change the bank.
    d->edtEspecieCobranca->setText("4");
    d->edtEspecieCobrancaExit();
    EXPECT_TRUE(d->edtBanco->isEnabled());
}

TEST_F(ComplementarTest, TwoAccountsOfOneNumberOpenThePickList)
{
    // Account 22 repeats the number 12345 within the same bank, 341, at agency 2. Bank and number
    // together no longer identify one account, so the user has to choose.
    db().adminExec("insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, numero_conta, nome)"
                   " values (22, 341, 2, '12345', 'COBRANCA ITAU FILIAL')");
    auto d = abre();
    // The answers are queued before the exit handler runs, because the message and the pick list
    // open inside that call and it does not return until both are closed.
    test::ScriptedDialogs dialogos;
    dialogos.ok("Existem várias contas correntes com o número informado");
    // Set to -1 in the callback when the list's query is not open, so that case can be told from
    // an empty list. It stays 0 if the pick list is not shown at all.
    int linhas = 0;
    dialogos.modal(
        [&](QDialog& w) {
            auto& p = static_cast<TF_PesquisaGlobal&>(w);
            linhas = p.Query.isActive() ? p.Query.recordCount() : -1;
            // Goes to the last row on purpose: the first would be account 21, which the dialog
            // already holds, and the check on key 22 would then prove nothing about the choice.
            p.Query.last();
            p.B_Ok->click();
        },
        "F_PesquisaGlobal");
    d->edtContaCorrente->setText("12345");
    d->edtContaCorrenteExit();
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(d->v_sequencial_conta_corrente, 22);
    EXPECT_EQ(d->txtDescricaoContaCorrente->text(), "COBRANCA ITAU FILIAL");
}

TEST_F(ComplementarTest, TheAccountIsTheChosenBanksAndGravarChecksItsKey)
{
    // Bank 237 has an account "12345" too, with a key found first.
    db().adminExec("insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, numero_conta, nome)"
                   " values (5, 237, 1, '12345', 'OUTRO BANCO')");
    auto d = abre();
    // No pick list is scripted here, although two accounts carry this number: the search is
    // narrowed to the dialog's bank, 341, which leaves account 21 alone.
    d->edtContaCorrente->setText("12345");
    d->edtContaCorrenteExit();
    EXPECT_EQ(d->v_sequencial_conta_corrente, 21);
    EXPECT_EQ(d->txtDescricaoContaCorrente->text(), "COBRANCA ITAU");

    // A key left from another bank is refused, and no title is made.
    d->v_sequencial_conta_corrente = 5;
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Número da conta inválido ou não pertence ao Banco! Verifique!");
        d->B_Gravar->click();
    }
    // 121 is the key a successful save gives on this data, as the Gravar test shows, so a count of
    // zero means that the refusal came before the insert.
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_receber where sequencial_titulo_receber = 121"), "0");
}

// Paid through a correspondent: the codes shown are the correspondent's, and so are the names
// beside them (the title's own bank and account would name another bank).
TEST_F(ComplementarTest, ACorrespondentsTitleShowsTheCorrespondentsNames)
{
    db().adminExec("insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, numero_conta, nome)"
                   " values (5, 237, 1, '77777', 'CORRESPONDENTE COBRANCA');"
                   "update trelm_fin.titulo_receber set banco_correspondente = 237, seq_conta_correspondente = 5"
                   " where sequencial_titulo_receber = 1");
    // The correspondent was written after SetUp, so the title is taken up again before the dialog
    // opens. Without a correspondent the same title shows bank 341 and account 12345.
    receber->mudaTitulo(1);
    auto d = abre();
    EXPECT_EQ(d->edtBanco->text(), "237");
    EXPECT_EQ(d->txtDescricaoBanco->text().toStdString(), admin("select nome from trelm_fin.banco where codigo_banco = 237"));
    EXPECT_EQ(d->edtContaCorrente->text(), "77777");
    EXPECT_EQ(d->txtDescricaoContaCorrente->text(), "CORRESPONDENTE COBRANCA");
    EXPECT_EQ(d->v_sequencial_conta_corrente, 5);
}

// One dialog goes through the whole cycle: save, details, an undo that is refused and an undo that
// succeeds. B_Gravar serves for both saving and undoing, its caption telling which, so the steps
// depend on their order.
TEST_F(ComplementarTest, GravarThenDesfazerAndUndoRefusedOnceStored)
{
    auto d = abre();
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Conversão realizada com sucesso! Gerado a Chave 121");
        d->B_Gravar->click();
    }
    EXPECT_EQ(d->B_Gravar->text(), "&Desfazer");
    EXPECT_TRUE(d->b_imprime->isEnabled());
    // The saved row, column by column: number 1232 (prefix 123, installment 2), bank 341, account
    // key 21 and collection species 3.
    EXPECT_EQ(admin("select numero_titulo || ' ' || codigo_banco || ' ' || sequencial_conta_corrente || ' ' || id_especie_cobranca"
                    " from trelm_fin.titulo_receber where sequencial_titulo_receber = 121"),
              "1232 341 21 3");
    // Written straight to the row after the save, to give the details window an issuer, an agent
    // and an outdated stored value to deal with.
    db().adminExec("insert into trelm_fin.representante (codigo_representante, razao_social) values (32, 'AGENTE DO SUL');"
                   "update trelm_fin.titulo_receber set codigo_cliente_emitente = 1500, codigo_representante = 32,"
                   " valor_atualizado = 1 where sequencial_titulo_receber = 121");
    {
        // The details of the new title, with its issuer and agent.
        test::ScriptedDialogs dialogos;
        QString numero, emitente, agente, atualizado;
        // The callback copies the texts while the details window exists and then rejects it, which
        // lets click() return. The comparisons follow afterwards on the copies.
        dialogos.modal(
            [&](QDialog& w) {
                auto& v = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza&>(w);
                numero = v.Texto("Número");
                emitente = v.Texto("Emitente");
                agente = v.Texto("Agente");
                atualizado = v.Texto("Valor Atualizado");
                w.reject();
            },
            "F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza");
        d->b_detalhe->click();
        EXPECT_EQ(numero, "1232");
        EXPECT_EQ(emitente, "1500 - CLIENTE CARNES LTDA");
        EXPECT_EQ(agente, "32 - AGENTE DO SUL");
        // The updated value as of today, not the value stored on the row (here a stale 1).
        const double hoje = std::stod(admin("select trelm_fin__pkg_titulo_receber.valor_atualizado(121, current_date)"));
        // Guards the next check: if the server also worked out 1, a window showing the stored
        // value would pass unnoticed.
        EXPECT_GT(hoje, 1);
        EXPECT_EQ(atualizado, format::formatFloat(",0.00", hoje));
    }
    // A slip row for title 121 is all it takes to block the undo; nothing has been printed here.
    db().adminExec("insert into trelm_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber) values (9, 121)");
    {
        test::ScriptedDialogs dialogos;
        // The question comes before the test for a stored slip, so even an undo that will be
        // refused is confirmed first.
        dialogos.yes("Deseja realmente desfazer a Conversão do Título?");
        dialogos.ok("Operação não permitida o boleto já foi impresso!");
        d->B_Gravar->click();
    }
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_receber where sequencial_titulo_receber = 121"), "1");
    // With the slip row gone, the same button on the same dialog can carry out the undo.
    db().adminExec("delete from trelm_fin.titulo_receber_boleto");
    {
        test::ScriptedDialogs dialogos;
        dialogos.yes("Deseja realmente desfazer a Conversão do Título?");
        dialogos.ok("Conversão desfeita com sucesso!");
        d->B_Gravar->click();
    }
    // The dialog is back in its opening state: the button offers saving again and printing is off.
    EXPECT_EQ(d->B_Gravar->text(), "&Gravar");
    EXPECT_FALSE(d->b_imprime->isEnabled());
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_receber where sequencial_titulo_receber = 121"), "0");
}

TEST_F(ComplementarTest, PrintWithAnAccountNotAdmittedOnlyWarns)
{
    auto d = abre();
    {
        test::ScriptedDialogs dialogos;
        // Part of the message is enough for the script; the full text goes on to name the
        // generated key.
        dialogos.ok("Conversão realizada");
        d->B_Gravar->click();
    }
    // A second script, apart from the one that answered the save, so its records hold just what
    // printing showed. One record means that no further message followed the warning. The text
    // pads species 3 to five digits, 00003.
    test::ScriptedDialogs dialogos;
    dialogos.ok("ATENÇÃO: Não está homologada a impressão de boleto para a conta 12345, espécie de cobrança 00003");
    d->b_imprime->click();
    EXPECT_EQ(dialogos.records().size(), 1u);
    EXPECT_EQ(dialogos.records().at(0).title, ".:: Advertência ::.");
}

// With the unified chart the accounting search offers only leaf accounts of the title's
// company (or its branches).
TEST_F(ComplementarTest, UnifiedChartSearchOffersTheCompanysLeafAccounts)
{
    // Builds a small chart: 3100 is the parent of 3101 and 3102; the first two belong to company
    // 1, the last to company 2. With the unified chart 3100 drops out as a parent and 3102 as
    // another company's, which leaves 3101.
    db().adminExec("insert into trelm_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values (1, 'RECEITAS', 'R');"
                   "update trelm_ger.empenho set codigo_grupo_empenho = 1;"
                   "insert into trelm_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)"
                   "  values (3100, 'CLIENTES GRUPO', 1, 1, 1), (3102, 'CLIENTES OUTRA EMPRESA', 1, 1, 1);"
                   "insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, conta_pai) values"
                   "  (1, 1, 3100, null), (2, 1, 3101, 3100), (3, 2, 3102, 3100);");
    auto d = abre();
    // Opens the search with the given setting and returns the codes listed, in the order shown.
    // Rejecting the list chooses nothing, so the second call starts from the same dialog state.
    const auto codigos = [&](int unificado) {
        receber->plano_contas_unificado = unificado;
        QStringList vistos;
        test::ScriptedDialogs dialogos;
        dialogos.modal(
            [&](QDialog& w) {
                auto& p = static_cast<TF_PesquisaGlobal&>(w);
                for (int i = 0; i < p.Query.recordCount(); ++i)
                    vistos << p.Query.valueAt(i, QStringLiteral("Código")).toString();
                w.reject();
            },
            "F_PesquisaGlobal");
        d->btnContaContabil->click();
        return vistos;
    };
    EXPECT_EQ(codigos(0), (QStringList{"3100", "3101", "3102"}));
    EXPECT_EQ(codigos(1), (QStringList{"3101"}));
    receber->plano_contas_unificado = 0;
}

// Changing the bank proposes its default account when that account belongs to the title's
// company (company 1) or one of its branches, not when it belongs to the title's local company
// alone (company 2), which is what the typed accounts go by.
TEST_F(ComplementarTest, TheBanksDefaultAccountBelongsToTheTitlesCompany)
{
    // Turns on the proposal of a default account and sets up two company families: company 1 with
    // branch 3, and local company 2 with branch 4. The dialog's opening account, 21, goes to
    // company 2.
    db().adminExec("update trelm.config_trelm set conta_corrente_titulo_receber = 1;"
                   "update trelm_fin.titulo_receber set codigo_empresa_local = 2 where sequencial_titulo_receber = 1;"
                   "insert into trelm_fis.filial (codigo_empresa, codigo_empresa_filial) values (1, 3), (2, 4);"
                   "update trelm_fin.conta_corrente set codigo_empresa = 2 where sequencial_conta_corrente = 21;");
    receber->mudaTitulo(1);
    receber->nUtilizaEmpresaLocal = 1;
    struct Caso {
        int empresaConta; // company of bank 237's default account
        bool proposta;
    };
    // Companies 1 and 3 are the title's company and its branch, so the account is proposed.
    // Companies 2 and 4 are the local company and its branch, and are refused although
    // nUtilizaEmpresaLocal is on.
    for (const Caso c : {Caso{1, true}, Caso{3, true}, Caso{2, false}, Caso{4, false}}) {
        SCOPED_TRACE(c.empresaConta);
        db().adminExec("update trelm_fin.conta_corrente set codigo_empresa = " + std::to_string(c.empresaConta) +
                       " where sequencial_conta_corrente = 11");
        auto d = abre();
        // Entering comes before the text changes, and leaving after it, the order in which a
        // user's focus would run the two handlers.
        d->edtBancoEnter();
        d->edtBanco->setText("237");
        d->edtBancoExit();
        // Account 11, number 98765, is the default of bank 237. When it is refused, the dialog
        // keeps the account it opened with, 12345 under key 21.
        EXPECT_EQ(d->edtContaCorrente->text(), c.proposta ? "98765" : "12345");
        EXPECT_EQ(d->v_sequencial_conta_corrente, c.proposta ? 11 : 21);
    }
    receber->nUtilizaEmpresaLocal = 0;
}

// The read that the number proposal splits names the dialog to the database's session monitor.
TEST_F(ComplementarTest, TheNumberReadCarriesTheProgramNumber)
{
    auto d = abre();
    // Trimmed first, because the query text may begin with blanks or a line break; the marker
    // itself has to follow SELECT directly.
    EXPECT_TRUE(d->Q_NumeroTitulo->sqlText().trimmed().startsWith("SELECT /*PRG #6085*/ ")) << d->Q_NumeroTitulo->sqlText().toStdString();
    EXPECT_EQ(d->NumeroProposto(), "1232"); // 123-1 split by the company's "-"
}

TEST_F(ComplementarTest, FieldChecksKeepTheFocus)
{
    auto d = abre();
    test::ScriptedDialogs dialogos;
    dialogos.ok("Banco inválido! Verifique!");
    d->edtBanco->setText("999");
    // The handler shows its message and then throws Abort, which stops the focus change, so the
    // user stays on the wrong field.
    EXPECT_THROW(d->edtBancoExit(), platform::Abort);
    // Without a where clause, so the title's own accounting row, 3101, is switched off for finance
    // too.
    db().adminExec("update trelm_ger.empenho set tipo_empenho_financeiro = 0");
    dialogos.ok("Empenho não ativado para Financeiro!!");
    EXPECT_THROW(d->edtContaContabilExit(), platform::Abort);
}

} // namespace
