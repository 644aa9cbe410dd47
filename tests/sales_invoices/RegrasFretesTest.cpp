// The rules of freight documents without their windows: modes and buttons, the title-data
// decision and the arguments of the generation, the title dialog's panels, numbering, freight
// arithmetic, CFOP, remarks, the one-model rule of carried invoices and the database routines.
#include "tests/sales_invoices/FretesFixture.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/RegrasFretes.h"

#include <libpq-fe.h>

#include <thread>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using namespace trelm::sales_invoices;

// Checks the freight rules in two groups. The plain tests pass values straight to the decision and
// arithmetic functions and need no database. Those on the RegrasFretesBanco fixture run against
// seeded documents, parameters and stored routines, changing rows where a case needs it. The title
// data links both groups: the conditions read from a document decide which dialog panels appear,
// which answers are refused and which arguments reach the generation routine, and the last test
// sends those arguments to the database, undoes the result and cancels another document.
TEST(RegrasFretes, BotoesPorModoESituacao)
{
    struct Caso {
        ModoFrete modo;
        const char* situacao;
        int liberado;
        bool exclui, imprime, visualiza, cancelar, liberar, manifesto, liberarEmissao;
        const char* legenda;
    } casos[] = {
        {ModoFrete::CTRC, "P", 0, true, true, true, false, false, false, false, "Libera&r p/ Emissão"},
        {ModoFrete::CTRC, "I", 0, false, false, true, true, true, true, false, "Libera&r p/ Emissão"},
        {ModoFrete::CTRC, "C", 0, false, false, true, false, true, false, false, "Libera&r p/ Emissão"},
        {ModoFrete::CTeHomologacao, "I", 1, false, false, true, true, true, true, true, "Libera&r p/ Alteração"},
        {ModoFrete::CTeProducao, "P", 0, true, true, false, false, false, false, true, "Libera&r p/ Emissão"},
        {ModoFrete::CTeProducao, "I", 1, false, false, false, false, false, false, true, "Libera&r p/ Alteração"},
    };
    // The caption follows the liberado value alone: 1 offers to release for changes, 0 for
    // issuing. The liberarEmissao button is on in both CT-e modes and off for CTRC, whatever the
    // situation.
    for (const Caso& c : casos) {
        const BotoesFrete b = EstadoBotoesFrete(c.modo, QString::fromLatin1(c.situacao), c.liberado, true);
        SCOPED_TRACE(std::string(c.situacao) + " modo " + std::to_string(int(c.modo)));
        EXPECT_EQ(b.exclui, c.exclui);
        EXPECT_EQ(b.imprime, c.imprime);
        EXPECT_EQ(b.visualiza, c.visualiza);
        EXPECT_EQ(b.cancelar, c.cancelar);
        EXPECT_EQ(b.liberar, c.liberar);
        EXPECT_EQ(b.manifesto, c.manifesto);
        EXPECT_EQ(b.liberarEmissao, c.liberarEmissao);
        EXPECT_EQ(b.legendaLiberarEmissao, QString::fromUtf8(c.legenda));
    }
    // Same input as the first row of the table except for the last argument, which by itself takes
    // the delete button away.
    EXPECT_FALSE(EstadoBotoesFrete(ModoFrete::CTRC, QStringLiteral("P"), 0, false).exclui);
    // The first argument turns CT-e on; the second then picks the environment, 2 for homologação
    // and 1 for produção. With the first at 0, a second argument of 1 still gives CTRC.
    EXPECT_EQ(ModoEmissaoFrete(0, 1), ModoFrete::CTRC);
    EXPECT_EQ(ModoEmissaoFrete(1, 2), ModoFrete::CTeHomologacao);
    EXPECT_EQ(ModoEmissaoFrete(1, 1), ModoFrete::CTeProducao);
}

TEST(RegrasFretes, DecisaoDosDadosDoTituloEArgumentosDaGeracao)
{
    // A fixed day keeps the fallback date distinct from the two typed due dates, 10 and 20 days
    // later.
    const QDateTime hoje(QDate(2026, 5, 4), QTime(0, 0));
    DadosTituloFrete d;
    d.objeto_custo = QStringLiteral("7");
    d.observacao = QStringLiteral("OBS P");
    d.vencimento_pagar = hoje.addDays(10);
    d.empenho_pagar = QStringLiteral("300");
    // Left empty on purpose: where the receivable data is used this must arrive as NULL, and where
    // it is not used as 0.
    d.objeto_custo_receber = QString();
    d.especie_cobranca_receber = QStringLiteral("2");
    d.vencimento_receber = hoje.addDays(20);
    d.observacao_receber = QStringLiteral("OBS R");
    d.empenho_receber = QStringLiteral("400");
    // The conditions are written in the order coligada, terceiros, configurado. Third parties
    // blank the payable side. The typed payable date counts just when configured, otherwise today
    // is sent. The receivable answers go through for an affiliate or a third party that is also
    // configured; with one flag alone they become 0, "0", today and empty texts.
    struct Caso {
        const char* nome;
        CondicoesTitulo c;
        QVariantList esperado; // the ten arguments in order
    } casos[] = {
        {"coligada configurada", {true, false, true},
         {1, 7.0, "OBS P", hoje.addDays(10), QVariant(), "2", hoje.addDays(20), "OBS R", "400", 300.0}},
        {"coligada", {true, false, false}, {1, 7.0, "OBS P", hoje, 0, "0", hoje, "", "0", 300.0}},
        {"terceiros configurado", {false, true, true}, {1, 0, "", hoje, QVariant(), "2", hoje.addDays(20), "OBS R", "400", 0}},
        {"configurado", {false, false, true}, {1, 7.0, "OBS P", hoje.addDays(10), 0, "0", hoje, "", "0", 300.0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const db::Params p = ArgumentosGeraNota(1, c.c, d, hoje);
        // Must hold before the loop, which indexes ten items. Names are compared along with
        // positions because the PL/SQL block binds by name.
        ASSERT_EQ(p.items().size(), 10u);
        const char* nomes[] = {"id_frete_ctrc", "objeto_custo_pagar", "observacao", "vencimento_pagar", "objeto_custo_receber",
                               "especie_cobranca_receber", "vencimento_receber", "observacao_receber", "empenho_receber",
                               "empenho_pagar"};
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(p.items()[i].name, QString::fromLatin1(nomes[i]));
            const QVariant v = p.items()[i].value;
            // Null is tested first because a null value also converts to an empty text, so NULL
            // and "" would look the same further down. The remaining values are compared as text,
            // which lets 7.0 match "7" whatever the numeric type.
            if (c.esperado[i].isNull())
                EXPECT_TRUE(v.isNull()) << nomes[i];
            else if (c.esperado[i].typeId() == QMetaType::QDateTime)
                EXPECT_EQ(v.toDateTime(), c.esperado[i].toDateTime()) << nomes[i];
            else
                EXPECT_EQ(v.toString(), c.esperado[i].toString()) << nomes[i];
        }
    }

    // Refusals after the dialog: the affiliate's missing cost object, the missing species.
    DadosTituloFrete semObjeto = d;
    semObjeto.objeto_custo.clear();
    // The last argument decides here: with the same conditions and data, true refuses the missing
    // cost object and false accepts it.
    EXPECT_TRUE(RecusaDadosTitulo({true, false, false}, semObjeto, true).startsWith(QStringLiteral("Objeto de custo")));
    EXPECT_TRUE(RecusaDadosTitulo({true, false, false}, semObjeto, false).isEmpty());
    DadosTituloFrete semEspecie = d;
    semEspecie.especie_cobranca_receber.clear();
    // The species is required in the cases where the receivable data is used: third parties, or an
    // affiliate when configured. An affiliate alone passes without it.
    EXPECT_TRUE(RecusaDadosTitulo({false, true, false}, semEspecie, true).startsWith(QStringLiteral("Dados para o Titulo")));
    EXPECT_TRUE(RecusaDadosTitulo({true, false, true}, semEspecie, true).startsWith(QStringLiteral("Dados para o Titulo")));
    EXPECT_TRUE(RecusaDadosTitulo({true, false, false}, semEspecie, true).isEmpty());
}

TEST(RegrasFretes, PaineisDoDialogoDeTitulo)
{
    // The payable due date is decided apart from the payable panel: the second and fourth cases
    // show the date with the panel hidden. Third parties hide that panel even when incluiPagar is
    // true, and an affiliate without configuration gets the "Nota de Entrada" caption.
    struct Caso {
        const char* nome;
        CondicoesTitulo c;
        bool incluiPagar;
        bool pagar, receber, vencimentoPagar;
        int altura;
        const char* legenda;
    } casos[] = {
        {"configurado com pagar", {false, false, true}, true, true, true, true, 399, "Título a Pagar"},
        {"configurado sem pagar", {false, false, true}, false, false, true, true, 242, "Título a Pagar"},
        {"coligada não configurada", {true, false, false}, true, true, false, false, 242, "Nota de Entrada"},
        {"terceiros", {false, true, false}, true, false, true, true, 239, "Título a Pagar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const PaineisTitulo p = DecidePaineisTitulo(c.c, c.incluiPagar);
        EXPECT_EQ(p.pagar, c.pagar);
        EXPECT_EQ(p.receber, c.receber);
        EXPECT_EQ(p.vencimentoPagar, c.vencimentoPagar);
        EXPECT_EQ(p.altura, c.altura);
        EXPECT_EQ(p.legendaPagar, QString::fromUtf8(c.legenda));
    }
}

TEST(RegrasFretes, AritmeticaDoFrete)
{
    // The rate is per thousand units: 1234.5 * 98.76 / 1000 = 121.919..., rounded to 121.92.
    EXPECT_DOUBLE_EQ(SubtotalFrete(1234.5, 98.76), 121.92);
    EXPECT_DOUBLE_EQ(ArredondaValor(2, 0.125), 0.12); // ties to even
    // The first argument is the number of decimals. Rounding half up would give 1.001 here and
    // 0.13 on the line before.
    EXPECT_DOUBLE_EQ(ArredondaValor(3, 1.0005), 1.0);
    ValoresFrete v{.subtotal = 100, .secCat = 10, .despesas = 5, .pedagio = 3, .outros = 2, .aliquota = 12, .icms = 9};
    // The base is 100 + 10 + 5 + 3 + 2 = 120, and 12 % of it is 14.40. With the second argument at
    // 0 the ICMS is worked out but stays out of the total.
    TotaisFrete t = CalculaTotalFrete(v, 0);
    EXPECT_DOUBLE_EQ(t.base, 120);
    EXPECT_DOUBLE_EQ(t.icms, 14.4); // follows the base, not the stale 9
    EXPECT_DOUBLE_EQ(t.total, 120);
    // With 1 the ICMS is added on top: 120 + 14.40 = 134.40.
    t = CalculaTotalFrete(v, 1);
    EXPECT_DOUBLE_EQ(t.total, 134.4);
    // Without a rate there is nothing to compute from, so the ICMS given by the caller is kept
    // instead of being reset to 0.
    v.aliquota = 0;
    EXPECT_DOUBLE_EQ(CalculaTotalFrete(v, 1).icms, 9);
}

TEST(RegrasFretes, ObservacaoPadraoENaturezaDeOperacao)
{
    // 92 characters, one separator and "P" make 94, which still fits. One character more would
    // make 95, and the answer is then an empty optional rather than a cut text.
    EXPECT_EQ(ComObservacaoPadrao(QString(92, QLatin1Char('A')), QStringLiteral("P"))->size(), 94);
    EXPECT_FALSE(ComObservacaoPadrao(QString(93, QLatin1Char('A')), QStringLiteral("P")).has_value());
    // An empty remark takes the standard text alone, without a separator.
    EXPECT_EQ(*ComObservacaoPadrao(QString(), QStringLiteral("P")), QStringLiteral("P"));
    // The sender's state comes before the recipient's, and "-" counts as not informed just as an
    // empty text does for the recipient.
    EXPECT_EQ(RecusaNaturezaOperacao(0, QStringLiteral("-"), QStringLiteral("GO")),
              QString::fromUtf8("U.F. do Remetente inexistente ou não Informado!"));
    EXPECT_EQ(RecusaNaturezaOperacao(0, QStringLiteral("GO"), QString()),
              QString::fromUtf8("U.F. do Destinatário inexistente ou não Informado!"));
    EXPECT_EQ(RecusaNaturezaOperacao(4, QStringLiteral("GO"), QStringLiteral("SP")),
              QString::fromUtf8("Tipo de Frete(Pago/A Pagar) não Informado!"));
    // With both states present, type 3 is accepted and type 4 just above is refused.
    EXPECT_TRUE(RecusaNaturezaOperacao(3, QStringLiteral("GO"), QStringLiteral("SP")).isEmpty());
}

using RegrasFretesBanco = FretesTest;

TEST_F(RegrasFretesBanco, CondicoesDoTituloPorPagador)
{
    // 1: the sender (company 2) pays and the title supplier is company 2: affiliate.
    // 2: the recipient, a third party, pays and company 1 bills such freight.
    const CondicoesTitulo c1 = CondicoesTituloFrete(Database1(), 1);
    EXPECT_TRUE(c1.coligada);
    EXPECT_FALSE(c1.terceiros);
    const CondicoesTitulo c2 = CondicoesTituloFrete(Database1(), 2);
    EXPECT_FALSE(c2.coligada);
    EXPECT_TRUE(c2.terceiros);
    // This switch is in the general configuration and not on the document, so turning it on
    // changes the answer for document 2 without touching its row.
    db().adminExec("update trelm.config_trelm set gerar_titulo_frete_ctrc = 1;");
    EXPECT_TRUE(CondicoesTituloFrete(Database1(), 2).configurado);
}

TEST_F(RegrasFretesBanco, NumeracaoESerieDeUmDocumentoNovo)
{
    // Companies 2 and 3 share their numbering once controla_ctrc_empresa is 0. The higher number
    // sits in company 3, so a result for company 2 shows whether the shared range was searched.
    db().adminExec("insert into trelm_ven.parametros (codigo_empresa, controla_ctrc_empresa) values (3, 0);"
                   "update trelm_ven.parametros set controla_ctrc_empresa = 0 where codigo_empresa = 2;"
                   "insert into trelm_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc) values (50, 3, 900), (51, 2, 400);");
    struct Caso {
        const char* nome;
        int empresa, utiliza, ambiente, controla;
        double numero;
    } casos[] = {
        {"homologação por empresa", 1, 1, 2, 1, 105},
        {"homologação compartilhada", 2, 1, 2, 0, 901},
        {"CTRC com ambiente 2", 1, 0, 2, 1, 105},
        {"CTRC", 1, 0, 0, 1, 1},
        {"CT-e produção", 2, 1, 1, 1, 1},
    };
    // In the shared case company 2 gets 900 + 1 = 901, not 401 from its own last document.
    // Environment 2 numbers from the documents even with CT-e off, which is why the third case
    // gives 105 like the first. The last case draws from the CT-e counter and uses up number 1.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ParametrosFrete p;
        p.utilizaCte = c.utiliza;
        p.ambienteCte = c.ambiente;
        p.controlaCtrcEmpresa = c.controla;
        EXPECT_EQ(NumeroNovoFrete(Database1(), c.empresa, p), c.numero);
    }
    // The CT-e counter moves on.
    ParametrosFrete producao = LeParametrosFrete(Database1(), 2);
    // Expects 2 because the loop above already drew number 1 for this company. Asking for a number
    // is not a mere read, so adding or moving a call changes this value.
    EXPECT_EQ(NumeroNovoFrete(Database1(), 2, producao), 2);
    EXPECT_EQ(SerieNovoFrete(Database1(), 2, producao), QStringLiteral("7"));
    EXPECT_EQ(SerieNovoFrete(Database1(), 1, LeParametrosFrete(Database1(), 1)), QStringLiteral("U"));
    // Without a freight supplier every switch reads 0.
    EXPECT_EQ(LeParametrosFrete(Database1(), 3).utilizaCte, 0);
}

TEST_F(RegrasFretesBanco, ContadorCTeSeguroEmDuasSessoes)
{
    // Sized before the threads start, and each thread writes its own slot, so no lock is needed.
    std::vector<std::string> numeros(2);
    auto conta = [&](int i) {
        // Each thread opens its own connection, because a libpq connection must not be used by two
        // threads at once and the point is to have two sessions competing for the counter.
        PGconn* c = db().connect();
        std::string acumulado;
        for (int k = 0; k < 20; ++k) {
            PGresult* r = PQexec(c, "select trelm_mat.gerar_numero_cte(2)");
            acumulado += std::string(PQgetvalue(r, 0, 0)) + ",";
            PQclear(r);
        }
        numeros[i] = acumulado;
        PQfinish(c);
    };
    std::thread a(conta, 0), b(conta, 1);
    // Both threads must end before their texts are read.
    a.join();
    b.join();
    // Each text ends in a comma, so the two can be joined directly; the empty piece after the last
    // comma is skipped.
    QStringList todos = (QString::fromStdString(numeros[0]) + QString::fromStdString(numeros[1])).split(QLatin1Char(','), Qt::SkipEmptyParts);
    todos.removeDuplicates();
    // 2 sessions times 20 draws: one number handed out twice would leave fewer than 40 after the
    // duplicates are removed.
    EXPECT_EQ(todos.size(), 40);
}

TEST_F(RegrasFretesBanco, CfopPorParDeUfsEModeloDasNotasTransportadas)
{
    EXPECT_EQ(CfopFrete(Database1(), QStringLiteral("GO"), QStringLiteral("SP")).toInt(), 6352);
    // The pair has a direction: GO to SP has a CFOP, while SP to GO has none and gives a null
    // value instead of an error.
    EXPECT_TRUE(CfopFrete(Database1(), QStringLiteral("SP"), QStringLiteral("GO")).isNull());
    EXPECT_TRUE(RecusaModeloNota(Database1(), 1, QStringLiteral("55")).isEmpty());
    EXPECT_TRUE(RecusaModeloNota(Database1(), 2, QStringLiteral("1A")).isEmpty());
    // Model 1A passes on document 2 and is refused on document 1, so the answer depends on the
    // document and not on the model alone.
    EXPECT_TRUE(RecusaModeloNota(Database1(), 1, QStringLiteral("1A")).contains(QStringLiteral("espécie NFe!")));
}

TEST_F(RegrasFretesBanco, GeracaoDesfazimentoECancelamento)
{
    auto executa = [&](const QString& bloco, const db::Params& p) { Database1().execute(bloco, p); };
    DadosTituloFrete d;
    d.objeto_custo = QStringLiteral("7");
    d.empenho_pagar = QStringLiteral("300");
    d.especie_cobranca_receber = QStringLiteral("2");
    d.vencimento_pagar = d.vencimento_receber = QDateTime(QDate(2026, 6, 1), QTime(0, 0));
    // The block binds by name, so its placeholders must match the names set by ArgumentosGeraNota.
    // It commits by itself, which makes the new rows visible to other sessions too.
    executa(QStringLiteral("BEGIN TRELM_PEC.PKG_FRETE_CTRC.GERA_NOTA(:id_frete_ctrc, :objeto_custo_pagar, :observacao, "
                           ":vencimento_pagar, :objeto_custo_receber, :especie_cobranca_receber, :vencimento_receber, "
                           ":observacao_receber, :empenho_receber, :empenho_pagar); COMMIT; END;"),
            ArgumentosGeraNota(1, {true, false, true}, d, QDateTime::currentDateTime()));
    // Follows the links both ways: the freight must point to the payable, and the payable and the
    // freight to the same entry note.
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_pagar t join trelm_pec.frete_ctrc f"
                    " on f.sequencial_titulo_pagar = t.sequencial_titulo_pagar and t.codigo_fornecedor = 50"
                    " and t.sequencial_nota_entrada = f.sequencial_nota_entrada where f.id_frete_ctrc = 1"),
              "1");
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber t join trelm_pec.frete_ctrc f"
                    " on f.sequencial_titulo_receber = t.sequencial_titulo_receber where f.id_frete_ctrc = 1 and t.valor = 500"),
              "1");
    // Depends on the generation above: it must delete the payable and the entry note and clear the
    // freight's link to the receivable, which the coalesce below reads as 0.
    executa(QStringLiteral("BEGIN TRELM_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA(:id_frete_ctrc); COMMIT; END;"), param({{"id_frete_ctrc", 1}}));
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_pagar where codigo_fornecedor = 50"), "0");
    EXPECT_EQ(valor("select count(*) from trelm_mat.nota_entrada where codigo_fornecedor = 50"), "0");
    EXPECT_EQ(valor("select coalesce(sequencial_titulo_receber, 0) from trelm_pec.frete_ctrc where id_frete_ctrc = 1"), "0");
    executa(QStringLiteral("BEGIN TRELM_PEC.PKG_FRETE_CTRC.CANCELA_FRETE(:id_frete_ctrc); COMMIT; END;"), param({{"id_frete_ctrc", 3}}));
    EXPECT_EQ(valor("select situacao from trelm_pec.frete_ctrc where id_frete_ctrc = 3"), "C");
    // A new document is pending with its inclusion data whatever the insert says.
    db().adminExec("insert into trelm_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, situacao, data_emissao)"
                   " values (60, 1, 'I', timestamp '2026-05-04 13:45');");
    // The insert asked for situation 'I' at 13:45. The row comes back as 'P' with the time cut to
    // midnight and the inclusion date filled, so the database overrides what the caller sends.
    EXPECT_EQ(valor("select situacao || ' ' || to_char(data_emissao, 'HH24:MI') || ' ' || (data_inclusao is not null)::text"
                    " from trelm_pec.frete_ctrc where id_frete_ctrc = 60"),
              "P 00:00 true");
}

} // namespace
} // namespace trelm::test
