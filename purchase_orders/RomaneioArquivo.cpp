/*
 * Writes the weighing reports of slaughter batches to files, as text through a matrix printer job
 * or, for layout H, as one PDF over the selected batches. The two text writers hand their
 * rendering as a lambda to one shared helper that owns the life of the job. For a settlement, the
 * configured layout picks the writer, and the file names go back to the caller in batch order.
 */
#include "purchase_orders/RomaneioArquivo.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/report/MatrixPrinter.h"
#include "platform/report/Renderer.h"
#include "purchase_orders/EmailAcerto.h"
#include "purchase_orders/RelatorioAcertoRomaneio.h"
#include "purchase_orders/RomaneioDados.h"
#include "purchase_orders/RomaneioMatricial.h"

#include <QDateTime>
#include <QDir>

#include <stdexcept>

namespace trelm::purchase_orders {

namespace {

// Sets up and opens the job, renders, writes or shows the set-up step, and closes the job on
// every path (a failure still propagates).
template <typename Render>
void grava(report::MatrixPrinter& rd, int colunas, bool modo, const QString& arquivo, Render render)
{
    // 66 lines at 6 per inch make a page 11 inches long; only the width differs between layouts.
    rd.lines = 66;
    rd.columns = colunas;
    rd.linesPerInch = 6;
    rd.open();
    // Built after open(), so its destructor also runs when rendering or writing throws. The
    // isOpen() test avoids closing a job that was closed earlier.
    struct Fecha {
        report::MatrixPrinter& rd;
        ~Fecha()
        {
            if (rd.isOpen())
                rd.close();
        }
    } fecha{rd};
    render();
    if (modo)
        rd.setup();
    else
        rd.writeText(arquivo);
}

} // namespace

void GravaRomaneioPadraoArquivo(report::MatrixPrinter& rd, bool modo, const QString& arquivo, double empresa, double lote)
{
    grava(rd, 90, modo, arquivo, [&] {
        DadosRomaneio d = LeDadosRomaneio(qlonglong(lote), false);
        // The company passed in names the report; the range is the writer's own whole list.
        d.razaoSocial = RazaoSocialRomaneio(empresa);
        d.ultimaCabeca = 0;
        ImprimeRomaneioPadrao(rd, d, OpcoesRomaneioArquivo());
    });
}

void GravaRomaneioLayoutGArquivo(report::MatrixPrinter& rd, bool modo, const QString& arquivo, double lote)
{
    grava(rd, 80, modo, arquivo, [&] { ImprimeRomaneioLayoutG(rd, qlonglong(lote), true); });
}

QStringList AnexaRomaneiosAcerto(report::MatrixPrinter& rd, const QString& pasta, qlonglong ordem, double empresa)
{
    // The name comes back in upper case, so "layout_h" matches too. A null setting gives an empty
    // name, which matches no test below and ends in the default layout.
    const QString layout = LayoutRomaneio(BuscaConfig("LAYOUT_ROMANEIO_ORDEM_COMPRA"));
    if (layout == QLatin1String("LAYOUT_H")) {
        // One PDF over every selected batch.
        const QString nome = NomeArquivoRomaneioAcerto(ordem);
        report::writePdf(RelatorioRomaneioAcerto(DadosRomaneioAcerto(LotesSelecionadosAcerto()), LogotipoEmpresa(),
                                                 UsuarioAtual(), QDateTime::currentDateTime())
                             .render(),
                         QDir(pasta).filePath(nome));
        return {nome};
    }
    QStringList nomes;
    // An exception in one batch ends the loop and the names are lost, but files already written
    // stay in the folder.
    for (qlonglong lote : LotesSelecionadosAcerto()) {
        const QString nome = NomeArquivoRomaneioLote(ordem, lote);
        const QString caminho = QDir(pasta).filePath(nome);
        if (layout == QLatin1String("LAYOUT_I"))
            ImprimeRomaneioLayoutI(rd, false, caminho, lote);
        else if (layout == QLatin1String("LAYOUT_J"))
            ImprimeRomaneioLayoutJ(rd, false, caminho, lote);
        else if (layout == QLatin1String("LAYOUT_G"))
            GravaRomaneioLayoutGArquivo(rd, false, caminho, double(lote));
        else
            GravaRomaneioPadraoArquivo(rd, false, caminho, empresa, double(lote));
        nomes << nome;
    }
    return nomes;
}

} // namespace trelm::purchase_orders
