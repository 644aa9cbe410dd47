#include "edoc/MDFeTX2.h"

#include "edoc/ConsultasMDFe.h"
#include "edoc/RetornoManager.h"
#include "edoc/Tx2.h"
#include "framework/trelm/Database1.h"
#include "platform/db/Session.h"

namespace trelm::edoc {

namespace {

db::Session& sessao() { return Database1(); }

db::Params doMDFe(double id)
{
    db::Params p;
    p.set(QStringLiteral("ID_MDFE"), id, db::FieldType::Float);
    return p;
}

db::Params comNotas(db::Params p, const std::function<NotasTecnicasMDFe()>& notas)
{
    const NotasTecnicasMDFe n = notas ? notas() : NotasTecnicasMDFe{};
    p.set(QStringLiteral("NT_2021_001"), n.nt2021001, db::FieldType::Integer);
    p.set(QStringLiteral("NT_2021_002"), n.nt2021002, db::FieldType::Integer);
    p.set(QStringLiteral("NT_2022_001"), n.nt2022001, db::FieldType::Integer);
    return p;
}

void grupos(QStringList& tx2, const db::Result& r, const QString& incluir, const QString& salvar)
{
    for (int i = 0; i < r.rowCount(); ++i) {
        tx2.append(incluir);
        adicionarCamposTX2(tx2, r, i);
        tx2.append(salvar);
    }
}

void grupos(QStringList& tx2, const QString& sql, const db::Params& p, const QString& nome)
{
    grupos(tx2, sessao().execute(sql, p), QStringLiteral("incluir") + nome, QStringLiteral("salvar") + nome);
}

QString hashDoMDFe(double id)
{
    const db::Result dados = sessao().execute(
        QStringLiteral("SELECT M.CODIGO_EMPRESA, M.CHAVE_ACESSO, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH"
                       "  FROM TRELM_FIS.MDFE M LEFT JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA"
                       " WHERE M.ID_MDFE = :ID_MDFE"),
        doMDFe(id));
    if (!dados.rowCount() || dados.value(0, QStringLiteral("ENVIA_HASH")).toInt() != 1)
        return QString();
    return hashCSRTEmpresa(dados.value(0, QStringLiteral("CODIGO_EMPRESA")).toInt(),
                           dados.value(0, QStringLiteral("CHAVE_ACESSO")).toString().trimmed());
}

} // namespace

void gerarTX2MDFe(TMDFe& mdfe, qint64 lote, const std::function<NotasTecnicasMDFe()>& notas)
{
    mdfe.MDFe.clear();
    QStringList& tx2 = mdfe.MDFe;
    const db::Params id = doMDFe(mdfe.id_mdfe);

    db::Params p = id;
    p.set(QStringLiteral("HASHCSRT"), hashDoMDFe(mdfe.id_mdfe), db::FieldType::String);
    const db::Result tags = sessao().execute(SqlTagsMDFe(), p);
    const QString chave = tags.rowCount() ? tags.value(0, QStringLiteral("id_3")).toString().mid(4, 44) : QString();
    if (chave.trimmed().isEmpty())
        throw ErroManager(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    mdfe.chave_acesso = chave;

    tx2.append(QStringLiteral("incluirenviMDFe"));
    tx2.append(QStringLiteral("idLote=") + QString::number(lote));
    tx2.append(QStringLiteral("versao=3.00"));
    adicionarCamposTX2(tx2, tags, 0);
    tx2.append(QStringLiteral("salvarenviMDFe"));

    grupos(tx2, SqlTagsMDFeMunicipioCarregamento(), id, QStringLiteral("infMunCarrega"));
    grupos(tx2, SqlTagsMDFePercurso(), id, QStringLiteral("infPercurso"));

    // Each unloading municipality encloses its own documents.
    const db::Result municipios = sessao().execute(SqlTagsMunicipioDescarga(), id);
    for (int i = 0; i < municipios.rowCount(); ++i) {
        tx2.append(QStringLiteral("incluirinfMunDescarga"));
        adicionarCamposTX2(tx2, municipios, i);
        db::Params doc = id;
        doc.set(QStringLiteral("CODIGO_MUNICIPIO_IBGE"), municipios.value(i, QStringLiteral("CODIGO_MUNICIPIO_IBGE")),
                db::FieldType::String);
        grupos(tx2, SqlTagsMDFeCTe(), doc, QStringLiteral("infCTe"));
        grupos(tx2, SqlTagsMDFeCT(), doc, QStringLiteral("infCT"));
        grupos(tx2, SqlTagsMDFeNFe(), doc, QStringLiteral("infNFe"));
        grupos(tx2, SqlTagsMDFeNF(), doc, QStringLiteral("infNF"));
        tx2.append(QStringLiteral("salvarinfMunDescarga"));
    }

    grupos(tx2, SqlTagsMDFeLacre(), id, QStringLiteral("lacres"));
    grupos(tx2, SqlTagsMDFeModalRodoviario(), comNotas(id, notas), QStringLiteral("Rodo"));
    grupos(tx2, sessao().execute(SqlTagsMDFeCiotRodoviario(), id), QStringLiteral("INCLUIRINFCIOT"),
           QStringLiteral("SALVARINFCIOT"));
    grupos(tx2, SqlTagsMDFeCondutor(), id, QStringLiteral("condutor"));
    grupos(tx2, SqlTagsMDFeReboque(), id, QStringLiteral("veicReboque"));
    grupos(tx2, SqlTagsMDFeValePedagio(), comNotas(id, notas), QStringLiteral("disp"));
    grupos(tx2, sessao().execute(SqlTagsMDFeContratante(), comNotas(id, notas)), QStringLiteral("INCLUIRINFCONTRATANTE"),
           QStringLiteral("SALVARINFCONTRATANTE"));

    // Each insurance encloses its endorsements.
    const db::Result seguros = sessao().execute(SqlTagsMDFeSeguro(), id);
    for (int i = 0; i < seguros.rowCount(); ++i) {
        tx2.append(QStringLiteral("incluirseg"));
        adicionarCamposTX2(tx2, seguros, i);
        db::Params s;
        s.set(QStringLiteral("ID_MDFE_SEGURO"), seguros.value(i, QStringLiteral("ID_MDFE_SEGURO")), db::FieldType::Float);
        grupos(tx2, sessao().execute(SqlTagsMDFeAverbacao(), s), QStringLiteral("INCLUIRNAVER"),
               QStringLiteral("SALVARNAVER"));
        tx2.append(QStringLiteral("salvarseg"));
    }

    grupos(tx2, SqlTagsMDFeInfPag(), comNotas(id, notas), QStringLiteral("infPag"));
    grupos(tx2, SqlTagsMDFeComp(), id, QStringLiteral("Comp"));
    grupos(tx2, SqlTagsMDFeInfPrazo(), id, QStringLiteral("infPrazo"));
    gravarTX2MDFe(mdfe);
}

void gravarTX2MDFe(const TMDFe& mdfe)
{
    try {
        db::Params p = doMDFe(mdfe.id_mdfe);
        p.set(QStringLiteral("ARQUIVO_TX2"), mdfe.MDFe.join(QStringLiteral("\r\n")), db::FieldType::Memo);
        sessao().execute(QStringLiteral("UPDATE TRELM_FIS.MDFE SET ARQUIVO_TX2 = :ARQUIVO_TX2 WHERE ID_MDFE = :ID_MDFE"), p);
    } catch (const std::exception&) {
    }
}

} // namespace trelm::edoc
