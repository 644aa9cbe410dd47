// The wizard's follow-up steps over the demo returns, with the instruction window, the payable
// editor and the receivable editor played by small stand-ins: what each step hands over, the
// link rows it writes and the page buttons it leaves.

#include "tests/returns/ReturnsFixture.h"

#include "payables/JanelasTituloPagar.h"
#include "platform/db/TransactionScope.h"
#include "receivables/JanelasTituloReceber.h"
#include "returns/ContextoDemo.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/ui/DataGrid.h"
#include "receivables/U_Instrucao_Titulo.h"
#include "receivables/U_Instrucao_Titulo_Detalhe.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace trelm::test {
namespace {

using namespace trelm::returns;

// The payable editor: closes without saving, or leaves payable 1006 current in the list as a saved
// payable would be; it records what the return preset on the list.
struct PagarFalso : payables::TituloPagarDetalhe {
    PagarFalso(TF_Titulo_Pagar& lista, bool& salva, bool& parcela, QStringList& presets)
        : lista_(lista), salva_(salva), parcela_(parcela), presets_(presets) {}
    TF_Titulo_Pagar& lista_;
    bool& salva_;
    bool& parcela_;
    QStringList& presets_;
    void NovoRegistro(dataset::Query&) override {}
    void AlteraRegistro(dataset::Query&) override {}
    void Visualiza(dataset::Query&) override {}
    void ExcluiRegistro(dataset::Query&) override {}
    void habilitaParcela(bool habilitado) override { parcela_ = habilitado; }
    void MostraNovo(dataset::Query& q) override
    {
        presets_ << QStringLiteral("%1/%2/%3/%4/%5")
                        .arg(lista_.utiliza_devolucao)
                        .arg(lista_.v_EmpresaDevolucao)
                        .arg(lista_.v_ClienteDevolucao)
                        .arg(lista_.v_ValorDevolucao)
                        .arg(AtivaOuDesativa);
        q.cancel();
        if (salva_)
            lista_.Pesquisa(1006, 0, false);
    }
};

// The receivable editor: records whether the return was driving it when "&Novo" reached it.
struct ReceberFalso : receivables::TituloReceberDetalhe {
    explicit ReceberFalso(QStringList& registro) : registro_(registro) {}
    QStringList& registro_;
    void NovoRegistro(dataset::Query& lista) override
    {
        registro_ << (receivables::TituloDevolucaoAtivo() ? QStringLiteral("novo da devolução") : QStringLiteral("novo"));
        // The list the new title is typed from: its company and title.
        registro_ << lista.param(QStringLiteral("EMPRESA")).toString() + QLatin1Char('/')
                         + lista.param(QStringLiteral("CHAVE")).toString();
    }
    void AlteraRegistro(dataset::Query&) override {}
    void ExcluiRegistro(dataset::Query&) override {}
};

class PassosAssistenteTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        pagarAnterior_ = payables::RegistraTituloPagarDetalhe([this](TF_Titulo_Pagar& lista) {
            return std::make_unique<PagarFalso>(lista, salvaPagar, parcela, presets);
        });
        receberAnterior_ = receivables::RegistraTituloReceberDetalhe([this](TF_Titulo_Receber_Novo&) {
            return std::make_unique<ReceberFalso>(receber);
        });
        instrucaoAnterior_ = RegistraInstrucaoDevolucao([this](ContextoDevolucao&, const InstrucaoDevolucao& uso, QWidget*) {
            instrucoes.push_back(uso);
            return instrucoesGravadas;
        });
    }
    void TearDown() override
    {
        janela.reset();
        payables::RegistraTituloPagarDetalhe(pagarAnterior_);
        receivables::RegistraTituloReceberDetalhe(receberAnterior_);
        RegistraInstrucaoDevolucao(instrucaoAnterior_);
        ReturnsTest::TearDown();
    }
    // The wizard of `modalidade` over invoice `nota`, past the reason and the registration.
    void registrada(qlonglong nota, int modalidade, int abrangencia = 0, bool quebra = false)
    {
        contexto = ContextoDaNota(sessao(), nota, modalidade);
        contexto->Abrangencia = abrangencia;
        contexto->QuebraPeso = quebra;
        janela = std::make_unique<TF_DevolucaoMercadoriaAssistente>(*contexto);
        janela->show();
        QApplication::processEvents();
        janela->CurrencyEdit1->setText(QStringLiteral("650"));
        QTest::keyClick(janela->CurrencyEdit1, Qt::Key_Return);
        janela->B_Avancar->click();
        dialogos.yes(QStringLiteral("Confirma atualização do pedido? ")).ok(QStringLiteral("Processamento Concluído!"));
        janela->B_GerarPedido->click();
        ASSERT_TRUE(janela->atualiza_item);
    }
    int pagina() const { return janela->Notebook->currentIndex(); }

    bool salvaPagar = false;
    bool parcela = true;
    QStringList presets;
    QStringList receber;
    std::vector<InstrucaoDevolucao> instrucoes;
    int instrucoesGravadas = 1; // what the stand-in window answers it recorded
    std::unique_ptr<ContextoDevolucao> contexto;
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> janela;

protected:
    JanelaInstrucaoDevolucao instrucaoAnterior_; // the receivables' own instruction window

private:
    payables::FabricaTituloPagarDetalhe pagarAnterior_;
    receivables::FabricaTituloReceberDetalhe receberAnterior_;
};

// The same steps with the receivables' instruction window itself.
class InstrucaoDevolucaoTest : public PassosAssistenteTest {
protected:
    void SetUp() override
    {
        PassosAssistenteTest::SetUp();
        RegistraInstrucaoDevolucao(instrucaoAnterior_);
    }
    // What the instruction window shows when it opens: its titles' keys and which of the search
    // controls are usable.
    static QString titulos(TF_Instrucao_Titulo& j)
    {
        QStringList r;
        for (int i = 0; i < j.Q_Titulo->recordCount(); ++i)
            r << j.Q_Titulo->valueAt(i, QStringLiteral("Chave")).toString();
        return r.join(' ');
    }
    static QString usaveis(TF_Instrucao_Titulo& j)
    {
        QStringList r;
        for (QWidget* w : std::initializer_list<QWidget*>{j.ComboBox1, j.ComboBox2, j.CheckBox1, j.DBLookupComboBox1, j.B_Pesquisa,
                                                          j.b_seleciona})
            if (w->isEnabled())
                r << w->objectName();
        return r.join(' ');
    }
};

// The return's totals over its items, by hand: A 120 x 25.00 = 3,000.00 sold 0.50 above its table
// price of 24.50, credited in full; B 40 x 31.25 = 1,250.00 without a table price, credited
// 1,200.00 (an item's DESCONTO is the value credited for its returned quantity, no longer a cut
// from its value: the amounts are those the cut of 50.00 gave); the invoice carries 4,250.00 of
// products and 212.50 of ICMS ST.
TEST(TotaisDevolucaoTest, SummedOverTheReturnsItems)
{
    struct Caso {
        const char* nome;
        std::vector<ItemDevolucao> itens;
        double produtos, st;
        double desconto2, icmsSt, desconto, sobrepreco;
    };
    ItemDevolucao a{650, 3000, 120};
    a.valor_unitario = 25.00;
    a.VALOR_UNITARIO_TABELA = 24.50;
    ItemDevolucao b{651, 1200, 40};
    b.valor_unitario = 31.25;
    ItemDevolucao metadeB{651, 600, 20};
    metadeB.valor_unitario = 31.25;
    const Caso casos[] = {
        // ST: 212.50 x 3,000 / 4,250 = 150.00 and 212.50 x 1,250 / 4,250 = 62.50.
        {"everything returned", {a, b}, 4250, 212.50, 4200.00, 212.50, 4412.50, 60.00},
        // Half of B, credited 600.00; ST 212.50 x 625 / 4,250 = 31.25.
        {"half of one item", {metadeB}, 4250, 212.50, 600.00, 31.25, 631.25, 0},
        {"an invoice without products' total carries no ST", {a}, 0, 212.50, 3000.00, 0, 3000.00, 60.00},
        {"nothing returned", {}, 4250, 212.50, 0, 0, 0, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        ContextoDevolucao c;
        c.Itens = k.itens;
        CalculaTotaisDevolucao(c, k.produtos, k.st);
        EXPECT_DOUBLE_EQ(c.TOTAL_DESCONTO_2, k.desconto2);
        EXPECT_DOUBLE_EQ(c.TOTAL_VALOR_ICMS_ST, k.icmsSt);
        EXPECT_DOUBLE_EQ(c.TOTAL_DESCONTO, k.desconto);
        EXPECT_DOUBLE_EQ(c.TOTAL_GERAL, k.desconto);
        EXPECT_DOUBLE_EQ(c.DESCONTO_SOBREPRECO, k.sobrepreco);
    }
}

TEST(PresetInstrucaoTest, CodeByKindScopeAndWeightLoss)
{
    ContextoDevolucao c;
    c.Parametros.codigo_instrucao_parcial = 1;
    c.Parametros.codigo_instrucao_integral = 2;
    c.Parametros.CODIGO_BONIFICACAO = 3;
    c.Parametros.CLASSIFICACAO_SEM_ENVIO = 4;
    c.Parametros.devolucao_outra_venda_s_envio = 5;
    struct Caso {
        int modalidade, abrangencia;
        bool quebra, integral;
        int codigo; // 0: none
    };
    const Caso casos[] = {
        {0, 0, false, false, 1}, {0, 1, false, false, 2}, {0, 0, true, false, 4}, {1, 0, true, false, 1}, {1, 1, false, false, 2},
        {6, 0, false, false, 4}, {3, 0, false, false, 3}, {4, 1, false, false, 3}, {8, 0, false, false, 5}, {2, 0, false, false, 0},
        {5, 0, false, false, 0}, {7, 0, false, false, 0},
        // The full-return step: partial or full code of kinds 0 and 1, weight loss or not; none else.
        {0, 0, true, true, 1}, {1, 1, false, true, 2}, {6, 1, false, true, 0}, {3, 1, false, true, 0},
    };
    for (const Caso& k : casos) {
        c.Modalidade = k.modalidade;
        c.Abrangencia = k.abrangencia;
        c.QuebraPeso = k.quebra;
        const QVariant v = CodigoInstrucaoDevolucao(c, k.integral);
        EXPECT_EQ(v.isNull() ? 0 : v.toInt(), k.codigo) << k.modalidade << "/" << k.abrangencia << "/" << k.quebra << "/" << k.integral;
    }
}

TEST_F(PassosAssistenteTest, InstructionListsTheRightOrdersReceivablesWithItsPreset)
{
    // Weight loss: the classification code, on the returned order's receivables.
    registrada(650, 0, 0, true);
    janela->B_Avancar->click();
    ASSERT_EQ(pagina(), 1);
    janela->B_Instrucao1->click();
    ASSERT_EQ(instrucoes.size(), 1u);
    EXPECT_EQ(instrucoes[0].sequencialPedido, 650);
    EXPECT_EQ(instrucoes[0].codigoInstrucao.toInt(), 4101);
    EXPECT_EQ(instrucoes[0].descricaoInstrucao, QStringLiteral("CONCEDER ABATIMENTO"));
    EXPECT_FALSE(instrucoes[0].integral);
    EXPECT_TRUE(janela->B_Avancar->isEnabled());
    EXPECT_FALSE(janela->B_Voltar->isEnabled());

    // Invoiced within a distribution: the first of its orders that has receivables (653).
    registrada(652, 0);
    janela->B_Avancar->click();
    janela->B_Instrucao1->click();
    ASSERT_EQ(instrucoes.size(), 2u);
    EXPECT_EQ(instrucoes[1].sequencialPedido, 653);

    // Classification (kind 6) on Pagina9: the instruction locks out the payable and back.
    registrada(650, 6);
    janela->B_Avancar->click();
    ASSERT_EQ(pagina(), 9);
    EXPECT_TRUE(janela->B_TituloPagar9->isEnabled());
    janela->B_Instrucao9->click();
    EXPECT_FALSE(janela->B_TituloPagar9->isEnabled());
    EXPECT_FALSE(janela->B_Voltar->isEnabled());
    EXPECT_TRUE(janela->B_Avancar->isEnabled());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(PassosAssistenteTest, PayableRaisedOrNotOnTheFirstPageOfAReturnWithPayable)
{
    // The user sees the species of payable 1006.
    const std::string usuario = sessao().execute("select user u from dual").value(0, "U").toString().toStdString();
    db().adminExec("insert into trelm_fin.especie_titulo_usuario (id_especie_titulo, usuario)"
                   " select sequencial_especie_titulo, upper('" + usuario + "') from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 1006");
    registrada(650, 7);
    // Closed without saving: nothing linked, the page's buttons come back.
    janela->B_Avancar->click();
    EXPECT_FALSE(parcela);
    EXPECT_EQ(janela->gerou_titulo, 0);
    EXPECT_EQ(pagina(), 0);
    EXPECT_EQ(janela->B_Avancar->text(), QStringLiteral("&Avançar"));
    EXPECT_TRUE(janela->B_Cancelar->isEnabled());
    EXPECT_TRUE(janela->B_Voltar->isEnabled());
    EXPECT_EQ(admin("select count(*) from trelm_ven.devolucao_pedido_pagar"), "0");

    // Saved: linked to the return; only concluding is left.
    salvaPagar = true;
    janela->B_Avancar->click();
    ASSERT_EQ(janela->gerou_titulo, 1006);
    const std::string titulo = std::to_string(qlonglong(janela->gerou_titulo));
    EXPECT_EQ(admin("select p.id_devolucao_pedido = d.id_devolucao_pedido from trelm_ven.devolucao_pedido_pagar p, trelm_ven.devolucao_pedido d"
                    " where d.sequencial_pedido = 650 and p.sequencial_titulo_pagar = " + titulo),
              "t");
    EXPECT_EQ(presets, QStringList({QStringLiteral("1/1/4101/4250/1"), QStringLiteral("1/1/4101/4250/1")}));
    EXPECT_EQ(janela->B_Avancar->text(), QStringLiteral("&Concluir"));
    EXPECT_FALSE(janela->B_Cancelar->isEnabled());
    EXPECT_FALSE(janela->B_Voltar->isEnabled());
    EXPECT_FALSE(janela->B_GerarPedido->isEnabled());
    janela->B_Avancar->click();
    EXPECT_TRUE(contexto->Concluido);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(PassosAssistenteTest, ReceivableTypedForTheReturnAndFullReinvoicingTransferAnsweredNo)
{
    registrada(650, 1, 1);
    // Pagina4: the new order's entry closed without saving; the wizard goes on to the box page of
    // a full re-invoicing.
    janela->B_Avancar->click();
    ASSERT_EQ(pagina(), 4);
    dialogos.modal([this](QDialog& entrada) {
        dialogos.no(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        entrada.close();
    }, QStringLiteral("F_DevolucaoDigitacaoPedido"));
    janela->B_NovoPedido->click();
    EXPECT_GT(janela->pedido, 0);
    EXPECT_EQ(admin("select count(*) from trelm_ven.pedido where sequencial_pedido = " + std::to_string(qlonglong(janela->pedido))), "0");
    janela->B_Avancar->click();
    ASSERT_EQ(pagina(), 8);
    const std::string caixas = "select count(*) from trelm_ven.item_pedido_lote where sequencial_item_pedido in (650, 651)";
    const std::string antes = admin(caixas);
    // Answered No: no window, no box moved.
    dialogos.no(QStringLiteral("Deseja exportar todas as caixas do pedido origem (650) para o pedido destino (%1) gerado?")
                    .arg(qlonglong(janela->pedido)));
    janela->B_ExportacaoProdutos->click();
    EXPECT_EQ(dialogos.remaining(), 0);
    EXPECT_EQ(dialogos.records().back().kind, DialogKind::Message);
    EXPECT_EQ(admin(caixas), antes);

    janela->B_TituloReceber->click();
    // The list opens on the first company of its chooser and on no title.
    EXPECT_EQ(receber, (QStringList{QStringLiteral("novo da devolução"), QStringLiteral("1/0")}));
    EXPECT_FALSE(receivables::TituloDevolucaoAtivo() && !janela->titulo_devolucao);
    EXPECT_TRUE(janela->titulo_devolucao);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A full re-invoicing's box step answered Yes moves every box of a plain order to the new order;
// an origin with a composite product ends in its item-by-item refusal and moves nothing.
TEST_F(PassosAssistenteTest, FullReinvoicingTransferAnsweredYes)
{
    const std::string caixas = "select string_agg(l.numero_caixa, ',' order by l.numero_caixa) from trelm_ven.item_pedido_lote l"
                               " join trelm_ven.item_pedido i on i.sequencial_item_pedido = l.sequencial_item_pedido"
                               " where i.sequencial_pedido = ";
    for (const bool composto : {true, false}) {
        SCOPED_TRACE(composto ? "composite origin" : "plain origin");
        db().adminExec(std::string("update trelm_ven.produto set romaneio_composicao = ") + (composto ? "1" : "0")
                       + " where sequencial_produto = 650");
        registrada(650, 1, 1);
        janela->pedido = 655; // the new order, stored
        const std::string antes = admin(caixas + "650");
        dialogos.yes(QStringLiteral("Deseja exportar todas as caixas do pedido origem (650) para o pedido destino (655) gerado?"));
        if (composto)
            dialogos.ok(QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"));
        else
            dialogos.yes(QStringLiteral("Deseja transferir todas caixas"));
        ui::guard([&] { janela->B_ExportacaoProdutos->click(); });
        EXPECT_EQ(dialogos.remaining(), 0);
        if (composto) {
            EXPECT_EQ(admin(caixas + "650"), "CX0650001,CX0650002,CX0650003");
            EXPECT_EQ(admin(caixas + "650"), antes);
        } else {
            EXPECT_EQ(admin(caixas + "650"), "");
            EXPECT_EQ(admin(caixas + "655"), "CX0650001,CX0650002,CX0650003");
            EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        }
    }
}

// A full return of invoice 9650 (4,250.00 of goods, no ST, sold 170.00 above the table price): its
// two installments are listed and the main step locks its six controls. Under agent 12's
// commission composed by the table price each abatement is the overprice; under a fixed one it is
// the title's open value (below the goods returned), and the two add up to the return's total, so
// closing asks nothing.
TEST_F(InstrucaoDevolucaoTest, FullReturnListsItsTitlesWithTheirRealComplements)
{
    struct Caso {
        const char* composicao;
        const char* complemento;
    };
    for (const Caso& k : {Caso{"O", "170,00"}, Caso{"F", "2.125,00"}}) {
        SCOPED_TRACE(k.composicao);
        db().adminExec(std::string("update trelm_fin.representante set id_tipo_comissao = ") + (*k.composicao == 'O' ? "660" : "661")
                       + " where codigo_representante = 12;"
                         "delete from trelm_fin.instrucao_titulo where sequencial_titulo_receber in (7401, 7402)");
        registrada(650, 0, 1);
        EXPECT_EQ(contexto->COMPOSICAO, QString::fromLatin1(k.composicao));
        EXPECT_DOUBLE_EQ(contexto->TOTAL_DESCONTO, 4250.00);
        EXPECT_DOUBLE_EQ(contexto->TOTAL_DESCONTO_2, 4250.00);
        EXPECT_DOUBLE_EQ(contexto->DESCONTO_SOBREPRECO, 170.00);
        janela->B_Avancar->click();
        ASSERT_EQ(pagina(), 1);
        dialogos.modal([&](QDialog& d) {
            auto& j = dynamic_cast<TF_Instrucao_Titulo&>(d);
            EXPECT_EQ(titulos(j), QStringLiteral("7401 7402"));
            EXPECT_EQ(usaveis(j), QString());
            EXPECT_TRUE(j.SpeedButton2->isEnabled());
            EXPECT_EQ(j.Edit_Instrucao->text(), QStringLiteral("4101"));
            j.DBGrid1->view()->selectAll();
            dialogos.modal([&](QDialog& e) {
                auto& detalhe = dynamic_cast<TF_Instrucao_Titulo_Detalhe&>(e);
                EXPECT_EQ(detalhe.DBEdit1->text(), QString::fromLatin1(k.complemento));
                detalhe.B_OK->click();
            }, QStringLiteral("F_Instrucao_Titulo_Detalhe"));
            j.b_adiciona->click();
            dialogos.ok(QStringLiteral("Operação confirmada !"));
            j.b_confirmar->click();
            j.close();
        }, QStringLiteral("F_Instrucao_Titulo"));
        janela->B_Instrucao1->click();
        EXPECT_EQ(admin("select string_agg(sequencial_titulo_receber || ':' || complemento, ' ' order by sequencial_titulo_receber) "
                        "from trelm_fin.instrucao_titulo where sequencial_titulo_receber in (7401, 7402)"),
                  std::string("7401:") + k.complemento + " 7402:" + k.complemento);
        EXPECT_TRUE(janela->B_Avancar->isEnabled()) << "the wizard goes on";
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    }
}

// A partial return's main step and the full-return step: the controls each locks; a window
// closed with nothing recorded says nothing more (an unscripted message fails the test) and the
// wizard goes on all the same.
TEST_F(InstrucaoDevolucaoTest, EachStepLocksItsControlsAndGoesOnQuietlyWhenNothingWasRecorded)
{
    registrada(650, 0, 0);
    janela->B_Avancar->click();
    dialogos.modal([&](QDialog& d) {
        auto& j = dynamic_cast<TF_Instrucao_Titulo&>(d);
        EXPECT_EQ(titulos(j), QStringLiteral("7401 7402"));
        EXPECT_EQ(usaveis(j), QString());
        j.close();
    }, QStringLiteral("F_Instrucao_Titulo"));
    janela->B_Instrucao1->click();
    EXPECT_TRUE(janela->B_Avancar->isEnabled());

    dialogos.modal([&](QDialog& d) {
        auto& j = dynamic_cast<TF_Instrucao_Titulo&>(d);
        EXPECT_EQ(usaveis(j), QStringLiteral("CheckBox1 DBLookupComboBox1 b_seleciona"));
        j.close();
    }, QStringLiteral("F_Instrucao_Titulo"));
    janela->SpeedButton6Click();
    EXPECT_EQ(admin("select count(*) from trelm_fin.instrucao_titulo where sequencial_titulo_receber in (7401, 7402)"), "0");
}

} // namespace
} // namespace trelm::test
