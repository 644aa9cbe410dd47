#include "payables/U_GerarParcelasContasPagar.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ControlesDesenhados.h"
#include "platform/dataset/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace trelm {

namespace {

QGroupBox* grupo(QWidget* pai, const char* nome, const QString& titulo, QButtonGroup*& botoes,
                 std::initializer_list<const char*> itens)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(g);
    botoes = new QButtonGroup(g);
    int id = 0;
    for (const char* item : itens) {
        auto* r = new QRadioButton(QString::fromUtf8(item), g);
        botoes->addButton(r, id++);
        l->addWidget(r);
    }
    return g;
}

QDateEdit* editData(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The first day stands for an empty date.
    d->setMinimumDate(QDate(1899, 12, 30));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(d->minimumDate());
    return d;
}

bool vazia(const QDateEdit* d) { return d->date() == d->minimumDate(); }

void poeData(QDateEdit* d, const QVariant& valor)
{
    const QDate dia = valor.toDate();
    d->setDate(valor.isNull() || !dia.isValid() ? d->minimumDate() : dia);
}

} // namespace

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(QWidget* parent)
    : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_GerarParcelasContasPagar"));
    setWindowTitle(QStringLiteral("Gerar Parcelas Contas Pagar"));
    using payables::desenho::edit;
    auto* raiz = new QVBoxLayout(Corpo);
    auto* f = new QFormLayout;
    raiz->addLayout(f);
    Edit1 = edit(Corpo, "Edit1");
    f->addRow(QStringLiteral("Parcelas"), Edit1);
    Label4 = new QLabel(QStringLiteral("Valor Parcela"), Corpo);
    Label7 = new QLabel(Corpo);
    Label7->setObjectName(QStringLiteral("Label7"));
    QFont negrito = Label7->font();
    negrito.setBold(true);
    Label7->setFont(negrito);
    f->addRow(Label4, Label7);
    AdrockRadioGroup1 = grupo(Corpo, "AdrockRadioGroup1", QString(), GrupoDatas, {"Data Fixa", "Dia Fixo", "Projeção Dias"});
    raiz->addWidget(AdrockRadioGroup1);
    auto* f2 = new QFormLayout;
    raiz->addLayout(f2);
    cxDateEdit1 = editData(Corpo, "cxDateEdit1");
    f2->addRow(QStringLiteral("Prazo"), cxDateEdit1);
    edtDiaFixo = edit(Corpo, "edtDiaFixo");
    f2->addRow(QStringLiteral("Dia"), edtDiaFixo);
    Edit2 = edit(Corpo, "Edit2");
    Edit2->setText(QStringLiteral("30"));
    f2->addRow(QStringLiteral("Dias"), Edit2);
    cxRadioGroup1 = grupo(Corpo, "cxRadioGroup1", QStringLiteral("Origem"), GrupoOrigem, {"Manter  Origem", "Previsão"});
    raiz->addWidget(cxRadioGroup1);
    Panel2 = new QWidget(Corpo);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* fp = new QFormLayout(Panel2);
    EditEmpresaLocal = edit(Panel2, "EditEmpresaLocal");
    B_Local = payables::desenho::botao(Panel2, "B_Local");
    Label10 = new QLabel(Panel2);
    Label10->setObjectName(QStringLiteral("Label10"));
    fp->addRow(QStringLiteral("Local"), payables::desenho::linha(Panel2, {EditEmpresaLocal, B_Local, Label10}));
    cxDateEdit2 = editData(Panel2, "cxDateEdit2");
    fp->addRow(QStringLiteral("Emissão"), cxDateEdit2);
    raiz->addWidget(Panel2);
    B_OK = payables::desenho::botao(Corpo, "B_OK", QStringLiteral("&OK"));
    B_OK->setToolTip(QStringLiteral("Grava e fecha a tela"));
    B_OK->setAutoDefault(false);
    raiz->addWidget(B_OK, 0, Qt::AlignRight);

    connect(GrupoDatas, &QButtonGroup::idClicked, this, ui::guarded([this](int) { datasClicado(); }));
    connect(GrupoOrigem, &QButtonGroup::idClicked, this, ui::guarded([this](int) { origemClicado(); }));
    connect(B_OK, &QPushButton::clicked, this, ui::guarded([this] { B_OKClick(); }));
    connect(B_Local, &QPushButton::clicked, this, ui::guarded([this] {
                EditEmpresaLocal->setFocus();
                const QVariant escolhido = F_PesquisaGlobal2().Open(
                    QString::fromUtf8("SELECT E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\"\n"
                                      "  FROM TRELM_FIS.EMPRESA E\n"
                                      " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TRELM.EMPRESAS_PERMITIDAS P)"),
                    1, 2, 3, pgWordSearch);
                if (escolhido.isNull())
                    return;
                EditEmpresaLocal->setText(escolhido.toString());
                saidaEmpresaLocal();
            }));
    payables::desenho::LigaF3(EditEmpresaLocal, B_Local);
    DefineOnExit(EditEmpresaLocal, [this](QWidget*) { saidaEmpresaLocal(); });
    DefineOnExit(Edit1, [this](QWidget*) { saidaQuantidade(); });
}

void TF_GerarParcelasContasPagar::Prepara(const payables::ContextoParcelas& contexto)
{
    contexto_ = contexto;
    const dataset::Query& t = *contexto.titulo;
    Edit1->setText(QStringLiteral("1"));
    Label7->setText(format::formatFloat(QStringLiteral("##,###,##0.00"), t.fieldByName(QStringLiteral("VALOR")).asFloat()));
    poeData(cxDateEdit1, t.fieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).value());
    GrupoDatas->button(2)->setChecked(true);
    datasClicado();
}

void TF_GerarParcelasContasPagar::FormShow()
{
    TF_Single_Form::FormShow();
    bool ok = false;
    const double n = Edit1->text().trimmed().replace(',', '.').toDouble(&ok);
    const long inteiro = ok ? std::lround(n) : 0;
    Edit1->setText(inteiro == 0 ? QString() : QString::number(inteiro));
    v_new_sequencial = 0;
    GrupoOrigem->button(0)->setChecked(true);
    Panel2->setVisible(false);
}

payables::ModoVencimento TF_GerarParcelasContasPagar::modo() const
{
    switch (GrupoDatas->checkedId()) {
    case 0: return payables::ModoVencimento::DataFixa;
    case 1: return payables::ModoVencimento::DiaFixo;
    default: return payables::ModoVencimento::ProjecaoDias;
    }
}

void TF_GerarParcelasContasPagar::datasClicado()
{
    const payables::ModoVencimento m = modo();
    if (m == payables::ModoVencimento::DataFixa && contexto_.titulo)
        poeData(cxDateEdit1, contexto_.titulo->fieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).value());
    // A hidden field takes its caption with it.
    for (auto [campo, visivel] : {std::pair<QWidget*, bool>{edtDiaFixo, m == payables::ModoVencimento::DiaFixo},
                                  std::pair<QWidget*, bool>{Edit2, m == payables::ModoVencimento::ProjecaoDias}}) {
        campo->setVisible(visivel);
        for (QFormLayout* f : Corpo->findChildren<QFormLayout*>())
            if (QWidget* rotulo = f->labelForField(campo))
                rotulo->setVisible(visivel);
    }
}

void TF_GerarParcelasContasPagar::origemClicado()
{
    const bool previsao = GrupoOrigem->checkedId() == 1;
    Panel2->setVisible(previsao);
    if (previsao && contexto_.titulo) {
        const dataset::Query& t = *contexto_.titulo;
        EditEmpresaLocal->setText(t.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).asString());
        const dataset::Field* razao = t.findField(QStringLiteral("RAZAO_SOCIAL_LOCAL"));
        Label10->setText(razao ? razao->asString() : QString());
        poeData(cxDateEdit2, t.fieldByName(QStringLiteral("DATA_EMISSAO")).value());
    }
}

void TF_GerarParcelasContasPagar::saidaEmpresaLocal()
{
    const QString codigo = EditEmpresaLocal->text().trimmed();
    if (!codigo.isEmpty())
        Label10->setText(BuscaCampo("TRELM_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", codigo).toString());
}

void TF_GerarParcelasContasPagar::saidaQuantidade()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("Digite a quantidade de parcelas !"));
        Edit1->setFocus();
        platform::silentAbort();
    }
    Label4->setVisible(true);
}

void TF_GerarParcelasContasPagar::B_OKClick()
{
    const QString texto = Edit1->text().trimmed();
    if (texto.isEmpty()) {
        ui::error(QStringLiteral("Digite a quantidade de parcelas !"));
        Edit1->setFocus();
        platform::silentAbort();
    }
    bool inteiro = false;
    const int quantidade = texto.toInt(&inteiro);
    if (!inteiro) {
        ui::error(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
        Edit1->setFocus();
        platform::silentAbort();
    }
    // Without a start date or a step the installments would be written without a due date, or all
    // on the same day, and still be reported as generated.
    if (vazia(cxDateEdit1)) {
        ui::error(QStringLiteral("Digite o prazo das parcelas !"));
        cxDateEdit1->setFocus();
        platform::silentAbort();
    }
    if (modo() == payables::ModoVencimento::ProjecaoDias) {
        const QString dias = Edit2->text().trimmed();
        bool numero = false;
        const int n = dias.toInt(&numero);
        if (dias.isEmpty() || !numero || n < 1) {
            ui::error(dias.isEmpty() || numero ? QStringLiteral("Digite os dias entre as parcelas !")
                                               : QStringLiteral("'%1' não é um número inteiro válido").arg(dias));
            Edit2->setFocus();
            platform::silentAbort();
        }
    }
    if (!ui::confirm(QStringLiteral("Confirma a criação das parcelas?")))
        return;
    dataset::Query& titulo = *contexto_.titulo;
    const bool editando = titulo.state() == dataset::State::Edit || titulo.state() == dataset::State::Insert;
    if (contexto_.alteracao && titulo.fieldByName(QStringLiteral("DATA_BAIXA")).isNull() && editando && contexto_.grava)
        contexto_.grava();

    payables::PedidoParcelas pedido;
    pedido.titulo = titulo.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asFloat();
    pedido.quantidade = quantidade;
    pedido.modo = modo();
    pedido.inicio = vazia(cxDateEdit1) ? QDate() : cxDateEdit1->date();
    pedido.dias = Edit2->text().trimmed().toInt();
    pedido.previsao = GrupoOrigem->checkedId() == 1;
    pedido.empresaLocal = EditEmpresaLocal->text().trimmed().isEmpty() ? QVariant() : QVariant(EditEmpresaLocal->text().trimmed());
    pedido.emissao = vazia(cxDateEdit2) ? QDate() : cxDateEdit2->date();
    pedido.verificaRateio = contexto_.verificaRateio;
    v_new_sequencial = 0;
    const payables::ResultadoParcelas r = payables::GeraParcelas(Database1(), pedido);
    if (!r.gerado)
        return;
    v_new_sequencial = r.ultimaChave;
    v_numero_titulo = r.ultimoNumero;
    if (r.restoNaUltima)
        Label7->setText(format::formatFloat(QStringLiteral("0.00"), r.valorUltima));
    ui::information(QStringLiteral("Parcelas geradas com sucesso !"));
    Edit1->setFocus();
}

namespace payables {

double GerarParcelas(QWidget* dono, const ContextoParcelas& contexto)
{
    // One window per editor, kept between clicks: what the user typed last (the days between
    // installments, the origin's fields) is there again.
    if (!dono) {
        TF_GerarParcelasContasPagar janela(nullptr);
        janela.Prepara(contexto);
        ui::showModal(janela);
        return janela.v_new_sequencial;
    }
    auto* janela = dono->findChild<TF_GerarParcelasContasPagar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!janela)
        janela = new TF_GerarParcelasContasPagar(dono);
    janela->Prepara(contexto);
    ui::showModal(*janela);
    return janela->v_new_sequencial;
}

} // namespace payables

} // namespace trelm
