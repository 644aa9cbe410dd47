// The receivable editor's "Serasa/PEFIN" tab: the receivables grouped in the PEFIN notice that
// covers this one and the notice's slip, printed from a receivable made for the print and
// removed again with it.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "bank_slips/JanelasBoleto.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/GradeLeitura.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelm {

using receivables::GradeLeitura;

// Builds the tab's two queries, their grids and the button that prints the slip. The queries are
// opened by AbrePefin, both with the receivable's key as CHAVE.
void TF_Titulo_Receber_Novo_Detalhe::criaPefin()
{
    tsPefin = PageControl1->widget(6);
    db::Session* s = lista_.Q_Titulo_Receber->session();
    Q_PefinOrigem = new dataset::Query(s, this);
    Q_PefinOrigem->setObjectName(QStringLiteral("Q_PefinOrigem"));
    // The inner select finds the notice items that include this receivable, and the outer one
    // lists every receivable of those items. If an item covers 100, 101 and 102, opening 101 shows
    // the three. Items of a type other than 'B' are left out, and the left join keeps receivables
    // that have no index.
    Q_PefinOrigem->setSql(QStringList{QStringLiteral(
        "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER CHAVE, IX.DESCRICAO INDICE, T.CODIGO_ESPECIE ESPECIE, T.NUMERO_TITULO,\n"
        "       T.DATA_VENCIMENTO, T.VALOR\n"
        "  FROM TRELM_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D\n"
        "  JOIN TRELM_FIN.SERASA_PEFIN_ITEM P ON P.ID_SERASA_PEFIN_ITEM = D.ID_SERASA_PEFIN_ITEM AND P.INDICADOR_TIPO_COMUNICADO = 'B'\n"
        "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN TRELM_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE D.ID_SERASA_PEFIN_ITEM IN (SELECT X.ID_SERASA_PEFIN_ITEM FROM TRELM_FIN.SERASA_PEFIN_ITEM_DOCUMENTO X\n"
        "                                   WHERE X.SEQUENCIAL_TITULO_RECEBER = :CHAVE)\n"
        " ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER")});
    Q_PefinBoleto = new dataset::Query(s, this);
    Q_PefinBoleto->setObjectName(QStringLiteral("Q_PefinBoleto"));
    // Picks the items by the same inner select, one row for each. The left join adds the closing
    // date, the closing user and the batch number, which stay null when the item has no batch. The
    // grid shows a few of these columns; the print handler needs the others.
    Q_PefinBoleto->setSql(QStringList{QStringLiteral(
        "SELECT P.ID_SERASA_PEFIN_ITEM, P.ID_SERASA_PEFIN, P.CODIGO_EMPRESA, P.NUMERO_TITULO, P.NUMERO_TITULO_BANCO, P.DATA_EMISSAO,\n"
        "       P.DATA_VENCIMENTO, P.VALOR_BOLETO, P.DATA_BASE, P.SEQUENCIAL_TITULO_GERADO, S.DATA_FECHAMENTO, S.USUARIO_FECHAMENTO,\n"
        "       S.NUMERO_REMESSA\n"
        "  FROM TRELM_FIN.SERASA_PEFIN_ITEM P\n"
        "  LEFT JOIN TRELM_FIN.SERASA_PEFIN S ON S.ID_SERASA_PEFIN = P.ID_SERASA_PEFIN\n"
        " WHERE P.INDICADOR_TIPO_COMUNICADO = 'B'\n"
        "   AND P.ID_SERASA_PEFIN_ITEM IN (SELECT X.ID_SERASA_PEFIN_ITEM FROM TRELM_FIN.SERASA_PEFIN_ITEM_DOCUMENTO X\n"
        "                                   WHERE X.SEQUENCIAL_TITULO_RECEBER = :CHAVE)\n"
        " ORDER BY P.ID_SERASA_PEFIN_ITEM")});
    auto* v = new QVBoxLayout(tsPefin);
    auto* origem = new QGroupBox(QStringLiteral("Origem"), tsPefin);
    (new QVBoxLayout(origem))
        ->addWidget(GradeLeitura(Q_PefinOrigem, origem, "gridPefinOrigem",
                               {{"CODIGO_EMPRESA", "Empresa", 0, ""}, {"CHAVE", "Chave", 0, ""}, {"INDICE", "Índice", 0, ""},
                                {"ESPECIE", "Espécie", 0, ""}, {"NUMERO_TITULO", "Número Título", 0, ""},
                                {"DATA_VENCIMENTO", "Vencimento", 0, "dd/mm/yyyy"}, {"VALOR", "Valor", 0, ",0.00"}}));
    auto* destino = new QGroupBox(QStringLiteral("Boleto Destino"), tsPefin);
    (new QVBoxLayout(destino))
        ->addWidget(GradeLeitura(Q_PefinBoleto, destino, "gridPefinBoleto",
                               {{"CODIGO_EMPRESA", "Empresa", 0, ""}, {"NUMERO_TITULO", "Número Título", 0, ""},
                                {"NUMERO_TITULO_BANCO", "Número Título Banco", 0, ""}, {"DATA_EMISSAO", "Emissão", 0, "dd/mm/yyyy"},
                                {"DATA_VENCIMENTO", "Vencimento", 0, "dd/mm/yyyy"}, {"VALOR_BOLETO", "Valor", 0, ",0.00"}}));
    v->addWidget(origem);
    v->addWidget(destino);
    btnVisualizaBoletoSerasa = new QPushButton(QStringLiteral("Visualiza"), tsPefin);
    btnVisualizaBoletoSerasa->setObjectName(QStringLiteral("btnVisualizaBoletoSerasa"));
    btnVisualizaBoletoSerasa->setAutoDefault(false);
    v->addWidget(btnVisualizaBoletoSerasa, 0, Qt::AlignLeft);
    connect(btnVisualizaBoletoSerasa, &QPushButton::clicked, this, ui::guarded([this] { btnVisualizaBoletoSerasaClick(); }));
}

// Loads the tab for the current receivable. The print handler calls it again after creating the
// printing receivable and after removing it, so the rows on screen follow the database.
void TF_Titulo_Receber_Novo_Detalhe::AbrePefin()
{
    for (dataset::Query* q : {Q_PefinOrigem, Q_PefinBoleto}) {
        q->close();
        q->setParam(QStringLiteral("CHAVE"), valor("CHAVE"), db::FieldType::Float);
        q->open();
    }
    // Without a slip there is nothing to print, so the button is disabled.
    btnVisualizaBoletoSerasa->setEnabled(!Q_PefinBoleto->isEmpty());
}

// Prints the slip of the current item in two stages: the printing receivable is created and
// committed, then the print and the clean-up run in one transaction. The checks come first, so a
// refused request creates nothing.
void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick()
{
    dataset::Query& b = *Q_PefinBoleto;
    if (b.isEmpty())
        return;
    // The batch counts as open only when both the closing date and the closing user are missing;
    // either one is enough to let the print go on.
    if (b.fieldByName(QStringLiteral("DATA_FECHAMENTO")).value().isNull()
        && b.fieldByName(QStringLiteral("USUARIO_FECHAMENTO")).asString().isEmpty()) {
        ui::error(QString::fromUtf8("Atenção! Não é possivel visualizar o boleto pois a remessa ")
                  + b.fieldByName(QStringLiteral("NUMERO_REMESSA")).asString() + QStringLiteral(" ainda não foi fechada. Por favor, verifique!"));
        platform::silentAbort();
    }
    // The print window is reached through a registered function, which may be absent. Testing it
    // here avoids creating a receivable that could not be printed.
    bank_slips::JanelasBoleto& j = bank_slips::Janelas_Boleto();
    if (!j.boletoPefin)
        throw std::runtime_error("A impressão de boletos não está registrada.");
    // Item and base date are copied now because AbrePefin closes and reopens this query further
    // down, after which the current row may be another one.
    const QVariant item = b.fieldByName(QStringLiteral("ID_SERASA_PEFIN_ITEM")).value();
    const QDateTime dataBase = b.fieldByName(QStringLiteral("DATA_BASE")).value().toDateTime();
    db::Session& s = *b.session();
    // The printing receivable is made and committed at once (a failed print leaves it to be
    // reused by the next one).
    db::Params p;
    p.set(QStringLiteral("ID"), item, db::FieldType::Float);
    // The block hands back the key of the printing receivable through this output parameter; the
    // print list and the delete both depend on it.
    p.setOut(QStringLiteral("GERADO"), db::FieldType::Float);
    // The COMMIT inside the block ends the session's current transaction, so this has to run
    // before the TransactionScope below is opened.
    s.execute(QStringLiteral("BEGIN :GERADO := TRELM_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(:ID); COMMIT; END;"), p);
    const QVariant gerado = p.value(QStringLiteral("GERADO"));
    AbrePefin();
    // List 10 is emptied first so that it holds the printing receivable and nothing left from an
    // earlier print.
    LimpaClausulaIn(10);
    InsereClausulaIn(10, gerado.toDouble());
    // The print, the printing receivable's removal and the notice's reset go together.
    db::TransactionScope t(s);
    // Must come before the delete, which removes the receivable being printed. An exception here
    // skips the two statements and the commit, so the item keeps its link to that receivable.
    j.boletoPefin(this, valor("CODIGO_EMPRESA"), item.toDouble(), dataBase, ImpressaoBoletoPelaTelaTituloReceber);
    s.execute(QStringLiteral("DELETE FROM TRELM_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :GERADO"),
              db::Params().set(QStringLiteral("GERADO"), gerado, db::FieldType::Float));
    // Drops the item's reference to the receivable just deleted, so the next print starts without
    // one.
    s.execute(QStringLiteral("UPDATE TRELM_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = NULL WHERE ID_SERASA_PEFIN_ITEM = :ID"),
              db::Params().set(QStringLiteral("ID"), item, db::FieldType::Float));
    t.commit();
    // Reads the grids again, now that the item no longer points to a printing receivable.
    AbrePefin();
}

} // namespace trelm
