#pragma once
// The conference reports of the e-document window: documents the manager cannot render (typed,
// in processing, kept on paper) and the stamped copy of cancelled notes, printed by the window
// itself under a large watermark so that they never pass for the fiscal document. The documents
// are the ones under a key of TRELM.CLAUSULA_IN (5, or 25 for manual CT-e).

#include "platform/report/BandReport.h"
#include "platform/report/Page.h"

#include <QImage>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace trelm::edoc {

// The service notes under key 5 as the NFS-e conference report lists them, one row per note in
// its order (number, then note), with their situation in SITUACAO.
QString SqlConferenciaNFSe();

enum class RelatorioConferencia {
    Danfe,     // NF-e, key 5
    NFSe,      // RPS / NFS-e, key 5
    Dacte,     // CT-e, key 5
    CTeManual, // manual CT-e, key 25
};

// One report over its queries, ready to lay out; the queries live as long as the report.
class MontagemConferencia {
public:
    virtual ~MontagemConferencia() = default;
    report::BandReport relatorio;
    // Rows of the main query (0: nothing to show).
    virtual int documentos() const = 0;
};

// The window's reports: the company logo read once for the window's life (a logo that cannot be
// read leaves the images empty, without a message), the watermark captions of the DANFE
// conference report, and the DACTE sheet counter.
class RelatoriosConferencia : public QObject {
    Q_OBJECT
public:
    explicit RelatoriosConferencia(QObject* janela = nullptr);
    ~RelatoriosConferencia() override;

    // Builds the report over the documents under its key. Never null.
    std::unique_ptr<MontagemConferencia> monta(RelatorioConferencia tipo);
    // Shows the report in a preview window, or prints it after the print dialog. Returns false
    // when there was nothing to show.
    bool exibe(RelatorioConferencia tipo, bool visualizar, QWidget* dono);

    // "Documento", "para", "Conferência" unless a caller stamps cancelled notes.
    QStringList legendasDanfe{QStringLiteral("Documento"), QStringLiteral("para"), QStringLiteral("Conferência")};
    // Raised by every CT-e header printed, from 0 at each laying out of a CT-e report; the sheet
    // box shows "1/" and its value.
    int contadorDacte = 0;
    // Where the logo comes from (the session company's logo by default).
    std::function<QImage()> leLogotipo;

    QImage logotipo();

private:
    std::unique_ptr<MontagemConferencia> montaDanfe();
    std::unique_ptr<MontagemConferencia> montaNFSe();
    std::unique_ptr<MontagemConferencia> montaDacte(bool manual);

    QImage logo_;
    bool logoLido_ = false;
};

} // namespace trelm::edoc
