// The program tag each statement of the settlement windows carries, read by the server log and
// the database's statement statistics: one tag, and the one of the program that runs it.

#include "invoicing/AcertoRealSQL.h"
#include "invoicing/AcertoSQL.h"
#include "invoicing/DevolucaoSQL.h"
#include "invoicing/GeracaoNotaAcerto.h"
#include "invoicing/ItemAcertoSQL.h"
#include "payables/NumeracaoNota.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Checks a table of SQL texts, each built by the function that production code calls, against the
// program tag it must contain. One test gathers the entries, extracts every tag-like comment from
// each text with a regular expression and compares the resulting list with the expected one.
// Nothing is executed against a database; only the texts matter.
struct Etiquetada {
    const char* nome;
    QString texto;
    const char* etiqueta;
};

TEST(EtiquetasAcerto, CadaComandoLevaAEtiquetaDoSeuPrograma)
{
    // The expected tags differ in spacing as well as number, and an empty tag marks a statement
    // that must carry none.
    std::vector<Etiquetada> casos = {
        {"real: advance link", acerto_real_sql::InsereAdiantamento(), "/*PRG# 3323*/"},
        {"real: work rows emptied", acerto_real_sql::LimpaTempAdiantamento(), "/*PRG# 3323*/"},
        {"real: payment line", acerto_real_sql::InsereFormaPagamento(), "/*PRG# 3323*/"},
        {"real: payment lines counted", acerto_real_sql::ContaFormasPagamento(), "/*PRG# 3323*/"},
        {"real: payment lines recomputed", acerto_real_sql::RecalculaFormasPagamento(), "/*PRG# 3323*/"},
        {"real: release", acerto_real_sql::LiberaAcertoReal(), "/*PRG# 3323*/"},
        {"return invoices: outgoing deleted", acerto_sql::ExcluiNotaDevolucaoSaida(), "/*PRG# 3321*/"},
        {"return invoices: incoming deleted", acerto_sql::ExcluiNotaDevolucaoEntrada(), "/*PRG# 3321*/"},
        {"return invoices: outgoing detached", acerto_sql::DesligaNotaDevolucaoSaida(), "/*PRG# 3321*/"},
        {"return invoices: incoming detached", acerto_sql::DesligaNotaDevolucaoEntrada(), "/*PRG# 3321*/"},
        {"returns grid: returned value cleared", devolucao_sql::AbatimentoFormasPagamentoGrade(), "/*PRG# 3331*/"},
        {"return invoice: returned value", devolucao_sql::AbatimentoFormasPagamento(), "/*PRG# 3321*/"},
        {"return invoices: sales parameters", devolucao_sql::ParametrosVenda(), "/*PRG# 3321*/"},
        {"return numbering: sales parameters", devolucao_sql::ParametrosVendaNumeracao(), "/*PRG #3321*/"},
        {"detail: rancher search", item_acerto_sql::PesquisaPecuarista(), "/*PRG# 3331*/"},
        {"detail: property search", item_acerto_sql::PesquisaPropriedade(), "/*PRG# 3331*/"},
        {"return numbering: highest plus one",
         payables::TextoProximoNumeroSeriePropria({.etiqueta = QString::fromLatin1(devolucao_sql::kEtiquetaNumeracao)}), "/*PRG #3321*/"},
        {"return numbering: lock", payables::TextoBloqueiaNumeracao(QString::fromLatin1(devolucao_sql::kEtiquetaNumeracao)), "/*PRG #3321*/"},
        {"settlement numbering: lock", payables::TextoBloqueiaNumeracao(QString::fromLatin1(kEtiquetaNumeracaoAcerto)), "/*PRG# 3321*/"},
        {"payables numbering: no tag of the settlement", payables::TextoBloqueiaNumeracao(), ""},
    };
    // The deletion consists of several statements, and each becomes a case of its own so that none
    // can lack the tag.
    for (const QString& s : acerto_real_sql::ExcluiAcertoReal())
        casos.push_back({"real: deletion", s, "/*PRG# 3323*/"});
    // Deliberately looser than the tags expected, so a tag with other spacing or another number is
    // still found and reported as a mismatch.
    const QRegularExpression qualquer(QStringLiteral("/\\*\\s*PRG\\s*#\\s*\\d+\\s*\\*/"));
    for (const Etiquetada& c : casos) {
        QStringList achadas;
        for (auto it = qualquer.globalMatch(c.texto); it.hasNext();)
            achadas << it.next().captured(0);
        EXPECT_EQ(achadas, c.etiqueta[0] ? QStringList{QString::fromUtf8(c.etiqueta)} : QStringList()) << c.nome;
    }
}

} // namespace
