// The slip rules of bank 479 (Bank Boston).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco479 : public TgbBancoModulo {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Bank Boston"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        return M11(Z(ATitulo.NossoNumero, 8), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        return Z(ced.CodigoCedente, 9) + Z(ATitulo.NossoNumero, 14)
               + ATitulo.CalcularDigitoNossoNumero() + u'8';
    }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        AAgenciaCodigoCedente = conta.CodigoAgencia + u'/' + ced.CodigoCedente;
        ANossoNumero = B(ATitulo.NossoNumero, 14) + u'-' + ATitulo.CalcularDigitoNossoNumero();
        ACarteira = R(ATitulo.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = conta.UsoBanco.trimmed();
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Recusa; }
    QString codigo() const override { return QStringLiteral("479"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco479()
{
    return std::make_unique<TgbBanco479>();
}

} // namespace trelm
