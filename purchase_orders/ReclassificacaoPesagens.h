#pragma once
// The reclassification of a batch's carcass weighings and the closing of its weighing: the
// grid's statement, the cell checks, the apply (every row and the closing block in one
// transaction), the closing block, the dead-animal checks and the condemned-carcass summary.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace trelm::purchase_orders {

// Q_Pesagens: one row per carcass of the batch (:ID_LOTE_ABATE), ordered by SEQ.
QStringList SqlPesagensReclassificacao();
// Active species, active typifications, all qualities (ID, DESCRICAO) for the grid's lists.
QString SqlEspeciesAtivas();
QString SqlTipificacoesAtivas();
QString SqlQualidades();
// Active weighing classes of a company (:CODIGO_EMPRESA).
QString SqlClassesEmpresa();
// Q_Condenados: the condemned carcasses of a batch (:id_lote_abate) by class, species and
// typification, with the totals over every group.
QString SqlCondenados();

// The refusal of an empty lookup cell, by grid column ("ESPECIE_A", "TIPIFICACAO_A", ...);
// nothing when the value is given or the column is not checked.
std::optional<QString> ChecaCelula(const QString& campo, const QVariant& valor);

struct LinhaReclassificacao {
    QVariant idCarcaca;
    QVariant especie, tipificacaoA, qualidadeA, tipificacaoB, qualidadeB;
    double pesoTotal = 0;
    QString descricaoEspecie;
};

// Writes the rows (class recomputed from the total weight) and runs the bonus recomputation,
// the weighing release and closing of the batch, all or nothing. Without the half-B columns
// their values are written empty. A carcass outside every active class of its species and
// company stops everything with the message naming species, weight and company.
void AplicaReclassificacao(const QVariant& lote, const QVariant& empresa, const std::vector<LinhaReclassificacao>& linhas,
                           bool mostraBandaB);

// The closing block: the batch's bonuses, then its weighing closed, committed.
void EncerraLote(const QVariant& lote, const QVariant& empresa);

// What the dead-animals dialog checks before saving.
struct DadosMortos {
    QVariant tipificacaoMortos, tipificacaoSequestro; // the company's parameters
    int mortosViagem = 0, mortosSequestro = 0;         // as informed
    int pesagensViagem = 0, pesagensSequestro = 0;     // rows of the batch with those typifications
    int pesadas = 0;                                   // weighing rows of the batch
    int recebidos = 0;                                 // alive + dead over its corral allocations
};
// The first failing check's message; nothing when all pass.
std::optional<QString> ChecaMortos(const DadosMortos& d);
// Reads the parameters and the counts of a batch (informed counts left at zero).
DadosMortos LeDadosMortos(const QVariant& lote);

} // namespace trelm::purchase_orders
