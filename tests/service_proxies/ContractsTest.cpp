/*
 * Exercises the generated contracts end to end: what they write as XML, what survives being read
 * back, and what gets released when they are destroyed. The fixture registers the types with a
 * Runtime and installs a release hook; the hook appends to a file-level log, so a destruction
 * order can be compared as a plain list of strings. Serialization checks either look for text in
 * the written XML or read it back through a descriptor and inspect the resulting object. The last
 * test builds its own small contract by hand to check a non-ASCII enumeration value.
 */
#include "platform/soap/Namespaces.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/Xml.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/tipos/ObjetosDeValor.h"
#include "service_proxies/tipos/Rariridoza_ConfiguracaoContabil.h"
#include "service_proxies/tipos/Rariridoza_Documentos.h"
#include "service_proxies/tipos/Rariridoza_Enumeradores.h"
#include "service_proxies/tipos/Rariridoza_Localidade.h"
#include "service_proxies/tipos/Rariridoza_Logistica.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace trelm::soap;
namespace sp = trelm::service_proxies;
namespace ov = trelm::service_proxies::ObjetosDeValor;
namespace loc = trelm::service_proxies::Rariridoza_Localidade;
namespace re = trelm::service_proxies::Rariridoza_Enumeradores;

namespace {

QStringList g_log;
// Names the holder from its descriptor and the element being let go, giving entries such as
// "Endereco.Cidade". The entry identifies the slot that was emptied, not the type that was in it.
void registra(const Contract& dono, const QString& elemento)
{
    g_log << QString::fromUtf8(dono.descriptor().name) + QLatin1Char('.') + elemento;
}

class Contratos : public ::testing::Test {
protected:
    void SetUp() override
    {
        sp::initializeAll(rt);
        // Cleared before the hook goes in, so each test starts from an empty log whatever the
        // previous one left.
        g_log.clear();
        test_hooks::setReleaseHook(&registra);
    }
    void TearDown() override
    {
        // The hook is removed before finalizeAll, so nothing released during finalization reaches
        // g_log.
        test_hooks::setReleaseHook(nullptr);
        sp::finalizeAll();
    }
    QString xml(const Contract& c) { return QString::fromUtf8(toXml(c, &rt)); }
    // The child elements' local names, in order.
    QStringList filhos(const Contract& c)
    {
        QStringList r;
        QXmlStreamReader x(toXml(c, &rt));
        int nivel = 0;
        while (!x.atEnd()) {
            x.readNext();
            // The increment sits inside the condition so that it runs for each start element,
            // recorded or not. For <a><b><c/></b><d/></a> the level goes 1, 2, 3, back to 1, then
            // 2, and the result is b, d.
            if (x.isStartElement() && ++nivel == 2)
                r << x.name().toString();
            else if (x.isEndElement())
                --nivel;
        }
        return r;
    }
    Runtime rt;
};

// Sets two child contracts, Pais and Regiao, because the release test relies on a city logging
// exactly those two entries. The name is decoded as UTF-8 so that accented names survive.
std::unique_ptr<ov::Localidade> cidade(const char* nome)
{
    auto c = std::make_unique<ov::Localidade>();
    c->SetDescricao(QString::fromUtf8(nome));
    c->SetIBGE(3550308);
    auto pais = std::make_unique<loc::Pais>();
    pais->SetCodigoPais(1058);
    pais->SetNomePais(QStringLiteral("Brasil"));
    c->SetPais(std::move(pais));
    auto regiao = std::make_unique<loc::Regiao>();
    regiao->SetDescricao(QStringLiteral("Sudeste"));
    c->SetRegiao(std::move(regiao));
    return c;
}

TEST_F(Contratos, OnlySetElementsAreWrittenWhateverTheirValue)
{
    loc::Endereco vazio;
    EXPECT_TRUE(filhos(vazio).isEmpty()) << xml(vazio).toStdString();

    ov::Motorista m;
    // False is also what a fresh flag could hold, so the element can appear only because it was
    // set, not because of its value.
    m.SetAtivo(false);
    EXPECT_EQ(filhos(m), QStringList({"Ativo"}));
    EXPECT_TRUE(xml(m).contains(QLatin1String(":Ativo>false</")));

    loc::Endereco e;
    // An empty string and a null contract both count as set. The calls go UF, Bairro, Cidade on
    // purpose, so the expected list shows that call order has no influence.
    e.SetUF(QStringLiteral(""));
    e.SetBairro(QStringLiteral("Centro"));
    e.SetCidade(nullptr);
    EXPECT_EQ(filhos(e), QStringList({"Bairro", "Cidade", "UF"})); // declaration order

    // An enumeration element holds its first value, unwritten until set.
    ov::Cliente c;
    EXPECT_EQ(c.TipoArea(), re::TipoArea::Raio);
    EXPECT_FALSE(c.TipoArea_Specified());
    EXPECT_FALSE(filhos(c).contains(QStringLiteral("TipoArea")));
    // The value stays Raio; only the specified state changes, and that alone makes the element
    // appear.
    c.SetTipoArea(re::TipoArea::Raio);
    EXPECT_TRUE(xml(c).contains(QLatin1String(":TipoArea>Raio</")));
}

TEST_F(Contratos, LongProtocolsAnyTypeCitiesAndAByteIdenticalRoundTrip)
{
    sp::Rariridoza_Documentos::Protocolos p;
    // Larger than an unsigned 32-bit integer can hold (4,294,967,295), so a narrowing anywhere on
    // the way would change the number.
    p.SetProtocolo(qint64(5'000'000'123));
    auto lidoP = fromXml(toXml(p, &rt), sp::Rariridoza_Documentos::tipo_Protocolos);
    EXPECT_EQ(static_cast<sp::Rariridoza_Documentos::Protocolos*>(lidoP.get())->Protocolo(), qint64(5'000'000'123));
    EXPECT_TRUE(xml(p).contains(QLatin1String(">5000000123<")));

    auto endereco = std::make_unique<loc::Endereco>();
    endereco->SetCidade(cidade("São Paulo"));
    auto dados = std::make_unique<loc::EnderecoDadosComplementares>();
    dados->SetNumeroLote(QStringLiteral("12"));
    endereco->SetDadosComplementares(std::move(dados));
    endereco->SetLogradouro(QStringLiteral("Rua Um"));
    // A null string that was set must come back as set and null, unlike UF, which is never set and
    // must come back unspecified.
    endereco->SetNumero(QString()); // nil

    ov::Cliente cliente;
    // Three different runtime types in one list: each item has to carry its own xsi:type, or the
    // reader could not restore an int and a bool.
    cliente.SetCidades({QVariant(QStringLiteral("Campinas")), QVariant(qint32(3509502)), QVariant(true)});
    cliente.SetCodigo(12.5);
    cliente.SetLatitude(-23.5505);
    std::vector<std::unique_ptr<sp::Rariridoza_Logistica::SubareaCliente>> subareas;
    subareas.push_back(std::make_unique<sp::Rariridoza_Logistica::SubareaCliente>());
    cliente.SetSubareas(std::move(subareas));
    const QString c = xml(cliente);
    EXPECT_TRUE(c.contains(QLatin1String("anyType xsi:type=\"xsd:int\">3509502<"))) << c.toStdString();
    EXPECT_TRUE(c.contains(QLatin1String("anyType xsi:type=\"xsd:string\">Campinas<")));
    EXPECT_TRUE(c.contains(QLatin1String(":SubareaCliente/>")));

    for (const Contract* original : std::initializer_list<const Contract*>{endereco.get(), &cliente}) {
        // Comparing bytes of a second write covers element order, nil markers and item types at
        // once, without listing fields.
        const QByteArray primeira = toXml(*original, &rt);
        auto lido = fromXml(primeira, original->descriptor());
        ASSERT_TRUE(lido);
        EXPECT_EQ(toXml(*lido, &rt), primeira);
    }
    auto lido = fromXml(toXml(cliente, &rt), ov::tipo_Cliente);
    const QVariantList cidades = static_cast<ov::Cliente*>(lido.get())->Cidades();
    ASSERT_EQ(cidades.size(), 3);
    EXPECT_EQ(cidades[1].typeId(), QMetaType::Int);
    EXPECT_EQ(cidades[2].typeId(), QMetaType::Bool);
    EXPECT_FALSE(static_cast<ov::Cliente*>(lido.get())->Bairro_Specified());
    auto lidoE = fromXml(toXml(*endereco, &rt), loc::tipo_Endereco);
    auto* e = static_cast<loc::Endereco*>(lidoE.get());
    EXPECT_EQ(e->Cidade()->Pais()->NomePais(), QStringLiteral("Brasil"));
    EXPECT_TRUE(e->Numero_Specified());
    EXPECT_TRUE(e->Numero().isNull());
    EXPECT_FALSE(e->UF_Specified());
}

TEST_F(Contratos, DestroyingAnAddressReleasesTheCityTreeThenTheComplementaryData)
{
    auto e = std::make_unique<loc::Endereco>();
    e->SetCidade(cidade("Santos"));
    e->SetDadosComplementares(std::make_unique<loc::EnderecoDadosComplementares>());
    // The setter hands back the previous city, detached from its holder and still alive, so
    // nothing is logged yet.
    std::unique_ptr<ov::Localidade> antiga = e->SetCidade(cidade("Campinas"));
    ASSERT_TRUE(antiga);
    EXPECT_EQ(antiga->Descricao(), QStringLiteral("Santos"));
    EXPECT_EQ(antiga->holder(), nullptr);
    EXPECT_TRUE(g_log.isEmpty());
    e.reset();
    // The slot is logged before the tree under it: Cidade first, then that city's Pais and Regiao,
    // and only then the next element of the address.
    EXPECT_EQ(g_log, QStringList({"Endereco.Cidade", "Localidade.Pais", "Localidade.Regiao",
                                  "Endereco.DadosComplementares"}));
    g_log.clear();
    antiga.reset(); // the caller's: released by the caller
    EXPECT_EQ(g_log, QStringList({"Localidade.Pais", "Localidade.Regiao"}));

    // The decimal of an accounting result centre is a value of its own.
    sp::Rariridoza_ConfiguracaoContabil::CentroResultado cr;
    // The trailing zero must survive, so the scale of the text is kept and 1234.50 does not become
    // 1234.5.
    cr.SetValor(Decimal::fromText(u"1234.50"));
    EXPECT_TRUE(xml(cr).contains(QLatin1String(":Valor>1234.50</")));
}

// A contract holding a bank-account type, to see the non-ASCII value on the wire.
const ElementDescriptor kContaElementos[] = {
    {"Tipo", ValueKind::Enum, 0, nullptr, &re::tipo_TipoContaBanco, nullptr, nullptr}};
// Declared ahead because kConta stores this function's address, while its body needs Conta, whose
// constructor needs kConta.
Contract* criaConta();
const ContractDescriptor kConta = {"Rariridoza.Pessoas", "Conta", kContaElementos, 1, nullptr, &criaConta};
// Makes set callable from the test, which writes the element by index since there is no generated
// setter here.
class Conta : public Contract {
public:
    Conta() : Contract(kConta) {}
    using Contract::set;
};
Contract* criaConta() { return new Conta; }

TEST_F(Contratos, NonAsciiValueNamesTravelInUtf8)
{
    Conta c;
    c.set(0, std::uint8_t(re::TipoContaBanco::Poupanca));
    const QByteArray escrito = toXml(c, &rt);
    // The literal is split because a hex escape takes as many hex digits as follow; joined, the
    // final "a" would become part of \xa7.
    EXPECT_TRUE(escrito.contains(":Tipo>Poupan\xc3\xa7" "a</")) << escrito.constData();
    auto lido = fromXml(escrito, kConta);
    EXPECT_EQ(std::get<std::uint8_t>(lido->value(0)), std::uint8_t(re::TipoContaBanco::Poupanca));
    // The unaccented spelling is not a value of the enumeration, so reading it must throw instead
    // of falling back to some default.
    EXPECT_THROW(fromXml(QByteArray(escrito).replace("Poupan\xc3\xa7" "a", "Poupanca"), kConta), SoapError);
}

} // namespace
