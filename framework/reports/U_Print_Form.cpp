/*
 * Asks one rights check, shared by all windows of this class, whether the window may print, and
 * sets its preview and print buttons by the answer.
 */
#include "framework/reports/U_Print_Form.h"

#include <QToolButton>

namespace {

TF_Print_Form::RightsCheck& rightsCheck()
{
    static TF_Print_Form::RightsCheck check;
    return check;
}

} // namespace

TF_Print_Form::TF_Print_Form(QWidget* parent)
    : PrintFormBase(parent, QStringLiteral("F_Print_Form"),
                    Hints{{"Exibe o relatório no vídeo", "Muestra el informe en pantalla", "Shows the report on screen"},
                          {"Imprime o relatório", "Imprime el informe", "Prints the report"},
                          {"Fecha a tela", "Cierra la pantalla", "Closes the screen"}},
                    /*memoKeepsEnter=*/false)
{
}

void TF_Print_Form::setRightsCheck(RightsCheck check) { rightsCheck() = std::move(check); }

void TF_Print_Form::FormShow()
{
    // With no check installed the right is granted; otherwise one answer, given for the window's
    // object name, governs both buttons.
    const bool allowed = !rightsCheck() || rightsCheck()(QStringLiteral("print"), objectName());
    B_Imprime->setEnabled(allowed);
    B_Visualiza->setEnabled(allowed);
}
