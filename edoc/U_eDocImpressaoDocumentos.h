#pragma once
// "Impressão de Documentos" of the CT-e selected in the e-document manager (their ids under key
// 16 of TRELM.CLAUSULA_IN): the contract of a subcontracted trip and the declarations that the
// payer's carrier documents name, both document templates merged one document per CT-e (the
// template's statements find their CT-e under key 17), and the freight letters and the trip's
// fuelling, which the manager prints itself.

#include "edoc/ModelosDocumento.h"
#include "framework/reports/U_Print_Form5.h"

#include <functional>

class QCheckBox;

namespace trelm::report {
class ProgramaOffice;
}

namespace trelm::edoc {

// The documents of the CT-e under key 16: ID_MODELO_DOCUMENTO, TIPO ("CO", "DE", "CA", "AB"),
// NOME_ARQUIVO, MODELO, TIPO_DOCUMENTO, ID_CTE, SITUACAO, FORMA_EMISSAO, NUMERO_DOCUMENTO.
QString SqlDocumentosCTe();

class TF_eDocImpressaoDocumentos : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDocImpressaoDocumentos(QWidget* parent = nullptr);
    ~TF_eDocImpressaoDocumentos() override;

    QCheckBox* chkContrato;
    QCheckBox* chkDeclaracao;
    QCheckBox* chkCartaFrete;
    QCheckBox* chkAbastecimento;
    dataset::Query* ppQ_Reports;

    // "WORD", "OPENOFFICE" or "NENHUM": the office program found when the window was shown.
    QString Software;
    int cont = 0;

    // The manager's freight-letter printout and trip fuelling report (true: print, false:
    // preview); the manager sets them when it opens the window.
    std::function<void(bool imprimir)> imprimeCartaFrete;
    std::function<void(bool imprimir)> previewAbastecimentoViagem;

    void FormShow() override;
    void B_VisualizaClick(bool imprimir);

private:
    void documento(const QVariantMap& linha, bool imprimir, const report::ProgramaOffice* office);
    ConjuntosModelo conjuntos_{QStringLiteral("RBspd_")};
};

} // namespace trelm::edoc
