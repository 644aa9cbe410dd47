// The slip rules of bank 329 (QI SCD).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco329 : public TgbBancoCarteiraConta {
public:
    QString GetNomeBanco() const override { return QStringLiteral("QI SCD"); }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/' + CedV(ced.CodigoCedente) + u'-'
                                + ced.DigitoCodigoCedente;
        ANossoNumero = Z(Copy(ATitulo.NossoNumero, 1, 11), 11) + u'-'
                       + ATitulo.CalcularDigitoNossoNumero();
        ACarteira = Z(ATitulo.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        UsoOpcional(conta.UsoBanco, AUsoBanco);
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Ignora; }
    QString codigo() const override { return QStringLiteral("329"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco329()
{
    return std::make_unique<TgbBanco329>();
}

} // namespace trelm
