/*
 * Lays out the payables listing by pairing a fixed column table with the caller's header data and
 * handing both, with the query, to MontaListagemDeTitulos.
 */
#include "payables/ListagemTituloPagar.h"

namespace trelm::payables {

std::unique_ptr<ListagemTitulos> MontaListagemTitulos(const dataset::Query& titulos, const CabecalhoListagemTitulos& c)
{
    // Each row gives heading, query field, start, width and a flag set on the four money columns.
    // A start is never less than the previous start plus width (47 + 41 = 88, next at 89), so
    // widening a column means moving those after it.
    static const std::vector<ColunaListagemTitulos> colunas = {
        {"Emp.", "CODIGO_EMPRESA", 0, 8, false},           {"Chave", "SEQUENCIAL_TITULO_PAGAR", 8, 13, false},
        {"Esp.", "CODIGO_ESPECIE", 21, 9, false},          {"Número", "NUMERO_TITULO", 30, 17, false},
        {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 47, 41, false}, {"Emissão", "DATA_EMISSAO", 89, 15, false},
        {"Vencimento", "DATA_VENCIMENTO", 104, 15, false}, {"Vr. Original", "VALOR", 119, 19, true},
        {"Vr. Aberto", "VALOR_ABERTO", 138, 19, true},     {"Vr. Atualizado", "VALOR_ATUALIZADO", 158, 21, true},
        {"Vr.Pago", "VALOR_PAGO", 179, 18, true},
    };
    CabecalhoListagem cabecalho;
    cabecalho.titulo = QString::fromUtf8("Listagem de Títulos a Pagar");
    cabecalho.marcas = {{QStringLiteral("Abertos"), c.abertos}, {QStringLiteral("Liquidados"), c.liquidados},
                        {QStringLiteral("Vencidos"), c.vencidos}, {QStringLiteral("PagFor"), c.pagfor}};
    cabecalho.empresa = c.empresa;
    cabecalho.usuario = c.usuario;
    cabecalho.emissao = c.emissao;
    cabecalho.logotipo = c.logotipo;
    return MontaListagemDeTitulos(titulos, cabecalho, colunas);
}

} // namespace trelm::payables
