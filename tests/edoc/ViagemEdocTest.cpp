// The trip tab: the trips' CT-e from both sources, the buttons by the kind of the last ticked
// CT-e, one manifest look-up per trip, the undo of a CT-e's invoicing on a trip and on a loading,
// the observations check and the incoming invoices of the freight vouchers.

#include "edoc/U_eDoc.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "tests/edoc/MDFeFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Gives each test two trips, 71 and 72, with seven CT-e that differ in one or two traits each, so
// that a wrong filter or tick shows up as a particular document number. Tests open the window with
// abre(), tick rows with marca() and read the package calls back with chamadas().
class ViagemEdocTest : public test::MDFeTest {
protected:
    void SetUp() override
    {
        test::MDFeTest::SetUp();
        // 880010 and 880011 are different entities with the same CPF_CNPJ. The trips belong to the
        // first and the CT-e by default to the second, so the list is right only if issuers are
        // matched by that number and not by ID_ENTIDADE.
        exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (880010, 'TRANSP', '22333444000181'),"
             " (880011, 'TRANSP FILIAL', '22333444000181'), (880012, 'OUTRA', '99888777000166')");
        exec("INSERT INTO TRELM_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_MANUAL, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES"
             " (1, 0, 0), (2, 1, 0), (3, 0, 1)");
        exec("INSERT INTO TRELM_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_EMITENTE) VALUES (71, 880010), (72, 880010)");
        // Trip 71: two orders with their CT-e, and an order naming a CT-e that is no order's.
        exec("INSERT INTO TRELM_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES"
             " (711, 71, NULL), (712, 71, NULL), (713, 71, 604), (721, 72, NULL)");
        cte(601, 711, "CTe", 3, "D", 1);
        cte(602, 712, "CTe", 1, "A", 1);
        cte(603, 712, "CT", 2, "D", 2);       // a manual category: not ticked
        cte(604, 0, "CTe", 4, "P", 1);        // through the order naming it
        cte(605, 711, "CTe", 5, "D", 1, 880012);  // another issuer
        cte(606, 711, "CTe", 6, "D", 1, 880011, 0);  // not closed
        cte(607, 721, "CTe", 7, "D", 3);      // trip 72, issued outside the system
        exec("INSERT INTO TRELM_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NUMERO_AVERBACAO, SITUACAO_AVERBACAO)"
             " VALUES (2, 601, 4, 'AV-2', 'P'), (1, 601, 4, 'AV-1', 'A'), (3, 601, 1, 'AV-0', 'C')");
        // The window takes its trips from list 14, so this must be filled before abre(); with the
        // list emptied there is nothing to manage.
        for (int v : {71, 72})
            InsereClausulaIn(14, v);
    }
    void TearDown() override
    {
        // As a member, janela_ would otherwise live until the fixture's destructor, after the base
        // TearDown. Its queries are still open, so it has to go first.
        janela_.reset();
        test::MDFeTest::TearDown();
    }
    // Inserts one CT-e. A pedido of 0 is stored as Null, which leaves the CT-e reachable only
    // through an order that names it. EMITENTE_CNPJ is the same for every row, even 605, so that
    // one is kept out of the list by its issuing entity and not by this column.
    void cte(double id, double pedido, const char* especie, int numero, const char* situacao, int categoria,
             int emitente = 880011, int fechado = 1)
    {
        exec("INSERT INTO TRELM_FIS.CTE (ID_CTE, ID_CTE_VIAGEM_PEDIDO, ESPECIE, SERIE, NUMERO_DOCUMENTO, SITUACAO, "
             "ID_CATEGORIA_CTE, EMITENTE_ID_ENTIDADE, EMITENTE_CNPJ, FECHADO, CODIGO_EMPRESA, FORMA_EMISSAO, "
             "VALOR_PRESTACAO_SERVICO_TOTAL) VALUES (:I, :P, :E, '1', :N, :S, :C, :EM, '22333444000181', :F, 1, 1, 100)",
             db::Params()
                 .set("I", id)
                 .set("P", pedido == 0 ? QVariant() : QVariant(pedido), db::FieldType::Float)
                 .set("E", especie)
                 .set("N", numero)
                 .set("S", situacao)
                 .set("C", categoria)
                 .set("EM", emitente)
                 .set("F", fechado));
    }
    // Opens a new window on the trips in list 14. Assigning janela_ destroys the window before it,
    // so a reference from an earlier call must not be used afterwards.
    TF_eDoc& abre()
    {
        janela_ = std::make_unique<TF_eDoc>();
        EXPECT_TRUE(janela_->abreViagem(false));
        return *janela_;
    }
    // Sets SEL on every row, so a call replaces the earlier ticks instead of adding to them, and
    // an empty list clears them all. Rows are visited in list order, whatever the order of ids,
    // and the cursor ends on the last row.
    void marca(const std::vector<int>& ids)
    {
        dataset::Query* q = janela_->Q_Viagem;
        for (int i = 0; i < q->recordCount(); ++i) {
            // valueAt reads row i without needing it to be current, but edit() works on the
            // current row, so the cursor is brought there first.
            q->locate("ID_CTE", q->valueAt(i, "ID_CTE"));
            q->edit();
            q->fieldByName("SEL").setValue(std::find(ids.begin(), ids.end(), q->valueAt(i, "ID_CTE").toInt()) != ids.end());
            q->post();
        }
    }
    // Returns the logged package calls in the order they were made, as routine:trip:CT-e, with "-"
    // for a Null trip. The log keeps growing, so a test with several stages empties it in between.
    QStringList chamadas()
    {
        const db::Result r = exec("SELECT ROTINA || ':' || NVL(TO_CHAR(ID_VIAGEM), '-') || ':' || ID_CTE"
                                  " FROM TRELM_FIS.PKG_CTE_CHAMADA ORDER BY ID_CHAMADA");
        QStringList l;
        for (int i = 0; i < r.rowCount(); ++i)
            l << r.value(i, 0).toString();
        return l;
    }
    std::unique_ptr<TF_eDoc> janela_;
};

TEST_F(ViagemEdocTest, TheTripsListTheirClosedCTeFromBothSourcesOfTheSameIssuer)
{
    TF_eDoc& j = abre();
    dataset::Query* q = j.Q_Viagem;
    QStringList linhas;
    for (int i = 0; i < q->recordCount(); ++i)
        linhas << QStringLiteral("%1/%2/%3/%4/%5")
                      .arg(q->valueAt(i, "ESPECIE").toString(), q->valueAt(i, "NUMERO_DOCUMENTO").toString(),
                           q->valueAt(i, "SEL").toString(), q->valueAt(i, "ID_CTE_VIAGEM").toString(),
                           q->valueAt(i, "SITUACAO").toString());
    // 605 (another issuer) and 606 (not closed) are missing. CT 2 comes unticked for its manual
    // category and CTe 1 because it is already authorised; the others start ticked.
    EXPECT_EQ(linhas, (QStringList{"CT/2/0/71/Digitação", "CTe/1/0/71/Autorizada", "CTe/3/1/71/Digitação",
                                   "CTe/4/1/71/Processamento", "CTe/7/1/72/Digitação"}));
    ASSERT_TRUE(q->locate("ID_CTE", 601));
    // 601 has three insurance rows. AV-2 was inserted first and AV-0 has the highest key, yet AV-1
    // must be the one shown, with its situation A written as "Aut".
    EXPECT_EQ(q->fieldByName("NUMERO_AVERBACAO").asString(), "AV-1");
    EXPECT_EQ(q->fieldByName("SITUACAO_AVERBACAO").asString(), "Aut");
    EXPECT_TRUE(j.abaNaLinha(j.TabSheetViagem));
    EXPECT_FALSE(j.abaNaLinha(j.TabSheetCTe));

    // No CT-e: the warning and no window.
    LimpaClausulaIn(14);
    TF_eDoc vazia;
    test::ScriptedDialogs d;
    d.ok("Nenhum documento eletrônico a ser gerenciado");
    vazia.gerenciarViagem();
    EXPECT_FALSE(vazia.isVisible());
}

TEST_F(ViagemEdocTest, ButtonsFollowTheKindOfTheLastTickedCTe)
{
    TF_eDoc& j = abre();
    struct Caso {
        const char* nome;
        std::vector<int> ids;
        bool envia, imprime, cancela;
    };
    // The CT-e with the highest document number decides, not the one lowest in the list. The list
    // shows CT 2 above CTe 1, yet with both ticked the CT rules; with CT 2 and CTe 3 the CTe
    // rules.
    const Caso casos[] = {
        {"CTe", {601}, true, true, true},
        {"CT de papel", {603}, false, true, false},
        {"CTe 1 e CT 2: vale o CT", {602, 603}, false, true, false},
        {"CT 2 e CTe 3: vale o CTe", {603, 601}, true, true, true},
        {"fora do sistema", {607}, true, true, true},
        {"nenhum", {}, false, false, false},
    };
    for (const Caso& c : casos) {
        marca(c.ids);
        // marca() writes to the dataset and not through the grid, so the grid's handler has to be
        // called by hand.
        j.cxGridDBTViagemSelPropertiesEditValueChanged();
        EXPECT_EQ(j.btnEnvia->isEnabled(), c.envia) << c.nome;
        EXPECT_EQ(j.btnImprime->isEnabled(), c.imprime) << c.nome;
        EXPECT_EQ(j.btnPreview->isEnabled(), c.imprime) << c.nome;
        EXPECT_EQ(j.btnCancela->isEnabled(), c.cancela) << c.nome;
    }
    // Any other kind: every button off.
    exec("UPDATE TRELM_FIS.CTE SET ESPECIE = 'CTRC' WHERE ID_CTE = 604");
    // 604 has number 4 against 3 for 601, so its new kind decides. The window is not reopened
    // after the UPDATE: the handler has to see the changed table.
    marca({601, 604});
    j.cxGridDBTViagemSelPropertiesEditValueChanged();
    EXPECT_FALSE(j.btnEnvia->isEnabled());
    EXPECT_FALSE(j.btnImprime->isEnabled());
    // A paper CT issued outside the system gets "Cancela" back.
    exec("UPDATE TRELM_FIS.CTE SET ID_CATEGORIA_CTE = 3 WHERE ID_CTE = 603");
    // The same CT had "Cancela" off in category 2; only the category has changed.
    marca({603});
    j.cxGridDBTViagemSelPropertiesEditValueChanged();
    EXPECT_FALSE(j.btnEnvia->isEnabled());
    EXPECT_TRUE(j.btnCancela->isEnabled());
    EXPECT_FALSE(j.btnTermoCompromisso->isVisible());
}

TEST_F(ViagemEdocTest, TheManifestLookUpRunsOncePerTripAndTheTabComesWithAManifest)
{
    mdfe(1, 10, "A");
    exec("UPDATE TRELM_FIS.MDFE SET ID_CTE_VIAGEM = 72 WHERE ID_MDFE = 1");
    TF_eDoc& j = abre();
    EXPECT_FALSE(j.abaNaLinha(j.TabSheetMDFe));  // trip 71 has none
    int consultas = 0;
    // Hooked after abre(), so the look-up made for trip 71 on opening is not counted.
    j.Q_MDFe->afterOpen = [&consultas](dataset::Query&) { ++consultas; };
    dataset::Query* q = j.Q_Viagem;
    for (int i = 0; i < q->recordCount(); ++i)
        q->setRecNo(i);  // four CT-e of trip 71, then trip 72
    EXPECT_EQ(consultas, 1);
    EXPECT_TRUE(j.abaNaLinha(j.TabSheetMDFe));
    EXPECT_EQ(j.Q_MDFe->recordCount(), 1);
    EXPECT_EQ(j.Q_MDFe->fieldByName("SEL").asInteger(), 0);
    // Going back to trip 71 queries again: only the latest trip is remembered, not each one
    // visited.
    q->setRecNo(0);
    EXPECT_EQ(consultas, 2);

    // A loading's manifests are its master loading's.
    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE) VALUES (501, NULL), (502, 501)");
    exec("UPDATE TRELM_FIS.MDFE SET ID_CTE_VIAGEM = NULL, SEQUENCIAL_ROMANEIO = 501 WHERE ID_MDFE = 1");
    // The manifest now has no trip and hangs on loading 501, so asking for 502 finds it only by
    // way of its master.
    j.habilitaEdocViagem(502, 0);
    EXPECT_EQ(j.Q_MDFe->recordCount(), 1);
}

TEST_F(ViagemEdocTest, UndoCallsTheTripOrTheLoadingVariantAndStopsAtAnError)
{
    // Undoing needs a user allowed to invoice. Deleting first leaves exactly one employee row for
    // the user, the one with the permission.
    exec("DELETE FROM TRELM_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)");
    exec("INSERT INTO TRELM_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, CTE_PERMITIR_FATURAR) VALUES (7002, TRIM(USER), 1)");
    TF_eDoc& j = abre();
    marca({601, 607});
    {
        test::ScriptedDialogs d;
        d.yes("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?").ok("Processamento Concluído!");
        j.btnDesfazerFaturamentoCTeClick();
    }
    // Each CT-e goes with the trip of its own row, 601 with 71 and 607 with 72, not with one trip
    // for the whole run.
    EXPECT_EQ(chamadas(), (QStringList{"DESFATURAR_CTE:71:601", "DESFATURAR_CTE:72:607"}));

    // The loading view: the loading variant with trip 0.
    exec("DELETE FROM TRELM_FIS.PKG_CTE_CHAMADA");
    // This builds the path from loading to CT-e: loading 880200, its invoice 880100, order 711,
    // CT-e 601.
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO) VALUES (880100, 880200)");
    exec("UPDATE TRELM_FIS.CTE_VIAGEM_PEDIDO SET SEQUENCIAL_NOTA_SAIDA = 880100, ID_CTE = 601 WHERE ID_CTE_VIAGEM_PEDIDO = 711");
    // Puts the window in the loading view. From here the trip number passed in is ignored: 71 goes
    // in and 0 is logged.
    j.verificarViagemRomaneio(880200);
    j.desfazerFaturamentoCTe(71, 601);
    EXPECT_EQ(chamadas(), QStringList{"DESFATURAR_CTE_ROMANEIO:0:601"});

    // An error stops the run: the CT-e before it stay undone, the error is shown.
    exec("DELETE FROM TRELM_FIS.PKG_CTE_CHAMADA");
    exec("INSERT INTO TRELM_FIS.PKG_CTE_FALHA (ID_CTE, MENSAGEM) VALUES (601, 'CTe com título baixado')");
    // This replaces the window behind j, so only k may be used from here on.
    TF_eDoc& k = abre();
    marca({603, 601, 607});  // listed 603, 601, 607
    {
        test::ScriptedDialogs d;
        d.yes().ok();
        EXPECT_THROW(k.btnDesfazerFaturamentoCTeClick(), platform::Abort);
        EXPECT_TRUE(d.texts().join('\n').contains("CTe com título baixado"));
    }
    // 603 was undone before the failure, the failed call on 601 leaves no log row, and 607 is
    // never reached.
    EXPECT_EQ(chamadas(), QStringList{"DESFATURAR_CTE:71:603"});
}

TEST_F(ViagemEdocTest, ObservationsAreRefusedWhenAnyTickedCTeIsNotTyped)
{
    TF_eDoc& j = abre();
    // 601 is still being typed and 602 is authorised, so one unfit CT-e is enough to refuse the
    // whole selection.
    marca({601, 602});
    test::ScriptedDialogs d;
    d.ok("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!");
    EXPECT_THROW(j.btnObservacoesViagemClick(), platform::Abort);
    marca({});
    d.ok("Selecione um conhecimento para prosseguir!");
    EXPECT_THROW(j.btnObservacoesViagemClick(), platform::Abort);
}

TEST_F(ViagemEdocTest, VouchersGetTheirIncomingInvoiceUntilItExists)
{
    TF_eDoc& j = abre();
    exec("INSERT INTO TRELM_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE) VALUES (91, 601), (92, 601), (93, 604), (94, 607)");
    exec("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_CARTA_FRETE) VALUES (880300, 93)");
    // The test supplies both voucher queries and leaves them closed at first, since a closed query
    // must be skipped and not opened by the routine.
    j.Q_CartaFrete = new dataset::Query(&sessao(), &j);
    j.Q_CartaFrete->setSql(QStringLiteral("SELECT SEQUENCIAL_CARTA_FRETE, ID_CTE FROM TRELM_FIS.CTE_CARTA_FRETE"
                                          " WHERE SEQUENCIAL_CARTA_FRETE IN (91, 92) ORDER BY 1"));
    j.Q_CartaFreteImpressa = new dataset::Query(&sessao(), &j);
    j.Q_CartaFreteImpressa->setSql(QStringLiteral("SELECT SEQUENCIAL_CARTA_FRETE, ID_CTE FROM TRELM_FIS.CTE_CARTA_FRETE"
                                                  " WHERE SEQUENCIAL_CARTA_FRETE IN (93, 94) ORDER BY 1"));
    j.geraNotaEntradaCartaFrete();  // both closed: nothing
    EXPECT_TRUE(chamadas().isEmpty());
    j.Q_CartaFrete->open();
    j.Q_CartaFreteImpressa->open();
    j.geraNotaEntradaCartaFrete();
    // Calls go per voucher and not per CT-e: 91 and 92 both name 601 and give two. Voucher 93
    // already has invoice 880300, so 604 is absent, and 94 gives the call for 607.
    EXPECT_EQ(chamadas(), (QStringList{"GERAR_NOTA_ENTRADA_CARTA_FRETE:-:601", "GERAR_NOTA_ENTRADA_CARTA_FRETE:-:601",
                                       "GERAR_NOTA_ENTRADA_CARTA_FRETE:-:607"}));
}

} // namespace
