/*
 * Computes the ICMS credited at origin on an incoming invoice and keeps its advance rows in step
 * with its settlements. The credit is built from the bottom up: producer invoices give a species
 * figure, species give a settlement figure, and settlements give the total stored on the invoice.
 * Saving a settlement and removing one use the same calculation and the same UPDATE, so the two
 * paths cannot drift apart. No state is kept between calls: the session passed in carries the
 * database work, and no function here commits.
 */
#include "payables/RegrasNotaEntradaAcerto.h"

#include "platform/db/Session.h"

#include <cmath>

namespace trelm::payables {

namespace {

// Binds every value as Float, which gives a null QVariant an explicit numeric type as well. It
// suits numeric keys and amounts; text such as UF or the producer invoice numbers must be set
// separately as String.
db::Params numeros(std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.set(QString::fromLatin1(nome), valor, db::FieldType::Float);
    return p;
}

// The 1e-9 nudge keeps binary noise from losing a cent: 0.29 * 100 is held as 28.999999999999996
// and would truncate to 0.28, but with the nudge it gives 0.29. Negative amounts are nudged the
// other way, so both signs truncate towards zero.
double trunca2(double v) { return std::trunc(v * 100 + (v >= 0 ? 1e-9 : -1e-9)) / 100; }
double arredonda2(double v) { return std::round(v * 100) / 100; }

} // namespace

double IcmsOrigemEspecie(const std::vector<IcmsNotaProdutor>& notas, bool regimeEspecial)
{
    double icms = 0;
    double comDesconto = 0;
    bool temDesconto = false;
    for (const IcmsNotaProdutor& n : notas) {
        // Truncation is per producer invoice, before summing. A base of 1234.56 at 7 % is 86.4192
        // and counts as 86.41; a 10 % discount then leaves 77.769, rounded to 77.77.
        const double daNota = trunca2(n.baseItens * n.aliquota / 100);
        icms += daNota;
        if (n.descontoPauta != 0)
            temDesconto = true;
        comDesconto += arredonda2(daNota - daNota * n.descontoPauta / 100);
    }
    // One discounted invoice is enough to switch the whole species to the discounted sum, in which
    // the invoices with discount 0 still count in full. A special regime ignores the discounts
    // altogether.
    return regimeEspecial || !temDesconto ? icms : comDesconto;
}

QStringList NumerosNotaProdutor(const QString& lista)
{
    QStringList r;
    // Blank entries are dropped both before and after trimming, so "12, ,15," gives 12 and 15.
    // Repeated numbers are kept and simply get a marker each.
    for (const QString& n : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            r << n.trimmed();
    return r;
}

QString MarcadoresNotasProdutor(const QString& lista, db::Params& p)
{
    QStringList marcadores;
    const QStringList numeros = NumerosNotaProdutor(lista);
    for (int i = 0; i < numeros.size(); ++i) {
        // The marker name comes from the position in the list, never from its text, so the list
        // reaches the SQL as bound values. String binding matches the TO_CHAR comparison in
        // IcmsOrigemAcerto.
        const QString nome = QStringLiteral("NFP%1").arg(i);
        p.set(nome, numeros[i], db::FieldType::String);
        marcadores << QLatin1Char(':') + nome;
    }
    return marcadores.join(QStringLiteral(", "));
}

namespace {
// Replaces the stored credit instead of adding to it, so repeating a save does not accumulate.
// Callers must pass the complete figure they want on the invoice.
void escreveIcmsOrigem(db::Session& s, const QVariant& notaEntrada, double total)
{
    s.execute(QStringLiteral("UPDATE TRELM_MAT.NOTA_ENTRADA SET ICMS_REC_ORIGEM = :ICMS_REC_ORIGEM\n"
                             " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
              numeros({{"ICMS_REC_ORIGEM", total}, {"SEQUENCIAL_NOTA_ENTRADA", notaEntrada}}));
}
} // namespace

double GravaIcmsOrigem(db::Session& s, const AcertoNota& a)
{
    const double total = IcmsOrigemAcerto(s, a);
    escreveIcmsOrigem(s, a.notaEntrada, total);
    return total;
}

// Leaves out the given settlement in the query itself, so the result is the same whether its row
// is still there or already deleted. `idExcluido` must not be null: in SQL a comparison with null
// matches no row, and the credit would be written as 0.
double RecalculaIcmsOrigemSemAcerto(db::Session& s, const QVariant& notaEntrada, const QVariant& idExcluido)
{
    // The entity is read by a scalar subquery instead of a join, so a settlement whose property
    // has no entity still comes back, with a null entity, and still counts.
    const db::Result restantes = s.execute(
        QStringLiteral("SELECT A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, A.ID_PROPRIEDADE_RURAL, A.NOTA_FISCAL_PRODUTOR,\n"
                       "       (SELECT E.CODIGO_ENTIDADE FROM TRELM_PEC.PROPRIEDADE_RURAL P, TRELM_VEN.ENTIDADE E\n"
                       "         WHERE P.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL AND E.ID_ENTIDADE = P.ID_ENTIDADE) ENTIDADE\n"
                       "  FROM TRELM_PEC.ACERTO A\n"
                       " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND A.ID_ACERTO <> :ID_ACERTO\n"
                       " ORDER BY A.ID_ACERTO"),
        numeros({{"SEQUENCIAL_NOTA_ENTRADA", notaEntrada}, {"ID_ACERTO", idExcluido}}));
    double total = 0;
    for (int i = 0; i < restantes.rowCount(); ++i) {
        // Fills what IcmsOrigemAcerto reads, plus the id. The amounts and the company keep their
        // defaults, so a new input to that calculation must be loaded here too or deletions would
        // compute a different credit from saves.
        AcertoNota a;
        a.idAcerto = restantes.value(i, 0);
        a.notaEntrada = notaEntrada;
        a.ordemCompra = restantes.value(i, 1);
        a.propriedade = restantes.value(i, 2);
        a.notasProdutor = restantes.value(i, 3).toString();
        a.entidade = restantes.value(i, 4);
        total += IcmsOrigemAcerto(s, a);
    }
    escreveIcmsOrigem(s, notaEntrada, total);
    return total;
}

double IcmsOrigemAcerto(db::Session& s, const AcertoNota& a)
{
    const db::Result uf = s.execute(QStringLiteral(
                                        "SELECT C.UF FROM TRELM_PEC.PROPRIEDADE_RURAL P, TRELM_FIN.CEP CE, TRELM_FIN.CIDADE C\n"
                                        " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL AND CE.CEP = P.CEP\n"
                                        "   AND C.ID_CIDADE = CE.CODIGO_CIDADE"),
                                    numeros({{"ID_PROPRIEDADE_RURAL", a.propriedade}}));
    const db::Result regime = s.execute(
        QStringLiteral("SELECT NVL(REGIME_ESPECIAL, 0) FROM TRELM_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"),
        numeros({{"CODIGO_ENTIDADE", a.entidade}}));
    // An entity that is not found counts as having no special regime, so the price list's
    // discounts apply.
    const bool especial = regime.rowCount() && regime.value(0, 0).toInt() != 0;
    // Each species of the invoice once: two lines of one species do not count its ICMS twice.
    const db::Result especies = s.execute(
        QStringLiteral("SELECT DISTINCT ID_ESPECIE_GADO FROM TRELM_PEC.ITEM_ESPECIE_NOTA\n"
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND ID_ESPECIE_GADO IS NOT NULL"),
        numeros({{"SEQUENCIAL_NOTA_ENTRADA", a.notaEntrada}}));
    // One row per producer invoice, with the bases of its items of this species summed. MAX merely
    // carries the rate and discount through the grouping. The price list is an inner join: a
    // species with no entry for the state returns no rows and adds nothing to the credit.
    QString sql = QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL_PRODUTOR, SUM(NVL(I.BASE_CALCULO_ICMS, 0)) BASE_ITENS, MAX(NVL(N.ALIQUOTA_ICMS, 0)) ALIQUOTA,\n"
        "       MAX(NVL(PA.DESCONTO_ICMS, 0)) DESCONTO_ICMS\n"
        "  FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N\n"
        "  JOIN TRELM_PEC.ITEM_NOTA_FISCAL_PRODUTOR I ON I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR\n"
        "  JOIN TRELM_PEC.PAUTA_COMPRA_GADO PA ON PA.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO AND PA.UF = :UF\n"
        " WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
        "   AND N.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
        "   AND I.ID_ESPECIE_GADO = :ID_ESPECIE_GADO");
    db::Params p = numeros({{"ID_ORDEM_COMPRA_GADO", a.ordemCompra}, {"ID_PROPRIEDADE_RURAL", a.propriedade}});
    // When the property's state cannot be found, UF is bound as null, PA.UF = NULL matches nothing
    // and the credit comes out as 0.
    p.set(QStringLiteral("UF"), uf.rowCount() ? uf.value(0, 0) : QVariant(), db::FieldType::String);
    const QString marcadores = MarcadoresNotasProdutor(a.notasProdutor, p);
    if (!marcadores.isEmpty())
        sql += QStringLiteral("\n   AND TO_CHAR(N.NUMERO_NOTA_FISCAL_PRODUTOR) IN (%1)").arg(marcadores);
    sql += QStringLiteral("\n GROUP BY N.ID_NOTA_FISCAL_PRODUTOR");
    double total = 0;
    for (int e = 0; e < especies.rowCount(); ++e) {
        // Only the species changes from one pass to the next; the order, property, state and
        // invoice numbers stay bound from before the loop. This relies on set replacing the value
        // held under the same name.
        p.set(QStringLiteral("ID_ESPECIE_GADO"), especies.value(e, 0), db::FieldType::Float);
        const db::Result r = s.execute(sql, p);
        std::vector<IcmsNotaProdutor> notas;
        for (int i = 0; i < r.rowCount(); ++i)
            notas.push_back({r.value(i, 1).toDouble(), r.value(i, 2).toDouble(), r.value(i, 3).toDouble()});
        total += IcmsOrigemEspecie(notas, especial);
    }
    return total;
}

// Inserts without looking for existing rows, so calling it twice for one settlement duplicates its
// advances.
void GravaAdiantamentosAcerto(db::Session& s, const AcertoNota& a)
{
    const db::Result par = s.execute(
        QStringLiteral("SELECT EMPENHO_ADIANTAMENTO, EMPENHO_FUNRURAL FROM TRELM_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        numeros({{"CODIGO_EMPRESA", a.empresa}}));
    const QString insere = QStringLiteral(
        "INSERT INTO TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA\n"
        "  (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR, ID_ACERTO)\n"
        "VALUES (TRELM_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPENHO, :VALOR, :ID_ACERTO)");
    const auto linha = [&](const QVariant& empenho, double valor) {
        s.execute(insere, numeros({{"SEQUENCIAL_NOTA_ENTRADA", a.notaEntrada}, {"CODIGO_EMPENHO", empenho},
                                   {"VALOR", valor}, {"ID_ACERTO", a.idAcerto}}));
    };
    if (a.valorAdiantamento > 0) {
        const db::Result ordem = s.execute(
            QStringLiteral("SELECT CODIGO_EMPENHO, VALOR FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO\n"
                           " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY ID_ADIANTAMENTO_COMPRA_GADO"),
            numeros({{"ID_ORDEM_COMPRA_GADO", a.ordemCompra}}));
        // When the order has advances of its own, their commitments and values are copied and
        // valorAdiantamento serves only as the switch. With 500 on the settlement and order rows
        // of 300 and 100, the rows written are 300 and 100; with no order rows, a single row of
        // 500 is written.
        if (ordem.rowCount() > 0)
            for (int i = 0; i < ordem.rowCount(); ++i)
                linha(ordem.value(i, 0), ordem.value(i, 1).toDouble());
        else
            linha(par.rowCount() ? par.value(0, 0) : QVariant(), a.valorAdiantamento);
    }
    if (a.valorFunrural > 0)
        linha(par.rowCount() ? par.value(0, 1) : QVariant(), a.valorFunrural);
}

void ExcluiAdiantamentosAcerto(db::Session& s, const QVariant& idAcerto, const QVariant& notaEntrada)
{
    // Deleting every advance row of the invoice would take those of its other settlements too.
    const db::Params p = numeros({{"ID_ACERTO", idAcerto}, {"SEQUENCIAL_NOTA_ENTRADA", notaEntrada}});
    // The settlement being deleted is left out of the count, so the answer does not depend on
    // whether its row still exists.
    const int outros = s.execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_PEC.ACERTO\n"
                                                " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                                "   AND ID_ACERTO <> :ID_ACERTO"),
                                 p)
                           .value(0, 0)
                           .toInt();
    // The last settlement clears by invoice alone, which also takes advance rows not marked with
    // any settlement. The IS NOT NULL test there lets both statements share the same two
    // parameters, and makes a null id delete nothing.
    if (outros > 0)
        s.execute(QStringLiteral("DELETE FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA\n"
                                 " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND ID_ACERTO = :ID_ACERTO"),
                  p);
    else
        s.execute(QStringLiteral("DELETE FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA\n"
                                 " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND :ID_ACERTO IS NOT NULL"),
                  p);
}

} // namespace trelm::payables
