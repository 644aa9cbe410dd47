#pragma once
// Which document fields of a receivable may be changed, from its state, origin and approval, the
// user's right to change titles and the installation's switches; without a widget, so the rules
// are tested alone and the editor only applies the answer.

#include <QString>

#include <optional>

namespace trelm::receivables {

struct CondicaoEdicaoTitulo {
    bool inserindo = false;
    QString origem;               // ORIGEM
    int manual = 0;               // MANUAL
    QString situacaoAprovacao;    // SITUACAO_APROVACAO
    bool alterarTitulo = false;   // the user's "alterar_titulo" is "1"
    bool replicacao = false;      // "utiliza_replicacao_dados" is 1
    bool faturamentoNotaSaida = false; // the order-note invoicing editor exists
    bool semEspecieCobranca = false;   // CODIGO_ESPECIE_COBRANCA of the company's parameters is 0
    bool integrado = false;       // both DATA_INTEGRACAO and NUMERO_RECNO_DATAFLEX are filled
};

// True: the field may be typed in and its pick button is enabled.
struct CamposLiberados {
    bool empresa = true, especie = true, numero = true, cliente = true, agente = true, empenho = true,
         objetoCusto = true, indice = true, valor = true, mora = true, multa = true, especieCobranca = true,
         banco = true, datas = true, desconto = true, despesas = true;
    bool operator==(const CamposLiberados&) const = default;
};

// A manual typed title ("D") sent for approval or decided on is locked whatever its origin says.
bool BloqueadoPelaAprovacao(int manual, const QString& origem, const QString& situacaoAprovacao);

// Every field free (the row being inserted), or locked by origin, right and approval.
CamposLiberados LiberacaoCamposTitulo(const CondicaoEdicaoTitulo& c);
// The lock set alone (an invoiced or monthly-fee title, or a manual one under approval).
CamposLiberados CamposBloqueados(const CondicaoEdicaoTitulo& c);

} // namespace trelm::receivables

namespace trelm::receivables {

// Daily interest and fine of a typed title from its species' rates: under "METODO_C" the daily
// interest keeps the rate and the fine becomes an amount; under any other method the daily
// interest becomes an amount and the fine keeps the species' value. A rate of 0 leaves its
// column alone (nullopt).
struct MoraMulta {
    std::optional<double> mora, multa;
};
MoraMulta CalculaMoraMulta(double valor, double mora, double multa, const QString& calculoMora, const QString& calculoMulta);

} // namespace trelm::receivables
