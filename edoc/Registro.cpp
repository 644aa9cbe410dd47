#include "edoc/Registro.h"

#include "edoc/ConsultasEdoc.h"
#include "edoc/U_SEFAZ.h"
#include "edoc/U_eDoc.h"
#include "framework/Registro.h"
#include "framework/trelm/Database1.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/db/Session.h"
#include "sales_invoices/JanelasNotaAvulsa.h"

namespace trelm::edoc {

void Registra()
{
    // No settlement window opens the manager yet: the menu opens it on the company's most
    // recent purchase order with electronic documents.
    RegistraEntradaMenu(QStringLiteral("Documentos Eletrônicos/Gerenciador de Documentos"),
                        [](QWidget* dono) -> QDialog* {
                            const db::Result r = Database1().execute(SqlUltimaOrdemComNotas().join('\n'));
                            auto* janela = new TF_eDoc(dono);
                            janela->preparaOrdemCompra(r.rowCount() ? r.value(0, 0) : QVariant());
                            return janela;
                        });

    // The settlement header and the order checks ask the registry before they accept a rancher
    // that is a legal person; the window is never shown for it.
    invoicing::Janelas_Acerto().consultaCNPJ = [](const QString& cnpj, const QString& uf, const QVariant& empresa) {
        TF_SEFAZ janela;
        return janela.ConsultaCNPJ(empresa.toDouble(), cnpj, uf);
    };

    // The manual-note browse hands one NF-e to the manager.
    sales_invoices::Janelas_NotaAvulsa().gerenciarNFe = [](QWidget* dono, const QVariant& idNotaFiscal) {
        TF_eDoc janela(dono);
        janela.gerenciarNFe(idNotaFiscal);
    };
}

} // namespace trelm::edoc
