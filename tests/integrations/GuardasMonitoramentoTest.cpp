// The guards of the trip-monitoring operations over layout, state, operation and parameters.

#include "tests/integrations/MonitoramentoFixture.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using integrations::kVermelho;

// Checks which operations on a trip are let through, by monitoring layout, trip state, pressed
// button and company parameters. A table drives ValidaParametrizacao directly and compares its
// messages, colours and error fields; two further tests press the real buttons and check that a
// stopped operation leaves no log row. The last one checks the API id and window caption each
// layout yields. Parameters are written to the database before logica(), since it builds a new
// object and loads it through FormShow.
const char* const kApi =
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, "
    "aba Sistema Monitoramento";

TEST_F(MonitoramentoTest, GuardasPorLayoutEstadoEOperacao)
{
    // The messages are compared whole and in order, so an extra guard firing fails the case as
    // much as a missing one. The label and identifier are compared only when the case is refused.
    struct Caso {
        const char* nome;
        const char* layout;
        const char* status;   // status_monitoramento
        const char* operacao;
        const char* ajuste;   // SQL run before
        bool passa;
        std::vector<const char*> mensagens;
        const char* rotulo;
        const char* identificador;
    };
    // The same state means different things by layout: 3 lets PathFind cancel but refuses it on
    // Trafegus, where the trip is already cancelled. Some guards stop the rest and some add up.
    // Without an API only the API message appears, yet on Trafegus a missing PGR code and state 1
    // give two messages, and the label and identifier left are those of the second. With every poi
    // null, only order 601 is reported, and in state 3 not even that, since the state guard has
    // already refused.
    const Caso casos[] = {
        {"G1", "P", "0", "Envia", "update trelm_ven.parametros set id_api_carga_pathfind = null", false, {kApi},
         "Parametrização", "API não encontrada"},
        {"G2", "P", "2", "Cancela", "", false, {"Atenção viagem não liberada!"}, "Validação Romaneio ",
         "Viagem não liberada"},
        {"G2 não corre sem G1", "P", "2", "Cancela", "update trelm_ven.parametros set id_api_carga_pathfind = null",
         false, {kApi}, "Parametrização", "API não encontrada"},
        {"P liberada cancela", "P", "3", "Cancela", "", true, {}, "", ""},
        {"G8 P", "P", "0", "Resolve", "", false, {"Atenção, viagem não enviada, utilize o botão Envia"},
         "Validação Romaneio Pathfind", "5001"},
        {"G9 P", "P", "3", "Envia", "", false, {"Viagem Liberada"}, "Validação Romaneio Pathfind", "5001"},
        {"G10 P", "P", "2", "Envia", "", false, {"Viagem em Liberação, utilize a opção Resolve"},
         "Validação Romaneio Pathfind", "5001"},
        {"P estado 1 envia de novo", "P", "1", "Envia", "", true, {}, "", ""},
        {"G11 sem G12", "P", "0", "Envia",
         "update trelm_ven.pedido set rota_monitoramento_id = null, rota_monitoramento_poi = null "
         "where sequencial_pedido = 602",
         false, {"Atenção, pedido 602 não possui id de monitoramento informado "}, "Validação Romaneio",
         "Pedido sem id de monitoramento"},
        {"G12", "P", "0", "Envia", "update trelm_ven.pedido set rota_monitoramento_poi = null", false,
         {"Atenção, pedido 601 não possui poi de monitoramento informado "}, "Validação Romaneio",
         "Pedido sem poi de monitoramento"},
        {"G12 só quando o resto passou", "P", "3", "Envia", "update trelm_ven.pedido set rota_monitoramento_poi = null",
         false, {"Viagem Liberada"}, "Validação Romaneio Pathfind", "5001"},
        {"G3", "T", "0", "Envia", "update trelm_ven.parametros set id_api_carga_trafegus = null", false, {kApi},
         "Parametrização", "API não encontrada"},
        {"G4", "T", "0", "Envia", "update trelm_ven.parametros set codigo_pgr_padrao = null", false,
         {"Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
          "Parâmetros Comerciais, aba Sistema Monitoramento"},
         "Parametrização", "Código PGR Padrão não encontrada"},
        {"G5", "T", "1", "Envia", "", false, {"Atenção Viagem Agendada, utilize a opção resolve!"},
         "Validação Romaneio Trafegus", "5001"},
        {"G6", "T", "3", "Cancela", "", false, {"Atenção, Viagem Cancelada"}, "Validação Romaneio Trafegus", "5001"},
        {"G9 T", "T", "3", "Envia", "", false, {"Atenção Viagem Cancelada"}, "Validação Romaneio Trafegus", "5001"},
        {"G10 T", "T", "2", "Envia", "", false, {"Atenção Viagem Enviada!"}, "Validação Romaneio Trafegus", "5001"},
        {"G8 T", "T", "0", "Resolve", "", false, {"Atenção, viagem não enviada, utilize o botão Envia"},
         "Validação Romaneio Trafegus", "5001"},
        {"G5 e G4 juntos", "T", "1", "Envia", "update trelm_ven.parametros set codigo_pgr_padrao = null", false,
         {"Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
          "Parâmetros Comerciais, aba Sistema Monitoramento",
          "Atenção Viagem Agendada, utilize a opção resolve!"},
         "Validação Romaneio Trafegus", "5001"},
        {"T estado 1 resolve", "T", "1", "Resolve", "", true, {}, "", ""},
        {"T estado 2 cancela", "T", "2", "Cancela", "", true, {}, "", ""},
        {"G7", "X", "0", "Envia", "update trelm_ven.parametros set id_api_ravex = null", false, {kApi},
         "Parametrização", "API não encontrada"},
        {"X sem G8", "X", "0", "Resolve", "", true, {}, "", ""},
        {"outro layout: G8 sem rótulo", "R", "0", "Resolve", "", false,
         {"Atenção, viagem não enviada, utilize o botão Envia"}, "", "5001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every row starts from the same complete parameters, so what an earlier row set to null
        // cannot leak into this one.
        db().adminExec(std::string("update trelm_ven.parametros set layout_integracao = '") + c.layout
                       + "', id_api_carga_trafegus = 70, id_api_carga_pathfind = 80, id_api_ravex = 90, "
                         "codigo_pgr_padrao = '55'");
        // The case has no else, so order 603, the export one, gets a null poi. The PathFind row in
        // state 1 still passes, which shows that this order is not held to the poi rule.
        db().adminExec("update trelm_ven.pedido set rota_monitoramento_id = '77', rota_monitoramento_poi = "
                       "case sequencial_pedido when 601 then 'A' when 602 then 'B' end");
        db().adminExec(std::string("update trelm_ven.romaneio set status_monitoramento = '") + c.status + "'");
        // Runs after the resets, which would otherwise overwrite it; an empty text means the row
        // needs no change.
        if (*c.ajuste)
            db().adminExec(c.ajuste);
        // Cleared before logica(), so a line written while the window loads would also count as
        // unexpected.
        linhas.clear();
        MonitoramentoViagens& m = logica();
        // The guards depend on the operation, which is set here by hand because no button handler
        // runs in this test.
        m.actionButton = QString::fromUtf8(c.operacao);
        EXPECT_EQ(m.ValidaParametrizacao(m.vIdApi, QString::fromUtf8(c.layout)), c.passa);
        QStringList esperadas;
        for (const char* t : c.mensagens)
            esperadas << QString::fromUtf8(t);
        EXPECT_EQ(textos(), esperadas);
        for (const Linha& l : linhas)
            EXPECT_EQ(l.cor, kVermelho);
        // The error flag must agree with the returned value, also on rows that pass.
        EXPECT_EQ(m.vErro, !c.passa);
        if (!c.passa) {
            EXPECT_EQ(m.vStatusCode, 999);
            EXPECT_EQ(m.vRecurso.toStdString(), c.rotulo);
            EXPECT_EQ(m.vIdentificador.toStdString(), c.identificador);
        }
    }
}

// The fixture's layout is Trafegus, so clearing the PGR code is enough to stop the send. The
// missing authentication line and the zero log rows show that the handler ends at the guards and
// does not go on to call the platform.
TEST_F(MonitoramentoTest, EnviaSemCodigoPgrParaNosGuardasENaoRegistraLog)
{
    db().adminExec("update trelm_ven.parametros set codigo_pgr_padrao = null");
    MonitoramentoViagens& m = logica();
    m.btn_EnviaClick();
    EXPECT_TRUE(textos().first().startsWith(QStringLiteral("Atenção, Código PGR Padrão")));
    EXPECT_FALSE(textos().contains(QStringLiteral("Executando Autenticação")));
    EXPECT_EQ(linhasLog(), 0);
    EXPECT_FALSE(m.vViagemFaturada);
}

TEST_F(MonitoramentoTest, CancelaRespondidoNaoNadaFaz)
{
    db().adminExec("update trelm_ven.romaneio set status_monitoramento = '1'");
    // The confirmation callback reads this member when the question is asked, so it can be set
    // before the window object exists.
    respostaConfirmacao = false;
    MonitoramentoViagens& m = logica();
    m.btnCancelaClick();
    // Comparing the whole list also proves that the question is asked just once.
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Atenção! Confirma o cancelamento?!")});
    EXPECT_TRUE(linhas.empty());
    EXPECT_EQ(linhasLog(), 0);
    // State 1 was written above, so finding it again shows that the refusal left the trip as it
    // was.
    EXPECT_EQ(status(), "1");
}

TEST_F(MonitoramentoTest, CaptionEApiPorLayout)
{
    struct Caso {
        const char* layout;
        int api;
        const char* caption;
    };
    // The fixture fills the other three API ids but not this one. With all four present at once,
    // the id found depends on the layout alone.
    db().adminExec("update trelm_ven.parametros set id_api_apisul = 60");
    // A layout with no platform of its own, such as R here, gives API id 0 and an empty caption.
    const Caso casos[] = {
        {"P", 80, "Integração Monioramento de Viagem - PathFind"},
        {"T", 70, "Integração Monioramento de Viagem - Trafegus"},
        {"X", 90, "Integração Monioramento de Viagem - Ravex"},
        {"A", 60, "Integração Monioramento de Viagem - ApisulLog"},
        {"R", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        db().adminExec(std::string("update trelm_ven.parametros set layout_integracao = '") + c.layout + "'");
        MonitoramentoViagens& m = logica();
        EXPECT_EQ(m.vIdApi, c.api);
        // FormShow has already run once inside logica(). This second call must give the same
        // picture, with the three orders of the romaneio still counted as 3 rows and not doubled
        // to 6.
        EXPECT_EQ(m.FormShow().toStdString(), c.caption);
        EXPECT_EQ(m.Q_Romaneio.rowCount(), 3);
    }
}

} // namespace
} // namespace trelm::test
