/*
 * Reads document templates from the database and fills them with data, as office documents or as a
 * report. The lookups at the top give the templates the user may see, their parameters and their
 * content. ConjuntosModelo then builds one query per data set of a template, links details to
 * masters, and owns them all. Its top-level queries feed MesclaModeloOffice, which writes one
 * document per row, while RelatorioModelo uses the pipelines. Pointers handed out by
 * ConjuntosModelo last only until its next monta or libera.
 */
#include "edoc/ModelosDocumento.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Session.h"
#include "platform/report/DocumentoOffice.h"
#include "platform/report/ModeloRelatorio.h"
#include "platform/report/ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace trelm::edoc {

namespace {

// Goes after a WHERE or AND of a query that names MODELO_DOCUMENTO as M. A template passes when
// its folder belongs to a group that lists the database session's user (Oracle's USER).
const char* const kVisivel =
    " M.ID_GRUPO_DOCUMENTO_PASTA IN (SELECT PASTA.ID_GRUPO_DOCUMENTO_PASTA"
    "   FROM TRELM.GRUPO_DOCUMENTO_PASTA PASTA, TRELM.GRUPO_DOCUMENTO_USUARIO GRUPO"
    "  WHERE GRUPO.ID_GRUPO_DOCUMENTO = PASTA.ID_GRUPO_DOCUMENTO"
    "    AND GRUPO.USUARIO LIKE TRIM(USER))";

bool verdadeiro(const QVariant& v) { return !v.isNull() && v.toInt() != 0; }

// The words are compared exactly, accent and case included, with what the TIPO column holds. Any
// other word gives Unknown instead of an error.
db::FieldType tipoDoParametro(const QString& tipo)
{
    if (tipo == QLatin1String("Caracter"))
        return db::FieldType::String;
    if (tipo == QStringLiteral("Numérico"))
        return db::FieldType::Float;
    if (tipo == QLatin1String("Data"))
        return db::FieldType::DateTime;
    return db::FieldType::Unknown;
}

} // namespace

QString SqlModelosVisiveis()
{
    return QStringLiteral("SELECT M.ID_MODELO_DOCUMENTO \"Código\", M.DESCRICAO \"Descrição\""
                          "  FROM TRELM.MODELO_DOCUMENTO M WHERE") +
           QLatin1String(kVisivel);
}

// A code that is no number, a template that does not exist and one the user may not see all give
// the same invalid QVariant. " 12 " is looked up as 12, while "12a" never reaches the database. A
// found template without description gives a valid, empty text.
QVariant DescricaoModeloVisivel(const QString& codigo)
{
    bool ok = false;
    const double id = codigo.trimmed().toDouble(&ok);
    if (!ok)
        return {};
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT M.DESCRICAO FROM TRELM.MODELO_DOCUMENTO M WHERE M.ID_MODELO_DOCUMENTO = :ID AND") +
            QLatin1String(kVisivel),
        db::Params().set("ID", id));
    return r.rowCount() ? QVariant(r.value(0, 0).toString()) : QVariant();
}

// With `visiveis` the internal parameters are left out, a NULL mark counting as not internal.
// Columns are read by position, so the SELECT list and the indexes below must change together.
std::vector<ParametroModelo> ParametrosModelo(double idModelo, bool visiveis)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT P.NOME, P.LABEL, P.TIPO, P.VALOR_DEFAULT, P.TAMANHO, P.ORDEM, P.PESQUISA_DESCRICAO, "
                       "P.PARAMETRO_INTERNO, P.ID_MODELO_DOCUMENTO_QUERY"
                       "  FROM TRELM.MODELO_DOCUMENTO_PARAMETRO P"
                       " WHERE P.ID_MODELO_DOCUMENTO = :ID") +
            (visiveis ? QStringLiteral(" AND NVL(P.PARAMETRO_INTERNO, 0) = 0") : QString()) +
            QStringLiteral(" ORDER BY P.ORDEM"),
        db::Params().set("ID", idModelo));
    std::vector<ParametroModelo> ps;
    for (int i = 0; i < r.rowCount(); ++i) {
        ParametroModelo p;
        p.nome = r.value(i, 0).toString();
        p.label = r.value(i, 1).toString();
        p.tipo = r.value(i, 2).toString();
        p.valorDefault = r.value(i, 3).toString();
        p.tamanho = r.value(i, 4).toInt();
        p.ordem = r.value(i, 5).toInt();
        p.pesquisaDescricao = r.value(i, 6).toInt() == 1;
        p.interno = verdadeiro(r.value(i, 7));
        // Kept as a QVariant so that a parameter without a search query stays NULL and is not
        // mistaken for id 0.
        p.idQuery = r.value(i, 8);
        ps.push_back(p);
    }
    return ps;
}

// Names match regardless of case. An empty result means that the parameter is unknown or has no
// query linked.
QString ComandoPesquisaParametro(double idModelo, const QString& parametro)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT Q.COMANDO_SQL FROM TRELM.MODELO_DOCUMENTO_QUERY Q, TRELM.MODELO_DOCUMENTO_PARAMETRO P"
                       " WHERE Q.ID_MODELO_DOCUMENTO_QUERY = P.ID_MODELO_DOCUMENTO_QUERY"
                       "   AND P.ID_MODELO_DOCUMENTO = :ID AND UPPER(P.NOME) = UPPER(:NOME)"),
        db::Params().set("ID", idModelo).set("NOME", parametro));
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

std::optional<ModeloDocumento> LeModeloDocumento(double idModelo)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT M.DESCRICAO, M.NOME_ARQUIVO, M.MODELO, M.TIPO FROM TRELM.MODELO_DOCUMENTO M"
                       " WHERE M.ID_MODELO_DOCUMENTO = :ID"),
        db::Params().set("ID", idModelo));
    if (!r.rowCount())
        return std::nullopt;
    ModeloDocumento m;
    m.id = idModelo;
    m.descricao = r.value(0, 0).toString();
    m.nomeArquivo = r.value(0, 1).toString();
    m.modelo = r.value(0, 2).toByteArray();
    m.tipo = r.value(0, 3).toString();
    return m;
}

QString PastaModelos()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString pasta = base + QStringLiteral("/trelm-modelos-") + QString::number(qulonglong(QFileInfo(base).ownerId()));
    QDir().mkpath(pasta);
    // Set on each call, also when the folder already existed. The execute right is what lets the
    // owner enter a directory on Unix.
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pasta;
}

// Only the last part of the stored name is used, so the file stays inside PastaModelos.
// Backslashes are turned first, since Qt splits on "/" alone on Unix: "C:\docs\contrato.docx"
// gives "contrato.docx". An empty name, "." or ".." becomes "modelo".
QString ArquivoModelo(const QString& nomeArquivo)
{
    QString base = QFileInfo(QString(nomeArquivo).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("modelo");
    return PastaModelos() + QLatin1Char('/') + base;
}

void ConjuntosModelo::monta(double idModelo, const std::vector<ParametroModelo>* parametros, bool mestres)
{
    libera();
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT Q.ID_MODELO_DOCUMENTO_QUERY, Q.NOME, Q.COMANDO_SQL, NVL(Q.ID_QUERY_MASTER, 0)"
                       "  FROM TRELM.MODELO_DOCUMENTO_QUERY Q"
                       " WHERE Q.ID_MODELO_DOCUMENTO = :ID AND NVL(Q.PESQUISA, 0) <> 1") +
            (mestres ? QStringLiteral(" ORDER BY NVL(Q.ID_QUERY_MASTER, 0), Q.ID_MODELO_DOCUMENTO_QUERY")
                     : QStringLiteral(" ORDER BY Q.ID_MODELO_DOCUMENTO_QUERY")),
        db::Params().set("ID", idModelo));
    // Plain pointers stay valid while queries_ grows, because the vector moves the unique_ptr and
    // not the query it owns.
    std::map<double, dataset::Query*> porId;
    struct Pendente {
        dataset::Query* q;
        double master;
    };
    // Links wait until all queries exist, since a detail can be read before the master it names.
    std::vector<Pendente> detalhes;
    for (int i = 0; i < r.rowCount(); ++i) {
        auto q = std::make_unique<dataset::Query>(&Database1());
        const QString nome = r.value(i, 1).toString();
        q->setObjectName(prefixo_ + nome);
        q->setSql(r.value(i, 2).toString());
        if (parametros)
            for (const QString& p : q->paramNames())
                for (const ParametroModelo& tp : *parametros)
                    if (tp.nome.toUpper() == p) {
                        const db::FieldType tipo = tipoDoParametro(tp.tipo);
                        // An internal parameter starts as a null of its type, whatever default is
                        // stored; the others start with their default text. A parameter of the SQL
                        // without a matching row is not set here.
                        q->setParam(p, tp.interno ? db::nullOf(tipo) : QVariant(tp.valorDefault), tipo);
                    }
        const double master = r.value(i, 3).toDouble();
        porId[r.value(i, 0).toDouble()] = q.get();
        // With `mestres` false a detail is neither linked nor put in topo_, but it is still kept
        // in queries_ and found by name.
        if (master == 0)
            topo_.push_back(q.get());
        else if (mestres)
            detalhes.push_back({q.get(), master});
        nomes_.push_back(nome);
        queries_.push_back(std::move(q));
    }
    // A detail whose master was not loaded, for example one excluded by PESQUISA = 1, stays
    // unlinked.
    for (const Pendente& d : detalhes)
        if (auto it = porId.find(d.master); it != porId.end()) {
            d.q->setMaster(it->second);
            // Each move of the master opens (when closed) and refreshes its details; a detail
            // that fails stays as it was.
            dataset::Query* detalhe = d.q;
            // The detail is also the context object, so Qt drops the connection when it is
            // destroyed and a later move of the master cannot reach a dead pointer.
            QObject::connect(it->second, &dataset::Query::scrolled, detalhe, [detalhe] {
                try {
                    if (!detalhe->isActive())
                        detalhe->open();
                    else
                        detalhe->refresh();
                } catch (const std::exception&) {
                }
            });
        }
}

void ConjuntosModelo::libera()
{
    // The report data refer to the queries, so they go first; topo_ holds plain pointers into the
    // same queries.
    dados_.clear();
    topo_.clear();
    nomes_.clear();
    // Details before their masters.
    while (!queries_.empty())
        queries_.pop_back();
}

// nomes_ and queries_ share their index, so both must be filled and emptied together. Of two equal
// names the first wins.
dataset::Query* ConjuntosModelo::query(const QString& nome) const
{
    for (size_t i = 0; i < nomes_.size(); ++i)
        if (nomes_[i].compare(nome, Qt::CaseInsensitive) == 0)
            return queries_[i].get();
    return nullptr;
}

std::vector<dataset::Query*> ConjuntosModelo::todas() const
{
    std::vector<dataset::Query*> v;
    for (const auto& q : queries_)
        v.push_back(q.get());
    return v;
}

report::Pipelines ConjuntosModelo::pipelines()
{
    report::Pipelines p;
    // Replaces the data objects of an earlier call, so pipelines obtained before are no longer
    // usable. Queries already open keep their current rows; only closed ones are opened.
    dados_.clear();
    for (size_t i = 0; i < queries_.size(); ++i) {
        if (!queries_[i]->isActive())
            queries_[i]->open();
        dados_.push_back(std::make_unique<report::QueryData>(*queries_[i]));
        p.insert(QStringLiteral("RBpp_") + nomes_[i], dados_.back().get());
    }
    return p;
}

QStringList MesclaModeloOffice(const QString& arquivoModelo, const std::vector<dataset::Query*>& topo)
{
    const QFileInfo info(arquivoModelo);
    const QString pasta = info.absolutePath() + QLatin1Char('/');
    int contador = 0;
    // One counter runs across all queries: with "contrato.docx" and two queries of 3 and 2 rows
    // the files are contrato-1.docx to contrato-5.docx, beside the template.
    const auto destino = [&] {
        return pasta + info.completeBaseName() + QLatin1Char('-') + QString::number(++contador) + QLatin1Char('.') +
               info.suffix();
    };
    QStringList documentos;
    // A template without top-level queries still gives one document, merged with no values.
    // Queries that exist but return no rows give none, and the list comes back empty.
    if (topo.empty()) {
        const QString d = destino();
        report::mesclaDocumentoOffice(arquivoModelo, d, {});
        documentos << d;
        return documentos;
    }
    for (dataset::Query* q : topo) {
        if (!q->isActive())
            q->open();
        const QStringList campos = q->fieldNames();
        for (int linha = 0; linha < q->recordCount(); ++linha) {
            report::ValoresMarcadores valores;
            // Keys are in upper case whatever the case of the column, so the merge has to look
            // markers up in that form.
            for (int c = 0; c < campos.size(); ++c)
                valores.insert(campos[c].toUpper(), report::displayText(q->valueAt(linha, c)));
            const QString d = destino();
            report::mesclaDocumentoOffice(arquivoModelo, d, valores);
            documentos << d;
        }
    }
    return documentos;
}

report::BandReport RelatorioModelo(const ModeloDocumento& modelo, ConjuntosModelo& conjuntos)
{
    report::ModeloRelatorio m = report::carregaModelo(QString::fromUtf8(modelo.modelo));
    if (m.nome.isEmpty())
        m.nome = modelo.descricao;
    // The pipelines point into `conjuntos`, so it must outlive their use by the report and not be
    // rebuilt meanwhile.
    return report::montaRelatorio(m, conjuntos.pipelines());
}

} // namespace trelm::edoc
