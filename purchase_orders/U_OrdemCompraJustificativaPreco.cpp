/*
 * Asks for a free-text reason and records in `confirmou` how the dialog was left, for the caller
 * to read together with MemoJustificativa.
 */
#include "purchase_orders/U_OrdemCompraJustificativaPreco.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TF_OrdemCompraJustificativaPreco::TF_OrdemCompraJustificativaPreco(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_OrdemCompraJustificativaPreco"));
    setWindowTitle(QString::fromUtf8("Justifique Negociação Acima da Tabela de Preços"));
    // The inherited exit button becomes the confirm button, so its B_SairClick override has to set
    // the flag.
    B_Sair->setText(QStringLiteral("&Confirmar"));
    bCancelar = NovoBotao(ToolBar1, QStringLiteral("bCancelar"), QStringLiteral("C&ancelar"), QStringLiteral("Fechar a tela"),
                          [this] { bCancelarClick(); });
    MemoJustificativa = new QPlainTextEdit(Corpo);
    MemoJustificativa->setObjectName(QStringLiteral("MemoJustificativa"));
    auto* layout = new QVBoxLayout(Corpo);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(MemoJustificativa);
    resize(480, 260);
}

// The text isn't checked here: an empty memo is confirmed too.
void TF_OrdemCompraJustificativaPreco::B_SairClick()
{
    confirmou = true;
    close();
}

void TF_OrdemCompraJustificativaPreco::bCancelarClick()
{
    confirmou = false;
    close();
}

} // namespace trelm
