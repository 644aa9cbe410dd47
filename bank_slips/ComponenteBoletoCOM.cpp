#include "bank_slips/ComponenteBoletoCOM.h"

#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "bank_slips/gbCobranca.h"

#include <algorithm>
#include <cmath>

namespace trelm::bank_slips {

namespace {

const QString kMascara = QStringLiteral("99999999999");

// "1234-5" as its number and check digit.
std::pair<QString, QString> separaDigito(const QString& texto)
{
    const qsizetype traco = texto.lastIndexOf(QLatin1Char('-'));
    if (traco < 0)
        return {texto.trimmed(), QString()};
    return {texto.left(traco).trimmed(), texto.mid(traco + 1).trimmed()};
}

QDate data(const QVariant& v)
{
    return QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
}

Moeda dinheiro(double valor)
{
    return Moeda::deCentavos(static_cast<qint64>(std::llround(valor * 100.0)));
}

} // namespace

QVariant ComponenteBoletoCOM::read(const com::Object& objeto, const QString& membro)
{
    if (objeto.path().isEmpty() && membro.compare(QLatin1String("MascaraNossoNumero"), Qt::CaseInsensitive) == 0)
        return kMascara;
    return com::Server::read(objeto, membro);
}

void ComponenteBoletoCOM::PreencheTitulo(const com::Object& conta, const com::Object& doc, TgbTitulo& t) const
{
    t.Cedente.ContaBancaria.Banco.setCodigo(banco_);
    const auto [agencia, digitoAgencia] = separaDigito(conta.valueOf(QStringLiteral("CodigoAgencia")).toString());
    t.Cedente.ContaBancaria.CodigoAgencia = agencia;
    t.Cedente.ContaBancaria.DigitoAgencia = digitoAgencia;
    const auto [numero, digitoConta] = separaDigito(conta.valueOf(QStringLiteral("NumeroContaCorrente")).toString());
    t.Cedente.ContaBancaria.NumeroConta = numero;
    t.Cedente.ContaBancaria.DigitoConta = digitoConta;
    // The window hands the payee code formatted, its check digit as the last character: split
    // apart, the slip prints "code-digit" and builds its barcode as the own slip fill does from
    // the account's code and digit (bank 104 "1234567" is code 123456, digit 7).
    const QString cedente = conta.valueOf(QStringLiteral("CodigoCedente")).toString().trimmed();
    t.Cedente.CodigoCedente = cedente.left(std::max<qsizetype>(cedente.size() - 1, 0));
    t.Cedente.DigitoCodigoCedente = cedente.right(cedente.isEmpty() ? 0 : 1);
    t.Cedente.Cedente7posicoes = banco_ == u"104" && t.Cedente.CodigoCedente.size() == 7;
    const com::Object* padroes = conta.child(QStringLiteral("PadroesBoleto"));
    if (const com::Object* email = padroes ? padroes->child(QStringLiteral("PadroesBoletoEmail")) : nullptr)
        if (const com::Object* pe = email->child(QStringLiteral("PadroesEmail")))
            if (const com::Object* de = pe->child(QStringLiteral("EmailFrom")))
                t.Cedente.Nome = de->valueOf(QStringLiteral("Nome")).toString();

    t.NumeroDocumento = doc.valueOf(QStringLiteral("NumeroDocumento")).toString();
    t.NossoNumero = doc.valueOf(QStringLiteral("NossoNumero")).toString();
    t.Sacado.Nome = doc.valueOf(QStringLiteral("NomeSacado")).toString();
    if (doc.has(QStringLiteral("CPFSacado"))) {
        t.Sacado.TipoInscricao = tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = doc.valueOf(QStringLiteral("CPFSacado")).toString();
    } else {
        t.Sacado.TipoInscricao = tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = doc.valueOf(QStringLiteral("CNPJSacado")).toString();
    }
    t.Sacado.Endereco.Rua = doc.valueOf(QStringLiteral("EnderecoSacado")).toString();
    t.Sacado.Endereco.Bairro = doc.valueOf(QStringLiteral("BairroSacado")).toString();
    t.Sacado.Endereco.Cidade = doc.valueOf(QStringLiteral("CidadeSacado")).toString();
    t.Sacado.Endereco.Estado = doc.valueOf(QStringLiteral("EstadoSacado")).toString();
    t.Sacado.Endereco.CEP = doc.valueOf(QStringLiteral("CepSacado")).toString();
    t.DataDocumento = data(doc.valueOf(QStringLiteral("DataDocumento")));
    t.DataVencimento = data(doc.valueOf(QStringLiteral("DataVencimento")));
    t.DataProcessamento = data(doc.valueOf(QStringLiteral("DataProcessamento")));
    const double valor = doc.valueOf(QStringLiteral("ValorDocumento")).toDouble();
    t.ValorDocumento = dinheiro(valor);
    const double juros = doc.has(QStringLiteral("PercentualJurosDiaAtraso"))
                             ? valor * doc.valueOf(QStringLiteral("PercentualJurosDiaAtraso")).toDouble() / 100.0
                             : doc.valueOf(QStringLiteral("ValorJurosDiaAtraso")).toDouble();
    t.ValorMoraJuros = dinheiro(juros);
    t.ValorDesconto = dinheiro(doc.valueOf(QStringLiteral("ValorDesconto")).toDouble());
    if (padroes) {
        const QString instrucoes = padroes->valueOf(QStringLiteral("InstrucoesCaixa")).toString();
        if (!instrucoes.isEmpty())
            t.Instrucoes = instrucoes.split(QLatin1Char('\n'));
    }
}

QVariant ComponenteBoletoCOM::invoke(com::Object& objeto, const QString& metodo, const QVariantList& argumentos)
{
    if (!objeto.path().isEmpty() || metodo.compare(QLatin1String("ImprimeBoletosSemPreview"), Qt::CaseInsensitive) != 0)
        return com::Server::invoke(objeto, metodo, argumentos);
    for (const com::Object* doc : objeto.items(QStringLiteral("DocumentosCobranca"))) {
        TgbTitulo titulo;
        PreencheTitulo(objeto, *doc, titulo);
        titulo.Imprimir();
    }
    return {};
}

void RegistraComponenteBoletoCOM()
{
    com::registerClass(QString::fromLatin1(kProgIdCobreBemX), [](const QVariantMap& licenca) {
        return std::make_shared<ComponenteBoletoCOM>(licenca.value(QStringLiteral("Banco")).toString());
    });
}

} // namespace trelm::bank_slips
