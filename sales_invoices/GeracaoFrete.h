#pragma once
// The freight of a loading's invoiced notes: the notes' weights, the orders' gross weights with
// their tare and freight values (automatic mode), the company's own entity as sender, the
// transport remark and the arguments of the database's freight generation.

#include "platform/dataset/Query.h"
#include "platform/db/Params.h"

#include <QString>
#include <QVariant>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

// SUM(PESO) and SUM(QUANTIDADE) of a note's items; nothing for a cancelled or denied note.
struct PesoNota {
    double peso = 0;
    double quantidade = 0;
};
PesoNota PesoNotaSaida(db::Session& sessao, const QVariant& sequencialNotaSaida);

// Over the loading's orders listed under key 0 of TRELM.CLAUSULA_IN: the gross weight of each
// order (its lots with their tare, else its items without lots with the product's tare per unit
// invoiced; "CCO" products carry no tare) and its freight value.
struct FretePedidos {
    int quantidadePedidos = 0;
    double pesoBrutoTotal = 0;
    double valorFreteTotal = 0;
    QVariant transportadora; // the loading's carrier (of the first row)
};
QString SqlFretePedidoAutomatico();
// Opens `consulta` (over SqlFretePedidoAutomatico) on the loading and adds up its orders.
FretePedidos FretePedidoAutomatico(dataset::Query& consulta, const QVariant& sequencialRomaneio);

// Q_VerificaFreteCTRC: whether a note of the loading (as the window lists them: not manual),
// neither cancelled nor denied, has no freight document yet (the freight button then reads
// "Gerar CTRC", else "CTRC").
bool RomaneioTemNotaSemFrete(db::Session& sessao, const QVariant& sequencialRomaneio);
QString LegendaBotaoFrete(bool notaSemFrete);

// The entity whose CPF/CNPJ is the company's CNPJ; null when there is none.
QVariant EntidadePropriaEmpresa(db::Session& sessao, const QVariant& empresa);

// The remark followed by the sentence naming the subcontracted carrier and the loading's vehicle.
QString ObservacaoTransporte(const QString& atual, const QString& transportadora, const QString& marca, const QString& placa,
                             const QString& ufPlaca);

// What "Gerar Frete" hands to the database, as typed.
struct DadosGerarFrete {
    bool automatico = false;
    QVariant sequencialRomaneio;
    double remetente = 0;
    double precoFrete = 0;
    double naturezaManual = 0;
    double naturezaAutomatica = 0;
    int quemPaga = 1;         // 0 "Pago", 1 "A Pagar"
    QString observacao;
    QString transportadora;   // the carrier edit's text
    double considerarPeso = 0;
    double valorFrete = 0;
    double pesoNota = 0;
    int tipoFreteAutomatico = 0; // 0 "Carne", 1 "Farinha", 2 "Sebo"
};
// The eleven arguments in their order. A carrier text that is not a number raises the
// conversion error.
db::Params ArgumentosGerarFrete(const DadosGerarFrete& d);
inline constexpr const char* kBlocoGerarFrete =
    "BEGIN trelm_pec.pkg_frete_ctrc.gerar_frete(:sequencial_romaneio, :id_entidade_remetente, :id_preco_frete, "
    ":id_natureza_carga, :quem_paga, :observacao, :sequencial_transportadora, :considerar_peso, :valor_frete, "
    ":peso_nota, :tipo_frete); COMMIT; END;";

} // namespace trelm::sales_invoices
