// The line editor's ICMS relief: the relief fields shown for a company that requires the fiscal
// benefit, the benefit of the line's ICMS group row loaded on show, the relieved ICMS recomputed
// when the base reduction changes, and the relief value of the value and rate exits; the rules
// live in DesoneracaoItemNota.
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"

#include "framework/trelm/Verificacoes.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/DesoneracaoItemNota.h"
#include "sales_invoices/SaidaCampo.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

namespace trelm {

namespace {
// Names of the relief controls on the tax tab and, with "Compl", on the complement tab. Each must
// already be a key in Campos when exibirCamposDesoneracao runs, since the control found is used
// directly.
const char* const kCamposDesoneracao[] = {"aliquotaDesoneracao", "valorDesoneracao", "aliquotaDesoneracaoCompl", "valorDesoneracaoCompl"};
}

// Reads the company's setting, keeps it for calcularDesoneracao, and shows or hides the four
// relief rows by it. A company without a row counts as 0, and only the value 1 shows the fields.
void TF_Nota_Avulsa_Detalhe_Item::exibirCamposDesoneracao()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), nota("CODIGO_EMPRESA").toDouble(), db::FieldType::Float);
    const db::Result empresa = cabecalho_.Q_Item_Servico->session()->execute(
        QStringLiteral("SELECT /*PRG# 4489*/ NVL(EXIGE_BENEFICIO_FISCAL_ICMS, 0) FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"), p);
    V_exige_beneficio_fiscal_icms = empresa.rowCount() > 0 ? empresa.value(0, 0).toInt() : 0;
    for (const char* nome : kCamposDesoneracao) {
        QLineEdit* campo = Campos.value(QString::fromLatin1(nome));
        // The cast holds only while each of these controls sits directly in a widget laid out by a
        // QFormLayout. Working on the row hides the label along with the field.
        static_cast<QFormLayout*>(campo->parentWidget()->layout())->setRowVisible(campo, V_exige_beneficio_fiscal_icms == 1);
    }
}

// Loads the benefit for the line's product, the customer's region and the note's category. When no
// benefit is found, the rate, reduction and adjustment code keep the values they had.
void TF_Nota_Avulsa_Detalhe_Item::carregarBeneficioDesoneracao()
{
    db::Session& s = *cabecalho_.Q_Item_Servico->session();
    if (const auto b = sales_invoices::CarregaBeneficioDesoneracao(s, valor("CODIGO_PRODUTO"), RegiaoUFCliente(nota("CODIGO_CLIENTE").toDouble()),
                                                                  nota("SEQUENCIAL_CATEGORIA_PEDIDO"))) {
        V_PossuiResolucaoSefaz_33 = b->possuiResolucao;
        V_AliquotaBeneficioFiscal = b->aliquota;
        V_ReducaoBeneficioFiscal = b->reducao;
        V_CodigoAjusteIcmsDesonerado = b->codigoAjuste;
    }
    // The line's own mark has the last word.
    V_PossuiResolucaoSefaz_33 = valor("POSSUI_RESOLUCAO_ICMS_SEFAZ").toInt();
}

// Gathers the tax situation, the company's setting and the line's figures, lets CalculaDesoneracao
// work on a copy, and writes back what changed. It does not test for edit mode itself, so callers
// check editando() first.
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
    // A situation code not in the table leaves the defaults of ContextoDesoneracao in place.
    if (sit.rowCount() > 0) {
        c.tipoTributacao = sit.value(0, 0).toInt();
        c.diferimento = sit.value(0, 1).toInt();
        c.tipoReducao = sit.value(0, 2).toInt();
    }
    // These three come from members, so the result depends on exibirCamposDesoneracao and
    // carregarBeneficioDesoneracao having run for the current line.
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
    // A copy taken before the calculation, which changes l in place. Comparing with it means only
    // the columns that really changed are set on the line.
    const sales_invoices::LinhaDesoneracao antes = l;
    sales_invoices::CalculaDesoneracao(l, c, v);
    if (l.valor_desoneracao != antes.valor_desoneracao)
        define("VALOR_DESONERACAO", l.valor_desoneracao);
    if (l.motivo_desoneracao_icms != antes.motivo_desoneracao_icms)
        define("MOTIVO_DESONERACAO_ICMS", l.motivo_desoneracao_icms);
    if (l.cod_ajuste_icms_desonerado != antes.cod_ajuste_icms_desonerado)
        define("COD_AJUSTE_ICMS_DESONERADO", l.cod_ajuste_icms_desonerado);
}

// Chooses between two ways of finding the relief. When DesoneracaoPelaAliquota says no, the full
// rules of calcularDesoneracao apply; otherwise the value is simply the rate over an amount of the
// line. Neither way writes anything unless the line is being edited.
void TF_Nota_Avulsa_Detalhe_Item::calcularValorDesoneracao()
{
    db::Session& s = *cabecalho_.Q_Item_Servico->session();
    if (!sales_invoices::DesoneracaoPelaAliquota(sales_invoices::LeClienteDesoneracao(s, nota("CODIGO_CLIENTE")), nota("DATA_SAIDA").toDate(),
                                                 v_operacao, V_PossuiResolucaoSefaz_33)) {
        if (editando())
            calcularDesoneracao();
        return;
    }
    if (!editando())
        return;
    // isHidden reports a row that was switched off, not one whose tab is merely in the background,
    // so the choice does not depend on the tab in front.
    const auto aberto = [this](const char* nome) {
        QLineEdit* e = Campos.value(QString::fromLatin1(nome));
        return !e->isHidden() && e->isEnabled();
    };
    const double aliquota = valor("ALIQUOTA_DESONERACAO").toDouble();
    const double total = valor("VALOR_TOTAL").toDouble();
    // The line total is the first choice: a rate of 12 on a total of 250 gives 30.00. If the tax
    // tab's field is closed or the total is not positive, the complement fields are tried and the
    // rate is taken over the ICMS base instead, so a base of 200 gives 24.00.
    if (aberto("valorDesoneracao") && total > 0)
        define("VALOR_DESONERACAO", sales_invoices::RedondaValores(aliquota * total / 100, 2));
    else if (!Campos.value(QStringLiteral("aliquotaDesoneracaoCompl"))->isHidden() && Campos.value(QStringLiteral("valorDesoneracaoCompl"))->isEnabled())
        define("VALOR_DESONERACAO", sales_invoices::RedondaValores(aliquota * valor("BASE_CALCULO_ICMS").toDouble() / 100, 2));
}

// Remembers the situation on entry so that DBEdit25Exit can tell a real change from merely passing
// through the field.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit25Enter()
{
    situacaoTributariaICMSAnterior = valor("CODIGO_SITUACAO_TRIBUTARIA").toString();
}

// Works in two parts. The description, the deferral, the zeroing for an ICMS transfer and
// saidaSituacao run on every exit; the benefit's reduction, the relief and the single-phase fields
// follow only when the code has changed.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit25Exit()
{
    const QString cst = valor("CODIGO_SITUACAO_TRIBUTARIA").toString();
    db::Params p;
    p.set(QStringLiteral("codigo_situacao_tributaria"), cst, db::FieldType::String);
    const db::Result sit = cabecalho_.Q_Item_Servico->session()->execute(
        QStringLiteral("SELECT /*PRG# 4489*/ DESCRICAO, NVL(DIFERIMENTO, 0) FROM TRELM_FIS.SITUACAO_TRIBUTARIA\n"
                       " WHERE CODIGO_SITUACAO_TRIBUTARIA = :codigo_situacao_tributaria"),
        p);
    // A code not found clears the description, so the text of the previous situation does not stay
    // beside the new code.
    if (editando())
        define("DESCRICAO_SITUACAO_TRIBUTARIA", sit.rowCount() ? sit.value(0, 0) : QVariant());
    // The deferral opens with a deferring situation, with the group row's percent and rate.
    if (PageControl1->isTabVisible(PageControl1->indexOf(tsImpostos)) && PageControlImpostos->isTabVisible(0)) {
        // The row count is tested first, so an unknown code counts as not deferring and no missing
        // row is read.
        const bool diferimento = sit.rowCount() && sit.value(0, 1).toInt() == 1;
        habilita(Campos.value(QStringLiteral("diferimento")), diferimento);
        if (editando() && diferimento) {
            // Only an empty or zero percent and rate are filled from the group row; figures
            // already on the line are kept.
            if (valor("ICMS_DIFERIDO").toDouble() == 0)
                define("ICMS_DIFERIDO", vicmsDiferidoGrupoICMS);
            if (valor("ICMS").toDouble() == 0)
                define("ICMS", V_aliquota_ICMS);
        } else if (editando()) {
            // Leaving a deferring situation clears the deferred percent but keeps the ICMS rate.
            define("ICMS_DIFERIDO", 0);
        }
    }
    // Placed after the deferral so that it prevails: a rate just filled in from the group row is
    // set back to 0 for a transfer note.
    if (cabecalho_.NFE_transferencia_icms == 1 && editando()) {
        define("ICMS", 0);
        define("VALOR_ICMS_NFE", 0);
    }
    saidaSituacao();
    if (cst == situacaoTributariaICMSAnterior)
        return;
    // The benefit's reduction fills an empty one while both reduction fields may be typed.
    if (editando() && V_PossuiResolucaoSefaz_33 == 1 && valor("REDUCAO_BASE_ICMS").toDouble() == 0 && V_ReducaoBeneficioFiscal > 0 &&
        Campos.value(QStringLiteral("reducaoIcms"))->isEnabled() && Campos.value(QStringLiteral("reducaoIcmsCompl"))->isEnabled())
        define("REDUCAO_BASE_ICMS", V_ReducaoBeneficioFiscal);
    // Comes after the reduction is filled in, because the relief calculation reads
    // REDUCAO_BASE_ICMS from the line.
    if (editando())
        calcularDesoneracao();
    // The new code becomes the remembered one, so a further exit without a change stops at the
    // comparison above.
    situacaoTributariaICMSAnterior = cst;
    V_CSTTributacaoMonofasica = sales_invoices::CaptionsMonofasicas(cst);
    // Single-phase taxation needs both a line of type "P" and a situation that CaptionsMonofasicas
    // accepts; if either fails, its values are cleared. Otherwise the rates are loaded first,
    // because the calculation that follows relies on them.
    if (valor("TIPO").toString() != QLatin1String("P") || !V_CSTTributacaoMonofasica) {
        limpaMonofasica();
        exibirTributacaoMonofasica(!pnlMonofasico->isHidden());
    } else {
        carregarAliquotasMonofasicas();
        if (!pnlMonofasico->isHidden())
            calcularICMSMonofasico();
    }
}

// Recalculates after an ICMS field is left. With the single-phase panel shown and such a
// situation, only that calculation runs, and when aliquota is true it runs for type "P" alone, so
// other types get no recalculation. In the remaining cases the whole line is recalculated.
void TF_Nota_Avulsa_Detalhe_Item::saidaAliquotaIcms(bool aliquota)
{
    V_CSTTributacaoMonofasica = sales_invoices::CaptionsMonofasicas(valor("CODIGO_SITUACAO_TRIBUTARIA").toString());
    if (!pnlMonofasico->isHidden() && V_CSTTributacaoMonofasica) {
        if (!aliquota || valor("TIPO").toString() == QLatin1String("P"))
            calcularICMSMonofasico();
    } else {
        recalculaLinha();
    }
}

// An empty or negative rate is remembered as 0; -5, for example, is kept as 0.
void TF_Nota_Avulsa_Detalhe_Item::aliquotaDesoneracaoEnter()
{
    old_aliquota_desoneracao = std::max(0.0, valor("ALIQUOTA_DESONERACAO").toDouble());
}

void TF_Nota_Avulsa_Detalhe_Item::aliquotaDesoneracaoExit()
{
    // A rate of 100 leaves nothing to divide the relief by.
    if (const auto recusa = sales_invoices::RecusaAliquotaDesoneracao(valor("ALIQUOTA_DESONERACAO").toDouble())) {
        ui::warning(*recusa);
        // The rate has a control on each tab, so the focus goes to the one on the tab the user is
        // looking at.
        focaCampo(PageControl1->currentWidget() == tsComplemento ? Campos.value(QStringLiteral("aliquotaDesoneracaoCompl"))
                                                                 : Campos.value(QStringLiteral("aliquotaDesoneracao")));
        platform::silentAbort();
    }
    if (editando())
        calcularValorDesoneracao();
    // The accepted rate becomes the remembered one, as if the field had just been entered. A
    // refused rate aborts earlier and leaves the remembered value untouched.
    aliquotaDesoneracaoEnter();
}

} // namespace trelm
