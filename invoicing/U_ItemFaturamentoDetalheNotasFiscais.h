#pragma once
// "Detalhes do Acerto - Notas Fiscais": one settlement invoice of the detail's invoice list. A
// rancher's invoice ("J") is taken from the order's producer invoices; a complement ("C") is
// typed with its complemented species; an own invoice ("P") takes the next number of the
// company's series and lists its items. Saving runs the list's checks and the generation; a
// complement or own invoice is saved once more on closing, after its lines are complete.

#include "framework/forms/U_DetailGrid5.h"

#include <QString>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class QWidget;

namespace trelm {

namespace ui {
class DataGrid;
}

class TF_ItemFaturamentoDetalhe;
class TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento;

class TF_ItemFaturamentoDetalheNotasFiscais : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalheNotasFiscais(TF_ItemFaturamentoDetalhe* detalhe);
    ~TF_ItemFaturamentoDetalheNotasFiscais() override;

    QButtonGroup* cxDBRadioTipoNota = nullptr; // "Tipo Nota": 0 "J", 1 "C", 2 "P"
    QList<QRadioButton*> TiposNota;
    QComboBox* DBLookupComboBox1 = nullptr;    // "Modelo Documento"
    QLineEdit* DBEditNumero = nullptr;
    QToolButton* b_NumeroNota = nullptr;       // "Pesquisa nota fiscal de produtor"
    QLineEdit* DBEditSerie = nullptr;
    QLineEdit* DBEditEspecie = nullptr;
    QWidget* P_Chave = nullptr;
    QLineEdit* DBEdit10ChaveAcesso = nullptr;
    QWidget* P_Datas = nullptr;
    QDateEdit* DBDateEmissao = nullptr;
    QDateEdit* DBDateEntrada = nullptr;
    QWidget* P_Icms = nullptr;
    QLineEdit* DBEditBaseCalculo = nullptr;
    QLineEdit* DBEditAliquota = nullptr;
    QLineEdit* DBEditValor = nullptr;
    QWidget* P_Categoria = nullptr;
    QLineEdit* DBEditCategoria = nullptr;
    QToolButton* b_CategoriaEntrada = nullptr;
    QLabel* L_Categoria = nullptr;
    QWidget* P_CategoriaComplemento = nullptr;
    QLineEdit* DBEditCategoriaComplemento = nullptr;
    QToolButton* btnCategoriaComplemento = nullptr;
    QLabel* L_CategoriaComplemento = nullptr;
    QPlainTextEdit* DBMemoObservacao = nullptr;
    QWidget* P_Especies = nullptr;
    QLabel* L_TituloGrade = nullptr;
    ui::DataGrid* DBGridEspecies = nullptr;
    QToolButton* b_adicionaEspecie = nullptr;  // "Novo Acerto"
    QToolButton* b_alteraEspecie = nullptr;    // "Altera Acerto"
    QToolButton* b_excluiEspecie = nullptr;    // "Exclui Acerto"
    dataset::Query* Q_AcertoEspecieComplemento = nullptr;
    TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento* F_EspecieComplemento = nullptr;

    void cxDBRadioTipoNotaClick();
    void b_NumeroNotaClick();
    void DBLookupComboBox1CloseUp();
    void DBEdit10ChaveAcessoExit();
    void DBEditBaseCalculoEnter();
    void DBEditValorEnter();
    void b_CategoriaEntradaClick();
    void btnCategoriaComplementoClick();
    void DBEditCategoriaExit();
    void DBEditCategoriaComplementoExit();
    void b_adicionaEspecieClick();
    void b_alteraEspecieClick();
    void b_excluiEspecieClick();
    void atualizaNotafiscalProdutor(const QVariant& idNotaFiscalProdutor, const QVariant& modelo, const QString& chave,
                                    const QString& especie);
    bool ValidaTotalEspecies();
    void AbreEspecies();
    QString TipoNota() const;
    TF_ItemFaturamentoDetalhe* Detalhe() const { return detalhe_; }

    void B_GravaClick() override;
    void B_SairClick() override;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void poe(const char* campo, const QVariant& valor);
    QVariant campo(const char* nome) const;
    void mostraCategorias();
    double valorSugerido() const;

    TF_ItemFaturamentoDetalhe* detalhe_;
    bool saindo_ = false;
    bool gravadaParaLinhas_ = false;
};

} // namespace trelm
