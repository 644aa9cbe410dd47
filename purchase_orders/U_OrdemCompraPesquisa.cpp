/*
 * Turns the search controls into one FiltroOrdens and applies it to the order list and its totals.
 * Showing the form resets codes, ids and dates and loads the entity types and species. Leaving a
 * code field or choosing from a search resolves the code to an entity id, kept in a private member
 * and copied to `assessor` or `proprietario`. The search button then closes both queries of the
 * list, builds the filter from the current controls and reopens them with it.
 */
#include "purchase_orders/U_OrdemCompraPesquisa.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/Query.h"
#include "platform/ui/ExceptionGuard.h"
#include "purchase_orders/U_OrdemCompra.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace trelm {

using namespace purchase_orders;

TF_OrdemCompraPesquisa::TF_OrdemCompraPesquisa(TF_OrdemCompra* lista)
    : TCF_OrdemCompraPesquisa(lista)
    , lista_(lista)
{
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(); }));
    // The menu action clicks the button instead of calling the handler, so both take the same
    // guarded path.
    connect(Localizar1, &QAction::triggered, SpeedButton1, &QToolButton::click);
    connect(CheckBox7, &QCheckBox::clicked, this, ui::guarded([this] { CheckBox7Click(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton3Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton4Click(); }));
    DefineOnExit(NumEdit4, [this](QWidget*) { NumEdit4Exit(); });
    DefineOnExit(NumEdit5, [this](QWidget*) { NumEdit5Exit(); });
    DefineOnExit(NumEdit1, [this](QWidget*) { NumEdit1Exit(); });

    Q_Tipo_Entidade = new dataset::Query(&Database1(), this);
    Q_Tipo_Entidade->setObjectName(QStringLiteral("Q_Tipo_Entidade"));
    Q_Tipo_Entidade->setSql(QStringList{
        "SELECT (SELECT MIN(ID_TIPO_ENTIDADE) FROM TRELM_VEN.TIPO_ENTIDADE",
        "         WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ASSESSOR) \"Assessor\",",
        "       (SELECT MIN(ID_TIPO_ENTIDADE) FROM TRELM_VEN.TIPO_ENTIDADE",
        "         WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_PECUARISTA) \"Pecuarista\"",
        "  FROM DUAL",
    });
    Q_Entidade = new dataset::Query(&Database1(), this);
    Q_Entidade->setObjectName(QStringLiteral("Q_Entidade"));
    Q_Entidade->setSql(QStringList{"SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME FROM TRELM_VEN.ENTIDADE",
                                   " WHERE CODIGO_ENTIDADE = :ENTIDADE"});
    // Adds a row with id 0 for "<Todas>"; ORDER BY 1 sorts by id, and id 0 is also the filter's
    // value for no species.
    Q_EspecieGado = new dataset::Query(&Database1(), this);
    Q_EspecieGado->setObjectName(QStringLiteral("Q_EspecieGado"));
    Q_EspecieGado->setSql(QStringList{
        "SELECT 0 ID_ESPECIE_GADO, '<Todas>' DESCRICAO FROM DUAL",
        "UNION ALL",
        "SELECT ID_ESPECIE_GADO, DESCRICAO FROM TRELM_PEC.ESPECIE_GADO",
        "ORDER BY 1",
    });
}

void TF_OrdemCompraPesquisa::FormShow()
{
    TCF_OrdemCompraPesquisa::FormShow();
    const QDate hoje = platform::clock::today().date();
    DefineData(DateEdit1, hoje);
    DefineData(DateEdit2, hoje);
    NumEdit4->setText(QStringLiteral("0"));
    NumEdit5->setText(QStringLiteral("0"));
    NumEdit1->setText(QStringLiteral("0"));
    for (QLabel* l : {Label6, Label7, Label8})
        l->clear();
    // The ids must be cleared with the code fields, or an entity from an earlier search would stay
    // behind.
    assessor = proprietario = 0;
    idAssessor_ = idProprietario_ = 0;

    // Resolves the type codes 6 (assessor) and 5 (rancher) to ids; codigoAssessor and
    // codigoPecuarista pass these to the entity lookup.
    Q_Tipo_Entidade->close();
    Q_Tipo_Entidade->setParam(QStringLiteral("CODIGO_TIPO_ASSESSOR"), 6, db::FieldType::Integer);
    Q_Tipo_Entidade->setParam(QStringLiteral("CODIGO_TIPO_PECUARISTA"), 5, db::FieldType::Integer);
    Q_Tipo_Entidade->open();
    tipoAssessor_ = Q_Tipo_Entidade->fieldByName(QStringLiteral("Assessor")).asInteger();
    tipoPecuarista_ = Q_Tipo_Entidade->fieldByName(QStringLiteral("Pecuarista")).asInteger();

    Q_EspecieGado->close();
    Q_EspecieGado->open();
    // Emptied first because the list is refilled on each showing and would otherwise hold
    // duplicates.
    DBLookupComboBox1->clear();
    for (int i = 0; i < Q_EspecieGado->recordCount(); ++i)
        DBLookupComboBox1->addItem(Q_EspecieGado->valueAt(i, QStringLiteral("DESCRICAO")).toString(),
                                   Q_EspecieGado->valueAt(i, QStringLiteral("ID_ESPECIE_GADO")).toLongLong());
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(0));
}

// Bundles the field, name label, id, type and error text for the shared lookup helpers. The id and
// type are pointers to members, so the helpers work on this form's own state.
CodigoEntidade TF_OrdemCompraPesquisa::codigoAssessor()
{
    return {NumEdit4, Label6, &idAssessor_, &tipoAssessor_,
            QString::fromUtf8("O Código selecionado não é um assessor válido! ")};
}

// Serves both rancher fields, which share one id; that works because a filled field disables the
// other.
CodigoEntidade TF_OrdemCompraPesquisa::codigoPecuarista(QLineEdit* campo, QLabel* nome)
{
    return {campo, nome, &idProprietario_, &tipoPecuarista_,
            QString::fromUtf8("O Código selecionado não é um pecuarista válido! ")};
}

// Ticking the box enables the period controls and sets both dates to today; unticking disables
// them and passes null dates.
void TF_OrdemCompraPesquisa::CheckBox7Click()
{
    const bool ligado = CheckBox7->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, DateEdit1, DateEdit2})
        w->setEnabled(ligado);
    const QDate data = ligado ? platform::clock::today().date() : QDate();
    DefineData(DateEdit1, data);
    DefineData(DateEdit2, data);
}

void TF_OrdemCompraPesquisa::NumEdit4Exit()
{
    SaiCodigoEntidade(codigoAssessor());
    assessor = double(idAssessor_);
}

// A code of 0 counts as empty. With 123 in `preenchido`, the other field and its search button are
// disabled and the field is greyed; going back to 0 restores them.
void TF_OrdemCompraPesquisa::alternaPecuarista(QLineEdit* preenchido, QLineEdit* outro, QToolButton* botaoOutro)
{
    const bool livre = NumeroCodigo(preenchido) == 0;
    outro->setEnabled(livre);
    botaoOutro->setEnabled(livre);
    outro->setStyleSheet(livre ? QString() : QStringLiteral("background-color: palette(button);"));
}

void TF_OrdemCompraPesquisa::NumEdit5Exit()
{
    SaiCodigoEntidade(codigoPecuarista(NumEdit5, Label7));
    // Copied after the lookup has updated the shared id; the filter reads this public copy.
    proprietario = double(idProprietario_);
    alternaPecuarista(NumEdit5, NumEdit1, SpeedButton4);
}

void TF_OrdemCompraPesquisa::NumEdit1Exit()
{
    SaiCodigoEntidade(codigoPecuarista(NumEdit1, Label8));
    proprietario = double(idProprietario_);
    alternaPecuarista(NumEdit1, NumEdit5, SpeedButton3);
}

// Copying the id is enough here, whereas the rancher searches run their exit handler because they
// must also switch the opposite field on or off.
void TF_OrdemCompraPesquisa::SpeedButton2Click()
{
    if (EscolheCodigoEntidade(codigoAssessor()))
        assessor = double(idAssessor_);
}

void TF_OrdemCompraPesquisa::SpeedButton3Click()
{
    if (EscolheCodigoEntidade(codigoPecuarista(NumEdit5, Label7)))
        NumEdit5Exit();
}

void TF_OrdemCompraPesquisa::SpeedButton4Click()
{
    if (EscolheCodigoEntidade(codigoPecuarista(NumEdit1, Label8)))
        NumEdit1Exit();
}

// Reads the controls without changing the list. Ids count only while their code field is non-zero,
// so a cleared code drops the filter even if an old id remains.
FiltroOrdens TF_OrdemCompraPesquisa::Filtro() const
{
    // Commits a date still being typed; otherwise the filter could use the previous value.
    DateEdit1->interpretText();
    DateEdit2->interpretText();
    FiltroOrdens f;
    f.empresa = lista_ ? lista_->EmpresaSelecionada() : QVariant();
    f.linhaProducao = lista_ ? lista_->LinhaSelecionada().toLongLong() : 0;
    f.assessor = NumeroCodigo(NumEdit4) != 0 ? qlonglong(assessor) : 0;
    // The order's rancher takes precedence. The invoice's rancher uses the same filter field and
    // is told apart by `proprietarioNota`.
    if (NumeroCodigo(NumEdit5) != 0) {
        f.proprietario = qlonglong(proprietario);
    } else if (NumeroCodigo(NumEdit1) != 0) {
        f.proprietario = qlonglong(proprietario);
        f.proprietarioNota = true;
    }
    f.especie = DBLookupComboBox1->currentText().isEmpty() ? 0 : DBLookupComboBox1->currentData().toLongLong();
    f.ordemCompra = NumeroCodigo(NumEdit6);
    const QDate inicio = Data(DateEdit1), fim = Data(DateEdit2);
    // A range needs both ends. With a start but no end, the start is dropped too and both become
    // the server's date.
    if (inicio.isValid() && fim.isValid()) {
        f.dataInicio = inicio;
        f.dataFim = fim;
    } else {
        f.dataInicio = f.dataFim = DataServidor().date();
    }
    // Chooses which date the range applies to; with the box unticked the four flags keep their
    // defaults.
    if (CheckBox7->isChecked()) {
        f.filtraCompra = RB_Periodo[0]->isChecked();
        f.filtraAbate = RB_Periodo[1]->isChecked();
        f.filtraFechamento = RB_Periodo[2]->isChecked();
        f.filtraEmissao = RB_Periodo[3]->isChecked();
    }
    // Position k of the check boxes matches position k of kSituacoes; an unticked box gives an
    // empty string in its slot.
    for (size_t k = 0; k < CheckBox.size(); ++k)
        f.situacoes[k] = CheckBox[k]->isChecked() ? QString::fromLatin1(kSituacoes[k]) : QString();
    return f;
}

void TF_OrdemCompraPesquisa::SpeedButton1Click()
{
    if (!lista_)
        return;
    lista_->MainTable->close();
    lista_->Q_TotalOrdemCompra->close();
    // One filter is built for both queries, so the list and the totals are computed over the same
    // criteria.
    const FiltroOrdens f = Filtro();
    DefineParametros(*lista_->MainTable, f);
    DefineParametros(*lista_->Q_TotalOrdemCompra, f);
    lista_->MainTable->open();
    lista_->Q_TotalOrdemCompra->open();
}

} // namespace trelm
