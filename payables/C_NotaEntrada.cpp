#include "payables/C_NotaEntrada.h"

#include "framework/trelm/Database1.h"
#include "payables/ConsultasNotaEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

dataset::Query* consulta(QObject* dono, const char* nome, const QStringList& sql)
{
    auto* q = new dataset::Query(&Database1(), dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->setSql(sql);
    return q;
}

QRadioButton* filtro(QWidget* pai, const char* nome, const char* texto)
{
    auto* r = new QRadioButton(QString::fromUtf8(texto), pai);
    r->setObjectName(QString::fromLatin1(nome));
    return r;
}

} // namespace

TCF_NotaEntrada::TCF_NotaEntrada(QWidget* parent)
    : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_NotaEntrada"));
    setWindowTitle(QStringLiteral("Nota Fiscal de Entrada"));
    resize(900, 560);

    // Tool bar: the search button exports the freight file; "&Cancela Nota" follows the base's.
    B_Pesquisa_Principal->setVisible(true);
    B_Pesquisa_Principal->setText(QStringLiteral("F&rete"));
    B_Pesquisa_Principal->setToolTip(QStringLiteral("Gera o arquivo de frete das notas selecionadas"));
    SpeedButton2 = NovoBotao(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&Cancela Nota"),
                             QStringLiteral("Cancela o registro corrente"));

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    auto* topo = new QHBoxLayout;
    Label_Empresa = new QLabel(QStringLiteral("Empresa"), Corpo);
    Label_Empresa->setObjectName(QStringLiteral("Label_Empresa"));
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    RadioButton1 = filtro(Corpo, "RadioButton1", "Serviço");
    RadioButton2 = filtro(Corpo, "RadioButton2", "Automática");
    RadioButton3 = filtro(Corpo, "RadioButton3", "Canceladas");
    RbDenegadas = filtro(Corpo, "RbDenegadas", "Denegadas");
    RadioButton1->setChecked(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir Somente Espelho"), Corpo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    topo->addWidget(Label_Empresa);
    topo->addWidget(DBLookupComboBox1);
    topo->addSpacing(12);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3, RbDenegadas, CheckBox1})
        topo->addWidget(w);
    topo->addStretch(1);
    corpo->addLayout(topo);

    MainTable->setSql(payables::SqlMainTableDesenhada());
    dataset::UpdateSql upd;
    upd.modifySql = payables::SqlModificaNota();
    upd.insertSql = payables::SqlInsereNota();
    upd.deleteSql = payables::SqlExcluiNota();
    MainTable->setUpdateSql(upd);

    Modelo = new ui::GridModel(MainTable, this);
    const QString valor = QStringLiteral("###,###,##0.00");
    Modelo->addColumn({.fieldName = "ESPECIE", .title = "Espécie", .readOnly = true, .width = 60});
    Modelo->addColumn({.fieldName = "SERIE", .title = "Série", .readOnly = true, .width = 45});
    Modelo->addColumn({.fieldName = "NOTA_ENTRADA", .title = "Nota Entrada", .readOnly = true, .width = 85});
    Modelo->addColumn({.fieldName = "RAZAO_SOCIAL_FORNECEDOR", .title = "Fornecedor", .readOnly = true, .width = 260});
    Modelo->addColumn({.fieldName = "EMISSAO", .title = "Emissão", .readOnly = true, .width = 80, .displayFormat = "dd/mm/yyyy"});
    Modelo->addColumn({.fieldName = "ENTRADA", .title = "Entrada", .readOnly = true, .width = 80, .displayFormat = "dd/mm/yyyy"});
    Modelo->addColumn({.fieldName = "TOTAL_PRODUTOS", .title = "Total Produto", .readOnly = true, .width = 110, .displayFormat = valor});
    Modelo->addColumn({.fieldName = "VALOR_TOTAL", .title = "Valor Total", .readOnly = true, .width = 110, .displayFormat = valor});
    Modelo->setReadOnly(true);
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->applyWidths();
    Grid = DBGrid1;
    corpo->addWidget(DBGrid1, 1);

    using namespace payables;
    Q_BacMainTable = consulta(this, "Q_BacMainTable", SqlBacMainTable());
    Q_Empresa = consulta(this, "Q_Empresa", SqlEmpresas());
    Q_Parametros = consulta(this, "Q_Parametros", SqlParametros());
    Q_Exportacao_Frete_Heronde = consulta(this, "Q_Exportacao_Frete_Heronde", SqlExportacaoFrete());
    Q_SomaPesoNotas = consulta(this, "Q_SomaPesoNotas", SqlSomaPesoNotas());
    Q_Tributacao = consulta(this, "Q_Tributacao", SqlTributacao());
    Q_Acerto = consulta(this, "Q_Acerto", SqlAcerto());
    Q_GrupoICMS = consulta(this, "Q_GrupoICMS", SqlGrupoIcms());
    Q_Icm = consulta(this, "Q_Icm", SqlIcm());
    Q_Ipi = consulta(this, "Q_Ipi", SqlIpi());
    Q_UFEmpresa = consulta(this, "Q_UFEmpresa", SqlUFEmpresa());
    Q_Titulo_Pagar = consulta(this, "Q_Titulo_Pagar", SqlTituloPagar());
    Q_TranspAvulsa = consulta(this, "Q_TranspAvulsa", SqlTranspAvulsa());
    Q_ImpostoRenda = consulta(this, "Q_ImpostoRenda", SqlImpostoRenda());
    Q_Impressao_Nota = consulta(this, "Q_Impressao_Nota", SqlImpressaoNota());
    Q_Fatura = consulta(this, "Q_Fatura", SqlFatura());
    Q_TituloPagarGeral = consulta(this, "Q_TituloPagarGeral", SqlTituloPagarGeral());
    Q_LoteAbate = consulta(this, "Q_LoteAbate", SqlLoteAbate());
    Q_PautaGado = consulta(this, "Q_PautaGado", SqlPautaGado());
    Q_UpdateTitulo = consulta(this, "Q_UpdateTitulo", SqlUpdateTitulo());
    Q_ItemNota = consulta(this, "Q_ItemNota", SqlItemEspecieImpressao());
    Q_ItemDescricaoNota = consulta(this, "Q_ItemDescricaoNota", SqlItemDescricaoImpressao());
    RDprint.columns = 80;
    RDprint.lines = 66;
}

} // namespace trelm
