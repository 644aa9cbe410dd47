#include "receivables/U_GerarParcelasContasReceber.h"

#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/ParcelasTituloReceber.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace trelm {

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(QWidget* parent)
    : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_GerarParcelasContasReceber"));
    setWindowTitle(QStringLiteral("Gerar Parcelas Contas Receber"));
    B_OK = NovoBotao(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Grava e fecha a tela"),
                     [this] { B_OKClick(); });
    auto* f = new QFormLayout(Corpo);
    Edit1 = new QLineEdit(Corpo);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    f->addRow(QStringLiteral("Parcelas"), Edit1);
    rbFixo = new QRadioButton(QStringLiteral("Fixo"), Corpo);
    rbFixo->setObjectName(QStringLiteral("rbFixo"));
    rbProjecao = new QRadioButton(QString::fromUtf8("Projeção Dias"), Corpo);
    rbProjecao->setObjectName(QStringLiteral("rbProjecao"));
    GrupoVencimento = new QButtonGroup(this);
    GrupoVencimento->addButton(rbFixo, 0);
    GrupoVencimento->addButton(rbProjecao, 1);
    auto* linha = new QWidget(Corpo);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rbFixo);
    l->addWidget(rbProjecao);
    f->addRow(QStringLiteral("Vencimento"), linha);
    LabelPrazo = new QLabel(QStringLiteral("Prazo"), Corpo);
    EditPrazo = new QLineEdit(QStringLiteral("30"), Corpo);
    EditPrazo->setObjectName(QStringLiteral("EditPrazo"));
    f->addRow(LabelPrazo, EditPrazo);
    LabelData = new QLabel(Corpo);
    LabelData->setObjectName(QStringLiteral("LabelData"));
    f->addRow(QString(), LabelData);
    LabelValor = new QLabel(Corpo);
    LabelValor->setObjectName(QStringLiteral("LabelValor"));
    f->addRow(QStringLiteral("Valor Parcela"), LabelValor);
    rbProjecao->setChecked(true);
    connect(GrupoVencimento, &QButtonGroup::idClicked, this, ui::guarded([this] { escolheVencimento(); }));
    connect(Edit1, &QLineEdit::editingFinished, this, ui::guarded([this] { Edit1Exit(); }));
}

void TF_GerarParcelasContasReceber::FormShow()
{
    v_new_sequencial = 0;
    escolheVencimento();
}

void TF_GerarParcelasContasReceber::escolheVencimento()
{
    const bool fixo = rbFixo->isChecked();
    LabelData->setVisible(fixo);
    LabelPrazo->setVisible(!fixo);
    EditPrazo->setVisible(!fixo);
}

void TF_GerarParcelasContasReceber::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("Digite a quantidade de parcelas !"));
        Edit1->setFocus();
        return;
    }
    LabelValor->setVisible(true);
}

void TF_GerarParcelasContasReceber::B_OKClick()
{
    bool ok = false;
    const int quantidade = Edit1->text().trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("'%1' não é um número inteiro válido.").arg(Edit1->text()).toStdString());
    if (!ui::confirm(QString::fromUtf8("Confirma a criação das parcelas?"), QString(), ui::No))
        return;
    if (titulo->state() == dataset::State::Edit || titulo->state() == dataset::State::Insert)
        grava();
    const auto campo = [this](const char* c) { return titulo->fieldByName(QString::fromLatin1(c)).value(); };
    receivables::PedidoParcelas p;
    p.chave = campo("CHAVE");
    p.empresa = campo("CODIGO_EMPRESA");
    p.especie = campo("SEQUENCIAL_ESPECIE_TITULO");
    p.cliente = campo("CODIGO_CLIENTE");
    p.numero = campo("NUMERO_TITULO");
    p.emissao = campo("DATA_EMISSAO").toDateTime();
    p.vencimentoOriginal = campo("DATA_VENCIMENTO_ORIGINAL").toDate();
    p.quantidade = quantidade;
    p.prazo = EditPrazo->text().trimmed().toInt();
    p.fixo = rbFixo->isChecked();
    bool todas = false;
    try {
        todas = receivables::GeraParcelas(*titulo->session(), p, v_new_sequencial);
    } catch (...) {
        v_new_sequencial = 0;
        throw;
    }
    if (todas && quantidade >= 1) {
        ui::information(QStringLiteral("Parcelas geradas com sucesso !"));
        Edit1->setFocus();
    }
}

} // namespace trelm
