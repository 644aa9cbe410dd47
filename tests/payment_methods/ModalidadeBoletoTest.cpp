// The slip entry of the payment-method window driven through its controls: the checks on leaving
// the entry, the split on Enter and the field list.

#include "tests/payment_methods/ModalidadeFixture.h"

#include "payment_methods/CodigoBarras.h"
#include "payment_methods/ContasTributos.h"
#include "platform/ui/FieldBinding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace trelm::test {
namespace {

// The slip engine's Itaú slip due 10/03/2025 for 1.234,56.
const QString kCodigoItau = QStringLiteral("34193101600001234561090001234501234678900000");

class ModalidadeBoletoTest : public ModalidadeTest {
protected:
    void SetUp() override
    {
        ModalidadeTest::SetUp();
        anterior_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override
    {
        QLocale::setDefault(anterior_);
        ModalidadeTest::TearDown();
    }
    // The Itaú row (method 31) with the payee bank and the Itaú standard kind.
    void itau(std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&, QLineEdit*)> acao)
    {
        altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
            linhas().fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).setValue(341);
            linhas().fieldByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(3);
            auto* e = j.C<QLineEdit>(QStringLiteral("edtCodBarItau"));
            ASSERT_TRUE(e);
            acao(j, e);
        });
    }
    QString valorNaLista(const char* nome)
    {
        dataset::Query& g = *janela->Q_Grid;
        if (!g.isActive() || !g.locate(QStringLiteral("NOME_CAMPO"), QString::fromLatin1(nome)))
            return QStringLiteral("<ausente>");
        return g.fieldByName(QStringLiteral("VALOR_CAMPO")).asString();
    }
    QLocale anterior_;
};

TEST_F(ModalidadeBoletoTest, CodigoDeBarraDivididoSoNoEnter)
{
    itau([&](TF_Titulo_Pagar_Detalhe_Modalidade& j, QLineEdit* e) {
        digita(j, e, kCodigoItau);
        j.EntradaBoletoExit(QStringLiteral("edtCodBarItau")); // accepted, not split yet
        EXPECT_TRUE(campo("CARTEIRA").isNull() || campo("CARTEIRA").toString() != u"109");
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(campo("VALOR_DOCUMENTO").toDouble(), 1234.56);
        EXPECT_EQ(campo("CARTEIRA").toString(), QStringLiteral("109"));
        EXPECT_EQ(campo("NOSSO_NUMERO").toString(), QStringLiteral("00012345"));
        EXPECT_EQ(campo("FATOR_VENCIMENTO").toString().trimmed(), QStringLiteral("1016"));
        EXPECT_EQ(valorNaLista("VALOR_DOCUMENTO"), QStringLiteral("1234,56"));
        EXPECT_EQ(valorNaLista("CARTEIRA"), QStringLiteral("109"));

        // A value corrected in the list reaches the row when it is written back.
        ASSERT_TRUE(janela->Q_Grid->locate(QStringLiteral("NOME_CAMPO"), QStringLiteral("CARTEIRA")));
        janela->Q_Grid->edit();
        janela->Q_Grid->fieldByName(QStringLiteral("VALOR_CAMPO")).setValue(QStringLiteral("112"));
        janela->SetaValorCampoBoleto(true);
        EXPECT_EQ(campo("CARTEIRA").toString(), QStringLiteral("112"));

        // "!" splits nothing (Enter then leaves the entry, whose check refuses it).
        dialogos.ok(QStringLiteral("Dígito verificador"));
        digita(j, e, QStringLiteral("!"));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(campo("VALOR_DOCUMENTO").toDouble(), 1234.56);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ModalidadeBoletoTest, EntradaRecusadaOuCurta)
{
    itau([&](TF_Titulo_Pagar_Detalhe_Modalidade& j, QLineEdit* e) {
        dialogos.ok(QStringLiteral("Quantidade de dígitos do Código de Barra Incorreta!"));
        digita(j, e, kCodigoItau + u'1');
        EXPECT_ANY_THROW(j.EntradaBoletoExit(QStringLiteral("edtCodBarItau")));
        QString errado = kCodigoItau;
        errado[4] = u'4';
        dialogos.ok(QStringLiteral("Dígito verificador do Código de Barras não confere!"));
        digita(j, e, errado);
        EXPECT_ANY_THROW(j.EntradaBoletoExit(QStringLiteral("edtCodBarItau")));

        // The layout reaches position 30; 20 characters are too few and nothing changes.
        const QVariant antes = campo("VALOR_DOCUMENTO");
        dialogos.ok(QStringLiteral("vão até a posição 30 e o código de barras informado possui apenas 20 posições."))
            .ok(QStringLiteral("Dígito verificador"));
        digita(j, e, kCodigoItau.left(20));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(campo("VALOR_DOCUMENTO"), antes);
        EXPECT_EQ(dialogos.remaining(), 0);
    });
}

TEST_F(ModalidadeBoletoTest, LinhaDigitavelDoSantanderGravaOCodigoDeBarras)
{
    // The slip engine's Santander-style typed line is any valid line: the Itaú one serves.
    const QString linha = QStringLiteral("34191090080123450123546789000000310160000123456");
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        linhas().fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).setValue(33);
        linhas().fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).setValue(QStringLiteral("11"));
        QButtonGroup* g = j.Grupo(QStringLiteral("rgTipoLayoutSantander"));
        ASSERT_TRUE(g);
        g->button(1)->click();
        auto* e = j.C<QLineEdit>(QStringLiteral("edtCodBarSantander"));
        digita(j, e, linha);
        j.EntradaBoletoExit(QStringLiteral("edtCodBarSantander"));
        EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").toString(), kCodigoItau);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// Bradesco CNAB 240's bills page: the barcode fills the typed line, the value and the due date;
// typed-line blocks are checked one by one and rebuild the barcode.
TEST_F(ModalidadeBoletoTest, ContasComCodigoDeBarras)
{
    const QString pagina = QStringLiteral("TabContasTributosComCodigoBarras");
    const QString codigo = QStringLiteral("82680000000500000012030011500000000000000000");
    const QString linha = QStringLiteral("826800000000500000012038001150000006000000000000");
    // The bill's due date (15/01/2030) counts only when it is not before the payable's issue
    // date, which the demo dates from today: give the payable an issue date before the bill's.
    db().adminExec("update trelm_fin.titulo_pagar set data_emissao = date '2029-12-01' where sequencial_titulo_pagar = 94001");
    altera(94001, 94001, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        j.leiaute_pagfor = QStringLiteral("CNAB 240");
        linhas().fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).setValue(QStringLiteral("11"));
        auto* cod = j.C<QLineEdit>(QStringLiteral("edtCodBarraBradescoCtaTriComCodigoBarra"));
        ASSERT_TRUE(cod);
        // The bills pages' edits answer to their own names.
        for (const char* nome : {"edtCodBarraSantanderCtaTriComCodigoBarra", "edtLinDig1SantanderCtaTriComCodigoBarra",
                                 "edtLinDig4SantanderCtaTriComCodigoBarra", "edtDataVencimentoSantanderCtaTriComCodigoBarra",
                                 "edtValorSantanderCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra",
                                 "edtDataVencimentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra",
                                 "EdtCodBarraBanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
                                 "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtValorBanrisulCtaTriComCodigoBarra",
                                 "EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra",
                                 "EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra",
                                 "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
                                 "edtValorSofisaCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra"})
            EXPECT_TRUE(j.C<QWidget>(QString::fromLatin1(nome))) << nome;
        for (const char* nome : {"RdGTipoLayoutTributosBanrisul", "RdGTipoLayoutTributosSofisa", "RdGTipoLayoutTributosSicoob"})
            EXPECT_TRUE(j.Grupo(QString::fromLatin1(nome))) << nome;
        cod->setText(codigo);
        j.ContasCodBarraExit(pagina);
        EXPECT_EQ(campo("LINHA_DIGITAVEL_BOLETO").toString(), linha);
        EXPECT_DOUBLE_EQ(campo("VALOR").toDouble(), 50.0);
        EXPECT_EQ(campo("DATA_VENCIMENTO_BOLETO").toDate(), QDate(2030, 1, 15));
        EXPECT_EQ(j.C<QLineEdit>(QStringLiteral("edtLinDig2BradescoCtaTriComCodigoBarra"))->text(), linha.mid(12, 12));

        // Typed-line entry: a short block is refused; the fourth right block rebuilds the barcode.
        j.Grupo(QStringLiteral("rgTipoLayoutBradescoCtaTriComCodigoBarra"))->button(1)->click();
        EXPECT_TRUE(cod->isReadOnly());
        linhas().fieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).clear();
        cod->clear();
        for (int i = 0; i < 4; ++i)
            j.C<QLineEdit>(QStringLiteral("edtLinDig%1BradescoCtaTriComCodigoBarra").arg(i + 1))->setText(linha.mid(12 * i, 12));
        j.C<QLineEdit>(QStringLiteral("edtLinDig3BradescoCtaTriComCodigoBarra"))->setText(linha.mid(24, 11));
        dialogos.ok(QStringLiteral("deverá conter 12 dígitos"));
        EXPECT_ANY_THROW(j.ContasBlocoExit(pagina, 2));
        j.C<QLineEdit>(QStringLiteral("edtLinDig3BradescoCtaTriComCodigoBarra"))->setText(linha.mid(24, 12));
        j.ContasBlocoExit(pagina, 3);
        EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").toString(), codigo);
        EXPECT_EQ(dialogos.remaining(), 0);

        // The page's clear buttons empty the blocks with their columns, and the barcode.
        j.C<QToolButton>(QStringLiteral("SpeedButton13"))->click();
        EXPECT_TRUE(j.C<QLineEdit>(QStringLiteral("edtLinDig1BradescoCtaTriComCodigoBarra"))->text().isEmpty());
        EXPECT_TRUE(campo("LINHA_DIGITAVEL_BLOCO1").isNull());
        EXPECT_TRUE(campo("LINHA_DIGITAVEL_BOLETO").isNull());
        j.C<QToolButton>(QStringLiteral("SpeedButton27"))->click();
        EXPECT_TRUE(cod->text().isEmpty());
        EXPECT_TRUE(campo("CODIGO_BARRA_BOLETO").isNull());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// The social-security payment code: a known code fills its identifier and description, an unknown
// one is reported on the newer pages and silent on HSBC's; FGTS sets the contributor on a new row.
TEST_F(ModalidadeBoletoTest, CodigoDePagamentoEFgts)
{
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        linhas().fieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")).setValue(2100);
        j.CodigoPagamentoExit(false);
        EXPECT_EQ(campo("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 1);
        EXPECT_EQ(campo("DESCRICAO_PARAMETRO_PAG_INSS").toString(), QStringLiteral("Empresas em Geral CNPJ"));
        linhas().fieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")).setValue(9999);
        j.CodigoPagamentoExit(true);
        EXPECT_EQ(campo("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 1);
        EXPECT_TRUE(campo("DESCRICAO_PARAMETRO_PAG_INSS").isNull());
        dialogos.ok(QStringLiteral("Código de Pagamento não localizado!"));
        j.CodigoPagamentoExit(false);
        EXPECT_TRUE(campo("ID_PARAMETRO_PAGAMENTO_INSS").isNull());

        // A saved row: FGTS leaves the contributor type alone.
        linhas().fieldByName(QStringLiteral("TIPO_CONTRIBUINTE")).setValue(QStringLiteral("1"));
        j.PagamentoFGTSChange(true);
        EXPECT_EQ(campo("TIPO_CONTRIBUINTE").toString(), QStringLiteral("1"));
    });
    novo(94002, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        auto* fgts = j.C<QCheckBox>(QStringLiteral("ckPagFGTSBB"));
        ASSERT_TRUE(fgts);
        fgts->click();
        EXPECT_EQ(campo("TIPO_CONTRIBUINTE").toString(), QStringLiteral("1")); // the company, as Banco do Brasil reads it
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test

#include "framework/picklists/U_PesquisaGlobal.h"

namespace trelm::test {
namespace {

// Unibanco's GPS list: the document-type search stores the picked code's type only.
TEST_F(ModalidadeBoletoTest, TipoDocumentoGpsDoUnibanco)
{
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        linhas().fieldByName(QStringLiteral("TIPO_DOCUMENTO")).clear();
        const QVariant receita = campo("CODIGO_RECEITA_TRIBUTO");
        dialogos.modal([&](QDialog& w) {
            auto& p = static_cast<TF_PesquisaGlobal&>(w);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 2100));
            p.B_Ok->click();
        }, QStringLiteral("F_PesquisaGlobal"));
        j.C<QToolButton>(QStringLiteral("psqTipoDocUnb"))->click();
        EXPECT_EQ(campo("TIPO_DOCUMENTO").toString(), QStringLiteral("3"));
        EXPECT_EQ(campo("CODIGO_RECEITA_TRIBUTO"), receita);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The social-security code's search: a picked row fills the code, its identifier and its
// description at once; a cancelled search changes nothing; F3 on a newer page needs its button.
TEST_F(ModalidadeBoletoTest, PesquisaDoCodigoDePagamento)
{
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        for (const char* c : {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_PARAMETRO_PAG_INSS"})
            linhas().fieldByName(QLatin1String(c)).clear();
        dialogos.modal([](QDialog& w) { w.reject(); }, QStringLiteral("F_PesquisaGlobal"));
        j.C<QToolButton>(QStringLiteral("btnSofisaTributoCodPagamento"))->click();
        EXPECT_TRUE(campo("CODIGO_PARAMETRO_PAG_INSS").isNull());
        EXPECT_TRUE(campo("ID_PARAMETRO_PAGAMENTO_INSS").isNull());

        dialogos.modal([](QDialog& w) {
            auto& p = static_cast<TF_PesquisaGlobal&>(w);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 2100));
            p.B_Ok->click();
        }, QStringLiteral("F_PesquisaGlobal"));
        j.C<QToolButton>(QStringLiteral("btnSofisaTributoCodPagamento"))->click();
        EXPECT_EQ(campo("CODIGO_PARAMETRO_PAG_INSS").toInt(), 2100);
        EXPECT_EQ(campo("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 1);
        EXPECT_EQ(campo("DESCRICAO_PARAMETRO_PAG_INSS").toString(), QStringLiteral("Empresas em Geral CNPJ"));

        j.Controle(QStringLiteral("btnSofisaTributoCodPagamento"))->setEnabled(false);
        QTest::keyClick(j.Controle(QStringLiteral("edtSofisaTributoCodPagamento")), Qt::Key_F3); // no dialog
        EXPECT_EQ(dialogos.remaining(), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// F3 in a barcode-kind edit opens the kind search by its page's rule; Sicoob's takes none.
TEST_F(ModalidadeBoletoTest, F3NoTipoDeCodigoDeBarras)
{
    itau([&](TF_Titulo_Pagar_Detalhe_Modalidade& j, QLineEdit*) {
        dialogos.modal([](QDialog& w) { w.reject(); }, QStringLiteral("F_PesquisaGlobal"));
        QTest::keyClick(j.Controle(QStringLiteral("dbtTipoCodBarItau")), Qt::Key_F3);
        EXPECT_EQ(dialogos.remaining(), 0);
        QTest::keyClick(j.Controle(QStringLiteral("DBEdTipoCodBarSicoob")), Qt::Key_F3); // no dialog
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The bills pages of Banrisul, Sofisa and Sicoob carry the FGTS seal and its digit; F3 in the
// HSBC social-security code opens its search even with the button off.
TEST_F(ModalidadeBoletoTest, LacreDoFgtsEF3DoHsbc)
{
    itau([&](TF_Titulo_Pagar_Detalhe_Modalidade& j, QLineEdit*) {
        for (const int banco : {41, 637, 756}) {
            const payment_methods::PaginaContas* p = payment_methods::PaginaContasDoBanco(banco, QString());
            ASSERT_TRUE(p) << banco;
            auto* lacre = j.C<QLineEdit>(p->pagina + QStringLiteral("_LacreFGTS"));
            auto* digito = j.C<QLineEdit>(p->pagina + QStringLiteral("_DigitoLacreFGTS"));
            ASSERT_TRUE(lacre && digito) << banco;
            lacre->setText(QStringLiteral("12345%1").arg(banco));
            emit lacre->textEdited(lacre->text());
            ui::FieldBinding::writeOnExit(lacre);
            EXPECT_EQ(campo("NUMERO_LACRE_CONECT_SOCIAL").toString(), QStringLiteral("12345%1").arg(banco));
        }
        j.Controle(QStringLiteral("SpeedButton9"))->setEnabled(false);
        dialogos.modal([](QDialog& w) { w.reject(); }, QStringLiteral("F_PesquisaGlobal"));
        QTest::keyClick(j.Controle(QStringLiteral("DBEdit11")), Qt::Key_F3);
        EXPECT_EQ(dialogos.remaining(), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Banrisul's bills page: a block left before block 1 is complete sends the user to the barcode
// edit, and the focus stays there.
TEST_F(ModalidadeBoletoTest, BlocoAntesDoPrimeiroLevaAoCodigoDeBarras)
{
    db().adminExec("update trelm_fin.titulo_pagar_modalidade set modalidade_pagamento = '11'"
                   " where id_titulo_pagar_modalidade = 94007");
    altera(94005, 94007, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        const payment_methods::PaginaContas* p = payment_methods::PaginaContasDoBanco(41, QString());
        ASSERT_TRUE(p && p->moveFoco);
        j.Grupo(p->leiaute)->button(1)->click();
        auto* bloco3 = j.C<QLineEdit>(p->bloco(2));
        QWidget* codigo = j.Controle(p->codBarra());
        ASSERT_TRUE(bloco3 && codigo && bloco3->isVisible());
        digita(j, bloco3, QStringLiteral("123456789012"));
        ASSERT_EQ(QApplication::focusWidget(), bloco3);
        dialogos.ok(QStringLiteral("O Bloco 1 deve ser preenchido antes de preencher os demais blocos"));
        j.DBEdit2->setFocus();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), codigo);
        EXPECT_EQ(dialogos.remaining(), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Each GPS search button stands beside the edit it fills; F3 in each of the two GPS edits opens
// its own search and writes its own column.
TEST_F(ModalidadeBoletoTest, F3NasPesquisasGpsDoUnibanco)
{
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        for (const auto& [botao, edit] : {std::pair{"psqCodPagGPSUnb", "TabTributoUnb_Receita"},
                                          std::pair{"psqTipoDocUnb", "pnlTipoDocumentoTribUnb_Edt"}})
            EXPECT_EQ(j.Controle(QLatin1String(botao))->parentWidget(), j.Controle(QLatin1String(edit))->parentWidget())
                << botao;
        linhas().fieldByName(QStringLiteral("TIPO_DOCUMENTO")).clear();
        linhas().fieldByName(QStringLiteral("CODIGO_RECEITA_TRIBUTO")).clear();
        const auto escolhe = [&](int codigo) {
            dialogos.modal([codigo](QDialog& w) {
                auto& p = static_cast<TF_PesquisaGlobal&>(w);
                ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), codigo));
                p.B_Ok->click();
            }, QStringLiteral("F_PesquisaGlobal"));
        };
        escolhe(2208);
        QTest::keyClick(j.Controle(QStringLiteral("pnlTipoDocumentoTribUnb_Edt")), Qt::Key_F3);
        EXPECT_EQ(campo("TIPO_DOCUMENTO").toString(), QStringLiteral("6"));
        EXPECT_TRUE(campo("CODIGO_RECEITA_TRIBUTO").isNull());
        escolhe(2100);
        QTest::keyClick(j.Controle(QStringLiteral("TabTributoUnb_Receita")), Qt::Key_F3);
        EXPECT_EQ(campo("CODIGO_RECEITA_TRIBUTO").toString(), QStringLiteral("2100"));
        EXPECT_EQ(campo("TIPO_DOCUMENTO").toString(), QStringLiteral("6"));
        EXPECT_EQ(dialogos.remaining(), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Under a DARF code ("05") the page hides the GPS list's button, and F3 in the revenue code opens
// nothing either: no GPS code can reach a DARF. Under "07" (GPS) F3 opens the list.
TEST_F(ModalidadeBoletoTest, F3NaReceitaDoUnibancoSoComOBotaoDaListaGpsVisivel)
{
    struct Caso {
        const char* codigo;
        bool abre;
    };
    db().adminExec("insert into trelm_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico)"
                   " values (409, 'UNIBANCO', 'CNAB 240', 'S')");
    for (const Caso& c : {Caso{"05", false}, Caso{"07", true}}) {
        SCOPED_TRACE(c.codigo);
        db().adminExec(std::string("update trelm_fin.titulo_pagar_modalidade set codigo_banco_modalidade = 409,"
                                   " modalidade_pagamento = '") + c.codigo + "' where id_titulo_pagar_modalidade = 94003");
        altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
            EXPECT_EQ(!j.Controle(QStringLiteral("psqCodPagGPSUnb"))->isHidden(), c.abre);
            bool abriu = false;
            if (c.abre)
                dialogos.modal([&](QDialog& w) {
                    abriu = true;
                    w.reject();
                }, QStringLiteral("F_PesquisaGlobal"));
            QTest::keyClick(j.Controle(QStringLiteral("TabTributoUnb_Receita")), Qt::Key_F3);
            EXPECT_EQ(abriu, c.abre);
            EXPECT_EQ(dialogos.remaining(), 0);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test


namespace trelm::test {
namespace {

// A row without a kind is cut by no layout, also when some bank's layout rows have no kind.
TEST_F(ModalidadeBoletoTest, SemTipoDeCodigoDeBarrasNadaEDividido)
{
    db().adminExec("insert into trelm_fin.config_boleto (codigo_banco, tipo, ordem, nome_campo, posicao, tamanho, descricao)"
                   " values (756, 0, 90, 'VALOR_DOCUMENTO', 10, 10, 'VALOR'), (756, 0, 91, 'NOSSO_NUMERO', 20, 8, 'NOSSO')");
    itau([&](TF_Titulo_Pagar_Detalhe_Modalidade& j, QLineEdit* e) {
        linhas().fieldByName(QStringLiteral("ID_TIPO_CODBAR")).clear();
        const QVariant valor = campo("VALOR_DOCUMENTO");
        const QVariant nosso = campo("NOSSO_NUMERO");
        digita(j, e, kCodigoItau);
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(campo("VALOR_DOCUMENTO"), valor);
        EXPECT_EQ(campo("NOSSO_NUMERO"), nosso);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A kind typed by hand shows its own description and field list; the caption above the entry
// follows the layout chosen.
TEST_F(ModalidadeBoletoTest, TipoDigitadoELegendaDaEntrada)
{
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        linhas().fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).setValue(237);
        linhas().fieldByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(1);
        auto* tipo = j.C<QLineEdit>(QStringLiteral("dbtTipoCodBarItau"));
        digita(j, tipo, QStringLiteral("2"));
        j.DBEdit2->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(campo("ID_TIPO_CODBAR").toInt(), 2);
        EXPECT_EQ(j.C<QLabel>(QStringLiteral("lblTipoCodBarItau"))->text(), QStringLiteral("BRADESCO - CARTEIRA 09"));

        auto* rotulo = j.C<QLabel>(QStringLiteral("lblCodBarItau"));
        ASSERT_TRUE(rotulo);
        EXPECT_EQ(rotulo->text(), QStringLiteral("Código de Barra"));
        j.Grupo(QStringLiteral("rgTipoLayoutItau"))->button(1)->click();
        EXPECT_EQ(rotulo->text(), QStringLiteral("Linha Digitável"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A stored slip row opens with its field list; Santander's bills method opens for a barcode.
TEST_F(ModalidadeBoletoTest, ArranjoRefazAListaEPoeContasNoCodigoDeBarras)
{
    db().adminExec("update trelm_fin.titulo_pagar_modalidade set codigo_banco_fornecedor = 341, id_tipo_codbar = 3,"
                   " carteira = '109' where id_titulo_pagar_modalidade = 94003");
    altera(94002, 94003, [&](TF_Titulo_Pagar_Detalhe_Modalidade&) {
        EXPECT_EQ(valorNaLista("CARTEIRA"), QStringLiteral("109"));
    });
    db().adminExec("update trelm_fin.titulo_pagar_modalidade set modalidade_pagamento = '11'"
                   " where id_titulo_pagar_modalidade = 94006");
    altera(94005, 94006, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        const payment_methods::PaginaContas* p = payment_methods::PaginaContasDoBanco(33, QString());
        ASSERT_TRUE(p);
        EXPECT_FALSE(j.C<QLineEdit>(p->codBarra())->isReadOnly());
        EXPECT_TRUE(j.C<QLineEdit>(p->bloco(0))->isReadOnly());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Without the payee bank the entry and the kind edit send the user to the payee-bank edit once:
// one message, and the focus stays there.
TEST_F(ModalidadeBoletoTest, SemBancoDoFornecedorOFocoVaiAoBancoUmaVez)
{
    const std::pair<int, const char*> casos[] = {{41, "31"}, {422, "COB"}, {637, "31"}, {756, "31"}};
    for (const auto& [banco, metodo] : casos) {
        db().adminExec(QStringLiteral("update trelm_fin.titulo_pagar_modalidade set codigo_banco_modalidade = %1,"
                                      " modalidade_pagamento = '%2', codigo_banco_fornecedor = null"
                                      " where id_titulo_pagar_modalidade = 94007")
                           .arg(banco)
                           .arg(QLatin1String(metodo))
                           .toStdString());
        const payment_methods::PaginaBoleto* p = payment_methods::PaginaDoBanco(banco, QString());
        ASSERT_TRUE(p && p->guarda) << banco;
        // Left from the entry, then from the kind edit, each on a fresh showing.
        for (const bool doTipo : {false, true})
            altera(94005, 94007, [&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
                QWidget* bancoForn = j.Controle(p->bancoFornecedor);
                QWidget* tipo = j.Controle(p->tipoCodBar);
                auto* entrada = j.C<QLineEdit>(p->entrada);
                for (QWidget* w = entrada; w && w != &j; w = w->parentWidget())
                    if (auto* t = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                        t->setCurrentWidget(w);
                ASSERT_TRUE(bancoForn && tipo && bancoForn->isVisible()) << banco;
                ativa(j);
                QWidget* sai = entrada;
                if (doTipo) {
                    if (!tipo->isEnabled())
                        return;
                    sai = tipo;
                } else {
                    entrada->setText(kCodigoItau);
                }
                sai->setFocus();
                QApplication::processEvents();
                // The supplier's bank filled in on showing is taken away.
                linhas().fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).clear();
                ASSERT_TRUE(qobject_cast<QLineEdit*>(bancoForn)->text().isEmpty()) << banco;
                ASSERT_EQ(QApplication::focusWidget(), sai) << banco;
                dialogos.ok(payment_methods::kBancoFornecedorObrigatorio);
                (doTipo ? static_cast<QWidget*>(entrada) : j.DBEdit2)->setFocus();
                for (int i = 0; i < 5; ++i)
                    QApplication::processEvents();
                EXPECT_EQ(QApplication::focusWidget(), bancoForn) << banco << (doTipo ? " tipo" : " entrada");
                EXPECT_EQ(dialogos.remaining(), 0) << banco;
            });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test
