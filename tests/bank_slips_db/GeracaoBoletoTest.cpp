// The slip printing window's run: reuse or a new slip, storing, e-mail, the print decision, the
// credit-bureau item, the approval gate and every message of the run in both error modes.
#include "ImpressaoBoletoFixture.h"

#include "bank_slips/GerenciadorEdoc.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/Criptografia.h"
#include "platform/ui/Abort.h"
#include "tests/support/ScriptedDialogs.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace trelm;

namespace {

const QDateTime kHoje(QDate(2026, 12, 18), QTime());

class GeracaoBoletoTest : public test::ImpressaoBoletoTest {
protected:
    // E-mail of slips switched on for company 1, with a sender and two financial addresses.
    void configuraEmail()
    {
        db().adminExec("set role trelm;"
                       "insert into trelm.processo_notificacao (id_processo_notificacao, remetente_default) values (1, 'cobranca@frigorifico.com.br');"
                       "insert into trelm.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values (5, 1, 'Boleto', 'Segue o boleto <LISTA_ANEXO>');"
                       "update trelm_fin.parametros set enviar_email_boleto = 1, id_auto_texto = 5;"
                       "insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome) values (70, 1500, 'CLIENTE CARNES LTDA');"
                       "update trelm_fin.cliente set id_entidade = 70;"
                       "insert into trelm_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                       "  (1, 70, 'FI', 'financeiro@cliente.com.br'), (2, 70, 'CP', 'compras@cliente.com.br'), (3, 70, 'FI', 'contas@cliente.com.br');");
    }
    int notificacoes(int titulo)
    {
        return linhas("select count(*) from trelm.notificacao where chave = '" + std::to_string(titulo) + "'");
    }
};

// Each case lists its titles, prepares the window and the data, runs GerarBoleto and checks.
TEST_F(GeracaoBoletoTest, CasesOfTheRun)
{
    struct Caso {
        const char* nome;
        std::function<void(TF_eDocImpressaoBoleto&)> prepara;
        std::function<bool(TF_eDocImpressaoBoleto&)> roda;
        std::function<void(bool resultado)> confere;
    };
    const auto receber = [](const QString& operacao, bool regerar, bool enviar = false) {
        return [=](TF_eDocImpressaoBoleto& j) { return j.GerarBoleto("M", operacao, 0, kHoje, "reimpressao pedida", regerar, enviar, false); };
    };
    const Caso casos[] = {
        {"a new slip of each title, merged and printed",
         [&](TF_eDocImpressaoBoleto&) { lista({1, 2}); }, receber("I", true),
         [&](bool r) {
             EXPECT_TRUE(r);
             EXPECT_EQ(boletosGravados(1), 1);
             EXPECT_EQ(boletosGravados(2), 1);
             ASSERT_EQ(impressos.size(), 1);
             EXPECT_TRUE(impressos[0].endsWith("Merge.pdf"));
             EXPECT_EQ(paginasPdf(impressos[0]), 2);
             EXPECT_TRUE(abertos.isEmpty());
         }},
        {"reuse with \"I\": no new number, no new row, the stored slip printed",
         [&](TF_eDocImpressaoBoleto&) {
             gravaBoleto(1);
             db().adminExec("update trelm_fin.titulo_receber set numero_titulo_banco = 'GUARDADO' where sequencial_titulo_receber = 1");
             lista({1});
         },
         receber("I", false),
         [&](bool r) {
             EXPECT_TRUE(r);
             EXPECT_EQ(boletosGravados(1), 1);
             EXPECT_EQ(admin("select numero_titulo_banco from trelm_fin.titulo_receber where sequencial_titulo_receber = 1"), "GUARDADO");
             ASSERT_EQ(impressos.size(), 1);
             EXPECT_EQ(paginasPdf(impressos[0]), 1);
         }},
        {"\"N\": a stored slip is only e-mailed, a missing one made, stored and e-mailed",
         [&](TF_eDocImpressaoBoleto&) {
             configuraEmail();
             gravaBoleto(1);
             lista({1, 2});
         },
         receber("N", false, true),
         [&](bool r) {
             EXPECT_TRUE(r);
             EXPECT_EQ(boletosGravados(1), 1);
             EXPECT_EQ(boletosGravados(2), 1);
             EXPECT_EQ(notificacoes(1), 1);
             EXPECT_EQ(notificacoes(2), 1);
         }},
        {"only new slips print: the last title's stored slip does not stop the print",
         [&](TF_eDocImpressaoBoleto& j) {
             gravaBoleto(2);
             j.setEnviaBoletoApenasSeNaoExistir(1);
             lista({1, 2});
         },
         receber("I", false),
         [&](bool r) {
             EXPECT_TRUE(r);
             EXPECT_EQ(boletosGravados(1), 1);
             EXPECT_EQ(boletosGravados(2), 1);
             ASSERT_EQ(impressos.size(), 1);
             EXPECT_EQ(paginasPdf(impressos[0]), 1);
         }},
        {"every title stored: nothing to print when only new slips print",
         [&](TF_eDocImpressaoBoleto& j) {
             gravaBoleto(1);
             j.setEnviaBoletoApenasSeNaoExistir(1);
             lista({1});
         },
         receber("I", false), [&](bool r) {
             EXPECT_TRUE(r);
             EXPECT_TRUE(impressos.isEmpty());
             EXPECT_TRUE(abertos.isEmpty());
         }},
        {"a supplier code: that title and the later ones are never regenerated",
         [&](TF_eDocImpressaoBoleto&) {
             gravaBoleto(1);
             gravaBoleto(2);
             db().adminExec("update trelm_fin.titulo_receber set supplier_codigo_autorizacao = 'AUT-77' where sequencial_titulo_receber = 1");
             lista({1, 2});
         },
         receber("I", true),
         [&](bool r) {
             EXPECT_TRUE(r);
             EXPECT_EQ(boletosGravados(1), 1);
             EXPECT_EQ(boletosGravados(2), 1);
             ASSERT_EQ(impressos.size(), 1);
             EXPECT_EQ(paginasPdf(impressos[0]), 2);
         }},
        {"invoicing run of a species not e-mailed: made and stored, neither e-mailed nor printed",
         [&](TF_eDocImpressaoBoleto&) {
             configuraEmail();
             db().adminExec("update trelm_fin.especie_cobranca set nao_emite_boleto_faturamento = 1 where id_especie_cobranca = 3");
             LimpaClausulaIn(9);
             InsereClausulaIn(9, 900.0);
         },
         [](TF_eDocImpressaoBoleto& j) { return j.GerarBoleto("A", "N", 0, kHoje, {}, false, true, false); },
         [&](bool r) {
             EXPECT_TRUE(r);
             EXPECT_EQ(boletosGravados(1), 1);
             EXPECT_EQ(admin("select origem from trelm_fin.titulo_receber_boleto"), "A");
             EXPECT_EQ(notificacoes(1), 0);
             EXPECT_TRUE(impressos.isEmpty());
         }},
        {"a credit-bureau item gets the PDF; the title gets nothing",
         [&](TF_eDocImpressaoBoleto& j) {
             db().adminExec("insert into trelm_fin.serasa_pefin_item (id_serasa_pefin_item) values (44)");
             j.ID_SERASA_PEFIN_ITEM = 44;
             j.Imprimir = 0;
             lista({1});
         },
         receber("N", true),
         [&](bool r) {
             EXPECT_TRUE(r);
             EXPECT_EQ(boletosGravados(1), 0);
             EXPECT_EQ(admin("select coalesce(linha_digitavel_boleto, 'nula') from trelm_fin.titulo_receber where sequencial_titulo_receber = 1"), "nula");
             EXPECT_EQ(admin("select (length(boleto_impresso) > 1000)::text || ' ' || (nome_arquivo like 'Tit%.pdf')::text || ' ' "
                             "|| length(linha_digitavel) || ' ' || local_pagamento || ' ' || linha_instrucao_1 "
                             "from trelm_fin.serasa_pefin_item where id_serasa_pefin_item = 44"),
                       "true true 54 PAGAVEL EM QUALQUER BANCO Juros de 0,33% ao dia.");
             ASSERT_EQ(abertos.size(), 1); // Imprimir 0: opened
         }},
        {"Faturamento not 0: made and stored, nothing printed or opened",
         [&](TF_eDocImpressaoBoleto& j) {
             j.Faturamento = 1;
             lista({1, 2});
         },
         receber("I", true),
         [&](bool r) {
             EXPECT_TRUE(r);
             EXPECT_EQ(boletosGravados(1) + boletosGravados(2), 2);
             EXPECT_TRUE(impressos.isEmpty());
             EXPECT_TRUE(abertos.isEmpty());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db().adminExec("delete from trelm_fin.titulo_receber_boleto; delete from trelm.notificacao_anexo; delete from trelm.notificacao;"
                       "delete from trelm.auto_texto; delete from trelm.processo_notificacao;"
                       "delete from trelm_ven.entidade_email; delete from trelm_ven.entidade where id_entidade = 70;"
                       "delete from trelm_fin.serasa_pefin_item;"
                       "update trelm_fin.parametros set enviar_email_boleto = 0;"
                       "update trelm_fin.especie_cobranca set nao_emite_boleto_faturamento = 0;"
                       "update trelm_fin.titulo_receber set supplier_codigo_autorizacao = null, linha_digitavel_boleto = null,"
                       " numero_titulo_banco = null");
        LimpaClausulaIn(9);
        abertos.clear();
        impressos.clear();
        try {
            TF_eDocImpressaoBoleto janela;
            c.prepara(janela);
            abertos.clear();
            impressos.clear();
            c.confere(c.roda(janela));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(GeracaoBoletoTest, StoredRowHoldsThePdfTheLinesAndTheTypedLine)
{
    TF_eDocImpressaoBoleto janela;
    janela.Faturamento = 1;
    lista({1});
    ASSERT_TRUE(janela.GerarBoleto("M", "I", 0, kHoje, "cliente pediu segunda via", true, false, false));
    const db::Result r = Database1().execute(
        "select b.boleto_impresso, b.nome_arquivo, b.origem, b.valor_boleto, b.justificativa, b.mensagem_completa, b.usuario_criacao,"
        " b.linha_instrucao_1, b.linha_instrucao_2, b.linha_instrucao_3, t.linha_digitavel_boleto"
        " from trelm_fin.titulo_receber_boleto b join trelm_fin.titulo_receber t using (sequencial_titulo_receber)");
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_TRUE(r.value(0, 0).toByteArray().startsWith("%PDF"));
    EXPECT_TRUE(r.value(0, 1).toString().startsWith("Tit3000"));
    EXPECT_EQ(r.value(0, 2).toString(), "M");
    EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 101.0);
    EXPECT_EQ(r.value(0, 4).toString(), "cliente pediu segunda via");
    EXPECT_TRUE(r.value(0, 5).toString().contains("Juros de 0,33% ao dia."));
    EXPECT_FALSE(r.value(0, 6).toString().isEmpty());
    EXPECT_EQ(r.value(0, 7).toString(), "Juros de 0,33% ao dia.");
    EXPECT_EQ(r.value(0, 8).toString(), "Protesto em 5 dias.");
    EXPECT_EQ(r.value(0, 9).toString(), "");
    EXPECT_EQ(r.value(0, 10).toString(), janela.gbBoleto->CodigoBarra().LinhaDigitavel());
}

TEST_F(GeracaoBoletoTest, InstructionLinesAreCutAt70Characters)
{
    db().adminExec("update trelm_fin.banco set observacao_boleto = '" + std::string(90, 'X') + ". Segunda linha.'");
    TF_eDocImpressaoBoleto janela;
    janela.Faturamento = 1;
    lista({1});
    janela.GerarBoleto("M", "I", 0, kHoje, {}, true, false, false);
    EXPECT_EQ(admin("select length(linha_instrucao_1) || ' ' || linha_instrucao_2 from trelm_fin.titulo_receber_boleto"),
              "70 Segunda linha.");
}

// Each message of the run: in dialog mode a dialog and a silent abort (or the run goes on), in
// the receivables screens' mode the same text raised.
TEST_F(GeracaoBoletoTest, MessagesInBothModes)
{
    struct Caso {
        const char* texto;
        std::function<void(TF_eDocImpressaoBoleto&)> prepara;
        bool continua; // dialog mode: the run goes on after the message
    };
    const Caso casos[] = {
        {"Não há boletos a serem impressos!", [](TF_eDocImpressaoBoleto&) { lista({3}); }, false},
        {"O título referente a nota 4711 não esta relacionado a nenhum banco!",
         [&](TF_eDocImpressaoBoleto&) { db().adminExec("update trelm_fin.titulo_receber set codigo_banco = null where sequencial_titulo_receber = 1"); },
         false},
        {"Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!",
         [&](TF_eDocImpressaoBoleto&) {
             db().adminExec("update trelm_fin.titulo_receber set sequencial_conta_corrente = null where sequencial_titulo_receber = 1;"
                            "update trelm_fin.banco set sequencial_conta_corrente = null");
         },
         false},
        {"É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. ",
         [](TF_eDocImpressaoBoleto& j) { j.BibliotecaPDFDisponivel = [] { return false; }; }, true},
        {"Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!",
         [&](TF_eDocImpressaoBoleto&) { db().adminExec("update trelm_fin.titulo_receber set situacao_aprovacao = 'P' where sequencial_titulo_receber = 1"); },
         false},
    };
    for (const Caso& c : casos) {
        for (const bool tela : {false, true}) {
            SCOPED_TRACE(std::string(c.texto) + (tela ? " (tela)" : " (diálogo)"));
            db().adminExec("update trelm_fin.titulo_receber set codigo_banco = 341, sequencial_conta_corrente = 21,"
                           " situacao_aprovacao = null where sequencial_titulo_receber = 1;"
                           "update trelm_fin.banco set sequencial_conta_corrente = 11 where codigo_banco = 237;"
                           "update trelm_fin.banco set sequencial_conta_corrente = 21 where codigo_banco = 341;");
            lista({1});
            TF_eDocImpressaoBoleto janela;
            janela.Faturamento = 1;
            janela.ImpressaoBoletoPelaTelaTituloReceber = tela;
            c.prepara(janela);
            const auto roda = [&] { return janela.GerarBoleto("M", "I", 0, kHoje, {}, true, false, false); };
            if (tela) {
                try {
                    roda();
                    ADD_FAILURE() << "no exception";
                } catch (const std::runtime_error& e) {
                    EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.texto));
                }
                continue;
            }
            test::ScriptedDialogs dialogos;
            dialogos.ok(QString::fromUtf8(c.texto));
            if (c.continua)
                EXPECT_TRUE(roda());
            else
                EXPECT_THROW(roda(), platform::Abort);
            EXPECT_EQ(dialogos.records().at(0).icon, ui::Icon::Error);
        }
    }
}

// An approved pair whose observation text changed: the title gets no slip and the flag is set;
// dialog mode says so and previews the divergences, the receivables screens' mode is silent.
TEST_F(GeracaoBoletoTest, ApprovalGateRefusesAChangedApprovedPair)
{
    platform::Settings::instance().setOverride("TRELM_CHAVE_CRIPTOGRAFIA", test::setting("TRELM_CHAVE_CRIPTOGRAFIA"));
    db().adminExec("insert into trelm_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente,"
                   " homologado, versao_chave_boleto) values (1, 3, 21, 0, 1)");
    {
        // In homologation the key of the current settings is stored.
        TF_eDocImpressaoBoleto janela;
        janela.Faturamento = 1;
        lista({1});
        test::ScriptedDialogs dialogos;
        dialogos.ok("ATENÇÃO! Conta Corrente em Homologação!");
        ASSERT_TRUE(janela.GerarBoleto("M", "I", 0, kHoje, {}, true, false, false));
        EXPECT_FALSE(janela.VDivergenciaHomologacao);
    }
    db().adminExec("update trelm_fin.homologacao_boleto set homologado = 1;"
                   "update trelm_fin.banco set observacao_boleto = 'Outro texto.';"
                   "delete from trelm_fin.titulo_receber_boleto");
    for (const bool tela : {true, false}) {
        SCOPED_TRACE(tela ? "tela" : "diálogo");
        TF_eDocImpressaoBoleto janela;
        janela.ImpressaoBoletoPelaTelaTituloReceber = tela;
        lista({1, 2});
        test::ScriptedDialogs dialogos;
        int paginasRelatorio = 0;
        if (!tela) {
            dialogos.ok("Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!");
            dialogos.modal(
                [&](QDialog& w) {
                    paginasRelatorio = static_cast<TF_Preview&>(w).pageCount();
                    static_cast<TF_Preview&>(w).B_Sair->click();
                },
                "F_Preview");
            dialogos.ok("Chave inválida!"); // title 2 has the same pair
            dialogos.modal([](QDialog& w) { static_cast<TF_Preview&>(w).B_Sair->click(); }, "F_Preview");
        }
        janela.GerarBoleto("M", "I", 0, kHoje, {}, true, false, false);
        EXPECT_TRUE(janela.VDivergenciaHomologacao);
        EXPECT_EQ(boletosGravados(1) + boletosGravados(2), 0);
        if (!tela)
            EXPECT_EQ(paginasRelatorio, 1);
        EXPECT_TRUE(impressos.isEmpty());
    }
}

// The manager's choice of origin and operation, and its tabs choosing the title query.
class GerenciadorFalso : public bank_slips::GerenciadorEdoc {
public:
    bool mostrando = true, nfe = false, nfse = false;
    QStringList log;
    bool Showing() const override { return mostrando; }
    bool TabSheetNFeVisivel() const override { return nfe; }
    bool TabSheetNFSeVisivel() const override { return nfse; }
    void exibirLog(const QString& texto, const QColor& cor) override { log << texto + (cor == Qt::red ? " [vermelho]" : ""); }
};

TEST_F(GeracaoBoletoTest, ManagerRunsTheNotesOfKey9AndStoresWithItsOrigin)
{
    GerenciadorFalso edoc;
    edoc.nfe = true;
    const auto anterior = bank_slips::RegistraGerenciadorEdoc(&edoc);
    InsereClausulaIn(9, 900.0);
    {
        TF_eDocImpressaoBoleto janela;
        janela.setEnviaBoletoApenasSeNaoExistir(1);
        EXPECT_TRUE(janela.GerenciarGeracaoBoleto(opEnviar, false, false));
        EXPECT_EQ(admin("select origem from trelm_fin.titulo_receber_boleto where sequencial_titulo_receber = 1"), "A");
        EXPECT_EQ(boletosGravados(2), 0); // not related to the note
        EXPECT_EQ(impressos.size(), 1);
    }
    {
        // NFS-e tab and a view: the stored slip is reused under origin "M" (titles of key 10).
        edoc.nfse = true;
        lista({1});
        TF_eDocImpressaoBoleto janela;
        janela.Imprimir = 0;
        EXPECT_TRUE(janela.GerenciarGeracaoBoleto(opVisualizar, false, false));
        EXPECT_EQ(boletosGravados(1), 1);
        EXPECT_EQ(abertos.size(), 1);
    }
    bank_slips::RegistraGerenciadorEdoc(anterior);
}

} // namespace
