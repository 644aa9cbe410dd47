#pragma once
// The slip number (nosso número) of a receivable title, given by the database package and read
// back from the title. Shared by the slip printing window and the slip dialogs.

#include "platform/db/Session.h"

#include <QString>

namespace trelm::bank_slips {

// Numbers the title (a title already numbered keeps its number) and returns NUMERO_TITULO_BANCO
// ("" when null). With no transaction open the number is committed at once; inside the caller's
// transaction it stands or falls with the caller's work. Database errors reach the caller, and
// the step's own work is undone.
QString GeraNossoNumero(db::Session& sessao, double sequencialTituloReceber);

} // namespace trelm::bank_slips
