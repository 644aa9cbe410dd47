// What a manual note points to: the note it complements ("Nota Referenciada"), the fiscal
// coupon it replaces ("Cupom Fiscal Referenciado") and the list of referenced documents.
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/ConsultasItensNotaAvulsa.h"
#include "sales_invoices/ListasNota.h"
#include "sales_invoices/SaidaCampo.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Null, empty and blanks-only values all count as not filled in. A numeric 0 does not, because its
// text is "0", so code that treats zero as missing has to test for it separately.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

QPushButton* botaoPesquisa(QWidget* pai, const char* nome)
{
    auto* b = new QPushButton(QStringLiteral("..."), pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Without this, pressing Enter in a dialog could trigger the search button instead of the
    // dialog's own default action.
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    // Clicking the button leaves the focus where it was, so the click by itself does not run a
    // field's exit check. The click handlers move the focus themselves where they need it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A digit typed in the coupon number.
class DigitoCupom : public QObject {
public:
    // The field is the parent of the filter and deletes it with itself, so the caller can create
    // it with new and keep no pointer.
    DigitoCupom(QWidget* campo, std::function<void()> acao)
        : QObject(campo)
        , acao_(std::move(acao))
    {
        campo->installEventFilter(this);
    }
    // Runs the action before the field handles the key, and returns false so that the digit still
    // reaches the field. Only a key press whose text is one digit counts: deleting or pasting does
    // not run the action.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(e)->text();
            if (t.size() == 1 && t.at(0).isDigit())
                ui::guarded(acao_)();
        }
        return false;
    }

private:
    std::function<void()> acao_;
};

} // namespace

// Builds the documents tab in the order its parts need: the query, the grid model over it, then
// the buttons that the grid is laid out with. The query stays closed here; abreDocumentos gives it
// the note and opens it.
void TF_Nota_Avulsa_Detalhe::criaDocumentos()
{
    Q_NotaSaidaDocumentos = new dataset::Query(&Database1(), this);
    Q_NotaSaidaDocumentos->setObjectName(QStringLiteral("Q_NotaSaidaDocumentos"));
    Q_NotaSaidaDocumentos->setSql(sales_invoices::SqlDocumentosNota());
    ModeloDocumentos = new ui::GridModel(Q_NotaSaidaDocumentos, this);
    const char* const colunas[][2] = {{"MODELO", "Modelo"}, {"TIPO_DOCUMENTO", "Tipo"}, {"ESPECIE", "Espécie"}, {"SERIE", "Série"},
                                      {"NUMERO_DOCUMENTO", "Documento"}, {"CATEGORIA", "Categoria"}, {"DATA_EMISSAO", "Emissão"},
                                      {"VALOR_TOTAL", "Valor "}, {"CHAVE_ACESSO", "Chave de Acesso"}};
    // Field names are plain Latin-1, while the titles carry accents and go through UTF-8.
    // Comparing with a string_view compares the characters and not the two pointers, so only
    // CHAVE_ACESSO gets 320 and the other columns get 80.
    for (const auto& c : colunas)
        ModeloDocumentos->addColumn({.fieldName = QString::fromLatin1(c[0]), .title = QString::fromUtf8(c[1]), .readOnly = true,
                                     .width = c[0] == std::string_view("CHAVE_ACESSO") ? 320 : 80});
    ModeloDocumentos->setReadOnly(true);
    B_AdicionaDocumento = sales_invoices::BotaoLista(tsDocumentos, "B_AdicionaDocumento", QStringLiteral("A&diciona"), QString());
    B_ExcluiDocumento = sales_invoices::BotaoLista(tsDocumentos, "B_ExcluiDocumento", QStringLiteral("E&xclui"), QString());
    DBGridDocumentos = sales_invoices::GradeComBotoes(tsDocumentos, ModeloDocumentos, "DBGridDocumentos", {B_AdicionaDocumento, B_ExcluiDocumento});
    // The format is set after each opening, when the query's fields can be looked up. The null
    // test lets the list open even if the column is not in the result.
    Q_NotaSaidaDocumentos->afterOpen = [](dataset::Query& q) {
        if (auto* f = q.findField(QStringLiteral("VALOR_TOTAL")))
            f->displayFormat = QStringLiteral("##,###,##0.00");
    };
    connect(B_AdicionaDocumento, &QPushButton::clicked, this, ui::guarded([this] { B_AdicionaDocumentoClick(); }));
    connect(B_ExcluiDocumento, &QPushButton::clicked, this, ui::guarded([this] { B_ExcluiDocumentoClick(); }));
}

// Adds the search buttons to panels built earlier and ties keys and exit checks to their fields.
// The panels and fields must already exist, and both panels must have a QHBoxLayout, since the
// static_cast does not check it.
void TF_Nota_Avulsa_Detalhe::conectaReferencias()
{
    B_Nota_Referencia = botaoPesquisa(pnlNotaReferenciada, "B_Nota_Referencia");
    auto* lr = static_cast<QHBoxLayout*>(pnlNotaReferenciada->layout());
    // Position of the field plus one puts the button directly after it: a field at index 2 gets
    // its button at index 3.
    lr->insertWidget(lr->indexOf(DBEdtNotaRef) + 1, B_Nota_Referencia);
    btnPesquisaCupom = botaoPesquisa(pnlCupomFiscal, "btnPesquisaCupom");
    auto* lc = static_cast<QHBoxLayout*>(pnlCupomFiscal->layout());
    lc->insertWidget(lc->indexOf(DBEdit25) + 1, btnPesquisaCupom);
    connect(B_Nota_Referencia, &QPushButton::clicked, this, ui::guarded([this] { B_Nota_ReferenciaClick(); }));
    connect(b_pdv, &QPushButton::clicked, this, ui::guarded([this] { b_pdvClick(); }));
    connect(btnPesquisaCupom, &QPushButton::clicked, this, ui::guarded([this] { btnPesquisaCupomClick(); }));
    // The condition handed over differs by field: the note number needs edit mode and an enabled
    // button, the PDV only a visible button, and the coupon has no condition because its click
    // handler checks the PDV and the date itself.
    sales_invoices::TeclaF3(DBEdtNotaRef, B_Nota_Referencia, [this] { return editando() && B_Nota_Referencia->isEnabled(); });
    sales_invoices::TeclaF3(DBEdit26, b_pdv, [this] { return b_pdv->isVisible(); });
    sales_invoices::TeclaF3(DBEdit25, btnPesquisaCupom, [] { return true; });
    sales_invoices::DefineSaidaCampo(*this, DBEdtNotaRef, [this] { DBEdtNotaRefExit(); });
    sales_invoices::DefineSaidaCampo(*this, DBEdit26, [this] { DBEdit26Exit(); });
    sales_invoices::DefineSaidaCampo(*this, DBEdit25, [this] { DBEdit25Exit(); });
    // A newly typed number no longer belongs to the note linked before, so the link is dropped at
    // the first digit. DBEdit25Exit then sends 0 as the note id and searches by the number; with
    // the old id left in place it would search with both.
    new DigitoCupom(DBEdit25, [this] {
        if (editando())
            define("ID_NOTA_FISCAL_REFERENCIA", QVariant());
    });
}

// ---- referenced note ----

bool TF_Nota_Avulsa_Detalhe::preencheReferencia(const QVariant& idNotaFiscal, bool comCupom)
{
    // Copies the note with this id into the reference fields. When no row comes back it returns
    // false before touching anything, so a failed search neither changes the note nor puts it in
    // edit mode.
    db::Params p;
    p.set(QStringLiteral("ID_NOTA_FISCAL"), idNotaFiscal, db::FieldType::Float);
    const db::Result n = sessao().execute(sales_invoices::SqlNotaPorIdNfe(), p);
    if (n.rowCount() == 0)
        return false;
    // The search can be used while the note is only being viewed, so edit mode is entered before
    // the first field is written.
    if (!editando())
        browse_.Q_Nota_Saida->edit();
    // Values are read by position: species, series, number, id, issue date. DBEdtNotaRefExit reads
    // SqlNotaPorNumero in the same order, so a change to the columns of either query has to be
    // matched here or there.
    define("ESPECIE_REFERENCIADA", n.value(0, 0));
    define("SERIE_REFERENCIADA", n.value(0, 1));
    define("NUMERO_NOTA_REFERENCIADA", n.value(0, 2));
    define("ID_NOTA_FISCAL_REFERENCIA", n.value(0, 3));
    define("DATA_EMISSAO_REFERENCIADA", n.value(0, 4));
    // A coupon picked from the search window also needs its number in the coupon field.
    // DBEdit25Exit passes false because the user has already typed that number.
    if (comCupom)
        define("NUMERO_CUPOM_FISCAL", n.value(0, 2));
    return true;
}

// Searches the notes of the client's CNPJ, narrowed by series if one is filled in, and hands the
// chosen id to preencheReferencia.
void TF_Nota_Avulsa_Detalhe::B_Nota_ReferenciaClick()
{
    foca(QStringLiteral("DBEdtNotaRef"));
    TF_PesquisaGlobal2& pesquisa = F_PesquisaGlobal2();
    const QSize tamanho = pesquisa.size();
    // The search window outlives this call and other searches use it too. The guard gives back its
    // size on every way out, including the early return and an exception.
    const auto restaura = qScopeGuard([&pesquisa, tamanho] { pesquisa.resize(tamanho); });
    db::Params pc;
    pc.set(QStringLiteral("CODIGO_CLIENTE"), valor("CODIGO_CLIENTE"), db::FieldType::Float);
    const db::Result cnpj = sessao().execute(sales_invoices::SqlCnpjCliente(), pc);
    // Slot 0 is emptied before the CNPJ goes in, so that a value from an earlier search does not
    // remain beside it. A client without a result row puts in an empty text.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, cnpj.rowCount() ? cnpj.value(0, 0).toString() : QString());
    const bool comSerie = !vazio(valor("SERIE_REFERENCIADA"));
    db::Params ps;
    // The parameter is set under the same flag that builds the SQL, so text and parameters agree
    // on whether a series is used.
    if (comSerie)
        ps.set(QStringLiteral("SERIE_REFERENCIADA"), valor("SERIE_REFERENCIADA").toString(), db::FieldType::String);
    pesquisa.resize(693, 513);
    const QVariant id = pesquisa.Open(sales_invoices::SqlPesquisaNotaReferenciada(comSerie), 8, 3, 2, pgWordSearch, ps);
    // A null id means that nothing was chosen, and the note stays as it was.
    if (id.isNull())
        return;
    if (!preencheReferencia(id, false)) {
        ui::error(QStringLiteral("Erro ao buscar dados da nota"));
        foca(QStringLiteral("DBEdtNotaRef"));
    }
}

// Checks a reference typed by hand and completes it from the stored note. Number, species and
// series are tested in that order, because the lookup needs all three.
void TF_Nota_Avulsa_Detalhe::DBEdtNotaRefExit()
{
    if (!editando())
        return;
    // Emptying the number removes the reference: the id and date found for it go too, while
    // species and series stay for the next number.
    if (vazio(valor("NUMERO_NOTA_REFERENCIADA"))) {
        define("ID_NOTA_FISCAL_REFERENCIA", QVariant());
        define("DATA_EMISSAO_REFERENCIADA", QVariant());
        return;
    }
    if (vazio(valor("ESPECIE_REFERENCIADA"))) {
        ui::information(QString::fromUtf8("A espécie da nota de referência deve ser informada."));
        foca(QStringLiteral("edtEspecieRef"));
        // No return follows, so the code below relies on silentAbort leaving the method. The same
        // holds for the series check.
        platform::silentAbort();
    }
    if (vazio(valor("SERIE_REFERENCIADA"))) {
        ui::information(QString::fromUtf8("A série da nota de referência deve ser informada."));
        foca(QStringLiteral("edtSerieRef"));
        platform::silentAbort();
    }
    // The query takes the series as a number. " 001 " is trimmed and becomes 1, while "U" does not
    // convert; then no query runs, the result stays empty and the note is reported as not found.
    bool serieNumerica = false;
    const double serie = valor("SERIE_REFERENCIADA").toString().trimmed().toDouble(&serieNumerica);
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), valor("CODIGO_EMPRESA"), db::FieldType::Float);
    p.set(QStringLiteral("NOTA_SAIDA"), valor("NUMERO_NOTA_REFERENCIADA"), db::FieldType::Float);
    p.set(QStringLiteral("ESPECIE"), valor("ESPECIE_REFERENCIADA").toString(), db::FieldType::String);
    p.set(QStringLiteral("SERIE"), serieNumerica ? QVariant(serie) : QVariant(), db::FieldType::Float);
    const db::Result n = serieNumerica ? sessao().execute(sales_invoices::SqlNotaPorNumero(), p) : db::Result();
    if (n.rowCount() == 0) {
        ui::information(QString::fromUtf8("Nota de Referência não encontrada!"));
        foca(QStringLiteral("DBEdtNotaRef"));
        return;
    }
    // The typed values are replaced by those of the stored note, so species, series and number
    // match the id saved with them.
    define("ESPECIE_REFERENCIADA", n.value(0, 0));
    define("SERIE_REFERENCIADA", n.value(0, 1));
    define("NUMERO_NOTA_REFERENCIADA", n.value(0, 2));
    define("ID_NOTA_FISCAL_REFERENCIA", n.value(0, 3));
    define("DATA_EMISSAO_REFERENCIADA", n.value(0, 4));
}

// ---- referenced documents ----

void TF_Nota_Avulsa_Detalhe::abreDocumentos()
{
    // Closes before setting the parameter and opening again, so the list is read afresh for the
    // current note. Adding and deleting both end here to show their result.
    Q_NotaSaidaDocumentos->close();
    Q_NotaSaidaDocumentos->setParam(QStringLiteral("sequencial_nota_saida"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    Q_NotaSaidaDocumentos->open();
}

void TF_Nota_Avulsa_Detalhe::B_AdicionaDocumentoClick()
{
    if (!B_AdicionaDocumento->isEnabled())
        return;
    // The note is saved first because the dialog attaches documents to its SEQUENCIAL_NOTA_SAIDA,
    // which is read right after this.
    gravaNotaSeEditando();
    TF_Nota_Avulsa_Detalhe_Documentos_Referenciados dialogo(this);
    dialogo.vSeqeuncialNotaSaida = valor("SEQUENCIAL_NOTA_SAIDA").toDouble();
    dialogo.codigoCliente = valor("CODIGO_CLIENTE");
    ui::showModal(dialogo);
    abreDocumentos();
}

void TF_Nota_Avulsa_Detalhe::B_ExcluiDocumentoClick()
{
    if (!B_ExcluiDocumento->isEnabled())
        return;
    gravaNotaSeEditando();
    // The empty list is tested before the question, so the user is not asked to confirm when there
    // is no record to delete.
    if (Q_NotaSaidaDocumentos->isEmpty() || !ui::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    db::Params p;
    p.set(QStringLiteral("id_nota_saida_documentos"), Q_NotaSaidaDocumentos->fieldByName(QStringLiteral("ID_NOTA_SAIDA_DOCUMENTOS")).value(),
          db::FieldType::Float);
    sessao().execute(sales_invoices::SqlExcluiDocumentoNota(), p);
    abreDocumentos();
}

// ---- fiscal coupon ----

void TF_Nota_Avulsa_Detalhe::b_pdvClick()
{
    // Picks a PDV among those of the note's company. The chosen code is then passed through
    // DBEdit26Exit, so a picked code is checked and completed just like a typed one.
    foca(QStringLiteral("DBEdit26"));
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), valor("CODIGO_EMPRESA"), db::FieldType::Float);
    const QVariant codigo = F_PesquisaGlobal2().Open(sales_invoices::SqlPesquisaPdv(), 1, 2, 1, pgWordSearch, p);
    if (codigo.isNull())
        return;
    if (!editando())
        browse_.Q_Nota_Saida->edit();
    define("CODIGO_PDV", codigo);
    DBEdit26Exit();
}

// Turns the PDV code into SEQUENCIAL_PDV and NOME_PDV. The coupon searches filter by the
// sequential and not by the code, so this has to run before them.
void TF_Nota_Avulsa_Detalhe::DBEdit26Exit()
{
    if (vazio(valor("CODIGO_PDV"))) {
        if (editando()) {
            define("SEQUENCIAL_PDV", QVariant());
            define("NOME_PDV", QVariant());
        }
        return;
    }
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), valor("CODIGO_EMPRESA"), db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_PDV"), valor("CODIGO_PDV"), db::FieldType::Float);
    const db::Result r = sessao().execute(sales_invoices::SqlPdv(), p);
    // Both outcomes below write fields, so edit mode is needed whether or not the PDV was found.
    if (!editando())
        browse_.Q_Nota_Saida->edit();
    // The old sequential and name are cleared before the abort; otherwise a coupon search could
    // still run with the previous PDV. The abort also keeps the code below from reading a row that
    // is not there.
    if (r.rowCount() == 0) {
        define("SEQUENCIAL_PDV", QVariant());
        define("NOME_PDV", QVariant());
        ui::warning(QString::fromUtf8("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"));
        foca(QStringLiteral("DBEdit26"));
        platform::silentAbort();
    }
    define("SEQUENCIAL_PDV", r.value(0, 0));
    define("NOME_PDV", r.value(0, 1));
}

// Runs the same SqlCupons that the search window opens, with the PDV and date taken from the note.
// DBEdit25Exit reads the note id from column index 5 of its rows.
db::Result TF_Nota_Avulsa_Detalhe::cupons(const QVariant& numero, const QVariant& idNota)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_PDV"), valor("SEQUENCIAL_PDV"), db::FieldType::Float);
    p.set(QStringLiteral("DATA"), valor("DATA_EMISSAO_CUPOM_FISCAL"), db::FieldType::DateTime);
    p.set(QStringLiteral("NUMERO"), numero, db::FieldType::Float);
    p.set(QStringLiteral("ID_NOTA"), idNota, db::FieldType::Float);
    return sessao().execute(sales_invoices::SqlCupons(), p);
}

void TF_Nota_Avulsa_Detalhe::btnPesquisaCupomClick()
{
    foca(QStringLiteral("DBEdit25"));
    // DBEdit25Exit returns at once on an empty text, so emptying the field keeps the old number
    // from being looked up while the search is in use.
    DBEdit25->clear();
    const QString equipamento = DBEdit26->text().trimmed();
    if (equipamento.isEmpty() || equipamento == QLatin1String("0")) {
        ui::information(QStringLiteral("Informe o PDV para realizar a pesquisa dos cupons!"), windowTitle());
        return;
    }
    // This text is a date mask with nothing typed: two blanks, two blanks and four blanks between
    // the slashes. It must match character for character, blanks included.
    if (dataCupomFiscal() == QLatin1String("  /  /    ")) {
        ui::information(QString::fromUtf8("Informe a data de emissão realizar a pesquisa dos cupons!"), windowTitle());
        return;
    }
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_PDV"), valor("SEQUENCIAL_PDV"), db::FieldType::Float);
    p.set(QStringLiteral("DATA"), valor("DATA_EMISSAO_CUPOM_FISCAL"), db::FieldType::DateTime);
    // No coupon is known yet, so number and note id both go as 0 and the PDV and date are what the
    // search is given.
    p.set(QStringLiteral("NUMERO"), 0, db::FieldType::Float);
    p.set(QStringLiteral("ID_NOTA"), 0, db::FieldType::Float);
    const QVariant id = F_PesquisaGlobal2().Open(sales_invoices::SqlCupons(), 6, 3, 2, pgWordSearch, p);
    if (!id.isNull())
        preencheReferencia(id, true);
}

// Looks up a typed coupon number and acts on the row count: one row fills the reference, several
// open the search, none asks for another number. An empty number or "0" is left alone.
void TF_Nota_Avulsa_Detalhe::DBEdit25Exit()
{
    const QString numero = DBEdit25->text().trimmed();
    if (!editando() || numero.isEmpty() || numero == QLatin1String("0"))
        return;
    const QString equipamento = DBEdit26->text().trimmed();
    if (equipamento.isEmpty() || equipamento == QLatin1String("0")) {
        ui::information(QStringLiteral("Informe o PDV para realizar a pesquisa do cupom!"));
        return;
    }
    if (dataCupomFiscal() == QLatin1String("  /  /    ")) {
        ui::information(QString::fromUtf8("Informe a data de emissão realizar a pesquisa do cupom!"));
        return;
    }
    // The parameter gets 0 instead of null when no note is linked, the same value the search
    // window sends. After a digit is typed the link is null, so 0 goes out; after a pick the
    // stored id does.
    const QVariant idNota = vazio(valor("ID_NOTA_FISCAL_REFERENCIA")) ? QVariant(0) : valor("ID_NOTA_FISCAL_REFERENCIA");
    const db::Result r = cupons(valor("NUMERO_CUPOM_FISCAL"), idNota);
    if (r.rowCount() == 1) {
        preencheReferencia(r.value(0, 5), false);
    } else if (r.rowCount() > 1) {
        ui::information(QStringLiteral("Foram encontrados %1 Cupons Fiscais com o número informado!").arg(r.rowCount()));
        // With, say, 3 rows for one number the code cannot tell which is meant, so the number is
        // dropped and the search window is opened for the user to choose.
        define("NUMERO_CUPOM_FISCAL", QVariant());
        btnPesquisaCupom->click();
    } else {
        ui::information(QString::fromUtf8("Não foi encontrado o Cupom Fiscal informado, clique no botão para realizar a pesquisa!"));
        define("NUMERO_CUPOM_FISCAL", QVariant());
        foca(QStringLiteral("DBEdit25"));
    }
}

} // namespace trelm
