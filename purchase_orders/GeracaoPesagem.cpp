/*
 * Fills a slaughter batch with randomly drawn carcass weighings and can take the last run back. A
 * run first copies the batch's rows and its start date, then inserts or overwrites one row per
 * head, and finally regrades the lightest rows; all of it shares one transaction. The copy becomes
 * the object's undo state only after the commit, and desfaz replays it in a second transaction.
 * The random generator belongs to the caller, so a given seed and the same inputs repeat the same
 * weights.
 */
#include "purchase_orders/GeracaoPesagem.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/TransactionScope.h"

#include <chrono>
#include <cmath>

namespace trelm::purchase_orders {

namespace {

// Every row a run writes starts with this grade, and the grade pass leaves it out of the grades it
// hands out.
constexpr int kQualidadePadrao = 24;
constexpr int kTipificacaoPadrao = 54;

// The columns of a weighing row that a run writes, restored by an undo.
const char* const kColunas[] = {"ID_CLASSIFICACAO_PESAGEM", "CARCACA1", "CARCACA2", "PESO1", "PESO2",
                                "ID_QUALIDADE_CARCACA", "ID_TIPIFICACAO_GADO", "ID_ESPECIE_GADO", "MODIFICADO"};
// Derived from the array, so a new column is picked up by the copy and the undo. The order
// matters, though: executa reads positions 1 and 2 as the carcass numbers, and desfaz binds
// positions 3 and 4 as decimals.
constexpr int kNumColunas = sizeof(kColunas) / sizeof(kColunas[0]);

db::Result roda(const QString& sql, const db::Params& p = {})
{
    return Database1().execute(sql, p, QStringLiteral("TF_GeraPesagemCarcaca"));
}

// A fresh parameter set holding just the batch, which callers may extend, as executa does with
// DATA_INICIO.
db::Params loteParam(qlonglong lote)
{
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
    return p;
}

struct Pesos {
    double peso1 = 0, peso2 = 0;
};

// The two half weights of one head: the first between the minimum and the minimum plus
// (trunc(3 × maximum) − 1) / 10, the second the unrounded first plus less than 1 % of it.
Pesos PesosAleatorios(double minimo, double maximo, GeradorAleatorio& g)
{
    // With a minimum of 200 and a maximum of 300 the draw runs from 0 to 899, so the weight lies
    // between 200 and 289.9. A draw of 373 gives 237.3, stored as 237.5. The range is cast to an
    // unsigned number, so the weights must not be negative.
    double calculado = g.sorteia(static_cast<std::uint32_t>(std::trunc(maximo * 3))) / 10.0 + minimo;
    Pesos r;
    r.peso1 = ArredondaMeioQuilo(calculado);
    // Continues from the unrounded weight: for 237.3 the draw runs from 0 to 236, adding at most
    // 2.36 kg. A draw of 120 gives 238.5. Since nothing is subtracted, the second half is never
    // lighter than the first.
    calculado = g.sorteia(static_cast<std::uint32_t>(std::trunc(calculado))) / 100.0 + calculado;
    r.peso2 = ArredondaMeioQuilo(calculado);
    return r;
}

// The first active class of the species (any company) covering the carcass total; 0 for none.
QVariant Classe(int especie, double total)
{
    // BETWEEN includes both limits, so a total that falls on the border of two classes goes to the
    // one with the lower id.
    db::Params p;
    p.set(QStringLiteral("ESPECIE"), especie, db::FieldType::Integer);
    p.set(QStringLiteral("PESO"), total, db::FieldType::Float);
    const db::Result r = roda(QStringLiteral("SELECT ID_CLASSIFICACAO_PESAGEM FROM TRELM_PEC.CLASSIFICACAO_PESAGEM"
                                                " WHERE ID_ESPECIE_GADO = :ESPECIE AND ATIVO = 1"
                                                " AND :PESO BETWEEN PESO_INICIAL AND PESO_FINAL"
                                                " ORDER BY ID_CLASSIFICACAO_PESAGEM"),
                                 p);
    return r.rowCount() ? r.value(0, 0) : QVariant(qlonglong(0));
}

} // namespace

GeradorAleatorio GeradorAleatorio::doRelogio()
{
    // The cast below keeps the low 32 bits of the tick count, the part that changes fastest.
    const auto tique = std::chrono::steady_clock::now().time_since_epoch().count();
    return GeradorAleatorio(static_cast<std::uint32_t>(tique));
}

std::uint32_t GeradorAleatorio::sorteia(std::uint32_t n)
{
    // The seed moves before it is used, and unsigned overflow supplies the modulo. From seed 0
    // with n = 100, the first call sets the seed to 1 and returns 0; the second sets it to
    // 134775814 and returns 3.
    semente_ = semente_ * 134775813u + 1u;
    // The product needs 64 bits; in 32 bits the high half, which is the result, would be lost.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(semente_) * n) >> 32);
}

double ArredondaMeioQuilo(double peso)
{
    const double inteiro = std::trunc(peso);
    const double fracao = peso - inteiro;
    // Whole weights leave here, because the last line would otherwise add half a kilogram to them.
    // So 100 stays 100, 100.2 becomes 100.5, 100.5 stays, and 100.51 becomes 101.
    if (fracao == 0)
        return peso;
    // Compared as a currency value: four decimal places.
    const long long decimos = std::llround(fracao * 10000);
    // Rounding to four places first keeps a fraction such as 0.5000000001, left by binary
    // arithmetic, at the half instead of pushing it to the next kilogram.
    return decimos > 5000 ? inteiro + 1 : inteiro + 0.5;
}

SituacaoPesagens LeSituacaoPesagens(qlonglong lote)
{
    // An aggregate without GROUP BY returns exactly one row even for an empty batch, so the values
    // are read without a row check; NVL makes the two maxima 0 there.
    const db::Result r = roda(QStringLiteral("SELECT COUNT(*), NVL(MAX(CARCACA1), 0), NVL(MAX(CARCACA2), 0)"
                                                " FROM TRELM_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"),
                                 loteParam(lote));
    SituacaoPesagens s;
    s.linhas = r.value(0, 0).toInt();
    s.maiorCarcaca = std::max(r.value(0, 1).toLongLong(), r.value(0, 2).toLongLong());
    return s;
}

// Reaching the expected count is still allowed: with 100 expected and 60 existing, appending 40
// fits and appending 41 does not.
bool CabecasExcedem(ModoGeracao modo, int cabecas, int existentes, int prevista)
{
    switch (modo) {
    case ModoGeracao::Novo:
        return cabecas > prevista;
    case ModoGeracao::Acrescenta:
        return cabecas + existentes > prevista;
    case ModoGeracao::Sobrepoe:
        return cabecas + (cabecas - existentes) > prevista;
    }
    // A value outside the enumeration is treated as exceeding.
    return true;
}

// The id is selected first, so the column at position c of kColunas sits at c + 1 in the result.
// The ordering by id is relied on by the overwrite pass, which pairs head i with row i and numbers
// from the first row.
std::vector<GeracaoPesagens::Linha> GeracaoPesagens::linhasDoLote() const
{
    QString colunas;
    for (const char* c : kColunas)
        colunas += QStringLiteral(", ") + QLatin1String(c);
    const db::Result r = roda(QStringLiteral("SELECT ID_CARCACA_PESAGEM") + colunas +
                                     QStringLiteral(" FROM TRELM_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"
                                                    " ORDER BY ID_CARCACA_PESAGEM"),
                                 loteParam(lote_));
    std::vector<Linha> linhas;
    linhas.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i) {
        Linha l;
        l.id = r.value(i, 0).toLongLong();
        for (int c = 0; c < kNumColunas; ++c)
            l.valores.push_back(r.value(i, c + 1));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// Expects the caller to have checked the head count, as CabecasExcedem isn't called here. An
// exception at any step leaves before the commit and before the undo state is touched, so an
// earlier run can still be undone.
void GeracaoPesagens::executa(ModoGeracao modo, const ParametrosGeracao& p, GeradorAleatorio& gerador)
{
    const int cabecas = static_cast<int>(std::trunc(p.cabecas));
    // The band is 20 % either side: an average of 250 gives 200 to 300.
    const double percentual = p.media * 20 / 100;
    const double minimo = p.media - percentual;
    const double maximo = p.media + percentual;

    db::TransactionScope tx(Database1());
    Desfazer desfazer;
    // Has to come before the first write, since these values are what an undo puts back.
    desfazer.anteriores = linhasDoLote();
    const db::Result lote = roda(
        QStringLiteral("SELECT DATA_INICIO FROM TRELM_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"), loteParam(lote_));
    desfazer.dataInicio = lote.rowCount() ? lote.value(0, 0) : QVariant();
    // A start date already present is kept. The null stays in the undo record, and desfaz uses it
    // to know that this run filled the date.
    if (desfazer.dataInicio.isNull()) {
        db::Params d = loteParam(lote_);
        d.set(QStringLiteral("DATA_INICIO"), p.dataAbate, db::FieldType::DateTime);
        roda(QStringLiteral("UPDATE TRELM_PEC.LOTE_ABATE SET DATA_INICIO = :DATA_INICIO WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"), d);
    }

    // Holds the last number used, so a new run starts with the pair 1 and 2.
    qlonglong numero = 0;
    // Continues after the highest number in the batch: with 40 as the highest, the next head gets
    // 41 and 42.
    if (modo == ModoGeracao::Acrescenta)
        numero = LeSituacaoPesagens(lote_).maiorCarcaca;
    else if (modo == ModoGeracao::Sobrepoe && !desfazer.anteriores.empty()) {
        const auto& primeira = desfazer.anteriores.front().valores;
        // Steps back one pair so that the first overwritten row keeps its numbers: 7 and 8 give 6,
        // and the loop writes 7 and 8 again.
        numero = std::max(primeira[1].toLongLong(), primeira[2].toLongLong()) - 2;
    }

    // The overwrite pass updates the batch's rows in identifier order; heads beyond its rows are
    // not written.
    const int total = modo == ModoGeracao::Sobrepoe ? std::min<int>(cabecas, int(desfazer.anteriores.size())) : cabecas;
    for (int i = 0; i < total; ++i) {
        // A single new head gets the typed average on both halves, neither rounded nor drawn; an
        // overwrite draws even for one head.
        const Pesos pesos = (modo != ModoGeracao::Sobrepoe && cabecas == 1) ? Pesos{p.media, p.media}
                                                                              : PesosAleatorios(minimo, maximo, gerador);
        db::Params r;
        // The class is looked up by the weight of both halves together, so it must follow the
        // draw.
        r.set(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"), Classe(p.especie, pesos.peso1 + pesos.peso2), db::FieldType::Integer);
        r.set(QStringLiteral("CARCACA1"), numero + 1, db::FieldType::Integer);
        r.set(QStringLiteral("CARCACA2"), numero + 2, db::FieldType::Integer);
        numero += 2;
        r.set(QStringLiteral("PESO1"), pesos.peso1, db::FieldType::Float);
        r.set(QStringLiteral("PESO2"), pesos.peso2, db::FieldType::Float);
        r.set(QStringLiteral("ID_QUALIDADE_CARCACA"), kQualidadePadrao, db::FieldType::Integer);
        r.set(QStringLiteral("ID_TIPIFICACAO_GADO"), kTipificacaoPadrao, db::FieldType::Integer);
        r.set(QStringLiteral("ID_ESPECIE_GADO"), p.especie, db::FieldType::Integer);
        if (modo == ModoGeracao::Sobrepoe) {
            r.set(QStringLiteral("ID"), desfazer.anteriores[i].id, db::FieldType::Integer);
            roda(QStringLiteral("UPDATE TRELM_PEC.CARCACA_PESAGEM SET ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM,"
                                   " CARCACA1 = :CARCACA1, CARCACA2 = :CARCACA2, PESO1 = :PESO1, PESO2 = :PESO2,"
                                   " ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO,"
                                   " ID_ESPECIE_GADO = :ID_ESPECIE_GADO, MODIFICADO = 0 WHERE ID_CARCACA_PESAGEM = :ID"),
                    r);
        } else {
            // The id is taken from the sequence beforehand so that it can be remembered for the
            // undo.
            const auto id = static_cast<qlonglong>(ProximoSequencial("TRELM_PEC.SQ_CARCACA_PESAGEM"));
            r.set(QStringLiteral("ID"), id, db::FieldType::Integer);
            r.set(QStringLiteral("ID_LOTE_ABATE"), lote_, db::FieldType::Integer);
            roda(QStringLiteral("INSERT INTO TRELM_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_CLASSIFICACAO_PESAGEM,"
                                   " CARCACA1, CARCACA2, PESO1, PESO2, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO,"
                                   " ID_LOTE_ABATE, ID_ESPECIE_GADO, ORIGEM, MODIFICADO) VALUES (:ID,"
                                   " :ID_CLASSIFICACAO_PESAGEM, :CARCACA1, :CARCACA2, :PESO1, :PESO2, :ID_QUALIDADE_CARCACA,"
                                   " :ID_TIPIFICACAO_GADO, :ID_LOTE_ABATE, :ID_ESPECIE_GADO, 'M', 0)"),
                    r);
            desfazer.inseridas.push_back(id);
        }
    }

    // Grade pass: the lightest 30 % of the heads as typed, by the second half's weight, take the
    // other grades in turn (the last one again once they run out).
    const int graduadas = static_cast<int>(std::trunc(p.cabecas * 30 / 100));
    // Three heads give 0.9, cut to 0, and skip the pass; ten heads regrade three rows.
    if (graduadas > 0) {
        db::Params q;
        q.set(QStringLiteral("PADRAO"), kQualidadePadrao, db::FieldType::Integer);
        const db::Result graus = roda(QStringLiteral("SELECT ID_QUALIDADE_CARCACA FROM TRELM_PEC.QUALIDADE_CARCACA"
                                                        " WHERE ID_QUALIDADE_CARCACA <> :PADRAO ORDER BY ID_QUALIDADE_CARCACA"),
                                         q);
        // Ranks the whole batch, so after an append older rows may be regraded too. That is why
        // the undo copy holds every row, not just overwritten ones.
        const db::Result leves = roda(QStringLiteral("SELECT ID_CARCACA_PESAGEM FROM TRELM_PEC.CARCACA_PESAGEM"
                                                        " WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE ORDER BY PESO2, ID_CARCACA_PESAGEM"),
                                         loteParam(lote_));
        for (int i = 0; i < graduadas && i < leves.rowCount(); ++i) {
            // With three other grades and five rows, the rows get the first, second, third, third
            // and third. If no other grade exists, 0 is written.
            const QVariant grau = graus.rowCount() == 0 ? QVariant(qlonglong(0))
                                                         : graus.value(std::min(i, graus.rowCount() - 1), 0);
            db::Params u;
            u.set(QStringLiteral("QUALIDADE"), grau, db::FieldType::Integer);
            u.set(QStringLiteral("TIPIFICACAO"), kTipificacaoPadrao, db::FieldType::Integer);
            u.set(QStringLiteral("ID"), leves.value(i, 0), db::FieldType::Integer);
            roda(QStringLiteral("UPDATE TRELM_PEC.CARCACA_PESAGEM SET ID_QUALIDADE_CARCACA = :QUALIDADE,"
                                   " ID_TIPIFICACAO_GADO = :TIPIFICACAO WHERE ID_CARCACA_PESAGEM = :ID"),
                    u);
        }
    }
    tx.commit();
    // Replaces the previous record, so undo reaches back one run and no further.
    desfazer_ = std::move(desfazer);
    temDesfazer_ = true;
}

bool GeracaoPesagens::desfaz()
{
    if (!temDesfazer_)
        return false;
    db::TransactionScope tx(Database1());
    // Rows the run inserted are not in the copy, so they are deleted here and the loop further
    // down restores the rest.
    for (qlonglong id : desfazer_.inseridas) {
        db::Params p;
        p.set(QStringLiteral("ID"), id, db::FieldType::Integer);
        roda(QStringLiteral("DELETE FROM TRELM_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :ID"), p);
    }
    // Builds "COLUMN = :COLUMN" for each entry, so the parameters bound below must carry the
    // column names themselves.
    QString sets;
    for (const char* c : kColunas)
        sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1String(c) + QStringLiteral(" = :") +
                QLatin1String(c);
    const QString restaura =
        QStringLiteral("UPDATE TRELM_PEC.CARCACA_PESAGEM SET ") + sets + QStringLiteral(" WHERE ID_CARCACA_PESAGEM = :ID");
    for (const Linha& l : desfazer_.anteriores) {
        db::Params p;
        // Positions 3 and 4 are PESO1 and PESO2, the decimal columns; the rest are whole numbers.
        for (int c = 0; c < kNumColunas; ++c)
            p.set(QLatin1String(kColunas[c]), l.valores[c],
                  (c == 3 || c == 4) ? db::FieldType::Float : db::FieldType::Integer);
        p.set(QStringLiteral("ID"), l.id, db::FieldType::Integer);
        roda(restaura, p);
    }
    // A null here means the batch had no start date before the run. Otherwise the run didn't touch
    // the date and there is nothing to restore.
    if (desfazer_.dataInicio.isNull()) {
        roda(QStringLiteral("UPDATE TRELM_PEC.LOTE_ABATE SET DATA_INICIO = NULL WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"),
                loteParam(lote_));
    }
    tx.commit();
    // Cleared after the commit, so a failed undo can be tried again, while a second call after
    // success returns false.
    temDesfazer_ = false;
    desfazer_ = {};
    return true;
}

} // namespace trelm::purchase_orders
