// The order editor's weighing report button and the batch tab's carcass generation: the layout
// chosen by the configuration, the carcass range of the report, the hidden generation button and
// the second login that reveals it.

#include "framework/login/U_LoginFaturamento.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Params.h"
#include "platform/report/MatrixPrinter.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/RomaneioLaser.h"
#include "purchase_orders/RomaneioMatricial.h"
#include "purchase_orders/U_GeraPesagemCarcaca.h"
#include "purchase_orders/U_OrdemCompraDetalheRomaneioAbate.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <QAction>
#include <QKeySequence>
#include <QToolButton>

namespace trelm {

using namespace purchase_orders;

namespace {

// Prints or previews the weighing report of the current batch and opens the dialog that generates
// its carcass weighings. Both button handlers save the batches first and then work from the id
// that loteAtual() gives. The report takes its layout from a configuration value: some layouts
// handle their own output and return early, the others share one matrix job opened and closed
// here. The generation button is shown or hidden by a second login, whose action can be given a
// configured shortcut.
QString u(const char* s) { return QString::fromUtf8(s); }

// Closes the matrix job on every path.
struct FechaJob {
    // Held by reference, so the printer must be declared before the guard and outlive it.
    report::MatrixPrinter& rd;
    ~FechaJob() { rd.close(); }
};

} // namespace

void TF_OrdemCompraDetalhe::SpeedButton3Click()
{
    // 1.
    gravaLotes();
    // 2.
    const QString layout = LayoutRomaneio(BuscaConfig("LAYOUT_ROMANEIO_ORDEM_COMPRA"));
    const qlonglong idLote = loteAtual().toLongLong();
    // LAYOUT_H leaves before the carcasses are read, so the empty check below does not apply to it
    // and ultima_cabeca keeps its earlier value.
    if (layout == QLatin1String("LAYOUT_H")) {
        VisualizaRomaneioLayoutH(idLote, this);
        return;
    }
    // 3.
    DadosRomaneio dados = LeDadosRomaneio(idLote, layout == QLatin1String("LAYOUT_I"));
    if (dados.carcacas.empty()) {
        ui::information(u("Não há dados para impressão do relatório!"));
        return;
    }
    // The list is not empty at this point, so back() is valid. This runs before the M and N
    // branches, so those layouts update ultima_cabeca too; ids 10, 11, 15 give 15.
    ultima_cabeca = static_cast<double>(dados.carcacas.back().id);
    dados.ultimaCabeca = ultima_cabeca;
    if (layout == QLatin1String("LAYOUT_M")) {
        VisualizaRomaneioLayoutM(idLote, this);
        return;
    }
    if (layout == QLatin1String("LAYOUT_N")) {
        TF_OrdemCompraDetalheRomaneioAbate romaneio(this);
        romaneio.visualizarRomaneio(static_cast<double>(idLote));
        return;
    }
    report::MatrixPrinter rd;
    if (layout == QLatin1String("LAYOUT_I")) {
        ImprimeRomaneioLayoutI(rd, true, QString(), idLote, &dados.cabecalho);
        return;
    }
    if (layout == QLatin1String("LAYOUT_J")) {
        ImprimeRomaneioLayoutJ(rd, true, QString(), idLote);
        return;
    }
    // 4.
    rd.lines = 66;
    rd.columns = layout == QLatin1String("LAYOUT_G") ? 80 : 90;
    rd.linesPerInch = 6;
    rd.open();
    {
        // Created after open(). Its block ends after setup(), so the job closes last, or at once
        // when a layout throws.
        FechaJob fecha{rd};
        if (layout == QLatin1String("LAYOUT_K"))
            ImprimeRomaneioLayoutK(rd, dados);
        else if (layout == QLatin1String("LAYOUT_L"))
            ImprimeRomaneioLayoutL(rd, dados);
        else if (layout == QLatin1String("LAYOUT_G"))
            ImprimeRomaneioLayoutG(rd, idLote);
        else
            ImprimeRomaneioPadrao(rd, dados);
        rd.setup();
    }
}

void TF_OrdemCompraDetalhe::SpeedButton2Click()
{
    // 1.
    gravaLotes();
    // 2.
    if (!Q_LoteAbate->isActive() || Q_LoteAbate->isEmpty())
        return;
    // Past the guard above the batch query has a row, which the QUANTIDADE_PREVISTA read below
    // needs.
    LoteGeracao l;
    l.idLoteAbate = loteAtual().toLongLong();
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), l.idLoteAbate, db::FieldType::Integer);
    l.dataInicio = Database1()
                       .execute(QStringLiteral("SELECT DATA_INICIO FROM TRELM_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"), p)
                       .value(0, 0);
    l.quantidadePrevista = int(Q_LoteAbate->fieldByName(QStringLiteral("QUANTIDADE_PREVISTA")).asInteger());
    l.ordem = valor("Número Ordem Compra");
    l.dataAbate = valor("Data Abate");
    {
        TF_GeraPesagemCarcaca janela(l, this);
        ui::showModal(janela);
    }
    // 3 and 4: the batch's weighings, prices, buttons and commission field by its new state.
    Q_LoteAbateAfterScroll();
    // Set after the scroll handler, so both buttons end enabled whatever state it chose for them.
    SpeedButton2->setEnabled(true);
    btnImprimeRomaneio->setEnabled(true);
}

void TF_OrdemCompraDetalhe::Visualizar1Click()
{
    TF_LoginFaturamento login(this);
    ui::showModal(login);
    if (login.conectou)
        SpeedButton2->setVisible(!SpeedButton2->isVisible());
}

void TF_OrdemCompraDetalhe::AtalhoVisualizarTudo()
{
    const QString funcao = TextoParametroRomaneio(valor("Empresa"), "FUNCAO");
    // A blank value leaves the action's shortcut as it was.
    if (!funcao.trimmed().isEmpty())
        Visualizar1->setShortcut(QKeySequence(funcao.trimmed()));
}

} // namespace trelm
