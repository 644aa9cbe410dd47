#include "receivables/U_Acompanhamento_Titulo_Receber.h"

#include "platform/ui/ExceptionGuard.h"
#include "receivables/AcompanhamentoTituloReceber.h"
#include "platform/ui/FieldBinding.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace trelm {

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(dataset::Query& comentarios, QWidget* parent)
    : TF_DetailGrid5(parent)
    , comentarios_(comentarios)
{
    setObjectName(QStringLiteral("F_Acompanhamento_Titulo_Receber"));
    setWindowTitle(QString::fromUtf8("Acompanhamento de Cobrança"));
    resize(560, 360);
    auto* v = new QVBoxLayout(Corpo);
    v->addWidget(new QLabel(QString::fromUtf8("Comentários"), Corpo));
    mComentario = new QPlainTextEdit(Corpo);
    mComentario->setObjectName(QStringLiteral("mComentario"));
    v->addWidget(mComentario, 1);
    auto* l = new QHBoxLayout();
    cbProximo = new QCheckBox(QString::fromUtf8("Próximo Acompanhamento em"), Corpo);
    cbProximo->setObjectName(QStringLiteral("cbProximo"));
    dtProximo = new QDateEdit(Corpo);
    dtProximo->setObjectName(QStringLiteral("dtProximo"));
    dtProximo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtProximo->setCalendarPopup(true);
    l->addWidget(cbProximo);
    l->addWidget(dtProximo);
    l->addStretch(1);
    v->addLayout(l);
    // A comment stored as RTF by a rich-text memo is read as its text; the comment is stored as
    // plain text once changed here, so the grid and every other reader show what was typed.
    ui::FieldBinding::memo(mComentario, &comentarios_, QStringLiteral("COMENTARIO"), receivables::TextoComentario);
    ui::FieldBinding::dateEdit(dtProximo, &comentarios_, QStringLiteral("DATA_PROX_OCORRENCIA"));
    connect(cbProximo, &QCheckBox::clicked, this, ui::guarded([this] { cbProximoClick(); }));
    FirstTabField = mComentario;
}

void TF_Acompanhamento_Titulo_Receber::FormShow()
{
    TF_DetailGrid5::FormShow();
    cbProximo->setChecked(!comentarios_.fieldByName(QStringLiteral("DATA_PROX_OCORRENCIA")).value().isNull());
    cbProximoClick();
}

void TF_Acompanhamento_Titulo_Receber::cbProximoClick()
{
    const bool livre = cbProximo->isChecked();
    dtProximo->setEnabled(livre);
    QPalette p = dtProximo->palette();
    p.setColor(QPalette::Base, livre ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    dtProximo->setPalette(p);
}

} // namespace trelm
