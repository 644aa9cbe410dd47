#include "payment_methods/CadastroBancos.h"

#include "platform/ui/Dialogs.h"

#include <QString>

namespace trelm::payment_methods {

void AbreCadastroBancos(QWidget*)
{
    ui::information(QStringLiteral("O cadastro de bancos não está disponível."));
}

} // namespace trelm::payment_methods
