// The payment-method window's pick, key and supplier rules driven offscreen through its controls.

#include "tests/payment_methods/ModalidadeFixture.h"

#include "framework/trelm/Database1.h"

#include <QGroupBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace trelm::test {
namespace {

// Demo rows: 94001 Bradesco CNAB 240 "01"; 94002 Bradesco "45"; 94003 Itaú "31" (payable 94002).

void escolhe(QComboBox* lista, int posicao)
{
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so it is emitted by hand. The index comes first so that a handler reading the list
    // finds the new choice.
    lista->setCurrentIndex(posicao);
    emit lista->activated(posicao);
}

TEST_F(ModalidadeTest, EscolhaDaFormaGravaCodigoEAjustaATela)
{
    // The row starts as Itaú "31". The lambda picks two methods in turn without saving, so the
    // second choice works on a row already changed by the first.
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        auto* lista = j.C<QComboBox>("dbFormaLancamentoItau");
        // The number is a position in the Itaú list, so reordering that list means changing it
        // here. One choice has to move several things together: code, description, payee bank,
        // purpose and the page shown.
        escolhe(lista, 21); // PIX TRANSFERÊNCIA
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), QStringLiteral("45"));
        EXPECT_EQ(campo("DESCRICAO_MODALIDADE").toString(), QStringLiteral("PIX TRANSFERÊNCIA"));
        EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), QStringLiteral("20"));
        EXPECT_EQ(j.C<QTabWidget>("pgFormaLancItau")->currentWidget(), j.Controle("tbPIX"));
        escolhe(lista, 8); // DARF NORMAL
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), QStringLiteral("16"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ModalidadeTest, ListasPagforEHsbcIgnoramTeclas)
{
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        for (const char* nome : {"DBComboBox1", "DBComboBox2"}) {
            auto* lista = j.C<QComboBox>(nome);
            // The position is fixed first and the code read after it, so a change caused by the
            // setup is not blamed on the keys. In an ordinary combo box Down picks the next entry
            // and a letter jumps to a matching one; both must do nothing here.
            lista->setCurrentIndex(0);
            const QString antes = campo("MODALIDADE_PAGAMENTO").toString();
            QTest::keyClick(lista, Qt::Key_Down);
            QTest::keyClick(lista, Qt::Key_T);
            EXPECT_EQ(lista->currentIndex(), 0) << nome;
            EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), antes);
        }
    });
}

TEST_F(ModalidadeTest, ChavePixPorTeclasESaida)
{
    altera(94001, 94002, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // Edits in an inactive window get no real keyboard focus, and the rules for leaving the
        // key depend on it.
        ativa(j);
        // The page has to be in front before the key edit is used, because a widget on a hidden
        // page cannot take the focus.
        j.C<QTabWidget>("pgFormaLancBradesco")->setCurrentWidget(j.Controle("TabPix"));
        QButtonGroup* tipo = j.Grupo("cxDBRG_tipo_chave_pix");
        auto* chave = j.C<QPlainTextEdit>("DBM_chave_pix");
        tipo->button(0)->click(); // Telefone
        chave->setPlainText(QString());
        chave->setFocus();
        // The first digit brings the prefix "+55" with it, the letter is dropped, and the 7
        // follows: "6a7" ends as "+5567".
        QTest::keyClicks(chave, QStringLiteral("6a7"));
        EXPECT_EQ(chave->toPlainText(), QStringLiteral("+5567"));
        // Enter (also with Ctrl) and Tab type nothing into a phone key; Tab goes on to the next
        // control. Moving the caret still works.
        for (const auto& [tecla, modificador] : {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::NoModifier},
                                                 std::pair{Qt::Key_Return, Qt::ControlModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
            // The focus is set again on each pass, since the Tab of the last pass moves it away
            // and a key should start from the edit each time.
            chave->setFocus();
            QTest::keyClick(chave, tecla, modificador);
            EXPECT_EQ(chave->toPlainText(), QStringLiteral("+5567")) << tecla << " " << modificador;
        }
        // Tab was the last key of the loop, so the focus must now be elsewhere: the key was
        // refused as text but still did its work of moving on.
        EXPECT_NE(QApplication::focusWidget(), chave);
        chave->setFocus();
        // End and then Left put the caret between the 6 and the 7, so the 8 lands there and
        // "+5567" becomes "+55687". A filter that only appended digits, or added the prefix again,
        // would fail here.
        QTest::keyClick(chave, Qt::Key_End);
        QTest::keyClick(chave, Qt::Key_Left);
        QTest::keyClick(chave, Qt::Key_8);
        EXPECT_EQ(chave->toPlainText(), QStringLiteral("+55687"));
        QTest::keyClick(chave, Qt::Key_End);
        // Two deletions take off the 7 and the 8, which shows that editing keys pass the filter
        // that refuses letters.
        QTest::keyClick(chave, Qt::Key_Backspace);
        QTest::keyClick(chave, Qt::Key_Backspace);
        EXPECT_EQ(chave->toPlainText(), QStringLiteral("+556"));
        QTest::keyClick(chave, Qt::Key_7);
        // The text is "+5567", five characters, before 13 more digits are typed. That would make
        // 18, so a length of 14 shows that typing stops at the limit.
        QTest::keyClicks(chave, QStringLiteral("9999988887777"));
        EXPECT_EQ(chave->toPlainText().size(), 14);

        // CPF/CNPJ: letters dropped, 12 characters refused with the focus kept.
        tipo->button(2)->click();
        // Empties the edit first so that the phone number does not count towards the new key. Of
        // the 13 characters typed the x is dropped, leaving 12 digits, which is neither 11 nor 14.
        chave->setPlainText(QString());
        QTest::keyClicks(chave, QStringLiteral("12345x6789012"));
        EXPECT_EQ(chave->toPlainText(), QStringLiteral("123456789012"));
        // Queued before the edit is left, as the message comes up during the focus change. That
        // none remains afterwards proves the message was shown, and the focus on the key proves
        // the user was held there.
        dialogos.ok(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!"));
        j.DBEdit2->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(dialogos.remaining(), 0);
        EXPECT_EQ(QApplication::focusWidget(), chave);

        // E-mail: without "@" stays; with it, leaving upper-cases.
        tipo->button(1)->click();
        // The text is set as a whole and not typed, so this part tests the check made on leaving
        // and not the filter on single keys.
        chave->setPlainText(QStringLiteral("fazenda.com"));
        chave->setFocus();
        dialogos.ok(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto"));
        j.DBEdit2->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(dialogos.remaining(), 0);
        EXPECT_EQ(QApplication::focusWidget(), chave);
        // The edit still has the focus from the refused attempt, so moving to DBEdit2 leaves it a
        // second time, now with a key that passes. The field receives the upper-cased text.
        chave->setPlainText(QStringLiteral("fazenda@boavista.com"));
        j.DBEdit2->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(campo("CHAVE_PIX").toString(), QStringLiteral("FAZENDA@BOAVISTA.COM"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ModalidadeTest, ChaveItauEsvaziaAoTrocarOTipo)
{
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // An e-mail key is put in first so that the null afterwards is the work of the click. A
        // key of one type would make no sense under another, so changing the type drops it.
        linhas().fieldByName(QStringLiteral("CHAVE_PIX")).setValue(QStringLiteral("FAZENDA@BOAVISTA.COM"));
        j.Grupo("cxTipoChave")->button(0)->click();
        EXPECT_TRUE(campo("CHAVE_PIX").isNull());
    });
}

} // namespace
} // namespace trelm::test

#include "platform/ui/Abort.h"

namespace trelm::test {
namespace {

// Reads one column of one supplier from the database, past the window and its dataset. The column
// name is placed into the SQL text because a name cannot be bound, so pass literal column names
// here; the supplier number is bound.
QVariant doFornecedor(db::Session& s, const char* coluna, int fornecedor)
{
    return s.execute(QStringLiteral("SELECT %1 FROM TRELM_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :f").arg(QLatin1String(coluna)),
                     db::Params().set(QStringLiteral("f"), fornecedor))
        .value(0, 0);
}

TEST_F(ModalidadeTest, BancoDoTituloTrocaOTipoDeCodigoDeBarrasPadrao)
{
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        auto* banco = j.C<QLineEdit>("dbtCodBancoFornItau");
        // Stands for typing a bank and leaving the edit. setText does not emit textEdited, so it
        // is emitted by hand to have the field written. The exit handler is then called with the
        // edit's name, which tells it which page's bank to read.
        const auto sai = [&](const char* texto) {
            banco->setText(QLatin1String(texto));
            emit banco->textEdited(banco->text());
            j.BancoTituloExit(QStringLiteral("dbtCodBancoFornItau"));
        };
        // The steps below build on each other: each call meets the bank and barcode kind left by
        // the one before, so their order matters.
        sai("237");
        EXPECT_EQ(campo("ID_TIPO_CODBAR").toInt(), 1);
        EXPECT_EQ(j.C<QLineEdit>("lblBancoFornItau")->text(), QStringLiteral("BANCO BRADESCO S.A."));
        // Leaving with the same bank must keep a kind the user has set. The default is applied
        // when the bank changes: 237 again keeps 2, then 341 gives 3.
        linhas().fieldByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(2); // chosen by hand
        sai("237");
        EXPECT_EQ(campo("ID_TIPO_CODBAR").toInt(), 2);
        sai("341");
        EXPECT_EQ(campo("ID_TIPO_CODBAR").toInt(), 3);
        // Bank 104 is found, as its name shows, but changes nothing in the kind: the 3 set for 341
        // stays instead of being emptied.
        sai("104"); // no default kind
        EXPECT_EQ(campo("ID_TIPO_CODBAR").toInt(), 3);
        EXPECT_EQ(j.C<QLineEdit>("lblBancoFornItau")->text(), QStringLiteral("CAIXA ECONOMICA FEDERAL"));

        // F3 in a disabled slip-bank edit does nothing.
        banco->setEnabled(false);
        // Counts the dialogs before and after the key, since a search window opened by F3 would
        // add a record.
        const size_t antes = dialogos.records().size();
        QTest::keyClick(banco, Qt::Key_F3);
        EXPECT_EQ(dialogos.records().size(), antes);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ModalidadeTest, BancoDoFavorecidoPorPagina)
{
    altera(94004, 94005, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // Banco do Brasil: bank 1 empties the clearing house, another bank leaves it.
        linhas().fieldByName(QStringLiteral("CODIGO_COMPENSACAO")).setValue(QStringLiteral("700"));
        // The handlers are called by the name of an edit, so this one Banco do Brasil row can
        // serve the rules of several banks' pages. The value is written to the dataset directly,
        // without typing.
        linhas().fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).setValue(341);
        j.BancoCreditoExit(QStringLiteral("dbeCodBancoForn"), false);
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").toString(), QStringLiteral("700"));
        EXPECT_EQ(campo("BANCO_CREDITO").toString(), QStringLiteral("ITAU UNIBANCO S.A."));
        // The clearing house still holds "700" from the step before, so the null below is caused
        // by bank 1 alone.
        linhas().fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).setValue(1);
        j.BancoCreditoExit(QStringLiteral("dbeCodBancoForn"), false);
        EXPECT_TRUE(campo("CODIGO_COMPENSACAO").isNull());

        // PAGFOR DDA: the slip details only for another bank than 237.
        for (const auto& [banco, painel] : {std::pair{QVariant(237), false}, {QVariant(341), true}, {QVariant(), false}}) {
            // Three cases: 237 hides the panel, 341 shows it, and an empty bank hides it, so no
            // bank does not count as another bank.
            linhas().fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).setValue(banco);
            j.BancoCreditoExit(QStringLiteral("DBEdit115"), false);
            EXPECT_EQ(j.Visivel("Panel14"), painel) << banco.toString().toStdString();
        }

        // A validating page: no message for an empty edit; an unknown bank keeps the user there.
        auto* sofisa = j.C<QLineEdit>("edtSofisaBancoFornecedor");
        // The number of records is compared because an empty edit must pass without a message; the
        // unknown bank 999 further down does get one.
        sofisa->setText(QString());
        const size_t antes = dialogos.records().size();
        j.BancoCreditoExit(QStringLiteral("edtSofisaBancoFornecedor"), false);
        EXPECT_EQ(dialogos.records().size(), antes);
        sofisa->setText(QStringLiteral("999"));
        emit sofisa->textEdited(sofisa->text());
        dialogos.ok(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"));
        // Here the second argument is left at its default, and the unknown bank ends in Abort
        // after the message. The call is made directly, so the exception reaches the test and
        // stays out of erros.
        EXPECT_THROW(j.BancoCreditoExit(QStringLiteral("edtSofisaBancoFornecedor")), platform::Abort);
        EXPECT_EQ(dialogos.remaining(), 0);
        // An unknown number must leave no bank name in the row, or the name would belong to a bank
        // other than the one typed.
        EXPECT_TRUE(campo("BANCO_CREDITO").isNull());

        // The person type follows a typed payee name.
        linhas().fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).setValue(QStringLiteral("J"));
        linhas().fieldByName(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).setValue(QStringLiteral("FAZENDA"));
        j.PessoaFavorecidoExit(QStringLiteral("DBEdit4"));
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").toString(), QStringLiteral("F"));

        // The Citibank branch.
        linhas().fieldByName(QStringLiteral("CODIGO_FILIAL")).setValue(QStringLiteral("010"));
        j.dbeFilialCitiBankExit();
        EXPECT_EQ(j.C<QLineEdit>("lblFilialCitiBank")->text(), QStringLiteral("CURITUBA"));
        linhas().fieldByName(QStringLiteral("CODIGO_FILIAL")).setValue(QStringLiteral("002"));
        j.dbeFilialCitiBankExit();
        EXPECT_TRUE(j.C<QLineEdit>("lblFilialCitiBank")->text().isEmpty());
    });
}

TEST_F(ModalidadeTest, DetalhesDaTransferencia)
{
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // The two groups are alternatives, each tied to one choice of holder. Clicking both
        // choices in turn checks that showing one also hides the other.
        j.Grupo("AdrockRadioGroup2")->button(1)->click(); // D: same holder
        EXPECT_TRUE(j.Visivel("AdrockRadioGroup4"));
        EXPECT_FALSE(j.Visivel("AdrockRadioGroup3"));
        j.Grupo("AdrockRadioGroup2")->button(0)->click();
        EXPECT_TRUE(j.Visivel("AdrockRadioGroup3"));
        EXPECT_FALSE(j.Visivel("AdrockRadioGroup4"));

        // An empty purpose is filled with "1" when this group is left. The field is cleared first
        // because the clicks above or the stored row may have filled it.
        linhas().fieldByName(QStringLiteral("FINALIDADE_DOC")).clear();
        j.AdrockRadioGroup2Exit();
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), QStringLiteral("1"));
        // A two-digit account type is kept, as "12" is; the single digit "2" and an empty value
        // are both replaced with "01".
        for (const auto& [antes, depois] : {std::pair{"2", "01"}, {"12", "12"}, {"", "01"}}) {
            linhas().fieldByName(QStringLiteral("TIPO_CONTA")).setValue(QString::fromLatin1(antes));
            j.AdrockRadioGroup3Exit();
            EXPECT_EQ(campo("TIPO_CONTA").toString(), QLatin1String(depois)) << antes;
        }
        // The codes of this column are "C" and "D". "D" is kept, while the unknown "X" and an
        // empty value fall back to "C".
        for (const auto& [antes, depois] : {std::pair{"D", "D"}, {"X", "C"}, {"", "C"}}) {
            linhas().fieldByName(QStringLiteral("CAMPO_LIVRE")).setValue(QString::fromLatin1(antes));
            j.AdrockDBDateTimeEdit4Exit();
            EXPECT_EQ(campo("CAMPO_LIVRE").toString(), QLatin1String(depois)) << antes;
        }
        // The same column as above but another page's handler: emptied again, it now gets "20"
        // instead of "1". The default belongs to the page that is left, not to the column.
        linhas().fieldByName(QStringLiteral("FINALIDADE_DOC")).clear();
        j.FinalidadeHsbcExit();
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), QStringLiteral("20"));
    });
    // Banrisul: PIX kept for a PIX transfer; refused with a message otherwise, the key cleared.
    altera(94005, 94007, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        QButtonGroup* camara = j.Grupo("rgpBanrisulCamaraCompensacao");
        // The row's method is "45", a PIX transfer, so choosing PIX as the clearing house is
        // allowed: no message is queued and the stored key stays.
        camara->button(2)->click();
        EXPECT_EQ(campo("CHAVE_PIX").toString(), QStringLiteral("33444555000181"));
        EXPECT_TRUE(j.Controle("pnlBanrisulPix")->isEnabled());
        // Writing the method straight into the dataset skips what choosing it in the list would
        // do, so the window is told to arrange itself for the new code before the group is used
        // again.
        linhas().fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).setValue(QStringLiteral("01"));
        j.AjustaTelaModalidade(); // a plain credit leaves the compensation choice open
        // A click on a disabled button does nothing, so without this stop the test would go on and
        // fail later on a message that never came.
        ASSERT_TRUE(camara->button(2)->isEnabled());
        dialogos.ok(QStringLiteral("Somente é permitido PIX"));
        camara->button(2)->click();
        EXPECT_EQ(dialogos.remaining(), 0);
        // The refusal also removes the key and its type, so no PIX data is left behind on a method
        // that cannot use it.
        EXPECT_TRUE(campo("CHAVE_PIX").isNull());
        EXPECT_TRUE(campo("TIPO_CHAVE").isNull());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ModalidadeTest, AtualizaFornecedorComContaEmTextoOuChavePix)
{
    // "No" changes nothing.
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // The branch is changed in the row first, so that a supplier still at "0456" after the
        // "No" means the update was held back and not that there was nothing to write.
        linhas().fieldByName(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")).setValue(QStringLiteral("0099"));
        dialogos.no(QStringLiteral("Confirma a atualização"));
        j.B_AtualizaCadForn->click();
    });
    EXPECT_EQ(doFornecedor(sessao(), "codigo_agencia", 1004).toString(), QStringLiteral("0456"));
    // The account reaches the supplier as it stands: leading zeros and letters kept.
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // As numbers these would be lost: "0012" would become 12, and "44A5" is no number at all.
        linhas().fieldByName(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")).setValue(QStringLiteral("0012"));
        linhas().fieldByName(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")).setValue(QStringLiteral("44A5"));
        // The answers are used in order: the confirmation, then the notice. The row itself is
        // never saved and is cancelled when altera ends, so the supplier values read below were
        // written by the button alone.
        dialogos.yes(QStringLiteral("Confirma a atualização")).ok(QStringLiteral("Dados atualizados!"));
        j.B_AtualizaCadForn->click();
    });
    EXPECT_EQ(doFornecedor(sessao(), "codigo_agencia", 1004).toString(), QStringLiteral("0012"));
    EXPECT_EQ(doFornecedor(sessao(), "conta_corrente_fornecedor", 1004).toString(), QStringLiteral("44A5"));
    // A PIX key the check refuses: both messages, the supplier as it was.
    const QVariant chaveAntes = doFornecedor(sessao(), "chave_pix", 1004);
    // This row is a PIX transfer, so the button sends the key to the supplier where the row above
    // sent its account. Type "02" is an e-mail, and the text has no "@".
    altera(94001, 94002, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        linhas().fieldByName(QStringLiteral("TIPO_CHAVE")).setValue(QStringLiteral("02"));
        linhas().fieldByName(QStringLiteral("CHAVE_PIX")).setValue(QStringLiteral("financeiro.rioverde"));
        dialogos.yes(QStringLiteral("Confirma"))
            .ok(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto"))
            .ok(QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!"));
        j.B_AtualizaCadForn->click();
        // Two messages must both have been shown after the confirmation: the reason for the
        // refusal, then the notice that the supplier was not updated.
        EXPECT_EQ(dialogos.remaining(), 0);
    });
    // Compared with the value read just before this run, so the check does not depend on which key
    // the demo supplier has.
    EXPECT_EQ(doFornecedor(sessao(), "chave_pix", 1004), chaveAntes);
    // An accepted key is written, upper-cased by the check.
    altera(94001, 94002, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // The key goes in as lower case, so the capitals read from the supplier below show that
        // the check's form of the key is stored, and not the row's original text.
        linhas().fieldByName(QStringLiteral("TIPO_CHAVE")).setValue(QStringLiteral("02"));
        linhas().fieldByName(QStringLiteral("CHAVE_PIX")).setValue(QStringLiteral("financeiro@rioverde.example.com"));
        // Just the confirmation is queued: no closing notice is scripted for an accepted key,
        // unlike the account update above.
        dialogos.yes(QStringLiteral("Confirma"));
        j.B_AtualizaCadForn->click();
        EXPECT_EQ(dialogos.remaining(), 0);
    });
    EXPECT_EQ(doFornecedor(sessao(), "chave_pix", 1004).toString(), QStringLiteral("FINANCEIRO@RIOVERDE.EXAMPLE.COM"));
    // The type is checked with the key, because a key stored under the type of an older one would
    // be read wrongly.
    EXPECT_EQ(doFornecedor(sessao(), "tipo_chave", 1004).toString(), QStringLiteral("02"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

TEST_F(ModalidadeTest, CitibankEHsbcNasLinhasDeDemonstracao)
{
    // The branch name is there as soon as the window opens, with no exit handler called.
    // lblFilialCitiBank is read as a line edit in spite of its name.
    altera(94006, 94008, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_TRUE(j.Visivel("TabCitibank"));
        EXPECT_EQ(j.C<QLineEdit>("lblFilialCitiBank")->text(), QStringLiteral("CURITUBA"));
        // Position 4 of the Citibank list is a method with no branch, so the branch that gave
        // CURITUBA a moment ago has to be emptied from the row.
        escolhe(j.C<QComboBox>("dbFormaLancamentoCtb"), 4); // TED: no branch
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), QStringLiteral("083"));
        EXPECT_TRUE(campo("CODIGO_FILIAL").isNull());
    });
    altera(94006, 94009, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_TRUE(j.Visivel("TabHSBC"));
        auto* lista = j.C<QComboBox>("DBComboBox2");
        // The index is set first and the handler called after it, since the handler works from the
        // current choice. Position 7 stores "31" and empties the payee's bank.
        lista->setCurrentIndex(7);
        j.DBComboBox2Change();
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), QStringLiteral("31"));
        EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
        // Going from 7 back to 6 shows that the emptied bank is filled again: this method takes
        // HSBC itself, 399, and the name beside it follows.
        lista->setCurrentIndex(6);
        j.DBComboBox2Change();
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 399);
        EXPECT_EQ(j.C<QLineEdit>("Label21")->text(), QStringLiteral("HSBC BANK S.A."));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// Picks the method whose code is `codigo` in one of the four banks' lists from the database.
void escolheCodigo(TF_Titulo_Pagar_Detalhe_Modalidade& j, const char* lista, const char* codigo)
{
    // The entries come from the database, so a fixed position could change with the data; the code
    // is what identifies the method. A failed assertion leaves this helper only, and the calling
    // test goes on.
    auto* cb = j.C<QComboBox>(QLatin1String(lista));
    ASSERT_TRUE(cb);
    // Each caption is looked up in the method query and the code of the row found is compared. The
    // search moves the query's current row, which stays on the match when the loop ends early.
    for (int i = 0; i < cb->count(); ++i)
        if (j.Q_ModalidadePagFor->locate(QStringLiteral("DESCRICAO_MODALIDADE"), cb->itemText(i))
            && j.Q_ModalidadePagFor->fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).asString() == QLatin1String(codigo)) {
            escolhe(cb, i);
            return;
        }
    // Reached when no entry has the code. The failure names the code, since the checks that follow
    // in the caller would otherwise fail without a visible cause.
    FAIL() << "no method " << codigo;
}

// A new Banrisul row: a PIX transfer takes the supplier's key, a later transfer forgets nothing
// it should keep; a tax method shows its page with the exercise as the method needs.
TEST_F(ModalidadeTest, BancosComListasArrumamAPaginaELimpamALinhaNova)
{
    // An assertion that fails in here leaves the lambda only; roteiro still cancels the new row
    // and closes the window, so the modal run ends.
    novo(94005, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        digita(j, j.DBEdit2, QStringLiteral("41"));
        j.DBEdit2->clearFocus();
        j.DBEdit2Exit();
        // Everything below uses the controls of the Banrisul page, so the test stops here if bank
        // 41 did not bring it up.
        ASSERT_TRUE(j.Visivel("tabBanrisul"));
        // Choosing a PIX transfer fills in the clearing house "009" and the supplier's key with
        // its type, and leaves the branch empty: the row pays by key and not by account.
        escolheCodigo(j, "cmbBanrisulModalidade", "45");
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), QStringLiteral("45"));
        EXPECT_EQ(j.C<QTabWidget>("pgcBanrisulTipoDocumentos")->currentWidget(), j.Controle("tabBanrisulContaCorrente"));
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").toString(), QStringLiteral("009"));
        EXPECT_EQ(campo("CHAVE_PIX").toString(), QStringLiteral("33444555000181"));
        EXPECT_EQ(campo("TIPO_CHAVE").toString(), QStringLiteral("03"));
        EXPECT_TRUE(campo("CODIGO_AGENCIA_FORNECEDOR").isNull());
        EXPECT_TRUE(j.Controle("pnlBanrisulPix")->isEnabled());
        // The window keeps the chosen code in a member of its own besides the field, and the two
        // must agree.
        EXPECT_EQ(j.V_ModalidadePagamento, QStringLiteral("45"));

        // Going from PIX to a tax method checks that "009" does not stay on a payment that has no
        // clearing house. The exercise is month and year, so six characters are allowed: two for
        // the month and four for the year.
        escolheCodigo(j, "cmbBanrisulModalidade", "17");
        EXPECT_EQ(j.C<QTabWidget>("pgcBanrisulTipoDocumentos")->currentWidget(), j.Controle("tabBanrisulTributo"));
        EXPECT_EQ(j.C<QLabel>("LblExercicioBanrisul")->text(), QStringLiteral("Exercício (MMAAAA)"));
        EXPECT_EQ(j.C<QLineEdit>("edtExercicioBanrisul")->maxLength(), 6);
        EXPECT_FALSE(j.Visivel("edtBanrisulTributoCodPagamento"));
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), QStringLiteral("3"));
        EXPECT_TRUE(campo("CODIGO_COMPENSACAO").isNull());

        // The next tax method changes the same controls again: the exercise becomes a full date,
        // and the payment code, hidden for "17", appears. The code typed below needs that edit to
        // be visible.
        escolheCodigo(j, "cmbBanrisulModalidade", "16");
        EXPECT_EQ(j.C<QLabel>("LblExercicioBanrisul")->text(), QStringLiteral("Exercício (DDMMAAAA)"));
        EXPECT_TRUE(j.Visivel("edtBanrisulTributoCodPagamento"));
        // The payment code typed on the Banrisul page is looked up on leaving it.
        digita(j, j.C<QLineEdit>("edtBanrisulTributoCodPagamento"), QStringLiteral("2100"));
        // Leaving the edit starts the lookup of the typed 2100, and the pending events run before
        // the result is read. The row stores the id of the parameter found, 1, and not the code
        // itself.
        j.C<QLineEdit>("edtBanrisulTributoNumeroReferencia")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(campo("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Sofisa's QR-code PIX: only the QR code can be typed, and the row keeps no account or key.
TEST_F(ModalidadeTest, SofisaPixQrCode)
{
    // A new row on the same payable as the Banrisul test, so the page shown comes from the typed
    // bank and not from the payable.
    novo(94005, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        digita(j, j.DBEdit2, QStringLiteral("637"));
        j.DBEdit2->clearFocus();
        j.DBEdit2Exit();
        escolheCodigo(j, "cmbSofisaModalidade", "47");
        EXPECT_EQ(j.C<QTabWidget>("pgcSofisaTipoDocumentos")->currentWidget(), j.Controle("tabSofisaPIX"));
        // One of the three inputs is enabled and the other two are not, which keeps a key from
        // being typed beside the QR code.
        EXPECT_TRUE(j.Controle("edt_sofisa_pix_qrcode")->isEnabled());
        EXPECT_FALSE(j.Controle("edt_Sofisa_chave_pix")->isEnabled());
        EXPECT_FALSE(j.Controle("ckb_Sofisa_tipo_chave_pix")->isEnabled());
        EXPECT_TRUE(campo("CHAVE_PIX").isNull());
        // The new row may have been given the supplier's account when the bank was typed, so
        // choosing "47" has to leave this field empty.
        EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), QStringLiteral("01"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// The PIX account type stores the code of its caption on every page; "Dados Bancários" is a
// key type of the Banrisul page only.
TEST_F(ModalidadeTest, ListasDoPixGuardamOCodigoDaLegenda)
{
    // The order matters: the caption at position i must be stored as the code i + 1, so "Conta
    // Pagamento" at position 1 is "02".
    const char* const tipos[] = {"Conta Corrente", "Conta Pagamento", "Conta Poupança"};
    // One page to check: the payable and row that open it, the names of its account-type and
    // key-type groups, and how many key types it offers.
    struct Pagina {
        qlonglong titulo, id;
        const char* conta;
        const char* chave;
        int itensChave;
    };
    const Pagina paginas[] = {{94002, 94003, "rgTipoConta", "cxTipoChave", 4},
                              {94001, 94002, "cxDBRG_tipo_conta", "cxDBRG_tipo_chave_pix", 4},
                              {94005, 94007, "ckb_Banrisul_tipo_conta_pix", "ckb_Banrisul_tipo_chave_pix", 5}};
    for (const Pagina& p : paginas)
        altera(p.titulo, p.id, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
            // The assertions leave the lambda and not the loop, so a page with a missing group
            // fails with its name and the next page is still checked.
            QButtonGroup* g = j.Grupo(QLatin1String(p.conta));
            ASSERT_TRUE(g) << p.conta;
            ASSERT_EQ(g->buttons().size(), 3) << p.conta;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(g->button(i)->text(), QString::fromUtf8(tipos[i])) << p.conta;
                // A button is usable only if all the widgets around it are, and click does nothing
                // on a disabled one. Each level below the window is enabled so that groups the
                // row's method has locked can be tested too.
                for (QWidget* w = g->button(i); w && w != &j; w = w->parentWidget())
                    w->setEnabled(true);
                g->button(i)->click();
                // Checked after each click, because the three captions write to the same column
                // and the next click replaces the value.
                EXPECT_EQ(campo("TIPO_CONTA").toString(), QStringLiteral("0%1").arg(i + 1)) << p.conta;
            }
            EXPECT_EQ(j.Grupo(QLatin1String(p.chave))->buttons().size(), p.itensChave) << p.chave;
        });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Transfer-detail lists: each caption stores its own code.
TEST_F(ModalidadeTest, ListasDeTransferenciaGuardamOCodigoDaLegenda)
{
    // One radio group with the column it writes. The captions are looked up by their text, so the
    // order of the pairs need not follow the order on screen.
    struct Lista {
        const char* grupo;
        const char* coluna;
        std::vector<std::pair<const char*, const char*>> itens; // code, caption
    };
    // The codes follow no common pattern, so none can be worked out from a position: the account
    // type is "CC" or "PP" in one group and "1" or "2" in another, and document type goes from
    // "01" to "05".
    const Lista listas[] = {
        {"cxDBRadioGroup29", "INDICATIVO_FORMA_PAGAMENTO",
         {{"01", "Débito em Conta Corrente"}, {"02", "Débito Empréstimo/Financiamento"}, {"03", "Débito Cartão de Crédito"}}},
        {"cxDBRadioGroup32", "INDICATIVO_FORMA_PAGAMENTO",
         {{"01", "Débito em Conta Corrente"}, {"02", "Débito Empréstimo/Financiamento"}, {"03", "Débito Cartão de Crédito"}}},
        {"rgpSafraCamaraCompensacao", "CODIGO_COMPENSACAO", {{"01", "DOC"}, {"02", "TED"}, {"03", "CC"}}},
        {"cxDBRadioGroup21", "TIPO_CONTA", {{"CC", "1 - Conta Corrente"}, {"PP", "2 - Poupança"}}},
        {"AdrockDBRadioGroup6", "TIPO_CONTA", {{"1", "1 - Conta Corrente"}, {"2", "2 - Poupança"}}},
        {"AdrockRadioGroup2", "CAMPO_LIVRE", {{"C", "C (Outra Titularidade)"}, {"D", "D (Mesma Titularidade)"}}},
        {"AdrockRadioGroup5", "TIPO_DOCUMENTO", {{"01", "01- Nota Fiscal / Fatura"}, {"05", "05 - Outros"}}},
    };
    // The groups belong to several banks' pages but all exist in the one window, so a single
    // Bradesco row is enough to click them.
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_TRUE(j.Controle(QStringLiteral("cmbBanrisulComplementoTipoServico")));
        // Controle gives a plain widget; the cast yields null if it is not a group box, and the
        // assertion stops before its title is read.
        auto* contaSantander = qobject_cast<QGroupBox*>(j.Controle(QStringLiteral("cxDBRadioGroup21")));
        ASSERT_TRUE(contaSantander);
        EXPECT_EQ(contaSantander->title(), QStringLiteral("Tipo da Conta"));
        for (const Lista& l : listas) {
            QButtonGroup* g = j.Grupo(QLatin1String(l.grupo));
            ASSERT_TRUE(g) << l.grupo;
            for (const auto& [codigo, legenda] : l.itens) {
                QAbstractButton* b = nullptr;
                // Looks for the caption and not the position, so an entry that has moved is still
                // checked against its own code. A missing caption leaves b null and fails with the
                // group and the caption.
                for (QAbstractButton* x : g->buttons())
                    if (x->text() == QString::fromUtf8(legenda))
                        b = x;
                ASSERT_TRUE(b) << l.grupo << " " << legenda;
                // Opens the way from the button up to the window, as a group on another bank's
                // page or one locked by the method would ignore the click.
                for (QWidget* w = b; w && w != &j; w = w->parentWidget())
                    w->setEnabled(true);
                b->click();
                // Read before the next click, since two of the groups share
                // INDICATIVO_FORMA_PAGAMENTO and two others TIPO_CONTA.
                EXPECT_EQ(campo(l.coluna).toString(), QLatin1String(codigo)) << l.grupo << " " << legenda;
            }
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A QR code pasted over the stored one is the one saved, in capitals.
TEST_F(ModalidadeTest, QRCodeColadoSobreOGuardadoEGravado)
{
    db().adminExec("update trelm_fin.titulo_pagar_modalidade set modalidade_pagamento = '47', pix_qrcode = 'QR ANTIGO'"
                   " where id_titulo_pagar_modalidade = 94002");
    altera(94001, 94002, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        ativa(j);
        j.C<QTabWidget>("pgFormaLancBradesco")->setCurrentWidget(j.Controle("TabPix"));
        auto* qr = j.C<QPlainTextEdit>("DBM_pix_qrcode");
        // Makes sure the edit really starts with the stored code; otherwise the test would not
        // show that the new text replaces an old one.
        ASSERT_EQ(qr->toPlainText(), QStringLiteral("QR ANTIGO"));
        qr->setFocus();
        // Selecting everything makes the first typed character replace the old code. Without it
        // the new text would be added to "QR ANTIGO".
        qr->selectAll();
        QTest::keyClicks(qr, QStringLiteral("00020126br.gov.bcb.pix0136abc"));
        // The edit is left before the save so that its text reaches the field. Field and edit are
        // then compared separately, because the capitals must be in the row and on the screen
        // alike.
        j.DBEdit2->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(campo("PIX_QRCODE").toString(), QStringLiteral("00020126BR.GOV.BCB.PIX0136ABC"));
        EXPECT_EQ(qr->toPlainText(), QStringLiteral("00020126BR.GOV.BCB.PIX0136ABC"));
        j.B_Grava->click();
    });
    // Read from the table after the window has closed, so it proves that the save wrote the new
    // code in the same form as the field.
    EXPECT_EQ(db().adminValue("select pix_qrcode from trelm_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = 94002"),
              "00020126BR.GOV.BCB.PIX0136ABC");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The payee's name is typed in capitals.
TEST_F(ModalidadeTest, NomeDoFavorecidoEmMaiusculas)
{
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        // The edit is found by what it shows and not by its name: visible, writable and holding
        // the supplier's name. If several match, the last one is used; if none does, the assertion
        // stops the test.
        QLineEdit* nome = nullptr;
        for (QLineEdit* e : j.findChildren<QLineEdit*>())
            if (e->isVisible() && !e->isReadOnly() && e->text() == QStringLiteral("AGROPECUARIA RIO VERDE LTDA"))
                nome = e;
        ASSERT_TRUE(nome);
        ativa(j);
        nome->setFocus();
        nome->selectAll();
        QTest::keyClicks(nome, QStringLiteral("Fazenda Boa Vista"));
        // Checked while the edit still has the focus, so the capitals appear during typing and not
        // first on leaving.
        EXPECT_EQ(nome->text(), QStringLiteral("FAZENDA BOA VISTA"));
        // Leaving the edit writes the field; the name in the row must be the text just seen in the
        // edit.
        j.DBEdit2->setFocus();
        EXPECT_EQ(campo("RAZAO_SOCIAL_FAVORECIDO").toString(), QStringLiteral("FAZENDA BOA VISTA"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test
