/*
 * Answers yes/no and lookup questions for sales, billing and fiscal windows by running SELECTs on
 * the shared Database1 session. The routines share one path: bind the arguments by name, run one
 * or two statements, and read the answer from the first row, so nothing is cached between calls.
 * Some only return a value, while others also show the user a message, and the CTe permission
 * check stops the action itself instead of returning a result. The boleto checks are layered: the
 * check for a nota runs the check for a title, which in turn runs the approval check for an
 * account and charge type.
 */
#include "framework/trelm/Verificacoes.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <vector>

namespace trelm {

using db::FieldType;
using db::Params;
using db::Result;

namespace {

// Builds the bind list for numeric arguments; each name must match the placeholder in the SQL
// without its colon. All values go in as Float, even codes and keys. Callers that also need text
// or dates add them to the returned Params with their own type.
Params numeros(std::initializer_list<std::pair<const char*, double>> valores)
{
    Params p;
    for (const auto& [nome, v] : valores)
        p.set(QString::fromLatin1(nome), v, FieldType::Float);
    return p;
}

// Reads one column of the first row and turns "no row" into a null variant. Callers then convert
// it, so a missing row and a null column both end as 0 through toInt() or as an empty string
// through toString(). Where the two cases must differ, the caller has to test rowCount() itself,
// as CategoriaPedidoAtiva does.
QVariant valor(const Result& r, int coluna = 0)
{
    return r.rowCount() > 0 ? r.value(0, coluna) : QVariant();
}

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

} // namespace

// The decode picks the column by tax amount: a valorImposto of 0 returns operacao_st_dief_sem,
// while 12.5 returns operacao_st_dief. tipos is pasted inside the parentheses of the IN, so it
// must be a non-empty, comma-separated SQL list written by the program. The result is null when
// the nature does not exist or its type is not in the list.
QVariant BuscaOperacaoStDief(const TrechoSQL& tipos, double codigoNatureza, double valorImposto)
{
    const Result r = Database1().execute(
        QStringLiteral(" SELECT decode(:p_valorImposto, 0, o.operacao_st_dief_sem, o.operacao_st_dief) operacao_st_dief "
                       "FROM trelm_mat.natureza_operacao o WHERE o.tipo_natureza in (")
            + tipos.texto() + QStringLiteral(")") + QStringLiteral(" AND o.codigo_natureza_operacao = :p_codigo_natureza"),
        numeros({{"p_valorImposto", valorImposto}, {"p_codigo_natureza", codigoNatureza}}));
    return valor(r);
}

bool CategoriaPedidoAtiva(double sequencialCategoriaPedido)
{
    // Zero stands for "no category chosen" and passes without a query or a message.
    if (sequencialCategoriaPedido == 0)
        return true;
    const Result r = Database1().execute(QStringLiteral(" Select Ativa \n"
                                                        "   from trelm_ven.categoria_pedido \n"
                                                        "  where sequencial_categoria_pedido = :sequencial_categoria_pedido"),
                                         numeros({{"sequencial_categoria_pedido", sequencialCategoriaPedido}}));
    if (r.rowCount() == 0) {
        ui::messageBox(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"), ui::Icon::Warning);
        return false;
    }
    if (r.value(0, 0).toDouble() == 0 && !r.value(0, 0).isNull()) {
        ui::messageBox(QStringLiteral("Atenção! Esta categoria está desativada!"), QStringLiteral("Atenção"), ui::Icon::Error);
        return false;
    }
    return true;
}

// Returns the stored flag as an integer. An unknown entity and a null flag both give 0, so the
// caller cannot tell them from an entity marked inactive.
int EntidadeAtiva(double idEntidade)
{
    return valor(Database1().execute(QStringLiteral(" select ativa \n"
                                                    "   from trelm_ven.entidade \n"
                                                    "  where id_entidade = :id_entidade "),
                                     numeros({{"id_entidade", idEntidade}})))
        .toInt();
}

void VerificaPermissaoCTe()
{
    const Result r = Database1().execute(QStringLiteral("Select nvl(cte_permitir_faturar,1) cte_permitir_faturar\n"
                                                        "  from trelm_rh.funcionario\n"
                                                        " where username = TRIM(User) "));
    // The nvl lets through an employee whose permission is null, but it only acts on a row that
    // exists. A database user with no funcionario row gives a null variant, hence 0, and is
    // refused just like one whose permission is 0.
    if (valor(r).toInt() == 0) {
        ui::warning(QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
                                   "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!"));
        // The function returns nothing, so this call is the only way a refusal reaches the caller;
        // the message must come before it.
        platform::silentAbort();
    }
}

// conta is used only in the warning text; the lookup goes by charge type and account key. With
// avisar false the answer comes back silently. In the message the charge type is padded to five
// digits, so 7 appears as 00007.
bool BoletoHomologado(const QString& conta, bool avisar, double sequencialContaCorrente, double idEspecieCobranca)
{
    // The approval's version, state and key are read with the row; the row's existence decides.
    const Result r = Database1().execute(QStringLiteral("select versao_patch, nvl(homologado, 0) homologado, chave_boleto\n"
                                                        "  from trelm_fin.homologacao_boleto\n"
                                                        " where id_especie_cobranca = :id_especie_cobranca\n"
                                                        "   and sequencial_conta_corrente = :sequencial_conta_corrente"),
                                         numeros({{"id_especie_cobranca", idEspecieCobranca},
                                                  {"sequencial_conta_corrente", sequencialContaCorrente}}));
    if (r.rowCount() > 0)
        return true;
    if (avisar)
        ui::messageBox(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + conta
                           + QStringLiteral(", espécie de cobrança ")
                           + QStringLiteral("%1").arg(qlonglong(idEspecieCobranca), 5, 10, QLatin1Char('0'))
                           + QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!"),
                       kAdvertencia, ui::Icon::Warning);
    return false;
}

// Allows printing when the title exists, its account and charge type are approved, and no linked
// nota holds it back. A missing title returns false without a message; the other refusals tell the
// user why.
bool PodeImprimirBoletoTitulo(double sequencialTituloReceber)
{
    const Params p = numeros({{"sequencial_titulo_receber", sequencialTituloReceber}});
    // The account is the first one filled in: the correspondent account, then the title's own,
    // then the bank's. The same nvl chain appears in the join that fetches the account number and
    // in the grouping of PodeImprimirBoletosNota, so all three must change together.
    const Result t = Database1().execute(
        QStringLiteral("select t.id_especie_cobranca,\n"
                       "       nvl(t.seq_conta_correspondente, nvl(t.sequencial_conta_corrente, b.sequencial_conta_corrente)) sequencial_conta_corrente,\n"
                       "       c.numero_conta || '-' || c.digito conta\n"
                       "  from trelm_fin.titulo_receber t\n"
                       "  left join trelm_fin.banco b on b.codigo_banco = t.codigo_banco\n"
                       "  left join trelm_fin.conta_corrente c\n"
                       "    on c.sequencial_conta_corrente = nvl(t.seq_conta_correspondente, nvl(t.sequencial_conta_corrente, b.sequencial_conta_corrente))\n"
                       " where t.sequencial_titulo_receber = :sequencial_titulo_receber"),
        p);
    if (t.rowCount() == 0)
        return false;
    if (!BoletoHomologado(t.value(0, 2).toString(), true, t.value(0, 1).toDouble(), t.value(0, 0).toDouble()))
        return false;
    const Result n = Database1().execute(QStringLiteral("select nf.situacao, nf.forma_emissao\n"
                                                        "  from trelm_fin.relacionamento_titulo_receber r\n"
                                                        "  join trelm_mat.nota_saida s on s.sequencial_nota_saida = r.sequencial_nota_saida\n"
                                                        "  join trelm_nfe.nota_fiscal nf on nf.id_nota_fiscal = s.id_nota_fiscal\n"
                                                        " where r.sequencial_titulo_receber = :sequencial_titulo_receber"),
                                         p);
    // Printing is held back only when the nota has forma_emissao 1 and a situacao other than "A".
    // A title with no linked nota passes, and so does a null forma_emissao, which reads as 0.
    if (n.rowCount() == 0 || n.value(0, 0).toString() == QLatin1String("A") || n.value(0, 1).toInt() != 1)
        return true;
    ui::messageBox(QStringLiteral("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !"), kAdvertencia,
                   ui::Icon::Warning);
    return false;
}

bool PodeImprimirBoletosNota(double sequencialNotaSaida)
{
    // Takes one title, the lowest key, for each pair of charge type and account. Approval depends
    // only on that pair, so a nota with six instalments on one account gives one check and at most
    // one approval warning instead of six.
    const Result r = Database1().execute(
        QStringLiteral("select /*PRG# 4405*/ min(t.sequencial_titulo_receber) sequencial_titulo_receber\n"
                       "  from trelm_fin.titulo_receber t\n"
                       "  join trelm_fin.relacionamento_titulo_receber r on r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
                       "  left join trelm_fin.banco b on b.codigo_banco = t.codigo_banco\n"
                       " where r.sequencial_nota_saida = :sequencial_nota_saida\n"
                       " group by t.id_especie_cobranca,\n"
                       "          nvl(t.seq_conta_correspondente, nvl(t.sequencial_conta_corrente, b.sequencial_conta_corrente))\n"
                       " order by 1"),
        numeros({{"sequencial_nota_saida", sequencialNotaSaida}}));
    // Starting from true means a nota with no titles is reported as printable.
    bool todos = true;
    // The call stands to the left of && so that it runs for every group even after a refusal.
    // Swapping the operands would stop at the first failure and hide the warnings for the
    // remaining accounts.
    for (int i = 0; i < r.rowCount(); ++i)
        todos = PodeImprimirBoletoTitulo(r.value(i, 0).toDouble()) && todos;
    return todos;
}

QString RegiaoUFCliente(double codigoCliente)
{
    const QString uf = valor(Database1().execute(QStringLiteral("select uf from Trelm_Fin.Cliente where codigo_cliente = :codigo_cliente"),
                                                 numeros({{"codigo_cliente", codigoCliente}})))
                           .toString()
                           .trimmed();
    // An unknown client and a blank uf both end here with an empty string, which saves the second
    // query. The trim above also keeps padding out of the state lookup.
    if (uf.isEmpty())
        return {};
    Params p;
    p.set(QStringLiteral("uf"), uf, FieldType::String);
    return valor(Database1().execute(QStringLiteral("select codigo_regiao_uf from trelm_mat.estado where uf = :uf"), p)).toString();
}

// Screens the code by its last two digits before asking the database, so most codes cost no query.
// For example, "061" gives 61 and goes on to the query, "000" gives 0 and is refused at once, and
// "61" is refused for having fewer than three characters.
bool CSTMonofasica(const QString& codigoSituacaoTributaria)
{
    const QString cst = codigoSituacaoTributaria;
    if (cst.size() < 3)
        return false;
    bool ok = false;
    const int final = cst.right(2).toInt(&ok);
    if (!ok || (final != 2 && final != 15 && final != 53 && final != 61))
        return false;
    Params p;
    p.set(QStringLiteral("codigo"), cst, FieldType::String);
    const Result r = Database1().execute(QStringLiteral("select nvl(tributacao_monofasica, 0) from trelm_fis.situacao_tributaria "
                                                        "where codigo_situacao_tributaria = :codigo"),
                                         p);
    // The table has the final word: a code missing from it, or one with a null flag, is not
    // monofásica.
    return valor(r).toInt() == 1;
}

int ProdutoMonofasico(const QString& tipo, double sequencialProduto)
{
    Params p = numeros({{"sequencial_produto", sequencialProduto}});
    p.set(QStringLiteral("tipo"), tipo, FieldType::String);
    return valor(Database1().execute(
                     QStringLiteral("select trelm_ven.pkg_produto_origem_combustivel.produto_tributacao_monofasica(:sequencial_produto"
                                    ",:tipo)tributacao_monofasica  from trelm.dual "),
                     p))
        .toInt();
}

// The join is an inner one, so a product without a fiscal classification gives an empty string,
// just like an unknown product.
QString UnidadeTributavel(double sequencialProduto)
{
    return valor(Database1().execute(QStringLiteral("select cf.unidade_tributavel\n"
                                                    "  from trelm_ven.produto p\n"
                                                    "  join trelm_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = p.id_classificacao_fiscal\n"
                                                    " where p.sequencial_produto = :sequencial_produto"),
                                     numeros({{"sequencial_produto", sequencialProduto}})))
        .toString();
}

// Callers pass the product's code, and the statement turns it into the sequencial_produto that the
// package function expects. An unknown code yields no row and therefore 0.
int SomaIpiBaseIcms(const QVariant& codigoProduto, double sequencialCategoriaPedido, double codigoCliente)
{
    Params p = numeros({{"sequencial_categoria_pedido", sequencialCategoriaPedido}, {"codigo_cliente", codigoCliente}});
    p.set(QStringLiteral("codigo_produto"), codigoProduto.toString(), FieldType::String);
    return valor(Database1().execute(
                     QStringLiteral("select trelm_mat.pkg_item_nota_servico.soma_ipi_base_calculo_icms(:sequencial_categoria_pedido, "
                                    ":codigo_cliente, p.sequencial_produto) soma_ipi\n"
                                    "  from trelm_ven.produto p\n"
                                    " where p.codigo_produto = :codigo_produto"),
                     p))
        .toInt();
}

// The decision is made by the database package, and its number is returned unchanged, with null
// read as 0. The binds are matched by name, so the order in which they are set does not matter.
int ConsultaLiberacaoVencimentoPagar(const QVariant& numeroTitulo, const QString& usuarioLiberado, double codigoEmpresa,
                                     double codigoFornecedor, const QDateTime& dataVencimento)
{
    Params p = numeros({{"codigo_empresa", codigoEmpresa}, {"codigo_fornecedor", codigoFornecedor}});
    p.set(QStringLiteral("numero_titulo"), numeroTitulo.toString(), FieldType::String);
    p.set(QStringLiteral("usuario_liberado"), usuarioLiberado, FieldType::String);
    p.set(QStringLiteral("data_vencimento"), dataVencimento, FieldType::DateTime);
    return valor(Database1().execute(QStringLiteral("select trelm_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, "
                                                    ":codigo_fornecedor, :numero_titulo, :usuario_liberado, :data_vencimento) liberacao "
                                                    "from trelm.dual "),
                                     p))
        .toInt();
}

QString NumeroTituloReceberFormatado(const QVariant& numeroTitulo, const QString& separador, const QString& formato,
                                     double codigoEmpresa, const QVariant& parcela)
{
    Params p = numeros({{"p_codigo_empresa", codigoEmpresa}});
    p.set(QStringLiteral("p_numero_titulo"), numeroTitulo.toString(), FieldType::String);
    p.set(QStringLiteral("p_parcela"), parcela.isNull() ? QVariant() : QVariant(parcela.toDouble()), FieldType::Float);
    p.set(QStringLiteral("p_separador"), separador, FieldType::String);
    p.set(QStringLiteral("p_formato"), formato, FieldType::String);
    // The function is evaluated once per row of config_trelm and the first result is used, so an
    // empty configuration table gives an empty string.
    return valor(Database1().execute(QStringLiteral("select trelm_fin.pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa, "
                                                    ":p_numero_titulo, :p_parcela, :p_separador, :p_formato) retorno "
                                                    "from trelm.config_trelm"),
                                     p))
        .toString();
}

} // namespace trelm
