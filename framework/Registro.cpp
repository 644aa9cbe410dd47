/*
 * Holds what the folders register at start-up: the main window's factory, the shared objects and
 * the menu entries, from which the windows and objects are later created on request. Each store is
 * a static inside a function, built on first use, so registering does not depend on the order in
 * which source files are initialised. Nothing here locks, so calls from several threads need
 * outside coordination.
 */
#include "framework/Registro.h"

#include "framework/filters/U_FiltroGlobal.h"

#include <QLabel>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace trelm {

namespace {

FabricaJanela& fabricaPrincipal()
{
    static FabricaJanela f;
    return f;
}

std::vector<ObjetoCompartilhado>& compartilhados()
{
    static std::vector<ObjetoCompartilhado> v;
    return v;
}

std::vector<std::pair<QString, FabricaJanela>>& menu()
{
    static std::vector<std::pair<QString, FabricaJanela>> v;
    return v;
}

// Stands in for the main window until the invoicing folder registers it.
class JanelaPrincipalProvisoria : public QDialog {
public:
    explicit JanelaPrincipalProvisoria(QWidget* dono) : QDialog(dono)
    {
        setObjectName(QStringLiteral("F_FaturamentoEntrada"));
        setWindowTitle(QStringLiteral("Faturamento de Entrada"));
        setWindowFlags(Qt::Window);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Faturamento de Entrada"), this));
        resize(1024, 700);
    }
};

} // namespace

FabricaJanela RegistraFabricaJanelaPrincipal(FabricaJanela fabrica)
{
    // After the swap the parameter holds the former factory, which the caller can keep and
    // register again later.
    std::swap(fabricaPrincipal(), fabrica);
    return fabrica;
}

QDialog* CriaJanelaPrincipal(QWidget* dono)
{
    if (fabricaPrincipal())
        return fabricaPrincipal()(dono);
    return new JanelaPrincipalProvisoria(dono);
}

void RegistraObjetoCompartilhado(ObjetoCompartilhado objeto)
{
    for (auto& o : compartilhados())
        if (o.nome == objeto.nome) {
            // Replaced in its old position, so the order of creation and release does not change.
            o = std::move(objeto);
            return;
        }
    compartilhados().push_back(std::move(objeto));
}

void CriaObjetosCompartilhados()
{
    for (const auto& o : compartilhados())
        if (o.cria)
            o.cria();
}

void LiberaObjetosCompartilhados()
{
    for (const auto& o : compartilhados())
        if (o.libera)
            o.libera();
}

void RegistraEntradaMenu(const QString& caminho, FabricaJanela fabrica)
{
    for (auto& [c, f] : menu())
        if (c == caminho) {
            f = std::move(fabrica);
            return;
        }
    menu().emplace_back(caminho, std::move(fabrica));
}

QStringList EntradasMenu()
{
    QStringList caminhos;
    for (const auto& entrada : menu())
        caminhos << entrada.first;
    return caminhos;
}

QDialog* CriaJanelaMenu(const QString& caminho, QWidget* dono)
{
    // An entry whose factory is empty is passed over and gives null like an unknown path, although
    // EntradasMenu still lists it.
    for (const auto& [c, f] : menu())
        if (c == caminho && f)
            return f(dono);
    return nullptr;
}

} // namespace trelm

namespace trelm::framework {

void Registra()
{
    RegistraDialogosFiltro();
}

} // namespace trelm::framework
