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

} // namespace trelm::invoicing
