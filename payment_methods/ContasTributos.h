#pragma once
// Utility and tax bills paid by barcode: the 44-digit barcode of the collection standard, its
// typed line of four 12-digit blocks (eleven barcode digits and their own check digit), the value
// and the due date it carries. Plain code; the window's five pages call it.

#include <QDate>
#include <QString>

#include <array>

namespace trelm::payment_methods {

struct TCodBarFEBRABAN {
    QString codigoBarra;
    QString linhaDigitavelBloco1;
    QString linhaDigitavelBloco2;
    QString linhaDigitavelBloco3;
    QString linhaDigitavelBloco4;
    QDate DataVencimento; // invalid: the barcode carries none
    double Valor = 0;
    QString linhaDigitavel() const
    {
        return linhaDigitavelBloco1 + linhaDigitavelBloco2 + linhaDigitavelBloco3 + linhaDigitavelBloco4;
    }
};

// The parse, or the error that cancels it (erro not empty).
struct DecomposicaoFEBRABAN {
    TCodBarFEBRABAN codigo;
    QString erro;
};

// `emissao` is the payable's issue date: a coded date before it is not a due date.
DecomposicaoFEBRABAN DecompoeCodBarFEBRABAN(const QString& codigoBarra, const QDate& emissao);
bool CodBarTemVencimento(const QString& codigoBarra, const QDate& emissao);

// Leaving one block (0..3) of the typed line. Erro: the message; aviso: a warning rather than an
// error; focoNoBloco1 / focoNoCodigo: where the focus goes on the pages that move it; codigoBarra:
// the rebuilt barcode when the four blocks are complete.
struct SaidaBloco {
    QString erro;
    bool aviso = false;
    bool focoNoBloco1 = false;
    bool focoNoCodigo = false;
    QString codigoBarra;
};
SaidaBloco VerificaBloco(const std::array<QString, 4>& blocos, int bloco);

inline const QString kDigitoNaoConfere = QStringLiteral("Atenção! Dígito Verificador não confere!");

} // namespace trelm::payment_methods
