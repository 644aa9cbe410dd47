// A point-of-sale caller on the e-document window: the terminal's manager settings, the status
// answers of the NFC-e and NF-e services, the manager's modes against the fake manager, the
// emission type of the company's terminals with its log (on a second session, as the terminal's
// own connection), and the receipt's log by the caller's origin.

#include "edoc/PontoVenda.h"
#include "edoc/U_eDoc.h"
#include "tests/edoc/PontoVendaFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QTextEdit>

#include <gtest/gtest.h>


using namespace trelm;
using namespace trelm::edoc;

namespace {

// NORMAL= occurs twice: first with a date, right after the mode, and again after SCAN= with the
// service's situation. A reader that took the first one would give 01/12/2026 instead of "Em
// operacao".
const QString kNFCeStatus = QStringLiteral("[Status]\r\nAMBIENTE=Homologacao|\r\nMODOATUAL=FSDA|\r\nNORMAL=01/12/2026\r\n"
                                           "SCAN=[1] Inativo;\r\nNORMAL=[1] Em operacao;\r\n[Estatística]\r\nX=1");
// Here the values carry a longer prefix, "[SP] 0000000 ", and end in a bar, and neither may reach
// the result: "[SP] 0000000 Desativado|" is read as "Desativado".
const QString kNFeStatus = QStringLiteral("[Status]\r\nAMBIENTE=Producao\r\nMODOATUAL=EPEC\r\n"
                                          "SCAN=[SP] 0000000 Desativado|\r\nNORMAL=[SP] 0000000 Em operacao|\r\n"
                                          "[Estatística]\r\nX=1");

TEST(PontoVendaStatus, ReadersOfBothServices)
{
    const TStatusNFCe nfce = lerStatusNFCe(kNFCeStatus);
    EXPECT_EQ(nfce.Ambiente, "Homologacao");
    // FSDA gives 1, the same number as the shorter word FS in the table below.
    EXPECT_EQ(nfce.Modo, 1);
    EXPECT_EQ(nfce.SitScan, "Inativo");
    EXPECT_EQ(nfce.SitSefaz, "Em operacao");

    const TStatusNFCe nfe = lerStatusNFe(kNFeStatus);
    EXPECT_EQ(nfe.Ambiente, "Producao");
    EXPECT_EQ(nfe.Modo, 4);
    EXPECT_EQ(nfe.SitScan, "Desativado");
    EXPECT_EQ(nfe.SitSefaz, "Em operacao");

    // The NFC-e service knows no EPEC: the caller's mode stays.
    TStatusNFCe antes;
    // The second argument is the status to start from. EPEC is 4 for the NF-e reader but unknown
    // to this one, so the 3 given here must survive.
    antes.Modo = 3;
    EXPECT_EQ(lerStatusNFCe("AMBIENTE=P MODOATUAL=EPEC|NORMAL=", antes).Modo, 3);

    struct Caso {
        const char* palavra;
        int nfce, nfe;
    };
    // The first row names Caso to give the list its element type, which bare braces could not. A
    // word the reader does not know leaves -1 here, since no earlier status is passed: SVCAN is 4
    // for the NF-e and -1 for the NFC-e.
    for (const Caso& c : {Caso{"Normal", 0, 0}, {"FS", 1, 1}, {"DPEC", 2, 2}, {"SCAN", 3, 3}, {"SVCAN", -1, 4},
                          {"SVCRS", -1, 5}, {"OUTRO", -1, -1}}) {
        const QString p = QString::fromLatin1(c.palavra);
        // The mode ends at a different marker in the two services, NORMAL= for the NFC-e and SCAN=
        // for the NF-e, as in the full texts above.
        EXPECT_EQ(lerStatusNFCe("AMBIENTE=P MODOATUAL=" + p + "|NORMAL=").Modo, c.nfce) << c.palavra;
        EXPECT_EQ(lerStatusNFe("AMBIENTE=P MODOATUAL=" + p + "|SCAN=").Modo, c.nfe) << c.palavra;
    }

    // Markers missing: values before them are empty, nothing breaks.
    const TStatusNFCe vazio = lerStatusNFe(QStringLiteral("Exception: sem status"));
    EXPECT_TRUE(vazio.Ambiente.isEmpty());
    EXPECT_TRUE(vazio.SitScan.isEmpty());
    EXPECT_TRUE(vazio.SitSefaz.isEmpty());
    EXPECT_EQ(vazio.Modo, -1);
}

TEST(PontoVendaStatus, ModeWordsMessagesAndReasons)
{
    // Types without a manager mode, such as 2 or an empty one, give an empty word rather than an
    // error.
    for (const auto& [tipo, modo] : std::vector<std::pair<const char*, const char*>>{
             {"1", "1"}, {"5", "FSDA"}, {"9", "10"}, {"2", ""}, {"", ""}})
        EXPECT_EQ(modoManagerNFCe(QString::fromLatin1(tipo)), QString::fromLatin1(modo)) << tipo;
    EXPECT_EQ(palavraModoManagerNFe("FS-DA"), "FSDA");
    EXPECT_EQ(palavraModoManagerNFe("SVCAN"), "SVCAN");
    // The contingency message ends in a carriage return and the Normal one does not; callers that
    // compare the text must allow for it.
    EXPECT_EQ(mensagemModoNFeAlterado("FS-DA"),
              QStringLiteral("Modo de Emissão alterado com sucesso para Contingência FS-DA") + QChar(13));
    EXPECT_EQ(mensagemModoNFeAlterado("Normal"), QStringLiteral("Modo de Emissão alterado com sucesso para Normal"));
    // Split at the semicolons this gives five pieces. Each is trimmed and the three left blank are
    // dropped, so two reasons remain.
    EXPECT_EQ(motivosContingencia(" Sefaz fora ;; ;Sem internet;"), QStringList({"Sefaz fora", "Sem internet"}));
}

class PontoVendaModosTest : public test::PontoVendaTest {
protected:
    void SetUp() override
    {
        PontoVendaTest::SetUp();
        // The rows differ in one respect each, to show whom an update reaches: 73 has no
        // contingency date, 74 is OFFLINE, 75 is inactive and 81 belongs to company 8.
        prepara({QStringLiteral("INSERT INTO TRELM_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO,"
                                " TIPO_EMISSAO, CONTINGENCIA_DATA, CONTINGENCIA_MOTIVO) VALUES"
                                " (71, 7, 1, 'ONLINE', 9, TIMESTAMP '2026-12-17 10:00:00', 'Queda'),"
                                " (72, 7, 1, 'ONLINE', 9, TIMESTAMP '2026-12-17 10:00:00', 'Queda'),"
                                " (73, 7, 1, 'ONLINE', 9, NULL, NULL),"
                                " (74, 7, 1, 'OFFLINE', 9, NULL, NULL),"
                                " (75, 7, 0, 'ONLINE', 9, TIMESTAMP '2026-12-17 10:00:00', 'Inativo'),"
                                " (81, 8, 1, 'ONLINE', 9, TIMESTAMP '2026-12-17 10:00:00', 'Outra')"),
                 QStringLiteral("INSERT INTO TRELM_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM,"
                                " LOG_OPERACAO_VENDA) VALUES (500, 7, 71, 1, '<p>Venda aberta</p>')")});
    }
};

TEST_F(PontoVendaModosTest, TerminalSettingsGiveAddressCookieAndStatus)
{
    manager().responde("/ManagerAPIWeb/nfce/status", kNFCeStatus.toStdString());
    janela_->setarParametrosEDocNFCe(7, TTipoConexao::tcDBE, 0, TOrigemEnvio_Log::oePDV);
    EXPECT_EQ(janela_->ServerURL(), QStringLiteral("http://127.0.0.1:%1").arg(manager().port()));

    QTextEdit fita;
    const TStatusNFCe status = janela_->ConsultarStatusNFCe(&fita);
    EXPECT_EQ(status.Modo, 1);
    // Built from the company's CGC, stripped to its digits, and the EDOC_ columns that prepara()
    // fills.
    EXPECT_EQ(manager().ultima("/nfce/status").cookie,
              "ManagerAPIWeb=cnpj=11222333000181&grupo=loja7&usuario=caixa&senha=pdv-s3nha;");
    EXPECT_TRUE(fita.toPlainText().startsWith("   Consultando Status do Serviço...")) << fita.toPlainText().toStdString();
    EXPECT_TRUE(fita.toPlainText().contains("AMBIENTE=Homologacao"));

    // A blank host is refused and the previous connection stays.
    sessao().execute("UPDATE TRELM_PDV.PARAMETROS SET EDOC_HOST = '   ' WHERE CODIGO_EMPRESA = 7");
    try {
        // Three spaces must count as blank. The refusal has to come before the window's connection
        // is changed, which the address check after the catch confirms.
        janela_->setarParametrosEDocNFCe(7, TTipoConexao::tcDBE, 72, TOrigemEnvio_Log::oeThreadEnvio);
        ADD_FAILURE() << "blank host accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Atenção! Host não configurado!");
    }
    EXPECT_EQ(janela_->ServerURL(), QStringLiteral("http://127.0.0.1:%1").arg(manager().port()));

    // The module's own NF-e settings (tcBDE) of the demo company.
    janela_->setarParametrosEDocNFCe(1, TTipoConexao::tcBDE, 0, TOrigemEnvio_Log::oePDV);
    // From here the settings come from another source and company, which the group in the cookie
    // shows: grupo1 instead of loja7.
    manager().responde("/ManagerAPIWeb/nfe/status", kNFeStatus.toStdString());
    EXPECT_EQ(janela_->ConsultarStatusNFe(nullptr).Modo, 4);
    // Gives the manager's text as it came, where ConsultarStatusNFe() gives the fields read from
    // it.
    EXPECT_EQ(janela_->ConsultarStatusNFeParametros(), kNFeStatus);
    EXPECT_NE(manager().ultima("/nfe/status").cookie.find("grupo=grupo1"), std::string::npos);

    manager().responde("/ManagerAPIWeb/nfe/status", "EspdManException: certificado ausente");
    // The error is raised by the window's method: lerStatusNFe() by itself turns an exception text
    // into empty fields and mode -1.
    EXPECT_THROW(janela_->ConsultarStatusNFe(nullptr), std::runtime_error);
}

TEST_F(PontoVendaModosTest, ManagerModesAskedAndFailuresShown)
{
    janela_->setarParametrosEDocNFCe(7, TTipoConexao::tcDBE, 71, TOrigemEnvio_Log::oePDV);
    // Type 2 still makes a request, with an empty mode. It stands between two types with other
    // modes, so if it were skipped the last request would show 10 and the check would fail.
    for (const auto& [tipo, modo] : std::vector<std::pair<const char*, const char*>>{{"9", "10"}, {"2", ""}, {"5", "FSDA"}}) {
        janela_->SetarModoManagerNFCe(QString::fromLatin1(tipo));
        const test::EdocRequest r = manager().ultima("/nfce/modo");
        EXPECT_EQ(r.params.at("modo"), modo) << tipo;
    }

    manager().responde("/ManagerAPIWeb/nfce/modo", "OK");
    EXPECT_TRUE(janela_->verificarManagerAtivoNFCe());
    // The manager counts as active by the content of its answer: this one arrives like the "OK"
    // above but holds an exception.
    manager().responde("/ManagerAPIWeb/nfce/modo", "EspdManNFCeException: parado");
    EXPECT_FALSE(janela_->verificarManagerAtivoNFCe());

    test::ScriptedDialogs d;
    d.ok("Modo de Emissão alterado com sucesso para Contingência FS-DA");
    janela_->AlterarModoNFeParametros("FS-DA");
    EXPECT_EQ(manager().ultima("/nfe/modo").params.at("Modo"), "FSDA");
    d.ok("Modo de Emissão alterado com sucesso para Normal");
    janela_->AlterarModoNFeParametros("Normal");
    janela_->AlterarModoNFeParametros(""); // nothing asked, nothing shown

    // Now the request itself fails with HTTP status 500, and the NF-e and NFC-e methods must show
    // the same message.
    manager().responde("/ManagerAPIWeb/nfe/modo", "falhou", 500);
    manager().responde("/ManagerAPIWeb/nfce/modo", "falhou", 500);
    d.ok("Problemas ao alterar Modo!");
    janela_->AlterarModoNFeParametros("SCAN");
    d.ok("Problemas ao alterar Modo!");
    janela_->SetarModoManagerNFCe("1");
    // No scripted dialog is left over, so every expected message was shown.
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(PontoVendaModosTest, EmissionTypeOfTheCompanysTerminalsAndItsLog)
{
    // Folds the terminals into one string, id:type:date:reason in order of id with "-" for null,
    // so a single comparison also shows the rows that must stay as they were.
    const QString datas = QStringLiteral(
        "SELECT STRING_AGG(SEQUENCIAL_PDV || ':' || TIPO_EMISSAO || ':' || COALESCE(TO_CHAR(CONTINGENCIA_DATA,"
        " 'DD/MM/YYYY HH24:MI:SS'), '-') || ':' || COALESCE(CONTINGENCIA_MOTIVO, '-'), ',' ORDER BY SEQUENCIAL_PDV)"
        " FROM TRELM_PDV.PDV WHERE CODIGO_EMPRESA IN (7, 8)");
    // Reaches the active terminals of company 7, OFFLINE ones included, so 71 to 74 change while
    // 75 and 81 keep type 9 and their old date.
    janela_->AtualizarTipoEmissaoPDVs("5", TTipoConexao::tcDBE, 7, "Sem internet",
                                      QDateTime(QDate(2026, 12, 18), QTime(8, 30, 15)));
    EXPECT_EQ(valor(datas).toString(),
              "71:5:18/12/2026 08:30:15:Sem internet,72:5:18/12/2026 08:30:15:Sem internet,"
              "73:5:18/12/2026 08:30:15:Sem internet,74:5:18/12/2026 08:30:15:Sem internet,"
              "75:9:17/12/2026 10:00:00:Inativo,81:9:17/12/2026 10:00:00:Outra");

    // 30/12/1899 at midnight is the zero of Delphi's TDateTime and stands for "no date": it must
    // be stored as null, not as a day in 1899.
    janela_->AtualizarTipoEmissaoPDVs("1", TTipoConexao::tcDBE, 7, "", QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TRELM_PDV.PDV WHERE CODIGO_EMPRESA = 7 AND ATIVO = 1"
                    " AND TIPO_EMISSAO = 1 AND CONTINGENCIA_DATA IS NULL")
                  .toInt(),
              4);
    // The two left are 75, inactive, and 81, of the other company; the four active terminals were
    // cleared.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TRELM_PDV.PDV WHERE CODIGO_EMPRESA IN (7, 8) AND CONTINGENCIA_DATA IS NOT NULL")
                  .toInt(),
              2);

    // The call above cleared this date. Giving terminal 72 one again lets the log show that a
    // terminal's own contingency date is used, as row 1 checks.
    sessao().execute("UPDATE TRELM_PDV.PDV SET CONTINGENCIA_DATA = TIMESTAMP '2026-12-18 07:00:00'"
                     " WHERE SEQUENCIAL_PDV = 72");
    const QString motivoLongo = QString(300, QLatin1Char('m'));
    // One call logs the company's active ONLINE terminals, not just the one named. OFFLINE 74 is
    // left out here, although the type update reached it.
    janela_->InserirLogTipoEmissao(73, 9, 15, 7, "Sefaz fora do ar", "caixa1", "OFFLINE", TTipoConexao::tcDBE);
    janela_->InserirLogTipoEmissao(71, 1, 15, 7, motivoLongo, "caixa1", "", TTipoConexao::tcDBE);
    const db::Result log = sessao().execute(
        "SELECT SEQUENCIAL_PDV, MOTIVO, TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA,"
        " TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') DATA, ID_PDV_LOG_TIPO_EMISSAO"
        " FROM TRELM_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV > 70 ORDER BY ID_PDV_LOG_TIPO_EMISSAO");
    // Two calls by three terminals (71, 72, 73). Ordered by id, rows 0 to 2 come from the first
    // call and 3 to 5 from the second.
    ASSERT_EQ(log.rowCount(), 6);
    // The terminal that made the change, 73, gets the plain reason in row 2; the others get it
    // behind a prefix naming that terminal.
    EXPECT_EQ(log.value(0, "MOTIVO").toString(), "Tipo Emissão Alterado pelo PDV:  73 Motivo: Sefaz fora do ar");
    EXPECT_EQ(log.value(0, "SEQUENCIAL_PDV").toInt(), 71);
    EXPECT_EQ(log.value(1, "SEQUENCIAL_PDV").toInt(), 72);
    EXPECT_EQ(log.value(1, "DATA").toString(), "18/12/2026 07:00");
    EXPECT_EQ(log.value(2, "SEQUENCIAL_PDV").toInt(), 73);
    EXPECT_EQ(log.value(2, "MOTIVO").toString(), "Sefaz fora do ar");
    EXPECT_EQ(log.value(2, "USUARIO").toString(), "caixa1");
    EXPECT_EQ(log.value(2, "ID_USUARIO").toInt(), 15);
    EXPECT_EQ(log.value(2, "CONTINGENCIA_FORMA").toString(), "OFFLINE");
    // The 300 letters are cut to 256. In row 4 the prefix counts towards the same limit, so less
    // of the reason is kept there.
    EXPECT_EQ(log.value(3, "MOTIVO").toString(), motivoLongo.left(256));
    EXPECT_EQ(log.value(4, "MOTIVO").toString().size(), 256);
    EXPECT_TRUE(log.value(4, "MOTIVO").toString().startsWith("Tipo Emissão Alterado pelo PDV:  71 Motivo: mmm"));
    // The ids must rise strictly within a call and from one call to the next, as the row order
    // used above depends on them.
    for (int i = 1; i < log.rowCount(); ++i)
        EXPECT_GT(log.value(i, "ID_PDV_LOG_TIPO_EMISSAO").toLongLong(), log.value(i - 1, "ID_PDV_LOG_TIPO_EMISSAO").toLongLong());
}

TEST_F(PontoVendaModosTest, ReasonsAndReceiptLogByOrigin)
{
    janela_->setarParametrosEDocNFCe(7, TTipoConexao::tcDBE, 71, TOrigemEnvio_Log::oeGerenciadoreDOC);
    QComboBox combo;
    janela_->CarregarMotivosContingenciaNFCe(&combo);
    // Loading again adds to the list instead of replacing it: the two reasons of the company,
    // loaded twice, make four items.
    janela_->CarregarMotivosContingenciaNFCe(&combo);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(1), "Internet indisponível");
    EXPECT_EQ(combo.itemText(2), "Sefaz fora do ar");
    // No reason is chosen beforehand, so the user has to pick one.
    EXPECT_EQ(combo.currentIndex(), -1);

    const QString guardado = "SELECT LOG_OPERACAO_VENDA FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = 500";
    QTextEdit fita;
    janela_->RegistrarLogNFCe("Enviando NFC-e...", &fita, 500);
    EXPECT_EQ(valor(guardado).toString(), "<p>Venda aberta</p>"); // the manager's window keeps it until "Gravar"
    EXPECT_EQ(fita.toPlainText(), "   Enviando NFC-e...");
    // "Gravar" is an order and not a line of the log: it adds the control's text after what the
    // receipt already holds, and the word itself shows up in neither place.
    janela_->RegistrarLogNFCe("Gravar", &fita, 500);
    QTextEdit lido;
    // The column holds HTML, so it is read back through a text control to compare the plain lines.
    lido.setHtml(valor(guardado).toString());
    EXPECT_EQ(lido.toPlainText(), "Venda aberta\n   Enviando NFC-e...");
    EXPECT_EQ(fita.toPlainText(), "   Enviando NFC-e...");

    // The terminal writes each line: the control's text, or the bare line without a control.
    janela_->setarParametrosEDocNFCe(7, TTipoConexao::tcDBE, 71, TOrigemEnvio_Log::oePDV);
    janela_->RegistrarLogNFCe("Autorizada", nullptr, 500);
    // Without a control the line goes to LOG_OPERACAO_ENVIO; the sales log read at the end is
    // still as "Gravar" left it.
    EXPECT_EQ(valor("SELECT LOG_OPERACAO_ENVIO FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = 500").toString(), "Autorizada");
    janela_->RegistrarLogNFCe("Consultando", &fita, 0); // id 0: the control only
    lido.setHtml(valor(guardado).toString());
    EXPECT_EQ(lido.toPlainText(), "Venda aberta\n   Enviando NFC-e...");
}

} // namespace
