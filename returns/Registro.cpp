#include "returns/Registro.h"

#include "edoc/JanelasEdoc.h"
#include "framework/Registro.h"
#include "framework/trelm/Database1.h"
#include "returns/ContextoDemo.h"
#include "platform/ui/Dialogs.h"
#include "returns/U_DevolucaoExportacaoProdutosManual.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"

#include <QLineEdit>
#include "returns/U_MotivoDevolucao.h"

namespace trelm::returns {

namespace {

// The opener's captions of the kinds of return.
const char* const kModalidades[] = {
    "Devolução", "Refaturamento", "Instruções", "Bonificação", "Retorno de Bonificação",
    "Devolução Rejeitada", "Classificação", "Devolução com Título a Pagar", "Devolução com Abatimento Outra Venda",
};

// The wizard owns the demo context for its life.
QDialog* assistenteDemo(int modalidade, QWidget* dono)
{
    auto contexto = ContextoDaNota(Database1(), NotaDemoDevolucao(Database1()), modalidade);
    auto* janela = new TF_DevolucaoMercadoriaAssistente(*contexto, dono);
    QObject::connect(janela, &QObject::destroyed, [c = contexto.release()] { delete c; });
    return janela;
}

} // namespace

void Registra()
{
    RegistraPassoDevolucao(PassoDevolucao::ExportacaoManual, [](ContextoDevolucao&, QWidget* dono) {
        TF_DevolucaoExportacaoProdutosManual manual(dono);
        ui::showModal(manual);
        return true;
    });
    // The box step moves the returned order's boxes to the new order of the returned goods.
    RegistraPassoDevolucao(PassoDevolucao::ExportacaoProdutos, [](ContextoDevolucao& contexto, QWidget* dono) {
        TF_ExportacaoProdutosExpedidos janela(dono);
        janela.executandoDevolucao = true;
        janela.nedtPedOrigem->setText(QString::number(contexto.Pedido));
        if (auto* assistente = qobject_cast<TF_DevolucaoMercadoriaAssistente*>(dono); assistente && assistente->pedido != 0)
            janela.nedtPedDestino->setText(QString::number(qlonglong(assistente->pedido)));
        ui::showModal(janela);
        return true;
    });
    edoc::Janelas_Edoc().transferirExpedicao = [](QWidget* dono, double origem, double destino) {
        TF_ExportacaoProdutosExpedidos janela(dono);
        janela.SetarPedidoOrigemDestino(origem, destino);
        return janela.vFinalizadaTransferencia;
    };
    edoc::Janelas_Edoc().desfazerTransferenciaExpedicao = [](QWidget* dono, double origem, double destino) {
        TF_ExportacaoProdutosExpedidos janela(dono);
        return janela.DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
    };
    RegistraEntradaMenu(QStringLiteral("Vendas/Exportação de Produtos Expedidos"),
                        [](QWidget* dono) -> QDialog* { return new TF_ExportacaoProdutosExpedidos(dono); });
    RegistraEntradaMenu(QStringLiteral("Vendas/Exportação dos Produtos Expedidos - Manual"),
                        [](QWidget* dono) -> QDialog* { return new TF_DevolucaoExportacaoProdutosManual(dono); });
    RegistraEntradaMenu(QStringLiteral("Vendas/Motivo Devolução"), [](QWidget* dono) -> QDialog* { return new TF_MotivoDevolucao(dono); });
    for (int m = 0; m < 9; ++m)
        RegistraEntradaMenu(QStringLiteral("Vendas/Devolução de Produtos/%1 - %2").arg(m).arg(QString::fromUtf8(kModalidades[m])),
                            [m](QWidget* dono) { return assistenteDemo(m, dono); });
}

} // namespace trelm::returns
