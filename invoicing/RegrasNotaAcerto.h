#pragma once
// The checks before a settlement invoice row ("NF PJ / NFe": kinds "J" rancher's invoice, "C"
// complement, "P" own invoice) is saved, in their order, without a window: the caller hands in
// the row, the settlement's figures and the lookups (issuer document, access-key validation, the
// key's state at the tax authority), which run only when their check is reached.

#include <QString>

#include <functional>
#include <optional>

namespace trelm::invoicing {

struct LinhaNotaAcerto {
    QString tipoNota;            // "J", "C", "P" or empty
    double idNotaFiscalProdutor = 0;
    double numeroNota = 0;
    QString especie, serie;
    double valor = 0;
    QString chaveAcesso;
    double modelo = 0;           // 5: the key's state is asked for
    bool categoriaComplementoInformada = false;
};

struct FigurasAcerto {
    bool haOutrasNotas = false;  // other live rows of the settlement (the ceiling's query has a row)
    double somaOutras = 0;
    double valorBruto = 0;
    double valorDevolucao = 0;
    double funruralDestacado = 0;
    bool temNotaTerceiro = false; // a row of kind "J"
};

struct ConsultasNotaAcerto {
    std::function<QString()> documentoEmitente;              // 14 characters
    std::function<QString(const QString& documento)> validaChave; // blank: valid
    std::function<QString()> situacaoChave;                  // the tax authority's answer text
    std::function<bool()> categoriaComplementoValida;
};

struct RecusaNotaAcerto {
    enum class Forma { CaixaAtencao, Aviso, Informacao, Erro };
    Forma forma;
    QString texto;
};

// The first failing check, or nothing. A warning about a key consulted too often also refuses.
std::optional<RecusaNotaAcerto> VerificaNotaAcerto(const LinhaNotaAcerto& linha, const FigurasAcerto& figuras,
                                                   const ConsultasNotaAcerto& consultas);

// --- the settlement-invoice editor -----------------------------------------------------------

// Series and number written in a 44-digit access key (characters 23-25 and 26-34): the series as
// a number turned back into text ("001" gives "1"; kept as it is when it is not a number).
struct DadosChave {
    QString serie;
    QString numero;
};
DadosChave DadosDaChave(const QString& chave);
// The species of a document model: 5 "NFe", 6 "NF", 1 and 4 "NFP"; empty for any other.
QString EspecieDoModelo(int modelo);
// Whether a complement or own invoice's lines add up to its value (at least one line); a
// rancher's invoice and a value of 0 always agree.
bool TotalEspeciesConfere(const QString& tipoNota, double valor, int linhas, double somaLinhas);
// A line's total: quantity times unit value, or the unit value itself (the whole value) when
// the quantity is 0.
double ValorTotalLinha(double quantidade, double valorUnitario);
// A line needs a quantity unless its invoice's category is a complement category or the invoice
// is a rancher's complement.
bool QuantidadeValida(bool categoriaComplemento, double quantidade, const QString& tipoNota);

} // namespace trelm::invoicing
