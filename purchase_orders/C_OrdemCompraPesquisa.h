#pragma once
// The designed controls of "Pesquisa Ordem de Compra": order number, assessor, species, the
// rancher of the order and the rancher of its settlement invoices ("Detalhes"), the period
// ("Período") and the situations ("Situação"). TF_OrdemCompraPesquisa adds the behaviour.

#include "framework/forms/U_Pesquisa5.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace trelm {

class TCF_OrdemCompraPesquisa : public TF_Pesquisa5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraPesquisa(QWidget* parent = nullptr);

    QToolButton* SpeedButton1 = nullptr; // "Localizar informações - Use F9"
    QTabWidget* PageControl1 = nullptr;
    // "Detalhes"
    QLineEdit* NumEdit6 = nullptr; // "Número OC"
    QLineEdit* NumEdit4 = nullptr; // "Assessor"
    QToolButton* SpeedButton2 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr; // "Espécie"
    QLineEdit* NumEdit5 = nullptr; // "Pecuarista OC"
    QToolButton* SpeedButton3 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* NumEdit1 = nullptr; // "Pecuarista Nota"
    QToolButton* SpeedButton4 = nullptr;
    QLabel* Label8 = nullptr;
    // "Período"
    QCheckBox* CheckBox7 = nullptr; // "Selecionar Data"
    QGroupBox* RadioGroup1 = nullptr;
    std::array<QRadioButton*, 4> RB_Periodo{}; // "Ordem de Compra", "Abate", "Fechamento", "Emissão"
    QDateEdit* DateEdit1 = nullptr; // "Data Inicial"
    QDateEdit* DateEdit2 = nullptr; // "Data Final"
    // "Situação": PE, FE, RE, AC, AP, CA
    std::array<QCheckBox*, 6> CheckBox{};

    // A date field's value (null when cleared), and setting it.
    static QDate Data(const QDateEdit* campo);
    static void DefineData(QDateEdit* campo, const QDate& data);
};

} // namespace trelm
