#include "platform/report/FormulariosPapel.h"

#include "platform/Settings.h"
#include "platform/report/Page.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportError.h"

namespace trelm::report {

namespace {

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

QString FormulariosPapel::impressoraEfetiva() const
{
    const QStringList nomes = printers().names();
    if (!impressora_.isEmpty() && nomes.contains(impressora_))
        return impressora_;
    return nomes.isEmpty() ? QString() : nomes.first();
}

QString FormulariosPapel::impressora() const { return impressoraEfetiva(); }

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

void FormulariosPapel::registraFormulario(const QString& nome, int larguraCm, int alturaCm)
{
    const QString atual = impressoraEfetiva();
    if (atual.isEmpty())
        return;
    const QSizeF tamanho(larguraCm * 10.0, alturaCm * 10.0);
    formularios_[atual].insert(nome.left(kTamanhoNomeFormulario), tamanho);
    papel_ = tamanho;
}

void FormulariosPapel::defineFormularioPadrao(const QString& nome)
{
    const QString atual = impressoraEfetiva();
    if (atual.isEmpty())
        return;
    const QString forma = nome.left(kTamanhoNomeFormulario);
    if (!formularios_.value(atual).contains(forma))
        throw ReportError(QStringLiteral("O formulário \"%1\" não está cadastrado na impressora \"%2\".").arg(forma, atual));
    platform::Settings::instance().setOverride(chavePadrao(atual), forma.toStdString());
    papel_ = formularios_.value(atual).value(forma);
}

QString FormulariosPapel::formularioPadrao(const QString& impressora) const
{
    if (impressora.isEmpty())
        return QString();
    return QString::fromStdString(platform::Settings::instance().value(chavePadrao(impressora), std::string()));
}

QHash<QString, QSizeF> FormulariosPapel::formularios(const QString& impressora) const
{
    return formularios_.value(impressora);
}

void FormulariosPapel::aplicaPapel(PageSetup& setup) const
{
    if (papel_) {
        setup.paperMm = *papel_;
        setup.orientation = Orientation::Portrait;
    }
}

void FormulariosPapel::reinicia()
{
    impressora_.clear();
    papel_.reset();
    formularios_.clear();
}

} // namespace trelm::report
