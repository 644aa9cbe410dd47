#pragma once
// How Ex_F_Faturamento creates the main window "Faturamento de Entrada". The invoicing folder
// registers the real window; until it does, a minimal window with that caption stands in.

#include <QDialog>

#include <functional>

namespace trelm {

using FabricaJanelaPrincipal = std::function<QDialog*(QWidget* owner)>;

// Registers the factory (an empty one restores the stand-in); returns the previous one.
FabricaJanelaPrincipal RegistraFabricaJanelaPrincipal(FabricaJanelaPrincipal fabrica);
QDialog* CriaJanelaPrincipal(QWidget* owner);

// Makes a static registration read easily: `static RegistroJanelaPrincipal r([](QWidget* o) {...});`
struct RegistroJanelaPrincipal {
    explicit RegistroJanelaPrincipal(FabricaJanelaPrincipal fabrica) { RegistraFabricaJanelaPrincipal(std::move(fabrica)); }
};

// The objects that live from the library's start-up to LibExit and that other folders provide
// (the shared pick lists): each registers how to create and free its object.
struct ObjetoCompartilhado {
    const char* nome;
    std::function<void()> cria;
    std::function<void()> libera; // empty: freed with the application object
};
void RegistraObjetoCompartilhado(ObjetoCompartilhado objeto);

} // namespace trelm
