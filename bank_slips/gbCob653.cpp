// The slip rules of bank 653 (Banco Indusval S. A. - Voiter).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

class TgbBanco653 : public TgbBancoModulo {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco Indusval S. A. - Voiter"); }

    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        return M10(Z(ATitulo.NossoNumero, 8));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        return QStringLiteral("30000") + Z(ATitulo.NossoNumero, 8) + Z(ced.CodigoEmpresaBanco, 8)
               + QStringLiteral("0000");
    }

    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        using namespace gbcampos;
        const TgbCedente& ced = ATitulo.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/' + Z(ced.CodigoCedente, 9) + u'-'
                                + ced.DigitoCodigoCedente;
        ANossoNumero = Z(ATitulo.NossoNumero, 8);
        ACarteira = Z(ATitulo.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = conta.UsoBanco.trimmed();
    }

protected:
    Arquivos arquivos() const override { return Arquivos::Proprios; }
    QString codigo() const override { return QStringLiteral("653"); }
};

} // namespace

std::unique_ptr<TgbBancoModulo> CriarTgbBanco653()
{
    return std::make_unique<TgbBanco653>();
}

} // namespace trelm
