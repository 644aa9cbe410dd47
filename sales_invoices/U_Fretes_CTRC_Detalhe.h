#pragma once
// "Detalhes Fretes": the editor of one road freight document over the browse's Q_Fretes. It fills
// the parties, route, vehicle, cargo, values and taxes, proposes number, series and CFOP, computes
// the freight from a price per tonne, validates the document before it is stored, and carries the
// invoices the document transports (page "&Nota Fiscal Transportada").

#include "framework/forms/U_DetailGrid2.h"
#include "sales_invoices/RegrasFretes.h"

#include <QHash>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

class TF_Fretes_CTRC;
class TF_Frete_CTRC_Nota;

class TF_Fretes_CTRC_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Fretes_CTRC_Detalhe(TF_Fretes_CTRC& fretes);
    ~TF_Fretes_CTRC_Detalhe() override;

    // Defaults of a new document (the browse's Q_FretesAfterInsert).
    static void PadroesNovoFrete(dataset::Query& fretes);
    // The checks before the document is stored (the browse's Q_FretesBeforePost).
    void Q_FretesBeforePost(dataset::Query& fretes);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabCTRC = nullptr;
    QWidget* TabDadosAdicionais = nullptr;
    QWidget* TabNotaFiscal = nullptr;
    QGroupBox* GroupMercadoria = nullptr;
    // Each edit bound to a column of the document, by column name.
    QHash<QString, QLineEdit*> Campos;
    QHash<QString, QComboBox*> Listas; // the fixed lists, by column
    QPlainTextEdit* OBSERVACAO = nullptr;
    QButtonGroup* RG_QuemPaga = nullptr;
    QButtonGroup* RG_TipoPreco = nullptr;
    QCheckBox* cbPropriedadeRemetente = nullptr;
    QCheckBox* cbPropriedadeDestinatario = nullptr;
    // Displays of names, addresses and descriptions, by name.
    QHash<QString, QLabel*> Exibicoes;
    QLabel* lbValorTonelada = nullptr;
    QToolButton* B_ObservacaoPadrao = nullptr;
    QToolButton* B_CondicoesEspeciais = nullptr;

    // Carried invoices.
    dataset::Query* Q_FreteCTRCNota = nullptr;
    ui::GridModel* ModeloNotas = nullptr;
    ui::DataGrid* GridNotas = nullptr;
    QToolButton* B_Adiciona = nullptr;
    QToolButton* B_AlteraNota = nullptr;
    QToolButton* B_ExcluiNota = nullptr;
    std::unique_ptr<TF_Frete_CTRC_Nota> F_Frete_CTRC_Nota;

    double Valor_Frete = 0;
    bool InicForm = false;
    QVariant v_old_id_preco_frete;
    QVariant v_old_natureza_carga;
    QVariant v_new_natureza_carga;

    void Calcula_Total();
    void Frete_Natureza_Operacao(int QuemPaga, const QString& UF_Remetente, const QString& UF_Destinatario);
    void HabilitaBotoesVeiculo(bool habilita);

    // Exit and entry steps of the fields.
    void RemetenteExit();
    void DestinatarioExit();
    void ConsignatarioExit();
    void PropriedadeRemetenteExit();
    void PropriedadeDestinatarioExit();
    void PropriedadeClick(QCheckBox* caixa);
    void CidadeExit(const QString& campo);
    void NaturezaCargaExit();
    void PrecoFreteEnter();
    void PrecoFreteExit();
    void ValorFreteEnter();
    void AliquotaExit();
    void SituacaoTributariaExit();
    void VeiculoExit();
    void UfPlacaExit();
    void TransportadoraExit();
    void MotoristaExit();
    void DataEmissaoExit();
    void InsereObservacaoPadrao();
    void CondicoesEspeciais();
    void Pesquisa(const QString& campo);

    void B_AdicionaClick();
    void B_AlteraNotaClick();
    void B_ExcluiNotaClick();
    void AbreNotas();

    TF_Fretes_CTRC& Fretes() const { return fretes_; }

protected:
    void FormShow() override;

private:
    // Set while the program writes the remark: only typing is held to the 200 characters.
    bool observacaoDoPrograma_ = false;
    void defineObservacao(const QString& texto);
    dataset::Query& q() const;
    QVariant valor(const QString& campo) const;
    void define(const QString& campo, const QVariant& valor);
    void exibe(const QString& nome, const QVariant& valor);
    QString ufRemetente() const;
    // Shows the message, brings the page to the front, focuses the field and stops the save.
    [[noreturn]] void recusa(const QString& mensagem, QWidget* pagina, const QString& campo, bool erro = false);

    TF_Fretes_CTRC& fretes_;
    QVariant destinatarioGravado_;
    QVariant consignatarioGravado_;
    QVariant propriedadeDestinatarioGravada_;
};

} // namespace trelm
