// The return detail over the demo's earlier return of order 4102 (receivable 4103): its header,
// instructions, returned items against the agent's account rows, the commission totals, and the
// receivable opened as a view.

#include "tests/returns/ReturnsFixture.h"

#include "platform/dataset/Query.h"
#include "receivables/JanelasTituloReceber.h"
#include "returns/U_AprovacaoTituloPagarDetalhe.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

namespace trelm::test {
namespace {

// The receivable editor: records the view it was made into when "&Altera" reached it.
struct ReceberFalso : receivables::TituloReceberDetalhe {
    // Keeps a reference to the test's list, which must therefore outlive the editor; the results
    // can then be read after the window that owns it is gone.
    explicit ReceberFalso(QStringList& registro) : registro_(registro) {}
    QStringList& registro_;
    // Starts as true, so "não" in the log proves that habilitaParcela(false) was called before
    // AlteraRegistro.
    bool parcela = true;
    void NovoRegistro(dataset::Query&) override {}
    void AlteraRegistro(dataset::Query& q) override
    {
        // Opening receivable 4103 with its instalment disabled logs "altera 4103 parcela não".
        registro_ << QStringLiteral("altera %1 parcela %2").arg(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asInteger()).arg(parcela ? QStringLiteral("sim") : QStringLiteral("não"));
    }
    void ExcluiRegistro(dataset::Query&) override {}
    void habilitaParcela(bool habilitar) override { parcela = habilitar; }
};

class DetalheDevolucaoTest : public ReturnsTest {
protected:
    // Turns each row into "product/type/commission" and leaves the cursor past the last row. The
    // product is cut to 10 characters, which gives "PICANHA BO", and displayText supplies the
    // amount as the screen shows it, "10,31".
    QStringList itens(TF_AprovacaoTituloPagarDetalhe& d)
    {
        QStringList linhas;
        dataset::Query& q = *d.Q_Comissao;
        for (q.first(); !q.eof(); q.next())
            linhas << q.fieldByName(QStringLiteral("PRODUTO")).asString().left(10) + QLatin1Char('/')
                          + q.fieldByName(QStringLiteral("TIPO_DEVOLUCAO")).asString() + QLatin1Char('/')
                          + q.fieldByName(QStringLiteral("DESC_COMISSAO")).displayText();
        return linhas;
    }
};

TEST_F(DetalheDevolucaoTest, ReturnedItemsAgainstTheQualifyingAccountRows)
{
    TF_AprovacaoTituloPagarDetalhe d;
    // Set before AbreDevolucao, so that the flag is already in place when the data loads.
    d.titulo_historico = true;
    // The receivable comes first, then the order; swapped numbers would still compile.
    d.AbreDevolucao(4103, 4102);
    EXPECT_EQ(d.L_Titulo->text(), QStringLiteral("8102/1"));
    EXPECT_EQ(d.L_Pedido->text(), QStringLiteral("4102"));
    EXPECT_TRUE(d.L_Agente->text().startsWith(QStringLiteral("00000012 - "))) << d.L_Agente->text().toStdString();
    EXPECT_EQ(d.Q_Instrucao->recordCount(), 2);
    d.Q_Instrucao->first();
    EXPECT_EQ(d.Q_Instrucao->fieldByName(QStringLiteral("NUMERO_REMESSA")).asInteger(), 1207);
    EXPECT_EQ(d.Q_Instrucao->fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("CONCEDER ABATIMENTO"));
    EXPECT_EQ(d.L_ValorPedido->text(), QStringLiteral("4.250,00"));
    // 127,50 is 3% of the order's 4.250,00.
    EXPECT_EQ(d.L_ValorComissao->text(), QStringLiteral("127,50"));
    EXPECT_EQ(d.L_ExtornoComissao->text(), QStringLiteral("10,31"));
    d.Q_ContaCorrente->first();
    EXPECT_EQ(d.Q_ContaCorrente->fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("C"));

    // Each discounted item once per reversal row ("D"); none qualifying: no item; no rows at all:
    // each item once with 0.
    struct Caso {
        const char* nome;
        std::string preparo;
        QStringList linhas;
    };
    // The cases build on one another, so their order matters: the second adds a reversal of 2,00
    // to the existing 10,31, the third deletes every row of species 661, including that one, and
    // the fourth removes whatever rows are left. The last two differ in outcome: other account
    // rows without a qualifying one give no items, while an empty account gives both items with
    // 0,00.
    const std::vector<Caso> casos = {
        {"one reversal row", "", {"CONTRAFILE/Devolução/10,31", "PICANHA BO/Quebra de Peso/10,31"}},
        {"two reversal rows", "insert into trelm_fin.conta_corrente_agente (id_conta_corrente_agente, sequencial_pedido, id_especie_comissao,"
                              " tipo_liberacao, valor) values (662, 4102, 661, 'D', 2)",
         {"CONTRAFILE/Devolução/10,31", "CONTRAFILE/Devolução/2,00", "PICANHA BO/Quebra de Peso/10,31", "PICANHA BO/Quebra de Peso/2,00"}},
        {"none qualifying", "delete from trelm_fin.conta_corrente_agente where id_especie_comissao = 661", {}},
        {"no account rows", "delete from trelm_fin.conta_corrente_agente", {"CONTRAFILE/Devolução/0,00", "PICANHA BO/Quebra de Peso/0,00"}},
    };
    for (const Caso& c : casos) {
        // The first case uses the demo data as it stands.
        if (!c.preparo.empty())
            db().adminExec(c.preparo);
        // The same window is opened again each time, so this also checks that a new load replaces
        // the earlier rows.
        d.AbreDevolucao(4103, 4102);
        QStringList obtidas = itens(d);
        // The comparison must not depend on the query's row order. The expected lists are written
        // in text order, where "10,31" comes before "2,00".
        obtidas.sort();
        EXPECT_EQ(obtidas, c.linhas) << c.nome;
    }
}

TEST_F(DetalheDevolucaoTest, ReceivableOpensAsAView)
{
    // A user who sees every receivable.
    const std::string usuario = sessao().execute("select user u from dual").value(0, "U").toString().toStdString();
    // The row is tied to the database user of this session, whose name was just read, because that
    // name varies with the test environment.
    db().adminExec("insert into trelm_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber)"
                   " values (6500, 'FINANCEIRO', '" + usuario + "', 1)");
    QStringList registro;
    // Registering returns the former factory, which is kept and put back below so that later tests
    // do not receive the fake editor, whose log ends with this test.
    const auto anterior = receivables::RegistraTituloReceberDetalhe([&](TF_Titulo_Receber_Novo&) {
        return std::make_unique<ReceberFalso>(registro);
    });
    {
        TF_AprovacaoTituloPagarDetalhe d;
        d.titulo_historico = true;
        d.AbreDevolucao(4103, 4102);
        d.show();
        // Printing is not offered when the detail is opened from the history.
        EXPECT_FALSE(d.b_imprime->isEnabled());
        d.b_detalhe->click();
        d.close();
    }
    // Runs after the inner block has destroyed the window, so the fake factory stays registered
    // for as long as the detail can ask for an editor.
    receivables::RegistraTituloReceberDetalhe(anterior);
    // Exactly one entry: one click opens the receivable once, through AlteraRegistro and not as a
    // new record.
    EXPECT_EQ(registro, QStringList{QStringLiteral("altera 4103 parcela não")});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test
