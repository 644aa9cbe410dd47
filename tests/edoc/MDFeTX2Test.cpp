// The manifest's TX2 text: a whole manifest against its golden file, and the rules that change
// it: trailers, the contracting party, weight and counts, insurance responsibility, payment
// fields by the technical notes, and the technical responsible's hash.

#include "tests/support/TestSettings.h"
#include "edoc/GeradorTx2NFe.h"
#include "edoc/MDFeTX2.h"
#include "edoc/RetornoManager.h"
#include "platform/Settings.h"
#include "tests/edoc/MDFeFixture.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Turns manifest rows in the database into TX2 text and checks the lines that come out. SetUp
// leaves manifest 1, with number 10, and two municipalities ready; a test adds the rows it is
// about and calls gera, which runs the generator and returns the text as a list of lines. Those
// lines are compared whole, searched, or cut down to one group by grupo. The rows must be written
// before gera is called, and a test may change them and generate again within the same body.
class MDFeTX2Test : public test::MDFeTest {
protected:
    void SetUp() override
    {
        test::MDFeTest::SetUp();
        mdfe(1, 10);
        // Documents refer to 9001 and 9002, while 3550308 and 3509502 are the codes sent in
        // cMunDescarga_46. The two pairs sort in opposite directions, so the order of the groups
        // shows which code was used for sorting.
        cidade(9001, "3550308", "SAO PAULO", "SP");
        cidade(9002, "3509502", "CAMPINAS", "SP");
    }
    // With the default notes and lot the text opens with idLote=77. The key is checked on each
    // call, so a test that removes the key has to call the generator directly.
    QStringList gera(const edoc::NotasTecnicasMDFe& notas = {}, qint64 lote = 77)
    {
        // The structure is both input and output: id_mdfe selects the manifest, and the generator
        // fills in chave_acesso and the lines in MDFe.
        edoc::TMDFe m;
        m.id_mdfe = 1;
        edoc::gerarTX2MDFe(m, lote, [notas] { return notas; });
        EXPECT_EQ(m.chave_acesso, test::chaveMDFe(10));
        return m.MDFe;
    }
    // The lines between the n-th opening of a group and its closing.
    static QStringList grupo(const QStringList& tx2, const QString& nome, int n = 0)
    {
        // Starts at -1 because the count is raised before it is compared: the first opening gives
        // 0 and matches n = 0. The name test stands first in the condition, so other lines do not
        // advance the count.
        int visto = -1;
        for (int i = 0; i < tx2.size(); ++i)
            if (tx2[i] == "incluir" + nome && ++visto == n) {
                QStringList linhas;
                // Stops at the first closing line of the same name, or at the end of the text if
                // there is none. Groups nested inside stay in the result with their own opening
                // and closing lines. The comparison is case-sensitive, so groups written with
                // INCLUIR in capitals are not found here.
                for (int k = i + 1; k < tx2.size() && tx2[k] != "salvar" + nome; ++k)
                    linhas << tx2[k];
                return linhas;
            }
        // Fewer than n + 1 openings give an empty list, so callers that use first() check the
        // number of groups beforehand.
        return {};
    }
    void caminhao()
    {
        // Fills the third vehicle slot with a trailer of another owner. Its short RNTRC, 777,
        // shows the padding, and its owner data differ from the tractor's, so a mix-up between the
        // two would be seen.
        exec("UPDATE TRELM_FIS.MDFE SET VEICULO3_CODIGO = 'CAR03', VEICULO3_PLACA = 'XYZ9A87', VEICULO3_TARA = 7000,"
             " VEICULO3_CAPACIDADE_KG = 25000, VEICULO3_CAPACIDADE_M3 = 80, VEICULO3_OUTRO_PROPRIETARIO = 1,"
             " VEICULO3_PROPRIETARIO_TIPO = 'J', VEICULO3_PROPRIETARIO_CPF_CNPJ = '33444555000166',"
             " VEICULO3_PROPRIETARIO_RNTRC = '777', VEICULO3_PROPRIETARIO_NOME = 'AGREGADO LTDA',"
             " VEICULO3_PROPRIETARIO_IE = '109876543', VEICULO3_PROPRIETARIO_UF = 'MG', VEICULO3_TIPO_CARROCERIA = '03',"
             " VEICULO3_UF = 'MG' WHERE ID_MDFE = 1");
    }
};

TEST_F(MDFeTX2Test, AWholeManifestMatchesItsGoldenFile)
{
    caminhao();
    // One loading municipality is entered twice and another has a six-digit code, so the golden
    // file also fixes how repeated and short codes are written.
    exec("INSERT INTO TRELM_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE, MUNICIPIO_CODIGO, MUNICIPIO_NOME) VALUES"
         " (1, 5208707, 'GOIANIA'), (1, 5208707, 'GOIANIA'), (1, 520110, 'ANAPOLIS')");
    // The ids are inserted in reverse, 2 before 1, so the golden file also fixes the order of the
    // route states.
    exec("INSERT INTO TRELM_FIS.MDFE_UF_PERCURSO (ID_MDFE_UF_PERCURSO, ID_MDFE, UF) VALUES (2, 1, 'MG'), (1, 1, 'GO')");
    exec("INSERT INTO TRELM_FIS.CTE (ID_CTE, CHAVE_ACESSO) VALUES (501, '52261222333444000181570010000000501000000505')");
    documento(1, 1, 1, 9001, "52261222333444000181570010000000000000000000");  // key of the CT-e wins
    // The link can be made only once both rows exist. From here the document has two different
    // keys, its own and that of CT-e 501.
    exec("UPDATE TRELM_FIS.MDFE_DOCUMENTO SET ID_CTE = 501 WHERE ID_MDFE_DOCUMENTO = 1");
    documento(2, 1, 3, 9001, "52261222333444000181550010000012341000012345");
    documento(3, 1, 2, 9002, QString(), 4321);
    documento(4, 1, 4, 9002, QString(), 8765);
    exec("INSERT INTO TRELM_FIS.MDFE_LACRE (ID_MDFE_LACRE, ID_MDFE, LACRE) VALUES (1, 1, 'L-001')");
    exec("INSERT INTO TRELM_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) VALUES (1, 1, 'JOSE DA SILVA', '12345678901')");
    exec("INSERT INTO TRELM_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ, NOME, NUMERO_CONTRATO, VALOR_CONTRATO_GLOBAL)"
         " VALUES (1, 1, '11222333000144', 'FAZENDA BOA VISTA', 'C-9', 15000)");
    exec("INSERT INTO TRELM_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO, CNPJ_RESPONSAVEL, SEGURADORA_NOME,"
         " SEGURADORA_CNPJ, NUMERO_APOLICE) VALUES (1, 1, 4, '22333444000181', 'SEGURADORA X', '55666777000188', 'AP-1')");
    // The second endorsement holds nothing but blanks, which puts the handling of a blank number
    // into the golden text.
    exec("INSERT INTO TRELM_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) VALUES"
         " (1, 1, 'AV-01'), (2, 1, '  ')");
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE) VALUES (880001, 'PAGADOR SA', '44555666000177', 'J')");
    exec("INSERT INTO TRELM_FIS.MDFE_PAGAMENTO_FRETE (ID_MDFE_PAGAMENTO_FRETE, ID_MDFE, ID_ENTIDADE_PAGADOR, VALOR_CONTRATO,"
         " TIPO_PAGAMENTO, BANCO, AGENCIA, AGENCIA_DIGITO) VALUES (1, 1, 880001, 3200, 1, '1', '1234', '5')");
    exec("INSERT INTO TRELM_FIS.MDFE_COMPONENTES_PAG_FRETE (ID_MDFE_COMPONENTES_PAG_FRETE, ID_MDFE_PAGAMENTO_FRETE,"
         " TIPO_COMPONENTE, VALOR) VALUES (1, 1, 1, 150.75)");
    // The instalment due later is inserted first and has the higher id, so insertion order differs
    // from the order by id and by date.
    exec("INSERT INTO TRELM_FIS.MDFE_PAGAMENTO_PRAZO (ID_MDFE_PAGAMENTO_PRAZO, ID_MDFE_PAGAMENTO_FRETE, DATA_VENCIMENTO, VALOR)"
         " VALUES (2, 1, DATE '2027-02-10', 1600), (1, 1, DATE '2027-01-10', 1600)");

    // join puts CRLF between lines but not after the last one, so the final line end is added
    // here.
    const QByteArray texto = gera().join("\r\n").toUtf8() + "\r\n";
    QFile golden(QString::fromStdString(trelm::test::sourcePath("tests/edoc/golden/mdfe_10.tx2")));
    // With this variable set, the golden file is overwritten with the current output and the
    // comparison below then holds by itself. Set it only to accept an intended change of the text,
    // and leave it unset in ordinary runs.
    if (qEnvironmentVariableIsSet("TRELM_GRAVA_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(texto);
        golden.close();
    }
    // Opened without the Text flag, as for writing, so the CRLF line ends are compared byte for
    // byte.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(texto.toStdString(), golden.readAll().toStdString());
    // The generator also stores the text in the manifest row, without the last line end, which is
    // why one is added before comparing.
    EXPECT_EQ(exec("SELECT ARQUIVO_TX2 FROM TRELM_FIS.MDFE WHERE ID_MDFE = 1").value(0, 0).toString() + "\r\n",
              QString::fromUtf8(texto));
}

TEST_F(MDFeTX2Test, TrailersAreVehiclesTwoToFourAndTheTractorIsOfTheRoadGroup)
{
    caminhao();
    const QStringList tx2 = gera();
    // Only the slot filled by caminhao may produce a trailer group; a second one would mean that
    // an empty slot was written.
    EXPECT_EQ(tx2.count("incluirveicReboque"), 1);
    const QStringList reboque = grupo(tx2, "veicReboque");
    EXPECT_TRUE(reboque.contains("cInt_rodo_16=CAR03"));
    EXPECT_TRUE(reboque.contains("CNPJ_rodo_38=33444555000166"));
    // The registration is padded with zeros to eight digits: 777 becomes 00000777, and the
    // tractor's below comes out as 00012345.
    EXPECT_TRUE(reboque.contains("RNTRC_rodo_22=00000777"));
    EXPECT_TRUE(reboque.contains("tpProp_42=2"));
    const QStringList rodo = grupo(tx2, "Rodo");
    EXPECT_TRUE(rodo.contains("cInt_rodo_5=CAV01"));
    EXPECT_TRUE(rodo.contains("RNTRC_rodo_2=00012345"));
    // contains on a list compares whole lines, so the lines are joined to search for the field
    // name whatever its value.
    EXPECT_FALSE(rodo.join(' ').contains("tpProp_33"));  // the tractor is the carrier's own
}

TEST_F(MDFeTX2Test, TheContractingPartyGoesOnlyWithoutACompleteCiotOrATollVoucher)
{
    exec("INSERT INTO TRELM_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CPF, NOME) VALUES (1, 1, '12345678901', 'JOAO')");
    struct Caso {
        const char* nome;
        const char* comando;
        bool contratante;
    };
    // The cases share one database state and must run in this order: the update needs the row
    // inserted before it, and the delete takes that row away again. The first command changes
    // nothing and gives the starting point.
    const Caso casos[] = {
        {"nenhum", "SELECT 1 FROM DUAL", true},
        {"CIOT sem CNPJ", "INSERT INTO TRELM_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT) VALUES (1, 1, '123')", true},
        {"CIOT completo", "UPDATE TRELM_FIS.MDFE_CIOT SET CNPJ_RESPONSAVEL_CIOT = '22333444000181'", false},
        {"CIOT removido", "DELETE FROM TRELM_FIS.MDFE_CIOT", true},
    };
    for (const Caso& c : casos) {
        exec(c.comando);
        EXPECT_EQ(gera().contains("INCLUIRINFCONTRATANTE"), c.contratante) << c.nome;
    }
    // The CIOT is gone by now, so the toll voucher alone has to suppress the contracting party.
    exec("INSERT INTO TRELM_FIS.MDFE_VALE_PEDAGIO (ID_MDFE_VALE_PEDAGIO, ID_MDFE, CNPJ_FORNECEDOR, NUMERO_COMPRA, VALOR)"
         " VALUES (1, 1, '66777888000199', 'VP-1', 35.1)");
    const QStringList tx2 = gera();
    EXPECT_FALSE(tx2.contains("INCLUIRINFCONTRATANTE"));
    // Amounts are written with two decimals: 35.1 becomes 35.10.
    EXPECT_TRUE(grupo(tx2, "disp").contains("vValePed_rodo_71=35.10"));
    EXPECT_FALSE(tx2.contains("INCLUIRINFCIOT"));
}

TEST_F(MDFeTX2Test, WeightAlwaysCarriesTheSmallFractionAndZeroCountsWriteNoLine)
{
    // The generator adds 0.0001 and writes four decimals, so 18500.25 becomes 18500.2501 and a
    // weight of zero is still sent as a positive number.
    const std::pair<const char*, const char*> pesos[] = {{"0", "0.0001"}, {"1000", "1000.0001"}, {"18500.25", "18500.2501"}};
    for (const auto& [peso, linha] : pesos) {
        exec(QStringLiteral("UPDATE TRELM_FIS.MDFE SET TOTAL_PESO_BRUTO_CARGA = %1").arg(peso));
        EXPECT_TRUE(gera().contains(QStringLiteral("qCarga_75=") + linha)) << peso;
    }
    const QStringList tx2 = gera();
    EXPECT_TRUE(tx2.contains("qCTe_69=2"));
    EXPECT_TRUE(tx2.contains("qNFe_71=1"));
    // A zero count leaves the line out instead of writing =0, so the search is for the field name
    // with its equals sign, not for a value.
    for (const char* campo : {"qCT_70=", "qNF_72="})
        EXPECT_TRUE(tx2.filter(QString::fromLatin1(campo)).isEmpty()) << campo;
    EXPECT_TRUE(tx2.contains("vCarga_73=48250.50"));
    // The offset is read from the database session, so the expected line follows the time zone the
    // test runs in.
    EXPECT_TRUE(tx2.contains("dhEmi_14=2026-12-15T08:30:00" + exec("SELECT SESSIONTIMEZONE FROM DUAL").value(0, 0).toString()));
    // The session reports an all-lowercase alias in capitals; the manager reads names in any case.
    EXPECT_EQ(tx2.mid(0, 4), (QStringList{"incluirenviMDFe", "idLote=77", "versao=3.00", "VERSAO_2=3.00"}));
}

TEST_F(MDFeTX2Test, EachUnloadingMunicipalityEnclosesOnlyItsOwnDocuments)
{
    documento(1, 1, 1, 9001, "52261222333444000181570010000000501000000505");
    documento(2, 1, 4, 9002, QString(), 8765);
    documento(3, 1, 3, 9002, "52261222333444000181550010000012341000012345");
    const QStringList tx2 = gera();
    EXPECT_EQ(tx2.count("incluirinfMunDescarga"), 2);
    // 3509502 sorts before 3550308, so Campinas comes first although its documents refer to the
    // higher code 9002 and were inserted later.
    const QStringList campinas = grupo(tx2, "infMunDescarga", 0);  // ordered by code
    const QStringList saoPaulo = grupo(tx2, "infMunDescarga", 1);
    EXPECT_EQ(campinas.first(), "cMunDescarga_46=3509502");
    // Both names are whole-line matches, so incluirinfNFe cannot pass for incluirinfNF, which is
    // its prefix.
    EXPECT_TRUE(campinas.contains("incluirinfNFe") && campinas.contains("incluirinfNF"));
    EXPECT_FALSE(campinas.contains("incluirinfCTe"));
    EXPECT_EQ(saoPaulo.first(), "cMunDescarga_46=3550308");
    EXPECT_TRUE(saoPaulo.contains("chCTe_49=52261222333444000181570010000000501000000505"));
    EXPECT_FALSE(saoPaulo.contains("incluirinfNF"));
}

TEST_F(MDFeTX2Test, InsuranceResponsibilityFourAndFiveAreSentAsOneAndTwo)
{
    // 4 and 5 are mapped to 1 and 2, while 1 and 2 pass unchanged. Two policies may thus send the
    // same value, and the endorsement numbers tell the groups apart.
    const std::pair<int, const char*> casos[] = {{4, "1"}, {5, "2"}, {1, "1"}, {2, "2"}};
    int id = 0;
    for (const auto& [responsavel, enviado] : casos) {
        ++id;
        exec("INSERT INTO TRELM_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO) VALUES (:I, 1, :R)",
             db::Params().set("I", id).set("R", responsavel));
        exec("INSERT INTO TRELM_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) VALUES (:I, :I, :N)",
             db::Params().set("I", id).set("N", QStringLiteral("AV-%1").arg(id)));
    }
    const QStringList tx2 = gera();
    for (int i = 0; i < id; ++i) {
        // The n-th group is matched with the n-th case, which relies on the policies being written
        // in the order of their ids.
        const QStringList seg = grupo(tx2, "seg", i);
        EXPECT_EQ(seg.value(0), QStringLiteral("respSeg_153=") + casos[i].second) << casos[i].first;
        // its own endorsement inside it
        EXPECT_EQ(seg.mid(1), (QStringList{"INCLUIRNAVER", QStringLiteral("nAver_159=AV-%1").arg(i + 1), "SALVARNAVER"}));
    }
}

TEST_F(MDFeTX2Test, PaymentFieldsFollowTheTechnicalNotesInForce)
{
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE) VALUES (880001, 'JOAO', '12345678901', 'F')");
    // Pix key, bank data and the IPEF number are all filled in, so the choice between them comes
    // from the notes and not from missing data. The contract value is left out and is expected as
    // 0.00.
    exec("INSERT INTO TRELM_FIS.MDFE_PAGAMENTO_FRETE (ID_MDFE_PAGAMENTO_FRETE, ID_MDFE, ID_ENTIDADE_PAGADOR, TIPO_PAGAMENTO,"
         " TRANSPORTE_ALTO_DESEMPENHO, CHAVE_PIX, BANCO, AGENCIA, AGENCIA_DIGITO, CNPJ_IPEF, VALOR_ADIANTAMENTO,"
         " PERMITE_ANTECIPAR_ADIANTAMENTO) VALUES (1, 1, 880001, 1, 1, 'pix@demo', '341', '0001', '2', '99888777000166', 500, 1)");
    exec("INSERT INTO TRELM_FIS.MDFE_VALE_PEDAGIO (ID_MDFE_VALE_PEDAGIO, ID_MDFE, TIPO, COMBINACAO_VEICULAR) VALUES (1, 1, '01', 5)");
    struct Caso {
        edoc::NotasTecnicasMDFe notas;
        QStringList presentes, ausentes;
    };
    // The same rows are generated with the three notes off and then on. Off, agency 0001 and digit
    // 2 join into 00012; on, the Pix key replaces the bank fields and vehicle combination 5 is
    // padded to 05.
    const Caso casos[] = {
        {{0, 0, 0},
         {"CPF_186=12345678901", "vContrato_189=0.00", "indPag_190=1", "codBanco_191=341", "codAgencia_192=00012",
          "CNPJIPEF_193=99888777000166"},
         {"indAltoDesemp_214", "PIX_215", "vAdiant_216", "indAntecipaAdiant_217", "tpAntecip_218", "tpValePed_rodo_212",
          "CATEGCOMBVEIC_RODO_213"}},
        {{1, 1, 1},
         {"indAltoDesemp_214=1", "PIX_215=pix@demo", "vAdiant_216=500.00", "indAntecipaAdiant_217=1", "tpAntecip_218=0",
          "tpValePed_rodo_212=01", "CATEGCOMBVEIC_RODO_213=05"},
         {"codBanco_191", "codAgencia_192", "CNPJIPEF_193"}},
    };
    for (const Caso& c : casos) {
        const QString texto = gera(c.notas).join('\n');
        // The line end added to the search text closes the value, so indPag_190=1 would not match
        // a longer number beginning with 1.
        for (const QString& p : c.presentes)
            EXPECT_TRUE(texto.contains(p + '\n')) << p.toStdString() << " " << c.notas.nt2021001;
        // Absent fields are searched by name alone, so they fail with whatever value they appear.
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString() << " " << c.notas.nt2021001;
    }
}

TEST_F(MDFeTX2Test, TheHashIsTakenOverTheManifestsOwnKeyAndAMissingKeyStops)
{
    exec("UPDATE TRELM_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = '01' WHERE CODIGO_EMPRESA = 1");
    const std::string nome = edoc::GeradorTx2NFe::nomeConfiguracaoCSRT(1).toStdString();
    // The override lives in a process-wide object. It is replaced right after the text is
    // generated so that later tests do not see this secret.
    platform::Settings::instance().setOverride(nome, "CSRTDEMO123");
    // The secret comes first and the key follows without a separator. The 20 raw bytes of the
    // SHA-1 are encoded in base64, not their hexadecimal form.
    const QByteArray esperado =
        QCryptographicHash::hash("CSRTDEMO123" + test::chaveMDFe(10).toLatin1(), QCryptographicHash::Sha1).toBase64();
    const QStringList tx2 = gera();
    platform::Settings::instance().setOverride(nome, "");
    EXPECT_TRUE(tx2.contains("idCSRT_183=01"));
    EXPECT_TRUE(tx2.contains("hashCSRT_184=" + QString::fromLatin1(esperado))) << tx2.join('\n').toStdString();

    // The hash is switched off first, so the error below comes from the missing key and not from
    // the hash step.
    exec("UPDATE TRELM_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 0");
    exec("UPDATE TRELM_FIS.MDFE SET CHAVE_ACESSO = NULL");
    edoc::TMDFe m;
    m.id_mdfe = 1;
    // The inner catch checks the message and throws again, because EXPECT_THROW must still see the
    // exception to check its type.
    EXPECT_THROW(
        {
            try {
                edoc::gerarTX2MDFe(m, 1, {});
            } catch (const edoc::ErroManager& e) {
                EXPECT_EQ(e.texto(), "Atenção! A Chave de acesso não foi gerada corretamente!");
                throw;
            }
        },
        edoc::ErroManager);
}

} // namespace
