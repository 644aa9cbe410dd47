// Voiding number ranges: the field checks and the answer rules as tables, and the NF-e, NFS-e and
// CT-e dialogs offscreen against the fake manager.

#include "edoc/Inutilizacao.h"
#include "edoc/RetornoManager.h"
#include "edoc/U_Inutilizacao_CTe.h"
#include "edoc/U_Inutilizacao_eDoc.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::edoc;

namespace {

// Each row feeds one range to verificaFaixa and expects the first check that fails. The first
// three rows leave several fields blank at once, so they also fix the order: initial number, then
// final number, then series. The later refused rows break one rule each and say nothing about
// which of those comes first.
TEST(InutilizacaoRegras, FieldChecksInOrder)
{
    // Exactly 15 characters, the shortest reason that passes here; the row with "12345678901234"
    // has 14 and is refused.
    const QString motivo15 = QStringLiteral("123456789012345");
    struct Caso {
        FaixaInutilizacao f;
        const char* mensagem; // empty: accepted
        // Expected kind of message: true just for the inverted range (9 to 5), false for a field
        // that is missing or too short.
        bool aviso;
    };
    // The two flags at the end decide the issuer check: true, false gives the issuer message,
    // while true, true and false, true pass it. The row from 7 to 7 shows that a range of a single
    // number is valid, so the comparison must refuse only an initial number above the final one.
    const Caso casos[] = {
        {{"", "", "", "", false, true}, "O Campo faixa inicial deve ser preenchido!", false},
        {{"", "5", "", "", false, true}, "O Campo faixa final deve ser preenchido!", false},
        {{"", "5", "9", "", false, true}, "O Campo Série deve ser preenchido!", false},
        {{"1", "5", "9", motivo15, true, false}, "O Emitente deve ser preenchido!", false},
        {{"1", "9", "5", motivo15, false, true}, "O campo faixa inicial não pode ser maior que o campo faixa final!", true},
        {{"1", "5", "9", "12345678901234", false, true}, "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!", false},
        {{"1", "7", "7", motivo15, false, true}, "", false},
        {{"1", "5", "9", motivo15, true, true}, "", false},
    };
    for (const Caso& c : casos) {
        const auto falha = verificaFaixa(c.f);
        SCOPED_TRACE(c.mensagem);
        // Tests the first character, not the pointer: an accepted row holds an empty string, never
        // null.
        if (!*c.mensagem) {
            EXPECT_FALSE(falha.has_value());
            continue;
        }
        // ASSERT, not EXPECT: the lines below dereference the optional, which must not happen when
        // it is empty.
        ASSERT_TRUE(falha.has_value());
        EXPECT_EQ(falha->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(falha->aviso, c.aviso);
    }
}

// An answer needs 102 and must carry neither a rejection word nor EXCEPTION, so 102 alone is not
// enough. The rejection word is found in upper and lower case, with and without accents. The error
// text is what follows the second comma, or the whole answer when it has no comma.
TEST(InutilizacaoRegras, AnswersAcceptedOnlyWith102AndNoRejectionOrException)
{
    struct Caso {
        const char* resposta;
        const char* erro; // null: accepted
    };
    // "1,2,152|102|rejeição: série inválida" loses "1,2," and keeps the rest, bars included. The
    // EXCEPTION row contains 102 and is refused all the same, with "mensagem |102|" left as its
    // text.
    const Caso casos[] = {
        {"152260000000321|102|Inutilizacao de numero homologado", nullptr},
        {"152260000000321|102|REJEIÇÃO: duplicidade", "152260000000321|102|REJEIÇÃO: duplicidade"},
        {"1,2,152|102|rejeição: série inválida", "152|102|rejeição: série inválida"},
        {"1,2,|102|Rejeicao: sem acento", "|102|Rejeicao: sem acento"},
        {"a,b,c|103|Lote em processamento", "c|103|Lote em processamento"},
        {"EXCEPTION,EspdException,mensagem |102|", "mensagem |102|"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        if (!c.erro) {
            EXPECT_NO_THROW(validaRespostaInutilizacao(QString::fromUtf8(c.resposta)));
            continue;
        }
        try {
            validaRespostaInutilizacao(QString::fromUtf8(c.resposta));
            // Reached only when nothing was thrown; without it a wrongly accepted answer would
            // pass the test in silence.
            ADD_FAILURE() << "accepted";
        } catch (const ErroManager& e) {
            EXPECT_EQ(e.texto(), QString::fromUtf8(c.erro));
        }
    }
    // "exception" in lower case is not the manager's error word.
    EXPECT_NO_THROW(validaRespostaInutilizacao(QStringLiteral("9|102|exception handled")));

    // With false, the text is taken from the third field after its comma, and the semicolon
    // becomes a space: "Homologado, faixa 5 a 9;ok " gives " faixa 5 a 9 ok". The leading space
    // stays, the trailing one goes, and the protocol comes out trimmed.
    const RetornoInutilizacao nfe = lerRetornoInutilizacao(QStringLiteral(" 1522|102|Homologado, faixa 5 a 9;ok "), false);
    EXPECT_EQ(nfe.protocolo, "1522");
    EXPECT_EQ(nfe.texto, " faixa 5 a 9 ok");
    // With true, the third field is the text as a whole, with no comma needed.
    const RetornoInutilizacao cte = lerRetornoInutilizacao(QStringLiteral("3522|102|Inutilizacao homologada"), true);
    EXPECT_EQ(cte.protocolo, "3522");
    EXPECT_EQ(cte.texto, "Inutilizacao homologada");
}

class InutilizacaoJanelaTest : public test::EdocTest {
protected:
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    // Clears the four fields and types into them in the order series, initial, final, reason. Key
    // events are used instead of setText so that the fields' own input handling runs as it does
    // for a user. The four widgets must share one type, or the braced list of pairs does not
    // compile.
    void digita(TF_Inutilizacao_eDoc& j, const QString& serie, const QString& ini, const QString& fim, const QString& motivo)
    {
        for (auto [e, t] : {std::pair{j.edtSerie, serie}, std::pair{j.edtFaixaInicial, ini},
                            std::pair{j.edtFaixaFinal, fim}, std::pair{j.edtMotivo, motivo}}) {
            e->clear();
            QTest::keyClicks(e, t);
        }
    }
};

// Runs one range to success through the button, then a second one to refusal through inutiliza().
// The row count is compared after both, so the refused range must leave the first record alone.
TEST_F(InutilizacaoJanelaTest, NFeRangeRecordedWithItsProtocolAndARefusalRecordsNothing)
{
    TF_Inutilizacao_eDoc j;
    j.show();
    // The operation is chosen with the mouse only, and counted when the row starts.
    QTest::keyClick(j.cmbOperacao, Qt::Key_Up);
    // The index was already 1 before the Up key, which would have moved an ordinary combo box to
    // 0.
    EXPECT_EQ(j.cmbOperacao->currentIndex(), 1);
    j.cmbOperacao->setCurrentIndex(0);
    digita(j, "1", "10", "12", "Numeracao pulada por falha");
    // Moved to 1 only after the fields were typed with 0 selected. The record below must still
    // hold INDICADOR_OPERACAO 0, which proves that a late change does not reach a row already
    // started.
    j.cmbOperacao->setCurrentIndex(1);

    manager().responde("/ManagerAPIWeb/nfe/inutiliza", "152260000000321|102|Inutilizacao de numero homologado");
    {
        // The script must exist before the click, because the click does not return until both
        // boxes are answered: first the question, then the result made of the code and the text of
        // the answer.
        test::ScriptedDialogs d;
        d.yes("Deseja realmente Inutilizar essa faixa de numeração?");
        d.ok("102 Inutilizacao de numero homologado");
        j.B_Grava->click();
    }
    const db::Result r = exec("SELECT SERIE, NUMERO_INICIAL, NUMERO_FINAL, NUMERO_PROTOCOLO, INDICADOR_OPERACAO, CODIGO_EMPRESA,"
                              " MOTIVO, USUARIO_CRIACAO FROM TRELM_MAT.INUTILIZACAO_NFE");
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toString(), "1");
    EXPECT_EQ(r.value(0, 1).toInt(), 10);
    EXPECT_EQ(r.value(0, 2).toInt(), 12);
    EXPECT_EQ(r.value(0, 3).toString(), "152260000000321");
    EXPECT_EQ(r.value(0, 4).toInt(), 0);
    EXPECT_EQ(r.value(0, 5).toInt(), 1);
    // The history is read again after recording, and the input fields are emptied for the next
    // range.
    EXPECT_EQ(j.Q_Historico->recordCount(), 1);
    EXPECT_TRUE(j.edtSerie->text().isEmpty());
    const test::EdocRequest req = manager().ultima("/nfe/inutiliza");
    EXPECT_EQ(req.form.at("NFIni"), "10");
    EXPECT_EQ(req.form.at("NFFin"), "12");
    EXPECT_EQ(req.form.at("Justificativa"), "Numeracao pulada por falha");
    // The year travels with two digits.
    EXPECT_EQ(req.form.at("Ano").size(), 2u);
    EXPECT_EQ(req.form.at("Grupo"), "grupo1");

    // A rejection: the error box with the text after the second comma, nothing recorded.
    digita(j, "1", "20", "20", "Numeracao pulada por falha");
    manager().responde("/ManagerAPIWeb/nfe/inutiliza", "x,y,152|102|Rejeição: Faixa já inutilizada");
    {
        test::ScriptedDialogs d;
        d.ok("Problemas ao inutilizar faixa de numeração!\r152|102|Rejeição: Faixa já inutilizada");
        // inutiliza() is called directly, so only the result box is scripted; the yes/no question
        // is scripted where B_Grava is clicked.
        EXPECT_FALSE(j.inutiliza());
    }
    EXPECT_EQ(exec("SELECT COUNT(*) FROM TRELM_MAT.INUTILIZACAO_NFE").value(0, 0).toInt(), 1);
    // After a refusal the typed values stay in place, so the user can correct them; only a success
    // empties the fields.
    EXPECT_EQ(j.edtFaixaInicial->text(), "20");
}

TEST_F(InutilizacaoJanelaTest, NFSeGoesToItsPathAndListsOnlyTheCompanysServiceSeries)
{
    exec("UPDATE TRELM_VEN.PARAMETROS SET SERIE_NFSE = 'S1' WHERE CODIGO_EMPRESA = 1");
    // Only 9002 may be listed: 9001 has series 1 instead of the company's S1, and 9003 has the
    // right series but no protocol.
    exec("INSERT INTO TRELM_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, CODIGO_EMPRESA,"
         " NUMERO_PROTOCOLO, DATA_CRIACAO) VALUES (9001, '1', 1, 1, 1, 'P1', SYSDATE), (9002, 'S1', 2, 2, 1, 'P2', SYSDATE),"
         " (9003, 'S1', 3, 3, 1, NULL, SYSDATE)");
    TF_Inutilizacao_eDoc j;
    // The kind is set before show(), and the list checked right after show() is already the one
    // for NFS-e.
    j.setarTipoInutilizacao(1);
    j.show();
    ASSERT_EQ(j.Q_Historico->recordCount(), 1);
    EXPECT_EQ(j.Q_Historico->valueAt(0, "NUMERO_PROTOCOLO").toString(), "P2");
    digita(j, "S1", "4", "4", "RPS perdido no envio");
    manager().responde("/ManagerAPIWeb/nfse/inutiliza", "P9|102|ok");
    test::ScriptedDialogs d;
    d.ok();
    EXPECT_TRUE(j.inutiliza());
    EXPECT_FALSE(manager().ultima("/nfse/inutiliza").path.empty());
    // An empty path means that no request went to that address, so the NF-e route was not used as
    // well.
    EXPECT_TRUE(manager().ultima("/nfe/inutiliza").path.empty());
    // One row from the setup plus the new one, which has series S1 and protocol P9 and so meets
    // both conditions of the list.
    EXPECT_EQ(j.Q_Historico->recordCount(), 2);
}

TEST_F(InutilizacaoJanelaTest, CTeUsesTheCompanysOwnCarrierOrNoCompanyWithoutOne)
{
    const QString cnpj = exec("SELECT CNPJ FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").value(0, 0).toString();
    // This carrier is the company's own because its CPF_CNPJ equals the CNPJ of company 1. The
    // second carrier differs in that number, and both are set to generate CT-e, so only the CNPJ
    // can decide the default issuer.
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, CPF_CNPJ, NOME) VALUES (98001, 9801, :C, 'TRANSP PROPRIA')",
         db::Params().set("C", cnpj));
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, CPF_CNPJ, NOME) VALUES (98002, 9802, '99888777000166',"
         " 'TRANSP TERCEIRA')");
    exec("INSERT INTO TRELM_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, GERAR_CONHECIMENTO_TRANSPORTE)"
         " VALUES (98001, 98001, 1), (98002, 98002, 1)");
    manager().responde("/ManagerAPIWeb/cte/inutiliza", "3522|102|Inutilizacao homologada");
    {
        // The block destroys this dialog before the carriers are changed, so the second dialog
        // further down starts from the new data.
        TF_Inutilizacao_CTe j;
        j.show();
        // The NF-e's operation is not asked here, nor captioned.
        for (const QLabel* l : j.findChildren<QLabel*>())
            EXPECT_FALSE(l->isVisible() && l->text() == "Operação");
        EXPECT_EQ(j.edtEmitente->text(), "9801");
        // The field shows CODIGO_ENTIDADE (9801), while the dialog keeps ID_ENTIDADE (98001); the
        // two differ here so that a mix-up is noticed.
        EXPECT_EQ(j.idEntidadeEmit().toInt(), 98001);
        digita(j, "1", "30", "31", "CT-e nao utilizado");
        test::ScriptedDialogs d;
        d.ok("Inutilizacao homologada");
        EXPECT_TRUE(j.inutiliza());
        const test::EdocRequest req = manager().ultima("/cte/inutiliza");
        QString digitos = cnpj;
        // The request carries the CNPJ as digits alone, so any punctuation in the stored value is
        // removed before comparing.
        digitos.remove(QRegularExpression("[^0-9]"));
        EXPECT_EQ(req.form.at("cnpj"), digitos.toStdString());
        EXPECT_EQ(req.form.at("CTIni"), "30");
        EXPECT_NE(req.form.at("arquivo").find("CTFin=31"), std::string::npos);
        // On the wire the six lines travel URL-encoded as one text.
        EXPECT_NE(req.body.find("arquivo=Ano%3D"), std::string::npos) << req.body;
        // %0D%0A is the encoded line break and %3D the equals sign. Left unescaped, they would not
        // arrive as part of the single form value "arquivo".
        EXPECT_NE(req.body.find("%0D%0Acnpj%3D"), std::string::npos) << req.body;
        EXPECT_EQ(j.Q_Historico->recordCount(), 1);
    }
    EXPECT_EQ(exec("SELECT CODIGO_EMPRESA FROM TRELM_FIS.CTE_INUTILIZACAO").value(0, 0).toInt(), 1);

    // Without an own carrier: no default issuer; the range chosen for another carrier has no company.
    exec("UPDATE TRELM_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 0 WHERE ID_ENTIDADE <> 98002");
    TF_Inutilizacao_CTe j;
    j.show();
    EXPECT_TRUE(j.edtEmitente->text().isEmpty());
    digita(j, "1", "40", "40", "CT-e nao utilizado");
    {
        test::ScriptedDialogs d;
        d.ok("O Emitente deve ser preenchido!");
        EXPECT_FALSE(j.inutiliza());
    }
    {
        // F3 in the issuer field opens the pick list of the carriers generating CT-e, by name.
        test::ScriptedDialogs d;
        // Runs while the pick list is open. Exactly one row is expected, because the update above
        // left 98002 as the only carrier that generates CT-e.
        d.modal([&](QDialog&) {
            dataset::Query& q = F_PesquisaGlobal5().Query;
            ASSERT_EQ(q.recordCount(), 1);
            ASSERT_TRUE(q.locate("Emitente", 9802));
            F_PesquisaGlobal5().B_Ok->click();
        }, "F_PesquisaGlobal5");
        // Qt gives keyboard focus only inside the active window, so the dialog is activated before
        // setFocus and F3.
        QApplication::setActiveWindow(&j);
        j.edtEmitente->setFocus();
        QTest::keyClick(j.edtEmitente, Qt::Key_F3);
        EXPECT_EQ(d.remaining(), 0) << d.texts().join('|').toStdString();
    }
    EXPECT_EQ(j.edtEmitente->text(), "9802");
    {
        // A company without manager parameters gets that message alone, and nothing is recorded.
        exec("UPDATE TRELM_NFE.PARAMETROS SET CODIGO_EMPRESA = 991 WHERE CODIGO_EMPRESA = 1");
        test::ScriptedDialogs d;
        d.ok("Parâmetros não cadastrados");
        EXPECT_FALSE(j.inutiliza());
        // ok() was given only the beginning of the message; comparing texts() checks the full
        // wording and that no second box appeared.
        EXPECT_EQ(d.texts(), QStringList{"Parâmetros não cadastrados para empresa 1! Por Favor verifique!"});
        // The parameters are given back to company 1, since the last call of this test needs them
        // to succeed.
        exec("UPDATE TRELM_NFE.PARAMETROS SET CODIGO_EMPRESA = 1 WHERE CODIGO_EMPRESA = 991");
        EXPECT_EQ(exec("SELECT COUNT(*) FROM TRELM_FIS.CTE_INUTILIZACAO WHERE NUMERO_INICIAL = 40").value(0, 0).toInt(), 0);
    }
    test::ScriptedDialogs d;
    d.ok();
    EXPECT_TRUE(j.inutiliza());
    // The same range that was refused twice is now recorded, but with a null company, because the
    // issuer 9802 is not the company's own carrier.
    EXPECT_TRUE(exec("SELECT CODIGO_EMPRESA FROM TRELM_FIS.CTE_INUTILIZACAO WHERE NUMERO_INICIAL = 40").value(0, 0).isNull());
}

// A company whose manager settings name no delimiter still voids a range: the answer is read
// without one. Letters typed into "Emitente" never reach the field.
TEST_F(InutilizacaoJanelaTest, CTeRangeVoidedWithoutADelimiterAndTheIssuerTakesDigitsOnly)
{
    exec("UPDATE TRELM_NFE.PARAMETROS SET EDOC_DELIMITADOR = NULL WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, CPF_CNPJ, NOME) VALUES (98002, 9802, '99888777000166',"
         " 'TRANSP TERCEIRA')");
    exec("INSERT INTO TRELM_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, GERAR_CONHECIMENTO_TRANSPORTE)"
         " VALUES (98002, 98002, 1)");
    // The answer still comes with bars, and the protocol expected at the end is "3523", the part
    // before the first one.
    manager().responde("/ManagerAPIWeb/cte/inutiliza", "3523|102|Inutilizacao homologada");
    TF_Inutilizacao_CTe j;
    j.show();
    j.edtEmitente->clear();
    // The letter and the hyphen are dropped and the digits close up: "98x0-2" becomes "9802".
    QTest::keyClicks(j.edtEmitente, "98x0-2");
    EXPECT_EQ(j.edtEmitente->text(), "9802");
    // Typing does not leave the field, so the exit handler is called by hand; afterwards the typed
    // code 9802 is known as ID_ENTIDADE 98002, which the request relies on.
    j.edtEmitenteExit();
    EXPECT_EQ(j.idEntidadeEmit().toInt(), 98002);
    digita(j, "1", "50", "52", "CT-e nao utilizado");
    test::ScriptedDialogs d;
    d.ok("Inutilizacao homologada");
    EXPECT_TRUE(j.inutiliza());
    EXPECT_EQ(d.remaining(), 0) << d.texts().join('|').toStdString();
    // The CNPJ sent is the one of the chosen carrier.
    EXPECT_EQ(manager().ultima("/cte/inutiliza").form.at("cnpj"), "99888777000166");
    EXPECT_EQ(exec("SELECT NUMERO_PROTOCOLO FROM TRELM_FIS.CTE_INUTILIZACAO WHERE NUMERO_INICIAL = 50").value(0, 0).toString(),
              "3523");
}

} // namespace
