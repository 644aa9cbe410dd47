#pragma once
// Writing a recalculation over the tax price list into the settlement, its incoming invoice and
// its items, all or nothing.

#include "invoicing/CalculoPauta.h"

#include <QVariant>

#include <optional>
#include <vector>

namespace trelm::invoicing {

// What an update writes, from the tax-list values or from the calculation with embedding.
struct FonteAtualizacao {
    bool daPauta = true;
    double subtotal = 0, valorIcms = 0, aliquotaFunrural = 0, valorFunrural = 0, adiantamento = 0,
           totalLiquido = 0, aliquotaIcms = 0;
    struct Item {
        qint64 especie = 0;
        double quantidade = 0, valorUnitario = 0, aliquotaIcms = 0, valorTotal = 0;
    };
    std::vector<Item> itens;
};
FonteAtualizacao FonteDaPauta(const ValoresPauta& v);
FonteAtualizacao FonteDoCalculo(const CalculoEmbutido& c);

struct ContextoAtualizacao {
    QVariant idAcerto;
    QVariant notaEntrada;         // the settlement's incoming invoice
    QVariant empresa;
    QVariant empenhoFunrural;     // the parameters' empenho_funrural
    QVariant idAcertoNotaFiscal;  // the settlement invoice whose payment lines follow the net value
    QVariant lote;                // the batch the window was opened on
    double valorDespesas = 0;     // the settlement's VALOR_DESPESAS
    int situacaoAtual = 0;        // INTEGRAL of the batch when the window opened
};

// Writes the settlement's values, the Funrural advance, the invoice's totals and taxation, its
// species items, the payment lines' values and the batch's INTEGRAL in one transaction, and
// returns the head-count rule that follows from the batch's first price row (`situacao`
// unchanged when it has none or more head settled than slaughtered). A source without rows is
// refused with its message and nothing is written (nullopt); a failure leaves everything as before.
std::optional<int> AtualizaAcertoPauta(const FonteAtualizacao& fonte, const ContextoAtualizacao& contexto, int situacao);

inline constexpr const char* kFonteVazia = "Não há valores de espécies para atualizar o acerto.";
inline constexpr const char* kCalculoNaoExecutado =
    "Execute o cálculo (informe o percentual e clique em Executar) antes de atualizar o acerto com os valores calculados.";

} // namespace trelm::invoicing
