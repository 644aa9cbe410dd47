/*
 * Keeps the paper forms registered for each printer, with a default form for each, and applies the
 * chosen size to a page setup. Forms and defaults live in an INI file that is read on construction
 * and rewritten after each change; the chosen printer and current paper exist in memory only.
 * Operations on forms refer to the effective printer, which is the chosen one while it is still
 * installed and otherwise the first in the list. Loading sets no current paper: that happens when
 * a printer is chosen, a form is registered or a default is set.
 */
#include "platform/report/FormulariosPapel.h"

#include "platform/Settings.h"
#include "platform/report/Page.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportError.h"

#include <QSettings>
#include <QStandardPaths>

namespace trelm::report {

namespace {

// Setting that supplies a default form when the file has none: printer "Laser1" gives
// "TRELM_FORMULARIO_PADRAO_LASER1".
std::string chavePadrao(const QString& impressora)
{
    return ("TRELM_FORMULARIO_PADRAO_" + impressora.toUpper()).toStdString();
}

} // namespace

FormulariosPapel& FormulariosPapel::instancia()
{
    static FormulariosPapel unica;
    return unica;
}

FormulariosPapel::FormulariosPapel() { carrega(); }

QString FormulariosPapel::arquivo()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/trelm/formularios-papel.ini");
}

// Replaces what is in memory with the file's contents. A missing file reads as an array of size 0
// and leaves both tables empty.
void FormulariosPapel::carrega()
{
    formularios_.clear();
    padroes_.clear();
    QSettings f(arquivo(), QSettings::IniFormat);
    const int n = f.beginReadArray(QStringLiteral("impressoras"));
    for (int i = 0; i < n; ++i) {
        f.setArrayIndex(i);
        const QString impressora = f.value(QStringLiteral("nome")).toString();
        // Skipped before the inner array is opened, so beginReadArray() and endArray() stay
        // paired.
        if (impressora.isEmpty())
            continue;
        const QString padrao = f.value(QStringLiteral("padrao")).toString();
        // grava() writes an empty default for a printer that has none; storing it would hide the
        // fallback in formularioPadrao().
        if (!padrao.isEmpty())
            padroes_.insert(impressora, padrao);
        const int m = f.beginReadArray(QStringLiteral("formularios"));
        for (int j = 0; j < m; ++j) {
            f.setArrayIndex(j);
            const QString nome = f.value(QStringLiteral("nome")).toString();
            const QSizeF tamanho(f.value(QStringLiteral("larguraMm")).toDouble(),
                                 f.value(QStringLiteral("alturaMm")).toDouble());
            // Both sides must be greater than zero, so an entry with a missing or unreadable
            // measure is dropped.
            if (!nome.isEmpty() && tamanho.isValid() && !tamanho.isEmpty())
                formularios_[impressora].insert(nome, tamanho);
        }
        f.endArray();
    }
    f.endArray();
}

void FormulariosPapel::grava() const
{
    QSettings f(arquivo(), QSettings::IniFormat);
    // Removes the old array first; otherwise a shorter list would leave stale entries behind at
    // the higher indexes.
    f.remove(QStringLiteral("impressoras"));
    QStringList impressoras = formularios_.keys();
    // A printer may have a default but no forms of its own, so the names of both tables are
    // joined.
    for (const QString& p : padroes_.keys())
        if (!impressoras.contains(p))
            impressoras << p;
    impressoras.sort();
    f.beginWriteArray(QStringLiteral("impressoras"), int(impressoras.size()));
    for (int i = 0; i < impressoras.size(); ++i) {
        f.setArrayIndex(i);
        f.setValue(QStringLiteral("nome"), impressoras[i]);
        f.setValue(QStringLiteral("padrao"), padroes_.value(impressoras[i]));
        const QHash<QString, QSizeF> formas = formularios_.value(impressoras[i]);
        QStringList nomes = formas.keys();
        nomes.sort();
        f.beginWriteArray(QStringLiteral("formularios"), int(nomes.size()));
        for (int j = 0; j < nomes.size(); ++j) {
            f.setArrayIndex(j);
            f.setValue(QStringLiteral("nome"), nomes[j]);
            f.setValue(QStringLiteral("larguraMm"), formas.value(nomes[j]).width());
            f.setValue(QStringLiteral("alturaMm"), formas.value(nomes[j]).height());
        }
        f.endArray();
    }
    f.endArray();
    f.sync();
}

// Worked out anew on each call, since the installed printers can change. impressora_ keeps the
// user's choice, which counts again if that printer returns. The result is empty when there is no
// printer.
QString FormulariosPapel::impressoraEfetiva() const
{
    const QStringList nomes = printers().names();
    if (!impressora_.isEmpty() && nomes.contains(impressora_))
        return impressora_;
    return nomes.isEmpty() ? QString() : nomes.first();
}

QString FormulariosPapel::impressora() const { return impressoraEfetiva(); }

// Drops the current paper and takes the printer's default form instead. A default that is not
// among the printer's registered forms is ignored, which leaves no paper set.
void FormulariosPapel::defineImpressora(const QString& impressora)
{
    impressora_ = impressora;
    papel_.reset();
    const QString atual = impressoraEfetiva();
    const QString padrao = formularioPadrao(atual);
    if (!padrao.isEmpty() && formularios_.value(atual).contains(padrao))
        papel_ = formularios_.value(atual).value(padrao);
}

std::optional<QSizeF> FormulariosPapel::papel() const { return papel_; }

// Centimetres become millimetres, so 21 by 30 is stored as 210 by 300. A form with the same name
// is overwritten. The new form becomes the current paper, but not the printer's default.
void FormulariosPapel::registraFormulario(const QString& nome, int larguraCm, int alturaCm)
{
    const QString atual = impressoraEfetiva();
    if (atual.isEmpty())
        return;
    const QSizeF tamanho(larguraCm * 10.0, alturaCm * 10.0);
    formularios_[atual].insert(nome.left(kTamanhoNomeFormulario), tamanho);
    papel_ = tamanho;
    grava();
}

void FormulariosPapel::defineFormularioPadrao(const QString& nome)
{
    const QString atual = impressoraEfetiva();
    if (atual.isEmpty())
        return;
    // Cut to the same length as in registraFormulario(), or a long name would not match its stored
    // key.
    const QString forma = nome.left(kTamanhoNomeFormulario);
    // Tested before anything changes, so an unknown form leaves the default, the paper and the
    // file as they were.
    if (!formularios_.value(atual).contains(forma))
        throw ReportError(QStringLiteral("O formulário \"%1\" não está cadastrado na impressora \"%2\".").arg(forma, atual));
    padroes_.insert(atual, forma);
    papel_ = formularios_.value(atual).value(forma);
    grava();
}

// A default from the file comes before the one in the settings.
QString FormulariosPapel::formularioPadrao(const QString& impressora) const
{
    if (impressora.isEmpty())
        return QString();
    if (const auto p = padroes_.find(impressora); p != padroes_.end())
        return *p;
    return QString::fromStdString(platform::Settings::instance().value(chavePadrao(impressora), std::string()));
}

QHash<QString, QSizeF> FormulariosPapel::formularios(const QString& impressora) const
{
    return formularios_.value(impressora);
}

// Without a current paper the setup stays untouched. Portrait is set along with the size, so that
// an earlier orientation does not remain with the new paper.
void FormulariosPapel::aplicaPapel(PageSetup& setup) const
{
    if (papel_) {
        setup.paperMm = *papel_;
        setup.orientation = Orientation::Portrait;
    }
}

// Forgets the chosen printer and paper and reads the file again. The paper stays unset even if the
// printer has a default, until one is chosen again.
void FormulariosPapel::reinicia()
{
    impressora_.clear();
    papel_.reset();
    carrega();
}

} // namespace trelm::report
