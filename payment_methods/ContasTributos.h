#pragma once
// Utility and tax bills paid by barcode: the 44-digit barcode of the collection standard, its
// typed line of four 12-digit blocks (eleven barcode digits and their own check digit), the value
// and the due date it carries. Plain code; the window's five pages call it.

#include <QDate>
#include <QString>

#include <array>
#include <vector>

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

namespace trelm::payment_methods {

// The five pages of bills with a barcode: `campoLeitor` is the page's barcode edit (the serial
// reader's routing names it too), and the blocks, due date and amount are named after it.
struct PaginaContas {
    int banco = 0;
    QString pagina;
    QString leiaute;
    QString campoLeitor;
    bool moveFoco = false;      // Banrisul and Sofisa move the focus on a block error
    bool valorDocumento = false; // Santander also writes VALOR_DOCUMENTO
    QString limpaCodBarra;      // the clear-barcode button
    QString limpaBlocos;        // the clear-blocks button
    // The page's edits are named after its barcode edit ("edtCodBarra" + the bank and
    // "CtaTriComCodigoBarra"); Bradesco's due-date and amount edits carry no bank name.
    QString codBarra() const { return campoLeitor; }
    // Where the barcode edit's name starts with a capital so do the blocks' and the due date's,
    // but for Banrisul's, whose first block alone does.
    QString bloco(int i) const { return prefixo(QStringLiteral("dtLinDig%1").arg(i + 1), banco != 41 || i == 0) + sufixo(); }
    QString vencimento() const { return prefixo(QStringLiteral("dtDataVencimento"), banco != 41) + sufixo(true); }
    QString valor() const { return QStringLiteral("edtValor") + sufixo(true); }
    QString prefixo(const QString& resto, bool segueMaiuscula) const
    {
        return (segueMaiuscula && campoLeitor.startsWith(u'E') ? u'E' : u'e') + resto;
    }
    QString sufixo(bool semBradesco = false) const
    {
        if (semBradesco && banco == 237)
            return QStringLiteral("CtaTriComCodigoBarra");
        return campoLeitor.mid(int(QStringLiteral("edtCodBarra").size()));
    }
};
const std::vector<PaginaContas>& PaginasContas();
// The page of a modality bank (Bradesco only with the "CNAB 240" layout); null when none.
const PaginaContas* PaginaContasDoBanco(int banco, const QString& leiautePagfor);

} // namespace trelm::payment_methods
