// The payment-method window offscreen over the stand-in payable detail and the demo rows.

#include "tests/support/TestSettings.h"
#include "tests/payment_methods/ModalidadeFixture.h"

#include "framework/trelm/Database1.h"
#include "payment_methods/ConsultasBanco.h"
#include "payment_methods/ConsultasModalidade.h"
#include "platform/ui/Abort.h"

#include <QButtonGroup>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace trelm::test {
namespace {

// Demo rows: 94001 Bradesco CNAB 240 "01"; 94002 Bradesco "45"; 94003 Itaú "31" (payable 94002);
// 94004 a payable with a favored party of its own (94003); 94005 Banco do Brasil "17" (94004);
// 94006 Santander "22" and 94007 Banrisul "45" (94005).

TEST_F(ModalidadeTest, MostraAAbaDoBancoEAPaginaDoCodigo)
{
    // The checks sit inside the lambda because altera runs it while the window is shown and then
    // closes the window. This row is Banco do Brasil "17", so two levels must agree: the bank's
    // tab in PageControl1, and the tax page in the bank's own inner tabs.
    altera(94004, 94005, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_TRUE(j.Visivel("TabBrasil"));
        EXPECT_FALSE(j.Visivel("TabBradescoCNAB240"));
        EXPECT_EQ(j.PageControl1->currentWidget(), j.Controle("TabBrasil"));
        EXPECT_EQ(j.C<QTabWidget>("pgFormaLancBB")->currentWidget(), j.Controle("TabTributoBB"));
        EXPECT_FALSE(j.Visivel("TabCreditoCCBB"));
        EXPECT_FALSE(j.Visivel("pnlFavorecidoBB"));
        EXPECT_TRUE(j.Visivel("pnlValorOutrasEntidadesBB"));
        EXPECT_FALSE(j.Controle("rgTipoServicoDupBB")->isEnabled() == false); // enabled: code is not 30/31
        EXPECT_EQ(j.DBText2->text(), QStringLiteral("BANCO DO BRASIL S.A."));
    });
    // The same window object is opened again for another bank, so these checks also prove that the
    // Banco do Brasil tab of the first run is gone. Payable 94001 has several rows, hence the row
    // id beside the payable number.
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_EQ(j.leiaute_pagfor, QStringLiteral("CNAB 240"));
        EXPECT_TRUE(j.Visivel("TabBradescoCNAB240"));
        EXPECT_FALSE(j.Visivel("TabBrasil"));
        EXPECT_EQ(j.C<QTabWidget>("pgFormaLancBradesco")->currentWidget(), j.Controle("TabCreditoCCBradesco"));
        // Both checks look at one group: for code "01" item 0 can be chosen and item 3 cannot, so
        // enabling is decided per button and not for the group as a whole.
        EXPECT_TRUE(j.Grupo("rgTipoServicoBradesco")->button(0)->isEnabled());
        EXPECT_FALSE(j.Grupo("rgTipoServicoBradesco")->button(3)->isEnabled());
        EXPECT_EQ(j.C<QLineEdit>("dbAgFornBradesco")->text(), QStringLiteral("0456"));
    });
    // The handler installed in SetUp puts the message of an escaped exception into erros instead
    // of failing the test there and then. This line turns a collected message into a failure and
    // prints it.
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ModalidadeTest, PixAoMostrarLimpaContaEQRCodeOuContaEChave)
{
    // "45" clears the account and the QR code.
    db().adminExec("update trelm_fin.titulo_pagar_modalidade set pix_qrcode = 'QR' where id_titulo_pagar_modalidade = 94002");
    // The lambda touches no control, so the nulls come from showing the window alone. The QR code
    // was stored just before so that its null means cleared and not absent from the start. The
    // lambda saves nothing, and roteiro cancels an edit that is still open.
    altera(94001, 94002, [&](TF_Titulo_Pagar_Detalhe_Modalidade&) {
        EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
        EXPECT_TRUE(campo("CONTA_CORRENTE_FORNECEDOR").isNull());
        EXPECT_TRUE(campo("PIX_QRCODE").isNull());
        EXPECT_EQ(campo("CHAVE_PIX").toString(), QStringLiteral("33444555000181"));
    });
    // "47" in edit clears the account and the key.
    db().adminExec("update trelm_fin.titulo_pagar_modalidade set modalidade_pagamento = '47', pix_qrcode = 'QR'"
                   " where id_titulo_pagar_modalidade = 94002");
    // The update has to come before altera, which opens the payable again and so meets the new
    // code. With "47" the roles are swapped against the first half: the QR code stays, and the
    // account and the key go.
    altera(94001, 94002, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull()); // the supplier's 237 came from the fallback
        EXPECT_TRUE(campo("TIPO_CHAVE").isNull());
        EXPECT_TRUE(campo("CHAVE_PIX").isNull());
        EXPECT_EQ(campo("PIX_QRCODE").toString(), QStringLiteral("QR"));
        // The enabled edit is the one whose field was kept, so the user cannot type a key back in
        // beside the QR code.
        EXPECT_TRUE(j.Controle("DBM_pix_qrcode")->isEnabled());
        EXPECT_FALSE(j.Controle("DBM_chave_pix")->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ModalidadeTest, FavorecidoProprioTravaOsCamposEOutroTituloDestrava)
{
    // The lock takes two forms. Line edits become read-only, so their text can still be read and
    // copied, while the search button, the radio group and the supplier update button are
    // disabled.
    altera(94003, 94004, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_TRUE(j.C<QLineEdit>("dbeCodBancoFornBradesco")->isReadOnly());
        EXPECT_TRUE(j.C<QLineEdit>("DBEdit150")->isReadOnly());
        EXPECT_FALSE(j.Controle("psqBancoBradesco")->isEnabled());
        EXPECT_FALSE(j.Controle("cxDBRadioGroup20")->isEnabled());
        EXPECT_FALSE(j.B_AtualizaCadForn->isEnabled());
        // Also the account of the Bradesco cheque order and tracked title.
        for (const char* e : {"TabSheet_ChequeOp_Banco", "TabSheet_ChequeOp_Conta", "TabDDA_Agencia"})
            EXPECT_TRUE(j.C<QLineEdit>(e)->isReadOnly()) << e;
        EXPECT_FALSE(j.Controle("TabSheet_ChequeOp_PesquisaBanco")->isEnabled());
    });
    // A lock from the previous row must not stay on the shared window. Opening an ordinary payable
    // in the same test is what shows that the window releases the controls as well as locking
    // them.
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_FALSE(j.C<QLineEdit>("dbeCodBancoFornBradesco")->isReadOnly());
        EXPECT_FALSE(j.C<QLineEdit>("DBEdit150")->isReadOnly());
        EXPECT_TRUE(j.Controle("psqBancoBradesco")->isEnabled());
        EXPECT_TRUE(j.Controle("cxDBRadioGroup20")->isEnabled());
        EXPECT_TRUE(j.B_AtualizaCadForn->isEnabled());
        EXPECT_TRUE(j.Controle("TabSheet_ChequeOp_PesquisaBanco")->isEnabled());
    });
}

TEST_F(ModalidadeTest, NotaFechadaDesabilitaTudo)
{
    // The flag is set before altera so that it is already in place when the window opens and
    // settles which controls can be used.
    detalhe->notaFechada = true;
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // The edit passes when it is disabled or when it is read-only, since either one stops
        // typing. Enabled and writable gives true && true and fails; enabled but read-only gives
        // true && false and passes.
        EXPECT_FALSE(j.C<QLineEdit>("DBEdit149")->isEnabled() && !j.C<QLineEdit>("DBEdit149")->isReadOnly());
        EXPECT_FALSE(j.DBEdit2->isEnabled());
        // The casts are needed because a braced list in a range-for must have one element type,
        // and these members are declared as other widget classes than the QWidget* that Controle
        // gives.
        for (QWidget* b : {j.Controle("SpeedButton6"), j.Controle("SpeedButton7"), static_cast<QWidget*>(j.B_Novo),
                           static_cast<QWidget*>(j.B_Grava), static_cast<QWidget*>(j.B_AtualizaCadForn),
                           static_cast<QWidget*>(j.B_Leitor)})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(j.Controle("psqBancoBradesco")->isEnabled());
    });
    // Clearing the flag and reopening the same window checks the way back: controls disabled for a
    // closed invoice must be enabled again for an open one.
    detalhe->notaFechada = false;
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_TRUE(j.DBEdit2->isEnabled());
        EXPECT_TRUE(j.B_Grava->isEnabled());
        EXPECT_TRUE(j.Controle("psqBancoBradesco")->isEnabled());
    });
}

TEST_F(ModalidadeTest, BancoSemRemessaEscondeTodasAsAbasEFicaNoCampo)
{
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // The answer is queued before the edit is left, because the message comes up while the
        // focus is moving. Bank 104 exists, as other tests read its name, but it has no payment
        // tab here.
        dialogos.ok(QStringLiteral("Banco não Localizado! Por favor, verifique!"));
        digita(j, j.DBEdit2, QStringLiteral("104"));
        // Moving to another edit is what leaves DBEdit2 and starts the bank check. The pending
        // events are then run, so the tabs and the focus are read after the check has finished.
        j.C<QLineEdit>("DBEdit149")->setFocus();
        QApplication::processEvents();
        for (const QString& t : payment_methods::TabsBancos())
            EXPECT_FALSE(j.Visivel(t)) << t.toStdString();
        // The focus was sent to DBEdit149, so finding it on DBEdit2 shows that the failed check
        // brought it back.
        EXPECT_EQ(j.focusWidget(), j.DBEdit2);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ModalidadeTest, F3AbreAPesquisaDeBancosECancelarNaoMudaNada)
{
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // The rejection is queued for the search window that F3 opens; the payment window's own
        // script was already taken when this lambda started.
        dialogos.modalResult(QDialog::Rejected);
        ativa(j);
        j.DBEdit2->setFocus();
        QTest::keyClick(j.DBEdit2, Qt::Key_F3);
        // Cancelling must leave both sides alone: the field keeps 237 and the tab that belongs to
        // 237 is still shown.
        EXPECT_EQ(campo("CODIGO_BANCO_MODALIDADE").toInt(), 237);
        EXPECT_TRUE(j.Visivel("TabBradescoCNAB240"));
    });
    // The payment window itself runs through the scripted dialogs, so the search makes it at least
    // two records. The assertion stops the test before index 1 is read from a shorter list.
    ASSERT_GE(dialogos.records().size(), 2u);
    EXPECT_EQ(dialogos.records()[1].kind, DialogKind::Modal);
}

TEST_F(ModalidadeTest, SairDoBancoNaoTrocaOBancoDoFavorecidoDigitado)
{
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // Two banks are in play: the payee's, changed to 341, and the paying one, typed again as
        // 237. Leaving the paying bank runs the code that can fill in the payee's bank, and the
        // typed 341 has to survive it.
        digita(j, j.C<QLineEdit>("dbeCodBancoFornBradesco"), QStringLiteral("341"));
        digita(j, j.DBEdit2, QStringLiteral("237"));
        j.C<QLineEdit>("DBEdit149")->setFocus();
        // Runs what the focus change left pending before the fields are read. The bank name is
        // checked with the number, since the two must not drift apart.
        QApplication::processEvents();
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
        EXPECT_EQ(campo("BANCO_CREDITO").toString(), QStringLiteral("ITAU UNIBANCO S.A."));
    });
    // An empty bank takes the row's stored one, else the supplier's.
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // The 341 of the first run was cancelled with its row, so the stored bank is back. The
        // field is emptied in the dataset and the exit handler called directly, with no focus
        // change involved; the empty field is then filled with 237.
        linhas().fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).clear();
        j.DBEdit2Exit();
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 237);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// One save attempt on the Banrisul page: the values put into the row, then the refusal expected.
// The two item numbers count from 0, while the stored key type counts from 1.
struct CasoBanrisul {
    // Becomes the last part of the test's name, so it must be unique in the list and hold just
    // letters, digits or underscores, as GoogleTest requires.
    const char* nome;
    const char* codigo;
    int camara;     // checked item of the clearing group, -1 none
    int tipoChave;  // checked item of the key type, -1 none
    // May consist of blanks; the case EmailSemChave uses two spaces to check that a blank key is
    // refused like a missing one.
    const char* chave;
    const char* mensagem; // empty: saved
};

// Adds the parameter to the window fixture, so each case gets its own SetUp with freshly loaded
// demo data, and a saved case cannot affect the next.
class BanrisulTest : public ModalidadeTest, public ::testing::WithParamInterface<CasoBanrisul> {};

TEST_P(BanrisulTest, RegrasDoPixAoGravar)
{
    const CasoBanrisul& c = GetParam();
    altera(94005, 94007, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        linhas().fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).setValue(QString::fromLatin1(c.codigo));
        // Item 2 is stored as "009" and every other number as "700", which the group shows as item
        // 0. The cases use 0 and 2; a case with another item needs its own code here, or the
        // checkedId comparison below fails.
        linhas().fieldByName(QStringLiteral("CODIGO_COMPENSACAO")).setValue(c.camara == 2 ? QStringLiteral("009") : QStringLiteral("700"));
        // Turns the item number into the stored code: 1 gives "02", 4 gives "05", and -1 gives
        // null for no key type.
        linhas().fieldByName(QStringLiteral("TIPO_CHAVE"))
            .setValue(c.tipoChave < 0 ? QVariant() : QVariant(QStringLiteral("0%1").arg(c.tipoChave + 1)));
        linhas().fieldByName(QStringLiteral("CHAVE_PIX")).setValue(QString::fromLatin1(c.chave));
        // The fields were written straight into the dataset, so this shows that the radio group
        // follows the field without a click.
        EXPECT_EQ(j.Grupo("rgpBanrisulCamaraCompensacao")->checkedId(), c.camara);
        // Tests the first character, which is the terminator for an empty text. The answer must be
        // queued before the click, because the refusal comes up during it.
        if (*c.mensagem)
            dialogos.ok(QString::fromUtf8(c.mensagem));
        j.B_Grava->click();
        if (*c.mensagem) {
            // A refused save leaves the row in edit so the user can correct it. The fixture then
            // cancels it, which is why the database still holds the old values below.
            EXPECT_EQ(linhas().state(), dataset::State::Edit);
            EXPECT_EQ(dialogos.records().back().title, QStringLiteral(".:: Opção Não Disponível ::."));
        }
    });
    // Read after the window has closed and from the table itself, so it tells what was stored and
    // not what the dataset holds.
    const std::string gravado =
        db().adminValue("select modalidade_pagamento from trelm_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = 94007");
    // The row starts as "45". A refusal leaves that, even in the case that tried "01";
    // CreditoSemPix is accepted and turns it into "01".
    EXPECT_EQ(gravado, *c.mensagem ? "45" : c.codigo);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The first three cases are refused and the last two saved. Key type item 4 ("05") passes with an
// empty key where item 1 ("02") does not, so the need for a key depends on its type.
INSTANTIATE_TEST_SUITE_P(
    Banrisul, BanrisulTest,
    ::testing::Values(
        CasoBanrisul{"PixSoParaTransferencia", "01", 2, -1, "",
                     "Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""},
        CasoBanrisul{"SemTipoDeChave", "45", 2, -1, "", "é obrigatório o campo \"Tipo PIX\" prenchido!"},
        CasoBanrisul{"EmailSemChave", "45", 2, 1, "  ", "é obrigatório o campo \"CHAVE PIX\" prenchido!"},
        CasoBanrisul{"DadosBancariosSemChave", "45", 2, 4, "", ""},
        CasoBanrisul{"CreditoSemPix", "01", 0, -1, "", ""}),
    [](const ::testing::TestParamInfo<CasoBanrisul>& i) { return std::string(i.param.nome); });

TEST_F(ModalidadeTest, ModoDevolucaoGravaSemTransacaoPropriaESemNovo)
{
    // This mode does not go through altera: the test locates the row, puts it in edit and shows
    // the window itself. The mode is set before the payable is opened.
    detalhe->devolucao = 1;
    detalhe->Abre(94001);
    linhas().locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 94001);
    linhas().edit();
    // Queued before showModal, which does not return until the window closes. Unlike roteiro, this
    // script has no cancel or close at its end, so the save itself has to close the window.
    dialogos.modal([&](QDialog& w) {
        auto& j = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(w);
        EXPECT_FALSE(j.B_Novo->isEnabled());
        linhas().fieldByName(QStringLiteral("VALOR")).setValue(9500.0);
        j.B_Grava->click();
        EXPECT_FALSE(j.isVisible());
    });
    ui::showModal(*janela);
    EXPECT_EQ(linhas().state(), dataset::State::Browse);
    // The row is posted and the session has no transaction left open, yet the new value can
    // already be read from the table on the next line.
    EXPECT_FALSE(sessao().inTransaction());
    EXPECT_EQ(db().adminValue("select valor from trelm_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = 94001"),
              "9500");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ModalidadeTest, NovaLinhaTomaOsPadroesEAContaDoFornecedor)
{
    // The method and account type are there before anything is typed. The value is what the
    // payable still has open, so it is zero when an existing row covers the full amount.
    novo(94002, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), QStringLiteral("01"));
        EXPECT_EQ(campo("TIPO_CONTA").toString(), QStringLiteral("2"));
        EXPECT_DOUBLE_EQ(campo("VALOR").toDouble(), 0.0); // 8300 less the Itaú row's 8300
        digita(j, j.DBEdit2, QStringLiteral("341"));
        // The exit handler is also called directly, so the checks below do not hang on how the
        // focus change is delivered.
        j.DBEdit2->clearFocus();
        j.DBEdit2Exit();
        EXPECT_TRUE(j.Visivel("TabItau"));
        // The supplier has no bank: the active account of its entity gives it.
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ModalidadeTest, ConsultaDaModalidadeTrazContaDaEntidadeETotais)
{
    // No window is shown here: the values are what the payable's query returns, before any rule of
    // the window can change them.
    detalhe->Abre(94002);
    ASSERT_EQ(linhas().recordCount(), 1);
    EXPECT_EQ(campo("CODIGO_AGENCIA_FORNECEDOR").toString(), QStringLiteral("0350"));
    EXPECT_EQ(campo("CONTA_CORRENTE_FORNECEDOR").toString(), QStringLiteral("98765"));
    EXPECT_EQ(campo("TIPO_CHAVE").toString(), QStringLiteral("02"));
    EXPECT_EQ(campo("BANCO_CREDITO").toString(), QStringLiteral("ITAU UNIBANCO S.A."));
    detalhe->Abre(94001);
    // In these rows the launched total is the settled and the rejected amounts together: 10000 +
    // 2500 = 12500.
    EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL_LIQUIDADO").toDouble(), 10000.0);
    EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL_REJEITADO").toDouble(), 2500.0);
    EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL_LANCADO").toDouble(), 12500.0);
    detalhe->Abre(94004);
    EXPECT_EQ(campo("CODIGO_PARAMETRO_PAG_INSS").toInt(), 2100);
}

TEST_F(ModalidadeTest, GradeDeCamposNaoAceitaLinhaNova)
{
    // A constant one-row query gives the grid a row without touching demo data. append is called
    // directly, so the Abort reaches the test instead of the error handler, and the count shows
    // that no half-made row stays behind.
    janela->Q_Grid->setSql(QStringLiteral("SELECT 'A' DESCRICAO_CAMPO, '1' VALOR_CAMPO, 'X' NOME_CAMPO FROM DUAL"));
    janela->Q_Grid->open();
    EXPECT_THROW(janela->Q_Grid->append(), platform::Abort);
    EXPECT_EQ(janela->Q_Grid->recordCount(), 1);
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// The statements the pick lists and the built-in lists run, through the session's adapter.
TEST_F(ModalidadeTest, ListasDaJanelaEDoCadastroAbrem)
{
    db::Session& s = sessao();
    // The exact counts here and for the branches tie the test to the lists in the window, so
    // adding or removing an entry means changing the number too.
    const db::Result gps = s.execute(janela->SQL_TipoDocUnb);
    EXPECT_EQ(gps.rowCount(), 76);
    EXPECT_EQ(gps.value(0, 2).toString(), QStringLiteral("1")); // sorted by document type
    EXPECT_EQ(s.execute(janela->SQL_FilialCitiBank).rowCount(), 11);
    const db::Result boleto = s.execute(janela->SQL_Boleto, db::Params()
                                                               .set(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("BANCO"))
                                                               .set(QStringLiteral("VALOR_CAMPO"), QStringLiteral("237"))
                                                               .set(QStringLiteral("NOME_CAMPO"), QStringLiteral("CODIGO_BANCO")));
    EXPECT_EQ(boleto.value(0, QStringLiteral("NOME_CAMPO")).toString(), QStringLiteral("CODIGO_BANCO"));
    // The search word carries its own % signs, so the caller decides that the match may be
    // anywhere in the name.
    const db::Result bancos = s.execute(payment_methods::SqlPesquisaBancoModalidade(),
                                        db::Params().set(QStringLiteral("WordSearch"), QStringLiteral("%BRA%")));
    EXPECT_EQ(bancos.rowCount(), 3); // BRASIL, SANTANDER (BRASIL), BRADESCO; Caixa sends no electronic payments
    const db::Result campos = s.execute(payment_methods::SqlCamposTituloPagar());
    EXPECT_GT(campos.rowCount(), 90);
    const db::Result contas = s.execute(payment_methods::SqlContasDoBanco(), db::Params().set(QStringLiteral("CODIGO_BANCO"), 237));
    EXPECT_EQ(contas.rowCount(), 3); // two movement accounts and the slips' collection account
    // Sicoob of the slips' demo, Citibank and HSBC of the method codes' demo, Safra, Sofisa and Unibanco
    EXPECT_EQ(s.execute(payment_methods::SqlPesquisaBancos()).rowCount(), 12);
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// Pictures of the window on the demo rows of each bank (build/screenshots/modalidade-*.png).
TEST_F(ModalidadeTest, ImagensDaJanelaNasLinhasDeDemonstracao)
{
    // QImage::save does not create folders, so without this the pictures could not be written on a
    // fresh build. mkpath also succeeds when the folder is already there.
    QDir().mkpath(QString::fromStdString(trelm::test::binaryPath("screenshots")));
    const std::pair<qlonglong, qlonglong> linhasDemo[] = {{94004, 94005}, {94005, 94006}, {94002, 94003}, {94005, 94007}};
    for (const auto& [titulo, id] : linhasDemo)
        altera(titulo, id, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
            // Grabbed inside the modal run, after the window has arranged itself for the row; the
            // file is named after the row id, as in modalidade-94005.png, and a later run writes
            // over it.
            const QImage imagem = j.grab().toImage();
            EXPECT_FALSE(imagem.isNull());
            EXPECT_TRUE(imagem.save(QString::fromStdString(trelm::test::binaryPath("screenshots/modalidade-%1.png")).arg(id)));
        });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test
