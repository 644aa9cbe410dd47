/*
 * Runs the editing window of one purchase invoice, whose header row belongs to the invoice list's
 * MainTable while the window's own queries hold the child rows. Bound boxes write into header
 * fields, and leaving a box looks up names, refuses inactive or duplicate entries and recomputes
 * totals. Actions on the item, species and tax lists save the header first, open a row dialog,
 * then refresh totals or run the tax SQL. FormShow must run before the rest, because it loads the
 * company parameters, country and tab visibility that later methods read. Grava applies the header
 * and generates its taxes in one transaction.
 */
#include "payables/U_NotaEntradaDetalhe.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Controles.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "payables/ConsultasNotaEntrada.h"
#include "payables/ConsultasNotaEntradaDetalhe.h"
#include "payables/ControlesDesenhados.h"
#include "payables/JanelasNotaEntrada.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaDetalheItem.h"
#include "payables/U_NotaEntradaDetalheItemEspecie.h"
#include "payables/U_NotaEntradaDetalheOutraTributacao.h"
#include "payables/U_NotaEntradaDetalheTributacao.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QToolButton>

#include <map>
#include <vector>

namespace trelm {

namespace {

// Serves both as the header's key field and as the parameter name in the child queries, so reabre
// can bind any of them the same way. A query reopened through reabre must declare a parameter with
// this exact name.
const QString kSeq = QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");

// Statements arrive as lists of lines and are joined with line breaks, so a line needs no trailing
// space to stay apart from the next one.
db::Result executa(const QStringList& sql, const db::Params& p = {})
{
    return Database1().execute(sql.join('\n'), p);
}

// Gives the first column of the first row. An empty result and a null cell both come back as a
// null QVariant, so callers can chain toInt() and get 0, or toString() and get an empty text,
// without testing the row count.
QVariant primeiro(const QStringList& sql, const db::Params& p = {})
{
    const db::Result r = executa(sql, p);
    if (r.rowCount() == 0 || r.isNull(0, 0))
        return {};
    return r.value(0, 0);
}

// Columns handed to setUpdateTable for the item list. The "Valor Total" column that the grid shows
// and CalculaValores adds up is not among them, so it must come from the query itself.
const QStringList kColunasItem{
    "ID_ITEM_DESCRICAO_NOTA", "SEQUENCIAL_NOTA_ENTRADA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA",
    "QUANTIDADE", "PESO", "VALOR_UNITARIO", "VALOR_TOTAL_ITEM", "CODIGO_SITUACAO_TRIBUTARIA", "ALIQUOTA_ICMS",
    "REDUCAO_ICMS", "SITUACAO_TRIBUTARIA_IPI", "ALIQUOTA_IPI", "VALOR_IPI", "ID_CLASSIFICACAO_FISCAL",
    "CODIGO_BASE_CREDITO_PISCOFINS", "CODIGO_TIPO_CREDITO_PISCOFINS", "SITUACAO_TRIBUTARIA_PIS",
    "SITUACAO_TRIBUTARIA_COFINS", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_PIS",
    "ALIQUOTA_PERCENTUAL_COFINS", "CRED_PRESUMIDO_PISCOFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE"};

// Here the line total is a column of the table, VALOR_TOTAL, unlike the items' "Valor Total";
// CalculaValores relies on that difference when it picks the column to add up.
const QStringList kColunasEspecie{
    "ID_ITEM_ESPECIE_NOTA", "SEQUENCIAL_NOTA_ENTRADA", "ID_ESPECIE_GADO", "QUANTIDADE", "QUANTIDADE_CABECAS",
    "VALOR_UNITARIO", "VALOR_TOTAL", "CODIGO_UNIDADE_MEDIDA", "CODIGO_SITUACAO_TRIBUTARIA", "ALIQUOTA_ICMS",
    "REDUCAO_BASE_ICMS", "BASE_CALCULO_ICMS", "SITUACAO_TRIBUTARIA_IPI", "BASE_CALCULO_IPI", "ALIQUOTA_IPI_NFE",
    "VALOR_IPI_NFE", "CODIGO_BASE_CREDITO_PISCOFINS", "CODIGO_TIPO_CREDITO_PISCOFINS",
    "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS",
    "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "CRED_PRESUMIDO_PISCOFINS", "VALOR_PIS_NFE",
    "VALOR_COFINS_NFE"};

// Q_Outra_Tributacao uses the same table and key with only the first eight of these columns; the
// observations, the base reduction, the base row's id and the corresponding ICMS rate are named
// for Q_Tributacao alone.
const QStringList kColunasTributacao{
    "SEQUENCIAL_TRIBUTACAO_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_TIPO_IMPOSTO", "CODIGO_TIPO_TRIBUTACAO",
    "CODIGO_NATUREZA_OPERACAO", "BASE_CALCULO", "ALIQUOTA", "IMPOSTO_CREDITADO", "OBSERVACOES", "REDUCAO_BASE_ICMS",
    "ID_TRIBUTACAO_BASE", "ALIQUOTA_ICMS_CORRESP"};

// Drops Enter and Return typed into the control it filters.
class DescartaEnter : public QObject {
public:
    using QObject::QObject;
    // Returning true tells Qt the event is dealt with, so the memo does not receive it; every
    // other event returns false and goes on as usual.
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        // Qt reports the main key as Key_Return and the numeric keypad's as Key_Enter, so both
        // have to be tested.
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    }
};

} // namespace

// Prepares the queries before anything can open them: which columns are saved, how numbers are
// shown, and the settlement's own SQL. Connecting the controls comes last, through liga. Nothing
// is read from the invoice here, since that is left to FormShow each time the window is shown.
TF_NotaEntradaDetalhe::TF_NotaEntradaDetalhe(TF_NotaEntrada& lista)
    : TCF_NotaEntradaDetalhe(&lista)
    , Lista(lista)
    , descartaEnter_(new DescartaEnter(this))
{
    // Row changes are held in the dataset until they are applied, so a dialog can be given up
    // without touching the database. Q_Acerto gets the same treatment further down, together with
    // its hand-written statements.
    for (dataset::Query* q : {Q_ItemNota, Q_ItemEspecieNota, Q_Tributacao, Q_Outra_Tributacao})
        q->setCachedUpdates(true);
    Q_ItemNota->setUpdateTable(QStringLiteral("TRELM_PEC.ITEM_DESCRICAO_NOTA"), {QStringLiteral("ID_ITEM_DESCRICAO_NOTA")},
                               kColunasItem);
    Q_ItemEspecieNota->setUpdateTable(QStringLiteral("TRELM_PEC.ITEM_ESPECIE_NOTA"),
                                      {QStringLiteral("ID_ITEM_ESPECIE_NOTA")}, kColunasEspecie);
    Q_Tributacao->setUpdateTable(QStringLiteral("TRELM_MAT.TRIBUTACAO_ENTRADA"),
                                 {QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA")}, kColunasTributacao);
    // These rows live in the same table as those of Q_Tributacao, with the same key column. A
    // column added to the table and edited in both lists therefore has to be added in two places.
    Q_Outra_Tributacao->setUpdateTable(
        QStringLiteral("TRELM_MAT.TRIBUTACAO_ENTRADA"), {QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA")},
        {"SEQUENCIAL_TRIBUTACAO_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_TIPO_IMPOSTO", "CODIGO_TIPO_TRIBUTACAO",
         "CODIGO_NATUREZA_OPERACAO",
         "BASE_CALCULO", "ALIQUOTA", "IMPOSTO_CREDITADO"});
    // Display formats of the lists, set whenever they open: rates with four decimals.
    const auto formatos = [](dataset::Query* q, std::vector<std::pair<QString, QStringList>> f) {
        // The format list is moved into the callback because it has to outlive this constructor:
        // the callback runs at each later opening. Fields are looked up with findField, so a
        // column the query does not return is skipped instead of raising an error.
        q->afterOpen = [f = std::move(f)](dataset::Query& aberta) {
            for (const auto& [formato, campos] : f)
                for (const QString& c : campos)
                    if (dataset::Field* campo = aberta.findField(c))
                        campo->displayFormat = formato;
        };
    };
    formatos(Q_Acerto, {{QStringLiteral("#,###,###,##0.00"),
                         {"ALIQUOTA_FUNRURAL", "ICMS_ORIGEM", "VALOR_BRUTO", "VALOR_FUNRURAL", "VALOR_ADIANTAMENTO",
                          "VALOR_LIQUIDO", "Valor Total"}}});
    // Only the PIS and COFINS percentages get four decimals here, so a rate of 1.65 reads 1.6500;
    // the ICMS and IPI rates keep two, and the weight has three.
    formatos(Q_ItemNota, {{QStringLiteral("###,###,##0.00"),
                           {"VALOR_UNITARIO", "ALIQUOTA_ICMS", "Valor Total", "ALIQUOTA_IPI", "VALOR_IPI", "BASE_CALCULO_PIS",
                            "BASE_CALCULO_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE"}},
                          {QStringLiteral("###,###,##0.000"), {"PESO"}},
                          {QStringLiteral("###,###,##0.0000"), {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"}}});
    formatos(Q_ItemEspecieNota,
             {{QStringLiteral("###,###,##0.00"),
               {"VALOR_UNITARIO", "VALOR_TOTAL", "ALIQUOTA_ICMS", "ALIQUOTA_IPI_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS",
                "VALOR_PIS_NFE", "VALOR_COFINS_NFE"}},
              {QStringLiteral("###,###,##0.0000"), {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"}}});
    formatos(Q_Tributacao, {{QStringLiteral("#,###,###,##0.00"), {"BASE_CALCULO", "IMPOSTO_CREDITADO"}},
                            {QStringLiteral("#,###,###,##0.0000"), {"ALIQUOTA", "ALIQUOTA_ICMS_CORRESP"}}});
    formatos(Q_Outra_Tributacao, {{QStringLiteral("##,###,##0.00"), {"BASE_CALCULO", "IMPOSTO_CREDITADO"}},
                                  {QStringLiteral("##,###,##0.0000"), {"ALIQUOTA"}}});
    // A settlement row: the order, the invoice and the situation of a saved row are not changed.
    Q_Acerto->setCachedUpdates(true);
    // The settlement list has explicit statements instead of setUpdateTable so that the insert and
    // the update can cover different columns: the insert fills the order, invoice and situation,
    // and the update leaves them alone.
    dataset::UpdateSql acerto;
    acerto.insertSql = QStringList{QStringLiteral(
        "INSERT INTO TRELM_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA, USUARIO, ID_PROPRIEDADE_RURAL,\n"
        "  SEQUENCIAL_NOTA_ENTRADA, VALOR_BRUTO, ICMS_ORIGEM, ALIQUOTA_FUNRURAL, VALOR_FUNRURAL, VALOR_ADIANTAMENTO,\n"
        "  VALOR_DESPESAS, VALOR_LIQUIDO, SITUACAO_ACERTO, NOTA_FISCAL_PRODUTOR, CIDADE_ICMS, DATA_ICMS, ESPECIE_ICMS)\n"
        "VALUES (:ID_ACERTO, :ID_ORDEM_COMPRA_GADO, :DATA, :USUARIO, :ID_PROPRIEDADE_RURAL, :SEQUENCIAL_NOTA_ENTRADA,\n"
        "  :VALOR_BRUTO, :ICMS_ORIGEM, :ALIQUOTA_FUNRURAL, :VALOR_FUNRURAL, :VALOR_ADIANTAMENTO, :VALOR_DESPESAS,\n"
        "  :VALOR_LIQUIDO, :SITUACAO_ACERTO, :NOTA_FISCAL_PRODUTOR, :CIDADE_ICMS, :DATA_ICMS, :ESPECIE_ICMS)")};
    // The row is found by OLD_ID_ACERTO, the key as it was loaded, and not by the current field
    // value. A new editable column must be added here and in the insert, or it would be saved only
    // by one of them.
    acerto.modifySql = QStringList{QStringLiteral(
        "UPDATE TRELM_PEC.ACERTO SET DATA = :DATA, USUARIO = :USUARIO, ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL,\n"
        "  VALOR_BRUTO = :VALOR_BRUTO, ICMS_ORIGEM = :ICMS_ORIGEM, ALIQUOTA_FUNRURAL = :ALIQUOTA_FUNRURAL,\n"
        "  VALOR_FUNRURAL = :VALOR_FUNRURAL, VALOR_ADIANTAMENTO = :VALOR_ADIANTAMENTO, VALOR_DESPESAS = :VALOR_DESPESAS,\n"
        "  VALOR_LIQUIDO = :VALOR_LIQUIDO, NOTA_FISCAL_PRODUTOR = :NOTA_FISCAL_PRODUTOR, CIDADE_ICMS = :CIDADE_ICMS,\n"
        "  DATA_ICMS = :DATA_ICMS, ESPECIE_ICMS = :ESPECIE_ICMS\n"
        " WHERE ID_ACERTO = :OLD_ID_ACERTO")};
    acerto.deleteSql = QStringList{QStringLiteral("DELETE FROM TRELM_PEC.ACERTO WHERE ID_ACERTO = :OLD_ID_ACERTO")};
    Q_Acerto->setUpdateSql(acerto);
    // Built once and reused by the three tax actions, while the dialogs for items, species and
    // other taxes are created anew for each action. State left in this dialog therefore carries
    // over from one use to the next.
    detalheTributacao_ = std::make_unique<TF_NotaEntradaDetalheTributacao>(*this);
    liga();
}

// Defined here and not in the header because deleting the tax dialog needs its complete type,
// which this file includes.
TF_NotaEntradaDetalhe::~TF_NotaEntradaDetalhe() = default;

// Connects the window once: boxes to header fields, exit handlers, buttons, F3 keys, grid menus
// and query callbacks. The order matters little inside it, but PopupTributacao has to be filled
// here because FormShow walks through its entries.
void TF_NotaEntradaDetalhe::liga()
{
    dataset::Query* nota = Lista.MainTable;
    using ui::FieldBinding;
    FieldBinding::lineEdit(E_CodigoFornecedor, nota, QStringLiteral("CODIGO_FORNECEDOR"));
    FieldBinding::lineEdit(E_RazaoFornecedor, nota, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    FieldBinding::lineEdit(E_CgcFornecedor, nota, QStringLiteral("CGC_FORNECEDOR"));
    FieldBinding::lineEdit(E_Nota, nota, QStringLiteral("NOTA_ENTRADA"));
    FieldBinding::lineEdit(E_Especie, nota, QStringLiteral("ESPECIE"));
    FieldBinding::lineEdit(E_Serie, nota, QStringLiteral("SERIE"));
    FieldBinding::lineEdit(E_Documento, nota, QStringLiteral("DOCUMENTO"));
    FieldBinding::lineEdit(E_NumeroComplemento, nota, QStringLiteral("NUMERO_COMPLEMENTO"));
    // The last two arguments are the values for checked and unchecked. FormShow and
    // saidaEspecieSerie read the field as an integer and compare it with 0 and 1, so these numbers
    // must stay.
    FieldBinding::checkBox(CB_AcertoPJ, nota, QStringLiteral("ACERTO_PESSOA_JURIDICA"), 1, 0);
    FieldBinding::dateEdit(E_DataEmissao, nota, QStringLiteral("DATA_EMISSAO"));
    FieldBinding::dateEdit(E_DataEntrada, nota, QStringLiteral("DATA_ENTRADA"));
    FieldBinding::lineEdit(E_Categoria, nota, QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    FieldBinding::lineEdit(E_NomeCategoria, nota, QStringLiteral("NOME_CATEGORIA"));
    FieldBinding::lineEdit(E_Empenho, nota, QStringLiteral("CODIGO_EMPENHO"));
    FieldBinding::lineEdit(E_DescricaoEmpenho, nota, QStringLiteral("DESCRICAO_EMPENHO"));
    FieldBinding::lineEdit(E_ObjetoCusto, nota, QStringLiteral("CODIGO_OBJETO_CUSTO"));
    FieldBinding::lineEdit(E_DescricaoObjetoCusto, nota, QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    FieldBinding::numericEdit(E_TotalProdutos, nota, QStringLiteral("TOTAL_PRODUTOS"));
    FieldBinding::numericEdit(E_Descontos, nota, QStringLiteral("DESCONTOS"));
    FieldBinding::numericEdit(E_Frete, nota, QStringLiteral("FRETE"));
    FieldBinding::numericEdit(E_Despesas, nota, QStringLiteral("DESPESAS_ACESSORIAS"));
    FieldBinding::numericEdit(E_ValorIpi, nota, QStringLiteral("VALOR_IPI"));
    FieldBinding::numericEdit(E_ValorTotal, nota, QStringLiteral("VALOR_TOTAL"));
    FieldBinding::lineEdit(E_PropriedadeRural, nota, QStringLiteral("ID_PROPRIEDADE_RURAL"));
    FieldBinding::lineEdit(E_DescricaoPropriedade, nota, QStringLiteral("Propriedade Rural"));
    FieldBinding::lineEdit(E_Transportadora, nota, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    FieldBinding::lineEdit(E_RazaoTransportadora, nota, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"));
    FieldBinding::lineEdit(E_EspecieVolumes, nota, QStringLiteral("ESPECIE_VOLUMES"));
    FieldBinding::numericEdit(E_PesoBruto, nota, QStringLiteral("PESO_BRUTO"));
    FieldBinding::numericEdit(E_PesoLiquido, nota, QStringLiteral("PESO_LIQUIDO"));
    // The plate in upper case, "LLL 0A00".
    FieldBinding::maskedEdit(E_Placa, nota, QStringLiteral("PLACA_VEICULO"), QStringLiteral(">LLL 0A00;0;_"));
    FieldBinding::lineEdit(E_UfPlaca, nota, QStringLiteral("UF_PLACA"));
    FieldBinding::radioGroup(RG_TipoFrete, GB_TipoFrete, nota, QStringLiteral("TIPO_FRETE"),
                             {QStringLiteral("C"), QStringLiteral("F")});
    FieldBinding::lineEdit(E_OrdemCompra, nota, QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    FieldBinding::lineEdit(E_PecuaristaOrdemCompra, nota, QStringLiteral("NOME_PECUARISTA_ORDEM_COMPRA"));
    FieldBinding::lineEdit(E_Moeda, nota, QStringLiteral("CODIGO_INDICE"));
    FieldBinding::checkBox(CB_ImprimeBaseIcms, nota, QStringLiteral("IMPRESSAO_BASE_ICMS"), 1, 0);
    FieldBinding::checkBox(CB_Complementar, nota, QStringLiteral("COMPLEMENTO"), 1, 0);
    FieldBinding::memo(M_Observacoes, nota, QStringLiteral("OBSERVACOES"));
    FieldBinding::memo(M_ObservacoesAdicionais, nota, QStringLiteral("OBSERVACOES_ADICIONAIS"));
    FieldBinding::lineEdit(E_NumeroLote, nota, QStringLiteral("NUMERO_LOTE"));
    FieldBinding::lineEdit(E_CondicaoPagamento, nota, QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"));
    FieldBinding::lineEdit(E_DescCondicaoPagamento, nota, QStringLiteral("DESC_CONDICAO_PAGAMENTO"));
    FieldBinding::lineEdit(E_DescricaoMoeda, nota, QStringLiteral("DESCRICAO_INDICE"));
    FirstTabField = E_CodigoFornecedor;

    // Each handler registered here has two users: the box itself when the focus leaves it, and
    // escolhe, which looks the handler up through OnExitDe after a pick. A box with a pick list
    // but no handler would show the code without its description.
    DefineOnExit(E_CodigoFornecedor, [this](QWidget*) { saidaFornecedor(); });
    DefineOnExit(E_Nota, [this](QWidget*) { saidaNota(); });
    DefineOnExit(E_Categoria, [this](QWidget*) { saidaCategoria(); });
    DefineOnExit(E_Transportadora, [this](QWidget*) { saidaTransportadora(); });
    DefineOnExit(E_PropriedadeRural, [this](QWidget*) { saidaPropriedade(); });
    DefineOnExit(E_Empenho, [this](QWidget*) { saidaEmpenho(); });
    DefineOnExit(E_OrdemCompra, [this](QWidget*) { saidaOrdemCompra(); });
    DefineOnExit(E_ObjetoCusto, [this](QWidget*) { saidaObjetoCusto(); });
    DefineOnExit(E_Moeda, [this](QWidget*) { saidaMoeda(); });
    DefineOnExit(E_CondicaoPagamento, [this](QWidget*) { saidaCondicaoPagamento(); });
    DefineOnExit(E_Especie, [this](QWidget*) { saidaEspecieSerie(); });
    DefineOnExit(E_Serie, [this](QWidget*) { saidaEspecieSerie(); });
    // Valor_Total works from the header's figures alone, so leaving one of these boxes does not
    // read the item or species rows again.
    for (QLineEdit* valor : {E_TotalProdutos, E_Descontos, E_Frete, E_Despesas})
        DefineOnExit(valor, [this](QWidget*) { Valor_Total(); });
    DefineOnExit(CB_Natureza, [this](QWidget*) { SaidaNatureza(); });

    // Enter in a memo is discarded (elsewhere it moves on); the additional observations hold at
    // most 520 characters.
    for (QPlainTextEdit* m : {M_Observacoes, M_ObservacoesAdicionais})
        m->installEventFilter(descartaEnter_);
    payables::desenho::LimitaMemo(M_ObservacoesAdicionais, 520);

    // Handlers refuse input by throwing through platform::silentAbort, and Qt does not support
    // exceptions crossing its event loop. Connect new buttons through this helper, or wrap them in
    // ui::guarded, so a refusal ends quietly at the handler.
    const auto clique = [this](QAbstractButton* b, auto f) { connect(b, &QAbstractButton::clicked, this, ui::guarded(f)); };
    clique(CB_Devolucao, [this] { tipoClicado(CB_Devolucao); });
    clique(CB_Condenacao, [this] { tipoClicado(CB_Condenacao); });
    clique(CB_AcertoPJ, [this] {
        // The NF-e test is the editor's own (its company's parameters).
        payables::EstadoNotaEntrada editor = Lista.Estado();
        editor.utiliza_nfe = utiliza_nfe;
        editor.tipo_ambiente = tipo_ambiente;
        // Two states are passed: the list's as it stands, and a copy in which the NF-e use and the
        // environment are replaced by the values FormShow read for this invoice's company.
        const payables::AcertoPessoaJuridica r =
            payables::AcertoPessoaJuridicaClicado(Database1(), Lista.Estado(), editor, CB_AcertoPJ->isChecked());
        // When the company numbers the invoice itself, the three identifying boxes are locked and
        // the focus goes to the supplier; otherwise they open for typing and the focus goes to the
        // species, which by then is enabled.
        for (QLineEdit* e : {E_Nota, E_Especie, E_Serie})
            e->setEnabled(!r.numeracaoPropria);
        dataset::Query& q = *Lista.MainTable;
        if (q.state() == dataset::State::Browse)
            q.edit();
        // The company's number, species and series, or all three cleared for typing.
        q.fieldByName(QStringLiteral("NOTA_ENTRADA")).setValue(r.nota_entrada);
        // Series and species are written together with the number, since the three identify the
        // invoice as a set and saidaEspecieSerie takes a change in them as a reason to look for
        // another number.
        q.fieldByName(QStringLiteral("ESPECIE")).setValue(r.especie);
        q.fieldByName(QStringLiteral("SERIE")).setValue(r.serie);
        (r.numeracaoPropria ? E_CodigoFornecedor : E_Especie)->setFocus();
    });
    clique(B_ConsultaFornecedor, [this] {
        escolhe(E_CodigoFornecedor, QStringLiteral("CODIGO_FORNECEDOR"), payables::PesquisaFornecedor(), {}, 1,
                pgWordSearch, 1, 2);
    });
    clique(B_ConsultaCategoria, [this] {
        escolhe(E_Categoria, QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), payables::PesquisaCategoria(), {}, 1, pgSingle,
                1, 2);
    });
    clique(B_ConsultaMoeda, [this] {
        escolhe(E_Moeda, QStringLiteral("CODIGO_INDICE"), payables::PesquisaMoeda(), {}, 1, pgSingle, 1, 2);
    });
    clique(B_ConsultaNatureza, [this] { escolheNatureza(); });
    clique(B_ConsultaTransportadora, [this] {
        escolhe(E_Transportadora, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), payables::PesquisaTransportadora());
    });
    clique(B_ConsultaCondicaoPagamento, [this] {
        escolhe(E_CondicaoPagamento, QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), payables::PesquisaCondicaoPagamento(),
                {}, 1, pgSingle, 1, 2);
    });
    clique(B_ConsultaPropriedade, [this] {
        db::Params p;
        // The list is limited to the supplier's entity, which saidaFornecedor writes into
        // ID_ENTIDADE. The supplier therefore has to be chosen before the property; until then the
        // parameter is null.
        p.set(QStringLiteral("ID_ENTIDADE"), Lista.MainTable->fieldByName(QStringLiteral("ID_ENTIDADE")).value(),
              db::FieldType::Float);
        escolhe(E_PropriedadeRural, QStringLiteral("ID_PROPRIEDADE_RURAL"), payables::PesquisaPropriedadeRural(), p, 3);
    });
    clique(B_ConsultaOrdemCompra, [this] {
        const dataset::Field& fornecedor = Lista.MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR"));
        // Without a supplier, or with code 0, a different statement is used and no parameter is
        // bound. The flag must drive both the SQL and the parameter, so that the two always agree.
        const bool doFornecedor = !fornecedor.isNull() && fornecedor.asFloat() != 0;
        db::Params p;
        if (doFornecedor)
            p.set(QStringLiteral("CODIGO_FORNECEDOR"), fornecedor.value(), db::FieldType::Float);
        escolhe(E_OrdemCompra, QStringLiteral("ID_ORDEM_COMPRA_GADO"), payables::PesquisaOrdemCompra(doFornecedor), p, 1,
                pgSingle);
    });
    clique(B_ConsultaEmpenho, [this] {
        // Under the unified chart of accounts the search is made per company, so CODIGO_EMPRESA is
        // bound only for that form of the statement.
        const bool unificado = Lista.plano_contas_unificado == 1;
        db::Params p;
        if (unificado)
            p.set(QStringLiteral("CODIGO_EMPRESA"), Empresa(), db::FieldType::Float);
        escolhe(E_Empenho, QStringLiteral("CODIGO_EMPENHO"), payables::PesquisaEmpenho(unificado), p, 1, pgWordSearch, 1);
    });
    clique(B_ConsultaObjetoCusto, [this] {
        // Under the unified chart an account with several cost objects offers only its own.
        const QVariant conta = Lista.MainTable->fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
        db::Params p;
        bool daConta = false;
        if (Lista.plano_contas_unificado == 1 && !conta.isNull()) {
            p.set(QStringLiteral("CONTA"), conta, db::FieldType::Float);
            // A count of 0 or 1, or no row at all, leaves daConta false and the general list opens
            // without parameters. With a count of 3, for example, the statement restricted to the
            // account is used and receives CONTA.
            daConta = primeiro(payables::SqlObjetosCustoConta(), p).toInt() > 1;
        }
        escolhe(E_ObjetoCusto, QStringLiteral("CODIGO_OBJETO_CUSTO"), payables::PesquisaObjetoCusto(daConta),
                daConta ? p : db::Params());
    });
    payables::desenho::LigaF3(E_CodigoFornecedor, B_ConsultaFornecedor);
    payables::desenho::LigaF3(E_Categoria, B_ConsultaCategoria);
    payables::desenho::LigaF3(E_Moeda, B_ConsultaMoeda);
    payables::desenho::LigaF3(CB_Natureza, B_ConsultaNatureza);
    payables::desenho::LigaF3(E_Transportadora, B_ConsultaTransportadora);
    payables::desenho::LigaF3(E_CondicaoPagamento, B_ConsultaCondicaoPagamento);
    payables::desenho::LigaF3(E_PropriedadeRural, B_ConsultaPropriedade);
    payables::desenho::LigaF3(E_OrdemCompra, B_ConsultaOrdemCompra);
    payables::desenho::LigaF3(E_Empenho, B_ConsultaEmpenho);
    payables::desenho::LigaF3(E_ObjetoCusto, B_ConsultaObjetoCusto);
    menuGrade(DBGridItens, "PopupItens",
              {{"&Adiciona", [this] { AcaoItem(Acao::Novo); }},
               {"&Modifica", [this] { AcaoItem(Acao::Altera); }},
               {"&Exclui", [this] { AcaoItem(Acao::Exclui); }}});
    // The menu entry tests the buttons itself, since a disabled button blocks only its own click
    // and not a menu entry or a shortcut.
    menuGrade(DBGridEspecies, "PopupEspecies",
              {{"&Adiciona", [this] { AcaoEspecie(Acao::Novo); }},
               {"&Modifica", [this] {
                    if (B_IncluiEspecie->isEnabled() || B_ModificaEspecie->isEnabled())
                        AcaoEspecie(Acao::Altera);
                }},
               {"&Exclui", [this] { AcaoEspecie(Acao::Exclui); }}});
    // The only menu that is kept: FormShow enables or disables its entries together with the four
    // tax buttons, according to the company's use of NF-e.
    PopupTributacao = menuGrade(DBGridTributacao, "PopupTributacao",
                                {{"&Adiciona", [this] { IncluiTributacao(); }},
                                 {"&Modifica", [this] { ModificaTributacao(); }},
                                 {"&Exclui", [this] { ExcluiTributacao(); }},
                                 {"E&xecuta", [this] { ExecutaTributacao(); }}});
    menuGrade(DBGridOutras, "PopupOutras",
              {{"&Adiciona", [this] { AcaoOutraTributacao(Acao::Novo); }},
               {"&Modifica", [this] {
                    if (B_ModificaOutra->isEnabled())
                        AcaoOutraTributacao(Acao::Altera);
                }},
               {"&Exclui", [this] {
                    if (B_ExcluiOutra->isEnabled())
                        AcaoOutraTributacao(Acao::Exclui);
                }}});
    clique(B_IncluiItem, [this] { AcaoItem(Acao::Novo); });
    clique(B_ModificaItem, [this] { AcaoItem(Acao::Altera); });
    clique(B_ExcluiItem, [this] { AcaoItem(Acao::Exclui); });
    clique(B_IncluiEspecie, [this] { AcaoEspecie(Acao::Novo); });
    clique(B_ModificaEspecie, [this] { AcaoEspecie(Acao::Altera); });
    clique(B_ExcluiEspecie, [this] { AcaoEspecie(Acao::Exclui); });
    clique(B_IncluiTributacao, [this] { IncluiTributacao(); });
    clique(B_ModificaTributacao, [this] { ModificaTributacao(); });
    clique(B_ExcluiTributacao, [this] { ExcluiTributacao(); });
    clique(B_ExecutaTributacao, [this] { ExecutaTributacao(); });
    clique(B_IncluiOutra, [this] { AcaoOutraTributacao(Acao::Novo); });
    clique(B_ModificaOutra, [this] { AcaoOutraTributacao(Acao::Altera); });
    clique(B_ExcluiOutra, [this] { AcaoOutraTributacao(Acao::Exclui); });
    clique(B_TributacaoUruguai, [this] { TributacaoUruguai(); });
    // Double-clicking a row does the same as the modify button. AcaoItem checks the button's state
    // and the empty list itself, so no test is needed here.
    connect(DBGridItens->view(), &QTableView::doubleClicked, this, ui::guarded([this] { AcaoItem(Acao::Altera); }));
    connect(DBGridEspecies->view(), &QTableView::doubleClicked, this,
            ui::guarded([this] { AcaoEspecie(Acao::Altera); }));
    connect(DBGridTributacao->view(), &QTableView::doubleClicked, this, ui::guarded([this] { ModificaTributacao(); }));
    connect(DBGridOutras->view(), &QTableView::doubleClicked, this, ui::guarded([this] {
                if (B_ModificaOutra->isEnabled())
                    AcaoOutraTributacao(Acao::Altera);
            }));
    // A click on a line of another nature puts that nature into the box.
    connect(DBGridTributacao->view(), &QTableView::clicked, this, ui::guarded([this] {
                if (!Q_Tributacao->isEmpty() &&
                    Q_Tributacao->fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).asString() !=
                        CB_Natureza->currentText().trimmed())
                    mudaAba(PageControl1->indexOf(TabSheet3));
            }));
    // Generated other-tax lines are the database's under NF-e.
    Q_Outra_Tributacao->afterScroll = [this](dataset::Query& q) {
        // An empty list leaves both buttons enabled, which is harmless because AcaoOutraTributacao
        // tests for rows before changing or deleting. The menu entries and the double click read
        // the state of these buttons, so the lock reaches them as well.
        const bool bloqueada = utiliza_nfe == 1 && !q.isEmpty() &&
                               q.fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("A");
        B_ModificaOutra->setEnabled(!bloqueada);
        B_ExcluiOutra->setEnabled(!bloqueada);
    };
    // The signal also comes when code changes the current tab, as FormShow may do, so mudaAba has
    // to cope with being called while the window is still being set up.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guarded([this](int i) { mudaAba(i); }));

    // Payables, settlements and promissory notes come with their own windows.
    clique(B_IncluiVencimento, [this] { IncluiVencimento(); });
    clique(B_ModificaVencimento, [this] { ModificaVencimento(); });
    clique(B_ExcluiVencimento, [this] { ExcluiVencimento(); });
    // The double click does not pass through the button, so its enabled state is tested here;
    // otherwise a payable could be opened for change in an invoice closed for editing.
    connect(DBGridTitulos->view(), &QTableView::doubleClicked, this, ui::guarded([this] {
                if (B_ModificaVencimento->isEnabled())
                    ModificaVencimento();
            }));
    clique(B_NotaPromissoria, [this] { NotaPromissoria(); });
    clique(B_NotaPromissoriaRural, [this] { NotaPromissoriaRural(); });
    clique(B_IncluiAcerto, [this] { AcaoAcerto(Acao::Novo); });
    clique(B_ModificaAcerto, [this] { AcaoAcerto(Acao::Altera); });
    clique(B_ExcluiAcerto, [this] { AcaoAcerto(Acao::Exclui); });
    connect(DBGridAcerto->view(), &QTableView::doubleClicked, this, ui::guarded([this] { AcaoAcerto(Acao::Altera); }));
}

QMenu* TF_NotaEntradaDetalhe::menuGrade(ui::DataGrid* grade, const char* nome,
                                        std::initializer_list<std::pair<const char*, std::function<void()>>> itens)
{
    auto* menu = new QMenu(this);
    // The labels are the link between a menu entry and its key, ampersand included. Renaming
    // "&Modifica" in a call to menuGrade without changing it in the map further on would silently
    // lose the Return key; a label not found there simply gets no shortcut.
    menu->setObjectName(QString::fromLatin1(nome));
    // The items' keys act while the grid has the focus.
    static const std::map<QString, QKeySequence> teclas{
        {QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert)},
        {QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return)},
        {QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {QStringLiteral("E&xecuta"), QKeySequence(Qt::Key_F9)}};
    for (const auto& [texto, acao] : itens) {
        QAction* item = menu->addAction(QString::fromUtf8(texto));
        if (const auto t = teclas.find(item->text()); t != teclas.end()) {
            item->setShortcut(t->second);
            // Several grids in this window use the same Insert, Return and Ctrl+Delete keys.
            // Limiting each shortcut to its grid and the grid's children lets the focused one
            // answer; with window-wide shortcuts Qt would find them ambiguous and trigger none.
            item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // The shortcut's context is judged by the widgets the action belongs to, so being in
            // the popup menu is not enough: the action has to be added to the grid too.
            grade->view()->addAction(item);
        }
        connect(item, &QAction::triggered, this, ui::guarded(acao));
    }
    grade->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt gives this point in the coordinates of its viewport, so it is
    // converted through the viewport and not through the view, which would shift the menu by the
    // size of the grid's headers.
    connect(grade->view(), &QWidget::customContextMenuRequested, menu,
            [menu, grade](const QPoint& p) { menu->popup(grade->view()->viewport()->mapToGlobal(p)); });
    return menu;
}

QVariant TF_NotaEntradaDetalhe::Sequencial() const { return Lista.MainTable->fieldByName(kSeq).value(); }
QVariant TF_NotaEntradaDetalhe::Empresa() const
{
    return Lista.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
}
// The answer is read from the tab's visibility, which FormShow sets: shown for every filter except
// Servico. It is therefore valid only after the show, and hiding TabSheet5 for some other reason
// would change which tax generation Grava and ExecutaTributacao run.
bool TF_NotaEntradaDetalhe::NotaAutomatica() const { return PageControl1->isTabVisible(PageControl1->indexOf(TabSheet5)); }

// A parameter change takes effect only when the query is opened again, hence the close first. The
// current row is lost, so anything needed from it must be read before the call.
void TF_NotaEntradaDetalhe::reabre(dataset::Query& q)
{
    q.close();
    q.setParam(kSeq, Sequencial(), db::FieldType::Float);
    q.open();
}

// Separate from reabre because this query also depends on the company's country. codigo_pais must
// have been read already, which is why FormShow fetches it just before the first call.
void TF_NotaEntradaDetalhe::reabreOutraTributacao()
{
    Q_Outra_Tributacao->close();
    Q_Outra_Tributacao->setParam(kSeq, Sequencial(), db::FieldType::Float);
    Q_Outra_Tributacao->setParam(QStringLiteral("CODIGO_PAIS"), codigo_pais, db::FieldType::Float);
    Q_Outra_Tributacao->open();
}

// The active test comes first, so the method can be asked before the payables have been opened and
// then answers false.
bool TF_NotaEntradaDetalhe::temTitulos() const { return Q_Titulo_Pagar->isActive() && !Q_Titulo_Pagar->isEmpty(); }

// The query is opened again at each call, so a settlement closed from another window is noticed.
// Only the first row decides, and an invoice without rows counts as open.
bool TF_NotaEntradaDetalhe::acertoEncerrado()
{
    reabre(*Q_Consulta_Acerto);
    Q_Consulta_Acerto->first();
    return !Q_Consulta_Acerto->isEmpty() && Q_Consulta_Acerto->fieldByName(QStringLiteral("ENCERRADO")).asInteger() == 1;
}

// ---- show ----

void TF_NotaEntradaDetalhe::FormShow()
{
    // The base class goes first. The state of the header is then noted in editando and nova, and
    // both decide several steps further on, from the account check to the automatic number.
    TCF_NotaEntradaDetalhe::FormShow();
    dataset::Query& nota = *Lista.MainTable;
    const bool editando = nota.state() == dataset::State::Edit;
    const bool nova = nota.state() == dataset::State::Insert;
    db::Params pe;
    pe.set(QStringLiteral("CODIGO_EMPRESA"), Empresa(), db::FieldType::Float);
    const db::Result par = executa(payables::SqlParametrosNota(), pe);
    // A company without a parameter row is treated as one without NF-e and without its own number
    // control, as the three values fall back to 0.
    utiliza_nfe = par.rowCount() ? par.value(0, 0).toInt() : 0;
    tipo_ambiente = par.rowCount() ? par.value(0, 1).toInt() : 0;
    const int controla = par.rowCount() ? par.value(0, 2).toInt() : 0;

    const bool nfe = utiliza_nfe == 1;
    // Under NF-e the tax lines are not edited by hand, so the buttons and the menu are switched
    // together: the menu's shortcuts would still act if only the buttons were disabled.
    for (QPushButton* b : {B_IncluiTributacao, B_ModificaTributacao, B_ExcluiTributacao, B_ExecutaTributacao})
        b->setEnabled(!nfe);
    for (QAction* a : PopupTributacao->actions())
        a->setEnabled(!nfe);
    Panel_AcertoPJ->setVisible(nfe);
    GB_Observacao->setTitle(nfe ? QStringLiteral("Reservado ao Fisco") : QStringLiteral("Observação Corpo"));
    GB_ObservacaoAdicional->setTitle(nfe ? QStringLiteral("Informações Complementares")
                                         : QStringLiteral("Observação - Dados Adicionais"));

    L_Empenho->setText(Lista.plano_contas_unificado != 0 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    // Only a saved invoice can already have an account here. For a new one the same check happens
    // in saidaEmpenho, once the account is typed.
    if (editando && Lista.plano_contas_unificado == 1)
        contaContabil(nota.fieldByName(QStringLiteral("CODIGO_EMPENHO")).asFloat());

    // The list's company (a new header has no joined name yet).
    Label_Empresa->setText(
        BuscaCampo("TRELM_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", Lista.EmpresaSelecionada()).toString());
    // Series, species and number as they were at the show. saidaEspecieSerie hands them to the
    // renumbering next to the current values, so they have to be taken before any field is
    // changed.
    serie_inicial = nota.fieldByName(QStringLiteral("SERIE")).asString();
    especie_inicial = nota.fieldByName(QStringLiteral("ESPECIE")).asString();
    nota_inicial = nota.fieldByName(QStringLiteral("NOTA_ENTRADA")).asFloat();

    // The company gives the number when it controls the numbering, or uses NF-e in environment 1,
    // and the settlement with a legal entity is not marked. For example, control 0 with NF-e 1 and
    // environment 1 locks the boxes, while environment 2 leaves them open.
    const bool numeracaoPropria = (controla == 1 || (nfe && tipo_ambiente == 1)) &&
                                  nota.fieldByName(QStringLiteral("ACERTO_PESSOA_JURIDICA")).asInteger() == 0;
    for (QLineEdit* e : {E_Especie, E_Serie, E_Nota})
        e->setEnabled(!numeracaoPropria);
    if (numeracaoPropria)
        E_CodigoFornecedor->setFocus();
    E_DataEmissao->setEnabled(true);

    // Must come before reabreOutraTributacao, which binds it as CODIGO_PAIS; it also decides
    // whether the tab with the tax lines is shown.
    codigo_pais = primeiro(payables::SqlPaisEmpresa(), pe);
    reabre(*Q_Tributacao);
    reabreOutraTributacao();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), codigo_pais.toString() == QLatin1String("55"));

    ReabreTitulos();
    reabre(*Q_ItemNota);
    reabre(*Q_ItemEspecieNota);

    // An inactive supplier is told and the show goes on: the invoice can still be opened.
    try {
        // Run at the show so that name, tax number and entity match the current supplier record.
        // Only the quiet abort is swallowed; a database error still leaves this method.
        saidaFornecedor();
    } catch (const platform::Abort&) {
    }
    PageControl1->setCurrentIndex(0);

    // The settings are read by position, from 0 to 5, so the order of the columns in SqlConfigNota
    // has to stay in step with the lines that follow.
    const db::Result cfg = executa(payables::SqlConfigNota());
    valor_liquido_total_nota = cfg.value(0, 0).toInt();
    integracao_INAC = cfg.value(0, 1).toInt();
    const bool documento = cfg.value(0, 2).toInt() == 1;
    const bool complemento = cfg.value(0, 3).toInt() == 1;
    const bool objetoCusto = cfg.value(0, 4).toInt() == 1;
    metodo_pis_cofins = cfg.value(0, 5).toString();
    E_Documento->setVisible(documento);
    if (documento)
        setTabOrder(E_Documento, E_NumeroComplemento);
    E_NumeroComplemento->setVisible(complemento);
    L_Complemento->setVisible(complemento);
    for (QWidget* w : std::initializer_list<QWidget*>{L_Empenho, E_Empenho, E_DescricaoEmpenho, B_ConsultaEmpenho,
                                                      L_ObjetoCusto, E_ObjetoCusto, E_DescricaoObjetoCusto,
                                                      B_ConsultaObjetoCusto})
        w->setVisible(objetoCusto);

    saidaCategoria();
    // Category and currency can be chosen freely only while the invoice is new. Later,
    // HabilitarCategoria may open the category again, when neither the items nor the species have
    // rows.
    for (QWidget* w : std::initializer_list<QWidget*>{E_Categoria, B_ConsultaCategoria, E_Moeda, B_ConsultaMoeda})
        HabilitaCampoCor(w, nova), w->setEnabled(nova);

    // Service invoices work with item lines, the others with species lines and settlements. This
    // visibility is more than appearance, since NotaAutomatica is answered from TabSheet5.
    const bool servico = Lista.Filtro() == payables::FiltroNotaEntrada::Servico;
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), servico);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet5), !servico);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), !servico);
    CB_ImprimeBaseIcms->setVisible(servico);
    CB_ImprimeBaseIcms->setEnabled(servico);

    const QString tipo = nota.fieldByName(QStringLiteral("TIPO")).asString();
    // setChecked does not emit clicked, so tipoClicado does not run and the header is not put into
    // edit by merely showing it. For the same reason the two flags shared through Lista.Editor
    // have to be set by hand here.
    CB_Devolucao->setChecked(tipo == QLatin1String("D"));
    CB_Condenacao->setChecked(tipo == QLatin1String("C"));
    Lista.Editor.devolucao = CB_Devolucao->isChecked();
    Lista.Editor.condenacao = CB_Condenacao->isChecked();

    bool fechada = false;
    // The settlement query runs only for a saved invoice in the automatic list, as the earlier
    // tests cut the evaluation short.
    if (Lista.Filtro() == payables::FiltroNotaEntrada::Automatica && editando && acertoEncerrado())
        fechada = true;
    servico_impressa = false;
    if (editando) {
        db::Params ps;
        ps.set(kSeq, Sequencial(), db::FieldType::Float);
        const db::Result r = executa(payables::SqlUsoInternoSituacao(), ps);
        if (r.rowCount()) {
            const QString uso = r.value(0, 0).toString();
            const QString situacao = r.value(0, 1).toString();
            // Internal use "I", or a situation that starts with C or R, closes the invoice. Only
            // the first letter of the situation is tested, so any longer text with that initial
            // counts too.
            if (uso == QLatin1String("I") || situacao.startsWith('C') || situacao.startsWith('R')) {
                // In spite of its name it is set for any kind of saved invoice that meets the
                // test. defineBotoesTributacao reads it later, so that including tax lines is not
                // opened again on a closed invoice.
                servico_impressa = true;
                fechada = true;
            }
        }
    }
    // Done only now because the earlier steps enable controls one by one; closed any sooner, some
    // of them would be opened again.
    if (fechada)
        fechaParaEdicao();

    // The next number is proposed only for a new invoice under METODO_C, and only without NF-e or
    // in environment 2. It overwrites whatever number the new row already had.
    if ((!nfe || tipo_ambiente == 2) && payables::CalculoFaturamento(Database1()) == QLatin1String("METODO_C") && nova)
        nota.fieldByName(QStringLiteral("NOTA_ENTRADA")).setValue(Lista.ProximoNumeroNF());

    B_TributacaoUruguai->setVisible(integracao_INAC == 1);
    GB_INAC->setVisible(integracao_INAC == 1 && servico);
}

// Runs only under the unified chart of accounts: at the show for a saved invoice, and after an
// account is typed. The box becomes read-only instead of disabled, so its content can still be
// selected.
void TF_NotaEntradaDetalhe::contaContabil(double empenho)
{
    // The account's only cost object is taken, and none is typed where the account has none.
    const bool editavel = Lista.verifica_conta_contabil(empenho).objetoCustoEditavel;
    E_ObjetoCusto->setReadOnly(!editavel);
    B_ConsultaObjetoCusto->setEnabled(editavel);
}

void TF_NotaEntradaDetalhe::fechaParaEdicao()
{
    // The user can only look and print: the payables stay listed, and their notes printable.
    HabilitaControles(Corpo, false, {DBGridTitulos, B_NotaPromissoria, B_NotaPromissoriaRural});
    // This sweep makes no exceptions, so any button spared by the call before it is disabled as
    // well. That is why the two promissory note buttons are decided again at the end, by whether
    // there are payables.
    for (QWidget* w : Corpo->findChildren<QPushButton*>())
        w->setEnabled(false);
    B_Novo->setEnabled(false);
    B_Grava->setEnabled(false);
    // The grid menus carry shortcuts that act while the grid has the focus, and disabling the
    // buttons does not stop those. Disabled actions do not answer to their keys, which closes that
    // way too.
    for (QMenu* m : findChildren<QMenu*>())
        for (QAction* a : m->actions())
            a->setEnabled(false);
    B_IncluiTributacao->setEnabled(false);
    B_NotaPromissoria->setEnabled(temTitulos());
    B_NotaPromissoriaRural->setEnabled(temTitulos());
    // The sweeps over buttons and menus may have reached the way out of the window, so both the
    // button and the menu entry for leaving are enabled last.
    B_Sair->setEnabled(true);
    Sair1->setEnabled(true);
}

// ---- header look-ups ----

void TF_NotaEntradaDetalhe::saidaFornecedor()
{
    dataset::Query& nota = *Lista.MainTable;
    // A row that is not being edited or added cannot take the looked-up values, so there is
    // nothing to do. FormShow calls this without checking and depends on this test.
    if (nota.state() == dataset::State::Browse || nota.state() == dataset::State::Inactive)
        return;
    const QVariant codigo = nota.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value();
    db::Params p;
    p.set(QStringLiteral("CODIGO_FORNECEDOR"), codigo, db::FieldType::Float);
    const db::Result r = executa(payables::SqlFornecedor(), p);
    const bool achou = r.rowCount() > 0;
    // With no code typed, the name already in the header is kept, while the tax number and entity
    // are cleared when no supplier is found. An unknown code clears the name too.
    if (!codigo.isNull() && !codigo.toString().isEmpty())
        nota.fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).setValue(achou ? r.value(0, 0) : QVariant());
    nota.fieldByName(QStringLiteral("CGC_FORNECEDOR")).setValue(achou ? r.value(0, 1) : QVariant());
    // The entity is optional in the header query, hence findField. Where it exists, the pick list
    // of rural properties filters by it, so it must follow the supplier at once.
    if (dataset::Field* ent = nota.findField(QStringLiteral("ID_ENTIDADE")))
        ent->setValue(achou ? r.value(0, 2) : QVariant());
    // The looked-up fields are already written when the refusal comes, so the user sees which
    // supplier is inactive. The abort then stops whatever action made the focus leave.
    if (achou && EntidadeAtiva(r.value(0, 2).toDouble()) != 1) {
        ui::error(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                                 "Entidades! "));
        platform::silentAbort();
    }
}

namespace {
// Null, blanks only and 0 all count as no code. The null test comes first so that the conversions
// run only on a real value.
bool vazioOuZero(const dataset::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty() || f.asFloat() == 0; }
} // namespace

void TF_NotaEntradaDetalhe::saidaTransportadora()
{
    dataset::Query& nota = *Lista.MainTable;
    const dataset::Field& codigo = nota.fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    if (nota.state() == dataset::State::Browse || vazioOuZero(codigo))
        return;
    nota.fieldByName(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"))
        .setValue(BuscaCampo("TRELM_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", "", codigo.value()));
    const QVariant entidade =
        BuscaCampo("TRELM_VEN.TRANSPORTADORA", "ID_ENTIDADE", "SEQUENCIAL_TRANSPORTADORA", "", codigo.value());
    // A carrier without a linked entity is accepted as it is, because there is nothing whose
    // active state could be tested.
    if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) != 1) {
        ui::error(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                                 "Entidades! "));
        platform::silentAbort();
    }
}

void TF_NotaEntradaDetalhe::saidaEmpenho()
{
    dataset::Query& nota = *Lista.MainTable;
    const dataset::Field& codigo = nota.fieldByName(QStringLiteral("CODIGO_EMPENHO"));
    if (nota.state() == dataset::State::Browse || codigo.asString().trimmed().isEmpty())
        return;
    const auto le = [&](const char* coluna) {
        return BuscaCampo("TRELM_GER.EMPENHO", TrechoSQL::doPrograma(QString::fromLatin1(coluna)), "CODIGO_EMPENHO", "",
                          codigo.value());
    };
    nota.fieldByName(QStringLiteral("DESCRICAO_EMPENHO")).setValue(le("DESCRICAO"));
    // Does not return: the abort is thrown after the message and the focus change, so in the calls
    // further on no later test runs and only one message is shown.
    const auto recusa = [this](const QString& mensagem) {
        ui::warning(mensagem);
        E_Empenho->setFocus();
        platform::silentAbort();
    };
    // Under the unified chart the account is judged by its link with the company, and the method
    // returns before the two tests on the EMPENHO row, which belong to the separate chart.
    if (Lista.plano_contas_unificado == 1) {
        contaContabil(codigo.asFloat());
        db::Params p;
        p.set(QStringLiteral("CODIGO_EMPENHO"), codigo.value(), db::FieldType::Float);
        p.set(QStringLiteral("CODIGO_EMPRESA"), Empresa(), db::FieldType::Float);
        // No row and a count of 0 look the same here, and both refuse the account.
        if (primeiro(payables::SqlEmpenhoContaContabil(), p).toInt() == 0)
            recusa(QStringLiteral("Conta Contábil Desativada!!"));
        return;
    }
    if (le("ATIVO").toInt() != 1)
        recusa(QStringLiteral("Empenho Desativado!!"));
    if (le("TIPO_EMPENHO_FINANCEIRO").toInt() == 0)
        recusa(QStringLiteral("Empenho não ativado para Financeiro!!"));
}

void TF_NotaEntradaDetalhe::saidaObjetoCusto()
{
    dataset::Query& nota = *Lista.MainTable;
    const dataset::Field& codigo = nota.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    if (nota.state() == dataset::State::Browse || codigo.asString().trimmed().isEmpty())
        return;
    nota.fieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
        .setValue(BuscaCampo("TRELM_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "", codigo.value()));
    // The description has been written by now, so a refused cost object stays visible by name
    // while the focus returns to its box.
    if (BuscaCampo("TRELM_GER.OBJETO_CUSTO", "ATIVO", "CODIGO_OBJETO_CUSTO", "", codigo.value()).toInt() != 1) {
        ui::warning(QStringLiteral("Objeto de Custo não esta Ativo!!"));
        E_ObjetoCusto->setFocus();
        platform::silentAbort();
    }
}

void TF_NotaEntradaDetalhe::saidaOrdemCompra()
{
    dataset::Query& nota = *Lista.MainTable;
    const dataset::Field& ordem = nota.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    if (nota.state() == dataset::State::Browse || ordem.isNull())
        return;
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem.value(), db::FieldType::Float);
    const db::Result r = executa(payables::SqlOrdemCompraNota(), p);
    nota.fieldByName(QStringLiteral("NOME_PECUARISTA_ORDEM_COMPRA")).setValue(r.rowCount() ? r.value(0, 0) : QVariant());
    // Only a new invoice takes the currency of the purchase order. On a saved one the currency box
    // is locked by FormShow, and changing the order must not change the currency behind it.
    if (r.rowCount() && nota.state() == dataset::State::Insert) {
        nota.fieldByName(QStringLiteral("CODIGO_INDICE")).setValue(r.value(0, 1));
        nota.fieldByName(QStringLiteral("DESCRICAO_INDICE")).setValue(r.value(0, 2));
    }
}

void TF_NotaEntradaDetalhe::saidaPropriedade()
{
    dataset::Query& nota = *Lista.MainTable;
    const dataset::Field& codigo = nota.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"));
    if (nota.state() == dataset::State::Browse || vazioOuZero(codigo))
        return;
    nota.fieldByName(QStringLiteral("Propriedade Rural"))
        .setValue(BuscaCampo("TRELM_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", "", codigo.value()));
}

void TF_NotaEntradaDetalhe::saidaMoeda()
{
    dataset::Query& nota = *Lista.MainTable;
    if (nota.state() == dataset::State::Browse)
        return;
    nota.fieldByName(QStringLiteral("DESCRICAO_INDICE"))
        .setValue(BuscaCampo("TRELM_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "",
                             nota.fieldByName(QStringLiteral("CODIGO_INDICE")).value()));
}

void TF_NotaEntradaDetalhe::saidaCondicaoPagamento()
{
    dataset::Query& nota = *Lista.MainTable;
    if (nota.state() == dataset::State::Browse)
        return;
    const QVariant codigo = nota.fieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).value();
    const bool vazio = codigo.isNull() || codigo.toString().trimmed().isEmpty();
    // The user types a code, but the header also keeps the internal sequential of the payment
    // condition. Both are looked up from the same code, and an empty code clears the sequential
    // and the description together, so no old condition stays behind.
    nota.fieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))
        .setValue(vazio ? QVariant()
                        : BuscaCampo("TRELM_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                     "CODIGO_CONDICAO_PAGAMENTO", "", codigo));
    nota.fieldByName(QStringLiteral("DESC_CONDICAO_PAGAMENTO"))
        .setValue(vazio ? QVariant()
                        : BuscaCampo("TRELM_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "CODIGO_CONDICAO_PAGAMENTO", "", codigo));
}

void TF_NotaEntradaDetalhe::saidaNota()
{
    dataset::Query& nota = *Lista.MainTable;
    // Only a new invoice is compared with those already registered, by number and supplier;
    // leaving the box again on a saved one costs no query. The supplier is part of the search, so
    // the check says little until that box is filled.
    if (nota.state() != dataset::State::Insert)
        return;
    db::Params p;
    p.set(QStringLiteral("NOTA_ENTRADA"), nota.fieldByName(QStringLiteral("NOTA_ENTRADA")).value(), db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_FORNECEDOR"), nota.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value(),
          db::FieldType::Float);
    p.set(kSeq, Sequencial(), db::FieldType::Float);
    if (primeiro(payables::SqlNotaDuplicada(), p).toInt() > 0) {
        ui::error(QStringLiteral("ATENÇÃO: Esta nota já esta cadastrada no sistema, verifique !!"));
        platform::silentAbort();
    }
}

void TF_NotaEntradaDetalhe::saidaCategoria()
{
    dataset::Query& nota = *Lista.MainTable;
    if (nota.state() == dataset::State::Browse || nota.state() == dataset::State::Inactive)
        return;
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"),
          nota.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).value(), db::FieldType::Float);
    // When the statement finds no row, the null becomes an empty text, so the name of a previous
    // category does not stay next to the new code.
    nota.fieldByName(QStringLiteral("NOME_CATEGORIA")).setValue(primeiro(payables::SqlNomeCategoriaAtiva(), p).toString());
}

void TF_NotaEntradaDetalhe::saidaEspecieSerie()
{
    // Under NF-e, outside environment 2, the number is not changed by typing another species or
    // series.
    if (utiliza_nfe == 1 && tipo_ambiente != 2)
        return;
    dataset::Query& nota = *Lista.MainTable;
    payables::Renumeracao r;
    r.empresa = Empresa();
    r.especie = nota.fieldByName(QStringLiteral("ESPECIE")).asString();
    r.serie = nota.fieldByName(QStringLiteral("SERIE")).asString();
    r.especie_inicial = especie_inicial;
    r.serie_inicial = serie_inicial;
    r.nota_inicial = nota_inicial;
    r.acertoPessoaJuridica = nota.fieldByName(QStringLiteral("ACERTO_PESSOA_JURIDICA")).asInteger() == 1;
    // An empty result means the number stays as it is. The starting values travel with the current
    // ones, so that going back to the original species and series can be told apart from a real
    // change.
    if (const auto numero = payables::RenumeraNotaEntrada(Database1(), r))
        nota.fieldByName(QStringLiteral("NOTA_ENTRADA")).setValue(*numero);
}

void TF_NotaEntradaDetalhe::tipoClicado(QWidget* origem)
{
    // "Condenação" cannot be checked while "Devolução" is; checking "Devolução" clears it.
    (void)origem;
    // Devolução is tested first, so it wins. If it is checked and the user clicks Condenação, the
    // first branch clears the new mark again; the second branch is reached only when Devolução is
    // off. The parameter plays no part in the choice.
    if (CB_Devolucao->isChecked())
        CB_Condenacao->setChecked(false);
    else if (CB_Condenacao->isChecked())
        CB_Devolucao->setChecked(false);
    // The list keeps its own copy of both marks for use outside this window, so each change has to
    // be repeated there, as at the show.
    Lista.Editor.devolucao = CB_Devolucao->isChecked();
    Lista.Editor.condenacao = CB_Condenacao->isChecked();
    dataset::Query& nota = *Lista.MainTable;
    if (nota.state() == dataset::State::Browse)
        nota.edit();
    nota.fieldByName(QStringLiteral("TIPO"))
        .setValue(CB_Devolucao->isChecked()    ? QVariant(QStringLiteral("D"))
                  : CB_Condenacao->isChecked() ? QVariant(QStringLiteral("C"))
                                               : QVariant());
}

// ---- pick lists ----

void TF_NotaEntradaDetalhe::escolhe(QWidget* campo, const QString& nomeCampo, const QString& sql, const db::Params& p,
                                    int operador, pgStyle estilo, int colunaPadrao, int resultado)
{
    // Moving the focus first means the box being left finishes its own exit handling before the
    // search opens, and the user returns to the box that was filled.
    campo->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql, resultado, colunaPadrao, operador, estilo, QString(), p);
    // A search closed without a choice gives a null and ends here, before the header is put into
    // edit.
    if (escolhido.isNull())
        return;
    dataset::Query& nota = *Lista.MainTable;
    if (nota.state() == dataset::State::Browse)
        nota.edit();
    nota.fieldByName(nomeCampo).setValue(escolhido);
    // Writing the field does not count as leaving the box, so its exit handler is called directly.
    // A picked code thus gets the same look-ups and refusals as a typed one; an abort raised there
    // also ends the click.
    if (const TratadorSaida saida = OnExitDe(campo))
        saida(campo);
}

void TF_NotaEntradaDetalhe::escolheNatureza()
{
    CB_Natureza->setFocus();
    const QString ufFornecedor = BuscaUFFornecedor();
    db::Params p;
    // A supplier in the company's own state limits the list to "DE", any other state to "FE": SP
    // with SP gives "DE", MS with SP gives "FE". While the supplier's state is unknown, the
    // unrestricted statement is used and no parameter is bound.
    if (!ufFornecedor.isEmpty())
        p.set(QStringLiteral("TIPO_NATUREZA"),
              ufFornecedor == BuscaUFEmpresa() ? QStringLiteral("DE") : QStringLiteral("FE"), db::FieldType::String);
    const QVariant escolhido =
        F_PesquisaGlobal5().Open(payables::PesquisaNatureza(!ufFornecedor.isEmpty()), 1, 2, 1, pgWordSearch, QString(), p);
    if (escolhido.isNull())
        return;
    // The operation nature is not a header field, so escolhe cannot serve it: the text goes
    // straight into the box and the exit check is called by hand.
    CB_Natureza->setEditText(escolhido.toString());
    SaidaNatureza();
}

// ---- totals ----

payables::ParametrosTotais TF_NotaEntradaDetalhe::parametrosTotais()
{
    // Gathers what the totals rules need besides the header's own figures. It can open two queries
    // again, so a caller should keep the result instead of asking twice.
    payables::ParametrosTotais p;
    p.servico = Lista.Filtro() == payables::FiltroNotaEntrada::Servico;
    p.automatica = Lista.Filtro() == payables::FiltroNotaEntrada::Automatica;
    p.valorLiquidoTotalNota = valor_liquido_total_nota;
    p.integracaoINAC = integracao_INAC;
    // When the rules say that totals are not computed for this kind of invoice, the queries are
    // spared and the remaining members keep their defaults. Callers test the same condition or let
    // the calculation decide.
    if (!payables::TotaisAtivos(p))
        return p;
    p.acertoEncerrado = p.automatica && acertoEncerrado();
    reabre(*Q_OutrosImpostos);
    p.retidos = Q_OutrosImpostos->isEmpty() ? 0 : Q_OutrosImpostos->fieldByName(QStringLiteral("VALOR")).asFloat();
    // TOTAL_IMPOSTOS is read from the current row, without adding up the rows, so the list must
    // already be reopened after other taxes have been recalculated. A closed or empty list counts
    // as 0.
    p.outrosImpostos = Q_Outra_Tributacao->isActive() && !Q_Outra_Tributacao->isEmpty()
                           ? Q_Outra_Tributacao->fieldByName(QStringLiteral("TOTAL_IMPOSTOS")).asFloat()
                           : 0;
    return p;
}

payables::ValoresNota TF_NotaEntradaDetalhe::valoresNota() const
{
    const dataset::Query& n = *Lista.MainTable;
    const auto v = [&](const char* c) { return n.fieldByName(QString::fromLatin1(c)).asFloat(); };
    // The values are given by position, in the order of the fields of ValoresNota. As they share
    // one type, two swapped entries would compile and mix up the totals.
    return {v("TOTAL_PRODUTOS"), v("DESCONTOS"), v("FRETE"), v("DESPESAS_ACESSORIAS"),
            v("VALOR_IPI"),      v("VALOR_TOTAL"), v("PESO_BRUTO"), v("PESO_LIQUIDO")};
}

void TF_NotaEntradaDetalhe::escreveValores(const payables::ValoresNota& v)
{
    dataset::Query& n = *Lista.MainTable;
    // A saved header at rest is put into edit, so calling this leaves a pending change that still
    // has to be saved.
    if (n.state() == dataset::State::Browse)
        n.edit();
    const auto poe = [&](const char* c, double valor) {
        dataset::Field& f = n.fieldByName(QString::fromLatin1(c));
        // Only a real difference is written, which keeps unchanged fields from being marked as
        // modified. A null is written even when the new value is 0, since comparing numbers alone
        // would take the two as equal.
        if (f.isNull() || f.asFloat() != valor)
            f.setValue(valor);
    };
    // Five of the eight values go back. Discounts, freight and IPI serve as input to the
    // calculation, so what the user typed there is left alone.
    poe("TOTAL_PRODUTOS", v.total_produtos);
    poe("DESPESAS_ACESSORIAS", v.despesas_acessorias);
    poe("VALOR_TOTAL", v.valor_total);
    poe("PESO_BRUTO", v.peso_bruto);
    poe("PESO_LIQUIDO", v.peso_liquido);
}

// Recomputes the header from its lines: items for a service invoice, species and settlements for
// the others. The rows are read by index, so the loops do not move the grid's current line.
void TF_NotaEntradaDetalhe::CalculaValores()
{
    const payables::ParametrosTotais p = parametrosTotais();
    if (!payables::TotaisAtivos(p))
        return;
    payables::LinhasTotais linhas;
    if (p.servico) {
        for (int i = 0; i < Q_ItemNota->recordCount(); ++i) {
            linhas.valores.push_back(Q_ItemNota->valueAt(i, QStringLiteral("Valor Total")).toDouble());
            linhas.pesos.push_back(Q_ItemNota->valueAt(i, QStringLiteral("PESO")).toDouble());
        }
    } else {
        for (int i = 0; i < Q_ItemEspecieNota->recordCount(); ++i)
            linhas.valores.push_back(Q_ItemEspecieNota->valueAt(i, QStringLiteral("VALOR_TOTAL")).toDouble());
        // The settlements are read again because they can change the totals and may not have been
        // opened yet. Two rows with gross values of 1,000 and 2,500, for instance, give
        // brutoAcertos 3,500; temAcertos tells no settlement apart from settlements that add up to
        // 0.
        reabre(*Q_Acerto);
        linhas.temAcertos = !Q_Acerto->isEmpty();
        for (int i = 0; i < Q_Acerto->recordCount(); ++i) {
            linhas.brutoAcertos += Q_Acerto->valueAt(i, QStringLiteral("VALOR_BRUTO")).toDouble();
            linhas.icmsAcertos += Q_Acerto->valueAt(i, QStringLiteral("ICMS_ORIGEM")).toDouble();
        }
    }
    payables::ValoresNota v = valoresNota();
    // The header is written only if the calculation reports a result, so an invoice whose totals
    // stay put is not put into edit for nothing.
    if (payables::CalculaValores(p, linhas, v))
        escreveValores(v);
}

void TF_NotaEntradaDetalhe::Valor_Total()
{
    // Starts from the figures in the header and does not visit the lines, which makes it the
    // lighter calculation for when a single amount is typed.
    payables::ValoresNota v = valoresNota();
    if (payables::Valor_Total(parametrosTotais(), v))
        escreveValores(v);
}

void TF_NotaEntradaDetalhe::HabilitarCategoria()
{
    // A list that was not opened counts as empty. One row in either list is enough to lock the
    // category.
    const bool vazias = (!Q_ItemNota->isActive() || Q_ItemNota->isEmpty()) &&
                        (!Q_ItemEspecieNota->isActive() || Q_ItemEspecieNota->isEmpty());
    for (QWidget* w : std::initializer_list<QWidget*>{E_Categoria, B_ConsultaCategoria}) {
        w->setEnabled(vazias);
        HabilitaCampoCor(w, vazias);
    }
}

// ---- saving ----

void TF_NotaEntradaDetalhe::SalvaCabecalho(bool copiaIniciais)
{
    // Does nothing unless the header is being edited or added, so the list actions can call it
    // freely before they start.
    if (!EmEdicao())
        return;
    // The base class's save is named on purpose: the Grava of this class would also generate the
    // taxes each time a list action asks for a saved header.
    TF_DetailGrid5::Grava();
    // Saving ends the edit, but the window stays open and totals will be written next, so the
    // header goes straight back into edit.
    MainTable->edit();
    // The saved values become the new reference for the renumbering. A caller that passes false
    // keeps the ones taken earlier, so the next change of series is still compared with those.
    if (copiaIniciais) {
        serie_inicial = MainTable->fieldByName(QStringLiteral("SERIE")).asString();
        especie_inicial = MainTable->fieldByName(QStringLiteral("ESPECIE")).asString();
        nota_inicial = MainTable->fieldByName(QStringLiteral("NOTA_ENTRADA")).asFloat();
    }
}

// The argument chooses between two database blocks: 1 for invoices with species lines, anything
// else for the separate ones. It hides the method of the same name inside this body, so the method
// cannot be called here without qualification.
void TF_NotaEntradaDetalhe::GerarTributacao(int NotaAutomatica)
{
    db::Params p;
    // The parameter is called NOTA_ENTRADA but takes the invoice's sequential key, not the number
    // typed in the box of that name.
    p.set(QStringLiteral("NOTA_ENTRADA"), Sequencial(), db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_EMPRESA"), Empresa(), db::FieldType::Float);
    // Inside a save the block's COMMIT is left to the save's transaction.
    executa(NotaAutomatica == 1 ? payables::SqlGeraTributacaoFaturamento() : payables::SqlGeraTributacaoAvulsa(), p);
}

void TF_NotaEntradaDetalhe::Grava()
{
    // Taking the focus away from the box being typed in lets its value reach the field and its
    // exit handler run before the header is posted.
    E_CodigoFornecedor->setFocus();
    // A new header stays a pending insert until the cache is committed: written a second time it
    // would be inserted again, so it is written once (the generation writes its lines itself).
    const bool nova = MainTable->state() == dataset::State::Insert;
    try {
        // Leaving the block by an exception, before the commit, undoes the header and the
        // generated taxes together. The scope is destroyed before the handler below it runs, so
        // Altera starts with the transaction already ended.
        db::TransactionScope transacao(*MainTable->session());
        MainTable->post();
        MainTable->applyUpdates();
        // The header has been applied by now, so the generation finds it in the database within
        // the same transaction. Turned around, a new invoice would have no row to generate from.
        GerarTributacao(NotaAutomatica() ? 1 : 0);
        if (!nova) {
            // Values the generation wrote are saved with the header.
            MainTable->edit();
            MainTable->post();
            MainTable->applyUpdates();
        }
        // Called while the transaction is still open, so an error raised in it also undoes the
        // save.
        if (OnCommit)
            OnCommit(false);
        transacao.commit();
    } catch (...) {
        // Puts the window back into edit, so the user can correct the input and save again, and
        // then passes the error on to be shown.
        Altera();
        throw;
    }
    // The cached changes are let go only after the transaction has been committed. Cleared any
    // sooner, a failed commit would leave nothing to apply in the next attempt.
    MainTable->commitUpdates();
}

void TF_NotaEntradaDetalhe::B_NovoClick()
{
    E_CodigoFornecedor->setFocus();
    // The exit handlers run before the save, so a refused supplier or a duplicate number stops
    // here and neither the save nor the new row happens.
    ExecutaOnExit();
    TF_DetailGrid5::Grava();
    Novo();
    // Repeats the show for the new row, because the locks, the starting values and the child lists
    // still belong to the previous invoice.
    if (OnShow)
        OnShow();
    E_DataEmissao->setEnabled(true);
    E_DataEntrada->setEnabled(true);
}

void TF_NotaEntradaDetalhe::FormClose()
{
    TCF_NotaEntradaDetalhe::FormClose();
    // A failure in this last step is handled on the spot and does not leave the close.
    ui::guard([this] {
        // mudaAba generates these rows when TabSheet4 is opened, so a user who did not visit that
        // tab would leave without them. The list must be open and empty, and the invoice must have
        // a key; rows already there are not generated again.
        if (integracao_INAC == 1 && Q_Outra_Tributacao->isActive() && Q_Outra_Tributacao->isEmpty() &&
            !Sequencial().isNull()) {
            db::Params p;
            p.set(QStringLiteral("p_sequencial_nota_entrada"), Sequencial(), db::FieldType::Float);
            executa(payables::SqlTributacaoUruguai(), p);
            CalculaValores();
        }
    });
}

// ---- operation nature ----

void TF_NotaEntradaDetalhe::Lista_Natureza()
{
    // Clearing an editable box also wipes what is typed in it, so the text is kept aside and put
    // back once the list is filled.
    const QString texto = CB_Natureza->currentText();
    CB_Natureza->clear();
    db::Params p;
    p.set(kSeq, Sequencial(), db::FieldType::Float);
    const db::Result r = executa(payables::SqlNaturezasNota(), p);
    for (int i = 0; i < r.rowCount(); ++i)
        CB_Natureza->addItem(r.value(i, 0).toString());
    CB_Natureza->setEditText(texto);
}

// Both the supplier and the rural property are given to the statement. No row becomes an empty
// text, which escolheNatureza takes as an unknown state and the nature check receives as it is.
QString TF_NotaEntradaDetalhe::BuscaUFFornecedor()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_FORNECEDOR"), Lista.MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value(),
          db::FieldType::Float);
    p.set(QStringLiteral("ID_PROPRIEDADE_RURAL"),
          Lista.MainTable->fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).value(), db::FieldType::Float);
    return primeiro(payables::SqlUFFornecedor(), p).toString();
}

QString TF_NotaEntradaDetalhe::BuscaUFEmpresa()
{
    db::Params p;
    p.set(QStringLiteral("codigo_empresa"), Empresa(), db::FieldType::Float);
    return primeiro(payables::SqlUFEmpresa(), p).toString();
}

bool TF_NotaEntradaDetalhe::ValidaNaturezaOperacao()
{
    QString texto = CB_Natureza->currentText().trimmed();
    texto.replace(',', '.');
    bool ok = false;
    const double codigo = texto.toDouble(&ok);
    payables::NaturezaOperacao n;
    // Text that is not a number skips the query and leaves n.existe false, so it goes through the
    // same validation as a code that was not found.
    if (ok) {
        db::Params p;
        p.set(QStringLiteral("CODIGO_NATUREZA_OPERACAO"), codigo, db::FieldType::Float);
        const db::Result r = executa(payables::SqlNaturezaOperacao(), p);
        n.existe = r.rowCount() > 0;
        if (n.existe) {
            n.tipo = r.value(0, 1).toString();
            L_NomeNatureza->setText(r.value(0, 0).toString());
        }
    }
    // The message itself is the verdict: empty means accepted. The name may have been shown
    // already, for a nature that exists but does not fit the two states, and so a refusal clears
    // it.
    const QString mensagem = payables::ValidaNaturezaOperacao(n, BuscaUFFornecedor(), BuscaUFEmpresa());
    if (!mensagem.isEmpty()) {
        L_NomeNatureza->clear();
        ui::error(mensagem);
        return false;
    }
    return true;
}

void TF_NotaEntradaDetalhe::SaidaNatureza()
{
    // "0" is what an empty box becomes: it stands for no nature and is not checked again.
    const QString natureza = CB_Natureza->currentText().trimmed();
    // Calling this on an empty box is therefore not an error: the buttons are still set and the
    // other taxes still computed. Several methods use it that way as their final step, not only
    // the exit from the box.
    if (natureza.isEmpty() || natureza == QLatin1String("0")) {
        CB_Natureza->setEditText(QStringLiteral("0"));
        L_NomeNatureza->clear();
    } else if (!ValidaNaturezaOperacao()) {
        CB_Natureza->setFocus();
        platform::silentAbort();
    }
    defineBotoesTributacao();
    const dataset::Query& nota = *Lista.MainTable;
    // Without products and a total there is nothing to compute, and the calculation would save the
    // header of an invoice that has barely been started.
    if (nota.fieldByName(QStringLiteral("TOTAL_PRODUTOS")).asFloat() > 0 &&
        nota.fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat() > 0)
        calcula_outras_tributacoes(Sequencial());
}

void TF_NotaEntradaDetalhe::defineBotoesTributacao()
{
    const bool nfe = utiliza_nfe == 1;
    const bool vazia = !Q_Tributacao->isActive() || Q_Tributacao->isEmpty();
    // Under NF-e the result is always disabled, because inclui ends with !nfe. Without NF-e and
    // with no lines, a new invoice may include, while a saved one may only if its settlement is
    // open and it is not closed by its situation. With lines and no NF-e, the include button keeps
    // its state.
    if (vazia || nfe) {
        B_ModificaTributacao->setEnabled(false);
        bool inclui = true;
        if (Lista.MainTable->state() == dataset::State::Edit || nfe)
            inclui = !acertoEncerrado() && !servico_impressa && !nfe;
        B_IncluiTributacao->setEnabled(inclui);
    }
    if (!vazia && !nfe)
        B_ModificaTributacao->setEnabled(true);
}

void TF_NotaEntradaDetalhe::calcula_outras_tributacoes(const QVariant& sequencial_nota_entrada)
{
    if (Lista.MainTable->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat() <= 0)
        return;
    // The statement works on the database, so pending header values have to be saved first. This
    // means that merely leaving the nature box can save the invoice.
    SalvaCabecalho();
    db::Params p;
    p.set(QStringLiteral("sequencial_nota_entrada"), sequencial_nota_entrada, db::FieldType::Float);
    executa(payables::SqlCalculaOutrosImpostos(), p);
    // The order counts: the other taxes are read again before the totals, because their sum enters
    // CalculaValores. The totals end up in the header's open edit and reach the database with the
    // next save.
    reabreOutraTributacao();
    reabre(*Q_Acerto);
    CalculaValores();
}

void TF_NotaEntradaDetalhe::mudaAba(int indice)
{
    QWidget* aba = PageControl1->widget(indice);
    // Each of these lists is read again when its tab is entered, so it shows what another tab or
    // the database has changed since.
    if (aba == TabSheet2)
        reabre(*Q_ItemNota);
    else if (aba == TabSheet5)
        reabre(*Q_ItemEspecieNota);
    else if (aba == TabSheet6)
        reabre(*Q_Acerto);
    Lista_Natureza();
    if (aba == TabSheet3) {
        if (Q_Tributacao->isActive() && !Q_Tributacao->isEmpty()) {
            // The box follows the current tax line, and the exit handling then validates it and
            // may save the header and recompute the other taxes. With no lines, the text in the
            // box is left alone.
            CB_Natureza->setEditText(Q_Tributacao->fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).asString());
            SaidaNatureza();
        }
    } else if (aba == TabSheet4 && integracao_INAC == 1 && Q_Outra_Tributacao->isEmpty()) {
        // Opening the tab is enough to generate the rows when there are none; with rows present
        // they are only shown, and the button is the way to generate again.
        TributacaoUruguai();
    }
}

void TF_NotaEntradaDetalhe::TributacaoUruguai()
{
    if (integracao_INAC != 1)
        return;
    db::Params p;
    p.set(QStringLiteral("p_sequencial_nota_entrada"), Sequencial(), db::FieldType::Float);
    // The database writes the rows, so the list has to be reopened before the totals, which take
    // the taxes from its current row.
    executa(payables::SqlTributacaoUruguai(), p);
    reabreOutraTributacao();
    CalculaValores();
}

// ---- sub-lists ----

void TF_NotaEntradaDetalhe::AcaoItem(Acao acao)
{
    // The new row points to the invoice by its key, so the header must exist in the database
    // before the dialog opens.
    SalvaCabecalho();
    if (!B_IncluiItem->isEnabled())
        return;
    {
        // The dialog lives only inside this block, so it is gone before the totals and the taxes
        // are worked out.
        TF_NotaEntradaDetalheItem dialogo(*this);
        switch (acao) {
        case Acao::Novo: dialogo.NovoRegistro(*Q_ItemNota); break;
        case Acao::Altera:
            if (!Q_ItemNota->isEmpty())
                dialogo.AlteraRegistro(*Q_ItemNota);
            break;
        case Acao::Exclui:
            if (!Q_ItemNota->isEmpty())
                dialogo.ExcluiRegistro(*Q_ItemNota, true, 0);
            break;
        }
    }
    // Totals first: ExecutaTributacao begins by saving the header, so the generation finds the
    // amounts that include the changed item.
    CalculaValores();
    ExecutaTributacao();
}

void TF_NotaEntradaDetalhe::AcaoEspecie(Acao acao)
{
    SalvaCabecalho();
    // Continues if either of the two buttons is enabled, so changing or deleting can stay possible
    // when including is not.
    if (!B_IncluiEspecie->isEnabled() && !B_ModificaEspecie->isEnabled())
        return;
    {
        TF_NotaEntradaDetalheItemEspecie dialogo(*this);
        switch (acao) {
        case Acao::Novo: dialogo.NovoRegistro(*Q_ItemEspecieNota); break;
        case Acao::Altera:
            if (!Q_ItemEspecieNota->isEmpty())
                dialogo.AlteraRegistro(*Q_ItemEspecieNota);
            break;
        case Acao::Exclui:
            if (!Q_ItemEspecieNota->isEmpty())
                dialogo.ExcluiRegistro(*Q_ItemEspecieNota, true, 0);
            break;
        }
    }
    // The taxes are not generated at this point, unlike after an item; for these invoices that
    // happens in Grava or on request.
    CalculaValores();
}

void TF_NotaEntradaDetalhe::IncluiTributacao()
{
    if (!B_IncluiTributacao->isEnabled())
        return;
    // Passing false keeps the starting number, species and series, so adding a tax line does not
    // move the reference used by the renumbering.
    SalvaCabecalho(false);
    detalheTributacao_->setEnabled(true);
    detalheTributacao_->NovoRegistro(*Q_Tributacao);
}

void TF_NotaEntradaDetalhe::ModificaTributacao()
{
    if (!B_ModificaTributacao->isEnabled() || Q_Tributacao->isEmpty())
        return;
    // Only an invoice not yet in the database has to be saved for its tax line to have a header;
    // an invoice already being edited keeps its pending changes.
    if (MainTable->state() == dataset::State::Insert)
        SalvaCabecalho();
    detalheTributacao_->AlteraRegistro(*Q_Tributacao);
    // Acts as if the tab had just been entered, so the nature box takes over the line's code in
    // case the dialog changed it.
    mudaAba(PageControl1->indexOf(TabSheet3));
}

void TF_NotaEntradaDetalhe::ExcluiTributacao()
{
    if (!B_ExcluiTributacao->isEnabled() || Q_Tributacao->isEmpty())
        return;
    SalvaCabecalho();
    detalheTributacao_->ExcluiRegistro(*Q_Tributacao);
    // Sets the buttons again, as the last line may be gone, and recomputes the other taxes.
    SaidaNatureza();
}

// Saves, generates, reads the lines again and only then runs the nature step, which needs the
// fresh list to set the buttons. It has no test of its own for NF-e, because AcaoItem calls it
// after every item change, including for companies where the button is disabled.
void TF_NotaEntradaDetalhe::ExecutaTributacao()
{
    SalvaCabecalho();
    GerarTributacao(NotaAutomatica() ? 1 : 0);
    reabre(*Q_Tributacao);
    SaidaNatureza();
}

void TF_NotaEntradaDetalhe::AcaoOutraTributacao(Acao acao)
{
    SalvaCabecalho();
    if (!B_IncluiOutra->isEnabled())
        return;
    {
        TF_NotaEntradaDetalheOutraTributacao dialogo(*this);
        switch (acao) {
        case Acao::Novo: dialogo.NovoRegistro(*Q_Outra_Tributacao); break;
        case Acao::Altera:
            if (!Q_Outra_Tributacao->isEmpty())
                dialogo.AlteraRegistro(*Q_Outra_Tributacao);
            break;
        case Acao::Exclui:
            if (!Q_Outra_Tributacao->isEmpty())
                dialogo.ExcluiRegistro(*Q_Outra_Tributacao, true, 0);
            break;
        }
    }
    // Columns such as ORIGEM and TOTAL_IMPOSTOS are not among those the dialog saves, so they are
    // right only after reading the list again. Reopening also brings back the lock on rows that
    // may not be changed.
    reabreOutraTributacao();
}

} // namespace trelm
