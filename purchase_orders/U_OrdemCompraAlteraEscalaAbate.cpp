/*
 * Shows the slaughter batches of one day, company and production line in a grid, moves the current
 * batch earlier or later, and inserts or deletes batches for the order held in contexto_. FormShow
 * fixes the line and date from that context and then runs B_LocalizaClick, the central step: it
 * reloads the list and the totals with the same three parameters, then sets the buttons through
 * AtivaBotoes and verificaExportacao. Insert and delete end in that same search, while a move just
 * reopens the list on the same batch. The current row of MainTable is the shared state that the
 * button handlers act on.
 */
#include "purchase_orders/U_OrdemCompraAlteraEscalaAbate.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Turns a UTF-8 literal into a QString, so the accented captions and messages in this source come
// out right.
QString u(const char* s) { return QString::fromUtf8(s); }

// The allocated head count of a batch over the items received for its order, by species kind.
QString alocados(const char* condicao)
{
    // The subquery refers to the outer alias L, so it works just inside a query that names
    // LOTE_ABATE as L. The condition is added after the WHERE, inside the closing bracket, so it
    // has to begin with " AND" or be empty. SUM over no rows gives null, which NVL turns into 0.
    return QStringLiteral("(SELECT NVL(SUM(LC.QUANTIDADE), 0) FROM TRELM_PEC.LOTE_ABATE_CURRAL LC"
                          " JOIN TRELM_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO"
                          " JOIN TRELM_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO"
                          " LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO"
                          " WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND R.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO") +
           QLatin1String(condicao) + QStringLiteral(")");
}

// Builds the list query from correlated subqueries, one per species kind. The field names it
// yields are the contract with the grid columns, the footer and the handlers, and its parameters
// are those set by defineParametros.
QStringList SqlEscala()
{
    // NVL matters here: in SQL a null DESCRICAO makes NOT IN unknown, and a male species without a
    // description would drop out of the count. An item without a species has a null SEXO, so it
    // enters none of the four kinds and shows up just in the unfiltered count.
    const QString boi = alocados(" AND E.SEXO = 'M' AND NVL(E.DESCRICAO, ' ') NOT IN ('TOURO', 'OVINOS')");
    const QString vaca = alocados(" AND E.SEXO = 'F'");
    const QString touro = alocados(" AND E.SEXO = 'M' AND E.DESCRICAO = 'TOURO'");
    const QString ovinos = alocados(" AND E.SEXO = 'M' AND E.DESCRICAO = 'OVINOS'");
    const QString todos = alocados("");
    // The expected quantity is the allocated head count, or the quantity ordered while nothing is
    // allocated. NULLIF turns an allocation of 0 into null so that NVL moves on to the order's
    // items: with 0 allocated and items of 40 and 25 the result is 65; with 30 allocated it is 30.
    const QString previsto = QStringLiteral("NVL(NULLIF(") + todos +
                             QStringLiteral(", 0), (SELECT NVL(SUM(IO.QUANTIDADE), 0) FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO IO"
                                            " WHERE IO.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO))");
    // The outer level adds window sums with an empty OVER (), which repeat the total on each row,
    // so a total can be read from whichever row is current. The rancher's name comes from the
    // batch first, then the adviser if the order has no owner, then the order's own names, and
    // last the owner. A line parameter of 0 lifts the line filter, but a null one matches no row.
    return {
        "SELECT /*PRG# 3359*/ X.*, SUM(X.QUANTIDADE_TOURO) OVER () QUANTIDADE_TOURO_TOTAL,",
        "       SUM(X.QUANTIDADE_OVINOS) OVER () QUANTIDADE_OVINOS_TOTAL, SUM(X.QUANTIDADE_BOI) OVER () QUANTIDADE_BOI_TOTAL,",
        "       SUM(X.QUANTIDADE_VACA) OVER () QUANTIDADE_VACA_TOTAL,",
        "       SUM(X.QUANTIDADE_BOI + X.QUANTIDADE_VACA + X.QUANTIDADE_TOURO) OVER () QUANTIDADE_TOTAL,",
        "       SUM(X.QUANTIDADE_PREVISTA) OVER () QUANTIDADE_PREVISTA_TOTAL",
        "  FROM (SELECT L.SEQUENCIA, L.NUMERO_LOTE,",
        "               SUBSTR(TRELM_PEC.PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE), 1, 40) CURRAL, L.ID_ORDEM_COMPRA_GADO,",
        "               SUBSTR(NVL(NVL(SUBSTR(TRELM_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 1, 200),",
        "                              CASE WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN EA.NOME END),",
        "                          NVL(NVL(SUBSTR(TRELM_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO), 1, 200),",
        "                                  CASE WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN EA.NOME END), EP.NOME)), 1, 200) PECUARISTA,",
        "               NVL(SUBSTR(O.OBSERVACAO_RECEBIMENTO, 1, 250),",
        "                   SUBSTR(TRELM_PEC.PKG_LOTE_ABATE.OBSERVACAO_CURRAIS(L.ID_LOTE_ABATE), 1, 70)) OBSERVACAO_RECEBIMENTO,",
        "               SUBSTR(TRELM_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO, NULL, L.ID_LOTE_ABATE), 1, 200) ESPECIE,",
        "               " + previsto + " QUANTIDADE_PREVISTA,",
        "               " + todos + " QUANTIDADE,",
        "               L.DATA, L.ID_LOTE_ABATE, L.SITUACAO_LOTE, L.DATA_INICIO, L.DATA_FIM, SUBSTR(L.OBSERVACOES, 1, 200) OBSERVACOES,",
        "               L.RASTREADO, DECODE(L.RASTREADO, 0, 'Não', 1, 'Sim') LOTE_RASTREAO,",
        "               NVL(NVL(TRELM_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE),",
        "                       TRELM_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL(O.ID_ORDEM_COMPRA_GADO)), PR.DESCRICAO) PROCEDENCIA,",
        "               PR.DESCRICAO PROPRIEDADE_RURAL,",
        "               " + touro + " QUANTIDADE_TOURO, " + ovinos + " QUANTIDADE_OVINOS,",
        "               " + boi + " QUANTIDADE_BOI, " + vaca + " QUANTIDADE_VACA",
        "          FROM TRELM_PEC.LOTE_ABATE L",
        "          JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO",
        "          LEFT JOIN TRELM_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR",
        "          LEFT JOIN TRELM_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO",
        "          LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL",
        "         WHERE TRUNC(L.DATA) = TRUNC(:DATA_ABATE) AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "           AND (O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO OR :ID_LINHA_PRODUCAO = 0)) X",
        " ORDER BY X.SEQUENCIA, X.NUMERO_LOTE"};
}

// Head counts for the footer, under the same day, company and line filter as the list.
QStringList SqlTotal()
{
    // BOIS adds up males of whatever description, unlike QUANTIDADE_BOI in the list, which leaves
    // out TOURO and OVINOS. With 10 oxen, 2 bulls and 8 cows allocated, BOIS is 12, VACAS 8 and
    // TOTAL 20. The left joins keep heads without a species, which count in TOTAL alone, so TOTAL
    // can exceed BOIS plus VACAS.
    return {"SELECT /*PRG# 3359*/ NVL(SUM(CASE WHEN E.SEXO = 'M' THEN LC.QUANTIDADE END), 0) BOIS,",
            "       NVL(SUM(CASE WHEN E.SEXO = 'F' THEN LC.QUANTIDADE END), 0) VACAS, NVL(SUM(LC.QUANTIDADE), 0) TOTAL",
            "  FROM TRELM_PEC.LOTE_ABATE_CURRAL LC",
            "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = LC.ID_LOTE_ABATE",
            "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO",
            "  LEFT JOIN TRELM_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO",
            "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO",
            " WHERE TRUNC(L.DATA) = TRUNC(:DATA_ABATE) AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND (O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO OR :ID_LINHA_PRODUCAO = 0)"};
}

// Runs the look-ups made outside the dataset queries. An exception from execute passes to the
// caller: verificaExportacao and B_NovoClick handle it themselves, AtivaBotoes and B_ExcluiClick
// let it go on.
db::Result roda(const QString& sql, const db::Params& p)
{
    return Database1().execute(sql, p, QStringLiteral("/*PRG# 3359*/"));
}

} // namespace

// Builds the controls and gives the queries their SQL, but opens none of them. The derived
// constructor opens Q_Empresa and Q_Parametros, and the list and totals wait until FormShow has
// set their parameters.
TCF_AlteraEscalaAbate::TCF_AlteraEscalaAbate(QWidget* parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_OrdemCompraAlteraEscalaAbate"));
    setWindowTitle(u("Altera Escala de Abate"));
    auto* layout = new QVBoxLayout(Corpo);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u("Linha de Produção"), Corpo));
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    topo->addWidget(DBLookupComboBox1, 1);
    topo->addWidget(new QLabel(u("Data Abate"), Corpo));
    edtData = NovoCampoData(Corpo, QStringLiteral("edtData"));
    topo->addWidget(edtData);
    SpeedButton3 = new QToolButton(Corpo);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("▲"));
    SpeedButton3->setToolTip(u("Adianta Ordem de Abate do Lote Selecinado"));
    SpeedButton1 = new QToolButton(Corpo);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("▼"));
    SpeedButton1->setToolTip(u("Retarda a Sequência de Abate do Lote Selecionado"));
    topo->addWidget(SpeedButton3);
    topo->addWidget(SpeedButton1);
    layout->addLayout(topo);

    // The field names must match the column aliases of SqlEscala. The columns are read-only: the
    // sequence changes through the arrow buttons, not by typing in the grid.
    Modelo = new ui::GridModel(MainTable, this);
    Modelo->addColumn({.fieldName = "SEQUENCIA", .title = u("Sequência"), .readOnly = true, .width = 70});
    Modelo->addColumn({.fieldName = "NUMERO_LOTE", .title = u("Lote"), .readOnly = true, .width = 50});
    Modelo->addColumn({.fieldName = "CURRAL", .title = u("Curral"), .readOnly = true, .width = 80});
    Modelo->addColumn({.fieldName = "ID_ORDEM_COMPRA_GADO", .title = u("O. Compra"), .readOnly = true, .width = 70});
    Modelo->addColumn({.fieldName = "PECUARISTA", .title = u("Pecuarista"), .readOnly = true, .width = 180});
    Modelo->addColumn({.fieldName = "OBSERVACAO_RECEBIMENTO", .title = u("Observação"), .readOnly = true, .width = 180});
    Modelo->addColumn({.fieldName = "ESPECIE", .title = u("Espécie"), .readOnly = true, .width = 120});
    Modelo->addColumn({.fieldName = "QUANTIDADE_PREVISTA", .title = u("Qtd. Prevista"), .readOnly = true, .width = 80});
    Modelo->addColumn({.fieldName = "QUANTIDADE", .title = u("Quantidade"), .readOnly = true, .width = 80,
                       .displayFormat = QStringLiteral("##,###,##0")});
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Hands the grid to the base form through its Grid member, in addition to the form's own
    // DBGrid1.
    Grid = DBGrid1;
    LigaCliqueTitulo(DBGrid1);
    layout->addWidget(DBGrid1, 1);
    auto* rodape = new QHBoxLayout;
    // Takes the label pointer by reference because it fills the member itself. The labels start at
    // "0" and are written later by B_LocalizaClick.
    const auto total = [&](QLabel*& l, const char* nome, const char* rotulo) {
        rodape->addWidget(new QLabel(u(rotulo), Corpo));
        l = new QLabel(QStringLiteral("0"), Corpo);
        l->setObjectName(QLatin1String(nome));
        rodape->addWidget(l);
    };
    total(lblBois, "lblBois", "Bois");
    total(lblVacas, "lblVacas", "Vacas");
    total(lblTotal, "lblTotal", "Total de Gado");
    total(lblPrevisto, "lblPrevisto", "Total Previsto");
    rodape->addStretch(1);
    layout->addLayout(rodape);

    // Active lines of the companies the user may work with. The current company sorts first, and
    // the constructor of the derived form relies on this when it takes the company of the first
    // row for the parameters.
    Q_Empresa = new dataset::Query(&Database1(), this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSql(QStringList{
        "SELECT /*PRG# 3359*/ L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO FROM TRELM_PCP.LINHA_PRODUCAO L",
        " WHERE L.ATIVA = 1 AND L.TIPO_PROCESSO = 'M' AND TRELM.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1",
        " ORDER BY CASE WHEN L.CODIGO_EMPRESA = TRELM.PKG_TRELM.GET_EMPRESA THEN 0 ELSE 1 END, L.DESCRICAO"});
    Q_Parametros = new dataset::Query(&Database1(), this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setSql(QStringList{"SELECT /*PRG# 3359*/ P.* FROM TRELM_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    Q_Total = new dataset::Query(&Database1(), this);
    Q_Total->setObjectName(QStringLiteral("Q_Total"));
    Q_Total->setSql(SqlTotal());
    MainTable->setSql(SqlEscala());
    // The list is a join with computed columns, so the statements that write it are given by hand.
    // An insert stores four columns; other fields set on a new row, such as PECUARISTA, stay in
    // the dataset. The delete finds its row by the OLD_ value of the key. There is no update
    // statement, since the order of batches is changed by the database procedures called in move.
    MainTable->setUpdateSql({.insertSql = {QStringLiteral("INSERT INTO TRELM_PEC.LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, DATA,"
                                                         " ID_ORDEM_COMPRA_GADO) VALUES (:ID_LOTE_ABATE, :SEQUENCIA, :DATA,"
                                                         " :ID_ORDEM_COMPRA_GADO)")},
                             .deleteSql = {QStringLiteral("DELETE FROM TRELM_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE")}});
    resize(1000, 560);
}

TF_OrdemCompraAlteraEscalaAbate::TF_OrdemCompraAlteraEscalaAbate(const ContextoEscala& contexto, QWidget* parent)
    : TCF_AlteraEscalaAbate(parent), contexto_(contexto)
{
    connect(SpeedButton3, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton3Click(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(); }));
    connect(DBLookupComboBox1, &QComboBox::activated, this, ui::guarded([this] { B_LocalizaClick(); }));
    // dateChanged also fires when code sets the date, so the visibility test keeps the set-up
    // before the form is shown from starting a search. The combo needs no such test, because
    // activated is emitted on a user's choice and not by setCurrentIndex.
    connect(edtData, &QDateEdit::dateChanged, this, ui::guarded([this] {
                if (isVisible())
                    B_LocalizaClick();
            }));
    // The lines of the permitted companies, the current company's first; its parameters.
    Q_Empresa->open();
    // With no permitted line the parameter is null, the equality in the query matches nothing and
    // Q_Parametros opens empty. AtivaBotoes allows for that case.
    Q_Parametros->setParam(QStringLiteral("CODIGO_EMPRESA"),
                           Q_Empresa->isEmpty() ? QVariant() : Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(),
                           db::FieldType::Integer);
    Q_Parametros->open();
}

// Invalid when the combo has no selection.
QVariant TF_OrdemCompraAlteraEscalaAbate::linhaSelecionada() const { return DBLookupComboBox1->currentData(); }

// The company comes from the selected line, not from the session, because the lines listed can
// belong to several companies.
QVariant TF_OrdemCompraAlteraEscalaAbate::codigoEmpresa() const
{
    // The look-up uses locate, so it moves the current row of Q_Empresa although the method is
    // const. Code that reads Q_Empresa by its current row must not count on the position staying
    // put after this call.
    return Q_Empresa->locate(QStringLiteral("ID_LINHA_PRODUCAO"), linhaSelecionada())
               ? Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()
               : QVariant();
}

// Puts the context's date in the field: the batch's date when there is one, otherwise the
// slaughter date.
void TF_OrdemCompraAlteraEscalaAbate::defineData()
{
    // Blocks dateChanged, which would otherwise start a search of its own once the form is
    // visible, as when B_ExcluiClick calls this.
    const QSignalBlocker bloqueio(edtData);
    DefineDataDoCampo(edtData, contexto_.dataLote.isValid() ? contexto_.dataLote : contexto_.dataAbate);
}

// The order of steps matters: the combo and the date feed defineParametros, and the parameters
// must be in place before the base opens the list.
void TF_OrdemCompraAlteraEscalaAbate::FormShow()
{
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (int i = 0; i < Q_Empresa->recordCount(); ++i)
        DBLookupComboBox1->addItem(Q_Empresa->valueAt(i, QStringLiteral("DESCRICAO")).toString(),
                                   Q_Empresa->valueAt(i, QStringLiteral("ID_LINHA_PRODUCAO")));
    // findData returns -1 when the order's line is not among the active, permitted ones. The combo
    // is then left without a selection and linhaSelecionada() is invalid.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(contexto_.linhaOrdem));
    defineData();
    // The form works on the line and date of its context, so the user sees both but cannot change
    // them.
    DBLookupComboBox1->setEnabled(false);
    edtData->setEnabled(false);
    defineParametros(*MainTable);
    // The base opens the list and applies the user's rights; then the search proper.
    TCF_AlteraEscalaAbate::FormShow();
    B_LocalizaClick();
}

// Shared by the list and the totals, so that both cover the same batches. It does not reopen the
// query: the caller closes it before and opens it after.
void TF_OrdemCompraAlteraEscalaAbate::defineParametros(dataset::Query& q) const
{
    // An invalid QTime next to a valid date gives midnight in Qt, and the SQL truncates both
    // sides, so batches stored with a time of day still match.
    q.setParam(QStringLiteral("DATA_ABATE"), QDateTime(DataDoCampo(edtData), QTime()), db::FieldType::DateTime);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa(), db::FieldType::Integer);
    q.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), linhaSelecionada(), db::FieldType::Integer);
}

// The full refresh: list, totals, labels and then button states. It does not keep the current
// batch, for which move uses Reposiciona_Registro.
void TF_OrdemCompraAlteraEscalaAbate::B_LocalizaClick()
{
    for (dataset::Query* q : {MainTable, Q_Total}) {
        q->close();
        defineParametros(*q);
        q->open();
    }
    // An aggregate without GROUP BY returns one row even when no batch matches, and NVL makes its
    // values 0, so the three labels need no test for empty.
    lblBois->setText(Q_Total->fieldByName(QStringLiteral("BOIS")).asString());
    lblVacas->setText(Q_Total->fieldByName(QStringLiteral("VACAS")).asString());
    lblTotal->setText(Q_Total->fieldByName(QStringLiteral("TOTAL")).asString());
    // This total repeats on the rows of the list, so an empty list has no row to read it from and
    // "0" is shown instead.
    lblPrevisto->setText(MainTable->isEmpty() ? QStringLiteral("0")
                                              : MainTable->fieldByName(QStringLiteral("QUANTIDADE_PREVISTA_TOTAL")).asString());
    AtivaBotoes();
    // Has to come after AtivaBotoes, because an exported schedule must have the last word and
    // switch the arrows off.
    verificaExportacao();
}

// Sets the two arrow buttons. They need a non-empty list and, when FECHAMENTO_ESCALA_ABATE is 1,
// no carcass weighed yet for that day and company. With any other value weighings do not matter
// and the count is not run.
void TF_OrdemCompraAlteraEscalaAbate::AtivaBotoes()
{
    bool ativa = MainTable->isActive() && !MainTable->isEmpty();
    if (ativa && Q_Parametros->isActive() && !Q_Parametros->isEmpty() &&
        Q_Parametros->fieldByName(QStringLiteral("FECHAMENTO_ESCALA_ABATE")).asInteger() == 1) {
        db::Params p;
        p.set(QStringLiteral("DATA_ABATE"), QDateTime(DataDoCampo(edtData), QTime()), db::FieldType::DateTime);
        p.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa(), db::FieldType::Integer);
        // There is no line filter here: one carcass weighed on another line of the same company
        // and day also locks the order of batches.
        const db::Result r = roda(QStringLiteral("SELECT /*PRG# 3359*/ COUNT(*) FROM TRELM_PEC.CARCACA_PESAGEM C"
                                                 " JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE"
                                                 " JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
                                                 " WHERE TRUNC(L.DATA) = TRUNC(:DATA_ABATE) AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                  p);
        ativa = r.value(0, 0).toInt() == 0;
    }
    SpeedButton3->setEnabled(ativa);
    SpeedButton1->setEnabled(ativa);
}

// Locks the schedule once it has been exported: new, change, delete and both arrows are disabled
// when the history has a row for the day and company.
void TF_OrdemCompraAlteraEscalaAbate::verificaExportacao()
{
    try {
        // Looks for the schema before querying its table. Where it is not found, the method
        // returns and the states set by AtivaBotoes stand.
        const db::Result inac = roda(QStringLiteral("SELECT /*PRG# 3359*/ COUNT(*) FROM ALL_USERS WHERE USERNAME = 'INAC'"), {});
        if (inac.value(0, 0).toInt() == 0)
            return;
        db::Params p;
        p.set(QStringLiteral("DATA_ABATE"), QDateTime(DataDoCampo(edtData), QTime()), db::FieldType::DateTime);
        p.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa(), db::FieldType::Integer);
        const db::Result h = roda(QStringLiteral("SELECT /*PRG# 3359*/ COUNT(*) FROM INAC.HISTORICO_EXPORTACAO_ESCALA"
                                                 " WHERE TRUNC(DATA_ABATE) = TRUNC(:DATA_ABATE) AND CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                  p);
        const bool exportada = h.value(0, 0).toInt() > 0;
        for (QToolButton* b : {B_Novo, B_Exclui})
            b->setEnabled(!exportada);
        for (QAction* a : {Novo1, Altera1, Exclui1})
            a->setEnabled(!exportada);
        if (exportada) {
            SpeedButton3->setEnabled(false);
            SpeedButton1->setEnabled(false);
        } else {
            // Not exported does not mean free to move: the empty-list and weighing rules still
            // decide about the arrows.
            AtivaBotoes();
        }
    } catch (const std::exception&) {
        // The history lives in an optional schema: a failing look-up changes nothing.
    }
}

// Moves the current batch by one of two package procedures, then reloads the list to show the new
// sequence. An exception from the call skips the reload and leaves the list as it was.
void TF_OrdemCompraAlteraEscalaAbate::move(const char* procedimento)
{
    if (MainTable->isEmpty())
        return;
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), MainTable->fieldByName(QStringLiteral("ID_LOTE_ABATE")).value(), db::FieldType::Float);
    p.set(QStringLiteral("DATA"), QDateTime(DataDoCampo(edtData), QTime()), db::FieldType::DateTime);
    p.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa(), db::FieldType::Float);
    // Takes the line from the context's linhaLista, not from the combo as the searches do.
    p.set(QStringLiteral("ID_LINHA_PRODUCAO"), contexto_.linhaLista, db::FieldType::Float);
    // A procedure name cannot be a bind variable, so it is joined into the text; the two callers
    // pass fixed literals. The block commits by itself in the database, which is why no
    // TransactionScope is opened here, and calling it within a wider transaction would commit that
    // too.
    Database1().execute(QStringLiteral("BEGIN\n  TRELM_PEC.PKG_LOTE_ABATE.") + QLatin1String(procedimento) +
                            QStringLiteral("(:ID_LOTE_ABATE, :DATA, :CODIGO_EMPRESA, :ID_LINHA_PRODUCAO);\n  COMMIT;\nEND;"),
                        p);
    Reposiciona_Registro();
}

void TF_OrdemCompraAlteraEscalaAbate::SpeedButton3Click() { move("ADIANTA_ABATE"); }
void TF_OrdemCompraAlteraEscalaAbate::SpeedButton1Click() { move("RETARDA_ABATE"); }

// Reopens the list with the parameters of the last search. The footer labels and button states are
// not refreshed.
void TF_OrdemCompraAlteraEscalaAbate::Reposiciona_Registro()
{
    // The key must be read before close, since the current row is gone afterwards; without the
    // locate below, repeated clicks on an arrow would not follow the same batch.
    const QVariant lote = MainTable->fieldByName(QStringLiteral("ID_LOTE_ABATE")).value();
    MainTable->close();
    MainTable->open();
    MainTable->locate(QStringLiteral("ID_LOTE_ABATE"), lote);
}

// Adds a batch for the context's order at the end of the day's sequence. Pens are not allocated
// here, so the new batch shows the ordered quantity as expected until they are.
void TF_OrdemCompraAlteraEscalaAbate::B_NovoClick()
{
    // The callback is optional. When it is set it runs before the row is appended, and a false
    // result cancels the insert with nothing written by this method.
    if (contexto_.lancarLoteAbatePreco && !contexto_.lancarLoteAbatePreco(contexto_.ordem.toDouble()))
        return;
    const QDateTime data(DataDoCampo(edtData), QTime());
    double sequencia = 1;
    try {
        db::Params p;
        p.set(QStringLiteral("DATA_ABATE"), data, db::FieldType::DateTime);
        p.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa(), db::FieldType::Integer);
        p.set(QStringLiteral("ID_LINHA_PRODUCAO"), linhaSelecionada(), db::FieldType::Integer);
        // Next position within the day, company and line: with a highest sequence of 7 the new
        // batch gets 8, and with no batch MAX is null, NVL makes it 0 and the result is 1.
        const db::Result r = roda(QStringLiteral("SELECT /*PRG# 3359*/ NVL(MAX(L.SEQUENCIA), 0) + 1 FROM TRELM_PEC.LOTE_ABATE L"
                                                 " JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
                                                 " WHERE TRUNC(L.DATA) = TRUNC(:DATA_ABATE) AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                                                 " AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
                                  p);
        sequencia = r.value(0, 0).toDouble();
    } catch (const std::exception&) {
        sequencia = 1; // a failing look-up counts as no batch yet
    }
    dataset::Query& q = *MainTable;
    q.append();
    // The key is drawn here because the insert statement sends it as a value.
    q.fieldByName(QStringLiteral("ID_LOTE_ABATE")).setValue(ProximoSequencial("TRELM_PEC.SQ_LOTE_ABATE"));
    q.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(contexto_.ordem);
    // For display in the appended row; the search at the end replaces it with the name worked out
    // by SqlEscala.
    q.fieldByName(QStringLiteral("PECUARISTA")).setValue(contexto_.pecuarista);
    q.fieldByName(QStringLiteral("DATA")).setValue(data);
    q.fieldByName(QStringLiteral("SEQUENCIA")).setValue(sequencia);
    q.fieldByName(QStringLiteral("RASTREADO")).setValue(0);
    {
        // commit is reached after both post and applyUpdates have returned; an exception in either
        // skips it, along with the refresh below.
        db::TransactionScope tx(Database1());
        q.post();
        q.applyUpdates();
        tx.commit();
    }
    AtivaBotoes();
    B_LocalizaClick();
}

// Deletes the current batch, provided no pen is allocated to it.
void TF_OrdemCompraAlteraEscalaAbate::B_ExcluiClick()
{
    dataset::Query& q = *MainTable;
    if (q.isEmpty())
        return;
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), q.fieldByName(QStringLiteral("ID_LOTE_ABATE")).value(), db::FieldType::Integer);
    // Asks the database rather than the grid's QUANTIDADE, which dates from the last search and
    // counts just items received for the batch's own order. An allocation row blocks the delete
    // even if its quantity is 0.
    if (roda(QStringLiteral("SELECT /*PRG# 3359*/ COUNT(*) FROM TRELM_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"), p)
            .value(0, 0)
            .toInt() > 0) {
        ui::messageBox(u("O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais"), u("Atenção"),
                       ui::Icon::Warning, ui::Ok);
        return;
    }
    {
        // remove takes the row out of the dataset and applyUpdates sends the delete statement, so
        // both belong before the commit.
        db::TransactionScope tx(Database1());
        q.remove();
        q.applyUpdates();
        tx.commit();
    }
    AtivaBotoes();
    B_LocalizaClick();
    // Optional callback, run after the commit and the form's own refresh, so whatever it reads
    // already lacks the deleted batch.
    if (contexto_.reabreLotes)
        contexto_.reabreLotes();
    // Restores the context's date after the callback. Signals are blocked there, so this starts no
    // further search.
    defineData();
}

} // namespace trelm
