/*
 * Rewrites the classification of a slaughter lot's weighings and closes the lot again, and
 * supplies the queries and checks that go with this. AplicaReclassificacao finds a weight class
 * for each line, updates the weighing and its slaughter registration, then runs the lot's closing
 * procedures, all in one transaction. EncerraLote closes a lot without changing lines.
 * LeDadosMortos gathers the counts that ChecaMortos compares, and ChecaMortos answers with the
 * first problem it finds.
 */
#include "purchase_orders/ReclassificacaoPesagens.h"

#include "framework/trelm/Database1.h"
#include "platform/db/TransactionScope.h"

#include <stdexcept>

namespace trelm::purchase_orders {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Runs a statement on the shared connection, so calls made while AplicaReclassificacao holds its
// transaction belong to that transaction.
db::Result roda(const QString& sql, const db::Params& p = {})
{
    return Database1().execute(sql, p, QStringLiteral("TF_ReclassificacaoPesagens"));
}

// The names match the placeholders of the two closing blocks. Each placeholder occurs several
// times there, but is given once here.
db::Params loteEmpresa(const QVariant& lote, const QVariant& empresa)
{
    db::Params p;
    p.set(QStringLiteral("p_id_lote_abate"), lote, db::FieldType::Float);
    p.set(QStringLiteral("p_codigo_empresa"), empresa, db::FieldType::Float);
    return p;
}

// One weight range of a species. Both limits belong to the range, and the class applies to the
// whole carcass, not to one half.
struct Classe {
    QVariant id;
    qlonglong especie = 0;
    double inicial = 0, final_ = 0;
};

// The weighing row and its slaughter registration, each written in replication mode; the mode
// is switched off again also when an update fails, and the error raised again.
const char* const kAtualizaCarcaca =
    "BEGIN\n"
    "  trelm.pkg_rpl.enable_replication_mode;\n"
    "  UPDATE TRELM_PEC.CARCACA_PESAGEM SET ID_CLASSIFICACAO_PESAGEM = :CLASSE, ID_QUALIDADE_CARCACA = :QUALIDADE_A,\n"
    "         ID_TIPIFICACAO_GADO = :TIPIFICACAO_A, ID_ESPECIE_GADO = :ESPECIE_A, ID_TIPIFICACAO_GADO_B = :TIPIFICACAO_B,\n"
    "         ID_QUALIDADE_CARCACA_B = :QUALIDADE_B, MODIFICADO = 1\n"
    "   WHERE ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM;\n"
    "  trelm.pkg_rpl.disable_replication_mode;\n"
    "  trelm.pkg_rpl.enable_replication_mode;\n"
    "  UPDATE TRELM_PEC.REGISTRO_ABATE SET ID_ESPECIE = :ESPECIE_A, ID_QUALIDADE = :QUALIDADE_A,\n"
    "         ID_TIPIFICACAO = :TIPIFICACAO_A, ID_QUALIDADE_B = :QUALIDADE_B, ID_TIPIFICACAO_B = :TIPIFICACAO_B\n"
    "   WHERE ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM;\n"
    "  trelm.pkg_rpl.disable_replication_mode;\n"
    "EXCEPTION WHEN OTHERS THEN\n"
    "  trelm.pkg_rpl.disable_replication_mode;\n"
    "  RAISE;\n"
    "END;";

// Formats a weight for messages with two decimals and a comma, so 312.5 becomes "312,50".
QString numero(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

// Lists the lot's weighings, one row per carcass, with the lot's totals repeated on each row. SEQ
// is the slaughter sequence or, where there is none, the row's position by id; the id also settles
// ties in the sorting. Missing half weights count as 0, so 150.2 and null total 150.2. If the
// company has no parameter row, the comparisons with its codes match nothing and the counts and
// weights of dead animals are 0.
QStringList SqlPesagensReclassificacao()
{
    return {
        "SELECT C.ID_CARCACA_PESAGEM,",
        "       NVL(R.SEQUENCIA_ABATE, ROW_NUMBER() OVER (ORDER BY C.ID_CARCACA_PESAGEM)) SEQ,",
        "       C.ID_ESPECIE_GADO ESPECIE_A, C.ID_TIPIFICACAO_GADO TIPIFICACAO_A, C.ID_QUALIDADE_CARCACA QUALIDADE_A,",
        "       C.PESO1 PESO_A, C.ID_TIPIFICACAO_GADO_B TIPIFICACAO_B, C.ID_QUALIDADE_CARCACA_B QUALIDADE_B, C.PESO2 PESO_B,",
        "       NVL(C.PESO1, 0) + NVL(C.PESO2, 0) PESO_TOTAL, C.ID_CLASSIFICACAO_PESAGEM CLASSIFICACAO,",
        "       C.ID_ESPECIE_GADO || '-' || E.DESCRICAO DESCRICAO_ESPECIE,",
        "       L.ID_LOTE_ABATE, O.CODIGO_EMPRESA, L.DATA_ENCERRAMENTO, L.ID_ORDEM_COMPRA_GADO,",
        "       (SELECT COUNT(*) FROM TRELM_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE) PESADAS,",
        "       (SELECT COUNT(*) FROM TRELM_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
        "           AND X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS) QUANTIDADE_MORTOS_VIAGEM,",
        "       (SELECT COUNT(*) FROM TRELM_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
        "           AND X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO) QUANTIDADE_MORTOS_SEQUESTRO,",
        "       (SELECT NVL(SUM(NVL(X.PESO1, 0) + NVL(X.PESO2, 0)), 0) FROM TRELM_PEC.CARCACA_PESAGEM X",
        "         WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS) PESO_MORTOS_VIAGEM,",
        "       (SELECT NVL(SUM(NVL(X.PESO1, 0) + NVL(X.PESO2, 0)), 0) FROM TRELM_PEC.CARCACA_PESAGEM X",
        "         WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO) PESO_MORTOS_SEQUESTRO,",
        "       (SELECT NVL(SUM(LC.QUANTIDADE_MORTO), 0) FROM TRELM_PEC.LOTE_ABATE_CURRAL LC",
        "         WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE) QUANTIDADE_MORTO",
        "  FROM TRELM_PEC.CARCACA_PESAGEM C",
        "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE",
        "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO",
        "  LEFT JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO",
        "  LEFT JOIN TRELM_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM",
        " WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE",
        " ORDER BY SEQ, C.ID_CARCACA_PESAGEM"};
}

QString SqlEspeciesAtivas()
{
    return QStringLiteral("SELECT ID_ESPECIE_GADO ID, DESCRICAO FROM TRELM_PEC.ESPECIE_GADO WHERE ATIVO = 1 ORDER BY ID_ESPECIE_GADO");
}

QString SqlTipificacoesAtivas()
{
    return QStringLiteral(
        "SELECT ID_TIPIFICACAO_GADO ID, DESCRICAO FROM TRELM_PEC.TIPIFICACAO_GADO WHERE ATIVO = 1 ORDER BY ID_TIPIFICACAO_GADO");
}

// Unlike species and typifications, qualities are listed without a filter on ATIVO.
QString SqlQualidades()
{
    return QStringLiteral("SELECT ID_QUALIDADE_CARCACA ID, DESCRICAO FROM TRELM_PEC.QUALIDADE_CARCACA ORDER BY ID_QUALIDADE_CARCACA");
}

// AplicaReclassificacao reads the result by position (0, 2, 3 and 4), so moving a column here
// means changing it there too. The sorting by id also matters, as it decides which class wins when
// ranges meet or overlap.
QString SqlClassesEmpresa()
{
    return QStringLiteral("SELECT ID_CLASSIFICACAO_PESAGEM ID, DESCRICAO, ID_ESPECIE_GADO, PESO_INICIAL, PESO_FINAL"
                          " FROM TRELM_PEC.CLASSIFICACAO_PESAGEM WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ATIVO = 1"
                          " ORDER BY ID_CLASSIFICACAO_PESAGEM");
}

// Groups the lot's carcasses whose first typification has GRAXARIA = 1. The average divides the
// weight by 15 and by the count, cuts it to four decimals and rounds to three: 3 carcasses
// weighing 700 give 15.5555 and then 15.556. The outer SUM OVER () puts the totals of all groups
// on each row. The left joins keep carcasses that have no class or species.
QString SqlCondenados()
{
    return QStringLiteral(
        "SELECT G.*, ROUND(SUM(G.PESO) OVER (), 3) PESO_TOTAL, SUM(G.QUANTIDADE) OVER () QUANTIDADE_TOTAL\n"
        "  FROM (SELECT CP.DESCRICAO CLASSIFICACAO, E.ID_ESPECIE_GADO, E.DESCRICAO ESPECIE, COUNT(*) QUANTIDADE,\n"
        "               SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) PESO,\n"
        "               ROUND(TRUNC(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) / 15 / COUNT(*), 4), 3) MEDIA_ARROBAS,\n"
        "               T.DESCRICAO TIPIFICACAO, MIN(CP.PESO_INICIAL) PESO_INICIAL\n"
        "          FROM TRELM_PEC.CARCACA_PESAGEM C\n"
        "          JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO AND T.GRAXARIA = 1\n"
        "          LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM\n"
        "          LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO\n"
        "         WHERE C.ID_LOTE_ABATE = :id_lote_abate\n"
        "         GROUP BY CP.DESCRICAO, E.ID_ESPECIE_GADO, E.DESCRICAO, T.DESCRICAO) G\n"
        " ORDER BY G.PESO_INICIAL, G.ID_ESPECIE_GADO, G.TIPIFICACAO");
}

// Returns the message for a required cell left empty, or nothing if the value is acceptable. Null
// and blank text count as empty, but 0 counts as filled. A column outside the table is not
// required, so it passes even when empty.
std::optional<QString> ChecaCelula(const QString& campo, const QVariant& valor)
{
    static const struct {
        const char* campo;
        const char* texto;
    } kTextos[] = {
        {"ESPECIE_A", "Espécie é um campo obrigatório. Por favor, verifique!"},
        {"TIPIFICACAO_A", "Tipificação é um campo obrigatório. Por favor, verifique!"},
        {"QUALIDADE_A", "Qualidade é um campo obrigatório. Por favor, verifique!"},
        {"TIPIFICACAO_B", "Tipificação é campo obrigatório. Por favor, verifique!"},
        {"QUALIDADE_B", "Qualidade é um campo obrigatório. Por favor, verifique!"},
        {"CLASSIFICACAO", "Classificação da Pesagem é um campo obrigatório. Por favor, verifique!"},
    };
    if (!valor.isNull() && !valor.toString().trimmed().isEmpty())
        return std::nullopt;
    for (const auto& t : kTextos)
        if (campo == QLatin1String(t.campo))
            return u(t.texto);
    return std::nullopt;
}

// Saves the lines and closes the lot as one unit. It throws when no weight class fits a line, and
// since the commit comes last, a failure on a later line means the earlier ones are not committed
// either.
void AplicaReclassificacao(const QVariant& lote, const QVariant& empresa, const std::vector<LinhaReclassificacao>& linhas,
                           bool mostraBandaB)
{
    db::TransactionScope tx(Database1());
    db::Params pc;
    pc.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
    // The classes are loaded once, before the loop, because the same company's list serves all the
    // lines.
    const db::Result rc = roda(SqlClassesEmpresa(), pc);
    std::vector<Classe> classes;
    for (int i = 0; i < rc.rowCount(); ++i)
        classes.push_back({rc.value(i, 0), rc.value(i, 2).toLongLong(), rc.value(i, 3).toDouble(), rc.value(i, 4).toDouble()});

    for (const LinhaReclassificacao& l : linhas) {
        QVariant classe;
        // The first class in id order wins, with both limits included. With 0 to 180 as the first
        // class and 180 to 240 as the second, 180 falls in the first. Gaps are not bridged:
        // between ranges ending at 179.99 and starting at 180, a weight of 179.995 finds no class.
        for (const Classe& c : classes)
            if (c.especie == l.especie.toLongLong() && c.inicial <= l.pesoTotal && l.pesoTotal <= c.final_) {
                classe = c.id;
                break;
            }
        // The message names species, weight and company, which are the values needed to find the
        // missing range in the class table.
        if (classe.isNull())
            throw std::runtime_error((u("Atenção! Classificação Pesagem não localizada! Espécie: ") + l.descricaoEspecie +
                                      u(" Peso: ") + numero(l.pesoTotal) + u(" Empresa: ") + empresa.toString())
                                         .toStdString());
        db::Params p;
        p.set(QStringLiteral("CLASSE"), classe, db::FieldType::Integer);
        p.set(QStringLiteral("QUALIDADE_A"), l.qualidadeA, db::FieldType::Integer);
        p.set(QStringLiteral("TIPIFICACAO_A"), l.tipificacaoA, db::FieldType::Integer);
        p.set(QStringLiteral("ESPECIE_A"), l.especie, db::FieldType::Integer);
        // With the B half not shown, null is sent, and the update writes it over whatever
        // typification and quality B the row held. The next line does the same for quality.
        p.set(QStringLiteral("TIPIFICACAO_B"), mostraBandaB ? l.tipificacaoB : QVariant(), db::FieldType::Integer);
        p.set(QStringLiteral("QUALIDADE_B"), mostraBandaB ? l.qualidadeB : QVariant(), db::FieldType::Integer);
        p.set(QStringLiteral("ID_CARCACA_PESAGEM"), l.idCarcaca, db::FieldType::Integer);
        roda(QString::fromLatin1(kAtualizaCarcaca), p);
    }
    // Runs once, after all the lines, so that the procedures work on the new classifications. The
    // lot is released before it is closed again, a step EncerraLote does not have. The block has
    // no COMMIT of its own, because that would end the surrounding transaction early.
    roda(QStringLiteral("BEGIN\n"
                        "  trelm_pec.pkg_carcaca_pesagem.atualiza_bonus_tipificacao(:p_id_lote_abate, :p_codigo_empresa);\n"
                        "  trelm_pec.pkg_lote_abate.liberar_pesagem(:p_id_lote_abate, :p_codigo_empresa);\n"
                        "  trelm_pec.pkg_lote_abate.encerrar_pesagem(:p_id_lote_abate, :p_codigo_empresa);\n"
                        "END;"),
         loteEmpresa(lote, empresa));
    tx.commit();
}

// Runs the bonus update and the closing for a lot whose lines are not being changed. The block
// commits by itself, as there is no TransactionScope here. In Oracle a COMMIT covers the whole
// session, so calling this inside an open transaction would commit that one too.
void EncerraLote(const QVariant& lote, const QVariant& empresa)
{
    roda(QStringLiteral("BEGIN\n"
                        "  trelm_pec.pkg_carcaca_pesagem.atualiza_bonus_tipificacao(:p_id_lote_abate, :p_codigo_empresa);\n"
                        "  trelm_pec.pkg_lote_abate.encerrar_pesagem(:p_id_lote_abate, :p_codigo_empresa);\n"
                        "  COMMIT;\n"
                        "END;"),
         loteEmpresa(lote, empresa));
}

// Checks in a fixed order and reports only the first problem, so a second may appear once the
// first is solved. The two codes come first, since the counts of weighings depend on them.
std::optional<QString> ChecaMortos(const DadosMortos& d)
{
    // A null code converts to 0, so a code that was never filled in and a stored 0 give the same
    // message.
    if (d.tipificacaoMortos.toLongLong() == 0)
        return u("Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de Compra Gado! "
                 "Verifique!");
    if (d.tipificacaoSequestro.toLongLong() == 0)
        return u("Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros de Compra Gado! "
                 "Verifique!");
    if (d.mortosSequestro != d.pesagensSequestro)
        return u("\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens cadastradas para este "
                 "Lote! Verifique!");
    if (d.mortosViagem != d.pesagensViagem)
        return u("\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas para este Lote! "
                 "Verifique!");
    // Only an excess is refused: with 40 received, 38 or 40 weighed pass and 41 does not. The
    // message takes the weighed number first and the received one second.
    if (d.recebidos < d.pesadas)
        return u("\"Operação não permitida! Quantidade de animais Pesadas(%1) ultrapassou a quantidade Recebida(%2)!")
            .arg(d.pesadas)
            .arg(d.recebidos);
    return std::nullopt;
}

// Reads the codes and counts for one lot in a single row. The received number adds
// QUANTIDADE_MORTO to QUANTIDADE over the lot's pens, so pens with 20 + 1 and 19 + 0 give 40. The
// fields mortosViagem and mortosSequestro are not set here and must be filled in before
// ChecaMortos can compare them.
DadosMortos LeDadosMortos(const QVariant& lote)
{
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
    const db::Result r = roda(
        QStringLiteral(
            "SELECT P.TIPIFICACAO_MORTOS, P.TIPIFICACAO_SEQUESTRO,\n"
            "  (SELECT COUNT(*) FROM TRELM_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
            "      AND X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS),\n"
            "  (SELECT COUNT(*) FROM TRELM_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
            "      AND X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO),\n"
            "  (SELECT COUNT(*) FROM TRELM_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE),\n"
            "  (SELECT NVL(SUM(NVL(LC.QUANTIDADE_MORTO, 0) + NVL(LC.QUANTIDADE, 0)), 0) FROM TRELM_PEC.LOTE_ABATE_CURRAL LC\n"
            "    WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE)\n"
            "  FROM TRELM_PEC.LOTE_ABATE L\n"
            "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
            "  LEFT JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
            " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        p);
    DadosMortos d;
    // An unknown lot returns the default values instead of an error.
    if (r.rowCount() == 0)
        return d;
    // Values are taken by position, because the counting columns have no names in the statement;
    // the order here must follow the SELECT.
    d.tipificacaoMortos = r.value(0, 0);
    d.tipificacaoSequestro = r.value(0, 1);
    d.pesagensViagem = r.value(0, 2).toInt();
    d.pesagensSequestro = r.value(0, 3).toInt();
    d.pesadas = r.value(0, 4).toInt();
    d.recebidos = r.value(0, 5).toInt();
    return d;
}

} // namespace trelm::purchase_orders
