#pragma once
// The statements of the order editor (TF_OrdemCompraDetalhe): its own queries, the search lists
// of the header, and the anonymous blocks it runs. Every value is bound.

#include <QString>
#include <QStringList>

namespace trelm::purchase_orders {

QStringList SqlFuncionario();          // Q_Funcionario, parameter USUARIO (exact user name)
QStringList SqlPermissaoOrdemCompra(); // permissao_ordem_compra_gado, parameter USUARIO
QStringList SqlTipoEntidade();         // Q_Tipo_Entidade
QStringList SqlEntidade();             // Q_Entidade, parameter ENTIDADE
QStringList SqlPropriedadeRural();     // Q_PropriedadeRural, parameter ID_PROPRIEDADE_RURAL
QStringList SqlConsultaAcerto();       // Q_Consulta_Acerto, parameter ID_LOTE_ABATE
QStringList SqlRecebimento();          // Q_Recebimento, parameter ID_ORDEM_COMPRA_GADO
QStringList SqlGadoRecebido();         // Q_GadoRecebido, parameter ID_RECEBIMENTO_GADO
QStringList SqlGuiasIcms();            // Qr_OrdemComprasGuia, parameter ID_ORDEM_COMPRA_GADO
QStringList SqlEspecieGadoNotas();    // Q_EspecieGado, parameter ID_ORDEM_COMPRA_GADO
QStringList SqlEspecieGadoPauta();    // Q_EspecieGadoPauta, parameter ID_ORDEM_COMPRA_GADO
QStringList SqlLotesAbate();           // Q_LoteAbate, parameter ID_ORDEM_COMPRA_GADO
QStringList SqlPesoVivoLote();         // Q_PesoVivoLote, parameter ID_ORDEM_COMPRA_GADO
QStringList SqlCartaoAssinatura();     // Q_PecuaristaCartaoAssinatura, parameter id_entidade_proprietario

// Search lists (the pick list adds its own WHERE and ORDER BY).
QString PesquisaAssessor();
QString PesquisaPecuarista();
QString PesquisaPropriedade();         // parameter ID_ENTIDADE
QString PesquisaResponsavel();
QString PesquisaMoeda();
QString PesquisaProcedencia();
QString PesquisaTransportadora();
QString PesquisaComprador();           // the older pick list: :wordsearch
QString PesquisaOrdemRecebimento();

// Anonymous blocks.
QString BlocoGerarRegistros(int valor);
QString BlocoAprovacaoModificacao();
QString BlocoGerarPrecoLote();
QString BlocoVincularRecebimento();
QString BlocoDesvincularRecebimento();

} // namespace trelm::purchase_orders
