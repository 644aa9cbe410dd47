#include "framework/trelm/Sistema.h"

#include "platform/report/Xlsx.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <stdexcept>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace trelm {

namespace {

ExecutorPrograma& executor()
{
    static ExecutorPrograma e;
    return e;
}

bool executa(const QString& programa, const QStringList& argumentos)
{
    if (executor())
        return executor()(programa, argumentos);
    return QProcess::startDetached(programa, argumentos);
}

const QString kSemPlataforma = QStringLiteral("Este recurso não está disponível neste sistema operacional.");

} // namespace

ExecutorPrograma SubstituiExecutorPrograma(ExecutorPrograma e)
{
    std::swap(executor(), e);
    return e;
}

bool AbreArquivo(const QString& arquivo, QWidget* /*janela*/)
{
    if (!QFileInfo::exists(arquivo))
        return false;
    // A desktop without a program for the file (no PDF reader on a workstation) would leave the
    // user with nothing on the screen and a file somewhere: say where it is.
    if (!report::openWithDesktop(arquivo)) {
        const QFileInfo info(arquivo);
        ui::information(QStringLiteral("Nenhum programa deste computador abre arquivos \"%1\", por isso o arquivo "
                                       "não foi aberto.\nEle foi gravado em:\n%2")
                            .arg(info.suffix().isEmpty() ? info.fileName() : QStringLiteral(".") + info.suffix(),
                                 QDir::toNativeSeparators(info.absoluteFilePath())));
    }
    return true;
}

bool ImprimeArquivo(const QString& arquivo, QWidget* /*janela*/, const QString& impressora)
{
    if (!QFileInfo::exists(arquivo))
        return false;
    QStringList argumentos;
    if (!impressora.isEmpty())
        argumentos << QStringLiteral("-d") << impressora;
    argumentos << QStringLiteral("--") << QFileInfo(arquivo).absoluteFilePath();
    executa(QStringLiteral("lp"), argumentos);
    return true;
}

bool ExecutaComoAdministrador(const QString& programa, const QString& /*parametros*/)
{
    ui::warning(QStringLiteral("Não foi possível executar %1 como administrador. ").arg(programa) + kSemPlataforma);
    return false;
}

bool DLLCarregavel(const QString& biblioteca)
{
    QLibrary lib(biblioteca);
    const bool ok = lib.load();
    if (ok)
        lib.unload();
    return ok;
}

bool RegistraDLL(const QString& /*regsvr32*/, const QString& biblioteca, bool /*registrar*/, bool /*avisar*/)
{
    if (!DLLCarregavel(biblioteca))
        return false; // a library that cannot be loaded is skipped silently
    ui::error(QStringLiteral("Atenção não foi possível registrar a DLL %1").arg(biblioteca) + QLatin1Char('\r')
              + QStringLiteral("O registro de bibliotecas COM não existe neste sistema operacional."));
    return false;
}

void InstalaPDFSplitMerge(bool /*avisar*/) {}

QString DiretorioSistema() { return QStringLiteral("/usr/bin"); }

QString CaminhoRegsvr32() { return {}; }

QString PastaDadosComuns()
{
    const QStringList pastas = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    return pastas.isEmpty() ? QString() : pastas.last();
}

QString PastaEspecial(int csidl)
{
    auto primeira = [](QStandardPaths::StandardLocation l) { return QStandardPaths::writableLocation(l); };
    switch (csidl) {
    case 0x0000: // desktop
    case 0x0010: // desktop directory
        return primeira(QStandardPaths::DesktopLocation);
    case 0x0005: // personal (documents)
        return primeira(QStandardPaths::DocumentsLocation);
    case 0x000D: return primeira(QStandardPaths::MusicLocation);
    case 0x000E: return primeira(QStandardPaths::MoviesLocation);
    case 0x0027: return primeira(QStandardPaths::PicturesLocation);
    case 0x0014: return primeira(QStandardPaths::FontsLocation);
    case 0x001A: return primeira(QStandardPaths::GenericConfigLocation); // application data
    case 0x001C: return primeira(QStandardPaths::GenericDataLocation);   // local application data
    case 0x0020: return primeira(QStandardPaths::GenericCacheLocation);  // internet cache
    case 0x0023: return PastaDadosComuns();                                // common application data
    case 0x0024:                                                            // windows
    case 0x0025: return DiretorioSistema();                                 // system
    default: return {};
    }
}

QString PastaTemporariaPrivada(const QString& nome)
{
    const QFile::Permissions soDoUsuario = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
#ifdef Q_OS_UNIX
    // The temporary folder is shared by every user of the machine: the folder carries the user's
    // number, and one that is not the user's own (another's, a link) is never used.
    const QString pasta = QDir(QDir::tempPath()).filePath(nome + QLatin1Char('-') + QString::number(::geteuid()));
#else
    // Here the temporary folder is the user's own.
    const QString pasta = QDir(QDir::tempPath()).filePath(nome);
#endif
    QDir().mkdir(pasta, soDoUsuario);
    const QFileInfo info(pasta);
    bool propria = info.isDir() && !info.isSymLink();
#ifdef Q_OS_UNIX
    propria = propria && info.ownerId() == ::geteuid();
#endif
    if (!propria || !QFile::setPermissions(pasta, soDoUsuario))
        throw std::runtime_error(QStringLiteral("A pasta temporária \"%1\" não pertence a este usuário e não pode "
                                                "guardar os seus arquivos.")
                                     .arg(QDir::toNativeSeparators(pasta))
                                     .toStdString());
    return pasta;
}

QString JuntaPDFs(const QStringList& arquivos, const QString& nome, const QString& pasta)
{
    // The merged file goes to the temporary folder under a plain file name: a name that leads
    // elsewhere ("../x.pdf", "sub/x.pdf", "/tmp/x.pdf") is refused, never followed.
    const QString base = QFileInfo(nome).fileName();
    if (nome.isEmpty() || base != nome || nome.contains(QLatin1Char('\\')) || nome == QLatin1String(".")
        || nome == QLatin1String(".."))
        throw std::runtime_error(QStringLiteral("Não foi possível juntar os arquivos PDF: \"%1\" não é um nome "
                                                "de arquivo válido (o nome não pode conter pastas nem \"..\").")
                                     .arg(nome)
                                     .toStdString());
    const QString resultado = QDir(pasta.isEmpty() ? QDir::tempPath() : pasta).filePath(nome);
    try {
        QPDF saida;
        saida.emptyPDF();
        QPDFPageDocumentHelper paginasSaida(saida);
        // The sources must live until the output is written: pages are copied from them then.
        // The file names handed to the PDF library are kept alive as long as the objects that
        // were given them.
        std::vector<std::unique_ptr<QPDF>> fontes;
        for (const QString& arquivo : arquivos) {
            const QByteArray caminho = QFile::encodeName(arquivo);
            auto fonte = std::make_unique<QPDF>();
            fonte->processFile(caminho.constData());
            for (auto& pagina : QPDFPageDocumentHelper(*fonte).getAllPages())
                paginasSaida.addPage(pagina, false);
            fontes.push_back(std::move(fonte));
        }
        // The writer keeps the name's pointer until it has written: the bytes must outlive it.
        const QByteArray nomeSaida = QFile::encodeName(resultado);
        QPDFWriter escritor(saida, nomeSaida.constData());
        escritor.write();
    } catch (const std::exception& e) {
        throw std::runtime_error(QStringLiteral("Não foi possível juntar os arquivos PDF: %1")
                                     .arg(QString::fromLocal8Bit(e.what()))
                                     .toStdString());
    }
    return resultado;
}

QString EscolheArquivoExportacao()
{
    ui::FileRequest pedido;
    pedido.title = QStringLiteral("Exportar dados do grid");
    pedido.filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    const QString arquivo = ui::dialogs().saveFile(pedido);
    if (arquivo.isEmpty())
        return {};
    if (QFileInfo::exists(arquivo)
        && ui::messageBox(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), QString(), ui::Icon::Question,
                          ui::Yes | ui::No) != ui::mrYes)
        return {};
    return arquivo;
}

void ExportaGrid(const QAbstractItemModel& grade)
{
    const QString arquivo = EscolheArquivoExportacao();
    if (arquivo.isEmpty())
        return;
    report::exportGridFile(arquivo, grade);
    ui::information(QStringLiteral("Exportação do grid concluída."));
}

void JanelaIndisponivel(const QString& titulo)
{
    ui::information(QString::fromUtf8("A janela \"%1\" não está registrada.").arg(titulo));
}

} // namespace trelm
