#pragma once

#include <QString>
#include <QStringList>

namespace trelm::shell {

// The work behind the three exports (see ModuleEntry.cpp). None of them lets an exception out:
// the host must never be ended by the module.
void dbSync(void* hostConnection);
void openMainWindow(bool modal);
void libExit();

// Start-up: the shared objects, the error window and the data module, and the date format.
// Runs once, at the first entry point called (widgets need the host's application object,
// which exists by then); LibExit undoes it.
void startUp();
bool started();
// Runs every folder's registration function once, in the fixed order (start-up calls it; test
// programs that use registered objects without the exports call it too).
void registerAll();

// The host stand-in's menu: windows that the exports do not reach (framework/Registro.h).
QStringList menuEntries();
void openMenuWindow(const QString& caminho, bool modal);

} // namespace trelm::shell

namespace trelm {
class TF_Erro;
class TDataModule_Library;
// The process-wide objects between start-up and LibExit (null outside).
TF_Erro* F_Erro();
TDataModule_Library* DataModule_Library();
} // namespace trelm
