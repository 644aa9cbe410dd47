/*
 * Turns goods returns into collection instructions for receivables and records them. For a return,
 * the company's finance parameters give the instruction code and the return's totals give the
 * complement text; for a change of collection kind, the kind's bank narrows which current accounts
 * can be picked. The resulting lines are inserted under new sequence keys, which the caller gets
 * back and can later use to delete them. Confirming runs the inserts and the late-charge update in
 * one transaction, while the other writing functions open none and leave commit and rollback to
 * their caller.
 */
#include "receivables/InstrucaoTitulo.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "receivables/EdicaoTituloReceber.h"
#include "receivables/RecebimentoTitulo.h"

#include <QLocale>

#include <cmath>

namespace trelm::receivables {

namespace {
// The literals here hold accented Portuguese text in UTF-8, so they are decoded explicitly before
// they reach a message or an SQL text.
QString u(const char* s) { return QString::fromUtf8(s); }
// Builds the parameter set for a query with a single numeric placeholder. The name is given
// without the colon and must match the one in the SQL text.
db::Params numero(const char* nome, const QVariant& v)
{
    db::Params p;
    p.set(QString::fromLatin1(nome), v, db::FieldType::Float);
    return p;
}
} // namespace

// --- TContaCorrente ---------------------------------------------------------------------------

void TContaCorrente::limpaDados()
{
    *this = TContaCorrente();
}

// The account is joined to both its agency and its bank, so an account lacking either yields no
// row and the object ends up cleared, just as for an unknown key.
void TContaCorrente::carregaDados(db::Session& s, qlonglong chave)
{
    const db::Result r = s.execute(
        QStringLiteral("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME, B.CODIGO_BANCO, B.NOME NOME_BANCO,\n"
                       "       A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA\n"
                       "  FROM TRELM_FIN.CONTA_CORRENTE C, TRELM_FIN.AGENCIA A, TRELM_FIN.BANCO B\n"
                       " WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND B.CODIGO_BANCO = C.CODIGO_BANCO\n"
                       "   AND C.SEQUENCIAL_CONTA_CORRENTE = :CHAVE"),
        numero("CHAVE", chave));
    // Clearing comes after the query: if the query throws, the previous account is still intact,
    // and if it finds nothing, no field of the previous account survives.
    limpaDados();
    if (r.rowCount() == 0)
        return;
    sequencialContaCorrente = r.value(0, 0).toLongLong();
    numeroConta = r.value(0, 1).toString();
    descricaoConta = r.value(0, 2).toString();
    codigoBanco = r.value(0, 3).toLongLong();
    nomeBanco = r.value(0, 4).toString();
    codigoAgencia = r.value(0, 5).toString();
    nomeAgencia = r.value(0, 6).toString();
}

// --- the return ------------------------------------------------------------------------------

ParametrosFinanceirosInstrucao LeParametrosFinanceirosInstrucao(db::Session& s, const QVariant& empresa)
{
    // A company without a parameter row gets this default object back, so callers must cope with
    // codes that were never filled in.
    ParametrosFinanceirosInstrucao p;
    const db::Result r = s.execute(
        QStringLiteral("SELECT CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, INSTRUCAO_PARCIAL_DEPOSITO,\n"
                       "       INSTRUCAO_INTEGRAL_DEPOSITO, CLASSIFICACAO_SEM_ENVIO, CLASSIFICACAO_COM_ENVIO,\n"
                       "       DEVOLUCAO_OUTRA_VENDA_C_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO\n"
                       "  FROM TRELM_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
        numero("EMPRESA", empresa), QStringLiteral("Q_Parametros_Financeiro"));
    if (r.rowCount() == 0)
        return p;
    // Columns are read by position, so the order of the SELECT list and of these assignments must
    // change together.
    p.codigoInstrucaoParcial = r.value(0, 0);
    p.codigoInstrucaoIntegral = r.value(0, 1);
    p.instrucaoParcialDeposito = r.value(0, 2);
    p.instrucaoIntegralDeposito = r.value(0, 3);
    p.classificacaoSemEnvio = r.value(0, 4);
    p.classificacaoComEnvio = r.value(0, 5);
    p.devolucaoOutraVendaCEnvio = r.value(0, 6);
    p.devolucaoOutraVendaSEnvio = r.value(0, 7);
    return p;
}

// Gives an invalid QVariant when the company has no parameter row and the column's own value
// otherwise, so isNull() covers both a missing row and an empty column.
QVariant LimiteInstrucaoEmpresa(db::Session& s, const QVariant& empresa)
{
    const db::Result r = s.execute(QStringLiteral("SELECT CODIGO_INSTRUCAO_COBRANCA FROM TRELM_FIN.PARAMETROS "
                                                  "WHERE CODIGO_EMPRESA = :EMPRESA"),
                                   numero("EMPRESA", empresa), QStringLiteral("Q_Parametro"));
    return r.rowCount() ? r.value(0, 0) : QVariant();
}

// Picks the instruction code in two steps: the kind of return selects a pair of parameters, then
// `eletronica` selects one of the pair. For example, modalidade 1 with abrangencia 1 gives
// codigoInstrucaoIntegral when electronic and instrucaoIntegralDeposito when not.
QVariant InstrucaoPorEspecie(const ParametrosFinanceirosInstrucao& p, const DevolucaoInstrucao& d, bool eletronica)
{
    const auto escolhe = [eletronica](const QVariant& semEnvio, const QVariant& comEnvio) { return eletronica ? comEnvio : semEnvio; };
    // Must stay ahead of the next test: modalidade 0 with quebraPeso belongs here, and would
    // otherwise be taken as an ordinary full or partial return.
    if (d.modalidade == 6 || (d.modalidade == 0 && d.quebraPeso))
        return escolhe(p.classificacaoSemEnvio, p.classificacaoComEnvio);
    if (d.modalidade == 0 || d.modalidade == 1)
        return d.abrangencia == 1 ? escolhe(p.instrucaoIntegralDeposito, p.codigoInstrucaoIntegral)
                                  : escolhe(p.instrucaoParcialDeposito, p.codigoInstrucaoParcial);
    if (d.modalidade == 8)
        return escolhe(p.devolucaoOutraVendaSEnvio, p.devolucaoOutraVendaCEnvio);
    // Other modalities have no configured instruction; the caller receives an invalid QVariant and
    // must not treat it as a code.
    return {};
}

// Despite its name, rounds to two places, with the third decimal deciding: 10.125 gives 12 cents
// and a next digit of 5, hence 10.13, while 10.124 gives 10.12.
double Truncar(double valor)
{
    // The sign is set aside and restored at the end, so negatives mirror positives: -10.125
    // becomes -10.13. Flooring the negative value directly would move it the other way.
    const double sinal = valor < 0 ? -1 : 1;
    const double v = std::fabs(valor);
    const double inteiro = std::floor(v);
    const double fracao = v - inteiro;
    // The small addend absorbs binary error: 0.29 * 100 comes out just under 29, and a plain floor
    // would lose a cent. The next digit gets the same treatment.
    double centavos = std::floor(fracao * 100 + 0.0001);
    const auto proximo = qlonglong(std::floor(fracao * 1000 + 0.001)) % 10;
    // Cents may reach 100 here, which the final sum carries into the whole part: 1.999 gives 99 +
    // 1 cents and so 2.00.
    if (proximo >= 5)
        centavos += 1;
    return sinal * (inteiro + centavos / 100);
}

// Chooses the amount written as the instruction's complement. The tests run from most to least
// specific: composition "O" wins over grouping, and grouping wins over the full-return cap.
QString ComplementoDevolucao(const DevolucaoInstrucao& d, double valorAberto, double valor, double abatimento)
{
    if (d.composicao == QLatin1String("O"))
        return FormataValor(Truncar(d.descontoSobrepreco));
    if (d.agrupado) {
        // A grouped return discounts no more than what remains of the title after the rebate. With
        // valor 100 and abatimento 10, a totalDesconto of 95 yields 90, while one of 80 stays 80.
        if (valor < d.totalDesconto + abatimento)
            return FormataValor(valor - abatimento);
        return FormataValor(d.totalDesconto);
    }
    if (d.abrangencia == 1 || d.modalidade == 3 || d.modalidade == 6) {
        // The discount plus the ICMS-ST is capped by the open amount: 500 + 20 against 450 open
        // gives 450, against 600 open gives 520.
        const double limite = d.totalDesconto2 + d.totalValorIcmsSt;
        return FormataValor(valorAberto >= limite ? limite : valorAberto);
    }
    return FormataValor(d.totalGeral);
}

// --- the bank account -----------------------------------------------------------------------

const char* const kContaNaoEncontrada = "Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!";
const char* const kContaNaoInformada =
    "Conta Corrente não Informada!\nPreenchimento obrigatório para Instruções de alteração de Espécie de Cobrança.";

// Returns nullopt when the kind has a bank and a local company was given. The flag in the failure
// is true for problems with the collection kind and false for the missing company.
std::optional<FalhaConta> VerificaBancoEspecie(db::Session& s, const QVariant& especie, const QVariant& empresaLocal,
                                              qlonglong& banco)
{
    // Reset first so that a failure concerning the kind never leaves an old bank code with the
    // caller. When only the company is missing, the bank found is already set.
    banco = 0;
    if (especie.isNull() || especie.toString().trimmed().isEmpty())
        return FalhaConta{u("Informe a Epécie de Cobrança!"), true};
    const db::Result r = s.execute(QStringLiteral("SELECT CODIGO_BANCO FROM TRELM_FIN.ESPECIE_COBRANCA "
                                                  "WHERE ID_ESPECIE_COBRANCA = :ESPECIE"),
                                   numero("ESPECIE", especie));
    if (r.rowCount() == 0)
        return FalhaConta{u("Espécie de Cobrança não cadastrada!"), true};
    if (r.value(0, 0).isNull())
        return FalhaConta{u("Banco não informado na Epécie de Cobrança!"), true};
    banco = r.value(0, 0).toLongLong();
    if (empresaLocal.isNull() || empresaLocal.toString().trimmed().isEmpty())
        return FalhaConta{u("Informe a Empresa Local!"), false};
    return std::nullopt;
}

namespace {
// Shared by the search window and the candidate lookup, so it stops after the WHERE conditions and
// each user appends its own ending. An account qualifies if it belongs to the local company or to
// a company that has the local one as a branch.
const char* const kSqlContas =
    "SELECT C.NUMERO_CONTA \"Número\", C.NOME \"Descrição\", C.CODIGO_BANCO \"Banco\", B.NOME \"Nome Banco\",\n"
    "       A.CODIGO_AGENCIA \"Agência\", A.NOME \"Nome Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"Chave\"\n"
    "  FROM TRELM_FIN.CONTA_CORRENTE C, TRELM_FIN.BANCO B, TRELM_FIN.AGENCIA A\n"
    " WHERE B.CODIGO_BANCO = C.CODIGO_BANCO AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
    "   AND C.CODIGO_BANCO = :BANCO\n"
    "   AND (C.CODIGO_EMPRESA = :LOCAL\n"
    "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :LOCAL))\n";
} // namespace

// The caller has to bind :BANCO and :LOCAL. The quoted aliases of the query are the column names
// the search conditions refer to.
QString SqlPesquisaContasCandidatas()
{
    return u(kSqlContas) + QStringLiteral(" ORDER BY C.CODIGO_BANCO, C.NUMERO_CONTA");
}

// Looks accounts up by number, by key or by neither; a blank number and a key of 0 each switch
// their filter off. With both off, the result is the bank's accounts for that company.
std::vector<ContaCandidata> ContasCandidatas(db::Session& s, qlonglong banco, const QVariant& empresaLocal,
                                             const QString& numeroConta, qlonglong chave)
{
    db::Params p;
    p.set(QStringLiteral("BANCO"), banco, db::FieldType::Float);
    p.set(QStringLiteral("LOCAL"), empresaLocal, db::FieldType::Float);
    // A blank number is bound as NULL, which NVL replaces with the row's own number, so the
    // comparison holds for every account that has a number.
    p.set(QStringLiteral("NUMERO"), numeroConta.trimmed().isEmpty() ? QVariant() : QVariant(numeroConta.trimmed()),
          db::FieldType::String);
    p.set(QStringLiteral("CHAVE"), chave, db::FieldType::Float);
    const db::Result r = s.execute(u(kSqlContas) + QStringLiteral(
                                       "   AND C.NUMERO_CONTA = NVL(:NUMERO, C.NUMERO_CONTA)\n"
                                       "   AND (:CHAVE = 0 OR C.SEQUENCIAL_CONTA_CORRENTE = :CHAVE)\n"
                                       " ORDER BY C.CODIGO_BANCO, C.NUMERO_CONTA"),
                                   p);
    std::vector<ContaCandidata> contas;
    // Position 6 is the key, 0 the number and 1 the description in the shared SELECT list;
    // reordering that list breaks this mapping.
    for (int i = 0; i < r.rowCount(); ++i)
        contas.push_back({r.value(i, 6).toLongLong(), r.value(i, 0).toString(), r.value(i, 1).toString()});
    return contas;
}

// --- search --------------------------------------------------------------------------------

QStringList OperadoresPesquisa()
{
    // The position in this list is the operator code used by CondicaoPesquisa: the first three
    // must remain the text matches, and the others are pasted into the SQL as they stand.
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="),
            QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
}

// Returns the condition text and hands the value back separately for binding to :VALOR. Operator 1
// on column Descrição with " caixa " in upper case gives a LIKE condition and the value "CAIXA%".
// On nullopt, `valor` is left untouched.
std::optional<QString> CondicaoPesquisa(const QStringList& colunas, const QString& coluna, int operador,
                                        const QString& texto, CaixaPesquisa caixa, QString& valor)
{
    // Only a column of the query itself names the compared column.
    if (!colunas.contains(coluna) || coluna.contains(QLatin1Char('"')))
        return std::nullopt;
    const QStringList ops = OperadoresPesquisa();
    if (operador < 0 || operador >= ops.size())
        return std::nullopt;
    QString v = caixa == CaixaPesquisa::Maiusculas ? texto.toUpper() : caixa == CaixaPesquisa::Minusculas ? texto.toLower() : texto;
    v = v.trimmed();
    // The aliases contain accents, spaces and mixed case, so Oracle only recognises them in double
    // quotes; this is also why a name containing a quote is refused above.
    const QString nome = QLatin1Char('"') + coluna + QLatin1Char('"');
    if (operador <= 2) {
        valor = operador == 0 ? QLatin1Char('%') + v + QLatin1Char('%') : operador == 1 ? v + QLatin1Char('%') : QLatin1Char('%') + v;
        // Numbers and dates are compared by their text, as typed.
        return QStringLiteral("CAST(") + nome + QStringLiteral(" AS VARCHAR2(4000)) LIKE :VALOR");
    }
    valor = v;
    return nome + QLatin1Char(' ') + ops[operador] + QStringLiteral(" :VALOR");
}

// --- confirming ----------------------------------------------------------------------------

std::vector<qlonglong> GravaInstrucoes(db::Session& s, const std::vector<LinhaInstrucao>& linhas, const QVariant& idDevolucao)
{
    // Keys are collected in the order of the lines, one for each line, so the caller can pair them
    // up or pass them on for deletion.
    std::vector<qlonglong> chaves;
    const qlonglong usuario = CodigoUsuarioAtual();
    for (const LinhaInstrucao& l : linhas) {
        const auto chave = qlonglong(ProximoSequencial("trelm_fin.sq_instrucao_titulo"));
        db::Params p;
        p.set(QStringLiteral("CHAVE"), chave, db::FieldType::Float);
        p.set(QStringLiteral("INSTRUCAO"), l.codigoInstrucao, db::FieldType::Float);
        p.set(QStringLiteral("TITULO"), l.titulo, db::FieldType::Float);
        p.set(QStringLiteral("DATA"), l.data, db::FieldType::DateTime);
        p.set(QStringLiteral("USUARIO"), usuario, db::FieldType::Float);
        p.set(QStringLiteral("COMPLEMENTO"), l.complemento);
        p.set(QStringLiteral("OBSERVACAO"), l.observacao);
        // An account key of 0 means no account and is stored as NULL, not as a reference to
        // account 0.
        p.set(QStringLiteral("CONTA"), l.contaCorrente ? QVariant(l.contaCorrente) : QVariant(), db::FieldType::Float);
        s.execute(QStringLiteral("INSERT INTO TRELM_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,\n"
                                 "       SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, SEQUENCIAL_CONTA_CORRENTE)\n"
                                 "VALUES (:CHAVE, :INSTRUCAO, :TITULO, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :CONTA)"),
                  p);
        chaves.push_back(chave);
        // Only instructions that come from a return are linked to it. The link is made after the
        // insert because it refers to the instruction's new key.
        if (!idDevolucao.isNull()) {
            db::Params r;
            r.set(QStringLiteral("DEVOLUCAO"), idDevolucao, db::FieldType::Float);
            r.set(QStringLiteral("INSTRUCAO"), chave, db::FieldType::Float);
            s.execute(QStringLiteral("BEGIN TRELM_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO(:DEVOLUCAO, :INSTRUCAO); END;"), r);
            InsereClausulaIn(5, l.titulo);
        }
    }
    return chaves;
}

namespace {
QString config(const char* campo)
{
    // A setting that cannot be read counts as none.
    try {
        return BuscaConfig(TrechoSQL(campo)).toString();
    } catch (const std::exception&) {
        return {};
    }
}
} // namespace

// Recalculates the late interest and fine of titles moved to another bank's collection kind. A
// line counts only if the title is unsettled with origin "D", the kind is of type "CO" and the two
// banks differ; other lines leave the title as it was.
void AtualizaMoraMultaEspecie(db::Session& s, const std::vector<LinhaInstrucao>& linhas)
{
    QString calculoMora, calculoMulta;
    bool lidos = false;
    for (const LinhaInstrucao& l : linhas) {
        if (l.especie.isNull() || l.especie.toString().trimmed().isEmpty())
            continue;
        const db::Result e = s.execute(QStringLiteral("SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA "
                                                      "FROM TRELM_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESPECIE"),
                                       numero("ESPECIE", l.especie));
        const db::Result t = s.execute(QStringLiteral("SELECT ORIGEM, CODIGO_BANCO, VALOR FROM TRELM_FIN.V_TITULO_RECEBER "
                                                      "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND DATA_BAIXA IS NULL"),
                                       numero("TITULO", l.titulo));
        if (e.rowCount() == 0 || t.rowCount() == 0)
            continue;
        // Banks are compared as text, so a title without a bank differs from any kind that has
        // one, while two missing banks count as equal.
        if (t.value(0, 0).toString() != QLatin1String("D") || e.value(0, 0).toString() != QLatin1String("CO")
            || t.value(0, 1).toString() == e.value(0, 1).toString())
            continue;
        // The settings are read at the first line that needs them and reused afterwards. A
        // separate flag is kept because an empty text is a valid outcome of reading them.
        if (!lidos) {
            calculoMora = config("CALCULO_MORA");
            calculoMulta = config("CALCULO_MULTA");
            lidos = true;
        }
        const MoraMulta m = CalculaMoraMulta(t.value(0, 2).toDouble(), e.value(0, 2).toDouble(), e.value(0, 3).toDouble(),
                                             calculoMora, calculoMulta);
        db::Params p;
        // A charge that the calculation leaves without a value is written as 0, replacing the
        // title's former charge.
        p.set(QStringLiteral("MULTA"), m.multa.value_or(0), db::FieldType::Float);
        p.set(QStringLiteral("MORA"), m.mora.value_or(0), db::FieldType::Float);
        p.set(QStringLiteral("TITULO"), l.titulo, db::FieldType::Float);
        s.execute(QStringLiteral("UPDATE TRELM_FIN.TITULO_RECEBER SET MULTA = :MULTA, MORA_DIARIA = :MORA "
                                 "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                  p);
    }
}

// Records instructions that belong to no return, hence the null return id. The commit is reached
// only when both the inserts and the charge updates have finished without an exception.
std::vector<qlonglong> ConfirmaInstrucoes(db::Session& s, const std::vector<LinhaInstrucao>& linhas)
{
    db::TransactionScope tx(s);
    std::vector<qlonglong> chaves = GravaInstrucoes(s, linhas, QVariant());
    AtualizaMoraMultaEspecie(s, linhas);
    tx.commit();
    return chaves;
}

// --- closing a full return ---------------------------------------------------------------

bool VerificaFechamentoDevolucao(const DevolucaoInstrucao& d)
{
    return !d.agrupado && (d.modalidade == 0 || d.modalidade == 1) && d.abrangencia == 1 && d.composicao != QLatin1String("O");
}

// Adds up the complements of one instruction code over the titles of an order. The titles are
// chosen with IN rather than a join, so a title related to the order more than once is still
// summed once. Without instructions the result is 0.
double SomaInstrucoesPedido(db::Session& s, qlonglong pedido, const QVariant& codigo)
{
    db::Params p;
    p.set(QStringLiteral("PEDIDO"), pedido, db::FieldType::Float);
    p.set(QStringLiteral("CODIGO"), codigo, db::FieldType::Float);
    const db::Result r = s.execute(
        QStringLiteral("SELECT NVL(SUM(TRELM_FIN.COMPLEMENTO_NUMERICO(I.COMPLEMENTO)), 0)\n"
                       "  FROM TRELM_FIN.INSTRUCAO_TITULO I\n"
                       " WHERE I.CODIGO_INSTRUCAO_COBRANCA = :CODIGO\n"
                       "   AND I.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
                       "         FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :PEDIDO)"),
        p);
    return r.rowCount() ? r.value(0, 0).toDouble() : 0;
}

// Only builds the question; comparing the two amounts is up to the caller. The locale is fixed to
// Brazil so that 1234.5 reads 1.234,50 whatever the machine's settings.
QString MensagemValorInstrucao(double soma, double total)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return u("Valor da Instrução (R$ ") + br.toString(soma, 'f', 2) + u(") não confere com o Valor Total da Devolução (R$ ")
           + br.toString(total, 'f', 2) + u("). Deseja Continuar!");
}

// Takes keys such as GravaInstrucoes returns. For each one, the link to the return goes before the
// instruction itself, so no link is left pointing to a deleted row; an empty list does nothing.
void ExcluiInstrucoes(db::Session& s, const std::vector<qlonglong>& chaves)
{
    for (qlonglong chave : chaves) {
        const db::Params p = numero("CHAVE", chave);
        s.execute(QStringLiteral("DELETE FROM TRELM_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_INSTRUCAO = :CHAVE"), p);
        s.execute(QStringLiteral("DELETE FROM TRELM_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :CHAVE"), p);
    }
}

} // namespace trelm::receivables
