#include "returns/U_MotivoDevolucaoDetalhe.h"

#include "framework/trelm/Database1.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinding.h"
#include "returns/U_MotivoDevolucao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace trelm {

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao& lista, dataset::Query& motivos, QWidget* parent)
    : TF_DetailGrid2(parent)
    , lista_(lista)
    , motivos_(motivos)
{
    setObjectName(QStringLiteral("F_MotivoDevolucaoDetalhe"));
    setWindowTitle(QStringLiteral("Motivo Devolução Detalhe"));
    resize(480, 260);
    qrySetorOcorrenciaDevolucao = new dataset::Query(Database1Registrado() ? &Database1() : nullptr, this);
    qrySetorOcorrenciaDevolucao->setObjectName(QStringLiteral("qrySetorOcorrenciaDevolucao"));
    qrySetorOcorrenciaDevolucao->setSql(QStringLiteral(
        "SELECT ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO\n"
        "  FROM TRELM_VEN.SETOR_OCORRENCIA_DEVOLUCAO\n"
        " ORDER BY DESCRICAO"));

    auto* f = new QFormLayout(Corpo);
    DBEdit_Codigo = new QLineEdit(Corpo);
    DBEdit_Codigo->setObjectName(QStringLiteral("DBEdit_Codigo"));
    DBEdit_Codigo->setReadOnly(true);
    DBEdit_Codigo->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("Código"), DBEdit_Codigo);
    DBEdit_Descricao = new QLineEdit(Corpo);
    DBEdit_Descricao->setObjectName(QStringLiteral("DBEdit_Descricao"));
    f->addRow(QStringLiteral("Descrição"), DBEdit_Descricao);
    DBLookup_Setor = new QComboBox(Corpo);
    DBLookup_Setor->setObjectName(QStringLiteral("DBLookup_Setor"));
    f->addRow(QStringLiteral("Setor Ocorrência"), DBLookup_Setor);
    DBCheck_QuebraPeso = new QCheckBox(QStringLiteral("Quebra de Peso"), Corpo);
    DBCheck_QuebraPeso->setObjectName(QStringLiteral("DBCheck_QuebraPeso"));
    f->addRow(DBCheck_QuebraPeso);
    DBCheck_Confirmar = new QCheckBox(QStringLiteral("Confirmar Motivo na Recepção Física"), Corpo);
    DBCheck_Confirmar->setObjectName(QStringLiteral("DBCheck_Confirmar"));
    f->addRow(DBCheck_Confirmar);
    DBCheck_Ativo = new QCheckBox(QStringLiteral("Ativo"), Corpo);
    DBCheck_Ativo->setObjectName(QStringLiteral("DBCheck_Ativo"));
    f->addRow(DBCheck_Ativo);

    ui::FieldBinding::numericEdit(DBEdit_Codigo, &motivos, QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    ui::FieldBinding::lineEdit(DBEdit_Descricao, &motivos, QStringLiteral("DESCRICAO"));
    ui::FieldBinding::lookupCombo(DBLookup_Setor, &motivos, QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"),
                                  qrySetorOcorrenciaDevolucao, QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"),
                                  QStringLiteral("DESCRICAO"));
    ui::FieldBinding::checkBox(DBCheck_QuebraPeso, &motivos, QStringLiteral("QUEBRA_PESO"), 1, 0);
    ui::FieldBinding::checkBox(DBCheck_Confirmar, &motivos, QStringLiteral("CONFIRMAR_MOTIVO"), 1, 0);
    ui::FieldBinding::checkBox(DBCheck_Ativo, &motivos, QStringLiteral("ATIVO"), 1, 0);
    FirstTabField = DBEdit_Descricao;
}

void TF_MotivoDevolucaoDetalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    // A reason stored as a weight loss keeps that flag.
    const QVariant quebra = motivos_.fieldByName(QStringLiteral("QUEBRA_PESO")).value();
    const bool travado = motivos_.state() != dataset::State::Insert && !quebra.isNull() && quebra.toInt() == 1;
    DBCheck_QuebraPeso->setEnabled(!travado);
    qrySetorOcorrenciaDevolucao->close();
    qrySetorOcorrenciaDevolucao->open();
}

void TF_MotivoDevolucaoDetalhe::FormClose()
{
    TF_DetailGrid2::FormClose();
    qrySetorOcorrenciaDevolucao->close();
    lista_.Reabre();
    lista_.DBGrid1->setFocus();
}

} // namespace trelm
