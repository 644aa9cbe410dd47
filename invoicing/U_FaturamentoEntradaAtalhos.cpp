/*
 * Offers the less common actions of the invoicing windows as buttons, each paired with a menu
 * entry that carries its key. The actions do little themselves: they change the view-all box of
 * the main window and search again, or open windows and read values through the callbacks
 * registered in Janelas_Acerto. Other windows switch the groups of actions on and off, and the
 * main window adjusts the real settlement at each move in its list. Showing the window reads the
 * parameters of the current order's company, which supply the captions and may preset the rate
 * box.
 */
#include "invoicing/U_FaturamentoEntradaAtalhos.h"

#include "framework/trelm/Database1.h"
#include "invoicing/ConsultasFaturamento.h"
#include "invoicing/JanelasAcerto.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace trelm {

namespace {

// Shows a window created by `fabrica` modally and releases it; says so when none is registered.
void MostraModal(const invoicing::JanelasAcerto::Fabrica& fabrica, QWidget* dono, const char* titulo)
{
    if (!fabrica) {
        invoicing::JanelaIndisponivel(QString::fromUtf8(titulo));
        return;
    }
    // The pointer releases the window also when the modal run throws. Having a Qt parent as well
    // does no harm, since a deleted child leaves its parent's list.
    std::unique_ptr<QDialog> janela(fabrica(dono));
    ui::showModal(*janela);
}

} // namespace

// The window is not modal, so the list behind it stays usable while it is open. Q_Parametros gets
// only its statement here; the company is bound and the query opened at each show.
TF_FaturamentoEntradaAtalhos::TF_FaturamentoEntradaAtalhos(TF_FaturamentoEntrada* principal)
    : TF_Single_Form5(principal)
    , principal_(principal)
{
    setObjectName(QStringLiteral("F_FaturamentoEntradaAtalhos"));
    setWindowTitle(QStringLiteral("Atalhos para o Faturamento de Entrada"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);

    auto* v = new QVBoxLayout(Corpo);
    // Creates a button and its menu entry together and stores the entry in `acao`. The entry
    // clicks the button, so key, menu and mouse all go through the same guarded handler.
    auto botao = [&](const char* nome, const QString& texto, const char* item, const QKeySequence& tecla,
                     void (TF_FaturamentoEntradaAtalhos::*clique)(), QAction*& acao) {
        auto* b = new QPushButton(texto, Corpo);
        b->setObjectName(QString::fromLatin1(nome));
        // The handler is captured by value because the connection outlives the constructor, whose
        // locals are gone by then.
        connect(b, &QPushButton::clicked, this, ui::guarded([this, clique] { (this->*clique)(); }));
        v->addWidget(b);
        // While the button is disabled its key does nothing, even if the entry itself is enabled.
        acao = NovoItem(PopupMenu1, QString::fromLatin1(item), texto, tecla, [b] {
            if (b->isEnabled())
                b->click();
        });
        return b;
    };
    B_VisualizaTodos = botao("B_VisualizaTodos", QStringLiteral("&Visualiza Todos os Registros"), "VisualizaTodos1",
                             QKeySequence(Qt::CTRL | Qt::Key_T), &TF_FaturamentoEntradaAtalhos::B_VisualizaTodosClick,
                             VisualizaTodos1);
    B_AcertoReal = botao("B_AcertoReal", QStringLiteral("&Insere Acerto Real"), "AcertoReal1",
                         QKeySequence(Qt::CTRL | Qt::Key_R), &TF_FaturamentoEntradaAtalhos::B_AcertoRealClick,
                         AcertoReal1);
    B_AcertoReal->setToolTip(QStringLiteral("Insere Acerto Real"));
    B_RecalculaPauta = botao("B_RecalculaPauta", QStringLiteral("&Recalcular Acerto sobre a Pauta"), "RecalculaPauta1",
                             QKeySequence(Qt::CTRL | Qt::Key_F), &TF_FaturamentoEntradaAtalhos::B_RecalculaPautaClick,
                             RecalculaPauta1);
    B_AliquotaDesconto = botao("B_AliquotaDesconto", QString::fromUtf8("Visualiza &Alíquota Desconto"),
                               "AliquotaDesconto1", QKeySequence(Qt::CTRL | Qt::Key_A),
                               &TF_FaturamentoEntradaAtalhos::B_AliquotaDescontoClick, AliquotaDesconto1);
    CB_UtilizaAliquota = new QCheckBox(QString::fromUtf8("&Utilizar 2.3 para a Alíquota Desconto"), Corpo);
    CB_UtilizaAliquota->setObjectName(QStringLiteral("CB_UtilizaAliquota"));
    v->addWidget(CB_UtilizaAliquota);
    // Its menu entry has the key and nothing more.
    UtilizaAliquota1 = NovoItem(PopupMenu1, QStringLiteral("UtilizaAliquota1"), CB_UtilizaAliquota->text(),
                                QKeySequence(Qt::CTRL | Qt::Key_U), [] {});

    Q_Parametros = new dataset::Query(&Database1(), this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setSql(invoicing::SqlParametros());
}

// The company is that of the current order and not the one chosen in the combo; with no row it is
// bound as null. The parameters are read again at each show, not when the list moves.
void TF_FaturamentoEntradaAtalhos::FormShow()
{
    TF_Single_Form5::FormShow();
    Q_Parametros->close();
    QVariant empresa;
    if (principal_ && principal_->MainTable->isActive() && !principal_->MainTable->isEmpty())
        empresa = principal_->MainTable->fieldByName(QStringLiteral("Empresa")).value();
    Q_Parametros->setParam(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
    Q_Parametros->open();
    const QString descricao = Q_Parametros->fieldByName(QStringLiteral("DESCRICAO_FUNRURAL")).asString();
    CB_UtilizaAliquota->setText(QString::fromUtf8("&Utilizar 2.3 para a Alíquota ") + descricao);
    B_AliquotaDesconto->setText(QString::fromUtf8("Visualiza &Alíquota ") + descricao);
    const invoicing::JanelasAcerto& janelas = invoicing::Janelas_Acerto();
    // The callback is tested before it is called, as it may not be registered. Unless a detail is
    // open and the company's flag is 1, the box keeps the state it had.
    if (janelas.detalheAberto && janelas.detalheAberto() &&
        Q_Parametros->fieldByName(QStringLiteral("UTILIZA_ALIQUOTA_DESCONTO")).asInteger() == 1 && principal_) {
        const bool funrural = principal_->MainTable->fieldByName(QStringLiteral("Funrural")).asInteger() == 1;
        // The box is the opposite of the order's field: Funrural 1 clears it, 0 checks it.
        CB_UtilizaAliquota->setChecked(!funrural);
    }
}

// Buttons and entries are switched together so that the menu shows the same state. The real
// settlement follows the first argument, so a caller with a stricter rule for it must call
// HabilitaAcertoReal afterwards. The rate box is left alone.
void TF_FaturamentoEntradaAtalhos::HabilitaBotoes(bool visualizaEAcertoReal, bool recalculoEAliquota)
{
    B_VisualizaTodos->setEnabled(visualizaEAcertoReal);
    HabilitaAcertoReal(visualizaEAcertoReal);
    B_RecalculaPauta->setEnabled(recalculoEAliquota);
    B_AliquotaDesconto->setEnabled(recalculoEAliquota);
    VisualizaTodos1->setEnabled(visualizaEAcertoReal);
    RecalculaPauta1->setEnabled(recalculoEAliquota);
    AliquotaDesconto1->setEnabled(recalculoEAliquota);
}

void TF_FaturamentoEntradaAtalhos::HabilitaAcertoReal(bool ligado)
{
    B_AcertoReal->setEnabled(ligado);
    AcertoReal1->setEnabled(ligado);
}

void TF_FaturamentoEntradaAtalhos::B_VisualizaTodosClick()
{
    if (!principal_)
        return;
    // The box is flipped before the search because Pesquisa reads it to decide what to list.
    principal_->CB_VisualizarTodos->setChecked(!principal_->CB_VisualizarTodos->isChecked());
    principal_->Pesquisa();
}

// Uses a factory of its own, not the one behind B_Altera. Whether the order may have a real
// settlement was settled earlier, through the enabled state of the button.
void TF_FaturamentoEntradaAtalhos::B_AcertoRealClick()
{
    MostraModal(invoicing::Janelas_Acerto().faturamentoDetalheSituacao, this, invoicing::kTituloFaturamentoDetalhe);
}

void TF_FaturamentoEntradaAtalhos::B_RecalculaPautaClick()
{
    const invoicing::JanelasAcerto& janelas = invoicing::Janelas_Acerto();
    if (!janelas.calculoFaturamentoEntrada) {
        invoicing::JanelaIndisponivel(QString::fromUtf8(invoicing::kTituloCalculoFaturamento));
        return;
    }
    // Without a registered callback the lot goes to the factory as a null value. That second
    // argument is why MostraModal is not used here.
    const QVariant lote = janelas.loteAbateDetalhe ? janelas.loteAbateDetalhe() : QVariant();
    std::unique_ptr<QDialog> janela(janelas.calculoFaturamentoEntrada(this, lote));
    // This factory may return no window, and then nothing is shown.
    if (janela)
        ui::showModal(*janela);
}

void TF_FaturamentoEntradaAtalhos::B_AliquotaDescontoClick()
{
    const invoicing::JanelasAcerto& janelas = invoicing::Janelas_Acerto();
    if (!janelas.aliquotaFunruralAcerto) {
        invoicing::JanelaIndisponivel(QString::fromUtf8(invoicing::kTituloFaturamentoDetalhe));
        return;
    }
    // The description stays empty while the parameters are not open.
    const QString descricao = Q_Parametros->isActive()
                                  ? Q_Parametros->fieldByName(QStringLiteral("DESCRICAO_FUNRURAL")).asString()
                                  : QString();
    // QString::number writes a point in any locale, so it is replaced by the decimal comma: 2.3 is
    // shown as "2,3".
    ui::information(QString::fromUtf8("Alíquota ") + descricao + QStringLiteral(": ") +
                    QString::number(janelas.aliquotaFunruralAcerto().toDouble()).replace('.', ','));
}

} // namespace trelm
