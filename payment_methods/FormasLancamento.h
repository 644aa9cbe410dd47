#pragma once
// The payment method lists of the bank pages with a fixed list ("Forma de Lançamento"): for each
// position the item text as stored, the bank's code and what the choice sets or clears in the
// modality row, always or only on a new row. A pick applies the page's defaults, the row of the
// position and the page's final steps; what is not a column (the supplier's PIX key, the payee
// bank read again, messages, pages to show) comes from and goes to the caller.

#include "payment_methods/AjusteTela.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace trelm::payment_methods {

// A modality row as the rules read and write it (upper-case column names; null clears).
class LinhaModalidade {
public:
    virtual ~LinhaModalidade() = default;
    virtual QVariant valor(const QString& coluna) const = 0;
    virtual void define(const QString& coluna, const QVariant& valor) = 0;
    virtual bool inserindo() const = 0;
    virtual bool editando() const = 0; // in edit or being inserted
};

enum class PaginaForma { PagFor, HSBC, BancoBrasil, Real, Unibanco, Citibank, Itau, Santander, BradescoCnab240 };

struct Efeito {
    QString coluna;
    QVariant valor;            // null: the column is cleared
    bool soInserindo = false;  // only while the row is being inserted
};

struct FormaLancamento {
    QString item;   // the text the list shows and DESCRICAO_MODALIDADE stores
    QString codigo; // MODALIDADE_PAGAMENTO; empty: the item changes nothing
    std::vector<Efeito> efeitos;
};

struct TabelaFormas {
    QString controle;              // the list control of the page
    std::vector<Efeito> padroes;   // applied by every pick, before the row
    std::vector<FormaLancamento> formas; // by position
};

const TabelaFormas& Formas(PaginaForma pagina);
QStringList ItensForma(PaginaForma pagina);

// What the rules need beyond the row.
struct AmbienteForma {
    // A column of the payable's supplier (TRELM_MAT.FORNECEDOR); null when missing.
    std::function<QVariant(const QString& coluna)> doFornecedor;
    // Santander: the payee bank read again (stored for the row, the supplier's, the supplier's
    // active account); nullopt when the query yields no row.
    std::function<std::optional<QVariant>()> bancoFavorecido;
    std::function<QString(const QVariant& banco)> nomeBanco;
    // The payable's OBSERVACAO_PAGFOR.
    std::function<QString()> observacaoPagfor;
};

struct Mensagem {
    QString texto;
    QString titulo;
    bool informacao = true; // information box; false: warning
    bool operator==(const Mensagem&) const = default;
};

struct ResultadoForma {
    bool aplicada = false;       // the position has a row
    EstadoTela tela;             // pages, captions, edits, exit handlers to run
    bool ajustaTela = true;      // the screen adjustment follows (not on PAGFOR and HSBC)
    std::vector<Mensagem> mensagens; // in order
};

// A pick of `posicao` on `pagina`. The Banco do Brasil page changes the row only when the
// modality's bank is 1.
ResultadoForma AplicaFormaLancamento(PaginaForma pagina, int posicao, LinhaModalidade& linha,
                                     const AmbienteForma& ambiente);

inline const QString kAvisoObservacaoPagfor = QStringLiteral(
    "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o envio.\r\n"
    "Por Favor verificar.");

} // namespace trelm::payment_methods
