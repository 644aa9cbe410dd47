#pragma once
// "Pesquisa Ordens de Compra": the search criteria of "Faturamento de Entrada", a small tool
// window that stays on top of it.

#include "framework/forms/U_Single_Form5.h"
#include "invoicing/ListaFaturamento.h"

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

namespace dataset {
class Query;
}

class TF_FaturamentoEntrada;

class TF_FaturamentoPesquisa : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_FaturamentoPesquisa(TF_FaturamentoEntrada* principal);
    ~TF_FaturamentoPesquisa() override;

    QTabWidget* PageControl1 = nullptr;
    // "Detalhes"
    QLineEdit* E_NumeroOC = nullptr;
    QLineEdit* E_Assessor = nullptr;
    QLabel* L_NomeAssessor = nullptr;
    QToolButton* B_Assessor = nullptr;
    QLineEdit* E_Pecuarista = nullptr;
    QLabel* L_NomePecuarista = nullptr;
    QToolButton* B_Pecuarista = nullptr;
    QComboBox* CB_Especie = nullptr;
    // "Período"
    QGroupBox* RG_Periodo = nullptr;
    std::array<QRadioButton*, 4> RB_Periodo{}; // in the order of invoicing::TipoDataPesquisa
    QCheckBox* CB_SelecionarData = nullptr;
    QDateEdit* E_DataInicial = nullptr;
    QDateEdit* E_DataFinal = nullptr;
    // "Situação", in the order of kSituacoesPesquisa
    std::array<QCheckBox*, 6> CB_Situacao{};

    QToolButton* B_Localiza = nullptr;
    QAction* Localizar1 = nullptr;
    QAction* Atalhos1 = nullptr; // hidden: shows the shortcuts window

    dataset::Query* Q_TipoEntidade = nullptr;
    dataset::Query* Q_Especie = nullptr;

    // Entity ids of the chosen adviser and owner, and the ids of the two relationship types.
    qlonglong IdAssessor = 0;
    qlonglong IdPecuarista = 0;
    qlonglong IdTipoAssessor = 0;
    qlonglong IdTipoPecuarista = 0;

    // Opens the entity types (adviser code 6, rancher code 5) and the species list, and sets
    // both dates to today (the main window does this when it is shown).
    void AbreConsultas();
    // What the criteria hold now, for the given company.
    invoicing::CriteriosPesquisa Criterios(const QVariant& empresa);

    // A date field's value; null when cleared.
    static QDate Data(const QDateEdit* campo);
    static void DefineData(QDateEdit* campo, const QDate& data);

    void B_LocalizaClick();
    void B_AssessorClick();
    void B_PecuaristaClick();
    void E_AssessorExit();
    void E_PecuaristaExit();
    void CB_SelecionarDataClick();

protected:
    void FormShow() override;

private:
    struct Codigo {
        QLineEdit* campo;
        QLabel* nome;
        qlonglong* id;
        const qlonglong* tipo;
        const char* invalido;
    };
    Codigo assessor() { return {E_Assessor, L_NomeAssessor, &IdAssessor, &IdTipoAssessor,
                                "O Código selecionado não é um assessor válido! "}; }
    Codigo pecuarista() { return {E_Pecuarista, L_NomePecuarista, &IdPecuarista, &IdTipoPecuarista,
                                  "O Código selecionado não é um pecuarista válido! "}; }
    void saiCodigo(const Codigo& c);
    void escolheEntidade(const Codigo& c);

    TF_FaturamentoEntrada* principal_;
};

} // namespace trelm
