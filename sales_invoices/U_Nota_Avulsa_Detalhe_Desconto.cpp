/*
 * Edits one discount row through controls bound to the caller's query, and derives the amount from
 * the percentage. Leaving the percentage field reads the products total through a callback and
 * writes VALOR to the same row, which the amount field shows. The link runs one way: an amount
 * typed by hand does not change the percentage, but leaving the percentage field again replaces
 * it.
 */
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Desconto.h"

#include "payables/ControlesDesenhados.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/SaidaCampo.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace trelm {

TF_Nota_Avulsa_Detalhe_Desconto::TF_Nota_Avulsa_Detalhe_Desconto(dataset::Query& descontos, std::function<double()> totalProdutos,
                                                                 QWidget* parent)
    : TF_DetailGrid2(parent)
    , descontos_(descontos)
    , totalProdutos_(std::move(totalProdutos))
{
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe_Desconto"));
    setWindowTitle(QStringLiteral("Detalhes Desconto"));
    resize(460, 200);
    auto* f = new QFormLayout(Corpo);
    rgTipo = new QGroupBox(QStringLiteral("Tipo"), Corpo);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    Tipo = new QButtonGroup(rgTipo);
    auto* lt = new QGridLayout(rgTipo);
    const char* const tipos[] = {"Promocional", "Especial", "Concedido", "Troca"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(tipos[i]), rgTipo);
        lt->addWidget(r, 0, i);
        // The button ids 0 to 3 follow the order of the captions, and the stored codes bound below
        // must keep that order: id 1 is "Especial" and stands for "ES".
        Tipo->addButton(r, i);
    }
    f->addRow(rgTipo);
    txtPercentualDesconto = payables::desenho::edit(Corpo, "txtPercentualDesconto");
    txtValorDesconto = payables::desenho::edit(Corpo, "txtValorDesconto");
    f->addRow(QStringLiteral("Percentual"), txtPercentualDesconto);
    f->addRow(QStringLiteral("Valor"), txtValorDesconto);
    using ui::FieldBinding;
    FieldBinding::radioGroup(Tipo, rgTipo, &descontos_, QStringLiteral("TIPO"),
                             {QStringLiteral("PR"), QStringLiteral("ES"), QStringLiteral("CO"), QStringLiteral("TR")});
    FieldBinding::numericEdit(txtPercentualDesconto, &descontos_, QStringLiteral("PERCENTUAL"));
    FieldBinding::numericEdit(txtValorDesconto, &descontos_, QStringLiteral("VALOR"));
    sales_invoices::DefineSaidaCampo(*this, txtPercentualDesconto, [this] { txtPercentualDescontoExit(); });
    FirstTabField = rgTipo;
}

void TF_Nota_Avulsa_Detalhe_Desconto::FormShow()
{
    // Set before the base class shows the form, so the focus starts on the type already chosen, or
    // on the first one when none is.
    FirstTabField = Tipo->checkedButton() ? Tipo->checkedButton() : Tipo->button(0);
    TF_DetailGrid2::FormShow();
}

void TF_Nota_Avulsa_Detalhe_Desconto::txtPercentualDescontoExit() { calcularValorDesconto(); }

void TF_Nota_Avulsa_Detalhe_Desconto::calcularValorDesconto()
{
    // Merely passing through the field while the row is not being edited must not write to it.
    if (descontos_.state() != dataset::State::Edit && descontos_.state() != dataset::State::Insert)
        return;
    // With products of 2000.00 and a percentage of 5, VALOR becomes 2000 * 5 / 100 = 100. The
    // total is asked for on each call, so it follows changes to the note's items.
    descontos_.fieldByName(QStringLiteral("VALOR"))
        .setValue(totalProdutos_() * descontos_.fieldByName(QStringLiteral("PERCENTUAL")).asFloat() / 100);
}

} // namespace trelm
