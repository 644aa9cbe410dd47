/*
 * Ties the shared session to the rest of the process. The constructor publishes Database1 and
 * makes DataServidor the clock's source; the destructor withdraws both. A session that connects by
 * itself is prepared by the after-connect hook, which ends by setting the company.
 * DataModuleCreate loads the grid texts into a section map, and until it has succeeded TextoGrade
 * answers with the caller's default.
 */
#include "shell/U_DataModuleLibrary.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/clock/Clock.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace trelm {

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.setAfterConnect(&TDataModule_Library::Database1AfterConnect);
    RegistraDatabase1(&Database1);
    platform::clock::setServerSource([] { return DataServidor(); });
}

TDataModule_Library::~TDataModule_Library()
{
    platform::clock::setServerSource({});
    // A different session may have been registered since the constructor ran; that registration
    // stays.
    if (Database1Registrado() && &trelm::Database1() == &Database1)
        RegistraDatabase1(nullptr);
    // The host's connection belongs to the host: let go of it, never close it.
    if (Database1.isForeign())
        Database1.release();
}

void TDataModule_Library::Database1AfterConnect(db::Session& sessao)
{
    HabilitaPapelProduto(sessao);
    sessao.execute(QStringLiteral("BEGIN TRELM.SET_NLS_PARAMETERS; END;"));
    bool ok = false;
    // A missing or non-numeric parameter gives company 1, while an explicit 0 converts and is
    // kept.
    double empresa = sessao.param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        empresa = 1;
    db::Params p;
    p.set(QStringLiteral("empresa"), empresa, db::FieldType::Float);
    sessao.execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;"), p);
}

void TDataModule_Library::DataModuleCreate(const QString& pasta)
{
    QFile f(QDir(pasta).filePath(QString::fromLatin1(kArquivoTraducao)));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // An INI file: [section] lines, then name=text lines.
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QString secao;
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            secao = linha.mid(1, linha.size() - 2);
            if (!secoes_.contains(secao))
                secoes_ << secao;
            continue;
        }
        const qsizetype eq = linha.indexOf(QLatin1Char('='));
        // The first equals sign splits the line, so a=b=c stores b=c under a; a line that begins
        // with the sign has no name and is skipped.
        if (eq > 0)
            traducoes_[secao][linha.left(eq).trimmed()] = linha.mid(eq + 1);
    }
    cxLocalizerIdioma_ = 1;
    cxLocalizerAtivo_ = true;
}

QString TDataModule_Library::TextoGrade(const QString& nome, const QString& padrao) const
{
    // The index counts from 1, so 2 reads secoes_[1]; a file without sections fails the range
    // test.
    if (!cxLocalizerAtivo_ || cxLocalizerIdioma_ < 1 || cxLocalizerIdioma_ > secoes_.size())
        return padrao;
    return traducoes_.value(secoes_.at(cxLocalizerIdioma_ - 1)).value(nome, padrao);
}

} // namespace trelm
