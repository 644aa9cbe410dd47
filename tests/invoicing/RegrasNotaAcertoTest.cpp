// The checks before a settlement invoice row is saved, with their exact texts and order.

#include "invoicing/RegrasNotaAcerto.h"

#include <gtest/gtest.h>

using namespace trelm::invoicing;

namespace {

using Forma = RecusaNotaAcerto::Forma;

// Puts U+00A0 in place of each ordinary space. Some expected texts and SEFAZ statuses carry
// non-breaking spaces, and QString equality tells the two characters apart, so a plain literal
// would not match. The access key is joined on outside the call because it has no spaces.
QString nbsp(QString t) { return t.replace(' ', QChar(0x00A0)); }

// The key agrees with the base row: after state and year-month come the issuer's CNPJ
// 11222333000181, model 55, series 001 and number 000040002. The issuer cases compare that CNPJ
// with the registered document.
const QString kChave = "52261211222333000181550010000400021000020020";

// Starts each case from one row that is accepted and alters only what the case needs, so a refusal
// can be put down to that alteration.
TEST(RegrasNotaAcerto, TabelaDeVerificacoes)
{
    LinhaNotaAcerto base;
    base.tipoNota = "J";
    base.idNotaFiscalProdutor = 20051;
    base.numeroNota = 40002;
    base.especie = "NFe";
    base.serie = "1";
    base.valor = 1000;
    base.chaveAcesso = kChave;
    base.modelo = 5;
    base.categoriaComplementoInformada = true;
    // These figures put the base row exactly on the ceiling: 500 of other invoices plus its own
    // 1000 make 1500, equal to the gross 1400 plus the return of 100. One cent more, 1000.01, is
    // refused for a "P" row.
    FigurasAcerto fig;
    fig.haOutrasNotas = true;
    fig.somaOutras = 500;
    fig.valorBruto = 1400;
    fig.valorDevolucao = 100;
    fig.temNotaTerceiro = true;
    struct Caso {
        const char* nome;
        // Receives the case's own copies of the row, the figures, the key's status and the
        // issuer's document. A null function leaves the accepted base as it is.
        std::function<void(LinhaNotaAcerto&, FigurasAcerto&, QString& situacao, QString& documento)> muda;
        // No value means the row must be accepted; texto is then not compared.
        std::optional<Forma> forma;
        QString texto;
    };
    const QString teto = "Atenção! Não existe valor para ser gerado Nota de Complemento ou Nota Própria! A somatória dos valores das "
                         "notas lançadas já atingiu o valor bruto do acerto!";
    // The pair of "não encontrada" cases pins down the spaces in the status: with non-breaking
    // ones the refusal says "Não encontrada", with ordinary ones it falls to "Erro". The model 4
    // case shows that a cancelled status does not stop a row of that model.
    const std::vector<Caso> casos = {
        {"autorizada", nullptr, std::nullopt, {}},
        {"teto exatamente atingido", [](auto& l, auto&, auto&, auto&) { l.tipoNota = "C"; l.especie = "NF"; }, std::nullopt, {}},
        {"um centavo acima do teto", [](auto& l, auto&, auto&, auto&) { l.tipoNota = "P"; l.valor = 1000.01; }, Forma::CaixaAtencao, teto},
        {"sem outras notas o teto não conta", [](auto& l, auto& f, auto&, auto&) { l.tipoNota = "P"; l.valor = 9999; f.haOutrasNotas = false; },
         std::nullopt, {}},
        {"C sem J", [](auto& l, auto& f, auto&, auto&) { l.tipoNota = "C"; f.temNotaTerceiro = false; }, Forma::CaixaAtencao,
         "Atenção! Não é possível lançar uma Nota de Complemento ou Nota Própria sem antes cadastrar uma Nota de Terceiro! "},
        {"J sem nota do produtor", [](auto& l, auto&, auto&, auto&) { l.idNotaFiscalProdutor = 0; }, Forma::CaixaAtencao,
         "Nota Fiscal do Produtor não informada!"},
        {"sem tipo", [](auto& l, auto&, auto&, auto&) { l.tipoNota = ""; }, Forma::Aviso,
         "Informar se a nota fiscal é PJ/NFe ou Nota Complementar !"},
        {"sem número", [](auto& l, auto&, auto&, auto&) { l.numeroNota = 0; }, Forma::Aviso, "Informar o número da Nota Fiscal!"},
        {"sem valor", [](auto& l, auto&, auto&, auto&) { l.valor = 0; }, Forma::Aviso, "Informar o valor total da Nota Fiscal!"},
        {"sem chave", [](auto& l, auto&, auto&, auto&) { l.chaveAcesso = ""; }, Forma::Informacao,
         "A chave de acesso deve ser informada quando nota for complementar ou terceiro e espécie for NFe! "},
        {"emitente divergente antes da chave", [](auto&, auto&, auto&, auto& d) { d = "99888777000166"; }, Forma::Erro,
         "O CNPJ: 11222333000181 informado na chave de acesso diverge do CNPJ/CPF cadastrado na Propriedade rural ou Entidade: "
         "99888777000166 !"},
        {"consultada há menos de 180 s", [](auto&, auto&, auto& s, auto&) { s = nbsp("A chave foi consultada 1 vezes em menos de 180 segundos"); },
         Forma::Aviso, nbsp("\"A chave foi consultada 1 vezes em menos de 180 segundos\" na SEFAZ!")},
        {"não encontrada", [](auto&, auto&, auto& s, auto&) { s = nbsp("Chave não foi encontrada na base"); }, Forma::Erro,
         nbsp("Não é possível gravar, porque a Nota de Terceiro 40002, Chave de Acesso ") + kChave + nbsp(" está \"Não encontrada\" na SEFAZ!")},
        {"não encontrada com espaços comuns", [](auto&, auto&, auto& s, auto&) { s = "Chave não foi encontrada"; }, Forma::Erro,
         nbsp("Não é possível gravar, porque a Nota de Terceiro 40002, Chave de Acesso ") + kChave + nbsp(" está \"Erro\" na SEFAZ!")},
        {"cancelada", [](auto&, auto&, auto& s, auto&) { s = "NFE CANCELADA"; }, Forma::Erro,
         nbsp("Não é possível gravar, porque a Nota de Terceiro 40002, Chave de Acesso ") + kChave + nbsp(" está \"Cancelada\" na SEFAZ!")},
        {"modelo 4 não consulta", [](auto& l, auto&, auto& s, auto&) { l.modelo = 4; s = "NFE CANCELADA"; }, std::nullopt, {}},
        {"complemento sem categoria", [](auto& l, auto&, auto&, auto&) { l.tipoNota = "C"; l.especie = "NF"; l.categoriaComplementoInformada = false; },
         Forma::Aviso,
         "Operação não permitida! Para o Tipo de Nota \"Terceiro Complemento\" é obrigatório informar a Categoria Entrada. Por favor verifique."},
    };
    for (const Caso& c : casos) {
        // Fresh copies on every pass keep one case's changes out of the next.
        LinhaNotaAcerto l = base;
        FigurasAcerto f = fig;
        QString situacao = "Autorizado o uso da NF-e - AUTORIZADA";
        QString documento = "11222333000181";
        // Calling an empty std::function would throw, hence the test.
        if (c.muda)
            c.muda(l, f, situacao, documento);
        int consultasChave = 0;
        ConsultasNotaAcerto consultas;
        // The callbacks capture by reference, so they return the document and status as the case
        // left them.
        consultas.documentoEmitente = [&] { return documento; };
        consultas.validaChave = [&](const QString&) { ++consultasChave; return QString(); };
        consultas.situacaoChave = [&] { return situacao; };
        consultas.categoriaComplementoValida = [] { return true; };
        const auto r = VerificaNotaAcerto(l, f, consultas);
        // An assertion, not an expectation: the lines below dereference c.forma whenever r holds a
        // refusal, which is valid only if both agree. A failure ends the whole table and prints
        // the unexpected text.
        ASSERT_EQ(r.has_value(), c.forma.has_value()) << c.nome << (r ? ": " + r->texto.toStdString() : std::string());
        if (r) {
            EXPECT_EQ(r->forma, *c.forma) << c.nome;
            EXPECT_EQ(r->texto, c.texto) << c.nome;
        }
        // Tied to the case's name: renaming that case would silently drop this check on the order
        // of the verifications.
        if (QString(c.nome).startsWith("emitente"))
            EXPECT_EQ(consultasChave, 0) << "the key was validated before the issuer check";
    }
}

} // namespace

// Covers the small functions that work on a key, a model, and an invoice's lines and totals.
TEST(RegrasNotaAcerto, EditorDaNota)
{
    // Series and number of a key: "001" gives "1"; a series that is no number stays as typed.
    const QString chave = QStringLiteral("52261244555666000181550010000410111000410110");
    EXPECT_EQ(DadosDaChave(chave).serie, "1");
    // Unlike the series, the number keeps its leading zeros, all nine digits.
    EXPECT_EQ(DadosDaChave(chave).numero, "000041011");
    EXPECT_EQ(DadosDaChave(QStringLiteral("5226124455566600018155A0B0000410111000410110")).serie, "A0B");
    const struct {
        int modelo;
        const char* especie;
    } modelos[] = {{5, "NFe"}, {6, "NF"}, {1, "NFP"}, {4, "NFP"}, {9, ""}};
    // Models 1 and 4 share one species, so the mapping cannot be reversed.
    for (const auto& m : modelos)
        EXPECT_EQ(EspecieDoModelo(m.modelo), m.especie) << m.modelo;
    // Lines against the invoice's value.
    EXPECT_TRUE(TotalEspeciesConfere("J", 100, 0, 0));
    EXPECT_TRUE(TotalEspeciesConfere("C", 0, 0, 0));
    // The same figures pass for "J" above: the type decides whether the lines must reach the
    // value.
    EXPECT_FALSE(TotalEspeciesConfere("C", 100, 0, 0));
    EXPECT_TRUE(TotalEspeciesConfere("P", 100.004, 2, 100.00));   // both rounded to the cent
    // Rounding to the cent forgives 0.004, as above, but not a whole cent.
    EXPECT_FALSE(TotalEspeciesConfere("P", 100.00, 2, 99.99));
    // A line's total and its quantity.
    EXPECT_DOUBLE_EQ(ValorTotalLinha(3, 10.5), 31.5);
    // With a quantity of zero the price itself is the total, 250 and not 0.
    EXPECT_DOUBLE_EQ(ValorTotalLinha(0, 250), 250);
    EXPECT_TRUE(QuantidadeValida(true, 0, "P"));
    // Zero is refused here, but passes when the first argument is true or the type is "C".
    EXPECT_FALSE(QuantidadeValida(false, 0, "P"));
    EXPECT_TRUE(QuantidadeValida(false, 0, "C"));
    EXPECT_TRUE(QuantidadeValida(false, 2, "P"));
}
