#pragma once
// " Nota Fiscal Eletrônica": the progress window of the NF-e text file for an outside emitter
// (GeradorArquivoNFe does the work), the conference DANFE of the invoices read, and the prompt
// to open the database-reading emitter's page. "Atenção" (TF_NFe_Msg) lists the invoices for
// which nothing was written.

#include "edoc/GeradorArquivoNFe.h"

#include <QDialog>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace trelm {

namespace report {
class BandReport;
class TableData;
}

class TF_NFe : public QDialog {
    Q_OBJECT
public:
    explicit TF_NFe(QWidget* parent = nullptr);
    ~TF_NFe() override;

    // Writes (or, by the company's emitter type, collects) the first `count` invoices of `nronf`
    // of kind `tpnf`. `nfini`: the first number of loading invoices in homologation, -1 keeps
    // theirs. `funcaoEmissor` 1 shows the progress, the conference DANFE and the emitter prompt.
    // Errors come back as std::runtime_error with the failed step's text.
    void gerarNFe(const std::vector<double>& nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor);

    // The conference DANFE of the invoices under key 2 of TRELM.CLAUSULA_IN; its rows are kept
    // in `dados` (the report refers to them).
    std::unique_ptr<report::BandReport> Relatorio(std::unique_ptr<report::TableData>& dados);

    // Where the invoices' rows come from (the database's queries unless a caller gives others).
    std::unique_ptr<edoc::FonteNFeTexto> fonte;
    // Opens the emitter's page; the desktop's browser unless replaced.
    static std::function<bool(const QString& endereco)>& abreEndereco();

    QLabel* lblBuscandoNFs = nullptr;
    QLabel* lblMontandoNFe = nullptr;
    QLabel* lblGravandoNFe = nullptr;
    QProgressBar* GaugeProgressao = nullptr;

    edoc::ResultadoArquivoNFe ultimoResultado;

private:
    void fase(QLabel* atual, QLabel* anterior);
};

class TF_NFe_Msg : public QDialog {
    Q_OBJECT
public:
    explicit TF_NFe_Msg(QWidget* parent = nullptr);

    void preencher_grid(const std::vector<edoc::NotaSolicitada>& mtx_nota, int mtx_linha);
    void btnDicaClick();

    QTableWidget* grid = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnDica = nullptr;
    QGroupBox* gbDica = nullptr;
};

} // namespace trelm
