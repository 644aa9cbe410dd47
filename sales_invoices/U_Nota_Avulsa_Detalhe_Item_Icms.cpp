// The line editor's ICMS relief: the benefit of the line's ICMS group row loaded on show, and the
// relieved ICMS recomputed when the base reduction changes; the rule lives in DesoneracaoItemNota.
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"

#include "framework/trelm/Verificacoes.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "sales_invoices/DesoneracaoItemNota.h"
#include "sales_invoices/SaidaCampo.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include <QLineEdit>

namespace trelm {

void TF_Nota_Avulsa_Detalhe_Item::carregarBeneficioDesoneracao()
{
    db::Session& s = *cabecalho_.Q_Item_Servico->session();
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), nota("CODIGO_EMPRESA").toDouble(), db::FieldType::Float);
    const db::Result empresa =
        s.execute(QStringLiteral("SELECT NVL(EXIGE_BENEFICIO_FISCAL_ICMS, 0) FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"), p);
    V_exige_beneficio_fiscal_icms = empresa.rowCount() > 0 ? empresa.value(0, 0).toInt() : 0;
    if (const auto b = sales_invoices::CarregaBeneficioDesoneracao(s, valor("CODIGO_PRODUTO"), RegiaoUFCliente(nota("CODIGO_CLIENTE").toDouble()),
                                                                  nota("SEQUENCIAL_CATEGORIA_PEDIDO"))) {
        V_PossuiResolucaoSefaz_33 = b->possuiResolucao;
        V_CodigoAjusteIcmsDesonerado = b->codigoAjuste;
    }
    // The line's own mark has the last word.
    V_PossuiResolucaoSefaz_33 = valor("POSSUI_RESOLUCAO_ICMS_SEFAZ").toInt();
}

void TF_Nota_Avulsa_Detalhe_Item::calcularDesoneracao()
{
    db::Session& s = *cabecalho_.Q_Item_Servico->session();
    const QString cst = valor("CODIGO_SITUACAO_TRIBUTARIA").toString();
    sales_invoices::ContextoDesoneracao c;
    db::Params p;
    p.set(QStringLiteral("CST"), cst, db::FieldType::String);
    const db::Result sit = s.execute(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(DIFERIMENTO, 0), NVL(CODIGO_TIPO_REDUCAO, 0)\n"
                                                    "  FROM TRELM_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CST"),
                                     p);
    if (sit.rowCount() > 0) {
        c.tipoTributacao = sit.value(0, 0).toInt();
        c.diferimento = sit.value(0, 1).toInt();
        c.tipoReducao = sit.value(0, 2).toInt();
    }
    c.exigeBeneficio = V_exige_beneficio_fiscal_icms;
    c.possuiResolucao = V_PossuiResolucaoSefaz_33;
    c.codigoAjuste = V_CodigoAjusteIcmsDesonerado;
    c.empresaPossuiBeneficio = sales_invoices::EmpresaPossuiBeneficio(s, cst, nota("CODIGO_EMPRESA").toDouble());

    sales_invoices::LinhaDesoneracao l;
    const auto d = [this](const char* campo) { return valor(campo).toDouble(); };
    l.unidade = valor("CODIGO_UNIDADE_MEDIDA").toString();
    l.quantidade = d("QUANTIDADE"), l.peso = d("PESO"), l.valor_unitario = d("VALOR_UNITARIO"), l.valor_total = d("VALOR_TOTAL");
    l.desconto_valor = d("DESCONTO_VALOR"), l.aliquota_desoneracao = d("ALIQUOTA_DESONERACAO"), l.reducao_base_icms = d("REDUCAO_BASE_ICMS");
    l.valor_desoneracao = d("VALOR_DESONERACAO");
    l.motivo_desoneracao_icms = valor("MOTIVO_DESONERACAO_ICMS");
    l.cod_ajuste_icms_desonerado = valor("COD_AJUSTE_ICMS_DESONERADO");
    const double v = sales_invoices::ValorOperacaoDesoneracao(sales_invoices::LeNotaDesoneracao(s, nota("SEQUENCIAL_NOTA_SAIDA")), l);
    const sales_invoices::LinhaDesoneracao antes = l;
    sales_invoices::CalculaDesoneracao(l, c, v);
    if (l.valor_desoneracao != antes.valor_desoneracao)
        define("VALOR_DESONERACAO", l.valor_desoneracao);
    if (l.motivo_desoneracao_icms != antes.motivo_desoneracao_icms)
        define("MOTIVO_DESONERACAO_ICMS", l.motivo_desoneracao_icms);
    if (l.cod_ajuste_icms_desonerado != antes.cod_ajuste_icms_desonerado)
        define("COD_AJUSTE_ICMS_DESONERADO", l.cod_ajuste_icms_desonerado);
}

void TF_Nota_Avulsa_Detalhe_Item::reducaoBaseIcmsExit()
{
    if (v_nota_complementar == 0 && editando())
        Aritmetica();
    const double reducao = valor("REDUCAO_BASE_ICMS").toDouble();
    if (reducao != old_reducao_base_icms) {
        if (editando())
            calcularDesoneracao();
        old_reducao_base_icms = reducao > 0 ? reducao : 0;
    }
}

} // namespace trelm
