#include "bank_slips/gbBancoModulo.h"

#include "bank_slips/SlipErrors.h"

#include <QHash>

#include <vector>

namespace trelm {

bool TgbBancoModulo::Oferece(QStringView operacao) const
{
    if (operacao == opGerarRemessa || operacao == opLerRetorno)
        return arquivos() != Arquivos::Proprios; // a module with files overrides this
    return operacao == opGetNomeBanco || operacao == opCalcularDigitoNossoNumero
           || operacao == opGetCampoLivreCodigoBarra || operacao == opFormatarBoleto;
}

bool TgbBancoModulo::GerarRemessa(TgbCobranca&, QStringList&) const
{
    if (arquivos() == Arquivos::Ignora)
        return false;
    throw slips::SlipError(
        QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
            .arg(codigo(), GetNomeBanco()));
}

bool TgbBancoModulo::LerRetorno(TgbCobranca&, const QStringList&) const
{
    switch (arquivos()) {
    case Arquivos::Ignora:
        return false;
    case Arquivos::RecusaRetornoComoRemessa:
        throw slips::SlipError(
            QStringLiteral("Processamento de arquivo remessa não está disponível para o banco %1 - %2")
                .arg(codigo(), GetNomeBanco()));
    default:
        throw slips::SlipError(
            QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                .arg(codigo(), GetNomeBanco()));
    }
}

int TgbBancoModulo::DataJuliano(const QDate&) const
{
    throw slips::SlipError(QStringLiteral("A operação DataJuliano não está disponível para o banco %1")
                               .arg(codigo()));
}

namespace TgbRegistroBancos {

namespace {
struct Registro {
    QHash<QString, TgbFabricaBanco> fabricas;
    QStringList ordem;
};
Registro& registro()
{
    static Registro r;
    return r;
}
} // namespace

QString NomeClasse(QStringView codigoBanco)
{
    return QStringLiteral("TgbBanco") + slips::Formatar(codigoBanco, 3, false, u'0');
}

void Registrar(const QString& nomeClasse, TgbFabricaBanco fabrica)
{
    Registro& r = registro();
    if (!r.fabricas.contains(nomeClasse))
        r.ordem.append(nomeClasse);
    r.fabricas.insert(nomeClasse, fabrica);
}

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
    return it.value()();
}

QStringList Registrados()
{
    return registro().ordem;
}

} // namespace TgbRegistroBancos

namespace TgbRelogio {

namespace {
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
    std::swap(fonteAtual(), fonte);
    return fonte;
}

} // namespace TgbRelogio

namespace gbcampos {

QString DigitoP(QStringView x)
{
    const int r = slips::SomaModulo11(x, 7) % 11;
    if (r == 1)
        return QStringLiteral("P");
    if (r == 0)
        return QStringLiteral("0");
    return QString::number(11 - r);
}

QString AnoCorrente()
{
    return QString::number(TgbRelogio::Hoje().year() % 100).rightJustified(2, u'0');
}

void UsoOpcional(QStringView uso, QString& AUsoBanco)
{
    if (!uso.trimmed().isEmpty())
        AUsoBanco = Z(uso, 7);
}

} // namespace gbcampos

} // namespace trelm
