/*
 * Builds a search window around one query. The constructor sets up the date field, the grid and
 * the SQL but does not open the query; B_LocalizaClick binds the company and the base date and
 * opens it. A new company or date therefore reaches the grid's data only with the next search.
 * Date changes made by the user go through a check against the server's day, while definindo_
 * keeps the dates set by code out of that check.
 */
#include "purchase_orders/U_DisponibilidadeCaixaDetalhe.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/lang/Language.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/ConsultasItens.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using namespace purchase_orders;

namespace {
// Reads the literal as UTF-8, so accented titles keep their letters, and fills only the first of
// the three texts that lang::Text takes.
QString t(const char* pt) { return lang::Text{QString::fromUtf8(pt), {}, {}}(); }
} // namespace

TF_DisponibilidadeCaixaDetalhe::TF_DisponibilidadeCaixaDetalhe(QWidget* parent)
    : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_DisponibilidadeCaixaDetalhe"));
    setWindowTitle(t("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis"));
    resize(900, 360);
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);

    Q_AlcadaCompraDiaria = new dataset::Query(&Database1(), this);
    Q_AlcadaCompraDiaria->setObjectName(QStringLiteral("Q_AlcadaCompraDiaria"));
    Q_AlcadaCompraDiaria->setSql(SqlAlcadaCompraDiaria());

    auto* corpo = new QVBoxLayout(Corpo);
    auto* topo = new QHBoxLayout;
    // The base date is typed; the field's one button clears it (a cleared date is a day before today,
    // so the check below puts the server's date back).
    cxDatalInicioVigencia = NovoCampoData(Corpo, QStringLiteral("cxDatalInicioVigencia"));
    cxDatalInicioVigencia->setCalendarPopup(false);
    cxDatalInicioVigencia->setButtonSymbols(QAbstractSpinBox::NoButtons);
    LimpaDataBase = new QToolButton(Corpo);
    LimpaDataBase->setObjectName(QStringLiteral("LimpaDataBase"));
    LimpaDataBase->setText(QStringLiteral("X"));
    LimpaDataBase->setToolTip(t("Limpar"));
    // The button takes no focus, so a click on it leaves the keyboard focus where it was.
    LimpaDataBase->setFocusPolicy(Qt::NoFocus);
    connect(LimpaDataBase, &QToolButton::clicked, this, [this] { DefineDataDoCampo(cxDatalInicioVigencia, QDate()); });
    topo->addWidget(new QLabel(t("Data Base"), Corpo));
    topo->addWidget(cxDatalInicioVigencia);
    topo->addWidget(LimpaDataBase);
    topo->addStretch(1);
    corpo->addLayout(topo);

    const QString moeda = QStringLiteral("##,###,##0.00");
    ModeloCompraDiaria = new ui::GridModel(Q_AlcadaCompraDiaria, this);
    ModeloCompraDiaria->addColumn({.fieldName = "DATA", .title = t("Data"), .readOnly = true, .width = 90,
                                   .displayFormat = QStringLiteral("dd/mm/yyyy")});
    // The order of these pairs is the order of the grid columns, and the bands below address
    // columns by position: adding or moving a pair means adjusting the bands too.
    const std::pair<const char*, const char*> valores[] = {{"CAIXA_PREVISTO", "Caixa Previsto"},
                                                           {"VALOR_COMPRADO", "Valor Comprado"},
                                                           {"VALOR_FATURADO", "Valor Faturado"},
                                                           {"TOTAL_PAGAR", "Total a Pagar"},
                                                           {"REALIZADO", "Realizado "},
                                                           {"CAIXA_DISPONIVEL", "Caixa Disponível"}};
    for (const auto& [campo, titulo] : valores) {
        ui::GridColumn coluna;
        coluna.fieldName = QString::fromLatin1(campo);
        coluna.title = t(titulo);
        coluna.readOnly = true;
        coluna.width = 110;
        coluna.displayFormat = moeda;
        // What addColumn returns identifies the new column to setFooter, so each money column gets
        // a sum with the same mask as its cells.
        ModeloCompraDiaria->setFooter(ModeloCompraDiaria->addColumn(coluna), ui::FooterKind::Sum, moeda);
    }
    // Each band gives its first column and how many it spans, counting DATA as column 0. "Caixa"
    // covers 0 and 1 (DATA, CAIXA_PREVISTO), "Valor a Pagar" 2 to 4 (VALOR_COMPRADO to
    // TOTAL_PAGAR), then REALIZADO is 5 and CAIXA_DISPONIVEL 6.
    ModeloCompraDiaria->addBand({t("Caixa"), 0, 2});
    ModeloCompraDiaria->addBand({t("Valor a Pagar"), 2, 3});
    ModeloCompraDiaria->addBand({t("Pago"), 5, 1});
    ModeloCompraDiaria->addBand({t("Disponível"), 6, 1});
    ModeloCompraDiaria->setReadOnly(true);
    view_CompraDiaria = new ui::DataGrid(ModeloCompraDiaria, Corpo);
    view_CompraDiaria->setObjectName(QStringLiteral("view_CompraDiaria"));
    corpo->addWidget(view_CompraDiaria, 1);

    vCodigoEmpresa = EmpresaAtual().toDouble();
    // Set before the signal is connected, so opening the window does not run the date check.
    DefineDataBase(DataServidor().date());
    connect(cxDatalInicioVigencia, &QDateEdit::dateChanged, this, [this] {
        if (!definindo_)
            ui::guard([this] { cxDatalInicioVigenciaChange(); });
    });
}

void TF_DisponibilidadeCaixaDetalhe::DefineDataBase(const QDate& data)
{
    // setDate emits dateChanged before it returns. Without the flag, a past date given by the
    // caller would be refused like a typed one, and putting a date back would enter the check
    // again.
    definindo_ = true;
    cxDatalInicioVigencia->setDate(data);
    definindo_ = false;
}

void TF_DisponibilidadeCaixaDetalhe::cxDatalInicioVigenciaChange()
{
    const QDate hoje = DataServidor().date();
    const QDate data = DataDoCampo(cxDatalInicioVigencia);
    // Today itself is accepted: with the server on the 10th, the 9th is refused and replaced by
    // the 10th, while the 10th and later days stay as typed.
    if (!data.isValid() || data < hoje) {
        ui::warning(t("A Data Base não pode ser menor que a data de hoje!"));
        DefineDataBase(hoje);
    }
}

void TF_DisponibilidadeCaixaDetalhe::B_LocalizaClick()
{
    TF_Consult_Form5::B_LocalizaClick();
    Q_AlcadaCompraDiaria->close();
    Q_AlcadaCompraDiaria->setParam(QStringLiteral("codigo_empresa"), vCodigoEmpresa, db::FieldType::Float);
    // An invalid QTime beside a valid date makes Qt use midnight, so the parameter carries the
    // start of the base date.
    Q_AlcadaCompraDiaria->setParam(QStringLiteral("data_base"), QDateTime(cxDatalInicioVigencia->date(), QTime()),
                                   db::FieldType::DateTime);
    Q_AlcadaCompraDiaria->open();
}

} // namespace trelm
