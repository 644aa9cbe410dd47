#include "invoicing/C_ItemFaturamentoDetalhe.h"

#include "invoicing/Desenho.h"
#include "invoicing/ItemAcertoSQL.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

QToolButton* botao(QWidget* pai, const char* nome, const char* dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(dica));
    b->setToolTip(QString::fromUtf8(dica));
    return b;
}

QLineEdit* campo(QWidget* pai, const char* nome, int largura = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura)
        e->setMaximumWidth(largura);
    return e;
}

QWidget* abaComGrade(QTabWidget* abas, const char* nome, const char* titulo, dataset::Query* lista,
                     std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    auto* aba = new QWidget(abas);
    aba->setObjectName(QString::fromLatin1(nome));
    auto* l = new QVBoxLayout(aba);
    auto* modelo = new ui::GridModel(lista, aba);
    for (const auto& [c, t] : colunas)
        modelo->addColumn({.fieldName = QString::fromUtf8(c), .title = QString::fromUtf8(t), .readOnly = true, .width = 100});
    modelo->setReadOnly(true);
    auto* grade = new ui::DataGrid(modelo, aba);
    grade->setObjectName(QStringLiteral("Grade_") + QString::fromLatin1(nome));
    l->addWidget(grade);
    abas->addTab(aba, QString::fromUtf8(titulo));
    return aba;
}

} // namespace

TCF_ItemFaturamentoDetalhe::TCF_ItemFaturamentoDetalhe(QWidget* parent)
    : TF_DetailGrid5(parent)
{
    using namespace trelm::invoicing;
    namespace sql = trelm::invoicing::item_acerto_sql;
    setObjectName(QStringLiteral("F_ItemFaturamentoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe do Acerto"));
    resize(1040, 760);
    // The batches and invoices are added by their own buttons: no new or save button.
    for (QToolButton* b : {B_Novo, B_Grava})
        b->setVisible(false);
    Atalhos1 = NovaEntradaOculta(this, QStringLiteral("Atalhos1"), QStringLiteral("Atalhos"));

    Q_LotesAbatidos = NovaConsulta(this, "Q_LotesAbatidos", sql::LotesAbatidos());
    Q_NotaFiscalProdutor = NovaConsulta(this, "Q_NotaFiscalProdutor", sql::NotaFiscalProdutor());
    Q_Estado = NovaConsulta(this, "Q_Estado", sql::Estado());
    Q_Entidade = NovaConsulta(this, "Q_Entidade", sql::Entidade());
    Q_Adiantamentos = NovaConsulta(this, "Q_Adiantamentos", sql::Adiantamentos());

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);

    // Identification.
    auto* id = new QHBoxLayout;
    DBDateEdit1 = new QDateEdit(Corpo);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DBEdit1 = campo(Corpo, "DBEdit1", 80);
    SpeedButton12 = botao(Corpo, "SpeedButton12", "Pesquisa Pecuarista");
    DBText1 = NovoRotulo(Corpo, QStringLiteral("DBText1"), QString(), QColor(0, 0, 128), true);
    DBEdit2 = campo(Corpo, "DBEdit2", 80);
    SpeedButton9 = botao(Corpo, "SpeedButton9", "Pesquisa Propriedade Rural");
    DBText2 = new QLabel(Corpo);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    id->addWidget(new QLabel(QStringLiteral("Data"), Corpo));
    id->addWidget(DBDateEdit1);
    id->addWidget(new QLabel(QStringLiteral("Pecuarista"), Corpo));
    id->addWidget(DBEdit1);
    id->addWidget(SpeedButton12);
    id->addWidget(DBText1, 1);
    id->addWidget(new QLabel(QStringLiteral("Propriedade Rural"), Corpo));
    id->addWidget(DBEdit2);
    id->addWidget(SpeedButton9);
    id->addWidget(DBText2, 1);
    corpo->addLayout(id);

    // Producer invoices and batches.
    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TS_Documentos = new QWidget(PageControl1);
    TS_Documentos->setObjectName(QStringLiteral("TS_Documentos"));
    {
        auto* l = new QHBoxLayout(TS_Documentos);
        auto* m = new ui::GridModel(Q_NotaFiscalProdutor, TS_Documentos);
        m->addColumn({.fieldName = "NUMERO_NOTA_FISCAL_PRODUTOR", .title = "Nota", .readOnly = true, .width = 80});
        m->addColumn({.fieldName = "SERIE", .title = "Série", .readOnly = true, .width = 40});
        m->addColumn({.fieldName = "ESPECIE", .title = "Espécie", .readOnly = true, .width = 50});
        m->addColumn({.fieldName = "DATA_EMISSAO", .title = "Emissão", .readOnly = true, .width = 80, .displayFormat = "dd/mm/yyyy"});
        m->addColumn({.fieldName = "VALOR_TOTAL", .title = "Valor Total", .readOnly = true, .width = 110, .displayFormat = "##,###,##0.00"});
        m->addColumn({.fieldName = "VALOR_ICMS", .title = "ICMS", .readOnly = true, .width = 90, .displayFormat = "##,###,##0.00"});
        m->setReadOnly(true);
        DBGridNFP = new ui::DataGrid(m, TS_Documentos);
        DBGridNFP->setObjectName(QStringLiteral("DBGridNFP"));
        auto* b = new QVBoxLayout;
        SpeedButton18 = botao(TS_Documentos, "SpeedButton18", "Inclui Item na Oferta");
        SpeedButton20 = botao(TS_Documentos, "SpeedButton20", "Exclui Item da Oferta");
        b->addWidget(SpeedButton18);
        b->addWidget(SpeedButton20);
        b->addStretch(1);
        l->addWidget(DBGridNFP, 1);
        l->addLayout(b);
    }
    PageControl1->addTab(TS_Documentos, QStringLiteral("Documentos Referenciados"));
    TS_Lotes = new QWidget(PageControl1);
    TS_Lotes->setObjectName(QStringLiteral("TS_Lotes"));
    {
        auto* l = new QHBoxLayout(TS_Lotes);
        auto* m = new ui::GridModel(Q_LotesAbatidos, TS_Lotes);
        m->addColumn({.fieldName = "NUMERO_LOTE", .title = "Lote", .readOnly = true, .width = 60});
        m->addColumn({.fieldName = "DATA_ABATE", .title = "Data Abate", .readOnly = true, .width = 90, .displayFormat = "dd/mm/yyyy"});
        m->addColumn({.fieldName = "ESPECIE", .title = "Espécie(s)", .readOnly = true, .width = 360});
        m->addColumn({.fieldName = "QUANTIDADE", .title = "Quantidade", .readOnly = true, .width = 90, .displayFormat = "##,###"});
        m->setReadOnly(true);
        DBGrid1 = new ui::DataGrid(m, TS_Lotes);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        auto* b = new QVBoxLayout;
        SpeedButton4 = botao(TS_Lotes, "SpeedButton4", "Inclui Item na Oferta");
        SpeedButton6 = botao(TS_Lotes, "SpeedButton6", "Exclui Item da Oferta");
        b->addWidget(SpeedButton4);
        b->addWidget(SpeedButton6);
        b->addStretch(1);
        l->addWidget(DBGrid1, 1);
        l->addLayout(b);
        AdicionaLote1 = new QAction(QStringLiteral("&Adiciona"), DBGrid1);
        AdicionaLote1->setObjectName(QStringLiteral("AdicionaLote1"));
        AdicionaLote1->setShortcut(QKeySequence(Qt::Key_Insert));
        AdicionaLote1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ExcluiLote1 = new QAction(QStringLiteral("&Exclui"), DBGrid1);
        ExcluiLote1->setObjectName(QStringLiteral("ExcluiLote1"));
        ExcluiLote1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        ExcluiLote1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DBGrid1->addAction(AdicionaLote1);
        DBGrid1->addAction(ExcluiLote1);
        DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    PageControl1->addTab(TS_Lotes, QStringLiteral("Lotes Abatidos"));
    PageControl1->setCurrentWidget(TS_Lotes);
    corpo->addWidget(PageControl1, 2);

    // "Faturamento".
    GB_Faturamento = new QGroupBox(QStringLiteral("Faturamento"), Corpo);
    GB_Faturamento->setObjectName(QStringLiteral("GB_Faturamento"));
    auto* fat = new QVBoxLayout(GB_Faturamento);
    auto* totais = new QGridLayout;
    const struct {
        int coluna;
        const char* titulo;
        const char* campo;
    } valores[] = {
        {0, "Valor Negociado (+)", "total_preco_oc"}, {0, "ICMS Origem (+)", "ICMS_ORIGEM"},
        {0, "Bônus Qualidade (+)", "VALOR_BONUS_QUALIDADE"}, {0, "Bônus Fidelidade (+)", "VALOR_BONUS_FIDELIDADE"},
        {0, "Incentivo Precoce (+)", "VALOR_INCENTIVO"}, {0, "Custo Total", "CUSTO_TOTAL"},
        {1, "Funrural (-)", "VALOR_FUNRURAL"}, {1, "Alíquota Funrural", "ALIQUOTA_FUNRURAL"},
        {1, "Fundeinfra (-)", "VALOR_FUNDEINFRA"}, {1, "Alíquota Fundeinfra", "ALIQUOTA_FUNDEINFRA"},
        {1, "Fundesa (-)", "VALOR_FUNDESA"},
        {2, "Total Líquido", "CUSTO_LIQUIDO"}, {2, "Adiantamento (-)", "VALOR_ADIANTAMENTO"},
        {2, "Total Pagar", "VALOR_LIQUIDO_TELA"},
    };
    const char* titulos[] = {"Valor Negociado", "Retenções", "Acerto"};
    int linhas[3] = {1, 1, 1};
    for (int c = 0; c < 3; ++c)
        totais->addWidget(NovoRotulo(GB_Faturamento, QStringLiteral("L_Coluna%1").arg(c), QString::fromUtf8(titulos[c]),
                                     QColor(0, 0, 128), true, true),
                          0, c * 2, 1, 2);
    for (const auto& v : valores) {
        auto* valor = new QLabel(GB_Faturamento);
        valor->setObjectName(QStringLiteral("V_") + QString::fromLatin1(v.campo));
        valor->setProperty("campo", QString::fromLatin1(v.campo));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ValoresTotais << valor;
        totais->addWidget(new QLabel(QString::fromUtf8(v.titulo), GB_Faturamento), linhas[v.coluna], v.coluna * 2);
        totais->addWidget(valor, linhas[v.coluna]++, v.coluna * 2 + 1);
    }
    L_Ressarcimento = new QLabel(QStringLiteral("Ressarcimento"), GB_Faturamento);
    L_Ressarcimento->setObjectName(QStringLiteral("L_Ressarcimento"));
    V_Ressarcimento = new QLabel(GB_Faturamento);
    V_Ressarcimento->setObjectName(QStringLiteral("V_VALOR_RESSARCIMENTO"));
    V_Ressarcimento->setProperty("campo", QStringLiteral("VALOR_RESSARCIMENTO"));
    V_Ressarcimento->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totais->addWidget(L_Ressarcimento, linhas[2], 4);
    totais->addWidget(V_Ressarcimento, linhas[2]++, 5);
    L_AliquotaPecuarista = new QLabel(QStringLiteral("2.3"), GB_Faturamento);
    L_AliquotaPecuarista->setObjectName(QStringLiteral("L_AliquotaPecuarista"));
    L_AliquotaPecuarista->setVisible(false);
    B_CalcularTFSA = new QPushButton(QStringLiteral("Calcular &TFSA"), GB_Faturamento);
    B_CalcularTFSA->setObjectName(QStringLiteral("B_CalcularTFSA"));
    btnFundepec = new QPushButton(QStringLiteral("Calc. FUNDEPEC"), GB_Faturamento);
    btnFundepec->setObjectName(QStringLiteral("btnFundepec"));
    btnFundepec->setVisible(false);
    btnFundepec->setEnabled(false);
    totais->addWidget(B_CalcularTFSA, linhas[1], 2);
    totais->addWidget(btnFundepec, linhas[1] + 1, 2);
    fat->addLayout(totais);

    GB_NotaTerceiros = new QGroupBox(QStringLiteral("NF de Terceiros (NFe, NF Modelo 1, NFPe) / NFe Própria"), GB_Faturamento);
    GB_NotaTerceiros->setObjectName(QStringLiteral("GB_NotaTerceiros"));
    {
        auto* g = new QGridLayout(GB_NotaTerceiros);
        SpeedButton17 = botao(GB_NotaTerceiros, "SpeedButton17", "Inclui NF PJ / NFe");
        SpeedButton19 = botao(GB_NotaTerceiros, "SpeedButton19", "Exclui NF PJ / NFe");
        g->addWidget(SpeedButton17, 0, 0);
        g->addWidget(SpeedButton19, 0, 1);
        fat->addWidget(GB_NotaTerceiros);
    }
    auto* terceiros = new QGridLayout;
    E_NotaEntrada = campo(GB_Faturamento, "E_NotaEntrada", 100);
    E_EspecieNota = campo(GB_Faturamento, "E_EspecieNota", 60);
    E_SerieNota = campo(GB_Faturamento, "E_SerieNota", 50);
    E_ValorNota = campo(GB_Faturamento, "E_ValorNota", 110);
    CheckBox2 = new QCheckBox(QStringLiteral("Complemento"), GB_Faturamento);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    E_NotaComplemento = campo(GB_Faturamento, "E_NotaComplemento", 100);
    E_EspecieComplemento = campo(GB_Faturamento, "E_EspecieComplemento", 60);
    E_SerieComplemento = campo(GB_Faturamento, "E_SerieComplemento", 50);
    E_ValorComplemento = campo(GB_Faturamento, "E_ValorComplemento", 110);
    int coluna = 0;
    for (auto [rotulo, e] : std::initializer_list<std::pair<const char*, QLineEdit*>>{
             {"Nota", E_NotaEntrada}, {"Espécie", E_EspecieNota}, {"Série", E_SerieNota}, {"Valor", E_ValorNota}}) {
        auto* l = new QLabel(QString::fromUtf8(rotulo), GB_Faturamento);
        terceiros->addWidget(l, 0, coluna);
        terceiros->addWidget(e, 0, coluna + 1);
        CamposNotaTerceiros << l << e;
        coluna += 2;
    }
    terceiros->addWidget(CheckBox2, 1, 0);
    CamposNotaTerceiros << CheckBox2;
    coluna = 1;
    for (QLineEdit* e : {E_NotaComplemento, E_EspecieComplemento, E_SerieComplemento, E_ValorComplemento}) {
        terceiros->addWidget(e, 1, coluna);
        CamposNotaTerceiros << e;
        coluna += 2;
    }
    fat->addLayout(terceiros);

    PageControl2 = new QTabWidget(GB_Faturamento);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto* vazia = [this]() {
        auto* q = NovaConsulta(this, "Q_Vazia");
        return q;
    }();
    abaComGrade(PageControl2, "TS_Pagamento", "Pagamento", vazia,
                {{"DATA", "Vencimento"}, {"VALOR", "Valor"}, {"Caixa Disponível", "Caixa Disponível"}, {"Status Cx", "Status Cx"}});
    abaComGrade(PageControl2, "TS_Adiantamentos", "Adiantamentos", vazia, {{"VALOR", "Valor"}, {"VALOR_RESSARCIMENTO", "Valor Ressarcimento"}});
    abaComGrade(PageControl2, "TS_Ocorrencias", "Ocorrências", vazia, {{"DESCRICAO", "Ocorrência"}, {"VALOR", "Valor"}});
    TS_Devolucoes = new QWidget(PageControl2);
    TS_Devolucoes->setObjectName(QStringLiteral("TS_Devolucoes"));
    PageControl2->addTab(TS_Devolucoes, QStringLiteral("Devoluções"));
    btnDisponibilidadeCaixa = new QPushButton(QStringLiteral("Disponibilidade Caixa"), GB_Faturamento);
    btnDisponibilidadeCaixa->setObjectName(QStringLiteral("btnDisponibilidadeCaixa"));
    btnDisponibilidadeCaixa->setVisible(false);
    fat->addWidget(PageControl2, 1);
    fat->addWidget(btnDisponibilidadeCaixa, 0, Qt::AlignLeft);

    GB_ICMS = new QGroupBox(QStringLiteral("Demonstrativo de ICMS"), GB_Faturamento);
    GB_ICMS->setObjectName(QStringLiteral("GB_ICMS"));
    {
        auto* g = new QGridLayout(GB_ICMS);
        E_DataIcms = new QDateEdit(GB_ICMS);
        E_DataIcms->setObjectName(QStringLiteral("E_DataIcms"));
        E_DataIcms->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        E_CidadeIcms = campo(GB_ICMS, "E_CidadeIcms");
        E_EspecieIcms = campo(GB_ICMS, "E_EspecieIcms");
        E_SerieIcms = campo(GB_ICMS, "E_SerieIcms", 60);
        M_DocumentoIcms = new QPlainTextEdit(GB_ICMS);
        M_DocumentoIcms->setObjectName(QStringLiteral("M_DocumentoIcms"));
        M_DocumentoIcms->setMaximumHeight(50);
        g->addWidget(new QLabel(QStringLiteral("Data"), GB_ICMS), 0, 0);
        g->addWidget(E_DataIcms, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Cidade"), GB_ICMS), 0, 2);
        g->addWidget(E_CidadeIcms, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Espécie"), GB_ICMS), 0, 4);
        g->addWidget(E_EspecieIcms, 0, 5);
        g->addWidget(new QLabel(QStringLiteral("Série"), GB_ICMS), 0, 6);
        g->addWidget(E_SerieIcms, 0, 7);
        g->addWidget(new QLabel(QStringLiteral("Documentos"), GB_ICMS), 1, 0);
        g->addWidget(M_DocumentoIcms, 1, 1, 1, 7);
    }
    fat->addWidget(GB_ICMS);
    P_SemFinanceiro = NovoRotulo(GB_Faturamento, QStringLiteral("P_SemFinanceiro"),
                                 QStringLiteral("Operação configurada para não gerar Financeiro"), Qt::red, true);
    P_SemFinanceiro->setVisible(false);
    fat->addWidget(P_SemFinanceiro);
    corpo->addWidget(GB_Faturamento, 3);
}

} // namespace trelm
