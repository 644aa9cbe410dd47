// The slip rules of bank 004 (BANCO DO NORDESTE).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco004 : public TgbBancoModulo {
public:
    QString GetNomeBanco() const override { return QStringLiteral("BANCO DO NORDESTE"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        return M11(Z(ATitulo.NossoNumero, 7), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
        return Z(conta.CodigoAgencia, 4) + Z(conta.NumeroConta, 7) + Z(conta.DigitoConta, 1)
               + Z(ATitulo.NossoNumero, 7) + Z(ATitulo.CalcularDigitoNossoNumero(), 1)
               + Z(ATitulo.Carteira, 2) + QStringLiteral("000");
    }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/'
                                + Z(ced.CodigoCedente, 7) + u'-' + ced.DigitoCodigoCedente;
        ANossoNumero = Z(ATitulo.NossoNumero, 7) + u'-' + ATitulo.CalcularDigitoNossoNumero();
        ACarteira = Z(ATitulo.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = conta.UsoBanco.trimmed();
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Recusa; }
    QString codigo() const override { return QStringLiteral("004"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco004()
{
    return std::make_unique<TgbBanco004>();
}

} // namespace trelm
