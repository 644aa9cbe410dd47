// The line editor's product or service exit: the code checked, the description, unit,
// classification and stock location filled, and for a new product line the tax parameters of the
// product's ICMS group row for the note's destination region and category, the CFOP of the group
// and the price of the tax price list; then the PIS/COFINS rule.
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"

#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/GrupoIcmsItemNota.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include <QGroupBox>
#include <QLineEdit>

namespace trelm {

namespace {

// Null, empty text and text of blanks count as empty. A zero does not: a code of 0 is a filled
// value here and goes on to the lookup.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Builds the one query behind the tax parameters of a new line. It goes from the typed product to
// the product of the same material with QUANTIDADE_CAIXA = 1, and takes that product's ICMS group,
// so the group can differ from the one on the typed product's own row. The group item must match
// both the destination and the order category; without such an item the query gives no row.
QString SqlLinhaGrupoIcms()
{
    // The binds :uf, :destino, :categoria_pedido, :codigo_empresa and :produto must keep the names
    // edtCodigoExit sets. The benefit table is joined twice, once for 'CP' (also by company and
    // category) and once for 'ID'. Both joins are outer, so a group item without a benefit still
    // gives its row, with zeros where NVL is used and nulls elsewhere. FUNDO_POBREZA is the item's
    // own rate for type 'G' and otherwise the rate stored for the state and the classification.
    return QStringLiteral(
        "SELECT /*PRG# 4489*/ G.CODIGO_GRUPO_ICMS, I.CODIGO_SITUACAO_TRIBUTARIA, I.CST_SIMPLES_NACIONAL, I.CST_CONSUMIDOR_FINAL,\n"
        "       I.ALIQUOTA, I.ALIQUOTA_SIMPLES_NACIONAL, I.ALIQUOTA_CONSUMIDOR_FINAL, I.REDUCAO, I.REDUCAO_SIMPLES_NACIONAL,\n"
        "       I.REDUCAO_CONSUMIDOR_FINAL, I.ICMS_DIFERIDO, I.ICMS_DIFERIDO_SIMPLES_NACIONAL, I.ICMS_DIFERIDO_CONSUMIDOR_FINAL,\n"
        "       NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) EXCECAO_SIMPLES, CF.CODIGO_SITUACAO_IPI, I.IVA_INCISO,\n"
        "       I.ALIQUOTA_INTERNA_DEST_DIFAL, I.ALIQ_INT_REDUCAO_DEST_DIFAL,\n"
        "       CASE WHEN I.TIPO_FUNDO_POBREZA_DIFAL = 'G' THEN I.ALIQUOTA_FUNDO_POBREZA_DIFAL\n"
        "            ELSE (SELECT FP.PERCENTUAL_FUNDO_POBREZA FROM TRELM_VEN.ALIQUOTA_FUNDO_POBREZA FP\n"
        "                   WHERE FP.UF = :uf AND FP.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL) END FUNDO_POBREZA,\n"
        "       NVL(ID.ALIQUOTA_BENEFICIO_FISCAL, 0) ALIQUOTA_DESONERACAO_BENEFICIO, NVL(ID.REDUCAO_BENEFICIO_FISCAL, 0) REDUCAO_BENEFICIO,\n"
        "       ID.CODIGO_AJUSTE CODIGO_AJUSTE_DESONERACAO, NVL(I.REDUCAO_SUBSTITUICAO, 0) REDUCAO_SUBSTITUICAO,\n"
        "       NVL(I.ICMS_INTERNO, 0) ICMS_INTERNO, NVL(CP.ALIQUOTA_CREDITO_PRESUMIDO, 0) ALIQUOTA_CREDITO_PRESUMIDO,\n"
        "       NVL(CP.ALIQUOTA_RETENCAO, 0) ALIQUOTA_RETENCAO, CP.BENEFICIO_FISCAL, CP.UF UF_BENEFICIO, CP.CODIGO_AJUSTE,\n"
        "       CP.ID_HISTORICO_ICMS, CP.OBSERVACAO, NVL(CP.GERAR_TITULO_PAGAR_RETENCAO, 0) GERAR_TITULO_PAGAR_RETENCAO,\n"
        "       CP.CODIGO_AJUSTE_APURACAO, CP.ALIQUOTA_CUSTO_ICMS, NVL(ID.POSSUI_RESOLUCAO_SEFAZ_33, 0) POSSUI_RESOLUCAO_SEFAZ_33,\n"
        "       NVL(I.AGREGAR_IPI_ICMS, 0) AGREGAR_IPI_ICMS, NVL(I.ADREMICMSRETEN, 0) ADREMICMSRETEN, NVL(I.ADREMICMSRET, 0) ADREMICMSRET,\n"
        "       NVL(I.MOTREDADREM, 9) MOTREDADREM, NVL(I.ALIQUOTA_DESTINO, 0) ALIQUOTA_DESTINO, NVL(P.INDICE_MISTURA, 0) INDICE_MISTURA,\n"
        "       P.CODIGO_PRODUTO_ANP,\n"
        "       NVL(I.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS, NVL(I.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS,\n"
        "       NVL(I.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS, NVL(I.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS,\n"
        "       NVL(I.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS\n"
        "  FROM TRELM_VEN.PRODUTO PR\n"
        "  JOIN TRELM_VEN.PRODUTO P ON P.CODIGO_MATERIAL = PR.CODIGO_MATERIAL AND P.QUANTIDADE_CAIXA = 1\n"
        "  JOIN TRELM_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
        "  JOIN TRELM_VEN.ITEM_GRUPO_ICMS I ON I.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS AND I.DESTINO = :destino\n"
        "                                  AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria_pedido\n"
        "  LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
        "  LEFT JOIN TRELM_VEN.GRUPO_ICMS_BENEFICIO_FISCAL CP ON CP.SEQUENCIAL_ITEM_GRUPO_ICMS = I.SEQUENCIAL_ITEM_GRUPO_ICMS\n"
        "        AND CP.BENEFICIO_FISCAL = 'CP' AND CP.CODIGO_EMPRESA = :codigo_empresa\n"
        "        AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = I.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN TRELM_VEN.GRUPO_ICMS_BENEFICIO_FISCAL ID ON ID.SEQUENCIAL_ITEM_GRUPO_ICMS = I.SEQUENCIAL_ITEM_GRUPO_ICMS\n"
        "        AND ID.BENEFICIO_FISCAL = 'ID'\n"
        " WHERE PR.CODIGO_PRODUTO = :produto\n"
        " FETCH FIRST 1 ROWS ONLY");
}

} // namespace

// Checks that the typed code exists and, as a side effect, sets SEQUENCIAL_PRODUTO on the line.
// Both edtCodigoExit and the check before a post (validaItem) call it, so the key is refreshed
// again when the line is saved.
bool TF_Nota_Avulsa_Detalhe_Item::ValidaProdutoServico()
{
    // With neither a product nor a material code the answer is false without any message, and the
    // callers stop just as quietly.
    if (vazio(valor("CODIGO_PRODUTO")) && vazio(valor("CODIGO_MATERIAL")))
        return false;
    db::Params p;
    p.set(QStringLiteral("CODIGO_PRODUTO"), valor("CODIGO_PRODUTO").toString().trimmed().toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_MATERIAL"), valor("CODIGO_MATERIAL"), db::FieldType::Float);
    // The first branch finds a product and gives its key. The second finds a material of type 'S'
    // and gives the constant 1, which proves that it exists but is no key. A row from either
    // branch is enough to pass.
    const db::Result r = cabecalho_.Q_Item_Servico->session()->execute(
        QStringLiteral("SELECT /*4488*/ SEQUENCIAL_PRODUTO FROM TRELM_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
                       "UNION ALL\n"
                       "SELECT 1 FROM TRELM_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND TIPO_MATERIAL = 'S'"),
        p);
    // Whatever is not "S", a null type included, is handled as a product.
    const bool produto = valor("TIPO").toString() != QLatin1String("S");
    if (r.rowCount() == 0) {
        ui::error(produto ? QString::fromUtf8("Código de produto inexistente. Por favor informe um produto válido!")
                          : QString::fromUtf8("Código de serviço inexistente. Por favor informe um serviço válido!"));
        // The post can call this check while the code field is disabled or hidden, so the focus is
        // moved only when the field can take it.
        if (edtCodigo->isEnabled() && edtCodigo->isVisible())
            edtCodigo->setFocus();
        return false;
    }
    // A service line gets null here, because the 1 of the second branch would otherwise be stored
    // as if it were the key of a product.
    define("SEQUENCIAL_PRODUTO", produto ? r.value(0, 0) : QVariant());
    return true;
}

// Gives the highest CFOP among the ICMS group items that match the note's state region and order
// category, or 0 when none matches. With comProduto it looks only at the group of the product in
// the code field; without it, at the items of all groups. The note is read from its table, so its
// state and category must already be there when this runs.
int TF_Nota_Avulsa_Detalhe_Item::naturezaOperacaoGrupoICMS(bool comProduto)
{
    db::Params p;
    p.set(QStringLiteral("p_sequencial_nota_saida"), nota("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    QString sql = QStringLiteral("SELECT /*PRG# 4489*/ NVL(MAX(IG.CODIGO_NATUREZA_OPERACAO), 0) CODIGO_NATUREZA_OPERACAO\n"
                                 "  FROM TRELM_MAT.ESTADO E, TRELM_VEN.ITEM_GRUPO_ICMS IG, TRELM_MAT.NOTA_SAIDA N");
    // The extra table, its bind and its condition go together. The bind is set only when the
    // statement names it, so a change to one of the two comProduto blocks needs the same change in
    // the other.
    if (comProduto) {
        sql += QStringLiteral(", TRELM_VEN.PRODUTO P");
        p.set(QStringLiteral("p_codigo_produto"), edtCodigo->text().trimmed().toDouble(), db::FieldType::Float);
    }
    // DESTINO holds the region as text, hence the TO_CHAR on the region number. The ICMS group
    // query in edtCodigoExit compares the same column with a region converted in the same way.
    sql += QStringLiteral("\n WHERE E.UF = N.UF AND TO_CHAR(E.CODIGO_REGIAO_UF) = IG.DESTINO\n"
                          "   AND N.SEQUENCIAL_CATEGORIA_PEDIDO = IG.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                          "   AND N.SEQUENCIAL_NOTA_SAIDA = :p_sequencial_nota_saida");
    if (comProduto)
        sql += QStringLiteral("\n   AND P.CODIGO_PRODUTO = :p_codigo_produto AND P.SEQUENCIAL_GRUPO_ICMS = IG.SEQUENCIAL_GRUPO_ICMS");
    // MAX without GROUP BY gives one row even when nothing matches, and NVL turns its null into 0,
    // so the first cell can be read without a test of the row count.
    return cabecalho_.Q_Item_Servico->session()->execute(sql, p).value(0, 0).toInt();
}

// Fills the line from the code just left. The service branch runs at each exit, the product branch
// only when the code differs from old_produto, so going through the field again does not undo what
// the user changed by hand. old_produto is updated near the end: an abort on the way leaves it as
// it was, and the next exit does the whole product branch again.
void TF_Nota_Avulsa_Detalhe_Item::edtCodigoExit()
{
    db::Session& s = *cabecalho_.Q_Item_Servico->session();
    // The check has already shown its own message, or the code is blank, so nothing more is said
    // here.
    if (!ValidaProdutoServico())
        platform::silentAbort();
    // Taken once at the start. It decides whether the group's tax parameters and the CFOP are
    // written; a line being changed keeps its own even when its product changes.
    const bool inserindo = cabecalho_.Q_Item_Servico->state() == dataset::State::Insert;
    // Runs a query that has a single bind. The name passed in must be the one written in the SQL
    // text.
    const auto um = [&](const QString& sql, const char* nome, const QVariant& v, db::FieldType tipo) {
        db::Params p;
        p.set(QString::fromLatin1(nome), v, tipo);
        return s.execute(sql, p);
    };
    if (valor("TIPO").toString() == QLatin1String("S")) {
        const db::Result m = um(QStringLiteral("SELECT /*PRG# 4489*/ M.NOME MATERIAL, M.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO\n"
                                               "  FROM TRELM_MAT.MATERIAL M\n"
                                               "  LEFT JOIN TRELM_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA\n"
                                               " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
                                "CODIGO_MATERIAL", valor("CODIGO_MATERIAL"), db::FieldType::Float);
        // Set before the unit is tested, so the description of the refused service is already on
        // the line when the warning appears.
        define("DESCRICAO", m.value(0, 0));
        // The unit comes through an outer join, so a service without one still gives a row, with a
        // null here. The abort also skips the classification and the PIS/COFINS rule below.
        if (m.value(0, 1).isNull()) {
            ui::warning(QString::fromUtf8("ATENÇÃO: O serviço informado não possui unidade de medida cadastrado. Por favor verifique no cadastro de serviços!"));
            platform::silentAbort();
        }
        define("CODIGO_UNIDADE_MEDIDA", m.value(0, 1));
        define("UNIDADE_MEDIDA", m.value(0, 2));
        // The classification counts only for a material kept in a stock location.
        const db::Result cf = um(QStringLiteral("SELECT /*PRG# 4489*/ CF.CODIGO_NCM, M.ID_CLASSIFICACAO_FISCAL\n"
                                                "  FROM TRELM_MAT.MATERIAL M\n"
                                                "  JOIN TRELM_MAT.V_ALMOXARIFADO AL ON AL.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO\n"
                                                "  LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL\n"
                                                " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
                                 "CODIGO_MATERIAL", valor("CODIGO_MATERIAL"), db::FieldType::Float);
        // The stock location is an inner join, so a service without one gives no row. Both fields
        // are then set to null instead of keeping the values of the service typed before.
        define("CODIGO_NCM", cf.rowCount() ? cf.value(0, 0) : QVariant());
        define("ID_CLASSIFICACAO_FISCAL", cf.rowCount() ? cf.value(0, 1) : QVariant());
    } else if (old_produto != valor("CODIGO_PRODUTO").toString()) {
        // 1. The product.
        const db::Result pr = um(QStringLiteral("SELECT /*PRG# 4489*/ P.DESCRICAO PRODUTO, P.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO UNIDADE_MEDIDA,\n"
                                                "       G.CODIGO_GRUPO_ICMS, P.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM, P.CODIGO_MATERIAL,\n"
                                                "       DECODE(P.NATUREZA, 'S', P.NATUREZA, 'P') NATUREZA, NVL(P.TRIBUTA_IPI, 0) TRIBUTA_IPI, NVL(CF.ALIQUOTA_IPI, 0) ALIQUOTA_IPI,\n"
                                                "       NVL(P.INDICE_MISTURA, 0) INDICE_MISTURA, P.CODIGO_PRODUTO_ANP\n"
                                                "  FROM TRELM_VEN.PRODUTO P\n"
                                                "  LEFT JOIN TRELM_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
                                                "  LEFT JOIN TRELM_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
                                                "  LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
                                                " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
                                 "CODIGO_PRODUTO", valor("CODIGO_PRODUTO").toString().trimmed().toDouble(), db::FieldType::Float);
        define("DESCRICAO", pr.value(0, 0));
        // The same rule as for services. The abort comes before the tax parameters and before
        // old_produto is updated, so the code is processed again at the next exit.
        if (pr.value(0, 1).isNull()) {
            ui::warning(QString::fromUtf8("ATENÇÃO: O produto informado não possui unidade de medida cadastrado. Por favor verifique no cadastro de produtos!"));
            platform::silentAbort();
        }
        // The columns of this result are read by position: 3 is the ICMS group, 6 the material, 7
        // the nature, 8 and 9 the IPI flag and rate, 10 and 11 the mixture index and the ANP code.
        // A column put in the middle of the SELECT would shift all the later reads.
        define("PERCENTUAL_INDICE_MISTURA", pr.value(0, 10));
        define("CODIGO_PRODUTO_ANP", pr.value(0, 11));
        define("CODIGO_UNIDADE_MEDIDA", pr.value(0, 1));
        define("UNIDADE_MEDIDA", pr.value(0, 2));
        // 2-3. The destination region and the client's flags.
        const QVariant ufCliente = BuscaCampo("Trelm_Fin.Cliente", "uf", "codigo_cliente", "", nota("CODIGO_CLIENTE"));
        // A client abroad (state "EX") or of an unregistered state has no region: the ICMS group
        // row is then looked up without one and its absence is told to the user.
        const db::Result estado = um(QStringLiteral("SELECT TO_CHAR(CODIGO_REGIAO_UF) FROM TRELM_MAT.ESTADO WHERE UF = :UF"), "UF",
                                     ufCliente, db::FieldType::String);
        const QString regiao = estado.rowCount() > 0 ? estado.value(0, 0).toString() : QString();
        const db::Result cli = um(QStringLiteral("SELECT NVL(ENT.SIMPLES_NACIONAL, 0), NVL(C.CONSUMIDOR_FINAL, 0) FROM TRELM_FIN.CLIENTE C\n"
                                                 "  LEFT JOIN TRELM_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                                 " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
                                  "CODIGO_CLIENTE", nota("CODIGO_CLIENTE"), db::FieldType::Float);
        // A client without an entity gets 0 from NVL, and a client not found leaves both flags
        // false.
        const bool simples = cli.rowCount() && cli.value(0, 0).toInt() == 1;
        const bool consumidor = cli.rowCount() && cli.value(0, 1).toInt() == 1;
        // 4. The ICMS group row.
        db::Params pg;
        // The destination region comes from the client's registered state, while the state for the
        // poverty fund rate comes from the note's ESTADO_CLIENTE. These are two separate sources.
        pg.set(QStringLiteral("produto"), valor("CODIGO_PRODUTO").toString().trimmed().toDouble(), db::FieldType::Float);
        pg.set(QStringLiteral("categoria_pedido"), nota("SEQUENCIAL_CATEGORIA_PEDIDO"), db::FieldType::Float);
        pg.set(QStringLiteral("destino"), regiao, db::FieldType::String);
        pg.set(QStringLiteral("uf"), nota("ESTADO_CLIENTE"), db::FieldType::String);
        pg.set(QStringLiteral("codigo_empresa"), nota("CODIGO_EMPRESA"), db::FieldType::Float);
        const db::Result g = s.execute(SqlLinhaGrupoIcms(), pg);
        // This stops changed lines as well as new ones: a new product needs a group row for the
        // region and category even where its values would not be copied. The warning names the
        // group, the region and the category that were searched.
        if (g.rowCount() == 0) {
            ui::warning(sales_invoices::MensagemSemLinhaGrupoIcms(pr.value(0, 3).toString(), regiao, nota("SEQUENCIAL_CATEGORIA_PEDIDO").toString()));
            platform::silentAbort();
        }
        // Reads the group row by column name, so the order of its SELECT list is free, but a
        // renamed alias must be changed here too.
        const auto c = [&](const char* coluna) { return g.value(0, QString::fromLatin1(coluna)); };
        // 5. Copied only into a new line.
        if (inserindo) {
            // Status code, rate, reduction and deferral each come in three variants: general,
            // Simples and final consumer. EscolheGrupoIcms gets all of them with the two client
            // flags and gives back one set, which the fields and members below share.
            sales_invoices::ColunasGrupoIcms colunas;
            colunas.codigoSituacao = c("CODIGO_SITUACAO_TRIBUTARIA");
            colunas.cstSimples = c("CST_SIMPLES_NACIONAL");
            colunas.cstConsumidor = c("CST_CONSUMIDOR_FINAL");
            colunas.aliquota = c("ALIQUOTA");
            colunas.aliquotaSimples = c("ALIQUOTA_SIMPLES_NACIONAL");
            colunas.aliquotaConsumidor = c("ALIQUOTA_CONSUMIDOR_FINAL");
            colunas.reducao = c("REDUCAO");
            colunas.reducaoSimples = c("REDUCAO_SIMPLES_NACIONAL");
            colunas.reducaoConsumidor = c("REDUCAO_CONSUMIDOR_FINAL");
            colunas.diferido = c("ICMS_DIFERIDO");
            colunas.diferidoSimples = c("ICMS_DIFERIDO_SIMPLES_NACIONAL");
            colunas.diferidoConsumidor = c("ICMS_DIFERIDO_CONSUMIDOR_FINAL");
            colunas.excecaoSimples = c("EXCECAO_SIMPLES").toInt();
            const auto e = sales_invoices::EscolheGrupoIcms(colunas, simples, consumidor);
            define("CODIGO_SITUACAO_TRIBUTARIA", e.codigoSituacao);
            define("ICMS", e.aliquota);
            define("REDUCAO_BASE_ICMS", e.reducao);
            define("SITUACAO_TRIBUTARIA_IPI", c("CODIGO_SITUACAO_IPI"));
            define("DESCRICAO_SITUACAO_TRIBUTARIA",
                   BuscaCampo("TRELM_FIS.Situacao_Tributaria", "Descricao", "Codigo_Situacao_Tributaria", "", e.codigoSituacao));
            define("DESCRICAO_SITUACAO_IPI", BuscaCampo("trelm_fis.situacao_tributaria_ipi", "Descricao", "codigo_situacao_ipi",
                                                        "operacao = 'S'", c("CODIGO_SITUACAO_IPI")));
            define("IVA_INCISO", c("IVA_INCISO"));
            define("ALIQUOTA_DESONERACAO", c("ALIQUOTA_DESONERACAO_BENEFICIO"));
            define("ICMS_DIFERIDO", e.icmsDiferido);
            define("ALIQ_ICMS_INTERNA_UF_DESTINO", c("ALIQUOTA_INTERNA_DEST_DIFAL"));
            define("ALIQ_INT_REDUCAO_DEST_DIFAL", c("ALIQ_INT_REDUCAO_DEST_DIFAL"));
            define("PERCENTUAL_COMBATE_POBREZA", c("FUNDO_POBREZA"));
            define("REDUCAO_BASE_ICMS_ST", c("REDUCAO_SUBSTITUICAO"));
            define("ALIQUOTA_ICMS_ST", c("ICMS_INTERNO"));
            define("ALIQUOTA_CREDITO_PRESUMIDO", c("ALIQUOTA_CREDITO_PRESUMIDO"));
            define("ALIQUOTA_CREDITO_PRESUMIDO_MT", c("ALIQUOTA_CUSTO_ICMS"));
            // The retention rate is written only when the benefit row asks for a payable title.
            // Otherwise the field is left untouched.
            if (c("GERAR_TITULO_PAGAR_RETENCAO").toInt() == 1)
                define("ALIQUOTA_RETENCAO", c("ALIQUOTA_RETENCAO"));
            define("COD_AJUSTE_CREDITO_PRESUMIDO", c("CODIGO_AJUSTE"));
            define("ID_HISTORICO_CRED_PRESUMIDO", c("ID_HISTORICO_ICMS"));
            define("COD_AJUSTE_PRESUMIDO_APURACAO", c("CODIGO_AJUSTE_APURACAO"));
            define("POSSUI_RESOLUCAO_ICMS_SEFAZ", c("POSSUI_RESOLUCAO_SEFAZ_33"));
            const sales_invoices::BeneficioCreditoPresumido cp{c("BENEFICIO_FISCAL").toString(), c("UF_BENEFICIO").toString(),
                                                               c("CODIGO_AJUSTE").toString(), c("CODIGO_AJUSTE_APURACAO").toString(),
                                                               c("ID_HISTORICO_ICMS").isNull() ? QString() : c("ID_HISTORICO_ICMS").toString(),
                                                               c("OBSERVACAO").toString()};
            // The text returned is what is missing in the presumed credit, and no text means it
            // may go on. By now the line's fields are filled but the members below are not; since
            // old_produto is still the former code, a new exit repeats both.
            if (const auto falta = sales_invoices::FaltaNoCreditoPresumido(cp)) {
                ui::warning(*falta);
                platform::silentAbort();
            }
            // A positive internal rate of the destination state sets the share to 100. Without one
            // the field is left as it is.
            if (c("ALIQUOTA_INTERNA_DEST_DIFAL").toDouble() > 0)
                define("PERCENTUAL_ICMS_INTER_PART", 100);
            // Kept in the editor and set before the PIS/COFINS rule at the end of this method.
            // They are loaded only for a new line.
            deducoes.grupoExcecao = c("POSSUI_EXCECAO_BASE_PIS_COFINS").toInt();
            deducoes.grupoIcmsPis = c("DEDUZ_ICMS_BASE_PIS").toInt();
            deducoes.grupoIcmsCofins = c("DEDUZ_ICMS_BASE_COFINS").toInt();
            deducoes.grupoFecpPis = c("DEDUZ_FECP_BASE_PIS").toInt();
            deducoes.grupoFecpCofins = c("DEDUZ_FECP_BASE_COFINS").toInt();
            vicmsDiferidoGrupoICMS = e.icmsDiferido;
            // This is the rate as chosen from the three variants. The single-phase cases below
            // change the line's ICMS field but not this member: with "061" the field becomes 0 and
            // the member keeps the chosen rate.
            V_aliquota_ICMS = e.aliquota;
            // Must follow the defines above, since it is given the ICMS and IPI codes just stored
            // on the line. The PIS and COFINS codes are those the line had before the rule at the
            // end runs.
            verifica_situacao(valor("CODIGO_SITUACAO_TRIBUTARIA").toString(), valor("SITUACAO_TRIBUTARIA_IPI").toString(),
                              valor("SITUACAO_TRIBUTARIA_PIS").toString(), valor("SITUACAO_TRIBUTARIA_COFINS").toString());
            V_PossuiResolucaoSefaz_33 = c("POSSUI_RESOLUCAO_SEFAZ_33").toInt();
            V_AliquotaBeneficioFiscal = c("ALIQUOTA_DESONERACAO_BENEFICIO").toDouble();
            V_ReducaoBeneficioFiscal = c("REDUCAO_BENEFICIO").toDouble();
            // The relief adjustment code is kept only when the resolution flag is set, and is
            // emptied otherwise, so that no code of an earlier product remains.
            V_CodigoAjusteIcmsDesonerado = V_PossuiResolucaoSefaz_33 != 0 ? c("CODIGO_AJUSTE_DESONERACAO").toString() : QString();
            define("ADREMICMSRETEN", c("ADREMICMSRETEN"));
            define("ADREMICMSRET", c("ADREMICMSRET"));
            // The single-phase bases and amounts start again from zero, so those of the previous
            // product do not stay on the line.
            for (const char* z : {"QBCMONORETEN", "VICMSMONORETEN", "QBCMONORET", "VICMSMONORET"})
                define(z, 0);
            define("MOTREDADREM", c("MOTREDADREM"));
            // The relief benefit's rate becomes the line's base reduction, where the row has one and
            // the situation takes a reduction; without it the reduction chosen above stays (a row
            // without relief would otherwise lose its configured reduction). The deferral keeps the
            // Simples or final-consumer choice made above.
            const double reducaoBeneficio = c("ALIQUOTA_DESONERACAO_BENEFICIO").toDouble();
            // Campos gives a null pointer for a name it does not hold, hence the test before
            // isEnabled. Example: a chosen reduction of 30 with a benefit rate of 12 becomes 12
            // when the field is enabled, and stays 30 when it is disabled or the rate is 0.
            if (const QLineEdit* campo = Campos.value(QStringLiteral("reducaoIcms")); reducaoBeneficio > 0 && campo && campo->isEnabled())
                define("REDUCAO_BASE_ICMS", reducaoBeneficio);
            // Single-phase codes take the group's rate ("061" none; "015" less the retained share).
            const QString cst = e.codigoSituacao;
            if (cst == QLatin1String("061")) {
                define("ICMS", 0);
            } else if (cst == QLatin1String("015")) {
                const double a = c("ALIQUOTA").toDouble();
                // With a group rate of 20 and a retained share of 15 the line gets 20 - 15 / 100 *
                // 20 = 17. Both numbers are read from the query row, not from the line, so the
                // overwrite of ADREMICMSRETEN just below cannot disturb the sum.
                define("ICMS", a - c("ADREMICMSRETEN").toDouble() / 100 * a);
                // Replaces the share stored a few lines above with the full group rate, 20 in the
                // same example. This define has to stay after the general one.
                define("ADREMICMSRETEN", a);
                define("PERCENTUAL_INDICE_MISTURA", c("INDICE_MISTURA"));
                define("PERCENTUAL_DESTINO", c("ALIQUOTA_DESTINO"));
                define("CODIGO_PRODUTO_ANP", c("CODIGO_PRODUTO_ANP"));
            } else if (cst == QLatin1String("002") || cst == QLatin1String("053")) {
                // Takes the general rate of the group, even when the Simples or final-consumer
                // variant had been chosen above.
                define("ICMS", c("ALIQUOTA").toDouble());
            }
            // Holds until the end of the method, where SomaIpiBaseIcms sets it again for a line
            // with a product code.
            V_SomaIpiBaseCalculoIcms = c("AGREGAR_IPI_ICMS").toInt() == 1;
        }
        // 6.
        if (editando())
            calcularDesoneracao();
        exibirTributacaoMonofasica(produtoMonofasico());
        // 7. Classification, NCM, material and stock location: the classification counts only for a
        // material kept in a stock location, and a changed product never keeps the previous location.
        define("CODIGO_MATERIAL", pr.value(0, 6));
        const db::Result local = um(QStringLiteral("SELECT /*PRG# 4489*/ CF.CODIGO_NCM, PR.ID_CLASSIFICACAO_FISCAL, M.CODIGO_ALMOXARIFADO,\n"
                                                   "       M.CODIGO_MATERIAL, AL.NOME\n"
                                                   "  FROM TRELM_VEN.PRODUTO PR\n"
                                                   "  JOIN TRELM_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
                                                   "  JOIN TRELM_MAT.V_ALMOXARIFADO AL ON AL.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO\n"
                                                   "  LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL\n"
                                                   " WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
                                    "CODIGO_PRODUTO", valor("CODIGO_PRODUTO").toString().trimmed().toDouble(), db::FieldType::Float);
        // Gives null for each column when the product has no material in a stock location, so the
        // four defines below clear what the former product left.
        const auto doLocal = [&](int coluna) { return local.rowCount() ? local.value(0, coluna) : QVariant(); };
        define("CODIGO_NCM", doLocal(0));
        define("ID_CLASSIFICACAO_FISCAL", doLocal(1));
        define("CODIGO_ALMOXARIFADO", doLocal(2));
        define("DESCRICAO_ALMOXARIFADO", doLocal(4));
        if (local.rowCount())
            define("CODIGO_MATERIAL", local.value(0, 3));
        // 8. The nature of the product, its IPI and the group's CFOP.
        if (BuscaConfig("calculo_faturamento").toString() != QLatin1String("METODO_C")) {
            // The whole step is skipped under METODO_C: the type, the IPI rate and the CFOP then
            // stay as they are. The CFOP found here is used only for a new line.
            const int cfop = naturezaOperacaoGrupoICMS(true);
            // The DECODE in the product query leaves just two values: nature 'S' makes this a
            // service line, any other makes it a product line.
            define("TIPO", pr.value(0, 7));
            // A product not marked as taxed by IPI does not reset the rate; the field keeps its
            // value.
            if (pr.value(0, 8).toInt() == 1)
                define("IPI", pr.value(0, 9));
            if (inserindo) {
                // The CFOP of the product's own group wins. If there is none, a CFOP already on
                // the line stays. With neither, the highest one for the region and category is
                // taken. Example: 5102 from the group replaces a typed 6102, but with 0 from the
                // group the 6102 stays.
                if (cfop != 0)
                    define("CODIGO_NATUREZA_OPERACAO", cfop);
                else if (valor("CODIGO_NATUREZA_OPERACAO").toDouble() == 0)
                    define("CODIGO_NATUREZA_OPERACAO", naturezaOperacaoGrupoICMS(false));
                exibirAbaDifal();
            }
        }
        // 9. The price of the tax price list.
        const db::Result preco = um(QStringLiteral("SELECT /*PRG# 4488*/ I.PRECO FROM TRELM_VEN.ITEM_PRECO I\n"
                                                   "  JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                                   "  JOIN TRELM.CONFIG_TRELM C ON C.TABELA_PAUTA = I.SEQUENCIAL_TABELA_PRECO\n"
                                                   " WHERE I.PRECO > 0 AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
                                    "CODIGO_PRODUTO", valor("CODIGO_PRODUTO").toString().trimmed().toDouble(), db::FieldType::Float);
        // The query passes over prices of zero or less, so a product with no positive price in the
        // list gets 0 and loses the price of the product before it.
        define("VALOR_UNITARIO_PAUTA", preco.rowCount() ? preco.value(0, 0).toDouble() : 0.0);
    }
    // 10.
    if (!vazio(valor("CODIGO_PRODUTO")))
        V_SomaIpiBaseCalculoIcms = SomaIpiBaseIcms(valor("CODIGO_PRODUTO"), nota("SEQUENCIAL_CATEGORIA_PEDIDO").toDouble(),
                                                   nota("CODIGO_CLIENTE").toDouble()) == 1;
    // 4. The PIS/COFINS rule when the code in the field changed (the material on a service line).
    if (const QString codigo = codigoDoCampo(); old_produto != codigo) {
        // Updated after the checks above, so only a code that passed them counts as handled. From
        // here on, leaving the field with the same code skips both the product branch and this
        // rule.
        old_produto = codigo;
        parametros_pis_cofins_metodo_b();
        copiarImpostosNotaReferenciada(valor("CODIGO_PRODUTO").toString());
    }
    // 5. The single-phase panel follows the product.
    exibirTributacaoMonofasica(produtoMonofasico());
    // isHidden looks at the panel's own flag. isVisible would also be false while the window or
    // tab around the panel is not shown, and the calculation would then be skipped for a panel
    // that applies.
    if (!pnlMonofasico->isHidden())
        calcularICMSMonofasico();
}

} // namespace trelm
