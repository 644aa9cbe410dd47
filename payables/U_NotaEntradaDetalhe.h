#pragma once
// "Detalhes da Nota Fiscal de Entrada": the record editor of one incoming invoice. It edits the
// current row of the invoice list's main query in place (the list's post hooks run on every
// save) and carries the invoice's sub-lists on tabs: service items, species items, ICMS/IPI
// lines, other taxes, payables and settlements. Before a sub-list changes rows the header is
// saved (the header-save step), so the child rows can refer to it. The tax generation runs
// inside the save's transaction: a failure undoes that whole save.

#include "framework/picklists/PesquisaBase.h"
#include "payables/C_NotaEntradaDetalhe.h"
#include "payables/NotaPromissoria.h"
#include "payables/RegrasNotaEntradaDetalhe.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace trelm {

class TF_NotaEntrada;
class TF_NotaEntradaDetalheTributacao;

class TF_NotaEntradaDetalhe : public TCF_NotaEntradaDetalhe {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalhe(TF_NotaEntrada& lista);
    ~TF_NotaEntradaDetalhe() override;

    TF_NotaEntrada& Lista;

    // State the sub-lists see.
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    QString serie_inicial;
    QString especie_inicial;
    double nota_inicial = 0;
    bool servico_impressa = false;
    QString compra_ref;
    bool novo_acerto = false;
    // Country code of the invoice's company (55: Brazil).
    QVariant codigo_pais;
    // TRELM.CONFIG_TRELM, read at show.
    int valor_liquido_total_nota = 0;
    int integracao_INAC = 0;
    QString metodo_pis_cofins;

    // The one ICMS/IPI line editor of this window.
    TF_NotaEntradaDetalheTributacao* DetalheTributacao() const { return detalheTributacao_.get(); }

    QVariant Sequencial() const;
    QVariant Empresa() const;
    bool NotaAutomatica() const;    // the species-items tab is shown

    // Totals from the lines (after every change of the item lists).
    void CalculaValores();
    // The total when an amount field is left.
    void Valor_Total();
    // The category stays editable only while both item lists are empty.
    void HabilitarCategoria();
    // The header-save step: saves the header being inserted or edited and puts it back into edit
    // mode; with `copiaIniciais` series, species and number become the initial ones.
    void SalvaCabecalho(bool copiaIniciais = true);
    // Regenerates the ICMS/IPI lines (1: invoice with species items).
    void GerarTributacao(int NotaAutomatica);
    void calcula_outras_tributacoes(const QVariant& sequencial_nota_entrada);
    // The nature in the nature box against the supplier's and the company's states; shows the
    // message and returns false when it does not fit.
    bool ValidaNaturezaOperacao();
    void Lista_Natureza();
    QString BuscaUFFornecedor();
    QString BuscaUFEmpresa();
    // Leaving the nature box.
    void SaidaNatureza();
    // The Uruguayan taxes of the other-taxes tab.
    void TributacaoUruguai();

    void Grava() override;
    void B_NovoClick() override;

    // Sub-list actions.
    enum class Acao { Novo, Altera, Exclui };
    void AcaoItem(Acao acao);
    void AcaoEspecie(Acao acao);
    void IncluiTributacao();
    void ModificaTributacao();
    void ExcluiTributacao();
    void ExecutaTributacao();
    void AcaoOutraTributacao(Acao acao);
    // "Acerto": a settlement row of a cattle invoice.
    void AcaoAcerto(Acao acao);

    // "&Vencimentos": the payables that pay the invoice.
    void IncluiVencimento();
    void ModificaVencimento();
    void ExcluiVencimento();
    // The entry date may change only while the invoice has no payables.
    void verifica_qryTituloPagar();
    // Reopens the due-date list (and what follows it: the entry-date lock, the note buttons).
    void ReabreTitulos();

    // The promissory notes of the current payable, previewed (the rural one asks the purchase
    // reference first; the plain one its issuer, and prints nothing when none is chosen).
    void NotaPromissoriaRural();
    void NotaPromissoria();
    payables::NotaPromissoria DadosNotaPromissoria();

protected:
    void FormShow() override;
    void FormClose() override;
    // Closing asks nothing: header changes after the last save are dropped.
    bool FormCloseQuery() override { return true; }

private:
    void liga();
    // The pop-up menu "&Adiciona", "&Modifica", "&Exclui" (and more) of a tab's grid.
    QMenu* menuGrade(ui::DataGrid* grade, const char* nome,
                     std::initializer_list<std::pair<const char*, std::function<void()>>> itens);
    void reabre(dataset::Query& q);
    void reabreOutraTributacao();
    void fechaParaEdicao();
    void contaContabil(double empenho);
    bool temTitulos() const;
    bool acertoEncerrado();
    QObject* descartaEnter_ = nullptr;
    void mudaAba(int indice);
    void defineBotoesTributacao();
    payables::ParametrosTotais parametrosTotais();
    void escreveValores(const payables::ValoresNota& v);
    payables::ValoresNota valoresNota() const;
    void saidaFornecedor();
    void saidaNota();
    void saidaCategoria();
    // A pick list for a header field: the chosen value is written and the field's exit runs.
    // `operador` and `colunaPadrao`: the default search (1 "Iniciado", 3 "Contendo") and its column;
    // `resultado`: the column whose value is taken.
    void escolhe(QWidget* campo, const QString& nomeCampo, const QString& sql, const db::Params& p = {},
                 int operador = 1, pgStyle estilo = pgWordSearch, int colunaPadrao = 2, int resultado = 1);
    void escolheNatureza();
    void saidaTransportadora();
    void saidaPropriedade();
    void saidaEmpenho();
    void saidaOrdemCompra();
    void saidaObjetoCusto();
    void saidaMoeda();
    void saidaCondicaoPagamento();
    void saidaEspecieSerie();
    void tipoClicado(QWidget* origem);

    std::unique_ptr<TF_NotaEntradaDetalheTributacao> detalheTributacao_;
};

} // namespace trelm
