// The return reasons register offscreen over the demo reasons.

#include "tests/returns/ReturnsFixture.h"

#include "platform/ui/DataGrid.h"
#include "returns/U_MotivoDevolucao.h"
#include "returns/U_MotivoDevolucaoDetalhe.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace trelm::test {
namespace {

using MotivoDevolucaoTest = ReturnsTest;

// Drives the return reasons register and its detail dialog through their own widgets, then checks
// the list query and the stored row. The buttons open the detail as a modal dialog, so each test
// gives dialogos.modal a handler before clicking; the handler checks, edits and closes the dialog
// while the click is still running. The handlers work on the list's current record, so the filter
// or a locate has to come first.
QStringList codigos(dataset::Query& q)
{
    QStringList c;
    // Walks the query's own cursor and leaves it at the end; a caller that needs a current record
    // must locate it afterwards. An empty list gives an empty result.
    for (q.first(); !q.eof(); q.next())
        c << q.fieldByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA")).value().toString();
    return c;
}

TEST_F(MotivoDevolucaoTest, ListsActiveOrInactiveAndCreatesActiveReasons)
{
    TF_MotivoDevolucao motivos;
    motivos.show();
    QApplication::processEvents();
    EXPECT_EQ(codigos(*motivos.Q_MotivoDevolucao), QStringList({"650", "651", "652"}));
    motivos.Q_MotivoDevolucao->locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 652);
    EXPECT_EQ(motivos.Q_MotivoDevolucao->fieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).value().toString(), QStringLiteral("Sim"));
    EXPECT_EQ(motivos.Q_MotivoDevolucao->fieldByName(QStringLiteral("DESCRICAO_CONFIRMAR")).value().toString(), QStringLiteral("Não"));
    // "Quebra de Peso" and "Confirmar Motivo" are centred, the description is not.
    const QAbstractItemModel* m = motivos.DBGrid1->view()->model();
    // The role's value may also carry a vertical flag, so the mask keeps the horizontal part
    // alone.
    for (const int coluna : {1, 2, 3})
        EXPECT_EQ(m->index(0, coluna).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                  coluna == 1 ? int(Qt::AlignLeft) : int(Qt::AlignHCenter)) << coluna;
    motivos.rbInativo->click();
    EXPECT_EQ(codigos(*motivos.Q_MotivoDevolucao), QStringList({"653"}));

    // "&Novo" under "Inativo": the new reason is active, confirmed at reception, without weight loss.
    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_MotivoDevolucaoDetalhe&>(w);
        dataset::Query& q = *motivos.Q_MotivoDevolucao;
        // Read from the list's query, not from the dialog: the record being inserted is current
        // there, so its defaults show before anything is typed.
        EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_CONFIRMAR")).value().toString(), QStringLiteral("Sim"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).value().toString(), QStringLiteral("Não"));
        EXPECT_TRUE(e.DBCheck_Ativo->isChecked());
        EXPECT_TRUE(e.DBCheck_Confirmar->isChecked());
        EXPECT_TRUE(e.DBCheck_QuebraPeso->isEnabled());
        e.DBEdit_Descricao->setFocus();
        e.DBEdit_Descricao->setText(QStringLiteral("EMBALAGEM VIOLADA"));
        // Qt emits textEdited for typing but not for setText, so the signal is sent by hand; the
        // same holds for activated after setCurrentIndex below.
        emit e.DBEdit_Descricao->textEdited(e.DBEdit_Descricao->text());
        const int setor = e.DBLookup_Setor->findText(QStringLiteral("EXPEDIÇÃO"));
        // findText gives -1 for a missing text; the assertion then leaves the handler before
        // anything is saved.
        ASSERT_GE(setor, 0);
        e.DBLookup_Setor->setCurrentIndex(setor);
        emit e.DBLookup_Setor->activated(setor);
        e.B_Grava->click();
        e.B_Sair->click();
    }, QStringLiteral("F_MotivoDevolucaoDetalhe"));
    motivos.B_Novo->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // The new reason is active, so the list still filtered on inactive ones does not gain it.
    EXPECT_EQ(codigos(*motivos.Q_MotivoDevolucao), QStringList({"653"}));
    // Codes from 700 up leave out the demo reasons 650 to 653. The coalesce matters because a null
    // sector would turn the whole concatenated text null.
    EXPECT_EQ(admin("select descricao || '/' || ativo || '/' || confirmar_motivo || '/' || quebra_peso || '/' ||"
                    " coalesce(id_setor_ocorrencia_devolucao::text, '-') || '/' || gera_entrada_estoque"
                    " from trelm_ven.motivo_devolucao_venda where codigo_motivo_devolucao_venda >= 700"),
              "EMBALAGEM VIOLADA/1/1/0/651/1");
}

TEST_F(MotivoDevolucaoTest, StoredWeightLossCannotBeUnticked)
{
    TF_MotivoDevolucao motivos;
    motivos.show();
    QApplication::processEvents();
    for (const auto& [codigo, editavel] : {std::pair{652, false}, std::pair{650, true}}) {
        ASSERT_TRUE(motivos.Q_MotivoDevolucao->locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), codigo));
        // The init capture copies the flag, since C++17 does not let a lambda capture a structured
        // binding directly.
        dialogos.modal([&, editavel = editavel](QDialog& w) {
            auto& e = static_cast<TF_MotivoDevolucaoDetalhe&>(w);
            EXPECT_EQ(e.DBCheck_QuebraPeso->isEnabled(), editavel);
            e.B_Sair->click();
        }, QStringLiteral("F_MotivoDevolucaoDetalhe"));
        motivos.B_Altera->click();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test
