/*
 * Answers the windows' common questions to the database: who is connected, which company is
 * current, what a table or the configuration holds for a key. It also writes the audit log, fills
 * key lists and runs the routines of the integration console. Statements run on the shared session
 * from Database1(), so they see and join its open transaction; the audit row alone may go through
 * a second session. SQL fragments passed as TrechoSQL are pasted into the statement, while data
 * values are bound as parameters.
 */
#include "framework/trelm/U_TRELM.h"

#include "platform/ui/Dialogs.h"

#include <QRegularExpression>

#include <stdexcept>

namespace trelm {

using db::FieldType;
using db::Params;
using db::Result;

namespace {

// First column of the first row; a null QVariant when there is no row.
QVariant primeiroValor(const Result& r)
{
    // A missing row and a null column both come out as a null QVariant, so callers of this helper
    // cannot tell them apart.
    return r.rowCount() > 0 && r.columnCount() > 0 ? r.value(0, 0) : QVariant();
}

// Gives dates a fixed day-first text that does not depend on the workstation's locale: 5 March
// 2024 becomes "05/03/2024". Null becomes empty text.
QString comoTexto(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// Builds the one-key SELECT shared by BuscaCampo and BuscaCampos. The fragments become part of the
// statement, and the searched value stays outside it as the bind :1.
QString linhaBusca(const TrechoSQL& tabela, const TrechoSQL& campo, const TrechoSQL& chave, const TrechoSQL& condicao)
{
    QString sql = QStringLiteral("SELECT ") + campo.texto() + QStringLiteral(" FROM ") + tabela.texto()
        + QStringLiteral(" WHERE ") + chave.texto() + QStringLiteral(" = :1");
    // The parentheses keep an OR inside the condition from widening the search: with "A = 1 OR B =
    // 2" and no parentheses, rows of other keys with B = 2 would match too.
    if (!condicao.isEmpty())
        sql += QStringLiteral("\nAND (") + condicao.texto() + QLatin1Char(')');
    return sql;
}

// One flag for the whole process; once set it is not cleared again, and GravaLog writes nothing
// before that.
bool g_janelaNavegacaoCriada = false;

} // namespace

// --- session, company and clock ----------------------------------------------------------

QString UsuarioAtual()
{
    return primeiroValor(Database1().execute(QStringLiteral("select user \"USER\" from dual"))).toString();
}

qlonglong CodigoUsuarioAtual()
{
    return primeiroValor(Database1().execute(QStringLiteral("select uid \"CODIGO_USER\" from dual"))).toLongLong();
}

QVariant EmpresaAtual()
{
    const QVariant v = primeiroValor(
        Database1().execute(QStringLiteral("select TRELM.PKG_TRELM.Get_Empresa EMPRESA from dual")));
    // No current company stays null instead of turning into company 0.
    return v.isNull() ? QVariant() : QVariant(v.toInt());
}

QString NomeEmpresa(double empresa)
{
    // Zero or a negative code stands for all companies and is answered without a query. A positive
    // code with no row gives empty text.
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    Params p;
    p.set(QStringLiteral("empresa"), empresa, FieldType::Float);
    const Result r = Database1().execute(
        QStringLiteral("select RAZAO_SOCIAL NOME from TRELM_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"), p);
    return primeiroValor(r).toString().toUpper();
}

QImage LogotipoEmpresa()
{
    // The logo is optional: a failed query, a missing session or a null column ends in a null
    // image instead of an error. Bytes that Qt cannot decode give a null image too, so callers
    // need only test isNull().
    try {
        const Result r = Database1().execute(QStringLiteral("SELECT LOGOTIPO FROM TRELM_FIS.EMPRESA\n"
                                                            " WHERE CODIGO_EMPRESA = TRELM.PKG_TRELM.GET_EMPRESA"));
        const QVariant v = primeiroValor(r);
        if (v.isNull())
            return {};
        return QImage::fromData(v.toByteArray());
    } catch (...) {
        return {};
    }
}

QString RamoAtividade(double empresa)
{
    Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, FieldType::Float);
    return primeiroValor(Database1().execute(QStringLiteral("SELECT RAMO_ATIVIDADE FROM TRELM_FIS.EMPRESA \n"
                                                            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "),
                                             p))
        .toString();
}

QString NomeBancoDados()
{
    // The aggregate yields one row even from an empty table, and its null then reads as empty
    // text.
    return primeiroValor(Database1().execute(QStringLiteral("select UPPER(min(name)) NAME from TRELM.parameters")))
        .toString();
}

QDateTime DataServidor()
{
    // The time comes from the server's clock, so workstations with wrong clocks still agree on it.
    return primeiroValor(Database1().execute(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"))).toDateTime();
}

// Reads the parameter rows left for this session and then deletes them, so a second call returns
// empty text unless new rows were written. A row named "*BDE*SERVER NAME" with the value "X"
// becomes the line "SERVER NAME=X". Each line, the last one included, ends with a line feed.
QString LeParametrosSessao()
{
    db::Session& s = Database1();
    const Result r = s.execute(
        QStringLiteral("select * from trelm.trelm_session where name like '*BDE*%' order by n_value"));
    // The statement selects every column, so the two needed are found by name and not by position.
    const int nome = r.indexOf(QStringLiteral("NAME"));
    const int valor = r.indexOf(QStringLiteral("C_VALUE"));
    QStringList linhas;
    for (int i = 0; i < r.rowCount(); ++i) {
        QString n = r.value(i, nome).toString();
        n.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        linhas << n + QLatin1Char('=') + r.value(i, valor).toString();
    }
    // Deleted only after the rows have been copied into linhas; if the query fails, its exception
    // leaves them in place.
    s.execute(QStringLiteral("delete trelm.trelm_session where name like '*BDE*%'"));
    return linhas.isEmpty() ? QString() : linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// --- generic lookups ---------------------------------------------------------------------

QVariant BuscaCampo(const TrechoSQL& tabela, const TrechoSQL& campo, const TrechoSQL& chave,
                    const TrechoSQL& condicao, const QVariant& valor)
{
    Params p;
    // The key goes as text, as the windows pass it; a date goes as a date, so that the server
    // never reads its day and month the wrong way round.
    const bool data = valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime;
    if (data)
        p.set(QStringLiteral("1"), valor, FieldType::DateTime);
    else
        p.set(QStringLiteral("1"), comoTexto(valor), FieldType::String);
    return primeiroValor(Database1().execute(linhaBusca(tabela, campo, chave, condicao), p));
}

// Returns the first row as a parameter list, with each column under its own name and type but its
// value as text. No row gives nullopt, so here a missing row differs from a row of nulls, which
// gives empty texts.
std::optional<Params> BuscaCampos(const TrechoSQL& tabela, const TrechoSQL& campos, const TrechoSQL& chave,
                                  const TrechoSQL& condicao, const QVariant& valor)
{
    Params p;
    // The key is bound with the type it arrives in, whereas BuscaCampo turns a key that is not a
    // date into text.
    p.set(QStringLiteral("1"), valor);
    const Result r = Database1().execute(linhaBusca(tabela, campos, chave, condicao), p);
    if (r.rowCount() == 0)
        return std::nullopt;
    Params campos_;
    for (int c = 0; c < r.columnCount(); ++c)
        campos_.setInOut(r.column(c).name, comoTexto(r.value(0, c)), r.column(c).type);
    return campos_;
}

// Reads one setting from the first row of the configuration table; an empty table gives a null
// value.
QVariant BuscaConfig(const TrechoSQL& campo)
{
    const Result r = Database1().execute(QStringLiteral("SELECT ") + campo.texto() + QStringLiteral(" FROM TRELM.CONFIG_TRELM"));
    if (r.rowCount() == 0)
        return {};
    // The column is looked up by the name asked for (the last part of a qualified name).
    const int i = r.indexOf(campo.texto().section(QLatin1Char('.'), -1).trimmed());
    // For "C.ATIVA" the column searched is "ATIVA". An expression without a matching column name
    // falls back to the first column, the only one when a single field is asked for.
    return r.value(0, i >= 0 ? i : 0);
}

// Takes the next number of a sequence. Each successful call uses one up, and a rollback does not
// give it back, so gaps are normal. The double holds whole numbers exactly up to 9007199254740992.
double ProximoSequencial(const TrechoSQL& sequencia)
{
    const QString nome = sequencia.texto().trimmed();
    try {
        return primeiroValor(Database1().execute(QStringLiteral("SELECT ") + nome
                                                 + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")))
            .toDouble();
    } catch (const db::DatabaseError& e) {
        // Only a sequence the database does not know is reported as missing: a lost connection,
        // a refused right or any other failure is reported as what it is.
        if (e.sqlState() == QLatin1String("42P01"))
            throw std::runtime_error((QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!")).toStdString());
        // Rethrown unchanged, so callers still receive the DatabaseError with its SQL state.
        throw;
    }
}

// Unlike the ?: operator, both values are evaluated before the call, so neither may depend on the
// condition being checked first. A text condition is false when it is empty, "0" or "false", and
// true otherwise.
QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso)
{
    return condicao.toBool() ? seVerdadeiro : seFalso;
}

// --- audit ------------------------------------------------------------------------------

void MarcaJanelaNavegacaoCriada() { g_janelaNavegacaoCriada = true; }
bool JanelaNavegacaoCriada() { return g_janelaNavegacaoCriada; }

// Writes an audit row when three conditions hold: the setting is 0, the user is not TRELM and the
// navigation window has been created. The checks run outside the try block of EscreveLogTrelm, so
// a failure of their queries does reach the caller.
void GravaLog(const QString& texto, const QString& acao, const QString& formulario)
{
    const QVariant ativa = BuscaConfig("ativa_log_auditoria");
    // Zero is the value that lets the row through; null or any other number, such as 1, stops
    // here.
    if (ativa.isNull() || ativa.toDouble() != 0)
        return;
    if (UsuarioAtual() == QLatin1String("TRELM"))
        return;
    if (!JanelaNavegacaoCriada())
        return;
    EscreveLogTrelm(texto, acao, formulario);
}

// Writes the row without the checks of GravaLog. User and time are filled in by the database from
// whichever session runs the insert, which works because the second session belongs to the same
// user.
void EscreveLogTrelm(const QString& texto, const QString& acao, const QString& formulario)
{
    Params p;
    p.set(QStringLiteral("form"), formulario, FieldType::String);
    p.set(QStringLiteral("action"), acao, FieldType::String);
    p.set(QStringLiteral("log"), texto, FieldType::String);
    const QString insert = QStringLiteral(
        "insert into TRELM.LOG_TRELM (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
        "    values (USER, sysdate, :form, :action, :log )");
    // The audit row commits on its own. When the shared session has work open (the module's
    // transaction or the host's), the row is written through a second session, so that the
    // caller's work is neither committed nor rolled back by the audit; otherwise the statement
    // commits by itself on the shared session. A failure of the audit is ignored.
    try {
        db::Session& s = Database1();
        // Looks at any open transaction, not just one started by this module, because a commit
        // here would also end the host's work.
        if (s.inAnyTransaction()) {
            auto segunda = AbreSegundaSessao();
            segunda->execute(insert, p);
        } else {
            s.execute(insert, p);
        }
    } catch (const std::exception& e) {
        // The failure goes to the application log only, so the operation being audited carries on.
        qWarning("audit row not written: %s", e.what());
    } catch (...) {
    }
}

// --- key lists (TRELM.CLAUSULA_IN) ------------------------------------------------------

void LimpaClausulaIn(int chave)
{
    // Empties the list of one key. InsereClausulaIn only adds rows, so a key used again without
    // this call would still hold its earlier values.
    Params p;
    p.set(QStringLiteral("Chave"), chave, FieldType::Integer);
    Database1().execute(QStringLiteral("DELETE TRELM.CLAUSULA_IN WHERE CHAVE = :Chave"), p);
}

// Adds one value to the list of a key, in the column that fits its type: the number 15 goes to
// NUMERO, the text "15" to CARACTER and a date to DATA. The type of the QVariant decides, not its
// content, so the statement that reads the list must use the same column.
void InsereClausulaIn(int chave, const QVariant& valor)
{
    QString coluna;
    QVariant dado;
    FieldType tipo = FieldType::Unknown;
    // Null is mapped to the unknown type and so ends in the default branch, like a bool or any
    // other type not listed.
    switch (valor.isNull() ? QMetaType::UnknownType : valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
    case QMetaType::LongLong: // the integer columns of the database's results
        coluna = QStringLiteral("NUMERO ) ");
        // Integers of 64 bits pass through a double, which is exact up to 9007199254740992.
        dado = valor.toDouble();
        tipo = FieldType::Float;
        break;
    case QMetaType::QDate:
        coluna = QStringLiteral("DATA )");
        // A plain date is stored as midnight of that day; a value with a time keeps it, so the two
        // are not equal in the list.
        dado = QDateTime(valor.toDate(), QTime(0, 0));
        tipo = FieldType::DateTime;
        break;
    case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA )");
        dado = valor;
        tipo = FieldType::DateTime;
        break;
    case QMetaType::QString:
        coluna = QStringLiteral("CARACTER ) ");
        dado = valor;
        tipo = FieldType::String;
        break;
    default:
        // Thrown before the insert, so the list is left unchanged.
        throw std::invalid_argument("Tipo de dado inválido!");
    }
    Params p;
    p.set(QStringLiteral("CHAVE"), chave, FieldType::Integer);
    p.set(QStringLiteral("DADOS"), dado, tipo);
    Database1().execute(QStringLiteral("INSERT INTO TRELM.CLAUSULA_IN ( CHAVE , ") + coluna
                            + QStringLiteral("VALUES ( :CHAVE , :DADOS )"),
                        p);
}

// --- error text --------------------------------------------------------------------------

QString TraduzMensagemErro(const QString& mensagem)
{
    Params p;
    p.set(QStringLiteral("mensagem"), mensagem, FieldType::String);
    const QString t = primeiroValor(Database1().execute(
                                        QStringLiteral("select trelm.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual"), p))
                          .toString();
    // A blank translation gives back the original message, so the user does not face an empty box.
    // A failure of the query itself is passed on to the caller.
    return t.trimmed().isEmpty() ? mensagem : t;
}

// --- integration console ---------------------------------------------------------------

QString NomeRecursoIntegracao(TRecursoIntegracaoProtheus recurso)
{
    // Indexed by the numeric value of the enumeration, so both must keep the same order and a new
    // resource needs its name at the same position. The names stay in upper case because
    // ExecutaIntegracaoProtheus compares them with UPPER(NOME_RECURSO).
    static const char* const nomes[] = {"GRUPO", "FAMILIA", "PRODUTO", "RECEBIMENTOANIMAIS", "ACERTOPECUARISTA",
                                        "ABATE", "QUARTEIO", "DESOSSA", "RECLASSIFICACAO", "REPROCESSO",
                                        "INVENTARIO", "ROMANEIOEXPEDICAO", "DEVOLUCAOFISICA", "RECEPCAOPRODUTO"};
    return QString::fromLatin1(nomes[static_cast<int>(recurso)]);
}

bool IntegracaoProtheusAtiva()
{
    // The integration counts as active once an API whose name contains PROTHEUS has a URL; the
    // resources under it are not looked at.
    const Result r = Database1().execute(QStringLiteral(" SELECT 1 \n"
                                                        "   FROM TRELM_MAT.INTEGRACAO_API I \n"
                                                        "  WHERE UPPER(I.NOME) LIKE '%PROTHEUS%'  \n"
                                                        "    AND I.URL IS NOT NULL "));
    return r.rowCount() > 0;
}

namespace {

// Whether a procedure name read from the console is a routine of the database: an Oracle name
// of two or three identifiers (schema.routine or schema.package.routine) whose stand-in exists.
bool rotinaRegistrada(const QString& nome)
{
    // Only plain identifiers joined by dots pass, so blanks, quotes, parentheses or semicolons
    // cannot reach the block that the name is later pasted into.
    static const QRegularExpression forma(
        QStringLiteral("^([A-Za-z][A-Za-z0-9_$#]*)\\.([A-Za-z][A-Za-z0-9_$#]*)(?:\\.([A-Za-z][A-Za-z0-9_$#]*))?$"));
    const auto m = forma.match(nome.trimmed());
    if (!m.hasMatch())
        return false;
    // schema.package.routine is the routine of the schema "schema__package"; a two-part name is
    // a routine of that schema or, as Oracle resolves it, a package's routine.
    QString esquema, pacote, rotina;
    // "A.B.C" looks for routine c in schema a__b. "B.C" looks for c in schema b or in any schema
    // ending in __b.
    if (m.captured(3).isEmpty()) {
        esquema = m.captured(1).toLower();
        pacote = QStringLiteral("%__") + m.captured(1).toLower();
        rotina = m.captured(2).toLower();
    } else {
        esquema = m.captured(1).toLower() + QStringLiteral("__") + m.captured(2).toLower();
        pacote = esquema;
        rotina = m.captured(3).toLower();
    }
    // Unescaped, an underscore in LIKE matches any one character, and "pkg_x" would also accept
    // "pkgax". The double underscore of the separator is escaped as well.
    pacote.replace(QLatin1Char('_'), QStringLiteral("\\_")); // literal underscores in LIKE
    Params p;
    p.set(QStringLiteral("esquema"), esquema, FieldType::String);
    p.set(QStringLiteral("pacote"), pacote, FieldType::String);
    p.set(QStringLiteral("rotina"), rotina, FieldType::String);
    const Result r = Database1().execute(QStringLiteral("select count(*) from pg_catalog.pg_proc p "
                                                        "join pg_catalog.pg_namespace n on n.oid = p.pronamespace "
                                                        "where (n.nspname = :esquema or n.nspname like :pacote) "
                                                        "and p.proname = :rotina"),
                                         p);
    // Overloads of a routine are counted one by one, so the test is for more than zero, not for
    // exactly one.
    return primeiroValor(r).toLongLong() > 0;
}

} // namespace

// Finds the procedure configured for the resource, checks that it exists and calls it with the key
// and the operation. Returns true only after the call has run without an exception; the other
// outcomes inside the try block show a message and return false. The first query stands before
// that block, so its failure is thrown to the caller.
bool ExecutaIntegracaoProtheus(TRecursoIntegracaoProtheus recurso, const QString& chave, int operacao,
                               const QString& complemento)
{
    const QString nomeRecurso = NomeRecursoIntegracao(recurso);
    Params p;
    p.set(QStringLiteral("recurso"), nomeRecurso, FieldType::String);
    const Result r = Database1().execute(QStringLiteral("SELECT IR.STORED_PROCEDURE \n"
                                                        "  FROM TRELM_MAT.INTEGRACAO_RECURSO IR \n"
                                                        "  JOIN TRELM_MAT.INTEGRACAO_API I ON I.ID_INTEGRACAO_API = IR.ID_INTEGRACAO_API \n"
                                                        " WHERE UPPER(I.NOME) LIKE '%PROTHEUS%' \n"
                                                        "   AND I.URL IS NOT NULL \n"
                                                        "   AND UPPER(IR.NOME_RECURSO) = :recurso"),
                                         p);
    if (r.rowCount() == 0) {
        ui::information(QStringLiteral("Recurso (") + nomeRecurso
                        + QStringLiteral(") não lozalizado no Console de Integração. Por favor verifique."));
        return false;
    }
    // If several rows match the resource, only the procedure of the first one is run.
    const QString procedimento = r.value(0, 0).toString().trimmed();
    try {
        // The name comes from a table: only a routine that exists in the database is run, and the
        // values are bound, never pasted into the block.
        if (!rotinaRegistrada(procedimento)) {
            ui::information(QStringLiteral("O procedimento (") + procedimento + QStringLiteral(") do recurso (")
                            + nomeRecurso
                            + QStringLiteral(") não é uma rotina do banco de dados. Por favor verifique o Console de Integração."));
            return false;
        }
        static const char* const letras[] = {"I", "U", "D"};
        Params b;
        b.set(QStringLiteral("chave"), chave, FieldType::String);
        // Operation 0 is sent as "I", 1 as "U" and 2 as "D". qBound keeps the index inside the
        // table, so -1 is sent as "I" and 5 as "D".
        b.set(QStringLiteral("operacao"), QString::fromLatin1(letras[qBound(0, operacao, 2)]), FieldType::String);
        QString chamada = QStringLiteral("   ") + procedimento + QStringLiteral("(:chave,:operacao");
        // Only the reclassification call has a third argument; for other resources complemento is
        // ignored.
        if (recurso == TRecursoIntegracaoProtheus::riRECLASSIFICACAO) {
            b.set(QStringLiteral("complemento"), complemento, FieldType::String);
            chamada += QStringLiteral(",:complemento");
        }
        chamada += QStringLiteral(");");
        Database1().execute(QStringLiteral(" BEGIN \n") + chamada + QStringLiteral("\nEND;"), b);
        return true;
    } catch (const db::DatabaseError& e) {
        ui::information(e.message());
        return false;
    } catch (const std::exception& e) {
        ui::information(QString::fromUtf8(e.what()));
        return false;
    }
}

// Tells whether a resource is configured under an API that has a URL. The resource name must match
// in full and the API name in part, both in any case: "protheus" finds an API called "Totvs
// Protheus". A % or _ in nomeApi works as a wildcard.
bool RecursoIntegracaoAtivo(const QString& nomeApi, const QString& nomeRecurso)
{
    Params p;
    p.set(QStringLiteral("nome_api"), nomeApi, FieldType::String);
    p.set(QStringLiteral("nome_recurso"), nomeRecurso, FieldType::String);
    const Result r = Database1().execute(QStringLiteral("SELECT 1 \n"
                                                        "  FROM TRELM_MAT.INTEGRACAO_RECURSO IR \n"
                                                        "  JOIN TRELM_MAT.INTEGRACAO_API I ON I.ID_INTEGRACAO_API = IR.ID_INTEGRACAO_API \n"
                                                        " WHERE UPPER(IR.NOME_RECURSO) = UPPER(:nome_recurso) \n"
                                                        "   AND UPPER(I.NOME) LIKE '%' || UPPER(:nome_api) || '%' \n"
                                                        "   AND I.URL IS NOT NULL"),
                                         p);
    return r.rowCount() > 0;
}

} // namespace trelm
