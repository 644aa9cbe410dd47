#pragma once
// The invoice editor's rules that need no widget: the invoice totals from the line totals and the
// settings, the line total of an item, the operation nature's check against the states, the
// field switch of an ICMS/IPI line, the rules of the other-tax types and the PIS/COFINS
// completeness check of a line. The editor and its line dialogs call them; tests call them
// directly.

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace trelm::payables {

// What the totals read besides the lines.
struct ParametrosTotais {
    bool servico = true;          // the list shows "Serviço"
    bool automatica = false;      // the list shows "Automática"
    bool acertoEncerrado = false; // first settlement row of the invoice with ENCERRADO = 1
    int valorLiquidoTotalNota = 0;
    int integracaoINAC = 0;
    double retidos = 0;           // withheld taxes computed by the database (types 11 and 5)
    double outrosImpostos = 0;    // total_impostos of the other-tax lines
};

// The lines: a service invoice's item totals and weights, or a cattle invoice's species totals
// with its settlements.
struct LinhasTotais {
    std::vector<double> valores;
    std::vector<double> pesos;     // service items only
    bool temAcertos = false;
    double brutoAcertos = 0;
    double icmsAcertos = 0;
};

// The header amounts the totals read and write.
struct ValoresNota {
    double total_produtos = 0;
    double descontos = 0;
    double frete = 0;
    double despesas_acessorias = 0;
    double valor_ipi = 0;
    double valor_total = 0;
    double peso_bruto = 0;
    double peso_liquido = 0;
};

// A payable of an invoice whose situation begins with "C", "F" or "R" (cancelled, closed,
// denied) opens locked in the payable editor from "Modifica Vencimento"; any other situation,
// an empty one too, leaves it as the editor's own rules say.
bool TitulosDaNotaTravados(const QString& situacao);

// Whether the totals are recomputed at all (the list's kind and the settlement's state).
bool TotaisAtivos(const ParametrosTotais& p);
// The invoice totals from its lines; false (nothing changed) when they are not recomputed.
bool CalculaValores(const ParametrosTotais& p, const LinhasTotais& linhas, ValoresNota& nota);
// The total when an amount field is left; false when nothing changed.
bool Valor_Total(const ParametrosTotais& p, ValoresNota& nota);

// An item line's total: the unit price times the weight for "KG", else times the quantity.
double ValorTotalItem(const QString& unidade, double quantidade, double peso, double valorUnitario);

// The operation nature's row as read for the check.
struct NaturezaOperacao {
    bool existe = false;   // a row with OPERACAO 'E'
    QString tipo;          // TIPO_NATUREZA
};
// The check of a nature against the supplier's and the company's states: the message, or empty.
QString ValidaNaturezaOperacao(const NaturezaOperacao& natureza, const QString& ufFornecedor,
                               const QString& ufEmpresa);

// ICMS/IPI line dialog: what the rate, value and corresponding-rate edits do for a tax and a
// taxation type (1 "Tributado" .. 5 "Substituição Tributária").
struct CamposTributacao {
    bool aplica = true;             // false: no tax chosen, nothing changes
    int tipoTributacao = 0;         // the taxation type after the switch (IPI never 5)
    bool substituicaoDisponivel = true;
    bool aliquotaEditavel = true;
    bool zeraAliquota = false;
    bool valorEditavel = true;
    bool zeraValor = false;
    bool correspondenteEditavel = false;
    bool limpaCorrespondente = false;
};
CamposTributacao EstadoCamposTributacao(int tipoImposto, int tipoTributacao);
QString TextoTipoTributacao(int tipoTributacao);

// Other-tax line: what the type decides.
struct RegraOutroImposto {
    bool proibidoManual = false; // with NF-e the database generates it
    bool valorDigitado = false;  // 5, 6: rate 0 and the value typed
    bool baseDoTotal = false;    // 7: the base starts as the invoice total
};
RegraOutroImposto RegraOutraTributacao(int tipoImposto, int utilizaNfe);
inline constexpr const char* kMsgImpostoManual =
    "O imposto selecionado não pode ser incluído manualmente, ele deve ser parametrizado no sistema para gerar "
    "automaticamente!";

// The PIS/COFINS situation's taxation type 2 switches the rates and values off (and zeroes them).
inline bool PisCofinsHabilitado(int tipoTributacao) { return tipoTributacao != 2; }

// ValidaPisCofinsNota over a line: `campo` gives a field's value; the first null field's message,
// or empty. Under "METODO_A" nothing is checked.
QString ValidaPisCofinsNota(const QString& metodoPisCofins, const std::function<QVariant(const QString&)>& campo);

} // namespace trelm::payables
