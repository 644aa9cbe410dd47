// The slip rules of bank 422 (Banco Safra).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco422 : public TgbBancoModulo {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco Safra"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        return DigitoV(Z(ATitulo.NossoNumero, 8));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        return u'7' + Z(conta.CodigoAgencia, 5) + Z(conta.NumeroConta, 8)
               + Z(ced.DigitoCodigoCedente, 1) + Z(ATitulo.NossoNumero, 8)
               + Z(ATitulo.CalcularDigitoNossoNumero(), 1) + u'2';
    }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 5) + u'/' + Z(ced.CodigoCedente, 8) + u'-'
                                + Z(ced.DigitoCodigoCedente, 1);
        ANossoNumero = Z(ATitulo.NossoNumero, 8) + u'-' + ATitulo.CalcularDigitoNossoNumero();
        ACarteira = Z(ATitulo.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = conta.UsoBanco.trimmed();
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Recusa; }
    QString codigo() const override { return QStringLiteral("422"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco422()
{
    return std::make_unique<TgbBanco422>();
}

} // namespace trelm
