/*
 * Runs soffice and lpstat for showing documents, converting them to PDF and watching the print
 * queue. Every program start and wait goes through executorProgramas(), so an installed runner
 * intercepts them all. Each soffice call takes its arguments from argumentosPerfil(), which also
 * prepares the profile folder on disk. Failures of a run show as a non-zero code, which
 * convertePdf turns into ReportError and trabalhosNaFila into -1.
 */
#include "platform/report/ProgramaOffice.h"

#include "platform/Settings.h"
#include "platform/report/ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace trelm::report {

namespace {

class ExecutorSistema : public ExecutorProgramas {
public:
    // Blocks the calling thread, up to 10 s for the start and up to 120 s for the run.
    ResultadoPrograma executa(const QString& programa, const QStringList& argumentos) override
    {
        QProcess p;
        // Keeps error messages out of the returned output, whose lines trabalhosNaFila counts as
        // jobs.
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(programa, argumentos);
        if (!p.waitForStarted(10000))
            return {};
        p.waitForFinished(120000);
        // A crash gives -1, the same as a program that did not start, so callers need only compare
        // with 0.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput()};
    }
    bool inicia(const QString& programa, const QStringList& argumentos) override
    {
        return QProcess::startDetached(programa, argumentos);
    }
    void espera(int milissegundos) override { QThread::msleep(milissegundos); }
};

ExecutorProgramas* instalado = nullptr;

// Macro execution off and the highest macro security, in the profile's own settings file.
const char* const kConfiguracaoPerfil =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\"><prop oor:name=\"DisableMacrosExecution\" "
    "oor:op=\"fuse\"><value>true</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\"><prop oor:name=\"MacroSecurityLevel\" "
    "oor:op=\"fuse\"><value>3</value></prop></item>\n"
    "</oor:items>\n";

QString pastaPerfil()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString pasta = (base.isEmpty() ? QDir::tempPath() : base) + QStringLiteral("/perfil-office");
    // Creates the profile folder and its subfolder; it must come first because opening a QFile
    // does not create directories.
    QDir().mkpath(pasta + QStringLiteral("/user"));
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile f(pasta + QStringLiteral("/user/registrymodifications.xcu"));
    // Written only when absent, so settings the profile has gathered survive. A change to
    // kConfiguracaoPerfil therefore does not reach an existing profile.
    if (!f.exists() && f.open(QIODevice::WriteOnly))
        f.write(kConfiguracaoPerfil);
    return pasta;
}

} // namespace

ExecutorProgramas& executorProgramas()
{
    static ExecutorSistema sistema;
    return instalado ? *instalado : sistema;
}

ExecutorProgramas* instalaExecutorProgramas(ExecutorProgramas* executor)
{
    ExecutorProgramas* anterior = instalado;
    instalado = executor;
    return anterior;
}

QString ProgramaOffice::localiza()
{
    const std::string configurado = platform::Settings::instance().value("TRELM_SOFFICE", std::string());
    // A configured program that cannot be found gives an empty result, with no fallback to
    // "soffice".
    if (!configurado.empty())
        return QStandardPaths::findExecutable(QString::fromStdString(configurado));
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

ProgramaOffice::ProgramaOffice(QString programa)
    : programa_(std::move(programa))
{
}

// Not a plain getter: each call creates the profile if needed. The folder is passed as a file URL,
// the form soffice expects for UserInstallation.
QStringList ProgramaOffice::argumentosPerfil() const
{
    return {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(pastaPerfil()).toString(),
            QStringLiteral("--norestore"), QStringLiteral("--nologo"), QStringLiteral("--nolockcheck")};
}

// True says that the program started, not that it could open the document.
bool ProgramaOffice::exibe(const QString& documento) const
{
    return executorProgramas().inicia(programa_, argumentosPerfil() << documento);
}

QString ProgramaOffice::convertePdf(const QString& documento, const QString& pasta) const
{
    // Predicts the name soffice will write, dropping just the last suffix: "nota.v2.odt" becomes
    // "nota.v2.pdf".
    const QString pdf = pasta + QLatin1Char('/') + QFileInfo(documento).completeBaseName() + QStringLiteral(".pdf");
    // Removes an earlier result so the existence check below does not mistake it for this run's
    // output.
    QFile::remove(pdf);
    const ResultadoPrograma r = executorProgramas().executa(
        programa_, argumentosPerfil() << QStringLiteral("--headless") << QStringLiteral("--convert-to")
                                      << QStringLiteral("pdf") << QStringLiteral("--outdir") << pasta << documento);
    if (r.codigo != 0 || !QFile::exists(pdf))
        throw ReportError(QStringLiteral("Não foi possível converter o documento \"%1\" para impressão.")
                              .arg(QFileInfo(documento).fileName()));
    return pdf;
}

int trabalhosNaFila(const QString& impressora)
{
    QStringList argumentos{QStringLiteral("-o")};
    // Without a printer name, lpstat lists the jobs of all printers.
    if (!impressora.isEmpty())
        argumentos << impressora;
    const ResultadoPrograma r = executorProgramas().executa(QStringLiteral("lpstat"), argumentos);
    if (r.codigo != 0)
        return -1;
    int trabalhos = 0;
    // Each job starts a line at the left edge; blank and indented lines are not counted. One job
    // line ending in a newline splits into that line and an empty one, giving 1.
    for (const QByteArray& linha : r.saida.split('\n'))
        if (!linha.trimmed().isEmpty() && !linha.startsWith(' ') && !linha.startsWith('\t'))
            ++trabalhos;
    return trabalhos;
}

// Blocks with no upper limit while jobs remain, including other users' jobs. The first wait gives
// the new job time to appear in the queue; a result of -1 fails the test and ends the loop.
void aguardaFilaImpressao(const QString& impressora)
{
    ExecutorProgramas& e = executorProgramas();
    e.espera(500);
    while (trabalhosNaFila(impressora) > 0)
        e.espera(500);
}

} // namespace trelm::report
