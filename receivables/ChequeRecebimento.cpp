#include "receivables/ChequeRecebimento.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"

#include <QDateTime>

#include <stdexcept>

namespace trelm::receivables {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

const char* const kErroLeituraCheque = "Erro na leitura do cheque!";
const char* const kCodigoBarraChequeInvalido = "Quantidade de caracteres inválida para o código de barras !";
const char* const kVencimentoChequeAnterior = "Data de vencimento não pode ser menor que a data atual!";
const char* const kChequesValorDiferente =
    "Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado.";

payment_methods::DivisorPacotes DivisorCmc7()
{
    return payment_methods::DivisorPacotes(QByteArrayLiteral("\x02<"), QByteArrayLiteral(":\x03"));
}

payment_methods::ConfiguracaoLeitor ConfiguracaoLeitorCheque()
{
    payment_methods::ConfiguracaoLeitor c;
    c.porta = QStringLiteral("COM2");
    c.velocidade = 2400;
    c.bitsDados = QSerialPort::Data7;
    c.paridade = QSerialPort::NoParity;
    c.paradas = QSerialPort::OneStop;
    c.fluxo = QSerialPort::NoFlowControl;
    return c;
}

QString LimpaCmc7(const QString& linha)
{
    QString r = linha;
    for (const QString& c : {QStringLiteral("!"), QStringLiteral(":"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("?"),
                             u("Ç"), u("ç")})
        r.remove(c);
    return r;
}

ChequeLido LeCmc7(const QString& linha)
{
    ChequeLido c;
    c.codigoBarra = LimpaCmc7(linha);
    bool ok = false;
    c.banco = c.codigoBarra.mid(0, 3).toInt(&ok);
    if (!ok)
        throw std::runtime_error(kErroLeituraCheque);
    c.agencia = c.codigoBarra.mid(3, 4);
    c.cheque = c.codigoBarra.mid(11, 6);
    c.conta = c.codigoBarra.mid(23, 6);
    return c;
}

bool VencimentoChequeAceito(const QDate& vencimento, const QDate& hoje)
{
    return !vencimento.isValid() || vencimento >= hoje;
}

bool AceitaNovoCheque(int recebiveis, int cheques)
{
    return recebiveis < 2 || cheques == 0;
}

QString SqlChequesLiquidacao()
{
    return QStringLiteral("SELECT * FROM TRELM_FIN.V_CHEQUE_PRE\n"
                          " WHERE TRUNC(DATA) = TRUNC(:DATA) AND SEQUENCIAL_CHEQUE_PRE > :ULTIMA_SEQUENCE\n"
                          " ORDER BY SEQUENCIAL_CHEQUE_PRE");
}

dataset::UpdateSql UpdateChequesPre()
{
    // Columns and the value each takes (dates cut to the day, no collection number as 0).
    const std::vector<std::pair<const char*, const char*>> colunas{
        {"SEQUENCIAL_CHEQUE_PRE", nullptr}, {"SEQUENCIAL_COBRANCA", nullptr}, {"CODIGO_CLIENTE", nullptr},
        {"CODIGO_EMPENHO", nullptr}, {"CODIGO_TIPO_BAIXA", nullptr}, {"CODIGO_BANCO", nullptr}, {"CODIGO_AGENCIA", nullptr},
        {"NUMERO_CONTA", nullptr}, {"NUMERO_CHEQUE", nullptr}, {"TIPO_PESSOA", nullptr}, {"CPF", nullptr}, {"VALOR", nullptr},
        {"DATA", "TRUNC(:DATA)"}, {"VENCIMENTO_ORIGINAL", "TRUNC(:VENCIMENTO_ORIGINAL)"}, {"VENCIMENTO", "TRUNC(:VENCIMENTO)"},
        {"DATA_DEVOLUCAO", "TRUNC(:DATA_DEVOLUCAO)"}, {"NUMERO_COBRANCA", "NVL(:NUMERO_COBRANCA, 0)"}, {"ACRESCIMO", nullptr},
        {"DESCONTO", nullptr}, {"CODIGO_EMPRESA", nullptr}, {"SEQUENCIAL_AGENCIA", nullptr}, {"PORTADOR", nullptr},
        {"CODIGO_REPRESENTANTE", nullptr}, {"CODIGO_EMPRESA_LOCAL", nullptr}, {"SEQUENCIAL_CONTA_CORRENTE", nullptr},
        {"SEQUENCIAL_ESPECIE_TITULO", nullptr}, {"CODIGO_BARRA", nullptr}};
    QStringList nomes, valores, sets;
    for (const auto& [coluna, expressao] : colunas) {
        const QString c = QString::fromLatin1(coluna);
        const QString v = expressao ? QString::fromLatin1(expressao) : QStringLiteral(":") + c;
        nomes << c;
        valores << v;
        if (c != u"SEQUENCIAL_CHEQUE_PRE" && c != u"CODIGO_EMPRESA" && c != u"CODIGO_EMPRESA_LOCAL"
            && c != u"SEQUENCIAL_CONTA_CORRENTE")
            sets << c + QStringLiteral(" = ") + v;
    }
    dataset::UpdateSql r;
    r.insertSql = QStringList{QStringLiteral("INSERT INTO TRELM_FIN.CHEQUE_PRE (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')'),
                              QStringLiteral("VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')')};
    r.modifySql = QStringList{QStringLiteral("UPDATE TRELM_FIN.CHEQUE_PRE SET ") + sets.join(QStringLiteral(", ")),
                              QStringLiteral(" WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE")};
    r.deleteSql = QStringList{QStringLiteral("DELETE FROM TRELM_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE")};
    return r;
}

qlonglong UltimaSequenciaCheque(db::Session& s)
{
    return s.execute(QStringLiteral("SELECT TRELM_FIN.SQ_CHEQUE_PRE.NEXTVAL FROM DUAL")).value(0, 0).toLongLong();
}

void PadroesCheque(db::Session& s, dataset::Query& q, const PadraoCheque& p)
{
    auto f = [&](const char* campo) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(campo)); };
    f("SEQUENCIAL_CHEQUE_PRE").setValue(UltimaSequenciaCheque(s));
    f("TIPO_PESSOA").setValue(QStringLiteral("F"));
    f("CODIGO_EMPRESA").setValue(p.empresaLocal);
    f("CODIGO_EMPRESA_LOCAL").setValue(p.empresaLocal);
    f("NUMERO_COBRANCA").setValue(0);
    f("DATA").setValue(QDateTime(p.data, QTime(0, 0)));
    f("CODIGO_REPRESENTANTE").setValue(p.representante);
    f("CODIGO_CLIENTE").setValue(p.cliente);
    f("CODIGO_EMPENHO").setValue(p.empenho);
    f("SEQUENCIAL_CONTA_CORRENTE").setValue(p.contaCorrente);
    const db::Result e = s.execute(QStringLiteral("SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO\n"
                                                  "  FROM TRELM_FIN.PARAMETROS P, TRELM_FIN.ESPECIE_TITULO E\n"
                                                  " WHERE P.CODIGO_EMPRESA = :EMPRESA\n"
                                                  "   AND E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_CHEQUE"),
                                   db::Params().set(QStringLiteral("EMPRESA"), p.empresaLocal, db::FieldType::Float));
    if (e.rowCount() > 0) {
        f("SEQUENCIAL_ESPECIE_TITULO").setValue(e.value(0, 0));
        f("CODIGO_ESPECIE").setValue(e.value(0, 1));
        f("DESCRICAO_ESPECIE").setValue(e.value(0, 2));
    }
}

const std::vector<CampoObrigatorio>& CamposObrigatoriosCheque()
{
    static const std::vector<CampoObrigatorio> campos = {
        {"CODIGO_BANCO", "Informe o Banco do cheque!"},
        {"CODIGO_AGENCIA", "Informe a Agência do cheque!"},
        {"NUMERO_CONTA", "Informe a Conta do cheque!"},
        {"NUMERO_CHEQUE", "Informe o número do Cheque!"},
        {"VENCIMENTO_ORIGINAL", "Informe o Vencimento Original do cheque!"},
        {"VENCIMENTO", "Informe o Vencimento do cheque!"},
        {"VALOR", "Informe o Valor do cheque!", true}};
    return campos;
}

void ResolveChavesCheque(db::Session& s, dataset::Query& q)
{
    auto f = [&](const char* campo) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(campo)); };
    const db::Result a = s.execute(QStringLiteral("SELECT SEQUENCIAL_AGENCIA FROM TRELM_FIN.AGENCIA "
                                                  "WHERE CODIGO_AGENCIA = :AGENCIA AND CODIGO_BANCO = :BANCO"),
                                   db::Params()
                                       .set(QStringLiteral("AGENCIA"), f("CODIGO_AGENCIA").asString().trimmed())
                                       .set(QStringLiteral("BANCO"), f("CODIGO_BANCO").value(), db::FieldType::Float));
    f("SEQUENCIAL_AGENCIA").setValue(a.rowCount() ? a.value(0, 0) : QVariant());
    const db::Result e = s.execute(QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM TRELM_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :ESPECIE"),
                                   db::Params().set(QStringLiteral("ESPECIE"), f("CODIGO_ESPECIE").asString().trimmed()));
    if (e.rowCount() > 0)
        f("SEQUENCIAL_ESPECIE_TITULO").setValue(e.value(0, 0));
}

void GravaRecebimentosCheque(db::Session& s, const std::vector<LinhaRecebimento>& linhas, const QList<qlonglong>& cheques)
{
    if (linhas.empty() || cheques.isEmpty())
        throw std::runtime_error("Falta Dados !");
    for (const LinhaRecebimento& l : linhas) {
        const qlonglong recebimento = GravaRecebimentoCheque(s, l);
        for (qlonglong cheque : cheques)
            s.execute(QStringLiteral("INSERT INTO TRELM_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, "
                                     "ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) "
                                     "VALUES (TRELM_FIN.SQ_LINK_RECEBIMENTO_CHEQUE.NEXTVAL, :RECEBIMENTO, :CHEQUE)"),
                      db::Params().set(QStringLiteral("RECEBIMENTO"), recebimento).set(QStringLiteral("CHEQUE"), cheque));
    }
}

} // namespace trelm::receivables
