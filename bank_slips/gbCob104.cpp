// The slip rules of bank 104 (Caixa Econ. Federal).
#include "bank_slips/gbArquivosCnab.h"
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Turns the title's data into the digit, free field and printed texts of a bank 104 slip, and ties
// them to the bank's own remittance and return functions. EspecieCaixa serves only the printed
// slip, giving the short code of the document kind. The digit and the free field both start from
// the 17-place number, but the free field reorders it and closes with a digit of its own.
QString EspecieCaixa(TEspecieDocumento especie)
{
    switch (especie) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edTriplicataServico: return QStringLiteral("TS");
    // A kind outside the list prints as an empty text and raises no error.
    default: return QString();
    }
}

QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    return M11(Z(ATitulo.NossoNumero, 17), 9);
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const QString n = Z(ATitulo.NossoNumero, 17);
    // Both forms fill seven places: either a seven-place code alone, or six places plus the code's
    // digit. The cuts below rely on nothing else changing length.
    const QString cedente = ced.Cedente7posicoes
                                ? Z(ced.CodigoCedente, 7)
                                : Z(ced.CodigoCedente, 6) + Z(ced.DigitoCodigoCedente, 1);
    // The 17 places are reordered, none lost or repeated: 3 to 5, 1, 6 to 8, 2, then 9 to 17. For
    // example 14000000000000019 becomes 000, 1, 000, 4, 000000019.
    const QString t = cedente + Copy(n, 3, 3) + Copy(n, 1, 1) + Copy(n, 6, 3) + Copy(n, 2, 1)
                      + Copy(n, 9, 9);
    // The closing digit covers the 24 places before it, the beneficiary code included, and brings
    // the field to 25.
    return t + M11(t, 9);
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    // The digit follows the dash for both code lengths, although the free field leaves it out for
    // seven-place codes.
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/'
                            + (ced.Cedente7posicoes ? Z(ced.CodigoCedente, 7)
                                                    : Z(ced.CodigoCedente, 6))
                            + u'-' + ced.DigitoCodigoCedente;
    ANossoNumero = Z(ATitulo.NossoNumero, 17) + u'-' + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = R(ATitulo.Carteira, 2);
    AEspecieDocumento = EspecieCaixa(ATitulo.EspecieDocumento);
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco104()
{
    // The nullptr fills the slot where bank 399 passes its date function, so that the two file
    // functions land in the slots after it.
    static const TgbRegrasBanco regras{u"104", u"Caixa Econ. Federal", TgbArquivosBanco::Proprios,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto,
                                       nullptr, &bank_slips::GerarRemessa104, &bank_slips::LerRetorno104};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
