#include "sales_invoices/U_Fretes_CTRC_Detalhe.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/ConsultasFretes.h"
#include "sales_invoices/U_Frete_CTRC_Nota.h"
#include "sales_invoices/U_Fretes_CTRC.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using sales_invoices::param;

namespace {

QVariant primeiro(const db::Result& r) { return r.rowCount() == 0 ? QVariant() : r.value(0, 0); }
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
bool vazioOuZero(const QVariant& v) { return vazio(v) || v.toDouble() == 0; }

// The pick list of a field: statement, binds and the column that is the result.
struct PesquisaCampo {
    const char* campo;
    const char* sql;
    int resultado;
};

const PesquisaCampo kPesquisas[] = {
    {"ID_CIDADE_PLACA", "SELECT ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\" FROM TRELM_FIN.CIDADE"
                        " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO", 1},
    {"ID_CIDADE_COLETA", "SELECT ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\" FROM TRELM_FIN.CIDADE"
                         " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO", 1},
    {"ID_CIDADE_ENTREGA", "SELECT ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\" FROM TRELM_FIN.CIDADE"
                          " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO", 1},
    {"ID_NATUREZA_CARGA", sales_invoices::kSqlPesquisaNaturezaCarga, 1},
    {"ID_PRECO_FRETE", sales_invoices::kSqlPesquisaPrecoFrete, 1},
    {"TRANSPORTADORA", "SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\" FROM TRELM_VEN.TRANSPORTADORA"
                       " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch", 2},
    // A state without a name shows and is found by its UF.
    {"UF_PLACA_V", "SELECT UF \"UF\", NVL(NOME, UF) \"Estado\" FROM TRELM_MAT.ESTADO WHERE UPPER(NVL(NOME, UF)) LIKE :WordSearch"
                   " ORDER BY 2", 1},
    {"CODIGO_MOTORISTA", "SELECT CODIGO_FUNCIONARIO \"Código\", NOME \"Motorista\" FROM TRELM_RH.FUNCIONARIO"
                         " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME", 1},
    {"ID_VIAGEM_TRANSPORTADORA", "SELECT ID_VIAGEM_TRANSPORTADORA \"Código\", CODIGO_EMPRESA \"Empresa\", DATA_VIAGEM \"Data\","
                                 " PLACA \"Placa Veículo\", CODIGO_MOTORISTA \"Motorista\" FROM TRELM_VEN.VIAGEM_TRANSPORTADORA"
                                 " WHERE UPPER(NVL(PLACA, ' ')) LIKE :WordSearch", 1},
    {"CODIGO_VEICULO", "SELECT DISTINCT SUBSTR(TRELM_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO), 1, 30) \"Descrição\","
                       " CODIGO_EQUIPAMENTO \"Código\", NUMERO_PLACA \"Placa\" FROM TRELM_FRO.EQUIPAMENTO"
                       " WHERE UPPER(NVL(NUMERO_PLACA, ' ')) LIKE :WordSearch ORDER BY 2", 2},
    {"CODIGO_NATUREZA_OPERACAO", "SELECT NOME \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\" FROM TRELM_MAT.NATUREZA_OPERACAO"
                                 " WHERE OPERACAO = 'S' AND UPPER(NOME) LIKE :WordSearch ORDER BY NOME", 2},
    {"SITUACAO_TRIBUTACAO_ICMS", "SELECT DESCRICAO \"descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\""
                                 " FROM TRELM_FIS.SITUACAO_TRIBUTARIA WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO", 2},
};

} // namespace

TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(TF_Fretes_CTRC& fretes)
    : TF_DetailGrid2(&fretes)
    , fretes_(fretes)
{
    setObjectName(QStringLiteral("F_Fretes_CTRC_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes Fretes"));
    dataset::Query* fonte = fretes.Q_Fretes;
    auto* corpo = new QVBoxLayout(Corpo);
    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    corpo->addWidget(PageControl1);
    TabCTRC = new QWidget;
    TabDadosAdicionais = new QWidget;
    TabNotaFiscal = new QWidget;
    TabCTRC->setObjectName(QStringLiteral("TabCTRC"));
    TabDadosAdicionais->setObjectName(QStringLiteral("TabDadosAdicionais"));
    TabNotaFiscal->setObjectName(QStringLiteral("TabNotaFiscal"));
    PageControl1->addTab(TabCTRC, QStringLiteral("&CTRC"));
    PageControl1->addTab(TabDadosAdicionais, QStringLiteral("Dados Adicionais"));
    PageControl1->addTab(TabNotaFiscal, QStringLiteral("&Nota Fiscal Transportada"));

    auto exibicao = [&](QGridLayout* g, int linha, int coluna, const char* nome, int vao = 1) {
        auto* l = new QLabel;
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(80);
        g->addWidget(l, linha, coluna, 1, vao);
        Exibicoes.insert(QString::fromLatin1(nome), l);
        return l;
    };
    // A fixed list bound to a numeric column: item i stores i.
    auto lista = [&](QGridLayout* g, int linha, int coluna, const char* rotulo, const char* nomeCampo,
                     std::initializer_list<const char*> itens) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo)), linha, coluna);
        auto* c = new QComboBox;
        c->setObjectName(QString::fromLatin1(nomeCampo));
        QStringList textos;
        QVariantList valores;
        for (const char* i : itens) {
            valores << int(textos.size());
            textos << QString::fromUtf8(i);
        }
        ui::FieldBinding::comboBox(c, fonte, QString::fromLatin1(nomeCampo), textos, valores);
        g->addWidget(c, linha, coluna + 1);
        Listas.insert(QString::fromLatin1(nomeCampo), c);
        return c;
    };
    // An edit bound to a column, with its caption, optionally with a pick button (F3).
    auto campo = [&](QGridLayout* g, int linha, int coluna, const char* rotulo, const char* nomeCampo, bool numerico,
                     bool pesquisa = false) {
        const QString nome = QString::fromLatin1(nomeCampo);
        auto* r = new QLabel(QString::fromUtf8(rotulo));
        auto* e = new QLineEdit;
        e->setObjectName(nome);
        // Wide enough for a code, a species or an amount to be read whole.
        e->setMinimumWidth(72);
        r->setBuddy(e);
        g->addWidget(r, linha, coluna);
        auto* caixa = new QHBoxLayout;
        caixa->setSpacing(1);
        caixa->addWidget(e);
        if (pesquisa) {
            auto* b = new QToolButton;
            b->setObjectName(QStringLiteral("B_") + nome);
            b->setText(QStringLiteral("..."));
            caixa->addWidget(b);
            connect(b, &QToolButton::clicked, this, ui::guarded([this, nome] { Pesquisa(nome); }));
            sales_invoices::TeclaNoCampo(e, Qt::Key_F3, [this, nome] { Pesquisa(nome); });
        }
        g->addLayout(caixa, linha, coluna + 1);
        if (numerico)
            ui::FieldBinding::numericEdit(e, fonte, nome);
        else
            ui::FieldBinding::lineEdit(e, fonte, nome);
        Campos.insert(nome, e);
        return e;
    };
    auto radios = [&](QGridLayout* g, int linha, int coluna, const char* titulo, const char* nomeCampo, const QStringList& textos,
                      const QVariantList& valores) {
        auto* grupo = new QGroupBox(QString::fromUtf8(titulo));
        grupo->setObjectName(QString::fromLatin1(nomeCampo) + QStringLiteral("_Grupo"));
        auto* h = new QHBoxLayout(grupo);
        auto* botoes = new QButtonGroup(grupo);
        for (int i = 0; i < textos.size(); ++i) {
            auto* rb = new QRadioButton(textos[i], grupo);
            h->addWidget(rb);
            botoes->addButton(rb, i);
        }
        g->addWidget(grupo, linha, coluna, 1, 3);
        ui::FieldBinding::radioGroup(botoes, grupo, fonte, QString::fromLatin1(nomeCampo), valores);
        return botoes;
    };

    // ---- "&CTRC" ----
    auto* gc = new QGridLayout(TabCTRC);
    campo(gc, 0, 0, "Chave", "ID_FRETE_CTRC", true)->setReadOnly(true);
    QLineEdit* numero = campo(gc, 0, 2, "N.° do CTRC", "NUMERO_CTRC", true);
    FirstTabField = numero;
    campo(gc, 0, 4, "Série", "SERIE", false);
    campo(gc, 1, 0, "Data de Emissão", "DATA_EMISSAO", false);
    campo(gc, 1, 2, "Data de Retorno", "DATA_RETORNO", false);
    campo(gc, 1, 4, "Data Previsão Entrega", "DATA_PREVISAO_ENTREGA", false);
    RG_QuemPaga = radios(gc, 2, 0, "Frete", "QUEMPAGA", {QStringLiteral("Pago"), QStringLiteral("A Pagar"), QStringLiteral("Outros")}, {0, 1, 3});
    RG_TipoPreco = radios(gc, 2, 3, "Tipo de Frete ", "TIPO_PRECO", {QStringLiteral("Carne"), QStringLiteral("Farinha"), QStringLiteral("Sebo")},
                          {1, 2, 3});
    radios(gc, 3, 0, "Tipo Viagem", "TIPO_VIAGEM", {QStringLiteral("Ida"), QStringLiteral("Volta")}, {QStringLiteral("I"), QStringLiteral("V")});
    radios(gc, 3, 3, "Tipo Serviço", "TIPO_SERVICO", {QStringLiteral("Normal"), QString::fromUtf8("Subcontratação")}, {0, 1});
    // Sender and recipient.
    auto* gRem = new QGroupBox(QStringLiteral(" Remetente "));
    auto* lr = new QGridLayout(gRem);
    campo(lr, 0, 0, "Entidade", "ID_ENTIDADE_REMETENTE", true, true);
    cbPropriedadeRemetente = new QCheckBox(QStringLiteral("Pr. Rural"));
    cbPropriedadeRemetente->setObjectName(QStringLiteral("cbPropriedadeRemetente"));
    lr->addWidget(cbPropriedadeRemetente, 0, 2);
    ui::FieldBinding::checkBox(cbPropriedadeRemetente, fonte, QStringLiteral("PROPRIEDADE_RURAL_REMETENTE"), 1, 0);
    campo(lr, 0, 3, "", "ID_PROPRIEDADE_REMETENTE", true, true);
    for (const char* n : {"NOME_REMETENTE_E", "END_REMETENTE_E", "CID_REMETENTE_E", "UF_REMETENTE_E", "CPF_REMETENTE_E", "IE_REMETENTE_E"})
        exibicao(lr, 1 + int(Exibicoes.size() % 6) / 3, int(Exibicoes.size() % 3) * 2, n, 2);
    gc->addWidget(gRem, 6, 0, 1, 6);
    auto* gDest = new QGroupBox(QString::fromUtf8(" Destinatário "));
    auto* ld = new QGridLayout(gDest);
    campo(ld, 0, 0, "Entidade", "ID_ENTIDADE_DESTINATARIO", true, true);
    cbPropriedadeDestinatario = new QCheckBox(QStringLiteral("Pr. Rural"));
    cbPropriedadeDestinatario->setObjectName(QStringLiteral("cbPropriedadeDestinatario"));
    ld->addWidget(cbPropriedadeDestinatario, 0, 2);
    ui::FieldBinding::checkBox(cbPropriedadeDestinatario, fonte, QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO"), 1, 0);
    campo(ld, 0, 3, "", "ID_PROPRIEDADE_DESTINATARIO", true, true);
    exibicao(ld, 1, 0, "NOME_DESTINATARIO_E", 2);
    exibicao(ld, 1, 2, "CPF_DESTINATARIO_E", 2);
    exibicao(ld, 1, 4, "IE_DESTINATARIO_E", 2);
    campo(ld, 2, 0, "Endereço", "ENDERECO_DESTINATARIO", false);
    campo(ld, 2, 2, "Cidade", "CIDADE_DESTINATARIO", false);
    campo(ld, 2, 4, "UF", "UF_DESTINATARIO", false);
    gc->addWidget(gDest, 7, 0, 1, 6);
    // Vehicle.
    auto* gVei = new QGroupBox(QString::fromUtf8(" Veículo "));
    auto* lv = new QGridLayout(gVei);
    campo(lv, 0, 0, "Cód. Veículo", "CODIGO_VEICULO", true, true);
    exibicao(lv, 0, 2, "DESCRICAO_VEICULO_E", 2);
    campo(lv, 1, 0, "Marca", "MARCA_VEICULO", false);
    campo(lv, 1, 2, "Placa", "PLACA", false);
    campo(lv, 1, 4, "UF", "UF_PLACA_V", false, true);
    campo(lv, 2, 0, "Cidade", "ID_CIDADE_PLACA", true, true);
    exibicao(lv, 2, 2, "CIDADE_PLACA_E", 2);
    campo(lv, 2, 4, "Placa Carreta", "PLACA_CARRETA", false);
    campo(lv, 3, 0, "Transportadora", "TRANSPORTADORA", true, true);
    exibicao(lv, 3, 2, "RAZAO_SOCIAL_TRANSPORTADORA_E", 2);
    campo(lv, 4, 0, "Motorista", "CODIGO_MOTORISTA", true, true);
    exibicao(lv, 4, 2, "NOME_MOTORISTA_E", 2);
    campo(lv, 4, 4, "Viagem", "ID_VIAGEM_TRANSPORTADORA", true, true);
    for (const char* n : {"MARCA_VEICULO", "PLACA", "UF_PLACA_V", "PLACA_CARRETA"})
        sales_invoices::MaiusculasAoDigitar(Campos.value(QString::fromLatin1(n)));
    gc->addWidget(gVei, 8, 0, 1, 6);
    // Values.
    auto* gVal = new QGroupBox(QString::fromUtf8(" Composição do Frete "));
    auto* lf = new QGridLayout(gVal);
    campo(lf, 0, 0, "Frete Peso/Vol", "PESO_FRETE", true);
    campo(lf, 0, 2, "Valor do Frete", "VALOR_SUBTOTAL", true);
    campo(lf, 0, 4, "Preço Frete", "ID_PRECO_FRETE", true, true);
    exibicao(lf, 1, 4, "DESCRICAO_PRECO_E", 2);
    lbValorTonelada = exibicao(lf, 1, 2, "VALOR_TONELADA_E", 2);
    campo(lf, 2, 0, "Sec/Cat", "VALOR_SEC_CAT", true);
    campo(lf, 2, 2, "Despesas", "VALOR_DESPESAS", true);
    campo(lf, 2, 4, "Pedágio", "VALOR_PEDAGIO", true);
    campo(lf, 3, 0, "Outros", "VALOR_OUTROS", true);
    campo(lf, 3, 2, "Base de Cálculo", "BASE_CALCULO", true);
    campo(lf, 3, 4, "Alíquota", "ALIQUOTA", true);
    campo(lf, 4, 0, "Valor do ICMS", "VALOR_ICMS", true);
    campo(lf, 4, 2, "Sit. Trib. ICMS", "SITUACAO_TRIBUTACAO_ICMS", false, true);
    campo(lf, 4, 4, "Aliquota Red", "ALIQUOTA_REDUCAO", true);
    campo(lf, 5, 0, "Total Prestação", "VALOR_TOTAL", true);
    campo(lf, 5, 2, "CFOP", "CODIGO_NATUREZA_OPERACAO", true, true);
    gc->addWidget(gVal, 9, 0, 1, 6);
    auto* gCon = new QGroupBox(QString::fromUtf8("Consignatário"));
    auto* lc = new QGridLayout(gCon);
    campo(lc, 0, 0, "Entidade", "ID_ENTIDADE_CONSIGNATARIO", true, true);
    exibicao(lc, 0, 2, "NOME_CONSIGNATARIO_E", 2);
    campo(lc, 1, 0, "Endereço", "ENDERECO_CONSIGNATARIO", false);
    campo(lc, 1, 2, "Cidade", "CIDADE_CONSIGNATARIO", false);
    campo(lc, 1, 4, "UF", "UF_CONSIGNATARIO", false);
    exibicao(lc, 2, 0, "CPF_CNPJ_CONSIGNATARIO_E", 2);
    exibicao(lc, 2, 2, "RG_INSC_CONSIGNATARIO_E", 2);
    gc->addWidget(gCon, 10, 0, 1, 6);

    // ---- "Dados Adicionais" ----
    auto* ga = new QGridLayout(TabDadosAdicionais);
    campo(ga, 0, 0, "Local de Coleta", "ID_CIDADE_COLETA", true, true);
    exibicao(ga, 0, 2, "CIDADE_COLETA_E", 2);
    campo(ga, 1, 0, "Local da Entrega", "ID_CIDADE_ENTREGA", true, true);
    exibicao(ga, 1, 2, "CIDADE_ENTREGA_E", 2);
    ga->addWidget(new QLabel(QString::fromUtf8("Observações")), 2, 0);
    OBSERVACAO = new QPlainTextEdit;
    OBSERVACAO->setObjectName(QStringLiteral("OBSERVACAO"));
    ui::FieldBinding::memo(OBSERVACAO, fonte, QStringLiteral("OBSERVACAO"));
    // At most 200 characters typed, what the document keeps (a remark the buttons made longer
    // is refused at the save, not cut).
    connect(OBSERVACAO, &QPlainTextEdit::textChanged, OBSERVACAO, [this] {
        if (!observacaoDoPrograma_ && OBSERVACAO->toPlainText().size() > 200) {
            OBSERVACAO->setPlainText(OBSERVACAO->toPlainText().left(200));
            OBSERVACAO->moveCursor(QTextCursor::End);
        }
    });
    // Two hundred characters fit in a few lines; the insurance data stay in sight below.
    OBSERVACAO->setMaximumHeight(96);
    ga->addWidget(OBSERVACAO, 2, 1, 1, 3);
    B_ObservacaoPadrao = NovoBotao(TabDadosAdicionais, QStringLiteral("B_ObservacaoPadrao"), QString::fromUtf8("Insere Observação Padrão (F8)"),
                                   QString(), [this] { InsereObservacaoPadrao(); });
    B_CondicoesEspeciais = NovoBotao(TabDadosAdicionais, QStringLiteral("B_CondicoesEspeciais"), QString::fromUtf8("Condições Especiais"),
                                     QStringLiteral("Condições Especiais de Transpoortes"), [this] { CondicoesEspeciais(); });
    ga->addWidget(B_ObservacaoPadrao, 3, 1);
    ga->addWidget(B_CondicoesEspeciais, 3, 2);
    sales_invoices::TeclaNoCampo(OBSERVACAO, Qt::Key_F3, [this] { InsereObservacaoPadrao(); });
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(f8, &QShortcut::activated, this, ui::guarded([this] { InsereObservacaoPadrao(); }));
    auto* gs = new QGroupBox(QStringLiteral("Seguradora"));
    auto* ls = new QGridLayout(gs);
    campo(ls, 0, 0, "Nr. RNTRC", "NUMERO_RNTRC", false);
    campo(ls, 0, 2, "Seguradora", "SEGURADORA", false);
    campo(ls, 1, 0, "Nr. Apólice", "NUMERO_APOLICE", false);
    campo(ls, 1, 2, "Averbação", "AVERBACAO", false);
    lista(ls, 2, 0, "Responsável Seguro", "RESPONSAVEL_SEGURO",
          {"Remetente", "Expedidor", "Recebedor", "Destinatário", "Emitente CTe", "Tomador de Serviços"});
    ga->addWidget(gs, 4, 0, 1, 4);
    ga->setRowStretch(5, 1);

    // ---- "&Nota Fiscal Transportada" ----
    auto* gn = new QVBoxLayout(TabNotaFiscal);
    GroupMercadoria = new QGroupBox(QStringLiteral(" Mercadoria Transportada "));
    GroupMercadoria->setObjectName(QStringLiteral("GroupMercadoria"));
    auto* lm = new QGridLayout(GroupMercadoria);
    campo(lm, 0, 0, "Natureza da Carga", "ID_NATUREZA_CARGA", true, true);
    exibicao(lm, 0, 2, "DESCRICAO_NATUREZA_E", 2);
    campo(lm, 1, 0, "Quantidade", "QTDE_VOLUMES", true);
    QLineEdit* especie = campo(lm, 1, 2, "Espécie", "ESPECIE", false);
    sales_invoices::MaiusculasAoDigitar(especie);
    campo(lm, 1, 4, "Peso (Kg)", "PESO_FATURA", true);
    campo(lm, 2, 0, "M³ / L", "M3_LITROS", true);
    campo(lm, 2, 2, "Valor da Mercadoria", "TOTAL_FATURA", true);
    lista(lm, 2, 4, "Unidade Medida", "UNIDADE_MEDIDA", {"M3", "KG", "TON", "UNIDADE", "LITROS"});
    gn->addWidget(GroupMercadoria);
    auto* gNotas = new QGroupBox(QStringLiteral("Dados Notas Fiscais Transportadas"));
    auto* ln = new QHBoxLayout(gNotas);
    Q_FreteCTRCNota = new dataset::Query(&Database1(), this);
    Q_FreteCTRCNota->setObjectName(QStringLiteral("Q_FreteCTRCNota"));
    Q_FreteCTRCNota->setSql(sales_invoices::SqlFreteCTRCNota());
    Q_FreteCTRCNota->setUpdateSql(sales_invoices::UpdateFreteCTRCNota());
    Q_FreteCTRCNota->setCachedUpdates(true);
    Q_FreteCTRCNota->afterOpen = [](dataset::Query& notas) {
        for (const char* c : {"BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
            if (auto* f = notas.findField(QString::fromLatin1(c)))
                f->displayFormat = QStringLiteral(",0.00");
    };
    ModeloNotas = new ui::GridModel(Q_FreteCTRCNota, this);
    const std::pair<const char*, const char*> colunas[] = {
        {"NF_PROPRIA_DESCRICAO", "Tipo Nota"}, {"CHAVE_ACESSO_NFE", "Chave de Acesso"}, {"SERIE", "Série"},
        {"MODELO_DESCRICAO", "Espécie"},       {"NUMERO_DOCUMENTO", "Documento"},       {"DATA_EMISSAO", "Data Emissão"},
        {"VALOR_TOTAL_NF", "Total Produtos"}, {"BASE_CALCULO_ICMS", "Total Nota"},     {"CODIGO_NATUREZA_OPERACAO", "CFOP"}};
    for (const auto& [c, t] : colunas)
        ModeloNotas->addColumn({.fieldName = QString::fromLatin1(c), .title = QString::fromUtf8(t), .readOnly = true, .width = 90});
    ModeloNotas->setReadOnly(true);
    GridNotas = new ui::DataGrid(ModeloNotas, gNotas);
    GridNotas->setObjectName(QStringLiteral("GridNotas"));
    ln->addWidget(GridNotas, 1);
    auto* botoes = new QVBoxLayout;
    B_Adiciona = NovoBotao(gNotas, QStringLiteral("B_Adiciona"), QStringLiteral("+"), QStringLiteral("Inclui Itens Pedido"),
                           [this] { B_AdicionaClick(); });
    B_AlteraNota = NovoBotao(gNotas, QStringLiteral("B_Altera"), QStringLiteral("A"), QStringLiteral("Altera Itens Pedido"),
                             [this] { B_AlteraNotaClick(); });
    B_ExcluiNota = NovoBotao(gNotas, QStringLiteral("B_Exclui"), QStringLiteral("-"), QStringLiteral("Exclui Itens Pedido"),
                             [this] { B_ExcluiNotaClick(); });
    for (QToolButton* b : {B_Adiciona, B_AlteraNota, B_ExcluiNota})
        botoes->addWidget(b);
    botoes->addStretch(1);
    ln->addLayout(botoes);
    gn->addWidget(gNotas, 1);
    F_Frete_CTRC_Nota = std::make_unique<TF_Frete_CTRC_Nota>(*this);

    // Exit and entry steps.
    auto saida = [this](const char* nome, std::function<void()> passo) {
        DefineOnExit(Campos.value(QString::fromLatin1(nome)), [passo](QWidget*) { passo(); });
    };
    saida("ID_ENTIDADE_REMETENTE", [this] { RemetenteExit(); });
    saida("ID_ENTIDADE_DESTINATARIO", [this] { DestinatarioExit(); });
    saida("ID_ENTIDADE_CONSIGNATARIO", [this] { ConsignatarioExit(); });
    saida("ID_PROPRIEDADE_REMETENTE", [this] { PropriedadeRemetenteExit(); });
    saida("ID_PROPRIEDADE_DESTINATARIO", [this] { PropriedadeDestinatarioExit(); });
    saida("ID_CIDADE_COLETA", [this] { CidadeExit(QStringLiteral("ID_CIDADE_COLETA")); });
    saida("ID_CIDADE_ENTREGA", [this] { CidadeExit(QStringLiteral("ID_CIDADE_ENTREGA")); });
    saida("ID_CIDADE_PLACA", [this] { CidadeExit(QStringLiteral("ID_CIDADE_PLACA")); });
    saida("ID_NATUREZA_CARGA", [this] { NaturezaCargaExit(); });
    saida("ID_PRECO_FRETE", [this] { PrecoFreteExit(); });
    saida("ALIQUOTA", [this] { AliquotaExit(); });
    saida("SITUACAO_TRIBUTACAO_ICMS", [this] { SituacaoTributariaExit(); });
    saida("CODIGO_VEICULO", [this] { VeiculoExit(); });
    saida("UF_PLACA_V", [this] { UfPlacaExit(); });
    saida("TRANSPORTADORA", [this] { TransportadoraExit(); });
    saida("CODIGO_MOTORISTA", [this] { MotoristaExit(); });
    saida("DATA_EMISSAO", [this] { DataEmissaoExit(); });
    for (const char* n : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS"})
        saida(n, [this] { Calcula_Total(); });
    auto entrada = [this](const char* nome, std::function<void()> passo) {
        QLineEdit* e = Campos.value(QString::fromLatin1(nome));
        connect(qApp, &QApplication::focusChanged, e, [e, passo](QWidget*, QWidget* agora) {
            if (agora == e)
                ui::guarded(passo)();
        });
    };
    entrada("ID_PRECO_FRETE", [this] { PrecoFreteEnter(); });
    entrada("VALOR_SUBTOTAL", [this] { ValorFreteEnter(); });
    entrada("BASE_CALCULO", [this] { Calcula_Total(); });
    entrada("VALOR_TOTAL", [this] { Calcula_Total(); });
    connect(cbPropriedadeRemetente, &QCheckBox::clicked, this, ui::guarded([this] { PropriedadeClick(cbPropriedadeRemetente); }));
    connect(cbPropriedadeDestinatario, &QCheckBox::clicked, this, ui::guarded([this] { PropriedadeClick(cbPropriedadeDestinatario); }));
}

TF_Fretes_CTRC_Detalhe::~TF_Fretes_CTRC_Detalhe() = default;

dataset::Query& TF_Fretes_CTRC_Detalhe::q() const { return *fretes_.Q_Fretes; }
QVariant TF_Fretes_CTRC_Detalhe::valor(const QString& campo) const { return q().fieldByName(campo).value(); }

void TF_Fretes_CTRC_Detalhe::define(const QString& campo, const QVariant& v)
{
    if (q().state() != dataset::State::Insert && q().state() != dataset::State::Edit)
        q().edit();
    q().fieldByName(campo).setValue(v);
}

void TF_Fretes_CTRC_Detalhe::exibe(const QString& nome, const QVariant& v)
{
    if (QLabel* l = Exibicoes.value(nome))
        l->setText(v.toString());
}

void TF_Fretes_CTRC_Detalhe::PadroesNovoFrete(dataset::Query& f)
{
    auto d = [&](const char* c, const QVariant& v) { f.fieldByName(QString::fromLatin1(c)).setValue(v); };
    d("NOTA_PROPRIA", 1);
    d("PROPRIEDADE_RURAL_REMETENTE", 0);
    d("PROPRIEDADE_RURAL_DESTINATARIO", 0);
    d("TIPO_VIAGEM", QStringLiteral("I"));
    d("TIPO_CONHECIMENTO", QStringLiteral("N"));
    d("SITUACAO_CTE", QStringLiteral("D"));
    d("TIPO_SERVICO", 0);
    d("TIPO_FRETE", QStringLiteral("P"));
    for (const char* c : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS", "VALOR_TOTAL",
                          "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS", "CODIGO_FRETE", "LIBERADO"})
        d(c, 0);
}

void TF_Fretes_CTRC_Detalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    AbreNotas();
    InicForm = true;
    v_old_natureza_carga = valor(QStringLiteral("ID_NATUREZA_CARGA"));
    PageControl1->setCurrentIndex(0);
    const bool novo = q().state() == dataset::State::Insert;
    destinatarioGravado_ = novo ? QVariant() : q().fieldByName(QStringLiteral("ID_ENTIDADE_DESTINATARIO")).oldValue();
    consignatarioGravado_ = novo ? QVariant() : q().fieldByName(QStringLiteral("ID_ENTIDADE_CONSIGNATARIO")).oldValue();
    propriedadeDestinatarioGravada_ = novo ? QVariant() : q().fieldByName(QStringLiteral("ID_PROPRIEDADE_DESTINATARIO")).oldValue();
    if (novo) {
        const QVariant empresa = fretes_.EmpresaEscolhida();
        define(QStringLiteral("ID_FRETE_CTRC"), ProximoSequencial("TRELM_PEC.SQ_FRETE_CTRC"));
        define(QStringLiteral("NUMERO_CTRC"), sales_invoices::NumeroNovoFrete(Database1(), empresa, fretes_.Q_Parametros));
        define(QStringLiteral("SERIE"), sales_invoices::SerieNovoFrete(Database1(), empresa, fretes_.Q_Parametros));
        define(QStringLiteral("DATA_EMISSAO"), QDateTime(QDate::currentDate(), QTime(0, 0)));
        define(QStringLiteral("QUEMPAGA"), 0);
        define(QStringLiteral("TIPO_PRECO"), 3);
        // Either plate format, in capitals; the plate is kept without the space the mask shows.
        ui::setEditMask(Campos.value(QStringLiteral("PLACA")), QStringLiteral(">lll 9a99;0;_"));
    } else {
        // The names a stored document carries in its row (their fields' exits fill them when typed).
        for (const char* c : {"DESCRICAO_VEICULO", "RAZAO_SOCIAL_TRANSPORTADORA", "NOME_MOTORISTA", "NOME_CONSIGNATARIO",
                              "CPF_CNPJ_CONSIGNATARIO", "RG_INSC_CONSIGNATARIO"})
            if (const dataset::Field* f = q().findField(QString::fromLatin1(c)))
                exibe(QString::fromLatin1(c) + QStringLiteral("_E"), f->value());
        auto preenchido = [&](const char* c) { return !vazioOuZero(valor(QString::fromLatin1(c))); };
        if (preenchido("ID_ENTIDADE_REMETENTE"))
            RemetenteExit();
        if (preenchido("ID_ENTIDADE_DESTINATARIO"))
            DestinatarioExit();
        if (preenchido("ID_NATUREZA_CARGA"))
            NaturezaCargaExit();
        if (preenchido("ID_CIDADE_PLACA"))
            CidadeExit(QStringLiteral("ID_CIDADE_PLACA"));
        if (preenchido("ID_PRECO_FRETE")) {
            PrecoFreteExit();
            ValorFreteEnter();
        }
        if (preenchido("ID_CIDADE_COLETA"))
            CidadeExit(QStringLiteral("ID_CIDADE_COLETA"));
        if (preenchido("ID_CIDADE_ENTREGA"))
            CidadeExit(QStringLiteral("ID_CIDADE_ENTREGA"));
        if (cbPropriedadeRemetente->isChecked() && preenchido("ID_PROPRIEDADE_REMETENTE"))
            PropriedadeRemetenteExit();
        if (cbPropriedadeDestinatario->isChecked() && preenchido("ID_PROPRIEDADE_DESTINATARIO"))
            PropriedadeDestinatarioExit();
    }
    PropriedadeClick(cbPropriedadeRemetente);
    PropriedadeClick(cbPropriedadeDestinatario);
    HabilitaBotoesVeiculo(vazio(valor(QStringLiteral("CODIGO_VEICULO"))));
    const bool liberado = q().fieldByName(QStringLiteral("LIBERADO")).asInteger() == 1;
    TabCTRC->setEnabled(!liberado);
    TabDadosAdicionais->setEnabled(!liberado);
    GroupMercadoria->setEnabled(!liberado);
    for (QToolButton* b : {B_Adiciona, B_AlteraNota, B_ExcluiNota})
        b->setEnabled(!liberado);
}

void TF_Fretes_CTRC_Detalhe::AbreNotas()
{
    Q_FreteCTRCNota->close();
    Q_FreteCTRCNota->setParam(QStringLiteral("ID_FRETE_CTRC"), valor(QStringLiteral("ID_FRETE_CTRC")), db::FieldType::Float);
    Q_FreteCTRCNota->open();
}

// ---- parties ----

void TF_Fretes_CTRC_Detalhe::RemetenteExit()
{
    const db::Result e = Database1().execute(
        QStringLiteral("SELECT NOME, ENDERECO || ' ' || NUMERO, CIDADE, UF, CPF_CNPJ, RG_INSCRICAO FROM TRELM_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"),
        param({{"ID", valor(QStringLiteral("ID_ENTIDADE_REMETENTE"))}}));
    const char* nomes[] = {"NOME_REMETENTE_E", "END_REMETENTE_E", "CID_REMETENTE_E", "UF_REMETENTE_E", "CPF_REMETENTE_E", "IE_REMETENTE_E"};
    for (int i = 0; i < 6; ++i)
        exibe(QString::fromLatin1(nomes[i]), e.rowCount() ? e.value(0, i) : QVariant());
}

namespace {
struct Entidade {
    QVariant nome, endereco, cidade, uf, cpf, rg, tipo;
};
Entidade leEntidade(const QVariant& id)
{
    const db::Result e = Database1().execute(QStringLiteral("SELECT NOME, ENDERECO || ' ' || NUMERO, CIDADE, UF, CPF_CNPJ, RG_INSCRICAO,"
                                                            " TIPO_ENTIDADE FROM TRELM_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"),
                                             param({{"ID", id}}));
    if (e.rowCount() == 0)
        return {};
    return {e.value(0, 0), e.value(0, 1), e.value(0, 2), e.value(0, 3), e.value(0, 4), e.value(0, 5), e.value(0, 6)};
}
} // namespace

void TF_Fretes_CTRC_Detalhe::DestinatarioExit()
{
    const QVariant id = valor(QStringLiteral("ID_ENTIDADE_DESTINATARIO"));
    const Entidade e = leEntidade(id);
    exibe(QStringLiteral("NOME_DESTINATARIO_E"), e.nome);
    exibe(QStringLiteral("CPF_DESTINATARIO_E"), e.cpf);
    exibe(QStringLiteral("IE_DESTINATARIO_E"), e.rg);
    if (q().state() == dataset::State::Insert || id.toDouble() != destinatarioGravado_.toDouble()) {
        define(QStringLiteral("ENDERECO_DESTINATARIO"), e.endereco);
        define(QStringLiteral("CIDADE_DESTINATARIO"), e.cidade);
        define(QStringLiteral("UF_DESTINATARIO"), e.uf);
    }
    const bool editavel = e.tipo.toString() == QLatin1String("E");
    for (const char* c : {"ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO", "UF_DESTINATARIO"})
        Campos.value(QString::fromLatin1(c))->setReadOnly(!editavel);
}

void TF_Fretes_CTRC_Detalhe::ConsignatarioExit()
{
    const QVariant id = valor(QStringLiteral("ID_ENTIDADE_CONSIGNATARIO"));
    const Entidade e = leEntidade(id);
    exibe(QStringLiteral("NOME_CONSIGNATARIO_E"), e.nome);
    exibe(QStringLiteral("CPF_CNPJ_CONSIGNATARIO_E"), e.cpf);
    exibe(QStringLiteral("RG_INSC_CONSIGNATARIO_E"), e.rg);
    if (q().state() == dataset::State::Insert || id.toDouble() != consignatarioGravado_.toDouble()) {
        define(QStringLiteral("ENDERECO_CONSIGNATARIO"), e.endereco);
        define(QStringLiteral("CIDADE_CONSIGNATARIO"), e.cidade);
        define(QStringLiteral("UF_CONSIGNATARIO"), e.uf);
    }
    const bool editavel = e.tipo.toString() == QLatin1String("E");
    for (const char* c : {"ENDERECO_CONSIGNATARIO", "CIDADE_CONSIGNATARIO", "UF_CONSIGNATARIO"})
        Campos.value(QString::fromLatin1(c))->setReadOnly(!editavel);
}

void TF_Fretes_CTRC_Detalhe::PropriedadeClick(QCheckBox* caixa)
{
    const bool remetente = caixa == cbPropriedadeRemetente;
    const QString campo = remetente ? QStringLiteral("ID_PROPRIEDADE_REMETENTE") : QStringLiteral("ID_PROPRIEDADE_DESTINATARIO");
    QLineEdit* e = Campos.value(campo);
    e->setVisible(caixa->isChecked());
    if (auto* b = findChild<QToolButton*>(QStringLiteral("B_") + campo))
        b->setVisible(caixa->isChecked());
    if (!caixa->isChecked() && !vazio(valor(campo)))
        define(campo, QVariant());
}

namespace {
// A rural property's name, city, UF, CNPJ (else its owner's CPF/CNPJ) and producer registration.
db::Result lePropriedade(const QVariant& id)
{
    return Database1().execute(QStringLiteral("SELECT P.DESCRICAO, C.DESCRICAO, C.UF, NVL(P.CNPJ_PROPRIEDADE, E.CPF_CNPJ), P.INSCRICAO_PRODUTOR\n"
                                              "  FROM TRELM_PEC.PROPRIEDADE_RURAL P\n"
                                              "  LEFT JOIN TRELM_FIN.CEP CE ON CE.CEP = P.CEP\n"
                                              "  LEFT JOIN TRELM_FIN.CIDADE C ON C.ID_CIDADE = CE.CODIGO_CIDADE\n"
                                              "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
                                              " WHERE P.ID_PROPRIEDADE_RURAL = :ID"),
                               param({{"ID", id}}));
}
} // namespace

void TF_Fretes_CTRC_Detalhe::PropriedadeRemetenteExit()
{
    const db::Result p = lePropriedade(valor(QStringLiteral("ID_PROPRIEDADE_REMETENTE")));
    if (p.rowCount() == 0)
        return;
    const char* nomes[] = {"END_REMETENTE_E", "CID_REMETENTE_E", "UF_REMETENTE_E", "CPF_REMETENTE_E", "IE_REMETENTE_E"};
    for (int i = 0; i < 5; ++i)
        exibe(QString::fromLatin1(nomes[i]), p.value(0, i));
}

void TF_Fretes_CTRC_Detalhe::PropriedadeDestinatarioExit()
{
    const QVariant id = valor(QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"));
    const db::Result p = lePropriedade(id);
    if (p.rowCount() == 0)
        return;
    if (q().state() == dataset::State::Insert || id.toDouble() != propriedadeDestinatarioGravada_.toDouble()) {
        define(QStringLiteral("ENDERECO_DESTINATARIO"), p.value(0, 0));
        define(QStringLiteral("CIDADE_DESTINATARIO"), p.value(0, 1));
        define(QStringLiteral("UF_DESTINATARIO"), p.value(0, 2));
    }
    exibe(QStringLiteral("CPF_DESTINATARIO_E"), p.value(0, 3));
    exibe(QStringLiteral("IE_DESTINATARIO_E"), p.value(0, 4));
}

void TF_Fretes_CTRC_Detalhe::CidadeExit(const QString& campo)
{
    const QVariant id = valor(campo);
    if (vazio(id))
        return;
    const db::Result c = Database1().execute(QStringLiteral("SELECT DESCRICAO || ' - ' || UF FROM TRELM_FIN.CIDADE WHERE ID_CIDADE = :ID"),
                                             param({{"ID", id}}));
    const QString exibicao = campo == QLatin1String("ID_CIDADE_COLETA")   ? QStringLiteral("CIDADE_COLETA_E")
                             : campo == QLatin1String("ID_CIDADE_ENTREGA") ? QStringLiteral("CIDADE_ENTREGA_E")
                                                                           : QStringLiteral("CIDADE_PLACA_E");
    exibe(exibicao, primeiro(c));
}

// ---- cargo nature and CFOP ----

QString TF_Fretes_CTRC_Detalhe::ufRemetente() const { return Exibicoes.value(QStringLiteral("UF_REMETENTE_E"))->text(); }

void TF_Fretes_CTRC_Detalhe::NaturezaCargaExit()
{
    v_new_natureza_carga = valor(QStringLiteral("ID_NATUREZA_CARGA"));
    if (vazio(v_new_natureza_carga)) {
        ui::information(QString::fromUtf8("A Natureza da Carga é de preenchimento Obrigatório!"));
        Campos.value(QStringLiteral("ID_NATUREZA_CARGA"))->setFocus();
        platform::silentAbort();
    }
    exibe(QStringLiteral("DESCRICAO_NATUREZA_E"),
          primeiro(Database1().execute(QStringLiteral("SELECT DESCRICAO FROM TRELM_PEC.NATUREZA_CARGA WHERE ID_NATUREZA_CARGA = :ID"),
                                       param({{"ID", v_new_natureza_carga}}))));
    if (v_new_natureza_carga.toDouble() != v_old_natureza_carga.toDouble())
        Frete_Natureza_Operacao(int(q().fieldByName(QStringLiteral("QUEMPAGA")).asInteger()), ufRemetente(),
                                q().fieldByName(QStringLiteral("UF_DESTINATARIO")).asString());
}

void TF_Fretes_CTRC_Detalhe::Frete_Natureza_Operacao(int QuemPaga, const QString& UF_Remetente, const QString& UF_Destinatario)
{
    const QString recusa = sales_invoices::RecusaNaturezaOperacao(QuemPaga, UF_Remetente, UF_Destinatario);
    if (!recusa.isEmpty()) {
        ui::information(recusa);
        return;
    }
    const QVariant cfop = sales_invoices::CfopFrete(Database1(), UF_Remetente, UF_Destinatario);
    if (!cfop.isNull())
        define(QStringLiteral("CODIGO_NATUREZA_OPERACAO"), cfop);
}

// ---- price and values ----

void TF_Fretes_CTRC_Detalhe::PrecoFreteEnter() { v_old_id_preco_frete = valor(QStringLiteral("ID_PRECO_FRETE")); }

void TF_Fretes_CTRC_Detalhe::PrecoFreteExit()
{
    const QVariant id = valor(QStringLiteral("ID_PRECO_FRETE"));
    const bool inicio = InicForm;
    InicForm = false;
    if (vazioOuZero(id)) {
        Valor_Frete = 0;
        return;
    }
    const db::Result p = Database1().execute(
        QStringLiteral("SELECT NVL(VALOR_FRETE, 0), NVL(VALOR_PEDAGIO, 0), COMPLEMENTO_CIDADE, TIPO_FRETE FROM TRELM_PEC.PRECO_FRETE\n"
                       " WHERE ID_PRECO_FRETE = :ID AND CODIGO_EMPRESA = :EMPRESA"),
        param({{"ID", id}, {"EMPRESA", fretes_.EmpresaEscolhida()}}));
    if (p.rowCount() == 0) {
        ui::error(QStringLiteral("Código preço frete inválido"));
        define(QStringLiteral("ID_PRECO_FRETE"), QVariant());
        Campos.value(QStringLiteral("ID_PRECO_FRETE"))->setFocus();
        platform::silentAbort();
    }
    Valor_Frete = p.value(0, 0).toDouble();
    exibe(QStringLiteral("DESCRICAO_PRECO_E"), p.value(0, 2));
    if (!p.value(0, 3).isNull())
        define(QStringLiteral("TIPO_PRECO"), p.value(0, 3).toInt());
    if (!inicio && id.toDouble() != v_old_id_preco_frete.toDouble())
        define(QStringLiteral("VALOR_PEDAGIO"), p.value(0, 1));
    lbValorTonelada->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Valor_Frete, 'f', 2));
    Campos.value(QStringLiteral("VALOR_SUBTOTAL"))->setFocus();
    ValorFreteEnter();
    Calcula_Total();
}

void TF_Fretes_CTRC_Detalhe::ValorFreteEnter()
{
    const double peso = q().fieldByName(QStringLiteral("PESO_FRETE")).asFloat();
    if (Valor_Frete > 0 && peso > 0)
        define(QStringLiteral("VALOR_SUBTOTAL"), sales_invoices::SubtotalFrete(peso, Valor_Frete));
}

void TF_Fretes_CTRC_Detalhe::Calcula_Total()
{
    auto v = [&](const char* c) { return q().fieldByName(QString::fromLatin1(c)).asFloat(); };
    const sales_invoices::TotaisFrete t = sales_invoices::CalculaTotalFrete(
        {.subtotal = v("VALOR_SUBTOTAL"), .secCat = v("VALOR_SEC_CAT"), .despesas = v("VALOR_DESPESAS"), .pedagio = v("VALOR_PEDAGIO"),
         .outros = v("VALOR_OUTROS"), .aliquota = v("ALIQUOTA"), .icms = v("VALOR_ICMS")},
        fretes_.Q_Parametros.icmsPagoTomador);
    define(QStringLiteral("BASE_CALCULO"), t.base);
    define(QStringLiteral("VALOR_ICMS"), t.icms);
    define(QStringLiteral("VALOR_TOTAL"), t.total);
}

void TF_Fretes_CTRC_Detalhe::AliquotaExit()
{
    // The tax follows base and rate, and the total with it.
    Calcula_Total();
}

void TF_Fretes_CTRC_Detalhe::SituacaoTributariaExit()
{
    const QVariant reducao = primeiro(Database1().execute(
        QStringLiteral("SELECT CODIGO_TIPO_REDUCAO FROM TRELM_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"),
        param({{"CODIGO", q().fieldByName(QStringLiteral("SITUACAO_TRIBUTACAO_ICMS")).asString()}})));
    Campos.value(QStringLiteral("ALIQUOTA_REDUCAO"))->setEnabled(reducao.toDouble() != 0);
}

// ---- vehicle ----

void TF_Fretes_CTRC_Detalhe::HabilitaBotoesVeiculo(bool habilita)
{
    for (const char* c : {"MARCA_VEICULO", "PLACA", "UF_PLACA_V", "PLACA_CARRETA"})
        Campos.value(QString::fromLatin1(c))->setEnabled(habilita);
    if (auto* b = findChild<QToolButton*>(QStringLiteral("B_UF_PLACA_V")))
        b->setEnabled(habilita);
    if (habilita) {
        Campos.value(QStringLiteral("ID_CIDADE_PLACA"))->setEnabled(true);
        if (auto* b = findChild<QToolButton*>(QStringLiteral("B_ID_CIDADE_PLACA")))
            b->setEnabled(true);
    }
}

void TF_Fretes_CTRC_Detalhe::VeiculoExit()
{
    const QVariant codigo = valor(QStringLiteral("CODIGO_VEICULO"));
    if (vazio(codigo)) {
        HabilitaBotoesVeiculo(true);
        return;
    }
    const QString descricao = primeiro(Database1().execute(
                                           QStringLiteral("SELECT /*PRG # 4233*/ SUBSTR(TRELM_FRO.DESCRICAO_EQUIPAMENTO(:CODIGO), 1, 30) FROM DUAL"),
                                           param({{"CODIGO", codigo}})))
                                  .toString();
    if (descricao.trimmed().isEmpty()) {
        ui::error(QString::fromUtf8("O veículo informado não existe cadastrado no módulo patrimonial!"));
        Campos.value(QStringLiteral("CODIGO_VEICULO"))->setFocus();
        return;
    }
    exibe(QStringLiteral("DESCRICAO_VEICULO_E"), descricao);
    Campos.value(QStringLiteral("ID_CIDADE_PLACA"))->setFocus();
    const db::Result e = Database1().execute(QStringLiteral("SELECT SUBSTR(M.DESCRICAO, 1, 15), E.NUMERO_PLACA, E.UF_PLACA, E.PLACA_CARRETA\n"
                                                            "  FROM TRELM_FRO.EQUIPAMENTO E\n"
                                                            "  LEFT JOIN TRELM_FRO.MARCA M ON M.CODIGO_MARCA = E.CODIGO_MARCA\n"
                                                            " WHERE E.CODIGO_EQUIPAMENTO = :CODIGO"),
                                             param({{"CODIGO", codigo}}));
    if (e.rowCount() > 0) {
        define(QStringLiteral("MARCA_VEICULO"), e.value(0, 0));
        define(QStringLiteral("PLACA"), e.value(0, 1));
        define(QStringLiteral("UF_PLACA_V"), e.value(0, 2));
        define(QStringLiteral("PLACA_CARRETA"), e.value(0, 3));
    }
    HabilitaBotoesVeiculo(false);
}

void TF_Fretes_CTRC_Detalhe::UfPlacaExit()
{
    const QString uf = q().fieldByName(QStringLiteral("UF_PLACA_V")).asString().trimmed();
    if (uf.isEmpty())
        return;
    if (Database1().execute(QStringLiteral("SELECT 1 FROM TRELM_MAT.ESTADO WHERE UF = :UF"), param({{"UF", uf}})).rowCount() == 0) {
        ui::information(QString::fromUtf8("Unidade de Federação não localizada! Verifique se foi informada corretamente."));
        Campos.value(QStringLiteral("UF_PLACA_V"))->setFocus();
        platform::silentAbort();
    }
}

void TF_Fretes_CTRC_Detalhe::TransportadoraExit()
{
    exibe(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA_E"),
          primeiro(Database1().execute(
              QStringLiteral("SELECT RAZAO_SOCIAL FROM TRELM_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :ID"),
              param({{"ID", valor(QStringLiteral("TRANSPORTADORA"))}}))));
}

void TF_Fretes_CTRC_Detalhe::MotoristaExit()
{
    exibe(QStringLiteral("NOME_MOTORISTA_E"),
          primeiro(Database1().execute(QStringLiteral("SELECT NOME FROM TRELM_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :ID"),
                                       param({{"ID", valor(QStringLiteral("CODIGO_MOTORISTA"))}}))));
}

void TF_Fretes_CTRC_Detalhe::DataEmissaoExit()
{
    if (vazio(valor(QStringLiteral("DATA_RETORNO"))))
        define(QStringLiteral("DATA_RETORNO"), valor(QStringLiteral("DATA_EMISSAO")));
}

// ---- remarks ----

void TF_Fretes_CTRC_Detalhe::InsereObservacaoPadrao()
{
    const auto nova = sales_invoices::ComObservacaoPadrao(q().fieldByName(QStringLiteral("OBSERVACAO")).asString(),
                                                          fretes_.Q_Parametros.observacaoCtrc);
    if (!nova) {
        ui::information(QString::fromUtf8("Não há espaço suficiente para colar a Observação padrão!!!"));
        return;
    }
    defineObservacao(*nova);
}

void TF_Fretes_CTRC_Detalhe::defineObservacao(const QString& texto)
{
    observacaoDoPrograma_ = true;
    const auto fim = qScopeGuard([this] { observacaoDoPrograma_ = false; });
    define(QStringLiteral("OBSERVACAO"), texto);
}

void TF_Fretes_CTRC_Detalhe::CondicoesEspeciais()
{
    const QString condicao = sales_invoices::CondicaoEspecialTransporte(Database1(), valor(QStringLiteral("NOTA_SAIDA_TRANSPORTADA")),
                                                                        int(q().fieldByName(QStringLiteral("NOTA_PROPRIA")).asInteger()));
    const QString atual = q().fieldByName(QStringLiteral("OBSERVACAO")).asString();
    defineObservacao(atual.isEmpty() ? condicao : atual + QLatin1Char('\n') + condicao);
}

// ---- pick lists ----

void TF_Fretes_CTRC_Detalhe::Pesquisa(const QString& campo)
{
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.WordSearch = true;
    std::function<void()> passo;
    if (campo.startsWith(QLatin1String("ID_ENTIDADE_"))) {
        pesquisa.Query.setSql(QString::fromUtf8(sales_invoices::kSqlPesquisaEntidades));
        pesquisa.Query.setParam(QStringLiteral("USUARIO"), UsuarioAtual());
        pesquisa.ResultField = 1;
        passo = campo == QLatin1String("ID_ENTIDADE_REMETENTE")      ? std::function<void()>([this] { RemetenteExit(); })
                : campo == QLatin1String("ID_ENTIDADE_DESTINATARIO") ? std::function<void()>([this] { DestinatarioExit(); })
                                                                     : std::function<void()>([this] { ConsignatarioExit(); });
    } else if (campo.startsWith(QLatin1String("ID_PROPRIEDADE_"))) {
        const bool remetente = campo == QLatin1String("ID_PROPRIEDADE_REMETENTE");
        pesquisa.Query.setSql(QStringLiteral("SELECT P.DESCRICAO \"Propriedade\", C.DESCRICAO \"Cidade\", C.UF \"UF\", P.ID_PROPRIEDADE_RURAL \"Id\"\n"
                                             "  FROM TRELM_PEC.PROPRIEDADE_RURAL P\n"
                                             "  LEFT JOIN TRELM_FIN.CEP CE ON CE.CEP = P.CEP\n"
                                             "  LEFT JOIN TRELM_FIN.CIDADE C ON C.ID_CIDADE = CE.CODIGO_CIDADE\n"
                                             " WHERE P.ID_ENTIDADE = :ENTIDADE AND UPPER(P.DESCRICAO) LIKE :WordSearch\n"
                                             " ORDER BY 1, 2"));
        pesquisa.Query.setParam(QStringLiteral("ENTIDADE"),
                                valor(remetente ? QStringLiteral("ID_ENTIDADE_REMETENTE") : QStringLiteral("ID_ENTIDADE_DESTINATARIO")));
        pesquisa.ResultField = 4;
        passo = remetente ? std::function<void()>([this] { PropriedadeRemetenteExit(); })
                          : std::function<void()>([this] { PropriedadeDestinatarioExit(); });
    } else {
        const PesquisaCampo* p = nullptr;
        for (const PesquisaCampo& c : kPesquisas)
            if (campo == QLatin1String(c.campo))
                p = &c;
        if (!p)
            return;
        pesquisa.Query.setSql(QString::fromUtf8(p->sql));
        if (campo == QLatin1String("ID_PRECO_FRETE"))
            pesquisa.Query.setParam(QStringLiteral("EMPRESA"), fretes_.EmpresaEscolhida());
        pesquisa.ResultField = p->resultado;
        if (auto saida = OnExitDe(Campos.value(campo)))
            passo = [saida, e = Campos.value(campo)] { saida(e); };
    }
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull()) {
        if (campo == QLatin1String("SITUACAO_TRIBUTACAO_ICMS"))
            SituacaoTributariaExit();
        return;
    }
    define(campo, escolhido);
    if (campo == QLatin1String("ID_PRECO_FRETE"))
        Campos.value(campo)->setFocus();
    if (passo)
        passo();
}

// ---- validation ----

void TF_Fretes_CTRC_Detalhe::recusa(const QString& mensagem, QWidget* pagina, const QString& campo, bool erro)
{
    if (erro)
        ui::error(mensagem);
    else
        ui::information(mensagem);
    if (pagina)
        PageControl1->setCurrentWidget(pagina);
    if (QLineEdit* e = Campos.value(campo))
        e->setFocus();
    platform::silentAbort();
}

void TF_Fretes_CTRC_Detalhe::Q_FretesBeforePost(dataset::Query& f)
{
    auto v = [&](const char* c) { return f.fieldByName(QString::fromLatin1(c)).value(); };
    if (vazio(v("DATA_RETORNO")))
        f.fieldByName(QStringLiteral("DATA_RETORNO")).setValue(v("DATA_EMISSAO"));
    if (vazio(v("NUMERO_CTRC")))
        recusa(QString::fromUtf8("É necessário Informar o número CTRC!"), TabCTRC, QStringLiteral("NUMERO_CTRC"));
    if (vazio(v("DATA_EMISSAO")))
        recusa(QString::fromUtf8("É necessário Informar a data de Emissão!"), TabCTRC, QStringLiteral("DATA_EMISSAO"));
    const QString situacao = f.fieldByName(QStringLiteral("SITUACAO_TRIBUTACAO_ICMS")).asString();
    if (fretes_.Q_Parametros.utilizaCte == 1) {
        struct Regra {
            const char* campo;
            const char* mensagem;
            QWidget* pagina;
        };
        const Regra regras[] = {
            {"ID_CIDADE_COLETA", "É necessário Informar o Local de Coleta!", TabDadosAdicionais},
            {"TOTAL_FATURA", "É necessário Informar o Valor da Fatura!", TabNotaFiscal},
            {"ID_CIDADE_ENTREGA", "É necessário Informar o Local da Entrega!", TabDadosAdicionais},
            {"ID_ENTIDADE_REMETENTE", "É necessário Informar dados do Remetente!", TabCTRC},
            {"ID_ENTIDADE_DESTINATARIO", "É necessário Informar dados do Destinatário!", TabCTRC},
            {"SITUACAO_TRIBUTACAO_ICMS", "É necessário Informar a Situação Tributária do ICMS!", TabCTRC},
        };
        for (const Regra& r : regras)
            if (vazio(v(r.campo)))
                recusa(QString::fromUtf8(r.mensagem), r.pagina, QString::fromLatin1(r.campo));
        const db::Result st = Database1().execute(
            QStringLiteral("SELECT NVL(CODIGO_TIPO_REDUCAO, 0) FROM TRELM_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"),
            param({{"CODIGO", situacao}}));
        if (st.rowCount() > 0 && st.value(0, 0).toDouble() != 0 && f.fieldByName(QStringLiteral("ALIQUOTA_REDUCAO")).asFloat() == 0)
            recusa(QString::fromUtf8("É necessário informar o campo Alíquota de Redução!"), TabCTRC, QStringLiteral("ALIQUOTA_REDUCAO"));
        if (vazio(v("CODIGO_NATUREZA_OPERACAO")))
            recusa(QString::fromUtf8("É necessário Informar o CFOP."), TabCTRC, QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
        if (vazio(v("QUEMPAGA")))
            recusa(QString::fromUtf8("É necessário Informar o campo Quem Paga do Frete!"), TabCTRC, QString());
        if (vazio(v("CODIGO_VEICULO")))
            recusa(QString::fromUtf8("É necessário Informar o campo Código Veículo!"), TabCTRC, QStringLiteral("CODIGO_VEICULO"));
        if (st.rowCount() == 0)
            recusa(QString::fromUtf8("Situação Tributária ICMS inexistente !"), TabCTRC, QStringLiteral("SITUACAO_TRIBUTACAO_ICMS"), true);
    }
    const QString observacao = f.fieldByName(QStringLiteral("OBSERVACAO")).asString();
    if (observacao.size() > 200) {
        ui::information(QString::fromUtf8("A observação tem %1 caracteres e o documento guarda no máximo 200. Encurte a observação antes de gravar.")
                            .arg(observacao.size()));
        PageControl1->setCurrentWidget(TabDadosAdicionais);
        OBSERVACAO->setFocus();
        platform::silentAbort();
    }
    f.fieldByName(QStringLiteral("OBSERVACAO")).setValue(observacao.toUpper());
    f.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(fretes_.EmpresaEscolhida());
    if (f.state() == dataset::State::Edit) {
        f.fieldByName(QStringLiteral("USUARIO_ALTERACAO")).setValue(UsuarioAtual());
        f.fieldByName(QStringLiteral("ALTERADO")).setValue(1);
    }
    const std::pair<const char*, const char*> sempre[] = {
        {"ID_ENTIDADE_REMETENTE", "O campo Entidade do Remetente não foi informado!"},
        {"ID_ENTIDADE_DESTINATARIO", "O campo Entidade do Destinatário não foi informado!"},
        {"ID_NATUREZA_CARGA", "O campo Natureza Carga não foi informado!"},
        {"ID_CIDADE_COLETA", "O campo Local de Coleta não foi informado!"},
        {"ID_CIDADE_ENTREGA", "O campo Local de Entrega não foi informado!"},
    };
    for (const auto& [c, m] : sempre) {
        QWidget* pagina = QLatin1String(c) == QLatin1String("ID_NATUREZA_CARGA") ? TabNotaFiscal
                          : QLatin1String(c).startsWith(QLatin1String("ID_CIDADE")) ? TabDadosAdicionais
                                                                                   : TabCTRC;
        if (vazioOuZero(v(c)))
            recusa(QString::fromUtf8(m), pagina, QString::fromLatin1(c));
    }
    if (vazio(v("CODIGO_NATUREZA_OPERACAO")))
        recusa(QString::fromUtf8("O campo CFOP não foi informado!"), TabCTRC, QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    if (Database1()
            .execute(QStringLiteral("SELECT 1 FROM TRELM_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO AND OPERACAO = 'S'"),
                     param({{"CODIGO", v("CODIGO_NATUREZA_OPERACAO")}}))
            .rowCount() == 0)
        recusa(QString::fromUtf8("Natureza de Operação inexistente !"), TabCTRC, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), true);
    if (!vazioOuZero(v("ID_VIAGEM_TRANSPORTADORA")) &&
        Database1()
                .execute(QStringLiteral("SELECT 1 FROM TRELM_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = :ID\n"
                                        "   AND CODIGO_MOTORISTA = :MOTORISTA AND PLACA = :PLACA"),
                         param({{"ID", v("ID_VIAGEM_TRANSPORTADORA")}, {"MOTORISTA", v("CODIGO_MOTORISTA")}, {"PLACA", v("PLACA")}}))
                .rowCount() == 0 &&
        !ui::confirm(QStringLiteral("Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja Continuar? ")))
        platform::silentAbort();
    if (fretes_.Q_Parametros.utilizaCte == 1 && !vazio(v("CODIGO_VEICULO"))) {
        const db::Result e = Database1().execute(QStringLiteral("SELECT RNTRC FROM TRELM_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :CODIGO"),
                                                 param({{"CODIGO", v("CODIGO_VEICULO")}}));
        if (e.rowCount() > 0 && vazio(e.value(0, 0)))
            recusa(QString::fromUtf8("É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens!"), nullptr,
                   QString(), true);
    }
    const QVariant registro70 = primeiro(Database1().execute(
        QStringLiteral("SELECT C.REGISTRO_70 FROM TRELM_VEN.PARAMETROS P, TRELM_VEN.CATEGORIA_PEDIDO C\n"
                       " WHERE P.CODIGO_EMPRESA = :EMPRESA AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA"),
        param({{"EMPRESA", fretes_.EmpresaEscolhida()}})));
    if (registro70.toInt() == 1 &&
        (vazio(v("SERIE_NF_TRANSPORTADA")) || vazio(v("EMISSAO_NF_TRANSPORTADA")) || vazio(v("TOTAL_NF_TRANSPORTADA")) ||
         vazio(v("MODELO_NF_TRANSPORTADA"))) &&
        !ui::confirm(QString::fromUtf8("A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada para "
                                       "gerar o arquivo 70 do Sintegra,e está faltando informar alguns campos referente a nota fiscal "
                                       "transportada, essas informações são necessárias para geração do Sintegra. Deseja Continuar? ")))
        platform::silentAbort();
}

// ---- carried invoices ----

void TF_Fretes_CTRC_Detalhe::B_AdicionaClick()
{
    // The carried invoice needs the document's row.
    if (q().state() == dataset::State::Insert || q().state() == dataset::State::Edit) {
        Grava();
        Altera();
    }
    F_Frete_CTRC_Nota->NovoRegistro(*Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::B_AlteraNotaClick()
{
    if (Q_FreteCTRCNota->isEmpty())
        return;
    F_Frete_CTRC_Nota->AlteraRegistro(*Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::B_ExcluiNotaClick()
{
    if (Q_FreteCTRCNota->isEmpty())
        return;
    F_Frete_CTRC_Nota->ExcluiRegistro(*Q_FreteCTRCNota);
    AbreNotas();
}

} // namespace trelm
