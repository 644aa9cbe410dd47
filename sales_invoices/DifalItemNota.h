#pragma once
// The ICMS rate difference owed to the destination state (DIFAL) of one line of a manual note
// sold across states: who the recipient is for ICMS, the form the line's ICMS group sets for a
// taxpayer buying as final consumer, and the single-base or double-base computation. The item
// editor copies the line in and the results back.

#include <QString>
#include <QVariant>

#include <optional>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

// The line columns the computation reads and writes.
struct LinhaDifal {
    double icms = 0, base_calculo_icms = 0, valor_icms_nfe = 0, valor_total = 0;
    double base_calculo_icms_uf_destino = 0, aliq_icms_interna_uf_destino = 0, aliq_int_reducao_dest_difal = 0;
    double aliquota_icms_inter = 0, percentual_icms_inter_part = 0, percentual_combate_pobreza = 0;
    double valor_icms_inter_uf_rem = 0, valor_icms_inter_uf_destino = 0, valor_combate_pobreza = 0;
    QString forma_calculo_difal;
    // A single-phase situation ("002", "015", "053", "061"): its ICMS column holds an ad-rem amount
    // per unit and its base a taxed quantity, neither a rate nor an amount to difference.
    bool monofasica = false;
};

// The first row of Q_Entidade: the recipient's ICMS standing.
struct DestinatarioDifal {
    int indicador = 9;          // 1 taxpayer, 2 exempt, 9 not a taxpayer
    int naoContribuinte = 0;    // NAO_CONTRIBUINTE_ICMS
    int consumidorFinal = 0;    // the client's CONSUMIDOR_FINAL; 0 for a supplier
};

// The SQL of Q_Entidade, bound with :CODIGO_CLIENTE and :CODIGO_FORNECEDOR.
QString SqlEntidadeDifal();
// The recipient of the note; none when neither code matches an entity.
std::optional<DestinatarioDifal> LeDestinatarioDifal(db::Session& sessao, const QVariant& codigoCliente,
                                                     const QVariant& codigoFornecedor);

// The form of the product's ICMS group row for the client's region (RegiaoUFCliente) and the note's category:
// "U" single base, "D" double base, "N" none (also without a row).
QString FormaCalculoDifalGrupo(db::Session& sessao, const QVariant& codigoProduto, const QVariant& regiao,
                               const QVariant& sequencialCategoriaPedido);

// The message shown when the group refuses DIFAL to a taxpayer buying as final consumer.
extern const char* const kMensagemDifalGrupo;

// The computation; returns true when the group's message must be shown (it informs only). A
// missing recipient counts as a taxpayer that is not a final consumer. A single-phase line ends
// as a line without ICMS does: no DIFAL, form "N".
bool CalculaDifal(LinhaDifal& linha, const std::optional<DestinatarioDifal>& destinatario, const QString& formaGrupo);

// The DIFAL pages belong to interstate and foreign operations only (CFOP starting with 6 or 7).
bool ExibeAbaDifal(const QString& cfop);
// "Calcular" asks before overwriting values already there.
bool PerguntaRecalculoDifal(const LinhaDifal& linha);
// A destination internal rate must stay below 100 (the double base divides by what is left);
// the message that refuses it, or none.
std::optional<QString> RecusaAliquotaDestino(double aliquota);

} // namespace trelm::sales_invoices
