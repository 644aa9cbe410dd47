// The single-phase fuel ICMS panel of the line editor's ICMS page: shown for a single-phase
// product, its captions and fields following the line's ICMS situation. Its values are computed
// with the single-phase rules.
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"

#include "framework/trelm/Verificacoes.h"
#include "payables/ControlesDesenhados.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/MonofasicoItemNota.h"
#include "sales_invoices/SaidaCampo.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

namespace trelm {

namespace {

// The two groups: caption, then base, ad-rem rate and value (the value is computed).
struct GrupoMonofasico {
    // Accented text, so it is read with fromUtf8; the column names below are plain ASCII and go
    // through fromLatin1.
    const char* titulo;
    // Each name is used three times in criaMonofasico: it is handed to edit() for the widget,
    // bound as the dataset column and used as the key in Campos. It must therefore match the item
    // query's column exactly.
    const char *base, *adrem, *valor;
};
// The order here is the order of the boxes from left to right in the panel.
const GrupoMonofasico kGrupos[] = {
    {"ICMS sujeito a Retenção", "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN"},
    {"ICMS Retido Anteriormente", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET"},
};

// The line's single-phase columns, read from and written back to the item query.
struct ColunaMonofasica {
    const char* coluna;
    // A pointer to member lets one loop copy every column in either direction, with no separate
    // assignment per field.
    double sales_invoices::LinhaMonofasica::*membro;
};
// linhaMonofasica loads every entry and devolveMonofasica writes the entries back, apart from
// QUANTIDADE. Every member listed is a double; the unit, MOTREDADREM and CODIGO_PRODUTO_ANP are of
// other types and are handled by hand in those two methods.
const ColunaMonofasica kColunas[] = {
    {"QUANTIDADE", &sales_invoices::LinhaMonofasica::quantidade},
    {"ICMS", &sales_invoices::LinhaMonofasica::icms},
    {"REDUCAO_BASE_ICMS", &sales_invoices::LinhaMonofasica::reducao_base_icms},
    {"ICMS_DIFERIDO", &sales_invoices::LinhaMonofasica::icms_diferido},
    {"BASE_CALCULO_ICMS", &sales_invoices::LinhaMonofasica::base_calculo_icms},
    {"VALOR_ICMS_NFE", &sales_invoices::LinhaMonofasica::valor_icms_nfe},
    {"QBCMONORETEN", &sales_invoices::LinhaMonofasica::qbcmonoreten},
    {"ADREMICMSRETEN", &sales_invoices::LinhaMonofasica::adremicmsreten},
    {"VICMSMONORETEN", &sales_invoices::LinhaMonofasica::vicmsmonoreten},
    {"QBCMONORET", &sales_invoices::LinhaMonofasica::qbcmonoret},
    {"ADREMICMSRET", &sales_invoices::LinhaMonofasica::adremicmsret},
    {"VICMSMONORET", &sales_invoices::LinhaMonofasica::vicmsmonoret},
    {"VICMSMONOOP", &sales_invoices::LinhaMonofasica::vicmsmonoop},
    {"VICMSMONODIF", &sales_invoices::LinhaMonofasica::vicmsmonodif},
    {"PERCENTUAL_INDICE_MISTURA", &sales_invoices::LinhaMonofasica::percentual_indice_mistura},
    {"PERCENTUAL_DESTINO", &sales_invoices::LinhaMonofasica::percentual_destino},
};

} // namespace

// Builds the panel at the foot of the ICMS page and leaves it hidden. PageControlImpostos must
// already have its first page with a QFormLayout on it, because the new row is added to that
// layout through an unchecked cast.
void TF_Nota_Avulsa_Detalhe_Item::criaMonofasico()
{
    QWidget* icms = PageControlImpostos->widget(0);
    pnlMonofasico = new QGroupBox(QString::fromUtf8("Tributação Monofásica"), icms);
    pnlMonofasico->setObjectName(QStringLiteral("pnlMonofasico"));
    auto* lp = new QHBoxLayout(pnlMonofasico);
    for (const GrupoMonofasico& g : kGrupos) {
        auto* grupo = new QGroupBox(QString::fromUtf8(g.titulo), pnlMonofasico);
        auto* f = new QFormLayout(grupo);
        const std::pair<const char*, const char*> campos[] = {{"Base Cálculo", g.base}, {"Valor ad rem", g.adrem}, {"Valor ICMS", g.valor}};
        for (const auto& [rotulo, coluna] : campos) {
            QLineEdit* e = payables::desenho::edit(grupo, coluna);
            ui::FieldBinding::numericEdit(e, cabecalho_.Q_Item_Servico, QString::fromLatin1(coluna));
            f->addRow(QString::fromUtf8(rotulo), e);
            // Registering the edit under its column name is what lets saidaAdRem's wiring,
            // limpaMonofasica and habilitarCamposMonofasicos find it later.
            Campos.insert(QString::fromLatin1(coluna), e);
        }
        // The value starts disabled; afterwards habilitarCamposMonofasicos sets its state through
        // the "outros" answer, when there is one.
        habilita(Campos.value(QString::fromLatin1(g.valor)), false);
        lp->addWidget(grupo);
    }
    static_cast<QFormLayout*>(icms->layout())->addRow(pnlMonofasico);
    // The panel stays hidden until exibirTributacaoMonofasica is called with true.
    pnlMonofasico->setVisible(false);
    // These lookups work only after the loop above has filled Campos.
    QLineEdit* reten = Campos.value(QStringLiteral("ADREMICMSRETEN"));
    QLineEdit* ret = Campos.value(QStringLiteral("ADREMICMSRET"));
    // An empty or negative rate counts as zero: null gives 0, -2 gives 0 and 1.5 stays 1.5.
    const auto positivo = [this](const char* c) { return std::max(0.0, valor(c).toDouble()); };
    // The rate is remembered on entry so that the exit handler can tell whether the user changed
    // it.
    new sales_invoices::AoEntrar(reten, [this, positivo] { old_adRemICMSReten = positivo("ADREMICMSRETEN"); });
    new sales_invoices::AoEntrar(ret, [this, positivo] { old_adRemICMSRet = positivo("ADREMICMSRET"); });
    // Each exit passes its own column names, remembered rate and pointer to the matching loaded
    // rate, so both groups share saidaAdRem.
    aoSair(reten, [this] {
        saidaAdRem("ADREMICMSRETEN", "QBCMONORETEN", "VICMSMONORETEN", old_adRemICMSReten,
                   &sales_invoices::AliquotasMonofasicas::adRemRetencao);
    });
    aoSair(ret, [this] {
        saidaAdRem("ADREMICMSRET", "QBCMONORET", "VICMSMONORET", old_adRemICMSRet,
                   &sales_invoices::AliquotasMonofasicas::adRemRetidoAnteriormente);
    });
}

sales_invoices::LinhaMonofasica TF_Nota_Avulsa_Detalhe_Item::linhaMonofasica() const
{
    sales_invoices::LinhaMonofasica l;
    l.unidade = valor("CODIGO_UNIDADE_MEDIDA").toString();
    for (const ColunaMonofasica& c : kColunas)
        l.*c.membro = valor(c.coluna).toDouble();
    // A null reduction reason is read as 9, not as the 0 that toInt would give.
    l.motredadrem = valor("MOTREDADREM").isNull() ? 9 : valor("MOTREDADREM").toInt();
    // Kept as a QVariant, so a null code stays null in the snapshot.
    l.codigo_produto_anp = valor("CODIGO_PRODUTO_ANP");
    return l;
}

// Writes a computed snapshot back to the row, opening it for edit first if needed. QUANTIDADE is
// skipped because it is only an input to the single-phase calculation and belongs to the user's
// own field.
void TF_Nota_Avulsa_Detalhe_Item::devolveMonofasica(const sales_invoices::LinhaMonofasica& l)
{
    if (!editando())
        cabecalho_.Q_Item_Servico->edit();
    // Only what changed is written, so an unchanged line keeps its nulls.
    for (const ColunaMonofasica& c : kColunas)
        if (c.membro != &sales_invoices::LinhaMonofasica::quantidade && (valor(c.coluna).isNull() || valor(c.coluna).toDouble() != l.*c.membro))
            define(c.coluna, l.*c.membro);
    if (valor("MOTREDADREM").isNull() || valor("MOTREDADREM").toInt() != l.motredadrem)
        define("MOTREDADREM", l.motredadrem);
    if (valor("CODIGO_PRODUTO_ANP") != l.codigo_produto_anp)
        define("CODIGO_PRODUTO_ANP", l.codigo_produto_anp);
}

// Loads the rates for the product, the region of the customer's state and the ICMS situation, then
// applies them to the row. The rates stay in aliquotasMonofasicas, where saidaAdRem reads them
// when the user leaves an ad-rem field.
void TF_Nota_Avulsa_Detalhe_Item::carregarAliquotasMonofasicas()
{
    const QString cst = valor("CODIGO_SITUACAO_TRIBUTARIA").toString();
    aliquotasMonofasicas = sales_invoices::CarregaAliquotasMonofasicas(*cabecalho_.Q_Item_Servico->session(), valor("CODIGO_PRODUTO"),
                                                                       RegiaoUFCliente(nota("CODIGO_CLIENTE").toDouble()), cst);
    exibirTributacaoMonofasica(produtoMonofasico());
    // The snapshot, the rule and the write-back always run as a group: the rule changes only the
    // local copy, and nothing reaches the row before devolveMonofasica.
    sales_invoices::LinhaMonofasica l = linhaMonofasica();
    sales_invoices::AplicaAliquotasMonofasicas(l, aliquotasMonofasicas, cst, CSTMonofasica(cst));
    devolveMonofasica(l);
}

// Computes the values from the rates already in the row, so carregarAliquotasMonofasicas has to
// run first when the rates may be out of date. Without a single-phase situation or a product it
// leaves the row alone.
void TF_Nota_Avulsa_Detalhe_Item::calcularICMSMonofasico()
{
    const QString cst = valor("CODIGO_SITUACAO_TRIBUTARIA").toString();
    if (!CSTMonofasica(cst) || valor("SEQUENCIAL_PRODUTO").toString().trimmed().isEmpty())
        return;
    // The quantity is worked out from the line's unit and the product's taxable unit and passed on
    // separately, so the QUANTIDADE in the row keeps the unit the user typed it in.
    const double q = sales_invoices::QuantidadeTributavel(valor("CODIGO_UNIDADE_MEDIDA").toString(),
                                                          UnidadeTributavel(valor("SEQUENCIAL_PRODUTO").toDouble()),
                                                          valor("QUANTIDADE").toDouble());
    exibirTributacaoMonofasica(produtoMonofasico());
    sales_invoices::LinhaMonofasica l = linhaMonofasica();
    sales_invoices::CalculaIcmsMonofasico(l, cst, q);
    devolveMonofasica(l);
}

// Both single-phase steps of the line arithmetic and the situation exit: the rates of the group
// row, then the values, for a single-phase product line while its panel shows.
void TF_Nota_Avulsa_Detalhe_Item::tributacaoMonofasica()
{
    // isHidden looks at the panel's own flag, whereas isVisible would also be false when another
    // tab is in front. The line is therefore computed even while the ICMS page is not on screen.
    if (valor("TIPO").toString() != QLatin1String("P") || !sales_invoices::CaptionsMonofasicas(valor("CODIGO_SITUACAO_TRIBUTARIA").toString()) ||
        valor("SEQUENCIAL_PRODUTO").toString().trimmed().isEmpty() || pnlMonofasico->isHidden())
        return;
    carregarAliquotasMonofasicas();
    // Tested again because loading the rates calls exibirTributacaoMonofasica, which can hide the
    // panel when the product turns out not to be single-phase.
    if (!pnlMonofasico->isHidden())
        calcularICMSMonofasico();
}

// Applies an empty set of rates with the single-phase flag off, then locks all six fields of the
// panel.
void TF_Nota_Avulsa_Detalhe_Item::limpaMonofasica()
{
    // The row is touched only when it is already being edited; otherwise devolveMonofasica would
    // open it for edit just to clear it.
    if (editando()) {
        sales_invoices::LinhaMonofasica l = linhaMonofasica();
        sales_invoices::AplicaAliquotasMonofasicas(l, {}, valor("CODIGO_SITUACAO_TRIBUTARIA").toString(), false);
        devolveMonofasica(l);
    }
    for (const GrupoMonofasico& g : kGrupos)
        for (const char* c : {g.base, g.adrem, g.valor})
            habilita(Campos.value(QString::fromLatin1(c)), false);
}

// Shared exit of both ad-rem fields. The member pointer picks which loaded rate belongs to the
// field, and "anterior" is the rate kept when the field was entered.
void TF_Nota_Avulsa_Detalhe_Item::saidaAdRem(const char* adRem, const char* base, const char* valorColuna, double& anterior,
                                             double sales_invoices::AliquotasMonofasicas::*aliquota)
{
    // Passing through the field without a change leaves the value as it is: entered with 1.5 and
    // left with 1.5, nothing is recalculated.
    if (!editando() || valor(adRem).toDouble() == anterior)
        return;
    // v carries the current value into the rule, and whatever the rule leaves in it is written
    // back.
    double v = valor(valorColuna).toDouble();
    sales_invoices::SaidaAdRem(valor(adRem).toDouble(), valor(base).toDouble(), v, anterior, aliquotasMonofasicas.*aliquota);
    define(valorColuna, v);
}

// Shows or hides the panel and rewords the captions of the common ICMS fields. The captions follow
// the situation code even when the panel is being hidden.
void TF_Nota_Avulsa_Detalhe_Item::exibirTributacaoMonofasica(bool visivel)
{
    // The full width is restored first, because habilitarCamposMonofasicos may narrow the field to
    // 170 further down; in the opposite order the narrowing would be lost.
    edtDescricaoSituacaoIcms->setFixedWidth(238);
    pnlMonofasico->setVisible(visivel);
    // A single-phase situation reads the ICMS rate as an ad-rem value over a quantity base.
    const bool monofasica = sales_invoices::CaptionsMonofasicas(valor("CODIGO_SITUACAO_TRIBUTARIA").toString());
    auto* form = static_cast<QFormLayout*>(PageControlImpostos->widget(0)->layout());
    const std::pair<const char*, std::pair<const char*, const char*>> rotulos[] = {
        {"aliquotaIcms", {"Valor ad rem", "Alíquota %"}}, {"baseIcms", {"Base ICMS Monofásico", "Base Cálculo"}},
        {"valorIcms", {"Valor ICMS", "Valor Imposto"}}};
    // A field without a QLabel in the form gives a null pointer and is skipped.
    for (const auto& [nome, textos] : rotulos)
        if (auto* rotulo = qobject_cast<QLabel*>(form->labelForField(Campos.value(QString::fromLatin1(nome)))))
            rotulo->setText(QString::fromUtf8(monofasica ? textos.first : textos.second));
    // Only the last two characters go on, so a code such as "061" is passed as "61".
    if (visivel)
        habilitarCamposMonofasicos(valor("CODIGO_SITUACAO_TRIBUTARIA").toString().right(2));
}

void TF_Nota_Avulsa_Detalhe_Item::habilitarCamposMonofasicos(const QString& digitos)
{
    // The register decides whether the code is single-phase, not the code's spelling alone.
    const bool cstMonofasica = CSTMonofasica(valor("CODIGO_SITUACAO_TRIBUTARIA").toString());
    // Narrowed beside the single-phase panel.
    if (cstMonofasica)
        edtDescricaoSituacaoIcms->setFixedWidth(170);
    // The answer holds one optional state per field or group of fields.
    const auto e = sales_invoices::HabilitarCamposMonofasicos(digitos, cstMonofasica);
    // Three outcomes are possible: true enables, false disables, and an empty optional leaves the
    // field in the state it already had.
    const auto aplica = [this](const std::optional<bool>& estado, std::initializer_list<const char*> nomes) {
        if (!estado)
            return;
        // Names not registered in Campos are passed over.
        for (const char* n : nomes)
            if (QLineEdit* campo = Campos.value(QString::fromLatin1(n)))
                habilita(campo, *estado);
    };
    aplica(e.aliquotaIcms, {"aliquotaIcms"});
    aplica(e.reducaoBase, {"reducaoIcms"});
    aplica(e.diferimento, {"diferimento"});
    aplica(e.desoneracao, {"aliquotaDesoneracao", "valorDesoneracao"});
    aplica(e.adremReten, {"ADREMICMSRETEN"});
    aplica(e.adremRet, {"ADREMICMSRET"});
    // The bases and values of both groups move together, while each ad-rem rate has its own state
    // above.
    aplica(e.outros, {"QBCMONORETEN", "VICMSMONORETEN", "QBCMONORET", "VICMSMONORET"});
}

} // namespace trelm
