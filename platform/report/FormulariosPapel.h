#pragma once
// Paper forms of the printers, and the module's printer object: the printer the laser reports
// go to and the paper selected on it. A form is a named paper size registered on a printer;
// registering a form makes it the paper of the printer object. The forms of each printer and
// its default form are kept in the user's file arquivo() (the printers of this platform keep no
// forms of their own), so that they are there again when the module starts; an installation may
// preset a printer's default with the setting "TRELM_FORMULARIO_PADRAO_" + printer name.
// Printers are those of report::printers(); with no printer on the machine nothing changes.

#include <QHash>
#include <QSizeF>
#include <QString>

#include <optional>

namespace trelm::report {

struct PageSetup;

class FormulariosPapel {
public:
    static FormulariosPapel& instancia();

    // The printer object's printer (the system's first printer until one is chosen; empty when
    // the machine has none) and its paper (none: the report's own).
    QString impressora() const;
    void defineImpressora(const QString& impressora);
    std::optional<QSizeF> papel() const;

    // Registers a form of `larguraCm` by `alturaCm` centimetres on the current printer (one of
    // the same name is replaced) and selects it as the printer object's paper. The name is cut
    // at 31 characters. No printer: nothing happens.
    void registraFormulario(const QString& nome, int larguraCm, int alturaCm);
    // Makes a registered form the current printer's default paper (kept in the settings). A
    // form the printer does not know raises ReportError.
    void defineFormularioPadrao(const QString& nome);
    QString formularioPadrao(const QString& impressora) const;

    // The forms registered on a printer, by name.
    QHash<QString, QSizeF> formularios(const QString& impressora) const;

    // Gives the report the printer object's paper, when one is selected.
    void aplicaPapel(PageSetup& setup) const;

    // Back to the state of a fresh start: what the user's file holds (tests).
    void reinicia();
    // The user's file of forms and default forms.
    static QString arquivo();

private:
    FormulariosPapel();
    QString impressoraEfetiva() const;
    void carrega();
    void grava() const;

    QString impressora_;
    std::optional<QSizeF> papel_;
    QHash<QString, QHash<QString, QSizeF>> formularios_;
    QHash<QString, QString> padroes_; // printer -> its default form
};

// The longest form name a printer keeps.
inline constexpr int kTamanhoNomeFormulario = 31;

} // namespace trelm::report
