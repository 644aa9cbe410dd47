/*
 * Supplies the SQL for a payable's cost lines and decides whether those lines may be changed and
 * written. The flow goes from reading the user's rights and testing them, through the checks on a
 * single line, to comparing the sum of the lines with the payable's value; two further calls have
 * the database package write lines from an invoice or a stored table. No state is kept here: each
 * answer comes from the arguments and from what the session returns at that moment. Refusals
 * travel as optional values holding a ready message, where an empty optional means go on. Rights
 * are tied to the database login, because the statements filter by USER.
 */
#include "payables/CustoTituloPagar.h"

#include "framework/trelm/Verificacoes.h"
#include "platform/db/Session.h"

#include <QLocale>

namespace trelm::payables {

namespace {

db::Result le(db::Session& s, const QString& sql, const db::Params& p) { return s.execute(sql, p); }

// Gives the first cell as an integer, and 0 when the statement returns no row. The checks below
// compare it with 0 to refuse, so an empty answer counts as "not found".
int conta(db::Session& s, const QString& sql, const db::Params& p)
{
    const db::Result r = s.execute(sql, p);
    return r.rowCount() > 0 ? r.value(0, 0).toInt() : 0;
}

// Turns a null or empty code into 0, so that SQL comparisons have a number to test: "= NULL" is
// never true in Oracle. A line without object therefore looks for object 0 and matches only where
// such a row exists.
QVariant ouZero(const QVariant& v) { return v.isNull() || v.toString().isEmpty() ? QVariant(0) : v; }

// Meant to be put inside "IN (...)", so it must stay a single-column SELECT with no closing
// semicolon. USER is the login of the session that runs it, so the same check can give another
// answer on another connection.
const char* const kObjetosDoUsuario =
    "SELECT OCF.CODIGO_OBJETO_CUSTO FROM TRELM_GER.OBJETO_CUSTO_FUNCIONARIO OCF\n"
    "  JOIN TRELM_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n"
    " WHERE FU.USERNAME = USER";

} // namespace

// The commitment is an inner join, so a line whose commitment is not in EMPENHO does not show.
// Object and history are outer joins and may be missing. The CASE is needed because Oracle treats
// null as empty text when concatenating: without it a line with no object would read "() " instead
// of null. With object 12 described as FROTA the column reads "(12) FROTA".
QStringList SqlCustoTitulo()
{
    return QStringLiteral(
               "SELECT /*PRG #4044*/ C.SEQUENCIAL_TITULO_PAGAR, C.ID_CUSTO_TITULO_PAGAR, C.CODIGO_OBJETO_CUSTO, C.VALOR,\n"
               "       C.CODIGO_EMPENHO, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,\n"
               "       CASE WHEN C.CODIGO_OBJETO_CUSTO IS NULL THEN NULL\n"
               "            ELSE '(' || TRIM(TO_CHAR(O.CODIGO_OBJETO_CUSTO)) || ') ' || TRIM(O.DESCRICAO) END DESCRICAO_OBJETO_CUSTO,\n"
               "       '(' || TRIM(TO_CHAR(E.CODIGO_EMPENHO)) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,\n"
               "       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO\n"
               "  FROM TRELM_FIN.CUSTO_TITULO_PAGAR C\n"
               "  JOIN TRELM_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
               "  LEFT JOIN TRELM_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
               "  LEFT JOIN TRELM_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO\n"
               " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
               " ORDER BY C.CODIGO_OBJETO_CUSTO")
        .split(QLatin1Char('\n'));
}

// All three statements work on one line by ID_CUSTO_TITULO_PAGAR, which the insert expects to be
// filled already. ORIGEM is selected by SqlCustoTitulo but written by none of them. An empty value
// is stored as 0, which keeps it from being a null in the totals.
dataset::UpdateSql UpdateCustoTitulo()
{
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral(
        "INSERT INTO TRELM_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, "
        "ID_CUSTO_TITULO_PAGAR, OBSERVACAO, ID_HISTORICO) VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, "
        ":CODIGO_EMPENHO, NVL(:VALOR, 0), :ID_CUSTO_TITULO_PAGAR, :OBSERVACAO, :ID_HISTORICO)");
    // The key is in the WHERE under its :OLD_ name and is not among the columns set, so a change
    // never renumbers a line.
    u.modifySql << QStringLiteral(
        "UPDATE TRELM_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, "
        "CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = NVL(:VALOR, 0), "
        "OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
    u.deleteSql << QStringLiteral("DELETE FROM TRELM_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
    return u;
}

// The sum is compared with the payable's own value: lines of 300 and 450 on a payable of 1000 give
// 750 distributed and 250 to distribute. GROUP BY is there because T.VALOR stands beside a SUM.
// With no lines the inner join leaves nothing to group, so the answer is no row at all, not a row
// of zeros, and the reader must expect that.
QStringList SqlTotalCusto()
{
    return QStringLiteral("SELECT SUM(C.VALOR) VALOR_DISTRIBUIDO, T.VALOR - SUM(C.VALOR) A_DISTRIBUIR\n"
                          "  FROM TRELM_FIN.CUSTO_TITULO_PAGAR C\n"
                          "  JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR\n"
                          " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                          " GROUP BY T.VALOR")
        .split(QLatin1Char('\n'));
}

// The quoted aliases keep their case and accents as column names. The first column is the key that
// IncluiCustoTabela binds as its table.
QString PesquisaTabelaRateio()
{
    return QStringLiteral("SELECT /*PRG #4044*/ t.id_tabela_rateio \"Tabela\", t.descricao \"Descrição\" FROM trelm_ger.tabela_rateio t");
}

// Gathers what VerificaPermissaoDistribuicao needs, without deciding anything. When the login has
// no FUNCIONARIO row both optionals stay empty, and the later check then refuses at its first
// test.
PermissaoDistribuicao LePermissaoDistribuicao(db::Session& s, const QString& situacao, const QString& origem)
{
    PermissaoDistribuicao p;
    const db::Result r = s.execute(QStringLiteral("SELECT /*PRG #4050*/ PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO\n"
                                                  "  FROM TRELM_RH.FUNCIONARIO WHERE USERNAME = USER"));
    if (r.rowCount() > 0) {
        p.permiteExcluir = r.value(0, 0).toInt() != 0;
        // Three states are kept apart here: null stays empty, 0 becomes false, other numbers
        // become true. The check refuses only on an explicit false, so folding null into false
        // would lock out users whose column was never filled.
        p.alterarDistribuicao = r.isNull(0, 1) ? std::optional<bool>() : std::optional<bool>(r.value(0, 1).toInt() != 0);
    }
    // Only the value 1 turns the approval rule on; a missing configuration row leaves it off.
    const db::Result c = s.execute(QStringLiteral("SELECT APROVACAO_PAGAMENTO FROM TRELM.CONFIG_TRELM"));
    p.aprovacaoPagamento = c.rowCount() > 0 && c.value(0, 0).toInt() == 1;
    p.situacaoAprovacao = situacao;
    p.origem = origem;
    return p;
}

// Tests in two stages: the general permission first, then the stricter one for approved payables.
// The operation changes only the verb in the message, the decision is the same for all three. An
// empty result means allowed.
std::optional<RecusaCusto> VerificaPermissaoDistribuicao(const PermissaoDistribuicao& p, int operacao)
{
    static const char* const palavras[] = {"adicionar", "alterar", "excluir"};
    // The clamp keeps the index inside the array: -1 reads as "adicionar" and 7 as "excluir".
    const QString palavra = QLatin1String(palavras[std::clamp(operacao, 0, 2)]);
    // A user without a row counts as one without permission, through value_or(false).
    if (!p.permiteExcluir.value_or(false))
        return RecusaCusto{QStringLiteral("Usuário não possui permissão para ") + palavra + QStringLiteral(" a Distribuição Financeira !"),
                           ui::Icon::Information};
    const bool aprovado = p.situacaoAprovacao == QLatin1String("A") || p.situacaoAprovacao == QLatin1String("V");
    // The second stage matters only when approval is switched on, the payable's status is A or V,
    // and its origin is not P. In every other case the general permission is enough and
    // alterarDistribuicao is not looked at.
    if (!p.aprovacaoPagamento || !aprovado || p.origem == QLatin1String("P"))
        return std::nullopt;
    // The first half tests that the optional holds a value, the second reads it. An empty one
    // passes.
    if (p.alterarDistribuicao && !*p.alterarDistribuicao)
        return RecusaCusto{QStringLiteral("Usuário não possui permissão para ") + palavra +
                               QStringLiteral(" a Distribuição Financeira de Títulos Aprovados ou Vistados !"),
                           ui::Icon::Information};
    return std::nullopt;
}

// Uses a fixed Brazilian locale, so the text does not depend on the machine's settings:
// 1234567.891 becomes "1.234.567,89". VerificaRateio compares these texts, so a change in the
// number of decimals here also changes how strict that check is.
QString FormataRateio(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2); }

// Comparing the formatted texts absorbs the small errors of adding doubles: 0.1 + 0.2 is not
// exactly 0.3, yet both give "0,30" and pass. A sum of 99.99 against 100.00 is refused, and the
// message shows the same two texts that were compared.
std::optional<RecusaCusto> VerificaRateio(double somaLinhas, double valorTitulo)
{
    const QString soma = FormataRateio(somaLinhas), valor = FormataRateio(valorTitulo);
    if (soma == valor)
        return std::nullopt;
    return RecusaCusto{QStringLiteral("O total do rateio custo ( ") + soma + QStringLiteral(" ) não confere com o \nvalor do título ( ") +
                           valor + QStringLiteral(" ) !"),
                       ui::Icon::Error};
}

// Both the payable and its invoice must have origin M, and the invoice must have an entry date on
// or after the configured one. ValidaLinhaCusto uses the answer to refuse a changed commitment or
// object.
bool LinhasSeguemNota(db::Session& s, const ContextoCusto& c, const TituloDaLinha& t)
{
    // These conditions need no query, so the database is left alone when the answer is already no.
    // An unset date switches the rule off.
    if (t.notaEntrada.isNull() || t.origem != QLatin1String("M") || !c.dataSistemaCustoNE.isValid())
        return false;
    const db::Result r = s.execute(QStringLiteral("SELECT ORIGEM, DATA_ENTRADA FROM TRELM_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                                   db::Params().set(QStringLiteral("NOTA"), t.notaEntrada, db::FieldType::Float));
    // The time is dropped before comparing and the limit is inclusive: with a limit of 10 March,
    // an invoice entered on 10 March at 15:30 already counts. A missing invoice or a null entry
    // date gives false.
    return r.rowCount() > 0 && r.value(0, 0).toString() == QLatin1String("M") && !r.isNull(0, 1)
        && c.dataSistemaCustoNE <= r.value(0, 1).toDateTime().date();
}

// Runs numbered checks and stops at the first refusal, so their order decides which message the
// user sees. Two switches steer it: unificadoEditor picks between the EMPENHO_CONTA tables and the
// chart's own in steps 1 to 3, while unificadoDialogo adds step 6. They are independent and may
// differ. Nothing is written to the line itself; what the caller must apply comes back in the
// result, and is to be used only when recusa is empty.
ResultadoLinhaCusto ValidaLinhaCusto(db::Session& s, const ContextoCusto& c, const TituloDaLinha& t, const LinhaCusto& l)
{
    ResultadoLinhaCusto r;
    // Fills the shared result and returns a copy, so each check can refuse in one statement. The
    // texts are decoded as UTF-8 because they hold accents.
    const auto recusa = [&](const char* texto, ui::Icon icone = ui::Icon::Warning) {
        r.recusa = RecusaCusto{QString::fromUtf8(texto), icone};
        return r;
    };
    // One set of parameters serves nearly all the statements below, although some of them name
    // only part of the three.
    const db::Params p = db::Params()
                             .set(QStringLiteral("EMPENHO"), ouZero(l.empenho), db::FieldType::Float)
                             .set(QStringLiteral("OBJETO"), ouZero(l.objeto), db::FieldType::Float)
                             .set(QStringLiteral("EMPRESA"), t.empresa, db::FieldType::Float);
    // Kept apart from the bound value, since OBJETO is 0 for a line without object. The tests
    // guarded by this flag are skipped for such a line; the others run with 0.
    const bool temObjeto = !l.objeto.isNull() && !l.objeto.toString().isEmpty();
    const QString usuario = QString::fromLatin1(kObjetosDoUsuario);
    // The account of the commitment under the unified chart and how many objects it allows.
    int objetosDaConta = 0;
    // Starts as true so that an account that is not found, or a chart that is not unified, never
    // leads to clearing the object.
    bool centroCusto = true;
    // Either switch needs this lookup: the editor's checks use the count in variosObjetos, the
    // dialog's use both results. The account may belong to the payable's company or to a company
    // that has it as a branch.
    if (c.unificadoEditor || c.unificadoDialogo) {
        const db::Result a = s.execute(
            QStringLiteral("SELECT /*PRG #4046*/ C.POSSUI_CENTRO_CUSTO,\n"
                           "       (SELECT COUNT(*) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE (X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL OR X.CONTA = C.CONTA)) N\n"
                           "  FROM TRELM_FIS.CONTA_CONTABIL C\n"
                           " WHERE C.CONTA = :EMPENHO\n"
                           "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F\n"
                           "                                                          WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"),
            p);
        if (a.rowCount() > 0) {
            centroCusto = a.value(0, 0).toInt() == 1;
            objetosDaConta = a.value(0, 1).toInt();
        }
    }
    // The editor's checks start at two listed objects, while step 6 already starts at one. With a
    // count of 1 the former are skipped and the latter runs.
    const bool variosObjetos = objetosDaConta > 1;
    // 1. The user's access (not under "METODO_C").
    if (!c.metodoC) {
        if (!c.unificadoEditor) {
            // The commitment is allowed when at least one of its rows in this company carries an
            // object of the user, whichever object the line itself names.
            if (conta(s, QStringLiteral("SELECT COUNT(*) FROM TRELM_GER.EMPENHO_CONTA EC JOIN TRELM_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO\n"
                                        " WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA\n"
                                        "   AND EC.CODIGO_OBJETO_CUSTO IN (") + usuario + QStringLiteral(")"),
                      p) == 0)
                return recusa("Empenho Inexistente ou não permitido para o usuário!");
            // Narrows the previous test to the line's own object, which gives a more exact message
            // once the commitment is known to be allowed.
            if (temObjeto
                && conta(s, QStringLiteral("SELECT COUNT(*) FROM TRELM_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO\n"
                                           "   AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO\n"
                                           "   AND EC.CODIGO_OBJETO_CUSTO IN (") + usuario + QStringLiteral(")"),
                         p) == 0)
                return recusa("Objeto Custo Inexistente ou não permitido para o usuário!");
        } else if (variosObjetos) {
            // The user's active objects, each with the commitments of the accounts that list it; an
            // object no account lists counts for any commitment.
            const QString objetos = QStringLiteral(
                "SELECT COUNT(*) FROM TRELM_GER.OBJETO_CUSTO O\n"
                "  LEFT JOIN TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X ON X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
                "  LEFT JOIN TRELM_FIS.CONTA_CONTABIL C ON (C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL OR C.CONTA = X.CONTA)\n"
                "  LEFT JOIN TRELM_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA\n"
                " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (") + usuario + QStringLiteral(")\n"
                "   AND (E.CODIGO_EMPENHO = :EMPENHO OR E.CODIGO_EMPENHO IS NULL)");
            if (conta(s, objetos, p) == 0)
                return recusa("Conta Contábil Inexistente ou não permitida para o usuário!");
            // Adds a condition to the end of the same text. This works because the text ends in a
            // parenthesised OR; without the parentheses the added AND would bind to its last term
            // only.
            if (temObjeto && conta(s, objetos + QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO = :OBJETO"), p) == 0)
                return recusa("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique no "
                              "Plano de Contas Unificado, aba Objeto Custo!");
        }
    }
    // 2. The pair commitment and object.
    if (!c.unificadoEditor) {
        // Looks at the pair without regard to the user, so it also runs under metodoC. The
        // commitment must be active and financial as well. A line without object is tested with
        // object 0 and is refused unless that pair is registered.
        if (conta(s, QStringLiteral("SELECT COUNT(*) FROM TRELM_GER.EMPENHO_CONTA EC JOIN TRELM_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO\n"
                                    " WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO\n"
                                    "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"),
                  p) == 0)
            return recusa("Empenho não cadastrado ou não permitido para o objeto de custo!");
    } else if (variosObjetos
               && conta(s, QStringLiteral("SELECT COUNT(*) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                                          "  JOIN TRELM_FIS.CONTA_CONTABIL C ON (C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL OR C.CONTA = X.CONTA) AND C.CONTA = :EMPENHO\n"
                                          " WHERE X.CODIGO_OBJETO_CUSTO = :OBJETO"),
                        p) == 0) {
        return recusa("Conta Contábil não cadastrada ou não permitida para o objeto de custo!");
    }
    // 3. The object again, as the user's.
    if (temObjeto && !c.unificadoEditor
        && conta(s, QStringLiteral("SELECT COUNT(*) FROM TRELM_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO\n"
                                   "   AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO\n"
                                   "   AND EC.CODIGO_OBJETO_CUSTO IN (") + usuario + QStringLiteral(")"),
                 p) == 0)
        return recusa("Objeto Custo não cadastrado ou não permitido para o usuário!");
    // The joins are outer and the commitment stands only in an ON clause, so they drop no row:
    // what decides is that the object is active and belongs to the user. The pair itself was
    // tested in step 2. Unlike step 1, this step does not depend on metodoC.
    if (temObjeto && c.unificadoEditor && variosObjetos
        && conta(s, QStringLiteral("SELECT COUNT(*) FROM TRELM_GER.OBJETO_CUSTO O\n"
                                   "  LEFT JOIN TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X ON X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
                                   "  LEFT JOIN TRELM_FIS.CONTA_CONTABIL C\n"
                                   "         ON (C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL OR C.CONTA = X.CONTA) AND C.CONTA = :EMPENHO\n"
                                   " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO = :OBJETO AND O.CODIGO_OBJETO_CUSTO IN (") +
                         usuario + QStringLiteral(")"),
                 p) == 0)
        return recusa("Objeto Custo não cadastrado ou não permitido para o usuário!");
    // 4. Expenses or non-operational groups only.
    if (conta(s, QStringLiteral("SELECT COUNT(*) FROM TRELM_GER.EMPENHO E JOIN TRELM_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                                " WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.TIPO IN ('D', 'I')"),
              p) == 0)
        return recusa("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", ui::Icon::Error);
    // 5. The minimum term between issue and due date.
    const db::Result prazo = le(s, QStringLiteral("SELECT NVL(MAX(P.DIAS_MINIMO_VENCIMENTO), 0) FROM TRELM_FIN.PARAMETROS P\n"
                                                  " WHERE P.CODIGO_EMPRESA = :EMPRESA_LOCAL"),
                                db::Params().set(QStringLiteral("EMPRESA_LOCAL"), t.empresaLocal, db::FieldType::Float));
    // MAX without GROUP BY always returns one row, so the cell can be read without counting rows.
    // A settled payable starts with no minimum.
    int minimo = t.baixado ? 0 : prazo.value(0, 0).toInt();
    // If either date is missing the term is 0 days, which is below any positive minimum.
    const int dias = t.emissao.isValid() && t.vencimento.isValid() ? int(t.emissao.daysTo(t.vencimento)) : 0;
    const db::Result empenho = le(s, QStringLiteral("SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM TRELM_FIN.PARAMETROS_EMPENHO PE\n"
                                                    " WHERE PE.CODIGO_EMPENHO = :EMPENHO AND PE.CODIGO_EMPRESA = :EMPRESA"),
                                  p);
    // The commitment's own term replaces the company's, and -1 stands for "none set". A 0 is a
    // real setting and turns the check off: with 10 for the company and 0 for the commitment, no
    // minimum applies. This comes after the test for a settled payable, so it replaces that 0 as
    // well.
    if (empenho.value(0, 0).toInt() >= 0)
        minimo = empenho.value(0, 0).toInt();
    // A term equal to the minimum passes: with 5 required, 5 days are accepted and 4 are not. Only
    // then is a release looked up for this number, user, company, supplier and due date, and a
    // result other than 0 lets the line through.
    if (minimo > 0 && dias < minimo
        && ConsultaLiberacaoVencimentoPagar(t.numero, s.execute(QStringLiteral("SELECT USER FROM DUAL")).value(0, 0).toString().trimmed().toUpper(),
                                            t.empresa.toDouble(), t.fornecedor.toDouble(), QDateTime(t.vencimento, QTime(0, 0))) == 0) {
        r.recusa = RecusaCusto{QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo), ui::Icon::Information};
        return r;
    }
    // 6. The account of the commitment under the unified chart.
    if (c.unificadoDialogo) {
        // A line without object is refused too when the account lists objects.
        if (objetosDaConta >= 1
            && conta(s, QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
                                       "  JOIN TRELM_FIS.CONTA_CONTABIL C ON (C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL OR C.CONTA = X.CONTA) AND C.CONTA = :EMPENHO\n"
                                       "  JOIN TRELM_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO AND O.ATIVO = 1\n"
                                       " WHERE X.CODIGO_OBJETO_CUSTO = :OBJETO"),
                     p) == 0)
            return recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", ui::Icon::Error);
        // Set before the later checks, so a refused result may carry it too.
        r.limpaObjeto = !centroCusto;
        if (conta(s, QStringLiteral("SELECT COUNT(*) FROM TRELM_GER.EMPENHO E\n"
                                    "  JOIN TRELM_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                                    "  JOIN TRELM_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO\n"
                                    " WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\n"
                                    "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F\n"
                                    "                                                          WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                                    "   AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA) = 0"),
                  p) == 0)
            return recusa("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano "
                          "de Contas! ",
                          ui::Icon::Error);
    }
    // 7. Lines of an invoice payable follow the invoice.
    const bool trocouDestino = l.nova || l.empenho != l.empenhoAnterior || l.objeto != l.objetoAnterior;
    // Only a new line or one with another commitment or object is held back; changing just the
    // value or the note is still allowed. The flag comes first, which spares the query otherwise.
    if (trocouDestino && LinhasSeguemNota(s, c, t))
        return recusa(kLinhasDaNota, ui::Icon::Error);
    // 8. The accounting history's key.
    if (!l.historico.isNull() && !l.historico.toString().isEmpty()) {
        // The line carries the history's code, while the table stores its ID, hence this lookup.
        const db::Result h = s.execute(QStringLiteral("SELECT ID_HISTORICO FROM TRELM_FIS.HISTORICO WHERE CODIGO_HISTORICO = :CODIGO"),
                                       db::Params().set(QStringLiteral("CODIGO"), l.historico, db::FieldType::Float));
        // An unknown code gives a null key and does not refuse the line.
        r.idHistorico = h.rowCount() > 0 ? h.value(0, 0) : QVariant();
    }
    return r;
}

// Asks for new lines when the payable has none yet or its value changed, provided it has an
// invoice. The limit date is compared with the issue date passed in, not with the invoice's entry
// date as in LinhasSeguemNota, and the same day counts. Three existing lines and an unchanged
// value give false.
bool GeraCustoDaNota(const QVariant& notaEntrada, int linhas, bool valorMudou, const QDate& dataSistemaCustoNE, const QDate& emissao)
{
    return !notaEntrada.isNull() && (linhas == 0 || valorMudou) && dataSistemaCustoNE.isValid() && emissao.isValid()
        && dataSistemaCustoNE <= emissao;
}

void GeraCustoTituloPagar(db::Session& s, const QVariant& notaEntrada, const QVariant& chave, const QDate& vencimento)
{
    // The due date is bound as midnight of that day, or as a typed null when it is not valid.
    s.execute(QStringLiteral("BEGIN TRELM_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,"
                             ":SEQUENCIAL_TITULO_PAGAR,:DATA_VENCIMENTO); COMMIT; END;"),
              db::Params()
                  .set(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), notaEntrada, db::FieldType::Float)
                  .set(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave, db::FieldType::Float)
                  .set(QStringLiteral("DATA_VENCIMENTO"), vencimento.isValid() ? QVariant(QDateTime(vencimento, QTime(0, 0))) : QVariant(),
                       db::FieldType::DateTime));
}

// The package writes the lines from the table's items. Their total is not compared here with the
// payable's value; VerificaRateio does that.
void IncluiCustoTabela(db::Session& s, const QVariant& tabela, const QVariant& chave)
{
    s.execute(QStringLiteral("BEGIN trelm_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(:p_id_tabela_rateio, "
                             ":p_sequencial_titulo_pagar); COMMIT; END;"),
              db::Params()
                  .set(QStringLiteral("p_id_tabela_rateio"), tabela, db::FieldType::Float)
                  .set(QStringLiteral("p_sequencial_titulo_pagar"), chave, db::FieldType::Float));
}

} // namespace trelm::payables
