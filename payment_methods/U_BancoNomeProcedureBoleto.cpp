/*
 * Edits one column of the bank record that the caller has open, PROCEDURE_IMPRIME_BOLETO, in a
 * small dialog. The base class lays out the edit and two buttons and binds the edit to the query;
 * the derived class holds the same query by reference, so the query must outlive the dialog, and
 * wires the buttons. Both ways out first push the typed text through the edit's binding, but just
 * Ok posts the record.
 */
#include "payment_methods/U_BancoNomeProcedureBoleto.h"

#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace trelm {

TCF_BancoNomeProcedureBoleto::TCF_BancoNomeProcedureBoleto(dataset::Query& bancos, QWidget* parent)
    : TFormulario(parent)
{
    setObjectName(QStringLiteral("F_BancoNomeProcedureBoleto"));
    setWindowTitle(QStringLiteral("Impressão de Boletos"));
    auto* f = new QFormLayout(this);
    DBEdit_Procedure = new QLineEdit(this);
    DBEdit_Procedure->setObjectName(QStringLiteral("DBEdit_Procedure"));
    f->addRow(QStringLiteral("Nome do procedimento que imprimirá os Boletos"), DBEdit_Procedure);
    auto* botoes = new QHBoxLayout();
    botoes->addStretch(1);
    B_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Ok->setAutoDefault(false);
    B_Cancela = new QPushButton(QStringLiteral("&Cancela"), this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Cancela->setAutoDefault(false);
    botoes->addWidget(B_Ok);
    botoes->addWidget(B_Cancela);
    f->addRow(botoes);
    ui::FieldBinding::lineEdit(DBEdit_Procedure, &bancos, QStringLiteral("PROCEDURE_IMPRIME_BOLETO"));
}

TF_BancoNomeProcedureBoleto::TF_BancoNomeProcedureBoleto(dataset::Query& bancos, QWidget* parent)
    : TCF_BancoNomeProcedureBoleto(bancos, parent)
    , bancos_(bancos)
{
    connect(B_Ok, &QPushButton::clicked, this, ui::guarded([this] { B_OkClick(); }));
    connect(B_Cancela, &QPushButton::clicked, this, [this] {
        // The typed name stays in the record being edited.
        if (auto* ligacao = DBEdit_Procedure->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
            ligacao->write();
        reject();
    });
}

void TF_BancoNomeProcedureBoleto::B_OkClick()
{
    // A write that returns false ends the click here: nothing is posted and the dialog stays open.
    if (auto* ligacao = DBEdit_Procedure->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        if (!ligacao->write())
            return;
    // A record in Browse has nothing to post; edit() follows in either case.
    if (bancos_.state() == dataset::State::Edit || bancos_.state() == dataset::State::Insert)
        bancos_.post();
    bancos_.edit();
    accept();
}

} // namespace trelm
