// The CT-e answers read without a window: mode items, status text, a paralysed service and the
// result line's colour.

#include "edoc/RetornoCTe.h"

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Feeds literal text and codes to the CT-e reading functions and compares what they return, with
// nothing shared between the tests. The mode item links the first two tests: the status text
// yields an item, and an item yields an emission mode. Failures inside the loops name their row by
// streaming its input.
TEST(RetornoCTe, ModeItemsMapToTheirCodes)
{
    // An item outside 0 to 3, such as -1 or 4, gets code 1 and "Normal" rather than an error.
    const std::tuple<int, int, const char*> casos[] = {
        {0, 1, "Normal"}, {1, 5, "FS-DA"}, {2, 7, "SVC-RS"}, {3, 8, "SVC-SP"}, {-1, 1, "Normal"}, {4, 1, "Normal"}};
    for (const auto& [item, codigo, descricao] : casos) {
        const edoc::TFormaEmissao f = edoc::getFormaEmissaoCTe(item);
        EXPECT_EQ(f.codigo, codigo) << item;
        EXPECT_EQ(f.descricao, descricao) << item;
    }
}

TEST(RetornoCTe, StatusTextFillsTheLabelsAndChoosesTheModeItem)
{
    // Only the mode word varies. The closing bar and the [1] mark are in the text but not in the
    // values expected below.
    const auto status = [](const QString& modo) {
        return QStringLiteral("[Geral]\r\nAMBIENTE=2 - Homologação|\r\nMODOATUAL=") + modo
               + QStringLiteral("|\r\nSCAN=[1] INATIVO|\r\nNORMAL=[1] ATIVO|\r\n[Estatística]\r\nEnviadas=0\r\n");
    };
    const edoc::StatusCTe s = edoc::lerStatusCTe(status("SVCSP"));
    EXPECT_EQ(s.item, 3);
    EXPECT_EQ(s.ambiente, "2 - Homologação");
    EXPECT_EQ(s.scan, "INATIVO");
    EXPECT_EQ(s.sefaz, "ATIVO");
    // An unknown word gives -1, not item 0, although getFormaEmissaoCTe(-1) would still answer
    // Normal.
    const std::pair<const char*, int> casos[] = {{"Normal", 0}, {"FSDA", 1}, {"SVCRS", 2}, {"SVCSP", 3}, {"XPTO", -1}};
    for (const auto& [modo, item] : casos)
        EXPECT_EQ(edoc::lerStatusCTe(status(modo)).item, item) << modo;
}

TEST(RetornoCTe, AParalysedServiceIsToldByItsCode)
{
    EXPECT_EQ(edoc::paralisacaoSefaz("108|Servico Paralisado Momentaneamente"),
              "SEFAZ: Serviço paralizado Momentaneamente");
    EXPECT_EQ(edoc::paralisacaoSefaz("109|SERVICO PARALISADO SEM PREVISAO"), "SEFAZ: Serviço paralizado sem Previsão");
    // Code 108 is not enough by itself: without the paralysed wording the result is empty, as it
    // is for an answer with no code.
    EXPECT_TRUE(edoc::paralisacaoSefaz("108|Lote recebido").isEmpty());
    EXPECT_TRUE(edoc::paralisacaoSefaz("OK").isEmpty());
}

TEST(RetornoCTe, ResultLinesByTheirSituation)
{
    const QColor verde(0, 128, 0), vermelho(Qt::red), preto(Qt::black);
    // Situation P depends on the mode: FS-DA gives the green line without the code, Normal the red
    // one with 101.
    struct Caso {
        const char* situacao;
        const char* forma;
        const char* linha;
        QColor cor;
    } casos[] = {
        {"C", "", "CTe: 123 : Resultado: Cancelado", verde},
        {"P", "FS-DA", "CTe: 123 : Resultado: Cancelado", verde},
        {"P", "Normal", "CTe: 123 : Resultado: 101  Cancelado", vermelho},
        {"G", "", "CTe: 123 : Resultado: 101  Cancelado", vermelho},
        {"A", "", "CTe: 123 : Resultado: 101  Cancelado", verde},
        {"ENVIADA", "", "CTe: 123 : Resultado: 101  Cancelado", preto},
    };
    for (const Caso& c : casos) {
        edoc::TRetornoManager r;
        r.numero_documento = "123";
        r.codigoRetorno = " 101 ";
        r.descricaoRetorno = "Cancelado";
        r.situacao = c.situacao;
        r.descricaoFormaEmissao = c.forma;
        const edoc::LinhaResultado l = edoc::resultadoCTe(r);
        EXPECT_EQ(l.texto, c.linha) << c.situacao;
        EXPECT_EQ(l.cor, c.cor) << c.situacao;
    }
}

} // namespace
