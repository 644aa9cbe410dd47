// The slip rules of bank 329 (QI SCD).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Formats the printed texts of a bank 329 slip; the digit and free field come from the family
// functions shared with bank 457. The printed number gets its digit from the title, not from the
// shared function directly.
void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    // The beneficiary's digit is added as stored, so an empty one leaves the text ending in a
    // dash.
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/' + CedV(ced.CodigoCedente) + u'-'
                            + ced.DigitoCodigoCedente;
    // The cut to the first eleven characters comes before the width is applied.
    ANossoNumero = Z(Copy(ATitulo.NossoNumero, 1, 11), 11) + u'-'
                   + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    UsoOpcional(conta.UsoBanco, AUsoBanco);
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco329()
{
    static const TgbRegrasBanco regras{u"329", u"QI SCD", TgbArquivosBanco::Ignora,
                                       &bank_slips::gbfamilias::DigitoCarteiraP,
                                       &bank_slips::gbfamilias::CampoLivreCarteiraConta,
                                       &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
