// The slip rules of bank 224 (BANCO FIBRA).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco224 : public TgbBancoAgenciaCarteiraConvenio {
public:
    QString GetNomeBanco() const override { return QStringLiteral("BANCO FIBRA"); }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/' + Z(ced.CodigoCedente, 9)
                                + ced.DigitoCodigoCedente;
        ANossoNumero = Z(conta.CodigoAgencia, 4) + u'/' + Z(ATitulo.Carteira, 3) + u'/'
                       + Z(ATitulo.NossoNumero, 10) + u'-' + ATitulo.CalcularDigitoNossoNumero();
        ACarteira = Z(ATitulo.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = conta.UsoBanco;
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Ignora; }
    QString codigo() const override { return QStringLiteral("224"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco224()
{
    return std::make_unique<TgbBanco224>();
}

} // namespace trelm
