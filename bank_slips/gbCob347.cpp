// The slip rules of bank 347 (SUDAMERIS).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco347 : public TgbBancoModulo {
public:
    QString GetNomeBanco() const override { return QStringLiteral("SUDAMERIS"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        return M11(Z(ATitulo.Carteira, 2) + Z(ATitulo.NossoNumero, 6), 9);
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        const QString ag = Z(conta.CodigoAgencia, 4);
        const QString cedente = Z(ced.CodigoCedente, 7);
        const QString nn = Z(ATitulo.NossoNumero, 13);
        return ag + cedente + M10(nn + ag + cedente) + nn;
    }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        const QString ag = Z(conta.CodigoAgencia, 4);
        const QString cedente = Z(ced.CodigoCedente, 7);
        const QString nn = Z(ATitulo.NossoNumero, 13);
        AAgenciaCodigoCedente = ag + u'.' + cedente + u'.' + M10(nn + ag + cedente);
        ANossoNumero = nn;
        ACarteira = R(ATitulo.Carteira, 2);
        switch (ATitulo.EspecieDocumento) {
        case edDuplicataMercantil:
        case edDuplicataMercantialIndicacao:
            AEspecieDocumento = QStringLiteral("01");
            break;
        case edDuplicataServico:
        case edDuplicataServicoIndicacao:
            AEspecieDocumento = QStringLiteral("08");
            break;
        case edNotaSeguro:
            AEspecieDocumento = QStringLiteral("03");
            break;
        case edRecibo:
            AEspecieDocumento = QStringLiteral("05");
            break;
        default:
            AEspecieDocumento = QString();
        }
        AUsoBanco = conta.UsoBanco.trimmed();
    }

protected:
    Arquivos arquivos() const override { return Arquivos::RecusaRetornoComoRemessa; }
    QString codigo() const override { return QStringLiteral("347"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco347()
{
    return std::make_unique<TgbBanco347>();
}

} // namespace trelm
