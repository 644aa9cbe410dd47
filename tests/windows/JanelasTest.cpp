// Every window the module offers the host (the main window of the export and each entry of the
// host's menu), opened offscreen on the demo data as a clerk opens it, on the screen the test
// runs on (ctest runs the program on 1280x800 and on 1366x768):
// - the window and each of its buttons lie within the screen's available area (a button of a
//   scrolled body is reachable when the scrolled area is);
// - every control lies whole within what its window shows: nothing is cut or lies past an edge,
//   and a scrolled body scrolls only up and down;
// - no two visible controls overlap, on every page of its tabs;
// - no visible label shows a literal "&";
// - once closed, nothing of it is left: opened and closed again and again, no top-level widget
//   stays behind.
// With TRELM_WINDOW_SHOTS naming a folder, a PNG of each window checked goes there, to look at.
#include "host/HostSession.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowFitting.h"
#include "tests/demo_data/DemoData.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

extern "C" void DBSync(void*, void*, void*);
extern "C" void Ex_F_Faturamento(void*, unsigned char);
extern "C" void LibExit();
extern "C" const char* Trelm_EntradasMenu();
extern "C" void Trelm_AbreJanelaMenu(const char*, unsigned char);

using namespace trelm;

namespace {

QString nome(const QWidget* w)
{
    QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        n += QStringLiteral(" \"%1\"").arg(b->text());
    else if (auto* l = qobject_cast<const QLabel*>(w))
        n += QStringLiteral(" \"%1\"").arg(l->text());
    return n;
}

QRect global(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The part of a control the user sees: clipped by every widget it lies in (a scrolled body's
// viewport among them).
QRect visivel(const QWidget* w)
{
    QRect r = global(w);
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        r &= global(p);
    return r;
}

QString texto(const QRect& r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// What a user sees and works with; not the parts of another control (a combo's edit, a
// grid's corner) nor Qt's own pieces.
bool eControle(const QWidget* w)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty() || l->pixmap().cacheKey() != 0;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTabBar*>(w);
}

// The controls of a window that are visible, each outermost (a control inside another is part
// of it).
std::vector<QWidget*> controlesVisiveis(QWidget* janela)
{
    std::vector<QWidget*> todos;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisible() || !eControle(w))
            continue;
        bool dentro = false;
        for (QWidget* p = w->parentWidget(); p && p != janela && !dentro; p = p->parentWidget())
            dentro = eControle(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p);
        if (!dentro)
            todos.push_back(w);
    }
    return todos;
}

// Whether a control is whole within what its window shows, or a scroll up or down away: no
// widget it lies in cuts it, a scrolled area's viewport only along the length it scrolls (the
// scrolled area itself then has to be whole). `visto` is the part left whole.
bool inteiro(const QWidget* w, QRect& visto)
{
    QRect precisa = global(w);
    visto = precisa;
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        const QRect clip = global(p);
        if (auto* s = qobject_cast<const QScrollArea*>(p->parentWidget()); s && s->viewport() == p) {
            visto &= QRect(clip.left(), visto.top(), clip.width(), visto.height());
            if (visto != precisa)
                return false;
            precisa = visto = global(s);
            p = s;
            continue;
        }
        visto &= clip;
    }
    return visto == precisa;
}

// The part of the screen where a control can be seen: inside a scrolled body, its viewport.
QRect ondeSeVe(const QWidget* w, const QWidget* janela)
{
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (auto* s = qobject_cast<const QScrollArea*>(p))
            return global(s->viewport());
    return global(w);
}

void confereControles(QWidget* janela, const QString& onde)
{
    const QRect area = janela->screen()->availableGeometry();
    const std::vector<QWidget*> controles = controlesVisiveis(janela);
    for (size_t i = 0; i < controles.size(); ++i) {
        QWidget* a = controles[i];
        // Every control whole, across without a sideways scroll, down at most a scroll away.
        if (QRect r; !inteiro(a, r))
            ADD_FAILURE() << onde.toStdString() << ": " << nome(a).toStdString() << " " << texto(global(a)).toStdString()
                          << " lies outside what its window shows of it (" << texto(r).toStdString() << ")" << [&] {
                              std::string c;
                              for (const QWidget* p = a->parentWidget(); p; p = p->parentWidget())
                                  c += " < " + nome(p).toStdString() + ":" + p->metaObject()->className() + " " + texto(global(p)).toStdString();
                              return c;
                          }();
        if (qobject_cast<QAbstractButton*>(a) && !area.contains(ondeSeVe(a, janela)))
            ADD_FAILURE() << onde.toStdString() << ": the button " << nome(a).toStdString() << " at "
                          << texto(global(a)).toStdString() << " is outside the screen's area " << texto(area).toStdString();
        if (auto* l = qobject_cast<QLabel*>(a); l && !l->buddy() && l->textFormat() != Qt::RichText &&
                                                  !Qt::mightBeRichText(l->text()) && ui::hasMnemonic(l->text()))
            ADD_FAILURE() << onde.toStdString() << ": the label " << nome(l).toStdString() << " shows its \"&\"";
        // Sharing an edge is no overlap.
        const QRect ra = visivel(a).adjusted(1, 1, -1, -1);
        if (!ra.isValid())
            continue; // scrolled out of sight
        for (size_t j = i + 1; j < controles.size(); ++j) {
            QWidget* b = controles[j];
            const QRect rb = visivel(b).adjusted(1, 1, -1, -1);
            if (rb.isValid() && ra.intersects(rb))
                ADD_FAILURE() << onde.toStdString() << ": " << nome(a).toStdString() << " " << texto(global(a)).toStdString()
                              << " overlaps " << nome(b).toStdString() << " " << texto(global(b)).toStdString();
        }
    }
}

// One window as it opened: its place on the screen, then its controls on each page of its tabs.
void confereJanela(QWidget* janela, const QString& caminho)
{
    const QString onde = caminho + QStringLiteral(" (") + nome(janela) + QLatin1Char(')');
    const QRect area = janela->screen()->availableGeometry();
    if (const QString pasta = qEnvironmentVariable("TRELM_WINDOW_SHOTS"); !pasta.isEmpty()) {
        static int n = 0;
        QDir().mkpath(pasta);
        janela->grab().save(QDir(pasta).filePath(QStringLiteral("%1-%2.png").arg(++n, 3, 10, QChar('0')).arg(janela->objectName())));
    }
    EXPECT_TRUE(area.contains(janela->frameGeometry()))
        << onde.toStdString() << ": the window " << texto(janela->frameGeometry()).toStdString()
        << " is not within the screen's area " << texto(area).toStdString();
    confereControles(janela, onde);
    for (QTabWidget* abas : janela->findChildren<QTabWidget*>()) {
        if (!abas->isVisible())
            continue;
        const int atual = abas->currentIndex();
        for (int i = 0; i < abas->count(); ++i) {
            if (i == atual || !abas->isTabEnabled(i) || !abas->isTabVisible(i))
                continue;
            abas->setCurrentIndex(i);
            QApplication::processEvents();
            confereControles(janela, onde + QStringLiteral(" [") + abas->tabText(i) + QLatin1Char(']'));
        }
        abas->setCurrentIndex(atual);
    }
}

QSet<QWidget*> janelasAbertas()
{
    QSet<QWidget*> abertas;
    for (QWidget* w : QApplication::topLevelWidgets())
        abertas.insert(w);
    return abertas;
}

// What a window does once shown (a control it shows, its fitting again) ends first.
void assenta()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void esvazia()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// The dialogs of the way: a question is answered No (leaving without saving), a message is
// taken, a window the opened one shows modally is checked like it, walked on and closed.
class Caminho : public ui::Dialogs {
public:
    Caminho() { anterior_ = ui::installDialogs(this); }
    ~Caminho() override { ui::installDialogs(anterior_); }
    QString caminho;
    bool conferir = true;
    QStringList mensagens;
    // What a clerk presses next, in the window on top: a button's name, or "grade=n" for the
    // row n of a grid. A step that opens a window goes on in it.
    QStringList passos;
    // A list the walk must find filled: the window's name and its query's.
    QString janelaCheia, consultaCheia;

    void confereCheia(QWidget* janela)
    {
        if (janelaCheia.isEmpty() || janela->objectName() != janelaCheia)
            return;
        auto* q = janela->findChild<dataset::Query*>(consultaCheia);
        ASSERT_NE(q, nullptr) << consultaCheia.toStdString();
        EXPECT_GT(q->recordCount(), 0) << caminho.toStdString() << ": " << consultaCheia.toStdString() << " is empty";
        janelaCheia.clear();
    }

    void segue(QWidget* janela)
    {
        while (!passos.isEmpty()) {
            const QString passo = passos.takeFirst();
            const QString alvo = passo.section(QLatin1Char('='), 0, 0);
            auto* w = janela->findChild<QWidget*>(alvo);
            if (!w) {
                ADD_FAILURE() << caminho.toStdString() << ": no " << alvo.toStdString() << " in " << nome(janela).toStdString();
                passos.clear();
                return;
            }
            if (passo.contains(QLatin1Char('='))) {
                auto* grade = qobject_cast<QAbstractItemView*>(w);
                if (!grade)
                    grade = w->findChild<QAbstractItemView*>();
                if (grade && grade->model())
                    grade->setCurrentIndex(grade->model()->index(passo.section(QLatin1Char('='), 1).toInt(), 0));
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                EXPECT_TRUE(b->isEnabled()) << caminho.toStdString() << ": " << nome(b).toStdString() << " is disabled";
                b->click();
            }
            assenta();
        }
    }

    ui::ModalResult message(const ui::MessageRequest& r) override
    {
        mensagens << r.text;
        for (ui::Button b : {ui::No, ui::Cancel, ui::Ok, ui::Close})
            if (r.buttons & b)
                return ui::resultOf(b);
        return ui::mrOk;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    QString openFile(const ui::FileRequest&) override { return {}; }
    QString saveFile(const ui::FileRequest&) override { return {}; }
    QString folder(const ui::FolderRequest&) override { return {}; }
    bool print(const ui::PrintRequest&) override { return false; }
    int modal(QDialog& janela) override
    {
        janela.show();
        assenta();
        if (conferir)
            confereJanela(&janela, caminho);
        confereCheia(&janela);
        segue(&janela);
        janela.close();
        return QDialog::Rejected;
    }

private:
    ui::Dialogs* anterior_ = nullptr;
};

class Janelas : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        test::demo::loadDemoData(db());
        conn_ = db().connect();
        PQclear(PQexec(conn_, "begin"));
        host::HandOver h;
        h.parameters = {{"LANGUAGE", "1"}, {"DEFAULT COMPANY", "1"}};
        ASSERT_EQ(host::writeHandOver(conn_, h), "");
        DBSync(nullptr, conn_, nullptr);
        host::finishHandOver(conn_);
    }
    void TearDown() override
    {
        LibExit();
        PQfinish(conn_);
        DatabaseTest::TearDown();
    }

    struct Entrada {
        QString caminho;
        std::function<void()> abre;
        QStringList passos; // on to a window it opens
        QString janelaCheia = {}, consultaCheia = {};
    };
    static void abrePrincipal() { Ex_F_Faturamento(nullptr, 0); }
    static std::function<void()> abreMenu(const QString& caminho)
    {
        return [caminho] { Trelm_AbreJanelaMenu(caminho.toUtf8().constData(), 0); };
    }
    // The main window and every entry of the menu; then the editors a clerk opens from them.
    static std::vector<Entrada> entradas()
    {
        std::vector<Entrada> todas{{QStringLiteral("Faturamento de Entrada"), abrePrincipal, {}}};
        for (const QString& c : QString::fromUtf8(Trelm_EntradasMenu()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            todas.push_back({c, abreMenu(c), {}});
        const auto menu = [](const char* c) { return QString::fromUtf8(c); };
        todas.push_back({QStringLiteral("Detalhe do Acerto"), abrePrincipal, {"DBGrid1=5", "B_Altera", "B_AlteraAcerto"}});
        todas.push_back({menu("Ordem de Compra"), abreMenu(menu("Compras/Ordens de Compra de Gado")), {"B_Altera"}});
        todas.push_back({menu("Título a Receber"), abreMenu(menu("Financeiro/Títulos a Receber")), {"B_Novo"}});
        todas.push_back({menu("Conhecimento"), abreMenu(menu("Faturamento/Conhecimento de Transporte")), {"B_Novo"}});
        todas.push_back({menu("Nota de Saída"), abreMenu(menu("Fiscal/Nota Fiscal de Saída Manual")), {"B_Novo"}});
        // The demo's lists a walk once found empty: order 1001's batch in its editor, the loading
        // the menu's manager opens.
        todas.push_back({menu("Lotes da Ordem 1001"), abrePrincipal, {"DBGrid1=0", "B_Altera", "B_Detalhes"},
                         "F_OrdemCompraDetalhe", "Q_LoteAbate"});
        todas.push_back({menu("Gerenciador de Documentos (Romaneio)"),
                         abreMenu(menu("Documentos Eletrônicos/Gerenciador de Documentos (Romaneio)")), {}, "F_eDoc", "Q_Romaneio"});
        return todas;
    }

    // Opens the entry, checks what it opened when asked, closes it: nothing may stay.
    void abreEFecha(const Entrada& e, bool conferir)
    {
        const QSet<QWidget*> antes = janelasAbertas();
        caminho_.caminho = e.caminho;
        caminho_.conferir = conferir;
        caminho_.passos = e.passos;
        caminho_.janelaCheia = conferir ? e.janelaCheia : QString();
        caminho_.consultaCheia = e.consultaCheia;
        e.abre();
        assenta();
        const auto abertas = [&antes] {
            std::vector<QPointer<QWidget>> novas;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!antes.contains(w) && w->isVisible())
                    novas.emplace_back(w);
            return novas;
        };
        const std::vector<QPointer<QWidget>> primeiras = abertas();
        if (conferir)
            EXPECT_FALSE(primeiras.empty()) << e.caminho.toStdString() << " opened no window";
        if (!primeiras.empty() && primeiras.front())
            caminho_.segue(primeiras.front());
        // What the entry opened, or what the walk through it opened without a modal loop.
        for (const QPointer<QWidget>& w : abertas())
            if (w && conferir && (e.passos.isEmpty() || std::find(primeiras.begin(), primeiras.end(), w) == primeiras.end()))
                confereJanela(w, e.caminho);
        for (const QPointer<QWidget>& w : abertas())
            if (w)
                caminho_.confereCheia(w);
        EXPECT_TRUE(caminho_.janelaCheia.isEmpty()) << e.caminho.toStdString() << ": " << e.janelaCheia.toStdString()
                                                     << " did not open";
        for (const QPointer<QWidget>& w : abertas())
            if (w)
                w->close();
        esvazia();
        QStringList ficaram;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!antes.contains(w))
                ficaram << nome(w);
        EXPECT_TRUE(ficaram.isEmpty()) << e.caminho.toStdString() << ": left behind when closed: "
                                       << ficaram.join(", ").toStdString();
    }

    PGconn* conn_ = nullptr;
    Caminho caminho_;
};

} // namespace

TEST_F(Janelas, EveryWindowFitsTheScreenWithoutOverlapsAndIsFreedWhenClosed)
{
    for (const Entrada& e : entradas()) {
        abreEFecha(e, true);
        // Again and again: what one opening leaves behind shows up as a widget.
        for (int i = 0; i < 4; ++i)
            abreEFecha(e, false);
    }
}
