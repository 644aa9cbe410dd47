/*
 * Asks for the justification and motive of cancelling the invoices in janela_.Q_NFeSelecionada and
 * hands the answers back through dadosCancelamento. FormShow loads the invoices with reader items
 * into linhas_ and arranges the panels: a single such invoice is handled in the edit fields,
 * several in the grid. Giving up the sale goes with a physical reception, invoicing again goes
 * with a destination order, to which the shipment is moved through callbacks of Janelas_Edoc.
 * Those transfers are undone when the order or motive changes, or on closing without confirming.
 * The handlers work on linhas_, and mostraLinhas redraws the grid from it.
 */
#include "edoc/U_eDocCancelamento.h"

#include "edoc/CancelamentoEdoc.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/U_eDoc.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Hands back two things: the frame, and through linha the horizontal layout where the caller puts
// its controls. The incoming value of linha is overwritten, so the constructor can pass the same
// variable for one panel after another. Frame, label and layouts end up owned by pai through Qt
// parenting.
QFrame* painel(QWidget* pai, const QString& titulo, QHBoxLayout*& linha)
{
    auto* f = new QFrame(pai);
    f->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(f);
    v->addWidget(new QLabel(titulo, f));
    linha = new QHBoxLayout;
    v->addLayout(linha);
    return f;
}

// Blank or unreadable text gives 0, which the rest of the form takes as "nothing informed". For
// example " 123 " gives 123, while "12a" gives 0 and not 12.
double numero(const QLineEdit* e)
{
    bool ok = false;
    const double n = e->text().trimmed().toDouble(&ok);
    return ok ? n : 0;
}

// The receptions that may stand for a cancelled invoice: normal ones, closed, of the company, of
// the invoice, whose order ships items by barcode reader, and with items of their own. The check
// of a typed reception and the pick list both read it, so the list offers only what the check takes.
#define CONDICAO_RECEPCAO \
    " R.TIPO_RECEPCAO = 'N' AND R.DATA_ENCERRAMENTO IS NOT NULL AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n" \
    "   AND R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n" \
    "   AND EXISTS (SELECT 1 FROM TRELM_MAT.NOTA_SAIDA NS\n" \
    "                 JOIN TRELM_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n" \
    "                WHERE NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND I.MODO_EMBARQUE = 'L')\n" \
    "   AND EXISTS (SELECT 1 FROM TRELM_VEN.ITEM_RECEPCAO_PRODUTO IR\n" \
    "                WHERE IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)"

// The shared condition is a macro and not a constant because only string literals can be joined
// side by side by the compiler. It starts with a space, so it can follow AND or WHERE directly.
const char* kSqlRecepcao =
    "SELECT COUNT(*) FROM TRELM_VEN.RECEPCAO_PRODUTO R\n"
    " WHERE R.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO AND" CONDICAO_RECEPCAO;

// Needs no reception number, only the company and the invoice. The newest closing date comes
// first, and the reception number breaks ties between equal dates.
const char* kSqlEscolheRecepcao =
    "SELECT R.ID_RECEPCAO_PRODUTO \"Nº Recepção Física\", R.DATA_ENCERRAMENTO \"Data Recepção\"\n"
    "  FROM TRELM_VEN.RECEPCAO_PRODUTO R\n"
    " WHERE" CONDICAO_RECEPCAO "\n"
    " ORDER BY R.DATA_ENCERRAMENTO DESC, R.ID_RECEPCAO_PRODUTO DESC";

// Being an aggregate without GROUP BY, it returns one row even when no order matches; TOTAL is
// then 0 and NVL turns the other columns into 0. TOTAL is also 0 for an order outside situation
// 'A' or without a ROMANEIO row, because of the inner join. EXPEDIDO_PEDIDO counts lots of the
// other orders on the same romaneio, EXPEDIDO_PEDIDO_ATUAL the lots of the order itself.
// estadoPedido reads the columns by position, so their order must stay.
const char* kSqlPedido =
    "SELECT COUNT(*) TOTAL, NVL(MAX(R.EXPEDIDO), 0) EXPEDIDO,\n"
    "       NVL(MAX((SELECT COUNT(*) FROM TRELM_VEN.PEDIDO O\n"
    "                  JOIN TRELM_VEN.ITEM_PEDIDO IO ON IO.SEQUENCIAL_PEDIDO = O.SEQUENCIAL_PEDIDO\n"
    "                  JOIN TRELM_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = IO.SEQUENCIAL_ITEM_PEDIDO\n"
    "                 WHERE O.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
    "                   AND O.SEQUENCIAL_PEDIDO <> P.SEQUENCIAL_PEDIDO)), 0) EXPEDIDO_PEDIDO,\n"
    "       NVL(MAX((SELECT COUNT(*) FROM TRELM_VEN.ITEM_PEDIDO IA\n"
    "                  JOIN TRELM_VEN.ITEM_PEDIDO_LOTE LA ON LA.SEQUENCIAL_ITEM_PEDIDO = IA.SEQUENCIAL_ITEM_PEDIDO\n"
    "                 WHERE IA.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0) EXPEDIDO_PEDIDO_ATUAL\n"
    "  FROM TRELM_VEN.PEDIDO P\n"
    "  JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.SITUACAO = 'A'\n"
    "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Counts the order's items whose product appears in GRUPO_PRODUTO on either side, as the product
// of the group or as the one replaced. EXISTS keeps an item at one count even when several group
// rows match it.
const char* kSqlGrupoProduto =
    "SELECT COUNT(*) FROM TRELM_VEN.ITEM_PEDIDO I\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    "   AND EXISTS (SELECT 1 FROM TRELM_VEN.GRUPO_PRODUTO G\n"
    "                WHERE G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "                   OR G.PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO)";

// Gives one row per item, with 1 when either the product or its material is flagged as
// composition. The LEFT JOIN keeps items whose material has no COMPOSICAO_VIRTUAL row; NVL then
// counts that side as 0.
const char* kSqlComposicao =
    "SELECT CASE WHEN NVL(PR.ROMANEIO_COMPOSICAO, 0) = 1 OR NVL(CV.COMPOSICAO_VIRTUAL, 0) = 1 THEN 1 ELSE 0 END COMPOSICAO\n"
    "  FROM TRELM_VEN.ITEM_PEDIDO I\n"
    "  JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN TRELM_MAT.COMPOSICAO_VIRTUAL CV ON CV.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";

// Read by column position in two places: configurarPaineis takes columns 0 and 1, B_OKClick takes
// column 2. A new column belongs at the end. NVL makes an unset parameter count as switched off.
const char* kSqlParametros =
    "SELECT NVL(EXIGE_RECEPCAO_CANCELAMENTO, 0) EXIGE, NVL(REALIZA_RECEPCAO_AUTO, 0) AUTO, NVL(UTILIZA_NFE, 0) NFE\n"
    "  FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

} // namespace

// Builds every control once and connects the handlers; what is visible or enabled is decided
// later, from FormShow. Handlers are wrapped in ui::guarded, so a new connection should follow the
// same pattern.
TF_eDocCancelamento::TF_eDocCancelamento(TF_eDoc& janela, QWidget* parent)
    : TF_Single_Form5(parent), janela_(janela)
{
    setObjectName(QStringLiteral("F_eDocCancelamento"));
    setWindowTitle(QStringLiteral("Cancelamento"));
    B_OK = NovoBotao(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Confirma os dados"),
                     [this] { B_OKClick(); });
    B_Sair->setToolTip(QStringLiteral("Fecha a tela"));

    auto* v = new QVBoxLayout(Corpo);
    v->addWidget(new QLabel(QStringLiteral("Justificativa"), Corpo));
    MemoJustificativaCancelamento = new QPlainTextEdit(Corpo);
    MemoJustificativaCancelamento->setObjectName(QStringLiteral("MemoJustificativaCancelamento"));
    v->addWidget(MemoJustificativaCancelamento);

    // Receives the inner layout of each panel in turn. Controls must be added to it before the
    // next call of painel, which makes it point to another panel.
    QHBoxLayout* linha = nullptr;
    pnlMotivo = painel(Corpo, QStringLiteral("Motivo"), linha);
    rbDesistencia = new QRadioButton(QStringLiteral("Desistência da Venda"), pnlMotivo);
    rbNovoFaturamento = new QRadioButton(QStringLiteral("Novo Faturamento"), pnlMotivo);
    rbDesistencia->setChecked(true);
    linha->addWidget(rbDesistencia);
    linha->addWidget(rbNovoFaturamento);
    v->addWidget(pnlMotivo);

    pnlRecepcaoFisica = painel(Corpo, QStringLiteral("Recepção Física"), linha);
    edtRecepcaoFisica = new QLineEdit(pnlRecepcaoFisica);
    edtRecepcaoFisica->setObjectName(QStringLiteral("edtRecepcaoFisica"));
    sbRecepcaoFisica = new QPushButton(QStringLiteral("..."), pnlRecepcaoFisica);
    linha->addWidget(edtRecepcaoFisica);
    linha->addWidget(sbRecepcaoFisica);
    v->addWidget(pnlRecepcaoFisica);

    pnlPedidoDestino = painel(Corpo, QStringLiteral("Pedido Destino"), linha);
    edtPedidoDestino = new QLineEdit(pnlPedidoDestino);
    edtPedidoDestino->setObjectName(QStringLiteral("edtPedidoDestino"));
    sbPedidoDestino = new QPushButton(QStringLiteral("..."), pnlPedidoDestino);
    btnTransferirExpedicao = new QPushButton(QStringLiteral("Transferir Expedição"), pnlPedidoDestino);
    btnTransferirExpedicao->setToolTip(QStringLiteral("Transferir Expedição do Pedido Origem para o Pedido Destino"));
    linha->addWidget(edtPedidoDestino);
    linha->addWidget(sbPedidoDestino);
    linha->addWidget(btnTransferirExpedicao);
    v->addWidget(pnlPedidoDestino);

    chkTransferencia = new QCheckBox(QStringLiteral("Realizou Transferência dos Produtos Expedidos"), Corpo);
    // The user can't tick this box. It is set by the result of a transfer and cleared when the
    // transfer is undone, and B_OKClick relies on it to know whether the shipment was completely
    // moved.
    chkTransferencia->setEnabled(false);
    v->addWidget(chkTransferencia);

    gbDocumentos = new QGroupBox(QStringLiteral(" Documentos com Leitor "), Corpo);
    auto* g = new QVBoxLayout(gbDocumentos);
    // The column numbers are used as plain indexes in the whole form: 0 document, 1 reception, 2
    // destination order, 3 transfer state. Moving a column means changing mostraLinhas,
    // gridDocumentosCellChanged, configurarMotivo, configurarTransferencia and the callers of
    // poeNaLinha.
    gridDocumentos = new QTableWidget(0, 4, gbDocumentos);
    gridDocumentos->setObjectName(QStringLiteral("gridDocumentos"));
    gridDocumentos->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Recepção Física"),
                                               QStringLiteral("Pedido Destino"), QStringLiteral("Transferência Expedição")});
    gridDocumentos->verticalHeader()->setVisible(false);
    g->addWidget(gridDocumentos);
    btnTransferirLinha = new QPushButton(QStringLiteral("Transferência Expedição"), gbDocumentos);
    btnTransferirLinha->setToolTip(QStringLiteral("Transferir Expedição do Pedido Origem para o Pedido Destino"));
    auto* botoesLinha = new QHBoxLayout;
    btnRecepcaoLinha = new QPushButton(QStringLiteral("Recepção Física"), gbDocumentos);
    btnRecepcaoLinha->setObjectName(QStringLiteral("btnRecepcaoLinha"));
    btnPedidoLinha = new QPushButton(QStringLiteral("Pedido Destino"), gbDocumentos);
    btnPedidoLinha->setObjectName(QStringLiteral("btnPedidoLinha"));
    botoesLinha->addWidget(btnRecepcaoLinha);
    botoesLinha->addWidget(btnPedidoLinha);
    botoesLinha->addWidget(btnTransferirLinha);
    botoesLinha->addStretch();
    g->addLayout(botoesLinha);
    gbDocumentos->setVisible(false);
    v->addWidget(gbDocumentos);
    // Qt emits cellChanged for changes made by code as well as for typing. That lets poeNaLinha
    // reuse this handler, and it is also why mostraLinhas has to raise preenchendo_ while it fills
    // the cells.
    connect(gridDocumentos, &QTableWidget::cellChanged, this,
            ui::guarded([this](int linha, int coluna) { gridDocumentosCellChanged(linha, coluna); }));
    connect(btnTransferirLinha, &QPushButton::clicked, this, ui::guarded([this] { btnTransferirLinhaClick(); }));
    connect(btnRecepcaoLinha, &QPushButton::clicked, this, ui::guarded([this] { btnRecepcaoLinhaClick(); }));
    connect(btnPedidoLinha, &QPushButton::clicked, this, ui::guarded([this] { btnPedidoLinhaClick(); }));
    // Moving to another invoice of the grid checks that invoice's reception.
    connect(gridDocumentos, &QTableWidget::currentCellChanged, this, ui::guarded([this](int linha, int, int anterior, int) {
                // Skips changes caused by redrawing or by gridDocumentosCellChanged, moves inside
                // the same row, and the state with no current row. Receptions matter only when the
                // sale is given up, so the other motive skips the check too.
                if (preenchendo_ || mudandoLinha_ || linha == anterior || linha < 0 || !rbDesistencia->isChecked())
                    return;
                ValidarRecepcaoFisica();
            }));

    connect(rbDesistencia, &QRadioButton::clicked, this, ui::guarded([this] { rbDesistenciaClick(); }));
    connect(rbNovoFaturamento, &QRadioButton::clicked, this, ui::guarded([this] { rbNovoFaturamentoClick(); }));
    connect(btnTransferirExpedicao, &QPushButton::clicked, this, ui::guarded([this] { btnTransferirExpedicaoClick(); }));
    connect(sbRecepcaoFisica, &QPushButton::clicked, this, ui::guarded([this] { sbRecepcaoFisicaClick(); }));
    connect(sbPedidoDestino, &QPushButton::clicked, this, ui::guarded([this] { sbPedidoDestinoClick(); }));
    // Both fields pass their key presses through eventFilter, where F3 opens the pick list.
    edtRecepcaoFisica->installEventFilter(this);
    edtPedidoDestino->installEventFilter(this);
    // A reception that is not closed keeps the user in the field.
    DefineOnExit(edtRecepcaoFisica, [this](QWidget*) {
        if (!ValidarRecepcaoFisica())
            platform::silentAbort();
    });
    // Unlike the reception, a refused destination does not abort the exit; edtPedidoDestinoExit
    // itself decides whether to keep, clear or restore the number.
    DefineOnExit(edtPedidoDestino, [this](QWidget*) { edtPedidoDestinoExit(); });
    resize(520, 420);
}

// Picks the invoice that stands for the selection when a single one is needed: the first with
// reader items, otherwise the first row. With QTD_ITENS_LEITOR of 0, 2 and 5 it takes the second
// row. When the query is missing, closed or empty, it returns a default Documento. Rows are read
// by index through valueAt, without a call to setRecNo.
TF_eDocCancelamento::Documento TF_eDocCancelamento::documento() const
{
    Documento d;
    dataset::Query* q = janela_.Q_NFeSelecionada;
    if (!q || !q->isActive())
        return d;
    int escolhida = -1;
    for (int i = 0; i < q->recordCount(); ++i)
        if (q->valueAt(i, QStringLiteral("QTD_ITENS_LEITOR")).toDouble() > 0) {
            escolhida = i;
            break;
        }
    if (escolhida < 0 && q->recordCount())
        escolhida = 0;
    if (escolhida < 0)
        return d;
    d.numero = q->valueAt(escolhida, QStringLiteral("NUMERO_DOCUMENTO")).toDouble();
    d.sequencialNota = q->valueAt(escolhida, QStringLiteral("SEQUENCIAL_NOTA")).toDouble();
    d.codigoEmpresa = q->valueAt(escolhida, QStringLiteral("CODIGO_EMPRESA")).toDouble();
    d.sequencialPedido = q->valueAt(escolhida, QStringLiteral("SEQUENCIAL_PEDIDO")).toDouble();
    return d;
}

// Prepares the form for the current selection. The order counts: the totals and linhas_ come
// first, then configurarPaineis reads the parameters, configurarMotivo uses both, and
// configurarTransferencia looks at which panels the previous two left visible.
void TF_eDocCancelamento::FormShow()
{
    TF_Single_Form5::FormShow();
    edtRecepcaoFisica->clear();
    edtPedidoDestino->clear();
    chkTransferencia->setChecked(false);
    dataset::Query* q = janela_.Q_NFeSelecionada;
    vExistePedidoItensLeitor = false;
    vQtdNfeSelecComLeitor = 0;
    linhas_.clear();
    // Nothing stored on an invoice from an earlier cancellation goes with this one.
    if (q && q->isActive())
        for (int i = 0; i < q->recordCount(); ++i) {
            // Each row has to be made current and put in edit state before its fields can be
            // cleared, hence setRecNo, edit and post for each one.
            q->setRecNo(i);
            q->edit();
            q->fieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).clear();
            q->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")).clear();
            q->post();
        }
    // Only the invoices with reader items take part in the documents' lines.
    if (q && q->isActive())
        for (int i = 0; i < q->recordCount(); ++i)
            if (q->valueAt(i, QStringLiteral("QTD_ITENS_LEITOR")).toDouble() > 0) {
                vExistePedidoItensLeitor = true;
                ++vQtdNfeSelecComLeitor;
                LinhaDocumento l;
                // The invoice's data is copied into the line, so the grid handlers work without
                // the query's position. idNota is kept as well because B_OKClick uses it to find
                // the row again when it writes the answers back.
                l.doc.numero = q->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toDouble();
                l.doc.sequencialNota = q->valueAt(i, QStringLiteral("SEQUENCIAL_NOTA")).toDouble();
                l.doc.codigoEmpresa = q->valueAt(i, QStringLiteral("CODIGO_EMPRESA")).toDouble();
                l.doc.sequencialPedido = q->valueAt(i, QStringLiteral("SEQUENCIAL_PEDIDO")).toDouble();
                l.idNota = q->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble();
                linhas_.push_back(l);
            }
    mostraLinhas();
    configurarPaineis();
    configurarMotivo();
    configurarTransferencia();
    MemoJustificativaCancelamento->setFocus();
}

// Loads the company's parameters and the flags that the other methods rely on, then shows the
// panels that suit the number of invoices with reader items. One invoice gets the edit panels, two
// or more get the grid. What is set here is a starting point: configurarMotivo runs next in
// FormShow and may change the visibility according to the chosen motive.
void TF_eDocCancelamento::configurarPaineis()
{
    vNotaFaturamento = janela_.abaMostrando(janela_.TabSheetRomaneio);
    const Documento d = documento();
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), d.codigoEmpresa, db::FieldType::Float);
    const db::Result r = Database1().execute(QString::fromUtf8(kSqlParametros), p);
    // A company without a parameters row leaves both flags false, so no reception is demanded.
    vExigeRecepcaoFisicaDesistencia = r.rowCount() && r.value(0, 0).toInt() == 1;
    vRecepcaoAutomatica = r.rowCount() && r.value(0, 1).toInt() == 1;
    const bool umComLeitor = vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
    pnlRecepcaoFisica->setVisible(vExigeRecepcaoFisicaDesistencia && umComLeitor);
    pnlPedidoDestino->setVisible(umComLeitor);
    pnlMotivo->setVisible(vExistePedidoItensLeitor);
    vVariosDocumentosComLeitor = vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1;
    gbDocumentos->setVisible(vVariosDocumentosComLeitor);
    // Outside the romaneio tab there is neither motive nor reception nor destination to ask for,
    // so only the justification remains. configurarMotivo and desfazerTransferencias test the same
    // flag and leave early.
    if (!vNotaFaturamento) {
        gbDocumentos->setVisible(false);
        pnlMotivo->setVisible(false);
        pnlRecepcaoFisica->setVisible(false);
        pnlPedidoDestino->setVisible(false);
        vVariosDocumentosComLeitor = false;
    }
}

// Adapts the fields to the chosen motive. All four controls are switched off first and only those
// that apply are switched on again, so the early returns leave nothing enabled by mistake.
void TF_eDocCancelamento::configurarMotivo()
{
    edtRecepcaoFisica->setEnabled(false);
    sbRecepcaoFisica->setEnabled(false);
    edtPedidoDestino->setEnabled(false);
    sbPedidoDestino->setEnabled(false);
    if (!vNotaFaturamento || !vExistePedidoItensLeitor)
        return;
    if (vQtdNfeSelecComLeitor > 1) {
        const bool desistencia = rbDesistencia->isChecked();
        // Giving up the sale needs the grid only if receptions are demanded or made automatically;
        // a new invoicing needs it whenever that motive is chosen, since each invoice requires its
        // own destination. With two invoices and both parameters at 0, the grid is hidden for the
        // first motive and shown for the second.
        const bool grade = desistencia ? (vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica)
                                       : rbNovoFaturamento->isChecked();
        gbDocumentos->setVisible(grade);
        // Whenever the grid carries each invoice's reception or destination, each row is
        // checked and handed over with its invoice.
        vVariosDocumentosComLeitor = grade;
        gridDocumentos->setColumnHidden(1, !desistencia);
        gridDocumentos->setColumnHidden(2, desistencia);
        btnRecepcaoLinha->setVisible(desistencia);
        // With automatic reception the column is only displayed: this button is disabled and
        // mostraLinhas, called just below, makes the cells read-only.
        btnRecepcaoLinha->setEnabled(!vRecepcaoAutomatica);
        btnPedidoLinha->setVisible(!desistencia);
        mostraLinhas();
        return;
    }
    if (rbDesistencia->isChecked()) {
        limpaDestino();
        // The panel appears even if the company doesn't demand a reception. In that case its field
        // and button stay disabled.
        pnlRecepcaoFisica->setVisible(true);
        edtRecepcaoFisica->setEnabled(vExigeRecepcaoFisicaDesistencia);
        sbRecepcaoFisica->setEnabled(vExigeRecepcaoFisicaDesistencia);
    } else if (rbNovoFaturamento->isChecked()) {
        edtRecepcaoFisica->clear();
        edtPedidoDestino->setEnabled(true);
        sbPedidoDestino->setEnabled(true);
    }
}

// Shows the transfer controls for a new invoicing only, either beside the edit field or in the
// grid. It must run after configurarMotivo, because it reads the visibility decided there.
// isVisibleTo is used since isVisible gives false while a parent window is still hidden, even for
// a panel already set to appear.
void TF_eDocCancelamento::configurarTransferencia()
{
    const bool mostra = rbNovoFaturamento->isChecked() && pnlPedidoDestino->isVisibleTo(this);
    btnTransferirExpedicao->setVisible(mostra);
    chkTransferencia->setVisible(mostra);
    const bool naGrade = rbNovoFaturamento->isChecked() && gbDocumentos->isVisibleTo(this);
    gridDocumentos->setColumnHidden(3, !naGrade);
    btnTransferirLinha->setVisible(naGrade);
}

void TF_eDocCancelamento::limpaDestino()
{
    edtPedidoDestino->clear();
    chkTransferencia->setChecked(false);
}

// Going back to giving up the sale leaves no destination order, so transfers already made are
// undone first. If that is refused, the other motive is marked again and the panels stay as they
// were. setChecked does not emit clicked, so rbNovoFaturamentoClick is not run by this.
void TF_eDocCancelamento::rbDesistenciaClick()
{
    if (!desfazerTransferencias()) {
        rbNovoFaturamento->setChecked(true);
        return;
    }
    configurarMotivo();
    configurarTransferencia();
}

void TF_eDocCancelamento::rbNovoFaturamentoClick()
{
    configurarMotivo();
    configurarTransferencia();
}

// Leaves imprime alone for type "1" and sets it to 0 for the others. B_OKClick later passes that
// value to janela_.
void TF_eDocCancelamento::validaReimpressao(const QString& tipoDocumento)
{
    if (tipoDocumento != QLatin1String("1"))
        imprime = 0;
}

bool TF_eDocCancelamento::validaJustificativa(const QString& justificativa)
{
    if (justificativa.size() < 15) {
        ui::error(QStringLiteral("A justificativa deve conter mais de 15 caracteres!"));
        return false;
    }
    return true;
}

// Checks the reception that is being edited. With the grid in use this is the current row, so
// callers must select the row before calling; without a valid current row there is nothing to
// check and the result is true. Otherwise the edit field is checked against the invoice given by
// documento.
bool TF_eDocCancelamento::ValidarRecepcaoFisica()
{
    if (vVariosDocumentosComLeitor) {
        const int linha = gridDocumentos->currentRow();
        if (linha < 0 || linha >= int(linhas_.size()))
            return true;
        return recepcaoEncerrada(linhas_[size_t(linha)].recepcao, linhas_[size_t(linha)].doc, true);
    }
    return recepcaoEncerrada(numero(edtRecepcaoFisica), documento(), false);
}

// Zero passes here because filling in the reception is a separate rule, enforced by B_OKClick when
// the company demands it. A number other than zero must meet the whole condition of kSqlRecepcao.
// The warning is the same whichever part fails, so a closed reception of another invoice gets it
// too. The parameter varios only chooses the wording with the document number.
bool TF_eDocCancelamento::recepcaoEncerrada(double recepcao, const Documento& d, bool varios)
{
    if (recepcao == 0)
        return true;
    db::Params p;
    p.set(QStringLiteral("ID_RECEPCAO_PRODUTO"), recepcao, db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_EMPRESA"), d.codigoEmpresa, db::FieldType::Float);
    p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), d.sequencialNota, db::FieldType::Float);
    const db::Result r = Database1().execute(QString::fromUtf8(kSqlRecepcao), p);
    // COUNT(*) yields one row even without a match, so the value can be read without testing
    // rowCount.
    if (r.value(0, 0).toInt() == 0) {
        ui::warning(varios ? QStringLiteral("Documento Nº %1, não será possível cancelar a Nota porque a Recepção Física "
                                            "informada não foi Encerrado! Por favor, verifique!")
                                 .arg(QString::number(d.numero, 'f', 0))
                           : QStringLiteral("Não é possível cancelar a Nota porque a Recepção Física informada não foi "
                                            "Encerrado! Por favor, verifique!"));
        return false;
    }
    return true;
}

// Looks up the order within the given company. The result carries total 0 when the order can't be
// used as a destination, and callers must test that before trusting the other numbers.
TF_eDocCancelamento::EstadoPedido TF_eDocCancelamento::estadoPedido(double pedido, double empresa) const
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido, db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    const db::Result r = Database1().execute(QString::fromUtf8(kSqlPedido), p);
    EstadoPedido e;
    if (r.rowCount()) {
        e.total = r.value(0, 0).toInt();
        e.expedido = r.value(0, 1).toInt();
        e.expedidoPedido = r.value(0, 2).toInt();
        e.expedidoPedidoAtual = r.value(0, 3).toInt();
    }
    return e;
}

// Checks the destination being edited, taken from the current grid row or from the edit field as
// in ValidarRecepcaoFisica. The last argument tells pedidoDestinoValido how to erase the number in
// each case. The grid version holds a reference into linhas_, so that vector must not be resized
// while the check runs.
bool TF_eDocCancelamento::ValidaPedidoDestino()
{
    if (vVariosDocumentosComLeitor) {
        const int linha = gridDocumentos->currentRow();
        if (linha < 0 || linha >= int(linhas_.size()))
            return true;
        LinhaDocumento& l = linhas_[size_t(linha)];
        return pedidoDestinoValido(l.destino, l.finalizada > 0, l.doc, [this, &l] {
            l.destino = 0;
            mostraLinhas();
        });
    }
    return pedidoDestinoValido(numero(edtPedidoDestino), rbNovoFaturamento->isChecked() && chkTransferencia->isChecked(),
                               documento(), [this] { limpaDestino(); });
}

// Runs the tests on a destination order from the most basic to the most specific and stops at the
// first refusal. An empty number passes, since B_OKClick demands it later, and an order whose
// transfer is complete is not examined again. Two refusals call limpa to erase the number, the
// others keep it on screen.
bool TF_eDocCancelamento::pedidoDestinoValido(double pedido, bool transferido, const Documento& d,
                                              const std::function<void()>& limpa)
{
    if (pedido == 0 || transferido)
        return true;
    const EstadoPedido e = estadoPedido(pedido, d.codigoEmpresa);
    if (e.total == 0) {
        ui::warning(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui "
                                   "Romaneio ou não está na situação de Aprovado! Por favor, verifique!"));
        return false;
    }
    // Example with EXPEDIDO 1: three lots in other orders of the romaneio give this warning; none
    // there but two in the order itself give the next one. With EXPEDIDO 0 both tests pass
    // whatever the lot counts, and it is ValidaPedido that looks at the order's own lots.
    if (e.expedido == 1 && e.expedidoPedido > 0) {
        ui::warning(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! "
                                   "Por favor, verifique!"));
        limpa();
        return false;
    }
    if (e.expedido == 1 && e.expedidoPedidoAtual > 0) {
        ui::warning(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, "
                                   "verifique!"));
        limpa();
        return false;
    }
    // The same parameter set serves both queries below, as each takes only the order number.
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido, db::FieldType::Float);
    if (Database1().execute(QString::fromUtf8(kSqlGrupoProduto), p).value(0, 0).toInt() > 0) {
        ui::warning(QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado "
                                   "a fazer a transferência de produtos Expedidos manualmente! "));
        // The number is kept on purpose of the message: these orders need a manual transfer, and
        // the transfer buttons read the destination that was left in the field or in the line.
        return false;
    }
    const db::Result c = Database1().execute(QString::fromUtf8(kSqlComposicao), p);
    if (c.rowCount() && c.value(0, 0).toInt() == 1) {
        ui::warning(QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado "
                                   "a fazer a transferência de produtos Expedidos manualmente!"));
        return false;
    }
    return true;
}

// Compares the destination with the order of origin and with the destination accepted before. The
// lots of the order are examined only if the number changed, so leaving the field again with the
// same order is not refused for lots it already has. In contrast to pedidoDestinoValido, any lot
// is enough here, even with EXPEDIDO 0.
bool TF_eDocCancelamento::ValidaPedido(double vOrigem, double vDestino, double vOldDestino)
{
    if (vDestino == vOrigem) {
        ui::warning(QStringLiteral("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "));
        return false;
    }
    if (vDestino != vOldDestino && estadoPedido(vDestino, documento().codigoEmpresa).expedidoPedidoAtual > 0) {
        ui::warning(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por "
                                   "favor, verifique!"));
        return false;
    }
    return true;
}

// Accepts or rejects the typed destination and keeps oldPedido as the order the transfers refer
// to. Say oldPedido is 500 and 620 is typed. If ValidaPedido refuses 620, the field returns to 500
// and nothing is undone. If it accepts, the transfer to 500 is undone, the box is cleared and
// oldPedido becomes 620. If the undo fails, 500 comes back to the field and stays as oldPedido.
void TF_eDocCancelamento::edtPedidoDestinoExit()
{
    // A refused order is not taken as the destination the transfers were made for.
    if (!ValidaPedidoDestino())
        return;
    newPedido = numero(edtPedidoDestino);
    if (newPedido > 0 && !ValidaPedido(documento().sequencialPedido, newPedido, oldPedido)) {
        newPedido = oldPedido;
        edtPedidoDestino->setText(oldPedido > 0 ? QString::number(oldPedido, 'f', 0) : QString());
    }
    // An emptied field arrives here with newPedido 0, so erasing the number also undoes the
    // transfer. Without a registered callback nothing is called, but the box is still cleared.
    if (oldPedido > 0 && oldPedido != newPedido) {
        const auto& desfaz = edoc::Janelas_Edoc().desfazerTransferenciaExpedicao;
        if (desfaz && !desfaz(this, documento().sequencialPedido, oldPedido)) {
            edtPedidoDestino->setText(QString::number(oldPedido, 'f', 0));
            newPedido = oldPedido;
        } else {
            chkTransferencia->setChecked(false);
        }
    }
    oldPedido = newPedido;
}

// Reads the answers from the edit fields: "D" with the reception or "N" with the destination. The
// number that does not belong to the motive is returned as 0, so a leftover in the other field is
// not passed on. With several invoices the numbers of each one travel in the query's rows, written
// by B_OKClick.
void TF_eDocCancelamento::lerDadosCancelamento(QString& motivo, int& recepcao, int& destino) const
{
    motivo = rbDesistencia->isChecked() ? QStringLiteral("D") : QStringLiteral("N");
    recepcao = rbDesistencia->isChecked() ? int(numero(edtRecepcaoFisica)) : 0;
    destino = rbNovoFaturamento->isChecked() ? int(numero(edtPedidoDestino)) : 0;
}

void TF_eDocCancelamento::btnTransferirExpedicaoClick()
{
    lerDadosCancelamento(vMotivoCancelamento, vRecepcaoFisica, vPedidoDestino);
    if (vPedidoDestino < 1)
        return;
    const auto& transfere = edoc::Janelas_Edoc().transferirExpedicao;
    if (!transfere)
        return invoicing::JanelaIndisponivel(QString::fromUtf8(edoc::kTituloTransferenciaExpedicao));
    const bool finalizada = transfere(this, documento().sequencialPedido, vPedidoDestino);
    chkTransferencia->setChecked(finalizada);
    // Recorded even when the transfer was left incomplete, because boxes may already have moved.
    // edtPedidoDestinoExit and desfazerTransferencias need this order to undo them.
    oldPedido = vPedidoDestino;
    if (finalizada)
        ui::information(QStringLiteral("Transferência Concluída"));
    else
        ui::warning(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra "
                                   "serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                                   "\"Transferência Expedição\""));
}

// Returns true when nothing remains to be undone, false when an undo was refused.
// rbDesistenciaClick and FormCloseQuery both depend on that answer. A confirmed cancellation
// leaves at once, as its transfers must stand.
bool TF_eDocCancelamento::desfazerTransferencias()
{
    if (!vNotaFaturamento || vConfirma || !janela_.Q_NFeSelecionada->isActive())
        return true;
    if (vQtdNfeSelecComLeitor > 1) {
        const auto& desfaz = edoc::Janelas_Edoc().desfazerTransferenciaExpedicao;
        bool ok = true;
        for (LinhaDocumento& l : linhas_) {
            // A transfer closed with part of the boxes moved is undone as well.
            if (!ok || l.destino <= 0 || !desfaz)
                continue;
            ok = desfaz(this, l.doc.sequencialPedido, l.destino);
            if (ok)
                l.finalizada = 0;
        }
        mostraLinhas();
        return ok;
    }
    // The order the boxes went to, even when another number was typed since.
    const double destino = oldPedido > 0 ? oldPedido : numero(edtPedidoDestino);
    if (destino <= 0)
        return true;
    const auto& desfaz = edoc::Janelas_Edoc().desfazerTransferenciaExpedicao;
    if (!desfaz)
        return true;
    if (!desfaz(this, documento().sequencialPedido, destino))
        return false;
    chkTransferencia->setChecked(false);
    return true;
}

// Confirms the cancellation: checks the justification, then what the motive requires, and only
// then hands everything to janela_ and closes. Each missing answer shows a warning and returns
// with the window still open.
void TF_eDocCancelamento::B_OKClick()
{
    if (!validaJustificativa(MemoJustificativaCancelamento->toPlainText()))
        return;
    // The visibility test matters: with several invoices, no reception demanded or automatic and
    // the sale given up, the grid is hidden. Neither branch then applies, and the cancellation
    // goes on with the motive alone.
    if (vNotaFaturamento && vExistePedidoItensLeitor && vQtdNfeSelecComLeitor > 1 && gbDocumentos->isVisibleTo(this)) {
        for (const LinhaDocumento& l : linhas_) {
            const QString nro = QString::number(l.doc.numero, 'f', 0);
            if (rbDesistencia->isChecked() && vExigeRecepcaoFisicaDesistencia && l.recepcao <= 0) {
                ui::warning(QStringLiteral("ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma "
                                           "Recepção Física encerrada para Documento Nº ")
                            + nro + QStringLiteral(",\r e a mesma se encontra sem preenchimento! Por favor, verifique!"));
                return;
            }
            if (rbNovoFaturamento->isChecked() && l.destino <= 0) {
                ui::warning(QStringLiteral("ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido "
                                           "de Destino para Documento Nº ")
                            + nro + QStringLiteral(",\r e o mesmo se encontra sem preenchimento! Por favor, verifique!"));
                return;
            }
            // Only the value 1, stored by btnTransferirLinhaClick for a complete transfer, lets a
            // new invoicing proceed. All lines are checked before the loop below writes any of
            // them, so a refusal leaves the query untouched.
            if (rbNovoFaturamento->isChecked() && l.finalizada != 1) {
                ui::warning(QStringLiteral("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens "
                                           "da expedição pra serem transferidos para o Pedido de Destino! Por favor, "
                                           "clique novamente em \"Transferência Expedição."));
                return;
            }
        }
        // Each invoice's reception and destination go with it.
        dataset::Query* q = janela_.Q_NFeSelecionada;
        for (const LinhaDocumento& l : linhas_)
            for (int i = 0; i < q->recordCount(); ++i)
                if (q->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble() == l.idNota) {
                    q->setRecNo(i);
                    q->edit();
                    q->fieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))
                        .setValue(rbDesistencia->isChecked() && l.recepcao > 0 ? QVariant(l.recepcao) : QVariant());
                    q->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))
                        .setValue(rbNovoFaturamento->isChecked() && l.destino > 0 ? QVariant(l.destino) : QVariant());
                    q->fieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO")).setValue(l.finalizada);
                    q->post();
                }
    } else if (vNotaFaturamento && vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1) {
        if (!rbDesistencia->isChecked() && !rbNovoFaturamento->isChecked()) {
            ui::warning(QStringLiteral("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!"));
            return;
        }
        if (rbDesistencia->isChecked() && vExigeRecepcaoFisicaDesistencia && edtRecepcaoFisica->text().trimmed().isEmpty()) {
            ui::warning(QStringLiteral("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma "
                                       "Recepção Física encerrada e a mesma se encontra sem preenchimento! Por favor, "
                                       "verifique!"));
            edtRecepcaoFisica->setFocus();
            return;
        }
        if (rbNovoFaturamento->isChecked() && edtPedidoDestino->text().trimmed().isEmpty()) {
            ui::warning(QStringLiteral("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de "
                                       "Destino e o mesmo se encontra sem preenchimento! Por favor, verifique!"));
            edtPedidoDestino->setFocus();
            return;
        }
        // The box is ticked only by a completed transfer, so a destination typed but not yet
        // transferred stops here.
        if (rbNovoFaturamento->isChecked() && !chkTransferencia->isChecked()) {
            ui::warning(QStringLiteral("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da "
                                       "expedição pra serem transferidos para o Pedido de Destino! Por favor, clique "
                                       "novamente em \"Transferência Expedição."));
            return;
        }
    }
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), documento().codigoEmpresa, db::FieldType::Float);
    const db::Result r = Database1().execute(QString::fromUtf8(kSqlParametros), p);
    // A company that uses NF-e gets imprime 0, whatever value it had before.
    if (r.rowCount() && r.value(0, 2).toInt() == 1)
        imprime = 0;
    lerDadosCancelamento(vMotivoCancelamento, vRecepcaoFisica, vPedidoDestino);
    janela_.dadosCancelamento(MemoJustificativaCancelamento->toPlainText(), vMotivoCancelamento, imprime,
                              vRecepcaoFisica, vPedidoDestino, true);
    // Tells the code that uses Dados_Cancelamento whether the reception and destination are to be
    // found per invoice, as the two numbers passed above are 0 in grid mode.
    edoc::Dados_Cancelamento().variosDocumentosComLeitor = vVariosDocumentosComLeitor;
    // Must come before close: with this flag set, the undo behind FormCloseQuery returns at once
    // and the transfers just confirmed are kept.
    vConfirma = true;
    close();
}

// Leaves without confirming. The data is still handed over, but with the last argument false and
// imprime 0. vConfirma is not set, so the transfers are subject to being undone on closing.
void TF_eDocCancelamento::B_SairClick()
{
    lerDadosCancelamento(vMotivoCancelamento, vRecepcaoFisica, vPedidoDestino);
    janela_.dadosCancelamento(MemoJustificativaCancelamento->toPlainText(), vMotivoCancelamento, 0, vRecepcaoFisica,
                              vPedidoDestino, false);
    close();
}

// Redraws the whole grid from linhas_. Handlers change the line first and call this afterwards, so
// rejected or unreadable input disappears from the cells. Numbers not above zero are shown as
// blank.
void TF_eDocCancelamento::mostraLinhas()
{
    // Filling cells emits cellChanged. Without this flag gridDocumentosCellChanged would treat
    // each cell being drawn as typed by the user and would call this method again.
    preenchendo_ = true;
    gridDocumentos->setRowCount(int(linhas_.size()));
    auto numeroOuVazio = [](double n) { return n > 0 ? QString::number(n, 'f', 0) : QString(); };
    for (int i = 0; i < int(linhas_.size()); ++i) {
        const LinhaDocumento& l = linhas_[size_t(i)];
        auto* doc = new QTableWidgetItem(QString::number(l.doc.numero, 'f', 0));
        // Document and transfer state are only displayed. The transfer state changes through
        // btnTransferirLinhaClick or an undo, not by typing.
        doc->setFlags(doc->flags() & ~Qt::ItemIsEditable);
        gridDocumentos->setItem(i, 0, doc);
        auto* rec = new QTableWidgetItem(numeroOuVazio(l.recepcao));
        if (vRecepcaoAutomatica)
            rec->setFlags(rec->flags() & ~Qt::ItemIsEditable);
        gridDocumentos->setItem(i, 1, rec);
        gridDocumentos->setItem(i, 2, new QTableWidgetItem(numeroOuVazio(l.destino)));
        auto* tr = new QTableWidgetItem(l.finalizada > 0 ? QStringLiteral("Marcado") : QStringLiteral("Desmarcado"));
        tr->setFlags(tr->flags() & ~Qt::ItemIsEditable);
        gridDocumentos->setItem(i, 3, tr);
    }
    preenchendo_ = false;
}

// Takes a value typed in a cell or put there by poeNaLinha, stores it in the line and applies the
// rules of its column. Text that is not a number counts as 0, which erases the reception or
// destination.
void TF_eDocCancelamento::gridDocumentosCellChanged(int linha, int coluna)
{
    if (preenchendo_ || linha < 0 || linha >= int(linhas_.size()))
        return;
    LinhaDocumento& l = linhas_[size_t(linha)];
    bool ok = false;
    const double valor = gridDocumentos->item(linha, coluna)->text().trimmed().toDouble(&ok);
    // The validations work on the current row, so the edited one is selected first. The flag stops
    // currentCellChanged from checking the reception at this moment, when the line still holds the
    // previous value.
    mudandoLinha_ = true;
    gridDocumentos->setCurrentCell(linha, coluna);
    mudandoLinha_ = false;
    if (coluna == 1) {
        l.recepcao = ok ? valor : 0;
        ValidarRecepcaoFisica();
    } else if (coluna == 2) {
        const double novo = ok ? valor : 0;
        // Here the undo comes before the checks. If 700 is replaced by 710 and the undo is
        // refused, the redraw shows 700 again. If it succeeds, the line loses its transferred
        // state; should ValidaPedido then refuse 710, destinoAnterior brings 700 back, and it has
        // to be transferred again.
        if (l.destino > 0 && l.destino != novo) {
            const auto& desfaz = edoc::Janelas_Edoc().desfazerTransferenciaExpedicao;
            if (desfaz && !desfaz(this, l.doc.sequencialPedido, l.destino)) {
                mostraLinhas();
                return;
            }
            l.finalizada = 0;
        }
        l.destino = novo;
        if (l.destino > 0 && !ValidaPedido(l.doc.sequencialPedido, l.destino, l.destinoAnterior))
            l.destino = l.destinoAnterior;
        ValidaPedidoDestino();
        // Stored after both checks, so it holds the destination that was kept, or 0 when
        // ValidaPedidoDestino erased it.
        l.destinoAnterior = l.destino;
    }
    mostraLinhas();
}

// Transfers the shipment of the selected invoice only. finalizada becomes 1 for a complete
// transfer and 0 for a partial one, and B_OKClick accepts only 1. The destination stays in the
// line either way, which allows another attempt or an undo.
void TF_eDocCancelamento::btnTransferirLinhaClick()
{
    const int linha = gridDocumentos->currentRow();
    if (linha < 0 || linha >= int(linhas_.size()))
        return;
    LinhaDocumento& l = linhas_[size_t(linha)];
    if (l.destino < 1)
        return;
    const auto& transfere = edoc::Janelas_Edoc().transferirExpedicao;
    if (!transfere)
        return invoicing::JanelaIndisponivel(QString::fromUtf8(edoc::kTituloTransferenciaExpedicao));
    const bool finalizada = transfere(this, l.doc.sequencialPedido, l.destino);
    if (finalizada)
        ui::information(QStringLiteral("Transferência Concluída"));
    l.finalizada = finalizada ? 1 : 0;
    mostraLinhas();
}

// F3 acts as a click on the field's button, so it goes through the same guarded handler. It is
// ignored while that button is disabled, and other keys and events go on to the base form.
// Returning true consumes the key.
bool TF_eDocCancelamento::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        if (objeto == edtRecepcaoFisica && sbRecepcaoFisica->isEnabled()) {
            sbRecepcaoFisica->click();
            return true;
        }
        if (objeto == edtPedidoDestino && sbPedidoDestino->isEnabled()) {
            sbPedidoDestino->click();
            return true;
        }
    }
    return TF_Single_Form5::eventFilter(objeto, evento);
}

// Offers the receptions that recepcaoEncerrada would accept for this invoice. Callers take a null
// result as no choice and leave the current number as it is.
QVariant TF_eDocCancelamento::escolheRecepcao(const Documento& d)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), d.codigoEmpresa, db::FieldType::Float);
    p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), d.sequencialNota, db::FieldType::Float);
    return F_PesquisaGlobal5().Open(QString::fromUtf8(kSqlEscolheRecepcao), 1, 1, 3, pgWordSearch, QString(), p);
}

void TF_eDocCancelamento::sbRecepcaoFisicaClick()
{
    edtRecepcaoFisica->setFocus();
    const QVariant escolhida = escolheRecepcao(documento());
    if (escolhida.isNull())
        return;
    edtRecepcaoFisica->setText(escolhida.toString());
    // Checked right here, without waiting for the user to leave the field.
    ValidarRecepcaoFisica();
}

// Lists approved orders of the company that have a romaneio and no lots of their own. This is
// narrower than typing but not a full check: composition items and lots of other orders in the
// romaneio are only tested once the order is chosen. The pieces of the SQL are joined without line
// breaks, so each needs its leading space.
QVariant TF_eDocCancelamento::escolhePedidoDestino(double empresa)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    return F_PesquisaGlobal5().Open(
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO \"Nº Pedido Destino\", C.RAZAO_SOCIAL \"Cliente\","
                       "       C.NOME_FANTAZIA \"Nome Fantasia\", P.DATA_EMISSAO \"Data Emissao\""
                       "  FROM TRELM_VEN.PEDIDO P"
                       "  JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
                       "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
                       " WHERE P.SITUACAO = 'A' AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                       "   AND NOT EXISTS (SELECT 1 FROM TRELM_VEN.ITEM_PEDIDO I"
                       "                     JOIN TRELM_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
                       "                    WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)"
                       " ORDER BY P.DATA_EMISSAO DESC, P.SEQUENCIAL_PEDIDO DESC"),
        1, 2, 3, pgWordSearch, QString(), p);
}

void TF_eDocCancelamento::sbPedidoDestinoClick()
{
    edtPedidoDestino->setFocus();
    const QVariant escolhido = escolhePedidoDestino(documento().codigoEmpresa);
    if (escolhido.isNull())
        return;
    edtPedidoDestino->setText(escolhido.toString());
    // Setting the text does not run the exit handler, so it is called directly. It validates the
    // order, undoes a transfer to the former one and updates oldPedido.
    edtPedidoDestinoExit();
}

// Writes a picked value into the selected row as if it had been typed: setText emits cellChanged,
// and gridDocumentosCellChanged does the storing and checking. A null value, meaning nothing was
// picked, leaves the row unchanged.
void TF_eDocCancelamento::poeNaLinha(int coluna, const QVariant& valor)
{
    const int linha = gridDocumentos->currentRow();
    if (valor.isNull() || linha < 0 || linha >= int(linhas_.size()) || !gridDocumentos->item(linha, coluna))
        return;
    gridDocumentos->item(linha, coluna)->setText(valor.toString());
}

// The row is tested before its invoice is read from linhas_, since the grid may have no current
// row.
void TF_eDocCancelamento::btnRecepcaoLinhaClick()
{
    const int linha = gridDocumentos->currentRow();
    if (linha < 0 || linha >= int(linhas_.size()))
        return;
    poeNaLinha(1, escolheRecepcao(linhas_[size_t(linha)].doc));
}

void TF_eDocCancelamento::btnPedidoLinhaClick()
{
    const int linha = gridDocumentos->currentRow();
    if (linha < 0 || linha >= int(linhas_.size()))
        return;
    // The list is filtered by the company of the row's own invoice, which may differ from the one
    // documento would give.
    poeNaLinha(2, escolhePedidoDestino(linhas_[size_t(linha)].doc.codigoEmpresa));
}

// Allows closing only if the unconfirmed transfers could be undone, so shipments are not left
// moved for a cancellation that did not happen.
bool TF_eDocCancelamento::FormCloseQuery() { return desfazerTransferencias(); }

} // namespace trelm
