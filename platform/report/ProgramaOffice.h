#pragma once
// The office program of the machine (soffice) as the template merge uses it: found on the
// path, started with a private profile whose macro execution is switched off (templates come
// from the database and must not run code), converting a document to PDF headless, and the
// print queue's job count (lpstat) for waiting until a printed document has left it. Programs
// run through an injectable runner, so tests record the calls and answer for the programs.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace trelm::report {

struct ResultadoPrograma {
    int codigo = -1; // exit code; -1: the program could not be started
    QByteArray saida;
};

class ExecutorProgramas {
public:
    virtual ~ExecutorProgramas() = default;
    // Runs the program to its end.
    virtual ResultadoPrograma executa(const QString& programa, const QStringList& argumentos) = 0;
    // Starts the program and leaves it running (a document shown to the user).
    virtual bool inicia(const QString& programa, const QStringList& argumentos) = 0;
    // Waits the given milliseconds (the print queue's polling).
    virtual void espera(int milissegundos) = 0;
};

// The installed runner (the system's unless a test installed another).
ExecutorProgramas& executorProgramas();
// Installs a runner (not owned); null restores the system's. Returns the previous one.
ExecutorProgramas* instalaExecutorProgramas(ExecutorProgramas* executor);

class ProgramaOffice {
public:
    // The office program on the path ("soffice"); empty when there is none. The setting
    // TRELM_SOFFICE names another program.
    static QString localiza();

    explicit ProgramaOffice(QString programa);
    const QString& programa() const { return programa_; }

    // Shows the document to the user (the program keeps running).
    bool exibe(const QString& documento) const;
    // Converts the document to PDF in `pasta`; the PDF's path. Raises ReportError when the
    // program fails or writes no file.
    QString convertePdf(const QString& documento, const QString& pasta) const;

    // The arguments that give the program its private, macro-free profile.
    QStringList argumentosPerfil() const;

private:
    QString programa_;
};

// Jobs in the printer's queue (every job, as lpstat lists them); -1 when the queue cannot be
// read.
int trabalhosNaFila(const QString& impressora);
// After a document was printed: waits 500 ms, then 500 ms more as long as the queue holds any
// job. A queue that cannot be read ends the wait silently.
void aguardaFilaImpressao(const QString& impressora);

} // namespace trelm::report
