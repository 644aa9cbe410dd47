#include "receivables/Registro.h"

#include "framework/Registro.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Instrucao_Titulo.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "returns/JanelasDevolucao.h"

namespace trelm::receivables {

namespace {
DevolucaoInstrucao DadosDevolucao(const returns::ContextoDevolucao& c)
{
    DevolucaoInstrucao d;
    d.modalidade = c.Modalidade;
    d.abrangencia = c.Abrangencia;
    d.quebraPeso = c.QuebraPeso;
    d.agrupado = c.PedidoAgrupado == 1;
    d.composicao = c.COMPOSICAO;
    d.totalGeral = c.TOTAL_GERAL;
    d.totalDesconto = c.TOTAL_DESCONTO;
    d.totalDesconto2 = c.TOTAL_DESCONTO_2;
    d.totalValorIcmsSt = c.TOTAL_VALOR_ICMS_ST;
    d.descontoSobrepreco = c.DESCONTO_SOBREPRECO;
    d.pedido = c.Pedido;
    d.idDevolucao = c.IdDevolucao;
    return d;
}
} // namespace

void Registra()
{
    RegistraEntradaMenu(QString::fromUtf8("Financeiro/Títulos a Receber"),
                        [](QWidget* dono) -> QDialog* { return new TF_Titulo_Receber_Novo(dono); });
    // The record editor the list opens for "&Novo" and "&Altera".
    RegistraTituloReceberDetalhe([](TF_Titulo_Receber_Novo& lista) -> std::unique_ptr<TituloReceberDetalhe> {
        return std::make_unique<TF_Titulo_Receber_Novo_Detalhe>(lista, &lista);
    });
    RegistraEntradaMenu(QString::fromUtf8("Financeiro/Liquidação de Títulos"),
                        [](QWidget* dono) -> QDialog* { return new TF_Recebimento_Titulo(dono); });
    RegistraEntradaMenu(QString::fromUtf8("Financeiro/Instruções"),
                        [](QWidget* dono) -> QDialog* { return new TF_Instrucao_Titulo(dono); });
    // A return instructs its order's titles here; the instructions join the wizard's transaction.
    returns::RegistraInstrucaoDevolucao([](returns::ContextoDevolucao& c, const returns::InstrucaoDevolucao& uso, QWidget* dono) {
        TF_Instrucao_Titulo janela(dono);
        janela.PreparaDevolucao(uso.sqlTitulos, uso.sequencialPedido, DadosDevolucao(c), uso.codigoInstrucao,
                                uso.descricaoInstrucao, uso.integral);
        ui::showModal(janela);
        return int(janela.instrucoesGravadas().size());
    });
    // A return settles its client's open titles here, inside the wizard's transaction.
    returns::RegistraBaixaDevolucao([](returns::ContextoDevolucao& contexto, const returns::BaixaDevolucao& uso, QWidget* dono) {
        TF_Recebimento_Titulo janela(dono);
        janela.PreparaDevolucao(TrechoSQL::doPrograma(contexto.SqlTitulosAbertos), uso.integral, uso.cliente, uso.razaoSocial);
        ui::showModal(janela);
    });
}

} // namespace trelm::receivables
