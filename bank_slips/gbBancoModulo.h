#pragma once

#include "bank_slips/CheckDigits.h"
#include "bank_slips/SlipText.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace trelm {

class TgbTitulo;
class TgbCedente;
class TgbCobranca;

// A bank module: the rules of one bank for its slips. A module holds no data: an instance is
// made for one call and freed after it. Modules are registered under the class name
// "TgbBanco" + the bank's three-digit code and their operations are looked up by name
// (Oferece) before they are called, so that a caller can tell "no module" from "no such
// operation".
class TgbBancoModulo {
public:
    virtual ~TgbBancoModulo() = default;

    // Operation names.
    static constexpr const char16_t* opGetNomeBanco = u"GetNomeBanco";
    static constexpr const char16_t* opCalcularDigitoNossoNumero = u"CalcularDigitoNossoNumero";
    static constexpr const char16_t* opGetCampoLivreCodigoBarra = u"GetCampoLivreCodigoBarra";
    static constexpr const char16_t* opFormatarBoleto = u"FormatarBoleto";
    static constexpr const char16_t* opGerarRemessa = u"GerarRemessa";
    static constexpr const char16_t* opLerRetorno = u"LerRetorno";
    static constexpr const char16_t* opDataJuliano = u"DataJuliano";

    // Whether the module offers the operation of that name.
    virtual bool Oferece(QStringView operacao) const;

    virtual QString GetNomeBanco() const = 0;
    virtual QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const = 0;
    // The barcode's positions 20 to 44.
    virtual QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const = 0;
    // Rewrites the printed texts the bank formats itself; the others keep the caller's value.
    virtual void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                QString& ANossoNumero, QString& ACarteira,
                                QString& AEspecieDocumento, QString& AUsoBanco) const = 0;
    // Remittance and return files: true when Remessa holds a file to be saved.
    virtual bool GerarRemessa(TgbCobranca& ACobranca, QStringList& Remessa) const;
    virtual bool LerRetorno(TgbCobranca& ACobranca, const QStringList& Retorno) const;
    // Offered by the module of bank 399 only.
    virtual int DataJuliano(const QDate& DT) const;
};

// How a bank without file layouts of its own answers GerarRemessa and LerRetorno.
enum class TgbArquivosBanco {
    Ignora,                   // does nothing and answers false
    Recusa,                   // raises the bank's refusal for both
    RecusaRetornoComoRemessa, // the return refusal speaks of "arquivo remessa"
    Proprios,                 // file layouts of its own (the rules' gerarRemessa and lerRetorno)
};

struct TgbRegrasBanco;
// A bank's own remittance and return file operations, given the bank's rules (its code and name).
using TgbGerarRemessaBanco = bool (*)(const TgbRegrasBanco& ABanco, TgbCobranca& ACobranca,
                                      QStringList& Remessa);
using TgbLerRetornoBanco = bool (*)(const TgbRegrasBanco& ABanco, TgbCobranca& ACobranca,
                                    const QStringList& Retorno);

// The rules of one bank as data: its code, name, file policy and the three rules of its slips.
struct TgbRegrasBanco {
    const char16_t* codigo;
    const char16_t* nome;
    TgbArquivosBanco arquivos;
    QString (*digitoNossoNumero)(const TgbTitulo& ATitulo);
    QString (*campoLivre)(const TgbTitulo& ATitulo);
    void (*formatarBoleto)(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                           QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                           QString& AUsoBanco);
    int (*dataJuliano)(const QDate& DT) = nullptr; // offered only where given
    // Offered only by banks whose file policy is Proprios.
    TgbGerarRemessaBanco gerarRemessa = nullptr;
    TgbLerRetornoBanco lerRetorno = nullptr;
};

// The module of a bank over its rules; what every registered bank module is.
class TgbBancoPorRegras final : public TgbBancoModulo {
public:
    explicit TgbBancoPorRegras(const TgbRegrasBanco& regras) : regras_(regras) {}

    bool Oferece(QStringView operacao) const override;
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const override;
    void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override;
    bool GerarRemessa(TgbCobranca& ACobranca, QStringList& Remessa) const override;
    bool LerRetorno(TgbCobranca& ACobranca, const QStringList& Retorno) const override;
    int DataJuliano(const QDate& DT) const override;

private:
    const TgbRegrasBanco& regras_;
};

using TgbFabricaBanco = std::unique_ptr<TgbBancoModulo> (*)();

// The process-wide registry of bank modules, filled at start-up and only read afterwards.
namespace TgbRegistroBancos {

// "TgbBanco" + the code in three digits ("1" gives "TgbBanco001").
QString NomeClasse(QStringView codigoBanco);
void Registrar(const QString& nomeClasse, TgbFabricaBanco fabrica);
// Registration for a test; gives back the factory that was there (null when none).
TgbFabricaBanco Substituir(const QString& nomeClasse, TgbFabricaBanco fabrica);
// A new instance of the class of that name; null when no class has that name.
std::unique_ptr<TgbBancoModulo> Criar(QStringView nomeClasse);
// The registered class names, in the order of registration.
QStringList Registrados();

} // namespace TgbRegistroBancos

// Today's date as the bank modules see it (some put the current year into their fields).
namespace TgbRelogio {
QDate Hoje();
// Replaces the source of the date (empty function: the workstation's date); gives back the
// previous one.
std::function<QDate()> Definir(std::function<QDate()> fonte);
} // namespace TgbRelogio

// Short names of the field rules the bank modules are written in.
namespace bank_slips::gbcampos {
// X[n]: fitted to n characters, "0" on the left, cut to its last n characters.
inline QString Z(QStringView x, int n)
{
    return bank_slips::Formatar(x, n, false, u'0');
}
// X[n blank]: blanks on the left.
inline QString B(QStringView x, int n)
{
    return bank_slips::Formatar(x, n, false, u' ');
}
// X[n right]: blanks on the right, cut to its first n characters.
inline QString R(QStringView x, int n)
{
    return bank_slips::Formatar(x, n, true, u' ');
}
// X[n right 0]: "0" on the right.
inline QString R0(QStringView x, int n)
{
    return bank_slips::Formatar(x, n, true, u'0');
}
// Ced[v]: seven characters when the code has fewer than 8, else its own length.
inline QString CedV(QStringView ced)
{
    return Z(ced, ced.size() < 8 ? 7 : int(ced.size()));
}
// Copy(X, p, n) with a 1-based position, cut at the end of the text.
inline QString Copy(QStringView x, qsizetype p, qsizetype n)
{
    if (n <= 0 || p < 1 || p > x.size())
        return QString();
    return x.mid(p - 1, n).toString();
}
inline QString M10(QStringView x)
{
    return bank_slips::Modulo10(x);
}
inline QString M11(QStringView x, int pesoMaximo)
{
    return bank_slips::Modulo11(x, pesoMaximo, false);
}
// P(x): remainder of modulo 11 with weights 2..7; "P" for 1, "0" for 0, else 11 - r.
QString DigitoP(QStringView x);
// V(x): Modulo11Variante with weights 2..9.
inline QString DigitoV(QStringView x)
{
    return bank_slips::Modulo11Variante(x, 9, false);
}
// yy: the last two digits of the current year.
QString AnoCorrente();
// Ag[4] + "-" + AgDV + "/" + the payee code as the bank prints it + "-" + CedDV.
QString AgenciaECedente(const TgbCedente& ced, const QString& codigoCedente);
// Uso*: when Trim(Uso) is not empty the output becomes Uso[7], otherwise it stays.
void UsoOpcional(QStringView uso, QString& AUsoBanco);
} // namespace bank_slips::gbcampos

} // namespace trelm
