// The freight vouchers and the trip fuel orders of the e-document window's selected CT-e.

#include "edoc/CartaFrete.h"
#include "edoc/U_eDoc.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/report/Printers.h"
#include "platform/report/QueryData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

bool temLinhas(const dataset::Query* q) { return q && q->isActive() && !q->isEmpty(); }

// The query behind q is built once, on the first call, and owned by dono. Later calls reuse it and
// ignore nome and sql, so a given q must be passed the same text every time.
dataset::Query* reabre(dataset::Query*& q, QObject* dono, const char* nome, const QStringList& sql)
{
    if (!q) {
        q = new dataset::Query(&Database1(), dono);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(sql);
    }
    // Closing first makes open run the SQL again, so a reused query returns rows for the lists
    // just refilled and not those of the previous run.
    q->close();
    q->open();
    return q;
}

// Printing renders the report here, while the preview window is handed the report itself.
void imprimeOuVisualiza(const report::BandReport& r, bool imprimir, QWidget* dono)
{
    if (imprimir) {
        report::printers().print(r.render(), QString());
        return;
    }
    TF_Preview preview(dono);
    preview.Execute(r);
}

// The reprint question: Yes/No with the draft box, ticked by default.
class ReimpressaoCartaFrete : public QDialog {
public:
    ReimpressaoCartaFrete(QWidget* dono, const QString& numeros) : QDialog(dono)
    {
        setObjectName(QStringLiteral("ReimpressaoCartaFrete"));
        setWindowTitle(QStringLiteral("Reimpressão de Carta frete"));
        setFixedHeight(150);
        auto* mensagem = new QLabel(QStringLiteral("Carta Frete  Nº [") + numeros + QStringLiteral("] já impressa.")
                                        + QLatin1Char('\r') + QStringLiteral("Deseja reimprimir?"),
                                    this);
        mensagem->setObjectName(QStringLiteral("lblMensagem"));
        mensagem->setGeometry(8, 12, 300, 60);
        mensagem->setWordWrap(true);
        rascunho = new QCheckBox(QStringLiteral("Modo Rascunho."), this);
        rascunho->setObjectName(QStringLiteral("chkModoRascunho"));
        rascunho->setGeometry(8, 100, 300, 20);
        rascunho->setChecked(true);
        auto* sim = new QPushButton(QStringLiteral("&Sim"), this);
        sim->setObjectName(QStringLiteral("btnSim"));
        sim->setGeometry(150, 120, 75, 25);
        sim->setDefault(true);
        auto* nao = new QPushButton(QStringLiteral("&Não"), this);
        nao->setObjectName(QStringLiteral("btnNao"));
        nao->setGeometry(230, 120, 75, 25);
        setMinimumWidth(320);
        // The two buttons end the dialog with the ui codes, and the caller compares the result
        // with mrYes, so any other way of closing counts as a refusal.
        connect(sim, &QPushButton::clicked, this, [this] { done(ui::mrYes); });
        connect(nao, &QPushButton::clicked, this, [this] { done(ui::mrNo); });
    }
    // Public because the caller reads the tick after the dialog has closed, while the object is
    // still on its stack.
    QCheckBox* rascunho = nullptr;
};

} // namespace

// Sorts the selected CT-e into two lists, key 5 for those already printed and key 6 for first
// printings, and opens one query on each. A mixed selection therefore gives two reports: the valid
// first copies, then the reprints.
void TF_eDoc::imprimeCartaFrete(bool imprimir)
{
    // Both lists must start empty, or CT-e from an earlier run would come out again;
    // previewAbastecimentoViagem fills key 5 too.
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    habilitarBotoes(false, false);
    // The destructor gives the buttons back on every way out, including the early return below and
    // an exception.
    struct Religa {
        TF_eDoc& janela;
        ~Religa() { janela.habilitarBotoes(true, false); }
    } religa{*this};

    dataset::Query* sel = selecionarCTe();
    if (!temLinhas(sel)) {
        ui::warning(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"));
        return;
    }
    for (int i = 0; i < sel->recordCount(); ++i) {
        const QString situacao = sel->valueAt(i, QStringLiteral("SITUACAO")).toString();
        // A CT-e is skipped only when both tests hold: situation "P" with emission form 1 is
        // warned about and left out, while "P" with form 2 goes on. The rest of the selection is
        // still processed.
        if (situacao != QLatin1String("A") && sel->valueAt(i, QStringLiteral("FORMA_EMISSAO")).toInt() == 1) {
            ui::warning(QStringLiteral("O CT-e ") + sel->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString()
                        + QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."));
            continue;
        }
        // Only IMPRESSA 1 counts as printed; a null converts to 0 and goes to the first printings.
        InsereClausulaIn(sel->valueAt(i, QStringLiteral("IMPRESSA")).toInt() == 1 ? 5 : 6,
                         sel->valueAt(i, QStringLiteral("ID_CTE")));
    }
    reabre(Q_CartaFreteImpressa, this, "Q_CartaFreteImpressa", edoc::SqlCartaFrete(5));
    reabre(Q_CartaFrete, this, "Q_CartaFrete", edoc::SqlCartaFrete(6));

    if (temLinhas(Q_CartaFrete)) {
        // Each printing is on record before the paper comes out.
        for (int i = 0; i < Q_CartaFrete->recordCount(); ++i)
            registrarEmissaoCartaFrete(Q_CartaFrete->valueAt(i, QStringLiteral("SEQUENCIAL_CARTA_FRETE")));
        const report::QueryData dados(*Q_CartaFrete);
        // A first printing is the valid voucher: never under a watermark a reprint left on.
        imprimeOuVisualiza(edoc::relatorioCartaFrete(dados, {false, LogotipoEmpresa()}), imprimir, this);
    }
    if (temLinhas(Q_CartaFreteImpressa))
        reimprimirCartaFrete(imprimir);
}

// The edoc:: prefix is required, since the bare name would find this method again and recurse.
void TF_eDoc::registrarEmissaoCartaFrete(const QVariant& sequencialCartaFrete)
{
    edoc::registrarEmissaoCartaFrete(sequencialCartaFrete);
}

// Works on the rows already open in Q_CartaFreteImpressa. A user without the second-copy right
// gets the watermarked copy with no question and no log entry; the others choose between a draft
// and a valid copy.
void TF_eDoc::reimprimirCartaFrete(bool imprimir)
{
    if (!edoc::usuarioSegundaVia()) {
        cartaFreteSemValor = true;
        imprimirCartaFreteReimpressa(imprimir);
        return;
    }
    QStringList numeros;
    // The conversion to a number drops leading zeros, so "000123" is shown as 123.
    for (int i = 0; i < Q_CartaFreteImpressa->recordCount(); ++i)
        numeros << QString::number(
            Q_CartaFreteImpressa->valueAt(i, QStringLiteral("NUMERO_CARTA_FRETE")).toString().toLongLong());
    ReimpressaoCartaFrete pergunta(this, numeros.join(QStringLiteral(", ")));
    if (ui::showModal(pergunta) != ui::mrYes)
        return;
    // Set on both paths before printing, because imprimirCartaFreteReimpressa takes the watermark
    // from this member.
    cartaFreteSemValor = pergunta.rascunho->isChecked();
    // Only a valid copy is logged, and before it is printed; a draft leaves no entry.
    if (!cartaFreteSemValor)
        for (int i = 0; i < Q_CartaFreteImpressa->recordCount(); ++i)
            registrarEmissaoCartaFrete(Q_CartaFreteImpressa->valueAt(i, QStringLiteral("SEQUENCIAL_CARTA_FRETE")));
    imprimirCartaFreteReimpressa(imprimir);
}

void TF_eDoc::imprimirCartaFreteReimpressa(bool imprimir)
{
    const report::QueryData dados(*Q_CartaFreteImpressa);
    imprimeOuVisualiza(edoc::relatorioCartaFrete(dados, {cartaFreteSemValor, LogotipoEmpresa()}), imprimir, this);
}

// Unlike the vouchers, fuel orders are printed without checking the situation of the CT-e.
void TF_eDoc::previewAbastecimentoViagem(bool imprimir)
{
    // Kept outside the try, so a failure to clear the list stops the run instead of printing
    // orders of an earlier selection.
    LimpaClausulaIn(5);
    try {
        dataset::Query* sel = selecionarCTe();
        // temLinhas comes first in the condition, so a null selection ends the loop before
        // recordCount is called on it.
        for (int i = 0; temLinhas(sel) && i < sel->recordCount(); ++i)
            InsereClausulaIn(5, sel->valueAt(i, QStringLiteral("ID_CTE")));
    } catch (const std::exception&) {
        // An unreadable selection prints the orders of what made it into the list.
    }
    reabre(Q_CTE_Viagem_Abastecimento, this, "Q_CTE_Viagem_Abastecimento", edoc::SqlAbastecimentoViagem());
    if (!temLinhas(Q_CTE_Viagem_Abastecimento)) {
        ui::warning(QStringLiteral("Não foi Encontrado Dados para a Impressão!"));
        return;
    }
    const report::QueryData dados(*Q_CTE_Viagem_Abastecimento);
    const report::BandReport r = edoc::relatorioAbastecimentoViagem(dados, LogotipoEmpresa());
    if (imprimir) {
        report::printers().print(r.render(), QString());
        return;
    }
    // Only the preview locks the buttons. The preview object is declared after the guard and so is
    // destroyed before they are enabled again.
    habilitarBotoes(false, false);
    struct Religa {
        TF_eDoc& janela;
        ~Religa() { janela.habilitarBotoes(true, false); }
    } religa{*this};
    TF_Preview preview(this);
    preview.Execute(r);
}

} // namespace trelm
