// The slips of a loading's authorised notes: by remittance type to the slip service or to the
// slip window (sent again when a typed line exists), nothing for other types, the homologation
// guard, the "nosso número" only for receivables without one, and no key list left behind.

#include "bank_slips/JanelasBoleto.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/Registro.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocDialogos.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace trelm;

namespace {

// Swaps the hooks handed out by bank_slips::Janelas_Boleto() for recorders, so a test reads from
// chamadas_ what the slip code was asked to do and no real slip window opens. SetUp seeds loading
// 7001 with notes 70001 to 70003 and opens the eDoc window on it; tests then change rows, drive
// the window and compare the joined log. The hooks are shared state and capture this, so they must
// be put back before the fixture dies.
class BoletosEdocTest : public test::EdocTest {
protected:
    void SetUp() override
    {
        test::EdocTest::SetUp();
        // Taken before the first hook is overwritten, because TearDown assigns this copy back;
        // hooks that a derived fixture replaces later are undone by the same copy.
        anteriores_ = bank_slips::Janelas_Boleto();
        bank_slips::JanelasBoleto& j = bank_slips::Janelas_Boleto();
        // The slip statement with its two sections, as the slip folder gives it.
        j.textoBoletosServico = [] {
            // Section 00 joins on the receivables listed under key 10, section 01 on the notes
            // listed under key 9. A row comes through only when :OPCAO_VALOR is bound to 0 and
            // :DATA_BASE is not null, so a caller that forgets either gets no receivables and the
            // expected logs fail. Settled receivables are left out here as well.
            return QStringLiteral(
                "SELECT X.* FROM (SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO_BANCO, T.CODIGO_BANCO,"
                " T.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, T.NOTA_SAIDA"
                " FROM TRELM_FIN.TITULO_RECEBER T"
                " /*CRITERIO-00(I)*/ JOIN (SELECT DISTINCT CI.NUMERO FROM TRELM.CLAUSULA_IN CI WHERE CI.CHAVE = 10) C0"
                " ON C0.NUMERO = T.SEQUENCIAL_TITULO_RECEBER /*CRITERIO-00(F)*/"
                " /*CRITERIO-01(I)*/ JOIN (SELECT DISTINCT RC.SEQUENCIAL_TITULO_RECEBER FROM TRELM.CLAUSULA_IN CI"
                " JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RC ON RC.SEQUENCIAL_NOTA_SAIDA = CI.NUMERO"
                " WHERE CI.CHAVE = 9) C1 ON C1.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER /*CRITERIO-01(F)*/"
                " WHERE T.DATA_BAIXA IS NULL AND :OPCAO_VALOR = 0 AND :DATA_BASE IS NOT NULL) X WHERE 1 = 1");
        };
        j.textoObservacaoBanco = [] {
            return QStringLiteral("SELECT :BANCO BANCO, :SEQUENCIAL_CONTA_CORRENTE CONTA FROM DUAL");
        };
        // Logs key/number pairs in dataset order, such as 70001/1,70002/2. The bank number is read
        // at the time of the call, so the log shows whether the receivables were numbered before
        // being sent.
        j.enviarBoletosServico = [this](dataset::Query& titulos, dataset::Query&, QTextEdit*) {
            QStringList t;
            for (int i = 0; i < titulos.recordCount(); ++i)
                t << titulos.valueAt(i, "SEQUENCIAL_TITULO_RECEBER").toString() + "/"
                         + titulos.valueAt(i, "NUMERO_TITULO_BANCO").toString();
            chamadas_ << "servico " + t.join(',');
        };
        j.imprimirBoletosServico = [this](dataset::Query& titulos, const QString& origem, const QString& contexto) {
            chamadas_ << QStringLiteral("pdf %1 %2 %3").arg(titulos.recordCount()).arg(origem, contexto);
        };
        j.imprimirLoteServico = [this](dataset::Query* titulos, const QString& modo, QTextEdit*, const QString&) {
            chamadas_ << QStringLiteral("lote %1 %2").arg(titulos->recordCount()).arg(modo);
        };
        // Key 9 is read inside the call because the key lists are expected to be gone once the run
        // ends. The three flags print as digits in parameter order: company 1, operation 0 and
        // true, true, false give "janela empresa=1 op=0 110" followed by the notes.
        j.gerenciarGeracaoBoleto = [this](QWidget*, const QVariant& empresa, bool apenasSeNaoExistir, int operacao,
                                          bool enviar, bool linha) {
            const db::Result k = sessao().execute("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 9 ORDER BY 1");
            QStringList notas;
            for (int i = 0; i < k.rowCount(); ++i)
                notas << k.value(i, 0).toString();
            chamadas_ << QStringLiteral("janela empresa=%1 op=%2 %3%4%5 notas=%6")
                             .arg(empresa.toInt())
                             .arg(operacao)
                             .arg(apenasSeNaoExistir)
                             .arg(enviar)
                             .arg(linha)
                             .arg(notas.join(','));
            return true;
        };
        exec("INSERT INTO TRELM_FIN.BANCO (CODIGO_BANCO) VALUES (341)");
        exec("INSERT INTO TRELM_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO)"
             " VALUES (31, 341, '12345', '6')");
        exec("INSERT INTO TRELM_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (5, 'BOLETO', 'CO')");
        exec("INSERT INTO TRELM_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA,"
             " SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (1, 5, 31, 1)");
        exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (7001, 1)");
        // Two authorised notes with a receivable each, and a note still in typing.
        for (const auto& [k, situacao] : std::vector<std::pair<int, const char*>>{{1, "A"}, {2, "A"}, {3, "D"}}) {
            // One number serves as order, note, outgoing note, receivable and link key, so 70002
            // in an expected string points to the same chain throughout. The receivables get no
            // NUMERO_TITULO_BANCO, which leaves the numbering to the code under test.
            const db::Params p = db::Params().set("K", 70000 + k).set("S", situacao);
            exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO)"
                 " VALUES (:K, :K, 1, 7001)", p);
            exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE,"
                 " TIPO_DOCUMENTO, VALOR_TOTAL, FORMA_EMISSAO, DATA_CRIACAO, SEQUENCIAL_NOTA)"
                 " VALUES (:K, 1, :S, :K, '1', 1, 10, 1, SYSDATE, :K)", p);
            exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO,"
                 " SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NOTA_SAIDA) VALUES (:K, :K, 7001, :K, 1, :K)", p);
            exec("INSERT INTO TRELM_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_BANCO,"
                 " SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, VALOR, NOTA_SAIDA, SEQUENCIAL_NOTA_SAIDA)"
                 " VALUES (:K, 1, 341, 31, 5, 100, :K, :K)", p);
            exec("INSERT INTO TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER (CHAVE, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA)"
                 " VALUES (:K, :K, :K)", p);
        }
        // Key 14 names the loading and is filled before abreRomaneio() runs. The fixture itself
        // writes keys 1 and 14, so chavesDeixadas() does not count them.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 7001);
        janela_ = std::make_unique<TF_eDoc>();
        // Logs the pause in place of waiting, which also lets the tests check that it falls
        // between sending to the service and printing.
        janela_->espera = [this](int ms) { chamadas_ << QStringLiteral("espera %1").arg(ms); };
        ASSERT_TRUE(janela_->abreRomaneio());
    }
    // The window goes first, while the hooks and the session still exist; then the saved hooks
    // replace the lambdas that capture this, and the base fixture is taken down last.
    void TearDown() override
    {
        janela_.reset();
        bank_slips::Janelas_Boleto() = anteriores_;
        test::EdocTest::TearDown();
    }
    void exec(const char* sql, const db::Params& p = {}) { sessao().execute(QString::fromUtf8(sql), p); }
    // Puts the two notes seeded as authorised under key 1 and reopens the selection query so that
    // it runs against the new key rows. The pointer comes from janela_ and must not be used after
    // TearDown resets the window.
    dataset::Query* autorizadas()
    {
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 70001);
        InsereClausulaIn(1, 70002);
        janela_->Q_NFeSelecionada->close();
        janela_->Q_NFeSelecionada->open();
        return janela_->Q_NFeSelecionada;
    }
    int chavesDeixadas()
    {
        return sessao()
            .execute("SELECT COUNT(*) FROM TRELM.CLAUSULA_IN WHERE CHAVE IN (7, 9, 10, 12, 13)")
            .value(0, 0)
            .toInt();
    }

    bank_slips::JanelasBoleto anteriores_;
    // One entry per recorded call, in call order; tests join it with '|' and so check the order as
    // well as the content.
    QStringList chamadas_;
    std::unique_ptr<TF_eDoc> janela_;
};

TEST_F(BoletosEdocTest, ByRemittanceType)
{
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* linhaDigitavel;
        const char* esperado;
    };
    // The cases share the same rows and depend on this order: the first leaves the receivables
    // numbered 1 to 3 and the second expects to find those numbers unchanged. The service is
    // expected to receive 70003 too, though its note is in typing and outside the selection, while
    // the window gets the two selected notes.
    const Caso casos[] = {
        // The service numbers the receivables without one first (the bank's counter); numbered
        // ones keep their numbers.
        {"servico_pm", "PM", nullptr,
         "servico 70001/1,70002/2,70003/3|espera 150|pdf 3 GESTAO_VENDAS E-DOC|lote 3 Print"},
        {"servico_pa_ja_numerados", "PA", nullptr,
         "servico 70001/1,70002/2,70003/3|espera 150|pdf 3 GESTAO_VENDAS E-DOC|lote 3 Print"},
        // Only the authorised notes get slips from the window, once each.
        {"janela_sem_tipo", nullptr, nullptr, "janela empresa=1 op=0 110 notas=70001,70002"},
        {"janela_reenvio", "SM", "34191.79001", "janela empresa=1 op=1 110 notas=70001,70002"},
        {"outro_tipo", "XX", nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        chamadas_.clear();
        // A missing type is bound as a null that is still typed as string, which clears the value
        // left by the previous case. The typed line below is reset in the same way, so
        // janela_reenvio is the one case that has it and the one expected to log op=1.
        sessao().execute("UPDATE TRELM_FIN.CONTA_CORRENTE SET TIPO_REMESSA = :T",
                         db::Params().set("T", c.tipo ? QVariant(QString::fromUtf8(c.tipo)) : QVariant(QMetaType::fromType<QString>())));
        sessao().execute("UPDATE TRELM_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :L",
                         db::Params().set("L", c.linhaDigitavel ? QVariant(QString::fromUtf8(c.linhaDigitavel))
                                                                : QVariant(QMetaType::fromType<QString>())));
        janela_->gerarBoletosEnvio(autorizadas());
        EXPECT_EQ(chamadas_.join('|').toStdString(), std::string(c.esperado)) << janela_->RichProgresso->toPlainText().toStdString();
        // Checked for the type that calls nothing too: leaving early must not leave key rows
        // behind.
        EXPECT_EQ(chavesDeixadas(), 0);
    }
}

TEST_F(BoletosEdocTest, AnAccountNotHomologatedStopsBeforeTheWindow)
{
    exec("DELETE FROM TRELM_FIN.HOMOLOGACAO_BOLETO");
    test::ScriptedDialogs d;
    // The account text joins NUMERO_CONTA and DIGITO with a hyphen: '12345' and '6' give 12345-6.
    d.ok("Não está homologada a impressão de boleto para a conta 12345-6");
    janela_->gerarBoletosEnvio(autorizadas());
    EXPECT_TRUE(chamadas_.isEmpty());
    EXPECT_EQ(chavesDeixadas(), 0);

    // A receivable the credit service authorised passes without the homologation.
    exec("UPDATE TRELM_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'SP-1'");
    // The homologation row is still missing here, so the authorisation code is what lets the run
    // through. The account has no remittance type, hence the single entry, the window call.
    janela_->gerarBoletosEnvio(autorizadas());
    EXPECT_EQ(chamadas_.size(), 1);
    EXPECT_TRUE(janela_->RichProgresso->toPlainText().endsWith("Geração dos Boletos Concluída..."));
}

// "Documentos" over the loading's notes: the first order's note goes under duplicates (its
// collection kind is "CA"), the other two get slips; the duplicate layout decides what happens
// before the slips.
class DocumentosNotasTest : public BoletosEdocTest {
protected:
    // The base set-up must run first: it creates the rows changed here, the window and the
    // recorder wrapped below. With 70003 now authorised, the three notes split into 70001 for the
    // duplicates and 70002 and 70003 for the slips. The notes are ticked last, once their data is
    // in place.
    void SetUp() override
    {
        BoletosEdocTest::SetUp();
        exec("INSERT INTO TRELM_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (6, 'DUPLICATA', 'CA')");
        exec("UPDATE TRELM_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 6 WHERE SEQUENCIAL_PEDIDO = 70001");
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 70003");
        // Key 8 carries the notes for the duplicates. Just the lowest is logged, which is enough
        // while a single order has the 'CA' kind.
        bank_slips::Janelas_Boleto().visualizaDuplicatas = [this](QWidget*, const QVariant& empresa) {
            const db::Result k = sessao().execute("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 8 ORDER BY 1");
            chamadas_ << QStringLiteral("duplicatas empresa=%1 notas=%2").arg(empresa.toInt()).arg(k.value(0, 0).toInt());
        };
        // The base recorder is copied out before its slot is overwritten; the new hook notes the
        // buttons and passes the same arguments on, so chamadas_ still gets its entry.
        const auto gera = bank_slips::Janelas_Boleto().gerenciarGeracaoBoleto;
        bank_slips::Janelas_Boleto().gerenciarGeracaoBoleto = [this, gera](QWidget* w, const QVariant& e, bool a, int o,
                                                                          bool en, bool l) {
            // Read while the window call is running, because the buttons are expected to be
            // enabled again by the time the click returns.
            botoesDuranteJanela_ = QStringLiteral("acoes=%1 extras=%2")
                                       .arg(janela_->btnEnvia->isEnabled())
                                       .arg(janela_->findChild<QPushButton*>("BtnCancelaIntegral")->isEnabled());
            return gera(w, e, a, o, en, l);
        };
        janela_->b_SelecionarTodosClick();
    }
    void layout(const char* valor)
    {
        sessao().execute("UPDATE TRELM.CONFIG_TRELM SET IMPRIME_DUPLICATA = :L",
                         db::Params().set("L", valor ? QVariant(QString::fromUtf8(valor)) : QVariant(QMetaType::fromType<QString>())));
    }
    int chavesDocumentos()
    {
        return sessao().execute("SELECT COUNT(*) FROM TRELM.CLAUSULA_IN WHERE CHAVE IN (7, 8, 9)").value(0, 0).toInt();
    }
    QString botoesDuranteJanela_;
};

TEST_F(DocumentosNotasTest, TheDuplicateLayoutDecidesWhatComesBeforeTheSlips)
{
    // Operation 2 with flags 010 sets this path apart from gerarBoletosEnvio, which logs op 0 or 1
    // with 110: apenasSeNaoExistir is false here and true there. Note 70001 is absent because it
    // belongs to the duplicates.
    const QString janela = "janela empresa=1 op=2 010 notas=70002,70003";
    struct Caso {
        const char* layout;
        const char* tipoRemessa;
        const char* mensagem; // the one message shown, if any
        QString esperado;
    };
    // No layout goes straight to the slips, and the standard layout is accepted in lower case.
    // When the duplicates cannot be printed, a message is shown and the slips still follow, while
    // an unknown layout stops the run before them. With remittance type PA the service gets the
    // receivable of 70001 too, and no duplicates are logged despite the PADRAO layout.
    const Caso casos[] = {
        {nullptr, nullptr, nullptr, janela},
        {"padrao", nullptr, nullptr, "duplicatas empresa=1 notas=70001|" + janela},
        {"EX_EDOC_IMPRESSAO_DUPLICATA_DURVALESA", nullptr, "Não foi possível executar a impressão da(s) duplicata(s)!",
         janela},
        {"MODELO_X", nullptr,
         "Layout de Duplicata (MODELO_X) não homologado para o eDoc! Verifique os parametros de configuração do sistema.",
         ""},
        // Slips registered at the service: nothing else runs.
        {"PADRAO", "PA", nullptr, "servico 70001/1,70002/2,70003/3|espera 150|pdf 3 GESTAO_VENDAS E-DOC|lote 3 Print"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout ? c.layout : "vazio");
        chamadas_.clear();
        layout(c.layout);
        sessao().execute("UPDATE TRELM_FIN.CONTA_CORRENTE SET TIPO_REMESSA = :T",
                         db::Params().set("T", c.tipoRemessa ? QVariant(QString::fromUtf8(c.tipoRemessa))
                                                             : QVariant(QMetaType::fromType<QString>())));
        test::ScriptedDialogs d;
        if (c.mensagem)
            d.ok(QString::fromUtf8(c.mensagem));
        janela_->btnDocumentos->click();
        // Zero means that the scripted message really was shown; a case without a message scripts
        // nothing.
        EXPECT_EQ(d.remaining(), 0);
        EXPECT_EQ(chamadas_.join(QChar(0x7c)).toStdString(), c.esperado.toStdString()) << janela_->RichProgresso->toPlainText().toStdString();
        EXPECT_EQ(chavesDocumentos(), 0);
        EXPECT_TRUE(janela_->btnEnvia->isEnabled());
    }
    // The last two cases do not open the window, so this is the state left by the third: action
    // buttons locked, extras still enabled.
    EXPECT_EQ(botoesDuranteJanela_, "acoes=0 extras=1");
}

TEST_F(DocumentosNotasTest, ACompanyAbroadKeepsTheActionButtonsAndLocksOnlyTheExtrasPrintControls)
{
    // Changed after the window was opened, so the click itself is expected to pick up the country.
    exec("UPDATE TRELM.CONFIG_TRELM SET CODIGO_PAIS_EMPRESA = 5860");
    layout(nullptr);
    janela_->btnDocumentos->click();
    EXPECT_EQ(chamadas_.join('|'), "janela empresa=1 op=2 010 notas=70002,70003");
    EXPECT_EQ(botoesDuranteJanela_, "acoes=1 extras=0");
    EXPECT_TRUE(janela_->findChild<QPushButton*>("BtnCancelaIntegral")->isEnabled());
}

TEST_F(DocumentosNotasTest, SettledReceivablesSkipTheSlipsWithTheirWarning)
{
    // With no layout there are no duplicates to log, so the empty chamadas_ below speaks for the
    // slips alone.
    layout(nullptr);
    exec("UPDATE TRELM_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE");
    test::ScriptedDialogs d;
    d.ok("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no programa de "
         "Títulos a Receber.");
    janela_->btnDocumentos->click();
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_TRUE(chamadas_.isEmpty());
}

TEST_F(DocumentosNotasTest, ReceiptsRefuseTypedNotesOfDocumentsWithFiscalValidity)
{
    edoc::Registra();
    exec("INSERT INTO TRELM_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_DOC_SEM_VALIDADE_FISCAL)"
         " VALUES (701, 'VENDA', 0), (702, 'ROMANEIO SEM VALOR FISCAL', 1)");
    // Prepares one note per outcome: 70001 is cancelled, 70002 is in typing under a category with
    // fiscal validity, and 70003 is in typing under one without. The message is expected to name
    // 70002 alone; the other two pass.
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 701 WHERE SEQUENCIAL_NOTA_SAIDA IN (70001, 70002)");
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 702 WHERE SEQUENCIAL_NOTA_SAIDA = 70003");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (70002, 70003)");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 70001");
    // A stray row under key 13, there to show later that the receipts empty the key and do not add
    // to it.
    exec("INSERT INTO TRELM.CLAUSULA_IN (CHAVE, NUMERO) VALUES (13, 1)");
    {
        test::ScriptedDialogs d;
        d.ok("Os comprovantes das notas 70002 não serão impressos pois as notas não estão Autorizadas nem Canceladas!");
        janela_->btnComprovantes->click();
        EXPECT_EQ(d.remaining(), 0);
    }
    // Without refusals the options come; key 13 is emptied for the receipts' orders first.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 5 WHERE ID_NOTA_FISCAL = 70002");
    // Note 70002 is still in typing; the changed emission form is what takes it off the refused
    // list. The options are cancelled, so the key count shows that the list is emptied before any
    // receipt is chosen.
    test::ScriptedDialogs d;
    d.modalResult(QDialog::Rejected, "F_eDoc_Impressao_Comprovantes");
    janela_->btnComprovantes->click();
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(sessao().execute("SELECT COUNT(*) FROM TRELM.CLAUSULA_IN WHERE CHAVE = 13").value(0, 0).toInt(), 0);

    // A failure of the receipts reaches the error window with its own text.
    QStringList erros;
    // The handler holds a reference to the local erros, so the earlier one has to be back before
    // this test returns.
    const ui::ErrorHandler anterior =
        ui::setErrorHandler([&erros](const std::exception_ptr&, const QString& m) { erros << m; });
    // The return type is spelled out because a body that just throws would deduce void, which does
    // not fit a hook returning QDialog*.
    edoc::Janelas_Edoc().impressaoComprovantes = [](QWidget*) -> QDialog* {
        throw std::runtime_error("Falha ao preparar os comprovantes");
    };
    janela_->btnComprovantes->click();
    ui::setErrorHandler(anterior);
    edoc::Registra();
    EXPECT_EQ(erros, QStringList{QStringLiteral("Falha ao preparar os comprovantes")});
}

TEST_F(DocumentosNotasTest, TheReceiptsOptionsPrintTheChosenReportsAndTheRunEndsWithTheVoucherAndThePallets)
{
    edoc::Registra();
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A', ESPECIE = 'NFe' WHERE ID_NOTA_FISCAL BETWEEN 70001 AND 70003");
    exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, "
         "UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (70001, 70001, 1, 'P1', 'PICANHA', 'KG', 2, 5)");
    // Every note is a return with credit and leaves pallets: the run shows those of the last.
    for (int k = 70001; k <= 70003; ++k) {
        const db::Params p = db::Params().set("K", k);
        exec("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL, NOTA_ENTRADA, VALOR_TOTAL)"
             " VALUES (:K, :K, :K, 10)", p);
        exec("INSERT INTO TRELM_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA,"
             " OPCAO_DEVOLUCAO, VOUCHER_UTILIZADO) VALUES (:K, :K, 'C', 0)", p);
        exec("INSERT INTO TRELM_VEN.CONTROLE_PALLET (ID_CONTROLE_PALLET, SEQUENCIAL_PEDIDO, QUANTIDADE_PALLET)"
             " VALUES (:K, :K, 3)", p);
    }
    layout(nullptr);
    QStringList vistos;
    // Logs the first text of the first page, or an empty string when the document has no pages,
    // then closes the preview so that the click can go on. The cast is unchecked, so queue this
    // only where the next dialog is a TF_Preview.
    const auto titulo = [&vistos](QDialog& w) {
        const report::Document& doc = static_cast<TF_Preview&>(w).document();
        vistos << (doc.pageCount() ? doc.pages[0].texts().at(0)->text : QString());
        w.close();
    };
    {
        test::ScriptedDialogs d;
        d.modal(titulo).modal(titulo);
        janela_->btnDocumentos->click();
        EXPECT_EQ(d.remaining(), 0);
    }
    ASSERT_EQ(vistos.size(), 2);
    // Either text is accepted for the second preview, so the order of voucher and pallets is not
    // fixed here.
    EXPECT_TRUE(vistos[1].contains("Via: Cliente") || vistos[1] == "Vale Palete PBR") << vistos[1].toStdString();

    vistos.clear();
    test::ScriptedDialogs d;
    // The answers are queued in the order the dialogs open: the options, the delivery receipts,
    // then the "Relação de Canhotos". PICANHA, the item given to note 70001, proves that the
    // receipt prints the note's products.
    d.modal([](QDialog& w) {
        auto& opcoes = static_cast<TF_eDoc_Impressao_Comprovantes&>(w);
        opcoes.chkComprovanteEntrega->setChecked(true);
        opcoes.chkRelacaoCanhotos->setChecked(true);
        opcoes.EventoVisualizaFilho();
    });
    d.modal([&vistos](QDialog& w) {
        vistos << static_cast<TF_Preview&>(w).document().pages.at(0).plainText();
        w.close();
    });
    d.modal([&vistos](QDialog& w) {
        vistos << static_cast<TF_Preview&>(w).document().pages.at(0).plainText();
        w.close();
    });
    janela_->btnComprovantes->click();
    EXPECT_EQ(d.remaining(), 0);
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_TRUE(vistos[0].contains("Comprovante de Entrega") && vistos[0].contains("PICANHA"));
    EXPECT_TRUE(vistos[1].contains("Relação de Canhotos"));
}

// The ticked notes of loading 7001 pass it once; a note of another loading that an earlier action
// left in the selection's key does not bring its loading into the term.
TEST_F(DocumentosNotasTest, TheTermOfCommitmentPassesEachTickedLoadingOnceAndNoOther)
{
    // The demo company has its term configured; without one the button says so.
    exec("UPDATE TRELM_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = NULL WHERE CODIGO_EMPRESA = 1");
    {
        test::ScriptedDialogs d;
        d.ok("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros Comerciais aba "
             "Faturamento. Verifique!");
        janela_->btnTermoCompromisso->click();
        EXPECT_EQ(d.remaining(), 0);
    }
    // A report template listing the loadings it was given.
    exec("INSERT INTO TRELM.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (1, 10, 'TERMOS')");
    sessao().execute("INSERT INTO TRELM.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (10, :U)",
                     db::Params().set("U", UsuarioAtual()));
    // The detail band prints ROMANEIO once per row of its pipeline, whose name is the query's NOME
    // below with RBpp_ in front: ROMANEIOS becomes RBpp_ROMANEIOS. Renaming one means renaming the
    // other.
    const QByteArray modelo = R"({"formato": 1, "dados": "RBpp_ROMANEIOS", "bandas": {"detalhe": {"altura": 6, "elementos": [
        {"tipo": "campo", "x": 0, "y": 0, "largura": 40, "altura": 5, "pipeline": "RBpp_ROMANEIOS", "campo": "ROMANEIO"}]}}})";
    sessao().execute("INSERT INTO TRELM.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, NOME_ARQUIVO, MODELO, TIPO,"
                     " ID_GRUPO_DOCUMENTO_PASTA) VALUES (31, 'TERMO DE COMPROMISSO', 'termo', :M, 'R', 1)",
                     db::Params().set("M", modelo, db::FieldType::Blob));
    // Reads the list from key 21, the same number that the parameter below has as ORDEM. There is
    // no DISTINCT, so a loading passed twice would print twice and fail the final comparison.
    exec("INSERT INTO TRELM.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL,"
         " ID_QUERY_MASTER, PESQUISA) VALUES (311, 31, 'ROMANEIOS',"
         " 'SELECT C.CARACTER ROMANEIO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 21 ORDER BY 1', 0, 0)");
    exec("INSERT INTO TRELM.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, TAMANHO, ORDEM,"
         " PESQUISA_DESCRICAO, PARAMETRO_INTERNO) VALUES (31, 'SEQUENCIAL_ROMANEIO', 'romaneios', 'Lista de Valores', 120, 21, 0, 0)");
    exec("UPDATE TRELM_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 31 WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (7002, 1)");
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE,"
         " TIPO_DOCUMENTO, VALOR_TOTAL, FORMA_EMISSAO, DATA_CRIACAO) VALUES (70004, 1, 'A', 70004, '1', 1, 10, 1, SYSDATE)");
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA,"
         " NOTA_SAIDA) VALUES (70004, 70004, 7002, 1, 70004)");
    // Makes the note of loading 7002 the sole row of key 1 while the three notes of 7001 stay
    // ticked in the window, so taking the loadings from the key would print 7002.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 70004);
    QStringList romaneios;
    test::ScriptedDialogs d;
    d.modal(
        [&](QDialog& w) {
            for (const report::Page& p : static_cast<TF_Preview&>(w).document().pages)
                for (const report::TextItem* t : p.texts())
                    romaneios << t->text;
            w.reject();
        },
        "F_Preview");
    janela_->btnTermoCompromisso->click();
    EXPECT_EQ(d.remaining(), 0);
    // The three ticked notes share loading 7001, so one line is expected, not three.
    EXPECT_EQ(romaneios, QStringList{"7001"});
}

} // namespace
