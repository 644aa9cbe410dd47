#pragma once
// The laser run of the slips of outgoing notes (JanelasBoleto::boletosNotas): the slip printing
// window's receivable statement restricted to the notes and the bank, and the slip fill in its
// outgoing-notes form, one slip reused through the run.

#include "bank_slips/PreenchimentoBoleto.h"

#include <QDateTime>
#include <QVariantList>

class QWidget;

namespace trelm::bank_slips {

// The lookups of the fill on the shared session (the observation as the note slips read it).
class FontesBanco : public FontesPreenchimento {
public:
    LinhaBoleto agencia(const QVariant& conta, const QVariant& correspondente) override;
    LinhaBoleto observacaoBanco(const QString& banco, const QVariant& conta) override;
    QString numeroNota(double titulo) override;
    QString numeroPedido(double titulo) override;
    QString codigoCliente(double titulo) override;
    QString codigoAgente(double titulo) override;
};

// The statement of the run with the notes bound as :NOTA_0, :NOTA_1 ... (`quantidade` of them):
// the receivables of manual notes (`notaAvulsa`) or of order notes.
QString SqlBoletosNotas(int quantidade, bool notaAvulsa);

// False when the run refused before doing anything, for want of slips of the bank or of an
// account (the caller keeps the user's choice of notes); true once it went on, whether the
// approved-settings guard stopped it or the slips were printed.
bool ImprimeBoletosNotas(QWidget* dono, const QVariantList& notas, double banco, const QDateTime& dataBase, bool notaAvulsa);

} // namespace trelm::bank_slips
