/*
 * Writes closed CT-e, their vehicles and their drivers straight into the test database and turns
 * them into payload lines that tests can compare. A test calls cte() and then veiculo() and
 * motorista() with the same CT-e id, which ties the rows together; gera() builds the payload from
 * that id alone. Messages of the CT-e flows are collected separately, through the callback that
 * log() returns.
 */
#pragma once
// Closed CT-e of the demo company with their vehicles and drivers, for the CT-e payload and the
// CT-e flows against the fake manager.

#include "edoc/CTeTX2.h"
#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"

#include <QColor>
#include <QStringList>

namespace trelm::test {

// The default key of cte() and the one gera() insists on: a CT-e inserted with another key fails
// its check.
inline const char* const kChave = "52261222333444000181570010000001231000012345";

class CTeTest : public EdocTest {
public:
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }

    // A closed road CT-e of company 1 in the given layout, ICMS CST 00, recipient only.
    void cte(double id, const QString& versao, int tipoCte = 0, int ambiente = 1, const QString& chave = kChave,
             int numero = 123)
    {
        // The ICMS amounts agree with each other: 12% of 1500.5 is 180.06. The complement key is
        // filled whatever tipoCte is.
        exec("INSERT INTO TRELM_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO, FECHADO, CHAVE_ACESSO, NUMERO_DOCUMENTO, "
             "SERIE, MODELO_DOCUMENTO_FISCAL, VERSAO_MODAL, TIPO_CTE, TIPO_SERVICO, TIPO_AMBIENTE, FORMA_EMISSAO, "
             "DATA_EMISSAO, FUSO_HORARIO, TOMADOR_PAPEL, EMITENTE_RAZAO_SOCIAL, REMETENTE_RAZAO_SOCIAL, "
             "REMETENTE_CNPJ, DESTINATARIO_RAZAO_SOCIAL, DESTINATARIO_CNPJ, VALOR_PRESTACAO_SERVICO_TOTAL, "
             "ICMS_SIMPLES_NACIONAL, ICMS_CST, ICMS_BASE_CALCULO, ICMS_ALIQUOTA, ICMS_VALOR, CHAVE_ACESSO_COMPLEMENTO) "
             "VALUES (:ID, 1, 'D', 1, :CHAVE, :NUMERO, '1', '57', :V, :T, 0, :A, 1, DATE '2026-12-15', "
             "'-03:00', 3, 'TRANSPORTES DEMO', 'FAZENDA BOA VISTA', '11222333000144', 'FRIGORIFICO DEMO', "
             "'22333444000181', 1500.5, 0, '00', 1500.5, 12, 180.06, :COMPL)",
             db::Params()
                 .set("ID", id)
                 .set("CHAVE", chave)
                 .set("NUMERO", numero)
                 .set("V", versao)
                 .set("T", tipoCte)
                 .set("A", ambiente)
                 .set("COMPL", QStringLiteral("52261122333444000181570010000000991000012340")));
    }
    void veiculo(double id, double idCte, const QString& placa, const QString& uf = "GO", double capKg = 30000,
                 const QString& propriedade = "P", const QString& ufProprietario = "")
    {
        // The owner's fields are filled whatever the ownership type, and the CPF keeps its
        // punctuation. An empty ufProprietario is stored as null, with String named because an
        // invalid QVariant carries no type.
        exec("INSERT INTO TRELM_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, RENAVAM, TARA, CAPACIDADE_KG, "
             "TIPO_PROPRIEDADE_VEICULO, TIPO_RODADO, UF, PROPRIETARIO_TIPO, PROPRIETARIO_CPF_CNPJ, PROPRIETARIO_NOME, "
             "PROPRIETARIO_UF) VALUES (:ID, :C, :P, '1234567', 9000, :K, :TP, '03', :UF, 'F', '123.456.789-01', "
             "'JOAO', :UFP)",
             db::Params()
                 .set("ID", id)
                 .set("C", idCte)
                 .set("P", placa)
                 .set("K", capKg)
                 .set("TP", propriedade)
                 .set("UF", uf)
                 .set("UFP", ufProprietario.isEmpty() ? QVariant() : QVariant(ufProprietario), db::FieldType::String));
    }
    void motorista(double id, double idCte, const QString& nome)
    {
        exec("INSERT INTO TRELM_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (:ID, :C, :N, '98765432100')",
             db::Params().set("ID", id).set("C", idCte).set("N", nome));
    }
    QStringList gera(double id)
    {
        edoc::TCTe c;
        c.id_cte = id;
        edoc::gerarTX2CTe(c, {});
        EXPECT_EQ(c.chave_acesso, QString::fromLatin1(kChave));
        // The manager reads field names in any case; the session reports all-lowercase aliases in
        // upper case, as the original database does with unquoted ones.
        QStringList linhas;
        // Lower-cases the name up to the first '=' and leaves the value alone, so "PLACA=ABC"
        // becomes "placa=ABC"; a line without '=' stays as it is.
        for (const QString& l : c.CTe) {
            const int igual = l.indexOf('=');
            linhas << (igual < 0 ? l : l.left(igual).toLower() + l.mid(igual));
        }
        return linhas;
    }
    QStringList log_;
    edoc::LogCTe log()
    {
        // Red messages are stored with "R:" and other colours with "P:". The callback captures
        // this, so it must not outlive the fixture.
        return [this](const QString& t, const QColor& c) { log_ << (c == QColor(Qt::red) ? "R:" : "P:") + t; };
    }
};

} // namespace trelm::test
