// The slip rules of bank 653 (Banco Indusval S. A. - Voiter).
#include "bank_slips/gbArquivosCnab.h"
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Supplies the check digit, free field and printed texts as free functions, and a static rule
// table joins them with a pair of CNAB 400 functions, one for remittance files and one for return
// files.
QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    return M10(Z(ATitulo.NossoNumero, 8));
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    // The widths 5 + 8 + 8 + 4 make the 25 characters of the free field. The check digit is not
    // part of it, nor of the printed number below.
    return QStringLiteral("30000") + Z(ATitulo.NossoNumero, 8) + Z(ced.CodigoEmpresaBanco, 8)
           + QStringLiteral("0000");
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = Z(conta.CodigoAgencia, 4) + u'/' + Z(ced.CodigoCedente, 9) + u'-'
                            + ced.DigitoCodigoCedente;
    ANossoNumero = Z(ATitulo.NossoNumero, 8);
    ACarteira = Z(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = conta.UsoBanco.trimmed();
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco653()
{
    // The last two entries are the file functions; the tables of banks 479 and 604 end at
    // formatarBoleto.
    static const TgbRegrasBanco regras{u"653", u"Banco Indusval S. A. - Voiter",
                                       TgbArquivosBanco::Proprios,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto,
                                       nullptr, &bank_slips::GerarRemessaCnab400Itau, &bank_slips::LerRetornoCnab400Itau};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
