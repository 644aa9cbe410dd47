/*
 * Exercises the contract objects and their XML form through toXml and fromXml, using the hand-made
 * types No, Reserva and Pedido. The fixture installs a release hook that appends to a shared log,
 * so the ownership tests can tell an object freed by its holder from one freed by the caller.
 * Later tests build an object, write it, look for fragments in the text and read it back with the
 * descriptor of its type. The last test feeds the reader hand-written XML and checks what is
 * refused and what the message says.
 */
#include "platform/soap/Namespaces.h"
#include "platform/soap/Xml.h"
#include "tests/platform_soap/TestContracts.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace trelm::soap;
using namespace trelm::soap::teste;

namespace {

// Shared by the hook and the tests; it outlives a single test, so SetUp clears it.
QStringList g_log;
// Adds one entry per release in the form type.element. The index of a list item arrives as part of
// elemento, so the first item of Filhos appears as No.Filhos[0].
void registra(const Contract& dono, const QString& elemento)
{
    g_log << QString::fromUtf8(dono.descriptor().name) + QLatin1Char('.') + elemento;
}

class ContractXml : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        test_hooks::setReleaseHook(&registra);
    }
    // Unhooks after each test, so objects freed by other tests in the same program don't write to
    // g_log.
    void TearDown() override { test_hooks::setReleaseHook(nullptr); }
};

std::unique_ptr<No> no(const char* nome)
{
    auto n = std::make_unique<No>();
    n->SetNome(QString::fromUtf8(nome));
    return n;
}

QString xml(const Contract& c) { return QString::fromUtf8(toXml(c)); }

TEST_F(ContractXml, SettersRefuseSharingAndCyclesAndHandBackWhatTheyReplace)
{
    auto raiz = no("raiz");
    No* filho = raiz->Filho();
    EXPECT_EQ(filho, nullptr);
    // The setter returns the object it replaces, which is null the first time.
    EXPECT_EQ(raiz->SetFilho(no("a")), nullptr);
    filho = raiz->Filho();
    ASSERT_NE(filho, nullptr);
    EXPECT_EQ(filho->holder(), raiz.get());

    // Into itself, or into its own descendant: refused, and the caller still owns it.
    EXPECT_THROW(raiz->SetFilho(std::move(raiz)), SoapError);
    // std::move is only a cast and the setter takes an rvalue reference, so a refused call can
    // leave raiz filled. The following steps need it alive.
    ASSERT_TRUE(raiz);
    EXPECT_THROW(filho->SetFilho(std::move(raiz)), SoapError);
    ASSERT_TRUE(raiz);
    std::vector<std::unique_ptr<No>> comRaiz;
    comRaiz.push_back(std::move(raiz));
    EXPECT_THROW(filho->SetFilhos(std::move(comRaiz)), SoapError);
    // The refused list still holds its item, so raiz is taken back out of it before the test goes
    // on.
    raiz = std::move(comRaiz[0]);
    ASSERT_TRUE(raiz);
    EXPECT_FALSE(filho->Filhos().size());

    // The replaced object comes back, free of its holder, and is not destroyed.
    std::unique_ptr<No> antigo = raiz->SetFilho(no("b"));
    // filho is a borrowed pointer; it is still valid because antigo now owns the object it points
    // to.
    ASSERT_EQ(antigo.get(), filho);
    EXPECT_EQ(antigo->holder(), nullptr);
    EXPECT_TRUE(g_log.isEmpty());
    EXPECT_EQ(raiz->Filho()->Nome(), QStringLiteral("b"));

    // The same object twice in one list is refused.
    std::vector<std::unique_ptr<No>> lista;
    lista.push_back(no("x"));
    // Two unique_ptr own one object on purpose. The second has to be released after the refusal,
    // or x would be deleted twice when lista goes away.
    lista.push_back(std::unique_ptr<No>(lista[0].get()));
    EXPECT_THROW(raiz->SetFilhos(std::move(lista)), SoapError);
    (void)lista[1].release();
    EXPECT_TRUE(raiz->Filhos().empty());
}

TEST_F(ContractXml, DestroyingReleasesListsFirstThenObjectsInDeclarationOrder)
{
    auto raiz = no("raiz");
    auto a = no("a");
    a->SetFilho(no("a1"));
    raiz->SetFilho(std::move(a));
    std::vector<std::unique_ptr<No>> filhos;
    for (const char* n : {"l0", "l1", "l2"})
        filhos.push_back(no(n));
    raiz->SetFilhos(std::move(filhos));
    // A replaced list comes back whole; its items are the caller's.
    std::vector<std::unique_ptr<No>> outra;
    outra.push_back(no("m0"));
    auto devolvida = raiz->SetFilhos(std::move(outra));
    ASSERT_EQ(devolvida.size(), 3u);
    devolvida.clear();
    EXPECT_TRUE(g_log.isEmpty()); // the caller's items are no holder's
    std::vector<std::unique_ptr<No>> tres;
    for (const char* n : {"l0", "l1", "l2"})
        tres.push_back(no(n));
    // The list handed back here holds only m0, and clear() destroys it. The new l0 to l2 stay with
    // raiz for the final check.
    raiz->SetFilhos(std::move(tres)).clear();
    g_log.clear();
    raiz.reset();
    // The three list items come first. Then raiz releases a, its Filho, and a in turn releases a1,
    // which gives the second No.Filho.
    EXPECT_EQ(g_log, QStringList({"No.Filhos[0]", "No.Filhos[1]", "No.Filhos[2]", "No.Filho", "No.Filho"}));
}

TEST_F(ContractXml, OptionalElementsAreWrittenOnceSetRequiredOnesAlways)
{
    No n;
    const QString vazio = xml(n);
    // Codigo is Required, so it is written as 0 although it was never set. Nome and Tom are not
    // required and stay out until set.
    EXPECT_TRUE(vazio.contains(QLatin1String(":Codigo>0</"))) << vazio.toStdString();
    EXPECT_FALSE(vazio.contains(QLatin1String("Nome"))) << vazio.toStdString();
    EXPECT_FALSE(vazio.contains(QLatin1String("Tom")));
    // An unset Tom reads as Azul, the enumerator with value 0, so the getter alone can't tell
    // unset from set to Azul.
    EXPECT_EQ(n.Tom(), Cor::Azul);

    n.SetTom(Cor::Azul); // the first value, now set: written
    n.SetNome(QString()); // a null text on a nillable element: nil
    n.SetFilho(nullptr);  // no object, set: nil
    const QString escrito = xml(n);
    EXPECT_TRUE(escrito.contains(QLatin1String(":Tom>Azul</"))) << escrito.toStdString();
    EXPECT_TRUE(escrito.contains(QLatin1String("Nome xsi:nil=\"true\""))) << escrito.toStdString();
    EXPECT_TRUE(escrito.contains(QLatin1String("Filho xsi:nil=\"true\"")));
    n.SetNome(QStringLiteral(""));
    EXPECT_TRUE(xml(n).contains(QLatin1String("Nome/>")));

    // A required date-time never given is written empty (no invented date) and reads back as
    // still without one; a required nillable text goes nil.
    Reserva r;
    const QString semData = xml(r);
    EXPECT_TRUE(semData.contains(QLatin1String("Saida/>"))) << semData.toStdString();
    auto relida = fromXml(toXml(r), r.descriptor());
    ASSERT_TRUE(relida);
    // An element without a value is held as std::monostate, which keeps a missing date apart from
    // a real one.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(relida->value(relida->indexOf(u"Saida"))));
    r.SetSaida(DateTime::fromText(u"2024-05-01T06:00:00-03:00"));
    const QString reserva = xml(r);
    EXPECT_TRUE(reserva.contains(QLatin1String(":Saida>2024-05-01T06:00:00-03:00</"))) << reserva.toStdString();
    EXPECT_TRUE(reserva.contains(QLatin1String("Obs xsi:nil=\"true\"")));
}

TEST_F(ContractXml, WriteReadWriteIsByteIdenticalAndAbsentStaysUnset)
{
    auto raiz = no("raiz ç");
    raiz->SetCodigo(-7);
    // The trailing zeros matter: the scale has to survive reading, or the second writing would
    // differ from the first.
    raiz->SetValor(Decimal::fromText(u"12.3400"));
    raiz->SetTom(Cor::Verde);
    auto a = no("a");
    a->SetFilho(no("a1"));
    std::vector<std::unique_ptr<No>> filhos;
    filhos.push_back(std::move(a));
    // A null item keeps its place in the list: two items are read back and the second is null.
    filhos.push_back(nullptr);
    raiz->SetFilhos(std::move(filhos));
    const QByteArray primeira = toXml(*raiz);
    auto lido = fromXml(primeira, tipo_No);
    ASSERT_TRUE(lido);
    EXPECT_EQ(toXml(*lido), primeira);
    // The cast has no run-time check; it relies on the reader creating a No for tipo_No, as the
    // factory in that descriptor does.
    auto* n = static_cast<No*>(lido.get());
    EXPECT_EQ(n->Nome(), QStringLiteral("raiz ç"));
    EXPECT_EQ(n->Valor()->text(), QStringLiteral("12.3400"));
    EXPECT_EQ(n->Tom(), Cor::Verde);
    // Elements are addressed by their position in the descriptor's table, where Filho is 1.
    EXPECT_FALSE(n->isSpecified(1)); // Filho absent: unset
    ASSERT_EQ(n->Filhos().size(), 2u);
    EXPECT_EQ(n->Filhos()[1], nullptr);
    EXPECT_EQ(n->Filhos()[0]->Filho()->Nome(), QStringLiteral("a1"));
    EXPECT_EQ(n->Filhos()[0]->holder(), n);
}

TEST_F(ContractXml, UnboundedUnqualifiedListsTypedVariantsAndBytes)
{
    Pedido p;
    p.SetContexto(QStringLiteral("ctx"));
    std::vector<std::unique_ptr<No>> itens;
    for (const char* n : {"k1", "k2", "k3"})
        itens.push_back(no(n));
    p.SetItens(std::move(itens));
    // One value per kind, with a null at the end. 1 << 40 is 1099511627776, too large for 32 bits,
    // so it must come back through the 64-bit path.
    p.SetValores({QVariant(QStringLiteral("São Paulo")), QVariant(qint32(3550308)), QVariant(qint64(1) << 40),
                  QVariant(true), QVariant(2.5), QVariant()});
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    p.SetArquivo(QByteArray("\x00\x01\xff", 3));
    const QByteArray escrito = toXml(p);
    const QString texto = QString::fromUtf8(escrito);
    // Both elements are unqualified, hence the tags without prefix. itens is also unbounded: the
    // three items are written as three itens elements with no list element around them.
    EXPECT_TRUE(texto.contains(QLatin1String("<contexto>ctx</contexto><itens>"))) << texto.toStdString();
    EXPECT_EQ(texto.count(QLatin1String("<itens>")), 3);
    EXPECT_TRUE(texto.contains(QLatin1String("xsi:type=\"xsd:int\">3550308<")));
    EXPECT_TRUE(texto.contains(QLatin1String("Arquivo>AAH/</")));

    auto lido = fromXml(escrito, tipo_Pedido);
    auto* q = static_cast<Pedido*>(lido.get());
    ASSERT_EQ(q->Itens().size(), 3u);
    EXPECT_EQ(q->Itens()[2]->Nome(), QStringLiteral("k3"));
    const QVariantList v = q->Valores();
    ASSERT_EQ(v.size(), 6);
    EXPECT_EQ(v[0].typeId(), QMetaType::QString);
    EXPECT_EQ(v[1].typeId(), QMetaType::Int);
    EXPECT_EQ(v[2].toLongLong(), qint64(1) << 40);
    EXPECT_EQ(v[3].typeId(), QMetaType::Bool);
    EXPECT_EQ(v[4].toDouble(), 2.5);
    EXPECT_TRUE(v[5].isNull());
    EXPECT_EQ(q->Arquivo(), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(toXml(*q), escrito);
}

// Builds a document exactly niveis elements deep. The root No counts as the first level, so both
// loops start at 1: for 3 there are two nested Filho.
QByteArray aninhado(int niveis)
{
    const QString ns = namespaceUri(QStringLiteral("Pamcard"));
    QByteArray x = "<No xmlns=\"" + ns.toUtf8() + "\">";
    for (int i = 1; i < niveis; ++i)
        x += "<Filho>";
    for (int i = 1; i < niveis; ++i)
        x += "</Filho>";
    return x + "</No>";
}

TEST_F(ContractXml, ReaderRefusesDeepNestingBadNamesAndNumbers)
{
    EXPECT_NO_THROW(fromXml(aninhado(kMaxDepth), tipo_No));
    try {
        fromXml(aninhado(kMaxDepth + 1), tipo_No);
        FAIL() << "nesting accepted";
    } catch (const SoapError& e) {
        // The message has to name the limit, so a change of kMaxDepth must be followed here.
        EXPECT_NE(std::string(e.what()).find("64"), std::string::npos) << e.what();
    }
    // Also inside an element the reader does not know.
    QByteArray desconhecido = "<No xmlns=\"" + namespaceUri(QStringLiteral("Pamcard")).toUtf8() + "\">";
    for (int i = 0; i < 100; ++i)
        desconhecido += "<x>";
    for (int i = 0; i < 100; ++i)
        desconhecido += "</x>";
    EXPECT_THROW(fromXml(desconhecido + "</No>", tipo_No), SoapError);

    const QByteArray ns = namespaceUri(QStringLiteral("Pamcard")).toUtf8();
    // Each row pairs a bad fragment with text the message must contain. 2147483648 is one more
    // than the largest 32-bit int. Names of the enumeration are case-sensitive, so azul is refused
    // where Azul would pass. A child element inside the text of Nome counts as malformed, even
    // though the XML itself is well formed.
    struct {
        const char* corpo;
        const char* trecho; // in the message
    } ruins[] = {
        {"<Tom>Vermelho</Tom>", "\"Vermelho\" não pertence à enumeração Cor (elemento Tom)"},
        {"<Tom>azul</Tom>", "\"azul\" não pertence à enumeração Cor"},
        {"<Codigo>12a</Codigo>", "\"12a\" inválido no elemento Codigo (int)"},
        {"<Codigo>2147483648</Codigo>", "elemento Codigo (int)"},
        {"<Valor>1.2.3</Valor>", "elemento Valor (decimal)"},
        {"<Nome>a<b/></Nome>", "malformada"},
        {"<Nome>a</Nom>", "malformada"},
    };
    for (const auto& r : ruins) {
        SCOPED_TRACE(r.corpo);
        try {
            // The fragment sits one level down, inside Filho, so the error has to come up through
            // the nested object.
            fromXml("<No xmlns=\"" + ns + "\"><Filho><Nome>ok</Nome>" + r.corpo + "</Filho></No>", tipo_No);
            ADD_FAILURE() << "accepted";
        } catch (const SoapError& e) {
            EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QString::fromUtf8(r.trecho)), -1) << e.what();
        }
    }
    // Unknown elements are passed over.
    auto n = fromXml("<No xmlns=\"" + ns + "\"><Extra><a/></Extra><Nome>x</Nome></No>", tipo_No);
    EXPECT_EQ(static_cast<No*>(n.get())->Nome(), QStringLiteral("x"));
}

} // namespace
