#pragma once
// The office program and the print queue for tests: every call recorded, the conversion writes
// the PDF it promises, the queue answers the job counts given in turn, and waiting takes no time.

#include "platform/report/ProgramaOffice.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <vector>

namespace trelm::test {

class OfficeGravador : public report::ExecutorProgramas {
public:
    OfficeGravador() { anterior_ = report::instalaExecutorProgramas(this); }
    ~OfficeGravador() override { report::instalaExecutorProgramas(anterior_); }
    OfficeGravador(const OfficeGravador&) = delete;
    OfficeGravador& operator=(const OfficeGravador&) = delete;

    QStringList chamadas;       // "program arguments..." of every run, "inicia ..." of every start
    QStringList abertos;        // the documents shown
    std::vector<int> esperas;   // the waits, in milliseconds
    std::vector<int> fila;      // the job counts lpstat answers, in turn (then 0)
    bool filaIlegivel = false;  // lpstat fails
    bool naoInicia = false;     // the program cannot be started to show a document
    QStringList falhaConversao; // documents whose name holds one of these are not converted

    report::ResultadoPrograma executa(const QString& programa, const QStringList& args) override
    {
        chamadas << programa + " " + args.join(' ');
        if (programa == QLatin1String("lpstat")) {
            if (filaIlegivel)
                return {1, {}};
            const int n = fila.empty() ? 0 : fila.front();
            if (!fila.empty())
                fila.erase(fila.begin());
            return {0, QByteArray("Epson-1 admin 1024 sex 18 dez 2026\n").repeated(n)};
        }
        for (const QString& f : falhaConversao)
            if (QFileInfo(args.last()).fileName().contains(f))
                return {1, {}};
        const int outdir = args.indexOf(QStringLiteral("--outdir"));
        if (outdir >= 0) {
            QFile pdf(args[outdir + 1] + "/" + QFileInfo(args.last()).completeBaseName() + ".pdf");
            if (pdf.open(QIODevice::WriteOnly))
                pdf.write("%PDF-1.4");
        }
        return {0, {}};
    }
    bool inicia(const QString& programa, const QStringList& args) override
    {
        chamadas << "inicia " + programa + " " + args.join(' ');
        if (naoInicia)
            return false;
        abertos << args.last();
        return true;
    }
    void espera(int ms) override { esperas.push_back(ms); }

private:
    report::ExecutorProgramas* anterior_ = nullptr;
};

} // namespace trelm::test
