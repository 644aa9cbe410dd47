#include "receivables/ExportacaoTituloReceber.h"

#include "platform/dataset/Query.h"
#include "platform/format/Ansi.h"

#include <QDateTime>

namespace trelm::receivables {

namespace {

struct Coluna {
    const char* cabecalho;
    const char* campo;
    bool valor; // an amount: "0.00" with a point
};
const Coluna kColunas[] = {
    {"Empresa ,", "CODIGO_EMPRESA", false},       {"Chave ,", "CHAVE", false},
    {"Espécie ,", "CODIGO_ESPECIE", false},       {"Titulo ,", "NUMERO_TITULO", false},
    {"Descrição ,", "DESCRICAO_TITULO", false},   {"Cliente ,", "CODIGO_CLIENTE", false},
    {"Empenho ,", "CODIGO_EMPENHO", false},       {"Emissão ,", "DATA_EMISSAO", false},
    {"Vencimento ,", "DATA_VENCIMENTO", false},   {"Vencimento Original ,", "DATA_VENCIMENTO_ORIGINAL", false},
    {"Valor ,", "VALOR", true},                   {"Data Baixa ,", "DATA_BAIXA", false},
    {"Valor Baixa ,", "VALOR_RECEBIDO", true},    {"Tipo Baixa, ", "CODIGO_TIPO_BAIXA", false},
    {"Espécie Cobrança ", "DESCRICAO_ESPECIE_COBRANCA", false},
};

QString texto(const QVariant& v, bool valor)
{
    if (v.isNull())
        return {};
    if (valor)
        return QString::number(v.toDouble(), 'f', 2);
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy")) : d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double: {
        const double d = v.toDouble();
        return d == double(qlonglong(d)) ? QString::number(qlonglong(d)) : QString::number(d, 'g', 15);
    }
    default:
        return v.toString();
    }
}

QString campoCsv(const QString& s)
{
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n')) &&
        !s.contains(QLatin1Char('\r')))
        return s;
    QString r = s;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

} // namespace

QByteArray CsvTitulosReceber(dataset::Query& q)
{
    QString saida;
    for (const Coluna& c : kColunas)
        saida += QString::fromUtf8(c.cabecalho);
    saida += QStringLiteral("\r\n");
    for (int linha = 0; linha < q.recordCount(); ++linha) {
        for (int i = 0; i < int(std::size(kColunas)); ++i) {
            const Coluna& c = kColunas[i];
            const auto* f = q.findField(QString::fromLatin1(c.campo));
            saida += campoCsv(texto(f ? q.valueAt(linha, f->index()) : QVariant(), c.valor));
            saida += i < 13 ? QStringLiteral(",") : i == 13 ? QStringLiteral(", ") : QString();
        }
        saida += QStringLiteral("\r\n");
    }
    return platform::ParaAnsi(saida);
}

} // namespace trelm::receivables
