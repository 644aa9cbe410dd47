#pragma once
// "Adiantamentos": the record editor of one advance of the order, editing the advances page's
// query in place. Saving checks the inactive account and, when asked to refresh the rancher's
// supplier record, the payee fields; the rest of the checks run when the row is posted; then, in
// the save's one transaction, the row is written, the account registered for the rancher (after
// asking), and the supplier record and the chosen account's payee type refreshed. A refused save
// writes nothing.

#include "framework/forms/U_DetailGrid5.h"
#include "platform/report/BandReport.h"

#include <QImage>
#include <QPointer>
#include <utility>
#include <vector>

#include <QVariant>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace trelm {

class TF_OrdemCompraDetalhe;

// The designed controls.
class TCF_OrdemCompraAdiantamento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraAdiantamento(dataset::Query* adiantamentos, QWidget* parent = nullptr);

    QDateEdit* DBEdit_DataPagamento = nullptr;
    QLineEdit* DBEdit_Valor = nullptr;
    QComboBox* DBComboBox_Tipo = nullptr;
    QCheckBox* DBCheckBox_Deduzir = nullptr;
    QComboBox* cbEspecieTitulo = nullptr;
    QLabel* L_Empenho = nullptr;
    QLineEdit* DBEdit_Empenho = nullptr;
    QToolButton* B_Empenho = nullptr;
    QLineEdit* DBEdit_DescricaoEmpenho = nullptr;
    QLineEdit* DBEdit_Local = nullptr;
    QToolButton* B_Local = nullptr;
    QLineEdit* DBEdit_NomeLocal = nullptr;
    QGroupBox* GB_Favorecido = nullptr;
    QLineEdit* DBEdit_Favorecido = nullptr;
    QLineEdit* DBEdit_Banco = nullptr;
    QToolButton* B_Banco = nullptr;
    QLineEdit* DBEdit_NomeBanco = nullptr;
    QLineEdit* DBEdit_Agencia = nullptr;
    QLineEdit* DBEdit_DigitoAgencia = nullptr;
    QLineEdit* DBEdit_Conta = nullptr;
    QLineEdit* DBEdit_DigitoConta = nullptr;
    QGroupBox* RG_TipoConta = nullptr;
    QButtonGroup* GrupoTipoConta = nullptr;
    QGroupBox* rdgTipoFavorecido = nullptr;
    QButtonGroup* GrupoTipoFavorecido = nullptr;
    QLabel* L_CnpjCpf = nullptr;
    QLineEdit* DBEdit_CnpjCpf = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QCheckBox* ckbAtualizaConta = nullptr;
    QToolButton* B_Imprimir = nullptr;
};

class TF_OrdemCompraAdiantamento : public TCF_OrdemCompraAdiantamento {
    Q_OBJECT
public:
    TF_OrdemCompraAdiantamento(TF_OrdemCompraDetalhe& editor, dataset::Query& adiantamentos);
    ~TF_OrdemCompraAdiantamento() override;

    TF_OrdemCompraDetalhe& Editor;
    dataset::Query& Q_Adiantamento;
    // The list's query belongs to the order editor, which may free it before this dialog.
    QPointer<dataset::Query> vivo_;
    int plano_contas_unificado = 0;

    // The row's defaults (a new advance).
    void NovoAdiantamento();
    void rdgTipoFavorecidoClick();
    void DBEdit_BancoExit();
    void DBEdit_EmpenhoExit();
    void DBEdit_LocalExit();
    void DBComboBox_TipoExit();
    void B_BancoClick();
    void B_EmpenhoClick();
    void B_LocalClick();
    void SpeedButton3Click();
    void B_ImprimirClick();
    void B_GravaClick() override;

protected:
    void FormShow() override;

private:
    // Checks before the row is posted (every post of an advance).
    void AntesDeGravar();
    // The writes that follow the row, inside the save's transaction.
    void AposGravar();
    QVariant entidade() const;
    QVariant ordemCampo(const char* nome) const;
    bool registrarConta_ = false;
    bool contaNova_ = false;
};

namespace purchase_orders {
// The one-page advance printout: the order, the advance's lines and the payee box, as shown.
report::BandReport RelatorioAdiantamento(const QString& ordem, const std::vector<std::pair<QString, QString>>& linhas,
                                         const std::vector<std::pair<QString, QString>>& favorecido, const QImage& logo);
} // namespace purchase_orders

} // namespace trelm
