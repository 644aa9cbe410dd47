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

// What the editor shows and frees when a title opens, beyond the lock by origin: from the
// installation's switches, the title's currency and what the database holds of the title.
struct CondicaoAberturaTitulo {
    bool inserindo = false;
    bool controlaLucroPerda = false;    // "controla_lucro_perda" is 1
    bool contaCorrenteTitulo = false;   // "conta_corrente_titulo_receber" is 1
    double indice = 0;                  // CODIGO_INDICE (0: none)
    double moedaNacional = 0;           // "MOEDA_NACIONAL"
    QString calculoFaturamento;         // "CALCULO_FATURAMENTO"
    bool recnoDataflex = false;         // NUMERO_RECNO_DATAFLEX of the stored title is filled
    bool dataIntegracao = false;        // DATA_INTEGRACAO of the stored title is filled
    QString origemGravada;              // ORIGEM of the stored title
    bool ressarcimento = false;         // the title reimburses a supplier advance
};
struct AberturaTitulo {
    bool lucrosPerdas = false;     // the "Lucros e Perdas" tab
    bool contaCorrente = false;    // the account field, its button, name and label
    bool cotacaoDia = false;       // the "Cotação Dia" panel
    bool numeroEditavel = false;   // an integrated title's number may be typed whatever locks it
    bool clienteBloqueado = false; // the client field and its button locked
    bool operator==(const AberturaTitulo&) const = default;
};
AberturaTitulo RegrasAberturaTitulo(const CondicaoAberturaTitulo& c);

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
// column alone (nullopt). The server writes a note's titles by the same rule, and every reader
// takes the columns back by it (TRELM_FIN.PKG_TITULO_RECEBER.MULTA_PERCENTUAL, MORA_PERCENTUAL).
struct MoraMulta {
    std::optional<double> mora, multa;
};
MoraMulta CalculaMoraMulta(double valor, double mora, double multa, const QString& calculoMora, const QString& calculoMulta);

} // namespace trelm::receivables
