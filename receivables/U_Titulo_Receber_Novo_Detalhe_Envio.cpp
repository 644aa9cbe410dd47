// The receivable editor's "Envia": the newest stored slip attached to a notification of the
// receivable's client, with the message variables of the receivable and the company's template.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "framework/notify/U_Notify.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <stdexcept>

namespace trelm {

void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick()
{
    if (!btnEnvia->isEnabled() || perguntaGerarBoleto())
        return;
    if (ui::messageBox(QString::fromUtf8("Deseja Gerar Notificação para o Título Selecionado?"), QString(), ui::Icon::Question,
                       ui::Yes | ui::No)
        != ui::mrYes)
        return;
    db::Session& s = *qryTituloReceberBoleto->session();
    const QVariant chave = valor("CHAVE");
    const db::Result boleto = s.execute(
        QStringLiteral("SELECT BOLETO_IMPRESSO, NOME_ARQUIVO FROM TRELM_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"
                       " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC FETCH FIRST 1 ROWS ONLY"),
        db::Params().set(QStringLiteral("CHAVE"), chave, db::FieldType::Float));
    // The stored name is used as a file name only: no folder of it reaches the disk.
    const QString nome = QFileInfo(boleto.value(0, 1).toString().trimmed()).fileName();
    QTemporaryDir pasta;
    if (!pasta.isValid() || nome.isEmpty())
        throw std::runtime_error("Não foi possível gravar o boleto para o envio.");
    const QString caminho = pasta.filePath(nome);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(boleto.value(0, 0).toByteArray()) < 0)
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o boleto em %1.").arg(caminho).toStdString());
    arquivo.close();

    auto entidade = std::make_shared<TEntidade>();
    entidade->idEntidade =
        s.execute(QStringLiteral("SELECT ID_ENTIDADE FROM TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                  db::Params().set(QStringLiteral("C"), valor("CODIGO_CLIENTE"), db::FieldType::Float))
            .value(0, 0);
    const std::pair<const char*, QVariant> tags[] = {
        {"<EMPRESA_CNPJ>", valor("CGC_EMPRESA")}, {"<EMPRESA_RAZAO_SOCIAL>", valor("RAZAO_SOCIAL_EMPRESA")},
        {"<EMPRESA_ENDERECO>", valor("ENDERECO_EMPRESA")}, {"<EMPRESA_CEP>", valor("CEP_EMPRESA")}, {"<EMPRESA_UF>", valor("UF_EMPRESA")},
        {"<EMPRESA_CIDADE>", valor("CIDADE_EMPRESA")}, {"<LISTA_ANEXO>", nome}, {"<CLIENTE_CNPJ>", valor("CGC_CLIENTE")},
        {"<CLIENTE_RAZAO_SOCIAL>", valor("RAZAO_SOCIAL_CLIENTE")}, {"<CLIENTE_LISTA_ATRASADOS>", QString()},
        {"<CLIENTE_TOTAL_ATRASADOS>", QString()}, {"<CLIENTE_LISTA_VENCER>", QString()}, {"<CLIENTE_TOTAL_VENCER>", QString()},
        {"<CLIENTE_LISTA_ABERTOS>", QString()}, {"<CLIENTE_TOTAL_ABERTOS>", QString()}, {"<CLIENTE_LIMITE_CREDITO>", QString()},
        {"<CLIENTE_SALDO_LIMITE_CREDITO>", QString()}, {"<DATA_REMESSA>", QString()}, {"<CONTA_REMESSA>", QString()},
        {"<AGENCIA_REMESSA>", QString()}, {"<CLIENTE_TITULOS_VENCIMENTO_DIA>", QString()},
        {"<RAZAO_SOCIAL_REPRESENTANTE>", valor("RAZAO_SOCIAL_REPRESENTANTE")}, {"<TITULO_NUMERO_NOTA>", valor("NOTA_SAIDA")},
        {"<TITULO_DATA_VENCIMENTO>", valor("DATA_VENCIMENTO")}};
    for (const auto& [tag, v] : tags)
        entidade->adicionarTag(QString::fromLatin1(tag), v);
    const TListaEntidades entidades{entidade};

    TF_Notify notificacao(this);
    notificacao.gerenciarNotificacoes(1, QStringLiteral("TRELM_VEN.ENTIDADE"), entidades, valor("CODIGO_EMPRESA").toDouble(), true);
    TAnexo anexo;
    anexo.caminhoArquivo = caminho;
    anexo.nomeArquivo = nome;
    anexo.tamanhoArquivo = notificacao.getTamanhoArquivoFormatado(caminho);
    notificacao.adicionarAnexo(anexo, 0);
    const db::Result modelo = s.execute(
        QStringLiteral("SELECT P.ENVIAR_EMAIL_BOLETO, A.ASSUNTO, A.MENSAGEM FROM TRELM_FIN.PARAMETROS P"
                       " LEFT JOIN TRELM.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO AND A.ID_PROCESSO_NOTIFICACAO = 1"
                       " WHERE P.CODIGO_EMPRESA = :EMPRESA"),
        db::Params().set(QStringLiteral("EMPRESA"), valor("CODIGO_EMPRESA"), db::FieldType::Float));
    if (modelo.rowCount() > 0 && modelo.value(0, 0).toInt() == 1) {
        notificacao.edtAssunto->setText(modelo.value(0, 1).toString());
        notificacao.meMensagens->appendPlainText(modelo.value(0, 2).toString());
    }
    ui::showModal(notificacao);
}

} // namespace trelm
