/*
 * Builds the database rows that a manifest test needs and reads back a manifest's situation. A
 * test first inserts a manifest by id, then cities, and then documents that point to both through
 * the same ids. Values that rarely matter are fixed in the statements, while ids, numbers, keys
 * and situations are parameters. The access key is derived from the manifest number, so a test can
 * compute the expected key again instead of storing it.
 */
#pragma once
// Finished manifests (MDF-e) of the demo company with their documents, vehicles and payments,
// for the manifest's payload and its flows against the fake manager.

#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"

#include <QStringList>

namespace trelm::test {

// A manifest's key: state 52, 12/2026, the issuer, model 58, series 1, its number, normal
// emission, its code and check digit.
inline QString chaveMDFe(int numero)
{
    // The fixed part has 25 digits, followed by 9 for the number, 1 for the emission, 8 for the
    // code and 1 for the check digit, 44 in all. Number 7 gives 000000007, 1, 00000107 and 1. The
    // check digit is a constant and is not calculated. Above 99999899 the code would need nine
    // digits and the key would grow too long.
    return QStringLiteral("5226122233344400018158001") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'))
           + QStringLiteral("1") + QStringLiteral("%1").arg(numero + 100, 8, 10, QLatin1Char('0')) + QStringLiteral("1");
}

class MDFeTest : public EdocTest {
public:
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }

    // A finished road manifest of company 1 in situation `situacao`, with the tractor (vehicle 1).
    void mdfe(double id, int numero, const QString& situacao = QStringLiteral("D"))
    {
        // The totals are constants: two CT-e, one NF-e and a value of 48250.5, whatever documents
        // a test adds later. Protocol and authorisation date are also filled for each `situacao`,
        // so the situation alone tells the manifests apart.
        exec("INSERT INTO TRELM_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, MODELO, CHAVE_ACESSO, "
             "CHAVE_ACESSO_DIGITO, SITUACAO_MDFE, SITUACAO_FECHAMENTO, FORMA_EMISSAO, TIPO_AMBIENTE, TIPO_EMITENTE, "
             "TIPO_TRANSPORTADOR, MODALIDADE_TRANSPORTE, DATA_EMISSAO, PROCESSO_EMISSAO, PROCESSO_EMISSAO_VERSAO, "
             "UF_INICIO, UF_FIM, EMITENTE_CNPJ, EMITENTE_IE, EMITENTE_RAZAO_SOCIAL, EMITENTE_NOME_FANTASIA, "
             "EMITENTE_LOGRADOURO, EMITENTE_NUMERO, EMITENTE_BAIRRO, EMITENTE_MUNICIPIO_CODIGO, EMITENTE_MUNICIPIO_NOME, "
             "EMITENTE_CEP, EMITENTE_UF, EMITENTE_UF_CODIGO_IBGE, EMITENTE_FONE, TOTAL_QUANTIDADE_CTE, "
             "TOTAL_QUANTIDADE_CT, TOTAL_QUANTIDADE_NFE, TOTAL_QUANTIDADE_NF, TOTAL_VALOR_MERCADORIA_TRANSP, "
             "TOTAL_UNIDADE_MEDIDA_CARGA, TOTAL_PESO_BRUTO_CARGA, TIPO_CARGA, PRODUTO_DESCRICAO, CEP_CARREGAMENTO, "
             "CEP_DESCARREGAMENTO, RNTRC, VEICULO1_CODIGO, VEICULO1_PLACA, VEICULO1_TARA, VEICULO1_CAPACIDADE_KG, "
             "VEICULO1_CAPACIDADE_M3, VEICULO1_OUTRO_PROPRIETARIO, VEICULO1_TIPO_RODADO, VEICULO1_TIPO_CARROCERIA, "
             "VEICULO1_UF, NUMERO_PROTOCOLO, DATA_AUTORIZACAO) "
             "VALUES (:ID, 1, :N, '1', '58', :CHAVE, 1, :S, 'F', 1, 2, 2, 'ETC', 1, "
             "TIMESTAMP '2026-12-15 08:30:00', 0, 'TRELM 1.0', 'GO', 'SP', '22333444000181', '101234567', "
             "'FRIGORIFICO DEMO', 'DEMO', 'RODOVIA GO-060', 'KM 12', 'DISTRITO INDUSTRIAL', 5208707, 'GOIANIA', "
             "'74.000-100', 'GO', 52, '6232221100', 2, 0, 1, 0, 48250.5, '01', 18500, 5, 'CARNE BOVINA', "
             "'74.000-100', '01.000-000', '12345', 'CAV01', 'ABC1D23', 9000, 30000, 90, 0, '03', '02', 'GO', "
             "'952260000000123', TIMESTAMP '2026-12-15 09:00:00')",
             db::Params()
                 .set("ID", id)
                 .set("N", numero)
                 .set("CHAVE", chaveMDFe(numero))
                 .set("S", situacao));
    }
    void cidade(double id, const QString& ibge, const QString& nome, const QString& uf)
    {
        exec("INSERT INTO TRELM_FIN.CIDADE (ID_CIDADE, CODIGO_MUNICIPIO_IBGE, DESCRICAO, UF) VALUES (:I, :C, :N, :U)",
             db::Params().set("I", id).set("C", ibge).set("N", nome).set("U", uf));
    }
    // A carried document: model 1 a CT-e (key), 2 a paper CT, 3 an NF-e (key), 4 a paper note.
    void documento(double id, double idMdfe, int modelo, double cidade, const QString& chave = QString(), int numero = 0)
    {
        // Series, date, value and issuer are the same for each document, so tests tell them apart
        // by id, model, key and number. An empty key is stored as null; the field type is stated
        // because a null QVariant carries none by itself.
        exec("INSERT INTO TRELM_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, "
             "CHAVE_ACESSO, NUMERO, SERIE, DATA_EMISSAO, VALOR_TOTAL_CARGA, EMITENTE_CNPJ) "
             "VALUES (:I, :M, :T, :C, :K, :N, '1', DATE '2026-12-14', 1234.5, '11222333000144')",
             db::Params()
                 .set("I", id)
                 .set("M", idMdfe)
                 .set("T", modelo)
                 .set("C", cidade)
                 .set("K", chave.isEmpty() ? QVariant() : QVariant(chave), db::FieldType::String)
                 .set("N", numero));
    }
    // A technical note in force from `data` for company 1, model 58, environment `ambiente`.
    void notaTecnica(const QString& nota, double versao, const QString& data, const QString& ambiente = "P")
    {
        // `data` is text such as 01/12/2026, day first, and must match the TO_DATE mask.
        exec("INSERT INTO TRELM_PDV.NOTA_TECNICA_VIGENCIA (NOTA_TECNICA, VERSAO, CODIGO_EMPRESA, MODELO, AMBIENTE, "
             "DATA_VIGENCIA) VALUES (:N, :V, 1, '58', :A, TO_DATE(:D, 'DD/MM/YYYY'))",
             db::Params().set("N", nota).set("V", versao).set("A", ambiente).set("D", data));
    }
    // Queries the table again on each call, so it shows what a flow has stored and not what a
    // screen still holds. The id must belong to an inserted manifest.
    QString situacao(int id)
    {
        return exec("SELECT SITUACAO_MDFE FROM TRELM_FIS.MDFE WHERE ID_MDFE = :I", db::Params().set("I", id))
            .value(0, 0)
            .toString();
    }
};

} // namespace trelm::test
