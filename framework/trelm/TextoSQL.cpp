/*
 * Edits SQL and other text, names months and workstations, and checks an invoice access key, all
 * without the database. Replacement and section switching are handed to the dataset helpers, with
 * an empty search text stopped here first. ValidaChaveAcesso works in two stages: first the key's
 * own form, then the fields cut from it against the typed data, with the differences gathered into
 * one message.
 */
#include "framework/trelm/TextoSQL.h"

#include "framework/utils/CheckDigits.h"
#include "platform/dataset/SqlLines.h"

#include <QDate>
#include <QRegularExpression>
#include <QSysInfo>

#include <stdexcept>

namespace trelm {

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo)
{
    if (antigo.isEmpty())
        return texto;
    return dataset::replaceText(texto, antigo, novo);
}

void SubstituiNoSQL(QStringList& linhas, const QString& antigo, const QString& novo)
{
    if (!antigo.isEmpty())
        dataset::replaceInLines(linhas, antigo, novo);
}

QString JuntaLinhas(const QString& texto)
{
    // "\r\n" comes first so that a Windows line end counts as one break, not two. An empty line
    // still adds its own blank: "a", "", "b" gives "a" and "b" with two blanks between.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QString r;
    for (const QString& l : texto.split(quebra))
        r += l.trimmed() + QLatin1Char(' ');
    return r.trimmed();
}

QStringList QuebraLinhas(const QString& texto, const QString& separadores)
{
    QString t = texto;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    QStringList partes;
    QString atual;
    for (const QChar c : t) {
        if (separadores.contains(c)) {
            partes << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last part is added even when empty: "a;b;" split at ";" gives "a", "b" and "".
    partes << atual;
    return partes;
}

QString AlternaTrechosSQL(const QString& sql, const QStringList& nomes, bool habilitar)
{
    return dataset::switchSections(sql, nomes, habilitar);
}

void AlternaTrechosSQL(QStringList& linhas, const QStringList& nomes, bool habilitar)
{
    dataset::switchSections(linhas, nomes, habilitar);
}

QString RemoveCaracteresInvalidos(const QString& texto)
{
    QString r;
    for (const QChar c : texto)
        if (!QStringLiteral("!:<>?Çç").contains(c))
            r += c;
    return r;
}

QString TrocaCaracteresInvalidos(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (QStringLiteral("\"*/:<>?\\|").contains(c))
            c = QLatin1Char('-');
    return r;
}

QString NomeMes(int mes)
{
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                        "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Checked before the table is indexed with mes - 1; 0 or 13 would read outside it.
    if (mes < 1 || mes > 12)
        throw std::out_of_range("NomeMes: month out of range");
    return QString::fromUtf8(nomes[mes - 1]);
}

QString NomeEstacao(const QString& clientName, const QString& computerName)
{
    const QString t = clientName.trimmed();
    // A name of three characters or fewer, such as "PC1", counts as unusable and gives way to the
    // computer's name.
    const bool inutil = t.isEmpty() || t == QLatin1String("Console") || t == QLatin1String("MS Sans Serif")
        || t.size() <= 3 || clientName.contains(QLatin1Char('?')) || clientName.contains(QChar(0x00FF));
    if (!inutil)
        return clientName.toUpper();
    return computerName.left(15).toUpper();
}

QString NomeEstacao()
{
    return NomeEstacao(qEnvironmentVariable("ClientName"), QSysInfo::machineHostName());
}

namespace {

// Typed fields are compared by value when both are numbers ("1" is series "001").
bool difere(const QString& daChave, const QString& digitado)
{
    bool ok1 = false, ok2 = false;
    const qlonglong a = daChave.toLongLong(&ok1);
    const qlonglong b = digitado.trimmed().toLongLong(&ok2);
    // An empty field or one with letters fails the conversion and falls through to the text
    // comparison.
    if (ok1 && ok2)
        return a != b;
    return daChave != digitado.trimmed();
}

} // namespace

QString ValidaChaveAcesso(const QString& chave, const QString& uf, const QString& cnpj, const QDate& dataEmissao,
                          const QString& modelo, const QString& serie, const QString& numero,
                          const QString& cnpjAlternativo)
{
    const QString crlf = QStringLiteral("\r\n");
    if (chave.size() != 44)
        return QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + crlf;
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]{44}$"));
    // The last digit must equal the modulo 11 check digit of the 43 before it.
    if (!soDigitos.match(chave).hasMatch()
        || QString(chave[43]) != utils::Modulo11(QStringView(chave).left(43), 9, false))
        return QStringLiteral("Chave de Acesso Inválida!") + crlf;
    // Without a typed document the remaining fields are not compared, and a well-formed key
    // passes.
    if (cnpj.isEmpty())
        return {};

    QString linhas;
    auto acrescenta = [&](const char* linha) { linhas += QString::fromUtf8(linha) + crlf; };
    // Positions in the key, from 0: state 0-1, year 2-3, month 4-5, document 6-19, model 20-21,
    // series 22-24, number 25-33.
    if (difere(chave.mid(0, 2), uf))
        acrescenta("   Estado inválido");
    // An invalid issue date formats as empty text, so both month and year are then reported.
    if (chave.mid(4, 2) != dataEmissao.toString(QStringLiteral("MM")))
        acrescenta("   Mês Inválido");
    if (chave.mid(2, 2) != dataEmissao.toString(QStringLiteral("yy")))
        acrescenta("   Ano Inválido");
    // The document fills 14 positions; an 11-digit CPF is compared with three zeros put before it.
    const QString documento = chave.mid(6, 14);
    const int serieChave = chave.mid(22, 3).toInt();
    // A key of another issuer is wrong unless it carries the alternative document; an empty
    // alternative never excuses it.
    const bool documentoDifere = documento != cnpj.trimmed().rightJustified(14, QLatin1Char('0'))
        && (cnpjAlternativo.trimmed().isEmpty()
            || documento != cnpjAlternativo.trimmed().rightJustified(14, QLatin1Char('0')));
    // Keys of series 890 to 899 may carry a document other than the typed one.
    if (documentoDifere && !(serieChave >= 890 && serieChave <= 899))
        acrescenta("   CNPJ/CPF inválido");
    if (difere(chave.mid(20, 2), modelo))
        acrescenta("   Modelo inválido");
    if (difere(chave.mid(22, 3), serie))
        acrescenta("   Série inválida");
    if (difere(chave.mid(25, 9), numero))
        acrescenta("   Número inválido");
    if (linhas.isEmpty())
        return {};
    return QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + crlf + linhas
        + QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
}

} // namespace trelm
