#pragma once
// The fields the search windows share: whole-number fields, date fields that may be cleared,
// and the code field of an entity that plays one role (assessor, rancher...) with its pick
// button (also F3 in the field) and the entity's name beside it; leaving it checks that the
// entity plays the role.

#include <QDate>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace trelm {

// A whole-number field starting at 0.
QLineEdit* NovoCampoNumero(QWidget* pai, const QString& nome);
// A date field "dd/mm/yyyy" with a calendar that shows nothing when cleared.
QDateEdit* NovoCampoData(QWidget* pai, const QString& nome);
// A date field's value (null when cleared), and setting it (a null date clears it).
QDate DataDoCampo(const QDateEdit* campo);
void DefineDataDoCampo(QDateEdit* campo, const QDate& data);

struct CodigoEntidade {
    QLineEdit* campo = nullptr;
    QLabel* nome = nullptr;
    qlonglong* id = nullptr;           // the chosen entity's ID_ENTIDADE
    const qlonglong* tipo = nullptr;   // ID_TIPO_ENTIDADE of the role
    QString invalido;                  // the information shown for an entity without the role
};

// A row "code, button, name" in `pai`; the button runs `clique`; F3 in the field clicks it.
QWidget* NovaLinhaCodigo(QWidget* pai, const QString& nome, const QString& dica, QLineEdit*& campo, QLabel*& rotulo,
                         QToolButton*& botao);
// The number typed in a code field (0 when empty).
qlonglong NumeroCodigo(const QLineEdit* campo);
// Leaving the code: 0 shows "<Todos>" and returns false; otherwise the name and the id, and an
// entity without the role (an unknown code too) is refused: the information, the code cleared
// to 0, the name emptied, the focus back. True when a valid entity is chosen.
bool SaiCodigoEntidade(const CodigoEntidade& c);
// The pick list of the role's entities; a chosen code goes into the field and its leaving step
// runs. True when something was chosen.
bool EscolheCodigoEntidade(const CodigoEntidade& c);

} // namespace trelm
