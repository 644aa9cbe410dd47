// The receivable editor's document fields: the value exit (daily interest and fine from the
// species' rates), the client exit and the bank account check run before a store.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "receivables/ConsultasTituloReceberCampos.h"
#include "receivables/ConsultasTituloReceberDetalhe.h"

#include <QLabel>
#include <QLineEdit>

namespace trelm {

namespace {
void define(dataset::Query& q, const char* campo, const QVariant& v)
{
    if (auto* f = q.findField(QString::fromLatin1(campo)))
        f->setValue(v);
}
bool editando(const dataset::Query& q) { return q.state() == dataset::State::Edit || q.state() == dataset::State::Insert; }
} // namespace

void TF_Titulo_Receber_Novo_Detalhe::edtValorExit()
{
    dataset::Query& q = *MainTable;
    if (q.state() == dataset::State::Insert)
        ConverteValor();
    MostraPaineisMoedaEstrangeira();
    if (!editando(q) || valor("ORIGEM").toString() != QLatin1String("D"))
        return;
    const auto r = receivables::CalculaMoraMulta(valor("VALOR").toDouble(), mora, multa,
                                                 BuscaConfig("CALCULO_MORA").toString(), BuscaConfig("CALCULO_MULTA").toString());
    if (r.mora)
        define(q, "MORA_DIARIA", *r.mora);
    if (r.multa)
        define(q, "MULTA", *r.multa);
    edtMora->setEnabled(!r.mora);
    edtMulta->setEnabled(!r.multa);
}

void TF_Titulo_Receber_Novo_Detalhe::ConverteValor()
{
    dataset::Query& q = *MainTable;
    db::Params p;
    p.set(QStringLiteral("INDICE"), valor("CODIGO_INDICE"));
    p.set(QStringLiteral("HOJE"), valor("DATA_EMISSAO"));
    p.set(QStringLiteral("ORIGEM"), valor("ORIGEM"));
    p.set(QStringLiteral("CAMBIO_FATURAMENTO"), valor("VALOR_CAMBIO_FATURAMENTO"));
    const db::Result r = q.session()->execute(receivables::SqlCotacaoTitulo(), p);
    const double valorTitulo = valor("VALOR").toDouble();
    const double indiceHoje = r.value(0, QStringLiteral("VALOR_INDICE_HOJE")).toDouble();
    if (valor("CODIGO_INDICE").toDouble() != 1) {
        define(q, "VALOR_ABERTO", valorTitulo * indiceHoje);
        define(q, "VALOR_TOTAL_CONVERTIDO", valorTitulo);
    }
    define(q, "VALOR_CONVERTIDO", valorTitulo * indiceHoje);
    define(q, "VALOR_ATUALIZADO", valorTitulo * indiceHoje);
    define(q, "VALOR_CAMBIO", r.value(0, QStringLiteral("VALOR_CAMBIO")));
    define(q, "COTACAO_HOJE", r.value(0, QStringLiteral("COTACAO_HOJE")));
}

void TF_Titulo_Receber_Novo_Detalhe::edtClienteExit()
{
    dataset::Query& q = *MainTable;
    const QVariant cliente = valor("CODIGO_CLIENTE");
    if (!editando(q) || cliente.isNull() || cliente.toString().isEmpty())
        return;
    db::Params p;
    p.set(QStringLiteral("C"), cliente);
    const db::Result r = q.session()->execute(
        QStringLiteral("SELECT RAZAO_SOCIAL, ID_ENTIDADE, CGC FROM TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"), p);
    define(q, "RAZAO_SOCIAL_CLIENTE", r.rowCount() ? r.value(0, 0) : QVariant());
    if (r.rowCount() == 0 || r.value(0, 1).isNull() || EntidadeAtiva(r.value(0, 1).toDouble()) != 1) {
        ui::error(QString::fromUtf8("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        edtCliente->setFocus();
        platform::silentAbort();
    }
    lblCNPJ->setText(r.value(0, 2).toString());
    const QVariant cedente = valor("CODIGO_CEDENTE");
    if (cedente.isNull() || cedente.toDouble() == 0) {
        define(q, "CODIGO_CEDENTE", cliente);
        edtCedenteExit();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente()
{
    dataset::Query& q = *MainTable;
    const QVariant new_banco = valor("CODIGO_BANCO");
    const QVariant new_conta = valor("SEQUENCIAL_CONTA_CORRENTE");
    const auto recusa = [&](const QString& mensagem) {
        PesquisarConta = true;
        ui::error(mensagem);
        define(q, "SEQUENCIAL_CONTA_CORRENTE", QVariant());
        define(q, "NOME_CONTA_CORRENTE", QVariant());
        edtConta->setFocus();
        platform::silentAbort();
    };
    if (valor("DATA_BAIXA").isNull()) {
        if (!valor("NUMERO_CONTA").toString().isEmpty()) {
            if (new_conta != old_conta || new_banco != old_banco) {
                db::Params p;
                p.set(QStringLiteral("CONTA"), new_conta);
                p.set(QStringLiteral("BANCO"), new_banco);
                const db::Result c = q.session()->execute(receivables::SqlContaCorrenteTitulo(), p);
                const auto col = [&c](const char* n) { return c.value(0, QString::fromLatin1(n)); };
                if (c.rowCount() == 0)
                    recusa(QString::fromUtf8("Conta corrente inválida ou não pertence ao banco informado!"));
                // An account closed for use is refused as the bank and cheque dialogs refuse it.
                if (col("ATIVA").toString() != QLatin1String("S"))
                    recusa(QString::fromUtf8("Número da conta inválido! Verifique!"));
                if (BuscaConfig("UTILIZA_EMPRESA_LOCAL").toInt() == 1 && col("CODIGO_EMPRESA") != valor("CODIGO_EMPRESA_LOCAL")
                    && col("CODIGO_EMPRESA").toDouble() != valor("CODIGO_EMPRESA_LOCAL").toDouble())
                    recusa(QStringLiteral("A Conta Corrente informada pertence a outra empresa. Por favor verifique!"));
                define(q, "NOME_CONTA_CORRENTE", col("NOME"));
                if (col("BANCO_CORRESPONDENTE").toInt() == 1 && col("SEQ_CONTA_CORRESPONDENTE").toDouble() != 0) {
                    // The title goes to the correspondent's account; the typed one is shown as the correspondent.
                    define(q, "SEQUENCIAL_CONTA_CORRENTE", col("SEQ_CONTA_CORRESPONDENTE"));
                    define(q, "CODIGO_BANCO", col("BANCO_CORRES"));
                    define(q, "NUMERO_CONTA", col("NUMERO_CORRES"));
                    define(q, "NOME_CONTA_CORRENTE", col("NOME_CORRES"));
                    define(q, "SEQ_CONTA_CORRESPONDENTE", col("SEQUENCIAL_CONTA_CORRENTE"));
                    define(q, "BANCO_CORRESPONDENTE", col("CODIGO_BANCO"));
                    define(q, "NUMERO_CONTA_CORRES", col("NUMERO_CONTA"));
                    define(q, "NOME_BANCO_CORRESPONDENTE", col("NOME_BANCO"));
                    define(q, "NOME_CONTA_CORRES", col("NOME"));
                    pnlCorrespondente->setVisible(true);
                } else {
                    define(q, "SEQUENCIAL_CONTA_CORRENTE", col("SEQUENCIAL_CONTA_CORRENTE"));
                    define(q, "SEQ_CONTA_CORRESPONDENTE", QVariant());
                    define(q, "BANCO_CORRESPONDENTE", QVariant());
                }
            }
        } else {
            for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE", "NOME_CONTA_CORRES",
                                  "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "NUMERO_CONTA_CORRES"})
                define(q, c, QVariant());
        }
    }
    lembraConta(valor("CODIGO_BANCO"), valor("SEQUENCIAL_CONTA_CORRENTE"));
}

} // namespace trelm
