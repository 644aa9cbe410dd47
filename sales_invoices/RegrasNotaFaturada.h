#pragma once
// The rules of the invoiced notes of a loading that need no widget: which commands a note
// allows after a move, the deletion of a note with what hangs on it, the release of printed notes
// for a new printing, the undo of an order's invoicing, the cancellation of a note and the
// remark rewrite of several notes.

#include <QList>
#include <functional>
#include <QString>
#include <QVariant>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

// "FRIG" and "SOAP": the line of business whose loadings number, release and delete their notes
// their own way.
bool RamoFrigorifico(const QString& ramo);

// What the commands after a move depend on.
struct NotaFaturadaAtual {
    QString situacao;           // NOTA_SAIDA.SITUACAO of the current note
    QString ramo;               // line of business of its company
    QString operacaoPedido;     // operacao_pedido of its category
    QString duplicata;          // "Sim" / "Não"
    int alterarNotaSaida = 0;   // the user's ALTERAR_NOTA_SAIDA
    double controlaFormulario = 0;
    bool permiteCancelar = false;
    bool bloqueiaInclusao = false;   // the invoicing window's flag is 1
    bool revendaOuDistribuida = false; // dealer (MARCHANT > 0) or distributed ("C") loading
    bool loteDistribuidoAberto = false; // Q_Distribuido open
    int lotesDistribuidos = 0;          // its QUANTIDADE
    bool pedidoComCancelada = false;    // the order has a note "C" or "R"
    bool maiorNota = false;             // NOTA_SAIDA equals the loading's highest
    bool utilizaSelo = false;
    bool freteVisivel = false;
    int linhas = 0;                     // notes listed
};

// The state of the commands; what a rule does not touch keeps its value.
struct BotoesNotaFaturada {
    bool alterarObs = false;
    bool gradeSomenteLeitura = true;
    bool desfazer = false;
    bool frete = false;
    bool adiciona = false;
    bool liberar = false;
    bool cancela = false;
    bool modifica = false;
    bool exclui = false;
    bool notaFiscal = false;     // the button
    bool notaFiscalMenu = false; // the pop-up item
    bool duplicata = true;
    bool receituario = false;    // visible
};

// The commands after a move to `nota`, starting from `antes`.
BotoesNotaFaturada BotoesAposMover(const NotaFaturadaAtual& nota, BotoesNotaFaturada antes);

// Deletes one invoiced note and, for the line of business "FRIG"/"SOAP", its loading lines and
// related receivables, and on a dealer or distributed loading releases the order lots its items
// took; all in one transaction (joining the caller's), so a failure leaves everything in place.
// `apagaNota` deletes the note row itself (the browse's cached delete).
void ExcluiNotaFaturada(db::Session& sessao, const QVariant& nota, const QVariant& romaneio, bool ramoFrigorifico,
                        bool revendaOuDistribuida, const std::function<void()>& apagaNota);

// "Liberar Notas": the notes under key 0 of TRELM.CLAUSULA_IN get their number plus 1000 and "G".
void LiberaNotasChave0(db::Session& sessao);

// The distributed order lots given to invoice item `item` are free again (its deletion).
void LiberaLotesItem(db::Session& sessao, const QVariant& item);

// "&Desfazer": TRELM_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO in one transaction.
void DesfazFaturamento(db::Session& sessao, const QVariant& romaneio, const QVariant& pedido);

struct CancelamentoNotaFaturada {
    QVariant nota;
    QVariant pedido;
    QString motivo;
    bool reimprimir = false;
    bool revendaOuDistribuida = false;
    QString ramo;
    QString calculoFaturamento;
};
// The re-issue box of the cancellation is offered for a printed note unless the installation's
// calculo_faturamento is "METODO_B" or "METODO_H".
bool PermiteReemissao(const QString& situacao, const QString& calculoFaturamento);
// The cancellation in one transaction: the reason, the order package (or the order directly),
// the lots of a dealer or distributed loading, the order cancelled once it has no other note.
void CancelaNotaFaturada(db::Session& sessao, const CancelamentoNotaFaturada& c);

struct ObservacaoNota {
    QVariant nota;
    QString situacao;
    QString observacao; // OBSERVACOES_CORPO as it stands
};
// "Sobrepor" writes `texto`, "Acrescentar" (acrescenta) the remark, a space and `texto`; only
// notes in "G" are written, one statement each.
void AtualizaObservacoes(db::Session& sessao, const QList<ObservacaoNota>& notas, const QString& texto, bool acrescenta);

} // namespace trelm::sales_invoices
