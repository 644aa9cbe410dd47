/*
 * Queries and writes behind two parts of a note line: the stock location it leaves from and the
 * assets linked to it. The location pick list and the lookup by code apply the same conditions, so
 * a typed code is accepted only if the list would offer it. VinculaBem does not check the line's
 * quantity, so CabeOutroBem has to be asked first with the current number of links. Linking and
 * unlinking each commit before returning.
 */
#include "sales_invoices/EstoqueBensItemNota.h"

#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"

namespace trelm::sales_invoices {

const char* const kMensagemSemMaterial = "É Necessário Informar o Produtos!";
const char* const kMensagemAlmoxarifadoNaoLocalizado =
    "Almoxarifado não localizado ou inativo!\rVerifique se o código foi digitado corretamente.";
const char* const kMensagemBensAlemDaQuantidade = "A quantidade de bens não pode ser maior que a quantidade total de itens!";

// EXISTS, unlike a join, lists a location once even when several stock rows match. ORDER BY 2
// sorts by the second column, the name, so reordering the columns changes the sorting.
QString SqlAlmoxarifadosComEstoque()
{
    return QStringLiteral("SELECT /*PRG# 4489*/ A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\"\n"
                          "  FROM TRELM_MAT.V_ALMOXARIFADO A\n"
                          " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                          "   AND EXISTS (SELECT 1 FROM TRELM_MAT.ESTOQUE E\n"
                          "                WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL)\n"
                          " ORDER BY 2");
}

std::optional<QString> NomeAlmoxarifadoComEstoque(db::Session& sessao, const QVariant& codigoAlmoxarifado,
                                                  const QVariant& codigoEmpresa, const QVariant& codigoMaterial)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_ALMOXARIFADO"), codigoAlmoxarifado.toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa.toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_MATERIAL"), codigoMaterial.toDouble(), db::FieldType::Float);
    const db::Result r = sessao.execute(QStringLiteral("SELECT A.NOME FROM TRELM_MAT.V_ALMOXARIFADO A\n"
                                                       " WHERE A.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO\n"
                                                       "   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                                       "   AND EXISTS (SELECT 1 FROM TRELM_MAT.ESTOQUE E\n"
                                                       "                WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
                                                       "                  AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL)"),
                                        p);
    // An unknown code, another company's location and one without a stock row for the material all
    // end here alike.
    if (r.rowCount() == 0)
        return std::nullopt;
    return r.value(0, 0).toString();
}

// With a quantity of 3, a third asset fits while 2 are linked and a fourth is refused; a quantity
// of 0 takes none.
bool CabeOutroBem(int bensVinculados, double quantidade) { return bensVinculados < quantidade; }

// The link test looks at this line only, so an asset linked to another line is still offered.
QString SqlBensDisponiveis()
{
    return QStringLiteral("SELECT B.DESCRICAO \"Descrição\", B.CODIGO_BEM \"Código\", B.ID_BEM \"ID\"\n"
                          "  FROM TRELM_FIS.BEM B\n"
                          " WHERE B.DATA_BAIXA IS NULL\n"
                          "   AND NOT EXISTS (SELECT 1 FROM TRELM_MAT.ITEM_NOTA_SERVICO_BEM IB\n"
                          "                    WHERE IB.ID_BEM = B.ID_BEM\n"
                          "                      AND IB.SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

void VinculaBem(db::Session& sessao, const QVariant& sequencialItemNotaServico, const QVariant& idBem)
{
    db::Params p;
    p.set(QStringLiteral("ITEM"), sequencialItemNotaServico.toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("BEM"), idBem.toDouble(), db::FieldType::Float);
    // The commit is reached only if the insert returns normally; an exception skips it.
    db::TransactionScope transacao(sessao);
    sessao.execute(QStringLiteral("INSERT INTO TRELM_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM)\n"
                                  "VALUES (TRELM_MAT.SQ_ITEM_NOTA_SERVICO_BEM.NEXTVAL, :ITEM, :BEM)"),
                   p);
    transacao.commit();
}

// Takes the id of the link row, not the asset's id, so the asset's links to other lines stay.
void DesvinculaBem(db::Session& sessao, const QVariant& idItemNotaServicoBem)
{
    db::Params p;
    p.set(QStringLiteral("ID"), idItemNotaServicoBem.toDouble(), db::FieldType::Float);
    db::TransactionScope transacao(sessao);
    sessao.execute(QStringLiteral("DELETE FROM TRELM_MAT.ITEM_NOTA_SERVICO_BEM WHERE ID_ITEM_NOTA_SERVICO_BEM = :ID"), p);
    transacao.commit();
}

} // namespace trelm::sales_invoices
