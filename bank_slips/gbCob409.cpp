// The slip rules of bank 409 (UNIBANCO).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco409 : public TgbBancoModulo {
public:
    QString GetNomeBanco() const override { return QStringLiteral("UNIBANCO"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        return M11(Z(ATitulo.NossoNumero, 10), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
        const QString nnDv = Z(ATitulo.NossoNumero, 10) + ATitulo.CalcularDigitoNossoNumero();
        return QStringLiteral("04") + slips::DataOuDiaZero(ATitulo.DataVencimento).toString(u"yyMMdd")
               + Z(conta.CodigoAgencia, 4) + Z(conta.DigitoAgencia, 1) + nnDv + M11(u'1' + nnDv, 9);
    }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        AAgenciaCodigoCedente = B(conta.CodigoAgencia, 4) + u'-' + Z(conta.DigitoAgencia, 1) + u'/'
                                + Z(ced.CodigoCedente, 6) + u'-' + Z(ced.DigitoCodigoCedente, 1);
        const QString nnDv = Z(ATitulo.NossoNumero, 10) + ATitulo.CalcularDigitoNossoNumero();
        ANossoNumero = QStringLiteral("1/") + nnDv + u'/' + M11(u'1' + nnDv, 9);
        ACarteira = R(ATitulo.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = conta.UsoBanco.trimmed();
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Recusa; }
    QString codigo() const override { return QStringLiteral("409"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco409()
{
    return std::make_unique<TgbBanco409>();
}

} // namespace trelm
