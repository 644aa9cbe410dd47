// The slip rules of bank 745 (CITIBANK).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Supplies the check digit, free field and printed texts as free functions, which a static rule
// table hands to the module made at the end of the file.
QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    return M11(Z(ATitulo.NossoNumero, 11), 9);
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const QString nn = Z(ATitulo.NossoNumero, 11);
    // The widths 1 + 3 + 9 + 11 and the digit make 25. The digit is worked out from the same text
    // that is written, by the expression digitoNossoNumero uses, so no second module is needed.
    return u'3' + Z(ATitulo.Carteira, 3) + Z(ced.CodigoConvenio.trimmed(), 9) + nn + M11(nn, 9);
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    Q_UNUSED(ACarteira); // the portfolio prints as the caller set it
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/' + Z(ced.CodigoConvenio.trimmed(), 9);
    ANossoNumero = Z(ATitulo.NossoNumero, 10) + u'-' + ATitulo.CalcularDigitoNossoNumero();
    // Two kinds of document are rewritten; for the others, the default edRecibo among them, the
    // text stays as the caller passed it.
    if (ATitulo.EspecieDocumento == edDuplicataMercantil)
        AEspecieDocumento = QStringLiteral("DM");
    else if (ATitulo.EspecieDocumento == edDuplicataMercantialIndicacao)
        AEspecieDocumento = QStringLiteral("DMI");
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco745()
{
    static const TgbRegrasBanco regras{u"745", u"CITIBANK", TgbArquivosBanco::Recusa,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
