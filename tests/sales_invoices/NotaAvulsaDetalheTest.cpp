// The manual note editor driven offscreen over the browse of company 3 (editor.sql): the number
// lock, the configured fields, the category panels and numbering, the number on species or
// series change, the tab change, closing the window, the field look-ups, and closing,
// reopening and cancelling a note.
#include "tests/sales_invoices/NotaAvulsaEditorFixture.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/ui/Abort.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

TEST(NumeracaoBloqueada, PorControleNFeEmProducaoECategoriaForaDoSistema)
{
    struct Caso {
        int controla, nfe, ambiente;
        bool fora, travada;
    } casos[] = {{1, 0, 2, false, true}, {0, 1, 1, false, true}, {0, 1, 2, false, false},
                 {0, 0, 1, false, false}, {1, 1, 1, true, false}, {0, 0, 0, false, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(sales_invoices::NumeracaoBloqueada(c.controla, c.nfe, c.ambiente, c.fora), c.travada)
            << c.controla << c.nfe << c.ambiente << c.fora;
}

// The lock at opening (the session company's NF-e, the note company's numbering control) and at
// the category exit, where a category transmitted outside the system frees the number.
TEST_F(NotaAvulsaDetalheTest, TravaDaNumeracaoAoAbrirENaSaidaDaCategoria)
{
    struct Caso {
        const char* nota;     // parameters of company 3
        const char* sessao;   // parameters of company 1, the session's
        int categoria;        // 0: the category is not left
        bool travada;
    } casos[] = {{"controla_numeracao_nota = 1", "utiliza_nfe = 0", 0, true},
                 {"controla_numeracao_nota = 0", "utiliza_nfe = 1, identificacao_ambiente_nfe = 1", 0, true},
                 {"controla_numeracao_nota = 0", "utiliza_nfe = 1, identificacao_ambiente_nfe = 2", 0, false},
                 {"controla_numeracao_nota = 1", "utiliza_nfe = 0", 8, false},
                 {"controla_numeracao_nota = 1", "utiliza_nfe = 0", 1, true}};
    for (const Caso& c : casos) {
        parametros(c.nota, 3);
        parametros(c.sessao, 1);
        janela([&](TF_Nota_Avulsa_Detalhe& e) {
            if (c.categoria) {
                e.DBEdit17Enter();
                define("SEQUENCIAL_CATEGORIA_PEDIDO", c.categoria);
                e.DBEdit17Exit();
                EXPECT_EQ(e.edtChaveAcesso->isEnabled(), !c.travada);
            }
            for (QLineEdit* w : {e.DBEdit1, e.DBEdit4, e.DBEdit5})
                EXPECT_EQ(w->isEnabled(), !c.travada) << c.nota << " / " << c.sessao << " / " << c.categoria;
        });
        abre(301);
    }
}

TEST_F(NotaAvulsaDetalheTest, CamposPorConfiguracaoEObservacaoDoMetodoE)
{
    struct Caso {
        int selo, complemento, pedido;
    } casos[] = {{1, 1, 1}, {0, 0, 0}};
    for (const Caso& c : casos) {
        parametros("utiliza_selo_fiscal = " + std::to_string(c.selo), 3);
        parametros("exibir_pedido_nota_avulsa = " + std::to_string(c.pedido), 1);
        db().adminExec("update trelm.config_trelm set visualiza_numero_complemento = " + std::to_string(c.complemento));
        janela([&](TF_Nota_Avulsa_Detalhe& e) {
            EXPECT_EQ(e.edtSelo->isVisible(), c.selo == 1);
            EXPECT_EQ(e.DBEdit2->isVisible(), c.complemento == 1);
            EXPECT_EQ(e.lblComplemento->isVisible(), c.complemento == 1);
            EXPECT_EQ(e.edtPedido->isVisible(), c.pedido == 1);
            EXPECT_EQ(e.b_pedido->isVisible(), c.pedido == 1);
        });
        abre(301);
    }
    // A new note of the "METODO_E" profile carries the deferral remark; an existing one does not.
    db().adminExec("update trelm.config_trelm set calculo_faturamento = 'METODO_E'");
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        EXPECT_TRUE(e.memoObservacoesAdicionais->toPlainText().isEmpty());
    });
    abre(301);
    janela([&](TF_Nota_Avulsa_Detalhe&) {
        EXPECT_EQ(campo("OBSERVACOES_ADICIONAIS").toString(),
                  QStringLiteral("ICMS DIFERIDO NOS TERMOS DO ARTIGO 364 DO RICMS / 00 - DECRETO 45.490/00."));
    });
    browse_->B_NovoClick();
    EXPECT_EQ(d_.remaining(), 0);
}

TEST_F(NotaAvulsaDetalheTest, CategoriaNumeraPaineisEEspecieDoProdutor)
{
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        // The same category on a stored note keeps its number; another one numbers it.
        e.DBEdit17Enter();
        e.DBEdit17Exit();
        EXPECT_EQ(campo("NOTA_SAIDA").toInt(), 41);
        e.DBEdit17Enter();
        define("SEQUENCIAL_CATEGORIA_PEDIDO", 21);
        e.DBEdit17Exit();
        EXPECT_EQ(campo("NOTA_SAIDA").toInt(), 46);
        EXPECT_EQ(campo("DESCRICAO_CATEGORIA").toString(), QStringLiteral("COMPLEMENTO"));
        // The complement category shows the referenced note and proposes its species and purpose.
        EXPECT_FALSE(e.pnlNotaReferenciada->isHidden());
        EXPECT_TRUE(e.pnlCupomFiscal->isHidden());
        EXPECT_EQ(campo("ESPECIE_REFERENCIADA").toString(), QStringLiteral("NF"));
        EXPECT_EQ(campo("FINALIDADE_EMISSAO").toString(), QStringLiteral("2"));
        // A producer category takes the producer species and series.
        e.DBEdit17Enter();
        define("SEQUENCIAL_CATEGORIA_PEDIDO", 23);
        e.DBEdit17Exit();
        EXPECT_EQ(campo("ESPECIE").toString(), QStringLiteral("NFP"));
        EXPECT_EQ(campo("SERIE").toString(), QStringLiteral("920"));
        // A category not allowed for manual notes has no description.
        define("SEQUENCIAL_CATEGORIA_PEDIDO", 3);
        e.DBEdit17Exit();
        EXPECT_TRUE(campo("DESCRICAO_CATEGORIA").isNull());
    });
    abre(301);
    // A coupon category shows its panel, 700 high; a plain one neither, 660 high, and drops the coupon.
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        EXPECT_FALSE(e.pnlCupomFiscal->isHidden());
        EXPECT_TRUE(e.pnlNotaReferenciada->isHidden());
        EXPECT_GE(e.height(), 700);
        EXPECT_EQ(campo("NUMERO_CUPOM_FISCAL").toInt(), 5);
        e.DBEdit17Enter();
        define("SEQUENCIAL_CATEGORIA_PEDIDO", 1);
        e.DBEdit17Exit();
        EXPECT_TRUE(e.pnlCupomFiscal->isHidden());
        EXPECT_TRUE(e.pnlNotaReferenciada->isHidden());
        EXPECT_LT(e.height(), 700);
        for (const char* c : {"NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "SEQUENCIAL_PDV"})
            EXPECT_TRUE(campo(c).isNull()) << c;
    });
    abre(304);
    // A new note is always numbered, and an export category referencing NF-e shows its tabs and port.
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        e.DBEdit17Enter();
        define("SEQUENCIAL_CATEGORIA_PEDIDO", 22);
        e.DBEdit17Exit();
        EXPECT_EQ(campo("NOTA_SAIDA").toInt(), 46);
        EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tsDocumentos)));
        EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tsContainer)));
        EXPECT_FALSE(e.pnlPorto->isHidden());
    });
    browse_->B_NovoClick();
    EXPECT_EQ(d_.remaining(), 0);
}

TEST_F(NotaAvulsaDetalheTest, NumeroPorEspecieESerie)
{
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        const struct {
            const char* serie;
            int numero;
        } casos[] = {{"7", 1000001}, {"8", 999999}, {"1", 41}, {"9", 1}};
        for (const auto& c : casos) {
            define("SERIE", QString::fromLatin1(c.serie));
            e.numerarNotaPorEspecieSerie();
            EXPECT_EQ(campo("NOTA_SAIDA").toInt(), c.numero) << c.serie;
        }
    });
    abre(301);
    // Without the numbering control the number is left alone.
    parametros("controla_numeracao_nota = 0", 3);
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        define("SERIE", QStringLiteral("7"));
        e.numerarNotaPorEspecieSerie();
        EXPECT_EQ(campo("NOTA_SAIDA").toInt(), 41);
    });
    abre(301);
}

// Species that differ only in case have their own counts in one series.
TEST_F(NotaAvulsaDetalheTest, NumeroPelaEspecieExata)
{
    db().adminExec("insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie) values"
                   " (391, 3, 'M', 20, 'NFE', 1), (392, 3, 'M', 10, 'nfe', 1)");
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        const struct {
            const char* especie;
            int numero;
        } casos[] = {{"nfe", 11}, {"NFE", 21}, {"NFe", 49}};
        for (const auto& c : casos) {
            define("ESPECIE", QString::fromLatin1(c.especie));
            e.numerarNotaPorEspecieSerie();
            EXPECT_EQ(campo("NOTA_SAIDA").toInt(), c.numero) << c.especie;
        }
    });
    abre(301);
}

// An order is listed and accepted only with a situation other than F, C and R: one with no
// situation is neither.
TEST_F(NotaAvulsaDetalheTest, PedidoSemSituacaoNemListadoNemAceito)
{
    db().adminExec("insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, sequencial_romaneio, situacao, data_emissao)"
                   " values (831, 8301, 3, 83, null, date '2026-03-01'), (832, 8302, 3, 83, 'A', date '2026-03-02'),"
                   " (833, 8303, 3, 83, 'F', date '2026-03-03'), (834, 8304, 3, 83, 'C', date '2026-03-04'),"
                   " (835, 8305, 3, 83, 'R', date '2026-03-05')");
    const struct {
        int numero;
        bool aceito;
    } casos[] = {{8301, false}, {8302, true}, {8303, false}, {8304, false}, {8305, false}};
    QStringList listados;
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        e.b_pedido->click();
        for (const auto& c : casos) {
            define("SEQUENCIAL_PEDIDO", QVariant());
            define("NUMERO_PEDIDO", c.numero);
            e.edtPedidoExit();
            EXPECT_EQ(campo("SEQUENCIAL_PEDIDO").isNull(), !c.aceito) << c.numero;
        }
    });
    d_.modal([&](QDialog& w) {
        auto& p = static_cast<TF_PesquisaGlobal&>(w);
        for (int i = 0; i < p.Query.recordCount(); ++i)
            listados << p.Query.valueAt(i, 1).toString();
        p.B_Cancela->click();
    }, QStringLiteral("F_PesquisaGlobal"));
    for (const auto& c : casos)
        if (!c.aceito)
            d_.ok(QStringLiteral("Pedido inexistente!"));
    abre(301);
    EXPECT_EQ(listados, QStringList{QStringLiteral("8302")});
}

// The client of a note without receivables can be chosen again only while the note is open: a
// closed or cancelled note keeps it locked, also after its receivables tab read the list again.
// Its typed tax lines can be changed or deleted only while it is open, too.
TEST_F(NotaAvulsaDetalheTest, ClienteDeNotaFechadaSemTitulosTravado)
{
    // No receivables for the category: entering their tab generates none.
    db().adminExec("update trelm_ven.categoria_pedido set obrigatorio_titulo_receber = 2 where sequencial_categoria_pedido = 1;"
                   "insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao,"
                   " codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota, imposto_debitado, origem) values"
                   " (93011, 301, 5101, 11, 1, 100, 5, 5, 'M'), (93021, 302, 5101, 11, 1, 200, 5, 10, 'M'),"
                   " (93061, 306, 5101, 11, 1, 1, 5, 0.05, 'M')");
    const struct {
        int nota;
        bool livre;
    } casos[] = {{301, true}, {302, false}, {306, false}};
    for (const auto& c : casos) {
        janela([&](TF_Nota_Avulsa_Detalhe& e) {
            EXPECT_EQ(e.Q_Titulo_Receber->recordCount(), 0) << c.nota;
            EXPECT_EQ(e.edtCliente->isEnabled() && !e.edtCliente->isReadOnly(), c.livre) << c.nota;
            EXPECT_EQ(e.b_cliente->isEnabled(), c.livre) << c.nota;
            EXPECT_EQ(e.Q_Tributacao->recordCount(), 1) << c.nota;
            EXPECT_EQ(e.B_ModificaTributacao->isEnabled(), c.livre) << c.nota;
            EXPECT_EQ(e.B_ExcluiTributacao->isEnabled(), c.livre) << c.nota;
            e.PageControl1->setCurrentWidget(e.tsTitulos);
            EXPECT_EQ(e.PageControl1->currentWidget(), e.tsTitulos) << c.nota;
            EXPECT_EQ(e.b_cliente->isEnabled(), c.livre) << c.nota;
        });
        abre(c.nota);
    }
}

TEST_F(NotaAvulsaDetalheTest, TrocaDeAbaExigeClienteEGravaANota)
{
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        define("CODIGO_CLIENTE", QVariant());
        define("OBSERVACOES_CORPO", QStringLiteral("NAO GRAVAR"));
        e.PageControl1->setCurrentWidget(e.tsTransportador);
        EXPECT_EQ(e.PageControl1->currentWidget(), e.TabSheet1);
        define("CODIGO_CLIENTE", 10);
    });
    d_.ok(QString::fromUtf8("Cliente não informado, não é permitido mudar de aba antes de informar o cliente!"));
    abre(301);
    EXPECT_EQ(valor("select coalesce(observacoes_corpo, '') from trelm_mat.nota_saida where sequencial_nota_saida = 301"), "");

    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        define("OBSERVACOES_CORPO", QStringLiteral("GRAVADA NA TROCA"));
        e.PageControl1->setCurrentWidget(e.tsTransportador);
        EXPECT_EQ(notas().state(), dataset::State::Edit);
        EXPECT_EQ(valor("select observacoes_corpo from trelm_mat.nota_saida where sequencial_nota_saida = 301"), "GRAVADA NA TROCA");
        // The receivables tab generates the note's receivable when it has none.
        e.PageControl1->setCurrentWidget(e.tsTitulos);
        EXPECT_EQ(valor("select count(*) from trelm_fin.relacionamento_titulo_receber where sequencial_nota_saida = 301"), "1");
        EXPECT_EQ(e.Q_Titulo_Receber->recordCount(), 1);
        // Entering the tab again reads the receivables again, one linked meanwhile elsewhere too.
        db().adminExec("insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, valor) values (99301, 3, 10);"
                       "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_nota_saida, sequencial_titulo_receber)"
                       " values (99301, 301, 99301)");
        e.PageControl1->setCurrentWidget(e.tsTransportador);
        e.PageControl1->setCurrentWidget(e.tsTitulos);
        EXPECT_EQ(e.Q_Titulo_Receber->recordCount(), 2);
    });
    abre(301);
}

// A save refused through "&Grava" shows the refusal and then the error of the abort that ended it;
// the window stays open and nothing is stored.
TEST_F(NotaAvulsaDetalheTest, GravaRecusadaMostraOErro)
{
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        define("OBSERVACOES_CORPO", QStringLiteral("NAO GRAVAR"));
        define("DATA_SAIDA", QVariant());
        e.B_Grava->click();
        EXPECT_TRUE(e.isVisible());
    });
    d_.ok(QString::fromUtf8("É necessário informar a Data de Saída da Nota!")).ok(QStringLiteral("Operation aborted"));
    abre(301);
    EXPECT_EQ(valor("select coalesce(observacoes_corpo, '') from trelm_mat.nota_saida where sequencial_nota_saida = 301"), "");
}

// An older line without the flags and the relief reason reads their defaults; its description is
// read cut to 200 characters.
TEST_F(NotaAvulsaDetalheTest, LinhaAntigaLidaComOsPadroes)
{
    db().adminExec("update trelm_mat.item_nota_servico set motredadrem = null, base_icms_manual = null, percentual_indice_mistura = null,"
                   " descricao = repeat('C', 250) where sequencial_item_nota_servico = 3051");
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        dataset::Query& q = *e.Q_Item_Servico;
        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), 3051));
        const auto v = [&q](const char* c) { return q.fieldByName(QString::fromLatin1(c)).value(); };
        EXPECT_EQ(v("MOTREDADREM").toInt(), 9);
        for (const char* c : {"BASE_ICMS_MANUAL", "PERCENTUAL_INDICE_MISTURA"}) {
            EXPECT_FALSE(v(c).isNull()) << c;
            EXPECT_EQ(v(c).toInt(), 0) << c;
        }
        EXPECT_EQ(v("DESCRICAO").toString(), QString(200, QLatin1Char('C')));
    });
    abre(305);
}

// Both plate forms can be typed, and the plate is kept without the space the mask shows.
TEST_F(NotaAvulsaDetalheTest, PlacaNosDoisFormatosGuardadaSemOEspaco)
{
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.tsTransportador);
        e.activateWindow();
        QApplication::setActiveWindow(&e);
        for (const char* placa : {"ABC1234", "ABC1D23"}) {
            e.edtPlaca->setFocus();
            QApplication::processEvents();
            QTest::keyClick(e.edtPlaca, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e.edtPlaca, QString::fromLatin1(placa));
            QTest::keyClick(e.edtPlaca, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(campo("PLACA_VEICULO").toString(), QString::fromLatin1(placa));
        }
        e.Grava();
        EXPECT_EQ(valor("select placa_veiculo from trelm_mat.nota_saida where sequencial_nota_saida = 301"), "ABC1D23");
    });
    abre(301);
}

TEST_F(NotaAvulsaDetalheTest, FechamentoDaJanelaPerguntaPeloTitulo)
{
    db().adminExec("update trelm_mat.nota_saida set sequencial_condicao_pagamento = 81, id_especie_cobranca = 91"
                   " where sequencial_nota_saida in (301, 304)");
    browse_->B_LocalizaClick();
    // Cancel to the save question keeps the window and its change; nothing else runs.
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        define("OBSERVACOES_CORPO", QStringLiteral("ALTERADA"));
        e.B_SairClick();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(campo("OBSERVACOES_CORPO").toString(), QStringLiteral("ALTERADA"));
        EXPECT_EQ(notas().state(), dataset::State::Edit);
    });
    d_.cancel(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    d_.yes(QStringLiteral("Não existe título gerado para esta nota! Deseja gerar um título neste momento?"));
    abre(301);
    EXPECT_EQ(valor("select count(*) from trelm_fin.relacionamento_titulo_receber where sequencial_nota_saida = 301"), "1");
    EXPECT_EQ(valor("select valor::float from trelm_fin.titulo_receber where sequencial_nota_saida = 301"), "100");
    // The browse is back on the note.
    EXPECT_EQ(campo("SEQUENCIAL_NOTA_SAIDA").toInt(), 301);

    // A category that forbids receivables never asks.
    db().adminExec("update trelm_mat.nota_saida set sequencial_categoria_pedido = 22 where sequencial_nota_saida = 304");
    browse_->B_LocalizaClick();
    janela([](TF_Nota_Avulsa_Detalhe&) {});
    abre(304);
}

// An open note of a plain category has its empty coupon columns emptied again on showing;
// closing it untouched asks nothing and stores nothing. Only a typed change asks.
TEST_F(NotaAvulsaDetalheTest, NotaIntocadaFechaSemPerguntar)
{
    const std::string gravada = "select concat_ws('|', operacao, sequencial_pdv, numero_cupom_fiscal, observacoes_corpo)"
                                " from trelm_mat.nota_saida where sequencial_nota_saida = 301";
    const std::string antes = valor(gravada);
    for (const bool altera : {false, true}) {
        janela([&](TF_Nota_Avulsa_Detalhe& e) {
            QApplication::processEvents();
            if (altera) {
                e.memoObservacoes->setFocus();
                QTest::keyClicks(e.memoObservacoes, QStringLiteral("X"));
            }
            e.B_SairClick();
            EXPECT_FALSE(e.isVisible());
        });
        if (altera)
            d_.no(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        abre(301);
        EXPECT_EQ(valor(gravada), antes);
    }
}

TEST_F(NotaAvulsaDetalheTest, ConsultasDosCampos)
{
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        // Inactive client and carrier are refused.
        define("CODIGO_CLIENTE", 11);
        EXPECT_THROW(e.edtClienteExit(), platform::Abort);
        EXPECT_EQ(campo("RAZAO_SOCIAL_CLIENTE").toString(), QStringLiteral("CLIENTE DESATIVADO"));
        define("SEQUENCIAL_TRANSPORTADORA", 3);
        EXPECT_THROW(e.edtTransportadoraExit(), platform::Abort);
        define("SEQUENCIAL_TRANSPORTADORA", 0);
        e.edtTransportadoraExit();
        // An active client of a slaughterhouse with a producer relationship may name a property.
        define("CODIGO_CLIENTE", 10);
        e.edtClienteExit();
        EXPECT_TRUE(e.DBEdit13->isEnabled());
        const struct {
            int propriedade;
            QString descricao;
        } propriedades[] = {{61, QStringLiteral("FAZENDA BOA VISTA")}, {62, QString()}};
        for (const auto& p : propriedades) {
            define("ID_PROPRIEDADE_RURAL", p.propriedade);
            e.DBEdit13Exit();
            EXPECT_EQ(campo("DESCRICAO").toString(), p.descricao) << p.propriedade;
        }
        // The weighing is copied once; a cancelled one is cleared; an unknown one only warned.
        e.edtPesagemEnter();
        define("ID_PESAGEM", 71);
        e.edtPesagemExit();
        EXPECT_EQ(campo("PESO_BRUTO").toInt(), 15000);
        EXPECT_EQ(campo("PLACA_VEICULO").toString(), QStringLiteral("ABC1D23"));
        define("PESO_BRUTO", 1);
        e.edtPesagemEnter();
        e.edtPesagemExit();
        EXPECT_EQ(campo("PESO_BRUTO").toInt(), 1);
        define("ID_PESAGEM", 72);
        e.edtPesagemExit();
        EXPECT_TRUE(campo("ID_PESAGEM").isNull());
        EXPECT_TRUE(campo("PLACA_VEICULO").isNull());
        define("ID_PESAGEM", 79);
        e.edtPesagemExit();
        EXPECT_EQ(campo("ID_PESAGEM").toInt(), 79);
        // Order, condition, species, activity and port.
        define("NUMERO_PEDIDO", 9999);
        e.edtPedidoExit();
        define("CODIGO_CONDICAO_PAGAMENTO", 30);
        e.edtCondicaoExit();
        EXPECT_EQ(campo("DESCRICAO_CONDICAO_PAGAMENTO").toString(), QStringLiteral("30 DIAS"));
        define("CODIGO_ATIVIDADE_SERVICO", QStringLiteral("0107"));
        e.edtAtividade->setText(QStringLiteral("0107"));
        e.edtAtividadeExit();
        EXPECT_EQ(campo("DESCRICAO_COD_ATIVIDADE").toString(), QStringLiteral("ABATE DE BOVINOS"));
        define("CODIGO_ATIVIDADE_SERVICO", QStringLiteral("9999"));
        e.edtAtividade->setText(QStringLiteral("9999"));
        EXPECT_THROW(e.edtAtividadeExit(), platform::Abort);
    });
    d_.ok(QStringLiteral("Esse Cliente encontra-se inativado"));
    d_.ok(QStringLiteral("Essa Transportadora encontra-se inativada"));
    d_.ok(QString::fromUtf8("Pesagem Balanção informada foi Cancelada."));
    d_.ok(QString::fromUtf8("Pesagem inválida ou não cadastrada no sistema!"));
    d_.ok(QStringLiteral("Pedido inexistente!"));
    d_.ok(QString::fromUtf8("Código Atividade não cadastrado!"));
    abre(301);

    // Another line of business hides the property controls.
    db().adminExec("update trelm_fis.empresa set ramo_atividade = 'OUTR' where codigo_empresa = 3");
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        e.edtClienteExit();
        EXPECT_TRUE(e.DBEdit13->isHidden());
        EXPECT_TRUE(e.lblPropriedade->isHidden());
    });
    abre(301);
}

TEST_F(NotaAvulsaDetalheTest, FecharComDivergenciasReabrirECancelar)
{
    // Divergences: shown as "D" on their tab, the situation left empty.
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        e.b_conferir_nota->click();
        EXPECT_EQ(campo("SITUACAO_NOTA").toString(), QStringLiteral("D"));
        EXPECT_EQ(e.PageControl1->currentWidget(), e.tsDivergencias);
        EXPECT_EQ(e.Q_Divergencias->recordCount(), 1);
        EXPECT_EQ(e.Q_Divergencias->fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Nota sem itens."));
        EXPECT_TRUE(e.isVisible());
    });
    abre(301);
    EXPECT_EQ(valor("select coalesce(situacao, '-') from trelm_mat.nota_saida where sequencial_nota_saida = 301"), "-");

    // None: "G", the window closes, the freight is spread over the lines after the validation.
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        e.b_conferir_nota->click();
        EXPECT_FALSE(e.isVisible());
    });
    abre(305);
    EXPECT_EQ(valor("select situacao from trelm_mat.nota_saida where sequencial_nota_saida = 305"), "G");
    EXPECT_EQ(valor("select string_agg(valor_frete::text, ',' order by sequencial_item_nota_servico) from trelm_mat.item_nota_servico"
                    " where sequencial_nota_saida = 305"),
              "20.00,10.00");

    // A closed note is locked; reopening gives "P" and unlocks it.
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        EXPECT_EQ(e.b_conferir_nota->text(), QStringLiteral("&Reabrir"));
        EXPECT_TRUE(e.DBEdit17->isReadOnly());
        e.b_conferir_nota->click();
        EXPECT_EQ(e.b_conferir_nota->text(), QStringLiteral("Fec&har"));
        EXPECT_FALSE(e.DBEdit17->isReadOnly());
        EXPECT_EQ(campo("SITUACAO_NOTA").toString(), QStringLiteral("P"));
    });
    abre(302);
    EXPECT_EQ(valor("select coalesce(situacao, '-') from trelm_mat.nota_saida where sequencial_nota_saida = 302"), "-");

    // Transmitted outside the system: the cancel runs the close first ("I", NF-e "A"), then the package.
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        EXPECT_FALSE(e.B_Cancela->isVisible());
        e.B_CancelaClick();
    });
    d_.yes(QStringLiteral("Deseja Cancelar a Nota Fiscal?"));
    abre(308);
    EXPECT_EQ(valor("select situacao from trelm_mat.nota_saida where sequencial_nota_saida = 308"), "I");
    EXPECT_EQ(valor("select situacao || '|' || justificativa_cancelamento from trelm_nfe.nota_fiscal where id_nota_fiscal = 9308"),
              "C|Erro na Digitação da Nota Fiscal");

    // A failing cancellation keeps the window open.
    db().adminExec("update trelm_mat.nota_saida set id_nota_fiscal = 9999 where sequencial_nota_saida = 303");
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        EXPECT_TRUE(e.B_Cancela->isVisible());
        EXPECT_THROW(e.B_CancelaClick(), std::runtime_error);
        EXPECT_TRUE(e.isVisible());
    });
    d_.yes(QStringLiteral("Deseja Cancelar a Nota Fiscal?"));
    abre(303);
}

TEST_F(NotaAvulsaDetalheTest, AutorizaNFeForaDoSistemaNoFechamento)
{
    janela([&](TF_Nota_Avulsa_Detalhe& e) { e.b_conferir_nota->click(); });
    abre(308);
    EXPECT_EQ(valor("select situacao from trelm_mat.nota_saida where sequencial_nota_saida = 308"), "I");
    EXPECT_EQ(valor("select situacao from trelm_nfe.nota_fiscal where id_nota_fiscal = 9308"), "A");
}

TEST_F(ItemNotaAvulsaTest, CategoriaDecidePrecoOuTotalEAAbaDeImpostos)
{
    struct Caso {
        int categoria;
        bool precoAberto;
        const char* aba;
    } casos[] = {{1, true, "Impostos"}, {24, false, "Impostos"}, {21, true, "Impostos"}, {25, true, "Impostos"}};
    for (const Caso& c : casos) {
        db().adminExec("update trelm_mat.nota_saida set sequencial_categoria_pedido = " + std::to_string(c.categoria) +
                       " where sequencial_nota_saida = 305");
        browse_->B_LocalizaClick();
        item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_EQ(i.edtValorUnitario->isEnabled(), c.precoAberto) << c.categoria;
            EXPECT_EQ(i.edtValorTotal->isEnabled(), !c.precoAberto) << c.categoria;
            int visiveis = 0;
            for (int t = 0; t < i.PageControl1->count(); ++t)
                visiveis += i.PageControl1->isTabVisible(t) ? 1 : 0;
            EXPECT_EQ(visiveis, 1) << c.categoria;
            EXPECT_EQ(i.PageControl1->tabText(i.PageControl1->currentIndex()), QString::fromUtf8(c.aba)) << c.categoria;
            // A service note fixes the kind at "Serviço" and computes the line's ISS.
            EXPECT_EQ(i.rgTipo->isEnabled(), c.categoria != 25);
            if (c.categoria == 25) {
                i.MainTable->fieldByName(QStringLiteral("ISS")).setValue(5);
                i.MainTable->fieldByName(QStringLiteral("QUANTIDADE")).setValue(2);
                i.edtQuantidadeExit();
                EXPECT_DOUBLE_EQ(i.MainTable->fieldByName(QStringLiteral("VALOR_ISS")).asFloat(), 10);
                EXPECT_DOUBLE_EQ(i.MainTable->fieldByName(QStringLiteral("BASE_CALCULO_ISS")).asFloat(), 200);
            }
        });
    }
}

TEST_F(ItemNotaAvulsaTest, ValoresTipoECfopPelaJanela)
{
    item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        // Quantity times price, then the discount by value.
        defineLinha(i, "QUANTIDADE", 3);
        i.edtQuantidadeExit();
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_TOTAL").toDouble(), 300);
        defineLinha(i, "DESCONTO_VALOR", 30);
        i.edtDescontoValorExit();
        EXPECT_DOUBLE_EQ(linha(i, "DESCONTO_PERCENTUAL").toDouble(), 10);
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_TOTAL").toDouble(), 270);
        // A CFOP outside the state for a note that stays inside is refused when the model checks it.
        auto* cabecalho = dynamic_cast<TF_Nota_Avulsa_Detalhe*>(i.parentWidget());
        ASSERT_TRUE(cabecalho);
        cabecalho->valida_cfop = 1;
        defineLinha(i, "CODIGO_NATUREZA_OPERACAO", 6101);
        EXPECT_THROW(i.DBEdit15Exit(), platform::Abort);
        defineLinha(i, "CODIGO_NATUREZA_OPERACAO", 5101);
        i.DBEdit15Exit();
        EXPECT_EQ(linha(i, "DESCRICAO_NATUREZA_OPERACAO").toString(), QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO"));
        // The situations the checks before the save ask for.
        defineLinha(i, "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("020"));
        defineLinha(i, "SITUACAO_TRIBUTARIA_IPI", QStringLiteral("53"));
        defineLinha(i, "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("01"));
        i.B_GravaClick();
    }, [this] { d_.ok(QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!")); });
    EXPECT_EQ(valor("select valor_total || '|' || desconto_valor || '|' || quantidade from trelm_mat.item_nota_servico"
                    " where sequencial_item_nota_servico = 3051"),
              "270|30|3");

    // Changing the kind clears the line.
    item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
        i.Tipo->button(1)->click();
        EXPECT_EQ(i.lblCodigo->text(), QString::fromUtf8("Serviço"));
        for (const char* c : {"CODIGO_PRODUTO", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "CODIGO_NATUREZA_OPERACAO"})
            EXPECT_TRUE(linha(i, c).isNull()) << c;
        for (const char* c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "DESCONTO_PERCENTUAL"})
            EXPECT_DOUBLE_EQ(linha(i, c).toDouble(), 0) << c;
    });
}

// A discounted line reopened and saved untouched keeps its discount, stored by value or by percent.
TEST_F(ItemNotaAvulsaTest, LinhaComDescontoReabertaEGravadaMantemODesconto)
{
    for (const char* desconto : {"desconto_valor = 30, desconto_percentual = 0", "desconto_valor = 0, desconto_percentual = 10"}) {
        db().adminExec(std::string("update trelm_mat.item_nota_servico set quantidade = 3, valor_total = 270, codigo_situacao_tributaria = '020',"
                                   " situacao_tributaria_ipi = '53', situacao_tributaria_pis = '01', ") +
                       desconto + " where sequencial_item_nota_servico = 3051");
        item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            i.edtQuantidadeExit();
            EXPECT_DOUBLE_EQ(linha(i, "VALOR_TOTAL").toDouble(), 270) << desconto;
            i.B_GravaClick();
        });
        EXPECT_EQ(valor("select valor_total || '|' || desconto_valor || '|' || desconto_percentual from trelm_mat.item_nota_servico"
                        " where sequencial_item_nota_servico = 3051"),
                  "270|30|10")
            << desconto;
    }
}

// The save fills an empty reference price from the price list and keeps one typed, a 0 too; a
// product without a list price gets 0. A line without a CFOP saves too.
TEST_F(ItemNotaAvulsaTest, PrecoDePautaSoPreencheOVazio)
{
    struct Caso {
        const char* produto; // 77 is on the list at 55,5; 10 is not
        QVariant pauta;
        const char* esperado;
        const char* cfop = "5101";
    } casos[] = {{"77", QVariant(), "55.5"}, {"77", 0, "0"}, {"77", 8, "8"}, {"10", 8, "0"}, {"77", 0, "0", "null"}};
    for (const Caso& c : casos) {
        db().adminExec(std::string("update trelm_mat.item_nota_servico set codigo_produto = '") + c.produto +
                       "', valor_unitario_pauta = null, codigo_situacao_tributaria = '020', situacao_tributaria_ipi = '53',"
                       " situacao_tributaria_pis = '01', codigo_natureza_operacao = " + c.cfop +
                       " where sequencial_item_nota_servico = 3051");
        item(305, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            defineLinha(i, "VALOR_UNITARIO_PAUTA", c.pauta);
            i.B_GravaClick();
        });
        EXPECT_EQ(valor("select coalesce(valor_unitario_pauta::float8::text, 'null') from trelm_mat.item_nota_servico"
                        " where sequencial_item_nota_servico = 3051"),
                  c.esperado)
            << c.produto << " " << c.pauta.toString().toStdString();
    }
}

// The product exit: a new line takes the group row, the group's CFOP and the price-list price;
// a changed product on an existing line copies nothing; a category without a row is refused.
TEST_F(ItemNotaAvulsaTest, ProdutoCopiaALinhaDoGrupoIcmsSoNumaLinhaNova)
{
    janela([this](TF_Nota_Avulsa_Detalhe& e) {
        e.F_Nota_Avulsa_Detalhe_Item->NovoRegistro(*e.Q_Item_Servico);
        ASSERT_TRUE(e.Q_Item_Servico->locate(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), 3051));
        e.F_Nota_Avulsa_Detalhe_Item->AlteraRegistro(*e.Q_Item_Servico);
    });
    d_.modal([this](QDialog& w) {
        auto& i = dynamic_cast<TF_Nota_Avulsa_Detalhe_Item&>(w);
        defineLinha(i, "CODIGO_PRODUTO", QStringLiteral("77"));
        i.edtCodigoExit();
        EXPECT_EQ(linha(i, "DESCRICAO").toString(), QStringLiteral("PICANHA RESFRIADA"));
        EXPECT_EQ(linha(i, "CODIGO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("020"));
        EXPECT_DOUBLE_EQ(linha(i, "ICMS").toDouble(), 12);
        EXPECT_DOUBLE_EQ(linha(i, "REDUCAO_BASE_ICMS").toDouble(), 10);
        EXPECT_EQ(linha(i, "SITUACAO_TRIBUTARIA_IPI").toString(), QStringLiteral("53"));
        EXPECT_EQ(linha(i, "CODIGO_NATUREZA_OPERACAO").toInt(), 5101);
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_UNITARIO_PAUTA").toDouble(), 55.5);
        EXPECT_EQ(linha(i, "SEQUENCIAL_PRODUTO").toInt(), 900);
        EXPECT_EQ(linha(i, "TIPO").toString(), QStringLiteral("P")); // a product without a nature
        i.MainTable->cancel();
        i.B_SairClick();
    }, QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
    d_.modal([this](QDialog& w) {
        auto& i = dynamic_cast<TF_Nota_Avulsa_Detalhe_Item&>(w);
        defineLinha(i, "CODIGO_PRODUTO", QStringLiteral("77"));
        i.edtCodigoExit();
        EXPECT_EQ(linha(i, "DESCRICAO").toString(), QStringLiteral("PICANHA RESFRIADA"));
        EXPECT_TRUE(linha(i, "CODIGO_SITUACAO_TRIBUTARIA").isNull());
        EXPECT_EQ(linha(i, "CODIGO_NATUREZA_OPERACAO").toInt(), 5101); // as the line had it
        // An unknown product is refused.
        defineLinha(i, "CODIGO_PRODUTO", QStringLiteral("78"));
        EXPECT_THROW(i.edtCodigoExit(), platform::Abort);
        i.MainTable->cancel();
        i.B_SairClick();
    }, QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
    d_.ok(QString::fromUtf8("Código de produto inexistente. Por favor informe um produto válido!"));
    abre(305);

    db().adminExec("update trelm_mat.nota_saida set sequencial_categoria_pedido = 24 where sequencial_nota_saida = 305");
    browse_->B_LocalizaClick();
    janela([this](TF_Nota_Avulsa_Detalhe& e) { e.F_Nota_Avulsa_Detalhe_Item->NovoRegistro(*e.Q_Item_Servico); });
    d_.modal([this](QDialog& w) {
        auto& i = dynamic_cast<TF_Nota_Avulsa_Detalhe_Item&>(w);
        defineLinha(i, "CODIGO_PRODUTO", QStringLiteral("77"));
        EXPECT_THROW(i.edtCodigoExit(), platform::Abort);
        i.MainTable->cancel();
        i.B_SairClick();
    }, QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
    d_.ok(QString::fromUtf8("Verifique o Grupo de ICMS: G40. Não localizado Item para o Destino: 3 e Categoria: 24"));
    abre(305);
}

// A new product line's base reduction: the relief benefit's rate when the group row has one and
// the situation takes a reduction, else the row's own; the deferral is the final consumer's when
// the client is one.
TEST_F(ItemNotaAvulsaTest, ProdutoReducaoDoBeneficioEDiferimentoDoGrupo)
{
    db().adminExec("insert into trelm_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, "
                   "  codigo_tipo_reducao, substituicao_tributaria) values ('000', 'TRIBUTADA INTEGRALMENTE', 1, 0, 0)");
    const struct {
        const char* nome;
        const char* preparo;
        double reducao, diferido;
    } casos[] = {
        {"sem beneficio", "", 10, 5},
        {"beneficio com taxa", "insert into trelm_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, "
                               "sequencial_item_grupo_icms, beneficio_fiscal, aliquota_beneficio_fiscal) values (1, 4001, 'ID', 15)",
         15, 5},
        {"beneficio sem taxa", "insert into trelm_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, "
                               "sequencial_item_grupo_icms, beneficio_fiscal, aliquota_beneficio_fiscal) values (1, 4001, 'ID', null)",
         10, 5},
        {"situacao sem reducao", "insert into trelm_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, "
                                 "sequencial_item_grupo_icms, beneficio_fiscal, aliquota_beneficio_fiscal) values (1, 4001, 'ID', 15);"
                                 "update trelm_ven.item_grupo_icms set codigo_situacao_tributaria = '000' where sequencial_item_grupo_icms = 4001",
         0, 5},
        {"consumidor final", "update trelm_fin.cliente set consumidor_final = 1 where codigo_cliente = 10;"
                             "update trelm_ven.item_grupo_icms set icms_diferido_consumidor_final = 8 where sequencial_item_grupo_icms = 4001",
         10, 8},
    };
    for (const auto& c : casos) {
        db().adminExec(std::string("delete from trelm_ven.grupo_icms_beneficio_fiscal;"
                                   "update trelm_fin.cliente set consumidor_final = 0 where codigo_cliente = 10;"
                                   "update trelm_ven.item_grupo_icms set codigo_situacao_tributaria = '020', icms_diferido = 5,"
                                   "  icms_diferido_consumidor_final = null where sequencial_item_grupo_icms = 4001;") +
                       c.preparo);
        janela([](TF_Nota_Avulsa_Detalhe& e) { e.F_Nota_Avulsa_Detalhe_Item->NovoRegistro(*e.Q_Item_Servico); });
        janelaItem([&](TF_Nota_Avulsa_Detalhe_Item& i) {
            defineLinha(i, "CODIGO_PRODUTO", QStringLiteral("77"));
            i.edtCodigoExit();
            EXPECT_DOUBLE_EQ(linha(i, "REDUCAO_BASE_ICMS").toDouble(), c.reducao) << c.nome;
            EXPECT_DOUBLE_EQ(linha(i, "ICMS_DIFERIDO").toDouble(), c.diferido) << c.nome;
        });
        abre(305);
    }
}

// A new product line takes its material's stock location; without one it has no NCM nor
// classification, and no location is left from before.
TEST_F(ItemNotaAvulsaTest, ProdutoTrazOAlmoxarifadoDoMaterial)
{
    db().adminExec("insert into trelm_mat.material (codigo_material, nome) values (9, 'CARNE BOVINA');"
                   "insert into trelm_mat.almoxarifado (codigo_almoxarifado, nome) values (5, 'CAMARA FRIA');");
    for (const bool comLocal : {true, false}) {
        db().adminExec(std::string("update trelm_mat.material set codigo_almoxarifado = ") + (comLocal ? "5" : "null") +
                       " where codigo_material = 9");
        janela([](TF_Nota_Avulsa_Detalhe& e) { e.F_Nota_Avulsa_Detalhe_Item->NovoRegistro(*e.Q_Item_Servico); });
        janelaItem([&](TF_Nota_Avulsa_Detalhe_Item& i) {
            defineLinha(i, "CODIGO_ALMOXARIFADO", 6);
            defineLinha(i, "CODIGO_PRODUTO", QStringLiteral("77"));
            i.edtCodigoExit();
            EXPECT_EQ(linha(i, "CODIGO_ALMOXARIFADO").toString(), comLocal ? QStringLiteral("5") : QString()) << comLocal;
            EXPECT_EQ(linha(i, "DESCRICAO_ALMOXARIFADO").toString(), comLocal ? QStringLiteral("CAMARA FRIA") : QString());
            EXPECT_EQ(linha(i, "CODIGO_NCM").toString(), comLocal ? QStringLiteral("02013000") : QString());
            EXPECT_EQ(linha(i, "ID_CLASSIFICACAO_FISCAL").isNull(), !comLocal);
        });
        abre(305);
    }
}

} // namespace
} // namespace trelm::test
