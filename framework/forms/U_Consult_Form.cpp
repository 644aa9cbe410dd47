/*
 * Adds its buttons to the tool bar inherited from the single form. Clicks on detail and print go
 * through lambdas to virtual methods, so a derived window's override runs although the buttons are
 * made here.
 */
#include "framework/forms/U_Consult_Form.h"

#include <QLayout>
#include <QToolButton>

namespace trelm {

TF_Consult_Form::TF_Consult_Form(QWidget* parent)
    : TF_Single_Form(parent)
{
    b_detalhe = NovoBotao(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                          QStringLiteral("Exibir detalhes do item selecionado"), [this] { b_detalheClick(); });
    b_imprime = NovoBotao(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir os dados da consulta"), [this] { b_imprimeClick(); });
    // Legend and chart do nothing when clicked; a derived window that shows one has to connect its
    // own work.
    b_legenda = NovoBotao(ToolBar1, QStringLiteral("b_legenda"), QStringLiteral("&Legenda"), QString(), [] {});
    b_grafico = NovoBotao(ToolBar1, QStringLiteral("b_grafico"), QString::fromUtf8("&Gráfico"), QString(), [] {});
    b_legenda->setVisible(false);
    b_grafico->setVisible(false);
    // The exit button stays last.
    ToolBar1->layout()->removeWidget(B_Sair);
    ToolBar1->layout()->addWidget(B_Sair);
}

} // namespace trelm
