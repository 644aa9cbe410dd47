// The wire form of the load, fleet, party, invoice and freight-document messages: element order
// by declaration (not by setting), items named after their type in the type's namespace, the
// always-written booking elements, and whole messages read back to the same bytes.
#include "platform/soap/Namespaces.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/Xml.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/tipos/Dominio_Enumeradores.h"
#include "service_proxies/tipos/ObjetosDeValor.h"
#include "service_proxies/tipos/Rariridoza_CTe.h"
#include "service_proxies/tipos/Rariridoza_Enumeradores.h"
#include "service_proxies/tipos/Rariridoza_Frete.h"
#include "service_proxies/tipos/Rariridoza_Frota.h"
#include "service_proxies/tipos/Rariridoza_ICMS.h"
#include "service_proxies/tipos/Rariridoza_Localidade.h"
#include "service_proxies/tipos/Rariridoza_Logistica.h"
#include "service_proxies/tipos/Rariridoza_NFe.h"
#include "service_proxies/tipos/Rariridoza_Pedido.h"
#include "service_proxies/tipos/Rariridoza_Pessoas.h"
#include "service_proxies/tipos/WebService_CTe.h"
#include "service_proxies/tipos/WebService_Carga.h"
#include "service_proxies/tipos/WebService_Carga_Agrupamento.h"
#include "service_proxies/tipos/WebService_MDFe.h"
#include "tests/service_proxies/Listas.h"

#include <QXmlStreamReader>

#include <functional>

#include <gtest/gtest.h>

using namespace trelm::soap;
namespace sp = trelm::service_proxies;
using sp::teste::lista;
namespace wc = sp::WebService_Carga;
namespace re = sp::Rariridoza_Enumeradores;

namespace {

// Builds message contracts through their setters, writes them with toXml and checks the result in
// two ways. The first is an outline of the elements made by estrutura, which makes order, nesting,
// namespaces and nil marks easy to compare. The second reads the bytes with fromXml, writes the
// new object and expects identical bytes, so a lost, reordered or reformatted value shows up
// without listing every property. Small tables of one-property cases come first; pessoa and nota
// then supply nested parts for two whole messages. Each test gets its own runtime, filled before
// its body runs and finalized after it.
class Mensagens : public ::testing::Test {
protected:
    void SetUp() override { sp::initializeAll(rt); }
    void TearDown() override { sp::finalizeAll(); }
    // Destroyed with the fixture, after TearDown, so the runtime given to initializeAll still
    // exists while finalizeAll runs.
    Runtime rt;
};

// The elements under the root, one line each, indented by depth: the namespace key where it
// differs from the parent's, the local name, and "=text" for a leaf with text or "=nil".
QStringList estrutura(const QByteArray& xml)
{
    QStringList r;
    QXmlStreamReader x(xml);
    // A stack with the namespace of each element still open, root included. Its last entry is the
    // parent's namespace when a new element starts, and its size gives the depth.
    QStringList nss;
    // Index in r of the line that may still receive text, or -1 when there is none. It is an index
    // and not a reference because r grows while the document is read.
    int ultimo = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const QString ns = x.namespaceUri().toString();
            // The root finds the stack empty, so it gets no line but is still pushed below. Its
            // children then see a size of 1 and are indented by 0 spaces, its grandchildren see 2
            // and are indented by 2.
            if (!nss.isEmpty()) {
                QString linha = QString(2 * (nss.size() - 1), QLatin1Char(' '));
                // Comparing with the parent and not with the root means a prefix marks the point
                // where the namespace changes. In the grouping case Veiculo shares the root's
                // namespace and has no prefix, while Placa inside it appears as "
                // Rariridoza.Frota:Placa".
                if (ns != nss.last())
                    linha += namespaceKey(ns) + QLatin1Char(':');
                linha += x.name().toString();
                // The attribute is looked up by namespace and local name, so the prefix chosen by
                // the writer does not matter.
                if (x.attributes().value(QLatin1String(kXsiUri), QLatin1String("nil")) == QLatin1String("true"))
                    linha += QLatin1String("=nil");
                r << linha;
                ultimo = int(r.size()) - 1;
            }
            // Pushed after the comparison above; pushed earlier, the element would be compared
            // with itself and no prefix would ever appear.
            nss << ns;
        } else if (x.isCharacters() && !x.isWhitespace() && ultimo >= 0) {
            // Whitespace-only text is skipped by the condition above, so an empty element stays a
            // bare name with no "=". The tests rely on that to tell an empty element from one with
            // text and from "=nil".
            r[ultimo] += QLatin1Char('=') + x.text().toString();
        } else if (x.isEndElement()) {
            // Closing an element brings its parent back to the top of the stack. Clearing the
            // index as well keeps text that follows a child from being added to that child's line.
            nss.removeLast();
            ultimo = -1;
        }
    }
    // An EXPECT and not an ASSERT, because ASSERT returns without a value and this function must
    // return a list. A parse error also ends the loop, so the lines gathered up to that point are
    // still returned for the failure message.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return r;
}

std::unique_ptr<sp::WebService_CTe::CampoCCe> campo(const char* descricao)
{
    auto c = std::make_unique<sp::WebService_CTe::CampoCCe>();
    c->SetDescricao(QString::fromUtf8(descricao));
    return c;
}

TEST_F(Mensagens, WriterTable)
{
    // One row of the table. The message is held as a factory and not as an object, so a row can be
    // built again; the check after the loop does that with the second row.
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<Contract>()> monta;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"the table's order, not the order of setting",
         [] {
             // The protocol is set first on purpose: if elements followed the order of the setter
             // calls, ProtocoloCarga would come out before NumeroCarga.
             auto c = std::make_unique<wc::CargaIntegracao>();
             c->SetProtocoloCarga(7);
             c->SetNumeroCarga(QStringLiteral("C-1"));
             return c;
         },
         {"NumeroCarga=C-1", "ProtocoloCarga=7"}},
        {"a 64-bit protocol beyond 2^31 whole",
         [] {
             // 5000000001 does not fit in 32 bits; cut to its low 32 bits it would become
             // 705032705, so a narrowing step anywhere on the way would change the text.
             auto c = std::make_unique<wc::CargaIntegracao>();
             c->SetProtocoloCotacao(qint64(5'000'000'001));
             return c;
         },
         {"ProtocoloCotacao=5000000001"}},
        {"a grouping: the vehicle set first goes last",
         [] {
             auto c = std::make_unique<sp::WebService_Carga_Agrupamento::Agrupador>();
             auto v = std::make_unique<sp::Rariridoza_Frota::Veiculo>();
             v->SetPlaca(QStringLiteral("ABC1D23"));
             c->SetVeiculo(std::move(v));
             c->SetCodigoAgrupador(QStringLiteral("G-9"));
             return c;
         },
         {"CodigoAgrupador=G-9", "Veiculo", "  Rariridoza.Frota:Placa=ABC1D23"}},
        {"an invoice number set to 0 is its one element",
         [] {
             // Zero is also what an untouched integer would commonly hold. The row shows that
             // calling the setter is what puts the element in the message, whatever the value.
             auto c = std::make_unique<sp::Rariridoza_NFe::NotaFiscal>();
             c->SetNumero(0);
             return c;
         },
         {"Numero=0"}},
        {"delivery restriction days: one DiaSemana per item",
         [] {
             auto c = std::make_unique<wc::CargaIntegracao>();
             c->SetDiasRestricaoEntrega({re::DiaSemana::Segunda, re::DiaSemana::Sabado});
             return c;
         },
         {"DiasRestricaoEntrega", "  Rariridoza.Enumeradores:DiaSemana=Segunda",
          "  Rariridoza.Enumeradores:DiaSemana=Sabado"}},
        {"keys and protocols of a manifest: string and int items of Arrays",
         [] {
             // Two lists of simple values, set in reverse order. The items take their names from
             // the value type, string or int, and sit in the Arrays namespace instead of the
             // manifest's own.
             auto c = std::make_unique<sp::WebService_MDFe::MDFe>();
             c->SetProtocolosDeCTe({10, 20});
             c->SetChavesDeCTe({QStringLiteral("3524")});
             return c;
         },
         {"ChavesDeCTe", "  Arrays:string=3524", "ProtocolosDeCTe", "  Arrays:int=10", "  Arrays:int=20"}},
        {"corrected fields: CampoCCe items",
         [] {
             // The name CampoCCe appears at two levels: the outer one is the list property, the
             // inner ones are items named after their type. They share the root's namespace, so no
             // prefix shows.
             auto c = std::make_unique<sp::WebService_CTe::CamposCCe>();
             c->SetCampoCCe(lista<sp::WebService_CTe::CampoCCe>(campo("a"), campo("b")));
             return c;
         },
         {"CampoCCe", "  CampoCCe", "    Descricao=a", "  CampoCCe", "    Descricao=b"}},
        {"a booking writes its eight elements whatever was given",
         [] {
             // Unlike the other contracts in this table, properties never set still appear here:
             // the two transport modes as 0 and the remaining unset ones as nil.
             auto c = std::make_unique<wc::Booking>();
             c->SetClientReference(QStringLiteral("REF-1"));
             return c;
         },
         {"ProtocolReferenceIntegration=nil", "ClientReference=REF-1", "Reference=nil", "ModeOfTransport=0",
          "TypeOfTransport=0", "Status=nil", "Portage=nil", "Container=nil"}},
        {"an anyType keeps its copy when the caller's value changes",
         [] {
             // The local variant is changed after the setter call and before the message is
             // written. Had the contract kept a link to the caller's variable, the element would
             // read "outra".
             auto c = std::make_unique<sp::Rariridoza_Frete::FreteRota>();
             QVariant rota(QStringLiteral("sem frete"));
             c->SetrotaSemFrete(rota);
             rota.setValue(QStringLiteral("outra"));
             return c;
         },
         {"rotaSemFrete=sem frete"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::unique_ptr<Contract> contrato = c.monta();
        // Kept in a variable because it is used three times: for the outline, as input for the
        // reader and as the expected bytes of the second write.
        const QByteArray xml = toXml(*contrato, &rt);
        EXPECT_EQ(estrutura(xml), c.esperado) << xml.constData();
        // And each reads back to the same bytes.
        auto lido = fromXml(xml, contrato->descriptor());
        // Must stop the test here, since the next line dereferences the result.
        ASSERT_TRUE(lido);
        EXPECT_EQ(toXml(*lido, &rt), xml);
    }

    // Refers to the 64-bit row by its position in the table, so a row inserted before it would
    // make this check read the wrong message. It looks at the typed getter, which the byte
    // comparison in the loop does not touch.
    auto lido = fromXml(toXml(*casos[1].monta(), &rt), wc::tipo_CargaIntegracao);
    EXPECT_EQ(static_cast<wc::CargaIntegracao*>(lido.get())->ProtocoloCotacao(), qint64(5'000'000'001));
}

TEST_F(Mensagens, ABookingWritesANeverFilledRequiredDateAsAnEmptyElement)
{
    // Every element of a booking is written, given or not: a date never filled goes as an empty
    // element (no invented date) and reads back as still without a value.
    wc::Booking booking;
    // Only StatusCode is filled in the innermost object, which leaves its StatusDateTime as the
    // date that was never given. The parts are built from the inside out because each one is moved
    // into its owner.
    auto s = std::make_unique<wc::BookingStatus>();
    auto maritimo = std::make_unique<wc::BookingStatusMaritme>();
    maritimo->SetStatusCode(QStringLiteral("EMB"));
    s->SetStatusMaritme(std::move(maritimo));
    booking.SetStatus(std::move(s));
    const QByteArray xml = toXml(booking, &rt);
    const QStringList e = estrutura(xml);
    // Four spaces stand for two levels below a child of the root: Status has none, StatusMaritme
    // two and StatusCode four.
    EXPECT_TRUE(e.contains(QStringLiteral("    StatusCode=EMB"))) << e.join('\n').toStdString();
    // The match is on the whole line, so the bare name proves an element with neither text nor a
    // nil mark; "StatusDateTime=nil" would fail here.
    EXPECT_TRUE(e.contains(QStringLiteral("    StatusDateTime"))) << e.join('\n').toStdString();
    EXPECT_FALSE(xml.contains("0001-01-01")) << xml.constData();
    auto lido = fromXml(xml, wc::tipo_Booking);
    ASSERT_TRUE(lido);
    // Points into the object owned by lido and is valid only as long as lido is.
    const auto* m = static_cast<wc::Booking*>(lido.get())->Status()->StatusMaritme();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->StatusDateTime(), nullptr);
    EXPECT_EQ(toXml(*lido, &rt), xml);

    // With the date it goes as given.
    booking.Status()->StatusMaritme()->SetStatusDateTime(DateTime::fromText(u"2024-06-01T08:00:00Z"));
    // The same booking is written a second time after the change, so the setter has to reach the
    // nested object the booking owns. The text comes out exactly as given, with its "Z".
    EXPECT_TRUE(estrutura(toXml(booking, &rt)).contains(QStringLiteral("    StatusDateTime=2024-06-01T08:00:00Z")));
}

TEST_F(Mensagens, NillableDecimalAndDateSetToNoValueGoAsNilAndComeBackSo)
{
    namespace ct = sp::Rariridoza_CTe;
    ct::ModalDutoviario modal;
    // Passing no value still counts as setting the property, so the element is written as nil. A
    // property whose setter is never called is left out, as the one-element rows of WriterTable
    // show.
    modal.SetDataFimPrestacaoServico(std::nullopt);
    modal.SetValorTarifa(std::nullopt);
    modal.SetDataInicioPrestacaoServico(DateTime::fromText(u"2024-03-01T00:00:00"));
    const QByteArray xml = toXml(modal, &rt);
    const QStringList e = estrutura(xml);
    EXPECT_TRUE(e.contains(QStringLiteral("DataFimPrestacaoServico=nil"))) << e.join('\n').toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("ValorTarifa=nil"))) << e.join('\n').toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("DataInicioPrestacaoServico=2024-03-01T00:00:00")));

    auto lido = fromXml(xml, ct::tipo_ModalDutoviario);
    ASSERT_TRUE(lido);
    const auto& l = static_cast<const ct::ModalDutoviario&>(*lido);
    // Two answers are needed to tell the states apart: Specified says the element was there, and a
    // null getter says it held no value. Testing the pointer alone could not separate nil from
    // absent.
    EXPECT_TRUE(l.DataFimPrestacaoServico_Specified());
    EXPECT_EQ(l.DataFimPrestacaoServico(), nullptr);
    EXPECT_TRUE(l.ValorTarifa_Specified());
    EXPECT_EQ(l.ValorTarifa(), nullptr);
    ASSERT_TRUE(l.DataInicioPrestacaoServico());
    // The date was given without a zone and must come back without one.
    EXPECT_EQ(l.DataInicioPrestacaoServico()->text(), QStringLiteral("2024-03-01T00:00:00"));
    EXPECT_EQ(toXml(*lido, &rt), xml);

    // A value given after "no value" replaces it.
    modal.SetValorTarifa(Decimal::fromText(u"12.50"));
    // The property was nil in the first write of this same object, so the value has to clear that
    // state. The trailing zero stays: "12.50", not "12.5".
    EXPECT_TRUE(estrutura(toXml(modal, &rt)).contains(QStringLiteral("ValorTarifa=12.50")));
}

// ---------------------------------------------------------------- whole messages

std::unique_ptr<sp::Rariridoza_Pessoas::Pessoa> pessoa(const char* nome, const char* cidade, int ibge)
{
    namespace ps = sp::Rariridoza_Pessoas;
    // Fills a party with a nested address and city. The inner objects are completed before they
    // are moved into their owners, because the local pointers are null after the move.
    auto p = std::make_unique<ps::Pessoa>();
    p->SetRazaoSocial(QString::fromUtf8(nome));
    p->SetCPFCNPJ(QStringLiteral("12345678000199"));
    p->SetTipoPessoa(sp::Dominio_Enumeradores::TipoPessoa::Juridica);
    p->SetCliente(false);
    auto local = std::make_unique<sp::ObjetosDeValor::Localidade>();
    local->SetDescricao(QString::fromUtf8(cidade));
    local->SetIBGE(ibge);
    local->SetSiglaUF(QStringLiteral("SP"));
    auto e = std::make_unique<sp::Rariridoza_Localidade::Endereco>();
    e->SetLogradouro(QStringLiteral("Rodovia Marechal Rondon, km 530"));
    e->SetCEP(QStringLiteral("16000-000"));
    // A null string is different from an empty one: the element goes as nil, and the load test
    // later expects Numero to count as specified after reading.
    e->SetNumero(QString()); // nil
    e->SetCidade(std::move(local));
    p->SetEndereco(std::move(e));
    return p;
}

std::unique_ptr<sp::Rariridoza_NFe::NotaFiscal> nota(int numero, const char* quantidade)
{
    namespace pe = sp::Rariridoza_Pedido;
    // The key and amounts are the same for every call; the number and the quantity differ, which
    // lets the load test tell its two invoices apart after reading.
    auto n = std::make_unique<sp::Rariridoza_NFe::NotaFiscal>();
    n->SetNumero(numero);
    n->SetChave(QStringLiteral("35240612345678000199550010000000011000000019"));
    n->SetValor(Decimal::fromText(u"48250.00"));
    n->SetPesoBruto(Decimal::fromText(u"2412.500"));
    // The literals are split because a hex escape takes in every hex digit that follows. Without
    // the break, the "f" of "fico" and the "a" of "atuba" would become part of the escape.
    n->SetEmitente(pessoa("Frigor\xc3\xad" "fico Boa Vista", "Ara\xc3\xa7" "atuba", 3502804));
    auto produto = std::make_unique<pe::Produto>();
    produto->SetCodigoProduto(QStringLiteral("TRB-01"));
    produto->SetDescricaoProduto(QStringLiteral("Traseiro bovino resfriado"));
    produto->SetQuantidade(Decimal::fromText(QString::fromLatin1(quantidade)));
    produto->SetValorUnitario(Decimal::fromText(u"19.30"));
    produto->SetQuantidadeCaixa(0);
    n->SetProdutos(lista<pe::Produto>(std::move(produto)));
    return n;
}

// Puts a wide mix of values in one message: nested contracts, contract and string lists, decimals,
// a 64-bit number, anyType values and a type that contains itself. The byte comparison covers them
// together; the getters afterwards pick out the ones most easily lost.
TEST_F(Mensagens, AFilledLoadIntegrationReadsBackToTheSameBytes)
{
    wc::CargaIntegracao c;
    c.SetNumeroCarga(QStringLiteral("CG-2024-0042"));
    c.SetProtocoloCarga(981);
    c.SetProtocoloCotacao(qint64(7'000'000'000));
    c.SetPesoBruto(Decimal::fromText(u"4825.000"));
    c.SetValorTotalPedido(Decimal::fromText(u"-0.50"));
    c.SetRemetente(pessoa("Fazenda Santa Rita", "Birigui", 3506508));
    c.SetDestinatario(pessoa("Atacado Central", "S\xc3\xa3o Paulo", 3550308));
    // The vector follows the order of the arguments, whichever call of nota is evaluated first, so
    // index 1 below is the invoice with quantity "0.5".
    c.SetNotasFiscais(lista<sp::Rariridoza_NFe::NotaFiscal>(nota(1, "10.000"), nota(2, "0.5")));
    c.SetDiasRestricaoEntrega({re::DiaSemana::Domingo});
    // A text, a null string and an empty string. The size check at the end expects 3, so neither
    // of the last two may be dropped.
    c.SetLacres({QStringLiteral("L1"), QString(), QStringLiteral("")});
    auto frete = std::make_unique<sp::Rariridoza_Frete::FreteValor>();
    auto icms = std::make_unique<sp::Rariridoza_ICMS::ICMS>();
    icms->SetAliquota(Decimal::fromText(u"12.00"));
    frete->SetICMS(std::move(icms));
    frete->SetFreteProprio(Decimal::fromText(u"3500"));
    c.SetValorFrete(std::move(frete));
    auto rota = std::make_unique<sp::Rariridoza_Frete::FreteRota>();
    // One anyType property holds an integer and the next a string. The value must travel with its
    // type, since the check below compares with a variant holding a qint32.
    rota->SetrotaSemFrete(QVariant(qint32(3)));
    rota->Settabelas(QVariant(QStringLiteral("T1")));
    c.SetFreteRota(std::move(rota));
    auto fronteira = std::make_unique<sp::Rariridoza_Logistica::Fronteira>();
    fronteira->SetDescricao(QStringLiteral("Foz"));
    // The type holds another of its own kind, here with nothing set, so both the nesting and an
    // empty contract are covered.
    fronteira->SetFronteiraOutroLado(std::make_unique<sp::Rariridoza_Logistica::Fronteira>());
    c.SetFronteira(std::move(fronteira));

    const QByteArray primeira = toXml(c, &rt);
    auto lido = fromXml(primeira, wc::tipo_CargaIntegracao);
    ASSERT_TRUE(lido);
    EXPECT_EQ(toXml(*lido, &rt), primeira);

    const auto* l = static_cast<const wc::CargaIntegracao*>(lido.get());
    EXPECT_EQ(l->ProtocoloCotacao(), qint64(7'000'000'000));
    EXPECT_EQ(l->Destinatario()->Endereco()->Cidade()->Descricao(), QString::fromUtf8("S\xc3\xa3o Paulo"));
    EXPECT_TRUE(l->Destinatario()->Endereco()->Numero_Specified());
    // Guards the indexing below; an expectation that merely recorded a failure would let the test
    // read past the end.
    ASSERT_EQ(l->NotasFiscais().size(), 2u);
    // Decimals are compared by text because the scale matters: "0.5" must not be padded to match
    // the "10.000" of the other invoice.
    EXPECT_EQ(l->NotasFiscais()[1]->Produtos()[0]->Quantidade()->text(), QStringLiteral("0.5"));
    EXPECT_EQ(l->NotasFiscais()[0]->Emitente()->RazaoSocial(), QString::fromUtf8("Frigor\xc3\xad" "fico Boa Vista"));
    EXPECT_EQ(l->ValorTotalPedido()->text(), QStringLiteral("-0.50"));
    EXPECT_EQ(l->FreteRota()->rotaSemFrete(), QVariant(qint32(3)));
    // The freight value was given a tax object and an amount but no ISS, so reading must not mark
    // ISS as present.
    EXPECT_FALSE(l->ValorFrete()->ISS_Specified());
    EXPECT_EQ(l->Lacres().size(), 3);
}

// Follows a deeper chain than the load: document, road modal, vehicle and the trailer inside that
// vehicle. It also covers lists of contracts from several namespaces, and enumerations from a
// namespace other than the document's.
TEST_F(Mensagens, AFreightDocumentWithItsRoadModalReadsBackToTheSameBytes)
{
    namespace rc = sp::Rariridoza_CTe;
    rc::CTe cte;
    cte.SetChave(QStringLiteral("35240612345678000199570010000001231000001234"));
    cte.SetNumero(123);
    cte.SetSerie(QStringLiteral("1"));
    // Carries a fraction of a second and an offset. The getter below expects the same text, so
    // neither a conversion to another zone nor a shorter fraction would pass.
    cte.SetDataEmissao(DateTime::fromText(u"2024-06-03T14:05:09.250-03:00"));
    cte.SetTipoModal(re::TipoModal::Rodoviario);
    cte.SetIndicadorIETomador(re::IndicadorIE::NaoContribuinte);
    cte.SetPesoTotal(Decimal::fromText(u"4825.000"));
    auto emitente = std::make_unique<sp::Rariridoza_Pessoas::Empresa>();
    emitente->SetCNPJ(QStringLiteral("98765432000155"));
    emitente->SetRazaoSocial(QStringLiteral("Transportes Noroeste Ltda"));
    cte.SetEmitente(std::move(emitente));
    cte.SetRemetente(pessoa("Fazenda Santa Rita", "Birigui", 3506508));

    auto modal = std::make_unique<rc::ModalRodoviario>();
    modal->SetRNTRC(QStringLiteral("12345678"));
    modal->SetLotacao(true);
    auto motorista = std::make_unique<sp::ObjetosDeValor::Motorista>();
    motorista->SetNome(QString::fromUtf8("Jo\xc3\xa3o Pereira"));
    motorista->SetCPF(QStringLiteral("12345678909"));
    modal->SetMotoristas(lista<sp::ObjetosDeValor::Motorista>(std::move(motorista)));
    auto cavalo = std::make_unique<sp::Rariridoza_Frota::Veiculo>();
    cavalo->SetPlaca(QStringLiteral("ABC1D23"));
    cavalo->SetTipoVeiculo(re::TipoVeiculo::Tracao);
    auto carreta = std::make_unique<sp::Rariridoza_Frota::Veiculo>();
    carreta->SetPlaca(QStringLiteral("XYZ9K87"));
    carreta->SetOrdemReboque(1);
    // The trailer is a vehicle inside a vehicle and has to be attached before the next line moves
    // the tractor into the modal.
    cavalo->SetReboques(lista<sp::Rariridoza_Frota::Veiculo>(std::move(carreta)));
    modal->SetVeiculos(lista<sp::Rariridoza_Frota::Veiculo>(std::move(cavalo)));
    cte.SetModalRodoviario(std::move(modal));

    auto nfe = std::make_unique<rc::NFe>();
    nfe->SetChave(QStringLiteral("35240612345678000199550010000000011000000019"));
    nfe->SetPeso(Decimal::fromText(u"2412.500"));
    cte.SetNFEs(lista<rc::NFe>(std::move(nfe)));
    auto obs = std::make_unique<rc::Observacao>();
    obs->SetCampo(QStringLiteral("xObs"));
    obs->SetTexto(QStringLiteral("Carga viva: n\xc3\xa3o empilhar"));
    cte.SetObservacoesContribuinte(lista<rc::Observacao>(std::move(obs)));

    const QByteArray primeira = toXml(cte, &rt);
    auto lido = fromXml(primeira, rc::tipo_CTe);
    ASSERT_TRUE(lido);
    EXPECT_EQ(toXml(*lido, &rt), primeira);

    const auto* l = static_cast<const rc::CTe*>(lido.get());
    EXPECT_EQ(l->TipoModal(), re::TipoModal::Rodoviario);
    EXPECT_EQ(l->DataEmissao()->text(), QStringLiteral("2024-06-03T14:05:09.250-03:00"));
    ASSERT_EQ(l->ModalRodoviario()->Veiculos().size(), 1u);
    EXPECT_EQ(l->ModalRodoviario()->Veiculos()[0]->Reboques()[0]->Placa(), QStringLiteral("XYZ9K87"));
    EXPECT_EQ(l->ModalRodoviario()->Motoristas()[0]->Nome(), QString::fromUtf8("Jo\xc3\xa3o Pereira"));
    // Only the road modal was set, so the other one must not come back as an empty object that
    // counts as given.
    EXPECT_FALSE(l->ModalAereo_Specified());
    const QStringList e = estrutura(primeira);
    EXPECT_TRUE(e.contains(QStringLiteral("ModalRodoviario"))) << e.join('\n').toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("  Veiculos"))) << e.join('\n').toStdString();
    // The list element belongs to the modal and has no prefix, but its item is named after the
    // vehicle type and takes that type's namespace. The driver on the next line follows the same
    // rule with a different namespace.
    EXPECT_TRUE(e.contains(QStringLiteral("    Rariridoza.Frota:Veiculo")));
    EXPECT_TRUE(e.contains(QStringLiteral("    ObjetosDeValor:Motorista")));
}

} // namespace
