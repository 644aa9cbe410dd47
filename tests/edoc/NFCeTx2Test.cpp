// A point-of-sale receipt's TX2: the same receipt as NFC-e and as NF-e of both layouts against
// golden files, the situation-code groups of the items, a consumer without identification, the
// card operators' CNPJs, and the technical note's date around the intermediary and the payment
// codes 16 to 19.

#include "tests/support/TestSettings.h"
#include "edoc/GeradorTx2NFCe.h"
#include "edoc/U_eDoc.h"
#include "platform/ui/Abort.h"
#include "tests/edoc/PontoVendaFixture.h"
#include "tests/edoc/Tx2NFeFixture.h"

#include <QFile>
#include <QLabel>

#include <vector>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::edoc;
using trelm::test::campo;

namespace {

const QString kIntermediador = QStringLiteral("indIntermed_b25c");

// Tests begin with cupom, change rows by SQL where they need to, and then produce the text either
// through the window or through gera. Both ways work on receipt 701, so cupom has to run first.
class NFCeTx2Test : public test::PontoVendaTest {
protected:
    // Company 7 in homologation with layouts 4.00; receipt 701 of terminal 71 (printing through the
    // manager): a customer with a CPF, a meat item and a taxed-by-substitution item, cash 50.00
    // with 10.00 of change, card-terminal payments of an ALELO and an ELO operator, a VISA card
    // without operator, and a card payment the terminal cancelled. The intermediary's note is in
    // force from `vigencia` (SQL date expression).
    void cupom(const QString& vigencia = QStringLiteral("DATE '2021-04-05'"))
    {
        // Payment 7105 has a CRT and a CNC operation, which makes it the cancelled one, and 7106
        // has no origin and counts as manual. Numbers are left NULL and some addresses have spaces
        // around them, so the golden files cover those cases too. The technical notes are dated
        // for company 7, model 65 and environment H alone; vigencia moves the three versions of
        // 2020.006, while 2023.004 keeps its own date. vigencia is pasted into the statement, so
        // it must be an SQL expression and not a bound value.
        prepara({
            "UPDATE TRELM_PDV.PARAMETROS SET VERSAO_XML_NFCE = '4.00', VERSAO_XML = '4.00', IDENTIFICACAO_AMBIENTE_NFCE = 2,"
            " CNPJ_RESP_TECNICO = '99888777000166', NOME_RESP_TECNICO = 'SUPORTE PDV', EMAIL_RESP_TECNICO = 'pdv@suporte.com.br',"
            " FONE_RESP_TECNICO = '6733334444' WHERE CODIGO_EMPRESA = 7",
            "UPDATE TRELM_PDV.EMPRESA SET RAZAO_SOCIAL = 'FRIGORIFICO SETE LTDA', NOME_FANTASIA = 'AÇOUGUE SETE',"
            " ENDERECO = ' AV. DOS FRIGORIFICOS ', NUMERO = NULL, BAIRRO = 'DISTRITO INDUSTRIAL', CIDADE = 'CAMPO GRANDE',"
            " UF = 'MS', CEP = '79070-000', FONE = '(67) 3321-4000', INSCRICAO_ESTADUAL = '28.123.456-7',"
            " REGIME_TRIBUTARIO = 3 WHERE CODIGO_EMPRESA = 7",
            "INSERT INTO TRELM_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, TIPO_PESSOA)"
            " VALUES (7, 'FRIGORIFICO SETE LTDA', '11.222.333/0001-81', 'J')",
            "INSERT INTO TRELM_PDV.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES"
            " (70, 'CAMPO GRANDE', 'MS', 5002704), (71, 'DOURADOS', 'MS', 5003702)",
            "INSERT INTO TRELM_PDV.CEP (CEP, ID_CIDADE) VALUES ('79070000', 70), ('79804000', 71)",
            "INSERT INTO TRELM_PDV.ENTIDADE (ID_ENTIDADE, CPF_CNPJ, UF, NAO_CONTRIBUINTE_ICMS) VALUES"
            " (700, '123.456.789-09', 'MS', 1), (701, '03.506.307/0001-57', 'SP', NULL), (702, '60.419.645/0001-95', 'SP', NULL)",
            "INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES"
            " (701, 'ALELO SA', '03.506.307/0001-57', 'SP'), (702, 'ELO SERVICOS', '60.419.645/0001-95', 'SP')",
            "INSERT INTO TRELM_PDV.CLIENTE (ID_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CEP, FONE, TIPO_PESSOA, UF,"
            " ID_ENTIDADE) VALUES (71, 'JOSE DA SILVA', ' RUA DOM AQUINO ', NULL, 'CENTRO', '79804-000', '(67) 99876-5432',"
            " 'F', 'MS', 700)",
            "INSERT INTO TRELM_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, NFCE_IMPRESSORA, FORMA_IMPRESSAO)"
            " VALUES (71, 7, 1, 'Caixa 7', 'E')",
            "INSERT INTO TRELM_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (765, '65')",
            "INSERT INTO TRELM_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, CNPJ_INTERMEDIADOR, IDENTIFICACAO_PERFIL,"
            " UTILIZA_INTERMEDIADOR) VALUES (77, '12345678000195', 'LOJA-SETE', 1)",
            "INSERT INTO TRELM_PDV.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES"
            " ('5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO')",
            "INSERT INTO TRELM_PDV.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES"
            " ('5405', 'VENDA SUBST. TRIBUTARIA')",
            "INSERT INTO TRELM_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CEST) VALUES"
            " (71, '0201.30.00', '17.084.00'), (72, '2201.10.00', '3.001.00')",
            "INSERT INTO TRELM_PDV.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
            " ID_CLASSIFICACAO_FISCAL) VALUES (71, 3001, 'PICANHA RESFRIADA', 'KG', 71), (72, 4002, 'AGUA MINERAL 500ML', 'UN', 72)",
            "INSERT INTO TRELM_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM, SERIE, SERIE_NFE,"
            " NUMERO_DOCUMENTO, ID_CLIENTE, CPF, SITUACAO, CHAVE_ACESSO, SENHA_CHAVE_ACESSO, DATA_EMISSAO, TIPO_EMISSAO_NFCE,"
            " VALOR_TROCO, TIPO_NOTA, CODIGO_MODELO_DOCUMENTO, ID_MODELO_DOCUMENTO_EFD, SEQUENCIAL_CATEGORIA_PEDIDO, EMAIL,"
            " OBSERVACOES) VALUES (701, 7, 71, 71, '1', '2', 501, 71, '12345678909', 'P',"
            " '50261211222333000181650010000000711100000071', '10000007', TIMESTAMP '2026-12-18 10:30:00', 1, 10,"
            " 'NFCE', '65', 765, 77, 'jose@cliente.com.br', 'Venda balcao')",
            "INSERT INTO TRELM_PDV.CUPOM_ITEM (ID_CUPOM, SEQUENCIAL_INS, SEQUENCIAL_PRODUTO, CODIGO_NATUREZA_OPERACAO,"
            " QUANTIDADE, VALOR_UNITARIO, VALOR_BRUTO, VALOR_TOTAL, VALOR_DESCONTO, VALOR_DESCONTO_VENDA, ICMS_CST, ORIGEM,"
            " ICMS_BASE_CALCULO, ICMS_ALIQUOTA, ICMS_VALOR, PIS_CST, PIS_BASE_CALCULO, PIS_ALIQUOTA, PIS_VALOR, COFINS_CST,"
            " COFINS_BASE_CALCULO, COFINS_ALIQUOTA, COFINS_VALOR, VALOR_APROXIMADO_TRIBUTOS, VALOR_TOTAL_TRIBUTOS,"
            " CODIGO_BARRA) VALUES"
            " (701, 3, 71, '5101', 1.25, 80.00, 100.00, 96.00, 4.00, NULL, '000', 9, 96.00, 12, 11.52, '01', 96.00, 1.65,"
            "  1.58, '01', 96.00, 7.6, 7.30, 0, 20.40, '7891234500017')",
            "INSERT INTO TRELM_PDV.CUPOM_ITEM (ID_CUPOM, SEQUENCIAL_INS, SEQUENCIAL_PRODUTO, CODIGO_NATUREZA_OPERACAO,"
            " QUANTIDADE, VALOR_UNITARIO, VALOR_BRUTO, VALOR_TOTAL, ICMS_CST, ORIGEM, ICMS_MODALIDADE, ICMS_ST_BASE_CALCULO,"
            " ICMS_ALIQUOTA, ICMS_ST_VALOR, ICMS_ST_MARGEM_LUCRO, PIS_CST, PIS_VALOR, COFINS_CST, COFINS_VALOR,"
            " VALOR_APROXIMADO_TRIBUTOS, VALOR_ACRESCIMO_VENDA) VALUES"
            " (701, 5, 72, '5405', 2, 2.00, 4.00, 4.00, '010', 0, 4, 4.00, 17, 0.68, 40, '04', NULL, '04', NULL, 1.10, 0.50)",
            "INSERT INTO TRELM_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) VALUES"
            " (71, 'DINHEIRO', '01'), (72, 'CARTAO DE CREDITO', '03'), (73, 'CARTAO DE DEBITO', '04')",
            "INSERT INTO TRELM_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE_CARTAO, ID_ENTIDADE) VALUES"
            " (71, 'Alelo Refeicao', 'CIELO', 701), (72, 'Elo Credito', 'CIELO', 702)",
            "INSERT INTO TRELM_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, ORIGEM, VALOR,"
            " ID_CARTAO_OPERADORA, NOME_ADM_CARTAO, REDE_CARTAO, PROTOCOLO_AUTORIZACAO) VALUES"
            " (7101, 701, 71, 'M', 50.00, NULL, NULL, NULL, NULL),"
            " (7102, 701, 73, 'T', 20.00, 71, NULL, 'CIELO', 'AUT-001'),"
            " (7103, 701, 72, 'T', 20.00, 72, NULL, 'CIELO', 'AUT-002'),"
            " (7104, 701, 72, 'T', 4.50, NULL, 'visa electron', 'REDE', 'AUT-003'),"
            " (7105, 701, 72, 'T', 99.00, 72, NULL, 'CIELO', 'AUT-004'),"
            " (7106, 701, 73, NULL, 0.50, NULL, NULL, NULL, NULL)",
            "INSERT INTO TRELM_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TEF_TIPO) VALUES"
            " (7101, 7102, 'CRT'), (7102, 7103, 'CRT'), (7103, 7104, 'CRT'), (7104, 7105, 'CRT'), (7105, 7105, 'CNC')",
            "INSERT INTO TRELM_PDV.NOTA_TECNICA_VIGENCIA (NOTA_TECNICA, VERSAO, CODIGO_EMPRESA, MODELO, AMBIENTE,"
            " DATA_VIGENCIA) SELECT N.NOTA, N.VERSAO, 7, '65', 'H', CASE WHEN N.NOTA = '2020.006' THEN " + vigencia +
            " ELSE DATE '2024-04-01' END FROM (VALUES ('2020.006', 1.00), ('2020.006', 1.10), ('2020.006', 1.20),"
            " ('2023.004', 1.11)) N (NOTA, VERSAO)",
        });
    }

    // Calls the generator without the window, so layout and environment come from the arguments
    // and not from the window's settings or its label.
    QStringList gera(TTipoEnvioNFCe tipo, const QString& versaoXml, const QString& ambiente = QStringLiteral("H"))
    {
        // Cleared at the start, so that after a call the list holds the lines of that run alone,
        // even when the run ends in an exception.
        alertas_.clear();
        GeradorTx2NFCe gerador(*pdv_, sessao(), [this](const QString& linha) { alertas_.append(linha); });
        EntradaTx2NFCe e;
        e.idCupom = 701;
        e.tipo = tipo;
        // The NFC-e layout is fixed at 4.00. versaoXml is the one that varies, and the golden test
        // uses it for the NF-e texts.
        e.versaoXmlNFCe = QStringLiteral("4.00");
        e.versaoXml = versaoXml;
        e.ambiente = ambiente;
        return gerador.gerarTX2NFCe(e);
    }

    // The text against its golden file (rewritten with TRELM_GRAVA_GOLDEN set).
    static void confere(const QStringList& tx2, const char* arquivo)
    {
        // Lines are joined with CR LF and the last one is closed as well. The comparison is byte
        // for byte, so golden files must keep these line endings.
        const QByteArray texto = tx2.join("\r\n").toUtf8() + "\r\n";
        QFile golden(QString::fromStdString(trelm::test::sourcePath("tests/edoc/golden/")) + QLatin1String(arquivo));
        // With the variable set, the file is written and closed, then opened again below, so that
        // run compares the text with itself. The change in the golden file has to be read by a
        // person before it is kept.
        if (qEnvironmentVariableIsSet("TRELM_GRAVA_GOLDEN")) {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
            golden.write(texto);
            golden.close();
        }
        // A failed ASSERT leaves confere but not the test that called it, so the remaining golden
        // files are still compared.
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << arquivo;
        EXPECT_EQ(texto.toStdString(), golden.readAll().toStdString()) << arquivo;
    }

    // Filled by the callback that gera hands to the generator.
    QStringList alertas_;
};

// One receipt, three texts. The NFC-e goes through the window to cover the settings it reads by
// itself; the NF-e texts go through gera, because company 7's settings name layout 4.00 and the
// older one has to be passed in.
TEST_F(NFCeTx2Test, ReceiptAsNFCeAndAsNFeOfBothLayouts)
{
    cupom();
    // The NFC-e through the window: the terminal's layouts and the environment label.
    janela_->setarParametrosEDocNFCe(7, TTipoConexao::tcDBE, 71, TOrigemEnvio_Log::oePDV);
    // The label is filled by hand because no status query runs here, and the window takes the
    // environment from its text.
    janela_->lblAmbiente->setText(QStringLiteral("Homologação"));
    TNFCe nfce;
    nfce.id_NFCe = 701;
    nfce.TipoEnvio = TTipoEnvioNFCe::teNFCE;
    janela_->gerarTX2NFCe(nfce, nullptr);
    confere(nfce.NFCe, "nfce_701.tx2");

    // The two NF-e runs differ in the layout alone, so a difference between their golden files
    // comes from the layout.
    confere(gera(TTipoEnvioNFCe::TeNFE, QStringLiteral("4.00")), "nfce_701_nfe400.tx2");
    confere(gera(TTipoEnvioNFCe::TeNFE, QStringLiteral("3.10")), "nfce_701_nfe310.tx2");
}

// Keeps one window and one receipt and changes just the label between runs, so the environment
// must be read from it again at each generation.
TEST_F(NFCeTx2Test, TheEnvironmentLabelGivesItsEnvironmentsDates)
{
    cupom();
    janela_->setarParametrosEDocNFCe(7, TTipoConexao::tcDBE, 71, TOrigemEnvio_Log::oePDV);
    // The manager's status writes the environment with its code in front; the technical note
    // is in force for homologation only, so its intermediary line tells which one was read.
    struct Caso {
        const char* rotulo;
        const char* intermediador;
    };
    const std::vector<Caso> casos = {
        {"Homologação", "1"}, {"2 - Homologação", "1"}, {"1 - Produção", "<none>"}, {"Produção", "<none>"}};
    // A new TNFCe in each round, so that no lines of the previous text can answer for the next
    // one.
    for (const Caso& c : casos) {
        janela_->lblAmbiente->setText(QString::fromUtf8(c.rotulo));
        TNFCe nfce;
        nfce.id_NFCe = 701;
        nfce.TipoEnvio = TTipoEnvioNFCe::teNFCE;
        janela_->gerarTX2NFCe(nfce, nullptr);
        EXPECT_EQ(campo(nfce.NFCe, "INDINTERMED_B25C"), c.intermediador) << c.rotulo;
    }
}

// Puts nine items with equal amounts and different situation codes on the receipt, cuts the text
// into items and checks which tags each one has. As the amounts are equal, a tag that comes or
// goes does so because of the code.
TEST_F(NFCeTx2Test, ItemTaxGroupsFollowTheSituationCode)
{
    cupom();
    // The two items from cupom would shift the positions, and the checks below match item i of the
    // text with case i of the table.
    sessao().execute("DELETE FROM TRELM_PDV.CUPOM_ITEM WHERE ID_CUPOM = 701");
    struct Caso {
        const char* cst;
        // com lists tags that must be present and sem tags that must be missing. Tags in neither
        // list are left unchecked.
        std::vector<const char*> com, sem;
    };
    const std::vector<Caso> casos = {
        {"000", {"ORIG_N11", "CST_N12", "MODBC_N13", "VBC_N15"}, {"MODBCST_N18", "CSOSN_N12A", "PREDBC_N14"}},
        {"020", {"CST_N12", "VBC_N15", "PREDBC_N14"}, {"MODBCST_N18", "CSOSN_N12A"}},
        {"060", {"ORIG_N11", "CST_N12"}, {"MODBC_N13", "VBC_N15", "MODBCST_N18", "CSOSN_N12A"}},
        {"101", {"ORIG_N11", "CSOSN_N12A", "PCREDSN_N29", "VCREDICMSSN_N30"}, {"CST_N12", "MODBC_N13", "MODBCST_N18"}},
        {"102", {"ORIG_N11", "CSOSN_N12A"}, {"CST_N12", "PCREDSN_N29", "MODBCST_N18"}},
        {"201", {"CSOSN_N12A", "MODBCST_N18", "PMVAST_N19", "VBCST_N21", "PCREDSN_N29"}, {"CST_N12", "VBC_N15"}},
        {"500", {"ORIG_N11", "CSOSN_N12A"}, {"CST_N12", "MODBCST_N18", "PCREDSN_N29"}},
        {"900", {"ORIG_N11", "CSOSN_N12A", "MODBC_N13", "MODBCST_N18", "PREDBC_N14"}, {"CST_N12", "PMVAST_N19"}},
        {"999", {"CST_Q06"}, {"ORIG_N11", "CST_N12", "CSOSN_N12A", "MODBC_N13"}},
    };
    // The sequence number is i + 1, so case 3 (code 101) is stored as item 4. The text must list
    // items in this order for the index to fit. The amounts are round or distinct: rate 12,
    // reduction 20, margin 30, base 10.
    for (size_t i = 0; i < casos.size(); ++i)
        sessao().execute(QStringLiteral("INSERT INTO TRELM_PDV.CUPOM_ITEM (ID_CUPOM, SEQUENCIAL_INS, SEQUENCIAL_PRODUTO,"
                                        " QUANTIDADE, VALOR_UNITARIO, VALOR_BRUTO, ICMS_CST, ORIGEM, ICMS_BASE_CALCULO,"
                                        " ICMS_ALIQUOTA, ICMS_VALOR, ICMS_MODALIDADE, ICMS_ALIQUOTA_REDUCAO,"
                                        " ICMS_ST_MARGEM_LUCRO, ICMS_ST_BASE_CALCULO, PIS_CST, COFINS_CST)"
                                        " VALUES (701, %1, 71, 1, 10, 10, '%2', 0, 10, 12, 1.2, 4, 20, 30, 10, '01', '01')")
                             .arg(i + 1)
                             .arg(QLatin1String(casos[i].cst)));
    const QStringList tx2 = gera(TTipoEnvioNFCe::teNFCE, QStringLiteral("4.00"));
    // Gathers the lines between INCLUIRITEM and SALVARITEM, one list per item. The two marks are
    // not kept, and lines outside an item, such as header and payments, are passed over.
    QList<QStringList> itens;
    bool dentro = false;
    for (const QString& linha : tx2) {
        if (linha == QLatin1String("INCLUIRITEM")) {
            itens.append(QStringList());
            dentro = true;
        } else if (linha == QLatin1String("SALVARITEM")) {
            dentro = false;
        } else if (dentro) {
            itens.last().append(linha);
        }
    }
    // Must hold before the lists are indexed. It also shows that code 999, which gets no ICMS
    // group, still yields an item with its other taxes.
    ASSERT_EQ(itens.size(), qsizetype(casos.size()));
    for (size_t i = 0; i < casos.size(); ++i) {
        for (const char* tag : casos[i].com)
            EXPECT_NE(campo(itens[i], tag), "<none>") << casos[i].cst << " " << tag;
        for (const char* tag : casos[i].sem)
            EXPECT_EQ(campo(itens[i], tag), "<none>") << casos[i].cst << " " << tag;
    }
    // The stored code has three digits and the text takes the last two: 060 is written as 60.
    EXPECT_EQ(campo(itens[2], "CST_N12"), "60");
    // The credit rate of code 101 is taken from ICMS_ALIQUOTA, the one amount in the insert that
    // equals 12.
    EXPECT_EQ(campo(itens[3], "PCREDSN_N29"), "12");
    // Every CST-list group: the lists hold three-digit codes only, L2 is L1 without the simple
    // regime's codes, and L7 runs from 030 to 851.
    EXPECT_FALSE(codigosCST(ListaCST::L2).contains("101"));
    // Six codes separate the two lists, so a code added to L1 for the ordinary regime has to go
    // into L2 as well for this to hold.
    EXPECT_EQ(codigosCST(ListaCST::L1).size() - 6, codigosCST(ListaCST::L2).size());
    EXPECT_TRUE(codigosCST(ListaCST::L7).contains("851"));
    EXPECT_TRUE(codigosCST(ListaCST::L7).contains("030"));
    // The size pins the list along with its two ends above; adding or removing a code means
    // changing this number.
    EXPECT_EQ(codigosCST(ListaCST::L7).size(), 36);
}

// The receipt still points at customer 71 with name, address and phone. The consumer's fields must
// therefore be left out because of the CPF on the receipt, and not for lack of data.
TEST_F(NFCeTx2Test, ConsumerWithoutIdentificationInProduction)
{
    cupom();
    sessao().execute("UPDATE TRELM_PDV.CUPOM SET CPF = '00000000000' WHERE ID_CUPOM = 701");
    // Production is set in both places: here in the company's settings, where cupom wrote 2, and
    // as P in the call below.
    sessao().execute("UPDATE TRELM_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 1 WHERE CODIGO_EMPRESA = 7");
    const QStringList tx2 = gera(TTipoEnvioNFCe::teNFCE, QStringLiteral("4.00"), QStringLiteral("P"));
    for (const char* tag : {"CNPJ_E02", "CPF_E03", "XNOME_E04", "XLGR_E06", "NRO_E07", "XBAIRRO_E09", "CMUN_E10",
                            "XMUN_E11", "UF_E12", "CEP_E13", "CPAIS_E14", "XPAIS_E15", "FONE_E16", "ISUF_E18"})
        EXPECT_EQ(campo(tx2, tag), "<none>") << tag;
    // The item of product 71 comes first, as its sequence number is 3 and the other's is 5, and in
    // production it carries the product's own description.
    EXPECT_EQ(campo(tx2, "XPROD_I04"), "PICANHA RESFRIADA");
    // The indicator is written with the value 9 although the rest of the consumer's group is
    // missing.
    EXPECT_EQ(campo(tx2, "INDIEDEST_E16A"), "9");
}

// Without an intermediary each card-terminal payment names its card operator's CNPJ: the
// operator's own entity, else the entity of the network's operator named like the card's
// administrator; a network without such an operator gives no CNPJ (never an operator's id).
// Manual payments name none.
TEST_F(NFCeTx2Test, CardPaymentsNameTheOperatorsCnpjOrNone)
{
    cupom();
    // Switched off at category 77, the one receipt 701 belongs to.
    sessao().execute("UPDATE TRELM_PDV.CATEGORIA_PEDIDO SET UTILIZA_INTERMEDIADOR = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 77");
    sessao().execute("INSERT INTO TRELM_PDV.ENTIDADE (ID_ENTIDADE, CPF_CNPJ, UF) VALUES (703, '01.027.058/0001-91', 'SP')");
    // Operator 973 is on network REDE, the network of payment 7104. Its description does not match
    // that payment's "visa electron", so at first it must not be used.
    sessao().execute("INSERT INTO TRELM_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE_CARTAO, ID_ENTIDADE)"
                     " VALUES (973, 'MASTER DEBITO', 'REDE', 703)");
    // Generates the text anew at each call, so it sees the rows as they stand, and returns one
    // entry per payment in the order of the text. Six payments are stored and 7105 is cancelled,
    // which leaves five entries.
    auto cnpjs = [this] {
        QStringList r;
        bool dentro = false;
        for (const QString& linha : gera(TTipoEnvioNFCe::teNFCE, QStringLiteral("4.00"))) {
            if (linha == QLatin1String("INCLUIRPARTE=YA")) {
                // The mark for a missing CNPJ is put in first and replaced when the line turns up,
                // so a payment without one keeps its place in the list.
                r.append(QStringLiteral("<none>"));
                dentro = true;
            } else if (linha == QLatin1String("SALVARPARTE=YA")) {
                dentro = false;
            } else if (dentro && linha.startsWith(QLatin1String("CNPJ_YA05="))) {
                // "CNPJ_YA05=" is 10 characters long, so the rest of the line is the number.
                r.last() = linha.mid(10);
            }
        }
        return r;
    };
    // Card rows first (ALELO, ELO, the VISA card without operator), then the two manual ones.
    EXPECT_EQ(cnpjs(), QStringList({"03506307000157", "60419645000195", "<none>", "<none>", "<none>"}));
    // The description is the only thing changed between the two runs. It now begins with the
    // administrator's name in capitals, and the third payment gets the CNPJ of entity 703, written
    // with digits alone.
    sessao().execute("UPDATE TRELM_PDV.CARTAO_OPERADORA SET DESCRICAO = 'VISA ELECTRON DEBITO' WHERE ID_CARTAO_OPERADORA = 973");
    EXPECT_EQ(cnpjs(), QStringList({"03506307000157", "60419645000195", "01027058000191", "<none>", "<none>"}));
}

// Moves the date of note 2020.006 from the future to today and watches two effects: the
// intermediary's group, which is left out quietly, and payment codes 16 to 19, which stop the
// generation.
TEST_F(NFCeTx2Test, BeforeTheInForceDateNoIntermediaryAndCodes16To19Stop)
{
    // Counted from the database's current day, so the date stays thirty days ahead whenever the
    // test runs.
    cupom(QStringLiteral("TRUNC(SYSDATE) + 30"));
    QStringList tx2 = gera(TTipoEnvioNFCe::teNFCE, QStringLiteral("4.00"));
    EXPECT_EQ(campo(tx2, "INDINTERMED_B25C"), "<none>");
    EXPECT_FALSE(tx2.contains("INCLUIRPARTE=YB"));
    EXPECT_TRUE(tx2.contains("INCLUIRPARTE=YA"));
    // Leaving out the intermediary is no error: the text is complete, payments included, and
    // nothing is reported.
    EXPECT_TRUE(alertas_.isEmpty());

    // A first payment of code 17: the red line and the silent abort, no text.
    sessao().execute("UPDATE TRELM_PDV.FORMA_PAGAMENTO SET CODIGO_FORMA_PGTO_SEFAZ = '17' WHERE ID_FORMA_PAGAMENTO = 73");
    // Form 73 is used by payments 7102 and 7106, which both carry code 17 now.
    EXPECT_THROW(gera(TTipoEnvioNFCe::teNFCE, QStringLiteral("4.00")), platform::Abort);
    // One line for two such payments, so the generation stops at the first. The size is asserted
    // because the next checks index the list.
    ASSERT_EQ(alertas_.size(), 1);
    EXPECT_TRUE(alertas_[0].startsWith(
        "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia "));
    // The date appears with its time, which is midnight because TRUNC cut it, and the environment
    // appears as the letter that gera passed.
    EXPECT_TRUE(alertas_[0].endsWith(" 00:00:00 para o ambiente de H."));

    // On the date itself code 17 goes, and the intermediary with it.
    sessao().execute("UPDATE TRELM_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TRUNC(SYSDATE) WHERE NOTA_TECNICA = '2020.006'");
    // The limit itself counts as in force: the date is today's midnight, and the run that was
    // refused a moment ago goes through with the same payments.
    tx2 = gera(TTipoEnvioNFCe::teNFCE, QStringLiteral("4.00"));
    // The first payment in the text is the card payment 7102, whose form 73 was given code 17
    // above.
    EXPECT_EQ(campo(tx2, "TPAG_YA02"), "17");
    EXPECT_EQ(campo(tx2, "INDINTERMED_B25C"), "1");
    EXPECT_TRUE(tx2.contains("INCLUIRPARTE=YB"));
}

} // namespace
