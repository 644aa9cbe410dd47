/*
 * Tests the slip data model: bank codes, the registry that turns a code into a bank module, new
 * slips, copying, and the list that owns slips. Calls on a slip or a bank go through the registry
 * by code, so the tests reach each error message by choosing a code with no module or by
 * registering a stub that offers less. The registry is shared by the whole process, so a test that
 * changes it must restore it before it ends.
 */
#include "SlipFixture.h"

#include "bank_slips/SlipErrors.h"
#include "bank_slips/gbBancoModulo.h"
#include "bank_slips/gbCobranca.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <array>

using namespace trelm;
using trelm::bank_slips::SlipError;

namespace {

// A slip class derived from TgbTitulo, for FindInstanceOf.
class TituloDerivado : public TgbTitulo {
    Q_OBJECT
};

// Modules that offer fewer operations than a bank module does.
class ModuloSoNome : public TgbBancoModulo {
public:
    // The operations not offered here still have bodies that return nothing useful, so callers
    // have to ask Oferece before calling them.
    bool Oferece(QStringView operacao) const override { return operacao == opGetNomeBanco; }
    QString GetNomeBanco() const override { return QStringLiteral("Só nome"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo&) const override { return {}; }
    QString GetCampoLivreCodigoBarra(const TgbTitulo&) const override { return {}; }
    void FormatarBoleto(const TgbTitulo&, QString&, QString&, QString&, QString&, QString&) const override {}
};
// It inherits a working GetNomeBanco but offers no operation, so an error about the name can only
// come from the check on Oferece.
class ModuloVazio : public ModuloSoNome {
public:
    bool Oferece(QStringView) const override { return false; }
};

std::unique_ptr<TgbBancoModulo> criarSoNome() { return std::make_unique<ModuloSoNome>(); }
std::unique_ptr<TgbBancoModulo> criarVazio() { return std::make_unique<ModuloVazio>(); }

// Runs the action and returns the text of its SlipError. When nothing is thrown it returns a
// marker that matches no expected message; an exception of another type passes through and fails
// the test.
QString mensagemDe(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const SlipError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

TEST(SlipModel, BankCodeIsNormalisedToThreeDigits)
{
    // Blanks are trimmed, short codes are padded with zeros, and longer ones keep the last three
    // digits, so 1237 becomes 237. A code of zeros only counts as no bank and becomes empty.
    const std::pair<const char*, const char*> casos[] = {
        {"1", "001"}, {"001", "001"}, {"0001", "001"}, {" 1 ", "001"}, {"237", "237"},
        {"", ""}, {"0", ""}, {"000", ""}, {"1237", "237"}};
    for (const auto& [entrada, esperado] : casos) {
        TgbBanco banco;
        // A code is set first so that the empty results prove the old value was overwritten, not
        // merely left unset.
        banco.setCodigo(QStringLiteral("104"));
        banco.setCodigo(QString::fromLatin1(entrada));
        EXPECT_EQ(banco.Codigo(), QString::fromLatin1(esperado)) << entrada;
    }
    TgbBanco copia;
    TgbBanco origem;
    origem.setCodigo(QStringLiteral("33"));
    copia.Assign(origem);
    EXPECT_EQ(copia.Codigo(), QStringLiteral("033"));
}

TEST(SlipModel, RegistryHoldsEveryBankInItsOrderWithItsOperations)
{
    // The order is compared as well, so a newly registered bank must be added here at its own
    // place.
    const QStringList esperados = {
        "707", "237", "001", "004", "275", "356", "033", "341", "453", "422", "399", "479", "409", "347",
        "653", "745", "748", "756", "104", "246", "212", "643", "224", "021", "604", "329", "457", "094"};
    QStringList nomes;
    for (const QString& codigo : esperados)
        nomes << QStringLiteral("TgbBanco") + codigo;
    EXPECT_EQ(TgbRegistroBancos::Registrados(), nomes);

    for (const QString& codigo : esperados) {
        const auto modulo = TgbRegistroBancos::Criar(TgbRegistroBancos::NomeClasse(codigo));
        ASSERT_TRUE(modulo) << qPrintable(codigo);
        for (const char16_t* op : {TgbBancoModulo::opGetNomeBanco, TgbBancoModulo::opCalcularDigitoNossoNumero,
                                   TgbBancoModulo::opGetCampoLivreCodigoBarra, TgbBancoModulo::opFormatarBoleto})
            EXPECT_TRUE(modulo->Oferece(QStringView(op))) << qPrintable(codigo);
        // Only the module of bank 399 offers the Julian date operation; the four operations above
        // are required of every bank in the list.
        EXPECT_EQ(modulo->Oferece(TgbBancoModulo::opDataJuliano), codigo == u"399") << qPrintable(codigo);
    }
    // NomeClasse normalises the code before adding it to the prefix, and Criar answers a name it
    // does not know with null instead of an exception.
    EXPECT_EQ(TgbRegistroBancos::NomeClasse(u" 1"), QStringLiteral("TgbBanco001"));
    EXPECT_FALSE(TgbRegistroBancos::Criar(u"TgbBanco229"));
}

TEST(SlipModel, BankWithoutModuleNamesItsCode)
{
    TgbTitulo titulo;
    titulo.Cedente.ContaBancaria.Banco.setCodigo(u"999");
    titulo.NossoNumero = QStringLiteral("1");
    // A marker value, to show below that a barcode that fails leaves the key from an earlier one
    // untouched.
    titulo.ChaveASBACE = QStringLiteral("anterior");
    EXPECT_EQ(mensagemDe([&] { titulo.Cedente.ContaBancaria.Banco.Nome(); }),
              QStringLiteral("O banco 999 não está disponível"));
    EXPECT_EQ(mensagemDe([&] { titulo.DigitoNossoNumero(); }),
              QStringLiteral("Os boletos para o banco 999 não estão disponíveis"));
    EXPECT_EQ(mensagemDe([&] { titulo.CodigoBarra(); }),
              QStringLiteral("Os boletos para o banco 999 não estão disponíveis"));
    EXPECT_EQ(titulo.ChaveASBACE, QStringLiteral("anterior")); // a failed barcode changes nothing

    // An empty code is still shown as 000 in the message.
    titulo.Cedente.ContaBancaria.Banco.setCodigo(u"");
    EXPECT_EQ(mensagemDe([&] { titulo.CodigoBarra(); }),
              QStringLiteral("Os boletos para o banco 000 não estão disponíveis"));
    // A correspondent code such as 229 has no module of its own.
    titulo.Cedente.ContaBancaria.Banco.setCodigo(u"229");
    EXPECT_EQ(mensagemDe([&] { titulo.DigitoNossoNumero(); }),
              QStringLiteral("Os boletos para o banco 229 não estão disponíveis"));
}

TEST(SlipModel, ModuleWithoutTheOperation)
{
    // Substituir returns the factory it replaced, here none, since these codes have no module.
    // Passing it back at the end unregisters the stub, and the checks in between use EXPECT so
    // that a failed one does not skip that step.
    const auto anterior998 = TgbRegistroBancos::Substituir(QStringLiteral("TgbBanco998"), &criarSoNome);
    const auto anterior997 = TgbRegistroBancos::Substituir(QStringLiteral("TgbBanco997"), &criarVazio);
    TgbTitulo titulo;
    titulo.Cedente.ContaBancaria.Banco.setCodigo(u"998");
    EXPECT_EQ(titulo.Cedente.ContaBancaria.Banco.Nome(), QStringLiteral("Só nome"));
    // The module exists but lacks the operation, so the message names the missing calculation
    // instead of saying that slips of this bank are unavailable.
    EXPECT_EQ(mensagemDe([&] { titulo.DigitoNossoNumero(); }),
              QStringLiteral("O cálculo do dígito do nosso número para o banco 998 não está disponível"));
    EXPECT_EQ(mensagemDe([&] { titulo.CodigoBarra(); }),
              QStringLiteral("A geração de código de barras para títulos do banco 998 não está disponível"));
    titulo.Cedente.ContaBancaria.Banco.setCodigo(u"997");
    EXPECT_EQ(mensagemDe([&] { titulo.Cedente.ContaBancaria.Banco.Nome(); }),
              QStringLiteral("O nome do banco 997 não está disponível"));
    TgbRegistroBancos::Substituir(QStringLiteral("TgbBanco998"), anterior998);
    TgbRegistroBancos::Substituir(QStringLiteral("TgbBanco997"), anterior997);
    EXPECT_FALSE(TgbRegistroBancos::Criar(u"TgbBanco998"));
}

TEST(SlipModel, NewSlipDefaults)
{
    // An invalid due date and a zero amount mean not filled in yet.
    TgbTitulo t;
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis, 0);
    EXPECT_FALSE(t.DataVencimento.isValid());
    EXPECT_EQ(t.ValorDocumento, Moeda());
    EXPECT_TRUE(t.Instrucoes.isEmpty());
}

// The state and the postal code keep at most 2 and 8 characters whatever writes them, so a
// longer text cannot push a bank file's later fields out of place.
TEST(SlipModel, StateAndPostalCodeAreBounded)
{
    const struct {
        const char* estado;
        const char* cep;
        const char* estadoGuardado;
        const char* cepGuardado;
    } casos[] = {
        {"MS", "79002000", "MS", "79002000"},
        {"MS - MATO GROSSO DO SUL", "79002000 CAIXA POSTAL 12", "MS", "79002000"},
        {"G", "7890", "G", "7890"},
        {"", "", "", ""},
    };
    for (const auto& c : casos) {
        TgbEndereco e;
        // Assignment itself does the cutting, so MS - MATO GROSSO DO SUL is stored as MS. Shorter
        // text such as G is kept as it is, without padding.
        e.Estado = QString::fromUtf8(c.estado);
        e.CEP = QString::fromUtf8(c.cep);
        EXPECT_EQ(e.Estado.texto(), c.estadoGuardado) << c.estado;
        EXPECT_EQ(e.CEP.texto(), c.cepGuardado) << c.cep;
        TgbEndereco copia;
        copia.Assign(e);
        EXPECT_EQ(copia, e);
        // Both bounded fields must also join into a larger text like ordinary strings, as in CEP
        // 79002000/MS.
        EXPECT_EQ(QStringLiteral("CEP ") + copia.CEP + u'/' + copia.Estado, QStringLiteral("CEP %1/%2").arg(c.cepGuardado, c.estadoGuardado));
    }
}

// googletest allows one fixture class per suite, so the tests that need the filled slip get a
// suite apart from the plain SlipModel tests.
class SlipCopy : public test::SlipFixture {};

TEST_F(SlipCopy, AssignCopiesEveryValueButTheLastBank021Key)
{
    TgbTitulo origem;
    preencher(origem, QStringLiteral("653"));
    // These fields are not set by preencher; without them an Assign that forgot one would go
    // unnoticed, as both sides would be empty.
    origem.OcorrenciaOriginal = QStringLiteral("02");
    origem.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320");
    origem.Cedente.ContaBancaria.BoletoResponsabilidade = QStringLiteral("S");
    origem.Cedente.IdentificacaoEmpresa = QStringLiteral("ID");
    origem.Sacado.Endereco.Cidade = QStringLiteral("Goiânia");
    origem.Instrucoes = QStringList{QStringLiteral("linha 1"), QStringLiteral("linha 2")};
    origem.ChaveASBACE = QStringLiteral("da origem");

    TgbTitulo copia;
    copia.ChaveASBACE = QStringLiteral("da copia");
    copia.Assign(origem);
    EXPECT_EQ(copia.ChaveASBACE, QStringLiteral("da copia"));
    // Assign leaves this key alone on purpose, so it is made equal by hand before the data parts
    // are compared as a whole.
    copia.ChaveASBACE = origem.ChaveASBACE;
    EXPECT_TRUE(static_cast<const TgbTituloDados&>(copia) == static_cast<const TgbTituloDados&>(origem));
    EXPECT_EQ(copia.DataJuliana, origem.DataJuliana);
    EXPECT_EQ(copia.Cedente.CodigoEmpresaBanco, QStringLiteral("13579"));
    EXPECT_EQ(copia.Cedente.ContaBancaria.BancoCorrespondente, QStringLiteral("320"));
    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("653"));
    EXPECT_EQ(copia.Sacado.Endereco.Cidade, QStringLiteral("Goiânia"));
    EXPECT_EQ(copia.Instrucoes, origem.Instrucoes);
    // The copy is a slip of its own: the same barcode, and changing it leaves the original.
    EXPECT_EQ(copia.CodigoBarra().Codigo, origem.CodigoBarra().Codigo);
    copia.Instrucoes.clear();
    EXPECT_EQ(origem.Instrucoes.size(), 2);
}

TEST_F(SlipCopy, ListKeepsCopiesAndOwnsItsSlips)
{
    TgbTituloList lista;
    TgbTitulo meu;
    preencher(meu, QStringLiteral("341"));
    EXPECT_EQ(lista.Add(meu), 0);
    // Add stored a copy, so changing the original afterwards must not reach the slip in the list.
    meu.NossoNumero = QStringLiteral("999");
    EXPECT_EQ(lista[0]->NossoNumero, QStringLiteral("12345"));
    EXPECT_NE(lista[0], &meu);

    auto* inserido = new TituloDerivado;
    QPointer<TgbTitulo> vigia(inserido);
    // Unlike Add, Insert takes the pointer itself and the list becomes its owner, so the slip must
    // come from new and must not be deleted by the caller.
    lista.Insert(0, inserido);
    EXPECT_EQ(lista.IndexOf(inserido), 0);
    EXPECT_EQ(lista.IndexOf(&meu), -1);
    // The list now holds the derived slip at 0 and a plain one at 1. With true only the exact
    // class matches, so the search for TgbTitulo skips to 1; with false a derived class counts too
    // and it finds 0. The last argument is where the search starts, and starting at Count finds
    // nothing.
    EXPECT_EQ(lista.FindInstanceOf(TituloDerivado::staticMetaObject, true, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf(TituloDerivado::staticMetaObject, true, 1), -1);
    EXPECT_EQ(lista.FindInstanceOf(TgbTitulo::staticMetaObject, true, 0), 1);
    EXPECT_EQ(lista.FindInstanceOf(TgbTitulo::staticMetaObject, false, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf(TgbTitulo::staticMetaObject, false, lista.Count()), -1);

    // Remove returns the position the slip had and destroys it, so inserido must not be used after
    // this. The QPointer turns null by itself when that happens.
    EXPECT_EQ(lista.Remove(inserido), 0);
    EXPECT_TRUE(vigia.isNull()); // removing frees it
    EXPECT_EQ(lista.Remove(&meu), -1);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(mensagemDe([&] { lista.GetItem(1); }), QStringLiteral("Índice da lista fora dos limites (1)"));

    auto* substituto = new TgbTitulo;
    QPointer<TgbTitulo> antigo(lista[0]);
    // SetItem also takes ownership, and it frees the slip it replaces.
    lista.SetItem(0, substituto);
    EXPECT_TRUE(antigo.isNull());
    EXPECT_EQ(lista[0], substituto);
}

TEST(SlipModel, ModuloHsbcAddsDecimalCommaNumbers)
{
    TgbTitulo t;
    // The numbers are texts with a decimal comma, and the sum drops needless zeros: 1,5 + 2,25 + 3
    // gives 6,75, and a sum of nothing gives plain 0.
    EXPECT_EQ(t.ModuloHsbc(u"1,5", u"2,25", u"3"), QStringLiteral("6,75"));
    EXPECT_EQ(t.ModuloHsbc(u"0,1", u"0,2", u"-0,3"), QStringLiteral("0"));
    EXPECT_THROW(t.ModuloHsbc(u"1,5", u"x", u"3"), bank_slips::ConversionError);
    // The largest values add up without wrapping around; beyond the range they are refused.
    EXPECT_EQ(t.ModuloHsbc(u"400000000000000", u"400000000000000", u"-0,0001"), QStringLiteral("799999999999999,9999"));
    // Counted in ten-thousandths, 900000000000000 is 9e18, just under the signed 64-bit limit of
    // about 9.22e18, but two of them make 1.8e19. The second row does the same below zero, with
    // the overflow coming only at the third number.
    for (const auto& [a, b, c] : {std::array<const char16_t*, 3>{u"900000000000000", u"900000000000000", u"0"},
                                  std::array<const char16_t*, 3>{u"-900000000000000", u"0", u"-900000000000000"}}) {
        // Written out instead of using EXPECT_THROW so that a failure shows the wrapped sum and
        // the message text can be compared.
        try {
            const QString soma = t.ModuloHsbc(a, b, c);
            ADD_FAILURE() << "wrapped to " << soma.toStdString();
        } catch (const bank_slips::SlipError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O valor ultrapassa o limite dos valores de um boleto."));
        }
    }
}

} // namespace

#include "SlipModelTest.moc"
