#pragma once

#include "bank_slips/gbBancoModulo.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

// Banks 212, 246, 224, 604, 643 and 707 share the nosso-número digit and the free field:
// agency, portfolio, agreement and nosso número; they differ in their printed texts.
class TgbBancoAgenciaCarteiraConvenio : public TgbBancoModulo {
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        return M10(Z(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + Z(ATitulo.Carteira, 3)
                   + Z(ATitulo.NossoNumero, 10));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        return Z(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + Z(ATitulo.Carteira, 3)
               + Z(ATitulo.Cedente.CodigoConvenio, 7) + Z(ATitulo.NossoNumero, 10)
               + ATitulo.CalcularDigitoNossoNumero();
    }
};

// Banks 329 and 457: the "P" digit over portfolio and nosso número, and the free field of
// agency, portfolio, nosso número and account.
class TgbBancoCarteiraConta : public TgbBancoModulo {
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        return DigitoP(Z(ATitulo.Carteira, 2) + Z(ATitulo.NossoNumero, 11));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override
    {
        using namespace gbcampos;
        const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
        return Z(conta.CodigoAgencia, 4) + Z(ATitulo.Carteira, 2) + Z(ATitulo.NossoNumero, 11)
               + Z(conta.NumeroConta, 7) + u'0';
    }
};

// Banks 275 and 356: the digit over nosso número, agency and account.
inline QString DigitoNossoNumeroReal(const TgbTitulo& ATitulo)
{
    using namespace gbcampos;
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    return M10(Z(ATitulo.NossoNumero, 15) + Z(conta.CodigoAgencia, 4) + Z(conta.NumeroConta, 7));
}

} // namespace trelm
