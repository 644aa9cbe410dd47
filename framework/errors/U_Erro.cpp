/*
 * Shows error texts to the user in one modal window, after asking the database for a readable
 * translation. Translate takes the text, or queues it while another is being handled, and trata
 * decides between translating it and, for texts with CTB_ONLINE, listing accounting
 * inconsistencies in a window of their own. mostraTraducao fills and runs the error window, while
 * sMensagemTecnica keeps the technical text for the clipboard. The busy flag and the queue are
 * plain members without a lock, so calls belong on the GUI thread.
 */
#include "framework/errors/U_Erro.h"

#include "framework/errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "framework/trelm/Database1.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

// The window's own pictures, drawn here so that the module ships no image files: a white
// background fading to a pale blue at the foot, with a navy band along the top, and a red
// round sign with a white cross.
QPixmap Fundo()
{
    // The same size as the window's first size in the constructor; the label stretches it
    // afterwards.
    QPixmap p(480, 220);
    QPainter pintor(&p);
    QLinearGradient degrade(0, 0, 0, p.height());
    degrade.setColorAt(0.0, Qt::white);
    // Two white stops keep the top 60 percent flat: of 220 rows, the fade starts at about row 132.
    degrade.setColorAt(0.6, Qt::white);
    degrade.setColorAt(1.0, QColor(0xdc, 0xe6, 0xf5));
    pintor.fillRect(p.rect(), degrade);
    pintor.fillRect(QRect(0, 0, p.width(), 6), QColor(Qt::darkBlue));
    return p;
}

QPixmap Icone()
{
    QPixmap p(48, 48);
    // A new pixmap has undefined content, so it is cleared before the round sign is drawn on it.
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0x8b, 0, 0), 2));
    pintor.setBrush(QColor(0xd0, 0x20, 0x20));
    // The circle is centred at 24,24 and its 2-pixel pen reaches from 2 to 46, inside the 48-pixel
    // picture. The cross runs from 16 to 32 around the same centre.
    pintor.drawEllipse(QRectF(3, 3, 42, 42));
    pintor.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    pintor.drawLine(QPointF(16, 16), QPointF(32, 32));
    pintor.drawLine(QPointF(32, 16), QPointF(16, 32));
    return p;
}

} // namespace

// The widgets are children of the window, which frees them. The window has no frame and so no
// title bar to close it by; OK and the Fechar entry of the text's menu both end in
// SpeedButton1Click.
TF_Erro::TF_Erro(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(480, 220);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(Fundo());
    Image1->setScaledContents(true);
    // The picture is in no layout, so it is placed beneath the other widgets here and sized in
    // resizeEvent.
    Image1->lower();

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(Icone());
    Image2->setAlignment(Qt::AlignTop);
    auto* icone = Image2;

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Transparent over the background picture.
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: navy; background: transparent; }"));
    Memo1->viewport()->setAutoFillBackground(false);
    // Replaces the text box's standard menu with a signal, which opens PopupMenu1 at the clicked
    // point.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Memo1->mapToGlobal(p)); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    connect(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(QStringLiteral("QPushButton { color: navy; font-weight: bold; }"));
    SpeedButton1->setDefault(true);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    auto* topo = new QHBoxLayout;
    topo->addWidget(icone);
    topo->addWidget(Memo1, 1);
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo, 1);
    layout->addLayout(base);
}

// Image1 is already set here, although the constructor calls resize() before creating it: Qt holds
// back the resize event of a hidden widget until it is shown.
void TF_Erro::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    Image1->setGeometry(rect());
}

void TF_Erro::SpeedButton1Click() { done(ui::mrOk); }

// Reads the text on display and the stored technical text, so it describes the error currently
// shown.
QString TF_Erro::InformacoesTecnicas() const
{
    return QStringList{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                       QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica}
        .join(QLatin1Char('\n'));
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QApplication::clipboard()->setText(InformacoesTecnicas());
}

// The exception object is not used; the message text alone decides the treatment.
void TF_Erro::Translate(const std::exception_ptr& /*erro*/, const QString& mensagem)
{
    Translate(mensagem);
}

void TF_Erro::Translate(const QString& mensagem)
{
    // One error at a time: an error raised while the window is shown waits until it closes.
    if (emTratamento_) {
        // If B and C are raised while A is on screen, both calls return at once, and the outer
        // call shows B and then C after A closes.
        pendentes_ << mensagem;
        return;
    }
    emTratamento_ = true;
    trata(mensagem);
    // The queue is tested again after each window, so an error raised while B is shown is also
    // handled before the flag drops. This relies on trata not throwing; otherwise the flag would
    // stay set and later errors would just queue.
    while (!pendentes_.isEmpty())
        trata(pendentes_.takeFirst());
    emTratamento_ = false;
}

void TF_Erro::trata(const QString& mensagem)
{
    // The handler never lets an exception out: the exception guard must not throw. When its own
    // statements fail, the window shows the technical text of that failure.
    try {
        if (mensagem.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive)) {
            processaInconsistencias();
        } else {
            // Stored before the query, so the copy command has the original text whether or not
            // the translation works.
            sMensagemTecnica = mensagem;
            QString traducao;
            try {
                db::Params p;
                // The parameter is named "1" to match the :1 placeholder in the statement.
                p.set(QStringLiteral("1"), mensagem, db::FieldType::String);
                const db::Result r = Database1().execute(
                    QStringLiteral("select trelm.pkg_erro.mensagem_erro(:1) mensagem from dual"), p);
                traducao = r.rowCount() > 0 ? r.value(0, 0).toString() : QString();
            } catch (...) {
                // No session or a lost connection: the technical text is the best there is.
                traducao = mensagem;
            }
            mostraTraducao(traducao);
        }
    } catch (...) {
        // The failure's own text is shown without translation, since asking the database again
        // could fail the same way.
        sMensagemTecnica = ui::errorMessage(std::current_exception());
        mostraTraducao(sMensagemTecnica);
    }
}

// Returns once the user closes the window. Events keep running meanwhile, which is how Translate
// can be entered again.
void TF_Erro::mostraTraducao(const QString& texto)
{
    Memo1->setPlainText(texto);
    // Centred on the screen, wherever the window that raised the error stands.
    QRect area = frameGeometry();
    area.moveCenter(screen()->availableGeometry().center());
    move(area.topLeft());
    ui::showModal(*this);
}

void TF_Erro::processaInconsistencias()
{
    db::Session& s = Database1();
    // Outside the try below: if this step fails, limpa does not run and the exception goes to
    // trata, which shows it.
    s.execute(QStringLiteral("BEGIN") + QStringLiteral("  TRELM_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
              + QStringLiteral("END;"));
    auto limpa = [&s] {
        s.execute(QStringLiteral("BEGIN") + QStringLiteral("  TRELM_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
                  + QStringLiteral("  DELETE TRELM_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    };
    try {
        TF_ProcessarContabilizacaoInconsistencia janela(qApp ? QApplication::activeWindow() : nullptr);
        janela.AbreInconsistencias();
        // With nothing to list, no window appears and just the cleanup follows.
        if (janela.QuantidadeInconsistencias() > 0)
            ui::showModal(janela);
    } catch (...) {
        // The cleanup runs after a failure too, so the rows do not linger for the next error. If
        // the cleanup itself throws, that exception replaces the first one.
        limpa();
        throw;
    }
    // On the normal path the rows are deleted once the window has closed, not while it is open.
    limpa();
}

} // namespace trelm
