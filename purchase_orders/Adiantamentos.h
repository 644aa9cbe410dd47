#pragma once
// The advances of an order and the rancher's bank-account register, without widgets: the
// statements of the "Adiantamentos" and "Contas Bancárias" pages, the checks an advance passes
// before it is written, the inactive-account check both pages share, and the writes that register
// an account, refresh the rancher's supplier record and set an account's payee type. Every write
// here runs inside the caller's transaction scope, so a refused or failed save leaves the register
// and the supplier record as they were.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace trelm::purchase_orders {

// A bank account as an advance or a payee link carries it.
struct ContaBancaria {
    QVariant banco;
    QString agencia, digitoAgencia, conta, digitoConta;
    QVariant tipoConta;      // 1 checking, 2 savings
    QString tipoPessoa;      // "J" or "F"
    QString nome, cnpjCpf;
    QString tipo;            // the advance type the account is registered for (empty: none)
};

inline constexpr const char* kContaFavorecidoInativa =
    "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser utilizada, por favor "
    "verifique.";

// False when the entity's register holds that bank, branch and account marked inactive; an account
// not registered at all passes.
bool ValidaContaFavorecido(const QString& Agencia, const QString& Conta, double Banco, double CodEntidade);

// The key of the entity's registered account at that bank, branch and account; null when none.
QVariant ContaRegistrada(const QVariant& entidade, const ContaBancaria& conta);
// Registers the account for the entity, active; `comTipo` also records its advance type. Its key.
QVariant RegistraConta(const QVariant& entidade, const ContaBancaria& conta, bool comTipo);
// A registered account takes the payee's CNPJ/CPF (nothing when it is empty).
void AtualizaCnpjConta(const QVariant& idConta, const QString& cnpjCpf);
// The payee type of one registered account.
void DefineTipoPessoaConta(const QVariant& idConta, const QString& tipoPessoa);
// The entity's supplier record takes the account as its registered account; false when the
// entity has no supplier record (nothing to change).
bool AtualizaContaFornecedor(const QVariant& entidade, const ContaBancaria& conta);

// What an advance is checked on before it is written.
struct DadosAdiantamento {
    QVariant ordem, empresa;
    QString tipo;
    QVariant empenho;
    ContaBancaria conta;
    bool planoContasUnificado = false;
};
struct RecusaAdiantamento {
    QString mensagem;
    bool erro = false;   // an error box; a warning otherwise
    enum class Campo { Nenhum, Banco, Favorecido, Agencia, Conta } campo = Campo::Nenhum;
};
// The checks of an advance before it is posted, in their order; the first refusal, if any.
std::optional<RecusaAdiantamento> VerificaAdiantamento(const DadosAdiantamento& a);
// The bank and payee checks of a payee link (the same texts as an advance's last checks).
std::optional<RecusaAdiantamento> VerificaContaFavorecido(const ContaBancaria& conta);
// The fields "Atualizar Conta no Cadastro do Fornecedor" requires.
std::optional<RecusaAdiantamento> VerificaAtualizacaoFornecedor(const ContaBancaria& conta);

// The add, change and delete buttons of the advances: off for a received or cancelled order, and
// for an approved one when the company's orders need approval.
bool BotoesAdiantamentoHabilitados(const QString& situacao, int aprovacaoOrdemCompra);

// The order has a non-cancelled settlement carrying an advance value.
bool AcertoComAdiantamento(const QVariant& ordem);
bool BancoExiste(const QVariant& banco);
// The advance's written-off payable: its key, null when the payable is open or there is none.
QVariant TituloPagarBaixado(const QVariant& sequencialTitulo);

// The rancher's account registered for that advance type; nullopt when none.
std::optional<ContaBancaria> ContaDoTipo(const QVariant& entidade, const QString& tipo);
// The ICMS advance of the order, from the database package.
QVariant ValorAdiantamentoIcms(const QVariant& ordem);

// Statements of the pages.
QStringList SqlAdiantamento();          // Q_Adiantamento (:ID_ORDEM_COMPRA_GADO)
QStringList SqlTotalAdiantamento();     // Q_Total_Adiantamento
QString InsereAdiantamento();
QString AlteraAdiantamento();
QString ExcluiAdiantamento();
QString AtualizaTituloAdiantamento();   // :SEQUENCIAL_TITULO_PAGAR, :ID_ADIANTAMENTO_COMPRA_GADO
QStringList SqlContasBancarias();       // Q_AcertoContasBancarias (:id_ordem_compra_gado)
QString InsereContaBancaria();
QString ExcluiContaBancaria();
QString SqlEspeciesUsuario();           // the species the user (:USUARIO) may use
// The rancher's accounts for a pick (:ID_ENTIDADE): registered active accounts, then the
// supplier's account. `ligacao`: the payee-link variant (the account's own CNPJ/CPF, its key, the
// supplier's account once per active registered account of the same bank).
QString PesquisaContasFavorecido(bool ligacao);
QString PesquisaEmpenhoAdiantamento(bool unificado);
// The rancher's account chosen in the pick list (PesquisaContasFavorecido), with its key (the
// payee-link variant) and the CNPJ or CPF mask of the entity it belongs to; nothing when cancelled.
struct ContaEscolhida {
    ContaBancaria conta;
    QVariant idConta;
    QString mascaraCnpjCpf;
};
std::optional<ContaEscolhida> EscolheContaFavorecido(const QVariant& entidade, bool ligacao);  // :CODIGO_EMPRESA (and :USUARIO)
QString PesquisaBanco();
QString PesquisaEmpresa();

} // namespace trelm::purchase_orders
