#pragma once
// What the subsystem folders register at the library's start-up, and how the shell and the host
// stand-in reach it. The registration habit (one Registra() per folder, one line in
// shell/Library.cpp) is in framework/README.md. Registering again under the same name replaces
// the earlier entry.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

namespace trelm {

// Creates a window owned by `dono` (may be null); the caller shows and frees it.
using FabricaJanela = std::function<QDialog*(QWidget* dono)>;

// ---- The main window that Ex_F_Faturamento opens ----
// An empty factory restores the stand-in; returns the previous factory.
FabricaJanela RegistraFabricaJanelaPrincipal(FabricaJanela fabrica);
// The registered main window, or a minimal stand-in with its caption when none is registered.
QDialog* CriaJanelaPrincipal(QWidget* dono);

// ---- Objects living from start-up to LibExit that a folder provides ----
struct ObjetoCompartilhado {
    QString nome;
    std::function<void()> cria;
    std::function<void()> libera; // empty: freed with the application object
};
void RegistraObjetoCompartilhado(ObjetoCompartilhado objeto);
// Runs every registered `cria` (start-up) or `libera` (LibExit), in registration order.
void CriaObjetosCompartilhados();
void LiberaObjetosCompartilhados();

// ---- Windows that the exports do not reach, offered by the host stand-in's menu ----
// `caminho` is the menu path with "/" between levels, e.g. "Financeiro/Contas a Receber".
void RegistraEntradaMenu(const QString& caminho, FabricaJanela fabrica);
QStringList EntradasMenu();
// Creates the window of a menu entry; null when no entry has that path.
QDialog* CriaJanelaMenu(const QString& caminho, QWidget* dono);

} // namespace trelm

namespace trelm::framework {
// The framework's own registrations (the filter dialogs in the browse windows' seams).
void Registra();
} // namespace trelm::framework
