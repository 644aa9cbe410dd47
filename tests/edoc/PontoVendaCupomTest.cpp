// A point-of-sale receipt at the manager: the consult line and the registrations in contingency
// read, and against the fake manager the consult, resolve, cancellation, voiding and e-mail with
// the receipt's situation kept in the database of a second session (the terminal's own).

#include "edoc/RetornoNFCe.h"
#include "edoc/U_eDoc.h"
#include "platform/Settings.h"
#include "platform/db/Session.h"
#include "tests/edoc/PontoVendaFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace trelm;
using namespace trelm::edoc;

namespace {

// The 44 digits follow the layout of the NF-e access key, so digits 7 to 20 hold the issuer's
// CNPJ, 11222333000181. The cancellation test expects that same CNPJ in the posted form, so change
// both together.
const QString kChave = QStringLiteral("50261211222333000181650010000000071000000071");

// Builds the manager's answer as 13 fields joined by "|", which the reader takes by position. Only
// the code, reason, situation and cancellation protocol vary. Without a protocol, field 12 stays
// empty but present, so the XML is still field 13. An argument must not contain "|", or every
// later field shifts.
std::string linhaConsulta(const QString& cstat, const QString& motivo, const QString& situacao,
                          const QString& protCanc = {})
{
    return QStringList({"150260000000071", kChave, cstat, motivo, situacao, "N", "", "18/12/2026 09:00:00",
                        "18/12/2026 08:00:00", "71", "1", protCanc, "<![CDATA[<nfeProc/>]]>"})
        .join('|')
        .toStdString();
}

TEST(PontoVendaRetorno, ConsultLineSituations)
{
    struct Caso {
        const char* situacao;
        const char* motivo;
        const char* letra;
    };
    // The situation word gives the letter, but the reason can override it: REJEITADA is D, yet
    // becomes P when the text speaks of a duplicate or of a note already authorised. An empty
    // situation with the reason "null" is P, while AUTORIZADA with "null" stays A. A word without
    // a letter, such as REGISTRADA, comes back unchanged. The first entry spells out Caso because
    // the list takes its element type from it.
    for (const Caso& c : {Caso{"AUTORIZADA", "Autorizado o uso", "A"}, {"CANCELADA", "Cancelamento", "C"},
                          {"DENEGADA", "Uso denegado", "G"}, {"REJEITADA", "Rejeicao: CNPJ", "D"},
                          {"INUTILIZADA", "Inutilizada", "D"}, {"REJEITADA", "Rejeicao: Duplicidade de NF-e", "P"},
                          {"REJEITADA", "Existe NFe ja autorizado", "P"}, {"", "null", "P"},
                          {"AUTORIZADA", "null", "A"}, {"REGISTRADA", "Registrada", "REGISTRADA"}}) {
        const TRetornoManager r = lerConsultaNFCe(QString::fromStdString(linhaConsulta(
                                                      "100", QString::fromUtf8(c.motivo), QString::fromUtf8(c.situacao))),
                                                  "|", 7);
        EXPECT_EQ(r.situacao, QString::fromUtf8(c.letra)) << c.situacao << " " << c.motivo;
    }
    // The 7 passed in is the caller's document number and must come back as id_documento; it is
    // not in the line. The two dates differ by an hour so that the checks prove the authorisation
    // date comes from field 9 and not field 8.
    const TRetornoManager r = lerConsultaNFCe(QString::fromStdString(linhaConsulta("100", "ok", "AUTORIZADA", "135")), "|", 7);
    EXPECT_EQ(r.chaveAcesso, kChave);
    EXPECT_EQ(r.digitoChaveAcesso, "1");
    EXPECT_EQ(r.dataAutorizacao, "18/12/2026 08:00:00");
    EXPECT_EQ(r.protocoloCancelamento, "135");
    EXPECT_EQ(removerCDATA(r.xmlDestinatario), "<nfeProc/>");
    EXPECT_EQ(r.id_documento, 7);
}

TEST(PontoVendaRetorno, ContingencyRegistrationsAndVoidingRefusals)
{
    // For an NFC-e on FS-DA, the message must carry both REGISTRADA and the code 999. The return
    // code is then filled from it, and the description names the form of contingency.
    TRetornoManager r;
    r.situacao = "REGISTRADA";
    ASSERT_TRUE(aplicaRegistroContingenciaNFCe(r, "FS-DA", "nota REGISTRADA cStat 999", TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(r.codigoRetorno, "999");
    EXPECT_EQ(r.descricaoRetorno, "NFCe emitida em Contingência FS-DA");

    // The result is reset before each case because the function looks at the situation already
    // there. Starting empty, an OFFLINE registration yields R, described as still being typed.
    r = {};
    ASSERT_TRUE(aplicaRegistroContingenciaNFCe(r, "OFFLINE", "Registrada", TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(r.situacao, "R");
    EXPECT_EQ(r.descricaoSituacao, "Em Digitação");

    // With the NFe type and the spelling FSDA, an arbitrary message is enough: no REGISTRADA or
    // 999 is needed, the situation becomes P and the description says NFe instead of NFCe.
    r = {};
    ASSERT_TRUE(aplicaRegistroContingenciaNFCe(r, "FSDA", "qualquer", TTipoEnvioNFCe::TeNFE));
    EXPECT_EQ(r.situacao, "P");
    EXPECT_EQ(r.descricaoRetorno, "NFe emitida em Contingência FSDA");
    // A situation that is already filled is kept, so REGISTRADA is not replaced by the R that an
    // empty one receives.
    r = {};
    r.situacao = "REGISTRADA";
    aplicaRegistroContingenciaNFCe(r, "Contingencia Offline", "", TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(r.situacao, "REGISTRADA");

    // Each call lacks one condition: the first has no 999 in the message, the second has it but
    // the form of emission is Normal. Both use the same result, so the empty description at the
    // end shows that neither refusal wrote to it.
    r = {};
    EXPECT_FALSE(aplicaRegistroContingenciaNFCe(r, "FS-DA", "REGISTRADA sem codigo", TTipoEnvioNFCe::teNFCE));
    EXPECT_FALSE(aplicaRegistroContingenciaNFCe(r, "Normal", "REGISTRADA 999", TTipoEnvioNFCe::teNFCE));
    EXPECT_TRUE(r.descricaoRetorno.isEmpty());

    // Code 150 alone selects the fixed text for an authorisation given after the deadline.
    r.codigoRetorno = "150";
    descreveAutorizacaoNFCe(r, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da NFCe, Autorização Fora Do Prazo");

    // The last argument decides whether a refusal is raised as ErroManager or merely returned.
    // Code 102 does not by itself make a reply a success: the first line carries it and is still
    // refused.
    for (const char* recusa : {"1|102|Inutilizacao de numero homologado", "x|y|Rejeição: serie", "x|y|EXCEPTION"}) {
        EXPECT_THROW(lerInutilizacaoNFCe(QString::fromUtf8(recusa), "|", true), ErroManager) << recusa;
        EXPECT_NO_THROW(lerInutilizacaoNFCe(QString::fromUtf8(recusa), "|", false)) << recusa;
    }
    const TRetornoManager ok = lerInutilizacaoNFCe("1502600001|102|Inutilizacao homologada", "|", false);
    EXPECT_EQ(ok.protocolo, "1502600001");
    EXPECT_EQ(ok.descricaoRetorno, "Inutilizacao homologada");
}

// Gives each test one pending receipt, number 71, of company 7 at till 71, with the window already
// set to that company and till. Tests that need another situation update the row first.
class PontoVendaCupomTest : public test::PontoVendaTest {
protected:
    void SetUp() override
    {
        PontoVendaTest::SetUp();
        prepara({QStringLiteral("INSERT INTO TRELM_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO) VALUES (71, 7, 1)"),
                 QStringLiteral("INSERT INTO TRELM_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM,"
                                " SITUACAO, CHAVE_ACESSO, CRIACAO_DATA, RESOLVER_CONTINGENCIA_OFFLINE) VALUES"
                                " (71, 7, 71, 71, 'P', '%1', TIMESTAMP '2026-12-18 07:00:00', 1)")
                     .arg(kChave)});
        janela_->setarParametrosEDocNFCe(7, TTipoConexao::tcDBE, 71, TOrigemEnvio_Log::oePDV);
    }

    // Queries the row again on each call, so the checks see what was stored and not what the
    // window holds in memory.
    QString situacao() { return sessao().execute("SELECT SITUACAO FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = 71").value(0, 0).toString(); }
    // Searches the requests recorded by the fake manager, not just the last one. The check that
    // nothing was discarded must therefore come before the step that does discard.
    bool descartou()
    {
        for (const auto& r : manager().requisicoes())
            if (r.path == "/ManagerAPIWeb/nfce/descarta")
                return true;
        return false;
    }
};

TEST_F(PontoVendaCupomTest, ConsultAndResolve)
{
    // The manager's own wording differs from the expected description on purpose: code 150 must
    // replace it with the fixed text.
    manager().responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta("150", "Autorizado fora do prazo", "AUTORIZADA"));
    QTextEdit fita;
    const TRetornoManager r = janela_->ConsultarNFCe(71, kChave, &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da NFCe, Autorização Fora Do Prazo");
    EXPECT_EQ(r.descricaoSituacao, "Autorizada");
    EXPECT_EQ(manager().ultima("/nfce/consulta").params.at("Filtro"), "chave=" + kChave.toStdString());
    EXPECT_TRUE(fita.toPlainText().contains("Autorização Fora Do Prazo"));

    // Not in processing at the manager: nothing is resolved.
    EXPECT_TRUE(janela_->ResolverNFCe(71, kChave, &fita, TTipoEnvioNFCe::teNFCE).isEmpty());
    // The manager answered AUTORIZADA, yet the row stays P: on this path ResolverNFCe returns an
    // empty result and leaves the situation alone.
    EXPECT_EQ(situacao(), "P");

    // A manager in stand-by: the receipt goes back to typing but stays at the manager.
    manager().responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta("105", "Lote em processamento", "RECEBIDA"));
    // An error reply has three parts: the word Exception, the class name and the message. The
    // class name separates stand-by from other failures, which is what exceptionStandBy reports to
    // the caller.
    manager().responde("/ManagerAPIWeb/nfce/resolve", "Exception|EspdManNFCeStandByException|Manager em stand-by");
    janela_->ResolverNFCe(71, kChave, &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(janela_->exceptionStandBy);
    EXPECT_FALSE(descartou());
    EXPECT_EQ(situacao(), "D");

    // Any other failure discards it as well.
    manager().responde("/ManagerAPIWeb/nfce/resolve", "Exception|EspdManNFCeException|Falha qualquer");
    manager().responde("/ManagerAPIWeb/nfce/descarta", "OK");
    janela_->ResolverNFCe(71, kChave, &fita, TTipoEnvioNFCe::teNFCE);
    // The flag was true after the previous call, so this also shows that it does not stick from
    // one resolve to the next.
    EXPECT_FALSE(janela_->exceptionStandBy);
    EXPECT_TRUE(descartou());
    EXPECT_EQ(situacao(), "D");

    // Resolved: the manager's new situation is applied.
    manager().esquece("/ManagerAPIWeb/nfce/resolve");
    manager().responde("/ManagerAPIWeb/nfce/resolve", "Resolvida com sucesso");
    // The failures above left the receipt at D, so it is put back to P. The consult now answers P
    // as well, and a receipt ending at D would mean the failure path had run.
    sessao().execute("UPDATE TRELM_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 71");
    manager().responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta("100", "Autorizado o uso", "P"));
    janela_->ResolverNFCe(71, kChave, &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(situacao(), "P");

    // A rejection for a late emission time clears the mark that SetUp set to 1.
    janela_->TratarRejeicaoManagerNFCe("Rejeicao: Data-Hora de Emissao atrasada", 71);
    EXPECT_EQ(sessao().execute("SELECT RESOLVER_CONTINGENCIA_OFFLINE FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = 71").value(0, 0).toInt(), 0);
}

// A discard writes on the receipt it names: without a log control its last line in
// LOG_OPERACAO_ENVIO, with one the control's text in LOG_OPERACAO_VENDA.
TEST_F(PontoVendaCupomTest, ADiscardLogsOnItsOwnReceipt)
{
    manager().responde("/ManagerAPIWeb/nfce/descarta", "NFCe descartada");
    janela_->DescartarNFCe(71, kChave, nullptr, TTipoEnvioNFCe::teNFCE);
    // With no log control, only the closing line is stored, a rule of 40 dashes.
    EXPECT_EQ(valor("SELECT LOG_OPERACAO_ENVIO FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = 71").toString(), QString(40, '-'));

    QTextEdit fita;
    janela_->DescartarNFCe(71, kChave, &fita, TTipoEnvioNFCe::teNFCE);
    // The log is stored as HTML, so it is loaded into a second control and compared as plain text,
    // free of markup.
    QTextEdit guardado;
    guardado.setHtml(valor("SELECT LOG_OPERACAO_VENDA FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = 71").toString());
    const QString texto = guardado.toPlainText();
    EXPECT_TRUE(texto.contains("Descartando NFCe...") && texto.contains("NFCe descartada")) << texto.toStdString();
}

TEST_F(PontoVendaCupomTest, CancellationKeptOnlyWhenTheManagerConfirms)
{
    // SetUp leaves the receipt at P, and cancelling requires A.
    sessao().execute("UPDATE TRELM_PDV.CUPOM SET SITUACAO = 'A' WHERE ID_CUPOM = 71");
    // Holds the messages the window is expected to show, in order; the check at the end that none
    // remain proves that each one appeared.
    test::ScriptedDialogs d;

    // A till closed after the sale: refused, the receipt stays authorised.
    sessao().execute("INSERT INTO TRELM_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO)"
                     " VALUES (1, 71, TIMESTAMP '2026-12-18 18:00:00')");
    d.ok("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.");
    janela_->CancelarNFCe(71, kChave, "Cliente desistiu", nullptr, "caixa1", TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(situacao(), "A");
    // The closing is removed so that the next cancellations get past the till check and reach the
    // manager.
    sessao().execute("DELETE FROM TRELM_PDV.FECHAMENTO");

    // Not confirmed by the consult: rolled back.
    manager().responde("/ManagerAPIWeb/nfce/cancela", "|573|Rejeicao: Duplicidade de evento");
    // The consult has the last word: while it still says AUTORIZADA, the receipt must remain A.
    manager().responde("/ManagerAPIWeb/nfce/consulta", linhaConsulta("100", "Autorizado o uso", "AUTORIZADA"));
    janela_->CancelarNFCe(71, kChave, "Cliente desistiu", nullptr, "caixa1", TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(situacao(), "A");

    // Confirmed: cancelled with the protocol; the justification travels as one field.
    manager().responde("/ManagerAPIWeb/nfce/cancela", "135260000000099|135|Evento registrado");
    manager().responde("/ManagerAPIWeb/nfce/consulta",
                       linhaConsulta("135", "Evento registrado", "CANCELADA", "135260000000099"));
    QTextEdit fita;
    janela_->CancelarNFCe(71, kChave, "Cliente & filho desistiram", &fita, "caixa1", TTipoEnvioNFCe::teNFCE);
    // The "&" in the reason would split a form body if sent unencoded, so finding the whole
    // sentence in one field proves the encoding.
    const test::EdocRequest pedido = manager().ultima("/nfce/cancela");
    EXPECT_EQ(pedido.form.at("Justificativa"), "Cliente & filho desistiram");
    EXPECT_EQ(pedido.form.at("ChaveNota"), kChave.toStdString());
    EXPECT_EQ(pedido.form.at("CNPJ"), "11222333000181");
    EXPECT_EQ(pedido.form.at("Grupo"), "loja7");
    const db::Result c = sessao().execute("SELECT SITUACAO, CANCELAMENTO_MOTIVO, CANCELAMENTO_USER, CANCELAMENTO_PROTOCOLO,"
                                          " SITUACAO_WS_OFFLINE FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = 71");
    EXPECT_EQ(c.value(0, 0).toString(), "C");
    EXPECT_EQ(c.value(0, 1).toString(), "Cliente & filho desistiram");
    EXPECT_EQ(c.value(0, 2).toString(), "caixa1");
    EXPECT_EQ(c.value(0, 3).toString(), "135260000000099");
    EXPECT_EQ(c.value(0, 4).toString(), "P");
    EXPECT_TRUE(fita.toPlainText().contains("Evento Registrado e Vinculado a NFCe!"));

    // Only an authorised receipt can be cancelled.
    d.ok("Somente é permitido cancelar uma nota fiscal de consumidor eletrônica");
    // The receipt is now C from the step above, so this attempt ends in the dialog.
    janela_->CancelarNFCe(71, kChave, "De novo", nullptr, "caixa1", TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(PontoVendaCupomTest, VoidingAndEmail)
{
    manager().responde("/ManagerAPIWeb/nfce/inutiliza", "|102|Inutilizacao de numero homologado");
    // A try block is used because the message matters too: it must be the third field alone,
    // without the code. ADD_FAILURE marks the test as failed if nothing is thrown.
    try {
        janela_->InutilizarNFCe("1", "10", "12", "Falha & salto", true, TTipoEnvioNFCe::teNFCE);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Inutilizacao de numero homologado");
    }
    const test::EdocRequest pedido = manager().ultima("/nfce/inutiliza");
    EXPECT_EQ(pedido.form.at("Justificativa"), "Falha & salto");
    EXPECT_EQ(pedido.form.at("NFIni"), "10");
    EXPECT_EQ(pedido.form.at("Ano").size(), 2u);

    manager().responde("/ManagerAPIWeb/nfce/email", "Exception|EspdManException|Servidor de e-mail fora");
    QTextEdit fita;
    // A failed e-mail does not throw; the error goes to the log. Its red colour is looked for in
    // the HTML, since plain text drops it.
    janela_->EnviarEmailNFCe(71, "cliente@exemplo.com", kChave, &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_FALSE(fita.toPlainText().contains("E-mail enviado para:"));
    EXPECT_TRUE(fita.toPlainText().contains("Servidor de e-mail fora"));
    EXPECT_NE(fita.toHtml().indexOf("#ff0000"), -1);

    manager().responde("/ManagerAPIWeb/nfce/email", "OK");
    // The log still holds the earlier failure, but the confirmation was shown to be absent then,
    // so finding it now proves this sending wrote it.
    janela_->EnviarEmailNFCe(71, "cliente@exemplo.com", kChave, &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(fita.toPlainText().contains("   E-mail enviado para: cliente@exemplo.com"));
}

TEST_F(PontoVendaCupomTest, CFeThroughTheSAT)
{
    auto& ajustes = platform::Settings::instance();
    ajustes.setOverride("TRELM_SAT_CNPJ", "11222333000181");
    ajustes.setOverride("TRELM_SAT_GRUPO", "loja7");
    ajustes.setOverride("TRELM_SAT_USUARIO", "caixa");
    ajustes.setOverride("TRELM_SAT_SENHA", "s3nha-sat");
    sessao().execute(QStringLiteral("UPDATE TRELM_PDV.PARAMETROS SET SAT_DELIMITADOR = '|',"
                                    " CNPJ_SOFTWARE_HOUSE = '99888777000166' WHERE CODIGO_EMPRESA = 7"));
    // The SAT address points to the fake manager's own port, so the SAT requests below are
    // answered by the same scripted replies.
    sessao().execute(QStringLiteral("UPDATE TRELM_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_PORTA = '%1', SAT_SERIE = '900001',"
                                    " SAT_VERSAO = '0.07', SAT_ID_MODELO_DOCUMENTO = 59, SAT_SIGN_AC = 'ASSINATURA'"
                                    " WHERE SEQUENCIAL_PDV = 71")
                         .arg(manager().port()));
    sessao().execute("UPDATE TRELM_PDV.CUPOM SET CPF = '00000000000', SITUACAO = 'A' WHERE ID_CUPOM = 71");
    const std::string consulta = "/ManagerAPIWeb/nfce/consultaoffline";
    QTextEdit fita;

    // Cancelled at the SAT: brought in step, true.
    manager().responde(consulta, kChave.toStdString() + "|x|07000|y|2026-12-18|09:00:00|71|a|b|Cancelado");
    // The receipt starts at A and the reply ends in Cancelado, so the change to C comes from the
    // SAT's answer and not from a new sending.
    EXPECT_TRUE(janela_->ReenviarCFe(71, &fita, TFormaEmissao{}, "caixa1", TTipoEnvioNFCe::TeCFE));
    EXPECT_EQ(situacao(), "C");

    // Only an authorised CF-e is cancelled.
    test::ScriptedDialogs d;
    d.ok("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!");
    janela_->CancelarCFe(71, kChave, "Desistiu", &fita, "caixa1", TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(situacao(), "C");

    // Authorised and cancelled at the SAT: the receipt follows, with date, reason and user.
    sessao().execute("UPDATE TRELM_PDV.CUPOM SET SITUACAO = 'A' WHERE ID_CUPOM = 71");
    // A SAT cancellation uses the same path as the NFC-e one, but its reply carries 07000 as the
    // code.
    manager().responde("/ManagerAPIWeb/nfce/cancela", "P2|07000|Cancelado");
    janela_->CancelarCFe(71, kChave, "Desistiu", &fita, "caixa1", TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(situacao(), "C");
    EXPECT_EQ(sessao().execute("SELECT CANCELAMENTO_USER FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = 71").value(0, 0).toString(),
              "caixa1");

    // Unknown to the SAT while in processing: sent again (the SAT refuses here), left in processing.
    sessao().execute("UPDATE TRELM_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 71");
    manager().responde(consulta, "Nenhum registro foi encontrado");
    manager().responde("/ManagerAPIWeb/nfce/envia", "Exception|ESatDesligado|SAT desligado");
    // Emptied so that the start and end lines checked next can only come from this sending. The
    // end line is expected even though the SAT refuses.
    fita.clear();
    EXPECT_FALSE(janela_->ReenviarCFe(71, &fita, TFormaEmissao{}, "caixa1", TTipoEnvioNFCe::TeCFE));
    EXPECT_TRUE(fita.toPlainText().contains("Início do Envio da CFe ao SAT"));
    EXPECT_TRUE(fita.toPlainText().contains("Término do Envio da CFe ao SAT"));
    EXPECT_EQ(situacao(), "P");
}

} // namespace
