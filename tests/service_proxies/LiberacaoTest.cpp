// What the contracts own and in which order they let it go, on the real recursive types: lists of
// contracts first (each item with its own tree), then the object elements (contracts, decimals,
// date-times) in element order. A structure that would stop being a tree is refused and left as
// it was; a message nested past the reader's limit is refused.
#include "platform/soap/Xml.h"
#include "service_proxies/tipos/ObjetosDeValor.h"
#include "service_proxies/tipos/Rariridoza_CTe.h"
#include "service_proxies/tipos/Rariridoza_Carga.h"
#include "service_proxies/tipos/Rariridoza_Frota.h"
#include "service_proxies/tipos/Rariridoza_Localidade.h"
#include "service_proxies/tipos/Rariridoza_Logistica.h"
#include "service_proxies/tipos/Rariridoza_Pedido.h"
#include "service_proxies/tipos/Rariridoza_Pessoas.h"
#include "service_proxies/tipos/WebService.h"
#include "service_proxies/tipos/WebService_CTe.h"
#include "service_proxies/tipos/WebService_CargaCancelamento.h"
#include "service_proxies/tipos/WebService_MDFe.h"
#include "service_proxies/tipos/WebService_Rest.h"
#include "tests/service_proxies/Listas.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace trelm::soap;
namespace sp = trelm::service_proxies;
using sp::teste::lista;
namespace rca = sp::Rariridoza_Carga;
namespace fr = sp::Rariridoza_Frota;
namespace ps = sp::Rariridoza_Pessoas;

namespace {

// Written by registra and cleared in SetUp. Tests that log something while building their objects
// would have to clear it again before the destruction they measure.
QStringList g_log;

// "Holder(tag).Element": the tag is the holder's plate, name or description, when it has one.
void registra(const Contract& dono, const QString& elemento)
{
    // Builds labels such as "TerminalPorto(T1).Porto", so two holders of the same type can be told
    // apart in the expected lists. It reads the holder's values during the release, and therefore
    // depends on the hook being called while those values are still there.
    QString rotulo = QString::fromUtf8(dono.descriptor().name);
    for (const char* campo : {"Placa", "RazaoSocial", "Descricao"}) {
        // A negative index means that the contract has no such element. The first candidate that
        // exists, is set and holds a string wins; a holder with none of them is logged by its bare
        // type name, as in "Schedule.PortoAtracacao".
        const int i = dono.indexOf(QString::fromLatin1(campo));
        if (i >= 0 && dono.isSpecified(i) && std::holds_alternative<QString>(dono.value(i))) {
            rotulo += QLatin1Char('(') + std::get<QString>(dono.value(i)) + QLatin1Char(')');
            break;
        }
    }
    g_log << rotulo + QLatin1Char('.') + elemento;
}

// Only the log and the hook are prepared here. No Runtime is needed, since the tests build
// contracts directly and serialize them without one.
class Liberacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        test_hooks::setReleaseHook(&registra);
    }
    void TearDown() override { test_hooks::setReleaseHook(nullptr); }
};

// For types with a Descricao, which registra then shows as the tag of the holder.
template <class T>
std::unique_ptr<T> com(const char* descricao)
{
    auto c = std::make_unique<T>();
    c->SetDescricao(QString::fromUtf8(descricao));
    return c;
}

// Fills both object elements, so each terminal adds two tagged entries under the slot that held
// it.
std::unique_ptr<rca::TerminalPorto> terminal(const char* nome)
{
    auto t = com<rca::TerminalPorto>(nome);
    t->SetPorto(std::make_unique<rca::Porto>());
    t->SetTerminal(std::make_unique<ps::Pessoa>());
    return t;
}

std::unique_ptr<rca::Schedule> escala(const char* terminalNome)
{
    auto s = std::make_unique<rca::Schedule>();
    s->SetTerminalAtracacao(terminal(terminalNome));
    s->SetPortoAtracacao(std::make_unique<rca::Porto>()); // set after, released before: element order
    return s;
}

TEST_F(Liberacao, AVoyageWithTwoPortCalls)
{
    auto v = std::make_unique<rca::Viagem>();
    v->SetTerminalAtracacao(com<rca::TerminalPorto>("T0"));
    // Set after the terminal T0 and yet released first, because lists go before object elements
    // whatever the order of the calls.
    v->SetSchedules(lista<rca::Schedule>(escala("T1"), escala("T2")));
    v->SetNavio(std::make_unique<rca::Navio>());
    v->SetPortoAtracacao(std::make_unique<rca::Porto>());
    v.reset();
    // Each port call is finished, down to its terminal's children, before the next one starts. T0
    // never shows up as a tag: an entry names the holder, and T0 holds nothing, so only the slot
    // Viagem.TerminalAtracacao is seen.
    EXPECT_EQ(g_log, QStringList({"Viagem.Schedules[0]", "Schedule.PortoAtracacao", "Schedule.TerminalAtracacao",
                                  "TerminalPorto(T1).Porto", "TerminalPorto(T1).Terminal", "Viagem.Schedules[1]",
                                  "Schedule.PortoAtracacao", "Schedule.TerminalAtracacao", "TerminalPorto(T2).Porto",
                                  "TerminalPorto(T2).Terminal", "Viagem.Navio", "Viagem.PortoAtracacao",
                                  "Viagem.TerminalAtracacao"}));
}

std::unique_ptr<fr::Veiculo> veiculo(const char* placa)
{
    auto v = std::make_unique<fr::Veiculo>();
    v->SetPlaca(QString::fromLatin1(placa));
    return v;
}

TEST_F(Liberacao, AFleetVehicleWithTrailersDepthFirst)
{
    // The tree is V pulling T1 and T2, with T1 pulling T3. Each vehicle has a different object
    // element set, so an entry out of place points to the vehicle it came from.
    auto t1 = veiculo("T1");
    t1->SetModelo(std::make_unique<fr::Modelo>());
    auto t3 = veiculo("T3");
    t3->SetCapacidadeMaximaTanque(Decimal::fromText(u"300"));
    t1->SetReboques(lista<fr::Veiculo>(std::move(t3)));
    auto t2 = veiculo("T2");
    t2->SetProprietario(std::make_unique<fr::Proprietario>());

    auto v = veiculo("V");
    // Decimals are released as objects and get an entry, while the plates, being plain strings, do
    // not.
    v->SetValorContainerAverbacao(Decimal::fromText(u"15000.00"));
    v->SetModelo(std::make_unique<fr::Modelo>());
    v->SetCapacidadeMaximaTanque(Decimal::fromText(u"600"));
    v->SetReboques(lista<fr::Veiculo>(std::move(t1), std::move(t2)));
    // These three lists are set after Reboques and in the reverse of the order expected in the
    // log, so the result cannot come from the order of the calls.
    v->SetMotoristas(lista<rca::Motorista>(std::make_unique<rca::Motorista>()));
    v->SetEquipamentos(lista<fr::Equipamento>(std::make_unique<fr::Equipamento>()));
    v->SetAnexos(lista<rca::Anexo>(std::make_unique<rca::Anexo>()));
    v.reset();
    // T1 is emptied completely, its own trailer list first and then its Modelo, before Reboques[1]
    // is reached. V's own objects come last, after its four lists.
    EXPECT_EQ(g_log, QStringList({"Veiculo(V).Anexos[0]", "Veiculo(V).Equipamentos[0]", "Veiculo(V).Motoristas[0]",
                                  "Veiculo(V).Reboques[0]", "Veiculo(T1).Reboques[0]",
                                  "Veiculo(T3).CapacidadeMaximaTanque", "Veiculo(T1).Modelo",
                                  "Veiculo(V).Reboques[1]", "Veiculo(T2).Proprietario",
                                  "Veiculo(V).CapacidadeMaximaTanque", "Veiculo(V).Modelo",
                                  "Veiculo(V).ValorContainerAverbacao"}));
}

// MesoRegiao, GrupoPessoa and Endereco are set in the reverse of element order, so a release that
// followed the calls would fail the comparison.
std::unique_ptr<ps::Pessoa> pessoa(const char* nome)
{
    auto p = std::make_unique<ps::Pessoa>();
    p->SetRazaoSocial(QString::fromLatin1(nome));
    p->SetMesoRegiao(std::make_unique<sp::WebService::MesoRegiao>());
    p->SetGrupoPessoa(std::make_unique<ps::GrupoPessoa>());
    p->SetEndereco(std::make_unique<sp::Rariridoza_Localidade::Endereco>());
    return p;
}

std::unique_ptr<ps::DadosBancarios> conta(std::unique_ptr<ps::Pessoa> portador)
{
    auto d = std::make_unique<ps::DadosBancarios>();
    // Without a holder the element is left unset instead of being set to null. This also ends the
    // chain, since a person holds an account that may hold another person.
    if (portador)
        d->SetPortadorConta(std::move(portador));
    d->SetBanco(std::make_unique<ps::Banco>());
    return d;
}

TEST_F(Liberacao, APersonWhoseBankDataNamesAnotherHolder)
{
    auto q = pessoa("Q");
    q->SetDadosBancarios(conta(nullptr));
    auto p = pessoa("P");
    p->SetDadosBancarios(conta(std::move(q)));
    p.reset();
    // The account is P's first object, so the whole of Q, including its own account, is released
    // before P's Endereco. Q's account has no holder and logs only its Banco.
    EXPECT_EQ(g_log, QStringList({"Pessoa(P).DadosBancarios", "DadosBancarios.Banco", "DadosBancarios.PortadorConta",
                                  "Pessoa(Q).DadosBancarios", "DadosBancarios.Banco", "Pessoa(Q).Endereco",
                                  "Pessoa(Q).GrupoPessoa", "Pessoa(Q).MesoRegiao", "Pessoa(P).Endereco",
                                  "Pessoa(P).GrupoPessoa", "Pessoa(P).MesoRegiao"}));
}

// Every object element of the contract given an object (a decimal, a date-time, a new
// contract) and every list of contracts one new item.
std::unique_ptr<Contract> cheio(const ContractDescriptor& d)
{
    // Works from the descriptor alone, so it fits any contract type. Only one level is filled: the
    // created children stay empty and add no entries, which leaves one entry per object or list of
    // the outer contract.
    std::unique_ptr<Contract> c(d.create());
    for (int i = 0; i < d.count; ++i) {
        const ElementDescriptor& e = d.elements[i];
        if (e.kind == ValueKind::Contract)
            c->exchange(i, std::unique_ptr<Contract>(e.contract->create()));
        else if (e.kind == ValueKind::Decimal)
            c->exchange(i, Decimal::fromInt(i));
        else if (e.kind == ValueKind::DateTime)
            c->exchange(i, DateTime());
        else if (e.kind == ValueKind::List && e.list->itemContract) {
            // One item per list, matching the [0] that comPrefixo appends. Lists of plain values
            // are skipped because they have no item contract.
            ContractList l;
            l.emplace_back(e.list->itemContract->create());
            c->exchange(i, std::move(l));
        }
    }
    return c;
}

// Turns short element names into log entries, lists before objects: "CTe" with {"Seguros"} and
// {"Tomador"} gives "CTe.Seguros[0]" and "CTe.Tomador". Each group must be given in element order,
// since the result is compared entry by entry.
QStringList comPrefixo(const char* dono, std::initializer_list<const char*> listas, std::initializer_list<const char*> objetos)
{
    QStringList r;
    for (const char* l : listas)
        r << QStringLiteral("%1.%2[0]").arg(QLatin1String(dono), QLatin1String(l));
    for (const char* o : objetos)
        r << QStringLiteral("%1.%2").arg(QLatin1String(dono), QLatin1String(o));
    return r;
}

TEST_F(Liberacao, WholeMessagesListsFirstThenObjectsInElementOrder)
{
    // An element of type contract, decimal, date-time or list of contracts that is added to one of
    // these types must also be added here, at its place in element order. Strings, numbers and
    // enumerations do not belong in the lists.
    const struct {
        const ContractDescriptor& tipo;
        QStringList esperado;
    } casos[] = {
        {sp::WebService_CTe::tipo_CTe,
         comPrefixo("CTe",
                    {"Containeres", "ContasContabeis", "Documentos", "DocumentosAnterior", "Motoristas",
                     "ObservacoesContribuinte"},
                    {"AliquotaCofins", "AliquotaISS", "AliquotaIcmsDestinatario", "AliquotaIcmsPobreza",
                     "AliquotaIcmsRemetente", "AliquotaPis", "CentroResultado", "CentroResultadoDestinatario",
                     "CentroResultadoEscrituracao", "Destinatario", "Expedidor", "LocalidadeFimPrestacao",
                     "LocalidadeInicioPrestacao", "PercentualIcmsDestinatario", "PercentualIcmsRemetente", "Peso",
                     "PesoCubado", "PesoFaturado", "Recebedor", "Remetente", "TipoOperacao", "Tomador",
                     "TransportadoraEmitente", "ValorBaseIcms", "ValorBaseIcmsDestinatario", "ValorBaseIcmsPobreza",
                     "ValorBaseIcmsRemetente", "ValorFrete", "ValorIcmsDestinatario", "ValorIcmsPobreza",
                     "ValorIcmsReduzido", "ValorIcmsRemetente", "ValorIss", "ValorReducao", "ValorTaxaFeeder",
                     "ValorTotalMercadoria", "Veiculo"})},
        {sp::Rariridoza_CTe::tipo_CTe,
         comPrefixo("CTe",
                    {"Containers", "DocumentosAnteriores", "DocumentosAnterioresDePapel", "NFEs", "NotasFiscais",
                     "ObservacoesContribuinte", "ObservacoesFisco", "OutrosDocumentos", "ProdutosPerigosos",
                     "QuantidadesCarga", "Seguros"},
                    {"CTeAnulacao", "CTeComplementar", "CTeSubstituicao", "DataCancelamento", "DataEmissao",
                     "Destinatario", "Duplicata", "Emitente", "Expedidor", "InformacaoCarga", "InformacaoModal",
                     "LocalidadeFimPrestacao", "LocalidadeInicioPrestacao", "ModalAereo", "ModalAquaviario",
                     "ModalDutoviario", "ModalFerroviario", "ModalMultimodal", "ModalRodoviario", "ObservacoesGeral",
                     "PesoTotal", "Recebedor", "Remetente", "Tomador", "ValorFrete"})},
        {sp::Rariridoza_Pedido::tipo_Produto,
         comPrefixo("Produto", {"Filiais", "Organizacao", "ProdutoDivisoesCapacidade", "ProdutoLotes"},
                    {"Altura", "AlturaCM", "Camada", "Comprimento", "ComprimentoCM", "EnderecoProduto",
                     "FinalidadeProduto", "Largura", "LarguraCM", "Lastro", "LinhaSeparacao", "MarcaProduto",
                     "MetroCubito", "PesoLiquidoUnitario", "PesoTotalEmbalagem", "PesoUnitario", "QtdPalet",
                     "Quantidade", "QuantidadeEmbalagem", "QuantidadePallet", "QuantidadePlanejada", "TipoEmbalagem",
                     "ValorDesconto", "ValorTotal", "ValorUnitario"})},
        {sp::WebService_MDFe::tipo_MDFe, comPrefixo("MDFe", {}, {"DataAutorizacao", "TransportadoraEmitente"})},
        {sp::WebService_CargaCancelamento::tipo_EnvioCancelamentoCarga,
         comPrefixo("EnvioCancelamentoCarga", {"AverbacaoCTes", "CTes"},
                    {"DataCancelamento", "Justificativa", "JustificativaCancelamento"})},
    };
    for (const auto& c : casos) {
        // The namespace is traced because two of the cases are contracts with the same name, CTe.
        SCOPED_TRACE(c.tipo.ns);
        std::unique_ptr<Contract> contrato = cheio(c.tipo);
        // Cleared after the contract has been filled, so only the entries of its destruction are
        // compared.
        g_log.clear();
        contrato.reset();
        EXPECT_EQ(g_log, c.esperado);
    }
}

// ---------------------------------------------------------------- refusals

TEST_F(Liberacao, ABorderCannotBeItsOwnOtherSide)
{
    namespace lg = sp::Rariridoza_Logistica;
    auto f = com<lg::Fronteira>("F");
    f->SetFronteiraOutroLado(com<lg::Fronteira>("G"));
    // Kept as a raw pointer to watch G; it stays valid because F owns G and F is never given away.
    lg::Fronteira* g = f->FronteiraOutroLado();
    // F already owns G, so G owning F would close a ring that nothing outside owns. std::move is
    // only a cast here: f becomes empty only if the setter takes it, and the assertion that
    // follows shows that a refusal leaves it with the caller.
    EXPECT_THROW(g->SetFronteiraOutroLado(std::move(f)), SoapError); // into its own other side
    ASSERT_TRUE(f);
    EXPECT_THROW(f->SetFronteiraOutroLado(std::move(f)), SoapError); // into itself
    ASSERT_TRUE(f);
    EXPECT_EQ(f->FronteiraOutroLado(), g);
    // After both refusals the links are the ones from before, in both directions, and the empty
    // log shows that nothing was let go on the way.
    EXPECT_EQ(g->holder(), f.get());
    EXPECT_FALSE(g->FronteiraOutroLado_Specified());
    EXPECT_TRUE(g_log.isEmpty());
}

// Runs the same refusals for two unrelated Veiculo classes. The tree is raiz, then t1, then t3; t1
// and t3 are raw pointers into it, and raiz must stay alive for as long as they are used.
template <class V>
void reboquesRecusados()
{
    auto raiz = std::make_unique<V>();
    raiz->SetReboques(lista<V>(std::make_unique<V>()));
    V* t1 = raiz->Reboques()[0];
    t1->SetReboques(lista<V>(std::make_unique<V>()));
    V* t3 = t1->Reboques()[0];

    // The root among its own trailers' trailers.
    auto comRaiz = lista<V>(std::move(raiz));
    // raiz is already two levels above t3, so the refusal has to look through all the ancestors
    // and not just the direct holder. The vector must come back intact, because the root is taken
    // out of it again on the next line.
    EXPECT_THROW(t3->SetReboques(std::move(comRaiz)), SoapError);
    raiz = std::move(comRaiz[0]);
    ASSERT_TRUE(raiz);
    // A trailer that already has its vehicle.
    std::vector<std::unique_ptr<V>> alheio;
    // This unique_ptr is a second owner of t1, which raiz's list already owns. It has to be
    // released by hand after the refused call; otherwise the vector's destructor would delete t1
    // and raiz would delete it again.
    alheio.emplace_back(t1);
    EXPECT_THROW(t3->SetReboques(std::move(alheio)), SoapError);
    (void)alheio[0].release();

    ASSERT_EQ(raiz->Reboques().size(), 1u);
    EXPECT_EQ(raiz->Reboques()[0], t1);
    // The chain is as it was built, and t3 still has no trailer list: a refused set does not even
    // mark the element as specified.
    EXPECT_EQ(t1->Reboques(), std::vector<V*>({t3}));
    EXPECT_EQ(t3->holder(), t1);
    EXPECT_FALSE(t3->Reboques_Specified());
}

TEST_F(Liberacao, AVehicleCannotBeAmongItsOwnTrailers)
{
    reboquesRecusados<fr::Veiculo>();
    reboquesRecusados<sp::WebService_Rest::Veiculo>();
    // Each tree logs two entries, the root's Reboques[0] and then its trailer's Reboques[0], so
    // two trees give 4. A higher number would mean that a refused call had released something.
    EXPECT_EQ(g_log.size(), 4); // the two trees, released once each at the end
}

TEST_F(Liberacao, APersonCannotHoldTheAccountItHolds)
{
    auto p = pessoa("P");
    // Gives the chain P, account, Q. The raw pointers d and q look into it and live as long as p
    // does.
    p->SetDadosBancarios(conta(pessoa("Q")));
    ps::DadosBancarios* d = p->DadosBancarios();
    ps::Pessoa* q = d->PortadorConta();
    // P already owns this account, so the account cannot take P as its holder. The setter would
    // also have replaced Q, and the checks at the end show that Q is still in place.
    EXPECT_THROW(d->SetPortadorConta(std::move(p)), SoapError);
    ASSERT_TRUE(p);
    // An account that has its holder already: offered without being owned, so let go after.
    std::unique_ptr<ps::DadosBancarios> alheia(d);
    // Refused on two grounds: the account already belongs to P, and it owns the very person who
    // would receive it. The extra owner is then released by hand so that the account is not
    // deleted twice.
    EXPECT_THROW(q->SetDadosBancarios(std::move(alheia)), SoapError);
    (void)alheia.release();
    EXPECT_EQ(p->DadosBancarios(), d);
    EXPECT_EQ(d->PortadorConta(), q);
    EXPECT_FALSE(q->DadosBancarios_Specified());
}

// ---------------------------------------------------------------- nesting

template <class V>
std::unique_ptr<V> comboio(int reboques)
{
    // Built from the innermost vehicle outwards, wrapping the previous result each time. For 2 it
    // starts with R2, puts it behind R1 and that behind R0, so the result has one vehicle more
    // than the number of trailers.
    auto v = std::make_unique<V>();
    v->SetPlaca(QStringLiteral("R%1").arg(reboques));
    for (int k = reboques - 1; k >= 0; --k) {
        auto cavalo = std::make_unique<V>();
        cavalo->SetPlaca(QStringLiteral("R%1").arg(k));
        cavalo->SetReboques(lista<V>(std::move(v)));
        v = std::move(cavalo);
    }
    return v;
}

template <class V>
void aninhamento(const ContractDescriptor& tipo)
{
    // Each trailer is two levels deeper (the list, then the vehicle); the plate one more.
    const int cabe = (kMaxDepth - 2) / 2;
    // The root is level 1 and its plate level 2, so n trailers need 2n + 2 levels. With a limit of
    // 10, for example, 4 trailers reach exactly 10 and must be read, while 5 reach 12 and must
    // not. An odd limit of 11 gives the same 4 and 5.
    const QByteArray raso = toXml(*comboio<V>(cabe));
    auto lido = fromXml(raso, tipo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(toXml(*lido), raso);
    // Written outside the try block: the writer accepts this depth, and only the reader is
    // expected to refuse it.
    const QByteArray fundo = toXml(*comboio<V>(cabe + 1));
    // Caught by hand rather than with EXPECT_THROW because the message is checked too: it must
    // contain the limit, so that this error is not mistaken for some other reading failure.
    try {
        fromXml(fundo, tipo);
        ADD_FAILURE() << "lido além do limite";
    } catch (const SoapError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::number(kMaxDepth))) << e.what();
    }
}

TEST_F(Liberacao, TrailersNestedPastTheReadersLimitAreRefused)
{
    // The long chains built here would fill the log with entries nobody compares, so the hook is
    // taken out first. TearDown clearing it again does no harm.
    test_hooks::setReleaseHook(nullptr);
    aninhamento<fr::Veiculo>(fr::tipo_Veiculo);
    aninhamento<sp::WebService_Rest::Veiculo>(sp::WebService_Rest::tipo_Veiculo);
}

} // namespace
