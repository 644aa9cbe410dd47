/*
 * Runs each bank's slip rules through a common module interface, with the bank's differences held
 * in a record of texts and function pointers. A caller turns a bank code into a class name, has
 * the registry create a module, asks Oferece whether an operation exists and then calls it; the
 * module forwards to the bank's function or raises a SlipError. The registry and the replaceable
 * source of today's date are process-wide and have no lock, so changes to them must not overlap
 * with use. Small helpers at the end build field texts shared by the banks.
 */
#include "bank_slips/gbBancoModulo.h"

#include "bank_slips/SlipErrors.h"
#include "bank_slips/gbCobranca.h"

#include <QHash>

#include <vector>

namespace trelm {

// The base offers just the operations that a derived class is forced to implement. The other three
// raise an error here until they are overridden.
bool TgbBancoModulo::Oferece(QStringView operacao) const
{
    return operacao == opGetNomeBanco || operacao == opCalcularDigitoNossoNumero
           || operacao == opGetCampoLivreCodigoBarra || operacao == opFormatarBoleto;
}

namespace {
// Builds the error without throwing it, so the throw stays visible in each caller.
bank_slips::SlipError indisponivel(const QString& codigo, QStringView operacao)
{
    return bank_slips::SlipError(QStringLiteral("A operação %1 não está disponível para o banco %2")
                                .arg(operacao, codigo));
}
} // namespace

bool TgbBancoModulo::GerarRemessa(TgbCobranca&, QStringList&) const
{
    throw indisponivel(GetNomeBanco(), opGerarRemessa);
}

bool TgbBancoModulo::LerRetorno(TgbCobranca&, const QStringList&) const
{
    throw indisponivel(GetNomeBanco(), opLerRetorno);
}

int TgbBancoModulo::DataJuliano(const QDate&) const
{
    throw indisponivel(GetNomeBanco(), opDataJuliano);
}

// Under the Ignora and refusal policies the file operations count as offered, since answering
// false or refusing is the bank's own reply. Under Proprios they depend on the pointer: with
// gerarRemessa set and lerRetorno null, only the remittance is offered.
bool TgbBancoPorRegras::Oferece(QStringView operacao) const
{
    if (operacao == opGerarRemessa)
        return regras_.arquivos != TgbArquivosBanco::Proprios || regras_.gerarRemessa;
    if (operacao == opLerRetorno)
        return regras_.arquivos != TgbArquivosBanco::Proprios || regras_.lerRetorno;
    if (operacao == opDataJuliano)
        return regras_.dataJuliano != nullptr;
    return TgbBancoModulo::Oferece(operacao);
}

QString TgbBancoPorRegras::GetNomeBanco() const
{
    return QString::fromUtf16(regras_.nome);
}

// Called without a null check, like campoLivre and formatarBoleto below, so each bank's rules must
// fill in all three.
QString TgbBancoPorRegras::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const
{
    return regras_.digitoNossoNumero(ATitulo);
}

QString TgbBancoPorRegras::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const
{
    return regras_.campoLivre(ATitulo);
}

void TgbBancoPorRegras::FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                       QString& ANossoNumero, QString& ACarteira,
                                       QString& AEspecieDocumento, QString& AUsoBanco) const
{
    regras_.formatarBoleto(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                           AEspecieDocumento, AUsoBanco);
}

bool TgbBancoPorRegras::GerarRemessa(TgbCobranca& ACobranca, QStringList& Remessa) const
{
    switch (regras_.arquivos) {
    case TgbArquivosBanco::Ignora:
        return false;
    case TgbArquivosBanco::Proprios:
        // Matches Oferece: an operation that is not offered ends in the base class's error instead
        // of a call through a null pointer.
        if (!regras_.gerarRemessa)
            return TgbBancoModulo::GerarRemessa(ACobranca, Remessa);
        return regras_.gerarRemessa(regras_, ACobranca, Remessa);
    // Covers Recusa and RecusaRetornoComoRemessa, which differ only in the text of the return
    // refusal.
    default:
        throw bank_slips::SlipError(
            QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                .arg(QString::fromUtf16(regras_.codigo), GetNomeBanco()));
    }
}

bool TgbBancoPorRegras::LerRetorno(TgbCobranca& ACobranca, const QStringList& Retorno) const
{
    switch (regras_.arquivos) {
    case TgbArquivosBanco::Ignora:
        return false;
    case TgbArquivosBanco::Proprios:
        if (!regras_.lerRetorno)
            return TgbBancoModulo::LerRetorno(ACobranca, Retorno);
        return regras_.lerRetorno(regras_, ACobranca, Retorno);
    case TgbArquivosBanco::RecusaRetornoComoRemessa:
        throw bank_slips::SlipError(
            QStringLiteral("Processamento de arquivo remessa não está disponível para o banco %1 - %2")
                .arg(QString::fromUtf16(regras_.codigo), GetNomeBanco()));
    default:
        throw bank_slips::SlipError(
            QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                .arg(QString::fromUtf16(regras_.codigo), GetNomeBanco()));
    }
}

int TgbBancoPorRegras::DataJuliano(const QDate& DT) const
{
    // The base version throws, so a bank without this rule never returns a made-up number.
    if (!regras_.dataJuliano)
        return TgbBancoModulo::DataJuliano(DT);
    return regras_.dataJuliano(DT);
}

namespace TgbRegistroBancos {

namespace {
struct Registro {
    QHash<QString, TgbFabricaBanco> fabricas;
    // Kept beside the hash because QHash has no defined order. Both must hold the same names, so
    // each change goes through Registrar or Substituir.
    QStringList ordem;
};
// Created on first use, so modules that register during static initialisation find it ready
// whatever the order of the units.
Registro& registro()
{
    static Registro r;
    return r;
}
} // namespace

QString NomeClasse(QStringView codigoBanco)
{
    return QStringLiteral("TgbBanco") + bank_slips::Formatar(codigoBanco, 3, false, u'0');
}

// Registering a name again replaces its factory but keeps its original place in the order.
void Registrar(const QString& nomeClasse, TgbFabricaBanco fabrica)
{
    Registro& r = registro();
    if (!r.fabricas.contains(nomeClasse))
        r.ordem.append(nomeClasse);
    r.fabricas.insert(nomeClasse, fabrica);
}

// Passing the returned factory back in restores the earlier one, and a null factory removes the
// name. A name that was removed and then restored moves to the end of the order.
TgbFabricaBanco Substituir(const QString& nomeClasse, TgbFabricaBanco fabrica)
{
    Registro& r = registro();
    const TgbFabricaBanco anterior = r.fabricas.value(nomeClasse, nullptr);
    if (fabrica) {
        Registrar(nomeClasse, fabrica);
    } else {
        r.fabricas.remove(nomeClasse);
        r.ordem.removeAll(nomeClasse);
    }
    return anterior;
}

std::unique_ptr<TgbBancoModulo> Criar(QStringView nomeClasse)
{
    const Registro& r = registro();
    const auto it = r.fabricas.constFind(nomeClasse.toString());
    if (it == r.fabricas.constEnd())
        return nullptr;
    // The second pair of parentheses calls the stored factory, so each call makes a new module
    // owned by the caller.
    return it.value()();
}

QStringList Registrados()
{
    return registro().ordem;
}

} // namespace TgbRegistroBancos

namespace TgbRelogio {

namespace {
// An empty function here means that the workstation's date is used.
std::function<QDate()>& fonteAtual()
{
    static std::function<QDate()> fonte;
    return fonte;
}
} // namespace

QDate Hoje()
{
    const auto& fonte = fonteAtual();
    return fonte ? fonte() : QDate::currentDate();
}

std::function<QDate()> Definir(std::function<QDate()> fonte)
{
    // After the swap the parameter holds the previous source, which is returned so that a caller
    // can put it back later.
    std::swap(fonteAtual(), fonte);
    return fonte;
}

} // namespace TgbRelogio

namespace bank_slips::gbcampos {

// 11 - r would have two digits for remainders 1 and 0, giving 10 and 11, so these become "P" and
// "0". Any other remainder fits one digit: 4 gives "7".
QString DigitoP(QStringView x)
{
    const int r = bank_slips::SomaModulo11(x, 7) % 11;
    if (r == 1)
        return QStringLiteral("P");
    if (r == 0)
        return QStringLiteral("0");
    return QString::number(11 - r);
}

QString AnoCorrente()
{
    // The padding keeps two digits in the first years of a century: 2005 gives 5, then "05".
    return QString::number(TgbRelogio::Hoje().year() % 100).rightJustified(2, u'0');
}

// Only the agency is padded: agency "12", digit "3", code "4567" and digit "8" give
// "0012-3/4567-8".
QString AgenciaECedente(const TgbCedente& ced, const QString& codigoCedente)
{
    const TgbContaBancaria& conta = ced.ContaBancaria;
    return Z(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' + codigoCedente + u'-'
           + ced.DigitoCodigoCedente;
}

// A blank text leaves the caller's value as it was; "12" becomes "0000012".
void UsoOpcional(QStringView uso, QString& AUsoBanco)
{
    if (!uso.trimmed().isEmpty())
        AUsoBanco = Z(uso, 7);
}

} // namespace bank_slips::gbcampos

} // namespace trelm
