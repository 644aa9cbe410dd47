/*
 * Edits a report template held in modelo_ through a dialog, with a list and property boxes on the
 * left and a rendered picture of the page on the right. Choosing a band refills the element list,
 * choosing an element refills the property boxes, and an edit in a box goes straight back into the
 * template. Edits made here pass through alterado(), which marks the template as modified and
 * redraws the picture. While boxes are being filled from the template, carregando_ is true, so
 * that their change signals are not taken for edits. Saving and closing are left to the callbacks
 * aoSalvar and aoFechar.
 */
#include "platform/report/DesignerRelatorio.h"

#include "platform/report/ReportError.h"
#include "platform/report/Renderer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QVBoxLayout>

namespace trelm::report {

namespace {

// The spin box rounds what it is given to a tenth of a millimetre and clamps it to 0..1000, so a
// negative position or size cannot be entered.
QDoubleSpinBox* medida(QWidget* dono, const char* nome)
{
    auto* e = new QDoubleSpinBox(dono);
    e->setObjectName(QLatin1String(nome));
    e->setRange(0, 1000);
    e->setDecimals(1);
    e->setSuffix(QStringLiteral(" mm"));
    return e;
}

QPushButton* botao(QWidget* dono, QBoxLayout* l, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, dono);
    b->setObjectName(QLatin1String(nome));
    // Push buttons in a QDialog are auto-default; without this, Enter in a text box would click
    // one of them and add an element or save.
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
}

// Must stay in the same order as `ordem` in bandaAtual(), because the caption's index in cbBanda
// picks the band there.
const QStringList kCaptionsBandas{QStringLiteral("Cabeçalho"), QStringLiteral("Título"), QStringLiteral("Detalhe"),
                                  QStringLiteral("Sumário"), QStringLiteral("Rodapé")};

// Caption of an element in the list, such as `Campo pedidos.total`. The two-argument arg() fills
// both places at once, so a "%1" inside a pipeline name is not replaced. A type other than campo,
// texto and linha is captioned as a box.
QString descricao(const ElementoModelo& e)
{
    if (e.tipo == QLatin1String("campo"))
        return QStringLiteral("Campo %1.%2").arg(e.pipeline, e.campo);
    if (e.tipo == QLatin1String("texto"))
        return QStringLiteral("Texto \"%1\"").arg(e.texto);
    return e.tipo == QLatin1String("linha") ? QStringLiteral("Linha") : QStringLiteral("Caixa");
}

} // namespace

// Widgets are built and filled first and connected afterwards, and mostraBanda() then shows the
// first band under carregando_, so opening the dialog does not mark the template as modified.
DesignerRelatorio::DesignerRelatorio(ModeloRelatorio modelo, QHash<QString, QStringList> pipelines, QWidget* parent)
    : QDialog(parent)
    , modelo_(std::move(modelo))
    , pipelines_(std::move(pipelines))
{
    setObjectName(QStringLiteral("RB_Designer"));
    setWindowTitle(QStringLiteral("Gerador de Relatórios"));
    resize(1000, 700);
    auto* principal = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout();
    principal->addLayout(esquerda, 1);

    auto* form = new QFormLayout();
    esquerda->addLayout(form);
    cbDados = new QComboBox(this);
    cbDados->setObjectName(QStringLiteral("cbDados"));
    // The blank entry stands for a detail band without data. It also stays chosen when
    // modelo_.dados names a pipeline that is not offered, since setCurrentText() ignores unknown
    // text in a box that is not editable.
    cbDados->addItem(QString());
    // QHash returns its keys in no fixed order; sorting keeps both pipeline boxes the same from
    // one opening to the next.
    QStringList nomes = pipelines_.keys();
    nomes.sort();
    cbDados->addItems(nomes);
    form->addRow(QStringLiteral("Dados do detalhe"), cbDados);
    cbBanda = new QComboBox(this);
    cbBanda->setObjectName(QStringLiteral("cbBanda"));
    cbBanda->addItems(kCaptionsBandas);
    form->addRow(QStringLiteral("Banda"), cbBanda);
    edAlturaBanda = medida(this, "edAlturaBanda");
    form->addRow(QStringLiteral("Altura da banda"), edAlturaBanda);

    lstElementos = new QListWidget(this);
    lstElementos->setObjectName(QStringLiteral("lstElementos"));
    esquerda->addWidget(lstElementos, 1);
    auto* botoes = new QHBoxLayout();
    esquerda->addLayout(botoes);
    btnTexto = botao(this, botoes, "btnTexto", QStringLiteral("&Texto"));
    btnCampo = botao(this, botoes, "btnCampo", QStringLiteral("&Campo"));
    btnLinha = botao(this, botoes, "btnLinha", QStringLiteral("&Linha"));
    btnCaixa = botao(this, botoes, "btnCaixa", QStringLiteral("C&aixa"));
    btnExclui = botao(this, botoes, "btnExclui", QStringLiteral("&Excluir"));

    auto* props = new QFormLayout();
    esquerda->addLayout(props);
    edX = medida(this, "edX");
    edY = medida(this, "edY");
    edLargura = medida(this, "edLargura");
    edAltura = medida(this, "edAltura");
    props->addRow(QStringLiteral("Esquerda"), edX);
    props->addRow(QStringLiteral("Topo"), edY);
    props->addRow(QStringLiteral("Largura"), edLargura);
    props->addRow(QStringLiteral("Altura"), edAltura);
    edTexto = new QLineEdit(this);
    edTexto->setObjectName(QStringLiteral("edTexto"));
    props->addRow(QStringLiteral("Texto"), edTexto);
    cbPipeline = new QComboBox(this);
    cbPipeline->setObjectName(QStringLiteral("cbPipeline"));
    cbPipeline->addItems(nomes);
    props->addRow(QStringLiteral("Pipeline"), cbPipeline);
    cbCampo = new QComboBox(this);
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    // Editable, so that a field name missing from the pipeline's list can still be shown and
    // typed.
    cbCampo->setEditable(true);
    props->addRow(QStringLiteral("Campo"), cbCampo);
    edFormato = new QLineEdit(this);
    edFormato->setObjectName(QStringLiteral("edFormato"));
    props->addRow(QStringLiteral("Formato"), edFormato);
    auto* rodape = new QHBoxLayout();
    esquerda->addLayout(rodape);
    rodape->addStretch(1);
    btnSalvarArquivo = botao(this, rodape, "btnSalvarArquivo", QStringLiteral("Salvar em &Arquivo"));
    btnSalvar = botao(this, rodape, "btnSalvar", QStringLiteral("&Salvar"));

    auto* rolagem = new QScrollArea(this);
    lblVisualizacao = new QLabel(rolagem);
    lblVisualizacao->setObjectName(QStringLiteral("lblVisualizacao"));
    rolagem->setWidget(lblVisualizacao);
    rolagem->setWidgetResizable(true);
    principal->addWidget(rolagem, 2);

    // Set before the signal is connected, otherwise showing the stored value would count as a
    // change.
    cbDados->setCurrentText(modelo_.dados);
    connect(cbDados, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (carregando_)
            return;
        modelo_.dados = t;
        alterado();
    });
    connect(cbBanda, &QComboBox::currentIndexChanged, this, [this] { mostraBanda(); });
    connect(edAlturaBanda, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (carregando_)
            return;
        bandaAtual().altura = v;
        alterado();
    });
    connect(lstElementos, &QListWidget::currentRowChanged, this, [this] { mostraElemento(); });
    connect(btnTexto, &QPushButton::clicked, this, [this] { adiciona(QStringLiteral("texto")); });
    connect(btnCampo, &QPushButton::clicked, this, [this] { adiciona(QStringLiteral("campo")); });
    connect(btnLinha, &QPushButton::clicked, this, [this] { adiciona(QStringLiteral("linha")); });
    connect(btnCaixa, &QPushButton::clicked, this, [this] { adiciona(QStringLiteral("caixa")); });
    connect(btnExclui, &QPushButton::clicked, this, [this] { excluiAtual(); });
    // valueChanged also fires when mostraElemento() calls setValue(), so editaElemento() has to
    // test carregando_ itself.
    for (QDoubleSpinBox* e : {edX, edY, edLargura, edAltura})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] { editaElemento(); });
    // textEdited fires for typing but not for setText(), so filling these two boxes from the
    // template raises no edit.
    connect(edTexto, &QLineEdit::textEdited, this, [this] { editaElemento(); });
    connect(edFormato, &QLineEdit::textEdited, this, [this] { editaElemento(); });
    // The field list is refilled before the element is written, so that editaElemento() reads
    // cbCampo in its final state. While mostraElemento() is loading, the refill still happens but
    // the edit is dropped.
    connect(cbPipeline, &QComboBox::currentTextChanged, this, [this] {
        atualizaCampos();
        editaElemento();
    });
    connect(cbCampo, &QComboBox::currentTextChanged, this, [this] { editaElemento(); });
    // salvaEmArquivo() throws ReportError when the file cannot be written, so its slot is wrapped
    // instead of connected bare.
    connect(btnSalvarArquivo, &QPushButton::clicked, this, ui::guarded([this] { salvaEmArquivo(); }));
    connect(btnSalvar, &QPushButton::clicked, this, [this] {
        if (aoSalvar)
            aoSalvar(*this);
        // Cleared after the callback returns, so aoSalvar still sees modificado() as it was.
        modificado_ = false;
    });
    mostraBanda();
}

void DesignerRelatorio::salvaEmArquivo()
{
    // A copy only: what the caller keeps (the stored template) and the mark of changes stay.
    const QString caminho = ui::dialogs().saveFile(ui::FileRequest{QStringLiteral("Salvar modelo"),
                                                                   QStringLiteral("Modelo de relatório (*.json)|*.json"),
                                                                   QString(), modelo_.nome, QStringLiteral("json")});
    // An empty path means that no file was chosen, which is not an error.
    if (caminho.isEmpty())
        return;
    QSaveFile arquivo(caminho);
    // The tests run from left to right, so commit() is reached only after a successful open and
    // write. QSaveFile replaces the target in commit(), which leaves an existing file as it was if
    // an earlier step fails.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(salvaModelo(modelo_).toUtf8()) < 0 || !arquivo.commit())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral(": ")
                          + arquivo.errorString());
}

// Maps the index of cbBanda to the band's key in the template: index 2, "Detalhe", gives
// "detalhe". An index of -1 (nothing chosen) is raised to 0 and gives the header. The result
// refers into modelo_, so writing to it edits the template.
BandaModelo& DesignerRelatorio::bandaAtual()
{
    static const QStringList ordem{QStringLiteral("cabecalho"), QStringLiteral("titulo"), QStringLiteral("detalhe"),
                                   QStringLiteral("sumario"), QStringLiteral("rodape")};
    return modelo_.banda(ordem.value(std::max(cbBanda->currentIndex(), 0)));
}

// The list row is also the index in the band's vector, which holds because mostraBanda() fills the
// list in vector order. The pointer goes stale once an element is added to or removed from the
// band, so fetch it again instead of keeping it.
ElementoModelo* DesignerRelatorio::elementoAtual()
{
    const int i = lstElementos->currentRow();
    BandaModelo& b = bandaAtual();
    return i >= 0 && i < int(b.elementos.size()) ? &b.elementos[size_t(i)] : nullptr;
}

// Appends an element with starting values to the current band, rebuilds the list and selects the
// new row, so that its properties are ready to edit.
void DesignerRelatorio::adiciona(const QString& tipo)
{
    BandaModelo& b = bandaAtual();
    ElementoModelo e;
    e.tipo = tipo;
    // A line starts with zero height, which makes it horizontal; other types start as a box of 40
    // by 5 mm.
    e.rect = tipo == QLatin1String("linha") ? QRectF(0, 0, 50, 0) : QRectF(0, 0, 40, 5);
    if (tipo == QLatin1String("texto"))
        e.texto = QStringLiteral("Texto");
    if (tipo == QLatin1String("campo")) {
        e.pipeline = cbPipeline->currentText();
        // value(0) gives an empty field name when the pipeline is unknown or has no fields, so no
        // check is needed.
        e.campo = pipelines_.value(e.pipeline).value(0);
    }
    // The number counts the band's elements of whatever type: a text added to a band that holds
    // two lines is named "texto3".
    e.nome = tipo + QString::number(b.elementos.size() + 1);
    // Grows the band to hold the new element: a band 3 mm high that receives a text becomes 5 mm
    // high. A band that is already high enough keeps its height.
    if (b.altura < e.rect.bottom())
        b.altura = e.rect.bottom();
    b.elementos.push_back(e);
    alterado();
    mostraBanda();
    // Must follow mostraBanda(), which empties the list and with it the selection. The change of
    // row then runs mostraElemento() through the signal.
    lstElementos->setCurrentRow(int(b.elementos.size()) - 1);
}

// Removes the selected element and rebuilds the list, after which no row is selected and the
// property boxes are disabled. Without a selection it does nothing.
void DesignerRelatorio::excluiAtual()
{
    const int i = lstElementos->currentRow();
    BandaModelo& b = bandaAtual();
    if (i < 0 || i >= int(b.elementos.size()))
        return;
    b.elementos.erase(b.elementos.begin() + i);
    alterado();
    mostraBanda();
}

// Reloads the height and the list from the current band, then the property boxes and the picture.
void DesignerRelatorio::mostraBanda()
{
    carregando_ = true;
    const BandaModelo& b = bandaAtual();
    // Keep this before the list is cleared: clear() can emit currentRowChanged, and the
    // mostraElemento() it runs ends by setting carregando_ to false. Set later, the height could
    // be taken for an edit.
    edAlturaBanda->setValue(b.altura);
    lstElementos->clear();
    for (const ElementoModelo& e : b.elementos)
        lstElementos->addItem(descricao(e));
    carregando_ = false;
    // Called directly as well, because clearing a list that had no current row emits no signal and
    // the boxes would stay enabled.
    mostraElemento();
    atualizaVisualizacao();
}

// Fills the property boxes from the selected element and enables those that suit its type: the
// text for "texto"; pipeline, field and format for "campo"; position and size for each type. With
// no selection they are all disabled and keep their last contents.
void DesignerRelatorio::mostraElemento()
{
    carregando_ = true;
    const ElementoModelo* e = elementoAtual();
    for (QWidget* w : std::initializer_list<QWidget*>{edX, edY, edLargura, edAltura, edTexto, cbPipeline, cbCampo, edFormato})
        w->setEnabled(e != nullptr);
    if (e) {
        edX->setValue(e->rect.x());
        edY->setValue(e->rect.y());
        edLargura->setValue(e->rect.width());
        edAltura->setValue(e->rect.height());
        edTexto->setText(e->texto);
        edTexto->setEnabled(e->tipo == QLatin1String("texto"));
        const bool campo = e->tipo == QLatin1String("campo");
        cbPipeline->setEnabled(campo);
        cbCampo->setEnabled(campo);
        edFormato->setEnabled(campo);
        cbPipeline->setCurrentText(e->pipeline);
        // Needed even though cbPipeline's signal does the same, since that signal stays silent
        // when the pipeline does not change. The list must be filled before the field is set,
        // because the refill works on the box's current text.
        atualizaCampos();
        cbCampo->setCurrentText(e->campo);
        edFormato->setText(e->formato);
    }
    carregando_ = false;
}

// Refills the field list for the chosen pipeline and puts back the text that was in the box, even
// if the new pipeline has no such field.
void DesignerRelatorio::atualizaCampos()
{
    // The earlier value is restored instead of plain false, because this also runs inside
    // mostraElemento(), which still has boxes to fill.
    const bool antes = carregando_;
    carregando_ = true;
    const QString atual = cbCampo->currentText();
    cbCampo->clear();
    cbCampo->addItems(pipelines_.value(cbPipeline->currentText()));
    cbCampo->setCurrentText(atual);
    carregando_ = antes;
}

// Writes the boxes back into the selected element. Text and field properties are written only for
// the type that owns them, because the disabled boxes may still hold values from an element shown
// before.
void DesignerRelatorio::editaElemento()
{
    if (carregando_)
        return;
    ElementoModelo* e = elementoAtual();
    if (!e)
        return;
    e->rect = QRectF(edX->value(), edY->value(), edLargura->value(), edAltura->value());
    if (e->tipo == QLatin1String("texto"))
        e->texto = edTexto->text();
    if (e->tipo == QLatin1String("campo")) {
        e->pipeline = cbPipeline->currentText();
        e->campo = cbCampo->currentText();
        e->formato = edFormato->text();
    }
    // Changes the caption in place; rebuilding the list here would drop the selection in the
    // middle of typing.
    if (QListWidgetItem* item = lstElementos->currentItem())
        item->setText(descricao(*e));
    alterado();
}

void DesignerRelatorio::alterado()
{
    modificado_ = true;
    atualizaVisualizacao();
}

void DesignerRelatorio::atualizaVisualizacao()
{
    // The page without data, each field shown by its name in brackets: where everything stands.
    ModeloRelatorio desenho = modelo_;
    // No data is passed to montaRelatorio() below, so the detail is first unbound from its
    // pipeline. This and the changes to the fields touch the copy, not modelo_.
    desenho.dados.clear();
    for (const QString& nome : ModeloRelatorio::nomesBandas())
        for (ElementoModelo& e : desenho.banda(nome).elementos)
            if (e.tipo == QLatin1String("campo")) {
                e.tipo = QStringLiteral("texto");
                e.texto = QLatin1Char('[') + e.campo + QLatin1Char(']');
            }
    const Document doc = montaRelatorio(desenho, {}).render();
    // A document without pages leaves the previous picture in place.
    if (doc.pageCount() > 0)
        lblVisualizacao->setPixmap(QPixmap::fromImage(renderImage(doc, 0, 60)));
}

// QDialog sends accept(), reject(), Esc and the window's close button through done(), so this one
// test covers each way out. Returning before the base call keeps the dialog open.
void DesignerRelatorio::done(int resultado)
{
    if (aoFechar && !aoFechar(*this))
        return;
    QDialog::done(resultado);
}

} // namespace trelm::report
