// The approval guard of slip settings on the real server: storing the key in homologation,
// comparing it once approved, the count row, other key versions, the correspondent account, and
// divergence rows that belong to one session.
#include "SlipDbFixture.h"

#include "bank_slips/U_ValidacaoHomologacaoBoleto.h"
#include "framework/trelm/Criptografia.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <functional>

using namespace trelm;
using namespace trelm::bank_slips;

namespace {

// Each test puts an approval row on the server, calls ValidarHomologacaoBoleto with known settings
// and then reads back what the check left. The settings come from dados(), are turned into the
// compared key by chave(), and are stored encrypted as the approved key by aprovacao(). The
// outcome is read in two ways: as admin from the approval and history tables, and through the
// session under test from the divergence list, whose rows no other session sees. A divergence
// therefore has to be written and read on the same registered session.
class HomologacaoBoletoTest : public test::SlipDatabase1Test {
protected:
    void SetUp() override
    {
        SlipDatabase1Test::SetUp();
        platform::Settings::instance().setOverride("TRELM_CHAVE_CRIPTOGRAFIA", test::setting("TRELM_CHAVE_CRIPTOGRAFIA"));
    }

    // Baseline settings for account 21 and species 3, the same pair aprovacao() writes by default;
    // a change to either here makes the check miss the approval row.
    static DadosHomologacao dados()
    {
        DadosHomologacao d;
        d.titulo.define("SEQUENCIAL_TITULO_RECEBER", 5.0)
            .define("ID_ESPECIE_COBRANCA", 3.0)
            .define("SEQ_CONTA_CORRENTE_DEFAULT", 21.0)
            .define("SEQ_CONTA_CORRESPONDENTE", QVariant())
            .define("CARTEIRA", "109")
            .define("DIAS_PROTESTO", 5.0)
            .define("MULTA", 2.0)
            .define("CODIGO_CEDENTE", "12345");
        d.financeiro.define("IMPRIME_COMPROVANTE_ENTREGA", 1.0);
        d.vendas.define("DESCONTO_ABATIMENTO_BOLETO", 0.0);
        d.observacao = "Cobrar juros de <percentual mora diaria>% ao dia.";
        d.postoAgencia = "07";
        // Already joined by pipes: five pipes give six fields, four of them empty. Empty fields
        // still count towards the 58 parts, so dropping a trailing pipe would change the length of
        // the key.
        d.dadosAgencia = "0457|1||||";
        return d;
    }
    static QString chave(const DadosHomologacao& d)
    {
        return MontarChaveHomologacao(d.titulo, d.financeiro, d.vendas, d.observacao, d.postoAgencia, d.dadosAgencia);
    }
    // Homologado and versao are pasted in as SQL text, so a test can pass "null" as well as a
    // number. An empty approved key is stored as an empty string without being encrypted. The row
    // id is fixed at 1, so a test that needs another approval removes the first.
    void aprovacao(const std::string& homologado, const std::string& versao, const QString& chaveAprovada, int conta = 21)
    {
        db().adminExec("insert into trelm_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca,"
                       " sequencial_conta_corrente, homologado, versao_chave_boleto, chave_boleto) values (1, 3, " +
                       std::to_string(conta) + ", " + homologado + ", " + versao + ", '" +
                       (chaveAprovada.isEmpty() ? QString() : CriptografaTexto("E", chaveAprovada, {})).toStdString() + "')");
    }
    // Reads through sessao() and not through the admin connection, which would not see this
    // session's rows. Each row becomes field=old>new, and coalesce keeps a null value from turning
    // the whole concatenated text into null.
    QString divergencias()
    {
        const db::Result r = sessao().execute(
            "select campo_alterado || '=' || coalesce(valor_antigo, '') || '>' || coalesce(valor_novo, '') from "
            "trelm_fin.divergencia_homologacao_boleto");
        QStringList l;
        for (int i = 0; i < r.rowCount(); ++i)
            l << r.value(i, 0).toString();
        return l.join(';');
    }
};

TEST_F(HomologacaoBoletoTest, KeyHas58LabelledParts)
{
    EXPECT_EQ(RotulosChaveHomologacao().size(), 58);
    EXPECT_EQ(chave(dados()).split('|').size(), 58);
    // Two positions carry the same label, so a label does not identify a part of the key; only its
    // index does.
    EXPECT_EQ(RotulosChaveHomologacao().at(44), "Conta Correspondente");
    EXPECT_EQ(RotulosChaveHomologacao().at(50), "Conta Correspondente");
}

TEST_F(HomologacaoBoletoTest, CasesOfTheCheck)
{
    const DadosHomologacao base = dados();
    DadosHomologacao mudado = base;
    // The changed copy plays the approved key and base the current settings, so the old value in
    // an expected row comes from here: DIAS_PROTESTO gives 10>5, not 5>10.
    mudado.observacao = "Outro texto.";
    mudado.titulo.define("DIAS_PROTESTO", 10.0);
    // Dropping the last part leaves 57 of 58. The expected row shows the last index and not the
    // count, hence 56>57; an empty approved key counts as no parts and gives -1, although
    // splitting an empty QString yields one empty part.
    QStringList curta = chave(base).split('|');
    curta.removeLast();

    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QStringList mensagens;
        QString linhas;
    };
    const QString aviso = "ATENÇÃO! Conta Corrente em Homologação!";
    const QString quantidade = "Houve Alteração na quantidade de registro que compõem a chave de homologação!";
    // The version 2 case approves a key that differs from the current settings and still expects
    // no row: the comparison applies to version 1 only here, so a differing key alone is not
    // enough to report.
    const Caso casos[] = {
        {"sem aprovação", [] {}, {}, ""},
        {"aprovada sem mudança", [&] { aprovacao("1", "1", chave(base)); }, {}, ""},
        {"aprovada, observação e protesto mudaram", [&] { aprovacao("1", "1", chave(mudado)); }, {},
         "Dias Protesto=10>5;Observação=Outro texto.>Cobrar juros de <percentual mora diaria>% ao dia."},
        {"chave aprovada de 57 partes", [&] { aprovacao("1", "1", curta.join('|')); }, {quantidade},
         "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE=56>57"},
        {"chave aprovada vazia", [&] { aprovacao("1", "1", {}); }, {quantidade},
         "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE=-1>57"},
        {"versão 2 aprovada", [&] { aprovacao("1", "2", chave(mudado)); }, {}, ""},
    };
    for (const Caso& c : casos) {
        // Takes away the approval of the previous case, which would otherwise be found again or
        // clash with the new row of the same id.
        db().adminExec("delete from trelm_fin.homologacao_boleto");
        // a row of an earlier check: every check empties the list first
        InserirDivergenciaHomologacao("antiga", "a", "b");
        c.prepara();
        test::ScriptedDialogs dialogos;
        for (const QString& m : c.mensagens)
            dialogos.ok(m);
        ValidarHomologacaoBoleto(base);
        EXPECT_EQ(divergencias(), c.linhas) << c.nome;
        // The count is used as a yes or no: it must be true exactly when the case expects rows.
        EXPECT_EQ(ContarDivergenciasHomologacao(), !c.linhas.isEmpty()) << c.nome;
        // No approval stays current after the check, even in the cases where row 1 was found and
        // compared.
        EXPECT_EQ(HomologacaoAtual().Id_homologacao_boleto, 0) << c.nome;
        // Cases without messages may leave no record, and front() on an empty list is undefined.
        if (!c.mensagens.isEmpty())
            EXPECT_EQ(dialogos.records().front().title, ".:: Erro ::.") << c.nome;
    }

    // An empty title query: nothing at all, not even the emptying.
    InserirDivergenciaHomologacao("antiga", "a", "b");
    ValidarHomologacaoBoleto(DadosHomologacao{});
    // The last case of the loop left the list empty, so the one row seen here is the one inserted
    // just above, which proves that the check returned before clearing.
    EXPECT_EQ(divergencias(), "antiga=a>b");
}

TEST_F(HomologacaoBoletoTest, InHomologationEverySlipStoresTheKey)
{
    aprovacao("null", "null", {});
    // The first pass starts from null state and version, the second from what the first one
    // stored. Both must count as still in homologation, and each adds one history row, so the
    // expected count equals the pass number.
    for (int vez = 1; vez <= 2; ++vez) {
        test::ScriptedDialogs dialogos;
        dialogos.ok("ATENÇÃO! Conta Corrente em Homologação!");
        ValidarHomologacaoBoleto(dados());
        EXPECT_EQ(dialogos.records().front().title, ".:: Advertência ::.");
        EXPECT_EQ(admin("select count(*) from trelm_fin.historico_homologacao where tipo = 'B' and sequencial_titulo_receber = 5"
                        " and sequencial_conta_corrente = 21 and id_especie_cobranca = 3"),
                  std::to_string(vez));
    }
    EXPECT_EQ(admin("select homologado || '/' || versao_chave_boleto from trelm_fin.homologacao_boleto"), "0/1");
    const QString guardada = QString::fromStdString(admin("select chave_boleto from trelm_fin.homologacao_boleto"));
    // The column must hold the encrypted text, not the plain key; decrypting it with "D" and the
    // same empty third argument has to give back the exact key.
    EXPECT_NE(guardada, chave(dados()));
    EXPECT_EQ(CriptografaTexto("D", guardada, {}), chave(dados()));
    EXPECT_FALSE(ContarDivergenciasHomologacao());

    // Version 2 in homologation: the stored key is emptied, the version stays.
    db().adminExec("update trelm_fin.homologacao_boleto set versao_chave_boleto = 2");
    test::ScriptedDialogs dialogos;
    dialogos.ok("ATENÇÃO! Conta Corrente em Homologação!");
    ValidarHomologacaoBoleto(dados());
    // Coalesce lets the emptied key be either null or an empty string; the result "/2" means no
    // key and an unchanged version.
    EXPECT_EQ(admin("select coalesce(chave_boleto, '') || '/' || versao_chave_boleto from trelm_fin.homologacao_boleto"), "/2");
}

TEST_F(HomologacaoBoletoTest, ALongObservationWithPastedPunctuationIsStoredAndThenMatches)
{
    // The observation at its full 4000 characters, with a dash and curly quotes pasted into it.
    DadosHomologacao d = dados();
    // The padding counts characters, not bytes: the accents, dash and curly quotes take several
    // bytes each in UTF-8, so the text is longer than 4000 bytes when stored.
    d.observacao = QString::fromUtf8("Após o vencimento – “cobrar multa” ").leftJustified(4000, QLatin1Char('x'));
    aprovacao("null", "null", {});
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("ATENÇÃO! Conta Corrente em Homologação!");
        ValidarHomologacaoBoleto(d);
    }
    const QString guardada = QString::fromStdString(admin("select chave_boleto from trelm_fin.homologacao_boleto"));
    EXPECT_EQ(CriptografaTexto("D", guardada, {}), chave(d));

    // Approved as stored: the same settings show no divergence.
    db().adminExec("update trelm_fin.homologacao_boleto set homologado = 1");
    // Compares the key that the first run stored, not one built by the test, so any character lost
    // or altered on the way to the column would show up as a divergence.
    ValidarHomologacaoBoleto(d);
    EXPECT_EQ(divergencias(), "");
    EXPECT_FALSE(ContarDivergenciasHomologacao());
}

TEST_F(HomologacaoBoletoTest, TheCorrespondentAccountsApprovalCounts)
{
    DadosHomologacao d = dados();
    d.titulo.define("SEQ_CONTA_CORRESPONDENTE", 11.0);
    DadosHomologacao mudado = d;
    mudado.postoAgencia = "99";
    // The only approval belongs to account 11, while the title's default account is still 21. A
    // lookup by 21 would find nothing and report nothing, so the row expected below proves that
    // the correspondent account was used.
    aprovacao("1", "1", chave(mudado), 11);
    ValidarHomologacaoBoleto(d);
    EXPECT_EQ(divergencias(), "Posto Agência=99>07");
}

TEST_F(HomologacaoBoletoTest, TwoSessionsNeverSeeEachOthersDivergences)
{
    InserirDivergenciaHomologacao("Carteira", "109", "110");
    auto outra = std::make_unique<db::Session>();
    outra->setParams(parametrosHost(conn()));
    // Must be set before open(), because the callback runs once the connection is made and gives
    // the new session its role.
    outra->setAfterConnect([](db::Session& s) { HabilitaPapelProduto(s); });
    outra->open();
    // The divergence functions take no session and work on the registered one, so swapping the
    // registration is what makes the next calls run as the other session. The previous pointer is
    // kept for putting back.
    db::Session* minha = RegistraDatabase1(outra.get());
    EXPECT_FALSE(ContarDivergenciasHomologacao());
    InserirDivergenciaHomologacao("Multa", "2", "3");
    // Clears while both sessions hold a row; only the other session's "Multa" row may go.
    ExcluirDivergenciasHomologacao();
    // Has to happen before outra is destroyed at the end of the test, or the registration would
    // point to a dead session.
    RegistraDatabase1(minha);
    EXPECT_TRUE(ContarDivergenciasHomologacao());
    EXPECT_EQ(divergencias(), "Carteira=109>110");
}

} // namespace
