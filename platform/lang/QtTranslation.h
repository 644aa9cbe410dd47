#pragma once
// Qt's own texts (the buttons of a question, the print, file and input dialogs) in the
// interface language, from the translations Qt installs on the machine ("qtbase_pt_BR").

#include "platform/lang/Language.h"

namespace trelm::lang {

// Puts Qt's translation of `language` on the application in place of the one put before;
// English needs none. False when the machine has no translation for it (Qt's own English
// texts stay).
bool installQtTranslation(Language language);
void removeQtTranslation();

} // namespace trelm::lang
