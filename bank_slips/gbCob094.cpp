// The slip rules of bank 094 (Banco FINAXIS).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco094 : public TgbBancoModulo {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco FINAXIS"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        return DigitoP(Z(ATitulo.Carteira, 2) + Z(ATitulo.NossoNumero, 10));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        return Z(ced.CodigoCedente, 12) + Z(ATitulo.NossoNumero, 10) + Z(ATitulo.Carteira, 2)
               + u'3';
    }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/'
                                + CedV(ced.CodigoCedente) + u'-' + ced.DigitoCodigoCedente;
        ANossoNumero = Z(Copy(ATitulo.NossoNumero, 1, 10), 10) + u'-'
                       + ATitulo.CalcularDigitoNossoNumero();
        ACarteira = Z(ATitulo.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        UsoOpcional(conta.UsoBanco, AUsoBanco);
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Ignora; }
    QString codigo() const override { return QStringLiteral("094"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco094()
{
    return std::make_unique<TgbBanco094>();
}

} // namespace trelm
