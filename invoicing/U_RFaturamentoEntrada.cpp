/*
 * Prints the financial documents of the settlement that is current in the header window.
 * CriaRFaturamentoEntrada copies what is needed from the header into a context, FormShow loads the
 * parameters and counts the instalments, and Imprime reads the data again for each preview or
 * print. Two companies play a part: the one in the context and the current one given by
 * EmpresaAtual.
 */
#include "invoicing/U_RFaturamentoEntrada.h"

#include "framework/trelm/U_TRELM.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>

namespace trelm {

using namespace invoicing;

namespace {

// Callers read the columns by position: 0 is the ICMS group, 1 the transfer operation nature, 2
// the rural note model. Keep that order when adding a column.
db::Result parametrosCompra(const QVariant& empresa)
{
    return Database1().execute(
        QStringLiteral("SELECT SEQUENCIAL_GRUPO_ICMS, NATUREZA_TRANSF_FORA_UF, MODELO_NPR\n"
                       "  FROM TRELM_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        db::Params().set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float));
}

} // namespace

TF_RFaturamentoEntrada::TF_RFaturamentoEntrada(ContextoDocumentosFinanceiros contexto, QWidget* parent)
    : TCF_RFaturamentoEntrada(parent), contexto_(std::move(contexto))
{
    setObjectName(QStringLiteral("F_RFaturamentoEntrada"));
    EventoVisualizaFilho = [this] { Imprime(true); };
    EventoImprimeFilho = [this] { Imprime(false); };
}

bool TF_RFaturamentoEntrada::GrupoIcmsConfigurado() const
{
    const db::Result p = parametrosCompra(contexto_.empresa);
    // A missing row, a null group and a group of 0 all count as not configured, since a null
    // converts to 0.
    if (p.rowCount() && p.value(0, 0).toDouble() != 0)
        return true;
    ui::messageBox(QString::fromUtf8("Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba Faturamento) para a Empresa") +
                       contexto_.empresa.toString() + QStringLiteral(".") + QStringLiteral("\n") +
                       QString::fromUtf8("Para continuar faça a parametrização necessária."),
                   QString::fromUtf8("Atenção"), ui::Icon::Warning);
    return false;
}

void TF_RFaturamentoEntrada::FormShow()
{
    TCF_RFaturamentoEntrada::FormShow();
    db::Session& s = Database1();
    // These two lookups use the current company, while the ICMS group, the transfer nature and the
    // model used in Imprime come from the context's company.
    const db::Params atual = db::Params().set(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual(), db::FieldType::Float);
    const db::Result npr = s.execute(QStringLiteral("SELECT MODELO_NPR FROM TRELM_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"), atual);
    // Only model 1 sets this flag; a missing row or a null leaves it false.
    v_utiliza_npr_contrato = npr.rowCount() && npr.value(0, 0).toDouble() == 1;
    const db::Result nfe = s.execute(
        QStringLiteral("SELECT UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        atual);
    utiliza_nfe = nfe.rowCount() ? nfe.value(0, 0).toInt() : 0;
    tipo_ambiente = nfe.rowCount() ? nfe.value(0, 1).toInt() : 0;
    paraguai = EmpresaDoParaguai();

    // The result is ignored here on purpose of the flow: the window still opens after the warning,
    // and Imprime repeats the check and stops there.
    GrupoIcmsConfigurado();
    // The callback is optional, and an empty std::function would throw if called.
    if (contexto_.reabreAcertos)
        contexto_.reabreAcertos();
    quantidadeParcelas_ = ContaParcelas(contexto_.idAcerto);
    MostraControlesEmitente(false);

    const db::Result p = parametrosCompra(contexto_.empresa);
    // Concerns transfer purchases only and merely informs; nothing is blocked by it.
    if (contexto_.compraTransferencia && (!p.rowCount() || p.value(0, 1).isNull()))
        ui::information(QString::fromUtf8("Atenção! Parametrizar a natureza operação de transferência!"));
    RB_NotaPromissoria->setChecked(true);
    EscolheDocumento();
}

void TF_RFaturamentoEntrada::Imprime(bool visualizar)
{
    // The parameter check comes first, so without an ICMS group the user sees that message and the
    // issuer is not examined.
    if (!GrupoIcmsConfigurado() || !EmitenteInformado())
        return;
    if (!visualizar && !ExecutaDialogoImpressao())
        return;
    // Read again on every run, so a parameter changed while the window is open takes effect at the
    // next print.
    const db::Result parametros = parametrosCompra(contexto_.empresa);
    modeloNpr_ = parametros.rowCount() ? parametros.value(0, 2).toDouble() : 0;

    DocumentosFinanceiros d;
    d.documento = Documento();
    d.espanhol = paraguai;
    d.empresa = LeEmpresaDocumento(contexto_.empresa, paraguai);
    d.grupoEspecie = GrupoEspecieOrdem(contexto_.ordemCompra);
    d.parcelas = LeParcelasAcerto(contexto_.idAcerto, paraguai);
    if (d.documento != Documento::NotaPromissoria)
        d.logotipo = LogotipoEmpresa();
    // Any model other than 0 selects the second layout, and only for the rural note.
    if (d.documento == Documento::NotaPromissoriaRural && modeloNpr_ != 0) {
        d.modelo2 = true;
        // A box that was hidden while checked must not add the contract. isHidden looks at the
        // box's own state, whereas isVisible would also depend on its parent windows.
        d.contrato = !cbContrato->isHidden() && cbContrato->isChecked();
        // The second model prints the first instalment's payable.
        if (!d.parcelas.empty()) {
            // With three instalments the last two are dropped here. The emptiness test above
            // matters, because resize would otherwise create a blank instalment and print it.
            d.parcelas.resize(1);
            d.parcelas.front().recibo = LeReciboNpr(d.parcelas.front().sequencialTituloPagar);
        }
    }
    // Uses the instalment count taken in FormShow, not the size of the list just read.
    if (d.documento == Documento::Recibo)
        PreparaRecibos(d.parcelas, quantidadeParcelas_, EspecieDocumentoRecibo(utiliza_nfe, tipo_ambiente), paraguai);
    Apresenta(visualizar, std::move(d));
}

QDialog* CriaRFaturamentoEntrada(QWidget* dono)
{
    // The cast also yields null for a null owner, so both cases return nullptr.
    auto* cabecalho = qobject_cast<TF_FaturamentoDetalhe*>(dono);
    if (!cabecalho)
        return nullptr;
    ContextoDocumentosFinanceiros c;
    // Without a main window behind the header, the company of the order itself is used.
    c.empresa = cabecalho->Principal() ? cabecalho->Principal()->EmpresaSelecionada() : cabecalho->EmpresaOrdem();
    c.ordemCompra = cabecalho->OrdemCompra();
    c.compraTransferencia = cabecalho->CampoOrdem(QStringLiteral("COMPRA_TRANSFERENCIA")).toDouble() == 1;
    dataset::Query* acertos = cabecalho->Q_Acerto;
    // With the list closed or empty the settlement id stays an invalid QVariant.
    if (acertos->isActive() && !acertos->isEmpty())
        c.idAcerto = acertos->fieldByName(QStringLiteral("ID_ACERTO")).value();
    // The callback is kept in the context and may outlive the header; QPointer turns null when the
    // header is destroyed, and the callback then does nothing.
    QPointer<TF_FaturamentoDetalhe> h(cabecalho);
    c.reabreAcertos = [h, id = c.idAcerto] {
        if (!h)
            return;
        h->AtivaQueryAcerto();
        // Reopening the list loses the current row, so the cursor is put back on the id copied
        // when the window was created.
        h->Q_Acerto->locate(QStringLiteral("ID_ACERTO"), id);
    };
    return new TF_RFaturamentoEntrada(std::move(c), dono);
}

} // namespace trelm
