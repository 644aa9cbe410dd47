// The bank register offscreen over the demo banks: default account, layout rows, field check,
// layout copy and the cheque layout.

#include "tests/payment_methods/ModalidadeFixture.h"

#include "payment_methods/ConsultasBanco.h"
#include "payment_methods/U_Banco.h"
#include "payment_methods/U_BancoConfigBoleto.h"
#include "payment_methods/U_BancoCopiaConfigBoleto.h"
#include "payment_methods/U_BancoDetalhe.h"
#include "payment_methods/U_BancoDetalheCheque.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace trelm::test {
namespace {

using BancoTest = ModalidadeTest;

std::string layoutDe(TestDatabase& db, int banco)
{
    return db.adminValue("select string_agg(tipo || ':' || ordem || ':' || nome_campo, ',' order by tipo, ordem)"
                         " from trelm_fin.config_boleto where codigo_banco = " + std::to_string(banco));
}

TEST_F(BancoTest, ContaPadraoDesconhecidaMantemAChaveAnterior)
{
    TF_Banco bancos;
    bancos.MainTable->open();
    ASSERT_TRUE(bancos.MainTable->locate(QStringLiteral("CODIGO_BANCO"), 237));
    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_BancoDetalhe&>(w);
        EXPECT_EQ(e.DBEdit_NumeroConta->text(), QStringLiteral("45678"));
        digita(e, e.DBEdit_NumeroConta, QStringLiteral("00000"));
        e.DBEdit_HomePage->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(e.DBText_NomeConta->text().isEmpty());
        e.B_Sair->click();
    }, QStringLiteral("F_BancoDetalhe"));
    dialogos.yes(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    bancos.B_Altera->click();
    EXPECT_EQ(db().adminValue("select sequencial_conta_corrente from trelm_fin.banco where codigo_banco = 237"), "94001");

    // A known number gives its account's key.
    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_BancoDetalhe&>(w);
        digita(e, e.DBEdit_NumeroConta, QStringLiteral("45680"));
        e.DBEdit_HomePage->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(e.DBText_NomeConta->text(), QStringLiteral("BRADESCO PAGAMENTOS"));
        e.B_Sair->click();
    }, QStringLiteral("F_BancoDetalhe"));
    dialogos.yes(QStringLiteral("Dados alterados"));
    bancos.B_Altera->click();
    EXPECT_EQ(db().adminValue("select sequencial_conta_corrente from trelm_fin.banco where codigo_banco = 237"), "94002");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(BancoTest, NovaLinhaDeLayoutTomaAMaiorOrdemDaTabelaMaisUm)
{
    db().adminExec("delete from trelm_fin.config_boleto;"
                   "insert into trelm_fin.config_boleto (codigo_banco, tipo, ordem, nome_campo, posicao, tamanho) values"
                   " (341, 0, 5, 'VALOR', 1, 3), (237, 0, 40, 'VALOR', 1, 3);");
    TF_Banco bancos;
    bancos.MainTable->open();
    ASSERT_TRUE(bancos.MainTable->locate(QStringLiteral("CODIGO_BANCO"), 341));
    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_BancoDetalhe&>(w);
        EXPECT_EQ(e.Q_ConfigBoleto->recordCount(), 1);
        dialogos.modal([&](QDialog& l) {
            auto& linha = static_cast<TF_BancoConfigBoleto&>(l);
            EXPECT_EQ(linha.DBEdit_Ordem->text(), QStringLiteral("41"));
            EXPECT_EQ(linha.DBRadioGroup_Tipo->checkedId(), 0);
            digita(linha, linha.DBEdit_Campo, QStringLiteral("nosso_numero"));
            digita(linha, linha.DBEdit_Posicao, QStringLiteral("26"));
            linha.B_Grava->click();
        }, QStringLiteral("F_BancoConfigBoleto"));
        e.B_AdicionaPagamento->click();
        EXPECT_EQ(e.Q_ConfigBoleto->recordCount(), 2);
        e.B_Sair->click();
    }, QStringLiteral("F_BancoDetalhe"));
    bancos.B_Altera->click();
    EXPECT_EQ(layoutDe(db(), 341), "0:5:VALOR,0:41:nosso_numero");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(BancoTest, CampoVazioOuQueNaoEColunaDoTituloERecusadoEOFocoFica)
{
    struct Caso {
        const char* campo;
        bool recusa;
    };
    TF_Banco bancos;
    bancos.MainTable->open();
    ASSERT_TRUE(bancos.MainTable->locate(QStringLiteral("CODIGO_BANCO"), 237));
    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_BancoDetalhe&>(w);
        dialogos.modal([&](QDialog& l) {
            auto& linha = static_cast<TF_BancoConfigBoleto&>(l);
            for (const Caso& c : {Caso{"", true}, Caso{"XYZ", true}, Caso{"CAMPO_QUE_NAO_EXISTE", true},
                                  Caso{"VALOR_DOCUMENTO", false}, Caso{"valor_documento", false}}) {
                SCOPED_TRACE(c.campo);
                if (c.recusa)
                    dialogos.ok(QStringLiteral("Nome de Campo Inválido!"));
                digita(linha, linha.DBEdit_Campo, QString::fromLatin1(c.campo));
                linha.DBEdit_Descricao->setFocus();
                QApplication::processEvents();
                EXPECT_EQ(linha.focusWidget(), c.recusa ? static_cast<QWidget*>(linha.DBEdit_Campo) : linha.DBEdit_Descricao);
                EXPECT_EQ(dialogos.remaining(), 0);
            }
            linha.MainTable->cancel();
            linha.close();
        }, QStringLiteral("F_BancoConfigBoleto"));
        e.B_AdicionaPagamento->click();
        e.B_Sair->click();
    }, QStringLiteral("F_BancoDetalhe"));
    bancos.B_Altera->click();
    EXPECT_TRUE(payment_methods::CampoDoTituloPagar(QStringLiteral("Data_Vencimento")));
    EXPECT_FALSE(payment_methods::CampoDoTituloPagar(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")));
}

// The copy dialog over bank 237 as origin (7 barcode and 5 typed-line rows in the demo).
struct CasoCopia {
    const char* nome;
    bool barras;
    bool linha;
    const char* preparo;               // SQL run first
    std::vector<std::pair<const char*, bool>> respostas; // expected question text and answer
    const char* destino;               // the destination's layout afterwards
};

class CopiaTest : public BancoTest, public ::testing::WithParamInterface<CasoCopia> {};

TEST_P(CopiaTest, Copia)
{
    const CasoCopia& c = GetParam();
    if (*c.preparo)
        db().adminExec(c.preparo);
    TF_BancoCopiaConfigBoleto copia(237, QStringLiteral("BANCO BRADESCO S.A."));
    copia.CB_CodigoBarras->setChecked(c.barras);
    copia.CB_LinhaDigitavel->setChecked(c.linha);
    copia.E_BancoDestino->setText(QStringLiteral("1"));
    for (const auto& [texto, sim] : c.respostas)
        dialogos.answer(sim ? ui::mrYes : ui::mrNo, QString::fromUtf8(texto));
    if (std::string(c.nome).rfind("Recusa", 0) != 0 && std::string(c.nome).find("Nao") == std::string::npos)
        dialogos.ok(QStringLiteral("Copia Efetuada!"));
    else if (std::string(c.nome).rfind("Recusa", 0) == 0)
        dialogos.ok(QStringLiteral("Marque ao menos um tipo"));
    copia.B_Ok->click();
    EXPECT_EQ(layoutDe(db(), 1), c.destino);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

const char* kDestinoAntigo = "insert into trelm_fin.config_boleto (codigo_banco, tipo, ordem, nome_campo, posicao, tamanho)"
                             " values (1, 0, 90, 'ANTIGO0', 1, 1), (1, 1, 91, 'ANTIGO1', 1, 1);";
const char* kSoLinha237 = "1:8:CODIGO_BANCO,1:9:MOEDA,1:10:DIGITO_CODIGO_BARRA,1:11:FATOR_VENCIMENTO,1:12:VALOR_DOCUMENTO";
const char* kTudo237 = "0:1:CODIGO_BANCO,0:2:MOEDA,0:3:DIGITO_CODIGO_BARRA,0:4:FATOR_VENCIMENTO,0:5:VALOR_DOCUMENTO,"
                       "0:6:CARTEIRA,0:7:NOSSO_NUMERO,1:8:CODIGO_BANCO,1:9:MOEDA,1:10:DIGITO_CODIGO_BARRA,"
                       "1:11:FATOR_VENCIMENTO,1:12:VALOR_DOCUMENTO";

INSTANTIATE_TEST_SUITE_P(
    Layouts, CopiaTest,
    ::testing::Values(
        CasoCopia{"SoLinhaDigitavelTrocaSoAsLinhas", false, true, kDestinoAntigo,
                  {{"O Banco Destino já possui configurações! Deseja regravá-las?", true}},
                  "0:90:ANTIGO0,1:8:CODIGO_BANCO,1:9:MOEDA,1:10:DIGITO_CODIGO_BARRA,1:11:FATOR_VENCIMENTO,1:12:VALOR_DOCUMENTO"},
        CasoCopia{"OsDoisPerguntaUmaVezETrocaTudo", true, true, kDestinoAntigo,
                  {{"O Banco Destino já possui configurações!", true}}, kTudo237},
        CasoCopia{"NaoRegravarMantemODestino", true, true, kDestinoAntigo,
                  {{"O Banco Destino já possui configurações!", false}}, "0:90:ANTIGO0,1:91:ANTIGO1"},
        CasoCopia{"OrigemSemCodigoDeBarrasCopiaAsLinhas", true, true,
                  "delete from trelm_fin.config_boleto where codigo_banco = 237 and tipo = 0",
                  {{"O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo assim?", true}},
                  kSoLinha237},
        CasoCopia{"RecusaSemTipoMarcado", false, false, kDestinoAntigo, {}, "0:90:ANTIGO0,1:91:ANTIGO1"}),
    [](const ::testing::TestParamInfo<CasoCopia>& i) { return std::string(i.param.nome); });

TEST_F(BancoTest, CopiaParaOMesmoBancoERecusada)
{
    TF_BancoCopiaConfigBoleto copia(237, QStringLiteral("BANCO BRADESCO S.A."));
    copia.E_BancoDestino->setText(QStringLiteral("237"));
    dialogos.ok(QStringLiteral("Não é permitido fazer a copia para o mesmo banco!"));
    copia.B_Ok->click();
    EXPECT_EQ(db().adminValue("select count(*) from trelm_fin.config_boleto where codigo_banco = 237"), "12");
}

TEST_F(BancoTest, CopiaQueFalhaNumaInsercaoDeixaODestinoComoEstava)
{
    db().adminExec(kDestinoAntigo);
    // An insert of the copy fails part-way.
    db().adminExec("create function trelm_fin.falha_copia() returns trigger language plpgsql as $$"
                   " begin if new.codigo_banco = 1 and new.nome_campo = 'NOSSO_NUMERO' then"
                   " raise exception 'falha simulada'; end if; return new; end $$;"
                   "create trigger tg_falha_copia before insert on trelm_fin.config_boleto"
                   " for each row execute function trelm_fin.falha_copia();");
    TF_BancoCopiaConfigBoleto copia(237, QStringLiteral("BANCO BRADESCO S.A."));
    copia.E_BancoDestino->setText(QStringLiteral("1"));
    dialogos.yes(QStringLiteral("O Banco Destino já possui configurações!"));
    copia.B_Ok->click();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.front().contains(QStringLiteral("falha simulada"))) << erros.front().toStdString();
    EXPECT_EQ(layoutDe(db(), 1), "0:90:ANTIGO0,1:91:ANTIGO1");
    EXPECT_FALSE(sessao().inTransaction());
}

TEST_F(BancoTest, PosicoesDoChequeFicamAposCancelarESaoGravadasAoFechar)
{
    TF_Banco bancos;
    bancos.MainTable->open();
    ASSERT_TRUE(bancos.MainTable->locate(QStringLiteral("CODIGO_BANCO"), 341));
    TF_BancoDetalheCheque cheque(*bancos.MainTable);
    dialogos.modal([&](QDialog& w) {
        auto& d = static_cast<TCF_BancoDetalheChequeValores&>(w);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Informe o Valor..."));
        EXPECT_EQ(d.SE_Linha->value(), 7);
        d.SE_Linha->setValue(11);
        d.SE_Coluna->setValue(15);
        d.B_Cancela->click();
    }, QStringLiteral("TF_BancoDetalheChequeNominal"));
    cheque.B_Nominal->click();
    EXPECT_EQ(bancos.MainTable->fieldByName(QStringLiteral("LINHA_NOMINAL")).asInteger(), 11);
    EXPECT_EQ(db().adminValue("select linha_nominal from trelm_fin.banco where codigo_banco = 341"), "7");
    cheque.show();
    cheque.B_Sair->click();
    EXPECT_EQ(db().adminValue("select linha_nominal || '/' || coluna_nominal from trelm_fin.banco where codigo_banco = 341"),
              "11/15");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(BancoTest, NovoBancoSemLayoutDeChequeGuardaZerosEUmCheque)
{
    // the slips' demo registers Sicoob: this test registers it anew
    db().adminExec("delete from trelm_fin.banco where codigo_banco = 756");
    TF_Banco bancos;
    bancos.MainTable->open();
    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_BancoDetalhe&>(w);
        digita(e, e.DBEdit_Codigo, QStringLiteral("756"));
        digita(e, e.DBEdit_Nome, QStringLiteral("sicoob"));
        e.DBEdit_HomePage->setFocus();
        dialogos.modal([](QDialog& c) { c.close(); }, QStringLiteral("F_BancoDetalheCheque"));
        e.B_Grava->click();
    }, QStringLiteral("F_BancoDetalhe"));
    bancos.B_Novo->click();
    EXPECT_EQ(db().adminValue("select nome || '/' || linha_valor || '/' || coluna_ano || '/' || quantidade_cheques"
                              " from trelm_fin.banco where codigo_banco = 756"),
              "SICOOB/0/0/1");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test
