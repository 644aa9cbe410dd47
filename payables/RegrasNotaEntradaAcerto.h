#pragma once
// The rules of a settlement row of an incoming invoice that need no window: the ICMS credited at
// origin from the producer invoices, the invoice's advance and Funrural rows a new settlement
// writes, and what deleting a settlement removes of them.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace trelm::db {
class Params;
class Session;
}

namespace trelm::payables {

// One producer invoice of a species: its items' base, its ICMS rate and the price list's ICMS
// discount (percent, 0 for none).
struct IcmsNotaProdutor {
    double baseItens = 0;
    double aliquota = 0;
    double descontoPauta = 0;
};
// The ICMS of origin of a species: per producer invoice base x rate / 100 truncated to cents;
// with a special regime their sum, else each less the price list's discount rounded to cents.
double IcmsOrigemEspecie(const std::vector<IcmsNotaProdutor>& notas, bool regimeEspecial);

// The producer invoice numbers of a settlement's list ("12, 15").
QStringList NumerosNotaProdutor(const QString& lista);
// The numbers of the list bound one parameter each in `p` (NFP0, NFP1...); their markers
// (":NFP0, :NFP1"), empty for an empty list.
QString MarcadoresNotasProdutor(const QString& lista, db::Params& p);

struct AcertoNota {
    QVariant idAcerto;
    QVariant notaEntrada;
    QVariant ordemCompra;
    QVariant propriedade;
    QVariant entidade;          // the rancher (CODIGO_ENTIDADE)
    QString notasProdutor;      // NOTA_FISCAL_PRODUTOR
    double valorAdiantamento = 0;
    double valorFunrural = 0;
    QVariant empresa;
};

// ICMS_REC_ORIGEM of the invoice from its species lines (each species once) and the settlement's
// producer invoices (all of the order and property when its list is empty); written and returned.
double GravaIcmsOrigem(db::Session& sessao, const AcertoNota& acerto);
// The ICMS of origin of one settlement, as above, without writing it.
double IcmsOrigemAcerto(db::Session& sessao, const AcertoNota& acerto);
// ICMS_REC_ORIGEM of the invoice from the settlements left when `idExcluido` goes (0 when none
// is left), so a deleted settlement's credit does not stay on the invoice; written and returned.
double RecalculaIcmsOrigemSemAcerto(db::Session& sessao, const QVariant& notaEntrada, const QVariant& idExcluido);
// The invoice's advance rows of a new settlement: the order's advances (or one row of the
// settlement's advance with the company's advance commitment) and the Funrural row, each marked
// with the settlement.
void GravaAdiantamentosAcerto(db::Session& sessao, const AcertoNota& acerto);
// Before a settlement is deleted: its own advance rows when the invoice keeps other settlements,
// every advance row of the invoice otherwise.
void ExcluiAdiantamentosAcerto(db::Session& sessao, const QVariant& idAcerto, const QVariant& notaEntrada);

} // namespace trelm::payables
