#pragma once
// The bank edits of the other side on every bank page: the payee's bank on the credit pages and
// the slip's bank on the slip pages (both CODIGO_BANCO_FORNECEDOR). One table says, per edit,
// its search button and what leaving it does; the window runs one implementation per rule.

#include <QString>

#include <vector>

namespace trelm::payment_methods {

// What leaving a payee-bank edit does.
enum class RegraBanco {
    Nenhuma,         // nothing (the PAGFOR DOC edit: its search runs the credit edit's rule)
    RefrescaNome,    // BANCO_CREDITO takes the name; lookup errors ignored
    RefrescaNomeDDA, // the same, then the DDA slip-details panel by bank
    RefrescaHsbc,    // the same, only for a bank neither empty nor 0
    RefrescaBB,      // only for a filled bank; bank 1 also empties CODIGO_COMPENSACAO
    RefrescaOuLimpa, // the name, or BANCO_CREDITO cleared for an empty bank
    ChecaNome,       // the name; none: "Banco não encontrado. Verifique!" and the focus back
    Valida,          // none: "Banco do Fornecedor não Localizado! Por favor, verifique!", focus kept
};

struct BancoCredito {
    QString edit;
    QString pesquisa;
    RegraBanco regra;
};

struct BancoTitulo {
    QString edit;
    QString pesquisa;
    QString rotulo;      // shows the bank's name
    QString tipoCodBar;  // the barcode-type edit (ID_TIPO_CODBAR)
    bool checaNome;      // Bradesco CNAB 240: an unknown bank is reported
    bool ignoraErro;     // a lookup error leaves the name empty
};

const std::vector<BancoCredito>& BancosCredito();
const std::vector<BancoTitulo>& BancosTitulo();

// Leaving a slip-bank edit: whether the bank's default barcode type is looked up (a bank other
// than the last looked-up one, or a row without a type); otherwise the type stays.
inline bool BuscaTipoPadrao(const QString& textoEdit, qlonglong banco, qlonglong novoCodBanco, bool temTipo)
{
    return (!textoEdit.trimmed().isEmpty() && banco != novoCodBanco) || !temTipo;
}

inline const QString kBancoNaoEncontrado = QStringLiteral("Banco não encontrado. Verifique!");
inline const QString kBancoFornecedorNaoLocalizado =
    QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!");

} // namespace trelm::payment_methods
