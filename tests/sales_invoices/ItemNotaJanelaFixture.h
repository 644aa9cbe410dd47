#pragma once
// The line editor over note 305's first line (editor.sql), opened through the note editor.

#include "tests/sales_invoices/NotaAvulsaEditorFixture.h"

namespace trelm::test {

class ItemNotaJanelaTest : public NotaAvulsaDetalheTest {
protected:
    void item(const std::function<void(TF_Nota_Avulsa_Detalhe_Item&)>& act)
    {
        janela([](TF_Nota_Avulsa_Detalhe& e) {
            ASSERT_TRUE(e.Q_Item_Servico->locate(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), 3051));
            e.F_Nota_Avulsa_Detalhe_Item->AlteraRegistro(*e.Q_Item_Servico);
        });
        janelaItem(act);
        abre(305);
    }
    static QVariant linha(TF_Nota_Avulsa_Detalhe_Item& i, const char* c) { return i.MainTable->fieldByName(QString::fromLatin1(c)).value(); }
    static void defineLinha(TF_Nota_Avulsa_Detalhe_Item& i, const char* c, const QVariant& v)
    {
        i.MainTable->fieldByName(QString::fromLatin1(c)).setValue(v);
    }
};

} // namespace trelm::test
