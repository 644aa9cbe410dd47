#include "receivables/ListagemTituloReceber.h"

namespace trelm::receivables {

std::unique_ptr<ListagemDeTitulos> MontaListagemTitulosReceber(const dataset::Query& titulos, bool abertos, bool liquidados,
                                                                bool vencidos, const QString& empresa, const QString& usuario,
                                                                const QDateTime& emissao, const QImage& logotipo)
{
    static const std::vector<ColunaListagemTitulos> colunas = {
        {"Emp.", "CODIGO_EMPRESA", 0, 8, false},          {"Chave", "CHAVE", 8, 13, false},
        {"Esp.", "CODIGO_ESPECIE", 21, 9, false},         {"Número", "NUMERO_TITULO", 30, 17, false},
        {"Descrição", "DESCRICAO_TITULO", 47, 48, false}, {"Emissão", "DATA_EMISSAO", 96, 15, false},
        {"Vencimento", "DATA_VENCIMENTO", 111, 15, false}, {"Valor", "VALOR", 126, 23, true},
        {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 150, 23, true}, {"Vr. Atualizado", "VALOR_ATUALIZADO", 174, 23, true},
    };
    CabecalhoListagem c;
    c.titulo = QString::fromUtf8("Listagem de Títulos a Receber");
    c.marcas = {{QStringLiteral("Abertos"), abertos}, {QStringLiteral("Liquidados"), liquidados}, {QStringLiteral("Vencidos"), vencidos}};
    c.empresa = empresa;
    c.usuario = usuario;
    c.emissao = emissao;
    c.logotipo = logotipo;
    return MontaListagemDeTitulos(titulos, c, colunas);
}

} // namespace trelm::receivables
