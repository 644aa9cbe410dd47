/*
 * Asks for a body remark and writes it to the notes selected in the invoiced-notes window. The
 * memo starts with the current note's remark; OK collects key, situation and present remark of
 * each selected row and hands them to AtualizaObservacoes together with the text and the chosen
 * mode.
 */
#include "sales_invoices/U_AtualizaObservacaoNota.h"

#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "sales_invoices/RegrasNotaFaturada.h"
#include "sales_invoices/U_Nota_Faturada.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trelm {

TF_AtualizaObservacaoNota::TF_AtualizaObservacaoNota(TF_Nota_Faturada& browse)
    : TFilter(&browse)
    , browse_(browse)
{
    setObjectName(QStringLiteral("F_AtualizaObservacaoNota"));
    setWindowTitle(QString::fromUtf8("Atualizar Observação das Notas "));
    auto* corpo = new QVBoxLayout(Corpo);
    auto* opcao = new QGroupBox(QString::fromUtf8("Opção"), Corpo);
    auto* linha = new QHBoxLayout(opcao);
    Sobrepor = new QRadioButton(QStringLiteral("Sobrepor"), opcao);
    Sobrepor->setObjectName(QStringLiteral("Sobrepor"));
    // The two radio buttons share a parent and so exclude each other; checking this one means a
    // mode is set from the start.
    Sobrepor->setChecked(true);
    Acrescentar = new QRadioButton(QStringLiteral("Acrescentar"), opcao);
    Acrescentar->setObjectName(QStringLiteral("Acrescentar"));
    linha->addWidget(Sobrepor);
    linha->addWidget(Acrescentar);
    auto* grupo = new QGroupBox(QString::fromUtf8("Observação Corpo"), Corpo);
    auto* memo = new QVBoxLayout(grupo);
    Memo1 = new QPlainTextEdit(grupo);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    memo->addWidget(Memo1);
    corpo->addWidget(opcao);
    corpo->addWidget(grupo, 1);
}

void TF_AtualizaObservacaoNota::FormShow()
{
    const dataset::Query& q = *browse_.Q_Nota_Fiscal;
    // With no open note or a null remark the memo is left as it is.
    if (q.isActive() && !q.isEmpty() && !q.fieldByName(QStringLiteral("OBSERVACOES_CORPO")).isNull())
        Memo1->setPlainText(q.fieldByName(QStringLiteral("OBSERVACOES_CORPO")).asString());
}

void TF_AtualizaObservacaoNota::B_OKClick()
{
    dataset::Query& q = *browse_.Q_Nota_Fiscal;
    QList<sales_invoices::ObservacaoNota> notas;
    for (int linha : browse_.linhasSelecionadas()) {
        // The fields are read from the current row, so the browse's own query is moved through the
        // selection and ends on the last selected note.
        q.setRecNo(linha);
        notas << sales_invoices::ObservacaoNota{q.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value(),
                                                q.fieldByName(QStringLiteral("SITUACAO")).asString(),
                                                q.fieldByName(QStringLiteral("OBSERVACOES_CORPO")).asString()};
    }
    // An exception here skips the close below, so the typed text is not lost.
    sales_invoices::AtualizaObservacoes(Database1(), notas, Memo1->toPlainText(), Acrescentar->isChecked());
    close();
}

} // namespace trelm
