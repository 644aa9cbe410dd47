// The slip rules of bank 707 (DAYCOVAL).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

// Overrides the bank's name, code, file setting and printed texts, and leaves the check digit and
// the free field to the base class.
class TgbBanco707 : public TgbBancoAgenciaCarteiraConvenio {
public:
    QString GetNomeBanco() const override { return QStringLiteral("DAYCOVAL"); }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        // Both check digits are joined as stored, each after a dash: "0001", "9", "0012345" and
        // "6" print as "0001-9/0012345-6".
        AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/'
                                + Z(ced.CodigoCedente, 7) + u'-' + ced.DigitoCodigoCedente;
        // Here the agency digit follows the agency with no dash, and only the number's own digit
        // has one, as in "00019/121/0000012345-7".
        ANossoNumero = Z(conta.CodigoAgencia, 4) + conta.DigitoAgencia + u'/' + Z(ATitulo.Carteira, 3)
                       + u'/' + Z(ATitulo.NossoNumero, 10) + u'-' + ATitulo.CalcularDigitoNossoNumero();
        ACarteira = Z(ATitulo.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = conta.UsoBanco;
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Ignora; }
    QString codigo() const override { return QStringLiteral("707"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco707()
{
    return std::make_unique<TgbBanco707>();
}

} // namespace trelm
