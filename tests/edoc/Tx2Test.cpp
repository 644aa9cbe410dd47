// The TX2 writer over real query rows, the technical responsible's hash and the series rule of an
// individual issuer.

#include "edoc/Tx2.h"
#include "tests/framework_trelm/Database1Fixture.h"

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::edoc;

namespace {

class Tx2Escritor : public test::Database1Test {};

struct CasoEscritor {
    const char* nome;
    const char* sql;
    // The complete list in its order: whole lists are compared, so a surplus line fails the test
    // just as a missing one does.
    QStringList esperado;
};

TEST_F(Tx2Escritor, RowsBecomeKeyLines)
{
    // A Null column writes no line at all, while a single blank counts as a value and writes its
    // key with nothing after the equals sign. A line break and the blanks around it shrink to one
    // blank. The id_nota column stays out whether its alias is quoted or not.
    const CasoEscritor casos[] = {
        {"only the join key", "SELECT 1 id_nota FROM DUAL", {}},
        {"a row of Nulls", "SELECT NULL cUF_B02, TO_NUMBER(NULL) nNF_B08, 7 id_nota FROM DUAL", {}},
        {"a blank gives the key alone", "SELECT ' ' CNPJ_E02, 7 id_nota FROM DUAL", {"CNPJ_E02="}},
        {"two lines with blanks around",
         "SELECT '  primeira linha  ' || CHR(13) || CHR(10) || '   segunda  ' infCpl_Z03, 7 id_nota FROM DUAL",
         {"INFCPL_Z03=primeira linha segunda"}},
        {"column order, Nulls skipped, the key never written",
         "SELECT '55' mod_B06, NULL indPag_B05, '1.50' vProd_W07, 123 \"id_nota\" FROM DUAL",
         {"MOD_B06=55", "VPROD_W07=1.50"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const db::Result r = sessao().execute(QString::fromUtf8(caso.sql));
        QStringList tx2;
        adicionarCamposTX2(tx2, r);
        EXPECT_EQ(tx2, caso.esperado);
    }
}

TEST_F(Tx2Escritor, EveryRowIsOneGroup)
{
    // UNION ALL promises no row order, so ORDER BY 1 is what puts group A before group B.
    const db::Result r = sessao().execute(
        "SELECT 'A' refNFe_BA02, 1 id_nota FROM DUAL UNION ALL SELECT 'B' refNFe_BA02, 1 id_nota FROM DUAL ORDER BY 1");
    QStringList tx2;
    adicionarPartesTX2(tx2, r, QStringLiteral("Nref"));
    EXPECT_EQ(tx2, QStringList({"INCLUIRPARTE=Nref", "REFNFE_BA02=A", "SALVARPARTE=Nref", "INCLUIRPARTE=Nref",
                                "REFNFE_BA02=B", "SALVARPARTE=Nref"}));
}

// SHA-1 gives 20 bytes, which Base64 turns into 28 characters ending in one equals sign; encoding
// the digest's hexadecimal text instead would give 56.
TEST(Tx2Hash, CsrtFollowedByTheAccessKey)
{
    // Base64(SHA-1("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO" + key)), worked out by hand with an
    // independent SHA-1 and Base64.
    EXPECT_EQ(hashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                       QStringLiteral("41180678393592000146558900000006041028190697")),
              QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw="));
}

TEST(Tx2Serie, IndividualIssuerOnly920To969)
{
    // The cases sit on both edges of the range: 919 and 970 are refused, 920 and 969 pass. Series
    // 1 appears twice to show that the rule binds only when pessoaFisica is true.
    struct Caso {
        int serie;
        bool pessoaFisica;
        bool recusa;
    } casos[] = {{1, false, false}, {1, true, true}, {919, true, true}, {920, true, false},
                 {969, true, false}, {970, true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.serie);
        if (!c.recusa) {
            EXPECT_NO_THROW(validarSeriePessoaFisica(c.serie, c.pessoaFisica));
            continue;
        }
        // EXPECT_THROW would check the type alone; the catch also compares the message, which must
        // carry the refused series number.
        try {
            validarSeriePessoaFisica(c.serie, c.pessoaFisica);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Atenção! Série %1 não permitida para emitente Pessoa Física. Para este tipo de "
                                     "emitente utilize série entre 920 e 969")
                          .arg(c.serie));
        }
    }
}

} // namespace
