/*
 * Plays the list and the detail of the receivables for code that reaches those windows through
 * Janelas_Receber(). The constructor prepares three queries, opens the title and its stored slips
 * by way of mudaTitulo, and then registers the object in both roles; the destructor clears the
 * registration. The registry holds bare pointers to the object, so one should live at a time and
 * outlast the code that uses it. The answers are read from the database through Database1(), which
 * must be ready first.
 */
#pragma once
// A small stand-in of the receivables windows over the tables: the list's current title and
// the detail's title row, sales parameters and stored slips, registered in the seam while it
// lives.

#include "bank_slips/JanelasReceber.h"
#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"

#include <memory>

namespace trelm::test {

class ReceberFalso : public bank_slips::ListaTitulosReceber, public bank_slips::DetalheTituloReceber {
public:
    explicit ReceberFalso(double titulo)
        : titulo_(std::make_unique<dataset::Query>(&Database1())), venda_(std::make_unique<dataset::Query>(&Database1())),
          boletos_(std::make_unique<dataset::Query>(&Database1()))
    {
        titulo_->setSql(
            "SELECT T.*, CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, E.DESCRICAO DESCRICAO_EMPENHO,"
            " EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, B.NOME NOME_BANCO, C.NUMERO_CONTA NUMERO_CONTA_DEFAULT, C.NOME NOME_CONTA_CORRENTE,"
            " CR.NUMERO_CONTA NUMERO_CONTA_CORRES, TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,"
            " TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) VALOR_ATUALIZADO"
            " FROM TRELM_FIN.TITULO_RECEBER T LEFT JOIN TRELM_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
            " LEFT JOIN TRELM_GER.EMPENHO E ON E.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
            " LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
            " LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
            " LEFT JOIN TRELM_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
            " LEFT JOIN TRELM_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE"
            " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T");
        // Left closed: mudaTitulo opens the other two, while the reader of the sales parameters
        // has to set CODIGO_EMPRESA and open this one.
        venda_->setSql("SELECT DESCONTO_ABATIMENTO_BOLETO FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
        boletos_->setSql("SELECT * FROM TRELM_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T");
        mudaTitulo(titulo);
        bank_slips::Janelas_Receber() = {this, this};
    }
    ~ReceberFalso() override { bank_slips::Janelas_Receber() = {}; }

    // Moves both title queries to another key. Closing and opening again is what loads the new
    // rows; it also picks up changes made in the tables since the last call.
    void mudaTitulo(double titulo)
    {
        for (dataset::Query* q : {titulo_.get(), boletos_.get()}) {
            q->close();
            q->setParam("T", titulo, db::FieldType::Float);
            q->open();
        }
    }
    // The list's CHAVE is the title's key.
    QVariant TituloAtual(const QString& coluna) const override
    {
        return titulo_->fieldByName(coluna == QLatin1String("CHAVE") ? QStringLiteral("SEQUENCIAL_TITULO_RECEBER") : coluna).value();
    }
    dataset::Query& MainTable() override { return *titulo_; }
    dataset::Query& Q_ParametrosVenda() override { return *venda_; }
    dataset::Query& qryTituloReceberBoleto() override { return *boletos_; }
    // Records the commitment code and checks nothing, so a test can see which codes were asked
    // about.
    void verifica_conta_contabil(double codigo_empenho) override { contasVerificadas.push_back(codigo_empenho); }

    std::vector<double> contasVerificadas;

private:
    std::unique_ptr<dataset::Query> titulo_, venda_, boletos_;
};

} // namespace trelm::test
