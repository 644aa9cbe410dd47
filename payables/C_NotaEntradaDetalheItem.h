#pragma once
// The designed controls shared by the item and the species line dialogs of the invoice editor:
// the line's product, unit, quantity, weight, price and total, and the "Tributação" group with
// the tabs "ICMS", "IPI" and "PIS/COFINS". Bound to the editor's line query the dialog edits.

#include "framework/forms/U_DetailGrid5.h"
#include "framework/picklists/PesquisaBase.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace trelm {

class TF_NotaEntradaDetalhe;

class TCF_NotaEntradaDetalheItem : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TCF_NotaEntradaDetalheItem(TF_NotaEntradaDetalhe& editor, dataset::Query& linhas);
    // Gives the line query its hooks back.
    ~TCF_NotaEntradaDetalheItem() override;

    TF_NotaEntradaDetalhe& Editor;
    dataset::Query& Linhas;

    QLabel* L_Produto = nullptr;
    QLineEdit* E_Produto = nullptr;        // DESCRICAO (items) or ID_ESPECIE_GADO (species)
    QLineEdit* E_DescricaoProduto = nullptr;
    QPushButton* B_Produto = nullptr;
    QLineEdit* E_Unidade = nullptr;
    QPushButton* B_Unidade = nullptr;
    QLineEdit* E_DescricaoUnidade = nullptr;
    QLineEdit* E_Quantidade = nullptr;
    QLineEdit* E_Peso = nullptr;
    QLineEdit* E_ValorUnitario = nullptr;
    QLineEdit* E_ValorTotal = nullptr;
    QLineEdit* E_ClassificacaoFiscal = nullptr;
    QPushButton* B_ClassificacaoFiscal = nullptr;
    QLineEdit* E_DescricaoClassificacao = nullptr;
    QLabel* L_Aliquota = nullptr;          // hidden on species lines
    QTabWidget* PageTributacao = nullptr;
    // ICMS
    QLineEdit* E_SituacaoIcms = nullptr;
    QPushButton* B_SituacaoIcms = nullptr;
    QLineEdit* E_DescricaoSituacaoIcms = nullptr;
    QLineEdit* E_AliquotaIcms = nullptr;
    QLineEdit* E_ReducaoIcms = nullptr;
    // IPI
    QLineEdit* E_SituacaoIpi = nullptr;
    QPushButton* B_SituacaoIpi = nullptr;
    QLineEdit* E_DescricaoSituacaoIpi = nullptr;
    QLineEdit* E_AliquotaIpi = nullptr;
    QLineEdit* E_ValorIpi = nullptr;
    // PIS/COFINS
    QLineEdit* E_BaseCredito = nullptr;
    QPushButton* B_BaseCredito = nullptr;
    QLineEdit* E_DescricaoBaseCredito = nullptr;
    QLineEdit* E_TipoCredito = nullptr;
    QPushButton* B_TipoCredito = nullptr;
    QLineEdit* E_DescricaoTipoCredito = nullptr;
    QLineEdit* E_SituacaoPis = nullptr;
    QPushButton* B_SituacaoPis = nullptr;
    QLineEdit* E_DescricaoSituacaoPis = nullptr;
    QLineEdit* E_BasePis = nullptr;
    QLineEdit* E_AliquotaPis = nullptr;
    QLineEdit* E_ValorPis = nullptr;
    QLineEdit* E_AliquotaCofins = nullptr;
    QLineEdit* E_ValorCofins = nullptr;
    QLineEdit* E_CredPresumido = nullptr;

protected:
    using Evento = std::function<void(dataset::Query&)>;
    // The line query's hooks for the dialog's life. A deleted line is applied at once and the
    // ICMS/IPI lines regenerated, as after a post.
    void LigaEventos(Evento padroes, Evento antesDeGravar, Evento depoisDeGravar);
    // After a post or a delete: the line applied, the tax lines regenerated, the cache cleared
    // (the dialog's save must not write the line twice).
    void AplicaERegenera(dataset::Query& q);
    // A pick list for a line field: the chosen code is written and the field's exit runs.
    // `operador`: the default search operator on the second column (3 "Contendo", 1 "Iniciado").
    void escolhe(QLineEdit* campo, const char* nomeCampo, const QString& sql, int operador = 3,
                 pgStyle estilo = pgWordSearch);
    // The pick buttons of the ICMS situation and of the "PIS/COFINS" tab (F3 too), and the
    // look-ups of the credit base and type on leaving them; `depoisSituacaoPis` runs after a
    // PIS/COFINS situation is picked (the choice is written to both situations).
    void LigaPesquisasTributacao(int operador, std::function<void()> depoisSituacaoPis);
    // The "PIS/COFINS" tab bound to the line; leaving a rate computes its value on the line's
    // total (`campoTotal`), not on the PIS base.
    void LigaPisCofins(const char* campoTotal);
    // Binds an edit to a field of the line, when the line query has it.
    void liga(QLineEdit* e, const char* campo, bool numerico);
};

} // namespace trelm
