#include "payment_methods/U_BancoConfigBoleto.h"

#include "framework/picklists/U_PesquisaGlobal5.h"
#include "payment_methods/ConsultasBanco.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace trelm {

namespace {
QLineEdit* edita(QWidget* dono, const char* nome)
{
    auto* e = new QLineEdit(dono);
    e->setObjectName(QLatin1String(nome));
    return e;
}
} // namespace

TCF_BancoConfigBoleto::TCF_BancoConfigBoleto(dataset::Query& layout, QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_BancoConfigBoleto"));
    setWindowTitle(QStringLiteral("Detalhes Pagamento Eletrônico"));
    auto* f = new QFormLayout(Corpo);
    DBEdit_Ordem = edita(Corpo, "DBEdit_Ordem");
    f->addRow(QStringLiteral("Ordem"), DBEdit_Ordem);
    auto* campo = new QWidget(Corpo);
    auto* h = new QHBoxLayout(campo);
    h->setContentsMargins(0, 0, 0, 0);
    DBEdit_Campo = edita(campo, "DBEdit_Campo");
    SpeedButton_Campo = new QToolButton(campo);
    SpeedButton_Campo->setObjectName(QStringLiteral("SpeedButton_Campo"));
    SpeedButton_Campo->setText(QStringLiteral("..."));
    SpeedButton_Campo->setFocusPolicy(Qt::NoFocus);
    h->addWidget(DBEdit_Campo);
    h->addWidget(SpeedButton_Campo);
    f->addRow(QStringLiteral("Campo"), campo);
    DBEdit_Descricao = edita(Corpo, "DBEdit_Descricao");
    f->addRow(QStringLiteral("Descrição"), DBEdit_Descricao);
    DBEdit_Posicao = edita(Corpo, "DBEdit_Posicao");
    f->addRow(QStringLiteral("Posição"), DBEdit_Posicao);
    DBEdit_Tamanho = edita(Corpo, "DBEdit_Tamanho");
    f->addRow(QStringLiteral("Tamanho"), DBEdit_Tamanho);
    auto* grupo = new QGroupBox(QStringLiteral(" Tipo "), Corpo);
    grupo->setObjectName(QStringLiteral("DBRadioGroup_Tipo"));
    auto* hg = new QHBoxLayout(grupo);
    DBRadioGroup_Tipo = new QButtonGroup(grupo);
    int id = 0;
    for (const QString& t : {QStringLiteral("Código Barra"), QStringLiteral("Linha Digitável")}) {
        auto* b = new QRadioButton(t, grupo);
        DBRadioGroup_Tipo->addButton(b, id++);
        hg->addWidget(b);
    }
    f->addRow(grupo);

    ui::FieldBinding::numericEdit(DBEdit_Ordem, &layout, QStringLiteral("ORDEM"));
    ui::FieldBinding::lineEdit(DBEdit_Campo, &layout, QStringLiteral("NOME_CAMPO"));
    ui::FieldBinding::lineEdit(DBEdit_Descricao, &layout, QStringLiteral("DESCRICAO"));
    ui::FieldBinding::numericEdit(DBEdit_Posicao, &layout, QStringLiteral("POSICAO"));
    ui::FieldBinding::numericEdit(DBEdit_Tamanho, &layout, QStringLiteral("TAMANHO"));
    ui::FieldBinding::radioGroup(DBRadioGroup_Tipo, grupo, &layout, QStringLiteral("TIPO"), {0, 1});
    FirstTabField = DBEdit_Ordem;
}

TF_BancoConfigBoleto::TF_BancoConfigBoleto(dataset::Query& layout, QWidget* parent)
    : TCF_BancoConfigBoleto(layout, parent)
{
    // The description is kept in upper case.
    connect(DBEdit_Descricao, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursor = DBEdit_Descricao->cursorPosition();
        DBEdit_Descricao->setText(t.toUpper());
        DBEdit_Descricao->setCursorPosition(cursor);
    });
    connect(SpeedButton_Campo, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton_CampoClick(); }));
    DefineOnExit(DBEdit_Campo, [this](QWidget*) { DBEdit_CampoExit(); });
    DBEdit_Campo->installEventFilter(this);
}

bool TF_BancoConfigBoleto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DBEdit_Campo && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        SpeedButton_Campo->click();
        return true;
    }
    return TCF_BancoConfigBoleto::eventFilter(objeto, evento);
}

void TF_BancoConfigBoleto::SpeedButton_CampoClick()
{
    TF_PesquisaGlobal5 pesquisa(this);
    const QVariant nome = pesquisa.Open(payment_methods::SqlCamposTituloPagar(), 1, 1, 1, pgSingle);
    if (nome.isNull() || !MainTable)
        return;
    if (MainTable->state() == dataset::State::Browse)
        MainTable->edit();
    MainTable->fieldByName(QStringLiteral("NOME_CAMPO")).setValue(nome);
}

void TF_BancoConfigBoleto::DBEdit_CampoExit()
{
    if (auto* ligacao = DBEdit_Campo->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        if (!ligacao->write())
            return;
    // An empty name is refused too: the layout would hold a piece that fills no field.
    const QString nome = DBEdit_Campo->text().trimmed();
    if (!nome.isEmpty() && payment_methods::CampoDoTituloPagar(nome))
        return;
    ui::messageBox(QStringLiteral("Nome de Campo Inválido!"), QString(), ui::Icon::Error, ui::Ok);
    platform::silentAbort();
}

} // namespace trelm
