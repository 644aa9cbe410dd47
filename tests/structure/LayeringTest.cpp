// Which folder may include which, checked over the source tree: the layering that every folder
// is written to (README.md of each folder), as a table.
//
//   platform             includes only platform
//   framework            platform and framework
//   a subsystem folder   platform, framework, itself, and of another subsystem only its
//                        registration header (<folder>/Registro.h) and the seam headers below
//   shell                anything of the module
//   host, tests, benchmarks: anything
//
// A top-level folder that is not named in the table and holds sources is a subsystem folder, so
// a new folder is checked from its first file on.
#include "tests/support/TestSettings.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

enum class Camada { Platform, Framework, Subsistema, Shell, Livre };

// The folders that are not subsystems.
const QHash<QString, Camada> kCamadas{
    {"platform", Camada::Platform}, {"framework", Camada::Framework}, {"shell", Camada::Shell},
    {"host", Camada::Livre},        {"tests", Camada::Livre},         {"benchmarks", Camada::Livre},
};
// Folders without module code.
const QSet<QString> kForaDoCodigo{"build", "cmake", "config", "database", "scripts"};

// The seam headers that a subsystem may include from another one (besides <folder>/Registro.h):
// declared by the folder that calls the seam, filled in by the folder that provides it.
const QSet<QString> kCosturas{
    "invoicing/JanelasAcerto.h",
    "edoc/JanelasEdoc.h",
    "payables/NumeracaoNota.h",
    "payables/ControlesDesenhados.h",
    "payables/JanelasNotaEntrada.h",
    "payables/JanelasTituloPagar.h",
    "payment_methods/JanelasPagar.h",
    "payment_methods/LeitorCodBar.h",
    "returns/JanelasDevolucao.h",
    "sales_invoices/JanelasNotaAvulsa.h",
    "sales_invoices/JanelasNotaFaturada.h",
    "receivables/JanelasTituloReceber.h",
    "receivables/RegrasTituloReceber.h",
    "receivables/ConsultasTituloReceberCampos.h",
    "bank_slips/GerenciadorEdoc.h",
    "bank_slips/JanelasReceber.h",
    "bank_slips/JanelasBoleto.h",
    "service_proxies/ServicoSMP.h",
    "service_proxies/ServicoViagem.h",
    "purchase_orders/MonitoramentoPropriedade.h",
};

Camada camadaDe(const QString& pasta)
{
    return kCamadas.value(pasta, Camada::Subsistema);
}

// Whether a file of folder `pasta` may include `incluido` (a path from the project root).
bool permitido(const QString& pasta, const QString& incluido)
{
    const QString destino = incluido.section(QLatin1Char('/'), 0, 0);
    if (destino == pasta)
        return true;
    switch (camadaDe(pasta)) {
    case Camada::Platform:
        return false;
    case Camada::Framework:
        return destino == QLatin1String("platform");
    case Camada::Subsistema:
        if (destino == QLatin1String("platform") || destino == QLatin1String("framework"))
            return true;
        if (camadaDe(destino) != Camada::Subsistema)
            return false;
        return incluido == destino + QLatin1String("/Registro.h") || kCosturas.contains(incluido);
    case Camada::Shell:
        return camadaDe(destino) != Camada::Livre;
    case Camada::Livre:
        return true;
    }
    return false;
}

TEST(Layering, TheRulesTable)
{
    struct Caso {
        const char* pasta;
        const char* incluido;
        bool permitido;
    };
    const Caso casos[] = {
        {"platform", "platform/db/Session.h", true},
        {"platform", "framework/Registro.h", false},
        {"platform", "invoicing/Registro.h", false},
        {"framework", "platform/db/Session.h", true},
        {"framework", "shell/Library.h", false},
        {"framework", "invoicing/JanelasAcerto.h", false},
        {"invoicing", "framework/forms/U_DetailGrid5.h", true},
        {"invoicing", "shell/Library.h", false},
        {"invoicing", "host/HostSession.h", false},
        {"bank_slips", "invoicing/Registro.h", true},
        {"bank_slips", "invoicing/U_FaturamentoEntrada.h", false},
        {"purchase_orders", "invoicing/JanelasAcerto.h", true},
        {"purchase_orders", "bank_slips/gbCobranca.h", false},
        {"shell", "invoicing/U_FaturamentoEntrada.h", true},
        {"shell", "tests/support/TestDatabase.h", false},
        {"tests", "shell/Library.h", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(permitido(QString::fromLatin1(c.pasta), QString::fromLatin1(c.incluido)), c.permitido)
            << c.pasta << " -> " << c.incluido;
}

TEST(Layering, EveryIncludeOfTheTreeFollowsTheRules)
{
    static const QRegularExpression include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const QDir raiz(QString::fromStdString(trelm::test::sourcePath("")));
    QSet<QString> pastasDoTopo;
    for (const QString& p : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!kForaDoCodigo.contains(p) && !p.startsWith(QLatin1Char('.')) &&
            !QFileInfo::exists(raiz.filePath(p + QStringLiteral("/CMakeCache.txt")))) // a build folder
            pastasDoTopo.insert(p);

    QStringList violacoes;
    int arquivos = 0;
    for (const QString& pasta : pastasDoTopo) {
        QDirIterator it(raiz.filePath(pasta), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QFile arquivo(caminho);
            if (!arquivo.open(QIODevice::ReadOnly))
                continue;
            ++arquivos;
            const QDir aqui = QFileInfo(caminho).dir();
            int linha = 0;
            while (!arquivo.atEnd()) {
                ++linha;
                const auto m = include.match(QString::fromUtf8(arquivo.readLine()));
                if (!m.hasMatch())
                    continue;
                const QString incluido = m.captured(1);
                // A name beside the file is its own folder's; one that is neither beside it nor
                // under a folder of the tree is generated (moc) and belongs to no layer.
                if (QFileInfo::exists(aqui.filePath(incluido)) ||
                    !pastasDoTopo.contains(incluido.section(QLatin1Char('/'), 0, 0)))
                    continue;
                if (!permitido(pasta, incluido))
                    violacoes << raiz.relativeFilePath(caminho) + QLatin1Char(':') + QString::number(linha) +
                                     QStringLiteral(": ") + incluido;
            }
        }
    }
    EXPECT_GT(arquivos, 100); // the tree was found
    EXPECT_TRUE(violacoes.isEmpty()) << "includes against the layering (README.md of the folder):\n"
                                     << violacoes.join(QLatin1Char('\n')).toStdString();
}

} // namespace
