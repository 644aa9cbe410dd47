#include "payables/ArquivoFrete.h"

#include "platform/Settings.h"
#include "platform/format/Ansi.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace trelm::payables {

QString W(const QString& valor, int n)
{
    return valor.trimmed().left(n).leftJustified(n, QLatin1Char(' '));
}

QString NumeroGeral(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    bool ok = false;
    const double d = valor.toDouble(&ok);
    if (!ok)
        return valor.toString();
    QString s = QString::number(d, 'g', 15);
    return s.replace(QLatin1String("e+"), QLatin1String("E")).replace(QLatin1String("e-"), QLatin1String("E-"));
}

namespace {

QString texto(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return NumeroGeral(v);
    return v.toString();
}

} // namespace

QString LinhaArquivoFrete(const ColunaFrete& coluna, int notas)
{
    const QString aspas = QStringLiteral("\"");
    const bool uma = notas == 1;
    auto c = [&](const char* nome) { return texto(coluna(QString::fromLatin1(nome))); };
    auto entre = [&](const QString& v, int n) { return aspas + W(v, n) + aspas + QLatin1Char(','); };
    // Several invoices: the opening quote is part of the padded text.
    auto diversos = [&](const QString& v, int n) { return W(aspas + v, n) + aspas + QLatin1Char(','); };

    QString l;
    l += W(c("CODIGO_EMPRESA"), 2) + QLatin1Char(',');
    l += W(c("NOTA_ENTRADA"), 6) + QLatin1Char(',');
    l += uma ? entre(c("RAZAO_SOCIAL_FORNECEDOR"), 40) : diversos(QStringLiteral("DIVERSOS"), 40);
    l += uma ? entre(c("ENDERECO_FORNECEDOR"), 40) : diversos(QStringLiteral("DIVERSOS"), 40);
    l += uma ? entre(c("CIDADE_FORNECEDOR"), 20) : diversos(QStringLiteral("DIVERSOS"), 20);
    l += uma ? entre(c("INSCRICAO_ESTADUAL_FORNECEDOR"), 20) : diversos(QString(), 20);
    l += uma ? entre(c("CGC_CLIENTE"), 18) : diversos(QString(), 18);
    l += uma ? entre(c("PLACA_VEICULO"), 8) : diversos(QStringLiteral("DIVERSOS"), 8);
    l += entre(c("UF_FORNECEDOR"), 2);
    l += entre(c("ESPECIE_VOLUMES"), 20);
    l += entre(QStringLiteral("LENHA"), 20);
    l += entre(c("TIPO_FRETE"), 1);
    l += entre(c("UF_TRANSPORTADORA"), 2);
    l += entre(c("CIDADE_TRANSPORTADORA"), 20);
    l += entre(c("DATA_EMISSAO"), 10);
    l += NumeroGeral(coluna(QStringLiteral("SOMA_QUANTIDADE_VOLUMES"))) + QLatin1Char(',');
    l += NumeroGeral(coluna(QStringLiteral("SOMA_PESO_LIQUIDO"))) + QLatin1Char(',');
    l += NumeroGeral(coluna(QStringLiteral("SOMA_VALOR_TOTAL")));
    return l;
}

QString PastaArquivoFrete(const QString& servidor)
{
    return QStringLiteral("\\\\%1\\PUBLICO\\IMPORTS\\FATSAIDA").arg(servidor.trimmed());
}

QString PastaArquivoFreteInstalacao()
{
    const auto& cfg = platform::Settings::instance();
    const QString unc = PastaArquivoFrete(QString::fromStdString(cfg.value("TRELM_FRETE_SERVIDOR", "servidor")));
#ifdef Q_OS_WIN
    return unc;
#else
    QString local = unc.mid(2);
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QString::fromStdString(cfg.value("TRELM_RAIZ_REDE", "/mnt")) + QLatin1Char('/') + local;
#endif
}

void GravaArquivoFrete(const QString& pasta, const QString& linha)
{
    const QDir dir(pasta);
    const QString txt = dir.filePath(QStringLiteral("FRETENFE.TXT"));
    const QString old = dir.filePath(QStringLiteral("FRETENFE.OLD"));

    // The new file, complete, under a temporary name of the folder.
    QSaveFile novo(dir.filePath(QStringLiteral("FRETENFE.NEW")));
    novo.setDirectWriteFallback(false);
    if (!novo.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Erro de E/S ao criar %1: %2").arg(txt, novo.errorString()).toStdString());
    const QByteArray bytes = platform::ParaAnsi(linha) + QByteArrayLiteral("\r\n");
    if (novo.write(bytes) != bytes.size() || !novo.commit())
        throw std::runtime_error(QStringLiteral("Erro de E/S ao gravar %1: %2").arg(txt, novo.errorString()).toStdString());

    const QString temporario = dir.filePath(QStringLiteral("FRETENFE.NEW"));
    if (QFileInfo::exists(txt)) {
        QFile::remove(old);
        if (!QFile::rename(txt, old)) {
            QFile::remove(temporario);
            throw std::runtime_error(
                QStringLiteral("Erro de E/S: não foi possível guardar %1 como %2.").arg(txt, old).toStdString());
        }
    }
    if (!QFile::rename(temporario, txt)) {
        QFile::rename(old, txt);
        QFile::remove(temporario);
        throw std::runtime_error(QStringLiteral("Erro de E/S: não foi possível gravar %1.").arg(txt).toStdString());
    }
}

} // namespace trelm::payables
