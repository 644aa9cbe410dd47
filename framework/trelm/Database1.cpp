/*
 * Keeps the registered main session and opens further ones from its parameters, either to the same
 * database or to the one a link name stands for. Registering a session also gives it the opener
 * through which it reaches linked databases. Each additional session takes the product role
 * through a hook that is set before it opens.
 */
#include "framework/trelm/Database1.h"

#include "platform/Settings.h"
#include "platform/db/DbLink.h"

#include <QRegularExpression>

#include <stdexcept>

namespace trelm {

namespace {
// Not owned: whoever registers a session must replace it or register null before destroying it.
db::Session* g_database1 = nullptr;

// "SERVER NAME" (host[:port][/database] or a connection string) pointed at another database.
QString servidorNoBanco(const QString& servidor, const QString& banco)
{
    // An equals sign marks a connection string. With banco "arq", "host=h dbname=prod" becomes
    // "host=h dbname=arq"; "h:5432/prod" becomes "h:5432/arq" and a bare "h" becomes "h/arq".
    if (servidor.contains(QLatin1Char('='))) {
        QString s = servidor;
        static const QRegularExpression dbname(QStringLiteral("dbname\\s*=\\s*\\S+"));
        if (s.contains(dbname))
            return s.replace(dbname, QStringLiteral("dbname=") + banco);
        return s + QStringLiteral(" dbname=") + banco;
    }
    const int barra = servidor.indexOf(QLatin1Char('/'));
    return (barra >= 0 ? servidor.left(barra) : servidor) + QLatin1Char('/') + banco;
}
}

db::Session& Database1()
{
    if (!g_database1)
        throw std::runtime_error("A sessão do banco de dados (Data_Base) não está disponível.");
    return *g_database1;
}

bool Database1Registrado() { return g_database1 != nullptr; }

db::Session* RegistraDatabase1(db::Session* sessao)
{
    db::Session* anterior = g_database1;
    g_database1 = sessao;
    // The opener keeps the session's bare address and is stored in that same session. The previous
    // session is returned so that the caller can put it back.
    if (sessao)
        sessao->setLinkOpener([sessao](const QString& nome) { return AbreSessaoVinculo(*sessao, nome); });
    return anterior;
}

void HabilitaPapelProduto(db::Session& sessao)
{
    // Quoted, so that any password works as set (case, leading digits, punctuation, blanks); a
    // quote inside is doubled. The session never keeps nor shows a statement that holds it.
    QString senha = QString::fromStdString(platform::Settings::instance().value("TRELM_USER_ROLE_PASSWORD", ""));
    senha.replace(QLatin1Char('"'), QLatin1String("\"\""));
    sessao.execute(QStringLiteral("SET ROLE TRELM_USER IDENTIFIED BY \"") + senha + QLatin1Char('"'));
}

std::unique_ptr<db::Session> AbreSegundaSessao()
{
    auto sessao = std::make_unique<db::Session>();
    // Throws when no main session is registered, before anything is opened.
    sessao->setParams(Database1().params());
    sessao->setAfterConnect([](db::Session& s) { HabilitaPapelProduto(s); });
    sessao->open();
    return sessao;
}

namespace {
// The database a link names; empty when the link is not configured (or not a plain name).
QString bancoDoVinculo(const QString& nome)
{
    const QString link = nome.trimmed();
    if (!db::isLinkName(link))
        return {};
    // The link name is trimmed and upper-cased for the key, so " filial " reads
    // TRELM_DBLINK_FILIAL.
    const QString banco =
        QString::fromStdString(platform::Settings::instance().value("TRELM_DBLINK_" + link.toUpper().toStdString(), ""));
    // The value is pasted into the server text, where a slash, an equals sign or a blank would
    // change its meaning; such a value counts as not configured.
    static const QRegularExpression nomeBanco(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$-]*$"));
    return nomeBanco.match(banco).hasMatch() ? banco : QString();
}
} // namespace

bool VinculoConfigurado(const QString& nome) { return !bancoDoVinculo(nome).isEmpty(); }

std::unique_ptr<db::Session> AbreSessaoVinculo(const db::Session& base, const QString& nome)
{
    const QString banco = bancoDoVinculo(nome);
    // Null means only that the link has no usable database; a failure to connect comes from open()
    // instead.
    if (banco.isEmpty())
        return nullptr;
    QStringList linhas;
    for (const QString& l : base.params()) {
        // Only the first equals sign separates key from value, so a connection string with its own
        // equals signs stays whole. Other parameters are copied unchanged.
        if (l.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("SERVER NAME"), Qt::CaseInsensitive) == 0)
            linhas << QStringLiteral("SERVER NAME=") + servidorNoBanco(l.section(QLatin1Char('='), 1), banco);
        else
            linhas << l;
    }
    auto sessao = std::make_unique<db::Session>();
    sessao->setParams(linhas);
    sessao->setAfterConnect([](db::Session& s) { HabilitaPapelProduto(s); });
    sessao->open();
    return sessao;
}

} // namespace trelm
