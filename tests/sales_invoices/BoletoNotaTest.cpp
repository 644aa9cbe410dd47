// Slip printing of outgoing notes on a matrix printer: the first-number checks, the note
// selection (bound ids or key 0 of TRELM.CLAUSULA_IN), one run of the bank's configured routine
// per bank with the closed slip query and the printer, and the refusals.
#include "tests/sales_invoices/NotaAvulsaFixture.h"

#include "bank_slips/JanelasBoleto.h"
#include "platform/db/Params.h"
#include "platform/ui/DataGrid.h"
#include "sales_invoices/ConsultasBoletoNota.h"
#include "sales_invoices/RotinasImpressao.h"
#include "sales_invoices/U_Nota_Faturada_Detalhe_Impressao.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Banks 1 and 2 print through one routine, bank 3 has none. Note 101 has an open slip receivable
// of each of banks 1 and 2, a settled one and one of a non-slip species; note 102 one of bank 1
// in index 2.
const char* const kBoletos = R"SQL(
insert into trelm_fin.indice (codigo_indice, descricao, cifra) values (2, 'DOLAR', 'US$');
insert into trelm_fin.banco (codigo_banco, nome, procedure_imprime_boleto) values
  (1, 'BANCO UM', 'BOLETO_MATRIZ'), (2, 'BANCO DOIS', 'BOLETO_MATRIZ'), (3, 'BANCO TRES', null);
insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, desconto, percentual_mora_diaria) values
  (1, 'COBRANCA UM', 'CO', 1, 10, 3), (2, 'COBRANCA DOIS', 'CO', 2, 0, 3), (3, 'CARTEIRA', 'CA', null, 0, 0);
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, codigo_banco, id_especie_cobranca,
                                      numero_titulo, valor, desconto, data_vencimento, situacao, codigo_indice, data_baixa) values
  (1001, 1, 10, 1, 1, '11/2', 100, 10, date '2026-02-05', 'G', 1, null),
  (1002, 1, 10, 2, 2, '11/1', 200, 0, date '2026-02-05', 'I', null, null),
  (1003, 1, 10, 1, 1, '11/3', 300, 0, date '2026-02-05', 'G', 1, date '2026-01-20'),
  (1004, 1, 10, null, 3, '11/4', 400, 0, date '2026-02-05', 'G', 1, null),
  (1005, 1, 10, 1, 1, '12/1', 50, 0, date '2026-02-06', 'G', 2, null);
insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_nota_saida, sequencial_titulo_receber) values
  (1, 101, 1001), (2, 101, 1002), (3, 101, 1003), (4, 101, 1004), (5, 102, 1005);
)SQL";

// What one call of the printing routine found in the window, copied during the call so the tests
// can check it after the window has moved on.
struct Execucao {
    QString sql;
    double banco = 0;
    // Starts true, and the pitch starts at 10 cpi, both the opposite of what the tests expect, so
    // a value that was not captured shows up as a failure.
    bool consultaAberta = true;
    QStringList titulos;
    int linhas = 0, colunas = 0;
    report::MatrixPitch pitch = report::MatrixPitch::Cpi10;
};

// Puts a recorder in the place of the banks' printing routine: pressing the print button runs the
// window's own checks and bank loop, and the recorder notes the state handed over instead of
// printing.
class BoletoNotaTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        // These rows point at notes 101 and 102 and client 10, which the script does not insert
        // itself, so it runs after the base set-up.
        db().adminExec(kBoletos);
        // The name has to equal procedure_imprime_boleto of banks 1 and 2 in kBoletos, since that
        // column is what ties a bank to its routine.
        sales_invoices::RegistraRotinaImpressao(QStringLiteral("BOLETO_MATRIZ"), [this](QObject* alvo) {
            auto* janela = qobject_cast<TF_Nota_Faturada_Detalhe_Impressao*>(alvo);
            // A failed ASSERT leaves only this lambda, so no run is recorded and the tests' counts
            // of runs fail as well.
            ASSERT_NE(janela, nullptr);
            Execucao e;
            e.sql = janela->Q_Impressao_Boleto->sqlText();
            e.banco = janela->Q_Impressao_Boleto->param(QStringLiteral("BANCO")).toDouble();
            // Read before the open() below, which would otherwise hide whether the window handed
            // the query over closed.
            e.consultaAberta = janela->Q_Impressao_Boleto->isActive();
            janela->Q_Impressao_Boleto->open();
            for (janela->Q_Impressao_Boleto->first(); !janela->Q_Impressao_Boleto->eof(); janela->Q_Impressao_Boleto->next())
                e.titulos << janela->Q_Impressao_Boleto->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asString();
            // Closed again, so the next bank's run starts from a query that the recorder has not
            // left open.
            janela->Q_Impressao_Boleto->close();
            e.linhas = janela->RDprint.lines;
            e.colunas = janela->RDprint.columns;
            e.pitch = janela->RDprint.pitch;
            execucoes.push_back(e);
        });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so an empty function takes its place before the
        // fixture is destroyed.
        sales_invoices::RegistraRotinaImpressao(QStringLiteral("BOLETO_MATRIZ"), {});
        NotaAvulsaTest::TearDown();
    }

    // The window as the manual-note browse prepares it, on notes 101 and 102, shown.
    std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> janela()
    {
        auto j = std::make_unique<TF_Nota_Faturada_Detalhe_Impressao>(nullptr, true);
        j->Empresa = 1;
        // Widens the single-note filter to both notes. The replaced text must match the SQL
        // character for character: QString::replace changes nothing when it finds no match, and
        // the parameter would stay in the query.
        j->Q_Nota->setSql(sales_invoices::SqlNotaBoletoAvulsa().replace(
            QStringLiteral("N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"), QStringLiteral("N.SEQUENCIAL_NOTA_SAIDA IN (101, 102)")));
        j->abreNotas();
        j->show();
        return j;
    }

    // Runs in the order they happened. They pile up over a whole test, so tests that loop over
    // cases clear the list before each print.
    std::vector<Execucao> execucoes;
};

TEST_F(BoletoNotaTest, ListaDaNotaEDataBase)
{
    // Note 101 once per bank of its open slip receivables; a foreign index asks for the base date.
    for (const auto& [nota, linhas, dataBase] : {std::tuple{101, 2, false}, std::tuple{102, 1, true}}) {
        ScriptedDialogs d;
        // Structured bindings cannot be captured by a lambda in C++17, hence the copies under the
        // same names. Note 101 gives 2 rows, from receivables 1001 (bank 1) and 1002 (bank 2), as
        // 1003 is settled and 1004 is no slip; note 102 gives 1 row, from 1005, whose index 2
        // enables the date.
        d.modal([&, linhas = linhas, dataBase = dataBase](QDialog& w) {
            auto& j = dynamic_cast<TF_Nota_Faturada_Detalhe_Impressao&>(w);
            EXPECT_EQ(j.Q_Nota->recordCount(), linhas);
            EXPECT_EQ(j.AdrockDateTimeEdit1->isEnabled(), dataBase);
            EXPECT_EQ(j.DBGrid1->view()->selectionModel()->selectedRows().size(), linhas);
            EXPECT_EQ(j.CurrencyEdit1->text(), QStringLiteral("1"));
            EXPECT_EQ(j.Label5->text(), QStringLiteral("BANCO UM"));
            j.close();
        }, QStringLiteral("F_Nota_Faturada_Detalhe_Impressao"));
        // The window is modal, so its script is queued first; the close() in the script lets this
        // call return.
        sales_invoices::ImprimeBoletosNotaAvulsa(nullptr, 1, nota);
    }
}

TEST_F(BoletoNotaTest, VerificacoesDoPrimeiroNumero)
{
    // One pair of typed numbers and its outcome. limpa tells whether both edits must come back
    // empty, which only the mismatch case expects.
    struct Caso {
        const char* nome;
        const char* ramo;
        const char* b1;
        const char* b2;
        const char* mensagem; // empty: the routine runs
        bool limpa;
    };
    // The length limit depends on the line of business: for FRIG 11 digits pass and 12 are
    // refused, SOAP refuses 12 too, while OUTR prints with 12. The zero case types equal numbers,
    // so it is refused for the zero and not for a mismatch.
    const Caso casos[] = {
        {"zero", "FRIG", "0", "0", "Digite o número do primeiro boleto!", false},
        {"diferentes", "FRIG", "123", "124", "Número do boleto não confere! Digite novamente!", true},
        {"doze digitos FRIG", "FRIG", "123456789012", "123456789012", "Número de Boleto inválido!", false},
        {"doze digitos SOAP", "SOAP", "123456789012", "123456789012", "Número de Boleto inválido!", false},
        {"onze digitos FRIG", "FRIG", "12345678901", "12345678901", "", false},
        {"doze digitos outro ramo", "OUTR", "123456789012", "123456789012", "", false},
    };
    for (const Caso& c : casos) {
        auto j = janela();
        j->RamoAtividade = QString::fromLatin1(c.ramo);
        j->boleto_1->setText(QString::fromLatin1(c.b1));
        j->boleto_2->setText(QString::fromLatin1(c.b2));
        execucoes.clear();
        ScriptedDialogs d;
        if (*c.mensagem)
            d.ok(QString::fromUtf8(c.mensagem));
        j->b_imprime->click();
        // The bank edit is left as the window filled it, so an accepted number gives one run, not
        // one per bank as a typed 0 does.
        EXPECT_EQ(execucoes.size(), *c.mensagem ? 0u : 1u) << c.nome;
        EXPECT_EQ(j->boleto_1->text().isEmpty() && j->boleto_2->text().isEmpty(), c.limpa) << c.nome;
    }
}

TEST_F(BoletoNotaTest, UmaExecucaoPorBancoComAConsultaFechada)
{
    // bancos and titulos run in parallel: entry i of both describes run i.
    struct Caso {
        const char* nome;
        const char* ramo;
        const char* banco;
        std::vector<double> bancos;
        std::vector<QStringList> titulos;
    };
    // Receivables 1001 (note 101) and 1005 (note 102) belong to bank 1 and 1002 to bank 2. The
    // settled 1003 and the non-slip 1004 must not appear in any run.
    const Caso casos[] = {
        // Bank 0: one run per bank of the selected notes, each with its bank bound.
        {"todos os bancos", "OUTR", "0", {1, 2}, {{"1001", "1005"}, {"1002"}}},
        {"banco escolhido", "OUTR", "2", {2}, {{"1002"}}},
        {"notas na chave 0", "FRIG", "1", {1}, {{"1001", "1005"}}},
    };
    for (const Caso& c : casos) {
        auto j = janela();
        j->RamoAtividade = QString::fromLatin1(c.ramo);
        j->CurrencyEdit1->setText(QString::fromLatin1(c.banco));
        j->boleto_1->setText(QStringLiteral("500"));
        j->boleto_2->setText(QStringLiteral("500"));
        execucoes.clear();
        j->b_imprime->click();
        // Stops the test on a wrong count, because the loop below indexes the expected lists by
        // run.
        ASSERT_EQ(execucoes.size(), c.bancos.size()) << c.nome;
        for (size_t i = 0; i < execucoes.size(); ++i) {
            const Execucao& e = execucoes[i];
            EXPECT_EQ(e.banco, c.bancos[i]) << c.nome;
            EXPECT_EQ(e.titulos, c.titulos[i]) << c.nome;
            EXPECT_FALSE(e.consultaAberta) << c.nome;
            // Checked both ways: FRIG must read the notes from key 0, and the other line of
            // business must not.
            EXPECT_EQ(e.sql.contains(QStringLiteral("CLAUSULA_IN WHERE CHAVE = 0")), QLatin1String(c.ramo) == QLatin1String("FRIG")) << c.nome;
            EXPECT_FALSE(e.sql.contains(QStringLiteral("101"))) << c.nome; // ids are bound, never pasted
            EXPECT_EQ(e.linhas, 24);
            EXPECT_EQ(e.colunas, 82);
            EXPECT_EQ(e.pitch, report::MatrixPitch::Cpi12);
        }
    }
}

TEST_F(BoletoNotaTest, Recusas)
{
    // A bank without a routine.
    {
        auto j = janela();
        // Bank 3 has a null routine in kBoletos. The slip numbers are valid and equal, so the
        // refusal can only come from the bank.
        j->CurrencyEdit1->setText(QStringLiteral("3"));
        j->boleto_1->setText(QStringLiteral("500"));
        j->boleto_2->setText(QStringLiteral("500"));
        ScriptedDialogs d;
        d.ok(QString::fromUtf8("Não foi possível executar a impressão de boletos do banco"));
        j->b_imprime->click();
        ASSERT_EQ(d.records().size(), 1u);
        EXPECT_EQ(d.records().front().title, QString::fromUtf8("Erro na impressão"));
        EXPECT_EQ(d.records().front().icon, ui::Icon::Warning);
    }
    // Nothing selected: both runs refuse; bank 000 on the laser run.
    {
        auto j = janela();
        j->boleto_1->setText(QStringLiteral("500"));
        j->boleto_2->setText(QStringLiteral("500"));
        // The window opens with its rows selected, so the empty selection has to be made here.
        j->DBGrid1->view()->clearSelection();
        const QString semSelecao = QString::fromUtf8("Selecione alguma Nota para poder imprimir o boleto!!!");
        ScriptedDialogs d;
        // In order: the matrix run, the laser run with the bank as opened, and the laser run with
        // bank 0. The selection is still empty in the third, so its message shows that the bank is
        // checked before the selection.
        d.ok(semSelecao).ok(semSelecao).ok(QString::fromUtf8("Não é possível imprimir os boletos para o banco 000!!!"));
        j->b_imprime->click();
        // The handler is called directly, so the case does not depend on the state of the button.
        j->B_ImpressaoLaserClick();
        j->CurrencyEdit1->setText(QStringLiteral("0"));
        j->B_ImpressaoLaserClick();
        EXPECT_EQ(d.records().front().title, QString::fromUtf8(".:: Advertência ::."));
        EXPECT_TRUE(execucoes.empty());
    }
}

// The laser button hands the run the selected notes, the bank, the base date typed and which kind
// of note they are: the order notes of a loading reach their receivables through the order.
TEST_F(BoletoNotaTest, LaserEntregaNotasBancoDataBaseETipoDeNota)
{
    struct Entrega {
        QVariantList notas;
        double banco = 0;
        QDate dataBase;
        bool avulsa = false;
    };
    std::vector<Entrega> entregas;
    bank_slips::JanelasBoleto& boletos = bank_slips::Janelas_Boleto();
    // Janelas_Boleto() returns a reference, so the assignment below changes the shared hooks; the
    // old one is kept to be put back after the loop.
    const auto anterior = boletos.boletosNotas;
    boletos.boletosNotas = [&](QWidget*, const QVariantList& notas, double banco, const QDateTime& base, bool avulsa) {
        entregas.push_back({notas, banco, base.date(), avulsa});
        return true;
    };
    // The update covers an existing row for company 1 and the insert a missing one, so the laser
    // setting is 1 either way before the windows are built.
    db().adminExec("update trelm_fin.parametros set imprime_boleto_laser = 1 where codigo_empresa = 1;"
                   "insert into trelm_fin.parametros (codigo_empresa, imprime_boleto_laser) select 1, 1"
                   " where not exists (select 1 from trelm_fin.parametros where codigo_empresa = 1)");
    for (const bool avulsa : {true, false}) {
        TF_Nota_Faturada_Detalhe_Impressao j(nullptr, avulsa);
        j.Empresa = 1;
        j.Q_Nota->setSql(sales_invoices::SqlNotaBoletoAvulsa().replace(
            QStringLiteral("N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"), QStringLiteral("N.SEQUENCIAL_NOTA_SAIDA IN (101, 102)")));
        j.abreNotas();
        // Note 102 has the receivable in index 2, which is what enables the base date edit
        // asserted below.
        j.verificaIndice(QStringLiteral("A"), 102);
        j.show();
        ASSERT_TRUE(j.AdrockDateTimeEdit1->isEnabled());
        j.AdrockDateTimeEdit1->setDate(QDate(2026, 2, 3));
        j.CurrencyEdit1->setText(QStringLiteral("1"));
        j.B_ImpressaoLaser->click();
    }
    boletos.boletosNotas = anterior;
    ASSERT_EQ(entregas.size(), 2u);
    for (const Entrega& e : entregas) {
        // List equality also checks the order, so 101 has to come before 102.
        EXPECT_EQ(e.notas, (QVariantList{101.0, 102.0}));
        EXPECT_EQ(e.banco, 1);
        EXPECT_EQ(e.dataBase, QDate(2026, 2, 3));
    }
    // Deliveries follow the loop, the manual-note window first, so the flag given to the
    // constructor must arrive unchanged at the hook.
    EXPECT_TRUE(entregas[0].avulsa);
    EXPECT_FALSE(entregas[1].avulsa);
}

} // namespace
} // namespace trelm::test
