/*
 * Exercises report templates from three sides: as text that is saved and loaded, as pages rendered
 * from tables, and as a model edited through the designer's widgets. One sample invoice serves
 * both the round trip and the rendering tests. The paper form tests work on a single shared
 * FormulariosPapel instance, so their fixture installs a fake printer list and resets that
 * instance before and after each test.
 */
#include "platform/report/DesignerRelatorio.h"
#include "platform/report/FormulariosPapel.h"
#include "platform/report/ModeloRelatorio.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportError.h"

#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace trelm::report {
namespace {

// Draws on two pipelines: the header field reads RBpp_NotaFiscal, while the detail band repeats
// over the rows of RBpp_ItemNota, named in dados. Its elements cover fields, fixed text and a
// line, so the round trip has varied content to preserve.
ModeloRelatorio notaFiscal()
{
    ModeloRelatorio m;
    m.nome = QStringLiteral("NF PRE IMPRESSA");
    m.dados = QStringLiteral("RBpp_ItemNota");
    m.papelMm = {180, 180};
    m.formulario = QStringLiteral("Custom");
    m.impressora = QStringLiteral("Epson LX-300");
    m.cabecalho.altura = 30;
    ElementoModelo numero;
    numero.tipo = QStringLiteral("campo");
    numero.nome = QStringLiteral("Numero");
    numero.rect = {120, 5, 40, 6};
    numero.pipeline = QStringLiteral("RBpp_NotaFiscal");
    numero.campo = QStringLiteral("NUMERO_NOTA");
    numero.alinhamento = QStringLiteral("direita");
    m.cabecalho.elementos.push_back(numero);
    // No tipo is set, so this element relies on the default type, which prints the fixed text.
    ElementoModelo titulo;
    titulo.texto = QStringLiteral("NOTA FISCAL");
    titulo.rect = {0, 5, 60, 6};
    titulo.fonte.bold = true;
    m.cabecalho.elementos.push_back(titulo);
    ElementoModelo linha;
    linha.tipo = QStringLiteral("linha");
    // Zero height makes a horizontal rule, 160 wide and at 28, just inside the band's height of
    // 30.
    linha.rect = {0, 28, 160, 0};
    m.cabecalho.elementos.push_back(linha);
    m.detalhe.altura = 5;
    ElementoModelo descricao;
    descricao.tipo = QStringLiteral("campo");
    descricao.rect = {0, 0, 100, 5};
    descricao.pipeline = QStringLiteral("RBpp_ItemNota");
    descricao.campo = QStringLiteral("DESCRICAO");
    m.detalhe.elementos.push_back(descricao);
    // Copying descricao carries over its type and pipeline, so only position, field and format are
    // set again. The column ends at 120 + 40 = 160, level with the header rule.
    ElementoModelo valor = descricao;
    valor.rect = {120, 0, 40, 5};
    valor.campo = QStringLiteral("VALOR");
    valor.formato = QStringLiteral("#,##0.00");
    m.detalhe.elementos.push_back(valor);
    return m;
}

TEST(ModeloRelatorio, TextoIdaEVoltaGuardaOModeloInteiro)
{
    const ModeloRelatorio m = notaFiscal();
    const QString texto = salvaModelo(m);
    EXPECT_EQ(carregaModelo(texto), m);
    // Empty text is a valid, empty model, unlike the malformed text in the next test, which
    // throws.
    EXPECT_TRUE(carregaModelo(QString()).vazio());
}

TEST(ModeloRelatorio, TextosInvalidosDizemPorque)
{
    const struct {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"nao e json", "Modelo de relatório inválido: "},
        {R"({"formato": 2})", "formato não suportado"},
        {R"({"formato": 1, "bandas": {"lateral": {}}})", "banda \"lateral\" desconhecida"},
        {R"({"formato": 1, "bandas": {"detalhe": {"elementos": [{"tipo": "som"}]}}})", "tipo de elemento \"som\""},
        {R"({"formato": 1, "bandas": {"detalhe": {"elementos": [{"tipo": "campo", "nome": "X"}]}}})",
         "não informa o campo"},
        {R"({"formato": 1, "bandas": {"detalhe": {"altura": "dez"}}})", "\"altura\" deve ser um número"},
    };
    for (const auto& c : casos) {
        try {
            carregaModelo(QString::fromUtf8(c.texto));
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.texto;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.motivo))) << e.message().toStdString();
        }
    }
}

TEST(ModeloRelatorio, RenderizaANotaComItensECabecalhoDeOutraPipeline)
{
    // The tables are handed over by pointer and must stay alive until render returns. This one is
    // registered as "rbpp_notafiscal" while the model says "RBpp_NotaFiscal", so the lookup has to
    // ignore case.
    TableData nota({"NUMERO_NOTA"});
    nota.addRow({QVariant(4711)});
    TableData itens({"DESCRICAO", "VALOR"});
    itens.addRow({QStringLiteral("BOI GORDO"), 12345.5});
    itens.addRow({QStringLiteral("VACA"), 980.0});
    const Document doc =
        montaRelatorio(notaFiscal(), {{"rbpp_notafiscal", &nota}, {"RBpp_ItemNota", &itens}}).render();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_DOUBLE_EQ(doc.setup.paperMm.width(), 180.0);
    const Page& p = doc.pages[0];
    ASSERT_TRUE(p.findText("4711"));
    // 12345.5 under "#,##0.00" prints as 12.345,50: the pattern's comma marks grouping and its dot
    // the decimals, but the output uses Brazilian separators.
    ASSERT_TRUE(p.findText("12.345,50"));
    ASSERT_TRUE(p.findText("VACA"));
    EXPECT_LT(p.findText("BOI GORDO")->rect.top(), p.findText("VACA")->rect.top());
    EXPECT_TRUE(p.findText("NOTA FISCAL")->font.bold);

    // Without the pipelines the fields print empty and the details do not repeat.
    const Document vazio = montaRelatorio(notaFiscal(), {}).render();
    // A field without its pipeline prints nothing, while fixed text does not depend on data and
    // still appears.
    EXPECT_FALSE(vazio.pages[0].findText("4711"));
    EXPECT_TRUE(vazio.pages[0].findText("NOTA FISCAL"));
}

// Beyond numbers, "mm" in a date pattern means the month, a null value gives empty text even under
// "0.00", and text that is not a number passes through unchanged.
TEST(ModeloRelatorio, FormatosDeValores)
{
    EXPECT_EQ(formataValor(1234.5, "#,##0.00"), "1.234,50");
    EXPECT_EQ(formataValor(QDate(2026, 12, 18), "dd/mm/yyyy"), "18/12/2026");
    EXPECT_EQ(formataValor(QVariant(), "0.00"), "");
    EXPECT_EQ(formataValor(QStringLiteral("ABC"), "0.00"), "ABC");
}

// Gives each test its own printer list and discards print jobs, so results do not depend on the
// printers of the machine.
class ImpressorasFixas : public Printers {
public:
    QStringList nomes;
    QStringList names() override { return nomes; }
    void print(const Document&, const QString&, int) override {}
};

class FormulariosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous printers are kept for TearDown, because impressoras_ is destroyed with the
        // fixture and must not stay installed.
        anterior_ = installPrinters(&impressoras_);
        FormulariosPapel::instancia().reinicia();
    }
    void TearDown() override
    {
        installPrinters(anterior_);
        // Comes after the old printers are back, so the shared instance does not carry this test's
        // state into the next.
        FormulariosPapel::instancia().reinicia();
    }
    ImpressorasFixas impressoras_;
    Printers* anterior_ = nullptr;
};

TEST_F(FormulariosTest, CustomDezoitoPorDezoitoDaUmPapelQuadradoESegundoRegistroSubstitui)
{
    // The list is filled after SetUp has reset the instance, and no printer is chosen explicitly.
    // The forms below still land on the first name, so the current printer is resolved on later
    // use.
    impressoras_.nomes = {"Epson LX-300", "Laser"};
    FormulariosPapel& f = FormulariosPapel::instancia();
    f.registraFormulario("Custom", 18, 18);
    ASSERT_TRUE(f.papel());
    // Forms are registered in centimetres and kept in millimetres: 18 becomes 180.
    EXPECT_EQ(*f.papel(), QSizeF(180, 180));
    f.registraFormulario("Custom", 21, 10);
    // The same name replaces the entry rather than adding one, and the paper in use follows the
    // new size.
    EXPECT_EQ(f.formularios("Epson LX-300").size(), 1);
    EXPECT_EQ(f.formularios("Epson LX-300").value("Custom"), QSizeF(210, 100));
    PageSetup setup;
    f.aplicaPapel(setup);
    EXPECT_EQ(setup.paperMm, QSizeF(210, 100));

    // The name is cut where the printer cuts it; the default form is kept per printer.
    f.registraFormulario(QString(40, 'F'), 10, 10);
    // Of the 40 characters, 31 remain.
    EXPECT_TRUE(f.formularios("Epson LX-300").contains(QString(31, 'F')));
    f.defineFormularioPadrao("Custom");
    EXPECT_EQ(f.formularioPadrao("Epson LX-300"), "Custom");
    EXPECT_THROW(f.defineFormularioPadrao("A4 inexistente"), ReportError);
    f.defineImpressora("Laser");
    // Laser has no default form, so it yields no paper. Going back to Epson restores the 210 x 100
    // of its default, not the 100 x 100 form registered last.
    EXPECT_FALSE(f.papel());
    f.defineImpressora("Epson LX-300");
    EXPECT_EQ(*f.papel(), QSizeF(210, 100));

    // The forms and the default are there again at the next start.
    f.reinicia();
    EXPECT_EQ(f.formularioPadrao("Epson LX-300"), "Custom");
    EXPECT_EQ(f.formularios("Epson LX-300").value("Custom"), QSizeF(210, 100));
    // Choosing the printer again after the reset brings its stored default back as the current
    // paper.
    f.defineImpressora("Epson LX-300");
    ASSERT_TRUE(f.papel());
    EXPECT_EQ(*f.papel(), QSizeF(210, 100));
}

TEST_F(FormulariosTest, SemImpressoraNadaMuda)
{
    FormulariosPapel& f = FormulariosPapel::instancia();
    f.registraFormulario("Custom", 18, 18);
    EXPECT_FALSE(f.papel());
    EXPECT_TRUE(f.impressora().isEmpty());
    // With no printer this call passes quietly, whereas an unknown form on a real printer throws.
    // The page setup keeps its A4 default.
    f.defineFormularioPadrao("Custom");
    PageSetup setup;
    f.aplicaPapel(setup);
    EXPECT_EQ(setup.paperMm, QSizeF(210, 297));
}

TEST(DesignerRelatorio, ColocaMoveEVinculaCampoESalva)
{
    DesignerRelatorio d(ModeloRelatorio{}, {{"RBpp_NotaFiscal", {"NUMERO_NOTA", "DATA_EMISSAO"}}, {"RBpp_ItemNota", {"DESCRICAO"}}});
    int salvos = 0;
    d.aoSalvar = [&](DesignerRelatorio&) { ++salvos; };
    // Band and pipeline are chosen before the click because the new field takes both from the
    // current selection.
    d.cbBanda->setCurrentText("Cabeçalho");
    d.cbPipeline->setCurrentText("RBpp_NotaFiscal");
    d.btnCampo->click();
    ASSERT_TRUE(d.elementoAtual());
    d.cbCampo->setCurrentText("DATA_EMISSAO");
    d.edX->setValue(100);
    d.edY->setValue(12);
    d.edFormato->setText("dd/mm/yyyy");
    // setText does not emit textEdited, which Qt reserves for typing, so the test sends it by
    // hand. The spin boxes above need no such help, since setValue emits valueChanged.
    emit d.edFormato->textEdited("dd/mm/yyyy");
    // The new text becomes the current element, so the edits that follow go to it and leave the
    // date field alone.
    d.btnTexto->click();
    d.edTexto->setText("Emissão");
    emit d.edTexto->textEdited("Emissão");
    d.cbDados->setCurrentText("RBpp_ItemNota");
    EXPECT_TRUE(d.modificado());
    d.btnSalvar->click();
    EXPECT_EQ(salvos, 1);
    EXPECT_FALSE(d.modificado());

    // Going through the saved text checks what would be stored, not just the designer's state in
    // memory.
    const ModeloRelatorio m = carregaModelo(salvaModelo(d.modelo()));
    ASSERT_EQ(m.cabecalho.elementos.size(), 2u);
    const ElementoModelo& campo = m.cabecalho.elementos[0];
    EXPECT_EQ(campo.pipeline, "RBpp_NotaFiscal");
    EXPECT_EQ(campo.campo, "DATA_EMISSAO");
    EXPECT_EQ(campo.rect.topLeft(), QPointF(100, 12));
    EXPECT_EQ(campo.formato, "dd/mm/yyyy");
    EXPECT_EQ(m.cabecalho.elementos[1].texto, "Emissão");
    EXPECT_EQ(m.dados, "RBpp_ItemNota");

    // Closing asks the caller, who may keep the designer open.
    bool deixa = false;
    // The lambda reads deixa by reference, so one handler first refuses and then allows the close.
    // It is consulted even though saving has left nothing modified.
    d.aoFechar = [&](DesignerRelatorio&) { return deixa; };
    d.show();
    d.reject();
    EXPECT_TRUE(d.isVisible());
    deixa = true;
    d.reject();
    EXPECT_FALSE(d.isVisible());
}

} // namespace
} // namespace trelm::report
