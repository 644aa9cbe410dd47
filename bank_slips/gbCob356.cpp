// The slip rules of bank 356 (Banco Real ABN AMRO).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco356 : public TgbBancoModulo {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco Real ABN AMRO"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        return DigitoNossoNumeroReal(ATitulo);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
        const QString ag = Z(conta.CodigoAgencia, 4);
        const QString numeroConta = Z(conta.NumeroConta, 7);
        const QString nn = Z(ATitulo.NossoNumero, 13);
        return ag + numeroConta + M10(nn + ag + numeroConta) + nn;
    }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
        const QString ag = Z(conta.CodigoAgencia, 4);
        const QString numeroConta = Z(conta.NumeroConta, 7);
        AAgenciaCodigoCedente = ag + u'/' + numeroConta + u'-'
                                + M10(Z(ATitulo.NossoNumero, 7) + ag + numeroConta);
        ANossoNumero = Z(ATitulo.NossoNumero, 7);
        ACarteira = Z(ATitulo.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = conta.UsoBanco.trimmed();
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Recusa; }
    QString codigo() const override { return QStringLiteral("356"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco356()
{
    return std::make_unique<TgbBanco356>();
}

} // namespace trelm
