/*
 * Collects a head count, a species, an average weight and a slaughter date, and hands them to
 * geracao_, which is tied to the batch from construction. B_SairClick validates the values, asks
 * for confirmation, chooses the mode from the weighings already there and checks the head count
 * before it generates. SpeedButton2Click undoes through the same geracao_ object, so run and undo
 * must share the one instance held by the window.
 */
#include "purchase_orders/U_GeraPesagemCarcaca.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

namespace trelm {

using purchase_orders::ModoGeracao;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
const char* const kExcede = "Valor ultrapassa a Quantidade de Cabeças existente no Lote!";
const char* const kConcluido = "Processamento Concluído com Sucesso! ";
} // namespace

TF_GeraPesagemCarcaca::TF_GeraPesagemCarcaca(const LoteGeracao& lote, QWidget* parent,
                                             std::unique_ptr<purchase_orders::GeradorAleatorio> gerador)
    : TF_Single_Form5(parent), lote_(lote), gerador_(std::move(gerador)), geracao_(lote.idLoteAbate)
{
    setObjectName(QStringLiteral("F_GeraPesagemCarcaca"));
    setWindowTitle(u("Gera Pesagem das Carcaças"));
    // B_SairClick dereferences gerador_ without testing it, so it must be set from here on.
    if (!gerador_)
        gerador_ = std::make_unique<purchase_orders::GeradorAleatorio>(purchase_orders::GeradorAleatorio::doRelogio());
    // The base's exit button runs the generation; the window's own "&Sair" closes it.
    B_Sair->setText(u("&Executa"));
    SpeedButton2 = NovoBotao(ToolBar1, QStringLiteral("SpeedButton2"), u("&Desfazer"), QString(), [this] { SpeedButton2Click(); });
    // Stays off until B_SairClick has accepted a set of parameters.
    SpeedButton2->setEnabled(false);
    SpeedButton1 = NovoBotao(ToolBar1, QStringLiteral("SpeedButton1"), u("&Sair"), QString(), [this] { close(); });

    auto* form = new QFormLayout(Corpo);
    form->addRow(u("Ordem de Compra"), new QLabel(lote_.ordem.toString(), Corpo));
    form->addRow(u("Data Abate"), new QLabel(lote_.dataAbate.toDate().toString(QStringLiteral("dd/MM/yyyy")), Corpo));
    form->addRow(u("Lote"), new QLabel(QString::number(lote_.idLoteAbate), Corpo));
    NumEdit1 = new QSpinBox(Corpo);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    // The range must come before the value: a QSpinBox starts with a maximum of 99, so an expected
    // count of 150 set first would be cut to 99.
    NumEdit1->setRange(0, 999999);
    NumEdit1->setValue(lote_.quantidadePrevista);
    form->addRow(u("Quantidade Cabeças"), NumEdit1);
    auto* especie = new QHBoxLayout;
    NumEdit3 = new QSpinBox(Corpo);
    NumEdit3->setObjectName(QStringLiteral("NumEdit3"));
    NumEdit3->setRange(0, 999999999);
    SpeedButton12 = new QToolButton(Corpo);
    SpeedButton12->setObjectName(QStringLiteral("SpeedButton12"));
    SpeedButton12->setText(QStringLiteral("..."));
    SpeedButton12->setToolTip(u("Pesquisa Espécie Gado"));
    connect(SpeedButton12, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton12Click(); }));
    // The widget context limits F3 to the moments when the species field has the focus.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), NumEdit3, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f3, &QShortcut::activated, this, ui::guarded([this] { SpeedButton12Click(); }));
    Label9 = new QLabel(Corpo);
    Label9->setObjectName(QStringLiteral("Label9"));
    especie->addWidget(NumEdit3);
    especie->addWidget(SpeedButton12);
    especie->addWidget(Label9, 1);
    form->addRow(u("Espécie"), especie);
    NumEdit2 = new QDoubleSpinBox(Corpo);
    NumEdit2->setObjectName(QStringLiteral("NumEdit2"));
    NumEdit2->setDecimals(2);
    NumEdit2->setRange(0, 99999.99);
    form->addRow(u("Média (Kg)"), NumEdit2);
    AdrockDateTimeEdit1 = new QDateTimeEdit(Corpo);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    // Without a slaughter date in the order, the field starts at the workstation's current date
    // and time.
    AdrockDateTimeEdit1->setDateTime(lote_.dataAbate.isNull() ? QDateTime::currentDateTime()
                                                               : lote_.dataAbate.toDateTime());
    form->addRow(u("Data Abate"), AdrockDateTimeEdit1);
    DefineOnExit(NumEdit1, [this](QWidget*) { NumEdit1Exit(); });
    DefineOnExit(NumEdit3, [this](QWidget*) { NumEdit3Exit(); });
    resize(460, 260);
}

TF_GeraPesagemCarcaca::~TF_GeraPesagemCarcaca() = default;

// Warns on leaving the field but does not correct the value; B_SairClick checks again before
// generating. With 50 head expected, 50 passes and 51 brings the message and the focus back.
void TF_GeraPesagemCarcaca::NumEdit1Exit()
{
    if (NumEdit1->value() > lote_.quantidadePrevista) {
        ui::error(u(kExcede));
        NumEdit1->setFocus();
    }
}

void TF_GeraPesagemCarcaca::NumEdit3Exit()
{
    // Zero stands for no species typed, so there is nothing to look up.
    if (NumEdit3->value() == 0)
        return;
    Label9->setText(BuscaCampo("TRELM_PEC.ESPECIE_GADO", "DESCRICAO", "ID_ESPECIE_GADO", "", NumEdit3->value()).toString());
}

void TF_GeraPesagemCarcaca::SpeedButton12Click()
{
    const QVariant escolha = F_PesquisaGlobal5().Open(
        u("SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\", SEXO \"Sexo\" FROM TRELM_PEC.ESPECIE_GADO"), 1, 0, 0,
        pgSingle);
    // A null choice means nothing was picked: the species already in the field stays.
    if (escolha.isNull())
        return;
    NumEdit3->setValue(escolha.toInt());
    // Setting the value from code does not make the field lose focus, so the description is looked
    // up by calling the exit handler directly.
    NumEdit3Exit();
}

void TF_GeraPesagemCarcaca::B_SairClick()
{
    LimpaControleAtivo();
    purchase_orders::ParametrosGeracao p;
    p.cabecas = NumEdit1->value();
    p.media = NumEdit2->value();
    p.especie = NumEdit3->value();
    p.dataAbate = AdrockDateTimeEdit1->dateTime();
    // The three fields accept zero as a value, so a field left at zero is caught here, before any
    // question is asked or the batch is read.
    if (p.cabecas == 0 || p.media == 0 || p.especie == 0) {
        ui::error(u("É necessário informar os parâmetros!"));
        return;
    }
    // Enabled before the confirmations, so undo can be pressed even after a declined run;
    // SpeedButton2Click tells the two cases apart by the result of desfaz.
    SpeedButton2->setEnabled(true);
    const int cabecas = static_cast<int>(std::trunc(p.cabecas));
    const purchase_orders::SituacaoPesagens s = purchase_orders::LeSituacaoPesagens(lote_.idLoteAbate);
    if (!ui::confirm(u("Deseja Gerar Pesagens para o Lote selecionado?")))
        return;
    // A batch without weighings is generated as Novo. When there are some, "yes" replaces them
    // (Sobrepoe) and "no" adds to them (Acrescenta): the second answer does not cancel the run.
    ModoGeracao modo = ModoGeracao::Novo;
    if (s.linhas > 0)
        modo = ui::confirm(u("Já existem Pesagens para o Lote selecionado, deseja substituí-las?")) ? ModoGeracao::Sobrepoe
                                                                                                     : ModoGeracao::Acrescenta;
    // The check takes the mode and the number of existing rows, so it can only come after the
    // question above. A refusal returns before executa, with nothing generated.
    if (purchase_orders::CabecasExcedem(modo, cabecas, s.linhas, lote_.quantidadePrevista)) {
        ui::error(u(kExcede));
        NumEdit1->setFocus();
        return;
    }
    geracao_.executa(modo, p, *gerador_);
    ui::information(u(kConcluido));
}

void TF_GeraPesagemCarcaca::SpeedButton2Click()
{
    if (!ui::confirm(u("Deseja Desfazer o Processo? ")))
        return;
    // desfaz reports whether there was anything to undo, and the message follows from it.
    const bool desfeito = geracao_.desfaz();
    // A run declined before it generated anything leaves nothing to undo: say so, not success.
    ui::information(desfeito ? u(kConcluido) : u("Nenhuma pesagem gerada a desfazer."));
    // Turned off after the attempt whatever its result, until the next run with valid parameters;
    // declining the question above leaves it on.
    SpeedButton2->setEnabled(false);
}

} // namespace trelm
