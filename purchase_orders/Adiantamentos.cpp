/*
 * Checks the advances paid on a purchase order, registers the bank accounts they are paid to, and
 * supplies the SQL for listing and changing both. Some functions run their statement at once
 * through consulta on Database1(). Others only return SQL text, whose named parameters the caller
 * has to bind. An advance is meant to pass VerificaAdiantamento before InsereAdiantamento or
 * AlteraAdiantamento is run, because the statements repeat none of its checks. An account is
 * looked up with ContaRegistrada, and RegistraConta adds it when the lookup gives null. No
 * transaction is opened or committed here, so that stays with the caller or the database layer.
 */
#include "purchase_orders/Adiantamentos.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"

namespace trelm::purchase_orders {

namespace {

// Literals with accents must pass through here: read as Latin-1, the two UTF-8 bytes of a "Ç"
// would become two wrong characters in a message or a column title.
QString u(const char* s) { return QString::fromUtf8(s); }

// The common way to the database for the statements run here. `origem` labels the statement and is
// read as Latin-1, so keep these labels plain ASCII.
db::Result consulta(const QString& sql, const db::Params& p, const char* origem)
{
    return Database1().execute(sql, p, QString::fromLatin1(origem));
}

// Blank text counts as empty as well as null, since a key may come from an edit field. A zero is
// not empty: its text is "0".
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The four values that identify an account, shared by ContaRegistrada and RegistraConta so that an
// account is searched for under the same values it was stored with. The check digits are not part
// of the identity.
db::Params parametrosConta(const QVariant& entidade, const ContaBancaria& c)
{
    db::Params p;
    p.set(QStringLiteral("ID_ENTIDADE"), entidade, db::FieldType::Integer);
    p.set(QStringLiteral("CODIGO_BANCO"), c.banco, db::FieldType::Integer);
    p.set(QStringLiteral("AGENCIA"), c.agencia, db::FieldType::String);
    p.set(QStringLiteral("CONTA"), c.conta, db::FieldType::String);
    return p;
}

} // namespace

// Refuses an account only when it is registered for the entity and marked inactive. The query
// counts inactive matches, so 0 gives true and 1 gives false. An account that is not registered at
// all therefore passes, and so does one whose ATIVA is null, which NVL reads as 1.
bool ValidaContaFavorecido(const QString& Agencia, const QString& Conta, double Banco, double CodEntidade)
{
    db::Params p;
    p.set(QStringLiteral("CodEntidade"), CodEntidade, db::FieldType::Float);
    p.set(QStringLiteral("Banco"), Banco, db::FieldType::Float);
    p.set(QStringLiteral("Agencia"), Agencia, db::FieldType::String);
    p.set(QStringLiteral("Conta"), Conta, db::FieldType::String);
    const db::Result r = consulta(u("SELECT /*PRG# 3362*/ COUNT(*) FROM TRELM_FIN.CONTA_CORRENTE_ENTIDADE C\n"
                                    "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                    " WHERE E.ID_ENTIDADE = :CodEntidade AND C.CODIGO_BANCO = :Banco\n"
                                    "   AND C.AGENCIA = :Agencia AND C.CONTA = :Conta AND NVL(C.ATIVA, 1) = 0"),
                                  p, "Q_ValidaContaFavorecido");
    return r.rowCount() == 0 || r.value(0, 0).toLongLong() == 0;
}

// Gives the key of the entity's account, or a null QVariant when there is none. If several rows
// match, the lowest key wins, so repeated calls agree. Inactive accounts are found too, because
// ATIVA is not tested; use ValidaContaFavorecido for that. In Oracle a null bank, branch or
// account number equals nothing and finds no row.
QVariant ContaRegistrada(const QVariant& entidade, const ContaBancaria& conta)
{
    const db::Result r =
        consulta(u("SELECT /*PRG# 3357*/ ID_CONTA_CORRENTE_ENTIDADE FROM TRELM_FIN.CONTA_CORRENTE_ENTIDADE\n"
                   " WHERE CODIGO_BANCO = :CODIGO_BANCO AND CONTA = :CONTA AND AGENCIA = :AGENCIA AND ID_ENTIDADE = :ID_ENTIDADE\n"
                   " ORDER BY ID_CONTA_CORRENTE_ENTIDADE FETCH FIRST 1 ROWS ONLY"),
                 parametrosConta(entidade, conta), "Q_ContaCorrenteEntidade");
    return r.rowCount() ? r.value(0, 0) : QVariant();
}

// Adds the account as active (ATIVA is the literal 1) and returns its new key. It does not look
// for an existing row, so call ContaRegistrada first to avoid a second copy. With `comTipo` false
// the TIPO column is stored null, and ContaDoTipo will not find that account, as it compares TIPO
// by equality.
QVariant RegistraConta(const QVariant& entidade, const ContaBancaria& conta, bool comTipo)
{
    // The key is drawn from the sequence before the insert, so it can be returned without reading
    // the new row back.
    const double chave = ProximoSequencial("TRELM_FIN.SQ_CONTA_CORRENTE_ENTIDADE");
    db::Params p = parametrosConta(entidade, conta);
    p.set(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"), chave, db::FieldType::Float);
    p.set(QStringLiteral("NOME"), conta.nome, db::FieldType::String);
    p.set(QStringLiteral("TIPO"), comTipo ? QVariant(conta.tipo) : QVariant(), db::FieldType::String);
    p.set(QStringLiteral("CNPJ_CPF_FAVORECIDO"), conta.cnpjCpf, db::FieldType::String);
    p.set(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), conta.tipoPessoa, db::FieldType::String);
    p.set(QStringLiteral("DIGITO_AGENCIA"), conta.digitoAgencia, db::FieldType::String);
    p.set(QStringLiteral("DIGITO_CONTA"), conta.digitoConta, db::FieldType::String);
    p.set(QStringLiteral("TIPO_CONTA"), conta.tipoConta, db::FieldType::Integer);
    consulta(u("INSERT /*PRG# 3357*/ INTO TRELM_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, CODIGO_BANCO, ID_ENTIDADE, CONTA,\n"
               "  AGENCIA, NOME, ATIVA, TIPO, CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, DIGITO_AGENCIA, DIGITO_CONTA, TIPO_CONTA)\n"
               "VALUES (:ID_CONTA_CORRENTE_ENTIDADE, :CODIGO_BANCO, :ID_ENTIDADE, :CONTA, :AGENCIA, :NOME, 1, :TIPO,\n"
               "  :CNPJ_CPF_FAVORECIDO, :TIPO_PESSOA_FAVORECIDO, :DIGITO_AGENCIA, :DIGITO_CONTA, :TIPO_CONTA)"),
             p, "Q_InsereContaCorrente");
    return chave;
}

// Replaces the tax number stored with one account, found by its key.
void AtualizaCnpjConta(const QVariant& idConta, const QString& cnpjCpf)
{
    // A blank number leaves the stored one as it is, so a form with the field empty does not erase
    // it.
    if (cnpjCpf.trimmed().isEmpty())
        return;
    db::Params p;
    p.set(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"), idConta, db::FieldType::Integer);
    p.set(QStringLiteral("CNPJ_CPF_FAVORECIDO"), cnpjCpf, db::FieldType::String);
    consulta(u("UPDATE /*PRG# 3357*/ TRELM_FIN.CONTA_CORRENTE_ENTIDADE SET CNPJ_CPF_FAVORECIDO = :CNPJ_CPF_FAVORECIDO\n"
               " WHERE ID_CONTA_CORRENTE_ENTIDADE = :ID_CONTA_CORRENTE_ENTIDADE"),
             p, "Q_AtualizaContaCorrente");
}

// Unlike AtualizaCnpjConta, this writes whatever it is given: an empty `tipoPessoa` replaces the
// stored value too.
void DefineTipoPessoaConta(const QVariant& idConta, const QString& tipoPessoa)
{
    db::Params p;
    p.set(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"), idConta, db::FieldType::Integer);
    p.set(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), tipoPessoa, db::FieldType::String);
    consulta(u("UPDATE /*PRG# 3357*/ TRELM_FIN.CONTA_CORRENTE_ENTIDADE SET TIPO_PESSOA_FAVORECIDO = :TIPO_PESSOA_FAVORECIDO\n"
               " WHERE ID_CONTA_CORRENTE_ENTIDADE = :ID_CONTA_CORRENTE_ENTIDADE"),
             p, "Q_TipoPessoaConta");
}

// Copies the account into the supplier record of the entity. The six columns are overwritten
// together, so an empty digit or type in `conta` replaces the supplier's earlier value. False
// means that no row was updated, as when the entity has no supplier record.
bool AtualizaContaFornecedor(const QVariant& entidade, const ContaBancaria& conta)
{
    db::Params p;
    p.set(QStringLiteral("ID_ENTIDADE"), entidade, db::FieldType::Integer);
    p.set(QStringLiteral("CODIGO_BANCO"), conta.banco, db::FieldType::Integer);
    p.set(QStringLiteral("CODIGO_AGENCIA"), conta.agencia, db::FieldType::String);
    p.set(QStringLiteral("DIGITO_AGENCIA"), conta.digitoAgencia, db::FieldType::String);
    p.set(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), conta.conta, db::FieldType::String);
    p.set(QStringLiteral("DIGITO_CONTA_CORRENTE"), conta.digitoConta, db::FieldType::String);
    // The supplier table takes the account type as text while CONTA_CORRENTE_ENTIDADE takes a
    // number: 1 is written here as "1", and PesquisaContasFavorecido turns it back with TO_NUMBER.
    // A null type is kept null rather than converted to a string.
    p.set(QStringLiteral("TIPO_CONTA"), conta.tipoConta.isNull() ? QVariant() : QVariant(conta.tipoConta.toString()),
          db::FieldType::String);
    const db::Result r =
        consulta(u("UPDATE /*PRG# 3357*/ TRELM_MAT.FORNECEDOR SET CODIGO_BANCO = :CODIGO_BANCO, CODIGO_AGENCIA = :CODIGO_AGENCIA,\n"
                   "  DIGITO_AGENCIA = :DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR = :CONTA_CORRENTE_FORNECEDOR,\n"
                   "  DIGITO_CONTA_CORRENTE = :DIGITO_CONTA_CORRENTE, TIPO_CONTA = :TIPO_CONTA\n"
                   " WHERE ID_ENTIDADE = :ID_ENTIDADE"),
                 p, "Q_Fornecedor");
    return r.rowsAffected() > 0;
}

// "RE" and "CA" disable the buttons whatever the setting. "AP" disables them only when
// `aprovacaoOrdemCompra` is 1: "AP" with 0 gives true, "AP" with 1 gives false. The comparison is
// exact, so lower case or padded codes count as any other situation and leave the buttons enabled.
bool BotoesAdiantamentoHabilitados(const QString& situacao, int aprovacaoOrdemCompra)
{
    return situacao != QLatin1String("RE") && situacao != QLatin1String("CA") &&
           !(aprovacaoOrdemCompra == 1 && situacao == QLatin1String("AP"));
}

// True when the order has at least one settlement, not cancelled, that has already taken an
// advance into account. Settlements whose VALOR_ADIANTAMENTO is zero or null do not count.
// VerificaAdiantamento uses this to block changes to the advances behind such a settlement.
bool AcertoComAdiantamento(const QVariant& ordem)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    const db::Result r = consulta(u("SELECT /*PRG# 3357*/ COUNT(*) FROM TRELM_PEC.ACERTO\n"
                                    " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND VALOR_ADIANTAMENTO > 0\n"
                                    "   AND CANCELADO = 0"),
                                  p, "Q_AcertoAdiantamento");
    return r.rowCount() && r.value(0, 0).toLongLong() > 0;
}

// Looks the code up in the bank table, so a code that is filled in but unknown gives false just as
// an empty one does.
bool BancoExiste(const QVariant& banco)
{
    // An empty code is answered without a query.
    if (vazio(banco))
        return false;
    db::Params p;
    p.set(QStringLiteral("CODIGO_BANCO"), banco, db::FieldType::Integer);
    return consulta(u("SELECT /*PRG# 3357*/ 1 FROM TRELM_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"), p, "Q_Banco").rowCount() > 0;
}

namespace {

// An account is accepted when it is active, of financial type 1, has no child accounts, and
// belongs to the chart of the given company or of a company that FILIAL links to it as a branch.
// PesquisaEmpenhoAdiantamento(true) offers accounts under the same conditions; change both
// together, or the pick list will offer accounts that are refused here.
bool contaContabilValida(const QVariant& empenho, const QVariant& empresa)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPENHO"), empenho, db::FieldType::Integer);
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
    const db::Result r = consulta(
        u("SELECT /*PRG# 3357*/ COUNT(*) FROM TRELM_GER.EMPENHO E\n"
          " WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
          "   AND EXISTS (SELECT 1 FROM TRELM_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO\n"
          "                  AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN\n"
          "                       (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))\n"
          "   AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(E.CODIGO_EMPENHO) = 0"),
        p, "Q_ContaContabil");
    return r.rowCount() && r.value(0, 0).toLongLong() > 0;
}

} // namespace

// Reports the first problem found, together with the field it concerns; nullopt means the account
// is accepted. The bank must exist in the bank table, while the name, branch and account number
// only have to be non-blank. With both bank and branch missing, only the bank is reported.
std::optional<RecusaAdiantamento> VerificaContaFavorecido(const ContaBancaria& c)
{
    using C = RecusaAdiantamento::Campo;
    if (!BancoExiste(c.banco))
        return RecusaAdiantamento{u("ATENÇÃO: Banco Inexistente ou não informado! "), false, C::Banco};
    if (c.nome.trimmed().isEmpty())
        return RecusaAdiantamento{u("ATENÇÃO: Nome do Favorecido não informado! "), false, C::Favorecido};
    if (c.agencia.trimmed().isEmpty())
        return RecusaAdiantamento{u("ATENÇÃO: Agência do Favorecido não informada! "), false, C::Agencia};
    if (c.conta.trimmed().isEmpty())
        return RecusaAdiantamento{u("ATENÇÃO: Conta Corrente do Favorecido não informada! "), false, C::Conta};
    return std::nullopt;
}

// The check to make before AtualizaContaFornecedor. It differs from VerificaContaFavorecido in two
// ways: the name is tested before the bank, and the bank only has to be filled in, so a code
// absent from the bank table passes here and is refused there.
std::optional<RecusaAdiantamento> VerificaAtualizacaoFornecedor(const ContaBancaria& c)
{
    using C = RecusaAdiantamento::Campo;
    if (c.nome.trimmed().isEmpty())
        return RecusaAdiantamento{u("Atenção! Nome do Favorecido não informado!"), false, C::Favorecido};
    if (vazio(c.banco))
        return RecusaAdiantamento{u("Atenção! Banco do Favorecido não informado!"), false, C::Banco};
    if (c.agencia.trimmed().isEmpty())
        return RecusaAdiantamento{u("Atenção! Agência do Favorecido não informado!"), false, C::Agencia};
    if (c.conta.trimmed().isEmpty())
        return RecusaAdiantamento{u("Atenção! Conta Corrente do Favorecido não informado!"), false, C::Conta};
    return std::nullopt;
}

// Runs the checks from the order down to the single fields and stops at the first refusal; nullopt
// lets the advance be saved. The settlement check comes first because it blocks a change to the
// advances whatever the other data holds.
std::optional<RecusaAdiantamento> VerificaAdiantamento(const DadosAdiantamento& a)
{
    if (AcertoComAdiantamento(a.ordem))
        return RecusaAdiantamento{u("ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou "
                        "modificar Adiantamento(s)! ")};
    const ContaBancaria& c = a.conta;
    // For this type an incomplete account gets one general message instead of the one for the
    // field. With the branch blank, "ICMS COMPRA" is refused here, while another type goes on to
    // the branch message of VerificaContaFavorecido. A complete account still goes through the
    // later checks, which also test that the bank exists.
    if (a.tipo == QLatin1String("ICMS COMPRA") &&
        (c.nome.trimmed().isEmpty() || vazio(c.banco) || c.agencia.trimmed().isEmpty() || c.conta.trimmed().isEmpty()))
        return RecusaAdiantamento{u("Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos corretamente! "),
                      true};
    // The ledger account is optional: an empty one passes, and a filled one is tested only when
    // the unified chart of accounts is in use.
    if (a.planoContasUnificado && !vazio(a.empenho) && !contaContabilValida(a.empenho, a.empresa))
        return RecusaAdiantamento{u("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                        "necessário configurá-la no cadastro de Plano de Contas! "),
                      true};
    return VerificaContaFavorecido(c);
}

// Gives the title's own number back when the title has a settlement date, else a null QVariant.
// Null covers three cases alike: no number given, no such title, and a title still open. Test the
// result with isNull.
QVariant TituloPagarBaixado(const QVariant& sequencialTitulo)
{
    if (vazio(sequencialTitulo))
        return {};
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), sequencialTitulo, db::FieldType::Integer);
    const db::Result r = consulta(u("SELECT /*PRG# 3362*/ SEQUENCIAL_TITULO_PAGAR FROM TRELM_FIN.TITULO_PAGAR\n"
                                    " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND DATA_BAIXA IS NOT NULL"),
                                  p, "Q_TituloBaixado");
    return r.rowCount() ? r.value(0, 0) : QVariant();
}

// The entity's first account registered under a type, the lowest key winning when there are
// several. Only name, bank, branch and account number are filled; the check digits, tax number and
// account type keep their defaults, so do not pass the result to RegistraConta or
// AtualizaContaFornecedor as a complete account. Inactive accounts are not excluded.
std::optional<ContaBancaria> ContaDoTipo(const QVariant& entidade, const QString& tipo)
{
    db::Params p;
    p.set(QStringLiteral("ID_ENTIDADE"), entidade, db::FieldType::Integer);
    p.set(QStringLiteral("TIPO"), tipo, db::FieldType::String);
    const db::Result r = consulta(u("SELECT /*PRG# 3357*/ NOME, CODIGO_BANCO, AGENCIA, CONTA FROM TRELM_FIN.CONTA_CORRENTE_ENTIDADE\n"
                                    " WHERE TIPO = :TIPO AND ID_ENTIDADE = :ID_ENTIDADE\n"
                                    " ORDER BY ID_CONTA_CORRENTE_ENTIDADE FETCH FIRST 1 ROWS ONLY"),
                                  p, "Q_ContaTipo");
    if (!r.rowCount())
        return std::nullopt;
    // The indexes follow the order of the SELECT list above; a column added there belongs at its
    // end.
    ContaBancaria c;
    c.nome = r.value(0, 0).toString();
    c.banco = r.value(0, 1);
    c.agencia = r.value(0, 2).toString();
    c.conta = r.value(0, 3).toString();
    return c;
}

// The amount is worked out by a database package, not here. The result can be null, so test it
// before using it as a number.
QVariant ValorAdiantamentoIcms(const QVariant& ordem)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    const db::Result r =
        consulta(u("SELECT /*PRG# 3357*/ TRELM_PEC.PKG_ADIANTAMENTO_COMPRA_GADO.VALOR_ADIANTAMENTO_ICMS(:ID_ORDEM_COMPRA_GADO) FROM DUAL"),
                 p, "Q_ValorIcms");
    return r.rowCount() ? r.value(0, 0) : QVariant();
}

// The advances of one order, one SQL line per list entry. The bank is an inner join, so an advance
// whose bank is missing from the bank table is not listed; BancoExiste keeps such a code from
// being saved. The ledger account and the company are outer joins because an advance may have
// neither.
QStringList SqlAdiantamento()
{
    // The ORDER BY marker has to stay an entry of its own, directly before the ordering, because
    // whatever follows it is what gets replaced. A filter added after it would be lost on the
    // first re-sort.
    return {u("SELECT /*PRG# 3362*/ A.ID_ADIANTAMENTO_COMPRA_GADO, A.ID_ORDEM_COMPRA_GADO,"),
            u("  A.DATA_PAGAMENTO \"Data Pagamento\", A.VALOR \"Valor\", A.TIPO \"Tipo\", A.FAVORECIDO \"Favorecido\","),
            u("  A.CNPJ_CPF_FAVORECIDO, A.TIPO_PESSOA_FAVORECIDO, A.CODIGO_BANCO \"Banco\", B.NOME \"Nome Banco\","),
            u("  A.AGENCIA \"Agência\", A.DIGITO_AGENCIA, A.CONTA_CORRENTE \"Conta Corrente\", A.DIGITO_CONTA_CORRENTE,"),
            u("  A.TIPO_CONTA, A.DEDUZ_ACERTO_FINAL, DECODE(A.DEDUZ_ACERTO_FINAL, 1, 'Sim', 'Não') \"Deduzir\","),
            u("  A.SEQUENCIAL_ESPECIE_TITULO, A.CODIGO_EMPENHO, E.DESCRICAO DESCRICAO_EMPENHO,"),
            u("  A.CODIGO_EMPRESA_LOCAL, EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, A.SEQUENCIAL_TITULO_PAGAR"),
            u("  FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO A"),
            u("  JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"),
            u("  LEFT JOIN TRELM_GER.EMPENHO E ON E.CODIGO_EMPENHO = A.CODIGO_EMPENHO"),
            u("  LEFT JOIN TRELM_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = A.CODIGO_EMPRESA_LOCAL"),
            u(" WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
            // A title click replaces the order from here on.
            u("/* Clausula ORDER BY */"),
            u(" ORDER BY A.DATA_PAGAMENTO")};
}

// Two sums for the order: the total of its advances, and the part with DEDUZ_ACERTO_FINAL equal to
// 1. Advances of 100 marked 1 and 50 marked 0 give 150 and 100. SUM over no rows is null, so NVL
// makes an order without advances show 0 in both.
QStringList SqlTotalAdiantamento()
{
    return {u("SELECT /*PRG# 3362*/ NVL(SUM(VALOR), 0) \"Valor Total\","),
            u("  NVL(SUM(DECODE(DEDUZ_ACERTO_FINAL, 1, VALOR, 0)), 0) \"TOTAL SIM\""),
            u("  FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO")};
}

// The caller supplies the key, ID_ADIANTAMENTO_COMPRA_GADO. SEQUENCIAL_TITULO_PAGAR is not among
// the columns: the payable title is linked afterwards, by AtualizaTituloAdiantamento or
// AlteraAdiantamento.
QString InsereAdiantamento()
{
    return u("INSERT /*PRG# 3357*/ INTO TRELM_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, DATA_PAGAMENTO,\n"
             "  VALOR, TIPO, FAVORECIDO, CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA,\n"
             "  CONTA_CORRENTE, DIGITO_CONTA_CORRENTE, TIPO_CONTA, DEDUZ_ACERTO_FINAL, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO,\n"
             "  CODIGO_EMPRESA_LOCAL)\n"
             "VALUES (:ID_ADIANTAMENTO_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO, :DATA_PAGAMENTO, :VALOR, :TIPO, :FAVORECIDO,\n"
             "  :CNPJ_CPF_FAVORECIDO, :TIPO_PESSOA_FAVORECIDO, :CODIGO_BANCO, :AGENCIA, :DIGITO_AGENCIA, :CONTA_CORRENTE,\n"
             "  :DIGITO_CONTA_CORRENTE, :TIPO_CONTA, :DEDUZ_ACERTO_FINAL, :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_EMPENHO,\n"
             "  :CODIGO_EMPRESA_LOCAL)");
}

// The row is found by its key under the OLD_ parameter name, and neither the key nor the order is
// changed. SEQUENCIAL_TITULO_PAGAR is among the columns set, so bind its current value: a null
// there would cut the advance from its payable title.
QString AlteraAdiantamento()
{
    // The account type chosen when the advance was inserted stays.
    return u("UPDATE /*PRG# 3357*/ TRELM_PEC.ADIANTAMENTO_COMPRA_GADO SET DATA_PAGAMENTO = :DATA_PAGAMENTO, VALOR = :VALOR, TIPO = :TIPO,\n"
             "  FAVORECIDO = :FAVORECIDO, CNPJ_CPF_FAVORECIDO = :CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO = :TIPO_PESSOA_FAVORECIDO,\n"
             "  CODIGO_BANCO = :CODIGO_BANCO, AGENCIA = :AGENCIA, DIGITO_AGENCIA = :DIGITO_AGENCIA, CONTA_CORRENTE = :CONTA_CORRENTE,\n"
             "  DIGITO_CONTA_CORRENTE = :DIGITO_CONTA_CORRENTE, DEDUZ_ACERTO_FINAL = :DEDUZ_ACERTO_FINAL,\n"
             "  SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO = :CODIGO_EMPENHO,\n"
             "  CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL, SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
             " WHERE ID_ADIANTAMENTO_COMPRA_GADO = :OLD_ID_ADIANTAMENTO_COMPRA_GADO");
}

// Deletes by key alone. The statement looks neither at the order's settlements nor at the payable
// title; AcertoComAdiantamento and TituloPagarBaixado answer those questions beforehand.
QString ExcluiAdiantamento()
{
    return u("DELETE /*PRG# 3357*/ FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ADIANTAMENTO_COMPRA_GADO = :OLD_ID_ADIANTAMENTO_COMPRA_GADO");
}

// Writes only the link to the payable title, so it can run without binding the other values of the
// advance. Its key parameter has no OLD_ prefix, unlike the one in AlteraAdiantamento.
QString AtualizaTituloAdiantamento()
{
    return u("UPDATE /*PRG# 3362*/ TRELM_PEC.ADIANTAMENTO_COMPRA_GADO SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
             " WHERE ID_ADIANTAMENTO_COMPRA_GADO = :ID_ADIANTAMENTO_COMPRA_GADO");
}

// The accounts linked to an order, in the order they were linked by key. The details are read from
// the registered account at each query, so a later change to that account shows here. The favoured
// name comes from the entity, not from the NOME of the account. A TIPO_CONTA other than 1, null
// included, reads 'Poupança'.
QStringList SqlContasBancarias()
{
    return {u("SELECT A.ID_ACERTO_CONTA_BANCARIA, A.ID_ORDEM_COMPRA_GADO, A.ID_CONTA_CORRENTE_ENTIDADE, C.CODIGO_BANCO,"),
            u("  B.NOME DESCRICAO, C.AGENCIA, C.DIGITO_AGENCIA, C.CONTA, C.DIGITO_CONTA,"),
            u("  DECODE(C.TIPO_CONTA, 1, 'Corrente', 'Poupança') TIPO_CONTA, C.TIPO, C.TIPO_PESSOA_FAVORECIDO,"),
            u("  C.CNPJ_CPF_FAVORECIDO, E.NOME FAVORECIDO"),
            u("  FROM TRELM_PEC.ACERTO_CONTA_BANCARIA A"),
            u("  JOIN TRELM_FIN.CONTA_CORRENTE_ENTIDADE C ON C.ID_CONTA_CORRENTE_ENTIDADE = A.ID_CONTA_CORRENTE_ENTIDADE"),
            u("  LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO"),
            u("  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"),
            u(" WHERE A.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado"),
            u(" ORDER BY A.ID_ACERTO_CONTA_BANCARIA")};
}

// Stores only the link between order and account. The account must have its key already, from
// ContaRegistrada or RegistraConta.
QString InsereContaBancaria()
{
    return u("INSERT INTO TRELM_PEC.ACERTO_CONTA_BANCARIA (ID_ACERTO_CONTA_BANCARIA, ID_ORDEM_COMPRA_GADO, ID_CONTA_CORRENTE_ENTIDADE)\n"
             "VALUES (:ID_ACERTO_CONTA_BANCARIA, :ID_ORDEM_COMPRA_GADO, :ID_CONTA_CORRENTE_ENTIDADE)");
}

// Removes the link; the registered account itself stays and can be linked again.
QString ExcluiContaBancaria()
{
    return u("DELETE FROM TRELM_PEC.ACERTO_CONTA_BANCARIA WHERE ID_ACERTO_CONTA_BANCARIA = :OLD_ID_ACERTO_CONTA_BANCARIA");
}

// The title kinds the user has been given. EXISTS, rather than a join, lists a kind once even if
// the user is assigned to it twice. The user name is compared as bound, with no change of case.
QString SqlEspeciesUsuario()
{
    return u("SELECT /*PRG# 3357*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO FROM TRELM_FIN.ESPECIE_TITULO E\n"
             " WHERE EXISTS (SELECT 1 FROM TRELM_FIN.ESPECIE_TITULO_USUARIO U\n"
             "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)\n"
             " ORDER BY E.DESCRICAO");
}

// Builds the pick list from two sources: the entity's active registered accounts (ORIGEM 1) and
// the account in its supplier record (ORIGEM 2). `ligacao` adds the key of the registered account,
// for callers that have to link it. The halves of the UNION ALL must keep equal column counts, 14
// with `ligacao` and 13 without, so a column added to one half is needed in the other at the same
// position.
QString PesquisaContasFavorecido(bool ligacao)
{
    // This half names the columns that the outer query reads through X. The tax number is the
    // account's own with `ligacao`, and the entity's without it.
    const QString registradas =
        ligacao ? u("SELECT /*PRG# 3357*/ C.CODIGO_BANCO, B.NOME, C.AGENCIA, C.DIGITO_AGENCIA, C.CONTA, C.DIGITO_CONTA, C.NOME FAVORECIDO,\n"
                    "       C.CNPJ_CPF_FAVORECIDO CNPJ_CPF, E.CODIGO_ENTIDADE, C.TIPO_CONTA, C.TIPO_PESSOA_FAVORECIDO,\n"
                    "       C.ID_CONTA_CORRENTE_ENTIDADE, 1 ORIGEM, C.ID_CONTA_CORRENTE_ENTIDADE ORDEM\n")
                : u("SELECT /*PRG# 3357*/ C.CODIGO_BANCO, B.NOME, C.AGENCIA, C.DIGITO_AGENCIA, C.CONTA, C.DIGITO_CONTA, C.NOME FAVORECIDO,\n"
                    "       E.CPF_CNPJ CNPJ_CPF, E.CODIGO_ENTIDADE, C.TIPO_CONTA, C.TIPO_PESSOA_FAVORECIDO,\n"
                    "       1 ORIGEM, C.ID_CONTA_CORRENTE_ENTIDADE ORDEM\n");
    // The supplier record has no account key, so with `ligacao` it is paired with the entity's
    // active registered accounts in the same bank and takes their key. If there is none in that
    // bank, the supplier's row is left out. Without `ligacao` no pairing is needed and ORDEM is a
    // fixed 0.
    const QString fornecedor =
        ligacao ? u("SELECT /*PRG# 3357*/ F.CODIGO_BANCO, B.NOME, F.CODIGO_AGENCIA, F.DIGITO_AGENCIA, F.CONTA_CORRENTE_FORNECEDOR,\n"
                    "       F.DIGITO_CONTA_CORRENTE, F.RAZAO_SOCIAL, F.CGC, E.CODIGO_ENTIDADE, TO_NUMBER(F.TIPO_CONTA), 'J',\n"
                    "       R.ID_CONTA_CORRENTE_ENTIDADE, 2, R.ID_CONTA_CORRENTE_ENTIDADE\n"
                    "  FROM TRELM_MAT.FORNECEDOR F\n"
                    "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                    "  JOIN TRELM_FIN.CONTA_CORRENTE_ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE AND R.CODIGO_BANCO = F.CODIGO_BANCO\n"
                    "       AND NVL(R.ATIVA, 1) = 1\n")
                : u("SELECT /*PRG# 3357*/ F.CODIGO_BANCO, B.NOME, F.CODIGO_AGENCIA, F.DIGITO_AGENCIA, F.CONTA_CORRENTE_FORNECEDOR,\n"
                    "       F.DIGITO_CONTA_CORRENTE, F.RAZAO_SOCIAL, F.CGC, E.CODIGO_ENTIDADE, TO_NUMBER(F.TIPO_CONTA), 'J',\n"
                    "       2, 0\n"
                    "  FROM TRELM_MAT.FORNECEDOR F\n"
                    "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n");
    // Registered accounts are numbered first, by key, then the supplier's: keys 12 and 30 become 1
    // and 2, and the supplier's account 3. The optional key column goes last so that columns 0 to
    // 11 keep their places in both forms, as EscolheContaFavorecido reads by index. NOT EXISTS
    // drops a supplier account that is already registered, active or not; NVL to a blank makes two
    // null check digits count as equal.
    return u("SELECT /*PRG# 3357*/ ROW_NUMBER() OVER (ORDER BY X.ORIGEM, X.ORDEM) \"Seq\", X.CODIGO_BANCO \"Banco\", X.NOME \"Descrição\",\n"
             "       X.AGENCIA \"Agência\", X.DIGITO_AGENCIA \"Dígito Agência\", X.CONTA \"Conta\", X.DIGITO_CONTA \"Dígito Conta\",\n"
             "       X.FAVORECIDO \"Favorecido\", X.CNPJ_CPF \"CNPJ/CPF\", X.CODIGO_ENTIDADE \"Código Favorecido\",\n"
             "       X.TIPO_CONTA \"Tipo Conta\", X.TIPO_PESSOA_FAVORECIDO \"Tipo Pessoa\"") +
           (ligacao ? u(", X.ID_CONTA_CORRENTE_ENTIDADE \"ID Conta Corrente\"") : QString()) +
           u("\n  FROM (") + registradas +
           u("  FROM TRELM_FIN.CONTA_CORRENTE_ENTIDADE C\n"
             "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
             "  LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
             " WHERE C.ID_ENTIDADE = :ID_ENTIDADE AND NVL(C.ATIVA, 1) = 1\n"
             "UNION ALL\n") +
           fornecedor +
           u("  LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = F.CODIGO_BANCO\n"
             " WHERE F.ID_ENTIDADE = :ID_ENTIDADE AND F.CODIGO_BANCO IS NOT NULL\n"
             "   AND NOT EXISTS (SELECT 1 FROM TRELM_FIN.CONTA_CORRENTE_ENTIDADE Z WHERE Z.ID_ENTIDADE = F.ID_ENTIDADE\n"
             "                      AND Z.CODIGO_BANCO = F.CODIGO_BANCO AND Z.AGENCIA = F.CODIGO_AGENCIA\n"
             "                      AND NVL(Z.DIGITO_AGENCIA, ' ') = NVL(F.DIGITO_AGENCIA, ' ')\n"
             "                      AND Z.CONTA = F.CONTA_CORRENTE_FORNECEDOR\n"
             "                      AND NVL(Z.DIGITO_CONTA, ' ') = NVL(F.DIGITO_CONTA_CORRENTE, ' '))) X\n"
             " ORDER BY 1");
}

// The ledger accounts offered for an advance. The unified form applies the conditions of
// contaContabilValida and needs only :CODIGO_EMPRESA. The other form needs :USUARIO as well, bound
// in upper case because it is compared with UPPER(USERNAME).
QString PesquisaEmpenhoAdiantamento(bool unificado)
{
    if (unificado)
        return u("SELECT /*PRG# 3357*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Conta Contábil\" FROM TRELM_GER.EMPENHO E\n"
                 " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
                 "   AND EXISTS (SELECT 1 FROM TRELM_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO\n"
                 "                  AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN\n"
                 "                       (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))\n"
                 "   AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(E.CODIGO_EMPENHO) = 0");
    // Here an account is offered when it is tied to the company through a cost object assigned to
    // the user. Several such cost objects would repeat the account, hence the DISTINCT.
    return u("SELECT DISTINCT /*PRG# 3357*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\" FROM TRELM_GER.EMPENHO E\n"
             "  JOIN TRELM_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
             "  JOIN TRELM_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
             "  JOIN TRELM_GER.OBJETO_CUSTO_FUNCIONARIO O ON O.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO\n"
             "  JOIN TRELM_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = O.CODIGO_FUNCIONARIO AND UPPER(FU.USERNAME) = :USUARIO\n"
             " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
}

// Lets the user pick an account and returns its full data, or nullopt when nothing was picked. The
// pick list hands back a single value, the "Seq" number, so the same query is run again and the
// row with that number is read. This depends on the numbering being the same in both runs, which
// is why text and parameters are shared.
std::optional<ContaEscolhida> EscolheContaFavorecido(const QVariant& entidade, bool ligacao)
{
    db::Params p;
    p.set(QStringLiteral("ID_ENTIDADE"), entidade, db::FieldType::Integer);
    const QString sql = PesquisaContasFavorecido(ligacao);
    const QVariant seq = F_PesquisaGlobal5().Open(sql, 1, 2, 3, pgWordSearch, QString(), p);
    if (seq.isNull())
        return std::nullopt;
    const db::Result r = consulta(sql, p, "Q_ContasFavorecido");
    for (int i = 0; i < r.rowCount(); ++i) {
        // Both sides are compared as integers, so it does not matter whether the number arrives as
        // text, double or integer.
        if (r.value(i, 0).toLongLong() != seq.toLongLong())
            continue;
        ContaEscolhida e;
        // Indexes into the outer SELECT of PesquisaContasFavorecido. Column 2, the bank's name, is
        // not kept, and column 9, the entity's code, serves only for the mask below.
        e.conta.banco = r.value(i, 1);
        e.conta.agencia = r.value(i, 3).toString();
        e.conta.digitoAgencia = r.value(i, 4).toString();
        e.conta.conta = r.value(i, 5).toString();
        e.conta.digitoConta = r.value(i, 6).toString();
        e.conta.nome = r.value(i, 7).toString();
        e.conta.cnpjCpf = r.value(i, 8).toString();
        e.conta.tipoConta = r.value(i, 10);
        e.conta.tipoPessoa = r.value(i, 11).toString();
        // Column 12 exists only in the form with `ligacao`; otherwise `idConta` keeps its default.
        if (ligacao)
            e.idConta = r.value(i, 12);
        // The mask follows the type of the entity, not the person type stored with the account.
        // Type "F" takes the CPF mask; any other value, or an entity type that comes back empty,
        // takes the CNPJ one.
        const QString tipoEntidade =
            BuscaCampo("TRELM_VEN.ENTIDADE", "TIPO_ENTIDADE", "CODIGO_ENTIDADE", "", r.value(i, 9).toString()).toString();
        e.mascaraCnpjCpf = BuscaConfig(tipoEntidade == QLatin1String("F") ? "MASCARA_CPF" : "MASCARA_CNPJ").toString();
        return e;
    }
    // Reached when the second run no longer has the chosen number; the caller sees it as no choice
    // made.
    return std::nullopt;
}

// Reads the same table as BancoExiste, so a bank picked here passes that check.
QString PesquisaBanco()
{
    return u("SELECT /*PRG# 3357*/ CODIGO_BANCO \"Banco\", NOME \"Nome\" FROM TRELM_FIN.BANCO");
}

// Lists the companies without any filter by user or branch.
QString PesquisaEmpresa()
{
    return u("SELECT /*PRG# 3357*/ CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM TRELM_FIS.EMPRESA");
}

} // namespace trelm::purchase_orders
