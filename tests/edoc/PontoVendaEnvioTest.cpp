// Sending a point-of-sale receipt as an NFC-e or as an NF-e through the fake manager, in normal
// and contingency modes, and resending a pending one: what is posted, the receipt's situation in
// the terminal's database, the first print, and whether the receipt counts as issued.

#include "edoc/U_eDoc.h"
#include "framework/trelm/Sistema.h"
#include "platform/report/Xlsx.h"
#include "tests/edoc/PontoVendaFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QTextEdit>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::edoc;

namespace {

const QString kChave = QStringLiteral("50261211222333000181650010000000071000000071");
// The same receipt keyed before in offline contingency (emission type 9 in the key).
const QString kChaveOffline = QStringLiteral("50261211222333000181650010000000079000000071");

TFormaEmissao forma(int codigo, const char* descricao, const char* motivo = "Sefaz fora do ar")
{
    TFormaEmissao f;
    f.codigo = codigo;
    f.descricao = QString::fromUtf8(descricao);
    f.MotivoContingencia = QString::fromUtf8(motivo);
    return f;
}

class PontoVendaEnvioTest : public test::PontoVendaTest {
protected:
    void SetUp() override
    {
        PontoVendaTest::SetUp();
        prepara({QStringLiteral("INSERT INTO TRELM_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO) VALUES (71, 7, 1)"),
                 QStringLiteral("INSERT INTO TRELM_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM,"
                                " SITUACAO, CHAVE_ACESSO, CRIACAO_DATA, TIPO_EMISSAO_NFCE, SITUACAO_CUPOM_IGNORADO)"
                                " VALUES (71, 7, 71, 71, 'D', '%1', TIMESTAMP '2026-12-18 07:00:00', 1, 'N')")
                     .arg(kChave)});
        sessao().execute("UPDATE TRELM_PDV.PARAMETROS SET VERSAO_XML_NFCE = '4.00', VERSAO_XML = '4.00'");
        janela_->setarParametrosEDocNFCe(7, TTipoConexao::tcDBE, 71, TOrigemEnvio_Log::oePDV);
        anterior_ = SubstituiExecutorPrograma([this](const QString&, const QStringList& args) {
            impressos << args.last();
            return true;
        });
    }
    void TearDown() override
    {
        SubstituiExecutorPrograma(anterior_);
        PontoVendaTest::TearDown();
    }

    QString campo(const char* coluna)
    {
        return sessao()
            .execute(QStringLiteral("SELECT %1 FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = 71").arg(QLatin1String(coluna)))
            .value(0, 0)
            .toString();
    }
    void situacao(const char* s, const QString& chave = kChave)
    {
        sessao().execute(QStringLiteral("UPDATE TRELM_PDV.CUPOM SET SITUACAO = '%1', CHAVE_ACESSO = '%2' WHERE ID_CUPOM = 71")
                             .arg(QLatin1String(s), chave));
    }
    int enviados(const std::string& caminho)
    {
        int n = 0;
        for (const auto& r : manager().requisicoes())
            n += r.path == caminho;
        return n;
    }
    // The TX2 posted last, line by line.
    QStringList tx2()
    {
        return QString::fromStdString(manager().ultima("/envia").form.at("arquivo")).split(QStringLiteral("\r\n"));
    }
    // The manager's answer to the next send of the receipt.
    void proximaResposta(const char* situacaoManager, const char* cstat, const char* motivo)
    {
        test::EdocDocumento d = test::FakeEdocManager::autorizada(kChave.toStdString());
        d.situacao = situacaoManager;
        d.cstat = cstat;
        d.xmotivo = motivo;
        manager().enfileira(d);
    }

    QStringList impressos;
    ExecutorPrograma anterior_;
};

TEST_F(PontoVendaEnvioTest, RefusedSendsTouchNothing)
{
    test::ScriptedDialogs d;
    situacao("P");
    d.ok("Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso tenha NFCe em "
         "Processamento.");
    EXPECT_FALSE(janela_->EnviarNFCe(71, nullptr, forma(1, "Normal"), TTipoEnvioNFCe::teNFCE));

    situacao("D");
    d.ok("Atenção! Informe o motivo da Contingência para prosseguir! ");
    EXPECT_FALSE(janela_->EnviarNFCe(71, nullptr, forma(9, "OFFLINE", "   "), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(enviados("/ManagerAPIWeb/nfce/envia"), 0);
    EXPECT_EQ(campo("SITUACAO"), "D");

    // Numbering done by the manager itself: nothing posted, not issued.
    manager().configuracao = "ModoOperacao=Normal\r\nNumeroAutomatico=1\r\n";
    QTextEdit fita;
    EXPECT_FALSE(janela_->EnviarNFCe(71, &fita, forma(1, "Normal"), TTipoEnvioNFCe::teNFCE));
    EXPECT_TRUE(fita.toPlainText().contains("O ducumento NFC-e está com numeração"));
    EXPECT_EQ(enviados("/ManagerAPIWeb/nfce/envia"), 0);
    EXPECT_EQ(campo("SITUACAO"), "D");
}

TEST_F(PontoVendaEnvioTest, NormalSendAuthorisedAsNFCeAndAsNFe)
{
    sessao().execute("UPDATE TRELM_PDV.CUPOM SET TIPO_EMISSAO_NFCE = 9 WHERE ID_CUPOM = 71");
    QTextEdit fita;
    EXPECT_TRUE(janela_->EnviarNFCe(71, &fita, forma(1, "Normal"), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(campo("SITUACAO"), "A");
    EXPECT_EQ(campo("TIPO_EMISSAO_NFCE"), "1");
    EXPECT_EQ(campo("NUMERO_PROTOCOLO"), "150260000000071");
    EXPECT_TRUE(campo("XML_SEFAZ").startsWith("<nfeProc"));
    const QStringList enviado = tx2();
    EXPECT_EQ(enviado.value(0), "Formato=tx2");
    EXPECT_TRUE(enviado.value(1).startsWith("NumLote=")) << enviado.value(1).toStdString();
    EXPECT_EQ(enviado.value(2), "INCLUIR");
    EXPECT_TRUE(enviado.contains("ID_A03=NFCE" + kChave));
    EXPECT_EQ(enviado.last(), "SALVAR");
    EXPECT_EQ(campo("TXT2"), enviado.join("\r\n"));
    const test::EdocRequest consulta = manager().ultima("/consulta");
    EXPECT_EQ(consulta.path, "/ManagerAPIWeb/nfce/consulta");
    EXPECT_EQ(consulta.params.at("Filtro"), "chave=" + kChave.toStdString());
    EXPECT_EQ(consulta.params.at("Visao"), "TspdNFCe");
    EXPECT_TRUE(fita.toPlainText().contains("Início do Envio da NFCe a SEFAZ"));
    EXPECT_TRUE(fita.toPlainText().contains("   Autorizado o uso da NFCe"));
    EXPECT_TRUE(fita.toPlainText().contains("Término do Envio da NFCe a SEFAZ"));
    EXPECT_NE(campo("LOG_OPERACAO_VENDA").indexOf("Autorizado o uso da NFCe"), -1);

    // The same receipt as an NF-e: its own paths, view and batch sequence; the first print opens
    // the document's PDF.
    QStringList abertos;
    report::setDesktopOpener([&](const QString& p) {
        abertos << p;
        return true;
    });
    manager().responde("/ManagerAPIWeb/nfe/imprime", manager().serveArquivo("nfe.pdf", "%PDF-1.4 nfe"));
    situacao("D");
    manager().enfileira(test::FakeEdocManager::autorizada(kChave.toStdString()));
    fita.clear();
    EXPECT_TRUE(janela_->EnviarNFCe(71, &fita, forma(1, "Normal"), TTipoEnvioNFCe::TeNFE));
    EXPECT_EQ(campo("SITUACAO"), "A");
    EXPECT_TRUE(tx2().contains("ID_A03=NFE" + kChave));
    EXPECT_EQ(manager().ultima("/envia").path, "/ManagerAPIWeb/nfe/envia");
    EXPECT_EQ(manager().ultima("/consulta").params.at("Visao"), "TspdNFe");
    EXPECT_TRUE(fita.toPlainText().contains("   Autorizado o uso da NFe"));
    EXPECT_EQ(abertos.size(), 1);
    report::setDesktopOpener({});
}

TEST_F(PontoVendaEnvioTest, ContingencySends)
{
    // Keyed before in offline contingency and now sent in another mode: the manager is told to
    // leave the key's mode alone. Sent again in offline contingency it is not.
    situacao("D", kChaveOffline);
    manager().enfileira(test::FakeEdocManager::autorizada(kChaveOffline.toStdString()));
    EXPECT_TRUE(janela_->EnviarNFCe(71, nullptr, forma(1, "Normal"), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(tx2().last(), "ignorarmodo=true");
    situacao("D", kChaveOffline);
    janela_->EnviarNFCe(71, nullptr, forma(9, "OFFLINE"), TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(tx2().last(), "SALVAR");

    // FS-DA registered: code 999 and the contingency text; issued, the receipt back in typing.
    situacao("D");
    proximaResposta("REGISTRADA", "999", "Registrada em contingencia");
    TRetornoManager r = janela_->enviarNFCeManager(nullptr, forma(5, "FS-DA"), 71);
    EXPECT_EQ(r.codigoRetorno, "999");
    EXPECT_EQ(r.descricaoRetorno, "NFCe emitida em Contingência FS-DA");
    EXPECT_EQ(campo("SITUACAO"), "D");

    // Offline registered: situation R, a green line, the first print (a local PDF), then typing.
    sessao().execute("UPDATE TRELM_PDV.PDV SET FORMA_IMPRESSAO = 'L'");
    janela_->setarParametrosEDocNFCe(7, TTipoConexao::tcDBE, 71, TOrigemEnvio_Log::oePDV);
    manager().responde("/ManagerAPIWeb/nfce/imprime", manager().serveArquivo("nfce.pdf", "%PDF-1.4 nfce"));
    proximaResposta("REGISTRADA", "100", "Registrada offline");
    QTextEdit fita;
    EXPECT_TRUE(janela_->EnviarNFCe(71, &fita, forma(9, "OFFLINE"), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(campo("SITUACAO"), "D");
    EXPECT_EQ(impressos.size(), 1);
    EXPECT_EQ(manager().ultima("/imprime").params.count("TextoLivre"), 0u);
    EXPECT_TRUE(fita.toPlainText().contains("   NFCe emitida em Contingência OFFLINE"));
    EXPECT_NE(fita.toHtml().indexOf("#008000"), -1);

    // A failed send: issued in a contingency mode, not in Normal, and never when the answer
    // holds an exception.
    struct Caso {
        TFormaEmissao forma;
        const char* motivo; // of the consult after the send; null: as the manager last had it
        bool emitido;
    };
    const Caso casos[] = {
        {forma(9, "OFFLINE"), nullptr, true},
        {forma(1, "Normal"), nullptr, false},
        {forma(9, "OFFLINE"), "EspdManNFCeStandByException: manager em stand-by", false},
    };
    manager().responde("/ManagerAPIWeb/nfce/envia", "Exception|EspdManNFCeException|Falha no envio");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma.descricao.toStdString() + (c.motivo ? c.motivo : ""));
        situacao("D");
        if (c.motivo) {
            test::EdocDocumento d;
            d.chave = kChave.toStdString();
            d.situacao = "REJEITADA";
            d.xmotivo = c.motivo;
            manager().guarda(d);
        }
        EXPECT_EQ(janela_->EnviarNFCe(71, nullptr, c.forma, TTipoEnvioNFCe::teNFCE), c.emitido);
    }
}

TEST_F(PontoVendaEnvioTest, ResendBringsTheReceiptInStep)
{
    QTextEdit fita;
    // Authorised at the manager only.
    situacao("P");
    manager().guarda(test::FakeEdocManager::autorizada(kChave.toStdString()));
    EXPECT_TRUE(janela_->ReenviarNFCe(71, &fita, forma(1, "Normal"), "caixa1", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(campo("SITUACAO"), "A");
    EXPECT_TRUE(fita.toPlainText().contains("O Cupom está AUTORIZADO na SEFAZ e no sistema não."));

    // Cancelled at the manager: cancelled here too, not issued.
    test::EdocDocumento cancelado = test::FakeEdocManager::autorizada(kChave.toStdString());
    cancelado.situacao = "CANCELADA";
    cancelado.dtCancelamento = "18/12/2026 10:00:00";
    manager().guarda(cancelado);
    EXPECT_FALSE(janela_->ReenviarNFCe(71, &fita, forma(1, "Normal"), "caixa1", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(campo("SITUACAO"), "C");
    EXPECT_EQ(campo("CANCELAMENTO_MOTIVO"), "Cancelamento da NFCe");
    EXPECT_EQ(campo("CANCELAMENTO_USER"), "caixa1");

    // Still in processing at the manager: resolved, issued when it comes back authorised.
    test::EdocDocumento processando = test::FakeEdocManager::autorizada(kChave.toStdString());
    processando.situacao = "RECEBIDA";
    processando.xmotivo = "Lote recebido";
    manager().guarda(processando);
    manager().enfileira(test::FakeEdocManager::autorizada(kChave.toStdString()));
    situacao("P");
    EXPECT_TRUE(janela_->ReenviarNFCe(71, &fita, forma(1, "Normal"), "caixa1", TTipoEnvioNFCe::teNFCE, 1));
    EXPECT_EQ(campo("SITUACAO"), "A");
    EXPECT_EQ(enviados("/ManagerAPIWeb/nfce/resolve"), 1);

    // Unknown to the manager: an ignored receipt is annulled; one in processing goes back to
    // typing and is sent again.
    manager().responde("/ManagerAPIWeb/nfce/consulta?limite=1", "");
    situacao("I");
    EXPECT_FALSE(janela_->ReenviarNFCe(71, &fita, forma(1, "Normal"), "caixa1", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(campo("SITUACAO"), "B");
    EXPECT_TRUE(fita.toPlainText().contains("Documento Não encontrado. Cupom foi ANULADA"));
    EXPECT_EQ(enviados("/ManagerAPIWeb/nfce/envia"), 0);

    situacao("P");
    EXPECT_TRUE(janela_->ReenviarNFCe(71, &fita, forma(1, "Normal"), "caixa1", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(enviados("/ManagerAPIWeb/nfce/envia"), 1);
    EXPECT_EQ(campo("SITUACAO"), "A");

    // No key: nothing to bring in step.
    sessao().execute("UPDATE TRELM_PDV.CUPOM SET CHAVE_ACESSO = NULL WHERE ID_CUPOM = 71");
    EXPECT_FALSE(janela_->ReenviarNFCe(71, &fita, forma(1, "Normal"), "caixa1", TTipoEnvioNFCe::teNFCE, 0));
}

} // namespace
