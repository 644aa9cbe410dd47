#pragma once
// Bank-slip barcode and typed-line entry of the modality window: which page's controls a paying
// bank uses, the checks of the entry, the typed line turned back into its barcode, and the split of
// the entry into modality columns by a barcode kind's field layout. Plain code; the window reads
// the layout rows and writes the columns (U_Titulo_Pagar_Detalhe_Modalidade).

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace trelm::payment_methods {

// One page that takes a bank slip's barcode or typed line.
struct PaginaBoleto {
    int banco = 0;
    bool cnab240 = false;       // Bradesco: the page of the "CNAB 240" remittance layout
    QString entrada;            // entry edit
    QString leiaute;            // layout choice (0 barcode, 1 typed line)
    QString rotulo;             // caption label above the entry (empty: none)
    QStringList metodos;        // slip methods: equal one of them...
    QString metodosTexto;       // ...or occur within this text
    QString bancoFornecedor;    // payee-bank edit the guard and the kind exit focus
    bool guarda = false;        // the entry needs the payee bank before it is checked
    QString tipoCodBar;         // barcode-kind edit
    QString pesquisa;           // its search button
    QString rotuloTipo;         // the kind's description label
    bool aparaEntrada = false;  // the entry is trimmed before the Enter tests (Citibank)
};

const std::vector<PaginaBoleto>& PaginasBoleto();
// The page of a paying bank (bank 237 by the bank register's remittance layout); null when the
// bank takes no slip entry.
const PaginaBoleto* PaginaDoBanco(int banco, const QString& leiautePagfor);
// The page whose entry edit or barcode-kind edit has that name.
const PaginaBoleto* PaginaDaEntrada(const QString& entrada);
const PaginaBoleto* PaginaDoTipo(const QString& tipoCodBar);
// The method code is one of the page's slip methods.
bool MetodoDeBoleto(const PaginaBoleto& pagina, const QString& modalidade);

inline const QString kBancoFornecedorObrigatorio = QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!");
inline const QString kTituloAdvertencia = QStringLiteral(".:: Advertência ::.");

// The check of an entry left on a page: empty when it is accepted, else the error to show.
// linhaDigitavel is the layout choice "Linha Digitável". A character that is not a digit throws
// std::invalid_argument (from the check-digit routines).
QString VerificaEntradaBoleto(const QString& entrada, bool linhaDigitavel);

// The 44-digit barcode of a 47-digit typed line: bank and currency, the general check digit, due
// factor and value, then the free field without the three field check digits.
QString LinhaDigitavelParaCodigoBarra(const QString& linha);

// One row of a barcode kind's field layout, as read (in ORDEM order).
struct LinhaLeiaute {
    QString nomeCampo;
    QString descricao;
    int posicao = 0; // from 1
    int tamanho = 0;
};

// The last position a layout needs.
int UltimaPosicao(const std::vector<LinhaLeiaute>& linhas);
QString MensagemEntradaCurta(int ultimaPosicao, qsizetype tamanhoEntrada);

// The split: each named column in the order first named, with its value. VALOR_DOCUMENTO reads
// its digits as cents; a column named twice is joined in layout order (a real column, named by
// ehReal, is joined from its value formatted "0.##"). Throws std::invalid_argument when a piece of
// VALOR_DOCUMENTO or of a real column is not a number. Call only when the entry is long enough.
std::vector<std::pair<QString, QVariant>> DivideEntrada(const QString& entrada, const std::vector<LinhaLeiaute>& linhas,
                                                        const std::function<bool(const QString&)>& ehReal);

// A real value formatted with at most two decimals in the Brazilian number format ("0.##").
QString FormataReal(double valor);

} // namespace trelm::payment_methods
