#pragma once
// The pages of the four banks whose method lists come from the database (41 Banrisul, 422
// Safra, 637 Sofisa, 756 Sicoob): which sub-page serves a payment method and how its controls
// stand (the arrangement), and, while a new modality row is being inserted, which columns the
// method does not use and are emptied and which defaults it gets (the reset). One routine of
// each kind runs over a table per bank; the window applies the resulting screen state.

#include "payment_methods/AjusteTela.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace trelm::payment_methods {

// Handlers the arrangement and the reset ask the window to run (argument in Acao::argumento).
namespace acoes {
inline const QString MostraCamposBoleto = QStringLiteral("MostraCamposBoleto");
inline const QString BancoTituloExit = QStringLiteral("BancoTituloExit");         // argument: the slip-bank edit
inline const QString BancoCreditoExit = QStringLiteral("BancoCreditoExit");       // argument: the payee-bank edit
inline const QString AjustaLayoutContasTributos = QStringLiteral("AjustaLayoutContasTributos"); // "L" or "B"
inline const QString ckb_Banrisul_tipo_chave_pixClick = QStringLiteral("ckb_Banrisul_tipo_chave_pixClick");
inline const QString EsvaziaEntradaBoleto = QStringLiteral("EsvaziaEntradaBoleto"); // argument: the entry edit
inline const QString LembraModalidade = QStringLiteral("LembraModalidade");       // argument: the method
inline const QString ChavePixFornecedor = QStringLiteral("ChavePixFornecedor");   // the supplier's key where empty
} // namespace acoes

// The tax page controls of Banrisul, Sofisa and Sicoob.
struct TributoBanco {
    QString pagina;
    QString lblReferencia, edtReferencia;
    QString lblCodigo, edtCodigo, btnCodigo, descricaoCodigo;
    QString lblExercicio, edtExercicio;
    QString servico; // the service-type list (FINALIDADE_DOC)
};

// The bank's tax page; null for Safra and any other bank.
const TributoBanco* TributoDoBanco(int banco);
// Every tax page of the four banks.
const std::vector<TributoBanco>& TributosBancos();

// What the routines read of the row and the window.
struct EntradaBanco {
    int banco = 0;
    QString codigo;               // MODALIDADE_PAGAMENTO
    bool inserindo = false;       // the row is being inserted
    bool editando = false;        // the row is being edited (not inserted)
    QVariantMap linha;            // the row's current values (upper-case column names)
    // The layout choice that decides the utility page's edits: the slip page's for Banrisul and
    // Sofisa, the utility page's own for Sicoob. True on "Linha Digitável".
    bool linhaDigitavel = false;
    QString modalidadeAnterior;   // V_ModalidadePagamento: the method the last reset handled
};

// The bank's routines: the arrangement, run in every row state, and the reset, which changes
// nothing unless the row is being inserted. Both return an empty state for other banks.
EstadoTela ArranjaBanco(const EntradaBanco& entrada);
EstadoTela LimpaCamposBanco(const EntradaBanco& entrada);

// Whether the bank is one of the four.
bool BancoComListas(int banco);

} // namespace trelm::payment_methods
