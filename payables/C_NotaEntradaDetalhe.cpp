#include "payables/C_NotaEntradaDetalhe.h"

#include "framework/trelm/Database1.h"
#include "payables/ConsultasNotaEntradaDetalhe.h"
#include "payables/ControlesDesenhados.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelm {

using payables::desenho::edit;
using payables::desenho::leitura;
using payables::desenho::linha;

namespace {

template <typename T>
T* nomeado(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}



QPushButton* botao(QWidget* pai, const char* nome, const char* texto)
{
    return payables::desenho::botao(pai, nome, QString::fromUtf8(texto));
}

dataset::Query* consulta(QObject* dono, const char* nome, const QStringList& sql)
{
    auto* q = new dataset::Query(&Database1(), dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->setSql(sql);
    return q;
}


// A tab with a grid over `q` and a column of buttons.
QWidget* abaGrade(QTabWidget* pagina, const char* nome, const char* titulo, dataset::Query* q,
                  ui::GridModel*& modelo, ui::DataGrid*& grade, std::initializer_list<QPushButton**> botoes,
                  std::initializer_list<std::pair<const char*, const char*>> nomesBotoes)
{
    auto* aba = nomeado(new QWidget(pagina), nome);
    auto* l = new QHBoxLayout(aba);
    modelo = new ui::GridModel(q, aba);
    grade = new ui::DataGrid(modelo, aba);
    l->addWidget(grade, 1);
    auto* coluna = new QVBoxLayout;
    auto nb = nomesBotoes.begin();
    for (QPushButton** b : botoes) {
        *b = botao(aba, nb->first, nb->second);
        coluna->addWidget(*b);
        ++nb;
    }
    coluna->addStretch();
    l->addLayout(coluna);
    pagina->addTab(aba, QString::fromUtf8(titulo));
    return aba;
}

} // namespace

TCF_NotaEntradaDetalhe::TCF_NotaEntradaDetalhe(QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_NotaEntradaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes da Nota Fiscal de Entrada"));
    resize(900, 640);

    Q_ItemNota = consulta(this, "Q_ItemNota", payables::SqlItemNota());
    Q_ItemEspecieNota = consulta(this, "Q_ItemEspecieNota", payables::SqlItemEspecieNota());
    Q_Tributacao = consulta(this, "Q_Tributacao", payables::SqlTributacaoNota());
    Q_Outra_Tributacao = consulta(this, "Q_Outra_Tributacao", payables::SqlOutraTributacao());
    Q_Titulo_Pagar = consulta(this, "Q_Titulo_Pagar", payables::SqlTituloPagarNota());
    Q_Acerto = consulta(this, "Q_Acerto", payables::SqlAcertoNota());
    Q_Consulta_Acerto = consulta(this, "Q_Consulta_Acerto", payables::SqlConsultaAcerto());
    Q_OutrosImpostos = consulta(this, "Q_OutrosImpostos", payables::SqlOutrosImpostos());
    Q_Parametros = consulta(this, "Q_Parametros", payables::SqlParametrosNota());
    Q_TributacaoUruguai = consulta(this, "Q_TributacaoUruguai", payables::SqlTributacaoUruguai());

    auto* raiz = new QVBoxLayout(Corpo);
    Label_Empresa = nomeado(new QLabel(Corpo), "Label_Empresa");
    raiz->addWidget(Label_Empresa);
    PageControl1 = nomeado(new QTabWidget(Corpo), "PageControl1");
    raiz->addWidget(PageControl1, 1);

    // ---- "Corpo da Nota" ----
    TabSheet1 = nomeado(new QWidget(PageControl1), "TabSheet1");
    auto* corpo = new QGridLayout(TabSheet1);
    auto* f1 = new QFormLayout;
    auto* f2 = new QFormLayout;
    corpo->addLayout(f1, 0, 0);
    corpo->addLayout(f2, 0, 1);

    E_CodigoFornecedor = edit(TabSheet1, "E_CodigoFornecedor");
    B_ConsultaFornecedor = botao(TabSheet1, "B_ConsultaFornecedor", "...");
    B_ConsultaFornecedor->setToolTip(QStringLiteral("Consulta Fornecedor"));
    E_RazaoFornecedor = leitura(TabSheet1, "E_RazaoFornecedor");
    E_CgcFornecedor = leitura(TabSheet1, "E_CgcFornecedor");
    f1->addRow(QStringLiteral("Fornecedor"), linha(TabSheet1, {E_CodigoFornecedor, B_ConsultaFornecedor, E_RazaoFornecedor}));
    f1->addRow(QStringLiteral("CNPJ/CPF"), E_CgcFornecedor);
    E_Nota = edit(TabSheet1, "E_Nota");
    E_Especie = edit(TabSheet1, "E_Especie");
    E_Serie = edit(TabSheet1, "E_Serie");
    f1->addRow(QStringLiteral("Nota / Espécie / Série"), linha(TabSheet1, {E_Nota, E_Especie, E_Serie}));
    E_Documento = edit(TabSheet1, "E_Documento");
    L_Complemento = new QLabel(QStringLiteral("a"), TabSheet1);
    L_Complemento->setObjectName(QStringLiteral("L_Complemento"));
    E_NumeroComplemento = edit(TabSheet1, "E_NumeroComplemento");
    f1->addRow(QStringLiteral("Documento"), linha(TabSheet1, {E_Documento, L_Complemento, E_NumeroComplemento}));
    Panel_AcertoPJ = nomeado(new QWidget(TabSheet1), "Panel_AcertoPJ");
    auto* lpj = new QHBoxLayout(Panel_AcertoPJ);
    lpj->setContentsMargins(0, 0, 0, 0);
    CB_AcertoPJ = nomeado(new QCheckBox(QStringLiteral("Acerto Pessoa Jurídica"), Panel_AcertoPJ), "CB_AcertoPJ");
    lpj->addWidget(CB_AcertoPJ);
    f1->addRow(Panel_AcertoPJ);
    E_DataEmissao = nomeado(new QDateEdit(TabSheet1), "E_DataEmissao");
    E_DataEntrada = nomeado(new QDateEdit(TabSheet1), "E_DataEntrada");
    for (QDateEdit* d : {E_DataEmissao, E_DataEntrada}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    f1->addRow(QStringLiteral("Emissão / Entrada"), linha(TabSheet1, {E_DataEmissao, E_DataEntrada}));
    E_Categoria = edit(TabSheet1, "E_Categoria");
    B_ConsultaCategoria = botao(TabSheet1, "B_ConsultaCategoria", "...");
    E_NomeCategoria = leitura(TabSheet1, "E_NomeCategoria");
    f1->addRow(QStringLiteral("Categoria"), linha(TabSheet1, {E_Categoria, B_ConsultaCategoria, E_NomeCategoria}));
    L_Empenho = new QLabel(QStringLiteral("Empenho"), TabSheet1);
    L_Empenho->setObjectName(QStringLiteral("L_Empenho"));
    E_Empenho = edit(TabSheet1, "E_Empenho");
    B_ConsultaEmpenho = botao(TabSheet1, "B_ConsultaEmpenho", "...");
    E_DescricaoEmpenho = leitura(TabSheet1, "E_DescricaoEmpenho");
    f1->addRow(L_Empenho, linha(TabSheet1, {E_Empenho, B_ConsultaEmpenho, E_DescricaoEmpenho}));
    L_ObjetoCusto = new QLabel(QStringLiteral("Objeto de Custo"), TabSheet1);
    L_ObjetoCusto->setObjectName(QStringLiteral("L_ObjetoCusto"));
    E_ObjetoCusto = edit(TabSheet1, "E_ObjetoCusto");
    B_ConsultaObjetoCusto = botao(TabSheet1, "B_ConsultaObjetoCusto", "...");
    E_DescricaoObjetoCusto = leitura(TabSheet1, "E_DescricaoObjetoCusto");
    f1->addRow(L_ObjetoCusto, linha(TabSheet1, {E_ObjetoCusto, B_ConsultaObjetoCusto, E_DescricaoObjetoCusto}));
    E_PropriedadeRural = edit(TabSheet1, "E_PropriedadeRural");
    B_ConsultaPropriedade = botao(TabSheet1, "B_ConsultaPropriedade", "...");
    E_DescricaoPropriedade = leitura(TabSheet1, "E_DescricaoPropriedade");
    f1->addRow(QStringLiteral("Propriedade Rural"),
               linha(TabSheet1, {E_PropriedadeRural, B_ConsultaPropriedade, E_DescricaoPropriedade}));
    E_Transportadora = edit(TabSheet1, "E_Transportadora");
    B_ConsultaTransportadora = botao(TabSheet1, "B_ConsultaTransportadora", "...");
    E_RazaoTransportadora = leitura(TabSheet1, "E_RazaoTransportadora");
    f1->addRow(QStringLiteral("Transportadora"),
               linha(TabSheet1, {E_Transportadora, B_ConsultaTransportadora, E_RazaoTransportadora}));
    E_EspecieVolumes = edit(TabSheet1, "E_EspecieVolumes");
    E_PesoBruto = edit(TabSheet1, "E_PesoBruto");
    E_PesoLiquido = edit(TabSheet1, "E_PesoLiquido");
    f1->addRow(QStringLiteral("Espécie Volumes / Peso Bruto / Líquido"),
               linha(TabSheet1, {E_EspecieVolumes, E_PesoBruto, E_PesoLiquido}));
    E_Placa = edit(TabSheet1, "E_Placa");
    E_UfPlaca = edit(TabSheet1, "E_UfPlaca");
    f1->addRow(QStringLiteral("Placa / UF"), linha(TabSheet1, {E_Placa, E_UfPlaca}));
    GB_TipoFrete = nomeado(new QGroupBox(QStringLiteral("Frete por Conta"), TabSheet1), "GB_TipoFrete");
    auto* lf = new QHBoxLayout(GB_TipoFrete);
    RG_TipoFrete = new QButtonGroup(GB_TipoFrete);
    auto* emitente = nomeado(new QRadioButton(QStringLiteral("Emitente"), GB_TipoFrete), "RB_Emitente");
    auto* destinatario = nomeado(new QRadioButton(QStringLiteral("Destinatário"), GB_TipoFrete), "RB_Destinatario");
    RG_TipoFrete->addButton(emitente, 0);
    RG_TipoFrete->addButton(destinatario, 1);
    lf->addWidget(emitente);
    lf->addWidget(destinatario);
    f1->addRow(GB_TipoFrete);
    E_OrdemCompra = edit(TabSheet1, "E_OrdemCompra");
    B_ConsultaOrdemCompra = botao(TabSheet1, "B_ConsultaOrdemCompra", "...");
    E_PecuaristaOrdemCompra = leitura(TabSheet1, "E_PecuaristaOrdemCompra");
    f1->addRow(QStringLiteral("Ordem Compra"),
               linha(TabSheet1, {E_OrdemCompra, B_ConsultaOrdemCompra, E_PecuaristaOrdemCompra}));
    E_Moeda = edit(TabSheet1, "E_Moeda");
    B_ConsultaMoeda = botao(TabSheet1, "B_ConsultaMoeda", "...");
    E_DescricaoMoeda = leitura(TabSheet1, "E_DescricaoMoeda");
    f1->addRow(QStringLiteral("Moeda"), linha(TabSheet1, {E_Moeda, B_ConsultaMoeda, E_DescricaoMoeda}));

    E_TotalProdutos = edit(TabSheet1, "E_TotalProdutos");
    E_Descontos = edit(TabSheet1, "E_Descontos");
    E_Frete = edit(TabSheet1, "E_Frete");
    E_Despesas = edit(TabSheet1, "E_Despesas");
    E_ValorIpi = edit(TabSheet1, "E_ValorIpi");
    E_ValorTotal = edit(TabSheet1, "E_ValorTotal");
    f2->addRow(QStringLiteral("Total Produtos"), E_TotalProdutos);
    f2->addRow(QStringLiteral("Descontos"), E_Descontos);
    f2->addRow(QStringLiteral("Frete"), E_Frete);
    f2->addRow(QStringLiteral("Despesas Acessórias"), E_Despesas);
    f2->addRow(QStringLiteral("Valor IPI"), E_ValorIpi);
    f2->addRow(QStringLiteral("Valor Total"), E_ValorTotal);
    CB_ImprimeBaseIcms = nomeado(new QCheckBox(QStringLiteral("Imprime Base ICMS p/ Tributação Outras"), TabSheet1),
                                 "CB_ImprimeBaseIcms");
    CB_Complementar = nomeado(new QCheckBox(QStringLiteral("Complementar"), TabSheet1), "CB_Complementar");
    CB_Devolucao = nomeado(new QCheckBox(QStringLiteral("Devolução"), TabSheet1), "CB_Devolucao");
    CB_Condenacao = nomeado(new QCheckBox(QStringLiteral("Condenação"), TabSheet1), "CB_Condenacao");
    f2->addRow(CB_ImprimeBaseIcms);
    f2->addRow(linha(TabSheet1, {CB_Complementar, CB_Devolucao, CB_Condenacao}));
    GB_INAC = nomeado(new QGroupBox(QStringLiteral("Integração INAC"), TabSheet1), "GB_INAC");
    auto* li = new QFormLayout(GB_INAC);
    E_NumeroLote = edit(GB_INAC, "E_NumeroLote");
    E_CondicaoPagamento = edit(GB_INAC, "E_CondicaoPagamento");
    B_ConsultaCondicaoPagamento = botao(GB_INAC, "B_ConsultaCondicaoPagamento", "...");
    E_DescCondicaoPagamento = leitura(GB_INAC, "E_DescCondicaoPagamento");
    li->addRow(QStringLiteral("Lote"), E_NumeroLote);
    li->addRow(QStringLiteral("Condição Pagamento"),
               linha(GB_INAC, {E_CondicaoPagamento, B_ConsultaCondicaoPagamento, E_DescCondicaoPagamento}));
    f2->addRow(GB_INAC);

    GB_Observacao = nomeado(new QGroupBox(QStringLiteral("Observação Corpo"), TabSheet1), "GB_Observacao");
    (new QVBoxLayout(GB_Observacao))->addWidget(M_Observacoes = nomeado(new QPlainTextEdit(GB_Observacao), "M_Observacoes"));
    GB_ObservacaoAdicional =
        nomeado(new QGroupBox(QStringLiteral("Observação - Dados Adicionais"), TabSheet1), "GB_ObservacaoAdicional");
    (new QVBoxLayout(GB_ObservacaoAdicional))
        ->addWidget(M_ObservacoesAdicionais = nomeado(new QPlainTextEdit(GB_ObservacaoAdicional), "M_ObservacoesAdicionais"));
    corpo->addWidget(GB_Observacao, 1, 0);
    corpo->addWidget(GB_ObservacaoAdicional, 1, 1);

    GB_Vencimentos = nomeado(new QGroupBox(QStringLiteral("&Vencimentos"), TabSheet1), "GB_Vencimentos");
    auto* lv = new QHBoxLayout(GB_Vencimentos);
    DS_TituloPagar = new ui::GridModel(Q_Titulo_Pagar, GB_Vencimentos);
    DS_TituloPagar->addColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), true);
    DS_TituloPagar->addColumn(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("Número"), true);
    // What the payable pays of this invoice: an advance linked to several invoices shows its part.
    DS_TituloPagar->addColumn(QStringLiteral("VALOR_TITULO"), QStringLiteral("Valor"), true);
    DBGridTitulos = nomeado(new ui::DataGrid(DS_TituloPagar, GB_Vencimentos), "DBGridTitulos");
    lv->addWidget(DBGridTitulos, 1);
    auto* cv = new QVBoxLayout;
    B_IncluiVencimento = botao(GB_Vencimentos, "B_IncluiVencimento", "Inclui Vencimento");
    B_ModificaVencimento = botao(GB_Vencimentos, "B_ModificaVencimento", "Modifica Vencimento");
    B_ExcluiVencimento = botao(GB_Vencimentos, "B_ExcluiVencimento", "Exclui Vencimento");
    B_NotaPromissoria = botao(GB_Vencimentos, "B_NotaPromissoria", "Impressão Nota Promissória");
    B_NotaPromissoriaRural = botao(GB_Vencimentos, "B_NotaPromissoriaRural", "Impressão Nota Promissória Rural");
    for (QPushButton* b : {B_IncluiVencimento, B_ModificaVencimento, B_ExcluiVencimento, B_NotaPromissoria,
                           B_NotaPromissoriaRural})
        cv->addWidget(b);
    lv->addLayout(cv);
    corpo->addWidget(GB_Vencimentos, 2, 0, 1, 2);
    PageControl1->addTab(TabSheet1, QStringLiteral("Corpo da Nota"));

    // ---- "Itens" ----
    TabSheet2 = abaGrade(PageControl1, "TabSheet2", "Itens", Q_ItemNota, ModeloItens, DBGridItens,
                         {&B_IncluiItem, &B_ModificaItem, &B_ExcluiItem},
                         {{"B_IncluiItem", "Inclui Item Nota"}, {"B_ModificaItem", "Modifica Item Nota"},
                          {"B_ExcluiItem", "Exclui Item Nota"}});
    ModeloItens->addColumn(QStringLiteral("DESCRICAO_ITEM_GRADE"), QStringLiteral("Produto"), true);
    ModeloItens->addColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Unidade"), true);
    ModeloItens->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), true);
    ModeloItens->addColumn(QStringLiteral("PESO"), QStringLiteral("Peso"), true);
    ModeloItens->addColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Valor Unitário"), true);
    ModeloItens->addColumn(QStringLiteral("Valor Total"), QStringLiteral("Valor Total"), true);
    ModeloItens->addColumn(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QStringLiteral("Sit. Trib."), true);

    TabSheet5 = abaGrade(PageControl1, "TabSheet5", "Itens", Q_ItemEspecieNota, ModeloEspecies, DBGridEspecies,
                         {&B_IncluiEspecie, &B_ModificaEspecie, &B_ExcluiEspecie},
                         {{"B_IncluiEspecie", "Inclui Item Nota"}, {"B_ModificaEspecie", "Modifica Item Nota"},
                          {"B_ExcluiEspecie", "Exclui Item Nota"}});
    ModeloEspecies->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Produto"), true);
    ModeloEspecies->addColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Unid"), true);
    ModeloEspecies->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), true);
    ModeloEspecies->addColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Valor Unitário"), true);
    ModeloEspecies->addColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"), true);
    ModeloEspecies->addColumn(QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("Alíquota ICMS"), true);

    // ---- "Tributação ICMS/IPI" ----
    TabSheet3 = nomeado(new QWidget(PageControl1), "TabSheet3");
    auto* lt = new QVBoxLayout(TabSheet3);
    CB_Natureza = nomeado(new QComboBox(TabSheet3), "CB_Natureza");
    CB_Natureza->setEditable(true);
    B_ConsultaNatureza = botao(TabSheet3, "B_ConsultaNatureza", "...");
    B_ConsultaNatureza->setToolTip(QStringLiteral("Consulta Natureza Operação"));
    L_NomeNatureza = nomeado(new QLabel(TabSheet3), "L_NomeNatureza");
    auto* ln = new QHBoxLayout;
    ln->addWidget(new QLabel(QStringLiteral("Natureza Operação"), TabSheet3));
    ln->addWidget(CB_Natureza);
    ln->addWidget(B_ConsultaNatureza);
    ln->addWidget(L_NomeNatureza, 1);
    lt->addLayout(ln);
    auto* lg = new QHBoxLayout;
    ModeloTributacao = new ui::GridModel(Q_Tributacao, TabSheet3);
    ModeloTributacao->addColumn(QStringLiteral("TIPO_IMPOSTO"), QStringLiteral("Tipo  Imposto"), true);
    ModeloTributacao->addColumn(QStringLiteral("NATUREZA_OPERACAO"), QStringLiteral("Natureza"), true);
    ModeloTributacao->addColumn(QStringLiteral("BASE_CALCULO"), QStringLiteral("Base Cálculo"), true);
    ModeloTributacao->addColumn(QStringLiteral("TRIBUTACAO"), QStringLiteral("Tipo"), true);
    ModeloTributacao->addColumn(QStringLiteral("ALIQUOTA"), QStringLiteral("Alíquota"), true);
    ModeloTributacao->addColumn(QStringLiteral("IMPOSTO_CREDITADO"), QStringLiteral("Valor Imposto"), true);
    ModeloTributacao->addColumn(QStringLiteral("OBSERVACOES"), QStringLiteral("Observação"), true);
    DBGridTributacao = nomeado(new ui::DataGrid(ModeloTributacao, TabSheet3), "DBGridTributacao");
    lg->addWidget(DBGridTributacao, 1);
    auto* ct = new QVBoxLayout;
    B_IncluiTributacao = botao(TabSheet3, "B_IncluiTributacao", "Inclui");
    B_ModificaTributacao = botao(TabSheet3, "B_ModificaTributacao", "Modifica");
    B_ExcluiTributacao = botao(TabSheet3, "B_ExcluiTributacao", "Exclui");
    B_ExecutaTributacao = botao(TabSheet3, "B_ExecutaTributacao", "Executa");
    for (QPushButton* b : {B_IncluiTributacao, B_ModificaTributacao, B_ExcluiTributacao, B_ExecutaTributacao})
        ct->addWidget(b);
    ct->addStretch();
    lg->addLayout(ct);
    lt->addLayout(lg, 1);
    PageControl1->addTab(TabSheet3, QStringLiteral("Tributação ICMS/IPI"));

    // ---- "Outras Tributações" ----
    TabSheet4 = abaGrade(PageControl1, "TabSheet4", "Outras Tributações", Q_Outra_Tributacao, ModeloOutras,
                         DBGridOutras, {&B_IncluiOutra, &B_ModificaOutra, &B_ExcluiOutra, &B_TributacaoUruguai},
                         {{"B_IncluiOutra", "Inclui"}, {"B_ModificaOutra", "Modifica"}, {"B_ExcluiOutra", "Exclui"},
                          {"B_TributacaoUruguai", "Gera Impostos"}});
    ModeloOutras->addColumn(QStringLiteral("NOME_IMPOSTO"), QStringLiteral("Imposto"), true);
    ModeloOutras->addColumn(QStringLiteral("BASE_CALCULO"), QStringLiteral("Base Cálculo"), true);
    ModeloOutras->addColumn(QStringLiteral("ALIQUOTA"), QStringLiteral("Alíquota"), true);
    ModeloOutras->addColumn(QStringLiteral("IMPOSTO_CREDITADO"), QStringLiteral("Valor"), true);

    // ---- "Acerto" ----
    TabSheet6 = abaGrade(PageControl1, "TabSheet6", "Acerto", Q_Acerto, ModeloAcerto, DBGridAcerto,
                         {&B_IncluiAcerto, &B_ModificaAcerto, &B_ExcluiAcerto},
                         {{"B_IncluiAcerto", "Inclui Item na Oferta"}, {"B_ModificaAcerto", "Altera Item da Oferta"},
                          {"B_ExcluiAcerto", "Exclui Item da Oferta"}});
    DBGridAcerto->setObjectName(QStringLiteral("DBGridAcerto"));
    ModeloAcerto->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), true);
    ModeloAcerto->addColumn(QStringLiteral("PROPRIETARIO"), QStringLiteral("Pecuarista"), true);
    ModeloAcerto->addColumn(QStringLiteral("INSCRICAO_PRODUTOR"), QStringLiteral("Inscrição Produtor"), true);
    // The settlement's net value: what the invoice pays the rancher.
    ModeloAcerto->addColumn(QStringLiteral("Valor Total"), QStringLiteral("Valor Total"), true);
    ModeloAcerto->addColumn(QStringLiteral("NOTA_ENTRADA"), QStringLiteral("Nota Entrada"), true);
}

} // namespace trelm
