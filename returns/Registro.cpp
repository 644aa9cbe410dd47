#include "returns/Registro.h"

#include "edoc/JanelasEdoc.h"
#include "framework/Registro.h"
#include "framework/trelm/Database1.h"
#include "returns/ContextoDemo.h"
#include "platform/ui/Dialogs.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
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
QDialog* assistenteDemo(int modalidade, int abrangencia, QWidget* dono)
{
    auto contexto = ContextoDaNota(Database1(), NotaDemoDevolucao(Database1()), modalidade);
    contexto->Abrangencia = abrangencia;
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
        auto* assistente = qobject_cast<TF_DevolucaoMercadoriaAssistente*>(dono);
        const qlonglong destino = assistente ? qlonglong(assistente->pedido) : 0;
        // A full re-invoicing moves every box at once, after the clerk agrees.
        if (contexto.Modalidade == 1 && contexto.Abrangencia == 1) {
            if (!ui::confirm(QStringLiteral("Deseja exportar todas as caixas do pedido origem (%1) para o pedido destino (%2) gerado?")
                                 .arg(contexto.Pedido)
                                 .arg(destino)))
                return false;
            TF_ExportacaoProdutosExpedidos janela(dono);
            janela.executandoDevolucao = true;
            janela.nedtPedOrigem->setText(QString::number(contexto.Pedido));
            janela.nedtPedOrigemExit();
            janela.nedtPedDestino->setText(QString::number(destino));
            janela.nedtPedDestinoExit();
            janela.show();
            janela.hide();
            // Every item on both sides: the box lists open, so ">>" has the boxes to move (an
            // origin with composite or similar products is refused here, item by item being the
            // only way for it).
            janela.Edt_ItemOrigem->setText(QStringLiteral("0"));
            janela.Edt_ItemOrigemExit();
            janela.Edt_ItemDestino->setText(QStringLiteral("0"));
            janela.Edt_ItemDestinoExit();
            janela.btnOrigemDestinoTodosClick();
            return true;
        }
        TF_ExportacaoProdutosExpedidos janela(dono);
        janela.executandoDevolucao = true;
        janela.nedtPedOrigem->setText(QString::number(contexto.Pedido));
        janela.nedtPedDestino->setText(QString::number(destino));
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
    // The customer's history is the sales module's: the stand-in shows a returned order that has a
    // receivable, with its return detail.
    RegistraEntradaMenu(QStringLiteral("Vendas/Histórico do Cliente - Pedido Devolvido"), [](QWidget* dono) -> QDialog* {
        const db::Result r = Database1().execute(QStringLiteral(
            "select r.sequencial_pedido pedido, r.sequencial_titulo_receber titulo\n"
            "  from trelm_fin.relacionamento_titulo_receber r\n"
            " where exists (select 1 from trelm_ven.item_pedido i where i.sequencial_pedido = r.sequencial_pedido and nvl(i.desconto, 0) <> 0)\n"
            "   and not exists (select 1 from trelm_fin.relacionamento_titulo_receber o\n"
            "                    where o.sequencial_titulo_receber = r.sequencial_titulo_receber and o.sequencial_pedido <> r.sequencial_pedido)\n"
            " order by r.sequencial_titulo_receber fetch first 1 rows only"));
        if (r.rowCount() == 0 || r.value(0, "PEDIDO").isNull()) {
            ui::information(QStringLiteral("Nenhum pedido devolvido com título a receber."));
            return nullptr;
        }
        return CriaPedidoDevolucao(dono, r.value(0, "PEDIDO").toDouble(), true, r.value(0, "TITULO").toDouble());
    });
    for (int m = 0; m < 9; ++m)
        RegistraEntradaMenu(QStringLiteral("Vendas/Devolução de Produtos/%1 - %2").arg(m).arg(QString::fromUtf8(kModalidades[m])),
                            [m](QWidget* dono) { return assistenteDemo(m, 0, dono); });
    // The kinds whose extent changes the walk and the instructions, returned in full.
    for (int m : {0, 1})
        RegistraEntradaMenu(QStringLiteral("Vendas/Devolução de Produtos/%1 - %2 (Integral)").arg(m).arg(QString::fromUtf8(kModalidades[m])),
                            [m](QWidget* dono) { return assistenteDemo(m, 1, dono); });
}

} // namespace trelm::returns
