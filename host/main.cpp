// The host stand-in: plays the ERP that loads the module. It connects to the database, writes
// the hand-over rows, loads the module's shared library and calls DBSync, Ex_F_Faturamento and
// LibExit, as the host does.
#include "host/HostSession.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryFile>
#include <QTranslator>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLibrary>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaEnum>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using ExFaturamentoFn = void (*)(void*, unsigned char);
using LibExitFn = void (*)();
using MenuEntriesFn = const char* (*)();
using OpenMenuFn = void (*)(const char*, unsigned char);

bool hasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "xcb" && platform != "wayland")
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

bool hasArgument(int argc, char** argv, std::initializer_list<const char*> names)
{
    for (int i = 1; i < argc; ++i)
        for (const char* name : names)
            if (std::string(argv[i]) == name)
                return true;
    return false;
}

// The value of "--name value" or "--name=value", empty when absent.
std::string argumentValue(int argc, char** argv, const std::string& name)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == name && i + 1 < argc)
            return argv[i + 1];
        if (a.rfind(name + "=", 0) == 0)
            return a.substr(name.size() + 1);
    }
    return {};
}

// Qt's offscreen platform with one screen of `size` ("1280x800"): its configuration file, made
// for this run. Empty (and a message) when the size is not one.
QByteArray offscreenPlatform(const std::string& size)
{
    if (size.empty())
        return "offscreen";
    int width = 0, height = 0;
    char x = 0;
    if (std::sscanf(size.c_str(), "%d%c%d", &width, &x, &height) != 3 || (x != 'x' && x != 'X') || width < 320 ||
        height < 200 || width > 10000 || height > 10000) {
        std::fprintf(stderr, "host: --screen wants a size such as 1280x800, not \"%s\"\n", size.c_str());
        return {};
    }
    static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/trelm-host-screen-XXXXXX.json"));
    if (!config.open()) {
        std::fprintf(stderr, "host: cannot write the offscreen screen's configuration\n");
        return {};
    }
    config.write(QStringLiteral(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": %1, "height": %2, )"
                                R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(width)
                     .arg(height)
                     .toUtf8());
    config.flush();
    return "offscreen:configfile=" + QFile::encodeName(config.fileName());
}

// Qt's own texts of the host (the buttons of its questions) in Portuguese, as the ERP speaks.
void loadQtTranslation(QApplication& app)
{
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}

std::string env(const char* name, const char* fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Writes a PNG of every visible top-level window, then closes them all so that a modal
// window's loop ends.
void shootAndClose(const QString& folder, bool close)
{
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            QString name = w->objectName().isEmpty() ? QStringLiteral("window") : w->objectName();
            const QString file = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(++n, 2, 10, QChar('0')).arg(name));
            w->grab().save(file);
            std::fprintf(stdout, "host: screenshot %s (%s)\n", qPrintable(file), qPrintable(w->windowTitle()));
        }
        std::fflush(stdout);
    }
    if (!close)
        return;
    // A window the program opens as another closes (a question on the way out) is closed too, so
    // that the host never waits on a window nobody sees; set before closing, as that question
    // runs inside the closing.
    auto* again = new QTimer(qApp);
    QObject::connect(again, &QTimer::timeout, [again, tries = 0]() mutable {
        bool open = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            open = open || w->isVisible();
        if (!open) {
            again->stop();
            return;
        }
        if (++tries > 20) {
            std::fprintf(stderr, "host: windows still open after closing them; leaving\n");
            std::fflush(stderr);
            std::_Exit(3);
        }
        // Queued, so that a question asked inside this closing runs its loop outside this slot
        // and the timer still comes back to close it.
        QTimer::singleShot(0, qApp, &QApplication::closeAllWindows);
    });
    again->start(500);
    QApplication::closeAllWindows();
}

// The host's menu: one menu bar with the module's main window and every window the module
// offers to the host by its menu path ("Fiscal/Notas Fiscais de Entrada").
QMainWindow* menuWindow(const QStringList& entries, const std::function<void()>& openMain,
                        const std::function<void(const QString&)>& openEntry)
{
    auto* w = new QMainWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setObjectName(QStringLiteral("HostMenu"));
    w->setWindowTitle(QStringLiteral("ERP - Menu"));
    QMenu* modulo = w->menuBar()->addMenu(QStringLiteral("&Faturamento"));
    QObject::connect(modulo->addAction(QStringLiteral("Faturamento de Entrada")), &QAction::triggered, w, openMain);
    // An entry under "Faturamento" goes into the module's own menu, not a second one.
    QHash<QString, QMenu*> menus{{QStringLiteral("/Faturamento"), modulo}};
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        QMenu* menu = nullptr;
        QString path;
        for (int i = 0; i + 1 < parts.size(); ++i) {
            path += QLatin1Char('/') + parts[i];
            QMenu*& m = menus[path];
            if (!m)
                m = menu ? menu->addMenu(parts[i]) : w->menuBar()->addMenu(parts[i]);
            menu = m;
        }
        if (!menu)
            menu = w->menuBar()->addMenu(parts.last());
        QObject::connect(menu->addAction(parts.last()), &QAction::triggered, w, [openEntry, entry] { openEntry(entry); });
    }
    auto* help = new QLabel(QStringLiteral("Escolha uma janela do módulo no menu."), w);
    help->setMargin(16);
    w->setCentralWidget(help);
    w->resize(520, 140);
    return w;
}

// The open windows, the one the user is in (the topmost modal) first.
QWidgetList openWindows()
{
    QWidgetList windows;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        windows << modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !windows.contains(w))
            windows << w;
    return windows;
}

// A message box's button by Qt's own name of it ("Yes", "No", "Cancel", "Ok"), whatever the
// language its caption is in.
bool isStandardButton(QAbstractButton* button, const QString& name)
{
    auto* box = qobject_cast<QMessageBox*>(button->window());
    if (!box)
        return false;
    const QMetaEnum keys = QMetaEnum::fromType<QMessageBox::StandardButtons>();
    const char* key = keys.valueToKey(box->standardButton(button));
    return key && name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
}

// One step of --press: "name" clicks the button of that object name in an open window, the
// topmost modal one first (else
// the visible button of that caption, such as a message box's "Yes"); "-" waits one step;
// "name=row" makes that row current in the table view inside the widget of that name ("name=row/column"
// makes that cell current and clicks it, "name=row/column/x" ticks or unticks its check box,
// "name=row+row" selects those rows together); the name
// of a page brings that page forward; "name:=text" types into a field ("name=row/column:=text"
// into that cell of a grid).
void press(const QString& step)
{
    if (step == QLatin1String("-"))
        return; // a pause of one step, for a window that takes its time to open
    // "name:=text" types the text into that field and leaves it, as a user tabbing on.
    if (step.contains(QStringLiteral(":="))) {
        const QString field = step.section(QStringLiteral(":="), 0, 0);
        const QString text = step.section(QStringLiteral(":="), 1);
        // "grid=row/column:=text" types into that cell of a grid, as a user typing over it; the
        // next step that moves to another cell leaves it.
        if (field.contains('=')) {
            const QString grid = field.section('=', 0, 0), at = field.section('=', 1);
            for (QWidget* w : openWindows())
                for (QWidget* c : w->findChildren<QWidget*>(grid)) {
                    auto* view = qobject_cast<QTableView*>(c);
                    if (!view)
                        view = c->findChild<QTableView*>();
                    if (!c->isVisible() || !view || !view->model())
                        continue;
                    const QModelIndex cell = view->model()->index(at.section('/', 0, 0).toInt(), at.section('/', 1, 1).toInt());
                    view->setCurrentIndex(cell);
                    view->model()->setData(cell, text, Qt::EditRole);
                    std::fprintf(stdout, "host: typed %s\n", qPrintable(step));
                    std::fflush(stdout);
                    return;
                }
            std::fprintf(stderr, "host: no grid cell %s to type in\n", qPrintable(field));
            return;
        }
        for (QWidget* w : openWindows()) {
            // A memo takes the text as a user's typing does, and leaving it is the check.
            auto* memo = w->findChild<QPlainTextEdit*>(field);
            if (memo && memo->isVisible()) {
                w->activateWindow();
                QApplication::setActiveWindow(w);
                memo->setFocus();
                memo->setPlainText(text);
                memo->clearFocus();
                std::fprintf(stdout, "host: typed %s\n", qPrintable(step));
                std::fflush(stdout);
                return;
            }
            auto* edit = w->findChild<QLineEdit*>(field);
            if (!edit || !edit->isVisible())
                continue;
            w->activateWindow();
            QApplication::setActiveWindow(w);
            edit->setFocus();
            edit->setText(text);
            emit edit->textEdited(text);
            emit edit->editingFinished();
            edit->clearFocus(); // leaving it runs the checks made on the way out
            std::fprintf(stdout, "host: typed %s\n", qPrintable(step));
            std::fflush(stdout);
            return;
        }
        std::fprintf(stderr, "host: no field named %s to type in\n", qPrintable(field));
        return;
    }
    const QString name = step.section('=', 0, 0);
    const QString row = step.section('=', 1);
    for (QWidget* w : openWindows()) {
        // A button is pressed only where a user sees it: a hidden one (another mode's, a page not
        // brought forward) is passed over for the next of that name.
        // A control in sight comes before a hidden one of the same name (a grid of a window not
        // open); a hidden page is still found, to be brought forward.
        QWidget* target = w->objectName() == name ? w : nullptr;
        QWidget* hidden = nullptr;
        for (QWidget* c : w->findChildren<QWidget*>(name)) {
            if (target)
                break;
            if (c->isVisible())
                target = c;
            else if (!hidden && !qobject_cast<QAbstractButton*>(c))
                hidden = c;
        }
        if (!target)
            target = hidden;
        if (!target)
            continue;
        if (row.startsWith(QLatin1String("title/"))) {
            // "grid=title/c": a right click on the title of column c (its filter menu, where the grid has one).
            auto* view = qobject_cast<QTableView*>(target);
            if (!view)
                view = target->findChild<QTableView*>();
            QHeaderView* header = view ? view->horizontalHeader() : nullptr;
            const int column = row.section('/', 1, 1).toInt();
            if (!header || column < 0 || column >= header->count()) {
                std::fprintf(stderr, "host: no title %s to click\n", qPrintable(step));
                return;
            }
            const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
            if (header->contextMenuPolicy() == Qt::CustomContextMenu)
                emit header->customContextMenuRequested(at);
        } else if (auto* combo = qobject_cast<QComboBox*>(target); combo && !row.isEmpty()) {
            // "combo=n" picks item n from the open list, as a user's click on it does.
            combo->setCurrentIndex(row.toInt());
            emit combo->activated(row.toInt());
        } else if (!row.isEmpty()) {
            auto* view = qobject_cast<QTableView*>(target);
            if (!view)
                view = target->findChild<QTableView*>();
            if (view && view->model() && row.contains('+')) {
                // "row+row..." selects those rows together, as a user's Ctrl+click does; the
                // last one is the current row.
                const QStringList rows = row.split('+', Qt::SkipEmptyParts);
                // The current row first: a grid that follows its data set may select anew as
                // its row moves.
                view->setCurrentIndex(view->model()->index(rows.last().toInt(), 0));
                for (const QString& n : rows)
                    view->selectionModel()->select(view->model()->index(n.toInt(), 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
            } else if (view && view->model()) {
                // "row/column" also clicks that cell, as a user picking an item of a calendar;
                // "row/column/2" double-clicks it.
                const QModelIndex cell = view->model()->index(row.section('/', 0, 0).toInt(), row.section('/', 1, 1).toInt());
                view->setCurrentIndex(cell);
                if (row.contains('/')) {
                    const QVariant antes = cell.data(Qt::CheckStateRole);
                    emit view->clicked(cell);
                    // A check box cell is ticked or unticked, as the click of a user does; "row/column/x"
                    // says so where the grid's model does not mark the cell as one.
                    const QString modo = row.section('/', 2, 2);
                    // A window that ticks the cell on the click itself is not ticked a second time.
                    const bool tickou = cell.data(Qt::CheckStateRole) != antes;
                    if (!tickou && ((cell.flags() & Qt::ItemIsUserCheckable) || modo == QLatin1String("x")))
                        view->model()->setData(cell, cell.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                                               Qt::CheckStateRole);
                    if (modo == QLatin1String("2"))
                        emit view->doubleClicked(cell);
                }
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
            button->click();
        } else if (auto* tabs = target->parentWidget() ? qobject_cast<QTabWidget*>(target->parentWidget()->parentWidget()) : nullptr) {
            tabs->setCurrentWidget(target); // a page: brought forward
        }
        std::fprintf(stdout, "host: pressed %s\n", qPrintable(step));
        std::fflush(stdout);
        return;
    }
    // A menu entry by its name, also one no menu shows, whose key the user would press.
    for (QWidget* w : openWindows())
        for (QAction* action : w->findChildren<QAction*>(name)) {
            // A window not on screen (an editor its owner keeps for later) takes no keys.
            QObject* o = action->parent();
            while (qobject_cast<QMenu*>(o)) // a menu is hidden until it pops up: its window counts
                o = o->parent();
            const auto* dono = qobject_cast<QWidget*>(o);
            if (dono && !dono->window()->isVisible())
                continue;
            if (action->isEnabled()) {
                std::fprintf(stdout, "host: pressed %s\n", qPrintable(step));
                std::fflush(stdout);
                action->trigger();
                return;
            }
        }
    // An entry of a menu that is open (a grid's filter menu), by its text, as a user's click on it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(w);
        if (!menu || !menu->isVisible())
            continue;
        for (QAction* action : menu->actions())
            if (action->isEnabled() && !action->isSeparator() && action->text().remove('&') == name) {
                std::fprintf(stdout, "host: pressed %s\n", qPrintable(step));
                std::fflush(stdout);
                action->trigger();
                return;
            }
    }
    // A button without a name of its own (a message box's "Yes"): by its caption.
    for (QWidget* w : openWindows()) {
        for (QAbstractButton* button : w->findChildren<QAbstractButton*>())
            if (button->isVisible() && (button->text().remove('&') == name || isStandardButton(button, name))) {
                std::fprintf(stdout, "host: pressed %s\n", qPrintable(step));
                std::fflush(stdout);
                button->click();
                return;
            }
    }
    std::fprintf(stderr, "host: nothing named %s to press\n", qPrintable(name));
}

} // namespace

int main(int argc, char** argv)
{
    // What needs no window (the options, the list of windows) also runs without a display.
    const bool noWindow = hasArgument(argc, argv, {"-h", "--help", "--help-all", "-v", "--version", "--list-windows"});
    const std::string screen = argumentValue(argc, argv, "--screen");
    if (hasArgument(argc, argv, {"--offscreen"}) || !screen.empty() || (noWindow && !hasDisplay())) {
        const QByteArray platform = offscreenPlatform(screen);
        if (platform.isEmpty())
            return 1;
        qputenv("QT_QPA_PLATFORM", platform);
    } else if (!hasDisplay()) {
        std::fprintf(stderr,
            "host: no display found (DISPLAY and WAYLAND_DISPLAY are empty).\n"
            "      Run with a display, or offscreen with screenshots of the windows:\n"
            "      %s --offscreen --screenshots <folder>\n", argv[0]);
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("trelm_host");
    loadQtTranslation(app);

    QCommandLineParser p;
    p.setApplicationDescription("Host stand-in: loads the invoicing module and opens it.");
    p.addHelpOption();
    QCommandLineOption connOpt("conn", "libpq connection string of the host's session.", "conninfo");
    QCommandLineOption moduleOpt("module", "Path of the module's shared library.", "path", TRELM_DEFAULT_MODULE);
    QCommandLineOption langOpt("language", "Interface language: 1 Portuguese, 2 Spanish, 3 English.", "n", "1");
    QCommandLineOption companyOpt("company", "Working company code (DEFAULT COMPANY).", "n", "1");
    QCommandLineOption modalOpt("modal", "Flag passed to Ex_F_Faturamento (1 modal with the clock check, 0 modeless).", "0|1", "1");
    QCommandLineOption offscreenOpt("offscreen", "Run without a display (Qt's offscreen platform).");
    QCommandLineOption screenOpt("screen", "Offscreen, on one screen of this size (default 800x800), e.g. 1280x800.", "WxH");
    QCommandLineOption shotsOpt("screenshots", "Write a PNG of every top-level window to this folder.", "folder");
    QCommandLineOption afterOpt("close-after", "Take the screenshots and close the windows after this many ms (0: never).", "ms", "0");
    QCommandLineOption noHandOverOpt("no-hand-over", "Write no hand-over rows.");
    QCommandLineOption windowOpt(QStringList{"open", "window"},
                                 "Open this entry of the module's menu (windows the exports do not reach) "
                                 "instead of Ex_F_Faturamento, e.g. \"Fiscal/Notas Fiscais de Entrada\".",
                                 "window");
    QCommandLineOption pressOpt("press",
        "Before the screenshots, press these controls in turn (comma-separated object names, or a button's caption such as a message box's \"Yes\"; "
        "\"grid=n\" makes row n current in that grid, \"grid=n/c\" clicks the cell of row n, column c (ticking a check box), \"grid=n/c/x\" ticks or unticks its check box, "
        "\"grid=n/c/2\" double-clicks it, \"grid=n/c:=text\" types into that cell, \"grid=n+m\" selects rows n and m together; \"grid=title/c\" right-clicks the title of column c (a filter menu, whose entries are then chosen by their text); \"combo=n\" picks item n of a list; a page's name brings it forward; a menu entry's name triggers it, as its key would; \"field:=text\" types into a field and leaves it; \"-\" waits one step), as a user would.", "steps");
    QCommandLineOption listOpt("list-windows", "List the entries of the module's menu and exit.");
    QCommandLineOption menuOpt("menu", "Show the host's menu of the module's windows (the default with a display).");
    p.addOptions({connOpt, moduleOpt, langOpt, companyOpt, modalOpt, offscreenOpt, screenOpt, shotsOpt, afterOpt, noHandOverOpt,
                  windowOpt, pressOpt, listOpt, menuOpt});
    p.process(app);

    const bool offscreen = p.isSet(offscreenOpt) || p.isSet(screenOpt);
    int closeAfter = p.value(afterOpt).toInt();
    if (offscreen && closeAfter <= 0)
        closeAfter = 3000; // offscreen nobody can close the window
    const QString shots = p.value(shotsOpt);

    // The user name and password come from the connection string (or libpq's environment).
    const std::string conninfo = p.isSet(connOpt) ? p.value(connOpt).toStdString()
                                                  : env("TRELM_HOST_CONNINFO", "");
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "host: cannot connect to the database: %s", PQerrorMessage(conn));
        PQfinish(conn);
        return 3;
    }
    // A login user has no rights of its own in the product's schemas: like the host ERP, the
    // stand-in takes the product role on the session it hands over.
    if (const std::string err = trelm::host::exec(conn, "set role trelm_user"); !err.empty()) {
        std::fprintf(stderr, "host: cannot take the product role: %s", err.c_str());
        PQfinish(conn);
        return 3;
    }

    // The host ERP has chosen its working company on the session it hands over; the module's own
    // connections set theirs from DEFAULT COMPANY.
    {
        const QByteArray empresa = p.value(companyOpt).toUtf8();
        const char* valores[] = {empresa.constData()};
        PGresult* r = PQexecParams(conn, "select set_config('trelm__pkg_trelm.empresa', $1, false)", 1, nullptr,
                                   valores, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            std::fprintf(stderr, "host: cannot set the working company: %s", PQerrorMessage(conn));
        PQclear(r);
    }

    // Like the host ERP: the parameters of its own connection, handed over by rows.
    trelm::host::HandOver handOver;
    handOver.parameters = {
        {"LANGUAGE", p.value(langOpt).toStdString()},
        {"DEFAULT COMPANY", p.value(companyOpt).toStdString()},
        {"SERVER NAME", std::string(PQhost(conn)) + ":" + PQport(conn) + "/" + PQdb(conn)},
        {"USER NAME", PQuser(conn)},
        {"PASSWORD", PQpass(conn) ? PQpass(conn) : ""},
    };

    QLibrary module(p.value(moduleOpt));
    if (!module.load()) {
        std::fprintf(stderr, "host: cannot load the module %s: %s\n", qPrintable(p.value(moduleOpt)),
                     qPrintable(module.errorString()));
        PQfinish(conn);
        return 4;
    }
    auto dbSync = reinterpret_cast<DBSyncFn>(module.resolve("DBSync"));
    auto exFaturamento = reinterpret_cast<ExFaturamentoFn>(module.resolve("Ex_F_Faturamento"));
    auto libExit = reinterpret_cast<LibExitFn>(module.resolve("LibExit"));
    if (!dbSync || !exFaturamento || !libExit) {
        std::fprintf(stderr, "host: the module lacks DBSync, Ex_F_Faturamento or LibExit\n");
        PQfinish(conn);
        return 4;
    }

    // The rows (they carry the password) are written inside a transaction, so no other session
    // ever sees them: the module reads and deletes them on this same session before the commit.
    if (!p.isSet(noHandOverOpt)) {
        std::string err = trelm::host::exec(conn, "begin");
        if (err.empty())
            err = trelm::host::writeHandOver(conn, handOver);
        if (!err.empty()) {
            std::fprintf(stderr, "host: cannot write the hand-over rows: %s", err.c_str());
            PQfinish(conn);
            return 5;
        }
    }
    dbSync(nullptr, conn, nullptr);
    if (p.isSet(noHandOverOpt)) {
        if (PQtransactionStatus(conn) != PQTRANS_IDLE)
            trelm::host::exec(conn, "commit");
    } else if (!trelm::host::finishHandOver(conn)) {
        std::fprintf(stderr, "host: DBSync did not take the hand-over rows: they were rolled back\n");
    }

    // With a display the host shows its menu; offscreen only when asked.
    const bool showMenu = !p.isSet(windowOpt) && (p.isSet(menuOpt) || !offscreen);
    if (p.isSet(listOpt) || p.isSet(windowOpt) || showMenu) {
        auto entradas = reinterpret_cast<MenuEntriesFn>(module.resolve("Trelm_EntradasMenu"));
        auto abre = reinterpret_cast<OpenMenuFn>(module.resolve("Trelm_AbreJanelaMenu"));
        if (!entradas || !abre) {
            std::fprintf(stderr, "host: the module has no menu of its windows\n");
            libExit();
            PQfinish(conn);
            return 4;
        }
        if (p.isSet(listOpt)) {
            std::fprintf(stdout, "%s\n", entradas());
            libExit();
            PQfinish(conn);
            return 0;
        }
    }

    if (closeAfter > 0)
        QTimer::singleShot(closeAfter, [&] { shootAndClose(shots, true); });
    // Each step gets its own timer: a step that opens a modal window returns only when it closes.
    const QStringList steps = p.value(pressOpt).split(',', Qt::SkipEmptyParts);
    for (int i = 0; i < steps.size(); ++i)
        QTimer::singleShot(closeAfter / 2 + 300 * i, [step = steps[i]] { press(step); });
    if (showMenu) {
        auto entradas = reinterpret_cast<MenuEntriesFn>(module.resolve("Trelm_EntradasMenu"));
        auto abre = reinterpret_cast<OpenMenuFn>(module.resolve("Trelm_AbreJanelaMenu"));
        const QStringList entries = QString::fromUtf8(entradas()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QMainWindow* menu = menuWindow(
            entries, [&] { exFaturamento(nullptr, 0); },
            [abre](const QString& entry) { abre(entry.toUtf8().constData(), 0); });
        menu->show();
        QApplication::exec();
    } else if (p.isSet(windowOpt))
        reinterpret_cast<OpenMenuFn>(module.resolve("Trelm_AbreJanelaMenu"))(
            p.value(windowOpt).toUtf8().constData(), static_cast<unsigned char>(p.value(modalOpt).toInt() != 0));
    else
        exFaturamento(nullptr, static_cast<unsigned char>(p.value(modalOpt).toInt() != 0));
    // A modeless window: the host's event loop keeps it alive until it is closed.
    if (p.value(modalOpt).toInt() == 0 && !QApplication::topLevelWidgets().isEmpty()) {
        bool anyVisible = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            anyVisible = anyVisible || w->isVisible();
        if (anyVisible)
            QApplication::exec();
    }
    libExit();
    PQfinish(conn);
    std::fprintf(stdout, "host: done\n");
    return 0;
}
