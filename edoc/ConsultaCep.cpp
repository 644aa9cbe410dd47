/*
 * Looks up postal codes in a remote service and mirrors the answers in the local tables. Both
 * lookups first build a login hash from settings and database identity, plus a session
 * description, and send the two with the call. ConsultaCEP handles one code: it takes the first
 * result, fills the record and then has SincronizaCidadeCep store town and code.
 * PesquisaEnderecoCep only reshapes the results into rows and leaves the tables alone. The first
 * turns exceptions into a return code, the second lets them through.
 */
#include "edoc/ConsultaCep.h"

#include "edoc/ConsultaCadastro.h"
#include "edoc/WS_CEP.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/Settings.h"
#include "platform/db/Session.h"

#include <QCryptographicHash>

#include <stdexcept>

namespace trelm::edoc {

namespace {

// A missing setting throws, naming the key. ConsultaCEP turns that into 9, while
// PesquisaEnderecoCep passes it to its caller.
QString Configuracao(const char* chave)
{
    const auto valor = platform::Settings::instance().value(chave);
    if (!valor)
        throw std::runtime_error(std::string("Configuração ") + chave + " não informada para o serviço de CEP.");
    return QString::fromStdString(*valor);
}

// USER is tried first and USERNAME, the Windows variable, second. With neither set the result is
// empty.
QString UsuarioEstacao()
{
    QString usuario = qEnvironmentVariable("USER");
    if (usuario.isEmpty())
        usuario = qEnvironmentVariable("USERNAME");
    return usuario;
}

} // namespace

// The text is hashed as its UTF-8 bytes, so accented letters count as two bytes. The upper case is
// part of the login value that gets sent.
QString gerarHashMD5(const QString& texto)
{
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Md5).toHex()).toUpper();
}

// Database "trelm" with CNPJ digits "123" gives "TRELM123". The value goes into a hash, so any
// change of case or order here changes the login.
QString identificacaoBancoEmpresa()
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT SUBSTR(UPPER(CURRENT_DATABASE()), 1, 100) BANCO, SUBSTR(TRELM.SO_NUMERO(CGC), 1, 100) CNPJ"
                       "  FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = TRELM.PKG_TRELM.GET_EMPRESA"),
        {}, QStringLiteral("Q_IdentificacaoBancoEmpresa"));
    if (!r.rowCount())
        return {};
    return r.value(0, QStringLiteral("BANCO")).toString() + r.value(0, QStringLiteral("CNPJ")).toString();
}

QString InformacoesSessao()
{
    // PostgreSQL gives NULL addresses for a connection over a local socket; COALESCE turns them
    // into 'local' so that the labels keep a value.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT COALESCE(HOST(INET_SERVER_ADDR()), 'local') SERVIDOR,"
                       " COALESCE(HOST(INET_CLIENT_ADDR()), 'local') CLIENTE, CURRENT_DATABASE() BANCO, SESSION_USER USUARIO"
                       "  FROM DUAL"),
        {}, QStringLiteral("Q_InformacoesSessao"));
    return QStringLiteral("SR:") + r.value(0, QStringLiteral("SERVIDOR")).toString() + QStringLiteral(" CL:")
           + r.value(0, QStringLiteral("CLIENTE")).toString() + QStringLiteral(" DB:")
           + r.value(0, QStringLiteral("BANCO")).toString() + QStringLiteral(" U:") + UsuarioEstacao()
           + QStringLiteral(" UC:") + r.value(0, QStringLiteral("USUARIO")).toString();
}

// Order matters, since the hash covers the joined text. The session company is queried on each
// call, so a company switch takes effect at once; when the company is not found, the hash covers
// the three settings alone.
QString LoginServicoCep()
{
    return gerarHashMD5(Configuracao("TRELM_CEP_LOGIN_INICIO") + identificacaoBancoEmpresa()
                        + Configuracao("TRELM_CEP_PRODUTO") + Configuracao("TRELM_CEP_LOGIN_FIM"));
}

// The town is settled first because the postal-code row stores its ID.
void SincronizaCidadeCep(TDadosCEP& d)
{
    db::Session& s = Database1();
    const db::Result cidade = s.execute(
        QStringLiteral("SELECT ID_CIDADE FROM TRELM_FIN.CIDADE WHERE UF = :UF AND DESCRICAO = :DESCRICAO"),
        db::Params().set("UF", d.UF).set("DESCRICAO", d.Municipio), QStringLiteral("Q_Cidade"));
    // The name must match exactly, so another spelling or accent counts as a new town. A new one
    // uses the sequence value for both ID_CIDADE and CODIGO, and a municipality code that is not a
    // number is stored as 0.
    if (cidade.rowCount()) {
        d.IDCidade = cidade.value(0, QStringLiteral("ID_CIDADE")).toDouble();
    } else {
        d.IDCidade = ProximoSequencial("TRELM_FIN.SQ_CIDADE");
        s.execute(QStringLiteral("INSERT INTO TRELM_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)"
                                 " VALUES (:ID, :ID, :DESCRICAO, :UF, :IBGE)"),
                  db::Params()
                      .set("ID", d.IDCidade)
                      .set("DESCRICAO", d.Municipio)
                      .set("UF", d.UF)
                      .set("IBGE", d.CodigoMunicipio.toLongLong()),
                  QStringLiteral("Q_InsereCidade"));
    }
    // The code is compared in the form the record carries; ConsultaCEP has put the dash in by
    // then, so the table holds dashed codes.
    const db::Result cep = s.execute(QStringLiteral("SELECT CEP FROM TRELM_FIN.CEP WHERE CEP = :CEP"),
                                     db::Params().set("CEP", d.CEP), QStringLiteral("Q_CEP"));
    if (!cep.rowCount())
        s.execute(QStringLiteral("INSERT INTO TRELM_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO)"
                                 " VALUES (:CEP, :LOGRADOURO, :CODIGO_CIDADE, :BAIRRO)"),
                  db::Params()
                      .set("CEP", d.CEP)
                      .set("LOGRADOURO", d.Endereco)
                      .set("CODIGO_CIDADE", d.IDCidade)
                      .set("BAIRRO", d.Bairro),
                  QStringLiteral("Q_InsereCEP"));
}

int ConsultaCEP(const QString& pCEP, TDadosCEP& d, int timeoutMs)
{
    // Clears the caller's record first, so nothing of an earlier lookup survives when the service
    // finds nothing.
    d = TDadosCEP{};
    try {
        QString cep = pCEP;
        // Removes the character at index 5: "12345-678" becomes "12345678". The dash is not
        // checked, so a code passed without it would lose its sixth digit.
        cep.remove(5, 1);
        const std::vector<ResultadoCep> r = ConsultaCep(LoginServicoCep(), cep, InformacoesSessao(), timeoutMs);
        if (r.empty())
            return -1;
        const ResultadoCep& p = r.front();
        d.CodigoMunicipio = p.cod_munic;
        d.CEP = FormataCEP(p.cep);
        d.Endereco = p.endereco;
        d.UF = p.uf;
        d.Municipio = p.nome_munic;
        d.Bairro = p.bairro;
        // Runs after the record is filled, so when the tables fail and the result is 9, the
        // service's data are already in it.
        SincronizaCidadeCep(d);
        return 0;
    } catch (const std::exception&) {
        return 9;
    }
}

QList<LinhaPesquisaCep> PesquisaEnderecoCep(const QString& endereco, const QString& bairro, const QString& municipio,
                                           const QString& uf, int limite, int timeoutMs)
{
    QList<LinhaPesquisaCep> linhas;
    // The temporary list lives until the loop ends. An empty answer gives an empty list.
    for (const ResultadoCep& r :
         ConsultaEndereco(LoginServicoCep(), endereco, bairro, municipio, uf, limite, InformacoesSessao(), timeoutMs))
        linhas.append({FormataCEP(r.cep), r.endereco, r.bairro, r.nome_munic, r.uf});
    return linhas;
}

} // namespace trelm::edoc
