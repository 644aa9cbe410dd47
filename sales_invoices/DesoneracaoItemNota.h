#pragma once
// The ICMS relieved on one line of a manual note (exempted or reduced under a fiscal benefit the
// company holds): the benefit of the line's ICMS group row, the operation value it is computed
// on, and the relieved amount with its reason and adjustment codes.

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

struct LinhaDesoneracao {
    QString unidade;
    double quantidade = 0, peso = 0, valor_unitario = 0, valor_total = 0, desconto_valor = 0;
    double aliquota_desoneracao = 0, reducao_base_icms = 0;
    double valor_desoneracao = 0;
    QVariant motivo_desoneracao_icms, cod_ajuste_icms_desonerado;
};

// What the editor knows of the line's situation, product and benefit.
struct ContextoDesoneracao {
    int tipoTributacao = 0;        // V_CodigoTipoTributacao: 1 taxed, 2 exempt, 3 other, 5 substitution
    int diferimento = 0;           // V_Diferimento
    int tipoReducao = 0;           // V_CodigoTipoReducao
    int exigeBeneficio = 0;        // V_exige_beneficio_fiscal_icms
    int possuiResolucao = 0;       // V_PossuiResolucaoSefaz_33
    bool empresaPossuiBeneficio = false;
    QString codigoAjuste;          // V_CodigoAjusteIcmsDesonerado
};

// The 'ID' benefit row of the product's ICMS group row for the region and category.
struct BeneficioDesoneracao {
    int possuiResolucao = 0;
    double aliquota = 0, reducao = 0;
    QString codigoAjuste; // empty unless the resolution mark is set
};
std::optional<BeneficioDesoneracao> CarregaBeneficioDesoneracao(db::Session& sessao, const QVariant& codigoProduto,
                                                                 const QString& regiao, const QVariant& sequencialCategoriaPedido);
// A row of trelm_fis.empresa_beneficio_icms for the situation and company.
bool EmpresaPossuiBeneficio(db::Session& sessao, const QString& codigoSituacao, double codigoEmpresa);

// The note's side of the operation value.
struct NotaDesoneracao {
    bool complementar = false; // the category's nota_complemento = 1
    bool pontoVenda = false;   // nvl(sequencial_pdv, sequencial_ponto_venda) is set
    bool cupom = false;        // id_cupom is set
};
std::optional<NotaDesoneracao> LeNotaDesoneracao(db::Session& sessao, const QVariant& sequencialNotaSaida);
// 0 without the note.
double ValorOperacaoDesoneracao(const std::optional<NotaDesoneracao>& nota, const LinhaDesoneracao& linha);

// The relief of the line on the operation value v (kept unrounded); the reason 9 and the
// adjustment code are set and cleared with it.
void CalculaDesoneracao(LinhaDesoneracao& linha, const ContextoDesoneracao& contexto, double valorOperacao);

// The client's side of the relief value.
struct ClienteDesoneracao {
    QString suframa;
    QDate validadeSuframa;
    int orgaoPublico = 0;
};
std::optional<ClienteDesoneracao> LeClienteDesoneracao(db::Session& sessao, const QVariant& codigoCliente);
// true: the relief value is the plain rate over the line (a client with a SUFRAMA registration
// still valid on the note's date outside operation "B", a public body, or a line without the
// resolution mark); false: the benefit's relief (CalculaDesoneracao).
bool DesoneracaoPelaAliquota(const std::optional<ClienteDesoneracao>& cliente, const QDate& dataSaida, const QString& operacao,
                             int possuiResolucao);

// A relief rate of 100 leaves nothing to divide by: the message that refuses it, or none.
std::optional<QString> RecusaAliquotaDesoneracao(double aliquota);

} // namespace trelm::sales_invoices
