// Settling by conversion: two titles of one client become new receivables whose values add up
// to theirs; each new one is proposed the value still to convert, numbered by its key; "OK"
// writes the conversion with its items and settles the origins; "Cancela" removes the new ones;
// the settled movements list the conversion and undo it with its new titles, unless one of them
// was received in.
#include "tests/receivables/TituloReceberFixture.h"

#include "framework/trelm/U_TRELM.h"
#include "receivables/ConversaoTitulo.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Conversao.h"
#include "receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace trelm::test {
namespace {

TEST(ConversaoTituloRegras, TotalsComparedAsShown)
{
    EXPECT_TRUE(receivables::TotaisConferem(400.50, 100.00 + 300.50));
    EXPECT_TRUE(receivables::TotaisConferem(400.50, 400.504)); // below a cent
    EXPECT_FALSE(receivables::TotaisConferem(400.50, 400.49));
}

class ConversaoTituloTest : public TituloReceberTest {
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        carregaFixture("fixture_recebimento.sql");
        db().adminExec("update trelm_fin.titulo_receber set valor = 150.00 where sequencial_titulo_receber = 6;"
                       "update trelm_fin.titulo_receber set valor = 250.50 where sequencial_titulo_receber = 7;"
                       "update trelm_rh.funcionario set cancelar_liquidacao = 1");
    }
    void TearDown() override
    {
        janela_.reset();
        TituloReceberTest::TearDown();
    }
    // The liquidation with titles 6 and 7 chosen for the conversion type.
    TF_Recebimento_Titulo& liquidacao()
    {
        janela_.reset(dynamic_cast<TF_Recebimento_Titulo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Liquidação de Títulos"), nullptr)));
        EXPECT_TRUE(janela_);
        janela_->show();
        for (const char* k : {"6", "7"}) {
            janela_->Edit1->setText(QString::fromLatin1(k));
            janela_->Edit1Exit();
        }
        janela_->Edit3->setText(QStringLiteral("5"));
        EXPECT_TRUE(janela_->Edit3Exit());
        janela_->gradeTitulos()->selectAll();
        return *janela_;
    }
    // Adds a destination of `valor` (none: keeps the proposal), checking the proposal.
    static void adiciona(ScriptedDialogs& dialogos, TF_Recebimento_Titulo_Conversao& c, double proposto, std::optional<double> valor)
    {
        dialogos.modal([proposto, valor](QDialog& d) {
            auto& e = dynamic_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(d);
            dataset::Query& q = *e.MainTable;
            EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR")).asFloat(), proposto);
            EXPECT_EQ(q.fieldByName(QStringLiteral("NUMERO_TITULO")).asString(),
                      q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asString());
            q.fieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).setValue(QDateTime(QDate(2099, 8, 1), QTime(0, 0)));
            q.fieldByName(QStringLiteral("DATA_VENCIMENTO")).setValue(QDateTime(QDate(2099, 8, 1), QTime(0, 0)));
            if (valor)
                q.fieldByName(QStringLiteral("VALOR")).setValue(*valor);
            e.B_Grava->click();
        }, QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
        c.b_adiciona->click();
    }
    std::unique_ptr<TF_Recebimento_Titulo> janela_;
};

TEST_F(ConversaoTituloTest, ProposalsThenOkWritesTheConversionAndSettlesTheOrigins)
{
    ScriptedDialogs dialogos;
    auto& j = liquidacao();
    dialogos.modal([&](QDialog& d) {
        auto& c = dynamic_cast<TF_Recebimento_Titulo_Conversao&>(d);
        EXPECT_EQ(c.LbTotalOrigem->text(), QStringLiteral("400,50"));
        EXPECT_TRUE(c.LbCliente->text().startsWith(QStringLiteral("Cliente 10 - ACOUGUE BOM PRECO")));
        adiciona(dialogos, c, 400.50, 100.00);
        // Totals that differ stop "OK".
        dialogos.ok(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !"));
        c.B_OK->click();
        adiciona(dialogos, c, 300.50, std::nullopt);
        EXPECT_EQ(c.LbTotalDestino->text(), QStringLiteral("400,50"));
        // Past the total the proposal is 0.
        dialogos.modal([](QDialog& e) {
            auto& det = dynamic_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(e);
            EXPECT_DOUBLE_EQ(det.MainTable->fieldByName(QStringLiteral("VALOR")).asFloat(), 0);
            // No species "NPR" in the fixture: the new title starts without one.
            EXPECT_TRUE(det.MainTable->fieldByName(QStringLiteral("CODIGO_ESPECIE")).isNull());
            det.MainTable->cancel();
            e.close();
        }, QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
        c.b_adiciona->click();
        c.B_OK->click();
    }, QStringLiteral("F_Recebimento_Titulo_Conversao"));
    j.b_baixarClick();
    EXPECT_EQ(valor("select count(*) || ':' || max(codigo_cliente) || ':' || max(origem_processo) from trelm_fin.conversao_titulo_receber"), "1:10:V");
    // Each item names its title in exactly one of the two columns, and every item hangs on the one conversion.
    EXPECT_EQ(valor("select string_agg(case when i.sequencial_titulo_destino is null then 'O' else 'D' end || ':' || t.valor, ' ' "
                    "order by i.sequencial_titulo_destino is null, t.valor) from trelm_fin.item_conversao_receber i "
                    "join trelm_fin.conversao_titulo_receber c on c.sequencial_conversao = i.sequencial_conversao "
                    "join trelm_fin.titulo_receber t "
                    "on t.sequencial_titulo_receber = coalesce(i.sequencial_titulo_origem, i.sequencial_titulo_destino) "
                    "where (i.sequencial_titulo_origem is null) <> (i.sequencial_titulo_destino is null)"),
              "D:100 D:300.5 O:150.00 O:250.50");
    EXPECT_EQ(valor("select count(*) || ':' || min(tipo_baixa) || ':' || max(tipo_baixa) from trelm_fin.item_conversao_receber"), "4:5:5");
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where sequencial_titulo_receber in (6, 7) and data_baixa is not null "
                    "and codigo_tipo_baixa = 5"),
              "2");
    // Each destination is its own number, with no slip situation.
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where origem = 'D' and numero_titulo = sequencial_titulo_receber::text "
                    "and situacao is null"),
              "2");

    // The settled movements list the conversion with the destinations' total, and undo it.
    j.AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(-1));
    j.AdrockDateTimeEdit2->setDate(QDate::currentDate());
    j.PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(j.Q_Baixa->locate(QStringLiteral("ESPECIE"), QStringLiteral("CONV.")));
    EXPECT_DOUBLE_EQ(j.Q_Baixa->fieldByName(QStringLiteral("VALOR")).asFloat(), 400.50);
    EXPECT_EQ(j.Q_Detalhe->recordCount(), 2);
    EXPECT_TRUE(j.B_Imprime->isVisibleTo(&j));
    EXPECT_FALSE(j.b_modifica->isEnabled());
    // While a new title has a receipt the conversion cannot be taken back, and nothing changes.
    const std::string destino = valor("select min(sequencial_titulo_destino) from trelm_fin.item_conversao_receber");
    db().adminExec("insert into trelm_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, codigo_tipo_baixa, "
                   "valor_bruto, valor_liquido, data) values (990, " + destino + ", 2, 10, 10, current_date)");
    const std::string antes = valor("select (select count(*) from trelm_fin.conversao_titulo_receber) || ' ' || "
                                    "(select count(*) from trelm_fin.item_conversao_receber) || ' ' || "
                                    "(select count(*) from trelm_fin.titulo_receber) || ' ' || "
                                    "(select count(*) from trelm_fin.recebimento_fatura)");
    dialogos.yes(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
    dialogos.ok(QString::fromUtf8("Não é possível cancelar a conversão: o(s) título(s) gerado(s) ") + QString::fromStdString(destino)
                + QString::fromUtf8(" já possui(em) recebimento(s)!"));
    j.b_cancelar->click();
    EXPECT_EQ(valor("select (select count(*) from trelm_fin.conversao_titulo_receber) || ' ' || "
                    "(select count(*) from trelm_fin.item_conversao_receber) || ' ' || "
                    "(select count(*) from trelm_fin.titulo_receber) || ' ' || "
                    "(select count(*) from trelm_fin.recebimento_fatura)"),
              antes);
    EXPECT_THROW(receivables::DesfazConversao(sessao(), j.Q_Baixa->fieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).value().toLongLong()),
                 std::runtime_error);

    // Without it the undo takes the new titles with it, so the client owes only the origins again.
    db().adminExec("delete from trelm_fin.recebimento_fatura where sequencial_recebimento_fatura = 990");
    dialogos.yes(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
    j.b_cancelar->click();
    EXPECT_EQ(valor("select count(*) from trelm_fin.conversao_titulo_receber"), "0");
    EXPECT_EQ(valor("select count(*) from trelm_fin.item_conversao_receber"), "0");
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where origem = 'D' and numero_titulo = sequencial_titulo_receber::text"), "0");
    EXPECT_EQ(valor("select count(*) || ' ' || sum(trelm_fin__pkg_titulo_receber.valor_aberto(sequencial_titulo_receber)) "
                    "from trelm_fin.titulo_receber where sequencial_titulo_receber in (6, 7) and data_baixa is null"),
              "2 400.50");
}

TEST_F(ConversaoTituloTest, CancelOrTheCloseBoxRemovesTheSavedDestinations)
{
    const std::pair<const char*, std::function<void(TF_Recebimento_Titulo_Conversao&)>> saidas[] = {
        {"Cancela", [](TF_Recebimento_Titulo_Conversao& c) { c.B_Cancela->click(); }},
        {"close box", [](TF_Recebimento_Titulo_Conversao& c) { c.close(); }},
    };
    for (const auto& [nome, sai] : saidas) {
        SCOPED_TRACE(nome);
        ScriptedDialogs dialogos;
        auto& j = liquidacao();
        const std::string antes = valor("select count(*) from trelm_fin.titulo_receber");
        dialogos.modal([&, &sai = sai](QDialog& d) {
            auto& c = dynamic_cast<TF_Recebimento_Titulo_Conversao&>(d);
            adiciona(dialogos, c, 400.50, 200.00);
            adiciona(dialogos, c, 200.50, std::nullopt);
            EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber"), std::to_string(std::stoi(antes) + 2));
            sai(c);
        }, QStringLiteral("F_Recebimento_Titulo_Conversao"));
        j.b_baixarClick();
        EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber"), antes);
        EXPECT_EQ(valor("select count(*) from trelm_fin.conversao_titulo_receber"), "0");
        EXPECT_TRUE(receivables::LeLinhas(sessao()).empty());
        EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where sequencial_titulo_receber in (6, 7) and data_baixa is null"), "2");
    }
}

} // namespace
} // namespace trelm::test
