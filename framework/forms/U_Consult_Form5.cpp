/*
 * Adds the search, detail, print and chart buttons to the inherited tool bar and sorts a grid's
 * query on a title click. The clicks reach virtual methods, so a derived window supplies the work
 * by overriding them.
 */
#include "framework/forms/U_Consult_Form5.h"

#include "framework/forms/Grades.h"

#include <QLayout>
#include <QToolButton>

namespace trelm {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent)
    : TF_Single_Form5(parent)
{
    B_Localiza = NovoBotao(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                           QStringLiteral("Localiza um registro"), [this] { B_LocalizaClick(); });
    b_detalhe = NovoBotao(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                          QStringLiteral("Exibir detalhes do item selecionado"), [this] { b_detalheClick(); });
    b_imprime = NovoBotao(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir os dados da consulta"), [this] { b_imprimeClick(); });
    b_grafico = NovoBotao(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                          QStringLiteral("Exibir o gráfico da consulta"), [this] { b_graficoClick(); });
    // Hidden but already wired: a derived window only shows it and overrides b_graficoClick.
    b_grafico->setVisible(false);
    // The exit button stays last.
    ToolBar1->layout()->removeWidget(B_Sair);
    ToolBar1->layout()->addWidget(B_Sair);
}

// Losing the focus makes the edit in progress write its value, so an override calls this before it
// searches.
void TF_Consult_Form5::B_LocalizaClick() { LimpaControleAtivo(); }

void TF_Consult_Form5::CliqueTitulo(dataset::Query& query, const QString& campo)
{
    ReabreOrdenado(query, campo, dataset::OrderByStyle::Editor);
}

} // namespace trelm
