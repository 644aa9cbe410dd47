#include "sales_invoices/ImpressaoFretesJanelas.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/ImpressaoFretes.h"
#include "sales_invoices/U_Fretes_CTRC.h"
#include "sales_invoices/U_ManifestoCarga.h"

#include <QToolButton>

namespace trelm::sales_invoices {

namespace {

Registro linhaFrete(const dataset::Query& q, int linha)
{
    Registro r;
    for (int i = 0; i < q.fieldCount(); ++i)
        r.insert(q.field(i).name().toUpper(), q.valueAt(linha, i));
    return r;
}

QString cidadeEmpresa(const QVariant& empresa)
{
    return BuscaCampo("TRELM_FIS.EMPRESA", "CIDADE", "CODIGO_EMPRESA", "", empresa).toString();
}

} // namespace

void ImprimeFormularioFretes(TF_Fretes_CTRC& browse, const QList<int>& linhas, bool imprimir)
{
    report::MatrixPrinter rd;
    ConfiguraFormularioFrete(rd);
    rd.open();
    const QString cidade = cidadeEmpresa(browse.EmpresaEscolhida());
    bool primeira = true;
    for (int linha : linhas) {
        if (!primeira)
            rd.newPage();
        primeira = false;
        const Registro f = linhaFrete(*browse.Q_Fretes, linha);
        const auto remetente = f.value(QStringLiteral("PROPRIEDADE_RURAL_REMETENTE")).toInt() == 1
                                   ? PropriedadeRuralFrete(Database1(), f.value(QStringLiteral("ID_PROPRIEDADE_REMETENTE")))
                                   : std::nullopt;
        const auto destinatario = f.value(QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO")).toInt() == 1
                                      ? PropriedadeRuralFrete(Database1(), f.value(QStringLiteral("ID_PROPRIEDADE_DESTINATARIO")))
                                      : std::nullopt;
        ImprimeFormularioFrete(rd, f, cidade, remetente, destinatario);
    }
    // Printing asks where the pages go; the preview only shows them (printing is "&Imprime",
    // which also generates the document's invoices and marks it printed).
    if (imprimir)
        rd.setup();
    else
        rd.preview(false);
    rd.close();
}

void AbreManifestoFrete(TF_Fretes_CTRC& browse)
{
    TF_ManifestoCarga manifestos(&browse);
    manifestos.Q_Empresa->close();
    manifestos.Q_ManifestoCarga->close();
    manifestos.DefineEmpresa(browse.EmpresaEscolhida());
    manifestos.Atualizar();
    manifestos.frete = true;
    manifestos.Fretes = &browse;
    manifestos.B_Novo->click();
}

void ImprimeRelatorioManifestoFrete(TF_Fretes_CTRC& browse)
{
    const auto linhas = Registros(Database1().execute(
        SqlRelatorioManifesto(), param({{"ID_FRETE_CTRC", browse.Q_Fretes->fieldByName(QStringLiteral("ID_FRETE_CTRC")).value()}})));
    report::MatrixPrinter rd;
    ConfiguraRelatorioManifesto(rd);
    rd.open();
    // The conference report is only looked at on the screen.
    if (ImprimeRelatorioManifesto(rd, linhas, cidadeEmpresa(browse.EmpresaEscolhida()), QDate::currentDate()) > 0)
        rd.preview(false);
    rd.close();
}

} // namespace trelm::sales_invoices
