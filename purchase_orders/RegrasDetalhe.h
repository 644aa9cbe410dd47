#pragma once
// The order editor's rules that need no window: which pages the company's settings show, when
// items may still be added, the assessor's commission type and its rates per species, the
// funrural flag and rate of an order, the live-weight results of an order and of a batch, the
// price lines whose net weight diverges from their weighing, where a signature card is saved,
// and the receiving-order link's state. The settlement reports use the funrural rate without an
// editor.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace trelm::purchase_orders {

// --- pages -------------------------------------------------------------------------------
struct ConfiguracaoAbas {
    bool acerto = false;                 // opened by a settlement window (list mark "F")
    int visualizaNegociacaoPesoVivo = 0;
    int negociacaoPesoVivoLote = 0;
    int informarPrecoTabelaOc = 0;
    int controleDesconto = 0;
    int contaBancariaFavorecido = 0;
    int utilizaContratoMp = 0;
    int informarGuiaRecolhimento = 0;
    int utilizaIntegracaoMonitoramento = 0;
    int utilizaIntegApi = 0;             // the production line's integration API
    std::optional<int> permissaoOrdemCompraGado; // the session user's employee row; none: as designed
};

struct AbasVisiveis {
    bool pesoVivo = false, pesoVivoLote = false, propriedadeRecebimento = false;
    bool precosNegociados = false, tabelaDesconto = false;
    bool adiantamentos = true, recebimento = true, lotesAbate = true, precoContratual = false;
    bool contasBancarias = false, apiIntegracao = false, guiaIcms = false;
};
AbasVisiveis CalculaAbas(const ConfiguracaoAbas& c);

// Items may still be added to an approved or received order when quotas or negotiated species
// are validated.
bool PodeIncluirItens(const QString& situacao, int validarCotaOc, int validarEspecieNegociadaOc);

// The caption of a situation in the header; RE keeps the database's text.
QString DescricaoSituacaoCabecalho(const QString& situacao, const QString& textoBanco);

// --- commission --------------------------------------------------------------------------
struct TComissaoEspecie {
    int idEspecieComissao = 0;
    int utiliza = 0;
    int permite_alterar_aliquota = 0;
};
// The commission type of the assessor with that entity code. An empty code gives utiliza and
// permite_alterar_aliquota 0 and keeps idInicial; an assessor without a type gives zeros.
TComissaoEspecie ComissaoEspecie(const QString& codigoAssessor, int idInicial = 0);
// The rate of a species in a commission type; raises its message when there is none.
double aliquotaComissaoEspecie(int idTipoComissao, int idEspecieGado);
// Whether the assessor's commission type is a value typed on the order ('F').
bool DigitaComissao(const QVariant& idEntidadeAssessor);
// When the items' rates are rewritten after the assessor field is left.
bool ReescreveComissaoItens(const QString& situacao, qlonglong idModificaOc, bool podeIncluirItens,
                            int validarEspecieNegociadaOc, const QString& assessor, const QString& assessorAnterior,
                            bool temItens);

// --- funrural ----------------------------------------------------------------------------
struct PecuaristaFunrural {
    bool existe = false;
    int destacaFunrural = 0;
    QString tipoPessoa;                  // 'F' natural person; other values legal entity
    QString incidencia = QStringLiteral("R");
    double aliquota = 0;
};
PecuaristaFunrural LePecuaristaFunrural(const QVariant& idEntidade);

// The flag when the rancher field is left: the check box's visibility and the new "Funrural"
// (nothing when it keeps its value).
struct FlagFunrural {
    std::optional<bool> visivel;
    std::optional<int> valor;
};
FlagFunrural FunruralDoPecuarista(const PecuaristaFunrural& p, bool novoOuTrocado);

struct AliquotaFunrural {
    double aliquota = 0;   // in percent
    QString rotulo;        // the settlement totals' rate label
};
// The rate from the rancher and the company's rates; `atual` stays when the rancher has no row.
AliquotaFunrural CalculaAliquotaFunrural(const PecuaristaFunrural& p, double pessoaFisica, double pessoaJuridica,
                                         bool funruralLivre, const AliquotaFunrural& atual);
// The funrural rate of an order as the editor derives it (0 when the company does not print it).
double AliquotaFunruralOrdem(const QVariant& ordem);

// --- live weight -------------------------------------------------------------------------
struct TotaisPesoVivo {
    QVariant rendimentoReal, pesoLiquidoBalancao, quebraPesoViagemCb, quebraSobraCb;
};
// The order's live-weight results over its carcass weighings; nothing when it has none yet.
std::optional<TotaisPesoVivo> TotaisNegociacaoPesoVivo(const QVariant& ordem, const QVariant& pesoOrigem,
                                                       const QVariant& rendimentoNegociado,
                                                       const QVariant& pesoLiquidoBalancao);

// A batch's farm weight less its slaughter discounts (0 without a farm weight).
double PesoFazendaLiquido(double pesoFazenda, double descontoQuilos);
// Slaughtered weight over the net farm weight in percent, 2 decimals with ties to even; 0 when
// either weight is missing or the net weight is 0 or less.
double RendimentoRealLote(double pesoFazenda, double descontoQuilos, double pesoAbate);

// --- divergent net weights ---------------------------------------------------------------
// The batches of a live-weight order having a price line with a yield whose net weight is not
// the one its save writes: (weight less the percent discounted) times the yield, less the
// kilograms discounted (null discounts as 0); a difference within rounding to 2 decimals is none.
QVariantList LotesComPesoDivergente(const QVariant& ordem);
// Rewrites those batches' lines of that rule with its net weight and their settlement quantity.
void CorrigePesosDivergentes(const QVariantList& lotes);

// --- signature card ----------------------------------------------------------------------
// The user's private folder of the cards under the temporary folder (created when missing).
QString PastaCartaoAssinatura();
// Whether the file type may be opened: pictures and PDF.
bool TipoCartaoPermitido(const QString& nome);
// The stored name reduced to its base name inside the folder; empty when nothing usable is left.
QString ArquivoCartaoAssinatura(const QString& pasta, const QString& nomeGuardado);

// --- receiving-order link ----------------------------------------------------------------
inline constexpr const char* kVincularRecebimento = "Vincular Recebimento";
inline constexpr const char* kDesfazerVinculo = "Desfazer Vínculo";
// The caption from the order's stored link.
QString LegendaVinculo(const QVariant& idOrdemRecebimentoNoBanco);
QVariant OrdemRecebimentoNoBanco(const QVariant& ordem);
// Whether a batch of the order is released for invoicing.
bool OrdemLiberadaFaturamento(const QVariant& ordem);

} // namespace trelm::purchase_orders
