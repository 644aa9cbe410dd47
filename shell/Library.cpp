#include "shell/Library.h"

#include "bank_slips/Registro.h"
#include "edoc/Registro.h"
#include "framework/Registro.h"
#include "framework/picklists/Pesquisas.h"
#include "integrations/Registro.h"
#include "invoicing/Registro.h"
#include "payables/Registro.h"
#include "payment_methods/Registro.h"
#include "returns/Registro.h"
#include "purchase_orders/Registro.h"
#include "receivables/Registro.h"
#include "sales_invoices/Registro.h"
#include "service_proxies/Registro.h"

#include "framework/errors/U_Erro.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/QueriesOpen.h"
#include "platform/dataset/Query.h"
#include "platform/lang/Language.h"
#include "platform/lang/QtTranslation.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/WindowFitting.h"
#include "shell/U_DataModuleLibrary.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QPointer>

#include <libpq-fe.h>

#include <memory>

namespace trelm {

namespace {

struct Estado {
    bool iniciado = false;
    std::unique_ptr<TF_Erro> erro;
    std::unique_ptr<TDataModule_Library> dataModule;
    QPointer<QDialog> janelaPrincipal;
};

Estado& estado()
{
    static Estado e;
    return e;
}

} // namespace

TF_Erro* F_Erro() { return estado().erro.get(); }
TDataModule_Library* DataModule_Library() { return estado().dataModule.get(); }

} // namespace trelm

namespace trelm::shell {

bool started() { return estado().iniciado; }

void registerAll()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    // Fixed order: the framework first, then each subsystem folder; a new folder adds its line.
    framework::Registra();
    invoicing::Registra();
    purchase_orders::Registra();
    edoc::Registra();
    bank_slips::Registra();
    service_proxies::Registra();
    payables::Registra();
    payment_methods::Registra();
    returns::Registra();
    sales_invoices::Registra();
    receivables::Registra();
    integrations::Registra();
}

void startUp()
{
    Estado& e = estado();
    if (e.iniciado)
        return;
    e.iniciado = true;
    registerAll();
    // The grids need no initialisation of their own. The shared pick lists, then what other
    // folders registered:
    CriaPesquisas();
    CriaObjetosCompartilhados();
    e.erro = std::make_unique<TF_Erro>();
    e.dataModule = std::make_unique<TDataModule_Library>();
    e.dataModule->DataModuleCreate(QCoreApplication::applicationDirPath());
    // Short dates "dd/mm/yyyy" for the whole process.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Qt's own buttons and dialogs speak the interface language; every window opens within
    // its screen.
    lang::installQtTranslation(lang::current());
    ui::installWindowFitting();
}

void dbSync(void* hostConnection)
{
    ui::guard([hostConnection] {
        startUp();
        // Every escaping exception from now on goes to the error window.
        ui::setErrorHandler([](const std::exception_ptr& erro, const QString& mensagem) {
            if (TF_Erro* janela = F_Erro())
                janela->Translate(erro, mensagem);
        });
        db::Session& db = estado().dataModule->Database1;
        // Every open query on Database1 is closed before the session changes: the windows',
        // the ownerless ones and those held as members.
        dataset::closeAllOn(db);
        db.close();
        auto* conexao = static_cast<PGconn*>(hostConnection);
        db.adopt(conexao);
        // A failure here reaches the error window; the parameters and the language stay as
        // they were, and the host's session stays adopted.
        const QString linhas = LeParametrosSessao();
        db.release();
        QStringList lista = linhas.split(QLatin1Char('\n'));
        if (!lista.isEmpty() && lista.last().isEmpty())
            lista.removeLast();
        db.setParams(lista);
        db.adopt(conexao);
        bool ok = false;
        const int idioma = db.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
        lang::Dispatcher::instance().setLanguage(ok ? idioma : 1);
        lang::installQtTranslation(lang::current());
    });
}

void openMainWindow(bool modal)
{
    ui::guard([modal] {
        startUp();
        Estado& e = estado();
        QDialog* janela = CriaJanelaPrincipal(nullptr);
        e.janelaPrincipal = janela;
        if (!modal) {
            // Freed when closed, as every window the module opens modeless.
            janela->setAttribute(Qt::WA_DeleteOnClose);
            janela->show();
            return;
        }
        std::unique_ptr<QDialog> libera(janela);
        // The clock guard: more than three hours (0.125 day) between the server's clock and the
        // workstation's refuses the window; exactly three hours passes.
        const QDateTime servidor = platform::clock::serverNow();
        const QDateTime local = platform::clock::now();
        const qint64 diferenca = servidor.msecsTo(local);
        constexpr qint64 kTresHoras = 3LL * 60 * 60 * 1000;
        if (diferenca > kTresHoras || diferenca < -kTresHoras) {
            ui::messageBox(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), QString(),
                           ui::Icon::Warning, ui::Ok);
            return;
        }
        ui::showModal(*janela);
    });
}

void openMenuWindow(const QString& caminho, bool modal)
{
    ui::guard([&caminho, modal] {
        startUp();
        QDialog* janela = CriaJanelaMenu(caminho, nullptr);
        if (!janela) {
            ui::messageBox(QStringLiteral("A janela \"%1\" não existe neste módulo.").arg(caminho), QString(),
                           ui::Icon::Warning, ui::Ok);
            return;
        }
        if (!modal) {
            janela->setAttribute(Qt::WA_DeleteOnClose);
            janela->show();
            return;
        }
        std::unique_ptr<QDialog> libera(janela);
        ui::showModal(*janela);
    });
}

QStringList menuEntries()
{
    QStringList entradas;
    ui::guard([&entradas] {
        registerAll();
        entradas = EntradasMenu();
    });
    return entradas;
}

void libExit()
{
    ui::guard([] {
        Estado& e = estado();
        LiberaObjetosCompartilhados();
        // The multi-select list goes too: left to the end of the process it would outlive the
        // application object its widgets need.
        LiberaPesquisas();
        ui::setErrorHandler({});
        ui::removeWindowFitting();
        lang::removeQtTranslation();
        if (auto erro = std::move(e.erro))
            erro.reset();
        if (auto dm = std::move(e.dataModule))
            dm.reset();
        e.iniciado = false;
    });
}

} // namespace trelm::shell
