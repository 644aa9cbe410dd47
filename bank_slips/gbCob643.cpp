// The slip rules of bank 643 (Banco Pine S/A).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

// Overrides the bank's name, code, file setting and printed texts, and leaves the check digit and
// the free field to the base class.
class TgbBanco643 : public TgbBancoAgenciaCarteiraConvenio {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco Pine S/A"); }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/' + Z(ced.CodigoCedente, 7);
        // The digit follows the number with no dash: agency "0001", portfolio "121", number
        // "0000012345" and digit "7" print as "0001/121/00000123457". It is asked from the slip,
        // which finds the bank's module again by the account's code.
        ANossoNumero = Z(conta.CodigoAgencia, 4) + u'/' + Z(ATitulo.Carteira, 3) + u'/'
                       + Z(ATitulo.NossoNumero, 10) + ATitulo.CalcularDigitoNossoNumero();
        ACarteira = Z(ATitulo.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = conta.UsoBanco;
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Recusa; }
    QString codigo() const override { return QStringLiteral("643"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco643()
{
    return std::make_unique<TgbBanco643>();
}

} // namespace trelm
