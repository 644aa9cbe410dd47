// The NF-e text file of each kind over the demo's notes of its cases (database/demo/790), read
// against copies written by hand from the record layout: record by record and field by field, a
// wrong value is reported with the name its record gives the field. And the TX2 of the demo's
// export note without a foreign-trade row, which leaves through its port of shipment.

#include "tests/support/TestSettings.h"
#include "edoc/GeradorTx2NFe.h"
#include "edoc/U_NFe.h"
#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace trelm;

namespace {

// The fields of each record, in the order the emitter reads them.
const std::map<QString, QStringList>& layout()
{
    static const std::map<QString, QStringList> registros = {
        {"NOTA FISCAL", {"quantidade"}},
        {"A", {"versao", "id"}},
        {"B", {"cUF", "cNF", "natOp", "indPag", "mod", "serie", "nNF", "dEmi", "dSaiEnt", "tpNF", "cMunFG", "tpImp",
               "tpEmis", "cDV", "tpAmb", "finNFe", "procEmi", "verProc"}},
        {"B13", {"refNFe"}},
        {"B14", {"cUF", "AAMM", "CNPJ", "mod", "serie", "nNF"}},
        {"C", {"xNome", "xFant", "IE", "IEST", "IM", "CNAE"}},
        {"C02", {"CNPJ"}},
        {"C05", {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone"}},
        {"E", {"xNomedest", "IEdest", "ISUF"}},
        {"E02", {"CNPJdest"}},
        {"E03", {"CNPJdest"}},
        {"E05", {"xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest", "xMundest", "UFdest", "CEPdest",
                 "cPaisdest", "xPaisdest", "fonedest"}},
        {"G", {"CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr", "xMunentr", "UFentr"}},
        {"H", {"nItem", "infAdProd"}},
        {"I", {"cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom", "vUnCom", "vProd",
               "cEANtrib", "uTrib", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc"}},
        {"M", {}},
        {"N", {}},
        {"O", {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq"}},
        {"O07", {"CST_IPI", "vIPI"}},
        {"O08", {"CST_IPI"}},
        {"O10", {"vBCIPI", "pIPI"}},
        {"Q", {}},
        {"Q07", {"vBC_PIS", "pPIS"}},
        {"R", {"vPIS"}},
        {"R02", {"vBC_PIS", "pPIS"}},
        {"S", {}},
        {"S07", {"vBC_COFINS", "pCOFINS"}},
        {"W", {}},
        {"W02", {"vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS",
                 "vCOFINS", "vOutro", "vNF"}},
        {"X", {"modFrete"}},
        {"X03", {"xNome_TRANS", "IE_TRANS", "xEnder_TRANS", "UF_TRANS", "xMun_TRANS"}},
        {"X04", {"CNPJ_TRANS"}},
        {"X05", {"CPF_TRANS"}},
        {"X18", {"placa", "UF_placa", "RNTC"}},
        {"X26", {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"}},
        {"X33", {"nLacre"}},
        {"Y", {}},
        {"Y02", {"NFAT", "VOrig", "VDesc", "VLiq"}},
        {"Y07", {"NDup", "DVenc", "VDup"}},
        {"Z", {"infAdFisco", "infCpl"}},
    };
    return registros;
}

// The ICMS record's fields follow its situation (the second field); PIS and COFINS follow theirs
// (the first).
QStringList camposICMS(const QString& cst)
{
    const QStringList base{"orig", "CST", "modBC", "vBC", "pICMS", "vICMS"};
    const QStringList st{"modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
    const QStringList reduzida{"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"};
    if (cst == "00")
        return base;
    if (cst == "10")
        return base + st;
    if (cst == "20" || cst == "51")
        return reduzida;
    if (cst == "30")
        return QStringList{"orig", "CST"} + st;
    if (cst == "60")
        return {"orig", "CST", "vBCST", "vICMSST"};
    if (cst == "70" || cst == "90")
        return reduzida + st;
    return {"orig", "CST"};
}

QStringList camposContribuicao(const QString& tag, const QString& cst)
{
    const bool pis = tag.startsWith('Q');
    const QString s = pis ? "_PIS" : "_COFINS";
    const QString cstCampo = pis ? "CST_PIS" : "CST_CONFINS";
    const QString aliq = pis ? "pPIS" : "pCOFINS";
    const QString valor = pis ? "vPIS" : "vCOFINS";
    switch (cst.toInt()) {
    case 1:
    case 2:
        return {cstCampo, "vBC" + s, aliq, valor};
    case 3:
        return {cstCampo, pis ? "qBCProd" : "qBCProd_COFINS", pis ? "vAliqProd" : "vAliqProd_COFINS", valor};
    case 99:
        return {cstCampo, valor};
    default:
        return {cstCampo};
    }
}

// The names of a record's fields, or nothing for a tag the layout does not have.
std::optional<QStringList> camposDo(const QString& tag, const QStringList& valores)
{
    static const QRegularExpression icms(QStringLiteral("^N(0[2-9]|10)$"));
    static const QRegularExpression contribuicao(QStringLiteral("^[QS]0[2-5]$"));
    if (icms.match(tag).hasMatch())
        return camposICMS(valores.value(1));
    if (contribuicao.match(tag).hasMatch())
        return camposContribuicao(tag, valores.value(0));
    const auto it = layout().find(tag);
    if (it == layout().end())
        return std::nullopt;
    return it->second;
}

struct Registro {
    QString tag;
    QStringList valores;
};

// A line "tag|v1|v2|...|": the tag and the values between the bars.
Registro registro(const QString& linha)
{
    QStringList partes = linha.split('|');
    Registro r{partes.takeFirst(), {}};
    if (!partes.isEmpty() && partes.last().isEmpty())
        partes.removeLast();
    r.valores = partes;
    return r;
}

// Checks the file written against its hand-made copy (lines ended by line feeds): every line of
// the copy must be a record of the layout with its number of fields, and every field of the file
// must hold the copy's value. A difference names the invoice (by its place), the record and the
// field.
void comparaComCopia(const QByteArray& escrito, const QString& copiaManual)
{
    ASSERT_FALSE(escrito.contains('\n')) << "the file's lines end with a carriage return alone";
    ASSERT_TRUE(escrito.endsWith('\r'));
    QStringList linhasEscritas = QString::fromLatin1(escrito).split(QChar(13));
    linhasEscritas.removeLast();
    QStringList linhasCopia = copiaManual.split('\n');
    if (linhasCopia.last().isEmpty())
        linhasCopia.removeLast();
    int nota = 0;
    for (int i = 0; i < std::max(linhasEscritas.size(), linhasCopia.size()); ++i) {
        if (i >= linhasCopia.size()) {
            ADD_FAILURE() << "line " << i + 1 << ": record not in the copy: " << linhasEscritas[i].toStdString();
            continue;
        }
        const Registro esperado = registro(linhasCopia[i]);
        if (esperado.tag == "A")
            ++nota;
        const std::optional<QStringList> campos = camposDo(esperado.tag, esperado.valores);
        if (!campos) {
            ADD_FAILURE() << "copy, line " << i + 1 << ": record " << esperado.tag.toStdString() << " is not in the layout";
            continue;
        }
        if (campos->size() != esperado.valores.size()) {
            ADD_FAILURE() << "copy, line " << i + 1 << ": record " << esperado.tag.toStdString() << " has "
                          << esperado.valores.size() << " fields, the layout " << campos->size();
            continue;
        }
        if (i >= linhasEscritas.size()) {
            ADD_FAILURE() << "invoice " << nota << ": record " << esperado.tag.toStdString() << " missing (line "
                          << i + 1 << ")";
            continue;
        }
        const Registro escritoAqui = registro(linhasEscritas[i]);
        if (escritoAqui.tag != esperado.tag) {
            // The records no longer line up: what follows is shown, not compared.
            ADD_FAILURE() << "invoice " << nota << ", line " << i + 1 << ": record " << escritoAqui.tag.toStdString()
                          << " where " << esperado.tag.toStdString() << " is due; the file from there:\n"
                          << linhasEscritas.mid(i).join('\n').toStdString();
            return;
        }
        for (int c = 0; c < std::max(campos->size(), escritoAqui.valores.size()); ++c) {
            const QString nome = c < campos->size() ? campos->at(c) : QStringLiteral("(field %1 beyond the layout)").arg(c + 1);
            const QString valor = escritoAqui.valores.value(c, QStringLiteral("(missing)"));
            const QString devido = esperado.valores.value(c, QStringLiteral("(none)"));
            if (valor != devido)
                ADD_FAILURE() << "invoice " << nota << ", record " << esperado.tag.toStdString() << ", field "
                              << nome.toStdString() << ": written \"" << valor.toStdString() << "\", due \""
                              << devido.toStdString() << "\"";
        }
    }
}

QString copia(const char* nome)
{
    QFile f(QString::fromStdString(trelm::test::sourcePath("tests/edoc/golden/texto/")) + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromLatin1(f.readAll());
}

TEST(NFeTextoCopia, AWrongFieldIsNamedByItsRecord)
{
    const QString copiaManual = "NOTA FISCAL|1|\nA|4.00|NFe1|\nB|50|1|X|1|55|1|7|d|d|0| |1|1|6|2|1|3| |\nN|\nN04|0|20|3|41.67|100.00|12.00|12.00|\n";
    const QByteArray certo = "NOTA FISCAL|1|\rA|4.00|NFe1|\rB|50|1|X|1|55|1|7|d|d|0| |1|1|6|2|1|3| |\rN|\rN04|0|20|3|41.67|100.00|12.00|12.00|\r";
    comparaComCopia(certo, copiaManual);
    QByteArray errado = certo;
    errado.replace("|X|1|55|", "|X|2|55|");
    EXPECT_NONFATAL_FAILURE(comparaComCopia(errado, copiaManual), "record B, field indPag: written \"2\", due \"1\"");
    errado = certo;
    errado.replace("|41.67|100.00|", "|41.67|99.00|");
    EXPECT_NONFATAL_FAILURE(comparaComCopia(errado, copiaManual), "record N04, field vBC:");
    EXPECT_NONFATAL_FAILURE(comparaComCopia(certo, copiaManual + "X26|1|\n"), "record X26 has 1 fields, the layout 6");
}

class NFeTextoFiscalTest : public test::EdocTest {
protected:
    void SetUp() override
    {
        test::EdocTest::SetUp();
        sessao().execute("UPDATE TRELM_VEN.PARAMETROS SET TIPO_EMISSOR = 2, PASTA_DESTINO_NFE = :P,"
                         " IMPRIME_DANFE_CONFERENCIA = 0, IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 1",
                         db::Params().set("P", pasta.path()));
    }
    // Writes the invoices of a kind and returns the file (the only one in the folder).
    QByteArray escreve(const std::vector<double>& notas, const QString& tpnf, QString* nome = nullptr)
    {
        for (const QString& f : QDir(pasta.path()).entryList(QDir::Files))
            QFile::remove(pasta.path() + "/" + f);
        TF_NFe janela;
        test::ScriptedDialogs d;
        d.ok(" gerado com sucesso!");
        janela.gerarNFe(notas, int(notas.size()), tpnf, -1, 1);
        const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files);
        EXPECT_EQ(arquivos.size(), 1) << tpnf.toStdString();
        if (arquivos.isEmpty())
            return {};
        if (nome)
            *nome = arquivos.first();
        QFile f(pasta.path() + "/" + arquivos.first());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir pasta;
};

TEST_F(NFeTextoFiscalTest, EachKindWritesTheFiscalDataOfItsCases)
{
    struct Caso {
        const char* tpnf;
        std::vector<double> notas;
        const char* copia;
    };
    const Caso casos[] = {
        {"FE", {83001, 83002}, "nfe_fe.txt"},
        {"F", {83101, 83102, 83103}, "nfe_f.txt"},
        {"A", {83201}, "nfe_a.txt"},
        {"DE", {83301}, "nfe_de.txt"},
        {"EC", {83401}, "nfe_ec.txt"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tpnf);
        QString nome;
        const QByteArray escrito = escreve(c.notas, c.tpnf, &nome);
        comparaComCopia(escrito, copia(c.copia));
        if (QString::fromLatin1(c.tpnf) == "F") {
            EXPECT_TRUE(nome.endsWith("(Romaneio_83001).txt")) << nome.toStdString();
        }
    }
    // The bookkeeping rows of the returns and the members' invoices are those of their tables.
    EXPECT_EQ(sessao().execute("SELECT COUNT(*) FROM TRELM_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 83301")
                  .value(0, 0).toInt(), 1);
    EXPECT_EQ(sessao().execute("SELECT COUNT(*) FROM TRELM_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 83401")
                  .value(0, 0).toInt(), 1);
}

// A typed sale: the company's municipal registration and telephone, the customer's town by its
// postal code, the discount the note keeps and the carrier's registration and street.
TEST_F(NFeTextoFiscalTest, ATypedSaleCarriesTheCompanyCustomerDiscountAndCarrierFields)
{
    sessao().execute("UPDATE TRELM_FIS.EMPRESA SET INSCRICAO_MUNICIPAL = '998877', TELEFONE = '(67) 3321-0000',"
                     " FAX = '(67) 3321-9999' WHERE CODIGO_EMPRESA = 1");
    sessao().execute("UPDATE TRELM_FIN.CLIENTE SET CEP = (SELECT E.CEP FROM TRELM_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = 1)"
                     " WHERE CODIGO_CLIENTE = (SELECT NS.CODIGO_CLIENTE FROM TRELM_MAT.NOTA_SAIDA NS"
                     "                          WHERE NS.SEQUENCIAL_NOTA_SAIDA = 83201)");
    sessao().execute("INSERT INTO TRELM_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR)"
                     " VALUES (83901, 83201, 10), (83902, 83201, 2.5)");
    // The header's discount is the note's DESCONTO_VALOR, which the note editor makes of the lines'
    // discounts (none here) and these rows; it was once the rows alone, which left out the lines'.
    sessao().execute("UPDATE TRELM_MAT.NOTA_SAIDA SET DESCONTO_VALOR = 12.5 WHERE SEQUENCIAL_NOTA_SAIDA = 83201");
    sessao().execute("INSERT INTO TRELM_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL,"
                     " UF, ENDERECO, CIDADE) VALUES (83901, 'TRANSPORTES PANTANAL', '12345678000195', '283456789', 'MS',"
                     " 'RUA DO PORTO', 'CAMPO GRANDE')");
    sessao().execute("UPDATE TRELM_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 83901 WHERE SEQUENCIAL_NOTA_SAIDA = 83201");
    const QStringList linhas = QString::fromLatin1(escreve({83201}, "A")).split(QLatin1Char('\r'));
    const auto campo = [&](const QString& registro, int i) {
        for (const QString& l : linhas)
            if (l.startsWith(registro + QLatin1Char('|')))
                return l.split(QLatin1Char('|')).value(i);
        return QStringLiteral("<sem registro>");
    };
    EXPECT_EQ(campo("C", 5), "998877");
    EXPECT_EQ(campo("C05", 11), "6733210000");
    EXPECT_EQ(campo("E05", 5), "5002704");
    EXPECT_EQ(campo("W02", 8), "12.50");
    EXPECT_NE(campo("X03", 2).trimmed(), "");
    EXPECT_EQ(campo("X03", 3), "RUA DO PORTO SN");  // a carrier without an entity has no number
}

// A typed invoice's item is in its product's weight unit when the product has one (the weight its
// quantity), else in the item's own unit.
TEST_F(NFeTextoFiscalTest, ATypedInvoiceItemTakesItsProductsWeightUnit)
{
    sessao().execute("UPDATE TRELM_MAT.ITEM_NOTA_SERVICO SET CODIGO_UNIDADE_MEDIDA = 'CX', QUANTIDADE = 80, PESO = 1990.5"
                     " WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 83201");
    const auto item = [&] {
        const QStringList linhas = QString::fromLatin1(escreve({83201}, "A")).split(QLatin1Char('\r'));
        for (const QString& l : linhas)
            if (l.trimmed().startsWith(QLatin1String("I|")))
                return l.trimmed().split(QLatin1Char('|'));
        return QStringList();
    };
    QStringList i = item();
    EXPECT_EQ(i.value(8), "CX");
    EXPECT_EQ(i.value(9), "80.0000");
    sessao().execute("UPDATE TRELM_VEN.PRODUTO SET CODIGO_UNIDADE_PESO = 'KG' WHERE CODIGO_PRODUTO = 83101");
    i = item();
    EXPECT_EQ(i.value(8), "KG");
    EXPECT_EQ(i.value(9), "1990.5000");
    EXPECT_EQ(i.value(11), "49762.50");
}

// A loading's weighed item counts the weights of the boxes shipped for it.
TEST_F(NFeTextoFiscalTest, ALoadingsWeighedItemCountsItsShippedLotWeights)
{
    sessao().execute("INSERT INTO TRELM_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, ID_ITEM_SAIDA_PRODUTO, PESO)"
                     " VALUES (83901, 83101, 498.25), (83902, 83101, 501.5)");
    const QStringList linhas = QString::fromLatin1(escreve({83101}, "F")).split(QLatin1Char('\r'));
    QStringList i;
    for (const QString& l : linhas)
        if (l.trimmed().startsWith(QLatin1String("I|")))
            i = l.trimmed().split(QLatin1Char('|'));
    EXPECT_EQ(i.value(9), "999.7500");
    EXPECT_EQ(i.value(11), "29992.50");
}

// A farming company's invoice that names a rural property goes to the property: its street, no
// number, "Sem bairro", its town by its postal code, its registration and its phone.
TEST_F(NFeTextoFiscalTest, AFarmingCompanysInvoiceGoesToTheRuralPropertyItNames)
{
    sessao().execute("UPDATE TRELM_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1");
    sessao().execute("INSERT INTO TRELM_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ENDERECO, TELEFONE, CEP,"
                     " INSCRICAO_PRODUTOR) SELECT 83901, 'FAZENDA BOA VISTA', 'ESTRADA MS-080 KM 12', '(67) 99911-2233', E.CEP,"
                     " '283334445' FROM TRELM_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = 1");
    sessao().execute("UPDATE TRELM_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 83901 WHERE SEQUENCIAL_NOTA_SAIDA IN (83101, 83201)");
    const QString ie = sessao().execute("SELECT TRELM.COMPLETAR_IE('283334445', 'MS', 'J')").value(0, 0).toString();
    for (const auto& [nota, tipo] : {std::pair{83101.0, "F"}, std::pair{83201.0, "A"}}) {
        SCOPED_TRACE(tipo);
        const QStringList linhas = QString::fromLatin1(escreve({nota}, tipo)).split(QLatin1Char('\r'));
        const auto campo = [&](const QString& registro, int i) {
            for (const QString& l : linhas)
                if (l.trimmed().startsWith(registro + QLatin1Char('|')))
                    return l.trimmed().split(QLatin1Char('|')).value(i);
            return QStringLiteral("<sem registro>");
        };
        EXPECT_EQ(campo("E", 2), ie);
        EXPECT_EQ(campo("E05", 1), "ESTRADA MS-080 KM 12");
        EXPECT_EQ(campo("E05", 2), "SN");
        EXPECT_EQ(campo("E05", 4), "Sem bairro");
        EXPECT_EQ(campo("E05", 5), "5002704");
        EXPECT_EQ(campo("E05", 9), "1058");
        EXPECT_EQ(campo("E05", 11), "7999112233");  // its last ten digits
    }
}

// The value of a record's field (by its place after the tag) in a written file.
QString campoDo(const QByteArray& arquivo, const QString& registro, int i)
{
    for (const QString& l : QString::fromLatin1(arquivo).split(QLatin1Char('\r')))
        if (l.trimmed().startsWith(registro + QLatin1Char('|')))
            return l.trimmed().split(QLatin1Char('|')).value(i);
    return QStringLiteral("<sem registro>");
}

// A loading's invoice delivered at its order's delivery place: the place's own town when it names
// one (by the town's code), else the town of its postal code (by the town's id). The two keys
// differ on purpose: the postal code's town id is another town's code.
TEST_F(NFeTextoFiscalTest, ALoadingsInvoiceNamesTheTownOfItsDeliveryPlace)
{
    sessao().execute("INSERT INTO TRELM_FIN.CIDADE (ID_CIDADE, CODIGO, CODIGO_CIDADE, CODIGO_MUNICIPIO_IBGE, DESCRICAO, UF)"
                     " VALUES (83901, 83901, 83902, '5001102', 'AQUIDAUANA', 'MS'),"
                     "        (83902, 83902, 83950, '5003207', 'CORUMBA', 'MS')");
    sessao().execute("INSERT INTO TRELM_FIN.CEP (CEP, BAIRRO, CODIGO_CIDADE, LOGRADOURO)"
                     " VALUES ('79399-999', 'CENTRO', 83902, 'RUA FREI MARIANO')");
    sessao().execute("INSERT INTO TRELM_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, ENDERECO, NUMERO, BAIRRO, CEP,"
                     " CODIGO_CIDADE, UF) VALUES (83901, 'RUA FREI MARIANO', '80', 'CENTRO', '79399-999', NULL, 'MS'),"
                     " (83902, 'RUA DO PORTO GERAL', NULL, 'PORTO', '79399-999', 83902, 'MS')");
    sessao().execute("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_LOCAL_ENTREGA) VALUES (83901, 83901),"
                     " (83902, 83902)");
    struct Caso {
        int pedido;
        const char* rua;
        const char* numero;
        const char* codigo;
        const char* cidade;
    };
    const Caso casos[] = {
        {83901, "RUA FREI MARIANO", "80", "5003207", "Corumba"},   // only a postal code
        {83902, "RUA DO PORTO GERAL", "SN", "5001102", "Aquidauana"}, // a town of its own
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        sessao().execute("UPDATE TRELM_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = :P WHERE SEQUENCIAL_NOTA_SAIDA = 83103",
                         db::Params().set("P", c.pedido));
        const QByteArray arquivo = escreve({83103}, "F");
        EXPECT_EQ(campoDo(arquivo, "G", 1), "03155926000144");
        EXPECT_EQ(campoDo(arquivo, "G", 2), c.rua);
        EXPECT_EQ(campoDo(arquivo, "G", 3), c.numero);
        EXPECT_EQ(campoDo(arquivo, "G", 6), c.codigo);
        EXPECT_EQ(campoDo(arquivo, "G", 7), c.cidade);
        EXPECT_EQ(campoDo(arquivo, "G", 8), "MS");
    }
}

// A loading's invoice: the company's telephone and the customer's, by the file's phone rule, and
// the carrier, or who stands in for a carrier without a CNPJ, in every carrier field.
TEST_F(NFeTextoFiscalTest, ALoadingsInvoiceCarriesItsPhonesAndItsCarrierOrTheOneStandingIn)
{
    sessao().execute("UPDATE TRELM_FIS.EMPRESA SET TELEFONE = '(67) 3321-0000', FAX = '(67) 3321-9999'"
                     " WHERE CODIGO_EMPRESA = 1");
    sessao().execute("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FONE, NUMERO)"
                     " VALUES (83901, 83901, 'PREFEITURA MUNICIPAL DE DOURADOS', '(67) 99876-5432', '1761'),"
                     "        (83902, 83902, 'TRANSPORTES PANTANAL', '(67) 3000-1000', '250')");
    sessao().execute("UPDATE TRELM_FIN.CLIENTE SET ID_ENTIDADE = 83901, INSCRICAO_ESTADUAL = '28.345.679-0'"
                     " WHERE CODIGO_CLIENTE = 83103");
    sessao().execute("INSERT INTO TRELM_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL,"
                     " UF, ENDERECO, CIDADE, ID_ENTIDADE) VALUES"
                     " (83901, 'TRANSPORTES PANTANAL', '12.345.678/0001-95', '283456780', 'MS', 'RUA DO PORTO', 'CAMPO GRANDE', 83902),"
                     " (83902, 'FRETE PROPRIO', '', '283456781', 'SP', 'RUA SEM CNPJ', 'SAO PAULO', 83902)");
    const auto ie = [&](const char* inscricao) {
        return sessao().execute("SELECT TRELM.COMPLETAR_IE(:I, 'MS', 'J')", db::Params().set("I", inscricao)).value(0, 0)
            .toString();
    };
    struct Caso {
        const char* nome;
        int transportadora;
        const char* frete;
        const char* pessoa;
        const char* cgc;
        QString xNome, ie, endereco, uf, cidade, documento;
    };
    const Caso casos[] = {
        {"carrier with a CNPJ", 83901, "F", "J", "03.155.926/0001-44", "TRANSPORTES PANTANAL", ie("283456780"),
         "RUA DO PORTO 250", "MS", "Campo Grande", "X04|12345678000195"},
        {"no CNPJ, FOB, a legal person", 83902, "F", "J", "03.155.926/0001-44", "PREFEITURA MUNICIPAL DE DOURADOS",
         ie("28.345.679-0"), "RUA JOAO ROSA GOES 1761", "MS", "Dourados", "X04|03155926000144"},
        {"no CNPJ, FOB, a natural person", 83902, "F", "F", "123.456.789-09", "PREFEITURA MUNICIPAL DE DOURADOS", " ",
         "RUA JOAO ROSA GOES 1761", "MS", "Dourados", "X05|12345678909"},
        {"no CNPJ, CIF", 83902, "C", "J", "03.155.926/0001-44", "FRIGORIFICO DEMONSTRACAO LTDA", ie("283456789"),
         "RUA 14 DE JULHO 1000", "MS", "Campo Grande", "X04|11222333000181"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().execute("UPDATE TRELM_FIN.CLIENTE SET TIPO_PESSOA = :T, CGC = :C WHERE CODIGO_CLIENTE = 83103",
                         db::Params().set("T", c.pessoa).set("C", c.cgc));
        sessao().execute("UPDATE TRELM_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = :T, TIPO_FRETE = :F"
                         " WHERE SEQUENCIAL_NOTA_SAIDA = 83103",
                         db::Params().set("T", c.transportadora).set("F", c.frete));
        const QByteArray arquivo = escreve({83103}, "F");
        EXPECT_EQ(campoDo(arquivo, "C05", 11), "6733210000");
        EXPECT_EQ(campoDo(arquivo, "E05", 11), "7998765432");
        EXPECT_EQ(campoDo(arquivo, "X03", 1), c.xNome);
        EXPECT_EQ(campoDo(arquivo, "X03", 2), c.ie);
        EXPECT_EQ(campoDo(arquivo, "X03", 3), c.endereco);
        EXPECT_EQ(campoDo(arquivo, "X03", 4), c.uf);
        EXPECT_EQ(campoDo(arquivo, "X03", 5), c.cidade);
        const QString registro = c.documento.left(3);
        EXPECT_EQ(registro + "|" + campoDo(arquivo, registro, 1), c.documento);
    }
}

TEST_F(NFeTextoFiscalTest, ExportNoteWithoutAForeignTradeRowLeavesThroughItsPort)
{
    edoc::GeradorTx2NFe gerador(sessao());
    edoc::EntradaTx2NFe entrada;
    entrada.idNota = 83201;
    entrada.ambiente = QStringLiteral("H");
    QStringList tx2 = gerador.gerarTX2NFe(entrada).linhas;
    EXPECT_TRUE(tx2.contains("UFSAIDAPAIS_ZA02=SP"));
    EXPECT_TRUE(tx2.contains("XLOCEXPORTA_ZA03=PORTO DE SANTOS"));
    EXPECT_FALSE(tx2.filter("UFEMBARQ_ZA02").size() || tx2.filter("XLOCEMBARQ_ZA03").size());

    // A foreign-trade row of the note comes first; a note that is not an export has no place.
    sessao().execute("UPDATE TRELM_NFE.NOTA_FISCAL SET UF_SAIDA_PAIS = 'pr', LOCAL_EXPORTACAO = 'PORTO DE PARANAGUA'"
                     " WHERE ID_NOTA_FISCAL = 83201");
    tx2 = gerador.gerarTX2NFe(entrada).linhas;
    EXPECT_EQ(tx2.filter("UFSAIDAPAIS_ZA02=").join(','), "UFSAIDAPAIS_ZA02=PR");
    EXPECT_TRUE(tx2.contains("XLOCEXPORTA_ZA03=PORTO DE PARANAGUA"));
    sessao().execute("UPDATE TRELM_NFE.NOTA_FISCAL SET UF_SAIDA_PAIS = NULL, LOCAL_EXPORTACAO = NULL"
                     " WHERE ID_NOTA_FISCAL = 83201");
    sessao().execute("UPDATE TRELM_NFE.ITEM_NOTA SET CFOP = '6101' WHERE ID_NOTA_FISCAL = 83201");
    tx2 = gerador.gerarTX2NFe(entrada).linhas;
    EXPECT_TRUE(tx2.filter("UFSAIDAPAIS_ZA02").isEmpty());
}

} // namespace
