#pragma once
// What the advance-deduction dialog ("Parâmetros para o Acerto") reads and writes of the
// settlement it works on. The ordinary settlement windows give it now (AcertoDescontoComum); the
// settlements without producer invoice give their own when they exist.

#include <QString>
#include <QVariant>

namespace trelm::invoicing {

class AcertoDesconto {
public:
    virtual ~AcertoDesconto() = default;
    // The current purchase order of the main window, its rancher code and company.
    virtual QVariant OrdemCompra() const = 0;
    virtual QVariant CodigoPecuarista() const = 0;
    virtual QVariant Empresa() const = 0;
    // RESSARCIMENTO_AUTOMATICO of the main window's parameters ("N" when none).
    virtual QString RessarcimentoAutomatico() const = 0;
    // A column of the settlement row being edited.
    virtual QVariant Campo(const QString& nome) const = 0;
    // The selected settlement invoice: its incoming invoice and its value.
    virtual QVariant NotaEntradaAtual() const = 0;
    virtual double ValorNotaAtual() const = 0;
    // The advance links of the selected invoice's incoming invoice.
    virtual double AdiantamentoNotaAtual() = 0;
    // The header's working values: expense, ICMS advance, purchase advance.
    virtual void PoeValoresTrabalho(double despesa, double adiantamentoIcms, double adiantamentoCompra) = 0;
    struct ValoresTrabalho {
        double despesa = 0, adiantamentoIcms = 0, adiantamentoCompra = 0;
    };
    virtual ValoresTrabalho LeValoresTrabalho() const = 0;
    // The fund retentions (FUNDEPEC, Fundeinfra, Fundesa) given back before the net value is
    // written anew, and computed again on the new gross value afterwards (none by default).
    virtual void DesfazRetencoes() {}
    virtual void CalculaRetencoes() {}
    // A column of the company's settlement parameters (0 when there is none).
    virtual double Parametro(const QString& nome) const = 0;
    // Writes columns of the settlement row and posts it with its after-save step.
    virtual void Grava(const QList<QPair<QString, QVariant>>& valores) = 0;
    // Brings the settlement row back to what is stored (after a refusal rolled back).
    virtual void Recarrega() = 0;
    // Reopens the settlement's advance list.
    virtual void ReabreAdiantamentos() = 0;
    virtual void Gerando(bool ligado) = 0;
};

} // namespace trelm::invoicing
