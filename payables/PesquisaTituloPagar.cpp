/*
 * Narrows the payables list by switching named sections of its SQL on and off and binding the
 * values they use. PreparaTituloPagar first turns the optional sections off, then binds every
 * parameter, collects the sections the search needs and turns those on at the end. The search
 * field's position ties it all together: it picks the parameter, the section name and the
 * operators offered. The lines are changed in place, so each search has to start from a fresh copy
 * of the statement.
 */
#include "payables/PesquisaTituloPagar.h"

#include "framework/trelm/SituacaoTitulos.h"
#include "framework/trelm/TextoSQL.h"
#include "payables/ConsultasTituloPagar.h"

#include <QLocale>

#include <stdexcept>

namespace trelm::payables {

namespace {

// Anything but "S" in either case, an empty text included, counts as "N".
QString sn(const QString& v) { return v.trimmed().toUpper() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"); }

QString nomeSecao(const QString& sufixo) { return QStringLiteral("CRITERIO-") + sufixo; }

// The typed text as the field's kind; a text that is not one raises the conversion error.
QVariant converte(const QString& texto, db::FieldType tipo)
{
    if (tipo == db::FieldType::Float || tipo == db::FieldType::Integer) {
        QString t = texto;
        bool ok = false;
        // The Brazilian reading is tried first, so "1.234,56" gives 1234.56 and "1.234" gives
        // 1234, not a fraction. The plain reading below gets only what that one rejects.
        const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
        if (ok)
            return v;
        const double v2 = t.toDouble(&ok);
        if (ok)
            return v2;
        throw std::runtime_error(QStringLiteral("'%1' não é um valor numérico válido").arg(texto).toStdString());
    }
    if (tipo == db::FieldType::DateTime) {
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
    // The order is part of the contract: the position is what PesquisaTituloPagar::campo holds and
    // what names the section, so position 9 belongs to "CRITERIO-09". Moving an entry also upsets
    // the ranges in OperadoresPesquisaTitulo.
    static const std::vector<CampoPesquisaTitulo> c = {
        {"Numero_Titulo", "NUMERO_TITULO", T::String},
        {"Sequencial_Titulo_Pagar", "CHAVE", T::Float},
        {"Codigo_Especie", "CODIGO_ESPECIE", T::String},
        {"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", T::String},
        {"Favorecido", "FAVORECIDO", T::String},
        {"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", T::String},
        {"Data_Emissao", "DATA_EMISSAO", T::DateTime},
        {"Data_Vencimento", "DATA_VENCIMENTO", T::DateTime},
        {"Data_Baixa", "DATA_BAIXA", T::DateTime},
        {"Valor", "VALOR", T::Float},
        {"Código Fornecedor", "CODIGO_FORNECEDOR", T::String},
        {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", T::String},
        {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", T::String},
        {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", T::String},
    };
    return c;
}

QStringList OperadoresPesquisaTitulo(int campo)
{
    // Position 1 is the key, 6 to 8 are the dates and 9 is the value. The first operator of each
    // list is also the default when none is chosen.
    if (campo == 1 || (campo >= 6 && campo <= 9))
        return QStringLiteral("=,<,<=,>,>=,<>").split(QLatin1Char(','));
    return QStringLiteral("Contendo,Iniciado,Finalizado,=,<,<=,>,>=,<>").split(QLatin1Char(','));
}

void AplicaOperadorPesquisa(QStringList& linhas, const QString& secao, const QString& operador)
{
    const bool like = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
        || operador == QLatin1String("Finalizado");
    const QString novo = like ? QStringLiteral("LIKE") : operador;
    // Replaces every equals sign of the line, so it may run only once on a line: "=" turned into
    // ">=" and then changed to "<" would leave "><".
    for (QString& l : linhas)
        if (l.contains(secao))
            l.replace(QLatin1Char('='), novo);
}

QStringList SecoesSituacao(const QString& aberto, const QString& liquidado, const QString& vencido)
{
    return SecoesSituacaoTitulos(aberto, liquidado, vencido);
}

db::Params PreparaTituloPagar(QStringList& linhas, const PesquisaTituloPagar& p)
{
    // Sections are off from here until the last step. If the search text fails its conversion, the
    // exception leaves the lines in this state and the caller needs a new copy.
    AlternaTrechosSQL(linhas, SecoesTituloPagar(), false);
    db::Params v;
    const QString usuario = p.usuario.trimmed();
    v.set(QStringLiteral("HOJE"), QDateTime(p.hoje, QTime(0, 0)), db::FieldType::DateTime);
    v.set(QStringLiteral("USUARIO"), usuario, db::FieldType::String);
    v.set(QStringLiteral("ABERTO"), sn(p.aberto), db::FieldType::String);
    v.set(QStringLiteral("LIQUIDADO"), sn(p.liquidado), db::FieldType::String);
    v.set(QStringLiteral("VENCIDO"), sn(p.vencido), db::FieldType::String);
    // The key is bound here and skipped by the loop below, which would otherwise reset it to Null.
    v.set(QStringLiteral("CHAVE"), p.chave, db::FieldType::Float);
    v.set(QStringLiteral("EMPRESA"), p.empresa, db::FieldType::Float);
    v.set(QStringLiteral("RETORNO_PAGFOR"), p.retornoPagfor, db::FieldType::Integer);
    // Every search parameter is echoed as a column: Null unless its section is the one on, so
    // that a value of an earlier search never lingers.
    for (const CampoPesquisaTitulo& c : CamposPesquisaTitulo())
        if (QLatin1String(c.parametro) != QLatin1String("CHAVE"))
            v.setNull(QString::fromLatin1(c.parametro), c.tipo);

    QStringList ligar;
    if (p.restringeUsuario)
        ligar << nomeSecao(QStringLiteral("U"));
    // A user sees only payables of the species allowed to him.
    ligar << nomeSecao(QStringLiteral("U2"));
    if (p.empresa != 0)
        ligar << nomeSecao(QStringLiteral("E"));
    if (p.retornoPagfor == 1)
        ligar << nomeSecao(QStringLiteral("R"));
    // A payable asked for by key must appear whatever its situation, so the flags are applied only
    // when there is no key.
    if (p.chave != 0)
        ligar << nomeSecao(QStringLiteral("01"));
    else
        ligar << SecoesSituacao(p.aberto, p.liquidado, p.vencido);

    const QString texto = p.texto;
    // An empty text or a position outside the list means no search field, and its parameter stays
    // Null.
    if (!texto.isEmpty() && p.campo >= 0 && p.campo < int(CamposPesquisaTitulo().size())) {
        const auto& campo = CamposPesquisaTitulo()[size_t(p.campo)];
        // Two digits with a leading zero: position 3 gives "CRITERIO-03".
        const QString secao = nomeSecao(QStringLiteral("%1").arg(p.campo, 2, 10, QLatin1Char('0')));
        QString valor = texto.trimmed();
        if (p.caixa == CaixaPesquisa::Maiusculas)
            valor = valor.toUpper();
        else if (p.caixa == CaixaPesquisa::Minusculas)
            valor = valor.toLower();
        // The wildcards go in after the change of case: "abc" in upper case becomes "%ABC%" for
        // "Contendo", "ABC%" for "Iniciado" and "%ABC" for "Finalizado".
        const QString op = p.operador.isEmpty() ? OperadoresPesquisaTitulo(p.campo).first() : p.operador;
        if (op == QLatin1String("Contendo"))
            valor = QLatin1Char('%') + valor + QLatin1Char('%');
        else if (op == QLatin1String("Iniciado"))
            valor += QLatin1Char('%');
        else if (op == QLatin1String("Finalizado"))
            valor = QLatin1Char('%') + valor;
        // Only text fields may keep wildcards. On a number or date they reach the conversion and
        // raise its error.
        const bool like = valor.contains(QLatin1Char('%')) && op != QLatin1String("=") && campo.tipo == db::FieldType::String;
        const QVariant convertido = like ? QVariant(valor) : converte(valor, campo.tipo);
        ligar << secao;
        AplicaOperadorPesquisa(linhas, secao, op);
        // Replaces the Null set earlier or, for position 1, the key.
        v.set(QString::fromLatin1(campo.parametro), convertido, campo.tipo);
    }
    AlternaTrechosSQL(linhas, ligar, true);
    return v;
}

} // namespace trelm::payables
