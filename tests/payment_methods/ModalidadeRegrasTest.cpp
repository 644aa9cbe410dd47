// The payment-method window's pick, key and supplier rules driven offscreen through its controls.

#include "tests/payment_methods/ModalidadeFixture.h"

#include "framework/trelm/Database1.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace trelm::test {
namespace {

// Demo rows: 94001 Bradesco CNAB 240 "01"; 94002 Bradesco "45"; 94003 Itaú "31" (payable 94002).

void escolhe(QComboBox* lista, int posicao)
{
    lista->setCurrentIndex(posicao);
    emit lista->activated(posicao);
}

TEST_F(ModalidadeTest, EscolhaDaFormaGravaCodigoEAjustaATela)
{
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        auto* lista = j.C<QComboBox>("dbFormaLancamentoItau");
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
        ativa(j);
        j.C<QTabWidget>("pgFormaLancBradesco")->setCurrentWidget(j.Controle("TabPix"));
        QButtonGroup* tipo = j.Grupo("cxDBRG_tipo_chave_pix");
        auto* chave = j.C<QPlainTextEdit>("DBM_chave_pix");
        tipo->button(0)->click(); // Telefone
        chave->setPlainText(QString());
        chave->setFocus();
        QTest::keyClicks(chave, QStringLiteral("6a7"));
        EXPECT_EQ(chave->toPlainText(), QStringLiteral("+5567"));
        QTest::keyClicks(chave, QStringLiteral("9999988887777"));
        EXPECT_EQ(chave->toPlainText().size(), 14);

        // CPF/CNPJ: letters dropped, 12 characters refused with the focus kept.
        tipo->button(2)->click();
        chave->setPlainText(QString());
        QTest::keyClicks(chave, QStringLiteral("12345x6789012"));
        EXPECT_EQ(chave->toPlainText(), QStringLiteral("123456789012"));
        dialogos.ok(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!"));
        j.DBEdit2->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(dialogos.remaining(), 0);
        EXPECT_EQ(QApplication::focusWidget(), chave);

        // E-mail: without "@" stays; with it, leaving upper-cases.
        tipo->button(1)->click();
        chave->setPlainText(QStringLiteral("fazenda.com"));
        chave->setFocus();
        dialogos.ok(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto"));
        j.DBEdit2->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(dialogos.remaining(), 0);
        EXPECT_EQ(QApplication::focusWidget(), chave);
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
        linhas().fieldByName(QStringLiteral("CHAVE_PIX")).setValue(QStringLiteral("FAZENDA@BOAVISTA.COM"));
        j.Grupo("cxTipoChave")->button(0)->click();
        EXPECT_TRUE(campo("CHAVE_PIX").isNull());
    });
}

} // namespace
} // namespace trelm::test
