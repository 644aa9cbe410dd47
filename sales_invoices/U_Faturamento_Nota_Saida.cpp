#include "sales_invoices/U_Faturamento_Nota_Saida.h"

#include "framework/trelm/Controles.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/Faturamento.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/JanelasNotaFaturada.h"
#include "sales_invoices/RegrasFaturamentoNotaSaida.h"
#include "sales_invoices/U_Nota_Faturada.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

CarregamentoAtual carregamentoAtual()
{
    return F_Faturamento() ? F_Faturamento()->carregamento() : CarregamentoAtual();
}

QString SqlItemSaida()
{
    return QStringLiteral(
        "SELECT I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, I.PESO, I.VALOR_UNITARIO,\n"
        "       I.VALOR_UNITARIO_PAUTA, I.DESCONTO, I.TIPO_UNIDADE_MEDIDA,\n"
        "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE,\n"
        "       I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS, I.ALIQUOTA_REDUCAO, I.SEQUENCIAL_CONTA_CORRENTE,\n"
        "       P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, P.CODIGO_UNIDADE_MEDIDA, P.ESPECIE_VOLUME, P.MARCA,\n"
        "       ROUND(NVL(I.QUANTIDADE, 0) * (NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100), 2) VALOR_TOTAL\n"
        "  FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I\n"
        "  LEFT JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA\n"
        " ORDER BY I.ID_ITEM_SAIDA_PRODUTO");
}

QString SqlDescontoNota()
{
    return QStringLiteral(
        "SELECT D.ID_NOTA_SAIDA_DESCONTO, D.SEQUENCIAL_NOTA_SAIDA, D.TIPO, D.VALOR,\n"
        "       DECODE(D.TIPO, 'PR', 'Promocional', 'ES', 'Especial', 'CO', 'Concedido', 'TR', 'Troca', 'SF', 'Suframa',\n"
        "              'IC', 'ICMS Dispensado') DESCRICAO_TIPO,\n"
        "       (SELECT SUM(X.VALOR) FROM TRELM_MAT.NOTA_SAIDA_DESCONTO X WHERE X.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL\n"
        "  FROM TRELM_MAT.NOTA_SAIDA_DESCONTO D\n"
        " WHERE D.SEQUENCIAL_NOTA_SAIDA = :NOTA\n"
        " ORDER BY D.ID_NOTA_SAIDA_DESCONTO");
}

} // namespace

TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(TF_Nota_Faturada& notas)
    : TF_DetailGrid2(&notas), F_Nota_Faturada(notas)
{
    setObjectName(QStringLiteral("F_Faturamento_Nota_Saida"));
    setWindowTitle(QString::fromUtf8(sales_invoices::kTituloFaturamentoNotaSaida));
    resize(760, 560);
    dataset::Query* nota = notas.Q_Nota_Fiscal;
    auto consulta = [this](const char* nome, const QString& sql) {
        auto* q = new dataset::Query(&Database1(), this);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(sql);
        return q;
    };
    Q_Item_Saida = consulta("Q_Item_Saida", SqlItemSaida());
    Q_Desconto_Nota = consulta("Q_Desconto_Nota", SqlDescontoNota());

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    PanelCabecalho = new QFrame(Corpo);
    PanelCabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    auto* cab = new QGridLayout(PanelCabecalho);
    auto edit = [&](const char* nome, const char* campo, int linha, int coluna, const char* rotulo) {
        auto* e = new QLineEdit(PanelCabecalho);
        e->setObjectName(QString::fromLatin1(nome));
        ui::FieldBinding::lineEdit(e, nota, QString::fromLatin1(campo));
        auto* l = new QLabel(QString::fromUtf8(rotulo), PanelCabecalho);
        cab->addWidget(l, linha * 2, coluna);
        cab->addWidget(e, linha * 2 + 1, coluna);
        return std::pair{e, l};
    };
    auto data = [&](const char* nome, const char* campo, int coluna, const char* rotulo) {
        auto* d = new QDateEdit(PanelCabecalho);
        d->setObjectName(QString::fromLatin1(nome));
        d->setCalendarPopup(true);
        ui::FieldBinding::dateEdit(d, nota, QString::fromLatin1(campo));
        cab->addWidget(new QLabel(QString::fromUtf8(rotulo), PanelCabecalho), 0, coluna);
        cab->addWidget(d, 1, coluna);
        return d;
    };
    auto pesquisa = [&](const char* nome, int linha, int coluna) {
        auto* b = new QToolButton(PanelCabecalho);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        cab->addWidget(b, linha * 2 + 1, coluna);
        return b;
    };
    DBEdit_Nota = edit("DBEdit_Nota", "NOTA_SAIDA", 0, 0, "Número").first;
    DBEdit_Especie = edit("DBEdit_Especie", "ESPECIE", 0, 1, "Espécie").first;
    DBEdit_Serie = edit("DBEdit_Serie", "SERIE", 0, 2, "Série").first;
    DBDate_Emissao = data("DBDate_Emissao", "DATA_EMISSAO", 3, "Emissão");
    DBDate_Saida = data("DBDate_Saida", "DATA_SAIDA", 4, "Saída");
    DBEdit_Pedido = edit("DBEdit_Pedido", "NUMERO_PEDIDO", 1, 0, "Pedido").first;
    b_pedido = pesquisa("b_pedido", 1, 1);
    DBEdit_Cliente = edit("DBEdit_Cliente", "CODIGO_CLIENTE", 1, 2, "Cliente").first;
    b_cliente = pesquisa("b_cliente", 1, 3);
    DBEdit_Categoria = edit("DBEdit_Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO", 2, 0, "Categoria Nota").first;
    b_categoria = pesquisa("b_categoria", 2, 1);
    auto [seloNumero, rotuloSelo] = edit("DBEdit_SeloNumero", "SELO_FISCAL_NUMERO", 3, 0, "Selo Fiscal");
    DBEdit_SeloNumero = seloNumero;
    LabelSelo = rotuloSelo;
    DBEdit_SeloDigito = edit("DBEdit_SeloDigito", "SELO_FISCAL_DIGITO", 3, 1, "").first;
    auto [seloSerie, rotuloSerie] = edit("DBEdit_SeloSerie", "SELO_FISCAL_SERIE", 3, 2, "Série");
    DBEdit_SeloSerie = seloSerie;
    LabelSeloSerie = rotuloSerie;
    corpo->addWidget(PanelCabecalho);

    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* itens = new QWidget(PageControl1);
    auto* li = new QVBoxLayout(itens);
    PanelItens = new QFrame(itens);
    PanelItens->setObjectName(QStringLiteral("PanelItens"));
    auto* lbi = new QHBoxLayout(PanelItens);
    auto botao = [](QWidget* pai, QHBoxLayout* l, const char* nome, const char* texto) {
        auto* b = new QToolButton(pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QString::fromUtf8(texto));
        l->addWidget(b);
        return b;
    };
    B_Adiciona = botao(PanelItens, lbi, "B_Adiciona", "&Adiciona");
    B_Modifica = botao(PanelItens, lbi, "B_Modifica", "&Modifica");
    B_Exclui = botao(PanelItens, lbi, "B_Exclui", "&Exclui");
    lbi->addStretch();
    li->addWidget(PanelItens);
    ModeloItens = new ui::GridModel(Q_Item_Saida, this);
    const std::tuple<const char*, const char*, const char*> colunas[] = {
        {"CODIGO_PRODUTO", "Produto", ""},           {"DESCRICAO_PRODUTO", "Descrição", ""},
        {"QUANTIDADE", "Qtde", ",0.000"},            {"PESO", "Peso", ",0.000"},
        {"DESCRICAO_TIPO_UNIDADE", "Unidade", ""},   {"VALOR_UNITARIO", "Valor Unitário", ",0.000"},
        {"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", "0.000"}, {"DESCONTO", "Desc. (%)", "0.00"},
        {"VALOR_TOTAL", "Valor Total", ",0.00"}};
    for (const auto& [campo, titulo, formato] : colunas)
        ModeloItens->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = true,
                                .displayFormat = QString::fromLatin1(formato)});
    DBGridItens = new ui::DataGrid(ModeloItens, itens);
    DBGridItens->setObjectName(QStringLiteral("DBGridItens"));
    li->addWidget(DBGridItens, 1);
    PageControl1->addTab(itens, QStringLiteral("&Itens"));

    auto* transporte = new QWidget(PageControl1);
    auto* lt = new QGridLayout(transporte);
    DBEdit_Frete = new QLineEdit(transporte);
    DBEdit_Frete->setObjectName(QStringLiteral("DBEdit_Frete"));
    ui::FieldBinding::numericEdit(DBEdit_Frete, nota, QStringLiteral("FRETE"));
    DBEdit_AliquotaFrete = new QLineEdit(transporte);
    DBEdit_AliquotaFrete->setObjectName(QStringLiteral("DBEdit_AliquotaFrete"));
    ui::FieldBinding::numericEdit(DBEdit_AliquotaFrete, nota, QStringLiteral("ALIQUOTA_FRETE"));
    lt->addWidget(new QLabel(QStringLiteral("Valor Frete"), transporte), 0, 0);
    lt->addWidget(DBEdit_Frete, 1, 0);
    lt->addWidget(new QLabel(QString::fromUtf8("Alíquota Frete"), transporte), 0, 1);
    lt->addWidget(DBEdit_AliquotaFrete, 1, 1);
    lt->setRowStretch(2, 1);
    PageControl1->addTab(transporte, QStringLiteral("Trans&porte"));

    auto* valores = new QWidget(PageControl1);
    auto* lv = new QVBoxLayout(valores);
    PanelDesconto = new QFrame(valores);
    PanelDesconto->setObjectName(QStringLiteral("PanelDesconto"));
    auto* lbd = new QHBoxLayout(PanelDesconto);
    b_adiciona_desconto = botao(PanelDesconto, lbd, "b_adiciona_desconto", "A&diciona");
    b_modifica_desconto = botao(PanelDesconto, lbd, "b_modifica_desconto", "Modi&fica");
    b_exclui_desconto = botao(PanelDesconto, lbd, "b_exclui_desconto", "E&xclui");
    lbd->addStretch();
    lv->addWidget(PanelDesconto);
    lv->addStretch();
    PageControl1->addTab(valores, QStringLiteral("&Valores"));
    corpo->addWidget(PageControl1, 1);
    FirstTabField = DBEdit_Nota;
    DefineOnExit(DBEdit_Pedido, [this](QWidget*) { DBEdit_PedidoExit(); });
    DefineOnExit(DBEdit_Cliente, [this](QWidget*) { DBEdit_ClienteExit(); });
}

bool TF_Faturamento_Nota_Saida::variante() const
{
    return sales_invoices::RamoVarianteNotaSaida(
        RamoAtividade(F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat()));
}

void TF_Faturamento_Nota_Saida::defineCampo(const char* campo, const QVariant& valor)
{
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    if (nota.state() != dataset::State::Edit && nota.state() != dataset::State::Insert)
        nota.edit();
    nota.fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

void TF_Faturamento_Nota_Saida::habilitaCategoria(bool habilitar)
{
    DBEdit_Categoria->setEnabled(habilitar);
    b_categoria->setEnabled(habilitar);
}

void TF_Faturamento_Nota_Saida::DBEdit_PedidoExit()
{
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    const QString numero = nota.fieldByName(QStringLiteral("NUMERO_PEDIDO")).asString().trimmed();
    const CarregamentoAtual c = carregamentoAtual();
    if (numero.isEmpty()) {
        defineCampo("SEQUENCIAL_CATEGORIA_PEDIDO", 0);
        defineCampo("DESCRICAO_CATEGORIA", QString());
        habilitaCategoria(true);
        return;
    }
    if (variante() &&
        Database1()
                .execute(QStringLiteral("SELECT 1 FROM TRELM_VEN.PEDIDO P, TRELM_VEN.ROMANEIO R\n"
                                        " WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                                        "   AND P.NUMERO_PEDIDO = :NUMERO AND R.SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                         db::Params().set(QStringLiteral("NUMERO"), numero).set(QStringLiteral("ROMANEIO"), c.SEQUENCIAL_ROMANEIO))
                .rowCount() == 0) {
        ui::information(QString::fromUtf8("O Pedido digitado não consta no Romaneio a ser Faturado !!!"));
        DBEdit_Pedido->setFocus();
        return;
    }
    if (numero == numero_pedido)
        return;
    const db::Result pedido = Database1().execute(
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, C.DESCRICAO DESCRICAO_CATEGORIA\n"
                       "  FROM TRELM_VEN.PEDIDO P\n"
                       "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                       " WHERE P.NUMERO_PEDIDO = :NUMERO AND P.CODIGO_EMPRESA = :EMPRESA"),
        db::Params().set(QStringLiteral("NUMERO"), numero).set(QStringLiteral("EMPRESA"), c.CODIGO_EMPRESA));
    if (pedido.rowCount() > 0) {
        defineCampo("SEQUENCIAL_PEDIDO", pedido.value(0, 0));
        defineCampo("SEQUENCIAL_CATEGORIA_PEDIDO", pedido.value(0, 1));
        defineCampo("DESCRICAO_CATEGORIA", pedido.value(0, 2));
        habilitaCategoria(false);
    } else {
        defineCampo("SEQUENCIAL_PEDIDO", 0);
        defineCampo("SEQUENCIAL_CATEGORIA_PEDIDO", 0);
        defineCampo("DESCRICAO_CATEGORIA", QString());
        habilitaCategoria(true);
    }
}

void TF_Faturamento_Nota_Saida::DBEdit_ClienteExit()
{
    const QVariant cliente = F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QStringLiteral("CODIGO_CLIENTE")).value();
    if (sales_invoices::ClienteBloqueado(cliente)) {
        ui::error(QString::fromUtf8("Não é possível realizar esta operação com um cliente bloqueado !"));
        DBEdit_Cliente->setFocus();
        return;
    }
    defineCampo("RAZAO_SOCIAL", BuscaCampo("TRELM_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", cliente));
}

void TF_Faturamento_Nota_Saida::DesabilitaAlteracoes()
{
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_Frete, DBEdit_AliquotaFrete, PanelItens, B_Adiciona, B_Modifica,
                                                      B_Exclui, DBEdit_Nota, DBDate_Emissao, DBDate_Saida, DBEdit_Pedido, b_pedido,
                                                      DBEdit_Cliente, b_cliente, DBEdit_Categoria, b_categoria, PanelDesconto,
                                                      b_adiciona_desconto, b_modifica_desconto, b_exclui_desconto})
        w->setEnabled(false);
}

void TF_Faturamento_Nota_Saida::FormShow()
{
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    FirstTabField = DBEdit_Nota;
    DesabilitaAlteracoes();
    TF_DetailGrid2::FormShow();
    plano_contas_unificado = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("PLANO_CONTAS_UNIFICADO"))).toInt();

    const QVariant sequencial = nota.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
    for (dataset::Query* q : {Q_Item_Saida, Q_Desconto_Nota}) {
        q->close();
        q->setParam(QStringLiteral("NOTA"), sequencial, db::FieldType::Float);
        q->open();
    }
    const bool ramo = variante();
    DBEdit_Especie->setEnabled(!ramo);
    DBEdit_Serie->setEnabled(!ramo);
    numero_pedido = nota.fieldByName(QStringLiteral("NUMERO_PEDIDO")).asString();
    PageControl1->setCurrentIndex(0);

    // A dealer's or a distributed loading may still be completed here until its lots are given
    // to invoice items; after that only leaving is allowed.
    const CarregamentoAtual c = carregamentoAtual();
    if (c.MARCHANT.toDouble() > 0 || c.DISTRIBUIR.toString() == QLatin1String("C")) {
        dataset::Query& distribuido = *F_Nota_Faturada.Q_Distribuido;
        distribuido.close();
        distribuido.setParam(QStringLiteral("ROMANEIO"), c.SEQUENCIAL_ROMANEIO, db::FieldType::Float);
        distribuido.open();
        if (distribuido.fieldByName(QStringLiteral("QUANTIDADE")).asInteger() <= 0) {
            HabilitaControles(this, true);
            // The item and discount commands are what such a loading is completed with: their
            // panels open with them (a disabled panel would keep its enabled buttons unusable).
            PanelItens->setEnabled(true);
            PanelDesconto->setEnabled(true);
        } else {
            for (QWidget* w : findChildren<QWidget*>())
                if (qobject_cast<QToolButton*>(w) || qobject_cast<QDateEdit*>(w) || qobject_cast<QLineEdit*>(w))
                    w->setEnabled(false);
            B_Sair->setEnabled(true);
        }
    }

    const db::Result selo = Database1().execute(
        QStringLiteral("SELECT UTILIZA_SELO_FISCAL FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
        db::Params().set(QStringLiteral("EMPRESA"), nota.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()));
    const bool usaSelo = selo.rowCount() > 0 && selo.value(0, 0).toInt() == 1;
    if (alturaCabecalho_ == 0)
        alturaCabecalho_ = PanelCabecalho->sizeHint().height(); // with the seal fields
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_SeloNumero, DBEdit_SeloDigito, DBEdit_SeloSerie, LabelSelo, LabelSeloSerie})
        w->setVisible(usaSelo);
    PanelCabecalho->setFixedHeight(usaSelo ? alturaCabecalho_ : alturaCabecalho_ - 22);
}

void sales_invoices::AbreFaturamentoNotaSaida(TF_Nota_Faturada& notas, dataset::Query& consulta, ModoEditorNota modo)
{
    auto* editor = notas.findChild<TF_Faturamento_Nota_Saida*>(QString(), Qt::FindDirectChildrenOnly);
    if (!editor)
        editor = new TF_Faturamento_Nota_Saida(notas);
    if (modo == ModoEditorNota::Novo)
        editor->NovoRegistro(consulta);
    else
        editor->AlteraRegistro(consulta);
    notas.novo_registro = 0;
    const QVariant romaneio = consulta.isActive() && !consulta.isEmpty()
                                  ? consulta.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value()
                                  : carregamentoAtual().SEQUENCIAL_ROMANEIO;
    notas.Q_Total->close();
    notas.Q_Total->setParam(QStringLiteral("ROMANEIO"), romaneio, db::FieldType::Float);
    notas.Q_Total->open();
    notas.Label4->setText(format::formatFloat(QStringLiteral("###,###,##0.00"),
                                              notas.Q_Total->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat()));
}

} // namespace trelm
