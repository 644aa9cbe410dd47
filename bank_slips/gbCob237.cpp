// The slip rules of bank 237 (BRADESCO S.A.).
#include "bank_slips/gbBancos.h"
#include "bank_slips/gbCobranca.h"

namespace trelm {

namespace {

using namespace bank_slips::gbcampos;

// Computes the digit, free field and printed texts of a bank 237 slip, with variants chosen by the
// account's correspondent bank. Each function tests BancoCorrespondente for itself, so a new
// correspondent may need a branch in all three. A code that no branch names gets the plain bank
// 237 layout. The printed number takes its digit from the title.
QString digitoNossoNumero(const TgbTitulo& ATitulo)
{
    const TgbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString cart = Z(ATitulo.Carteira, 2);
    if (conta.BancoCorrespondente == u"320")
        return DigitoP(cart + Z(conta.CodigoAgenciaCorrespondente, 2) + Z(ATitulo.NossoNumero, 9));
    if (conta.BancoCorrespondente == u"422") {
        // The number carries a digit of its own here, so the outer digit covers portfolio, year,
        // number and that inner digit.
        const QString nn = Z(ATitulo.NossoNumero, 8);
        return DigitoP(cart + AnoCorrente() + nn + DigitoV(nn));
    }
    return DigitoP(cart + Z(ATitulo.NossoNumero, 11));
}

QString campoLivre(const TgbTitulo& ATitulo)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    const QString inicio = Z(conta.CodigoAgencia, 4) + Z(ATitulo.Carteira, 2);
    const QString &corr = conta.BancoCorrespondente;
    // These two correspondents put the beneficiary code where the other layouts have the account
    // number; both take seven places, so the length holds.
    if (corr == u"229" || corr == u"707")
        return inicio + Z(ATitulo.NossoNumero, 11) + Z(ced.CodigoCedente, 7) + u'0';
    if (corr == u"422") {
        const QString nn = Z(ATitulo.NossoNumero, 8);
        // AnoCorrente takes no argument, so the year does not come from the title. It has to be
        // two characters for the field to reach 25: 6 + 2 + 8 + 1 + 7 + 1.
        return inicio + AnoCorrente() + nn + DigitoV(nn) + Z(conta.NumeroConta, 7) + u'0';
    }
    return inicio + Z(ATitulo.NossoNumero, 11) + Z(conta.NumeroConta, 7) + u'0';
}

void formatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                    QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbCedente& ced = ATitulo.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    AAgenciaCodigoCedente = AgenciaECedente(ced, CedV(ced.CodigoCedente));
    AEspecieDocumento = QStringLiteral("DM");
    const QString digito = ATitulo.CalcularDigitoNossoNumero();
    // This layout needs both an empty correspondent and rule 1; with any other rule value the last
    // branch applies.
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
        // A text of spaces only is empty once trimmed and so also prints as CIP130.
        AUsoBanco = uso.isEmpty() ? QStringLiteral("CIP130") : uso;
    } else {
        ANossoNumero = Z(ATitulo.Carteira, 2) + u'/' + Z(ATitulo.NossoNumero, 11) + u'-' + digito;
        ACarteira = Z(ATitulo.Carteira, 2);
        AUsoBanco = conta.UsoBanco;
    }
}

} // namespace

std::unique_ptr<TgbBancoModulo> bank_slips::CriarTgbBanco237()
{
    static const TgbRegrasBanco regras{u"237", u"BRADESCO S.A.", TgbArquivosBanco::Ignora,
                                       &digitoNossoNumero, &campoLivre, &formatarBoleto};
    return std::make_unique<TgbBancoPorRegras>(regras);
}

} // namespace trelm
