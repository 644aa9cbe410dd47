/*
 * Carries a report or its rows to where the user wants them: a preview window, a spreadsheet or a
 * PDF file. The export dialog opened by exportar_relatorio owns a hidden window of this same class
 * and calls back into its export routines, so these must work without the window ever being shown.
 * exportar_pdf and exportar_excel first settle whether an existing file may be replaced, then
 * write, and report success last.
 */
#include "framework/reports/U_Print_Form5.h"

#include "framework/reports/PrintFormSupport.h"
#include "framework/reports/U_Preview.h"
#include "framework/reports/U_RelatorioExportar.h"
#include "platform/report/Renderer.h"
#include "platform/report/Xlsx.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QFileInfo>
#include <QToolButton>

using namespace trelm;

namespace {

const QString kSucesso = QStringLiteral("Relatório exportado com sucesso");

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent)
    : PrintFormBase(parent, QStringLiteral("F_Print_Form5"),
                    Hints{{"Exibir o relatório em vídeo", "Mostrar el informe en pantalla", "Show the report on screen"},
                          {"Imprimir o relatório", "Imprimir el informe", "Print the report"},
                          {"Fechar a janela", "Cerrar la ventana", "Close the window"}},
                    /*memoKeepsEnter=*/true)
{
    B_Exportar = addToolButton(QStringLiteral("B_Exportar"), {"E&xportar", "E&xportar", "E&xport"},
                               {"Exportar", "Exportar", "Export"});
    B_Envia = addToolButton(QStringLiteral("B_Envia"), {"&Envia", "&Enviar", "&Send"},
                            {"Enviar E-mail", "Enviar correo electrónico", "Send e-mail"});
    // Both extra buttons start hidden, so a window that offers exporting or sending has to make
    // them visible itself.
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);
}

void TF_Print_Form5::Preview(QObject*, const report::BandReport& ppRelatorio)
{
    // The report is passed by reference and the preview is destroyed when this method returns,
    // after Execute has ended.
    auto preview = std::make_unique<TF_Preview>(this);
    preview->Execute(ppRelatorio);
}

void TF_Print_Form5::exportar_relatorio(const report::DataSource* Q_Registro, const report::BandReport* ppRelatorio,
                                        int NumeroTotalColunas)
{
    // The dialog gets plain pointers and frees neither of them, so the rows and the report must
    // outlive the showModal call. Either may be null; the dialog then does nothing for the format
    // that needs it.
    auto dialog = std::make_unique<TF_RelatorioExportar>(QApplication::activeWindow());
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    ui::showModal(*dialog);
}

void TF_Print_Form5::exportar_excel2(const report::DataSource& Q_Registro, const QString& caminho)
{
    // The guard spans the writing, the question and the opening, so a std::exception from each of
    // them ends in the same message. The other two export routines catch nothing and leave
    // failures to their caller.
    try {
        report::writeTableXlsx(caminho, QStringLiteral("Relatório"), Q_Registro);
        if (ui::messageBox(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                           QStringLiteral(".:: Processo Concluído ::."), ui::Icon::Question, ui::Yes | ui::No) != ui::mrYes)
            return;
        if (!report::openWithDesktop(caminho))
            ui::messageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                          "Verifique se algum destes softwares estão instalado!"),
                           QStringLiteral(".:: Advertência ::."), ui::Icon::Warning);
    } catch (const std::exception&) {
        ui::information(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                       "Office ou OpenOffice."));
    }
}

bool TF_Print_Form5::confirmOverwrite(const QString& caminho)
{
    // A path with no file yet is accepted without a question; only Yes allows replacing an
    // existing one.
    if (!QFileInfo::exists(caminho))
        return true;
    return ui::messageBox(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
                          QString(), ui::Icon::Warning, ui::Yes | ui::No) == ui::mrYes;
}

void TF_Print_Form5::exportar_pdf(const report::BandReport& ppRelatorio, const QString& caminho)
{
    if (!confirmOverwrite(caminho))
        return;
    // The report is rendered afresh for the file. An exception from rendering or writing skips the
    // success message.
    report::writePdf(ppRelatorio.render(), caminho);
    ui::information(kSucesso);
}

void TF_Print_Form5::exportar_excel(const report::DataSource& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!confirmOverwrite(caminho))
        return;
    {
        // The inner block ends the wait cursor before the success message appears, and also when
        // writing throws.
        ui::WaitCursor wait;
        report::writeTableXlsxByText(caminho, QStringLiteral("Plan1"), Q_Registro, NumeroTotalColunas);
    }
    ui::information(kSucesso);
}
