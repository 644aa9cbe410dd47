// What the platform does to every window as it opens: within the screen's available area, the
// content that needs more room scrolling while the tool bar and the body's foot row of buttons
// stay in sight; a label's accelerator on the control it names, or not shown.
#include "platform/ui/WindowFitting.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// A window as the base forms build it: a tool bar, a body that stretches, and in the body a
// block of `corpo` and a row of buttons at its foot.
struct Janela {
    QDialog janela;
    QWidget* barra = nullptr;
    QWidget* corpo = nullptr;
    QWidget* rodape = nullptr;
    QToolButton* aprovar = nullptr;

    explicit Janela(QSize bloco)
    {
        auto* l = new QVBoxLayout(&janela);
        barra = new QWidget(&janela);
        auto* b = new QHBoxLayout(barra);
        b->addWidget(new QToolButton(barra));
        l->addWidget(barra);
        corpo = new QWidget(&janela);
        auto* c = new QVBoxLayout(corpo);
        auto* grande = new QWidget(corpo);
        grande->setMinimumSize(bloco);
        c->addWidget(grande);
        rodape = new QWidget(corpo);
        auto* r = new QHBoxLayout(rodape);
        aprovar = new QToolButton(rodape);
        aprovar->setText(QStringLiteral("A&provar"));
        r->addWidget(aprovar);
        c->addWidget(rodape);
        l->addWidget(corpo, 1);
    }
};

QRect quadro(const QWidget& w) { return QRect(w.pos(), w.size().grownBy(ui::frameAllowance(&w))); }

} // namespace

TEST(WindowFitting, AWindowLargerThanTheScreenOpensWithinItAndItsBodyScrolls)
{
    ui::installWindowFitting();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        const char* nome;
        QSize bloco;
        bool rola;
    };
    const Caso casos[] = {
        {"fits", QSize(300, 200), false},
        {"too wide", QSize(area.width() + 500, 200), true},
        {"too tall", QSize(300, area.height() + 300), true},
    };
    for (const Caso& c : casos) {
        Janela j(c.bloco);
        j.janela.resize(c.bloco.width() + 900, 300); // a designed size beyond the screen, too
        j.janela.show();
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(quadro(j.janela))) << c.nome;
        auto* rolagem = j.janela.findChild<QScrollArea*>();
        EXPECT_EQ(rolagem != nullptr, c.rola) << c.nome;
        if (rolagem) {
            EXPECT_EQ(rolagem->widget(), j.corpo) << c.nome << ": the body scrolls, not the tool bar";
            EXPECT_EQ(j.barra->parentWidget(), &j.janela) << c.nome;
            EXPECT_EQ(j.rodape->parentWidget(), &j.janela) << c.nome << ": the foot row stays in sight";
            EXPECT_TRUE(j.aprovar->isVisible()) << c.nome;
            EXPECT_TRUE(area.contains(QRect(j.aprovar->mapToGlobal(QPoint()), j.aprovar->size()))) << c.nome;
        }
    }

    // A window that grows past the screen once shown is fitted again.
    Janela j(QSize(300, 200));
    j.janela.show();
    QApplication::processEvents();
    j.corpo->findChildren<QWidget*>().first()->setMinimumSize(area.width() + 100, 200);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(area.contains(quadro(j.janela)));
    EXPECT_NE(j.janela.findChild<QScrollArea*>(), nullptr);
    ui::removeWindowFitting();
}

TEST(WindowFitting, ContentThatScrollsWidensItsWindowBeforeItScrollsSideways)
{
    ui::installWindowFitting();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto assenta = [] {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    };
    // The body scrolls down; then what it holds grows wider (a name read into a label).
    {
        Janela j(QSize(300, area.height() + 300));
        j.janela.resize(400, 300);
        j.janela.show();
        assenta();
        auto* rolagem = j.janela.findChild<QScrollArea*>();
        ASSERT_NE(rolagem, nullptr);
        QWidget* grande = j.corpo->findChildren<QWidget*>().first();
        grande->setMinimumWidth(area.width() / 2);
        assenta();
        EXPECT_GE(rolagem->viewport()->width(), j.corpo->width()) << "no sideways scroll while the screen has room";
        EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0);
        EXPECT_TRUE(area.contains(quadro(j.janela)));
        // Wider than the screen: the window takes the screen's width and only then scrolls across.
        grande->setMinimumWidth(area.width() + 200);
        assenta();
        EXPECT_EQ(quadro(j.janela).width(), area.width());
        EXPECT_TRUE(area.contains(quadro(j.janela)));
    }
    // A scrolled page of the window's own design widens its window the same way.
    {
        QDialog janela;
        auto* l = new QVBoxLayout(&janela);
        auto* rolagem = new QScrollArea(&janela);
        rolagem->setWidgetResizable(true);
        auto* pagina = new QWidget;
        auto* p = new QVBoxLayout(pagina);
        auto* largo = new QWidget(pagina);
        largo->setMinimumSize(100, 50);
        p->addWidget(largo);
        rolagem->setWidget(pagina);
        l->addWidget(rolagem);
        janela.resize(300, 200);
        janela.show();
        assenta();
        largo->setMinimumWidth(area.width() / 2);
        assenta();
        EXPECT_GE(rolagem->viewport()->width(), pagina->minimumSizeHint().width());
        EXPECT_TRUE(area.contains(quadro(janela)));
    }
    ui::removeWindowFitting();
}

// A message box sizes itself and wraps its text: a long message, as the refusals of a save say
// it, is shown whole, not squeezed into a scrolled corner.
TEST(WindowFitting, ALongMessageIsShownWhole)
{
    ui::installWindowFitting();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QString texto = QString::fromUtf8("Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a "
                                            "quantidade do item da Nota! Quantidade exportada:120, Quantidade do item:200.  "
                                            "Por Favor verifique!").repeated(3);
    QMessageBox caixa(QMessageBox::Critical, QStringLiteral("Erro"), texto, QMessageBox::Ok);
    bool visto = false;
    QTimer::singleShot(0, &caixa, [&] {
        visto = true;
        EXPECT_EQ(caixa.findChild<QScrollArea*>(), nullptr);
        auto* rotulo = caixa.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(rotulo, nullptr);
        EXPECT_TRUE(rotulo->isVisible());
        EXPECT_GE(rotulo->height(), rotulo->heightForWidth(rotulo->width())) << "the whole text in sight";
        EXPECT_GE(caixa.width(), 200);
        EXPECT_TRUE(area.contains(quadro(caixa)));
        caixa.accept();
    });
    caixa.exec();
    EXPECT_TRUE(visto);
    ui::removeWindowFitting();
}

TEST(WindowFitting, ALabelsAcceleratorMarksTheControlItNames)
{
    EXPECT_TRUE(ui::hasMnemonic("&Critério"));
    EXPECT_TRUE(ui::hasMnemonic("T&ipo Baixa"));
    EXPECT_FALSE(ui::hasMnemonic("P&&D"));
    EXPECT_FALSE(ui::hasMnemonic("Compras & Vendas"));
    EXPECT_EQ(ui::withoutMnemonic("Espécie Co&brança"), "Espécie Cobrança");
    EXPECT_EQ(ui::withoutMnemonic("P&&D &x"), "P&&D x");

    QDialog janela;
    auto* l = new QVBoxLayout(&janela);
    auto* grade = new QGridLayout;
    auto* criterio = new QLabel(QStringLiteral("&Critério"), &janela);
    auto* combo = new QComboBox(&janela);
    grade->addWidget(criterio, 0, 0);
    grade->addWidget(combo, 0, 1);
    auto* acima = new QLabel(QStringLiteral("Ins&trução"), &janela);
    auto* instrucao = new QLineEdit(&janela);
    grade->addWidget(acima, 1, 0);
    grade->addWidget(instrucao, 2, 0);
    l->addLayout(grade);
    auto* linha = new QHBoxLayout;
    auto* empresa = new QLabel(QStringLiteral("E&mpresa"), &janela);
    auto* painel = new QWidget(&janela); // a panel: its first control
    auto* codigo = new QLineEdit(painel);
    (new QHBoxLayout(painel))->addWidget(codigo);
    linha->addWidget(empresa);
    linha->addWidget(painel);
    l->addLayout(linha);
    auto* sozinho = new QLabel(QStringLiteral("&Legenda"), &janela);
    l->addWidget(sozinho);

    ui::bindLabelMnemonics(&janela);
    EXPECT_EQ(criterio->buddy(), combo) << "beside it";
    EXPECT_EQ(acima->buddy(), instrucao) << "below it";
    EXPECT_EQ(empresa->buddy(), codigo);
    EXPECT_EQ(sozinho->buddy(), nullptr);
    EXPECT_EQ(sozinho->text(), "Legenda") << "a label that names no control shows no \"&\"";
    EXPECT_EQ(criterio->text(), "&Critério") << "the text stays as given";
}
