/*
 * Places the printed items of a bank's cheque on a drawing of it and keeps their positions in the
 * bank record. Each button on the drawing opens a small modal dialog through abre, and that dialog
 * writes a line and a column into the shared bank query as the user changes them. Nothing reaches
 * the database at that point: FormClose posts and applies the collected changes in one
 * transaction. The six dialogs share one base class and differ in caption, object name and column
 * pair, which a macro fills in.
 */
#include "payment_methods/U_BancoDetalheCheque.h"

#include "framework/trelm/Database1.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Writes a position into the bank record, putting it into editing first.
void grava(dataset::Query& bancos, const QString& coluna, int valor)
{
    // Only the first change has to open the record for editing. Later ones find it in Edit or
    // Insert and add to the same pending changes, which FormClose posts.
    if (bancos.state() == dataset::State::Browse)
        bancos.edit();
    bancos.fieldByName(coluna).setValue(valor);
}

} // namespace

TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores(dataset::Query& bancos, const QString& legenda,
                                                             const QString& colunaLinha, const QString& colunaColuna,
                                                             QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_BancoDetalheChequeValores"));
    setWindowTitle(legenda);
    auto* f = new QFormLayout(this);
    SE_Linha = new QSpinBox(this);
    SE_Linha->setObjectName(QStringLiteral("SE_Linha"));
    SE_Coluna = new QSpinBox(this);
    SE_Coluna->setObjectName(QStringLiteral("SE_Coluna"));
    // Must come before the values are loaded: a QSpinBox stops at 99 by default, so a stored 120
    // would show as 99. With this range 120 is kept, while 1200 would show as 999.
    for (QSpinBox* s : {SE_Linha, SE_Coluna})
        s->setRange(0, 999);
    f->addRow(QStringLiteral("Linha"), SE_Linha);
    f->addRow(QStringLiteral("Coluna"), SE_Coluna);
    auto* botoes = new QHBoxLayout();
    B_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Cancela = new QPushButton(QStringLiteral("&Cancela"), this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    botoes->addWidget(B_Ok);
    botoes->addWidget(B_Cancela);
    f->addRow(botoes);
    // Loaded before the signals are connected, so that merely opening the dialog does not put the
    // bank into editing.
    SE_Linha->setValue(int(bancos.fieldByName(colunaLinha).asInteger()));
    SE_Coluna->setValue(int(bancos.fieldByName(colunaColuna).asInteger()));
    // The column name is captured by value because the parameter is gone once the constructor
    // returns. The query is captured by reference and must outlive the dialog.
    connect(SE_Linha, &QSpinBox::valueChanged, this,
            ui::guarded([&bancos, colunaLinha](int v) { grava(bancos, colunaLinha, v); }));
    connect(SE_Coluna, &QSpinBox::valueChanged, this,
            ui::guarded([&bancos, colunaColuna](int v) { grava(bancos, colunaColuna, v); }));
    connect(B_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QPushButton::clicked, this, &QDialog::reject);
}

void TCF_BancoDetalheChequeValores::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Set on each show so that typing starts at the line number.
    SE_Linha->setFocus();
}

// Adjacent string literals are joined, so the item "VALOR" gives the columns LINHA_VALOR and
// COLUNA_VALOR. The body runs after the base constructor and replaces its object name with the
// class's own.
#define TRELM_DIALOGO_CHEQUE(Classe, Legenda, Item)                                                    \
    Classe::Classe(dataset::Query& bancos, QWidget* parent)                                            \
        : TCF_BancoDetalheChequeValores(bancos, QStringLiteral(Legenda), QStringLiteral("LINHA_" Item), \
                                        QStringLiteral("COLUNA_" Item), parent)                         \
    {                                                                                                  \
        setObjectName(QStringLiteral(#Classe));                                                        \
    }
// The last argument must be the ending of both column names in the bank query. The compiler cannot
// check it; a wrong one shows only when the dialog looks the field up.
TRELM_DIALOGO_CHEQUE(TF_BancoDetalheChequeValores, "Informe os valores...", "VALOR")
TRELM_DIALOGO_CHEQUE(TF_BancoDetalheChequeExtenso1, "Informe os Valores...", "EXTENSO1")
TRELM_DIALOGO_CHEQUE(TF_BancoDetalheChequeExtenso2, "Informe os Valores...", "EXTENSO2")
TRELM_DIALOGO_CHEQUE(TF_BancoDetalheChequeNominal, "Informe o Valor...", "NOMINAL")
TRELM_DIALOGO_CHEQUE(TF_BancoDetalheChequeData, "Informe os Valores...", "DATA")
TRELM_DIALOGO_CHEQUE(TF_BancoDetalheChequeAno, "Informe os Valores...", "ANO")
#undef TRELM_DIALOGO_CHEQUE

TCF_BancoDetalheCheque::TCF_BancoDetalheCheque(dataset::Query& bancos, QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_BancoDetalheCheque"));
    setWindowTitle(QStringLiteral("Cheque"));
    resize(720, 360);
    auto* corpo = new QVBoxLayout(Corpo);
    auto* medidas = new QHBoxLayout();
    corpo->addLayout(medidas);
    DBEdit_QuantidadeLinhas = new QLineEdit(Corpo);
    DBEdit_QuantidadeLinhas->setObjectName(QStringLiteral("DBEdit_QuantidadeLinhas"));
    DBEdit_Largura = new QLineEdit(Corpo);
    DBEdit_Largura->setObjectName(QStringLiteral("DBEdit_Largura"));
    medidas->addWidget(new QLabel(QStringLiteral("Quantidade Linhas"), Corpo));
    medidas->addWidget(DBEdit_QuantidadeLinhas);
    medidas->addWidget(new QLabel(QStringLiteral("Largura"), Corpo));
    medidas->addWidget(DBEdit_Largura);
    medidas->addStretch(1);

    // The drawn cheque: fixed texts and a button where each item prints.
    Cheque = new QFrame(Corpo);
    Cheque->setObjectName(QStringLiteral("Cheque"));
    // The member is declared as QWidget, so the cast is needed to reach setFrameShape. It holds
    // because the object was created as a QFrame just above.
    static_cast<QFrame*>(Cheque)->setFrameShape(QFrame::Box);
    // The items have fixed coordinates and no layout, so the drawing must not shrink below them.
    // The signature line, for example, ends at 420 + 220 = 640, inside the 680 width.
    Cheque->setMinimumSize(680, 260);
    // The selector uses the object name because QLabel is also a QFrame; a plain QFrame rule would
    // colour the labels on the drawing too.
    Cheque->setStyleSheet(QStringLiteral("QFrame#Cheque { background: #f4f1e6; }"));
    corpo->addWidget(Cheque, 1);
    const auto texto = [&](const QString& t, int x, int y) {
        auto* l = new QLabel(t, Cheque);
        l->move(x, y);
    };
    texto(QStringLiteral("Pague por este cheque"), 12, 60);
    texto(QStringLiteral("Nominal a"), 12, 130);
    auto* linha = new QFrame(Cheque);
    linha->setFrameShape(QFrame::HLine);
    linha->setGeometry(420, 225, 220, 2);
    texto(QStringLiteral("Assinatura"), 500, 230);
    const auto botao = [&](const char* nome, const QString& t, int x, int y) {
        auto* b = new QPushButton(t, Cheque);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        // A flat button has no raised border, so it looks like text printed on the cheque.
        b->setFlat(true);
        b->move(x, y);
        return b;
    };
    B_Valor = botao("B_Valor", QStringLiteral("&R$ 1.234,78"), 540, 14);
    B_Extenso1 = botao("B_Extenso1", QStringLiteral("(&Hum mil, Duzentos e trinta e quatro reais e Setenta e "), 160, 55);
    // Continues the sample amount from the first line, 1.234,78 in words, and fills the rest of
    // the line with 40 asterisks.
    B_Extenso2 = botao("B_Extenso2", QStringLiteral("&Oito Centavos)") + QString(40, QLatin1Char('*')), 12, 90);
    B_Nominal = botao("B_Nominal", QStringLiteral("Nome da Empresa"), 90, 125);
    B_Data = botao("B_Data", QStringLiteral("Cidade, Dia de Mês "), 330, 170);
    B_Ano = botao("B_Ano", QStringLiteral("Ano"), 560, 170);

    ui::FieldBinding::numericEdit(DBEdit_QuantidadeLinhas, &bancos, QStringLiteral("QUANTIDADE_LINHAS"));
    ui::FieldBinding::numericEdit(DBEdit_Largura, &bancos, QStringLiteral("LARGURA"));
}

// Each button selects its dialog through the template argument of abre, so adding an item takes a
// dialog class, a button and one connection here.
TF_BancoDetalheCheque::TF_BancoDetalheCheque(dataset::Query& bancos, QWidget* parent)
    : TCF_BancoDetalheCheque(bancos, parent)
    , bancos_(bancos)
{
    connect(B_Valor, &QPushButton::clicked, this, ui::guarded([this] { abre<TF_BancoDetalheChequeValores>(); }));
    connect(B_Extenso1, &QPushButton::clicked, this, ui::guarded([this] { abre<TF_BancoDetalheChequeExtenso1>(); }));
    connect(B_Extenso2, &QPushButton::clicked, this, ui::guarded([this] { abre<TF_BancoDetalheChequeExtenso2>(); }));
    connect(B_Nominal, &QPushButton::clicked, this, ui::guarded([this] { abre<TF_BancoDetalheChequeNominal>(); }));
    connect(B_Data, &QPushButton::clicked, this, ui::guarded([this] { abre<TF_BancoDetalheChequeData>(); }));
    connect(B_Ano, &QPushButton::clicked, this, ui::guarded([this] { abre<TF_BancoDetalheChequeAno>(); }));
}

// The template can be defined here because its uses are all in this source file. The modal result
// is ignored: the dialog has already written its values into bancos_.
template <class Dialogo>
void TF_BancoDetalheCheque::abre()
{
    Dialogo dialogo(bancos_, this);
    ui::showModal(dialogo);
}

// The explicit write covers text whose edit still has the focus. The width is written first; if
// either write fails, the window stays open and the remaining steps are skipped.
void TF_BancoDetalheCheque::B_SairClick()
{
    for (QLineEdit* e : {DBEdit_Largura, DBEdit_QuantidadeLinhas})
        if (auto* ligacao = e->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
            if (!ligacao->write())
                return;
    close();
}

void TF_BancoDetalheCheque::FormClose()
{
    TCF_BancoDetalheCheque::FormClose();
    // The positions are saved with the bank when the window closes.
    if (bancos_.state() == dataset::State::Browse && !bancos_.updatesPending())
        return;
    // The order matters: post moves the edited record into the cached updates, applyUpdates sends
    // them to the database, and commit makes them permanent.
    db::TransactionScope transacao(Database1());
    // With updates pending in Browse there is no open edit to post, and only the cached changes
    // are applied.
    if (bancos_.state() == dataset::State::Edit || bancos_.state() == dataset::State::Insert)
        bancos_.post();
    bancos_.applyUpdates();
    transacao.commit();
    // Comes after the database commit, so the cached changes count as saved only once they really
    // are. If an earlier step throws, this line is not reached.
    bancos_.commitUpdates();
}

} // namespace trelm
