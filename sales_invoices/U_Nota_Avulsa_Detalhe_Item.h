#pragma once
// "Detalhes Serviços": the editor of one line of a manual outgoing note, modal over the header's
// item query. A line is a product ("P") or a service ("S"); the category decides whether the line
// is entered by its unit price or by its total, and which tax tab shows (ordinary, complement of
// a referenced note, or service taxes). Every value exit reruns the line arithmetic
// (CalculoItemNota); the situation codes decide which tax fields may be typed (SituacaoItemNota).

#include "framework/forms/U_DetailGrid2.h"
#include "sales_invoices/CalculoItemNota.h"
#include "sales_invoices/DifalItemNota.h"
#include "sales_invoices/PisCofinsItemNota.h"
#include "sales_invoices/SituacaoItemNota.h"

#include <QHash>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace trelm::ui {
class DataGrid;
}
namespace trelm::sales_invoices {
class AbaExportacaoItem;
}

namespace trelm {

class TF_Nota_Avulsa_Detalhe;

class TF_Nota_Avulsa_Detalhe_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Item(TF_Nota_Avulsa_Detalhe& cabecalho, QWidget* parent = nullptr);
    ~TF_Nota_Avulsa_Detalhe_Item() override;

    QGroupBox* rgTipo = nullptr;
    QButtonGroup* Tipo = nullptr; // 0 "Produto", 1 "Serviço"
    QLabel* lblCodigo = nullptr;
    QLineEdit* edtCodigo = nullptr;   // CODIGO_PRODUTO of a product line
    QLineEdit* edtMaterial = nullptr; // CODIGO_MATERIAL of a service line
    QPushButton* b_produto = nullptr;
    QPlainTextEdit* memoDescricao = nullptr;
    QLineEdit* edtUnidade = nullptr;
    QLineEdit* edtDescricaoUnidade = nullptr;
    QLineEdit* edtQuantidade = nullptr;
    QLineEdit* edtPeso = nullptr;
    QLineEdit* edtValorUnitario = nullptr;
    QLineEdit* edtValorTotal = nullptr;
    QLineEdit* edtDescontoPercentual = nullptr;
    QLineEdit* edtDescontoValor = nullptr;
    QLineEdit* DBEdit15 = nullptr; // CFOP
    QLineEdit* edtDescricaoCfop = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsImpostos = nullptr;     // ordinary taxes
    QWidget* tsComplemento = nullptr;  // complement of a referenced note
    QWidget* tsServico = nullptr;      // service taxes
    // Ordinary ICMS, IPI and PIS/COFINS fields, by the names the situation rules use.
    QLineEdit* DBEdit25 = nullptr; // ICMS situation
    QLineEdit* DBEdit18 = nullptr; // IPI situation
    QLineEdit* DBEdit29 = nullptr; // PIS situation
    QLineEdit* DBEdit40 = nullptr; // COFINS situation
    QHash<QString, QLineEdit*> Campos;

    // Public fields read by the header.
    int v_lancar_item_valor_total = 0;
    int v_nota_complementar = 0;
    int nota_servico_eletronica = 0;
    int v_controle_patrimonial = 0;         // 1: the category controls assets
    QString operacao_controle_patrimonial;  // "B", "T" or other
    // The assets linked to the line (TRELM_MAT.ITEM_NOTA_SERVICO_BEM), opened on show.
    dataset::Query* Q_Bens = nullptr;
    QString metodo_pis_cofins;
    QString campoDesconto;
    double valorTotalProdutosNota = 0;
    double v_base_cheia = 0;
    double old_quantidade = 0, old_peso = 0, old_unitario = 0;
    double old_reducao_base_icms = 0, old_aliquota_desoneracao = 0;
    bool V_CSTTributacaoMonofasica = false;
    sales_invoices::EstadoSituacaoItem estadoSituacao;
    sales_invoices::DeducoesPisCofins deducoes;
    QString old_cfop;
    QString old_produto;
    bool V_SomaIpiBaseCalculoIcms = false;

    void Valor_Total();
    void Valor_Unitario();
    // Valor_Unitario when the category enters lines by their total, else Valor_Total.
    void Aritmetica();
    void verifica_situacao(const QString& icms, const QString& ipi, const QString& pis, const QString& cofins);
    // Method B: the line's PIS/COFINS situation and rates from the winning rule.
    void parametros_pis_cofins_metodo_b();
    void calcularISS();
    // The item's code is a product or a service material; a product takes its key.
    bool ValidaProdutoServico();
    // The CFOP of the ICMS group row for the note (with the product's group, or any); 0 for none.
    int naturezaOperacaoGrupoICMS(bool comProduto);
    // The product or service exit (U_Nota_Avulsa_Detalhe_Item_Produto.cpp).
    void edtCodigoExit();

    // Exits and handlers.
    void TipoClick();
    void edtUnidadeExit();
    void DBEdit15Exit();
    void edtQuantidadeExit();
    void edtPesoExit();
    void edtValorUnitarioExit();
    void edtValorTotalExit();
    void edtDescontoPercentualExit();
    void edtDescontoValorExit();
    void B_GravaClick() override;
    // Brings forward the page holding `campo` and focuses it.
    void focaCampo(QWidget* campo);

    // The DIFAL pages of the tax and complement tabs (U_Nota_Avulsa_Detalhe_Item_Difal.cpp).
    QGroupBox* TabDIFAL = nullptr;
    QGroupBox* TabSheetDifal = nullptr;
    QPushButton* btnCalculoDifal1 = nullptr;
    QPushButton* btnCalculoDifal2 = nullptr;
    QLineEdit* Db_BaseCalcUFTermino1 = nullptr; // the first field of the tax tab's page
    // The first row of Q_Entidade, read when the editor is shown.
    std::optional<sales_invoices::DestinatarioDifal> destinatarioDifal;
    void Q_EntidadeOpen();
    QString formaCalculoDifalGrupo();
    void exibirAbaDifal();

    // Stock location and asset links (U_Nota_Avulsa_Detalhe_Item_Patrimonio.cpp).
    QLineEdit* edtAlmoxarifado = nullptr;
    QLineEdit* edtDescricaoAlmoxarifado = nullptr;
    QPushButton* btnAlmoxarifadoEstoque = nullptr;
    QWidget* tsPatrimonio = nullptr;
    ui::DataGrid* grdAdiantamento = nullptr; // the "Bens" page's grid over Q_Bens
    QPushButton* B_AdicionaAdiantamento = nullptr;
    QPushButton* B_ExcluiAdiantamento = nullptr;
    void btnAlmoxarifadoEstoqueClick();
    void edtAlmoxarifadoExit();
    void B_AdicionaAdiantamentoClick();
    void B_ExcluiAdiantamentoClick();

    // ICMS relief (U_Nota_Avulsa_Detalhe_Item_Icms.cpp).
    int V_exige_beneficio_fiscal_icms = 0;
    int V_PossuiResolucaoSefaz_33 = 0;
    QString V_CodigoAjusteIcmsDesonerado;
    void carregarBeneficioDesoneracao();
    void calcularDesoneracao();
    void reducaoBaseIcmsExit();
    void calcularDifal();
    void btnCalculoDifal1Click();

    // "Exportação" (U_Nota_Avulsa_Detalhe_Item_Exportacao.cpp): the line's export links; new and
    // close first check that they add up to the line's quantity.
    sales_invoices::AbaExportacaoItem* abaExportacao = nullptr;
    void B_NovoClick() override;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void criaControles();
    void criaAbasDifal();
    void criaPatrimonio();
    QGroupBox* paginaDifal(QWidget* aba, const char* nome, const char* sufixo, QPushButton*& botao);
    // The line arithmetic reruns the DIFAL of a line that has one when its values changed.
    void recalculaDifal();
    // The code field of the line's kind.
    void mostraCodigoDoTipo();
    QLineEdit* imposto(QWidget* pai, const char* nome, const char* rotulo, const char* campo);
    QVariant valor(const char* campo) const;
    void define(const char* campo, const QVariant& v);
    bool editando() const;
    QVariant nota(const char* campo) const;
    sales_invoices::LinhaItemNota linhaAtual() const;
    sales_invoices::ContextoLinhaNota contexto() const;
    void devolve(const sales_invoices::LinhaItemNota& l);
    void habilita(QWidget* campo, bool sim);
    void aoSair(QWidget* campo, std::function<void()> acao);

    TF_Nota_Avulsa_Detalhe& cabecalho_;
};

} // namespace trelm
