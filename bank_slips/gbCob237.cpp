// The slip rules of bank 237 (BRADESCO S.A.).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco237 : public TgbBancoModulo {
public:
    QString GetNomeBanco() const override { return QStringLiteral("BRADESCO S.A."); }

    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
        const QString cart = Z(ATitulo.Carteira, 2);
        if (conta.BancoCorrespondente == u"320")
            return DigitoP(cart + Z(conta.CodigoAgenciaCorrespondente, 2) + Z(ATitulo.NossoNumero, 9));
        if (conta.BancoCorrespondente == u"422") {
            const QString nn = Z(ATitulo.NossoNumero, 8);
            return DigitoP(cart + AnoCorrente() + nn + DigitoV(nn));
        }
        return DigitoP(cart + Z(ATitulo.NossoNumero, 11));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        const QString inicio = Z(conta.CodigoAgencia, 4) + Z(ATitulo.Carteira, 2);
        const QString &corr = conta.BancoCorrespondente;
        if (corr == u"229" || corr == u"707")
            return inicio + Z(ATitulo.NossoNumero, 11) + Z(ced.CodigoCedente, 7) + u'0';
        if (corr == u"422") {
            const QString nn = Z(ATitulo.NossoNumero, 8);
            return inicio + AnoCorrente() + nn + DigitoV(nn) + Z(conta.NumeroConta, 7) + u'0';
        }
        return inicio + Z(ATitulo.NossoNumero, 11) + Z(conta.NumeroConta, 7) + u'0';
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
        AEspecieDocumento = QStringLiteral("DM");
        const QString digito = ATitulo.CalcularDigitoNossoNumero();
        if (conta.BancoCorrespondente.isEmpty() && conta.NossoNumeroRegraPadrao == 1) {
            ANossoNumero = Z(ATitulo.Carteira, 3) + u'/' + Z(Copy(ATitulo.NossoNumero, 1, 4), 4) + u'/'
                           + Z(ATitulo.NossoNumero, 7) + u'-' + digito;
            ACarteira = Z(ATitulo.Carteira, 3);
            UsoOpcional(conta.UsoBanco, AUsoBanco);
        } else if (conta.BancoCorrespondente == u"422") {
            ANossoNumero = Z(ATitulo.Carteira, 2) + u'/' + AnoCorrente() + Z(ATitulo.NossoNumero, 8)
                           + DigitoV(ATitulo.NossoNumero) + u'-' + digito;
            ACarteira = Z(ATitulo.Carteira, 2);
            const QString uso = conta.UsoBanco.trimmed();
            AUsoBanco = uso.isEmpty() ? QStringLiteral("CIP130") : uso;
        } else {
            ANossoNumero = Z(ATitulo.Carteira, 2) + u'/' + Z(ATitulo.NossoNumero, 11) + u'-' + digito;
            ACarteira = Z(ATitulo.Carteira, 2);
            AUsoBanco = conta.UsoBanco;
        }
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Ignora; }
    QString codigo() const override { return QStringLiteral("237"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco237()
{
    return std::make_unique<TgbBanco237>();
}

} // namespace trelm
