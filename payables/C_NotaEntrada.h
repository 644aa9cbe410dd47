#pragma once
// The designed controls of "Nota Fiscal de Entrada": the company combo, the four filter buttons,
// the mirror-only check box, the invoice grid, the tool bar's freight and cancel buttons, the
// matrix printer and the window's queries. TF_NotaEntrada adds the behaviour.

#include "framework/forms/U_EntryGrid5.h"
#include "platform/report/MatrixPrinter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}


class TCF_NotaEntrada : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_NotaEntrada(QWidget* parent = nullptr);

    QLabel* Label_Empresa = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr; // Q_Empresa: key CODIGO_EMPRESA, list RAZAO_SOCIAL
    QRadioButton* RadioButton1 = nullptr;   // "Serviço"
    QRadioButton* RadioButton2 = nullptr;   // "Automática"
    QRadioButton* RadioButton3 = nullptr;   // "Canceladas"
    QRadioButton* RbDenegadas = nullptr;    // "Denegadas"
    QCheckBox* CheckBox1 = nullptr;         // "Imprimir Somente Espelho", read by the print routine
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;    // "&Cancela Nota"
    int RDprintTag = 0;                     // the matrix printer's Tag, 0 before printing

    dataset::Query* Q_BacMainTable = nullptr; // the list's statement with "/*FILTRO*/"
    dataset::Query* Q_Empresa = nullptr;
    dataset::Query* Q_Parametros = nullptr;
    dataset::Query* Q_Exportacao_Frete_Heronde = nullptr;
    dataset::Query* Q_SomaPesoNotas = nullptr;
    dataset::Query* Q_Tributacao = nullptr;
    // Print data.
    dataset::Query* Q_Acerto = nullptr;
    dataset::Query* Q_GrupoICMS = nullptr;
    dataset::Query* Q_Icm = nullptr;
    dataset::Query* Q_Ipi = nullptr;
    dataset::Query* Q_UFEmpresa = nullptr;
    dataset::Query* Q_Titulo_Pagar = nullptr;
    dataset::Query* Q_TranspAvulsa = nullptr;
    dataset::Query* Q_ImpostoRenda = nullptr;
    dataset::Query* Q_Impressao_Nota = nullptr;
    dataset::Query* Q_Fatura = nullptr;
    dataset::Query* Q_TituloPagarGeral = nullptr;
    // Opened by the windows that print a settlement through this list.
    dataset::Query* Q_LoteAbate = nullptr;
    dataset::Query* Q_PautaGado = nullptr;
    dataset::Query* Q_UpdateTitulo = nullptr;
    // Opened by the print routine: the cattle species items and the description items.
    dataset::Query* Q_ItemNota = nullptr;
    dataset::Query* Q_ItemDescricaoNota = nullptr;
    // The matrix printer the print routine prints the invoice on (80 columns, 66 lines).
    report::MatrixPrinter RDprint;
};

} // namespace trelm
