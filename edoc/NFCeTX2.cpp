// The window's side of a receipt's TX2: the terminal's layout versions, the environment letter
// and the progress log handed to the builder, which runs on the point-of-sale session.

#include "edoc/GeradorTx2NFCe.h"
#include "edoc/RetornoManager.h"
#include "edoc/Tx2.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"

#include <QLabel>

namespace trelm {

namespace {

// The letter of the window's environment label, else of the environment the manager's NFC-e
// status reports; "P" when neither names one.
QString ambienteNFCe(TF_eDoc& janela)
{
    QString ambiente = janela.lblAmbiente ? janela.lblAmbiente->text().trimmed() : QString();
    if (ambiente.isEmpty()) {
        try {
            ambiente = janela.ConsultarStatusNFCe(nullptr).Ambiente;
        } catch (const std::exception&) {
            // No answer: production, as when the manager reports none.
        }
    }
    return edoc::letraAmbiente(ambiente);
}

edoc::EntradaTx2NFCe entradaNFCe(TF_eDoc& janela, double idCupom, edoc::TTipoEnvioNFCe tipo)
{
    edoc::EntradaTx2NFCe entrada;
    entrada.idCupom = idCupom;
    entrada.tipo = tipo;
    if (janela.Q_Parametros_NFCe_DBE && janela.Q_Parametros_NFCe_DBE->isActive()
        && !janela.Q_Parametros_NFCe_DBE->isEmpty()) {
        entrada.versaoXmlNFCe = janela.Q_Parametros_NFCe_DBE->fieldByName(QStringLiteral("VERSAO_XML_NFCE")).asString();
        entrada.versaoXml = janela.Q_Parametros_NFCe_DBE->fieldByName(QStringLiteral("VERSAO_XML")).asString();
    }
    entrada.ambiente = ambienteNFCe(janela);
    return entrada;
}

edoc::GeradorTx2NFCe geradorNFCe(TF_eDoc& janela)
{
    if (!janela.ConexaoPDV)
        throw edoc::ErroManager(QStringLiteral("Conexão do PDV não informada."));
    return edoc::GeradorTx2NFCe(*janela.ConexaoPDV, Database1(),
                                [&janela](const QString& linha) { janela.exibirLog(linha, QColor(Qt::red)); });
}

} // namespace

void TF_eDoc::gerarTX2NFCe(edoc::TNFCe& nfce, QTextEdit*)
{
    nfce.NFCe = geradorNFCe(*this).gerarTX2NFCe(entradaNFCe(*this, nfce.id_NFCe, nfce.TipoEnvio));
}

void TF_eDoc::gerarTX2ItensNFCe(QStringList& tx2, QTextEdit*, double idCupom)
{
    geradorNFCe(*this).gerarTX2ItensNFCe(tx2, entradaNFCe(*this, idCupom, edoc::TTipoEnvioNFCe::teNFCE));
}

void TF_eDoc::gerarTX2PagamentosNFCe(QStringList& tx2, double idCupom)
{
    geradorNFCe(*this).gerarTX2PagamentosNFCe(tx2, entradaNFCe(*this, idCupom, edoc::TTipoEnvioNFCe::teNFCE));
}

void TF_eDoc::adicionarEmailTX2NFCe(QStringList& tx2, QTextEdit*, edoc::TTipoEnvioNFCe tipo, double idCupom)
{
    geradorNFCe(*this).adicionarEmailTX2NFCe(tx2, tipo, idCupom);
}

QDate TF_eDoc::dataVigenciaNotaTecnicaFD(const QString& nota, double versao, double empresa, const QString& modelo,
                                         const QString& ambiente)
{
    return geradorNFCe(*this).dataVigenciaNotaTecnicaFD(nota, versao, empresa, modelo, ambiente);
}

} // namespace trelm
