#pragma once
// "Detalhes do Faturamento de Entrada": the settlements of the main window's current purchase
// order and their documents. The buyer creates, changes and deletes a settlement here; the
// settlement detail edits one settlement at a time on Q_Acerto, whose events (defaults, the
// checks before saving, deletion guards) belong to this window. The working fields are the
// channel between this window, the detail and the save.

#include "invoicing/C_FaturamentoDetalhe.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace trelm {

class TF_FaturamentoEntrada;

// What the detail's "NF PJ / NFe" fields hold, shown on a legal-entity settlement's row.
struct NotaPessoaJuridica {
    QString nota, especie, serie, valor;
    QString valorComplemento;
    bool complemento = false;
    QString notaComplemento, especieComplemento, serieComplemento;
};

class TF_FaturamentoDetalhe : public TCF_FaturamentoDetalhe {
    Q_OBJECT
public:
    // `principal` is the main window whose current order and company this window works on.
    explicit TF_FaturamentoDetalhe(TF_FaturamentoEntrada* principal, QWidget* parent = nullptr);
    ~TF_FaturamentoDetalhe() override;

    // The open header, while there is one.
    static TF_FaturamentoDetalhe* Aberto();

    // --- working fields (read and written by the detail and the save) --------------------
    QString situacao_acerto;
    double nota_entrada = 0;
    double nota_entrada_complemento = 0;
    double adiantamento_compra = 0;
    double adiantamento = 0;
    double desconto_pf = 0;
    double id_acerto = 0;
    double conta_lotes = 0;
    double NumeroLote = 0;
    // The batch situation the last batch step read (INTEGRAL of its batch), while the window
    // is open; the recalculation over the tax list takes it before its own reading.
    std::optional<int> integralSituacaoLote;
    double ValorCalculado = 0;
    double titulo_pagar = 0;
    double acerto_forma_pagamento = 0;
    int exclusao = 0;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    QString vMetodoPisCofins;
    bool gerando_acerto = false;
    double ValorRandomico = 0;
    QString mascara_numero_documento;
    // The settlement detail (created with this window when registered).
    QPointer<TF_DetailGrid5> F_ItemFaturamentoDetalhe;
    // Set by the detail: its "NF PJ / NFe" fields.
    std::function<NotaPessoaJuridica()> NotaPJ;

    // --- context -------------------------------------------------------------------------
    TF_FaturamentoEntrada* Principal() const { return principal_; }
    QVariant OrdemCompra() const;     // "Número Ordem Compra" of the main list
    QVariant EmpresaOrdem() const;    // "Empresa" of the main list
    QVariant CampoOrdem(const QString& campo) const;
    double Categoria() const;         // "Categoria Entrada"
    QString CodigoSefaz() const;      // the combo's key
    QString DescricaoSefaz() const;

    // --- routines other windows call -----------------------------------------------------
    void AtivaQueryAcerto();
    void HabilitaBotoes();
    double TotalNotasPessoaJuridica(const QVariant& idAcerto) const;
    double CategoriaContabiliza() const;
    bool ValidaCategoriaEntrada() const;
    bool ValidaCodFormaPgtoSefaz(const QString& codigo, const QString& descricao) const;
    bool ValidaValorTitulosPagar(bool alertar, const QVariant& idAcerto);
    bool ValidaDescontoAdiantamento();
    void ExcluiAcerto();
    // Return invoices of the current settlement; the documents grid is read again.
    void ExcluiNotaDevolucao();
    void ExcluiNotaDevolucaoEntrada();
    void ExcluiNotaDevolucaoSaida();
    void AbreNotasFiscais();
    // A double click on the documents grid: the outgoing return invoice opens in the manual-note
    // editor, through the note browse; the other documents open nothing.
    void DBGridDevolucoesDblClick();

    // --- the buttons ---------------------------------------------------------------------
    enum class Operacao { Novo, Altera, Exclui };
    void OperacaoAcerto(Operacao operacao);
    void ManutencaoAcerto(Operacao operacao);
    void B_DocumentosFinanceirosClick();
    void B_EmailClick();
    void B_DetalhesClick();
    void B_EncerrarClick();
    void B_eDocClick();
    // Closing and release.
    void AtualizaBotaoEncerrar();
    // The close button enabled, in the state of the current settlement (after the detail's TFSA).
    void HabilitaLiberaAcerto();
    bool validaDocumentos();
    bool VerificarAcertoPessoaJuridica();
    double vValorsugeridoNFComplemento(const QVariant& idAcerto) const;
    void B_BonusClick();
    void B_CategoriaEntradaClick();
    void E_CategoriaEntradaExit();
    void CB_MeioPagamentoSefazExit();
    void E_DataEmissaoExit();
    void Atalhos1Click();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

    // Q_Acerto's events.
    void Q_AcertoAfterOpen();
    void Q_AcertoAfterScroll();
    void Q_AcertoNewRecord();
    void Q_AcertoAfterInsert();
    void Q_AcertoBeforePost();
    void Q_AcertoBeforeDelete();
    void Q_AcertoAfterDelete();
    void Q_AcertoCalcFields(dataset::Query& q);
    void Q_ExibeNFAfterOpen();

private:
    void abreEntidade();
    void posicionaSefaz(const QString& codigo, const QString& descricao);
    bool celulaComFoco(const ui::DataGrid* grade, int linha, int coluna) const;
    int contaLotes(const QVariant& idAcerto) const;
    QVariant acertoAtual(const QString& campo) const;
    QVariant empresaSelecionada() const;
    double parametro(const char* campo) const;
    void encerraAcertoAtual();
    void liberaAcertoAtual();
    // One settlement of "e&Doc"; false ends the button.
    bool encerraPeloEdoc(const QVariant& idAcerto);
    TF_FaturamentoEntrada* principal_;
};

} // namespace trelm
