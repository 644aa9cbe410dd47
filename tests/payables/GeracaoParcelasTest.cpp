// The installment generator: the number split, the due dates of the three modes, the invoice's
// rest on the last installment, the cost lines, forecast installments, and the whole series in
// one transaction under the number lock (a stop leaves nothing; two sessions never make the same
// number).
#include "tests/payables/PayablesFixture.h"

#include "payables/GeracaoParcelas.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "tests/support/ScriptedDialogs.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace trelm::test {
namespace {

using payables::ModoVencimento;

TEST(NumeroParcela, DivideONumeroEmPrefixoParteESufixo)
{
    struct Caso {
        const char* numero;
        const char* prefixo;
        const char* parte;
        const char* sufixo;
        const char* seguinte; // the first installment after it
    } casos[] = {
        {"NF123-1/3", "NF123", "1", "3", "NF123-2/3"},
        {"NF123-1-3", "NF123", "1", "3", "NF123-2/3"},
        {"NF123-1", "NF123", "1", "", "NF123-2"},
        {"NF500-1", "NF500", "1", "", "NF500-2"},
        {"7788", "", "7788", "", "-7789"},
        {"NF9-", "NF9", "1", "", "NF9-2"},
        {"AB-X", "AB", "X", "", "AB-1"},
    };
    for (const Caso& c : casos) {
        const payables::NumeroParcela n = payables::DivideNumeroTitulo(QString::fromUtf8(c.numero));
        EXPECT_EQ(n.prefixo, QString::fromUtf8(c.prefixo)) << c.numero;
        EXPECT_EQ(n.parte, QString::fromUtf8(c.parte)) << c.numero;
        EXPECT_EQ(n.sufixo, QString::fromUtf8(c.sufixo)) << c.numero;
        EXPECT_EQ(payables::NumeroDaParcela(n, payables::PrimeiraParcela(n)), QString::fromUtf8(c.seguinte)) << c.numero;
    }
}

class GeracaoParcelasTest : public PayablesTest {
protected:
    void SetUp() override
    {
        PayablesTest::SetUp();
        // NF500-1 of 100, the first payable of an invoice of 350.
        db().adminExec("insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
                       "  nota_entrada, serie, especie, origem, situacao, valor_total) values "
                       "  (601, 1, 10, '500', '1', 'NFE', 'F', 'F', 350);"
                       "insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                       "  codigo_fornecedor, numero_titulo, sequencial_especie_titulo, codigo_indice, valor, "
                       "  sequencial_nota_entrada, origem, data_emissao, data_vencimento, data_vencimento_original, "
                       "  situacao_aprovacao) values (3001, 1, 1, 10, 'NF500-1', 1, 1, 100, 601, 'M', "
                       "  to_date('02/01/2026','DD/MM/YYYY'), to_date('10/01/2026','DD/MM/YYYY'), "
                       "  to_date('10/01/2026','DD/MM/YYYY'), 'N');"
                       "select setval('trelm_fin.sq_titulo_pagar', 5000);");
    }
    payables::PedidoParcelas pedido(int quantidade, ModoVencimento modo, QDate inicio)
    {
        payables::PedidoParcelas p;
        p.titulo = 3001;
        p.quantidade = quantidade;
        p.modo = modo;
        p.inicio = inicio;
        return p;
    }
    // The installments made from NF500-1: "number date value" each, by number.
    std::string parcelas()
    {
        return admin("select coalesce(string_agg(numero_titulo || ' ' || to_char(data_vencimento, 'DD/MM/YYYY') || ' ' || "
                     "valor || ' ' || origem, ', ' order by numero_titulo), '') from trelm_fin.titulo_pagar "
                     "where numero_titulo like 'NF500-%' and sequencial_titulo_pagar <> 3001");
    }
};

TEST_F(GeracaoParcelasTest, ProjecaoDiasEORestoDaNotaNaUltima)
{
    struct Caso {
        double totalNota;
        const char* esperado;
    } casos[] = {
        {350, "NF500-2 09/02/2026 100 M, NF500-3 11/03/2026 100 M, NF500-4 10/04/2026 50 M"},
        // The rest is 0: the last keeps the payable's value.
        {300, "NF500-2 09/02/2026 100 M, NF500-3 11/03/2026 100 M, NF500-4 10/04/2026 100 M"},
    };
    for (const Caso& c : casos) {
        db().adminExec("delete from trelm_fin.titulo_pagar where numero_titulo like 'NF500-%' and sequencial_titulo_pagar "
                       "<> 3001; update trelm_mat.nota_entrada set valor_total = " + std::to_string(c.totalNota) +
                       " where sequencial_nota_entrada = 601;");
        const payables::ResultadoParcelas r =
            payables::GeraParcelas(sessao(), pedido(3, ModoVencimento::ProjecaoDias, QDate(2026, 1, 10)));
        EXPECT_TRUE(r.gerado);
        EXPECT_EQ(r.ultimoNumero, QStringLiteral("NF500-4"));
        EXPECT_EQ(parcelas(), c.esperado) << c.totalNota;
    }
    // The copies keep the payable's data and are created by the session's user.
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_pagar where numero_titulo like 'NF500-%' and "
                    "sequencial_titulo_pagar <> 3001 and sequencial_nota_entrada = 601 and codigo_fornecedor = 10 and sequencial_especie_titulo = 1 and "
                    "data_emissao = to_date('02/01/2026','DD/MM/YYYY') and usuario_criacao is not null and "
                    "data_baixa is null"),
              "3");
}

TEST_F(GeracaoParcelasTest, DiaFixoPeloFimDoMesEDataFixa)
{
    struct Caso {
        ModoVencimento modo;
        int ano;
        const char* esperado;
    } casos[] = {
        {ModoVencimento::DiaFixo, 2026, "NF500-2 28/02/2026 100 P, NF500-3 31/03/2026 100 P"},
        {ModoVencimento::DiaFixo, 2028, "NF500-2 29/02/2028 100 P, NF500-3 31/03/2028 100 P"},
        {ModoVencimento::DataFixa, 2026, "NF500-2 31/01/2026 100 P, NF500-3 31/01/2026 100 P"},
    };
    for (const Caso& c : casos) {
        db().adminExec("delete from trelm_fin.titulo_pagar where numero_titulo like 'NF500-%' and sequencial_titulo_pagar "
                       "<> 3001;");
        // Forecasts: every installment keeps the value, with the typed place and emission.
        payables::PedidoParcelas p = pedido(2, c.modo, QDate(c.ano, 1, 31));
        p.previsao = true;
        p.empresaLocal = 2;
        p.emissao = QDate(2026, 1, 5);
        EXPECT_TRUE(payables::GeraParcelas(sessao(), p).gerado);
        EXPECT_EQ(parcelas(), c.esperado) << c.ano;
        EXPECT_EQ(admin("select string_agg(distinct codigo_empresa_local || ' ' || to_char(data_emissao, 'DD/MM'), ',') "
                        "from trelm_fin.titulo_pagar where numero_titulo in ('NF500-2', 'NF500-3')"),
                  "2 05/01");
    }
}

TEST_F(GeracaoParcelasTest, UmaParadaNoMeioDesfazASerie)
{
    // A payable already numbered NF500-4 stops the series at its third installment.
    db().adminExec("insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
                   "  numero_titulo, sequencial_especie_titulo, valor) values (3002, 1, 10, 'NF500-4', 1, 1);");
    const std::string antes = admin("select count(*) from trelm_fin.titulo_pagar");
    ScriptedDialogs d;
    d.ok(QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e "
                        "empresa!"));
    EXPECT_THROW(payables::GeraParcelas(sessao(), pedido(3, ModoVencimento::ProjecaoDias, QDate(2026, 1, 10))),
                 platform::Abort);
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_pagar"), antes) << "NF500-2 and NF500-3 undone";
    // "Previsão" without a place stops before any installment; a refused apportionment too.
    payables::PedidoParcelas p = pedido(2, ModoVencimento::DataFixa, QDate(2026, 1, 10));
    p.previsao = true;
    p.emissao = QDate(2026, 1, 5);
    d.ok(QStringLiteral("É necessário informar a Empresa Local!  "));
    EXPECT_THROW(payables::GeraParcelas(sessao(), p), platform::Abort);
    p.previsao = false;
    int verificacoes = 0;
    p.verificaRateio = [&] { return ++verificacoes < 2; };
    EXPECT_THROW(payables::GeraParcelas(sessao(), p), platform::Abort);
    EXPECT_EQ(verificacoes, 2);
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_pagar"), antes);
    EXPECT_FALSE(sessao().inTransaction());
}

TEST_F(GeracaoParcelasTest, DuasSessoesNaoRepetemONumero)
{
    // Another session makes NF500-2 under the number's lock and commits a moment later.
    PGconn* outra = db().connect();
    db::Session b;
    b.adopt(outra);
    b.startTransaction();
    b.execute(QStringLiteral("SELECT TRELM_FIN.BLOQUEIA_NUMERO_TITULO_PAGAR(1, 1, 10, 'NF500-2') FROM DUAL"));
    b.execute(QStringLiteral("INSERT INTO TRELM_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                             "CODIGO_FORNECEDOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, VALOR) "
                             "VALUES (3003, 1, 10, 'NF500-2', 1, 7)"));
    std::thread confirma([&b] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        b.commit();
    });
    ScriptedDialogs d;
    d.ok(QStringLiteral("Operação não permitida!"));
    EXPECT_THROW(payables::GeraParcelas(sessao(), pedido(2, ModoVencimento::ProjecaoDias, QDate(2026, 1, 10))),
                 platform::Abort);
    confirma.join();
    b.release();
    PQfinish(outra);
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_pagar where numero_titulo = 'NF500-2'"), "1");
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_pagar where numero_titulo = 'NF500-3'"), "0");
}

TEST_F(GeracaoParcelasTest, LinhasDeCustoAUltimaAbsorveADiferenca)
{
    db().adminExec("insert into trelm_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, "
                   "  codigo_empenho, valor, origem) values (1, 3001, 41, 60, 'M'), (2, 3001, 42, 40, 'M'), "
                   "  (3, 3005, 43, 10, 'M');"
                   "select setval('trelm_fin.sq_custo_titulo_pagar', 100);");
    payables::CopiaCustoParcela(sessao(), 120, 3004, 3001);
    payables::CopiaCustoParcela(sessao(), 80, 3006, 3001);
    // An installment with cost lines keeps them.
    payables::CopiaCustoParcela(sessao(), 120, 3005, 3001);
    EXPECT_EQ(admin("select string_agg(sequencial_titulo_pagar || ':' || codigo_empenho || '=' || valor, ' ' "
                    "order by sequencial_titulo_pagar, codigo_empenho) from trelm_fin.custo_titulo_pagar "
                    "where sequencial_titulo_pagar <> 3001"),
              "3004:41=60 3004:42=60 3005:43=10 3006:41=60 3006:42=20");
}

// The window: the count and confirmation, the forecast panel, the generation and the message.
TEST_F(GeracaoParcelasTest, JanelaGeraAsParcelasDoTituloDoEditor)
{
    dataset::Query titulo(&sessao());
    titulo.setSql(QStringLiteral("SELECT T.*, 'LOCAL' RAZAO_SOCIAL_LOCAL FROM TRELM_FIN.TITULO_PAGAR T "
                                 "WHERE SEQUENCIAL_TITULO_PAGAR = 3001"));
    titulo.open();
    payables::ContextoParcelas c;
    c.titulo = &titulo;
    ScriptedDialogs d;
    d.modal(
        [&](QDialog& w) {
            auto& j = dynamic_cast<TF_GerarParcelasContasPagar&>(w);
            EXPECT_EQ(j.Edit1->text(), QStringLiteral("1"));
            EXPECT_EQ(j.Label7->text(), QStringLiteral("100,00"));
            EXPECT_EQ(j.cxDateEdit1->date(), QDate(2026, 1, 10));
            EXPECT_TRUE(j.GrupoDatas->button(2)->isChecked()) << "\"Projeção Dias\"";
            EXPECT_FALSE(j.Panel2->isVisible());
            // Each date mode shows its own field with its caption only.
            const auto rotulo = [&](const char* texto) {
                for (QLabel* l : j.findChildren<QLabel*>())
                    if (l->text() == QString::fromUtf8(texto))
                        return l->isVisible();
                return false;
            };
            j.GrupoDatas->button(1)->click();
            EXPECT_TRUE(j.edtDiaFixo->isVisible());
            EXPECT_TRUE(rotulo("Dia"));
            EXPECT_FALSE(rotulo("Dias"));
            j.GrupoDatas->button(2)->click();
            EXPECT_FALSE(rotulo("Dia"));
            EXPECT_TRUE(rotulo("Dias"));
            j.GrupoOrigem->button(1)->click();
            EXPECT_TRUE(j.Panel2->isVisible());
            EXPECT_EQ(j.EditEmpresaLocal->text(), QStringLiteral("1"));
            j.GrupoOrigem->button(0)->click();
            j.Edit1->clear();
            d.ok(QStringLiteral("Digite a quantidade de parcelas !"));
            j.B_OK->click();
            j.Edit1->setText(QStringLiteral("3"));
            // A step or a start date that cannot give due dates is refused before anything is asked.
            const struct {
                const char* dias;
                bool semPrazo;
                const char* mensagem;
            } recusas[] = {{"", false, "Digite os dias entre as parcelas !"},
                           {"abc", false, "'abc' não é um número inteiro válido"},
                           {"0", false, "Digite os dias entre as parcelas !"},
                           {"30", true, "Digite o prazo das parcelas !"}};
            for (const auto& r : recusas) {
                j.Edit2->setText(QString::fromUtf8(r.dias));
                if (r.semPrazo)
                    j.cxDateEdit1->setDate(j.cxDateEdit1->minimumDate());
                d.ok(QString::fromUtf8(r.mensagem));
                j.B_OK->click();
                EXPECT_EQ(d.remaining(), 0) << r.dias;
                EXPECT_EQ(parcelas(), "") << r.dias;
            }
            j.Edit2->setText(QStringLiteral("30"));
            j.cxDateEdit1->setDate(QDate(2026, 1, 10));
            d.no(QStringLiteral("Confirma a criação das parcelas?"));
            j.B_OK->click();
            EXPECT_EQ(parcelas(), "");
            d.yes(QStringLiteral("Confirma a criação das parcelas?"));
            d.ok(QStringLiteral("Parcelas geradas com sucesso !"));
            j.B_OK->click();
            EXPECT_EQ(j.Label7->text(), QStringLiteral("50,00")) << "the invoice's rest on the last";
            w.close();
        },
        QStringLiteral("F_GerarParcelasContasPagar"));
    const double ultima = payables::GerarParcelas(nullptr, c);
    EXPECT_EQ(admin("select numero_titulo from trelm_fin.titulo_pagar where sequencial_titulo_pagar = " +
                    std::to_string(static_cast<long long>(ultima))),
              "NF500-4");
}

TEST_F(GeracaoParcelasTest, AJanelaDoEditorGuardaOsDiasEntreCliques)
{
    dataset::Query titulo(&sessao());
    titulo.setSql(QStringLiteral("SELECT T.*, 'LOCAL' RAZAO_SOCIAL_LOCAL FROM TRELM_FIN.TITULO_PAGAR T "
                                 "WHERE SEQUENCIAL_TITULO_PAGAR = 3001"));
    titulo.open();
    payables::ContextoParcelas c;
    c.titulo = &titulo;
    QWidget editor;
    ScriptedDialogs d;
    d.modal(
        [&](QDialog& w) {
            dynamic_cast<TF_GerarParcelasContasPagar&>(w).Edit2->setText(QStringLiteral("15"));
            w.close();
        },
        QStringLiteral("F_GerarParcelasContasPagar"));
    d.modal(
        [&](QDialog& w) {
            EXPECT_EQ(dynamic_cast<TF_GerarParcelasContasPagar&>(w).Edit2->text(), QStringLiteral("15"));
            w.close();
        },
        QStringLiteral("F_GerarParcelasContasPagar"));
    payables::GerarParcelas(&editor, c);
    payables::GerarParcelas(&editor, c);
}

} // namespace
} // namespace trelm::test
