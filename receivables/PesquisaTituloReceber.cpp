#include "receivables/PesquisaTituloReceber.h"

#include "framework/trelm/SituacaoTitulos.h"
#include "framework/trelm/TextoSQL.h"
#include "platform/format/Format.h"

#include <QList>
#include <QRegularExpression>

#include <stdexcept>

namespace trelm::receivables {

namespace {

QString sn(const QString& v) { return v.trimmed().toUpper() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"); }

QString secao(const QString& sufixo) { return QStringLiteral("CRITERIO-") + sufixo; }

QStringList todasAsSecoes()
{
    QStringList r;
    for (int i = 0; i <= 21; ++i)
        r << secao(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    for (const char* n : {"A", "B", "C", "D", "E", "F", "U"})
        r << secao(QString::fromLatin1(n));
    return r;
}

QVariant converte(const QString& texto, const CampoPesquisaTitulo& c)
{
    if (c.tipo == db::FieldType::Float) {
        if (const auto v = format::tryToAmount(texto))
            return *v;
        if (c.zeroSeInvalido)
            return 0.0;
        throw std::runtime_error(QStringLiteral("'%1' não é um valor numérico válido").arg(texto).toStdString());
    }
    if (c.tipo == db::FieldType::DateTime) {
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw std::runtime_error(QStringLiteral("'%1' não é uma data válida").arg(texto).toStdString());
        return QDateTime(d, QTime(0, 0));
    }
    return texto;
}

} // namespace

const std::vector<CampoPesquisaTitulo>& CamposPesquisaTitulo()
{
    using T = db::FieldType;
    static const std::vector<CampoPesquisaTitulo> c = {
        {"Numero Titulo", "NUMERO_TITULO", T::String, false},
        {"Chave", "CHAVE", T::Float, false},
        {"Codigo Especie", "CODIGO_ESPECIE", T::String, false},
        {"Numero Titulo Banco", "NUMERO_TITULO_BANCO", T::String, false},
        {"Favorecido", "FAVORECIDO", T::String, false},
        {"Nome Fantasia Cliente", "NOME_FANTAZIA", T::String, false},
        {"Nota Saida", "nota_saida", T::Float, false},
        {"Data Emissao", "DATA_EMISSAO", T::DateTime, false},
        {"Data Vencimento", "DATA_VENCIMENTO", T::DateTime, false},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", T::DateTime, false},
        {"Data Baixa", "DATA_BAIXA", T::DateTime, false},
        {"Valor", "VALOR", T::Float, false},
        {"Agente", "AGENTE", T::String, false},
        {"Conta Contabil - Empenho", "EMPENHO", T::String, false},
        {"Borderô", "BORDERO", T::Float, true},
        {"Código Cliente", "CODIGO_CLIENTE", T::String, false, "T.CODIGO_CLIENTE"},
        {"Invoice", "NUMERO_INVOICE", T::String, false},
        {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", T::Float, true},
        {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", T::String, false},
        {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", T::String, false},
        {"Boleto Gerado", "GERADO", T::String, false},
        {"Data Vencimento (Período)", "DATA_INICIAL", T::DateTime, false},
    };
    return c;
}

QStringList OperadoresPesquisaTitulo(int campo)
{
    if (campo == kCampoPeriodo)
        return {QStringLiteral("Entre")};
    if (campo >= 0 && campo < int(CamposPesquisaTitulo().size()) && CamposPesquisaTitulo()[size_t(campo)].tipo != db::FieldType::String)
        return QStringLiteral("=,<,<=,>,>=,<>").split(QLatin1Char(','));
    return QStringLiteral("Contendo,Iniciado,Finalizado,=,<,<=,>,>=,<>").split(QLatin1Char(','));
}

QString NormalizaSimNao(const QString& texto)
{
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("sim"))
        return QStringLiteral("Sim");
    if (t == QString::fromUtf8("não") || t == QLatin1String("nao"))
        return QString::fromUtf8("Não");
    return texto;
}

QStringList SecoesSituacao(const QString& aberto, const QString& liquidado, const QString& vencido)
{
    return SecoesSituacaoTitulos(aberto, liquidado, vencido);
}

QString OrdenacaoAposClique(const QString& atual, const QString& campo, bool acrescenta)
{
    struct Coluna {
        QString campo;
        bool desc;
    };
    QList<Coluna> colunas;
    for (const QString& item : atual.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList partes = item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!partes.isEmpty())
            colunas.append({partes.first(), partes.size() > 1 && partes[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    qsizetype onde = -1;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas[i].campo == campo)
            onde = i;
    if (acrescenta) {
        if (onde >= 0)
            colunas[onde].desc = !colunas[onde].desc;
        else
            colunas.append({campo, false});
    } else {
        colunas = {{campo, onde >= 0 && !colunas[onde].desc}};
    }
    QStringList r;
    for (const Coluna& c : colunas)
        r << c.campo + (c.desc ? QStringLiteral(" DESC ") : QStringLiteral(" ASC"));
    return r.join(QLatin1Char(','));
}

db::Params PreparaTituloReceber(QStringList& linhas, const PesquisaTituloReceber& p)
{
    AlternaTrechosSQL(linhas, todasAsSecoes(), false);
    db::Params v;
    v.set(QStringLiteral("HOJE"), QDateTime(p.hoje, QTime(0, 0)), db::FieldType::DateTime);
    v.set(QStringLiteral("USUARIO"), p.usuario.trimmed(), db::FieldType::String);
    v.set(QStringLiteral("EMPRESA"), p.empresa, db::FieldType::Float);
    v.set(QStringLiteral("CHAVE"), p.chave, db::FieldType::Float);
    v.set(QStringLiteral("ABERTO"), sn(p.aberto), db::FieldType::String);
    v.set(QStringLiteral("LIQUIDADO"), sn(p.liquidado), db::FieldType::String);
    v.set(QStringLiteral("VENCIDO"), sn(p.vencido), db::FieldType::String);

    QStringList ligar;
    if (p.restringeUsuario)
        ligar << secao(QStringLiteral("U"));
    if (p.empresa != 0)
        ligar << secao(QStringLiteral("E"));
    auto aplicaOperador = [&](const QString& s, const QString& op) {
        const bool like = op == QLatin1String("Contendo") || op == QLatin1String("Iniciado") || op == QLatin1String("Finalizado");
        for (QString& l : linhas)
            if (l.contains(s))
                l.replace(QStringLiteral("=="), like ? QStringLiteral("LIKE") : op);
    };
    if (p.chave != 0) {
        ligar << secao(QStringLiteral("01"));
        aplicaOperador(secao(QStringLiteral("01")), QStringLiteral("="));
    } else {
        ligar << SecoesSituacao(p.aberto, p.liquidado, p.vencido);
    }

    // The list carries a copy of each search field's value; the fields not searched give none,
    // whatever an earlier search bound.
    const auto& campos = CamposPesquisaTitulo();
    for (int i = 0; i < kCampoBoletoGerado; ++i)
        if (QLatin1String(campos[size_t(i)].parametro) != QLatin1String("CHAVE"))
            v.set(QString::fromLatin1(campos[size_t(i)].parametro), QVariant(), campos[size_t(i)].tipo);
    if (p.campo == kCampoPeriodo) {
        ligar << secao(QStringLiteral("21"));
        v.set(QStringLiteral("DATA_INICIAL"), QDateTime(p.dataInicial, QTime(0, 0)), db::FieldType::DateTime);
        v.set(QStringLiteral("DATA_FINAL"), QDateTime(p.dataFinal, QTime(0, 0)), db::FieldType::DateTime);
    } else if (!p.texto.trimmed().isEmpty() && p.campo >= 0 && p.campo < int(campos.size()) &&
               !(p.chave != 0 && p.campo == 1)) {
        const CampoPesquisaTitulo& c = campos[size_t(p.campo)];
        const QString s = secao(QStringLiteral("%1").arg(p.campo, 2, 10, QLatin1Char('0')));
        QString valor = p.texto.trimmed();
        if (p.campo != kCampoBoletoGerado) {
            if (p.caixa == CaixaPesquisa::Maiusculas)
                valor = valor.toUpper();
            else if (p.caixa == CaixaPesquisa::Minusculas)
                valor = valor.toLower();
        }
        const QString op = p.operador.isEmpty() ? OperadoresPesquisaTitulo(p.campo).first() : p.operador;
        QVariant dado;
        if (op == QLatin1String("Contendo"))
            dado = QLatin1Char('%') + valor + QLatin1Char('%');
        else if (op == QLatin1String("Iniciado"))
            dado = valor + QLatin1Char('%');
        else if (op == QLatin1String("Finalizado"))
            dado = QLatin1Char('%') + valor;
        else if (c.colunaNumerica)
            dado = converte(valor, {c.item, c.parametro, db::FieldType::Float, false, nullptr});
        else
            dado = converte(valor, c);
        ligar << s;
        if (c.colunaNumerica && dado.typeId() != QMetaType::QString) {
            const QString coluna = QString::fromLatin1(c.colunaNumerica);
            for (QString& l : linhas)
                if (l.contains(s))
                    l.replace(QStringLiteral("TO_CHAR(%1)").arg(coluna), coluna);
        }
        aplicaOperador(s, op);
        v.set(QString::fromLatin1(c.parametro), dado,
              dado.typeId() == QMetaType::QString ? db::FieldType::String : c.colunaNumerica ? db::FieldType::Float : c.tipo);
    }
    AlternaTrechosSQL(linhas, ligar, true);

    // The sort goes at the marker; a text without it loses its ORDER BY and gets the marker.
    const QString marcador = QStringLiteral("/*ORDENACAO*/");
    if (!linhas.join(QLatin1Char('\n')).contains(marcador)) {
        static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
        for (int i = 0; i < linhas.size(); ++i) {
            const auto m = orderBy.match(linhas[i]);
            if (m.hasMatch()) {
                linhas[i] = linhas[i].left(m.capturedStart());
                while (linhas.size() > i + 1)
                    linhas.removeLast();
                break;
            }
        }
        linhas << marcador;
    }
    if (!p.ordenacao.isEmpty())
        for (QString& l : linhas)
            l.replace(marcador, QStringLiteral(" ORDER BY ") + p.ordenacao);
    return v;
}

} // namespace trelm::receivables
