// The single-phase fuel ICMS panel of the line editor's ICMS page: shown for a single-phase
// product, its captions and fields following the line's ICMS situation. Its values are computed
// with the single-phase rules.
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"

#include "framework/trelm/Verificacoes.h"
#include "payables/ControlesDesenhados.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace trelm {

namespace {

// The two groups: caption, then base, ad-rem rate and value (the value is computed).
struct GrupoMonofasico {
    const char* titulo;
    const char *base, *adrem, *valor;
};
const GrupoMonofasico kGrupos[] = {
    {"ICMS sujeito a Retenção", "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN"},
    {"ICMS Retido Anteriormente", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET"},
};

void pinta(QWidget* campo, bool aberto)
{
    campo->setEnabled(aberto);
    campo->setStyleSheet(aberto ? QStringLiteral("background-color: white;") : QStringLiteral("background-color: #f0f0f0;"));
}

} // namespace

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
            Campos.insert(QString::fromLatin1(coluna), e);
        }
        pinta(Campos.value(QString::fromLatin1(g.valor)), false);
        lp->addWidget(grupo);
    }
    static_cast<QFormLayout*>(icms->layout())->addRow(pnlMonofasico);
    pnlMonofasico->setVisible(false);
}

void TF_Nota_Avulsa_Detalhe_Item::exibirTributacaoMonofasica(bool visivel)
{
    pnlMonofasico->setVisible(visivel);
    // A single-phase situation reads the ICMS rate as an ad-rem value over a quantity base.
    const bool monofasica = CSTMonofasica(valor("CODIGO_SITUACAO_TRIBUTARIA").toString());
    auto* form = static_cast<QFormLayout*>(PageControlImpostos->widget(0)->layout());
    const std::pair<const char*, std::pair<const char*, const char*>> rotulos[] = {
        {"aliquotaIcms", {"Valor ad rem", "Alíquota ICMS"}}, {"baseIcms", {"Base ICMS Monofásico", "Base ICMS"}}};
    for (const auto& [nome, textos] : rotulos)
        if (auto* rotulo = qobject_cast<QLabel*>(form->labelForField(Campos.value(QString::fromLatin1(nome)))))
            rotulo->setText(QString::fromUtf8(monofasica ? textos.first : textos.second));
    if (visivel)
        habilitarCamposMonofasicos(valor("CODIGO_SITUACAO_TRIBUTARIA").toString().right(2));
}

void TF_Nota_Avulsa_Detalhe_Item::habilitarCamposMonofasicos(const QString& digitos)
{
    const auto e = sales_invoices::HabilitarCamposMonofasicos(digitos, V_CSTTributacaoMonofasica);
    const auto aplica = [this](const std::optional<bool>& estado, std::initializer_list<const char*> nomes) {
        if (!estado)
            return;
        for (const char* n : nomes)
            if (QLineEdit* campo = Campos.value(QString::fromLatin1(n)))
                pinta(campo, *estado);
    };
    aplica(e.aliquotaIcms, {"aliquotaIcms"});
    aplica(e.reducaoBase, {"reducaoIcms"});
    aplica(e.diferimento, {"diferimento"});
    aplica(e.adremReten, {"ADREMICMSRETEN"});
    aplica(e.adremRet, {"ADREMICMSRET"});
    aplica(e.outros, {"QBCMONORETEN", "VICMSMONORETEN", "QBCMONORET", "VICMSMONORET"});
}

} // namespace trelm
