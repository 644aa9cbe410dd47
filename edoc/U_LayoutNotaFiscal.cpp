/*
 * Maintains the printed layouts of invoices and holds the SQL that feeds them. The list edits each
 * layout's description through MainTable, and its detail form, bound to the same query, opens the
 * report designer on the layout's template. LoadReport opens the data sources on no row to learn
 * their fields, then finds the template by description; SalvaReport writes it back by the same
 * name. The description therefore has to be saved before the designer opens. The designer works
 * under TransacaoDesigner, which ends at the first save or, failing that, when the designer
 * closes.
 */
#include "edoc/U_LayoutNotaFiscal.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/TransactionScope.h"
#include "platform/report/FormulariosPapel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm::edoc {

namespace {

// Matched by position with the queries in AtualizaQuerysReport, so both lists must keep the same
// order. These are the names under which the designer receives each source's fields.
const char* const kNomesPipelines[] = {"RBpp_NotaFiscal", "RBpp_ItemNota", "RBpp_Imprime_Comprovante_Retencao"};

// The longest of a payment condition's installments, in days: the largest of the numbers of its
// DIAS ("30/60/90"; none, a single installment on the note's date, is 0).
QString maiorParcela(const QString& dias)
{
    // Only the first 24 numbers of the text are looked at. REGEXP_SUBSTR gives NULL past the last
    // number, and Oracle's GREATEST is NULL as soon as one argument is, hence the NVL to 0. For
    // "30/60/90" the terms are 30, 60, 90 and twenty-one zeros, so the result is 90.
    constexpr int kParcelas = 24;
    QStringList partes;
    for (int n = 1; n <= kParcelas; ++n)
        partes << QStringLiteral("NVL(TO_NUMBER(REGEXP_SUBSTR(%1, '[0-9]+', 1, %2)), 0)").arg(dias).arg(n);
    // dias is pasted in as an SQL expression, not bound as a value, so it has to be a column
    // reference such as CO.DIAS.
    return QStringLiteral("GREATEST(") + partes.join(QStringLiteral(", ")) + QStringLiteral(")");
}

} // namespace

// Left joins keep the invoice when it has no loading, driver, container or return. The MIN
// subqueries pick one container and one return occurrence, so that several of them do not multiply
// the row. The recipient's document gets a dash before its last character: "1234567" becomes
// "1234567" split as "123456-7". Without a linked layout the layout id is 0, and without a payment
// condition PRAZO is NULL. IVA_5 and IVA_10 stay NULL when no item has that rate, while IVA_TOTAL
// counts a missing one as 0.
QString SqlNotaFiscalLayout()
{
    // Amounts and weights come as text already written with the session's decimal separator, so
    // that the paper shows them whatever the template's format; the category names the layout.
    // An outgoing note reaches its order category, order and loading through its outgoing
    // invoice; an entry note its entry category, and the order of the customer return it
    // received. The driver is the loading's employee driver, else the name typed on the loading.
    // The export side is the sales order of the order's container, with its invoice.
    return QStringLiteral(
        "SELECT N.*,"
        "       CASE WHEN LENGTH(N.CNPJ_CPF_DEST) > 1"
        "            THEN SUBSTR(N.CNPJ_CPF_DEST, 1, LENGTH(N.CNPJ_CPF_DEST) - 1) || '-' || SUBSTR(N.CNPJ_CPF_DEST, -1)"
        "            ELSE N.CNPJ_CPF_DEST END CNPJ_CPF_DEST_DV,"
        "       TO_CHAR(N.VALOR_TOTAL, 'FM999999990D00') VALOR_TOTAL_TXT,"
        "       TO_CHAR(N.VALOR_PRODUTOS, 'FM999999990D00') VALOR_PRODUTOS_TXT,"
        "       TO_CHAR(N.VALOR_FRETE, 'FM999999990D00') VALOR_FRETE_TXT,"
        "       TO_CHAR(N.VALOR_SEGURO, 'FM999999990D00') VALOR_SEGURO_TXT,"
        "       TO_CHAR(N.VALOR_DESCONTO, 'FM999999990D00') VALOR_DESCONTO_TXT,"
        "       TO_CHAR(N.VALOR_OUTROS, 'FM999999990D00') VALOR_OUTROS_TXT,"
        "       TO_CHAR(N.BASE_ICMS, 'FM999999990D00') BASE_ICMS_TXT,"
        "       TO_CHAR(N.VALOR_ICMS, 'FM999999990D00') VALOR_ICMS_TXT,"
        "       TO_CHAR(N.VALOR_IPI, 'FM999999990D00') VALOR_IPI_TXT,"
        "       TO_CHAR(N.PESO_BRUTO, 'FM999999990D00') PESO_BRUTO_TXT,"
        "       TO_CHAR(N.PESO_LIQUIDO, 'FM999999990D00') PESO_LIQUIDO_TXT,"
        "       CASE WHEN N.TIPO_DOCUMENTO = 1 THEN 'Saída' ELSE 'Entrada' END DESC_TIPO_DOCUMENTO,"
        "       CASE WHEN N.TIPO_DOCUMENTO = 1 THEN 'X' END MARCA_SAIDA,"
        "       CASE WHEN NVL(N.TIPO_DOCUMENTO, 0) <> 1 THEN 'X' END MARCA_ENTRADA,"
        "       DECODE(N.SITUACAO, 'D', 'Em Digitação', 'P', 'Em Processamento', 'A', 'Autorizada', 'C', 'Cancelada',"
        "              'G', 'Denegada', N.SITUACAO) DESC_SITUACAO,"
        "       DECODE(N.FORMA_EMISSAO, 1, 'Normal', 2, 'Contingência FS', 3, 'Contingência SCAN', 4, 'Contingência EPEC',"
        "              5, 'Contingência FS-DA', 6, 'Contingência SVC-AN', 7, 'Contingência SVC-RS') DESC_FORMA_EMISSAO,"
        "       CASE WHEN N.NUMERO_PROTOCOLO IS NOT NULL THEN 'Protocolo de Autorização: ' || N.NUMERO_PROTOCOLO || ' - '"
        "            || TO_CHAR(N.DATA_AUTORIZACAO, 'DD/MM/YYYY') END PROTOCOLO_AUTORIZACAO_TXT,"
        "       CASE WHEN N.NUMERO_PROTOCOLO_CANCELAMENTO IS NOT NULL THEN 'Protocolo de Cancelamento: '"
        "            || N.NUMERO_PROTOCOLO_CANCELAMENTO END PROTOCOLO_CANCELAMENTO_TXT,"
        "       NVL(CASE WHEN N.TIPO_DOCUMENTO = 1 THEN CP.ID_LAYOUT_NOTA_FISCAL ELSE CE.ID_LAYOUT_NOTA_FISCAL END, 0)"
        "            ID_LAYOUT_NOTA_FISCAL,"
        "       CASE WHEN N.TIPO_DOCUMENTO = 1 THEN CP.DESCRICAO ELSE CE.DESCRICAO END DESC_CATEGORIA,"
        "       CASE WHEN CO.TIPO_CONDICAO = 0 THEN 'CONTADO' ELSE 'CREDITO' END CONDICAO_VENDA,"
        "       CASE WHEN CO.SEQUENCIAL_CONDICAO_PAGAMENTO IS NOT NULL THEN ")
        + maiorParcela(QStringLiteral("CO.DIAS"))
        + QStringLiteral(" END PRAZO,"
        "       TRELM.EXTENSO_ESPANHOL(N.VALOR_TOTAL, NVL(NS.CODIGO_INDICE, 1)) TOTAL_EXTENSO_ESPANHOL,"
        "       TRELM.EXTENSO_INGLES(N.VALOR_TOTAL) TOTAL_EXTENSO_INGLES,"
        "       TO_CHAR(IV.IVA_5, 'FM999999990D00') IVA_5, TO_CHAR(IV.IVA_10, 'FM999999990D00') IVA_10,"
        "       TO_CHAR(NVL(IV.IVA_5, 0) + NVL(IV.IVA_10, 0), 'FM999999990D00') IVA_TOTAL,"
        "       R.DATA_SAIDA DATA_SAIDA_ROMANEIO, R.MARCA_VEICULO, R.PLACA_VEICULO PLACA_VEICULO_ROMANEIO,"
        "       T.RAZAO_SOCIAL TRANSPORTADORA_ROMANEIO,"
        "       NVL(MO.NOME, R.NOME_MOTORISTA) NOME_MOTORISTA, EM.CPF_CNPJ DOCUMENTO_MOTORISTA,"
        "       TRIM(EM.ENDERECO || ' ' || EM.NUMERO) || CASE WHEN EM.CIDADE IS NOT NULL THEN ' - ' || EM.CIDADE END"
        "            ENDERECO_MOTORISTA,"
        // The goods leave the issuing company and arrive at the recipient's address (its country
        // when it is abroad).
        "       TRIM(E.ENDERECO || CASE WHEN E.NUMERO IS NOT NULL THEN ', ' || E.NUMERO END)"
        "            || CASE WHEN E.CIDADE IS NOT NULL THEN ' - ' || E.CIDADE END"
        "            || CASE WHEN E.UF IS NOT NULL THEN ' - ' || E.UF END PONTO_PARTIDA,"
        "       TRIM(N.ENDERECO_DEST || CASE WHEN N.NUMERO_DEST IS NOT NULL THEN ', ' || N.NUMERO_DEST END)"
        "            || CASE WHEN N.MUNICIPIO_DEST IS NOT NULL THEN ' - ' || N.MUNICIPIO_DEST END"
        "            || CASE WHEN N.UF_DEST IS NOT NULL THEN ' - ' || N.UF_DEST END"
        "            || CASE WHEN N.PAIS_DEST IS NOT NULL AND NVL(N.CODIGO_PAIS_DEST, '1058') <> '1058'"
        "                    THEN ' - ' || N.PAIS_DEST END PONTO_CHEGADA,"
        "       'EMBARQUE No.: ' || NS.SEQUENCIAL_ROMANEIO || ' Pedido: ' || NVL(NS.SEQUENCIAL_PEDIDO, ND.SEQUENCIAL_PEDIDO)"
        "            || ' NF: ' || N.NUMERO_DOCUMENTO RODAPE,"
        "       N.VALOR_TOTAL - NVL(OV.VALOR_ADIANTAMENTO, 0) VALOR_LIQUIDO,"
        "       TO_CHAR(N.VALOR_TOTAL - NVL(OV.VALOR_ADIANTAMENTO, 0), 'FM999999990D00') VALOR_LIQUIDO_TXT,"
        "       OV.NUMERO_REFERENCIA_FRIGORIFICO REFERENCIA_EXPORTACAO, OV.NAVIO, OV.INCOTERMS,"
        "       CT.NUMERO_CONTAINER CONTAINER, INV.NUMERO_INVOICE,"
        "       TRIM(CASE WHEN INSTR(N.NATUREZA_OPERACAO, '-') > 0"
        "                 THEN SUBSTR(N.NATUREZA_OPERACAO, 1, INSTR(N.NATUREZA_OPERACAO, '-') - 1) END) CODIGO_NATUREZA,"
        "       TRIM(CASE WHEN INSTR(N.NATUREZA_OPERACAO, '-') > 0"
        "                 THEN SUBSTR(N.NATUREZA_OPERACAO, INSTR(N.NATUREZA_OPERACAO, '-') + 1)"
        "                 ELSE N.NATUREZA_OPERACAO END) DESC_NATUREZA,"
        "       TO_CHAR(N.DATA_EMISSAO, 'HH24:MI:SS') HORA_EMISSAO"
        "  FROM TRELM_NFE.NOTA_FISCAL N"
        "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
        "  LEFT JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND N.TIPO_DOCUMENTO = 1"
        "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CP"
        "         ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, N.CATEGORIA)"
        "        AND N.TIPO_DOCUMENTO = 1"
        "  LEFT JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND NVL(N.TIPO_DOCUMENTO, 0) <> 1"
        "  LEFT JOIN TRELM_MAT.CATEGORIA_NOTA_ENTRADA CE ON CE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA"
        "  LEFT JOIN TRELM_VEN.BOLETIM_OCORRENCIA_DEV BO ON BO.ID_BOLETIM_OCORRENCIA_DEV ="
        "            (SELECT MIN(B.ID_BOLETIM_OCORRENCIA_DEV) FROM TRELM_VEN.BOLETIM_OCORRENCIA_DEV B"
        "              WHERE B.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)"
        "  LEFT JOIN TRELM_MAT.NOTA_SAIDA ND ON ND.SEQUENCIAL_NOTA_SAIDA = BO.SEQUENCIAL_NOTA_SAIDA"
        "  LEFT JOIN TRELM_VEN.CONDICAO_PAGAMENTO CO ON CO.SEQUENCIAL_CONDICAO_PAGAMENTO = NS.SEQUENCIAL_CONDICAO_PAGAMENTO"
        "  LEFT JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"
        "  LEFT JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"
        "  LEFT JOIN TRELM_RH.FUNCIONARIO MO ON MO.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA"
        "  LEFT JOIN TRELM_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = MO.ID_ENTIDADE"
        "  LEFT JOIN TRELM_VEN.CONTAINER CT ON CT.ID_CONTAINER ="
        "            (SELECT MIN(C.ID_CONTAINER) FROM TRELM_VEN.CONTAINER C"
        "              WHERE C.SEQUENCIAL_PEDIDO = NVL(NS.SEQUENCIAL_PEDIDO, ND.SEQUENCIAL_PEDIDO))"
        "  LEFT JOIN TRELM_VEN.INVOICE INV ON INV.ID_INVOICE = CT.ID_INVOICE"
        "  LEFT JOIN TRELM_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = NVL(CT.ID_ORDEM_VENDA, INV.ID_ORDEM_VENDA)"
        "  LEFT JOIN (SELECT I.ID_NOTA_FISCAL,"
        "                    SUM(CASE WHEN I.ALIQUOTA_ICMS = 5 THEN I.VALOR_ICMS END) IVA_5,"
        "                    SUM(CASE WHEN I.ALIQUOTA_ICMS = 10 THEN I.VALOR_ICMS END) IVA_10"
        "               FROM TRELM_NFE.ITEM_NOTA I GROUP BY I.ID_NOTA_FISCAL) IV ON IV.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
}

// For an item in KG with QUANTIDADE 120.567 and QUANTIDADE_VOLUMES 10, QUANTIDADE_ITEM is 10 and
// PESO_ITEM 120.567; other units swap the two columns. DESC_ITEM truncates the weight before
// formatting, giving 120.56 where TO_CHAR alone would round to 120.57. A NULL rate falls in the 0
// base. An item's base is NULL outside its own rate, but the totals add 0 instead and so print a
// zero amount. The OVER () sums cover the whole note and repeat on each row, so they must not be
// summed again.
QString SqlItemNotaLayout()
{
    // Goods sold by the kilo show the shipped weight as their quantity.
    return QStringLiteral(
        "SELECT I.*,"
        "       CASE WHEN I.UNIDADE_MEDIDA = 'KG' THEN I.QUANTIDADE_VOLUMES ELSE I.QUANTIDADE END QUANTIDADE_ITEM,"
        "       CASE WHEN I.UNIDADE_MEDIDA = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE_VOLUMES END PESO_ITEM,"
        "       TO_CHAR(I.VALOR_UNITARIO, 'FM999990D00000') VALOR_UNITARIO_TXT,"
        "       TO_CHAR(I.TOTAL_ITEM, 'FM999990D00') TOTAL_ITEM_TXT,"
        "       TO_CHAR(CASE WHEN NVL(I.ALIQUOTA_ICMS, 0) = 0 THEN I.TOTAL_ITEM END, 'FM999990D00') BASE_IVA_0,"
        "       TO_CHAR(CASE WHEN I.ALIQUOTA_ICMS = 5 THEN I.TOTAL_ITEM END, 'FM999990D00') BASE_IVA_5,"
        "       TO_CHAR(CASE WHEN I.ALIQUOTA_ICMS = 10 THEN I.TOTAL_ITEM END, 'FM999990D00') BASE_IVA_10,"
        // the note's total of each IVA base, for the template's totals line
        "       TO_CHAR(SUM(CASE WHEN NVL(I.ALIQUOTA_ICMS, 0) = 0 THEN I.TOTAL_ITEM ELSE 0 END) OVER (), 'FM999990D00')"
        "         TOTAL_BASE_IVA_0,"
        "       TO_CHAR(SUM(CASE WHEN I.ALIQUOTA_ICMS = 5 THEN I.TOTAL_ITEM ELSE 0 END) OVER (), 'FM999990D00')"
        "         TOTAL_BASE_IVA_5,"
        "       TO_CHAR(SUM(CASE WHEN I.ALIQUOTA_ICMS = 10 THEN I.TOTAL_ITEM ELSE 0 END) OVER (), 'FM999990D00')"
        "         TOTAL_BASE_IVA_10,"
        "       NVL(CASE WHEN I.UNIDADE_MEDIDA = 'KG' THEN I.QUANTIDADE_VOLUMES ELSE I.QUANTIDADE END, 0)"
        "            || ' UNID. ' || I.DESCRICAO || ' ' || TO_CHAR(TRUNC(NVL(CASE WHEN I.UNIDADE_MEDIDA = 'KG'"
        "            THEN I.QUANTIDADE ELSE I.QUANTIDADE_VOLUMES END, 0), 2), 'FM999999990D00') || ' KG.' DESC_ITEM,"
        "       LPAD(I.CST_ICMS, 3, '0') SITUACAO_TRIBUTARIA,"
        "       SUM(I.QUANTIDADE_VOLUMES) OVER () QUANTIDADE_TOTAL_NOTA, SUM(I.QUANTIDADE) OVER () PESO_TOTAL_NOTA"
        "  FROM TRELM_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"
        " ORDER BY I.ID_ITEM_NOTA");
}

// The voucher's row survives a missing supplier, company parameter or currency index, since these
// are left joins; their columns are then NULL. The id of the layout to print comes from the
// company's withholding parameters, not from the voucher.
QString SqlComprovanteRetencao()
{
    return QStringLiteral(
        "SELECT C.NUMERO_COMPROVANTE, C.DATA_PAGAMENTO_FATURA, TRUNC(C.DATA_CRIACAO) DATA_COMPROVANTE,"
        "       C.VALOR_TRANSACAO, C.IVA_INCLUIDO, C.VALOR_TOTAL, C.RETENCAO_5, C.RETENCAO_10, C.TOTAL_RETIDO,"
        "       TRELM.EXTENSO_ESPANHOL(C.TOTAL_RETIDO, C.CODIGO_INDICE) TOTAL_RETIDO_EXTENSO,"
        "       F.RAZAO_SOCIAL, F.CGC, P.ID_LAYOUT_COMPROVANTE_RETENCAO, P.RETENCAO_ALIQUOTA_5,"
        "       P.RETENCAO_ALIQUOTA_10, I.CIFRA,"
        "       TRELM_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(C.ID_RELACIONAMENTO_RETENCAO_IVA) NUMERO_TITULOS"
        "  FROM TRELM_FIS.COMPROVANTE_RETENCAO_IVA C"
        "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR"
        "  LEFT JOIN TRELM_FIS.PARAMETRO_RETENCAO_IVA P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
        "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = C.CODIGO_INDICE"
        " WHERE C.ID_RELACIONAMENTO_RETENCAO_IVA = :ID_RELACIONAMENTO_RETENCAO_IVA");
}

// ---- the editor -------------------------------------------------------------------------

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(dataset::Query& layouts, QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_LayoutNotaFiscalDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Layout Nota Fiscal"));
    auto* corpo = new QVBoxLayout(Corpo);
    auto* form = new QFormLayout();
    corpo->addLayout(form);
    // The code is shown but not typed: the list draws it from a sequence when a row is inserted,
    // so the field is read-only and skipped by the keyboard.
    DBEditCodigo = new QLineEdit(Corpo);
    DBEditCodigo->setObjectName(QStringLiteral("DBEditCodigo"));
    DBEditCodigo->setReadOnly(true);
    DBEditCodigo->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Código"), DBEditCodigo);
    DBEditDescricao = new QLineEdit(Corpo);
    DBEditDescricao->setObjectName(QStringLiteral("DBEditDescricao"));
    DBEditDescricao->setMaxLength(40);
    form->addRow(QStringLiteral("Descrição"), DBEditDescricao);
    gbLayout = new QGroupBox(QStringLiteral("Layout"), Corpo);
    auto* gl = new QHBoxLayout(gbLayout);
    B_AbrirArquivo = new QPushButton(QStringLiteral("A&brir Arquivo"), gbLayout);
    B_AbrirArquivo->setObjectName(QStringLiteral("B_AbrirArquivo"));
    // In a Qt dialog an auto-default button can be pressed by Enter, which would open the designer
    // while the description is being typed.
    B_AbrirArquivo->setAutoDefault(false);
    gl->addWidget(B_AbrirArquivo);
    gl->addStretch(1);
    corpo->addWidget(gbLayout);
    corpo->addStretch(1);
    resize(420, 200);

    // Both fields are bound to the list's own query, so edits here change the list's current row
    // and are saved by the list's SQL.
    ui::FieldBinding::numericEdit(DBEditCodigo, &layouts, QStringLiteral("ID_LAYOUT_NOTA_FISCAL"));
    ui::FieldBinding::lineEdit(DBEditDescricao, &layouts, QStringLiteral("DESCRICAO"));
    // Kept in upper case as it is typed.
    connect(DBEditDescricao, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end and emits no textEdited, so the position is restored
        // and the signal sent by hand for its other listeners. Typing "a" after "LAY" gives
        // "LAYa", which becomes "LAYA"; the repeated signal finds the text already in upper case
        // and the recursion ends.
        if (t != t.toUpper()) {
            const int pos = DBEditDescricao->cursorPosition();
            DBEditDescricao->setText(t.toUpper());
            DBEditDescricao->setCursorPosition(pos);
            emit DBEditDescricao->textEdited(DBEditDescricao->text());
        }
    });
    FirstTabField = DBEditDescricao;

    // Without a registered database the queries get a null session, so that the form can still be
    // built.
    db::Session* sessao = Database1Registrado() ? &Database1() : nullptr;
    ppQ_Reports = new dataset::Query(sessao, this);
    ppQ_Reports->setObjectName(QStringLiteral("ppQ_Reports"));
    // The template is looked up by description, not by id; the description thus serves as the
    // report's name.
    ppQ_Reports->setSql(QStringLiteral("SELECT * FROM TRELM_FIS.LAYOUT_NOTA_FISCAL L\nWHERE L.DESCRICAO = :NOME"));
    dataset::UpdateSql upd;
    // Writes only LAYOUT, while the list's update writes only DESCRICAO, so saving one does not
    // overwrite the other. The row is found by the id it had when read.
    upd.modifySql = {QStringLiteral("UPDATE TRELM_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = :LAYOUT"
                                    " WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL")};
    // This query only modifies existing rows, so the insert and delete statements are mere SQL
    // comments.
    upd.insertSql = {QStringLiteral("/* rows are created by the list */")};
    upd.deleteSql = {QStringLiteral("/* rows are deleted by the list */")};
    ppQ_Reports->setUpdateSql(upd);
    Q_NotaFiscal = new dataset::Query(sessao, this);
    Q_NotaFiscal->setObjectName(QStringLiteral("Q_NotaFiscal"));
    Q_ItemNota = new dataset::Query(sessao, this);
    Q_ItemNota->setObjectName(QStringLiteral("Q_ItemNota"));
    Q_Imprime_Comprovante_Retencao = new dataset::Query(sessao, this);
    Q_Imprime_Comprovante_Retencao->setObjectName(QStringLiteral("Q_Imprime_Comprovante_Retencao"));
    // This statement is set once; the texts of the other two are set on each load by
    // AtualizaQuerysReport.
    Q_Imprime_Comprovante_Retencao->setSql(SqlComprovanteRetencao());

    connect(B_AbrirArquivo, &QPushButton::clicked, this, ui::guarded([this] { B_AbrirArquivoClick(); }));
}

// Drops the pipelines while the queries they were built from, children of this form, still exist.
TF_LayoutNotaFiscalDetalhe::~TF_LayoutNotaFiscalDetalhe() { DestroiFonteDados(); }

namespace {
// The matrix printer the invoice forms are printed on; a machine without it prints on its default.
const char* const kImpressoraLayout = "Epson LX-300";
} // namespace

// Replaces the current report with a blank one and frees the old one, so no pointer or reference
// to the earlier model may be kept across this call.
void TF_LayoutNotaFiscalDetalhe::NewReport()
{
    CurrentReport = std::make_unique<report::ModeloRelatorio>();
    CurrentReport->impressora = QString::fromLatin1(kImpressoraLayout);
}

void TF_LayoutNotaFiscalDetalhe::DestroiFonteDados() { Pipelines.clear(); }

// Appends to Pipelines without clearing it, so DestroiFonteDados has to run first or each source
// would be listed twice. The ids are bound as NULL, and the queries are left closed for LoadReport
// to open.
void TF_LayoutNotaFiscalDetalhe::AtualizaQuerysReport()
{
    Q_NotaFiscal->close();
    Q_NotaFiscal->setSql(SqlNotaFiscalLayout());
    Q_NotaFiscal->setParam(QStringLiteral("ID_NOTA_FISCAL"), QVariant(), db::FieldType::Float);
    Q_ItemNota->close();
    Q_ItemNota->setSql(SqlItemNotaLayout());
    Q_ItemNota->setParam(QStringLiteral("ID_NOTA_FISCAL"), QVariant(), db::FieldType::Float);
    Q_Imprime_Comprovante_Retencao->setParam(QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA"), QVariant(),
                                             db::FieldType::Float);
    const dataset::Query* fontes[] = {Q_NotaFiscal, Q_ItemNota, Q_Imprime_Comprovante_Retencao};
    // Pairs each query with the name at the same index; a fourth source needs an entry in both
    // arrays and a higher bound here.
    for (int i = 0; i < 3; ++i)
        Pipelines.emplace_back(QString::fromLatin1(kNomesPipelines[i]), std::make_unique<report::QueryData>(*fontes[i]));
}

// Gives the designer the field names by source. It is meaningful only after LoadReport, which
// opens the queries.
QHash<QString, QStringList> TF_LayoutNotaFiscalDetalhe::CamposPipelines() const
{
    QHash<QString, QStringList> campos;
    for (const auto& [nome, dados] : Pipelines)
        campos.insert(nome, dados->fields());
    return campos;
}

// Prepares everything the designer needs for the list's current row. The blank report comes first
// because it is what remains when the row has no template yet; the sources are rebuilt next, and
// the stored template is loaded over the blank one last.
void TF_LayoutNotaFiscalDetalhe::LoadReport()
{
    NewReport();
    DestroiFonteDados();
    AtualizaQuerysReport();
    // The fields of the pipelines: the statements opened on no invoice.
    for (dataset::Query* q : {Q_NotaFiscal, Q_ItemNota, Q_Imprime_Comprovante_Retencao}) {
        // An SQL comparison with NULL is true for no row, so these open empty but still describe
        // their columns, which is all the designer needs.
        q->close();
        q->open();
    }
    const QString descricao = MainTable->fieldByName(QStringLiteral("DESCRICAO")).asString();
    ppQ_Reports->close();
    ppQ_Reports->setParam(QStringLiteral("NOME"), descricao, db::FieldType::String);
    ppQ_Reports->open();
    // A new layout has a NULL template, because the list's insert does not fill LAYOUT; the blank
    // report from NewReport is then kept.
    if (!ppQ_Reports->isEmpty() && !ppQ_Reports->fieldByName(QStringLiteral("LAYOUT")).isNull())
        *CurrentReport = report::carregaModelo(ppQ_Reports->fieldByName(QStringLiteral("LAYOUT")).asString());
    // Set after the load, since the assignment above replaces the whole model, its name and
    // printer included. The name must equal the description for SalvaReport to find the row.
    CurrentReport->nome = descricao;
    CurrentReport->impressora = QString::fromLatin1(kImpressoraLayout);
}

// Writes CurrentReport, not the designer's own model, so callers copy the designer's model into it
// beforehand.
void TF_LayoutNotaFiscalDetalhe::SalvaReport()
{
    // A model without a name takes the current row's description, as the search below needs it.
    if (CurrentReport->nome.isEmpty())
        CurrentReport->nome = MainTable->fieldByName(QStringLiteral("DESCRICAO")).asString();
    ppQ_Reports->close();
    ppQ_Reports->setParam(QStringLiteral("NOME"), CurrentReport->nome, db::FieldType::String);
    ppQ_Reports->open();
    // No layout has this name, so there is nothing to update; the designer's transaction is left
    // for DesignReport to end.
    if (ppQ_Reports->isEmpty())
        return;
    ppQ_Reports->edit();
    // The whole model goes into one text column, in the form that carregaModelo reads back.
    ppQ_Reports->fieldByName(QStringLiteral("LAYOUT")).setValue(report::salvaModelo(*CurrentReport));
    ppQ_Reports->post();
    ppQ_Reports->applyUpdates();
    ppQ_Reports->commitUpdates();
    // Called last, so that the commit includes the template just written.
    ppQ_ReportsAfterPost();
}

// Makes a save from the designer permanent. The reset tells DesignReport that the transaction has
// already ended, so it does not commit it a second time; without a designer transaction there is
// nothing to do.
void TF_LayoutNotaFiscalDetalhe::ppQ_ReportsAfterPost()
{
    if (!TransacaoDesigner)
        return;
    TransacaoDesigner->commit();
    TransacaoDesigner.reset();
}

// Decides whether the designer may close: true lets it go, false keeps it open. An unmodified
// report closes without a question.
bool TF_LayoutNotaFiscalDetalhe::DesignerClose(report::DesignerRelatorio& designer)
{
    if (!designer.modificado())
        return true;
    *CurrentReport = designer.modelo();
    if (CurrentReport->nome.isEmpty())
        CurrentReport->nome = MainTable->fieldByName(QStringLiteral("DESCRICAO")).asString();
    // No and Yes both close the designer. After No the edited model stays in CurrentReport only
    // until the next LoadReport, which starts again from the stored template.
    const ui::ModalResult r = ui::messageBox(QStringLiteral("Deseja salvar as alterações?"), QString(),
                                             ui::Icon::Question, ui::Yes | ui::No | ui::Cancel);
    // Cancel returns to the designer with the changes still in it.
    if (r == ui::mrCancel)
        return false;
    if (r == ui::mrYes)
        SalvaReport();
    return true;
}

// Runs the designer modally on a copy of the flow load, edit, save. The load comes first because
// the designer's constructor takes both the model and the field names it produces.
void TF_LayoutNotaFiscalDetalhe::DesignReport()
{
    LoadReport();
    report::DesignerRelatorio designer(*CurrentReport, CamposPipelines(), this);
    RB_Designer = &designer;
    designer.setWindowState(Qt::WindowMaximized);
    // The designer's model is copied before saving because SalvaReport reads CurrentReport.
    designer.aoSalvar = [this](report::DesignerRelatorio& d) {
        *CurrentReport = d.modelo();
        SalvaReport();
    };
    // Hands the closing decision to DesignerClose, whose false answer is the only one that holds
    // the window open.
    designer.aoFechar = [this](report::DesignerRelatorio& d) { return DesignerClose(d); };
    // Started after the template is loaded and before the window appears, so that a save made from
    // either callback falls inside it.
    TransacaoDesigner = std::make_unique<db::TransactionScope>(Database1());
    // Ends the scope on every way out, an exception from the designer included, so that the member
    // does not keep a transaction alive after this method. It holds a reference, and resetting a
    // pointer that a save has already emptied does nothing.
    struct Encerra {
        std::unique_ptr<db::TransactionScope>& t;
        ~Encerra() { t.reset(); }
    } encerra{TransacaoDesigner};
    ui::showModal(designer);
    // Still open when nothing was saved.
    if (TransacaoDesigner)
        TransacaoDesigner->commit();
}

// Opens the designer for the current layout, after making sure that the database has its row.
void TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick()
{
    // The template is read and written through a query of its own that searches the table by
    // description, so a row still being typed must be stored first. ExecutaOnExit comes before
    // Grava to let pending field exits take effect, and edit() puts the row back into editing
    // afterwards.
    if (MainTable->state() == dataset::State::Insert || MainTable->state() == dataset::State::Edit) {
        ExecutaOnExit();
        Grava();
        MainTable->edit();
    }
    // A description of spaces alone counts as empty, since it could not serve as the template's
    // name.
    if (MainTable->fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed().isEmpty()) {
        ui::error(QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!"));
        return;
    }
    DesignReport();
}

// ---- the list ---------------------------------------------------------------------------

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(QWidget* parent)
    : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_LayoutNotaFiscal"));
    setWindowTitle(QStringLiteral("Layout Nota Fiscal"));
    resize(520, 380);
    // L.* brings the LAYOUT column along too, although the list shows just the code and
    // description and its statements never write the template.
    MainTable->setSql(QStringLiteral("SELECT L.*\n  FROM TRELM_FIS.LAYOUT_NOTA_FISCAL L\n/* Clausula WHERE */\n"
                                     "/* Clausula ORDER BY */ ORDER BY L.ID_LAYOUT_NOTA_FISCAL"));
    dataset::UpdateSql upd;
    // LAYOUT is left out, so a new row starts without a template and the designer opens blank.
    upd.insertSql = {QStringLiteral("INSERT INTO TRELM_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO)"
                                    " VALUES (:ID_LAYOUT_NOTA_FISCAL, :DESCRICAO)")};
    // Renaming a layout also changes the name by which its template is found; the template itself
    // stays in the same row and is untouched.
    upd.modifySql = {QStringLiteral("UPDATE TRELM_FIS.LAYOUT_NOTA_FISCAL SET DESCRICAO = :DESCRICAO"
                                    " WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL")};
    upd.deleteSql = {QStringLiteral("DELETE FROM TRELM_FIS.LAYOUT_NOTA_FISCAL"
                                    " WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL")};
    // Edits are held in the query until they are applied, and the statements below are what
    // carries them to the table.
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateSql(upd);
    // The id is drawn as soon as the row is inserted, before it is saved, so the editor can show
    // it at once. Cancelling the insert leaves a gap in the numbering.
    MainTable->afterInsert = [](dataset::Query& q) {
        q.fieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))
            .setValue(ProximoSequencial("TRELM_FIS.SQ_LAYOUT_NOTA_FISCAL"));
    };
    auto* modelo = new ui::GridModel(MainTable, this);
    modelo->addColumn({QStringLiteral("ID_LAYOUT_NOTA_FISCAL"), QStringLiteral("Código"), ui::GridColumn::Text, true, 80});
    modelo->addColumn({QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), ui::GridColumn::Text, true, 320});
    cxGrid1 = new ui::DataGrid(modelo, Corpo);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto* l = new QVBoxLayout(Corpo);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(cxGrid1);
    Grid = cxGrid1;
    B_Localiza->hide();
    B_Print->hide();
    // Double-clicking does the same as the edit button. The guard is there because exceptions must
    // not pass through Qt's event loop.
    connect(cxGrid1->view(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { ui::guard([this] { B_AlteraClick(); }); });
    // Created once MainTable has its SQL, because the editor binds its fields to that query. The
    // form is both owned by the unique_ptr and a Qt child; the member is destroyed before the base
    // class deletes its children, and a deleted child leaves its parent's list, so it is freed
    // once.
    F_LayoutNotaFiscalDetalhe = std::make_unique<TF_LayoutNotaFiscalDetalhe>(*MainTable, this);
}

TF_LayoutNotaFiscal::~TF_LayoutNotaFiscal() = default;

// Closes and reopens the query so that each showing reads the table again.
void TF_LayoutNotaFiscal::FormShow()
{
    TF_EntryGrid5::FormShow();
    MainTable->close();
    MainTable->open();
}

// The editor is kept for the life of the list and reused for new, changed and deleted rows.
void TF_LayoutNotaFiscal::B_NovoClick() { F_LayoutNotaFiscalDetalhe->NovoRegistro(*MainTable); }

void TF_LayoutNotaFiscal::B_AlteraClick()
{
    // With an empty list there is no current row to edit, so the click does nothing.
    if (!MainTable->isEmpty())
        F_LayoutNotaFiscalDetalhe->AlteraRegistro(*MainTable);
}

void TF_LayoutNotaFiscal::B_ExcluiClick()
{
    // Deletion goes through the editor form as well, and needs a current row just as editing does.
    if (!MainTable->isEmpty())
        F_LayoutNotaFiscalDetalhe->ExcluiRegistro(*MainTable, true, ui::mrNone);
}

// Registers a paper size by name in the shared instance, so the entry is not tied to this window.
void TF_LayoutNotaFiscal::SetCustomForm(const QString& FormName, int ax, int ay)
{
    report::FormulariosPapel::instancia().registraFormulario(FormName, ax, ay);
}

// Makes a named form the default in the same shared instance, which affects whatever else takes
// its default paper from there.
void TF_LayoutNotaFiscal::SetFormToPrinter(const QString& FormName)
{
    report::FormulariosPapel::instancia().defineFormularioPadrao(FormName);
}

} // namespace trelm::edoc
