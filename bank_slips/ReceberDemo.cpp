#include "bank_slips/ReceberDemo.h"

#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"

namespace trelm::bank_slips {

ReceberDemo::ReceberDemo(double titulo, QObject* dono)
    : QObject(dono), titulo_(std::make_unique<dataset::Query>(&Database1())), venda_(std::make_unique<dataset::Query>(&Database1())),
      boletos_(std::make_unique<dataset::Query>(&Database1()))
{
    titulo_->setSql(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_CLIENTE, T.SEQUENCIAL_ESPECIE_TITULO,"
        " T.BANCO_CORRESPONDENTE, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, T.CODIGO_EMPENHO, T.ID_ESPECIE_COBRANCA,"
        " T.CODIGO_BANCO, T.SEQUENCIAL_CONTA_CORRENTE, T.SEQ_CONTA_CORRESPONDENTE, T.NUMERO_TITULO, C.NUMERO_CONTA,"
        " CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, E.DESCRICAO DESCRICAO_EMPENHO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,"
        " B.NOME NOME_BANCO, C.NOME NOME_CONTA_CORRENTE, CR.NUMERO_CONTA NUMERO_CONTA_CORRES,"
        " BC.NOME NOME_BANCO_CORRESPONDENTE, CR.NOME NOME_CONTA_CORRES,"
        " TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,"
        " TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) VALOR_ATUALIZADO"
        " FROM TRELM_FIN.TITULO_RECEBER T LEFT JOIN TRELM_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " LEFT JOIN TRELM_GER.EMPENHO E ON E.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
        " LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        " LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
        " LEFT JOIN TRELM_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE"
        " LEFT JOIN TRELM_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
        " LEFT JOIN TRELM_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T"));
    venda_->setSql(QStringLiteral("SELECT DESCONTO_ABATIMENTO_BOLETO FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    boletos_->setSql(QStringLiteral("SELECT * FROM TRELM_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
    mudaTitulo(titulo);
    JanelasReceber& j = Janelas_Receber();
    if (!j.lista && !j.detalhe) {
        j = {this, this};
        registrado_ = true;
    }
}

ReceberDemo::~ReceberDemo()
{
    if (registrado_)
        Janelas_Receber() = {};
}

void ReceberDemo::mudaTitulo(double titulo)
{
    for (dataset::Query* q : {titulo_.get(), boletos_.get()}) {
        q->close();
        q->setParam(QStringLiteral("T"), titulo, db::FieldType::Float);
        q->open();
    }
}

QVariant ReceberDemo::TituloAtual(const QString& coluna) const
{
    // The list's CHAVE is the title's key.
    return titulo_->fieldByName(coluna == QLatin1String("CHAVE") ? QStringLiteral("SEQUENCIAL_TITULO_RECEBER") : coluna).value();
}

double PrimeiroTituloDemo(bool servico)
{
    const db::Result r = Database1().execute(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM TRELM_FIN.TITULO_RECEBER T "
        "JOIN TRELM_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO' "
        "LEFT JOIN TRELM_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
        "WHERE T.DATA_BAIXA IS NULL "
        "ORDER BY CASE WHEN NVL(C.TIPO_REMESSA, ' ') = :TIPO THEN 0 ELSE 1 END, T.SEQUENCIAL_TITULO_RECEBER FETCH FIRST 1 ROWS ONLY"),
        db::Params().set(QStringLiteral("TIPO"), servico ? QStringLiteral("PM") : QStringLiteral("SM"), db::FieldType::String));
    return r.rowCount() ? r.value(0, 0).toDouble() : 0;
}

} // namespace trelm::bank_slips
