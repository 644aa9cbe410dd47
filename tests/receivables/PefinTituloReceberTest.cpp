// The "Serasa/PEFIN" tab: the notice of an open remittance cannot be viewed; printing makes a
// receivable for the print and removes it with the print; a failing print undoes the removal and
// the next print reuses the receivable it left.
#include "tests/receivables/TituloReceberFixture.h"

#include "bank_slips/JanelasBoleto.h"

#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace trelm::test {

// Opens title 1 in its detail window and presses the slip button three times, with the shared
// print hook swapped for one that records its call and can fail. The notices and remittances are
// seeded first, so the window finds them when it loads. The first press is refused, the second
// fails in the hook, the third goes through, and after each the database or the record of prints
// shows what is left. The hook is shared by the whole program and is put back at the end.
TEST_F(TituloReceberDetalheTest, BoletoPefinImpressoPorUmTituloProvisorio)
{
    // Remittance 31 has no closing date and 32 has one; that difference decides that notice 10 is
    // refused and notice 20 is printed.
    db().adminExec("insert into trelm_fin.serasa_pefin (id_serasa_pefin, numero_remessa, data_fechamento, usuario_fechamento) "
                   "values (1, 31, null, null), (2, 32, date '2026-01-20', 'GERENTE')");
    db().adminExec("insert into trelm_fin.serasa_pefin_item (id_serasa_pefin_item, id_serasa_pefin, indicador_tipo_comunicado, "
                   "codigo_empresa, numero_titulo, data_emissao, data_vencimento, valor_boleto, data_base) values "
                   "(10, 1, 'B', 1, 'PF-10', date '2026-01-21', date '2026-02-10', 110, date '2026-01-21'), "
                   "(20, 2, 'B', 1, 'PF-20', date '2026-01-21', date '2026-02-10', 120, date '2026-01-21'), "
                   "(30, 2, 'A', 1, 'PF-30', date '2026-01-21', date '2026-02-10', 130, date '2026-01-21')");
    // Title 1 is in all three items, so all three concern the title under edit; item 20 also
    // covers title 2.
    db().adminExec("insert into trelm_fin.serasa_pefin_item_documento (id_serasa_pefin_item, sequencial_titulo_receber) values "
                   "(10, 1), (20, 1), (20, 2), (30, 1)");
    const bank_slips::JanelasBoleto anterior = bank_slips::Janelas_Boleto();
    std::vector<std::string> impressos;
    bool falha = true;
    // The key is noted before the throw, so the failed attempt is recorded too. It is read from
    // the session's table during the call, while the receivable being printed still exists.
    bank_slips::Janelas_Boleto().boletoPefin = [&](QWidget*, const QVariant&, double item, const QDateTime&, bool) {
        const qlonglong gerado = sessao().execute(QStringLiteral("SELECT MAX(NUMERO) FROM TRELM.CLAUSULA_IN WHERE CHAVE = 10"))
                                       .value(0, 0).toLongLong();
        impressos.push_back(std::to_string(int(item)) + ":" + std::to_string(gerado));
        if (falha)
            throw std::runtime_error("Impressora indisponível");
    };
    // A null link becomes "-", so "no receivable" can be compared as text.
    const auto gerado = [this] { return valor("select coalesce(sequencial_titulo_gerado::text, '-') from trelm_fin.serasa_pefin_item "
                                              "where id_serasa_pefin_item = 20"); };
    ScriptedDialogs d;
    edita(1, d, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.tsPefin);
        EXPECT_EQ(e.Q_PefinBoleto->recordCount(), 2); // notices of type "B" only
        EXPECT_EQ(e.Q_PefinOrigem->recordCount(), 3);
        EXPECT_TRUE(e.btnVisualizaBoletoSerasa->isEnabled());
        ASSERT_TRUE(e.Q_PefinBoleto->locate(QStringLiteral("ID_SERASA_PEFIN_ITEM"), 10));
        // The message is queued before the click, because the click itself runs the dialog.
        d.ok(QString::fromUtf8("Não é possivel visualizar o boleto pois a remessa 31 ainda não foi fechada."));
        e.btnVisualizaBoletoSerasa->click();
        EXPECT_TRUE(impressos.empty());

        ASSERT_TRUE(e.Q_PefinBoleto->locate(QStringLiteral("ID_SERASA_PEFIN_ITEM"), 20));
        d.ok(QString::fromUtf8("Impressora indisponível"));
        e.btnVisualizaBoletoSerasa->click();
        const std::string provisorio = gerado();
        ASSERT_NE(provisorio, "-"); // left by the failed print
        EXPECT_EQ(valor("select valor::int || '/' || numero_titulo from trelm_fin.titulo_receber where sequencial_titulo_receber = "
                        + provisorio),
                  "120/PF-20");
        falha = false;
        ASSERT_TRUE(e.Q_PefinBoleto->locate(QStringLiteral("ID_SERASA_PEFIN_ITEM"), 20));
        e.btnVisualizaBoletoSerasa->click();
        // One entry comes from the failed print and one from the good one; equal keys show that
        // the second made no new receivable.
        EXPECT_EQ(impressos, (std::vector<std::string>{"20:" + provisorio, "20:" + provisorio}));
        EXPECT_EQ(gerado(), "-");
        EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where sequencial_titulo_receber = " + provisorio), "0");
    }).B_AlteraClick();
    // An ASSERT inside the lambda leaves just the lambda, so this line still runs. The hook refers
    // to locals of this test and must not outlive them.
    bank_slips::Janelas_Boleto() = anterior;
    EXPECT_EQ(d.remaining(), 0);
}

} // namespace trelm::test
