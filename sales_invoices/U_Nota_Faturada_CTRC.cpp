/*
 * Offers two options for a loading's freight documents and opens the window that fits the choice.
 * The constructor fixes the loading once, and Confirmado reads documents by that stored value, so
 * a later move in the note list doesn't change which loading is meant. Both steps also read the
 * caller's Q_Nota_Fiscal, so the notes window must outlive this dialog.
 */
#include "sales_invoices/U_Nota_Faturada_CTRC.h"

#include "framework/trelm/Faturamento.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/JanelasNotaFaturada.h"
#include "sales_invoices/U_Fretes_CTRC.h"
#include "sales_invoices/U_GerarFrete.h"
#include "sales_invoices/U_Nota_Faturada.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trelm {

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(TF_Nota_Faturada& notas)
    : TFilter5(&notas)
    , notas_(notas)
{
    setObjectName(QStringLiteral("F_Nota_Faturada_CTRC"));
    setWindowTitle(QString::fromUtf8(sales_invoices::kTituloOpcoesFrete));
    auto* corpo = new QVBoxLayout(Corpo);
    auto* grupo = new QGroupBox(Corpo);
    auto* g = new QVBoxLayout(grupo);
    RadioGroup1 = new QButtonGroup(this);
    const char* opcoes[] = {"Editar CTRC", "Gerar CTRC"};
    // The button ids are 0 and 1, and Confirmado tests them; the object names count from 1.
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(opcoes[i]), grupo);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        RadioGroup1->addButton(r, i);
        g->addWidget(r);
    }
    RadioGroup1->button(0)->setChecked(true);
    corpo->addWidget(grupo);
    const dataset::Query& q = *notas.Q_Nota_Fiscal;
    // An open invoicing window decides the loading. Without one the current row of the note list
    // does, and a closed or empty list leaves the value null.
    sequencialRomaneio = F_Faturamento() ? F_Faturamento()->carregamento().SEQUENCIAL_ROMANEIO
                                         : (q.isActive() && !q.isEmpty() ? q.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value() : QVariant());
}

void TF_Nota_Faturada_CTRC::Confirmado()
{
    if (RadioGroup1->checkedId() == 1) {
        TF_GerarFrete gerar(notas_, this);
        ui::showModal(gerar);
        return;
    }
    // Q_FreteCTRC: the loading's documents, the first of them giving the company.
    const db::Result documentos = Database1().execute(
        QStringLiteral("SELECT F.ID_FRETE_CTRC, F.SITUACAO, F.NUMERO_CTRC, F.CODIGO_EMPRESA, F.DATA_EMISSAO, V.DATA_FECHAMENTO_FRETE\n"
                       "  FROM TRELM_PEC.FRETE_CTRC F\n"
                       "  JOIN TRELM_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA\n"
                       "  LEFT JOIN TRELM_VEN.VIAGEM_TRANSPORTADORA V ON V.ID_VIAGEM_TRANSPORTADORA = F.ID_VIAGEM_TRANSPORTADORA\n"
                       " WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                       " ORDER BY F.DATA_EMISSAO, F.ID_FRETE_CTRC"),
        sales_invoices::param({{"SEQUENCIAL_ROMANEIO", sequencialRomaneio}}));
    const dataset::Query& q = *notas_.Q_Nota_Fiscal;
    // The earliest document by DATA_EMISSAO, then by id, gives the company in column 3. With no
    // document the current note's company is used, or null when the list is closed or empty.
    const QVariant empresa = documentos.rowCount() ? documentos.value(0, 3)
                                                   : (q.isActive() && !q.isEmpty() ? q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value() : QVariant());
    TF_Fretes_CTRC fretes(this);
    fretes.MostraRomaneio(empresa, sequencialRomaneio);
    ui::showModal(fretes);
}

} // namespace trelm
