// The slip rules of bank 604 (BANCO INDUSTRIAL DO BRASIL).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco604 : public TgbBancoAgenciaCarteiraConvenio {
public:
    QString GetNomeBanco() const override { return QStringLiteral("BANCO INDUSTRIAL DO BRASIL"); }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + Z(conta.DigitoAgencia, 1) + u'/'
                                + Z(ced.CodigoCedente, 8) + Z(ced.DigitoCodigoCedente, 1);
        ANossoNumero = Z(conta.CodigoAgencia, 4) + Z(conta.DigitoAgencia, 1) + u'/'
                       + Z(ATitulo.Carteira, 3) + u'/' + Z(ATitulo.NossoNumero, 10) + u'-'
                       + ATitulo.CalcularDigitoNossoNumero();
        ACarteira = Z(ATitulo.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = conta.UsoBanco.trimmed();
    }

protected:
    Arquivos arquivos() const override { return Arquivos::RecusaRetornoComoRemessa; }
    QString codigo() const override { return QStringLiteral("604"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco604()
{
    return std::make_unique<TgbBanco604>();
}

} // namespace trelm
