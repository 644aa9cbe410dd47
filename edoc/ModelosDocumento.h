#pragma once
// Document templates (TRELM.MODELO_DOCUMENTO): who may see them, their parameters and the
// statements that feed them, the data sets built for a run, and the merge of an office
// template (one document per row of each top-level statement) or the report of an "R"
// template. The printing window and the CT-e documents window share it.

#include "platform/dataset/Query.h"
#include "platform/report/ModeloRelatorio.h"
#include "platform/report/QueryData.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>
#include <memory>
#include <vector>

namespace trelm::edoc {

// The templates the user may see: "Código", "Descrição".
QString SqlModelosVisiveis();
// The description of a visible template; null when the code is not one.
QVariant DescricaoModeloVisivel(const QString& codigo);

struct ParametroModelo {
    QString nome;
    QString label;
    QString tipo; // "Caracter", "Numérico", "Data", "Lista de Valores"
    QString valorDefault;
    int tamanho = 0;
    int ordem = 0;
    bool pesquisaDescricao = false;
    bool interno = false;
    QVariant idQuery;

    QString tipoMaiusculo() const { return tipo.toUpper(); }
    bool lista() const { return tipoMaiusculo() == QStringLiteral("LISTA DE VALORES"); }
    bool data() const { return tipoMaiusculo() == QStringLiteral("DATA"); }
};
// The parameters of a template in ORDEM; `visiveis`: only those the user types.
std::vector<ParametroModelo> ParametrosModelo(double idModelo, bool visiveis);
// The lookup statement of a parameter (by its name, without regard to case); empty when none.
QString ComandoPesquisaParametro(double idModelo, const QString& parametro);

// The template row: DESCRICAO, NOME_ARQUIVO, MODELO, TIPO. Nothing when there is no row.
struct ModeloDocumento {
    double id = 0;
    QString descricao;
    QString nomeArquivo;
    QByteArray modelo;
    QString tipo;
    bool relatorio() const { return tipo == QLatin1String("R"); }
};
std::optional<ModeloDocumento> LeModeloDocumento(double idModelo);

// The private folder templates are written to (only the user may read it).
QString PastaModelos();
// Where a template's file is written: its stored name reduced to the base name, in the
// private folder (a stored name cannot lead the file elsewhere).
QString ArquivoModelo(const QString& nomeArquivo);

// The data sets of one run, named "<prefixo>" + NOME (queries), "RBds_" + NOME (their names in
// the data model) and, for report templates, pipelines "RBpp_" + NOME.
class ConjuntosModelo {
public:
    explicit ConjuntosModelo(QString prefixo) : prefixo_(std::move(prefixo)) {}

    // Builds the queries of the template's data statements. With `parametros` each query
    // parameter named as a template parameter gets its type and, unless internal, the default
    // value. With `mestres` statements are built masters first and a detail follows its master
    // (its parameters come from the master's current row by name).
    void monta(double idModelo, const std::vector<ParametroModelo>* parametros, bool mestres);
    void libera();

    dataset::Query* query(const QString& nome) const;
    const std::vector<dataset::Query*>& topo() const { return topo_; }
    std::vector<dataset::Query*> todas() const;
    // The pipelines of a report template: "RBpp_" + NOME.
    report::Pipelines pipelines();

private:
    QString prefixo_;
    std::vector<std::unique_ptr<dataset::Query>> queries_;
    std::vector<QString> nomes_;
    std::vector<dataset::Query*> topo_;
    std::vector<std::unique_ptr<report::QueryData>> dados_;
};

// Merges the office template: per top-level query, opened when closed, one document per row with
// every placeholder of its columns replaced; a template without top-level statements gives one
// document, unchanged. Documents go to the private folder as the template's base name + "-" +
// a counter. Returns their paths.
QStringList MesclaModeloOffice(const QString& arquivoModelo, const std::vector<dataset::Query*>& topo);

// The report of an "R" template over the run's pipelines (a template that cannot be read raises
// report::ReportError).
report::BandReport RelatorioModelo(const ModeloDocumento& modelo, ConjuntosModelo& conjuntos);

inline constexpr const char* kTituloAdvertencia = ".:: Advertência ::.";
inline constexpr const char* kTituloAviso = ".:: Aviso ::.";
inline constexpr const char* kSemSoftware =
    "Não existe nenhum Software necessário para visualizar o documento!\rVerifique a instalação do Microsoft Office ou OpenOffice";
inline constexpr const char* kProblemasModelo = "Problemas ao buscar o modelo. Verifique o cadastro de modelos!";
inline constexpr const char* kProcessoConcluido = "Processo Concluído!";
inline constexpr const char* kOfficeNaoIniciou =
    "Não foi possível iniciar o OpenOffice.\nVerifique se este software está instalado!";
inline constexpr const char* kModeloInacessivel =
    "Não foi possível acessar o modelo do OpenOffice.\nVerifique se existe layout do modelo cadastrado ou se o mesmo não "
    "está sendo visualizado!";

} // namespace trelm::edoc
