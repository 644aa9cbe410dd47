#pragma once
// Files, shell and system routines of the shared unit, in their Linux forms: the desktop's
// default program opens a file, the print spooler (lp) prints it, the XDG folders stand for the
// special folders, and PDF files are merged with qpdf. Running a program elevated and registering
// COM libraries do not exist on this platform: those routines say so and return false.

#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemModel;
class QWidget;

namespace trelm {

// Opens the file with the desktop's default program; false when the file does not exist. When the
// desktop has no program for it, the user is told where the file was written.
bool AbreArquivo(const QString& arquivo, QWidget* janela = nullptr);
// Sends the file to the named printer, or to the default one when none is named (lp); false when
// the file does not exist.
bool ImprimeArquivo(const QString& arquivo, QWidget* janela = nullptr, const QString& impressora = QString());
// Starts a program in the background (lp for printing). Tests replace it.
using ExecutorPrograma = std::function<bool(const QString& programa, const QStringList& argumentos)>;
ExecutorPrograma SubstituiExecutorPrograma(ExecutorPrograma executor);

bool ExecutaComoAdministrador(const QString& programa, const QString& parametros);
bool RegistraDLL(const QString& regsvr32, const QString& biblioteca, bool registrar, bool avisar);
bool DLLCarregavel(const QString& biblioteca);
// The PDF merge needs no library to install here; kept for its callers.
void InstalaPDFSplitMerge(bool avisar);

QString DiretorioSistema();
// A special folder by its Windows shell identifier (CSIDL), as its XDG counterpart; empty when
// there is none.
QString PastaEspecial(int csidl);
QString PastaDadosComuns();
// There is no regsvr32 here: always empty.
QString CaminhoRegsvr32();

// Merges the PDF files, in list order, into the file `nome` in the folder `pasta` (the temporary
// folder when empty) and returns its full path. Throws std::runtime_error with the reason when a
// file cannot be read or written, or when `nome` is not a plain file name (a folder part or "..").
QString JuntaPDFs(const QStringList& arquivos, const QString& nome, const QString& pasta = QString());

// The folder `nome` of the temporary folder that only the session's user can enter (made when
// missing, one per user): what is written there no other user of the machine reads or replaces.
// Throws std::runtime_error when the name is taken by what is not the user's own folder.
QString PastaTemporariaPrivada(const QString& nome);

// Asks for the file to export to: a save dialog titled "Exportar dados do grid"; an existing
// file must be confirmed. Empty when cancelled or not confirmed.
QString EscolheArquivoExportacao();
// Exports every row of a grid to the spreadsheet chosen by the user, by its extension (".xlsx"
// Open XML, ".xls" the old binary format; any other is refused), and says when it is done.
void ExportaGrid(const QAbstractItemModel& grade);

// Tells the user that no window of that caption is registered: "A janela \"<título>\" não está
// registrada." (a seam a test left empty).
void JanelaIndisponivel(const QString& titulo);

} // namespace trelm
