/*
 * Turns the payment lines of a settlement into the data and wording printed on its financial
 * documents. The instalment readers run one main SELECT, map the common columns with
 * parcelaDaLinha, add what their own statement brings and ask the database for amounts in words
 * through extensoBanco. The receipt wording is a second step: PreparaRecibos or
 * PreparaRecibosAcertoReal has to run after the reading, since it uses the values already in the
 * vector, in the vector's order. The date texts need no database and answer an invalid date with
 * empty text. No state is kept between calls, so each read queries Database1() again.
 */
#include "invoicing/DocumentosFinanceiros.h"

#include "framework/trelm/U_TRELM.h"
#include "framework/utils/Utils.h"
#include "platform/db/Session.h"

#include <QLocale>

#include <cmath>

namespace trelm::invoicing {

namespace {

// Both day tables start at day 1, so a day sits at index day - 1 and each table needs its 31
// entries in order. The accented entries are the reason DiaExtenso decodes with fromUtf8.
const char* const kDiasPortugues[] = {
    "Um", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove", "Dez", "Onze", "Doze", "Treze",
    "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove", "Vinte", "Vinte e Um", "Vinte e Dois",
    "Vinte e Três", "Vinte e Quatro", "Vinte e Cinco", "Vinte e Seis", "Vinte e Sete", "Vinte e Oito", "Vinte e Nove",
    "Trinta", "Trinta e Um"};
const char* const kDiasEspanhol[] = {
    "Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete", "Ocho", "Nueve", "Diez", "Once", "Doce", "Trece",
    "Catorce", "Quince", "Dieciséis", "Diecisiete", "Dieciocho", "Diecinueve", "Veinte", "Veintiuno", "Veintidós",
    "Veintitrés", "Veinticuatro", "Veinticinco", "Veintiséis", "Veintisiete", "Veintiocho", "Veintinueve", "Treinta",
    "Treinta y uno"};
// January is at index 0. The Portuguese names are not held here; NomeMesDocumento takes them from
// utils::NomeMesExtenso.
const char* const kMesesEspanhol[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                      "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
// Plain ASCII, which is why DataMesAbreviado may read it with fromLatin1. An accented entry would
// need fromUtf8 there.
const char* const kMesesAbreviados[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                        "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

long long centavos(double v) { return std::llround(v * 100.0); }

// The name is given without the colon and must match the placeholder in the statement. One entry
// serves a placeholder that appears several times, as in titulosNota. Keys are bound as Float like
// the amounts.
db::Params porChave(const QString& nome, const QVariant& valor)
{
    db::Params p;
    p.set(nome, valor, db::FieldType::Float);
    return p;
}

// These three accept null values: a null variant becomes empty text, 0 or an invalid date, and the
// date functions in turn give empty text for an invalid date. The column name must match the alias
// in the SELECT.
QString texto(const db::Result& r, int linha, const char* coluna) { return r.value(linha, QString::fromUtf8(coluna)).toString(); }
double numero(const db::Result& r, int linha, const char* coluna) { return r.value(linha, QString::fromUtf8(coluna)).toDouble(); }
QDate data(const db::Result& r, int linha, const char* coluna) { return r.value(linha, QString::fromUtf8(coluna)).toDate(); }

// The columns every reading of instalments shares.
ParcelaDocumento parcelaDaLinha(const db::Result& r, int i)
{
    // Each instalment statement must return these ten column names, so a renamed alias there
    // breaks the mapping here. DATA is the due date, not the issue date. Fields not set here keep
    // their defaults until the calling reader fills them.
    ParcelaDocumento p;
    p.idAcertoFormaPagamento = r.value(i, QStringLiteral("ID_ACERTO_FORMA_PAGAMENTO"));
    p.sequencialTituloPagar = r.value(i, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    p.vencimento = data(r, i, "DATA");
    p.valor = numero(r, i, "VALOR");
    p.nome = texto(r, i, "NOME");
    p.rgInscricao = texto(r, i, "RG_INSCRICAO");
    p.uf = texto(r, i, "UF");
    p.cidade = texto(r, i, "CIDADE");
    p.endereco = texto(r, i, "ENDERECO");
    p.cpfCnpj = texto(r, i, "CPF_CNPJ");
    return p;
}

// Drops the decimals of a number that arrives as text: "1234.0" becomes "1234", and leading zeros
// go too. Text that is not a number, such as "12A", comes back unchanged.
QString numeroNota(const QString& nota)
{
    bool ok = false;
    const double n = nota.toDouble(&ok);
    return ok ? QString::number(static_cast<long long>(n)) : nota;
}

// The function name is chosen in the statement text because a bind can only carry a value. A null
// index becomes 1. The letter case is whatever the database returns, so callers apply toUpper or
// pass the text through CabecasPorExtenso.
QString extensoBanco(double valor, bool espanhol, const QVariant& indice)
{
    db::Params p;
    p.set(QStringLiteral("VALOR"), valor, db::FieldType::Float);
    p.set(QStringLiteral("INDICE"), indice.isNull() ? QVariant(1) : indice, db::FieldType::Float);
    const db::Result r = Database1().execute(espanhol ? QStringLiteral("SELECT TRELM.EXTENSO_ESPANHOL(:VALOR, :INDICE) FROM DUAL")
                                                      : QStringLiteral("SELECT TRELM.EXTENSO(:VALOR, :INDICE) FROM DUAL"),
                                             p);
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

// The head count of an invoice, or of every invoice of the settlement when it has no species lines.
double cabecas(const QVariant& sequencialNota, const QVariant& idAcerto)
{
    db::Session& s = Database1();
    // COUNT is read beside SUM to tell "no species lines" from "lines adding up to zero": two
    // lines of quantity 0 return 0 and do not trigger the settlement-wide sum. An aggregate
    // without GROUP BY yields one row even when nothing matches, so row 0 can be read without a
    // check.
    const db::Result itens = s.execute(QStringLiteral("SELECT COUNT(*), NVL(SUM(QUANTIDADE), 0) FROM TRELM_PEC.ITEM_ESPECIE_NOTA\n"
                                                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
                                       porChave(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencialNota));
    if (itens.value(0, 0).toInt() > 0)
        return itens.value(0, 1).toDouble();
    // The invoices are selected with IN rather than a join, so an invoice linked twice to the
    // settlement has its heads counted once.
    const db::Result todas = s.execute(
        QStringLiteral("SELECT NVL(SUM(I.QUANTIDADE), 0) FROM TRELM_PEC.ITEM_ESPECIE_NOTA I\n"
                       " WHERE I.SEQUENCIAL_NOTA_ENTRADA IN (SELECT ANF.SEQUENCIAL_NOTA_ENTRADA FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF\n"
                       "                                      WHERE ANF.ID_ACERTO = :ID_ACERTO)"),
        porChave(QStringLiteral("ID_ACERTO"), idAcerto));
    return todas.value(0, 0).toDouble();
}

// "number emitida em: dd/mm/yyyy" of every invoice of the settlement.
QString notasContrato(const QVariant& idAcerto)
{
    // DISTINCT lists an invoice once even if the settlement links it in several rows. The key is
    // selected although it is not printed, because a DISTINCT query may only order by selected
    // columns.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT DISTINCT NE.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA, NE.DATA_EMISSAO\n"
                       "  FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF\n"
                       "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA\n"
                       " WHERE ANF.ID_ACERTO = :ID_ACERTO\n"
                       " ORDER BY NE.SEQUENCIAL_NOTA_ENTRADA"),
        porChave(QStringLiteral("ID_ACERTO"), idAcerto));
    QStringList partes;
    for (int i = 0; i < r.rowCount(); ++i)
        partes << numeroNota(texto(r, i, "NOTA_ENTRADA")) + QStringLiteral(" emitida em: ") +
                      data(r, i, "DATA_EMISSAO").toString(QStringLiteral("dd/MM/yyyy"));
    return partes.join(QStringLiteral(", "));
}

// The payables of an invoice (its own and those of its settlement lines), by due date.
db::Result titulosNota(const QVariant& sequencialNota)
{
    // The two ways a payable can belong to the invoice are joined by OR in one query, so a payable
    // reached both ways appears once; a UNION ALL would print and add it twice. A null invoice key
    // matches nothing and gives an empty result. Payables without a currency symbol show "R$".
    return Database1().execute(
        QStringLiteral("SELECT TP.SEQUENCIAL_TITULO_PAGAR, TP.DATA_VENCIMENTO, TP.VALOR, NVL(I.CIFRA, 'R$') CIFRA\n"
                       "  FROM TRELM_FIN.TITULO_PAGAR TP\n"
                       "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = TP.CODIGO_INDICE\n"
                       " WHERE TP.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                       "    OR TP.SEQUENCIAL_TITULO_PAGAR IN (SELECT AFP.SEQUENCIAL_TITULO_PAGAR\n"
                       "                                        FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO AFP\n"
                       "                                       WHERE AFP.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
                       " ORDER BY TP.DATA_VENCIMENTO, TP.SEQUENCIAL_TITULO_PAGAR"),
        porChave(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencialNota));
}

// Joins the payables in the order they were read, for example "05/MAR/2026 - R$ 1.234,50 /
// 04/ABR/2026 - R$ 500,00". No payables gives empty text.
QString vencimentosContrato(const db::Result& titulos)
{
    QStringList partes;
    for (int i = 0; i < titulos.rowCount(); ++i)
        partes << DataMesAbreviado(data(titulos, i, "DATA_VENCIMENTO")) + QStringLiteral(" - ") + texto(titulos, i, "CIFRA") +
                      QStringLiteral(" ") + Dinheiro(numero(titulos, i, "VALOR"));
    return partes.join(QStringLiteral(" / "));
}

// Used for the rows of kColunasEmpresa and of LeReciboNpr, so both statements must keep the same
// aliases. The aliases do not mean what they say: FILIAL carries the street and number, ENDERECO
// the city and postal code, and the FAX column fills fone.
EmpresaDocumento empresaDe(const db::Result& r, int linha)
{
    EmpresaDocumento e;
    e.codigo = r.value(linha, QStringLiteral("CODIGO_EMPRESA"));
    e.razaoSocial = texto(r, linha, "RAZAO_SOCIAL");
    e.uf = texto(r, linha, "UF");
    e.filial = texto(r, linha, "FILIAL");
    e.endereco = texto(r, linha, "ENDERECO");
    e.cidade = texto(r, linha, "CIDADE");
    e.fone = texto(r, linha, "FAX");
    e.cgc = texto(r, linha, "CGC");
    e.inscricao = texto(r, linha, "INSCRICAO_ESTADUAL");
    return e;
}

// Tagged with %1.
const char* const kColunasEmpresa =
    "SELECT %1 E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.UF, E.ENDERECO || ', ' || E.NUMERO FILIAL,\n"
    "       E.CIDADE || '-' || E.CEP ENDERECO, E.CIDADE, E.FAX, E.CGC, E.INSCRICAO_ESTADUAL\n"
    "  FROM TRELM_FIS.EMPRESA E\n";

} // namespace

// --- texts ---------------------------------------------------------------------------------

QString DiaExtenso(int dia, bool espanhol)
{
    // The check must come before the table access, since day 0 would read index -1 and day 32
    // would read past the end.
    if (dia < 1 || dia > 31)
        return QString();
    return QString::fromUtf8(espanhol ? kDiasEspanhol[dia - 1] : kDiasPortugues[dia - 1]);
}

QString NomeMesDocumento(int mes, bool espanhol)
{
    if (mes < 1 || mes > 12)
        return QString();
    return espanhol ? QString::fromUtf8(kMesesEspanhol[mes - 1]) : utils::NomeMesExtenso(mes);
}

// The day is padded to two digits and the rest comes from MesAnoPorExtenso, so a change to the
// month and year wording shows up here and in VencimentoDocumento as well.
QString DataPorExtenso(const QDate& d, bool espanhol)
{
    if (!d.isValid())
        return QString();
    return QStringLiteral("%1 de ").arg(d.day(), 2, 10, QLatin1Char('0')) + MesAnoPorExtenso(d, espanhol);
}

QString MesAnoPorExtenso(const QDate& d, bool espanhol)
{
    if (!d.isValid())
        return QString();
    return NomeMesDocumento(d.month(), espanhol) + QStringLiteral(" de ") + QString::number(d.year());
}

// The month abbreviation is Portuguese whatever the document's language, as there is no language
// parameter. The validity check also protects the table, because an invalid date has month 0 and
// would index -1.
QString DataMesAbreviado(const QDate& d)
{
    if (!d.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(kMesesAbreviados[d.month() - 1]))
        .arg(d.year());
}

QString VencimentoDocumento(const QDate& vencimento, bool espanhol)
{
    // Without this return an invalid date would still print the fixed words " dia(s) do mes de "
    // with nothing around them.
    if (!vencimento.isValid())
        return QString();
    return DiaExtenso(vencimento.day(), espanhol) +
           (espanhol ? QStringLiteral(" dia(s) del mes de ") : QStringLiteral(" dia(s) do mes de ")) +
           MesAnoPorExtenso(vencimento, espanhol);
}

// Lower case comes first because remove() is case-sensitive. "QUARENTA E DOIS REAIS" becomes
// "quarenta e dois", and "UM REAL" becomes "um". Only the Portuguese currency words are removed,
// so the input has to be the Portuguese text. simplified() then closes the gaps left behind.
QString CabecasPorExtenso(const QString& extensoDoBanco)
{
    QString t = extensoDoBanco.toLower();
    t.remove(QStringLiteral("reais"));
    t.remove(QStringLiteral("real"));
    return t.simplified();
}

// The locale is fixed, so the printed amount does not depend on the settings of the machine.
QString Dinheiro(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

// A value of 0 gives "NFF" in either environment, and 1 gives "NFF" only when tipoAmbiente is 2.
// Any other utilizaNfe gives "NFe", even with tipoAmbiente 2.
QString EspecieDocumentoRecibo(int utilizaNfe, int tipoAmbiente)
{
    return utilizaNfe == 0 || (utilizaNfe == 1 && tipoAmbiente == 2) ? QStringLiteral("NFF") : QStringLiteral("NFe");
}

QString ReferenciaRecibo(int copia, int quantidade, double liquido, double valorNota, double acumulado,
                         const QString& especie, const QString& nota, const QDate& emissaoNota, bool paraguai)
{
    (void)valorNota; // a single instalment says "total" whether it matches the net or the invoice value
    // With net 1000.00 and instalments of 400.00 and 600.00, the running sums are 400.00 and
    // 1000.00, so the first receipt is Parcial and the second Saldo. A quantity of 1 or less stays
    // Total whatever the values.
    const long long vl = centavos(liquido), soma = centavos(acumulado);
    enum { Total, Parcial, Saldo } caso = Total;
    if (quantidade > 1) {
        // The copies test the sum differently and part ways only once it exceeds the net value:
        // with net 1000.00 and sum 1000.01, copy 1 says Saldo and copy 2 says Parcial. At or below
        // the net value both give the same case.
        if (copia == 1)
            caso = vl > soma ? Parcial : Saldo;
        else
            caso = vl != soma ? Parcial : Saldo;
    }
    const QString sufixo = nota + QStringLiteral(" de ") + emissaoNota.toString(QStringLiteral("dd/MM/yyyy"));
    // The Spanish texts ignore especie. They differ between copies and cases in accents and in the
    // number of trailing spaces, so merging them would change what is printed.
    if (paraguai) {
        switch (caso) {
        case Total:
            return (copia == 1 ? QStringLiteral("total liquido de la factura  ") : QString::fromUtf8("total líquido de la factura  ")) +
                   sufixo;
        case Parcial:
            return (copia == 1 ? QString::fromUtf8("parcial do total líquido de la factura   ")
                               : QString::fromUtf8("parcial do total líquido de la factura  ")) +
                   sufixo;
        case Saldo:
            return QString::fromUtf8("saldo do total líquido de la factura  ") + sufixo;
        }
    }
    const QString base = QString::fromUtf8("total líquido da ") + especie + QStringLiteral(" ") + sufixo;
    switch (caso) {
    case Total:
        return base;
    case Parcial:
        return QStringLiteral("parcial do ") + base;
    case Saldo:
        return QStringLiteral("saldo do ") + base;
    }
    return base;
}

// The order of the vector decides which instalment gets the "saldo" text, so it must not be sorted
// again between preparing and printing. quantidade is separate from the vector's size because the
// settlement may have more payment lines than were loaded: one loaded line out of two is still
// treated as part of two.
void PreparaRecibos(std::vector<ParcelaDocumento>& parcelas, int quantidade, const QString& especie, bool paraguai)
{
    double valor = 0;
    for (ParcelaDocumento& p : parcelas) {
        // The instalment is added before the texts are built, because ReferenciaRecibo expects a
        // sum that includes the current one. Adding it afterwards would leave the last instalment
        // as "parcial".
        valor += p.valor;
        p.referencia1 = ReferenciaRecibo(1, quantidade, p.valorLiquido, p.valorNota, valor, especie, p.notaEntrada,
                                         p.emissaoNota, paraguai);
        p.referencia2 = ReferenciaRecibo(2, quantidade, p.valorLiquido, p.valorNota, valor, especie, p.notaEntrada,
                                         p.emissaoNota, paraguai);
    }
}

// Both copies share one text and one test: any sum other than the net value says "parcial",
// including a sum above it. With net 1000.00 and two instalments of 500.00, the first is "parcial
// do total líquido do Acerto ..." and the second "saldo do ...". It reads valor, valorLiquido and
// vencimento, so the invoice fields may be empty.
void PreparaRecibosAcertoReal(std::vector<ParcelaDocumento>& parcelas, int quantidade, const QVariant& idAcerto)
{
    double valor = 0;
    for (ParcelaDocumento& p : parcelas) {
        valor += p.valor;
        const long long vl = centavos(p.valorLiquido), soma = centavos(valor);
        QString caso = QString::fromUtf8("total líquido do Acerto ");
        if (quantidade > 1)
            caso = (vl != soma ? QStringLiteral("parcial do ") : QStringLiteral("saldo do ")) + caso;
        p.referencia1 = p.referencia2 = caso + idAcerto.toString() + QStringLiteral(" de ") +
                                        p.vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    }
}

// --- reading -------------------------------------------------------------------------------

bool EmpresaDoParaguai()
{
    // No configuration row, or a null country, counts as not Paraguay.
    const db::Result r = Database1().execute(QStringLiteral("SELECT CODIGO_PAIS_EMPRESA FROM TRELM.CONFIG_TRELM"));
    return r.rowCount() && r.value(0, 0).toInt() == kPaisParaguai;
}

// The tag replaces %1 in the statement text before the WHERE clause is added; it is not a bind, so
// it has to be valid SQL at that place, such as a comment. An unknown company gives an
// EmpresaDocumento with empty fields, not an error.
EmpresaDocumento LeEmpresaDocumento(const QVariant& empresa, bool paraguai, const QString& tag)
{
    const QString colunas = QString::fromUtf8(kColunasEmpresa).arg(tag);
    db::Session& s = Database1();
    const db::Params p = porChave(QStringLiteral("CODIGO_EMPRESA"), empresa);
    if (paraguai) {
        // A company listed among its own branches is its head only when no other company is.
        const db::Result matriz = s.execute(
            colunas +
                QStringLiteral(" WHERE E.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F\n"
                               "                             WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)\n"
                               " ORDER BY CASE WHEN E.CODIGO_EMPRESA = :CODIGO_EMPRESA THEN 1 ELSE 0 END, E.CODIGO_EMPRESA"),
            p);
        // A company that is nobody's branch falls through to the query below and is returned
        // itself, so Paraguay without a registered head still gets company data.
        if (matriz.rowCount())
            return empresaDe(matriz, 0);
    }
    const db::Result r = s.execute(colunas + QStringLiteral(" WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"), p);
    return r.rowCount() ? empresaDe(r, 0) : EmpresaDocumento{};
}

// The inner joins leave out payment lines without a payable or an invoice, while the LEFT JOINs
// keep a line whose supplier, property or city is missing. The link to the settlement's invoices
// is tested with EXISTS so that it cannot repeat an instalment. espanhol does two things: it
// returns CPF_CNPJ as stored, and it asks for the Spanish amount in words.
std::vector<ParcelaDocumento> LeParcelasAcerto(const QVariant& idAcerto, bool espanhol)
{
    const db::Result r = Database1().execute(
        QStringLiteral(
            "SELECT /*PRG# 3416*/ AFP.ID_ACERTO_FORMA_PAGAMENTO, AFP.ID_ACERTO, AFP.DATA, AFP.VALOR, AFP.SEQUENCIAL_TITULO_PAGAR,\n"
            "       E.NOME, PR.INSCRICAO_PRODUTOR RG_INSCRICAO, CID.UF, CID.DESCRICAO CIDADE, PR.DESCRICAO ENDERECO,\n"
            "       CASE WHEN :PARAGUAI = 1 THEN E.CPF_CNPJ\n"
            "            ELSE NVL(PR.CNPJ_PROPRIEDADE, TRELM.FORMATA_CNPJ(E.CPF_CNPJ)) END CPF_CNPJ,\n"
            "       NE.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA, TP.DATA_EMISSAO, NE.TOTAL_PRODUTOS \"VALOR NOTA ENTRADA\",\n"
            "       NE.DATA_EMISSAO \"EMISSAO NOTA ENTRADA\", A.VALOR_LIQUIDO, NVL(NE.CODIGO_INDICE, 1) CODIGO_INDICE,\n"
            "       NVL(I.CIFRA, 'R$') SIFRAO, PAR.OBSERVACAO_NPR\n"
            "  FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO AFP\n"
            "  JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AFP.ID_ACERTO\n"
            "  JOIN TRELM_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = AFP.SEQUENCIAL_TITULO_PAGAR\n"
            "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = AFP.SEQUENCIAL_NOTA_ENTRADA\n"
            "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
            "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
            "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL\n"
            "  LEFT JOIN TRELM_FIN.CEP CEP ON CEP.CEP = PR.CEP\n"
            "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE\n"
            "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = NE.CODIGO_INDICE\n"
            "  LEFT JOIN TRELM_PEC.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
            " WHERE AFP.ID_ACERTO = :ID_ACERTO\n"
            "   AND AFP.SITUACAO_PAGAMENTO = 'C'\n"
            "   AND EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF\n"
            "                WHERE ANF.ID_ACERTO = AFP.ID_ACERTO AND ANF.SEQUENCIAL_NOTA_ENTRADA = AFP.SEQUENCIAL_NOTA_ENTRADA)\n"
            " ORDER BY AFP.ID_ACERTO_FORMA_PAGAMENTO DESC"),
        db::Params()
            .set(QStringLiteral("ID_ACERTO"), idAcerto, db::FieldType::Float)
            .set(QStringLiteral("PARAGUAI"), espanhol ? 1 : 0, db::FieldType::Integer));
    std::vector<ParcelaDocumento> parcelas;
    // The invoice list is the same for the whole settlement, so it is read once before the loop
    // and skipped when there are no instalments. The head count, the amounts in words and the due
    // dates are queried again for each row.
    const QString contrato = r.rowCount() ? notasContrato(idAcerto) : QString();
    for (int i = 0; i < r.rowCount(); ++i) {
        ParcelaDocumento p = parcelaDaLinha(r, i);
        p.sifrao = texto(r, i, "SIFRAO");
        const QVariant nota = r.value(i, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
        p.notaEntrada = numeroNota(texto(r, i, "NOTA_ENTRADA"));
        p.emissao = data(r, i, "DATA_EMISSAO");
        p.valorNota = numero(r, i, "VALOR NOTA ENTRADA");
        p.emissaoNota = data(r, i, "EMISSAO NOTA ENTRADA");
        p.valorLiquido = numero(r, i, "VALOR_LIQUIDO");
        p.observacaoNpr = texto(r, i, "OBSERVACAO_NPR");
        p.cabecas = cabecas(nota, idAcerto);
        // The head count goes through the function meant for amounts, always in Portuguese and
        // with index 1, because CabecasPorExtenso can only strip "real" and "reais".
        p.cabecasExtenso = CabecasPorExtenso(extensoBanco(p.cabecas, false, 1));
        p.valorExtenso = extensoBanco(p.valor, false, 1).toUpper();
        // Written with the invoice's own currency index, unlike valorExtenso, which stays at index
        // 1. Without espanhol the field remains empty.
        if (espanhol)
            p.valorTotalExtenso = extensoBanco(p.valor, true, r.value(i, QStringLiteral("CODIGO_INDICE"))).toUpper();
        p.notaEntradaContrato = contrato;
        p.vencimentoContrato = vencimentosContrato(titulosNota(nota));
        parcelas.push_back(std::move(p));
    }
    return parcelas;
}

// No invoice is joined here, so valorNota and emissaoNota keep their defaults and the receipts are
// worded by PreparaRecibosAcertoReal. The name comes from the owner on the purchase order. The
// heads are the carcass weighings of the order's lots, counted in a subquery so that they do not
// multiply the instalments.
std::vector<ParcelaDocumento> LeParcelasAcertoReal(const QVariant& idAcerto)
{
    const db::Result r = Database1().execute(
        QStringLiteral(
            "SELECT /*PRG# 3424*/ A.ID_ORDEM_COMPRA_GADO, AFP.ID_ACERTO_FORMA_PAGAMENTO, AFP.ID_ACERTO, AFP.DATA, AFP.VALOR,\n"
            "       AFP.SEQUENCIAL_TITULO_PAGAR, E.NOME, E.RG_INSCRICAO, E.UF, E.CIDADE,\n"
            "       E.ENDERECO || ', ' || E.NUMERO ENDERECO, E.CPF_CNPJ, A.SEQUENCIAL_NOTA_ENTRADA, A.VALOR_LIQUIDO,\n"
            "       (SELECT COUNT(*) FROM TRELM_PEC.LOTE_ABATE LA\n"
            "          JOIN TRELM_PEC.CARCACA_PESAGEM CP ON CP.ID_LOTE_ABATE = LA.ID_LOTE_ABATE\n"
            "         WHERE LA.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO) CABECAS\n"
            "  FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO AFP\n"
            "  JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AFP.ID_ACERTO\n"
            "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
            "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = OC.ID_ENTIDADE_PROPRIETARIO\n"
            " WHERE AFP.ID_ACERTO = :ID_ACERTO\n"
            "   AND AFP.SITUACAO_PAGAMENTO = 'R'\n"
            " ORDER BY AFP.ID_ACERTO_FORMA_PAGAMENTO"),
        porChave(QStringLiteral("ID_ACERTO"), idAcerto));
    std::vector<ParcelaDocumento> parcelas;
    // Taken once before the loop, so the documents of one reading carry the same issue date even
    // if it runs past midnight.
    const QDate hoje = DataServidor().date();
    for (int i = 0; i < r.rowCount(); ++i) {
        ParcelaDocumento p = parcelaDaLinha(r, i);
        p.emissao = hoje;
        // This is the invoice key stored on the settlement, not an invoice number, so it does not
        // go through numeroNota.
        p.notaEntrada = texto(r, i, "SEQUENCIAL_NOTA_ENTRADA");
        p.valorLiquido = numero(r, i, "VALOR_LIQUIDO");
        p.cabecas = numero(r, i, "CABECAS");
        p.valorExtenso = extensoBanco(p.valor, false, 1).toUpper();
        parcelas.push_back(std::move(p));
    }
    return parcelas;
}

// The join with the invoices repeats instalments on purpose: 2 instalments and 3 invoices give 6
// entries, each with the instalment's full value, so adding up valor over the result counts it
// three times. NVL on TIPO_NOTA keeps invoices without a type, since NULL <> 'C' is not true in
// SQL. valorLiquido is not filled and stays 0.
std::vector<ParcelaDocumento> LeParcelasRecalculo(const QVariant& idAcerto)
{
    const db::Result r = Database1().execute(
        QStringLiteral(
            "SELECT AFP.ID_ACERTO_FORMA_PAGAMENTO, AFP.ID_ACERTO, AFP.DATA, AFP.VALOR, AFP.SEQUENCIAL_TITULO_PAGAR,\n"
            "       E.NOME, E.CIDADE, E.ENDERECO || ', ' || E.NUMERO ENDERECO, PR.INSCRICAO_PRODUTOR RG_INSCRICAO, CID.UF,\n"
            "       NVL(PR.CNPJ_PROPRIEDADE, E.CPF_CNPJ) CPF_CNPJ, NE.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA,\n"
            "       NE.VALOR_TOTAL, NE.DATA_EMISSAO,\n"
            "       (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM TRELM_PEC.ITEM_ESPECIE_NOTA I\n"
            "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA) CABECAS\n"
            "  FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO AFP\n"
            "  JOIN TRELM_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = AFP.ID_ACERTO AND NVL(ANF.TIPO_NOTA, ' ') <> 'C'\n"
            "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA\n"
            "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
            "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
            "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL\n"
            "  LEFT JOIN TRELM_FIN.CEP CEP ON CEP.CEP = PR.CEP\n"
            "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE\n"
            " WHERE AFP.ID_ACERTO = :ID_ACERTO\n"
            "   AND AFP.SITUACAO_PAGAMENTO = 'R'\n"
            " ORDER BY AFP.ID_ACERTO_FORMA_PAGAMENTO DESC, NE.SEQUENCIAL_NOTA_ENTRADA"),
        porChave(QStringLiteral("ID_ACERTO"), idAcerto));
    std::vector<ParcelaDocumento> parcelas;
    const QDate hoje = DataServidor().date();
    for (int i = 0; i < r.rowCount(); ++i) {
        ParcelaDocumento p = parcelaDaLinha(r, i);
        p.notaEntrada = numeroNota(texto(r, i, "NOTA_ENTRADA"));
        p.valorNota = numero(r, i, "VALOR_TOTAL");
        p.emissaoNota = data(r, i, "DATA_EMISSAO");
        // Counts this invoice's species lines only. Unlike cabecas(), it has no settlement-wide
        // fallback, so an invoice without lines gives 0.
        p.cabecas = numero(r, i, "CABECAS");
        p.emissao = hoje;
        p.valorExtenso = extensoBanco(p.valor, false, 1).toUpper();
        parcelas.push_back(std::move(p));
    }
    return parcelas;
}

// The company columns carry the aliases empresaDe reads. The supplier, bank and parameters are
// LEFT JOINs, so a payable is still found when they are missing.
ReciboNpr LeReciboNpr(const QVariant& sequencialTituloPagar)
{
    const db::Result r = Database1().execute(
        QStringLiteral(
            "SELECT /*PRG #8387*/ EMP.CODIGO_EMPRESA, EMP.RAZAO_SOCIAL, EMP.UF, EMP.ENDERECO || ', ' || EMP.NUMERO FILIAL,\n"
            "       EMP.CIDADE || '-' || EMP.CEP ENDERECO, EMP.CIDADE, EMP.FAX, EMP.CGC, EMP.INSCRICAO_ESTADUAL,\n"
            "       TP.DATA_EMISSAO, TP.DATA_VENCIMENTO, TP.VALOR, NVL(TP.CODIGO_INDICE, 1) CODIGO_INDICE,\n"
            "       TP.SEQUENCIAL_NOTA_ENTRADA, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, TRELM.FORMATA_CNPJ(F.CGC) CPF_CNPJ,\n"
            "       E.RG_INSCRICAO, B.NOME DESCRICAO_BANCO, F.CODIGO_AGENCIA, F.CONTA_CORRENTE_FORNECEDOR, PAR.OBSERVACAO_NPR\n"
            "  FROM TRELM_FIN.TITULO_PAGAR TP\n"
            "  JOIN TRELM_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = TP.CODIGO_EMPRESA\n"
            "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = TP.CODIGO_FORNECEDOR\n"
            "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
            "  LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = F.CODIGO_BANCO\n"
            "  LEFT JOIN TRELM_PEC.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = TP.CODIGO_EMPRESA\n"
            " WHERE TP.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
        porChave(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), sequencialTituloPagar));
    ReciboNpr n;
    // An unknown payable returns the default note, with a null company code and zero amounts;
    // callers can recognise it by that.
    if (!r.rowCount())
        return n;
    n.empresa = empresaDe(r, 0);
    n.emissao = data(r, 0, "DATA_EMISSAO");
    n.vencimento = data(r, 0, "DATA_VENCIMENTO");
    n.valor = numero(r, 0, "VALOR");
    const QVariant indice = r.value(0, QStringLiteral("CODIGO_INDICE"));
    n.valorExtenso = extensoBanco(n.valor, false, indice).toUpper();
    n.fornecedor = texto(r, 0, "RAZAO_SOCIAL_FORNECEDOR");
    n.cpfCnpj = texto(r, 0, "CPF_CNPJ");
    n.rgInscricao = texto(r, 0, "RG_INSCRICAO");
    // Blank text, including text made only of spaces, is replaced by a visible notice. Other text
    // is returned as stored, with its outer spaces.
    const auto informado = [](const QString& t) { return t.trimmed().isEmpty() ? QString::fromUtf8("NÃO INFORMADO") : t; };
    n.banco = informado(texto(r, 0, "DESCRICAO_BANCO"));
    n.agencia = informado(texto(r, 0, "CODIGO_AGENCIA"));
    n.conta = informado(texto(r, 0, "CONTA_CORRENTE_FORNECEDOR"));
    n.observacaoNpr = texto(r, 0, "OBSERVACAO_NPR");
    // The contract values cover the payables of the whole invoice, not just this one: payables of
    // 400.00 and 600.00 give valorVencimentos 1000.00 while valor stays at 400.00 or 600.00. A
    // payable without an invoice gets an empty list and a total of 0.
    const db::Result titulos = titulosNota(r.value(0, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    n.vencimentoContrato = vencimentosContrato(titulos);
    for (int i = 0; i < titulos.rowCount(); ++i)
        n.valorVencimentos += numero(titulos, i, "VALOR");
    n.valorContratoExtenso = extensoBanco(n.valorVencimentos, false, indice).toUpper();
    return n;
}

// Counts lines of any situation, while the readers filter on 'C' or 'R', so the result can be
// larger than the number of instalments they return. COUNT yields a row even for an unknown
// settlement, which then gives 0.
int ContaParcelas(const QVariant& idAcerto, const QString& tag)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT %1 COUNT(*) FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :ID_ACERTO").arg(tag),
        porChave(QStringLiteral("ID_ACERTO"), idAcerto));
    return r.value(0, 0).toInt();
}

// MAX reduces an order with several groups to one text, the last in sort order: "BOVINOS" and
// "SUINOS" give "SUINOS". An order without items still returns one row, with a null that becomes
// empty text.
QString GrupoEspecieOrdem(const QVariant& ordemCompra)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT MAX(G.DESCRICAO) FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO I\n"
                       "  JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
                       "  JOIN TRELM_PEC.GRUPO_ESPECIE G ON G.ID_GRUPO_ESPECIE = E.ID_GRUPO_ESPECIE\n"
                       " WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        porChave(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordemCompra));
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

// A missing configuration row and a null setting both give 0, so callers cannot tell them apart.
double EmitentePadrao(const QString& tag)
{
    const db::Result r = Database1().execute(QStringLiteral("SELECT %1 EMITENTE_DEFAULT FROM TRELM.CONFIG_TRELM").arg(tag));
    return r.rowCount() ? r.value(0, 0).toDouble() : 0;
}

// The relationship is tested with EXISTS so that an entity related several times is still one row.
// When it returns false, emitente is left as it was, so the caller must check the result before
// using it.
bool LeEmitente(const QVariant& codigoEntidade, EmitenteDocumento& emitente, const QString& tag)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT %1 E.NOME, E.CPF_CNPJ, E.ENDERECO || ', ' || E.NUMERO ENDERECO\n"
                       "  FROM TRELM_VEN.ENTIDADE E\n"
                       " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE\n"
                       "   AND EXISTS (SELECT 1 FROM TRELM_VEN.RELACIONAMENTO_ENTIDADE R\n"
                       "                 JOIN TRELM_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
                       "                WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 7)")
            .arg(tag),
        porChave(QStringLiteral("CODIGO_ENTIDADE"), codigoEntidade));
    if (!r.rowCount())
        return false;
    emitente.nome = texto(r, 0, "NOME");
    emitente.cpfCnpj = texto(r, 0, "CPF_CNPJ");
    emitente.endereco = texto(r, 0, "ENDERECO");
    return true;
}

// Gives other units access to extensoBanco, with the same rule that a null index counts as 1.
// toUpper works on Unicode text, so accented letters are raised too: "três" becomes "TRÊS".
QString ValorPorExtenso(double valor, bool espanhol, const QVariant& indice)
{
    return extensoBanco(valor, espanhol, indice).toUpper();
}

} // namespace trelm::invoicing
