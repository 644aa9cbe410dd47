// The slip rules of bank 224 (BANCO FIBRA).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobFamilias.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Formats the printed texts of a bank 224 slip, while the digit and free field come from the
// family functions that banks 212 and 246 also use. The printed number calls on the title for its
// digit.
void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    // The beneficiary's digit follows the nine-place code directly, with no dash between them.
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/' + Z(ced.CodigoCedente, 9)
                            + ced.DigitoCodigoCedente;
    // Agency 0001, portfolio 110, number 0000000123 and digit 5 print as 0001/110/0000000123-5.
    ANossoNumero = Z(conta.CodigoAgencia, 4) + u'/' + Z(ATitulo.Carteira, 3) + u'/'
                   + Z(ATitulo.NossoNumero, 10) + u'-' + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    // The bank-use text is copied as it stands, surrounding spaces included.
    AUsoBanco = conta.UsoBanco;
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco224()
{
    static const TgbRegrasBanco regras{u"224", u"BANCO FIBRA", TgbArquivosBanco::Ignora,
                                       &bank_slips::gbfamilias::DigitoAgenciaCarteira,
                                       &bank_slips::gbfamilias::CampoLivreAgenciaCarteiraConvenio,
                                       &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
