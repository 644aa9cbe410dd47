/*
 * Holds check digits, free fields and printed texts that several banks share, for their rule
 * tables and modules to use. The functions keep no state and read everything from the slip. Where
 * a text includes the check digit, it is asked from the slip, so the digit comes from the module
 * of the slip's own bank and not from a function fixed here.
 */
#include "bank_slips/gbCobFamilias.h"

namespace trelm::bank_slips::gbfamilias {

using namespace bank_slips::gbcampos;

QString DigitoAgenciaCarteira(const TgbTitulo& ATitulo)
{
    // Agency, portfolio and number in widths 4 + 3 + 10.
    return M10(Z(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + Z(ATitulo.Carteira, 3)
               + Z(ATitulo.NossoNumero, 10));
}

QString CampoLivreAgenciaCarteiraConvenio(const TgbTitulo& ATitulo)
{
    // The widths 4 + 3 + 7 + 10 and the digit make the free field's 25.
    return Z(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + Z(ATitulo.Carteira, 3)
           + Z(ATitulo.Cedente.CodigoConvenio, 7) + Z(ATitulo.NossoNumero, 10)
           + ATitulo.CalcularDigitoNossoNumero();
}

void FormatarOriginalAbc(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                         QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                         QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 5) + u'/' + Z(ced.CodigoCedente, 8)
                            + ced.DigitoCodigoCedente;
    ANossoNumero = Z(conta.CodigoAgencia, 4) + Z(conta.DigitoAgencia, 1) + u'/'
                   + Z(ATitulo.Carteira, 3) + u'/' + Z(ATitulo.NossoNumero, 10) + u'-'
                   + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco.trimmed();
}

QString DigitoCarteiraP(const TgbTitulo& ATitulo)
{
    return DigitoP(Z(ATitulo.Carteira, 2) + Z(ATitulo.NossoNumero, 11));
}

QString CampoLivreCarteiraConta(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    // 4 + 2 + 11 + 7 and the fixed "0" make 25; no check digit goes in.
    return Z(conta.CodigoAgencia, 4) + Z(ATitulo.Carteira, 2) + Z(ATitulo.NossoNumero, 11)
           + Z(conta.NumeroConta, 7) + u'0';
}

QString DigitoNossoNumeroAgenciaConta(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    // The number comes first here, in widths 15 + 4 + 7.
    return M10(Z(ATitulo.NossoNumero, 15) + Z(conta.CodigoAgencia, 4) + Z(conta.NumeroConta, 7));
}

} // namespace trelm::bank_slips::gbfamilias
