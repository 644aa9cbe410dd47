/*
 * Decides whether a settlement invoice row may be saved, and gives its editor a few small
 * derivations from the access key, the document model and the lines. VerificaNotaAcerto walks its
 * checks in a fixed order and leaves at the first failure, so each later check can rely on the
 * earlier ones having passed. A refusal pairs the message with the kind of box to show. The other
 * functions share no state with it and can be called in any order.
 */
#include "invoicing/RegrasNotaAcerto.h"

#include "framework/utils/Utils.h"
#include "invoicing/RegrasAcerto.h"

namespace trelm::invoicing {

namespace {
using Forma = RecusaNotaAcerto::Forma;
RecusaNotaAcerto recusa(Forma forma, const QString& texto) { return {forma, texto}; }
} // namespace

std::optional<RecusaNotaAcerto> VerificaNotaAcerto(const LinhaNotaAcerto& l, const FigurasAcerto& f,
                                                   const ConsultasNotaAcerto& c)
{
    const bool complementoOuPropria = l.tipoNota == QLatin1String("C") || l.tipoNota == QLatin1String("P");
    if (complementoOuPropria) {
        // The ceiling is tested when other rows exist, and reaching it exactly still passes. With
        // gross 1000, return 50 and funrural 15 the limit is 1065: others of 1000 plus a row of 65
        // pass, a row of 65.01 is refused. Both sides are rounded so that binary residue in the
        // sums cannot refuse an exact match.
        if (f.haOutrasNotas &&
            Redonda(2, l.valor + f.somaOutras) > Redonda(2, f.valorBruto + f.valorDevolucao + f.funruralDestacado))
            return recusa(Forma::CaixaAtencao,
                          QStringLiteral("Atenção! Não existe valor para ser gerado Nota de Complemento ou Nota Própria! A somatória "
                                         "dos valores das notas lançadas já atingiu o valor bruto do acerto!"));
        if (!f.temNotaTerceiro)
            return recusa(Forma::CaixaAtencao, QStringLiteral("Atenção! Não é possível lançar uma Nota de Complemento ou Nota "
                                                              "Própria sem antes cadastrar uma Nota de Terceiro! "));
    }
    if (l.tipoNota == QLatin1String("J") && l.idNotaFiscalProdutor == 0)
        return recusa(Forma::CaixaAtencao, QStringLiteral("Nota Fiscal do Produtor não informada!"));
    // An empty kind matches none of the comparisons above, so it gets this far and is refused
    // here.
    if (l.tipoNota.isEmpty())
        return recusa(Forma::Aviso, QStringLiteral("Informar se a nota fiscal é PJ/NFe ou Nota Complementar !"));
    if (l.numeroNota == 0)
        return recusa(Forma::Aviso, QStringLiteral("Informar o número da Nota Fiscal!"));
    if (l.especie.isEmpty())
        return recusa(Forma::Aviso, QStringLiteral("Informar a Espécie da Nota Fiscal!"));
    if (l.serie.isEmpty())
        return recusa(Forma::Aviso, QStringLiteral("Informar a Série da Nota Fiscal!"));
    if (l.valor == 0)
        return recusa(Forma::Aviso, QStringLiteral("Informar o valor total da Nota Fiscal!"));
    // Kind "P" skips the whole key block. The species is compared with exact case, in the spelling
    // EspecieDoModelo gives for model 5.
    if ((l.tipoNota == QLatin1String("C") || l.tipoNota == QLatin1String("J")) && l.especie == QLatin1String("NFe")) {
        if (l.chaveAcesso.isEmpty())
            return recusa(Forma::Informacao, QStringLiteral("A chave de acesso deve ser informada quando nota for complementar "
                                                            "ou terceiro e espécie for NFe! "));
        // The issuer first: a key of another issuer is named as such before it is validated.
        const QString documento = c.documentoEmitente ? c.documentoEmitente() : QString();
        // Characters 7 to 20 of the key hold the issuer's document. The lookup must therefore
        // answer with 14 characters: a shorter document would differ from a complete key and be
        // refused.
        const QString daChave = l.chaveAcesso.mid(6, 14);
        if (daChave != documento)
            return recusa(Forma::Erro, QStringLiteral("O CNPJ: ") + daChave +
                                           QStringLiteral(" informado na chave de acesso diverge do CNPJ/CPF cadastrado na "
                                                          "Propriedade rural ou Entidade: ") +
                                           documento + QStringLiteral(" !"));
        // An unset lookup skips its check; here a non-blank answer becomes the message unchanged.
        if (c.validaChave) {
            const QString resposta = c.validaChave(documento);
            if (!resposta.trimmed().isEmpty())
                return recusa(Forma::Erro, resposta);
        }
        if (l.modelo == 5 && c.situacaoChave) {
            const QString resposta = c.situacaoChave();
            if (!resposta.contains(QLatin1String("AUTORIZADA"))) {
                // The answer's phrases are searched with non-breaking spaces, because contains()
                // compares character by character and an ordinary space would not match.
                const QChar nbsp(0x00A0);
                auto comNbsp = [nbsp](QString t) { return t.replace(QLatin1Char(' '), nbsp); };
                if (resposta.contains(comNbsp(QStringLiteral("foi consultada 1 vezes em menos de 180 segundos"))))
                    return recusa(Forma::Aviso, comNbsp(QStringLiteral("\"A chave foi consultada 1 vezes em menos de 180 segundos\" na SEFAZ!")));
                // An answer that fits neither phrase, an empty one included, is reported as
                // "Erro".
                const QString estado = resposta.contains(comNbsp(QStringLiteral("não foi encontrada"))) ? QStringLiteral("Não encontrada")
                                       : resposta.contains(QLatin1String("CANCELADA"))                  ? QStringLiteral("Cancelada")
                                                                                                        : QStringLiteral("Erro");
                // The number is a double; without the integer conversion 1234567 would print as
                // 1.23457e+06.
                return recusa(Forma::Erro, comNbsp(QStringLiteral("Não é possível gravar, porque a Nota de Terceiro ")) +
                                               QString::number(qlonglong(l.numeroNota)) + comNbsp(QStringLiteral(", Chave de Acesso ")) +
                                               l.chaveAcesso + comNbsp(QStringLiteral(" está \"")) + comNbsp(estado) +
                                               comNbsp(QStringLiteral("\" na SEFAZ!")));
            }
        }
    }
    if (l.tipoNota == QLatin1String("C")) {
        if (!l.categoriaComplementoInformada)
            return recusa(Forma::Aviso, QStringLiteral("Operação não permitida! Para o Tipo de Nota \"Terceiro Complemento\" é "
                                                       "obrigatório informar a Categoria Entrada. Por favor verifique."));
        // Asked after the flag above, so the lookup does not run for a row without a category.
        if (c.categoriaComplementoValida && !c.categoriaComplementoValida())
            return recusa(Forma::Aviso, QStringLiteral("Atenção! Categoria não localizada. Verifique se a categoria está ativa e "
                                                       "se é uma categoria de complemento!"));
    }
    return std::nullopt;
}

DadosChave DadosDaChave(const QString& chave)
{
    const QString serie = chave.mid(22, 3);
    bool numero = false;
    const qlonglong valor = serie.toLongLong(&numero);
    // The number keeps its leading zeros, while the series loses them: "001" and "000001234" give
    // "1" and "000001234".
    return {numero ? QString::number(valor) : serie, chave.mid(25, 9)};
}

QString EspecieDoModelo(int modelo)
{
    switch (modelo) {
    case 5: return QStringLiteral("NFe");
    case 6: return QStringLiteral("NF");
    case 1:
    case 4: return QStringLiteral("NFP");
    default: return QString();
    }
}

bool TotalEspeciesConfere(const QString& tipoNota, double valor, int linhas, double somaLinhas)
{
    if ((tipoNota != QLatin1String("C") && tipoNota != QLatin1String("P")) || valor <= 0)
        return true;
    // The line count matters for tiny values: 0.004 rounds to 0 and would otherwise agree with an
    // invoice that has no lines.
    return linhas > 0 && utils::Arredonda(2, somaLinhas) == utils::Arredonda(2, valor);
}

// 10 at 250 gives 2500; quantity 0 with 2500 also gives 2500.
double ValorTotalLinha(double quantidade, double valorUnitario) { return quantidade != 0 ? quantidade * valorUnitario : valorUnitario; }

bool QuantidadeValida(bool categoriaComplemento, double quantidade, const QString& tipoNota)
{
    return categoriaComplemento || quantidade > 0 || tipoNota == QLatin1String("C");
}

} // namespace trelm::invoicing
