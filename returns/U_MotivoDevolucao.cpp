#include "returns/U_MotivoDevolucao.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "returns/U_MotivoDevolucaoDetalhe.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace trelm {

namespace returns {

QStringList SqlMotivosDevolucao()
{
    return {QStringLiteral("SELECT /*PRG#5134*/ M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO, M.QUEBRA_PESO,"),
            QStringLiteral("       M.CONFIRMAR_MOTIVO, M.ID_SETOR_OCORRENCIA_DEVOLUCAO, M.ATIVO, M.GERA_ENTRADA_ESTOQUE,"),
            QStringLiteral("       M.EFETUA_ABATIMENTO_TITULO, M.CODIGO_BAIXA_DEVOLUCAO, M.DEDUZIR_COTA_VENDA,"),
            QStringLiteral("       M.GERA_DEBITO_COMISSAO_AGENTE, M.INSTRUCAO_COBRANCA_COM_ENVIO, M.INSTRUCAO_COBRANCA_SEM_ENVIO,"),
            QStringLiteral("       DECODE(M.QUEBRA_PESO, 0, 'Não', 'Sim') DESCRICAO_QUEBRA_PESO,"),
            QStringLiteral("       DECODE(M.CONFIRMAR_MOTIVO, 0, 'Não', 'Sim') DESCRICAO_CONFIRMAR"),
            QStringLiteral("  FROM TRELM_VEN.MOTIVO_DEVOLUCAO_VENDA M"),
            QStringLiteral(" WHERE M.ATIVO = :ATIVO"),
            QStringLiteral("/* Clausula WHERE */"),
            QStringLiteral(" ORDER BY M.CODIGO_MOTIVO_DEVOLUCAO_VENDA"),
            QStringLiteral("/* Clausula ORDER BY */")};
}

void AbreMotivosDevolucao(QWidget* dono)
{
    TF_MotivoDevolucao motivos(dono);
    ui::showModal(motivos);
}

} // namespace returns

TF_MotivoDevolucao::TF_MotivoDevolucao(QWidget* parent)
    : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_MotivoDevolucao"));
    setWindowTitle(QStringLiteral("Motivo Devolução"));
    resize(620, 420);
    Q_MotivoDevolucao = MainTable;
    Q_MotivoDevolucao->setObjectName(QStringLiteral("Q_MotivoDevolucao"));
    Q_MotivoDevolucao->setSql(returns::SqlMotivosDevolucao());
    Q_MotivoDevolucao->setParam(QStringLiteral("ATIVO"), 1, db::FieldType::Integer);
    // UpdateSQL1: the six columns the register edits; the further settings stay the database's.
    Q_MotivoDevolucao->setUpdateSql(dataset::UpdateSql::forTable(
        QStringLiteral("TRELM_VEN.MOTIVO_DEVOLUCAO_VENDA"), {QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA")},
        {QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), QStringLiteral("DESCRICAO"), QStringLiteral("QUEBRA_PESO"),
         QStringLiteral("CONFIRMAR_MOTIVO"), QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"), QStringLiteral("ATIVO")}));

    auto* corpo = new QVBoxLayout(Corpo);
    auto* grupo = new QGroupBox(Corpo);
    grupo->setObjectName(QStringLiteral("rdgAtivos"));
    auto* lg = new QHBoxLayout(grupo);
    rbAtivo = new QRadioButton(QStringLiteral("Ativo"), grupo);
    rbAtivo->setObjectName(QStringLiteral("rbAtivo"));
    rbInativo = new QRadioButton(QStringLiteral("Inativo"), grupo);
    rbInativo->setObjectName(QStringLiteral("rbInativo"));
    lg->addWidget(rbAtivo);
    lg->addWidget(rbInativo);
    lg->addStretch(1);
    rdgAtivos = new QButtonGroup(this);
    rdgAtivos->addButton(rbAtivo, 0);
    rdgAtivos->addButton(rbInativo, 1);
    rbAtivo->setChecked(true);
    corpo->addWidget(grupo);

    auto* modelo = new ui::GridModel(Q_MotivoDevolucao, this);
    modelo->addColumn({QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), QStringLiteral("Código"), ui::GridColumn::Text, true, 70});
    modelo->addColumn({QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), ui::GridColumn::Text, true, 280});
    // The two "Sim"/"Não" columns are centred.
    for (const auto& [campo, titulo, largura] : {std::tuple{"DESCRICAO_QUEBRA_PESO", "Quebra de Peso", 100},
                                                 std::tuple{"DESCRICAO_CONFIRMAR", "Confirmar Motivo", 110}}) {
        ui::GridColumn c{QString::fromLatin1(campo), QString::fromUtf8(titulo), ui::GridColumn::Text, true, largura};
        c.alignment = Qt::AlignHCenter;
        modelo->addColumn(c);
    }
    DBGrid1 = new ui::DataGrid(modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    corpo->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    LigaCliqueTitulo(DBGrid1);

    connect(rdgAtivos, &QButtonGroup::idClicked, this, ui::guarded([this] { rdgAtivosClick(); }));
    connect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ui::guard([this] { B_AlteraClick(); }); });

    // A new reason: the next code, active, confirmed at reception, without weight loss.
    Q_MotivoDevolucao->afterInsert = [](dataset::Query& q) {
        q.fieldByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"))
            .setValue(ProximoSequencial("Trelm_Ven.Sq_Motivo_Devolucao_Venda"));
        q.fieldByName(QStringLiteral("QUEBRA_PESO")).setValue(0);
        q.fieldByName(QStringLiteral("CONFIRMAR_MOTIVO")).setValue(1);
        q.fieldByName(QStringLiteral("DESCRICAO_CONFIRMAR")).setValue(QStringLiteral("Sim"));
        q.fieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).setValue(QStringLiteral("Não"));
        q.fieldByName(QStringLiteral("ATIVO")).setValue(1);
    };
    Q_MotivoDevolucao->beforePost = [](dataset::Query& q) {
        const auto simNao = [&](const char* flag, const char* texto) {
            const QVariant v = q.fieldByName(QLatin1String(flag)).value();
            q.fieldByName(QLatin1String(texto)).setValue(!v.isNull() && v.toInt() != 0 ? QStringLiteral("Sim") : QStringLiteral("Não"));
        };
        simNao("QUEBRA_PESO", "DESCRICAO_QUEBRA_PESO");
        simNao("CONFIRMAR_MOTIVO", "DESCRICAO_CONFIRMAR");
    };
    try {
        F_MotivoDevolucaoDetalhe = std::make_unique<TF_MotivoDevolucaoDetalhe>(*this, *Q_MotivoDevolucao, this);
    } catch (const std::exception&) {
        // Without its editor the register still lists the reasons.
    }
}

TF_MotivoDevolucao::~TF_MotivoDevolucao() = default;

int TF_MotivoDevolucao::AtivoSelecionado() const { return rdgAtivos->checkedId() == 1 ? 0 : 1; }

void TF_MotivoDevolucao::Reabre()
{
    Q_MotivoDevolucao->close();
    Q_MotivoDevolucao->setParam(QStringLiteral("ATIVO"), AtivoSelecionado(), db::FieldType::Integer);
    Q_MotivoDevolucao->open();
}

void TF_MotivoDevolucao::FormShow()
{
    TF_EntryGrid2::FormShow();
    Reabre();
}

void TF_MotivoDevolucao::rdgAtivosClick()
{
    Reabre();
    DBGrid1->setFocus();
}

void TF_MotivoDevolucao::B_NovoClick()
{
    if (F_MotivoDevolucaoDetalhe)
        F_MotivoDevolucaoDetalhe->NovoRegistro(*Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    if (F_MotivoDevolucaoDetalhe && !Q_MotivoDevolucao->isEmpty())
        F_MotivoDevolucaoDetalhe->AlteraRegistro(*Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    if (F_MotivoDevolucaoDetalhe && !Q_MotivoDevolucao->isEmpty())
        F_MotivoDevolucaoDetalhe->ExcluiRegistro(*Q_MotivoDevolucao);
}

} // namespace trelm
