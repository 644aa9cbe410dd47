// The slip rules of bank 001 (Banco do Brasil SA).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco001 : public TgbBancoModulo {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco do Brasil SA"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        return ATitulo.Cedente.CodigoConvenio.size() == 7 ? M11(Z(ATitulo.NossoNumero, 17), 9)
                                                           : M11(Z(ATitulo.NossoNumero, 11), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        if (ced.CodigoConvenio.size() == 7)
            return QStringLiteral("000000") + Z(ATitulo.NossoNumero, 17) + Z(ATitulo.Carteira, 2);
        return Z(ATitulo.NossoNumero, 11) + Z(conta.CodigoAgencia, 4) + Z(ced.CodigoCedente, 8)
               + Z(ATitulo.Carteira, 2);
    }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/'
                                + Z(ced.CodigoCedente, 8) + u'-' + ced.DigitoCodigoCedente;
        ANossoNumero = ced.CodigoConvenio.size() == 7 ? Z(ATitulo.NossoNumero, 17)
                                                      : Z(ATitulo.NossoNumero, 11);
        if (conta.ImprimirDigitoBoleto == 1)
            ANossoNumero += u'-' + ATitulo.CalcularDigitoNossoNumero();
        ACarteira = Z(ATitulo.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = conta.UsoBanco.trimmed();
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Recusa; }
    QString codigo() const override { return QStringLiteral("001"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco001()
{
    return std::make_unique<TgbBanco001>();
}

} // namespace trelm
