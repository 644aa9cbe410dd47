/*
 * Turns a customer's layout and the readings of one note into the bytes of an expedition file.
 * CamposLayout reads the fields, SqlDadosExpedicao builds the data statement from them, and
 * ConteudoExpedicao writes that statement's rows. The three depend on one order: column j of the
 * result is field j of the layout. Except in JSON, each value gets a rule set from the file type
 * and its position, then a kind from its column type and title, and the two choose the formatting.
 * Number, date and padding masks are run as statements on the shared session, so writing a file
 * needs the database even after its rows are fetched.
 */
#include "edoc/ArquivoExpedicao.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Session.h"

#include <QDateTime>
#include <QSet>

#include <cmath>

#include <nlohmann/json.hpp>

namespace trelm::edoc {

namespace {

db::Session& sessao() { return Database1(); }

// The kind picks the branch in valorCampo; it comes from the column's type or from words in the
// title, not from the mask.
enum class Tipo { Numero, Fixo, Zeros, Data, Hora, Texto };

// The kind of a field by its column's type and its title (numeric columns first).
Tipo tipoCampo(const CampoLayout& c, bool numerico, int regra)
{
    if (numerico)
        return Tipo::Numero;
    // "Texto Fixo", "Zeros" and "Data" must open the title in this exact case, while "hora" may
    // stand anywhere in any case.
    const QString t = c.titulo;
    const bool fixo = t.startsWith(QLatin1String("Texto Fixo"));
    const bool zeros = t.startsWith(QLatin1String("Zeros"));
    const bool data = t.startsWith(QLatin1String("Data"));
    const bool hora = t.toUpper().contains(QLatin1String("HORA"));
    if (fixo)
        return Tipo::Fixo;
    // The rule set settles titles that fit two kinds. "Data e Hora" is Data under rule 1 but Hora
    // under rules 2 and 3, and a "Zeros" title is plain Texto under rule 1.
    switch (regra) {
    case 1:
        return data ? Tipo::Data : hora ? Tipo::Hora : Tipo::Texto;
    case 2:
        return hora ? Tipo::Hora : zeros ? Tipo::Zeros : Tipo::Texto;
    default:
        return zeros ? Tipo::Zeros : hora ? Tipo::Hora : Tipo::Texto;
    }
}

bool numerico(const db::Column& c)
{
    return c.type == db::FieldType::Float || c.type == db::FieldType::Integer;
}

// The date form here is the one that formatarDataMascara's TO_DATE expects and the first that
// ReescreveData tries, so the three must change together.
QString texto(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return v.toString();
}

// Empty for F, E and J. ConteudoExpedicao writes the ";" of type E itself, so returning it here
// too would double it.
QString separadorDe(const QString& tipo)
{
    if (tipo == QLatin1String("P"))
        return QStringLiteral(";");
    if (tipo == QLatin1String("I"))
        return QStringLiteral("|");
    if (tipo == QLatin1String("T"))
        return QStringLiteral(",");
    return QString();
}

// One field of one row, by its rule set.
QString valorCampo(const QString& tipoArquivo, const CampoLayout& c, bool ehNumero, const QVariant& v, int regra)
{
    const QString mascara = c.formato;
    const Tipo tipo = tipoCampo(c, ehNumero, regra);
    if (tipo == Tipo::Numero) {
        // A null number under a mask that starts with "9" is a single blank and makes no trip to
        // the database.
        if (v.isNull() && mascara.startsWith(QLatin1Char('9')))
            return QStringLiteral(" ");
        return formatarNumeroMascara(mascara, v);
    }
    QString r;
    switch (tipo) {
    case Tipo::Fixo:
        r = regra == 2 ? QString(mascara).replace(separadorDe(tipoArquivo), QStringLiteral(" ")) : mascara;
        break;
    case Tipo::Zeros:
        r = mascara;
        break;
    case Tipo::Data:
        r = texto(v);
        break;
    case Tipo::Hora:
        r = formatarDataMascara(texto(v), mascara);
        break;
    default:
        // Outside rule 1 the text only has its commas turned into points. In rule 1 a mask
        // starting with "0" or "9" formats the value as a number, null counting as 0, and any
        // other mask pads or cuts the text to the mask's length.
        if (regra != 1)
            r = texto(v).replace(QLatin1Char(','), QLatin1Char('.'));
        else if (mascara.startsWith(QLatin1Char('0')) || mascara.startsWith(QLatin1Char('9')))
            r = formatarNumeroMascara(mascara, v.isNull() ? QVariant(0) : v);
        else
            r = completarTextoMascara(mascara, v);
        break;
    }
    QString data;
    // A result that reads as a date is rewritten by the mask first; only when that fails may the
    // edit mask apply. In rule 2, "1234" under "99/99" is no date and becomes "12/34". The Data
    // kind relies on this step, as the switch leaves its value in the full date form.
    if (ReescreveData(r, mascara, data))
        r = data;
    else if (regra != 3 && tipo != Tipo::Fixo && mascara.contains(QLatin1Char('9')))
        r = AplicarMascaraEdicao(mascara, r);
    return r;
}

int regraDe(const QString& tipo, int posicao)
{
    if (tipo == QLatin1String("T"))
        return 3;
    if ((tipo == QLatin1String("P") || tipo == QLatin1String("I")) && posicao > 0)
        return 2;
    return 1;
}

} // namespace

// Only the column name is trimmed. Blanks in the mask count, because its length is the width of a
// padded field and it is itself the content of a fixed text.
std::vector<CampoLayout> CamposLayout(const QVariant& idLayout)
{
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT CAMPO, DESCRICAO, FORMATO FROM TRELM_VEN.V_ARQUIVO_EXPEDICAO"
                       " WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_ARQUIVO_EXP_REC ORDER BY ORDEM"),
        db::Params().set("ID_LAYOUT_ARQUIVO_EXP_REC", idLayout));
    std::vector<CampoLayout> campos;
    for (int i = 0; i < r.rowCount(); ++i)
        campos.push_back({r.value(i, 0).toString().trimmed(), r.value(i, 1).toString(), r.value(i, 2).toString()});
    return campos;
}

// Trimmed and put in upper case because the type letters are compared exactly everywhere else.
QString obterFormatoLayout(const QVariant& idLayout)
{
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT FORMATO FROM TRELM_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID"),
        db::Params().set("ID", idLayout));
    return r.rowCount() ? r.value(0, 0).toString().trimmed().toUpper() : QString();
}

QString ExtensaoExpedicao(const QString& tipo)
{
    if (tipo == QLatin1String("F") || tipo == QLatin1String("P") || tipo == QLatin1String("T")
        || tipo == QLatin1String("I"))
        return QStringLiteral(".txt");
    if (tipo == QLatin1String("E"))
        return QStringLiteral(".csv");
    if (tipo == QLatin1String("J"))
        return QStringLiteral(".json");
    return QString();
}

QStringList SqlDadosExpedicao(const std::vector<CampoLayout>& campos)
{
    // The layout's columns go into the statement's text: only the data view's own are taken.
    static QSet<QString> colunas;
    // The view's column names are read once per process, by a query that returns no rows, and kept
    // in upper case so that the layout's spelling may differ in case. A column added to the view
    // later is refused until the program restarts.
    if (colunas.isEmpty()) {
        const db::Result r =
            sessao().execute(QStringLiteral("SELECT * FROM TRELM_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC WHERE 1 = 0"));
        for (const db::Column& c : r.columns())
            colunas.insert(c.name.toUpper());
    }
    QStringList sql{QStringLiteral("SELECT")};
    for (size_t i = 0; i < campos.size(); ++i) {
        const CampoLayout& c = campos[i];
        // Must stay ahead of the concatenation below: a column name cannot be bound as a
        // parameter, so this lookup is what limits the text that enters the statement.
        if (!colunas.contains(c.campo.toUpper()))
            throw ErroCampoExpedicao(int(i) + 1, c.titulo,
                                     QStringLiteral("O campo %1 não existe nos dados da expedição.").arg(c.campo));
        QString titulo = c.titulo;
        // A quote inside a quoted alias is written twice: Peso "A" becomes "Peso ""A""".
        titulo.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        sql << (i == 0 ? QStringLiteral("  ") : QStringLiteral(" ,")) + QStringLiteral("TMP.") + c.campo.toUpper()
                   + QStringLiteral(" AS \"") + titulo + QStringLiteral("\"");
    }
    sql << QStringLiteral(" FROM ( SELECT V.*") << QStringLiteral("          FROM TRELM_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC V")
        << QStringLiteral("         WHERE V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL") << QStringLiteral("        ) TMP");
    return sql;
}

// The mask goes to the database with a decimal point, and the comma is put back afterwards. For
// 12.5 under "000,00" the statement sees "000.00", gives "012.50", and the result is "012,50".
QString formatarNumeroMascara(const QString& mascara, const QVariant& numero)
{
    const bool virgula = mascara.contains(QLatin1Char(','));
    QString m = mascara;
    // FM is removed because the statement puts its own in front of the mask.
    m.replace(QLatin1Char(','), QLatin1Char('.')).remove(QStringLiteral("FM"));
    db::Params p;
    // The type is given explicitly so that a null is still bound as a number.
    p.set(QStringLiteral("VALOR"), numero.isNull() ? QVariant() : QVariant(numero.toDouble()), db::FieldType::Float);
    p.set(QStringLiteral("MASCARA"), m, db::FieldType::String);
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT TRIM(LPAD(TO_CHAR(:VALOR,'FM'||:MASCARA),LENGTH(TO_CHAR(:MASCARA)))) FROM DUAL"), p);
    QString s = r.value(0, 0).toString();
    if (virgula)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// The value must be in the form that texto() gives dates. "01/03/2026 14:05:09" under "HH24MI"
// gives "1405".
QString formatarDataMascara(const QString& valor, const QString& mascara)
{
    db::Params p;
    p.set(QStringLiteral("VALOR"), valor, db::FieldType::String);
    p.set(QStringLiteral("MASCARA"), QString(mascara).replace(QLatin1Char(','), QLatin1Char('.')), db::FieldType::String);
    const db::Result r =
        sessao().execute(QStringLiteral("SELECT TO_CHAR(TO_DATE(:VALOR,'DD/MM/YYYY HH24:MI:SS'),:MASCARA) FROM DUAL"), p);
    return r.value(0, 0).toString();
}

QString completarTextoMascara(const QString& mascara, const QVariant& valor)
{
    db::Params p;
    // Null becomes one blank because RPAD of a null stays null and the field would lose its width.
    // Under a five-character mask "AB" gets three blanks after it, and "ABCDEFG" is cut to
    // "ABCDE".
    p.set(QStringLiteral("VALOR"), valor.isNull() ? QStringLiteral(" ") : texto(valor), db::FieldType::String);
    p.set(QStringLiteral("TAMANHO"), int(mascara.size()), db::FieldType::Integer);
    return sessao().execute(QStringLiteral("SELECT RPAD(:VALOR, :TAMANHO) FROM DUAL"), p).value(0, 0).toString();
}

// k moves only when a character of the text is used, so text with or without the literals fits:
// "12/3456" under "99/99/99" gives "12/34/56". Text left over when the mask ends is dropped.
QString AplicarMascaraEdicao(const QString& mascara, const QString& valor)
{
    QString r;
    int k = 0;
    for (const QChar m : mascara) {
        if (m == QLatin1Char('9') || m == QLatin1Char('0')) {
            r += k < valor.size() ? valor[k++] : QLatin1Char(' ');
        } else {
            r += m;
            if (k < valor.size() && valor[k] == m)
                ++k;
        }
    }
    return r;
}

bool ReescreveData(const QString& valor, const QString& mascara, QString& resultado)
{
    const QString v = valor.trimmed();
    QDateTime quando;
    // The whole text must match one of the formats. A date alone counts as midnight, so
    // "01/03/2026" under "DD/MM/YYYY HH24:MI" gives "01/03/2026 00:00".
    for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        quando = QDateTime::fromString(v, QLatin1String(formato));
        if (quando.isValid())
            break;
    }
    if (!quando.isValid())
        return false;
    // The mask read as a date format: both the database's letters (DD MM YYYY HH24 MI SS) and the
    // workstation's (dd mm yyyy hh nn ss; mm after an hour is the minute).
    QString saida;
    bool temLetra = false, depoisDeHora = false;
    const QString m = mascara.toUpper();
    int i = 0;
    // Moves i past the letters only when they match, so the chain below consumes one group per
    // turn. Longer groups must be tried first: with HH ahead of HH24, the "24" would be copied as
    // literal text.
    const auto pega = [&](const char* s) {
        const QString t = QLatin1String(s);
        if (m.mid(i, t.size()) != t)
            return false;
        i += int(t.size());
        return true;
    };
    while (i < m.size()) {
        if (pega("YYYY")) {
            saida += quando.toString(QStringLiteral("yyyy"));
        } else if (pega("YY")) {
            saida += quando.toString(QStringLiteral("yy"));
        } else if (pega("DD")) {
            saida += quando.toString(QStringLiteral("dd"));
        } else if (pega("HH24") || pega("HH")) {
            saida += quando.toString(QStringLiteral("HH"));
            depoisDeHora = true;
        } else if (pega("MI") || pega("NN")) {
            saida += quando.toString(QStringLiteral("mm"));
        } else if (pega("MM")) {
            saida += quando.toString(depoisDeHora ? QStringLiteral("mm") : QStringLiteral("MM"));
        } else if (pega("SS")) {
            saida += quando.toString(QStringLiteral("ss"));
        } else {
            // Copied from the mask as given, not from its upper-case copy, so literals keep their
            // case.
            saida += mascara[i++];
            continue;
        }
        temLetra = true;
    }
    // Without this check a mask of digits and literals alone would replace the date by the mask's
    // own text. On false, resultado is left untouched.
    if (!temLetra)
        return false;
    resultado = saida;
    return true;
}

QByteArray ConteudoExpedicao(const QString& tipo, const std::vector<CampoLayout>& campos, const db::Result& dados)
{
    const int n = int(campos.size());
    if (tipo == QLatin1String("J")) {
        // The ordered variant keeps the keys in layout order. The title is the key, so when two
        // fields share a title the later value replaces the earlier.
        nlohmann::ordered_json lista = nlohmann::ordered_json::array();
        for (int linha = 0; linha < dados.rowCount(); ++linha) {
            nlohmann::ordered_json objeto = nlohmann::ordered_json::object();
            for (int j = 0; j < n; ++j) {
                const CampoLayout& c = campos[j];
                const QVariant& v = dados.value(linha, j);
                const std::string nome = c.titulo.toStdString();
                if (numerico(dados.column(j))) {
                    const double d = v.toDouble();
                    if (v.isNull())
                        objeto[nome] = nullptr;
                    else if (d == std::floor(d) && std::fabs(d) < 1e15)
                        objeto[nome] = static_cast<long long>(d);
                    else
                        objeto[nome] = d;
                    continue;
                }
                // JSON skips the rule sets: a fixed text is its mask, dates are rewritten by the
                // mask, and other text goes out unmasked.
                QString s = c.titulo.startsWith(QLatin1String("Texto Fixo")) ? c.formato : texto(v);
                QString data;
                if (!c.titulo.startsWith(QLatin1String("Texto Fixo")) && ReescreveData(s, c.formato, data))
                    s = data;
                objeto[nome] = s.toStdString();
            }
            lista.push_back(std::move(objeto));
        }
        return QByteArray::fromStdString(lista.dump());
    }
    const QString separador = separadorDe(tipo);
    QString saida;
    if (tipo == QLatin1String("E")) {
        QStringList titulos;
        for (const CampoLayout& c : campos)
            titulos << c.titulo;
        // The title line is written even when there are no data rows.
        saida += titulos.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    for (int linha = 0; linha < dados.rowCount(); ++linha) {
        for (int j = 0; j < n; ++j) {
            const CampoLayout& c = campos[j];
            const bool ehNumero = numerico(dados.column(j));
            QString v;
            try {
                v = valorCampo(tipo, c, ehNumero, dados.value(linha, j), regraDe(tipo, j));
            } catch (const ErroCampoExpedicao&) {
                // Must come before the general handler, which would also catch this type and wrap
                // it a second time.
                throw;
            } catch (const std::exception& e) {
                throw ErroCampoExpedicao(j + 1, c.titulo, QString::fromStdString(e.what()));
            }
            // Padding matters only in fixed-width files, so separated types lose it. Numbers of
            // type E are not trimmed: a null one under a "9" mask stays a blank.
            if (tipo == QLatin1String("P") || tipo == QLatin1String("T") || tipo == QLatin1String("I")
                || (tipo == QLatin1String("E") && !ehNumero))
                v = v.trimmed();
            // Numbers come back with the comma of their mask, which in a T file would read as a
            // separator: "12,50" becomes "12.50".
            if (tipo == QLatin1String("T") && j > 0)
                v.replace(QLatin1Char(','), QLatin1Char('.'));
            if (j > 0 && !separador.isEmpty())
                saida += separador;
            saida += v;
            if (tipo == QLatin1String("E") && j + 1 < n)
                saida += QLatin1Char(';');
        }
        saida += QStringLiteral("\r\n");
    }
    // Latin-1 gives one byte per character, so widths counted in characters hold in the file. The
    // JSON branch returns UTF-8 instead.
    return saida.toLatin1();
}

} // namespace trelm::edoc
