#pragma once
// "Detalhes Serviços": the editor of one line of a manual outgoing note, modal over the header's
// item query. A line is a product ("P") or a service ("S"); the category decides whether the line
// is entered by its unit price or by its total, and which tax tab shows (ordinary, complement of
// a referenced note, or service taxes). Every value exit reruns the line arithmetic
// (CalculoItemNota); the situation codes decide which tax fields may be typed (SituacaoItemNota).

#include "framework/forms/U_DetailGrid2.h"
#include "sales_invoices/CalculoItemNota.h"
#include "sales_invoices/DifalItemNota.h"
#include "sales_invoices/MonofasicoItemNota.h"
#include "sales_invoices/PisCofinsItemNota.h"
#include "sales_invoices/SituacaoItemNota.h"

#include "platform/db/Result.h"

#include <QHash>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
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
    QLineEdit* edtDescricaoSituacaoIcms = nullptr; // its description, on the ICMS page
    QLineEdit* DBEdit18 = nullptr; // IPI situation
    QLineEdit* DBEdit43 = nullptr; // PIS/COFINS situation (one code for both)
    QHash<QString, QLineEdit*> Campos;
    // The ordinary tax pages: "ICMS", "ICMS ST", "IPI", "PIS/COFINS", "Outros Impostos".
    QTabWidget* PageControlImpostos = nullptr;
    // The retained-ST formats: an empty choice, then TRELM_FIS.VW_FORMATO_ICMS_ST_RETIDO.
    dataset::Query* Q_ICMSST = nullptr;
    QComboBox* cbFormatoIcmsStRetido = nullptr;
    QPushButton* b_NaturezaOperacao = nullptr;
    QPushButton* b_situacao = nullptr;         // ICMS situation
    QPushButton* SpeedButton4 = nullptr;       // IPI situation
    QPushButton* SpeedButton7 = nullptr;       // PIS/COFINS situation
    // The complement tab: its own CFOP and the pages "ICMS", "ICMS ST", "IPI", "PIS", "COFINS",
    // "OUTROS" and "IVA"; its fields are in Campos under names ending in "Compl".
    QTabWidget* pcImpostosComplemento = nullptr;
    QLineEdit* edtCfopComplemento = nullptr;
    QPushButton* b_NaturezaOperacaoComplemento = nullptr;
    QLineEdit* DBEdit47 = nullptr; // complement ICMS situation
    QLineEdit* DBEdit48 = nullptr; // complement IPI situation
    QPushButton* SpeedButton8 = nullptr; // complement ICMS situation pick
    QPushButton* SpeedButton9 = nullptr; // complement IPI situation pick
    QLineEdit* DBEdit29 = nullptr;       // complement PIS situation
    QLineEdit* DBEdit40 = nullptr;       // complement COFINS situation
    QPushButton* b_situacao_pis = nullptr;
    QPushButton* b_situacao_cofins = nullptr;
    QLineEdit* edtRubro = nullptr;       // the IVA page's CODIGO_SITUACAO_TRIBUTARIA
    QLineEdit* edtDescricaoRubro = nullptr;
    QPushButton* btnRubro = nullptr;
    // "Patrimônio" (U_Nota_Avulsa_Detalhe_Item_Patrimonio.cpp): pages "Bens", "Baixa", "Localização".
    QWidget* tsPatrimonio = nullptr;
    QTabWidget* pcPatrimonio = nullptr;
    QLineEdit* edtTipoBaixaBem = nullptr;   // ID_TIPO_BAIXA_BEM
    QLineEdit* edtObjetoCustoBem = nullptr; // CODIGO_OBJETO_CUSTO_BEM
    QLineEdit* edtLocalBem = nullptr;       // ID_LOCAL_BEM
    QLineEdit* edtResponsavelBem = nullptr; // RESPONSAVEL_BEM
    QPushButton* b_TipoBaixaBem = nullptr;
    QPushButton* b_ObjetoCustoBem = nullptr;
    QPushButton* b_LocalBem = nullptr;
    QPushButton* b_ResponsavelBem = nullptr;
    void b_TipoBaixaBemClick();
    void b_ObjetoCustoBemClick();
    void b_LocalBemClick();
    void b_ResponsavelBemClick();
    void edtTipoBaixaBemExit();
    void edtObjetoCustoBemExit();
    void edtLocalBemExit();
    QGroupBox* pnlMonofasico = nullptr; // "Tributação Monofásica" on the ICMS page
    // The base-release boxes: ICMS, PIS and COFINS of the ordinary tab, then of the complement.
    QCheckBox* chkLiberadaBaseICMS = nullptr;
    QCheckBox* chkLiberadaBasePIS = nullptr;
    QCheckBox* chkLiberadaBaseCofins = nullptr;
    QCheckBox* chkLiberadaBaseICMS2 = nullptr;
    QCheckBox* chkLiberadaBasePIS2 = nullptr;
    QCheckBox* chkLiberadaBaseCofins2 = nullptr;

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

    // Filled by the export links; each runs where the editor's steps call for it and does nothing
    // while empty.
    struct Ganchos {
        std::function<void()> configurarAbaExportacao;    // the show
        std::function<void()> validarQuantidadeExportada; // before the save, a new line and closing
    } ganchos;

    // A value rounded by the database to the decimals of the note's currency.
    double arredondarValorMoeda(double valor) const;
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
    // A new line of a complementary note takes the taxes of the referenced electronic note's item
    // of the same product, or of its first item (U_Nota_Avulsa_Detalhe_Item_Complemento.cpp).
    void copiarImpostosNotaReferenciada(const QString& produto);
    // The release boxes may be ticked only while the note is open or divergent.
    void habilitarLiberacaoBases();
    // true: the complement tab with the single IVA page and no tab row (country 5860).
    void configurarAbasIVA(bool iva);
    // True while the lone IVA page (country 5860) is the line's tax page.
    bool abaIvaVisivel() const;
    void edtRubroExit();
    void btnRubroClick();
    void DBEdit30Enter();
    void DBEdit30Exit();
    void DBEdit32Exit();
    void DBEdit35Exit();
    void PageControlImpostosChange();
    void pcImpostosComplementoChange();
    // The single-phase panel (U_Nota_Avulsa_Detalhe_Item_Monofasico.cpp): shown or hidden, with
    // the ICMS page's captions and the panel's fields following the line's situation.
    void exibirTributacaoMonofasica(bool visivel);
    // The fields a single-phase situation opens or locks, by its last two digits.
    void habilitarCamposMonofasicos(const QString& digitos);
    // Pick lists (U_Nota_Avulsa_Detalhe_Item_Pesquisas.cpp).
    void b_produtoClick();
    void b_NaturezaOperacaoClick();
    void b_situacaoClick();
    void SpeedButton4Click();
    void b_situacao_pisClick();
    void b_situacao_cofinsClick();
    void SpeedButton7Click();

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
    // The page shown: the focus goes to its destination base.
    void TabDIFALShow();

    // Stock location and asset links (U_Nota_Avulsa_Detalhe_Item_Patrimonio.cpp).
    QLineEdit* edtAlmoxarifado = nullptr;
    QLineEdit* edtDescricaoAlmoxarifado = nullptr;
    QPushButton* btnAlmoxarifadoEstoque = nullptr;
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
    QString v_operacao; // the category's OPERACAO
    // The relief fields of both ICMS pages show when the company requires the fiscal benefit.
    void exibirCamposDesoneracao();
    void carregarBeneficioDesoneracao();
    void calcularDesoneracao();
    // The relief value of a value or relief-rate exit: the plain rate over the value, or the
    // benefit's relief (calcularDesoneracao) for a line under the resolution.
    void calcularValorDesoneracao();
    // Enter and exit of the relief rate fields (ordinary and complement).
    void aliquotaDesoneracaoEnter();
    void aliquotaDesoneracaoExit();

    // Single-phase fuel ICMS (U_Nota_Avulsa_Detalhe_Item_Monofasico.cpp).
    sales_invoices::AliquotasMonofasicas aliquotasMonofasicas; // the V_Aliquota... rates of the group row
    double old_adRemICMSReten = 0, old_adRemICMSRet = 0;
    void carregarAliquotasMonofasicas();
    void calcularICMSMonofasico();
    // A service line or a situation that is not single-phase: the single-phase columns cleared
    // and the panel's six fields locked.
    void limpaMonofasica();

    // The ICMS situation of the tax tab (U_Nota_Avulsa_Detalhe_Item_Icms.cpp): its description,
    // the deferral, the relief and the single-phase columns follow a changed code.
    QString situacaoTributariaICMSAnterior;
    double vicmsDiferidoGrupoICMS = 0, V_aliquota_ICMS = 0; // of the ICMS group row copied into the line
    double V_AliquotaBeneficioFiscal = 0, V_ReducaoBeneficioFiscal = 0;
    void DBEdit25Enter();
    void DBEdit25Exit();
    // The IPI, PIS and COFINS situation exits: the description, then the situation rules. The
    // ordinary tab's PIS situation (DBEdit43Exit) must exist and gives COFINS the same code.
    void DBEdit18Exit();
    void DBEdit29Exit();
    void DBEdit40Exit();
    void DBEdit43Exit();
    // The ICMS rate and deferral exits: the single-phase values, or the line arithmetic.
    void saidaAliquotaIcms(bool aliquota);
    void calcularDifal();
    void btnCalculoDifal1Click();

    // "Exportação" (U_Nota_Avulsa_Detalhe_Item_Exportacao.cpp): the line's export links; it fills
    // the two hooks above.
    sales_invoices::AbaExportacaoItem* abaExportacao = nullptr;
    void B_NovoClick() override;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void criaControles();
    void criaAbasDifal();
    QGroupBox* paginaDifal(QTabWidget* paginas, const char* nome, const char* sufixo, QPushButton*& botao);
    // The line arithmetic reruns the DIFAL of a line that has one when its values changed.
    void recalculaDifal();
    void criaComplemento();
    void criaMonofasico();
    // The ordinary "ICMS ST" page: the groups with and without credit.
    void criaIcmsSt(QWidget* pagina);
    // After a base reduction exit: the relief follows a changed reduction.
    void reducaoAlterada();
    void criaPatrimonio();
    // The asset tab and its pages by the category's asset operation ("B", "T" or other).
    void mostraPatrimonio(const QVariant& operacao);
    static void gancho(const std::function<void()>& g)
    {
        if (g)
            g();
    }
    // A product line whose product is taxed single-phase.
    bool produtoMonofasico() const;
    // The rates and then the values of a single-phase product line while its panel shows.
    void tributacaoMonofasica();
    sales_invoices::LinhaMonofasica linhaMonofasica() const;
    void devolveMonofasica(const sales_invoices::LinhaMonofasica& l);
    void saidaAdRem(const char* adRem, const char* base, const char* valor, double& anterior,
                    double sales_invoices::AliquotasMonofasicas::*aliquota);
    // The picks and keys of the code fields.
    void ligaPesquisas();
    // A release box's click: its base field opens while the box is ticked and enabled.
    void liberaBase(QCheckBox* caixa, QLineEdit* base);
    // A release box bound to `coluna`, in the row below its base field.
    QCheckBox* caixaLiberacao(const char* nome, QLineEdit* base, const char* coluna);
    // The ICMS, IPI, PIS and COFINS situation exits.
    void saidaSituacao();
    // The CFOP field of the tab shown.
    QLineEdit* campoCfop() const;
    // The company's state and the recipient's state of the note.
    std::pair<QString, QString> ufsDaNota() const;
    // The line arithmetic when the note is not complementary and the line is being edited.
    void recalculaLinha();
    // The code field of the line's kind.
    void mostraCodigoDoTipo();
    // The text of the code field the kind shows: the product code, or the material of a service.
    QString codigoDoCampo() const;
    QLineEdit* imposto(QWidget* pai, const char* nome, const char* rotulo, const char* campo);
    QVariant valor(const char* campo) const;
    void define(const char* campo, const QVariant& v);
    bool editando() const;
    QVariant nota(const char* campo) const;
    sales_invoices::LinhaItemNota linhaAtual() const;
    sales_invoices::ContextoLinhaNota contexto() const;
    // The decimals of the note's currency: none for the national currency of country 5860.
    int casasMoeda() const;
    void devolve(const sales_invoices::LinhaItemNota& l);
    void habilita(QWidget* campo, bool sim);
    void aoSair(QWidget* campo, std::function<void()> acao);

    TF_Nota_Avulsa_Detalhe& cabecalho_;
    // The items of the electronic note the complementary note refers to, read on show.
    std::optional<db::Result> impostosNotaComplemento_;
    bool basesLiberaveis_ = true; // the note is open or divergent
};

} // namespace trelm
