/*
 * Builds the settlement report of one purchase order and previews, prints or e-mails it. Openers
 * first put the batches under key 1 of TRELM.CLAUSULA_IN and set the order, company and flags on
 * the window. Each action then re-reads the advance strictly, copies the remaining options and
 * lets the company's layout decide which report is built. The free functions at the end are the
 * two entries: the order editor, which saves its pending edits first, and the settlement header,
 * which gets an e-mail-only window.
 */
#include "purchase_orders/U_OrdemCompraDetalheRelAdiantamento.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/reports/U_Preview.h"
#include "platform/format/Format.h"
#include "platform/report/Renderer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "purchase_orders/EmailAcerto.h"
#include "purchase_orders/RelatorioAcertoB.h"
#include "purchase_orders/RelatorioAcertoBlocos.h"
#include "purchase_orders/RomaneioArquivo.h"
#include "platform/report/MatrixPrinter.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "platform/ui/DataGrid.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace trelm {

using namespace purchase_orders;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

TF_OrdemCompraDetalheRelAdiantamento::TF_OrdemCompraDetalheRelAdiantamento(QWidget* parent)
    : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalheRelAdiantamento"));
    setWindowTitle(u("Relatório de Acerto"));
    resize(420, 300);
    auto* painel = new QWidget(Corpo);
    painel->setObjectName(QStringLiteral("PanelOpcoes"));
    auto* g = new QGridLayout(painel);
    // The base class may already have put a layout on Corpo; a second one cannot be installed over
    // it, so the panel joins the existing layout when there is one.
    if (Corpo->layout())
        Corpo->layout()->addWidget(painel);
    else
        (new QVBoxLayout(Corpo))->addWidget(painel);
    ckbInformaValorAdiantamento = new QCheckBox(u("Valor do Adiantamento"), painel);
    ckbInformaValorAdiantamento->setObjectName(QStringLiteral("ckbInformaValorAdiantamento"));
    edtValorAdiantamento = new QLineEdit(painel);
    edtValorAdiantamento->setObjectName(QStringLiteral("edtValorAdiantamento"));
    edtValorAdiantamento->setToolTip(u("Informe o Valor do Adiantamento"));
    ckbEnviarRomaneio = new QCheckBox(u("Enviar o Romaneio do Abate por e-mail"), painel);
    ckbEnviarRomaneio->setObjectName(QStringLiteral("ckbEnviarRomaneio"));
    ckbImprimirGraxaria = new QCheckBox(u("Imprimir Graxaria"), painel);
    ckbImprimirGraxaria->setObjectName(QStringLiteral("ckbImprimirGraxaria"));
    ckbImprimirContasBancarias = new QCheckBox(u("Imprimir Contas Bancárias do Pecuarista no Cabeçalho"), painel);
    ckbImprimirContasBancarias->setObjectName(QStringLiteral("ckbImprimirContasBancarias"));
    g->addWidget(ckbInformaValorAdiantamento, 0, 0);
    g->addWidget(edtValorAdiantamento, 0, 1);
    g->addWidget(ckbEnviarRomaneio, 1, 0, 1, 2);
    g->addWidget(ckbImprimirGraxaria, 2, 0, 1, 2);
    g->addWidget(ckbImprimirContasBancarias, 3, 0, 1, 2);
    g->setRowStretch(4, 1);
    B_Envia->show();
    connect(ckbInformaValorAdiantamento, &QCheckBox::clicked, this, ui::guarded([this] { ckbInformaValorAdiantamentoClick(); }));
    connect(edtValorAdiantamento, &QLineEdit::textChanged, this, ui::guarded([this] { edtValorAdiantamentoChange(); }));
    connect(B_Envia, &QToolButton::clicked, this, ui::guarded([this] { B_EnviaClick(); }));
    // Preview and print come in through the base class's hooks and share one method; e-mail has
    // its own button and handler.
    EventoVisualizaFilho = [this] { B_VisualizaAcao(true); };
    EventoImprimeFilho = [this] { B_VisualizaAcao(false); };
}

void TF_OrdemCompraDetalheRelAdiantamento::FormShow()
{
    TF_Print_Form5::FormShow();
    ckbInformaValorAdiantamento->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to bring the field's
    // read-only state, its colour and vINFORMA_ADTO in line with the box.
    ckbInformaValorAdiantamentoClick();
    ckbImprimirGraxaria->setChecked(false);
    // The suggested advance is looked up by order, so vORDEM_COMPRA must be set before the window
    // is shown. It is written in Brazilian form, 1500.5 as "1.500,50", which is the form the
    // strict reading accepts, and the text change also updates vVALOR_ADIANTAMENTO.
    edtValorAdiantamento->setText(
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(AdiantamentoAcertos(qlonglong(vORDEM_COMPRA)), 'f', 2));
    nomeArquivoRomaneio.clear();
    nomeArquivoRomaneioLotes.clear();
}

void TF_OrdemCompraDetalheRelAdiantamento::ckbInformaValorAdiantamentoClick()
{
    const bool informa = ckbInformaValorAdiantamento->isChecked();
    // Unticking overwrites the amount, and through textChanged vVALOR_ADIANTAMENTO becomes 0 as
    // well. Ticking again only unlocks the field; the earlier amount does not come back.
    if (!informa)
        edtValorAdiantamento->setText(QStringLiteral("0,00"));
    edtValorAdiantamento->setReadOnly(!informa);
    QPalette cores = edtValorAdiantamento->palette();
    // A read-only line edit keeps its normal background, so the button colour is set to show that
    // it is locked.
    cores.setColor(QPalette::Base, palette().color(informa ? QPalette::Base : QPalette::Button));
    edtValorAdiantamento->setPalette(cores);
    vINFORMA_ADTO = informa ? 1 : 0;
}

void TF_OrdemCompraDetalheRelAdiantamento::edtValorAdiantamentoChange()
{
    // Followed as the user types (a text on its way to "1.500,50" may not read yet); the
    // report reads it strictly before it runs.
    vVALOR_ADIANTAMENTO = format::tryToAmount(edtValorAdiantamento->text()).value_or(0);
}

void TF_OrdemCompraDetalheRelAdiantamento::LeValorAdiantamento()
{
    // Throws on bad input, so callers run it before building anything; the stored amount changes
    // only after both checks have passed.
    const QString texto = edtValorAdiantamento->text();
    const double valor = format::toAmount(texto, u("Valor do Adiantamento"));
    // The advance is deducted from what the rancher is paid: a third decimal would be a fraction
    // of a cent nobody paid, a negative advance would raise the net he is shown.
    static const QRegularExpression centavos(QStringLiteral(R"(^\s*\+?[\d.]*(?:,\d{0,2})?\s*$)"));
    // The pattern looks at the text because the number no longer shows how many decimals were
    // typed. "1.500,50" and "1500" pass; "10,505" fails on its third decimal and "-10,00" on its
    // sign.
    if (!centavos.match(texto).hasMatch() || valor < 0)
        throw format::FormatError((u("Valor do Adiantamento: '") + texto.trimmed() +
                                   u("' não é um valor numérico válido. Informe um valor não negativo com até duas "
                                     "casas decimais, como em 1.500,50."))
                                      .toStdString());
    vVALOR_ADIANTAMENTO = valor;
}

// Takes a snapshot of the window for the report builders. The advance and the graxaria flag come
// from fields, not from the controls, so the action methods must refresh them first; the bank
// accounts box is read directly.
OpcoesAcerto TF_OrdemCompraDetalheRelAdiantamento::opcoes() const
{
    OpcoesAcerto o;
    o.ordem = qlonglong(vORDEM_COMPRA);
    o.filtraLote = vFILTRA_LOTE_ABATE == 1;
    o.informaAdto = vINFORMA_ADTO == 1;
    o.valorAdiantamento = vVALOR_ADIANTAMENTO;
    o.graxaria = vIMPRIME_GRAXARIA == 1;
    o.contasCabecalho = ckbImprimirContasBancarias->isChecked();
    o.reciboUnico = vIMPRIME_RECIBO_UNICO == 1;
    return o;
}

std::optional<report::BandReport> TF_OrdemCompraDetalheRelAdiantamento::AbreDadosAcerto()
{
    db::Params p;
    // The layout belongs to the order's company, found through the order itself and not through
    // VCOD_EMPRESA.
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), vORDEM_COMPRA, db::FieldType::Float);
    const db::Result r = Database1().execute(
        u("SELECT UPPER(TRIM(P.LAYOUT_ACERTO)) FROM TRELM_PEC.ORDEM_COMPRA_GADO O\n"
          "  JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
          " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        p, QStringLiteral("Q_Parametros"));
    // An order or parameter row that is not found gives an empty layout, which ends in the warning
    // below unless the order has a contract.
    const QString layout = r.rowCount() ? r.value(0, 0).toString() : QString();
    // The contract test comes first, so such an order gets the contract report whatever the layout
    // is; the layout then only decides the C variant.
    if (vPOSSUI_CONTRATO)
        return RelatorioB(DadosRelatorioB(opcoes(), layout.startsWith(QLatin1Char('C')), true), LogotipoEmpresa());
    // B and C are matched by their first letter, so a value such as "C2" counts as C, while A must
    // match exactly. The SQL has already trimmed and upper-cased the value.
    if (layout.startsWith(QLatin1Char('B')) || layout.startsWith(QLatin1Char('C')))
        return RelatorioB(DadosRelatorioB(opcoes(), layout.startsWith(QLatin1Char('C'))), LogotipoEmpresa());
    if (layout != QLatin1String("A")) {
        ui::warning(u("Leiaute do relatório de acerto não configurado para a empresa (LAYOUT_ACERTO: ") + layout +
                    QStringLiteral(")."));
        return std::nullopt;
    }
    return RelatorioA(DadosRelatorioA(opcoes()), LogotipoEmpresa());
}

void TF_OrdemCompraDetalheRelAdiantamento::B_VisualizaAcao(bool visualizar)
{
    // Must come before AbreDadosAcerto: while typing, an unreadable amount is held as 0, and the
    // report would be built with that 0 instead of being refused.
    LeValorAdiantamento();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->isChecked() ? 1 : 0;
    const std::optional<report::BandReport> relatorio = AbreDadosAcerto();
    // The user has already seen the layout warning, so there is nothing more to tell.
    if (!relatorio)
        return;
    if (visualizar) {
        Preview(this, *relatorio);
        return;
    }
    // The report is rendered only after the print dialog is accepted; cancelling it leaves the
    // printer untouched.
    if (ExecutaDialogoImpressao())
        report::printDocument(relatorio->render(), Printer());
}

void TF_OrdemCompraDetalheRelAdiantamento::B_EnviaClick()
{
    LeValorAdiantamento();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->isChecked() ? 1 : 0;
    const qlonglong ordem = qlonglong(vORDEM_COMPRA);
    // The callback receives a folder, writes the attachments there and returns their names without
    // the path. The options are read when it runs, not when the button is clicked, except for the
    // order number, which is captured.
    EnviarEmailAcerto(ordem, [this, ordem](const QString& pasta) {
        const std::optional<report::BandReport> relatorio = AbreDadosAcerto();
        // Throws instead of returning an empty list, so that a report that could not be built is
        // not taken for a finished set of attachments.
        if (!relatorio)
            throw std::runtime_error(u("leiaute do relatório de acerto não configurado").toStdString());
        report::writePdf(relatorio->render(), QDir(pasta).filePath(NomeArquivoAcerto(ordem)));
        QStringList arquivos{NomeArquivoAcerto(ordem)};
        if (ckbEnviarRomaneio->isChecked()) {
            report::MatrixPrinter RDprint1;
            const QStringList romaneios = AnexaRomaneiosAcerto(RDprint1, pasta, ordem, VCOD_EMPRESA.toDouble());
            nomeArquivoRomaneio.clear();
            // A single file under the order's own name is remembered as the order's weighing
            // report. In the other cases, such as one file per batch, only the last name is kept,
            // though all of them are attached.
            if (romaneios.size() == 1 && romaneios.front() == NomeArquivoRomaneioAcerto(ordem))
                nomeArquivoRomaneio = romaneios.front();
            else if (!romaneios.isEmpty())
                nomeArquivoRomaneioLotes = romaneios.last();
            arquivos << romaneios;
        }
        return arquivos;
    }, vFILTRA_LOTE_ABATE == 1);
}

void TF_OrdemCompraDetalheRelAdiantamento::ModoEmail()
{
    // With the filter off, opcoes() passes filtraLote as false, and the e-mail call gets false as
    // its last argument.
    vFILTRA_LOTE_ABATE = 0;
    vINFORMA_ADTO = 0;
    vIMPRIME_RECIBO_UNICO = 0;
    B_Imprime->hide();
    B_Visualiza->hide();
    ckbInformaValorAdiantamento->hide();
    edtValorAdiantamento->hide();
    // The box moves from row 1 to row 0, the place of the hidden advance controls. This relies on
    // the constructor having put it in a grid layout on its parent panel.
    auto* g = qobject_cast<QGridLayout*>(ckbEnviarRomaneio->parentWidget()->layout());
    g->removeWidget(ckbEnviarRomaneio);
    g->addWidget(ckbEnviarRomaneio, 0, 0, 1, 2);
}

namespace purchase_orders {

void MostraRelatorioAcerto(QWidget* dono, const QVariant& ordem, const QVariant& empresa, bool possuiContrato,
                           bool reciboUnico)
{
    // Owned here although it has a parent, so the window is freed as soon as the modal call ends
    // instead of staying with the editor until that closes.
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> janela(new TF_OrdemCompraDetalheRelAdiantamento(dono));
    janela->vORDEM_COMPRA = ordem.toDouble();
    janela->VCOD_EMPRESA = empresa;
    // The batches under key 1 restrict the report, so SelecionaLotesAcerto has to run before this
    // function.
    janela->vFILTRA_LOTE_ABATE = 1;
    janela->vPOSSUI_CONTRATO = possuiContrato;
    janela->vIMPRIME_RECIBO_UNICO = reciboUnico ? 1 : 0;
    ui::showModal(*janela);
}

void SelecionaLotesAcerto(const QVariantList& lotes)
{
    // Key 1 is emptied first, so batches from an earlier report do not mix in; an empty list
    // therefore leaves the key empty.
    LimpaClausulaIn(1);
    for (const QVariant& lote : lotes) {
        db::Params p;
        p.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
        // A batch settled with others brings them along.
        const db::Result r = Database1().execute(
            u("SELECT AL2.ID_LOTE_ABATE FROM TRELM_PEC.ACERTO_LOTE AL\n"
              "  JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO\n"
              "  JOIN TRELM_PEC.ACERTO_LOTE AL2 ON AL2.ID_ACERTO = A.ID_ACERTO\n"
              " WHERE AL.ID_LOTE_ABATE = :ID_LOTE_ABATE AND NVL(A.SITUACAO_ACERTO, ' ') <> 'C'\n"
              " ORDER BY AL2.ID_LOTE_ABATE"),
            p, QStringLiteral("Q_AcertoLote"));
        // A batch without a live settlement finds no rows and is entered alone. With rows, the
        // self-join already returns the batch too: if 10 and 11 were settled together, choosing 10
        // enters both. NVL in the query keeps settlements whose status is null, which a plain
        // comparison with 'C' would drop.
        if (!r.rowCount())
            InsereClausulaIn(1, lote);
        for (int i = 0; i < r.rowCount(); ++i)
            InsereClausulaIn(1, r.value(i, 0));
    }
}

void ImprimirAcerto(TF_OrdemCompraDetalhe& editor, bool reciboUnico)
{
    // Pending edits of prices and batches are written first, because the settlement queries read
    // the database and would not see what is still held in the editor.
    for (dataset::Query* q : {editor.Q_LoteAbatePreco, editor.Q_LoteAbate}) {
        if (!q->isActive())
            continue;
        // An open edit has to be posted before updatesPending is asked, so that the row being
        // typed counts among the changes to apply.
        if (q->state() == dataset::State::Edit || q->state() == dataset::State::Insert)
            q->post();
        if (q->updatesPending()) {
            q->applyUpdates();
            q->commitUpdates();
        }
    }
    dataset::Query& lotes = *editor.Q_LoteAbate;
    QVariantList escolhidos;
    // A view without a model has no selection model; that is treated as no row selected.
    const QModelIndexList selecionadas =
        editor.DBGridLotes->view()->selectionModel() ? editor.DBGridLotes->view()->selectionModel()->selectedRows()
                                                     : QModelIndexList();
    // Without the single receipt the grid selection is ignored and the query's current row
    // decides. An empty query gives no batch.
    if (!reciboUnico) {
        if (lotes.isActive() && !lotes.isEmpty())
            escolhidos << lotes.fieldByName(QStringLiteral("ID_LOTE_ABATE")).value();
    } else if (selecionadas.size() < 2) {
        // One selected row is not taken as a choice: with 5 batches and 1 row selected all 5 go
        // in, with 2 selected only those 2.
        for (int i = 0; lotes.isActive() && i < lotes.recordCount(); ++i)
            escolhidos << lotes.valueAt(i, QStringLiteral("ID_LOTE_ABATE"));
    } else {
        // The view's row number is used directly as the record index, so the grid must show the
        // records in the query's own order.
        for (const QModelIndex& linha : selecionadas)
            escolhidos << lotes.valueAt(linha.row(), QStringLiteral("ID_LOTE_ABATE"));
    }
    SelecionaLotesAcerto(escolhidos);
    const dataset::Query& ordem = *editor.lista().MainTable;
    MostraRelatorioAcerto(&editor, ordem.fieldByName(u("Número Ordem Compra")).value(), ordem.fieldByName(QStringLiteral("Empresa")).value(),
                          ordem.fieldByName(QStringLiteral("ID_CONTRATO_MP")).asFloat() > 0, reciboUnico);
}

void LigaImprimirAcerto(TF_OrdemCompraDetalhe& editor)
{
    // The editor is also the connection's context object, so the captured reference is not used
    // after the editor is destroyed. The receipt box is read at each click.
    QObject::connect(editor.btnImprimirAcerto, &QToolButton::clicked, &editor, ui::guarded([&editor] {
                         ImprimirAcerto(editor, editor.ckbImprimirReciboUnico->isChecked());
                     }));
}

QDialog* RelatorioAcertoEmail(QWidget* dono, const QVariant& ordem, const QVariant& empresa)
{
    // From the settlement header the e-mail covers every batch of the order.
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    const db::Result r = Database1().execute(u("SELECT ID_LOTE_ABATE FROM TRELM_PEC.LOTE_ABATE\n"
                                               " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY ID_LOTE_ABATE"),
                                             p, QStringLiteral("Q_LotesOrdem"));
    // Replaces the contents of key 1 even when the order has no batches, so nothing from an
    // earlier selection remains. Unlike the editor's entry, batches settled together are not
    // looked up.
    LimpaClausulaIn(1);
    for (int i = 0; i < r.rowCount(); ++i)
        InsereClausulaIn(1, r.value(i, 0));
    const db::Result contrato = Database1().execute(
        u("SELECT NVL(ID_CONTRATO_MP, 0) FROM TRELM_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        p, QStringLiteral("Q_ContratoOrdem"));
    auto* janela = new TF_OrdemCompraDetalheRelAdiantamento(dono);
    janela->vORDEM_COMPRA = ordem.toDouble();
    janela->VCOD_EMPRESA = empresa;
    // A missing order row counts as no contract; the row count is tested first so that the value
    // is not read from an empty result.
    janela->vPOSSUI_CONTRATO = contrato.rowCount() && contrato.value(0, 0).toDouble() > 0;
    janela->ModoEmail();
    // Returned without being shown: the caller opens it, and the parent, if given, deletes it at
    // the latest.
    return janela;
}

} // namespace purchase_orders

} // namespace trelm
