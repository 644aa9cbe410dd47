// A manager that is slow or silent does not freeze the e-document window: while a request waits
// the windows keep painting and their timers run, the wait shows (the hourglass and a small
// window saying what is awaited), the user's clicks are held off so the requests stay one at a
// time, a connection that cannot be made fails within its connect time-out and a silent one
// within the answer time-out.

#include "edoc/ManagerEdoc.h"
#include "edoc/U_eDoc.h"
#include "platform/ui/Wait.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace trelm;
using namespace trelm::edoc;

namespace {

// What the user-interface thread saw while a request waited.
struct Observado {
    int ticks = 0;
    bool aviso = false;
    QString textoAviso;
    bool ampulheta = false;
    int cliquesAtendidos = 0;
};

class ManagerSilenciosoTest : public test::EdocTest {
protected:
    // Watches the windows while `espera` runs: a timer ticks, and once the notice is up (it
    // comes after its delay from the start of the wait, however long the work before the wait
    // took on a loaded machine) the cursor is looked at and a user's click is tried on `alvo`.
    Observado observa(QPushButton* alvo, const std::function<void()>& espera)
    {
        Observado o;
        QTimer tique;
        QObject::connect(&tique, &QTimer::timeout, [&] {
            ++o.ticks;
            if (o.aviso)
                return;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("Aguarde") && w->isVisible()) {
                    o.aviso = true;
                    if (auto* l = w->findChild<QLabel*>(QStringLiteral("L_Aguarde")))
                        o.textoAviso = l->text();
                }
            if (!o.aviso)
                return;
            o.ampulheta = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            if (alvo)
                QTest::mouseClick(alvo, Qt::LeftButton);
        });
        tique.start(50);
        espera();
        QApplication::processEvents();
        return o;
    }
    static bool avisoAberto()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Aguarde"))
                return true;
        return false;
    }
};

TEST_F(ManagerSilenciosoTest, ASilentManagerFailsOnTheAnswerTimeOutWithTheWindowsAlive)
{
    QWidget outra;
    auto* botao = new QPushButton(QStringLiteral("Outra ação"), &outra);
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    outra.show();
    QApplication::setActiveWindow(&outra);

    ManagerEdoc m;
    m.configura(1, QVariant());
    m.timeoutMs = 1500;
    manager().atraso(std::chrono::milliseconds(4000));
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    const Observado o = observa(botao, [&] {
        try {
            m.executa(req::status("nfe"));
        } catch (const ErroManager& e) {
            erro = e.texto();
        }
    });
    const qint64 ms = relogio.elapsed();
    EXPECT_TRUE(erro.contains(QLatin1String("10060"))) << erro.toStdString();
    EXPECT_GE(ms, 1400);
    EXPECT_LT(ms, 3500);
    EXPECT_GE(o.ticks, 10); // the event loop ran all along
    EXPECT_TRUE(o.aviso);
    EXPECT_TRUE(o.textoAviso.contains(QLatin1String("Aguardando a resposta do Manager eDoc"))) << o.textoAviso.toStdString();
    EXPECT_TRUE(o.ampulheta);
    EXPECT_EQ(cliques, 0);   // the click came while waiting: held off, not run later
    EXPECT_FALSE(avisoAberto());
    EXPECT_FALSE(QApplication::overrideCursor());
    manager().atraso(std::chrono::milliseconds(0));

    // The window takes clicks again once the answer came.
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(cliques, 1);
}

TEST_F(ManagerSilenciosoTest, AWindowAStepClosesMeanwhileClosesOnceTheAnswerCame)
{
    // Not under the action that waits: closing it there would pull the window from under it.
    QWidget janela;
    janela.show();
    ManagerEdoc m;
    m.configura(1, QVariant());
    manager().atraso(std::chrono::milliseconds(800));
    QTimer passo;
    passo.setSingleShot(true);
    QObject::connect(&passo, &QTimer::timeout, [&] { EXPECT_FALSE(janela.close()); });
    passo.start(200);
    m.executa(req::status("nfe"));
    EXPECT_TRUE(janela.isVisible());
    QTest::qWait(50);
    EXPECT_FALSE(janela.isVisible());
    manager().atraso(std::chrono::milliseconds(0));
}

TEST_F(ManagerSilenciosoTest, AManagerThatCannotBeReachedFailsWithinTheConnectTimeOut)
{
    test::UnansweredPort porta;
    configuraManager(1, porta.port());
    ManagerEdoc m;
    m.configura(1, QVariant());
    m.connectTimeoutMs = 800;
    QElapsedTimer relogio;
    relogio.start();
    const Observado o = observa(nullptr, [&] { EXPECT_THROW(m.executa(req::status("nfe")), ErroComunicacao); });
    EXPECT_LT(relogio.elapsed(), 2500); // far below the answer time-out, which stays
    EXPECT_EQ(m.timeoutMs, 60000);
    EXPECT_GE(o.ticks, 5);
    // The connect time-out the window runs with is a few seconds.
    EXPECT_LE(ManagerEdoc().connectTimeoutMs, 5000);
}

TEST_F(ManagerSilenciosoTest, TheWindowWaitsForASlowStatusAnswerAndTakesNoClickMeanwhile)
{
    const QDate hoje = sessao().execute("SELECT TRUNC(SYSDATE) D FROM DUAL").value(0, 0).toDate();
    manager().certificado(hoje.addDays(200).toString("dd/MM/yyyy").toStdString() + " 10:00:00");
    test::ScriptedDialogs dialogos;
    Observado o;
    std::size_t pedidos = 0;
    dialogos.modal(
        [&](QDialog& d) {
            auto& w = static_cast<TF_eDoc&>(d);
            QApplication::setActiveWindow(&w);
            pedidos = manager().requisicoes().size();
            manager().atraso(std::chrono::milliseconds(1500));
            // "Documentos" would open a dialog of its own: no script answers it, so a click
            // that got through fails the test.
            w.btnAtualizaStatus->setEnabled(true); // past the cool-down of the status read at opening
            o = observa(w.btnDocumentos, [&] { w.btnAtualizaStatusClick(); });
            manager().atraso(std::chrono::milliseconds(0));
            d.close();
        },
        "F_eDoc");
    TF_eDoc janela;
    janela.gerenciarOrdemCompra(1014);
    EXPECT_TRUE(o.aviso);
    EXPECT_GE(o.ticks, 10);
    ASSERT_EQ(manager().requisicoes().size(), pedidos + 1); // one request, answered
    EXPECT_EQ(manager().requisicoes().back().path, "/ManagerAPIWeb/nfe/status");
    EXPECT_EQ(dialogos.remaining(), 0);
}

} // namespace
