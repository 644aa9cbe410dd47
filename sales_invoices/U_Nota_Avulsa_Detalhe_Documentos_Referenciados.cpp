/*
 * Lets the user attach other fiscal documents to a manual note, either by ticking rows of a
 * filtered search or by typing the access key of a third party's document. The type buttons switch
 * between these two modes, and the filter fields feed the search parameters. Ticks stay in the
 * query's memory until confirmation, which inserts one reference per ticked row, or one for the
 * typed key, in a single transaction. The caller must set the note's key, and may set the client's
 * code, before showing the form.
 */
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ControlesDesenhados.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/ConsultasItensNotaAvulsa.h"
#include "sales_invoices/RegrasItensNotaAvulsa.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(QWidget* parent)
    : TF_Consult_Form(parent)
{
    using payables::desenho::edit;
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe_Documentos_Referenciados"));
    setWindowTitle(QString::fromUtf8("Detalhes da Nota Fiscal de Saída Manual - Documentos Referenciados"));
    resize(900, 520);
    for (QToolButton* b : {b_detalhe, b_imprime, B_Sair})
        if (b)
            b->setVisible(false);
    const QString dica = QStringLiteral("Cerra la pantalla");
    blocaliza = NovoBotao(ToolBar1, QStringLiteral("blocaliza"), QStringLiteral("&Localizar"), dica, [this] { blocalizaClick(); });
    bConfirmar = NovoBotao(ToolBar1, QStringLiteral("bConfirmar"), QStringLiteral("&Confirmar"), dica, [this] { bConfirmarClick(); });
    bCancelar = NovoBotao(ToolBar1, QStringLiteral("bCancelar"), QStringLiteral("C&ancelar"), dica, [this] { close(); });

    Q_Documentos = new dataset::Query(&Database1(), this);
    Q_Documentos->setObjectName(QStringLiteral("Q_Documentos"));
    Q_Documentos->setSql(sales_invoices::SqlDocumentosReferenciaveis());
    // The ticks live only in the list: nothing is written back.
    dataset::UpdateSql nada;
    // An SQL comment stands in for each statement, so the rows can be edited, as ticking requires,
    // without any statement that changes a table.
    nada.modifySql << QStringLiteral("/* nothing */");
    nada.insertSql << QStringLiteral("/* nothing */");
    nada.deleteSql << QStringLiteral("/* nothing */");
    Q_Documentos->setUpdateSql(nada);
    // Ticks are held as cached changes in memory, where bConfirmarClick reads them back.
    Q_Documentos->setCachedUpdates(true);

    auto* l = new QVBoxLayout(Corpo);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo"), Corpo));
    RBNotaEntrada = new QRadioButton(QStringLiteral("Entrada"), Corpo);
    RBNotaEntrada->setObjectName(QStringLiteral("RBNotaEntrada"));
    RBNotaSaida = new QRadioButton(QString::fromUtf8("Saída"), Corpo);
    RBNotaSaida->setObjectName(QStringLiteral("RBNotaSaida"));
    rdbTerceiro = new QRadioButton(QStringLiteral("Terceiro"), Corpo);
    rdbTerceiro->setObjectName(QStringLiteral("rdbTerceiro"));
    auto* grupo = new QButtonGroup(this);
    for (QRadioButton* r : {RBNotaEntrada, RBNotaSaida, rdbTerceiro}) {
        grupo->addButton(r);
        tipo->addWidget(r);
    }
    // Setting the choice by code does not emit clicked, the signal the type buttons are connected
    // to, so building the form starts no search.
    RBNotaSaida->setChecked(true);
    tipo->addStretch(1);
    l->addLayout(tipo);

    pnlFiltro = new QWidget(Corpo);
    pnlFiltro->setObjectName(QStringLiteral("pnlFiltro"));
    auto* ff = new QFormLayout(pnlFiltro);
    EdtCategora = edit(pnlFiltro, "EdtCategora");
    // A 0 in this field stands for all categories; EdtCategoraExit puts it back whenever the field
    // is left blank.
    EdtCategora->setText(QStringLiteral("0"));
    BCategoria = payables::desenho::botao(pnlFiltro, "BCategoria");
    lblCategoria = new QLabel(QStringLiteral("< Todas >"), pnlFiltro);
    lblCategoria->setObjectName(QStringLiteral("lblCategoria"));
    ff->addRow(QStringLiteral("Categoria"), payables::desenho::linha(pnlFiltro, {EdtCategora, BCategoria, lblCategoria}));
    EdtEntidade = edit(pnlFiltro, "EdtEntidade");
    BEntidade = payables::desenho::botao(pnlFiltro, "BEntidade");
    lblEntidade = new QLabel(pnlFiltro);
    lblEntidade->setObjectName(QStringLiteral("lblEntidade"));
    ff->addRow(QStringLiteral("Entidade"), payables::desenho::linha(pnlFiltro, {EdtEntidade, BEntidade, lblEntidade}));
    dtInicial = NovoCampoData(pnlFiltro, QStringLiteral("dtInicial"));
    dtFinal = NovoCampoData(pnlFiltro, QStringLiteral("dtFinal"));
    ff->addRow(QString::fromUtf8("Emissão"), payables::desenho::linha(pnlFiltro, {dtInicial, new QLabel(QStringLiteral("a")), dtFinal}));
    l->addWidget(pnlFiltro);

    pnlChave = new QWidget(Corpo);
    pnlChave->setObjectName(QStringLiteral("pnlChave"));
    auto* fc = new QFormLayout(pnlChave);
    edtChave = edit(pnlChave, "edtChave");
    edtChave->setMaxLength(60);
    fc->addRow(QStringLiteral("Chave Acesso"), edtChave);
    l->addWidget(pnlChave);

    Modelo = new ui::GridModel(Q_Documentos, this);
    // The tick column is the only one that can be edited. Its checked value of 1 is what
    // bConfirmarClick compares with, so the two must change together.
    Modelo->addColumn({.fieldName = QStringLiteral("SELECIONAR"), .title = QStringLiteral(" "), .kind = ui::GridColumn::Check, .width = 30,
                       .checkedValue = 1, .uncheckedValue = 0});
    const char* const colunas[][2] = {{"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"NUMERO_DOCUMENTO", "Documento"},
                                      {"CATEGORIA", "Categoria"}, {"DATA_EMISSAO", "Emissão"}, {"CHAVE_ACESSO", "Chave de Acesso"}};
    for (const auto& c : colunas)
        Modelo->addColumn({.fieldName = QString::fromLatin1(c[0]), .title = QString::fromUtf8(c[1]), .readOnly = true, .width = 90});
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->applyWidths();
    l->addWidget(DBGrid1, 1);

    connect(RBNotaEntrada, &QRadioButton::clicked, this, ui::guarded([this] { RBNotaEntradaClick(); }));
    connect(RBNotaSaida, &QRadioButton::clicked, this, ui::guarded([this] { RBNotaSaidaClick(); }));
    connect(rdbTerceiro, &QRadioButton::clicked, this, ui::guarded([this] { rdbTerceiroClick(); }));
    connect(BCategoria, &QPushButton::clicked, this, ui::guarded([this] { BCategoriaClick(); }));
    connect(BEntidade, &QPushButton::clicked, this, ui::guarded([this] { BEntidadeClick(); }));
    DefineOnExit(EdtCategora, [this](QWidget*) { EdtCategoraExit(); });
    DefineOnExit(EdtEntidade, [this](QWidget*) { EdtEntidadeExit(); });
}

// Prepares the filters for the note's client and the last 30 days, counted from the server's date
// and not the workstation's. On 31 March the range runs from 1 March to 31 March. No search is
// started here; the user does that with the search button or a type button.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::FormShow()
{
    TF_Consult_Form::FormShow();
    const QDate hoje = DataServidor().date();
    dtInicial->setDate(hoje.addDays(-30));
    dtFinal->setDate(hoje);
    // Going through an integer shows a code held as a floating value without decimals. With no
    // client set the field is left blank.
    EdtEntidade->setText(codigoCliente.isNull() ? QString() : QString::number(codigoCliente.toLongLong()));
    // Setting the text from code does not count as leaving the field, so the name look-up is
    // called by hand.
    EdtEntidadeExit();
    alternarModoChave(false);
}

// Swaps the filter panel and grid for the access key panel, or back. Exactly one side is visible
// and enabled at a time, and the disabled side is also out of reach of the keyboard.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::alternarModoChave(bool chave)
{
    pnlChave->setVisible(chave);
    pnlChave->setEnabled(chave);
    pnlFiltro->setVisible(!chave);
    pnlFiltro->setEnabled(!chave);
    DBGrid1->setVisible(!chave);
    DBGrid1->setEnabled(!chave);
}

// Entry and exit notes take their categories from different tables, so a code chosen for one type
// would mean something else for the other. Switching type therefore goes back to all categories.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::limparCategoria()
{
    EdtCategora->setText(QStringLiteral("0"));
    EdtCategoraExit();
}

// The category is cleared before the search, otherwise the code of the previous type would still
// be sent as a filter. The radio button is already checked when clicked arrives, so the search
// reads the new type.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::RBNotaEntradaClick()
{
    alternarModoChave(false);
    limparCategoria();
    blocalizaClick();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::RBNotaSaidaClick()
{
    alternarModoChave(false);
    limparCategoria();
    blocalizaClick();
}

// Only changes the panels; there is nothing to search until the typed key is confirmed.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::rdbTerceiroClick() { alternarModoChave(true); }

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::BCategoriaClick()
{
    // The list has to match the checked type, because EdtCategoraExit looks the chosen code up in
    // that type's table.
    const QString sql = RBNotaEntrada->isChecked() ? sales_invoices::SqlPesquisaCategoriaEntrada() : sales_invoices::SqlPesquisaCategoriaSaida();
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    EdtCategora->setText(escolhido.toString());
    EdtCategoraExit();
}

// Shows the description of the typed category, or the text for all of them when the field is blank
// or 0. A code that is unknown or not a number leaves the label empty and raises no message.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtCategoraExit()
{
    const QString codigo = EdtCategora->text().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        lblCategoria->setText(QStringLiteral("<Todas>"));
        EdtCategora->setText(QStringLiteral("0"));
        return;
    }
    db::Params p;
    bool ok = false;
    p.set(QStringLiteral("CODIGO"), codigo.toDouble(&ok), db::FieldType::Float);
    const QString sql = RBNotaEntrada->isChecked()
                            ? QStringLiteral("SELECT DESCRICAO FROM TRELM_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO")
                            : QStringLiteral("SELECT DESCRICAO FROM TRELM_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CODIGO");
    const db::Result r = ok ? Database1().execute(sql, p) : db::Result();
    lblCategoria->setText(r.rowCount() ? r.value(0, 0).toString() : QString());
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::BEntidadeClick()
{
    const QVariant escolhido = F_PesquisaGlobal5().Open(sales_invoices::SqlPesquisaEntidadeReferencia(), 1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    EdtEntidade->setText(escolhido.toString());
    EdtEntidadeExit();
}

// Shows the entity's name beside its code. Blank text clears the name; an unknown or non-numeric
// code also ends with an empty label and no message.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtEntidadeExit()
{
    const QString codigo = EdtEntidade->text().trimmed();
    if (codigo.isEmpty()) {
        lblEntidade->clear();
        return;
    }
    db::Params p;
    bool ok = false;
    p.set(QStringLiteral("CODIGO"), codigo.toDouble(&ok), db::FieldType::Float);
    const db::Result r = ok ? Database1().execute(QStringLiteral("SELECT NOME FROM TRELM_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO"), p)
                            : db::Result();
    lblEntidade->setText(r.rowCount() ? r.value(0, 0).toString() : QString());
}

// Runs the search with the current filters. Closing the query first drops the previous rows and
// their ticks, so whatever was ticked before a new search has to be ticked again.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::blocalizaClick()
{
    Q_Documentos->close();
    Q_Documentos->setParam(QStringLiteral("codigo_entidade"), EdtEntidade->text().trimmed().toDouble(), db::FieldType::Float);
    Q_Documentos->setParam(QStringLiteral("categoria"), EdtCategora->text().trimmed().toDouble(), db::FieldType::Float);
    // The type goes out as 0 for entry notes, 1 for exit notes and 2 for third-party documents.
    Q_Documentos->setParam(QStringLiteral("tipo_documento"), RBNotaEntrada->isChecked() ? 0 : RBNotaSaida->isChecked() ? 1 : 2,
                           db::FieldType::Float);
    // The range covers whole days. An empty QTime makes the start midnight, and the end is set to
    // 23:59:59, so a document issued at 15:00 on the final day is still found.
    Q_Documentos->setParam(QStringLiteral("data_inicial"), QDateTime(dtInicial->date(), QTime()), db::FieldType::DateTime);
    Q_Documentos->setParam(QStringLiteral("data_final"), QDateTime(dtFinal->date(), QTime(23, 59, 59)), db::FieldType::DateTime);
    Q_Documentos->setParam(QStringLiteral("sequencial_nota_saida"), vSeqeuncialNotaSaida, db::FieldType::Float);
    Q_Documentos->open();
}

// Inserts the references and closes the form only if all went well. In third-party mode the search
// is run again first, so the hidden grid no longer holds ticks made under another type when the
// rows are walked. Each early return leaves the form open with its input intact.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::bConfirmarClick()
{
    // 1.
    if (rdbTerceiro->isChecked())
        blocalizaClick();
    db::Session& s = Database1();
    // Inserts one reference, taking a new key each time. Callers pass either the id of a
    // registered note or an access key, with the other one null. It runs on the same session as
    // the transaction below, which is what lets the inserts be undone together.
    const auto insere = [&s, this](const QVariant& idNota, const QVariant& chave) {
        db::Params p;
        p.set(QStringLiteral("ID"), ProximoSequencial(TrechoSQL::doPrograma(QStringLiteral("trelm_mat.sq_nota_saida_documento"))),
              db::FieldType::Float);
        p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), vSeqeuncialNotaSaida, db::FieldType::Float);
        p.set(QStringLiteral("ID_NOTA_FISCAL_REFERENCIADA"), idNota, db::FieldType::Float);
        p.set(QStringLiteral("CHAVE_ACESSO"), chave, db::FieldType::String);
        s.execute(sales_invoices::SqlInsereDocumentoNota(), p);
    };
    try {
        // 2. All references or none.
        db::TransactionScope transacao(s);
        // Counts both kinds of reference, so the check for an empty selection can be made once at
        // the end.
        int inseridos = 0;
        // 3.
        if (Q_Documentos->isActive())
            for (Q_Documentos->first(); !Q_Documentos->eof(); Q_Documentos->next())
                if (Q_Documentos->fieldByName(QStringLiteral("SELECIONAR")).asInteger() == 1) {
                    // A ticked row is referenced by its id alone; its access key is not copied.
                    insere(Q_Documentos->fieldByName(QStringLiteral("ID_NOTA_FISCAL")).value(), QVariant());
                    ++inseridos;
                }
        // 4.
        if (rdbTerceiro->isChecked()) {
            // An empty text means the key is accepted. On a refusal the return leaves the
            // transaction scope without a commit, so no reference is kept.
            const QString recusa = sales_invoices::RecusaChaveTerceiro(edtChave->text());
            if (!recusa.isEmpty()) {
                ui::warning(recusa);
                return;
            }
            // A third party's document has no note id here, so only the typed key identifies it.
            insere(QVariant(), edtChave->text());
            ++inseridos;
        }
        // 5.
        if (inseridos == 0) {
            ui::warning(QStringLiteral("Selecione ao menos um documento para Confirmar a Inserção de Documentos Referenciados"));
            return;
        }
        // Reached only with at least one insert done and no refusal; every other way out skips it.
        transacao.commit();
    } catch (const std::exception& e) {
        // 6.
        ui::error(QStringLiteral("Problemas ao Inserir Documentos Referenciados\r") + QString::fromUtf8(e.what()));
        // The transaction scope has already been destroyed by the time the handler runs, so the
        // error message does not hold the transaction open while it waits for the user.
        return;
    }
    close();
}

} // namespace trelm
