// The payable editor's edit rules as a table: each case gives the inputs that differ from a
// plain change of a pending "D" payable and the states expected of a few controls.
#include "payables/RegrasEdicaoTituloPagar.h"

#include <gtest/gtest.h>

#include <functional>

namespace trelm::payables {
namespace {

using H = std::optional<bool>;

// State expected of one control. `somenteLeitura` and `visivel` left empty are simply not checked,
// but a row with all three empty is a claim of its own: the loop then requires that the rules set
// no enabled state. So `{"DBDateEdit2", H()}` asserts "left alone", while `{"DBEdit7", H(), true}`
// checks read-only and says nothing about enabled.
struct Esperado {
    const char* controle;
    H habilitado;
    H somenteLeitura = std::nullopt;
    H visivel = std::nullopt;
};

struct Caso {
    const char* nome;
    // Gets a fresh copy of `base()` by reference and changes it before the rules run, so the order
    // of the cases has no effect on their results.
    std::function<void(EntradaRegrasEdicao&)> ajusta;
    std::vector<Esperado> esperado;
};

// Start of every table case. The cases name just their differences, so a value changed here shifts
// the meaning of the whole table and not of one row.
EntradaRegrasEdicao base()
{
    EntradaRegrasEdicao e;
    e.estado = EstadoRegistro::Edicao;
    e.origem = QStringLiteral("D");
    e.situacaoAprovacao = QStringLiteral("N");
    // On by default, so a case reaches the approval locks by setting `situacaoAprovacao` to "A"
    // alone; the case without payment approval has to switch it off itself.
    e.aprovacaoPagamento = true;
    e.ativaOuDesativa = true;
    return e;
}

TEST(RegrasEdicaoTituloPagar, SequenciaAoMostrar)
{
    const Caso casos[] = {
        // The currency is opened again by the switch of a change; payments lock it (below).
        {"aprovado D com aprovação: número editável, datas, valor, fornecedor e espécie travados",
         [](auto& e) { e.situacaoAprovacao = QStringLiteral("A"); },
         {{"DBEdit1", true}, {"DBDateEdit2", false}, {"DBDateEdit3", false}, {"DBEdit7", false}, {"DBEdit4", true},
          {"DBEdit2", false}, {"DBEdit15", false}, {"RG_Origem", false}, {"TabSheet6", {}, {}, true}}},
        {"aprovado P com aprovação: datas, valor e espécie editáveis",
         [](auto& e) {
             // The same approval closes `DBDateEdit2`, `DBEdit7` and `DBEdit15` for a "D" payable
             // in the case above. For "P" they must be explicitly enabled, not merely left unset.
             e.situacaoAprovacao = QStringLiteral("A");
             e.origem = QStringLiteral("P");
         },
         {{"DBEdit1", true}, {"DBDateEdit2", true}, {"DBDateEdit3", true}, {"DBEdit7", true}, {"DBEdit15", true},
          {"TabSheet6", {}, {}, false}}},
        {"aprovado D sem aprovação de pagamento: a situação não conta",
         [](auto& e) {
             // Approved as in the first case, yet `DBDateEdit2` and `DBEdit7` are expected with no
             // enabled state at all: the approval rule must not run, which is different from
             // running and answering true.
             e.situacaoAprovacao = QStringLiteral("A");
             e.aprovacaoPagamento = false;
         },
         {{"DBEdit1", true}, {"DBDateEdit2", H()}, {"DBEdit7", H()}, {"DBEdit4", true}}},
        {"pagamentos gravados travam a moeda", [](auto& e) { e.historicoComPagamentos = true; },
         {{"DBEdit4", false}, {"b_indice", false}}},
        {"alteração a partir da lista na tela",
         [](auto& e) { e.listaNaTela = true; },
         {{"DBEdit20", false}, {"DBEdit15", false}, {"DBEdit1", false}, {"DBEdit2", false}, {"DBDateEdit2", false},
          {"DBDateEdit3", false}, {"DBEdit4", false}, {"DBEdit7", false}, {"DBEdit11", false}, {"RG_Origem", false},
          {"AdrockDBCalcEdit4", false}, {"DBDateEdit4", false},
          // "D" and "P" may only become "Outras Despesas".
          {"RG_Origem.0", false}, {"RG_Origem.1", false}, {"RG_Origem.3", true}, {"RG_Origem.4", false}}},
        {"previsão pendente a partir da lista na tela: reabre datas, valor, número e espécie",
         [](auto& e) {
             // The list on screen closes these fields for "D" in the case above. Being "P" must
             // open five of them again without touching `DBEdit4`, which stays false, so a rule
             // that reopens too much fails here.
             e.listaNaTela = true;
             e.origem = QStringLiteral("P");
         },
         {{"DBDateEdit2", true}, {"DBEdit7", true}, {"DBEdit1", true}, {"DBEdit15", true}, {"RG_Origem", true},
          {"RG_Origem.3", true}, {"RG_Origem.4", false}, {"DBEdit4", false}}},
        {"adiantamento: fornecedor, origem e parcelas travados",
         [](auto& e) { e.origem = QStringLiteral("A"); },
         {{"DBEdit2", false}, {"b_Fornecedor", false}, {"RG_Origem", false}, {"b_parcela", false}}},
        {"replicação: empresa só num título novo", [](auto& e) { e.replicacao = true; },
         {{"DBEdit20", false, true}, {"b_Empresa", false}}},
        {"replicação num título novo",
         [](auto& e) {
             // Replication alone, in edit, gave the company disabled and read-only; the insert
             // state turns both answers round.
             e.replicacao = true;
             e.estado = EstadoRegistro::Insercao;
         },
         {{"DBEdit20", true, false}, {"b_Empresa", true}}},
        {"nota fechada: tudo travado menos os Modifica",
         [](auto& e) {
             e.notaEntradaFechada = true;
             // Each pair is a control name and a flag that picks how it is locked: `DBEdit7` with
             // true becomes read-only, `DBDateEdit3` with false becomes disabled. `b_modifica` is
             // listed with false too and must still come out enabled, which proves the exception
             // in the case name.
             e.bloqueaveis = {{QStringLiteral("DBEdit7"), true}, {QStringLiteral("DBDateEdit3"), false},
                              {QStringLiteral("b_modifica"), false}, {QStringLiteral("edmObservacao"), false}};
         },
         {{"DBEdit7", H(), true}, {"DBDateEdit3", false}, {"b_modifica", true}, {"SpeedButton2", true},
          {"b_adiciona", false}, {"b_parcela", false}, {"SpeedButton3", false}, {"AdrockDBCalcEdit4", false},
          {"edmObservacao", false}}},
        {"título de imposto de nota aberta: memos e ocorrências liberados",
         [](auto& e) {
             // `edmObservacao` is passed with the same false flag as under the closed invoice,
             // where it ends disabled. Here the tax rule has to win and leave it enabled.
             e.tributacao = true;
             e.bloqueaveis = {{QStringLiteral("edmObservacao"), false}, {QStringLiteral("b_add_ocorrencia"), false}};
         },
         {{"edmObservacao", true}, {"b_add_ocorrencia", true}, {"SpeedButton3", true}, {"b_adiciona", false}}},
        {"visualização com alteração proibida pela empresa",
         [](auto& e) {
             e.ativaOuDesativa = false;
             e.estado = EstadoRegistro::Consulta;
         },
         {{"DBEdit7", false}, {"DBEdit1", false}, {"DBDateEdit1", false}, {"B_Novo", false}, {"b_parcela", true},
          {"b_adiciona", false}, {"edmObservacao", H(), true}, {"RG_Origem", H(), true}}},
        {"visualização com direito de distribuição e empresa que permite alterar",
         [](auto& e) {
             // Against the previous view case the two rights turn `DBEdit7`, `DBEdit1` and
             // `b_adiciona` from false to true and lift read-only from `edmObservacao`. `DBEdit4`
             // stays closed and `edmObservacaoPagEletronico` stays read-only.
             e.ativaOuDesativa = false;
             e.estado = EstadoRegistro::Consulta;
             e.alteraTituloAprovado = true;
             e.alteraDistribuicao = true;
         },
         {{"DBEdit7", true}, {"DBEdit1", true}, {"DBEdit4", false}, {"b_adiciona", true},
          {"edmObservacao", H(), false}, {"edmObservacaoPagEletronico", H(), true}}},
        {"contrato: sem Novo", [](auto& e) { e.origem = QStringLiteral("T"); },
         {{"B_Novo", false, H(), false}, {"Novo1", false, H(), false}}},
        {"nota de entrada: empresa e fornecedor da nota", [](auto& e) { e.origem = QStringLiteral("M"); },
         {{"DBEdit20", false}, {"DBEdit2", false}, {"b_Fornecedor", false}, {"DBEdit13", true}}},
        {"nota de entrada com local de cobrança padrão",
         [](auto& e) {
             // Origin "M" by itself leaves `DBEdit13` enabled, as the case above shows; the
             // default collection place is what locks it.
             e.origem = QStringLiteral("M");
             e.localCobrancaPadrao = true;
         },
         {{"DBEdit13", false}, {"B_Local", false}}},
        {"folha de pagamento travada", [](auto& e) { e.origem = QStringLiteral("L"); },
         {{"DBEdit7", false}, {"RG_Origem", false}, {"edmObservacao", false}, {"edmObservacaoPagEletronico", H(), false}}},
        {"conversão: grupo inteiro travado", [](auto& e) { e.origem = QStringLiteral("O"); }, {{"RG_Origem", false}}},
        {"sem acadêmico: Conversão na posição 5 e Folha na 6",
         [](auto&) {}, {{"RG_Origem.5", false}, {"RG_Origem.6", false}, {"RG_Origem.2", false}, {"RG_Origem.7", H()}}},
        {"com acadêmico: Conversão na 6 e Folha na 7", [](auto& e) { e.academico = true; },
         {{"RG_Origem.5", H()}, {"RG_Origem.6", false}, {"RG_Origem.7", false}}},
        {"moeda estrangeira mostra o fechamento de câmbio", [](auto& e) { e.moedaEstrangeira = true; },
         {{"pnlFechamentoCambio", H(), H(), true}}},
        {"METODO_C: local liberado só com mais de um dia até o vencimento",
         [](auto& e) {
             e.metodoC = true;
             e.situacaoGravada = QStringLiteral("A");
             // The boundary of "more than one day": 1 still locks `DBEdit13`.
             e.diasAteVencimentoOriginal = 1;
         },
         {{"DBEdit13", false}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new copy per case, since `ajusta` writes into it.
        EntradaRegrasEdicao e = base();
        c.ajusta(e);
        const ResultadoRegrasEdicao r = RegrasAoMostrar(e);
        for (const Esperado& x : c.esperado) {
            SCOPED_TRACE(x.controle);
            const QString nome = QLatin1String(x.controle);
            // Tells a row that expects "no enabled state" from one that is silent about it because
            // it checks another property.
            if (!x.habilitado.has_value() && !x.somenteLeitura && !x.visivel)
                EXPECT_FALSE(r.controles.habilitado(nome).has_value());
            // Both sides are optionals, so a control the rules never touched does not pass for one
            // expected to be disabled.
            if (x.habilitado)
                EXPECT_EQ(r.controles.habilitado(nome), x.habilitado);
            // Asks whether the row gives a value, not whether that value is true: `{"DBEdit20",
            // true, false}` does check that read-only is false.
            if (x.somenteLeitura)
                EXPECT_EQ(r.controles.somenteLeitura(nome), x.somenteLeitura);
            if (x.visivel)
                EXPECT_EQ(r.controles.visivel(nome), x.visivel);
        }
    }
}

TEST(RegrasEdicaoTituloPagar, DireitoDeDistribuicaoSoComLinhaDoFuncionario)
{
    EntradaRegrasEdicao e = base();
    e.situacaoAprovacao = QStringLiteral("V");
    e.alteraDistribuicao = true;
    EXPECT_FALSE(RegrasAoMostrar(e).alteraDistribuicao.has_value());
    // False is not the same as absent. Before this assignment the result had no right at all; now
    // it carries false, although `alteraDistribuicao` is still true in the input.
    e.alteraDistribuicaoFuncionario = false;
    e.ativaOuDesativa = false;
    const ResultadoRegrasEdicao r = RegrasAoMostrar(e);
    EXPECT_EQ(r.alteraDistribuicao, false);
    EXPECT_EQ(r.controles.habilitado(QStringLiteral("b_adiciona")), false);
}

TEST(RegrasEdicaoTituloPagar, OrigemEscolhida)
{
    struct C {
        int indice;
        const char* origem;
        // Separates the two rows of index 1: with it set, `DBEdit18` goes from visible to hidden
        // while the invoice tab stays.
        bool contrato;
        bool abaNota, empresa, linhaContrato, matricula;
    };
    // In an insert the company field is open exactly in the rows where the invoice tab is hidden.
    const C casos[] = {
        {0, "M", false, true, false, false, false}, {1, "T", false, true, false, true, false},
        {1, "T", true, true, false, false, false},  {3, "D", false, false, true, false, false},
        {4, "P", false, false, true, false, false}, {5, "C", false, false, true, false, true},
    };
    for (const C& c : casos) {
        SCOPED_TRACE(c.indice);
        EntradaOrigemEscolhida e;
        e.indice = c.indice;
        e.origem = QLatin1String(c.origem);
        e.contratoCambio = c.contrato;
        e.estado = EstadoRegistro::Insercao;
        const MapaControles m = RegrasOrigemEscolhida(e);
        EXPECT_EQ(m.visivel(QStringLiteral("TabSheet6")), c.abaNota);
        EXPECT_EQ(m.habilitado(QStringLiteral("DBEdit20")), c.empresa);
        EXPECT_EQ(m.visivel(QStringLiteral("DBEdit18")), c.linhaContrato);
        EXPECT_EQ(m.visivel(QStringLiteral("b_Matricula")), c.matricula);
    }
    // In edit the company follows replication whatever the origin.
    EntradaOrigemEscolhida e;
    e.indice = 3;
    e.origem = QStringLiteral("D");
    // The same index 3 and "D" opens the company in the table above, so the false comes from
    // replication outside an insert.
    e.replicacao = true;
    EXPECT_EQ(RegrasOrigemEscolhida(e).habilitado(QStringLiteral("DBEdit20")), false);
}

} // namespace
} // namespace trelm::payables
