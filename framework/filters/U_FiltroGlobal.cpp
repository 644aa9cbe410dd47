/*
 * Lets the user compose a condition and a sort order for a window's query by picking fields and
 * operators, and hands back the finished statement. The criterion is a sequence of pieces, each
 * either SQL text or a value, which can be shown, turned into SQL with parameters, or stored as
 * JSON. The caller sets SQL_MAINTABLE, Criterio, CONDICAO_EXTRA and Classificacao and then calls
 * Filtro, which loads the field lists and shows the dialog or works hidden. Both ways end in
 * B_OkClick, which tries the statement on the database before it stores ResultCommand and
 * ParametersValues.
 */
#include "framework/filters/U_FiltroGlobal.h"

#include "framework/filters/CriteriosFiltro.h"
#include "framework/picklists/PesquisaBase.h"
#include "framework/trelm/Database1.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCheckBox>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace trelm {

// Pieces that hold nothing but spaces still count as an empty criterion.
bool TCriterioSelecao::vazio() const { return texto().trimmed().isEmpty(); }

// This is the text for the eye: values appear in their display form. The statement that runs is
// made by sql(), which binds them instead.
QString TCriterioSelecao::texto() const
{
    QString t;
    for (const Trecho& p : trechos)
        t += p.sql.isEmpty() ? p.exibicao : p.sql;
    return t;
}

// Example: the piece " NOME = " followed by the value ANA gives " NOME = :FILTRO1", and ANA is
// added to the parameters under that name.
QString TCriterioSelecao::sql(db::Params& parametros) const
{
    QString t;
    for (const Trecho& p : trechos) {
        if (!p.sql.isEmpty()) {
            t += p.sql;
            continue;
        }
        // The search starts at 1 for each value and takes the first free name. A window parameter
        // already called FILTRO1 is thus not overwritten, and each value just set pushes the next
        // one on.
        int n = 1;
        while (parametros.contains(QStringLiteral("FILTRO%1").arg(n)))
            ++n;
        const QString nome = QStringLiteral("FILTRO%1").arg(n);
        parametros.set(nome, p.valor, p.tipo);
        t += QLatin1Char(':') + nome;
    }
    return t;
}

// An empty criterion is stored as an empty text, not as "[]". Otherwise the result is a compact
// JSON array with one object for each piece, in order, which le reads back.
QString TCriterioSelecao::guarda() const
{
    if (trechos.empty())
        return {};
    QJsonArray lista;
    for (const Trecho& p : trechos) {
        QJsonObject o;
        if (!p.sql.isEmpty()) {
            o[QStringLiteral("sql")] = p.sql;
        } else {
            // The type is stored as the number of the enum value, so renumbering db::FieldType
            // would change the meaning of filters already stored.
            o[QStringLiteral("tipo")] = int(p.tipo);
            o[QStringLiteral("exibicao")] = p.exibicao;
            // JSON has no date type, so a date goes out as ISO text and le uses the stored type to
            // turn it back into a date.
            o[QStringLiteral("valor")] = p.tipo == db::FieldType::DateTime
                                             ? QJsonValue(p.valor.toDateTime().toString(Qt::ISODate))
                                             : QJsonValue::fromVariant(p.valor);
        }
        lista.append(o);
    }
    return QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Compact));
}

// Empty or unreadable text gives a document without an array, and so an empty criterion rather
// than an error.
TCriterioSelecao TCriterioSelecao::le(const QString& guardado)
{
    TCriterioSelecao c;
    for (const QJsonValue& v : QJsonDocument::fromJson(guardado.toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        // The presence of the "sql" key alone tells a text piece from a value; guarda never writes
        // both kinds of key into one object.
        if (o.contains(QStringLiteral("sql"))) {
            c.adicionaSql(o.value(QStringLiteral("sql")).toString());
            continue;
        }
        const auto tipo = db::FieldType(o.value(QStringLiteral("tipo")).toInt());
        const QJsonValue valor = o.value(QStringLiteral("valor"));
        c.adicionaValor(tipo == db::FieldType::DateTime ? QVariant(QDateTime::fromString(valor.toString(), Qt::ISODate))
                                                        : valor.toVariant(),
                        tipo, o.value(QStringLiteral("exibicao")).toString());
    }
    return c;
}

// Splits at commas outside quotation marks: NOME,"DATA desc" gives the items NOME and DATA desc.
// The quotation marks only switch the state and are not copied.
QStringList LeTextoVirgulas(const QString& texto)
{
    QStringList itens;
    QString atual;
    bool aspas = false, temItem = false;
    for (QChar c : texto) {
        if (c == QLatin1Char('"')) {
            aspas = !aspas;
            temItem = true;
        } else if (c == QLatin1Char(',') && !aspas) {
            itens << atual;
            atual.clear();
            temItem = false;
        } else {
            atual += c;
            temItem = true;
        }
    }
    // The last item has no comma after it to close it, so it is added here.
    if (temItem)
        itens << atual;
    // Trimming comes before the removal so that items of only spaces disappear too: "A, ,B" gives
    // A and B.
    for (QString& i : itens)
        i = i.trimmed();
    itens.removeAll(QString());
    return itens;
}

// Quotes only the items that need it, so that LeTextoVirgulas can split the text again: "DATA
// desc" is quoted because of its space, NOME is not.
QString TextoVirgulas(const QStringList& itens)
{
    QStringList partes;
    for (const QString& i : itens)
        partes << (i.contains(QLatin1Char(' ')) || i.contains(QLatin1Char(',')) ? QLatin1Char('"') + i + QLatin1Char('"') : i);
    return partes.join(QLatin1Char(','));
}

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowTitle(QStringLiteral("Filtro"));
    Query1.setObjectName(QStringLiteral("Query1"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1, 1);

    auto* criterio = new QWidget(PageControl1);
    criterio->setObjectName(QStringLiteral("TS_Criterio"));
    auto* grade = new QGridLayout(criterio);
    ListFieldWhere = new QListWidget(criterio);
    ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
    ListFieldWhere->setSortingEnabled(true);
    MemoWhere = new QPlainTextEdit(criterio);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    // The text is only a view of Criterio. If it could be typed into, it would no longer match the
    // pieces from which the statement is built.
    MemoWhere->setReadOnly(true);
    grade->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), criterio), 0, 0);
    grade->addWidget(ListFieldWhere, 1, 0, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("Critério"), criterio), 0, 1);
    grade->addWidget(MemoWhere, 1, 1);
    auto* grupoOperadores = new QGroupBox(QStringLiteral("Operadores"), criterio);
    grupoOperadores->setObjectName(QStringLiteral("GB_Operadores"));
    auto* operadores = new QGridLayout(grupoOperadores);
    auto* limpeza = new QHBoxLayout;
    // A negative row puts the button in the clear and restore line, where the column is ignored;
    // other rows place it in the operators grid. Each button is also kept in botoes_ so that botao
    // can find it.
    auto novo = [&](const QString& texto, std::function<void()> acao, int linha, int coluna) {
        auto* b = new QPushButton(texto, criterio);
        botoes_ << b;
        ui::connectGuarded(b, &QPushButton::clicked, this, std::move(acao));
        if (linha < 0)
            limpeza->addWidget(b);
        else
            operadores->addWidget(b, linha, coluna);
    };
    novo(QStringLiteral("="), [this] { Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")); }, 0, 0);
    novo(QStringLiteral("<>"), [this] { Expressao(QStringLiteral("Diferente de"), QStringLiteral("<>")); }, 0, 1);
    novo(QStringLiteral("<"), [this] { Expressao(QStringLiteral("Menor que"), QStringLiteral("<")); }, 0, 2);
    novo(QStringLiteral(">"), [this] { Expressao(QStringLiteral("Maior que"), QStringLiteral(">")); }, 0, 3);
    novo(QStringLiteral("<="), [this] { Expressao(QStringLiteral("Menor ou igual a"), QStringLiteral("<=")); }, 1, 0);
    novo(QStringLiteral(">="), [this] { Expressao(QStringLiteral("Maior ou igual a"), QStringLiteral(">=")); }, 1, 1);
    // The pieces are joined without separators, so the connectors and parentheses bring their own
    // spaces.
    novo(QStringLiteral("E"), [this] { Operador(QStringLiteral(" AND ")); }, 1, 2);
    novo(QStringLiteral("OU"), [this] { Operador(QStringLiteral(" OR ")); }, 1, 3);
    novo(QStringLiteral("("), [this] { Operador(QStringLiteral(" ( ")); }, 2, 0);
    novo(QStringLiteral(")"), [this] { Operador(QStringLiteral(" ) ")); }, 2, 1);
    novo(QStringLiteral("Iniciado por"), [this] { ExpressaoLike(1); }, 3, 0);
    novo(QStringLiteral("Contendo"), [this] { ExpressaoLike(2); }, 3, 1);
    novo(QStringLiteral("Finalizado por"), [this] { ExpressaoLike(3); }, 3, 2);
    novo(QStringLiteral("Período"), [this] { Periodo(); }, 3, 3);
    // Clearing and restoring the criterion are no operators: they stay beside the group.
    novo(QStringLiteral("&Limpar"), [this] { Limpar(); }, -1, 0);
    novo(QStringLiteral("&Restaurar"), [this] { Restaurar(); }, -1, 1);
    limpeza->addStretch();
    grade->addLayout(limpeza, 2, 1);
    grade->addWidget(grupoOperadores, 3, 1);
    PageControl1->addTab(criterio, QStringLiteral("Critério de Seleção"));

    auto* classificacao = new QWidget(PageControl1);
    classificacao->setObjectName(QStringLiteral("TS_Classificacao"));
    auto* linha = new QHBoxLayout(classificacao);
    ListFieldOrder = new QListWidget(classificacao);
    ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
    ListFieldOrder->setSortingEnabled(true);
    // Unlike the list of available fields, this one must stay unsorted: its order is the order of
    // the columns in the ORDER BY.
    ListFieldOrderSelect = new QListWidget(classificacao);
    ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
    auto* meio = new QVBoxLayout;
    auto* adiciona = new QPushButton(QStringLiteral("&Adiciona >>"), classificacao);
    auto* remove = new QPushButton(QStringLiteral("<< &Remove"), classificacao);
    botoes_ << adiciona << remove;
    CheckDecrescente = new QCheckBox(QStringLiteral("Decrescente"), classificacao);
    meio->addWidget(adiciona);
    meio->addWidget(remove);
    meio->addWidget(CheckDecrescente);
    meio->addStretch();
    auto comTitulo = [&](const QString& titulo, QListWidget* lista) {
        auto* coluna = new QVBoxLayout;
        coluna->addWidget(new QLabel(titulo, classificacao));
        coluna->addWidget(lista);
        linha->addLayout(coluna);
    };
    comTitulo(QStringLiteral("Campos disponíveis"), ListFieldOrder);
    linha->addLayout(meio);
    comTitulo(QStringLiteral("Classificar por"), ListFieldOrderSelect);
    PageControl1->addTab(classificacao, QStringLiteral("Classificação"));
    ui::connectGuarded(adiciona, &QPushButton::clicked, this, [this] { Adiciona(); });
    ui::connectGuarded(remove, &QPushButton::clicked, this, [this] { Remove(); });
    ui::connectGuarded(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { Adiciona(); });
    ui::connectGuarded(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, [this] { Remove(); });

    auto* rodape = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("B_Ok"));
    auto* cancela = new QPushButton(QStringLiteral("&Cancela"), this);
    cancela->setObjectName(QStringLiteral("B_Cancela"));
    rodape->addStretch();
    rodape->addWidget(ok);
    rodape->addWidget(cancela);
    layout->addLayout(rodape);
    // The dialog closes only if the statement passed its trial; otherwise it stays open with the
    // criterion as it was, ready to be corrected.
    ui::connectGuarded(ok, &QPushButton::clicked, this, [this] {
        if (B_OkClick())
            accept();
    });
    ui::connectGuarded(cancela, &QPushButton::clicked, this, [this] { reject(); });
}

// The caption must match exactly, including the "&" of its shortcut, as in "&Limpar". OK and
// Cancela are not in botoes_, so they are not found here.
QPushButton* TF_FiltroGlobal::botao(const QString& texto) const
{
    for (QPushButton* b : botoes_)
        if (b->text() == texto)
            return b;
    return nullptr;
}

// Has to follow each change of Criterio, or the window shows an outdated condition.
void TF_FiltroGlobal::atualizaTexto() { MemoWhere->setPlainText(Criterio.texto()); }

// In a Qt list an item can be current without being selected, so both are checked; an empty text
// means that no field is chosen.
QString TF_FiltroGlobal::campoSelecionado() const
{
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Adds one value piece to destino, typed by the column. Only an invalid date returns false, after
// showing the error and leaving destino untouched. A field that is not found is treated as text.
bool TF_FiltroGlobal::valorDoCampo(const QString& campo, const QString& texto, TCriterioSelecao& destino) const
{
    const dataset::Field* f = MTable ? MTable->findField(campo) : nullptr;
    const db::FieldType tipo = f ? f->type() : db::FieldType::String;
    if (tipo == db::FieldType::DateTime) {
        const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy"));
        if (!data.isValid()) {
            ui::error(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
            return false;
        }
        // The TO_DATE text is only for display. For "5/3/2024" the window shows 05/03/2024 inside
        // it, while the bound value is that date at midnight.
        destino.adicionaValor(QDateTime(data, QTime(0, 0)), db::FieldType::DateTime,
                              QStringLiteral("TO_DATE('") + data.toString(QStringLiteral("dd/MM/yyyy")) +
                                  QStringLiteral("', 'DD-MM-YYYY')"));
        return true;
    }
    if (tipo == db::FieldType::Integer || tipo == db::FieldType::Float) {
        double numero = 0;
        // A text that is not a number goes as typed: the trial of the statement reports it.
        if (LeNumeroComPonto(texto, numero))
            destino.adicionaValor(numero, db::FieldType::Float, texto);
        else
            destino.adicionaValor(texto, db::FieldType::String, texto);
        return true;
    }
    // The quotes are doubled only in the displayed text: D'AGUA is shown as 'D''AGUA' but bound as
    // typed.
    QString exibicao = texto;
    exibicao.replace(QLatin1Char('\''), QLatin1String("''"));
    destino.adicionaValor(texto, db::FieldType::String, QLatin1Char('\'') + exibicao + QLatin1Char('\''));
    return true;
}

void TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador)
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        ui::error(QStringLiteral("Selecione um campo disponível!"));
        return;
    }
    QString valor;
    if (!ui::inputQuery(titulo, campo, valor) || valor.isEmpty())
        return;
    // The condition is built apart and joined to Criterio only when its value was accepted.
    // Otherwise a bad date would leave a column and operator with nothing after them.
    TCriterioSelecao trecho;
    trecho.adicionaSql(QLatin1Char(' ') + NomeEntreAspas(campo) + QLatin1Char(' ') + operador + QLatin1Char(' '));
    if (!valorDoCampo(campo, valor, trecho))
        return;
    Criterio.trechos.insert(Criterio.trechos.end(), trecho.trechos.begin(), trecho.trechos.end());
    atualizaTexto();
}

// The option 1 means begins with, 2 contains and 3 ends with. With no field selected it throws,
// where Expressao shows a message itself.
void TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty())
        throw std::runtime_error("Nenhum campo foi selecionado !");
    static const QString titulos[] = {QStringLiteral("Iniciado por"), QStringLiteral("Contendo"),
                                      QStringLiteral("Finalizado por")};
    QString valor;
    // The clamp keeps the index within the three titles: option 1 reads entry 0 and option 3 entry
    // 2.
    if (!ui::inputQuery(titulos[std::clamp(opcao, 1, 3) - 1], campo, valor) || valor.isEmpty())
        return;
    valor = valor.trimmed();
    const QString padrao = opcao == 1 ? valor + QLatin1Char('%')
                           : opcao == 2 ? QLatin1Char('%') + valor + QLatin1Char('%')
                                        : QLatin1Char('%') + valor;
    QString exibicao = padrao;
    exibicao.replace(QLatin1Char('\''), QLatin1String("''"));
    const dataset::Field* f = MTable ? MTable->findField(campo) : nullptr;
    // The column side is compared as text whatever its type, so the pattern is bound as a String
    // even for numbers and dates.
    Criterio.adicionaSql(QLatin1Char(' ') + ColunaComoTexto(campo, f ? f->type() : db::FieldType::String) +
                         QStringLiteral(" like "));
    Criterio.adicionaValor(padrao, db::FieldType::String, QLatin1Char('\'') + exibicao + QLatin1Char('\''));
    atualizaTexto();
}

// Asks for both ends and gives a condition such as DATA BETWEEN :FILTRO1 AND :FILTRO2. Cancelling
// or leaving either end empty changes nothing.
void TF_FiltroGlobal::Periodo()
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        ui::error(QStringLiteral("Selecione um campo disponível!"));
        return;
    }
    QString inicial, final_;
    if (!ui::inputQuery(QStringLiteral("Valor Inicial"), campo, inicial) || inicial.isEmpty())
        return;
    if (!ui::inputQuery(QStringLiteral("Valor Final"), campo, final_) || final_.isEmpty())
        return;
    // Both values must be accepted before anything reaches Criterio; a wrong final value discards
    // the initial one as well.
    TCriterioSelecao trecho;
    trecho.adicionaSql(QLatin1Char(' ') + NomeEntreAspas(campo) + QStringLiteral(" BETWEEN "));
    if (!valorDoCampo(campo, inicial, trecho))
        return;
    trecho.adicionaSql(QStringLiteral(" AND "));
    if (!valorDoCampo(campo, final_, trecho))
        return;
    Criterio.trechos.insert(Criterio.trechos.end(), trecho.trechos.begin(), trecho.trechos.end());
    atualizaTexto();
}

// Nothing is checked here, so an unmatched parenthesis or a connector without a condition comes to
// light only in the trial in B_OkClick.
void TF_FiltroGlobal::Operador(const QString& sql)
{
    Criterio.adicionaSql(sql);
    atualizaTexto();
}

// StrWhere is left alone, so Restaurar can still bring back the criterion the dialog was opened
// with.
void TF_FiltroGlobal::Limpar()
{
    Criterio = TCriterioSelecao();
    atualizaTexto();
}

void TF_FiltroGlobal::Restaurar()
{
    Criterio = StrWhere;
    atualizaTexto();
}

void TF_FiltroGlobal::Adiciona()
{
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item)
        return;
    // The name is copied first because the next line destroys the item; takeItem hands its
    // ownership to the caller, hence the delete.
    const QString nome = item->text();
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    ListFieldOrderSelect->addItem(CheckDecrescente->isChecked() ? nome + QStringLiteral(" desc") : nome);
}

void TF_FiltroGlobal::Remove()
{
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item)
        return;
    QString nome = item->text();
    // The 5 characters of " desc" come off, so "DATA desc" returns to the available fields as
    // DATA.
    if (nome.endsWith(QLatin1String(" desc")))
        nome.chop(5);
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    ListFieldOrder->addItem(nome);
}

// Builds the condition, the sort order and the full statement, and returns true only if the
// database accepted the trial. It is used both by the OK button and by the hidden mode of Filtro.
bool TF_FiltroGlobal::B_OkClick()
{
    // The previous criterion's values go; the window's own parameters stay, whatever their names.
    db::Params parametros = MTable ? ParametrosDaJanela(ParametersValues, MTable->sqlText(),
                                                        SQL_MAINTABLE + QLatin1Char('\n') + CONDICAO_EXTRA)
                                   : ParametersValues;
    // The values are added to the local copy of the parameters; ParametersValues keeps its earlier
    // content until the trial has passed.
    const QString criterio = Criterio.sql(parametros);
    const QString& extra = CONDICAO_EXTRA;
    const bool temCriterio = !criterio.trimmed().isEmpty(), temExtra = !extra.trimmed().isEmpty();
    QString condicao;
    // The parentheses keep an OR in the criterion from getting round the extra condition: A = 1 OR
    // B = 2 with the extra C = 3 becomes (A = 1 OR B = 2) AND (C = 3).
    if (temCriterio && temExtra)
        condicao = QLatin1Char('(') + criterio + QStringLiteral(") AND (") + extra + QLatin1Char(')');
    else if (temCriterio || temExtra)
        condicao = QLatin1Char('(') + (temCriterio ? criterio : extra) + QLatin1Char(')');

    // Sort columns only from the query's own fields.
    QStringList ordem;
    Classificacao.clear();
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i) {
        QString nome = ListFieldOrderSelect->item(i)->text();
        Classificacao << nome;
        const bool desc = nome.endsWith(QLatin1String(" desc"));
        if (desc)
            nome.chop(5);
        // A column the query does not have stays in Classificacao but is left out of the ORDER BY.
        if (MTable && !MTable->findField(nome))
            continue;
        ordem << NomeEntreAspas(nome) + (desc ? QStringLiteral(" desc") : QString());
    }

    // Wrapping the window's statement in a subquery lets the condition name its result columns,
    // including aliases and calculated ones, without touching the WHERE it may already contain.
    QString comando = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    if (!condicao.isEmpty())
        comando += QStringLiteral(" where ") + condicao;
    // The trial returns no rows but still makes the database check the syntax, the names and the
    // parameters. The condition is already in parentheses, so "and 1 = 0" applies to the whole of
    // it.
    const QString teste = comando + (condicao.isEmpty() ? QStringLiteral(" where 1 = 0") : QStringLiteral(" and 1 = 0"));
    if (!ordem.isEmpty())
        comando += QStringLiteral("/* Clausula ORDER BY */") + QStringLiteral(" order by ") + ordem.join(QLatin1Char(','));

    // The trial runs in the session of the window's own query, where there is one, and otherwise
    // in that of Database1.
    Query1.setSession(MTable && MTable->session() ? MTable->session() : &Database1());
    Query1.close();
    Query1.setSql(teste);
    Query1.params() = parametros;
    try {
        Query1.open();
        Query1.close();
    } catch (const std::exception& e) {
        Query1.close();
        // A database error carries its own message text, which is preferred; other exceptions
        // offer only what(), read as UTF-8.
        const auto* erro = dynamic_cast<const db::DatabaseError*>(&e);
        ui::error(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") +
                  (erro ? erro->message() : QString::fromUtf8(e.what())));
        return false;
    }
    // Reached only after a successful trial, so a refused criterion leaves the last good statement
    // and its parameters in place, still matching each other.
    ResultCommand = comando;
    ParametersValues = parametros;
    return true;
}

// Returns the new statement, or the query's present text if the user cancels or the trial fails.
// The query itself is not changed; applying the result is up to the caller. MTable keeps its
// address, so the query must outlive the use of this dialog.
QString TF_FiltroGlobal::Filtro(dataset::Query& MainTable, bool Oculto)
{
    MTable = &MainTable;
    ParametersValues = MainTable.params();
    ListFieldWhere->clear();
    ListFieldOrder->clear();
    ListFieldOrderSelect->clear();
    const QStringList campos = MainTable.fieldNames();
    QStringList escolhidos;
    // Takes up the earlier sort order, keeping its sequence and " desc", but drops the columns
    // that the query no longer has.
    for (const QString& item : Classificacao) {
        QString nome = item;
        if (nome.endsWith(QLatin1String(" desc")))
            nome.chop(5);
        if (campos.contains(nome, Qt::CaseInsensitive)) {
            escolhidos << nome;
            ListFieldOrderSelect->addItem(item);
        }
    }
    for (const QString& nome : campos) {
        ListFieldWhere->addItem(nome);
        // A field already chosen for sorting is not offered again, so each one stands in just one
        // of the two lists.
        if (!escolhidos.contains(nome, Qt::CaseInsensitive))
            ListFieldOrder->addItem(nome);
    }
    // The copy is taken before the user can edit anything; it is what Restaurar goes back to.
    StrWhere = Criterio;
    atualizaTexto();
    const QString atual = MainTable.sqlText();
    // Hidden mode rebuilds the statement from the stored criterion and order without opening the
    // dialog, though a failed trial still shows its error.
    if (Oculto)
        return B_OkClick() ? ResultCommand : atual;
    return ui::showModal(*this) == QDialog::Accepted ? ResultCommand : atual;
}

} // namespace trelm
