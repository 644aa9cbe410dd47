/*
 * Translates emission modes between the forms the callers hold: a combo position and text become a
 * numeric code, a description becomes the manager's word, and a manager word becomes a combo
 * position again. Alongside sit the EPEC alert text and the billing-date refusal. The functions
 * keep no state, so each result depends on the arguments alone. The mode lists and the lookups
 * rest on the same positions: item 0 is normal and item 1 the first contingency, so reordering a
 * list means changing formaEmissaoNFe and itemDoModoManager too.
 */
#include "edoc/ModosEmissao.h"

namespace trelm::edoc {

TFormaEmissao formaEmissaoNFe(int item, const QString& texto)
{
    // A text that matches no branch keeps the defaults, code 1 and "Normal".
    TFormaEmissao f;
    if (item == 1) {
        f.codigo = 5;
        f.descricao = QStringLiteral("FS-DA");
    } else if (texto == QLatin1String("SVC-AN")) {
        f.codigo = 6;
        f.descricao = texto;
    } else if (texto == QLatin1String("SVC-RS")) {
        f.codigo = 7;
        f.descricao = texto;
    } else if (texto == QLatin1String("EPEC")) {
        f.codigo = 4;
        f.descricao = texto;
    }
    return f;
}

QString palavraModoNFe(const QString& descricao)
{
    if (descricao == QLatin1String("FS-DA"))
        return QStringLiteral("FSDA");
    if (descricao == QLatin1String("SVC-AN"))
        return QStringLiteral("SVCAN");
    if (descricao == QLatin1String("SVC-RS"))
        return QStringLiteral("SVCRS");
    return descricao;
}

int itemDoModoManager(const QString& palavra)
{
    const QString modo = palavra.trimmed().toUpper();
    if (modo == QLatin1String("NORMAL"))
        return 0;
    if (modo == QLatin1String("FSDA") || modo == QLatin1String("FS"))
        return 1;
    // Both words share item 2 because the NF-e list has a single SVC slot.
    if (modo == QLatin1String("SVCAN") || modo == QLatin1String("SVCRS"))
        return 2;
    if (modo == QLatin1String("EPEC"))
        return 3;
    return -1;
}

QStringList modosNFe(const QString& svc)
{
    return {QStringLiteral("Normal"), QStringLiteral("FS-DA"), svc, QStringLiteral("EPEC")};
}

QStringList modosCTe()
{
    return {QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-RS"), QStringLiteral("SVC-SP")};
}

QStringList modosMDFe() { return {QStringLiteral("Normal"), QStringLiteral("Contingência")}; }

int intervaloControleEpecMs(int minutos) { return minutos * 60000; }

QString textoAlertaEpec(int documentos)
{
    return QStringLiteral("Documentos em Contingência não Autorizados: %1 (Transmitir)").arg(documentos);
}

QString recusaDataFaturamento(const QVariant& situacao, const QDate& movimento, const QDate& faturamento)
{
    // Null, blank and "P" all count as a date not opened.
    const QString s = situacao.isNull() ? QString() : situacao.toString().trimmed();
    if (s.isEmpty() || s == QLatin1String("P"))
        return QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    if (s == QLatin1String("F"))
        return QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! ");
    const QString mov = movimento.toString(QStringLiteral("dd/MM/yyyy"));
    const QString fat = faturamento.toString(QStringLiteral("dd/MM/yyyy"));
    // Only equal days pass: one day earlier gives this refusal, one day later the next.
    if (movimento < faturamento)
        return QStringLiteral("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento "
                              "escolhida na tela principal! (Data Saída Nota: %1 Data de Faturamento: %2)")
            .arg(mov, fat);
    if (movimento > faturamento)
        return QStringLiteral("A Data Movimento %1 maior que a Data do Faturamento %2").arg(mov, fat);
    return QString();
}

} // namespace trelm::edoc
