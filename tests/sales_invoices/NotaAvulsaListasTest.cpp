// The note editor's child lists driven offscreen over listas.sql: the checks before a line is
// saved, what a saved line brings about (discount spread, totals, tax lines), the tax lines typed
// by hand, the receivables, the referenced note, documents and coupon, and the containers.
#include "tests/sales_invoices/NotaAvulsaEditorFixture.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "platform/ui/Abort.h"
#include "receivables/JanelasTituloReceber.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Container.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Tributacao.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace trelm::test {
namespace {

class NotaAvulsaListasTest : public NotaAvulsaDetalheTest {
protected:
    void SetUp() override
    {
        NotaAvulsaDetalheTest::SetUp();
        QFile f(QString::fromStdString(sourcePath("tests/sales_invoices/listas.sql")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        db().adminExec(f.readAll().toStdString());
        // The browse reads the rows joined to its notes (the coupon printers) again.
        browse_->B_LocalizaClick();
    }
    void categoria(int nota, int cat)
    {
        db().adminExec("update trelm_mat.nota_saida set sequencial_categoria_pedido = " + std::to_string(cat) +
                       " where sequencial_nota_saida = " + std::to_string(nota));
        browse_->B_LocalizaClick();
    }
    // The line editor over line `chave` of note 305, opened by the note editor's change button;
    // `act` drives it and `respostas` queues what it shows.
    void linha(int chave, const std::function<void(TF_Nota_Avulsa_Detalhe_Item&)>& act, const std::function<void()>& respostas = {},
               const std::function<void(TF_Nota_Avulsa_Detalhe&)>& depois = {})
    {
        janela([chave, depois](TF_Nota_Avulsa_Detalhe& e) {
            ASSERT_TRUE(e.Q_Item_Servico->locate(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), chave));
            ASSERT_TRUE(e.B_ModificaItem->isEnabled());
            e.B_ModificaItem->click();
            if (depois)
                depois(e);
        });
        janelaItem(act);
        if (respostas)
            respostas();
        abre(305);
    }
    static void define(TF_Nota_Avulsa_Detalhe_Item& i, const char* c, const QVariant& v)
    {
        i.MainTable->fieldByName(QString::fromLatin1(c)).setValue(v);
    }
    int conta(const std::string& sql) { return std::stoi(valor(sql)); }
};

// Each refusal before a line is saved, in the order the checks run; the line stays unsaved.
TEST_F(NotaAvulsaListasTest, RecusasAntesDeGravarALinha)
{
    struct Caso {
        const char* nome;
        int categoria, chave;
        std::function<void(TF_Nota_Avulsa_Detalhe_Item&)> prepara;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"diferido acima de 100", 1, 3051, [](auto& i) { define(i, "ICMS_DIFERIDO", 100.01); }, "não pode ser maior 100%"},
        {"diferido negativo", 1, 3051, [](auto& i) { define(i, "ICMS_DIFERIDO", -1); }, "não pode ser Menor que 0(zero)%"},
        {"situação do ICMS desconhecida", 1, 3051, [](auto& i) { define(i, "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("999")); },
         "Situação tributária do ICMS não informada ou inválida!"},
        {"CFOP de fora numa nota de dentro", 1, 3051, [](auto& i) { define(i, "CODIGO_NATUREZA_OPERACAO", 6101); },
         "pois não é de Dentro do Estado!"},
        {"sem situação de PIS/COFINS", 1, 3051, [](auto& i) { define(i, "SITUACAO_TRIBUTARIA_PIS", QVariant()); },
         "É necessário informar a situação tributária de PIS/COFINS!"},
        {"CFOP de combustível sem código ANP", 1, 3051, [](auto& i) { define(i, "CODIGO_NATUREZA_OPERACAO", 5656); },
         "não possui um código ANP cadastrado"},
        {"almoxarifado sem estoque do material", 1, 3051, [](auto& i) { define(i, "CODIGO_ALMOXARIFADO", 5); },
         "Almoxarifado não cadastrado para este material"},
        {"mais bens que a quantidade", 1, 3052, [](auto& i) { define(i, "QUANTIDADE", 2); }, "A quantidade de bens não pode ser menor"},
        // An electronic service note skips the tax checks but not the asset count.
        {"serviço conta os bens", 25, 3052,
         [](auto& i) {
             define(i, "ICMS_DIFERIDO", 101);
             define(i, "CODIGO_SITUACAO_TRIBUTARIA", QVariant());
             define(i, "QUANTIDADE", 2);
         },
         "A quantidade de bens não pode ser menor"},
    };
    for (const Caso& c : casos) {
        categoria(305, c.categoria);
        linha(c.chave, [&](TF_Nota_Avulsa_Detalhe_Item& i) {
            c.prepara(i);
            EXPECT_THROW(i.B_GravaClick(), platform::Abort) << c.nome;
            EXPECT_TRUE(i.isVisible()) << c.nome;
            if (c.categoria == 25)
                EXPECT_EQ(i.MainTable->fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("S"));
        }, [&] { d_.ok(QString::fromUtf8(c.mensagem)); });
        EXPECT_EQ(d_.remaining(), 0) << c.nome;
    }
    EXPECT_EQ(valor("select quantidade || '|' || coalesce(icms_diferido, 0) from trelm_mat.item_nota_servico where sequencial_item_nota_servico = 3052"),
              "1|0");

    // With as many units as assets and a stocked place the line is saved.
    categoria(305, 1);
    linha(3052, [](TF_Nota_Avulsa_Detalhe_Item& i) {
        define(i, "QUANTIDADE", 3);
        define(i, "CODIGO_ALMOXARIFADO", 6);
        i.edtQuantidadeExit();
        i.B_GravaClick();
    }, [this] { d_.yes(QStringLiteral("reprocessar a Tributação Saída")); });
    EXPECT_EQ(valor("select quantidade || '|' || codigo_almoxarifado from trelm_mat.item_nota_servico where sequencial_item_nota_servico = 3052"),
              "3|6");
}

// A new line takes the CFOP's ST operation on its first save; a plain save of a note without
// tax lines generates none and asks nothing.
TEST_F(NotaAvulsaListasTest, NovaLinhaBuscaAOperacaoST)
{
    janela([this](TF_Nota_Avulsa_Detalhe& e) {
        e.F_Nota_Avulsa_Detalhe_Item->NovoRegistro(*e.Q_Item_Servico);
        EXPECT_EQ(e.Q_Item_Servico->fieldByName(QStringLiteral("OPERACAO_ST_DIEF")).asString(), QStringLiteral("77"));
        EXPECT_EQ(e.Q_Item_Servico->fieldByName(QStringLiteral("MOTREDADREM")).asInteger(), 9);
    });
    d_.modal([](QDialog& w) {
        auto& i = dynamic_cast<TF_Nota_Avulsa_Detalhe_Item&>(w);
        for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "ICMS", "PESO"})
            EXPECT_DOUBLE_EQ(i.MainTable->fieldByName(QString::fromLatin1(c)).asFloat(), 0) << c;
        define(i, "CODIGO_PRODUTO", QStringLiteral("10"));
        define(i, "DESCRICAO", QStringLiteral("CARNE"));
        define(i, "CODIGO_UNIDADE_MEDIDA", QStringLiteral("UN"));
        define(i, "CODIGO_NATUREZA_OPERACAO", 5101);
        define(i, "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("020"));
        define(i, "SITUACAO_TRIBUTARIA_IPI", QStringLiteral("53"));
        define(i, "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("01"));
        define(i, "QUANTIDADE", 1);
        define(i, "VALOR_UNITARIO", 10);
        i.B_GravaClick();
    }, QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
    abre(305);
    EXPECT_EQ(conta("select count(*) from trelm_mat.item_nota_servico where sequencial_nota_saida = 305"), 3);
    EXPECT_EQ(conta("select count(*) from trelm_fis.tributacao_saida where sequencial_nota_saida = 305"), 0);
}

// A line saved through the items tab spreads the note's discounts, recomputes the totals and
// generates the tax lines: asking first while the note has none, silently afterwards.
TEST_F(NotaAvulsaListasTest, LinhaGravadaRecalculaNotaETributacao)
{
    db().adminExec("update trelm_fis.empresa set incide_iss = 1 where codigo_empresa = 3;"
                   "insert into trelm_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, valor) values (1, 305, 35)");
    browse_->B_LocalizaClick();
    const auto tresUnidades = [](TF_Nota_Avulsa_Detalhe_Item& i) {
        define(i, "QUANTIDADE", 3);
        i.edtQuantidadeExit();
        i.B_GravaClick();
    };
    linha(3051, tresUnidades, [this] { d_.yes(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?")); },
          [](TF_Nota_Avulsa_Detalhe& e) {
              EXPECT_DOUBLE_EQ(e.MainTable->fieldByName(QStringLiteral("TOTAL_PRODUTOS")).asFloat(), 350);
              EXPECT_DOUBLE_EQ(e.MainTable->fieldByName(QStringLiteral("DESCONTO_VALOR")).asFloat(), 35);
              EXPECT_DOUBLE_EQ(e.MainTable->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat(), 315);
              EXPECT_DOUBLE_EQ(e.MainTable->fieldByName(QStringLiteral("QUANTIDADE_VOLUMES")).asFloat(), 4);
              // The goods lines' ICMS and the company's ISS.
              EXPECT_EQ(e.Q_Tributacao->recordCount(), 2);
          });
    EXPECT_EQ(valor("select string_agg(valor_desconto_rateio::text, '|' order by sequencial_item_nota_servico) from trelm_mat.item_nota_servico"
                    " where sequencial_nota_saida = 305"),
              "30.00|5.00");
    EXPECT_EQ(conta("select count(*) from trelm_fis.tributacao_saida where sequencial_nota_saida = 305 and codigo_tipo_imposto = 11"), 1);
    // Now with a tax line the next save regenerates it without asking.
    linha(3051, [](TF_Nota_Avulsa_Detalhe_Item& i) {
        define(i, "QUANTIDADE", 4);
        i.edtQuantidadeExit();
        i.B_GravaClick();
    });
    EXPECT_EQ(conta("select count(*) from trelm_fis.tributacao_saida where sequencial_nota_saida = 305"), 2);
}

// Deleting a line takes its export links with it and recomputes the note; the question before
// generating tax lines for a note without them is asked, and No generates none.
TEST_F(NotaAvulsaListasTest, LinhaExcluidaComSeusVinculosDeExportacao)
{
    db().adminExec("insert into trelm_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_nota_saida, sequencial_item_nota_servico,"
                   " numero_re) values (1, 305, 3052, 'RE-1')");
    janela([](TF_Nota_Avulsa_Detalhe& e) {
        ASSERT_TRUE(e.Q_Item_Servico->locate(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), 3052));
        e.B_ExcluiItem->click();
        EXPECT_EQ(e.Q_Item_Servico->recordCount(), 1);
        EXPECT_DOUBLE_EQ(e.MainTable->fieldByName(QStringLiteral("TOTAL_PRODUTOS")).asFloat(), 100);
        EXPECT_DOUBLE_EQ(e.MainTable->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat(), 100);
    });
    d_.yes(QStringLiteral("Deseja excluir registro?")).no(QStringLiteral("reprocessar a Tributação Saída"));
    abre(305);
    EXPECT_EQ(conta("select count(*) from trelm_mat.item_nota_servico where sequencial_item_nota_servico = 3052"), 0);
    EXPECT_EQ(conta("select count(*) from trelm_mat.item_nota_exportacao"), 0);
    EXPECT_EQ(conta("select count(*) from trelm_fis.tributacao_saida where sequencial_nota_saida = 305"), 0);
}

// Tax lines typed by hand: the amount from base and rate, exempt and other lines without rate or
// amount, the manual-only tax types, and the unaccented text of a substitution line.
TEST_F(NotaAvulsaListasTest, LinhasDeTributacaoDigitadas)
{
    janela([this](TF_Nota_Avulsa_Detalhe& e) { e.B_AdicionaTributacao->click(); });
    d_.modal([](QDialog& w) {
        auto& t = dynamic_cast<TF_Nota_Avulsa_Detalhe_Tributacao&>(w);
        dataset::Query& q = *t.MainTable;
        q.fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).setValue(5101);
        t.DBEdit1Exit();
        // A substitution line whose tax field is left empty turns "Tributado", the choice closed.
        q.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(1);
        t.DBEdit3Exit();
        q.fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).setValue(5);
        q.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(QVariant());
        t.DBEdit3Exit();
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).asInteger(), 1);
        EXPECT_FALSE(t.TipoTributacao->button(3)->isEnabled());
        q.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(6);
        t.DBEdit3Exit();
        EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_TIPO_IMPOSTO")).asString(), QStringLiteral("FUNRURAL"));
        EXPECT_FALSE(t.TipoTributacao->button(3)->isEnabled()); // no substitution but for ICMS
        q.fieldByName(QStringLiteral("BASE_CALCULO")).setValue(1000.00);
        q.fieldByName(QStringLiteral("ALIQUOTA")).setValue(12);
        t.DBEdit5Exit();
        EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("IMPOSTO_DEBITADO")).asFloat(), 120.00);
        for (int tipo : {2, 3}) {
            q.fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).setValue(tipo);
            t.AdrockDBRadioGroup2Click();
            EXPECT_EQ(t.lblBase->text(), tipo == 2 ? QStringLiteral("Valor Isentas") : QStringLiteral("Valor Outras"));
            EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("ALIQUOTA")).asFloat(), 0);
            EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("IMPOSTO_DEBITADO")).asFloat(), 0);
            EXPECT_FALSE(t.DBEdit5->isEnabled());
        }
        t.B_GravaClick();
    }, QStringLiteral("F_Nota_Avulsa_Detalhe_Tributacao"));
    abre(305);
    EXPECT_EQ(valor("select codigo_tipo_imposto || '|' || codigo_tipo_tributacao || '|' || aliquota || '|' || imposto_debitado"
                    " from trelm_fis.tributacao_saida where sequencial_nota_saida = 305"),
              "6|3|0|0");

    janela([this](TF_Nota_Avulsa_Detalhe& e) {
        dataset::Query& q = *e.Q_Tributacao;
        const auto linhaManual = [&](int imposto, int tipo) {
            q.insert();
            q.fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).setValue(5101);
            e.F_Nota_Avulsa_Detalhe_Tributacao->DBEdit1->setText(QStringLiteral("5101"));
            q.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(imposto);
            q.fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).setValue(tipo);
        };
        for (int imposto : {1, 2, 3, 4, 11, 12}) {
            linhaManual(imposto, 1);
            d_.ok(imposto == 12 ? QStringLiteral("Tipo imposto inválido !") : QStringLiteral("não é permitido cadastrar manualmente"));
            EXPECT_THROW(q.post(), platform::Abort) << imposto;
            q.cancel();
        }
        linhaManual(6, 5);
        q.post();
        EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_TIPO_TRIBUTACAO")).asString(), QStringLiteral("Substituicao"));
        q.applyUpdates();
        q.commitUpdates();
        e.GerarTributacaoNota(0);
        ASSERT_TRUE(q.locate(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"), 5));
        EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_TIPO_TRIBUTACAO")).asString(), QString::fromUtf8("Substituição"));
    });
    abre(305);
}

// Receivables: one with money received on it stays; an open one goes with its link; a category
// without receivables refuses a new one after the note was saved.
TEST_F(NotaAvulsaListasTest, TitulosDaNota)
{
    janela([this](TF_Nota_Avulsa_Detalhe& e) {
        EXPECT_FALSE(e.edtCliente->isEnabled()); // the client is fixed once receivables exist
        ASSERT_TRUE(e.Q_Titulo_Receber->locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 7002));
        e.B_ExcluiTitulo->click();
        ASSERT_TRUE(e.Q_Titulo_Receber->locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 7001));
        e.B_ExcluiTitulo->click();
        EXPECT_EQ(e.Q_Titulo_Receber->recordCount(), 1);
    });
    d_.ok(QString::fromUtf8("já possui recebimento"))
        .yes(QStringLiteral("Deseja excluir registro?"))
        .ok(QString::fromUtf8("AVISO: O valor total das duplicatas ( 50,00 ) não confere com o total da nota ( 150,00 ) !"));
    abre(305);
    EXPECT_EQ(conta("select count(*) from trelm_fin.titulo_receber where sequencial_titulo_receber in (7001, 7002)"), 1);
    EXPECT_EQ(conta("select count(*) from trelm_fin.relacionamento_titulo_receber where sequencial_titulo_receber = 7001"), 0);

    categoria(305, 26);
    janela([](TF_Nota_Avulsa_Detalhe& e) {
        e.MainTable->fieldByName(QStringLiteral("OBSERVACOES_CORPO")).setValue(QStringLiteral("SALVA ANTES"));
        e.B_AdicionaTitulo->click();
    });
    d_.ok(QString::fromUtf8("não é permitido lançamento de Título a Receber"));
    abre(305);
    EXPECT_EQ(valor("select observacoes_corpo from trelm_mat.nota_saida where sequencial_nota_saida = 305"), "SALVA ANTES");
}

// A receivable added from the note: the note is saved first, and the new receivable of the
// receivables list starts as the note's duplicate (client, origin, species, currency, note).
TEST_F(NotaAvulsaListasTest, TituloNovoComOsDadosDaNota)
{
    struct EditorTitulo : receivables::TituloReceberDetalhe {
        QVariantMap* novo;
        explicit EditorTitulo(QVariantMap* n)
            : novo(n)
        {
        }
        void NovoRegistro(dataset::Query& q) override
        {
            q.append();
            for (const char* c : {"CODIGO_EMPRESA", "CODIGO_CLIENTE", "ORIGEM", "CODIGO_ESPECIE", "SEQUENCIAL_NOTA_SAIDA", "CODIGO_INDICE"})
                novo->insert(QString::fromLatin1(c), q.fieldByName(QString::fromLatin1(c)).value());
            q.cancel();
        }
        void AlteraRegistro(dataset::Query&) override {}
        void ExcluiRegistro(dataset::Query&) override {}
    };
    QVariantMap novo;
    const auto anterior = receivables::RegistraTituloReceberDetalhe(
        [&novo](TF_Titulo_Receber_Novo&) -> std::unique_ptr<receivables::TituloReceberDetalhe> { return std::make_unique<EditorTitulo>(&novo); });
    janela([](TF_Nota_Avulsa_Detalhe& e) {
        e.MainTable->fieldByName(QStringLiteral("OBSERVACOES_CORPO")).setValue(QStringLiteral("ANTES DO TITULO"));
        e.B_AdicionaTitulo->click();
    });
    abre(305); // the receivables add up to the note's total: no warning
    receivables::RegistraTituloReceberDetalhe(anterior);
    EXPECT_EQ(valor("select observacoes_corpo from trelm_mat.nota_saida where sequencial_nota_saida = 305"), "ANTES DO TITULO");
    EXPECT_EQ(novo.value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 3);
    EXPECT_EQ(novo.value(QStringLiteral("CODIGO_CLIENTE")).toInt(), 10);
    EXPECT_EQ(novo.value(QStringLiteral("ORIGEM")).toString(), QStringLiteral("F"));
    EXPECT_EQ(novo.value(QStringLiteral("CODIGO_ESPECIE")).toString(), QStringLiteral("DUP"));
    EXPECT_EQ(novo.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toInt(), 305);
    EXPECT_EQ(novo.value(QStringLiteral("CODIGO_INDICE")).toInt(), 1);
}

// The referenced note's pick list offers the notes of the client's CNPJ (itself, as head office,
// or as supplier) and, with a series typed, only that series.
TEST_F(NotaAvulsaListasTest, NotaReferenciadaPeloCnpjDoCliente)
{
    categoria(305, 21);
    janela([this](TF_Nota_Avulsa_Detalhe& e) {
        e.MainTable->fieldByName(QStringLiteral("SERIE_REFERENCIADA")).setValue(QVariant());
        e.B_Nota_ReferenciaClick();
        e.MainTable->fieldByName(QStringLiteral("SERIE_REFERENCIADA")).setValue(QStringLiteral("2"));
        e.B_Nota_ReferenciaClick();
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("NUMERO_NOTA_REFERENCIADA")).asInteger(), 502);
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA")).asInteger(), 9402);
    });
    d_.modal([](QDialog& w) {
          auto& p = dynamic_cast<TPesquisaBase&>(w);
          QStringList notas;
          for (int i = 0; i < p.Query.recordCount(); ++i)
              notas << p.Query.valueAt(i, 2).toString();
          for (const char* n : {"501", "502", "503"})
              EXPECT_TRUE(notas.contains(QString::fromLatin1(n))) << n;
          for (const char* n : {"504", "505", "506"})
              EXPECT_FALSE(notas.contains(QString::fromLatin1(n))) << n;
          p.B_Cancela->click();
      }, QStringLiteral("F_PesquisaGlobal2"))
        .modal([](QDialog& w) {
            auto& p = dynamic_cast<TPesquisaBase&>(w);
            EXPECT_EQ(p.Query.recordCount(), 1);
            p.B_Ok->click();
        }, QStringLiteral("F_PesquisaGlobal2"));
    abre(305);
}

// A reopened note shows its coupon printer's code and name (the printer is keyed apart from its
// code); leaving the field and saving keeps the printer, also when another printer of the company
// is coded as the first one's key.
TEST_F(NotaAvulsaListasTest, EquipamentoDoCupomReabertoEGravado)
{
    for (const bool outroComOCodigoDaChave : {false, true}) {
        if (outroComOCodigoDaChave) {
            db().adminExec("insert into trelm_fin.pdv (sequencial_pdv, codigo_pdv, codigo_empresa, nome) values (5, 2, 3, 'CAIXA 2')");
            browse_->B_LocalizaClick();
        }
        janela([&](TF_Nota_Avulsa_Detalhe& e) {
            EXPECT_EQ(e.DBEdit26->text(), QStringLiteral("12")) << outroComOCodigoDaChave;
            EXPECT_EQ(e.edtNomePdv->text(), QStringLiteral("CAIXA 1")) << outroComOCodigoDaChave;
            e.DBEdit26Exit();
            EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PDV")).asInteger(), 2) << outroComOCodigoDaChave;
            e.B_GravaClick();
            EXPECT_FALSE(e.isVisible()) << outroComOCodigoDaChave;
        });
        abre(304);
        EXPECT_EQ(valor("select sequencial_pdv from trelm_mat.nota_saida where sequencial_nota_saida = 304"), "2") << outroComOCodigoDaChave;
    }
}

// A coupon number matching one coupon fills the reference; two open the search; none clears it.
TEST_F(NotaAvulsaListasTest, NumeroDoCupomFiscal)
{
    janela([this](TF_Nota_Avulsa_Detalhe& e) {
        const auto digita = [&](int numero) {
            e.MainTable->fieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL")).setValue(numero);
            e.DBEdit25->setText(QString::number(numero));
            e.DBEdit25Exit();
        };
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PDV")).asInteger(), 2);
        digita(5);
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA")).asInteger(), 9401);
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("NUMERO_NOTA_REFERENCIADA")).asInteger(), 501);
        e.MainTable->fieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA")).clear();
        digita(6);
        EXPECT_TRUE(e.MainTable->fieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL")).isNull());
        digita(9);
        EXPECT_TRUE(e.MainTable->fieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL")).isNull());
    });
    d_.ok(QStringLiteral("Foram encontrados 2 Cupons Fiscais com o número informado!"))
        .modal([](QDialog& w) {
            auto& p = dynamic_cast<TPesquisaBase&>(w);
            EXPECT_EQ(p.Query.recordCount(), 3);
            p.B_Cancela->click();
        }, QStringLiteral("F_PesquisaGlobal2"))
        .ok(QString::fromUtf8("Não foi encontrado o Cupom Fiscal informado"));
    abre(304);
}

// Third-party keys: blank and 43 or 45 characters refused with the window open, 44 stored as
// typed; nothing ticked stores nothing.
TEST_F(NotaAvulsaListasTest, DocumentosReferenciadosDeTerceiros)
{
    d_.ok(QStringLiteral("Selecione ao menos um documento"))
        .ok(QStringLiteral("Informe uma chave de acesso"))
        .ok(QString::fromUtf8("44 dígitos"))
        .ok(QString::fromUtf8("44 dígitos"));
    TF_Nota_Avulsa_Detalhe_Documentos_Referenciados d;
    d.vSeqeuncialNotaSaida = 305;
    d.bConfirmarClick();
    d.rdbTerceiro->setChecked(true);
    d.rdbTerceiroClick();
    EXPECT_TRUE(d.pnlChave->isVisibleTo(&d));
    EXPECT_FALSE(d.DBGrid1->isVisibleTo(&d));
    for (int tamanho : {0, 43, 45}) {
        d.edtChave->setText(QString(tamanho, QLatin1Char('5')));
        d.bConfirmarClick();
    }
    EXPECT_EQ(conta("select count(*) from trelm_mat.nota_saida_documentos"), 0);
    const QString chave = QStringLiteral("52260311222333000181550010000005011000000010");
    d.edtChave->setText(chave);
    d.bConfirmarClick();
    EXPECT_EQ(valor("select chave_acesso || '|' || coalesce(id_nota_fiscal_referenciada::text, '-') from trelm_mat.nota_saida_documentos"
                    " where sequencial_nota_saida = 305"),
              chave.toStdString() + "|-");

    // The list reads model, series and number from a key of digits only; a key with a letter
    // there, or a short one, shows just the key and the editor still opens.
    db().adminExec("insert into trelm_mat.nota_saida_documentos (id_nota_saida_documentos, sequencial_nota_saida, chave_acesso) values"
                   " (9901, 305, '522603112223330001815500100000X5011000000010'), (9902, 305, '5226')");
    janela([&](TF_Nota_Avulsa_Detalhe& e) {
        dataset::Query& q = *e.Q_NotaSaidaDocumentos;
        EXPECT_EQ(q.recordCount(), 3);
        for (q.first(); !q.eof(); q.next()) {
            const QString lida = q.fieldByName(QStringLiteral("CHAVE_ACESSO")).asString();
            const QString numero = q.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).asString();
            const QString modelo = q.fieldByName(QStringLiteral("MODELO")).asString() + QLatin1Char('/') +
                                   q.fieldByName(QStringLiteral("SERIE")).asString();
            if (lida == chave) {
                EXPECT_EQ(numero, QStringLiteral("501"));
                EXPECT_EQ(modelo, QStringLiteral("55/001"));
            } else {
                EXPECT_TRUE(numero.isEmpty()) << lida.toStdString();
                EXPECT_EQ(modelo, QStringLiteral("/")) << lida.toStdString();
            }
        }
    });
    abre(305);
}

// A container row of blanks is refused with the service-order message first; a full one is
// stored and opens change and delete.
TEST_F(NotaAvulsaListasTest, ContainersDaNota)
{
    categoria(305, 27);
    janela([this](TF_Nota_Avulsa_Detalhe& e) {
        // The three buttons carry no caption: an icon and the hint.
        const std::pair<QPushButton*, const char*> botoes[] = {
            {e.B_IncluiContainer, "Inclui Item"}, {e.B_AlteraContainer, "Altera Item"}, {e.B_ExcluiContainer, "Exclui Item"}};
        for (const auto& [b, dica] : botoes) {
            EXPECT_TRUE(b->text().isEmpty()) << dica;
            EXPECT_FALSE(b->icon().isNull()) << dica;
            EXPECT_EQ(b->toolTip(), QString::fromLatin1(dica));
        }
        EXPECT_FALSE(e.B_AlteraContainer->isEnabled());
        e.B_IncluiContainer->click();
        EXPECT_TRUE(e.B_AlteraContainer->isEnabled());
        EXPECT_TRUE(e.B_ExcluiContainer->isEnabled());
    });
    d_.modal([](QDialog& w) {
          auto& c = dynamic_cast<TF_Nota_Avulsa_Detalhe_Container&>(w);
          dataset::Query& q = *c.MainTable;
          for (const char* f : {"NUMERO_OS", "NUMERO_CONTAINER", "TIPO_CONTAINER"})
              q.fieldByName(QString::fromLatin1(f)).setValue(QStringLiteral("  "));
          EXPECT_THROW(c.B_GravaClick(), platform::Abort);
          q.fieldByName(QStringLiteral("NUMERO_OS")).setValue(QStringLiteral("OS-77"));
          q.fieldByName(QStringLiteral("NUMERO_CONTAINER")).setValue(QStringLiteral("MSCU1234567"));
          q.fieldByName(QStringLiteral("TIPO_CONTAINER")).setValue(QStringLiteral("40RF"));
          c.B_GravaClick();
      }, QStringLiteral("F_Nota_Avulsa_Detalhe_Container"))
        .ok(QString::fromUtf8("O Número OS deve ser informado!"));
    abre(305);
    EXPECT_EQ(valor("select numero_os || '|' || numero_container || '|' || tipo_container from trelm_mat.nota_saida_ordem_servico"
                    " where sequencial_nota_saida = 305"),
              "OS-77|MSCU1234567|40RF");
}

} // namespace
} // namespace trelm::test
