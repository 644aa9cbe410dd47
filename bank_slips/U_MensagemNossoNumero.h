#pragma once
// The slip number range check: before a slip is made, the range of the bank or account is read
// and, when it has run out or is about to (and the account asks for the warning), a small modal
// window tells the user to ask the bank for a new range. It never stops the slip.

#include "bank_slips/LinhaBoleto.h"
#include "framework/forms/U_Single_Form5.h"

#include <QString>
#include <QVariant>

class QLabel;

namespace trelm {

class TF_MensagemNossoNumero : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MensagemNossoNumero(QWidget* parent = nullptr);

    QLabel* lblMensagem = nullptr;
    QLabel* Label1 = nullptr;
    QVariant SeqNumeroConta;
};

namespace bank_slips {

// What the check concludes from the range row: the result and the message to show (empty:
// nothing shown).
struct AvisoFaixaNossoNumero {
    bool resultado = false;
    QString mensagem;
};
AvisoFaixaNossoNumero AvaliaFaixaNossoNumero(const LinhaBoleto& faixa);

// The range query's text.
QString SqlFaixaNossoNumero();

// True only when the next slip number lies beyond the end of the range; shows the warning when
// the range ended or is ending. Errors inside are swallowed.
bool VerificaFaixaNossoNumero(const QVariant& codigoBanco, const QVariant& seqNumeroConta);
// Shows the warning window modally with the text (the account of the running check kept in it).
void MostraMensagemNossoNumero(const QString& mensagem);
// resultado := seIgual when valor equals comparado, else seDiferente.
void DecodeVariant(const QVariant& valor, const QVariant& comparado, const QVariant& seIgual, QVariant& resultado,
                   const QVariant& seDiferente);

} // namespace bank_slips
} // namespace trelm
