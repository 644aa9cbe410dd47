/*
 * Builds a small dialog whose three inputs are bound directly to the current row of a query owned
 * by the caller, so typing changes that row and no values are copied back. The container types
 * come from a second query on the same session, which is opened when the dialog is shown.
 */
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Container.h"

#include "payables/ControlesDesenhados.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/ConsultasItensNotaAvulsa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace trelm {

TF_Nota_Avulsa_Detalhe_Container::TF_Nota_Avulsa_Detalhe_Container(dataset::Query& containers, QWidget* parent)
    : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe_Container"));
    setWindowTitle(QStringLiteral("Detalhes Container"));
    resize(460, 200);
    // Parented to the dialog, which therefore deletes it; the containers query stays the caller's
    // and must outlive the dialog.
    Q_TipoContainer = new dataset::Query(containers.session(), this);
    Q_TipoContainer->setObjectName(QStringLiteral("Q_TipoContainer"));
    Q_TipoContainer->setSql(sales_invoices::SqlTipoContainer());
    auto* f = new QFormLayout(Corpo);
    DBEdit1 = payables::desenho::edit(Corpo, "DBEdit1");
    DBEdit2 = payables::desenho::edit(Corpo, "DBEdit2");
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    f->addRow(QString::fromUtf8("Número OS"), DBEdit1);
    f->addRow(QString::fromUtf8("Número Container"), DBEdit2);
    f->addRow(QStringLiteral("Tipo Container"), DBLookupComboBox1);
    using ui::FieldBinding;
    FieldBinding::lineEdit(DBEdit1, &containers, QStringLiteral("NUMERO_OS"));
    FieldBinding::lineEdit(DBEdit2, &containers, QStringLiteral("NUMERO_CONTAINER"));
    FieldBinding::lookupCombo(DBLookupComboBox1, &containers, QStringLiteral("TIPO_CONTAINER"), Q_TipoContainer, QStringLiteral("CODIGO"),
                              QStringLiteral("DESCRICAO"));
    FirstTabField = DBEdit1;
}

void TF_Nota_Avulsa_Detalhe_Container::FormShow()
{
    TF_DetailGrid2::FormShow();
    // Closing first forces a fresh read, so types registered since the last showing appear in the
    // list.
    Q_TipoContainer->close();
    Q_TipoContainer->open();
}

} // namespace trelm
