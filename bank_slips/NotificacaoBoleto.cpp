// The e-mail of a title's slip: a notification row queued for the installation's mail process,
// with the payer's financial addresses, the auto-text's subject and text, the tags the text
// may use and the slip PDF attached.
#include "bank_slips/GerenciadorEdoc.h"
#include "bank_slips/LinhaBoleto.h"
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "framework/notify/Notificacoes.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"

#include <QFileInfo>

namespace trelm {

namespace {

const QColor kVermelho = Qt::red;

// "number série series" of the title's authorised NF-e, for the manager's log.
QString NotaFiscalDoTitulo(double titulo)
{
    // Both joins must match, a note with SITUACAO 'I' and an NF-e with SITUACAO 'A', and one such
    // row is enough.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT NF.NUMERO_DOCUMENTO, NF.SERIE FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                       "  JOIN TRELM_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND N.SITUACAO = 'I' "
                       "  JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND NF.SITUACAO = 'A' "
                       " WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO FETCH FIRST 1 ROWS ONLY"),
        db::Params().set(QStringLiteral("TITULO"), titulo, db::FieldType::Float));
    const bank_slips::LinhaBoleto nf = bank_slips::LinhaBoleto::daConsulta(r);
    // Without a row both texts are empty and the label is just " série ", so the log line can
    // still be written.
    return nf.texto(QStringLiteral("NUMERO_DOCUMENTO")) + QStringLiteral(" série ") + nf.texto(QStringLiteral("SERIE"));
}

} // namespace

// Runs a chain of checks that may end early, then builds one notification and hands it to
// notificar. True also covers the cases where no message is due, such as sending switched off, so
// a caller must not read it as proof that a mail was queued. False from the checks means that an
// address is missing.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar)
{
    if (!Enviar)
        return true;
    const db::Params titulo = db::Params().set(QStringLiteral("TITULO"), SequencialTitulo, db::FieldType::Float);
    const db::Result habilitado = Database1().execute(
        QStringLiteral("SELECT 1 FROM TRELM_FIN.TITULO_RECEBER T JOIN TRELM_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                       "WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO AND P.ENVIAR_EMAIL_BOLETO = 1 FETCH FIRST 1 ROWS ONLY"),
        titulo);
    // The title's company needs ENVIAR_EMAIL_BOLETO at 1. A title that is not found also ends
    // here, without a message.
    if (habilitado.rowCount() == 0)
        return true;

    dataset::Query& dados = *qryDadosEmail;
    // The query object outlives this call, so it is closed before the new parameter is set and
    // then opened again for this title.
    dados.close();
    dados.setParam(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), SequencialTitulo, db::FieldType::Float);
    dados.open();
    // Closes the query on each way out of the method, early returns and exceptions included.
    struct Fecha {
        dataset::Query* q;
        ~Fecha() { q->close(); }
    } fecha{&dados};
    // May be null. The manager's log takes the warnings when it is there; otherwise missing
    // settings go to a message box.
    bank_slips::GerenciadorEdoc* edoc = bank_slips::F_eDoc();
    if (dados.isEmpty()) {
        if (edoc)
            edoc->exibirLog(QStringLiteral("Esta empresa não está com parâmetros de Notificação configurados."), kVermelho);
        else
            Mensagem(QStringLiteral("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados."), Gravidade::Aviso);
        // Missing notification settings are reported but do not count as a failure.
        return true;
    }
    // A detached copy of the row, so the fields read below do not depend on the query's cursor.
    const bank_slips::LinhaBoleto d = bank_slips::LinhaBoleto::daConsulta(dados);

    QStringList enderecos;
    dataset::Query& entidade = *qryEntidade;
    entidade.close();
    entidade.setParam(QStringLiteral("ID_ENTIDADE"), d.valor(QStringLiteral("ID_ENTIDADE")), db::FieldType::Float);
    entidade.open();
    // Blank addresses are dropped so that the joined list has no empty entries; two contacts give
    // "a;b".
    for (entidade.first(); !entidade.eof(); entidade.next()) {
        const QString email = entidade.fieldByName(QStringLiteral("EMAIL")).value().toString().trimmed();
        if (!email.isEmpty())
            enderecos << email;
    }
    entidade.close();
    const QString destinatario = enderecos.join(QLatin1Char(';'));
    const QString remetente = d.texto(QStringLiteral("REMETENTE_DEFAULT"));

    if (destinatario.trimmed().isEmpty() || remetente.trimmed().isEmpty()) {
        // Outside the e-document manager nothing can be queued either: the caller is told so.
        if (!edoc)
            return false;
        // This flag lives outside the method and is not reset here. The first title without an
        // address logs the warning and returns false; while the flag stays set, later ones return
        // true without a log line.
        if (bank_slips::AvisoNotificacaoExibido)
            return true;
        const QString nfe = NotaFiscalDoTitulo(SequencialTitulo);
        // Each missing address has its own message, so a title that lacks both logs two lines.
        if (remetente.trimmed().isEmpty())
            edoc->exibirLog(QStringLiteral("É necessário informar o email do remetente(Processo Notificação 1) para a NFe ") + nfe,
                            kVermelho);
        if (destinatario.trimmed().isEmpty())
            edoc->exibirLog(QStringLiteral("É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) "
                                           "para a NFe ") + nfe,
                            kVermelho);
        bank_slips::AvisoNotificacaoExibido = true;
        return false;
    }

    auto notificacao = std::make_shared<TNotificacoes>();
    notificacao->chave = SequencialTitulo;
    notificacao->tabela = QStringLiteral("TRELM_FIN.TITULO_RECEBER");
    notificacao->remetente = remetente;
    notificacao->destinatario = destinatario;
    notificacao->assunto = d.valor(QStringLiteral("ASSUNTO"));
    notificacao->mensagem = d.valor(QStringLiteral("MENSAGEM"));
    notificacao->nome = d.valor(QStringLiteral("RAZAO_SOCIAL"));
    notificacao->codigoEmpresa = d.valor(QStringLiteral("CODIGO_EMPRESA"));
    notificacao->idProcesso = d.valor(QStringLiteral("ID_PROCESSO_NOTIFICACAO"));
    // The tags are added through this reference to the notification's own entity, so they travel
    // with the notification.
    TEntidade& e = *notificacao->Entidade;
    e.idEntidade = d.valor(QStringLiteral("ID_ENTIDADE"));
    // Pairs of tag and source column. The client's name comes from RAZAO_SOCIAL, without a prefix,
    // while the company's columns start with EMPRESA_.
    const char* tagsEmpresa[][2] = {{"<EMPRESA_CNPJ>", "EMPRESA_CNPJ"},
                                    {"<EMPRESA_RAZAO_SOCIAL>", "EMPRESA_RAZAO_SOCIAL"},
                                    {"<EMPRESA_ENDERECO>", "EMPRESA_ENDERECO"},
                                    {"<EMPRESA_CEP>", "EMPRESA_CEP"},
                                    {"<EMPRESA_UF>", "EMPRESA_UF"},
                                    {"<EMPRESA_CIDADE>", "EMPRESA_CIDADE"},
                                    {"<CLIENTE_CNPJ>", "CLIENTE_CNPJ"},
                                    {"<CLIENTE_RAZAO_SOCIAL>", "RAZAO_SOCIAL"}};
    for (const auto& t : tagsEmpresa)
        e.adicionarTag(QString::fromUtf8(t[0]), d.texto(QString::fromLatin1(t[1])));
    // These tags are registered with empty text, because this method works out no overdue lists,
    // totals or credit limits for the client.
    for (const char* vazia : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"})
        e.adicionarTag(QString::fromLatin1(vazia), QString());
    e.adicionarTag(QStringLiteral("<TITULO_DATA_VENCIMENTO>"), d.texto(QStringLiteral("DATA_VENCIMENTO")));
    e.adicionarTag(QStringLiteral("<TITULO_NUMERO_NOTA>"), d.texto(QStringLiteral("NOTA_SAIDA")));

    // A path given by the caller wins; otherwise carregarBoleto has to supply the file.
    const QString anexo = Caminho.isEmpty() ? carregarBoleto(SequencialTitulo) : Caminho;
    // Without a file the notification still goes to notificar, but with no attachment and no
    // LISTA_ANEXO tag.
    if (!anexo.isEmpty()) {
        auto a = std::make_shared<TAnexo>();
        // The bare name, "boleto.pdf" for "/tmp/boleto.pdf"; caminhoArquivo keeps the path as it
        // came.
        a->nomeArquivo = QFileInfo(anexo).fileName();
        a->caminhoArquivo = anexo;
        a->tamanhoArquivo = getTamanhoArquivoFormatado(anexo);
        notificacao->ListaAnexos.push_back(a);
        e.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QFileInfo(anexo).fileName());
    }
    return notificar(TListaNotificacoes{notificacao});
}

} // namespace trelm
