#pragma once
// "Impressão de Documentos": a document template chosen by its code (only those of the user's
// document groups), its parameters typed in editors built from the template, and the template
// displayed or printed: an office template merged into one document per row of each top-level
// statement, a report template ("R") laid out over its statements. The e-document manager
// runs it unshown (ImprimeDocumentoSemTela) for the commitment term.

#include "edoc/ModelosDocumento.h"
#include "framework/reports/U_Print_Form5.h"
#include "platform/db/Params.h"

#include <QHash>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace trelm::edoc {

class TF_ImprimeDocumento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_ImprimeDocumento(QWidget* parent = nullptr);
    ~TF_ImprimeDocumento() override;

    QLineEdit* edtDocumento;
    QToolButton* btnDocumento;
    QLabel* lblDocumento;
    QGroupBox* gbParametros;

    // Loads the template typed in the code field when it changed.
    void edtDocumentoExit();
    void btnDocumentoClick();
    // Runs the template: display, or print when `imprimir`.
    void B_VisualizaClick(bool imprimir);

    void ImprimeDocumentoSemTela(double ID, const db::Params& Params);
    void VisualizaDocumentoSemTela(double ID, const db::Params& Params);

    // The editor of a parameter by its name (null when none).
    QWidget* editor(const QString& nome) const;
    const QString& AntigoDocumento() const { return antigoDocumento_; }

private:
    void carregaModelo();
    void criaEditores();
    void destroiEditores();
    void preencheConjuntos();
    void gravaListas();
    void pesquisa(const ParametroModelo& p);
    void saiParametro(const ParametroModelo& p);
    void semTela(double ID, const db::Params& Params, bool imprimir);
    void executaOffice(const ModeloDocumento& m, bool imprimir);
    QVariant valorEditor(const QString& nome) const;

    QString antigoDocumento_;
    std::vector<ParametroModelo> parametros_;
    // Every parameter of the template, the internal ones too: they type the statements' binds.
    std::vector<ParametroModelo> todosParametros_;
    QHash<QString, QWidget*> editores_;
    QHash<QString, QLabel*> descricoes_;
    QVBoxLayout* linhas_ = nullptr;
    ConjuntosModelo conjuntos_{QStringLiteral("RBqry_")};
};

// Opens the window (menu entry).
QDialog* CriaImprimeDocumento(QWidget* dono);

} // namespace trelm::edoc
