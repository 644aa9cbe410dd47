// Cancelling NF-e, NFS-e and CT-e from the e-document window against the fake manager: the
// situations a document goes through, what reaches the manager, what stays in the database when
// the manager refuses or fails, and the cancellation window's checks.

#include "edoc/CancelamentoEdoc.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocCancelamento.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QGroupBox>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::edoc;

namespace {

const QString kChave = QStringLiteral("52261212345678000195550010000000551000000551");
const QString kChaveCTe = QStringLiteral("52261212345678000195570010000000771000000771");

class CancelamentoEdocTest : public test::EdocTest {
protected:
    void SetUp() override
    {
        test::EdocTest::SetUp();
        exec("UPDATE TRELM_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1");
        exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO, NUMERO_DOCUMENTO,"
             " SERIE, SEQUENCIAL_NOTA, DATA_EMISSAO, DATA_CRIACAO) VALUES (880001, 1, 'A', :K, 55, '1', 880001, SYSDATE, SYSDATE)",
             db::Params().set("K", kChave));
        janela_ = std::make_unique<TF_eDoc>();
        janela_->Manager().configura(1, QVariant());
        anterior_ = Dados_Cancelamento();
    }
    void TearDown() override
    {
        Dados_Cancelamento() = anterior_;
        janela_.reset();
        test::EdocTest::TearDown();
    }
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    QVariant nota(const QString& coluna, int id = 880001)
    {
        return exec("SELECT " + coluna + " FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", db::Params().set("I", id))
            .value(0, 0);
    }
    QVariant cte(const QString& coluna)
    {
        return exec("SELECT " + coluna + " FROM TRELM_FIS.CTE WHERE ID_CTE = 770001").value(0, 0);
    }
    // A sale of a supplier-pay customer: its invoicing is cancelled at the credit service too.
    void vendaSupplierPay()
    {
        exec("INSERT INTO TRELM_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, FORMA_ANALISE_CREDITO) VALUES (88001, 'C', 2)");
        exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,"
             " SUPPLIER_CODIGO_TRANSACAO) VALUES (88001, 88001, 1, 88001, 'TX-1')");
        exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA)"
             " VALUES (88001, 880001, 88001, 1)");
    }
    void confirma(const QString& justificativa)
    {
        janela_->dadosCancelamento(justificativa, QStringLiteral("D"), 0, 0, 0, true);
    }
    void manager(const std::string& situacao)
    {
        test::EdocDocumento d;
        d.chave = kChave.toStdString();
        d.situacao = situacao;
        d.nprotcanc = "152260000001234";
        d.dtCancelamento = "18/12/2026 10:11:12";
        d.xmlcancdestinatario = "123456789<procCancNFe><x/></procCancNFe>resto";
        test::EdocTest::manager().guarda(d);
    }
    void cteAutorizado(int foraSistema)
    {
        exec("INSERT INTO TRELM_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (1, :F)",
             db::Params().set("F", foraSistema));
        exec("INSERT INTO TRELM_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO, ID_CATEGORIA_CTE, NUMERO_DOCUMENTO)"
             " VALUES (770001, 1, 'A', :K, 1, 77)",
             db::Params().set("K", kChaveCTe));
    }
    QString ultimaLinha() { return janela_->RichProgresso->toPlainText().split('\n').last(); }

    std::unique_ptr<TF_eDoc> janela_;
    DadosCancelamento anterior_;
};

TEST_F(CancelamentoEdocTest, AnAuthorisedNoteGoesToCancelledWithItsProtocolXmlAndWholeJustification)
{
    manager("CANCELADA");
    test::EdocTest::manager().responde("/ManagerAPIWeb/nfe/cancela", "152260000001234|135|Evento registrado");
    const QString justificativa = QStringLiteral("Pedido A&B=C desfeito pelo cliente");
    confirma(justificativa);
    vendaSupplierPay();
    janela_->cancelarNFe(kChave, 880001);

    EXPECT_EQ(nota("SITUACAO").toString(), "C");
    EXPECT_EQ(nota("NUMERO_PROTOCOLO_CANCELAMENTO").toString(), "152260000001234");
    EXPECT_EQ(nota("XML_CANCELAMENTO").toString(), "<procCancNFe><x/></procCancNFe>");
    EXPECT_EQ(nota("TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')").toString(), "18/12/2026 10:11:12");
    EXPECT_EQ(nota("JUSTIFICATIVA_CANCELAMENTO").toString(), justificativa);
    EXPECT_EQ(nota("TRIM(USUARIO_TRANSMISSAO)").toString(), exec("SELECT TRIM(USER) FROM DUAL").value(0, 0).toString());
    EXPECT_FALSE(nota("SUPPLIER_PAY_DATA_CANCELADA").isNull());
    // Each field arrives whole: "&" and "=" in the justification add no fields.
    const test::EdocRequest r = test::EdocTest::manager().ultima("/nfe/cancela");
    EXPECT_EQ(r.form.at("Justificativa"), justificativa.toStdString());
    EXPECT_EQ(r.form.at("ChaveNota"), kChave.toStdString());
    EXPECT_EQ(r.form.at("Grupo"), "grupo1");
    EXPECT_EQ(r.form.size(), 4u);
    EXPECT_EQ(ultimaLinha(), "Evento registrado");
    EXPECT_EQ(Dados_Cancelamento().mensagem, "Evento registrado");
}

TEST_F(CancelamentoEdocTest, ARefusalLeavesTheNoteInProcessingWithTheDatabaseCancellationUndone)
{
    manager("AUTORIZADA");
    test::EdocTest::manager().responde("/ManagerAPIWeb/nfe/cancela", "|573|Rejeição: Duplicidade de evento");
    confirma(QStringLiteral("Justificativa de teste longa"));
    janela_->cancelarNFe(kChave, 880001);
    EXPECT_EQ(nota("SITUACAO").toString(), "P");
    EXPECT_TRUE(nota("JUSTIFICATIVA_CANCELAMENTO").isNull());
    EXPECT_TRUE(nota("SUPPLIER_PAY_DATA_CANCELADA").isNull());
    EXPECT_EQ(ultimaLinha(), "Rejeição: Duplicidade de evento");
}

TEST_F(CancelamentoEdocTest, NotesNotAuthorisedOrCarriedByAnActiveManifestAreSkipped)
{
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* aviso;
        const char* situacaoFinal;
    };
    const Caso casos[] = {
        {"typed", "UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 880001",
         "Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"", "D"},
        {"manifest", "INSERT INTO TRELM_FIS.MDFE (ID_MDFE, SITUACAO_MDFE) VALUES (5, 'A');"
                     "INSERT INTO TRELM_FIS.MDFE_DOCUMENTO (ID_MDFE, ID_NOTA_FISCAL) VALUES (5, 880001)",
         "ligada a um MDFe que está com a situação \"Autorizada\"", "A"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& s : QString::fromUtf8(c.preparo).split(';'))
            exec(s);
        confirma(QStringLiteral("Justificativa de teste longa"));
        test::ScriptedDialogs dialogos;
        dialogos.ok(QString::fromUtf8(c.aviso));
        janela_->cancelarNFe(kChave, 880001);
        EXPECT_EQ(nota("SITUACAO").toString(), c.situacaoFinal);
        EXPECT_TRUE(test::EdocTest::manager().ultima("/cancela").path.empty());
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 880001");
    }
    // A manifest already cancelled carries nothing.
    exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'C'");
    EXPECT_FALSE(janela_->possuiMDFeAtivo(0, 880001));
}

TEST_F(CancelamentoEdocTest, NFSeIsCancelledOnAnAnswerAndNeverOnAnEmptyOneOrAnHttpError)
{
    janela_->PageControl1->setTabVisible(janela_->PageControl1->indexOf(janela_->TabSheetNFSe), true);
    janela_->PageControl1->setCurrentWidget(janela_->TabSheetNFSe);
    ASSERT_TRUE(janela_->tabNFSeAtiva());
    confirma(QStringLiteral("Serviço não prestado ao tomador"));

    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
    };
    for (const Caso& c : {Caso{"empty", "", 200}, Caso{"http error", "falha interna", 500}}) {
        SCOPED_TRACE(c.nome);
        test::EdocTest::manager().responde("/ManagerAPIWeb/nfse/cancela", c.corpo, c.status);
        test::ScriptedDialogs dialogos;
        dialogos.ok("Ocorreu um erro durante o cancelamento da NFe.");
        EXPECT_THROW(janela_->cancelarNFe(kChave, 880001), std::exception);
        EXPECT_EQ(nota("SITUACAO").toString(), "P");
        EXPECT_TRUE(nota("JUSTIFICATIVA_CANCELAMENTO").isNull());
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 880001");
    }

    test::EdocTest::manager().responde("/ManagerAPIWeb/nfse/cancela", "OK|Cancelada");
    janela_->cancelarNFe(kChave, 880001);
    EXPECT_EQ(nota("SITUACAO").toString(), "C");
    EXPECT_EQ(ultimaLinha(), "Cancelamento de NFSe feito com sucesso!");
    const test::EdocRequest r = test::EdocTest::manager().ultima("/nfse/cancela");
    EXPECT_EQ(r.form.at("NumRPS"), "55");
    EXPECT_EQ(r.form.at("SerieRPS"), "1");
    EXPECT_EQ(r.form.at("IDIntegracao"), "880001");
    EXPECT_TRUE(r.form.count("NomeCidade"));
    EXPECT_TRUE(r.form.count("CNPJ"));
}

TEST_F(CancelamentoEdocTest, CTeCancelledOn101Or135AndRefusedOtherwise)
{
    cteAutorizado(0);
    test::EdocDocumento d;
    d.chave = kChaveCTe.toStdString();
    d.situacao = "CANCELADA";
    d.dtCancelamento = "17/12/2026 09:00:00";
    test::EdocTest::manager().guarda(d);
    test::EdocTest::manager().responde("/ManagerAPIWeb/cte/consulta?limite=1&Campos=xmlctecancelamento",
                                       "123456789<procEventoCTe>ok</procEventoCTe>");
    confirma(QStringLiteral("Frete lançado em duplicidade"));

    test::EdocTest::manager().responde("/ManagerAPIWeb/cte/cancela", "999|999|Rejeição: prazo de cancelamento esgotado");
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Ocorreu um erro durante o cancelamento da CTe.");
        EXPECT_THROW(janela_->cancelarCTe(770001), std::exception);
    }
    EXPECT_EQ(cte("SITUACAO").toString(), "P");
    EXPECT_TRUE(cte("DATA_CANCELAMENTO").isNull());

    exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'A'");
    test::EdocTest::manager().responde("/ManagerAPIWeb/cte/cancela", "352260000009999|135|Evento registrado");
    janela_->cancelarCTe(770001);
    EXPECT_EQ(cte("SITUACAO").toString(), "C");
    EXPECT_EQ(cte("NUMERO_PROTOCOLO_CANCELAMENTO").toString(), "352260000009999");
    EXPECT_EQ(cte("XML_CANCELAMENTO").toString(), "<procEventoCTe>ok</procEventoCTe>");
    EXPECT_EQ(cte("JUSTIFICATIVA_CANCELAMENTO").toString(), "Frete lançado em duplicidade");
    EXPECT_EQ(cte("TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')").toString(), "17/12/2026 09:00:00");
    const test::EdocRequest r = test::EdocTest::manager().ultima("/cte/cancela");
    EXPECT_EQ(r.form.at("fuso"), "-03:00");
    EXPECT_EQ(r.form.at("ChaveNota"), kChaveCTe.toStdString());

    // A CT-e of a state off Brasília time is cancelled with its own offset.
    exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'A', FUSO_HORARIO = '-04:00'");
    janela_->cancelarCTe(770001);
    EXPECT_EQ(test::EdocTest::manager().ultima("/cte/cancela").form.at("fuso"), "-04:00");
}

// Cancelled at the manager, but its XML and date cannot be stored: the user gets the
// cancellation's error box and the error goes on; what the manager's answer committed stays.
TEST_F(CancelamentoEdocTest, ACTeWhoseFinalStoreFailsShowsTheBoxAndRaises)
{
    cteAutorizado(0);
    confirma(QStringLiteral("Frete lançado em duplicidade"));
    test::EdocTest::manager().responde("/ManagerAPIWeb/cte/cancela", "352260000009999|135|Evento registrado");
    test::EdocTest::manager().responde("/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio", "Indisponível", 503);
    test::ScriptedDialogs dialogos;
    dialogos.ok("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no campo "
                "\"Progresso\" !");
    try {
        janela_->cancelarCTe(770001);
        ADD_FAILURE() << "the failed store was not raised";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Problemas ao setar a CTe Cancelado\r")) << e.what();
    }
    EXPECT_EQ(dialogos.remaining(), 0);
    EXPECT_EQ(cte("NUMERO_PROTOCOLO_CANCELAMENTO").toString(), "352260000009999");
    EXPECT_TRUE(cte("XML_CANCELAMENTO").isNull());
}

TEST_F(CancelamentoEdocTest, AnOutsideCTeIsCancelledInTheDatabaseWithoutARequest)
{
    cteAutorizado(1);
    confirma(QStringLiteral("Frete lançado em duplicidade"));
    janela_->cancelarCTe(770001);
    EXPECT_EQ(cte("SITUACAO").toString(), "C");
    EXPECT_FALSE(cte("DATA_CANCELAMENTO").isNull());
    EXPECT_TRUE(test::EdocTest::manager().ultima("/cte/cancela").path.empty());
}

TEST_F(CancelamentoEdocTest, ACTeWithAReceivedTitleOrAnActiveManifestIsSkipped)
{
    cteAutorizado(0);
    confirma(QStringLiteral("Frete lançado em duplicidade"));
    exec("INSERT INTO TRELM_FIS.MDFE (ID_MDFE, SITUACAO_MDFE) VALUES (6, 'A')");
    exec("INSERT INTO TRELM_FIS.MDFE_DOCUMENTO (ID_MDFE, ID_CTE) VALUES (6, 770001)");
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("O CTe não poderá ser cancelado pois está ligado a um MDFe");
        janela_->cancelarCTe(770001);
    }
    EXPECT_EQ(cte("SITUACAO").toString(), "A");
    exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'D'");
    const QVariant titulo = exec("SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM TRELM_FIN.TITULO_RECEBER").value(0, 0);
    if (titulo.isNull())
        GTEST_SKIP() << "demo data without receivables";
    exec("UPDATE TRELM_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 10 WHERE SEQUENCIAL_TITULO_RECEBER = :T",
         db::Params().set("T", titulo));
    exec("INSERT INTO TRELM_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (770001, :T)",
         db::Params().set("T", titulo));
    test::ScriptedDialogs dialogos;
    dialogos.ok("existe titulo receber baixado");
    janela_->cancelarCTe(770001);
    EXPECT_EQ(cte("SITUACAO").toString(), "A");
}

// ---- the cancellation window --------------------------------------------------------------

class JanelaCancelamentoTest : public CancelamentoEdocTest {
protected:
    // One loading invoice with reader items selected on the "Romaneio" tab.
    void romaneio()
    {
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SEQUENCIAL_PEDIDO = 4001 WHERE ID_NOTA_FISCAL = 880001");
        // The orders' items loaded with the barcode reader (and one loaded by hand).
        exec("INSERT INTO TRELM_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, MODO_EMBARQUE) VALUES"
             " (940001, 4001, 'L'), (940002, 4001, 'B'), (940003, 4003, 'L')");
        exec("UPDATE TRELM_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
        janela_->PageControl1->setTabVisible(janela_->PageControl1->indexOf(janela_->TabSheetRomaneio), true);
        janela_->PageControl1->setCurrentWidget(janela_->TabSheetRomaneio);
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 880001);
        janela_->Q_NFeSelecionada->close();
        janela_->Q_NFeSelecionada->open();
    }
    // The same with a second loading invoice (number 56, order 4003, reader items) selected.
    void romaneioComSegundaNota()
    {
        romaneio();
        exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE,"
             " SEQUENCIAL_NOTA, QTD_ITENS_LEITOR, SEQUENCIAL_PEDIDO, DATA_CRIACAO) VALUES (880002, 1, 'A', 56, '1', 880002,"
             " 1, 4003, SYSDATE)");
        InsereClausulaIn(1, 880002);
        janela_->Q_NFeSelecionada->close();
        janela_->Q_NFeSelecionada->open();
    }
    // A closed reception 41 of the second invoice (its order loaded with the reader).
    void recepcaoEncerradaDaSegundaNota()
    {
        exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA)"
             " VALUES (880002, 880002, 4003, 1)");
        exec("INSERT INTO TRELM_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, TIPO_RECEPCAO,"
             " DATA_ENCERRAMENTO) VALUES (41, 1, 880002, 'N', DATE '2026-03-02')");
        exec("INSERT INTO TRELM_VEN.ITEM_RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, PESO) VALUES (41, 10)");
    }
};

TEST_F(JanelaCancelamentoTest, JustificationNeedsFifteenCharactersAndOkHandsTheDataOver)
{
    TF_eDocCancelamento d(*janela_, janela_.get());
    d.show();
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("A justificativa deve conter mais de 15 caracteres!");
        d.MemoJustificativaCancelamento->setPlainText(QStringLiteral("12345678901234"));
        d.B_OK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(Dados_Cancelamento().confirmado);
    }
    d.MemoJustificativaCancelamento->setPlainText(QStringLiteral("123456789012345"));
    d.B_OK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(Dados_Cancelamento().confirmado);
    EXPECT_EQ(Dados_Cancelamento().justificativa, "123456789012345");
    EXPECT_EQ(Dados_Cancelamento().motivo, "D");
    // Outside the loading tab only the justification is asked.
    EXPECT_FALSE(d.pnlMotivo->isVisibleTo(&d));
}

TEST_F(JanelaCancelamentoTest, GivingUpTheSaleNeedsAClosedReception)
{
    romaneio();
    TF_eDocCancelamento d(*janela_, janela_.get());
    d.show();
    EXPECT_TRUE(d.pnlMotivo->isVisibleTo(&d));
    EXPECT_TRUE(d.edtRecepcaoFisica->isEnabled());
    d.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente desistiu da compra"));
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("obrigatório informar uma Recepção Física encerrada");
        d.B_OK->click();
    }
    d.edtRecepcaoFisica->setText(QStringLiteral("31"));
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Recepção Física informada não foi Encerrado");
        EXPECT_FALSE(d.ValidarRecepcaoFisica());
    }
    d.B_OK->click();
    EXPECT_EQ(Dados_Cancelamento().recepcao, 31);
    EXPECT_EQ(Dados_Cancelamento().pedidoDestino, 0);
}

TEST_F(JanelaCancelamentoTest, ATransferIsUndoneByLeavingAndByGoingBackToGivingUp)
{
    romaneio();
    std::vector<std::pair<double, double>> feitas, desfeitas;
    bool desfazOk = true;
    JanelasEdoc& j = Janelas_Edoc();
    const JanelasEdoc antes = j;
    j.transferirExpedicao = [&](QWidget*, double o, double d) { feitas.emplace_back(o, d); return true; };
    j.desfazerTransferenciaExpedicao = [&](QWidget*, double o, double d) {
        desfeitas.emplace_back(o, d);
        return desfazOk;
    };
    struct Restaura {
        const JanelasEdoc& antes;
        ~Restaura() { Janelas_Edoc() = antes; }
    } restaura{antes};

    TF_eDocCancelamento d(*janela_, janela_.get());
    d.show();
    d.rbNovoFaturamento->click();
    EXPECT_TRUE(d.edtPedidoDestino->isEnabled());
    EXPECT_TRUE(d.btnTransferirExpedicao->isVisibleTo(&d));
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem!");
        EXPECT_FALSE(d.ValidaPedido(4001, 4001, 0));
    }
    d.edtPedidoDestino->setText(QStringLiteral("4002"));
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Transferência Concluída");
        d.btnTransferirExpedicao->click();
    }
    EXPECT_EQ(feitas, (std::vector<std::pair<double, double>>{{4001, 4002}}));
    EXPECT_TRUE(d.chkTransferencia->isChecked());

    // Back to giving up: a failed undo keeps "Novo Faturamento"; a good one clears the transfer.
    desfazOk = false;
    d.rbDesistencia->click();
    EXPECT_TRUE(d.rbNovoFaturamento->isChecked());
    desfazOk = true;
    d.rbDesistencia->click();
    EXPECT_TRUE(d.rbDesistencia->isChecked());
    EXPECT_FALSE(d.chkTransferencia->isChecked());
    EXPECT_EQ(desfeitas.size(), 2u);

    // A new transfer left with "&Sair" is undone as well.
    d.rbNovoFaturamento->click();
    d.edtPedidoDestino->setText(QStringLiteral("4002"));
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Transferência Concluída");
        d.btnTransferirExpedicao->click();
    }
    d.B_Sair->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(desfeitas.size(), 3u);
    EXPECT_FALSE(Dados_Cancelamento().confirmado);

    // A transfer window closed with part of the boxes moved is undone too.
    TF_eDocCancelamento parcial(*janela_, janela_.get());
    parcial.show();
    parcial.rbNovoFaturamento->click();
    parcial.edtPedidoDestino->setText(QStringLiteral("4002"));
    j.transferirExpedicao = [&](QWidget*, double o, double d) {
        feitas.emplace_back(o, d);
        return false;
    };
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("restaram itens da expedição");
        parcial.btnTransferirExpedicao->click();
    }
    EXPECT_FALSE(parcial.chkTransferencia->isChecked());
    parcial.B_Sair->click();
    EXPECT_EQ(desfeitas.size(), 4u);
}

TEST_F(JanelaCancelamentoTest, ARefusedDestinationIsNotTakenForTheTransferMade)
{
    romaneio();
    std::vector<std::pair<double, double>> desfeitas;
    JanelasEdoc& j = Janelas_Edoc();
    const JanelasEdoc antes = j;
    // The transfer window closes with part of the boxes moved.
    j.transferirExpedicao = [&](QWidget*, double, double) { return false; };
    j.desfazerTransferenciaExpedicao = [&](QWidget*, double o, double d) {
        desfeitas.emplace_back(o, d);
        return true;
    };
    struct Restaura {
        const JanelasEdoc& antes;
        ~Restaura() { Janelas_Edoc() = antes; }
    } restaura{antes};

    TF_eDocCancelamento d(*janela_, janela_.get());
    d.show();
    d.rbNovoFaturamento->click();
    d.edtPedidoDestino->setText(QStringLiteral("4002"));
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("restaram itens da expedição");
        d.btnTransferirExpedicao->click();
    }
    // An order that is not valid is refused and leaves the transfer to 4002 as it was...
    d.edtPedidoDestino->setText(QStringLiteral("95000"));
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("o Pedido informado não é valido");
        d.edtPedidoDestinoExit();
    }
    EXPECT_TRUE(desfeitas.empty());
    // ... which leaving undoes.
    d.B_Sair->click();
    EXPECT_EQ(desfeitas, (std::vector<std::pair<double, double>>{{4001, 4002}}));
}

TEST_F(JanelaCancelamentoTest, ADestinationOfVirtualCompositionsTransfersByHand)
{
    romaneio();
    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (949001, 1)");
    exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO)"
         " VALUES (949002, 949002, 1, 949001, 'A')");
    exec("INSERT INTO TRELM_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL) VALUES (949001, 949001)");
    exec("INSERT INTO TRELM_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
         " VALUES (940010, 949002, 949001)");
    TF_eDocCancelamento d(*janela_, janela_.get());
    d.show();
    d.rbNovoFaturamento->click();
    d.edtPedidoDestino->setText(QStringLiteral("949002"));
    EXPECT_TRUE(d.ValidaPedidoDestino()) << "a plain product";
    // The product's material is a virtual composition: its boxes go over by hand.
    exec("INSERT INTO TRELM_MAT.COMPOSICAO_VIRTUAL (CODIGO_MATERIAL, COMPOSICAO_VIRTUAL) VALUES (949001, 1)");
    test::ScriptedDialogs dialogos;
    dialogos.ok("possui itens de Composição ou Similares");
    EXPECT_FALSE(d.ValidaPedidoDestino());
}

TEST_F(JanelaCancelamentoTest, LeavingAReceptionThatIsNotClosedKeepsTheUserInIt)
{
    romaneio();
    TF_eDocCancelamento d(*janela_, janela_.get());
    d.show();
    QApplication::setActiveWindow(&d);
    d.edtRecepcaoFisica->setFocus();
    QApplication::processEvents();
    d.edtRecepcaoFisica->setText(QStringLiteral("31"));
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Recepção Física informada não foi Encerrado");
        d.MemoJustificativaCancelamento->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(dialogos.remaining(), 0);
    }
    EXPECT_EQ(QApplication::focusWidget(), d.edtRecepcaoFisica);
}

TEST_F(JanelaCancelamentoTest, SeveralInvoicesWithReaderItemsEachNeedTheirReceptionOrTransfer)
{
    romaneioComSegundaNota();

    TF_eDocCancelamento d(*janela_, janela_.get());
    d.show();
    ASSERT_TRUE(d.gbDocumentos->isVisibleTo(&d));
    ASSERT_EQ(d.gridDocumentos->rowCount(), 2);
    EXPECT_FALSE(d.pnlRecepcaoFisica->isVisibleTo(&d));
    d.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente desistiu da compra"));
    {
        test::ScriptedDialogs s;
        s.ok("obrigatório informar uma Recepção Física encerrada para Documento Nº 55");
        d.B_OK->click();
    }
    {
        // Receptions that are not closed are said so, per document; they stay typed.
        test::ScriptedDialogs s;
        s.ok("Documento Nº 55, não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado");
        s.ok("Documento Nº 56, não será possível");
        d.gridDocumentos->item(0, 1)->setText("31");
        d.gridDocumentos->item(1, 1)->setText("32");
    }
    d.B_OK->click();
    EXPECT_TRUE(Dados_Cancelamento().confirmado);
    EXPECT_TRUE(Dados_Cancelamento().variosDocumentosComLeitor);
    dataset::Query& q = *janela_->Q_NFeSelecionada;
    for (int i = 0; i < q.recordCount(); ++i)
        EXPECT_EQ(q.valueAt(i, "ID_RECEPCAO_PRODUTO").toInt(),
                  q.valueAt(i, "ID_NOTA_FISCAL").toInt() == 880001 ? 31 : 32);
}

TEST_F(JanelaCancelamentoTest, TheGridPicksAReceptionForItsLineAndMovingToALineChecksItsReception)
{
    romaneioComSegundaNota();
    recepcaoEncerradaDaSegundaNota();

    TF_eDocCancelamento d(*janela_, janela_.get());
    d.show();
    ASSERT_EQ(d.gridDocumentos->rowCount(), 2);
    EXPECT_TRUE(d.btnRecepcaoLinha->isVisibleTo(&d));
    EXPECT_FALSE(d.btnPedidoLinha->isVisibleTo(&d));
    {
        test::ScriptedDialogs s;
        s.ok("Documento Nº 55, não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado");
        d.gridDocumentos->item(0, 1)->setText("31");
        EXPECT_EQ(s.remaining(), 0);
    }
    {
        // The second line's reception from the list of its closed receptions: no complaint.
        test::ScriptedDialogs s;
        s.modal([&](QDialog&) {
            dataset::Query& q = F_PesquisaGlobal5().Query;
            ASSERT_TRUE(q.locate("Nº Recepção Física", 41));
            F_PesquisaGlobal5().B_Ok->click();
        }, "F_PesquisaGlobal5");
        d.gridDocumentos->setCurrentCell(1, 1);
        d.btnRecepcaoLinha->click();
        EXPECT_EQ(s.remaining(), 0);
    }
    EXPECT_EQ(d.gridDocumentos->item(1, 1)->text(), "41");
    {
        // Back on the first line: its reception is checked again.
        test::ScriptedDialogs s;
        s.ok("Documento Nº 55, não será possível");
        d.gridDocumentos->setCurrentCell(0, 1);
        EXPECT_EQ(s.remaining(), 0);
    }
    {
        // The second line's closed reception passes the same check.
        test::ScriptedDialogs s;
        d.gridDocumentos->setCurrentCell(1, 1);
    }
    d.rbNovoFaturamento->click();
    EXPECT_FALSE(d.btnRecepcaoLinha->isVisibleTo(&d));
    EXPECT_TRUE(d.btnPedidoLinha->isVisibleTo(&d));
}

// The pick list offers a closed reception only when the check would take it: an invoice whose order
// ships nothing by barcode reader has no reception to offer.
TEST_F(JanelaCancelamentoTest, TheReceptionListOffersOnlyReceptionsItsCheckTakes)
{
    romaneioComSegundaNota();
    recepcaoEncerradaDaSegundaNota();
    TF_eDocCancelamento d(*janela_, janela_.get());
    d.show();
    ASSERT_EQ(d.gridDocumentos->rowCount(), 2);
    const auto oferecidas = [&] {
        std::vector<int> ids;
        test::ScriptedDialogs s;
        s.modal([&](QDialog& lista) {
            dataset::Query& q = F_PesquisaGlobal5().Query;
            for (int i = 0; i < q.recordCount(); ++i)
                ids.push_back(q.valueAt(i, 0).toInt());
            lista.close();
        }, "F_PesquisaGlobal5");
        d.gridDocumentos->setCurrentCell(1, 1);
        d.btnRecepcaoLinha->click();
        return ids;
    };
    EXPECT_EQ(oferecidas(), std::vector<int>{41});
    exec("UPDATE TRELM_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'N' WHERE SEQUENCIAL_PEDIDO = 4003");
    EXPECT_EQ(oferecidas(), std::vector<int>{});
}

TEST_F(JanelaCancelamentoTest, SeveralInvoicesInvoicedAnewTransferLineByLineAndLeavingUndoesThem)
{
    romaneioComSegundaNota();
    // Destination orders approved, on a loading, nothing shipped yet.
    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (9001, 1, 0)");
    exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO)"
         " VALUES (94101, 94101, 1, 9001, 'A'), (94102, 94102, 1, 9001, 'A')");
    std::vector<std::pair<double, double>> feitas, desfeitas;
    JanelasEdoc& j = Janelas_Edoc();
    const JanelasEdoc antes = j;
    j.transferirExpedicao = [&](QWidget*, double o, double dd) { feitas.emplace_back(o, dd); return true; };
    j.desfazerTransferenciaExpedicao = [&](QWidget*, double o, double dd) { desfeitas.emplace_back(o, dd); return true; };
    struct Restaura {
        const JanelasEdoc& antes;
        ~Restaura() { Janelas_Edoc() = antes; }
    } restaura{antes};

    TF_eDocCancelamento d(*janela_, janela_.get());
    d.show();
    d.rbNovoFaturamento->click();
    EXPECT_TRUE(d.btnTransferirLinha->isVisibleTo(&d));
    d.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Pedido refaturado ao cliente"));
    d.gridDocumentos->item(0, 2)->setText("94101");
    d.gridDocumentos->item(1, 2)->setText("94102");
    {
        test::ScriptedDialogs s;
        s.ok("restaram itens da expedição");
        d.B_OK->click();
    }
    d.gridDocumentos->setCurrentCell(0, 2);
    {
        test::ScriptedDialogs s;
        s.ok("Transferência Concluída");
        d.btnTransferirLinha->click();
    }
    EXPECT_EQ(d.gridDocumentos->item(0, 3)->text(), "Marcado");
    EXPECT_EQ(feitas, (std::vector<std::pair<double, double>>{{4001, 94101}}));
    // The second line's transfer window closes with part of the boxes moved.
    j.transferirExpedicao = [&](QWidget*, double o, double dd) {
        feitas.emplace_back(o, dd);
        return false;
    };
    d.gridDocumentos->setCurrentCell(1, 2);
    d.btnTransferirLinha->click();
    EXPECT_EQ(d.gridDocumentos->item(1, 3)->text(), "Desmarcado");
    d.B_Sair->click();
    EXPECT_EQ(desfeitas, (std::vector<std::pair<double, double>>{{4001, 94101}, {4003, 94102}}));
    EXPECT_FALSE(Dados_Cancelamento().confirmado);
}

TEST_F(JanelaCancelamentoTest, WithoutRequiredReceptionEachInvoicedAnewRowIsCheckedAndHandedOver)
{
    romaneio();
    exec("UPDATE TRELM_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 0 WHERE CODIGO_EMPRESA = 1");
    // A second invoice with reader items and a third without, which carries values stored by an
    // earlier cancellation.
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE,"
         " SEQUENCIAL_NOTA, QTD_ITENS_LEITOR, SEQUENCIAL_PEDIDO, DATA_CRIACAO) VALUES (880002, 1, 'A', 56, '1', 880002, 1,"
         " 4003, SYSDATE), (880003, 1, 'A', 57, '1', 880003, 0, 4005, SYSDATE)");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET ID_RECEPCAO_PRODUTO = 99, SEQUENCIAL_PEDIDO_DESTINO = 77,"
         " FINALIZADA_TRANFERENCIA_PEDIDO = 1 WHERE ID_NOTA_FISCAL = 880003");
    InsereClausulaIn(1, 880002);
    InsereClausulaIn(1, 880003);
    janela_->Q_NFeSelecionada->close();
    janela_->Q_NFeSelecionada->open();
    // The selection starts every invoice without reception, destination or transfer.
    for (const char* coluna : {"ID_RECEPCAO_PRODUTO", "SEQUENCIAL_PEDIDO_DESTINO", "FINALIZADA_TRANFERENCIA_PEDIDO"})
        for (int i = 0; i < janela_->Q_NFeSelecionada->recordCount(); ++i)
            EXPECT_EQ(janela_->Q_NFeSelecionada->valueAt(i, coluna).toInt(), 0) << coluna;
    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (9001, 1, 0)");
    exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO)"
         " VALUES (94101, 94101, 1, 9001, 'A'), (94102, 94102, 1, 9001, 'A')");
    JanelasEdoc& j = Janelas_Edoc();
    const JanelasEdoc antes = j;
    j.transferirExpedicao = [&](QWidget*, double, double) { return true; };
    j.desfazerTransferenciaExpedicao = [&](QWidget*, double, double) { return true; };
    struct Restaura {
        const JanelasEdoc& antes;
        ~Restaura() { Janelas_Edoc() = antes; }
    } restaura{antes};

    TF_eDocCancelamento d(*janela_, janela_.get());
    d.show();
    d.rbNovoFaturamento->click();
    ASSERT_TRUE(d.gbDocumentos->isVisibleTo(&d));
    d.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Pedido refaturado ao cliente"));
    {
        // Each row's destination is checked.
        test::ScriptedDialogs s;
        s.ok("o Pedido informado não é valido");
        d.gridDocumentos->item(0, 2)->setText("95000");
        EXPECT_EQ(s.remaining(), 0);
    }
    d.gridDocumentos->item(0, 2)->setText("94101");
    d.gridDocumentos->item(1, 2)->setText("94102");
    for (int linha : {0, 1}) {
        test::ScriptedDialogs s;
        s.ok("Transferência Concluída");
        d.gridDocumentos->setCurrentCell(linha, 2);
        d.btnTransferirLinha->click();
    }
    d.B_OK->click();
    EXPECT_TRUE(Dados_Cancelamento().confirmado);
    EXPECT_TRUE(Dados_Cancelamento().variosDocumentosComLeitor);
    dataset::Query& q = *janela_->Q_NFeSelecionada;
    ASSERT_EQ(q.recordCount(), 3);
    for (int i = 0; i < q.recordCount(); ++i) {
        const int nota = q.valueAt(i, "ID_NOTA_FISCAL").toInt();
        SCOPED_TRACE(nota);
        EXPECT_EQ(q.valueAt(i, "SEQUENCIAL_PEDIDO_DESTINO").toInt(), nota == 880001 ? 94101 : nota == 880002 ? 94102 : 0);
        EXPECT_TRUE(q.valueAt(i, "ID_RECEPCAO_PRODUTO").isNull());
    }
}

TEST_F(JanelaCancelamentoTest, DestinationPickListOffersApprovedOrdersWithoutShippedItems)
{
    romaneio();
    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (9001, 1, 0)");
    exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO)"
         " VALUES (94101, 94101, 1, 9001, 'A'), (94102, 94102, 1, 9001, 'C'), (94103, 94103, 1, NULL, 'A')");
    TF_eDocCancelamento d(*janela_, janela_.get());
    d.show();
    d.rbNovoFaturamento->click();
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog&) {
        dataset::Query& q = F_PesquisaGlobal5().Query;
        bool achou = false;
        for (int i = 0; i < q.recordCount(); ++i) {
            const int pedido = q.valueAt(i, "Nº Pedido Destino").toInt();
            EXPECT_NE(pedido, 94102);
            EXPECT_NE(pedido, 94103);
            achou = achou || pedido == 94101;
        }
        EXPECT_TRUE(achou);
        ASSERT_TRUE(q.locate("Nº Pedido Destino", 94101));
        F_PesquisaGlobal5().B_Ok->click();
    }, "F_PesquisaGlobal5");
    d.sbPedidoDestino->click();
    EXPECT_EQ(d.edtPedidoDestino->text(), "94101");
}

} // namespace
