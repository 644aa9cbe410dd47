#pragma once
// A small designer of report templates: choose a band, add texts, fields of the pipelines
// offered, lines and boxes, place and size them in millimetres, bind a field to a pipeline's
// column, and save. The caller decides what saving and closing do (store the template, ask
// whether to keep the changes); a copy of the template can also go to a file.

#include "platform/report/ModeloRelatorio.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace trelm::report {

class DesignerRelatorio : public QDialog {
    Q_OBJECT
public:
    // `pipelines`: the data the template may show, by pipeline name, with their fields.
    DesignerRelatorio(ModeloRelatorio modelo, QHash<QString, QStringList> pipelines, QWidget* parent = nullptr);

    ModeloRelatorio& modelo() { return modelo_; }
    bool modificado() const { return modificado_; }
    void marcaSalvo() { modificado_ = false; }

    // "Salvar": stores the template (the caller's work); the mark of changes is cleared after it.
    std::function<void(DesignerRelatorio&)> aoSalvar;
    // Closing: false keeps the designer open.
    std::function<bool(DesignerRelatorio&)> aoFechar;

    QComboBox* cbBanda;
    QDoubleSpinBox* edAlturaBanda;
    QComboBox* cbDados;
    QListWidget* lstElementos;
    QPushButton* btnTexto;
    QPushButton* btnCampo;
    QPushButton* btnLinha;
    QPushButton* btnCaixa;
    QPushButton* btnExclui;
    QDoubleSpinBox* edX;
    QDoubleSpinBox* edY;
    QDoubleSpinBox* edLargura;
    QDoubleSpinBox* edAltura;
    QLineEdit* edTexto;
    QComboBox* cbPipeline;
    QComboBox* cbCampo;
    QLineEdit* edFormato;
    QPushButton* btnSalvar;
    QPushButton* btnSalvarArquivo; // the template's text to a file the user names
    QLabel* lblVisualizacao;

    // The element chosen in the list (null when none).
    ElementoModelo* elementoAtual();

    void done(int resultado) override;

private:
    BandaModelo& bandaAtual();
    void adiciona(const QString& tipo);
    void excluiAtual();
    void mostraBanda();
    void mostraElemento();
    void editaElemento();
    void atualizaCampos();
    void atualizaVisualizacao();
    void alterado();
    void salvaEmArquivo();

    ModeloRelatorio modelo_;
    QHash<QString, QStringList> pipelines_;
    bool modificado_ = false;
    bool carregando_ = false;
};

} // namespace trelm::report
