// The payable editor opened from the payables list and driven through its controls: the origin
// group with and without "Acadêmico", the charge fields that follow each other, and closing
// with Yes, No or Cancel.
#include "tests/payables/TituloPagarFixture.h"

#include "framework/Registro.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

void digita(QWidget& janela, QLineEdit* edit, const QString& texto)
{
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    edit->setFocus();
    QApplication::processEvents();
    edit->setText(texto);
    emit edit->textEdited(texto);
}

class TituloPagarDetalheTest : public TituloPagarTest {
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        sessao().execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;"),
                         db::Params().set(QStringLiteral("empresa"), 1));
        anterior_ = payables::RegistraTituloPagarDetalhe([](TF_Titulo_Pagar& lista) -> std::unique_ptr<payables::TituloPagarDetalhe> {
            return std::make_unique<TF_Titulo_Pagar_Detalhe>(lista, &lista);
        });
    }
    void TearDown() override
    {
        janela_.reset();
        payables::RegistraTituloPagarDetalhe(anterior_);
        TituloPagarTest::TearDown();
    }
    TF_Titulo_Pagar& abreJanela(int chave)
    {
        janela_.reset(dynamic_cast<TF_Titulo_Pagar*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Títulos a Pagar"), nullptr)));
        EXPECT_TRUE(janela_);
        janela_->show();
        EXPECT_TRUE(janela_->Q_TituloPagar->locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave));
        return *janela_;
    }

    std::unique_ptr<TF_Titulo_Pagar> janela_;
    payables::FabricaTituloPagarDetalhe anterior_;
};

TEST_F(TituloPagarDetalheTest, OrigensComESemAcademico)
{
    struct Caso {
        int academico;
        QStringList legendas;
    };
    const Caso casos[] = {
        {0, {"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas", "Previsões", "Conversão", "Folha Pagamento"}},
        {1, {"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas", "Previsões", "Acadêmico", "Conversão",
             "Folha Pagamento"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.academico);
        db().adminExec("update trelm.config_trelm set utiliza_academico = " + std::to_string(c.academico) + ";"
                       "update trelm_fin.titulo_pagar set origem = 'L' where sequencial_titulo_pagar = 1001");
        TF_Titulo_Pagar& j = abreJanela(1001);
        ScriptedDialogs d;
        d.modal([&](QDialog& w) {
            auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
            QStringList legendas;
            for (QRadioButton* r : e.ItensOrigem)
                legendas << r->text();
            EXPECT_EQ(legendas, c.legendas);
            EXPECT_FALSE(e.ItensOrigem[2]->isEnabled()); // "Adiantamento"
            // "Folha Pagamento" is the last item, wherever it stands.
            EXPECT_TRUE(e.ItensOrigem.last()->isChecked());
            EXPECT_EQ(e.DBText1->text(), QStringLiteral("1001"));
            e.habilitaOrigem(payables::OrigemTitulo::Conversao, false);
            EXPECT_FALSE(e.ItensOrigem[c.legendas.size() - 2]->isEnabled());
            e.B_Sair->click();
        }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
        j.B_Altera->click();
        EXPECT_EQ(d.remaining(), 0);
    }
}

TEST_F(TituloPagarDetalheTest, EncargosQueSeSeguemENadaGravadoAoNaoSalvar)
{
    db().adminExec("update trelm_fin.titulo_pagar set multa = 20, mora_diaria = 1, valor_juros = 5 "
                   "where sequencial_titulo_pagar = 1001");
    TF_Titulo_Pagar& j = abreJanela(1001);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        dataset::Query& q = *e.MainTable;
        const auto num = [&](const char* c) { return q.fieldByName(QLatin1String(c)).asFloat(); };
        digita(e, e.dbMultaPerc, QStringLiteral("3"));
        e.ExecutaOnExit();
        EXPECT_DOUBLE_EQ(num("MULTA"), 30);
        // A late-interest percentage clears the fixed interest...
        digita(e, e.dbMoraPerc, QStringLiteral("0,5"));
        e.ExecutaOnExit();
        EXPECT_DOUBLE_EQ(num("MORA_DIARIA"), 5);
        EXPECT_DOUBLE_EQ(num("VALOR_JUROS"), 0);
        // ... and a fixed interest clears the late interest and its percentage.
        digita(e, e.DBEdit12, QStringLiteral("7"));
        e.ExecutaOnExit();
        EXPECT_DOUBLE_EQ(num("MORA_DIARIA"), 0);
        EXPECT_DOUBLE_EQ(num("JUROS_MORA"), 0);
        EXPECT_FALSE(e.DBText7->text().isEmpty());
        digita(e, e.DBEdit1, QString::fromUtf8("Nº ÁGUA"));
        e.ExecutaOnExit();
        EXPECT_EQ(q.fieldByName(QStringLiteral("NUMERO_TITULO")).asString(), QStringLiteral("N. AGUA"));
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    d.no(QStringLiteral("Deseja gravar"));
    j.B_Altera->click();
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(admin("select multa || '/' || mora_diaria || '/' || valor_juros from trelm_fin.titulo_pagar "
                    "where sequencial_titulo_pagar = 1001"),
              "20/1/5");
}

TEST_F(TituloPagarDetalheTest, FecharPerguntaSimNaoCancela)
{
    TF_Titulo_Pagar& j = abreJanela(1001);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        digita(e, e.DBEdit14, QStringLiteral("12"));
        e.ExecutaOnExit();
        e.B_Sair->click(); // Cancel: the window stays open
        EXPECT_TRUE(e.isVisible());
        e.B_Sair->click(); // Yes: saved and closed
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    d.cancel(QStringLiteral("Deseja gravar")).yes(QStringLiteral("Deseja gravar"));
    j.B_Altera->click();
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(admin("select despesas from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 1001"), "12");
}

} // namespace
} // namespace trelm::test
