/*
 * Collects the criteria for the purchase order list and hands them over as one value; it never
 * runs the list's statement itself. The constructor builds three tabs, and the main window then
 * calls AbreConsultas to load the entity types and species and to set the dates. Locating only
 * asks the main window to search, which comes back to Criterios for the current state of the
 * fields. The adviser and rancher codes share one path: a small descriptor points at the field,
 * label and ids of one of them, and common helpers do the work. Each show clears those codes and
 * the species.
 */
#include "invoicing/U_FaturamentoPesquisa.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "invoicing/ConsultasFaturamento.h"
#include "invoicing/Desenho.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

// The queries receive their statements here but stay closed, so the species combo is empty and the
// type ids are zero until AbreConsultas runs.
TF_FaturamentoPesquisa::TF_FaturamentoPesquisa(TF_FaturamentoEntrada* principal)
    : TF_Single_Form5(principal)
    , principal_(principal)
{
    setObjectName(QStringLiteral("F_FaturamentoPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa Ordens de Compra"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);

    B_Localiza = NovoBotao(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                           QStringLiteral("Localizar informações - Use F9"), [this] { B_LocalizaClick(); });
    Localizar1 = NovoItem(PopupMenu1, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F9),
                          B_Localiza);
    Atalhos1 = invoicing::NovaEntradaOculta(this, QStringLiteral("Atalhos1"), QStringLiteral("Atalhos"));
    Atalhos1->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F1));
    // The shortcuts window is guarded by the second login on every road to it.
    connect(Atalhos1, &QAction::triggered, this, ui::guarded([this] {
        if (principal_)
            principal_->Atalhos1Click();
    }));

    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    corpo->addWidget(PageControl1);

    // "Detalhes"
    auto* detalhes = new QWidget(PageControl1);
    detalhes->setObjectName(QStringLiteral("TS_Detalhes"));
    auto* fd = new QFormLayout(detalhes);
    E_NumeroOC = NovoCampoNumero(detalhes, QStringLiteral("E_NumeroOC"));
    fd->addRow(QStringLiteral("Número OC"), E_NumeroOC);
    // The field, label and button are references to members, which NovaLinhaCodigo fills in; the
    // click is connected after that, when the button exists.
    auto linhaCodigo = [&](const QString& nome, const QString& dica, QLineEdit*& campo, QLabel*& rotulo,
                           QToolButton*& botao, std::function<void()> clique) {
        QWidget* linha = NovaLinhaCodigo(detalhes, nome, dica, campo, rotulo, botao);
        connect(botao, &QToolButton::clicked, this, ui::guarded(std::move(clique)));
        fd->addRow(nome, linha);
    };
    linhaCodigo(QStringLiteral("Assessor"), QStringLiteral("Pesquisa assessores"), E_Assessor, L_NomeAssessor, B_Assessor,
                [this] { B_AssessorClick(); });
    linhaCodigo(QStringLiteral("Pecuarista"), QStringLiteral("Pesquisa proprietários"), E_Pecuarista, L_NomePecuarista,
                B_Pecuarista, [this] { B_PecuaristaClick(); });
    // Can only be set once the two rows above have created the fields.
    DefineOnExit(E_Assessor, [this](QWidget*) { E_AssessorExit(); });
    DefineOnExit(E_Pecuarista, [this](QWidget*) { E_PecuaristaExit(); });
    CB_Especie = new QComboBox(detalhes);
    CB_Especie->setObjectName(QStringLiteral("CB_Especie"));
    fd->addRow(QStringLiteral("Espécie"), CB_Especie);
    PageControl1->addTab(detalhes, QStringLiteral("Detalhes"));

    // "Período"
    auto* periodo = new QWidget(PageControl1);
    periodo->setObjectName(QStringLiteral("TS_Periodo"));
    auto* vp = new QVBoxLayout(periodo);
    RG_Periodo = new QGroupBox(periodo);
    RG_Periodo->setObjectName(QStringLiteral("RG_Periodo"));
    auto* vr = new QVBoxLayout(RG_Periodo);
    // The position of each caption is its value in TipoDataPesquisa, since Criterios turns the
    // index straight into that type. A new kind of date must therefore be added at the same place
    // in both.
    const char* tipos[] = {"Ordem de Compra", "Abate", "Fechamento", "Emissão"};
    for (size_t k = 0; k < RB_Periodo.size(); ++k) {
        RB_Periodo[k] = new QRadioButton(QString::fromUtf8(tipos[k]), RG_Periodo);
        vr->addWidget(RB_Periodo[k]);
    }
    // Radio buttons with the same parent exclude each other, so from here on one of them is
    // checked and the criteria have a kind of date.
    RB_Periodo[size_t(invoicing::TipoDataPesquisa::Abate)]->setChecked(true);
    CB_SelecionarData = new QCheckBox(QStringLiteral("Selecionar Data"), periodo);
    CB_SelecionarData->setObjectName(QStringLiteral("CB_SelecionarData"));
    CB_SelecionarData->setChecked(true);
    // The clicked signal comes from the user and not from setChecked, so the box can be set in
    // code without resetting the dates.
    connect(CB_SelecionarData, &QCheckBox::clicked, this, ui::guarded([this] { CB_SelecionarDataClick(); }));
    auto* datas = new QFormLayout;
    E_DataInicial = NovoCampoData(periodo, QStringLiteral("E_DataInicial"));
    E_DataFinal = NovoCampoData(periodo, QStringLiteral("E_DataFinal"));
    datas->addRow(QStringLiteral("Data Inicial"), E_DataInicial);
    datas->addRow(QStringLiteral("Data Final"), E_DataFinal);
    vp->addWidget(RG_Periodo);
    vp->addWidget(CB_SelecionarData);
    vp->addLayout(datas);
    PageControl1->addTab(periodo, QStringLiteral("Período"));

    // "Situação": in this window only received orders can be listed.
    auto* situacao = new QWidget(PageControl1);
    situacao->setObjectName(QStringLiteral("TS_Situacao"));
    auto* vs = new QVBoxLayout(situacao);
    // Each name stands at the index of its code in kSituacoesPesquisa, and also forms the object
    // name, such as "CB_Recebidas".
    const char* nomes[] = {"Pendentes", "Fechadas", "Recebidas", "Calculadas", "Aprovadas", "Canceladas"};
    for (size_t k = 0; k < CB_Situacao.size(); ++k) {
        CB_Situacao[k] = new QCheckBox(QString::fromLatin1(nomes[k]), situacao);
        CB_Situacao[k]->setObjectName(QStringLiteral("CB_") + QString::fromLatin1(nomes[k]));
        // Only the box whose code is "RE" starts checked and can be changed. The other five stay
        // clear, so the user can at most turn that one off.
        const bool recebidas = QLatin1String(invoicing::kSituacoesPesquisa[k]) == QLatin1String("RE");
        CB_Situacao[k]->setChecked(recebidas);
        CB_Situacao[k]->setEnabled(recebidas);
        vs->addWidget(CB_Situacao[k]);
    }
    PageControl1->addTab(situacao, QString::fromUtf8("Situação"));

    Q_TipoEntidade = new dataset::Query(&Database1(), this);
    Q_TipoEntidade->setObjectName(QStringLiteral("Q_TipoEntidade"));
    Q_TipoEntidade->setSql(invoicing::SqlTipoEntidade());
    Q_Especie = new dataset::Query(&Database1(), this);
    Q_Especie->setObjectName(QStringLiteral("Q_Especie"));
    Q_Especie->setSql(invoicing::SqlEspecies());
    resize(460, 300);
}

TF_FaturamentoPesquisa::~TF_FaturamentoPesquisa() = default;

// Runs at each show of the main window, so what was loaded before is closed and replaced. The type
// ids read here are the ones against which a typed or chosen entity is checked, so this must come
// before any use of the code fields.
void TF_FaturamentoPesquisa::AbreConsultas()
{
    Q_TipoEntidade->close();
    Q_TipoEntidade->setParam(QStringLiteral("ASSESSOR"), 6, db::FieldType::Integer);
    Q_TipoEntidade->setParam(QStringLiteral("PECUARISTA"), 5, db::FieldType::Integer);
    Q_TipoEntidade->open();
    IdTipoAssessor = Q_TipoEntidade->fieldByName(QStringLiteral("ID_TIPO_ASSESSOR")).asInteger();
    IdTipoPecuarista = Q_TipoEntidade->fieldByName(QStringLiteral("ID_TIPO_PECUARISTA")).asInteger();

    Q_Especie->close();
    Q_Especie->open();
    // Cleared first, or each show of the main window would add the species once more.
    CB_Especie->clear();
    for (int i = 0; i < Q_Especie->recordCount(); ++i)
        CB_Especie->addItem(Q_Especie->valueAt(i, QStringLiteral("DESCRICAO")).toString(),
                            Q_Especie->valueAt(i, QStringLiteral("ID_ESPECIE_GADO")).toLongLong());

    // The date is read once for both fields, so they cannot differ when midnight passes between
    // two reads.
    const QDate hoje = DataServidor().date();
    DefineData(E_DataInicial, hoje);
    DefineData(E_DataFinal, hoje);
}

// Starts each show without adviser, rancher or species, while the order number, dates and kind of
// date keep their values. Texts and ids are reset together so that no id of an earlier choice
// remains behind an empty code.
void TF_FaturamentoPesquisa::FormShow()
{
    TF_Single_Form5::FormShow();
    // Selects the species with id 0. If there is none, findData gives -1 and the combo shows
    // nothing, which Criterios also reads as 0.
    CB_Especie->setCurrentIndex(CB_Especie->findData(0));
    E_Assessor->setText(QStringLiteral("0"));
    E_Pecuarista->setText(QStringLiteral("0"));
    IdAssessor = IdPecuarista = 0;
    L_NomeAssessor->clear();
    L_NomePecuarista->clear();
}

QDate TF_FaturamentoPesquisa::Data(const QDateEdit* campo) { return DataDoCampo(campo); }

// A null date clears the field, which CB_SelecionarDataClick uses when the dates are switched off.
void TF_FaturamentoPesquisa::DefineData(QDateEdit* campo, const QDate& data) { DefineDataDoCampo(campo, data); }

invoicing::CriteriosPesquisa TF_FaturamentoPesquisa::Criterios(const QVariant& empresa)
{
    // The date fields take what was typed in them.
    E_DataInicial->interpretText();
    // F9 searches without the focus leaving the field, so a date still being typed would otherwise
    // be missed.
    E_DataFinal->interpretText();
    invoicing::CriteriosPesquisa c;
    c.empresa = empresa;
    // The code decides whether the id counts: with 12 replaced by 0 the criterion is 0, even if
    // IdAssessor still holds the earlier adviser. The rancher works the same way.
    c.idAssessor = NumeroCodigo(E_Assessor) != 0 ? IdAssessor : 0;
    c.idProprietario = NumeroCodigo(E_Pecuarista) != 0 ? IdPecuarista : 0;
    c.idEspecie = CB_Especie->currentText().isEmpty() ? 0 : CB_Especie->currentData().toLongLong();
    c.ordemCompra = NumeroCodigo(E_NumeroOC);
    c.selecionarData = CB_SelecionarData->isChecked();
    // The index of the checked button becomes the kind of date; with the second one checked, k is
    // 1.
    for (size_t k = 0; k < RB_Periodo.size(); ++k)
        if (RB_Periodo[k]->isChecked())
            c.tipoData = invoicing::TipoDataPesquisa(k);
    c.dataInicial = Data(E_DataInicial);
    c.dataFinal = Data(E_DataFinal);
    for (size_t k = 0; k < CB_Situacao.size(); ++k)
        c.situacoes[k] = CB_Situacao[k]->isChecked();
    return c;
}

void TF_FaturamentoPesquisa::B_LocalizaClick()
{
    if (principal_)
        principal_->Pesquisa();
}

// Switching off disables the period and empties both dates. Switching on again puts today in both,
// not the dates that were there before.
void TF_FaturamentoPesquisa::CB_SelecionarDataClick()
{
    const bool ligado = CB_SelecionarData->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{RG_Periodo, E_DataInicial, E_DataFinal})
        w->setEnabled(ligado);
    const QDate data = ligado ? DataServidor().date() : QDate();
    DefineData(E_DataInicial, data);
    DefineData(E_DataFinal, data);
}

// Leaving a field and pressing its button use the same descriptor, built anew at each call, so
// adviser and rancher differ only in what it points to.
void TF_FaturamentoPesquisa::E_AssessorExit() { saiCodigo(assessor()); }
void TF_FaturamentoPesquisa::E_PecuaristaExit() { saiCodigo(pecuarista()); }
void TF_FaturamentoPesquisa::B_AssessorClick() { escolheEntidade(assessor()); }
void TF_FaturamentoPesquisa::B_PecuaristaClick() { escolheEntidade(pecuarista()); }

// The id is passed as a pointer to IdAssessor or IdPecuarista, so the shared helper can store the
// entity that Criterios reads later. The message has accents and is converted from UTF-8.
void TF_FaturamentoPesquisa::saiCodigo(const Codigo& c)
{
    SaiCodigoEntidade(CodigoEntidade{c.campo, c.nome, c.id, c.tipo, QString::fromUtf8(c.invalido)});
}

// Hands the picker the same set of pointers as saiCodigo, so a chosen entity and a typed one end
// in the same field, label and id.
void TF_FaturamentoPesquisa::escolheEntidade(const Codigo& c)
{
    EscolheCodigoEntidade(CodigoEntidade{c.campo, c.nome, c.id, c.tipo, QString::fromUtf8(c.invalido)});
}

} // namespace trelm
