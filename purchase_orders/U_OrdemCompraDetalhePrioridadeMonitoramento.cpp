/*
 * Collects the priority, a remark and a rural property for a monitoring request, and leaves the
 * sending to whoever opened the window. Both buttons just set vConfirmaSolicitacao and close, so
 * the opener reads that flag and then the answers after the window ends. The properties come from
 * key 26 of TRELM.CLAUSULA_IN, which has to be filled before the window is shown.
 */
#include "purchase_orders/U_OrdemCompraDetalhePrioridadeMonitoramento.h"

#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TF_OrdemCompraDetalhePrioridadeMonitoramento::TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalhePrioridadeMonitoramento"));
    setWindowTitle(QString::fromUtf8("Prioridade Solicitação Monitoramento"));
    // The base exit button is hidden so that the toolbar offers the two buttons that record an
    // answer.
    B_Sair->hide();
    btnSolicitar = NovoBotao(ToolBar1, QStringLiteral("btnSolicitar"), QStringLiteral("&Solicitar"), QString(), [this] {
        vConfirmaSolicitacao = true;
        close();
    });
    btnCancelar = NovoBotao(ToolBar1, QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), QString(), [this] {
        vConfirmaSolicitacao = false;
        close();
    });
    auto* layout = new QVBoxLayout(Corpo);
    auto* grupo = new QGroupBox(QStringLiteral("Prioridade da Consulta"), Corpo);
    auto* linha = new QHBoxLayout(grupo);
    rdgPrioridade = new QButtonGroup(this);
    auto* normal = new QRadioButton(QStringLiteral("Normal"), grupo);
    auto* urgente = new QRadioButton(QStringLiteral("Urgente"), grupo);
    // The ids given here are what prioridade() and definePrioridade() work with; changing them
    // means changing both methods.
    rdgPrioridade->addButton(normal, 0);
    rdgPrioridade->addButton(urgente, 1);
    normal->setChecked(true);
    linha->addWidget(normal);
    linha->addWidget(urgente);
    layout->addWidget(grupo);
    layout->addWidget(new QLabel(QString::fromUtf8("Observação"), Corpo));
    edtObservacao = new QPlainTextEdit(Corpo);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    layout->addWidget(edtObservacao);
    lblPropriedade = new QLabel(QStringLiteral("Propriedade Rural"), Corpo);
    cmbPropriedade = new QComboBox(Corpo);
    cmbPropriedade->setObjectName(QStringLiteral("cmbPropriedade"));
    layout->addWidget(lblPropriedade);
    layout->addWidget(cmbPropriedade);
    Q_Propriedade = new dataset::Query(&Database1(), this);
    Q_Propriedade->setObjectName(QStringLiteral("Q_Propriedade"));
    Q_Propriedade->setSql(QStringList{
        "SELECT P.ID_PROPRIEDADE_RURAL, P.DESCRICAO FROM TRELM_PEC.PROPRIEDADE_RURAL P",
        " WHERE P.ID_PROPRIEDADE_RURAL IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 26)",
        " ORDER BY P.DESCRICAO"});
    resize(420, 300);
}

// An id other than 1, including the -1 Qt returns when nothing is checked, reads as normal.
int TF_OrdemCompraDetalhePrioridadeMonitoramento::prioridade() const { return rdgPrioridade->checkedId() == 1 ? 1 : 0; }

void TF_OrdemCompraDetalhePrioridadeMonitoramento::definePrioridade(int valor)
{
    // Values other than 1 select "Normal", so button() is asked only for an id that exists: 7
    // becomes 0. FormShow leaves the priority alone, so a value set before showing is kept.
    rdgPrioridade->button(valor == 1 ? 1 : 0)->setChecked(true);
}

// Gives an invalid QVariant when key 26 led to no property.
QVariant TF_OrdemCompraDetalhePrioridadeMonitoramento::propriedade() const { return cmbPropriedade->currentData(); }

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow()
{
    TF_Single_Form5::FormShow();
    // Reset on each show, so closing the window without either button counts as not confirmed,
    // even after an earlier confirmed use.
    vConfirmaSolicitacao = false;
    edtObservacao->clear();
    Q_Propriedade->close();
    Q_Propriedade->open();
    cmbPropriedade->clear();
    for (int i = 0; i < Q_Propriedade->recordCount(); ++i)
        cmbPropriedade->addItem(Q_Propriedade->valueAt(i, QStringLiteral("DESCRICAO")).toString(),
                                Q_Propriedade->valueAt(i, QStringLiteral("ID_PROPRIEDADE_RURAL")));
    // The first property is preselected, so a single candidate is returned by propriedade()
    // although its combo stays hidden.
    cmbPropriedade->setCurrentIndex(cmbPropriedade->count() ? 0 : -1);
    // The choice is shown only when there is one to make: with 0 or 1 property both label and
    // combo are hidden, with 2 they appear.
    const bool varias = cmbPropriedade->count() > 1;
    lblPropriedade->setVisible(varias);
    cmbPropriedade->setVisible(varias);
}

} // namespace trelm
