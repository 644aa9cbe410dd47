// The postal-code service's login value, session identification and the keeping of the town and
// postal-code tables in step with an answer.

#include "edoc/ConsultaCep.h"
#include "platform/Settings.h"
#include "tests/invoicing/InvoicingFixture.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

class ConsultaCepTest : public InvoicingTest {
protected:
    int conta(const QString& sql, const db::Params& p = {})
    {
        return sessao().execute(sql, p).value(0, 0).toInt();
    }
    QString banco() { return sessao().execute("SELECT UPPER(CURRENT_DATABASE()) FROM DUAL").value(0, 0).toString(); }
};

TEST_F(ConsultaCepTest, LoginIsTheMd5OfTheConfiguredPiecesAroundTheCompanysIdentification)
{
    EXPECT_EQ(edoc::gerarHashMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(edoc::identificacaoBancoEmpresa(), banco() + "11222333000181");

    auto& ajustes = platform::Settings::instance();
    EXPECT_THROW(edoc::LoginServicoCep(), std::runtime_error);
    ajustes.setOverride("TRELM_CEP_LOGIN_INICIO", "ini");
    ajustes.setOverride("TRELM_CEP_PRODUTO", "T");
    ajustes.setOverride("TRELM_CEP_LOGIN_FIM", "fim");
    const QString texto = "ini" + banco() + "11222333000181" + "T" + "fim";
    EXPECT_EQ(edoc::LoginServicoCep(),
              QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Md5).toHex()).toUpper());
    ajustes.clearOverrides();

    const QString info = edoc::InformacoesSessao();
    EXPECT_TRUE(info.startsWith("SR:")) << info.toStdString();
    EXPECT_TRUE(info.contains(" DB:" + banco().toLower() + " U:")) << info.toStdString();

    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 999));
    EXPECT_EQ(edoc::identificacaoBancoEmpresa(), "");
}

TEST_F(ConsultaCepTest, AMissingTownIsCreatedThenTheCodeAnExistingCodeIsNeverChanged)
{
    // "Campo Grande" differs in case from the stored town: it is another town.
    const int antes = conta("SELECT COUNT(*) FROM TRELM_FIN.CIDADE");
    edoc::TDadosCEP d{0, "5002704", "79002-111", "RUA NOVA", "MS", "Campo Grande", "CENTRO"};
    edoc::SincronizaCidadeCep(d);
    EXPECT_GE(d.IDCidade, 100000);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TRELM_FIN.CIDADE WHERE ID_CIDADE = :I AND CODIGO = :I AND UF = 'MS'"
                    " AND DESCRICAO = 'Campo Grande' AND CODIGO_MUNICIPIO_IBGE = '5002704'",
                    db::Params().set("I", d.IDCidade)),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TRELM_FIN.CEP WHERE CEP = '79002-111' AND LOGRADOURO = 'RUA NOVA'"
                    " AND BAIRRO = 'CENTRO' AND CODIGO_CIDADE = :I",
                    db::Params().set("I", d.IDCidade)),
              1);

    // The stored town by its exact name; the code already there is left as it is.
    edoc::TDadosCEP e{0, "5002704", "79002-111", "OUTRA RUA", "MS", "CAMPO GRANDE", "OUTRO"};
    edoc::SincronizaCidadeCep(e);
    EXPECT_EQ(e.IDCidade, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TRELM_FIN.CEP WHERE CEP = '79002-111' AND LOGRADOURO = 'RUA NOVA'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TRELM_FIN.CIDADE"), antes + 1);
}

} // namespace
} // namespace trelm::test
