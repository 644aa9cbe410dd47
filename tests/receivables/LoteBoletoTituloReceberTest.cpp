// The list's slip batch: the question, titles without slips checked one by one (a refusal or an
// error is that title's inconsistency and the batch goes on, receipts and a changed value
// included), the slip dialog shown for the first and run unattended after, the titles with slips
// printed again with the first window's choices, the divergence report, and the inconsistency
// list. The slip windows themselves are replaced by recorders at their seam.
#include "tests/receivables/TituloReceberFixture.h"

#include "bank_slips/JanelasBoleto.h"
#include "receivables/U_Titulo_Receber_Inconsistencias.h"

#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridModel.h"

#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {

class LoteBoletoTest : public TituloReceberTest {
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        anterior_ = bank_slips::Janelas_Boleto();
        bank_slips::JanelasBoleto& j = bank_slips::Janelas_Boleto();
        j.boletoLote = [this](QWidget*, double chave, bool primeiro, bool habilita) {
            chamadas.push_back((primeiro ? "dialogo " : "auto ") + std::to_string(int(chave)) + (habilita ? "" : " travado"));
            if (primeiro)
                lista_->ListaBoletos().ImprimeVisualiza = QStringLiteral("V");
            if (chave == 105)
                throw std::runtime_error("Serviço de boletos fora do ar");
            if (chave == recusaNovo) {
                ui::error(QString::fromUtf8("Data Base não pode ser menor que a data atual!"));
                platform::silentAbort();
            }
        };
        j.reimprimeBoletoLote = [this](QWidget*, const QVariant&, double chave, bool visualizar) {
            chamadas.push_back((visualizar ? "visualiza " : "imprime ") + std::to_string(int(chave)));
            if (chave == recusaReimpressao) {
                ui::error(QString::fromUtf8("Só é possível visualizar o boleto se a Nota Fiscal 77 estiver Autorizada! Por favor, verifique!"));
                platform::silentAbort();
            }
        };
        j.imprimeDivergenciaHomologacao = [this](QWidget*) { chamadas.push_back("divergencia"); };
        db().adminExec("insert into trelm_fin.banco (codigo_banco, nome) values (237, 'BRADESCO')");
        db().adminExec("insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, codigo_empresa, numero_conta, "
                       "nome, ativa) values (501, 237, 1, '5010', 'COBRANCA', 'S'), (502, 237, 1, '5020', 'SEM HOMOLOGACAO', 'S')");
        db().adminExec("insert into trelm_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, "
                       "sequencial_conta_corrente, homologado) values (1, 1, 501, 1)");
        db().adminExec("insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, "
                       "codigo_cliente, codigo_empenho, sequencial_especie_titulo, codigo_especie, numero_titulo, parcela, data_emissao, "
                       "data_vencimento, data_vencimento_original, valor, codigo_indice, origem, usuario_criacao, id_especie_cobranca, "
                       "codigo_banco, sequencial_conta_corrente, numero_conta) "
                       "select k, 1, 1, 10, 100, 1, 'DUP', 'L' || k, 1, date '2026-01-02', date '2099-01-10', date '2099-01-10', 100, 1, "
                       "'D', 'TESTE', 1, 237, case k when 107 then null when 108 then 502 else 501 end, "
                       "case k when 108 then '5020' else '5010' end from generate_series(101, 110) k");
        db().adminExec("insert into trelm_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber) "
                       "values (109, 109), (110, 110)");
        db().adminExec("insert into trelm_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, "
                       "valor_bruto, valor_liquido, moeda_recebimento) values (1, 106, date '2026-01-05', 10, 10, 1)");
        // An older reason of a title is replaced.
        db().adminExec("insert into trelm_fin.titulo_receb_inconsistencia (id_titulo_receb_inconsistencia, sequencial_titulo_receber, "
                       "mensagem) values (900, 101, 'ANTIGA')");
    }
    void TearDown() override
    {
        bank_slips::Janelas_Boleto() = anterior_;
        TituloReceberTest::TearDown();
    }
    // The list on every title, the keys given marked.
    TF_Titulo_Receber_Novo& marca(std::initializer_list<int> chaves)
    {
        TF_Titulo_Receber_Novo& j = abre();
        for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            j.Q_Titulo_Receber->setParam(QString::fromLatin1(s), QStringLiteral("S"));
        j.AbreTitulos(false);
        dataset::Query& q = *j.Q_Titulo_Receber;
        for (int chave : chaves) {
            EXPECT_TRUE(q.locate(QStringLiteral("CHAVE"), chave)) << chave;
            j.Estado.vSelecao = true;
            q.edit();
            q.fieldByName(QStringLiteral("CHECK")).setValue(1);
            q.post();
        }
        j.Estado.vSelecao = false;
        q.commitUpdates();
        return j;
    }
    std::string motivos(int chave)
    {
        return valor("select coalesce(string_agg(mensagem, ' | ' order by id_titulo_receb_inconsistencia), '') "
                     "from trelm_fin.titulo_receb_inconsistencia where sequencial_titulo_receber = " + std::to_string(chave));
    }
    std::vector<std::string> chamadas;
    double recusaReimpressao = 0; // the reprinted title the slip window refuses
    double recusaNovo = 0;        // the title whose first slip the slip dialog refuses
    bank_slips::JanelasBoleto anterior_;
};

TEST_F(LoteBoletoTest, DezTitulosOitoNovosEDoisReimpressos)
{
    TF_Titulo_Receber_Novo& j = marca({101, 102, 103, 104, 105, 106, 107, 108, 109, 110});
    // In the list's order (the database's, no sort being chosen): the dialog for the first that
    // passes, even when its slip then fails; then the titles printed before.
    std::vector<std::string> esperado;
    for (int i = 0; i < j.Q_Titulo_Receber->recordCount(); ++i)
        if (const int k = j.Q_Titulo_Receber->valueAt(i, QStringLiteral("CHAVE")).toInt(); k >= 101 && k <= 105)
            esperado.push_back((esperado.empty() ? "dialogo " : "auto ") + std::to_string(k));
    for (int i = 0; i < j.Q_Titulo_Receber->recordCount(); ++i)
        if (const int k = j.Q_Titulo_Receber->valueAt(i, QStringLiteral("CHAVE")).toInt(); k == 109 || k == 110)
            esperado.push_back("visualiza " + std::to_string(k));
    esperado.push_back("divergencia");
    ScriptedDialogs d;
    d.yes(QString::fromUtf8("Confirma a geração dos boletos dos Títulos selecionados?"));
    j.b_BoletoClick();
    EXPECT_EQ(chamadas, esperado);
    EXPECT_EQ(motivos(101), "");
    EXPECT_EQ(motivos(105), "Serviço de boletos fora do ar");
    EXPECT_EQ(motivos(106), "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
                            "Complementar!");
    EXPECT_EQ(motivos(107), "Não foi informado a Conta Corrente no Título a Receber!");
    EXPECT_EQ(motivos(108), "ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 5020 \", espécie de cobrança 00001 e "
                            "não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
    // The list was read again: the refused titles read "Não".
    dataset::Query& q = *j.Q_Titulo_Receber;
    ASSERT_TRUE(q.locate(QStringLiteral("CHAVE"), 107));
    EXPECT_EQ(q.fieldByName(QStringLiteral("GERADO")).asString(), QString::fromUtf8("Não"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("QTDE_INCONSISTENCIAS")).asString(), QStringLiteral("1"));
    d.modal([](QDialog& w) {
        auto& l = dynamic_cast<TF_Titulo_Receber_Inconsistencias&>(w);
        EXPECT_EQ(l.Q_Inconsistencia->recordCount(), 1);
        EXPECT_FALSE(l.B_Novo->isVisible());
        l.close();
    }, QStringLiteral("F_Titulo_Receber_Inconsistencias"));
    // Through the grid: the button at the right of the "Gerado" cell of the refused row; the row of
    // a slip that was made shows none.
    QTableView* grade = j.view_TituloReceber->view();
    int gerado = -1;
    for (int c = 0; c < int(j.Modelo->columns().size()); ++c)
        if (j.Modelo->column(c).fieldName == QLatin1String("GERADO"))
            gerado = c;
    ASSERT_GE(gerado, 0);
    const auto clicaBotao = [&](int chave) {
        ASSERT_TRUE(q.locate(QStringLiteral("CHAVE"), chave));
        const QModelIndex celula = j.Modelo->index(q.recNo(), gerado);
        grade->scrollTo(celula);
        const QRect r = grade->visualRect(celula);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 8, r.center().y()));
    };
    clicaBotao(107);
    EXPECT_EQ(d.remaining(), 0);
    const size_t vistos = d.records().size();
    ASSERT_TRUE(q.locate(QStringLiteral("GERADO"), QStringLiteral("Sim")));
    clicaBotao(q.fieldByName(QStringLiteral("CHAVE")).value().toInt());
    EXPECT_EQ(d.records().size(), vistos);
}

// A reprint the slip window refuses with its message leaves that message as the title's one
// reason; the next title is still reprinted.
TEST_F(LoteBoletoTest, ReimpressaoRecusadaGuardaAMensagem)
{
    TF_Titulo_Receber_Novo& j = marca({109, 110});
    dataset::Query& q = *j.Q_Titulo_Receber;
    std::vector<int> ordem;
    for (int i = 0; i < q.recordCount(); ++i)
        if (const int k = q.valueAt(i, QStringLiteral("CHAVE")).toInt(); k == 109 || k == 110)
            ordem.push_back(k);
    recusaReimpressao = ordem.back();
    ScriptedDialogs d;
    d.yes(QString::fromUtf8("Confirma a geração dos boletos dos Títulos selecionados?"));
    d.ok(QString::fromUtf8("estiver Autorizada!"));
    j.b_BoletoClick();
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(chamadas, (std::vector<std::string>{"dialogo " + std::to_string(ordem[0]) + " travado", "visualiza " + std::to_string(ordem[1])}));
    EXPECT_EQ(motivos(ordem[1]), "Só é possível visualizar o boleto se a Nota Fiscal 77 estiver Autorizada! Por favor, verifique!");
    EXPECT_EQ(motivos(ordem[0]), "");
}

// A first slip the slip dialog refuses with its message (its older reason deleted) leaves that
// message as the title's one reason; the next title still gets its slip.
TEST_F(LoteBoletoTest, PrimeiroBoletoRecusadoGuardaAMensagem)
{
    db().adminExec("insert into trelm_fin.titulo_receb_inconsistencia (id_titulo_receb_inconsistencia, sequencial_titulo_receber, "
                   "mensagem) values (901, 102, 'ANTIGA')");
    TF_Titulo_Receber_Novo& j = marca({101, 102});
    dataset::Query& q = *j.Q_Titulo_Receber;
    std::vector<int> ordem;
    for (int i = 0; i < q.recordCount(); ++i)
        if (const int k = q.valueAt(i, QStringLiteral("CHAVE")).toInt(); k == 101 || k == 102)
            ordem.push_back(k);
    ASSERT_EQ(ordem.size(), 2u);
    recusaNovo = ordem[0];
    ScriptedDialogs d;
    d.yes(QString::fromUtf8("Confirma a geração dos boletos dos Títulos selecionados?"));
    d.ok(QString::fromUtf8("Data Base não pode ser menor"));
    j.b_BoletoClick();
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(chamadas, (std::vector<std::string>{"dialogo " + std::to_string(ordem[0]), "auto " + std::to_string(ordem[1])}));
    EXPECT_EQ(motivos(ordem[0]), "Data Base não pode ser menor que a data atual!");
    EXPECT_EQ(motivos(ordem[1]), "");
}

TEST_F(LoteBoletoTest, UmTituloSemPluralENenhumSoAvisa)
{
    db().adminExec("update trelm_fin.titulo_receber set id_especie_cobranca = null where sequencial_titulo_receber = 109");
    TF_Titulo_Receber_Novo& j = marca({109});
    ScriptedDialogs d;
    d.yes(QString::fromUtf8("Confirma a geração do boleto do Título selecionado?"));
    j.b_BoletoClick();
    EXPECT_TRUE(chamadas.empty());
    EXPECT_EQ(motivos(109), "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
    j.MarcaSelecao(0);
    d.answer(ui::mrOk, QString::fromUtf8("Nenhum título foi selecionado."));
    j.b_BoletoClick();
    EXPECT_EQ(d.remaining(), 0);
}

// The "Gerar" cell ticks on a click anywhere in it, as "Todos" does, and unticks on the next; the
// mark is posted at once, leaving no row in edit.
TEST_F(LoteBoletoTest, GerarTicksOnAClickInItsCell)
{
    TF_Titulo_Receber_Novo& j = marca({});
    j.show();
    QTableView* v = j.view_TituloReceber->view();
    int coluna = -1;
    for (int i = 0; i < j.Modelo->columnCount(); ++i)
        if (j.Modelo->column(i).fieldName == QLatin1String("CHECK"))
            coluna = i;
    ASSERT_GE(coluna, 0);
    auto clica = [&](int linha) {
        const QModelIndex i = v->model()->index(linha, coluna);
        v->scrollTo(i);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    };
    clica(1);
    clica(3);
    EXPECT_EQ(j.Selecionados(), (QList<int>{1, 3}));
    EXPECT_EQ(v->model()->index(1, coluna).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(j.Q_Titulo_Receber->state(), dataset::State::Browse);
    clica(1);
    EXPECT_EQ(j.Selecionados(), (QList<int>{3}));
    // The space bar on the cell does the same.
    v->setCurrentIndex(v->model()->index(2, coluna));
    QTest::keyClick(v, Qt::Key_Space);
    EXPECT_EQ(j.Selecionados(), (QList<int>{2, 3}));
    // A click the grid reports of itself counts once.
    emit v->clicked(v->model()->index(0, coluna));
    EXPECT_EQ(j.Selecionados(), (QList<int>{0, 2, 3}));
    EXPECT_EQ(j.Q_Titulo_Receber->state(), dataset::State::Browse);
    j.MarcaSelecao(1);
    EXPECT_EQ(j.Selecionados().size(), j.Q_Titulo_Receber->recordCount());
}

} // namespace trelm::test

